/*
 * Gives text tests one font library per suite, loaded before its first test and dropped after its
 * last. Lay runs the real layouter against that library, so glyphs fetched by one test are still
 * there for the next.
 */
#pragma once
// The app's fonts: Andika for its own text, Noto faces behind it for Arabic, symbols and emoji.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/object.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/text_layouter.hpp"

namespace engine::test {

inline std::filesystem::path FontFile(const char* relative) { return std::filesystem::path(PELLO_FONT_DIR) / relative; }

class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Shared() = New<FontLibrary>();
        FontLibrary& library = *Shared();
        library.LoadFamily("Andika", FontFile("andika/Andika-Regular.ttf"), FontFile("andika/Andika-Bold.ttf"));
        library.LoadFamily("Naskh", FontFile("noto/NotoNaskhArabic-Regular.ttf"),
                           FontFile("noto/NotoNaskhArabic-Bold.ttf"));
        library.LoadFamily("Kufi", FontFile("noto/NotoKufiArabic-Regular.ttf"));
        library.LoadFamily("Symbols", FontFile("noto/NotoSansSymbols2-Regular.ttf"));
        library.LoadFamily("Emoji", FontFile("noto/NotoColorEmoji.ttf"));
        library.SetFallbacks({"Naskh", "Symbols", "Emoji"});
    }
    static void TearDownTestSuite() {
        // The reference goes before the drain, so that whatever the reset queues is handled before
        // the suite ends.
        Shared().Reset();
        ReleaseQueue::Drain();
    }
    // Returned by reference because set-up assigns it and tear-down resets it; between the two it
    // must hold a library, since Library dereferences it.
    static Ref<FontLibrary>& Shared() {
        static Ref<FontLibrary> library;
        return library;
    }
    FontLibrary& Library() { return *Shared(); }

    TextLayout Lay(std::string_view text, TextSettings settings = {}) { return LayoutText(Library(), text, settings); }
};

// The left edge of a character's cell.
inline float LeftOf(const TextLayout& layout, int character) {
    // A negative index turns into a huge size_t, so at() throws for it as it does past the end.
    return std::min(layout.characters.at(static_cast<size_t>(character)).corners[0].x,
                    layout.characters.at(static_cast<size_t>(character)).corners[1].x);
}

}  // namespace engine::test
