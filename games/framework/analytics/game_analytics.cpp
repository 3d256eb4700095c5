/*
 * Builds each event in layers: the base parameters, for level events the level's own on top, and
 * last the caller's extras, merged in Send just before the event goes to the sender. Starting a
 * game or a level stores a new hash in a field, and the parameter builders read those fields for
 * later events. The level id is not stored, so each level call passes it again.
 */
#include "games/framework/analytics/game_analytics.hpp"

#include "foundation/crypto/hashing.hpp"
#include "games/framework/analytics/game_analytics_keys.hpp"

#include <algorithm>
#include <cctype>

namespace games {

namespace keys = GameAnalyticsKeys;

GameAnalytics::GameAnalytics(std::shared_ptr<IAnalyticsSender> sender, std::shared_ptr<IDeviceData> deviceData,
                             GameSource source, std::string gameId, std::string fromSection,
                             std::shared_ptr<IDifficultyController> difficultyController,
                             std::shared_ptr<ISystemVolume> systemVolume, std::shared_ptr<IAudioVolume> audioVolume)
    : _sender(std::move(sender)),
      _deviceData(std::move(deviceData)),
      _source(source),
      _gameId(std::move(gameId)),
      _fromSection(std::move(fromSection)),
      _difficultyController(std::move(difficultyController)),
      _systemVolume(std::move(systemVolume)),
      _audioVolume(std::move(audioVolume)) {}

AnalyticsParameters GameAnalytics::BaseParameters() const {
    AnalyticsParameters parameters;
    parameters.Set(keys::GameNameKey, _gameId);
    parameters.Set(keys::GameSessionHashKey, _gameSessionHash);
    parameters.Set(keys::FromKey, engine::EnumName(_source));
    // The cast gives null both for a controller without points and for no controller at all, and
    // the event then carries no score.
    if (auto* points = dynamic_cast<const IPointsDifficultyController*>(_difficultyController.get()))
        parameters.Set(keys::Score, int64_t{points->CurrentPoints()});
    // An empty section counts as blank too, since all_of is true on an empty range. Taking
    // unsigned char matters: isspace is undefined for negative values, which plain char can hold
    // for non-ASCII text.
    bool blank =
        std::all_of(_fromSection.begin(), _fromSection.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (!blank) parameters.Set(keys::FromSectionKey, _fromSection);
    return parameters;
}

AnalyticsParameters GameAnalytics::LevelParameters(const std::string& levelId) const {
    auto parameters = BaseParameters();
    parameters.Set(keys::LevelSessionHashKey, _levelSessionHash);
    parameters.Set(keys::LevelIdKey, levelId);
    // A missing volume source counts as full volume, so the other one alone decides the level.
    float media = _systemVolume ? _systemVolume->MediaVolume() : 1.0f;
    float sounds = _audioVolume ? _audioVolume->SoundsVolume() : 1.0f;
    // Either volume at 0.01 or below makes the whole level the integer 0; otherwise the quieter
    // one is sent as a double. Media 0.5 with sounds 0.8 gives 0.5, while media 0.005 with sounds
    // 1 gives 0.
    if (media <= 0.01f || sounds <= 0.01f)
        parameters.Set(keys::SoundLevelKey, int64_t{0});
    else
        parameters.Set(keys::SoundLevelKey, static_cast<double>(std::min(media, sounds)));
    return parameters;
}

std::string GameAnalytics::NewSessionHash() const {
    // The hash differs between sessions only through the user id and the millisecond: two calls
    // within one millisecond give the same hash, and without device data every call hashes the
    // empty text.
    std::string text = _deviceData ? _deviceData->UserId() + std::to_string(_deviceData->CurrentTimeStamp()) : "";
    return foundation::Hashing::Sha1Base64(text);
}

void GameAnalytics::Send(const std::string& eventName, AnalyticsParameters parameters,
                         const AnalyticsParameters& extra) {
    // Merged last, so an extra with the name of a built-in parameter replaces its value.
    parameters.Append(extra);
    if (_sender) _sender->Send(eventName, parameters);
}

void GameAnalytics::SendGameStartedEvent(const AnalyticsParameters& additional) {
    // The new hash has to be stored before BaseParameters reads it, or the start event would carry
    // the previous session's. The level hash is left as it was.
    _gameSessionHash = NewSessionHash();
    Send(keys::GameStartedKey, BaseParameters(), additional);
}

void GameAnalytics::SendGamePlayedEvent(const AnalyticsParameters& additional) {
    Send(keys::GamePlayedKey, BaseParameters(), additional);
}

void GameAnalytics::SendLevelStartedEvent(const std::string& levelId, const AnalyticsParameters& additional) {
    _levelSessionHash = NewSessionHash();
    Send(keys::LevelStartedKey, LevelParameters(levelId), additional);
}

void GameAnalytics::SendLevelCompletedEvent(const std::string& levelId, const AnalyticsParameters& additional) {
    auto parameters = LevelParameters(levelId);
    // Completed and interrupted levels are sent under the same event name; this flag tells them
    // apart.
    parameters.Set(keys::LevelCompletedKey, true);
    Send(keys::LevelEndedKey, std::move(parameters), additional);
}

void GameAnalytics::SendLevelInterruptedEvent(const std::string& levelId, const std::string& reason,
                                              const AnalyticsParameters& additional) {
    auto parameters = LevelParameters(levelId);
    parameters.Set(keys::LevelCompletedKey, false);
    // With an empty reason the key is left out rather than sent empty.
    if (!reason.empty()) parameters.Set(keys::LevelInterruptReasonKey, reason);
    Send(keys::LevelEndedKey, std::move(parameters), additional);
}

void GameAnalytics::SendLevelPausedEvent(const std::string& levelId, const AnalyticsParameters& additional) {
    Send(keys::LevelPausedKey, LevelParameters(levelId), additional);
}

void GameAnalytics::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    Send(eventName, BaseParameters(), parameters);
}

void GameAnalytics::SendLevelEvent(const std::string& levelId, const std::string& eventName,
                                   const AnalyticsParameters& parameters) {
    Send(eventName, LevelParameters(levelId), parameters);
}

}  // namespace games
