/*
 * Builds a page of sample widgets under a root object, as rows of a caption and a widget area
 * stacked in a column. The caller adds the texts to the localization descriptors, makes a gallery
 * from a font library and a localization system, and calls Build with a page. Build first settles
 * the reading direction and the two shared sprites, which the row builders then read. Each builder
 * fills the area that Row returns, and some leave a handle in a public member so that checks can
 * find the widget. The direction is read once per Build, so a page built for one direction is not
 * mirrored by a later change of language.
 */
#pragma once
// The toolkit's widgets laid out as the app's parents' pages use them, on two pages of labelled
// rows: the controls (buttons, toggles, a segmented choice, a slider, a progress bar) and the views
// (a scrolling list with its bar, a paged carousel with its dots, text fields, a dropdown). Each
// row's caption stands at the reading side, so a right-to-left language reads the row from the
// right; sliders and bars grow from the reading side too.

#include "engine/scene/scene.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "services/localization/localization_descriptors.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/localized_text.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace driver {

// Keeps the fonts, texts and sprites that the builders share. The objects it makes belong to the
// scene under `root`; what it keeps of the widgets are handles.
class WidgetGallery final {
public:
    // Chooses which rows Build makes. Handles that belong to the other page stay unset: after
    // Controls there is a slider but no list, dropdown or email.
    enum class Page { Controls, Views };

    // The captions and texts of the rows, in English and Arabic.
    static void AddTexts(services::localization::DescriptorList& descriptors) {
        using services::localization::Language;
        // Adds one descriptor for a key, with an English and an Arabic member. Spanish is offered
        // in the dropdown but has no texts here.
        auto add = [&](const char* key, const char* english, const char* arabic) {
            descriptors.emplace_back(key, std::vector<services::localization::LocalizationMember>{
                                              {english, Language::English}, {arabic, Language::Arabic}});
        };
        add("gallery_controls", "<b>Controls</b>", "<b>عناصر التحكم</b>");
        add("gallery_views", "<b>Lists and fields</b>", "<b>القوائم والحقول</b>");
        add("gallery_buttons", "Buttons", "الأزرار");
        add("gallery_continue", "<b>Continue</b>", "<b>متابعة</b>");
        add("gallery_delete", "<b>Delete</b>", "<b>حذف</b>");
        add("gallery_later", "<b>Later</b>", "<b>لاحقًا</b>");
        add("gallery_toggles", "Sounds and music", "الأصوات والموسيقى");
        add("gallery_sounds", "Sounds", "الأصوات");
        add("gallery_music", "Music", "الموسيقى");
        add("gallery_age", "Child's age", "عمر الطفل");
        add("gallery_volume", "Volume", "مستوى الصوت");
        add("gallery_progress", "Progress", "التقدّم");
        add("gallery_progress_value", "3 of 5 games", "3 من 5 ألعاب");
        add("gallery_list", "Games played", "الألعاب التي لُعبت");
        add("gallery_pages", "Pages", "الصفحات");
        add("gallery_fields", "E-mail", "البريد الإلكتروني");
        add("gallery_email_hint", "Your e-mail", "بريدك الإلكتروني");
        add("gallery_email_wrong", "This address looks wrong", "يبدو هذا العنوان غير صحيح");
        add("gallery_language", "Language", "اللغة");
        // The numbers run from 1 to 8 to match the keys that List puts together for its rows. A
        // longer list needs more texts here too.
        for (int row = 1; row <= 8; ++row)
            add(("gallery_row_" + std::to_string(row)).c_str(), ("Game " + std::to_string(row)).c_str(),
                ("اللعبة " + std::to_string(row)).c_str());
        // Likewise 1 to 3, matching the pages of the carousel, whose loop counts from 0 and adds
        // one for the key.
        for (int page = 1; page <= 3; ++page)
            add(("gallery_page_" + std::to_string(page)).c_str(), ("Page " + std::to_string(page)).c_str(),
                ("الصفحة " + std::to_string(page)).c_str());
    }

    // Both are used later without a check, so neither may be null: Build asks `texts` for its
    // settings at once.
    WidgetGallery(engine::Ref<engine::FontLibrary> fonts,
                  std::shared_ptr<services::localization::ILocalizationSystem> texts)
        : _fonts(std::move(fonts)), _texts(std::move(texts)) {}

    // Builds the page on `root`, a new root object, fitted to the screen.
    void Build(engine::SceneObject& root, Page page, glm::ivec2 screen) {
        // Comes first, because the helpers below lay out by _rtl. With no current language the
        // page reads from the left.
        const auto* language = _texts->CurrentSettings();
        _rtl = language && language->DirectionRule == services::localization::TextDirectionRule::RightToLeft;
        // Made once per Build and shared by the widgets: _rounded for boxes, bars and cards, _disc
        // for the ages, the slider's knob and the dots.
        _rounded = Kit::RoundedSprite(24);
        _disc = Kit::RoundedSprite(32, 0);
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.sort.order = 95;
        root.AddComponent<engine::CanvasScaler>().referenceResolution = Kit::ReferenceResolution;
        canvas.Fit(screen);
        auto& paper = Kit::Child(root, "Paper");
        Kit::Place(paper, {0, 0}, {1, 1});
        Kit::Fill(paper, Kit::Paper(), nullptr);
        auto& title = Kit::Child(root, "Title");
        Kit::Place(title, {0, 1}, {1, 1}, {0, -56}, {-64, 64});
        Label(title, page == Page::Controls ? "gallery_controls" : "gallery_views", 40, Kit::Ink(), true);

        auto& column = Kit::Child(root, "Rows");
        // Leaves room for the title. The column is 152 shorter than the screen and moved down 44,
        // so it starts 76 + 44 = 120 below the top and ends 76 - 44 = 32 above the bottom. The
        // title reaches from 24 to 88 below the top.
        Kit::Place(column, {0, 0}, {1, 1}, {0, -44}, {-64, -152});
        auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
        layout.spacing = 8;
        // Rows keep the heights they ask for instead of sharing out the spare space. The controls
        // need 96 + 80 + 80 + 70 + 70 plus four gaps of 8, which is 428; the views need 544.
        layout.childForceExpandHeight = false;
        layout.childControlHeight = true;
        layout.childAlignment = engine::ChildAlignment::UpperCenter;
        if (page == Page::Controls) {
            // Row runs first and returns the area that the builder then fills. The caption's key
            // also names the row object.
            Buttons(Row(column, "gallery_buttons", 96));
            Toggles(Row(column, "gallery_toggles", 80));
            Ages(Row(column, "gallery_age", 80));
            Volume(Row(column, "gallery_volume", 70));
            Progress(Row(column, "gallery_progress", 70));
        } else {
            List(Row(column, "gallery_list", 150));
            Pages(Row(column, "gallery_pages", 120));
            Fields(Row(column, "gallery_fields", 180));
            Languages(Row(column, "gallery_language", 70));
        }
    }

    // What the checks look for, once built.
    std::vector<engine::Handle<engine::Toggle>> toggles;
    // Set by Volume alone. The progress bar is a Slider as well, but no handle to it is kept.
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::ScrollRect> list;
    engine::Handle<engine::Dropdown> dropdown;
    engine::Handle<engine::InputField> email;

private:
    using Kit = ui::tools::KitDrawing;
    // The same in each row, so that the widgets line up below one another.
    static constexpr float CaptionWidth = 220;  // canvas units

    // A text looked up by key in the gallery's fonts. It returns the LocalizedText, so callers can
    // reach its Text() to change the alignment afterwards.
    ui::tools::LocalizedText& Label(engine::SceneObject& object, const std::string& key, float size, glm::vec4 color,
                                    bool bold = false) {
        return Kit::Label(object, _fonts, _texts, {size, color, bold, true}, key);
    }
    // A child meant for a layout group, which reads its sizes from the LayoutElement.
    engine::SceneObject& Element(engine::SceneObject& parent, const std::string& name, glm::vec2 size,
                                 float flexible = 0) {
        auto& object = Kit::Child(parent, name);
        object.AddComponent<engine::RectTransform>();
        auto& element = object.AddComponent<engine::LayoutElement>();
        element.preferredSize = size;
        // The width may shrink to 120 when a row is tight, but the height may not shrink. A 600
        // wide widget area has a minimum of 120, while a 16 wide dot keeps its 16.
        element.minSize = {std::min(size.x, 120.0f), size.y};
        // Set only when asked for, and for the width alone; -1 leaves the height without a
        // flexible size.
        if (flexible > 0) element.flexibleSize = {flexible, -1};
        return object;
    }
    // A labelled row; returns the row's area for its widget, after the caption at the reading side.
    engine::SceneObject& Row(engine::SceneObject& column, const std::string& caption, float height) {
        auto& row = Kit::Child(column, caption);
        row.AddComponent<engine::RectTransform>();
        row.AddComponent<engine::LayoutElement>().preferredSize = {-1, height};
        auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
        layout.spacing = 20;
        // The caption is created first in both directions; turning the arrangement round is what
        // puts it on the right for a right-to-left language.
        layout.reverseArrangement = _rtl;
        layout.childControlWidth = true;
        layout.childControlHeight = true;
        // Spare width is not spread over both children. It goes to the widget area, the one with a
        // flexible size, and the caption stays at CaptionWidth.
        layout.childForceExpandWidth = false;
        layout.childAlignment = engine::ChildAlignment::MiddleCenter;
        auto& label = Element(row, "Caption", {CaptionWidth, height});
        auto& text = Label(label, caption, 26, Kit::Ink());
        // Changed as a copy and set back, so the font, size and colour that Label chose are kept
        // and only the alignment differs. The other captions aligned to the reading side do the
        // same.
        auto settings = text.Text().Settings();
        settings.horizontal = _rtl ? engine::HorizontalAlignment::Right : engine::HorizontalAlignment::Left;
        text.Text().SetSettings(settings);
        return Element(row, "Widget", {600, height}, 1);
    }
    // A horizontal row over the whole area, for widgets of fixed size. They gather at the reading
    // side, and with expansion off in both directions they keep their own sizes.
    engine::SceneObject& Box(engine::SceneObject& area, const std::string& name) {
        auto& row = Kit::Child(area, name);
        Kit::Place(row, {0, 0}, {1, 1});
        auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
        layout.spacing = 16;
        layout.reverseArrangement = _rtl;
        layout.childControlWidth = true;
        layout.childControlHeight = true;
        layout.childForceExpandWidth = false;
        layout.childForceExpandHeight = false;
        layout.childAlignment = _rtl ? engine::ChildAlignment::MiddleRight : engine::ChildAlignment::MiddleLeft;
        return row;
    }
    // A labelled button in a swatch's colours. The caption hangs under the face's own object, not
    // directly under the button's, and is inset by 12 at the sides and 5 above and below.
    engine::Button& Pill(engine::SceneObject& parent, const std::string& name, const ui::tools::Swatch& swatch,
                         const std::string& key, float width) {
        auto& object = Element(parent, name, {width, 80});
        auto& face = Kit::RimmedFace(object, swatch, _rounded);
        auto& button = object.AddComponent<engine::Button>();
        Kit::PaintButton(button, face, swatch.base);
        auto& caption = Kit::Child(face.Owner(), "Label");
        Kit::Place(caption, {0, 0}, {1, 1}, {0, 0}, {-24, -10});
        Label(caption, key, 28, swatch.text, true);
        return button;
    }
    void Buttons(engine::SceneObject& area) {
        auto& row = Box(area, "Buttons");
        Pill(row, "Continue", Kit::Violet(), "gallery_continue", 190);
        Pill(row, "Delete", Kit::Coral(), "gallery_delete", 160);
        // The third button is disabled, so the page also shows how that state looks.
        Pill(row, "Later", Kit::Pale(), "gallery_later", 160).SetInteractable(false);
    }
    // A toggle whose look is given before it is created, as a template gives it: its mark shows
    // exactly while it is on from the start.
    static engine::Toggle& AttachToggle(engine::SceneObject& object, engine::Graphic& face, engine::Graphic& mark) {
        // The toggle is filled in before it joins the object, then awakened by hand, so it already
        // has both graphics when it wakes. `toggle` stays valid after the move, because the move
        // hands over the reference and not the object itself.
        auto made = engine::New<engine::Toggle>();
        auto& toggle = *made;
        toggle.targetGraphic = engine::Handle<engine::Graphic>(&face);
        toggle.graphic = engine::Handle<engine::Graphic>(&mark);
        object.AttachComponent(std::move(made), false);
        toggle.Awaken();
        return toggle;
    }
    // A rounded box that shows its tick while on, then the caption.
    engine::Toggle& Check(engine::SceneObject& parent, const std::string& name, const std::string& key, bool on,
                          engine::ToggleGroup* group = nullptr, float width = 200) {
        auto& object = Element(parent, name, {width, 64});
        auto& box = Kit::Child(object, "Box");
        // The box is 56 wide with its centre 28 from the edge, so it sits flush with the reading
        // side. For a right-to-left language the anchor and the sign of the offset change
        // together.
        Kit::Place(box, {_rtl ? 1.0f : 0.0f, 0.5f}, {_rtl ? 1.0f : 0.0f, 0.5f}, {_rtl ? -28.0f : 28.0f, 0}, {56, 56});
        auto& face = Kit::RimmedFace(box, Kit::Pale(), _rounded);
        auto& tick = Kit::Child(box, "Tick");
        Kit::Place(tick, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {38, 38});
        auto& tickImage = tick.AddComponent<engine::UiImage>();
        tickImage.picture = "noto:check-mark";
        tickImage.preserveAspect = true;
        // The tick lies on top of the box, so it lets touches through to the face, which is the
        // toggle's target.
        tickImage.raycastTarget = false;
        auto& toggle = AttachToggle(object, face, tickImage);
        auto& caption = Kit::Child(object, "Label");
        // Leaves 72 free on the box's side and none on the other. In a 200 wide check read from
        // the left, the box ends at 56 and the caption runs from 72 to 200.
        Kit::Place(caption, {0, 0}, {1, 1}, {_rtl ? -36.0f : 36.0f, 0}, {-72, 0});
        auto& text = Label(caption, key, 26, Kit::Ink());
        auto settings = text.Text().Settings();
        settings.horizontal = _rtl ? engine::HorizontalAlignment::Right : engine::HorizontalAlignment::Left;
        text.Text().SetSettings(settings);
        if (group) toggle.SetGroup(group);
        toggle.SetIsOn(on, false);
        toggles.emplace_back(&toggle);
        return toggle;
    }
    void Toggles(engine::SceneObject& area) {
        auto& row = Box(area, "Toggles");
        // One on and one off, so both looks show side by side. They are the first two entries of
        // `toggles`, ahead of the ages.
        Check(row, "Sounds", "gallery_sounds", true);
        Check(row, "Music", "gallery_music", false);
    }
    // Ages 3 to 6 as one choice: the chosen one is violet.
    void Ages(engine::SceneObject& area) {
        auto& row = Box(area, "Ages");
        // The group stands on the row and each age joins it, which makes the four toggles a single
        // choice.
        auto& group = row.AddComponent<engine::ToggleGroup>();
        for (int age = 3; age <= 6; ++age) {
            auto& object = Element(row, "Age" + std::to_string(age), {76, 64});
            auto& face = Kit::RimmedFace(object, Kit::Pale(), _disc);
            auto& on = Kit::Child(object, "On");
            Kit::Place(on, {0, 0}, {1, 1});
            // The mark of this toggle is a full violet disc over the pale face, so being chosen
            // recolours the age instead of adding a tick. It must not take the touch meant for the
            // face below.
            auto& chosen = Kit::Fill(on, Kit::Violet().base, _disc);
            chosen.raycastTarget = false;
            auto& toggle = AttachToggle(object, face, chosen);
            // Made after the disc so that the number stands over it, and stays readable whether or
            // not the age is chosen.
            auto& caption = Kit::Child(object, "Label");
            Kit::Place(caption, {0, 0}, {1, 1});
            auto& text = caption.AddComponent<engine::UiText>(_fonts);
            engine::TextSettings settings;
            settings.font = std::string(ui::tools::LocalizedText::DefaultFamily);
            settings.size = 30;
            settings.color = Kit::Ink();
            settings.horizontal = engine::HorizontalAlignment::Center;
            settings.vertical = engine::VerticalAlignment::Middle;
            text.SetSettings(settings);
            text.SetText("<b>" + std::to_string(age) + "</b>");
            text.raycastTarget = false;
            toggle.SetGroup(&group);
            // Age 4 starts chosen. With Sounds and Music added before, it is the fourth entry of
            // `toggles`, at index 3. It joins the group before its state is set.
            toggle.SetIsOn(age == 4, false);
            toggles.emplace_back(&toggle);
        }
    }
    // A track with its fill from the reading side, and a round handle.
    engine::Slider& Track(engine::SceneObject& parent, const std::string& name, bool handle) {
        // Serves both the volume slider and the progress bar. Without a handle it takes no touches
        // and is not interactable, so it only displays its value.
        auto& object = Kit::Child(parent, name);
        Kit::Place(object, {0, 0.5f}, {1, 0.5f}, {0, 0}, {-40, 28});
        auto& track = Kit::Child(object, "Track");
        Kit::Place(track, {0, 0}, {1, 1});
        Kit::Fill(track, Kit::CardRim(), _rounded).raycastTarget = handle;
        auto& fillArea = Kit::Child(object, "FillArea");
        Kit::Place(fillArea, {0, 0}, {1, 1});
        auto& fill = Kit::Child(fillArea, "Fill");
        auto& fillRect = Kit::Place(fill, {0, 0}, {1, 1});
        Kit::Fill(fill, Kit::Violet().base, _rounded).raycastTarget = false;
        auto& slider = object.AddComponent<engine::Slider>();
        slider.direction = _rtl ? engine::SliderDirection::RightToLeft : engine::SliderDirection::LeftToRight;
        slider.fillRect = engine::Handle<engine::RectTransform>(&fillRect);
        if (handle) {
            auto& area = Kit::Child(object, "HandleArea");
            Kit::Place(area, {0, 0}, {1, 1});
            auto& knob = Kit::Child(area, "Handle");
            // The knob's height is added to the track's: 28 + 28 = 56, the same as its width, so
            // the disc comes out round and stands 14 past the track above and below.
            auto& knobRect = Kit::Place(knob, {0, 0}, {0, 1}, {0, 0}, {56, 28});
            slider.targetGraphic = engine::Handle<engine::Graphic>(&Kit::RimmedFace(knob, Kit::Violet(), _disc));
            slider.handleRect = engine::Handle<engine::RectTransform>(&knobRect);
        } else {
            slider.SetInteractable(false);
        }
        return slider;
    }
    void Volume(engine::SceneObject& area) {
        auto& made = Track(area, "Volume", true);
        // Set away from both ends, so that the fill and the empty track can both be seen. The
        // handle below is what the checks move the slider by.
        made.SetValue(0.6f, false);
        slider = engine::Handle<engine::Slider>(&made);
    }
    void Progress(engine::SceneObject& area) {
        auto& bar = Track(area, "Bar", false);
        // The same 3 of 5 that the note below spells out. The two are written separately, so
        // changing one means changing the other.
        bar.SetValue(0.6f, false);
        auto& note = Kit::Child(area, "Note");
        // The note is 30 high with its centre 30 below the middle, so it starts 15 down, just
        // clear of the bar, whose lower edge is at 14.
        Kit::Place(note, {0, 0.5f}, {1, 0.5f}, {0, -30}, {-40, 30});
        Label(note, "gallery_progress_value", 22, Kit::Ink());
    }
    // Eight rows in a masked viewport, with a bar at the side away from the reading side.
    void List(engine::SceneObject& area) {
        auto& view = Kit::Child(area, "List");
        Kit::Place(view, {0, 0}, {1, 1});
        Kit::Fill(view, Kit::CardFace(), _rounded);
        auto& viewport = Kit::Child(view, "Viewport");
        // Makes room for the bar: 40 narrower and moved 12 towards the reading side, the viewport
        // leaves 20 - 12 = 8 there and 20 + 12 = 32 at the other side. The bar takes 8 to 20 of
        // those 32.
        auto& viewportRect = Kit::Place(viewport, {0, 0}, {1, 1}, {_rtl ? 12.0f : -12.0f, 0}, {-40, -16});
        viewport.AddComponent<engine::RectMask>();
        auto& content = Kit::Child(viewport, "Content");
        // Starts with no height, pinned to the top of the viewport. The fitter below gives it the
        // height of its rows, and the pivot at the top makes it grow downwards so that the first
        // row shows first.
        auto& contentRect = Kit::Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 0});
        contentRect.SetPivot({0.5f, 1});
        auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
        column.spacing = 8;
        column.childControlHeight = true;
        column.childForceExpandHeight = false;
        content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
        // Eight rows of 52 with seven gaps of 8 make 472, far more than the viewport in a row 150
        // high can show, so there is something to scroll.
        for (int row = 1; row <= 8; ++row) {
            auto& item = Element(content, "Row" + std::to_string(row), {-1, 52});
            // Odd rows are paper and even ones have the colour of the list itself, so the rows can
            // be told apart.
            Kit::Fill(item, row % 2 ? Kit::Paper() : Kit::CardFace(), _rounded);
            auto& caption = Kit::Child(item, "Label");
            Kit::Place(caption, {0, 0}, {1, 1}, {0, 0}, {-32, 0});
            auto& text = Label(caption, "gallery_row_" + std::to_string(row), 24, Kit::Ink());
            auto settings = text.Text().Settings();
            settings.horizontal = _rtl ? engine::HorizontalAlignment::Right : engine::HorizontalAlignment::Left;
            text.Text().SetSettings(settings);
        }
        auto& bar = Kit::Child(view, "Scrollbar");
        Kit::Place(bar, {_rtl ? 0.0f : 1.0f, 0}, {_rtl ? 0.0f : 1.0f, 1}, {_rtl ? 14.0f : -14.0f, 0}, {12, -24});
        Kit::Fill(bar, Kit::CardRim(), _rounded);
        auto& slide = Kit::Child(bar, "SlidingArea");
        Kit::Place(slide, {0, 0}, {1, 1});
        auto& handle = Kit::Child(slide, "Handle");
        auto& handleRect = Kit::Place(handle, {0, 0}, {1, 1});
        auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
        scrollbar.direction = engine::SliderDirection::BottomToTop;
        scrollbar.handleRect = engine::Handle<engine::RectTransform>(&handleRect);
        // The handle's own fill is its target graphic, so the picture that shows the handle is
        // also the one the scrollbar tints and is touched by.
        scrollbar.targetGraphic = engine::Handle<engine::Graphic>(&Kit::Fill(handle, Kit::Violet().base, _rounded));
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.content = engine::Handle<engine::RectTransform>(&contentRect);
        scroll.viewport = engine::Handle<engine::RectTransform>(&viewportRect);
        scroll.horizontal = false;
        // Links the two, so that scrolling moves the bar and dragging the bar scrolls. Content and
        // viewport are set before, and sideways scrolling is off.
        scroll.verticalScrollbar = engine::Handle<engine::Scrollbar>(&scrollbar);
        list = engine::Handle<engine::ScrollRect>(&scroll);
    }
    // Three pages side by side, the first from the reading side, with a dot a page.
    void Pages(engine::SceneObject& area) {
        auto& view = Kit::Child(area, "Carousel");
        // Keeps 28 free at the bottom for the dots: the view is 28 shorter and moved up 14, so its
        // top edge stays where the area's is.
        Kit::Place(view, {0, 0}, {1, 1}, {0, 14}, {0, -28});
        auto& viewport = Kit::Child(view, "Viewport");
        auto& viewportRect = Kit::Place(viewport, {0, 0}, {1, 1});
        viewport.AddComponent<engine::RectMask>();
        auto& content = Kit::Child(viewport, "Content");
        // Anchors from 0 to 3 make the content three viewports wide, one for each page, whatever
        // the width of the screen.
        auto& contentRect = Kit::Place(content, {0, 0}, {3, 1});
        contentRect.SetPivot({_rtl ? 1.0f : 0.0f, 0.5f});
        // Also three wide, but reaching out to the left: from -2 to 1 its right end meets the
        // viewport's, so the rightmost third is the one in view at the start.
        if (_rtl) contentRect.SetAnchors({-2, 0}, {1, 1});
        static const ui::tools::Swatch* colours[] = {&Kit::Violet(), &Kit::Coral(), &Kit::Pale()};
        for (int page = 0; page < 3; ++page) {
            // Read from the right, the first page takes the last slot: pages 0, 1, 2 go to slots
            // 2, 1, 0. Names, colours and texts still follow the page number and not the slot.
            int slot = _rtl ? 2 - page : page;
            auto& card = Kit::Child(content, "Page" + std::to_string(page + 1));
            // Each card takes a third of the content, which is one viewport, less 12 on either
            // side so that neighbours do not touch.
            Kit::Place(card, {slot / 3.0f, 0}, {(slot + 1) / 3.0f, 1}, {0, 0}, {-24, 0});
            Kit::RimmedFace(card, *colours[page], _rounded);
            auto& caption = Kit::Child(card, "Label");
            Kit::Place(caption, {0, 0}, {1, 1});
            Label(caption, "gallery_page_" + std::to_string(page + 1), 32, colours[page]->text, true);
        }
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.content = engine::Handle<engine::RectTransform>(&contentRect);
        scroll.viewport = engine::Handle<engine::RectTransform>(&viewportRect);
        scroll.vertical = false;
        auto& dots = Kit::Child(area, "Dots");
        // Wide enough for three dots of 16 and two gaps of 12, which come to 72.
        Kit::Place(dots, {0.5f, 0}, {0.5f, 0}, {0, 6}, {90, 16});
        auto& row = dots.AddComponent<engine::HorizontalLayoutGroup>();
        row.spacing = 12;
        row.reverseArrangement = _rtl;
        row.childControlWidth = true;
        row.childControlHeight = true;
        for (int page = 0; page < 3; ++page) {
            auto& dot = Element(dots, "Dot" + std::to_string(page + 1), {16, 16});
            // The first dot is lit because the first page is the one in view when the page is
            // built. The reversed arrangement above puts it on the right for a right-to-left
            // language.
            Kit::Fill(dot, page == 0 ? Kit::Violet().base : Kit::CardRim(), _disc);
        }
    }
    // Layers a text field: a fill in the rim's colour, a white face over it, then the typed text
    // and the hint in the same place. The caller's `rim` is what sets a field with a mistake
    // apart.
    engine::InputField& Field(engine::SceneObject& parent, const std::string& name, glm::vec4 rim) {
        auto& object = Element(parent, name, {420, 64}, 1);
        Kit::Fill(object, rim, _rounded);
        auto& inner = Kit::Child(object, "Face");
        // Six smaller than the fill behind it, which leaves a rim of 3 showing all round. The face
        // takes no touches, so they reach the field's own object.
        Kit::Place(inner, {0, 0}, {1, 1}, {0, 0}, {-6, -6});
        Kit::Fill(inner, glm::vec4(1), _rounded).raycastTarget = false;
        auto& field = object.AddComponent<engine::InputField>();
        auto& textObject = Kit::Child(object, "Text");
        Kit::Place(textObject, {0, 0}, {1, 1}, {0, 0}, {-36, -8});
        auto& text = textObject.AddComponent<engine::UiText>(_fonts);
        engine::TextSettings settings;
        settings.font = std::string(ui::tools::LocalizedText::DefaultFamily);
        settings.size = 26;
        settings.color = Kit::Ink();
        settings.horizontal = _rtl ? engine::HorizontalAlignment::Right : engine::HorizontalAlignment::Left;
        settings.vertical = engine::VerticalAlignment::Middle;
        text.SetSettings(settings);
        text.raycastTarget = false;
        field.textComponent = engine::Handle<engine::UiText>(&text);
        auto& hint = Kit::Child(object, "Placeholder");
        Kit::Place(hint, {0, 0}, {1, 1}, {0, 0}, {-36, -8});
        auto& hintText = Label(hint, "gallery_email_hint", 26, Kit::Hex(0x8a86a8));
        auto hintSettings = hintText.Text().Settings();
        // The hint is aligned like the text, so the typed words begin where the hint began.
        hintSettings.horizontal = settings.horizontal;
        hintText.Text().SetSettings(hintSettings);
        field.placeholder = engine::Handle<engine::Graphic>(&hintText.Text());
        return field;
    }
    // Two fields of 64, a verdict of 30 and two gaps of 10 make 178, which fits the 180 of its
    // row.
    void Fields(engine::SceneObject& area) {
        auto& column = Kit::Child(area, "Fields");
        Kit::Place(column, {0, 0}, {1, 1});
        auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
        layout.spacing = 10;
        layout.childControlHeight = true;
        layout.childControlWidth = true;
        layout.childForceExpandHeight = false;
        // The empty field shows its hint and is the one the checks get a handle to. The second is
        // filled in advance and has no handle.
        auto& empty = Field(column, "Email", Kit::CardRim());
        email = engine::Handle<engine::InputField>(&empty);
        auto& wrong = Field(column, "WrongEmail", Kit::Coral().base);
        wrong.SetTextWithoutNotify("mia@example");
        // Stands below the coral field in the shade of the same colour, so the two read as one
        // message. It is fixed text and is not worked out from what the field holds.
        auto& verdict = Element(column, "Verdict", {420, 30});
        auto& text = Label(verdict, "gallery_email_wrong", 22, Kit::Coral().shade);
        auto settings = text.Text().Settings();
        settings.horizontal = _rtl ? engine::HorizontalAlignment::Right : engine::HorizontalAlignment::Left;
        text.Text().SetSettings(settings);
    }
    void Languages(engine::SceneObject& area) {
        auto& row = Box(area, "Languages");
        auto& object = Element(row, "Dropdown", {300, 64});
        auto& face = Kit::RimmedFace(object, Kit::Pale(), _rounded);
        auto& made = object.AddComponent<engine::Dropdown>();
        made.targetGraphic = engine::Handle<engine::Graphic>(&face);
        auto& caption = Kit::Child(object, "Caption");
        Kit::Place(caption, {0, 0}, {1, 1}, {0, 0}, {-40, 0});
        auto& text = caption.AddComponent<engine::UiText>(_fonts);
        engine::TextSettings settings;
        // The caption starts with the language's own name, so for a right-to-left page it needs
        // the family with Arabic letters. The list's items get the same settings below.
        settings.font =
            std::string(_rtl ? ui::tools::LocalizedText::ArabicFamily : ui::tools::LocalizedText::DefaultFamily);
        settings.size = 26;
        settings.color = Kit::Ink();
        settings.horizontal = engine::HorizontalAlignment::Center;
        settings.vertical = engine::VerticalAlignment::Middle;
        text.SetSettings(settings);
        text.raycastTarget = false;
        made.captionText = engine::Handle<engine::UiText>(&text);
        made.fonts = _fonts;
        made.itemText = settings;
        made.listSprite = _rounded;
        // The options come before the value, as the value is an index into them: 1 is Arabic and 0
        // is English. A new option placed before Arabic would shift that index.
        made.SetOptions({"English", "العربية", "Español"});
        made.SetValue(_rtl ? 1 : 0, false);
        dropdown = engine::Handle<engine::Dropdown>(&made);
    }

    engine::Ref<engine::FontLibrary> _fonts;
    std::shared_ptr<services::localization::ILocalizationSystem> _texts;
    // Both are replaced at the start of each Build, along with _rtl. Until then they are empty, so
    // the row builders cannot be used before Build has set them.
    engine::Ref<engine::Sprite> _rounded, _disc;
    bool _rtl = false;
};

}  // namespace driver
