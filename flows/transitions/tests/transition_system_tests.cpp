/*
 * Drives the transition system through initialize, show, wait and complete, with settings from
 * JSON and templates whose views finish a phase when the test releases them. Initializing picks
 * the first flow that fits, looks up its setting for the transition id, falls back to the default
 * id if there is none, and creates the template. Much of the outcome is read from counted log
 * messages, so their wording is part of what is tested. Destroyed templates are looked for after a
 * further Frame, not right after the call.
 */
#include "transitions_fixture.hpp"

namespace flows::transitions::testing {
namespace {

TEST_F(TransitionsTest, TheShippedSettingsCoverEveryTransitionId) {
    MakeSystem(ShippedSettings());
    system->InitializeAsync(MakeTransition(TransitionIds::Default)).Forget();  // reads the settings
    struct Case {
        const char* id;
        const char* prefab;
    };
    // Three ids share the game template, so the choice must also carry the id that was asked for,
    // not just the right prefab.
    for (const Case& c :
         {Case{TransitionIds::Default, "transitions/fade"},
          Case{TransitionIds::Introduction, "transitions/introduction"},
          Case{TransitionIds::GamesIn, "transitions/game"}, Case{TransitionIds::GamesOut, "transitions/game"},
          Case{TransitionIds::CrossLevel, "transitions/game"}}) {
        auto choice = system->Choose(c.id);
        ASSERT_TRUE(choice) << c.id;
        EXPECT_EQ(choice->second.PrefabId, c.prefab) << c.id;
        EXPECT_EQ(choice->second.TransitionId, c.id);
    }
    // Where the app may hear the child, and not yet today, the way out of a game is speech practice;
    // the other ways keep their own transitions.
    checker->fits["speech_practice_between_games"] = true;
    // The settings are not read again: Choose asks the conditions on each call, so the changed
    // answer counts at once.
    auto out = system->Choose(TransitionIds::GamesOut);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->second.PrefabId, "transitions/speech");
    EXPECT_NE(out->second.ViewSettings, nullptr);
    EXPECT_EQ(system->Choose(TransitionIds::GamesIn)->second.PrefabId, "transitions/game");
}

// Both flows point to the setting id shared, which has two entries told apart by TransitionId. For
// games_in the lookup gives transitions/fade, for default transitions/empty. The promo flow stands
// first and wins whenever its condition fits; base has no condition and catches the rest.
constexpr std::string_view TwoFlows = R"({
    "TransitionsFlow": {"Flows": [
        {"Id": "promo", "SettingId": "shared", "Condition": {"Id": "promo_condition"}, "SplitGroup": "b", "SplitName": "promo"},
        {"Id": "base", "SettingId": "shared"}
    ], "SplitGroup": null, "SplitName": null},
    "TransitionSettings": [
        {"Id": "shared", "TransitionId": "games_in", "PrefabId": "transitions/fade"},
        {"Id": "shared", "TransitionId": "default", "PrefabId": "transitions/empty"}
    ]})";

TEST_F(TransitionsTest, AConditionChoosesBetweenFlowsThatShareASetting) {
    MakeSystemJson(TwoFlows);
    system->InitializeAsync(MakeTransition("games_in")).Forget();
    // The condition did not fit, so base was taken: nothing is counted for promo and no split
    // event is sent.
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounterPerSession("promo_condition"), 0);
    EXPECT_EQ(Count("Send test event"), 0);

    checker->fits["promo_condition"] = true;
    // The first transition was never completed, so this call also ends it, which is why its
    // template shows up as released below.
    system->InitializeAsync(MakeTransition("games_in")).Forget();
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounterPerSession("promo_condition"), 1);
    EXPECT_EQ(core::conditions::ConditionsBuffer::CurrentProcessedConditionId(), "promo_condition");
    // Group and name come from the chosen flow itself; the flow list around it has null for both.
    EXPECT_EQ(Count("Send test event: Group: b, Name: promo"), 1);
    EXPECT_EQ(content->released, std::vector<std::string>{"transitions/fade"});  // the first template
}

TEST_F(TransitionsTest, AnIdWithoutSettingFallsBackToDefaultAndNamesWhatWasMissing) {
    MakeSystemJson(TwoFlows);
    // The setting shared has no entry for cross_level, so its default entry is used, and the log
    // names the id that was asked for.
    system->InitializeAsync(MakeTransition("cross_level")).Forget();
    EXPECT_TRUE(system->IsActive());  // the default setting, an empty controller
    EXPECT_EQ(Count("Initialization 'shared' for transition 'cross_level'"), 1);
    // Ends this transition before another set of settings is put in place.
    system->CompleteAsync().Forget();
    Frame();

    MakeSystemJson(
        R"({"TransitionsFlow": {"Flows": [{"Id": "a", "SettingId": "none"}], "SplitGroup": null, "SplitName": null},
                   "TransitionSettings": []})");
    // The flow names a setting that does not exist and the default lookup finds nothing either.
    // That is logged and leaves the system inactive; a null transition goes the same way and is
    // written as null.
    system->InitializeAsync(MakeTransition("default")).Forget();
    system->InitializeAsync(nullptr).Forget();
    EXPECT_EQ(Count("No valid settings found for transition default or Default."), 1);
    EXPECT_EQ(Count("No valid settings found for transition null or Default."), 1);
    EXPECT_FALSE(system->IsActive());
    system->WaitAsync().Forget();
    // Without an active transition, show and complete each leave one message in the log.
    system->ShowAsync().Forget();
    system->CompleteAsync().Forget();
    EXPECT_EQ(Count("Cannot show because _bridgeTransitionHost is null."), 1);
    EXPECT_EQ(Count("Cannot completed, already completed or not initialized."), 1);

    // The configs answer nothing for a null value: the initialization fails with their error.
    MakeSystemJson(R"({"TransitionsFlow": null, "TransitionSettings": []})");
    // The call itself does not throw: the task is done at once and carries the error, which Result
    // raises.
    auto initialization = system->InitializeAsync(MakeTransition("default"));
    ASSERT_TRUE(initialization.IsDone());
    EXPECT_THROW(initialization.Result(), std::runtime_error);
}

// The scene system's order: show, the old scene goes, wait, the new one comes, complete.
TEST_F(TransitionsTest, ATransitionCoversASceneLoadAndIsReleasedAfterwards) {
    scenes->SetLoader([](engine::Scene& scene, const std::string& key) { scene.CreateObject(key + " root"); });
    MakeSystem(ShippedSettings());
    system->InitializeAsync(MakeTransition(TransitionIds::GamesIn, "memory_cards")).Forget();
    HeldView* view = content->views["transitions/game"];
    // The handle lets the test ask whether the object is alive after its destruction, when view
    // may no longer be used.
    engine::Handle<engine::SceneObject> instance(&view->Owner());
    EXPECT_EQ(instance->GetTransform().LocalPosition(), glm::vec3(0));

    auto show = system->ShowAsync();
    EXPECT_FALSE(show.IsDone());
    // The view holds each phase open until it is released, so show, wait and complete below need
    // one release each.
    view->Release();
    EXPECT_TRUE(show.IsDone());
    scenes->LoadScene("Empty");
    auto wait = system->WaitAsync();
    view->Release();
    scenes->LoadScene("Game");
    Frame();
    EXPECT_TRUE(instance.IsAlive());  // survived both loads
    system->CompleteAsync().Forget();
    view->Release();
    // The template is gone one frame after the completion was let through.
    Frame();
    EXPECT_FALSE(instance.IsAlive());
    // The name after from is the second argument of MakeTransition, here the game id.
    EXPECT_EQ(Count("Shown transition settings 'base' from 'memory_cards'"), 1);
    EXPECT_EQ(Count("Hidden transition settings 'base' from 'memory_cards'"), 1);
    EXPECT_FALSE(system->IsActive());
    // A second completion does no harm to the finished transition: it adds one message and nothing
    // else is expected.
    system->CompleteAsync().Forget();
    EXPECT_EQ(Count("Cannot completed, already completed or not initialized."), 1);
}

TEST_F(TransitionsTest, AFailedLoadStillUncoversTheScreenAndANewTransitionEndsAnUnfinishedOne) {
    MakeSystem(ShippedSettings());
    system->InitializeAsync(MakeTransition(TransitionIds::Default)).Forget();
    HeldView* first = content->views["transitions/fade"];
    engine::Handle<engine::SceneObject> firstInstance(&first->Owner());
    auto show = system->ShowAsync();
    first->Release();
    // The load fails here: its caller completes the transition all the same.
    auto complete = system->CompleteAsync();
    // There was no wait between show and complete: the cover can be taken away straight after it
    // was shown.
    first->Release();
    Frame();
    EXPECT_TRUE(complete.IsDone());
    EXPECT_FALSE(firstInstance.IsAlive());

    // A caller that never completes: the next transition takes over, the old waits end quietly.
    system->InitializeAsync(MakeTransition(TransitionIds::Default)).Forget();
    // Looked up again, because the second transition has a view of its own under the same prefab
    // id.
    HeldView* second = content->views["transitions/fade"];
    engine::Handle<engine::SceneObject> secondInstance(&second->Owner());
    auto pendingShow = system->ShowAsync();
    // The second view is never released, so its show can end only because this call takes over. It
    // ends as succeeded, neither failed nor cancelled, and whoever awaits it simply goes on.
    system->InitializeAsync(MakeTransition(TransitionIds::Default)).Forget();
    EXPECT_TRUE(pendingShow.IsDone());
    EXPECT_EQ(pendingShow.Status(), engine::TaskStatus::Succeeded);
    Frame();
    EXPECT_FALSE(secondInstance.IsAlive());
    EXPECT_EQ(content->released.back(), "transitions/fade");
}

TEST_F(TransitionsTest, ADownloadableFlowShowsItsFallbackWhileItsTemplateIsNotDownloaded) {
    MakeSystemJson(
        R"({"TransitionsFlow": {"Flows": [{"Id": "video", "SettingId": "video", "FallbackSettingId": "plain"}],
                                       "SplitGroup": null, "SplitName": null},
                   "TransitionSettings": [
                       {"Id": "video", "TransitionId": "games_in", "PrefabId": "transitions/video"},
                       {"Id": "plain", "TransitionId": "default", "PrefabId": "transitions/empty"}]})");
    // The fallback is found by its setting id, plain, and is used although its TransitionId is
    // default and games_in was asked for.
    system->InitializeAsync(MakeTransition("games_in")).Forget();
    EXPECT_EQ(Count("Transition Prefab 'transitions/video' is not downloaded. Using fallback settings 'plain'"), 1);
    EXPECT_TRUE(system->IsActive());

    MakeSystemJson(R"({"TransitionsFlow": {"Flows": [{"Id": "video", "SettingId": "video", "FallbackSettingId": ""}],
                                       "SplitGroup": null, "SplitName": null},
                   "TransitionSettings": [{"Id": "video", "TransitionId": "games_in", "PrefabId": "transitions/video"}]})");
    // An empty fallback id passes the reader but leaves nothing to fall back to, so the error
    // comes here, held in the task.
    auto failed = system->InitializeAsync(MakeTransition("games_in"));
    EXPECT_THROW(failed.Result(), std::invalid_argument);
}

TEST_F(TransitionsTest, ATemplateWithoutHostOrWithoutTransitionFailsTheInitialization) {
    MakeSystemJson(
        R"({"TransitionsFlow": {"Flows": [{"Id": "a", "SettingId": "a"}], "SplitGroup": null, "SplitName": null},
                   "TransitionSettings": [{"Id": "a", "TransitionId": "default", "PrefabId": "transitions/bare"}]})");
    auto failed = system->InitializeAsync(MakeTransition("default"));
    try {
        failed.Result();
        // Reached only if Result did not throw; without it the test would pass in silence.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Prefab 'transitions/bare' does not have an IBridgeTransitionHost component.");
    }

    // Builds a host by hand, outside the system, to reach the states the system does not get into:
    // no controller yet, a null transition, and completion before initialization.
    engine::SceneObject& root = scenes->ActiveScene().CreateObject("Fade");
    root.AddComponent<engine::ObjectContext>();
    auto& host = root.AddComponent<BridgeTransitionHost>();
    EXPECT_THROW(host.Controller(), std::logic_error);
    auto settings = std::make_shared<const TransitionSettings>();
    EXPECT_THROW(host.InitializeAsync(TransitionContext(nullptr, settings, nullptr)).Result(), std::invalid_argument);
    // The refused context must not leave the host half set up, so the completion that follows
    // still counts as uninitialized and is just logged.
    EXPECT_FALSE(host.IsInitialized);
    host.CompleteAsync().Forget();
    EXPECT_EQ(Count("BridgeTransitionHost Fade CompleteAsync called on uninitialized host."), 1);
    // Clears the counts of the messages this test provoked on purpose, so they do not carry over.
    engine::Log::ResetCounts();
}

}  // namespace
}  // namespace flows::transitions::testing
