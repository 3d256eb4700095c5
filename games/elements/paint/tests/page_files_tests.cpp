// A page's painting on disk: strokes and icon come back after a restart and a kill mid-save, a
// damaged strokes file opens the page unedited with a line in the log, and ids stay plain names.

#include "engine/storage/atomic_file.hpp"
#include "engine/storage/file_writer.hpp"
#include "games/elements/paint/page_files.hpp"
#include "games/elements/paint/paint_canvas.hpp"
#include "games/elements/paint/tests/paint_fixture.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

namespace games::paint {
namespace {

// Runs PageFiles against real files in the fixture's scratch folder and compares what loads with
// the paint that was saved. Saves go through a FileWriter and reach the disk later, so a test
// flushes or destroys the writer before it looks at the files themselves. Some tests bring their
// own writer, to end it early or to hold it at a gate; the others use the shared one. Log warnings
// collected by the fixture tell damage from files that are simply absent.
constexpr glm::ivec2 PageSize{96, 64};
constexpr glm::ivec2 IconSize{24, 16};

// The sizes are compared first because std::equal gets no end for b and would read past a smaller
// picture.
bool SamePixels(const engine::Image& a, const engine::Image& b) {
    return a.Size() == b.Size() && std::equal(a.Bytes().begin(), a.Bytes().end(), b.Bytes().begin());
}

// The stroke from (10, 10) to (80, 50) is the same for each colour, so two results differ in
// colour but never in size.
engine::Image Painted(glm::u8vec4 colour) {
    PaintCanvas canvas(PageSize);
    canvas.BeginStroke({PaintTool::Brush, colour, 12}, {10, 10});
    canvas.StrokeTo({80, 50});
    canvas.EndStroke();
    return canvas.Pixels();
}

class PageFilesTest : public testing::PaintTest {
protected:
    // Bypasses the writer, so a save still on its way must be flushed first or it could replace
    // these bytes. The temporary stream closes at the end of the statement, which puts the bytes
    // in the file before the next call reads it.
    void WriteRaw(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The result is dereferenced unchecked: the file has to exist, so flush the save first.
    std::string ReadRaw(const std::filesystem::path& path) { return *engine::AtomicFile::Read(path); }
};

TEST_F(PageFilesTest, StrokesAndIconComeBackAfterARestart) {
    const auto paint = Painted({20, 120, 200, 255});
    const auto icon = ScaledImage(paint, IconSize);
    {
        engine::FileWriter writer;  // the process's, which finishes what it was given as it ends
        PageFiles page(folder, "BlankPageConfig3", writer);
        page.SaveStrokes(paint);
        page.SaveIcon(icon);
    }
    // The first writer has ended by now, so what loads below has to come from the files.
    engine::FileWriter writer;
    PageFiles page(folder, "BlankPageConfig3", writer);
    PaintCanvas canvas(PageSize);
    const auto strokes = page.LoadStrokes(PageSize);
    ASSERT_TRUE(strokes);
    canvas.SetPixels(*strokes);
    EXPECT_TRUE(SamePixels(canvas.Pixels(), paint));
    EXPECT_TRUE(canvas.IsEdited());
    EXPECT_TRUE(page.HasEdits(PageSize));
    const auto loadedIcon = page.LoadIcon();
    ASSERT_TRUE(loadedIcon);
    EXPECT_TRUE(SamePixels(*loadedIcon, icon));
    EXPECT_TRUE(warnings.empty());
    // The delete counts for loads at once, but the files are only sure to be gone after the flush.
    page.Delete();
    EXPECT_FALSE(page.LoadStrokes(PageSize));
    EXPECT_FALSE(page.LoadIcon());
    writer.Flush();
    EXPECT_FALSE(std::filesystem::exists(page.StrokesPath()));
    EXPECT_FALSE(std::filesystem::exists(page.IconPath()));
    EXPECT_TRUE(warnings.empty()) << "missing files are no damage";
}

// The paint a save hands back is the one on its way to the disk: its icon, made from it on another
// thread, is the canvas's, while the disk is busy and after the file is written, and a later save
// of the page leaves it as it was.
TEST_F(PageFilesTest, TheSavedPaintMakesThePagesIconWhileAndAfterItIsWritten) {
    // The writer's callback waits on this promise, which holds the disk back until set_value. The
    // future is shared so that the callback can wait on it again for later files; once the value
    // is set those waits return immediately.
    std::promise<void> diskFree;
    auto free = diskFree.get_future().share();
    engine::FileWriter writer([free](const std::filesystem::path&) { free.wait(); });
    const PageFiles page(folder, "saved", writer);
    const auto paint = Painted({20, 120, 200, 255});
    engine::Image lines(PageSize.x, PageSize.y, {0, 0, 0, 0});
    // Makes row 20 opaque black by setting its alpha bytes: for x = 0 that is byte (20 * 96 + 0) *
    // 4 + 3 = 7683.
    for (int x = 0; x < PageSize.x; ++x) lines.Bytes()[(size_t(20) * PageSize.x + x) * 4 + 3] = 255;
    const auto expected = PageIcon(paint, &lines, IconSize);
    const SavedPaint saved = page.SaveStrokes(paint);
    EXPECT_EQ(saved.Size(), PageSize);
    auto made =
        std::async(std::launch::async, [&] { return PageIcon(saved.Pixels(), saved.Size(), &lines, IconSize); });
    // Waiting for the icon before the gate opens proves that it was made while the write was still
    // held back.
    EXPECT_TRUE(SamePixels(made.get(), expected));
    diskFree.set_value();
    writer.Flush();
    // Saves another colour over the same page; the handle from the first save must still give the
    // first paint.
    page.SaveStrokes(Painted({200, 20, 20, 255}));
    writer.Flush();
    EXPECT_TRUE(SamePixels(PageIcon(saved.Pixels(), saved.Size(), &lines, IconSize), expected));
    EXPECT_TRUE(SamePixels(PageIcon(saved.Pixels(), saved.Size(), nullptr, IconSize), ScaledImage(paint, IconSize)));
    // 97x65 would need 6305 pixels, but the saved paint has 6144.
    EXPECT_THROW(PageIcon(saved.Pixels(), PageSize + 1, nullptr, IconSize), std::invalid_argument);
    const engine::Image smallLines(PageSize.x / 2, PageSize.y, {0, 0, 0, 0});
    EXPECT_THROW(PageIcon(saved.Pixels(), saved.Size(), &smallLines, IconSize), std::invalid_argument);
    EXPECT_TRUE(warnings.empty());
}

// A save leaves the disk to the writer's thread: the page reads what is on the way meanwhile, a
// save and a delete alike, and the file holds it once written.
TEST_F(PageFilesTest, APageReadsItsSaveWhileTheDiskIsStillBusyWithIt) {
    std::promise<void> diskFree;
    auto free = diskFree.get_future().share();
    engine::FileWriter writer([free](const std::filesystem::path&) { free.wait(); });
    const PageFiles page(folder, "busy", writer);
    const auto paint = Painted({20, 120, 200, 255});
    page.SaveStrokes(paint);
    const auto meanwhile = page.LoadStrokes(PageSize);
    ASSERT_TRUE(meanwhile);
    EXPECT_TRUE(SamePixels(*meanwhile, paint));
    EXPECT_TRUE(page.HasEdits(PageSize));
    page.Delete();
    EXPECT_FALSE(page.LoadStrokes(PageSize));
    // Save, delete and save again are all given while the disk is held, and the last one must
    // decide what the file holds.
    page.SaveStrokes(paint);
    diskFree.set_value();
    writer.Flush();
    EXPECT_TRUE(std::filesystem::exists(page.StrokesPath()));
    // This page is not on the test's writer, so it can't be answered from that writer's pending
    // saves and has to read the file.
    const auto written = PageFiles(folder, "busy").LoadStrokes(PageSize);
    ASSERT_TRUE(written);
    EXPECT_TRUE(SamePixels(*written, paint));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PageFilesTest, AWhitePageHasNoEdits) {
    PageFiles page(folder, "white");
    // Paper white everywhere counts as unedited even though strokes were saved.
    page.SaveStrokes(engine::Image(PageSize.x, PageSize.y, PaperWhite));
    EXPECT_FALSE(page.HasEdits(PageSize));
    EXPECT_FALSE(PageFiles(folder, "never_saved").HasEdits(PageSize));
}

TEST_F(PageFilesTest, ADamagedStrokesFileOpensThePageUneditedWithALogLine) {
    PageFiles page(folder, "page");
    page.SaveStrokes(Painted({200, 20, 20, 255}));
    // Without the flush the file might not exist yet, or the pending save might later overwrite
    // the damaged bytes.
    engine::FileWriter::Shared().Flush();
    const std::string good = ReadRaw(page.StrokesPath());
    std::string otherSize = good;
    // Byte 8 lies in the 16-byte header. It becomes 97, so the size no longer matches the
    // 96-pixel-wide page while the file's length stays right.
    otherSize[8] = static_cast<char>(PageSize.x + 1);
    struct Damage {
        const char* what;
        std::string bytes;
    };
    for (const auto& [what, bytes] :
         {Damage{"cut short", good.substr(0, good.size() - 7)}, Damage{"a byte too many", good + "x"},
          Damage{"only a header", good.substr(0, 16)}, Damage{"other size", otherSize},
          Damage{"raw pixels without header", good.substr(16)}, Damage{"empty", ""}}) {
        SCOPED_TRACE(what);
        warnings.clear();
        WriteRaw(page.StrokesPath(), bytes);
        EXPECT_FALSE(page.LoadStrokes(PageSize));
        EXPECT_FALSE(page.HasEdits(PageSize));
        // Two lines for two reads: LoadStrokes and HasEdits each meet the damage. The list is
        // cleared for each case so that the count stays its own.
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_NE(warnings[0].find("page"), std::string::npos) << warnings[0];
    }
    // A page of another size does not take this page's strokes either.
    WriteRaw(page.StrokesPath(), good);
    EXPECT_FALSE(page.LoadStrokes({PageSize.x, PageSize.y + 1}));
    WriteRaw(page.IconPath(), "not a picture");
    warnings.clear();
    EXPECT_FALSE(page.LoadIcon());
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(PageFilesTest, AKillMidSaveLeavesTheOldStrokesOrTheNew) {
    const auto first = Painted({200, 20, 20, 255});
    const auto second = Painted({20, 200, 20, 255});
    const PageFiles page(folder, "page");
    page.SaveStrokes(first);
    // Puts the first paint on disk before any fork, so a file exists whenever the child dies, and
    // leaves no pending save here that a load could return instead.
    engine::FileWriter::Shared().Flush();
    for (int round = 0; round < 5; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only the forking thread lives on in a child, so the shared writer's thread is not
            // there and the child needs a writer of its own.
            engine::FileWriter writer;
            const PageFiles saving(folder, "page", writer);
            for (int i = 0;; ++i) {
                saving.SaveStrokes(i % 2 ? first : second);
                // Flushing each time keeps the child replacing the file over and over instead of
                // queueing saves.
                writer.Flush();
            }
        }
        // Waits 15, 22, 29, 36 and 43 ms, so that the kills land at different moments of a save.
        // The child's loop has no exit; the kill is what ends it.
        std::this_thread::sleep_for(std::chrono::milliseconds(15 + 7 * round));
        ::kill(child, SIGKILL);
        // Reaping the child first ensures that nothing writes to the file while it is loaded.
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto loaded = page.LoadStrokes(PageSize);
        ASSERT_TRUE(loaded) << "round " << round;
        EXPECT_TRUE(SamePixels(*loaded, first) || SamePixels(*loaded, second)) << "round " << round;
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PageFilesTest, OnlyPlainNamesArePageIds) {
    for (const char* id : {"BlankPageConfig0", "animals_cat", "sea-star", "A"}) {
        EXPECT_TRUE(PageFiles::IsPlainName(id)) << id;
        EXPECT_NO_THROW(PageFiles(folder, id));
    }
    // The constructor refuses the same ids as IsPlainName, so an id with separators or dots never
    // becomes a path outside the folder.
    for (const char* id : {"", ".", "..", "../escape", "a/b", "a\\b", "page.png", "two words", "/abs", "name\n"}) {
        EXPECT_FALSE(PageFiles::IsPlainName(id)) << id;
        EXPECT_THROW(PageFiles(folder, id), std::invalid_argument) << id;
    }
    // Each character here is allowed; one more than MaxIdLength is the sole reason for refusal.
    EXPECT_FALSE(PageFiles::IsPlainName(std::string(PageFiles::MaxIdLength + 1, 'a')));
}

}  // namespace
}  // namespace games::paint
