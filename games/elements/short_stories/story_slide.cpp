/*
 * Runs one story slide as a step of a scenario: the slide is set up, the script waits until it
 * reports itself done, and then the base action's own step runs.
 */
#include "games/elements/short_stories/story_slide.hpp"

#include "engine/tasks/waits.hpp"

#include <stdexcept>

namespace games::short_stories {

namespace {

engine::Task<> UntilSlideDone(std::shared_ptr<IStorySlide> slide) {
    // The predicate holds its own shared pointer, so the slide stays alive for as long as it is
    // polled.
    co_await engine::Until([slide] { return slide->IsSlideDone(); });
}

}  // namespace

ShortStoryAction::ShortStoryAction(std::shared_ptr<IStorySlide> storySlide, std::shared_ptr<const void> storySlideData,
                                   engine::Handle<GameHints> hints, bool isFirstLevelInSession,
                                   bool waitForInternalCompletion, Language language, bool needNextAction,
                                   engine::Ref<BaseAction> nextAction)
    : BaseAction(waitForInternalCompletion, needNextAction, std::move(nextAction)),
      _storySlide(std::move(storySlide)),
      _storySlideData(std::move(storySlideData)),
      _hints(std::move(hints)),
      _isFirstLevelInSession(isFirstLevelInSession),
      _language(language) {
    // Tests the member, because the parameter was already moved from.
    if (!_storySlide) throw std::invalid_argument("A story action needs its slide");
}

engine::Task<> ShortStoryAction::ExecuteAsync() {
    _storySlide->Initialize(_storySlideData, _hints, _isFirstLevelInSession, _language, Container);
    co_await UntilSlideDone(_storySlide);
    // An action terminated during the wait ends here, without the base step.
    if (IsTerminated()) co_return;
    co_await BaseAction::ExecuteAsync();
}
}  // namespace games::short_stories
