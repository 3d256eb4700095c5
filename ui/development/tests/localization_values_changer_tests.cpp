// The values changer: stepping through the keys, finding one by its beginning, and writing a text
// into the chosen language of the texts the app shows.
#include "engine/container/container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/development/localization_values_changer.hpp"
#include "ui/development/tests/development_fixture.hpp"
#include "ui/tools/localized_text.hpp"

namespace ui::development {
namespace {

using services::localization::Language;
using services::localization::LocalizationDescriptor;
using services::localization::LocalizationMember;

// The texts of the descriptor list, in the current language.
class ListedTexts final : public services::localization::ILocalizationSystem {
public:
    // The list is shared with the DevelopmentTexts bound in Open, so a text written by the changer
    // can be read back here at once.
    explicit ListedTexts(std::shared_ptr<services::localization::DescriptorList> list) : _list(std::move(list)) {}
    Language language = Language::English;
    Language GetLanguage() const override { return language; }
    // Only stores the value and does not raise the change event, so listeners are not told of a
    // switch made here.
    void SetLanguage(Language value) override { language = value; }
    std::vector<Language> AvailableLanguages() const override { return {Language::English, Language::Spanish}; }
    const services::localization::LocalizationSettings* CurrentSettings() const override { return &_settings; }
    engine::Event<>& LanguageChanged() override { return _changed; }
    const services::localization::LocalizationSettings& GetSettings(Language) const override { return _settings; }
    std::string GetText(const std::string& key) override { return GetTextIn(key, language); }
    std::string GetText(const std::string& key, Language& foundIn) override {
        // Reports the current language even when the key has no text in it and the result is
        // empty.
        foundIn = language;
        return GetText(key);
    }
    // Returns the first text that matches both key and language. A descriptor with the key but
    // without the language does not end the search, and when nothing matches the result is an
    // empty string.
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

// Opens the changer over a small list of texts that it shares with the localization system. The
// tests mostly raise the view's events directly, which skips hit testing; only the touch mode test
// sends real taps to the screen.
class ValuesChangerTest : public testing::DevelopmentUiTest {
protected:
    // Builds the texts, binds both services the changer needs and returns the open panel. Calling
    // it comes first in each test, because texts, system and container are null until then.
    LocalizationValuesChanger& Open() {
        auto list = std::make_shared<services::localization::DescriptorList>();
        // The order here is the order of stepping, and it is not alphabetical: thank_you comes
        // last although it sorts before try_again. The first test relies on this when it steps
        // back from button_ok.
        for (auto [key, english, spanish] :
             {std::tuple{"button_ok", "OK", "Vale"}, std::tuple{"try_again", "Try again", "Otra vez"},
              std::tuple{"thank_you", "Thank you", "Gracias"}})
            list->emplace_back(
                key, std::vector<LocalizationMember>{{english, Language::English}, {spanish, Language::Spanish}});
        // Wraps the very list that the system reads, not a copy; with separate lists a written
        // text would never show up in GetTextIn.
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
    // Starts on button_ok, the first of three keys, so one step back and one step forward cross
    // the end of the list in both directions.
    view.previousKey.Get().Clicked.Raise();
    EXPECT_EQ(changer.Model().Key, "thank_you") << "previous from the first is the last";
    view.nextKey.Get().Clicked.Raise();
    EXPECT_EQ(changer.Model().Key, "button_ok") << "next from the last is the first";
    // Raised as if the tester had finished typing. Of the three keys only try_again begins with
    // these letters; thank_you shares just the first.
    view.keyInput.Get().EditEnded.Raise("try");
    EXPECT_EQ(changer.Model().Key, "try_again");
    EXPECT_EQ(view.valueInput.Get().Text(), "Try again");
    view.keyInput.Get().EditEnded.Raise("nothing_like_it");
    EXPECT_EQ(changer.Model().Key, "try_again") << "a key that matches nothing leaves the one shown";
    // The error key stands for no text at all, so the value is emptied and the set button is
    // disabled, leaving nothing that could be written.
    changer.SetKey(std::string(LocalizationValuesChanger::ErrorKey));
    EXPECT_TRUE(changer.Model().Value.empty());
    EXPECT_FALSE(view.set.Get().Interactable());
}

// The language chosen is where the set button writes; the text shown stays the app's language's.
TEST_F(ValuesChangerTest, SetWritesTheShownTextIntoTheChosenLanguage) {
    auto& changer = Open();
    auto& view = View(changer);
    // Index 1 is Spanish, the second of the available languages. The shown value must stay OK and
    // not become Vale, since the choice affects only where the text is written.
    view.language.Get().SetValue(1);
    EXPECT_EQ(view.valueInput.Get().Text(), "OK");
    // The edit has to end before the set button is pressed, as it does when a tester leaves the
    // field.
    view.valueInput.Get().EditEnded.Raise("De acuerdo");
    view.set.Get().Clicked.Raise();
    // Read through the system and not the panel, so this proves that the shared list was changed.
    // The English text beside it must be untouched.
    EXPECT_EQ(system->GetTextIn("button_ok", Language::Spanish), "De acuerdo");
    EXPECT_EQ(system->GetTextIn("button_ok", Language::English), "OK");
}

// With the touch mode on, a touch on a text of the screen behind shows its key; a text shown
// without a key says so in red.
TEST_F(ValuesChangerTest, ATouchedTextShowsItsKeyInTouchMode) {
    auto& changer = Open();
    auto& screenRoot = scenes->ActiveScene().CreateObject("Screen");
    screenRoot.AddComponent<engine::Canvas>().Fit(screen);
    // Builds a text anchored to the (0, 0) corner of the screen, so the position given is also the
    // point tapped later. The service is given before the key, so the text can be looked up as
    // soon as the key is set.
    auto label = [&](const char* name, glm::vec2 at, const char* key) -> tools::LocalizedText& {
        auto& object = scenes->ActiveScene().CreateObject(name, &screenRoot);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta({200, 80});
        object.AddComponent<engine::UiText>(SharedFonts());
        auto& text = object.AddComponent<tools::LocalizedText>();
        text.Construct(system);
        // An empty string means that no key is set at all, which is the case the second label is
        // for.
        if (*key) text.SetKey(key);
        return text;
    };
    label("Thanks", {150, 100}, "thank_you");
    // With a width of 200 and centres 950 apart, the two labels cannot overlap, so each tap meets
    // one of them.
    label("Plain", {1100, 100}, "");
    auto& view = View(changer);
    // Switching the toggle on activates the locker, and switching it off at the end deactivates it
    // again, with no Step needed before that last check.
    view.checkClickedLocalizationKey.Get().SetIsOn(true);
    Step();
    EXPECT_TRUE(view.touchLocker.Get().Owner().ActiveSelf());
    events->Tap({150, 100});
    Step();
    EXPECT_EQ(changer.Model().Key, "thank_you");
    EXPECT_EQ(view.valueInput.Get().Text(), "Thank you");
    // This tap follows a successful one, so the key and value found before must be replaced by the
    // error key and not left standing.
    events->Tap({1100, 100});
    Step();
    EXPECT_EQ(changer.Model().Key, LocalizationValuesChanger::ErrorKey);
    EXPECT_FALSE(view.set.Get().Interactable());
    view.checkClickedLocalizationKey.Get().SetIsOn(false);
    EXPECT_FALSE(view.touchLocker.Get().Owner().ActiveSelf());
}

}  // namespace
}  // namespace ui::development
