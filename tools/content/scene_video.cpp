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
#include "engine/scene_render/render_system.hpp"
#include "engine/sound/audio_system.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/video/theora_encoder.hpp"
#include "engine/window/window.hpp"
#include "tools/content/atomic_file.hpp"

#include <fmt/format.h>

#include <cmath>

namespace content_baker {
namespace {

// The paper colour behind everything (#FFF9EC), as in the app.
constexpr glm::vec4 Paper{1.0f, 249 / 255.0f, 236 / 255.0f, 1.0f};
constexpr float LongestSeconds = 60;

// The recipe as written.
struct RecipeFields {
    std::string scene;
    float duration = 0;
    glm::vec2 size{1280, 720};
    int framesPerSecond = 30;

    static void Fields(engine::FieldTable<RecipeFields>& t) {
        t.Add("scene", &RecipeFields::scene).Required();
        t.Add("duration", &RecipeFields::duration).Required();
        t.Add("size", &RecipeFields::size);
        t.Add("framesPerSecond", &RecipeFields::framesPerSecond);
    }
};

}  // namespace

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
    if (!(fields.duration > 0 && fields.duration <= LongestSeconds)) {
        diagnostics.Error(lineOf("duration"),
                          fmt::format("a video lasts more than 0 and at most {} seconds", LongestSeconds));
        valid = false;
    }
    if (fields.framesPerSecond < 1 || fields.framesPerSecond > 60) {
        diagnostics.Error(lineOf("framesPerSecond"), "a video has 1 to 60 frames a second");
        valid = false;
    }
    int width = static_cast<int>(fields.size.x), height = static_cast<int>(fields.size.y);
    if (width != fields.size.x || height != fields.size.y || width < 16 || height < 16 || width > 3840 ||
        height > 2160 || width % 2 || height % 2) {
        diagnostics.Error(lineOf("size"), "a video's size is even whole pixels, 16 to 3840 by 2160");
        valid = false;
    }
    if (!valid) return std::nullopt;
    auto name = file.filename().string();
    VideoRecipe recipe{fields.scene,
                       fields.duration,
                       width,
                       height,
                       fields.framesPerSecond,
                       name.substr(0, name.size() - std::string_view(".video.yaml").size()),
                       group,
                       place};
    recipe.place = lineOf("scene");
    return recipe;
}

void RecordSceneVideo(const std::filesystem::path& pack, const VideoRecipe& recipe, const std::filesystem::path& out) {
    glm::ivec2 size{recipe.width, recipe.height};
    auto window = engine::Window::Create({.title = "pello-content", .size = size, .offscreen = true});
    window->MakeCurrent();
    engine::TypeRegistry registry;
    app::RegisterSceneTypes(registry);
    auto content = engine::ContentPack::Open(pack);
    {
        engine::Runtime runtime(engine::New<engine::SteppedClock>());
        engine::SceneManager scenes(runtime);
        engine::TweenSystem tweens(runtime);
        engine::PhysicsWorld physics(runtime);
        engine::AudioSystem audio(runtime, engine::AudioOutput::Silent);
        engine::RenderSystem drawing(runtime, *window);
        drawing.SetPictures(content.Raw());
        drawing.backgroundColor = Paper;
        drawing.SetPresents(false);
        runtime.SetRendering(false);
        app::ContentScenes documents(content, app::LoadAppFonts(), "en", &registry);
        documents.Load(scenes.ActiveScene(), recipe.scene);

        engine::VideoEncodeSettings settings;
        settings.width = recipe.width;
        settings.height = recipe.height;
        settings.framesPerSecond = recipe.framesPerSecond;
        engine::TheoraEncoder encoder(out.string(), settings);
        auto frames = static_cast<int64_t>(std::lround(recipe.duration * recipe.framesPerSecond));
        float step = 1.0f / static_cast<float>(recipe.framesPerSecond);
        for (int64_t frame = 0; frame < frames; ++frame) {
            // The first frame shows the scene as it starts; each later one a step of the clock on.
            runtime.Step(frame == 0 ? 0.0f : step);
            drawing.Render();
            auto pixels = drawing.GetRenderer().ReadScreen(size);
            encoder.AddFrame(pixels.Bytes());
        }
        encoder.Finish();
    }
    engine::ReleaseQueue::Drain();
}

}  // namespace content_baker
