#pragma once
// Where stickers may lie on the board: inside it and off the restricted areas authored in the scene
// (Tibo, the bar's handle, the menu button). Board coordinates are pixels from the board's bottom
// left; a rectangle is given by its centre and its size.

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace games::christmas_sticker_pack {

struct BoardRect {
    glm::vec2 Centre{0};
    glm::vec2 Size{0};
};

// Strict overlap on both axes: rectangles that only touch do not overlap.
bool IsOverlaps(const BoardRect& a, const BoardRect& b);

struct RestrictedGamePositionsData {
    std::vector<BoardRect> RestrictedPositions;
};

// Board-relative positions (0 to 1 across each side) and pixels of a board of `size`.
inline glm::vec2 ToBoardRelative(glm::vec2 pixels, glm::vec2 size) { return pixels / glm::max(size, glm::vec2(1)); }
inline glm::vec2 ToBoardPixels(glm::vec2 relative, glm::vec2 size) { return relative * size; }

class IGameStickerPositionProvider {
public:
    virtual ~IGameStickerPositionProvider() = default;
    // A random point on the board clear of every restricted area.
    virtual glm::vec2 GetRandomValidPosition() = 0;
    // Whether the rectangle overlaps none of the restricted areas (the board's edges are not tested).
    virtual bool IsRectInValidPosition(const BoardRect& rect) const = 0;
    // The nearest place for the rectangle's centre that is inside the board and clear of the areas.
    virtual glm::vec2 GetClosestValidPosition(const BoardRect& rect) const = 0;
    // Where a sticker at `rect` comes to lie: where it is when it is wholly on the board and clear of
    // the areas, else the nearest such place. A sticker restored after the window changed shape, or
    // dropped half off the board, so stays on it.
    virtual glm::vec2 GetPlacedPosition(const BoardRect& rect) const = 0;
};

class GameStickerPositionProvider final : public IGameStickerPositionProvider {
public:
    static constexpr int MaxAttempts = 100;
    static constexpr float EdgeBuffer = 1.0f;

    // `boardSize` is read at each question, so that the answers follow the window's shape.
    GameStickerPositionProvider(RestrictedGamePositionsData restricted, std::function<glm::ivec2()> boardSize);

    glm::vec2 GetRandomValidPosition() override;
    bool IsRectInValidPosition(const BoardRect& rect) const override;
    glm::vec2 GetClosestValidPosition(const BoardRect& rect) const override;
    glm::vec2 GetPlacedPosition(const BoardRect& rect) const override;

    // The nearest valid place for an object of `objectSize` (none: a point) centred at `position`.
    glm::vec2 GetClosesValidPosition(glm::vec2 position, std::optional<glm::vec2> objectSize) const;
    bool IsPositionInValidPosition(glm::vec2 position, glm::vec2 half) const;
    glm::vec2 ClampToScreen(glm::vec2 position, glm::vec2 half) const;

    void SetRestricted(RestrictedGamePositionsData restricted) { _restricted = std::move(restricted); }

private:
    bool IsWithinScreen(glm::vec2 position, glm::vec2 half) const;
    static bool IsOverlapping(glm::vec2 position, glm::vec2 half, const BoardRect& area);
    std::vector<const BoardRect*> GetOverlappingRestrictedAreas(glm::vec2 position, glm::vec2 half) const;
    static std::vector<glm::vec2> GetAllDirectionOffsets(glm::vec2 position, glm::vec2 half, const BoardRect& area);
    std::optional<glm::vec2> FindBestValidPosition(glm::vec2 position, glm::vec2 half) const;
    glm::vec2 GetClosesValidPositionWithRadialSearch(glm::vec2 position, glm::vec2 half) const;
    glm::vec2 FindFallbackPosition(glm::vec2 half) const;
    glm::ivec2 Size() const { return _boardSize(); }

    RestrictedGamePositionsData _restricted;
    std::function<glm::ivec2()> _boardSize;
};

}  // namespace games::christmas_sticker_pack
