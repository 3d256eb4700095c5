/*
 * Drives the localization service from raw descriptors up to finished labels, using small fixed
 * data built anew for each test. Descriptors go into a provider, the provider and the settings go
 * into a LocalizationSystem through Initialize, and texts are then read from the system directly
 * or through setters that write into a fake view. The language choice passes from one system to
 * the next through stored preferences, and downloaded texts pass from one remote provider to the
 * next through a named cache. Tests on files write JSON below the fixture's folder and point
 * Resources there before anything is loaded.
 */
#include "services/localization/localization_system.hpp"
#include "services/localization/text_localization_setter.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"

namespace services::localization {
namespace {

using Members = std::vector<LocalizationMember>;

// Builds a new list on each call, so a test can append descriptors without touching another test's
// data. "quiet" sets an explicit empty marker in English against a plain empty string in German:
// the first is a valid text, the second counts as no text. In "back", Italian points at German,
// whose own text is again a marker, which gives the case of a fallback that is not chained.
std::shared_ptr<DescriptorList> Shipped() {
    return std::make_shared<DescriptorList>(DescriptorList{
        LocalizationDescriptor("hello", Members{{"Hello\\nthere", Language::English}, {"Hallo", Language::German}}),
        LocalizationDescriptor("quiet", Members{{"  EMPTY-TRANSLATE ", Language::English}, {"", Language::German}}),
        LocalizationDescriptor("back", Members{{"Back", Language::English},
                                               {"fallback-translate = English", Language::German},
                                               {"fallback-translate=english", Language::French},
                                               {"fallback-translate=German", Language::Italian}}),
    });
}

// The English and German entries rely on the member defaults, so they read left aligned and left
// to right. "Swiss" is listed under both German and Arabic, which makes the order of entries
// decide. Polish, French and Italian have no entry and so are languages that the system does not
// offer.
std::shared_ptr<LocalizationSettingsStorage> Storage() {
    auto storage = std::make_shared<LocalizationSettingsStorage>();
    storage->Settings = {
        {Language::English, {"English"}},
        {Language::German, {"German", "Swiss"}},
        {Language::Arabic, {"Arabic", "Swiss"}, HorizontalTextAlignment::Right, TextDirectionRule::RightToLeft}};
    return storage;
}

using LocalizationTest = testing::ServiceTest;

TEST_F(LocalizationTest, LocaleCodesCoverTheLanguagesOnly) {
    EXPECT_EQ(LanguageExtensions::ToLocaleCode(Language::Norwegian), "nb-NO");
    EXPECT_EQ(LanguageExtensions::ToLocaleCode(Language::English), "en-US");
    // None is a value of the enum but no language, so it has no code to give and the call throws.
    EXPECT_THROW(LanguageExtensions::ToLocaleCode(Language::None), std::invalid_argument);
}

TEST_F(LocalizationTest, TheFirstRunPicksTheDeviceLanguageAndTheChoiceIsKept) {
    auto provider = std::make_shared<LocalizationDescriptorsProvider>(Shipped());
    LocalizationSystem unknown("Klingon");
    unknown.Initialize(Storage(), provider);
    EXPECT_EQ(unknown.GetLanguage(), Language::English);
    // The default of -5 tells a stored value from a missing one: 0 is English, so reading 0 proves
    // that the first run wrote its choice down.
    EXPECT_EQ(preferences->GetInt("LanguageProperty", -5), 0);

    // The first system has stored English, and a stored language outranks the device's. It has to
    // go before "Swiss" can be looked up as on a first run.
    preferences->DeleteKey("LanguageProperty");
    LocalizationSystem swiss("Swiss");
    swiss.Initialize(Storage(), provider);
    EXPECT_EQ(swiss.GetLanguage(), Language::German);  // the first entry that lists it

    int changes = 0;
    swiss.LanguageChanged().Add([&] { ++changes; });
    // Polish has no settings entry, so English takes effect while the preference keeps the number
    // of the language that was asked for.
    swiss.SetLanguage(Language::Polish);
    EXPECT_EQ(swiss.GetLanguage(), Language::English);
    EXPECT_EQ(preferences->GetInt("LanguageProperty"), static_cast<int>(Language::Polish));
    // English is in effect already, yet the request is still announced: one notification for
    // Polish and one for this call make the 2 below.
    swiss.SetLanguage(Language::English);
    EXPECT_EQ(changes, 2);
    // The device says German, which Storage() does offer, but the preference left by the previous
    // system decides.
    LocalizationSystem next("German");
    next.Initialize(Storage(), provider);
    EXPECT_EQ(next.GetLanguage(), Language::English);  // the stored request is not offered
}

TEST_F(LocalizationTest, MarkersGiveEmptyTextsAndFallbacks) {
    auto provider = std::make_shared<LocalizationDescriptorsProvider>(Shipped());
    LocalizationSystem system("German");
    system.Initialize(Storage(), provider);
    Language language = Language::None;
    // German holds a marker that names English, so the text comes from there and the output
    // language says so. Callers need that second value, since font and direction must suit the
    // text that was found and not the language that was asked for.
    EXPECT_EQ(system.GetText("back", language), "Back");
    EXPECT_EQ(language, Language::English);
    EXPECT_EQ(system.GetText("hello", language), "Hallo");
    EXPECT_EQ(language, Language::German);
    // The blanks around the marker do not matter. The result is a real empty text, unlike the
    // plain "" in German, which throws just as an unknown key does.
    EXPECT_EQ(provider->GetRawText("quiet", Language::English), "");
    EXPECT_THROW(provider->GetRawText("quiet", Language::German), EmptyLocalizationTextException);
    EXPECT_THROW(provider->GetRawText("missing", Language::German), EmptyLocalizationTextException);
    std::string text;
    // The name in a marker is case sensitive: "english" in the French entry is refused, while
    // "English" in the German one is accepted, even with blanks around the equals sign.
    EXPECT_THROW(provider->TryToGetFallbackText("back", Language::French, text, language),
                 InvalidFallbackLanguageException);
    // The fallback language's own marker is not followed again.
    EXPECT_TRUE(provider->TryToGetFallbackText("back", Language::Italian, text, language));
    EXPECT_EQ(text, "fallback-translate = English");
    // An empty key is a mistake of the caller and has its own exception type, apart from a key
    // that merely has no text.
    EXPECT_THROW(provider->GetRawText("", Language::English), std::invalid_argument);
}

TEST_F(LocalizationTest, AKeyWithoutTextInTheLanguageReadsInEnglishWithOneWarningAKey) {
    auto shipped = Shipped();
    // Each of these keys exists in one language, which separates the two outcomes: English can
    // stand in for a missing text, German cannot.
    shipped->emplace_back("only_english", Members{{"Only in English", Language::English}});
    shipped->emplace_back("only_german", Members{{"Nur Deutsch", Language::German}});
    auto provider = std::make_shared<LocalizationDescriptorsProvider>(shipped);
    LocalizationSystem system("Arabic");
    system.Initialize(Storage(), provider);
    // Everything below depends on Arabic being current, so the test stops here if it is not.
    ASSERT_EQ(system.GetLanguage(), Language::Arabic);
    Language language = Language::None;
    // Three reads of one key must leave a single warning, because the system remembers which keys
    // it has reported.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(system.GetText("only_english", language), "Only in English");
        EXPECT_EQ(language, Language::English) << "laid out as English text";
    }
    // The overload without an output language follows the same fallback rule. This key gets a
    // warning of its own, since reports are counted by key and not by language.
    EXPECT_EQ(system.GetText("hello"), "Hello\nthere");
    EXPECT_EQ(CountLogged("No Arabic text for the key only_english"), 1);
    EXPECT_EQ(CountLogged("No Arabic text for the key hello"), 1);
    // An empty translation counts as none; a key English lacks too stays an error.
    system.SetLanguage(Language::German);
    // German has "" here, which counts as missing, so English is asked. Its marker yields an empty
    // text, and the read succeeds with "".
    EXPECT_EQ(system.GetText("quiet"), "");
    EXPECT_THROW(system.GetText("missing"), EmptyLocalizationTextException);
    system.SetLanguage(Language::Arabic);
    // Neither Arabic nor English has this key. The search ends there and does not go on to German,
    // although German has a text.
    EXPECT_THROW(system.GetText("only_german"), EmptyLocalizationTextException);
    // Arabic is still current: this call reads the language it is given and ignores the current
    // one.
    EXPECT_EQ(system.GetTextIn("only_german", Language::German), "Nur Deutsch");
}

TEST_F(LocalizationTest, TextsCarryRealLineBreaksAndKeepReadingOrder) {
    LocalizationDescriptorsProvider provider(Shipped());
    // The descriptor holds a backslash and the letter n as two characters; the provider hands out
    // one line break in their place.
    EXPECT_EQ(provider.GetRawText("hello", Language::English), "Hello\nthere");
    // UTF-8 bytes followed by digits. They must come back in exactly this order, so the provider
    // may not rearrange right-to-left text; direction is left to the view.
    std::string arabic = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 123";
    // The key exists already, so the new descriptor takes the old one's place in the list: "hello"
    // is still at the front and the size stays 3. Members are not merged, and the English text
    // goes away with the old descriptor.
    provider.UpdateDescriptors({LocalizationDescriptor("hello", Members{{arabic, Language::Arabic}})}, false);
    EXPECT_EQ(provider.GetRawText("hello", Language::Arabic), arabic);
    EXPECT_EQ(provider.Descriptors()->front().Key(), "hello");
    EXPECT_THROW(provider.GetRawText("hello", Language::English), EmptyLocalizationTextException);  // replaced whole
    EXPECT_EQ(provider.Descriptors()->size(), 3u);
}

// Gives each test a running local server and an endpoint below its address. The server is started
// first because the endpoint is built from its Url.
class RemoteTextsTest : public testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server.Start();
        endpoint = std::make_shared<web::Endpoint>(server.Url() + "/localization/1.0");
    }
    void TearDown() override {
        ServiceTest::TearDown();
        server.Stop();
    }
    backend::BackendServer server;
    std::shared_ptr<web::Endpoint> endpoint;
};

TEST_F(RemoteTextsTest, DownloadedTextsMergeCacheAndApplyFromTheNextStart) {
    // The answer mixes two spellings that must both be read: lower and upper case field names, and
    // a language given by name or by number. Inside the raw string, \n is a JSON escape, so the
    // parsed text already holds a real line break.
    server.SetLocalization(
        R"({"hash":"h1","descriptors":[{"key":"hello","members":[{"language":"German","text":"Servus\nda"}]},
                                                         {"Key":"new","Members":[{"Language":0,"Text":"New"}]}]})");
    LocalizationDescriptorsProvider shipped(Shipped());
    // The last argument names the cache. A later provider finds the downloaded texts by using the
    // same name.
    RemoteLocalizationDescriptorsProvider remote(shipped, endpoint, "LocalizationData");
    EXPECT_TRUE(Await(remote.LoadAsync()));
    EXPECT_EQ(remote.GetRawText("hello", Language::German), "Servus\nda");
    EXPECT_EQ(remote.GetRawText("new", Language::English), "New");
    EXPECT_FALSE(remote.IsCacheEmpty());
    EXPECT_TRUE(Await(remote.LoadAsync()));  // loaded already: no request
    EXPECT_EQ(server.CountRequests("/localization"), 1);

    // Stands for the next start of the program: new objects that share nothing with the first pair
    // but the cache.
    LocalizationDescriptorsProvider nextShipped(Shipped());
    RemoteLocalizationDescriptorsProvider next(nextShipped, endpoint, "LocalizationData");
    EXPECT_EQ(next.GetRawText("new", Language::English), "New");  // before any request
    // The body differs but the hash equals that of the cached texts. The hash alone decides, so
    // loading succeeds and "other" is not taken over.
    server.SetLocalization(R"({"Hash":"h1","Descriptors":[{"Key":"other","Members":[{"Language":0,"Text":"X"}]}]})");
    EXPECT_TRUE(Await(next.LoadAsync()));
    EXPECT_THROW(next.GetRawText("other", Language::English), EmptyLocalizationTextException);  // same hash: kept
}

TEST_F(RemoteTextsTest, AFailingOrRubbishAnswerLeavesTheTextsAsTheyWere) {
    // The provider pair is built inside the loop, so the outcome of one kind of fault cannot carry
    // over into the next.
    for (auto kind : {backend::FaultKind::Fail, backend::FaultKind::Rubbish}) {
        server.ClearFaults();
        server.SetFault("/localization", backend::Fault{kind, 503});
        LocalizationDescriptorsProvider shipped(Shipped());
        RemoteLocalizationDescriptorsProvider remote(shipped, endpoint, "LocalizationData");
        EXPECT_FALSE(Await(remote.LoadAsync()));
        EXPECT_FALSE(remote.IsLoaded());
        // After the failed request the provider still answers from the shipped texts.
        EXPECT_EQ(remote.GetRawText("hello", Language::German), "Hallo");
    }
    server.ClearFaults();
    server.SetLocalization(R"({"Hash":"h2","Descriptors":[{"Key":"bad","Members":[]}]})");
    LocalizationDescriptorsProvider shipped(Shipped());
    RemoteLocalizationDescriptorsProvider remote(shipped, endpoint, "LocalizationData");
    EXPECT_FALSE(Await(remote.LoadAsync()));  // a descriptor without members spoils the answer
    EXPECT_TRUE(Logged("members is empty for key"));

    // So does nesting too deep to read back, wherever it is.
    server.SetLocalization(R"({"Hash":"h3","Descriptors":[{"Key":"deep","Members":[{"Language":0,"Text":"D","more":)" +
                           std::string(200000, '[') + std::string(200000, ']') + "}]}]}");
    // The deep nesting sits in a field named "more", beside a sound key and text. The answer is
    // refused as a whole, so "deep" is not served either.
    RemoteLocalizationDescriptorsProvider deep(shipped, endpoint, "LocalizationData");
    EXPECT_FALSE(Await(deep.LoadAsync()));
    EXPECT_THROW(deep.GetRawText("deep", Language::English), EmptyLocalizationTextException);
}

TEST(GameLanguageTest, TheGameLanguageIsTakenOnce) {
    GameLanguageProvider provider;
    provider.Initialize(Language::French);
    EXPECT_EQ(provider.GetLanguage(), Language::French);
    EXPECT_THROW(provider.Initialize(Language::German), std::logic_error);
}

}  // namespace
}  // namespace services::localization

namespace services::localization {
namespace {

// Stands in for a real text view. Setters write into plain fields that tests read, and the getters
// return the same fields, so a setter also sees its own earlier writes. It starts bold and top
// left, which makes both the loss of bold and the move to the right visible.
class FakeView final : public ILocalizedTextView {
public:
    std::string ObjectName() const override { return "Label"; }
    void SetText(const std::string& value) override {
        text = value;
        // Counting the writes tells an update that was skipped from one that wrote the same text
        // again.
        ++textSets;
    }
    bool IsBold() const override { return bold; }
    void SetBold(bool value) override { bold = value; }
    TextViewAlignment Alignment() const override { return alignment; }
    void SetAlignment(TextViewAlignment value) override { alignment = value; }
    void SetRightToLeft(bool value) override { rightToLeft = value; }
    // The material name is dropped; tests look at the font alone.
    void SetFont(const std::string& asset, const std::string&) override { font = asset; }
    std::string text, font;
    int textSets = 0;
    bool bold = true, rightToLeft = false;
    TextViewAlignment alignment = TextViewAlignment::TopLeft;
};

// Supplies a system that starts in English and a preset with its own font for Arabic. Setters keep
// references to the system, so it is a member and outlives the labels made in the test bodies.
class LabelTest : public testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        auto descriptors = Shipped();
        descriptors->emplace_back(
            "count", Members{{"{0} cats", Language::English}, {"{0} \xd9\x82\xd8\xb7\xd8\xb7", Language::Arabic}});
        system.Initialize(Storage(), std::make_shared<LocalizationDescriptorsProvider>(descriptors));
        preset.defaultPreset.fontAssetKey = "Andika";
        // German and other languages without a variant get "Andika". The empty material makes the
        // preset use the font's own name for it.
        preset.localizedVariants.push_back({{Language::Arabic}, BaseTextPreset{"NotoArabic", ""}});
    }
    LocalizationSystem system{"English"};
    LocalizedTextPreset preset;
};

TEST_F(LabelTest, ArabicDropsBoldTakesItsFontSideAndDirection) {
    FakeView view;
    // The constructor fills the label at once. It has no values yet, so the placeholder stays
    // visible.
    TextAutoLocalizationSetter label(view, system, preset, "count");
    EXPECT_EQ(view.text, "{0} cats");
    // The language has not changed, but SetFormatters forces the update and "{0} cats" becomes "3
    // cats".
    label.SetFormatters({int64_t{3}});
    EXPECT_EQ(view.text, "3 cats");
    // Changing the system's language does not touch the label by itself; the UpdateLocalization
    // call after it does.
    system.SetLanguage(Language::Arabic);
    label.UpdateLocalization({int64_t{2}});
    EXPECT_FALSE(view.bold);
    EXPECT_EQ(view.font, "Fonts & Materials/NotoArabic");
    // TopLeft splits into Left and Top. Arabic's settings replace Left by Right and the vertical
    // part is kept, which gives TopRight.
    EXPECT_EQ(view.alignment, TextViewAlignment::TopRight);
    EXPECT_TRUE(view.rightToLeft);
    system.SetLanguage(Language::English);
    label.UpdateLocalization({int64_t{2}});
    // Bold returns because the setter noted the view's style when it was built, before Arabic took
    // it away.
    EXPECT_TRUE(view.bold);
    EXPECT_FALSE(view.rightToLeft);
    int sets = view.textSets;
    label.UpdateLocalization({int64_t{2}});
    EXPECT_EQ(view.textSets, sets);  // the same language again sets nothing
}

TEST_F(LabelTest, CentredJustifiedAndPinnedLabelsKeepTheirAlignment) {
    // The three ways to keep a position: centred, justified, and pinned through the constructor's
    // last argument. The reading direction still changes in each case.
    for (auto [start, pinned] :
         {std::pair{TextViewAlignment::MiddleCenter, false}, std::pair{TextViewAlignment::Justified, false},
          std::pair{TextViewAlignment::TopLeft, true}}) {
        FakeView view;
        view.alignment = start;
        TextManualLocalizationSetter label(view, system, preset, pinned);
        label.SetText("\xd9\x85", Language::Arabic);
        EXPECT_EQ(view.alignment, start);
        EXPECT_TRUE(view.rightToLeft);
    }
    FakeView view;
    // An automatic label writes its text while it is being built, so a missing preset or an empty
    // key shows up at construction and not at a later update.
    EXPECT_THROW(TextAutoLocalizationSetter(view, system, std::nullopt, "count"), std::invalid_argument);
    EXPECT_THROW(TextAutoLocalizationSetter(view, system, preset, ""), std::invalid_argument);
}

TEST(KeyCheckTest, KeysAreSnakeCaseAndShipped) {
    auto shipped = *Shipped();
    std::string message;
    TextLocalizationSetter::Severity severity{};
    EXPECT_TRUE(TextLocalizationSetter::IsKeyValid("hello", shipped, message, severity));
    EXPECT_FALSE(TextLocalizationSetter::IsKeyValid("Hello_World", shipped, message, severity));
    EXPECT_EQ(message, "Key must be written in snake_case");
    // The key is well formed but absent from the shipped list, which is reported as a warning; a
    // badly written key is an error.
    EXPECT_FALSE(TextLocalizationSetter::IsKeyValid("not_shipped.yet", shipped, message, severity));
    EXPECT_EQ(severity, TextLocalizationSetter::Severity::Warning);
    // After the first underscore a letter, digit or percent sign must follow, so the second
    // underscore fails.
    EXPECT_FALSE(TextLocalizationSetter::IsValidKeyName("a__b"));
    EXPECT_TRUE(TextLocalizationSetter::IsValidKeyName("a_b.c-9%"));
}

}  // namespace
}  // namespace services::localization

#include "foundation/app_state/app_info.hpp"
#include "services/localization/localization_storages.hpp"
#include "services/resources/resources.hpp"

#include <fstream>

namespace services::localization {
namespace {

TEST_F(RemoteTextsTest, StartUpReadsShippedAssetsAndAsksTheVersionedEndpoint) {
    // An ofstream creates no folders, so they have to exist before the files are written.
    std::filesystem::create_directories(folder / "res" / "Localization");
    Resources::SetRoot(folder / "res");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(folder / "res/Localization/LocalizationSettings.json")
        << R"({"RemoteEnabled":true,"Settings":[{"Type":"English","SystemLanguages":["English"]}]})";
    // The raw string puts a double backslash into the JSON, which parses to a backslash and the
    // letter n. Reading the text turns the pair into a line break.
    std::ofstream(folder / "res/Localization/LocalizationDescriptors.json")
        << R"({"Descriptors":[{"Key":"hello","Members":[{"Language":0,"Text":"Hi\\nyou"}]}]})";
    foundation::AppInfo::SetVersion("2.3.1");
    server.SetLocalization(R"({"Hash":"v","Descriptors":[{"Key":"extra","Members":[{"Language":0,"Text":"More"}]}]})");
    // fmt halves doubled braces and fills the single pair with the server's address. The {0} that
    // remains is the place for the version, so the request goes to /localization/2.3.1.
    auto config = LocalizationConfig::FromJson(
        fmt::format(R"({{"Endpoint":{{"Production":{{"Url":"{}/localization/{{0}}"}}}}}})", server.Url()));
    EXPECT_THROW(LocalizationConfig::FromJson(R"({"Endpoint":{},"Extra":1})"), std::invalid_argument);
    EXPECT_THROW(LocalizationConfig::FromJson(R"({})"), std::invalid_argument);
    auto provider = Await(LocalizationStartUp::CreateProviderAsync(
        LocalizationStoragesProvider::SettingsStorage(), LocalizationStoragesProvider::DescriptorsStorage(), config));
    LocalizationSystem system("English");
    system.Initialize(LocalizationStoragesProvider::SettingsStorage(), provider);
    // "hello" comes from the asset file and "extra" from the server, so one provider must hold
    // both sets by the time it is returned.
    EXPECT_EQ(system.GetText("hello"), "Hi\nyou");
    EXPECT_EQ(system.GetText("extra"), "More");
    EXPECT_EQ(server.Requests().back().path, "/localization/2.3.1");
    EXPECT_TRUE(Logged("Remote fetching "));
    // Storages and resource root are reached through static calls and would outlast this test, so
    // both are reset at its end.
    LocalizationStoragesProvider::Reset();
    Resources::Reset();
}

}  // namespace
}  // namespace services::localization

namespace services::localization {
namespace {

TEST_F(LabelTest, TheAuthoringCheckPinsLabelsAlignedAgainstEnglish) {
    std::filesystem::create_directories(folder / "res" / "Localization" / "Fonts");
    Resources::SetRoot(folder / "res");
    // FontsSettings.json has no DefaultTextPreset section, so that preset comes from this separate
    // file. The basic preset is given inline, which covers both branches of the loading.
    std::ofstream(folder / "res/Localization/Fonts/Default_LTextPreset.json")
        << R"({"Default":{"Font":"Andika"},"Variants":[{"Languages":["Arabic"],"Font":"NotoArabic"}]})";
    std::ofstream(folder / "res/Localization/Fonts/FontsSettings.json")
        << R"({"DefaultBasicTextPreset":{"Default":{"Font":"AndikaBasic"}}})";
    auto fonts = FontsSettings::Load();
    EXPECT_EQ(fonts.DefaultTextPreset.GetPresetForLanguage(Language::Arabic).FontAsset(),
              "Fonts & Materials/NotoArabic");
    EXPECT_EQ(fonts.DefaultBasicTextPreset.GetPresetForLanguage(Language::German).Font(),
              "Fonts & Materials/AndikaBasic");
    EXPECT_THROW(UnitTextPreset{}.Font(), std::invalid_argument);

    FakeView leftView;  // English reads left: nothing to pin
    TextManualLocalizationSetter left(leftView, system, std::nullopt);
    // An empty preset is allowed here and means the project's default, loaded from the file
    // written above: hence Andika.
    left.SetPreset(std::nullopt);
    EXPECT_FALSE(left.OverridesAlignment());
    EXPECT_EQ(leftView.font, "Fonts & Materials/Andika");
    FakeView rightView;
    // MiddleRight reads as Right while English is set to Left. The label was placed that way on
    // purpose as far as the check can tell, so it gets pinned.
    rightView.alignment = TextViewAlignment::MiddleRight;
    TextManualLocalizationSetter right(rightView, system, preset);
    right.UpdateSetter();
    EXPECT_TRUE(right.OverridesAlignment());
    Resources::Reset();
}

}  // namespace
}  // namespace services::localization
