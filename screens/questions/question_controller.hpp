#pragma once
// Every question is a pair: a controller that keeps the question's settings and answers and asks
// its coordinator to go on, go back or start the question again, and a view that only shows and
// reports taps. QuestionController and QuestionView are the bases nearly every question type
// derives from; the Default type uses them as they are.

#include "core/formatting/format_parameters_provider.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "integrations/analytics/analytic_service.hpp"
#include "screens/questions/question_records.hpp"
#include "ui/localization/texts_keys_setter.hpp"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace screens::questions {

class AnswerSelector;
class IQuestionView;

// What the coordinator sees of a question.
class IQuestionController : public virtual engine::Object {
public:
    virtual const std::vector<std::string>& Answers() const = 0;
    virtual bool IsSkipped() const = 0;
    virtual engine::Event<>& CompleteRequested() = 0;
    virtual engine::Event<>& RestartRequested() = 0;
    virtual engine::Event<>& RevokeRequested() = 0;
    // Throws std::invalid_argument "settings" for none and std::bad_cast for another record type.
    virtual void Initialize(const std::shared_ptr<QuestionSettings>& settings) = 0;
    virtual void Complete() = 0;
    // Whether its view is still on the screen: some stay a while after completing, to celebrate.
    virtual bool IsShowing() const { return false; }
};

// Parameters a question adds to its coordinator's shown and completed events.
class IQuestionAnalyticsContainer {
public:
    // Name to value, in the order they are added.
    using Parameters = integrations::EventData;
    virtual ~IQuestionAnalyticsContainer() = default;
    virtual const Parameters& ShownAnalytics() const = 0;
    virtual const Parameters& CompletedAnalytics() const = 0;
};

template <class TView, class TSettings>
class QuestionController : public IQuestionController {
public:
    // Throws std::invalid_argument "view" or "formatProvider" for a missing one.
    QuestionController(TView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> formatProvider)
        : _formatProvider(std::move(formatProvider)) {
        if (view == nullptr) throw std::invalid_argument("view");
        if (!_formatProvider) throw std::invalid_argument("formatProvider");
        _view = engine::Handle<engine::Object>(dynamic_cast<engine::Object*>(view));
        _rawView = view;
    }
    ~QuestionController() override = default;

    const std::vector<std::string>& Answers() const final { return _answers; }
    bool IsSkipped() const final { return _isSkipped; }
    engine::Event<>& CompleteRequested() final { return _completeRequested; }
    engine::Event<>& RestartRequested() final { return _restartRequested; }
    engine::Event<>& RevokeRequested() final { return _revokeRequested; }

    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override {
        if (!settings) throw std::invalid_argument("settings");
        auto typed = std::dynamic_pointer_cast<TSettings>(settings);
        if (!typed) throw std::bad_cast();
        _settings = std::move(typed);
        if (View() == nullptr) throw std::logic_error("View");
        _answers.clear();
        InitializeView();
        SubscribeEvents();
        View()->Show();
    }

    // Hides the view and stops listening to it.
    void Complete() override {
        if (auto* view = View()) view->Hide();
        UnSubscribeEvents();
    }

    virtual void Dispose() {
        if (auto* view = View()) {
            UnSubscribeEvents();
            view->Hide();
        }
        _answers.clear();
    }

    bool IsShowing() const override {
        auto* view = View();
        auto* component = dynamic_cast<engine::Component*>(view);
        return component && component->Owner().ActiveInHierarchy();
    }

    const TSettings& Settings() const { return *_settings; }
    // Null once the view was destroyed.
    TView* View() const { return _view ? _rawView : nullptr; }

protected:
    virtual void InitializeView();
    virtual void OnSkipRequested() {
        _isSkipped = true;
        RequestComplete();
    }
    virtual void OnAnswerSelected(AnswerSelector& selector);
    virtual void SubscribeEvents();
    virtual void UnSubscribeEvents();
    virtual void RequestRestart() { _restartRequested.Raise(); }
    virtual void RequestComplete() { _completeRequested.Raise(); }
    virtual void RequestRevoke() { _revokeRequested.Raise(); }
    void OnContinueButtonClicked() { RequestComplete(); }

    std::vector<std::string>& MutableAnswers() { return _answers; }
    void SetSkipped(bool skipped) { _isSkipped = skipped; }

private:
    std::shared_ptr<core::formatting::IFormatParametersProvider> _formatProvider;
    std::shared_ptr<TSettings> _settings;
    engine::Handle<engine::Object> _view;
    TView* _rawView = nullptr;
    std::vector<std::string> _answers;
    bool _isSkipped = false;
    engine::Event<> _completeRequested, _restartRequested, _revokeRequested;
    std::vector<engine::ListenerId> _viewListeners;
};

// The format parameters as text arguments, an empty slot as an empty text.
ui::localization::Formatters FormattersOf(core::formatting::IFormatParametersProvider& provider);

}  // namespace screens::questions

#include "screens/questions/answer_selectors.hpp"
#include "screens/questions/question_view.hpp"

namespace screens::questions {

template <class TView, class TSettings>
void QuestionController<TView, TSettings>::InitializeView() {
    auto* view = View();
    if (!view) return;
    view->SetBackActive(_settings->IsBackAvailable.value_or(false));
    view->SetProgressActive(_settings->IsProgressBarAvailable.value_or(false), _settings->ProgressCount);
    view->SetProgress(_settings->Progress);
    view->SetTextLocalizationKeys(_settings->LocalizationKeys, FormattersOf(*_formatProvider));
}

template <class TView, class TSettings>
void QuestionController<TView, TSettings>::OnAnswerSelected(AnswerSelector& selector) {
    _answers.push_back(selector.Answer());
    RequestComplete();
}

template <class TView, class TSettings>
void QuestionController<TView, TSettings>::SubscribeEvents() {
    auto* view = View();
    if (!view) return;
    UnSubscribeEvents();
    IQuestionView& events = *view;
    _viewListeners = {events.BackSelected.Add(this, [this] { RequestRevoke(); }),
                      events.AnswerSelected.Add(this, [this](AnswerSelector& selector) { OnAnswerSelected(selector); }),
                      events.SkipSelected.Add(this, [this] { OnSkipRequested(); }),
                      events.ContinueSelected.Add(this, [this] { OnContinueButtonClicked(); })};
}

template <class TView, class TSettings>
void QuestionController<TView, TSettings>::UnSubscribeEvents() {
    auto* view = View();
    if (view && _viewListeners.size() == 4) {
        IQuestionView& events = *view;
        events.BackSelected.Remove(_viewListeners[0]);
        events.AnswerSelected.Remove(_viewListeners[1]);
        events.SkipSelected.Remove(_viewListeners[2]);
        events.ContinueSelected.Remove(_viewListeners[3]);
    }
    _viewListeners.clear();
}

}  // namespace screens::questions
