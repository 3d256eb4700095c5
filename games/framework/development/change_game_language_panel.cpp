/*
 * Lets a developer switch the language of the running game or wipe its saved data, and restarts
 * the game in both cases. The dropdown is filled with the updater's language names; a picked name
 * is parsed back, handed to the updater and followed by a restart. The wipe clears files,
 * preferences and condition state before it takes the same restart path. The restart replaces the
 * scene that holds this panel, so it runs outside the scene's task scope and copies what it needs
 * first.
 */
#include "games/framework/development/change_game_language_panel.hpp"

#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "engine/container/container.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/launch/base_game_launcher.hpp"
#include "games/framework/launch/games_launch.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/development_services.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <algorithm>

namespace games {

void ChangeGameLanguagePanel::Construct(engine::Container& container) { BaseChangeLanguagePanel::Construct(container); }

void ChangeGameLanguagePanel::OnStarted() {
    if (auto* button = clearDataAndRestartButton.TryGet()) {
        auto id = button->Clicked.Add([this] { ClearDataAndRestartGame(); });
        // Captures a handle and not the raw pointer, as the button may be gone when the panel is
        // destroyed; the handle then gives null and the removal is skipped.
        _unlisten.push_back([handle = clearDataAndRestartButton, id] {
            if (auto* held = handle.TryGet()) held->Clicked.Remove(id);
        });
    }
    if (auto* dropdown = languageDropdown.TryGet()) {
        // Fills the options before listening, so this first fill can't reach UpdateLanguage and
        // restart the game.
        UpdateDropdownValue();
        auto id = dropdown->ValueChanged.Add([this](int option) { UpdateLanguage(option); });
        _unlisten.push_back([handle = languageDropdown, id] {
            if (auto* held = handle.TryGet()) held->ValueChanged.Remove(id);
        });
    }
}

// Refreshes on each enabling, as the language may have changed while the panel was hidden.
void ChangeGameLanguagePanel::OnEnabled() { UpdateDropdownValue(); }

void ChangeGameLanguagePanel::OnDestroyed() {
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
}

void ChangeGameLanguagePanel::UpdateDropdownValue() {
    auto* dropdown = languageDropdown.TryGet();
    auto* updater = Updater();
    if (!dropdown || !updater) return;
    std::vector<std::string> names;
    auto languages = updater->AvailableLanguages();
    for (auto language : languages) names.push_back(engine::EnumName(language));
    // Sets the options just when the names differ, so an unchanged list is left alone.
    if (names != dropdown->Options()) dropdown->SetOptions(std::move(names));
    auto current = std::ranges::find(languages, updater->CurrentLanguage());
    // The index in the languages list is also the option's index, as the names were built in the
    // same order: with English and Spanish offered and Spanish current, option 1 is selected. A
    // current language that is not offered leaves the selection as it was.
    if (current != languages.end()) dropdown->SetValue(static_cast<int>(current - languages.begin()), false);
}

void ChangeGameLanguagePanel::UpdateLanguage(int option) {
    auto* dropdown = languageDropdown.TryGet();
    auto* updater = Updater();
    // The bounds are checked before the cast to size_t; a negative option would otherwise become a
    // huge index.
    if (!dropdown || !updater || option < 0 || static_cast<size_t>(option) >= dropdown->Options().size()) return;
    // Options hold the names written by EnumName in UpdateDropdownValue, so parsing one gives back
    // its language. Changing the shown text to anything else would break this step.
    auto language =
        engine::TryParseEnum<services::localization::Language>(dropdown->Options()[static_cast<size_t>(option)]);
    if (!language) return;
    updater->SetLanguage(*language);
    engine::TaskScope::Outside outside;  // the restart outlives the game scene it leaves
    foundation::FrameTaskExtensions::Run(RestartGameAsync());
}

void ChangeGameLanguagePanel::ClearDataAndRestartGame() {
    // The whole wipe is done before the restart starts, so the new launch doesn't read the old
    // files, preferences or condition counts. The two condition resets are needed because that
    // state is static and would outlast the scene.
    ui::development::DataCleaner([] { return foundation::PersistentData::Folder(); }).Invoke();
    foundation::PlayerPrefs::Store().DeleteAll();
    foundation::PlayerPrefs::Store().Save();
    core::conditions::ConditionsCounterRegister::Reset();
    core::conditions::ConditionsBuffer::Reset();
    engine::TaskScope::Outside outside;  // the restart outlives the game scene it leaves
    foundation::FrameTaskExtensions::Run(RestartGameAsync());
}

void ChangeGameLanguagePanel::SetControlsInteractable(bool interactable) {
    if (auto* button = clearDataAndRestartButton.TryGet()) button->SetInteractable(interactable);
    if (auto* dropdown = languageDropdown.TryGet()) dropdown->SetInteractable(interactable);
}

engine::Task<> ChangeGameLanguagePanel::RestartGameAsync() {
    // Blocks a second click while a restart is under way.
    SetControlsInteractable(false);
    auto* launcher = BaseGameLauncher::LastLaunched();
    auto model = launcher ? launcher->CurrentGameModel() : nullptr;
    if (!model || !model->GameData() || model->GameData()->GameId().empty()) {
        engine::Log::Error("Game ID not found in MenuSelectionData.Params. Cannot restart game.");
        co_return;
    }
    // The game is launched anew, in the language chosen, from its first level: the new launch
    // takes the game's scene over, so the old launcher stops listening to the game first. The
    // panel goes with the scene: nothing of it is read after this.
    auto gameId = model->GameData()->GameId();
    launcher->UnSubscribeGameEvents();
    co_await GamesLaunch::Current().OpenAsync(gameId, GameSource::Games, std::string(From));
}

void ChangeGameLanguagePanel::Register(engine::Ref<engine::FontLibrary> fonts,
                                       std::function<glm::ivec2()> screenPixels) {
    using Kit = ui::tools::KitDrawing;
    using ui::development::ConsoleLook;
    // The lambda captures the fonts and the screen size function by value, as it runs later, when
    // the panel is asked for, and reads the screen size at that time.
    ui::development::DevelopmentPanels::Register(
        std::string(PanelPath),
        [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> ui::development::DevelopmentView& {
            constexpr float KeySize = ui::development::DebugConsole::TargetSize;
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "ChangeGameLanguage", "Game language", 640, screenPixels(), fonts);
            auto& choice = Kit::Child(card, "Language");
            // The dropdown's centre is KeySize / 2 + 8 from the middle of the card and the
            // button's is the same distance the other way. With a KeySize of 80 that is 48 and
            // -48, so their near edges are at 8 and -8 and the gap is 16 for any KeySize.
            Kit::Place(choice, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, KeySize / 2 + 8}, {360, KeySize});
            auto& dropdown = ConsoleLook::DropdownOn(choice, fonts);
            auto& clear = ConsoleLook::KeyOn(card, "ClearDataAndRestartButton", "Wipe data and restart",
                                             ConsoleLook::Chosen(), fonts);
            Kit::Place(clear.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -KeySize / 2 - 8}, {360, KeySize});
            auto& panel = root.AddComponent<ChangeGameLanguagePanel>();
            // OnStarted skips an empty handle without an error, so these must be set before it
            // runs or the controls stay dead.
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            panel.languageDropdown = engine::Handle<engine::Dropdown>(&dropdown);
            panel.clearDataAndRestartButton = engine::Handle<engine::Button>(&clear);
            return panel;
        });
}

}  // namespace games
