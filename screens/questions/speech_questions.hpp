#pragma once
// The speech practice questions. Say-hello invites the child to greet Tibo: the microphone listens
// from the first moment and an equalizer jumps with every fragment heard; after three seconds a
// continue button grows in, and continue plays a short outro (a text and Tibo's celebration)
// before the question completes. Nothing the child says is kept or judged.

#include "games/framework/speech/speech_recognition.hpp"
#include "screens/questions/question_controller.hpp"
#include "screens/questions/question_view.hpp"

#include <memory>

namespace engine {
template <class T>
class FieldTable;
class TypeRegistry;
}  // namespace engine

namespace screens::onboarding {
class TextView;
class TiboView;
}  // namespace screens::onboarding

namespace ui::tools {
class Equalizer;
}

namespace menu::entry {
class MenuBackgroundMusicPlayer;
}

namespace screens::questions {

// Makes the recognizer a speech question listens through, one per question.
using SpeechRecognitionMaker = std::function<std::shared_ptr<games::ISpeechRecognitionController>()>;

// A text and Tibo's celebration, inactive until shown.
class SpeechOutro final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SpeechOutro>& t);
    engine::Handle<onboarding::TiboView> _tiboView;
    engine::Handle<onboarding::TextView> _textView;

    // Ends when Tibo's celebration ends.
    engine::Task<> ShowAsync();
};

class SpeechWithEqualizerAndOutroQuestionView : public QuestionView {
public:
    static constexpr float ContinueGrowSeconds = 0.4f;
    static void Fields(engine::FieldTable<SpeechWithEqualizerAndOutroQuestionView>& t);
    engine::Handle<SpeechOutro> _outro;
    engine::Handle<ui::tools::Equalizer> _equalizer;

    // Continue only asks for the outro: the question completes once it has played.
    engine::Event<> ContinueButtonPressed;

    // One burst of the bars.
    virtual void AnimateEqualizer();
    // The hidden continue button grows in.
    virtual void ShowContinueButton();
    engine::Task<> ShowOutroAsync();

protected:
    void OnStarted() override;
    void ContinueClicked() override { ContinueButtonPressed.Raise(); }
};

class SpeechEqualizerWithOutroController final
    : public QuestionController<SpeechWithEqualizerAndOutroQuestionView, QuestionSettings> {
public:
    static constexpr float ContinueDelaySeconds = 3;

    // Throws std::invalid_argument for a missing recognizer.
    SpeechEqualizerWithOutroController(SpeechWithEqualizerAndOutroQuestionView* view,
                                       std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                       std::shared_ptr<games::ISpeechRecognitionController> speechRecognition,
                                       menu::entry::MenuBackgroundMusicPlayer* music);
    ~SpeechEqualizerWithOutroController() override;

    // Listens at once; the continue button shows three seconds later.
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
    // Stops and lets go of the microphone, then starts the menu music.
    void Complete() override;
    void Dispose() override;

protected:
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    // Keeps the answer; the question goes on by continue only.
    void OnAnswerSelected(AnswerSelector& selector) override;

private:
    engine::Task<> ShowContinueLaterAsync(int showing);
    engine::Task<> PlayOutroAsync();
    void StopListening();

    std::shared_ptr<games::ISpeechRecognitionController> _speechRecognitionController;
    menu::entry::MenuBackgroundMusicPlayer* _menuBackgroundMusicPlayer;
    engine::ListenerId _continueListener = 0, _speechListener = 0;
    bool _listening = false;
    // Ends a continue button still waiting from an earlier showing.
    int _showing = 0;
};

void RegisterSpeechQuestionTypes(engine::TypeRegistry& registry);

}  // namespace screens::questions
