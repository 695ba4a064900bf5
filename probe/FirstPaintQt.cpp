#include "FirstPaintQt.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace Probe {
namespace {

class FirstPaintReporter : public QObject {
public:
    FirstPaintReporter(std::function<void()> close, QObject *parent) : QObject(parent), close_(std::move(close)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The children paint after the window within the same pass; a
            // queued call runs once the whole frame is painted and flushed.
            QMetaObject::invokeMethod(
                this, [this] { Report(); }, Qt::QueuedConnection);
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
        if (close_)
            close_();
    }

    std::function<void()> close_;
    bool seen_ = false;
};

}  // namespace

void ReportFirstPaint(QWidget &window, std::function<void()> close)
{
    const char *report = std::getenv("ZELV_REPORT_FIRST_PAINT");
    if (!report || !*report)
        return;
    window.installEventFilter(
        new FirstPaintReporter(std::strcmp(report, "exit") == 0 ? std::move(close) : nullptr, &window));
}

}  // namespace Probe
