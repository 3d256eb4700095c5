/*
 * Turns authored settings into what the game uses: paint bytes, a random colour, the canvas
 * placement for a screen shape and the settings of a category. It also clears the child's edits on
 * template pages, once per process. Lookups return pointers into the owning vectors, so these are
 * valid only while their storage lives.
 */
#include "games/coloring/coloring_settings.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace games::coloring {

// Channels are clamped first, so 1.2 gives 255, and then rounded, so 0.5 gives 128. The authored
// alpha is dropped.
glm::u8vec4 ColorVariant::PaintColour() const noexcept {
    const auto byte = [](float channel) {
        return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    return {byte(_color.r), byte(_color.g), byte(_color.b), 255};
}

ColorVariantRef RandomColorSettings::GetRandomVariant(engine::Random& random) const {
    std::vector<ColorVariantRef> choice;
    // Empty entries are skipped as well as colours barred from automatic choice.
    for (const auto& variant : _colorSettings->ColorVariants())
        if (variant && variant->IsAvailableForAutoSetting()) choice.push_back(variant);
    if (choice.empty()) throw std::logic_error("A random colour needs a colour available for automatic choice");
    return choice[static_cast<size_t>(random.Range(0, static_cast<int>(choice.size())))];
}

void AspectRationCanvasSettings::Fields(engine::FieldTable<AspectRationCanvasSettings>& t) {
    // Both ends must be authored, since a range is chosen by them alone.
    t.Add("minAspectRatio", &AspectRationCanvasSettings::MinAspectRatio).Required();
    t.Add("maxAspectRatio", &AspectRationCanvasSettings::MaxAspectRatio).Required();
    t.Add("canvasPosition", &AspectRationCanvasSettings::CanvasPosition);
    t.Add("screenBoundOffset", &AspectRationCanvasSettings::ScreenBoundOffset);
}

bool CanvasSettings::IsAspectInRange(float aspect, float oneEnd, float otherEnd) {
    // With ends 1.5 and 1.25, 1.5 is inside and 1.25 is not, so ranges that share an end do not
    // both claim it. Equal ends hold nothing.
    return aspect > std::min(oneEnd, otherEnd) && aspect <= std::max(oneEnd, otherEnd);
}

const AspectRationCanvasSettings* CanvasSettings::Find(float aspect) const {
    // Where ranges overlap, the authored order decides.
    for (const auto& range : _availableAspectRatioSettings)
        if (IsAspectInRange(aspect, range.MinAspectRatio, range.MaxAspectRatio)) return &range;
    return nullptr;
}

glm::vec3 CanvasSettings::GetCanvasPosition(float aspect) const {
    const auto* range = Find(aspect);
    return range ? range->CanvasPosition : glm::vec3(0);
}

float CanvasSettings::GetScreenBoundOffset(float aspect) const {
    const auto* range = Find(aspect);
    return range ? range->ScreenBoundOffset : 0;
}

const CategorySettings* CategoriesSettingsStorage::GetCategorySettings(CategoryType category) const {
    for (const auto& settings : _categoriesSettings)
        if (settings.Category() == category) return &settings;
    return nullptr;
}

void ResetAllSvg(const CategoriesSettingsStorage& categories) {
    for (const auto& category : categories.CategoriesSettings()) {
        const auto& storage = category.GetLevelsSettingsStorage();
        if (!storage) continue;
        // The pages are edited through their pointers although the storage is const. The cast
        // gives null for free pages and empty entries alike.
        for (const auto& page : storage->LevelsSettings())
            if (auto* svg = dynamic_cast<SvgLevelSettings*>(page.get())) svg->ResetEdits();
    }
}

bool ResetSvgOnFirstStart(const CategoriesSettingsStorage& categories) {
    static bool isRequiredToResetSvg = true;
    // The flag belongs to the process, not to the storage passed in, so a different storage given
    // later is not reset.
    if (!std::exchange(isRequiredToResetSvg, false)) return false;
    ResetAllSvg(categories);
    return true;
}

}  // namespace games::coloring
