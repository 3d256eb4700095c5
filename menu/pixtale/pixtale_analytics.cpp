/*
 * Turns the video screens' flow signals into statistics events, in two forms.
 * VideoContentAnalyticsService sends the events itself: Initialize subscribes and opens a game
 * session, a started flow opens a level in it, a completed or closed flow ends that level, and
 * Dispose closes the session with its length. PixtaleAnalyticsService hears the same three signals
 * but passes them to its base's start and ended events. Both need Construct before Initialize,
 * since the subscriptions use the stored screens manager. The last part reads a content id from
 * transition settings and binds it as the content to show.
 */
#include "menu/pixtale/pixtale_analytics.hpp"

#include "engine/tasks/scheduler.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "services/web/web_tool.hpp"

#include <cmath>
#include <stdexcept>

namespace menu::pixtale {

namespace {
double Now() { return engine::Scheduler::Current().Time().unscaledTime; }
// Rounds the time passed since `since` to hundredths of a second: 12.3456 becomes 1234.56, then
// 1235, then 12.35.
double Seconds(double since) { return std::nearbyint((Now() - since) * 100) / 100; }
constexpr const char* GamesSource = "Games";
constexpr float SilentLevel = 0.01f;

// Takes the dependency by value and hands it back, so one line both checks and stores it. An empty
// one throws before the assignment, which leaves that member and the ones after it unset.
template <class T>
T Require(T value, const char* name) {
    if (!value) throw std::invalid_argument(name);
    return value;
}
}  // namespace

void VideoContentAnalyticsService::Construct(std::shared_ptr<video::VideoContentSettings> contentSettings,
                                             engine::Ref<flows::screens::IScreensManager> screensManager,
                                             engine::Ref<video::IVideoItemProvider> items,
                                             std::shared_ptr<integrations::ISystemVolume> systemVolume,
                                             std::shared_ptr<flows::transitions::IAudioVolume> audioVolume,
                                             engine::Ref<services::web::IConnectionChecker> connectionChecker,
                                             engine::Ref<flows::speech::ISpeechRecognitionService> speechService,
                                             std::shared_ptr<services::device_data::IDeviceData> deviceData) {
    _contentSettings = Require(std::move(contentSettings), "contentSettings");
    _screensManager = Require(std::move(screensManager), "screensManager");
    _items = Require(std::move(items), "items");
    _systemVolume = Require(std::move(systemVolume), "systemVolume");
    _audioVolume = Require(std::move(audioVolume), "audioVolume");
    _connectionChecker = Require(std::move(connectionChecker), "connectionChecker");
    _speech = Require(std::move(speechService), "speechService");
    _deviceData = Require(std::move(deviceData), "deviceData");
    _dailyScore = std::make_unique<flows::services::DailyScoreTracker>(_contentSettings->Id);
}

// Names a session by hashing the user identifier joined to the device timestamp. Game and level
// hashes are made the same way and differ through the timestamp read at each call.
std::string VideoContentAnalyticsService::Hash() const {
    return services::web::HashAlgorithmsTool::GetHashWithAlgorithm(
        _deviceData->UserIdentifier() + std::to_string(_deviceData->TimeStamp()), "SHA1", std::string_view());
}

// Asks the provider at the moment an event is built, so a level's end names the item current then,
// not one remembered from its start. Empty when there is no current item.
std::string VideoContentAnalyticsService::LevelId() const {
    auto item = _items->Current();
    return item ? item->VideoId : std::string();
}

// The quieter of the two volumes counts: device 0.5 and sounds 0.8 give 0.5. If either is at or
// below SilentLevel the result is exactly 0, so 0.8 and 0.005 give 0, not 0.005.
float VideoContentAnalyticsService::SoundLevel() const {
    float device = _systemVolume->Volume(), sounds = _audioVolume->SoundsVolume();
    return device <= SilentLevel || sounds <= SilentLevel ? 0.0f : std::min(device, sounds);
}

bool VideoContentAnalyticsService::SpeechState() const {
    using integrations::PermissionStatus;
    using integrations::SpeechRecognition;
    // Speech counts as available when both permissions are granted and there is a connection. The
    // connection is asked last, and not at all when a permission is lacking.
    return SpeechRecognition::SpeechRecognitionPermissionStatus() == PermissionStatus::Authorized &&
           SpeechRecognition::MicrophonePermissionStatus() == PermissionStatus::Authorized &&
           _connectionChecker->IsConnectionReachable();
}

integrations::EventData VideoContentAnalyticsService::BaseData() const {
    integrations::EventData data;
    data["from"] = GamesSource;
    data["from_section"] = FromSection;
    data["game_name"] = _contentSettings->Id;
    data["game_session_hash"] = _gameSessionHash;
    data["score"] = _dailyScore->Score();
    return data;
}

void VideoContentAnalyticsService::Initialize() {
    _speechListener = _speech->SpeechResultReceived.Add(this, [this](const std::string& text) {
        if (text.empty()) return;
        _answers.push_back(text);
        _speechRecognized = true;
    });
    _listeners = {_screensManager->FlowStarted.Add(this, [this] { OnLessonStarted(); }),
                  _screensManager->FlowCompleted.Add(this, [this] { OnLessonEnded(true); }),
                  _screensManager->FlowClosed.Add(this, [this] { OnLessonEnded(false); })};
    // Set before BaseData, which copies it into game_started and the later events of the session.
    _gameSessionHash = Hash();
    _gameStartTime = Now();
    integrations::Statistic::Send("game_started", BaseData());
}

void VideoContentAnalyticsService::Dispose() {
    if (_speechListener != 0) _speech->SpeechResultReceived.Remove(_speechListener);
    _speechListener = 0;
    for (auto id : _listeners) {
        _screensManager->FlowStarted.Remove(id);
        _screensManager->FlowCompleted.Remove(id);
        _screensManager->FlowClosed.Remove(id);
    }
    // A filled listener list doubles as the sign of an open session. Dispose without Initialize,
    // or a second Dispose, stops here and sends no game_played.
    if (_listeners.empty()) return;
    _listeners.clear();
    auto data = BaseData();
    data["total_time"] = Seconds(_gameStartTime);
    integrations::Statistic::Send("game_played", data);
}

void VideoContentAnalyticsService::OnLessonStarted() {
    _levelSessionHash = Hash();
    _currentState = "start";
    _levelStartTime = Now();
    _levelEndedSent = false;
    _speechRecognized = false;
    _answers.clear();
    // Comes before BaseData, so the score in level_started already counts this lesson.
    _dailyScore->Increment();
    auto data = BaseData();
    data["level_id"] = LevelId();
    data["level_session_hash"] = *_levelSessionHash;
    data["sound_level"] = SoundLevel();
    data["speech_state"] = SpeechState();
    integrations::Statistic::Send("level_started", data);
}

void VideoContentAnalyticsService::OnLessonEnded(bool completed) {
    // Completed and closed both lead here and the first one wins: a close after completion adds no
    // second level_ended. With no lesson started yet there is no level hash, and nothing is sent.
    if (_levelEndedSent || !_levelSessionHash) return;
    _levelEndedSent = true;
    auto data = BaseData();
    data["level_id"] = LevelId();
    data["level_session_hash"] = *_levelSessionHash;
    data["completed"] = completed;
    data["time"] = Seconds(_levelStartTime);
    data["sound_level"] = SoundLevel();
    data["speech_state"] = SpeechState();
    // A completed lesson reports "completed" whatever state came last; a closed one reports the
    // last state kept by SendFlowEvent, or "start" if none has arrived.
    data["state"] = completed ? std::string("completed") : _currentState;
    if (completed) {
        data["answer_list"] = _answers;
        data["speech_recognition"] = _speechRecognized;
    } else {
        data["interrupt_reason"] = "MenuButton";
    }
    integrations::Statistic::Send("level_ended", data);
}

// Built without BaseData, so a click carries neither the session hash nor the score.
void VideoContentAnalyticsService::SendActionClickEvent(const std::string& action) {
    integrations::EventData data;
    data["from"] = GamesSource;
    data["from_section"] = FromSection;
    data["game_name"] = _contentSettings->Id;
    data["level_id"] = LevelId();
    data["action"] = action;
    integrations::Statistic::Send("action_button_click", data);
}

void VideoContentAnalyticsServiceInstaller::InstallBindings() {
    RootContainer().BindInterfacesTo<VideoContentAnalyticsService>().AsSingle().NonLazy();
}

void PixtaleAnalyticsService::Construct(engine::Ref<flows::screens::IScreensManager> screensManager,
                                        engine::Ref<video::IVideoItemProvider> items) {
    _screensManager = Require(std::move(screensManager), "screensManager");
    _items = Require(std::move(items), "items");
    _dailyScore = std::make_unique<flows::services::DailyScoreTracker>(std::string(ScoreKeyPrefix));
}

std::string PixtaleAnalyticsService::CurrentPlaceName() const {
    auto item = _items ? _items->Current() : nullptr;
    return item ? item->VideoId : std::string();
}

void PixtaleAnalyticsService::Initialize() {
    _listeners = {_screensManager->FlowStarted.Add(this,
                                                   [this] {
                                                       _endedSent = false;
                                                       _dailyScore->Increment();
                                                       SendStartEvent(CurrentPlaceName(), CurrentScore());
                                                   }),
                  _screensManager->FlowCompleted.Add(this,
                                                     [this] {
                                                         // Must precede the send: SendEndedOnce lets one
                                                         // ended event through per lesson, so a state set
                                                         // later would miss it.
                                                         SetState(std::string(StateCompleted));
                                                         SendEndedOnce();
                                                     }),
                  _screensManager->FlowClosed.Add(this, [this] { SendEndedOnce(); })};
}

void PixtaleAnalyticsService::SendEndedOnce() {
    if (_endedSent) return;
    _endedSent = true;
    SendEndedEvent(CurrentPlaceName(), CurrentScore());
}

void PixtaleAnalyticsService::Dispose() {
    for (auto id : _listeners) {
        _screensManager->FlowStarted.Remove(id);
        _screensManager->FlowCompleted.Remove(id);
        _screensManager->FlowClosed.Remove(id);
    }
    _listeners.clear();
    // This override replaces the base's Dispose, so the base's own teardown has to be called
    // explicitly.
    SpeechRecognitionTransitionAnalyticsService::Dispose();
}

void VideoContentTransitionViewSettings::Register() {
    flows::transitions::TransitionSettingsReader::RegisterViewSettings(
        {"VideoContentId", {"VideoContentId"}, [](const engine::DataValue& data) {
             auto settings = std::make_shared<VideoContentTransitionViewSettings>();
             // A missing id, or one that is not a string, leaves VideoContentId empty; the error
             // comes later, when the binding of VideoContentFromTransitionInstaller is resolved.
             if (const auto* id = data.Find("VideoContentId"); id && id->IsString())
                 settings->VideoContentId = id->AsString();
             return std::static_pointer_cast<flows::transitions::TransitionViewSettings>(settings);
         }});
}

void VideoContentFromTransitionInstaller::InstallBindings() {
    RootContainer()
        .Bind<video::VideoContentContext>()
        .FromMethod([](engine::Container& container) {
            auto context = container.Resolve<flows::transitions::TransitionContext>();
            const auto& settings = context.Settings();
            auto view =
                settings ? std::dynamic_pointer_cast<const VideoContentTransitionViewSettings>(settings->ViewSettings)
                         : nullptr;
            // Three cases share this error: no settings, view settings of another kind, and an
            // empty id. Without settings the message shows '' as the id.
            if (!view || view->VideoContentId.empty())
                throw std::logic_error("TransitionSettings '" + (settings ? settings->Id : std::string()) +
                                       "' has no VideoContentTransitionViewSettings with VideoContentId configured.");
            return video::VideoContentContext(view->VideoContentId);
        })
        .AsSingle();
}

}  // namespace menu::pixtale
