#pragma once
// Legal notes inside a flow whose policy names are links: a tap on a link opens the menu's
// policies screen on the policy tapped. A template carries one or more policies views; one
// presenter, bound by one installer, serves them all. Link ids are the names of the policy types.

#include "engine/container/container.hpp"
#include "engine/core/event.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_events.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/bridge/component_interface_reference.hpp"
#include "ui/core/ui_context.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class UiText;
}

namespace flows::policies {

class IPoliciesView : public virtual engine::Object {
public:
    // Whether the view's object is active.
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    // Carries the id of the link tapped.
    engine::Event<const std::string&> Clicked;
};

// A text with link tags; a tap on plain text raises nothing.
class PoliciesView final : public engine::Component, public IPoliciesView, public engine::PointerClickHandler {
public:
    static void Fields(engine::FieldTable<PoliciesView>& t);
    engine::Handle<engine::UiText> text;  // the text on the same object when left empty

    bool IsEnabled() const override;
    void SetIsEnabled(bool enabled) override;
    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    void OnCreated() override;
};

// The views, as the installer hands them over (a plain list would be read as a multi-binding).
struct PoliciesViewList {
    std::vector<engine::Ref<IPoliciesView>> views;
};

class PoliciesViewPresenter final : public engine::Object, public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IDisposable>;
    // Throws std::invalid_argument "policiesViews" for a missing view and "uiContext" for no
    // context; listens to every view at once. The source key is the flow's menu screen, if any.
    void Construct(PoliciesViewList policiesViews, std::shared_ptr<ui::core::IUIContext> uiContext,
                   std::optional<engine::EnumKey> sourceScreenKey);
    void Dispose() override;

    // Raised after the policies screen was asked for.
    engine::Event<> PolicyRequested;

private:
    // Throws std::invalid_argument "Invalid policy link: '<id>' (link)" for an id that names no
    // policy type.
    void OnClicked(const std::string& link);

    std::vector<engine::Ref<IPoliciesView>> _policiesViews;
    std::shared_ptr<ui::core::IUIContext> _uiContext;
    std::optional<engine::EnumKey> _sourceScreenKey;
};

class PoliciesPresenterInstaller final : public BridgeInstaller {
public:
    ComponentInterfaceReferences<IPoliciesView> _policiesViews;

    // Keeps the root; fills an empty list from it.
    void Validate(engine::SceneObject& root) override;
    // Every policies view under the root, inactive ones too, in tree order. Throws
    // std::logic_error "Root not validated yet." before Validate.
    void RefreshPolicyComponents();
    static bool IsValid(const ComponentInterfaceReferences<IPoliciesView>& references) {
        return IsValidAndNonEmpty(references);
    }

protected:
    // Throws std::invalid_argument "[PoliciesPresenterInstaller] Contains invalid PolicyComponent"
    // for an empty list or one with a broken reference.
    void InstallBindings() override;

private:
    engine::Handle<engine::SceneObject> _root;
};

// Makes the policies view authorable in flow templates.
void RegisterPoliciesLinkTypes(engine::TypeRegistry& registry);

}  // namespace flows::policies
