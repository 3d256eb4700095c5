/*
 * Steps the app's language from a panel and redraws the localized texts of the loaded scenes. A
 * press on a side button runs ChangeLanguage, which lets the updater pick and set the language,
 * gathers the texts anew, refreshes them and then writes the language's name on the panel. The
 * updater exists only after Construct; until then a press changes no language. Register hands over
 * a function that builds the panel and connects its buttons.
 */
#include "ui/development/language_panels.hpp"

#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>

namespace ui::development {

using services::localization::Language;

LanguageUpdater::LanguageUpdater(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem)
    : _localizationSystem(std::move(localizationSystem)) {
    // Tests the member, as the parameter is empty after the move. The other methods rely on this
    // and use the pointer unchecked.
    if (!_localizationSystem) throw std::invalid_argument("the language updater was given no localization system");
}

std::vector<Language> LanguageUpdater::AvailableLanguages() const { return _localizationSystem->AvailableLanguages(); }

Language LanguageUpdater::CurrentLanguage() const { return _localizationSystem->GetLanguage(); }

void LanguageUpdater::SetLanguage(Language language) { _localizationSystem->SetLanguage(language); }

void LanguageUpdater::Update(int direction) {
    if (direction == 0) return;
    auto languages = AvailableLanguages();
    auto found = std::ranges::find(languages, CurrentLanguage());
    // English also stands when the current language is not in the list, whichever way the step
    // goes, and when the list is empty.
    Language next = Language::English;
    if (found != languages.end()) {
        auto index = static_cast<int>(found - languages.begin());
        // With three languages, index 1 and direction 5 clamp to 2, while index 2 and direction 1
        // keep English. A found language means at least one entry, so the clamp's upper bound is
        // never below 0.
        bool last = index + 1 == static_cast<int>(languages.size());
        // Stepping never leaves the list: left stops at its first language, right from its last
        // one goes back to English.
        if (direction < 0 || !last)
            next = languages[static_cast<size_t>(
                std::clamp(index + direction, 0, static_cast<int>(languages.size()) - 1))];
    }
    SetLanguage(next);
}

void BaseChangeLanguagePanel::Construct(engine::Container& container) {
    Construct(container.Resolve<std::shared_ptr<services::localization::ILocalizationSystem>>());
}

void BaseChangeLanguagePanel::Construct(
    std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem) {
    // A null system throws before the assignment, so an updater from an earlier call stays in
    // place.
    _languageUpdater = std::make_unique<LanguageUpdater>(std::move(localizationSystem));
}

void ChangeLanguagePanel::OnStarted() {
    // A handle without a button is skipped, so the panel also works with one button or none.
    for (auto [button, direction] : {std::pair{leftButtonClick, -1}, std::pair{rightButtonClick, 1}}) {
        auto* held = button.TryGet();
        if (!held) continue;
        auto id = held->Clicked.Add([this, direction] { ChangeLanguage(direction); });
        _unlisten.push_back([button, id] {
            if (auto* still = button.TryGet()) still->Clicked.Remove(id);
        });
    }
    ShowLanguage();
}

void ChangeLanguagePanel::OnDestroyed() {
    // The click callbacks capture this and must not outlive the panel. Clearing the list makes a
    // second call harmless.
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
}

void ChangeLanguagePanel::ChangeLanguage(int direction) {
    // The language is set before the refresh, or the texts would be drawn again in the old one.
    if (auto* updater = Updater()) updater->Update(direction);
    FindSceneViews();
    UpdateViews();
    ShowLanguage();
}

void ChangeLanguagePanel::FindSceneViews() {
    // Gathered anew at each change, since scenes may have been loaded or closed since the last
    // one.
    _sceneViews.clear();
    if (!engine::SceneManager::Exists()) return;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        for (auto* text : scene->FindObjectsOfType<tools::LocalizedText>()) _sceneViews.emplace_back(text);
}

void ChangeLanguagePanel::UpdateViews() {
    // The handles are held as plain components, hence the cast; a text destroyed meanwhile gives
    // null and is skipped, as is one not yet constructed.
    for (const auto& view : _sceneViews)
        if (auto* text = dynamic_cast<tools::LocalizedText*>(view.TryGet()); text && text->IsConstructed())
            text->Refresh();
}

void ChangeLanguagePanel::ShowLanguage() {
    auto* text = currentLanguage.TryGet();
    auto* updater = Updater();
    // Asks the system which language is set instead of showing the one requested.
    if (text && updater) text->SetText(engine::EnumName(updater->CurrentLanguage()));
}

void ChangeLanguagePanel::Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels) {
    using Kit = tools::KitDrawing;
    // fonts and screenPixels are captured by value because the builder can run after Register has
    // returned; the screen size is asked for at each build.
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float KeySize = DebugConsole::TargetSize;
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "ChangeLanguage", "Language", 640, screenPixels(), fonts);
            auto step = [&](const char* name, const char* caption, float x) -> engine::Button& {
                auto& button = ConsoleLook::KeyOn(card, name, caption, ConsoleLook::Key(), fonts);
                Kit::Place(button.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {KeySize * 1.5f, KeySize});
                return button;
            };
            auto& left = step("LeftButton", "Previous", -230);
            auto& right = step("RightButton", "Next", 230);
            auto& name = Kit::Child(card, "CurrentLanguage");
            Kit::Place(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, KeySize});
            auto& text = ConsoleLook::WordsOn(name, fonts, "", 34);
            auto& panel = root.AddComponent<ChangeLanguagePanel>();
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            // OnStarted listens through these handles, so they are filled in before the panel is
            // returned.
            panel.leftButtonClick = engine::Handle<engine::Button>(&left);
            panel.rightButtonClick = engine::Handle<engine::Button>(&right);
            panel.currentLanguage = engine::Handle<engine::UiText>(&text);
            return panel;
        });
}

}  // namespace ui::development
