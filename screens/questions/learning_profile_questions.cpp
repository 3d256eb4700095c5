/*
 * Works out what is known of the child and turns it into the texts of the profile and skill-bar
 * pages. The models combine onboarding metadata, earlier answers and localization, with fallbacks
 * for missing values, into names, age labels and text keys. A controller's Initialize passes the
 * results to its view, whose reveal then runs in detached coroutines. Keys are joined from flow,
 * age, practice time and level, so the strings in the maps must match the localization entries.
 * ReopenCurrentWindow, shared with the learning plan's start page, brings a window up beneath a
 * page that stays in front.
 */
#include "screens/questions/learning_profile_questions.hpp"

#include "core/common/text_case.hpp"
#include "core/conditions/questions_register.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "screens/onboarding/tibo_view.hpp"
#include "screens/questions/question_view_modules.hpp"
#include "screens/questions/view_tweens.hpp"
#include "ui/buttons/effect_executor.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/text_cloud.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace screens::questions {
namespace {

constexpr float NextButtonSeconds = 0.4f;

}  // namespace

// Accepts null for any of the three: the methods test each one before use and fall back to an
// empty flow and answer list, UnknownAge, or the bare text key.
LearningProfileModel::LearningProfileModel(std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> metaData,
                                           std::shared_ptr<core::profiles::IChildrenDataProvider> childrenData,
                                           std::shared_ptr<services::localization::ILocalizationSystem> localization)
    : _metaData(std::move(metaData)), _childrenData(std::move(childrenData)), _localization(std::move(localization)) {}

std::string LearningProfileModel::FlowId() const { return _metaData ? _metaData->FlowId() : std::string(); }

// Returns the stored name unless it is empty, is a default name, or equals the localized "your
// kid" text in any letter case; then that text is returned. A stored "YOUR KID" thus comes back in
// the spelling of the current language. With neither metadata nor localization the result is
// YourKidKey itself.
std::string LearningProfileModel::KidName() const {
    std::string name = _metaData ? _metaData->KidName() : std::string();
    std::string yourKid = _localization ? _localization->GetText(std::string(YourKidKey)) : std::string(YourKidKey);
    bool isDefault = name.empty() || (_childrenData && _childrenData->IsDefaultName(name)) ||
                     ::core::EqualsIgnoreCase(name, yourKid);
    return isDefault ? yourKid : name;
}

int LearningProfileModel::KidAge() const { return KidAgeOf(_metaData.get()); }

// The metadata reads 0 until an account brings an age.
int KidAgeOf(const core::web_onboarding::IUserMetaDataProvider* metaData) {
    int age = metaData ? metaData->KidAge() : 0;
    // Negative ages are treated like 0, so callers get either a positive age or UnknownAge.
    return age > 0 ? age : LearningProfileModel::UnknownAge;
}

std::vector<core::web_onboarding::QuizAnswerData> LearningProfileModel::QuizAnswers() const {
    return _metaData ? _metaData->QuizAnswers() : std::vector<core::web_onboarding::QuizAnswerData>{};
}

// Searches the groups in order and returns the label of the first that lists the age. With the map
// of RangedAgeLearningProfileModel, 4 gives "3-4" and 13 gives nothing, which leaves the fallback
// to the caller.
std::optional<std::string> LabelOfAge(const AgeLabels& labels, int age) {
    for (const auto& [ages, label] : labels)
        if (std::find(ages.begin(), ages.end(), age) != ages.end()) return label;
    return std::nullopt;
}

const AgeLabels& RangedAgeLearningProfileModel::AgeMap() {
    // An age of -1 belongs to the middle group and reads "3-4". The last group reaches to 12, so a
    // child of 9 is labelled "5-6" too.
    static const AgeLabels map{{{0, 1, 2}, "0-2"}, {{-1, 3, 4}, "3-4"}, {{5, 6, 7, 8, 9, 10, 11, 12}, "5-6"}};
    return map;
}

std::string RangedAgeLearningProfileModel::KidAgeLabel() const {
    // Ages outside the map, such as 13, take the base model's label. The argument of value_or is
    // evaluated in any case, so the base method also runs when a group matches.
    return LabelOfAge(AgeMap(), KidAge()).value_or(LearningProfileModel::KidAgeLabel());
}

const AgeLabels& SkillBarsModel::AgeMap() {
    // The same age groups as in RangedAgeLearningProfileModel, but these labels become part of a
    // localization key and are not shown as they stand. Changing one changes the keys looked up.
    static const AgeLabels map{
        {{0, 1, 2}, "1_3_years"}, {{-1, 3, 4}, "3_4_years"}, {{5, 6, 7, 8, 9, 10, 11, 12}, "5_6_years"}};
    return map;
}

const std::vector<std::string>& SkillBarsModel::LevelMap() {
    // The position is the skill level, from 0 to 2, so reordering the entries would move the
    // forecasts to other levels.
    static const std::vector<std::string> map{"in_7_days", "in_1_month", "in_3_months"};
    return map;
}

SkillBarsModel::SkillBarsModel(std::shared_ptr<LearningProfileModel> profile) : _profile(std::move(profile)) {
    if (!_profile) throw std::invalid_argument("profile");
}

// Builds the keys of the three bars, which differ only in their ending. Flow "general", age 4,
// practice answer "10" and level 1 give "forecast_general_3_4_years_10_min_day_in_1_month_bar_1",
// then the same with bar_2 and bar_3. A level outside 0 to 2 throws before anything is built.
std::vector<std::string> SkillBarsModel::GetSkillLocalizationKeys(int level) const {
    if (level < 0 || static_cast<size_t>(level) >= LevelMap().size())
        throw std::out_of_range("No skill horizon for level " + std::to_string(level));
    std::string age = LabelOfAge(AgeMap(), _profile->KidAge()).value_or("");
    std::string prefix = "forecast_" + ConvertFlowId() + "_" + age + "_" + ConvertPracticeTime() + "_" +
                         LevelMap()[static_cast<size_t>(level)] + "_";
    std::vector<std::string> keys;
    for (int bar = 1; bar <= 3; ++bar) keys.push_back(prefix + fmt::format("bar_{}", bar));
    return keys;
}

std::string SkillBarsModel::ConvertFlowId() const { return _profile->FlowId(); }

// Uses the first answer given to the daily practice question, so "15" becomes "15_min_day". With
// no answer the number part is empty.
std::string SkillBarsModel::ConvertPracticeTime() const {
    const auto& answers = core::conditions::QuestionsRegister::GetAnswers(DailyPracticeKey);
    return (answers.empty() ? std::string() : answers.front()) + "_min_day";
}

// Takes the practice time from its caller instead of the daily practice question, and the flow
// from the answer to questionId. The base constructor still refuses a null profile.
SkillBarsFixedPracticeTimeModel::SkillBarsFixedPracticeTimeModel(std::shared_ptr<LearningProfileModel> profile,
                                                                 std::string fixedPracticeTime, std::string questionId)
    : SkillBarsModel(std::move(profile)),
      _fixedPracticeTime(std::move(fixedPracticeTime)),
      _questionId(std::move(questionId)) {}

std::string SkillBarsFixedPracticeTimeModel::ConvertFlowId() const {
    const auto& answers = core::conditions::QuestionsRegister::GetAnswers(_questionId);
    // Only a single answer decides the flow: "speech" stays "speech" and any other becomes
    // "general". With none or several the profile's own flow ID is used.
    if (answers.size() != 1) return Profile().FlowId();
    return answers.front() == "speech" ? "speech" : "general";
}

std::string SkillBarsFixedPracticeTimeModel::ConvertPracticeTime() const { return _fixedPracticeTime + "_min_day"; }

void TextBlockData::Fields(engine::FieldTable<TextBlockData>& t) {
    t.Add("Key", &TextBlockData::Key);
    t.Add("TextHeader", &TextBlockData::TextHeader);
    t.Add("TextFields", &TextBlockData::TextFields);
}

void TextBlocksData::Fields(engine::FieldTable<TextBlocksData>& t) {
    t.Add("FlowId", &TextBlocksData::FlowId);
    t.Add("TextBlocks", &TextBlocksData::TextBlocks);
}

void LearningProfilePlanQuestionView::Fields(engine::FieldTable<LearningProfilePlanQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("nameText", &LearningProfilePlanQuestionView::_nameText);
    t.Add("ageText", &LearningProfilePlanQuestionView::_ageText);
    t.Add("profileTextBlocksData", &LearningProfilePlanQuestionView::_profileTextBlocksData);
    t.Add("personalizedScalableTextCloud", &LearningProfilePlanQuestionView::_personalizedScalableTextCloud);
    t.Add("scalableTextCloud", &LearningProfilePlanQuestionView::_scalableTextCloud);
    t.Add("tiboView", &LearningProfilePlanQuestionView::_tiboView);
    t.Add("faderImage", &LearningProfilePlanQuestionView::_faderImage);
    t.Add("nextButton", &LearningProfilePlanQuestionView::_nextButton);
}

// Writes name and age, finds the blocks of the flow and fills them from the answers whose ViewName
// equals the block's Key. An unknown flow throws, so each flow that uses this page needs its entry
// in the data, even if its blocks are few.
void LearningProfilePlanQuestionView::Initialize(const std::string& flowId,
                                                 const std::vector<core::web_onboarding::QuizAnswerData>& answers,
                                                 const std::string& name, const std::string& ageLabel) {
    if (auto* text = _nameText.TryGet()) text->SetText(name);
    if (auto* text = _ageText.TryGet()) text->SetText(ageLabel);
    auto blocks = std::find_if(_profileTextBlocksData.begin(), _profileTextBlocksData.end(),
                               [&](const TextBlocksData& data) { return data.FlowId == flowId; });
    if (blocks == _profileTextBlocksData.end())
        throw std::logic_error("Text blocks data not found for flowId: " + flowId);
    for (auto& block : blocks->TextBlocks) {
        // Headers show for all blocks of the flow, while the fields are hidden first and come back
        // only for given answers. A block without a matching answer is left with its header alone.
        if (auto* header = block.TextHeader.TryGet()) header->Owner().SetActive(true);
        for (auto& field : block.TextFields)
            if (auto* live = field.TryGet()) live->Owner().SetActive(false);
        auto answer = std::find_if(answers.begin(), answers.end(), [&](const core::web_onboarding::QuizAnswerData& a) {
            return a.ViewName == block.Key;
        });
        if (answer == answers.end()) continue;
        for (size_t i = 0; i < answer->AnswerIds.size(); ++i) {
            // Answers take the fields in order, and at() throws when there are more answers than
            // fields. For the key "Goals" and the ids "speech" and "math", field 0 gets
            // "Goals_speech" and field 1 gets "Goals_math".
            auto& field = block.TextFields.at(i).Get();
            field.Owner().SetActive(true);
            field.SetKey(block.Key + "_" + answer->AnswerIds[i]);
            if (i + 1 != answer->AnswerIds.size()) continue;
            // The separator after the last answer is hidden.
            auto* ownText = field.Owner().GetComponent<engine::UiText>();
            // The field's own text may be among the results and must stay visible, hence the
            // comparison. The search ends at the first other text, so further ones below the field
            // are left as they are.
            for (auto* text : field.Owner().GetComponentsInChildren<engine::UiText>(true))
                if (text != ownText) {
                    text->Owner().SetActive(false);
                    break;
                }
        }
    }
    RevealAsync().Forget();
}

// Plays the personalized cloud, then the plain one, then brings in the button. A missing cloud
// does not shorten the waits, so the button's time stays the same. The personalized cloud is
// hidden only when there is a plain one to replace it.
engine::Task<> LearningProfilePlanQuestionView::RevealAsync() {
    co_await engine::Delay(CloudDelay);
    if (auto* cloud = _personalizedScalableTextCloud.TryGet()) {
        cloud->Owner().SetActive(true);
        cloud->SetAnimationEnabled(true);
        cloud->PlayAnimation();
    }
    co_await engine::Delay(PersonalizedCloudSeconds);
    if (auto* cloud = _scalableTextCloud.TryGet()) {
        // The plain cloud is switched on before the personalized one is switched off, with no wait
        // between, so no gap is left between the two.
        cloud->Owner().SetActive(true);
        if (auto* personalized = _personalizedScalableTextCloud.TryGet()) personalized->Owner().SetActive(false);
        cloud->SetAnimationEnabled(true);
        cloud->PlayAnimation();
    }
    co_await engine::Delay(PlainCloudSeconds);
    ShowNextButton();
}

void LearningProfilePlanQuestionView::ShowNextButton() {
    if (auto* next = _nextButton.TryGet()) PopIn(next->Owner(), NextButtonSeconds);
}

void LearningProfilePlanQuestionView::ShowTiboHideAnimation() {
    if (auto* tibo = _tiboView.TryGet()) tibo->SetTiboState(onboarding::TiboState::HideInitial, true);
}

// Calls completed once the fade has ended, or right away when there is no fader; the controller
// requests completion from it, so losing that call would hold the flow on this page. An empty
// function must not be passed, as the path without a fader calls it untested.
void LearningProfilePlanQuestionView::FadeIn(float seconds, std::function<void()> completed) {
    auto* fader = _faderImage.TryGet();
    if (fader == nullptr) {
        completed();
        return;
    }
    fader->Owner().SetActive(true);
    FadeImage(*fader, 1, seconds)->OnComplete(std::move(completed));
}

LearningProfileQuestionController::LearningProfileQuestionController(
    LearningProfilePlanQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    std::shared_ptr<LearningProfileModel> model)
    : QuestionController(view, std::move(format)), _model(std::move(model)) {
    if (!_model) throw std::invalid_argument("model");
}

void LearningProfileQuestionController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    // Read once, so the page and the analytics list are made from the same answers.
    auto answers = _model->QuizAnswers();
    View()->Initialize(_model->FlowId(), answers, _model->KidName(), _model->KidAgeLabel());
    // Joins views with ";" and the ids of a view with ",". "Goals" with "speech" and "math",
    // followed by "Time" with "10", gives "Goals:speech,math;Time:10". A view without ids still
    // appears, as its name and a colon.
    std::string list;
    for (const auto& answer : answers) {
        if (!list.empty()) list += ";";
        list += answer.ViewName + ":";
        for (size_t i = 0; i < answer.AnswerIds.size(); ++i) list += (i ? "," : "") + answer.AnswerIds[i];
    }
    // Starts from a new object, so nothing of an earlier Initialize is carried over.
    _completed = Parameters::object();
    _completed["answer_list"] = list;
}

// Requests completion only after the fade, and adds nothing to the answers. The callback holds a
// handle because the controller may be gone by the time the fade ends.
void LearningProfileQuestionController::OnAnswerSelected(AnswerSelector&) {
    auto* view = View();
    if (!view) return;
    view->ShowTiboHideAnimation();
    engine::Handle<LearningProfileQuestionController> self(this);
    view->FadeIn(FadeSeconds, [self] {
        if (auto* live = self.TryGet()) live->RequestComplete();
    });
}

void SkillBar::Fields(engine::FieldTable<SkillBar>& t) {
    t.Add("skillLevels", &SkillBar::_skillLevels);
    t.Add("skillText", &SkillBar::_skillText);
    t.Add("showBarEffect", &SkillBar::_showBarEffect);
    t.Add("showSkillTextEffect", &SkillBar::_showSkillTextEffect);
}

// Switches all level objects off and then the one at this level on, so exactly one is left showing
// whatever the bar displayed before. The level must be an index into _skillLevels, otherwise at()
// throws.
void SkillBar::Initialize(const std::string& text, int level) {
    for (auto& object : _skillLevels)
        if (auto* live = object.TryGet()) live->SetActive(false);
    _skillLevels.at(static_cast<size_t>(level)).Get().SetActive(true);
    if (auto* label = _skillText.TryGet()) label->SetText(text);
}

// The text effect waits for the bar effect to finish. If either is missing it is skipped and the
// other still runs.
engine::Task<> SkillBar::ExecuteEffects() {
    if (auto* bar = _showBarEffect.TryGet()) co_await bar->ExecuteAsync();
    if (auto* text = _showSkillTextEffect.TryGet()) co_await text->ExecuteAsync();
}

void SkillBarsQuestionView::Fields(engine::FieldTable<SkillBarsQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("skillBars", &SkillBarsQuestionView::_skillBars);
    t.Add("loadingModuleView", &SkillBarsQuestionView::_loadingModuleView);
    t.Add("visual", &SkillBarsQuestionView::_visual);
}

void SkillBarsQuestionView::Initialize(const std::vector<std::string>& texts, int level) {
    if (_skillBars.size() > MaxBars) throw std::out_of_range("A skill-bars view has at most three bars");
    // Each bar needs a text at its own position, and at() throws when there are too few; spare
    // texts are ignored. All bars get the same level.
    for (size_t i = 0; i < _skillBars.size(); ++i) _skillBars[i].Get().Initialize(texts.at(i), level);
    // A second loop, so every bar has its content before the first effect starts. The tasks are
    // detached, which lets the bars animate side by side instead of one after another.
    for (auto& bar : _skillBars) bar->ExecuteEffects().Forget();
}

void SkillBarsQuestionView::HideVisual() {
    if (auto* visual = _visual.TryGet()) visual->SetActive(false);
}

engine::Task<> SkillBarsQuestionView::ShowLoadingAsync() {
    auto& module = _loadingModuleView.Get();
    // The module is activated before its sequence starts, so that the animation is visible from
    // its beginning.
    module.Owner().SetActive(true);
    co_await module.PlayCompletionSequenceAsync();
}

SkillBarsQuestionController::SkillBarsQuestionController(
    SkillBarsQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    std::shared_ptr<ISkillBarsModel> model, ui::core::IUIContext* uiContext, std::string from,
    std::shared_ptr<services::localization::ILocalizationSystem> localization)
    : QuestionController(view, std::move(format)),
      _model(std::move(model)),
      _uiContext(uiContext),
      _from(std::move(from)),
      _localizationSystem(std::move(localization)) {
    // The model and the localization are used without a test in Initialize and so are required
    // here. A null uiContext is accepted, since ReopenCurrentWindow returns early for it.
    if (!_model) throw std::invalid_argument("model");
    if (!_localizationSystem) throw std::invalid_argument("localizationSystem");
}

void SkillBarsQuestionController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    std::vector<std::string> texts;
    // SkillLevel is used twice: here it selects the time span in the text keys, and below the
    // level object shown in the bars. Level 2 gives the "in_3_months" texts and the third object
    // of each bar.
    for (const auto& key : _model->GetSkillLocalizationKeys(Settings().SkillLevel))
        texts.push_back(_localizationSystem->GetText(key));
    View()->Initialize(texts, Settings().SkillLevel);
}

void SkillBarsQuestionController::Complete() {
    // An unset ShowLoadingOnComplete counts as false, so completion then follows without the
    // loading.
    CompleteAsync(Settings().ShowLoadingOnComplete.value_or(false)).Forget();
}

// With loading, the visual is hidden and the window reopened first, so that the loading plays over
// the window the parent returns to; CompleteNow waits until it is over. Without loading, or
// without a view, CompleteNow runs straight away.
engine::Task<> SkillBarsQuestionController::CompleteAsync(bool showLoading) {
    if (showLoading)
        if (auto* view = View()) {
            engine::Handle<SkillBarsQuestionView> handle(view);
            view->HideVisual();
            ReopenCurrentWindow(_uiContext, _from, *view);
            co_await handle->ShowLoadingAsync();
        }
    CompleteNow();
}

void ReopenCurrentWindow(ui::core::IUIContext* context, const std::string& from, ui::core::BaseScreenView& staying) {
    if (context == nullptr) return;
    if (auto window = context->CurrentWindowKey())
        context->ShowScreen(*window, std::make_shared<ui::core::ScreenData>(from));
    // Comes after ShowScreen, as the screen just opened could otherwise cover the page that has to
    // stay visible. It also runs when there is no current window, but not when the context is
    // null.
    staying.BringToFront();
}

// Includes SkillBar and the text block structs, which the views hold in their lists, beside the
// views themselves.
void RegisterLearningProfileTypes(engine::TypeRegistry& registry) {
    registry.Add<TextBlockData>("TextBlockData");
    registry.Add<TextBlocksData>("TextBlocksData");
    registry.Add<LearningProfilePlanQuestionView>("LearningProfilePlanQuestionView");
    registry.Add<SkillBar>("SkillBar");
    registry.Add<SkillBarsQuestionView>("SkillBarsQuestionView");
}

}  // namespace screens::questions
