// The first-paint report on the Win32 widgetset: the form's window is a
// window of the system's.
#include "FirstPaint.h"
#include "FirstPaintWin32.h"
#include "vcl/Forms.h"

namespace Probe {

void ReportFirstPaint(Vcl::TForm &form)
{
    ReportFirstPaint(form.Handle(), [&form] { form.Close(); });
}

}  // namespace Probe
