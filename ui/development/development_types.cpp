/*
 * Makes the components usable from authored scenes and templates. Each Fields function ties an
 * authored name to a member, and RegisterDevelopmentTypes ties a type name to each class. The
 * strings belong to the authored data and need not equal the member's name, as with
 * dontDestroyable and DontDestroyable, so renaming a member must leave its string alone.
 */
#include "ui/development/development_types.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "ui/development/development_configurator.hpp"
#include "ui/development/development_objects.hpp"
#include "ui/development/development_unlock.hpp"
#include "ui/development/development_view.hpp"
#include "ui/development/key_value_list.hpp"

namespace ui::development {

// Nothing to author: being created is what makes this component act.
void DevelopmentOnly::Fields(engine::FieldTable<DevelopmentOnly>&) {}

void DevelopmentStateChanger::Fields(engine::FieldTable<DevelopmentStateChanger>&) {}

void PlatformDependentObject::Fields(engine::FieldTable<PlatformDependentObject>& t) {
    t.Add("platform", &PlatformDependentObject::platform);
}

// The option lists and the container are not in this table, so code has to supply them.
void DevelopmentConfigurator::Fields(engine::FieldTable<DevelopmentConfigurator>& t) {
    t.Add("dontDestroyable", &DevelopmentConfigurator::DontDestroyable);
}

void DevelopmentView::Fields(engine::FieldTable<DevelopmentView>& t) {
    t.Add("view", &DevelopmentView::View);
    t.Add("closeButtons", &DevelopmentView::closeButtons);
}

void SwitchOptionsView::Fields(engine::FieldTable<SwitchOptionsView>& t) {
    // Takes over the base view's entries, view and closeButtons, so they need no second listing
    // here.
    t.Inherit<DevelopmentView>();
    t.Add("optionPanel", &SwitchOptionsView::_optionPanel);
    t.Add("openSettingsButton", &SwitchOptionsView::_openSettingsButton);
    t.Add("closeSettingsButton", &SwitchOptionsView::_closeSettingsButton);
}

void KeyValueView::Fields(engine::FieldTable<KeyValueView>& t) {
    t.Add("key", &KeyValueView::_key);
    t.Add("value", &KeyValueView::_value);
    t.Add("copyButton", &KeyValueView::_copyButton);
}

void KeyValueListView::Fields(engine::FieldTable<KeyValueListView>& t) { t.Add("content", &KeyValueListView::content); }

void UnlockDevelopmentView::Fields(engine::FieldTable<UnlockDevelopmentView>& t) {
    t.Inherit<DevelopmentView>();
    t.Add("unlockButton", &UnlockDevelopmentView::unlockButton);
}

void PasswordView::Fields(engine::FieldTable<PasswordView>& t) {
    t.Inherit<DevelopmentView>();
    t.Add("input", &PasswordView::input);
    t.Add("continueButton", &PasswordView::continueButton);
    t.Add("loadingView", &PasswordView::loadingView);
    t.Add("somethingWrongView", &PasswordView::somethingWrongView);
    t.Add("somethingWrongCloseButtons", &PasswordView::somethingWrongCloseButtons);
}

// The services are not authored but come through Construct. If passwordView or unlockView is left
// unset, OnStarted logs an error and no taps are counted.
void UnlockDevelopmentConfigurator::Fields(engine::FieldTable<UnlockDevelopmentConfigurator>& t) {
    t.Add("dontDestroyable", &UnlockDevelopmentConfigurator::dontDestroyable);
    t.Add("passwordView", &UnlockDevelopmentConfigurator::passwordView);
    t.Add("unlockView", &UnlockDevelopmentConfigurator::unlockView);
}

// The enum is added ahead of PlatformDependentObject, which has a field of that type, and
// DevelopmentView ahead of the views that inherit its fields. A new component needs its own line
// here besides its Fields.
void RegisterDevelopmentTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<ObjectPlatform>();
    registry.Add<DevelopmentOnly>("DevelopmentOnly");
    registry.Add<DevelopmentStateChanger>("DevelopmentStateChanger");
    registry.Add<PlatformDependentObject>("PlatformDependentObject");
    registry.Add<DevelopmentConfigurator>("DevelopmentConfigurator");
    registry.Add<DevelopmentView>("DevelopmentView");
    registry.Add<SwitchOptionsView>("SwitchOptionsView");
    registry.Add<KeyValueView>("KeyValueView");
    registry.Add<KeyValueListView>("KeyValueListView");
    registry.Add<UnlockDevelopmentView>("UnlockDevelopmentView");
    registry.Add<PasswordView>("PasswordView");
    registry.Add<UnlockDevelopmentConfigurator>("UnlockDevelopmentConfigurator");
}

}  // namespace ui::development
