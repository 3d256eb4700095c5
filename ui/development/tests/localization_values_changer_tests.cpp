// The values changer: stepping through the keys, finding one by its beginning, and writing a text
// into the chosen language of the texts the app shows.
#include "engine/container/container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "ui/development/localization_values_changer.hpp"
#include "ui/development/tests/development_fixture.hpp"

namespace ui::development {
namespace {

using services::localization::Language;
using services::localization::LocalizationDescriptor;
using services::localization::LocalizationMember;

// The texts of the descriptor list, in the current language.
class ListedTexts final : public services::localization::ILocalizationSystem {
public:
    explicit ListedTexts(std::shared_ptr<services::localization::DescriptorList> list) : _list(std::move(list)) {}
    Language language = Language::English;
    Language GetLanguage() const override { return language; }
    void SetLanguage(Language value) override { language = value; }
    std::vector<Language> AvailableLanguages() const override { return {Language::English, Language::Spanish}; }
    const services::localization::LocalizationSettings* CurrentSettings() const override { return &_settings; }
    engine::Event<>& LanguageChanged() override { return _changed; }
    const services::localization::LocalizationSettings& GetSettings(Language) const override { return _settings; }
    std::string GetText(const std::string& key) override { return GetTextIn(key, language); }
    std::string GetText(const std::string& key, Language& foundIn) override {
        foundIn = language;
        return GetText(key);
    }
    std::string GetTextIn(const std::string& key, Language in) override {
        for (auto& descriptor : *_list)
            if (descriptor.Key() == key)
                for (auto& member : descriptor.Members())
                    if (member.GetLanguage() == in) return member.Text();
        return {};
    }
    bool IsInitialized() const override { return true; }
    void Initialize(std::shared_ptr<const services::localization::LocalizationSettingsStorage>,
                    std::shared_ptr<services::localization::ILocalizationDescriptorsProvider>) override {}

private:
    std::shared_ptr<services::localization::DescriptorList> _list;
    services::localization::LocalizationSettings _settings;
    engine::Event<> _changed;
};

class ValuesChangerTest : public testing::DevelopmentUiTest {
protected:
    LocalizationValuesChanger& Open() {
        auto list = std::make_shared<services::localization::DescriptorList>();
        for (auto [key, english, spanish] :
             {std::tuple{"button_ok", "OK", "Vale"}, std::tuple{"try_again", "Try again", "Otra vez"},
              std::tuple{"thank_you", "Thank you", "Gracias"}})
            list->emplace_back(
                key, std::vector<LocalizationMember>{{english, Language::English}, {spanish, Language::Spanish}});
        texts = std::make_shared<DevelopmentTexts>(DevelopmentTexts{list});
        system = std::make_shared<ListedTexts>(list);
        container = engine::New<engine::Container>();
        container->Bind<std::shared_ptr<services::localization::ILocalizationSystem>>().FromInstance(
            std::shared_ptr<services::localization::ILocalizationSystem>(system));
        container->Bind<std::shared_ptr<DevelopmentTexts>>().FromInstance(texts);
        LocalizationValuesChanger::Register(SharedFonts(), [this] { return screen; });
        invoker.ConstructService(*container);
        invoker.Invoke();
        Step();
        return *dynamic_cast<LocalizationValuesChanger*>(invoker.Panel());
    }
    LocalizationValuesChangerView& View(LocalizationValuesChanger& changer) { return changer.changerView.Get(); }

    std::shared_ptr<DevelopmentTexts> texts;
    std::shared_ptr<ListedTexts> system;
    engine::Ref<engine::Container> container;
    PanelInvoker invoker{"LocalizationValues"};
};

TEST_F(ValuesChangerTest, TheKeysStepRoundAndABeginningFindsTheFirstKeyWithIt) {
    auto& changer = Open();
    auto& view = View(changer);
    EXPECT_EQ(view.keyInput.Get().Text(), "button_ok");
    EXPECT_EQ(view.valueInput.Get().Text(), "OK");
    view.previousKey.Get().Clicked.Raise();
    EXPECT_EQ(changer.Model().Key, "thank_you") << "previous from the first is the last";
    view.nextKey.Get().Clicked.Raise();
    EXPECT_EQ(changer.Model().Key, "button_ok") << "next from the last is the first";
    view.keyInput.Get().EditEnded.Raise("try");
    EXPECT_EQ(changer.Model().Key, "try_again");
    EXPECT_EQ(view.valueInput.Get().Text(), "Try again");
    view.keyInput.Get().EditEnded.Raise("nothing_like_it");
    EXPECT_EQ(changer.Model().Key, "try_again") << "a key that matches nothing leaves the one shown";
    changer.SetKey(std::string(LocalizationValuesChanger::ErrorKey));
    EXPECT_TRUE(changer.Model().Value.empty());
    EXPECT_FALSE(view.set.Get().Interactable());
}

// The language chosen is where the set button writes; the text shown stays the app's language's.
TEST_F(ValuesChangerTest, SetWritesTheShownTextIntoTheChosenLanguage) {
    auto& changer = Open();
    auto& view = View(changer);
    view.language.Get().SetValue(1);
    EXPECT_EQ(view.valueInput.Get().Text(), "OK");
    view.valueInput.Get().EditEnded.Raise("De acuerdo");
    view.set.Get().Clicked.Raise();
    EXPECT_EQ(system->GetTextIn("button_ok", Language::Spanish), "De acuerdo");
    EXPECT_EQ(system->GetTextIn("button_ok", Language::English), "OK");
}

}  // namespace
}  // namespace ui::development
