/*
 * Enters the layout tools' two enums and twenty-two components in the engine's type registry, each
 * component under a string equal to its class name. The function keeps no state of its own; the
 * caller passes in the registry to fill.
 */
#include "ui/layout/layout_types.hpp"

#include "engine/data/type_registry.hpp"
#include "ui/layout/canvas_scalers.hpp"
#include "ui/layout/language_layout.hpp"
#include "ui/layout/layout_groups.hpp"
#include "ui/layout/layout_rebuilders.hpp"
#include "ui/layout/resizers.hpp"

namespace ui::layout {

// The strings are separate literals, so renaming a class leaves its registered name as it was
// until the literal is changed too.
void RegisterLayoutTypes(engine::TypeRegistry& registry) {
    // These are the types of authored fields: ReferenceAxis for the axis of TransformScaleResizer,
    // ResizeDirection for the direction of LayoutResizer and TextLocalizationSizableSetter.
    registry.AddEnum<ReferenceAxis>();
    registry.AddEnum<ResizeDirection>();
    registry.Add<ArabianTextAlignment>("ArabianTextAlignment");
    registry.Add<HorizontalLayoutElementsSideSwiper>("HorizontalLayoutElementsSideSwiper");
    registry.Add<OnLanguageChangedLayoutArrangementHandler>("OnLanguageChangedLayoutArrangementHandler");
    registry.Add<RightToLeftRectMirror>("RightToLeftRectMirror");
    registry.Add<InputFieldArabicRTLApplier>("InputFieldArabicRTLApplier");
    registry.Add<LayoutElementsShuffler>("LayoutElementsShuffler");
    registry.Add<WrappingHorizontalLayoutGroup>("WrappingHorizontalLayoutGroup");
    registry.Add<WrappingAutoCenterHorizontalLayoutGroup>("WrappingAutoCenterHorizontalLayoutGroup");
    registry.Add<BoundedPreferredSize>("BoundedPreferredSize");
    registry.Add<RandomizeChildrenSiblingIndex>("RandomizeChildrenSiblingIndex");
    registry.Add<AutoLayoutGroupRebuilder>("AutoLayoutGroupRebuilder");
    registry.Add<StartLayoutRebuilder>("StartLayoutRebuilder");
    // It has no authored fields; ChildChangeLayoutRebuilder puts it on descendants at run time.
    registry.Add<ChildChangeNotifier>("ChildChangeNotifier");
    registry.Add<ChildChangeLayoutRebuilder>("ChildChangeLayoutRebuilder");
    registry.Add<LocalizationLayoutRebuilder>("LocalizationLayoutRebuilder");
    registry.Add<ExactAspectCanvasScaler>("ExactAspectCanvasScaler");
    registry.Add<InterpolatingAspectsCanvasScaler>("InterpolatingAspectsCanvasScaler");
    registry.Add<ConstantScaleElement>("ConstantScaleElement");
    registry.Add<TransformScaleResizer>("TransformScaleResizer");
    registry.Add<LayoutResizer>("LayoutResizer");
    registry.Add<RectTransformBinding>("RectTransformBinding");
    registry.Add<TextLocalizationSizableSetter>("TextLocalizationSizableSetter");
}

}  // namespace ui::layout
