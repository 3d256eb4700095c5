#pragma once
// The games' transition view: the cover fades in, then the mascot shows up idling with the loading
// circles while his backdrop fades away, with the game's line under him when the setting has one.
// Hiding brings the backdrop back, sends the mascot off and fades the cover out.

#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "flows/localization/localization_setter_service.hpp"
#include "flows/transitions/fade_transition_screen_view.hpp"
#include "flows/transitions/game_transition_screen_controller.hpp"
#include "flows/transitions/loading_circles_animation.hpp"

#include <memory>

namespace flows::transitions {

class GameTransitionScreenView final : public FadeTransitionScreenView, public IGameTransitionScreenView {
public:
    // The mascot's rig names its idling so.
    static constexpr const char* IdleAnimation = "Idle";

    engine::Handle<engine::CanvasGroup> _loadingGroup;
    // Opaque while the mascot is hidden.
    engine::Handle<engine::UiImage> _tiboBackground;
    engine::Handle<engine::SceneObject> _tibo;
    engine::Handle<engine::SkeletonAnimation> _spineAnimation;
    engine::Handle<engine::UiText> _descriptionText;
    engine::Handle<LoadingCirclesAnimation> _loadingCircles;
    // Shows the game's line in the description text; without it the description is left alone.
    engine::Handle<localization::UniversalLocalizedText> _localizationSetter;

    // Throws std::logic_error for a line without a localization key.
    void Initialize(std::optional<GameSetting> gameSetting) override;
    engine::Task<> ShowAsync() override;
    engine::Task<> WaitAsync() override { return FadeTransitionScreenView::WaitAsync(); }
    engine::Task<> HideAsync() override;

protected:
    void OnDestroyed() override;

private:
    engine::Task<> FadeBackgroundAsync(float to, float duration);
    void FadeLoadingGroup(float to, float duration);
};

}  // namespace flows::transitions
