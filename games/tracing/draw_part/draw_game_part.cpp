/*
 * Shows a picture to be coloured for a chosen scenery and completes it when the child stays idle.
 * SetLevelData draws a picture from the storage, starts its growth and the idle countdown, then
 * raises the start event. Dabs by the child stop the countdown, lifting the finger starts it
 * afresh, and its end finishes the picture. One cancellation source stands for the current
 * countdown, so each start first cancels the one before.
 */
#include "games/tracing/draw_part/draw_game_part.hpp"

#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::tracing {
namespace {

// An unset reference gives an empty Ref. The cast is there because Ref takes a mutable sprite
// while the asset hands out a const one.
engine::Ref<engine::Sprite> SpriteOf(const engine::AssetRef<engine::Sprite>& sprite) {
    if (!sprite) return {};
    return engine::Ref<engine::Sprite>(const_cast<engine::Sprite*>(&sprite.Get()));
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

// The deck holds pointers into _drawingsData, so that vector must not change once a type has been
// requested. A type without pictures gets an empty deck, whose Get gives null.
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
    t.Inherit<colouring::ColouringPicture>();
    t.Add("drawingDataStorage", &DrawGamePart::_drawingDataStorage).Required();
}

void DrawGamePart::Construct(std::shared_ptr<IGamePlayInput> gamePlayInput,
                             engine::Handle<core::audio::AudioController> audio,
                             std::shared_ptr<IVibration> vibration) {
    ColouringPicture::Construct(std::move(gamePlayInput), std::move(audio), std::move(vibration));
    SetSounds({engine::EnumKey(TraceSymbolsAudioEnum::Adding_1), engine::EnumKey(TraceSymbolsAudioEnum::Tap_7),
               engine::EnumKey(TraceSymbolsAudioEnum::Win_3)});
}

// Throws before anything is shown or started when there is no usable picture.
void DrawGamePart::SetLevelData(EnvironmentType environment) {
    const auto* drawing = _drawingDataStorage ? _drawingDataStorage->GetDrawingData(environment) : nullptr;
    if (!drawing || !drawing->ColorSprite)
        throw std::runtime_error(
            fmt::format("There is no drawing of the environment {}", engine::EnumName(environment)));
    _drawingData = drawing;
    ShowPicture(_drawingData->ColorSprite.Get(), SpriteOf(_drawingData->BlackAndWhiteSprite));
    StartRoutine(GrowAsync(GrowTime));
    // Counts from now, so the second of growing is part of the ten.
    StartIdleWait();
    _drawingStarted();
}

void DrawGamePart::Reset() {
    _userDrawnAnything = false;
    CancelIdleWait();
    HidePicture();
}

void DrawGamePart::OnDestroyed() {
    CancelIdleWait();
    ColouringPicture::OnDestroyed();
}

void DrawGamePart::OnDabbed(bool byChild) {
    // Dabs not made by the child neither hold off the idle completion nor count as the child's
    // drawing.
    if (!byChild) return;
    CancelIdleWait();
    _userDrawnAnything = true;
}

void DrawGamePart::OnFinished() {
    _drawingFinished();
    CancelIdleWait();
}

void DrawGamePart::OnFingerLifted() {
    CancelIdleWait();
    // Each lift grants the full ten seconds again; a finished picture needs no countdown.
    if (!IsFinished()) StartIdleWait();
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
    // The part may have been destroyed or the countdown cancelled during the wait, so both are
    // checked before members are used.
    if (!self || token.IsCancelled()) co_return;
    FinishWhole();
}

}  // namespace games::tracing
