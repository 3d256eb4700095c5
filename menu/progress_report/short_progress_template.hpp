#pragma once
// The short progress report's template, built in code in the look of the activity report: one
// screen over the pale sky and hills with the learning days on their track (today's place reached
// from yesterday's), the word that follows the number of days, a column per skill with the
// activities completed so far, a done button that the idle hand points at and a close button. The
// screen carries the report's presenters and its analytics; the report ends when the parent taps
// done or close.

#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "flows/transitions/transition_templates.hpp"
#include "menu/progress_report/short_progress.hpp"

namespace menu::progress_report {

constexpr const char* ShortProgressTemplate = "transitions/short_progress";

// The learning-days track of the report: a slider from 0 to 1 that reaches a quarter at day 7, a
// half at day 14 and its end at day 29.
KidsTimelineSliderConfig ShortProgressTrack();

// The report's container (a child of `parent`) needs the activity-report provider and the
// localization system as shared pointers.
engine::SceneObject& BuildShortProgressReport(engine::Scene& scene, const flows::transitions::TransitionArt& art,
                                              engine::Container* parent);

}  // namespace menu::progress_report
