/*
 * Times text layout on a realistic set of labels with Google Benchmark: at a fixed size, at a
 * fitted size, and for a label set again to what it already holds, plus the drawing of glyph
 * fields on its own. Each function builds its fonts and does any first layout before the timed
 * loop, so file loading stays out of the figures. After the loop it gives up its references and
 * drains the release queue, so that nothing is left for the next benchmark to carry.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>

#include "engine/text/text_label.hpp"
#include "engine/text/text_layouter.hpp"

namespace engine {
namespace {

// Builds a new library on each call, so no benchmark starts with glyphs that another one rendered.
// The fallback family is there for the Arabic labels; without it they would not be laid out with
// real letters.
Ref<FontLibrary> AppFonts() {
    std::filesystem::path dir(PELLO_FONT_DIR);
    Ref<FontLibrary> library = New<FontLibrary>();
    library->LoadFamily("Andika", dir / "andika/Andika-Regular.ttf", dir / "andika/Andika-Bold.ttf");
    library->LoadFamily("Naskh", dir / "noto/NotoNaskhArabic-Regular.ttf", dir / "noto/NotoNaskhArabic-Bold.ttf");
    library->SetFallbacks({"Naskh"});
    return library;
}

// Thirty labels of a menu screen: game names, headings, a question, buttons.
const std::array<const char*, 30> Labels = {"Hungry frogs",
                                            "Trace letters",
                                            "Reading train",
                                            "Candy words",
                                            "Stories",
                                            "Memory cards",
                                            "Jigsaw",
                                            "Underwater pairs",
                                            "Hide and seek",
                                            "Patterns",
                                            "Letters and words",
                                            "Puzzles and memory",
                                            "Mia",
                                            "Tibo",
                                            "What does Mia like most?",
                                            "Animals",
                                            "Space",
                                            "Drawing",
                                            "Continue",
                                            "<b>Well done!</b>",
                                            "Привет, Миа!",
                                            "Буквы и слова",
                                            "Память",
                                            "مرحبا Mia",
                                            "الضفدع الجائع",
                                            "عمرك 5 سنوات",
                                            "قطار القراءة",
                                            "Tap <link=more><color=#9B7BFF>here</color></link> to hear it again",
                                            "Parents' area: 3 of 12 games",
                                            "Find the <sprite name=star> star"};

void LayOutThirtyLabels(benchmark::State& state) {
    // Loading maps and checks four font files, which is why it stands ahead of the timed loop.
    Ref<FontLibrary> library = AppFonts();
    TextSettings settings{
        .size = 28, .box = {220, 80}, .horizontal = HorizontalAlignment::Center, .vertical = VerticalAlignment::Middle};
    for (const char* text : Labels) LayoutText(*library, text, settings);  // glyphs rendered once
    for (auto _ : state) {
        for (const char* text : Labels) benchmark::DoNotOptimize(LayoutText(*library, text, settings));
    }
    // Counts labels rather than passes: 100 iterations report 3000 items, so the rate reads as
    // labels per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Labels.size()));
    // The reference goes first; drained in the other order, the queue would run while this
    // function still held the library.
    library.Reset();
    ReleaseQueue::Drain();
}
BENCHMARK(LayOutThirtyLabels)->Unit(benchmark::kMicrosecond);

void AutoSizeThirtyLabels(benchmark::State& state) {
    Ref<FontLibrary> library = AppFonts();
    // No fixed size is given here: the layout has to find one between 12 and 60 that suits the
    // box, which is the extra work compared with the fixed-size benchmark.
    TextSettings settings{.box = {220, 80}, .autoSize = true, .minSize = 12, .maxSize = 60};
    for (const char* text : Labels) LayoutText(*library, text, settings);
    for (auto _ : state) {
        for (const char* text : Labels) benchmark::DoNotOptimize(LayoutText(*library, text, settings));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Labels.size()));
    library.Reset();
    ReleaseQueue::Drain();
}
BENCHMARK(AutoSizeThirtyLabels)->Unit(benchmark::kMicrosecond);

void UnchangedLabel(benchmark::State& state) {
    Ref<FontLibrary> library = AppFonts();
    Ref<TextLabel> label = New<TextLabel>(library);
    // The question among the labels, copied once so that the loop does not time the making of a
    // string.
    std::string text = Labels[14];
    TextSettings settings{.size = 28, .box = {220, 80}};
    label->SetText(text);
    label->SetSettings(settings);
    // The one layout this label should need; the loop then passes equal text and settings and asks
    // for the layout again.
    label->Layout();
    for (auto _ : state) {
        label->SetText(text);
        label->SetSettings(settings);
        benchmark::DoNotOptimize(&label->Layout());
    }
    // Guards the meaning of the figure: a count of 2 or more would show that the loop timed real
    // layouts instead of the check for changes.
    if (label->LayoutCount() != 1) state.SkipWithError("an unchanged label was laid out again");
    label.Reset();
    library.Reset();
    ReleaseQueue::Drain();
}
BENCHMARK(UnchangedLabel)->Unit(benchmark::kNanosecond);

// What a new text pays once for each letter it is first to use: the glyph's distance field.
void RenderAlphabetFields(benchmark::State& state) {
    // Uses the font directly, without a library that keeps finished glyphs, so each iteration
    // draws every field anew.
    Ref<Font> font = Font::Load(std::filesystem::path(PELLO_FONT_DIR) / "andika/Andika-Regular.ttf");
    std::u16string letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Rendering takes glyph numbers, not characters, so the letters are shaped once outside the
    // loop.
    std::vector<ShapedGlyph> glyphs = font->Shape(letters, 0, letters.size(), false, "Latn", "en");
    for (auto _ : state) {
        for (const ShapedGlyph& glyph : glyphs)
            benchmark::DoNotOptimize(
                font->RenderDistanceField(glyph.glyph, false, FontLibrary::FieldPixelsPerEm, FontLibrary::FieldSpread));
    }
    // Items are glyphs here, taken from the shaped result rather than from the number of letters.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(glyphs.size()));
    font.Reset();
    ReleaseQueue::Drain();
}
BENCHMARK(RenderAlphabetFields)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
