#pragma once
// Start-up measurement. With ZELV_REPORT_FIRST_PAINT set, the window reports
// on stderr the monotonic time at which its first frame, children included,
// has been painted ("first-paint <nanoseconds>"); the value "exit" then
// closes it the way the user does, which ends the program. Unset, nothing
// is installed and nothing changes. The reader and the benchmarks' bare
// window report the same way, so one driver (bench/bench_startup) measures
// both.
namespace Vcl {
class TForm;
}

namespace Probe {

void ReportFirstPaint(Vcl::TForm &form);

}  // namespace Probe
