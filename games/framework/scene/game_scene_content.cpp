/*
 * Loads a game's authored scene and joins it to the parts the template built. The constructor
 * fetches the root objects that later look-ups walk. Audio may add a controller to the stored
 * parts, so it must run before PartsFor, which copies them for the game. Text look-ups hold on to
 * the pack and ask for the language anew each time.
 */
#include "games/framework/scene/game_scene_content.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "engine/core/type_name.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/ui/canvas.hpp"

namespace games {

GameSceneContent::GameSceneContent(engine::Scene& scene, const GameScene& parts, std::string key)
    : _scene(&scene), _parts(parts), _key(std::move(key)) {
    _roots = core::scene_tools::SceneContent::Load(scene, _key);
}

void GameSceneContent::PutCanvasesBeforeGameCamera() const {
    for (auto* root : _roots)
        if (auto* canvas = root->GetComponent<engine::Canvas>(); canvas && canvas->mode == engine::CanvasMode::Camera)
            canvas->camera = _parts.Camera;
}

std::string GameSceneContent::TypeName(const std::type_info& type) {
    if (const auto* registered = engine::TypeRegistry::Global().Find(type)) return registered->name;
    return engine::DemangledTypeName(type);
}

engine::Handle<core::audio::AudioController> GameSceneContent::Audio(const ClipsOf& clipsOf, bool tapSound,
                                                                     const AheadOf& aheadOf) {
    engine::Handle<core::audio::AudioController> audio = _parts.Audio;
    if (!audio) {
        audio = &_scene->CreateObject(GameSceneTemplate::AudioName).AddComponent<core::audio::AudioController>();
        // Kept in this object's own copy of the parts, from which PartsFor takes it; the GameScene
        // passed to the constructor does not change.
        _parts.Audio = audio;
    }
    audio->SetTapSoundEnable(tapSound);
    // Without a pack or a `clipsOf`, the controller keeps the clip source and prefetch it already
    // has.
    if (auto pack = Pack(); pack && clipsOf) {
        audio->clipSource = clipsOf(pack);
        // What reads ahead for another source would name other clips.
        audio->clipPrefetch = aheadOf ? aheadOf(pack) : nullptr;
    }
    return audio;
}

engine::Ref<engine::ContentPack> GameSceneContent::Pack() const {
    if (!core::scene_tools::SceneContent::IsInstalled()) return {};
    try {
        // Content can be installed and still have no pack to give; the logic_error thrown then is
        // treated as having none.
        return engine::Ref<engine::ContentPack>(&core::scene_tools::SceneContent::Pack());
    } catch (const std::logic_error&) {
        return {};
    }
}

GameParts GameSceneContent::PartsFor(Game& game) const {
    GameParts parts;
    parts.Services = _parts.Services;
    parts.Audio = _parts.Audio;
    parts.Camera = _parts.Camera;
    parts.Hand = _parts.Hand;
    parts.TutorialFader = _parts.TutorialFader;
    // The text function may outlive the game, so it holds a handle and answers in English once the
    // game is gone.
    engine::Handle<Game> shown(&game);
    parts.Texts = Texts(
        [shown] { return shown ? VoiceLanguage(shown->GameLanguage()) : services::localization::Language::English; });
    return parts;
}

GameSceneContent::TextOf GameSceneContent::Texts(std::function<services::localization::Language()> languageOf) const {
    // The pack is taken once, when the look-up is made; if there was none then, this function goes
    // on returning the keys themselves.
    return [pack = Pack(), languageOf = std::move(languageOf)](const std::string& key) -> std::string {
        if (!pack) return key;
        std::string language =
            GamePackClips::VoiceLanguageCode(languageOf ? languageOf() : services::localization::Language::English);
        return pack->HasText(key, language) ? pack->Text(key, language) : key;
    };
}

}  // namespace games
