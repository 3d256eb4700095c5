/*
 * Builds the unlock's objects in code and wires them together. Install stores one set of services
 * for the whole process and AttachTo reads it, so Install has to come first. AttachTo lays an
 * invisible button over the host, builds the password panel as a separate root object in the
 * active scene, and passes handles to both views, along with the services, to the configurator.
 * Since the panel is not a child of the host, a small owner component on the tap target destroys
 * it when the target goes.
 */
#include "ui/development/development_unlock_views.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/development_unlock.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <optional>

namespace ui::development {

namespace {

using Kit = tools::KitDrawing;

constexpr float PanelWidth = 720, PanelHeight = 440, PanelInset = 32, FieldHeight = 96, PanelKeyWidth = 220;

// The static sits inside a function, so it is constructed on first use and does not depend on
// initialization order between source files. An empty optional means that nothing is installed.
std::optional<UnlockServices>& InstalledUnlock() {
    static std::optional<UnlockServices> services;
    return services;
}

// The panel over every screen, hidden until the tap series opens it.
PasswordView& BuildPasswordPanel(engine::Scene& scene, const UnlockServices& services) {
    const auto& fonts = services.fonts;
    auto& root = scene.CreateObject("DevelopmentPassword");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = DevelopmentUnlockViews::PasswordCanvasOrder;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = Kit::ReferenceResolution;
    scaler.mode = engine::ScaleMode::ScaleWithShorterSide;
    // The screen size is read once, while the panel is built, so screenPixels must hold a callable
    // by then; an empty std::function would throw here.
    canvas.Fit(services.screenPixels());
    auto& dim = Kit::Child(root, "Dim");
    Kit::Place(dim, {0, 0}, {1, 1});
    Kit::Fill(dim, {0, 0, 0, 0.5f}, nullptr);
    auto& card = Kit::Child(root, "Card");
    Kit::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {PanelWidth, PanelHeight});
    Kit::Fill(card, ConsoleLook::Card(), Kit::RoundedSprite(20));
    // Offsets are measured from the card's centre. With these constants top is 440 / 2 - 32 = 188
    // and inner is 720 - 64 = 656, so the title, centred at 158 and 60 high, spans 188 down to
    // 128.
    float top = PanelHeight / 2 - PanelInset, inner = PanelWidth - 2 * PanelInset;
    auto& title = Kit::Child(card, "Title");
    Kit::Place(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, top - 30}, {inner, 60});
    ConsoleLook::WordsOn(title, fonts, "Development password", 34, true);

    auto& fieldObject = Kit::Child(card, "Password");
    // Goes below the title with a gap of 24: the centre is 188 - 60 - 24 - 48 = 56, so the field
    // spans 104 down to 8.
    Kit::Place(fieldObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, top - 60 - 24 - FieldHeight / 2}, {inner, FieldHeight});
    auto& field = ConsoleLook::FieldOn(fieldObject, fonts, {.size = 32, .textInset = {-32, -16}, .cornerRadius = 16});
    field.contentType = engine::ContentType::Password;

    // Centre line of the bottom keys, whose lower edge rests on the inset at -188. The loading
    // cover and the OK key reuse it, so they stay level with the keys if the panel height changes.
    float keysY = -PanelHeight / 2 + PanelInset + DebugConsole::TargetSize / 2;
    auto& close = ConsoleLook::KeyOn(card, "CloseButton", "Close", ConsoleLook::Key(), fonts);
    Kit::Place(close.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-inner / 2 + PanelKeyWidth / 2, keysY},
               {PanelKeyWidth, DebugConsole::TargetSize});
    auto& next = ConsoleLook::KeyOn(card, "ContinueButton", "Continue", ConsoleLook::Chosen(), fonts);
    Kit::Place(next.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {inner / 2 - PanelKeyWidth / 2, keysY},
               {PanelKeyWidth, DebugConsole::TargetSize});

    // Over the card while the backend is asked: it takes the touches but for the close key's.
    auto& loading = Kit::Child(card, "Loading");
    // Covers the key row except for the close key. The width is 656 - 220 = 436 around x = 110,
    // which spans -108 to 328; the close key ends at -108, and the continue key, 108 to 328, lies
    // wholly underneath. Changing PanelKeyWidth moves both edges together.
    Kit::Place(loading, {0.5f, 0.5f}, {0.5f, 0.5f}, {PanelKeyWidth / 2, keysY},
               {inner - PanelKeyWidth, DebugConsole::TargetSize});
    Kit::Fill(loading, ConsoleLook::Card(), nullptr);
    ConsoleLook::WordsOn(Kit::Child(loading, "Label"), fonts, "Checking\u2026", 30);
    Kit::Place(*loading.Find("Label"), {0, 0}, {1, 1});

    // Stretched over the whole card and added after its other children, so it also covers the
    // close key. It therefore needs a key of its own to be dismissed.
    auto& wrong = Kit::Child(card, "SomethingWrong");
    Kit::Place(wrong, {0, 0}, {1, 1});
    Kit::Fill(wrong, ConsoleLook::Card(), Kit::RoundedSprite(20));
    auto& message = Kit::Child(wrong, "Message");
    Kit::Place(message, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {inner, 200});
    ConsoleLook::WordsOn(message, fonts, std::string(DevelopmentUnlockViews::FailureMessage), 32);
    auto& ok = ConsoleLook::KeyOn(wrong, "OkButton", "OK", ConsoleLook::Chosen(), fonts);
    Kit::Place(ok.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, keysY}, {PanelKeyWidth, DebugConsole::TargetSize});

    // The view's own View handle stays empty, so showing and hiding act on the root, with the
    // dimming and the card together. The OK key goes into a separate list from the close key
    // because the view reports the two through different events.
    auto& view = root.AddComponent<PasswordView>();
    view.closeButtons = {engine::Handle<engine::Button>(&close)};
    view.input = engine::Handle<engine::InputField>(&field);
    view.continueButton = engine::Handle<engine::Button>(&next);
    view.loadingView = engine::Handle<engine::SceneObject>(&loading);
    view.somethingWrongView = engine::Handle<engine::SceneObject>(&wrong);
    view.somethingWrongCloseButtons = {engine::Handle<engine::Button>(&ok)};
    // Switched off only after the handles are filled in; Show switches the root on again.
    root.SetActive(false);
    return view;
}

// Takes the panel along when the screen that hosts the unlock goes.
class PasswordPanelOwner final : public engine::Component {
public:
    engine::Handle<engine::SceneObject> panel;

protected:
    void OnDestroyed() override {
        // The panel may already have been destroyed by other means, so the handle is checked
        // before use.
        if (auto* held = panel.TryGet()) held->Destroy();
    }
};

}  // namespace

// A second call replaces the stored services. Panels attached earlier keep the ones they were
// built with, because AttachTo reads the store only while it runs.
void DevelopmentUnlockViews::Install(UnlockServices services) { InstalledUnlock() = std::move(services); }
void DevelopmentUnlockViews::Reset() { InstalledUnlock().reset(); }

// Each call makes a new target and a new panel, so a host should be attached once. The returned
// pointer does not own the configurator, which belongs to the target object under the host.
UnlockDevelopmentConfigurator* DevelopmentUnlockViews::AttachTo(engine::SceneObject& host) {
    const auto& services = InstalledUnlock();
    if (!services) {
        foundation::DevLog::LogError(UnlockDevelopmentConfigurator::LogTag,
                                     "The app installed nothing for the development unlock");
        return nullptr;
    }
    auto& scene = engine::SceneManager::Current().ActiveScene();
    auto& target = Kit::Child(host, "DevelopmentUnlock");
    Kit::Place(target, {0, 0}, {1, 1});
    auto& face = Kit::Fill(target, {0, 0, 0, 0}, nullptr);  // unseen, but it takes the taps
    auto& button = target.AddComponent<engine::Button>();
    Kit::PaintButton(button, face, {0, 0, 0, 0});
    auto& unlock = target.AddComponent<UnlockDevelopmentView>();
    unlock.unlockButton = engine::Handle<engine::Button>(&button);
    auto& password = BuildPasswordPanel(scene, *services);
    // Ties the panel's life to the target: destroying the host takes the target with it, and that
    // destroys the panel.
    target.AddComponent<PasswordPanelOwner>().panel = engine::Handle<engine::SceneObject>(&password.Owner());
    auto& configurator = target.AddComponent<UnlockDevelopmentConfigurator>();
    configurator.unlockView = engine::Handle<UnlockDevelopmentView>(&unlock);
    configurator.passwordView = engine::Handle<PasswordView>(&password);
    // Called once both view handles are set, so the configurator has its views and services before
    // it is handed to the caller.
    configurator.Construct(services->configsProvider, services->deviceData, services->connectionChecker);
    return &configurator;
}

}  // namespace ui::development
