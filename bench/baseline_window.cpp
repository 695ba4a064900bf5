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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

class FirstPaintReporter : public QObject {
public:
    FirstPaintReporter(bool exitAfter, QObject *parent) : QObject(parent), exitAfter_(exitAfter) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(this, [this] { Report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Report()
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::fprintf(stderr, "first-paint %lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
        std::fflush(stderr);
        if (exitAfter_)
            static_cast<QWidget *>(parent())->close();  // the last window: the program ends
    }

    bool exitAfter_;
    bool seen_ = false;
};

}  // namespace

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

    if (const char *report = std::getenv("ZELV_REPORT_FIRST_PAINT"); report && *report)
        window.installEventFilter(new FirstPaintReporter(std::strcmp(report, "exit") == 0, &window));
    window.show();
    return app.exec();
}
