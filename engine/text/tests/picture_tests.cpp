// Draws layouts into pictures, to be looked at, and checks a few pixels of them.

#include <gtest/gtest.h>

#include "text_canvas.hpp"
#include "text_fixture.hpp"

namespace engine::test {
namespace {

// The background of the pictures, and also the colour that RevealsCharacterByCharacter compares
// with to find ink.
const glm::vec4 Paper{1.0f, 0.976f, 0.925f, 1};

class TextPictureTest : public TextTest {};

TEST_F(TextPictureTest, ScriptsWrapInTheirOwnDirection) {
    TextSettings settings;
    settings.font = "Andika";
    settings.size = 28;
    settings.box = {460, 0};
    TextCanvas canvas(500, 480, Paper);
    // Heights count from the bottom of the canvas, so 460 leaves a margin of 20 at the top of 480.
    float y = 460;
    for (const char* text :
         {"Hungry frogs eat the green flies, one by one, until the pond is quiet.",
          "Привет! Буква Б и цифра 6: Aa Gg Ññ Б6 0123", "مرحبا Mia، عمرك 5 سنوات. هذه 12 تفاحة حمراء للضفدع الجائع.",
          "The word مرحبا means hello, 3 times."}) {
        TextLayout layout = Lay(text, settings);
        // A layout is drawn from its bottom left corner, so its height is taken off before
        // drawing; the 20 taken off afterwards is the gap to the next text.
        y -= layout.boxSize.y;
        canvas.Frame({{0, 0}, layout.boxSize}, {20, y}, {0.8f, 0.8f, 0.9f, 1});
        canvas.Draw(layout, Library().Atlas(), {20, y});
        y -= 20;
    }
    canvas.WritePng(PictureFolder() / "scripts.png");
}

TEST_F(TextPictureTest, OutlineAndShadowStaySharpAtAnySize) {
    TextCanvas canvas(560, 300, Paper);
    TextSettings big;
    big.size = 120;
    big.color = {1.0f, 0.478f, 0.416f, 1};
    big.outlineWidth = 5;
    big.outlineColor = {1, 1, 1, 1};
    big.shadowOffset = {4, -6};
    big.shadowColor = {0, 0, 0, 0.35f};
    big.shadowSoftness = 4;
    TextLayout large = Lay("Aa Gg", big);
    canvas.Draw(large, Library().Atlas(), {20, 120});

    TextSettings small;
    small.size = 14;
    TextLayout little = Lay("Andika: Aa Gg Ññ Б6 0123 — small and still sharp", small);
    canvas.Draw(little, Library().Atlas(), {20, 40});
    TextLayout arabic = Lay("الضفدع الجائع", small);
    canvas.Draw(arabic, Library().Atlas(), {20, 15});
    canvas.WritePng(PictureFolder() / "effects.png");

    // Inside the stem of the large 'A' is fill colour, beside it the white outline, below it shadow.
    const TextCharacter& a = large.characters[0];
    // Must be the origin the large text was drawn at, as layout positions know nothing of the
    // canvas.
    glm::vec2 origin{20, 120};
    bool sawFill = false;
    bool sawOutline = false;
    // Walks one row of pixels across the cell of the 'A', 20 pixels above the baseline, where it
    // crosses outline and fill.
    for (int x = static_cast<int>(a.corners[0].x + origin.x); x < static_cast<int>(a.corners[1].x + origin.x); ++x) {
        glm::vec4 p = canvas.At(x, static_cast<int>(origin.y + large.lines[0].baseline + 20));
        if (glm::distance(p, big.color) < 0.05f) sawFill = true;
        // The tolerance is below the distance from white to Paper, which is about 0.08, so bare
        // paper is not taken for outline.
        if (glm::distance(glm::vec3(p), glm::vec3(1)) < 0.05f) sawOutline = true;
    }
    EXPECT_TRUE(sawFill);
    EXPECT_TRUE(sawOutline);
}

TEST_F(TextPictureTest, TagsLinksAndPictures) {
    TextSettings settings;
    settings.size = 30;
    settings.box = {520, 0};
    TextLayout layout =
        Lay("Tap <link=frogs><color=#35C7B8>the frogs</color></link> or <b>the <sprite name=star size=1.2> star</b>, "
            "then <link=more><color=#9B7BFF>read more</color></link>.",
            settings);
    // The extra 40 pixels are a margin of 20 below and above, matching the origin.
    TextCanvas canvas(560, static_cast<int>(layout.boxSize.y) + 40, Paper);
    glm::vec2 origin{20, 20};
    // Frames and sprite boxes come first, so that the letters drawn last stay on top of them.
    for (const TextCharacter& c : layout.characters)
        canvas.Frame({c.corners[0], c.corners[2]}, origin, {0.9f, 0.85f, 0.75f, 1});
    for (const TextLink& link : layout.links)
        for (const TextRect& box : link.boxes) canvas.Frame(box, origin, {0.36f, 0.72f, 1, 1});
    for (const TextSprite& sprite : layout.sprites) canvas.Fill(sprite.box, origin, {1.0f, 0.82f, 0.29f, 1});
    canvas.Draw(layout, Library().Atlas(), origin);
    canvas.WritePng(PictureFolder() / "tags.png");

    // Taken after the layout above, so the atlas already holds its glyphs. One canvas pixel stands
    // for one atlas pixel, with atlas row 0 at the bottom.
    TextCanvas atlas(Library().Atlas().Width(), Library().Atlas().Height(), {0, 0, 0, 1});
    for (int y = 0; y < Library().Atlas().Height(); ++y)
        for (int x = 0; x < Library().Atlas().Width(); ++x) {
            float v = Library().Atlas().Pixels()[static_cast<size_t>(y * Library().Atlas().Width() + x)] / 255.0f;
            atlas.Fill({{float(x), float(y)}, {float(x + 1), float(y + 1)}}, {0, 0}, {v, v, v, 1});
        }
    atlas.WritePng(PictureFolder() / "atlas.png");
    ASSERT_EQ(layout.sprites.size(), 1u);
}

TEST_F(TextPictureTest, RevealsCharacterByCharacter) {
    std::string text = "e\u0301t\u00E9 \U0001F469\u200D\U0001F467 مرحبا Mia";
    // The characters are é, t, é, space, family, space, five Arabic letters, space, M, i, a. Each
    // limit used below therefore adds something visible and not just a space.
    TextLayout layout = Lay(text, TextSettings{.size = 32});
    TextCanvas canvas(360, 200, Paper);
    int rows = 0;
    std::vector<int> inked;
    for (int visible : {1, 3, 5, 8, -1}) {
        // Every step is drawn on a fresh canvas as well, so its ink is counted without the rows of
        // the other steps.
        TextCanvas alone(360, 50, Paper);
        alone.Draw(layout, Library().Atlas(), {10, 5}, visible, &Library().ColorAtlas());
        int count = 0;
        // A pixel counts as ink when it is clearly away from the paper colour; faint edge pixels
        // are left out.
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 360; ++x) count += glm::distance(alone.At(x, y), Paper) > 0.3f;
        inked.push_back(count);
        // The five rows go down in steps of 40, from 160 to 0.
        canvas.Draw(layout, Library().Atlas(), {10, 200 - 40.0f * static_cast<float>(++rows)}, visible,
                    &Library().ColorAtlas());
    }
    canvas.WritePng(PictureFolder() / "reveal.png");
    // Strictly more ink at each step shows that the limit reveals further characters and that -1
    // shows the most.
    for (size_t i = 1; i < inked.size(); ++i) EXPECT_GT(inked[i], inked[i - 1]);
}

}  // namespace
}  // namespace engine::test
