/*
 * Builds the bug-report form in code and connects its two buttons. Open replaces an earlier form,
 * lays out the card and returns its root; Send gathers the fields and the console's log into a
 * BugReport for the report service. The button actions hold handles instead of references, because
 * the form can be closed while a report is still on its way.
 */
#include "ui/development/bug_report_form.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/tools/kit_drawing.hpp"

namespace ui::development {

namespace {

using Kit = tools::KitDrawing;
// The fields and the title are 820 - 2 * 32 = 756 wide.
constexpr float FormWidth = 820, FormHeight = 600, FormInset = 32, FormKeyWidth = 220;

// The y value is the field's centre, measured upwards from the middle of the card.
engine::InputField& FormField(engine::SceneObject& card, const engine::Ref<engine::FontLibrary>& fonts,
                              const std::string& name, float y, float height) {
    auto& object = Kit::Child(card, name);
    Kit::Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {FormWidth - 2 * FormInset, height});
    return ConsoleLook::FieldOn(
        object, fonts,
        {.size = 28, .textInset = {-32, -16}, .cornerRadius = 16, .vertical = engine::VerticalAlignment::Top});
}

}  // namespace

std::function<void()> BugReportForm::Handler(engine::Ref<engine::FontLibrary> fonts,
                                             std::function<glm::ivec2()> screenPixels,
                                             std::shared_ptr<EndpointBugReportService> service) {
    // The screen size is asked for at each opening, so the form fits the screen as it is then.
    return [fonts, screenPixels, service] { Open(fonts, screenPixels(), service); };
}

engine::SceneObject& BugReportForm::Open(const engine::Ref<engine::FontLibrary>& fonts, glm::ivec2 screen,
                                         std::shared_ptr<EndpointBugReportService> service) {
    auto& scenes = engine::SceneManager::Current();
    // The search goes to the persistent scene because DontDestroyOnLoad below moves the form
    // there. Without this step a second call would stack two forms.
    if (auto* open = scenes.PersistentScene().Find("BugReportForm")) open->Destroy();
    auto& root = scenes.ActiveScene().CreateObject("BugReportForm");
    scenes.DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    // One above the console's own canvas, so the form is drawn over it.
    canvas.sort.order = DebugConsole::CanvasOrder + 1;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = Kit::ReferenceResolution;
    scaler.mode = engine::ScaleMode::ScaleWithShorterSide;
    canvas.Fit(screen);
    auto& dim = Kit::Child(root, "Dim");
    Kit::Place(dim, {0, 0}, {1, 1});
    Kit::Fill(dim, {0, 0, 0, 0.5f}, nullptr);
    auto& card = Kit::Child(root, "Card");
    Kit::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {FormWidth, FormHeight});
    Kit::Fill(card, ConsoleLook::Card(), Kit::RoundedSprite(20));
    // Here top is 300 - 32 = 268 and inner is 756. The title takes 268 to 208, the email field 192
    // to 112 and the description 96 to -84, with gaps of 16. Changing one height means moving
    // those below it.
    float top = FormHeight / 2 - FormInset, inner = FormWidth - 2 * FormInset;
    auto& title = Kit::Child(card, "Title");
    Kit::Place(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, top - 30}, {inner, 60});
    ConsoleLook::WordsOn(title, fonts, "Report a bug", 34, true);
    auto& email = FormField(card, fonts, "Email", top - 60 - 16 - 40, 80);
    auto& description = FormField(card, fonts, "Description", top - 60 - 16 - 80 - 16 - 90, 180);
    description.lineType = engine::LineType::MultiLine;

    float keysY = -FormHeight / 2 + FormInset + DebugConsole::TargetSize / 2;
    auto& status = Kit::Child(card, "Status");
    // The status line is 48 high, so an offset of 36 from the keys' upper edge leaves 12 between
    // them.
    Kit::Place(status, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, keysY + DebugConsole::TargetSize / 2 + 36}, {inner, 48});
    auto& statusText = ConsoleLook::WordsOn(status, fonts, "", 26);
    auto& close = ConsoleLook::KeyOn(card, "CloseButton", "Close", ConsoleLook::Key(), fonts);
    // Close touches the left margin with its centre at -378 + 110 = -268; Send mirrors it at 268.
    Kit::Place(close.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-inner / 2 + FormKeyWidth / 2, keysY},
               {FormKeyWidth, DebugConsole::TargetSize});
    auto& send = ConsoleLook::KeyOn(card, "SendButton", "Send", ConsoleLook::Chosen(), fonts);
    Kit::Place(send.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {inner / 2 - FormKeyWidth / 2, keysY},
               {FormKeyWidth, DebugConsole::TargetSize});

    engine::Handle<engine::SceneObject> form(&root);
    close.Clicked.Add([form] {
        if (auto* held = form.TryGet()) held->Destroy();
    });
    engine::Handle<engine::InputField> emailField(&email), descriptionField(&description);
    engine::Handle<engine::UiText> statusHandle(&statusText);
    send.Clicked.Add([service, emailField, descriptionField, statusHandle] {
        auto* text = statusHandle.TryGet();
        // Without a service, or once the form is gone, a press does nothing.
        if (!text || !service) return;
        auto report = std::make_shared<BugReport>();
        // An email left blank stays absent and goes into the report as null; a blank description
        // is sent as an empty text.
        if (auto* field = emailField.TryGet(); field && !field->Text().empty()) report->email = field->Text();
        if (auto* field = descriptionField.TryGet()) report->description = field->Text();
        // The log is copied at the press, so lines written while the report is being sent are not
        // in it.
        report->console = ConsoleLog::App().Entries();
        // Has to stand before Submit, which may call back at once when busy or offline; set
        // afterwards, it would cover that error.
        text->SetText("Sending\u2026");
        service->Submit(report, [statusHandle](BugReportResult result) {
            // The form may have been closed in the meantime; the report still goes out and its
            // result is just not shown.
            if (auto* shown = statusHandle.TryGet())
                shown->SetText(result.success ? std::string(SentMessage) : "Not sent: " + result.error);
        });
    });
    return root;
}

}  // namespace ui::development
