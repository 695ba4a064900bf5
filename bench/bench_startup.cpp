// Start-up of the reader next to yardsticks written directly in Qt: runs each
// program N times, interleaved, on the display the environment names, and
// measures from the driver's monotonic clock just before fork/exec to the
// first painted frame the program reports (ZELV_REPORT_FIRST_PAINT=exit), and
// the peak resident memory of each run (wait4's ru_maxrss). Prints medians
// and the ratios of the first program to each of the others.
//
//   bench_startup [--runs N] [--label TEXT] [--target NAME=RATIO]...
//                 [--memory-target NAME=RATIO]... NAME=PROGRAM NAME=PROGRAM...
// The first program is the one measured, the others the yardsticks; a target
// is the highest ratio to the yardstick NAME that meets it.
#include "Report.h"
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

long long NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

struct Program {
    std::string name, path;
    std::vector<double> paintMs, rssMiB;
    int failures = 0;
};

struct Result {
    bool ok = false;
    double paintMs = 0, rssMiB = 0;
    std::string output;
};

Result RunOnce(const std::string &path)
{
    Result r;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        r.output = std::strerror(errno);
        return r;
    }
    const long long start = NowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        r.output = std::strerror(errno);
        return r;
    }
    // Read the child's stderr until it ends; a run that hangs is ended.
    const long long deadline = NowNs() + 60LL * 1000000000LL;
    char buf[4096];
    for (;;) {
        const long long left = (deadline - NowNs()) / 1000000;
        if (left <= 0) {
            kill(pid, SIGKILL);
            r.output += "\n(no end within 60 s)";
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000))) < 0 && errno != EINTR)
            break;
        if (!(p.revents & (POLLIN | POLLHUP)))
            continue;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        r.output.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    rusage ru{};
    while (wait4(pid, &status, 0, &ru) < 0 && errno == EINTR) {}
    const size_t at = r.output.find("first-paint ");
    if (at != std::string::npos && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        const long long painted = std::atoll(r.output.c_str() + at + 12);
        r.paintMs = static_cast<double>(painted - start) / 1e6;
        r.rssMiB = static_cast<double>(ru.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
        r.ok = painted > start;
    }
    if (!r.ok)
        r.output += "\n(exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
    return r;
}

}  // namespace

int main(int argc, char **argv)
{
    int runs = 15;
    std::string label;
    std::vector<Program> programs;
    std::map<std::string, double> timeTargets, memoryTargets;
    const auto addTarget = [](std::map<std::string, double> &targets, const std::string &arg) {
        const size_t eq = arg.find('=');
        if (eq == std::string::npos)
            return false;
        targets[arg.substr(0, eq)] = std::atof(arg.c_str() + eq + 1);
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--label" && i + 1 < argc)
            label = argv[++i];
        else if (a == "--target" && i + 1 < argc && addTarget(timeTargets, argv[i + 1]))
            ++i;
        else if (a == "--memory-target" && i + 1 < argc && addTarget(memoryTargets, argv[i + 1]))
            ++i;
        else if (const size_t eq = a.find('='); eq != std::string::npos)
            programs.push_back(Program{a.substr(0, eq), a.substr(eq + 1), {}, {}, 0});
    }
    if (programs.size() < 2) {
        std::fprintf(stderr,
                     "usage: %s [--runs N] [--label TEXT] [--target NAME=RATIO]... [--memory-target NAME=RATIO]... "
                     "NAME=PROGRAM NAME=PROGRAM...\n",
                     argv[0]);
        return 2;
    }
    setenv("ZELV_REPORT_FIRST_PAINT", "exit", 1);

    // One run each first, not counted: the page cache and the font cache
    // are then as warm as on a desktop where the program starts again.
    for (Program &p : programs) {
        const Result r = RunOnce(p.path);
        if (!r.ok) {
            std::fprintf(stderr, "%s did not report a painted frame:\n%s\n", p.name.c_str(), r.output.c_str());
            return 1;
        }
    }
    for (int i = 0; i < runs; ++i)
        for (Program &p : programs) {
            const Result r = RunOnce(p.path);
            if (!r.ok) {
                ++p.failures;
                std::fprintf(stderr, "%s run failed:\n%s\n", p.name.c_str(), r.output.c_str());
                continue;
            }
            p.paintMs.push_back(r.paintMs);
            p.rssMiB.push_back(r.rssMiB);
        }

    std::printf("== Start-up, %s (%d runs each, interleaved, after one warm-up run each)\n",
                label.empty() ? "this display" : label.c_str(), runs);
    std::printf("  %-16s %14s %9s %9s %16s\n", "program", "exec->paint ms", "min ms", "max ms", "peak RSS MiB");
    for (const Program &p : programs) {
        if (p.paintMs.empty())
            continue;
        std::printf("  %-16s %14.1f %9.1f %9.1f %16.1f%s\n", p.name.c_str(), Median(p.paintMs), Min(p.paintMs),
                    Max(p.paintMs), Median(p.rssMiB), p.failures ? "  (some runs failed)" : "");
    }
    const Program &a = programs[0];
    if (a.paintMs.empty())
        return 1;
    bool failed = a.failures != 0;
    std::vector<std::string> verdicts;
    for (size_t i = 1; i < programs.size(); ++i) {
        const Program &b = programs[i];
        failed = failed || b.failures != 0 || b.paintMs.empty();
        if (b.paintMs.empty())
            continue;
        const double timeRatio = Median(a.paintMs) / Median(b.paintMs);
        const double rssRatio = Median(a.rssMiB) / Median(b.rssMiB);
        std::printf("  %-16s %14.3f %9s %9s %16.3f\n", (a.name + " / " + b.name).c_str(), timeRatio, "", "", rssRatio);
        char line[160];
        if (const auto t = timeTargets.find(b.name); t != timeTargets.end()) {
            std::snprintf(line, sizeof line, "  target start-up at most %.2fx %s (%.3fx)", t->second, b.name.c_str(),
                          timeRatio);
            verdicts.push_back(std::string(line) + std::string(std::max<size_t>(4, 62 - std::strlen(line)), ' ')
                               + (timeRatio <= t->second ? "met" : "MISSED"));
        }
        if (const auto t = memoryTargets.find(b.name); t != memoryTargets.end()) {
            std::snprintf(line, sizeof line, "  target peak memory at most %.2fx %s (%.3fx)", t->second, b.name.c_str(),
                          rssRatio);
            verdicts.push_back(std::string(line) + std::string(std::max<size_t>(4, 62 - std::strlen(line)), ' ')
                               + (rssRatio <= t->second ? "met" : "MISSED"));
        }
    }
    for (const std::string &v : verdicts)
        std::printf("%s\n", v.c_str());
    return failed ? 1 : 0;
}
