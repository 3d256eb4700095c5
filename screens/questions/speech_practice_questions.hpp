#pragma once
// The pages around speech practice: the greeting (a few sentences one after another, then
// continue), the plain introduction, the page whose answer asks for the microphone and the speech
// recognizer (refused, a popup explains and its later button goes on), and the outro, where Tibo
// celebrates before the flow goes on; the great-job variant goes on within the flow, the outro
// reopens the window the flow was opened from. The introduction pages keep the menu's music off,
// also after the screen turns. Two views that any plain question may use: one that moves Tibo into
// the page header as it shows, one whose speech bubble fades in and types its text.

#include "core/audio/audio_enums.hpp"
#include "engine/tween/tween.hpp"
#include "integrations/speech/speech_recognition_native.hpp"
#include "screens/questions/learning_plan_questions.hpp"
#include "screens/questions/question_controller.hpp"
#include "screens/questions/question_view.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class SkeletonAnimation;
class TypeRegistry;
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

namespace screens::onboarding {
class TextView;
class TiboView;
class TiboTransitionToPageHeaderAnimation;
}  // namespace screens::onboarding

namespace screens::questions {

class OpenSettingsView;
class TextTypingAnimation;

// Keeps the menu's music off while a page shows: stopped now, and again one frame after each turn
// of the screen, since the music player starts a tune it held back in portrait when the screen turns.
class MenuMusicHold final {
public:
    explicit MenuMusicHold(menu::entry::MenuBackgroundMusicPlayer* music) : _music(music) {}
    ~MenuMusicHold() { Release(); }
    MenuMusicHold(const MenuMusicHold&) = delete;
    MenuMusicHold& operator=(const MenuMusicHold&) = delete;

    void StopMusic();
    // Follows the screen's turns until released.
    void Hold();
    void Release();

private:
    menu::entry::MenuBackgroundMusicPlayer* _music;
    engine::ListenerId _orientation = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class SpeechIntroQuestionView final : public LearningPlanIntroQuestionView {
public:
    static void Fields(engine::FieldTable<SpeechIntroQuestionView>& t);
    engine::Handle<onboarding::TextView> _textView;
    float _showTextDuration = 0.4f;

    // Shows the page, then fades its text in.
    void Show() override;
    // Tibo stays as he is.
    void ShowTiboHideAnimation() override {}
};

// The greeting: one sentence every three seconds, continue two seconds after the last.
class SpeechIntroController final : public QuestionController<SpeechIntroQuestionView, QuestionSettings> {
public:
    static constexpr float SentenceSeconds = 3;
    static constexpr float ContinueDelaySeconds = 2;

    SpeechIntroController(SpeechIntroQuestionView* view,
                          std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                          menu::entry::MenuBackgroundMusicPlayer* music);

    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
    void Complete() override;
    void Dispose() override;

protected:
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;

private:
    engine::Task<> IntroSequenceAsync(int showing);

    MenuMusicHold _music;
    // Ends a sequence still running from an earlier showing.
    int _showing = 0;
};

// The introduction: a plain page that keeps the music off.
class SpeechIntroductionController final : public QuestionController<QuestionView, QuestionSettings> {
public:
    SpeechIntroductionController(QuestionView* view,
                                 std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                 menu::entry::MenuBackgroundMusicPlayer* music);
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;

protected:
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;

private:
    MenuMusicHold _music;
};

class SpeechFakePermissionQuestionView final : public QuestionView {
public:
    static void Fields(engine::FieldTable<SpeechFakePermissionQuestionView>& t);
    engine::Handle<OpenSettingsView> _settingsPopup;

    engine::Event<> LaterButtonClickedOnSettingPopup;
    engine::Event<> OpenSettingsButtonClickedOnSettingPopup;

    bool IsSettingsPopupOpened() const;
    void OpenSettingsPopup();

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    engine::ListenerId _later = 0, _open = 0;
};

// Asks the system for the microphone, then for the speech recognizer, reporting each answer as
// "settings_changed"; calls `done` with both answers. Each answer may come later, on the main
// thread; `done` is not called once `alive` is false.
void RequestSpeechPermissions(
    std::function<void(integrations::PermissionStatus microphone, integrations::PermissionStatus speech)> done,
    std::shared_ptr<bool> alive);

// Shows the window under the flow's screen again with the flow's origin, which closes the flow,
// and starts the menu's music.
void ReturnToCurrentWindow(ui::core::IUIContext& context, const std::string& from,
                           menu::entry::MenuBackgroundMusicPlayer* music);

// Both permissions granted complete the page; otherwise the settings popup stays until its later
// button, which completes the page under an automatic "all done" popup, with the music back on.
class SpeechPermissionController final : public QuestionController<SpeechFakePermissionQuestionView, QuestionSettings> {
public:
    SpeechPermissionController(SpeechFakePermissionQuestionView* view,
                               std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                               ui::core::IUIContext* uiContext, menu::entry::MenuBackgroundMusicPlayer* music);
    ~SpeechPermissionController() override;

    bool IsPermissionsGranted() const noexcept { return _isPermissionsGranted; }

protected:
    // Keeps the answer and asks for the permissions.
    void OnAnswerSelected(AnswerSelector& selector) override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    void RequestComplete() override;

private:
    ui::core::IUIContext* _uiContext;
    menu::entry::MenuBackgroundMusicPlayer* _menuBackgroundMusicPlayer;
    bool _isPermissionsGranted = false;
    engine::ListenerId _later = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class SpeechOutroQuestionView final : public QuestionView {
public:
    static constexpr float FlySeconds = 3;
    static void Fields(engine::FieldTable<SpeechOutroQuestionView>& t);
    core::audio::CommonAudioEnum _SFXOnStart = core::audio::CommonAudioEnum::Win_6;
    engine::Handle<onboarding::TiboView> _tiboView;
    engine::Handle<engine::SkeletonAnimation> _tiboFlyAnimation;
    engine::Handle<engine::SceneObject> _tiboFlyPart;

    void Construct(services::audio::IAudioController* audio) { _audioController = audio; }

    // Once Tibo's celebration (and the flying Tibo, when there is one) is over.
    engine::Event<> ShowAnimationFinished;

    // Shows the page and starts the celebration.
    void Show() override;

private:
    engine::Task<> AnimationSequenceAsync();

    services::audio::IAudioController* _audioController = nullptr;
};

class SpeechOutroController final : public QuestionController<SpeechOutroQuestionView, QuestionSettings> {
public:
    // `invokeGameSelection`: after completing, reopen the current window with `from` and start
    // the music (the outro); false goes on within the flow (great job).
    SpeechOutroController(SpeechOutroQuestionView* view,
                          std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                          menu::entry::MenuBackgroundMusicPlayer* music, ui::core::IUIContext* uiContext,
                          std::string from, bool invokeGameSelection);

protected:
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    void RequestComplete() override;

private:
    menu::entry::MenuBackgroundMusicPlayer* _menuBackgroundMusicPlayer;
    ui::core::IUIContext* _uiContext;
    std::string _from;
    bool _invokeGameSelection;
    engine::ListenerId _finished = 0;
};

// Moves Tibo from the middle into the page header as the page shows.
class SpeechQuestionView final : public QuestionView {
public:
    static void Fields(engine::FieldTable<SpeechQuestionView>& t);
    engine::Handle<onboarding::TiboTransitionToPageHeaderAnimation> _tiboTransitionAnimation;
    void Show() override;
};

// Tibo's speech bubble fades in as the page shows, then its text is typed.
class SpeechIntroWithAnimationQuestionView final : public QuestionView {
public:
    static void Fields(engine::FieldTable<SpeechIntroWithAnimationQuestionView>& t);
    engine::Handle<TextTypingAnimation> _textTypingAnimation;
    engine::Handle<engine::CanvasGroup> _tiboPhraseBlobCanvasGroup;
    float _duration = 0.4f;
    engine::Ease _ease = engine::Ease::OutQuad;

    void Show() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Tween> _tween;
};

void RegisterSpeechPracticeTypes(engine::TypeRegistry& registry);

}  // namespace screens::questions
