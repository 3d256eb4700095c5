#pragma once
// The activity report's template, built in code in the look of the app's transitions: the slides
// over the pale sky and hills, the paging controls along the bottom, the close button at the top
// right and the idle hand by the next button. Its bridge host carries the audio fader, the split
// test of its settings and the report's controller.

#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "flows/transitions/transition_templates.hpp"

namespace menu::progress_report {

constexpr const char* ActivityReportTemplate = "transitions/activity_report";

// The report's container (a child of `parent`) needs the activity-report provider, the
// localization system, the menu storage and the configs provider, all as shared pointers.
engine::SceneObject& BuildActivityReport(engine::Scene& scene, const flows::transitions::TransitionArt& art,
                                         engine::Container* parent);

}  // namespace menu::progress_report
