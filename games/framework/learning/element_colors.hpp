#pragma once
// Colour records several games share.

#include "games/framework/data/game_enums.hpp"

#include <glm/vec4.hpp>

#include <string>

namespace games {

// An element colour and the skeleton skin that draws it.
struct SkinColorPair {
    ElementColor Color = ElementColor::None;
    std::string SkinName;
};

// The colours of a flying saucer: its two authored parts and the number drawn on it.
class UfoColors {
public:
    UfoColors(glm::vec4 basePartColor, glm::vec4 bottomPartColor)
        : _basePartColor(basePartColor), _bottomPartColor(bottomPartColor) {}
    glm::vec4 BasePartColor() const noexcept { return _basePartColor; }
    glm::vec4 BottomPartColor() const noexcept { return _bottomPartColor; }
    glm::vec4 NumberColor() const noexcept { return _numberColor; }
    void SetNumberColor(glm::vec4 color) noexcept { _numberColor = color; }

private:
    glm::vec4 _basePartColor;
    glm::vec4 _bottomPartColor;
    glm::vec4 _numberColor{1, 1, 1, 1};
};

}  // namespace games
