/*
 * Plays the part of the screen for page controllers: what a controller sets lands in public
 * fields, and methods such as Tap, Pick, Type and Scroll raise the events of the view contracts as
 * a user's action would. Tap and Pick change the selection before raising, so a handler that asks
 * for it sees the new state. FakeViewFactory puts each view on a scene object of its own and
 * appends it to `made`, where tests find the newest one last. TableContent supplies the tables
 * that pages load.
 */
#pragma once
// Page views for the page tests: each keeps what its controller set and lets the test tap, and a
// view factory that makes the view its asset key names under the page root.

#include "core/common/testing/core_test.hpp"
#include "core/milestones/milestones_system.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/testing/profiles_fakes.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "screens/onboarding/page_factory.hpp"
#include "screens/onboarding/page_view_contracts.hpp"

#include <algorithm>
#include <functional>
#include <map>

namespace screens::onboarding::testing {

// Every multiple-choice contract at once: elements by key, toggled by Tap.
class ChoicesView final : public PageView,
                          public IPinnedBottomChoicePageView,
                          public IMultipleChoicesWithFadedScrollPageView,
                          public IMilestonesChoicesPageView,
                          public ISliderChoicePageView {
public:
    // The order of this list is the order in which selected keys are reported. "Pinned" comes
    // last.
    std::vector<std::string> keys{"A", "B", "C", "Pinned"};
    std::vector<std::string> selected;
    // Tests fill this with the milestone value of each key; a selected key without an entry counts
    // as 0.
    std::map<std::string, int32_t> values;
    core::milestones::MilestoneType milestone = core::milestones::MilestoneType::ABC;
    onboarding::PageType pageType = onboarding::PageType::LetterRecognition;
    std::string pinned;
    int updates = 0;

    // Tapping a selected key takes it out, and tapping any other adds it.
    void Tap(const std::string& key) {
        if (auto at = std::ranges::find(selected, key); at != selected.end())
            selected.erase(at);
        else
            selected.push_back(key);
        // Sorting makes the result independent of the tapping order: tapping C and then A leaves
        // A, C.
        std::ranges::sort(selected, [&](auto& a, auto& b) { return Order(a) < Order(b); });
        // The event is raised for a removal as well as for an addition, so a handler has to read
        // the selection to tell which it was.
        Selected.Raise(key);
    }
    std::vector<std::string> GetSelectedVariants() override { return selected; }
    // Replaces the selection without raising Selected, so a controller that restores an answer
    // does not receive it back as a tap.
    void SetChoice(const std::vector<std::string>& choices) override { selected = choices; }
    void SetPinnedBottomChoice(const std::string& choice) override { pinned = choice; }
    void DeselectAll(const std::string& except) override {
        // The excepted key stays only if it was already selected; it is not added. With "Pinned"
        // as the exception, A and Pinned become Pinned, while A alone becomes an empty selection.
        // No event is raised.
        std::erase_if(selected, [&](auto& key) { return key != except; });
    }
    core::milestones::MilestoneType MilestoneType() const override { return milestone; }
    std::vector<int32_t> GetSelectedMilestoneValues() override {
        std::vector<int32_t> result;
        // The index operator adds a missing key with the value 0, so the result has one number for
        // each selected key, in the same order.
        for (auto& key : selected) result.push_back(values[key]);
        return result;
    }
    onboarding::PageType PageType() const override { return pageType; }
    void ForceUpdateLocalization() override { ++updates; }

private:
    size_t Order(const std::string& key) const {
        // A key that is not in the list gets the list's size, 4 by default, and so sorts behind
        // the known ones.
        return static_cast<size_t>(std::ranges::find(keys, key) - keys.begin());
    }
};

class SingleView final : public PageView, public ISingleChoicePageView {
public:
    std::string selected;
    // Picking the selected key again clears it and raises DeSelected. Picking another key raises
    // only Selected: after A, a pick of B gives Selected for B and no DeSelected for A.
    void Pick(const std::string& key) {
        if (selected == key) {
            selected.clear();
            DeSelected.Raise(key);
        } else {
            selected = key;
            Selected.Raise(key);
        }
    }
    std::string GetSelectedVariant() override { return selected; }
    // Sets the choice silently, unlike Pick, so restoring an answer looks different from a user's
    // action.
    void SetChoice(const std::string& choice) override { selected = choice; }
};

class NameView final : public PageView, public INamePageView {
public:
    std::string shown;
    int focused = 0;
    // Typing leaves `shown` alone, so that field holds only what the controller has set.
    void Type(const std::string& text) { InputValueChanged.Raise(text); }
    void SetName(const std::string& name) override { shown = name; }
    void ActivateInputField() override { ++focused; }
};

class AgeView final : public PageView, public IAgePageView, public IAgeSpecificPageView {
public:
    // The start value tells a view that was never given an age from one that was given a negative
    // age such as -1.
    int32_t shown = -100;
    bool interactable = false;
    // Raises the event without changing `shown`, so a test can see whether the controller sets the
    // age in reply.
    void Pick(int32_t age) { AgeChanged.Raise(age); }
    void SetAge(int32_t age) override { shown = age; }
    void SetActiveInteractableChoiceButtons(bool on) override { interactable = on; }
};

class CharacterView final : public PageView, public IChooseCharacterPageView {
public:
    std::vector<CharacterSelection> list;
    std::vector<std::string> texts;
    int32_t selectedIndex = -1;
    int shuffles = 0;
    void InitializeCharacterSelection() override {
        // The list is cleared first, so initializing twice still leaves three characters. Their
        // names come from the enum, for example "Sparky_name".
        list.clear();
        for (auto type : {choice::CharacterType::Sparky, choice::CharacterType::Luna, choice::CharacterType::Jack})
            list.push_back({type, engine::EnumName(type) + "_name", "", ""});
    }
    void ShuffleCharacters() override {
        ++shuffles;
        // Reversing stands in for a random shuffle and keeps the result predictable: Sparky, Luna,
        // Jack becomes Jack, Luna, Sparky, and a second call restores the first order.
        std::ranges::reverse(list);
    }
    void SetSelected(int32_t index, bool) override { selectedIndex = index; }
    void UpdateTexts(const std::string& name, const std::string&, const std::string&) override {
        // Only the name is kept; the other two texts are dropped.
        texts.push_back(name);
    }
    std::vector<CharacterSelection> Characters() const override { return list; }
    // The entry is looked up with `at`, so an index outside the list throws. That includes a
    // negative one, which turns into a very large number in the cast, and an empty list before
    // initialization.
    void Scroll(int32_t index) { ScrollChanged.Raise(index, list.at(static_cast<size_t>(index))); }
};

class SkillLevelView final : public PageView, public IMilestoneChooseSkillLevelPageView {
public:
    // `shown` and `levels` grow together, so the same index in both belongs to the same call.
    std::vector<LearningExpectation> shown;
    std::vector<int32_t> levels;
    std::vector<bool> forced;
    // This is what SelectedValue returns, so a test sets it to move the slider.
    float value = 2;
    void SetLearningExpectation(const std::vector<LearningExpectationData>&) override {}
    void ShowLearningExpectation(int32_t, int32_t level, const LearningExpectationData& data) override {
        shown.push_back(data.LearningExpectation);
        levels.push_back(level);
    }
    void UpdateCloud(CloudType, const std::string&, const core::formatting::FormatParameters&, bool force) override {
        // Only the force flag of each update is recorded, in call order; the cloud type and the
        // text are ignored.
        forced.push_back(force);
    }
    float SelectedValue() const override { return value; }
};

class PlanView final : public PageView,
                       public ILearningPlanPageView,
                       public ILearningPlanSummaryWithBlocksPageView,
                       public ILearningTimeSetPageView {
public:
    // Both optionals stay empty until the controller calls the setter, which keeps "never set"
    // apart from an empty text or an empty list.
    std::optional<std::string> time;
    std::optional<std::vector<LearningExpectation>> focuses;
    int32_t age = -100;
    int animations = 0;
    void SetProfileIcon(const engine::Ref<engine::Sprite>&) override {}
    void SetUserData(int32_t a, bool, bool) override { age = a; }
    void SetLearningExpectationFocusesData(const std::vector<LearningExpectation>& f) override { focuses = f; }
    void SetSelectedTime(const std::string& minutes) override { time = minutes; }
    engine::Task<> PlayAnimationAsync() override {
        // The body counts the call and finishes without waiting for anything, so a test needs no
        // frames for the animation to end.
        ++animations;
        co_return;
    }
};

class AccountView final : public PageView,
                          public IGreetingPageView,
                          public ISignUpPageView,
                          public IPermissionPageView,
                          public IMultiFeaturesPermissionPageView {
public:
    // Empty until the controller decides, so a test can tell "set to false" from "not set".
    std::optional<bool> authenticationActive;
    void SetAuthenticationActive(bool active) override { authenticationActive = active; }
};

class LoadingView final : public PageView, public IPersonalLoadingWithChosenAnswersPageView {
public:
    int starts = 0;
    int stops = 0;
    bool running = false;
    std::vector<LoadingLineChosenAnswer> lines;
    ChosenAnswers chosen;
    engine::Ref<engine::Object> bar1 = engine::New<engine::Object>();
    engine::Ref<engine::Object> bar2 = engine::New<engine::Object>();
    void SetPageSettings(const PersonalLoadingWithQuestionPageSettings&) override {}
    void StartAnimationSequence() override {
        // Nothing is timed here: starting and stopping only count the calls and switch `running`,
        // and the questions come from the test through Answer.
        ++starts;
        running = true;
    }
    void StopAnimationSequence() override {
        ++stops;
        running = false;
    }
    // The sequence asks its questions only while it runs.
    void Answer(bool positive, const std::string& key = {}) {
        // Before the start and after a stop the call is ignored and raises nothing.
        if (!running) return;
        // The answer itself is raised first, and the event for saving follows only when a key is
        // given. `running` is read once at the top, so a handler that stops the sequence on the
        // first event does not hold back the second.
        QuestionAnswered.Raise(positive);
        if (!key.empty()) AnswerRequiredToSave.Raise(key, positive);
    }
    std::vector<LoadingLineChosenAnswer> LoadingLinesChosenAnswerTypes() const override { return lines; }
    void SetChosenAnswers(ChosenAnswers answers) override { chosen = std::move(answers); }
};

class PlaceView final : public PageView, public IPlaceImagesPageView {
public:
    std::vector<std::string> placed;
    void PlaceImages(const std::vector<std::string>& worksheets) override { placed = worksheets; }
};

// Makes the view its asset key names: the key's part before the first "/" picks the kind.
class FakeViewFactory final : public ui::core::IViewFactory {
public:
    // The scene is not owned, so it has to outlive every call that creates a view.
    explicit FakeViewFactory(engine::Scene& scene) : _scene(&scene) {}
    int disposed = 0;
    // The pointers belong to components on scene objects and must not be used once the scene is
    // gone. The order is the order of creation.
    std::vector<engine::Component*> made;
    void Dispose() override { ++disposed; }

protected:
    engine::Component* CreateView(const std::string& key, engine::SceneObject* root,
                                  const ui::core::ViewLookup& lookup) override {
        // "choices/m" gives "choices". A key without a slash is taken whole, because substr then
        // runs to the end.
        auto kind = key.substr(0, key.find('/'));
        auto& object = _scene->CreateObject(key, root);
        object.AddComponent<engine::Canvas>();
        // Stays null when the kind is unknown, which the check below turns into an exception.
        engine::Component* view = nullptr;
        if (kind == "choices") view = &object.AddComponent<ChoicesView>();
        if (kind == "single") view = &object.AddComponent<SingleView>();
        if (kind == "name") view = &object.AddComponent<NameView>();
        if (kind == "age") view = &object.AddComponent<AgeView>();
        if (kind == "character") view = &object.AddComponent<CharacterView>();
        if (kind == "skill") view = &object.AddComponent<SkillLevelView>();
        if (kind == "plan") view = &object.AddComponent<PlanView>();
        if (kind == "account") view = &object.AddComponent<AccountView>();
        if (kind == "loading") view = &object.AddComponent<LoadingView>();
        if (kind == "place") view = &object.AddComponent<PlaceView>();
        if (kind == "plain") view = &object.AddComponent<PageView>();
        // An unknown kind and a view that lacks the requested contract end in the same error. The
        // throw comes before the view is recorded, so `made` holds only views that were handed
        // out.
        if (!view || !lookup.is(view))
            throw std::logic_error("View '" + key + "' with type '" + lookup.typeName + "' not found.");
        made.push_back(view);
        return view;
    }

private:
    engine::Scene* _scene;
};

// The onboarding tables of the tests: a skill-level record and a text key for every goal.
class TableContent final : public IOnboardingContent {
public:
    // Counts only the skill-level loads; loading the goals leaves it unchanged.
    int loads = 0;
    std::shared_ptr<const MilestoneLearningExpectationData> LoadSkillLevelData() override {
        ++loads;
        auto data = std::make_shared<MilestoneLearningExpectationData>();
        // The bound is included, so JustExploring gets a record too. The cast walks the numbers
        // from 0 up, so an enum value placed after JustExploring would get none.
        for (int32_t i = 0; i <= static_cast<int32_t>(LearningExpectation::JustExploring); ++i) {
            LearningExpectationData entry;
            entry.LearningExpectation = static_cast<LearningExpectation>(i);
            // Even positions get a big cloud and odd ones a small cloud, so neighbouring levels
            // differ: 0 is Big and 1 is Small.
            entry.CloudType = i % 2 ? CloudType::Small : CloudType::Big;
            // All entries share these two header texts, so a test can see which of the two was
            // chosen but not which entry it came from.
            entry.HeaderWithKidName = "with_name";
            entry.HeaderWithoutKidName = "without_name";
            data->LearningExpectationsData.push_back(entry);
        }
        return data;
    }
    std::shared_ptr<const OnBoardingLearningExpectationsLocalizationStorage> LoadGoalsLocalization() override {
        std::vector<LearningExpectationLocalizationData> data;
        for (int32_t i = 0; i <= static_cast<int32_t>(LearningExpectation::JustExploring); ++i) {
            auto goal = static_cast<LearningExpectation>(i);
            // The key is built from the enum name, so JustExploring becomes "goal_JustExploring"
            // and a test can work out the expected key for a goal.
            data.push_back({goal, "goal_" + engine::EnumName(goal)});
        }
        return std::make_shared<OnBoardingLearningExpectationsLocalizationStorage>(std::move(data));
    }
};

}  // namespace screens::onboarding::testing
