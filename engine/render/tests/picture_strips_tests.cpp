#include "render_fixture.hpp"

#include "engine/render/picture_strips.hpp"

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

namespace engine::testing {
namespace {

using PictureStripsTest = RenderTest;

// A picture of distinct rows: red below, half-clear blue above, a clear corner.
Ref<RenderTexture> DrawnPicture(glm::ivec2 size) {
    auto target = RenderTexture::Create(size, true, false);
    auto& r = RenderTest::Draw();
    r.Begin(*target, Camera::ForTarget(size), glm::vec4(0, 0, 0, 0));
    r.Draw(RenderTest::Quad({size.x / 2.0f, float(size.y)}, Red), RenderTest::AtPixels(size.x / 4.0f, size.y / 2.0f),
           {});
    r.Draw(RenderTest::Quad({float(size.x), size.y / 3.0f}, {0, 0, 128, 128}),
           RenderTest::AtPixels(size.x / 2.0f, size.y * 5 / 6.0f), {});
    r.End();
    return target;
}

std::filesystem::path Scratch(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / "pello-picture-strips";
    std::filesystem::create_directories(folder);
    return folder / name;
}

TEST_F(PictureStripsTest, AFrameReadInStripsIsWrittenAsTheWholePictureWouldBe) {
    const glm::ivec2 size{50, 41};
    auto target = DrawnPicture(size);
    const Image whole = target->ReadPixels();
    Image rows = ReadRows(*target, 20, 13);
    ASSERT_EQ(rows.Size(), glm::ivec2(50, 13));
    EXPECT_TRUE(std::equal(rows.Bytes().begin(), rows.Bytes().end(), whole.Bytes().begin() + 20 * 50 * 4));
    EXPECT_THROW(ReadRows(*target, 30, 12), std::out_of_range);

    // Read as the writer takes them, from the top, in strips that do not divide the picture.
    auto strips = std::make_shared<PictureStrips>(size, 16);
    const auto path = Scratch("strips.png");
    std::thread writer([strips, path] { SavePng(*strips, path); });
    while (strips->RowsLeft() > 0) {
        if (!strips->HasRoomFor(8)) {
            std::this_thread::yield();
            continue;
        }
        const int height = std::min(8, strips->RowsLeft());
        strips->Put(ReadRows(*target, strips->RowsLeft() - height, height));
    }
    writer.join();
    const auto expected = Scratch("whole.png");
    whole.SavePng(expected);
    const Image written = Image::Load(path), wanted = Image::Load(expected);
    ASSERT_EQ(written.Size(), size);
    EXPECT_TRUE(std::ranges::equal(written.Bytes(), wanted.Bytes()));
}

TEST_F(PictureStripsTest, TheHoldIsKeptAndAStopOnEitherSideEndsTheOther) {
    PictureStrips held({4, 10}, 4);
    EXPECT_TRUE(held.HasRoomFor(6)) << "a strip larger than the hold goes alone";
    held.Put(Image(4, 3));
    EXPECT_TRUE(held.HasRoomFor(1));
    EXPECT_FALSE(held.HasRoomFor(2));
    EXPECT_THROW(held.Put(Image(5, 1)), std::invalid_argument);
    EXPECT_THROW(held.Put(Image(4, 8)), std::invalid_argument) << "more rows than are left";
    ASSERT_TRUE(held.TryTake());
    EXPECT_FALSE(held.TryTake());
    EXPECT_THROW(PictureStrips({0, 4}, 4), std::invalid_argument);

    // The rows stop halfway: the writer removes what it wrote, and gives up on the strips.
    auto stopped = std::make_shared<PictureStrips>(glm::ivec2(4, 10), 4);
    const auto path = Scratch("stopped.png");
    std::thread writer([stopped] {
        stopped->Put(Image(4, 4, glm::u8vec4(255)));
        stopped->Fail();
    });
    EXPECT_THROW(SavePng(*stopped, path), ImageError);
    writer.join();
    EXPECT_TRUE(stopped->Failed());
    EXPECT_TRUE(stopped->Abandoned());
    EXPECT_FALSE(std::filesystem::exists(path));

    // The writer gives up: the reader has no room, and what it puts is dropped.
    PictureStrips abandoned({4, 10}, 4);
    abandoned.Put(Image(4, 2));
    abandoned.Abandon();
    EXPECT_FALSE(abandoned.HasRoomFor(1));
    abandoned.Put(Image(4, 2));
    EXPECT_FALSE(abandoned.TryTake());
    EXPECT_FALSE(abandoned.Take()) << "nothing is waited for";
    // A writer already waiting for a strip stops waiting.
    auto waited = std::make_shared<PictureStrips>(glm::ivec2(4, 10), 4);
    auto taken = std::async(std::launch::async, [waited] { return waited->Take().has_value(); });
    EXPECT_EQ(taken.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    waited->Abandon();
    ASSERT_EQ(taken.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(taken.get());
    // A writer to a file that cannot be made gives up on the strips as well.
    PictureStrips unwritable({4, 4}, 4);
    EXPECT_THROW(SavePng(unwritable, Scratch("no-such-folder") / "x.png"), ImageError);
    EXPECT_TRUE(unwritable.Abandoned());
}

}  // namespace
}  // namespace engine::testing
