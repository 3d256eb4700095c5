// The language tools: stepping through the offered languages, and the panel that does it by touch.
#include "engine/container/container.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/development/language_panels.hpp"
#include "ui/development/tests/development_fixture.hpp"

namespace ui::development {
namespace {

using services::localization::Language;

// Stands in for the app's localization with three offered languages and texts that are simply
// their keys. The tests set language directly to choose a starting point, which raises no event
// and leaves changes alone.
class OfferedLanguages final : public services::localization::ILocalizationSystem {
public:
    Language language = Language::English;
    std::vector<Language> offered{Language::English, Language::Spanish, Language::Arabic};
    // Counts every SetLanguage call, even one that sets the language already in use, so 0 means
    // that the updater made no call at all.
    int changes = 0;

    Language GetLanguage() const override { return language; }
    void SetLanguage(Language value) override {
        language = value;
        ++changes;
        // Raised after the field is written, so a listener that asks for the language gets the new
        // one.
        _changed.Raise();
    }
    std::vector<Language> AvailableLanguages() const override { return offered; }
    const services::localization::LocalizationSettings* CurrentSettings() const override { return &_settings; }
    engine::Event<>& LanguageChanged() override { return _changed; }
    const services::localization::LocalizationSettings& GetSettings(Language) const override { return _settings; }
    std::string GetText(const std::string& key) override { return key; }
    std::string GetText(const std::string& key, Language& foundIn) override {
        foundIn = language;
        return key;
    }
    std::string GetTextIn(const std::string& key, Language) override { return key; }
    bool IsInitialized() const override { return true; }
    void Initialize(std::shared_ptr<const services::localization::LocalizationSettingsStorage>,
                    std::shared_ptr<services::localization::ILocalizationDescriptorsProvider>) override {}

private:
    services::localization::LocalizationSettings _settings;
    engine::Event<> _changed;
};

TEST(LanguageUpdaterTest, StepsStayInTheOfferedLanguagesAndOnlyRightFromTheLastGoesBackToEnglish) {
    struct Case {
        Language from;
        int direction;
        Language to;
    };
    // The offered order is English, Spanish, Arabic. A step left of English stays there, and
    // Spanish plus 5 stops at Arabic, the last. Only a step right that starts from Arabic wraps to
    // English. German is not offered, so either direction leads to English.
    for (const auto& c : {Case{Language::English, -1, Language::English}, Case{Language::English, 1, Language::Spanish},
                          Case{Language::Spanish, -1, Language::English}, Case{Language::Arabic, 1, Language::English},
                          Case{Language::Spanish, 5, Language::Arabic}, Case{Language::German, -1, Language::English},
                          Case{Language::German, 1, Language::English}}) {
        auto system = std::make_shared<OfferedLanguages>();
        system->language = c.from;
        LanguageUpdater(system).Update(c.direction);
        EXPECT_EQ(system->language, c.to) << engine::EnumName(c.from) << " " << c.direction;
    }
    auto system = std::make_shared<OfferedLanguages>();
    // A direction of 0 must not even set the same language again, since that would raise the
    // change event for nothing.
    LanguageUpdater(system).Update(0);
    EXPECT_EQ(system->changes, 0);
}

class LanguagePanelTest : public testing::DevelopmentUiTest {};

TEST_F(LanguagePanelTest, TheKeysStepTheAppsLanguageAndThePanelNamesIt) {
    auto system = std::make_shared<OfferedLanguages>();
    auto container = engine::New<engine::Container>();
    // Bound under the interface type, which is why the pointer is converted, while the test keeps
    // the concrete one to read the language that the panel has set.
    container->Bind<std::shared_ptr<services::localization::ILocalizationSystem>>().FromInstance(
        std::shared_ptr<services::localization::ILocalizationSystem>(system));
    ChangeLanguagePanel::Register(SharedFonts(), [this] { return screen; });
    PanelInvoker invoker("ChangeLanguage");
    // The container is handed over before Invoke, so the services are at hand when the panel is
    // created.
    invoker.ConstructService(*container);
    invoker.Invoke();
    Step();
    auto* panel = dynamic_cast<ChangeLanguagePanel*>(invoker.Panel());
    ASSERT_NE(panel, nullptr);
    // Reads the label anew at each call, so every check sees what the panel shows at that moment.
    auto name = [&] { return panel->currentLanguage.Get().Text(); };
    EXPECT_EQ(name(), "English");
    auto tap = [&](const char* path) {
        auto [low, high] = ScreenBox(*panel->Owner().Find(path));
        events->Tap((low + high) / 2.0f);
        Step();
    };
    // Two steps right go from English through Spanish to Arabic; the step left further down comes
    // back to Spanish.
    tap("Card/RightButton");
    tap("Card/RightButton");
    EXPECT_EQ(system->language, Language::Arabic);
    EXPECT_EQ(name(), "Arabic");
    tap("Card/LeftButton");
    EXPECT_EQ(name(), "Spanish");
    // The panel is gone after this tap, so the panel pointer and the two lambdas that use it must
    // not be used below.
    tap("Card/CloseButton");
    EXPECT_EQ(invoker.Panel(), nullptr);
}

}  // namespace
}  // namespace ui::development
