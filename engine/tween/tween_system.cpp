#include "engine/tween/tween_system.hpp"

#include "engine/core/log.hpp"
#include "engine/tween/sequence.hpp"

#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {
TweenSystem*& CurrentSystem() {
    static TweenSystem* current = nullptr;
    return current;
}

// Ends a tween whose callbacks may throw, logging instead: the frame (or the shutdown) goes on.
void KillLogged(Tween& tween) {
    try {
        tween.Kill();
    } catch (const std::exception& error) {
        Log::Error("a tween's callback failed while it was killed: {}", error.what());
    }
}
}  // namespace

TweenSystem::TweenSystem(Runtime& runtime) : _runtime(runtime), _previous(CurrentSystem()) {
    _runtime.AddSystem(*this, SystemOrder);
    CurrentSystem() = this;
}

TweenSystem::~TweenSystem() {
    for (size_t i = 0; i < _tweens.size(); ++i) KillLogged(*Ref<Tween>(_tweens[i]));
    _tweens.clear();
    _runtime.RemoveSystem(*this);
    CurrentSystem() = _previous;
}

TweenSystem& TweenSystem::Current() {
    if (!CurrentSystem()) throw std::logic_error("no engine::TweenSystem exists: create one on the Runtime first");
    return *CurrentSystem();
}

bool TweenSystem::Exists() noexcept { return CurrentSystem() != nullptr; }

void TweenSystem::Add(Tween& tween) { _tweens.push_back(Ref<Tween>(&tween)); }

void TweenSystem::Update(const FrameTime& time) {
    // Tweens created while this runs start at the next update.
    size_t count = _tweens.size();
    bool advanced = false;
    for (size_t i = 0; i < count; ++i) {
        Ref<Tween> tween = _tweens[i];
        if (tween->_parent || !tween->IsActive()) continue;
        try {
            if (tween->TargetDestroyed()) {
                KillLogged(*tween);
                continue;
            }
            if (tween->_paused) continue;
            const float seconds = tween->_unscaled ? time.unscaledDeltaTime : time.deltaTime;
            const float rate = tween->_stepRate > 0 ? tween->_stepRate
                               : tween->_loops == Tween::EndlessLoops && tween->LoopDuration() >= IdleLoopSeconds &&
                                       std::isfinite(tween->LoopDuration())
                                   ? IdleLoopSteps
                                   : 0.0f;
            if (rate > 0) {
                // Its step asks for the frame it falls due in.
                if (std::optional<float> gathered = tween->_steps.Advance(seconds, rate)) tween->Advance(*gathered);
                continue;
            }
            advanced = true;
            tween->Advance(seconds);
        } catch (const std::exception& error) {
            Log::Error("a tween failed and was killed: {}", error.what());
            KillLogged(*tween);
        }
    }
    Prune();
    // A tween playing, or waiting to start, moves on with every frame, whether or not what it
    // moves changes the screen yet.
    if (advanced) _runtime.WakeWithin(0);
}

// Objects destroyed during the frame are gone by now (the scenes end their frame first): their
// tweens die in the same frame, and are freed with them.
void TweenSystem::EndFrame() {
    // By index: a kill's callbacks may create tweens.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        Tween* tween = _tweens[i].Raw();
        if (!tween->_parent && tween->IsActive() && tween->TargetDestroyed()) KillLogged(*Ref<Tween>(tween));
    }
    Prune();
}

void TweenSystem::Prune() {
    std::erase_if(_tweens, [](const Ref<Tween>& t) { return t->_parent || !t->IsActive(); });
}

size_t TweenSystem::ActiveCount() const {
    size_t count = 0;
    for (const auto& tween : _tweens)
        if (!tween->_parent && tween->IsActive()) ++count;
    return count;
}

namespace {
// Calls `visit` on the tween and, through sequences, on every step below it.
void Visit(Tween& tween, const std::function<void(Tween&)>& visit) {
    Ref<Tween> keep(&tween);
    visit(tween);
    if (auto* sequence = dynamic_cast<Sequence*>(&tween)) sequence->ForEachStep(visit);
}
}  // namespace

template <class Match>
int TweenSystem::KillWhere(Match match, bool complete) {
    std::vector<Ref<Tween>> found;
    auto roots = _tweens;
    for (auto& root : roots) {
        if (root->_parent || !root->IsActive()) continue;
        Visit(*root, [&](Tween& tween) {
            if (tween.IsActive() && match(tween)) found.emplace_back(&tween);
        });
    }
    int ended = 0;
    for (auto& tween : found) {
        if (!tween->IsActive()) continue;  // ended with its sequence, or by a callback
        tween->Kill(complete);
        ++ended;
    }
    return ended;
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const Tween& t) { return t._parent == nullptr; }, complete);
}

int TweenSystem::KillById(std::string_view id, bool complete) {
    return KillWhere([id](const Tween& t) { return t._id == id; }, complete);
}

int TweenSystem::KillTarget(const Object& target, bool complete) {
    return KillWhere([&target](const Tween& t) { return t._target.Raw() == &target; }, complete);
}

}  // namespace engine
