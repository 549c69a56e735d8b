// Figures the benchmarks report: the median and the fastest of their rounds.
#pragma once

#include <algorithm>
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
