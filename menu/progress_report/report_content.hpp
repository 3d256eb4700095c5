#pragma once
// What the progress reports read from the app's content: the records of the skill and subject
// storages (which game counts for which skill and subject, and each one's text key), read as data
// assets of the pack, and the activity-report provider over the progress the games recorded.

#include "core/activity_report/activity_report.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/data/type_registry.hpp"
#include "menu/progress_report/activity_report_transition.hpp"

#include <memory>

namespace menu::progress_report {

// The storages' records and the skill and subject enumerations, under the names the assets use.
void RegisterReportTypes(engine::TypeRegistry& registry);

// A provider over the progress on disk as it is now and the pack's "SkillTypeMappingStorage" and
// "SubjectTypeMappingStorage"; the mappings are read on first use. Throws std::invalid_argument
// without a pack.
std::shared_ptr<core::activity_report::IActivityReportProvider> MakeActivityReportProvider(
    engine::Ref<engine::ContentPack> pack);

// The skill and subject of each game and the text key of each skill and subject, read from the
// pack's storages on first use.
std::shared_ptr<core::activity_report::ISkillTypeProvider> MakeSkillTypeProvider(engine::Ref<engine::ContentPack> pack);
std::shared_ptr<core::activity_report::ISubjectTypeProvider> MakeSubjectTypeProvider(
    engine::Ref<engine::ContentPack> pack);
std::shared_ptr<ISkillTypeLocalizationKeyProvider> MakeSkillTypeLocalizationKeyProvider(
    engine::Ref<engine::ContentPack> pack);
std::shared_ptr<ISubjectTypeLocalizationKeyProvider> MakeSubjectTypeLocalizationKeyProvider(
    engine::Ref<engine::ContentPack> pack);

}  // namespace menu::progress_report
