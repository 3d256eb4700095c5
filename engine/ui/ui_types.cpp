/*
 * Enters the UI components and their enumerations in a type registry, components through Add and
 * enumerations through AddEnum. One call to RegisterUiTypes covers them, and the only state it
 * touches is the registry passed in. The types are template arguments written out by hand, so a
 * new widget or enumeration needs its own line here; one left out still compiles.
 */
#include "engine/ui/ui_types.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Add<RectTransform>();
    registry.Add<Canvas>();
    registry.Add<CanvasScaler>();
    registry.Add<CanvasGroup>();
    registry.Add<RectMask>();
    registry.Add<UiImage>();
    // Not covered by UiImage's entry: the two classes are siblings under Graphic, neither derived
    // from the other.
    registry.Add<UiRawImage>();
    registry.Add<UiText>();
    registry.Add<Selectable>();
    registry.Add<Button>();
    registry.Add<Toggle>();
    registry.Add<ToggleGroup>();
    registry.Add<Slider>();
    registry.Add<Scrollbar>();
    registry.Add<ScrollRect>();
    registry.Add<InputField>();
    registry.Add<Dropdown>();
    registry.Add<HorizontalLayoutGroup>();
    registry.Add<VerticalLayoutGroup>();
    registry.Add<GridLayoutGroup>();
    registry.Add<LayoutElement>();
    registry.Add<ContentSizeFitter>();
    // Enumerations go through a separate call from the components, so a new one belongs in this
    // group.
    registry.AddEnum<CanvasMode>();
    registry.AddEnum<ScaleMode>();
    registry.AddEnum<SliderDirection>();
    registry.AddEnum<MoveDirection>();
    registry.AddEnum<MovementType>();
    registry.AddEnum<ChildAlignment>();
    registry.AddEnum<FitMode>();
    registry.AddEnum<ContentType>();
    registry.AddEnum<LineType>();
}

}  // namespace engine
