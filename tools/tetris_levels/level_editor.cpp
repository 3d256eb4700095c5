/*
 * Builds a scene in code for making block puzzle levels and hands its parts to one LevelGenerator
 * component, which does the generating. The helpers add objects to the scene they are given and
 * return references into it, which RunEditor wires together. Every engine system is a local of
 * RunEditor and runs on one Runtime. With a Shot path the function generates once, saves a picture
 * and returns; otherwise it runs frames until the window is asked to close.
 */
#include "tools/tetris_levels/level_editor.hpp"

#include "engine/content/content_pack.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/text/font_library.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/window/window.hpp"
#include "games/tetris_party/level_generator.hpp"

#include <array>
#include <string>

namespace tetris_levels {

namespace {

// The camera shows the play area of the game: the grid on the left, the tiles' starting area on
// the right.
constexpr float CameraHalfHeight = 5.6f;
// With a half height of 5.6 around y = 0 the view spans y from -5.6 to 5.6; x = 4.4 moves its
// middle right of the origin.
constexpr glm::vec3 CameraAt{4.4f, 0, -10};
constexpr glm::vec4 Paper{0.93f, 0.96f, 0.9f, 1};
constexpr glm::vec4 TileColour{0.45f, 0.7f, 0.98f, 1};
// An absolute path outside the content folder, so the font must be installed on the machine that
// runs the editor.
constexpr const char* FontFile = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
constexpr float SteppedFrame = 1.0f / 60;

// Takes its own reference to the fonts, so moving it into the caption leaves the caller's intact
// for the next button.
engine::Button& AddButton(engine::Scene& scene, engine::SceneObject& canvas, engine::Ref<engine::FontLibrary> fonts,
                          const std::string& label, int index) {
    auto& object = scene.CreateObject(label, &canvas);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchors and pivot share one corner, so the position below is the button's margin from that
    // corner of the canvas.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 72});
    // 200 wide plus a gap of 16 makes a step of 216: index 0 starts at 24, index 4 at 888.
    rect.SetAnchoredPosition({24 + 216.0f * static_cast<float>(index), 24});
    object.AddComponent<engine::UiImage>().picture = "button";
    auto& button = object.AddComponent<engine::Button>();
    auto& text = scene.CreateObject("Label", &object);
    auto& textRect = text.AddComponent<engine::RectTransform>();
    // Stretched over the whole button with no size of its own, so the centred caption sits in the
    // button's middle.
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetSizeDelta({0, 0});
    auto& caption = text.AddComponent<engine::UiText>(std::move(fonts));
    // A changed copy is set back, which keeps the settings not named here.
    auto settings = caption.Settings();
    settings.size = 34;
    settings.horizontal = engine::HorizontalAlignment::Center;
    settings.vertical = engine::VerticalAlignment::Middle;
    caption.SetSettings(settings);
    caption.SetText(label);
    return button;
}

// A template drawn from its bottom-left corner over one unit, scaled by the generator.
engine::SceneObject& AddTemplate(engine::Scene& scene, const std::string& name, const std::string& picture,
                                 glm::vec4 tint, bool draggable, int order) {
    auto& object = scene.CreateObject(name);
    // Only copies are meant to be seen, so the template itself stays inactive.
    object.SetActive(false);
    if (draggable) {
        auto& collider = object.AddComponent<engine::BoxCollider2D>();
        collider.SetSize({1, 1});
        // The box covers 0 to 1 on both axes from the corner, the same unit the picture is centred
        // in.
        collider.SetOffset({0.5f, 0.5f});
    }
    auto& drawing = scene.CreateObject("Picture", &object);
    drawing.GetTransform().SetLocalPosition({0.5f, 0.5f, 0});
    auto& sprite = drawing.AddComponent<engine::SpriteRenderer>();
    sprite.picture = picture;
    // Slightly under one unit: the picture spans 0.02 to 0.98, leaving a gap of 0.04 between
    // neighbours at scale 1.
    sprite.style.size = glm::vec2(0.96f);
    sprite.style.tint = tint;
    sprite.SetSortingOrder(order);
    return object;
}

// The area grids may fill, as a thin dark wire rectangle around its centre.
void AddOutline(engine::Scene& scene, glm::vec2 centre, glm::vec2 size) {
    // Each side is lengthened by one wire width so that the corners close: a side of 8 is drawn
    // 8.04 long, reaching the outer edges of the two it meets.
    constexpr float Wire = 0.04f;
    const std::array<std::pair<glm::vec2, glm::vec2>, 4> sides{{
        {{0, size.y * 0.5f}, {size.x + Wire, Wire}},
        {{0, -size.y * 0.5f}, {size.x + Wire, Wire}},
        {{-size.x * 0.5f, 0}, {Wire, size.y + Wire}},
        {{size.x * 0.5f, 0}, {Wire, size.y + Wire}},
    }};
    auto& outline = scene.CreateObject("GridArea");
    for (const auto& [at, extent] : sides) {
        auto& side = scene.CreateObject("Side", &outline);
        side.GetTransform().SetPosition({centre + at, 0});
        auto& sprite = side.AddComponent<engine::SpriteRenderer>();
        sprite.picture = "tetris_party_cell";
        sprite.style.size = extent;
        sprite.style.tint = {0.1f, 0.1f, 0.1f, 1};
    }
}

}  // namespace

int RunEditor(const EditorOptions& options) {
    // The drawn cells and tiles are copies of their templates.
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterSceneRenderTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::WindowOptions windowOptions;
    windowOptions.title = "Block puzzle party: level " + options.Config.LevelId;
    windowOptions.offscreen = options.Shot.has_value();
    auto window = engine::Window::Create(windowOptions);
    window->MakeCurrent();
    auto pack = engine::ContentPack::Open(options.ContentFolder);
    auto fonts = engine::New<engine::FontLibrary>();
    fonts->LoadFamily("Andika", FontFile);

    engine::Ref<engine::Clock> clock;
    if (options.Shot)
        clock = engine::New<engine::SteppedClock>();
    else
        clock = engine::New<engine::SystemClock>();
    // The systems below hold on to this runtime, so it is declared before them and destroyed after
    // them; the window and the content pack outlive them likewise.
    engine::Runtime runtime(clock);
    engine::SceneManager scenes(runtime);
    engine::TweenSystem tweens(runtime);
    engine::PhysicsWorld physics(runtime);
    engine::EventSystem events(runtime, window.Raw());
    engine::RenderSystem drawing(runtime, *window);
    drawing.SetPictures(pack.Raw());
    drawing.backgroundColor = Paper;
    // Nothing is loaded from content: the scene starts empty and is filled by the code below.
    scenes.SetLoader([](engine::Scene&, const std::string&) {});
    auto& scene = scenes.LoadScene("TetrisPartyLevelGenerator");

    auto& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetLocalPosition(CameraAt);
    auto& camera = cameraObject.AddComponent<engine::SceneCamera>();
    camera.SetOrthographicSize(CameraHalfHeight);
    camera.clearColor = Paper;
    camera.SetAsMain();

    auto& canvas = scene.CreateObject("Controls");
    canvas.AddComponent<engine::Canvas>().mode = engine::CanvasMode::Overlay;
    // Filled in the order of the labels; SetParts below picks buttons by these indices, so
    // reordering the labels means changing it too.
    std::array<engine::Button*, 5> buttons{};
    const std::array<const char*, 5> labels{"Generate", "Previous", "Next", "Delete", "Save"};
    for (size_t i = 0; i < labels.size(); ++i)
        buttons[i] = &AddButton(scene, canvas, fonts, labels[i], static_cast<int>(i));

    auto& centre = scene.CreateObject("GridCentre");
    centre.GetTransform().SetPosition({games::tetris_party::LevelGeneration::AuthoringGridCentre, 0});
    AddOutline(scene, games::tetris_party::LevelGeneration::AuthoringGridCentre,
               games::tetris_party::LevelGeneration::AuthoringGridMaxSize);
    auto& cell = AddTemplate(scene, "GridTile", "tetris_party_cell", glm::vec4(1), false, 1);
    auto& tile = AddTemplate(scene, "AnimalTile", "tetris_party_tile_back", TileColour, true, 10);

    auto& generatorObject = scene.CreateObject("Generator");
    auto& generator = generatorObject.AddComponent<games::tetris_party::LevelGenerator>();
    // The generator takes the buttons in another order than the row shows: Generate, Delete, Save,
    // Next, Previous.
    generator.SetParts({buttons[0], buttons[3], buttons[4], buttons[2], buttons[1], &centre,
                        games::tetris_party::LevelGeneration::AuthoringGridMaxSize, &tile, &cell});
    generator.SetConfig(options.Config);
    generator.SetDataFolder(options.DataFolder);
    generatorObject.AddComponent<games::tetris_party::GeneratingMovingSystem>();

    if (options.Shot) {
        // The generation is called directly, with no button pressed, after one frame has run;
        // three more pass before the picture is taken.
        runtime.Step(SteppedFrame);
        generator.GenerateConfigs();
        for (int frame = 0; frame < 3; ++frame) runtime.Step(SteppedFrame);
        drawing.Render();
        drawing.GetRenderer().ReadScreen(window->Size()).SavePng(*options.Shot);
        // The picture is saved even when nothing was generated; the exit code of 1 then reports
        // the failure.
        return generator.GeneratedConfigs().empty() ? 1 : 0;
    }
    bool quit = false;
    // Only sets a flag read at the top of the loop, so the frame under way still finishes.
    window->CloseRequested.Add([&quit] { quit = true; });
    while (!quit) {
        window->PollEvents();
        runtime.Frame();
    }
    return 0;
}

}  // namespace tetris_levels
