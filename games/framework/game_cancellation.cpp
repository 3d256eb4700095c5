#include "games/framework/game_cancellation.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "games/framework/game_base.hpp"

namespace games {

namespace {
engine::Handle<Game>& Live() {
    static engine::Handle<Game> live;
    return live;
}
Game* LiveGame() {
    if (auto* live = Live().TryGet()) return live;
    if (!engine::SceneManager::Exists()) return nullptr;
    for (const auto& scene : engine::SceneManager::Current().Scenes()) {
        if (!scene->IsLoaded()) continue;
        if (auto* game = scene->FindObjectOfType<Game>(true)) {
            Live() = engine::Handle<Game>(game);
            return game;
        }
    }
    return nullptr;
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
    if (auto* game = LiveGame()) return game->Tasks().Token();
    return CancelledToken();
}

void GameCancellationTokenSource::Cancel() {
    if (auto* game = LiveGame()) game->Tasks().End();
}

void GameCancellationTokenSource::Reset() { Live() = {}; }

void GameCancellationTokenSource::OnDestroyed() { Component::OnDestroyed(); }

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
