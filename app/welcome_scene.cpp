/*
 * Fills a scene in code with a camera, layered pictures, an animated mascot, looping music and a
 * title. Positions and sizes are in world units around the middle of the view, and the drawn
 * objects share z 0, so their sorting orders decide what covers what. Pictures are referred to by
 * name, while the skeleton and the music clip are fetched from the content pack during the build.
 */
#include "app/welcome_scene.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/sound/audio_source.hpp"

namespace app {
namespace {

// World units from the middle of the view to its top edge: 720 pixels show 7.2 units.
constexpr float ViewHalfHeight = 3.6f;
// Wide enough for the widest screen the app holds (21:9) at any height.
constexpr float SceneryWidth = 2 * ViewHalfHeight * 21.0f / 9.0f + 1;
constexpr glm::vec4 Paper{1.0f, 249 / 255.0f, 236 / 255.0f, 1.0f};
constexpr glm::vec4 Ink{46 / 255.0f, 42 / 255.0f, 90 / 255.0f, 1.0f};
// Tibo's rig is drawn in pixels of its 560-pixel-tall drawing; this makes him about 3.4 units tall.
constexpr float TiboScale = 0.006f;

// Back to front, from 0 for the sky to 4 for the title; a new layer goes at its place in this
// list.
enum Order { SkyOrder, CloudOrder, HillsOrder, MascotOrder, TitleOrder };

engine::SceneObject& Picture(engine::Scene& scene, const char* name, const char* picture, glm::vec3 position,
                             glm::vec2 size, int order) {
    auto& object = scene.CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.picture = picture;
    renderer.style.size = size;
    renderer.SetSortingOrder(order);
    return object;
}

}  // namespace

// Adds a fresh set of objects on each call without looking for existing ones, so call it once per
// scene.
void BuildWelcomeScene(engine::Scene& scene, engine::ContentPack& content, engine::Ref<engine::FontLibrary> fonts) {
    auto& camera = scene.CreateObject("Camera");
    // Ten units away from the pictures at z 0; the projection is orthographic, so this distance
    // does not change their size.
    camera.GetTransform().SetLocalPosition({0, 0, -10});
    auto& view = camera.AddComponent<engine::SceneCamera>();
    view.SetOrthographicSize(ViewHalfHeight);
    view.clearColor = Paper;

    // The sky is 2 * 3.6 * 21 / 9 + 1 = 17.8 units wide and 7.2 high, which leaves half a unit to
    // spare on either side at 21:9.
    Picture(scene, "Sky", "sky", {0, 0, 0}, {SceneryWidth, 2 * ViewHalfHeight}, SkyOrder);
    Picture(scene, "Cloud", "cloud", {-4.2f, 2.5f, 0}, {1.9f, 0.95f}, CloudOrder);
    Picture(scene, "Cloud", "cloud", {3.8f, 2.9f, 0}, {1.4f, 0.7f}, CloudOrder);
    Picture(scene, "Hills", "hills", {0, -ViewHalfHeight, 0}, {SceneryWidth, 3.2f}, HillsOrder);
    // Tibo breathes, looks happy and waves hello.
    auto& tibo = scene.CreateObject("Tibo");
    tibo.GetTransform().SetLocalPosition({0, -3.3f, 0});
    tibo.GetTransform().SetLocalScale(glm::vec3(TiboScale));
    auto& rig = tibo.AddComponent<engine::SkeletonAnimation>();
    // Separate tracks let the three loops below run together; they are named after animations in
    // this data, so it is set first.
    rig.SetData(content.Skeleton("tibo"));
    rig.State().SetAnimation(0, "Idle", true);
    rig.State().SetAnimation(1, "Hello", true);
    rig.State().SetAnimation(2, "Head_Happy", true);
    tibo.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(MascotOrder);

    auto& music = scene.CreateObject("Music").AddComponent<engine::AudioSource>();
    music.SetGroup(engine::MixerGroup::Music);
    music.SetClip(content.SoundClip("menu_theme"));
    music.SetLoop(true);
    music.Play();

    auto& title = scene.CreateObject("Title");
    title.GetTransform().SetLocalPosition({0, 1.7f, 0});
    auto& text = title.AddComponent<engine::TextRenderer>(fonts);
    engine::TextSettings settings;
    settings.size = 110;
    settings.color = Ink;
    settings.horizontal = engine::HorizontalAlignment::Center;
    settings.outlineWidth = 6;
    settings.outlineColor = glm::vec4(1);
    text.Label().SetSettings(settings);
    text.Label().SetText("<b>Pello</b>");
    text.SetSortingOrder(TitleOrder);
}

}  // namespace app
