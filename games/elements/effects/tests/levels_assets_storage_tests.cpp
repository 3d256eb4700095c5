/*
 * Checks how a level's asset is looked up by id and by the type of the pointer the caller passes.
 * The storage holds a mixed list of entries, and a lookup succeeds only when the matching entry
 * can answer as that type.
 */
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/elements/effects/levels_assets_storage.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

namespace games::effects {
namespace {

using LevelsAssetsStorageTest = games::testing::DrawnSceneTest;

TEST_F(LevelsAssetsStorageTest, TheFirstEntryOfExactlyTheIdAnswers) {
    auto& first = Create("Puzzle A");
    auto& second = Create("Puzzle B");
    LevelsAssetsStorage storage;
    storage.LevelsAssets = {std::make_shared<LevelAsset>("level_1", first),
                            std::make_shared<LevelAsset>("level_1", second),
                            std::make_shared<LevelAssetReference>("level_2", "")};
    engine::SceneObject* found = nullptr;
    EXPECT_TRUE(storage.TryToGetAsset("level_1", found));
    EXPECT_EQ(found, &first);
    // Ids match by case. The pointer still holds the first object here, so the check below shows
    // that a failed lookup clears it.
    EXPECT_FALSE(storage.TryToGetAsset("Level_1", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(storage.TryToGetAsset("level_2", found));
    engine::Scene* wrongKind = nullptr;
    // The id exists, but its entry holds a scene object and not a scene, so the type asked for
    // makes the lookup fail.
    EXPECT_FALSE(storage.TryToGetAsset("level_1", wrongKind));
    EXPECT_THROW(storage.TryToGetAsset("", found), std::invalid_argument);

    first.DestroyImmediate();
    // The second entry of the same id still has its object, yet it does not step in: the first
    // match decides even when its object is gone.
    EXPECT_FALSE(storage.TryToGetAsset("level_1", found));
}

// A level's picture answers as its sprite and as the sprite's texture, and as nothing else.
TEST_F(LevelsAssetsStorageTest, APictureEntryAnswersAsItsSpriteOrItsTexture) {
    auto texture = engine::Texture::FromImage(engine::Image(4, 4));
    auto sprite = engine::Sprite::Whole(texture);
    LevelsAssetsStorage storage;
    storage.LevelsAssets = {std::make_shared<LevelPicture>("farm", engine::LazyAssetRef<engine::Sprite>::Held(
                                                                       "farm_picture", engine::ShareObject(sprite))),
                            std::make_shared<LevelPicture>("empty", engine::LazyAssetRef<engine::Sprite>())};
    // One id is asked for through three pointer types; the sprite and its texture must be the very
    // objects made above, not copies.
    engine::Texture* asTexture = nullptr;
    engine::Sprite* asSprite = nullptr;
    engine::SceneObject* asObject = nullptr;
    EXPECT_TRUE(storage.TryToGetAsset("farm", asTexture));
    EXPECT_EQ(asTexture, texture.Raw());
    EXPECT_TRUE(storage.TryToGetAsset("farm", asSprite));
    EXPECT_EQ(asSprite, sprite.Raw());
    EXPECT_FALSE(storage.TryToGetAsset("farm", asObject));
    EXPECT_FALSE(storage.TryToGetAsset("empty", asTexture));
}

TEST_F(LevelsAssetsStorageTest, DisposingReferencesNeverLoadedIsHarmless) {
    LevelsAssetsStorage storage;
    storage.LevelsAssets = {std::make_shared<LevelAssetReference>("level_1", "puzzle_1")};
    // The reference is never asked for its asset, so there is nothing loaded to let go of.
    EXPECT_NO_THROW(storage.Dispose());
}

}  // namespace
}  // namespace games::effects
