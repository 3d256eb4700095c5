// The remote settings turn Arabic and Spanish on beside English. Game selection then reads in the
// chosen language, its rows made again with the games offered in it, a text not yet translated reads in English with a
// warning instead of failing the screen, and the note after feedback was sent is drawn in each language and left by
// touch. Pictures go to $PELLO_PICTURES when set.
#include "app/app_startup.hpp"
#include "app/application.hpp"
#include "app/scene_types.hpp"
#include "app/testing/app_touch_test.hpp"
#include "app/testing/returning_user.hpp"
#include "engine/core/log.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/launch/game_entries.hpp"
#include "menu/entry/menu_scene.hpp"
#include "services/localization/localization_system.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/session.hpp"
#include "tools/driver/tests/offered_languages.hpp"
#include "ui/shared_screens/we_will_contact_you_soon.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

namespace driver {
namespace {

using services::localization::Language;
using ui::core::ScreenType;
using ui::shared_screens::WeWillContactYouSoonCloseButtonType;

class LanguagesTest : public app::testing::AppTouchTest {
protected:
    void SetUp() override {
        AppTouchTest::SetUp();
        FinishOnboarding();
        options.backendUrl = OfferLanguages(server, {"Arabic", "Spanish"});
    }
    void TearDown() override {
        server.Stop();
        AppTouchTest::TearDown();
    }
    static bool ShowsText(const std::string& text) {
        for (auto* label : engine::SceneManager::Current().ActiveScene().FindObjectsOfType<engine::UiText>())
            if (Visible(label->Owner()) && label->Text().find(text) != std::string::npos) return true;
        return false;
    }
    // Whether each row of game selection has its first game right of its second; the tiles given
    // back to the pool, off and out of the row, are not its games.
    static bool FirstTileIsRightmost() {
        bool rightmost = true;
        int rows = 0;
        for (auto* row : engine::SceneManager::Current().ActiveScene().FindObjectsOfType<engine::ScrollRect>()) {
            auto* content = row->content.TryGet();
            if (!content || row->vertical) continue;
            std::vector<float> lefts;
            for (const auto& tile : content->Owner().Children())
                if (tile->ActiveSelf())
                    lefts.push_back(tile->GetComponent<engine::RectTransform>()->WorldCorners()[0].x);
            if (lefts.size() < 2) continue;
            rightmost &= lefts[0] > lefts[1];
            ++rows;
        }
        return rows > 0 && rightmost;
    }
    // Whether every tile that takes a place in a row shows its game. A language whose rows hold
    // fewer games than the last one's gives tiles back to the pool: they must leave their row's
    // layout, not stand in it as empty places before the games.
    static bool RowsHaveNoEmptyPlaces() {
        int tiles = 0;
        for (auto* row : engine::SceneManager::Current().ActiveScene().FindObjectsOfType<engine::ScrollRect>()) {
            auto* content = row->content.TryGet();
            if (!content || row->vertical || !row->Owner().ActiveInHierarchy()) continue;
            for (const auto& tile : content->Owner().Children()) {
                if (!tile->ActiveSelf()) continue;
                auto* shown = tile->Find("Content");
                if (!shown || !shown->ActiveSelf()) return false;
                ++tiles;
            }
        }
        return tiles > 0;
    }
    // Whether the shown game tiles draw their picture mirrored, all alike, while their games' pictures
    // are drawn as they are; empty where no tile shows or they differ.
    static std::optional<bool> TilesDrawnMirrored() {
        std::optional<bool> mirrored;
        for (auto* image : engine::SceneManager::Current().ActiveScene().FindObjectsOfType<engine::UiImage>()) {
            if (image->Owner().Name() != "Content" || !image->Owner().ActiveInHierarchy()) continue;
            auto* icon = image->Owner().Find("Icon");
            auto* iconImage = icon ? icon->GetComponent<engine::UiImage>() : nullptr;
            if (!iconImage) continue;
            if (iconImage->DrawsMirrored() || (mirrored && *mirrored != image->DrawsMirrored())) return std::nullopt;
            mirrored = image->DrawsMirrored();
        }
        return mirrored;
    }
    // The middle of the object, in pixels from the top left, as the driver taps.
    static glm::vec2 TouchOf(engine::SceneObject& object, glm::ivec2 screen) {
        auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
        glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        return {centre.x, static_cast<float>(screen.y) - centre.y};
    }

    backend::BackendServer server;
    std::ostringstream out;
};

TEST_F(LanguagesTest, GameSelectionAndTheContactNoteReadInEachLanguageTheRemoteSettingsTurnOn) {
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(3));
        Session session(application, out);
        session.Wait(4);
        auto texts = application.Startup().Localization();
        auto offered = texts->AvailableLanguages();
        ASSERT_EQ(offered.size(), 3u) << "the remote settings offer three languages";
        engine::Log::ResetCounts();

        for (auto [language, code] : {std::pair{Language::Arabic, "ar"}, std::pair{Language::Spanish, "es"},
                                      std::pair{Language::English, "en"}}) {
            std::string suffix = fmt::format("{}_{}", size.x > size.y ? "landscape" : "portrait", code);
            SCOPED_TRACE(suffix);
            texts->SetLanguage(language);
            session.Wait(1);
            Language shownIn = Language::None;
            auto category = texts->GetText("category_memory", shownIn);
            EXPECT_EQ(shownIn, language) << "game selection has its own texts in every language offered";
            EXPECT_TRUE(ShowsText(category)) << "the row's title follows the language";
            application.Step(1 / 60.0f, true);  // drawn, so laid out
            EXPECT_EQ(FirstTileIsRightmost(), language == Language::Arabic) << "rows read from the reading side";
            EXPECT_TRUE(RowsHaveNoEmptyPlaces()) << "a row's games start where it starts";
            EXPECT_EQ(TilesDrawnMirrored(), std::optional<bool>(language == Language::Arabic))
                << "the tiles' light stripe falls from the reading side, their games' pictures as they are";
            engine::testing::SaveTestPicture(application.Screenshot(), "languages_game_selection_" + suffix);

            // The note after feedback, with the way back to the games.
            Menu().MainContext()->ShowScreen(
                engine::EnumKey(ScreenType::WeWillContactYouSoon),
                std::make_shared<ui::shared_screens::WeWillContactYouSoonScreenData>(
                    "Feedback", ScreenType::GameSelection, WeWillContactYouSoonCloseButtonType::Home));
            session.Wait(0.5);
            auto* popup = Shown("WeWillContactYouSoon");
            ASSERT_TRUE(popup);
            EXPECT_TRUE(ShowsText(texts->GetText("we_will_contact_you_soon_title")));
            auto* home = Search(*popup, "Home");
            ASSERT_TRUE(home);
            EXPECT_FALSE(Search(*popup, "Ok")) << "only the buttons of the caller's type show";
            application.Step(1 / 60.0f, true);
            engine::testing::SaveTestPicture(application.Screenshot(), "languages_contact_soon_" + suffix);
            session.Tap(TouchOf(*home, application.GetWindow().Size()));
            session.Wait(0.5);
            EXPECT_FALSE(Shown("WeWillContactYouSoon")) << "the home button leaves for game selection";
            EXPECT_TRUE(ShowsText(category));
        }
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
    }
}

// Each game whose launcher lists a language beside English opens in it from the menu, has a level
// won by its player and is left, with nothing logged as wrong: a launcher that lists a language its levels
// have no content for fails here (colour pop listed Spanish with English letters alone).
class GamesInEachLanguageTest : public LanguagesTest, public ::testing::WithParamInterface<Language> {};

TEST_P(GamesInEachLanguageTest, EachGameItsLauncherOffersItInIsWonInIt) {
    const Language language = GetParam();
    const auto code = services::localization::LanguageExtensions::ToLocaleCode(language).substr(0, 2);
    options.width = 1280;
    options.height = 720;
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    session.Wait(4);
    engine::TypeRegistry registry;
    app::RegisterSceneTypes(registry);
    const auto entries = games::GameEntries::FromPack(application.Content(), registry);
    std::vector<std::string> offered;
    for (const auto& entry : entries.Entries()) {
        const auto& languages = entry.launcher.languages;
        if (games::BuiltGames::Find(entry.game.type) && std::ranges::find(languages, language) != languages.end())
            offered.push_back(std::string(engine::EnumName(entry.game.type)));
    }
    ASSERT_GE(offered.size(), 10u) << "most games speak " << code;
    session.SetLanguage(code);
    for (const auto& game : offered) {
        SCOPED_TRACE(game);
        engine::Log::ResetCounts();
        try {
            session.Run(ParseScript("open " + game + "\nplay 1\nleave\n", game), game);
        } catch (const std::exception& error) {
            ADD_FAILURE() << game << " in " << code << ": " << error.what();
            session.Leave();
        }
        EXPECT_EQ(engine::Log::ErrorCount(), 0) << game << " in " << code << " logged an error";
        ASSERT_TRUE(session.WaitForMenu(30)) << "back on the menu after " << game;
    }
}

INSTANTIATE_TEST_SUITE_P(Offered, GamesInEachLanguageTest, ::testing::Values(Language::Spanish, Language::Arabic),
                         [](const auto& info) { return std::string(engine::EnumName(info.param)); });

}  // namespace
}  // namespace driver
