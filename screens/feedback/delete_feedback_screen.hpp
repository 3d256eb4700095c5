#pragma once
// Asks a parent who is about to delete the app why: a list of reasons (part of them in a new order
// at every showing), a free text for technical issues, and continue, which either opens the
// contact-support form or thanks the parent. The answers go out as analytics events only.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/tasks/task.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/screen_views.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class InputField;
class RectTransform;
class ScrollRect;
class SceneObject;
class TypeRegistry;
class UiText;
}  // namespace engine
namespace ui::tools {
class StateButton;
}

namespace screens::feedback {

struct ReasonSelectorEventArgs {
    std::string Reason;
};

// One reason row: the reason as the answers name it and the row's button. The row follows the
// button's taps only while someone listens to ReasonClicked.
class ReasonSelector {
public:
    static void Fields(engine::FieldTable<ReasonSelector>& t);

    std::string _reason;
    engine::Handle<ui::tools::StateButton> _button;

    ReasonSelector() = default;
    ReasonSelector(const ReasonSelector& other) : _reason(other._reason), _button(other._button) {}
    ReasonSelector& operator=(const ReasonSelector& other);
    ~ReasonSelector();

    engine::ListenerId AddReasonClicked(std::function<void(ReasonSelector&, const ReasonSelectorEventArgs&)> handler);
    void RemoveReasonClicked(engine::ListenerId id);
    // The button's state at once, its effects forced; a selected row locks until unselected.
    void SetState(bool selected);

private:
    void Follow(bool follow);

    engine::Event<ReasonSelector&, const ReasonSelectorEventArgs&> _reasonClicked;
    size_t _handlers = 0;
    engine::ListenerId _buttonListener = 0;
};

class DeleteFeedbackScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<DeleteFeedbackScreenView>& t);

    engine::Handle<engine::ScrollRect> _scrollView;
    engine::Handle<ui::tools::StateButton> _continueButton;
    std::vector<ReasonSelector> _selectors;
    std::vector<engine::Handle<engine::SceneObject>> _selectorsToRandomize;
    engine::Handle<engine::SceneObject> _inputForm;
    engine::Handle<engine::InputField> _inputField;
    std::vector<engine::Handle<engine::SceneObject>> _wrongInputIndicators;
    int _maxInputCharacters = 300;
    engine::Handle<engine::UiText> _charactersText;
    std::vector<engine::Handle<ui::tools::StateButton>> _closeButton;
    engine::Handle<engine::SceneObject> _feddbackView;
    engine::Handle<engine::SceneObject> _thanksView;
    engine::Handle<engine::RectTransform> _contentHolder;

    engine::Event<> ContinueClicked;
    // The row's index in _selectors and its reason.
    engine::Event<size_t, const std::string&> ReasonSelected;
    engine::Event<const std::string&> InputEndEdit;
    engine::Event<> CloseClicked;

    // The form afresh: empty text, no reason, scrolled to the top, the free text hidden and the
    // rows of _selectorsToRandomize in a new order among their places.
    void Show() override;
    void Hide() override;
    // Exactly one row selected.
    void SelectReason(size_t index);
    // Hidden now; the layout is rebuilt a moment later, once the block's size counts.
    void SetInputFormVisible(bool visible);
    void SetContinueAvailable(bool available);
    void SetWrongInputShown(bool shown);
    // The text field left, the form hidden and the thanks shown.
    void ShowThanks();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Connect();
    void Disconnect();
    void UnselectAll();
    void ShowCounter(size_t length);
    void ShuffleRows();
    void StopLayoutRebuild();

    std::vector<engine::ListenerId> _selectorListeners;
    std::vector<std::pair<engine::Handle<ui::tools::StateButton>, engine::ListenerId>> _closeListeners;
    engine::ListenerId _continueListener = 0, _endEditListener = 0, _changeListener = 0;
    engine::Task<> _layoutRebuild;
};

class DeleteFeedbackScreenController final : public ui::core::ScreenController<DeleteFeedbackScreenView> {
public:
    static constexpr std::string_view FromDeleteFeedbackQuickAction = "delete_feedback_QuickAction";
    static constexpr std::string_view TechnicalIssues = "Technical issues";
    static constexpr std::string_view ContactSupport = "Contact support";

    // Throws std::invalid_argument without a view factory.
    explicit DeleteFeedbackScreenController(std::shared_ptr<ui::core::IScreenViewFactory> viewFactory);

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::DeleteFeedback; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

    bool IsReasonToShownInputForm() const { return _reason == TechnicalIssues; }

protected:
    DeleteFeedbackScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void ReasonSelected(size_t index, const std::string& reason);
    void InputEndEdit(const std::string& text);
    void Refresh();
    void Continue();
    void Close();

    std::shared_ptr<ui::core::IScreenViewFactory> _viewFactory;
    ui::core::ScreenDataPtr _screenData;
    std::string _reason;
    std::string _input;
    std::vector<engine::ListenerId> _viewListeners;
};

void RegisterDeleteFeedbackTypes(engine::TypeRegistry& registry);

}  // namespace screens::feedback
