/*
 * Implements what story slides share, and the table that routes the game's hint calls to the slide
 * now answering them. A slide offers a named group, which fills the table from hint id to slide;
 * show and hide calls then look the slide up by id and forward to its own hint methods. Hand hints
 * and pulse hints run through one sequence held by the slide, so HideHelper can end either kind.
 * Attach must come before Initialize, and a destroyed slide takes its entries out of the table.
 */
#include "games/short_stories/base_slide.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/short_stories/short_stories_enums.hpp"
#include "games/short_stories/stories_game_part.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::short_stories {

const std::vector<HintId>& SlideHints::Ids() {
    static const std::vector<HintId> ids{NextSlideTutorialHint, NextSlideHandHint, ConsequencePulsationHint,
                                         TaskHandHint, TaskPulsationHint};
    return ids;
}

namespace {

struct SlideHintGroup {
    std::string_view Name;
    std::vector<HintId> Ids;
};

// An id may stand in more than one group: the hand hint serves both intro and story slides, while
// the tutorial hint belongs to the intro group alone.
const std::vector<SlideHintGroup>& SlideHintGroups() {
    static const std::vector<SlideHintGroup> groups{
        {IntroSlideHints, {NextSlideTutorialHint, NextSlideHandHint}},
        {StorySlideHints, {NextSlideHandHint}},
        {ConsequenceSlideHints, {ConsequencePulsationHint}},
        {TaskSlideHints, {TaskHandHint, TaskPulsationHint}},
    };
    return groups;
}

}  // namespace

// The callbacks are bound to this table and not to a slide, so one registration serves slides made
// later; the slide is looked up at the moment a hint shows or hides.
void SlideHints::RegisterHints() {
    auto& hints = _hints.Get();
    for (HintId id : Ids()) hints.Register(id, *this, &SlideHints::ShowAsync, &SlideHints::HideAsync);
    for (const auto& group : SlideHintGroups()) hints.DefineGroup(group.Name, group.Ids);
}

// The latest offer replaces the whole table, so one slide at a time answers hints. Offering the
// story group after the intro group leaves one entry, the hand hint, and the tutorial id then has
// no target. An unknown group name throws before anything is changed.
void SlideHints::Offer(BaseSlide& slide, std::string_view group) {
    auto found = std::ranges::find(SlideHintGroups(), group, &SlideHintGroup::Name);
    if (found == SlideHintGroups().end())
        throw std::logic_error("No story slide offers the hints " + std::string(group));
    _targets.clear();
    // The targets are filled in before the group is entered, so a hint that starts right away
    // already finds its slide.
    for (HintId id : found->Ids) _targets[id.String()] = engine::Handle<BaseSlide>(&slide);
    if (auto* hints = _hints.TryGet()) {
        hints->EnterGroup(group);
        hints->SetEnabled(true);
    }
}

void SlideHints::Withdraw(const BaseSlide& slide, bool switchOff) {
    auto* hints = _hints.TryGet();
    // Entries of this slide count, and so do empty handles, so leftovers of a vanished slide are
    // cleared too. When another slide has offered since, its entries stay and the groups are not
    // left.
    const bool offering = std::ranges::any_of(
        _targets, [&](const auto& target) { return target.second.TryGet() == &slide || !target.second; });
    if (offering) {
        _targets.clear();
        if (hints) hints->LeaveGroups();
    }
    if (hints && switchOff) {
        hints->ResetAll();
        hints->SetEnabled(false);
    }
}

bool SlideHints::IsOffered(HintId id) const { return Target(id) != nullptr; }

// Null means either that the id is not offered or that its slide is gone; callers treat both as
// nothing to show.
BaseSlide* SlideHints::Target(HintId id) const {
    auto found = _targets.find(id.View());
    return found == _targets.end() ? nullptr : found->second.TryGet();
}

engine::Task<> SlideHints::ShowAsync(HintId id) {
    // A hint whose slide went shows nothing.
    if (auto* slide = Target(id)) co_await slide->ShowHintAsync(id);
}

engine::Task<> SlideHints::HideAsync(HintId id, bool force) {
    if (auto* slide = Target(id)) co_await slide->HideHintAsync(id, force);
}

void BaseSlide::Fields(engine::FieldTable<BaseSlide>& t) {
    t.Add("canvasGroup", &BaseSlide::_canvasGroup).Required();
    t.Add("canvas", &BaseSlide::_canvas).Required();
    t.Add("helperHand", &BaseSlide::_helperHand).Required();
}

void BaseSlide::Attach(engine::Handle<GamePartHost> host, engine::Handle<StoriesGamePart> story) {
    _host = std::move(host);
    _story = std::move(story);
}

void BaseSlide::Initialize(std::shared_ptr<const BaseSlideData>, engine::Handle<GameHints> hints,
                           bool isFirstLevelInSession, Language language) {
    // Checked before anything is stored, so a slide that was not attached stays uninitialized when
    // this throws.
    if (!_host || !_story) throw std::logic_error("A story slide needs its game and its story");
    _hints = std::move(hints);
    _language = language;
    _isFirstLevelInSession = isFirstLevelInSession;
    auto& group = Group();
    // The panel takes touches from here on, before any fade; making it visible is left to the kind
    // of slide.
    group.blocksRaycasts = true;
    group.interactable = true;
    _initialized = true;
}

engine::Task<> BaseSlide::FadeCanvasGroupAsync(float targetAlpha) {
    auto fade = engine::DoFade(Group(), targetAlpha, FadeSeconds);
    fade->SetEase(engine::Ease::Linear);
    co_await *fade;
}

// Null once the story is gone. Offering and withdrawing then do nothing, which lets a slide be
// destroyed after its story.
SlideHints* BaseSlide::StoryHints() const {
    auto* story = _story.TryGet();
    return story ? story->HintTargets() : nullptr;
}

void BaseSlide::OfferHints(std::string_view group) {
    if (auto* hints = StoryHints()) hints->Offer(*this, group);
}

void BaseSlide::WithdrawHints() {
    if (auto* hints = StoryHints()) hints->Withdraw(*this);
}

// The button's position is read once, so the hand does not follow a button that moves during the
// hint.
engine::Task<> BaseSlide::ShowNextSlideButtonHelperAsync(engine::Handle<engine::Button> button, int pulsations) {
    co_await ShowHandAsync(button->GetTransform().Position(), HandPulseScale, pulsations, HandRestSeconds);
}

engine::Task<> BaseSlide::ShowHandAsync(glm::vec3 at, float pulseScale, int pulsations, float restSeconds) {
    // The voice is not awaited: it starts together with the hand, and the task ends with the
    // animation.
    HelperAudioStream = Host().PlayVoice(ShortStoriesAudioEnum::Press_the_button);
    auto& hand = HelperHand().GetTransform();
    hand.SetPosition(at);
    HelperAnimationSequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*HelperAnimationSequence, hand, HandGrowSeconds, engine::Ease::OutBack);
    effects::HintHand::AppendPress(*HelperAnimationSequence, hand, glm::vec2(pulseScale), HandPulseCycle, pulsations);
    // Answer hints pass 0 and shrink straight after the last press; the next-slide hint passes 0.3
    // seconds.
    if (restSeconds > 0) HelperAnimationSequence->AppendInterval(restSeconds);
    effects::HintHand::AppendShrink(*HelperAnimationSequence, hand, HandGrowSeconds);
    HelperAnimationSequence->SetTarget(HelperHand());
    co_await *HelperAnimationSequence;
}

engine::Task<> BaseSlide::PulseHintAsync(std::vector<engine::Handle<engine::SceneObject>> targets, float size,
                                         float cycle, int pulsations) {
    HelperAnimationSequence = engine::New<engine::Sequence>();
    for (const auto& target : targets)
        HelperAnimationSequence->Append(
            foundation::TweenExtensions::DoPulsation(target->GetTransform(), glm::vec2(size), cycle, pulsations));
    // A kill can come in the middle of a pulse, when a target is larger than normal, so the scale
    // is put back here. The list is captured by value because the callback may run after this
    // coroutine has ended, and targets destroyed meanwhile are skipped.
    HelperAnimationSequence->OnKill([targets] {
        for (const auto& target : targets)
            if (auto* object = target.TryGet()) SetScale(*object, 1);
    });
    HelperAnimationSequence->SetTarget(Owner());
    co_await *HelperAnimationSequence;
}

// Serves pulse hints as well, since they use the same sequence. It may be called with no hint
// running or twice in a row: the sequence is dropped after the kill, and the hand is simply set to
// scale 0 again.
void BaseSlide::HideHelper() {
    if (HelperAnimationSequence) HelperAnimationSequence->Kill(true);
    HelperAnimationSequence.Reset();
    HelperAudioStream.Stop();
    if (auto* hand = _helperHand.TryGet()) SetScale(*hand, 0);
}

void BaseSlide::OnDestroyed() {
    // Unlike HideHelper, this does not complete the animation, as the slide is going away.
    if (HelperAnimationSequence) HelperAnimationSequence->Kill(false);
    HelperAnimationSequence.Reset();
    HelperAudioStream.Stop();
    // Withdraws without switching the hints off, because a later slide may already have offered
    // its own and still needs them on.
    if (auto* hints = StoryHints()) hints->Withdraw(*this, false);
    Component::OnDestroyed();
}

// Keeps z, except that a z of 0 becomes 1 so the object is not left flat: (0, 0, 0) set to 1 gives
// (1, 1, 1), and (1.3, 1.3, 1) set to 0 gives (0, 0, 1).
void SetScale(engine::SceneObject& object, float scale) {
    auto& transform = object.GetTransform();
    glm::vec3 now = transform.LocalScale();
    transform.SetLocalScale({scale, scale, now.z == 0 ? 1 : now.z});
}

// Animates from the current scale, so callers set the object to 0 beforehand; one already at 1
// would show no pop.
engine::Task<> PopInAsync(engine::Handle<engine::SceneObject> object, engine::Ease ease) {
    auto pop = engine::DoScale(object->GetTransform(), glm::vec3(1), 0.5f);
    pop->SetEase(ease);
    co_await *pop;
}

engine::Task<> PulseOnceAsync(engine::Handle<engine::SceneObject> object, float size, float cycle) {
    auto pulse = foundation::TweenExtensions::DoPulsation(object->GetTransform(), glm::vec2(size), cycle, 1);
    pulse->SetEase(engine::Ease::OutSine);
    co_await *pulse;
}

}  // namespace games::short_stories
