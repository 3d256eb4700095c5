/*
 * Turns a click on an answer's control into a delayed Selected event, and draws progress as a row
 * of coloured points. A selector's Initialize hooks its button; a click then waits a short delay
 * before Selected is raised with the selector itself. Dispose unhooks the button, and the
 * destructors call it too, because the listener captures a bare `this`. The progress bar works
 * apart from the selectors: its Initialize leaves the points unlit, so SetProgress has to follow
 * it.
 */
#include "screens/questions/answer_selectors.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "ui/buttons/ui_button.hpp"

namespace screens::questions {

void AnswerSelector::Fields(engine::FieldTable<AnswerSelector>& t) { t.Add("Id", &AnswerSelector::Id); }

// The selector must be owned by a shared_ptr: otherwise weak_from_this gives an empty pointer and
// the event is silently dropped. The weak pointer lets a selector die during the delay, while lock
// keeps it alive during the raise. Dispose does not cancel a raise already waiting.
void AnswerSelector::RaiseAfter(float delay) {
    std::weak_ptr<AnswerSelector> self = weak_from_this();
    foundation::CoroutineRunner::Invoke(delay, [self] {
        if (auto selector = self.lock()) selector->Selected.Raise(*selector);
    }).Forget();
}

ButtonAnswerSelector::ButtonAnswerSelector(std::string id, ui::buttons::UIButton& button, std::string answer)
    : AnswerSelector(std::move(id)), Button(&button), _answer(std::move(answer)) {}

ButtonAnswerSelector::~ButtonAnswerSelector() { ButtonAnswerSelector::Dispose(); }

void ButtonAnswerSelector::Fields(engine::FieldTable<ButtonAnswerSelector>& t) {
    t.Inherit<AnswerSelector>();
    t.Add("Button", &ButtonAnswerSelector::Button);
    t.Add("answer", &ButtonAnswerSelector::_answer);
    t.Add("useManualClickedDelay", &ButtonAnswerSelector::_useManualClickedDelay);
    t.Add("invokeClickedDelay", &ButtonAnswerSelector::_invokeClickedDelay);
}

void ButtonAnswerSelector::Initialize() {
    // Drops the earlier listener first; a second Initialize would otherwise add another, and one
    // click would raise Selected twice.
    Dispose();
    if (auto* button = Button.TryGet()) _listener = button->Clicked.Add([this] { InvokeClicked(); });
}

void ButtonAnswerSelector::Dispose() {
    // The button may be gone before its selector; then there is nothing to remove and only the id
    // is reset. An id of 0 means not listening.
    if (auto* button = Button.TryGet(); button && _listener) button->Clicked.Remove(_listener);
    _listener = 0;
}

void ButtonAnswerSelector::SetActive(bool active) {
    if (auto* button = Button.TryGet()) button->Owner().SetActive(active);
}

void ButtonAnswerSelector::InvokeClicked() {
    RaiseAfter(_useManualClickedDelay ? _invokeClickedDelay : DefaultInvokeClickedDelay);
}

InputAnswerSelector::~InputAnswerSelector() { InputAnswerSelector::Dispose(); }

void InputAnswerSelector::Fields(engine::FieldTable<InputAnswerSelector>& t) {
    t.Inherit<AnswerSelector>();
    t.Add("Input", &InputAnswerSelector::Input);
    t.Add("Button", &InputAnswerSelector::Button);
}

// The text is read anew on each call, so a handler of the delayed Selected sees the field as it is
// then, not as it was at the click.
std::string InputAnswerSelector::Answer() const {
    auto* input = Input.TryGet();
    return input ? input->Text() : std::string();
}

void InputAnswerSelector::Initialize() {
    Dispose();
    if (auto* button = Button.TryGet()) _listener = button->Clicked.Add([this] { InvokeClicked(); });
}

void InputAnswerSelector::Dispose() {
    if (auto* button = Button.TryGet(); button && _listener) button->Clicked.Remove(_listener);
    _listener = 0;
}

void InputAnswerSelector::SetActive(bool active) {
    if (auto* button = Button.TryGet()) button->Owner().SetActive(active);
}

void InputAnswerSelector::InvokeClicked() { RaiseAfter(DefaultInvokeClickedDelay); }

void PointView::Fields(engine::FieldTable<PointView>& t) {
    t.Add("image", &PointView::_image);
    t.Add("activeColor", &PointView::_activeColor).AsColor();
    t.Add("inactiveColor", &PointView::_inactiveColor).AsColor();
}

// Lit or unlit is colour alone; ProgressBarView::Initialize shows or hides the point through its
// Owner.
void PointView::SetActive(bool active) {
    if (auto* image = _image.TryGet()) image->color = active ? _activeColor : _inactiveColor;
}

void ProgressBarView::Fields(engine::FieldTable<ProgressBarView>& t) {
    t.Add("pointPrefab", &ProgressBarView::_pointPrefab);
    t.Add("container", &ProgressBarView::_container);
}

void ProgressBarView::OnCreated() {
    _points.clear();
    for (auto* point : Owner().GetComponentsInChildren<PointView>(false)) _points.emplace_back(point);
}

void ProgressBarView::Initialize(int count) {
    auto* prefab = _pointPrefab.TryGet();
    auto* container = _container.TryGet();
    if (!prefab || !container) {
        foundation::DevLog::LogError(foundation::LogTags::UI(),
                                     "PointPrefab or Container is not assigned in ProgressBarView.");
        return;
    }
    // Destroyed points go first, since the loop below compares the list's size with `count` and
    // would otherwise make too few.
    std::erase_if(_points, [](const engine::Handle<PointView>& point) { return !point.TryGet(); });
    // With 3 points and a count of 5, two are cloned; with 5 points and a count of 3, none are,
    // and the last two are hidden but kept for a later, larger count.
    while (static_cast<int>(_points.size()) < count) {
        auto& copy = engine::CloneSceneObject(prefab->Owner(), container);
        _points.emplace_back(copy.GetComponent<PointView>());
    }
    for (size_t i = 0; i < _points.size(); ++i) {
        auto& point = *_points[i];
        point.SetActive(false);
        point.Owner().SetActive(static_cast<int>(i) < count);
    }
}

// A progress of 2 lights points 0 and 1; zero or less lights none, and a value past the last point
// lights them all.
void ProgressBarView::SetProgress(int progress) {
    for (size_t i = 0; i < _points.size(); ++i)
        if (auto* point = _points[i].TryGet()) point->SetActive(static_cast<int>(i) < progress);
}

void RegisterAnswerSelectorTypes(engine::TypeRegistry& registry) {
    registry.Add<ButtonAnswerSelector, AnswerSelector>("ButtonAnswerSelector");
    registry.Add<InputAnswerSelector, AnswerSelector>("InputAnswerSelector");
    registry.Add<PointView>("PointView");
    registry.Add<ProgressBarView>("ProgressBarView");
}

}  // namespace screens::questions
