/*
 * Connects the onboarding store and the current child profile with the pages for name, age, age
 * message and character. When a page opens, its controller puts the stored answer into the view;
 * each later view event goes to the model, which writes the store and, if there is one, the
 * profile's user data. Answers are read back from the store alone, so a model must save before its
 * controller asks whether the page is answered. Listener ids sit in optionals: subscribing twice
 * adds one listener, and unsubscribing without one does nothing.
 */
#include "screens/onboarding/child_profile_pages.hpp"

#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/common/utf8.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/onboarding/onboarding_analytics.hpp"
#include "screens/onboarding/page_tasks.hpp"

#include <algorithm>

namespace screens::onboarding {
namespace {

// Null when no profile is current or the profile leaves the reference unset. The result of
// TryToGetData is not looked at, so callers must test the reference before writing; without user
// data only the store keeps the answer.
engine::Ref<core::profiles::UserData> CurrentUserData(core::profiles::IProfilesManager& profiles) {
    engine::Ref<core::profiles::UserData> user;
    if (auto profile = profiles.CurrentProfile()) profile->TryToGetData(user);
    return user;
}

// Must be given the members, not the constructor parameters: those have been moved from by then,
// and a moved-from shared_ptr is null.
template <class T>
void Require(const T& service, const char* name) {
    if (!service) throw std::invalid_argument(std::string(name) + " is required");
}

}  // namespace

// --- Models

NamePageModel::NamePageModel(std::shared_ptr<core::onboarding::OnBoardingStorage> storage,
                             std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
                             std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider)
    : _storage(std::move(storage)),
      _profilesManager(std::move(profilesManager)),
      _childrenDataProvider(std::move(childrenDataProvider)) {
    Require(_storage, "storage");
    Require(_profilesManager, "profilesManager");
    Require(_childrenDataProvider, "childrenDataProvider");
    // Comes after the checks because SaveName uses all three services. A stored name that is not
    // blank is left as it is and is not written to the profile here.
    if (foundation::StringExtensions::IsNullOrWhiteSpace(GetSavedName())) SaveName("");
}

const std::string& NamePageModel::GetSavedName() const { return _storage->PlayerName(); }

void NamePageModel::SaveName(const std::string& name) {
    if (foundation::StringExtensions::IsNullOrWhiteSpace(name)) {
        // The default name goes to the profile alone. The store stays empty, so GetSavedName does
        // not return a name nobody typed and NameAdapter does not count it as an answer.
        _storage->SetPlayerName("");
        UpdateProfileName(_childrenDataProvider->GetDefaultName());
        return;
    }
    _storage->SetPlayerName(name);
    UpdateProfileName(name);
}

void NamePageModel::UpdateProfileName(const std::string& name) {
    if (auto user = CurrentUserData(*_profilesManager)) user->SetName(name);
}

AgePageModel::AgePageModel(std::shared_ptr<core::onboarding::OnBoardingStorage> storage,
                           std::shared_ptr<core::profiles::IProfilesManager> profilesManager)
    : _storage(std::move(storage)), _profilesManager(std::move(profilesManager)) {
    Require(_storage, "storage");
    Require(_profilesManager, "profilesManager");
}

int32_t AgePageModel::GetSavedAge() const { return _storage->PlayerAge(); }

// The age is stored unchecked, and whatever is passed reaches both places, UnsetAge included.
void AgePageModel::SaveAge(int32_t age) {
    _storage->SetPlayerAge(age);
    if (auto user = CurrentUserData(*_profilesManager)) user->SetAge(age);
}

CharacterSelectionModel::CharacterSelectionModel(
    std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider,
    std::shared_ptr<core::onboarding::OnBoardingStorage> storage)
    : _profilesManager(std::move(profilesManager)),
      _childrenDataProvider(std::move(childrenDataProvider)),
      _storage(std::move(storage)) {
    Require(_profilesManager, "profilesManager");
    Require(_childrenDataProvider, "childrenDataProvider");
    Require(_storage, "storage");
}

bool CharacterSelectionModel::HasIcon(const std::string& iconId) const {
    const auto& ids = _childrenDataProvider->GetIconIds();
    return std::ranges::find(ids, iconId) != ids.end();
}

std::string CharacterSelectionModel::GetSavedIconName() const {
    // The key is tested first, so GetParameter is called only for a stored parameter. An empty
    // list reads the same as no parameter, which makes IsCharacterIconSelected false in both
    // cases.
    if (!_storage->HasParameter(SaveKey)) return {};
    auto saved = _storage->GetParameter<std::vector<std::string>>(SaveKey);
    return saved.empty() ? std::string() : saved.front();
}

engine::Ref<engine::Sprite> CharacterSelectionModel::GetCharacterIcon() {
    auto id = GetSavedIconName();
    // The fallback concerns only the returned picture: the stored id stays as it was, whereas
    // SetCharacterIcon stores the default id in its place.
    if (!HasIcon(id)) {
        foundation::DevLog::LogError(foundation::LogTags::UI(),
                                     "Unable to find character icon for " + id + ". Using default");
        id = _childrenDataProvider->GetDefaultIconId();
    }
    return _childrenDataProvider->GetIcon(id);
}

void CharacterSelectionModel::SetCharacterIcon(const std::string& iconId) {
    std::string id = iconId;
    if (!HasIcon(id)) {
        foundation::DevLog::LogError(foundation::LogTags::UI(), "Unsupported icon id " + id + ". Using default");
        id = _childrenDataProvider->GetDefaultIconId();
    }
    SaveIconName(id);
    // Read back from the store, so that the profile gets the id after a possible replacement and
    // not the argument.
    if (auto user = CurrentUserData(*_profilesManager)) user->SetIconName(GetSavedIconName());
}

// Neither checks the id nor touches the profile; SetCharacterIcon does both around this call. The
// list type must stay the one GetSavedIconName asks for.
void CharacterSelectionModel::SaveIconName(const std::string& iconName) {
    _storage->SetParameter(SaveKey, std::vector<std::string>{iconName});
}

// --- Name

NameAdapter::NameAdapter(INamePageView* view, std::shared_ptr<NamePageModel> model)
    : PageController(view), _model(std::move(model)) {
    Require(_model, "model");
}

void NameAdapter::Initialize(bool canBeRevoked, const PageArguments& arguments) {
    View().SetName(_model->GetSavedName());
    PageController::Initialize(canBeRevoked, arguments);
    // The field is activated only while the stored name is too short to be an answer; a page
    // opened again with an accepted name leaves it alone.
    if (!IsAnswered()) View().ActivateInputField();
}

// Judges the stored name, not the text in the view. Decoding makes the length count characters:
// "É" takes two bytes but counts as 1 and is refused, while "Al" counts as 2 and is accepted.
bool NameAdapter::IsAnswered() {
    const auto& name = _model->GetSavedName();
    return !name.empty() && foundation::DecodeUtf8(name).size() > 1;
}

void NameAdapter::SubscribeEvents() {
    PageController::SubscribeEvents();
    if (!_inputChanged)
        _inputChanged = View().InputValueChanged.Add([this](const std::string& name) { InputChangeName(name); });
}

void NameAdapter::UnSubscribeEvents() {
    PageController::UnSubscribeEvents();
    if (_inputChanged) View().InputValueChanged.Remove(*_inputChanged);
    _inputChanged.reset();
}

void NameAdapter::InputChangeName(const std::string& name) {
    // Saved before the answer state is updated, because IsAnswered reads the store. Clearing the
    // field therefore stores an empty name and makes the page unanswered again.
    _model->SaveName(name);
    UpdateAnswerState();
}

AnalyticsMap NameAdapter::GetInteractionData() {
    return OnboardingPageAnalyticsData().AddParameter(_model->GetSavedName()).ToMap();
}

// --- Age

AgeAdapter::AgeAdapter(IAgePageView* view, std::shared_ptr<AgePageModel> model)
    : PageController(view), _model(std::move(model)) {
    Require(_model, "model");
}

// The delayed callback captures this, so its token is cancelled before the controller goes away.
AgeAdapter::~AgeAdapter() { CancelAutoComplete(); }

// A setting that is left out falls back to no automatic completion and a delay of 0.
void AgeAdapter::SetPageSettings(const AutoCompletePageSettings& settings) {
    PageController::SetPageSettings(settings);
    _autoCompleteOnAnswered = settings.AutoCompleteOnAnswered.value_or(false);
    _autoCompleteDelay = settings.AutoCompleteDelay.value_or(0.0f);
}

void AgeAdapter::InitializeView() {
    // ChangePlayerAge turns the buttons off while a completion is pending, so they are turned on
    // whenever the view is set up.
    View().SetActiveInteractableChoiceButtons(true);
    // A negative age is no age to select, so the view is then not told one; 0 is passed on like
    // other ages.
    if (auto age = _model->GetSavedAge(); age >= 0) View().SetAge(age);
    PageController::InitializeView();
}

void AgeAdapter::SubscribeEvents() {
    PageController::SubscribeEvents();
    if (!_ageChanged) _ageChanged = View().AgeChanged.Add([this](int32_t age) { ChangePlayerAge(age); });
}

void AgeAdapter::UnSubscribeEvents() {
    PageController::UnSubscribeEvents();
    if (_ageChanged) View().AgeChanged.Remove(*_ageChanged);
    _ageChanged.reset();
}

bool AgeAdapter::IsAnswered() { return _model->GetSavedAge() != AgePageModel::UnsetAge; }

void AgeAdapter::ChangePlayerAge(int32_t age) {
    _model->SaveAge(age);
    UpdateAnswerState();
    View().ForceUpdateLocalization();
    // At most one completion is pending. If the age changes again during the delay, the new age is
    // saved above, but the first delay keeps running and completes the page with the latest age.
    if (!_autoCompleteOnAnswered || !IsAnswered() || _autoCompleteScheduled) return;
    _autoCompleteScheduled = true;
    View().SetActiveInteractableChoiceButtons(false);
    // A fresh source for each run, since a cancelled one cannot be used again. It is in place
    // before RunAfterDelay takes its token.
    _autoComplete.emplace();
    RunAfterDelay(_autoCompleteDelay, _autoComplete->Token(), [this] {
        // The pending state is cleared before CompletePage, so that a Complete that follows finds
        // nothing to cancel and no buttons to turn back on.
        _autoComplete.reset();
        View().SetActiveInteractableChoiceButtons(true);
        _autoCompleteScheduled = false;
        CompletePage();
    });
}

// May be called with nothing pending. It does not touch the view, which lets the destructor use
// it; turning the buttons back on is left to Complete.
void AgeAdapter::CancelAutoComplete() {
    if (_autoComplete) _autoComplete->Cancel();
    _autoComplete.reset();
    _autoCompleteScheduled = false;
}

void AgeAdapter::Complete() {
    // Has to be tested before CancelAutoComplete, which clears the flag; the other way round the
    // buttons would stay off.
    if (_autoCompleteScheduled) View().SetActiveInteractableChoiceButtons(true);
    CancelAutoComplete();
    PageController::Complete();
}

AnalyticsMap AgeAdapter::GetInteractionData() {
    return OnboardingPageAnalyticsData().AddParameter(std::to_string(_model->GetSavedAge())).ToMap();
}

// --- Age specific

AgeSpecificController::AgeSpecificController(IAgeSpecificPageView* view, std::shared_ptr<AgePageModel> model)
    : PageController(view), _model(std::move(model)) {
    Require(_model, "model");
}

void AgeSpecificController::Initialize(bool canBeRevoked, const PageArguments& arguments) {
    PageController::Initialize(canBeRevoked, arguments);
    auto age = _model->GetSavedAge();
    // Every negative age becomes UnsetAge, so -5 reaches the view as -1 and gets the neutral
    // variant.
    View().SetAge(age < 0 ? AgePageModel::UnsetAge : age);
}

// Sends the stored age as it is, so an unanswered age appears as -1.
AnalyticsMap AgeSpecificController::GetBaseAnalyticsData() {
    return std::make_shared<const nlohmann::json>(nlohmann::json{{"age", _model->GetSavedAge()}});
}

// --- Character

ChooseCharacterController::ChooseCharacterController(IChooseCharacterPageView* view,
                                                     std::shared_ptr<CharacterSelectionModel> model)
    : PageController(view), _model(std::move(model)) {
    Require(_model, "model");
}

void ChooseCharacterController::Initialize(bool canBeRevoked, const PageArguments& arguments) {
    PageController::Initialize(canBeRevoked, arguments);
    _pageData = GetPageData<PageDataPtr>(PageArgumentKeys::PageDataKey, arguments);
}

void ChooseCharacterController::InitializeView() {
    // Set up and shuffled once per controller. Shuffling at each return to the page would move the
    // characters the parent has already seen.
    if (!_isInitialized) {
        View().InitializeCharacterSelection();
        View().ShuffleCharacters();
        _isInitialized = true;
    }
    // Read after the shuffle, so that a position in this list can serve as the carousel index.
    auto characters = View().Characters();
    int32_t index = 0;
    if (!_model->IsCharacterIconSelected()) {
        // The first character is shown without asking for an event, so merely opening the page
        // does not store it as the answer. CompletePage makes that choice if the parent never
        // scrolls.
        View().SetSelected(0, false);
    } else {
        auto saved = _model->GetSavedIconName();
        auto type = engine::TryParseEnum<choice::CharacterType>(saved);
        // The saved icon id must be the name of a CharacterType. Text that is none, or a type this
        // carousel lacks, stops the page with an exception instead of showing another character.
        if (!type) throw std::invalid_argument("The saved character " + saved + " is not a character type");
        auto found = std::ranges::find_if(characters, [&](const auto& c) { return c.CharacterType == *type; });
        if (found == characters.end())
            throw std::invalid_argument("The saved character " + saved + " is not offered on this page");
        index = static_cast<int32_t>(found - characters.begin());
        View().SetSelected(index, true);
        // Set here as well, so that the page counts as answered whether or not the event has
        // reached OnScrollChanged.
        _selectedCharacter = *type;
    }
    // Guards an empty carousel: index is then 0 and the size 0, so no texts are updated.
    if (index < static_cast<int32_t>(characters.size())) {
        const auto& shown = characters[static_cast<size_t>(index)];
        View().UpdateTexts(shown.NameLocalizationKey, shown.DescriptionLocalizationKey,
                           shown.ContinueButtonLocalizationKey);
    }
    PageController::InitializeView();
}

void ChooseCharacterController::SubscribeEvents() {
    PageController::SubscribeEvents();
    if (!_scrollChanged)
        _scrollChanged = View().ScrollChanged.Add(
            [this](int32_t index, const CharacterSelection& character) { OnScrollChanged(index, character); });
}

void ChooseCharacterController::UnSubscribeEvents() {
    PageController::UnSubscribeEvents();
    if (_scrollChanged) View().ScrollChanged.Remove(*_scrollChanged);
    _scrollChanged.reset();
}

void ChooseCharacterController::OnScrollChanged(int32_t index, const CharacterSelection& character) {
    View().UpdateTexts(character.NameLocalizationKey, character.DescriptionLocalizationKey,
                       character.ContinueButtonLocalizationKey);
    _model->SetCharacterIcon(std::string(engine::EnumName(character.CharacterType)));
    View().ForceUpdateLocalization();
    // Must precede UpdateAnswerState, because IsAnswered looks only at this field.
    _selectedCharacter = character.CharacterType;
    // Slides are counted from 1: index 0 is reported as slide 1, and 0 is left to mean that no
    // scroll event has come.
    _selectedIndex = index + 1;
    UpdateAnswerState();
    nlohmann::ordered_json data;
    // Without page data the topic is sent as null and the three ids as empty strings, so the event
    // keeps the same set of fields.
    data["page_topic"] =
        _pageData ? nlohmann::ordered_json(std::string(engine::EnumName(_pageData->ViewSettings().PageType())))
                  : nlohmann::ordered_json();
    data["group_id"] = _pageData ? _pageData->GroupId() : std::string();
    data["view_id"] = _pageData ? _pageData->Key() : std::string();
    data["flow_id"] = _pageData ? _pageData->Flow().Id : std::string();
    data["slide"] = _selectedIndex;
    integrations::Statistic::Send(SwipeEvent, data);
}

// Stores the front character before the base class completes the page. With an empty list there is
// nothing to choose, and the choice stays None.
void ChooseCharacterController::CompletePage() {
    if (_selectedCharacter == choice::CharacterType::None) {
        auto characters = View().Characters();
        if (!characters.empty()) {
            _model->SetCharacterIcon(std::string(engine::EnumName(characters.front().CharacterType)));
            _selectedCharacter = characters.front().CharacterType;
        }
    }
    PageController::CompletePage();
}

AnalyticsMap ChooseCharacterController::GetInteractionData() {
    return OnboardingPageAnalyticsData()
        .AddParameter(std::string(engine::EnumName(_selectedCharacter)))
        .AddParameter(static_cast<int64_t>(_selectedIndex))
        .ToMap();
}

}  // namespace screens::onboarding
