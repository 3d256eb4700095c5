/*
 * Gathers the type registration of the whole question feature behind one call,
 * RegisterQuestionTypes, which hands the same registry to the register function of each group of
 * views and modules. It keeps no state of its own, so the registry passed in receives everything.
 */
#include "screens/questions/question_types.hpp"

#include "engine/data/type_registry.hpp"
#include "screens/questions/general_question.hpp"
#include "screens/questions/learning_plan_questions.hpp"
#include "screens/questions/learning_profile_questions.hpp"
#include "screens/questions/profile_questions.hpp"
#include "screens/questions/question_view.hpp"
#include "screens/questions/question_view_modules.hpp"
#include "screens/questions/single_select_question.hpp"
#include "screens/questions/speech_listening_questions.hpp"
#include "screens/questions/speech_practice_questions.hpp"
#include "screens/questions/speech_questions.hpp"
#include "screens/questions/timed_questions.hpp"

namespace screens::questions {

void RegisterQuestionTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<QuestionType>();
    RegisterQuestionViewTypes(registry);
    // Added here directly, while the other views come in through the register functions of their
    // own groups; a new view needs an entry here or in one of those.
    registry.Add<SingleSelectQuestionView>("SingleSelectQuestionView");
    RegisterSpeechQuestionTypes(registry);
    RegisterSpeechPracticeTypes(registry);
    RegisterSpeechListeningTypes(registry);
    RegisterTimedQuestionTypes(registry);
    RegisterProfileQuestionTypes(registry);
    RegisterQuestionModuleTypes(registry);
    RegisterLearningProfileTypes(registry);
    RegisterLearningPlanTypes(registry);
    RegisterGeneralQuestionTypes(registry);
}

}  // namespace screens::questions
