/*
 * Counts completed levels by reading the progress counters through two mappings of game ids, one
 * to skills and one to subjects. Results are worked out afresh on each call, so they follow the
 * progress system at once. Grouping by type and picking the largest group are templates that serve
 * both mappings. The progress system and the providers are held by reference and must outlive the
 * report.
 */
#include "core/activity_report/activity_report.hpp"

#include <algorithm>

namespace core::activity_report {

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Completed-level counts summed by the type of each mapped game, in the order types were met.
template <class Type>
std::vector<std::pair<Type, int32_t>> SumByType(const progress::ProgressCounts& counts, ITypeProvider<Type>& provider) {
    auto ids = provider.GetAllGameIds();
    std::vector<std::pair<Type, int32_t>> sums;
    for (auto& [key, count] : counts) {
        // The id check comes before GetByGameId, which throws for a game that no map lists.
        if (key.Type() != progress::ProgressType::GamePlayedWithLevelComplete || !Contains(ids, key.Key())) continue;
        auto type = provider.GetByGameId(key.Key());
        // Several games can share a type, and one game can have a counter per source, so counts of
        // a known type are added up.
        auto found = std::find_if(sums.begin(), sums.end(), [&](auto& entry) { return entry.first == type; });
        if (found == sums.end())
            sums.emplace_back(type, count);
        else
            found->second += count;
    }
    return sums;
}

template <class Type>
Type MostCounted(const std::vector<std::pair<Type, int32_t>>& sums) {
    if (sums.empty()) return Type::None;
    // The first of the largest: a later equal count does not replace it.
    auto best = sums.begin();
    for (auto entry = sums.begin(); entry != sums.end(); ++entry)
        if (entry->second > best->second) best = entry;
    return best->first;
}

}  // namespace

ActivityReportProvider::ActivityReportProvider(const progress::IProgressSystem& progress, ISkillTypeProvider& skills,
                                               ISubjectTypeProvider& subjects)
    : _progress(progress), _skills(skills), _subjects(subjects) {}

int32_t ActivityReportProvider::GetTotalActivitiesCompleted() {
    // The union of both mappings, so that a game with a skill and a subject counts once: 2 levels
    // of it add 2, not 4.
    auto ids = _skills.GetAllGameIds();
    for (auto& id : _subjects.GetAllGameIds())
        if (!Contains(ids, id)) ids.push_back(id);
    int32_t total = 0;
    for (auto& [key, count] : _progress.GetProgresses())
        if (key.Type() == progress::ProgressType::GamePlayedWithLevelComplete && Contains(ids, key.Key()))
            total += count;
    return total;
}

std::vector<std::pair<SkillType, int32_t>> ActivityReportProvider::GetCompletedSkillTypes() {
    return SumByType(_progress.GetProgresses(), _skills);
}

SkillType ActivityReportProvider::GetMostUsedSkillType() { return MostCounted(GetCompletedSkillTypes()); }

SubjectType ActivityReportProvider::GetMostPlayedSubjectType() {
    return MostCounted(SumByType(_progress.GetProgresses(), _subjects));
}

void ActivityReportProvider::Dispose() {
    // The providers are not owned here, but disposing them releases the mappings they loaded.
    _skills.Dispose();
    _subjects.Dispose();
}

}  // namespace core::activity_report
