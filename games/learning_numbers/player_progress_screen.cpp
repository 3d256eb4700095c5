/*
 * Runs the level's time bar and the stars tied to it. Init picks the difficulty's table,
 * InitProgressBar turns its times into fill thresholds, and the tween from StartProgressBar then
 * drives UpdateProgressBar, which drops stars and works the alarm clock; they have to be called in
 * that order. The count of lost stars, _currentStarIndex, carries over to ShowEndScreenAsync,
 * which fills the outlines that remain. Running tweens are kept in members so that Reset can end
 * them, and Reset must come before the next level to refill the bar and clear the count.
 */
#include "games/learning_numbers/player_progress_screen.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/learning_numbers/learning_numbers_enums.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::learning_numbers {

namespace {

// Takes the reference itself so that it can empty it; an empty reference or a finished tween is
// accepted.
void Kill(engine::Ref<engine::Tween>& tween) {
    if (tween && tween->IsActive()) tween->Kill();
    tween = {};
}

}  // namespace

void ProgressBarStar::Fields(engine::FieldTable<ProgressBarStar>& t) {
    t.Add("star", &ProgressBarStar::Star).Required();
    t.Add("grayStar", &ProgressBarStar::GrayStar).Required();
    t.Add("starDisappearTime", &ProgressBarStar::StarDisappearTime).Required();
}

void ProgressBarStarsDifficulty::Fields(engine::FieldTable<ProgressBarStarsDifficulty>& t) {
    t.Add("difficultyType", &ProgressBarStarsDifficulty::Difficulty).Required();
    t.Add("stars", &ProgressBarStarsDifficulty::Stars).Required();
    t.Add("progressBarTime", &ProgressBarStarsDifficulty::ProgressBarTime).Required();
}

void EndStarData::Fields(engine::FieldTable<EndStarData>& t) {
    t.Add("outline", &EndStarData::Outline).Required();
    t.Add("active", &EndStarData::Active).Required();
}

// The two colours are the only fields not marked Required, as the header gives them defaults.
void PlayerProgressScreen::Fields(engine::FieldTable<PlayerProgressScreen>& t) {
    t.Add("progressBarViewTransform", &PlayerProgressScreen::_progressBarViewTransform).Required();
    t.Add("progressBar", &PlayerProgressScreen::_progressBar).Required();
    t.Add("alarmClock", &PlayerProgressScreen::_alarmClock).Required();
    t.Add("progressBarStarsDifficulties", &PlayerProgressScreen::_progressBarStarsDifficulties).Required();
    t.Add("starColor", &PlayerProgressScreen::_starColor);
    t.Add("passedStarColor", &PlayerProgressScreen::_passedStarColor);
    t.Add("targetPosition", &PlayerProgressScreen::_targetPosition).Required();
    t.Add("endStars", &PlayerProgressScreen::_endStars).Required();
    t.Add("fallenStarYLevel", &PlayerProgressScreen::_fallenStarYLevel).Required();
}

void PlayerProgressScreen::Init(engine::Handle<core::audio::AudioController> audio, DifficultyType difficulty) {
    _audioController = std::move(audio);
    // Without an authored size the width is 0, and InitProgressBar then puts every slot at the
    // middle of the bar.
    _progressBarFillWidth = _progressBar->style.size ? _progressBar->style.size->x : 0;
    const ProgressBarStarsDifficulty* table = nullptr;
    // The first table of the difficulty wins; a second one for the same difficulty is never
    // reached.
    for (const auto& entry : _progressBarStarsDifficulties)
        if (entry.Difficulty == difficulty) {
            table = &entry;
            break;
        }
    if (!table)
        throw std::invalid_argument(fmt::format("{} not exist. Add it in inspector", engine::EnumName(difficulty)));
    // Taken on the first Init only, while the bar still stands off at its authored place.
    // ShowEndScreenAsync and Reset both bring it back here.
    if (!_hasStartPosition) _startPosition = _progressBarViewTransform->GetTransform().Position();
    _hasStartPosition = true;
    _progressBarStars = table->Stars;
    _progressBarTime = table->ProgressBarTime;
}

// Needs the stars, time and width that Init stores. It also undoes what the last level did to the
// stars: DropStar moved and spun them, and ShowEndScreenAsync faded them to nothing.
void PlayerProgressScreen::InitProgressBar() {
    _starsDisappearPercentages.clear();
    for (const auto& star : _progressBarStars) {
        // The fill left when the star's time comes. A star lost at 15 of 60 seconds gets 1 - 15/60
        // = 0.75, and on a bar 5.4 wide its slot stands at (0.75 - 0.5) * 5.4 = 1.35 right of the
        // centre. A bar time of 0 gives 0 instead of a division by zero.
        float threshold = _progressBarTime > 0
                              ? 1 - static_cast<float>(star.StarDisappearTime) / static_cast<float>(_progressBarTime)
                              : 0;
        _starsDisappearPercentages.push_back(threshold);
        // The fill area runs from the bar's left end; a slot stands where the fill leaves it.
        if (auto* slot = star.Parent())
            slot->GetTransform().SetLocalPosition({(threshold - 0.5f) * _progressBarFillWidth, 0, 0});
        star.Star->style.tint = _starColor;
        star.Star->GetTransform().SetLocalPosition(glm::vec3(0));
        star.Star->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        star.GrayStar->style.tint = _passedStarColor;
    }
}

engine::Task<> PlayerProgressScreen::StartAnimationAsync() {
    auto slide =
        engine::DoMove(_progressBarViewTransform->GetTransform(), _targetPosition->GetTransform().Position(), Duration);
    slide->SetEase(engine::Ease::OutBack);
    slide->SetTarget(*this);
    // Kept in _tweens so that Reset can cut the slide short.
    _tweens.push_back(slide);
    co_await *slide;
}

// Empties the bar from its present fill to 0 over the level's time. The thresholds assume a start
// at 1, which Reset sets; from a lower fill the bar would run slower and the stars would fall at
// other times. An earlier run is killed first, so that two tweens never write the fill together.
void PlayerProgressScreen::StartProgressBar() {
    Kill(_progressBarSequence);
    engine::Handle<PlayerProgressScreen> self(this);
    auto fill = engine::Tween::To([self] { return self.IsAlive() ? self->FillAmount() : 0.0f; },
                                  [self](float amount) {
                                      if (auto* screen = self.TryGet()) screen->UpdateProgressBar(amount);
                                  },
                                  0.0f, static_cast<float>(_progressBarTime));
    // The thresholds are worked out for an even run; another ease would move the moments at which
    // stars fall.
    fill->SetEase(engine::Ease::Linear);
    fill->SetStepRate(BarSteps);
    fill->SetTarget(*this);
    _progressBarSequence = fill;
}

float PlayerProgressScreen::FillAmount() const { return _progressBar->style.fillAmount; }

// Called by the fill tween at each step. The front threshold belongs to the next star to fall and
// is erased once passed, so each star falls once. This needs thresholds in descending order, which
// the table's ascending times give. At most one star falls per call: if a long frame passes two
// thresholds, the second star follows on the next call.
void PlayerProgressScreen::UpdateProgressBar(float fillAmount) {
    _progressBar->style.fillAmount = fillAmount;
    if (!_starsDisappearPercentages.empty() && fillAmount < _starsDisappearPercentages.front()) {
        _starsDisappearPercentages.erase(_starsDisappearPercentages.begin());
        if (static_cast<size_t>(_currentStarIndex) < _progressBarStars.size())
            DropStar(_progressBarStars[static_cast<size_t>(_currentStarIndex)]);
        ++_currentStarIndex;
        if (auto* audio = _audioController.TryGet()) audio->PlaySound(LearningNumbersAudioEnum::Fallen);
        // Equality, not greater or equal, so that the endless shake and the ticking start just
        // once, at the second lost star.
        if (_currentStarIndex == TickingFromLostStars) {
            auto shake =
                engine::DoShakePosition(_alarmClock->GetTransform(), glm::vec3(AlarmShakeStrength) * 0.01f, 1, 10);
            shake->SetLoops(-1);
            shake->SetTarget(*this);
            _alarmSequence = shake;
            PlayClock(LearningNumbersAudioEnum::Clock_Timer, true);
        }
    }
    // The ring takes over from the ticking, so a bar that empties without the clock having started
    // stays silent.
    if (fillAmount <= 0 && _clockAudioStream) {
        _clockAudioStream.Stop();
        PlayClock(LearningNumbersAudioEnum::Clock_Alarm, false);
    }
}

// Without an audio controller the held sound is left as it was. Looping is set on the started
// sound, and only if one came back.
void PlayerProgressScreen::PlayClock(engine::EnumKey key, bool loop) {
    auto* audio = _audioController.TryGet();
    if (!audio) return;
    _clockAudioStream = audio->PlaySound(key);
    if (_clockAudioStream) _clockAudioStream->SetLoop(loop);
}

// Shakes the star for 0.4 seconds, then drops it for 1.5 while it drifts sideways and spins. Drift
// slows down and drop speeds up, which bends the path into an arc.
void PlayerProgressScreen::DropStar(const ProgressBarStar& star) {
    star.GrayStar->style.tint = _passedStarColor;
    auto& transform = star.Star->GetTransform();
    auto fall = engine::New<engine::Sequence>();
    fall->Append(engine::DoShakePosition(transform, glm::vec3(StarShakeStrength) * 0.01f, StarShakeSeconds, 10));
    // Read before the shake plays, so the drift ends 0.5 to the right of the star's place in the
    // bar and not of a shaken position.
    glm::vec3 from = transform.Position();
    auto drift = engine::Tween::To([&transform] { return transform.Position().x; },
                                   [&transform](float x) {
                                       auto position = transform.Position();
                                       // Drift and drop run at the same time on one transform.
                                       // Each reads the position afresh and changes its own axis,
                                       // or one would undo the other.
                                       transform.SetPosition({x, position.y, position.z});
                                   },
                                   from.x + StarDrift, StarDropAnimationTime);
    drift->SetEase(engine::Ease::OutQuad);
    drift->SetTarget(star.Star->Owner());
    float restY = _fallenStarYLevel->GetTransform().Position().y;
    auto drop = engine::Tween::To([&transform] { return transform.Position().y; },
                                  [&transform](float y) {
                                      auto position = transform.Position();
                                      transform.SetPosition({position.x, y, position.z});
                                  },
                                  restY, StarDropAnimationTime);
    drop->SetEase(engine::Ease::InQuad);
    drop->SetTarget(star.Star->Owner());
    fall->Append(drift);
    fall->Join(drop);
    // StarSpin is 720 degrees, two full turns, which end at the angle they began with; the mode
    // lets the turns be played out.
    fall->Join(
        engine::DoLocalRotate(transform, {0, 0, StarSpin}, StarDropAnimationTime, engine::RotateMode::Beyond360));
    fall->SetTarget(*this);
    _tweens.push_back(fall);
}

// Ends the countdown and the clock's shaking but keeps the lost count, which the end screen still
// needs.
void PlayerProgressScreen::StopProgressBar() {
    Kill(_progressBarSequence);
    Kill(_alarmSequence);
}

engine::Task<> PlayerProgressScreen::ShowEndScreenAsync() {
    _clockAudioStream.Stop();
    for (const auto& star : _progressBarStars) {
        _tweens.push_back(engine::DoColor(*star.Star, glm::vec4(0), FadeSeconds));
        _tweens.push_back(engine::DoColor(*star.GrayStar, glm::vec4(0), FadeSeconds));
    }
    // All the outlines are joined, so they grow together, from the zero scale that Reset gave
    // them.
    auto outlines = engine::New<engine::Sequence>();
    for (const auto& star : _endStars) {
        auto grow = engine::DoScale(star.Outline->GetTransform(), 1.0f, Duration);
        grow->SetEase(engine::Ease::OutBack);
        outlines->Join(grow);
    }
    outlines->SetTarget(*this);
    _tweens.push_back(outlines);
    co_await *outlines;
    // With 3 end stars and 1 lost, kept is 2 and the first two outlines fill. More losses than
    // outlines make it 0 or negative, and none fills.
    int kept = static_cast<int>(_endStars.size()) - _currentStarIndex;
    for (int i = 0; i < static_cast<int>(_endStars.size()); ++i) {
        if (i >= kept) continue;
        if (auto* audio = _audioController.TryGet()) audio->PlaySound(LearningNumbersAudioEnum::Tap_5);
        auto& active = _endStars[static_cast<size_t>(i)].Active->GetTransform();
        auto pop = engine::New<engine::Sequence>();
        auto grow = engine::DoScale(active, PopScale, PopGrow);
        grow->SetEase(engine::Ease::OutBack);
        pop->Append(grow);
        pop->Append(engine::DoScale(active, 1.0f, PopSettle));
        pop->SetTarget(*this);
        _tweens.push_back(pop);
        // Waiting inside the loop makes the stars pop one after another, each with its own sound,
        // about 0.44 seconds apart.
        co_await *pop;
    }
    // Not awaited: the task ends while the bar is still sliding away. Being in _tweens, the slide
    // can still be killed by Reset.
    auto back = engine::DoMove(_progressBarViewTransform->GetTransform(), _startPosition, FadeSeconds);
    back->SetEase(engine::Ease::InOutQuad);
    back->SetTarget(*this);
    _tweens.push_back(back);
}

// The tweens are killed before anything is set back, since a live one would write over the
// restored values. The stars' own look and the thresholds are left to InitProgressBar.
void PlayerProgressScreen::Reset() {
    StopProgressBar();
    for (auto& tween : _tweens) Kill(tween);
    _tweens.clear();
    _currentStarIndex = 0;
    _progressBar->style.fillAmount = 1;
    for (const auto& star : _endStars) {
        star.Outline->GetTransform().SetLocalScale(glm::vec3(0));
        star.Active->GetTransform().SetLocalScale(glm::vec3(0));
    }
    // A slide back cut short would leave the bar where the next level's Init takes its start.
    if (_hasStartPosition) _progressBarViewTransform->GetTransform().SetPosition(_startPosition);
}

void PlayerProgressScreen::OnDestroyed() {
    StopProgressBar();
    for (auto& tween : _tweens) Kill(tween);
}

}  // namespace games::learning_numbers
