/*
 * Runs a level's colouring from the picture's arrival to its clearing. SetLevelData shows the
 * picture and starts AppearAsync, which opens the hints once the picture has grown; OnDabbed and
 * OnFinished then steer those hints, and Reset clears the level. Both hint tasks move the same
 * helper hand and keep their tween in _helperSequence, through which HideHelpAsync, Reset and
 * OnDestroyed end it. Initialize has to come first, since the hints, sounds and fader are all
 * reached through the host it stores.
 */
#include "games/speech_cards/draw_game_part.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"

namespace games::speech_cards {
namespace {

constexpr float HandSeconds = 0.7f;
constexpr float TutorialPause = 0.25f;
constexpr float ImitationPause = 0.3f;

}  // namespace

void DrawGamePart::Fields(engine::FieldTable<DrawGamePart>& t) {
    t.Inherit<colouring::ColouringPicture>();
    t.Add("drawingDataStorage", &DrawGamePart::_drawingDataStorage).Required();
    t.Add("helper", &DrawGamePart::_helper).Required();
}

void DrawGamePart::Initialize(engine::Handle<GamePartHost> host) {
    // Stored before Construct, whose argument already reads it through Host().
    _host = std::move(host);
    Construct(Host().SharedInput(), {}, {});
    SetSounds({engine::EnumKey(SpeechCardsAudioEnum::Adding_1), engine::EnumKey(SpeechCardsAudioEnum::Tap_7),
               engine::EnumKey(SpeechCardsAudioEnum::Win_3)});
    // Hidden until a level has a picture to show; either renderer may be absent.
    for (auto* renderer : {_imageSpriteRenderer.TryGet(), _backgroundSpriteRenderer.TryGet()})
        if (renderer) renderer->Owner().SetActive(false);
}

void DrawGamePart::SetLevelData(SentenceThemeType theme, bool firstLaunch, bool firstLevelInSession) {
    _firstLaunch = firstLaunch;
    const auto& drawing = _drawingDataStorage->GetDrawingData(theme);
    // The picture in colour is only read: the brush uncovers a copy of its pixels, and the pack
    // frees the picture itself before the colour layer is made.
    engine::Image colour = ColourPixels(*engine::ObjectOf(drawing.ColorSprite));
    drawing.ColorSprite.Release();
    ShowPicture(std::move(colour), engine::ObjectOf(drawing.BlackAndWhiteSprite));
    // Not awaited: SetLevelData returns while the picture is still growing.
    foundation::FrameTaskExtensions::Run(AppearAsync(firstLevelInSession));
}

void DrawGamePart::PrefetchPictures(SentenceThemeType theme) {
    const auto& drawing = _drawingDataStorage->GetDrawingData(theme);
    drawing.ColorSprite.Prefetch();
    drawing.BlackAndWhiteSprite.Prefetch();
}

// The group is entered and the hints enabled before the trigger is tried, and only after the
// growth, so no hint of this group is offered over a picture still growing.
engine::Task<> DrawGamePart::AppearAsync(bool firstLevelInSession) {
    co_await GrowAsync(GrowSeconds);
    auto& hints = Host().Hints();
    hints.EnterGroup(HintGroup);
    hints.SetEnabled(true);
    if (firstLevelInSession) co_await hints.TryAsync(IntroTutorialSecondPart);
}

// A dab that is not the child's leaves the help up, so a hint that colours by itself is not ended
// by its own dabs. The hints' counts restart either way.
void DrawGamePart::OnDabbed(bool byChild) {
    if (byChild) foundation::FrameTaskExtensions::Run(HideHelpAsync(false));
    Host().Hints().ResetAll();
}

void DrawGamePart::OnFinished() {
    _gamePartFinished = true;
    Host().Hints().SetEnabled(false);
    Host().Hints().LeaveGroups();
}

engine::Ref<services::audio::IAudioStream> DrawGamePart::PlaySound(engine::EnumKey key) {
    return Host().PlayEffect(key);
}

void DrawGamePart::VibrateTouch() { Host().Vibrate(); }

void DrawGamePart::Reset() {
    foundation::TweenExtensions::KillIfPlaying(_helperSequence, true);
    _gamePartFinished = false;
    HidePicture();
    // The level's picture in black and white goes with it.
    if (auto* background = _backgroundSpriteRenderer.TryGet()) background->sprite = {};
    // Comes after the background renderer has dropped its sprite, so that it does not hold on to a
    // picture being released.
    _drawingDataStorage->ReleasePictures();
}

// The sequence moves the hand and calls back into this part, so it is ended before the base class
// tears down.
void DrawGamePart::OnDestroyed() {
    foundation::TweenExtensions::KillIfPlaying(_helperSequence, false);
    ColouringPicture::OnDestroyed();
}

// Shifts the zig-zag to the anchor at depth 0: from (2, 1) it starts at (1.5, 2.5) and ends at (3,
// -1.5).
std::vector<glm::vec3> DrawGamePart::PathFrom(glm::vec2 anchor) const {
    std::vector<glm::vec3> points;
    for (glm::vec2 point : HintPath) points.emplace_back(anchor + point, 0);
    return points;
}

engine::Ref<engine::Sequence> DrawGamePart::HandAlong(std::vector<glm::vec3> points, float pause) {
    auto& hand = _helper->GetTransform();
    hand.SetPosition(points.front());
    auto sequence = engine::New<engine::Sequence>();
    sequence->SetTarget(Owner());
    effects::HintHand::AppendGrow(*sequence, hand, HandSeconds);
    effects::HintHand::AppendPath(*sequence, hand, std::move(points), PathSeconds);
    sequence->AppendInterval(pause);
    effects::HintHand::AppendShrink(*sequence, hand, HandSeconds);
    return sequence;
}

void DrawGamePart::StopHintVoice() { _audioStream.Stop(); }

// On the first launch the picture is locked, the overlay dims and the path is really coloured;
// otherwise the hand only mimes the strokes from the same points.
engine::Task<> DrawGamePart::ShowTutorialHelpAsync() {
    StopHintVoice();
    _audioStream = Host().PlayVoice(SpeechCardsAudioEnum::Tap_picture_to_color_it_in);
    auto points = PathFrom({0, 0});
    auto& hand = _helper->GetTransform();
    if (_firstLaunch) {
        SetLock(true);
        auto& fader = Host().Fader();
        fader.PlaceCircleAtWorldPoint(points.front(), Host().Camera());
        hand.SetPosition(points.front());
        // Scaled to nothing so the hand stays unseen while the overlay fades in; the sequence
        // grows it later.
        hand.SetLocalScale(glm::vec3(0));
        co_await fader.ShowAsync();
        // Handles, not plain pointers, go into the callbacks, which check them in case the part or
        // the overlay has gone by then.
        engine::Handle<DrawGamePart> self(this);
        engine::Handle<TutorialFader> overlay(&fader);
        auto follow = engine::New<engine::Sequence>();
        effects::HintHand::AppendPath(*follow, hand, points, PathSeconds);
        // Keeps the overlay's opening on the hand at each step of its path.
        follow->OnUpdate([self, overlay] {
            if (self && overlay)
                overlay->PlaceCircleAtWorldPoint(self->_helper->GetTransform().Position(), self->Host().Camera());
        });
        auto sequence = engine::New<engine::Sequence>();
        sequence->SetTarget(Owner());
        sequence->AppendInterval(TutorialFader::FadeSeconds).Append(fader.OpenCircle(TutorialFader::FadeSeconds));
        effects::HintHand::AppendGrow(*sequence, hand, HandSeconds);
        sequence->AppendInterval(TutorialPause)
            .AppendCallback([self, points] {
                // Started just before the hand's path, with the same points and duration, so the
                // colour appears under the moving hand. It runs on its own and does not hold up
                // the sequence.
                if (self) foundation::FrameTaskExtensions::Run(self->MoveAlongPathAsync(points, PathSeconds));
            })
            .Append(follow);
        effects::HintHand::AppendShrink(*sequence, hand, HandSeconds);
        sequence->Append(fader.CloseCircle(TutorialFader::FadeSeconds))
            .AppendCallback([overlay] {
                if (auto* live = overlay.TryGet()) live->Hide();
            })
            .AppendInterval(TutorialFader::FadeSeconds);
        // Kept in the field so the other methods can end it while it is awaited here.
        _helperSequence = sequence;
        co_await *sequence;
    } else {
        _helperSequence = HandAlong(points, ImitationPause);
        co_await *_helperSequence;
    }
    // Reached from both branches; a picture finished in the meantime keeps its lock.
    if (!IsFinished()) SetLock(false);
}

engine::Task<> DrawGamePart::ShowDrawImitationAsync() {
    StopHintVoice();
    _audioStream = Host().PlayVoice(SpeechCardsAudioEnum::Tap_picture_to_color_it_in);
    // Anchored where colour is missing now, so the zig-zag moves as the child fills the picture.
    _helperSequence = HandAlong(PathFrom(FindUnpaintedArea()), ImitationPause);
    co_await *_helperSequence;
}

// Awaits nothing, so it runs to its end in one go, and the flag makes no difference. It also works
// with no hint showing.
engine::Task<> DrawGamePart::HideHelpAsync(bool) {
    StopHintVoice();
    _helper->GetTransform().SetLocalScale(glm::vec3(0));
    foundation::TweenExtensions::KillIfPlaying(_helperSequence, true);
    co_return;
}

}  // namespace games::speech_cards
