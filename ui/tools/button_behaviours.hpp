#pragma once
// Small button tools: command objects that hold a button's action, graphics recoloured when a
// button's interactivity changes, and a button that tints several graphics at once.

#include "engine/scene/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"

#include <functional>
#include <vector>

namespace ui::tools {

class ButtonBehaviour {
public:
    explicit ButtonBehaviour(std::function<void()> action = {}) : ButtonAction(std::move(action)) {}
    virtual ~ButtonBehaviour() = default;
    // Calls the action when one is set.
    virtual void Invoke() {
        if (ButtonAction) ButtonAction();
    }
    std::function<void()> ButtonAction;
};

template <class T>
class ParamButtonBehaviour {
public:
    explicit ParamButtonBehaviour(std::function<void(T)> action = {}) : ButtonAction(std::move(action)) {}
    virtual ~ParamButtonBehaviour() = default;
    virtual void Invoke(T param) {
        if (ButtonAction) ButtonAction(std::move(param));
    }
    std::function<void(T)> ButtonAction;
};

struct ImageColor {
    engine::Handle<engine::Graphic> Graphic;
    glm::vec4 UnInteractableColor{1};
    glm::vec4 InteractableColor{1};
    void SetColor(bool interactable) {
        if (auto* graphic = Graphic.TryGet()) graphic->color = interactable ? InteractableColor : UnInteractableColor;
    }
};

// Applies the colours on changes of the button's interactable flag after creation, never for the
// starting flag (the authored colours stand for it).
class InteractableColorState final : public engine::Component {
public:
    engine::Handle<engine::Button> button;  // the button on the same object when left empty
    std::vector<ImageColor> imagesStates;

protected:
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;

private:
    bool _previousInteractableState = true;
};

class MultiImageTargetGraphics final : public engine::Component {
public:
    std::vector<engine::Handle<engine::Graphic>> targetGraphics;
    const std::vector<engine::Handle<engine::Graphic>>& GetTargetGraphics() const { return targetGraphics; }
};

// Cross-fades every graphic of the MultiImageTargetGraphics on its object to the state's colour,
// in unscaled time.
class MultiImageButton final : public engine::Button {
public:
    static constexpr float FadeDuration = 0.1f;  // seconds

protected:
    void DoStateTransition(engine::SelectionState state) override;

private:
    engine::Handle<MultiImageTargetGraphics> _targetGraphics;
};

}  // namespace ui::tools
