/*
 * Draws the development tools out of kit parts and runs the debug console from one shared state.
 * Changes to the options, category or page are written to that state, and Redraw then drops the
 * drawn tree and builds another from it, so no key is updated in place. A press on a key comes
 * back through a callback into the same methods, which leads to the next redraw. Hiding only
 * switches the drawn tree off. Options can be added before Initialize, but nothing is drawn until
 * it has been called.
 */
#include "ui/development/debug_console.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>
#include <tuple>

namespace ui::development {

namespace {

using Kit = tools::KitDrawing;

// The card is 720 - 48 = 672 units high, and its rows are fitted to that. Measured from its
// middle, the body starts at 336 - 24 - 96 - 16 = 200. Five category keys of 96 with gaps of 8
// take 512 and end at -312, exactly the lower margin, so a sixth slot would not fit.
constexpr float Margin = 24, Gap = 8, HeaderHeight = DebugConsole::TargetSize, CategoryWidth = 260;
constexpr float CardHeight = 720 - 2 * Margin, CardWidest = 1200, BugButtonWidth = 260, CloseWidth = 160;
constexpr size_t CategorySlots = 5, OptionColumns = 2;

}  // namespace

glm::vec4 ConsoleLook::Card() { return Kit::Hex(0x24242C); }
glm::vec4 ConsoleLook::Key() { return Kit::Hex(0x474757); }
glm::vec4 ConsoleLook::Chosen() { return Kit::Hex(0x6C5CE7); }
glm::vec4 ConsoleLook::Words() { return Kit::Hex(0xFFFFFF); }

// Rich text is off, so a caption that holds markup is shown as written. The size shrinks from
// `size` to half of it, 26 to 13 for a key.
engine::UiText& ConsoleLook::WordsOn(engine::SceneObject& object, const engine::Ref<engine::FontLibrary>& fonts,
                                     const std::string& text, float size, bool leftAligned) {
    auto& label = object.AddComponent<engine::UiText>(fonts);
    engine::TextSettings settings;
    settings.font = std::string(tools::LocalizedText::DefaultFamily);
    settings.size = size;
    settings.color = Words();
    settings.horizontal = leftAligned ? engine::HorizontalAlignment::Left : engine::HorizontalAlignment::Center;
    settings.vertical = engine::VerticalAlignment::Middle;
    settings.richText = false;
    settings.autoSize = true;
    settings.maxSize = size;
    settings.minSize = size * 0.5f;
    label.SetSettings(settings);
    label.SetText(text);
    // The words let touches through to the key they lie on.
    label.raycastTarget = false;
    return label;
}

// The label is stretched over the key and kept 8 units from its sides and 4 from its top and
// bottom. The button comes back without a listener: the caller adds its own to Clicked and places
// the key.
engine::Button& ConsoleLook::KeyOn(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                                   glm::vec4 color, const engine::Ref<engine::FontLibrary>& fonts) {
    auto& object = Kit::Child(parent, name);
    auto& face = Kit::Fill(object, color, Kit::RoundedSprite(20));
    auto& button = object.AddComponent<engine::Button>();
    Kit::PaintButton(button, face, color);
    auto& label = Kit::Child(object, "Label");
    Kit::Place(label, {0, 0}, {1, 1}, {0, 0}, {-16, -8});
    WordsOn(label, fonts, caption, 26);
    return button;
}

// The caption starts empty and the list has no entries yet; the caller fills it. Rows are as high
// as the console's keys, so they are as easy to touch.
engine::Dropdown& ConsoleLook::DropdownOn(engine::SceneObject& object, const engine::Ref<engine::FontLibrary>& fonts) {
    auto& face = Kit::Fill(object, Key(), Kit::RoundedSprite(20));
    auto& caption = WordsOn(Kit::Child(object, "Label"), fonts, "", 26);
    Kit::Place(caption.Owner(), {0, 0}, {1, 1}, {0, 0}, {-16, -8});
    auto& dropdown = object.AddComponent<engine::Dropdown>();
    dropdown.captionText = engine::Handle<engine::UiText>(&caption);
    dropdown.fonts = fonts;
    dropdown.itemText.size = 26;
    dropdown.itemText.color = Kit::Hex(0x1C1C1E);
    dropdown.itemText.vertical = engine::VerticalAlignment::Middle;
    dropdown.itemHeight = DebugConsole::TargetSize;
    Kit::PaintButton(dropdown, face, Key());
    return dropdown;
}

// Rich text is off here too, so that what is typed or pasted stays visible character by character.
// The field's text component must be linked to the label made here, since the label is a separate
// child object.
engine::InputField& ConsoleLook::FieldOn(engine::SceneObject& object, const engine::Ref<engine::FontLibrary>& fonts,
                                         const FieldLook& look) {
    Kit::Fill(object, Kit::Hex(0xFFFFFF), Kit::RoundedSprite(look.cornerRadius));
    auto& textObject = Kit::Child(object, "Text");
    Kit::Place(textObject, {0, 0}, {1, 1}, {0, 0}, look.textInset);
    auto& text = textObject.AddComponent<engine::UiText>(fonts);
    engine::TextSettings settings;
    settings.size = look.size;
    settings.color = Kit::Hex(0x1C1C1E);
    settings.vertical = look.vertical;
    settings.richText = false;
    text.SetSettings(settings);
    text.raycastTarget = false;
    auto& field = object.AddComponent<engine::InputField>();
    field.textComponent = engine::Handle<engine::UiText>(&text);
    return field;
}

// The frame holds references into the scene, so it must not be used once the root object is
// destroyed. Its canvas has the same order as the console's own, and the configurator hides the
// console while a panel is shown.
ConsoleLook::PanelFrame ConsoleLook::PanelOn(engine::Scene& scene, const std::string& name, const std::string& title,
                                             float width, glm::ivec2 screenPixels,
                                             const engine::Ref<engine::FontLibrary>& fonts) {
    constexpr float KeySize = DebugConsole::TargetSize;
    auto& root = scene.CreateObject(name);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = DebugConsole::CanvasOrder;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = Kit::ReferenceResolution;
    scaler.mode = engine::ScaleMode::ScaleWithShorterSide;
    canvas.Fit(screenPixels);
    auto& dim = Kit::Child(root, "Dim");
    Kit::Place(dim, {0, 0}, {1, 1});
    Kit::Fill(dim, {0, 0, 0, 0.5f}, nullptr);
    // No wider than the screen allows: a narrow screen gets a narrower card.
    width = Kit::CardWidthOn(root, width);
    auto& card = Kit::Child(root, "Card");
    Kit::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, Kit::ReferenceResolution.y - 2 * Margin});
    Kit::Fill(card, Card(), Kit::RoundedSprite(20));
    auto& close = KeyOn(card, "CloseButton", "Close", Key(), fonts);
    Kit::Place(close.Owner(), {1, 1}, {1, 1}, {-PanelInset - CloseWidth / 2, -PanelInset - KeySize / 2},
               {CloseWidth, KeySize});
    auto& heading = Kit::Child(card, "Title");
    // The title gets what the close key leaves: for a card 1000 wide, 1000 - 48 - 160 - 8 = 784.
    // It then ends at 808 from the left edge, 8 short of the key at 816.
    float headingWidth = width - 2 * PanelInset - CloseWidth - Gap;
    Kit::Place(heading, {0, 1}, {0, 1}, {PanelInset + headingWidth / 2, -PanelInset - KeySize / 2}, {headingWidth, 60});
    WordsOn(heading, fonts, title, 34, true);
    return {root, card, close, width};
}

// `get` is asked anew at each call, so the caption is only as fresh as the last redraw. An index
// outside the choices gives "?" instead of reading past the end.
std::string ConsoleOption::Caption() const {
    if (!IsValue()) return name;
    size_t index = get();
    return name + ": " + (index < choices.size() ? choices[index] : std::string("?"));
}

void ConsoleOption::Choose() const {
    if (!IsValue()) {
        if (action) action();
        return;
    }
    // A value option without choices or without a setter can only be read. With two choices, index
    // 0 goes to 1 and index 1 goes back to 0; an index already out of range, such as 7, also leads
    // to 0.
    if (choices.empty() || !set) return;
    size_t index = get();
    set(index + 1 < choices.size() ? index + 1 : 0);
}

// `get` stays empty, and that alone marks the option as an action.
std::shared_ptr<ConsoleOption> ConsoleOption::Action(std::string name, std::string category, int sortPriority,
                                                     std::function<void()> action) {
    auto option = std::make_shared<ConsoleOption>();
    option->name = std::move(name);
    option->category = std::move(category);
    option->sortPriority = sortPriority;
    option->action = std::move(action);
    return option;
}

// `get` must hold a function: without it the option counts as an action that has nothing to run.
std::shared_ptr<ConsoleOption> ConsoleOption::Value(std::string name, std::vector<std::string> choices,
                                                    std::function<size_t()> get, std::function<void(size_t)> set,
                                                    std::string category, int sortPriority) {
    auto option = std::make_shared<ConsoleOption>();
    option->name = std::move(name);
    option->choices = std::move(choices);
    option->get = std::move(get);
    option->set = std::move(set);
    option->category = std::move(category);
    option->sortPriority = sortPriority;
    return option;
}

// Held by a shared pointer so that the callbacks of drawn keys can keep a weak one and notice when
// the console is gone.
struct DebugConsole::State {
    engine::Ref<engine::FontLibrary> fonts;
    std::function<glm::ivec2()> screenPixels;
    bool initialized = false;
    bool open = false;
    // Kept apart from `open`, so a panel that was open before hiding is open again afterwards.
    bool hidden = false;
    std::vector<ConsoleOptionPtr> options;
    std::function<void()> bugReport;
    // May name a category that no longer has options; Redraw then replaces it with the first one.
    // `page` and `firstCategory` are likewise checked there and not where they are set.
    std::string category;
    size_t page = 0;
    size_t firstCategory = 0;
    // The object can be destroyed from elsewhere, so each use goes through TryGet.
    engine::Handle<engine::SceneObject> root;
};

namespace {

// Made at the first call, so it does not depend on the order in which other statics are set up.
std::shared_ptr<DebugConsole>& InstalledConsole() {
    static std::shared_ptr<DebugConsole> console;
    return console;
}

}  // namespace

// The pointer does not keep the console alive. Fetch it again for each use, as the configurator
// does, since Install or Uninstall may drop the last owner.
DebugConsole* DebugConsole::Current() { return InstalledConsole().get(); }
void DebugConsole::Install(std::shared_ptr<DebugConsole> console) { InstalledConsole() = std::move(console); }
void DebugConsole::Uninstall() { InstalledConsole().reset(); }

DebugConsole::DebugConsole(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels)
    : _state(std::make_shared<State>()) {
    _state->fonts = std::move(fonts);
    _state->screenPixels = std::move(screenPixels);
}

// The drawn tree belongs to a scene and not to this object, so it has to be taken down here or its
// keys would stay on the screen.
DebugConsole::~DebugConsole() {
    if (auto* root = _state->root.TryGet()) root->Destroy();
}

// `screenPixels` is called during the redraw, so it must be set and able to answer by now.
void DebugConsole::Initialize() {
    if (_state->initialized) return;
    _state->initialized = true;
    _state->open = false;
    _state->hidden = false;
    Redraw();
}

bool DebugConsole::IsInitialized() const { return _state->initialized; }

// Options are compared by pointer: two made with the same name and category are both listed. A
// closed console shows no options, so only an open one is redrawn.
void DebugConsole::AddOption(const ConsoleOptionPtr& option) {
    if (!option || std::find(_state->options.begin(), _state->options.end(), option) != _state->options.end()) return;
    _state->options.push_back(option);
    if (_state->open) Redraw();
}

// Removing can change the order of the categories, which follows the options left. With A, B, A in
// the list, taking out the first A puts B in front.
void DebugConsole::RemoveOption(const ConsoleOptionPtr& option) {
    auto found = std::find(_state->options.begin(), _state->options.end(), option);
    if (found == _state->options.end()) return;
    _state->options.erase(found);
    if (_state->open) Redraw();
}

std::vector<std::string> DebugConsole::Categories() const {
    std::vector<std::string> categories;
    for (const auto& option : _state->options)
        if (std::find(categories.begin(), categories.end(), option->category) == categories.end())
            categories.push_back(option->category);
    return categories;
}

std::vector<ConsoleOptionPtr> DebugConsole::Options() const {
    auto categories = Categories();
    const auto& options = _state->options;
    // The category from the same list is always found. The index as the last part makes each rank
    // unique, so equal priorities keep their order of adding although std::sort does not promise
    // that. Lower priorities come first: in one category, priorities 5, 0, 0 at indices 0, 1, 2
    // are listed as 1, 2, 0.
    auto rank = [&](size_t index) {
        auto category = std::find(categories.begin(), categories.end(), options[index]->category);
        return std::tuple(category - categories.begin(), options[index]->sortPriority, index);
    };
    std::vector<size_t> order(options.size());
    for (size_t index = 0; index < order.size(); ++index) order[index] = index;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
    std::vector<ConsoleOptionPtr> listed;
    for (auto index : order) listed.push_back(options[index]);
    return listed;
}

// While the console is hidden this still marks the panel open and builds it, but it is seen only
// after ShowPanel.
void DebugConsole::Open() {
    if (!_state->initialized) return;
    _state->open = true;
    Redraw();
}

void DebugConsole::Close() {
    if (!_state->open) return;
    _state->open = false;
    Redraw();
}

bool DebugConsole::IsOpen() const { return _state->open; }

// The flag is needed besides switching the object off, because a redraw in the meantime makes a
// new root.
void DebugConsole::HidePanel() {
    _state->hidden = true;
    if (auto* root = _state->root.TryGet()) root->SetActive(false);
}

void DebugConsole::ShowPanel() {
    _state->hidden = false;
    if (auto* root = _state->root.TryGet()) root->SetActive(true);
}

bool DebugConsole::IsHidden() const { return _state->hidden; }

// The caller's options must be removed before this call, since any option left makes the console
// stay initialised. The chosen category and the bug report handler are kept either way.
void DebugConsole::Destroy() {
    auto& state = *_state;
    state.open = false;
    state.hidden = false;
    state.page = 0;
    state.firstCategory = 0;
    // Options another configurator still holds keep the console on the screen, closed.
    if (!state.options.empty()) {
        Redraw();
        return;
    }
    if (auto* root = state.root.TryGet()) root->Destroy();
    state.root = {};
    state.initialized = false;
}

// An empty handler takes the button away again.
void DebugConsole::SetBugReportHandler(std::function<void()> handler) {
    _state->bugReport = std::move(handler);
    if (_state->open) Redraw();
}

engine::SceneObject* DebugConsole::Root() const { return _state->root.TryGet(); }

// The page goes back to the first, as the old number belonged to another category's list.
void DebugConsole::SelectCategory(const std::string& category) {
    _state->category = category;
    _state->page = 0;
    if (_state->open) Redraw();
}

// A page past the end is not cut to the last one: Redraw turns page 5 of 3 into the first.
void DebugConsole::SelectPage(size_t page) {
    _state->page = page;
    if (_state->open) Redraw();
}

// The old tree goes first and the handle is cleared, so an early return leaves Root null and no
// stale object behind.
void DebugConsole::Redraw() {
    auto& state = *_state;
    if (auto* old = state.root.TryGet()) old->Destroy();
    state.root = {};
    if (!state.initialized) return;
    // Made where objects outlive scenes: a scene's configurator may take its options away while
    // that scene unloads.
    auto& root = engine::SceneManager::Current().PersistentScene().CreateObject("DebugConsole");
    state.root = engine::Handle<engine::SceneObject>(&root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = CanvasOrder;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = Kit::ReferenceResolution;
    scaler.mode = engine::ScaleMode::ScaleWithShorterSide;
    // The card's width is worked out below from this canvas's scale factor, so the scaler is set
    // and the canvas fitted before that.
    canvas.Fit(state.screenPixels());
    // A new root would otherwise appear over the developer panel for which the console was hidden.
    if (state.hidden) root.SetActive(false);
    const auto& fonts = state.fonts;
    auto rounded = Kit::RoundedSprite(20);
    std::weak_ptr<State> weak = _state;
    // Every press goes through the console's own state, so that a press on a panel already
    // redrawn reaches nothing.
    auto key = [&](engine::SceneObject& parent, const std::string& name, const std::string& caption, glm::vec4 color,
                   std::function<void(DebugConsole&)> pressed) -> engine::SceneObject& {
        auto& button = ConsoleLook::KeyOn(parent, name, caption, color, fonts);
        // `pressed` is captured by copy, because the press comes long after this function has
        // returned. `this` is used only if the weak pointer still finds the console's state.
        button.Clicked.Add([this, weak, pressed] {
            if (weak.lock()) pressed(*this);
        });
        return button.Owner();
    };

    // Pixels turned into canvas units: 2560 pixels at a scale factor of 2 are 1280 units.
    float width = static_cast<float>(state.screenPixels().x) / canvas.ScaleFactor();
    if (!state.open) {
        auto& open = key(root, "OpenButton", "DEV", glm::vec4(glm::vec3(ConsoleLook::Key()), 0.85f),
                         [](DebugConsole& console) { console.Open(); });
        // The bottom right corner, which no screen of the app fills: Tibo stands at the left, the
        // way home and the parents' bar lie at the top.
        Kit::Place(open, {1, 0}, {1, 0}, {-Margin / 2 - TargetSize / 2, Margin / 2 + TargetSize / 2},
                   {TargetSize, TargetSize});
        return;
    }

    auto& panel = Kit::Child(root, "Panel");
    Kit::Place(panel, {0, 0}, {1, 1});
    Kit::Fill(panel, {0, 0, 0, 0.5f}, nullptr);  // takes every touch around the card
    // On 1280 units the card gets its full 1200; on 1000 it gets 952, leaving a margin on both
    // sides.
    float cardWidth = std::min(CardWidest, width - 2 * Margin);
    auto& card = Kit::Child(panel, "Card");
    Kit::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {cardWidth, CardHeight});
    Kit::Fill(card, ConsoleLook::Card(), rounded);
    // Positions are measured from the middle of the card with y upwards. For a card 1200 wide,
    // `left` is -576 and `top` is 312.
    float left = -cardWidth / 2 + Margin, top = CardHeight / 2 - Margin;

    auto& title = Kit::Child(card, "Title");
    // A card 1200 wide leaves 1200 - 72 - 160 = 968 for the title, or 700 with the bug report key
    // beside it.
    float titleWidth = cardWidth - 3 * Margin - CloseWidth - (state.bugReport ? BugButtonWidth + Gap : 0);
    Kit::Place(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {left + titleWidth / 2, top - HeaderHeight / 2},
               {titleWidth, HeaderHeight});
    ConsoleLook::WordsOn(title, fonts, "Development", 36, true);
    float right = cardWidth / 2 - Margin;
    auto& close = key(card, "CloseButton", "Close", ConsoleLook::Key(), [](DebugConsole& console) { console.Close(); });
    Kit::Place(close, {0.5f, 0.5f}, {0.5f, 0.5f}, {right - CloseWidth / 2, top - HeaderHeight / 2},
               {CloseWidth, HeaderHeight});
    if (state.bugReport) {
        auto& report = key(card, "BugReportButton", std::string(BugReportCaption), ConsoleLook::Chosen(),
                           [weak](DebugConsole& console) {
                               // Copied before closing, so the handler runs with the panel already
                               // gone, and keeps running unharmed if it sets another handler.
                               auto handler = weak.lock()->bugReport;
                               console.Close();
                               if (handler) handler();
                           });
        Kit::Place(report, {0.5f, 0.5f}, {0.5f, 0.5f},
                   {right - CloseWidth - Gap - BugButtonWidth / 2, top - HeaderHeight / 2},
                   {BugButtonWidth, HeaderHeight});
    }

    auto categories = Categories();
    // Without options the panel is just its header, with the close key still in reach.
    if (categories.empty()) return;
    // The first opening, or the removal of the chosen category's last option, ends up here.
    if (std::find(categories.begin(), categories.end(), state.category) == categories.end()) {
        state.category = categories.front();
        state.page = 0;
    }
    float bodyTop = top - HeaderHeight - 2 * Gap;
    // More categories than slots: the last slot steps through the rest.
    bool stepping = categories.size() > CategorySlots;
    // With seven categories four are shown, then the next three, then the first four again.
    size_t shown = stepping ? CategorySlots - 1 : categories.size();
    if (state.firstCategory >= categories.size()) state.firstCategory = 0;
    for (size_t slot = 0; slot < shown && state.firstCategory + slot < categories.size(); ++slot) {
        const auto& category = categories[state.firstCategory + slot];
        // Object names carry the slot and not the category. The category's name is copied into the
        // callback, since the list it comes from ends with this function.
        auto& object = key(card, "Category" + std::to_string(slot), category,
                           category == state.category ? ConsoleLook::Chosen() : ConsoleLook::Key(),
                           [category](DebugConsole& console) { console.SelectCategory(category); });
        Kit::Place(object, {0.5f, 0.5f}, {0.5f, 0.5f},
                   {left + CategoryWidth / 2, bodyTop - TargetSize / 2 - slot * (TargetSize + Gap)},
                   {CategoryWidth, TargetSize});
    }
    if (stepping) {
        auto& more =
            key(card, "MoreCategories", "More\u2026", ConsoleLook::Key(), [weak, shown](DebugConsole& console) {
                // The step is checked against the categories at the time of the press, not those
                // at drawing. The chosen category does not change, so its key may move out of
                // view.
                auto held = weak.lock();
                held->firstCategory += shown;
                if (held->firstCategory >= console.Categories().size()) held->firstCategory = 0;
                console.Redraw();
            });
        Kit::Place(more, {0.5f, 0.5f}, {0.5f, 0.5f},
                   {left + CategoryWidth / 2, bodyTop - TargetSize / 2 - shown * (TargetSize + Gap)},
                   {CategoryWidth, TargetSize});
    }

    std::vector<ConsoleOptionPtr> listed;
    // Taken from Options and not from the raw list, which keeps the sorted order.
    for (const auto& option : Options())
        if (option->category == state.category) listed.push_back(option);
    // Rounded up: 8 options make one page, 9 make two. The category was taken from the options, so
    // there is at least one page.
    size_t pages = (listed.size() + OptionsPerPage - 1) / OptionsPerPage;
    if (state.page >= pages) state.page = 0;
    float areaLeft = left + CategoryWidth + Margin;
    float areaWidth = cardWidth / 2 - Margin - areaLeft;
    // For a card 1200 wide the area is 868 and each column (868 - 8) / 2 = 430.
    float columnWidth = (areaWidth - Gap * (OptionColumns - 1)) / OptionColumns;
    for (size_t index = state.page * OptionsPerPage; index < listed.size() && index < (state.page + 1) * OptionsPerPage;
         ++index) {
        // The place on the page, filled row by row: on the second page, index 11 is place 3, in
        // column 1 of row 1.
        size_t place = index - state.page * OptionsPerPage;
        size_t column = place % OptionColumns, row = place / OptionColumns;
        auto option = listed[index];
        // The callback shares ownership of the option, so it lives at least as long as its key's
        // callback.
        auto& object = key(card, "Option" + std::to_string(place), option->Caption(), ConsoleLook::Key(),
                           [option](DebugConsole& console) {
                               option->Choose();
                               // A value option shows its new value; an action may have closed the panel.
                               if (console.IsOpen()) console.Redraw();
                           });
        Kit::Place(object, {0.5f, 0.5f}, {0.5f, 0.5f},
                   {areaLeft + columnWidth / 2 + column * (columnWidth + Gap),
                    bodyTop - TargetSize / 2 - row * (TargetSize + Gap)},
                   {columnWidth, TargetSize});
    }
    if (pages > 1) {
        // Four rows of options end at -208 and the pager's top is at -216, so a full page leaves
        // exactly one gap between them.
        float pagerY = -CardHeight / 2 + Margin + TargetSize / 2;
        // `pages` is added before subtracting because the page is unsigned: from page 0 of 3 this
        // gives 2, the last.
        auto& previous = key(card, "PreviousPage", "\u2039", ConsoleLook::Key(), [pages](DebugConsole& console) {
            console.SelectPage((console._state->page + pages - 1) % pages);
        });
        Kit::Place(previous, {0.5f, 0.5f}, {0.5f, 0.5f}, {areaLeft + TargetSize / 2, pagerY}, {TargetSize, TargetSize});
        // From the last page, 2 of 3, this goes back to 0.
        auto& next = key(card, "NextPage", "\u203A", ConsoleLook::Key(),
                         [pages](DebugConsole& console) { console.SelectPage((console._state->page + 1) % pages); });
        Kit::Place(next, {0.5f, 0.5f}, {0.5f, 0.5f}, {areaLeft + areaWidth - TargetSize / 2, pagerY},
                   {TargetSize, TargetSize});
        auto& count = Kit::Child(card, "PageNumber");
        Kit::Place(count, {0.5f, 0.5f}, {0.5f, 0.5f}, {areaLeft + areaWidth / 2, pagerY},
                   {areaWidth - 2 * TargetSize - 2 * Gap, TargetSize});
        // Pages count from 0 inside and from 1 on the screen.
        ConsoleLook::WordsOn(count, fonts, std::to_string(state.page + 1) + " / " + std::to_string(pages), 28);
    }
}

}  // namespace ui::development
