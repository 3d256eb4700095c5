#include "app/reflected_types.hpp"

#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/reflection/reflection.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"
#include "integrations/quick_actions/local_quick_actions.hpp"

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
    integrations::QuickActionsBridge::Describe();
}

}  // namespace app
