#pragma once
// Pages whose answers are choice elements: one answer (plain, continuing at once, continuing after
// a delay, shuffled), or several (plain, limited, locked after enough picks, shuffled with one
// answer pinned to the bottom, on a swipeable carousel). The views report taps; their controllers
// store the answers.

#include "screens/onboarding/page_view_contracts.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class TypeRegistry;
}  // namespace engine

namespace ui::tools {
class FadedScrollView;
}

namespace screens::onboarding {

class ChoiceElement;

class SingleChoiceBasePageView : public PageView, public ISingleChoicePageView {
public:
    // Selects exactly the elements carrying that key (none for the empty text); raises nothing.
    void SetChoice(const std::string& selected) override = 0;

protected:
    virtual void OnSelected(const std::string& key) { Selected.Raise(key); }
    virtual void OnDeSelected(const std::string& key) { DeSelected.Raise(key); }
};

class SingleChoicePageView : public SingleChoiceBasePageView {
public:
    static void Fields(engine::FieldTable<SingleChoicePageView>& t);

    // Every choice element below the view, in hierarchy order; filled when the template is authored.
    std::vector<engine::Handle<ChoiceElement>> choices;
    const std::vector<engine::Handle<ChoiceElement>>& Choices() const { return choices; }

    std::string GetSelectedVariant() override;
    void SetChoice(const std::string& selected) override;

protected:
    // After any element's tap: it becomes the only one selected, or none when it was cleared.
    virtual void OnElementChosen(ChoiceElement& sender);
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    std::vector<std::pair<engine::Handle<ChoiceElement>, engine::ListenerId>> _choiceListeners;
};

// Continues as soon as an answer is tapped (also a tap that cleared it).
class SingleChoiceContinueOnChoicePageView final : public SingleChoicePageView {
public:
    static void Fields(engine::FieldTable<SingleChoiceContinueOnChoicePageView>& t);

protected:
    void OnElementChosen(ChoiceElement& sender) override;
};

// Continues `autoCompleteDelay` seconds after an answer is picked, with input blocked meanwhile.
class SingleChoiceWithDelayPageView final : public SingleChoicePageView {
public:
    static void Fields(engine::FieldTable<SingleChoiceWithDelayPageView>& t);

    engine::Handle<engine::CanvasGroup> inputBlocker;
    float autoCompleteDelay = 1.5f;

    void Show() override;

protected:
    void OnElementChosen(ChoiceElement& sender) override;

private:
    void SetInputBlocked(bool blocked);
    engine::Task<> AutoCompleteAsync();
    bool _autoCompleteScheduled = false;
};

// Shows its answers in a random order, but for those listed in `doNotShuffle`, which keep their place.
class SingleShuffledChoicePageView final : public SingleChoicePageView {
public:
    static void Fields(engine::FieldTable<SingleShuffledChoicePageView>& t);

    std::vector<engine::Handle<ChoiceElement>> doNotShuffle;

    struct Indexes {
        std::vector<int32_t> ToShuffle;
        std::vector<int32_t> DoNotShuffle;
    };
    Indexes FindShuffledIndexes() const;

protected:
    void OnCreated() override;

private:
    void ShuffleChoices(Indexes indexes);
};

class MultipleChoicesPageView : public PageView, public virtual IMultipleChoicesPageView {
public:
    static void Fields(engine::FieldTable<MultipleChoicesPageView>& t);

    std::vector<engine::Handle<ChoiceElement>> choices;
    const std::vector<engine::Handle<ChoiceElement>>& Choices() const { return choices; }

    // The keys of the selected elements, in list order.
    std::vector<std::string> GetSelectedVariants() override;
    // Selects exactly the elements whose key is listed; an empty list changes nothing.
    void SetChoice(const std::vector<std::string>& selected) override;

protected:
    virtual void ChoiceSelected(ChoiceElement& sender);
    void ChoiceSelected(const std::string& key) { Selected.Raise(key); }
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    int32_t SelectedCount() const;

private:
    std::vector<std::pair<engine::Handle<ChoiceElement>, engine::ListenerId>> _choiceListeners;
};

// Turns a pick beyond `choicesLimit` straight back off; the page then raises nothing.
class LimitedMultipleChoicesPageView final : public MultipleChoicesPageView {
public:
    static void Fields(engine::FieldTable<LimitedMultipleChoicesPageView>& t);
    int32_t choicesLimit = 1;

protected:
    void ChoiceSelected(ChoiceElement& sender) override;
};

// Locks the other answers once exactly `choicesToMakeBeforeRestriction` are picked, and may shuffle
// the answers when it starts (keeping the authored last answer at the bottom when asked).
class RestrictedMultipleChoicesPageView : public MultipleChoicesPageView {
public:
    static void Fields(engine::FieldTable<RestrictedMultipleChoicesPageView>& t);

    int32_t choicesToMakeBeforeRestriction = 1;
    bool choicesShuffle = true;
    bool dontChangeLastChoiceOrder = false;
    bool ChoicesShuffle() const noexcept { return choicesShuffle; }

    void SetChoice(const std::vector<std::string>& selected) override;

protected:
    void OnStarted() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void CheckRestrictedChoiceNumber();
    std::vector<std::pair<engine::Handle<ChoiceElement>, engine::ListenerId>> _restrictionListeners;
};

// Shuffles its answers but shows the pinned one (named by its controller) last.
class ShuffledChoicesWithPinnedBottomPageView final : public RestrictedMultipleChoicesPageView,
                                                      public IPinnedBottomChoicePageView {
public:
    static void Fields(engine::FieldTable<ShuffledChoicesWithPinnedBottomPageView>& t);

    void SetPinnedBottomChoice(const std::string& key) override { _bottomChoiceType = key; }
    // Afterwards exactly the elements carrying `except` are selected; raises nothing.
    void DeselectAll(const std::string& except) override;

protected:
    void OnStarted() override;

private:
    std::string _bottomChoiceType;
};

// Answers on a carousel: the carousel's page changes are passed on as the view's own.
class MultipleChoicesWithFadedScrollPageView final : public MultipleChoicesPageView,
                                                     public IMultipleChoicesWithFadedScrollPageView {
public:
    static void Fields(engine::FieldTable<MultipleChoicesWithFadedScrollPageView>& t);

    engine::Handle<ui::tools::FadedScrollView> scrollView;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnSwiped(int index, bool swipedByUser) { Swiped.Raise(index, swipedByUser); }
    std::optional<engine::ListenerId> _swiped;
};

void RegisterChoicePageViewTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
