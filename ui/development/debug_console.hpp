#pragma once
// The in-app debug console of development mode: a small button over every screen that opens the
// console's panel, where the options given by the developer configurators are listed by category.
// An action option runs its action when touched; a value option shows its value and steps to the
// next one. The panel also offers the bug report when a handler is set. Nothing of it is drawn
// until it is initialised, which only development mode does. Its canvas lies above every screen
// and below the system's dialogs; every target is at least TargetSize canvas units square.

#include "engine/core/object.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/text_settings.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Dropdown;
class InputField;
class Scene;
class SceneObject;
class UiText;
}  // namespace engine

namespace ui::development {

struct ConsoleOption {
    std::string name;
    std::string category;
    int sortPriority = 0;
    // An action option runs `action`; a value option has `choices`, `get` and `set` (indices into
    // the choices).
    std::function<void()> action;
    std::vector<std::string> choices;
    std::function<size_t()> get;
    std::function<void(size_t)> set;

    bool IsValue() const { return static_cast<bool>(get); }
    // The caption of its button: the name, and for a value option ": " and its value.
    std::string Caption() const;
    // Runs the action, or sets the value that follows the current one (the first after the last).
    void Choose() const;

    static std::shared_ptr<ConsoleOption> Action(std::string name, std::string category, int sortPriority,
                                                 std::function<void()> action);
    static std::shared_ptr<ConsoleOption> Value(std::string name, std::vector<std::string> choices,
                                                std::function<size_t()> get, std::function<void(size_t)> set,
                                                std::string category, int sortPriority);
};
using ConsoleOptionPtr = std::shared_ptr<ConsoleOption>;

// The look of the development tools, plainly not part of the child's app: a dark card, grey keys,
// white words.
class ConsoleLook final {
public:
    static glm::vec4 Card();
    static glm::vec4 Key();
    static glm::vec4 Chosen();
    static glm::vec4 Words();
    // Words on the object, shrunk to fit down to half their size.
    static engine::UiText& WordsOn(engine::SceneObject& object, const engine::Ref<engine::FontLibrary>& fonts,
                                   const std::string& text, float size, bool leftAligned = false);
    // A rounded key with its caption, painted by state, as a child of `parent`.
    static engine::Button& KeyOn(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                                 glm::vec4 color, const engine::Ref<engine::FontLibrary>& fonts);

    // A grey key filling `object` that shows its chosen option and lists every option under it when
    // touched.
    static engine::Dropdown& DropdownOn(engine::SceneObject& object, const engine::Ref<engine::FontLibrary>& fonts);

    // A white rounded field filling `object` that the developer types into: its dark words of
    // `size`, inset by `textInset` from the field's edges (the size delta of their box).
    struct FieldLook {
        float size = 28;
        glm::vec2 textInset{-24, -8};
        float cornerRadius = 12;
        engine::VerticalAlignment vertical = engine::VerticalAlignment::Middle;
    };
    static engine::InputField& FieldOn(engine::SceneObject& object, const engine::Ref<engine::FontLibrary>& fonts,
                                       const FieldLook& look);

    // A developer panel's frame at the root of `scene`: its own canvas over the screen's, a dim
    // over the screen and a card of `width` in the middle, as tall as the screen allows, with the
    // title in its top left corner and the close key ("CloseButton") in its top right one. The card
    // is `width` wide where the screen allows, narrower on a narrow screen: `width` tells which.
    struct PanelFrame {
        engine::SceneObject& root;
        engine::SceneObject& card;
        engine::Button& close;
        float width;
    };
    static constexpr float PanelInset = 24;  // between the card's edge and what it holds
    static PanelFrame PanelOn(engine::Scene& scene, const std::string& name, const std::string& title, float width,
                              glm::ivec2 screenPixels, const engine::Ref<engine::FontLibrary>& fonts);
};

class DebugConsole final {
public:
    static constexpr int CanvasOrder = 31000;  // under the system's dialogs
    static constexpr float TargetSize = 96;    // canvas units of a 1280 x 720 reference
    static constexpr size_t OptionsPerPage = 8;
    static constexpr std::string_view BugReportCaption = "Report a bug";

    // `screenPixels` tells the screen's size whenever the console is drawn.
    DebugConsole(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // The app's console, or null when none is installed.
    static DebugConsole* Current();
    static void Install(std::shared_ptr<DebugConsole> console);
    static void Uninstall();

    // Draws the open button; does nothing when already initialised.
    void Initialize();
    bool IsInitialized() const;
    // An option is kept once; removing an unknown one does nothing.
    void AddOption(const ConsoleOptionPtr& option);
    void RemoveOption(const ConsoleOptionPtr& option);
    // The options in the order they are listed: by category (first seen first), then sort
    // priority, then order of adding.
    std::vector<ConsoleOptionPtr> Options() const;
    std::vector<std::string> Categories() const;

    // Opens or closes the panel over the screen.
    void Open();
    void Close();
    bool IsOpen() const;
    // Hides everything of the console while a developer panel stands in its place, and brings it
    // back as it was.
    void HidePanel();
    void ShowPanel();
    bool IsHidden() const;
    // Closes the panel, and takes the console off the screen when no option is left in it;
    // Initialize draws it again.
    void Destroy();

    // Shows the bug-report button on the panel, which closes the panel and calls `handler`.
    void SetBugReportHandler(std::function<void()> handler);

    // The drawn console ("DebugConsole", with "OpenButton" and, while open, "Panel"), or null.
    engine::SceneObject* Root() const;
    // The category and page shown by the open panel.
    void SelectCategory(const std::string& category);
    void SelectPage(size_t page);

private:
    struct State;
    void Redraw();
    std::shared_ptr<State> _state;
};

}  // namespace ui::development
