#pragma once
// The engine's one unit: world space and pictures meet at 100 pixels a unit.

namespace engine {

inline constexpr float PixelsPerUnit = 100.0f;

}  // namespace engine
