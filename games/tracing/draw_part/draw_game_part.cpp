#include "games/tracing/draw_part/draw_game_part.hpp"

#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace games::tracing {
namespace {

constexpr uint8_t AlphaByte(float alpha) { return static_cast<uint8_t>(alpha * 255); }
// Alpha bytes strictly above and below a tenth.
constexpr uint8_t VisibleByte = AlphaByte(DrawGamePart::VisibleAlpha);  // 25: 25/255 lies below a tenth

bool IsVisible(glm::u8vec4 pixel) { return pixel.a > VisibleByte; }
bool IsBare(glm::u8vec4 pixel) { return pixel.a <= VisibleByte; }

engine::Ref<engine::Sprite> SpriteOf(const engine::AssetRef<engine::Sprite>& sprite) {
    if (!sprite) return {};
    return engine::Ref<engine::Sprite>(const_cast<engine::Sprite*>(&sprite.Get()));
}

// A copy of the sprite's own pixels, to read and copy from.
engine::Image ReadableCopy(const engine::Sprite& sprite) {
    auto rect = sprite.Rect();
    const auto& source = sprite.SourceTexture()->Pixels();
    engine::Image copy(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) copy.Set(x, y, source.At(rect.x + x, rect.y + y));
    return copy;
}

engine::Task<> Wait(float seconds) { co_await engine::Delay(seconds); }

}  // namespace

void DrawingData::Fields(engine::FieldTable<DrawingData>& t) {
    t.Add("environmentType", &DrawingData::Environment).Required();
    t.Add("colorSprite", &DrawingData::ColorSprite).Required();
    t.Add("blackAndWhiteSprite", &DrawingData::BlackAndWhiteSprite).Required();
    t.Add("name", &DrawingData::Name);
}

void DrawingDataStorage::Fields(engine::FieldTable<DrawingDataStorage>& t) {
    t.Add("drawingsData", &DrawingDataStorage::_drawingsData).Required();
}

const DrawingData* DrawingDataStorage::GetDrawingData(EnvironmentType type) const {
    auto deck = _randomDrawingsDataDictionary.find(type);
    if (deck == _randomDrawingsDataDictionary.end()) {
        std::vector<const DrawingData*> pictures;
        for (const auto& data : _drawingsData)
            if (data.Environment == type) pictures.push_back(&data);
        deck = _randomDrawingsDataDictionary.emplace(type, foundation::RandomList<const DrawingData*>(pictures)).first;
    }
    return deck->second.Get();
}

void DrawGamePart::Fields(engine::FieldTable<DrawGamePart>& t) {
    t.Add("drawingDataStorage", &DrawGamePart::_drawingDataStorage).Required();
    t.Add("brushSize", &DrawGamePart::_brushSize);
    t.Add("imageSpriteRenderer", &DrawGamePart::_imageSpriteRenderer).Required();
    t.Add("backgroundSpriteRenderer", &DrawGamePart::_backgroundSpriteRenderer).Required();
    t.Add("flyCirclesParticle", &DrawGamePart::_flyCirclesParticle);
    t.Add("drawingEndParticles", &DrawGamePart::_drawingEndParticles);
}

void DrawGamePart::Construct(std::shared_ptr<IGamePlayInput> gamePlayInput,
                             engine::Handle<core::audio::AudioController> audio,
                             std::shared_ptr<IVibration> vibration) {
    _gamePlayInput = std::move(gamePlayInput);
    _audioController = std::move(audio);
    _vibration = std::move(vibration);
}

void DrawGamePart::SetLock(bool locked) {
    if (_gamePlayInput) _gamePlayInput->SetIsLock(locked);
}

void DrawGamePart::SetLevelData(EnvironmentType environment) {
    const auto* drawing = _drawingDataStorage ? _drawingDataStorage->GetDrawingData(environment) : nullptr;
    if (!drawing || !drawing->ColorSprite)
        throw std::runtime_error(
            fmt::format("There is no drawing of the environment {}", engine::EnumName(environment)));
    SetLock(true);
    Subscribe();
    StartRoutine(GrowAsync());

    _drawingData = drawing;
    _finished = false;
    _templatePixels = ReadableCopy(_drawingData->ColorSprite.Get());
    _imageTexture2D = engine::Texture::FromImage(engine::Image(_templatePixels.Width(), _templatePixels.Height()),
                                                 {.mipmaps = false});
    _imageSprite = engine::Sprite::Whole(_imageTexture2D, {0.5f, 0.5f}, PixelsPerUnit);
    _imageSpriteRenderer->sprite = _imageSprite;
    _backgroundSpriteRenderer->sprite = SpriteOf(_drawingData->BlackAndWhiteSprite);

    _drawnPixels = 0;
    _totalTemplatePixels = 0;
    for (int y = 0; y < _templatePixels.Height(); ++y)
        for (int x = 0; x < _templatePixels.Width(); ++x)
            if (IsVisible(_templatePixels.At(x, y))) ++_totalTemplatePixels;
    StartIdleWait();
    _drawingStarted();
}

engine::Task<> DrawGamePart::GrowAsync() {
    auto* image = _imageSpriteRenderer.TryGet();
    auto* background = _backgroundSpriteRenderer.TryGet();
    if (!image || !background) co_return;
    for (auto* renderer : {image, background}) {
        renderer->Owner().SetActive(true);
        renderer->SetEnabled(true);
        renderer->GetTransform().SetLocalScale(glm::vec3(0));
    }
    if (_audioController) _audioController->PlaySound(engine::EnumKey(TraceSymbolsAudioEnum::Adding_1));
    auto grow = engine::New<engine::Sequence>();
    grow->Append(engine::DoScale(image->GetTransform(), glm::vec3(1), GrowTime));
    grow->Join(engine::DoScale(background->GetTransform(), glm::vec3(1), GrowTime));
    grow->SetTarget(Owner());
    _growSequence = grow;
    co_await *grow;
    // A picture finished while it grew keeps the input locked.
    if (!_finished) SetLock(false);
}

void DrawGamePart::Reset() {
    _userDrawnAnything = false;
    StopDrawingSound();
    CancelIdleWait();
    foundation::TweenExtensions::KillIfPlaying(_growSequence, false);
    SetLock(false);
    if (auto* image = _imageSpriteRenderer.TryGet()) image->SetEnabled(false);
    if (auto* background = _backgroundSpriteRenderer.TryGet()) background->SetEnabled(false);
    Unsubscribe();
}

void DrawGamePart::OnDestroyed() {
    Unsubscribe();
    CancelIdleWait();
    StopDrawingSound();
    foundation::TweenExtensions::KillIfPlaying(_growSequence, false);
}

void DrawGamePart::Subscribe() {
    if (_subscribed || !_gamePlayInput) return;
    _subscribed = true;
    _drag = _gamePlayInput->Drag().Add(this, &DrawGamePart::OnDrag);
    _fingerDown = _gamePlayInput->FingerDown().Add(this, &DrawGamePart::OnFingerDown);
    _fingerUp = _gamePlayInput->FingerUp().Add(this, &DrawGamePart::OnFingerUp);
    _click = _gamePlayInput->Click().Add(this, &DrawGamePart::OnClick);
}

void DrawGamePart::Unsubscribe() {
    if (!_subscribed || !_gamePlayInput) return;
    _subscribed = false;
    _gamePlayInput->Drag().Remove(_drag);
    _gamePlayInput->FingerDown().Remove(_fingerDown);
    _gamePlayInput->FingerUp().Remove(_fingerUp);
    _gamePlayInput->Click().Remove(_click);
}

glm::ivec2 DrawGamePart::ToPixel(float x, float y) const {
    glm::vec3 origin = _imageSpriteRenderer ? _imageSpriteRenderer->GetTransform().Position() : glm::vec3(0);
    int width = _imageTexture2D ? _imageTexture2D->Width() : 0;
    int height = _imageTexture2D ? _imageTexture2D->Height() : 0;
    // Halves round to the even neighbour, as the default rounding mode does.
    return {static_cast<int>(std::nearbyint((x - origin.x) * PixelsPerUnit + static_cast<float>(width / 2))),
            static_cast<int>(std::nearbyint((y - origin.y) * PixelsPerUnit + static_cast<float>(height / 2)))};
}

void DrawGamePart::DrawAtInputPosition(float x, float y) {
    if (!_imageTexture2D) return;
    auto pixel = ToPixel(x, y);
    DrawCircle(pixel.x, pixel.y, _brushSize);
    if (!_finished && _totalTemplatePixels > 0 &&
        static_cast<float>(_drawnPixels) / static_cast<float>(_totalTemplatePixels) * 100 >= FinishedPercent)
        Finish();
}

void DrawGamePart::DrawCircle(int cx, int cy, float radius) {
    if (!_imageTexture2D) return;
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
            if (x < 0 || x >= width || dx * dx + dy * dy > r * r) continue;
            auto colour = _templatePixels.At(x, y);
            if (IsBare(pixels.At(x, y)) && IsVisible(colour)) ++_drawnPixels;
            pixels.Set(x, y, colour);
        }
    }
}

void DrawGamePart::Finish() {
    _finished = true;
    if (_audioController) _audioController->PlaySound(engine::EnumKey(TraceSymbolsAudioEnum::Win_3));
    if (auto* particles = _drawingEndParticles.TryGet()) {
        particles->Owner().SetActive(true);
        particles->Play();
    }
    SetLock(true);
    auto& pixels = _imageTexture2D->EditPixels(_templatePixels.Bounds());
    pixels = _templatePixels;
    _drawingFinished();
    CancelIdleWait();
    StopDrawingSound();
}

void DrawGamePart::StopDrawingSound() {
    if (_drawingAudioStream && _drawingAudioStream->IsValid()) _drawingAudioStream->Stop(true);
    _drawingAudioStream = {};
}

void DrawGamePart::OnDrag(float, const GameRaycastHit&, const GameRaycastHit2D& hit2D, const engine::Ray3&) {
    if (!hit2D.Collider.IsAlive()) return;
    CancelIdleWait();
    _userDrawnAnything = true;
    if ((!_drawingAudioStream || !_drawingAudioStream->IsValid()) && _audioController) {
        _drawingAudioStream = _audioController->PlaySound(engine::EnumKey(TraceSymbolsAudioEnum::Tap_7));
        if (_drawingAudioStream) _drawingAudioStream->SetLoop(true);
    }
    if (!_drawVibrationPlayed && _vibration) {
        _vibration->VibrateInteraction();
        _drawVibrationPlayed = true;
    }
    DrawAtInputPosition(hit2D.Point.x, hit2D.Point.y);
    if (auto* particle = _flyCirclesParticle.TryGet()) {
        particle->GetTransform().SetPosition({hit2D.Point, 0});
        particle->SetActive(true);
    }
}

void DrawGamePart::OnClick(const GameRaycastHit& hit, const GameRaycastHit2D& hit2D, const engine::Ray3& ray) {
    OnDrag(0, hit, hit2D, ray);
}

void DrawGamePart::OnFingerDown(const GameRaycastHit&, const GameRaycastHit2D&, const engine::Ray3&) {
    if (auto* particle = _flyCirclesParticle.TryGet()) particle->SetActive(false);
}

void DrawGamePart::OnFingerUp(const GameRaycastHit&, const GameRaycastHit2D&, const engine::Ray3&) {
    CancelIdleWait();
    if (!_finished) StartIdleWait();
    _drawVibrationPlayed = false;
    StopDrawingSound();
}

void DrawGamePart::StartIdleWait() {
    CancelIdleWait();
    _cancellationTokenSource.emplace();
    foundation::FrameTaskExtensions::Run(IdleWaitAsync(_cancellationTokenSource->Token()));
}

void DrawGamePart::CancelIdleWait() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
}

engine::Task<> DrawGamePart::IdleWaitAsync(engine::CancellationToken token) {
    engine::Handle<DrawGamePart> self(this);
    co_await foundation::FrameTaskExtensions::AttachExternalCancellations(Wait(IdleSeconds),
                                                                          {token, engine::TaskScope::CurrentToken()});
    if (!self || token.IsCancelled()) co_return;
    _drawnPixels = _totalTemplatePixels;
    DrawAtInputPosition(0, 0);
}

engine::Task<> DrawGamePart::MoveAlongPathAsync(std::vector<glm::vec3> points, float duration) {
    if (points.size() < 2) co_return;
    std::vector<float> lengths;
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        lengths.push_back(glm::distance(glm::vec2(points[i - 1]), glm::vec2(points[i])));
        total += lengths.back();
    }
    engine::Handle<DrawGamePart> self(this);
    auto game = engine::TaskScope::CurrentToken();
    for (size_t i = 0; i < lengths.size(); ++i) {
        glm::vec2 from(points[i]), to(points[i + 1]);
        // A path of no length takes no time on any segment.
        float time = total > 0 ? duration * lengths[i] / total : 0;
        float elapsed = 0;
        while (elapsed < time) {
            elapsed += engine::Scheduler::Current().Time().deltaTime;
            glm::vec2 at = glm::mix(from, to, std::clamp(elapsed / time, 0.0f, 1.0f));
            DrawAtInputPosition(at.x, at.y);
            co_await engine::NextFrame();
            if (!self || game.IsCancelled()) co_return;
        }
        DrawAtInputPosition(to.x, to.y);
    }
}

}  // namespace games::tracing
