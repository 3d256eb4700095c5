#pragma once
// One colour pop picture, as a level's scene shows it: item pictures stand at the letter places and
// pop into their letters, the tiles grow in under the picture, each match brings its item back,
// says its word and colours its part of the picture, and when every letter is matched the rest is
// coloured and the scene plays its closing animation. A tap on a letter says its name, a tap on a
// matched place the item's word.

#include "engine/animator/animator.hpp"
#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/drawing_cache.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/color_pop/color_pop_data.hpp"
#include "games/color_pop/color_pop_symbols.hpp"
#include "games/elements/fun/lip_sync.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"

#include <string>
#include <vector>

namespace games::color_pop {

class GameSceneController final : public engine::Component {
public:
    static constexpr const char* ShowParameter = "Show";
    static constexpr float IntroStartSeconds = 0.5f;
    static constexpr float ItemPopSeconds = 0.5f;
    static constexpr float ItemStepSeconds = 0.6f;
    static constexpr float ItemReturnSeconds = 0.3f;
    static constexpr float MaskRevealSeconds = 1;
    static constexpr float SparkleHeight = 0.75f;
    static constexpr float FinalStartSeconds = 1.5f;
    static constexpr float FinalAnimationSeconds = 8;
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseSeconds = 0.5f;
    static constexpr int PulseCycles = 2;
    static constexpr float SamePlace = 0.01f;

    static void Fields(engine::FieldTable<GameSceneController>& t);

    void Initialize(const LevelData& level, std::vector<LetterData>& letters, engine::Handle<GamePartHost> host);
    void Reset();

    SymbolsController& Symbols() const { return _symbolsController.Get(); }
    int SymbolsCount() const { return _symbolsController->SymbolsCount(); }
    // The item pictures, by letter position.
    const std::vector<engine::Handle<engine::SpriteRenderer>>& ItemSprites() const noexcept {
        return _instantiatedSymbolSprites;
    }
    int SymbolsPlaced() const noexcept { return _symbolsPlaced; }
    // The tiles have grown in and the child may play.
    bool IsIntroduced() const noexcept { return _introduced; }
    bool IsFinishing() const noexcept { return _finishing; }
    // The letters shown, by letter position (the tiles' order is shuffled apart).
    const std::vector<LetterData>& Letters() const noexcept { return _uniqueLettersData; }

    engine::Event<>& AllSymbolsPlaced() noexcept { return _allSymbolsPlaced; }
    engine::Event<>& GameCompleted() noexcept { return _gameCompleted; }

protected:
    void OnDestroyed() override;

private:
    engine::Task<> ShowSymbolsAnimationAsync();
    engine::Task<> PlayFinalAnimationAsync(engine::Ref<engine::Tween> lastPartShown);
    engine::Task<> SayWordWhenBackAsync(engine::Ref<engine::Tween> grow, ColorPopAudioEnum word);
    void OnSymbolPlaced(glm::vec2 position, int index);
    void OnSymbolClicked();
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void PlayPop(glm::vec3 at);
    // Grows the mask of the part at `index`; the growing, or null when there is no such mask.
    engine::Ref<engine::Tween> RevealMask(int index);
    void ShowDrawingPart(int index);
    // The parts in colour that the masks reveal one by one (the whole picture is read at the finish
    // alone), each shown when its part is; null for a part without one.
    engine::SpriteRenderer* RevealedPicture(size_t index) const;
    // Lets go of what was read ahead of the parts not shown.
    void ReleasePartsReadAhead();
    // The whole picture in colour, the last of the parts; null when the scene has none.
    engine::SpriteRenderer* FinishedPicture() const;
    void SettleFinishedPicture();
    void StopVoice();
    void KillPulse();
    void Unsubscribe();
    const LetterData* LetterShownBy(const engine::SpriteRenderer& sprite) const;

    engine::Handle<engine::Animator> _sceneAnimator;
    engine::Handle<SymbolsController> _symbolsController;
    // Keeps the page with its parts and masks as one picture while they are revealed; it goes with
    // them once the whole picture covers them.
    engine::Handle<engine::DrawingCache> _drawingCache;
    std::vector<engine::Handle<engine::SceneObject>> _drawingPartMasks;
    // What each mask reveals, by the same index; hidden until its reveal starts, so that a page
    // draws only the colour it shows.
    std::vector<engine::Handle<engine::SceneObject>> _drawingParts;
    engine::Handle<engine::ParticleSystem> _drawingPartParticle;
    std::vector<engine::Handle<engine::ParticleSystem>> _symbolPlacedParticles;
    engine::Handle<engine::SpriteRenderer> _symbolSpritePrefab;
    engine::Handle<fun::AnimationEventMusicPlayer> _animationEventMusicPlayer;

    std::vector<engine::Handle<engine::SpriteRenderer>> _instantiatedSymbolSprites;
    engine::Handle<GamePartHost> _host;
    std::vector<LetterData> _uniqueLettersData;
    int _symbolsPlaced = 0;
    bool _introduced = false;
    bool _finishing = false;
    bool _subscribed = false;
    HeldSound _audioStream;
    engine::Ref<engine::Tween> _pulsationTween;
    engine::Handle<engine::SceneObject> _pulsed;
    glm::vec3 _pulsedScale{1};
    engine::Event<> _allSymbolsPlaced;
    engine::Event<> _gameCompleted;
};

}  // namespace games::color_pop
