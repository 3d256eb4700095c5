/*
 * Checks what the workshop offers from its catalogues and how finished toys are kept per tree
 * place and read back. Each test gets small catalogues and an empty data folder, then opens one or
 * more controllers on them; opening a second one stands for a restart. A kept toy is stored as
 * positions in the catalogues, so the order of the catalogues and of their entries matters to
 * nearly every expectation. Writes go through a shared file writer, which has to be flushed before
 * the file is read, replaced or removed. Warnings and errors are collected along the way, because
 * a toy that can't be kept or restored must leave a line in the log.
 */
#include "engine/storage/file_writer.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "games/elf_workshop/toy_decoration_controller.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace games::elf_workshop {
namespace {

// The piece number becomes the sorting order and is what tells two decorations of the same pattern
// and point apart. The icon reuses the same piece.
DecorationData Decoration(DecorationType patterns, DecorationPoint point, int piece) {
    DecorationPart part;
    part.SortingOrder = piece;
    return {patterns, {part}, {point, {part}}};
}

constexpr auto Deer = DecorationType::DeerBall;
constexpr auto Santa = DecorationType::SantaBall;
// Two pattern bits in one value, 1 | 4 = 5, for a decoration that suits more than one ball. The
// lookup for Santa expects it next to the decoration made for Santa alone.
constexpr auto Balls = static_cast<DecorationType>(1 | 4);

// Two shapes, the ball with two patterns and the heart with one; the ball's decorations in one
// catalogue (one of them fits both patterns), the heart's in another. A store in a data folder of
// the test's own, written through before it is opened again.
class ToyDecorationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Whatever an earlier run left under the same id is removed next, so each test starts
        // without a store.
        folder = std::filesystem::temp_directory_path() / ("pello-elf-workshop-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The data folder is a setting of the whole process, so it must be set before a controller
        // is opened and put back in TearDown.
        foundation::PersistentData::SetFolder(folder);
        auto balls = std::make_shared<ToysStorage>();
        // The plain ball stands in the middle, at position 1, so it can only be found by its
        // missing pattern and not by being first.
        balls->ToysData = {
            {{}, ToyType::Ball, Deer}, {{}, ToyType::Ball, DecorationType::None}, {{}, ToyType::Ball, Santa}};
        auto hearts = std::make_shared<ToysStorage>();
        hearts->ToysData = {{{}, ToyType::Heart, DecorationType::None},
                            {{}, ToyType::Heart, DecorationType::RedHeartDecoration}};
        auto ballDecorations = std::make_shared<DecorationsStorage>();
        ballDecorations->DecorationsData = {
            Decoration(Deer, DecorationPoint::Top, 1), Decoration(Santa, DecorationPoint::Top, 2),
            Decoration(Balls, DecorationPoint::Middle, 3), Decoration(Deer, DecorationPoint::Bottom, 4)};
        auto heartDecorations = std::make_shared<DecorationsStorage>();
        heartDecorations->DecorationsData = {Decoration(DecorationType::RedHeartDecoration, DecorationPoint::Top, 5)};
        toys = {balls, hearts};
        // The hearts come first here but second in toys. The ball's toy catalogue is therefore 0
        // and its decoration catalogue 1, and mixing up the two numbers would show in the saved
        // entry.
        decorations = {heartDecorations, ballDecorations};
        lines = foundation::DevLog::AddUnhandledLogReceived(
            [this](const foundation::LoggedMessage& message, const std::string&, foundation::LogType level) {
                if (level == foundation::LogType::Warning || level == foundation::LogType::Error)
                    logged.push_back(message.text);
            });
    }
    void TearDown() override {
        // The listener holds this fixture, so it goes first. The flush has to come before the
        // folder is reset and deleted, or a write still waiting could arrive after its folder is
        // gone.
        foundation::DevLog::RemoveUnhandledLogReceived(lines);
        engine::FileWriter::Shared().Flush();
        foundation::PersistentData::SetFolder(std::nullopt);
        std::filesystem::remove_all(folder);
    }
    // Gives a fresh controller with nothing remembered from the one before. The flush makes sure
    // it reads what an earlier controller saved, as after a restart.
    std::unique_ptr<ChristmasToyDecorationController> Opened() {
        engine::FileWriter::Shared().Flush();
        auto controller = std::make_unique<ChristmasToyDecorationController>();
        controller->Initialize(nullptr, nullptr, toys, decorations);
        return controller;
    }
    // The stored text as it is on disk once waiting writes are done. If there is no file the
    // result is an empty string.
    std::string File() {
        engine::FileWriter::Shared().Flush();
        std::ifstream in(folder / "Christmas_Toy_Decorations");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& text) {
        // Flushed first so that no waiting write lands on top of the text. The temporary stream
        // closes at the end of its statement, so the file is complete before a controller opens
        // it.
        engine::FileWriter::Shared().Flush();
        std::ofstream(folder / "Christmas_Toy_Decorations") << text;
    }

    std::filesystem::path folder;
    ChristmasToyDecorationController::Toys toys;
    ChristmasToyDecorationController::Decorations decorations;
    foundation::LogListenerId lines;
    std::vector<std::string> logged;
};

TEST_F(ToyDecorationControllerTest, TheWorkshopOffersShapesThenPatternsThenTheirDecorations) {
    auto controller = Opened();
    const auto plain = controller->GetTemplatesToysData();
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0], toys[0]->ToysData[1]) << "the ball's plain shape, wherever its catalogue lists it";
    EXPECT_EQ(plain[1], toys[1]->ToysData[0]);

    // The plain shape is left out, and the patterned toys keep their catalogue order.
    EXPECT_EQ(controller->GetToysData(ToyType::Ball),
              (std::vector<ToyData>{toys[0]->ToysData[0], toys[0]->ToysData[2]}));
    EXPECT_TRUE(controller->GetToysData(ToyType::Star).empty()) << "a shape no catalogue has";
    EXPECT_EQ(controller->GetToyData(ToyType::Ball, Santa), toys[0]->ToysData[2]);
    // Both shape and pattern have to match: the heart exists and so does the Santa pattern, but
    // not together.
    EXPECT_EQ(controller->GetToyData(ToyType::Heart, Santa), std::nullopt);

    const auto santa = controller->GetDecorationsData(Santa);
    ASSERT_EQ(santa.size(), 2u) << "its own and the one that fits both balls";
    EXPECT_EQ(santa[0], decorations[1]->DecorationsData[1]);
    EXPECT_EQ(santa[1], decorations[1]->DecorationsData[2]);
    // Compared by address: the result is the catalogue itself, found by pattern, and null when no
    // catalogue has that pattern.
    EXPECT_EQ(controller->GetDecorationStorage(DecorationType::RedHeartDecoration), decorations[0].get());
    EXPECT_EQ(controller->GetDecorationStorage(DecorationType::ToyHouse), nullptr);
}

// A toy finished on a place comes back after a restart with its decorations in the order they were
// added; the store's entry is the place's and holds the positions in the catalogues.
TEST_F(ToyDecorationControllerTest, AFinishedToyIsKeptUnderItsPlaceAcrossARestart) {
    const auto& ball = decorations[1]->DecorationsData;
    Opened()->SaveDecoratedToy(2, toys[0]->ToysData[0], {ball[0], ball[2], ball[3]});
    // Parsed on both sides, so spacing and key order don't matter. Pieces 1, 3 and 4 of the ball
    // catalogue sit at positions 0, 2 and 3, which is what the entry lists.
    EXPECT_EQ(nlohmann::json::parse(File()),
              nlohmann::json::parse(
                  R"({"toy_data_2": {"ToyStorage": 0, "Toy": 0, "DecorationStorage": 1, "Decorations": [0, 2, 3]}})"));

    auto controller = Opened();
    const auto kept = controller->GetSavedDecoratedToy(2);
    EXPECT_EQ(kept.Toy, toys[0]->ToysData[0]);
    EXPECT_EQ(kept.Decorations, (std::vector<DecorationData>{ball[0], ball[2], ball[3]}));
    const auto empty = controller->GetSavedDecoratedToy(0);
    EXPECT_EQ(empty.Toy, std::nullopt) << "a place that never had a toy";
    EXPECT_TRUE(empty.Decorations.empty());
    // The message is only evaluated when the check fails, and then the list has a first line to
    // show.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(ToyDecorationControllerTest, ANewToyOnAPlaceReplacesItsOwnAndLeavesTheOthers) {
    const auto& ball = decorations[1]->DecorationsData;
    auto controller = Opened();
    controller->SaveDecoratedToy(0, toys[0]->ToysData[0], {ball[0]});
    controller->SaveDecoratedToy(2, toys[0]->ToysData[0], {ball[0]});
    controller->SaveDecoratedToy(3, toys[0]->ToysData[0], {ball[0]});
    // Places 0, 2 and 3 hold equal toys at this point. An entry looked up by its toy instead of
    // its place could change the wrong one here.
    controller->SaveDecoratedToy(2, toys[1]->ToysData[1], {decorations[0]->DecorationsData[0]});
    controller->SaveDecoratedToy(1, std::nullopt, {});

    auto reopened = Opened();
    EXPECT_EQ(reopened->GetSavedDecoratedToy(2).Toy, toys[1]->ToysData[1]);
    EXPECT_EQ(reopened->GetSavedDecoratedToy(0).Toy, toys[0]->ToysData[0]);
    EXPECT_EQ(reopened->GetSavedDecoratedToy(3).Toy, toys[0]->ToysData[0]) << "two alike toys on two places";
    EXPECT_EQ(reopened->GetSavedDecoratedToy(1).Toy, std::nullopt) << "nothing saved without a toy";
}

// The catalogues lost a toy or a decoration since the toys were kept (a new version of the
// content), or the entry is none the game wrote: that place stays empty with a line in the log,
// the other places keep their toys.
TEST_F(ToyDecorationControllerTest, AKeptToyThatNoLongerResolvesLeavesOnlyItsPlaceEmpty) {
    // Only place 0 resolves: toy 2 is the last of three balls. The others fail one way each: toy 7
    // of three, decoration 9 of four beside a good one, catalogue 5 of two, text for a number, a
    // list for an object, and decoration catalogue -1 with a decoration listed.
    Write(R"({"toy_data_0": {"ToyStorage": 0, "Toy": 2, "DecorationStorage": 1, "Decorations": [1]},
              "toy_data_1": {"ToyStorage": 0, "Toy": 7, "DecorationStorage": 1, "Decorations": [1]},
              "toy_data_2": {"ToyStorage": 0, "Toy": 0, "DecorationStorage": 1, "Decorations": [0, 9]},
              "toy_data_3": {"ToyStorage": 5, "Toy": 0, "DecorationStorage": 1, "Decorations": []},
              "toy_data_4": {"ToyStorage": 0, "Toy": "ball", "DecorationStorage": 1, "Decorations": []},
              "toy_data_5": [1, 2],
              "toy_data_6": {"ToyStorage": 1, "Toy": 0, "DecorationStorage": -1, "Decorations": [0]}})");
    auto controller = Opened();
    EXPECT_EQ(controller->GetSavedDecoratedToy(0).Toy, toys[0]->ToysData[2]);
    for (int place = 1; place <= 6; ++place) {
        SCOPED_TRACE(place);
        // Cleared for each place, so the count below shows that one failed lookup gives exactly
        // one line, however the entry is broken.
        logged.clear();
        const auto kept = controller->GetSavedDecoratedToy(place);
        EXPECT_EQ(kept.Toy, std::nullopt);
        EXPECT_TRUE(kept.Decorations.empty());
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("tree place " + std::to_string(place)), std::string::npos) << logged[0];
    }
    EXPECT_EQ(controller->GetSavedDecoratedToy(0).Toy, toys[0]->ToysData[2]) << "the good one stays";
}

TEST_F(ToyDecorationControllerTest, ADamagedStoreIsSetAsideAndTheTreeStartsEmpty) {
    // The text breaks off inside a key, so the store as a whole can't be parsed, unlike the test
    // above where single entries are bad.
    Write(R"({"toy_data_0": {"ToyStorage": 0, "To)");
    auto controller = Opened();
    EXPECT_EQ(controller->GetSavedDecoratedToy(0).Toy, std::nullopt);
    EXPECT_EQ(controller->GetSavedDecoratedToy(1).Toy, std::nullopt);
    // Two places were asked for, yet there is one line: the damage is reported for the store and
    // not again for each lookup.
    ASSERT_EQ(logged.size(), 1u) << "one line for the store";
    EXPECT_NE(logged[0].find("set aside"), std::string::npos) << logged[0];
    ASSERT_TRUE(controller->Store().SetAsidePath().has_value());
    EXPECT_TRUE(std::filesystem::exists(*controller->Store().SetAsidePath())) << "kept for whoever looks";

    // Saving still works after the damaged file was moved away, and a toy without decorations is
    // kept too.
    controller->SaveDecoratedToy(1, toys[0]->ToysData[0], {});
    EXPECT_EQ(Opened()->GetSavedDecoratedToy(1).Toy, toys[0]->ToysData[0]) << "the next toy is kept again";
}

TEST_F(ToyDecorationControllerTest, AToyTheCataloguesLackIsNotKept) {
    auto controller = Opened();
    controller->SaveDecoratedToy(0, toys[0]->ToysData[0], {});
    // No catalogue has a star, so there is no position to store. The save is refused with a log
    // line before the entry of place 0 is touched.
    controller->SaveDecoratedToy(0, ToyData{{}, ToyType::Star, DecorationType::RedStarDecoration}, {});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("not kept"), std::string::npos) << logged[0];
    EXPECT_EQ(Opened()->GetSavedDecoratedToy(0).Toy, toys[0]->ToysData[0]) << "the place keeps its toy";
}

}  // namespace
}  // namespace games::elf_workshop
