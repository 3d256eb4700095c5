#pragma once
// Questions that ask nothing: each shows its view for a set time and then asks to go on. The
// transition fades a screen in and out; the game-selection transition also brings the parent back
// to the current window with the menu music on; the count-down counts 3, 2, 1 with a sound; the
// fake loading shows its view for two seconds.

#include "engine/data/asset_ref.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "screens/questions/question_controller.hpp"

#include <glm/glm.hpp>

namespace engine {
class AudioClip;
class UiImage;
class UiText;
}  // namespace engine
namespace services::audio {
class IAudioController;
}
namespace ui::core {
class IUIContext;
}
namespace menu::entry {
class MenuBackgroundMusicPlayer;
}

namespace screens::questions {

class TransitionQuestionView : public QuestionView {
public:
    static void Fields(engine::FieldTable<TransitionQuestionView>& t);
    // A full-screen image whose opacity covers the view.
    engine::Handle<engine::UiImage> _fader;

    // Fades the cover to opaque, or away, over `seconds`.
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    void SetFaderAlpha(float alpha);
};

class TransitionQuestionController : public QuestionController<TransitionQuestionView, QuestionSettings> {
public:
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float FadeBackAt = 2.5f;
    static constexpr float CompleteAt = 3.0f;

    using QuestionController::QuestionController;
    // Uncovers the view, covers it again from 2.5 s and asks to go on at 3 s.
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
    // Stops the timeline without its remaining steps.
    void Dispose() override;

private:
    engine::Ref<engine::Sequence> _transitionSequence;
};

class GameSelectionTransitionQuestionController final : public TransitionQuestionController {
public:
    GameSelectionTransitionQuestionController(TransitionQuestionView* view,
                                              std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                              menu::entry::MenuBackgroundMusicPlayer* music,
                                              ui::core::IUIContext* uiContext, std::string from);
    // Hides the view, starts the menu music and shows the current window again with this flow's origin.
    void Complete() override;

private:
    menu::entry::MenuBackgroundMusicPlayer* _music;
    ui::core::IUIContext* _uiContext;
    std::string _from;
};

class CountDownQuestionView final : public QuestionView {
public:
    static void Fields(engine::FieldTable<CountDownQuestionView>& t);
    engine::Handle<engine::UiText> _countDownText;
    engine::AssetRef<engine::AudioClip> _countDownClip;
    float _numberScaleDuration = 0.15f;
    float _numberLifeTime = 0.7f;
    engine::Ease _apearEase = engine::Ease::OutBack;
    engine::Ease _disApearEase = engine::Ease::InBack;
    glm::vec3 _downScaleTarget{0.1f};

    void Construct(services::audio::IAudioController* audio) { _audio = audio; }
    // Plays the clip once, shows each number from `start` down to 1, then calls `done`.
    engine::Task<> StartCountDownAsync(int start, std::function<void()> done);

private:
    services::audio::IAudioController* _audio = nullptr;
};

class CountDownController final : public QuestionController<CountDownQuestionView, QuestionSettings> {
public:
    static constexpr int StartNumber = 3;
    using QuestionController::QuestionController;
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
};

class FakeLoadingQuestionController final : public QuestionController<IQuestionView, QuestionSettings> {
public:
    static constexpr float LoadingSeconds = 2;
    using QuestionController::QuestionController;
    // Asks to go on after two seconds of scaled time.
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
};

void RegisterTimedQuestionTypes(engine::TypeRegistry& registry);

}  // namespace screens::questions
