#include "scene_fixture.hpp"

#include "engine/core/free_memory.hpp"
#include "engine/core/log.hpp"
#include "engine/core/testing/freed_pages.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/camera_post_effect.hpp"
#include "engine/scene_render/drawing_cache.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/scene_render/pictures_sent_ahead.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/scene_render/shape_renderer.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_mask.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/tween_system.hpp"

#include <algorithm>
#include <cmath>

namespace engine::testing {
namespace {

constexpr glm::u8vec4 Red{255, 0, 0, 255};
constexpr glm::u8vec4 Green{0, 255, 0, 255};
constexpr glm::u8vec4 Blue{0, 0, 255, 255};
constexpr glm::u8vec4 Black{0, 0, 0, 255};

using SceneRenderTest = SceneTest;

SpriteRenderer& AddSprite(SceneObject& object, glm::vec3 position, Ref<Sprite> sprite, int order = 0) {
    object.GetTransform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.SetSortingOrder(order);
    return renderer;
}

// A sprite fades and changes colour through its tint, as every coloured thing does.
TEST_F(SceneRenderTest, ASpriteFadesAndColoursThroughItsTint) {
    TweenSystem tweens(*runtime);
    auto& renderer = Create("Candy").AddComponent<SpriteRenderer>();
    renderer.style.tint = {1, 0.5f, 0.5f, 1};
    DoFade(renderer, 0.25f, 1)->Kill(true);
    EXPECT_EQ(renderer.style.tint, glm::vec4(1, 0.5f, 0.5f, 0.25f));
    DoColor(renderer, glm::vec4(0, 1, 0, 1), 1)->Kill(true);
    EXPECT_EQ(renderer.Color(), glm::vec4(0, 1, 0, 1));
}

// A picture named by key that the source lacks draws nothing: the fault is logged, once a key
// however many renderers and frames ask for it; a key the source has is drawn without a word.
TEST_F(SceneRenderTest, APictureKeyTheSourceLacksIsLoggedAsAnErrorOnce) {
    AddCamera();
    pictures.pictures["blue"] = FlatSprite(Blue);
    for (const char* key : {"blue", "nowhere", "nowhere"}) {
        auto& object = Create(key);
        object.GetTransform().SetLocalPosition({1.6f, 1.2f, 0});
        object.AddComponent<SpriteRenderer>().picture = key;
    }
    int errors = Log::ErrorCount();
    Frame();
    Image image = Frame();
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_TRUE(PixelNear(image, 160, 120, Blue));
}

TEST_F(SceneRenderTest, SpritesSortByLayerAndOrderAndCamerasSkipCulledLayers) {
    AddCamera();
    AddSprite(Create("Green"), {1.6f, 1.2f, 0}, FlatSprite(Green), 5);
    AddSprite(Create("Red"), {1.9f, 1.2f, 0}, FlatSprite(Red), 1).SetSortingLayer(1);
    auto& hidden = Create("Hidden");
    AddSprite(hidden, {0.5f, 0.5f, 0}, FlatSprite(Blue));
    hidden.SetLayer(3);
    render->Cameras().front()->cullingMask = ~(1u << 3);

    Image image = Frame();
    Save(image, "scene_sorting");
    EXPECT_TRUE(PixelNear(image, 120, 120, Green));  // green alone
    EXPECT_TRUE(PixelNear(image, 180, 120, Red));    // the higher layer wins over the higher order
    EXPECT_TRUE(PixelNear(image, 50, 50, Black));    // culled
}

TEST_F(SceneRenderTest, ACameraDrawsIntoARenderTextureThatAnotherShows) {
    auto target = RenderTexture::Create({64, 64});
    auto& offscreen = Create("Offscreen");
    offscreen.GetTransform().SetLocalPosition({50, 50, -10});
    auto& first = offscreen.AddComponent<SceneCamera>();
    first.SetOrthographicSize(0.32f);
    first.clearColor = glm::vec4(0, 0, 1, 1);
    first.target = target;
    first.depth = -1;
    first.cullingMask = 1u << 4;
    auto& inside = Create("Inside");
    AddSprite(inside, {50.16f, 50, 0}, FlatSprite(Red, {32, 64}));
    inside.SetLayer(4);

    auto& camera = AddCamera();
    camera.cullingMask = 1u;
    AddSprite(Create("Screen"), {1.6f, 1.2f, 0}, Sprite::Whole(target));

    Image image = Frame();
    Save(image, "scene_render_texture");
    EXPECT_TRUE(PixelNear(image, 140, 120, Blue, 8));  // left half of the texture: its clear colour
    EXPECT_TRUE(PixelNear(image, 180, 120, Red, 8));   // right half: the red sprite it saw
}

TEST_F(SceneRenderTest, ScreenPointsMapToWorldAndRaysRunAlongTheView) {
    auto& camera = AddCamera();
    glm::vec3 world = camera.ScreenToWorld({80, 60}, ScreenSize);
    EXPECT_NEAR(world.x, 0.8f, 1e-5f);
    EXPECT_NEAR(world.y, 0.6f, 1e-5f);
    EXPECT_NEAR(camera.WorldToScreen({2.4f, 1.8f, 5}, ScreenSize).x, 240, 1e-3f);
    Ray3 ray = camera.ScreenPointToRay({80, 60}, ScreenSize);
    EXPECT_FLOAT_EQ(ray.origin.z, -10);
    EXPECT_EQ(ray.direction, glm::vec3(0, 0, 1));
    EXPECT_THROW(camera.SetOrthographicSize(0), std::invalid_argument);
    EXPECT_THROW(camera.SetOrthographicSize(NAN), std::invalid_argument);
}

TEST_F(SceneRenderTest, TheMainCameraIsTheTaggedScreenCameraElseTheFirstActiveOne) {
    EXPECT_EQ(SceneCamera::Main(), nullptr);
    auto& offscreen = Create("Offscreen").AddComponent<SceneCamera>();
    offscreen.target = RenderTexture::Create({8, 8});
    offscreen.SetAsMain();
    EXPECT_EQ(SceneCamera::Main(), nullptr) << "a camera drawing into a texture is never the main one";
    auto& first = AddCamera();
    auto& second = AddCamera();
    EXPECT_EQ(SceneCamera::Main(), &first);
    second.SetAsMain();
    EXPECT_EQ(SceneCamera::Main(), &second);
    EXPECT_EQ(offscreen.Owner().Tag(), "") << "one main camera at a time";
    second.Owner().SetActive(false);
    EXPECT_EQ(SceneCamera::Main(), &first);
}

TEST_F(SceneRenderTest, ZeroAndNegativeScalesMirrorOrHideWithoutBreakingTheFrame) {
    AddCamera();
    // A half-filled sprite flipped by a negative scale shows its filled half on the other side.
    auto& mirrored = Create("Mirrored");
    auto& filled = AddSprite(mirrored, {0.8f, 1.2f, 0}, FlatSprite(Green));
    filled.style.mode = SpriteDrawMode::Filled;
    filled.style.fillAmount = 0.5f;
    mirrored.GetTransform().SetLocalScale({-1, 1, 1});
    auto& flat = Create("Flat");
    AddSprite(flat, {2.4f, 1.2f, 0}, FlatSprite(Red));
    flat.GetTransform().SetLocalScale({0, 1, 0});
    auto& child = Create("Child", &flat);
    AddSprite(child, {0, 0, 0}, FlatSprite(Red));
    child.GetTransform().SetPosition({2.4f, 0.5f, 0});  // world pose under a collapsed parent

    Image image = Frame();
    EXPECT_TRUE(PixelNear(image, 100, 120, Green));  // right of the pivot after mirroring
    EXPECT_TRUE(PixelNear(image, 60, 120, Black));
    EXPECT_TRUE(PixelNear(image, 240, 120, Black));  // collapsed: nothing drawn
    glm::vec3 p = child.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(SceneRenderTest, SortingGroupsSortTheirMembersAsOneItem) {
    AddCamera();
    auto& group = Create("Group");
    group.AddComponent<SortingGroup>().sort = {0, 0};
    AddSprite(Create("Member", &group), {1.6f, 1.2f, 0}, FlatSprite(Red), 100);
    AddSprite(Create("Between"), {1.8f, 1.2f, 0}, FlatSprite(Green), 5);

    Image image = Frame();
    // The member's order of 100 counts only inside its group, which sorts at 0 below the green.
    EXPECT_TRUE(PixelNear(image, 170, 120, Green));
    EXPECT_TRUE(PixelNear(image, 120, 120, Red));
}

TEST_F(SceneRenderTest, SpriteMasksShowOnlyInsideOrOutside) {
    AddCamera();
    auto& mask = Create("Mask");
    mask.GetTransform().SetLocalPosition({1.6f, 1.2f, 0});
    auto& spriteMask = mask.AddComponent<SpriteMask>();
    spriteMask.sprite = FlatSprite(Red, {40, 40});
    spriteMask.channel = 2;
    AddSprite(Create("Inside"), {1.6f, 1.2f, 0}, FlatSprite(Green, {300, 60}))
        .SetMaskInteraction(MaskInteraction::VisibleInside, 1u << 2);
    AddSprite(Create("Outside"), {1.6f, 0.4f, 0}, FlatSprite(Blue, {300, 300}), -1)
        .SetMaskInteraction(MaskInteraction::VisibleOutside, 1u << 2);

    Image image = Frame();
    Save(image, "scene_masks");
    EXPECT_TRUE(PixelNear(image, 160, 120, Green));
    EXPECT_TRUE(PixelNear(image, 100, 120, Blue));   // the inside sprite is cut here; the outside one shows
    EXPECT_TRUE(PixelNear(image, 160, 132, Green));  // still inside the 40-pixel mask
}

// Confetti of several colours is drawn from parts of one sheet: each system shows its own part,
// and systems that sort together cost one draw call, as one picture each would not.
TEST_F(SceneRenderTest, ParticlesShowTheirPartOfAPictureAndSystemsSharingItDrawTogether) {
    AddCamera();
    Image halves(64, 32, Red);
    halves.Fill({32, 0, 32, 32}, Green);
    auto sheet = New<Sprite>(Texture::FromImage(halves), PixelRect{0, 0, 64, 32});
    struct Piece {
        glm::vec3 at;
        glm::vec4 part;
        glm::u8vec4 shown;
    };
    const Piece pieces[] = {{{0.6f, 1.2f, 0}, {0, 0, 32, 32}, Red},
                            {{1.6f, 1.2f, 0}, {32, 0, 32, 32}, Green},
                            {{2.6f, 1.2f, 0}, {0, 0, 0, 0}, Red}};  // no part: the whole sheet
    for (const Piece& piece : pieces) {
        auto& object = Create("Confetti");
        object.GetTransform().SetLocalPosition(piece.at);
        auto& system = object.AddComponent<ParticleSystem>();
        system.emissionEnabled = false;
        system.shape = EmitShape::Point;
        system.startSpeed = {0, 0};
        system.startSize = {0.8f, 0.8f};
        system.startLifetime = {10, 10};
        system.Emit(1);
        auto& renderer = object.AddComponent<ParticleRenderer>();
        renderer.sprite = sheet;
        renderer.part = piece.part;
    }
    Image image = Frame();
    Save(image, "scene_particle_parts");
    for (const Piece& piece : pieces)
        EXPECT_TRUE(PixelNear(image, int(piece.at.x * 100) - 20, 120, piece.shown)) << piece.at.x;
    EXPECT_TRUE(PixelNear(image, 280, 120, Green)) << "the whole sheet's right half";
    EXPECT_EQ(render->LastFrameStats().drawCalls, 1);
}

TEST_F(SceneRenderTest, ShapesDrawInTheirObjectsUnits) {
    AddCamera();
    auto& object = Create("Shapes");
    object.GetTransform().SetLocalPosition({1.6f, 1.2f, 0});
    auto& disc = object.AddComponent<ShapeRenderer>();
    disc.SetDisc({0, 0}, 0.5f, glm::vec4(0, 0, 1, 1));
    Image image = Frame();
    EXPECT_TRUE(PixelNear(image, 160, 120, Blue));
    EXPECT_TRUE(PixelNear(image, 160, 165, Blue));
    EXPECT_TRUE(PixelNear(image, 160, 175, Black));
}

class TextSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        fonts = New<FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
    }
    void TearDown() override {
        fonts.Reset();
        SceneTest::TearDown();
    }
    // Black text of this size centred on the screen, drawn with these fonts.
    TextRenderer& CentredText(const Ref<FontLibrary>& library, float size, const std::string& name = "Text") {
        auto& object = Create(name);
        object.GetTransform().SetLocalPosition({1.6f, 1.2f, 0});
        auto& text = object.AddComponent<TextRenderer>(library);
        TextSettings settings;
        settings.size = size;
        settings.color = {0, 0, 0, 1};
        settings.horizontal = HorizontalAlignment::Center;
        text.Label().SetSettings(settings);
        return text;
    }
    Ref<FontLibrary> fonts;
};

TEST_F(TextSceneTest, WorldTextDrawsSharpAndUploadsOnlyWhatChanged) {
    AddCamera(glm::vec4(1));
    auto& object = Create("Text");
    object.GetTransform().SetLocalPosition({1.6f, 1.2f, 0});
    object.GetTransform().SetLocalScale({2, 2, 1});
    auto& text = object.AddComponent<TextRenderer>(fonts);
    TextSettings settings;
    settings.size = 40;
    settings.color = {0, 0, 0, 1};
    settings.horizontal = HorizontalAlignment::Center;
    settings.outlineWidth = 3;
    settings.outlineColor = {1, 0.5f, 0, 1};
    text.Label().SetSettings(settings);
    text.Label().SetText("Hello");

    Image image = Frame();
    Save(image, "scene_text");
    int dark = 0;
    for (int y = 0; y < ScreenSize.y; ++y)
        for (int x = 0; x < ScreenSize.x; ++x) dark += image.At(x, y).r < 60;
    EXPECT_GT(dark, 400);  // twice the size of 40-pixel text, drawn
    int outline = 0;
    for (int y = 0; y < ScreenSize.y; ++y)
        for (int x = 0; x < ScreenSize.x; ++x) {
            glm::u8vec4 p = image.At(x, y);
            outline += p.r > 200 && p.g > 100 && p.g < 160 && p.b < 40;
        }
    EXPECT_GT(outline, 200);  // an orange rim around the glyphs
    EXPECT_TRUE(PixelNear(image, 5, 5, glm::u8vec4(255)));

    auto& atlas = render->AtlasFor(fonts->Atlas());
    uint64_t afterFirst = atlas.CopiedPixels();
    int layouts = text.Label().LayoutCount();
    Frame();
    EXPECT_EQ(atlas.CopiedPixels(), afterFirst);  // nothing changed, nothing copied
    EXPECT_EQ(text.Label().LayoutCount(), layouts);
    text.Label().SetText("Hello!");
    Frame();
    uint64_t added = atlas.CopiedPixels() - afterFirst;
    EXPECT_GT(added, 0u);
    EXPECT_LT(added, uint64_t(fonts->Atlas().Width()) * fonts->Atlas().Height() / 4);  // one glyph's rectangle
}

// Glyphs added after the atlas's texture was made go to the GPU alone, the atlas keeping no second
// copy of its pixels, and draw as they do from an atlas sent whole: its distance fields and its
// colour glyphs alike.
TEST_F(TextSceneTest, GlyphsAddedLaterDrawAsFromAnAtlasSentWhole) {
    AddCamera(glm::vec4(1));
    auto draw = [&](const std::string& earlier, const std::string& shown) {
        auto library = New<FontLibrary>();
        library->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        library->LoadFamily("Emoji", PELLO_FONT_DIR "/noto/NotoColorEmoji.ttf");
        library->SetFallbacks({"Emoji"});
        auto& text = CentredText(library, 48);
        auto& object = text.Owner();
        if (!earlier.empty()) {
            text.Label().SetText(earlier);
            Frame();
        }
        text.Label().SetText(shown);
        Image image = Frame();
        EXPECT_FALSE(render->AtlasFor(library->Atlas()).Sync().HoldsPixels());
        EXPECT_FALSE(render->AtlasFor(library->ColorAtlas()).Sync().HoldsPixels());
        object.DestroyImmediate();
        return image;
    };
    const std::string shown = "Hop \xF0\x9F\x98\x80\xF0\x9F\x8C\x9F k!";
    Image added = draw("Ho \xF0\x9F\x98\x80", shown);
    Image whole = draw("", shown);
    Save(added, "atlas_glyphs_added");
    int different = 0, dark = 0, yellow = 0;
    for (int y = 0; y < ScreenSize.y; ++y)
        for (int x = 0; x < ScreenSize.x; ++x) {
            different += !PixelNear(added, x, y, whole.At(x, y), 2);
            glm::u8vec4 p = added.At(x, y);
            dark += p.r < 60 && p.g < 60 && p.b < 60;
            yellow += p.r > 200 && p.g > 150 && p.b < 100;
        }
    EXPECT_EQ(different, 0);
    EXPECT_GT(dark, 300);
    EXPECT_GT(yellow, 100);
}

TEST_F(TextSceneTest, EmojiDrawInTheirOwnColours) {
    AddCamera(glm::vec4(1));
    fonts->LoadFamily("Emoji", PELLO_FONT_DIR "/noto/NotoColorEmoji.ttf");
    fonts->SetFallbacks({"Emoji"});
    auto& text = CentredText(fonts, 80, "Name");
    text.Label().SetText("Tom \xF0\x9F\x98\x80");

    Image image = Frame();
    Save(image, "scene_text_emoji");
    int yellow = 0, dark = 0;
    for (int y = 0; y < ScreenSize.y; ++y)
        for (int x = 0; x < ScreenSize.x; ++x) {
            glm::u8vec4 p = image.At(x, y);
            yellow += p.r > 200 && p.g > 150 && p.b < 100;
            dark += p.r < 60 && p.g < 60 && p.b < 60;
        }
    EXPECT_GT(yellow, 300) << "the face is drawn yellow, not as a box in the text's colour";
    EXPECT_GT(dark, 300) << "the letters in theirs";
}

// A text laid out and drawn before another in the same frame grows the glyph atlas keeps its own
// glyphs: the frame shows what the next one shows, whether both texts are new or only the second.
TEST_F(TextSceneTest, TextsDrawnBeforeTheAtlasGrowsInTheSameFrameKeepTheirGlyphs) {
    AddCamera(glm::vec4(1));
    // A second camera over the first draws the text that grows the atlas: the first camera's pass,
    // which waits to see whether the second hides it, keeps the glyphs it was drawn with.
    auto& over = AddCamera();
    over.clearColor.reset();
    over.depth = 1;
    over.cullingMask = 1u << 2;
    render->Cameras().front()->cullingMask = ~(1u << 2);
    for (auto [firstDrawnBefore, secondOver] : {std::pair{false, false}, {true, false}, {true, true}}) {
        SCOPED_TRACE(firstDrawnBefore ? "the first text drawn a frame before" : "both texts new");
        SCOPED_TRACE(secondOver ? "the second text on the camera over the first" : "both on one camera");
        fonts = New<FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        TextSettings settings;
        settings.color = {0, 0, 0, 1};
        settings.horizontal = HorizontalAlignment::Center;
        auto& first = Create("First");
        first.GetTransform().SetLocalPosition({0.8f, 1.8f, 0});
        auto& shortText = first.AddComponent<TextRenderer>(fonts);
        settings.size = 40;
        shortText.Label().SetSettings(settings);
        shortText.Label().SetText("Hi");
        auto& second = Create("Second");
        if (secondOver) second.SetLayer(2);
        second.GetTransform().SetLocalPosition({1.6f, 0.6f, 0});
        auto& longText = second.AddComponent<TextRenderer>(fonts);
        settings.size = 8;
        longText.Label().SetSettings(settings);
        if (firstDrawnBefore) Frame();
        uint64_t generation = fonts->Atlas().SizeGeneration();
        longText.Label().SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789");

        Image growing = Frame();
        ASSERT_GT(fonts->Atlas().SizeGeneration(), generation) << "the second text grew the atlas";
        Image after = Frame();
        int dark = 0, different = 0;
        for (int y = 0; y < ScreenSize.y; ++y)
            for (int x = 0; x < ScreenSize.x; ++x) {
                dark += growing.At(x, y).r < 100;
                different += !PixelNear(growing, x, y, after.At(x, y), 2);
            }
        EXPECT_GT(dark, 300);
        EXPECT_EQ(different, 0);
        Save(growing, secondOver ? "atlas_growing_over" : firstDrawnBefore ? "atlas_growing_later" : "atlas_growing");
        first.Destroy();
        second.Destroy();
    }
}

// A copy of an object made in code draws what the original was given in code: its sprite, a mask's
// sprite, and a text with its font library, settings and text.
TEST_F(TextSceneTest, CopiesDrawTheSpritesAndTextsGivenInCode) {
    TypeRegistry registry;
    RegisterSceneRenderTypes(registry);
    AddCamera(glm::vec4(1));
    auto& original = Create("Template");
    original.GetTransform().SetLocalPosition({0.8f, 1.2f, 0});
    auto& renderer = AddSprite(Create("Sprite", &original), {0, 0, 0}, FlatSprite(Red, {40, 40}));
    auto& mask = Create("Mask", &original).AddComponent<SpriteMask>();
    mask.sprite = FlatSprite(Red, {20, 20});
    mask.channel = 1;
    auto& label = Create("Label", &original).AddComponent<TextRenderer>(fonts);
    label.GetTransform().SetLocalPosition({0, -0.6f, 0});
    TextSettings settings;
    settings.size = 30;
    settings.color = {0, 0, 0, 1};
    label.Label().SetSettings(settings);
    label.Label().SetText("Copy");

    SceneObject& copy = CloneSceneObject(original, nullptr, &registry);
    copy.GetTransform().SetLocalPosition({2.4f, 1.2f, 0});
    EXPECT_EQ(copy.Find("Sprite")->GetComponent<SpriteRenderer>()->sprite, renderer.sprite);
    EXPECT_EQ(copy.Find("Mask")->GetComponent<SpriteMask>()->sprite, mask.sprite);
    auto* copiedLabel = copy.Find("Label")->GetComponent<TextRenderer>();
    ASSERT_TRUE(copiedLabel->HasFontLibrary());
    EXPECT_EQ(copiedLabel->Label().Text(), "Copy");
    EXPECT_EQ(copiedLabel->Label().Settings().size, 30);

    Image image = Frame();
    Save(image, "scene_copies");
    EXPECT_TRUE(PixelNear(image, 80, 120, Red));
    EXPECT_TRUE(PixelNear(image, 240, 120, Red)) << "the copy's sprite draws";
    auto darkIn = [&](int fromX, int toX) {
        int dark = 0;
        for (int y = 0; y < ScreenSize.y; ++y)
            for (int x = fromX; x < toX; ++x) dark += image.At(x, y).r < 60;
        return dark;
    };
    EXPECT_GT(darkIn(0, 160), 50);
    EXPECT_GT(darkIn(160, 320), 50) << "the copy's text draws";
}

const char* const Puppet = R"({
  "name": "puppet",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
  "slots": [
    {"name": "back", "bone": "body", "attachment": "back"},
    {"name": "front", "bone": "body", "attachment": "front", "color": "ff000080"},
    {"name": "ghost", "bone": "body", "attachment": "ghost"}
  ],
  "skins": [{"name": "default", "attachments": {
    "back": {"back": {"picture": "back", "width": 1, "height": 1}},
    "front": {"front": {"picture": "white", "x": 0.3, "width": 0.6, "height": 0.6}},
    "ghost": {"ghost": {"picture": "missing"}}}}],
  "animations": {}
})";

TEST_F(SceneRenderTest, SkeletonsDrawSlotsInDrawOrderWithSlotColourAndCanMask) {
    AddCamera();
    pictures.pictures["back"] = FlatSprite(Blue);
    pictures.pictures["white"] = FlatSprite(glm::u8vec4(255));
    auto& puppet = Create("Puppet");
    puppet.GetTransform().SetLocalPosition({1.0f, 1.2f, 0});
    puppet.AddComponent<SkeletonAnimation>().SetData(ReadSkeletonData(Puppet, "puppet.json"));
    auto& renderer = puppet.AddComponent<SkeletonRenderer>();

    auto& masked = Create("Masked");
    masked.GetTransform().SetLocalPosition({2.4f, 1.2f, 0});
    masked.AddComponent<SkeletonAnimation>().SetData(ReadSkeletonData(Puppet, "puppet.json"));
    masked.AddComponent<SkeletonRenderer>().writesMask = 1;
    AddSprite(Create("Shown"), {2.4f, 1.2f, 0}, FlatSprite(Green, {200, 60}))
        .SetMaskInteraction(MaskInteraction::VisibleInside, 1u << 1);

    Image image = Frame();
    Save(image, "scene_skeleton");
    EXPECT_TRUE(PixelNear(image, 80, 120, Blue));                               // back slot alone
    EXPECT_TRUE(PixelNear(image, 130, 120, glm::u8vec4(128, 0, 127, 255), 4));  // half-red front over blue
    EXPECT_EQ(renderer.MissingPictures(), 1);
    EXPECT_TRUE(PixelNear(image, 240, 120, Green));  // inside the skeleton's pictures
    EXPECT_TRUE(PixelNear(image, 305, 120, Black));  // the green strip is cut outside them
}

// The front slot drawn by a renderer of its own, on another object and sorted apart: under the
// body, then over it, and back in the body's renderer once the part renderer is disabled.
TEST_F(SceneRenderTest, APartRendererDrawsItsSlotsWithASortingOfItsOwnAndTheRestLeavesThemOut) {
    AddCamera();
    pictures.pictures["back"] = FlatSprite(Blue);
    pictures.pictures["white"] = FlatSprite(glm::u8vec4(255));
    auto& puppet = Create("Puppet");
    puppet.GetTransform().SetLocalPosition({1.0f, 1.2f, 0});
    auto& animation = puppet.AddComponent<SkeletonAnimation>();
    animation.SetData(ReadSkeletonData(Puppet, "puppet.json"));
    auto& body = puppet.AddComponent<SkeletonRenderer>();
    body.SetSortingOrder(10);
    auto& head = Create("Head", &puppet);
    head.GetTransform().SetLocalPosition({1.2f, 0, 0});  // drawn where the skeleton is, not here
    auto& part = head.AddComponent<SkeletonRenderer>();
    part.skeleton = Handle<SkeletonAnimation>(&animation);
    part.slots = {"front"};
    part.SetSortingOrder(5);
    part.SetEnabled(false);
    part.SetEnabled(true);

    const glm::u8vec4 halfRedOverBlue(128, 0, 127, 255);
    Image under = Frame();
    EXPECT_TRUE(PixelNear(under, 130, 120, Blue)) << "the front slot is under the body's back slot";
    EXPECT_TRUE(PixelNear(under, 250, 120, Black)) << "nothing where the part renderer's object is";
    EXPECT_EQ(body.MissingPictures(), 1) << "the ghost slot is the body's";
    EXPECT_EQ(part.MissingPictures(), 0);

    part.SetSortingOrder(20);
    Image over = Frame();
    Save(over, "scene_skeleton_part");
    EXPECT_TRUE(PixelNear(over, 130, 120, halfRedOverBlue, 4));
    EXPECT_TRUE(PixelNear(over, 80, 120, Blue));

    part.SetSortingOrder(5);
    part.SetEnabled(false);
    EXPECT_TRUE(PixelNear(Frame(), 130, 120, halfRedOverBlue, 4)) << "the body draws the front slot again";

    auto wrong = New<SkeletonRenderer>();
    wrong->skeleton = Handle<SkeletonAnimation>(&animation);
    wrong->slots = {"tail"};
    Create("Wrong").AttachComponent(wrong, false);
    EXPECT_THROW(wrong->Awaken(), std::invalid_argument) << "a slot the skeleton lacks";
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Draws its camera's picture through a material, counting its calls.
class TintEffect final : public CameraPostEffect {
public:
    void OnRender(Renderer& renderer, const Texture& source, glm::ivec2 targetPixels) override {
        ++calls;
        DrawPicture(renderer, source, targetPixels, material);
    }
    Material material;
    int calls = 0;
};

TEST_F(SceneRenderTest, PostEffectsDrawTheCamerasPictureIntoItsTargetInComponentOrder) {
    auto& camera = AddCamera({0, 0, 1, 1});
    AddSprite(Create("Red"), {0.5f, 0.5f, 0}, FlatSprite(Red));
    auto& first = camera.Owner().AddComponent<TintEffect>();
    auto& second = camera.Owner().AddComponent<TintEffect>();
    first.material = Material::Fill({0, 1, 0, 1}, 1);      // everything turns green
    second.material = Material::Fill({1, 0, 0, 1}, 0.5f);  // then halfway to red

    Image chained = Frame();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    // The second saw the first's all-green result: in the other order all would be green.
    EXPECT_TRUE(PixelNear(chained, 50, 50, {128, 128, 0, 255}, 4));
    EXPECT_TRUE(PixelNear(chained, 250, 200, {128, 128, 0, 255}, 4));

    second.SetEnabled(false);
    Image one = Frame();
    EXPECT_TRUE(PixelNear(one, 50, 50, Green)) << "the sprite, through the first effect";
    EXPECT_TRUE(PixelNear(one, 250, 200, Green)) << "the camera's clear colour, through it too";

    const size_t withEffects = Texture::AliveBytes();
    first.SetEnabled(false);
    Image none = Frame();
    EXPECT_EQ(first.calls, 2);
    EXPECT_TRUE(PixelNear(none, 50, 50, Red));
    EXPECT_TRUE(PixelNear(none, 250, 200, Blue));
    ReleaseQueue::Drain();
    // Both pictures of the screen, each with its stencil, go once no effect runs.
    EXPECT_EQ(withEffects - Texture::AliveBytes(), size_t(2 * ScreenSize.x * ScreenSize.y * 8));
}

// A cover over the whole screen (a transition's, up) leaves the game's camera below it undrawn; a
// cover a pixel short of it, or faded, shows that camera through.
TEST_F(SceneRenderTest, ACameraHiddenWholeByOneDrawnOverItIsNotDrawn) {
    AddCamera({0, 0, 1, 1});
    auto& over = AddCamera();
    over.clearColor.reset();
    over.depth = 1;
    over.cullingMask = 1u << 2;
    render->Cameras().front()->cullingMask = ~(1u << 2);
    AddSprite(Create("Red"), {0.5f, 0.5f, 0}, FlatSprite(Red));
    auto& cover = Create("Cover");
    auto& coverSprite = AddSprite(cover, {1.6f, 1.2f, 0}, FlatSprite(Green));
    cover.SetLayer(2);
    struct Case {
        const char* name;
        glm::vec3 scale;
        float alpha;
        glm::u8vec4 atRed;
        int drawCalls;
    };
    for (const Case& c : {Case{"over the whole screen", {3.2f, 2.4f, 1}, 1, Green, 1},
                          Case{"a pixel short of the right edge", {3.19f, 2.4f, 1}, 1, Green, 2},
                          Case{"faded", {3.2f, 2.4f, 1}, 0.5f, {127, 128, 0, 255}, 2}}) {
        cover.GetTransform().SetLocalPosition({c.scale.x / 2, 1.2f, 0});
        cover.GetTransform().SetLocalScale(c.scale);
        coverSprite.style.tint.a = c.alpha;
        Image image = Frame();
        EXPECT_EQ(render->LastFrameStats().drawCalls, c.drawCalls) << c.name;
        EXPECT_TRUE(PixelNear(image, 50, 50, c.atRed, 1)) << c.name;
        if (c.alpha == 1) EXPECT_TRUE(PixelNear(image, 319, 120, c.scale.x < 3.2f ? Blue : Green, 0)) << c.name;
    }
}

TEST_F(SceneRenderTest, APostEffectOnACameraThatDrawsOverAnotherLaysItsPictureOverIt) {
    AddCamera({0, 0, 1, 1});
    auto& over = AddCamera();
    over.clearColor.reset();
    over.depth = 1;
    over.cullingMask = 1u << 2;
    auto& red = Create("Red");
    AddSprite(red, {0.5f, 0.5f, 0}, FlatSprite(Red));
    red.SetLayer(2);
    over.Owner().AddComponent<TintEffect>().material = Material::Fill({0, 1, 0, 1}, 1);

    Image image = Frame();
    EXPECT_TRUE(PixelNear(image, 50, 50, Green)) << "the overlaid sprite, tinted";
    EXPECT_TRUE(PixelNear(image, 250, 200, Blue)) << "the camera below shows through";
}

TEST_F(SceneRenderTest, ARippleBendsThePictureOnlyAroundItsRingAndFadesOutAtTheEnd) {
    // Vertical stripes of 10 pixels; the ring passes over the middle.
    auto& camera = AddCamera();
    for (int i = 0; i < 32; ++i)
        AddSprite(Create("Stripe"), {0.05f + 0.1f * float(i), 1.2f, 0}, FlatSprite(i % 2 ? Red : Blue, {10, 240}));
    auto& effect = camera.Owner().AddComponent<TintEffect>();
    Image flat = Frame();
    auto differing = [&](const Image& image, int y0, int y1, int x0 = 0, int x1 = 320) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!PixelNear(image, x, y, flat.At(x, y), 8)) ++count;
        return count;
    };
    // Centre in the middle; the farthest corner is sqrt(0.667^2 + 0.5^2) = 0.83 heights away, so at
    // progress 0.3 the ring is 0.25 heights (60 pixels) out: rows 170-190 lie in it, the top rows not.
    float aspect = 320.0f / 240.0f;
    effect.material = Material::Ripple({0.5f, 0.5f}, 0.3f, aspect, 0.05f, 0.08f);
    Image rippled = Frame();
    Save(rippled, "scene_ripple");
    EXPECT_GT(differing(rippled, 170, 190), 200) << "the ring shifts the stripes sideways";
    EXPECT_EQ(differing(rippled, 225, 240), 0) << "beyond the ring the picture is as drawn";
    EXPECT_EQ(differing(rippled, 100, 140, 130, 190), 0) << "inside the ring too";
    effect.material.rippleProgress = 1;
    EXPECT_EQ(differing(Frame(), 0, 240), 0) << "faded out at the end";
}

bool SamePixels(const Image& a, const Image& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && std::ranges::equal(a.Bytes(), b.Bytes());
}

// An opaque backdrop under a see-through sprite, a masked one, a group and a shining one, kept by
// a cache, with a sprite outside it on top.
struct CachedScene {
    DrawingCache* cache;
    SceneObject* glass;
    SpriteRenderer* shining;
    Ref<Sprite> paintable;
};

CachedScene BuildCachedScene(Scene& scene) {
    auto create = [&](const std::string& name, SceneObject* parent) -> SceneObject& {
        return scene.CreateObject(name, parent);
    };
    auto& kept = create("Kept", nullptr);
    auto& cache = kept.AddComponent<DrawingCache>();
    AddSprite(create("Backdrop", &kept), {1.6f, 1.2f, 0}, FlatSprite(Blue, {320, 240}));
    auto& glass = create("Glass", &kept);
    AddSprite(glass, {1.2f, 1.2f, 0}, FlatSprite({255, 0, 0, 128}, {120, 120}), 2);
    auto& mask = create("Mask", &kept);
    mask.GetTransform().SetLocalPosition({2.4f, 0.8f, 0});
    auto& spriteMask = mask.AddComponent<SpriteMask>();
    spriteMask.sprite = FlatSprite(Red, {40, 40});
    spriteMask.channel = 1;
    AddSprite(create("Masked", &kept), {2.4f, 0.8f, 0}, FlatSprite(Green, {200, 20}), 3)
        .SetMaskInteraction(MaskInteraction::VisibleInside, 1u << 1);
    auto& group = create("Group", &kept);
    group.AddComponent<SortingGroup>().sort = {0, 4};
    auto paintable = FlatSprite({255, 255, 0, 255}, {30, 30});
    AddSprite(create("Member", &group), {0.6f, 1.8f, 0}, paintable, -50);
    auto& shining = AddSprite(create("Shining", &kept), {0.6f, 0.6f, 0}, FlatSprite({200, 200, 200, 255}, {40, 40}), 5);
    // Outside, over them all: see-through, so that it shows what the picture holds under it.
    AddSprite(create("Front", nullptr), {1.0f, 1.2f, 0}, FlatSprite({0, 255, 0, 100}, {80, 80}), 10);
    return {&cache, &glass, &shining, paintable};
}

TEST_F(SceneRenderTest, ADrawingCacheShowsTheSamePixelsAndDrawsItsPictureAgainOnlyWhenSomethingBelowChanged) {
    AddCamera();
    CachedScene kept = BuildCachedScene(*scene);
    // Each state drawn straight, then through the cache: the same bytes.
    auto check = [&](const std::string& what, int redrawn) {
        kept.cache->SetEnabled(false);
        Image straight = Frame();
        int before = kept.cache->Redraws();
        kept.cache->SetEnabled(true);
        Image cached = Frame();
        EXPECT_TRUE(SamePixels(straight, cached)) << what;
        EXPECT_EQ(kept.cache->Redraws() - before, redrawn) << what;
        EXPECT_EQ(render->LastFrameStats().cachedLayers, 1) << what;
    };
    check("first frame", 1);
    Save(Frame(), "scene_drawing_cache");

    int redraws = kept.cache->Redraws();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(kept.cache->Redraws(), redraws) << "nothing changed: the picture is kept";
    EXPECT_EQ(render->LastFrameStats().cachedLayersRedrawn, 0);

    kept.glass->GetTransform().SetLocalPosition({1.3f, 1.1f, 0});
    check("a sprite moved", 1);
    kept.glass->GetComponent<SpriteRenderer>()->style.tint = {1, 1, 1, 0.5f};
    check("a colour changed", 1);
    kept.paintable->SourceTexture()->SetPixel(3, 3, {0, 0, 0, 255});
    check("a texture was painted", 1);
    kept.glass->SetActive(false);
    check("a sprite was hidden", 1);

    kept.shining->material = Material::Shine({1, 1, 1, 1}, 0, 0.5f, 1);
    Frame();
    redraws = kept.cache->Redraws();
    Frame();
    Frame();
    EXPECT_EQ(kept.cache->Redraws(), redraws + 2) << "a moving shine draws the picture every frame";
    EXPECT_EQ(render->LastFrameStats().cachedLayersStraight, 0) << "what holds a mask is never drawn straight";
}

// A cache whose content moves in frame after frame draws it straight into the frame instead of
// into its picture and then the picture into the frame, and keeps a picture again once it stands
// still; the frame's pixels are the same throughout.
TEST_F(SceneRenderTest, AMovingDrawingCacheIsDrawnStraightUntilItStandsStill) {
    AddCamera();
    auto& kept = Create("Kept");
    auto& cache = kept.AddComponent<DrawingCache>();
    AddSprite(Create("Backdrop", &kept), {1.6f, 1.2f, 0}, FlatSprite(Blue, {320, 240}));
    auto& cloud = Create("Cloud", &kept);
    AddSprite(cloud, {0, 0, 0}, FlatSprite({255, 255, 255, 160}, {60, 30}), 2);
    AddSprite(Create("Front"), {1.0f, 1.2f, 0}, FlatSprite({0, 255, 0, 100}, {80, 80}), 10);

    const std::vector<float> steps{0.6f, 1.0f, 1.4f, 1.4f, 1.4f};
    std::vector<Image> expected;
    cache.SetEnabled(false);
    for (float x : steps) {
        cloud.GetTransform().SetLocalPosition({x, 1.2f, 0});
        expected.push_back(Frame());
    }
    cache.SetEnabled(true);
    struct Drawn {
        int redrawn, straight;
    };
    // Moved first: its picture is drawn. Moved again: straight. Still: its picture is drawn once more.
    const std::vector<Drawn> drawn{{1, 0}, {0, 1}, {0, 1}, {1, 0}, {0, 0}};
    for (size_t i = 0; i < steps.size(); ++i) {
        cloud.GetTransform().SetLocalPosition({steps[i], 1.2f, 0});
        Image image = Frame();
        EXPECT_TRUE(SamePixels(image, expected[i])) << "frame " << i;
        EXPECT_EQ(render->LastFrameStats().cachedLayersRedrawn, drawn[i].redrawn) << "frame " << i;
        EXPECT_EQ(render->LastFrameStats().cachedLayersStraight, drawn[i].straight) << "frame " << i;
    }
}

TEST_F(SceneRenderTest, ADrawingCachesPictureSortsByItsOwnKeyAmongWhatIsOutside) {
    AddCamera();
    auto& kept = Create("Kept");
    auto& cache = kept.AddComponent<DrawingCache>();
    cache.sort = {0, -20};
    // Inside, the backdrop's own order counts only within the picture.
    AddSprite(Create("Backdrop", &kept), {1.6f, 1.2f, 0}, FlatSprite(Blue, {320, 240}), 100);
    AddSprite(Create("Above"), {0.8f, 1.2f, 0}, FlatSprite(Green, {40, 40}), -10);
    AddSprite(Create("Below"), {2.4f, 1.2f, 0}, FlatSprite(Red, {40, 40}), -30);
    Image image = Frame();
    EXPECT_TRUE(PixelNear(image, 80, 120, Green)) << "a sprite at a higher order shows over the picture";
    EXPECT_TRUE(PixelNear(image, 240, 120, Blue)) << "one at a lower order stays under it";

    int64_t withPicture = Texture::AliveBytes();
    kept.SetActive(false);
    Frame();
    ReleaseQueue::Drain();
    EXPECT_EQ(Texture::AliveBytes(), withPicture - 320 * 240 * 4) << "a hidden cache lets its picture go";
    kept.SetActive(true);
    int redraws = cache.Redraws();
    EXPECT_TRUE(PixelNear(Frame(), 240, 120, Blue)) << "and draws it anew when it shows again";
    EXPECT_EQ(cache.Redraws(), redraws + 1);
}

#if PELLO_HEAP_GIVES_PAGES_BACK
// A frame that lets a scene's decoded pictures go, as it sends them, gives the heap's free pages
// back: those the pictures left and those left before them, here by small blocks freed beneath one
// still in use. A frame that sends only a small picture leaves the heap as it is.
TEST_F(SceneRenderTest, AFrameThatLetsManyDecodedPicturesGoGivesTheHeapsFreePagesBack) {
    constexpr int64_t MiB = 1 << 20;
    AddCamera();
    AddSprite(Create("First"), {1.6f, 1.2f, 0}, FlatSprite(Red, {40, 40}));
    Frame();  // links the programs, which gives pages back of its own
    struct Case {
        glm::ivec2 picture;
        bool givesBack;
    };
    for (const Case& sent : {Case{{64, 64}, false}, Case{{1024, 512}, true}}) {
        FreedBlocks freed;
        AddSprite(Create("Sent"), {1.6f, 1.2f, 0}, FlatSprite(Green, sent.picture), 1);
        const int64_t kept = ResidentBytes();
        EXPECT_TRUE(PixelNear(Frame(), 160, 120, Green));
        const int64_t givenBack = kept - ResidentBytes();
        if (sent.givesBack)
            EXPECT_GT(givenBack, 10 * MiB) << "of about 20 MiB freed, with a 2 MiB picture sent";
        else
            EXPECT_LT(givenBack, 2 * MiB) << "a 64x64 picture sent";
        GiveBackFreeMemory();
    }
}
#endif

// A picture read ahead on the pack's threads, counting what is asked of it.
class CountedReadAhead final : public AssetSource {
public:
    explicit CountedReadAhead(Ref<Sprite> sprite) : sprite(std::move(sprite)) {}
    std::shared_ptr<const void> Load() override {
        ++loads;
        return ShareObject(sprite);
    }
    void Prefetch() override { ++prefetches; }
    void Released() override { ++releases; }
    // Sent: the GPU has it, and the CPU copy went.
    bool Sent() const { return !sprite->SourceTexture()->HoldsPixels(); }
    Ref<Sprite> sprite;
    int prefetches = 0, loads = 0, releases = 0;
};

// The next place of a game, built hidden under a cover: its pictures are read one at a time and
// sent one a frame, held until told, and a part or a sender that goes midway stops the send with
// nothing left held or read ahead.
TEST_F(SceneRenderTest, PicturesSentAheadGoOneAFrameAndAreHeldUntilLetGo) {
    AddCamera();
    auto& part = Create("Part");
    std::vector<std::shared_ptr<CountedReadAhead>> sources;
    auto fresh = [&] {
        for (auto& source : sources) *source = CountedReadAhead(FlatSprite(Blue, {64, 64}));
    };
    for (int i = 0; i < 3; ++i) {
        auto& object = Create("Piece", &part);
        object.GetTransform().SetLocalPosition({0.5f + i, 1.2f, 0});
        object.AddComponent<SpriteRenderer>();
        sources.push_back(std::make_shared<CountedReadAhead>(FlatSprite(Blue, {64, 64})));
    }
    part.SetActive(false);
    auto renderers = part.GetComponentsInChildren<SpriteRenderer>(true);
    for (size_t i = 0; i < renderers.size(); ++i)
        renderers[i]->SetShownPicture(LazyAssetRef<Sprite>("piece", sources[i]));
    auto sentSoFar = [&] {
        size_t sent = 0;
        for (const auto& source : sources) sent += source->Sent();
        return sent;
    };

    auto sender = std::make_unique<PicturesSentAhead>();
    auto send = sender->SendAsync(part);
    for (size_t frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(sentSoFar(), frame) << "one a frame";
        EXPECT_EQ(sources[frame - 1]->loads, 1);
        EXPECT_EQ(sources[std::min<size_t>(frame, 2)]->prefetches, frame == 3) << "read once the one before is sent";
        EXPECT_EQ(sender->Held(), frame);
        Frame();
    }
    EXPECT_TRUE(send.IsDone());
    EXPECT_FALSE(part.ActiveSelf()) << "the part stays hidden";
    for (const auto& source : sources) EXPECT_EQ(source->releases, 0) << "held until told";
    sender->LetGo();
    EXPECT_EQ(sender->Held(), 0u);
    for (const auto& source : sources) EXPECT_EQ(source->releases, 1);

    // Sent again, its second piece goes while its picture is on its way: the send ends there and
    // lets go of that read; the sender going lets go of the first.
    fresh();
    send = sender->SendAsync(part);
    renderers[1]->Owner().DestroyImmediate();
    Frame();
    Frame();
    EXPECT_TRUE(send.IsDone());
    EXPECT_EQ(sender->Held(), 1u);
    EXPECT_EQ(sources[1]->prefetches, sources[1]->releases) << "what was read ahead for a gone piece is let go";
    EXPECT_FALSE(sources[1]->Sent());
    EXPECT_EQ(sources[2]->prefetches, 0);
    sender.reset();
    EXPECT_EQ(sources[0]->releases, 1);

    // A sender that goes, or is told to let go, in the middle of a send stops it at its next frame.
    for (bool letGo : {false, true}) {
        fresh();
        sender = std::make_unique<PicturesSentAhead>();
        send = sender->SendAsync(
            {{renderers[0], renderers[0]->ShownPicture()}, {renderers[2], renderers[2]->ShownPicture()}});
        if (letGo)
            sender->LetGo();
        else
            sender.reset();
        Frame();
        Frame();
        EXPECT_TRUE(send.IsDone()) << letGo;
        EXPECT_EQ(sources[0]->releases, 1) << letGo;
        EXPECT_EQ(sources[2]->prefetches, 0) << "nothing more is read: " << letGo;
    }
}

}  // namespace
}  // namespace engine::testing
