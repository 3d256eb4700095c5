/*
 * Builds the payloads of the transition events and sends them through the statistics and split
 * test integrations. Payloads grow in layers: the base data identifies the transition, the full
 * data adds sound, speech and score, and each builder adds its own fields. The start event stores
 * the time from which the ended event measures its duration. The listening variant also gathers
 * recognised answers, which its override of the ended builder adds. The split test part reads its
 * configuration on first use and can be triggered directly, when a transition shows, or by a
 * screen's Shown event.
 */
#include "flows/transitions/transition_analytics.hpp"

#include "engine/tasks/scheduler.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace flows::transitions {

namespace {
// Seconds since the app started, on the frame loop's unscaled clock.
double Now() { return engine::Scheduler::Current().Time().unscaledTime; }

// Hundredths, halves to even.
double RoundToHundredths(double seconds) { return std::nearbyint(seconds * 100) / 100; }
}  // namespace

void TransitionAnalyticsService::Construct(TransitionContext context,
                                           std::shared_ptr<integrations::ISystemVolume> systemVolume,
                                           std::shared_ptr<IAudioVolume> audioVolume,
                                           engine::Ref<services::web::IConnectionChecker> connectionChecker) {
    // All checks come before the first assignment, so a throw leaves the service's members
    // untouched. The context isn't checked, because BaseData copes with its null parts.
    if (!systemVolume) throw std::invalid_argument("systemVolume");
    if (!audioVolume) throw std::invalid_argument("audioVolume");
    if (!connectionChecker) throw std::invalid_argument("connectionChecker");
    _context = std::move(context);
    _systemVolume = std::move(systemVolume);
    _audioVolume = std::move(audioVolume);
    _connectionChecker = std::move(connectionChecker);
}

float TransitionAnalyticsService::SoundLevel() const {
    float device = _systemVolume->Volume();
    float app = _audioVolume->SoundsVolume();
    // The comparison includes the limit itself, so a volume of exactly SilentLevel is silence.
    // Device 0.8 with app 0.005 gives 0, while device 0.8 with app 0.5 gives 0.5, the quieter of
    // the two.
    if (device <= SilentLevel || app <= SilentLevel) return 0;
    return std::min(device, app);
}

bool TransitionAnalyticsService::SpeechState() const {
    // All three must hold, and the connection is queried only once both permissions are
    // authorized.
    return integrations::SpeechRecognition::SpeechRecognitionPermissionStatus() ==
               integrations::PermissionStatus::Authorized &&
           integrations::SpeechRecognition::MicrophonePermissionStatus() ==
               integrations::PermissionStatus::Authorized &&
           _connectionChecker->IsConnectionReachable();
}

integrations::EventData TransitionAnalyticsService::BaseData(const std::string& placeName) const {
    integrations::EventData data = integrations::EventData::object();
    // A missing part of the context is written as null, so the key is present in the event either
    // way. The explicit EventData gives both branches of the conditional one type.
    data["from"] = _context.Transition() ? integrations::EventData(_context.Transition()->From()) : nullptr;
    data["place_name"] = placeName;
    data["flow_id"] = _context.Flow() ? integrations::EventData(_context.Flow()->Id) : nullptr;
    data["view_id"] = _context.Settings() ? integrations::EventData(_context.Settings()->Id) : nullptr;
    return data;
}

integrations::EventData TransitionAnalyticsService::FullData(const std::string& placeName, int score) const {
    integrations::EventData data = BaseData(placeName);
    // Volume, permissions and connection are read at the moment of building, so the start and
    // ended events of one transition can differ in them.
    data["sound_level"] = SoundLevel();
    data["speech_state"] = SpeechState();
    data["score"] = score;
    return data;
}

integrations::EventData TransitionAnalyticsService::BuildStartData(const std::string& placeName, int score) const {
    return FullData(placeName, score);
}

integrations::EventData TransitionAnalyticsService::BuildEndedData(const std::string& placeName, int score) const {
    integrations::EventData data = FullData(placeName, score);
    // A start at 12.0 and an end at 15.456 give 3.456, reported as 3.46. With no start event sent,
    // the start time is still 0 and the value is the time since the app started.
    data["time"] = RoundToHundredths(Now() - _startTime);
    return data;
}

integrations::EventData TransitionAnalyticsService::BuildActionData(const std::string& placeName,
                                                                    const std::string& action) const {
    // Clicks carry the base data only, without sound, speech state or score.
    integrations::EventData data = BaseData(placeName);
    data["action"] = action;
    return data;
}

integrations::EventData TransitionAnalyticsService::BuildFlowData(const std::string& placeName,
                                                                  const std::string& state, int score) const {
    integrations::EventData data = FullData(placeName, score);
    data["state"] = state;
    return data;
}

void TransitionAnalyticsService::SendStartEvent(const std::string& placeName, int score) {
    // Each start event overwrites the previous time, so the duration runs from the latest one.
    _startTime = Now();
    integrations::Statistic::Send("transition_start", BuildStartData(placeName, score));
}

void TransitionAnalyticsService::SendEndedEvent(const std::string& placeName, int score) {
    // The builder is virtual, which is how the listening variant gets its extra fields into this
    // event without sending it itself.
    integrations::Statistic::Send("transition_ended", BuildEndedData(placeName, score));
}

void TransitionAnalyticsService::SendActionClickEvent(const std::string& placeName, const std::string& action) {
    integrations::Statistic::Send("action_button_click", BuildActionData(placeName, action));
}

void SpeechRecognitionTransitionAnalyticsService::Construct() {
    // The callback captures this object, so Dispose has to remove it before the object goes away.
    _listener =
        integrations::SpeechRecognition::OnResult().Add(this, [this](const std::string& text) { OnRecognized(text); });
}

void SpeechRecognitionTransitionAnalyticsService::OnRecognized(const std::string& text) {
    // An empty result neither counts as recognised speech nor enters the answers.
    if (text.empty()) return;
    _speechRecognized = true;
    _answers.push_back(text);
}

void SpeechRecognitionTransitionAnalyticsService::SendFlowEvent(const std::string& placeName, const std::string& state,
                                                                int score) {
    // Answers are kept per flow step, while the recognised flag is never reset. After "yes", a
    // flow event and "no", the ended event lists only "no"; with nothing said after the flow
    // event, it has an empty list but still reports speech as recognised.
    _answers.clear();
    _state = state;
    integrations::Statistic::Send("transition_flow", BuildFlowData(placeName, state, score));
}

void SpeechRecognitionTransitionAnalyticsService::SendFlowEvent(const std::string& state) {
    SendFlowEvent(CurrentPlaceName(), state, CurrentScore());
}

void SpeechRecognitionTransitionAnalyticsService::SendActionClickEvent(const std::string& action) {
    // The qualified name calls the base version directly, so an override of the two-argument form
    // in a subclass isn't reached from here.
    TransitionAnalyticsService::SendActionClickEvent(CurrentPlaceName(), action);
}

integrations::EventData SpeechRecognitionTransitionAnalyticsService::BuildEndedData(const std::string& placeName,
                                                                                    int score) const {
    integrations::EventData data = TransitionAnalyticsService::BuildEndedData(placeName, score);
    data["speech_recognition"] = _speechRecognized;
    data["answer_list"] = _answers;
    // The state key is left out altogether until a state has been set, unlike the base fields,
    // which are written as null.
    if (!_state.empty()) data["state"] = _state;
    return data;
}

void SpeechRecognitionTransitionAnalyticsService::Dispose() {
    // Zero means not subscribed, so a repeated Dispose, or one before Construct, does nothing.
    if (_listener != 0) integrations::SpeechRecognition::OnResult().Remove(_listener);
    _listener = 0;
}

void TransitionSplitTestService::Construct(std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
                                           std::string saveKey, bool sendOnce, bool autoSendOnShown) {
    if (!configsProvider) throw std::invalid_argument("configsProvider");
    if (saveKey.empty()) throw std::invalid_argument("saveKey");
    _configsProvider = std::move(configsProvider);
    _splitTestSent = std::make_unique<foundation::PlayerPrefsBool>(std::move(saveKey), false);
    _sendOnce = sendOnce;
    _autoSendOnShown = autoSendOnShown;
}

void TransitionSplitTestService::SendSplitTestEvent() {
    // The stored flag only blocks sending when _sendOnce is on; otherwise it is written below but
    // not consulted.
    if (_sendOnce && _splitTestSent->Value()) return;
    // A separate flag marks the lookup as done, so an absent configuration isn't looked up again.
    // This instance therefore doesn't notice a value that appears or changes later.
    if (!_transitionsFlowRead) {
        auto value =
            _configsProvider->TryGetConfigValue("TransitionsFlow", TransitionSettingsReader::TransitionsFlowType());
        // The value comes back untyped, and the cast relies on it matching the type passed to the
        // lookup: a shared pointer to the flow. Copying that inner pointer keeps the flow alive
        // after the returned value is gone.
        if (value) _transitionsFlow = *std::static_pointer_cast<std::shared_ptr<TransitionsFlow>>(value);
        _transitionsFlowRead = true;
    }
    // Without a split group no event is sent; a group without a name is sent with an empty name.
    if (_transitionsFlow && _transitionsFlow->SplitGroup) {
        std::vector<std::shared_ptr<const integrations::ISplitTest>> tests{
            std::make_shared<integrations::SplitTestRecord>(*_transitionsFlow->SplitGroup,
                                                            _transitionsFlow->SplitName.value_or(""))};
        integrations::SplitTestsAnalytics::SendSplitTestEvent(&tests);
    }
    _splitTestSent->SetValue(true);
}

engine::Task<> TransitionSplitTestService::OnShowAsync() {
    if (_autoSendOnShown) SendSplitTestEvent();
    // The returned task is already complete, so this feature doesn't hold up the showing of the
    // transition.
    return engine::Task<>::Completed();
}

void TransitionSplitTestScreenHandler::Construct(engine::Ref<screens::IScreenController> screenController,
                                                 engine::Ref<ITransitionSplitTestService> splitTestService) {
    _screenController = std::move(screenController);
    _splitTestService = std::move(splitTestService);
}

void TransitionSplitTestScreenHandler::Initialize() {
    // Needs Construct to have run, as it uses the controller at once. The callback captures this
    // handler and stays registered until Dispose.
    _listener = _screenController->Shown.Add(this, [this] { _splitTestService->SendSplitTestEvent(); });
}

void TransitionSplitTestScreenHandler::Dispose() {
    if (_listener != 0) _screenController->Shown.Remove(_listener);
    _listener = 0;
}

void TransitionSplitTestServiceInstaller::InstallBindings() {
    // An empty key is rejected while bindings are installed, before the service's own check could
    // run, and the message names the installer at fault.
    if (_saveKey.empty()) throw std::invalid_argument("[" + TypeName() + "] Contains invalid _saveKey");
    // The arguments must keep the order of the last three parameters of Construct; the configs
    // provider is left for the container to supply.
    RootContainer().BindInterfacesAndSelfTo<TransitionSplitTestService>().AsSingle().NonLazy().WithArguments(
        _saveKey, _sendOnce, _autoSendOnShown);
}

void TransitionSplitTestScreenHandlerInstaller::InstallBindings() {
    // NonLazy matters because the handler works purely by listening: it has to be created even
    // though no other object asks for it.
    RootContainer().BindInterfacesTo<TransitionSplitTestScreenHandler>().AsCached().NonLazy();
}

}  // namespace flows::transitions
