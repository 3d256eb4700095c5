#pragma once
// The base of every developer panel: a view shown and hidden as a whole, whose close buttons ask
// to close it. Whoever opened the panel hears CloseClicked and hides it. The options-switch panel
// adds a set of options folded behind an open button.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace engine {
class Button;
class SceneObject;
template <class T>
class FieldTable;
}  // namespace engine

namespace ui::development {

class DevelopmentView : public engine::Component {
public:
    // The object shown and hidden; the panel's own object when left empty.
    engine::Handle<engine::SceneObject> View;
    std::vector<engine::Handle<engine::Button>> closeButtons;
    static void Fields(engine::FieldTable<DevelopmentView>& t);

    bool IsShown() const noexcept { return _isShown; }
    engine::Event<> CloseClicked;

    virtual void Show();
    virtual void Hide();
    virtual void OnCloseClicked();

protected:
    engine::SceneObject& ViewObject() const;
    void SetShown(bool shown) { _isShown = shown; }

private:
    void ListenToCloseButtons(bool listen);
    bool _isShown = false;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _closeListeners;
};

class SwitchOptionsView : public DevelopmentView {
public:
    ~SwitchOptionsView() override;
    static void Fields(engine::FieldTable<SwitchOptionsView>& t);
    // Both buttons switch the options; given once, when the panel is made.
    void Bind(engine::SceneObject& optionPanel, engine::Button& openSettings, engine::Button& closeSettings);

    void Show() override;
    void SwitchOptions();
    void SetOptionsState(bool shown);
    bool OptionsShown() const noexcept { return _isOptionsShown; }

protected:
    // Authored with its panel and buttons: listens to them as Bind does.
    void OnCreated() override;

private:
    engine::Handle<engine::SceneObject> _optionPanel;
    engine::Handle<engine::Button> _openSettingsButton;
    engine::Handle<engine::Button> _closeSettingsButton;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _switchListeners;
    bool _isOptionsShown = false;
};

}  // namespace ui::development
