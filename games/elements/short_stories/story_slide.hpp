#pragma once
// The short stories game's scenario step: a story slide that holds the script until the child has
// seen it through.

#include "games/framework/base_action.hpp"
#include "games/framework/hints.hpp"

#include <memory>

namespace games::short_stories {

// A slide of a story: what the short stories game shows one after the other.
class IStorySlide {
public:
    virtual ~IStorySlide() = default;
    virtual void Initialize(const std::shared_ptr<const void>& slideData, engine::Handle<GameHints> hints,
                            bool isFirstLevelInSession, Language language,
                            const engine::Ref<engine::Container>& container) = 0;
    // Tested every frame: the child has seen the slide through.
    virtual bool IsSlideDone() const = 0;
};

class ShortStoryAction final : public BaseAction {
public:
    ShortStoryAction(std::shared_ptr<IStorySlide> storySlide, std::shared_ptr<const void> storySlideData,
                     engine::Handle<GameHints> hints, bool isFirstLevelInSession, bool waitForInternalCompletion,
                     Language language, bool needNextAction, engine::Ref<BaseAction> nextAction);

    engine::Task<> ExecuteAsync() override;

private:
    std::shared_ptr<IStorySlide> _storySlide;
    std::shared_ptr<const void> _storySlideData;
    engine::Handle<GameHints> _hints;
    bool _isFirstLevelInSession;
    Language _language;
};
}  // namespace games::short_stories
