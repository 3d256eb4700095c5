#pragma once
// Asked before a UI context changes screens; true takes the change over, and the context then
// opens nothing (the interrupter usually opens another screen itself).

#include "engine/data/enum_key.hpp"

#include <optional>

namespace ui::core {

class ITransitionScreenInterrupter {
public:
    virtual ~ITransitionScreenInterrupter() = default;
    virtual bool TryToInterrupt(const std::optional<engine::EnumKey>& currentScreenKey,
                                const engine::EnumKey& nextScreenKey) = 0;
};

}  // namespace ui::core
