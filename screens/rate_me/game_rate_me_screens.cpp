/*
 * Runs the rate-me popups, from choosing one to reporting its answer. The mediator picks a
 * controller by the type of the view settings in the screen data; that controller fills its view,
 * listens to it while the popup is open, reports to analytics and may ask for an information note.
 * Views know nothing of this: they turn button clicks into events of their own. Controllers
 * complete themselves before asking for a note, and the mediator must still be subscribed at that
 * point, since it passes the request on. Listener ids are set back to zero once removed, and zero
 * means none.
 */
#include "screens/rate_me/game_rate_me_screens.hpp"

#include "engine/data/enum_table.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/state_button.hpp"

#include <stdexcept>

namespace screens::rate_me {
namespace {

using ui::rate_me::game::ViewSettingsHowChallengingWasGame;
using ui::rate_me::game::ViewSettingsWithCrossAndPoints;
using ui::rate_me::game::ViewSettingsWithPoints;
using Notes = ui::information::InformationScreenDataFactory;

// Turns the provider's slots into format arguments, none for a null provider. A slot without a
// value becomes an empty string and is not dropped, so later arguments keep their place: "a",
// nothing, "5" gives "a", "", "5".
std::vector<foundation::FormatArgument> ArgumentsOf(core::formatting::IFormatParametersProvider* provider) {
    std::vector<foundation::FormatArgument> arguments;
    if (provider)
        for (auto& slot : provider->GetParameters()) arguments.emplace_back(slot.value_or(""));
    return arguments;
}

// A click on the button, remembered to be let go.
template <class F>
void Follow(std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>>& listeners,
            engine::Button* button, F&& handler) {
    // A missing button is simply not followed, so callers can pass optional buttons unchecked.
    if (!button) return;
    listeners.emplace_back(engine::Handle<engine::Button>(button), button->Clicked.Add(std::forward<F>(handler)));
}

// Buttons that are already gone are skipped. Clearing the list makes a second call harmless and
// lets the view fill it again.
void LetGo(std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>>& listeners) {
    for (auto& [button, listener] : listeners)
        if (auto* live = button.TryGet()) live->Clicked.Remove(listener);
    listeners.clear();
}

// Passes a missing state button on as null, which Follow accepts.
engine::Button* ButtonOf(const engine::Handle<ui::tools::StateButton>& state) {
    auto* button = state.TryGet();
    return button ? &button->Button() : nullptr;
}

// Takes a null component, and leaves an object alone when it is already as wanted.
void SetObjectActive(engine::Component* component, bool active) {
    if (component && component->Owner().ActiveSelf() != active) component->Owner().SetActive(active);
}

}  // namespace

// ---- Answer points ----

RatePoint::RatePoint(engine::SceneObject& object, const std::string& localizationKey)
    : _object(&object), _localizationKey(localizationKey) {
    // The first state button and the first text found are used; a template missing either is
    // refused here, before anything is subscribed.
    auto buttons = object.GetComponentsInChildren<ui::tools::StateButton>(true);
    auto texts = object.GetComponentsInChildren<ui::tools::LocalizedText>(true);
    if (buttons.empty() || texts.empty())
        throw std::logic_error("The answer point '" + object.Name() + "' needs a state button and a text");
    _button = engine::Handle<ui::tools::StateButton>(buttons.front());
    _text = engine::Handle<ui::tools::LocalizedText>(texts.front());
    _text->SetKey(localizationKey);
    // Forced, because a flag that is already false would make SetSelected return before it has set
    // the button's look.
    SetSelected(false, true);
    // The handler keeps this, so a point must stay at one address while it listens. RatePointsView
    // holds its points by unique_ptr, which keeps them in place when its list grows.
    _listener = _button->Button().Clicked.Add([this] { SetSelected(!_isSelected); });
}

// Changes only the key and the text. The selection stays, so a caller that gives the point a new
// meaning has to clear it, as UpdateRatePoints does.
void RatePoint::SetLocalizationKey(const std::string& key) {
    _localizationKey = key;
    if (auto* text = _text.TryGet()) text->SetKey(key);
}

// Without force an unchanged value does nothing; with it the button is set again even so.
void RatePoint::SetSelected(bool selected, bool force) {
    if (selected == _isSelected && !force) return;
    _isSelected = selected;
    if (auto* button = _button.TryGet()) button->SetState(selected, 0.1f, force);
    // A selected point can be tapped again to let it go.
    if (auto* button = _button.TryGet()) button->SetInteractable(true);
}

void RatePoint::Dispose() {
    // The listener comes off before the object is destroyed. Clearing the id and the object
    // afterwards leaves nothing for a second call to do.
    if (auto* button = _button.TryGet(); button && _listener) button->Button().Clicked.Remove(_listener);
    _listener = 0;
    if (auto* object = _object.TryGet()) object->Destroy();
    _object = {};
}

void RatePointsView::OnCreated() {
    if (auto* send = _sendButton.TryGet()) _sendListener = send->Clicked.Add([this] { SendClicked.Raise(); });
}

void RatePointsView::OnDestroyed() {
    if (auto* send = _sendButton.TryGet(); send && _sendListener) send->Clicked.Remove(_sendListener);
    _sendListener = 0;
}

void RatePointsView::SetHeader(const std::string& key) {
    if (auto* header = _headerText.TryGet()) header->SetKey(key);
}

// The card is resized along with the object, so hiding the points also folds the card to its
// collapsed size. This happens even if the object was already in the wanted state.
void RatePointsView::SetVisible(bool visible) {
    SetObjectActive(this, visible);
    if (auto* card = _card.TryGet())
        ui::tools::KitDrawing::ResizeCardWithRim(*card, visible ? _cardExpanded : _cardCollapsed);
}

bool RatePointsView::IsVisible() const { return Owner().ActiveSelf(); }

// Copies the template into the container, naming the copy by its position, so the first is Point0.
// The returned reference stays valid as the list grows, since the list holds pointers.
RatePoint& RatePointsView::MakePoint(const std::string& key) {
    auto* container = _ratePointsContainer.TryGet();
    if (!_pointTemplate || !container) throw std::logic_error("The answer points need their template and container");
    auto& copy = _pointTemplate(*container, "Point" + std::to_string(RatePoints.size()));
    RatePoints.push_back(std::make_unique<RatePoint>(copy, key));
    return *RatePoints.back();
}

// Builds the list anew, so earlier selections are lost. Each old point is disposed of first, which
// takes off its listener and destroys its object. UpdateRatePoints is the variant that keeps
// points.
void RatePointsView::SetRatePoints(const std::vector<std::string>& keys) {
    for (auto& point : RatePoints) point->Dispose();
    RatePoints.clear();
    for (const auto& key : keys) MakePoint(key);
}

// Reuses points by position. One whose key is unchanged keeps its selection; one with a new key is
// renamed and deselected. Going from a, b, c to d, e renames the first two and hides the third.
// Going back to a, b, c renames two again and shows the third, with c still selected if it was
// before.
void RatePointsView::UpdateRatePoints(const std::vector<std::string>& keys) {
    for (size_t index = 0; index < keys.size(); ++index) {
        if (index < RatePoints.size()) {
            auto& point = *RatePoints[index];
            if (point.LocalizationKey() != keys[index]) {
                point.SetLocalizationKey(keys[index]);
                point.SetSelected(false, true);
            }
            if (auto* object = point.Object()) object->SetActive(true);
        } else {
            MakePoint(keys[index]);
        }
    }
    // Surplus points are hidden but stay in the list, ready for a longer set of keys.
    for (size_t index = keys.size(); index < RatePoints.size(); ++index)
        if (auto* object = RatePoints[index]->Object()) object->SetActive(false);
}

// A hidden point may still be marked selected, so only active ones count. The keys come back in
// the order the points are shown.
std::vector<std::string> RatePointsView::SelectedKeys() const {
    std::vector<std::string> keys;
    for (const auto& point : RatePoints)
        if (point->Object() && point->Object()->ActiveSelf() && point->IsSelected())
            keys.push_back(point->LocalizationKey());
    return keys;
}

// ---- The short popup's view ----

void ShortRateMeScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    // Both answers go out through one event, with true for the positive button and false for the
    // negative.
    Follow(_listeners, ButtonOf(_positiveButton), [this] { RateClicked.Raise(true); });
    Follow(_listeners, ButtonOf(_negativeButton), [this] { RateClicked.Raise(false); });
    Follow(_listeners, _skipButton.TryGet(), [this] { SkipClicked.Raise(); });
    Follow(_listeners, _closeButton.TryGet(), [this] { CloseClicked.Raise(); });
}

void ShortRateMeScreenView::OnDestroyed() { LetGo(_listeners); }

void ShortRateMeScreenView::SetHeader(const std::string& key) {
    if (auto* header = _headerText.TryGet()) header->SetKey(key);
}

// A duration of zero and force clear both buttons at once, so a reopened popup does not show the
// last answer fading away.
void ShortRateMeScreenView::ResetAnswers() {
    for (auto* button : {_positiveButton.TryGet(), _negativeButton.TryGet()})
        if (button) button->SetState(false, 0, true);
}

// Sets both buttons on every call, so the two are opposite whichever was lit before.
void ShortRateMeScreenView::ShowAnswer(bool positive) {
    if (auto* button = _positiveButton.TryGet()) button->SetState(positive, 0.1f, false);
    if (auto* button = _negativeButton.TryGet()) button->SetState(!positive, 0.1f, false);
}

// ---- The long popup's view ----

void LongRateMeScreenView::OnCreated() {
    // This popup is put together from two child views, one for the answers and one for the points,
    // and repeats their events as its own. Of the answers view only the rating is passed on, not
    // its skip or close; closing comes from this view's own button.
    BaseScreenView::OnCreated();
    if (auto* answers = _shortRateMeScreenView.TryGet())
        _rateListener = answers->RateClicked.Add([this](bool positive) { RateClicked.Raise(positive); });
    if (auto* points = _ratePointsView.TryGet())
        _sendListener = points->SendClicked.Add([this] { SendClicked.Raise(); });
    if (auto* close = _closeButton.TryGet()) _closeListener = close->Clicked.Add([this] { CloseClicked.Raise(); });
}

// A child view may be gone already, so each is looked up again before its listener is removed.
void LongRateMeScreenView::OnDestroyed() {
    if (auto* answers = _shortRateMeScreenView.TryGet(); answers && _rateListener)
        answers->RateClicked.Remove(_rateListener);
    if (auto* points = _ratePointsView.TryGet(); points && _sendListener) points->SendClicked.Remove(_sendListener);
    if (auto* close = _closeButton.TryGet(); close && _closeListener) close->Clicked.Remove(_closeListener);
    _rateListener = _sendListener = _closeListener = 0;
}

// ---- The full-screen popup's view ----

void FullScreenRateMeView::OnCreated() {
    BaseScreenView::OnCreated();
    // Stars are indexed from zero but rated from one: tapping the one at index 2 lights three
    // stars and raises 3. They are lit before the event, so the view already shows the rating when
    // the controller reacts.
    for (size_t index = 0; index < _stars.size(); ++index)
        Follow(_listeners, _stars[index].TryGet(), [this, index] {
            LightStars(static_cast<int>(index) + 1);
            RateClicked.Raise(static_cast<int>(index) + 1);
        });
    Follow(_listeners, _closeButton.TryGet(), [this] { CloseClicked.Raise(); });
    if (auto* points = _ratePointsView.TryGet())
        _sendListener = points->SendClicked.Add([this] { SendClicked.Raise(); });
}

void FullScreenRateMeView::OnDestroyed() {
    LetGo(_listeners);
    // Kept apart from the list above, which holds button clicks only.
    if (auto* points = _ratePointsView.TryGet(); points && _sendListener) points->SendClicked.Remove(_sendListener);
    _sendListener = 0;
}

void FullScreenRateMeView::SetCrossVisible(bool visible) { SetObjectActive(_closeButton.TryGet(), visible); }

void FullScreenRateMeView::SetDescription(const std::string& key) {
    if (auto* text = _descriptionText.TryGet()) text->SetKey(key);
}

// Zero stars lights none, and hiding the points also folds their card.
void FullScreenRateMeView::ResetStars() {
    LightStars(0);
    if (auto* points = _ratePointsView.TryGet()) points->SetVisible(false);
}

// Colours the images with an index below the rating, so 3 lights indexes 0 to 2, and a lower
// rating darkens the rest again.
void FullScreenRateMeView::LightStars(int stars) {
    for (size_t index = 0; index < _starsImages.size(); ++index)
        if (auto* image = _starsImages[index].TryGet())
            image->color = static_cast<int>(index) < stars ? _activeStarColor : _disabledStarColor;
}

// ---- The how-challenging popup's views ----

void GameChallengeView::OnCreated() {
    if (auto* close = _closeButton.TryGet()) _closeListener = close->Clicked.Add([this] { CloseClicked.Raise(); });
    if (auto* change = _changeDifficultyButton.TryGet())
        _changeListener = change->Clicked.Add([this] { IncreaseDifficultyClicked.Raise(); });
}

void GameChallengeView::OnDestroyed() {
    if (auto* close = _closeButton.TryGet(); close && _closeListener) close->Clicked.Remove(_closeListener);
    if (auto* change = _changeDifficultyButton.TryGet(); change && _changeListener)
        change->Clicked.Remove(_changeListener);
    _closeListener = _changeListener = 0;
}

// Fills the page from the entry for the chosen difficulty; if several match, the last one counts.
// A difficulty without an entry throws before any text has changed.
void GameChallengeView::Show(DifficultyType difficulty, const std::vector<foundation::FormatArgument>& parameters) {
    const ChallengeData* data = nullptr;
    for (const auto& entry : _challengeData)
        if (entry.Difficulty == difficulty) data = &entry;
    if (!data) throw std::out_of_range("No challenge data for " + engine::EnumName(difficulty));
    if (auto* text = _titleText.TryGet()) text->SetKey(data->TitleKey, parameters);
    if (auto* text = _descriptionText.TryGet()) text->SetKey(data->DescriptionKey, parameters);
    if (auto* text = _difficultyText.TryGet()) text->SetKey(data->DifficultyKey, parameters);
    if (auto* text = _changeDifficultyText.TryGet()) text->SetKey(data->ChangeDifficultyKey);
    if (auto* image = _tiboImage.TryGet()) image->picture = data->Tibo;
    // Activated last, when texts and picture are in place.
    SetObjectActive(this, true);
}

void GameChallengeView::Hide() { SetObjectActive(this, false); }

bool GameChallengeView::IsShown() const { return Owner().ActiveSelf(); }

void HowChallengingWasGameRateMeScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    // The difficulty is copied into each handler, so a click does not depend on the loop variable
    // or on the entry.
    for (const auto& entry : _gameDifficultiesButtons)
        Follow(_listeners, ButtonOf(entry.Button), [this, difficulty = entry.Difficulty] { Select(difficulty); });
    Follow(_listeners, ButtonOf(_continueButton), [this] { Continue(); });
    if (auto* challenge = _gameChallengeView.TryGet()) {
        _closeListener = challenge->CloseClicked.Add([this] { CloseClicked.Raise(); });
        _changeListener = challenge->IncreaseDifficultyClicked.Add([this] { IncreaseDifficultyClicked.Raise(); });
    }
}

void HowChallengingWasGameRateMeScreenView::OnDestroyed() {
    LetGo(_listeners);
    if (auto* challenge = _gameChallengeView.TryGet()) {
        if (_closeListener) challenge->CloseClicked.Remove(_closeListener);
        if (_changeListener) challenge->IncreaseDifficultyClicked.Remove(_changeListener);
    }
    _closeListener = _changeListener = 0;
}

// Takes the popup back to its question page. The provider is kept because Continue needs it later
// for the texts of the challenge page.
void HowChallengingWasGameRateMeScreenView::Reset(
    std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters) {
    _formatParametersProvider = std::move(formatParameters);
    _selectedDifficultyType = DifficultyType::None;
    for (const auto& entry : _gameDifficultiesButtons)
        if (auto* button = entry.Button.TryGet()) button->SetState(false, 0, true);
    // Continue waits for a difficulty.
    if (auto* button = _continueButton.TryGet()) button->SetStateAndInteraction(false, 0, true);
    // Undoes the page change of an earlier Continue, which hid the question and showed the
    // challenge.
    if (auto* challenge = _gameChallengeView.TryGet()) challenge->Hide();
    if (auto* question = _questionPart.TryGet()) question->SetActive(true);
}

void HowChallengingWasGameRateMeScreenView::SetTitle(const std::string& key,
                                                     const std::vector<foundation::FormatArgument>& parameters) {
    if (auto* title = _titleText.TryGet()) title->SetKey(key, parameters);
}

// Lights the chosen difficulty, clears the others and opens up the continue button. Choosing again
// before continuing simply replaces the choice.
void HowChallengingWasGameRateMeScreenView::Select(DifficultyType difficulty) {
    _selectedDifficultyType = difficulty;
    if (auto* button = _continueButton.TryGet()) button->SetStateAndInteraction(true, 0.1f, false);
    for (const auto& entry : _gameDifficultiesButtons)
        if (auto* button = entry.Button.TryGet()) button->SetState(entry.Difficulty == difficulty, 0.1f, true);
}

// ContinueClicked goes out first for every difficulty, so the answer is reported before anything
// else. For JustRight the controller completes the popup in that event and the method ends; for
// the others the popup stays open and moves to its challenge page.
void HowChallengingWasGameRateMeScreenView::Continue() {
    if (_selectedDifficultyType == DifficultyType::None) return;
    ContinueClicked.Raise();
    if (_selectedDifficultyType == DifficultyType::JustRight) return;
    AdjustDifficultyOpened.Raise();
    if (auto* challenge = _gameChallengeView.TryGet()) {
        challenge->Show(_selectedDifficultyType, ArgumentsOf(_formatParametersProvider.get()));
        // The question is hidden only where a challenge page has taken its place, so the popup is
        // not left blank.
        if (auto* question = _questionPart.TryGet()) question->SetActive(false);
    }
}

// ---- The popups' shared behaviour ----

template <class TView>
GameRateMePopupController<TView>::GameRateMePopupController(std::shared_ptr<ui::core::IViewFactory> viewFactory,
                                                            std::string defaultViewId)
    : _viewFactory(std::move(viewFactory)), _defaultViewId(std::move(defaultViewId)) {
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
}

template <class TView>
TView* GameRateMePopupController<TView>::CreateView() {
    // The settings may name a view of their own; without settings, or with an empty id, the
    // popup's default view is created.
    const auto* settings = _screenData ? _screenData->ViewSettings.get() : nullptr;
    std::string id = settings && !settings->ViewId.empty() ? settings->ViewId : _defaultViewId;
    auto* view = _viewFactory->Create<TView>(id);
    if (!view) throw std::runtime_error("No game rate-me view '" + id + "'");
    return view;
}

template <class TView>
void GameRateMePopupController<TView>::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // Data of the wrong type is refused before any state changes.
    auto data = std::dynamic_pointer_cast<const GameRateMeScreenData>(screenData);
    if (!data) throw std::invalid_argument("screenData");
    _isCompleted = false;
    // Stored before the view is asked for, because CreateView takes the view id from it.
    _screenData = std::move(data);
    auto* view = this->View();
    // Open fills the view and checks the settings. It may throw, and since it runs first, a popup
    // with unfit settings is neither subscribed to nor shown.
    Open();
    this->Subscribe();
    view->Show();
    this->SetIsActive(true);
    // Reported last, once the popup is really open.
    _analytics.SendScreenShownEvent(*_screenData);
}

template <class TView>
void GameRateMePopupController<TView>::Complete() {
    // Completing twice, or without a view, does nothing. The mediator relies on this: it completes
    // all four controllers, though the popup may have closed itself and the others may never have
    // opened.
    if (_isCompleted || this->IsNullView()) return;
    _isCompleted = true;
    this->SetIsActive(false);
    // Each opening subscribes again, so the listeners must come off here, or a click after
    // reopening would be handled twice.
    this->Unsubscribe();
    this->View()->Hide();
}

template <class TView>
void GameRateMePopupController<TView>::RequestNote(const ui::core::ScreenDataPtr& note) {
    // Goes out as this controller's own screen request, which the mediator repeats as its own.
    this->RequestScreen(engine::EnumKey(ui::core::ScreenType::Information), note);
}

// ---- The short popup ----

ShortRateMeScreenController::ShortRateMeScreenController(std::shared_ptr<ui::core::IViewFactory> viewFactory)
    : GameRateMePopupController(std::move(viewFactory), DefaultViewId) {}

void ShortRateMeScreenController::Open() {
    auto& view = *View();
    view.ResetAnswers();
    // Settings may be missing here: the mediator sends data without a recognised kind of settings
    // to this popup. A missing or empty header falls back to the general one.
    const auto* settings = Data().ViewSettings.get();
    view.SetHeader(settings && !settings->RateHeaderKey.empty() ? settings->RateHeaderKey : "game_rate_me_header");
}

void ShortRateMeScreenController::Subscribe() {
    auto& view = *View();
    _rateListener = view.RateClicked.Add([this](bool positive) {
        // Closed before the note is asked for, so the two do not overlap. Complete keeps the
        // screen data, so Data() still serves the report on the next line.
        Complete();
        _analytics.SendRateSubmitEvent(Data(), "short", positive ? "yes" : "no", nullptr);
        RequestNote(Notes::CreateReceivedYourOpinionAutoData());
    });
    // Skipping is reported as an answer, "not sure", but brings no thank-you note; closing below
    // reports nothing.
    _skipListener = view.SkipClicked.Add([this] {
        Complete();
        _analytics.SendRateSubmitEvent(Data(), "short", "not sure", nullptr);
    });
    _closeListener = view.CloseClicked.Add([this] { Complete(); });
}

void ShortRateMeScreenController::Unsubscribe() {
    if (IsNullView()) return;
    auto& view = *View();
    if (_rateListener) view.RateClicked.Remove(_rateListener);
    if (_skipListener) view.SkipClicked.Remove(_skipListener);
    if (_closeListener) view.CloseClicked.Remove(_closeListener);
    _rateListener = _skipListener = _closeListener = 0;
}

// ---- The long popup ----

LongRateMeScreenController::LongRateMeScreenController(std::shared_ptr<ui::core::IViewFactory> viewFactory)
    : GameRateMePopupController(std::move(viewFactory), DefaultViewId) {}

void LongRateMeScreenController::Open() {
    _viewSettings = std::dynamic_pointer_cast<const ViewSettingsWithPoints>(Data().ViewSettings);
    if (!_viewSettings) throw std::invalid_argument("The long rate-me popup needs settings with points");
    // Copied because the settings are shared and const, and shuffled once per opening. Changing
    // from yes to no and back therefore shows the points in the same order again.
    _positivePointsKeys = _viewSettings->PositivePointsKeys;
    _negativePointsKeys = _viewSettings->NegativePointsKeys;
    foundation::ListExtensions::Shuffle(_positivePointsKeys);
    foundation::ListExtensions::Shuffle(_negativePointsKeys);
    auto& view = *View();
    if (auto* answers = view._shortRateMeScreenView.TryGet()) {
        answers->ResetAnswers();
        answers->SetHeader(_viewSettings->RateHeaderKey);
        SetObjectActive(answers, true);
    }
    // The points stay hidden until there is an answer, which decides which set to show.
    if (auto* points = view._ratePointsView.TryGet()) points->SetVisible(false);
}

void LongRateMeScreenController::Subscribe() {
    auto& view = *View();
    _rateListener = view.RateClicked.Add([this](bool positive) { OnRate(positive); });
    _sendListener = view.SendClicked.Add([this] { OnSend(); });
    _closeListener = view.CloseClicked.Add([this] { Complete(); });
}

void LongRateMeScreenController::Unsubscribe() {
    if (IsNullView()) return;
    auto& view = *View();
    if (_rateListener) view.RateClicked.Remove(_rateListener);
    if (_sendListener) view.SendClicked.Remove(_sendListener);
    if (_closeListener) view.CloseClicked.Remove(_closeListener);
    _rateListener = _sendListener = _closeListener = 0;
}

// Runs on every tap of yes or no, not just the first. Each tap rebuilds the points, so earlier
// selections go, and sends its own "short" event: yes followed by no sends two.
void LongRateMeScreenController::OnRate(bool positive) {
    _isRatePositive = positive;
    auto& view = *View();
    if (auto* answers = view._shortRateMeScreenView.TryGet()) answers->ShowAnswer(positive);
    if (auto* points = view._ratePointsView.TryGet()) {
        points->SetVisible(true);
        points->SetHeader(_viewSettings->PointHeaderKey);
        points->SetRatePoints(positive ? _positivePointsKeys : _negativePointsKeys);
    }
    _analytics.SendRateSubmitEvent(Data(), "short", positive ? "yes" : "no", nullptr);
}

// Sends the second, "long" part of the answer: the last rating with the keys of the selected
// points, or an empty list if none is selected. The selection is read while the popup is still
// open.
void LongRateMeScreenController::OnSend() {
    std::vector<std::string> selected;
    if (auto* points = View()->_ratePointsView.TryGet()) selected = points->SelectedKeys();
    Complete();
    _analytics.SendRateSubmitEvent(Data(), "long", _isRatePositive ? "yes" : "no", &selected);
    RequestNote(Notes::CreateReceivedYourOpinionAutoData());
}

// ---- The full-screen popup ----

FullScreenRateMeScreenController::FullScreenRateMeScreenController(
    std::shared_ptr<ui::core::IViewFactory> viewFactory,
    std::shared_ptr<services::localization::ILocalizationSystem> localization)
    : GameRateMePopupController(std::move(viewFactory), DefaultViewId), _localization(std::move(localization)) {
    // Needed by OnSend, which looks up the text of each selected point.
    if (!_localization) throw std::invalid_argument("localizationSystem");
}

void FullScreenRateMeScreenController::Open() {
    _viewSettings = std::dynamic_pointer_cast<const ViewSettingsWithCrossAndPoints>(Data().ViewSettings);
    if (!_viewSettings) throw std::invalid_argument("The full-screen rate-me popup needs settings with stars");
    _positivePointsKeys = _viewSettings->PositivePointsKeys;
    // Shuffled copies again, so the shared settings keep their order and one opening keeps its
    // own.
    _negativePointsKeys = _viewSettings->NegativePointsKeys;
    foundation::ListExtensions::Shuffle(_positivePointsKeys);
    foundation::ListExtensions::Shuffle(_negativePointsKeys);
    // Each opening starts without a rating.
    _isRateMeViewShown = false;
    // Zero is no possible rating, so the first star tapped always differs from it and is reported.
    _starsAmountChosen = 0;
    auto& view = *View();
    view.ResetStars();
    view.SetCrossVisible(_viewSettings->CrossEnabled);
    view.SetDescription(_viewSettings->DescriptionHeaderKey);
    // Set once here, as the heading is the same for good and poor ratings; only the points below
    // it change.
    if (auto* points = view._ratePointsView.TryGet()) points->SetHeader(_viewSettings->PointHeaderKey);
}

void FullScreenRateMeScreenController::Subscribe() {
    auto& view = *View();
    _rateListener = view.RateClicked.Add([this](int stars) { OnRate(stars); });
    _sendListener = view.SendClicked.Add([this] { OnSend(); });
    // Unlike the short and long popups, this one reports being closed, and does so before
    // completing.
    _closeListener = view.CloseClicked.Add([this] {
        _analytics.SendScreenCloseEvent(Data());
        Complete();
    });
}

void FullScreenRateMeScreenController::Unsubscribe() {
    if (IsNullView()) return;
    auto& view = *View();
    if (_rateListener) view.RateClicked.Remove(_rateListener);
    if (_sendListener) view.SendClicked.Remove(_sendListener);
    if (_closeListener) view.CloseClicked.Remove(_closeListener);
    _rateListener = _sendListener = _closeListener = 0;
}

// One or two stars are negative, three or more positive. The points change only when the side
// does: going from 4 to 5 keeps the selected points, while going from 4 to 2 brings in the
// negative set. The first rating always opens the points, whatever side was left over from an
// earlier opening. Tapping the same star again sends no event.
void FullScreenRateMeScreenController::OnRate(int stars) {
    bool positive = stars > 2;
    if (!_isRateMeViewShown || positive != _isRatePositive) {
        if (auto* points = View()->_ratePointsView.TryGet()) {
            points->SetVisible(true);
            points->UpdateRatePoints(positive ? _positivePointsKeys : _negativePointsKeys);
        }
        _isRateMeViewShown = true;
    }
    if (stars != _starsAmountChosen) _analytics.SendRateStarChoseEvent(Data(), "short", stars);
    _isRatePositive = positive;
    _starsAmountChosen = stars;
}

// The selected points are reported by their English texts, not by their keys as in the long popup,
// together with the number of stars. They are gathered before the popup completes.
void FullScreenRateMeScreenController::OnSend() {
    std::vector<std::string> selected;
    if (auto* points = View()->_ratePointsView.TryGet())
        for (const auto& key : points->SelectedKeys())
            selected.push_back(_localization->GetTextIn(key, services::localization::Language::English));
    Complete();
    RequestNote(Notes::CreateAppWillAdaptToYourKidScreenData());
    _analytics.SentRateSubmitWithValueEvent(Data(), "long", _starsAmountChosen, &selected);
}

// ---- The how-challenging popup ----

HowChallengingWasGameRateMeScreenController::HowChallengingWasGameRateMeScreenController(
    std::shared_ptr<ui::core::IViewFactory> viewFactory,
    std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters)
    : GameRateMePopupController(std::move(viewFactory), DefaultViewId), _formatParameters(std::move(formatParameters)) {
    // The provider fills the placeholders of the title here and of the challenge page later.
    if (!_formatParameters) throw std::invalid_argument("formatParametersProvider");
}

void HowChallengingWasGameRateMeScreenController::Open() {
    auto settings = std::dynamic_pointer_cast<const ViewSettingsHowChallengingWasGame>(Data().ViewSettings);
    if (!settings) throw std::invalid_argument("The how-challenging popup needs its settings");
    auto& view = *View();
    // Reset comes first and hands the view the provider it will use for its challenge page.
    view.Reset(_formatParameters);
    view.SetTitle(settings->RateHeaderKey, ArgumentsOf(_formatParameters.get()));
}

void HowChallengingWasGameRateMeScreenController::Subscribe() {
    auto& view = *View();
    _continueListener = view.ContinueClicked.Add([this] { OnContinue(); });
    _adjustListener = view.AdjustDifficultyOpened.Add([this] { OnAdjustDifficultyOpened(); });
    // Both buttons of the challenge page end the popup through one handler; the word passed is
    // also the answer that is reported.
    _closeListener = view.CloseClicked.Add([this] { OnLastStep("close"); });
    _increaseListener = view.IncreaseDifficultyClicked.Add([this] { OnLastStep("change"); });
}

void HowChallengingWasGameRateMeScreenController::Unsubscribe() {
    if (IsNullView()) return;
    auto& view = *View();
    if (_continueListener) view.ContinueClicked.Remove(_continueListener);
    if (_adjustListener) view.AdjustDifficultyOpened.Remove(_adjustListener);
    if (_closeListener) view.CloseClicked.Remove(_closeListener);
    if (_increaseListener) view.IncreaseDifficultyClicked.Remove(_increaseListener);
    _continueListener = _adjustListener = _closeListener = _increaseListener = 0;
}

// Reports the chosen difficulty, whichever it is. Only JustRight ends the popup here, with a note
// to play more; after the others the view opens its challenge page, and OnLastStep ends the popup
// from there.
void HowChallengingWasGameRateMeScreenController::OnContinue() {
    auto difficulty = View()->SelectedDifficultyType();
    integrations::Statistic::Send("rate_me_popup_submit", {{"from", "first_game"},
                                                           {"from_section", "first_game"},
                                                           {"game_name", Data().FromGameId},
                                                           {"view_count", Data().PlayedGamesCount},
                                                           {"type", "short"},
                                                           {"answer_0", engine::EnumName(difficulty)}});
    if (difficulty != DifficultyType::JustRight) return;
    Complete();
    RequestNote(Notes::CreatePlayMoreAutoData());
}

// Reports that the challenge page is showing; its answer is reported separately by OnLastStep.
void HowChallengingWasGameRateMeScreenController::OnAdjustDifficultyOpened() {
    const auto* settings = Data().ViewSettings.get();
    integrations::Statistic::Send("last_step_screen", {{"type", "view"},
                                                       {"from", "first_game"},
                                                       {"view_id", settings ? settings->ViewId : ""},
                                                       {"page_topic", "adjust_difficulty"}});
}

void HowChallengingWasGameRateMeScreenController::OnLastStep(const char* answer) {
    const auto* settings = Data().ViewSettings.get();
    integrations::Statistic::Send("last_step_submit", {{"from", "first_game"},
                                                       {"view_id", settings ? settings->ViewId : ""},
                                                       {"page_topic", "adjust_difficulty"},
                                                       {"answer_0", answer}});
    // Compared as strings, since comparing two char pointers would compare addresses and not text.
    bool changed = std::string(answer) == "change";
    Complete();
    // The note depends on the answer: a changed difficulty is confirmed, while closing gets the
    // same play-more note as JustRight.
    RequestNote(changed ? Notes::CreateDifficultyChangedAutoData() : Notes::CreatePlayMoreAutoData());
}

// ---- The mediator ----

GameRateMeScreenMediator::GameRateMeScreenMediator(
    engine::Ref<LongRateMeScreenController> longController, engine::Ref<ShortRateMeScreenController> shortController,
    engine::Ref<FullScreenRateMeScreenController> fullScreenController,
    engine::Ref<HowChallengingWasGameRateMeScreenController> howChallengingController)
    : _longRateMeScreenController(std::move(longController)),
      _shortRateMeScreenController(std::move(shortController)),
      _fullScreenRateMeScreenController(std::move(fullScreenController)),
      _howChallengingWasGameRateMeScreenController(std::move(howChallengingController)) {
    // All four are required although one popup opens at a time, because subscribing, completing
    // and disposing go through every one of them unchecked.
    if (!_longRateMeScreenController) throw std::invalid_argument("longRateMeScreenController");
    if (!_shortRateMeScreenController) throw std::invalid_argument("shortRateMeScreenController");
    if (!_fullScreenRateMeScreenController) throw std::invalid_argument("fullScreenRateMeScreenController");
    if (!_howChallengingWasGameRateMeScreenController)
        throw std::invalid_argument("howChallengingWasGameRateMeScreenController");
}

// Gives out plain pointers; the mediator's references keep the controllers alive.
std::vector<ui::core::IScreenController*> GameRateMeScreenMediator::Controllers() const {
    return {_longRateMeScreenController.Raw(), _shortRateMeScreenController.Raw(),
            _fullScreenRateMeScreenController.Raw(), _howChallengingWasGameRateMeScreenController.Raw()};
}

void GameRateMeScreenMediator::Initialize(const ui::core::ScreenDataPtr& screenData) {
    auto data = std::dynamic_pointer_cast<const GameRateMeScreenData>(screenData);
    if (!data) throw std::invalid_argument("screenData");
    // Comes after the check, so wrong data leaves nothing subscribed, and before a popup opens, so
    // that whatever it asks for is passed on.
    Subscribe();
    _screenData = data;
    const auto* settings = data->ViewSettings.get();
    // The first match wins, and dynamic_cast also accepts derived types, so the order of these
    // checks matters. Null settings match none of them and end at the short popup.
    if (dynamic_cast<const ViewSettingsWithPoints*>(settings))
        _longRateMeScreenController->Initialize(data);
    else if (dynamic_cast<const ViewSettingsWithCrossAndPoints*>(settings))
        _fullScreenRateMeScreenController->Initialize(data);
    else if (dynamic_cast<const ViewSettingsHowChallengingWasGame*>(settings))
        _howChallengingWasGameRateMeScreenController->Initialize(data);
    else
        _shortRateMeScreenController->Initialize(data);
}

void GameRateMeScreenMediator::Subscribe() {
    // Opening again without completing in between keeps the listeners there are; adding more would
    // pass each request on twice.
    if (!_listeners.empty()) return;
    for (auto* controller : Controllers()) {
        auto screen = controller->ScreenRequested().Add(
            [this](engine::EnumKey key, ui::core::ScreenDataPtr data) { RequestScreen(key, data); });
        auto previous = controller->PreviousWindowRequested().Add(
            [this](ui::core::ScreenDataPtr data) { RequestPreviousWindow(data); });
        // Both ids are kept with their controller, so Unsubscribe can take each listener off the
        // event it came from.
        _listeners.emplace_back(controller, std::make_pair(screen, previous));
    }
}

void GameRateMeScreenMediator::Unsubscribe() {
    for (auto& [controller, ids] : _listeners) {
        controller->ScreenRequested().Remove(ids.first);
        controller->PreviousWindowRequested().Remove(ids.second);
    }
    _listeners.clear();
}

void GameRateMeScreenMediator::Complete() {
    // Done before the controllers complete, so nothing they might ask for while closing is passed
    // on.
    Unsubscribe();
    for (auto* controller : Controllers()) controller->Complete();
}

void GameRateMeScreenMediator::Dispose() {
    // The controllers are disposed of before the mediator's own base.
    for (auto* controller : Controllers()) controller->Dispose();
    ScreenController::Dispose();
}

// The template's methods are defined in this source file, so the four versions in use are
// instantiated here for code elsewhere to link against. A popup with a new view type needs its own
// line.
template class GameRateMePopupController<ShortRateMeScreenView>;
template class GameRateMePopupController<LongRateMeScreenView>;
template class GameRateMePopupController<FullScreenRateMeView>;
template class GameRateMePopupController<HowChallengingWasGameRateMeScreenView>;

}  // namespace screens::rate_me
