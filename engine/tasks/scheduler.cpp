/*
 * Keeps suspended coroutines until something resumes or cancels them. Making a Wait parks it in
 * its promise, Track lists it for shutdown and orphan checks, and Poll also lists it under a phase
 * for RunPhase. Both ways out go through Finish, so a wait resumes its coroutine at most once;
 * finished waits stay listed until a sweep erases them, which is why the loops test IsDone. The
 * newest scheduler is current and its destructor restores the one before, so schedulers must be
 * destroyed in reverse order of creation.
 */
#include "engine/tasks/scheduler.hpp"

#include "engine/tasks/task.hpp"

namespace engine {
namespace {
Scheduler*& CurrentScheduler() {
    static Scheduler* current = nullptr;
    return current;
}
}  // namespace

Wait::Wait(detail::PromiseBase& promise, std::coroutine_handle<> coroutine)
    : _promise(&promise), _coroutine(coroutine) {
    promise.Park(this);
}

void Wait::Resume() { Finish(false); }

void Wait::Cancel() { Finish(true); }

void Wait::Finish(bool cancelled) {
    if (_done) return;
    // Set before resuming, so that a Resume or Cancel made by the woken coroutine returns at the
    // check above.
    _done = true;
    _cancelled = cancelled;
    Ref<Wait> keep(this);
    auto coroutine = std::exchange(_coroutine, nullptr);
    _promise = nullptr;  // the frame may be gone once resumed
    coroutine.resume();
}

bool Wait::Orphaned() const noexcept { return _promise && _promise->Ended(); }

Scheduler::Scheduler() : _previous(CurrentScheduler()) { CurrentScheduler() = this; }

Scheduler::~Scheduler() {
    // Runs while this scheduler is still current, since cancelled coroutines may start new waits
    // on it.
    CancelAll();
    CurrentScheduler() = _previous;
}

Scheduler& Scheduler::Current() {
    if (!CurrentScheduler()) throw std::logic_error("no frame loop is running: create an engine::Runtime first");
    return *CurrentScheduler();
}

bool Scheduler::Exists() noexcept { return CurrentScheduler() != nullptr; }

void Scheduler::Track(const Ref<Wait>& wait) { _all.push_back(wait); }

void Scheduler::Poll(const Ref<Wait>& wait, WaitPhase phase) {
    Track(wait);
    _phases[static_cast<int>(phase)].push_back(wait);
}

void Scheduler::RunPhase(WaitPhase phase) {
    auto& list = _phases[static_cast<int>(phase)];
    // Waits added while resuming are checked next time, not in this pass.
    size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        // A copy, because the resumed coroutine may add waits and reallocate the list.
        Ref<Wait> wait = list[i];
        if (!wait->IsDone() && wait->Ready(_time)) wait->Resume();
    }
    std::erase_if(list, [](const Ref<Wait>& w) { return w->IsDone(); });
}

void Scheduler::CancelOrphans() {
    size_t count = _all.size();
    for (size_t i = 0; i < count && i < _all.size(); ++i) {
        Ref<Wait> wait = _all[i];
        if (!wait->IsDone() && wait->Orphaned()) wait->Cancel();
    }
    std::erase_if(_all, [](const Ref<Wait>& w) { return w->IsDone(); });
}

void Scheduler::CancelAll() {
    // Cancelling runs code that may start new waits; repeat until quiet, with a bound.
    for (int round = 0; round < 1000 && !_all.empty(); ++round) {
        // Moved out so that waits started by the cancelled coroutines gather in an empty list for
        // the next round.
        auto all = std::move(_all);
        _all.clear();
        for (auto& wait : all) wait->Cancel();
        std::erase_if(_all, [](const Ref<Wait>& w) { return w->IsDone(); });
    }
    for (auto& list : _phases) list.clear();
    _all.clear();
}

std::optional<double> Scheduler::SecondsToNextDue(float timeScale) const {
    std::optional<double> soonest;
    for (WaitPhase phase : {WaitPhase::Update, WaitPhase::FixedStep}) {
        for (const Ref<Wait>& wait : _phases[static_cast<int>(phase)]) {
            if (wait->IsDone()) continue;
            std::optional<Wait::Due> due = wait->ReadyAt(_time);
            if (!due) continue;
            double seconds = due->at - _time.unscaledTime;
            if (due->scaled) {
                // Scaled time stands still at a scale of zero: such a delay is never due by itself.
                if (timeScale <= 0) continue;
                // Scaled time left becomes real time: due at 12, now 10, scale 0.5 gives 4
                // seconds.
                seconds = (due->at - _time.time) / timeScale;
            }
            seconds = std::max(seconds, 0.0);
            if (!soonest || seconds < *soonest) soonest = seconds;
        }
    }
    return soonest;
}

size_t Scheduler::WaitingCount() const {
    size_t count = 0;
    for (auto& wait : _all)
        if (!wait->IsDone()) ++count;
    return count;
}

}  // namespace engine
