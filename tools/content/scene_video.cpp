/*
 * Turns a checked YAML recipe into a recorded video, and a scene or template source into a single
 * image. Both paths build a Stage, which owns an offscreen window, an opened content pack and the
 * engine's systems on a clock that moves only when Frame() steps it. A recording loads its scene
 * from the pack by key and feeds one picture per step to the encoder, while a preview parses the
 * source itself, expands its templates and keeps only the last picture. The two public entry
 * points leave the work to inner functions, so that the Stage is already destroyed when they drain
 * the engine's release queue.
 */
#include "tools/content/scene_video.hpp"

#include "app/app_fonts.hpp"
#include "app/content_scenes.hpp"
#include "app/scene_types.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/core/clock.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/data/yaml_data.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_loading/scene_templates.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/sound/audio_system.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/video/theora_encoder.hpp"
#include "engine/window/window.hpp"
#include "tools/content/atomic_file.hpp"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

namespace content_baker {
namespace {

// The paper colour behind everything (#FFF9EC), as in the app.
constexpr glm::vec4 Paper{1.0f, 249 / 255.0f, 236 / 255.0f, 1.0f};
// Inclusive bound. Together with the limit of 60 frames a second it caps a recording at 3600
// frames.
constexpr float LongestSeconds = 60;

// The recipe as written.
struct RecipeFields {
    std::string scene;
    float duration = 0;
    // Kept as floats, so that a fractional size survives parsing and can be refused instead of
    // being silently cut.
    glm::vec2 size{1280, 720};
    int framesPerSecond = 30;
    std::string resource;

    // Binds the YAML keys to the members. An optional key that is left out keeps the initial value
    // given above.
    static void Fields(engine::FieldTable<RecipeFields>& t) {
        t.Add("scene", &RecipeFields::scene).Required();
        t.Add("duration", &RecipeFields::duration).Required();
        t.Add("size", &RecipeFields::size);
        t.Add("framesPerSecond", &RecipeFields::framesPerSecond);
        t.Add("resource", &RecipeFields::resource);
    }
};

// Names of letters, digits, '_' and '-' between single slashes: nothing that leaves resources/ or
// names a folder of the file system's own.
bool PlainResourcePath(const std::string& path) {
    // True once the current name has a character. A slash is accepted only then, which refuses a
    // leading slash and "a//b".
    bool nameStarted = false;
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast to unsigned char.
    for (char c : path) {
        if (c == '/') {
            if (!nameStarted) return false;
            nameStarted = false;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') {
            nameStarted = true;
        } else {
            return false;
        }
    }
    // False for an empty path and for one ending in a slash, such as "a/", since no name has begun
    // after it.
    return nameStarted;
}

}  // namespace

// Parses the text twice: once into a plain document, kept to look up the lines of keys, and once
// into typed fields. A parse fault ends the reading at once, whereas the range checks below each
// report and carry on.
std::optional<VideoRecipe> ReadVideoRecipe(const std::filesystem::path& file, const std::string& group,
                                           Diagnostics& diagnostics) {
    SourcePlace place{file, 0};
    RecipeFields fields;
    engine::DataValue document;
    try {
        document = engine::YamlData::Parse(ReadFile(file), file.string());
        engine::YamlReadOptions options;
        options.file = file.string();
        fields = engine::ReadYaml<RecipeFields>(ReadFile(file), options);
    } catch (const engine::DataError& error) {
        diagnostics.Error(error.what());
        return std::nullopt;
    }
    auto lineOf = [&](const char* key) {
        const engine::DataValue* value = document.Find(key);
        return SourcePlace{file, value ? value->Place().line : 0};
    };
    bool valid = true;
    // Written as a negated range, so that a NaN fails too: comparisons with NaN are false.
    if (!(fields.duration > 0 && fields.duration <= LongestSeconds)) {
        diagnostics.Error(lineOf("duration"),
                          fmt::format("a video lasts more than 0 and at most {} seconds", LongestSeconds));
        valid = false;
    }
    if (fields.framesPerSecond < 1 || fields.framesPerSecond > 60) {
        diagnostics.Error(lineOf("framesPerSecond"), "a video has 1 to 60 frames a second");
        valid = false;
    }
    // The casts drop a fraction and the comparison with the original finds it: 1280.5 becomes
    // 1280, which differs, so the size is refused.
    int width = static_cast<int>(fields.size.x), height = static_cast<int>(fields.size.y);
    if (width != fields.size.x || height != fields.size.y || width < 16 || height < 16 || width > 3840 ||
        height > 2160 || width % 2 || height % 2) {
        diagnostics.Error(lineOf("size"), "a video's size is even whole pixels, 16 to 3840 by 2160");
        valid = false;
    }
    if (!fields.resource.empty() && !PlainResourcePath(fields.resource)) {
        diagnostics.Error(lineOf("resource"),
                          fmt::format("resource '{}' is not a path of names below resources/, such as "
                                      "SplashScreen/Video",
                                      fields.resource));
        valid = false;
    }
    // Returns only after the last check, so that one run shows every range fault of the recipe.
    if (!valid) return std::nullopt;
    // The key is what remains when the length of ".video.yaml" is cut off, so "intro.video.yaml"
    // gives "intro". The ending itself is not checked here; the caller has to pass a file named
    // that way.
    auto name = file.filename().string();
    // The values must stay in the order of VideoRecipe's members. Several neighbours share a type,
    // so a swap would still compile.
    VideoRecipe recipe{fields.scene,
                       fields.duration,
                       width,
                       height,
                       fields.framesPerSecond,
                       fields.resource,
                       name.substr(0, name.size() - std::string_view(".video.yaml").size()),
                       group,
                       place};
    // Replaces the bare file place, so that a later message about the recipe can point at the line
    // naming its scene.
    recipe.place = lineOf("scene");
    return recipe;
}

namespace {

// Adds one template, read from its source, to the pack's: a template being previewed wins over the
// baked one of the same key.
class PreviewTemplates final : public engine::TemplateLibrary {
public:
    PreviewTemplates(engine::ContentPack& pack, std::optional<engine::SceneTemplate> own)
        : _pack(pack), _own(std::move(own)) {}
    // The pointer to the own template refers into this object and is valid only as long as it
    // lives.
    const engine::SceneTemplate* FindTemplate(std::string_view key) override {
        if (_own && _own->key == key) return &*_own;
        return _pack.FindTemplate(key);
    }

private:
    // Not owned: the Stage whose pack this is must outlive the library. DrawSource declares the
    // Stage first for that reason.
    engine::ContentPack& _pack;
    std::optional<engine::SceneTemplate> _own;
};

// The app's systems, offscreen on a stepped clock, drawing one scene of the pack.
class Stage final {
public:
    // The comma expressions fix an order inside the initialisers: the driver call comes before the
    // window is created, and the window's context is made current before the pack is opened.
    Stage(const std::filesystem::path& pack, glm::ivec2 size)
        : _size(size),
          _window((engine::Window::KeepDriverLoaded(),
                   engine::Window::Create({.title = "pello-content", .size = size, .offscreen = true}))),
          _content((_window->MakeCurrent(), engine::ContentPack::Open(pack))),
          _runtime(engine::New<engine::SteppedClock>()),
          _scenes(_runtime),
          _tweens(_runtime),
          _physics(_runtime),
          _audio(_runtime, engine::AudioOutput::Silent),
          _drawing(_runtime, *_window),
          _documents(_content, app::LoadAppFonts(), "en", &Registry()) {
        _drawing.SetPictures(_content.Raw());
        _drawing.backgroundColor = Paper;
        // Frame() asks for each drawing itself and reads the picture back, so neither presenting
        // nor the runtime's own rendering is wanted.
        _drawing.SetPresents(false);
        _runtime.SetRendering(false);
    }
    engine::ContentPack& Content() { return *_content; }
    void LoadScene(const std::string& key) { _documents.Load(_scenes.ActiveScene(), key); }
    // Expands the templates while the objects are still plain data, then builds the document and
    // loads it into the active scene with the options of _documents.
    void Load(const engine::DataValue& objects, engine::TemplateLibrary& templates) {
        engine::LoadSceneDocument(_scenes.ActiveScene(),
                                  engine::ObjectDocument::FromData(engine::ExpandTemplates(objects, templates)),
                                  nullptr, _documents.Options());
    }
    // Moves the clock on and draws.
    engine::Image Frame(float seconds) {
        // Stepping comes before drawing, so the picture shows the state after `seconds`. A step of
        // 0 draws the scene without moving the clock on.
        _runtime.Step(seconds);
        _drawing.Render();
        return _drawing.GetRenderer().ReadScreen(_size);
    }

private:
    static engine::TypeRegistry& Registry() {
        // Filled once per process and never deleted, so that it outlives every Stage and is not
        // torn down at exit.
        static engine::TypeRegistry* const registry = [] {
            auto* made = new engine::TypeRegistry();
            app::RegisterSceneTypes(*made);
            return made;
        }();
        return *registry;
    }

    // Members are constructed in this order and destroyed in reverse. The window comes before the
    // pack that needs its context, and the runtime before the systems built on it; reordering them
    // would break the constructor.
    glm::ivec2 _size;
    engine::Ref<engine::Window> _window;
    engine::Ref<engine::ContentPack> _content;
    engine::Runtime _runtime;
    engine::SceneManager _scenes;
    engine::TweenSystem _tweens;
    engine::PhysicsWorld _physics;
    engine::AudioSystem _audio;
    engine::RenderSystem _drawing;
    app::ContentScenes _documents;
};

}  // namespace

namespace {

void RecordFrames(const std::filesystem::path& pack, const VideoRecipe& recipe, const std::filesystem::path& out) {
    Stage stage(pack, {recipe.width, recipe.height});
    stage.LoadScene(recipe.scene);
    engine::VideoEncodeSettings settings;
    settings.width = recipe.width;
    settings.height = recipe.height;
    settings.framesPerSecond = recipe.framesPerSecond;
    engine::TheoraEncoder encoder(out.string(), settings);
    // Rounds instead of truncating, so that a product just below a whole number does not lose a
    // frame. 2 seconds at 30 give 60 frames, the last of them showing the scene 59/30 seconds in.
    auto frames = static_cast<int64_t>(std::lround(recipe.duration * recipe.framesPerSecond));
    float step = 1.0f / static_cast<float>(recipe.framesPerSecond);
    // The first frame shows the scene as it starts; each later one a step of the clock on.
    for (int64_t frame = 0; frame < frames; ++frame) encoder.AddFrame(stage.Frame(frame == 0 ? 0.0f : step).Bytes());
    // Has to follow the last frame, as it completes the file.
    encoder.Finish();
}

engine::Image DrawSource(const std::filesystem::path& pack, const std::filesystem::path& file, glm::ivec2 size,
                         float seconds) {
    auto name = file.filename().string();
    bool isTemplate = name.ends_with(".template.yaml");
    if (!isTemplate && !name.ends_with(".scene.yaml"))
        throw std::runtime_error(fmt::format("{} is neither a *.scene.yaml nor a *.template.yaml", file.string()));
    Stage stage(pack, size);
    auto source = engine::YamlData::Parse(ReadFile(file), file.string());
    std::optional<engine::SceneTemplate> own;
    engine::DataValue objects = source;
    if (isTemplate) {
        std::string key = name.substr(0, name.size() - std::string_view(".template.yaml").size());
        // The key from the file name is also the one written into the small scene below, so that
        // its lookup finds this template before the pack's.
        own = engine::ReadSceneTemplate(source, key);
        // A null default marks a parameter that the using scene has to set, and a preview has no
        // such scene.
        for (const auto& [parameter, value] : own->parameters)
            if (value.IsNull())
                throw std::runtime_error(
                    fmt::format("template '{}' has no default for '{}': preview a scene that sets it", key, parameter));
        // A template has no camera of its own: the app's, looking at the origin.
        objects =
            engine::YamlData::Parse(fmt::format("- name: Camera\n  position: [0, 0, -10]\n"
                                                "  SceneCamera: {{ orthographicSize: 3.6, clearColor: \"#fff9ec\" }}\n"
                                                "- template: {}\n",
                                                key),
                                    file.string());
    }
    PreviewTemplates templates(stage.Content(), std::move(own));
    stage.Load(objects, templates);
    // Drawn before the loop, so that a preview at 0 seconds still has a picture.
    engine::Image shown = stage.Frame(0);
    // Small steps, as the app's frames are, so that animations and tweens move as they do there.
    constexpr float FrameSeconds = 1.0f / 60.0f;
    // The half frame makes the loop round to the nearest step despite float error: 0.1 seconds
    // takes 6 steps.
    for (float passed = 0; passed + FrameSeconds / 2 < seconds; passed += FrameSeconds)
        shown = stage.Frame(FrameSeconds);
    return shown;
}

}  // namespace

void RecordSceneVideo(const std::filesystem::path& pack, const VideoRecipe& recipe, const std::filesystem::path& out) {
    RecordFrames(pack, recipe, out);
    // Must come after RecordFrames has returned, since the Stage gives up its engine objects only
    // when it is destroyed.
    engine::ReleaseQueue::Drain();
}

engine::Image PreviewSceneSource(const std::filesystem::path& pack, const std::filesystem::path& file, glm::ivec2 size,
                                 float seconds) {
    // The picture is returned by value and so outlasts the Stage that drew it.
    auto shown = DrawSource(pack, file, size, seconds);
    engine::ReleaseQueue::Drain();
    return shown;
}

}  // namespace content_baker
