/*
 * Sorts the jobs by weight and lets several threads, the caller's among them, take them from one
 * shared counter until none are left. Failures go to the diagnostics and do not stop the other
 * jobs. The call returns after every thread has joined, so the locals the threads share by
 * reference outlive them.
 */
#include "tools/content/job_runner.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

namespace content_baker {

void RunJobs(std::vector<BakeJob> jobs, int threads, bool showProgress, Diagnostics& diagnostics) {
    if (jobs.empty()) return;
    // Heaviest first, equal weights in the given order (std::stable_sort trips a deprecation in
    // libstdc++ 12 under Clang 19, so the index breaks ties).
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (jobs[a].weight != jobs[b].weight) return jobs[a].weight > jobs[b].weight;
        return a < b;
    });
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min<int>(threads, static_cast<int>(jobs.size()));
    bool terminal = showProgress && isatty(STDERR_FILENO) != 0;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::mutex printing;
    auto work = [&] {
        // Each fetch-and-increment gives a thread an index of its own, so no job runs twice.
        for (size_t index = next++; index < jobs.size(); index = next++) {
            auto& job = jobs[order[index]];
            try {
                job.run();
            } catch (const ContentError& error) {
                // Reported without `job.place`, unlike other exceptions, so this handler must stay
                // ahead of the general one.
                diagnostics.Error(error.what());
            } catch (const std::exception& error) {
                diagnostics.Error(job.place, error.what());
            }
            auto finished = ++done;
            if (terminal) {
                std::lock_guard lock(printing);
                std::fprintf(stderr, "\r\033[Kcontent: [%zu/%zu] %s", finished, jobs.size(), job.label.c_str());
                std::fflush(stderr);
            }
        }
    };
    std::vector<std::thread> pool;
    // Counting from 1 leaves a share for the calling thread: with 4 threads, three start here.
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (auto& thread : pool) thread.join();
    if (terminal) std::fprintf(stderr, "\r\033[K");
}

}  // namespace content_baker
