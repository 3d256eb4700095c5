// The general question as a flow names it: made by the question factory from its shipped template
// in the baked pack, with the page of the child's age and skill level playing its clip, the page
// dots, an answer by tap, and the hourglass and confetti before the page goes. The shots go to
// $PELLO_PICTURES when it is set.
#include "cmake/build_tree.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/particles/particle_types.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/video/video_types.hpp"
#include "engine/window/window.hpp"
#include "foundation/patterns/service_container.hpp"
#include "screens/onboarding/testing/template_pack.hpp"
#include "screens/questions/general_question.hpp"
#include "screens/questions/question_factory.hpp"
#include "screens/questions/question_records.hpp"
#include "screens/questions/tests/question_view_fixture.hpp"
#include "ui/layout/layout_types.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/large_text_view.hpp"
#include "ui/tools/motion_views.hpp"
#include "ui/tools/snapped_scroll_view.hpp"
#include "ui/tools/state_button.hpp"
#include "ui/tools/video_controllers.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace screens::questions {
namespace {

using onboarding::testing::TemplatePack;
using onboarding::testing::TemplateViews;

using Requests = std::vector<std::string>;

// Account data with nothing but an age in it. The age can be changed at any time: the controllers
// get this same shared object through QuestionServices, so Start writes a new age here rather than
// making a new provider. The names and the flow ID are empty, and the list of quiz answers has no
// entries.
class AgedMetaData final : public core::web_onboarding::IUserMetaDataProvider {
public:
    int32_t age = 0;
    const std::string& FlowId() const override { return _none; }
    std::string KidName() const override { return {}; }
    const std::string& ReceivedKidName() const override { return _none; }
    int32_t KidAge() const override { return age; }
    const std::vector<core::web_onboarding::QuizAnswerData>& QuizAnswers() const override { return _answers; }
    void Dispose() override {}

private:
    std::string _none;
    std::vector<core::web_onboarding::QuizAnswerData> _answers;
};

// The shipped English texts of the questions.
void ReadEnglishTexts(ui::localization::testing::BracketTexts& texts) {
    // The key ends at the first ": ", so "a: b: c" gives key "a" and text "b: c". Lines without
    // that separator are skipped before line[0] is looked at, which also covers empty lines. A
    // file that can't be opened adds no texts and raises no error.
    std::ifstream file(pello::build_tree::Source() / "screens/questions/content/texts.en.txt");
    for (std::string line; std::getline(file, line);)
        if (auto colon = line.find(": "); colon != std::string::npos && line[0] != '#')
            texts.texts[line.substr(0, colon)] = line.substr(colon + 2);
}

class GeneralQuestionTemplateTest : public testing::QuestionViewTest {
protected:
    // The component types are registered before the factory exists, since its views come from
    // templates that hold such components. The registry is global, so when both tests run in one
    // process the same types are registered again for the second one.
    void SetUp() override {
        QuestionViewTest::SetUp();
        auto& pack = TemplatePack::Get();
        pack.Window().MakeCurrent();
        auto& registry = engine::TypeRegistry::Global();
        engine::RegisterSceneRenderTypes(registry);
        engine::RegisterParticleTypes(registry);
        engine::RegisterVideoTypes(registry);
        ui::buttons::RegisterButtonTypes(registry);
        ui::layout::RegisterLayoutTypes(registry);
        ui::tools::RegisterTextTypes(registry);
        ui::tools::RegisterStateButtonTypes(registry);
        ui::tools::RegisterSnappedScrollTypes(registry);
        ui::tools::RegisterMotionTypes(registry);
        ui::tools::RegisterVideoControllerTypes(registry);
        render = std::make_unique<engine::RenderSystem>(*runtime, pack.Window());
        render->SetPresents(false);
        render->SetPictures(pack.ContentRef().Raw());
        ReadEnglishTexts(*texts);
        // The page's language followers (mirrored in Arabic) find the texts in the app's container.
        foundation::ServiceContainer::Instance().AddService<services::localization::ILocalizationSystem>(texts);
        // The questions get their services through this container. The provider and the texts are
        // shared with the fixture, so a change a test makes to metaData reaches controllers made
        // earlier too.
        QuestionServices services;
        services.formatParameters = format;
        services.localization = texts;
        services.userMetaData = metaData;
        services.uiContext = &context;
        auto container = engine::New<engine::Container>("Questions");
        container->Bind<QuestionServices>().FromInstance(services);
        factory.emplace(container, std::make_shared<TemplateViews>(scenes->ActiveScene()));
    }
    // Undoes SetUp from the top down: controllers first, then the factory that made them, then one
    // frame while the renderer still exists. The renderer was built on *runtime, so it goes before
    // QuestionViewTest::TearDown. The localization service sits in a process-wide container and
    // would otherwise stay there for the next test.
    void TearDown() override {
        kept.clear();
        factory->Dispose();
        factory.reset();
        runtime->Step(1.0f / 60);
        render.reset();
        foundation::ServiceContainer::Instance().RemoveService<services::localization::ILocalizationSystem>();
        QuestionViewTest::TearDown();
    }
    // The flow's only question: the general question at `level`.
    static std::shared_ptr<QuestionsFlow> Flow(int level, bool loading) {
        // The question is written as flow JSON and read by QuestionSettingsReader, so the settings
        // take the same path as those of a real flow instead of being filled in by hand.
        auto flow = nlohmann::json::parse(R"({"Id": "general", "ProgressCount": 1,
            "Questions": [{"Id": "learning_block", "PageTopic": "learning_block", "ViewSettings": {
                "PrefabId": "question_general", "QuestionType": "GeneralQuestion",
                "Settings": {"IsBackAvailable": false}}}]})");
        // This has to be a reference into the document. With a copy, the level and the loading
        // flag would be missing from the flow that ReadFlow gets.
        auto& settings = flow["Questions"][0]["ViewSettings"]["Settings"];
        settings["SkillLevel"] = level;
        settings["ShowLoadingOnComplete"] = loading;
        return QuestionSettingsReader::ReadFlow(flow);
    }
    // Makes a question from flow JSON to an initialized controller. The age is set first because
    // it decides the page, and Follow comes before Initialize so that the requests are recorded
    // from the start. The returned reference stays valid until TearDown clears `kept`; the cast
    // throws if the factory made another kind of controller.
    GeneralQuestionController& Start(int age, int level, bool loading) {
        metaData->age = age;
        auto flow = Flow(level, loading);
        const auto& question = *flow->Questions.at(0);
        auto made = factory->Create(question.ViewSettings, *flow->Id, "SignInSuccess");
        kept.push_back(made);
        Follow(*made);
        made->Initialize(question.ViewSettings.Settings);
        return dynamic_cast<GeneralQuestionController&>(*made);
    }
    // Looks up a path below the view's own object. A wrong path throws with its name in the
    // message, so a renamed template object fails the test readably instead of through a null
    // pointer.
    static engine::SceneObject& At(const GeneralQuestionView& view, const std::string& path) {
        auto* found = view.Owner().Find(path);
        if (!found) throw std::logic_error("no " + path);
        return *found;
    }
    static std::vector<bool> DotsOn(const GeneralQuestionView& view) {
        std::vector<bool> on;
        for (const char* dot : {"Main/Dots/Dot1/On", "Main/Dots/Dot2/On", "Main/Dots/Dot3/On"})
            on.push_back(At(view, dot).ActiveSelf());
        return on;
    }
    // Steps one frame before reading the screen, so that the latest changes are drawn. That step
    // also moves the clock by 1/60 second, which adds to the waits around it. Without
    // PELLO_PICTURES the picture goes to the test framework's temporary folder.
    engine::Image Shot(const std::string& name) {
        runtime->Step(1.0f / 60);
        auto image = render->GetRenderer().ReadScreen(TemplatePack::Get().Window().Size());
        const char* folder = std::getenv("PELLO_PICTURES");
        image.SavePng(std::filesystem::path(folder ? folder : ::testing::TempDir()) / (name + ".png"));
        return image;
    }

    std::shared_ptr<AgedMetaData> metaData = std::make_shared<AgedMetaData>();
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    testing::RecordingContext context;
    std::unique_ptr<engine::RenderSystem> render;
    // Optional because it can't be built until SetUp has filled the container, and because
    // TearDown must end it at a set point, before the last frame.
    std::optional<QuestionFactory> factory;
    std::vector<engine::Ref<IQuestionController>> kept;
};

TEST_F(GeneralQuestionTemplateTest, TheChildsAgeAndLevelPickThePageWhoseClipPlaysUnderItsDots) {
    // `page` is an object name under Main/Pages and `block` the name sent to analytics. They are
    // checked apart because they don't map one to one: TraceLettersEarly reports trace_letters, as
    // does the page TraceLetters for older children.
    struct Case {
        int age;
        int level;
        std::string page, block;
        std::vector<bool> dots;
    };
    // Age 0 means the age is unknown and gets a page of its own choice, not one for the youngest.
    // In `dots`, level 0 expects none of the On objects active, level 1 the second and level 2 the
    // third.
    for (const auto& [age, level, page, block, dots] :
         {Case{2, 0, "SayWord", "say_word", {false, false, false}},
          Case{1, 2, "MatchSeen", "match_seen", {false, false, true}},
          Case{4, 1, "TraceLettersEarly", "trace_letters", {false, true, false}},
          Case{0, 2, "SortThings", "sort_things", {false, false, true}},
          Case{7, 0, "KnowLetters", "know_letters", {false, false, false}},
          Case{13, 2, "CountThings", "count_things", {false, false, true}}}) {
        SCOPED_TRACE(page);
        auto& question = Start(age, level, false);
        EXPECT_EQ(question.ShownAnalytics()["block_name"], block);
        Wait(0.5f);
        auto& view = *question.View();
        ASSERT_EQ(view.ActiveView(), &At(view, "Main/Pages/" + page));
        int shown = 0;
        // Counting the active children catches a page left on beside the right one, which the
        // check of ActiveView alone would miss.
        for (const auto& child : At(view, "Main/Pages").Children()) shown += child->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << "one page of the nine";
        EXPECT_EQ(DotsOn(view), dots);
        auto* clip = At(view, "Main/Pages/" + page + "/Clip").GetComponent<ui::tools::VideoController>();
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->IsPlaying()) << "the clip plays once prepared";
        EXPECT_FALSE(At(view, "Main/Pages/" + page + "/Clip/Cover").ActiveSelf());
        EXPECT_FALSE(At(view, "Spinner").ActiveSelf());
        EXPECT_FALSE(At(view, "Confetti").ActiveSelf());
        if (age == 4) Shot("general_question_age4_level1");
        Tap(*view.Owner().Find("Main/Next")->GetComponent<ui::buttons::UIButton>());
        Wait(0.2f);
        EXPECT_EQ(requests, Requests{"complete"});
        EXPECT_EQ(question.Answers(), std::vector<std::string>{"next"});
        // The controller only asks to be completed; the flow that would answer is played by the
        // test, which calls Complete itself.
        question.Complete();
        EXPECT_FALSE(view.Owner().ActiveSelf()) << "without the loading the page goes with its answer";
        EXPECT_FALSE(clip->IsPlaying());
        // The recorded requests belong to the fixture, so without this the next round would find
        // two "complete" entries instead of one.
        requests.clear();
    }
}

TEST_F(GeneralQuestionTemplateTest, WithTheLoadingTheAnswerGivesWayToTheHourglassThenConfettiOverTheReopenedWindow) {
    auto& question = Start(6, 1, true);
    EXPECT_EQ(question.CompletedAnalytics()["block_name"], "trace_letters");
    Wait(0.5f);
    auto& view = *question.View();
    EXPECT_EQ(view.ActiveView(), &At(view, "Main/Pages/TraceLetters"));
    Tap(*view.Owner().Find("Main/Next")->GetComponent<ui::buttons::UIButton>());
    Wait(0.2f);
    EXPECT_EQ(requests, Requests{"complete"});
    question.Complete();
    // An assertion that stops the test, because the next line indexes the list.
    ASSERT_EQ(context.shown.size(), 1u);
    EXPECT_EQ(context.shown[0].second, "SignInSuccess") << "the window below opens again for the parent";
    EXPECT_TRUE(view.Owner().ActiveSelf());
    EXPECT_FALSE(At(view, "Main").ActiveSelf());
    EXPECT_TRUE(At(view, "Spinner").ActiveSelf());
    Shot("general_question_loading");
    // With the frame stepped by Shot, a little over two seconds have passed since Complete, enough
    // for the hourglass to give way to the confetti. The later waits of 1.2 and 2.9 seconds bring
    // the total to about 6.1, past the end of the page.
    Wait(2);
    EXPECT_FALSE(At(view, "Spinner").ActiveSelf());
    auto& confetti = At(view, "Confetti");
    EXPECT_TRUE(confetti.ActiveSelf());
    EXPECT_GT(confetti.GetComponent<engine::ParticleSystem>()->ParticleCount(), 0u);
    Wait(1.2f);
    Shot("general_question_confetti");
    Wait(2.9f);
    EXPECT_FALSE(view.Owner().ActiveSelf()) << "the page goes after the confetti";
}

}  // namespace
}  // namespace screens::questions
