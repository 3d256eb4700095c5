#include "ui/shared_screens/we_will_contact_you_soon.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "ui/tools/localized_text.hpp"

#include <stdexcept>

namespace ui::shared_screens {

void WeWillContactYouSoonScreenView::CloseButton::Fields(engine::FieldTable<CloseButton>& t) {
    t.Add("type", &CloseButton::Type);
    t.Add("button", &CloseButton::Button).Required();
}

void WeWillContactYouSoonScreenView::Fields(engine::FieldTable<WeWillContactYouSoonScreenView>& t) {
    t.Add("closeButtons", &WeWillContactYouSoonScreenView::closeButtons);
}

void WeWillContactYouSoonScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    for (auto& close : closeButtons)
        if (auto* button = close.Button.TryGet()) button->Clicked.Add(this, [this] { CloseClicked.Raise(); });
}

void WeWillContactYouSoonScreenView::OnDestroyed() {
    for (auto& close : closeButtons)
        if (auto* button = close.Button.TryGet()) button->Clicked.RemoveAll(this);
    BaseScreenView::OnDestroyed();
}

void WeWillContactYouSoonScreenView::SetActiveCloseButton(WeWillContactYouSoonCloseButtonType buttonType) {
    for (auto& close : closeButtons)
        if (auto* button = close.Button.TryGet()) button->Owner().SetActive(close.Type == buttonType);
}

void WeWillContactYouSoonScreenView::UpdateLocalization() {
    BaseScreenView::UpdateLocalization();
    for (auto* text : Owner().GetComponentsInChildren<tools::LocalizedText>(true))
        if (text->IsConstructed()) text->Refresh();
}

void WeWillContactYouSoonScreenController::Initialize(const core::ScreenDataPtr& screenData) {
    auto data = std::dynamic_pointer_cast<const WeWillContactYouSoonScreenData>(screenData);
    if (!data)
        throw std::invalid_argument(
            "WeWillContactYouSoonScreenController can not be initialized without WeWillContactYouSoonScreenData");
    _screenData = std::move(data);
    View()->SetActiveCloseButton(_screenData->CloseButtonType());
    View()->Show();
    Subscribe();
}

void WeWillContactYouSoonScreenController::Complete() {
    if (IsNullView()) return;
    Unsubscribe();
    View()->Hide();
}

WeWillContactYouSoonScreenView* WeWillContactYouSoonScreenController::CreateView() {
    return _screenViewFactory->Create<WeWillContactYouSoonScreenView>(core::ScreenType::WeWillContactYouSoon);
}

void WeWillContactYouSoonScreenController::Subscribe() {
    Unsubscribe();
    _closeListener = View()->CloseClicked.Add([this] { OnClose(); });
}

void WeWillContactYouSoonScreenController::Unsubscribe() {
    if (_closeListener != 0 && !IsNullView()) View()->CloseClicked.Remove(_closeListener);
    _closeListener = 0;
}

void WeWillContactYouSoonScreenController::OnClose() {
    RequestScreen(_screenData->ScreenToShowAfterClose(), engine::EnumName(ScreenKey()));
}

void RegisterSharedScreensTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<WeWillContactYouSoonCloseButtonType>();
    registry.Add<WeWillContactYouSoonScreenView>();
}

}  // namespace ui::shared_screens
