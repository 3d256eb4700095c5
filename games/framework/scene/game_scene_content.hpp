#pragma once
// What every game's scene builder does over the game-scene template: it loads the game's authored
// scene from the content pack, finds its Game among the loaded objects, hands the scene's audio
// controller the game's clips, and constructs the game with the template's parts last (services,
// audio, camera, hand, tutorial overlay, texts in the game's language). A builder reads:
//
//     GameSceneContent content(scene, parts, SceneKey);
//     content.Audio(&ClipSource, false);
//     return content.Construct(content.Find<MemoryCardsGame>());

#include "core/audio/audio_controller.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "services/localization/language.hpp"

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace games {

class GameSceneContent final {
public:
    using ClipsOf = std::function<GamePackClips::Source(engine::Ref<engine::ContentPack> pack)>;
    using AheadOf = std::function<GamePackClips::Ahead(engine::Ref<engine::ContentPack> pack)>;
    using TextOf = std::function<std::string(const std::string& key)>;

    // Adds the content scene of `key` to `scene`. Throws std::logic_error when no content is
    // installed, and the loader's DataError for a faulty scene.
    GameSceneContent(engine::Scene& scene, const GameScene& parts, std::string key);

    const std::string& Key() const noexcept { return _key; }
    const std::vector<engine::SceneObject*>& Roots() const noexcept { return _roots; }

    // The component of type T on the last root that has one, or null.
    template <class T>
    T* FindOptional() const {
        T* found = nullptr;
        for (auto* root : _roots)
            if (auto* component = root->GetComponent<T>()) found = component;
        return found;
    }
    // As FindOptional; throws std::logic_error naming the scene when no root has one.
    template <class T>
    T& Find() const {
        if (T* found = FindOptional<T>()) return *found;
        throw std::logic_error("The scene " + _key + " has no " + TypeName(typeid(T)));
    }

    // The scene's audio controller (the template's; a new one when the template made none) playing
    // the clips `clipsOf` makes of the pack. Without `tapSound` it sounds no tap of its own on each
    // touch: for games that sound their own on what a touch takes. What `aheadOf` makes reads the
    // same clips ahead (AudioController::PrefetchSound); without it, nothing is read ahead.
    engine::Handle<core::audio::AudioController> Audio(const ClipsOf& clipsOf, bool tapSound = true,
                                                       const AheadOf& aheadOf = {});

    // Lays every root canvas of camera mode before the game's camera, so that what it shows shares
    // one world with the game's objects and the hand (an icon bar, a basket's labels).
    void PutCanvasesBeforeGameCamera() const;

    // The installed pack; null when scenes come without one.
    engine::Ref<engine::ContentPack> Pack() const;
    // The pack's written text of a key in the language `languageOf` gives at each look-up (in
    // English where that language lacks it); the key itself where the pack has no such text.
    TextOf Texts(std::function<services::localization::Language()> languageOf) const;

    // Constructs the game with the template's parts; the game is the scene's controller.
    template <class GameT>
    GameT& Construct(GameT& game) const {
        game.Construct(PartsFor(game));
        return game;
    }
    // The parts a game is constructed with; its texts follow the game's language.
    GameParts PartsFor(Game& game) const;

private:
    // The registered name of a component type, or its name in C++.
    static std::string TypeName(const std::type_info& type);

    engine::Scene* _scene;
    GameScene _parts;
    std::string _key;
    std::vector<engine::SceneObject*> _roots;
};

}  // namespace games
