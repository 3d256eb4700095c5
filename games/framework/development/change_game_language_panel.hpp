#pragma once
// The developer panel of a game scene for the game's language: a language picked from the offered
// ones, or every saved thing wiped, and the game starts again at its first level, as on a first
// launch after a wipe.

#include "engine/tasks/task.hpp"
#include "engine/text/font_library.hpp"
#include "ui/development/language_panels.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Dropdown;
}

namespace games {

class ChangeGameLanguagePanel final : public ui::development::BaseChangeLanguagePanel {
public:
    static constexpr std::string_view PanelPath = "Development/ChangeGameLanguage";
    static constexpr std::string_view From = "[Dev] ChangeGameLanguagePanel";

    engine::Handle<engine::Dropdown> languageDropdown;
    engine::Handle<engine::Button> clearDataAndRestartButton;

    // The localization of the game scene's container.
    void Construct(engine::Container& container) override;

    void UpdateDropdownValue();
    void UpdateLanguage(int option);
    void ClearDataAndRestartGame();
    // Launches the game being played again at its first level, in the language chosen. Logs an
    // error and leaves the controls off when no game was launched.
    engine::Task<> RestartGameAsync();

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void SetControlsInteractable(bool interactable);
    std::vector<std::function<void()>> _unlisten;
};

}  // namespace games
