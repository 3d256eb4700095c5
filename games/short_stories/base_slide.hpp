#pragma once
// The base of every slide of a story: a full-screen panel on a canvas of its own, created with its
// story and invisible and letting touches through until its step starts it. It fades as a whole,
// reaches the game through the game's parts host and what only the story has (its hints' targets,
// its voice lines' word times, its templates) through its story, both handed to it as it is made,
// and offers its hints while it runs. A slide tells
// its story it may go on by setting its done flag, once.
//
// Hints: the game registers every hint id of the stories once; a running slide offers the group of
// ids it answers (they show on it alone) and withdraws them when it ends, so that a hint of a
// finished slide never shows over a later one.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/learning/voice_over_timings.hpp"
#include "games/short_stories/story_slide.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace games::short_stories {

inline constexpr HintId NextSlideTutorialHint{"helper_call_next_slide_first_session"};
inline constexpr HintId NextSlideHandHint{"helper_call_next_slide_hand_imitation"};
inline constexpr HintId ConsequencePulsationHint{"helper_task_pulsation_choice_with_consequences"};
inline constexpr HintId TaskHandHint{"helper_task_hand_imitation"};
inline constexpr HintId TaskPulsationHint{"helper_task_pulsation"};
inline constexpr HintTrigger IntroTutorialTrigger{"intro_tutorial"};

// The hints each kind of slide answers, as groups of the game's hints.
inline constexpr std::string_view IntroSlideHints = "intro_slide";
inline constexpr std::string_view StorySlideHints = "story_slide";
inline constexpr std::string_view ConsequenceSlideHints = "consequence_slide";
inline constexpr std::string_view TaskSlideHints = "task_slide";

class BaseSlide;
class StoriesGamePart;

// The word times of the stories' voice lines, by the name of the line's member.
using StoryTimings = std::map<std::string, VoiceOverTimingData, std::less<>>;

// Which running slide answers each of the stories' hints.
class SlideHints final : public engine::Object {
public:
    // Every id the stories' slides answer, in the order they are registered.
    static const std::vector<HintId>& Ids();

    explicit SlideHints(engine::Handle<GameHints> hints) : _hints(std::move(hints)) {}

    // Registers every id with the game's hints, each shown on the slide that offers it, and the
    // slides' groups; none is offered yet.
    void RegisterHints();
    // The slide answers the ids of the group from now on; the hints are switched on.
    void Offer(BaseSlide& slide, std::string_view group);
    // The slide answers none of its ids any more. With `switchOff`, the hints' counts start afresh,
    // what shows is hidden and the hints are switched off.
    void Withdraw(const BaseSlide& slide, bool switchOff = true);
    bool IsOffered(HintId id) const;
    BaseSlide* Target(HintId id) const;

    engine::Task<> ShowAsync(HintId id);
    engine::Task<> HideAsync(HintId id, bool force);

private:
    engine::Handle<GameHints> _hints;
    std::map<std::string, engine::Handle<BaseSlide>, std::less<>> _targets;
};

class BaseSlide : public engine::Component, public IStorySlide {
public:
    static constexpr float FadeSeconds = 1.25f;
    static constexpr float HandGrowSeconds = 0.7f;
    static constexpr float HandPulseScale = 1.3f;
    static constexpr float HandPulseCycle = 1;
    static constexpr float HandRestSeconds = 0.3f;

    static void Fields(engine::FieldTable<BaseSlide>& t);

    // From the story that makes the slide: the game it runs in and the story itself.
    void Attach(engine::Handle<GamePartHost> host, engine::Handle<StoriesGamePart> story);
    // The base part of every kind's start: stores what it is given and takes touches; throws
    // std::logic_error for a slide no story made. Kinds call it first, then check their record.
    void Initialize(std::shared_ptr<const BaseSlideData> slideData, engine::Handle<GameHints> hints,
                    bool isFirstLevelInSession, Language language) override;
    bool IsSlideDone() const override { return _isSlideDone; }
    bool IsInitialized() const noexcept { return _initialized; }

    engine::CanvasGroup& Group() const { return _canvasGroup.Get(); }
    engine::Canvas& SlideCanvas() const { return _canvas.Get(); }
    engine::SceneObject& HelperHand() const { return _helperHand.Get(); }

    // Fades the whole slide to the alpha over FadeSeconds, linearly.
    engine::Task<> FadeCanvasGroupAsync(float targetAlpha);

    // The hints this slide offers, shown and hidden on it.
    virtual engine::Task<> ShowHintAsync(HintId id) = 0;
    virtual engine::Task<> HideHintAsync(HintId id, bool force) = 0;

protected:
    void SetSlideDone() noexcept { _isSlideDone = true; }
    GamePartHost& Host() const { return _host.Get(); }
    StoriesGamePart& Story() const { return _story.Get(); }
    GameHints& HintsManager() const { return _hints.Get(); }
    Language SlideLanguage() const noexcept { return _language; }
    bool IsFirstLevelInSession() const noexcept { return _isFirstLevelInSession; }

    void OfferHints(std::string_view group);
    void WithdrawHints();

    // The hand that shows the next-slide button: the hint voice, the hand growing on the button,
    // pulsing `pulsations` times, resting and shrinking.
    engine::Task<> ShowNextSlideButtonHelperAsync(engine::Handle<engine::Button> button, int pulsations);
    // The hand hint over a point: the hint voice, the hand growing there, pulsing to `pulseScale`
    // `pulsations` times, resting `restSeconds` and shrinking.
    engine::Task<> ShowHandAsync(glm::vec3 at, float pulseScale, int pulsations, float restSeconds);
    // The pulsation hint: each target pulses in turn; stopped, every target stands at scale 1 again.
    engine::Task<> PulseHintAsync(std::vector<engine::Handle<engine::SceneObject>> targets, float size, float cycle,
                                  int pulsations);
    // Ends a hand hint at once: the animation completed, the voice stopped, the hand hidden.
    void HideHelper();

    void OnDestroyed() override;

    engine::Ref<engine::Sequence> HelperAnimationSequence;
    HeldSound HelperAudioStream;

private:
    SlideHints* StoryHints() const;

    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::Canvas> _canvas;
    engine::Handle<engine::SceneObject> _helperHand;

    engine::Handle<GamePartHost> _host;
    engine::Handle<StoriesGamePart> _story;
    engine::Handle<GameHints> _hints;
    Language _language = Language::English;
    bool _isFirstLevelInSession = false;
    bool _isSlideDone = false;
    bool _initialized = false;
};

// Throws std::invalid_argument "Invalid slide data type" unless the record is of the kind.
template <class Data>
std::shared_ptr<const Data> SlideDataOf(const std::shared_ptr<const BaseSlideData>& data) {
    auto typed = std::dynamic_pointer_cast<const Data>(data);
    if (!typed) throw std::invalid_argument("Invalid slide data type");
    return typed;
}

// Sets the scale of an object to `scale` on x and y.
void SetScale(engine::SceneObject& object, float scale);
// Pops an object to scale 1 over half a second with the ease and awaits it.
engine::Task<> PopInAsync(engine::Handle<engine::SceneObject> object, engine::Ease ease);
// One pulse of an object: to `size` and back over `cycle` seconds.
engine::Task<> PulseOnceAsync(engine::Handle<engine::SceneObject> object, float size, float cycle);

}  // namespace games::short_stories
