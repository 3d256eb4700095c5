#include "core/gallery/album_folder_plugin.hpp"
#include "engine/window/testing/drawing_context.hpp"
#include "services/testing/service_test.hpp"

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
    gallery.Save(sheet, "Printables", "cat", record);
    gallery.Save(sheet, "Printables", "cat", record);
    EXPECT_TRUE(outcomes.size() == 1) << "a save completes in a later frame";
    Step();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed", "cat.png", "cat (2).png"}));
    auto saved = engine::Image::Load(folder / "Pictures" / "Printables" / "cat.png");
    EXPECT_EQ(saved.Size(), glm::ivec2(30, 20));
    EXPECT_EQ(saved.At(3, 3), glm::u8vec4(255, 0, 0, 255));

    AlbumFolderPlugin refusing(folder / "Elsewhere");
    refusing.SetPromptAnswer(PluginPermission::Denied);
    GalleryProvider refused(refusing, pause);
    EXPECT_EQ(refused.RequestPermission(), GalleryPermission::Denied);
    EXPECT_EQ(refused.Save(sheet, "Printables", "cat", record), GalleryPermission::Denied);
    Step();
    EXPECT_EQ(outcomes.back(), "failed");
    EXPECT_FALSE(std::filesystem::exists(folder / "Elsewhere"));
}

}  // namespace
}  // namespace core::gallery
