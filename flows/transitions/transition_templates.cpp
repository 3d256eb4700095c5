/*
 * Builds the transition covers in code, as scene objects, and serves them by key to the transition
 * system. InstantiateAsync goes through Build to one of the built-in covers or to a builder given
 * to Add. Both built-in builders start from BuildRoot, which makes the canvas, the container
 * context and the landscape; they then add their own parts, connect them to a view, and list the
 * installers on a BridgeTransitionHost. Sizes are shares of the screen given in the art, and
 * children made later lie over earlier ones, so the order of creation matters.
 */
#include "flows/transitions/transition_templates.hpp"

#include "engine/container/object_context.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "flows/transitions/audio_fader_service.hpp"
#include "flows/transitions/bridge_transition_host.hpp"
#include "flows/transitions/game_transition_screen_view.hpp"
#include "flows/transitions/transition_localization_override_handler.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace flows::transitions {

namespace {

// Splits 0xRRGGBB into shares of 255: 0xBFE6FF gives 191, 230 and 255, so about 0.75, 0.90 and 1.
glm::vec4 Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}
// The palette of the app's look: a pale sky, white clouds, two greens of the hills, violet for
// what belongs to Tibo, ink for text.
const glm::vec4 PaleSky = Hex(0xBFE6FF), Cloud = Hex(0xFFFFFF), Leaf = Hex(0x6FCF6A), LeafDark = Hex(0x47A84F),
                LeafPale = Hex(0x9BDE8C), Violet = Hex(0x9B7BFF), VioletDark = Hex(0x7557DB), Ink = Hex(0x2E2A5A);

// Tibo's rig is drawn in pixels of his 560-pixel-tall drawing.
constexpr float TiboDrawingHeight = 560;
// Shares of the screen's height.
constexpr float TiboHeightShare = 0.42f, TitleSizeShare = 0.16f, DescriptionSizeShare = 0.055f;
constexpr int LoadingCircleCount = 3;
constexpr float LoadingCircleShare = 0.035f;
constexpr float MinimumGameTransitionSeconds = 2;

// A white disc with a soft rim, tinted by the image colour; sliced at its middle, it stretches
// into a pill.
engine::Ref<engine::Sprite> DiscSprite() {
    constexpr int Size = 256;
    engine::Image image(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // The half-pixel shift measures from the pixel's centre. Alpha falls from 1 to 0 over
            // the last pixel of the 128-pixel radius: at x = 0, y = 128 the distance is about
            // 127.5, which gives an alpha of about a half, and the corners get 0.
            float distance = std::hypot(x + 0.5f - Size / 2.0f, y + 0.5f - Size / 2.0f);
            auto alpha = static_cast<uint8_t>(std::clamp(Size / 2.0f - distance, 0.0f, 1.0f) * 255);
            // All four channels carry the alpha, which is white already multiplied by its own
            // coverage.
            image.Set(x, y, {alpha, alpha, alpha, alpha});
        }
    // The border is 127 pixels on each side, which leaves a middle of 2 by 2 pixels. When the
    // sprite is sliced, that core stretches and the round ends keep their shape.
    float b = Size / 2.0f - 1;
    return engine::New<engine::Sprite>(engine::Texture::FromImage(std::move(image)),
                                       engine::PixelRect{0, 0, Size, Size}, glm::vec2(0.5f), engine::PixelsPerUnit,
                                       engine::SpriteBorder{b, b, b, b});
}

engine::RectTransform& Rect(engine::SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                            glm::vec2 position = {0, 0}, glm::vec2 size = {0, 0}) {
    // Reuses a rect the object already has, as one may have come with another component. With
    // equal anchors `size` is the object's size; with anchors from 0 to 1 it is added to the
    // parent's, so the default of zero fills the parent.
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

// Leaves raycastTarget at its default, so a caller that wants mere decoration has to turn it off,
// as Landscape does for the sky.
engine::UiImage& FullImage(engine::Scene& scene, const char* name, engine::SceneObject& parent, glm::vec4 color) {
    auto& object = scene.CreateObject(name, &parent);
    Rect(object, {0, 0}, {1, 1});
    auto& image = object.AddComponent<engine::UiImage>();
    image.color = color;
    return image;
}

// A disc `center` pixels from the parent's anchor point.
void Shape(engine::Scene& scene, engine::SceneObject& parent, const engine::Ref<engine::Sprite>& disc, glm::vec2 center,
           float radius, glm::vec4 color) {
    auto& object = scene.CreateObject("Shape", &parent);
    // Both anchors are at the parent's bottom left, so `center` counts from that corner and may be
    // negative.
    Rect(object, {0, 0}, {0, 0}, center, glm::vec2(2 * radius));
    auto& image = object.AddComponent<engine::UiImage>();
    image.sprite = disc;
    image.color = color;
    image.raycastTarget = false;
}

// Sky, two clouds and the hills, laid out for a screen of `screen` pixels from its bottom left.
void Landscape(engine::Scene& scene, engine::SceneObject& parent, glm::vec2 screen,
               const engine::Ref<engine::Sprite>& disc) {
    FullImage(scene, "Sky", parent, PaleSky).raycastTarget = false;
    auto& scenery = scene.CreateObject("Scenery", &parent);
    // A rect without size at the bottom left: it is just the origin from which the shapes are
    // placed.
    Rect(scenery, {0, 0}, {0, 0});
    float h = screen.y, w = screen.x;
    // The numbers are the cloud's place as shares of the screen and its scale. On 1920 by 1080 the
    // first centre is (345.6, 864) with a radius r of 59.4. The middle puff comes last and covers
    // the inner edges of the two side ones.
    for (auto [x, y, s] : {std::tuple{0.18f, 0.80f, 1.0f}, std::tuple{0.80f, 0.86f, 0.75f}}) {
        glm::vec2 c{w * x, h * y};
        float r = h * 0.055f * s;
        Shape(scene, scenery, disc, c + glm::vec2(-r * 1.1f, -r * 0.25f), r * 0.8f, Cloud);
        Shape(scene, scenery, disc, c + glm::vec2(r * 1.1f, -r * 0.3f), r * 0.75f, Cloud);
        Shape(scene, scenery, disc, c, r, Cloud);
    }
    // Far hills paler, near hills in the two greens of the palette.
    Shape(scene, scenery, disc, {w * 0.78f, -h * 0.55f}, h * 0.95f, LeafPale);
    // The hills are large discs centred below the screen, and each top lies at centre plus radius.
    // This one reaches 0.25 of the height and the next, at the same x, 0.20, so a dark band is
    // left along the crest. The far hill reaches 0.40 and the right one 0.10.
    Shape(scene, scenery, disc, {w * 0.2f, -h * 0.75f}, h * 1.0f, LeafDark);
    Shape(scene, scenery, disc, {w * 0.2f, -h * 0.78f}, h * 0.98f, Leaf);
    Shape(scene, scenery, disc, {w * 0.95f, -h * 0.95f}, h * 1.05f, Leaf);
}

engine::UiText& Text(engine::Scene& scene, const TransitionArt& art, const char* name, engine::SceneObject& parent,
                     const std::string& text, float size) {
    auto& object = scene.CreateObject(name, &parent);
    auto& label = object.AddComponent<engine::UiText>(art.fonts);
    engine::TextSettings settings;
    settings.font = art.font;
    settings.size = size;
    settings.color = Ink;
    settings.horizontal = engine::HorizontalAlignment::Center;
    settings.vertical = engine::VerticalAlignment::Middle;
    // The outline grows with the text: on a 1080-pixel-high screen the title is 172.8 in size and
    // its white outline about 10.4.
    settings.outlineWidth = size * 0.06f;
    settings.outlineColor = glm::vec4(1);
    label.SetSettings(settings);
    label.SetText(text);
    label.raycastTarget = false;
    return label;
}

engine::SceneObject* Tibo(engine::Scene& scene, const TransitionArt& art, engine::SceneObject& parent, glm::vec2 screen,
                          glm::vec2 anchor) {
    // Without art content there is no figure. Callers have to accept null and build the rest of
    // the cover without it.
    if (!art.content) return nullptr;
    auto& tibo = scene.CreateObject("Tibo", &parent);
    Rect(tibo, anchor, anchor);
    // Scales the drawing to its share of the screen's height: for 1080 pixels, 1080 * 0.42 / 560 =
    // 0.81.
    tibo.GetTransform().SetLocalScale(glm::vec3(screen.y * TiboHeightShare / TiboDrawingHeight));
    tibo.AddComponent<engine::SkeletonAnimation>().SetData(art.content->Skeleton(TransitionTemplates::TiboRig));
    tibo.AddComponent<engine::SkeletonRenderer>();
    return &tibo;
}

}  // namespace

// The disc is drawn once here and shared by the shapes, pills and dots of all covers built later.
TransitionTemplates::TransitionTemplates(engine::SceneManager& scenes, TransitionArt art, engine::Container* parent)
    : _scenes(scenes), _art(std::move(art)), _parent(parent), _disc(DiscSprite()) {
    if (!_art.fonts) throw std::invalid_argument("fonts");
}

bool TransitionTemplates::IsLoaded(const std::string& key) {
    // The built-in covers are made by code and need no download. These are the same keys that
    // Build accepts, so a key reported as loaded can be built.
    return key == Fade || key == Introduction || key == Game || _added.contains(key);
}

void TransitionTemplates::Add(std::string key, std::function<engine::SceneObject&(engine::Scene&)> build) {
    if (!build) throw std::invalid_argument("build");
    // Adding a key again replaces its builder. Build tries the built-in keys first, so a builder
    // added under one of those is not reached.
    _added[std::move(key)] = std::move(build);
}

engine::Task<engine::Handle<engine::SceneObject>> TransitionTemplates::InstantiateAsync(std::string key) {
    // The build runs inside the call and the returned task is already complete. As this is no
    // coroutine, an unknown key throws from the call itself.
    return engine::Task<engine::Handle<engine::SceneObject>>::FromResult(
        engine::Handle<engine::SceneObject>(&Build(key)));
}

void TransitionTemplates::DontDestroyOnLoad(engine::SceneObject& instance) { _scenes.DontDestroyOnLoad(instance); }

void TransitionTemplates::ReleaseInstance(engine::Handle<engine::SceneObject> instance) {
    // The object may be gone already or waiting for its destruction; the test keeps it from being
    // destroyed twice.
    if (instance.IsAlive() && !instance->IsDestroyQueued()) instance->Destroy();
}

engine::SceneObject& TransitionTemplates::Build(const std::string& key) {
    if (key == Fade) return BuildCover("FadeTransition", false);
    if (key == Introduction) return BuildCover("IntroductionTransition", true);
    if (key == Game) return BuildGame();
    if (auto added = _added.find(key); added != _added.end()) return added->second(_scenes.ActiveScene());
    throw std::invalid_argument("No transition template '" + key + "'");
}

TransitionTemplates::Cover TransitionTemplates::BuildRoot(const std::string& name) {
    engine::Scene& scene = _scenes.ActiveScene();
    auto& root = scene.CreateObject(name);
    auto& context = root.AddComponent<engine::ObjectContext>();
    // With a parent container, the cover's own container can resolve services bound outside it.
    if (_parent) context.SetParentContainer(*_parent);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = CanvasOrder;
    canvas.Fit(_art.screen);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // The cover starts fully transparent, so nothing flashes up between its creation and its show.
    group.alpha = 0;
    // The cover's parts overlap: the backdrop hides the landscape while it is up.
    group.fadeAsOne = true;
    // Comes before the builders add their parts, so the landscape lies behind them.
    Landscape(scene, root, _art.screen, _disc);
    return {root, canvas, group};
}

engine::SceneObject& TransitionTemplates::BuildCover(const std::string& name, bool withTitle) {
    engine::Scene& scene = _scenes.ActiveScene();
    glm::vec2 screen = _art.screen;
    auto [root, canvas, group] = BuildRoot(name);
    engine::CanvasGroup* figure = nullptr;
    if (withTitle) {
        auto& figureObject = scene.CreateObject("Figure", &root);
        Rect(figureObject, {0, 0}, {1, 1});
        // The title and Tibo get a group of their own inside the cover's, so they can fade apart
        // from the landscape.
        figure = &figureObject.AddComponent<engine::CanvasGroup>();
        figure->fadeAsOne = true;
        auto& title = Text(scene, _art, "Title", figureObject, "<b>Pello</b>", screen.y * TitleSizeShare);
        Rect(title.Owner(), {0.5f, 0.72f}, {0.5f, 0.72f}, {0, 0}, {screen.x * 0.8f, screen.y * 0.25f});
        if (auto* tibo = Tibo(scene, _art, figureObject, screen, {0.5f, 0.08f})) {
            auto& state = tibo->GetComponent<engine::SkeletonAnimation>()->State();
            // Three looping animations run at once on separate tracks, the higher ones laid over
            // the lower: the idle body, then the greeting, then the face.
            state.SetAnimation(0, "Idle", true);
            state.SetAnimation(1, "Hello", true);
            state.SetAnimation(2, "Head_Happy", true);
        }
    }
    // Takes every touch while the cover is up.
    auto& blocker = FullImage(scene, "Blocker", root, glm::vec4(0));

    auto& view = root.AddComponent<FadeTransitionScreenView>();
    view.Root = engine::Handle<engine::Canvas>(&canvas);
    view.Group = engine::Handle<engine::CanvasGroup>(&group);
    view.Blocker = engine::Handle<engine::SceneObject>(&blocker.Owner());
    // The plain fade has no figure and leaves this handle unset.
    if (figure) view.Figure = engine::Handle<engine::CanvasGroup>(figure);
    auto& host = root.AddComponent<BridgeTransitionHost>();
    auto controller = std::make_shared<FadeTransitionScreenControllerInstaller>();
    // The installer takes the view here, after its handles have been filled in.
    controller->_fadeTransitionView.emplace(view);
    host.Installers = {std::make_shared<AudioFaderServiceInstaller>(), std::make_shared<AudioFadeHandlerInstaller>(),
                       controller};
    // Done last, when the view has its parts: the cover exists but stays disabled until its view
    // is enabled.
    view.SetViewEnabled(false);
    return root;
}

engine::SceneObject& TransitionTemplates::BuildGame() {
    engine::Scene& scene = _scenes.ActiveScene();
    glm::vec2 screen = _art.screen;
    auto [root, canvas, group] = BuildRoot("GameTransition");

    engine::SceneObject* tibo = Tibo(scene, _art, root, screen, {0.5f, 0.36f});
    // Tibo starts inactive; the view gets his handle below and can switch him on.
    if (tibo) tibo->SetActive(false);

    // The loading circles sit on a violet pill under Tibo.
    auto& loading = scene.CreateObject("Loading", &root);
    float circle = screen.y * LoadingCircleShare;
    // The width is seven circles and the height two. With a circle of 37.8 on a 1080-pixel-high
    // screen, that makes a pill of 264.6 by 75.6.
    Rect(loading, {0.5f, 0.28f}, {0.5f, 0.28f}, {0, 0}, {circle * (2 * LoadingCircleCount + 1), circle * 2});
    auto& loadingGroup = loading.AddComponent<engine::CanvasGroup>();
    loadingGroup.fadeAsOne = true;  // the pill over its shade
    // The shade is made first and lies 0.15 of a circle lower, so a dark rim shows beneath the
    // pill.
    for (auto [name, color, drop] :
         {std::tuple{"Shade", VioletDark, circle * 0.15f}, std::tuple{"Pill", Violet, 0.0f}}) {
        auto& pill = scene.CreateObject(name, &loading);
        Rect(pill, {0, 0}, {1, 1}, {0, -drop});
        auto& image = pill.AddComponent<engine::UiImage>();
        image.sprite = _disc;
        image.type = engine::SpriteDrawMode::Sliced;
        // Shrinks the sprite's 128-pixel radius to one circle, which is half the pill's height, so
        // the ends become half discs. For a circle of 37.8 the factor is about 3.39.
        image.pixelsPerUnitMultiplier = 128 / circle;
        image.color = color;
        image.raycastTarget = false;
    }
    auto& circles = loading.AddComponent<LoadingCirclesAnimation>();
    for (int i = 0; i < LoadingCircleCount; ++i) {
        auto& dot = scene.CreateObject("Circle", &loading);
        // Centres the row on the pill: for three dots the factors are -1, 0 and 1, and neighbours
        // stand two circles apart. With a dot 1.1 circles wide, a gap of 0.9 is left between them.
        Rect(dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {(i - (LoadingCircleCount - 1) / 2.0f) * circle * 2, 0},
             {circle * 1.1f, circle * 1.1f});
        auto& image = dot.AddComponent<engine::UiImage>();
        image.sprite = _disc;
        image.color = circles._inactiveCircle;
        // Stored in creation order, so the list runs from left to right. Each dot starts in the
        // animation's inactive colour.
        circles._loadingCircles.emplace_back(&image);
    }

    auto& description = Text(scene, _art, "Description", root, "", screen.y * DescriptionSizeShare);
    Rect(description.Owner(), {0.5f, 0.13f}, {0.5f, 0.13f}, {0, 0}, {screen.x * 0.6f, screen.y * 0.2f});

    // Covers Tibo and his circles until he shows up.
    auto& backdrop = FullImage(scene, "TiboBackground", root, PaleSky);
    // Made after the backdrop and so on top of the whole cover; it is transparent and serves to
    // catch touches.
    auto& blocker = FullImage(scene, "Blocker", root, glm::vec4(0));

    auto& view = root.AddComponent<GameTransitionScreenView>();
    view.Root = engine::Handle<engine::Canvas>(&canvas);
    view.Group = engine::Handle<engine::CanvasGroup>(&group);
    view.Blocker = engine::Handle<engine::SceneObject>(&blocker.Owner());
    view._loadingGroup = engine::Handle<engine::CanvasGroup>(&loadingGroup);
    view._tiboBackground = engine::Handle<engine::UiImage>(&backdrop);
    // Without art content both handles stay unset, and the view has to do without the figure.
    if (tibo) {
        view._tibo = engine::Handle<engine::SceneObject>(tibo);
        view._spineAnimation =
            engine::Handle<engine::SkeletonAnimation>(tibo->GetComponent<engine::SkeletonAnimation>());
    }
    view._descriptionText = engine::Handle<engine::UiText>(&description);
    view._loadingCircles = engine::Handle<LoadingCirclesAnimation>(&circles);
    // Without localization the description gets no setter, and its text stays empty as built here.
    if (_art.localization) {
        auto& localizedText = description.Owner().AddComponent<ui::tools::LocalizedText>();
        // Gives the art's font as the general one and a separate font family for Arabic.
        services::localization::LocalizedTextPreset preset{
            {_art.font, ""},
            {{{services::localization::Language::Arabic}, {std::string(ui::tools::LocalizedText::ArabicFamily), ""}}}};
        auto& universal = description.Owner().AddComponent<localization::UniversalLocalizedText>();
        // Empty until a game's line is given: a refresh keeps the text as it is.
        universal.SetSetter(std::make_unique<localization::TextUniversalLocalizationSetter>(
            localizedText.View(), *_art.localization, preset,
            std::make_shared<localization::EmptyLocalizationKeyResolver>()));
        view._localizationSetter = &universal;
    }

    auto& host = root.AddComponent<BridgeTransitionHost>();
    auto controller = std::make_shared<GameTransitionScreenControllerInstaller>();
    controller->_gameTransitionView.emplace(view);
    // Sets a floor of two seconds for the animation time, kept in a named constant at the top.
    controller->_minimumAnimationTime = MinimumGameTransitionSeconds;
    // The setting's "LocalizationKeys" can re-key the game's line by its binding id.
    auto texts = std::make_shared<localization::TextLocalizationSetterServiceInstaller>();
    // Has to follow the description's setup: an earlier call would be given a tree without its
    // UniversalLocalizedText.
    texts->Validate(root);
    host.Installers = {std::make_shared<AudioFaderServiceInstaller>(), texts,
                       std::make_shared<TransitionLocalizationOverrideHandlerInstaller>(), controller};
    // As in BuildCover, disabling waits until the view has its parts and the host its installers.
    view.SetViewEnabled(false);
    return root;
}

}  // namespace flows::transitions
