/*
 * Carries measured figures between processes as text and turns them into the final report. ToLine
 * writes a marked, tab-separated line, and ParseFigures picks such lines out of mixed output and
 * rebuilds the figures, so the two must agree on field order. FormatReport then judges them
 * through Figure::Met.
 */
#include "tools/bench/figures.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace bench {

namespace {

constexpr std::string_view Prefix = "figure\t";

// An empty field between tabs is kept, but getline yields nothing after a final tab. ToLine ends
// on a word, so its lines split into five parts even with an empty unit.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t')) parts.push_back(part);
    return parts;
}

}  // namespace

std::string ToLine(const Figure& figure) {
    std::string limit = figure.limit ? fmt::format("{}", *figure.limit) : "-";
    return fmt::format("{}{}\t{}\t{}\t{}\t{}", Prefix, figure.name, figure.value, figure.unit, limit,
                       figure.atLeast ? "at-least" : "at-most");
}

std::vector<Figure> ParseFigures(const std::string& output) {
    std::vector<Figure> figures;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.starts_with(Prefix)) continue;
        auto parts = SplitTabs(line.substr(Prefix.size()));
        if (parts.size() != 5) continue;
        Figure figure{.name = parts[0], .unit = parts[2], .atLeast = parts[4] == "at-least"};
        try {
            figure.value = std::stod(parts[1]);
            if (parts[3] != "-") figure.limit = std::stod(parts[3]);
        } catch (const std::exception&) {
            continue;
        }
        figures.push_back(std::move(figure));
    }
    return figures;
}

std::string FormatReport(const std::vector<Figure>& figures, const std::vector<std::string>& failedRuns) {
    size_t width = 0;
    for (const auto& figure : figures) width = std::max(width, figure.name.size());
    std::string report;
    int missed = 0;
    for (const auto& figure : figures) {
        // A figure without a limit gets an empty target and verdict, and as Met() is true for it,
        // it never counts as missed.
        std::string target = figure.limit ? fmt::format("{} {:g}", figure.atLeast ? ">=" : "<=", *figure.limit) : "";
        report += fmt::format("{:<{}}  {:>9.3f} {:<4} {:<10} {}\n", figure.name, width, figure.value, figure.unit,
                              target, figure.limit ? (figure.Met() ? "ok" : "MISSED") : "");
        if (!figure.Met()) ++missed;
    }
    if (!failedRuns.empty())
        report += fmt::format("{} run(s) failed, so their figures are missing: {}\n", failedRuns.size(),
                              fmt::join(failedRuns, ", "));
    if (figures.empty())
        report += "no figure was measured\n";
    else if (missed > 0)
        report += fmt::format("{} target(s) missed\n", missed);
    else if (failedRuns.empty())
        report += "every target met\n";
    else
        report += "every target measured was met\n";
    return report;
}

double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Nearest rank, without interpolation: 5 samples at 0.5 give ceil(2.5) = 3, so index 2, the
    // middle one. The clamp keeps a share of 0 on the smallest sample.
    auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(samples.size())));
    return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

}  // namespace bench
