/*
 * Turns the game selection settings into one flat list of categories with their games in display
 * order. Groups and categories are first filtered by their conditions, and milestone categories
 * get their games from the current profile's milestone values. The list then takes one of two
 * paths: without a sorting type, whole categories are ordered by the onboarding answers and the
 * leading ones may get a badge; with one, the games inside each category are shuffled and the
 * order is kept in the profile's GamesData. Both paths work on a private list, and the shared
 * settings are never changed.
 */
#include "menu/game_selection/categories_provider.hpp"

#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "engine/data/sequence.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>

namespace menu::game_selection {
namespace {

using foundation::DevLog;
using foundation::LogTags;

// Seeded from the clock on each call, so a shuffle cannot be repeated from its seed. An order that
// must last has to be saved.
std::mt19937 ClockSeededGenerator() {
    return std::mt19937(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// The mask clears the top bit, so keys run from 0 to 2147483647 and the cast never gives a
// negative number.
int32_t RandomKey(std::mt19937& random) { return static_cast<int32_t>(random() & 0x7fffffffu); }

// Whatever kind the category had, the result is a sequenced one: its games are already chosen and
// ordered, so a reader needs no milestone rules. The view settings and the condition are shared
// with the source, not copied.
std::shared_ptr<const CategorySettings> WithEntries(const CategorySettings& category,
                                                    std::vector<GameViewSettingsPtr> entries) {
    auto made = std::make_shared<SequencedCategorySettings>();
    made->CategoryViewSettings = category.CategoryViewSettings;
    made->Condition = category.Condition;
    made->GameViewSettings = std::move(entries);
    return made;
}

const char* TypeName(const CategorySettings& category) { return typeid(category).name(); }

}  // namespace

// Orders milestone keys by their distance from the player's value. For keys 10, 20, 30 and the
// value 20, IncreaseThenDecrease gives 20, 30, 10: first the keys at or above the value going up,
// then those below it going down. IncreaseOnly gives 20, 30. For the value 35 the first gives 30,
// 20, 10 and the second gives nothing.
std::vector<int32_t> PickMilestoneKeys(const std::vector<int32_t>& ascendingKeys, float value,
                                       MilestoneSortingType type) {
    std::vector<int32_t> keys;
    switch (type) {
        case MilestoneSortingType::IncreaseThenDecrease:
            for (int32_t key : ascendingKeys)
                if (value <= static_cast<float>(key)) keys.push_back(key);
            for (auto key = ascendingKeys.rbegin(); key != ascendingKeys.rend(); ++key)
                if (value > static_cast<float>(*key)) keys.push_back(*key);
            break;
        case MilestoneSortingType::IncreaseOnly:
            for (int32_t key : ascendingKeys)
                if (value <= static_cast<float>(key)) keys.push_back(key);
            break;
        // An unknown type costs only the sorting: all keys are kept in ascending order and a
        // warning is logged.
        default:
            DevLog::LogWarning(LogTags::UI(), fmt::format("{}: {}, sorting not applied for: {}", "MilestoneSortingType",
                                                          engine::EnumName(type), "MilestoneCategorySettings"));
            keys = ascendingKeys;
            break;
    }
    return keys;
}

CategoriesProvider::CategoriesProvider(core::conditions::IConditionChecker& conditionChecker,
                                       core::profiles::IProfilesManager& profilesManager,
                                       core::milestones::IMilestonesSystem& milestonesSystem,
                                       core::onboarding::OnBoardingStorage& onBoardingStorage)
    : _conditionChecker(conditionChecker),
      _profilesManager(profilesManager),
      _milestonesSystem(milestonesSystem),
      _onBoardingStorage(onBoardingStorage),
      _priorityBadge(std::make_shared<BadgeViewSettings>("priority_skill", BadgeType::Rectangle)) {}

// More than a test: a condition that fits also has its counter raised and its id put in the
// conditions buffer. Calling this twice for one condition would count it twice. No condition at
// all counts as fitting and leaves both registers untouched.
bool CategoriesProvider::Fits(const std::shared_ptr<core::conditions::Condition>& condition) {
    if (!condition) return true;
    if (!_conditionChecker.IsConditionFits(*condition, true)) return false;
    core::conditions::ConditionsCounterRegister::IncreaseCounter(condition->Id);
    core::conditions::ConditionsBuffer::SetCurrentProcessedConditionId(condition->Id);
    return true;
}

std::shared_ptr<const CategoriesSettings> CategoriesProvider::GetCategories(const GameSelectionViewSettings& view) {
    WorkingList list;
    for (const auto& group : view.CategoriesSettings) {
        // A group's condition is counted here even if none of its categories fits afterwards.
        if (!group || !Fits(group->Condition)) continue;
        for (const auto& category : group->CategorySettings) {
            if (!category || !Fits(category->Condition)) continue;
            if (auto* sequenced = dynamic_cast<const SequencedCategorySettings*>(category.get())) {
                // A sequenced category is kept even when it has no games, unlike a milestone
                // category, which is dropped below when nothing matches.
                list.push_back({category, sequenced->GameViewSettings});
            } else if (auto* milestone = dynamic_cast<const MilestoneCategorySettings*>(category.get())) {
                auto entries = MilestoneEntries(*milestone);
                if (!entries.empty()) list.push_back({category, std::move(entries)});
            } else {
                // A new kind of CategorySettings needs its own branch above, or the whole
                // selection fails here.
                throw std::logic_error(fmt::format("Unknown {0} type: {1}", "CategorySettings", TypeName(*category)));
            }
        }
    }
    if (list.empty()) throw std::invalid_argument("There is no CategorySettings that fits any conditions");

    // The two orderings exclude each other: badges and onboarding answers play no part once a
    // sorting type is set.
    if (view.GamesSortingType == GamesSortingType::None) {
        OrderByLearningExpectations(list);
        AddPriorityBadges(list);
    } else {
        OrderBySession(list, view.GamesSortingType);
    }

    auto result = std::make_shared<CategoriesSettings>();
    // The entries are moved out of the working list, so it must not be read after this loop.
    for (auto& pair : list) result->CategorySettings.push_back(WithEntries(*pair.category, std::move(pair.entries)));
    return result;
}

// Collects the games of all milestone settings of a category, each game id once. The list of seen
// ids spans all the settings, so the first place a game turns up wins: with the value 15, a game
// listed under both 20 and 30 stays at its place under 20.
std::vector<GameViewSettingsPtr> CategoriesProvider::MilestoneEntries(const MilestoneCategorySettings& category) {
    std::vector<GameViewSettingsPtr> entries;
    std::vector<std::string> seen;
    auto profileId = _profilesManager.CurrentProfile()->Id();
    for (const auto& settings : category.MilestoneSettings) {
        if (!settings) continue;
        float value = _milestonesSystem.GetMilestoneValue(profileId, settings->MilestoneType);
        const auto& map = settings->MilestoneMap();
        std::vector<int32_t> ascending;
        // PickMilestoneKeys relies on ascending keys, so this depends on the map's iteration
        // order.
        for (const auto& [key, games] : map) ascending.push_back(key);
        for (int32_t key : PickMilestoneKeys(ascending, value, category.MilestoneSortingType))
            for (const auto& entry : map.at(key)) {
                if (!entry || std::find(seen.begin(), seen.end(), entry->GameId) != seen.end()) continue;
                seen.push_back(entry->GameId);
                entries.push_back(entry);
            }
    }
    return entries;
}

// Moves the categories that match the onboarding answers to the front. Only membership in the
// answers counts, not their order: matching categories keep their order among themselves. Without
// stored answers the list stays as the settings had it.
void CategoriesProvider::OrderByLearningExpectations(WorkingList& list) {
    if (!_onBoardingStorage.HasParameter(LearningExpectationKey)) return;
    // A local copy: the replacements and additions below do not reach the onboarding storage.
    auto expectations = _onBoardingStorage.GetParameter<std::vector<std::string>>(LearningExpectationKey);
    if (expectations.empty()) return;

    std::vector<std::string> types;
    for (const auto& pair : list) types.push_back(pair.Type());
    // Types serve as keys here, so two categories of one type are refused. The check is reached
    // only when there are answers to apply.
    for (size_t i = 0; i < types.size(); ++i)
        for (size_t j = i + 1; j < types.size(); ++j)
            if (types[i] == types[j])
                throw std::invalid_argument("An item with the same key has already been added. Key: " + types[i]);
    // The leading types in settings order, fewer when the list itself is shorter.
    std::vector<std::string> priority(types.begin(), types.begin() + std::min(PriorityCategoryCount, types.size()));
    auto contains = [&](const std::string& name) {
        return std::find(expectations.begin(), expectations.end(), name) != expectations.end();
    };
    // Fine motor skills and school readiness have no category of their own: they stand for the
    // leading categories.
    for (const char* standIn : {"EnhanceFineMotorSkills", "CheckKidSchoolReadiness"}) {
        auto at = std::find(expectations.begin(), expectations.end(), standIn);
        if (at == expectations.end()) continue;
        for (const auto& type : priority)
            if (!contains(type)) {
                *at = type;
                break;
            }
    }
    // One or two answers are topped up with leading types until PriorityCategoryCount is reached
    // or the types run out. Types already expected are passed over without using up a place.
    if (expectations.size() <= 2) {
        size_t wanted = PriorityCategoryCount - expectations.size();
        for (const auto& type : priority) {
            if (wanted == 0) break;
            if (contains(type)) continue;
            expectations.push_back(type);
            --wanted;
        }
    }

    size_t n = list.size();
    std::vector<std::pair<size_t, Pair>> keyed;
    for (size_t index = 0; index < n; ++index) {
        // The keys fall into three separate bands: expected categories keep their index, other
        // sequenced ones add n, and other milestone ones add 2n. With n = 4, an unexpected
        // category at index 1 gets 5 if sequenced and 9 if milestone, so it lands behind every
        // expected one, whose keys are at most 3.
        size_t key = index;
        if (!contains(list[index].Type()))
            key += dynamic_cast<const MilestoneCategorySettings*>(list[index].category.get()) ? 2 * n : n;
        keyed.emplace_back(key, std::move(list[index]));
    }
    engine::StableSortBy(keyed, [](const auto& item) { return item.first; });
    list.clear();
    for (auto& [key, pair] : keyed) list.push_back(std::move(pair));
}

// Runs after the ordering, since it marks whichever categories stand first by then. With too few
// categories none gets a badge.
void CategoriesProvider::AddPriorityBadges(WorkingList& list) {
    if (list.size() < PriorityCategoryCount) {
        DevLog::LogWarning(LogTags::UI(),
                           fmt::format("[AddPriorityBadges] Not enough categories to add priority badges. Expected: "
                                       "{0}, Found: {1}",
                                       PriorityCategoryCount, list.size()));
        return;
    }
    for (size_t index = 0; index < PriorityCategoryCount; ++index) {
        auto* milestone = dynamic_cast<const MilestoneCategorySettings*>(list[index].category.get());
        const auto& view = *list[index].category->CategoryViewSettings;
        // A leading category that has its own badge or is no milestone category is skipped, and
        // its badge does not pass to the next in line, so fewer than PriorityCategoryCount may be
        // marked.
        if (view.BadgeViewSettings || !milestone) continue;
        // The settings are shared and const, so the badge goes on copies. Both copies are made
        // before the list entry is replaced, because the view and the milestone pointer refer into
        // the old category, which that entry may be the last to hold.
        auto badged = std::make_shared<CategoryViewSettings>(view);
        badged->BadgeViewSettings = _priorityBadge;
        auto copy = std::make_shared<MilestoneCategorySettings>(*milestone);
        copy->CategoryViewSettings = badged;
        list[index].category = copy;
    }
}

// Decides between the saved order and a new shuffle. An order saved in the current session is
// reused as it is. An older one is blended with the present games in lifetime mode and thrown away
// in session mode.
void CategoriesProvider::OrderBySession(WorkingList& list, GamesSortingType type) {
    DevLog::LogMessage(LogTags::UI(), "[Sorting] Started. Type: " + std::string(engine::EnumName(type)));
    // An unknown type is logged and leaves the list in settings order, with nothing saved.
    if (type != GamesSortingType::RandomInSession && type != GamesSortingType::RandomLifetime) {
        DevLog::LogException(LogTags::UI(),
                             std::make_exception_ptr(std::invalid_argument("[Sorting] Unknown GamesSortingType: " +
                                                                           std::string(engine::EnumName(type)))));
        return;
    }
    bool lifetime = type == GamesSortingType::RandomLifetime;
    // Lifetime orders are stored under a fixed marker instead of the running session's number.
    int32_t session = lifetime ? LifetimeSession : foundation::AppState::SessionNumber();
    DevLog::LogMessage(LogTags::UI(), fmt::format("[Sorting] isLifetime: {0}, sessionNumber: {1}",
                                                  lifetime ? "True" : "False", session));

    engine::Ref<core::profiles::GamesData> saved;
    if (_profilesManager.CurrentProfile()->TryToGetData(saved)) {
        DevLog::LogMessage(LogTags::UI(),
                           fmt::format("[Sorting] Found GamesData. CreatedAtSession: {0}", saved->SortingSession()));
        // Compared with the real session number, not with the local value, so this also covers an
        // order saved by the session mode earlier in the same session after the type was switched
        // to lifetime.
        if (saved->SortingSession() == foundation::AppState::SessionNumber()) {
            DevLog::LogMessage(LogTags::UI(), "[Sorting] Session unchanged — applying strict saved order only");
            ApplySavedOrder(list, *saved, false);
            return;
        }
        if (lifetime) {
            DevLog::LogMessage(LogTags::UI(),
                               "[Sorting] Session unchanged for lifetime mode — blending order with new games");
            ApplySavedOrder(list, *saved, true);
            // Saving the blended result keeps the places that new games have just been given, so
            // they do not move on the next visit.
            Save(list, session);
            return;
        }
        DevLog::LogMessage(LogTags::UI(),
                           "[Sorting] Session changed for non-lifetime mode — re-randomizing and saving");
    } else {
        DevLog::LogMessage(LogTags::UI(), "[Sorting] No existing GamesData — randomizing and saving");
    }
    auto random = ClockSeededGenerator();
    // Each category is shuffled on its own by sorting its games on random keys: keys 70, 5, 40 for
    // A, B, C give B, C, A. Games never cross into another category, and equal keys keep their
    // former order.
    for (auto& pair : list) {
        std::vector<std::pair<int32_t, GameViewSettingsPtr>> keyed;
        for (auto& entry : pair.entries) keyed.emplace_back(RandomKey(random), entry);
        engine::StableSortBy(keyed, [](const auto& item) { return item.first; });
        pair.entries.clear();
        for (auto& [key, entry] : keyed) pair.entries.push_back(entry);
    }
    // Without this save the next call would find no usable order and shuffle again.
    Save(list, session);
}

// Rebuilds each category from its saved ids, then places the rest at random. For games A, B, A, C
// and the saved order C, A, the result starts as C, A. B is then inserted at a random place in
// either mode, and the second A only when blending.
void CategoriesProvider::ApplySavedOrder(WorkingList& list, const core::profiles::GamesData& saved, bool blend) {
    auto random = ClockSeededGenerator();
    for (auto& pair : list) {
        // Entries grouped by game id, the groups in the order of their first entry.
        std::vector<std::pair<std::string, std::vector<GameViewSettingsPtr>>> groups;
        for (const auto& entry : pair.entries) {
            auto group =
                std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == entry->GameId; });
            if (group == groups.end())
                groups.push_back({entry->GameId, {entry}});
            else
                group->second.push_back(entry);
        }
        std::vector<GameViewSettingsPtr> ordered;
        std::vector<std::string> used;
        const auto& orders = saved.CategoriesOrder();
        // A category with no saved order starts from an empty result, so all its games go through
        // the random insertion below and come out shuffled.
        auto order =
            std::find_if(orders.begin(), orders.end(), [&](const auto& o) { return o.CategoryType == pair.Type(); });
        if (order != orders.end())
            for (const auto& id : order->OrderedGameIds) {
                auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == id; });
                // A saved id whose game has left the settings is skipped, and so is an id saved
                // more often than the game now occurs.
                if (group == groups.end() || group->second.empty()) continue;
                // Each saved id takes one entry from its group, so a game listed twice needs its
                // id saved twice to have both places restored.
                ordered.push_back(group->second.front());
                group->second.erase(group->second.begin());
                used.push_back(id);
            }
        for (auto& [id, queue] : groups) {
            bool wasUsed = std::find(used.begin(), used.end(), id) != used.end();
            if (wasUsed && !blend) continue;
            for (auto& entry : queue) {
                // The range includes the size itself, which means inserting at the end. With
                // nothing placed yet, 0 is the only choice.
                std::uniform_int_distribution<size_t> at(0, ordered.size());
                ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(at(random)), entry);
            }
        }
        pair.entries = std::move(ordered);
    }
}

// Writes one id per entry, repeats included, as ApplySavedOrder expects. The new orders cover just
// the categories in this list.
void CategoriesProvider::Save(const WorkingList& list, int32_t session) {
    std::vector<core::profiles::GamesOrder> orders;
    for (const auto& pair : list) {
        core::profiles::GamesOrder order{pair.Type(), {}};
        for (const auto& entry : pair.entries) order.OrderedGameIds.push_back(entry->GameId);
        orders.push_back(std::move(order));
    }
    auto profile = _profilesManager.CurrentProfile();
    engine::Ref<core::profiles::GamesData> saved;
    // An existing block is changed in place and then needs an explicit save. A profile without one
    // is given a new block, filled before it is added.
    if (profile->TryToGetData(saved)) {
        saved->SetSortingSession(session);
        saved->SetCategoriesOrder(std::move(orders));
        _profilesManager.ForceSaveChanges();
        return;
    }
    auto block = engine::New<core::profiles::GamesData>();
    block->SetSortingSession(session);
    block->SetCategoriesOrder(std::move(orders));
    profile->AddData(block);
}

}  // namespace menu::game_selection
