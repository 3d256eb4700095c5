/*
 * Drives UI widgets and world colliders with touches, mouse and key events on a 640 by 360 screen,
 * then checks states, callbacks, scroll offsets and rendered pixels. A test builds its canvas and
 * widgets first, calls Frame() so that they are laid out and drawn, and only then feeds input.
 * Touches go straight into events, while SDL events are queued and reach the widgets through
 * SharedWindow().PollEvents(). Widget positions are offsets from the parent's centre with y up,
 * whereas touches and pixel reads count from the bottom left, so a widget at (0, 100) on a canvas
 * is tapped at (320, 280).
 */
#include "ui_fixture.hpp"

#include "engine/physics/collider.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"

#include <SDL2/SDL.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using InputTest = UiTest;

// The button sits on the image's own object, so the image is what a touch hits and what shows the
// state. The handler keeps a reference to clicks, so the counter must outlive every click the
// button can still raise.
Button& AddButton(UiTest& test, SceneObject& parent, glm::vec2 position, glm::vec2 size, int& clicks) {
    auto& image = test.AddImage("Button", parent, position, size, glm::vec4(1));
    auto& button = image.Owner().AddComponent<Button>();
    button.Clicked.Add([&clicks] { ++clicks; });
    return button;
}

TEST_F(InputTest, AButtonIsPressedByAFedTouchAndByARealWindowEvent) {
    auto& canvas = AddCanvas();
    int clicks = 0;
    auto& button = AddButton(*this, canvas.Owner(), {0, 0}, {200, 100}, clicks);
    Frame();

    // The button covers x 220 to 420 and y 130 to 230, so the release 10 pixels to the side is
    // still on it and counts as a click.
    events->Press(3, {320, 180});
    EXPECT_EQ(button.CurrentState(), SelectionState::Pressed);
    events->Release(3, {330, 185});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.CurrentState(), SelectionState::Normal);

    // The window's own mouse events, in pixels from the top left.
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        // A y of 180 is half of the screen's 360, so it names the same point whether counted from
        // the top, as SDL does, or from the bottom, as the fed touches do.
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = 320;
        event.button.y = 180;
        // SDL returns 1 only if the event was queued, 0 if a filter dropped it and a negative
        // number on an error. Without the event the click count below would mean nothing, so the
        // test stops here.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        SharedWindow().PollEvents();
        Step();
    }
    EXPECT_EQ(clicks, 2);

    // Touches fed to the window's list, whose changes a new input frame clears before the frame
    // runs, as the driver does: the list of touches still shows the press and the release.
    auto& touches = SharedWindow().Touches();
    touches.Press(4, {320, 180});
    SharedWindow().PollEvents();
    Step();
    EXPECT_EQ(button.CurrentState(), SelectionState::Pressed);
    touches.Release(4, {320, 180});
    SharedWindow().PollEvents();
    Step();
    EXPECT_EQ(clicks, 3);
    // A finger already down when the events are switched on is left alone until lifted.
    events->SetEnabled(false);
    touches.Press(4, {320, 180});
    Step();
    events->SetEnabled(true);
    Step();
    touches.Release(4, {320, 180});
    Step();
    EXPECT_EQ(clicks, 3);
    // Starts a new input frame, so the changes left by finger 4 are gone before the next touches
    // are fed.
    SharedWindow().PollEvents();

    // Sliding off before lifting is no click; nor is a touch while switched off or not interactable.
    events->Press(1, {320, 180});
    events->Move(1, {600, 30});
    events->Release(1, {600, 30});
    events->SetEnabled(false);
    events->Tap({320, 180});  // fed touches still count: only the window's are ignored
    events->SetEnabled(true);
    EXPECT_EQ(clicks, 4);
    int refused = 0;
    button.Refused.Add([&] { ++refused; });
    // The group is on the button's own object, and turning it off is enough to disable the button
    // without touching the button's own settings.
    button.Owner().AddComponent<CanvasGroup>().interactable = false;
    events->Tap({320, 180});
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(refused, 1) << "a tap on a button that is not interactable is refused, and said so";
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
}

TEST_F(InputTest, ACanvasKeptAcrossSceneChangesIsDrawnAndTakesTapsWhereverItsObjectWasPut) {
    auto& canvas = AddCanvas();
    int clicks = 0;
    auto& button = AddButton(*this, canvas.Owner(), {0, 0}, {200, 100}, clicks);
    // The graphic and both state colours are set to the same red, so the pixel read below does not
    // depend on which state the button is drawn in.
    button.targetGraphic->color = {1, 0, 0, 1};
    button.colors.normal = button.colors.highlighted = {1, 0, 0, 1};
    // Must come before the scene is unloaded, or the canvas and its button would go with it.
    scenes->DontDestroyOnLoad(canvas.Owner());
    // The screen places an overlay canvas, whatever a template reset did to its object.
    canvas.GetTransform().SetLocalPosition({0, 0, 0});
    scenes->UnloadScene(*scene);
    // The fixture's scene pointer has to be replaced, since the scene it named has just been
    // unloaded.
    scene = &scenes->CreateScene("next");

    Image frame = Frame();
    EXPECT_EQ(frame.At(320, 180), glm::u8vec4(255, 0, 0, 255));
    events->Tap({320, 180});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, EventsBubbleToTheNearestHandlerUpTheTree) {
    auto& canvas = AddCanvas();
    int clicks = 0;
    auto& button = AddButton(*this, canvas.Owner(), {0, 0}, {300, 200}, clicks);
    auto& icon = AddImage("Icon", button.Owner(), {0, 0}, {50, 50}, glm::vec4(1, 0, 0, 1));
    Frame();
    // The icon lies on top and is what the ray hits, yet it has no click handler of its own. The
    // tap must therefore climb to its parent, the button, to be counted.
    EXPECT_EQ(events->Raycast({320, 180}).object.TryGet(), &icon.Owner());
    events->Tap({320, 180});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, OfCanvasesSortedAlikeTheOneDrawnOnTopTakesTheTap) {
    // Two popups of one order, the second made later, and a third of a higher order made first.
    auto& high = AddCanvas();
    high.sort.order = 200;
    auto& first = AddCanvas();
    auto& second = AddCanvas();
    first.sort.order = second.sort.order = 100;
    int highClicks = 0, firstClicks = 0, secondClicks = 0;
    // On the screen this button covers x 470 to 570, the first canvas's covers x 20 to 620 and y
    // 30 to 330, and the second's covers x 220 to 420 and y 130 to 230. Each of the two smaller
    // ones lies wholly over the big one, so every overlap has a clear winner.
    AddButton(*this, high.Owner(), {200, 0}, {100, 100}, highClicks).targetGraphic->color = {0, 0, 1, 1};
    AddButton(*this, first.Owner(), {0, 0}, {600, 300}, firstClicks).targetGraphic->color = {1, 0, 0, 1};
    AddButton(*this, second.Owner(), {0, 0}, {200, 100}, secondClicks).targetGraphic->color = {0, 1, 0, 1};
    Image frame = Frame();
    EXPECT_EQ(frame.At(320, 180), glm::u8vec4(0, 255, 0, 255)) << "the later canvas is drawn over the earlier";
    EXPECT_EQ(frame.At(520, 180), glm::u8vec4(0, 0, 255, 255)) << "the higher order is drawn over both";
    events->Tap({320, 180});
    events->Tap({520, 180});
    // At y 300 the point is above the second canvas's button, which ends at 230, but still inside
    // the first's, which ends at 330.
    events->Tap({320, 300});
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(firstClicks, 1) << "the earlier canvas takes what the later one leaves";
}

TEST_F(InputTest, TogglesInAGroupAndSlidersFollowTouches) {
    auto& canvas = AddCanvas();
    auto& group = canvas.Owner().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The three toggles land at x 120, 220 and 320 on the screen, all at y 280, which is where
        // the taps below aim for the first and the last.
        auto& image = AddImage("Toggle", canvas.Owner(), {-200 + 100 * i, 100}, {80, 80}, glm::vec4(1));
        auto& toggle = image.Owner().AddComponent<Toggle>();
        toggle.SetGroup(&group);
        toggles.push_back(&toggle);
    }
    auto& sliderImage = AddImage("Slider", canvas.Owner(), {0, -100}, {400, 40}, glm::vec4(1));
    auto& slider = sliderImage.Owner().AddComponent<Slider>();
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    auto& fill = AddImage("Fill", sliderImage.Owner(), {0, 0}, {0, 0}, glm::vec4(0, 0, 1, 1));
    // The fill starts with no width at the slider's left edge and spans its full height; the
    // slider then widens it with the value.
    fill.Rect().SetAnchors({0, 0}, {0, 1});
    fill.raycastTarget = false;
    slider.fillRect = Handle<RectTransform>(&fill.Rect());
    Frame();

    events->Tap({120, 280});
    events->Tap({320, 280});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    events->Tap({320, 280});  // the last one on stays on
    EXPECT_TRUE(toggles[2]->IsOn());

    std::vector<float> values;
    slider.ValueChanged.Add([&](float v) { values.push_back(v); });
    // The slider runs from x 120 to 520, so 100 of its 400 pixels on a range of 10 gives 2.5. The
    // move to 300 pixels gives 7.5, which becomes 8: halves go to the even number, where rounding
    // them up would give 3 and 8.
    events->Press(0, {120 + 100, 80});  // a quarter along: 2.5 rounds to 2
    events->Move(0, {120 + 300, 80});
    events->Release(0, {120 + 300, 80});
    // Two values for three events: the release happens where the last move ended, so the value
    // does not change and nothing is raised.
    EXPECT_EQ(values, (std::vector<float>{2, 8}));
    Image image = Frame();
    // At value 8 the fill reaches 120 + 0.8 * 400 = 440, so x 400 is inside it and x 460 is past
    // its end.
    EXPECT_TRUE(PixelNear(image, 400, 80, {0, 0, 255, 255}));
    EXPECT_TRUE(PixelNear(image, 460, 80, {255, 255, 255, 255}));
}

// A scroll view whose content is a stack of rows.
ScrollRect& AddScroll(UiTest& test, SceneObject& parent, glm::vec2 position, glm::vec2 size, glm::vec2 contentSize,
                      bool horizontal) {
    auto& view = test.AddImage(horizontal ? "Row" : "List", parent, position, size, glm::vec4(0.9f, 0.9f, 0.9f, 1));
    view.Owner().AddComponent<RectMask>();
    auto& content = test.Create("Content", &view.Owner());
    auto& rect = test.AddRect(content, {0, 0}, contentSize);
    // With pivot and anchors both at the top left, an anchored position of zero puts the content's
    // corner on the view's corner. Scrolling down then gives a positive y and scrolling right a
    // negative x, which is how the tests read the offsets.
    rect.SetPivot({0, 1});
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchoredPosition({0, 0});
    auto& scroll = view.Owner().AddComponent<ScrollRect>();
    scroll.content = Handle<RectTransform>(&rect);
    scroll.horizontal = horizontal;
    scroll.vertical = !horizontal;
    return scroll;
}

TEST_F(InputTest, NestedScrollViewsEachTakeTheirAxisAndFlingsDecay) {
    auto& canvas = AddCanvas();
    auto& outer = AddScroll(*this, canvas.Owner(), {0, 0}, {400, 300}, {400, 1200}, false);
    auto& column = outer.content->Owner();
    auto& layout = column.AddComponent<VerticalLayoutGroup>();
    // Five rows of 150 with four gaps of 20 need 830 of the content's 1200. Without this the rows
    // could be stretched to share the remaining 370, and the touches below count on the first
    // row's place.
    layout.childForceExpandHeight = false;
    layout.spacing = 20;
    std::vector<ScrollRect*> rows;
    for (int i = 0; i < 5; ++i) {
        auto& row = AddScroll(*this, column, {0, 0}, {400, 150}, {1600, 150}, true);
        row.Owner().AddComponent<LayoutElement>().preferredSize = {-1, 150};
        auto& strip = row.content->Owner();
        auto& tiles = strip.AddComponent<HorizontalLayoutGroup>();
        // Ten tiles of 150 with nine gaps of 10 make 1590, which just fits in the strip's 1600.
        tiles.spacing = 10;
        for (int t = 0; t < 10; ++t)
            AddImage("Tile", strip, {0, 0}, {150, 150}, glm::vec4(t % 2, 0.3f * float(i % 3), 1 - float(t % 2), 1));
        rows.push_back(&row);
    }
    Frame();
    Save(Frame(), "ui_nested_scroll_before");
    RectTransform& inner = rows[0]->content.Get();
    RectTransform& list = outer.content.Get();
    // Read after the frames above, because the layout groups may place the rows and their content
    // only when a frame runs.
    glm::vec2 innerStart = inner.AnchoredPosition(), listStart = list.AnchoredPosition();

    // A quick swipe to the left on the first row: the row scrolls, the list does not.
    events->Press(0, {400, 250});
    // Each move is followed by a step, so the drag is spread over frames and the scroll view can
    // measure a speed from it. The finger also climbs 4 pixels while going 160 to the left, so the
    // axis has to be chosen by the larger movement.
    for (int i = 1; i <= 4; ++i) {
        events->Move(0, {400 - 40 * i, 250 + i});
        Step();
    }
    events->Release(0, {240, 254});
    float afterDrag = inner.AnchoredPosition().x;
    EXPECT_LT(afterDrag, innerStart.x - 100);
    EXPECT_EQ(list.AnchoredPosition(), listStart);
    EXPECT_LT(rows[0]->Velocity().x, -500);
    Step();
    float speed1 = std::abs(rows[0]->Velocity().x);
    Step(10);
    float speed2 = std::abs(rows[0]->Velocity().x);
    EXPECT_LT(inner.AnchoredPosition().x, afterDrag);  // inertia carries it on
    EXPECT_LT(speed2, speed1);                         // and fades
    Step(300);
    // The speed must be exactly zero, not merely small: the decay has to come to an end, or the
    // content would keep creeping and the equality check on its position below would fail.
    EXPECT_EQ(rows[0]->Velocity(), glm::vec2(0));
    float rest = inner.AnchoredPosition().x;
    // Content 1600 wide in a view 400 wide can move left by 1200 at most; the half pixel allows
    // for the edge settling.
    EXPECT_GE(rest, 400.0f - 1600.0f - 0.5f);  // the elastic edge brought it back inside
    Step(10);
    EXPECT_EQ(inner.AnchoredPosition().x, rest);

    // A vertical drag that starts on the row moves the list instead.
    events->Press(0, {300, 250});
    // The same press point as a row swipe would use, but 120 pixels up against 4 sideways. The
    // drag ends at y 370, above the view's top edge at 330, and the list must go on following a
    // finger that has left it.
    for (int i = 1; i <= 4; ++i) {
        events->Move(0, {300 + i, 250 + 30 * i});
        Step();
    }
    events->Release(0, {304, 370});
    EXPECT_GT(list.AnchoredPosition().y, listStart.y + 60);
    EXPECT_EQ(inner.AnchoredPosition().x, rest);
    Step(200);
    Save(Frame(), "ui_nested_scroll_after");
    EXPECT_EQ(outer.Velocity(), glm::vec2(0));
}

TEST_F(InputTest, ADropdownOpensAListThatATapOnAnItemOrElsewhereCloses) {
    auto& canvas = AddCanvas();
    AddImage("Back", canvas.Owner(), {0, 0}, {640, 360}, glm::vec4(0.3f, 0.5f, 0.3f, 1));
    auto& box = AddImage("Dropdown", canvas.Owner(), {-100, 120}, {240, 60}, glm::vec4(1));
    auto& caption = AddText("Caption", box.Owner(), {0, 0}, {240, 60}, "");
    auto& dropdown = box.Owner().AddComponent<Dropdown>();
    dropdown.captionText = Handle<UiText>(&caption);
    dropdown.fonts = Fonts();
    dropdown.itemText.size = 26;
    dropdown.itemText.color = {0.1f, 0.1f, 0.2f, 1};
    dropdown.itemHeight = 50;
    dropdown.listColor = {0.95f, 0.95f, 1, 1};
    dropdown.SetOptions({"Red", "Green", "Blue"});
    std::vector<int> chosen;
    dropdown.ValueChanged.Add([&](int v) { chosen.push_back(v); });
    Frame();
    // The caption was created empty, so the dropdown itself wrote the first option into it.
    EXPECT_EQ(caption.Text(), "Red");

    events->Tap({220, 300});
    EXPECT_TRUE(dropdown.IsExpanded());
    Image open = Frame();
    Save(open, "ui_dropdown_open");
    // The list hangs under the box: three items of 50 from y 270 down.
    EXPECT_TRUE(PixelNear(open, 300, 130, {242, 242, 255, 255}, 3));
    // Red takes y 220 to 270, Green 170 to 220 and Blue 120 to 170, so y 145 is the middle of the
    // last item, index 2.
    events->Tap({220, 145});  // "Blue"
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(caption.Text(), "Blue");

    events->Tap({220, 300});
    Step();
    events->Tap({600, 300});  // elsewhere
    EXPECT_FALSE(dropdown.IsExpanded());
    // Closing without a choice raises no value, so the list of choices is still the one from
    // before.
    EXPECT_EQ(chosen, std::vector<int>{2});
    Image closed = Frame();
    // The same point that showed the list colour while it was open shows the green background
    // again, so the list is gone from the screen and not just marked as closed.
    EXPECT_TRUE(PixelNear(closed, 300, 130, {77, 128, 77, 255}, 3));
}

// Near the bottom of the screen the list opens over the dropdown, whole, and its items are tapped there.
TEST_F(InputTest, ADropdownNearTheBottomOpensItsListAbove) {
    auto& canvas = AddCanvas();
    AddImage("Back", canvas.Owner(), {0, 0}, {640, 360}, glm::vec4(0.3f, 0.5f, 0.3f, 1));
    auto& box = AddImage("Dropdown", canvas.Owner(), {-100, -140}, {240, 60}, glm::vec4(1));
    // No caption and no fonts are given here, so opening and choosing must work without them.
    auto& dropdown = box.Owner().AddComponent<Dropdown>();
    dropdown.itemHeight = 50;
    dropdown.listColor = {0.95f, 0.95f, 1, 1};
    dropdown.SetOptions({"Red", "Green", "Blue"});
    Frame();

    // The box spans y 10 to 70, which leaves 10 pixels under it for a list 150 high.
    events->Tap({220, 40});
    ASSERT_TRUE(dropdown.IsExpanded());
    Image open = Frame();
    Save(open, "ui_dropdown_open_above");
    // Three items of 50 from the box's top edge (y 70) up to y 220, the chosen one topmost.
    EXPECT_TRUE(PixelNear(open, 300, 150, {242, 242, 255, 255}, 3));
    EXPECT_TRUE(PixelNear(open, 300, 240, {77, 128, 77, 255}, 3));
    // The order is the same as in a list that hangs below: Red at y 170 to 220, Green at 120 to
    // 170, Blue at 70 to 120. The item nearest the box is therefore index 2, not 0.
    events->Tap({220, 95});  // the item next to the box: the last one
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
}

TEST_F(InputTest, TextInputTakesTypedTextAndEndsItsEditWhenTappingElsewhere) {
    auto& canvas = AddCanvas();
    AddImage("Back", canvas.Owner(), {0, 0}, {640, 360}, glm::vec4(0.8f, 0.85f, 0.9f, 1));
    auto& fieldImage = AddImage("Name", canvas.Owner(), {0, 100}, {400, 60}, glm::vec4(1));
    auto& label = AddText("Text", fieldImage.Owner(), {0, 0}, {380, 60}, "");
    auto& field = fieldImage.Owner().AddComponent<InputField>();
    field.textComponent = Handle<UiText>(&label);
    // Called with the character about to be added; returning 0 refuses it, and returning it
    // unchanged lets it in.
    field.validateInput = [](const std::string&, size_t, char32_t c) { return c == U' ' ? char32_t(0) : c; };
    auto& notesImage = AddImage("Notes", canvas.Owner(), {0, -40}, {400, 160}, glm::vec4(1));
    auto& notesLabel = AddText("Text", notesImage.Owner(), {0, 0}, {380, 160}, "");
    auto& notes = notesImage.Owner().AddComponent<InputField>();
    notes.textComponent = Handle<UiText>(&notesLabel);
    notes.lineType = LineType::MultiLine;
    notes.contentType = ContentType::Password;
    std::vector<std::string> ended;
    field.EditEnded.Add([&](const std::string& text) { ended.push_back(text); });
    Frame();

    events->Tap({320, 280});
    EXPECT_TRUE(field.IsFocused());
    SharedWindow().TextTyped.Raise("Zo");
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // Bounded by the size of the event's own fixed array. The text mixes a refused character with
    // an accepted one that takes two bytes in UTF-8, so the validator has to be asked for each
    // character, not for the whole string or for each byte.
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", " é");
    SDL_PushEvent(&typed);
    SharedWindow().PollEvents();
    EXPECT_EQ(field.Text(), "Zoé");  // the space was refused
    // Removes the whole accented letter, both its bytes, which is why typing "e" next yields
    // "Zoe".
    SharedWindow().KeyPressed.Raise(EditKey::Backspace);
    SharedWindow().TextTyped.Raise("e");
    EXPECT_TRUE(ended.empty());

    events->Tap({320, 140});  // the other field: this one's edit ends
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Zoe"});
    EXPECT_TRUE(notes.IsFocused());
    SharedWindow().TextTyped.Raise("ab");
    // In a multi-line field Enter adds a line break and keeps the edit going, as the "c" typed
    // after it shows.
    SharedWindow().KeyPressed.Raise(EditKey::Enter);
    SharedWindow().TextTyped.Raise("c");
    EXPECT_EQ(notes.Text(), "ab\nc");
    EXPECT_EQ(notesLabel.Text(), "****");  // one mask character for each, the line break too
    Image image = Frame();
    Save(image, "ui_text_input");

    events->Tap({600, 20});  // nothing there: deselects
    EXPECT_FALSE(notes.IsFocused());
    EXPECT_FALSE(SharedWindow().IsTextInputActive());
    // With no field focused, typed text has nowhere to go and the last field keeps its text.
    SharedWindow().TextTyped.Raise("x");
    EXPECT_EQ(notes.Text(), "ab\nc");
}

// The caret goes where the field is tapped, and typing, deleting and selecting work there; the
// caret blinks, shows again at each key, and the selection shows under it.
TEST_F(InputTest, TheCaretShowsWhereTextIsTypedDeletedAndSelectedAnywhereInIt) {
    auto& canvas = AddCanvas();
    AddImage("Back", canvas.Owner(), {0, 0}, {640, 360}, glm::vec4(0.8f, 0.85f, 0.9f, 1));
    auto& fieldImage = AddImage("Name", canvas.Owner(), {0, 100}, {400, 60}, glm::vec4(1));
    auto& label = AddText("Text", fieldImage.Owner(), {0, 0}, {380, 60}, "");
    auto& field = fieldImage.Owner().AddComponent<InputField>();
    field.textComponent = Handle<UiText>(&label);
    // Set before the handler is added, so this change is not among those counted at the end.
    field.SetText("Tibo");
    int changes = 0;
    field.ValueChanged.Add([&](const std::string&) { ++changes; });
    Frame();
    EXPECT_FALSE(field.CaretRect()) << "no caret before editing";

    events->Tap({320, 280});  // the middle of the centred "Tibo"
    ASSERT_TRUE(field.IsFocused());
    // Positions count the gaps between characters, from 0 before the "T" to 4 after the "o"; 2
    // lies between "Ti" and "bo".
    EXPECT_EQ(field.CaretPosition(), 2u);
    field.TypeText("m");
    EXPECT_EQ(field.Text(), "Timbo");
    EXPECT_EQ(field.CaretPosition(), 3u);

    field.PressKey(EditKey::Home);
    // The second argument stands for shift: the caret moves while the other end of the selection
    // stays at the start.
    field.PressKey(EditKey::Right, true);
    field.PressKey(EditKey::Right, true);
    EXPECT_EQ(field.SelectedText(), "Ti");
    Image selected = Frame();
    Save(selected, "ui_text_input_selection");
    // The bottom-left corner of the "T"'s cell holds no ink.
    const TextCharacter& first = label.Label().Layout().characters.at(0);
    // The label is 380 by 60 around (320, 280), so its bottom left corner is at (130, 250), and
    // the character's corners are offsets from there. Two pixels more in each direction lands
    // inside the cell.
    glm::u8vec4 shade = selected.At(130 + int(first.corners[0].x) + 2, 250 + int(first.corners[0].y) + 2);
    EXPECT_LT(shade.r, 230) << "the selection is highlighted";
    EXPECT_GT(shade.b, 240);
    field.TypeText("Ja");
    EXPECT_EQ(field.Text(), "Jambo") << "typing replaces the selection";

    field.PressKey(EditKey::End);
    field.PressKey(EditKey::Backspace);
    // End and Backspace leave "Jamb" with the caret at 4. Two moves left bring it to 2, between
    // "Ja" and "mb", so Delete takes the "m" after it and the caret stays at 2.
    field.PressKey(EditKey::Left);
    field.PressKey(EditKey::Left);
    field.PressKey(EditKey::Delete);
    EXPECT_EQ(field.Text(), "Jab");
    EXPECT_EQ(field.CaretPosition(), 2u);
    field.PressKey(EditKey::Left, true);
    field.PressKey(EditKey::Left);
    EXPECT_EQ(field.CaretPosition(), 1u) << "a move without shift ends the selection at its start";
    EXPECT_EQ(field.SelectedText(), "");

    // Shift held with an arrow key from the window selects too.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RIGHT;
    key.key.keysym.mod = KMOD_LSHIFT;
    SDL_PushEvent(&key);
    SharedWindow().PollEvents();
    // The caret was at 1 in "Jab", so one step to the right with shift covers just the "a", and
    // Backspace then removes the selection instead of the "J" before it.
    EXPECT_EQ(field.SelectedText(), "a");
    field.PressKey(EditKey::Backspace);
    EXPECT_EQ(field.Text(), "Jb");

    // The caret at the end, drawn and blinking.
    field.PressKey(EditKey::End);
    auto caret = field.CaretRect();
    ASSERT_TRUE(caret);
    // The caret's rectangle is measured from the centre of the text, which is at (320, 280) on the
    // screen; adding that gives the pixel to read.
    glm::ivec2 at = glm::ivec2(glm::vec2(320, 280) + caret->Center());
    Image shown = Frame();
    Save(shown, "ui_text_input_caret");
    EXPECT_TRUE(PixelNear(shown, at.x, at.y, {51, 51, 51, 255}, 8)) << "the caret";
    EXPECT_GT(caret->Size().y, 20) << "as tall as the line";
    Step(40);
    EXPECT_FALSE(field.CaretShown());
    EXPECT_GT(Frame().At(at.x, at.y).r, 230) << "blinked off";
    // Left and then Right bring the caret back to where it was, so only its blinking is affected.
    field.PressKey(EditKey::Left);
    field.PressKey(EditKey::Right);
    EXPECT_TRUE(field.CaretShown()) << "a key shows it again";

    // Characters, not bytes: an accent typed after a letter joins it.
    field.SetText("e");
    // The literal is split in two because a hex escape takes as many hex digits as follow it, and
    // the "a" would be read as part of the escape.
    field.TypeText(
        "\xCC\x81"
        "a");
    // Three code points but two positions: the letter with its accent counts as one, then the "a".
    // Delete at the start accordingly removes letter and accent together.
    EXPECT_EQ(field.CaretPosition(), 2u);
    field.PressKey(EditKey::Home);
    field.PressKey(EditKey::Delete);
    EXPECT_EQ(field.Text(), "a");
    // The eight are typing "m", typing "Ja", Backspace, Delete, Backspace on the selection,
    // SetText, the accent and "a" typed in one call, and the last Delete. Several characters in
    // one call count once.
    EXPECT_EQ(changes, 8) << "one for each edit, none for moves";

    events->Tap({600, 20});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(field.CaretRect());
    EXPECT_GT(Frame().At(at.x, at.y).r, 230) << "no caret after the edit";
}

// Records pointer entering and leaving its object.
class HoverLog final : public Component, public PointerEnterHandler, public PointerExitHandler {
public:
    std::vector<std::string> log;
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
};

TEST_F(InputTest, TheHoveringMouseEntersAndLeavesAndItsWheelScrollsWhatLiesUnderIt) {
    auto& canvas = AddCanvas();
    auto& list = AddScroll(*this, canvas.Owner(), {0, 0}, {300, 200}, {300, 900}, false);
    list.movementType = MovementType::Clamped;
    auto& hover = list.Owner().AddComponent<HoverLog>();
    Frame();
    events->Hover({320, 180});
    events->Hover({330, 190});
    events->Hover({20, 20});
    // The second hover is still inside the list, so it adds no further "enter"; only the move to
    // (20, 20) ends the stay.
    EXPECT_EQ(hover.log, (std::vector<std::string>{"enter", "exit"}));

    // Brings the mouse back over the list, since the wheel event carries no position that the test
    // sets and the scroll goes to what is hovered.
    events->Hover({320, 180});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;  // towards the user: what lies below comes up
    wheel.wheel.preciseY = -2;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    SharedWindow().PollEvents();
    EXPECT_GT(list.content->AnchoredPosition().y, 0);
    // Content of 900 in a view of 200 leaves 700 to scroll, and 1 means the top. Two notches move
    // it by 80, that is 40 each, giving about 0.886.
    EXPECT_NEAR(list.NormalizedPosition().y, 1 - 80.0f / 700.0f, 1e-3f);
}

TEST_F(InputTest, AScrollbarShowsHowMuchIsInViewAndMovesTheContent) {
    auto& canvas = AddCanvas();
    auto& list = AddScroll(*this, canvas.Owner(), {-20, 0}, {300, 300}, {300, 900}, false);
    auto& track = AddImage("Track", canvas.Owner(), {150, 0}, {20, 300}, glm::vec4(0.8f, 0.8f, 0.8f, 1));
    auto& handle = AddImage("Handle", track.Owner(), {0, 0}, {0, 0}, glm::vec4(0.2f, 0.2f, 0.2f, 1));
    handle.Rect().SetAnchors({0, 0}, {1, 1});
    handle.Rect().SetSizeDelta({0, 0});
    // Touches pass through the handle to the track, whose object holds the scrollbar.
    handle.raycastTarget = false;
    auto& bar = track.Owner().AddComponent<Scrollbar>();
    bar.direction = SliderDirection::BottomToTop;
    bar.handleRect = Handle<RectTransform>(&handle.Rect());
    list.verticalScrollbar = Handle<Scrollbar>(&bar);
    Frame();
    // The view shows 300 of the content's 900, so the handle takes a third of the track: 100 of
    // its 300 pixels.
    EXPECT_NEAR(bar.Size(), 1.0f / 3, 1e-4f);
    EXPECT_FLOAT_EQ(bar.Value(), 1);  // at the top
    Image top = Frame();
    EXPECT_TRUE(PixelNear(top, 470, 300, {51, 51, 51, 255}));    // the handle's upper third
    EXPECT_TRUE(PixelNear(top, 470, 60, {255, 255, 255, 255}));  // the track, tinted by its normal state

    events->Press(0, {470, 300});
    events->Move(0, {470, 200});
    // The handle can travel only 200 pixels, from y 230 to 330 down to 30 to 130. The finger goes
    // down by 240 in all, so the value has to stop at 0 instead of going below it.
    events->Move(0, {470, 60});
    events->Release(0, {470, 60});
    EXPECT_FLOAT_EQ(bar.Value(), 0);
    EXPECT_NEAR(list.NormalizedPosition().y, 0, 1e-4f);  // the content's bottom in view
    // All that can be scrolled, 900 - 300, so the bar has moved the content to its very end.
    EXPECT_FLOAT_EQ(list.content->AnchoredPosition().y, 600);
}

// Records the press messages its collider receives.
class PressLog final : public Component, public PressReceiver, public PointerClickHandler {
public:
    std::vector<std::string> log;
    void OnPressDown() override { log.push_back("down"); }
    void OnPressDrag() override {
        // Drags in a row are kept as one entry, so the log does not depend on how many are sent.
        // The empty check must come first, as back() on an empty vector is undefined.
        if (log.empty() || log.back() != "drag") log.push_back("drag");
    }
    void OnPressUp() override { log.push_back("up"); }
    void OnPressUpAsButton() override { log.push_back("button"); }
    void OnPressEnter() override { log.push_back("enter"); }
    void OnPressExit() override { log.push_back("exit"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
};

TEST_F(InputTest, WorldCollidersReceivePressMessagesThroughTheCamera) {
    auto& camera = AddCamera();
    camera.GetTransform().SetLocalPosition({10, 10, -10});  // world (10, 10) at the screen's centre
    auto& target = Create("Target");
    target.GetTransform().SetLocalPosition({10, 10, 0});
    target.AddComponent<BoxCollider2D>().SetSize({1, 1});
    auto& log = target.AddComponent<PressLog>();
    auto& canvas = AddCanvas();
    AddImage("Panel", canvas.Owner(), {-260, 0}, {100, 360}, glm::vec4(1));

    events->Tap({320, 180});
    // A tap without movement sends no drag. The click from the pointer handler and the "button"
    // message from the press receiver both arrive, as the release is on the same collider as the
    // press.
    EXPECT_EQ(log.log, (std::vector<std::string>{"enter", "down", "click", "up", "button", "exit"}));
    log.log.clear();
    events->Press(2, {320, 180});
    events->Move(2, {330, 180});
    events->Move(2, {500, 180});  // off the collider
    events->Release(2, {500, 180});
    // The collider that took the press keeps getting drags and the final "up" after the finger has
    // left it, but no "click" or "button". The second "drag" is logged because "exit" came between
    // the two.
    EXPECT_EQ(log.log, (std::vector<std::string>{"enter", "down", "drag", "exit", "drag", "up"}));

    // UI in front takes the touch first.
    log.log.clear();
    // The panel covers x 10 to 110. At 100 pixels to the unit, 2.6 units left of the camera's
    // centre is x 60, so the collider lies behind the panel just where the tap lands.
    target.GetTransform().SetLocalPosition({7.4f, 10, 0});
    events->Tap({60, 180});
    EXPECT_TRUE(log.log.empty());
}

}  // namespace
}  // namespace engine::testing
