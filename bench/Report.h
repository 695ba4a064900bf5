#pragma once
// What the benchmark drivers share to report their figures: the middle of a
// set of timings (it shrugs off the odd run that the machine interrupted),
// the extremes beside it, and the targets each driver prints as met or
// MISSED, counted so that the driver can end with the verdict.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double Min(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

inline double Max(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// A duration in milliseconds.
template <class Duration>
double Ms(Duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// "  target <what> met" or "MISSED", one line each.
class Targets {
public:
    bool Target(const char *what, bool ok)
    {
        std::printf("  target %-58s %s\n", what, ok ? "met" : "MISSED");
        missed_ += !ok;
        return ok;
    }
    int Missed() const { return missed_; }

private:
    int missed_ = 0;
};
