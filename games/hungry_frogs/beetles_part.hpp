#pragma once
// The first half of a hungry frogs level: the big frog shows and says a letter and the child taps
// the beetle that carries it, which the frog catches with its tongue. Every letter of the level is
// caught twice; then the frog jumps away and the part is finished. Little frogs surface and dive
// around the pond meanwhile.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/hungry_frogs/frogs_game_part.hpp"
#include "games/hungry_frogs/pond_characters.hpp"

#include <string>
#include <utility>
#include <vector>

namespace games::hungry_frogs {

// How often each letter was given to beetles, or caught: by letter, in the level's letter order.
class LetterCounts final {
public:
    void Reset(const std::vector<std::string>& letters);
    int Of(const std::string& letter) const;
    void Add(const std::string& letter);
    // The first letter, in order, counted fewer than `limit` times that `fits`; empty for none.
    template <class Fits>
    std::string FirstBelow(int limit, Fits fits) const {
        for (const auto& [letter, count] : _counts)
            if (count < limit && fits(letter)) return letter;
        return {};
    }
    bool Empty() const noexcept { return _counts.empty(); }

private:
    std::vector<std::pair<std::string, int>> _counts;
};

// The letters of a round of beetles: each letter is given to two beetles over the round and caught
// twice. A beetle for which no letter is left stays out of play; the frog asks only for a letter
// that a beetle in sight carries.
class BeetleLetters final {
public:
    static constexpr int CarriersOfEachLetter = 2;

    void Reset(const std::vector<std::string>& letters);
    // A letter for each of `beetles` beetles, drawn among the letters with fewer than two carriers;
    // empty for a beetle left out.
    std::vector<std::string> Deal(size_t beetles);
    // A right catch of `letter`: the letter the eaten beetle carries next (empty: it stays out).
    std::string Caught(const std::string& letter);
    // The next letter to ask for, among those the beetles in sight carry (`inSight`, one entry a
    // beetle, empty for one out of play); empty when the round is over.
    std::string NextTarget(const std::vector<std::string>& inSight) const;
    int Found(const std::string& letter) const { return _found.Of(letter); }
    int Given(const std::string& letter) const { return _given.Of(letter); }

private:
    std::vector<std::string> _letters;
    LetterCounts _given;
    LetterCounts _found;
};

class BeetlesGamePart final : public FrogsGamePart {
public:
    static constexpr HintId TutorialHint{"helper_tap_on_item_tutorial"};
    static constexpr HintId ImitationHint{"helper_tap_on_item_imitation"};
    static constexpr HintId SayLetterHint{"helper_say_current_letter"};
    static constexpr HintTrigger IntroTrigger{"intro_tutorial_second_part"};
    // The part's hints while Tibo's frog has no letter yet, and through the round.
    static constexpr std::string_view IntroHints = "beetles_intro";
    static constexpr std::string_view RoundHints = "beetles_round";
    static constexpr float BuzzVolume = 0.75f;
    static constexpr float BuzzFadeSeconds = 1;
    static constexpr float LaterLevelWait = 2;
    static constexpr float EndWait = 1;
    static constexpr float DippingFrogReturnSeconds = 3;
    static constexpr float TutorialHandSeconds = 0.7f;
    static constexpr float HandWaitSeconds = 0.25f;
    static constexpr float PulseSize = 1.3f;
    static constexpr float PulseSeconds = 1;
    static constexpr float TutorialCatchWait = 3;
    static constexpr float TutorialAfterCatch = 0.5f;
    // The tutorial's dimming and the opening of its light, before the frog is given its letter.
    static constexpr float TutorialLeadInSeconds = 2 * TutorialFader::FadeSeconds;
    static constexpr float PointHandSeconds = 0.5f;
    static constexpr float PointEndWait = 1;
    // World units between the tutorial's beetle and the others while the light is on it: the
    // light's radius and a beetle's half span with its wings.
    static constexpr float TutorialClearance = 2.2f;

    static void Fields(engine::FieldTable<BeetlesGamePart>& t);

    void Initialize(engine::Handle<GamePartHost> host);
    // Registers the part's hints, set aside until the part runs.
    void RegisterHelpers(GameHints& hints);
    // Returns once the child can play.
    engine::Task<> StartGameplayAsync();
    void Reset();

    // For players and tests.
    const std::vector<engine::Handle<BeetleBehaviour>>& Beetles() const noexcept { return _beetleBehaviours; }
    BigFrogBehaviour& BigFrog() const { return _bigFrogBehaviour.Get(); }
    const BeetleLetters& Letters() const noexcept { return _letters; }
    bool IsEnding() const noexcept { return _ending; }

    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowImitationHelpAsync();
    engine::Task<> BigFrogSayCurrentLetterAsync();

protected:
    void OnDestroyed() override;
    void OnLevelData() override;

private:
    void ShowDippingFrog(bool onLaunch);
    engine::Task<> OnDippingFrogClickedAsync();
    void LetterBeetles();
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnAteRightBeetle(BeetleBehaviour* beetle);
    void GiveFrogLetter(const std::string& letter);
    std::vector<std::string> LettersInSight() const;
    engine::Task<> PlayFinalSequenceAsync();
    engine::Task<> PlayImitationHelpAsync();
    // Sends every other beetle in sight clear of `pointed`; they hover until moved again.
    std::vector<engine::Handle<BeetleBehaviour>> KeepOthersClearOf(const BeetleBehaviour& pointed);
    void FadeBuzz(float to);
    // To silence, where the buzz stops.
    void FadeBuzzOut();

    std::vector<engine::Handle<BeetleBehaviour>> _beetleBehaviours;
    engine::Handle<BigFrogBehaviour> _bigFrogBehaviour;
    std::vector<engine::Handle<DippingFrogBehaviour>> _dippingFrogs;

    std::vector<std::string> _groupedLetters;
    BeetleLetters _letters;
    std::string _lastLetterGiven;
    bool _frogHasLetter = false;
    bool _ending = false;
    int _currentDippingFrogIndex = 0;
    HeldSound _beetlesBuzzingSound;
    engine::Ref<engine::Tween> _buzzFade;
    engine::ListenerId _fingerDownListener = 0;
};

}  // namespace games::hungry_frogs
