#pragma once
// Puts Tibo's outfit on the skeleton of its object: a base skin (the player's, or one the scene
// forces) and additive skins over it, rebuilt whole at every change.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "games/elements/mascot/tibo_enums.hpp"

#include <string>
#include <vector>

namespace games::mascot {

// The mascot's skins as settings: only the default base skin is used.
struct PlayerSkins {
    std::string Default = "base";
    static void Fields(engine::FieldTable<PlayerSkins>& t);
};

class TiboSkinSetter final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TiboSkinSetter>& t);

    const std::string& BaseSkin() const;
    void InitBaseSkin();
    // An empty name falls back to the player skins' default.
    void OverrideBaseSkin(std::string baseSkin);
    // Nothing when the skin is worn already.
    void AppendSkin(TiboSkinType skin);
    // Nothing when the skin is not worn.
    void RemoveSkin(TiboSkinType skin);

    // The named skins merged into one called "base skin" (later ones win; names the data lacks add
    // nothing), the slots reset and, with a state, the current animations applied at once.
    static void SetSkin(engine::Skeleton& skeleton, engine::AnimationState* state,
                        const std::vector<std::string>& skinNames);
    // One named skin; throws when the data lacks it.
    static void SetSkin(engine::Skeleton& skeleton, engine::AnimationState* state, const std::string& skinName);

    bool _isAutoInit = true;
    bool _isResetOnEnable = false;
    std::vector<TiboSkinType> _additiveSkins;
    PlayerSkins _playerSkins;
    std::string _baseSkinOverride;

protected:
    void OnCreated() override;
    void OnEnabled() override;
};

}  // namespace games::mascot
