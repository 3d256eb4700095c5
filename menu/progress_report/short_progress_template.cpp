/*
 * Builds the short progress report in code: a root with its fade and blocker, one screen holding
 * the learning-days track, the skill columns, the done and close buttons and the idle hand, and
 * the installers that make it run. The builder class creates the objects and hands back the two
 * views; the build function then passes these to the presenter installers, so each presenter
 * drives the objects made here. One track configuration serves both the drawing and the timeline
 * presenter, which keeps the marks and the moving handle in agreement. The screen's installers go
 * into the graph flow, and the flow into the host on the root, which is returned with its view
 * disabled.
 */
#include "menu/progress_report/short_progress_template.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "flows/screens/clickable_views.hpp"
#include "flows/screens/screen_controller_installer.hpp"
#include "flows/screens_graph/screens_graph_data.hpp"
#include "flows/screens_graph/screens_graph_manager_installer.hpp"
#include "flows/screens_graph/transition_trigger.hpp"
#include "flows/transitions/fade_transition_screen_view.hpp"
#include "flows/transitions/screens_graph_transition_controller.hpp"
#include "flows/transitions/transition_analytics.hpp"
#include "foundation/app_state/app_state.hpp"
#include "menu/progress_report/report_art.hpp"

#include <algorithm>

namespace menu::progress_report {
namespace {

constexpr const char* PageTopic = "ProgressBlocks";
// One id names the screen object, its entry in the flow, its entry condition and the transition
// that leaves it; these have to stay equal for the graph to find the screen.
constexpr const char* ScreenId = "ShortProgress";
// The days marked along the track.
constexpr int32_t MarkedDays[] = {7, 14, 29};

// Fills the first {0} alone; a text without the placeholder comes back unchanged, so a translation
// that lacks it shows no number.
std::string Format(std::string format, const std::string& value) {
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
    return format;
}

// Sizes are fractions of the height, so the parts keep their proportions between screens; the
// width matters mainly for how long the track may be.
class ShortProgressBuilder : public ReportArt {
public:
    ShortProgressBuilder(engine::Scene& scene, const flows::transitions::TransitionArt& art)
        : ReportArt(scene, art), _w(Width()), _h(Height()) {}

    // The learning days: the count on a disc, the word that follows it and today's place on the track.
    ShortProgressKidsTimelineView& Days(engine::SceneObject& screen, const KidsTimelineSliderConfig& track) {
        // Narrower on narrow screens, so that the count's disc keeps clear of the done button.
        float width = std::min(_w * 0.46f, _w - _h * 0.95f), height = _h * 0.045f, disc = _h * 0.16f;
        auto& row = At("Days", screen, {0.5f, 0.67f}, {-_h * 0.06f, 0}, {width, height});
        // The disc hangs off the end where the track starts: the left one, or the right one in
        // Arabic.
        auto& count = At("DaysCount", row, {IsArabic() ? 1.0f : 0.0f, 0.5f},
                         {IsArabic() ? disc * 0.75f : -disc * 0.75f, 0}, glm::vec2(disc));
        Image(count, "button_round");
        // The number is never below 1, even when no active day has been counted yet.
        Label(Full("Number", count), std::to_string(std::max(foundation::AppState::ActiveDays(), 1)), _h * 0.075f,
              White);
        auto& words = At("Word", row, {0.5f, 0}, {0, -_h * 0.075f}, {width * 1.2f, _h * 0.06f});
        auto& one = Full("Singular", words);
        Label(one, Text("activity_report_day_of_learning"), _h * 0.042f);
        auto& many = Full("Plural", words);
        Label(many, Text("activity_report_days_of_learning"), _h * 0.042f);
        // Both words are built and the switcher picks between them. Its handles are set before
        // Attach because its OnCreated already uses them.
        auto switcher = engine::New<ActiveDaysStateSwitcher>();
        switcher->_singularObject = engine::Handle<engine::SceneObject>(&one);
        switcher->_pluralObject = engine::Handle<engine::SceneObject>(&many);
        Attach(words, std::move(switcher));

        // Arabic reads the track from the right.
        auto direction = IsArabic() ? engine::SliderDirection::RightToLeft : engine::SliderDirection::LeftToRight;
        Image(row, "bar_track", glm::vec4(1), true);
        // Starts with no width at the left edge; the slider below gets it as its fill.
        auto& fill = Object("Fill", row, {0, 0}, {0, 1});
        Image(fill, "bar_fill_leaf", glm::vec4(1), true);
        auto& area = Full("HandleArea", row);
        auto& handle = At("Today", area, {0, 0.5f}, {0, 0}, glm::vec2(_h * 0.1f));
        Image(handle, "button_round_sun");
        Image(At("Star", handle, {0.5f, 0.5f}, {0, 0}, glm::vec2(_h * 0.06f)), "noto:star");
        std::string dayFormat = Text("progress_view-kids_progress_day");
        // Negative means no mark has been placed yet, so the first one is always drawn.
        float previous = -1;
        for (int32_t day : MarkedDays) {
            // The same mapping moves the handle, so a mark lies exactly where the handle stands on
            // that day. The distance test needs MarkedDays in ascending order. At a width of 1.33
            // heights the track is about 0.38 heights long, so day 14 would be 0.096 from day 7
            // and is dropped; day 29 is then measured from day 7 and stays.
            float t = track.DayToSliderValue(day);
            // A mark too close to the one before it on a short track is left out.
            if (previous >= 0 && (t - previous) * width < _h * 0.13f) continue;
            previous = t;
            // The marks are placed by anchor and don't follow the slider's direction, so they are
            // mirrored by hand: day 7 at 0.25 goes to 0.75 in Arabic.
            float x = direction == engine::SliderDirection::RightToLeft ? 1 - t : t;
            auto& mark =
                Object("Day" + std::to_string(day), row, {x, 1}, {x, 1}, {0, _h * 0.045f}, {_h * 0.22f, _h * 0.045f});
            Label(mark, Format(dayFormat, std::to_string(day)), _h * 0.03f);
        }
        auto& slider = row.AddComponent<engine::Slider>();
        slider.fillRect = engine::Handle<engine::RectTransform>(fill.GetComponent<engine::RectTransform>());
        slider.handleRect = engine::Handle<engine::RectTransform>(handle.GetComponent<engine::RectTransform>());
        slider.direction = direction;
        slider.SetRange(0, 1);
        slider.SetValue(track.DayToSliderValue(0), false);
        // Only the report moves it.
        slider.SetInteractable(false);
        auto view = engine::New<ShortProgressKidsTimelineView>();
        view->_slider = engine::Handle<engine::Slider>(&slider);
        // It moves once the report has faded in.
        view->_animationDelay = 0.6f;
        view->_animationDuration = 1.2f;
        return Attach(row, std::move(view));
    }

    ShortProgressSkillBalanceView& Skills(engine::SceneObject& screen) {
        auto& object = Full("Skills", screen);
        // The columns stand on a card of their own.
        auto& card = At("Card", object, {0.5f, 0.29f}, {0, 0}, {ColumnsUnit() * 1.36f, _h * 0.48f});
        Image(card, "panel", glm::vec4(1), true);
        auto view = engine::New<ShortProgressSkillBalanceView>();
        // The view looks columns up by skill and throws for one that has none, so these must cover
        // every skill the presenter reports.
        for (auto& [skill, column] : SkillColumns(object, {0, -_h * 0.17f}, _h * 0.2f))
            view->_columns.push_back({skill, column});
        auto& total = Object("Completed", object, {0.12f, 0.76f}, {0.88f, 0.82f});
        // Just the prefix is written here; the view keeps it and adds the activities text after it
        // when it is initialized.
        view->_activitiesText =
            engine::Handle<engine::UiText>(&Label(total, Text("activity_report_completed_prefix"), _h * 0.042f));
        return Attach(object, std::move(view));
    }

private:
    float _w, _h;
};

}  // namespace

// The first two weeks take a quarter of the track each and the last fifteen days the other half.
// Day 10 lies at 0.25 + 3/7 × 0.25, about 0.36, and day 20 at 0.5 + 6/15 × 0.5 = 0.7; later days
// than 29 stay at 1.
KidsTimelineSliderConfig ShortProgressTrack() {
    KidsTimelineSliderConfig track;
    track._totalDays = 29;
    // Replaces the default of 2.3, which lies outside the 0 to 1 range of this slider.
    track._dayZeroSliderValue = 0;
    track._segments = {{7, 0.25f}, {14, 0.5f}, {29, 1.0f}};
    return track;
}

engine::SceneObject& BuildShortProgressReport(engine::Scene& scene, const flows::transitions::TransitionArt& art,
                                              engine::Container* parent) {
    ShortProgressBuilder build(scene, art);
    auto made = build.MakeRoot("ShortProgressReport", parent);
    auto& root = *made.object;
    float h = build.Height();

    // The one screen of the report, drawn above the root's blocker.
    auto& screen = build.Full(ScreenId, root);
    screen.AddComponent<engine::Canvas>().sort.order = flows::transitions::TransitionTemplates::CanvasOrder + 1;
    build.Title(screen, "short_progress_title")
        .GetComponent<engine::RectTransform>()
        ->SetAnchors({0.1f, 0.84f}, {0.9f, 0.96f});
    KidsTimelineSliderConfig track = ShortProgressTrack();
    auto& days = build.Days(screen, track);
    auto& skills = build.Skills(screen);

    float button = h * 0.15f;
    auto done = build.RoundButton("Done", screen, {1, 0.67f}, {-h * 0.1f - button / 2, 0}, "button_round_leaf",
                                  "noto:check-mark-button", button);
    auto close = build.RoundButton("Close", screen, {1, 1}, {-h * 0.09f, -h * 0.09f}, "button_round_light",
                                   "noto:cross-mark", h * 0.11f);
    // The screen controller takes clickable views, not buttons, so each button gets one on its own
    // object: done continues, close closes.
    auto& doneView = done->Owner().AddComponent<flows::screens::ButtonClickableView>();
    auto& closeView = close->Owner().AddComponent<flows::screens::ButtonClickableView>();
    // Lies below and a little to the right of the done button's centre, overlapping its lower
    // edge, so that the hint belongs to that button.
    auto& hand =
        build.At("Hand", screen, {1, 0.64f}, {-h * 0.1f - button * 0.2f, -button * 0.55f}, glm::vec2(button * 0.7f));
    build.Image(hand, "hint_hand").preserveAspect = true;
    auto helper = engine::New<IdleHelperTrigger>();
    helper->_helperHand = engine::Handle<engine::SceneObject>(&hand);
    helper->_idleDelay = 4;
    // Pressing done restarts the wait; the close button is not among the reset buttons.
    helper->_resetButtons = {done};
    // On the screen object the helper follows the screen: enabling it begins the wait and
    // disabling it stops it. It is attached last, with hand, delay and buttons already set.
    build.Attach(screen, std::move(helper));

    auto& fade = root.AddComponent<flows::transitions::FadeTransitionScreenView>();
    fade.Root = engine::Handle<engine::Canvas>(made.canvas);
    fade.Group = engine::Handle<engine::CanvasGroup>(made.group);
    fade.Blocker = engine::Handle<engine::SceneObject>(made.blocker);

    auto reportScreen = std::make_shared<flows::screens::ScreenControllerInstaller>();
    reportScreen->_rootCanvas = engine::Handle<engine::SceneObject>(&screen);
    reportScreen->_continueViews = {flows::ComponentInterfaceReference<flows::screens::IClickableView>(doneView)};
    reportScreen->_closeViews = {flows::ComponentInterfaceReference<flows::screens::IClickableView>(closeView)};
    auto skillBalance = std::make_shared<ShortProgressSkillBalancePresenterInstaller>();
    skillBalance->_view = engine::Handle<ShortProgressSkillBalanceView>(&skills);
    // The ranges have to hold every whole percent from 0 to 100, since GetLevel throws for one
    // outside them. Percents are rounded up: 1 activity against a most of 3 gives 34.
    skillBalance->_skillLevelConfig._levels = SkillLevelRanges();
    auto timeline = std::make_shared<ShortProgressKidsTimelinePresenterInstaller>();
    timeline->_view = engine::Handle<ShortProgressKidsTimelineView>(&days);
    timeline->_sliderConfig = track;
    auto analytics = std::make_shared<ShortProgressSkillsAnalyticsHandlerInstaller>();
    analytics->_pageTopic = PageTopic;
    // The analytics handler is constructed with the skill-balance presenter, so both installers
    // must be in the list of the same screen.
    reportScreen->Installers = {skillBalance, timeline, analytics,
                                std::make_shared<flows::transitions::TransitionSplitTestScreenHandlerInstaller>()};

    auto flow = std::make_shared<flows::transitions::FadingScreensGraphTransitionControllerInstaller>();
    flow->_fadeView = flows::ComponentInterfaceReference<flows::transitions::ITransitionView>(fade);
    flow->_screens = {{ScreenId, reportScreen}};
    flow->_entryConditions = {{ScreenId, {}}};
    auto graph = std::make_shared<flows::graph::InspectorScreensGraphDataSource>();
    // The graph's single transition leaves the screen once it is completed.
    graph->_transitions = {{ScreenId, std::make_shared<flows::graph::OnCompletedTrigger>(), ""}};
    flow->_dataSource = graph;

    auto& host = root.AddComponent<flows::transitions::BridgeTransitionHost>();
    auto split = std::make_shared<flows::transitions::TransitionSplitTestServiceInstaller>();
    split->_saveKey = "short_progress";
    host.Installers = {split, flow};
    // Comes after the fade's canvas, group and blocker are set, and leaves the report hidden until
    // its transition shows it.
    fade.SetViewEnabled(false);
    return root;
}

}  // namespace menu::progress_report
