/*
 * Gives a game one interface for its events and an implementation that builds each event on the
 * spot and hands it straight to the sender, queuing nothing. The expected order is game started,
 * then level started, then that level's other events, because each start makes the hash the later
 * ones carry. The order is not checked: an event sent before its start goes out with an empty
 * hash.
 */
#pragma once
// Builds and sends one game's analytics events, adding what every game event carries (game,
// source, session hashes, sound level, score) to what the game supplies.

#include "games/framework/analytics/analytics_services.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"

#include <memory>

namespace games {

class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    virtual void SendGameStartedEvent(const AnalyticsParameters& additional) = 0;
    virtual void SendGamePlayedEvent(const AnalyticsParameters& additional) = 0;
    virtual void SendLevelStartedEvent(const std::string& levelId, const AnalyticsParameters& additional) = 0;
    virtual void SendLevelCompletedEvent(const std::string& levelId, const AnalyticsParameters& additional) = 0;
    virtual void SendLevelInterruptedEvent(const std::string& levelId, const std::string& reason,
                                           const AnalyticsParameters& additional) = 0;
    virtual void SendLevelPausedEvent(const std::string& levelId, const AnalyticsParameters& additional) = 0;
    // For events outside a level: it carries no level id, level hash or sound level, unlike
    // SendLevelEvent.
    virtual void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    virtual void SendLevelEvent(const std::string& levelId, const std::string& eventName,
                                const AnalyticsParameters& parameters) = 0;
};

class GameAnalytics final : public IGameAnalytics {
public:
    // Any of the pointers may be null: without a sender events are built and dropped, and the
    // other absences only change or leave out parameters.
    GameAnalytics(std::shared_ptr<IAnalyticsSender> sender, std::shared_ptr<IDeviceData> deviceData, GameSource source,
                  std::string gameId, std::string fromSection,
                  std::shared_ptr<IDifficultyController> difficultyController,
                  std::shared_ptr<ISystemVolume> systemVolume, std::shared_ptr<IAudioVolume> audioVolume);

    void SendGameStartedEvent(const AnalyticsParameters& additional) override;
    void SendGamePlayedEvent(const AnalyticsParameters& additional) override;
    void SendLevelStartedEvent(const std::string& levelId, const AnalyticsParameters& additional) override;
    void SendLevelCompletedEvent(const std::string& levelId, const AnalyticsParameters& additional) override;
    void SendLevelInterruptedEvent(const std::string& levelId, const std::string& reason,
                                   const AnalyticsParameters& additional) override;
    void SendLevelPausedEvent(const std::string& levelId, const AnalyticsParameters& additional) override;
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void SendLevelEvent(const std::string& levelId, const std::string& eventName,
                        const AnalyticsParameters& parameters) override;

    // Empty until the first game started event, then replaced by each further one.
    const std::string& GameSessionHash() const noexcept { return _gameSessionHash; }

private:
    AnalyticsParameters BaseParameters() const;
    AnalyticsParameters LevelParameters(const std::string& levelId) const;
    std::string NewSessionHash() const;
    // Takes the parameters by value, so the extras are merged into its own copy and the caller's
    // set stays unchanged.
    void Send(const std::string& eventName, AnalyticsParameters parameters, const AnalyticsParameters& extra);

    std::shared_ptr<IAnalyticsSender> _sender;
    std::shared_ptr<IDeviceData> _deviceData;
    GameSource _source;
    std::string _gameId;
    // Sent as given, surrounding spaces included, unless it is blank.
    std::string _fromSection;
    std::shared_ptr<IDifficultyController> _difficultyController;
    std::shared_ptr<ISystemVolume> _systemVolume;
    std::shared_ptr<IAudioVolume> _audioVolume;
    std::string _gameSessionHash;
    // Replaced at each level start and not cleared when the level ends, so a level event sent
    // between two levels still carries the earlier level's hash.
    std::string _levelSessionHash;
};

}  // namespace games
