#pragma once
// Runs the bake's jobs on a few threads, heaviest first, with one progress line on a terminal.

#include <functional>
#include <string>
#include <vector>

#include "tools/content/diagnostics.hpp"

namespace content_baker {

struct BakeJob {
    std::string label;  // shown on the progress line
    SourcePlace place;  // where a failure is reported
    double weight = 1;  // rough cost; heavy jobs start first
    std::function<void()> run;
};

// A job that throws adds "place: message" to `diagnostics`; the others still run. `threads` of 0
// means one a processor.
void RunJobs(std::vector<BakeJob> jobs, int threads, bool showProgress, Diagnostics& diagnostics);

}  // namespace content_baker
