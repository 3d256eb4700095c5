#pragma once
// The answers a question view offers: each selector wraps one control (a button, or a text field
// with its confirm button), stands for one answer text and reports a choice. The progress bar
// shows the parent's place in the flow as a row of points.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class InputField;
class SceneObject;
class TypeRegistry;
class UiImage;
}  // namespace engine

namespace ui::buttons {
class UIButton;
}

namespace screens::questions {

// An authored record of a view's `answers`; it listens to its control only between the view's
// Show and Hide.
class AnswerSelector : public std::enable_shared_from_this<AnswerSelector> {
public:
    static constexpr float DefaultInvokeClickedDelay = 0.15f;
    static void Fields(engine::FieldTable<AnswerSelector>& t);

    AnswerSelector() = default;
    explicit AnswerSelector(std::string id) : Id(std::move(id)) {}
    AnswerSelector(const AnswerSelector&) = delete;
    AnswerSelector& operator=(const AnswerSelector&) = delete;
    virtual ~AnswerSelector() = default;

    std::string Id;
    engine::Event<AnswerSelector&> Selected;

    virtual std::string Answer() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void SetActive(bool active) = 0;
    // Raises Selected at once.
    virtual void InvokeClicked() { Selected.Raise(*this); }

protected:
    // Raises Selected after `delay` seconds of scaled time, also when the view has hidden by then.
    void RaiseAfter(float delay);
};

class ButtonAnswerSelector : public AnswerSelector {
public:
    static void Fields(engine::FieldTable<ButtonAnswerSelector>& t);

    ButtonAnswerSelector() = default;
    ButtonAnswerSelector(std::string id, ui::buttons::UIButton& button, std::string answer);
    ~ButtonAnswerSelector() override;

    engine::Handle<ui::buttons::UIButton> Button;
    std::string _answer;
    bool _useManualClickedDelay = false;
    float _invokeClickedDelay = DefaultInvokeClickedDelay;

    std::string Answer() const override { return _answer; }
    void Initialize() override;
    void Dispose() override;
    void SetActive(bool active) override;
    // After _invokeClickedDelay when _useManualClickedDelay is set, else the default delay.
    void InvokeClicked() override;

private:
    engine::ListenerId _listener = 0;
};

// A typed answer, confirmed by a button; the answer is the field's text when read.
class InputAnswerSelector final : public AnswerSelector {
public:
    static void Fields(engine::FieldTable<InputAnswerSelector>& t);
    ~InputAnswerSelector() override;

    engine::Handle<engine::InputField> Input;
    engine::Handle<ui::buttons::UIButton> Button;

    std::string Answer() const override;
    void Initialize() override;
    void Dispose() override;
    void SetActive(bool active) override;
    void InvokeClicked() override;

private:
    engine::ListenerId _listener = 0;
};

class PointView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PointView>& t);
    engine::Handle<engine::UiImage> _image;
    glm::vec4 _activeColor{0.46f, 0.34f, 0.86f, 1};
    glm::vec4 _inactiveColor{0.85f, 0.83f, 0.93f, 1};

    void SetActive(bool active);
};

class ProgressBarView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ProgressBarView>& t);
    // Authored: an inactive point to copy and the object the copies go under.
    engine::Handle<PointView> _pointPrefab;
    engine::Handle<engine::SceneObject> _container;

    // Makes points until there are `count`, then shows exactly the first `count`, all unlit. Logs
    // "PointPrefab or Container is not assigned in ProgressBarView." without a prefab or container.
    void Initialize(int count);
    // Lights the points before `progress`; hidden points are coloured too.
    void SetProgress(int progress);
    const std::vector<engine::Handle<PointView>>& Points() const { return _points; }

protected:
    // The points already there: those on the bar and its active descendants, in hierarchy order.
    void OnCreated() override;

private:
    std::vector<engine::Handle<PointView>> _points;
};

void RegisterAnswerSelectorTypes(engine::TypeRegistry& registry);

}  // namespace screens::questions
