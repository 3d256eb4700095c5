/*
 * Checks which picture a sticker gets for its type and id, and that an id without a record throws
 * invalid_argument with the id in the message.
 */
#include "games/christmas_sticker_pack/sticker_assets.hpp"

#include <gtest/gtest.h>

namespace games::christmas_sticker_pack {
namespace {

// The checks compare names only, so the reference carries no sprite.
engine::AssetRef<engine::Sprite> NamedPicture(const std::string& name) { return {name, nullptr}; }

TEST(StickerMappingStorageTest, ABarStickerShowsTheOutlinedPictureAndTheOthersThePlainOneOfTheFirstRecord) {
    const StickerMappingStorage storage{{{"ball", NamedPicture("ball"), NamedPicture("ball_outlined")},
                                         {"drum", NamedPicture("drum"), NamedPicture("drum_outlined")},
                                         {"ball", NamedPicture("other_ball"), NamedPicture("other_ball_outlined")}}};
    // The ball has two records with different pictures; the later one must not be found.
    EXPECT_EQ(storage.PictureFor(StickerType::Bar, "ball").Name(), "ball_outlined");
    EXPECT_EQ(storage.PictureFor(StickerType::Game, "ball").Name(), "ball");
    EXPECT_EQ(storage.PictureFor(StickerType::Closed, "drum").Name(), "drum");
    try {
        storage.GetData("train");
        // Reached only if GetData returned; without it the test would pass although nothing was
        // thrown.
        ADD_FAILURE() << "no record of the train";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Sticker's sprite train does not exist");
    }
}

}  // namespace
}  // namespace games::christmas_sticker_pack
