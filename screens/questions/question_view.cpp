/*
 * Turns taps on authored answer selectors and buttons into the view's own events, and applies what
 * it is told to the buttons, progress bar and texts. Listeners are attached from creation to
 * destruction, while the selectors themselves run only between Show and Hide. Each authored part
 * is looked up when it is needed, and one that is absent is skipped. The object that applies text
 * keys is built once and shared by later calls.
 */
#include "screens/questions/question_view.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "flows/screens/stateful_effects.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "screens/questions/answer_selectors.hpp"
#include "screens/questions/question_controller.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>
#include <cctype>

namespace screens::questions {
namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    // The four-iterator form of std::equal also compares lengths, so "yes" matches "YES" but not
    // "yes2". The characters are taken as unsigned because std::tolower is undefined for negative
    // values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void SetObjectActive(engine::Component* component, bool active) {
    if (component && component->Owner().ActiveSelf() != active) component->Owner().SetActive(active);
}

}  // namespace

void QuestionView::Fields(engine::FieldTable<QuestionView>& t) {
    t.Add("answers", &QuestionView::answers);
    t.Add("textBinds", &QuestionView::textBinds);
    t.Add("progress", &QuestionView::progress);
    t.Add("backButton", &QuestionView::backButton);
    t.Add("skipButton", &QuestionView::skipButton);
    t.Add("continueButton", &QuestionView::continueButton);
    t.Add("statefulEffect", &QuestionView::statefulEffect);
}

void QuestionView::OnCreated() {
    BaseScreenView::OnCreated();
    SubscribeEvents();
}

// A view destroyed after Hide disposes its selectors a second time here, so a selector's Dispose
// has to tolerate being repeated.
void QuestionView::OnDestroyed() {
    UnsubscribeEvents();
    for (auto& selector : answers)
        if (selector) selector->Dispose();
}

void QuestionView::SubscribeEvents() {
    // Dropping earlier listeners first lets this be called again without one tap being reported
    // twice.
    UnsubscribeEvents();
    for (auto& selector : answers)
        if (selector)
            _selectorListeners.push_back(
                selector->Selected.Add([this](AnswerSelector& chosen) { AnswerClicked(chosen); }));
    // The click goes through a pointer to a virtual method, so a derived view that overrides
    // BackClicked, SkipClicked or ContinueClicked gets the tap without subscribing itself.
    auto follow = [this](engine::Handle<engine::Button>& handle, void (QuestionView::*clicked)()) {
        if (auto* button = handle.TryGet())
            _buttonListeners.emplace_back(handle, button->Clicked.Add([this, clicked] { (this->*clicked)(); }));
    };
    follow(backButton, &QuestionView::BackClicked);
    follow(skipButton, &QuestionView::SkipClicked);
    follow(continueButton, &QuestionView::ContinueClicked);
}

void QuestionView::UnsubscribeEvents() {
    for (size_t i = 0; i < _selectorListeners.size() && i < answers.size(); ++i)
        if (answers[i]) answers[i]->Selected.Remove(_selectorListeners[i]);
    _selectorListeners.clear();
    // The handle is kept beside the listener id because a button may be gone before the view; a
    // dead one is passed over.
    for (auto& [button, listener] : _buttonListeners)
        if (auto* live = button.TryGet()) live->Clicked.Remove(listener);
    _buttonListeners.clear();
}

void QuestionView::Show() {
    BaseScreenView::Show();
    // The root is activated before the selectors are initialized and the effect starts, so both
    // work on an active object.
    if (auto* root = Root(); root && !root->Owner().ActiveSelf()) root->Owner().SetActive(true);
    for (auto& selector : answers)
        if (selector) selector->Initialize();
    if (auto* effects = statefulEffect.TryGet()) effects->PlayAsync(flows::screens::ScreenEvent::Shown).Forget();
}

void QuestionView::Hide() {
    BaseScreenView::Hide();
    if (auto* root = Root()) root->Owner().SetActive(false);
    for (auto& selector : answers)
        if (selector) selector->Dispose();
}

void QuestionView::SetBackActive(bool active) { SetObjectActive(backButton.TryGet(), active); }

// The bar is initialized with the count even when it is being hidden.
void QuestionView::SetProgressActive(bool active, int count) {
    auto* bar = progress.TryGet();
    if (!bar) return;
    SetObjectActive(bar, active);
    bar->Initialize(count);
}

void QuestionView::SetProgress(int value) {
    auto* bar = progress.TryGet();
    // A value sent while the bar is inactive is dropped, not remembered, so progress has to be set
    // after the bar is activated.
    if (bar && bar->Owner().ActiveSelf()) bar->SetProgress(value);
}

// Only the first selector with a matching id is switched; a later duplicate keeps its state.
void QuestionView::SetAnswerSelectorActive(const std::string& id, bool active) {
    for (auto& selector : answers)
        if (selector && EqualIgnoringCase(selector->Id, id)) {
            selector->SetActive(active);
            return;
        }
    foundation::DevLog::LogError(foundation::LogTags::UI(), "Answer selector with id '" + id + "' not found.");
}

void QuestionView::SetTextLocalizationKeys(const std::map<std::string, std::string>& keys,
                                           const ui::localization::Formatters& formatters) {
    // Made on first use: a template's texts are given their localization after it is loaded.
    if (!_keysSetter) {
        // The binds are collected once, and texts not yet constructed are left out, so the texts
        // must be constructed before the first call. Addresses of the texts' setters are kept, not
        // copies.
        std::vector<ui::localization::TextBind> binds;
        for (auto& bind : textBinds)
            if (auto* text = bind.text.TryGet(); text && text->IsConstructed())
                binds.emplace_back(bind.id, &text->Setter());
        _keysSetter = std::make_unique<ui::localization::ChildTextsKeysSetter>(std::move(binds));
    }
    ui::localization::TextKeys textKeys(keys.begin(), keys.end());
    // The view keeps ownership of the services and lends plain pointers; they are null until
    // Construct has supplied them.
    _keysSetter->SetTextLocalizationKeys(textKeys, formatters, _services.onBoardingStorage.get(),
                                         _services.profilesManager.get(), _services.childrenDataProvider.get());
}

ui::localization::Formatters FormattersOf(core::formatting::IFormatParametersProvider& provider) {
    std::vector<foundation::FormatArgument> arguments;
    // An empty slot becomes an empty string instead of being skipped, so later arguments keep
    // their positions: "Ann", nothing, "5" gives "Ann", "", "5".
    for (auto& slot : provider.GetParameters()) arguments.emplace_back(slot.value_or(""));
    return arguments;
}

engine::Button* QuestionView::ContinueButton() const { return continueButton.TryGet(); }

engine::Button* QuestionView::SkipButton() const { return skipButton.TryGet(); }

void RegisterQuestionViewTypes(engine::TypeRegistry& registry) {
    RegisterAnswerSelectorTypes(registry);
    registry.Add<QuestionView>("QuestionView");
}

}  // namespace screens::questions
