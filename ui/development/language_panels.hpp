#pragma once
// The developer panels for the app's language: the language updater steps through the languages
// the app offers, and the language panel does it with a left and a right key, the open screens
// showing their texts in the new language at once. Stepping left stops at the first language,
// stepping right from the last one goes back to English.

#include "services/localization/localization_system.hpp"
#include "ui/development/development_contracts.hpp"
#include "ui/development/development_view.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class UiText;
}

namespace ui::development {

class LanguageUpdater final {
public:
    using Language = services::localization::Language;
    explicit LanguageUpdater(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem);

    std::vector<Language> AvailableLanguages() const;
    Language CurrentLanguage() const;
    void SetLanguage(Language language);
    // Steps `direction` languages through the available ones (0 does nothing).
    void Update(int direction);

private:
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
};

class BaseChangeLanguagePanel : public DevelopmentView, public IInjectedDevelopmentPart {
public:
    // The app's localization system, from the container.
    void Construct(engine::Container& container) override;
    void Construct(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem);
    LanguageUpdater* Updater() const noexcept { return _languageUpdater.get(); }

private:
    std::unique_ptr<LanguageUpdater> _languageUpdater;
};

class ChangeLanguagePanel final : public BaseChangeLanguagePanel {
public:
    static constexpr std::string_view PanelPath = "Development/ChangeLanguage";

    engine::Handle<engine::UiText> currentLanguage;
    engine::Handle<engine::Button> leftButtonClick;
    engine::Handle<engine::Button> rightButtonClick;

    void ChangeLanguage(int direction);
    // The objects of the open scenes that show localized texts, active ones only.
    void FindSceneViews();
    // Shows their texts again in the current language.
    void UpdateViews();

    // Registers the panel's template, drawn with the console's look.
    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void ShowLanguage();
    std::vector<std::function<void()>> _unlisten;
    std::vector<engine::Handle<engine::Component>> _sceneViews;
};

}  // namespace ui::development
