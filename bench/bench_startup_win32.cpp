// Start-up of the reader next to a bare Win32 window, on Windows (or under
// Wine): runs each program N times, interleaved, and measures from the
// driver's clock just before CreateProcessW to
//   - the moment the program's main window is visible (a visible, unowned
//     top-level window of the process; polled every millisecond), and
//   - the moment the program first waits for input (WaitForInputIdle): its
//     message queue has been emptied, so the first frame has been painted,
// then reads the process's peak working set (GetProcessMemoryInfo), closes
// the window as the close box does (WM_CLOSE) and expects exit status 0.
// Prints medians, minimums and maximums, and the ratios.
//
//   bench_startup_win32 [--runs N] [--label TEXT] NAME=PROGRAM NAME=PROGRAM
// The first program is the one measured, the second the yardstick.
#include "Report.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

double NowMs()
{
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / perMs;
}

struct Program {
    std::wstring name, path;
    std::vector<double> visibleMs, idleMs, peakMiB;
    int failures = 0;
};

struct Result {
    bool ok = false;
    double visibleMs = 0, idleMs = 0, peakMiB = 0;
    std::wstring why;
};

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM param)
{
    auto *s = reinterpret_cast<Search *>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == s->pid && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

Result RunOnce(const std::wstring &path)
{
    Result r;
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const double start = NowMs();
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        r.why = L"CreateProcessW failed, error " + std::to_wstring(GetLastError());
        return r;
    }
    Search s{pi.dwProcessId, nullptr};
    while (!s.found && NowMs() - start < 60000) {
        EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&s));
        if (s.found)
            break;
        if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0)
            break;  // it ended without showing a window
    }
    if (s.found) {
        r.visibleMs = NowMs() - start;
        const DWORD idle = WaitForInputIdle(pi.hProcess, 30000);
        r.idleMs = NowMs() - start;
        PROCESS_MEMORY_COUNTERS pmc{};
        pmc.cb = sizeof pmc;
        const bool counted = GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc);
        r.peakMiB = static_cast<double>(pmc.PeakWorkingSetSize) / (1024.0 * 1024.0);
        PostMessageW(s.found, WM_CLOSE, 0, 0);
        if (idle != 0)
            r.why = L"WaitForInputIdle gave " + std::to_wstring(idle);
        else if (!counted || pmc.PeakWorkingSetSize == 0)
            r.why = L"no peak working set for the process";
    } else {
        r.why = L"no visible window within 60 s";
        TerminateProcess(pi.hProcess, 1);
    }
    DWORD status = 1;
    if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        r.why += L" (no end within 30 s of WM_CLOSE)";
    } else {
        GetExitCodeProcess(pi.hProcess, &status);
        if (status != 0)
            r.why += L" (exit status " + std::to_wstring(status) + L")";
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    r.ok = s.found && r.why.empty();
    return r;
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    int runs = 15;
    std::wstring label;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::wstring a = argv[i];
        if (a == L"--runs" && i + 1 < argc)
            runs = std::max(1, _wtoi(argv[++i]));
        else if (a == L"--label" && i + 1 < argc)
            label = argv[++i];
        else if (const size_t eq = a.find(L'='); eq != std::wstring::npos)
            programs.push_back(Program{a.substr(0, eq), a.substr(eq + 1), {}, {}, {}, 0});
    }
    if (programs.size() != 2) {
        std::fwprintf(stderr, L"usage: %ls [--runs N] [--label TEXT] NAME=PROGRAM NAME=PROGRAM\n", argv[0]);
        return 2;
    }

    // One run each first, not counted, so both start with warm caches.
    for (Program &p : programs) {
        const Result r = RunOnce(p.path);
        if (!r.ok) {
            std::fwprintf(stderr, L"%ls: %ls\n", p.name.c_str(), r.why.c_str());
            return 1;
        }
    }
    for (int i = 0; i < runs; ++i)
        for (Program &p : programs) {
            const Result r = RunOnce(p.path);
            if (!r.ok) {
                ++p.failures;
                std::fwprintf(stderr, L"%ls run failed: %ls\n", p.name.c_str(), r.why.c_str());
                continue;
            }
            p.visibleMs.push_back(r.visibleMs);
            p.idleMs.push_back(r.idleMs);
            p.peakMiB.push_back(r.peakMiB);
        }

    std::wprintf(L"== Start-up, %ls (%d runs each, interleaved, after one warm-up run each)\n",
                 label.empty() ? L"this system" : label.c_str(), runs);
    std::wprintf(L"  %-18ls %22ls %22ls %14ls\n", L"program", L"start->visible ms", L"start->idle ms", L"peak WS MiB");
    std::wprintf(L"  %-18ls %22ls %22ls %14ls\n", L"", L"median (min-max)", L"median (min-max)", L"median");
    for (const Program &p : programs) {
        if (p.visibleMs.empty())
            continue;
        std::wprintf(L"  %-18ls %8.1f (%5.1f-%5.1f) %8.1f (%5.1f-%5.1f) %14.1f%ls\n", p.name.c_str(),
                     Median(p.visibleMs), Min(p.visibleMs), Max(p.visibleMs), Median(p.idleMs), Min(p.idleMs),
                     Max(p.idleMs), Median(p.peakMiB), p.failures ? L"  (some runs failed)" : L"");
    }
    const Program &a = programs[0], &b = programs[1];
    if (a.visibleMs.empty() || b.visibleMs.empty())
        return 1;
    const std::wstring ratio = a.name + L" / " + b.name;
    std::wprintf(L"  %-18ls %8.3f %13ls %8.3f %13ls %14.3f\n", ratio.c_str(), Median(a.visibleMs) / Median(b.visibleMs),
                 L"", Median(a.idleMs) / Median(b.idleMs), L"", Median(a.peakMiB) / Median(b.peakMiB));
    return a.failures || b.failures ? 1 : 0;
}
