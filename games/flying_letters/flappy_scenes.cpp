/*
 * Coroutines that play the flight's set pieces by starting sounds and tweens, then waiting on the
 * tween itself or on a delay of matching length. They act on whichever location is current and
 * share two camera fields, _cameraOffsetX and _cameraCanMove. The entrance sets both just before
 * it hands movement to the flyer, the landing fades the offset to zero and then clears the flag,
 * and the fall clears the flag at its start. The end sequence awaits the landing, the portal
 * opening, the book scene and the portal closing in that order, because each stage starts from the
 * state the last one left.
 */
#include "games/flying_letters/flappy_game_part.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "games/framework/game/held_sound.hpp"

#include <algorithm>
#include <cmath>

// The flight's scenes, each played through to its end: the cactus shooting the word apart, the
// flyer coming in, the landing at the portal with the book's letters, and the fall.

namespace games::flying_letters {

namespace {
using Audio = RoruduRireAudioEnum;
using services::audio::LengthOf;
}  // namespace

engine::Task<> FlappyGamePart::OpeningSceneAsync() {
    StartMusic(Audio::Background_music_11);
    auto& location = *_locations.Current();
    auto& cactus = *_cactus;
    // Placed before it is activated, so that it is never shown at the spot where an earlier run
    // left it.
    cactus.GetTransform().SetPosition({location.CactusOffscreenPos(), 0});
    cactus.Owner().SetActive(true);
    _host->PlayEffect(engine::EnumKey(Audio::Cactus_Steps));
    co_await cactus.WalkAsync(location.CactusShootPos());
    co_await cactus.ShootAsync();
    // The running loop has no end of its own: the handle is kept so that StopSound can end it once
    // the run is over. The voice line is not awaited and plays over the run.
    auto run = _host->PlayLoopingEffect(engine::EnumKey(Audio::Cactus_Run));
    _host->PlayVoice(engine::EnumKey(Audio::Flappy_poop_intro));
    co_await cactus.RunAwayAsync(location.CactusOffscreenPos());
    StopSound(run);
    cactus.Owner().SetActive(false);
}

// Brings the flyer from its spawn point to the flying position, then shows the HUD, and only at
// the very end turns physics on.
engine::Task<> FlappyGamePart::FlyerEntranceAsync() {
    auto& location = *_locations.Current();
    auto& poop = *_poop;
    poop.GetTransform().SetPosition({location.PoopSpawnPosition(), 0});
    location.MoveBorders(location.PoopSpawnPosition().x);
    // The body stays out of the simulation while tweens move the transform; otherwise gravity
    // would pull against the fly-in.
    poop.EnableMovement(false);
    StartMusic(Audio::Background_music_10);
    _host->PlayEffect(engine::EnumKey(Audio::Poop_Appearance));
    co_await poop.PlayAppear();
    // The camera has to be back at its home view here, since the offset taken further down is
    // measured from where it stands.
    co_await CameraMoveAsync(_cameraOriginalSize, glm::vec2(_cameraOriginalPos), HomeViewSeconds);
    auto fly = engine::DoMove(poop.GetTransform(), {location.PoopFlyStartPoint(), 0}, FlyInSeconds);
    fly->SetEase(engine::Ease::InOutCubic);
    Track(fly);
    co_await engine::Delay(FlyInSeconds);
    ShowHudElement(_book->Owner());
    // Both elements pop in together. Their sequences are built from the same durations, so waiting
    // for the second one covers the first as well.
    float button = ShowHudElement(_flyUpButton->Owner());
    co_await engine::Delay(button);
    _heartsPanel->Owner().SetActive(true);
    co_await _heartsPanel->ShowSequence();
    // The horizontal distance from flyer to camera: a camera at x 0 and a start point at x -3 give
    // an offset of 3.
    _cameraOffsetX = CameraTransform().Position().x - location.PoopFlyStartPoint().x;
    _cameraCanMove = true;
    poop.EnableMovement(true);
}

// Starts the pop-in and returns its length instead of waiting, which lets a caller show several
// elements at once and wait a single time.
float FlappyGamePart::ShowHudElement(engine::SceneObject& element) {
    auto& transform = element.GetTransform();
    // Shrunk before activation, so that no frame shows the element at full size.
    transform.SetLocalScale(glm::vec3(0));
    element.SetActive(true);
    auto show = engine::New<engine::Sequence>();
    show->Append(engine::DoScale(transform, glm::vec3(1), HudShowSeconds));
    show->Append(foundation::TweenExtensions::DoPulsation(transform, glm::vec2(HudPulseScale), HudPulseSeconds, 2));
    show->SetTarget(element);
    _hudSequences.push_back(show);
    return show->Duration();
}

engine::Task<> FlappyGamePart::MoveAsync(engine::Ref<engine::Tween> tween) {
    Track(tween);
    co_await *tween;
}

// Runs the zoom and the move side by side. It returns after the given time by the clock and does
// not wait on either tween.
engine::Task<> FlappyGamePart::CameraMoveAsync(float size, glm::vec2 point, float seconds) {
    // The tween may outlive the camera, so its two functions go through a handle: with the camera
    // gone the getter gives 0 and the setter does nothing.
    engine::Handle<engine::SceneCamera> camera(&Camera());
    Track(engine::Tween::To([camera] { return camera ? camera->OrthographicSize() : 0.0f; },
                            [camera](float value) {
                                if (camera) camera->SetOrthographicSize(value);
                            },
                            size, seconds));
    auto& transform = CameraTransform();
    // The camera keeps its own depth; only x and y go to the point.
    Track(engine::DoMove(transform, {point, transform.Position().z}, seconds));
    co_await engine::Delay(seconds);
}

engine::Task<> FlappyGamePart::EndSequenceAsync() {
    ResetHelper();
    EnableHelp(false);
    _flyUpButton->SetInteractable(false);
    Track(engine::DoScale(_flyUpButton->GetTransform(), glm::vec3(0), HudShowSeconds));
    // Hidden now but cleared only after the landing, which leaves the elements the whole landing
    // to go away.
    _interactablesController->HideElements();
    co_await LandingAsync();
    _interactablesController->Clear();

    auto& end = _locations.Current()->EndPart();
    auto& portal = end.PortalTransform();
    auto& beam = end.BeamTransform();
    // The portal opens for exactly as long as its sound lasts, so a new recording changes the pace
    // of the scene too.
    auto open = _host->PlayEffect(engine::EnumKey(Audio::Portal_1));
    float openSeconds = LengthOf(open);
    // The portal starts with no width and the beam with no height. The sequence widens the portal
    // first and then extends the beam.
    portal.SetLocalScale({0, 1, 0});
    beam.SetLocalScale({1, 0, 0});
    auto opening = engine::New<engine::Sequence>();
    opening->Append(engine::DoScale(portal, glm::vec3(1, 1, 0), openSeconds));
    opening->Append(engine::DoScale(beam, glm::vec3(1, 1, 0), PortalBeamSeconds));
    Track(opening);
    // Matches the sequence above, whose steps run one after the other: a 2 s sound makes this 2 s
    // plus PortalBeamSeconds.
    co_await engine::Delay(openSeconds + PortalBeamSeconds);

    co_await BookSceneAsync();

    auto close = _host->PlayEffect(engine::EnumKey(Audio::Portal_2));
    float closeSeconds = LengthOf(close);
    // The opening in reverse: the beam folds up during the sound, then the portal narrows to
    // nothing.
    auto closing = engine::New<engine::Sequence>();
    closing->Append(engine::DoScale(beam, glm::vec3(1, 0, 0), closeSeconds));
    closing->Append(engine::DoScale(portal, glm::vec3(0, 1, 0), PortalBeamSeconds));
    Track(closing);
    co_await engine::Delay(closeSeconds + PortalBeamSeconds);

    _host->PlayEffect(engine::EnumKey(Audio::Poop_Disappearance));
    co_await _poop->DisappearSequence();
}

// Lands in two legs: level flight at the current height until above the landing point, then
// straight down to it. The camera is framed on the end part last.
engine::Task<> FlappyGamePart::LandingAsync() {
    auto& poop = *_poop;
    poop.EnableMovement(false);
    glm::vec3 land = _locations.Current()->EndPart().LandPoint();
    glm::vec3 from = poop.GetTransform().Position();
    // The floor of 0.01 keeps the division below away from zero. With _flySpeed 3 and 12 units to
    // go, the speed is 6 and the leg takes 2 s.
    float speed = std::max(_flySpeed * 2, 0.01f);
    float duration = std::abs(land.x - from.x) / speed;
    float startOffset = _cameraOffsetX;
    Track(engine::DoMove(poop.GetTransform(), {land.x, from.y, 0}, duration));
    float elapsed = 0;
    // Fades the offset in step with the tween, so the camera ends up centred on the flyer. An
    // offset of 3 is down to 2.25 after 0.5 s of a 2 s leg.
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Scheduler::Current().Time().deltaTime;
        _cameraOffsetX = startOffset * (1 - std::clamp(duration > 0 ? elapsed / duration : 1.0f, 0.0f, 1.0f));
    }
    // Sets the exact end value, also when the flyer is already above the point and the loop never
    // runs.
    _cameraOffsetX = 0;
    auto settle = foundation::TweenExtensions::DoMoveWithSpeed(poop.GetTransform(), land, speed);
    _cameraCanMove = false;
    co_await MoveAsync(settle);
    auto& end = _locations.Current()->EndPart();
    co_await CameraMoveAsync(Camera().OrthographicSize() * end.CameraSizeModificator(), glm::vec2(end.CameraPoint()),
                             EndCameraSeconds);
}

// Swaps the HUD book for a book in the world, flies it to the flyer and sends letters from it into
// the portal. Without a HUD book it returns at once and the end sequence goes on to close the
// portal.
engine::Task<> FlappyGamePart::BookSceneAsync() {
    if (!_book) co_return;
    _book->Owner().SetActive(false);
    _endBook->SetActive(true);
    _endBookSpineAnimation->SetActive(true);
    auto& book = _endBook->GetTransform();
    glm::vec3 start = book.Position();
    // Starts the world book where the HUD book was seen. Two opposite corners are averaged to get
    // the centre: (100, 200) and (300, 400) give (200, 300). If the screen size or the rectangle
    // is not to be had, the book starts from its own position.
    if (auto screen = ScreenPixels(_book->Owner()))
        if (auto* rect = _book->Owner().GetComponent<engine::RectTransform>()) {
            auto corners = rect->WorldCorners();
            start = Camera().ScreenToWorld((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f, *screen);
        }
    book.SetPosition({start.x, start.y, 0});
    book.SetLocalScale(glm::vec3(0.9f));
    auto pulse = engine::New<engine::Sequence>();
    // Every pulse ends back at 0.9, the scale it began from, so the pulses join up without a jump.
    for (int i = 0; i < BookPulses; ++i) {
        pulse->Append(engine::DoScale(book, glm::vec3(1, 1, 0), BookPulseSeconds));
        pulse->Append(engine::DoScale(book, glm::vec3(0.9f), BookPulseSeconds));
    }
    co_await MoveAsync(pulse);
    auto fly = engine::New<engine::Sequence>();
    fly->Append(engine::DoScale(book, glm::vec3(_bookEndSize, _bookEndSize, 0), BookFlySeconds));
    fly->Join(engine::DoMove(book, _poop->BookCatchPoint(), BookFlySeconds));
    for (auto& particles : _endBookParticles)
        if (particles) particles->Play();
    co_await MoveAsync(fly);
    for (auto& particles : _endBookParticles)
        if (particles) particles->Stop();
    _endBook->SetActive(false);
    co_await _poop->OpenBookSequence();

    _host->PlayEffect(engine::EnumKey(Audio::Moving_1));
    auto& end = _locations.Current()->EndPart();
    // One letter flies for every two collected, rounded down: 7 give 3, and a single one gives
    // none.
    for (int i = 0; i < _collectedLettersCount / 2; ++i) {
        _host->PlayEffect(engine::EnumKey(Audio::Tap_16));
        engine::SceneObject* letter = nullptr;
        // Inactive letters are used again. As flights overlap, a clone is made only when every
        // letter held is still on its way.
        for (auto& each : _endSequenceLetters)
            if (each && !each->ActiveInHierarchy()) {
                letter = each.TryGet();
                break;
            }
        if (!letter) {
            letter = &engine::CloneSceneObject(*_endLetter, _root.TryGet());
            _endSequenceLetters.emplace_back(letter);
        }
        LetterDataStorage data = _lettersData ? _lettersData->Get() : LetterDataStorage{};
        if (auto* glyph = letter->GetComponentInChildren<engine::TextRenderer>(true))
            glyph->Label().SetText(data.Glyph);
        if (auto* bubble = letter->GetComponentInChildren<engine::SpriteRenderer>(true))
            bubble->SetColor(_colors ? _colors->Get() : glm::vec4(1));
        auto& transform = letter->GetTransform();
        transform.SetLocalScale(glm::vec3(0));
        letter->SetParent(&end.PortalTransform().Owner(), true);
        letter->SetActive(true);
        transform.SetPosition(_poop->LettersSpawnPosition());
        transform.SetLocalEulerAngles(transform.LocalEulerAngles() +
                                      glm::vec3(0, 0, static_cast<float>(foundation::PelloRandom::Range(0, 360))));
        auto flight = engine::New<engine::Sequence>();
        auto grow = engine::DoScale(transform, glm::vec3(EndLetterScale, EndLetterScale, 0), EndLetterSeconds);
        grow->SetEase(engine::Ease::OutCubic);
        flight->Append(grow);
        flight->Join(engine::DoMove(transform, end.LettersDisappearPoint(), EndLetterSeconds));
        // Switching the letter off hands it back for reuse. The handle covers a letter destroyed
        // before its flight completes.
        engine::Handle<engine::SceneObject> shown(letter);
        flight->OnComplete([shown] {
            if (shown) shown->SetActive(false);
        });
        flight->SetTarget(*letter);
        // Waits only the gap between letters, not the flight, so that they stream out one behind
        // another.
        co_await engine::Delay(EndLetterStep);
    }
    co_await engine::Delay(EndLettersPause);
}

engine::Task<> FlappyGamePart::DeathSequenceAsync() {
    _flyUpButton->SetInteractable(false);
    _cameraCanMove = false;
    Track(engine::DoScale(_flyUpButton->GetTransform(), glm::vec3(0), HudShowSeconds));
    Track(engine::DoScale(_book->GetTransform(), glm::vec3(0), HudShowSeconds));
    auto fell = _host->PlayLoopingEffect(engine::EnumKey(Audio::Fell));
    // Straight down from wherever the flyer was hit: x is kept and only the height comes from the
    // location.
    glm::vec3 deathPoint{_poop->GetTransform().Position().x, _locations.Current()->DeathYPos(), 0};
    auto fall = engine::DoMove(_poop->GetTransform(), deathPoint, DeathFallSeconds);
    fall->SetEase(engine::Ease::InQuad);
    Track(fall);
    _poop->PlayDeath();
    co_await engine::Delay(DeathFallSeconds);
    // Raised only after the fall tween has taken its target, so the camera looks above the fallen
    // flyer while the flyer still reaches the real point.
    deathPoint.y += _deathCameraOffsetY;
    co_await CameraMoveAsync(Camera().OrthographicSize() * _deathCameraModificator, glm::vec2(deathPoint),
                             DeathCameraSeconds);
    StopSound(fell);
    StartMusic(Audio::Game_Over);
    auto& screen = *_deathScreen;
    // Made transparent before it is shown, so that the fade starts from nothing and not from the
    // alpha of an earlier death.
    screen.color.a = 0;
    screen.Owner().SetActive(true);
    engine::Handle<engine::UiImage> image(&screen);
    Track(engine::Tween::To([image] { return image ? image->color.a : 0.0f; },
                            [image](float alpha) {
                                if (image) image->color.a = alpha;
                            },
                            1.0f, DeathScreenSeconds));
    _locations.Current()->ClearElements();
    auto voice = _host->PlayVoice(engine::EnumKey(Audio::You_almast_there_try_again));
    // The voice line sets when the sequence ends; the screen's fade is not awaited.
    co_await engine::Delay(LengthOf(voice));
}

}  // namespace games::flying_letters
