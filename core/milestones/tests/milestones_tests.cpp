/*
 * Runs the milestones system on a real profiles manager and its stored cache, checking what is
 * saved, announced and refused. Each test starts from the fixture's fresh chain of storage,
 * manager and milestones. Values are read through the system itself, while saved content is read
 * back from the cache file as JSON text.
 */
#include "core/common/testing/core_test.hpp"
#include "core/milestones/milestones_system.hpp"
#include "engine/storage/file_writer.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace core::milestones {
namespace {

class NoIcons final : public profiles::IChildrenIconsLoader {
public:
    // Gives a null icon set, which is enough here because no test looks at icons.
    std::shared_ptr<const profiles::ChildrenIconsStorage> Load(std::string_view) override { return {}; }
    void Release(std::string_view) override {}
};

class MilestonesTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        texts.Set("default_child", "Little one");
        texts.Set("your_kid", "your kid");
        storage = std::make_unique<profiles::ProfilesStorage>("profiles_storage");
        manager = engine::New<profiles::ProfilesManager>(*storage, children);
        milestones = engine::New<MilestonesSystem>(*manager);
        milestones->MilestoneValueChanged.Add([this] { ++changes; });
    }
    // Takes the chain down in reverse order, as the milestones hold a reference to the manager and
    // the manager was built on the storage.
    void TearDown() override {
        milestones.Reset();
        manager.Reset();
        storage.reset();
        CoreTest::TearDown();
    }
    std::string StoredText() {
        // Without the flush the file could lag behind the last change, and comparing two texts
        // would prove nothing.
        engine::FileWriter::Shared().Flush();
        std::ifstream in(folder / "milestones_cache");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    testing::TableTexts texts;
    NoIcons icons;
    // Must stay below texts and icons: members are initialised in declaration order, and this one
    // is built from both.
    profiles::DefaultChildrenDataProvider children{texts, icons};
    std::unique_ptr<profiles::ProfilesStorage> storage;
    engine::Ref<profiles::ProfilesManager> manager;
    engine::Ref<MilestonesSystem> milestones;
    int changes = 0;
};

TEST_F(MilestonesTest, ANewProfileStartsEveryMilestoneAtOne) {
    auto id = manager->CurrentProfile()->Id();
    auto stored = nlohmann::ordered_json::parse(StoredText()).at(id);
    // Ten entries are the eleven enumeration members less None, which is why None reads as -1
    // below.
    EXPECT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored.begin().key(), "ABC");
    EXPECT_EQ(milestones->GetMilestoneValue(id, MilestoneType::Vocabulary), 1.0f);
    EXPECT_EQ(milestones->GetMilestoneValue(id, MilestoneType::None), -1.0f);
    // The missing message shows that the map was there before the reads above, not made by them.
    EXPECT_FALSE(FeedHas("not found in cache"));
}

TEST_F(MilestonesTest, OnlyAChangedValueIsSavedAndAnnounced) {
    auto id = manager->CurrentProfile()->Id();
    milestones->SetMilestoneValue(id, MilestoneType::Math, 2.5f);
    EXPECT_EQ(changes, 1);
    auto before = StoredText();
    milestones->SetMilestoneValue(id, MilestoneType::Math, 2.5f);
    EXPECT_EQ(changes, 1);
    // The repeated 2.5 leaves both the event count and the saved text as they were.
    EXPECT_EQ(StoredText(), before);

    EXPECT_THROW(milestones->SetMilestoneValue(id, MilestoneType::Math, 0.5f), std::out_of_range);
    // The refused 0.5 has not replaced the earlier 2.5.
    EXPECT_EQ(milestones->GetMilestoneValue(id, MilestoneType::Math), 2.5f);
    EXPECT_THROW(milestones->GetMilestoneValue("", MilestoneType::Math), std::invalid_argument);
}

TEST_F(MilestonesTest, AnUnknownProfileGetsItsDefaultMapOnFirstUse) {
    EXPECT_EQ(milestones->GetMilestoneValue("Profile_40", MilestoneType::Logic), 1.0f);
    EXPECT_TRUE(FeedHas("Profile with id Profile_40 not found in cache"));
    milestones->Dispose();
    manager->CreateProfile(engine::New<profiles::UserData>("Ann", "Luna", 4, Language::English));
    // After Dispose an added profile no longer gets a map, so the new Profile_1 is absent from the
    // store.
    EXPECT_EQ(nlohmann::ordered_json::parse(StoredText()).count("Profile_1"), 0u);
}

}  // namespace
}  // namespace core::milestones
