/*
 * Declares the records that nested objects of a condition are read into, each pairing plain
 * members with a static Fields function that ties JSON keys to them. A key marked Required must be
 * present or the read fails; every other key may be left out, and its member then keeps its
 * default. The records hold data only, apart from the count test that some inherit or contain.
 */
#pragma once
// The nested tests of a display condition.

#include "core/common/language.hpp"
#include "core/conditions/condition_enums.hpp"
#include "core/conditions/count_state.hpp"
#include "core/conditions/survey_register.hpp"
#include "core/progress/progress_key.hpp"

#include <optional>
#include <string>
#include <vector>

namespace core::conditions {

// Selects progress counters by type, and by game id and source where those are not empty.
class ProgressKeyCountState : public CountState {
public:
    progress::ProgressType ProgressType = progress::ProgressType::None;
    std::string Key;
    std::string Source;
    static void Fields(engine::FieldTable<ProgressKeyCountState>& t) {
        // Brings in the count keys, so one flat JSON object holds both the selector and the test,
        // as in {"ProgressType":"LevelEnded","IncludeRange":{"Min":1,"Max":3}}.
        t.Inherit<CountState>();
        // Required even though the member has a default: an object with only "Key" is refused
        // instead of being read as None.
        t.Add("ProgressType", &ProgressKeyCountState::ProgressType).Required();
        t.Add("Key", &ProgressKeyCountState::Key);
        t.Add("Source", &ProgressKeyCountState::Source);
    }
};

// A buffer value or condition id, tested for presence and for the hours since it was last added.
struct BufferState {
    std::string Value;
    // Has three states: unset when the key is absent, which stays distinct from an explicit false.
    std::optional<bool> IsExist;
    // Unset is likewise distinct from 0 hours.
    std::optional<float> LastUpdateTimeInHours;
    bool Historically = false;
    static void Fields(engine::FieldTable<BufferState>& t) {
        t.Add("Value", &BufferState::Value).Required();
        t.Add("IsExist", &BufferState::IsExist);
        t.Add("LastUpdateTimeInHours", &BufferState::LastUpdateTimeInHours);
        t.Add("Historically", &BufferState::Historically);
    }
};

struct ChildNameState {
    // A complete count test of its own. Its ranges are filled field by field, so a backward one
    // goes unnoticed until CountState::Validate runs.
    std::optional<CountState> LettersCountState;
    std::vector<Language> SuitableLanguages;
    std::vector<std::string> ExcludedChildNamesLocalizationKeys;
    std::optional<bool> RequiredDefaultName;
    static void Fields(engine::FieldTable<ChildNameState>& t) {
        t.Add("LettersCountState", &ChildNameState::LettersCountState);
        t.Add("SuitableLanguages", &ChildNameState::SuitableLanguages);
        // The JSON key begins with "Exclude" and the member with "Excluded". Settings must use the
        // key's spelling, because the reader refuses keys it does not know.
        t.Add("ExcludeChildNamesLocalizationKeys", &ChildNameState::ExcludedChildNamesLocalizationKeys);
        t.Add("RequiredDefaultName", &ChildNameState::RequiredDefaultName);
    }
};

struct ConversionDataState {
    // An absent key and an empty list both leave the vector empty, so code using these lists
    // cannot tell the two apart.
    std::vector<std::string> IncludeMediaSource;
    std::vector<std::string> ExcludeMediaSource;
    // A regular expression searched in the campaign text.
    std::string Campaign;
    std::optional<bool> IsOrganic;
    static void Fields(engine::FieldTable<ConversionDataState>& t) {
        t.Add("IncludeMediaSource", &ConversionDataState::IncludeMediaSource);
        t.Add("ExcludeMediaSource", &ConversionDataState::ExcludeMediaSource);
        t.Add("Campaign", &ConversionDataState::Campaign);
        t.Add("IsOrganic", &ConversionDataState::IsOrganic);
    }
};

struct QuestionsState {
    std::vector<std::string> Ids;
    std::vector<std::string> AnyIncludeAnswers;
    std::vector<std::string> AnyExcludeAnswers;
    std::vector<std::string> AllIncludeAnswers;
    // Keys are answer texts.
    std::vector<KeyCountState> IncludeAnswers;
    static void Fields(engine::FieldTable<QuestionsState>& t) {
        // The only key that must be given; the answer lists below stay empty when left out.
        t.Add("Ids", &QuestionsState::Ids).Required();
        t.Add("AnyIncludeAnswers", &QuestionsState::AnyIncludeAnswers);
        t.Add("AnyExcludeAnswers", &QuestionsState::AnyExcludeAnswers);
        t.Add("AllIncludeAnswers", &QuestionsState::AllIncludeAnswers);
        // Each element has its own "Key" and count keys side by side, as in
        // {"Key":"yes","Count":2}.
        t.Add("IncludeAnswers", &QuestionsState::IncludeAnswers);
    }
};

struct QuizAnswerState {
    std::string ViewName;
    std::vector<std::string> AnswerIds;
    QuizAnswerMatchType MatchType = QuizAnswerMatchType::Exact;
    static void Fields(engine::FieldTable<QuizAnswerState>& t) {
        t.Add("ViewName", &QuizAnswerState::ViewName).Required();
        t.Add("AnswerIds", &QuizAnswerState::AnswerIds);
        // Leaving this out means Exact.
        t.Add("MatchType", &QuizAnswerState::MatchType);
    }
};

struct SurveyState {
    std::string Id;
    // None can be listed too; it is the status SurveyRegister reports for a survey it has never
    // seen.
    std::vector<SurveyStatus> IncludeStatus;
    std::vector<SurveyStatus> ExcludeStatus;
    static void Fields(engine::FieldTable<SurveyState>& t) {
        t.Add("Id", &SurveyState::Id).Required();
        t.Add("IncludeStatus", &SurveyState::IncludeStatus);
        t.Add("ExcludeStatus", &SurveyState::ExcludeStatus);
    }
};

}  // namespace core::conditions
