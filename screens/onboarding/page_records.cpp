/*
 * Refuses incomplete page and opening data at construction, so the accessors that dereference the
 * stored pointers need no null checks.
 */
#include "screens/onboarding/page_records.hpp"

#include <stdexcept>

namespace screens::onboarding {

PageData::PageData(std::string groupId, std::shared_ptr<const OnBoardingFlow> flow,
                   std::shared_ptr<const core::conditions::Condition> condition,
                   std::shared_ptr<IOnBoardingViewSettings> viewSettings,
                   std::shared_ptr<const std::vector<std::string>> groupsToSkip,
                   std::shared_ptr<PageProgressData> progressData)
    : _groupId(std::move(groupId)),
      _flow(std::move(flow)),
      _condition(std::move(condition)),
      _viewSettings(std::move(viewSettings)),
      _groupsToSkip(std::move(groupsToSkip)),
      _progress(std::move(progressData)) {
    // The checks read the members because the parameters are already moved from. The cast also
    // yields null for a null pointer, so missing view settings are refused here too. A null
    // condition passes, as a page may have none.
    if (!std::dynamic_pointer_cast<OnBoardingEngineViewSettings>(_viewSettings))
        throw std::invalid_argument("A page needs the settings of an engine view.");
    if (!_flow) throw std::invalid_argument("A page needs its flow.");
    if (!_progress) throw std::invalid_argument("A page needs its progress.");
    // A missing list becomes an empty one, so GroupsToSkip() is never null.
    if (!_groupsToSkip) _groupsToSkip = std::make_shared<const std::vector<std::string>>();
}

OnBoardingScreenData::OnBoardingScreenData(std::string from, std::optional<engine::EnumKey> transitionScreenKey)
    : ScreenData(std::move(from)) {
    // A key that is present but not set is refused like an absent one.
    if (!transitionScreenKey || !transitionScreenKey->IsSet())
        throw std::invalid_argument("The onboarding needs the screen to open when it ends.");
    _transitionScreenKey = *transitionScreenKey;
}

}  // namespace screens::onboarding
