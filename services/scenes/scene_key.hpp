#pragma once
// The scenes the app knows. A scene is found by its member's name: the engine scene, the
// downloadable scene and the scene option all carry exactly that name.

#include "engine/data/enum_table.hpp"
#include "foundation/common/enum_names.hpp"

#include <cstdint>

namespace services::scenes {

PELLO_ENUM(SceneKey, int32_t, None = 0, InitializeScene, MenuScene, EmptyScene, FunnyPuzzles, TwistedStories,
           FillTheGaps, AbcSlots, CatchIt, ColorFish, Harvest, TraceLetters, SortGarbage, Cooking, SpellTheWord,
           ElfWorkshop, NumbersOrder, CandyCounting, Patterns, LearningNumbers, SpaceshipCounting, HiddenObjects,
           HalloweenCreativity, SortingBin, TetrisParty, MemoryCards, HideAndSeek, MagicalDrawing, HealthyHabits,
           RoruduRire, Coloring, ReadingTrain, TraceNumbers, TraceLettersWithSmallCase, TraceWord, FlashCards,
           ReadingGallery, TalkingBuddy, FarmAdventures, UnderwaterTreasures, SmashingLetters, TraceChildName,
           ShortStories, SpeechCards, HungryFrogs, CandyWords, HiddenObjectsWithoutFun, ColorPop, ChristmasStickerPack)

}  // namespace services::scenes
