#pragma once
// The castle of the colour fish game: parts of three tones that lose the level's colour one by one
// in the intro and get it back one per fish brought home; at the end a whole copy takes its place
// and moves to the middle.

#include "core/audio/audio_controller.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/color_fish/color_fish_data.hpp"

#include <memory>

namespace games::color_fish {

struct CastleParts {
    engine::Handle<engine::SceneObject> CastlePartHolder;
    std::vector<engine::Handle<engine::SpriteRenderer>> LightParts;
    std::vector<engine::Handle<engine::SpriteRenderer>> MediumParts;
    std::vector<engine::Handle<engine::SpriteRenderer>> DarkParts;
    static void Fields(engine::FieldTable<CastleParts>& t);
    void SetColors(const CastleColors& colors) const;
};

class CastleBehaviour final : public engine::Component {
public:
    static constexpr float IntroDelay = 0.5f;
    static constexpr float PartStep = 0.15f;
    static constexpr float FinishSeconds = 0.6f;
    static constexpr glm::vec3 FinishPosition{0, -2.25f, 0};

    static void Fields(engine::FieldTable<CastleBehaviour>& t);

    void InitializeData(engine::Handle<core::audio::AudioController> audio, std::shared_ptr<MiniGameSettings> settings);
    void InitializeCastle(const CastleColors& colors);
    engine::Task<> StartGamePlayAsync();
    std::vector<glm::vec3> GetCastlePartsPositions() const;
    glm::vec3 GetCastlePartPosition() const;
    void OnFishEnteredCastle();
    void SetFishReaction();
    engine::Task<> MoveCastleToFinishPositionAsync();

    int ActivePartIndex() const noexcept { return _activeCastlePartIndex; }
    const std::vector<CastleParts>& Parts() const noexcept { return _castleParts; }
    const std::vector<CastleParts>& OverlayParts() const noexcept { return _overlayCastleParts; }
    engine::SceneObject& CastleHolder() const { return _castleHolder.Get(); }
    engine::SceneObject& OverlayCastleHolder() const { return _overlayCastleHolder.Get(); }

protected:
    // Refuses a castle without parts, or with fewer colour-change effects than parts.
    void OnCreated() override;

private:
    void PlayPartParticles(size_t index);

    std::vector<CastleParts> _castleParts;
    std::vector<engine::Handle<engine::ParticleSystem>> _colorChangeParticles;
    CastleColors _startCastleColors;
    std::vector<engine::Handle<engine::SpriteRenderer>> _flagParts;
    engine::Handle<engine::SceneObject> _castleHolder;
    engine::Handle<engine::SceneObject> _overlayCastleHolder;
    std::vector<CastleParts> _overlayCastleParts;

    int _activeCastlePartIndex = 0;
    std::shared_ptr<MiniGameSettings> _gameSettings;
    engine::Handle<core::audio::AudioController> _audioController;
};

}  // namespace games::color_fish
