#pragma once
// The small enumerations shared by the game framework. Stored data and analytics keep their
// numbers and names, so members are never renumbered.

#include "core/common/language.hpp"
#include "engine/data/enum_table.hpp"
#include "services/localization/language.hpp"
#include "services/scenes/scene_key.hpp"

#include <cstdint>

namespace games {

// The kind of a game; each name is also the name of the game's scene key.
PELLO_ENUM(GameType, int32_t, None = 0, AbcSlots = 1, FunnyPuzzles = 2, FillTheGaps = 3, TwistedStories = 4,
           CatchIt = 5, ColorFish = 6, Cooking = 7, Harvest = 8, SortGarbage = 10, TraceLetters = 14, SpellTheWord = 16,
           ElfWorkshop = 17, TraceNumbers = 18, NumbersOrder = 19, CandyCounting = 20, Patterns = 21,
           LearningNumbers = 22, HalloweenCreativity = 23, HiddenObjects = 25, SpaceshipCounting = 26, SortingBin = 27,
           TetrisParty = 28, MemoryCards = 29, HideAndSeek = 30, MagicalDrawing = 31, HealthyHabits = 32,
           RoruduRire = 33, Coloring = 34, ReadingTrain = 35, FlashCards = 36, TraceLettersWithSmallCase = 37,
           TraceWord = 38, FarmAdventures = 39, UnderwaterTreasures = 40, SmashingLetters = 41, TraceChildName = 42,
           ReadingGallery = 43, TalkingBuddy = 44, ShortStories = 45, SpeechCards = 46, HungryFrogs = 47,
           CandyWords = 48, HiddenObjectsWithoutFun = 49, ColorPop = 51, ChristmasStickerPack = 52)

// Where a game was launched from; `None` is refused by every launcher.
PELLO_ENUM(GameSource, uint8_t, None = 0, Games = 1, LearningPlan = 3, LearningPlanPresent = 6, PushNotification = 7,
           ActivityReport = 8, LearningChallenge = 9, MainMenu = 10)

// Why a level or the game stopped.
PELLO_ENUM(InterruptionReason, int32_t, None = 0, DifficultyChange = 3, LocalizationChange = 4, MenuButton = 5,
           NavigationButton = 6, LevelsSequenceEnded = 7)

PELLO_ENUM(ElementColor, int32_t, None = 0, Blue = 1, Green = 2, Pink = 3, Violet = 4, Red = 5, Yellow = 6, Orange = 7)

PELLO_ENUM(DifficultyType, int32_t, None = -1, Easy = 0, Medium = 1, Hard = 2, VeryHard = 3)

// Games speak the app's languages.
using Language = core::Language;

// The same language as the localization system names it (voices, written texts).
inline services::localization::Language VoiceLanguage(Language language) {
    return static_cast<services::localization::Language>(static_cast<int32_t>(language));
}

// The scenes the app knows, found by name; every game type has a scene of its own name.
using SceneKey = services::scenes::SceneKey;

// The scene key named as the game type; throws std::invalid_argument for a type without a scene.
SceneKey ToSceneKey(GameType type);

}  // namespace games
