/*
 * Runs the real manager and store on files in a test folder, and checks events, saved JSON and
 * recovery from unreadable content. The ProfilesTest fixture builds both objects in Start, which a
 * test calls again to imitate a restart, and counts the manager's events in its fields. The
 * ProfileJson and ProfileBlocks tests need no files and work on profiles directly. File checks
 * flush the shared writer first, since saved data may still be waiting there.
 */
#include "core/common/testing/core_test.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/storage/storage_reports.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace core::profiles {
namespace {

// Stands in for the icon asset and holds just Tibo and Sparky, although the provider lists five
// ids. Luna is thus a listed id without a picture. `made` records a name when its picture is asked
// for, not when the asset is loaded.
class CountingIconsLoader final : public IChildrenIconsLoader {
public:
    int loads = 0;
    int releases = 0;
    std::vector<std::string> made;
    std::shared_ptr<const ChildrenIconsStorage> Load(std::string_view key) override {
        ++loads;
        EXPECT_EQ(key, "ChildrenIconsStorage");
        auto storage = std::make_shared<ChildrenIconsStorage>();
        // The lambda copies the name, as it runs after the loop variable is gone, but it refers to
        // the loader through this, so the loader must outlive the storage.
        for (std::string name : {"Tibo", "Sparky"})
            storage->ChildrenIcons.push_back({name, [this, name] {
                                                  made.push_back(name);
                                                  return engine::Ref<engine::Sprite>();
                                              }});
        return storage;
    }
    void Release(std::string_view) override { ++releases; }
};

class ProfilesTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // This text is the name the default profile gets; both texts count as default names in the
        // last test.
        texts.Set("default_child", "Little one");
        texts.Set("your_kid", "your kid");
        Start();
    }
    void TearDown() override {
        // The manager holds a plain reference to the store, so it goes first.
        manager.Reset();
        storage.reset();
        CoreTest::TearDown();
    }
    // A new process on the same files.
    void Start() {
        // Both old objects go before the file is opened again, so the new store sees just what was
        // saved and the new manager has no cached current profile.
        manager.Reset();
        storage.reset();
        storage = std::make_unique<ProfilesStorage>("profiles_storage");
        manager = engine::New<ProfilesManager>(*storage, children);
        // The listeners join after the constructor has run, so nothing raised inside it is
        // counted.
        manager->CurrentProfileChanged.Add([this] { ++currentChanges; });
        manager->ProfileAdded.Add([this](const engine::Ref<Profile>& p) { added.push_back(p->Id()); });
        manager->ProfileUpdated.Add([this](const engine::Ref<Profile>&) { ++updates; });
        manager->ProfileDeleted.Add([this](const std::string& id) { deleted.push_back(id); });
    }
    nlohmann::ordered_json StoredProfiles() {
        // Without the flush the file could still hold the state before the last save.
        engine::FileWriter::Shared().Flush();
        nlohmann::ordered_json file = nlohmann::ordered_json::parse(std::ifstream(folder / "profiles_storage"));
        return file.at("Profiles");
    }
    engine::Ref<UserData> User(const engine::Ref<Profile>& profile) { return profile->GetData<UserData>(); }

    // The provider refers to texts and icons, so they are declared before it and destroyed after
    // it.
    testing::TableTexts texts;
    CountingIconsLoader icons;
    DefaultChildrenDataProvider children{texts, icons};
    std::unique_ptr<ProfilesStorage> storage;
    engine::Ref<ProfilesManager> manager;
    // Start does not reset these fields; they run on over a restart unless a test clears them.
    int currentChanges = 0;
    int updates = 0;
    std::vector<std::string> added;
    std::vector<std::string> deleted;
};

TEST_F(ProfilesTest, FirstReadCreatesTheDefaultProfileAndMakesItCurrent) {
    // The store saves an empty list as soon as it is built; the default profile appears with the
    // first read of the manager.
    EXPECT_EQ(StoredProfiles(), nlohmann::ordered_json::array());
    auto current = manager->CurrentProfile();
    EXPECT_EQ(current->Id(), "Profile_1");
    auto user = User(current);
    EXPECT_EQ(user->Name(), "Little one");
    EXPECT_EQ(user->IconName(), "Sparky");
    EXPECT_EQ(user->Age(), -1);
    EXPECT_EQ(user->Language(), Language::English);
    EXPECT_EQ(added, std::vector<std::string>{"Profile_1"});
    // The first choice of a current profile is no change to announce.
    EXPECT_EQ(currentChanges, 0);
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetString("profiles_current_id"), "Profile_1");
    // Compared as text, so the order of the names in the file is checked too.
    EXPECT_EQ(StoredProfiles()[0].dump(),
              R"({"Id":"Profile_1","Data":[{"Name":"Little one","IconName":"Sparky","Age":-1,"Language":0}]})");
}

TEST_F(ProfilesTest, AStaleCurrentIdFallsBackToTheFirstProfileSilently) {
    // CreateProfile makes no default profile first, so these two get Profile_1 and Profile_2.
    manager->CreateProfile(engine::New<UserData>("Ann", "Luna", 4, Language::German));
    manager->CreateProfile(engine::New<UserData>("Leo", "Tibo", 5, Language::English));
    // No profile has this id, so the search in CurrentProfile finds nothing, and the first profile
    // is taken and its id saved over this one.
    foundation::PlayerPrefs::Store().SetString("profiles_current_id", "Profile_9");
    Start();
    EXPECT_EQ(manager->CurrentProfile()->Id(), "Profile_1");
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetString("profiles_current_id"), "Profile_1");
    EXPECT_EQ(currentChanges, 0);
}

TEST_F(ProfilesTest, DeletingTheOnlyProfileMakesANewDefaultOneWithTheNextNumber) {
    auto first = manager->CurrentProfile();
    // The store is empty after this, so DeleteProfile itself makes the new default. The counter
    // stood at 1, which gives Profile_2, and the one change counted below is raised there.
    manager->DeleteProfile(first->Id());
    EXPECT_EQ(deleted, std::vector<std::string>{"Profile_1"});
    EXPECT_EQ(manager->CurrentProfile()->Id(), "Profile_2");
    EXPECT_EQ(currentChanges, 1);
}

TEST_F(ProfilesTest, DeletingMovesTheCurrentProfileOnlyWhenItWasDeleted) {
    auto first = manager->CurrentProfile();
    auto second = manager->CreateProfile(engine::New<UserData>("Leo", "Tibo", 5, Language::English));
    auto third = manager->CreateProfile(engine::New<UserData>("Mia", "Jack", 3, Language::English));
    // The current profile is Profile_1, so deleting Profile_2 moves nothing.
    manager->DeleteProfile(second->Id());
    EXPECT_EQ(manager->CurrentProfile(), first);
    EXPECT_EQ(currentChanges, 0);

    manager->SetCurrentProfile(third);
    EXPECT_EQ(currentChanges, 1);
    // Profile_3 is current when it is deleted, so the manager goes back to the first in the list:
    // one change for selecting it, one for losing it.
    manager->DeleteProfile(third->Id());
    EXPECT_EQ(manager->CurrentProfile(), first);
    EXPECT_EQ(currentChanges, 2);

    // The store refuses an unknown id, and DeleteProfile returns before ProfileDeleted, so the
    // count stays at the two real deletions.
    manager->DeleteProfile("Profile_77");
    EXPECT_TRUE(FeedHas("Profile: Profile_77, not found"));
    EXPECT_EQ(deleted.size(), 2u);
}

TEST_F(ProfilesTest, NameChangesAreSavedAtOnceButAnEqualNameIsNoChange) {
    auto user = User(manager->CurrentProfile());
    user->SetName("Little one");
    EXPECT_EQ(updates, 0);
    user->SetName("Ann");
    EXPECT_EQ(updates, 1);
    // No ForceSaveChanges is needed: the block's Updated reaches the profile, then the manager,
    // which saves.
    EXPECT_EQ(StoredProfiles()[0]["Data"][0]["Name"], "Ann");

    user->SetIconName("");
    EXPECT_EQ(updates, 2);
    user->SetIconName("");  // an empty stored text is always a change
    EXPECT_EQ(updates, 3);
    // The age is already -1, and numbers have no rule like the one for empty texts, so nothing is
    // raised.
    user->SetAge(-1);
    EXPECT_EQ(updates, 3);
}

TEST_F(ProfilesTest, AnIconNoLongerOfferedBecomesTheDefaultAfterARestart) {
    // Dragon is not among the offered ids, but CreateProfile does not check that; the constructor
    // run by the next Start does.
    manager->CreateProfile(engine::New<UserData>("Ann", "Dragon", 4, Language::English));
    Start();
    EXPECT_EQ(User(manager->Profiles()[0])->IconName(), "Sparky");
    EXPECT_EQ(updates, 0);
    // Until now the replacement was made in memory alone; this writes it to the file.
    manager->ForceSaveChanges();
    EXPECT_EQ(StoredProfiles()[0]["Data"][0]["IconName"], "Sparky");
}

TEST_F(ProfilesTest, SettingAProfileOutsideTheListChangesNothing) {
    auto current = manager->CurrentProfile();
    // The manager looks for the object itself in its list, so a profile made elsewhere is refused
    // whatever its Id.
    auto stranger = engine::New<Profile>("Profile_50", std::vector<engine::Ref<ProfileData>>{});
    manager->SetCurrentProfile(stranger);
    EXPECT_EQ(manager->CurrentProfile(), current);
    EXPECT_EQ(currentChanges, 0);
    EXPECT_TRUE(FeedHas("Profile: Profile_50, is not in the list of profiles"));
}

TEST_F(ProfilesTest, ARefusedProfileIsReturnedButNotListed) {
    manager->CurrentProfile();
    // The default profile took number 1. With the counter back at 0 the next id is Profile_1
    // again, which the store already has.
    foundation::PlayerPrefs::Store().SetInt("profiles_counter", 0);
    Start();
    // The fixture still holds the entry for the default profile made above.
    added.clear();
    auto refused = manager->CreateProfile(engine::New<UserData>("Ann", "Luna", 4, Language::English));
    EXPECT_EQ(refused->Id(), "Profile_1");
    EXPECT_EQ(manager->Profiles().size(), 1u);
    EXPECT_NE(manager->Profiles()[0], refused);
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(FeedHas("Profile: Profile_1, already exist"));
}

// A stored profile that cannot be read stops no start: the file is set aside whole and reported,
// and the app goes on as on a first launch.
TEST_F(ProfilesTest, AStoreWhoseProfilesCannotBeReadIsSetAsideAndTheStartGoesOn) {
    // The three texts fail at different points: a text where Age needs a number, an object where
    // the list should be, and an entry that is not an object.
    for (std::string stored : {R"({"Profiles":[{"Id":"Profile_1","Data":[{"Name":"Ann","Age":"three"}]}]})",
                               R"({"Profiles":{"Id":"Profile_1"}})", R"({"Profiles":[7]})"}) {
        manager.Reset();
        storage.reset();
        // A save still waiting in the writer could otherwise land on top of the text written
        // below.
        engine::FileWriter::Shared().Flush();
        // With the copy from the round before removed, each round finds its file under the same
        // name.
        std::filesystem::remove(folder / "profiles_storage.damaged-1");
        std::ofstream(folder / "profiles_storage", std::ios::trunc) << stored;
        engine::StorageReports::Reset();
        // Log output is swallowed during the start alone; the earlier sink is put back before the
        // checks.
        auto previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        EXPECT_NO_THROW(Start()) << stored;
        engine::Log::SetSink(previous);
        // Profiles() is what creates the default profile; the store itself came up empty.
        ASSERT_EQ(manager->Profiles().size(), 1u) << stored;
        // The counter is not in the damaged file, so the ids run on from Profile_1 to Profile_3
        // over the rounds while the name stays the same.
        EXPECT_EQ(User(manager->Profiles()[0])->Name(), "Little one");
        std::ifstream aside(folder / "profiles_storage.damaged-1");
        // The file set aside must hold the stored text unchanged, as it is the one copy of those
        // profiles left.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), stored);
        auto reports = engine::StorageReports::Kept();
        ASSERT_EQ(reports.size(), 1u) << stored;
        EXPECT_NE(reports[0].find("set aside"), std::string::npos) << reports[0];
    }
    // The reports are shared by the whole process, so they are cleared for the tests that follow.
    engine::StorageReports::Reset();
}

TEST(ProfileJson, BlocksAreTypedByTheNamesTheyHold) {
    auto profile = ProfileFromJson(nlohmann::ordered_json::parse(R"({"Id":"Profile_3","Data":[
        {"Age":6},
        {"SortingSession":4,"CategoriesOrder":[{"CategoryType":"abc","OrderedGameIds":["b","a"]}]},
        null,
        {}]})"));
    // Four entries give three blocks, because the null is dropped and the empty object stays as a
    // plain block.
    ASSERT_EQ(profile->Data().size(), 3u);
    auto user = profile->GetData<UserData>();
    EXPECT_EQ(user->Age(), 6);
    EXPECT_EQ(user->Name(), "");
    auto games = profile->GetData<GamesData>();
    EXPECT_EQ(games->SortingSession(), 4);
    EXPECT_EQ(games->CategoriesOrder(), (std::vector<GamesOrder>{{"abc", {"b", "a"}}}));
    // Index 2 is the empty object, moved up one place by the dropped null.
    EXPECT_FALSE(dynamic_cast<UserData*>(profile->Data()[2].Raw()));
    // Names missing on reading are written with their defaults, so {"Age":6} comes back with all
    // four user names, while the null entry does not come back.
    EXPECT_EQ(ProfileToJson(*profile).dump(),
              R"({"Id":"Profile_3","Data":[{"Name":"","IconName":"","Age":6,"Language":0},)"
              R"({"SortingSession":4,"CategoriesOrder":[{"CategoryType":"abc","OrderedGameIds":["b","a"]}]},{}]})");
}

// A file a newer version wrote: what this one does not know is read past and written back as it was.
TEST_F(ProfilesTest, NamesOfANewerVersionAreKeptAndWrittenBack) {
    // An unknown name sits at each level: in the file, the profile, the user block, the games
    // block, an order entry, and a block that has nothing else. They stand last in their objects,
    // where writing puts them, since ordered_json compares members in order.
    const auto newer = nlohmann::ordered_json::parse(R"({"Profiles":[{"Id":"Profile_1","Data":[
        {"Name":"Ann","IconName":"Luna","Age":4,"Language":0,"Nick":"Annie"},
        {"SortingSession":2,"CategoriesOrder":[{"CategoryType":"abc","OrderedGameIds":["b"],"Pinned":true}],
         "Hidden":["c"]},
        {"Stickers":[1,2]}],"Colour":"green"}],"Later":{"kept":1}})");
    manager.Reset();
    storage.reset();
    engine::FileWriter::Shared().Flush();
    std::ofstream(folder / "profiles_storage", std::ios::trunc) << newer.dump();
    engine::StorageReports::Reset();
    Start();
    EXPECT_TRUE(engine::StorageReports::Kept().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "profiles_storage.damaged-1"));
    ASSERT_EQ(manager->Profiles().size(), 1u);
    auto profile = manager->CurrentProfile();
    EXPECT_EQ(User(profile)->Name(), "Ann");
    // Equality of GamesOrder leaves out the unknown fields, so this holds although the entry also
    // keeps Pinned.
    EXPECT_EQ(profile->GetData<GamesData>()->CategoriesOrder(), (std::vector<GamesOrder>{{"abc", {"b"}}}));

    // This change makes the manager save the whole list, so the comparison below covers what was
    // written, with the name as the single difference.
    User(profile)->SetName("Mia");
    auto written = newer;
    written["Profiles"][0]["Data"][0]["Name"] = "Mia";
    engine::FileWriter::Shared().Flush();
    EXPECT_EQ(nlohmann::ordered_json::parse(std::ifstream(folder / "profiles_storage")), written);
}

TEST(ProfileBlocks, MisuseIsRefusedAndChangesInsideBlocksReachTheProfile) {
    auto user = engine::New<UserData>("Ann", "Luna", 4, Language::English);
    auto profile = engine::New<Profile>("Profile_1", std::vector<engine::Ref<ProfileData>>{user});
    int updates = 0;
    profile->Updated.Add([&] { ++updates; });
    user->SetAge(5);
    EXPECT_EQ(updates, 1);
    // The refused calls throw before anything changes or is raised, so the count is still 1 when
    // the games block is added.
    EXPECT_THROW(profile->AddData(user), std::invalid_argument);
    EXPECT_THROW(profile->AddData({}), std::invalid_argument);
    EXPECT_THROW(profile->GetData<GamesData>(), std::invalid_argument);
    auto games = engine::New<GamesData>();
    EXPECT_THROW(profile->RemoveData(games), std::invalid_argument);
    profile->AddData(games);
    EXPECT_EQ(updates, 2);
    profile->RemoveData(user);
    EXPECT_EQ(updates, 3);
    // The removed block still exists through `user`, but the profile no longer follows it, so the
    // count stays at 3.
    user->SetAge(6);
    EXPECT_EQ(updates, 3);
}

TEST_F(ProfilesTest, ChildrenDataKnowsDefaultNamesAndHoldsNoIconAssetBetweenAsks) {
    // Upper and lower case do not matter for default names.
    EXPECT_TRUE(children.IsDefaultName("LITTLE ONE"));
    EXPECT_TRUE(children.IsDefaultName("Your Kid"));
    EXPECT_FALSE(children.IsDefaultName("Ann"));
    EXPECT_EQ(children.GetIconIds(), (std::vector<std::string>{"Sparky", "Tibo", "Luna", "Jack", "Tofu"}));
    // The asset's pictures stay only with those who show them: each read of it is released at once,
    // also when the id is not in it.
    children.GetIcon("Tibo");
    EXPECT_EQ(icons.loads, 1);
    EXPECT_EQ(icons.releases, 1);
    // Only the avatar asked for is made.
    EXPECT_EQ(icons.made, std::vector<std::string>{"Tibo"});
    // Luna is an offered id that the loader's asset lacks: the asset is loaded, the lookup throws,
    // and the release still happens, which makes two of each.
    EXPECT_THROW(children.GetIcon("Luna"), std::out_of_range);
    EXPECT_EQ(icons.loads, 2);
    EXPECT_EQ(icons.releases, 2);
    children.Dispose();
    // Each load was already matched by a release, so disposing adds none.
    EXPECT_EQ(icons.releases, 2);
}

}  // namespace
}  // namespace core::profiles
