/*
 * Checks the records that toys and decorations are made of, from comparing single values up to
 * building a whole catalogue. The tests work on plain values in memory, with no scene and no saved
 * file. The small rules come first: how icons are ordered, how a name gives a point and when two
 * records are equal. The catalogue test then leans on all of them, since it builds decorations
 * from named setups, sorts them and compares the pieces that come out.
 */
#include "games/elf_workshop/toy_data.hpp"

#include "foundation/log/dev_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace games::elf_workshop {
namespace {

// The order number also moves the piece sideways, so Piece(2) sits at x = 0.2 and two pieces of
// different order differ in more than one field. Position and rotation are never zero, which lets
// the catalogue test see that an icon made from a piece has them cleared.
DecorationPart Piece(int order, glm::vec3 scale = glm::vec3(1)) {
    DecorationPart part;
    part.SortingOrder = order;
    part.Position = {0.1f * static_cast<float>(order), 0.2f, 0};
    part.Rotation = {0, 0, 15};
    part.Scale = scale;
    return part;
}

TEST(ElfWorkshopToyData, IconsComeTopThenMiddleThenBottom) {
    const auto icon = [](DecorationPoint point) { return DecorationIconData{point, {}}; };
    struct Case {
        DecorationPoint mine, theirs;
        int expected;
    };
    // A negative result puts mine first. None is the odd case: it comes after Top but before
    // Middle and Bottom, not at either end.
    for (const Case& each :
         {Case{DecorationPoint::Top, DecorationPoint::Top, 0}, Case{DecorationPoint::Top, DecorationPoint::Middle, -1},
          Case{DecorationPoint::Top, DecorationPoint::Bottom, -1},
          Case{DecorationPoint::Middle, DecorationPoint::Top, 1},
          Case{DecorationPoint::Middle, DecorationPoint::Bottom, -1},
          Case{DecorationPoint::Bottom, DecorationPoint::Middle, 1},
          Case{DecorationPoint::Bottom, DecorationPoint::Top, 1}, Case{DecorationPoint::None, DecorationPoint::Top, 1},
          Case{DecorationPoint::None, DecorationPoint::Middle, -1},
          Case{DecorationPoint::None, DecorationPoint::Bottom, -1}}) {
        SCOPED_TRACE(engine::EnumName(each.mine) + " against " + engine::EnumName(each.theirs));
        EXPECT_EQ(icon(each.mine).CompareTo(icon(each.theirs)), each.expected);
    }
}

// One capital is enough, so M_bells reads as Middle. A small letter, another capital or an empty
// name gives None.
TEST(ElfWorkshopToyData, APointIsReadFromTheCapitalThatStartsTheName) {
    EXPECT_EQ(PointFromName("Top_bow"), DecorationPoint::Top);
    EXPECT_EQ(PointFromName("M_bells"), DecorationPoint::Middle);
    EXPECT_EQ(PointFromName("Bottom"), DecorationPoint::Bottom);
    EXPECT_EQ(PointFromName("top_bow"), DecorationPoint::None);
    EXPECT_EQ(PointFromName("Star"), DecorationPoint::None);
    EXPECT_EQ(PointFromName(""), DecorationPoint::None);
}

TEST(ElfWorkshopToyData, RecordsAreEqualOnlyWithEveryValueAlike) {
    const ToyData ball{{}, ToyType::Ball, DecorationType::DeerBall};
    EXPECT_EQ(ball, (ToyData{{}, ToyType::Ball, DecorationType::DeerBall}));
    EXPECT_NE(ball, (ToyData{{}, ToyType::Ball, DecorationType::SantaBall})) << "another pattern";

    const DecorationData bow{DecorationType::DeerBall, {Piece(1), Piece(2)}, {DecorationPoint::Top, {Piece(1)}}};
    const DecorationData copy = bow;
    EXPECT_EQ(copy, bow) << "the factory's copy is the catalogue's decoration";
    // Only the second piece differs, order 3 against 2, so equality has to look inside the list of
    // pieces and not just at the pattern and the icon.
    EXPECT_NE(bow, (DecorationData{DecorationType::DeerBall, {Piece(1), Piece(3)}, bow.IconData}))
        << "another decoration of the same pattern";
}

// The catalogue of a ball's patterns as the artist laid it out: a root of two pieces with an extra
// icon piece of its own, and two single pieces whose icons are their piece enlarged.
TEST(ElfWorkshopToyData, ACatalogueIsBuiltFromTheLaidOutDecorationsAndSorted) {
    // The setups are out of order, so Sort has work to do: the DeerBall entries end up as
    // Top_holly, tinsel, Middle_ribbon, Bottom_star, and Bottom_bell goes last because of its
    // pattern.
    const std::vector<DecorationSetUp> setups = {
        {"Bottom_bell", DecorationType::SnowmanBall, Piece(3, glm::vec3(0.5f)), {Piece(3, glm::vec3(0.5f))}},
        {"Top_holly", DecorationType::DeerBall, std::nullopt, {Piece(1, glm::vec3(0.25f)), Piece(2)}},
        {"Middle_ribbon", DecorationType::DeerBall, Piece(4), {Piece(4)}},
        {"tinsel", DecorationType::DeerBall, Piece(5), {Piece(5)}},
        {"Bottom_star", DecorationType::DeerBall, Piece(6), {Piece(6)}},
    };
    // Targets are pointers into setups, so that vector must stay alive and unmoved while
    // CreateData runs. The entry without a target causes the single error expected below.
    const std::vector<AdditionalIconSetUp> extra = {{"holly_icon", Piece(9), {&setups[1]}}, {"loose", Piece(8), {}}};
    std::vector<std::string> errors;
    auto id = foundation::DevLog::AddUnhandledLogReceived(
        [&](const foundation::LoggedMessage& message, const std::string&, foundation::LogType level) {
            if (level == foundation::LogType::Error) errors.push_back(message.text);
        });
    DecorationsStorage storage;
    storage.CreateData(setups, &extra);
    storage.Sort();
    // Taken off before the first ASSERT: a failing ASSERT returns at once and would leave a
    // listener holding a reference to the dead errors vector.
    foundation::DevLog::RemoveUnhandledLogReceived(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Not found tied targets for loose")) << errors[0];

    ASSERT_EQ(storage.DecorationsData.size(), 5u);
    const auto& holly = storage.DecorationsData[0];
    EXPECT_EQ(holly.IconData.DecorationPoint, DecorationPoint::Top);
    EXPECT_EQ(holly.DecorationParts, (std::vector<DecorationPart>{Piece(1, glm::vec3(0.25f)), Piece(2)}));
    EXPECT_EQ(holly.IconData.DecorationParts, std::vector<DecorationPart>{Piece(9)}) << "its extra icon piece";
    EXPECT_EQ(storage.DecorationsData[1].IconData.DecorationPoint, DecorationPoint::None)
        << "a name of no point, after the top ones";
    EXPECT_EQ(storage.DecorationsData[2].IconData.DecorationPoint, DecorationPoint::Middle);
    EXPECT_EQ(storage.DecorationsData[3].IconData.DecorationPoint, DecorationPoint::Bottom);
    const auto& bell = storage.DecorationsData[4];
    EXPECT_EQ(bell.DecorationType, DecorationType::SnowmanBall) << "ordered by pattern first";
    ASSERT_EQ(bell.IconData.DecorationParts.size(), 1u);
    // The bell's piece has scale 0.5, and 0.5 * 2 = 1. Its place (0.3, 0.2, 0) and its turn of 15
    // degrees are dropped for the icon.
    EXPECT_EQ(bell.IconData.DecorationParts[0].Scale, glm::vec3(1)) << "its own piece at twice the size";
    EXPECT_EQ(bell.IconData.DecorationParts[0].Position, glm::vec3(0));
    EXPECT_EQ(bell.IconData.DecorationParts[0].Rotation, glm::vec3(0));

    // Building again replaces the earlier list. Sort isn't called this time, so index 1 is
    // Top_holly as in setups, and its first piece gives 0.25 * 2 = 0.5.
    storage.CreateData(setups, nullptr);
    EXPECT_EQ(storage.DecorationsData[1].IconData.DecorationParts[0].Scale, glm::vec3(0.5f))
        << "without extra pieces a root's icon is its first piece enlarged";
}

}  // namespace
}  // namespace games::elf_workshop
