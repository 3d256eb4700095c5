/*
 * Uncovers a colour picture by copying discs of its pixels onto a blank layer of the same size,
 * drawn over the black-and-white one. ShowPicture builds the layer and subscribes to the input,
 * GrowAsync scales both renderers up and unlocks it, and HidePicture undoes all of this. Drags,
 * clicks and MoveAlongPathAsync all end in DrawAtInputPosition, which turns a world point into a
 * pixel, lets DrawCircle copy and count, and calls Finish once the share is reached. The template
 * pixels, the layer texture and the two counters are the shared state; without a layer texture,
 * dabs and searches do nothing.
 */
#include "games/elements/colouring/colouring_picture.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

#include <algorithm>
#include <cmath>

namespace games::colouring {
namespace {

// Exact opposites around the same limit: alpha 25 is still bare, 26 is visible. The counting
// relies on this, since a visible pixel copied to the layer is from then on no longer bare there.
bool IsVisible(glm::u8vec4 pixel) { return pixel.a > ColouringPicture::VisibleAlphaByte; }
bool IsBare(glm::u8vec4 pixel) { return pixel.a <= ColouringPicture::VisibleAlphaByte; }

// A copy of the sprite's own pixels, to read and copy from. The picture keeps no copy of its own
// for it: it is drawn, if at all, from the GPU alone.
engine::Image ReadableCopy(const engine::Sprite& sprite) {
    // A sprite may be one part of a larger texture. Only its own rectangle is copied then, shifted
    // so that its corner becomes (0, 0); a sprite that fills its texture needs no second copy.
    auto rect = sprite.Rect();
    engine::Image source = sprite.SourceTexture()->CopyPixels();
    if (rect == source.Bounds()) return source;
    engine::Image copy(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) copy.Set(x, y, source.At(rect.x + x, rect.y + y));
    return copy;
}

}  // namespace

void ColouringPicture::Fields(engine::FieldTable<ColouringPicture>& t) {
    t.Add("brushSize", &ColouringPicture::_brushSize);
    t.Add("imageSpriteRenderer", &ColouringPicture::_imageSpriteRenderer).Required();
    t.Add("backgroundSpriteRenderer", &ColouringPicture::_backgroundSpriteRenderer).Required();
    t.Add("flyCirclesParticle", &ColouringPicture::_flyCirclesParticle);
    t.Add("drawingEndParticles", &ColouringPicture::_drawingEndParticles);
}

// Has to come before ShowPicture for touches to work, as Subscribe does nothing without an input.
// Audio and vibration may be missing; the calls that use them then do nothing.
void ColouringPicture::Construct(std::shared_ptr<IGamePlayInput> gamePlayInput,
                                 engine::Handle<core::audio::AudioController> audio,
                                 std::shared_ptr<IVibration> vibration) {
    _gamePlayInput = std::move(gamePlayInput);
    _audioController = std::move(audio);
    _vibration = std::move(vibration);
}

engine::Ref<services::audio::IAudioStream> ColouringPicture::PlaySound(engine::EnumKey key) {
    if (!_audioController) return {};
    return _audioController->PlaySound(key);
}

void ColouringPicture::VibrateTouch() {
    if (_vibration) _vibration->VibrateInteraction();
}

// An unset key stops here, so an override of PlaySound is only asked for keys that are set.
engine::Ref<services::audio::IAudioStream> ColouringPicture::Play(engine::EnumKey key) {
    return key.IsSet() ? PlaySound(key) : engine::Ref<services::audio::IAudioStream>();
}

void ColouringPicture::SetLock(bool locked) {
    if (_gamePlayInput) _gamePlayInput->SetIsLock(locked);
}

engine::Image ColouringPicture::ColourPixels(const engine::Sprite& colour) { return ReadableCopy(colour); }

void ColouringPicture::ShowPicture(const engine::Sprite& colour, engine::Ref<engine::Sprite> blackAndWhite) {
    ShowPicture(ReadableCopy(colour), std::move(blackAndWhite));
}

// Can be called again without HidePicture: Subscribe adds no second set of listeners, and the
// layer, the counters and the finished mark all start afresh.
void ColouringPicture::ShowPicture(engine::Image colour, engine::Ref<engine::Sprite> blackAndWhite) {
    SetLock(true);
    Subscribe();
    _finished = false;
    _templatePixels = std::move(colour);
    // The layer has exactly the template's size, so one pair of coordinates serves both images in
    // the drawing and searching code.
    _imageTexture2D = engine::Texture::FromImage(engine::Image(_templatePixels.Width(), _templatePixels.Height()),
                                                 {.mipmaps = false});
    _imageSprite = engine::Sprite::Whole(_imageTexture2D, {0.5f, 0.5f}, PixelsPerUnit);
    _imageSpriteRenderer->sprite = _imageSprite;
    _backgroundSpriteRenderer->sprite = std::move(blackAndWhite);
    _drawnPixels = 0;
    _totalTemplatePixels = 0;
    // Counted once here, as the fixed total that _drawnPixels is later measured against.
    // Transparent surroundings are left out, so the child need not rub over them.
    for (int y = 0; y < _templatePixels.Height(); ++y)
        for (int x = 0; x < _templatePixels.Width(); ++x)
            if (IsVisible(_templatePixels.At(x, y))) ++_totalTemplatePixels;
    for (auto* renderer : {_imageSpriteRenderer.TryGet(), _backgroundSpriteRenderer.TryGet()}) {
        renderer->Owner().SetActive(true);
        renderer->SetEnabled(true);
        // The size GrowAsync starts from; until it has run, the picture is present but cannot be
        // seen.
        renderer->GetTransform().SetLocalScale(glm::vec3(0));
    }
}

engine::Task<> ColouringPicture::GrowAsync(float seconds) {
    auto* image = _imageSpriteRenderer.TryGet();
    auto* background = _backgroundSpriteRenderer.TryGet();
    if (!image || !background) co_return;
    Play(_sounds.Shown);
    auto grow = engine::New<engine::Sequence>();
    grow->Append(engine::DoScale(image->GetTransform(), glm::vec3(1), seconds));
    // Joined rather than appended, so both layers grow side by side and the whole takes `seconds`,
    // not twice that.
    grow->Join(engine::DoScale(background->GetTransform(), glm::vec3(1), seconds));
    grow->SetTarget(Owner());
    // Kept so that HidePicture and OnDestroyed can stop the growth midway.
    _growSequence = grow;
    co_await *grow;
    // A picture finished while it grew keeps the input locked.
    if (!_finished) SetLock(false);
}

void ColouringPicture::HidePicture() {
    StopDrawingSound();
    foundation::TweenExtensions::KillIfPlaying(_growSequence, false);
    SetLock(false);
    if (auto* particle = _flyCirclesParticle.TryGet()) particle->SetActive(false);
    // Put away whole, so that a collider catching the touches over the picture catches no more.
    for (auto* renderer : {_imageSpriteRenderer.TryGet(), _backgroundSpriteRenderer.TryGet()})
        if (renderer) {
            renderer->SetEnabled(false);
            renderer->Owner().SetActive(false);
        }
    // The colour layer and the pixels it was uncovering go with the picture, rather than stay
    // beside the next one until it is shown.
    if (auto* image = _imageSpriteRenderer.TryGet()) image->sprite = {};
    // The renderer, the sprite and this member each hold on to the layer, so all are cleared for
    // it to be freed. With no texture, a path still running makes dabs that do nothing. The
    // counters and IsFinished keep their values until the next ShowPicture.
    _imageSprite = {};
    _imageTexture2D = {};
    _templatePixels = engine::Image();
    Unsubscribe();
}

void ColouringPicture::OnDestroyed() {
    Unsubscribe();
    StopDrawingSound();
    foundation::TweenExtensions::KillIfPlaying(_growSequence, false);
}

void ColouringPicture::Subscribe() {
    // The mark makes repeated calls harmless: each handler is added once, and Unsubscribe, reached
    // from both HidePicture and OnDestroyed, removes it once.
    if (_subscribed || !_gamePlayInput) return;
    _subscribed = true;
    _drag = _gamePlayInput->Drag().Add(this, &ColouringPicture::OnDrag);
    _fingerDown = _gamePlayInput->FingerDown().Add(this, &ColouringPicture::OnFingerDown);
    _fingerUp = _gamePlayInput->FingerUp().Add(this, &ColouringPicture::OnFingerUp);
    _click = _gamePlayInput->Click().Add(this, &ColouringPicture::OnClick);
}

void ColouringPicture::Unsubscribe() {
    if (!_subscribed || !_gamePlayInput) return;
    _subscribed = false;
    _gamePlayInput->Drag().Remove(_drag);
    _gamePlayInput->FingerDown().Remove(_fingerDown);
    _gamePlayInput->FingerUp().Remove(_fingerUp);
    _gamePlayInput->Click().Remove(_click);
}

// The picture's centre lies at the renderer's position. For a layer 200 pixels wide at x = 0,
// world x 0.5 gives 0.5 * 100 + 100 = pixel 150. The result may lie outside the picture;
// DrawCircle clips it.
glm::ivec2 ColouringPicture::ToPixel(float x, float y) const {
    glm::vec3 origin = _imageSpriteRenderer ? _imageSpriteRenderer->GetTransform().Position() : glm::vec3(0);
    int width = _imageTexture2D ? _imageTexture2D->Width() : 0;
    int height = _imageTexture2D ? _imageTexture2D->Height() : 0;
    // Halves round to the even neighbour, as the default rounding mode does.
    return {static_cast<int>(std::nearbyint((x - origin.x) * PixelsPerUnit + static_cast<float>(width / 2))),
            static_cast<int>(std::nearbyint((y - origin.y) * PixelsPerUnit + static_cast<float>(height / 2)))};
}

// Inverse of ToPixel, with the same whole-number half: pixel 150 of 200 gives (150 - 100) / 100 =
// 0.5. Both must change together, or hints and dabs drift apart.
glm::vec2 ColouringPicture::ToWorld(glm::ivec2 pixel) const {
    glm::vec3 origin = _imageSpriteRenderer ? _imageSpriteRenderer->GetTransform().Position() : glm::vec3(0);
    glm::ivec2 half =
        _imageTexture2D ? glm::ivec2(_imageTexture2D->Width() / 2, _imageTexture2D->Height() / 2) : glm::ivec2(0);
    return glm::vec2(pixel - half) / PixelsPerUnit + glm::vec2(origin);
}

void ColouringPicture::DrawAtInputPosition(float x, float y, bool byChild) {
    if (!_imageTexture2D) return;
    auto pixel = ToPixel(x, y);
    DrawCircle(pixel.x, pixel.y, _brushSize);
    // With 1000 visible pixels, 900 drawn finish the picture and 899 do not. The check on the
    // total keeps an empty picture from dividing by zero, and _finished lets later dabs draw
    // without finishing again.
    const bool finishes =
        !_finished && _totalTemplatePixels > 0 &&
        static_cast<double>(_drawnPixels) / static_cast<double>(_totalTemplatePixels) * 100 >= FinishedPercent;
    // Runs before Finish, so on the dab that completes the picture this hook still sees
    // IsFinished() as false; OnFinished follows it.
    OnDabbed(byChild);
    if (finishes) Finish();
}

// Fills the counter first, so that the share is already at 100 or more whatever the dab at the
// world's origin touches. Going through the usual dab keeps the order of hooks the same as for a
// finish by hand.
void ColouringPicture::FinishWhole() {
    _drawnPixels = _totalTemplatePixels;
    DrawAtInputPosition(0, 0, false);
}

void ColouringPicture::DrawCircle(int cx, int cy, float radius) {
    if (!_imageTexture2D) return;
    // Rounded up, so a radius of 9.5 paints like 10, in a box of 21 by 21 pixels around the
    // centre.
    int r = static_cast<int>(std::ceil(radius));
    int width = _imageTexture2D->Width(), height = _imageTexture2D->Height();
    engine::PixelRect disc = engine::PixelRect{cx - r, cy - r, 2 * r + 1, 2 * r + 1}.Intersect({0, 0, width, height});
    if (disc.IsEmpty()) return;
    // Only the disc's rectangle is sent to the GPU.
    auto& pixels = _imageTexture2D->EditPixels(disc);
    for (int dy = -r; dy <= r; ++dy) {
        int y = cy + dy;
        if (y < 0 || y >= height) continue;
        for (int dx = -r; dx <= r; ++dx) {
            int x = cx + dx;
            // The edge belongs to the disc: with r = 10, the offset (6, 8) gives exactly 100 and
            // is painted, while (7, 8) gives 113 and is not.
            if (x < 0 || x >= width || dx * dx + dy * dy > r * r) continue;
            auto colour = _templatePixels.At(x, y);
            // Has to be tested before the pixel is set. Afterwards the layer would no longer be
            // bare there and nothing would ever be counted; for the same reason, rubbing a spot
            // twice adds nothing.
            if (IsBare(pixels.At(x, y)) && IsVisible(colour)) ++_drawnPixels;
            pixels.Set(x, y, colour);
        }
    }
}

bool ColouringPicture::IsBareAndVisible(const engine::Image& layer, int x, int y) const {
    return IsBare(layer.At(x, y)) && IsVisible(_templatePixels.At(x, y));
}

// Samples start at -radius, so for radius 10 the offsets are -10, -7, -4, -1, 2, 5 and 8 on each
// axis. At most 33 of these points fall inside the circle, and that is the scale MinimumUnpainted
// is compared with: a spot needs at least 11 of them.
int ColouringPicture::QuickCountUnpaintedPixels(int cx, int cy, int radius) const {
    if (!_imageTexture2D) return 0;
    const auto& layer = _imageTexture2D->Pixels();
    int count = 0;
    for (int j = -radius; j <= radius; j += SampleStep)
        for (int i = -radius; i <= radius; i += SampleStep) {
            const int x = cx + i, y = cy + j;
            if (i * i + j * j > radius * radius || x < 0 || y < 0 || x >= layer.Width() || y >= layer.Height())
                continue;
            if (IsBareAndVisible(layer, x, y)) ++count;
        }
    return count;
}

glm::vec2 ColouringPicture::FindUnpaintedArea() const {
    glm::ivec2 best{0, 0};
    if (!_imageTexture2D) return ToWorld(best);
    const auto& layer = _imageTexture2D->Pixels();
    const int radius = static_cast<int>(std::ceil(_brushSize));
    int bestCount = 0;
    for (int x = 0; x < layer.Width(); x += SearchStep)
        for (int y = 0; y < layer.Height(); y += SearchStep) {
            // The cheap test comes first, so the circle is sampled only around grid pixels that
            // are themselves still to colour. A picture of 200 by 100 has 7 * 4 = 28 grid pixels.
            if (!IsBareAndVisible(layer, x, y)) continue;
            const int count = QuickCountUnpaintedPixels(x, y, radius);
            // Strictly greater, so the first of several equal spots stays. If none passes, best is
            // still (0, 0).
            if (count > MinimumUnpainted && count > bestCount) {
                bestCount = count;
                best = {x, y};
            }
        }
    return ToWorld(best);
}

void ColouringPicture::Finish() {
    // Set before anything else, so that drags are ignored from here on and a GrowAsync still
    // running leaves the input locked.
    _finished = true;
    Play(_sounds.Finished);
    if (auto* particles = _drawingEndParticles.TryGet()) {
        particles->Owner().SetActive(true);
        particles->Play();
    }
    if (auto* particle = _flyCirclesParticle.TryGet()) particle->SetActive(false);
    SetLock(true);
    // Needs the layer texture, which DrawAtInputPosition, the only caller, has checked. The whole
    // picture is replaced, filling in the tenth or less that the brush left out. The counter is
    // not raised for it.
    auto& pixels = _imageTexture2D->EditPixels(_templatePixels.Bounds());
    pixels = _templatePixels;
    StopDrawingSound();
    // Last, because a hook that hides the picture lets go of the texture and pixels used above.
    OnFinished();
}

void ColouringPicture::StopDrawingSound() { _drawingAudioStream.Stop(); }

void ColouringPicture::OnDrag(float, const GameRaycastHit&, const GameRaycastHit2D& hit2D, const engine::Ray3&) {
    // A drag that met no living 2D collider paints nothing and starts no sound.
    if (!hit2D.Collider.IsAlive() || _finished) return;
    // Drags arrive again and again during a touch; the loop is started only when none is playing,
    // so the sound runs on instead of restarting with each dab.
    if (!_drawingAudioStream || !_drawingAudioStream->IsValid()) {
        _drawingAudioStream = Play(_sounds.Drawing);
        if (_drawingAudioStream) _drawingAudioStream->SetLoop(true);
    }
    // One pulse a touch: the mark stays set until OnFingerUp clears it.
    if (!_drawVibrationPlayed) {
        VibrateTouch();
        _drawVibrationPlayed = true;
    }
    DrawAtInputPosition(hit2D.Point.x, hit2D.Point.y);
    if (auto* particle = _flyCirclesParticle.TryGet()) {
        particle->GetTransform().SetPosition({hit2D.Point, 0});
        particle->SetActive(true);
    }
}

// Lets a tap without movement leave a dab too. OnDrag does not use the distance, so 0 will do.
void ColouringPicture::OnClick(const GameRaycastHit& hit, const GameRaycastHit2D& hit2D, const engine::Ray3& ray) {
    OnDrag(0, hit, hit2D, ray);
}

void ColouringPicture::OnFingerDown(const GameRaycastHit&, const GameRaycastHit2D&, const engine::Ray3&) {
    if (auto* particle = _flyCirclesParticle.TryGet()) particle->SetActive(false);
}

void ColouringPicture::OnFingerUp(const GameRaycastHit&, const GameRaycastHit2D&, const engine::Ray3&) {
    _drawVibrationPlayed = false;
    StopDrawingSound();
    OnFingerLifted();
}

// The points are taken by value because the coroutine reads them after it has been suspended.
// Fewer than two make no line, and nothing is drawn. Only x and y count, for lengths as well as
// dabs.
engine::Task<> ColouringPicture::MoveAlongPathAsync(std::vector<glm::vec3> points, float duration) {
    if (points.size() < 2) co_return;
    std::vector<float> lengths;
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        lengths.push_back(glm::distance(glm::vec2(points[i - 1]), glm::vec2(points[i])));
        total += lengths.back();
    }
    for (size_t i = 0; i < lengths.size(); ++i) {
        glm::vec2 from(points[i]), to(points[i + 1]);
        // A path of no length takes no time on any segment.
        float time = total > 0 ? duration * lengths[i] / total : 0;
        float elapsed = 0;
        while (elapsed < time) {
            // Time is added before the dab, so the first dab already lies one frame along the
            // segment. The last step may overshoot, hence the clamp below; the loop is entered
            // only if time is above zero, so the division holds.
            elapsed += engine::Scheduler::Current().Time().deltaTime;
            glm::vec2 at = glm::mix(from, to, std::clamp(elapsed / time, 0.0f, 1.0f));
            DrawAtInputPosition(at.x, at.y, false);
            co_await engine::NextFrame();
        }
        // Dabs the segment's end exactly, whatever the frame rate. For a segment that takes no
        // time, this is its only dab.
        DrawAtInputPosition(to.x, to.y, false);
    }
}

}  // namespace games::colouring
