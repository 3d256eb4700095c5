/*
 * Turns scripted presses, moves and releases into touch input, frame by frame. The async gestures
 * only queue changes and then wait for frames; BeginFrame empties that queue, either into the
 * object's own touch list and the event system or into the caller's deliver function. A gesture
 * therefore reaches the game only while something keeps running frames and calls BeginFrame before
 * each. The wrong-move recorder awaits such a gesture and notes how far the game's mistake count
 * rose.
 */
#include "games/framework/game/game_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <stdexcept>

namespace games {

// Leaves _deliver empty, which is what makes BeginFrame feed the own list.
GameTouches::GameTouches(glm::ivec2 screen) : _screen([screen] { return screen; }) {}

GameTouches::GameTouches(std::function<glm::ivec2()> screen, Deliver deliver)
    : _screen(std::move(screen)), _deliver(std::move(deliver)) {
    if (!_screen || !_deliver) throw std::invalid_argument("Game touches need a screen and a way to deliver");
}

// Points at this object's own list, so the source must not be used once this object is gone.
GamePlayInput::TouchSource GameTouches::Source() { return {&_touches, _screen}; }

void GameTouches::Ask(engine::TouchPhase phase, glm::vec2 at, engine::TouchId finger) {
    _pending.push_back({phase, at, finger});
}

void GameTouches::FeedOwnList(const Change& change) {
    // The own list is given y from the top edge, the event system the bottom-left pixels as asked.
    glm::vec2 topLeft = engine::TouchInput::ToBottomLeft(change.at, static_cast<float>(_screen().y));
    bool events = engine::EventSystem::Exists();
    switch (change.phase) {
        case engine::TouchPhase::Began:
            _touches.Press(change.finger, topLeft);
            if (events) engine::EventSystem::Current().Press(change.finger, change.at);
            break;
        case engine::TouchPhase::Moved:
            _touches.Move(change.finger, topLeft);
            if (events) engine::EventSystem::Current().Move(change.finger, change.at);
            break;
        // Ended, like any phase not named above, lifts the finger.
        default:
            _touches.Release(change.finger, topLeft);
            if (events) engine::EventSystem::Current().Release(change.finger, change.at);
            break;
    }
}

void GameTouches::BeginFrame() {
    if (!_deliver) _touches.NextFrame();
    // Emptied before the loop: a touch asked for while these are handed out lands in the fresh
    // queue and waits for the next call, without disturbing the iteration.
    auto pending = std::exchange(_pending, {});
    for (const auto& change : pending) {
        if (_deliver)
            _deliver(change.phase, change.finger, change.at);
        else
            FeedOwnList(change);
    }
}

glm::vec2 GameTouches::ToScreen(glm::vec3 world) const {
    engine::SceneCamera* camera = GamePlayInputBase::FindMainCamera();
    if (!camera) throw std::logic_error("No game camera to touch through");
    return camera->WorldToScreen(world, _screen());
}

engine::Task<> GameTouches::TapScreenAsync(glm::vec2 pixels, engine::TouchId finger) {
    Ask(engine::TouchPhase::Began, pixels, finger);
    co_await engine::Frames(TapFrames);
    Ask(engine::TouchPhase::Ended, pixels, finger);
    // The release is only queued so far; this frame lets BeginFrame hand it over before the caller
    // goes on.
    co_await engine::Frames(1);
}

engine::Task<> GameTouches::TapAsync(glm::vec3 world) { co_await TapScreenAsync(ToScreen(world)); }

engine::Task<> GameTouches::TapButtonAsync(engine::Handle<engine::Button> button) {
    co_await TapScreenAsync(ScreenCentreOf(button.Get(), ScreenSize()));
}

glm::vec2 GameTouches::ScreenCentreOf(const engine::Button& button, glm::ivec2 screen) {
    auto* rect = button.Owner().GetComponent<engine::RectTransform>();
    if (!rect) throw std::logic_error("A button is not laid out on a canvas");
    engine::Canvas* root = nullptr;
    // Climbs to the top without stopping, so root ends as the outermost canvas that is not nested.
    // Layout has to run before the corners are read below, or they could describe an older screen
    // size.
    for (engine::SceneObject* at = &button.Owner(); at; at = at->Parent())
        if (auto* canvas = at->GetComponent<engine::Canvas>(); canvas && !canvas->IsNested()) {
            canvas->Fit(screen);
            canvas->UpdateLayout();
            root = canvas;
        }
    auto corners = rect->WorldCorners();
    // The midpoint of two opposite corners: (100, 100) and (300, 200) give (200, 150).
    glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    // A camera canvas lies in the world: its points reach the screen through its camera.
    if (root && root->mode == engine::CanvasMode::Camera)
        if (auto* camera = root->camera.TryGet()) return camera->WorldToScreen(centre, screen);
    return glm::vec2(centre);
}

engine::Task<> GameTouches::DragAsync(glm::vec3 from, glm::vec3 to, float seconds) {
    // Both ends are projected before the first touch, so a camera that moves during the drag does
    // not bend the path.
    co_await DragScreenAsync(ToScreen(from), ToScreen(to), seconds);
}

engine::Task<> GameTouches::DragScreenAsync(glm::vec2 from, glm::vec2 to, float seconds, engine::TouchId finger) {
    Ask(engine::TouchPhase::Began, from, finger);
    co_await engine::Frames(1);
    // Counts 60 steps to the second, one per frame: 0.5 s gives 30 moves, the 15th halfway. Zero
    // seconds still gives one move, which lands on the target. The real duration follows the frame
    // rate.
    int steps = std::max(1, static_cast<int>(seconds * 60));
    for (int i = 1; i <= steps; ++i) {
        Ask(engine::TouchPhase::Moved, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)), finger);
        co_await engine::Frames(1);
    }
    Ask(engine::TouchPhase::Ended, to, finger);
    co_await engine::Frames(1);
}

engine::Task<> GameTouches::PressAsync(glm::vec3 world, engine::TouchId finger) {
    Ask(engine::TouchPhase::Began, ToScreen(world), finger);
    co_await engine::Frames(1);
}

engine::Task<> GameTouches::MoveAsync(glm::vec3 world, engine::TouchId finger) {
    Ask(engine::TouchPhase::Moved, ToScreen(world), finger);
    co_await engine::Frames(1);
}

engine::Task<> GameTouches::ReleaseAsync(glm::vec3 world, engine::TouchId finger) {
    Ask(engine::TouchPhase::Ended, ToScreen(world), finger);
    co_await engine::Frames(1);
}

engine::Task<> WrongMoves::MakeAsync(std::shared_ptr<WrongMoves> record, std::string name, int expected,
                                     engine::Task<> move, float settleSeconds, std::function<bool()> sentBack,
                                     std::function<bool()> settled) {
    // Read before the move is awaited, so that only the rise is recorded: 3 before and 4 after
    // gives a count of 1.
    const int before = record->Mistakes();
    co_await move;
    co_await engine::Delay(settleSeconds);
    // No time limit here: a condition that never holds keeps the move from being recorded.
    if (settled) co_await engine::Until(settled);
    // Without a sentBack check the move counts as sent back.
    record->Made.push_back({std::move(name), expected, record->Mistakes() - before, !sentBack || sentBack()});
}

engine::Task<> IGamePlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                        std::shared_ptr<WrongMoves>) {
    return WinLevelAsync(std::move(touches), std::move(game));
}

engine::Task<> IGamePlayer::OpenLevelAsync(engine::Ref<GameTouches>, engine::Handle<Game>) {
    return engine::Task<>::Completed();
}

}  // namespace games
