/*
 * Writes small content trees, bakes them, and checks either the pack that comes out or the text of
 * the failure. A case fills its own ContentTree with the common tables first and its own documents
 * after, so the documents can name the card picture, the pop sound or the doll rig. The passing
 * cases read back the JSON indexes, the copied YAML and the recorded videos. The failing ones look
 * for the file, line and name in the message, at the end through one parameterized test fed by a
 * table of faults.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <tuple>

#include "cmake/build_tree.hpp"
#include "engine/video/theora_decoder.hpp"
#include "engine/window/window.hpp"
#include "tools/content/atomic_file.hpp"
#include "tools/content/baker.hpp"
#include "tools/content/scene_video.hpp"
#include "tools/content/tests/content_tree.hpp"

namespace content_baker {
namespace {

using testing::ContentTree;
using testing::TwoPartDrawing;

// What every case's scenes may name: a picture, a sound, a text, a voice line and a rig.
void WriteTables(ContentTree& tree) {
    tree.Write("content/parts.svg", TwoPartDrawing);
    // The key is what documents use, so scenes say card while the part of the drawing stays behind
    // it. Names absent from these tables, such as dog or Play_titel, serve as the missing ones in
    // the fault cases.
    tree.Write("content/pictures.yaml", "card: { source: parts.svg#square, height: 16 }\n");
    tree.Write("content/sounds.yaml", "pop: { tempo: 240, tracks: { bell: { instrument: 9, notes: \"C6:0.5\" } } }\n");
    tree.Write("content/texts.en.txt", "Play_title: Let's play!\n");
    // Clips share one field with sounds: a scene writes pop for the sound above, but
    // voice:Well_done for this line.
    tree.Write("content/voice.en.txt", "Well_done: Well done!\n");
    // Idle and Wave are the rig's only animations, which is why a scene asking for Dance must
    // fail.
    tree.Write("content/doll.rig.yaml",
               "drawing: parts.svg\nbones:\n  root: { at: [50, 25] }\nslots:\n  body: { bone: root, show: square }\n"
               "animations:\n  Idle: { duration: 1 }\n  Wave: { duration: 1 }\n");
}

class SceneDocuments : public ::testing::Test {
protected:
    // gtest calls this once before the suite's first case, not before each one, so no case may
    // rely on it for a fresh state.
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
};

TEST_F(SceneDocuments, ScenesTemplatesAndDataAssetsGoIntoThePackAsWritten) {
    ContentTree tree;
    WriteTables(tree);
    // Kept in a variable because the packed copy is compared with it character for character. The
    // raw string starts with a line break, and that has to survive as well.
    const std::string scene = R"(
- name: Camera
  SceneCamera: { orthographicSize: 3.6 }
- template: card
  parameters: { label: Play_title }
  position: [1, 0]
- name: Doll
  SkeletonAnimation: { skeleton: doll, animations: [Idle, Wave] }
  SkeletonRenderer: {}
- name: Door
  Animator: { controller: door }
- name: Cheer
  AudioSource: { clip: "voice:Well_done" }
)";
    // The folder above content names the group: app/content/welcome.scene.yaml is expected in
    // group app, while files under the top content folder belong to shared. Each group set up in
    // these cases gets a CMakeLists.txt beside its content folder, even if empty.
    tree.Write("app/CMakeLists.txt", "");
    tree.Write("app/content/welcome.scene.yaml", scene);
    // The kit subfolder leaves no trace in the pack, where the file becomes templates/card.yaml.
    // The scene passes label and leaves out picture, which then keeps its default, card. The
    // template and the picture may both be called card, since a key has to be unique only among
    // its own kind.
    tree.Write("content/kit/card.template.yaml", R"(
parameters: { label: null, picture: card }
root:
  name: Card
  SpriteRenderer: { picture: $picture }
  AudioSource: { clip: pop }
  children:
    - name: Label
      TextRenderer: { textKey: $label }
)");
    // The top key of a data asset is its type, checked below in the index, and the file name gives
    // the key door that the Animator in the scene refers to.
    tree.Write("content/door.asset.yaml", "AnimatorController:\n  states: [{ name: Shut }]\n  defaultState: Shut\n");
    tree.Bake();

    EXPECT_EQ(ReadFile(tree.Pack() / "scenes/welcome.yaml"), scene);
    auto index = nlohmann::json::parse(ReadFile(tree.Pack() / "scenes.json"));
    EXPECT_EQ(index["scenes"]["welcome"]["source"], "app/content/welcome.scene.yaml");
    EXPECT_EQ(index["scenes"]["welcome"]["group"], "app");
    EXPECT_EQ(index["templates"]["card"]["file"], "templates/card.yaml");
    EXPECT_EQ(index["data"]["door"]["type"], "AnimatorController");
    auto manifest = nlohmann::json::parse(ReadFile(tree.Pack() / "manifest.json"));
    EXPECT_EQ(manifest["files"]["data/door.yaml"]["group"], "shared");
}

TEST_F(SceneDocuments, AVideoIsItsSceneRecordedForItsDuration) {
    ContentTree tree;
    WriteTables(tree);
    tree.Write("content/card.scene.yaml",
               "- name: Camera\n  SceneCamera: { orthographicSize: 0.2, clearColor: \"#ffffff\" }\n"
               "- name: Card\n  SpriteRenderer: { picture: card, style: { size: [0.2, 0.2] } }\n");
    // The frame count follows from these values: 0.5 seconds at 10 frames per second makes the 5
    // frames expected below.
    tree.Write("content/card.video.yaml", "scene: card\nduration: 0.5\nsize: [64, 48]\nframesPerSecond: 10\n");
    tree.Bake();
    engine::TheoraDecoder video((tree.Pack() / "videos/card.ogv").string());
    EXPECT_EQ(video.Width(), 64);
    EXPECT_EQ(video.Height(), 48);
    EXPECT_EQ(video.FrameCount(), 5);
    // The decoder's output takes four bytes per pixel, so an offset is (row * width + column) * 4;
    // the middle one below is (24 * 64 + 32) * 4 = 6272.
    std::vector<uint8_t> rgba(64 * 48 * 4);
    video.Decode(2, rgba);
    // The middle is the card's teal, the corner the camera's white.
    size_t middle = (24 * 64 + 32) * 4, corner = 0;
    // Low red with high green tells the teal card from the white background. These are bounds and
    // not exact values because Theora is lossy and shifts colours a little.
    EXPECT_LT(rgba[middle], 120);
    EXPECT_GT(rgba[middle + 1], 150);
    EXPECT_GT(rgba[corner], 230);
    auto index = nlohmann::json::parse(ReadFile(tree.Pack() / "videos.json"));
    EXPECT_EQ(index["videos"]["card"]["file"], "videos/card.ogv");
    // Must come before the next write to the tree: nothing has changed since the first bake, so
    // the second one has to report zero files written.
    EXPECT_EQ(tree.Bake().written, 0) << "an unchanged bake keeps the recording";

    // Authors preview a scene or a template source the same way, from the baked pack.
    auto scene = PreviewSceneSource(tree.Pack(), tree.Source() / "content/card.scene.yaml", {64, 48}, 0.5f);
    EXPECT_LT(scene.At(32, 24).r, 120);
    EXPECT_GT(scene.At(0, 0).r, 230);
    // Written after the last bake, so the pack does not hold this template and the preview has to
    // read it from its source. Only the card picture comes from the pack. The default side of 1
    // lets it be drawn with no parameters passed.
    tree.Write("content/tile.template.yaml",
               "parameters: { side: 1 }\nroot:\n  name: Tile\n  SpriteRenderer: { picture: card, style: { size: "
               "[$side, $side] } }\n");
    auto tile = PreviewSceneSource(tree.Pack(), tree.Source() / "content/tile.template.yaml", {64, 48}, 0);
    EXPECT_LT(tile.At(32, 24).r, 120) << "a template is drawn under the app's camera";
    EXPECT_GT(tile.At(2, 2).r, 230);
    // A content file that is neither a scene nor a template is refused with an exception, not
    // drawn as an empty picture.
    EXPECT_THROW(PreviewSceneSource(tree.Pack(), tree.Source() / "content/pictures.yaml", {64, 48}, 0),
                 std::runtime_error);
}

TEST_F(SceneDocuments, VideosAreRecordedSideBySideByTheRecorderAndItsFailureNamesTheVideo) {
    ContentTree tree;
    WriteTables(tree);
    tree.Write("content/card.scene.yaml",
               "- name: Camera\n  SceneCamera: { orthographicSize: 0.2, clearColor: \"#ffffff\" }\n"
               "- name: Card\n  SpriteRenderer: { picture: card, style: { size: [0.2, 0.2] } }\n");
    tree.Write("content/card.video.yaml", "scene: card\nduration: 0.5\nsize: [64, 48]\nframesPerSecond: 10\n");
    // One served at a resource path, where a service finds it, and there alone.
    tree.Write("content/wide.video.yaml",
               "scene: card\nduration: 0.3\nsize: [96, 48]\nframesPerSecond: 10\nresource: Intro/Wide\n");
    // Bake is called with a changed copy of the tree's settings, since tree.Bake() takes no
    // argument through which to name a recorder.
    auto settings = tree.Settings();
    settings.videoRecorder = pello::build_tree::Root() / PELLO_CONTENT_TOOL;
    Bake(settings);
    EXPECT_FALSE(std::filesystem::exists(tree.Pack() / "videos/wide.ogv"));
    auto index = nlohmann::json::parse(ReadFile(tree.Pack() / "videos.json"));
    // The index keeps the key wide from the file name, though the file itself is placed by its
    // resource path.
    EXPECT_EQ(index["videos"]["wide"]["file"], "resources/Intro/Wide.ogv");
    // The two videos differ in width and in length, 0.5 * 10 = 5 frames against 0.3 * 10 = 3, so
    // recordings swapped between them would be noticed.
    for (auto [file, width, frames] :
         {std::tuple{"videos/card.ogv", 64, 5}, std::tuple{"resources/Intro/Wide.ogv", 96, 3}}) {
        std::string key = file;
        engine::TheoraDecoder video((tree.Pack() / file).string());
        EXPECT_EQ(video.Width(), width) << key;
        EXPECT_EQ(video.FrameCount(), frames) << key;
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * 48 * 4);
        video.Decode(1, rgba);
        // The middle column depends on the width: for the wide video the offset is (24 * 96 + 48)
        // * 4 = 9408.
        EXPECT_LT(rgba[(24 * width + width / 2) * 4], 120) << key << ": the card is in the middle";
    }
    // The iterator throws if the cache folder does not exist, so this also needs the bake to have
    // created one.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(settings.cache))
        EXPECT_NE(entry.path().extension(), ".txt") << "the recorder's output stays out of the cache";

    ContentTree failing;
    WriteTables(failing);
    failing.Write("content/card.video.yaml", "scene: card\nduration: 0.5\nsize: [64, 48]\n");
    failing.Write("content/card.scene.yaml", "- name: Camera\n  SceneCamera: { orthographicSize: 1 }\n");
    auto broken = failing.Settings();
    // This program does nothing and exits with a failure status. The scene and the video are
    // valid, so the recorder is the only thing that can fail.
    broken.videoRecorder = "/bin/false";
    try {
        Bake(broken);
        // Reached only if Bake returns. ADD_FAILURE records the failure without throwing, and an
        // exception other than ContentError leaves the test and fails it too.
        ADD_FAILURE() << "a recorder that failed passed the bake";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("card.video.yaml"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("cannot record video 'card'"), std::string::npos) << error.what();
    }
}

// A game's group can be left out of the pack, so what another group loads must not need its pictures.
// Groups that are no game's (a kit several games share) and the shared group are always there.
TEST_F(SceneDocuments, APictureOnlyAGamesGroupHoldsFailsTheDocumentsOfOtherGroups) {
    ContentTree tree;
    WriteTables(tree);
    // Sets up a game's group by giving it a GameEntry asset. The kit group below also lies under
    // games but gets no such entry, and that is what lets cards use its bubble.
    auto game = [&tree](const std::string& id, const std::string& type) {
        tree.Write("games/" + id + "/CMakeLists.txt", "");
        tree.Write("games/" + id + "/content/" + id + ".asset.yaml",
                   "GameEntry:\n  order: 1\n  game: { id: " + id + ", type: " + type +
                       ", difficulties: [Easy], levels: [{ id: one }] }\n");
    };
    game("fish", "UnderwaterTreasures");
    game("cards", "MemoryCards");
    tree.Write("games/fish/content/parts.svg", TwoPartDrawing);
    tree.Write("games/fish/content/pictures.yaml", "shell: { source: parts.svg#disc, height: 12 }\n");
    // The allowed counterpart: a game's scene naming a picture of its own group, which the end of
    // the case checks is not reported.
    tree.Write("games/fish/content/fish.scene.yaml", "- name: Shell\n  SpriteRenderer: { picture: shell }\n");
    tree.Write("games/kit/CMakeLists.txt", "");
    tree.Write("games/kit/content/parts.svg", TwoPartDrawing);
    tree.Write("games/kit/content/pictures.yaml", "bubble: { source: parts.svg#disc, height: 12 }\n");
    tree.Write(
        "games/cards/content/cards.scene.yaml",
        "- name: Bubble\n  SpriteRenderer: { picture: bubble }\n- name: Card\n  SpriteRenderer: { picture: card }\n"
        "- name: Shell\n  SpriteRenderer: { picture: shell }\n");
    tree.Write("content/badge.template.yaml",
               "parameters: { icon: null }\nroot:\n  name: Badge\n  SpriteRenderer: { picture: $icon }\n");
    tree.Write("content/welcome.scene.yaml", "- name: Camera\n- template: badge\n  parameters: { icon: shell }\n");
    tree.Write("screens/intro/CMakeLists.txt", "");
    tree.Write("screens/intro/content/intro.template.yaml",
               "parameters: { icon: shell }\nroot:\n  name: Intro\n  UiImage: { picture: $icon }\n");
    tree.Write("screens/intro/content/shapes.asset.yaml",
               "ShapesObjectsStorage:\n  shapesData:\n    - drawingObjects: [{ image: shell }]\n");

    // One bake has to report all of these faults together; stopping at the first would leave the
    // later expected texts unfound.
    auto failure = tree.BakeFailure();
    for (const auto* expected :
         {"cards.scene.yaml:6: the scene 'cards' names the picture 'shell', which only the group 'games/fish' holds",
          "declare the picture in the shared group or in 'games/cards'",
          "welcome.scene.yaml:3: the scene 'welcome' names the picture 'shell'",
          "intro.template.yaml:1: the template 'intro' names the picture 'shell'",
          "shapes.asset.yaml:3: the data asset 'shapes' names the picture 'shell'"})
        EXPECT_NE(failure.find(expected), std::string::npos) << expected << "\n" << failure;
    // An absent text would also be absent from an empty message, so these two checks mean
    // something only because the loop above has found the real faults.
    EXPECT_EQ(failure.find("fish.scene.yaml"), std::string::npos) << "a game's own picture was refused:\n" << failure;
    EXPECT_EQ(failure.find("'bubble'"), std::string::npos) << "a shared kit's picture was refused:\n" << failure;
}

// One row of the fault table. The name becomes part of the gtest name, so it must be unique and
// hold only letters, digits and underscores.
struct DocumentFault {
    const char* name;
    // Path and text of each file, written in this order on top of the common tables.
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> expected;  // each must appear in the failure
};

class DocumentFaults : public ::testing::TestWithParam<DocumentFault> {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
};

TEST_P(DocumentFaults, FailTheBakeAtTheirFileAndLine) {
    ContentTree tree;
    WriteTables(tree);
    for (const auto& [file, text] : GetParam().files) tree.Write(file, text);
    auto failure = tree.BakeFailure();
    // An empty message means the bake succeeded. ASSERT ends the case here, as the checks below
    // would only repeat that.
    ASSERT_FALSE(failure.empty()) << "the bake passed";
    for (const auto& expected : GetParam().expected) EXPECT_NE(failure.find(expected), std::string::npos) << failure;
    // The manifest stands for the whole pack: a bake that fails must not leave one behind.
    EXPECT_FALSE(std::filesystem::exists(tree.Pack() / "manifest.json")) << "a failed bake wrote a pack";
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentFaults,
    ::testing::Values(
        DocumentFault{
            "UnknownType", {{"content/a.scene.yaml", "- name: A\n  SpriteRendrer: {}\n"}}, {"a.scene.yaml:2:"}},
        DocumentFault{"UnknownField",
                      {{"content/a.scene.yaml", "- name: A\n  SpriteRenderer:\n    pictur: card\n"}},
                      {"a.scene.yaml:3:", "pictur"}},
        DocumentFault{"BrokenReference",
                      {{"content/a.scene.yaml", "- name: A\n  BoneFollower: { skeleton: /Nowhere, bone: root }\n"}},
                      {"a.scene.yaml:2:", "/Nowhere"}},
        DocumentFault{"MissingPicture",
                      {{"content/a.scene.yaml", "- name: A\n  SpriteRenderer: { picture: dog }\n"}},
                      {"a.scene.yaml:2:", "no Sprite asset 'dog'"}},
        DocumentFault{
            "MissingClip",
            {{"content/a.scene.yaml",
              "- name: A\n  AudioSource: { clip: pop }\n- name: B\n  AudioSource: { clip: \"voice:Bye\" }\n"}},
            {"a.scene.yaml:4:", "'voice:Bye'"}},
        DocumentFault{"MissingTextKey",
                      {{"content/a.scene.yaml", "- name: A\n  TextRenderer: { textKey: Play_titel }\n"}},
                      {"a.scene.yaml:2:", "'Play_titel'"}},
        DocumentFault{
            "MissingAnimation",
            {{"content/a.scene.yaml", "- name: A\n  SkeletonAnimation: { skeleton: doll, animations: [Dance] }\n"}},
            {"a.scene.yaml:2: SkeletonAnimation:", "Dance"}},
        DocumentFault{"DuplicateSceneKey",
                      {{"content/menu.scene.yaml", "- name: A\n"},
                       {"games/cards/CMakeLists.txt", ""},
                       {"games/cards/content/menu.scene.yaml", "- name: B\n"}},
                      {"games/cards/content/menu.scene.yaml: duplicate scene 'menu'"}},
        DocumentFault{
            "TemplateFaults",
            {{"content/card.template.yaml", "root:\n  name: Card\n  SpriteRenderer: { picture: $pic }\n"},
             // The copy of the faulty template is not blamed for the template's fault.
             {"content/a.scene.yaml", "- template: card\n  parameters: { colour: red }\n"},
             {"content/b.scene.yaml", "- name: B\n- template: cart\n"}},
            {"card.template.yaml:3: template 'card' has no parameter 'pic'", "b.scene.yaml:2: no template 'cart'"}},
        DocumentFault{"TemplateCopyFault",
                      {{"content/card.template.yaml",
                        "parameters: { picture: null }\nroot:\n  name: Card\n"
                        "  SpriteRenderer: { picture: $picture }\n"},
                       {"content/a.scene.yaml", "- template: card\n  parameters:\n    picture: dog\n"}},
                      {"a.scene.yaml:3:", "no Sprite asset 'dog'"}},
        DocumentFault{"VideoFaults",
                      {{"content/a.video.yaml", "scene: nowhere\nduration: 1\n"},
                       {"content/b.video.yaml", "scene: nowhere\nduration: 0\nsize: [63, 48]\n"},
                       {"content/c.video.yaml", "scene: nowhere\nduration: 1\nresource: ../Intro\n"}},
                      {"a.video.yaml:1: no scene 'nowhere' to record", "b.video.yaml:2: a video lasts",
                       "b.video.yaml:3: a video's size", "c.video.yaml:3: resource '../Intro' is not a path"}},
        // Served as a resource, a video is not one that scenes name.
        DocumentFault{"VideoServedAsAResource",
                      {{"content/card.video.yaml", "scene: card\nduration: 1\nresource: Intro/Card\n"},
                       {"content/card.scene.yaml", "- name: Film\n  VideoPlayer: { video: card }\n"}},
                      {"card.scene.yaml:2:", "card"}},
        DocumentFault{"DataAssetFaults",
                      {{"content/door.asset.yaml", "AnimatorController:\n  defaultState: Shut\n  colour: red\n"},
                       {"content/rule.asset.yaml", "Rules:\n  speed: 1\n"}},
                      {"door.asset.yaml:3:", "colour", "rule.asset.yaml:1: unknown data asset type 'Rules'"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_baker
