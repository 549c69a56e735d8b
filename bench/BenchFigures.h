// Figures the benchmarks report: the median and the fastest of their rounds.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double Minimum(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

// One row of a bench's table: what was timed, then the median and the
// fastest of its rounds in milliseconds, in columns of the widths given.
inline void PrintFigures(const char *what, const std::vector<double> &ms, int whatWidth, int figureWidth)
{
    std::printf("  %-*s median %*.2f ms   min %*.2f ms\n", whatWidth, what, figureWidth, Median(ms), figureWidth,
                Minimum(ms));
}
