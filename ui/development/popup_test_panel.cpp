/*
 * Builds two developer panels at run time and connects their controls to the UI contexts the app
 * supplies. The Register methods store templates in DevelopmentPanels; a template draws a card,
 * adds the panel component and fills the handles its listeners read later. In the popup tester,
 * adding makes an answer row and remembers it with its OnDeleted listener, and showing turns the
 * fields and remaining rows into actions for the screen context. Deleting a row comes back through
 * OnModelDeletedHandler, so the row and listener lists shrink together. The sign-in panel listens
 * to its one button between Show and Hide.
 */
#include "ui/development/popup_test_panel.hpp"

#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <fmt/format.h>

namespace ui::development {

namespace {

using Kit = tools::KitDrawing;
using information::AnswerType;

// Names come in the order of the enum's table, and the dropdown index is later cast straight back
// to the enum. That holds only while the members are numbered from 0 in table order, without gaps.
template <class E>
std::vector<std::string> NamesOf() {
    std::vector<std::string> names;
    for (const auto& member : engine::TableOfEnum<E>().Members()) names.emplace_back(member.name);
    return names;
}

// A white field of typed text, with its hint when empty.
engine::InputField& PopupTestField(engine::SceneObject& parent, const std::string& name, const std::string& hint,
                                   const engine::Ref<engine::FontLibrary>& fonts) {
    auto& object = Kit::Child(parent, name);
    Kit::Fill(object, Kit::Hex(0xFFFFFF), Kit::RoundedSprite(12));
    auto text = [&](const char* child, glm::vec4 colour) -> engine::UiText& {
        auto& textObject = Kit::Child(object, child);
        // Stretched over the field, less 24 in width and 8 in height, which leaves 12 at either
        // side and 4 above and below.
        Kit::Place(textObject, {0, 0}, {1, 1}, {0, 0}, {-24, -8});
        auto& label = textObject.AddComponent<engine::UiText>(fonts);
        engine::TextSettings settings;
        settings.size = 26;
        settings.color = colour;
        settings.vertical = engine::VerticalAlignment::Middle;
        settings.richText = false;
        label.SetSettings(settings);
        // Neither label takes touches, so they reach the field underneath.
        label.raycastTarget = false;
        return label;
    };
    auto& placeholder = text("Hint", Kit::Hex(0x8E8E93));
    placeholder.SetText(hint);
    auto& typed = text("Text", Kit::Hex(0x1C1C1E));
    auto& field = object.AddComponent<engine::InputField>();
    field.textComponent = engine::Handle<engine::UiText>(&typed);
    field.placeholder = engine::Handle<engine::Graphic>(&placeholder);
    return field;
}

// A key showing its chosen option, listing every option under it when touched.
engine::Dropdown& PopupTestChoice(engine::SceneObject& parent, const std::string& name,
                                  std::vector<std::string> options, int value,
                                  const engine::Ref<engine::FontLibrary>& fonts) {
    auto& dropdown = ConsoleLook::DropdownOn(Kit::Child(parent, name), fonts);
    // The options go in before the value, because the value is an index into them.
    dropdown.SetOptions(std::move(options));
    dropdown.SetValue(value, false);
    return dropdown;
}

}  // namespace

// A missing dropdown reads as index 0, so a row without one still gives an answer type.
AnswerType TestAnswerButtonModel::AnswerType() const {
    auto* dropdown = answerTypeDropdown.TryGet();
    return static_cast<information::AnswerType>(dropdown ? dropdown->Value() : 0);
}

std::string TestAnswerButtonModel::Text() const {
    auto* field = text.TryGet();
    return field ? field->Text() : std::string();
}

std::string TestAnswerButtonModel::CompleteLogMessage() const {
    auto* field = completeLogMessage.TryGet();
    return field ? field->Text() : std::string();
}

void TestAnswerButtonModel::Delete() {
    // Raised while the row is still alive, because the panel finds its entries by comparing live
    // handles with this row's address. Destroying comes last: nothing of the row may be touched
    // after it.
    OnDeleted.Raise(*this);
    Owner().DestroyImmediate();
}

void TestAnswerButtonModel::OnStarted() {
    if (auto* button = deleteButton.TryGet()) _deleteListener = button->Clicked.Add([this] { Delete(); });
}

// The button may be gone before the row, so its handle is tried again before the listener is
// removed.
void TestAnswerButtonModel::OnDestroyed() {
    if (auto* button = deleteButton.TryGet(); button && _deleteListener) button->Clicked.Remove(*_deleteListener);
    _deleteListener.reset();
}

// With no context source registered, the stored function is empty; ShowPopup then logs an error
// instead of calling it.
void PopupTestPanel::Construct(engine::Container& container) {
    auto source = container.Resolve<std::shared_ptr<DevelopmentUiContext>>();
    Construct(source ? source->current : nullptr);
}

void PopupTestPanel::OnStarted() {
    _logTag = foundation::LogTag({std::string_view(foundation::LogTags::UI()), foundation::LogTags::Development()});
    // The button handles must be filled before this runs: one that is still null is skipped and
    // its key stays without a listener.
    for (auto [button, action] : {std::pair{showButton, &PopupTestPanel::ShowPopup},
                                  std::pair{addModelButton, &PopupTestPanel::AddButtonModel}}) {
        auto* held = button.TryGet();
        if (!held) continue;
        auto id = held->Clicked.Add([this, action] { (this->*action)(); });
        // The undo step keeps the handle, not a pointer, so it does nothing when the button was
        // destroyed before the panel.
        _unlisten.push_back([button, id] {
            if (auto* still = button.TryGet()) still->Clicked.Remove(id);
        });
    }
}

// The listeners capture this panel, so those still held are removed here; a button or row that
// outlived the panel would otherwise call into a destroyed object.
void PopupTestPanel::OnDestroyed() {
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
    for (auto& [row, id] : _rowListeners)
        if (auto* held = row.TryGet()) held->OnDeleted.Remove(id);
    _rowListeners.clear();
}

void PopupTestPanel::AddButtonModel() {
    auto* container = answerModelsContainer.TryGet();
    if (!container || !answerRowTemplate) return;
    // The index is the number of rows held now, and the template uses it for both the row's name
    // and its height in the list: with two rows held, the new one is Answer2.
    auto& row = answerRowTemplate(*container, _answerButtonsModels.size());
    row.Owner().SetActive(true);
    _answerButtonsModels.emplace_back(&row);
    _rowListeners.emplace_back(&row,
                               row.OnDeleted.Add([this](TestAnswerButtonModel& gone) { OnModelDeletedHandler(gone); }));
}

// Runs inside the row's own OnDeleted call, so the event has to allow a listener to be removed
// while it is being raised. The listener goes first and the row's handle after it; a row that is
// not in the lists changes nothing.
void PopupTestPanel::OnModelDeletedHandler(TestAnswerButtonModel& row) {
    std::erase_if(_rowListeners, [&](auto& entry) {
        if (entry.first.TryGet() != &row) return false;
        row.OnDeleted.Remove(entry.second);
        return true;
    });
    std::erase_if(_answerButtonsModels, [&](const auto& held) { return held.TryGet() == &row; });
}

void PopupTestPanel::ShowPopup() {
    // The context is asked for on each showing and not kept. An empty function and a null result
    // end the same way, with an error and no popup.
    auto* context = _uiContext ? _uiContext() : nullptr;
    if (!context) {
        foundation::DevLog::LogError(_logTag, "_uiContext not found");
        return;
    }
    // A destroyed or unset field reads as empty text, which the checks below reject like a field
    // left blank.
    auto typed = [](const engine::Handle<engine::InputField>& field) {
        auto* held = field.TryGet();
        return held ? held->Text() : std::string();
    };
    auto header = typed(headerText);
    auto message = typed(messageText);
    if (header.empty()) {
        foundation::DevLog::LogError(_logTag, "Invalid header");
        return;
    }
    if (message.empty()) {
        foundation::DevLog::LogError(_logTag, "Invalid message");
        return;
    }
    std::vector<information::ButtonAction> actions;
    for (const auto& held : _answerButtonsModels) {
        auto* row = held.TryGet();
        if (!row) continue;
        auto type = row->AnswerType();
        // One action per answer type, and the first row wins: with rows set to Yes and Yes, the
        // first becomes a button and the second is logged and left out, but stays in the panel.
        // With no rows at all the popup is still shown, with an empty list of actions.
        if (std::ranges::any_of(actions, [type](const auto& action) { return action.AnswerType == type; })) {
            foundation::DevLog::LogError(
                _logTag, fmt::format("Button with answer type {} is already added. This entity will be skipped",
                                     engine::EnumName(type)));
            continue;
        }
        // A copy, so that the action captures nothing of the panel and can still run after the
        // panel is destroyed.
        auto tag = _logTag;
        actions.emplace_back(
            type,
            [tag, type, row = held] {
                // The message is read when the button is pressed, so edits made after showing
                // still count, while the button's text is fixed at showing. If the row has been
                // deleted by then, the message is logged as empty.
                auto* pressed = row.TryGet();
                foundation::DevLog::LogMessage(tag,
                                               fmt::format("ButtonAction: type {}, message: {}", engine::EnumName(type),
                                                           pressed ? pressed->CompleteLogMessage() : ""));
            },
            row->Text());
    }
    auto* type = popupTypeDropdown.TryGet();
    // The index is cast as for the answer types, so the same numbering rule applies; without a
    // dropdown it is the type numbered 0.
    auto viewType = static_cast<information::ViewType>(type ? type->Value() : 0);
    auto data = std::make_shared<information::InformationScreenData>(std::string(ViewId), viewType, std::move(actions),
                                                                     header, message, std::nullopt,
                                                                     std::string("TestPopup"), std::string(), 0.0f);
    context->ShowScreen(engine::EnumKey(core::ScreenType::Information), data);
}

void PopupTestPanel::Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels) {
    // The template runs long after this call, so it holds its own copies of the fonts and the
    // screen function. It calls that function whenever it makes a panel, so the function must not
    // be empty. The parent argument is ignored: the panel is made on the scene itself.
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float KeySize = DebugConsole::TargetSize, Gap = 8, Inset = ConsoleLook::PanelInset;
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "PopupTest", "Popup", 1100, screenPixels(), fonts);
            // The layout follows the width PanelOn returns, not the 1100 asked for.
            const float Inner = cardWidth - 2 * Inset;
            // The height of a line's centre, measured down from the card's top; a line lies
            // KeySize + 8 below the one before it.
            auto row = [&](int line) { return -Inset - KeySize * 1.5f - Gap - line * (KeySize + Gap); };
            auto& header = PopupTestField(card, "Header", "Header key", fonts);
            // The header starts at the left inset and the message ends at the right one. If Inner
            // were 1000, both would be 492 wide with 16 between them.
            Kit::Place(header.Owner(), {0, 1}, {0, 1}, {Inset + (Inner / 2 - Gap) / 2, row(0)},
                       {Inner / 2 - Gap, KeySize});
            auto& message = PopupTestField(card, "Message", "Message key", fonts);
            Kit::Place(message.Owner(), {1, 1}, {1, 1}, {-Inset - (Inner / 2 - Gap) / 2, row(0)},
                       {Inner / 2 - Gap, KeySize});
            // Three keys and two gaps fill the line exactly. If Inner were 1000, a key would be
            // 328 wide and the centres would lie 164, 500 and 836 past the inset, so the last key
            // ends at 1000.
            const float Third = (Inner - 2 * Gap) / 3;
            auto& type = PopupTestChoice(card, "PopupType", NamesOf<information::ViewType>(),
                                         static_cast<int>(information::ViewType::CustomAction), fonts);
            Kit::Place(type.Owner(), {0, 1}, {0, 1}, {Inset + Third / 2, row(1)}, {Third, KeySize});
            auto& add = ConsoleLook::KeyOn(card, "AddButton", "Add a button", ConsoleLook::Key(), fonts);
            Kit::Place(add.Owner(), {0, 1}, {0, 1}, {Inset + Third * 1.5f + Gap, row(1)}, {Third, KeySize});
            auto& show = ConsoleLook::KeyOn(card, "ShowButton", "Show", ConsoleLook::Chosen(), fonts);
            Kit::Place(show.Owner(), {0, 1}, {0, 1}, {Inset + Third * 2.5f + 2 * Gap, row(1)}, {Third, KeySize});
            auto& rows = Kit::Child(card, "Answers");
            Kit::Place(rows, {0, 0}, {1, 1}, {0, row(2) / 2 + KeySize / 4}, {-2 * Inset, row(2) + KeySize / 2});
            auto& panel = root.AddComponent<PopupTestPanel>();
            // These handles must be set before OnStarted, which looks up the two buttons once and
            // does not try again.
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            panel.headerText = engine::Handle<engine::InputField>(&header);
            panel.messageText = engine::Handle<engine::InputField>(&message);
            panel.popupTypeDropdown = engine::Handle<engine::Dropdown>(&type);
            panel.addModelButton = engine::Handle<engine::Button>(&add);
            panel.showButton = engine::Handle<engine::Button>(&show);
            panel.answerModelsContainer = engine::Handle<engine::SceneObject>(&rows);
            // Kept by the panel and called after this template has returned, so it captures the
            // fonts by value; KeySize and Gap are constants and need no capture.
            panel.answerRowTemplate = [fonts](engine::SceneObject& container, size_t index) -> TestAnswerButtonModel& {
                auto& line = Kit::Child(container, "Answer" + std::to_string(index));
                Kit::Place(line, {0, 1}, {1, 1}, {0, -KeySize / 2 - static_cast<float>(index) * (KeySize + Gap)},
                           {0, KeySize});
                auto& key = PopupTestField(line, "Text", "Button text key", fonts);
                // The four parts take 32, 32, 20 and 16 hundredths of the row's width; the first
                // three give up 8 of theirs as the space between them.
                Kit::Place(key.Owner(), {0, 0}, {0.32f, 1}, {0, 0}, {-Gap, 0});
                auto& log = PopupTestField(line, "Log", "Logged when pressed", fonts);
                Kit::Place(log.Owner(), {0.32f, 0}, {0.64f, 1}, {0, 0}, {-Gap, 0});
                auto& answer = PopupTestChoice(line, "AnswerType", NamesOf<information::AnswerType>(),
                                               static_cast<int>(AnswerType::Yes), fonts);
                Kit::Place(answer.Owner(), {0.64f, 0}, {0.84f, 1}, {0, 0}, {-Gap, 0});
                auto& remove = ConsoleLook::KeyOn(line, "DeleteButton", "Delete", ConsoleLook::Key(), fonts);
                Kit::Place(remove.Owner(), {0.84f, 0}, {1, 1});
                auto& model = line.AddComponent<TestAnswerButtonModel>();
                model.text = engine::Handle<engine::InputField>(&key);
                model.completeLogMessage = engine::Handle<engine::InputField>(&log);
                model.answerTypeDropdown = engine::Handle<engine::Dropdown>(&answer);
                model.deleteButton = engine::Handle<engine::Button>(&remove);
                return model;
            };
            return panel;
        });
}

void SignInSuccessPanel::Construct(engine::Container& container) {
    _contexts = container.Resolve<std::shared_ptr<DevelopmentUiContext>>();
}

// The stored id guards against a second listener: showing twice without hiding still opens the
// screen once per press.
void SignInSuccessPanel::Show() {
    DevelopmentView::Show();
    if (auto* button = invokeButton.TryGet(); button && !_invokeListener)
        _invokeListener = button->Clicked.Add([this] { InvokeSignInSuccess(); });
}

// Clearing the id lets the next Show listen again, even when the button was already gone.
void SignInSuccessPanel::Hide() {
    if (auto* button = invokeButton.TryGet(); button && _invokeListener) button->Clicked.Remove(*_invokeListener);
    _invokeListener.reset();
    DevelopmentView::Hide();
}

void SignInSuccessPanel::InvokeSignInSuccess() {
    // No source, no authentication function and a null result are treated alike: an error is
    // logged and nothing opens.
    auto* context = _contexts && _contexts->authentication ? _contexts->authentication() : nullptr;
    if (!context) {
        foundation::DevLog::LogError(foundation::LogTags::Development(), "The account screens are not open");
        return;
    }
    context->ShowScreen(engine::EnumKey(core::ScreenType::SignInSuccess),
                        std::make_shared<core::ScreenData>(std::string(From)));
}

void SignInSuccessPanel::Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels) {
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "SignInSuccess", "Signed in", 640, screenPixels(), fonts);
            auto& invoke = ConsoleLook::KeyOn(card, "InvokeButton", "Show the screen", ConsoleLook::Chosen(), fonts);
            Kit::Place(invoke.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, DebugConsole::TargetSize});
            auto& panel = root.AddComponent<SignInSuccessPanel>();
            // closeButtons belongs to the base view, while invokeButton is read by Show, so both
            // are set before the panel is handed back.
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            panel.invokeButton = engine::Handle<engine::Button>(&invoke);
            return panel;
        });
}

}  // namespace ui::development
