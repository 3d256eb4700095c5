#pragma once
// A picture the child colours by rubbing over it: its black-and-white version shows, and wherever
// the finger passes a round brush uncovers the colour version on a layer of its own. The share
// coloured is kept as the brush goes: each visible pixel of the colour picture (alpha above a
// tenth) is counted once, the first time it is uncovered, so no dab rescans the picture. Once nine
// tenths are uncovered the whole colour picture shows, the finish sound and particles play, the
// input locks and OnFinished runs, once.
//
// Games derive their colouring part from it: what picture, when, and what a dab or a finish means
// for the game (hints, an idle completion) is theirs, through the hooks below. Pixels are counted
// from the bottom row, and the layer's sprite has 100 pixels a unit with its pivot in the centre;
// the layer's own scale and rotation are not taken into account between world and pixels.

#include "core/audio/audio_controller.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/framework/scene/game_services.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace games::colouring {

// The sounds of a colouring: the picture appears, the brush is moving (looped while a finger
// colours), and the picture is complete. Unset keys play nothing.
struct ColouringSounds {
    engine::EnumKey Shown;
    engine::EnumKey Drawing;
    engine::EnumKey Finished;
};

class ColouringPicture : public engine::Component {
public:
    // Alpha above which a pixel of the colour picture is visible, and at or below which one of the
    // layer is still bare: a tenth, in bytes.
    static constexpr uint8_t VisibleAlphaByte = 25;
    static constexpr float FinishedPercent = 90;
    static constexpr float PixelsPerUnit = 100;
    // The spot a hint points at is searched on a grid of this many pixels, and its brush circle
    // sampled every few pixels; a spot needs more than a few bare pixels to count.
    static constexpr int SearchStep = 30;
    static constexpr int SampleStep = 3;
    static constexpr int MinimumUnpainted = 10;

    static void Fields(engine::FieldTable<ColouringPicture>& t);

    void Construct(std::shared_ptr<IGamePlayInput> gamePlayInput, engine::Handle<core::audio::AudioController> audio,
                   std::shared_ptr<IVibration> vibration);
    void SetSounds(ColouringSounds sounds) { _sounds = sounds; }

    // Uncovers the picture along a polyline of world points over `duration` seconds, the time
    // shared out by the segments' lengths; each frame dabs where the line has reached.
    engine::Task<> MoveAlongPathAsync(std::vector<glm::vec3> points, float duration);
    // A dab at a world point; finishes the picture past nine tenths. `byChild`: a touch made it
    // (and not a tutorial's path).
    void DrawAtInputPosition(float x, float y, bool byChild = true);
    // Uncovers the disc of `radius` texture pixels (rounded up) around (cx, cy), inside the picture.
    void DrawCircle(int cx, int cy, float radius);
    glm::ivec2 ToPixel(float x, float y) const;
    glm::vec2 ToWorld(glm::ivec2 pixel) const;
    // Of the pixels on the search grid still to colour, the one with most left around it within
    // the brush (the first on ties, lowest x then lowest y), as a world point; the picture's
    // bottom-left pixel when none is left.
    glm::vec2 FindUnpaintedArea() const;
    // Every third pixel within the circle that is visible and still bare.
    int QuickCountUnpaintedPixels(int cx, int cy, int radius) const;

    bool IsFinished() const noexcept { return _finished; }
    int DrawnPixels() const noexcept { return _drawnPixels; }
    int TotalTemplatePixels() const noexcept { return _totalTemplatePixels; }
    const engine::Ref<engine::Texture>& ImageTexture() const noexcept { return _imageTexture2D; }
    engine::SpriteRenderer* ImageRenderer() const { return _imageSpriteRenderer.TryGet(); }

    float _brushSize = 10;
    engine::Handle<engine::SpriteRenderer> _imageSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> _backgroundSpriteRenderer;
    engine::Handle<engine::SceneObject> _flyCirclesParticle;
    engine::Handle<engine::ParticleSystem> _drawingEndParticles;

protected:
    // Shows the black-and-white picture with an empty colour layer over it, both at no size, locks
    // the input and takes the touches; GrowAsync then brings them in.
    void ShowPicture(const engine::Sprite& colour, engine::Ref<engine::Sprite> blackAndWhite);
    // The same from the colour picture's pixels (ColourPixels), for a caller that lets the picture
    // itself go before the colour layer is made, so that the two are not in memory together.
    void ShowPicture(engine::Image colour, engine::Ref<engine::Sprite> blackAndWhite);
    // The pixels of the picture in colour that the brush uncovers.
    static engine::Image ColourPixels(const engine::Sprite& colour);
    // Grows both layers to their size over `seconds`, with the appearing sound. Completes when
    // grown; the input is then free unless the picture was finished meanwhile.
    engine::Task<> GrowAsync(float seconds);
    // Hidden again, the layers' objects put away and the colour layer let go: the touches let go,
    // the drawing sound stopped, the input free.
    void HidePicture();
    void SetLock(bool locked);
    // Counts the whole picture as coloured and finishes it, as a last dab would; nothing for a
    // picture without visible pixels.
    void FinishWhole();

    // A dab was made; the picture may have finished with it.
    virtual void OnDabbed(bool /*byChild*/) {}
    virtual void OnFinished() {}
    virtual void OnFingerLifted() {}
    // A sound of the effects group, and the pulse of a touch that starts colouring: through the
    // audio controller and vibration given to Construct, unless a game plays them its own way.
    virtual engine::Ref<services::audio::IAudioStream> PlaySound(engine::EnumKey key);
    virtual void VibrateTouch();

    void OnDestroyed() override;

    std::shared_ptr<IGamePlayInput> _gamePlayInput;
    engine::Handle<core::audio::AudioController> _audioController;
    std::shared_ptr<IVibration> _vibration;

private:
    void Subscribe();
    void Unsubscribe();
    void OnDrag(float distance, const GameRaycastHit& hit, const GameRaycastHit2D& hit2D, const engine::Ray3& ray);
    void OnClick(const GameRaycastHit& hit, const GameRaycastHit2D& hit2D, const engine::Ray3& ray);
    void OnFingerDown(const GameRaycastHit&, const GameRaycastHit2D&, const engine::Ray3&);
    void OnFingerUp(const GameRaycastHit&, const GameRaycastHit2D&, const engine::Ray3&);
    void Finish();
    void StopDrawingSound();
    engine::Ref<services::audio::IAudioStream> Play(engine::EnumKey key);
    bool IsBareAndVisible(const engine::Image& layer, int x, int y) const;

    ColouringSounds _sounds;
    engine::Ref<engine::Texture> _imageTexture2D;
    engine::Ref<engine::Sprite> _imageSprite;
    engine::Image _templatePixels;
    int _totalTemplatePixels = 0;
    int _drawnPixels = 0;
    HeldSound _drawingAudioStream;
    bool _drawVibrationPlayed = false;
    bool _finished = false;
    bool _subscribed = false;
    engine::Ref<engine::Tween> _growSequence;
    engine::ListenerId _drag = 0, _fingerDown = 0, _fingerUp = 0, _click = 0;
};

}  // namespace games::colouring
