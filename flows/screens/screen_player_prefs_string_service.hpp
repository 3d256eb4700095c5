#pragma once
// Remembers that a screen raised an event: stores a fixed string under a fixed preference key and
// saves the store at once. With the string-preference entry condition, a flow can start elsewhere
// or skip a screen the next time.

#include "flows/bridge/bridge_installer.hpp"
#include "flows/screens/screen_controller.hpp"

#include <string>

namespace flows::screens {

class ScreenPlayerPrefsStringService final : public engine::Object,
                                             public engine::IInitializable,
                                             public engine::IDisposable {
public:
    using Contracts = engine::ContractList<ScreenPlayerPrefsStringService>;
    void Construct(engine::Ref<IScreenController> screenController, std::string key, std::string value,
                   ScreenEvent trigger);
    void Initialize() override { Subscribe(true); }
    void Dispose() override { Subscribe(false); }

private:
    void Subscribe(bool subscribe);
    void OnTriggered();

    engine::Ref<IScreenController> _screenController;
    std::string _key;
    std::string _value;
    ScreenEvent _trigger = ScreenEvent::Completed;
    engine::ListenerId _listener = 0;
};

// Among the nested installers of a screen's layer, so that the screen it watches is that layer's.
class ScreenPlayerPrefsStringServiceInstaller final : public BridgeInstaller {
public:
    ScreenEvent _trigger = ScreenEvent::Completed;
    std::string _key;
    std::string _value;

protected:
    void InstallBindings() override;
};

}  // namespace flows::screens
