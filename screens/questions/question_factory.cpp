/*
 * Turns a question type into a ready controller with its view. The constructor fills a table of
 * builders, which are only stored then; Create picks one and runs it with a context holding the
 * factory, the prefab id as asset key and the place the flow came from. The builder makes the view
 * from that key and takes what else it needs from Services, which resolves the shared services on
 * first use and keeps them. Builders registered through AddBuilder live in one table for the whole
 * process and win over the factory's own.
 */
#include "screens/questions/question_factory.hpp"

#include "core/audio/audio_controller.hpp"
#include "engine/scene/scene_object.hpp"
#include "integrations/outbox/opened_links.hpp"
#include "integrations/store_review/system_volume.hpp"
#include "menu/entry/menu_music.hpp"
#include "screens/questions/general_question.hpp"
#include "screens/questions/learning_plan_questions.hpp"
#include "screens/questions/learning_profile_questions.hpp"
#include "screens/questions/leaving_questions.hpp"
#include "screens/questions/profile_questions.hpp"
#include "screens/questions/single_select_question.hpp"
#include "screens/questions/speech_listening_questions.hpp"
#include "screens/questions/speech_practice_questions.hpp"
#include "screens/questions/speech_questions.hpp"
#include "screens/questions/timed_questions.hpp"
#include "services/audio/audio_volume.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/tools/localized_text.hpp"

#include <stdexcept>

namespace screens::questions {
namespace {

// Created on the first call, so a builder can be registered before any factory exists, and
// factories already built see it too.
std::map<QuestionType, QuestionFactory::Builder>& AddedBuilders() {
    static std::map<QuestionType, QuestionFactory::Builder> builders;
    return builders;
}

}  // namespace

QuestionFactory::QuestionFactory(engine::Ref<engine::Container> diContainer,
                                 std::shared_ptr<ui::core::IViewFactory> viewFactory)
    : _container(std::move(diContainer)), _viewFactory(std::move(viewFactory)) {
    // Tests the members, not the parameters, which have been moved from by now.
    if (!_container) throw std::invalid_argument("diContainer");
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
    // Resolves nothing from the container: the builders ask for services when they run, so
    // QuestionServices may be bound after the factory is made, but before the first question.
    AddBuilders();
}

// A second registration for the same type replaces the first.
void QuestionFactory::AddBuilder(QuestionType type, Builder builder) { AddedBuilders()[type] = std::move(builder); }

// Asks about the exact type. False does not mean that Create fails, as it still falls back to the
// Default builder.
bool QuestionFactory::HasBuilder(QuestionType type) const {
    return _builders.contains(type) || AddedBuilders().contains(type);
}

// Fills the gaps once, on the first call, and returns the kept result afterwards, so an optional
// service bound later is not picked up. A field already set in the bound QuestionServices is left
// alone; one that is neither set nor bound stays empty, and the controllers receive it that way.
const QuestionServices& QuestionFactory::Services() {
    if (!_services) {
        if (!_container->HasBinding<QuestionServices>())
            throw std::logic_error("The questions need QuestionServices bound in the container");
        _services = _container->Resolve<QuestionServices>();
        auto& s = *_services;
        if (!s.formatParameters) throw std::logic_error("The questions need the format parameters");
        if (!s.openUrl) s.openUrl = &integrations::OpenedLinks::Open;
        // Only the raw pointer is kept, so the context must be owned elsewhere for as long as
        // questions use it. The same goes for the music player and the audio controller below.
        if (!s.uiContext)
            if (auto context = _container->TryResolve<std::shared_ptr<ui::core::IUIContext>>())
                s.uiContext = context->get();
        if (!s.music)
            if (auto music = _container->TryResolve<menu::entry::MenuBackgroundMusicPlayer>()) s.music = music.Raw();
        if (!s.audio)
            if (auto audio = _container->TryResolve<engine::Handle<core::audio::AudioController>>())
                s.audio = audio->TryGet();
        if (!s.systemVolume)
            if (auto volume = _container->TryResolve<std::shared_ptr<integrations::ISystemVolume>>())
                s.systemVolume = *volume;
        // The function holds its own share of the volume object and reads it at each call, so a
        // volume changed later is seen.
        if (!s.soundsVolume)
            if (auto volume = _container->TryResolve<std::shared_ptr<services::audio::AudioVolume>>())
                s.soundsVolume = [volume = *volume] { return volume->SoundsVolume(); };
    }
    return *_services;
}

void QuestionFactory::GiveServices(engine::SceneObject& root) {
    const auto& s = Services();
    // Without localization the texts are passed over, while the views below still get their
    // services. A text constructed earlier keeps what it was given.
    if (s.localization)
        for (auto* text : root.GetComponentsInChildren<ui::tools::LocalizedText>(true))
            if (!text->IsConstructed()) text->Construct(s.localization);
    for (auto* view : root.GetComponentsInChildren<QuestionView>(true)) view->Construct(s.view);
    // These two view types take the audio controller in a pass of their own, so a new view type
    // that plays sounds needs its own line here.
    for (auto* view : root.GetComponentsInChildren<CountDownQuestionView>(true)) view->Construct(s.audio);
    for (auto* view : root.GetComponentsInChildren<SpeechOutroQuestionView>(true)) view->Construct(s.audio);
}

engine::Ref<IQuestionController> QuestionFactory::Create(const QuestionViewSettings& viewSettings,
                                                         const std::string& flowId, const std::string& from) {
    // Lives only for this call: a builder must hand on copies of what its controller keeps, not a
    // reference to the context.
    BuildContext context{*this, viewSettings.PrefabId, flowId, from};
    auto build = [&](QuestionType type) -> const Builder* {
        // Added builders come first, so registering one for a built-in type overrides it, Default
        // included.
        if (auto added = AddedBuilders().find(type); added != AddedBuilders().end()) return &added->second;
        if (auto own = _builders.find(type); own != _builders.end()) return &own->second;
        return nullptr;
    };
    const Builder* builder = build(viewSettings.QuestionType);
    // A type found in neither table is shown as a Default question with its own prefab: the view
    // comes from the asset key, not from the type.
    if (!builder) builder = build(QuestionType::Default);
    if (!builder)
        throw std::invalid_argument("Unsupported question type: " + engine::EnumName(viewSettings.QuestionType));
    return (*builder)(context);
}

// Disposes the view factory, which is shared with whoever else holds it; the builders and the
// resolved services stay.
void QuestionFactory::Dispose() { _viewFactory->Dispose(); }

// A new question type needs an entry here or one through AddBuilder; otherwise Create quietly
// treats it as Default. The lambdas must not call Services while the table is being filled, as
// this runs in the constructor, when QuestionServices may not be bound yet.
void QuestionFactory::AddBuilders() {
    using enum QuestionType;
    using Context = BuildContext;
    auto format = [](Context& c) { return c.factory.Services().formatParameters; };
    // Makes a new model for each question over the shared onboarding storage and profiles manager,
    // so what the Age question saves and what AgeSpecific reads stay in the same place.
    auto ageModel = [](Context& c) {
        const auto& s = c.factory.Services();
        return std::make_shared<onboarding::AgePageModel>(s.view.onBoardingStorage, s.view.profilesManager);
    };
    // The save key is captured as a bare pointer and used when the builder runs, long after this
    // function has returned, so pass string literals only.
    auto singleSelect = [format](bool disableMusic, const char* saveKey) -> Builder {
        return [format, disableMusic, saveKey](const Context& c) -> engine::Ref<IQuestionController> {
            // The cast is well defined because Create's context is not a const object; it is
            // needed as MakeView and the helpers are reached through a mutable context.
            auto& context = const_cast<Context&>(c);
            return engine::New<SingleSelectQuestionController>(
                &context.factory.MakeView<SingleSelectQuestionView>(c.assetKey), format(context),
                context.factory.Services().music, disableMusic, saveKey);
        };
    };
    // Wraps a lambda that takes a mutable context and returns its own controller type into the
    // common Builder signature.
    auto withView = [](auto make) -> Builder {
        return [make](const Context& c) -> engine::Ref<IQuestionController> { return make(const_cast<Context&>(c)); };
    };

    // Uses the two base classes as they are, and also serves types that have no builder.
    _builders[Default] = withView([format](Context& c) {
        return engine::New<QuestionController<QuestionView, QuestionSettings>>(
            &c.factory.MakeView<QuestionView>(c.assetKey), format(c));
    });
    // The opener given here and to RedirectUrl is the bound one, or OpenedLinks::Open when
    // Services found none.
    _builders[ReviewGate] = withView([format](Context& c) {
        return engine::New<ReviewGateQuestionController>(&c.factory.MakeView<QuestionView>(c.assetKey), format(c),
                                                         c.factory.Services().openUrl);
    });
    _builders[RedirectUrl] = withView([format](Context& c) {
        return engine::New<RedirectController>(&c.factory.MakeView<QuestionView>(c.assetKey), format(c),
                                               c.factory.Services().openUrl);
    });
    _builders[Name] = withView([format](Context& c) {
        const auto& s = c.factory.Services();
        auto model = std::make_shared<onboarding::NamePageModel>(s.view.onBoardingStorage, s.view.profilesManager,
                                                                 s.view.childrenDataProvider);
        return engine::New<NameQuestionController>(&c.factory.MakeView<NameQuestionView>(c.assetKey), format(c), model);
    });
    // Uses the plain QuestionView: the age arrives as an ordinary answer text, which the
    // controller turns into a number of years and saves through the model.
    _builders[Age] = withView([format, ageModel](Context& c) {
        return engine::New<AgeQuestionController>(&c.factory.MakeView<QuestionView>(c.assetKey), format(c),
                                                  ageModel(c));
    });
    _builders[AgeSpecific] = withView([format, ageModel](Context& c) {
        return engine::New<AgeSpecificQuestionController>(&c.factory.MakeView<AgeSpecificQuestionView>(c.assetKey),
                                                          format(c), ageModel(c));
    });
    _builders[FakeLoading] = withView([format](Context& c) {
        return engine::New<FakeLoadingQuestionController>(&c.factory.MakeView<QuestionView>(c.assetKey), format(c));
    });
    // No view: the question only reopens the current window.
    _builders[OpenScreen] = withView(
        [](Context& c) { return engine::New<OpenScreenQuestionController>(c.factory.Services().uiContext, c.from); });
    _builders[Transition] = withView([format](Context& c) {
        return engine::New<TransitionQuestionController>(&c.factory.MakeView<TransitionQuestionView>(c.assetKey),
                                                         format(c));
    });
    // The controller gets no audio; the view receives it in GiveServices.
    _builders[CountDown] = withView([format](Context& c) {
        return engine::New<CountDownController>(&c.factory.MakeView<CountDownQuestionView>(c.assetKey), format(c));
    });
    // The flag is disableMusic: false here and for LearningPlanSelection, true for
    // ChildAvailability.
    _builders[DailyPractice] = singleSelect(false, "DailyPractice");
    _builders[ChildAvailability] = singleSelect(true, "ChildAvailability");
    // Shares its view class with Transition; only the controller differs, taking the music, the UI
    // context and the flow's origin as well.
    _builders[TransitionToGameSelection] = withView([format](Context& c) {
        const auto& s = c.factory.Services();
        return engine::New<GameSelectionTransitionQuestionController>(
            &c.factory.MakeView<TransitionQuestionView>(c.assetKey), format(c), s.music, s.uiContext, c.from);
    });
    _builders[LearningPlanSelection] = singleSelect(false, "LearningPlanSelection");
    // Needs the UI context and the origin because this question ends by showing the current window
    // again, not by a completion request.
    _builders[Loading] = withView([format](Context& c) {
        return engine::New<LoadingQuestionController>(&c.factory.MakeView<LoadingQuestionView>(c.assetKey), format(c),
                                                      c.factory.Services().uiContext, c.from);
    });

    // A new model of the account's web-onboarding answers for each question.
    auto profile = [](Context& c) {
        const auto& s = c.factory.Services();
        return std::make_shared<LearningProfileModel>(s.userMetaData, s.view.childrenDataProvider, s.localization);
    };
    _builders[LearningPlanIntro] = withView([format](Context& c) {
        return engine::New<LearningPlanIntroController>(&c.factory.MakeView<LearningPlanIntroQuestionView>(c.assetKey),
                                                        format(c));
    });
    // The five skills share one view class and one controller class. The loop variable is not
    // captured, so the controller is not told its skill; differences come from the prefab and the
    // settings.
    for (auto skill : {TraceLetters, LearnFoodNames, FindColors, LearnNumbers, TraceNumbers})
        _builders[skill] = withView([format](Context& c) {
            return engine::New<LearningPlanQuestionController>(
                &c.factory.MakeView<LearningPlanQuestionView>(c.assetKey), format(c));
        });
    _builders[StartLearningPlan] = withView([format](Context& c) {
        return engine::New<LearningPlanStartQuestionController>(
            c.factory.Services().uiContext, &c.factory.MakeView<LearningPlanStartQuestionView>(c.assetKey), format(c),
            c.from);
    });
    // Builds a RangedAgeLearningProfileModel from the same three services, where the other plan
    // questions use the `profile` helper.
    _builders[LearningProfile] = withView([format](Context& c) {
        const auto& s = c.factory.Services();
        auto model = std::make_shared<RangedAgeLearningProfileModel>(s.userMetaData, s.view.childrenDataProvider,
                                                                     s.localization);
        return engine::New<LearningProfileQuestionController>(
            &c.factory.MakeView<LearningProfilePlanQuestionView>(c.assetKey), format(c), model);
    });
    // Takes a function, not a finished model, so that each question gets a model made when it is
    // built.
    auto skillBars = [format](std::function<std::shared_ptr<ISkillBarsModel>(Context&)> model) -> Builder {
        return [format, model](const Context& given) -> engine::Ref<IQuestionController> {
            auto& c = const_cast<Context&>(given);
            const auto& s = c.factory.Services();
            return engine::New<SkillBarsQuestionController>(&c.factory.MakeView<SkillBarsQuestionView>(c.assetKey),
                                                            format(c), model(c), s.uiContext, c.from, s.localization);
        };
    };
    for (auto horizon : {SevenDays, OneMonth, ThreeMonths})
        _builders[horizon] = skillBars([profile](Context& c) { return std::make_shared<SkillBarsModel>(profile(c)); });
    // Unlike the three horizons above, the model also takes two fixed texts. The second equals the
    // save key given to the LearningPlanSelection question, so check both places before renaming
    // either.
    _builders[SkillBars] = skillBars([profile](Context& c) {
        return std::make_shared<SkillBarsFixedPracticeTimeModel>(profile(c), "20", "LearningPlanSelection");
    });
    _builders[GeneralQuestion] = withView([format](Context& c) {
        const auto& s = c.factory.Services();
        return engine::New<GeneralQuestionController>(&c.factory.MakeView<GeneralQuestionView>(c.assetKey), format(c),
                                                      s.userMetaData, s.uiContext, c.from);
    });
    // The five plan days share one builder.
    auto dayGame = withView([format, profile](Context& c) {
        return engine::New<LearningPlanPersonalizedController>(
            &c.factory.MakeView<PersonalizedLearningPlanQuestionView>(c.assetKey), format(c), profile(c));
    });
    // Each day stores a copy of the builder, not a shared controller: running it still makes a new
    // view, controller and profile model.
    for (auto day : DayGameTypes) _builders[day] = dayGame;

    _builders[Greeting] = withView([format](Context& c) {
        return engine::New<SpeechIntroController>(&c.factory.MakeView<SpeechIntroQuestionView>(c.assetKey), format(c),
                                                  c.factory.Services().music);
    });
    _builders[SpeechIntroduction] = withView([format](Context& c) {
        return engine::New<SpeechIntroductionController>(&c.factory.MakeView<QuestionView>(c.assetKey), format(c),
                                                         c.factory.Services().music);
    });
    _builders[SpeechRecognitionPermission] = withView([format](Context& c) {
        const auto& s = c.factory.Services();
        return engine::New<SpeechPermissionController>(
            &c.factory.MakeView<SpeechFakePermissionQuestionView>(c.assetKey), format(c), s.uiContext, s.music);
    });
    // The outro reopens the window the flow came from; great job goes on within the flow.
    for (auto [type, reopen] : {std::pair{SpeechOutro, true}, std::pair{GreatJob, false}})
        _builders[type] = withView([format, reopen](Context& c) {
            const auto& s = c.factory.Services();
            return engine::New<SpeechOutroController>(&c.factory.MakeView<SpeechOutroQuestionView>(c.assetKey),
                                                      format(c), s.music, s.uiContext, c.from, reopen);
        });
    // Speech recognition has no fallback, so a question that needs it throws when it is built, not
    // later on the screen. `type` only names the question in the message.
    auto speech = [](Context& c, const char* type) {
        const auto& s = c.factory.Services();
        if (!s.speechRecognition) throw std::logic_error(std::string("The ") + type + " needs the speech recognition");
        return s.speechRecognition();
    };
    // Either volume may be empty here, when it was neither set nor bound.
    auto volumes = [](Context& c) {
        const auto& s = c.factory.Services();
        return PlaybackVolumes{s.systemVolume, s.soundsVolume};
    };
    _builders[PracticeSpeechWithListening] = withView([format, speech, volumes](Context& c) {
        const auto& s = c.factory.Services();
        return engine::New<SpeechPractiseVideoController>(
            &c.factory.MakeView<SpeechPractiseVideoQuestionView>(c.assetKey), format(c), s.music,
            speech(c, "practice video"), volumes(c), s.uiContext, c.from);
    });
    _builders[SpeechVideoListening] = withView([format, speech, volumes](Context& c) {
        const auto& s = c.factory.Services();
        return engine::New<SpeechVideoListeningController>(
            &c.factory.MakeView<SpeechVideoListeningQuestionView>(c.assetKey), format(c), s.music,
            speech(c, "video-listening question"), volumes(c), s.uiContext, c.from);
    });
    // Takes no music, UI context or origin, unlike the two speech questions above.
    _builders[SpeechSoundListening] = withView([format, speech, volumes](Context& c) {
        return engine::New<SpeechSoundListeningController>(
            &c.factory.MakeView<SpeechSoundListeningQuestionView>(c.assetKey), format(c),
            speech(c, "sound-listening question"), volumes(c));
    });
    _builders[SayHello] = withView([format](Context& c) {
        const auto& s = c.factory.Services();
        // Tested before the view is made, so a missing service leaves no view behind.
        if (!s.speechRecognition) throw std::logic_error("The say-hello question needs the speech recognition");
        return engine::New<SpeechEqualizerWithOutroController>(
            &c.factory.MakeView<SpeechWithEqualizerAndOutroQuestionView>(c.assetKey), format(c), s.speechRecognition(),
            s.music);
    });
}

}  // namespace screens::questions
