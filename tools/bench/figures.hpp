#pragma once
// One measured figure and its target, as a run prints it and the report reads it back.

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    // The target: the value must stay at or below it, or with `atLeast` at or above it. None: the
    // figure is for information.
    std::optional<double> limit;
    bool atLeast = false;

    bool Met() const { return !limit || (atLeast ? value >= *limit : value <= *limit); }
};

// One line, tab-separated, for a run's output.
std::string ToLine(const Figure& figure);
// The figures among a run's output lines; other lines are left out.
std::vector<Figure> ParseFigures(const std::string& output);
// A table of figures with their targets and whether each was met, closed by a verdict. A run
// named in `failedRuns` left its figures out, so the verdict never says every target was met then,
// nor when no figure was measured at all.
std::string FormatReport(const std::vector<Figure>& figures, const std::vector<std::string>& failedRuns);

// The value below which `share` (0 to 1) of `samples` lie; 0 without samples.
double Percentile(std::vector<double> samples, double share);

}  // namespace bench
