// The pack screen over a hand-made view and fake services: what opening a pack shows and downloads,
// what a tap and save-all save and which popup answers them, what the connection's return resumes,
// what closing drops, and a download that fails.
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tasks/completion_source.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_types.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/printables/pack_screen.hpp"
#include "services/assets/assets_system.hpp"
#include "services/testing/service_test.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/core/testing/offscreen_window.hpp"
#include "ui/core/testing/test_assets.hpp"
#include "ui/information/information_screen_data.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/processing_view.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace screens::printables {
namespace {

using core::printables::Result;
using services::localization::Language;

// Packs "a" (a1, a2), "b" (b1) and "c" (c1), each in English only; content ids "content_X" map to X.
struct PackBooks final : core::printables::IPrintablesProvider, core::printables::IPrintablesPackIdProvider {
    // The pack is built anew on each call, so two calls with the same id give separate objects. An
    // id outside the map throws, which makes a wrong id in a test fail loudly rather than show an
    // empty screen.
    std::shared_ptr<const core::printables::IPrintablesPack> GetPack(const std::string& packId) override {
        static const std::map<std::string, std::vector<std::string>> ids{
            {"a", {"a1", "a2"}}, {"b", {"b1"}}, {"c", {"c1"}}};
        auto found = ids.find(packId);
        if (found == ids.end()) throw std::runtime_error("Pack for: " + packId + ", not found");
        return std::make_shared<core::printables::PrintablesPack>(packId, std::vector<Language>{Language::English},
                                                                  found->second);
    }
    Language GetPackLanguage(const std::string&) override { return Language::English; }
    // Drops the eight characters of "content_", so "content_c" gives "c". The id must have at
    // least that many characters, since substr throws std::out_of_range when it starts past the
    // end.
    std::string Get(const std::string& contentId) override { return contentId.substr(8); }
};

// Counts itself in and out through a reference to the loader's `alive`, so a test can tell that a
// texture was really freed and not just taken off the preview. The loader must outlive the
// textures it hands out.
struct PackTexture final : engine::Texture {
    explicit PackTexture(int& alive) : Texture(engine::Image(4, 4, glm::u8vec4(255))), _alive(alive) { ++_alive; }
    ~PackTexture() override { --_alive; }
    int& _alive;
};

// Downloads answer at once unless `hold` keeps them until released; `failing` ids fail.
struct PackLoader final : core::printables::IPrintablesLoader {
    // An id in `cached` succeeds whatever the other switches say; one in `failing` fails even
    // while `online` is true.
    std::set<std::string> cached, failing;
    bool online = true, hold = false;
    std::vector<std::pair<std::string, engine::CompletionSource<bool>>> held;
    std::vector<std::string> asked;
    int disposed = 0;
    int alive = 0;  // textures made and not yet freed

    // The outcome is settled when the download is asked for, and a success goes into `cached` at
    // once, even when `hold` delays the answer. A held id therefore already counts as downloaded
    // before its task completes.
    engine::Task<bool> DownloadAsync(std::string, std::string id, Language) override {
        asked.push_back(id);
        bool ok = cached.contains(id) || (online && !failing.contains(id));
        if (ok) cached.insert(id);
        if (!hold) return engine::Task<bool>::FromResult(ok);
        held.emplace_back(id, engine::CompletionSource<bool>());
        return held.back().second.GetTask();
    }
    // Answers the downloads kept waiting.
    void FinishHeld() {
        // The list is moved out first, so a continuation that asks for another held download adds
        // to `held` and not to the range being walked.
        auto waiting = std::move(held);
        // The answer is read from `cached`, which DownloadAsync filled when the id was asked for,
        // so changing `online` in between doesn't alter it.
        for (auto& [id, source] : waiting) source.TrySetResult(cached.contains(id));
    }
    bool IsDownloaded(const std::string&, const std::string& id, Language) const override {
        return cached.contains(id);
    }
    // Forwards a size of 1, which the check in the other overload rejects. A screen that loads its
    // previews at full size through this overload fails its test.
    engine::Task<engine::Ref<engine::Texture>> LoadAsync(std::string pack, std::string id, Language language) override {
        return LoadAsync(pack, id, language, 1);
    }
    engine::Task<engine::Ref<engine::Texture>> LoadAsync(std::string, std::string, Language, int downSize) override {
        // An expectation and not an assertion: a wrong size marks the test as failed, but the
        // texture is still returned and the rest of the test runs.
        EXPECT_EQ(downSize, 4);
        return engine::Task<engine::Ref<engine::Texture>>::FromResult(engine::New<PackTexture>(alive));
    }
    void Dispose() override { ++disposed; }
};

struct PackGallery final : core::printables::IPrintablesGallery {
    std::map<std::string, Result> results;  // by pack; Success otherwise
    core::gallery::GalleryPermission permission = core::gallery::GalleryPermission::NotAuthorized;
    std::vector<std::string> saved;
    core::gallery::GalleryPermission Permission() const override { return permission; }
    // Writes one line per call, such as "a: a1 a2", before looking up the answer, so refused and
    // failed saves are recorded too. A pack without an entry in `results` succeeds.
    engine::Task<Result> SaveAsync(std::string packId, std::vector<std::string> ids, Language) override {
        std::string line = packId + ":";
        for (const auto& id : ids) line += " " + id;
        saved.push_back(line);
        auto found = results.find(packId);
        return engine::Task<Result>::FromResult(found == results.end() ? Result::Success : found->second);
    }
};

struct PackConnection final : services::web::IConnectionChecker {
    bool reachable = true;
    // Keyed by receiver, so a second registration by the same object replaces its first one.
    std::map<engine::Object*, std::function<void(bool)>> listeners;
    // The new state is stored before the listeners run, so one that asks IsConnectionReachable
    // gets the same answer as its argument. They are called from a copy, because a listener may
    // remove itself and that would invalidate the iterator of the map being walked.
    void Set(bool now) {
        reachable = now;
        auto copy = listeners;
        for (auto& [receiver, listener] : copy) listener(now);
    }
    bool IsConnectionReachable() const override { return reachable; }
    void AddConnectionStateChanged(engine::Object* receiver, std::function<void(bool)> listener) override {
        listeners[receiver] = std::move(listener);
    }
    void RemoveConnectionStateChanged(engine::Object* receiver) override { listeners.erase(receiver); }
    void Initialize(const services::web::ConnectionCheckerSettings&) override {}
    engine::Task<bool> CheckConnectionAsync() override { return engine::Task<bool>::FromResult(reachable); }
    void CheckConnection(std::function<void(bool)> callback) override { callback(reachable); }
};

// Keeps each event as its name, a space and its data as JSON text. The tests compare whole lines,
// so the fields and their order are part of what they check.
struct PackEvents final : integrations::IAnalyticService {
    std::vector<std::string> lines;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        lines.push_back(name + " " + data.dump());
    }
    std::string TypeName() const override { return "PackEvents"; }
};

// Builds the view by hand in a scene and gives the controller fakes for its loader, books, gallery
// and connection. The tests act by raising button events or switching the connection, then read
// the grid, the overlay and the recorded lists.
class PackScreenTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Made current before the scenes, the views and the textures of the previews are created.
        ui::testing::OffscreenWindow().MakeCurrent();
        // An optional and not a plain member, so that TearDown can destroy the scenes at a chosen
        // point, after the screen and before the type registry is reset.
        scenes.emplace(*runtime);
        engine::RegisterUiTypes(engine::TypeRegistry::Global());
        ui::buttons::RegisterButtonTypes(engine::TypeRegistry::Global());
        RegisterPackScreenTypes(engine::TypeRegistry::Global());
        // A recipe that does nothing stands under the processing view's key, so a save can bring
        // that view up without its real asset.
        instantiater->recipes[std::string(ui::tools::ProcessingView::AssetKey)] = [](engine::SceneObject&) {};
        ui::testing::InitializeTestAssets(engine::New<ui::testing::HeldAssetsLoader>(), instantiater);
        integrations::Statistic::AddAnalyticService(events);

        auto& scene = scenes->ActiveScene();
        auto& root = scene.CreateObject("Pack");
        root.AddComponent<engine::Canvas>();
        auto button = [&scene](const char* name, engine::SceneObject* parent) {
            auto& object = scene.CreateObject(name, parent);
            return engine::Handle<ui::buttons::UIButton>(&object.AddComponent<ui::buttons::UIButton>());
        };
        auto& pool = scene.CreateObject("Pool", &root);
        auto& item = scene.CreateObject("Printable", &pool);
        // The handles of the preview are filled in before it is attached to its object, so
        // whatever the attaching triggers already finds them set.
        auto preview = engine::New<PrintableView>();
        preview->_button = engine::Handle<ui::buttons::UIButton>(&item.AddComponent<ui::buttons::UIButton>());
        auto& page = scene.CreateObject("Page", &item);
        preview->_image = engine::Handle<engine::UiRawImage>(&page.AddComponent<engine::UiRawImage>());
        preview->_loadingView = engine::Handle<engine::SceneObject>(&scene.CreateObject("Loading", &item));
        preview->_noConnectionView = engine::Handle<engine::SceneObject>(&scene.CreateObject("Offline", &item));
        item.AttachComponent(std::move(preview), true);
        // The template starts inactive and under the pool, not the grid, so an untouched grid has
        // no children and Shown gives an empty string.
        item.SetActive(false);

        auto made = engine::New<PrintablesPackScreenView>();
        made->_printableTemplate = engine::Handle<engine::SceneObject>(&item);
        made->_poolContainer = engine::Handle<engine::SceneObject>(&pool);
        made->_closeButton = button("Close", &root);
        made->_saveAllButton = button("SaveAll", &root);
        overlay = &scene.CreateObject("SaveAllDisabled", &root);
        made->_saveAllButtonDisabledOverlay = engine::Handle<engine::SceneObject>(overlay);
        grid = &scene.CreateObject("Grid", &root);
        made->_printablesContainer = engine::Handle<engine::SceneObject>(grid);
        // The raw pointer is taken before `made` is moved into the scene object; after the move
        // the reference can no longer be relied on to give it. The same pointer then serves the
        // tests.
        view = made.Raw();
        root.AttachComponent(std::move(made), true);

        // `books` is passed twice because it plays two parts: it provides the packs and it maps
        // content ids to pack ids.
        screen = engine::New<PrintablesPackScreenController>(engine::Ref<PrintablesPackScreenView>(view), loader, books,
                                                             gallery, connection, texts, books);
        // Requests carrying information data are noted as "popup", the others as for example
        // "GameSelection from pack". The second form reads the data's origin, so a plain request
        // must come with data.
        screen->RequestScreen().Add([this](engine::EnumKey key, ui::core::ScreenDataPtr data) {
            auto* popup = dynamic_cast<const ui::information::InformationScreenData*>(data.get());
            requests.push_back(popup ? "popup" : std::string(key.Name()) + " from " + data->From());
            // The data of each request is kept, not just that of popups, so index i here matches
            // index i in `requests` as long as neither list is cleared alone.
            popups.push_back(data);
        });
    }
    // The screen goes first, while its view and the services it uses still exist. The static state
    // behind the analytics, the processing view, the assets and the type registry is then cleared,
    // so nothing carries over to the next test.
    void TearDown() override {
        screen->Dispose();
        screen = nullptr;
        integrations::Statistic::RemoveAnalyticService(events);
        ui::tools::ProcessingView::Reset();
        services::assets::AssetsSystem::Reset();
        scenes.reset();
        engine::TypeRegistry::Global().Reset();
        ServiceTest::TearDown();
    }
    // Without `contents` the pack is opened by its own id. With them the shown packs come from the
    // mapped content ids, and the id given here no longer decides what is shown.
    static core::printables::PackSettings Pack(std::optional<std::string> id,
                                               std::optional<std::vector<std::string>> contents = std::nullopt) {
        core::printables::PackSettings pack;
        pack.PackId = std::move(id);
        pack.ContentIds = std::move(contents);
        pack.PackLocalizationKey = "title";
        return pack;
    }
    // Opens the pack and lets its downloads' continuations run.
    void Open(const std::string& from, const core::printables::PackSettings& pack,
              std::optional<ui::core::ScreenType> redirect = std::nullopt) {
        screen->Initialize(from, pack, redirect);
        Settle();
    }
    // Runs a fixed eight steps and checks no condition. Continuations that need more steps than
    // that would still be pending when the test reads its results.
    void Settle() {
        for (int i = 0; i < 8; ++i) Step();
    }
    PrintableView& Preview(size_t index) { return *grid->Children().at(index)->GetComponent<PrintableView>(); }
    // Both parts are needed: the button can be visible while the overlay on top of it marks it as
    // disabled.
    bool SaveAllActive() { return view->_saveAllButton->Owner().ActiveSelf() && !overlay->ActiveSelf(); }
    // Waits for the save the tap started, so the gallery's lines and the popup can be checked as
    // soon as this returns.
    void Tap(size_t index) {
        Preview(index)._button->Clicked.Raise();
        Await(screen->SaveTask());
    }
    void SaveAll() {
        view->_saveAllButton->Clicked.Raise();
        Await(screen->SaveTask());
    }
    // Describes the grid with one letter per preview in shown order: T for a texture, L for the
    // loading view, - for neither, and ! after it when the no-connection view is on. "L!T" is a
    // first sheet waiting offline beside a filled second one. A texture wins over the loading
    // view.
    std::string Shown() {
        std::string line;
        for (size_t i = 0; i < grid->ChildCount(); ++i) {
            auto& preview = Preview(i);
            line += preview.HasTexture() ? "T" : preview._loadingView->ActiveSelf() ? "L" : "-";
            if (preview._noConnectionView->ActiveSelf()) line += "!";
        }
        return line;
    }

    std::optional<engine::SceneManager> scenes;
    engine::Ref<ui::testing::RecipeInstantiater> instantiater = engine::New<ui::testing::RecipeInstantiater>();
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    std::shared_ptr<PackEvents> events = std::make_shared<PackEvents>();
    std::shared_ptr<PackBooks> books = std::make_shared<PackBooks>();
    engine::Ref<PackLoader> loader = engine::New<PackLoader>();
    engine::Ref<PackGallery> gallery = engine::New<PackGallery>();
    engine::Ref<PackConnection> connection = engine::New<PackConnection>();
    PrintablesPackScreenView* view = nullptr;
    engine::SceneObject* grid = nullptr;
    engine::SceneObject* overlay = nullptr;
    engine::Ref<PrintablesPackScreenController> screen;
    std::vector<std::string> requests;
    std::vector<ui::core::ScreenDataPtr> popups;
};

TEST_F(PackScreenTest, OpeningAPackDownloadsEveryWorksheetAndFillsItsPreview) {
    Open("Sheets", Pack("a"));
    EXPECT_TRUE(view->Root()->Enabled());
    EXPECT_EQ(Shown(), "TT");
    EXPECT_TRUE(SaveAllActive());
    EXPECT_TRUE(screen->IsAllPrintablesLoaded());
    // The opening is reported first, then one result for each worksheet in the order of the pack.
    EXPECT_EQ(events->lines,
              (std::vector<std::string>{R"(printables_screen {"from":"Sheets","type":"pack","pack_name":"a"})",
                                        R"(download_printables_result {"content_bundle":"a1","status":"success"})",
                                        R"(download_printables_result {"content_bundle":"a2","status":"success"})"}));
}

TEST_F(PackScreenTest, ContentIdsShowEachMappedPackInOrder) {
    Open("Sheets", Pack("a", std::vector<std::string>{"content_c", "content_a"}));
    // "content_c" maps to pack c and "content_a" to pack a, so c1 comes before a1 and a2 although
    // the settings name pack a. That gives three previews, and the event lists the packs as "c,a".
    EXPECT_EQ(loader->asked, (std::vector<std::string>{"c1", "a1", "a2"}));
    EXPECT_EQ(grid->ChildCount(), 3u);
    EXPECT_EQ(events->lines.front(), R"(printables_screen {"from":"Sheets","type":"pack","pack_name":"c,a"})");
}

TEST_F(PackScreenTest, OfflineEveryPreviewWaitsAndTheConnectionsReturnFetchesOnlyWhatIsMissing) {
    // Worksheet a2 is already on the device, so it fills its preview with no connection. Only a1
    // is left waiting, which gives "L!T".
    loader->cached = {"a2"};
    loader->online = false;
    connection->reachable = false;
    Open("Sheets", Pack("a"));
    EXPECT_EQ(Shown(), "L!T");
    EXPECT_FALSE(SaveAllActive());
    // Index 1 is the first download result, since index 0 holds the opening of the screen.
    EXPECT_EQ(events->lines.at(1), R"(download_printables_result {"content_bundle":"a1","status":"fail"})");

    loader->online = true;
    // Cleared so that the list below holds just what the connection's return asks for: a1 again,
    // but not a2, which already has its texture.
    loader->asked.clear();
    connection->Set(true);
    Settle();
    EXPECT_EQ(loader->asked, std::vector<std::string>{"a1"});
    EXPECT_EQ(Shown(), "TT");
    EXPECT_TRUE(SaveAllActive());
}

TEST_F(PackScreenTest, AFailedDownloadLeavesItsPreviewLoadingAndTheOthersGoOn) {
    loader->failing = {"a1"};
    Open("Sheets", Pack("a"));
    // The connection is up here, so the failed sheet shows the loading view without the
    // no-connection sign: "LT", not "L!T".
    EXPECT_EQ(Shown(), "LT");
    EXPECT_FALSE(SaveAllActive());
    EXPECT_FALSE(screen->IsAllPrintablesLoaded());
    // A tap on the missing sheet saves what the gallery can and answers its failure.
    gallery->results["a"] = Result::Failed;
    Tap(0);
    EXPECT_EQ(gallery->saved, std::vector<std::string>{"a: a1"});
    EXPECT_EQ(requests, std::vector<std::string>{"popup"});
    // The processing view has to be gone after a failed save as well, or it would stay over the
    // screen together with the popup.
    EXPECT_FALSE(ui::tools::ProcessingView::IsShown());
}

TEST_F(PackScreenTest, ClosingWhileDownloadingFillsNothingAndKeepsNoTexture) {
    loader->hold = true;
    Open("Sheets", Pack("a"));
    EXPECT_EQ(Shown(), "LL");
    // Closed while both downloads are pending. The view is hidden, the loader disposed and the
    // grid emptied at once, without waiting for the answers.
    view->_closeButton->Clicked.Raise();
    EXPECT_FALSE(view->Root()->Enabled());
    EXPECT_EQ(loader->disposed, 1);
    EXPECT_EQ(grid->ChildCount(), 0u);
    // Both held downloads now report success, because their ids were cached when they were asked
    // for. The screen must drop the late answers: no result event is added and no texture stays
    // alive.
    loader->FinishHeld();
    Settle();
    EXPECT_EQ(events->lines.size(), 1u);  // no result of the closed showing
    EXPECT_EQ(loader->alive, 0);

    // The previews go back to the pool and serve the next pack.
    loader->hold = false;
    Open("Sheets", Pack("b"));
    EXPECT_EQ(Shown(), "T");
}

TEST_F(PackScreenTest, TheCloseButtonWithARedirectAsksForItAndStaysOpen) {
    Open("Progress", Pack("a"), ui::core::ScreenType::GameSelection);
    view->_closeButton->Clicked.Raise();
    // The origin of the request is "pack", not the "Progress" the screen was opened from. The view
    // stays enabled, so hiding it is left to whoever handles the request.
    EXPECT_EQ(requests, std::vector<std::string>{"GameSelection from pack"});
    EXPECT_TRUE(view->Root()->Enabled());
}

TEST_F(PackScreenTest, SavesAreAnsweredByTheLastFailingPackOrByTheSettingsAfterARepeatedRefusal) {
    Open("Sheets", Pack("a", std::vector<std::string>{"content_a", "content_b"}));
    SaveAll();
    // Save-all makes one gallery call per pack, with all the worksheets of that pack, in shown
    // order.
    EXPECT_EQ(gallery->saved, (std::vector<std::string>{"a: a1 a2", "b: b1"}));
    EXPECT_EQ(events->lines.back(), R"(download_printables_tap {"pack_name":"a,b"})");
    // The tap below saves a1 from pack a only, so the failure set for pack b doesn't touch it and
    // the second popup still reports success. The next save-all reaches both packs and fails on b.
    gallery->results["b"] = Result::Failed;
    Tap(0);
    EXPECT_EQ(gallery->saved.back(), "a: a1");
    EXPECT_EQ(events->lines.back(), R"(download_printables_tap {"content_bundle":"a1"})");
    SaveAll();
    // An assertion, because the lines after it read the popups by index.
    ASSERT_EQ(popups.size(), 3u);
    auto text = [this](size_t i) {
        return std::string(dynamic_cast<const ui::information::InformationScreenData&>(*popups.at(i)).MessageTextKey());
    };
    EXPECT_EQ(text(0), "saved_to_gallery");
    EXPECT_EQ(text(1), "saved_to_gallery");
    EXPECT_EQ(text(2), "something_wrong_header");

    // The first refusal after the system's own dialog shows nothing; the next one leads to the settings
    // only when the gallery reported a decided answer after the previous save.
    gallery->results = {{"a", Result::PermissionDenied}};
    popups.clear();
    gallery->permission = core::gallery::GalleryPermission::NotAuthorized;
    Tap(0);
    Tap(0);
    EXPECT_TRUE(popups.empty());
    gallery->permission = core::gallery::GalleryPermission::Denied;
    // The third refused tap still shows nothing, because the gallery's answer after the second one
    // was NotAuthorized. After this tap it is Denied, so the fourth is the first to bring up the
    // popup.
    Tap(0);
    EXPECT_TRUE(popups.empty());
    Tap(0);
    EXPECT_EQ(popups.size(), 1u);
}

}  // namespace
}  // namespace screens::printables
