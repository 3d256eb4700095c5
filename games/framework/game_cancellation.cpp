#include "games/framework/game_cancellation.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "games/framework/game_base.hpp"

namespace games {

namespace {
engine::Handle<GameCancellationTokenSource>& Live() {
    static engine::Handle<GameCancellationTokenSource> live;
    return live;
}
// A token for a game already gone: cancelled from the start, and made anew for each caller, so that
// nothing of it outlives the callers (a hint hidden as its game goes asks for one).
engine::CancellationToken CancelledToken() {
    engine::CancellationSource source;
    source.Cancel();
    return source.Token();
}
}  // namespace

engine::CancellationToken GameCancellationTokenSource::Token() {
    if (auto* live = Live().TryGet()) return live->_source.Token();
    if (engine::SceneManager::Exists()) {
        for (const auto& scene : engine::SceneManager::Current().Scenes()) {
            if (!scene->IsLoaded()) continue;
            if (auto* game = scene->FindObjectOfType<Game>(true)) {
                auto& holder = game->Owner().GetScene().CreateObject("GameCancellationTokenSource");
                auto& component = holder.AddComponent<GameCancellationTokenSource>();
                Live() = engine::Handle<GameCancellationTokenSource>(&component);
                return component._source.Token();
            }
        }
    }
    return CancelledToken();
}

void GameCancellationTokenSource::Cancel() {
    if (auto* live = Live().TryGet(); live && !live->_source.IsCancelled()) live->_source.Cancel();
}

void GameCancellationTokenSource::Reset() { Live() = {}; }

void GameCancellationTokenSource::OnDestroyed() {
    if (!_source.IsCancelled()) _source.Cancel();
    if (Live().Raw() == this) Live() = {};
    Component::OnDestroyed();
}

engine::Task<> GameTaskExtensions::Until(std::function<bool()> condition) {
    auto token = GameCancellationTokenSource::Token();
    if (!token.IsCancelled()) co_await engine::Until([&] { return token.IsCancelled() || condition(); });
    if (token.IsCancelled()) throw engine::TaskCancelledError();
}

engine::Task<> GameTaskExtensions::Delay(float seconds) {
    double until = engine::Scheduler::Current().Time().time + seconds;
    co_await Until([until] { return engine::Scheduler::Current().Time().time >= until; });
}

}  // namespace games
