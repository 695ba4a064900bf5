#include "FirstPaintWin32.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Probe {
namespace {

HWND watched = nullptr;
std::function<void()> closeAfter;

// The monotonic clock of the system in nanoseconds (under Wine the host's
// CLOCK_MONOTONIC_RAW).
long long MonotonicNanoseconds()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    const long long f = frequency.QuadPart, c = count.QuadPart;
    return c / f * 1000000000LL + c % f * 1000000000LL / f;
}

// A timer message is only taken from the queue when no window of the thread
// is waiting to be painted: once the window is shown, the first one to come
// finds its whole first frame, children included, painted.
void CALLBACK AfterPainting(HWND, UINT, UINT_PTR id, DWORD)
{
    if (!watched || !IsWindowVisible(watched))
        return;
    KillTimer(nullptr, id);
    std::fprintf(stderr, "first-paint %lld\n", MonotonicNanoseconds());
    std::fflush(stderr);
    watched = nullptr;
    if (closeAfter) {
        auto close = std::move(closeAfter);
        close();
    }
}

}  // namespace

void ReportFirstPaint(HWND window, std::function<void()> close)
{
    const char *report = std::getenv("ZELV_REPORT_FIRST_PAINT");
    if (!report || !*report || !window)
        return;
    watched = window;
    closeAfter = std::strcmp(report, "exit") == 0 ? std::move(close) : nullptr;
    SetTimer(nullptr, 0, 1, AfterPainting);
}

}  // namespace Probe
