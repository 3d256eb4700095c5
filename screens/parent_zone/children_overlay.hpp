/*
 * Divides the overlay into a view with widgets, animation and outgoing events, a model that
 * forwards to the profiles manager, and an adapter between them. The view knows nothing of
 * profiles: the adapter fills its public button slots and listens to its events. Nothing about the
 * current child is stored here, so the manager stays the single source for it.
 */
#pragma once
// The side panel that slides in over game selection when the child's avatar is tapped: the family's
// children, a tap on another child making it current and closing the panel at once; switching needs
// no gate. Its manage-children button leads through the parental gate to the profiles.

#include "core/profiles/profiles_manager.hpp"
#include "screens/parent_zone/child_profiles.hpp"
#include "screens/parent_zone/parent_zone_tabs.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"

namespace engine {
// Names are enough here, since the view holds these types through Ref and Handle.
class Sequence;
class UiImage;
}  // namespace engine

namespace screens::parent_zone {

class ChildrenProfilesOverlayScreenModel final {
public:
    explicit ChildrenProfilesOverlayScreenModel(std::shared_ptr<core::profiles::IProfilesManager> profiles);
    // Hands on a reference, so a caller that may change the profiles while looping should take a
    // copy first.
    const std::vector<engine::Ref<core::profiles::Profile>>& ChildrenProfiles() { return _profiles->Profiles(); }
    engine::Ref<core::profiles::Profile> CurrentProfile() { return _profiles->CurrentProfile(); }
    void SetCurrentProfile(const engine::Ref<core::profiles::Profile>& profile) {
        _profiles->SetCurrentProfile(profile);
    }

private:
    std::shared_ptr<core::profiles::IProfilesManager> _profiles;
};

class ChildrenProfilesOverlayScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<ChildrenProfilesOverlayScreenView>& t);
    // Slot i shows profile i; slots beyond the last profile are switched off.
    std::vector<engine::Handle<IconTextStateButton>> _childProfileButtons;
    engine::Handle<ui::tools::StateButton> _instantCloseButton, _animatedCloseButton, _manageChildrenButton;
    engine::Handle<engine::UiImage> _fader;
    float _faderAlpha = 0.5f;
    engine::Handle<engine::RectTransform> _sidePanel;
    // Anchored positions of the panel, the two ends of its slide.
    glm::vec2 _sidePanelShownPosition{0}, _sidePanelHiddenPosition{0};
    float _showTime = 0.3f, _hideTime = 0.25f;  // seconds

    // OnHidden marks the end of the slide-out and is not raised by Hide.
    engine::Event<> OnInstantCloseClicked, OnHidden, OnManageChildrenClicked;

    // Fades the fader in and slides the panel to its shown place.
    void Show() override;
    void Hide() override;

protected:
    void OnDestroyed() override;

private:
    void SlideOut();
    void KillAnimation();
    void Disconnect();
    // Null before the first animation and after KillAnimation. A finished sequence stays here
    // until the next kill.
    engine::Ref<engine::Sequence> _animationSequence;
};

class ChildrenProfilesOverlayScreenAdapter final
    : public ui::core::ScreenController<ChildrenProfilesOverlayScreenView> {
public:
    // Identifies this page in statistics and as the origin given to the profiles screen.
    static constexpr std::string_view PageKey = "active_child_overlay";

    ChildrenProfilesOverlayScreenAdapter(std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                                         std::shared_ptr<ChildrenProfilesOverlayScreenModel> model,
                                         std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider);
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::ChildrenProfilesOverlay; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    ChildrenProfilesOverlayScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void FillButtons();
    void ClearButtons();
    void SwitchTo(const engine::Ref<core::profiles::Profile>& profile);
    void OnManageChildren();

    std::shared_ptr<ui::core::IScreenViewFactory> _screenViewFactory;
    std::shared_ptr<ChildrenProfilesOverlayScreenModel> _model;
    std::shared_ptr<core::profiles::IChildrenDataProvider> _childrenDataProvider;
    // One entry per filled slot, pairing the button with the listener id needed to remove its
    // handler.
    std::vector<std::pair<engine::Handle<IconTextStateButton>, engine::ListenerId>> _activeProfilesSelectHandlers;
    // None when the overlay was opened without parents' zone data.
    ui::core::ScreenType _previousScreenType = ui::core::ScreenType::None;
};

void RegisterChildrenOverlayTypes(engine::TypeRegistry& registry);

}  // namespace screens::parent_zone
