/*
 * Plays one level by polling the game part for the slide in progress and acting on it by its kind
 * until the level is won, stops or is destroyed. Both public entries run the same loop and differ
 * only in _record: when set, wrong moves are made and checked through it, and when null, the count
 * of levels played decides whether one is made. Slides and buttons are held through handles across
 * waits, because they may be destroyed while the player is suspended.
 */
#include "games/short_stories/short_stories_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/short_stories/choice_slides.hpp"
#include "games/short_stories/intro_slide.hpp"
#include "games/short_stories/right_letter_slide.hpp"
#include "games/short_stories/story_message_slide.hpp"

#include <memory>

namespace games::short_stories {

namespace {

// A button still growing to its full size doesn't count as shown; the limit just under 1 leaves
// room for float rounding.
bool Shown(const engine::Button& button) {
    return button.IsInteractable() && button.Owner().ActiveInHierarchy() &&
           button.GetTransform().LocalScale().x >= 0.999f;
}

// Gives the first slide that is alive, initialized and not done, or null when there is none, as
// may happen between slides.
BaseSlide* RunningSlide(const StoriesGamePart& part) {
    for (const auto& slide : part.Slides())
        if (auto* alive = slide.TryGet(); alive && alive->IsInitialized() && !alive->IsSlideDone()) return alive;
    return nullptr;
}

}  // namespace

engine::Task<> ShortStoriesPlayer::TapAsync(engine::Ref<GameTouches> touches, engine::Handle<engine::Button> button) {
    // The wait also ends when the button is destroyed, since otherwise it could never finish; the
    // tap is then skipped.
    co_await engine::Until([button] { return !button || Shown(button.Get()); });
    if (!button) co_return;
    co_await touches->TapButtonAsync(button);
}

engine::Task<> ShortStoriesPlayer::PlaySlideAsync(engine::Ref<GameTouches> touches, engine::Handle<BaseSlide> slide) {
    // Used by the last wait of this method, which keeps the level loop from picking up the same
    // slide again while it is still finishing.
    auto done = [slide] { return !slide || slide->IsSlideDone(); };
    if (auto* intro = dynamic_cast<IntroSlide*>(slide.TryGet())) {
        engine::Handle<IntroSlide> book(intro);
        co_await engine::Until([book] { return !book || book->IsSlideDone() || book->IsWaitingForTap(); });
        // The first-launch tutorial may turn the page itself.
        if (book && !book->IsSlideDone() && Shown(book->NextSlideButton()))
            co_await touches->TapButtonAsync(&book->NextSlideButton());
    } else if (auto* chat = dynamic_cast<StorySlide*>(slide.TryGet())) {
        engine::Handle<StorySlide> story(chat);
        // The slide may finish with no tap from here, so the wait accepts that too and the tap is
        // made only if the slide is still open.
        co_await engine::Until([story] { return !story || story->IsSlideDone() || story->IsWaitingForTap(); });
        if (story && !story->IsSlideDone()) co_await TapAsync(touches, &story->NextSlideButton());
    } else if (auto* choice = dynamic_cast<ChoiceWithConsequenceSlide*>(slide.TryGet())) {
        engine::Handle<ChoiceWithConsequenceSlide> question(choice);
        co_await engine::Until([question] { return !question || question->IsTaskShown(); });
        if (!question) co_return;
        // The answers alternate by level: the first level (_played 0) takes the positive one, the
        // second the negative one.
        auto& answer = _played % 2 == 0 ? question->PositiveChoiceButton() : question->NegativeChoiceButton();
        co_await TapAsync(touches, &answer);
        co_await engine::Until([question] { return !question || question->NextSlide() != nullptr; });
        if (!question) co_return;
        // The consequence is a story slide, so this call goes through the chat branch above and
        // returns once it is done; the question slide itself is awaited at the end.
        co_await PlaySlideAsync(touches, question->NextSlide());
    } else if (auto* three = dynamic_cast<ThreeChoicesSlide*>(slide.TryGet())) {
        engine::Handle<ThreeChoicesSlide> question(three);
        co_await engine::Until([question] { return !question || question->IsTaskShown(); });
        if (!question) co_return;
        const auto& buttons = question->ChoiceButtons();
        const int right = question->RightChoiceIndex();
        // Now and then a wrong picture first, as a child may.
        if ((_record || _played % 2 == 1) && buttons.size() > 1) {
            // The neighbour of the right picture, wrapping round: of 3 buttons, right 2 gives 0
            // and right 0 gives 1. With more than one button it can't be the right one.
            engine::Handle<engine::Button> wrong =
                &buttons[static_cast<size_t>((right + 1) % buttons.size())]->Button();
            auto shrunk = [wrong] { return !wrong || wrong->GetTransform().LocalScale().x <= 0; };
            if (_record) {
                // Read before the tap, so that the check can ask for exactly one more: the tap was
                // counted and the slide is still open. The last condition then waits until the
                // wrong picture has shrunk away and the right one takes taps.
                const int taps = foundation::PlayerPrefsInt(ThreeChoicesSlideActionsKey, 0).Value();
                co_await WrongMoves::MakeAsync(
                    _record, "a wrong picture", 0, TapAsync(touches, wrong), 0,
                    [question, taps] {
                        return question && !question->IsSlideDone() &&
                               foundation::PlayerPrefsInt(ThreeChoicesSlideActionsKey, 0).Value() == taps + 1;
                    },
                    [question, shrunk, right] {
                        return !question ||
                               (shrunk() &&
                                question->ChoiceButtons()[static_cast<size_t>(right)]->Button().IsInteractable());
                    });
            } else {
                co_await TapAsync(touches, wrong);
                // Waits for the wrong picture to vanish before the right one is tapped.
                co_await engine::Until(shrunk);
            }
        }
        co_await TapAsync(touches, &buttons[static_cast<size_t>(right)]->Button());
    } else if (auto* letters = dynamic_cast<ChoseRightLetterSlide*>(slide.TryGet())) {
        engine::Handle<ChoseRightLetterSlide> task(letters);
        co_await engine::Until([task] { return !task || task->IsTaskShown(); });
        if (!task) co_return;
        if (_record || _played % 2 == 1) {
            // Looks for the first word that is wrong and still takes taps; one is enough, so both
            // paths leave the loop after it.
            for (const auto& each : task->WordHolders())
                if (!each->IsChoiceRight() && each->Button().IsInteractable()) {
                    engine::Handle<engine::Button> word = &each->Button();
                    if (!_record) {
                        co_await TapAsync(touches, word);
                        break;
                    }
                    const int taps = foundation::PlayerPrefsInt(ChoseRightLetterSlideWrongActionsKey, 0).Value();
                    // A chosen word takes no tap again; the slide waits for its right words.
                    co_await WrongMoves::MakeAsync(
                        _record, "a word without the letter", 0, TapAsync(touches, word), 0, [task, word, taps] {
                            return task && word && !task->IsSlideDone() && !word->IsInteractable() &&
                                   foundation::PlayerPrefsInt(ChoseRightLetterSlideWrongActionsKey, 0).Value() ==
                                       taps + 1;
                        });
                    break;
                }
        }
        while (auto* target = task->HintTarget()) co_await TapAsync(touches, &target->Button());
    }
    co_await engine::Until(done);
}

engine::Task<> ShortStoriesPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    // Drops the record of an earlier run with wrong moves, which would otherwise make this run
    // record them too.
    _record.reset();
    return PlayLevelAsync(std::move(touches), std::move(game));
}

engine::Task<> ShortStoriesPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                               engine::Handle<Game> game,
                                                               std::shared_ptr<WrongMoves> record) {
    _record = std::move(record);
    return PlayLevelAsync(std::move(touches), std::move(game));
}

engine::Task<> ShortStoriesPlayer::PlayLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    // The cast to a reference throws std::bad_cast if the player is given another game.
    engine::Handle<ShortStoriesGame> stories(&dynamic_cast<ShortStoriesGame&>(game.Get()));
    // The next story may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The listener shares ownership of the flag, so it may be called even after this coroutine's
    // own locals are gone.
    auto listener = stories->LevelCompleted().Add([won] { *won = true; });
    auto running = [&] { return stories.IsAlive() && stories->IsLevelStarted() && !*won; };
    while (running()) {
        auto* slide = RunningSlide(stories->Part());
        if (!slide) {
            // Gives the frame back while no slide is running; without it this loop would spin and
            // the game could not go on.
            co_await engine::NextFrame();
            continue;
        }
        co_await PlaySlideAsync(touches, slide);
    }
    // Counted whether the level was won or the game went away, so the next level takes the other
    // choices.
    ++_played;
    if (stories.IsAlive()) stories->LevelCompleted().Remove(listener);
}

}  // namespace games::short_stories
