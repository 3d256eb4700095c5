// The screens of a first launch at 4:3, 16:9 and 21:9: game selection lies whole on the screen,
// its buttons on top and Tibo uncovered, and so do the questionnaire's pages and the account cards
// they open, in portrait, at 3:4, 9:16 and 9:21; and the check that says so fails on each kind of
// fault.
#include "app/testing/app_folder_test.hpp"
#include "cmake/build_tree.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_targets.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "games/framework/game/game_base.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/backend_accounts/account_book.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"
#include "tools/driver/tests/later_launch.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace driver {
namespace {

class ScreenShapesTest : public app::testing::AppFolderTest {
protected:
    std::ostringstream out;
};

TEST_F(ScreenShapesTest, EachQuestionnairePageAndGameSelectionFitEveryShape) {
    for (glm::ivec2 size : CheckedShapes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        options.width = size.x;
        options.height = size.y;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        int pages = 0;
        session.onboardingPageShown = [&](const std::string& page) {
            ++pages;
            auto faults = FindLayoutFaults(
                engine::EventSystem::Current(),
                {.leastTarget = LayoutCheck::GrownUpsTarget, .draw = [&] { return application.Screenshot(); }});
            EXPECT_TRUE(faults.empty()) << "page " << page << Describe(faults);
        };
        session.Onboard();
        EXPECT_GE(pages, 10);
        session.Wait(2);
        auto faults = FindLayoutFaults(engine::EventSystem::Current(),
                                       {.required = {"AdjustGames"}, .draw = [&] { return application.Screenshot(); }});
        EXPECT_TRUE(faults.empty()) << "game selection" << Describe(faults);
    }
}

// The questionnaire's tour with the account pages, served as the remote settings: its greeting's
// sign-in link opens the sign-in card, whose forgotten-password link opens the restore card, and its
// sign-up page holds the sign-up card, whose link opens sign-in over that page.
TEST_F(ScreenShapesTest, TheQuestionnairesAccountCardsFitEveryPortraitShape) {
    std::ifstream tour(pello::build_tree::Source() /
                       "screens/onboarding/content/resources/onboarding/tours/extras.json");
    backend::BackendServer server;
    server.SetRemoteSettings(nlohmann::json{{"values", nlohmann::json::parse(tour)}}.dump());
    server.Start();
    options.backendUrl = server.Url();
    // Over the greeting the cards are the page's business alone: its own buttons are veiled.
    struct Step {
        const char* name;
        const char* script;
        bool veilsThePage;
    };
    const Step steps[] = {
        {"sign in", "until onboarding_screen\nwait 1.5\npage\nwait 1.5\ntap SignIn\nuntil sign_in_screen\nwait 1\n",
         true},
        {"restore", "tap ForgotPassword\nuntil forgot_password_screen\nwait 1\n", true},
        {"sign up",
         "tap AuthCard/Card/Back\nwait 1\ntap AuthCard/Card/Back\nwait 1\npage\nuntil sign_up_screen\nwait 1\n", false},
        {"sign in over sign up", "tap SignInLink\nuntil sign_in_screen from=SignUp\nwait 1\n", true},
    };
    for (glm::ivec2 size : CheckedShapes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        options.width = size.x;
        options.height = size.y;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        for (const auto& step : steps) {
            session.Run(ParseScript(step.script, step.name), step.name);
            auto faults =
                FindLayoutFaults(engine::EventSystem::Current(), {.required = {"Email", "Authenticate"},
                                                                  .leastTarget = LayoutCheck::GrownUpsTarget,
                                                                  .draw = [&] { return application.Screenshot(); }});
            EXPECT_TRUE(faults.empty()) << step.name << Describe(faults);
            auto targets = engine::FindTouchTargets(engine::EventSystem::Current());
            bool pageTouchable = std::ranges::any_of(targets, [](const engine::TouchTarget& target) {
                return target.path.starts_with("Screens/OnboardingScreen/");
            });
            EXPECT_EQ(pageTouchable, !step.veilsThePage) << step.name;
        }
    }
    server.Stop();
}

// Signed in from the questionnaire's greeting, in portrait, the confirmation that also offers to
// personalize, named by the testers' settings, lies whole on the screen at each shape, and its
// confirm button closes it.
TEST_F(ScreenShapesTest, ThePersonalizingSignInConfirmationFitsEveryPortraitShape) {
    std::ifstream tour(pello::build_tree::Source() /
                       "screens/onboarding/content/resources/onboarding/tours/extras.json");
    backend::BackendServer server;
    server.SetRemoteSettings(nlohmann::json{{"values", nlohmann::json::parse(tour)}}.dump());
    server.Accounts().UseBook(std::make_shared<backend::AccountBook>(std::nullopt, 1));
    ASSERT_EQ(server.Accounts().Book()->SignUp({{"email", "parent@example.org"}, {"password", "secret12"}}).status,
              200);
    server.Start();
    options.backendUrl = server.Url();
    nlohmann::json flow{{"Id", "sign_in_success_personalization"},
                        {"Condition", {{"Id", "sign_in_success_personalization"}, {"AllowConditionLoop", true}}},
                        {"ViewId", "sign_in_success_personalization"},
                        {"SplitGroup", ""},
                        {"SplitName", ""}};
    const std::string settings =
        nlohmann::json{{"SignInSuccessFlowSettings",
                        nlohmann::json{{"Flows", {flow}}, {"SplitGroup", ""}, {"SplitName", ""}}.dump()}}
            .dump();
    const char* pictures = std::getenv("PELLO_PICTURES");
    for (glm::ivec2 size : CheckedShapes) {
        const std::string name = fmt::format("sign_in_success_personalization_portrait_{}x{}", size.x, size.y);
        SCOPED_TRACE(name);
        options.width = size.x;
        options.height = size.y;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "DevelopmentConfigsSource.json") << settings;
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        const auto path = std::filesystem::path(pictures ? pictures : ::testing::TempDir()) / (name + ".png");
        session.Run(ParseScript("until onboarding_screen\nwait 1.5\npage\nwait 1.5\ntap SignIn\nuntil sign_in_screen\n"
                                "wait 1\ntap Email\ntype parent@example.org\ntap Password\ntype secret12\n"
                                "tap Authenticate\nuntil sign_in_success_screen\nwait 1\nshot " +
                                    path.string() + "\n",
                                "signed in"),
                    "signed in");
        auto faults =
            FindLayoutFaults(engine::EventSystem::Current(), {.required = {"Confirm", "Personalize"},
                                                              .leastTarget = LayoutCheck::GrownUpsTarget,
                                                              .draw = [&] { return application.Screenshot(); }});
        EXPECT_TRUE(faults.empty()) << Describe(faults);
        out.str("");
        session.Run(ParseScript("tap Screens/SignInSuccess/Card/Confirm\n"
                                "until pop_up_click type=sign_in_success_personalization answer_0=get_started\n"
                                "wait 1\ntargets\n",
                                "confirmed"),
                    "confirmed");
        EXPECT_EQ(out.str().find("SignInSuccess/Card/Confirm"), std::string::npos) << out.str();
    }
    server.Stop();
}

class LayoutFaultsTest : public LaterLaunchTest {
protected:
    static engine::RectTransform& Rect(const std::string& path) {
        auto* object = engine::SceneManager::Current().ActiveScene().Find(path);
        if (!object) throw std::runtime_error("no " + path);
        return *object->GetComponent<engine::RectTransform>();
    }
    static bool Names(const std::vector<LayoutFault>& faults, const std::string& pathEnd, const std::string& what) {
        return std::any_of(faults.begin(), faults.end(), [&](const LayoutFault& fault) {
            return fault.path.ends_with(pathEnd) && fault.what.find(what) != std::string::npos;
        });
    }
};

// Game selection spoiled one way at a time: the check names the fault, and only once it is made.
TEST_F(LayoutFaultsTest, TheCheckNamesAButtonOffTheScreenARowStoppingShortACoveredTileAndACutTibo) {
    constexpr auto Screen = "Screens/GameSelectionScreen";
    const std::string header = std::string(Screen) + "/Scenery/List/Viewport/Content/GameSelectionHeader";
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::string pathEnd;
        std::string what;
    };
    const Case cases[] = {
        {"the lock past the right edge", [&] { Rect(header + "/Buttons").SetAnchoredPosition({60, 0}); }, "ParentZone",
         "off the right edge"},
        {"a row that stops short of the right edge",
         [&] {
             for (auto* scroll : engine::SceneManager::Current().ActiveScene().FindObjectsOfType<engine::ScrollRect>())
                 if (scroll->horizontal && scroll->Owner().Name() == "Scroll") {
                     auto& rect = *scroll->Owner().GetComponent<engine::RectTransform>();
                     rect.SetSizeDelta(rect.SizeDelta() - glm::vec2(300, 0));
                 }
         },
         "Content", "cut by its row, which stops"},
        {"the profile under the parents' button", [&] { Rect(header + "/Buttons").SetAnchoredPosition({-1050, 0}); },
         "Profile", "under"},
        {"Tibo half off the top", [&] { Rect(std::string(Screen) + "/Tibo").SetAnchoredPosition({-172, -60}); }, "Tibo",
         "off the top edge"},
    };
    options.width = 1280;
    options.height = 720;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        Run(session, "until game_selection_screen\nwait 2\n", "open");
        ASSERT_FALSE(Names(FindLayoutFaults(engine::EventSystem::Current()), c.pathEnd, c.what));
        c.spoil();
        session.Wait(0.5);
        auto faults = FindLayoutFaults(engine::EventSystem::Current());
        EXPECT_TRUE(Names(faults, c.pathEnd, c.what)) << Describe(faults);
    }
}

// Tibo walked off the screen is not shown, so nothing of him is cut: the check leaves him out.
TEST_F(LayoutFaultsTest, ATiboWhollyOffTheScreenIsLeftOutOfTheCheck) {
    options.width = 1280;
    options.height = 720;
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 2\n", "open");
    Rect("Screens/GameSelectionScreen/Tibo").SetAnchoredPosition({3000, 0});
    session.Wait(0.5);
    auto faults = FindLayoutFaults(engine::EventSystem::Current());
    EXPECT_FALSE(Names(faults, "Tibo", "")) << Describe(faults);
}

// A hidden screen draws nothing: at 21:9 the content survey's proposal over the parents' zone has
// its close button where game selection's Tibo stands, and he is not there to be covered.
TEST_F(LayoutFaultsTest, AScreenHiddenUnderTheZoneLeavesItsTiboOutOfTheCheck) {
    app::testing::SetSurveyStatus(folder, ParentsContentSurveyId, core::conditions::SurveyStatus::None);
    options.width = 2520;
    options.height = 1080;
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session,
        "until game_selection_screen\nwait 1\ntap ParentZone\nwait 1\n" + YearTaps(30) +
            "until proposal_screen flow_id=" + ParentsContentSurveyId + "\nwait 1\n",
        "zone");
    auto faults = FindLayoutFaults(engine::EventSystem::Current(),
                                   {.required = {"CloseButton"}, .leastTarget = LayoutCheck::GrownUpsTarget});
    EXPECT_TRUE(faults.empty()) << Describe(faults);
}

// The children's panel lies on a backdrop that closes it when the dimmed rest is tapped: the panel
// over that backdrop is what is meant, and it fits.
TEST_F(LayoutFaultsTest, APanelOverTheBackdropThatClosesItFits) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\ntap Profile\nuntil active_child_overlay\nwait 1\n", "panel");
    auto faults = FindLayoutFaults(engine::EventSystem::Current(), {.required = {"CloseOverlay", "Dismiss"}});
    EXPECT_TRUE(faults.empty()) << Describe(faults);
}

// A card of game selection's own making, with a word on it: a fixture for what the check judges
// of texts.
engine::SceneObject& AddCard(glm::vec4 cardColour, const std::string& words, glm::vec4 textColour, glm::vec2 textAt) {
    auto& scene = engine::SceneManager::Current().ActiveScene();
    auto* screen = scene.Find("Screens/GameSelectionScreen");
    auto* fonts = scene.FindObjectsOfType<engine::UiText>().front();
    auto& card = scene.CreateObject("Card", screen);
    auto& rect = card.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({320, 120});
    rect.SetAnchoredPosition({0, 120});
    card.AddComponent<engine::UiImage>().color = cardColour;
    auto& label = scene.CreateObject("Word", &card);
    auto& labelRect = label.AddComponent<engine::RectTransform>();
    labelRect.SetSizeDelta({280, 80});
    labelRect.SetAnchoredPosition(textAt);
    auto& text = label.AddComponent<engine::UiText>();
    text.SetFontLibrary(fonts->Fonts());
    text.SetText(words);
    auto settings = text.Label().Settings();
    settings.color = textColour;
    text.Label().SetSettings(settings);
    return card;
}

// A button of game selection's own making, 60 px square, in a colour of the given opacity.
void AddSmallButton(float opacity) {
    auto& scene = engine::SceneManager::Current().ActiveScene();
    auto& button = scene.CreateObject("Tap", scene.Find("Screens/GameSelectionScreen"));
    auto& rect = button.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({60, 60});
    rect.SetAnchoredPosition({0, -200});
    const glm::vec4 colour{0.2f, 0.6f, 0.3f, opacity};
    auto& face = button.AddComponent<engine::UiImage>();
    face.color = colour;
    ui::tools::KitDrawing::PaintButton(button.AddComponent<engine::Button>(), face, colour);
}

// Game selection spoiled once more, for what a finger needs and what an eye reads: a button too
// small for a finger, two buttons over each other, a word past its card, a pale word and a pale
// sentence. The fixture's cards pass as made.
TEST_F(LayoutFaultsTest, TheCheckNamesASmallTargetOverlappingTargetsAWordPastItsCardAndPaleWords) {
    constexpr auto Screen = "Screens/GameSelectionScreen";
    const std::string header = std::string(Screen) + "/Scenery/List/Viewport/Content/GameSelectionHeader";
    const glm::vec4 coral{1, 0.478f, 0.42f, 1}, ink{0.176f, 0.165f, 0.353f, 1}, paleBlue{0.6f, 0.8f, 1, 1};
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::string pathEnd;
        std::string what;
    };
    const Case cases[] = {
        {"a profile button a third of its size",
         [&] {
             auto* profile = engine::SceneManager::Current().ActiveScene().Find(header + "/Profile");
             profile->GetTransform().SetLocalScale({0.3f, 0.3f, 1});
         },
         "Profile", "where a finger needs 90 px"},
        {"a small button", [] { AddSmallButton(1); }, "Tap", "where a finger needs 90 px"},
        {"the profile over the parents' button", [&] { Rect(header + "/Buttons").SetAnchoredPosition({-1050, 0}); }, "",
         "overlaps"},
        {"a word half past its card's edge", [&] { AddCard(coral, "Goat", ink, {250, 0}); }, "Card/Word",
         "past its card"},
        {"a pale blue word on coral", [&] { AddCard(coral, "at", paleBlue, {0, 0}); }, "Card/Word",
         "where 3.0:1 is needed"},
        // Ink on coral is 5.2:1; a lighter grey reads as a word (3:1) but not as a sentence (4.5:1).
        {"a grey sentence on coral", [&] { AddCard(coral, "G is for goat.", {0.25f, 0.25f, 0.3f, 1}, {0, 0}); },
         "Card/Word", "where 4.5:1 is needed"},
    };
    options.width = 1280;
    options.height = 720;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        Run(session, "until game_selection_screen\nwait 2\n", "open");
        LayoutCheck check{.draw = [&] { return application.Screenshot(); }};
        ASSERT_FALSE(Names(FindLayoutFaults(engine::EventSystem::Current(), check), c.pathEnd, c.what));
        c.spoil();
        session.Wait(0.5);
        auto faults = FindLayoutFaults(engine::EventSystem::Current(), check);
        EXPECT_TRUE(Names(faults, c.pathEnd, c.what)) << Describe(faults);
    }
    // Ink on coral, inside the card, and a small button that shows nothing (no finger aims at it):
    // nothing to say.
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 2\n", "open");
    AddCard(coral, "G is for goat.", ink, {0, 0});
    AddSmallButton(0);
    session.Wait(0.5);
    auto faults = FindLayoutFaults(engine::EventSystem::Current(), {.draw = [&] { return application.Screenshot(); }});
    EXPECT_FALSE(Names(faults, "Card", "")) << Describe(faults);
    EXPECT_FALSE(Names(faults, "Tap", "where a finger needs")) << Describe(faults);
}

// In a game's world: Tibo under a bush drawn in front of him, and a game's own character (a frog of
// the test's making, named as one) half off the left edge, which is named only where the check is
// told of it. A rain of confetti in front of him, thick enough to hide most of him at the moment
// the screen is drawn, hides nothing: its pieces fall past him.
TEST_F(LayoutFaultsTest, TheCheckNamesACharacterHiddenByWhatIsDrawnOverHimAndAGamesOwnCharacterCut) {
    options.width = 1280;
    options.height = 720;
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen MemoryCards\nwait 3\n", "open");
    ASSERT_TRUE(Session::InGame());
    auto& scene = engine::SceneManager::Current().ActiveScene();
    auto& frog = scene.CreateObject("Frog");
    auto& frogSprite = frog.AddComponent<engine::SpriteRenderer>();
    frogSprite.picture = "noto:frog";
    frogSprite.style.size = glm::vec2(1.5f);
    frogSprite.SetSortingOrder(100);
    frog.GetTransform().SetLocalPosition({0, 1, 0});
    session.Wait(1);
    LayoutCheck check{.characters = {"Frog"}, .draw = [&] { return application.Screenshot(); }};
    auto faults = FindLayoutFaults(engine::EventSystem::Current(), check);
    ASSERT_FALSE(Names(faults, "Tibo", "hidden")) << Describe(faults);
    ASSERT_FALSE(Names(faults, "Frog", "")) << Describe(faults);

    auto* tibo = scene.Find("Tibo");
    auto& confetti = scene.CreateObject("Confetti");
    confetti.GetTransform().SetLocalPosition(tibo->GetTransform().Position() + glm::vec3(0, 1, 0));
    auto& rain = confetti.AddComponent<engine::ParticleSystem>();
    rain.emissionEnabled = false;
    rain.shape = engine::EmitShape::Box;
    rain.boxSize = {2.5f, 3, 0};
    rain.startSpeed = {0, 0};
    rain.startSize = {0.3f, 0.3f};
    rain.startLifetime = {100, 100};
    rain.maxParticles = 400;
    confetti.AddComponent<engine::ParticleRenderer>().SetSortingOrder(1500);
    rain.Emit(400);
    session.Wait(0.5);
    faults = FindLayoutFaults(engine::EventSystem::Current(), check);
    EXPECT_FALSE(Names(faults, "Tibo", "hidden")) << Describe(faults);
    confetti.SetActive(false);

    auto& bush = scene.CreateObject("Bush");
    bush.GetTransform().SetLocalPosition(tibo->GetTransform().Position() + glm::vec3(0, 1, 0));
    auto& sprite = bush.AddComponent<engine::SpriteRenderer>();
    sprite.picture = "noto:house";
    sprite.style.size = glm::vec2(4);
    sprite.SetSortingOrder(1000);
    auto* camera = engine::SceneCamera::Main();
    glm::vec3 left = camera->ScreenToWorld({0, 360}, {1280, 720});
    frog.GetTransform().SetLocalPosition({left.x, 1, 0});
    session.Wait(1);
    faults = FindLayoutFaults(engine::EventSystem::Current(), check);
    EXPECT_TRUE(Names(faults, "Tibo", "hidden by what is drawn over him")) << Describe(faults);
    EXPECT_TRUE(Names(faults, "Frog", "off the left edge")) << Describe(faults);
    faults = FindLayoutFaults(engine::EventSystem::Current());
    EXPECT_FALSE(Names(faults, "Frog", "")) << Describe(faults);
}

// Two of a game's pieces, a square and a diamond, in the empty sky left of the cards: resting
// corner to edge their boxes overlap but their shapes do not, and only a diamond laid over the
// square is named.
TEST_F(LayoutFaultsTest, GamePiecesOverlapWhereTheirShapesDoNotWhereTheirBoxesDo) {
    options.width = 1280;
    options.height = 720;
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen MemoryCards\nwait 3\n", "open");
    ASSERT_TRUE(Session::InGame());
    auto& scene = engine::SceneManager::Current().ActiveScene();
    constexpr float Half = 0.9f;
    const glm::vec3 square{-4.5f, 0.5f, 0};
    auto piece = [&](const char* name, glm::vec3 at, float turn) -> engine::SceneObject& {
        auto& object = scene.CreateObject(name);
        object.GetTransform().SetLocalPosition(at);
        object.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 0, 1)));
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.picture = "noto:frog";
        sprite.style.size = glm::vec2(2 * Half);
        sprite.SetSortingOrder(100);
        object.AddComponent<engine::BoxCollider2D>().SetSize(glm::vec2(2 * Half));
        return object;
    };
    piece("Square", square, 0);
    // Its lower left edge a little past the square's upper right corner.
    auto& diamond = piece("Diamond", square + glm::vec3(1.6f, 1.6f, 0), 45);
    session.Wait(1);
    auto faults = FindLayoutFaults(engine::EventSystem::Current(), session.CheckOfTheScreen({}, false));
    EXPECT_FALSE(Names(faults, "Diamond", "overlaps") || Names(faults, "Square", "overlaps")) << Describe(faults);

    diamond.GetTransform().SetLocalPosition(square + glm::vec3(1.0f, 1.0f, 0));
    session.Wait(1);
    faults = FindLayoutFaults(engine::EventSystem::Current(), session.CheckOfTheScreen({}, false));
    EXPECT_TRUE(Names(faults, "Diamond", "overlaps") || Names(faults, "Square", "overlaps")) << Describe(faults);
}

// A piece that pops up where it stands has not come to rest until it has grown: judged halfway, as
// spell the word's letters were while they grew in one after another, it is smaller than a finger.
TEST_F(LayoutFaultsTest, APiecePoppingUpIsJudgedOnceItHasGrown) {
    options.width = 1280;
    options.height = 720;
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen MemoryCards\nwait 3\nstill\n", "open");
    ASSERT_TRUE(Session::InGame());
    auto& piece = engine::SceneManager::Current().ActiveScene().CreateObject("Popping");
    piece.GetTransform().SetLocalPosition({-4.5f, 0.5f, 0});
    piece.GetTransform().SetLocalScale(glm::vec3(0.2f));
    auto& sprite = piece.AddComponent<engine::SpriteRenderer>();
    sprite.picture = "noto:frog";
    sprite.style.size = glm::vec2(1.6f);
    sprite.SetSortingOrder(100);
    piece.AddComponent<engine::BoxCollider2D>().SetSize(glm::vec2(1.6f));
    auto grow = engine::DoScale(piece.GetTransform(), glm::vec3(1), 6);
    grow->SetEase(engine::Ease::Linear);
    grow->SetTarget(piece);
    session.WaitUntilStill(Still::DefaultSeconds);
    EXPECT_FLOAT_EQ(piece.GetTransform().LocalScale().x, 1);
    auto faults = FindLayoutFaults(engine::EventSystem::Current(), session.CheckOfTheScreen({}, false));
    EXPECT_FALSE(Names(faults, "Popping", "")) << Describe(faults);
}

// A win is celebrated while a character cheers or an effect that the level did not start with
// throws particles, not while its weather snows: a game's tutorial, then its snow, then a burst.
TEST_F(LayoutFaultsTest, ACelebrationIsACheerOrANewEffectNotTheWeather) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen MemoryCards\nwait 3\n", "open");
    ASSERT_TRUE(Session::InGame());
    auto& scene = engine::SceneManager::Current().ActiveScene();
    auto& snow = scene.CreateObject("Snow").AddComponent<engine::ParticleSystem>();
    snow.Emit(10);
    CelebrationWatch watch;
    EXPECT_FALSE(watch.Shows());
    auto& burst = scene.CreateObject("Confetti").AddComponent<engine::ParticleSystem>();
    burst.Emit(10);
    EXPECT_TRUE(watch.Shows());
    burst.Clear();
    EXPECT_FALSE(watch.Shows());
    auto* tibo = scene.Find("Tibo")->GetComponent<engine::SkeletonAnimation>();
    tibo->State().SetAnimation(0, "Win", false);
    EXPECT_TRUE(watch.Shows());
}

// A game that tells when its win's celebration begins is shot that long after it, not at an effect
// of the last move: catch-it's confetti falls only seconds after the last basket closes and its
// stars sparkle, and its win is the picture taken 1.5 s into the confetti.
TEST_F(LayoutFaultsTest, TheWinIsShotAfterTheGameSaysItsCelebrationBegan) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen CatchIt\nautoplay\n", "autoplay");
    auto* game = engine::SceneManager::Current().ActiveScene().FindObjectOfType<games::Game>();
    ASSERT_TRUE(game);
    constexpr double Seconds = 1.5;
    const int after = static_cast<int>(std::round(Seconds / Session::FrameSeconds));
    auto celebrating = std::make_shared<std::optional<int>>();
    game->WinCelebrated().Add([celebrating] {
        if (!*celebrating) *celebrating = 0;
    });
    // The frames about the moment, a frame either side.
    std::vector<engine::Image> moment;
    session.ObserveFrames(
        [&] {
            if (!*celebrating) return;
            if (std::abs(**celebrating - after) <= 1) moment.push_back(application.Screenshot());
            ++**celebrating;
        },
        false);
    std::optional<engine::Image> shot;
    session.shotTaken = [&](const engine::Image& image) { shot = image; };
    const std::string won = (std::filesystem::path(::testing::TempDir()) / "catch_it_won.png").string();
    Run(session, fmt::format("won {} {}\n", Seconds, won), "won");
    session.ObserveFrames({}, false);
    ASSERT_TRUE(*celebrating) << "catch-it never said that its win was celebrated";
    ASSERT_TRUE(shot);
    EXPECT_TRUE(std::ranges::any_of(moment, [&](const engine::Image& frame) {
        return std::ranges::equal(frame.Bytes(), shot->Bytes());
    })) << "the win was shot away from its celebration";
}

// A game that wins a level without telling when its celebration begins fails the won command,
// where its picture would be guessed from whatever cheered after the last touch. Catch-it stands
// for such a game once no one hears it tell; the games with nothing to celebrate say why.
TEST_F(LayoutFaultsTest, AWinWhoseCelebrationIsNotToldFails) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen CatchIt\nautoplay\n", "autoplay");
    auto* game = engine::SceneManager::Current().ActiveScene().FindObjectOfType<games::Game>();
    ASSERT_TRUE(game);
    game->WinCelebrated().Clear();
    const std::string won = (std::filesystem::path(::testing::TempDir()) / "catch_it_untold.png").string();
    std::filesystem::remove(won);
    std::string error;
    try {
        Run(session, fmt::format("won 1.5 {}\n", won), "won");
    } catch (const std::exception& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("CatchIt won its level without telling when its win's celebration began"), std::string::npos)
        << "won said: " << error;
    EXPECT_FALSE(std::filesystem::exists(won));
    EXPECT_TRUE(Session::WhyNoCelebration(games::GameType::CatchIt).empty());
    EXPECT_FALSE(Session::WhyNoCelebration(games::GameType::TalkingBuddy).empty());
}

}  // namespace
}  // namespace driver
