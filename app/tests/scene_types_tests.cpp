/*
 * Checks that scenes and data written as YAML turn into working engine components, and that the
 * baked content and the start-up videos are as the app needs them. The fixture writes a small pack
 * into a temporary folder, registers the scene types and builds a runtime, scene manager and
 * physics world around it. Its Load parses YAML text into the active scene through that registry
 * and those assets, and tests then read the components back or match the error. Later tests run
 * ContentScenes over a broken pack and the baked one, decode the splash videos, and try the choice
 * of clip on folders of dummy files.
 */
#include "app/app_fonts.hpp"
#include "app/content_scenes.hpp"
#include "app/initialize_scene.hpp"
#include "app/scene_types.hpp"
#include "cmake/build_tree.hpp"
#include "engine/animator/animator.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/content/testing/pack_files.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/data/yaml_data.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/image.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/shape_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/sound/audio_source.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/video/theora_decoder.hpp"
#include "engine/video/video_player.hpp"
#include "engine/window/window.hpp"
#include "foundation/patterns/service_container.hpp"
#include "services/localization/localization_system.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>

namespace app {
namespace {

using namespace engine;

// Answers the pack's assets and, beside them, one animator controller by name.
class TestAssets final : public AssetResolver {
public:
    // The parameter has the member's name: inside the brackets it is the parameter that is moved
    // from, and the member outside them that is built.
    explicit TestAssets(Ref<ContentPack> pack) : pack(std::move(pack)) {}
    // Both the type and the name must match, so a controller by another name, or another kind of
    // asset called door, is still looked up in the pack. Until SetUp fills door, the answer for it
    // is null.
    std::shared_ptr<const void> ResolveAsset(const std::type_info& type, std::string_view name) override {
        if (type == typeid(AnimatorController) && name == "door") return door;
        return pack.ResolveAsset(type, name);
    }
    // Deferred requests go straight to the pack, so the door controller can be had only through
    // ResolveAsset.
    std::shared_ptr<AssetSource> DeferAsset(const std::type_info& type, std::string_view name) override {
        return pack.DeferAsset(type, name);
    }
    // Public because SetUp adds the font library to it after the resolver is built.
    ContentAssets pack;
    std::shared_ptr<const AnimatorController> door;
};

// Each test gets a new folder, registry, runtime and pack, and only the window is shared by the
// suite. Tests reach the scene through Active() and Load(), and may write more files into the
// folder, but then open a pack of their own to have them read.
class SceneTypesTest : public ::testing::Test {
protected:
    // Pictures become textures in a drawing context of the suite's own, whatever ran before it.
    static void SetUpTestSuite() {
        Window::KeepDriverLoaded();
        // The tests read component state and decoded pixels and draw nothing into this window, so
        // a tiny one out of sight is enough.
        context = Window::Create({.title = "scene types", .size = {64, 64}, .offscreen = true});
    }
    // Runs after the last test's TearDown, so whatever the tests made in this context has been let
    // go by the time the window goes.
    static void TearDownTestSuite() { context.Reset(); }
    void SetUp() override {
        // Done for each test and not just once for the suite, since the current context is state
        // of the thread that any other window can take over.
        context->MakeCurrent();
        // The process id keeps test programs that run at the same time out of each other's files.
        // Tests within one process share the path, so it is emptied here as well as in TearDown,
        // which a crashed run never reaches.
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-scene-types-{}", ::getpid());
        std::filesystem::remove_all(folder);
        WriteTestFile(folder / "manifest.json", R"({"format": 1, "groups": {}})");
        WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {"card": {"file": "pictures/card.png",
            "group": "shared", "size": [8, 4], "pivot": [0.5, 0.5], "borders": [0, 0, 0, 0], "outline": []}}})");
        std::filesystem::create_directories(folder / "pictures");
        // The saved picture has the 8 by 4 pixels that pictures.json declares for it; the tests
        // recognise the card by its width of 8.
        Image(8, 4, glm::u8vec4(255, 0, 0, 255)).SavePng(folder / "pictures" / "card.png");
        WriteTestFile(folder / "sounds.json",
                      R"({"format": 1, "sounds": {"pop": {"file": "sounds/pop.wav", "duration": 0.5,
            "loop": false}}})");
        // The length fits the duration declared above: 24000 samples for 0.5 seconds and, for the
        // voice clip below, 12000 for 0.25 seconds, both at 48000 a second. The tests compare the
        // loaded clips' lengths with these durations.
        WriteSilentWav(folder / "sounds" / "pop.wav", 24000);
        // Scenes ask for a voice clip with a prefix, so this one is "voice:Hello" in the YAML and
        // cannot be confused with a sound named Hello.
        WriteTestFile(folder / "voice" / "en.json", R"({"format": 1, "language": "en", "clips": {"Hello": {"file":
            "voice/en/Hello.wav", "text": "Hello!", "duration": 0.25, "words": [["Hello", 0.0, 0.25]]}}})");
        WriteSilentWav(folder / "voice" / "en" / "Hello.wav", 12000);
        // The hat slot has no attachment of its own and the default skin has none for it, so a hat
        // can only come from the party skin. That lets a test tell whether an authored skin was
        // put on.
        WriteTestFile(folder / "skeletons" / "puppet.json", R"({"name": "puppet",
            "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 0.5}],
            "slots": [{"name": "body", "bone": "root", "attachment": "body"}, {"name": "hat", "bone": "root"}],
            "skins": [{"name": "default", "attachments": {"body": {"body": {"picture": "card"}}}},
                      {"name": "party", "attachments": {"hat": {"hat": {"picture": "card"}}}}],
            "animations": {"idle": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 20}]}}},
                           "wave": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}}}})");

        RegisterSceneTypes(registry);
        // The scene manager and the physics world are both built on the runtime, so it has to
        // exist first and go last.
        runtime.emplace(New<SteppedClock>());
        scenes.emplace(*runtime);
        physics.emplace(*runtime);
        // Opened once the files above are in place. It is kept apart from the resolver so that
        // tests can ask the pack itself which pictures it holds.
        contentPack = ContentPack::Open(folder);
        assets.emplace(contentPack);
        // A door that starts in Shut, which has no clip, and goes to Open from any state once the
        // Knock trigger is set. It is parsed here and handed out by TestAssets, so the pack's
        // files need no controller.
        assets->door = std::make_shared<AnimatorController>(ReadYaml<AnimatorController>(R"(
clips: [{ name: open, duration: 0.5, curves: [{ property: position.x, keys: [{ time: 0, value: 0 }, { time: 0.5, value: 2 }] }] }]
states: [{ name: Shut }, { name: Open, clip: open }]
parameters: { Knock: Trigger }
defaultState: Shut
anyState: [{ to: Open, conditions: [{ parameter: Knock }] }]
)"));
        fonts = LoadAppFonts();
        // The name given here is what a scene writes as "fonts: app"; a text component that leaves
        // it out is one of the faults tested below.
        assets->pack.AddFonts("app", fonts);
        options.registry = &registry;
        // The options keep plain pointers into the fixture, so the resolver must be in place
        // before its address is taken and must stay there while scenes load.
        options.assets = &*assets;
    }
    // The order is spelled out because destructors would run in reverse order of declaration,
    // letting the assets go before the scenes that use them, and only after the queue was drained
    // and the folder removed. Here the users go first, then the runtime, then the assets, pack and
    // fonts.
    void TearDown() override {
        scenes.reset();
        physics.reset();
        runtime.reset();
        assets.reset();
        contentPack.Reset();
        fonts.Reset();
        // Comes after the last references are dropped, so that whatever they put in the queue is
        // dealt with while the window's context still exists and does not reach the next test.
        ReleaseQueue::Drain();
        std::filesystem::remove_all(folder);
    }
    Scene& Active() { return scenes->ActiveScene(); }
    // The name "scene.yaml" is only a label for error messages, which the fault test expects to
    // find in them. With no parent given, the objects become roots of the active scene.
    std::vector<SceneObject*> Load(const std::string& yaml) {
        return LoadSceneDocument(Active(), ObjectDocument::ParseYaml(yaml, "scene.yaml"), nullptr, options);
    }

    static inline Ref<Window> context;
    std::filesystem::path folder;
    TypeRegistry registry;
    // Optional so that SetUp can build these in the order they depend on each other and TearDown
    // can end them before the fixture itself is destroyed.
    std::optional<Runtime> runtime;
    std::optional<SceneManager> scenes;
    std::optional<PhysicsWorld> physics;
    Ref<ContentPack> contentPack;
    std::optional<TestAssets> assets;
    Ref<FontLibrary> fonts;
    SceneDocumentOptions options;
};

// The list is written by hand, so a component that is renamed or no longer registered fails here,
// while a newly registered one is covered only once its name is added.
TEST_F(SceneTypesTest, EveryRegisteredComponentIsMadeByName) {
    const char* const components[] = {"SceneCamera",
                                      "SpriteRenderer",
                                      "TextRenderer",
                                      "SkeletonRenderer",
                                      "ParticleRenderer",
                                      "ShapeRenderer",
                                      "SpriteMask",
                                      "SortingGroup",
                                      "SkeletonAnimation",
                                      "BoneFollower",
                                      "ParticleSystem",
                                      "BoxCollider2D",
                                      "CircleCollider2D",
                                      "PolygonCollider2D",
                                      "BoxCollider",
                                      "Rigidbody2D",
                                      "HingeJoint2D",
                                      "WheelJoint2D",
                                      "AudioSource",
                                      "Animator",
                                      "RectTransform",
                                      "Canvas",
                                      "CanvasScaler",
                                      "CanvasGroup",
                                      "RectMask",
                                      "UiImage",
                                      "UiRawImage",
                                      "UiText",
                                      "Selectable",
                                      "Button",
                                      "Toggle",
                                      "ToggleGroup",
                                      "Slider",
                                      "Scrollbar",
                                      "ScrollRect",
                                      "InputField",
                                      "Dropdown",
                                      "HorizontalLayoutGroup",
                                      "VerticalLayoutGroup",
                                      "GridLayoutGroup",
                                      "LayoutElement",
                                      "ContentSizeFitter",
                                      "VideoPlayer"};
    for (const char* name : components) {
        const RecordType* type = registry.Find(name);
        // These two stop the test, since the type is followed and its maker called right after; a
        // wrong kind of object is only noted and the loop goes on.
        ASSERT_NE(type, nullptr) << name;
        ASSERT_TRUE(type->createObject) << name;
        EXPECT_NE(DynamicCast<Component>(type->createObject()), nullptr) << name;
    }
    // Data asset types share the lookup by name with the components, while enums have one of their
    // own.
    EXPECT_NE(registry.Find("AnimatorController"), nullptr) << "a data asset type";
    EXPECT_NE(registry.FindEnum("MixerGroup"), nullptr);
}

// A table, and those of the records its fields hold, each built once.
void BuildTables(const RecordTable& table, std::set<const RecordTable*>& built);
// Follows a field's type down to the records inside it. A list of records is not a Record itself,
// so its element type is tried next, and that leads to the table; a plain number or text has
// neither and ends the walk.
void BuildTables(const ValueType& type, std::set<const RecordTable*>& built) {
    if (type.kind == ValueKind::Record)
        BuildTables(type.table(), built);
    else if (type.element)
        BuildTables(type.element(), built);
}
void BuildTables(const RecordTable& table, std::set<const RecordTable*>& built) {
    // The table is marked before its fields are visited, so a record that holds a list of its own
    // type ends here instead of recursing for ever, and a record used by many types is walked
    // once.
    if (!built.insert(&table).second) return;
    for (const FieldInfo& field : table.Fields()) BuildTables(*field.type, built);
}

// A table is built when something first reads a record of its type, which for most types is a
// game's scene: a fault in a type's list of fields (a name listed twice, a colour that is no
// vec4), or in that of a record it holds, is found here, not when a child opens that game.
TEST_F(SceneTypesTest, EveryRegisteredTypesFieldTableBuilds) {
    const auto types = registry.Types();
    // Without a lower bound, a registry that came out empty would pass, as the loop would have
    // nothing to check.
    EXPECT_GT(types.size(), 500u);
    std::set<const RecordTable*> built;
    for (const RecordType* type : types) {
        // Caught for each type in turn, so one run names all the types with a faulty list and does
        // not stop at the first.
        try {
            const RecordTable& table = *type->table;
            // Guards against a type registered under one name with the table of another.
            EXPECT_EQ(table.Type(), *type->type) << type->name;
            BuildTables(table, built);
        } catch (const std::logic_error& fault) {
            ADD_FAILURE() << type->name << ": " << fault.what();
        }
    }
}

TEST_F(SceneTypesTest, AuthoredFieldsAndAssetsReachTheComponents) {
    // One document covers many components at once. Two of its references need every object to
    // exist before they are resolved: Ball joins to Ground, which is written after it, and the
    // Sound toggle joins the group on its parent, whose ToggleGroup is written after the children.
    Load(R"(
- name: Camera
  position: [0, 0, -10]
  SceneCamera: { orthographicSize: 5, clearColor: "#fff9ec" }
- name: Card
  SpriteRenderer: { picture: card, style: { size: [2, 1], tint: [1, 1, 1, 0.5] }, sort: { order: 3 } }
- name: Title
  TextRenderer: { fonts: app, text: Pello, settings: { size: 110, horizontal: Center } }
- name: Music
  AudioSource: { clip: pop, group: Music, volume: 0.5, loop: true }
- name: Voice
  AudioSource: { clip: "voice:Hello" }
- name: Puppet
  SkeletonAnimation: { skeleton: puppet, skins: [party], animations: [idle, wave] }
  SkeletonRenderer: {}
- name: Sparks
  ParticleSystem:
    bursts: [{ count: 12 }]
    colorOverLifetime: { keys: [{ t: 0, value: "#ffffff" }, { t: 1, value: "#ffffff00" }] }
- name: Dot
  ShapeRenderer: { kind: Disc, radius: 0.5, color: "#ff0000" }
- name: Ball
  Rigidbody2D: { density: 2, bounciness: 0.5 }
  CircleCollider2D: { radius: 0.3, isTrigger: true }
  HingeJoint2D: { connectedBody: /Ground, anchor: [0, 1] }
- name: Ground
  Rigidbody2D: { type: Static }
- name: Door
  Animator: { controller: door }
- name: Screen
  VideoPlayer: { path: intro.ogv, loop: true }
- name: Ui
  RectTransform: { sizeDelta: [400, 300] }
  children:
    - name: Play
      RectTransform: { anchorMin: [0, 0], anchorMax: [1, 0.5] }
      UiImage: { picture: card, type: Sliced, color: "#35c7b8" }
      Button: {}
    - name: Label
      UiText: { fonts: app, text: Play }
    - name: Volume
      Slider: { minValue: 0, maxValue: 10, wholeNumbers: true, value: 7.6 }
    - name: Sound
      Toggle: { isOn: true, group: /Ui }
  ToggleGroup: { allowSwitchOff: true }
)");
    auto* camera = Active().Find("Camera")->GetComponent<SceneCamera>();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
    // The green part of "#fff9ec" is hexadecimal f9, which is 249, so the channel is simply
    // divided by 255, about 0.976, with no colour curve applied.
    EXPECT_NEAR(camera->clearColor->g, 249 / 255.0f, 1e-4f);

    auto* card = Active().Find("Card")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(card->sprite) << "the picture's key became the sprite";
    EXPECT_EQ(card->sprite->Rect().width, 8);
    EXPECT_EQ(card->style.size, glm::vec2(2, 1));
    EXPECT_FLOAT_EQ(card->style.tint.a, 0.5f);
    EXPECT_EQ(card->SortingOrder(), 3);

    auto* title = Active().Find("Title")->GetComponent<TextRenderer>();
    EXPECT_EQ(title->Label().Text(), "Pello");
    EXPECT_FLOAT_EQ(title->Label().Settings().size, 110);
    EXPECT_EQ(title->Label().Settings().horizontal, HorizontalAlignment::Center);

    auto* music = Active().Find("Music")->GetComponent<AudioSource>();
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_NEAR(music->Clip()->Length(), 0.5, 1e-3);
    EXPECT_EQ(music->Group(), MixerGroup::Music);
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f) << "a clip's clean settings do not wipe the authored ones";
    EXPECT_TRUE(music->Loop());
    EXPECT_NEAR(Active().Find("Voice")->GetComponent<AudioSource>()->Clip()->Length(), 0.25, 1e-3);

    auto& puppet = *Active().Find("Puppet")->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(puppet.HasData());
    // The animations fill the tracks in the order they are listed, idle on track 0 and wave on
    // track 1, and they loop although the document does not ask for it.
    EXPECT_EQ(puppet.State().Current(0)->AnimationName(), "idle");
    EXPECT_EQ(puppet.State().Current(1)->AnimationName(), "wave");
    EXPECT_TRUE(puppet.State().Current(1)->loop);
    // Slot 1 is the hat, the second slot of the puppet's file.
    EXPECT_NE(puppet.GetSkeleton().FindAttachment(1, "hat"), nullptr) << "the party skin is on";

    auto* sparks = Active().Find("Sparks")->GetComponent<ParticleSystem>();
    ASSERT_EQ(sparks->bursts.size(), 1u);
    EXPECT_EQ(sparks->bursts[0].count, 12);
    // The keys go from full alpha, which "#ffffff" implies, to the 00 of "#ffffff00", so halfway
    // between them the alpha is 0.5.
    EXPECT_FLOAT_EQ(sparks->colorOverLifetime.Evaluate(0.5f, glm::vec4(0)).a, 0.5f);

    EXPECT_EQ(Active().Find("Dot")->GetComponent<ShapeRenderer>()->Kind(), ShapeKind::Disc);

    auto& ball = *Active().Find("Ball")->GetComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(ball.Density(), 2);
    EXPECT_FLOAT_EQ(ball.Bounciness(), 0.5f);
    auto* collider = Active().Find("Ball")->GetComponent<CircleCollider2D>();
    EXPECT_FLOAT_EQ(collider->Radius(), 0.3f);
    EXPECT_TRUE(collider->IsTrigger());
    EXPECT_EQ(Active().Find("Ball")->GetComponent<HingeJoint2D>()->connectedBody.TryGet(),
              Active().Find("Ground")->GetComponent<Rigidbody2D>());
    EXPECT_EQ(Active().Find("Ground")->GetComponent<Rigidbody2D>()->Type(), BodyType::Static);

    auto& door = *Active().Find("Door")->GetComponent<Animator>();
    EXPECT_EQ(door.CurrentState(), "Shut");
    // Setting the trigger alone is not relied on to change the state: the transition is looked for
    // after a step of the runtime. That step of 0.1 seconds is well inside the 0.5 seconds of the
    // open clip.
    door.SetTrigger("Knock");
    runtime->Step(0.1f);
    EXPECT_EQ(door.CurrentState(), "Open") << "the controller from the data asset drives the animator";

    auto* screen = Active().Find("Screen")->GetComponent<VideoPlayer>();
    // The test's folder has no intro.ogv, so this covers only the authored values and not
    // playback.
    EXPECT_EQ(screen->Path(), "intro.ogv");
    EXPECT_TRUE(screen->Loop());

    auto* play = Active().Find("Ui/Play");
    EXPECT_EQ(play->GetComponent<RectTransform>()->AnchorMax(), glm::vec2(1, 0.5f));
    EXPECT_EQ(play->GetComponent<UiImage>()->type, SpriteDrawMode::Sliced);
    EXPECT_TRUE(play->GetComponent<UiImage>()->sprite);
    // The document gives the button no fields at all, so the image on the same object was picked
    // as its target by default.
    EXPECT_EQ(play->GetComponent<Button>()->targetGraphic.TryGet(), play->GetComponent<UiImage>());
    EXPECT_EQ(Active().Find("Ui/Label")->GetComponent<UiText>()->Text(), "Play");
    EXPECT_FLOAT_EQ(Active().Find("Ui/Volume")->GetComponent<Slider>()->Value(), 8) << "whole numbers round";
    auto* sound = Active().Find("Ui/Sound")->GetComponent<Toggle>();
    EXPECT_TRUE(sound->IsOn());
    EXPECT_EQ(sound->Group(), Active().Find("Ui")->GetComponent<ToggleGroup>());
}

// Of a world's backdrops shown one at a time, only the one shown is held: a copy made while its
// original is hidden holds nothing until shown either.
TEST_F(SceneTypesTest, AShownPictureIsHeldOnlyWhileItsRendererIsEnabled) {
    // Unlike picture, which gives the sprite at load, shownPicture gives it only while the
    // renderer is enabled. The object starts inactive so that the state before the first showing
    // can be checked.
    Load("- name: Sea\n  active: false\n  SpriteRenderer: { shownPicture: card, style: { size: [2, 1] } }\n");
    SceneObject& sea = *Active().Find("Sea");
    auto* renderer = sea.GetComponent<SpriteRenderer>();
    EXPECT_FALSE(renderer->sprite);
    EXPECT_FALSE(contentPack->KeepsPicture("card")) << "named, not made, while hidden";

    sea.SetActive(true);
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite->Rect().width, 8);
    EXPECT_TRUE(contentPack->KeepsPicture("card"));
    sea.SetActive(false);
    EXPECT_FALSE(renderer->sprite);
    EXPECT_FALSE(contentPack->KeepsPicture("card")) << "let go once hidden";

    // Copied while the original holds no sprite, so the copy can only show the card later if the
    // picture's name was copied with it.
    SceneObject& copy = CloneSceneObject(sea, nullptr, &registry);
    EXPECT_FALSE(copy.GetComponent<SpriteRenderer>()->sprite);
    copy.SetActive(true);
    EXPECT_TRUE(copy.GetComponent<SpriteRenderer>()->sprite);
    // Now both hold the card. Hiding the copy must not take it from the original, and only when
    // the last of the two is hidden does the pack let it go.
    sea.SetActive(true);
    copy.SetActive(false);
    EXPECT_TRUE(contentPack->KeepsPicture("card")) << "the original still shows it";
    sea.SetActive(false);
    EXPECT_FALSE(contentPack->KeepsPicture("card"));
}

TEST_F(SceneTypesTest, FaultsNameTheLineAndLeaveNothing) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"- name: A\n  SpriteRenderer: { pictur: card }\n", "scene.yaml:2"},
        {"- name: A\n  SpriteRenderer:\n    picture: dog\n",
         "scene.yaml:3: field 'picture' in SpriteRenderer: no Sprite asset 'dog'"},
        {"- name: A\n  AudioSource: { clip: \"voice:Goodbye\" }\n", "'voice:Goodbye'"},
        {"- name: A\n  SkeletonAnimation: { skeleton: puppet, animations: [idle, dance] }\n",
         "scene.yaml:2: SkeletonAnimation:"},
        {"- name: A\n  SkeletonAnimation: { skeleton: puppet, skins: [winter] }\n", "no skin 'winter'"},
        {"- name: A\n  SceneCamera: { orthographicSize: 0 }\n", "scene.yaml:2: SceneCamera: camera size"},
        {"- name: A\n  Rigidbody2D: { type: Floating }\n", "scene.yaml:2"},
        {"- name: A\n  Rigidbody2D: { density: -1 }\n", "density must be zero or more"},
        {"- name: A\n  PolygonCollider2D: { points: [[0, 0], [1, 0]] }\n", "at least three points"},
        {"- name: A\n  TextRenderer: { text: Hello }\n", "no font library"},
    };
    for (const auto& [yaml, expected] : cases) {
        try {
            Load(yaml);
            ADD_FAILURE() << "accepted " << yaml;
        } catch (const DataError& error) {
            // Matched anywhere in the message, so wording around the expected piece may change
            // freely.
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
        // The cases share one scene, so an object left behind by a failed load would also spoil
        // the checks of the cases after it.
        EXPECT_TRUE(Active().Roots().empty()) << yaml;
    }
}

TEST_F(SceneTypesTest, TheContentCheckNamesEachFaultOfThePackAtItsSourceLine) {
    WriteTestFile(folder / "texts" / "en.json", R"({"format": 1, "language": "en", "texts": {"Play": "Play!"}})");
    // Each entry has a baked file, which is loaded, and a source, which is the path the faults
    // must name. The good scene is there to show that a sound document adds no fault.
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "scenes": {
        "good": {"file": "scenes/good.yaml", "source": "app/content/good.scene.yaml"},
        "no_clip": {"file": "scenes/no_clip.yaml", "source": "app/content/no_clip.scene.yaml"},
        "no_text": {"file": "scenes/no_text.yaml", "source": "app/content/no_text.scene.yaml"},
        "no_animation": {"file": "scenes/no_animation.yaml", "source": "app/content/no_animation.scene.yaml"}},
        "templates": {"label": {"file": "templates/label.yaml", "source": "content/label.template.yaml"}},
        "data": {"door": {"file": "data/door.yaml", "source": "content/door.asset.yaml", "type": "AnimatorController"}}})");
    WriteTestFile(folder / "scenes" / "good.yaml",
                  "- template: label\n- name: Puppet\n  SkeletonAnimation: { skeleton: puppet, animations: [wave] }\n");
    WriteTestFile(folder / "scenes" / "no_clip.yaml", "- name: Music\n  AudioSource: { clip: menu_theme }\n");
    // The good scene uses the label template with its default key, Play, which the texts have;
    // this one passes Stop, which they lack. The fault is expected at the third line of this
    // scene, where the key is given, and not in the template that uses it.
    WriteTestFile(folder / "scenes" / "no_text.yaml", "- name: A\n- template: label\n  parameters: { key: Stop }\n");
    WriteTestFile(folder / "scenes" / "no_animation.yaml",
                  "- name: Puppet\n  SkeletonAnimation: { skeleton: puppet, animations: [dance] }\n");
    WriteTestFile(folder / "templates" / "label.yaml",
                  "parameters: { key: Play }\nroot:\n  name: Label\n  TextRenderer: { textKey: $key }\n");
    // The misspelt field stands on the third line, which is the line the last expected fault
    // names.
    WriteTestFile(folder / "data" / "door.yaml",
                  "AnimatorController:\n  defaultState: Shut\n  states: [{ nam: Shut }]\n");

    // A second pack on the same folder, opened after the files above were written. The local name
    // hides the fixture's scene manager here, but Active() still uses the fixture's.
    ContentScenes scenes(ContentPack::Open(folder), fonts, "en", &registry);
    auto faults = scenes.CheckAll(Active());
    // Compared by position, so the order counts: the scenes come by name, no_animation before
    // no_clip, although scenes.json lists them otherwise, and the data asset comes after them.
    const std::vector<std::string> expected{
        "app/content/no_animation.scene.yaml:2: SkeletonAnimation:",
        "app/content/no_clip.scene.yaml:2: field 'clip' in AudioSource: no AudioClip asset 'menu_theme'",
        "app/content/no_text.scene.yaml:3: field 'textKey' in TextRenderer: no LocalizedText asset 'Stop'",
        "content/door.asset.yaml:3:",
    };
    // Stops the test on a different count, since the loop below indexes the faults by the expected
    // ones. There, rfind from position 0 asks whether a fault starts with the expected text.
    ASSERT_EQ(faults.size(), expected.size()) << ::testing::PrintToString(faults);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(faults[i].rfind(expected[i], 0), 0u) << faults[i];
    EXPECT_TRUE(Active().Roots().empty()) << "the check leaves nothing behind";
}

// The content test: every scene, template and data asset the build baked loads, so every audio key,
// text key, picture, rig and animation they name is there.
TEST_F(SceneTypesTest, EveryDocumentOfTheBakedPackLoads) {
    // In the app the start-up has put the localization system in the service container before any
    // scene loads; components that follow the app's language ask it when they are made.
    auto& services = foundation::ServiceContainer::Instance();
    services.AddService<services::localization::ILocalizationSystem>(
        std::make_shared<services::localization::LocalizationSystem>());
    ContentScenes scenes(ContentPack::Open(PELLO_CONTENT_DIR), fonts, "en", &registry);
    auto faults = scenes.CheckAll(Active());
    // Taken out before the result is judged, because the container is shared by the whole process
    // and later tests should not find this test's service in it.
    services.RemoveService<services::localization::ILocalizationSystem>();
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// The start-up splashes, of landscape at two heights and of portrait: scenes the build recorded
// into videos the engine plays, wide (or tall) enough for 21:9 (9:21), each the one the start-up
// picks for a window of its size. Tibo moves only inside the middle that the shortest screen of
// each orientation shows of the video covering it (4:3, 3:4), so no shape cuts his waving hand.
TEST_F(SceneTypesTest, TheSplashVideosShowTiboWavingOnTheSkyForTwoSecondsInTheMiddleOfEveryShape) {
    ContentScenes scenes(ContentPack::Open(PELLO_CONTENT_DIR), fonts, "en", &registry);
    struct Case {
        const char* key;
        bool portrait;
        glm::ivec2 size;
        const char* file;
        // The part of the video every screen of its orientation shows, in pixels from the bottom left.
        glm::ivec4 shown;
    };
    // The shown part is left, bottom, right and top, with the last two just outside it. For the
    // first clip, 2520 less 1440 leaves 1080 columns, 540 on each side, so it runs from 540 to
    // 1980. For the first portrait clip, 2160 less 1234 leaves 926 rows, 463 below and above, so
    // it runs from 463 to 1697.
    const Case cases[] = {
        // 4:3 shows 1440 of 2520 columns, 960 of 1680; 3:4 shows 1234 of 2160 rows, 960 of 1680.
        {"splash", false, {2520, 1080}, "resources/SplashScreen/Video.ogv", {540, 0, 1980, 1080}},
        {"splash_720", false, {1680, 720}, "resources/SplashScreen/Video720.ogv", {360, 0, 1320, 720}},
        {"splash_portrait", true, {926, 2160}, "resources/SplashScreen/VideoPortrait.ogv", {0, 463, 926, 1697}},
        {"splash_portrait_720", true, {720, 1680}, "resources/SplashScreen/VideoPortrait720.ogv", {0, 360, 720, 1320}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Served where the start-up looks for it for a window of its size, and not as a video that
        // scenes name.
        auto path = SplashVideo(PELLO_CONTENT_DIR, c.portrait, c.size);
        ASSERT_FALSE(path.empty()) << "the pack serves no splash clip";
        EXPECT_EQ(path.lexically_relative(PELLO_CONTENT_DIR).generic_string(), c.file);
        EXPECT_FALSE(scenes.Assets().ResolveAsset(typeid(VideoAsset), c.key));
        TheoraDecoder video(path.string());
        // The size must match before decoding, as each frame is written into an image made with
        // the expected size.
        ASSERT_EQ(video.Width(), c.size.x);
        ASSERT_EQ(video.Height(), c.size.y);
        // A little under two seconds is allowed but nothing over: at 30 frames a second this would
        // accept 57 to 60 frames.
        EXPECT_LE(video.FrameCount() / video.FrameRate(), 2.0);
        EXPECT_GE(video.FrameCount() / video.FrameRate(), 1.9);
        std::vector<Image> frames;
        // Takes samples spread over the clip and always starts with frame 0, which the others are
        // compared with. A clip of 60 frames gives a step of 7 and so nine pictures, from frame 0
        // to frame 56.
        for (int64_t frame = 0; frame < video.FrameCount(); frame += video.FrameCount() / 8) {
            Image image(c.size.x, c.size.y);
            video.Decode(frame, image.Bytes());
            frames.push_back(std::move(image));
        }
        // Saved ahead of the picture checks, so there is an image to look at when one of them
        // fails.
        engine::testing::SaveTestPicture(frames[frames.size() / 2], fmt::format("{}-middle", c.key));
        for (const auto& image : frames) {
            // Rows count from the bottom, so this is the middle column 20 rows below the top edge,
            // row 1060 of 1080.
            glm::u8vec4 sky = image.At(c.size.x / 2, c.size.y - 20);
            EXPECT_GT(sky.b, sky.r + 40) << "sky at the top";
        }
        int moved = 0, movedOutside = 0;
        // Compares every fourth pixel both ways with the first frame, 630 by 270 points for the
        // largest landscape clip. A point counts when some channel differs by more than 24, which
        // leaves out the small changes of lossy video; the channels are widened to signed numbers
        // first so that a difference can be negative. A point that differs in three frames counts
        // three times.
        for (size_t i = 1; i < frames.size(); ++i)
            for (int y = 0; y < c.size.y; y += 4)
                for (int x = 0; x < c.size.x; x += 4)
                    if (glm::any(
                            glm::greaterThan(glm::abs(glm::ivec4(frames[0].At(x, y)) - glm::ivec4(frames[i].At(x, y))),
                                             glm::ivec4(24)))) {
                        ++moved;
                        if (x < c.shown.x || y < c.shown.y || x >= c.shown.z || y >= c.shown.w) ++movedOutside;
                    }
        EXPECT_GT(moved, 200) << "Tibo moves";
        EXPECT_EQ(movedOutside, 0) << "Tibo moves only where every shape shows";
    }
}

// The clip the start-up plays for a window, once turned to the orientation it starts in: the
// smallest that covers it without being enlarged, so that no window shows it softer than the
// largest clip would, and from a pack that lacks a clip the next one there is, as a pack of one
// clip for each orientation played it everywhere.
TEST(SplashVideoTest, PicksTheSmallestClipThatCoversTheWindowAndFallsBackToTheClipsThereAre) {
    // Needs no window or fixture: the choice rests on which files exist and on the sizes given.
    auto pack = std::filesystem::path(::testing::TempDir()) / "splash-clips";
    std::filesystem::remove_all(pack);
    const std::string folder = "resources/SplashScreen/";
    struct Case {
        std::vector<std::string> clips;
        bool portrait;
        glm::ivec2 window;
        std::string picked;  // empty: none
    };
    // Whether a clip covers a window depends on the larger of the two scales. The small one is
    // 1680 by 720: a window of 800 by 600 needs 600/720, about 0.83, and 1680 by 720 needs exactly
    // 1, so both take it. A window of 1024 by 768 needs 768/720, about 1.07, and 1720 by 720 needs
    // about 1.02, so both take the large clip.
    const std::vector<Case> cases = {
        {{"Video", "Video720"}, false, {1280, 720}, "Video720"},
        {{"Video", "Video720"}, false, {800, 600}, "Video720"},
        {{"Video", "Video720"}, false, {1680, 720}, "Video720"},
        // Taller than 720, or wider than 21:9 at 720: the small clip would be enlarged.
        {{"Video", "Video720"}, false, {1024, 768}, "Video"},
        {{"Video", "Video720"}, false, {1282, 722}, "Video"},
        {{"Video", "Video720"}, false, {1720, 720}, "Video"},
        {{"Video", "Video720"}, false, {2520, 1080}, "Video"},
        // Larger than every clip: the largest, enlarged.
        {{"Video", "Video720"}, false, {3440, 1440}, "Video"},
        // A window of the other orientation is turned first.
        {{"Video", "Video720"}, false, {720, 1280}, "Video720"},
        {{"Video", "Video720"}, false, {768, 1024}, "Video"},
        // A pack without one of them plays the other.
        {{"Video"}, false, {1280, 720}, "Video"},
        {{"Video720"}, false, {2520, 1080}, "Video720"},
        {{}, false, {1280, 720}, ""},
        // Portrait likewise, and never a landscape clip, nor landscape the portrait ones.
        {{"VideoPortrait", "VideoPortrait720"}, true, {720, 1280}, "VideoPortrait720"},
        {{"VideoPortrait", "VideoPortrait720"}, true, {1280, 720}, "VideoPortrait720"},
        {{"VideoPortrait", "VideoPortrait720"}, true, {1024, 768}, "VideoPortrait"},
        {{"VideoPortrait", "VideoPortrait720"}, true, {1080, 2520}, "VideoPortrait"},
        {{"Video", "Video720", "VideoPortrait"}, true, {720, 1280}, "VideoPortrait"},
        {{"Video", "Video720"}, true, {1080, 2520}, ""},
        {{"VideoPortrait", "VideoPortrait720"}, false, {1280, 720}, ""},
    };
    for (const auto& c : cases) {
        // All the cases fail at the same expectation, so the trace says which clips, orientation
        // and window were being tried.
        SCOPED_TRACE(::testing::PrintToString(c.clips) + (c.portrait ? " portrait " : " landscape ") +
                     ::testing::PrintToString(c.window.x) + "x" + ::testing::PrintToString(c.window.y));
        // Emptied for each case, or clips of the case before would still be there and the
        // fallbacks would never be put to use.
        std::filesystem::remove_all(pack);
        std::filesystem::create_directories(pack / folder);
        // The files hold only a word and no video, so the choice cannot depend on reading them.
        for (const auto& clip : c.clips) engine::WriteTestFile(pack / folder / (clip + ".ogv"), "clip");
        auto picked = SplashVideo(pack, c.portrait, c.window);
        // No clip is an empty path, which is kept apart on both sides so that the folder and the
        // extension are not added to nothing. Otherwise the path inside the pack is compared, with
        // forward slashes on every platform.
        EXPECT_EQ(picked.empty() ? "" : picked.lexically_relative(pack).generic_string(),
                  c.picked.empty() ? "" : folder + c.picked + ".ogv");
    }
    std::filesystem::remove_all(pack);
}

}  // namespace
}  // namespace app
