// The shipped transition templates, driven by the transition system with the shipped settings and
// drawn mid-way: the cover fading in, and the cover up with Tibo over his loading circles.
#include "cmake/build_tree.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/window/window.hpp"
#include "flows/transitions/audio_fader_service.hpp"
#include "flows/transitions/transition_templates.hpp"
#include "services/scenes/scene_system.hpp"
#include "transitions_fixture.hpp"

#include <cstdlib>
#include <map>

namespace flows::transitions::testing {
namespace {

// The getters keep answering the set volumes, 0.8 and 0.6, while a fade writes just the mixer
// fields. A fade to 0 therefore does not lose the level to come back to, and a test can tell
// lowered from restored.
class SilentVolume final : public IAudioVolume {
public:
    float SoundsVolume() const override { return 0.8f; }
    float MusicVolume() const override { return 0.6f; }
    void FadeSoundsVolume(float volume) override { mixerSounds = volume; }
    void FadeMusicVolume(float volume) override { mixerMusic = volume; }
    float mixerSounds = 0.8f, mixerMusic = 0.6f;
};

// Texts by (language, key); Arabic reads right to left.
class TableLocalization final : public services::localization::ILocalizationSystem {
public:
    using Language = services::localization::Language;
    Language language = Language::English;
    std::map<std::pair<Language, std::string>, std::string> texts;

    TableLocalization() { _arabic.DirectionRule = services::localization::TextDirectionRule::RightToLeft; }
    Language GetLanguage() const override { return language; }
    // Does not raise LanguageChanged, so a new language counts for whatever asks for it
    // afterwards.
    void SetLanguage(Language value) override { language = value; }
    std::vector<Language> AvailableLanguages() const override { return {Language::English, Language::Arabic}; }
    const services::localization::LocalizationSettings* CurrentSettings() const override {
        return &GetSettings(language);
    }
    engine::Event<>& LanguageChanged() override { return _changed; }
    const services::localization::LocalizationSettings& GetSettings(Language in) const override {
        return in == Language::Arabic ? _arabic : _english;
    }
    // A pair that is not in the table throws std::out_of_range, so a request for an unexpected key
    // cannot pass unnoticed as an empty text.
    std::string GetText(const std::string& key) override { return texts.at({language, key}); }
    std::string GetText(const std::string& key, Language& found) override {
        // There is no fallback language here: the text found is in the current one.
        found = language;
        return GetText(key);
    }
    std::string GetTextIn(const std::string& key, Language in) override { return texts.at({in, key}); }
    bool IsInitialized() const override { return true; }
    void Initialize(std::shared_ptr<const services::localization::LocalizationSettingsStorage>,
                    std::shared_ptr<services::localization::ILocalizationDescriptorsProvider>) override {}

private:
    services::localization::LocalizationSettings _english, _arabic;
    engine::Event<> _changed;
};

// Adds a real renderer, tweens and the shipped templates to the base fixture, so covers can be
// checked by their pixels. The system is built in SetUp from these templates instead of the held
// views that the other transition tests use.
class TransitionTemplatesTest : public TransitionsTest {
protected:
    static constexpr glm::ivec2 Screen{640, 360};
    static engine::Window& SharedWindow() {
        // One window serves every test of this fixture. It is made on first use, and Detach gives
        // up its ownership, so it is not destroyed between tests.
        static engine::Window* const window = [] {
            engine::Window::KeepDriverLoaded();
            engine::WindowOptions options;
            options.size = Screen;
            options.offscreen = true;
            return engine::Window::Create(options).Detach();
        }();
        return *window;
    }
    void SetUp() override {
        TransitionsTest::SetUp();
        auto& window = SharedWindow();
        window.MakeCurrent();
        window.PollEvents();
        tweens.emplace(*runtime);
        render = std::make_unique<engine::RenderSystem>(*runtime, window);
        // The pictures are read back with ReadScreen, so no frame has to be presented.
        render->SetPresents(false);
        events = std::make_unique<engine::EventSystem>(*runtime, &window);
        scenes->CreateScene("menu");
        volume = std::make_shared<SilentVolume>();
        // The templates get this container as their parent, so the volume they fade is the object
        // the tests look at.
        parent.Bind<std::shared_ptr<IAudioVolume>>().FromInstance(volume);
        TransitionArt art;
        art.fonts = engine::New<engine::FontLibrary>();
        art.fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        art.fonts->LoadFamily("Noto Sans Arabic", PELLO_FONT_DIR "/noto/NotoSansArabic-Regular.ttf");
        art.content = engine::ContentPack::Open(PELLO_CONTENT_DIR);
        render->SetPictures(art.content.Raw());
        // The same 640 by 360 as the window, so the pixel positions probed in the tests fit the
        // layout.
        art.screen = Screen;
        texts = std::make_shared<TableLocalization>();
        art.localization = texts;
        templates = std::make_shared<TransitionTemplates>(*scenes, art, &parent);
        system = engine::New<TransitionSystem>(JsonSettings(ShippedSettings()), checker, templates);
    }
    // The system goes first and two frames follow, so a cover that is still up can be removed
    // while tweens, renderer and events exist. Then the parts go before what they were built on,
    // and the runtime is left to the base class, which needs to run after them.
    void TearDown() override {
        if (system) system->Dispose();
        system.Reset();
        Step(2);
        events.reset();
        render.reset();
        tweens.reset();
        templates.reset();
        TransitionsTest::TearDown();
        engine::ReleaseQueue::Drain();
    }
    // Fixed steps of a sixtieth of a second turn frame counts into times: 15 frames are 0.25 s, 60
    // are 1 s and 150 are 2.5 s.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) runtime->Step(1.0f / 60);
    }
    engine::Image Shot(const std::string& name) {
        auto image = render->GetRenderer().ReadScreen(SharedWindow().Size());
        const char* folder = std::getenv("PELLO_PICTURES");
        // The leading colons are needed: inside this namespace a bare testing would mean
        // flows::transitions::testing, which has no TempDir. Pictures go to the folder in
        // PELLO_PICTURES if it is set.
        image.SavePng(std::filesystem::path(folder ? folder : ::testing::TempDir()) / (name + ".png"));
        return image;
    }
    // Image rows count from the bottom, so the row is flipped: with a height of 360, 20 from the
    // top is row 339 and 350 from the top is row 9.
    static glm::u8vec4 At(const engine::Image& image, int x, int yFromTop) {
        return image.At(x, image.Height() - 1 - yFromTop);
    }

    std::optional<engine::TweenSystem> tweens;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::EventSystem> events;
    std::shared_ptr<SilentVolume> volume;
    // Handed to the templates by address, so it must outlive them; members are destroyed in
    // reverse order, which puts it after them.
    engine::Container parent;
    std::shared_ptr<TransitionTemplates> templates;
    std::shared_ptr<TableLocalization> texts;
};

// Mid-way through its fade in, a cover is the picture it will be, faded as one over the black
// screen: its parts do not show through each other, and on the games' transition Tibo's opaque
// backdrop hides the hills.
TEST_F(TransitionTemplatesTest, EveryTransitionFadesInAsOneCoverAndGoesAgain) {
    for (const char* id : {TransitionIds::Default, TransitionIds::Introduction, TransitionIds::GamesIn,
                           TransitionIds::GamesOut, TransitionIds::CrossLevel}) {
        SCOPED_TRACE(id);
        // Compared as string views, so that the characters count and not the pointers.
        bool games =
            std::string_view(id) != TransitionIds::Default && std::string_view(id) != TransitionIds::Introduction;
        system->InitializeAsync(MakeTransition(id, "memory_cards")).Forget();
        ASSERT_TRUE(system->IsActive());
        auto show = system->ShowAsync();
        Step(15);  // a quarter of a second into the fade
        engine::Image fading = Shot(std::string("transition_") + id + "_fading_in");
        Step(60);  // covered, and Tibo has come out on the game transition
        EXPECT_TRUE(show.IsDone());
        engine::Image covered = Shot(std::string("transition_") + id + "_covered");
        // The pale sky above, green hills below.
        glm::u8vec4 sky = At(covered, 320, 20), hill = At(covered, 40, 350);
        EXPECT_GT(sky.b, 230);
        EXPECT_GT(hill.g, hill.r + 40);
        // Converted to floats, because the expected colours below are fractions of the covered
        // ones.
        glm::vec4 fadingSky = At(fading, 320, 20), fadingHill = At(fading, 40, 350);
        // Over a black screen a faded pixel is the covered one times the alpha. If the sky's blue
        // is 240 when covered and 120 now, the alpha is 0.5, and every other spot must be at half
        // its covered colour too. The bounds make sure the picture was really taken mid-way.
        float alpha = fadingSky.b / static_cast<float>(sky.b);
        EXPECT_GT(alpha, 0.2f);
        EXPECT_LT(alpha, 0.8f);
        // On the games' transition the backdrop is one colour across the screen at this moment, so
        // the hill's spot must look like the sky's. On the others the hill is its covered colour
        // times the alpha.
        glm::vec4 expected = games ? fadingSky : glm::vec4(hill) * alpha;
        // Red, green and blue are compared; the tolerance of 4 leaves room for rounding to 8 bits.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(fadingHill[c], expected[c], 4)
                << "channel " << c << ": the cover's parts show through each other";
        EXPECT_EQ(system->IsActive(), true);

        auto wait = system->WaitAsync();
        Step(150);
        EXPECT_TRUE(wait.IsDone());
        auto complete = system->CompleteAsync();
        Step(30);  // the game transition's backdrop is coming back over Tibo
        Shot(std::string("transition_") + id + "_uncovering");
        Step(40);
        EXPECT_TRUE(complete.IsDone());
        EXPECT_FALSE(system->IsActive());
        // One more frame, so that the destroyed cover has left the scene before it is searched
        // for.
        Step(1);
        // Covers live in the persistent scene. Both names are looked up for each id, so a leftover
        // from an earlier round would be noticed as well.
        EXPECT_EQ(scenes->PersistentScene().Find("GameTransition"), nullptr);
        EXPECT_EQ(scenes->PersistentScene().Find("FadeTransition"), nullptr);
        // Nothing of the cover plays on under the screen it uncovered, asking for frames there.
        EXPECT_EQ(tweens->ActiveCount(), 0u);
    }
}

TEST_F(TransitionTemplatesTest, TheGameTransitionLowersTheSoundsWhileUpAndBringsThemBack) {
    system->InitializeAsync(MakeTransition(TransitionIds::GamesIn, "memory_cards")).Forget();
    auto show = system->ShowAsync();
    Step(60);
    // After one second both mixer volumes have been sent to 0, while the getters still answer 0.8
    // and 0.6.
    EXPECT_FLOAT_EQ(volume->mixerSounds, 0);
    EXPECT_FLOAT_EQ(volume->mixerMusic, 0);
    engine::SceneObject* transition = scenes->PersistentScene().Find("GameTransition");
    ASSERT_NE(transition, nullptr);
    engine::SceneObject* tibo = transition->Find("Tibo");
    ASSERT_NE(tibo, nullptr);
    EXPECT_TRUE(tibo->ActiveSelf());
    system->WaitAsync().Forget();
    Step(120);
    system->CompleteAsync().Forget();
    Step(2);
    // SilentVolume stores the target of a fade at once, so two frames after the completion are
    // enough to see the old levels asked for, long before the cover itself is gone.
    EXPECT_FLOAT_EQ(volume->mixerSounds, 0.8f);
    EXPECT_FLOAT_EQ(volume->mixerMusic, 0.6f);
}

TEST_F(TransitionTemplatesTest, TheGameTransitionShowsTheLineOfItsGameUnderTibo) {
    using services::localization::Language;
    texts->texts[{Language::English, "memory_cards_line"}] = "Find the two cards that match!";
    texts->texts[{Language::Arabic, "memory_cards_line"}] = "ابحث عن البطاقتين";
    // The shipped settings are replaced by a setting with one line for one game. The old system is
    // disposed here because TearDown will see just the new one; the templates are reused.
    system->Dispose();
    system = engine::New<TransitionSystem>(JsonSettings(R"({
        "TransitionsFlow": {"Flows": [{"Id": "base", "SettingId": "base"}], "SplitGroup": null, "SplitName": null},
        "TransitionSettings": [{"Id": "base", "TransitionId": "games_in", "PrefabId": "transitions/game",
            "ViewSettings": {"LocalizationKeys": [], "GameSettings": [
                {"GameId": "memory_cards", "LocalizationKey": "memory_cards_line"}]}}]})"),
                                           checker, templates);
    struct Run {
        const char* game;
        Language language;
        const char* line;
    };
    // The jigsaw run has no entry in GameSettings, so its empty line is never compared: the
    // description must be hidden instead. The Arabic run repeats the first game to check the
    // direction.
    for (const Run& run :
         {Run{"memory_cards", Language::English, "Find the two cards that match!"},
          Run{"jigsaw", Language::English, ""}, Run{"memory_cards", Language::Arabic, "ابحث عن البطاقتين"}}) {
        const char* game = run.game;
        texts->language = run.language;
        SCOPED_TRACE(std::string(game) + " " + std::string(engine::EnumName(run.language)));
        system->InitializeAsync(MakeTransition(TransitionIds::GamesIn, game)).Forget();
        system->ShowAsync().Forget();
        Step(60);
        Shot(std::string("transition_games_in_line_") + game + "_" + std::string(engine::EnumName(run.language)));
        engine::SceneObject* description = scenes->PersistentScene().Find("GameTransition/Description");
        ASSERT_NE(description, nullptr);
        bool hasLine = std::string(game) == "memory_cards";
        // Without a line the object is still there but inactive, so it is found in each run and
        // its active flag tells them apart.
        EXPECT_EQ(description->ActiveSelf(), hasLine);
        if (hasLine) {
            const auto& text = *description->GetComponent<engine::UiText>();
            EXPECT_EQ(text.Text(), run.line);  // kept in reading order
            // The direction comes from the language's settings: Arabic has the right to left rule,
            // English keeps the default, which ends up as Auto.
            EXPECT_EQ(text.Settings().direction, run.language == Language::Arabic ? engine::TextDirection::RightToLeft
                                                                                  : engine::TextDirection::Auto);
        }
        system->CompleteAsync().Forget();
        // Lets this cover go completely before the next run, or the search by path could find the
        // old description.
        Step(70);
    }
    EXPECT_EQ(Count("GameSetting not found for gameId: jigsaw"), 1);
    // Clears the counts after the expected message about jigsaw.
    engine::Log::ResetCounts();
}

TEST_F(TransitionTemplatesTest, ASceneLoadHappensUnderTheCoverAndAFailedOneIsUncoveredAgain) {
    using services::scenes::SceneKey;
    // Stands in for loading real scenes: a good key leaves a root object named after it,
    // MemoryCards giving MemoryCardsRoot, and Cooking always fails.
    scenes->SetLoader([](engine::Scene& scene, const std::string& key) {
        if (key == "Cooking") throw std::runtime_error("the scene Cooking is broken");
        scene.CreateObject(key + "Root");
    });
    auto storage = std::make_shared<services::scenes::SceneStorageProvider>(
        [] { return std::make_unique<services::scenes::ScenesStorage>(); });
    // The scene system gets the transition system, so from here on it makes the show, wait and
    // complete calls and the test just steps frames.
    auto sceneSystem = engine::New<services::scenes::SceneSystem>(storage, system);
    sceneSystem->Initialize();
    // A missing or inactive cover counts as alpha 0, so the check for a full cover cannot pass
    // without one.
    auto coverAlpha = [this] {
        engine::SceneObject* cover = scenes->PersistentScene().Find("GameTransition");
        return cover && cover->ActiveSelf() ? cover->GetComponent<engine::CanvasGroup>()->alpha : 0.0f;
    };

    auto load =
        sceneSystem->LoadSceneAsync(SceneKey::MemoryCards, MakeTransition(TransitionIds::GamesIn, "memory_cards"), {});
    // Minus one means not measured yet. The alpha is taken once, on the first frame where the new
    // root is found; if that never happens, the comparison with 1 fails.
    float alphaWhenLoaded = -1;
    // At most 600 frames, ten seconds of game time, so a load that hangs fails the test instead of
    // blocking it.
    for (int frame = 0; frame < 600 && !load.IsDone(); ++frame) {
        Step(1);
        if (alphaWhenLoaded < 0 && scenes->ActiveScene().Find("MemoryCardsRoot")) {
            alphaWhenLoaded = coverAlpha();
            Shot("transition_scene_load_under_cover");
        }
    }
    ASSERT_TRUE(load.IsDone());
    // Raises the error of a failed load here, before the pictures and scenes are judged.
    load.Result();
    EXPECT_FLOAT_EQ(alphaWhenLoaded, 1);  // the new scene came in under a full cover
    Step(90);
    EXPECT_EQ(scenes->PersistentScene().Find("GameTransition"), nullptr);
    EXPECT_NE(scenes->ActiveScene().Find("MemoryCardsRoot"), nullptr);

    // Uses the default transition this time, so the cover to look for afterwards is
    // FadeTransition.
    auto failing = sceneSystem->LoadSceneAsync(SceneKey::Cooking, MakeTransition(TransitionIds::Default), {});
    for (int frame = 0; frame < 600 && !failing.IsDone(); ++frame) Step(1);
    ASSERT_TRUE(failing.IsDone());
    // The loader's error reaches the caller through the task even though the cover is taken away.
    EXPECT_THROW(failing.Result(), std::runtime_error);
    Step(60);
    EXPECT_EQ(scenes->PersistentScene().Find("FadeTransition"), nullptr);  // uncovered and gone
    engine::Log::ResetCounts();
}

}  // namespace
}  // namespace flows::transitions::testing
