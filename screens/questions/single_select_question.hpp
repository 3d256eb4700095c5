#pragma once
// A list of answer buttons of which at most one is chosen, confirmed at once or by the continue
// button. The chosen answer is also stored under a fixed key that other questions read.

#include "screens/questions/question_controller.hpp"

#include <map>

namespace menu::entry {
class MenuBackgroundMusicPlayer;
}

namespace screens::questions {

class SingleSelectQuestionView final : public QuestionView {
public:
    static void Fields(engine::FieldTable<SingleSelectQuestionView>& t) { t.Inherit<QuestionView>(); }

    // Makes continue interactable or not, and unselected.
    void SetContinueInteractable(bool interactable);
    // Clears every choice.
    void Show() override;
    bool IsSelected(const AnswerSelector& selector) const;

protected:
    // A second tap on the chosen answer clears it; answers with the same text are left alone.
    void AnswerClicked(AnswerSelector& selector) override;

private:
    std::map<const AnswerSelector*, bool> _selectedStates;
};

class SingleSelectQuestionController final
    : public QuestionController<SingleSelectQuestionView, SingleSelectQuestionSettings> {
public:
    // `disableMusic` stops the menu music while the question starts; `saveKey` (may be empty) is
    // where the answer is stored besides the question's own id.
    SingleSelectQuestionController(SingleSelectQuestionView* view,
                                   std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                   menu::entry::MenuBackgroundMusicPlayer* music, bool disableMusic,
                                   std::string saveKey);
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;

protected:
    void OnAnswerSelected(AnswerSelector& selector) override;
    void RequestComplete() override;

private:
    menu::entry::MenuBackgroundMusicPlayer* _music;
    bool _disableMusic;
    std::string _saveKey;
};

}  // namespace screens::questions
