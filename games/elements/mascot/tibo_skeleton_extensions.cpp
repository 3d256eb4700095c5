/*
 * Turns the mascot's enum values into the exact strings its skeleton data uses, and looks up blend
 * times between composite poses. Slot and attachment names are derived from the enum tables, while
 * controller and skin names are written out by hand because they follow no single rule. Each name
 * table is built once, on the first call that needs it, and then stays unchanged, so the returned
 * references remain valid. Blend times come from a table of exceptions with a default behind it.
 */
#include "games/elements/mascot/tibo_skeleton_extensions.hpp"

#include "games/elements/mascot/animation_tibo.hpp"
#include "games/elements/mascot/animation_transition_descriptor.hpp"

#include <map>

namespace games::mascot {
namespace {

template <class E>
std::map<E, std::string> NamesAsDeclared() {
    std::map<E, std::string> names;
    for (const auto& member : engine::TableOfEnum<E>().Members()) names[static_cast<E>(member.value)] = member.name;
    return names;
}

// The rig names its items "ITEMS/<name with spaces>", where the enumerator has underscores.
std::map<TiboItemAttachmentType, std::string> AttachmentNames() {
    std::map<TiboItemAttachmentType, std::string> names;
    for (const auto& member : engine::TableOfEnum<TiboItemAttachmentType>().Members()) {
        // The prefix is cut by length alone, so each enumerator must begin with "ITEMS_".
        // ITEMS_red_ball becomes "ITEMS/red_ball" here and "ITEMS/red ball" after the loop.
        auto name = "ITEMS/" + member.name.substr(std::string_view("ITEMS_").size());
        // This one item keeps its underscore and ends as "ITEMS/basket_halloween", whereas
        // ITEMS_basket_1 becomes "ITEMS/basket 1".
        if (member.name != "ITEMS_basket_halloween")
            for (auto& c : name)
                if (c == '_') c = ' ';
        names[static_cast<TiboItemAttachmentType>(member.value)] = name;
    }
    return names;
}

// Keys are composite names as plain text, so nothing checks their spelling: a mistyped or renamed
// pose silently gets the default time.
const std::map<AnimationTransitionDescriptor, float>& MixDurations() {
    static const std::map<AnimationTransitionDescriptor, float> table = {
        {{"Sit_Feather_Take", "Sit_Feather_Talk"}, 0.2f},
        {{"Walk", "Idle"}, 0.1f},
        {{"Idle", "Idle_Surprise"}, 0.4f},
        {{"Sit_Glass", "Sit_Glass_Talk"}, 0.1f},
        {{"Sit_Glass_Talk", "Sit_Glass"}, 0.1f},
        {{"Win", "Walk"}, 0.4f},
        {{"Sit", "Walk"}, 0.4f},
        {{"Idle_Look_Bottom_Talk", "Idle"}, 0.5f},
        {{"Idle", "Idle"}, 0.5f},
        {{"Lie", "Idle"}, 0.5f},
        {{"Walk", "Idle_Surprise"}, 0.5f},
    };
    return table;
}

}  // namespace

const std::string& TiboSkeletonExtensions::GetItemSlotName(TiboItemSlotType slot) {
    static const auto names = NamesAsDeclared<TiboItemSlotType>();
    return names.at(slot);
}

const std::string& TiboSkeletonExtensions::GetItemAttachmentName(TiboItemAttachmentType attachment) {
    static const auto names = AttachmentNames();
    return names.at(attachment);
}

// A new controller needs a row here as well as its enumerator, or the lookup throws.
const std::string& TiboSkeletonExtensions::GetSkeletonControllerName(SkeletonControllerType controller) {
    static const std::map<SkeletonControllerType, std::string> names = {
        {SkeletonControllerType::Eyes, "EYES_CONTROLLER"},
        {SkeletonControllerType::Head, "HEAD_EYES_CONTROLLER"},
        {SkeletonControllerType::Hand, "HAND_CONTROLLER"},
    };
    return names.at(controller);
}

// Spellings differ from the enumerators in more than the leading underscore: GreenFoots is
// "_Green_Foots" and Sunglasses is "_Sunglasses(ON_Slot)".
const std::string& TiboSkeletonExtensions::GetSkinName(TiboSkinType skin) {
    static const std::map<TiboSkinType, std::string> names = {
        {TiboSkinType::Beach, "_Beach"},
        {TiboSkinType::Bicycle, "_Bicycle"},
        {TiboSkinType::Coat, "_Coat"},
        {TiboSkinType::Cook, "_Cook"},
        {TiboSkinType::Cosmos, "_Cosmos"},
        {TiboSkinType::Diving, "_Diving"},
        {TiboSkinType::GreenFoots, "_Green_Foots"},
        {TiboSkinType::Headphones, "_Headphones"},
        {TiboSkinType::Sunglasses, "_Sunglasses(ON_Slot)"},
        {TiboSkinType::Sweater, "_Sweater"},
        {TiboSkinType::Winter, "_Winter"},
        {TiboSkinType::HardHat, "_Hard_hat"},
    };
    return names.at(skin);
}

float TiboSkeletonExtensions::GetAnimationMixDuration(const std::string& current, const std::string& next) {
    const auto& table = MixDurations();
    // Win to Walk is listed and gives 0.4; a pair without a row gives 0.2.
    auto found = table.find(AnimationTransitionDescriptor(current, next));
    return found == table.end() ? DefaultAnimationMixDuration : found->second;
}

// Only the enumeration the key belongs to matters, not which member it holds.
CharacterWithMixer MixedAnimationExtensions::GetCharacterType(const engine::EnumKey& animation) {
    return animation.Is<AnimationTibo>() ? CharacterWithMixer::Tibo : CharacterWithMixer::None;
}

}  // namespace games::mascot
