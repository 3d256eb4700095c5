#pragma once
// What a lesson reports. In game selection the video content behaves as a game (one game session,
// one level per lesson); inside a scene transition it speaks the transitions' vocabulary. Both take
// the video screen's flow states and button actions. Beside them, how a transition finds the video
// content it shows.

#include "flows/services/daily_score_tracker.hpp"
#include "flows/speech/speech_recognition_service.hpp"
#include "flows/transitions/transition_analytics.hpp"
#include "menu/video/video_content_host.hpp"
#include "menu/video/video_content_services.hpp"
#include "services/device_data/device_data.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace menu::pixtale {

class VideoContentAnalyticsService final : public flows::transitions::ISpeechRecognitionTransitionAnalyticsService,
                                           public engine::IInitializable,
                                           public engine::IDisposable {
public:
    using Contracts = engine::ContractList<flows::transitions::ISpeechRecognitionTransitionAnalyticsService,
                                           flows::transitions::ITransitionAnalyticsService, engine::IInitializable,
                                           engine::IDisposable>;
    static constexpr std::string_view FromSection = "SpeechPractice";

    // Throws std::invalid_argument naming the missing argument.
    void Construct(std::shared_ptr<video::VideoContentSettings> contentSettings,
                   engine::Ref<flows::screens::IScreensManager> screensManager,
                   engine::Ref<video::IVideoItemProvider> items,
                   std::shared_ptr<integrations::ISystemVolume> systemVolume,
                   std::shared_ptr<flows::transitions::IAudioVolume> audioVolume,
                   engine::Ref<services::web::IConnectionChecker> connectionChecker,
                   engine::Ref<flows::speech::ISpeechRecognitionService> speechService,
                   std::shared_ptr<services::device_data::IDeviceData> deviceData);
    void Initialize() override;
    void Dispose() override;

    // Keep the state for the lesson's end; nothing is sent.
    void SendFlowEvent(const std::string& state) override { _currentState = state; }
    void SendFlowEvent(const std::string&, const std::string& state, int) override { _currentState = state; }
    void SendActionClickEvent(const std::string& action) override;
    void SendActionClickEvent(const std::string&, const std::string& action) override { SendActionClickEvent(action); }
    void SendStartEvent(const std::string&, int) override {}
    void SendEndedEvent(const std::string&, int) override {}

private:
    std::string Hash() const;
    std::string LevelId() const;
    float SoundLevel() const;
    bool SpeechState() const;
    integrations::EventData BaseData() const;
    void OnLessonStarted();
    void OnLessonEnded(bool completed);

    std::shared_ptr<video::VideoContentSettings> _contentSettings;
    engine::Ref<flows::screens::IScreensManager> _screensManager;
    engine::Ref<video::IVideoItemProvider> _items;
    std::shared_ptr<integrations::ISystemVolume> _systemVolume;
    std::shared_ptr<flows::transitions::IAudioVolume> _audioVolume;
    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    engine::Ref<flows::speech::ISpeechRecognitionService> _speech;
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    std::unique_ptr<flows::services::DailyScoreTracker> _dailyScore;
    std::string _gameSessionHash;
    std::optional<std::string> _levelSessionHash;
    std::string _currentState;
    double _gameStartTime = 0;
    double _levelStartTime = 0;
    bool _levelEndedSent = false;
    bool _speechRecognized = false;
    std::vector<std::string> _answers;
    std::vector<engine::ListenerId> _listeners;
    engine::ListenerId _speechListener = 0;
};

// The transitions' report of a lesson, with the daily score of every lesson shown in transitions.
class PixtaleAnalyticsService final : public flows::transitions::SpeechRecognitionTransitionAnalyticsService,
                                      public engine::IInitializable {
public:
    using Contracts = engine::ContractList<flows::transitions::ITransitionAnalyticsService,
                                           flows::transitions::ISpeechRecognitionTransitionAnalyticsService,
                                           engine::IInitializable, engine::IDisposable>;
    using ConstructBase = flows::transitions::SpeechRecognitionTransitionAnalyticsService;
    static constexpr std::string_view ScoreKeyPrefix = "pixtale";
    static constexpr std::string_view StateCompleted = "completed";

    // Throws std::invalid_argument naming "screensManager" or "items".
    void Construct(engine::Ref<flows::screens::IScreensManager> screensManager,
                   engine::Ref<video::IVideoItemProvider> items);
    void Initialize() override;
    void Dispose() override;

protected:
    std::string CurrentPlaceName() const override;
    int CurrentScore() const override { return _dailyScore ? _dailyScore->Score() : 0; }

private:
    void SendEndedOnce();

    engine::Ref<flows::screens::IScreensManager> _screensManager;
    engine::Ref<video::IVideoItemProvider> _items;
    std::unique_ptr<flows::services::DailyScoreTracker> _dailyScore;
    bool _endedSent = false;
    std::vector<engine::ListenerId> _listeners;
};

class VideoContentAnalyticsServiceInstaller final : public flows::BridgeInstaller {
protected:
    void InstallBindings() override;
};
class PixtaleAnalyticsServiceInstaller final : public flows::ServiceInstaller<PixtaleAnalyticsService> {};

// A transition whose view settings name the video content to play.
struct VideoContentTransitionViewSettings final : flows::transitions::TransitionViewSettings {
    std::string VideoContentId;
    // Lets the transition settings reader choose this kind by "VideoContentId".
    static void Register();
};

// Binds the VideoContentContext of the transition's content; throws std::logic_error
// "TransitionSettings '<id>' has no VideoContentTransitionViewSettings with VideoContentId
// configured." when it is first needed without one.
class VideoContentFromTransitionInstaller final : public flows::BridgeInstaller {
protected:
    void InstallBindings() override;
};

}  // namespace menu::pixtale
