#include "Dialogs.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include "Forms.h"
#include "QtBridge.h"

namespace Vcl {

namespace {

class CenteredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        // Centred on the screen, not over the window that is active.
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            const QRect avail = s->availableGeometry();
            move(avail.center() - QPoint(width() / 2, height() / 2));
        }
    }
};

void Box(const String &text, QMessageBox::Icon icon, QMessageBox::StandardButton button)
{
    CenteredBox box(icon, ToQ(Application->Title()), ToQ(text), button);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);  // the text is shown as it stands
    box.exec();
}

}  // namespace

void ShowMessage(const String &Msg)
{
    Box(Msg, QMessageBox::NoIcon, QMessageBox::Ok);
}

void ShowErrorBox(const String &Msg)
{
    Box(Msg, QMessageBox::Critical, QMessageBox::Close);
}

void ShowExceptionBox(const String &Msg)
{
    Box(Msg, QMessageBox::Critical, QMessageBox::Ok);
}

}  // namespace Vcl
