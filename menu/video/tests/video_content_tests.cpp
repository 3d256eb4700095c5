/*
 * Runs the video contents from settings to closing against fakes for configs, progress, templates
 * and the screen flow. The fixture stores JSON records under the settings key and binds the fakes
 * in the project container. Launches then go through the real launcher factory into a template
 * whose host installs the real services around a scripted flow. Lesson positions live in player
 * prefs, so a test carries state between runs by making new item services over the same settings.
 * Work that waits for a frame moves on when the test calls Step, so checks on launches, restarts
 * and closing come after it.
 */
#include "engine/container/object_context.hpp"
#include "engine/container/project_context.hpp"
#include "engine/scene/scene_manager.hpp"
#include "menu/video/testing/json_configs.hpp"
#include "menu/video/video_content_host.hpp"
#include "menu/video/video_content_selectors.hpp"
#include "menu/video/video_content_services.hpp"
#include "services/assets/assets_system.hpp"
#include "services/testing/service_test.hpp"

#include <gtest/gtest.h>

#include <set>

#include <map>

namespace menu::video {
namespace {

using nlohmann::json;

using menu::video::testing::JsonConfigs;

// Keeps the registered keys in call order, so a test can count them and look at each one's key,
// type and source. Timestamps are dropped and reads come back empty.
class CountingProgress final : public core::progress::IProgressSystem {
public:
    void RegisterProgress(const core::progress::ProgressKey& key) override { registered.push_back(key); }
    core::progress::ProgressCounts GetProgresses() const override { return {}; }
    void SetTimestamp(const core::progress::ProgressKey&) override {}
    std::optional<foundation::DateTime> GetTimestamp(const core::progress::ProgressKey&) const override { return {}; }
    std::vector<core::progress::ProgressKey> registered;
};

// A flow driven by the test: it reports completion and closing when told and counts restarts.
class ScriptedFlow final : public flows::screens::IScreensManager {
public:
    using Contracts = engine::ContractList<flows::screens::IScreensManager>;
    flows::screens::IScreenController* CurrentScreenController() const override { return nullptr; }
    int CurrentIndex() const override { return 0; }
    int ScreensCount() const override { return 4; }
    bool IsInitialized() const override { return true; }
    bool IsCompleted() const override { return false; }
    void ShowNext() override {}
    void ShowPrevious() override {}
    // Counts the call and nothing else; the test itself raises FlowCompleted and FlowClosed.
    void RestartFlow() override { ++restarts; }
    void Initialize() override {}
    void Dispose() override {}
    int restarts = 0;
};

// Binds the test's own flow object, so the services inside the template listen to the same events
// the test raises.
class FlowInstaller final : public flows::BridgeInstaller {
public:
    explicit FlowInstaller(engine::Ref<ScriptedFlow> flow) : _flow(std::move(flow)) {}

protected:
    void InstallBindings() override { RootContainer().Bind<flows::screens::IScreensManager>().FromInstance(_flow); }

private:
    engine::Ref<ScriptedFlow> _flow;
};

// Builds a complete item whose values are all derived from the id, so a mixed-up field shows at
// once: Item("cat") has VoiceoverStatementId "s_cat" and VideoId "video cat".
json Item(const std::string& id) {
    return {{"Id", id},
            {"VideoId", "video " + id},
            {"ImageBigId", "big_" + id},
            {"ImageSmallId", "small_" + id},
            {"VoiceoverQuestionId", "q_" + id},
            {"VoiceoverStatementId", "s_" + id}};
}

// The prefab is a json value and not a string, so a caller can pass nullptr for a null PrefabId or
// "" for an empty one.
json Content(const std::string& id, std::vector<std::string> items, json prefab = "pixtale/lesson") {
    json list = json::array();
    for (const auto& item : items) list.push_back(Item(item));
    return {{"Id", id}, {"Items", list}, {"PrefabId", prefab}};
}

// Templates made by the test: each a root with an object context and, unless told otherwise, a host.
class TestTemplates final : public IVideoContentTemplates {
public:
    // Keeps a reference to the scene manager, which therefore has to outlive this object; TearDown
    // resets the two in that order.
    explicit TestTemplates(engine::SceneManager& scenes) : _scenes(scenes) {}
    engine::Task<engine::Handle<engine::SceneObject>> InstantiateAsync(std::string key) override {
        // Makes an object for whatever key it is given and does not ask Has, so a launch is
        // stopped by the launcher's own checks and not here.
        auto& root = _scenes.ActiveScene().CreateObject(key);
        root.AddComponent<engine::ObjectContext>();
        if (withHost) {
            auto& host = root.AddComponent<VideoContentBridgeHost>();
            // Every host made here shares the one flow, while the other installers are new for
            // each instance.
            host.Installers = {std::make_shared<FlowInstaller>(flow),
                               std::make_shared<VideoContentSettingsInstaller>(),
                               std::make_shared<VideoItemServiceInstaller>(),
                               std::make_shared<VideoContentProgressServiceInstaller>(),
                               std::make_shared<VideoContentHostCloseServiceInstaller>(),
                               std::make_shared<VideoContentControllerInstaller>()};
            hosts.push_back(engine::Handle<VideoContentBridgeHost>(&host));
        }
        // Handles are kept instead of pointers, so a test can still ask IsAlive after the object
        // has been destroyed.
        made.push_back(engine::Handle<engine::SceneObject>(&root));
        return engine::Task<engine::Handle<engine::SceneObject>>::FromResult(made.back());
    }
    // Knows a single key. "pixtale/other" and the empty key are refused, which the CanOffer checks
    // rely on.
    bool Has(const std::string& key) const override { return key == "pixtale/lesson"; }
    void DontDestroyOnLoad(engine::SceneObject&) override {}
    void ReleaseInstance(engine::Handle<engine::SceneObject> instance) override {
        // Counted before the handle is tried, so a release is recorded even when the object is
        // already gone.
        ++released;
        if (auto* object = instance.TryGet()) object->Destroy();
    }

    // Set to false to get a template that instantiates but has no host component.
    bool withHost = true;
    engine::Ref<ScriptedFlow> flow = engine::New<ScriptedFlow>();
    std::vector<engine::Handle<engine::SceneObject>> made;
    std::vector<engine::Handle<VideoContentBridgeHost>> hosts;
    int released = 0;

private:
    engine::SceneManager& _scenes;
};

class VideoContentTest : public services::testing::ServiceTest {
protected:
    // The base SetUp comes first because the scene manager is built on its runtime. Configs and
    // progress exist before the project container runs, since that container binds them.
    void SetUp() override {
        ServiceTest::SetUp();
        scenes.emplace(*runtime);
        configs = std::make_shared<JsonConfigs>();
        progress = std::make_shared<CountingProgress>();
        // "animals" has three items and a template key. "plain" has one item and a null PrefabId,
        // so it can be read but not launched.
        configs->values[VideoContentStructureSettings::Key] = {
            {"Contents", {Content("animals", {"dog", "cat", "cow"}), Content("plain", {"a"}, nullptr)}}};
        auto c = configs;
        auto p = progress;
        // Captures its own shared pointers and binds them under their interface types, the types
        // the services ask for. The test keeps the concrete pointers to edit values and read the
        // registered keys.
        project = [c, p](engine::Container& container) {
            container.Bind<std::shared_ptr<services::remote_configs::IConfigsProvider>>().FromInstance(
                std::shared_ptr<services::remote_configs::IConfigsProvider>(c));
            container.Bind<std::shared_ptr<core::progress::IProgressSystem>>().FromInstance(
                std::shared_ptr<core::progress::IProgressSystem>(p));
        };
        // Passes the container on to the function held in project.
        struct Installer final : engine::Installer {
            std::function<void(engine::Container&)>* install;
            void InstallBindings(engine::Container& container) override { (*install)(container); }
        } installer;
        installer.install = &project;
        engine::ProjectContext::Run({&installer});
        templates = std::make_shared<TestTemplates>(*scenes);
    }
    // Undoes SetUp from the inside out: the templates refer to the scene manager, and the scene
    // manager was built on the base fixture's runtime, so the base goes last.
    void TearDown() override {
        templates.reset();
        scenes.reset();
        engine::ProjectContext::Reset();
        ServiceTest::TearDown();
    }
    // Looks the content up through the provider, which reads the JSON stored at that moment, so
    // edits to configs->values show in later calls.
    std::shared_ptr<VideoContentSettings> Settings(const std::string& id) {
        return configs->GetConfig<VideoContentStructureSettings>(VideoContentStructureSettings::Key)
            ->FindContentSettings(id);
    }
    // One template run's item service over the stored position.
    engine::Ref<VideoItemService> Items(const std::shared_ptr<VideoContentSettings>& settings) {
        // Each call makes a fresh service, so whatever two calls agree on must come from the
        // settings or the stored prefs and not from memory. The settings are handed over before
        // Initialize.
        auto service = engine::New<VideoItemService>();
        service->Construct(settings);
        service->Initialize();
        return service;
    }
    // The launcher is a temporary that is gone before Step runs, so the task has to live on its
    // own. It is kept in a field so that a test can ask whether it finished or failed.
    void Launch(const std::string& id) {
        auto settings = std::static_pointer_cast<const VideoContentSettings>(Settings(id));
        launch = VideoContentLauncherFactory(templates).Create(settings)->LaunchAsync(settings);
        Step();
    }

    std::optional<engine::SceneManager> scenes;
    std::shared_ptr<JsonConfigs> configs;
    std::shared_ptr<CountingProgress> progress;
    std::function<void(engine::Container&)> project;
    std::shared_ptr<TestTemplates> templates;
    engine::Task<> launch;
};

// Returns the error text of a failed read, or "read" when the value was accepted. A fault that
// slips through thus fails the comparison instead of passing unnoticed.
std::string ReadError(const json& value) {
    try {
        VideoContentStructureSettings settings;
        from_json(value, settings);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "read";
}

// Checks both sides of the reader: well-formed contents give typed settings, and each malformed
// one gives its exact message.
TEST_F(VideoContentTest, SettingsReadOnlyInTheirDeclaredShape) {
    auto settings = configs->GetConfig<VideoContentStructureSettings>(VideoContentStructureSettings::Key);
    auto animals = std::dynamic_pointer_cast<PixtaleContentSettings>(settings->FindContentSettings("animals"));
    ASSERT_TRUE(animals);
    EXPECT_EQ(*animals->PrefabId, "pixtale/lesson");
    ASSERT_EQ(animals->PixtaleItems().size(), 3u);
    EXPECT_EQ(animals->PixtaleItems()[1]->VoiceoverStatementId, "s_cat");
    // Ids are matched with their case, so "Animals" does not find "animals".
    EXPECT_FALSE(settings->FindContentSettings("Animals"));
    // A null PrefabId is accepted and reads as no value, unlike the null Id further down.
    EXPECT_FALSE(std::dynamic_pointer_cast<PixtaleContentSettings>(settings->FindContentSettings("plain"))->PrefabId);

    json laterItemOnly = Content("x", {"a"});
    // The first item has only Id and VideoId while the second is complete. The expected error
    // shows that a later item does not settle the content's type.
    laterItemOnly["Items"] = json::array({{{"Id", "a"}, {"VideoId", "v"}}, Item("b")});
    json unknownName = Content("x", {"a"});
    unknownName["Items"][0]["Colour"] = "red";
    json missingVoice = Content("x", {"a"});
    // The image and other voiceover properties remain, so the type is still recognised and the
    // error names the missing property instead.
    missingVoice["Items"][0].erase("VoiceoverQuestionId");
    json nullId = Content("x", {"a"});
    // A null in a required property is reported in the same words as a missing one.
    nullId["Id"] = nullptr;
    const std::vector<std::pair<json, std::string>> faults = {
        {{{"Contents", {laterItemOnly}}}, "Unknown VideoContentSettings type: no discriminating properties found."},
        {{{"Contents", {{{"Id", "x"}, {"Items", json::array()}}}}},
         "Unknown VideoContentSettings type: no discriminating properties found."},
        {{{"Contents", {unknownName}}}, "Property with name: Colour, does not contain in type: VideoItemSettings"},
        {{{"Contents", {missingVoice}}}, "Required property 'VoiceoverQuestionId' not found in PixtaleItemSettings."},
        {{{"Contents", {nullId}}}, "Required property 'Id' not found in VideoContentSettings."},
        {{{"Contents", json::array()}, {"Extra", 1}},
         "Property with name: Extra, does not contain in type: VideoContentStructureSettings"},
    };
    // The dumped value tells which row failed, as two rows share a message.
    for (const auto& [value, message] : faults) EXPECT_EQ(ReadError(value), message) << value.dump();
}

// Follows the two phases of picking: first through the items in their configured order, then
// random cycles in which each item comes once.
TEST_F(VideoContentTest, LessonsComeInOrderThenInRandomCyclesAndAStartedLessonStays) {
    auto settings = Settings("animals");
    std::vector<std::string> shown;
    for (int run = 0; run < 3; ++run) {
        auto items = Items(settings);
        shown.push_back(items->Current()->Id);
        EXPECT_EQ(items->Current()->Id, shown.back());  // every reader of one run sees the same item
        if (run == 1) {
            // An interrupted run offers its lesson again.
            EXPECT_EQ(Items(settings)->Current()->Id, "cat");
        }
        // Advance is what moves the stored position. Without it the next service would offer the
        // same item again, as the check on "cat" shows.
        items->Advance();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"dog", "cat", "cow"}));
    // The stored value is the zero-based index of the last finished item: three finished lessons
    // leave 2, not 3.
    EXPECT_EQ(foundation::PlayerPrefsInt("video_item_ordered_index_animals", 0).Value(), 2);

    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<std::string> seen;
        for (int run = 0; run < 3; ++run) {
            // Separate services read the pick here and below. They share no memory, so equal
            // answers mean that the pending pick was stored.
            std::string picked = Items(settings)->Current()->Id;
            EXPECT_EQ(Items(settings)->Current()->Id, picked) << "a random pick stays until it is finished";
            auto items = Items(settings);
            EXPECT_EQ(items->Current()->Id, picked);
            // Finishing the lesson ends the pending pick, so the next run chooses among those not
            // yet seen in this cycle.
            items->Advance();
            seen.insert(picked);
        }
        EXPECT_EQ(seen.size(), 3u) << "no lesson repeats within a cycle";
    }
}

// Covers prefs left by earlier settings: an empty entry in the seen list, a pending id that is no
// longer an item, and an ordered index that falls behind when items are added.
TEST_F(VideoContentTest, StoredPositionsThatNoLongerFitAreRead) {
    auto settings = Settings("animals");
    // Index 2 is the last of three items, so the ordered phase is over and a random pick is due.
    // With dog and cat seen, cow is the sole candidate, which makes the result certain.
    foundation::PlayerPrefsInt("video_item_ordered_index_animals", -1).SetValue(2);
    foundation::PlayerPrefsString("video_item_random_cycle_seen_animals", "").SetValue("dog,,cat");
    foundation::PlayerPrefsString("video_item_random_pending_animals", "").SetValue("horse");
    auto items = Items(settings);
    EXPECT_EQ(items->Current()->Id, "cow") << "a stale pending id gives way to a new pick";
    items->Advance();
    // The empty entry is gone after the rewrite. The finished cycle is still stored in full at
    // this point.
    EXPECT_EQ(foundation::PlayerPrefsString("video_item_random_cycle_seen_animals", "").Value(), "dog,cat,cow");

    // Lessons appended later are shown in order first.
    settings->ItemsSettings.push_back(ReadVideoItemSettings(Item("hen")));
    // With four items the stored index 2 is no longer the last one, so index 3 is served in order
    // before random picking goes on.
    items = Items(settings);
    EXPECT_EQ(items->Current()->Id, "hen");
    items->Advance();
    EXPECT_EQ(foundation::PlayerPrefsInt("video_item_ordered_index_animals", 0).Value(), 3);

    auto bare = std::make_shared<PixtaleContentSettings>();
    bare->Id = "empty";
    // Making the service over an empty list must succeed; it is asking for the current item that
    // throws.
    auto empty = Items(bare);
    EXPECT_THROW(
        {
            try {
                // The inner handler checks the text and throws again, so that EXPECT_THROW can
                // check the type as well.
                empty->Current();
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "VideoContent 'empty' has no items configured.");
                throw;
            }
        },
        std::logic_error);
}

// Raises the asset system's event by hand. ContentLoaded must pass on a finished download of a
// configured content, but neither the Loading state nor the unknown id "plants".
TEST_F(VideoContentTest, DownloadStatesAreKnownOnlyForConfiguredContents) {
    auto provider = engine::New<VideoContentDownloadingStatusProvider>();
    provider->Construct(configs);
    provider->Initialize();
    std::vector<std::string> loaded;
    provider->ContentLoaded.Add([&](const std::string& id) { loaded.push_back(id); });
    // This event belongs to the asset system and not to the provider, so the provider has to
    // unhook itself in Dispose; the raise after Dispose checks that.
    auto& changed = services::assets::AssetsSystem::OnAssetDownloadStateChanged();
    changed.Raise("animals", services::assets::DownloadStatus::Loading);
    changed.Raise("animals", services::assets::DownloadStatus::Loaded);
    changed.Raise("plants", services::assets::DownloadStatus::Loaded);
    EXPECT_EQ(loaded, (std::vector<std::string>{"animals"}));
    EXPECT_THROW(provider->GetContentLoadingStatus(""), std::invalid_argument);
    provider->Dispose();
    changed.Raise("animals", services::assets::DownloadStatus::Loaded);
    EXPECT_EQ(loaded.size(), 1u);
}

// A content whose download is still to come, then arrives.
class PendingDownloads final : public IVideoContentDownloadingStatusProvider {
public:
    std::set<std::string> loaded;
    void Initialize() override {}
    // Answers from the set alone. Raising ContentLoaded does not change the set, so a test steers
    // the status at creation and the later arrival separately.
    services::assets::DownloadStatus GetContentLoadingStatus(const std::string& contentId) override {
        return loaded.contains(contentId) ? services::assets::DownloadStatus::Loaded
                                          : services::assets::DownloadStatus::UnLoaded;
    }
};

TEST_F(VideoContentTest, ASelectorOfAContentFollowsItsDownloadAndLaunchesItsTemplate) {
    // Declared before the models, which get a plain pointer to it, so it is destroyed after them.
    PendingDownloads downloads;
    VideoContentSelectorModels models(*configs, std::make_shared<VideoContentLauncherFactory>(templates), &downloads);
    EXPECT_THROW(models.Create("plants"), std::invalid_argument);
    auto model = models.Create("animals");
    EXPECT_EQ(model->ContentId(), "animals");
    EXPECT_FALSE(model->IsContentLoaded());
    int changes = 0;
    model->LoadingStatusChanged.Add([&] { ++changes; });
    downloads.ContentLoaded.Raise("plain");
    EXPECT_FALSE(model->IsContentLoaded()) << "another content's download";
    // The set is still empty here, so the model becomes loaded from the event itself.
    downloads.ContentLoaded.Raise("animals");
    EXPECT_TRUE(model->IsContentLoaded());
    // A repeated arrival changes nothing, so the listener has been called once in all.
    downloads.ContentLoaded.Raise("animals");
    EXPECT_EQ(changes, 1);

    model->Launch();
    Step();
    ASSERT_EQ(templates->hosts.size(), 1u) << "the content's template runs";
    // This time the status is already Loaded when the model is created, and no event is needed.
    downloads.loaded.insert("plain");
    EXPECT_TRUE(models.Create("plain")->IsContentLoaded());
    VideoContentSelectorModels shipped(*configs, std::make_shared<VideoContentLauncherFactory>(templates));
    EXPECT_TRUE(shipped.Create("animals")->IsContentLoaded()) << "without a download status it ships";
}

// A selector that would open nothing is not offered: no such content, no template key, or a key
// no template has. Settings that cannot be read offer nothing and say why.
TEST_F(VideoContentTest, OnlyContentsThatALaunchOpensAreOffered) {
    auto& contents = configs->values[VideoContentStructureSettings::Key]["Contents"];
    // Content returns nlohmann::json; the trip through text turns it into the ConfigJson that the
    // provider stores.
    contents.push_back(services::remote_configs::ConfigJson::parse(Content("bare", {"a"}, "").dump()));
    contents.push_back(
        services::remote_configs::ConfigJson::parse(Content("elsewhere", {"a"}, "pixtale/other").dump()));
    VideoContentSelectorModels models(*configs, std::make_shared<VideoContentLauncherFactory>(templates));
    EXPECT_TRUE(models.CanOffer("animals"));
    // Each id fails for its own reason: "plants" is not configured, "plain" has a null key, "bare"
    // an empty one, and "elsewhere" a key that Has refuses.
    for (const char* id : {"plants", "plain", "bare", "elsewhere"}) EXPECT_FALSE(models.CanOffer(id)) << id;
    EXPECT_TRUE(Logged("Video content 'elsewhere' cannot be launched; not offered."));

    // Contents is now a string instead of a list, so the whole record fails to read. CanOffer must
    // log that and answer false, not throw.
    configs->values[VideoContentStructureSettings::Key] = {{"Contents", "none"}};
    VideoContentSelectorModels broken(*configs, std::make_shared<VideoContentLauncherFactory>(templates));
    EXPECT_FALSE(broken.CanOffer("animals"));
    EXPECT_TRUE(Logged("Video contents cannot be offered: "));
}

// Plays two lessons in one launched template and then closes it, checking the frame on which each
// effect shows.
TEST_F(VideoContentTest, ALaunchedContentRestartsAfterEachLessonUntilItIsClosedOnce) {
    Launch("animals");
    ASSERT_TRUE(launch.IsDone());
    ASSERT_EQ(templates->hosts.size(), 1u);
    auto& flow = *templates->flow;
    for (int lesson = 0; lesson < 2; ++lesson) {
        flow.FlowCompleted.Raise();
        // Before the Step the count equals the lesson number: 0 in the first round and 1 in the
        // second.
        EXPECT_EQ(flow.restarts, lesson) << "the restart waits a frame";
        Step();
        EXPECT_EQ(flow.restarts, lesson + 1);
    }
    // One registration for each completed lesson, under the content's id.
    ASSERT_EQ(progress->registered.size(), 2u);
    EXPECT_EQ(progress->registered[0].Key(), "animals");
    EXPECT_EQ(progress->registered[0].Type(), core::progress::ProgressType::GamePlayedWithLevelComplete);
    EXPECT_EQ(progress->registered[0].Source(), "Games");

    // The second raise comes before any frame has passed and must not start a second close.
    flow.FlowClosed.Raise();
    flow.FlowClosed.Raise();
    Step();
    EXPECT_FALSE(templates->made[0].IsAlive());
    // Closing removes the object without going through the templates' ReleaseInstance, which
    // serves failed launches.
    EXPECT_EQ(templates->released, 0);
}

// Takes the launch through three failures, each one step later: no template key, no host on the
// template, and a container that throws.
TEST_F(VideoContentTest, ALaunchThatCannotStartLeavesNothingBehind) {
    configs->values[VideoContentStructureSettings::Key]["Contents"].push_back(
        services::remote_configs::ConfigJson::parse(Content("bare", {"a"}, "").dump()));
    // The empty key is caught before anything is instantiated, so no object is made and there is
    // nothing to release.
    Launch("bare");
    EXPECT_TRUE(Logged("PixtaleGroup 'bare' has no GameSelectionPrefabId configured."));
    EXPECT_TRUE(templates->made.empty());

    templates->withHost = false;
    Launch("animals");
    EXPECT_TRUE(Logged("Prefab 'pixtale/lesson' does not have a VideoContentBridgeHost component."));
    EXPECT_EQ(templates->released, 1);

    // The template's container fails (its content vanished from the settings): released, and the
    // failure reaches the caller.
    templates->withHost = true;
    // The settings are taken before the contents are replaced. The launcher therefore still has a
    // valid key, and the failure comes later, when the template looks up "animals" by id.
    auto settings = std::static_pointer_cast<const VideoContentSettings>(Settings("animals"));
    configs->values[VideoContentStructureSettings::Key]["Contents"] = json::array({Content("other", {"a"})});
    launch = VideoContentLauncherFactory(templates).Create(settings)->LaunchAsync(settings);
    Step();
    ASSERT_TRUE(launch.IsDone());
    // The task ends with the exception stored, and Result throws it again to whoever asks.
    EXPECT_THROW(launch.Result(), std::exception);
    EXPECT_EQ(templates->released, 2);
    // Gives the destroyed object a frame before its handle is asked.
    Step();
    EXPECT_FALSE(templates->made.back().IsAlive());
    EXPECT_TRUE(Logged("VideoContentSettings 'animals' not found in VideoContentStructureSettings."));

    EXPECT_THROW(VideoContentLauncherFactory(templates).Create(nullptr), std::invalid_argument);
    // An id of blanks alone is refused just like an empty one.
    EXPECT_THROW(VideoContentContext("  "), std::invalid_argument);
}

}  // namespace
}  // namespace menu::video
