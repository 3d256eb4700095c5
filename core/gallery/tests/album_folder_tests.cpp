#include "core/gallery/album_folder_plugin.hpp"
#include "engine/window/testing/drawing_context.hpp"
#include "services/testing/service_test.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>

namespace core::gallery {
namespace {

class AlbumFolderTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        engine::testing::DrawingContextWindow();
    }
};

TEST_F(AlbumFolderTest, PicturesAreSavedIntoTheAlbumsFolderOnceAllowedWithoutOverwriting) {
    AlbumFolderPlugin plugin(folder / "Pictures");
    struct Pause final : foundation::IApplicationPauseHandler {
        engine::Event<bool> changed;
        engine::Event<bool>& OnPauseChanged() override { return changed; }
    } pause;
    GalleryProvider gallery(plugin, pause);
    auto sheet = engine::Texture::FromImage(engine::Image(30, 20, glm::u8vec4(255, 0, 0, 255)));
    std::vector<std::string> outcomes;
    auto record = [&](bool ok, const std::string& path) {
        outcomes.push_back(ok ? std::filesystem::path(path).filename().string() : "failed");
    };

    gallery.Save(sheet, "Printables", "cat", record);
    Step();
    EXPECT_EQ(gallery.RequestPermission(), GalleryPermission::Authorized);
    // Two saves of one name in one frame, the picture let go at once: neither is written yet when
    // the second picks its name, and the writing holds the picture until it is done.
    gallery.Save(sheet, "Printables", "cat", record);
    gallery.Save(sheet, "Printables", "cat", record);
    sheet = engine::Texture::FromImage(engine::Image(2, 2));
    EXPECT_TRUE(outcomes.size() == 1) << "a save completes in a later frame";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (outcomes.size() < 3 && std::chrono::steady_clock::now() < giveUp) Step();
    // Each is written on a thread of its own: they may finish in either order.
    ASSERT_EQ(outcomes.size(), 3u);
    std::sort(outcomes.begin() + 1, outcomes.end());
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed", "cat (2).png", "cat.png"}));
    auto saved = engine::Image::Load(folder / "Pictures" / "Printables" / "cat.png");
    EXPECT_EQ(saved.Size(), glm::ivec2(30, 20));
    EXPECT_EQ(saved.At(3, 3), glm::u8vec4(255, 0, 0, 255));
    // Pixels alone are written as they are, with no texture made of them.
    const int textures = engine::Texture::AliveCount();
    gallery.SavePixels(engine::Image(30, 20, glm::u8vec4(0, 0, 255, 255)), "Printables", "dog", record);
    EXPECT_EQ(engine::Texture::AliveCount(), textures);
    while (outcomes.size() < 4 && std::chrono::steady_clock::now() < giveUp) Step();
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes.back(), "dog.png");
    EXPECT_EQ(engine::Image::Load(folder / "Pictures" / "Printables" / "dog.png").At(3, 3),
              glm::u8vec4(0, 0, 255, 255));

    AlbumFolderPlugin refusing(folder / "Elsewhere");
    refusing.SetPromptAnswer(PluginPermission::Denied);
    GalleryProvider refused(refusing, pause);
    EXPECT_EQ(refused.RequestPermission(), GalleryPermission::Denied);
    EXPECT_EQ(refused.Save(sheet, "Printables", "cat", record), GalleryPermission::Denied);
    Step();
    EXPECT_EQ(outcomes.back(), "failed");
    EXPECT_FALSE(std::filesystem::exists(folder / "Elsewhere"));
}

// A picture that comes in strips is written as it comes; refused, or with no folder to write it
// in, its strips are abandoned at once, so that no more are read, and the save fails.
TEST_F(AlbumFolderTest, APictureInStripsIsWrittenAsItComesOrItsStripsAbandoned) {
    AlbumFolderPlugin plugin(folder / "Pictures");
    plugin.RequestWritePermission();
    std::vector<std::string> outcomes;
    auto record = [&](bool ok, const std::string& path) {
        outcomes.push_back(ok ? std::filesystem::path(path).filename().string() : "failed");
    };
    auto strips = std::make_shared<engine::PictureStrips>(glm::ivec2(30, 20), 8);
    EXPECT_EQ(plugin.SaveStrips(strips, "Printables", "owl", record), PluginPermission::Granted);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (const glm::u8vec4 colour : {glm::u8vec4(0, 0, 255, 255), glm::u8vec4(255, 0, 0, 255)}) {
        while (!strips->HasRoomFor(8) && std::chrono::steady_clock::now() < giveUp) Step();
        strips->Put(engine::Image(30, 10, colour));
    }
    while (outcomes.empty() && std::chrono::steady_clock::now() < giveUp) Step();
    ASSERT_EQ(outcomes, std::vector<std::string>{"owl.png"});
    const auto saved = engine::Image::Load(folder / "Pictures" / "Printables" / "owl.png");
    ASSERT_EQ(saved.Size(), glm::ivec2(30, 20));
    EXPECT_EQ(saved.At(3, 15), glm::u8vec4(0, 0, 255, 255)) << "the first strip is the top";
    EXPECT_EQ(saved.At(3, 3), glm::u8vec4(255, 0, 0, 255));

    // A file where the album's folder would be.
    std::ofstream(folder / "Pictures" / "Blocked").put('x');
    auto blocked = std::make_shared<engine::PictureStrips>(glm::ivec2(30, 20), 8);
    plugin.SaveStrips(blocked, "Blocked", "owl", record);
    EXPECT_TRUE(blocked->Abandoned());
    AlbumFolderPlugin refusing(folder / "Elsewhere");
    refusing.SetPromptAnswer(PluginPermission::Denied);
    refusing.RequestWritePermission();
    auto refused = std::make_shared<engine::PictureStrips>(glm::ivec2(30, 20), 8);
    EXPECT_EQ(refusing.SaveStrips(refused, "Printables", "owl", record), PluginPermission::Denied);
    EXPECT_TRUE(refused->Abandoned());
    Step();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"owl.png", "failed", "failed"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "Elsewhere"));
}

// The pick offers the folder's pictures of the asked type, newest first, to the chooser; without a
// chooser or pictures it is cancelled, a frame later.
TEST_F(AlbumFolderTest, APickOffersThePicturesNewestFirstOrIsCancelledWithoutAChooser) {
    AlbumFolderPlugin plugin(folder / "Pictures");
    std::vector<std::optional<std::filesystem::path>> picked;
    auto record = [&](std::optional<std::filesystem::path> path) { picked.push_back(std::move(path)); };
    plugin.PickImage("Select an image", "image/*", record);
    EXPECT_TRUE(picked.empty()) << "the cancel comes later";
    Step();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_FALSE(picked[0]);

    std::filesystem::create_directories(folder / "Pictures" / "Album");
    engine::Image(4, 4).SavePng(folder / "Pictures" / "Album" / "old.png");
    engine::Image(4, 4).SavePng(folder / "Pictures" / "new.PNG");
    std::ofstream(folder / "Pictures" / "notes.txt") << "not a picture";
    auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(folder / "Pictures" / "Album" / "old.png", now - std::chrono::hours(1));
    std::filesystem::last_write_time(folder / "Pictures" / "new.PNG", now);

    std::vector<std::string> offered;
    std::string shownTitle;
    plugin.SetChooser([&](const std::string& title, std::vector<std::filesystem::path> pictures, PickCallback done) {
        shownTitle = title;
        for (const auto& picture : pictures) offered.push_back(picture.filename().string());
        done(pictures.back());
    });
    plugin.PickImage("Select an image", "image/*", record);
    EXPECT_EQ(shownTitle, "Select an image");
    EXPECT_EQ(offered, (std::vector<std::string>{"new.PNG", "old.png"}));
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[1], folder / "Pictures" / "Album" / "old.png");
}

}  // namespace
}  // namespace core::gallery
