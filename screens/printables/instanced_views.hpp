#pragma once
// The buttons the printables tabs and screens make from their templates, one for each thing they
// list: the instance, its view, the tap it follows and what it stands for, released together; and
// the view of such a button, which reports a tap as its own click.

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/type_name.hpp"
#include "engine/scene/scene_object.hpp"
#include "services/assets/assets_system.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/tools/localized_text.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace screens::printables {

// Gives every localized text below `object` the app's localization, where it has none yet.
void ConstructTexts(engine::SceneObject& object,
                    const std::shared_ptr<services::localization::ILocalizationSystem>& localization);

// The text badges a card shows (a worksheet's or a pack step's), released together.
using TextBadges = std::vector<std::shared_ptr<services::assets::GameObjectInstance>>;

// Releases `badges`, then makes a badge under `parent` for each key, showing its text. Throws
// std::logic_error when the badge template makes no object or has no localized text; the badges
// made so far stay in `badges`, to be released with them.
void MakeTextBadges(TextBadges& badges, engine::SceneObject* parent, const std::vector<std::string>& keys,
                    const std::shared_ptr<services::localization::ILocalizationSystem>& localization);
void ReleaseTextBadges(TextBadges& badges);

// A list item's view: a tap on its button raises Clicked with the view itself, from its creation to
// its destruction.
template <class Self>
class ClickableView : public engine::Component {
public:
    engine::Handle<ui::buttons::UIButton> _button;
    engine::Event<Self&> Clicked;

protected:
    void OnCreated() override {
        if (auto* button = _button.TryGet())
            _listener = button->Clicked.Add([this] { Clicked.Raise(static_cast<Self&>(*this)); });
    }
    void OnDestroyed() override {
        if (auto* button = _button.TryGet(); button && _listener) button->Clicked.Remove(_listener);
        _listener = 0;
    }

private:
    engine::ListenerId _listener = 0;
};

// View: a component with an event `Clicked` (View&). Item: what the button stands for.
template <class View, class Item>
struct InstancedView {
    std::shared_ptr<services::assets::GameObjectInstance> asset;
    engine::Handle<View> view;
    engine::ListenerId listener = 0;
    Item item;
};

// Makes `assetKey` under `parent` and gives back its View with its texts localized. Throws
// std::logic_error, keeping nothing, when the asset makes no object or the object has no View.
template <class View, class Item>
InstancedView<View, Item> InstantiateView(
    const std::string& assetKey, engine::SceneObject* parent, Item item,
    const std::shared_ptr<services::localization::ILocalizationSystem>& localization) {
    auto asset = services::assets::AssetsSystem::Instantiate(assetKey, parent, false);
    auto* object = asset ? asset->Instance() : nullptr;
    if (!object) throw std::logic_error("The asset '" + assetKey + "' made no object");
    auto* view = object->GetComponent<View>();
    if (!view) {
        asset->Release();
        throw std::logic_error("The asset '" + assetKey + "' has no " + engine::DemangledTypeName(typeid(View)));
    }
    if (localization) ConstructTexts(*object, localization);
    return {std::move(asset), engine::Handle<View>(view), 0, std::move(item)};
}

// Stops following each button and releases it (which removes it from the screen).
template <class View, class Item>
void ReleaseViews(std::vector<InstancedView<View, Item>>& views) {
    for (auto& each : views) {
        if (auto* view = each.view.TryGet(); view && each.listener) view->Clicked.Remove(each.listener);
        if (each.asset) each.asset->Release();
    }
    views.clear();
}

}  // namespace screens::printables
