/*
 * Runs the part of the game in which a big frog shows a letter and the child taps a beetle that
 * carries it. The letters come from the level data; BeetleLetters keeps count of how often each
 * was given to a beetle and how often it was caught, and the part turns its answers into beetles
 * and frog requests. A tap goes from OnFingerDown to the frog, and the frog's AteRightBeetle event
 * brings control back to deal the next letter or to end the round. OnLevelData has to come before
 * StartGameplayAsync, which takes the first letter from the list it fills. Waiting steps are
 * coroutines, so flags such as _ending and _frogHasLetter carry the round's state across them.
 */
#include "games/hungry_frogs/beetles_part.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <algorithm>

namespace games::hungry_frogs {

// Every letter is entered with a count of zero, in the order given, so that letters not yet used
// are also there to be searched.
void LetterCounts::Reset(const std::vector<std::string>& letters) {
    _counts.clear();
    for (const auto& letter : letters) _counts.emplace_back(letter, 0);
}

int LetterCounts::Of(const std::string& letter) const {
    for (const auto& [name, count] : _counts)
        if (name == letter) return count;
    // A letter that was never entered counts as zero.
    return 0;
}

void LetterCounts::Add(const std::string& letter) {
    for (auto& [name, count] : _counts)
        if (name == letter) {
            ++count;
            return;
        }
    // A letter that Reset did not list is added at the end, with this first use counted.
    _counts.emplace_back(letter, 1);
}

// The letters given and the letters found are counted separately but must start together, or a new
// round would begin with part of its letters used up.
void BeetleLetters::Reset(const std::vector<std::string>& letters) {
    _letters = letters;
    _given.Reset(letters);
    _found.Reset(letters);
}

// Returns one entry per beetle, so that the caller can match them by index. If each letter may
// have two carriers, letters A and B serve four of five beetles and the fifth gets an empty entry.
std::vector<std::string> BeetleLetters::Deal(size_t beetles) {
    std::vector<std::string> dealt;
    for (size_t beetle = 0; beetle < beetles; ++beetle) {
        // Gathered afresh for each beetle, because the letter given to the one before may just
        // have reached its limit.
        std::vector<std::string> open;
        for (const auto& letter : _letters)
            if (_given.Of(letter) < CarriersOfEachLetter) open.push_back(letter);
        if (open.empty()) {
            dealt.emplace_back();
            continue;
        }
        // The bound is the list's size, so this index relies on Range leaving its upper end out.
        const std::string& letter =
            open[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(open.size())))];
        _given.Add(letter);
        dealt.push_back(letter);
    }
    return dealt;
}

// Counts the catch and picks the letter the eaten beetle carries next. That letter is counted as
// given at once, so it cannot be handed out beyond its limit; an empty result means that all have
// been given out.
std::string BeetleLetters::Caught(const std::string& letter) {
    _found.Add(letter);
    std::string next = _given.FirstBelow(CarriersOfEachLetter, [](const std::string&) { return true; });
    if (!next.empty()) _given.Add(next);
    return next;
}

// A letter qualifies only if it has been caught fewer times than its limit and is among those in
// sight. An empty result is what ends the round.
std::string BeetleLetters::NextTarget(const std::vector<std::string>& inSight) const {
    return _found.FirstBelow(CarriersOfEachLetter, [&inSight](const std::string& letter) {
        return std::ranges::find(inSight, letter) != inSight.end();
    });
}

void BeetlesGamePart::Fields(engine::FieldTable<BeetlesGamePart>& t) {
    t.Inherit<FrogsGamePart>();
    t.Add("beetleBehaviours", &BeetlesGamePart::_beetleBehaviours).Required();
    t.Add("bigFrogBehaviour", &BeetlesGamePart::_bigFrogBehaviour).Required();
    // Not required, so the list may be empty; ShowDippingFrog allows for that.
    t.Add("dippingFrogs", &BeetlesGamePart::_dippingFrogs);
}

// Connects the part to the input, the big frog and the dipping frogs. The lambdas hold a handle
// and not a bare this, so an event that comes after the part is destroyed does nothing.
void BeetlesGamePart::Initialize(engine::Handle<GamePartHost> host) {
    InitializeHost(host);
    engine::Handle<BeetlesGamePart> self(this);
    _fingerDownListener =
        host->Input().FingerDown().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
            if (self.IsAlive()) self->OnFingerDown(hit, hit2D, ray);
        });
    _bigFrogBehaviour->Initialize(host);
    _bigFrogBehaviour->AteRightBeetle().Add(this, &BeetlesGamePart::OnAteRightBeetle);
    for (const auto& frog : _dippingFrogs) {
        frog->Construct(host);
        frog->Clicked().Add([self] {
            if (self.IsAlive()) foundation::FrameTaskExtensions::Run(self->OnDippingFrogClickedAsync());
        });
    }
}

void BeetlesGamePart::RegisterHelpers(GameHints& hints) {
    hints.Register(TutorialHint, *this, &BeetlesGamePart::ShowTutorialHelpAsync);
    hints.Register<BeetlesGamePart>(ImitationHint, *this, &BeetlesGamePart::ShowImitationHelpAsync,
                                    &BeetlesGamePart::HideHelpAsync);
    hints.Register(SayLetterHint, *this, &BeetlesGamePart::BigFrogSayCurrentLetterAsync);
    // Saying the letter is left out of the intro's group, since the frog may not have a letter yet
    // at that point.
    hints.DefineGroup(IntroHints, {TutorialHint, ImitationHint});
    hints.DefineGroup(RoundHints, {TutorialHint, ImitationHint, SayLetterHint});
}

void BeetlesGamePart::OnLevelData() {
    _groupedLetters = _speechCardsData->DistinctLetters(_language);
    _letters.Reset(_groupedLetters);
}

// Picks at random at the start of a round, and afterwards goes through the frogs in turn. With
// three frogs, index 2 is followed by (2 + 1) % 3 = 0.
void BeetlesGamePart::ShowDippingFrog(bool onLaunch) {
    if (_dippingFrogs.empty()) return;
    const auto count = static_cast<int32_t>(_dippingFrogs.size());
    if (count == 1 || onLaunch)
        _currentDippingFrogIndex = foundation::PelloRandom::Range(0, count);
    else
        _currentDippingFrogIndex = (_currentDippingFrogIndex + 1) % count;
    _dippingFrogs[static_cast<size_t>(_currentDippingFrogIndex)]->Show();
}

engine::Task<> BeetlesGamePart::OnDippingFrogClickedAsync() {
    co_await engine::Delay(DippingFrogReturnSeconds);
    // Checked after the wait, since the part may have finished while the clicked frog was away.
    if (!_gamePartFinished) ShowDippingFrog(false);
}

// Hands the dealt letters to the beetles and sends them into the zone; a beetle without a letter
// is hidden. The last letter given is remembered, as later levels of a session open with it.
void BeetlesGamePart::LetterBeetles() {
    auto dealt = _letters.Deal(_beetleBehaviours.size());
    for (size_t i = 0; i < dealt.size(); ++i) {
        auto& beetle = _beetleBehaviours[i];
        if (dealt[i].empty()) {
            beetle->Hide();
            continue;
        }
        _lastLetterGiven = dealt[i];
        beetle->SetData(dealt[i]);
        beetle->StartMoveToZone();
    }
    // If no beetle got a letter, the first of the level's letters stands in, so that the frog
    // still has one to ask for.
    if (_lastLetterGiven.empty() && !_groupedLetters.empty()) _lastLetterGiven = _groupedLetters.front();
}

// Input stays locked from the first line until the frog has its letter, so no beetle can be caught
// before there is something to ask for. The flags are cleared before any wait, since the hints and
// the frog's letter depend on them.
engine::Task<> BeetlesGamePart::StartGameplayAsync() {
    for (const auto& frog : _dippingFrogs) frog->Hide();
    auto& input = _host->Input();
    input.SetIsLock(true);
    _lastLetterGiven.clear();
    _frogHasLetter = false;
    _ending = false;
    LetterBeetles();

    _beetlesBuzzingSound = _host->PlayAmbience(HungryFrogsAudioEnum::Buzzing_beetle);
    FadeBuzz(BuzzVolume);

    if (_isFirstLevelInSession) {
        auto voice = _host->PlayVoice(HungryFrogsAudioEnum::Each_frog_has_letter_drag_card_to_frog_if_word_with_letter);
        // The first launch's tutorial dims the pond and opens its light on a beetle before the
        // frog takes its letter: that begins as the voice's last words are said, so that the
        // letter shows as the voice ends rather than a second later on a stage that only waits.
        const float leadIn = _isFirstLaunch ? TutorialLeadInSeconds : 0;
        // A voice of six seconds with a lead-in of one gives a wait of five; the lower bound of 0
        // covers a voice shorter than the lead-in.
        co_await engine::Delay(std::max(0.f, services::audio::LengthOf(voice) - leadIn));
    } else {
        co_await engine::Delay(LaterLevelWait);
    }

    auto& hints = _host->Hints();
    hints.SetEnabled(true);
    hints.EnterGroup(IntroHints);
    if (_isFirstLevelInSession) co_await hints.TryAsync(IntroTrigger);
    // The tutorial gives the frog its first letter; without one that ran, the round starts here.
    if (!_frogHasLetter) GiveFrogLetter(_isFirstLevelInSession ? _groupedLetters.front() : _lastLetterGiven);
    input.SetIsLock(false);
    // The round's hints start only here, once the frog has a letter to repeat or point out.
    hints.EnterGroup(RoundHints);
    ShowDippingFrog(true);
}

void BeetlesGamePart::FadeBuzz(float to) {
    // The running fade is stopped first, otherwise two fades would set the volume of the same
    // sound.
    if (_buzzFade) _buzzFade->Kill(false);
    _buzzFade = _beetlesBuzzingSound.Fade(to, BuzzFadeSeconds);
}

void BeetlesGamePart::FadeBuzzOut() {
    if (_buzzFade) _buzzFade->Kill(false);
    _buzzFade = _beetlesBuzzingSound.FadeOut(BuzzFadeSeconds);
}

// Ignores a touch that hits nothing, one made after the round has ended, and one made while the
// frog is busy. The letter is not compared here: the frog is sent after whichever beetle was
// tapped, and the round moves on only through AteRightBeetle.
void BeetlesGamePart::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    if (!hit2D.HasObject() || _ending) return;
    auto* beetle = hit2D.Object->GetComponent<BeetleBehaviour>();
    if (!beetle || _bigFrogBehaviour->InAnimation()) return;
    _host->Hints().ResetAll();
    foundation::FrameTaskExtensions::Run(HideHelpAsync(false));
    _bigFrogBehaviour->CatchBeetle(*beetle);
}

// A hidden beetle does not add its letter, so the frog cannot be given one that only a hidden
// beetle carries.
std::vector<std::string> BeetlesGamePart::LettersInSight() const {
    std::vector<std::string> letters;
    for (const auto& beetle : _beetleBehaviours) letters.push_back(beetle->IsVisible() ? beetle->CurrentLetter() : "");
    return letters;
}

// The eaten beetle takes a letter first, so that the frog only ever asks for a letter that a
// beetle in sight carries.
void BeetlesGamePart::OnAteRightBeetle(BeetleBehaviour* beetle) {
    // The caught letter is read before SetData replaces it.
    std::string carry = _letters.Caught(beetle->CurrentLetter());
    if (carry.empty()) {
        beetle->Hide();
    } else {
        beetle->SetData(carry);
        beetle->StartMoveToZone();
    }
    // With a limit of two, A caught twice and B once, B is next as long as a visible beetle
    // carries it; if none does, the round ends.
    std::string next = _letters.NextTarget(LettersInSight());
    if (next.empty()) {
        foundation::FrameTaskExtensions::Run(PlayFinalSequenceAsync());
        return;
    }
    GiveFrogLetter(next);
    _host->Hints().ResetAll();
}

// Setting the flag here, for every caller, is how StartGameplayAsync can tell that the tutorial
// has already given a letter.
void BeetlesGamePart::GiveFrogLetter(const std::string& letter) {
    _frogHasLetter = true;
    _bigFrogBehaviour->SetLetter(letter, _speechCardsData->LetterSound(letter, _language));
}

engine::Task<> BeetlesGamePart::PlayFinalSequenceAsync() {
    // Set before the first wait: it keeps touches and the spoken letter hint from acting while the
    // closing voice and animation run.
    _ending = true;
    FadeBuzzOut();
    _bigFrogBehaviour->HideLetter();
    auto& hints = _host->Hints();
    hints.SetEnabled(false);
    hints.LeaveGroups();
    auto voice = _host->PlayVoice(HungryFrogsAudioEnum::Good_job_let_s_continue);
    co_await engine::Delay(services::audio::LengthOf(voice));
    _bigFrogBehaviour->PlayEndAnimation();
    co_await engine::Delay(EndWait);
    FinishPart();
    for (const auto& frog : _dippingFrogs) frog->Complete();
}

void BeetlesGamePart::Reset() {
    // The letters of the level are kept and only their counts start over, so the part can be
    // played again without new level data.
    _letters.Reset(_groupedLetters);
    _bigFrogBehaviour->Reset();
    for (const auto& beetle : _beetleBehaviours) beetle->Reset();
    RestartPart();
    _ending = false;
    _frogHasLetter = false;
}

// On the first launch this is a full scene, with the pond dimmed, one beetle lit and the frog
// catching it. On later launches the frog gets the first letter and the hand merely points at a
// beetle that carries it.
engine::Task<> BeetlesGamePart::ShowTutorialHelpAsync() {
    if (!_isFirstLaunch) {
        GiveFrogLetter(_groupedLetters.front());
        co_await engine::Delay(TutorialCatchWait);
        co_await PlayImitationHelpAsync();
        _host->Input().SetIsLock(false);
        co_return;
    }
    auto found = std::ranges::find_if(_beetleBehaviours, [](const auto& beetle) { return beetle->IsVisible(); });
    // With no beetle visible it ends without giving a letter; StartGameplayAsync then sees the
    // unset flag and gives one itself.
    if (found == _beetleBehaviours.end()) co_return;
    engine::Handle<BeetleBehaviour> beetle = *found;
    auto& fader = _host->Fader();
    auto& hand = _helper->GetTransform();
    beetle->StopMovement();
    // The others fly out of the light and wait there, so that the hole shows the one beetle the
    // hand points at; it stays in front of them until it is eaten.
    std::vector<engine::Handle<BeetleBehaviour>> others = KeepOthersClearOf(*beetle);
    beetle->BringInFrontOf(_beetleBehaviours);
    PlaceCircle(beetle->GetTransform().Position());
    // Shrunk to nothing while the light fades, so that the hand is not seen before it grows at the
    // beetle.
    hand.SetLocalScale(glm::vec3(0));
    co_await fader.ShowAsync();
    hand.SetPosition(beetle->FingerPoint());
    co_await *fader.OpenCircle(TutorialFader::FadeSeconds);
    // The frog is given the lit beetle's own letter, so the catch it shows later is a right one.
    GiveFrogLetter(beetle->CurrentLetter());
    co_await *effects::HintHand::GrowTween(hand, TutorialHandSeconds);
    _helperAudioStream = _host->PlayVoice(HungryFrogsAudioEnum::Tap_bug_with_same_letter_as_frog);
    co_await engine::Delay(HandWaitSeconds);
    co_await *effects::HintHand::PressTween(hand, glm::vec2(PulseSize), PulseSeconds, 1);
    co_await engine::Delay(TutorialCatchWait);
    // The frog shows the move: it catches the beetle with the letter it says.
    co_await engine::Until([frog = _bigFrogBehaviour] { return !frog || !frog->InAnimation(); });
    // The waits above take several seconds, so the handle is checked again before use.
    if (beetle) _bigFrogBehaviour->CatchBeetle(beetle.Get());
    co_await engine::Delay(TutorialAfterCatch);
    co_await *effects::HintHand::ShrinkTween(hand, TutorialHandSeconds);
    co_await *fader.CloseCircle(TutorialFader::FadeSeconds);
    for (const auto& other : others)
        if (other && other->IsVisible()) other->MoveInsideZone();
    co_await fader.HideAsync();
    _host->Input().SetIsLock(false);
}

// Skips the beetle pointed at, along with missing and hidden ones, and returns those it moved so
// that the tutorial can send them back once the light has closed.
std::vector<engine::Handle<BeetleBehaviour>> BeetlesGamePart::KeepOthersClearOf(const BeetleBehaviour& pointed) {
    std::vector<engine::Handle<BeetleBehaviour>> others;
    const glm::vec3 at = pointed.GetTransform().Position();
    for (const auto& beetle : _beetleBehaviours) {
        if (!beetle || &beetle.Get() == &pointed || !beetle->IsVisible()) continue;
        beetle->FlyClearOf(at, TutorialClearance);
        others.push_back(beetle);
    }
    return others;
}

engine::Task<> BeetlesGamePart::ShowImitationHelpAsync() {
    co_await PlayImitationHelpAsync();
    _host->Input().SetIsLock(false);
}

// Shared by the hint and by the tutorial of later launches; both unlock the input after it. It
// shows nothing if no visible beetle carries the frog's letter.
engine::Task<> BeetlesGamePart::PlayImitationHelpAsync() {
    const std::string& letter = _bigFrogBehaviour->CurrentLetter();
    auto found = std::ranges::find_if(_beetleBehaviours, [&letter](const auto& beetle) {
        return beetle->IsVisible() && beetle->CurrentLetter() == letter;
    });
    if (found == _beetleBehaviours.end()) co_return;
    engine::Handle<BeetleBehaviour> beetle = *found;
    beetle->StopMovement();
    auto& hand = _helper->GetTransform();
    hand.SetPosition(beetle->FingerPoint());
    // Ends an earlier pointing before a new one starts, so that two sequences do not move the same
    // hand.
    if (_helperSequence) _helperSequence->Kill(true);
    engine::Handle<BeetlesGamePart> self(this);
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*sequence, hand, PointHandSeconds);
    sequence
        ->AppendCallback([self] {
            if (self)
                self->_helperAudioStream =
                    self->_host->PlayVoice(HungryFrogsAudioEnum::Tap_bug_with_same_letter_as_frog);
        })
        .AppendInterval(HandWaitSeconds);
    effects::HintHand::AppendPress(*sequence, hand, glm::vec2(PulseSize), PulseSeconds, 1);
    // The beetle was stopped for the hand to point at it, so it has to be set moving again here,
    // unless it has been hidden or can no longer be tapped.
    sequence->AppendInterval(HandWaitSeconds).AppendCallback([beetle] {
        if (beetle && beetle->IsVisible() && beetle->IsInteractable()) beetle->MoveInsideZone();
    });
    effects::HintHand::AppendShrink(*sequence, hand, PointHandSeconds);
    sequence->AppendInterval(PointEndWait);
    sequence->SetTarget(_helper.Get());
    _helperSequence = sequence;
    co_await *sequence;
}

engine::Task<> BeetlesGamePart::BigFrogSayCurrentLetterAsync() {
    const std::string& letter = _bigFrogBehaviour->CurrentLetter();
    // Stays silent while there is no letter, while the frog is moving, and once the round is
    // ending.
    if (letter.empty() || _bigFrogBehaviour->InAnimation() || _ending) co_return;
    _bigFrogBehaviour->LetterSpeechAnimation(_speechCardsData->LetterSound(letter, _language));
}

// The checks allow for a part destroyed before Initialize set its host and listener. The fade is
// stopped before the buzzing it acts on.
void BeetlesGamePart::OnDestroyed() {
    if (_host && _fingerDownListener) _host->Input().FingerDown().Remove(_fingerDownListener);
    if (_bigFrogBehaviour) _bigFrogBehaviour->AteRightBeetle().Remove(this, &BeetlesGamePart::OnAteRightBeetle);
    if (_buzzFade) _buzzFade->Kill(false);
    _beetlesBuzzingSound.Stop(false);
}

}  // namespace games::hungry_frogs
