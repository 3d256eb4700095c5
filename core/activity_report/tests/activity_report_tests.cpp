/*
 * Checks the activity report against real type providers and a real progress system, with the
 * mapping loaders replaced by fixed ones that count their calls. The test registers levels step by
 * step and compares totals, groupings and ties, then looks at the id list, the exception for an
 * unmapped game and the load and release counts.
 */
#include "core/activity_report/activity_report.hpp"
#include "core/common/testing/core_test.hpp"

namespace core::activity_report {
namespace {

template <class Storage>
class FixedLoader final : public IMappingLoader<Storage> {
public:
    Storage storage;
    int loads = 0, releases = 0;
    std::shared_ptr<const Storage> Load(std::string_view) override {
        ++loads;
        // A copy, so a mapping already handed out stays as it was if storage changes later.
        return std::make_shared<Storage>(storage);
    }
    void Release(std::string_view) override { ++releases; }
};

class ActivityReportTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Here "letters" stands under both Reading and BasicMath; the first map decides, so its
        // levels count as Reading.
        skillMaps.storage.Maps = {{SkillType::Reading, {"letters", "words"}},
                                  {SkillType::BasicMath, {"counting", "letters"}},
                                  {SkillType::Logic, {"puzzle"}}};
        subjectMaps.storage.Maps = {{SubjectType::AbcReading, {"letters", "words"}},
                                    {SubjectType::NumbersCounting, {"counting"}}};
        progressSystem.emplace();
    }
    void Complete(const std::string& game, int levels, const std::string& source = "Games") {
        for (int i = 0; i < levels; ++i)
            progressSystem->RegisterProgress({game, progress::ProgressType::GamePlayedWithLevelComplete, source});
        // This attended entry must not add to the completed levels, as the totals below show.
        progressSystem->RegisterProgress({game, progress::ProgressType::GameAttended, source});
    }

    FixedLoader<SkillTypeMappingStorage> skillMaps;
    FixedLoader<SubjectTypeMappingStorage> subjectMaps;
    std::optional<progress::ProgressSystem> progressSystem;
};

TEST_F(ActivityReportTest, CompletedLevelsOfMappedGamesAddUpBySkillAndSubject) {
    SkillTypeProvider skills(skillMaps, "SkillTypeMappingStorage");
    SubjectTypeProvider subjects(subjectMaps, "SubjectTypeMappingStorage");
    ActivityReportProvider report(*progressSystem, skills, subjects);
    EXPECT_EQ(report.GetMostUsedSkillType(), SkillType::None);

    Complete("counting", 2);
    Complete("letters", 1);
    Complete("letters", 1, "Push");
    Complete("puzzle", 2);
    Complete("painting", 9);
    // 2 of counting + 2 of letters from two sources + 2 of puzzle = 6; the 9 of painting are in
    // neither mapping.
    EXPECT_EQ(report.GetTotalActivitiesCompleted(), 6);
    EXPECT_EQ(report.GetCompletedSkillTypes(),
              (std::vector<std::pair<SkillType, int32_t>>{
                  {SkillType::BasicMath, 2}, {SkillType::Reading, 2}, {SkillType::Logic, 2}}));
    EXPECT_EQ(report.GetMostUsedSkillType(), SkillType::BasicMath);  // a tie goes to the one met first
    EXPECT_EQ(report.GetMostPlayedSubjectType(), SubjectType::NumbersCounting);
    // Breaks the tie: letters 2 + words 1 = 3 for AbcReading against 2 for NumbersCounting.
    Complete("words", 1);
    EXPECT_EQ(report.GetMostPlayedSubjectType(), SubjectType::AbcReading);

    EXPECT_EQ(skills.GetAllGameIds(), (std::vector<std::string>{"letters", "words", "counting", "puzzle"}));
    EXPECT_THROW(skills.GetByGameId("painting"), std::invalid_argument);
    // The queries above shared one load of the skill mapping.
    EXPECT_EQ(skillMaps.loads, 1);
    report.Dispose();
    EXPECT_EQ(skillMaps.releases, 1);
    EXPECT_EQ(subjectMaps.releases, 1);
}

}  // namespace
}  // namespace core::activity_report
