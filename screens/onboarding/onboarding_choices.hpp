/*
 * Gives each choice enumeration a name table through PELLO_ENUM and lets code go from a type name
 * in authored data to that table. Members of different enumerations may share a name or a number,
 * so neither means much alone: 1 is Yes in AnswerType but No in InteractionState, and Other is 9
 * in Expectation but 5 in RelationToChild. A new enumeration must also join the table list in the
 * source file, or the lookup throws for it. Renaming a member or a type cuts the link to answers
 * and keys written under the old name.
 */
#pragma once
// The vocabulary of stored onboarding answers. A choice answer is stored as the member name of one
// of these enumerations; an authored answer key names the enumeration by its full type name.

#include "engine/data/enum_table.hpp"

#include <string>
#include <utility>
#include <vector>

namespace screens::onboarding::choice {

// Numbers are written out, so a member can be added or moved without shifting the others. In most
// enumerations here zero is None and stands for no choice; PlaceItem, for one, starts from None in
// SelectWorksheets. Three differ: GoalImportance and OnboardingLanguages start at 1, so zero names
// no member, and LearningAdventures uses zero for Literacy, a real answer. Some names are nearly
// alike, such as ReadShortSentences (1) and ReadsShortSentences (15) in MilestoneChoices; they are
// separate members with separate stored texts, so one cannot stand in for the other.
PELLO_ENUM(LearningExpectation, int32_t, None = 0, ImproveAbcAndReading = 1, PracticeBasicMath = 2,
           BoostMemoryAndFocus = 3, BuildLogicalSkills = 4, ImproveSpeech = 5, CheckKidSchoolReadiness = 6,
           StrengthenSecondLanguage = 7, EnhanceFineMotorSkills = 8, BuildALearningHabit = 9, BoostVocabulary = 10,
           JustExploring = 11)

PELLO_ENUM(Activities, int32_t, None = 0, Count = 1, Read = 2, Drawing = 3, Trace = 4, PuzzleSolving = 5,
           DiscoverNature = 6)
PELLO_ENUM(ActivitiesType, int32_t, None = 0, Online = 1, Offline = 2, Both = 3)
PELLO_ENUM(AnswerType, int32_t, None = 0, Yes = 1, No = 2)
PELLO_ENUM(Avatar, int32_t, None = 0, Cookie = 1, Cactus = 2, Tiger = 3, Unicorn = 4, Fox = 5, Alien = 6)
PELLO_ENUM(CharacterType, int32_t, None = 0, Sparky = 1, Luna = 2, Jack = 3, Tofu = 4, Tibo = 5)
PELLO_ENUM(ChildUsers, int32_t, None = 0, One = 1, TwoPlus = 2)
PELLO_ENUM(Difficulties, int32_t, None = 0, LearningAbc = 1, LearningNumbers = 2, SolvingProblems = 3,
           ExpressingCreativity = 4, ShareFeeling = 5, CommunicationSkills = 6)
PELLO_ENUM(Expectation, int32_t, None = 0, SafeAddFreeTimeOccupier = 1, ReplacePassiveScreenTime = 2,
           IntroduceChildToScreenTime = 3, BuildHealthyScreenTimeHabit = 4, AssistMeWithChildLearning = 5,
           HaveFunTimeTogetherWithChild = 6, AssistWithChildLearning = 7, DigitalBabysitter = 8, Other = 9,
           PrintablesWorksheet = 10, ActiveScreenTime = 11, SpeechSkillDevelopment = 12, KindergartenPreparation = 13,
           BrainDevelopment = 14)
PELLO_ENUM(FeatureSelection, int32_t, None = 0, ProgressTracking = 1, SkillsAssessments = 2,
           PersonalizedLearningPlan = 3, InteractiveGames = 4, PrintableWorksheets = 5, ScreenFreePrintable = 6,
           LiveSpeechExercises = 7, CreativePlay = 8, ReadingActivities = 9, AdjustableProgressTracking = 10,
           Other = 11)
PELLO_ENUM(Gender, int32_t, None = 0, Boy = 1, Girl = 2)
PELLO_ENUM(GoalImportance, int32_t, Critical = 1, Important = 2, SomewhatImportant = 3)
PELLO_ENUM(Goals, int32_t, None = 0, AbcRead = 1, NumbersCount = 2, LogicMemory = 3, Creativity = 4, NamesColors = 5,
           ReciteNumbers = 6, UseSixWords = 7, TakeTurns = 8)
PELLO_ENUM(HomeschoolRoutineType, int32_t, None = 0, LearningPlay = 1, HandsOnActivities = 2, Reading = 3,
           EducationalWorksheets = 4, NoRoutines = 5)
PELLO_ENUM(Improvement, int32_t, None = 0, AttentionSpan = 1, Logic = 2, StudySkills = 3, Creativity = 4,
           CalmingPractices = 5, MemoryTraining = 6, IndependentLearning = 7, CommunicationWithPeers = 8,
           InternetSafety = 9, Attention = 10, FineMotorsSkills = 11, ExpressingNeeds = 12, ColorsRecognition = 13,
           Build3WordsPhrases = 14)
PELLO_ENUM(InteractionState, int32_t, None = 0, No = 1, Yes = 2)
PELLO_ENUM(LearningAdventures, int32_t, Literacy = 0, Counting = 1, SocialEmotional = 2, Logic = 3, FlashCards = 4)
PELLO_ENUM(LearningFormat, int32_t, None = 0, Videos = 1, EducationalGames = 2, OfflineActivities = 3, Reading = 4)
PELLO_ENUM(LearningPlanFocus, int32_t, None = 0, Abc = 1, Math = 2)
PELLO_ENUM(LearningTimeChoices, int32_t, None = 0, Min_15 = 1, Min_30 = 2, Min_45 = 3)
PELLO_ENUM(MilestoneChoices, int32_t, None = 0, ReadShortSentences = 1, IdentifiesSomeLetters = 2,
           KnowsAllLettersAndSound = 3, PointsAtPicturesInBooks = 4, DoesBasicAdditionAndSubtraction = 5,
           CountsUpTo10 = 6, IdentifiesSomeNumbers = 7, CompletesSimplePuzzles = 8, SortsObjectsByColorOrSize = 9,
           SpeaksInFullSentences = 10, CombinesTwoWordsIntoSimplePhrases = 11,
           SaysBasicWordsAndCanNameFamiliarObjects = 12, UsesGesturesToCommunicate = 13, ReadsSimpleWords = 14,
           ReadsShortSentences = 15, PracticeBasicMath = 16, UnderstandsMoreVsLess = 17, CountsObjectsUpTo5 = 18,
           WritesNumbers1To10 = 19, RemembersFamiliarPeopleAndPlaces = 20, BeginsToRecallRecentEvents = 21,
           SustainsAttention25To30Min = 22, ReturnsToTaskAfterDistraction = 23, UnderstandsOpposites = 24,
           ExplainsSimpleChoices = 25, RecognizesLettersNumbersShapes = 26, PlaysCooperatively = 27,
           FeedsSelfAndUsesClassroomTools = 28, CanExpressEmotionsAndNeeds = 29, IdentifiesWordsInBothLanguages = 30,
           MixesBothLanguagesInSentence = 31, FormsSentencesInSecondLanguage = 32, SelfCorrectsAndAsksQuestions = 33,
           Stacks4To6Blocks = 34, TurnsPagesOneAtATime = 35, UsesSpoonAndFork = 36, CutsPaperWithScissors = 37,
           WritesWithControlAndAccuracy = 38)
PELLO_ENUM(OnboardingLanguages, int32_t, English = 1, Spanish = 2, German = 3, French = 4)
PELLO_ENUM(ParentOverwhelm, int32_t, None = 0, MorningChaos = 1, AfterWork = 2, MealTimes = 3, WontListen = 4,
           CompareKid = 5, PublicOutings = 6)
PELLO_ENUM(ParentStruggles, int32_t, None = 0, ShortAttention = 1, SpeechDelay = 2, LimitedInterest = 3,
           DifficultEngagement = 4, EmotionalOutbursts = 5, FoodChallenges = 6, SleepBattles = 7, NoChallenge = 8,
           ShortAttentionAndSpan = 9, TantrumsAndEmotionalOutbursts = 10, SpeechAndCommunication = 11,
           SleepAndBedtime = 12, NothingSpecific = 13)
PELLO_ENUM(PracticePeriod, int32_t, None = 0, Morning = 1, Afternoon = 2, Evening = 3)
PELLO_ENUM(PracticeTime, int32_t, None = 0, FifteenMinutes = 1, ThirtyMinutes = 2, FortyFiveMinutes = 3)
PELLO_ENUM(PracticesFrequency, int32_t, None = 0, EveryDay = 1, OnePerWeek = 2, FromOneToThreePerWeek = 3,
           FromFourToSixPerWeek = 4)
PELLO_ENUM(RecommendationType, int32_t, None = 0, Educator = 1, Pediatrician = 2, Therapist = 3, Friend = 4, MyOwn = 5)
PELLO_ENUM(RelationToChild, int32_t, None = 0, Parent = 1, Grandparent = 2, Relative = 3, Specialist = 4, Other = 5)
PELLO_ENUM(ScreenTimeChoices, int32_t, None = 0, KidDoesntHaveScreenTime = 1, LessThat1Hour = 2, Hours1To3 = 3,
           More4Hours = 4, DontControlScreenTime = 5)
PELLO_ENUM(ScreenTimeLimitation, int32_t, None = 0, FifteenMinutesPerDay = 1, ThirtyMinutesPerDay = 2,
           FortyFiveMinutesPerDay = 3)
PELLO_ENUM(ScreenTypeLimitation, int32_t, None = 0, SocialMedia = 1, VideoGames = 2, MeaninglessVideos = 3,
           InternetSurfing = 4)
PELLO_ENUM(SelectWorksheets, int32_t, None = 0, SpeechFrog = 1, SortingSounds = 2, EmotionsConstructor = 3,
           CompareNumbers = 4, TracingNumbers = 5, SizeOrder = 6, Addition = 7, DinoTracing = 8, TracingLetters = 9,
           FindEgg = 10, WeekDays = 11, ReadingPractice = 12)
PELLO_ENUM(Skills, int32_t, None = 0, UseDevices = 1, PlayWithKids = 2, NamesObjects = 3, UseSpoonOrFork = 4,
           ShareToys = 5, Draw = 6, ThreeStepDirection = 7, RememberStories = 8)
PELLO_ENUM(Statement, int32_t, None = 0, One = 1, Two = 2, Three = 3, Four = 4, Five = 5)
PELLO_ENUM(SuccessVision, int32_t, None = 0, KidCalmer = 1, PeacefulRoutines = 2, ExcitedLearn = 3, ParentConfident = 4,
           StrongerBond = 5, HittingMilestones = 6)
PELLO_ENUM(Topics, int32_t, None = 0, Clothes = 1, Jobs = 2, Science = 3, Vehicles = 4, Music = 5, Cooking = 6)

// The choice enumerations by type name.
class OnboardingChoicesUtils final {
public:
    // The namespace that full type names of choice enumerations start with.
    static constexpr std::string_view TypeNamespace = "UI.Screens.OnBoarding.Choice.Type";

    // Each choice enumeration's short name as label and full type name as value.
    static std::vector<std::pair<std::string, std::string>> GetOnboardingChoiceEnums();
    // Throws std::invalid_argument "Cannot parse OnboardingChoiceAttribute type from value: NAME".
    static const engine::EnumTable& GetChoiceTypeByTypeName(std::string_view fullTypeName);
    // Joins TypeNamespace, a dot and the table's short type name; for AnswerType that gives
    // UI.Screens.OnBoarding.Choice.Type.AnswerType. TypeNamespace has no dot at its end, so the
    // dot is added in this step. Authored keys are compared with the result character by
    // character, so a change to the prefix or the dot makes keys written earlier fail to parse. It
    // takes any enum table, even one outside the choice list, so getting a name here does not mean
    // that GetChoiceTypeByTypeName will find it.
    static std::string FullTypeName(const engine::EnumTable& table);
};

}  // namespace screens::onboarding::choice
