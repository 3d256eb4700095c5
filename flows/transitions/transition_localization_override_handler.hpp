#pragma once
// Gives a transition template's texts the keys that the chosen transition setting carries.

#include "engine/container/lifecycle.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/localization/localization_setter_service.hpp"
#include "flows/transitions/transition_settings.hpp"

#include <memory>

namespace flows::transitions {

class TransitionLocalizationOverrideHandler final : public virtual engine::Object, public engine::IInitializable {
public:
    // Throws std::invalid_argument naming "transitionSettings" or "localizationSetterService".
    void Construct(std::shared_ptr<const TransitionSettings> transitionSettings,
                   engine::Ref<localization::ILocalizationSetterService> localizationSetterService);
    // Applies the setting's "LocalizationKeys", when it has any.
    void Initialize() override;

private:
    std::shared_ptr<const TransitionSettings> _transitionSettings;
    engine::Ref<localization::ILocalizationSetterService> _localizationSetterService;
};

class TransitionLocalizationOverrideHandlerInstaller final : public BridgeInstaller {
protected:
    void InstallBindings() override;
};

}  // namespace flows::transitions
