#pragma once
// Questions about the child: the age and the name, written through the questionnaire's own models
// so that the onboarding store and the current profile stay the one place of both; a page of texts
// for the age already known; and a closing loading celebration that reopens the current window.

#include "screens/onboarding/child_profile_pages.hpp"
#include "screens/questions/question_controller.hpp"

namespace engine {
class Button;
class InputField;
}  // namespace engine
namespace services::localization {
class TextManualLocalizationSetter;
}
namespace ui::core {
class IUIContext;
}
namespace ui::tools {
class LocalizedText;
}

namespace screens::questions {

class LoadingModuleView;

class AgeQuestionController final : public QuestionController<QuestionView, QuestionSettings> {
public:
    AgeQuestionController(QuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                          std::shared_ptr<onboarding::AgePageModel> model);

protected:
    // A non-empty answer is a number of years, saved before the answer is recorded. Throws
    // std::invalid_argument for one that is not a whole number; nothing is saved or recorded then.
    void OnAnswerSelected(AnswerSelector& selector) override;

private:
    std::shared_ptr<onboarding::AgePageModel> _model;
};

class NameQuestionView final : public QuestionView {
public:
    static void Fields(engine::FieldTable<NameQuestionView>& t);
    engine::Handle<engine::InputField> _inputField;
    engine::Handle<engine::Button> _answerButton;

    // The answer button shows only while the field holds a character.
    void OnNameChanged(const std::string& text);

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    engine::ListenerId _inputListener = 0;
};

class NameQuestionController final : public QuestionController<NameQuestionView, QuestionSettings> {
public:
    NameQuestionController(NameQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                           std::shared_ptr<onboarding::NamePageModel> model);

protected:
    void OnAnswerSelected(AnswerSelector& selector) override;

private:
    std::shared_ptr<onboarding::NamePageModel> _model;
};

struct AgeSpecificData {
    static void Fields(engine::FieldTable<AgeSpecificData>& t);
    int Age = 0;
    std::string PlayersNumbersLocalizationKey;
    std::string LearningWithPelloLocalizationKey;
};

class AgeSpecificQuestionView final : public QuestionView {
public:
    static void Fields(engine::FieldTable<AgeSpecificQuestionView>& t);
    engine::Handle<ui::tools::LocalizedText> _playersNumberText;
    engine::Handle<ui::tools::LocalizedText> _learningWithPelloText;
    std::vector<AgeSpecificData> _ageSpecificData;

    // Logs an error and leaves the texts for an age without data.
    void SetAge(int age);
};

class AgeSpecificQuestionController final : public QuestionController<AgeSpecificQuestionView, QuestionSettings>,
                                            public IQuestionAnalyticsContainer {
public:
    AgeSpecificQuestionController(AgeSpecificQuestionView* view,
                                  std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                  std::shared_ptr<onboarding::AgePageModel> model);
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
    const Parameters& ShownAnalytics() const override { return _shown; }
    const Parameters& CompletedAnalytics() const override { return _completed; }

private:
    std::shared_ptr<onboarding::AgePageModel> _model;
    Parameters _shown = Parameters::object();
    Parameters _completed = Parameters::object();
};

class LoadingQuestionView final : public QuestionView {
public:
    static void Fields(engine::FieldTable<LoadingQuestionView>& t);
    engine::Handle<LoadingModuleView> _loadingModuleView;

    // Activates the module and plays its sequence; ends with the view.
    engine::Task<> ShowLoadingAsync();
};

class LoadingQuestionController final : public QuestionController<LoadingQuestionView, QuestionSettings> {
public:
    LoadingQuestionController(LoadingQuestionView* view,
                              std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                              ui::core::IUIContext* uiContext, std::string from);
    // Plays the loading, hides itself and shows the current window again: the flow ends without
    // a completion request.
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;

private:
    engine::Task<> LoadAsync(engine::Handle<LoadingQuestionView> view);
    ui::core::IUIContext* _uiContext;
    std::string _from;
};

void RegisterProfileQuestionTypes(engine::TypeRegistry& registry);

}  // namespace screens::questions
