// The first-paint report on the Qt widgetset: the form's window is a
// top-level widget, marked with the class it stands for and named after the
// form, as the widgetset marks every control's widget.
#include <QApplication>
#include <QWidget>

#include "FirstPaint.h"
#include "FirstPaintQt.h"
#include "vcl/Forms.h"

namespace Probe {

void ReportFirstPaint(Vcl::TForm &form)
{
    const Vcl::String &name = form.Name();
    const QString objectName = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->property("vclClass").toByteArray() == "TForm" && window->objectName() == objectName) {
            ReportFirstPaint(*window, [&form] { form.Close(); });
            return;
        }
}

}  // namespace Probe
