#pragma once
// The first-paint report (see FirstPaint.h) for a plain Win32 window; close
// ends the program after the report when asked to.
#include <windows.h>

#include <functional>

namespace Probe {

void ReportFirstPaint(HWND window, std::function<void()> close);

}  // namespace Probe
