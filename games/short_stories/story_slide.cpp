#include "games/short_stories/story_slide.hpp"

#include "engine/tasks/waits.hpp"

#include <stdexcept>

namespace games::short_stories {

void BaseSlideData::Fields(engine::FieldTable<BaseSlideData>& t) {
    t.Add("SlidePrefab", &BaseSlideData::SlidePrefab).Required();
}

ShortStoryAction::ShortStoryAction(engine::Handle<IStorySlide> storySlide,
                                   std::shared_ptr<const BaseSlideData> storySlideData, engine::Handle<GameHints> hints,
                                   bool isFirstLevelInSession, bool waitForInternalCompletion, Language language,
                                   bool needNextAction, engine::Ref<BaseAction> nextAction)
    : BaseAction(waitForInternalCompletion, needNextAction, std::move(nextAction)),
      _storySlide(std::move(storySlide)),
      _storySlideData(std::move(storySlideData)),
      _hints(std::move(hints)),
      _isFirstLevelInSession(isFirstLevelInSession),
      _language(language) {
    if (!_storySlide) throw std::invalid_argument("A story action needs its slide");
}

engine::Task<> ShortStoryAction::ExecuteAsync() {
    _storySlide->Initialize(_storySlideData, _hints, _isFirstLevelInSession, _language);
    // A slide that goes with its story, or a stopped script, ends the wait too.
    engine::Handle<ShortStoryAction> self(this);
    co_await engine::Until(
        [slide = _storySlide, self] { return !slide || slide->IsSlideDone() || !self || self->IsTerminated(); });
    if (IsTerminated()) co_return;
    // The story the slide belonged to was taken away: its script ends there, as cancelled.
    if (!_storySlide) throw engine::TaskCancelledError();
    co_await BaseAction::ExecuteAsync();
}
}  // namespace games::short_stories
