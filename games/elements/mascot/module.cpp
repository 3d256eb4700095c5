/*
 * Enters the mascot's enums and classes in the type registry. Enums are added by type alone, while
 * each class also gets a string that equals its C++ name.
 */
#include "games/elements/mascot/module.hpp"

#include "engine/data/type_registry.hpp"
#include "games/elements/mascot/attachment_switcher.hpp"
#include "games/elements/mascot/shadow_attachmen.hpp"
#include "games/elements/mascot/slot_visibility.hpp"
#include "games/elements/mascot/spine_effects_implementer.hpp"
#include "games/elements/mascot/spine_tibo_control.hpp"
#include "games/elements/mascot/tibo_animation_player.hpp"
#include "games/elements/mascot/tibo_skin_setter.hpp"

namespace games::mascot {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<AnimationTibo>();
    registry.AddEnum<AnimationTiboBase>();
    registry.AddEnum<TiboItemSlotType>();
    registry.AddEnum<TiboItemAttachmentType>();
    registry.AddEnum<TiboSkinType>();
    registry.AddEnum<SkeletonControllerType>();
    registry.AddEnum<SpineMaskInteraction>();
    // The strings are the names that scene texts refer to, so they are data and not just labels:
    // renaming a class in C++ leaves existing scenes working only while its string stays the same.
    registry.Add<TiboAnimationPlayer>("TiboAnimationPlayer");
    registry.Add<TiboSkinSetter>("TiboSkinSetter");
    registry.Add<AttachmentSwitcher>("AttachmentSwitcher");
    // The spelling is part of the registered name and has to match the texts that use it.
    registry.Add<ShadowAttachmen>("ShadowAttachmen");
    registry.Add<SlotVisibility>("SlotVisibility");
    registry.Add<SpineEffectsImplementer>("SpineEffectsImplementer");
    registry.Add<BaseSpineObjectControl>("BaseSpineObjectControl");
    registry.Add<SpineTiboControl>("SpineTiboControl");
}

}  // namespace games::mascot
