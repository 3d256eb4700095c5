/*
 * Checks the path from a JSON key record to a re-keyed text, and the upkeep of binding ids. The
 * record tests need no scene; the others build a template object with universal texts under it,
 * each drawing into a fake label that the test reads back. One test goes through installer and
 * container as a flow does, while the duplicate test constructs the service directly to hand it a
 * list with clashing ids.
 */
#include "core/common/testing/core_test.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/json_data.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "flows/localization/localization_setter_service.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace flows::localization {
namespace {

namespace fakes = ui::localization::testing;

// An accepted record gives an empty string, in which no expected fault can be found, so a case
// that wrongly passes fails its check.
std::string ErrorOf(std::string_view json) {
    try {
        LocalizationKeyConverter::Read(engine::JsonData::Parse(json));
    } catch (const engine::DataError& error) {
        return error.what();
    }
    return {};
}

TEST(LocalizationKeyTest, ARecordIsOneKindOrTheOtherAndItsResolverRefusesEmptyKeys) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // The two blanks before "keys." are part of the message, which is joined from two literals
    // that each bring one.
    for (auto [json, fault] :
         {Case{R"({"Guid": "a", "FixedKey": "x", "NameExistKey": "y"})", "cannot have conflicting settings"},
          Case{R"({"Guid": "a"})", "must contain either FixedLocalizationKey or ProfileNameLocalizationKey  keys."},
          Case{R"({"Guid": "a", "FixedKey": "x", "Colour": "red"})", "Property with name: Colour"}}) {
        EXPECT_NE(ErrorOf(json).find(fault), std::string::npos) << json << ": " << ErrorOf(json);
    }
    auto fixed = LocalizationKeyConverter::Read(engine::JsonData::Parse(R"({"Guid": "a", "FixedKey": "x"})"));
    EXPECT_EQ(fixed->Guid, "a");
    EXPECT_NE(std::dynamic_pointer_cast<FixedLocalizationKeyResolver>(LocalizationResolverFactory::Create(fixed.get())),
              nullptr);

    // Reading lets the half-filled record through with an empty second key; the fault appears when
    // the resolver is created, and its text names the key that is missing.
    auto halfNamed = LocalizationKeyConverter::Read(engine::JsonData::Parse(R"({"Guid": "b", "NameExistKey": "y"})"));
    try {
        LocalizationResolverFactory::Create(halfNamed.get());
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("profileNameNonExistKey"), std::string::npos);
    }
    FixedLocalizationKey empty;
    EXPECT_THROW(LocalizationResolverFactory::Create(&empty), std::invalid_argument);
    try {
        LocalizationResolverFactory::Create(nullptr);
        FAIL();
    } catch (const std::out_of_range& error) {
        // Nothing follows the colon because a null record has no type to name.
        EXPECT_STREQ(error.what(), "Unknown LocalizationKey type: ");
    }
}

class SetterServiceTest : public ::core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The scene manager is built on the runtime, so the runtime comes first here and goes last
        // in `TearDown`.
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        texts.texts = {{"hello", "Hello"}, {"hi", "Hi {0}"}, {"bye", "Bye"}};
        root = &scenes->ActiveScene().CreateObject("Template");
    }
    void TearDown() override {
        // This also destroys the texts and their setters while the labels and `texts` they refer
        // to still exist, since those are members of the fixture.
        scenes.reset();
        runtime.reset();
        CoreTest::TearDown();
    }
    // A universal text under the template, showing `key`.
    UniversalLocalizedText& Text(const std::string& name, const std::string& key) {
        auto& object = scenes->ActiveScene().CreateObject(name, root);
        auto& text = object.AddComponent<UniversalLocalizedText>();
        // The setter gets a reference to the label, so labels are held by pointer: the vector may
        // move its elements as it grows, but the labels stay where they are.
        labels.emplace_back(std::make_unique<fakes::Label>());
        text.SetSetter(std::make_unique<TextUniversalLocalizationSetter>(
            *labels.back(), texts, services::localization::LocalizedTextPreset{{"Andika", ""}, {}},
            std::make_shared<FixedLocalizationKeyResolver>(key)));
        return text;
    }
    static std::shared_ptr<LocalizationKey> Fixed(std::string id, std::string key) {
        auto made = std::make_shared<FixedLocalizationKey>();
        made->Guid = std::move(id);
        made->FixedKey = std::move(key);
        return made;
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    fakes::BracketTexts texts;
    std::vector<std::unique_ptr<fakes::Label>> labels;
    engine::SceneObject* root = nullptr;
};

TEST_F(SetterServiceTest, TheServiceDrawsActiveTextsAndReKeysThemByIdKeepingGivenValues) {
    auto& title = Text("Title", "hello");
    auto& line = Text("Line", "bye");
    auto& hidden = Text("Hidden", "hello");
    // Hidden before the bindings are collected, yet still bound, as the count of three shows: the
    // search takes in inactive objects, and it is the drawing that leaves them out.
    hidden.Owner().SetActive(false);
    TextLocalizationSetterServiceInstaller installer;
    installer.Validate(*root);
    ASSERT_EQ(installer._bindings.size(), 3u);
    auto container = engine::New<engine::Container>();
    installer.Install(*container);
    container->Start();  // draws every active text
    EXPECT_EQ(labels[0]->text, "Hello");
    EXPECT_EQ(labels[1]->text, "Bye");
    EXPECT_EQ(labels[2]->text, "");

    auto service = container->Resolve<ILocalizationSetterService>();
    std::string titleId = installer._bindings[0].Id;
    // "Title" goes from "Hello" to "Hi {0}" filled with "Mia". The key for "unknown" matches no
    // binding and is dropped without disturbing the first.
    service->ApplyKeys({Fixed(titleId, "hi"), Fixed("unknown", "bye")}, {std::string("Mia")});
    EXPECT_EQ(labels[0]->text, "Hi Mia");
    EXPECT_EQ(title.Setter()->CurrentKey(), "hi");
    service->UpdateLocalization();  // the given values stay with the text
    EXPECT_EQ(labels[0]->text, "Hi Mia");
    EXPECT_EQ(line.Setter()->CurrentKey(), "bye");
    EXPECT_EQ(installer._bindings[0].Path(), "Title");
}

TEST_F(SetterServiceTest, DuplicateIdsAreLoggedAndTheFirstBindingWins) {
    auto& first = Text("First", "hello");
    auto& second = Text("Second", "hello");
    auto service = engine::New<TextLocalizationSetterService>();
    // The third binding has no id, so it never enters the map and can't offer another way to reach
    // `second`.
    service->Construct({{"same", &first, root}, {"same", &second, root}, {"", &second, root}});
    service->ApplyKeys({Fixed("same", "bye")}, {});
    // The duplicate is found when the map is built, which the first `ApplyKeys` does; `Construct`
    // alone logs nothing.
    EXPECT_TRUE(FeedHas("Duplicate GUID found: same"));
    EXPECT_EQ(first.Setter()->CurrentKey(), "bye");
    EXPECT_NE(second.Setter()->CurrentKey(), "bye");
}

TEST_F(SetterServiceTest, RefreshingKeepsIdsANewTextGetsItsOwnAndAnUnchangedTemplateKeepsItsList) {
    auto& title = Text("Title", "hello");
    Text("Line", "bye");
    TextLocalizationSetterServiceInstaller installer;
    installer.ManualRefresh();  // no root yet: a warning, nothing else
    EXPECT_TRUE(installer._bindings.empty());
    installer.Validate(*root);
    // A copy, so that later refreshes of the installer's own list have something to be compared
    // with.
    auto before = installer._bindings;
    EXPECT_EQ(before[0].Id.size(), 12u);
    EXPECT_NE(before[0].Id, before[1].Id);
    installer.ManualRefresh();
    ASSERT_EQ(installer._bindings.size(), 2u);
    EXPECT_EQ(installer._bindings[0].Id, before[0].Id);

    // A copied text whose binding claims the same id gets a fresh one; the first keeps its own.
    auto& copy = Text("TitleCopy", "hello");
    // Imitates duplicating an object together with its binding. The copy comes after Title and
    // Line in the hierarchy, so Title claims the id first and the copy has to draw another.
    installer._bindings.push_back({before[0].Id, &copy, root});
    installer.RefreshBindings();
    ASSERT_EQ(installer._bindings.size(), 3u);
    EXPECT_EQ(installer._bindings[0].Id, before[0].Id);
    EXPECT_EQ(installer._bindings[1].Id, before[1].Id);
    EXPECT_NE(installer._bindings[2].Id, before[0].Id);

    // The destroyed text is gone from the search under the root, so its binding is not carried
    // over; Line and the copy remain.
    title.Owner().DestroyImmediate();
    installer.RefreshBindings();
    EXPECT_EQ(installer._bindings.size(), 2u);
}

}  // namespace
}  // namespace flows::localization
