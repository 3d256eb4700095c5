#pragma once
// Information popups on a stepped frame loop: the views the app draws (built, not loaded), the
// module's own texts in English and Arabic, the answers reported to analytics, and a connection
// the test sets.

#include "cmake/build_tree.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/native_popup/native_popup.hpp"
#include "services/localization/localization_descriptors.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/testing/fixed_connection.hpp"
#include "ui/core/testing/offscreen_window.hpp"
#include "ui/information/information_controllers.hpp"
#include "ui/information/information_view_builder.hpp"

#include <filesystem>
#include <fstream>

namespace ui::information::testing {

namespace loc = services::localization;

// Keeps the events in the order they were sent, so tests can compare names, data and count.
class RecordedAnalytics final : public integrations::IAnalyticService {
public:
    std::vector<std::pair<std::string, integrations::EventData>> events;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        events.emplace_back(name, data);
    }
    std::string TypeName() const override { return "RecordedAnalytics"; }
};

using SetConnection = services::web::testing::FixedConnection;

// Each view is built on a new root of the active scene, as its asset would instantiate.
class BuiltViews final : public core::IViewFactory {
public:
    // Keeps a reference to the builder, which must therefore live for as long as views are being
    // created.
    BuiltViews(const InformationViewBuilder& builder, glm::ivec2 screen) : screen(screen), _builder(builder) {}
    void Dispose() override {}
    // Read each time a view is built; changing it does not reshape views that already exist.
    glm::ivec2 screen;
    // The keys in the order of building. A view that is shown again without being rebuilt adds no
    // entry, which is how tests see reuse.
    std::vector<std::string> made;

protected:
    // The parent passed in is ignored: the view gets a root of its own in the active scene, and
    // the lookup then finds the wanted component on that root.
    engine::Component* CreateView(const std::string& key, engine::SceneObject*,
                                  const core::ViewLookup& lookup) override {
        made.push_back(key);
        auto& root = engine::SceneManager::Current().ActiveScene().CreateObject(key);
        _builder.Build(key, root, screen);
        return lookup.find(root);
    }

private:
    const InformationViewBuilder& _builder;
};

// The module's texts, read as the baker reads them: "key: text" lines, # comments.
inline std::shared_ptr<loc::DescriptorList> ReadTexts(
    const std::vector<std::pair<std::filesystem::path, loc::Language>>& files) {
    // A list instead of a map, so descriptors come out in the order in which keys are first met.
    // The second file adds its texts to the entries made by the first.
    std::vector<std::pair<std::string, std::vector<loc::LocalizationMember>>> members;
    for (const auto& [file, language] : files) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            // The first colon ends the key, so the text itself may contain colons.
            auto colon = line.find(':');
            std::string key = line.substr(0, colon);
            auto found = std::find_if(members.begin(), members.end(), [&](auto& entry) { return entry.first == key; });
            // The insertion may move the entries, so the iterator it returns replaces the old one.
            if (found == members.end()) found = members.insert(members.end(), {key, {}});
            // Skips the colon and the space after it: in "ok: Fine" the colon is at 2 and the text
            // starts at 4. A text line must therefore have both.
            found->second.emplace_back(line.substr(colon + 2), language);
            found->second.back().RemoveSlashScreening();
        }
    }
    auto descriptors = std::make_shared<loc::DescriptorList>();
    for (auto& [key, texts] : members) descriptors->emplace_back(key, std::move(texts));
    return descriptors;
}

// Base of the popup tests. It owns the whole chain from fonts and texts up to the mediator, anew
// for each test except for the window and the fonts.
class InformationTest : public services::testing::ServiceTest {
protected:
    static constexpr glm::ivec2 Landscape{1280, 720};

    static engine::Window& SharedWindow() { return ui::testing::OffscreenWindow(); }
    // Loading the faces takes a while; the tests share them.
    static const engine::Ref<engine::FontLibrary>& SharedFonts() {
        // The static is filled by the first call; later calls get the same library.
        static const engine::Ref<engine::FontLibrary> fonts = [] {
            auto library = engine::New<engine::FontLibrary>();
            for (const auto& [name, file] :
                 {std::pair{"Andika", "andika/Andika"}, std::pair{"Noto Sans", "noto/NotoSans"},
                  std::pair{"Noto Sans Arabic", "noto/NotoSansArabic"}})
                library->LoadFamily(name, fmt::format("{}/{}-Regular.ttf", PELLO_FONT_DIR, file),
                                    fmt::format("{}/{}-Bold.ttf", PELLO_FONT_DIR, file));
            library->SetDefaultFamily("Andika");
            // Characters that the default family lacks, such as Arabic letters, are looked for in
            // these families.
            library->SetFallbacks({"Noto Sans", "Noto Sans Arabic"});
            return library;
        }();
        return fonts;
    }

    // The order matters: the scene manager and tweens need the runtime, the builder needs fonts
    // and texts, the views need the builder, and the mediator needs all three controllers and the
    // connection.
    void SetUp() override {
        ServiceTest::SetUp();
        SharedWindow().MakeCurrent();
        scenes.emplace(*runtime);
        tweens.emplace(*runtime);
        foundation::NextFrameCall::Initialize();
        auto textFolder = pello::build_tree::Source() / "ui/information/content";
        auto descriptors = ReadTexts({{textFolder / "texts.en.txt", loc::Language::English},
                                      {textFolder / "texts.ar.txt", loc::Language::Arabic}});
        auto storage = std::make_shared<loc::LocalizationSettingsStorage>();
        storage->Settings = {{loc::Language::English, {"English"}},
                             {loc::Language::Arabic,
                              {"Arabic"},
                              loc::HorizontalTextAlignment::Right,
                              loc::TextDirectionRule::RightToLeft}};
        texts = std::make_shared<loc::LocalizationSystem>("English");
        texts->Initialize(storage, std::make_shared<loc::LocalizationDescriptorsProvider>(descriptors));
        fonts = SharedFonts();
        builder.emplace(fonts, texts);
        views = std::make_shared<BuiltViews>(*builder, Landscape);
        analytics = std::make_shared<RecordedAnalytics>();
        // Statistic is static and outlives the test, so TearDown has to reset it.
        integrations::Statistic::AddAnalyticService(analytics);
        connection = engine::New<SetConnection>();
        native = std::make_shared<NativeInformationScreenController>(texts);
        autoController = engine::New<AutoInformationScreenController>(views);
        actionController = engine::New<ActionInformationScreenController>(views);
        mediator =
            engine::New<InformationScreenControllerMediator>(native, autoController, actionController, connection);
    }
    // Goes from the users to what they use: the mediator, its controllers, the static services,
    // then tweens, scenes and the builder, and the runtime after them. The check on the mediator
    // covers a SetUp that stopped before making it.
    void TearDown() override {
        if (mediator) mediator->Dispose();
        mediator.Reset();
        autoController.Reset();
        actionController.Reset();
        native.reset();
        integrations::Statistic::Reset();
        integrations::NativePopup::Reset();
        foundation::NextFrameCall::Reset();
        tweens.reset();
        scenes.reset();
        builder.reset();
        ServiceTest::TearDown();
        // Comes last, so that releases queued by any step above are drained as well.
        engine::ReleaseQueue::Drain();
    }
    void Open(const std::shared_ptr<InformationScreenData>& data) { mediator->Initialize(data); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // The last action view found in the active scene, or null when there is none. A closed popup
    // is still found here, so tests ask separately whether it is visible.
    ActionInformationScreenView* ActionView() const {
        auto views = scenes->ActiveScene().FindObjectsOfType<ActionInformationScreenView>();
        return views.empty() ? nullptr : views.back();
    }

    // Optionals let SetUp build these once the runtime exists and let TearDown destroy them while
    // it still does.
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::TweenSystem> tweens;
    std::shared_ptr<loc::LocalizationSystem> texts;
    engine::Ref<engine::FontLibrary> fonts;
    std::optional<InformationViewBuilder> builder;
    std::shared_ptr<BuiltViews> views;
    std::shared_ptr<RecordedAnalytics> analytics;
    engine::Ref<SetConnection> connection;
    std::shared_ptr<NativeInformationScreenController> native;
    engine::Ref<AutoInformationScreenController> autoController;
    engine::Ref<ActionInformationScreenController> actionController;
    engine::Ref<InformationScreenControllerMediator> mediator;
};

}  // namespace ui::information::testing
