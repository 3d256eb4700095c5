#pragma once
// A picture the child colours by rubbing over it: a black-and-white picture is shown, and wherever
// the finger passes the coloured version appears under a round brush. Once nine tenths of the
// coloured picture's visible pixels are uncovered the whole picture shows, a sound and particles
// play and DrawingFinished is raised, once. Ten seconds without drawing complete the picture by
// themselves. The pictures of each scenery come from a data asset, each once before any repeats.
// A game scene holds the part and drives it through SetLevelData and Reset.

#include "core/audio/audio_controller.hpp"
#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/game_play_input.hpp"
#include "games/framework/game_services.hpp"
#include "games/tracing/common/tracing_data.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace games::tracing {

struct DrawingData {
    EnvironmentType Environment = EnvironmentType::None;
    engine::AssetRef<engine::Sprite> ColorSprite;
    engine::AssetRef<engine::Sprite> BlackAndWhiteSprite;
    std::string Name;
    static void Fields(engine::FieldTable<DrawingData>& t);
};

class DrawingDataStorage {
public:
    static void Fields(engine::FieldTable<DrawingDataStorage>& t);
    // The next picture of the scenery: every one of its pictures once, in random order, before any
    // repeats; none when the scenery has no pictures.
    const DrawingData* GetDrawingData(EnvironmentType type) const;

    std::vector<DrawingData> _drawingsData;

private:
    // One deck per scenery, made on its first request.
    mutable std::map<EnvironmentType, foundation::RandomList<const DrawingData*>> _randomDrawingsDataDictionary;
};

class DrawGamePart final : public engine::Component {
public:
    // Alpha above which a pixel of the coloured picture is visible, and below which one of the
    // uncovered picture is still bare.
    static constexpr float VisibleAlpha = 0.1f;
    static constexpr float FinishedPercent = 90;
    static constexpr float IdleSeconds = 10;
    static constexpr float GrowTime = 1;
    static constexpr float PixelsPerUnit = 100;

    static void Fields(engine::FieldTable<DrawGamePart>& t);

    void Construct(std::shared_ptr<IGamePlayInput> gamePlayInput, engine::Handle<core::audio::AudioController> audio,
                   std::shared_ptr<IVibration> vibration);

    // A new picture of the scenery grows in, input locked while it does; throws std::runtime_error
    // when the scenery has no pictures.
    void SetLevelData(EnvironmentType environment);
    // Hidden again: the handlers removed, the idle wait and the drawing sound stopped, input free.
    void Reset();
    // Uncovers the picture along a polyline of world points over `duration` seconds.
    engine::Task<> MoveAlongPathAsync(std::vector<glm::vec3> points, float duration);

    // Uncovers the disc around a world point, and finishes the picture past nine tenths.
    void DrawAtInputPosition(float x, float y);
    // Uncovers the disc of `radius` texture pixels around (cx, cy).
    void DrawCircle(int cx, int cy, float radius);
    glm::ivec2 ToPixel(float x, float y) const;

    const DrawingData* CurrentDrawing() const noexcept { return _drawingData; }
    bool UserDrawnAnything() const noexcept { return _userDrawnAnything; }
    bool IsFinished() const noexcept { return _finished; }
    int DrawnPixels() const noexcept { return _drawnPixels; }
    int TotalTemplatePixels() const noexcept { return _totalTemplatePixels; }
    const engine::Ref<engine::Texture>& ImageTexture() const noexcept { return _imageTexture2D; }
    engine::Event<>& DrawingStarted() { return _drawingStarted; }
    engine::Event<>& DrawingFinished() { return _drawingFinished; }

    engine::AssetRef<DrawingDataStorage> _drawingDataStorage;
    float _brushSize = 10;
    engine::Handle<engine::SpriteRenderer> _imageSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> _backgroundSpriteRenderer;
    engine::Handle<engine::SceneObject> _flyCirclesParticle;
    engine::Handle<engine::ParticleSystem> _drawingEndParticles;

protected:
    void OnDestroyed() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnDrag(float distance, const GameRaycastHit& hit, const GameRaycastHit2D& hit2D, const engine::Ray3& ray);
    void OnClick(const GameRaycastHit& hit, const GameRaycastHit2D& hit2D, const engine::Ray3& ray);
    void OnFingerDown(const GameRaycastHit&, const GameRaycastHit2D&, const engine::Ray3&);
    void OnFingerUp(const GameRaycastHit&, const GameRaycastHit2D&, const engine::Ray3&);
    void StartIdleWait();
    void CancelIdleWait();
    engine::Task<> IdleWaitAsync(engine::CancellationToken token);
    engine::Task<> GrowAsync();
    void Finish();
    void StopDrawingSound();
    void SetLock(bool locked);

    std::shared_ptr<IGamePlayInput> _gamePlayInput;
    engine::Handle<core::audio::AudioController> _audioController;
    std::shared_ptr<IVibration> _vibration;
    const DrawingData* _drawingData = nullptr;
    engine::Ref<engine::Texture> _imageTexture2D;
    engine::Ref<engine::Sprite> _imageSprite;
    engine::Image _templatePixels;
    int _totalTemplatePixels = 0;
    int _drawnPixels = 0;
    engine::Ref<services::audio::IAudioStream> _drawingAudioStream;
    bool _drawVibrationPlayed = false;
    bool _userDrawnAnything = false;
    bool _finished = false;
    bool _subscribed = false;
    std::optional<engine::CancellationSource> _cancellationTokenSource;
    engine::Ref<engine::Tween> _growSequence;
    engine::ListenerId _drag = 0, _fingerDown = 0, _fingerUp = 0, _click = 0;
    engine::Event<> _drawingStarted;
    engine::Event<> _drawingFinished;
};

}  // namespace games::tracing
