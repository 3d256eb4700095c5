/*
 * Turns the parent's stored goals into skill levels, plan summaries and a daily learning time,
 * with models that read stored answers and controllers that pass them to page views. Goals are
 * stored as text, parsed back into enum values and, through MilestoneTypeOf, tied to the milestone
 * values of the current child profile. The skill-level page fixes its list of goals in Initialize
 * and walks it with an index into a list of actions, saving the slider before each move. The goals
 * model and the skill-level model cache content tables that Dispose releases and the next use
 * loads again, so references into those tables must not be kept past Dispose.
 */
#include "screens/onboarding/learning_plan_pages.hpp"

#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "screens/onboarding/child_profile_pages.hpp"
#include "screens/onboarding/page_records.hpp"
#include "screens/onboarding/page_tasks.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace screens::onboarding {
namespace {

using core::milestones::MilestoneType;

template <class T>
void Require(const T& service, const char* name) {
    // The name becomes the start of the exception text, so a failed construction tells which
    // service was absent.
    if (!service) throw std::invalid_argument(std::string(name) + " is required");
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower has undefined behaviour for negative
    // values, which a plain char can hold for bytes above 127.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A goal by its member name in any letter case; numbers are not names.
std::optional<LearningExpectation> ParseGoal(std::string_view text) {
    auto wanted = Lower(text);
    // Walks the enum by number from 0 up to JustExploring, so the goals must stay contiguous and
    // JustExploring must stay the highest. A goal numbered above it would not be recognised when
    // stored answers are read back.
    for (int32_t value = 0; value <= static_cast<int32_t>(LearningExpectation::JustExploring); ++value) {
        auto goal = static_cast<LearningExpectation>(value);
        // Both sides are lowered, so "improvespeech" and "ImproveSpeech" give the same goal, while
        // a text such as "4" matches no member name and ends in nullopt.
        if (Lower(engine::EnumName(goal)) == wanted) return goal;
    }
    return std::nullopt;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The separator goes before each part except the first, so no trailing one appears: "a"
        // and "b" give "a,b", a single part stands alone and an empty list gives an empty text.
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

}  // namespace

// --- Goals

LearningExpectationGoalsModel::LearningExpectationGoalsModel(
    std::shared_ptr<core::onboarding::OnBoardingStorage> storage, std::shared_ptr<IOnboardingContent> content)
    : _storage(std::move(storage)), _content(std::move(content)) {
    // Only the storage is required here. The content may be null as long as nobody asks for a
    // localization key, which is where its absence is reported.
    Require(_storage, "storage");
}

const std::vector<LearningExpectation>& LearningExpectationGoalsModel::DefaultLearningExpectations() {
    // Each default has an entry in MilestoneTypeOf. The skill-level model falls back to this list
    // without filtering it again, so a default without a milestone type would make the slide code
    // throw.
    static const std::vector<LearningExpectation> defaults{LearningExpectation::ImproveAbcAndReading,
                                                           LearningExpectation::BoostMemoryAndFocus,
                                                           LearningExpectation::ImproveSpeech};
    return defaults;
}

std::vector<LearningExpectation> LearningExpectationGoalsModel::GetLearningExpectationsFromStorage() const {
    std::vector<LearningExpectation> goals;
    // An absent parameter is an ordinary case, as when the goals page was never answered, and
    // gives an empty list rather than an error.
    if (!_storage->HasParameter(OnboardingKeys::LearningExpectations)) return goals;
    for (const auto& text : _storage->GetParameter<std::vector<std::string>>(OnboardingKeys::LearningExpectations))
        if (auto goal = ParseGoal(text)) goals.push_back(*goal);
    return goals;
}

std::vector<LearningExpectation> LearningExpectationGoalsModel::GetLearningExpectations() const {
    auto goals = GetLearningExpectationsFromStorage();
    // The test is on the parsed list, so the defaults also replace a stored list whose names were
    // all unknown. Callers that must tell real answers from defaults use
    // GetLearningExpectationsWithoutDefaults.
    return goals.empty() ? DefaultLearningExpectations() : goals;
}

const std::string& LearningExpectationGoalsModel::GetLearningExpectationsLocalizationKey(LearningExpectation goal) {
    // The table is loaded once and then shared by later calls until Dispose drops it.
    if (!_localization) {
        if (!_content) throw std::logic_error("The onboarding content is not available");
        _localization = _content->LoadGoalsLocalization();
    }
    return _localization->GetLocalizationKey(goal);
}

void LearningExpectationGoalsModel::Dispose() { _localization.reset(); }

std::optional<MilestoneType> MilestoneTypeOf(LearningExpectation goal) {
    switch (goal) {
        case LearningExpectation::ImproveAbcAndReading:
            return MilestoneType::ABC;
        case LearningExpectation::PracticeBasicMath:
            return MilestoneType::Math;
        case LearningExpectation::BoostMemoryAndFocus:
            return MilestoneType::MemoryAndFocus;
        case LearningExpectation::BuildLogicalSkills:
            return MilestoneType::Logic;
        case LearningExpectation::ImproveSpeech:
            return MilestoneType::Speech;
        case LearningExpectation::CheckKidSchoolReadiness:
            return MilestoneType::Readiness;
        case LearningExpectation::StrengthenSecondLanguage:
            return MilestoneType::SecondLanguage;
        case LearningExpectation::EnhanceFineMotorSkills:
            return MilestoneType::FineMotor;
        case LearningExpectation::BuildALearningHabit:
            return MilestoneType::LearningHabit;
        case LearningExpectation::BoostVocabulary:
            return MilestoneType::Vocabulary;
        // A goal added to the enum without a case here counts as unrated: it gets no slide, and
        // the strict conversion in the adapter throws for it.
        default:
            return std::nullopt;
    }
}

// --- Skill-level model

MilestoneSkillLevelModel::MilestoneSkillLevelModel(
    std::shared_ptr<LearningExpectationGoalsModel> goals,
    std::shared_ptr<core::milestones::IMilestonesSystem> milestones,
    std::shared_ptr<core::profiles::IProfilesManager> profiles,
    std::shared_ptr<core::onboarding::OnBoardingStorage> storage,
    std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters,
    std::shared_ptr<IOnboardingContent> content)
    : _goals(std::move(goals)),
      _milestones(std::move(milestones)),
      _profiles(std::move(profiles)),
      _storage(std::move(storage)),
      _formatParameters(std::move(formatParameters)),
      _content(std::move(content)) {
    Require(_goals, "goals");
    Require(_milestones, "milestonesSystem");
    Require(_profiles, "profilesManager");
    Require(_storage, "storage");
    Require(_formatParameters, "formatParametersProvider");
    Require(_content, "content");
    // Loading the table here makes a missing asset fail while the model is built instead of in the
    // middle of a slide.
    Data();
}

const MilestoneLearningExpectationData& MilestoneSkillLevelModel::Data() {
    // After Dispose the pointer is empty, so this same line serves both the first load and any
    // reload. The second check turns a load that returned nothing into an exception, so the
    // dereference below always has a table.
    if (!_data) _data = _content->LoadSkillLevelData();
    if (!_data) throw std::runtime_error(std::string(MilestoneLearningExpectationData::AssetKey) + " is not available");
    return *_data;
}

std::vector<LearningExpectation> MilestoneSkillLevelModel::GetChoosedLearningExpectationTypes() const {
    std::vector<LearningExpectation> rated;
    for (auto goal : _goals->GetLearningExpectations())
        if (MilestoneTypeOf(goal)) rated.push_back(goal);
    // Goals without a milestone type are filtered out first. Stored JustExploring and
    // PracticeBasicMath give just PracticeBasicMath, while JustExploring alone leaves nothing and
    // gives the three defaults. The result is therefore never empty, and each goal in it can be
    // converted to a milestone type.
    return rated.empty() ? LearningExpectationGoalsModel::DefaultLearningExpectations() : rated;
}

float MilestoneSkillLevelModel::GetMilestoneLevel(MilestoneType type) {
    auto profile = _profiles->CurrentProfile();
    // Without a current profile the level is -1 too, so callers handle one "no value" result for
    // both cases.
    if (!profile) return -1;
    return _milestones->GetMilestoneValue(profile->Id(), type);
}

void MilestoneSkillLevelModel::SetMilestoneLevel(MilestoneType type, float value) {
    auto profile = _profiles->CurrentProfile();
    // Without a current profile there is nowhere to keep the value, so the slider position is
    // dropped silently.
    if (!profile) return;
    _milestones->SetMilestoneValue(profile->Id(), type,
                                   std::max(value, core::milestones::MilestonesSystem::StartValue));
}

core::formatting::FormatParameters MilestoneSkillLevelModel::GetFormatters() {
    return _formatParameters->GetParameters();
}

std::vector<LearningExpectationData> MilestoneSkillLevelModel::GetLearningExpectationsData() {
    std::vector<LearningExpectationData> data;
    // Each record is copied into the result, so the list stays usable after Dispose releases the
    // table.
    for (auto goal : GetChoosedLearningExpectationTypes()) data.push_back(GetLearningExpectationData(goal));
    return data;
}

const LearningExpectationData& MilestoneSkillLevelModel::GetLearningExpectationData(LearningExpectation goal) {
    return Data().GetLearningExpectationData(goal);
}

const std::string& MilestoneSkillLevelModel::GetHeaderTextKey(const LearningExpectationData& data) const {
    // The name is read from storage on each call, so a name entered or cleared earlier in the
    // onboarding is reflected the next time a slide is shown.
    return _storage->PlayerName().empty() ? data.HeaderWithoutKidName : data.HeaderWithKidName;
}

void MilestoneSkillLevelModel::Dispose() {
    // The goals model is shared, so this also clears the localization cached for its other users;
    // they load it again when they next need a key.
    _goals->Dispose();
    _data.reset();
}

// --- Summary model

LearningPlaySummaryModel::LearningPlaySummaryModel(std::shared_ptr<LearningExpectationGoalsModel> goals,
                                                   std::shared_ptr<core::onboarding::OnBoardingStorage> storage,
                                                   std::shared_ptr<core::profiles::IProfilesManager> profiles)
    : _goals(std::move(goals)), _storage(std::move(storage)) {
    Require(_goals, "goals");
    Require(_storage, "storage");
    Require(profiles, "profilesManager");
    // The profile is looked up once and the service is not kept, so a later switch of profile does
    // not change this summary. If there is no profile, or it yields no user data, _userData stays
    // null and Name and Age return their fallbacks.
    if (auto profile = profiles->CurrentProfile()) profile->TryToGetData(_userData);
}

std::string LearningPlaySummaryModel::Name() const { return _userData ? _userData->Name() : std::string("None"); }

int32_t LearningPlaySummaryModel::Age() const { return _userData ? _userData->Age() : 0; }

bool LearningPlaySummaryModel::HasAdhd() const {
    if (!_storage->HasParameter(OnboardingKeys::AdhdSaveKey)) return false;
    // The answer is read as raw JSON because it may be stored in two shapes. A stored true gives
    // true, ["Yes"] gives true, and ["No", "Yes"] gives false because only the first entry counts.
    // Any other shape, such as a bare string, gives false.
    auto stored = _storage->GetParameter<nlohmann::ordered_json>(OnboardingKeys::AdhdSaveKey);
    if (stored.is_boolean()) return stored.get<bool>();
    return stored.is_array() && !stored.empty() && stored.front() == "Yes";
}

bool LearningPlaySummaryModel::IsHomeschooled() const {
    static constexpr const char* HomeschoolKey = "AnswerType";
    if (!_storage->HasParameter(HomeschoolKey)) return false;
    auto answers = _storage->GetParameter<std::vector<std::string>>(HomeschoolKey);
    // The comparison is case-sensitive and looks at the first answer only. The emptiness check
    // must come first because front() on an empty vector is undefined.
    return !answers.empty() && answers.front() == "Yes";
}

std::vector<LearningExpectation> LearningPlaySummaryModel::GetLearningExpectationsWithoutDefaults() const {
    return _goals->GetLearningExpectationsWithoutDefaults();
}

// --- Milestone questions

MilestonesChoicesController::MilestonesChoicesController(
    IMilestonesChoicesPageView* view, std::shared_ptr<IMultipleChoicesModel> model,
    std::shared_ptr<core::profiles::IProfilesManager> profiles,
    std::shared_ptr<core::milestones::IMilestonesSystem> milestones)
    : MultipleChoicesController(view, std::move(model)),
      _profiles(std::move(profiles)),
      _milestones(std::move(milestones)) {
    Require(_profiles, "profilesManager");
    Require(_milestones, "milestonesSystem");
}

std::string MilestonesChoicesController::SaveKeyOf(MilestoneType type) {
    // Built from the enum member's name, so renaming a milestone type changes the key and answers
    // stored under the old one are no longer found.
    return "MilestoneType_" + engine::EnumName(type);
}

std::optional<int32_t> MilestonesChoicesController::LargestValue() {
    auto values = View().GetSelectedMilestoneValues();
    // Nothing selected is kept apart from a largest value of 0, because Complete must skip the
    // first and store the second. The check also protects the dereference below, as max_element on
    // an empty range returns the end.
    if (values.empty()) return std::nullopt;
    return *std::ranges::max_element(values);
}

void MilestonesChoicesController::Complete() {
    // The base class completes first; the milestone is then written as an extra step. With no
    // selection or no profile that step is skipped and the page still completes.
    MultipleChoicesController::Complete();
    auto largest = LargestValue();
    auto profile = _profiles->CurrentProfile();
    if (!largest || !profile) return;
    // "Not yet" answers are worth 0; the milestones system starts every area at its start value.
    _milestones->SetMilestoneValue(
        profile->Id(), View().MilestoneType(),
        std::max(static_cast<float>(*largest), core::milestones::MilestonesSystem::StartValue));
}

AnalyticsMap MilestonesChoicesController::GetInteractionData() {
    // The base map is shared and const, so it is copied before the answer is added. The value
    // reported is the raw largest one, not raised to the start value as in Complete, and no
    // selection is reported as 0.
    auto data = *MultipleChoicesController::GetInteractionData();
    data["answer_0"] = LargestValue().value_or(0);
    return std::make_shared<const nlohmann::json>(std::move(data));
}

// --- Skill levels

MilestonesSkillLevelAdapter::MilestonesSkillLevelAdapter(IMilestoneChooseSkillLevelPageView* view,
                                                         std::shared_ptr<MilestoneSkillLevelModel> model)
    : PageController(view), _model(std::move(model)) {
    Require(_model, "model");
}

// Cancels the delayed callback of BlockInvokeActions, which captures this and must not run once
// the adapter is gone.
MilestonesSkillLevelAdapter::~MilestonesSkillLevelAdapter() { _lifetime.Cancel(); }

MilestoneType MilestonesSkillLevelAdapter::ConvertLearningExpectationToMilestoneType(LearningExpectation goal) {
    auto type = MilestoneTypeOf(goal);
    // Stricter than MilestoneTypeOf: callers here need a type, so an unrated goal is an error. The
    // goals from GetChoosedLearningExpectationTypes do not reach this throw.
    if (!type) throw std::out_of_range("learningExpectation: " + engine::EnumName(goal) + " has no milestone type");
    return *type;
}

void MilestonesSkillLevelAdapter::InitializeView() {
    PageController::InitializeView();
    View().SetLearningExpectation(_model->GetLearningExpectationsData());
}

void MilestonesSkillLevelAdapter::SubscribeEvents() {
    PageController::SubscribeEvents();
    // The ids guard against a second subscription, which would move two slides on one tap.
    if (!_continue) _continue = View().ContinueClicked.Add([this] { NextAction(); });
    if (!_back) _back = View().BackClicked.Add([this] { PreviousAction(); });
}

void MilestonesSkillLevelAdapter::UnSubscribeEvents() {
    PageController::UnSubscribeEvents();
    if (_continue) View().ContinueClicked.Remove(*_continue);
    if (_back) View().BackClicked.Remove(*_back);
    // Clearing the ids lets a later SubscribeEvents attach the handlers again.
    _continue.reset();
    _back.reset();
}

void MilestonesSkillLevelAdapter::Initialize(bool canBeRevoked, const PageArguments& arguments) {
    PageController::Initialize(canBeRevoked, arguments);
    // The list is fixed for the whole visit, because the action indexes below depend on its length
    // and order.
    _learningExpectations = _model->GetChoosedLearningExpectationTypes();
    _onCompleteActions.clear();
    // Slot 0 leaves the page, slots 1 to n show a slide and the last slot completes the page. With
    // three goals there are five actions: 0 revokes, 1 to 3 show goals 0 to 2, and 4 completes.
    _onCompleteActions.emplace_back([this] { RevokePage(); });
    for (size_t i = 0; i < _learningExpectations.size(); ++i)
        _onCompleteActions.emplace_back([this] { ShowLearningExpectation(); });
    _onCompleteActions.emplace_back([this] { CompletePage(); });
    // Starts on the first slide directly instead of through InvokeCurrentAction, which would save
    // a slider value before any slide has been shown.
    _currentActionIndex = 1;
    _canInvokeActions = true;
    ShowLearningExpectation();
}

void MilestonesSkillLevelAdapter::ShowLearningExpectation() {
    // Slot 0 belongs to leaving the page, so the goal index is one less than the action index.
    auto index = _currentActionIndex - 1;
    _currentLearningExpectation = _learningExpectations.at(static_cast<size_t>(index));
    auto level = _model->GetMilestoneLevel(ConvertLearningExpectationToMilestoneType(_currentLearningExpectation));
    const auto& data = _model->GetLearningExpectationData(_currentLearningExpectation);
    // The fraction is cut toward zero, so 2.9 is shown as 2 and the -1 for a missing value stays
    // -1.
    View().ShowLearningExpectation(index, static_cast<int32_t>(std::trunc(level)), data);
    // True for the first slide and when the cloud type does not change. Three slides with cloud
    // types A, A and B pass true, true and false.
    bool force = _previousCloudType == CloudType::None || _previousCloudType == data.CloudType;
    View().UpdateCloud(data.CloudType, _model->GetHeaderTextKey(data), _model->GetFormatters(), force);
    _previousCloudType = data.CloudType;
}

void MilestonesSkillLevelAdapter::NextAction() {
    if (!_canInvokeActions) return;
    // The index moves before the save, but _currentLearningExpectation still names the slide on
    // screen, so InvokeCurrentAction stores the slider under the right goal.
    ++_currentActionIndex;
    InvokeCurrentAction();
}

void MilestonesSkillLevelAdapter::PreviousAction() {
    if (!_canInvokeActions) return;
    --_currentActionIndex;
    InvokeCurrentAction();
}

void MilestonesSkillLevelAdapter::InvokeCurrentAction() {
    // Saved for either direction, so going back or leaving the page keeps the slider value too.
    // This must happen before the action runs, since showing the next slide replaces both the
    // current goal and the view's slider.
    _model->SetMilestoneLevel(ConvertLearningExpectationToMilestoneType(_currentLearningExpectation),
                              View().SelectedValue());
    // Keeps repeated taps at either end in range. Another Back at slot 0 gives -1 and is pulled
    // back to 0, so the page is revoked again rather than indexing outside the list.
    auto index = std::clamp(_currentActionIndex, 0, static_cast<int32_t>(_onCompleteActions.size()) - 1);
    _currentActionIndex = index;
    // The block starts before the action, so a tap raised while the action runs is already
    // ignored.
    BlockInvokeActions();
    _onCompleteActions.at(static_cast<size_t>(index))();
}

void MilestonesSkillLevelAdapter::BlockInvokeActions() {
    _canInvokeActions = false;
    RunAfterDelay(InvokeBlockSeconds, _lifetime.Token(), [this] { _canInvokeActions = true; });
}

void MilestonesSkillLevelAdapter::Complete() {
    // Forgets the last cloud so that a later showing of the page starts as a first slide again.
    _previousCloudType = CloudType::None;
    PageController::Complete();
    // Releases the table after the base class has completed. GetInteractionData works from stored
    // goals and milestone values, so it does not need the table and can still be called
    // afterwards.
    _model->Dispose();
}

AnalyticsMap MilestonesSkillLevelAdapter::GetInteractionData() {
    std::vector<std::string> topics, levels;
    for (auto goal : _model->GetChoosedLearningExpectationTypes()) topics.push_back(engine::EnumName(goal));
    // Levels follow the list fixed in Initialize and are read back from the milestones system, so
    // they include the slider values saved on each move. They are cut to whole numbers: 1 and 2.7
    // give "1,2", and a missing value gives "-1".
    for (auto goal : _learningExpectations)
        levels.push_back(std::to_string(static_cast<int32_t>(
            std::trunc(_model->GetMilestoneLevel(ConvertLearningExpectationToMilestoneType(goal))))));
    return std::make_shared<const nlohmann::json>(nlohmann::json{
        {"topic_list", Joined(topics, ",")}, {"answer_list", Joined(levels, ",")}, {"answer_0", "none"}});
}

// --- Plan summaries

LearningPlanSummaryController::LearningPlanSummaryController(ILearningPlanPageView* view,
                                                             std::shared_ptr<CharacterSelectionModel> model)
    : PageController(view), _model(std::move(model)) {
    Require(_model, "model");
}

void LearningPlanSummaryController::InitializeView() {
    PageController::InitializeView();
    // Without a selected character the view keeps the icon it already has.
    if (_model->IsCharacterIconSelected()) View().SetProfileIcon(_model->GetCharacterIcon());
}

LearningPlanSummaryWithBlocksController::LearningPlanSummaryWithBlocksController(
    ILearningPlanSummaryWithBlocksPageView* view, std::shared_ptr<LearningPlaySummaryModel> model)
    : PageController(view), _model(std::move(model)) {
    Require(_model, "model");
}

void LearningPlanSummaryWithBlocksController::Initialize(bool canBeRevoked, const PageArguments& arguments) {
    PageController::Initialize(canBeRevoked, arguments);
    View().SetUserData(_model->Age(), _model->HasAdhd(), _model->IsHomeschooled());
    auto goals = _model->GetLearningExpectationsWithoutDefaults();
    // Only goals the parent really chose are shown; with none, the view is left as it is instead
    // of being given the defaults.
    if (!goals.empty()) View().SetLearningExpectationFocusesData(goals);
}

AnalyticsMap LearningPlanSummaryWithBlocksController::GetInteractionData() {
    auto base = PageController::GetInteractionData();
    // The base data may be null, and then an empty object takes its place. Otherwise it is copied,
    // because the shared map is const.
    nlohmann::json data = base ? *base : nlohmann::json::object();
    std::vector<std::string> goals;
    for (auto goal : _model->GetLearningExpectationsWithoutDefaults()) goals.push_back(engine::EnumName(goal));
    data["answer_0"] = _model->Name();
    data["answer_1"] = _model->Age();
    data["answer_2"] = _model->IsHomeschooled();
    data["answer_3"] = _model->HasAdhd();
    // The list is sent as JSON text inside a string, not as a nested array: one goal gives
    // ["ImproveSpeech"] as text and no goals give [].
    data["answer_list"] = nlohmann::json(goals).dump();
    return std::make_shared<const nlohmann::json>(std::move(data));
}

// --- Learning time

LearningTimeSetPageController::LearningTimeSetPageController(ILearningTimeSetPageView* view,
                                                             std::shared_ptr<IMultipleChoicesModel> model)
    : PageController(view), _model(std::move(model)) {
    Require(_model, "model");
}

std::optional<std::string> LearningTimeSetPageController::GetSelectedTime() const {
    auto stored = _model->Load();
    if (stored.empty()) return std::nullopt;
    // A single choice is expected, so only the first stored entry counts. A choice name not listed
    // below gives nullopt, just like no answer, so a new duration needs its own line here.
    const auto& choice = stored.front();
    if (choice == "Min_15") return "15";
    if (choice == "Min_30") return "30";
    if (choice == "Min_45") return "45";
    return std::nullopt;
}

void LearningTimeSetPageController::InitializeView() {
    PageController::InitializeView();
    View().SetSelectedTime(GetSelectedTime().value_or(""));
    // The animation runs on its own and InitializeView returns without waiting for it. The
    // attached cancellation ties it to the application's lifetime.
    foundation::FrameTaskExtensions::Run(
        foundation::FrameTaskExtensions::AttachAppCancellation(View().PlayAnimationAsync()));
}

}  // namespace screens::onboarding
