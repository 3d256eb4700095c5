/*
 * Implements the small components placed on question views, which work independently of each
 * other. Some start themselves from a lifecycle call: the shuffler on creation, the delayed switch
 * whenever it is enabled, the settings popup's listeners on start. The loading sequence and the
 * typing animation wait for a caller, who can await the returned task to learn when they end.
 * Authored objects are reached through handles, mostly checked at the moment of use.
 */
#include "screens/questions/question_view_modules.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "integrations/speech/speech_recognition.hpp"

#include <algorithm>

namespace screens::questions {

void LoadingModuleView::Fields(engine::FieldTable<LoadingModuleView>& t) {
    t.Add("loadingSpinner", &LoadingModuleView::_loadingSpinner);
    t.Add("confettiParticles", &LoadingModuleView::_confettiParticles);
}

engine::Task<> LoadingModuleView::PlayCompletionSequenceAsync() {
    if (auto* spinner = _loadingSpinner.TryGet()) spinner->SetActive(true);
    // Both waits run in full even when the spinner or the confetti is absent, so a caller always
    // waits 2 + 5 = 7 seconds.
    co_await engine::Delay(SpinnerSeconds);
    // Looked up again after the wait, since the spinner may have been destroyed meanwhile.
    if (auto* spinner = _loadingSpinner.TryGet()) spinner->SetActive(false);
    if (auto* confetti = _confettiParticles.TryGet()) {
        // The object is activated before Play, so it may be authored inactive. Stopping first
        // makes a repeated sequence start the confetti afresh.
        confetti->Owner().SetActive(true);
        confetti->Stop(true);
        confetti->Play();
    }
    co_await engine::Delay(ConfettiSeconds);
}

void OpenSettingsView::Fields(engine::FieldTable<OpenSettingsView>& t) {
    t.Add("laterButton", &OpenSettingsView::_laterButton);
    t.Add("openButton", &OpenSettingsView::_openButton);
}

// Asks about the whole hierarchy, while Show sets only this object's own flag; under an inactive
// parent the popup still counts as not opened after Show.
bool OpenSettingsView::IsOpened() const { return Owner().ActiveInHierarchy(); }

void OpenSettingsView::Show() { Owner().SetActive(true); }

void OpenSettingsView::OnStarted() {
    if (auto* later = _laterButton.TryGet()) later->Clicked.Add(this, [this] { LaterButtonClicked.Raise(); });
    if (auto* open = _openButton.TryGet())
        open->Clicked.Add(this, [this] {
            // The settings page is requested before the event is raised, so listeners run when the
            // request has already been made.
            integrations::SpeechRecognition::OpenSettings();
            OpenButtonClicked.Raise();
        });
}

void OpenSettingsView::OnDestroyed() {
    if (auto* later = _laterButton.TryGet()) later->Clicked.Clear();
    if (auto* open = _openButton.TryGet()) open->Clicked.Clear();
}

void TextTypingAnimation::Fields(engine::FieldTable<TextTypingAnimation>& t) {
    t.Add("useManualInput", &TextTypingAnimation::_useManualInput);
    t.Add("hideCharactersOnAwake", &TextTypingAnimation::_hideCharactersOnAwake);
    t.Add("hideCharactersOnPlayStart", &TextTypingAnimation::_hideCharactersOnPlayStart);
    t.Add("textContainer", &TextTypingAnimation::_textContainer);
    t.Add("textToAnimate", &TextTypingAnimation::_textToAnimate);
    t.Add("duration", &TextTypingAnimation::_duration);
    t.Add("ease", &TextTypingAnimation::_ease);
}

void TextTypingAnimation::OnCreated() {
    auto* text = _textContainer.TryGet();
    if (!text) return;
    // Manual input pushes the authored text into the container; otherwise the container's own text
    // is remembered. Either way _textToAnimate holds the full text afterwards.
    if (_useManualInput)
        text->SetText(_textToAnimate);
    else
        _textToAnimate = text->Text();
    // Blanking has to come after the text is remembered, or there would be nothing left to type.
    if (_hideCharactersOnAwake) text->SetText("");
}

engine::Task<> TextTypingAnimation::PlayAsync() {
    auto& text = _textContainer.Get();
    // An empty container after hiding means the remembered text is still the one to type. Any
    // other content wins: if "Hello" was hidden on creation and "Bye" was set since, "Bye" is
    // typed.
    if (!(_hideCharactersOnAwake && text.Text().empty())) _textToAnimate = text.Text();
    std::string full = _textToAnimate;
    if (_hideCharactersOnPlayStart) text.SetText("");
    // Ends a previous run so that two tweens never write to the same container.
    Stop();
    _currentText.clear();
    engine::Handle<TextTypingAnimation> self(this);
    // Progress is counted in bytes, so a character of several bytes takes a larger share of the
    // duration.
    int length = static_cast<int>(full.size());
    _tween = engine::Tween::To([self] { return static_cast<int>(self->_currentText.size()); },
                               [self, full](int shown) {
                                   // Never cut inside a character's bytes.
                                   auto end = static_cast<size_t>(std::clamp(shown, 0, static_cast<int>(full.size())));
                                   // UTF-8 continuation bytes have the top bits 10, and the cut
                                   // moves past them. For "né", three bytes long, a value of 2
                                   // would split the second character, so the end moves to 3 and
                                   // the whole "né" is shown.
                                   while (end < full.size() && (static_cast<unsigned char>(full[end]) & 0xC0) == 0x80)
                                       ++end;
                                   self->_currentText = full.substr(0, end);
                                   if (auto* container = self->_textContainer.TryGet())
                                       container->SetText(self->_currentText);
                               },
                               length, _duration);
    _tween->SetEase(_ease);
    _tween->SetTarget(*this);
    co_await *_tween;
}

void TextTypingAnimation::Stop() {
    // The text typed so far stays in the container, and clearing the pointer makes repeated calls
    // harmless.
    if (_tween) _tween->Kill(false);
    _tween = nullptr;
}

void RandomShuffler::Fields(engine::FieldTable<RandomShuffler>& t) {
    t.Add("items", &RandomShuffler::_items);
    t.Add("doNotShuffle", &RandomShuffler::_doNotShuffle);
}

void RandomShuffler::OnCreated() {
    std::vector<engine::SceneObject*> moving;
    for (auto& item : _items) {
        auto* object = item.TryGet();
        // Compared by raw pointer, so an item counts as fixed only when the same object is listed
        // in _doNotShuffle.
        bool kept =
            std::any_of(_doNotShuffle.begin(), _doNotShuffle.end(),
                        [&](const engine::Handle<engine::SceneObject>& fixed) { return fixed.Raw() == object; });
        if (object && !kept) moving.push_back(object);
    }
    std::vector<size_t> places;
    // All places are read before anything moves, because moving one sibling shifts the indexes of
    // others. Objects at 0, 2 and 3 may be given 3, 0 and 2, but never an index outside that set.
    for (auto* object : moving) places.push_back(object->SiblingIndex());
    foundation::ListExtensions::Shuffle(places);
    for (size_t i = 0; i < moving.size(); ++i) moving[i]->SetSiblingIndex(places[i]);
}

void ToggleGameObjectActiveAfterDelay::Fields(engine::FieldTable<ToggleGameObjectActiveAfterDelay>& t) {
    t.Add("gameObject", &ToggleGameObjectActiveAfterDelay::_gameObject);
    t.Add("delayTimer", &ToggleGameObjectActiveAfterDelay::_delayTimer);
    t.Add("isActiveAfterDelay", &ToggleGameObjectActiveAfterDelay::_isActiveAfterDelay);
    t.Add("delayType", &ToggleGameObjectActiveAfterDelay::_delayType);
}

// Nobody awaits the task, and each enabling starts a new wait.
void ToggleGameObjectActiveAfterDelay::OnEnabled() { ToggleAsync().Forget(); }

engine::Task<> ToggleGameObjectActiveAfterDelay::ToggleAsync() {
    // Only Scaled follows the scaled clock; Unscaled and Realtime share the other branch.
    if (_delayType == DelayType::Scaled)
        co_await engine::Delay(_delayTimer);
    else
        co_await engine::DelayUnscaled(_delayTimer);
    if (auto* target = _gameObject.TryGet()) target->SetActive(_isActiveAfterDelay);
}

void RegisterQuestionModuleTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<DelayType>();
    registry.Add<LoadingModuleView>("LoadingModuleView");
    registry.Add<OpenSettingsView>("OpenSettingsView");
    registry.Add<TextTypingAnimation>("TextTypingAnimation");
    registry.Add<RandomShuffler>("RandomShuffler");
    registry.Add<ToggleGameObjectActiveAfterDelay>("ToggleGameObjectActiveAfterDelay");
}

}  // namespace screens::questions
