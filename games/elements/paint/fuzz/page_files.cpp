// Any bytes as a colouring page's strokes file or its icon (the first byte picks which): the page
// opens with a paint layer of exactly its size or unedited, an icon decodes or is none, and the
// page saved afterwards reads back as saved.

#include "games/elements/paint/page_files.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/file_writer.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

const std::filesystem::path& Folder() {
    static const auto folder = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return std::filesystem::temp_directory_path() / ("pello-fuzz-pages-" + std::to_string(::getpid()));
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using games::paint::PageFiles;
    if (size == 0) return 0;
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    const PageFiles page(Folder(), "page_1");
    const bool isIcon = data[0] & 1;
    std::ofstream(isIcon ? page.IconPath() : page.StrokesPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    const glm::ivec2 pageSize{24, 16};
    if (auto strokes = page.LoadStrokes(pageSize); strokes && strokes->Size() != pageSize) std::abort();
    (void)page.HasEdits(pageSize);
    if (auto icon = page.LoadIcon(); icon && (icon->Width() <= 0 || icon->Height() <= 0)) std::abort();

    engine::Image paint(pageSize.x, pageSize.y, glm::u8vec4(255));
    paint.Set(3, 5, {10, 20, 30, 255});
    page.SaveStrokes(paint);
    const auto saved = page.LoadStrokes(pageSize);
    if (!saved || saved->At(3, 5) != glm::u8vec4(10, 20, 30, 255) || !page.HasEdits(pageSize)) std::abort();
    page.SaveIcon(engine::Image(4, 3, glm::u8vec4(0, 0, 255, 255)));
    if (auto icon = page.LoadIcon(); !icon || icon->Size() != glm::ivec2(4, 3)) std::abort();
    page.Delete();
    engine::FileWriter::Shared().Flush();
    return 0;
}
