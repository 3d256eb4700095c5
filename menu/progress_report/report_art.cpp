/*
 * Builds the scene objects of a progress report, with every length a share of the screen's size.
 * MakeRoot makes the bottom canvas with its backdrop and touch blocker, and Layer stacks a canvas
 * one order above it. Object is the base that At and Full narrow, while Image and Label put a
 * component on an object made that way. SkillColumns joins these helpers with the skill and bar
 * tables, and hands back views whose contents ProgressColumView::Initialize later switches on and
 * off.
 */
#include "menu/progress_report/report_art.hpp"

#include "engine/container/object_context.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>

namespace menu::progress_report {
namespace {

// Bar heights by level, as shares of the column's barsHeight. Level 0 is a thin strip of 4
// percent, so a skill without activities still shows a foot.
constexpr float BarShares[SkillLevelCount] = {0.04f, 0.3f, 0.6f, 0.9f};

}  // namespace

// Takes red, green and blue from bits 16, 8 and 0 and ignores higher bits: 0x9B7BFF gives 155, 123
// and 255, or about 0.61, 0.48 and 1.
glm::vec4 Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

// The index here is the column's slot from the left, mirrored in Arabic. The text key also names
// the column's object.
const std::array<SkillLook, 5> SkillLooks{
    {{SkillType::Reading, "skill_reading", "button_sky", "noto:open-book"},
     {SkillType::Speech, "skill_speech", "button_coral", "noto:speaking-head"},
     {SkillType::Logic, "skill_logic", "button", "noto:puzzle-piece"},
     {SkillType::BasicMath, "skill_basic_math", "button_sun", "noto:abacus"},
     {SkillType::SocialSkills, "skill_social", "button_leaf", "noto:people-hugging"}}};

// Both ends are inclusive and whole, so 33.5 would fall between two ranges. SkillPercent yields
// whole numbers, which keeps its results out of those gaps.
std::vector<PercentRange> SkillLevelRanges() { return {{0, 0, 0}, {1, 33, 1}, {34, 66, 2}, {67, 100, 3}}; }

const glm::vec4 ReportArt::Ink = Hex(0x2E2A5A), ReportArt::White = Hex(0xFFFFFF), ReportArt::Violet = Hex(0x9B7BFF),
                ReportArt::Pale = Hex(0xE9E4FF);

// Scene and art are kept as references and must outlive this object.
ReportArt::ReportArt(engine::Scene& scene, const flows::transitions::TransitionArt& art)
    : _scene(scene), _art(art), _w(static_cast<float>(art.screen.x)), _h(static_cast<float>(art.screen.y)) {
    // Read once: a language changed later needs a new ReportArt. Without localization the layout
    // runs left to right.
    _arabic = art.localization && art.localization->GetLanguage() == services::localization::Language::Arabic;
}

// With equal anchors `size` is the object's own size; with spread anchors it is added to the span
// between them, so zero fills that span exactly.
engine::SceneObject& ReportArt::Object(const std::string& name, engine::SceneObject& parent, glm::vec2 anchorMin,
                                       glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    auto& object = _scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

engine::SceneObject& ReportArt::At(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor,
                                   glm::vec2 position, glm::vec2 size) {
    return Object(name, parent, anchor, anchor, position, size);
}

engine::SceneObject& ReportArt::Full(const std::string& name, engine::SceneObject& parent) {
    return Object(name, parent, {0, 0}, {1, 1});
}

// Touches are off by default so that decoration does not cover buttons; a caller that wants them
// sets raycastTarget on the returned image.
engine::UiImage& ReportArt::Image(engine::SceneObject& object, const std::string& picture, glm::vec4 color,
                                  bool sliced) {
    auto& image = object.AddComponent<engine::UiImage>();
    image.SetPicture(picture);
    image.color = color;
    // Icons keep their proportions inside the rectangle. Sliced pictures are meant to stretch, so
    // they are left out.
    image.preserveAspect = !sliced && picture.starts_with("noto:");
    if (sliced) image.type = engine::SpriteDrawMode::Sliced;
    image.raycastTarget = false;
    return image;
}

// Falls back to the key itself, so labels still show something without localization.
std::string ReportArt::Text(const std::string& key) const {
    return _art.localization ? _art.localization->GetText(key) : key;
}

engine::UiText& ReportArt::Label(engine::SceneObject& object, const std::string& text, float size, glm::vec4 color) {
    auto& label = object.AddComponent<engine::UiText>(_art.fonts);
    engine::TextSettings settings;
    settings.font = _arabic ? std::string(ui::tools::LocalizedText::ArabicFamily) : _art.font;
    settings.size = size;
    settings.color = color;
    settings.horizontal = engine::HorizontalAlignment::Center;
    settings.vertical = engine::VerticalAlignment::Middle;
    // Title and the column captions wrap their text in bold tags, which would be printed as plain
    // characters without rich text.
    settings.richText = true;
    settings.wrap = true;
    if (_arabic) settings.direction = engine::TextDirection::RightToLeft;
    label.SetSettings(settings);
    label.SetText(text);
    label.raycastTarget = false;
    return label;
}

engine::SceneObject& ReportArt::Layer(const std::string& name, engine::SceneObject& parent) {
    auto& object = Full(name, parent);
    // Tied to the order MakeRoot gives its canvas: if one changes, the other must follow, or the
    // root's blocker could cover this layer.
    object.AddComponent<engine::Canvas>().sort.order = flows::transitions::TransitionTemplates::CanvasOrder + 1;
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    return object;
}

engine::SceneObject& ReportArt::Title(engine::SceneObject& parent, const std::string& key) {
    // A band from 74 to 90 percent of the parent's height: 160 units of a parent 1000 tall, with
    // text of size 65 on a screen of that height.
    auto& title = Object("Title", parent, {0.08f, 0.74f}, {0.92f, 0.9f});
    Label(title, "<b>" + Text(key) + "</b>", _h * 0.065f);
    return title;
}

engine::Handle<ui::buttons::UIButton> ReportArt::RoundButton(const std::string& name, engine::SceneObject& parent,
                                                             glm::vec2 anchor, glm::vec2 position,
                                                             const std::string& picture, const std::string& icon,
                                                             float size) {
    auto& object = At(name, parent, anchor, position, {size, size});
    // The disc takes the touches for the whole button; the icon on top keeps them off.
    Image(object, picture).raycastTarget = true;
    auto& button = object.AddComponent<ui::buttons::UIButton>();
    // The icon is half the button's size and sits slightly high: on a button of 100 it is 50 wide
    // and raised by 3.
    auto& mark = At("Icon", object, {0.5f, 0.5f}, {0, size * 0.03f}, glm::vec2(size * 0.5f));
    Image(mark, icon);
    return engine::Handle<ui::buttons::UIButton>(&button);
}

std::vector<std::pair<SkillType, engine::Handle<ProgressColumView>>> ReportArt::SkillColumns(
    engine::SceneObject& parent, glm::vec2 position, float barsHeight) {
    std::vector<std::pair<SkillType, engine::Handle<ProgressColumView>>> columns;
    float unit = ColumnsUnit(), columnWidth = unit * 0.2f, gap = unit * 0.06f;
    // Centre of the leftmost column, relative to `position`. With a unit of 1000, columns are 200
    // wide and gaps 60, so the row is 1240 and left is -620 + 100 = -520; the centres then stand
    // at -520, -260, 0, 260 and 520.
    float left =
        -(static_cast<float>(SkillLooks.size()) * columnWidth + (SkillLooks.size() - 1) * gap) / 2 + columnWidth / 2;
    for (size_t index = 0; index < SkillLooks.size(); ++index) {
        const auto& look = SkillLooks[index];
        // Arabic reads the columns from the right.
        size_t slot = IsArabic() ? SkillLooks.size() - 1 - index : index;
        float x = position.x + left + static_cast<float>(slot) * (columnWidth + gap);
        auto& columnObject =
            At(std::string(look.textKey), parent, {0.5f, 0.5f}, {x, position.y}, {columnWidth, barsHeight});
        auto& column = columnObject.AddComponent<ProgressColumView>();
        for (int level = 0; level < SkillLevelCount; ++level) {
            // Anchored to the column's foot and raised by half its height, so that bars of all
            // levels stand on the same line. With barsHeight 500, level 2 is 300 tall and centred
            // at 150.
            auto& bar = Object("Level" + std::to_string(level), columnObject, {0.15f, 0}, {0.85f, 0},
                               {0, barsHeight * BarShares[level] / 2}, {0, barsHeight * BarShares[level]});
            Image(bar, level == 0 ? "bar_track" : look.bar, glm::vec4(1), true);
            // Only the empty track shows until the view is initialized with a level.
            bar.SetActive(level == 0);
            // Pushed in level order, because ProgressColumView::Initialize uses the level as an
            // index into this list.
            column._progressLevels.emplace_back(&bar);
        }
        auto& number = At("Count", columnObject, {0.5f, 1}, {0, _h * 0.045f}, {columnWidth, _h * 0.07f});
        column._activityNumberText = engine::Handle<engine::UiText>(&Label(number, "0", _h * 0.05f));
        // The icon always names the column; its caption comes with a level.
        Image(At("Icon", columnObject, {0.5f, 0}, {0, -_h * 0.045f}, glm::vec2(_h * 0.06f)), look.icon);
        auto& captions = At("Captions", columnObject, {0.5f, 0}, {0, -_h * 0.105f}, {columnWidth * 1.2f, _h * 0.05f});
        Label(Full("Name", captions), "<b>" + Text(look.textKey) + "</b>", _h * 0.032f);
        column._viewTextes = engine::Handle<engine::SceneObject>(&captions);
        // The plural and singular words share one place above the column; Initialize shows one of
        // them at most.
        auto& many = At("Activities", columnObject, {0.5f, 1}, {0, _h * 0.005f}, {columnWidth * 1.3f, _h * 0.04f});
        Label(many, Text("activities"), _h * 0.026f);
        auto& one = At("Activity", columnObject, {0.5f, 1}, {0, _h * 0.005f}, {columnWidth * 1.3f, _h * 0.04f});
        Label(one, Text("activity"), _h * 0.026f);
        column._activitiesText = engine::Handle<engine::SceneObject>(&many);
        column._activityText = engine::Handle<engine::SceneObject>(&one);
        columns.emplace_back(look.skill, engine::Handle<ProgressColumView>(&column));
    }
    return columns;
}

// The row of columns is 1.24 units wide, so the width limit keeps it within about 86 percent of
// the screen. A 2000 by 1000 screen gives 1000, a 1000 by 1000 screen about 690.
float ReportArt::ColumnsUnit() const { return std::min(_h, _w / 1.45f); }

// The pointers returned refer to objects the scene holds and are good only while the root exists.
ReportArt::Root ReportArt::MakeRoot(const std::string& name, engine::Container* parent) {
    auto& root = _scene.CreateObject(name);
    auto& context = root.AddComponent<engine::ObjectContext>();
    if (parent) context.SetParentContainer(*parent);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = flows::transitions::TransitionTemplates::CanvasOrder;
    canvas.Fit(_art.screen);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    // Sky, hills and blocker are made in this order so that each later one lies over the earlier.
    Image(Full("Sky", root), "sky");
    Image(Object("Hills", root, {0, 0}, {1, 0.3f}), "hills");
    auto& blocker = Full("Blocker", root);
    // Fully transparent, yet a touch target: it stops touches without hiding the backdrop.
    Image(blocker, "", glm::vec4(0)).raycastTarget = true;
    return {&root, &canvas, &group, &blocker};
}

}  // namespace menu::progress_report
