/*
 * Loads lesson pictures, voices and clips by key from the built content pack, then checks the
 * routing placed in front of it. PackAssetsLoader throws MissingPackAssetError when the pack has
 * nothing for the key and type together, and LessonsAndContentLoader chooses by key between it and
 * a second loader. Asynchronous loads are already done when they are returned, so the tests read
 * their results without stepping any frames.
 */
#include "app/pack_assets_loader.hpp"
#include "cmake/build_tree.hpp"

#include "engine/sound/audio_clip.hpp"
#include "menu/pixtale/pixtale_video.hpp"
#include "ui/core/testing/offscreen_window.hpp"
#include "ui/core/testing/test_assets.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace app {
namespace {

using menu::pixtale::VideoClipAsset;

class PackAssetsLoaderTest : public ::testing::Test {
protected:
    // Pictures become textures.
    void SetUp() override { ui::testing::OffscreenWindow().MakeCurrent(); }

    // Members are built before SetUp runs, so the pack is opened before the window is made
    // current; only loading a picture needs the window.
    engine::Ref<PackAssetsLoader> loader = engine::New<PackAssetsLoader>(engine::ContentPack::Open(PELLO_CONTENT_DIR));
};

TEST_F(PackAssetsLoaderTest, TheLessonsPicturesVoicesAndClipsAreFoundInThePack) {
    auto picture = loader->LoadAsset("Pixtale/Sprites/noto:dog", typeid(engine::Sprite));
    ASSERT_NE(picture->Source<engine::Sprite>(), nullptr);

    auto voice = loader->LoadAssetAsync("Pixtale/Audio/English/Pixtale_dog_question", typeid(engine::AudioClip));
    ASSERT_TRUE(voice.IsDone());
    EXPECT_NE(voice.Result()->Source<engine::AudioClip>(), nullptr);

    auto clip = loader->LoadAsset("Pixtale/Videos/English/pixtale_dog", typeid(VideoClipAsset));
    ASSERT_NE(clip->Source<VideoClipAsset>(), nullptr);
    // The clip is handed over as a path, so the file has to exist on disk and not just be listed
    // in the pack.
    EXPECT_TRUE(std::filesystem::is_regular_file(clip->Source<VideoClipAsset>()->Path));

    EXPECT_NO_THROW(loader->ReleaseAsset(clip->SourceObject()));
}

TEST_F(PackAssetsLoaderTest, AKeyOrTypeThePackLacksFailsTheLoad) {
    // The rows each break one thing: an unknown name, a type that does not fit the key, an unknown
    // or absent language, a path that steps up with "..", or the absent Pixtale prefix.
    const std::pair<const char*, std::type_index> missing[] = {
        {"Pixtale/Sprites/noto:unicorn", typeid(engine::Sprite)},
        {"Pixtale/Sprites/noto:dog", typeid(engine::AudioClip)},
        {"Pixtale/Audio/English/Pixtale_unicorn_question", typeid(engine::AudioClip)},
        {"Pixtale/Audio/Klingon/Pixtale_dog_question", typeid(engine::AudioClip)},
        {"Pixtale/Audio/Pixtale_dog_question", typeid(engine::AudioClip)},
        {"Pixtale/Videos/English/pixtale_unicorn", typeid(VideoClipAsset)},
        {"Pixtale/Videos/English/../videos/pixtale_dog", typeid(VideoClipAsset)},
        {"Sprites/noto:dog", typeid(engine::Sprite)},
    };
    for (const auto& [key, type] : missing) {
        EXPECT_THROW(loader->LoadAsset(key, type), MissingPackAssetError) << key;
        // The asynchronous call itself does not throw; the same error is kept in the finished load
        // and thrown by Result.
        auto load = loader->LoadAssetAsync(key, type);
        ASSERT_TRUE(load.IsDone()) << key;
        EXPECT_THROW(load.Result(), MissingPackAssetError) << key;
    }
    // An empty key or a null object is a wrong call and not a lookup that found nothing, hence the
    // different exception type.
    EXPECT_THROW(loader->LoadAsset("", typeid(engine::Sprite)), std::invalid_argument);
    EXPECT_THROW(loader->ReleaseAsset(nullptr), std::invalid_argument);
}

// The app's loader reads the lessons' keys from the pack and hands every other key, and every
// release, to the content.
TEST_F(PackAssetsLoaderTest, LessonKeysAreReadFromThePackAndTheRestFromTheContent) {
    // Answers any key with a fresh object and notes the key, so a lesson key sent here by mistake
    // shows in the list.
    class Content final : public ui::testing::KeyedAssetsLoader {
    public:
        std::vector<std::string> keys;
        Asset LoadAsset(const std::string& key, std::type_index) override {
            keys.push_back(key);
            return std::make_shared<services::assets::BaseAsset>(engine::New<engine::Object>());
        }
    };
    auto content = engine::New<Content>();
    LessonsAndContentLoader routed(loader, content);

    auto picture = routed.LoadAssetAsync("Pixtale/Sprites/noto:dog", typeid(engine::Sprite));
    ASSERT_TRUE(picture.IsDone());
    EXPECT_NE(picture.Result()->Source<engine::Sprite>(), nullptr);
    EXPECT_EQ(routed.LoadAllAssets("Pixtale/Videos/English/pixtale_cat", typeid(VideoClipAsset)).size(), 1u);
    EXPECT_THROW(routed.LoadAsset("Pixtale/Sprites/noto:unicorn", typeid(engine::Sprite)), MissingPackAssetError)
        << "a lesson's key the pack lacks is not looked for elsewhere";
    // Three lesson keys were asked for by now, dog, cat and the absent unicorn, and none was
    // passed on.
    EXPECT_TRUE(content->keys.empty());

    routed.LoadAsset("GameSelection/memory_cards", typeid(engine::Sprite));
    auto all = routed.LoadAllAssetsAsync("Games/level", typeid(engine::Object));
    ASSERT_TRUE(all.IsDone());
    EXPECT_EQ(content->keys, (std::vector<std::string>{"GameSelection/memory_cards", "Games/level"}));
    routed.ReleaseAsset(picture.Result()->SourceObject());
    EXPECT_EQ(content->released, 1);
}

}  // namespace
}  // namespace app
