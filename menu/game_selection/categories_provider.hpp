#pragma once
// Turns one view of the game selection settings into the rows the child sees now: the categories
// whose conditions fit, each with its entries. Milestone categories pick their entries from the
// child's milestone values. Without a sorting type the categories matching the parent's learning
// expectations come first and the leading milestone categories get the priority badge; with a
// random sorting type every category's entries are shuffled once and the order is kept in the
// current profile, for the app session or for good.

#include "core/conditions/condition_checker.hpp"
#include "core/milestones/milestones_system.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "menu/game_selection/game_selection_settings.hpp"

#include <random>

namespace menu::game_selection {

class ICategoriesProvider {
public:
    virtual ~ICategoriesProvider() = default;
    // Throws std::invalid_argument "There is no CategorySettings that fits any conditions" when no
    // category fits, and std::logic_error "Unknown CategorySettings type: ..." for another kind.
    virtual std::shared_ptr<const CategoriesSettings> GetCategories(const GameSelectionViewSettings& view) = 0;
};

class CategoriesProvider final : public ICategoriesProvider {
public:
    static constexpr size_t PriorityCategoryCount = 3;
    static constexpr std::string_view LearningExpectationKey = "LearningExpectation";
    static constexpr int32_t LifetimeSession = -1;

    CategoriesProvider(core::conditions::IConditionChecker& conditionChecker,
                       core::profiles::IProfilesManager& profilesManager,
                       core::milestones::IMilestonesSystem& milestonesSystem,
                       core::onboarding::OnBoardingStorage& onBoardingStorage);

    std::shared_ptr<const CategoriesSettings> GetCategories(const GameSelectionViewSettings& view) override;

private:
    struct Pair {
        CategorySettingsPtr category;
        std::vector<GameViewSettingsPtr> entries;
        const std::string& Type() const { return category->CategoryViewSettings->CategoryType; }
    };
    using WorkingList = std::vector<Pair>;

    bool Fits(const std::shared_ptr<core::conditions::Condition>& condition);
    std::vector<GameViewSettingsPtr> MilestoneEntries(const MilestoneCategorySettings& category);
    void OrderByLearningExpectations(WorkingList& list);
    void AddPriorityBadges(WorkingList& list);
    void OrderBySession(WorkingList& list, GamesSortingType type);
    void ApplySavedOrder(WorkingList& list, const core::profiles::GamesData& saved, bool blend);
    void Save(const WorkingList& list, int32_t session);

    core::conditions::IConditionChecker& _conditionChecker;
    core::profiles::IProfilesManager& _profilesManager;
    core::milestones::IMilestonesSystem& _milestonesSystem;
    core::onboarding::OnBoardingStorage& _onBoardingStorage;
    std::shared_ptr<const BadgeViewSettings> _priorityBadge;
};

// The keys picked from a milestone map, in order of use, for the child's value `value` (-1 when
// the child has none).
std::vector<int32_t> PickMilestoneKeys(const std::vector<int32_t>& ascendingKeys, float value,
                                       MilestoneSortingType type);

}  // namespace menu::game_selection
