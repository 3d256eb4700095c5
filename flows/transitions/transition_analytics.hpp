#pragma once
// What a transition template reports: the start, end and button clicks of an interactive
// transition, each with the transition's origin, flow and setting and whether the device can be
// heard and can listen; the flow steps and recognised answers of a transition that listens; and
// the transitions' split test, once per save key or on every screen shown.

#include "flows/bridge/bridge_installer.hpp"
#include "flows/screens/screen_controller.hpp"
#include "flows/transitions/audio_fader_service.hpp"
#include "flows/transitions/bridge_transition_host.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "integrations/analytics/analytic_service.hpp"
#include "integrations/store_review/system_volume.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/web/connection_checker.hpp"

#include <memory>
#include <string>
#include <vector>

namespace flows::transitions {

class ITransitionAnalyticsService : public virtual engine::Object {
public:
    virtual void SendStartEvent(const std::string& placeName, int score) = 0;
    virtual void SendEndedEvent(const std::string& placeName, int score) = 0;
    virtual void SendActionClickEvent(const std::string& placeName, const std::string& action) = 0;
};

class ISpeechRecognitionTransitionAnalyticsService : public virtual ITransitionAnalyticsService {
public:
    virtual void SendFlowEvent(const std::string& placeName, const std::string& state, int score) = 0;
    virtual void SendFlowEvent(const std::string& state) = 0;
    virtual void SendActionClickEvent(const std::string& action) = 0;
    using ITransitionAnalyticsService::SendActionClickEvent;
};

class TransitionAnalyticsService : public virtual ITransitionAnalyticsService {
public:
    using Contracts = engine::ContractList<ITransitionAnalyticsService>;
    // Throws std::invalid_argument naming "systemVolume", "audioVolume" or "connectionChecker".
    void Construct(TransitionContext context, std::shared_ptr<integrations::ISystemVolume> systemVolume,
                   std::shared_ptr<IAudioVolume> audioVolume,
                   engine::Ref<::services::web::IConnectionChecker> connectionChecker);

    void SendStartEvent(const std::string& placeName, int score) override;
    void SendEndedEvent(const std::string& placeName, int score) override;
    void SendActionClickEvent(const std::string& placeName, const std::string& action) override;

    // Device and app volume at most this much count as silence.
    static constexpr float SilentLevel = 0.01f;

protected:
    // "from", "place_name", "flow_id", "view_id".
    integrations::EventData BaseData(const std::string& placeName) const;
    // The base with "sound_level", "speech_state" and "score".
    integrations::EventData FullData(const std::string& placeName, int score) const;
    virtual integrations::EventData BuildStartData(const std::string& placeName, int score) const;
    virtual integrations::EventData BuildEndedData(const std::string& placeName, int score) const;
    virtual integrations::EventData BuildActionData(const std::string& placeName, const std::string& action) const;
    virtual integrations::EventData BuildFlowData(const std::string& placeName, const std::string& state,
                                                  int score) const;

private:
    float SoundLevel() const;
    bool SpeechState() const;

    TransitionContext _context;
    std::shared_ptr<integrations::ISystemVolume> _systemVolume;
    std::shared_ptr<IAudioVolume> _audioVolume;
    engine::Ref<::services::web::IConnectionChecker> _connectionChecker;
    // Seconds since the app started, at the last start event.
    double _startTime = 0;
};

// Listens to the recognised speech from its creation on.
class SpeechRecognitionTransitionAnalyticsService : public TransitionAnalyticsService,
                                                    public ISpeechRecognitionTransitionAnalyticsService,
                                                    public engine::IDisposable {
public:
    using Contracts = engine::ContractList<ITransitionAnalyticsService, ISpeechRecognitionTransitionAnalyticsService,
                                           engine::IDisposable>;
    using ConstructBase = TransitionAnalyticsService;
    void Construct();

    void SendFlowEvent(const std::string& placeName, const std::string& state, int score) override;
    void SendFlowEvent(const std::string& state) override;
    void SendActionClickEvent(const std::string& action) override;
    void SendActionClickEvent(const std::string& placeName, const std::string& action) override {
        TransitionAnalyticsService::SendActionClickEvent(placeName, action);
    }
    void SendStartEvent(const std::string& placeName, int score) override {
        TransitionAnalyticsService::SendStartEvent(placeName, score);
    }
    void SendEndedEvent(const std::string& placeName, int score) override {
        TransitionAnalyticsService::SendEndedEvent(placeName, score);
    }
    void Dispose() override;
    // Sets the state without sending.
    void SetState(std::string state) { _state = std::move(state); }
    const std::vector<std::string>& Answers() const { return _answers; }

protected:
    integrations::EventData BuildEndedData(const std::string& placeName, int score) const override;
    // The place and score of the one-argument forms; subclasses give them their values.
    virtual std::string CurrentPlaceName() const { return {}; }
    virtual int CurrentScore() const { return 0; }

private:
    void OnRecognized(const std::string& text);

    std::vector<std::string> _answers;
    bool _speechRecognized = false;
    std::string _state;
    engine::ListenerId _listener = 0;
};

class ITransitionSplitTestService : public virtual engine::Object {
public:
    virtual void SendSplitTestEvent() = 0;
};

// Reports the "TransitionsFlow" split test; with `sendOnce`, at most once per install and save key.
class TransitionSplitTestService final : public ITransitionSplitTestService, public ITransitionFeature {
public:
    using Contracts = engine::ContractList<ITransitionSplitTestService, ITransitionFeature>;
    // Throws std::invalid_argument naming "configsProvider" or "saveKey".
    void Construct(std::shared_ptr<::services::remote_configs::IConfigsProvider> configsProvider, std::string saveKey,
                   bool sendOnce, bool autoSendOnShown);

    void SendSplitTestEvent() override;
    engine::Task<> OnShowAsync() override;
    engine::Task<> OnHideAsync() override { return engine::Task<>::Completed(); }

private:
    std::shared_ptr<::services::remote_configs::IConfigsProvider> _configsProvider;
    std::unique_ptr<foundation::PlayerPrefsBool> _splitTestSent;
    bool _sendOnce = false;
    bool _autoSendOnShown = false;
    std::shared_ptr<TransitionsFlow> _transitionsFlow;
    bool _transitionsFlowRead = false;
};

// Sends the split test each time its screen is shown.
class TransitionSplitTestScreenHandler final : public virtual engine::Object,
                                               public engine::IInitializable,
                                               public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    void Construct(engine::Ref<screens::IScreenController> screenController,
                   engine::Ref<ITransitionSplitTestService> splitTestService);
    void Initialize() override;
    void Dispose() override;

private:
    engine::Ref<screens::IScreenController> _screenController;
    engine::Ref<ITransitionSplitTestService> _splitTestService;
    engine::ListenerId _listener = 0;
};

class TransitionAnalyticsServiceInstaller final : public ServiceInstaller<TransitionAnalyticsService> {};
class SpeechRecognitionTransitionAnalyticsServiceInstaller final
    : public ServiceInstaller<SpeechRecognitionTransitionAnalyticsService> {};

class TransitionSplitTestServiceInstaller final : public BridgeInstaller {
public:
    std::string _saveKey;
    bool _sendOnce = true;
    bool _autoSendOnShown = false;

protected:
    void InstallBindings() override;
};

class TransitionSplitTestScreenHandlerInstaller final : public BridgeInstaller {
protected:
    void InstallBindings() override;
};

}  // namespace flows::transitions
