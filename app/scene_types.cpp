/*
 * Gathers the registrations of the engine, UI, flow, game, menu and screen modules into one flat
 * list of calls without branches. Two kinds of call stand in it: those given the registry add
 * their types to it directly, while those without an argument record a game or a scene part
 * outside it. The framework's call near the end brings the recorded games' types into the
 * registry, which is where the two kinds meet. The recorded games also feed the list of scenes
 * that the scene system works from, so this has to run before that list is first built.
 */
#include "app/scene_types.hpp"

#include "engine/animator/animator_types.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "engine/sound/sound_types.hpp"
#include "engine/ui/ui_types.hpp"
#include "engine/video/video_types.hpp"
#include "flows/policies/policies_links.hpp"
#include "flows/screens/stateful_effects.hpp"
#include "flows/screens_graph/entry_conditions.hpp"
#include "flows/sign_in/sign_in.hpp"
#include "foundation/screen/camera_fitting.hpp"
#include "games/abc_slots/module.hpp"
#include "games/candy_counting/module.hpp"
#include "games/candy_words/module.hpp"
#include "games/catch_it/module.hpp"
#include "games/color_fish/module.hpp"
#include "games/color_pop/module.hpp"
#include "games/elements/cards/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/elements/layout/module.hpp"
#include "games/elements/mascot/module.hpp"
#include "games/elements/puzzle/module.hpp"
#include "games/fill_the_gaps/module.hpp"
#include "games/flying_letters/module.hpp"
#include "games/framework/framework_types.hpp"
#include "games/funny_puzzles/module.hpp"
#include "games/hide_and_seek/module.hpp"
#include "games/hungry_frogs/module.hpp"
#include "games/learning_numbers/module.hpp"
#include "games/memory_cards/module.hpp"
#include "games/numbers_order/module.hpp"
#include "games/patterns/module.hpp"
#include "games/reading_gallery/module.hpp"
#include "games/reading_train/module.hpp"
#include "games/short_stories/module.hpp"
#include "games/smashing_letters/module.hpp"
#include "games/sort_garbage/module.hpp"
#include "games/sorting_bin/module.hpp"
#include "games/spaceship_counting/module.hpp"
#include "games/speech_cards/module.hpp"
#include "games/spell_the_word/module.hpp"
#include "games/talking_buddy/module.hpp"
#include "games/tetris_party/module.hpp"
#include "games/tracing/draw_part/module.hpp"
#include "games/tracing/magical_drawing/module.hpp"
#include "games/tracing/trace_child_name/module.hpp"
#include "games/tracing/trace_letters/module.hpp"
#include "games/tracing/trace_numbers/module.hpp"
#include "games/tracing/trace_word/module.hpp"
#include "games/twisted_stories/module.hpp"
#include "games/underwater_treasures/module.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/progress_report/report_content.hpp"
#include "screens/accounts/accounts_registration.hpp"
#include "screens/feedback/feedback_screen.hpp"
#include "screens/onboarding/onboarding_view_types.hpp"
#include "screens/parent_zone/parent_zone_tabs.hpp"
#include "screens/questions/question_types.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/inputs/input_types.hpp"
#include "ui/layout/layout_types.hpp"
#include "ui/shared_screens/we_will_contact_you_soon.hpp"
#include "ui/tools/equalizer.hpp"
#include "ui/tools/faded_scroll_view.hpp"
#include "ui/tools/fader_view.hpp"
#include "ui/tools/large_text_view.hpp"
#include "ui/tools/motion_views.hpp"
#include "ui/tools/snapped_scroll_view.hpp"
#include "ui/tools/state_button.hpp"
#include "ui/tools/text_cloud.hpp"
#include "ui/tools/ui_drawer.hpp"
#include "ui/tools/vertical_snap_scroll.hpp"
#include "ui/tools/video_controllers.hpp"

namespace app {

// The registry belongs to the caller, and the same one goes into each call that takes it. Nothing
// is caught here: if a module's call throws, the registry stays filled up to that line and the
// rest is missing. Since the build writes this text from the SCENE_TYPES declarations, a module is
// added or removed there; a line typed in here lasts only until the function is written again.
void RegisterSceneTypes(engine::TypeRegistry& registry) {
    // The eight engine calls lead, then come foundation, the game elements, ui, flows, the games,
    // and last the menu and the screens. A call can so count on the layers below it being
    // registered already: when the button types are added, for example, the engine's UI types are
    // in the registry.
    engine::RegisterSceneRenderTypes(registry);
    engine::RegisterSkeletonTypes(registry);
    engine::RegisterParticleTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterSoundTypes(registry);
    engine::RegisterAnimatorTypes(registry);
    engine::RegisterUiTypes(registry);
    engine::RegisterVideoTypes(registry);
    foundation::RegisterScreenTypes(registry);
    games::fun::RegisterTypes(registry);
    games::effects::RegisterTypes(registry);
    // The tutorials' dimming overlay joins every game scene the template builds.
    games::effects::RegisterGameSceneParts();
    games::layout::RegisterTypes(registry);
    games::mascot::RegisterTypes(registry);
    games::puzzle::RegisterTypes(registry);
    games::cards::RegisterTypes(registry);
    ui::buttons::RegisterButtonTypes(registry);
    ui::layout::RegisterLayoutTypes(registry);
    // ui::tools has no single entry point: its types are spread over eleven calls. A new group of
    // tools needs a declaration of its own, as none of the neighbouring calls would pick it up.
    ui::tools::RegisterTextTypes(registry);
    ui::inputs::RegisterInputTypes(registry);
    ui::tools::RegisterMotionTypes(registry);
    ui::tools::RegisterSnappedScrollTypes(registry);
    ui::tools::RegisterTextCloudTypes(registry);
    ui::tools::RegisterOverlayTypes(registry);
    ui::tools::RegisterStateButtonTypes(registry);
    ui::tools::RegisterDrawingTypes(registry);
    ui::tools::RegisterVideoControllerTypes(registry);
    ui::tools::RegisterEqualizerTypes(registry);
    ui::tools::RegisterFadedScrollTypes(registry);
    ui::tools::RegisterVerticalSnapTypes(registry);
    ui::shared_screens::RegisterSharedScreensTypes(registry);
    flows::screens::RegisterStatefulEffectsTypes(registry);
    flows::graph::RegisterEntryConditionTypes(registry);
    flows::policies::RegisterPoliciesLinkTypes(registry);
    flows::sign_in::RegisterSignInTypes(registry);
    // The games, one line each: each registers its built game, whose types the framework adds.
    games::memory_cards::Register();
    // These calls pass no registry, so a game's own types do not get into it through its line
    // here. A game without a line is also absent from the registered scenes that BuiltInScenes
    // starts from, and the scene system then has no entry to load it by.
    games::patterns::Register();
    games::candy_counting::Register();
    games::learning_numbers::Register();
    games::numbers_order::Register();
    games::spaceship_counting::Register();
    games::tetris_party::Register();
    games::underwater_treasures::Register();
    games::color_fish::Register();
    games::hide_and_seek::Register();
    games::catch_it::Register();
    games::funny_puzzles::Register();
    games::twisted_stories::Register();
    games::hungry_frogs::Register();
    games::sort_garbage::Register();
    games::color_pop::Register();
    games::talking_buddy::Register();
    games::smashing_letters::Register();
    games::reading_train::Register();
    games::fill_the_gaps::Register();
    games::sorting_bin::Register();
    games::spell_the_word::Register();
    games::candy_words::Register();
    games::abc_slots::Register();
    games::speech_cards::Register();
    games::short_stories::Register();
    games::reading_gallery::Register();
    games::flying_letters::Register();
    // The tracing games share one namespace, so their functions carry the game's name where the
    // other games can each use a plain Register.
    games::tracing::RegisterTraceLetters();
    games::tracing::RegisterTraceNumbers();
    games::tracing::RegisterTraceWord();
    games::tracing::RegisterTraceChildName();
    games::tracing::RegisterMagicalDrawing();
    // Unlike the five tracing calls before it, this one is given the registry and adds its types
    // directly, without waiting for the framework's call.
    games::tracing::RegisterDrawPartTypes(registry);
    // Has to stay below the games' lines: it is the step that turns what they recorded into
    // entries of the registry, so the games must be known by the time it runs.
    games::RegisterGameFrameworkTypes(registry);
    // The menu and the screens that follow are not built games: each takes the registry and adds
    // its types itself, so they do not depend on the framework's call having seen them.
    menu::entry::RegisterMenuTypes(registry);
    screens::parent_zone::RegisterParentZoneTypes(registry);
    screens::accounts::RegisterAccountTypes(registry);
    screens::feedback::RegisterFeedbackTypes(registry);
    menu::progress_report::RegisterReportTypes(registry);
    screens::onboarding::RegisterOnboardingViewTypes(registry);
    screens::questions::RegisterQuestionTypes(registry);
}

}  // namespace app
