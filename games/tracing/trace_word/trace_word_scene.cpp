/*
 * Assembles the word tracing scene and hands the game its glyphs, sounds and word times. Build
 * wires a timing lookup into the game, which goes through Timings to turn the pack's word times
 * into JSON text. Without a pack the glyphs stay null and each lookup gives no timings.
 */
#include "games/tracing/trace_word/trace_word_scene.hpp"

#include "games/tracing/common/tracing_scene.hpp"

#include <nlohmann/json.hpp>

namespace games::tracing {

GamePackClips::Source TraceWordScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return TracingClipSource(std::move(pack));
}

std::optional<std::string> TraceWordScene::Timings(const engine::ContentPack& pack, const std::string& voice,
                                                   services::localization::Language language) {
    auto timings = GamePackClips::Timings(pack, voice, language);
    if (!timings) return std::nullopt;
    // Starting from an array makes a voice line without words give "[]", distinct from the empty
    // result for missing timings.
    auto words = nlohmann::json::array();
    for (const auto& word : timings->WordsData())
        words.push_back({{"word", word.Word}, {"start_time", word.StartTime}, {"end_time", word.EndTime}});
    return words.dump();
}

TraceWordGame& TraceWordScene::Build(engine::Scene& scene, const GameScene& parts) {
    GameSceneContent content(scene, parts, SceneKey);
    auto& game = content.Find<TraceWordGame>();
    auto pack = content.Pack();
    std::shared_ptr<const StrokeGlyphs> glyphs;
    if (pack) glyphs = StrokeGlyphs::Load(*pack);
    engine::Handle<TraceWordGame> handle(&game);
    // The game is handed a closure over this, so it holds a handle rather than a reference. The
    // language is read at each lookup, not fixed while the scene is built.
    auto languageOf = [handle] { return handle ? handle->GameLanguage() : services::localization::Language::English; };
    TraceWordGame::TimingsOf timings = [pack, languageOf](const std::string& voice) -> std::optional<std::string> {
        if (!pack) return std::nullopt;
        return Timings(*pack, voice, languageOf());
    };
    game.ShapeSystem()._camera = parts.Camera;
    content.Audio(&ClipSource, false);
    game.SetGlyphs(std::move(glyphs));
    game.SetSceneKey(content.Key());
    game.SetTimings(std::move(timings));
    return content.Construct(game);
}

}  // namespace games::tracing
