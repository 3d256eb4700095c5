/*
 * Ties each constant to the exact text used as an event or parameter name, so callers share one
 * spelling and a mistyped constant fails to compile. The text can differ from the constant's name:
 * LevelCompletedKey is "completed" and LevelInterruptReasonKey is "interrupt_reason", so search
 * for both when tracing a value. The constants are inline pointers to literals: several sources
 * may include them, and the pointers stay valid for the whole run.
 */
#pragma once
// Names of the game events and of their parameters.

namespace games::GameAnalyticsKeys {

inline constexpr const char* GameStartedKey = "game_started";
inline constexpr const char* GamePlayedKey = "game_played";
inline constexpr const char* LevelPausedKey = "level_paused";
inline constexpr const char* LevelStartedKey = "level_started";
inline constexpr const char* LevelEndedKey = "level_ended";
inline constexpr const char* GameNameKey = "game_name";
inline constexpr const char* FromKey = "from";
inline constexpr const char* LevelIdKey = "level_id";
inline constexpr const char* GameSessionHashKey = "game_session_hash";
inline constexpr const char* LevelSessionHashKey = "level_session_hash";
inline constexpr const char* LevelCompletedKey = "completed";
inline constexpr const char* LevelInterruptReasonKey = "interrupt_reason";
inline constexpr const char* SoundLevelKey = "sound_level";
inline constexpr const char* SpeechStateKey = "speech_state";
inline constexpr const char* RecognizedSpeechKey = "recognized_speech";
inline constexpr const char* DifficultyKey = "difficulty";
inline constexpr const char* LanguageKey = "language";
inline constexpr const char* TimeKey = "time";
inline constexpr const char* TotalTimeKey = "total_time";
inline constexpr const char* FromSectionKey = "from_section";
inline constexpr const char* Score = "score";
inline constexpr const char* Points = "points";

}  // namespace games::GameAnalyticsKeys
