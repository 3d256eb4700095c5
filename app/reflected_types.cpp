#include "app/reflected_types.hpp"

#include "core/conditions/condition_converter.hpp"
#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "core/conditions/questions_register.hpp"
#include "core/conditions/survey_register.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/reflection/reflection.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"
#include "integrations/quick_actions/local_quick_actions.hpp"
#include "menu/entry/menu_scene.hpp"

namespace app {

void DescribeReflectedTypes() {
    using foundation::ReflectionRegistry;
    // The app state's static reset drops what it holds in memory; the launch history stays in the
    // preferences, or every start after a released app would count as the first.
    ReflectionRegistry::Describe<foundation::AppState>("Pello.Tools.AppState", "Pello.Tools")
        .Resetable("Reset", &foundation::AppState::Unload);
    ReflectionRegistry::Describe<foundation::ScreenUtils>("Pello.Tools.ScreenUtils", "Pello.Tools")
        .Resetable("Reset", &foundation::ScreenUtils::Reset);
    ReflectionRegistry::Describe<integrations::Statistic>("Pello.Analytics.Statistic", "Pello.Analytics")
        .Resetable("Reset", &integrations::Statistic::Reset);
    ReflectionRegistry::Describe<integrations::DeepLinkReceiver>("Pello.DeepLinks.DeepLinkReceiver", "Pello.DeepLinks")
        .Resetable("Reset", &integrations::DeepLinkReceiver::Reset);
    ReflectionRegistry::Describe<core::conditions::ConditionsBuffer>("Pello.Core.ConditionsBuffer", "Pello.Core")
        .Resetable("Reset", &core::conditions::ConditionsBuffer::Reset);
    ReflectionRegistry::Describe<core::conditions::ConditionsCounterRegister>("Pello.Core.ConditionsCounterRegister",
                                                                              "Pello.Core")
        .Resetable("Reset", &core::conditions::ConditionsCounterRegister::Reset);
    // The surveys' and the questions' registers let go of what they read, and the questions' store
    // of the data folder it was opened on: a later app reads its own folder afresh. Their files and
    // preferences stay, as a kill would leave them.
    ReflectionRegistry::Describe<core::conditions::SurveyRegister>("Pello.Core.SurveyRegister", "Pello.Core")
        .Resetable("Reset", &core::conditions::SurveyRegister::Unload);
    ReflectionRegistry::Describe<core::conditions::QuestionsRegister>("Pello.Core.QuestionsRegister", "Pello.Core")
        .Resetable("Reset", &core::conditions::QuestionsRegister::Unload);
    ReflectionRegistry::Describe<core::conditions::ConditionConverter>("Pello.Core.ConditionConverter", "Pello.Core")
        .Resetable("Reset", &core::conditions::ConditionConverter::Reset);
    // The menu's listeners hold the deep-link controller of the app that connected them.
    ReflectionRegistry::Describe<menu::entry::MenuContextsListeners>("Pello.Menu.MenuContextsListeners", "Pello.Menu")
        .Resetable("Reset", &menu::entry::MenuContextsListeners::Reset);
    integrations::QuickActionsBridge::Describe();
}

}  // namespace app
