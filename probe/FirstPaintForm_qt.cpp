// The first-paint report on the Qt widgetset: the form's window is a widget.
#include <QWidget>

#include "FirstPaint.h"
#include "FirstPaintQt.h"
#include "vcl/Forms.h"
#include "vcl/qt/QtAccess.h"

namespace Probe {

void ReportFirstPaint(Vcl::TForm &form)
{
    if (QWidget *window = VclQt::WidgetOf(&form))
        ReportFirstPaint(*window, [&form] { form.Close(); });
}

}  // namespace Probe
