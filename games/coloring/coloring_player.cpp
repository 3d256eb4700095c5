/*
 * Drives the colouring game with simulated touches, written as coroutines that wait on the game's
 * own state and then tap. The public entry points narrow the general game handle to ColoringGame
 * and pass it on, one to open a page and the other to paint it and leave. The game or a button can
 * vanish during a wait, so the waits also end on an empty handle, and the handle is tested again
 * before further use. Positions on the page are worked out in page pixels and turned into world
 * points just before they are touched.
 */
#include "games/coloring/coloring_player.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/event_system.hpp"
#include "games/framework/scene/game_menu_button.hpp"

#include <algorithm>

namespace games::coloring {
namespace {

// A point of the page in the world, from page pixels (rows from the bottom).
glm::vec3 WorldOfPage(const ColoringGame& game, glm::vec2 pixel) {
    auto& canvas = game.Canvas();
    const glm::vec2 size(canvas.Canvas()->Size());
    // Page pixels count from a corner while the canvas's local origin is its middle, so on a 1000
    // by 800 page pixel (250, 320) becomes (-250, -80) before the division into units.
    const glm::vec2 local = (pixel - size / 2.0f) / paint::PaintCanvasView::PixelsPerUnit;
    glm::vec3 world = canvas.GetTransform().TransformPoint({local, 0});
    world.z = 0;
    return world;
}

// Whether the pixel and those `margin` around it all lie in the area.
bool DeepIn(const paint::RegionMap& map, glm::ivec2 pixel, uint16_t area, int margin) {
    // Five samples stand for the surroundings: the pixel itself and the points exactly the margin
    // away to each side, above and below. What lies between them is not looked at.
    for (glm::ivec2 step : {glm::ivec2(0, 0), glm::ivec2(margin, 0), glm::ivec2(-margin, 0), glm::ivec2(0, margin),
                            glm::ivec2(0, -margin)})
        if (map.At(pixel + step) != area) return false;
    return true;
}

// Whether a finger on the button's middle reaches it, and nothing over it (a transition's cover).
bool Reaches(const GameTouches& touches, const engine::Button& button) {
    if (!engine::EventSystem::Exists() || !button.Owner().ActiveInHierarchy()) return false;
    const auto hit = engine::EventSystem::Current().Raycast(GameTouches::ScreenCentreOf(button, touches.ScreenSize()));
    // The ray may hit a child of the button, such as its picture, so the search climbs the
    // parents. A hit on something outside the button, or no hit, ends at null and counts as
    // covered.
    for (auto* object = hit.object.TryGet(); object; object = object->Parent())
        if (object == &button.Owner()) return true;
    return false;
}

// Taps the button as a child does once it shows uncovered.
engine::Task<> TapWhenShownAsync(engine::Ref<GameTouches> touches, engine::Handle<engine::Button> button) {
    // A destroyed button ends the wait too, which is why it is tested again before the tap.
    co_await engine::Until([touches, button] { return !button || Reaches(*touches, *button); });
    if (button) co_await touches->TapButtonAsync(button);
}

// The id is taken by value so that the coroutine keeps its own copy across the waits. A brush that
// the bar does not show is passed over without a tap, and the caller carries on with whichever
// brush is selected.
engine::Task<> TapBrushAsync(engine::Ref<GameTouches> touches, engine::Handle<ColoringGame> game, std::string id) {
    auto found = game->BrushBar().ActiveBrushViews().find(id);
    if (found == game->BrushBar().ActiveBrushViews().end() || !found->second) co_return;
    co_await TapWhenShownAsync(touches, engine::Handle<engine::Button>(&found->second->Button()));
    co_await engine::Until([game, id] { return !game || game->BrushBar().SelectedBrushId() == id; });
}

}  // namespace

// Ranks areas by the size of their bounding box, not by their pixel count, and looks in each for
// one pixel deep enough to tap. An area too thin for that gives no point and the next one is
// tried, so the result can be shorter than count.
std::vector<glm::vec3> ColoringPlayer::AreaPoints(const ColoringGame& game, int count) {
    std::vector<glm::vec3> points;
    const auto* canvas = game.Canvas().Canvas();
    if (!canvas) return points;
    const auto& map = canvas->Regions();
    std::vector<std::pair<int, uint16_t>> areas;
    for (int area = 1; area <= map.Count(); ++area) {
        const auto bounds = map.Bounds(static_cast<uint16_t>(area));
        if (!bounds.IsEmpty()) areas.emplace_back(bounds.width * bounds.height, static_cast<uint16_t>(area));
    }
    // Descending order; of two boxes of equal size the higher area number comes first.
    std::sort(areas.begin(), areas.end(), std::greater<>());
    for (const auto& [extent, area] : areas) {
        if (static_cast<int>(points.size()) >= count) break;
        const auto bounds = map.Bounds(area);
        std::optional<glm::ivec2> found;
        const glm::ivec2 middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        // Rows are tried from the middle outwards, every fourth pixel. For a box from row 100 with
        // height 40 the order is 120, 124, 116, 128, 112 and so on, up to 140 and 100.
        for (int dy = 0; dy <= bounds.height / 2 && !found; dy += 4)
            for (int sign : {1, -1})
                for (int x = bounds.x; x < bounds.x + bounds.width && !found; x += 4) {
                    const glm::ivec2 pixel{x, middle.y + sign * dy};
                    if (DeepIn(map, pixel, area, 12)) found = pixel;
                }
        // Half a pixel more aims at the pixel's centre instead of its corner.
        if (found) points.push_back(WorldOfPage(game, glm::vec2(*found) + 0.5f));
    }
    return points;
}

std::pair<glm::vec3, glm::vec3> ColoringPlayer::StrokeAcross(const ColoringGame& game) {
    const glm::vec2 size(game.Canvas().Canvas()->Size());
    return {WorldOfPage(game, {size.x * 0.25f, size.y * 0.4f}), WorldOfPage(game, {size.x * 0.75f, size.y * 0.55f})};
}

// Not a coroutine itself, so a game of another type throws std::bad_cast at the call and not when
// the task is awaited.
engine::Task<> ColoringPlayer::OpenLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return OpenAsync(std::move(touches), engine::Handle<ColoringGame>(&dynamic_cast<ColoringGame&>(game.Get())));
}

engine::Task<> ColoringPlayer::OpenAsync(engine::Ref<GameTouches> touches, engine::Handle<ColoringGame> game) {
    co_await engine::Until([game] { return !game || game->IsLevelStarted() || game->IsSelectionInteractive(); });
    if (!game || game->IsLevelStarted()) co_return;
    auto& screen = game->Screen();
    const auto categories = screen.OrderedCategoryViews();
    // Also keeps the remainder below from dividing by zero.
    if (categories.empty()) co_return;
    // Each page painted moves the child on to the next category.
    const auto& next = categories[static_cast<size_t>(game->PaintedPagesLeft()) % categories.size()];
    const auto* selected = screen.SelectedCategorySettings();
    // Tapped only when another category is selected. The at() call expects the selected category
    // to have a view and throws std::out_of_range otherwise.
    if (next && selected && screen.ActiveCategoriesViews().at(selected->Category()) != next) {
        co_await TapWhenShownAsync(touches, engine::Handle<engine::Button>(&next->Button()->Button()));
        co_await engine::Frames(2);
    }
    if (!game || !game->IsSelectionInteractive()) co_return;
    // Read only after the category tap, so that the list is the one the screen holds now.
    const auto pages = game->Screen().OrderedLevelViews();
    if (pages.empty()) co_return;
    // The first button: a page, or in free drawing the button that adds a blank one.
    co_await TapWhenShownAsync(touches, engine::Handle<engine::Button>(&pages.front()->Button()->Button()));
    co_await engine::Until([game] { return !game || game->IsLevelStarted(); });
}

engine::Task<> ColoringPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PaintAsync(std::move(touches), engine::Handle<ColoringGame>(&dynamic_cast<ColoringGame&>(game.Get())));
}

engine::Task<> ColoringPlayer::PaintAsync(engine::Ref<GameTouches> touches, engine::Handle<ColoringGame> game) {
    // Ends as well when no level is running, in which case there is nothing to paint.
    co_await engine::Until([game] { return !game || !game->IsLevelStarted() || game->IsDrawingInteractive(); });
    if (!game || !game->IsLevelStarted()) co_return;
    const auto areas = AreaPoints(game.Get(), AreasFilled);
    // Without areas the whole bucket part is skipped and only the brush line is drawn.
    if (!areas.empty()) {
        co_await TapBrushAsync(touches, game, "Bucket");
        co_await engine::Until([game] { return !game || game->Palette().IsShown(); });
        for (size_t i = 0; i < areas.size() && game; ++i) {
            // A colour of the strip's first few, a new one for each area.
            const auto colours = game->Palette().OrderedViews();
            // With fewer colours than areas, the later areas are still tapped but no new colour is
            // picked: with two colours the third area gets only its own tap.
            if (colours.size() > i)
                co_await TapWhenShownAsync(touches, engine::Handle<engine::Button>(&colours[i]->Button()));
            co_await touches->TapAsync(areas[i]);
            co_await engine::Frames(2);
        }
    }
    if (!game) co_return;
    co_await TapBrushAsync(touches, game, "Brush");
    co_await engine::Until([game] { return !game || game->Palette().IsShown(); });
    if (!game) co_return;
    const auto [from, to] = StrokeAcross(game.Get());
    co_await touches->DragAsync(from, to, 0.5f);
    co_await engine::Frames(2);
    if (!game) co_return;
    // The save button is optional; the pause after it is taken either way.
    if (auto* save = game->Gallery()._saveToGalleryButton.TryGet())
        co_await TapWhenShownAsync(touches, engine::Handle<engine::Button>(save));
    co_await engine::Delay(0.5f);
    if (!game) co_return;
    engine::Handle<GameMenuButton> menu(game->Owner().GetScene().FindObjectOfType<GameMenuButton>());
    if (!menu) co_return;
    // The menu button has to be on before its screen position is tapped, since this tap goes to a
    // point and does not pass through TapWhenShownAsync.
    co_await engine::Until([game, menu] { return !game || !menu || menu->IsOn(); });
    if (!game || !menu) co_return;
    co_await touches->TapScreenAsync(menu->ScreenCentre(touches->ScreenSize()), GameTouches::MenuFinger);
}

}  // namespace games::coloring
