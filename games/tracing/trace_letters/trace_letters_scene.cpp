#include "games/tracing/trace_letters/trace_letters_scene.hpp"

#include "games/framework/game_scene_content.hpp"
#include "games/framework/symbols_audio.hpp"

#include <fmt/format.h>

namespace games::tracing {

std::string TraceLettersScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<TraceSymbolsAudioEnum>() && !localized) return fmt::format("TraceSymbols_{}", key.Name());
    if (key.Is<LetterAudioEnum>()) {
        int place = static_cast<int>(key.Value());
        if (place < 1 || place > 26) return {};
        return fmt::format("Letter_{}_sound", static_cast<char>('a' + place - 1));
    }
    return key.Name();
}

GamePackClips::Source TraceLettersScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

TraceLettersGame& TraceLettersScene::Build(engine::Scene& scene, const GameScene& parts) {
    GameSceneContent content(scene, parts, SceneKey);
    auto& game = content.Find<TraceLettersGame>();
    std::shared_ptr<const StrokeGlyphs> glyphs;
    if (auto pack = content.Pack()) glyphs = StrokeGlyphs::Load(*pack);
    game.SetSceneParts(content.Audio(&ClipSource, false), std::move(glyphs));
    return content.Construct(game);
}

}  // namespace games::tracing
