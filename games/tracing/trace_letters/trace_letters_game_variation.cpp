/*
 * Wraps letter tracing in a story told through two skeletons, Tibo and the portal, and a bar of
 * stars. The bar is the state that steers it: its count decides which story opens a level, whether
 * the scenery is redrawn and whether Tibo departs. Stories are coroutines that mix awaited steps
 * with moves left running, so several delays have to match walk times set elsewhere. A full bar is
 * emptied only while the next level is prepared, after the departure has been played.
 */
#include "games/tracing/trace_letters/trace_letters_game_variation.hpp"

#include "engine/tween/transform_tweens.hpp"
#include "games/tracing/common/tracing_game_steps.hpp"

namespace games::tracing {
namespace {

constexpr const char* TiboIntro = "Tibo_stuck_intro";
constexpr const char* TiboHelp = "Tibo_stuck_help";
constexpr const char* TiboWalk = "Tibo_walk";
constexpr const char* TiboPortalClosed = "Tibo_stuck_portal_closed";
constexpr const char* TiboThankYou = "Tibo_stuck_thank_you";
constexpr const char* PortalOpen = "Portal_open";
constexpr const char* PortalIdle = "Portal_idle";
constexpr const char* PortalContact = "Portal_contact";
constexpr const char* PortalClose = "Portal_close";

constexpr float WalkToCornerTime = 2;
constexpr float WalkThroughPortalTime = 2.5f;
constexpr float ArrivalStart = 5;   // units left of the portal Tibo comes from
constexpr float DepartureStop = 4;  // units left of the portal Tibo stops at to say thanks

// Waits for an entry to complete once; at once for none, or one that already has.
engine::Task<> Completion(engine::Ref<engine::TrackEntry> entry) {
    if (!entry) co_return;
    // An entry that ends before completing also releases the wait; otherwise a story could hang on
    // it.
    co_await engine::Until([entry] { return entry->IsComplete() || entry->HasEnded(); });
}

}  // namespace

void TraceLettersGameVariation::Fields(engine::FieldTable<TraceLettersGameVariation>& t) {
    t.Inherit<LettersTracingGame>();
    t.Add("progressBarWithStars", &TraceLettersGameVariation::_progressBarWithStars).Required();
    t.Add("tiboSpine", &TraceLettersGameVariation::_tiboSpine).Required();
    t.Add("portalAnimation", &TraceLettersGameVariation::_portalAnimation).Required();
    t.Add("rightScreenCorner", &TraceLettersGameVariation::_rightScreenCorner).Required();
    t.Add("leftScreenCorner", &TraceLettersGameVariation::_leftScreenCorner).Required();
    t.Add("rightPortalPosition", &TraceLettersGameVariation::_rightPortalPosition).Required();
    t.Add("leftPortalPosition", &TraceLettersGameVariation::_leftPortalPosition).Required();
}

void TraceLettersGameVariation::SetCamera(engine::Handle<engine::SceneCamera> camera) {
    _progressBarWithStars->Camera = std::move(camera);
}

void TraceLettersGameVariation::InitializeGamePlay() {
    // Drawn before the base initialization, so that CurrentEnvironment() already gives a real
    // scenery there instead of None.
    _currentEnvironmentType = _environmentTypes.Get();
    // Kept without signs, because FacePortal puts the sign on x itself: an authored x of -0.5 is
    // stored as 0.5 and becomes -0.5 again only when mirrored.
    _portalScale = glm::abs(_portalAnimation->GetTransform().LocalScale());
    LettersTracingGame::InitializeGamePlay();
}

void TraceLettersGameVariation::FacePortal(bool mirrored) {
    // Set from the stored size, not by flipping the current scale, so calling it twice with the
    // same argument leaves the facing unchanged.
    _portalAnimation->GetTransform().SetLocalScale(
        {mirrored ? -_portalScale.x : _portalScale.x, _portalScale.y, _portalScale.z});
}

glm::vec3 TraceLettersGameVariation::PositionOf(const engine::Handle<engine::SceneObject>& marker) {
    auto* object = marker.TryGet();
    // A marker that isn't there counts as the world's origin.
    return object ? object->GetTransform().Position() : glm::vec3(0);
}

engine::Ref<engine::TrackEntry> TraceLettersGameVariation::PlayTibo(const char* animation, bool loop) {
    return _tiboSpine->State().SetAnimation(0, animation, loop);
}

engine::Ref<engine::TrackEntry> TraceLettersGameVariation::PlayPortal(const char* animation, bool loop, float mix) {
    auto entry = _portalAnimation->State().SetAnimation(0, animation, loop);
    // A negative mix leaves the entry's own mix duration; 0 cuts to the new animation without
    // blending.
    if (mix >= 0) entry->mixDuration = mix;
    return entry;
}

engine::Ref<engine::Tweener> TraceLettersGameVariation::WalkTibo(glm::vec3 to, float duration) {
    auto& tibo = _tiboSpine->GetTransform();
    // Only x and y come from the target. Tibo keeps its own z, so a marker's depth doesn't matter.
    return engine::DoMove(tibo, {to.x, to.y, tibo.Position().z}, duration);
}

engine::Task<> TraceLettersGameVariation::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::runtime_error("A letter level needs its id");
    ReadMasksAhead(_levelsStorage->GetTracingLettersData(levelData->Id()));
    co_await TracingPrologueAsync();
    co_await StartProcessAsync(std::move(levelData));
}

engine::Task<> TraceLettersGameVariation::StartProcessAsync(LevelRef level) {
    // Copied before the level is moved into the base call below; the id is needed again for the
    // letter data and for CreateLetters.
    std::string id = level->Id();
    co_await TracingGame::StartLevelAsync(std::move(level));
    auto& environment = SetUpEnvironment();
    // The letters wait until the story has been told.
    _levelData = _levelsStorage->GetTracingLettersData(id);
    // The first level of a session gets the introduction, and a later one that starts with an
    // empty bar gets the arrival. With, say, 2 stars collected neither plays and the letters come
    // at once.
    if (IsFirstLevelInSession())
        co_await IntroStoryAsync();
    else if (_progressBarWithStars->CollectedStarsCount() == 0)
        co_await PortalArrivalStoryAsync();
    CreateLetters(id, environment);
    co_await IntroduceLettersAsync();
}

engine::Task<> TraceLettersGameVariation::IntroStoryAsync() {
    auto& tibo = _tiboSpine->GetTransform();
    tibo.SetPosition({0, 0, tibo.Position().z});
    PlayVoice(engine::EnumKey(TraceSymbolsAudioEnum::Hi_im_tibo_im_so_happy_youre_here_im_stuck_on_this_level));
    co_await Completion(PlayTibo(TiboIntro));

    auto help = PlayTibo(TiboHelp);
    auto question = PlayVoice(engine::EnumKey(TraceSymbolsAudioEnum::Can_you_help_me_get_out));
    // Waits for the question's length plus 0.3 seconds, so the next line doesn't talk over it. The
    // help animation runs on meanwhile and is awaited afterwards.
    co_await engine::Delay(LengthOf(question) + 0.3f);
    PlayVoice(engine::EnumKey(TraceSymbolsAudioEnum::Write_the_letters_to_open_the_next_portal));
    co_await Completion(help);

    // The walk animation loops, so the end of the move is awaited, not the end of the animation.
    PlayTibo(TiboWalk, true);
    _progressBarWithStars->Show();
    auto walk = WalkTibo(PositionOf(_rightScreenCorner), WalkToCornerTime);
    walk->SetEase(engine::Ease::Linear);
    co_await AwaitTween(walk);
}

engine::Task<> TraceLettersGameVariation::PortalArrivalStoryAsync() {
    auto& portal = _portalAnimation->GetTransform();
    _portalAnimation->GetSkeleton().SetSkin("blue");
    FacePortal(false);
    portal.SetPosition(PositionOf(_leftPortalPosition));
    PlayEffect(TraceSymbolsAudioEnum::Point_7);
    co_await Completion(PlayPortal(PortalOpen));

    PlayPortal(PortalIdle, true);
    auto& tibo = _tiboSpine->GetTransform();
    // Tibo starts 5 units left of the portal: with the portal at x = -6 it sets off from x = -11
    // and walks through to the origin.
    glm::vec3 from = portal.Position() - glm::vec3(ArrivalStart, 0, 0);
    tibo.SetPosition({from.x, from.y, tibo.Position().z});
    PlayTibo(TiboWalk, true);
    // Not awaited, because the portal has to react during the walk. The two delays below, 0.2 and
    // 2.3 seconds, add up to WalkThroughPortalTime, 2.5, so the portal starts closing as Tibo
    // arrives. Change them together.
    WalkTibo(glm::vec3(0), WalkThroughPortalTime);
    co_await engine::Delay(0.2f);

    auto contact = PlayPortal(PortalContact, false, 0);
    engine::Handle<engine::SkeletonAnimation> portalSkeleton = _portalAnimation;
    // Returns the portal to its idle loop once the contact animation is done. The callback holds a
    // handle and checks it, as the skeleton may be gone by then.
    contact->Completed.Add([portalSkeleton](engine::TrackEntry&) {
        if (auto* live = portalSkeleton.TryGet()) live->State().SetAnimation(0, PortalIdle, true)->mixDuration = 0;
    });
    co_await engine::Delay(2.3f);

    PlayEffect(TraceSymbolsAudioEnum::Point_8);
    PlayPortal(PortalClose);
    PlayVoice(engine::EnumKey(
        TraceSymbolsAudioEnum::Oh_no_the_portal_closed_looks_like_i_need_your_help_again_to_go_to_the_next_level));
    // Only the animation is awaited here, so its length and not the voice's decides when Tibo
    // walks off.
    co_await Completion(PlayTibo(TiboPortalClosed));

    PlayTibo(TiboWalk, true);
    _progressBarWithStars->Show();
    co_await AwaitTween(WalkTibo(PositionOf(_rightScreenCorner), WalkToCornerTime));
}

// Plays the end of a level up to the star's landing, then calls CompleteLevelAsync itself. The
// star's flight is awaited first because CompleteLevelAsync goes by the bar's count.
engine::Task<> TraceLettersGameVariation::EndLevelAsync() {
    BeginLevelEnd();
    co_await GuideOutAsync();
    if (auto key = LetterVoice(0)) PlayVoice(*key);
    co_await _shapeSystem->ScaleUpAsync();
    // The win is celebrated from the letters' burst of fire to the star's flight into the bar.
    CelebrateWin();
    co_await _shapeSystem->HideAnimationAsync();
    _shapeSystem->Complete();
    _playerSystem->DisposePlayer();
    _progressBarWithStars->Show();
    co_await _progressBarWithStars->MoveStarToBar();
    PlayEffect(TraceSymbolsAudioEnum::Bell_2);
    co_await engine::Delay(0.5f);
    // Spoken praise is for English only; in other languages the level completes right after the
    // half-second pause.
    if (GameLanguage() == Language::English)
        co_await UntilEnded(PlayVoice(engine::EnumKey(_levelCompleteSounds.Get())));
    co_await CompleteLevelAsync();
}

engine::Task<> TraceLettersGameVariation::CompleteLevelAsync() {
    // With 2 stars the scenery stays, with 3 a new one is drawn. The background on screen isn't
    // touched yet: it stands through the departure story until PrepareNextLevelAsync destroys it.
    if (_progressBarWithStars->CollectedStarsCount() >= StarsToChangeScenery)
        _currentEnvironmentType = _environmentTypes.Get();
    if (_progressBarWithStars->AllStarsFilled()) co_await PortalDepartureStoryAsync();
    co_await TracingGame::CompleteLevelAsync();
}

// Mirrors the arrival: Tibo enters from the left corner, and the portal opens on the right, facing
// left.
engine::Task<> TraceLettersGameVariation::PortalDepartureStoryAsync() {
    _progressBarWithStars->Hide();
    co_await engine::Delay(1);

    auto& tibo = _tiboSpine->GetTransform();
    glm::vec3 corner = PositionOf(_leftScreenCorner);
    tibo.SetPosition({corner.x, corner.y, tibo.Position().z});
    PlayTibo(TiboWalk, true);
    auto& portal = _portalAnimation->GetTransform();
    FacePortal(true);
    portal.SetPosition(PositionOf(_rightPortalPosition));
    PlayEffect(TraceSymbolsAudioEnum::Point_7);
    auto open = PlayPortal(PortalOpen);
    engine::Handle<engine::SkeletonAnimation> portalSkeleton = _portalAnimation;
    // The opening isn't awaited, since Tibo is already walking; the callback starts the idle loop
    // when it completes.
    open->Completed.Add([portalSkeleton](engine::TrackEntry&) {
        if (auto* live = portalSkeleton.TryGet()) live->State().SetAnimation(0, PortalIdle, true);
    });
    _portalAnimation->GetSkeleton().SetSkin("violet");
    // Stops 4 units short of the portal: with the portal at x = 6 Tibo halts at x = 2. The move
    // and the delay below share one constant, so the thanks begin as the walk ends.
    WalkTibo(portal.Position() - glm::vec3(DepartureStop, 0, 0), WalkThroughPortalTime);
    co_await engine::Delay(WalkThroughPortalTime);

    PlayVoice(engine::EnumKey(TraceSymbolsAudioEnum::Oh_you_did_it_thank_you_so_much_lets_go_and_see_whats_next));
    co_await Completion(PlayTibo(TiboThankYou));

    PlayTibo(TiboWalk, true);
    // This walk takes 2 seconds and isn't awaited. The delays that follow, 0.2 + 1 + 1 = 2.2
    // seconds, outlast it, so Tibo has reached the corner when the story returns.
    WalkTibo(PositionOf(_rightScreenCorner), WalkToCornerTime);
    co_await engine::Delay(0.2f);

    PlayPortal(PortalContact, false, 0);
    co_await engine::Delay(1);

    PlayEffect(TraceSymbolsAudioEnum::Point_8);
    PlayPortal(PortalClose);
    co_await engine::Delay(1);
}

engine::Task<> TraceLettersGameVariation::PrepareNextLevelAsync() {
    DestroyBackground();
    _progressBarWithStars->ResetStarSize();
    // Emptying the bar has to wait until here: CompleteLevelAsync needs it full to play the
    // departure, and StartProcessAsync takes an empty bar as the cue for the arrival.
    if (_progressBarWithStars->AllStarsFilled()) _progressBarWithStars->Reset();
    co_await TracingGame::PrepareNextLevelAsync();
}

AnalyticsParameters TraceLettersGameVariation::GetLevelCompletedEventData(double levelTime) const {
    auto parameters = LettersTracingGame::GetLevelCompletedEventData(levelTime);
    // The stars in the bar at the moment of the call. The interrupted event below uses the same
    // key and type, so keep the two alike.
    parameters.Set("progress", static_cast<int64_t>(_progressBarWithStars->CollectedStarsCount()));
    return parameters;
}

AnalyticsParameters TraceLettersGameVariation::GetLevelInterruptedEventData() {
    auto parameters = LettersTracingGame::GetLevelInterruptedEventData();
    parameters.Set("progress", static_cast<int64_t>(_progressBarWithStars->CollectedStarsCount()));
    return parameters;
}

}  // namespace games::tracing
