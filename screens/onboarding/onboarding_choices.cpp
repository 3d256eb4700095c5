/*
 * Lists the choice enumerations and finds one by its full type name. One static list of enum
 * tables feeds both methods, and both take their names from FullTypeName, so a value handed out by
 * GetOnboardingChoiceEnums is one that GetChoiceTypeByTypeName accepts. That list is kept by hand,
 * apart from the declarations in the header.
 */
#include "screens/onboarding/onboarding_choices.hpp"

#include <stdexcept>

namespace screens::onboarding::choice {

namespace {

// Stores addresses, so the tables must live as long as this list, which is built on the first call
// and then kept until the program ends. An enumeration declared in the header but not added here
// is neither listed nor found. Entries stand in plain character order of their names, with
// capitals before small letters, which puts PracticeTime before PracticesFrequency;
// GetOnboardingChoiceEnums returns them in the same order.
const std::vector<const engine::EnumTable*>& ChoiceTables() {
    static const std::vector<const engine::EnumTable*> tables{&engine::TableOfEnum<Activities>(),
                                                              &engine::TableOfEnum<ActivitiesType>(),
                                                              &engine::TableOfEnum<AnswerType>(),
                                                              &engine::TableOfEnum<Avatar>(),
                                                              &engine::TableOfEnum<CharacterType>(),
                                                              &engine::TableOfEnum<ChildUsers>(),
                                                              &engine::TableOfEnum<Difficulties>(),
                                                              &engine::TableOfEnum<Expectation>(),
                                                              &engine::TableOfEnum<FeatureSelection>(),
                                                              &engine::TableOfEnum<Gender>(),
                                                              &engine::TableOfEnum<GoalImportance>(),
                                                              &engine::TableOfEnum<Goals>(),
                                                              &engine::TableOfEnum<HomeschoolRoutineType>(),
                                                              &engine::TableOfEnum<Improvement>(),
                                                              &engine::TableOfEnum<InteractionState>(),
                                                              &engine::TableOfEnum<LearningAdventures>(),
                                                              &engine::TableOfEnum<LearningExpectation>(),
                                                              &engine::TableOfEnum<LearningFormat>(),
                                                              &engine::TableOfEnum<LearningPlanFocus>(),
                                                              &engine::TableOfEnum<LearningTimeChoices>(),
                                                              &engine::TableOfEnum<MilestoneChoices>(),
                                                              &engine::TableOfEnum<OnboardingLanguages>(),
                                                              &engine::TableOfEnum<ParentOverwhelm>(),
                                                              &engine::TableOfEnum<ParentStruggles>(),
                                                              &engine::TableOfEnum<PracticePeriod>(),
                                                              &engine::TableOfEnum<PracticeTime>(),
                                                              &engine::TableOfEnum<PracticesFrequency>(),
                                                              &engine::TableOfEnum<RecommendationType>(),
                                                              &engine::TableOfEnum<RelationToChild>(),
                                                              &engine::TableOfEnum<ScreenTimeChoices>(),
                                                              &engine::TableOfEnum<ScreenTimeLimitation>(),
                                                              &engine::TableOfEnum<ScreenTypeLimitation>(),
                                                              &engine::TableOfEnum<SelectWorksheets>(),
                                                              &engine::TableOfEnum<Skills>(),
                                                              &engine::TableOfEnum<Statement>(),
                                                              &engine::TableOfEnum<SuccessVision>(),
                                                              &engine::TableOfEnum<Topics>()};
    return tables;
}

}  // namespace

// The prefix is fixed text and not the C++ namespace of the enumerations, so moving them to
// another namespace in code leaves authored keys valid.
std::string OnboardingChoicesUtils::FullTypeName(const engine::EnumTable& table) {
    return std::string(TypeNamespace) + "." + table.TypeName();
}

std::vector<std::pair<std::string, std::string>> OnboardingChoicesUtils::GetOnboardingChoiceEnums() {
    std::vector<std::pair<std::string, std::string>> choices;
    for (const auto* table : ChoiceTables()) choices.emplace_back(table->TypeName(), FullTypeName(*table));
    return choices;
}

const engine::EnumTable& OnboardingChoicesUtils::GetChoiceTypeByTypeName(std::string_view fullTypeName) {
    // Compares whole names with exact case and builds each full name on the way, so a lookup may
    // create one string for each table. The short name Gender alone matches nothing and ends in
    // the throw below.
    for (const auto* table : ChoiceTables())
        if (FullTypeName(*table) == fullTypeName) return *table;
    // An empty name ends here too. There is no fallback table, since a wrong one would have stored
    // member names read against another enumeration.
    throw std::invalid_argument("Cannot parse OnboardingChoiceAttribute type from value: " + std::string(fullTypeName));
}

}  // namespace screens::onboarding::choice
