/*
 * Builds the whole scene tree of the activity report in code and connects its parts to the views
 * that drive it. BuildActivityReport makes the root, then lets one Builder add the layers beneath
 * it, each with a view whose handles point at the objects just created. The root's screen view
 * gathers these views, and an installer passes it on to the controller. Sizes are mostly fractions
 * of one height, so the layout scales as a whole. The finished tree is returned with its view
 * disabled.
 */
#include "menu/progress_report/activity_report_template.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/ui/rect_transform.hpp"
#include "flows/transitions/audio_fader_service.hpp"
#include "flows/transitions/transition_analytics.hpp"
#include "menu/progress_report/activity_report_transition.hpp"
#include "menu/progress_report/report_art.hpp"

namespace menu::progress_report {
namespace {

// Lives only as long as one build. The layer methods share a pattern: create the view, fill its
// handles while the objects are made, and attach it to its layer last, so the view is already
// wired when it joins the object.
class Builder : public ReportArt {
public:
    Builder(engine::Scene& scene, const flows::transitions::TransitionArt& art)
        : ReportArt(scene, art), _art(art), _w(Width()), _h(Height()) {}

    engine::SceneObject& Slide(const std::string& name, engine::SceneObject& parent) { return Layer(name, parent); }

    ActivityReportLearningDaysModuleView& LearningDays(engine::SceneObject& root) {
        auto made = engine::New<ActivityReportLearningDaysModuleView>();
        // The reference stays valid after made is moved into Attach, since it refers to the view
        // itself and not to the pointer that owns it.
        auto& view = *made;
        auto& object = Slide("LearningDays", root);
        auto& header = Full("Header", object);
        view._headerCanvasGroup = engine::Handle<engine::CanvasGroup>(&header.AddComponent<engine::CanvasGroup>());
        // Both titles are made in the same header, and neither is hidden here; the choice between
        // them is left to the view's user.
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
        // Singular and plural have the same rectangle, so showing both would print one over the
        // other. Two handles allow just one to be kept visible.
        view._learningDayText = engine::Handle<engine::SceneObject>(&word);
        view._learningDaysText = engine::Handle<engine::SceneObject>(&words);
        // Covers the count until the header has come in.
        auto& overlay = Full("Overlay", object);
        Image(overlay, "", Hex(0xBFE6FF));
        // The overlay has a group of its own, so its alpha can change without touching the disc
        // and the count beneath.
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
        // The track is handed over as the measure for the marker's way, so its width must stay the
        // distance from the first day to the last.
        view._currentProgressContainer =
            engine::Handle<engine::RectTransform>(track.GetComponent<engine::RectTransform>());
        // The marker starts at the first day, the track's left end, and moves along it.
        auto& marker = At("Today", track, {0, 0.5f}, {0, 0}, glm::vec2(_h * 0.12f));
        Image(marker, "button_round_sun");
        Image(At("Star", marker, {0.5f, 0.5f}, {0, 0}, glm::vec2(_h * 0.07f)), "noto:star");
        // As the marker is anchored to the track's left end, its x offset is the distance covered:
        // 0 on the first day, 0.33 * _w halfway and 0.66 * _w at the trophy.
        view._progressView = engine::Handle<engine::RectTransform>(marker.GetComponent<engine::RectTransform>());
        // A child of the marker, so the day label travels along with it. The text is empty until
        // the view is filled.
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
        for (auto& [skill, column] : SkillColumns(object, {0, _h * 0.05f}, _h * 0.26f))
            view._skillBalanceMap.push_back({skill, column});
        // Drops whatever ranges a new view starts with; otherwise they would stand in the list
        // beside the shared ones added below.
        view._percentToSkillLevels.clear();
        for (const auto& range : SkillLevelRanges())
            view._percentToSkillLevels.push_back({range.MinPercent, range.MaxPercent, range.Level});
        auto& total = Object("Completed", object, {0.1f, 0.2f}, {0.9f, 0.28f});
        // Holds just the prefix at this point, without a number.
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
        // Without content there is no skeleton to show. The object is still made and its handle
        // set, so the outro has something to move in either case.
        if (_art.content) {
            // Ties the figure's size to the layout height: an _h of 1120 gives 504 / 560, a scale
            // of 0.9.
            tibo.GetTransform().SetLocalScale(glm::vec3(_h * 0.45f / 560.0f));
            auto& animation = tibo.AddComponent<engine::SkeletonAnimation>();
            animation.SetData(_art.content->Skeleton("tibo"));
            // Idle and Hello loop on separate tracks and so play together. On one track the second
            // call would replace the first.
            animation.State().SetAnimation(0, "Idle", true);
            animation.State().SetAnimation(1, "Hello", true);
            tibo.AddComponent<engine::SkeletonRenderer>();
        }
        view._tiboImage = engine::Handle<engine::SceneObject>(&tibo);
        // An empty object that only marks a position. At -0.6 it lies below the layer's lower
        // edge, 0.66 of the height under Tibo's resting place at 0.06.
        view._startTiboImagePosition =
            engine::Handle<engine::SceneObject>(&At("TiboStart", object, {0.5f, -0.6f}, {0, 0}, {0, 0}));
        return Attach(object, std::move(made));
    }

    ActivityReportInteractionScreenView& Controls(engine::SceneObject& root) {
        auto made = engine::New<ActivityReportInteractionScreenView>();
        auto& view = *made;
        auto& object = Slide("Controls", root);
        // With _h at 1000 the button is 140 and the margin 100, so the lower buttons have their
        // centres 170 from the side and from the bottom.
        float button = _h * 0.14f, margin = _h * 0.1f;
        view._buttonPrevious = RoundButton("Previous", object, {0, 0}, {margin + button / 2, margin + button / 2},
                                           "button_round_light", "arrow", button);
        auto& inactive =
            At("PreviousInactive", object, {0, 0}, {margin + button / 2, margin + button / 2}, glm::vec2(button));
        Image(inactive, "button_round_light", glm::vec4(1, 1, 1, 0.45f));
        view._buttonPreviousInactive = engine::Handle<engine::SceneObject>(&inactive);
        view._buttonNext = RoundButton("Next", object, {1, 0}, {-margin - button / 2, margin + button / 2},
                                       "button_round", "noto:right-arrow", button);
        // Shares its spot with Next, so the two are meant to be shown by turns. Their positions
        // have to stay equal.
        view._buttonGreenTick = RoundButton("Done", object, {1, 0}, {-margin - button / 2, margin + button / 2},
                                            "button_round_leaf", "noto:check-mark-button", button);
        view._buttonClose = RoundButton("Close", object, {1, 1}, {-_h * 0.09f, -_h * 0.09f}, "button_round_light",
                                        "noto:cross-mark", _h * 0.11f);
        // Uses the buttons' centre height, which keeps the dots in line with them.
        auto& dots = At("Dots", object, {0.5f, 0}, {0, margin + button / 2}, {_h * 0.3f, _h * 0.04f});
        float dot = _h * 0.03f;
        for (int index = 0; index < 3; ++index) {
            // Index minus one centres the row: with _h at 1000 a dot is 30 wide and the three sit
            // at -72, 0 and 72.
            auto& point =
                At("Dot", dots, {0.5f, 0.5f}, {(static_cast<float>(index) - 1) * dot * 2.4f, 0}, glm::vec2(dot));
            Image(point, "button_round", Pale);
            view._screenProgressDots.emplace_back(&point);
        }
        // Starts on the first dot, at the same -2.4 dots, and is 1.3 times as large so that it
        // hides the dot under it. A change of spacing must be made in both places.
        auto& marker = At("CurrentDot", dots, {0.5f, 0.5f}, {-dot * 2.4f, 0}, glm::vec2(dot * 1.3f));
        Image(marker, "button_round", Violet);
        view._currentScreenProgressDot = engine::Handle<engine::SceneObject>(&marker);
        // Overlaps the lower right corner of Next. With _h at 1000 the hand's centre is at (-128,
        // 86) from the corner, the button's at (-170, 170).
        auto& hand =
            At("Hand", object, {1, 0}, {-margin - button * 0.2f, margin - button * 0.1f}, glm::vec2(button * 0.7f));
        // The rectangle is square, so without this a picture of another shape would be stretched.
        Image(hand, "hint_hand").preserveAspect = true;
        view._helperHand = engine::Handle<engine::SceneObject>(&hand);
        return Attach(object, std::move(made));
    }

private:
    // Kept by reference, so the art has to outlive the builder.
    const flows::transitions::TransitionArt& _art;
    float _w, _h;
};

}  // namespace

engine::SceneObject& BuildActivityReport(engine::Scene& scene, const flows::transitions::TransitionArt& art,
                                         engine::Container* parent) {
    Builder build(scene, art);
    auto made = build.MakeRoot("ActivityReport", parent);
    auto& root = *made.object;
    auto& canvas = *made.canvas;
    auto& group = *made.group;
    auto& blocker = *made.blocker;

    // Gathers the handles of the root's parts and of each layer's view, so the controller needs
    // this one component to reach the whole report.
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
    // The controller's installer must know the view before the host gets its list of installers,
    // as this handle is its link to the tree built here.
    controller->_screenView = engine::Handle<ActivityReportTransitionScreenView>(&view);
    host.Installers = {std::make_shared<flows::transitions::AudioFaderServiceInstaller>(), split, controller};
    // Comes after the root's handles are set. Whoever runs the report has to enable the view
    // before anything is seen.
    view.SetViewEnabled(false);
    return root;
}

}  // namespace menu::progress_report
