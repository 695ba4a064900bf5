// The yardstick for the reader's start-up: what a plain Qt program needs to
// show a window of the same size with the same text in one QPlainTextEdit,
// the text carried as a Qt resource. With ZELV_REPORT_FIRST_PAINT set it
// reports its first painted frame exactly as the reader does ("exit" then
// ends it), so one driver measures both.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "FirstPaintQt.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("baseline"));
    window.setFixedSize(808, 598);
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QPlainTextEdit;
    layout->addWidget(edit);

    QFile file(QStringLiteral(":/content.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    edit->setPlainText(QString::fromUtf8(file.readAll()));

    // The last window closing ends the program.
    Probe::ReportFirstPaint(window, [&window] { window.close(); });
    window.show();
    return app.exec();
}
