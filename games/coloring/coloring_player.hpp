#pragma once
// Plays the colouring book as a child who knows it: on the category screen it picks a category (a
// different one for each page it has painted) and taps its first page, or adds a blank page in
// free drawing; on the drawing screen, once the intro has had its turn, it fills a few areas with
// the bucket in a colour of the palette, draws a line with the brush, saves the picture to the
// gallery and goes back with the menu button, which completes the page's level.

#include "games/coloring/coloring_game.hpp"
#include "games/framework/game/game_player.hpp"

#include <optional>
#include <vector>

namespace games::coloring {

class ColoringPlayer final : public IGamePlayer {
public:
    // Areas the bucket fills on a template page.
    static constexpr int AreasFilled = 3;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> OpenLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // A world point well inside each of the page's areas, largest areas first; none on a blank page.
    static std::vector<glm::vec3> AreaPoints(const ColoringGame& game, int count);
    // World points of a line across the middle of the page.
    static std::pair<glm::vec3, glm::vec3> StrokeAcross(const ColoringGame& game);

private:
    static engine::Task<> PaintAsync(engine::Ref<GameTouches> touches, engine::Handle<ColoringGame> game);
    static engine::Task<> OpenAsync(engine::Ref<GameTouches> touches, engine::Handle<ColoringGame> game);
};

}  // namespace games::coloring
