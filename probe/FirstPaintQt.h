#pragma once
// The first-paint report (see FirstPaint.h) for a plain Qt window; close
// ends the program after the report when asked to.
#include <functional>

class QWidget;

namespace Probe {

void ReportFirstPaint(QWidget &window, std::function<void()> close);

}  // namespace Probe
