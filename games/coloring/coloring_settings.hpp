#pragma once
// The colouring book's authored settings: its categories (each with its pages, its brush set and
// where the canvas stands on screens of each shape) and the brush sets with the colour lists their
// palette offers.

#include "engine/core/random.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "games/coloring/coloring_pages.hpp"
#include "games/elements/paint/paint_canvas.hpp"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games::coloring {

// ---- brushes and colours

// How the palette takes a setting: it applies only Absolute ones.
PELLO_ENUM(LayoutBehavior, int32_t, None = 0, Absolute = 1, Additive = 2, Ignore = 3)

class ISettings {
public:
    virtual ~ISettings() = default;
    virtual LayoutBehavior GetLayoutBehavior() const = 0;
};

class ColorVariant final {
public:
    explicit ColorVariant(glm::vec4 color, bool availableForAutoSetting = true)
        : _color(color), _availableForAutoSetting(availableForAutoSetting) {}
    glm::vec4 Color() const noexcept { return _color; }
    bool IsAvailableForAutoSetting() const noexcept { return _availableForAutoSetting; }
    // The colour as the paint kit takes it (opaque).
    glm::u8vec4 PaintColour() const noexcept;

private:
    glm::vec4 _color;
    bool _availableForAutoSetting;
};

// Variants are told apart by identity: a palette keeps its views per variant object.
using ColorVariantRef = std::shared_ptr<const ColorVariant>;

class ColorVariantsData final {
public:
    explicit ColorVariantsData(std::vector<ColorVariantRef> variants) : _colorVariants(std::move(variants)) {}
    const std::vector<ColorVariantRef>& ColorVariants() const noexcept { return _colorVariants; }

private:
    std::vector<ColorVariantRef> _colorVariants;
};

class IColorSettings : public ISettings {
public:
    virtual const std::vector<ColorVariantRef>& ColorVariants() const = 0;
};

class IRandomColorSettings : public ISettings {
public:
    virtual ColorVariantRef GetRandomVariant(engine::Random& random) const = 0;
};

class ISizeSettings : public ISettings {
public:
    virtual float MinSize() const = 0;
    virtual float MaxSize() const = 0;
};

class ColorSettings final : public IColorSettings {
public:
    ColorSettings(LayoutBehavior behavior, std::shared_ptr<const ColorVariantsData> colors)
        : _layoutBehavior(behavior), _colorSettings(std::move(colors)) {}
    LayoutBehavior GetLayoutBehavior() const override { return _layoutBehavior; }
    // The colour data's own list.
    const std::vector<ColorVariantRef>& ColorVariants() const override { return _colorSettings->ColorVariants(); }

private:
    LayoutBehavior _layoutBehavior;
    std::shared_ptr<const ColorVariantsData> _colorSettings;
};

class RandomColorSettings final : public IRandomColorSettings {
public:
    RandomColorSettings(LayoutBehavior behavior, std::shared_ptr<const ColorVariantsData> colors)
        : _layoutBehavior(behavior), _colorSettings(std::move(colors)) {}
    LayoutBehavior GetLayoutBehavior() const override { return _layoutBehavior; }
    // One of the variants available for automatic choice, each as likely. Throws std::logic_error
    // when there is none.
    ColorVariantRef GetRandomVariant(engine::Random& random) const override;

private:
    LayoutBehavior _layoutBehavior;
    std::shared_ptr<const ColorVariantsData> _colorSettings;
};

// Carried with a brush; the drawing screen does not act on it.
class SizeSettings final : public ISizeSettings {
public:
    SizeSettings(float minSize, float maxSize, LayoutBehavior behavior)
        : _minSize(minSize), _maxSize(maxSize), _layoutBehavior(behavior) {}
    LayoutBehavior GetLayoutBehavior() const override { return _layoutBehavior; }
    float MinSize() const override { return _minSize; }
    float MaxSize() const override { return _maxSize; }

private:
    float _minSize, _maxSize;
    LayoutBehavior _layoutBehavior;
};

class IBrushData {
public:
    virtual ~IBrushData() = default;
    virtual const std::string& Id() const = 0;
    virtual const paint::PaintStyle& Brush() const = 0;
    virtual std::vector<std::shared_ptr<const ISettings>> BrushSettings() const = 0;
};

class BrushData final : public IBrushData {
public:
    BrushData(std::string id, paint::PaintStyle brush, std::vector<std::shared_ptr<const ISettings>> settings)
        : _id(std::move(id)), _brush(brush), _brushSettings(std::move(settings)) {}
    const std::string& Id() const override { return _id; }
    const paint::PaintStyle& Brush() const override { return _brush; }
    // A new list of the same entries.
    std::vector<std::shared_ptr<const ISettings>> BrushSettings() const override { return _brushSettings; }

private:
    std::string _id;
    paint::PaintStyle _brush;
    std::vector<std::shared_ptr<const ISettings>> _brushSettings;
};

class IBrushesSettings {
public:
    virtual ~IBrushesSettings() = default;
    virtual std::vector<std::shared_ptr<const IBrushData>> AvailableBrushes() const = 0;
};

class BrushesSettings final : public IBrushesSettings {
public:
    explicit BrushesSettings(std::vector<std::shared_ptr<const BrushData>> brushes)
        : _availableBrushes(std::move(brushes)) {}
    // A new list, in authored order.
    std::vector<std::shared_ptr<const IBrushData>> AvailableBrushes() const override {
        return {_availableBrushes.begin(), _availableBrushes.end()};
    }

private:
    std::vector<std::shared_ptr<const BrushData>> _availableBrushes;
};

struct BrushesSettingsStorage {
    std::shared_ptr<const IBrushesSettings> BrushesSettings;
};

struct BrushSoundSettings {
    BrushSoundSettings(std::string brushId, std::vector<std::string> soundKeys, bool forceStop)
        : BrushId(std::move(brushId)), SoundKeys(std::move(soundKeys)), ForceStop(forceStop) {}
    std::string BrushId;
    std::vector<std::string> SoundKeys;
    bool ForceStop;
};

// ---- categories and canvas placement

// The game data's levels name these members exactly ("FreeDrawing", "Dino").
PELLO_ENUM(CategoryType, int32_t, None = 0, FreeDrawing = 1, Science = 2, Fairytale = 3, Dino = 4, Character = 5,
           Animals = 6, Christmas = 7)

struct AspectRationCanvasSettings {
    float MinAspectRatio = 0;
    float MaxAspectRatio = 0;
    glm::vec3 CanvasPosition{0};
    float ScreenBoundOffset = 0;
    static void Fields(engine::FieldTable<AspectRationCanvasSettings>& t);
};

class CanvasSettings final {
public:
    explicit CanvasSettings(std::vector<AspectRationCanvasSettings> ranges)
        : _availableAspectRatioSettings(std::move(ranges)) {}
    // Of the first range holding the aspect ratio; (0, 0, 0) and 0 when none does.
    glm::vec3 GetCanvasPosition(float aspect) const;
    float GetScreenBoundOffset(float aspect) const;
    // Above the smaller end and not above the larger one, whichever order the ends come in.
    static bool IsAspectInRange(float aspect, float oneEnd, float otherEnd);

private:
    const AspectRationCanvasSettings* Find(float aspect) const;
    std::vector<AspectRationCanvasSettings> _availableAspectRatioSettings;
};

struct CanvasSettingsStorage {
    std::shared_ptr<const CanvasSettings> CanvasSettings;
};

class CategorySettings final {
public:
    CategorySettings(CategoryType category, std::string view, std::shared_ptr<BrushesSettingsStorage> brushes,
                     std::shared_ptr<CanvasSettingsStorage> canvas, std::shared_ptr<LevelsSettingsStorage> levels)
        : _category(category),
          _view(std::move(view)),
          _brushesSettingsStorage(std::move(brushes)),
          _canvasSettingsStorage(std::move(canvas)),
          _levelsSettingsStorage(std::move(levels)) {}

    CategoryType Category() const noexcept { return _category; }
    // The template of the category's button.
    const std::string& View() const noexcept { return _view; }
    const std::shared_ptr<LevelsSettingsStorage>& GetLevelsSettingsStorage() const noexcept {
        return _levelsSettingsStorage;
    }
    // None without a brush storage.
    std::shared_ptr<const IBrushesSettings> BrushesSettings() const {
        return _brushesSettingsStorage ? _brushesSettingsStorage->BrushesSettings : nullptr;
    }
    // None without a canvas storage.
    std::shared_ptr<const coloring::CanvasSettings> GetCanvasSettings() const {
        return _canvasSettingsStorage ? _canvasSettingsStorage->CanvasSettings : nullptr;
    }

private:
    CategoryType _category;
    std::string _view;
    std::shared_ptr<BrushesSettingsStorage> _brushesSettingsStorage;
    std::shared_ptr<CanvasSettingsStorage> _canvasSettingsStorage;
    std::shared_ptr<LevelsSettingsStorage> _levelsSettingsStorage;
};

class CategoriesSettingsStorage final {
public:
    explicit CategoriesSettingsStorage(std::vector<CategorySettings> categories)
        : _categoriesSettings(std::move(categories)) {}
    const std::vector<CategorySettings>& CategoriesSettings() const noexcept { return _categoriesSettings; }
    // The first entry of that category, or none.
    const CategorySettings* GetCategorySettings(CategoryType category) const;

private:
    std::vector<CategorySettings> _categoriesSettings;
};

// Resets the edits of every template page of every category; free pages are left alone.
void ResetAllSvg(const CategoriesSettingsStorage& categories);
// The first start of the colouring game in a process resets every template page (ResetAllSvg), so
// that the child's colouring of them lasts until the app ends; later starts keep it. Whether it
// reset them.
bool ResetSvgOnFirstStart(const CategoriesSettingsStorage& categories);

}  // namespace games::coloring
