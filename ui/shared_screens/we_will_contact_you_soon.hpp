#pragma once
// The confirmation after feedback was sent: the parent will be contacted soon. Its one way out,
// a close or a home button as the caller chose, opens the screen the caller named in advance.

#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"

#include <memory>
#include <vector>

namespace engine {
class Button;
class TypeRegistry;
}  // namespace engine

namespace ui::shared_screens {

PELLO_ENUM(WeWillContactYouSoonCloseButtonType, int32_t, Close = 0, Home = 1)

class WeWillContactYouSoonScreenData final : public core::ScreenData {
public:
    WeWillContactYouSoonScreenData(std::string from, core::ScreenType screenToShowAfterClose,
                                   WeWillContactYouSoonCloseButtonType closeButtonType)
        : ScreenData(std::move(from)),
          _screenToShowAfterClose(screenToShowAfterClose),
          _closeButtonType(closeButtonType) {}
    core::ScreenType ScreenToShowAfterClose() const noexcept { return _screenToShowAfterClose; }
    WeWillContactYouSoonCloseButtonType CloseButtonType() const noexcept { return _closeButtonType; }

private:
    core::ScreenType _screenToShowAfterClose;
    WeWillContactYouSoonCloseButtonType _closeButtonType;
};

class WeWillContactYouSoonScreenView final : public core::BaseScreenView {
public:
    struct CloseButton {
        static void Fields(engine::FieldTable<CloseButton>& t);
        WeWillContactYouSoonCloseButtonType Type = WeWillContactYouSoonCloseButtonType::Close;
        engine::Handle<engine::Button> Button;
    };
    static void Fields(engine::FieldTable<WeWillContactYouSoonScreenView>& t);

    // Authored; connected when the view is created.
    std::vector<CloseButton> closeButtons;
    engine::Event<> CloseClicked;

    // Each button is active exactly when its type is the given one.
    void SetActiveCloseButton(WeWillContactYouSoonCloseButtonType buttonType);
    // The authored labels too read in the language of this showing.
    void UpdateLocalization() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

class WeWillContactYouSoonScreenController final : public core::ScreenController<WeWillContactYouSoonScreenView> {
public:
    explicit WeWillContactYouSoonScreenController(std::shared_ptr<core::IScreenViewFactory> screenViewFactory)
        : _screenViewFactory(std::move(screenViewFactory)) {}

    core::ScreenType ScreenKey() const override { return core::ScreenType::WeWillContactYouSoon; }
    // Throws std::invalid_argument unless the data is a WeWillContactYouSoonScreenData.
    void Initialize(const core::ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    WeWillContactYouSoonScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnClose();

    std::shared_ptr<core::IScreenViewFactory> _screenViewFactory;
    std::shared_ptr<const WeWillContactYouSoonScreenData> _screenData;
    engine::ListenerId _closeListener = 0;
};

// Makes the popup's view authorable, as its template "popup-we_will_contact_you_soon" is.
void RegisterSharedScreensTypes(engine::TypeRegistry& registry);

}  // namespace ui::shared_screens
