/*
 * Carries the chosen setting's localization keys to the template's texts: the installer binds the
 * handler, Construct stores its two dependencies and Initialize applies the keys. Construct has to
 * come first, since Initialize uses both members unchecked.
 */
#include "flows/transitions/transition_localization_override_handler.hpp"

#include <stdexcept>

namespace flows::transitions {

void TransitionLocalizationOverrideHandler::Construct(
    std::shared_ptr<const TransitionSettings> transitionSettings,
    engine::Ref<localization::ILocalizationSetterService> localizationSetterService) {
    if (!transitionSettings) throw std::invalid_argument("transitionSettings");
    if (!localizationSetterService) throw std::invalid_argument("localizationSetterService");
    _transitionSettings = std::move(transitionSettings);
    _localizationSetterService = std::move(localizationSetterService);
}

void TransitionLocalizationOverrideHandler::Initialize() {
    const auto& view = _transitionSettings->ViewSettings;
    if (!view || view->LocalizationKeys.empty()) return;
    _localizationSetterService->ApplyKeys(view->LocalizationKeys, {});
}

void TransitionLocalizationOverrideHandlerInstaller::InstallBindings() {
    // The handler's work is all in Initialize, so NonLazy creates it without waiting for another
    // object to ask for it.
    RootContainer().Bind<TransitionLocalizationOverrideHandler>().AsSingle().NonLazy();
}

}  // namespace flows::transitions
