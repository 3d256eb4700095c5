#include "menu/progress_report/activity_report_template.hpp"

#include "engine/container/object_context.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "flows/transitions/audio_fader_service.hpp"
#include "flows/transitions/transition_analytics.hpp"
#include "menu/progress_report/activity_report_transition.hpp"
#include "ui/tools/localized_text.hpp"

#include <array>

namespace menu::progress_report {
namespace {

namespace loc = services::localization;

glm::vec4 Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}
const glm::vec4 Ink = Hex(0x2E2A5A), White = Hex(0xFFFFFF), Paper = Hex(0xFFF9EC), Violet = Hex(0x9B7BFF),
                Pale = Hex(0xE9E4FF);

// The skills in the order their columns stand, each with its colour and icon.
struct SkillLook {
    SkillType skill;
    const char* textKey;
    const char* bar;
    const char* icon;
};
constexpr std::array<SkillLook, 5> Skills{
    {{SkillType::Reading, "skill_reading", "button_sky", "noto:open-book"},
     {SkillType::Speech, "skill_speech", "button_coral", "noto:speaking-head"},
     {SkillType::Logic, "skill_logic", "button", "noto:puzzle-piece"},
     {SkillType::BasicMath, "skill_basic_math", "button_sun", "noto:abacus"},
     {SkillType::SocialSkills, "skill_social", "button_leaf", "noto:people-hugging"}}};
// A column's level is its share of the most practised skill: none, a little, some, most.
constexpr int LevelCount = 4;
constexpr float BarShares[LevelCount] = {0.04f, 0.3f, 0.62f, 1.0f};

class Builder {
public:
    Builder(engine::Scene& scene, const flows::transitions::TransitionArt& art)
        : _scene(scene), _art(art), _w(static_cast<float>(art.screen.x)), _h(static_cast<float>(art.screen.y)) {
        _arabic = art.localization && art.localization->GetLanguage() == loc::Language::Arabic;
    }

    engine::SceneObject& Object(const std::string& name, engine::SceneObject& parent, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, glm::vec2 position = {0, 0}, glm::vec2 size = {0, 0}) {
        auto& object = _scene.CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }
    engine::SceneObject& At(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size) {
        return Object(name, parent, anchor, anchor, position, size);
    }
    engine::SceneObject& Full(const std::string& name, engine::SceneObject& parent) {
        return Object(name, parent, {0, 0}, {1, 1});
    }
    engine::UiImage& Image(engine::SceneObject& object, const std::string& picture, glm::vec4 color = glm::vec4(1),
                           bool sliced = false) {
        auto& image = object.AddComponent<engine::UiImage>();
        image.picture = picture;
        image.color = color;
        image.preserveAspect = !sliced && picture.starts_with("noto:");
        if (sliced) image.type = engine::SpriteDrawMode::Sliced;
        image.raycastTarget = false;
        return image;
    }
    std::string Text(const std::string& key) const { return _art.localization ? _art.localization->GetText(key) : key; }
    engine::UiText& Label(engine::SceneObject& object, const std::string& text, float size, glm::vec4 color = Ink) {
        auto& label = object.AddComponent<engine::UiText>(_art.fonts);
        engine::TextSettings settings;
        settings.font = _arabic ? std::string(ui::tools::LocalizedText::ArabicFamily) : _art.font;
        settings.size = size;
        settings.color = color;
        settings.horizontal = engine::HorizontalAlignment::Center;
        settings.vertical = engine::VerticalAlignment::Middle;
        settings.richText = true;
        settings.wrap = true;
        if (_arabic) settings.direction = engine::TextDirection::RightToLeft;
        label.SetSettings(settings);
        label.SetText(text);
        label.raycastTarget = false;
        return label;
    }
    // A slide: its own canvas and fading group, off until the report shows it. Its view is attached
    // once its parts are set, which it reads when it is created.
    engine::SceneObject& Slide(const std::string& name, engine::SceneObject& parent) {
        auto& object = Full(name, parent);
        // Above the report's own canvas, which holds the blocker, so that the slides take touches.
        object.AddComponent<engine::Canvas>().sort.order = flows::transitions::TransitionTemplates::CanvasOrder + 1;
        auto& group = object.AddComponent<engine::CanvasGroup>();
        group.alpha = 0;
        return object;
    }
    template <class View>
    View& Attach(engine::SceneObject& object, engine::Ref<View> made) {
        View& view = *made;
        object.AttachComponent(std::move(made), true);
        return view;
    }
    engine::SceneObject& Title(engine::SceneObject& parent, const std::string& key) {
        auto& title = Object("Title", parent, {0.08f, 0.74f}, {0.92f, 0.9f});
        Label(title, "<b>" + Text(key) + "</b>", _h * 0.065f);
        return title;
    }
    engine::Handle<ui::buttons::UIButton> RoundButton(const std::string& name, engine::SceneObject& parent,
                                                      glm::vec2 anchor, glm::vec2 position, const std::string& picture,
                                                      const std::string& icon, float size) {
        auto& object = At(name, parent, anchor, position, {size, size});
        Image(object, picture).raycastTarget = true;
        auto& button = object.AddComponent<ui::buttons::UIButton>();
        auto& mark = At("Icon", object, {0.5f, 0.5f}, {0, size * 0.03f}, glm::vec2(size * 0.5f));
        Image(mark, icon);
        return engine::Handle<ui::buttons::UIButton>(&button);
    }

    ActivityReportLearningDaysModuleView& LearningDays(engine::SceneObject& root) {
        auto made = engine::New<ActivityReportLearningDaysModuleView>();
        auto& view = *made;
        auto& object = Slide("LearningDays", root);
        auto& header = Full("Header", object);
        view._headerCanvasGroup = engine::Handle<engine::CanvasGroup>(&header.AddComponent<engine::CanvasGroup>());
        view._firstDayHeader = engine::Handle<engine::SceneObject>(&Title(header, "activity_report_first_day_title"));
        view._nonFirtDayHeader = engine::Handle<engine::SceneObject>(&Title(header, "activity_report_days_title"));
        auto& content = Full("Content", object);
        auto& disc = At("Disc", content, {0.5f, 0.5f}, {0, _h * 0.02f}, glm::vec2(_h * 0.3f));
        Image(disc, "button_round");
        auto& count = Full("DaysCount", disc);
        view._daysCountText = engine::Handle<engine::UiText>(&Label(count, "1", _h * 0.14f, White));
        auto& word = Object("LearningDay", content, {0.1f, 0.2f}, {0.9f, 0.3f});
        Label(word, Text("activity_report_day_of_learning"), _h * 0.05f);
        auto& words = Object("LearningDays", content, {0.1f, 0.2f}, {0.9f, 0.3f});
        Label(words, Text("activity_report_days_of_learning"), _h * 0.05f);
        view._learningDayText = engine::Handle<engine::SceneObject>(&word);
        view._learningDaysText = engine::Handle<engine::SceneObject>(&words);
        // Covers the count until the header has come in.
        auto& overlay = Full("Overlay", object);
        Image(overlay, "", Hex(0xBFE6FF));
        view._mainContentOverlayCanvasGroup =
            engine::Handle<engine::CanvasGroup>(&overlay.AddComponent<engine::CanvasGroup>());
        return Attach(object, std::move(made));
    }

    ActivityReportKidsTimelineView& Timeline(engine::SceneObject& root) {
        auto made = engine::New<ActivityReportKidsTimelineView>();
        auto& view = *made;
        auto& object = Slide("Timeline", root);
        Title(object, "activity_report_timeline_title");
        float width = _w * 0.66f, height = _h * 0.05f;
        auto& track = At("Track", object, {0.5f, 0.45f}, {0, 0}, {width, height});
        Image(track, "bar_track", glm::vec4(1), true);
        view._currentProgressContainer =
            engine::Handle<engine::RectTransform>(track.GetComponent<engine::RectTransform>());
        // The marker starts at the first day, the track's left end, and moves along it.
        auto& marker = At("Today", track, {0, 0.5f}, {0, 0}, glm::vec2(_h * 0.12f));
        Image(marker, "button_round_sun");
        Image(At("Star", marker, {0.5f, 0.5f}, {0, 0}, glm::vec2(_h * 0.07f)), "noto:star");
        view._progressView = engine::Handle<engine::RectTransform>(marker.GetComponent<engine::RectTransform>());
        auto& today = At("CurrentDay", marker, {0.5f, 1}, {0, _h * 0.06f}, {_h * 0.4f, _h * 0.08f});
        view._currentDayText = engine::Handle<engine::UiText>(&Label(today, "", _h * 0.045f));
        auto& goal = At("Goal", track, {1, 0.5f}, {0, 0}, glm::vec2(_h * 0.1f));
        Image(goal, "noto:trophy");
        auto& last = At("MaximumDay", goal, {0.5f, 0}, {0, -_h * 0.05f}, {_h * 0.4f, _h * 0.07f});
        view._maximumDayText = engine::Handle<engine::UiText>(&Label(last, "", _h * 0.04f));
        return Attach(object, std::move(made));
    }

    ActivityReportSkillBalanceView& SkillBalance(engine::SceneObject& root) {
        auto made = engine::New<ActivityReportSkillBalanceView>();
        auto& view = *made;
        auto& object = Slide("SkillBalance", root);
        Title(object, "activity_report_skills_title");
        float columnWidth = _h * 0.2f, barsHeight = _h * 0.3f, gap = _h * 0.06f;
        float left =
            -(static_cast<float>(Skills.size()) * columnWidth + (Skills.size() - 1) * gap) / 2 + columnWidth / 2;
        for (size_t index = 0; index < Skills.size(); ++index) {
            const auto& look = Skills[index];
            float x = left + static_cast<float>(index) * (columnWidth + gap);
            auto& columnObject =
                At(std::string(look.textKey), object, {0.5f, 0.5f}, {x, -_h * 0.02f}, {columnWidth, barsHeight});
            auto& column = columnObject.AddComponent<ProgressColumView>();
            for (int level = 0; level < LevelCount; ++level) {
                auto& bar = Object("Level" + std::to_string(level), columnObject, {0.15f, 0}, {0.85f, 0},
                                   {0, barsHeight * BarShares[level] / 2}, {0, barsHeight * BarShares[level]});
                Image(bar, level == 0 ? "bar_track" : look.bar, glm::vec4(1), true);
                bar.SetActive(level == 0);
                column._progressLevels.emplace_back(&bar);
            }
            auto& number = At("Count", columnObject, {0.5f, 1}, {0, _h * 0.045f}, {columnWidth, _h * 0.07f});
            column._activityNumberText = engine::Handle<engine::UiText>(&Label(number, "0", _h * 0.05f));
            auto& captions =
                At("Captions", columnObject, {0.5f, 0}, {0, -_h * 0.09f}, {columnWidth * 1.2f, _h * 0.12f});
            Image(At("Icon", captions, {0.5f, 1}, {0, -_h * 0.03f}, glm::vec2(_h * 0.06f)), look.icon);
            Label(Object("Name", captions, {0, 0}, {1, 0.5f}), "<b>" + Text(look.textKey) + "</b>", _h * 0.032f);
            column._viewTextes = engine::Handle<engine::SceneObject>(&captions);
            auto& many = At("Activities", columnObject, {0.5f, 1}, {0, _h * 0.005f}, {columnWidth * 1.3f, _h * 0.04f});
            Label(many, Text("activities"), _h * 0.026f);
            auto& one = At("Activity", columnObject, {0.5f, 1}, {0, _h * 0.005f}, {columnWidth * 1.3f, _h * 0.04f});
            Label(one, Text("activity"), _h * 0.026f);
            column._activitiesText = engine::Handle<engine::SceneObject>(&many);
            column._activityText = engine::Handle<engine::SceneObject>(&one);
            view._skillBalanceMap.push_back({look.skill, engine::Handle<ProgressColumView>(&column)});
        }
        view._percentToSkillLevels = {{0, 0, 0}, {1, 33, 1}, {34, 66, 2}, {67, 100, 3}};
        auto& total = Object("Completed", object, {0.1f, 0.2f}, {0.9f, 0.3f});
        view._completedActivitesText =
            engine::Handle<engine::UiText>(&Label(total, Text("activity_report_completed_prefix"), _h * 0.045f));
        return Attach(object, std::move(made));
    }

    ActivityReportOutroView& Outro(engine::SceneObject& root) {
        auto made = engine::New<ActivityReportOutroView>();
        auto& view = *made;
        auto& object = Slide("Outro", root);
        auto& content = Full("Content", object);
        view._contentCanvasGroup = engine::Handle<engine::CanvasGroup>(&content.AddComponent<engine::CanvasGroup>());
        Title(content, "activity_report_outro_title");
        Label(Object("Line", content, {0.15f, 0.6f}, {0.85f, 0.72f}), Text("activity_report_outro_text"), _h * 0.045f);
        auto& tibo = At("Tibo", object, {0.5f, 0.06f}, {0, 0}, {0, 0});
        if (_art.content) {
            tibo.GetTransform().SetLocalScale(glm::vec3(_h * 0.45f / 560.0f));
            auto& animation = tibo.AddComponent<engine::SkeletonAnimation>();
            animation.SetData(_art.content->Skeleton("tibo"));
            animation.State().SetAnimation(0, "Idle", true);
            animation.State().SetAnimation(1, "Hello", true);
            tibo.AddComponent<engine::SkeletonRenderer>();
        }
        view._tiboImage = engine::Handle<engine::SceneObject>(&tibo);
        view._startTiboImagePosition =
            engine::Handle<engine::SceneObject>(&At("TiboStart", object, {0.5f, -0.6f}, {0, 0}, {0, 0}));
        return Attach(object, std::move(made));
    }

    ActivityReportInteractionScreenView& Controls(engine::SceneObject& root) {
        auto made = engine::New<ActivityReportInteractionScreenView>();
        auto& view = *made;
        auto& object = Slide("Controls", root);
        float button = _h * 0.14f, margin = _h * 0.1f;
        view._buttonPrevious = RoundButton("Previous", object, {0, 0}, {margin + button / 2, margin + button / 2},
                                           "button_round_light", "noto:left-arrow", button);
        auto& inactive =
            At("PreviousInactive", object, {0, 0}, {margin + button / 2, margin + button / 2}, glm::vec2(button));
        Image(inactive, "button_round_light", glm::vec4(1, 1, 1, 0.45f));
        view._buttonPreviousInactive = engine::Handle<engine::SceneObject>(&inactive);
        view._buttonNext = RoundButton("Next", object, {1, 0}, {-margin - button / 2, margin + button / 2},
                                       "button_round", "noto:right-arrow", button);
        view._buttonGreenTick = RoundButton("Done", object, {1, 0}, {-margin - button / 2, margin + button / 2},
                                            "button_round_leaf", "noto:check-mark-button", button);
        view._buttonClose = RoundButton("Close", object, {1, 1}, {-_h * 0.09f, -_h * 0.09f}, "button_round_light",
                                        "noto:cross-mark", _h * 0.11f);
        auto& dots = At("Dots", object, {0.5f, 0}, {0, margin + button / 2}, {_h * 0.3f, _h * 0.04f});
        float dot = _h * 0.03f;
        for (int index = 0; index < 3; ++index) {
            auto& point =
                At("Dot", dots, {0.5f, 0.5f}, {(static_cast<float>(index) - 1) * dot * 2.4f, 0}, glm::vec2(dot));
            Image(point, "button_round", Pale);
            view._screenProgressDots.emplace_back(&point);
        }
        auto& marker = At("CurrentDot", dots, {0.5f, 0.5f}, {-dot * 2.4f, 0}, glm::vec2(dot * 1.3f));
        Image(marker, "button_round", Violet);
        view._currentScreenProgressDot = engine::Handle<engine::SceneObject>(&marker);
        auto& hand =
            At("Hand", object, {1, 0}, {-margin - button * 0.2f, margin - button * 0.1f}, glm::vec2(button * 0.7f));
        Image(hand, "hint_hand").preserveAspect = true;
        view._helperHand = engine::Handle<engine::SceneObject>(&hand);
        return Attach(object, std::move(made));
    }

private:
    engine::Scene& _scene;
    const flows::transitions::TransitionArt& _art;
    float _w, _h;
    bool _arabic = false;
};

}  // namespace

engine::SceneObject& BuildActivityReport(engine::Scene& scene, const flows::transitions::TransitionArt& art,
                                         engine::Container* parent) {
    Builder build(scene, art);
    auto& root = scene.CreateObject("ActivityReport");
    auto& context = root.AddComponent<engine::ObjectContext>();
    if (parent) context.SetParentContainer(*parent);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = flows::transitions::TransitionTemplates::CanvasOrder;
    canvas.Fit(art.screen);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    build.Image(build.Full("Sky", root), "sky");
    build.Image(build.Object("Hills", root, {0, 0}, {1, 0.3f}), "hills");
    // Takes every touch the slides and controls leave, while the report is up.
    auto& blocker = build.Full("Blocker", root);
    build.Image(blocker, "", glm::vec4(0)).raycastTarget = true;

    auto& view = root.AddComponent<ActivityReportTransitionScreenView>();
    view.Root = engine::Handle<engine::Canvas>(&canvas);
    view.Group = engine::Handle<engine::CanvasGroup>(&group);
    view.Blocker = engine::Handle<engine::SceneObject>(&blocker);
    view.LearningDaysModuleView = engine::Handle<ActivityReportLearningDaysModuleView>(&build.LearningDays(root));
    view.KidsTimelineView = engine::Handle<ActivityReportKidsTimelineView>(&build.Timeline(root));
    view.SkillBalanceView = engine::Handle<ActivityReportSkillBalanceView>(&build.SkillBalance(root));
    view.OutroView = engine::Handle<ActivityReportOutroView>(&build.Outro(root));
    view.InteractionScreenView = engine::Handle<ActivityReportInteractionScreenView>(&build.Controls(root));

    auto& host = root.AddComponent<flows::transitions::BridgeTransitionHost>();
    auto split = std::make_shared<flows::transitions::TransitionSplitTestServiceInstaller>();
    split->_saveKey = "activity_report";
    auto controller = std::make_shared<ActivityReportTransitionScreenControllerInstaller>();
    controller->_screenView = engine::Handle<ActivityReportTransitionScreenView>(&view);
    host.Installers = {std::make_shared<flows::transitions::AudioFaderServiceInstaller>(), split, controller};
    view.SetViewEnabled(false);
    return root;
}

}  // namespace menu::progress_report
