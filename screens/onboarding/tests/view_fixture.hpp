/*
 * Builds the surroundings a page view needs in a test and takes them down again in a fixed order.
 * SetUp puts a preference store in a temporary folder, points the global PlayerPrefs at it and
 * redirects the log into `logged`; TearDown undoes this. Between the two, tests create objects,
 * attach components through Attach or Label, and move time on with RunFor. Labels share one
 * `texts` object and one font library, which is loaded when the first text is made.
 */
#pragma once
// Page views on a stepped frame loop with tweens and a preference store of their own: components
// are attached with their authored fields set first, as a template would, then woken.

#include "engine/core/log.hpp"
#include "engine/data/json_data.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/text/font_library.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "screens/onboarding/choice_elements.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/localized_text.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace screens::onboarding::testing {

// A choice element that shows nothing; enough for the pages' logic.
class PlainChoice final : public ChoiceElement {
public:
    // Counts the calls to SetSelectionState for either value of its argument, so deselecting adds
    // to it as well.
    int shown = 0;

protected:
    void SetSelectionState(bool) override { ++shown; }
};

class ViewTest : public engine::testing::TweenSceneTest {
protected:
    static constexpr float Step = 1.0f / 60;

    void SetUp() override {
        TweenSceneTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("onboarding-views-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder is named after the test, so a run that ended early may have left its files
        // there; clearing them keeps old preferences out of this run.
        std::filesystem::remove_all(folder);
        preferences = std::make_unique<engine::PreferenceStore>(folder);
        // PlayerPrefs gets a plain pointer while the fixture keeps ownership, so it has to be
        // detached before the store is destroyed.
        foundation::PlayerPrefs::Use(preferences.get());
        foundation::NextFrameCall::Initialize();
        // The sink captures `this`, so the previous one must be put back before the fixture goes
        // away. Messages below Warning are dropped.
        _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level >= engine::LogLevel::Warning) logged.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Log::SetSink(_previous);
        foundation::NextFrameCall::Reset();
        // The base teardown runs while the store is still in use, so code that it triggers can
        // still reach preferences. The store is then detached, destroyed, and only after that is
        // its folder deleted.
        TweenSceneTest::TearDown();
        foundation::PlayerPrefs::Use(nullptr);
        preferences.reset();
        std::filesystem::remove_all(folder);
    }

    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        return scenes->ActiveScene().CreateObject(name, &parent);
    }
    // Attaches T with `setup` applied before it wakes.
    template <class T>
    T& Attach(engine::SceneObject& object, const std::function<void(T&)>& setup = {}) {
        auto made = engine::New<T>();
        // The pointer is taken before the move, because `made` gives up its reference when the
        // object receives the component.
        T* raw = made.Raw();
        if (setup) setup(*raw);
        object.AttachComponent(std::move(made), false);
        raw->Awaken();
        return *raw;
    }
    PlainChoice& Choice(engine::SceneObject& parent, const std::string& key) {
        auto& object = Child(parent, key);
        auto& choice = Attach<PlainChoice>(object);
        // The key also names the object and is pasted into the JSON as it is, so it must need no
        // escaping: `reading` becomes {"choice":"reading"}. It is assigned after Attach, so the
        // element has already woken without it.
        choice.ChoiceKey = engine::ReadJson<core::onboarding::OnboardingChoiceKey>(R"({"choice":")" + key + "\"}");
        return choice;
    }
    void RunFor(float seconds) { TweenSceneTest::RunFor(seconds, Step); }

    // A text laid out with the app's font.
    engine::UiText& PlainText(engine::SceneObject& object, const std::string& text = {}) {
        // Loading happens once per fixture, and later texts of the same test reuse the library.
        if (!fonts) {
            fonts = engine::New<engine::FontLibrary>();
            fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        }
        auto& made = object.AddComponent<engine::UiText>(fonts);
        made.SetText(text);
        return made;
    }
    // A localized label whose texts are `texts`, or its key in brackets.
    ui::tools::LocalizedText& Label(engine::SceneObject& object) {
        PlainText(object);
        auto& label = object.AddComponent<ui::tools::LocalizedText>();
        label.Construct(texts);
        return label;
    }
    static std::string Shown(ui::tools::LocalizedText& label) { return label.Text().Text(); }

    engine::Ref<engine::FontLibrary> fonts;
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();

    // A skeleton whose clips have these lengths.
    static engine::Ref<engine::SkeletonData> Clips(const std::map<std::string, float>& clips) {
        auto data = engine::New<engine::SkeletonData>();
        data->name = "test";
        data->bones.push_back({});
        data->bones.back().name = "root";
        data->skins.push_back({});
        data->skins.back().name = "default";
        for (auto& [name, duration] : clips) {
            engine::AnimationData clip;
            clip.name = name;
            clip.duration = duration;
            data->animations.push_back(clip);
        }
        return data;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::vector<std::string> logged;

private:
    engine::Log::Sink _previous;
};

}  // namespace screens::onboarding::testing
