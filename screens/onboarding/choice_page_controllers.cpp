/*
 * Runs the onboarding pages that take a choice, a slider value, a drawing or placed images, and
 * reports what was done on them. Choice controllers load the stored answer into the view, then
 * save again from the view's own selection at each event, so a view must update its selection
 * before it raises one. The slider instead saves when its interaction data is asked for. Listener
 * ids are kept in optionals, which makes repeated subscribing and unsubscribing harmless.
 */
#include "screens/onboarding/choice_page_controllers.hpp"

#include "core/onboarding/onboarding_storage.hpp"
#include "engine/scene/scene_object.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/tools/ui_drawer.hpp"

#include <algorithm>
#include <charconv>

namespace screens::onboarding {

// --- Pinned bottom

void PinnedBottomChoiceController::SetPageSettings(const PinnedBottomChoicePageSettings& settings) {
    MultipleChoicesController::SetPageSettings(settings);
    _bottomChoiceType = settings.PinnedBottomChoice;
    View().SetPinnedBottomChoice(_bottomChoiceType);
}

bool PinnedBottomChoiceController::IsBottomChoiceSelected() {
    auto selected = View().GetSelectedVariants();
    // An empty key means the page has no pinned answer. This is then false, and the controller
    // behaves like its base class.
    return !_bottomChoiceType.empty() && std::ranges::find(selected, _bottomChoiceType) != selected.end();
}

// With P pinned and A and B selected, tapping P makes the selection A, B, P, and DeselectAll is
// called with P. Tapping A while P is selected gives P, A, and the call gets A. Tapping B beside
// A, or P alone, leaves the selection untouched. The base class runs last, so it sees the narrowed
// selection.
void PinnedBottomChoiceController::OnChoiceSelected(const std::string& choice) {
    auto selected = View().GetSelectedVariants();
    bool pinnedSelected = IsBottomChoiceSelected();
    bool othersSelected = std::ranges::any_of(selected, [&](const auto& key) { return key != _bottomChoiceType; });
    // After the tap: the pinned answer with others, or the pinned one tapped while others remain.
    bool narrow = (pinnedSelected && othersSelected) || (choice == _bottomChoiceType && othersSelected);
    if (narrow) View().DeselectAll(choice);
    MultipleChoicesController::OnChoiceSelected(choice);
}

void PinnedBottomChoiceController::SetParameterToStorage() {
    // The pinned answer is stored alone, even if the view still lists others beside it.
    if (IsBottomChoiceSelected())
        Model->Save(std::vector<std::string>{_bottomChoiceType});
    else
        MultipleChoicesController::SetParameterToStorage();
}

// --- Single choice

SingleChoiceController::SingleChoiceController(ISingleChoicePageView* view,
                                               std::shared_ptr<IMultipleChoicesModel> model)
    : PageController(view), _model(std::move(model)) {
    if (!_model) throw std::invalid_argument("model is required");
}

void SingleChoiceController::InitializeView() {
    auto stored = _model->Load();
    // Only the first stored key counts, and an empty list means no choice. The view is told in
    // both cases.
    _choice = stored.empty() ? std::string() : stored.front();
    View().SetChoice(_choice);
    PageController::InitializeView();
}

void SingleChoiceController::SubscribeEvents() {
    PageController::SubscribeEvents();
    if (!_selected) _selected = View().Selected.Add([this](const std::string& c) { OnChoiceSelected(c); });
    if (!_deselected) _deselected = View().DeSelected.Add([this](const std::string& c) { OnChoiceDeSelected(c); });
}

void SingleChoiceController::UnSubscribeEvents() {
    PageController::UnSubscribeEvents();
    if (_selected) View().Selected.Remove(*_selected);
    if (_deselected) View().DeSelected.Remove(*_deselected);
    _selected.reset();
    _deselected.reset();
}

void SingleChoiceController::OnChoiceSelected(const std::string& choice) {
    _choice = choice;
    UpdateStorageAndView();
}

// The key is ignored: any deselection clears the choice. When a tap moves the choice from A to B,
// the view must therefore raise DeSelected for A before Selected for B, or B would be lost from
// _choice.
void SingleChoiceController::OnChoiceDeSelected(const std::string&) {
    _choice.clear();
    UpdateStorageAndView();
}

void SingleChoiceController::UpdateStorageAndView() {
    UpdateAnswerState();
    SaveSelectedVariants();
    View().ForceUpdateLocalization();
}

void SingleChoiceController::SaveSelectedVariants() {
    // Taken from the view and not from _choice. No selection is saved as an empty list, which
    // InitializeView reads back as no choice.
    auto selected = View().GetSelectedVariant();
    _model->Save(selected.empty() ? std::vector<std::string>{} : std::vector<std::string>{selected});
}

void SingleChoiceController::Complete() {
    PageController::Complete();
    // Saves once more after the base class has completed the page, so the view must still answer
    // at that point.
    SaveSelectedVariants();
}

AnalyticsMap SingleChoiceController::GetInteractionData() {
    return OnboardingPageAnalyticsData().AddParameter(_choice.empty() ? std::string("None") : _choice).ToMap();
}

// --- Slider

SliderController::SliderController(ISliderChoicePageView* view,
                                   std::shared_ptr<services::localization::ILocalizationSystem> localization,
                                   std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage)
    : PageController(view), _localization(std::move(localization)), _onBoardingStorage(std::move(onBoardingStorage)) {
    if (!_localization) throw std::invalid_argument("localization is required");
    if (!_onBoardingStorage) throw std::invalid_argument("onBoardingStorage is required");
}

// Besides building the data it stores the value, so calling it changes the answer store. The
// view's list holds the value first and the option's text key second, and either may be missing.
// The option is sent in English whatever language is shown, which keeps the reports comparable.
AnalyticsMap SliderController::GetInteractionData() {
    auto variants = View().GetSelectedVariants();
    std::string value = variants.empty() ? std::string() : variants[0];
    std::string optionKey = variants.size() > 1 ? variants[1] : std::string();
    OnboardingPageAnalyticsData data;
    data.AddParameter(value);
    data.AddParameter(optionKey.empty()
                          ? std::string()
                          : _localization->GetTextIn(optionKey, services::localization::Language::English));
    SaveSliderChoice(value);
    return data.ToMap();
}

void SliderController::SaveSliderChoice(const std::string& chosenValue) {
    int32_t number = 0;
    auto [end, error] = std::from_chars(chosenValue.data(), chosenValue.data() + chosenValue.size(), number);
    // The whole text must be a number that fits: "12" gives 12, while "12px", "3.5", an empty text
    // or an overflow gives 0.
    if (error != std::errc() || end != chosenValue.data() + chosenValue.size()) number = 0;
    // One object holds the values of all slider pages under their page type names. It is read,
    // changed and written back, so other pages keep their values and a repeated page replaces its
    // own.
    auto sliders = _onBoardingStorage->HasParameter(SlidersDataKey)
                       ? _onBoardingStorage->GetParameter<nlohmann::ordered_json>(SlidersDataKey)
                       : nlohmann::ordered_json::object();
    // Indexing an array or a plain value by name would throw, so anything but an object is
    // replaced by an empty one.
    if (!sliders.is_object()) sliders = nlohmann::ordered_json::object();
    sliders[std::string(engine::EnumName(View().PageType()))] = number;
    _onBoardingStorage->SetParameter(SlidersDataKey, sliders);
}

// --- Click count with the faded scroll

void ClickCountWithAutoFadedScrollPageController::Initialize(bool canBeRevoked, const PageArguments& arguments) {
    ClickCountPageController::Initialize(canBeRevoked, arguments);
    _pageData = GetPageData<PageDataPtr>(PageArgumentKeys::PageDataKey, arguments);
}

void ClickCountWithAutoFadedScrollPageController::SubscribeEvents() {
    ClickCountPageController::SubscribeEvents();
    if (!_swiped) _swiped = View().Swiped.Add([this](int32_t index, bool byUser) { OnSwiped(index, byUser); });
}

void ClickCountWithAutoFadedScrollPageController::UnSubscribeEvents() {
    ClickCountPageController::UnSubscribeEvents();
    if (_swiped) View().Swiped.Remove(*_swiped);
    _swiped.reset();
}

void ClickCountWithAutoFadedScrollPageController::OnSwiped(int32_t activeItemIndex, bool swipedByUser) {
    // Movements the user did not make are not reported, nor is a swipe without page data, which
    // the event's ids come from. Slides are sent counted from 1.
    if (!swipedByUser || !_pageData) return;
    integrations::Statistic::Send(SwipeEvent, {{"flow_id", _pageData->Flow().Id},
                                               {"view_id", _pageData->Flow().ViewId},
                                               {"skipped", false},
                                               {"slide", activeItemIndex + 1}});
}

// --- Drawing

void DrawerController::Initialize(bool canBeRevoked, const PageArguments& arguments) {
    auto* drawer = View().Owner().GetComponentInChildren<ui::tools::UIDrawer>(true);
    // Held as a plain component, so GetInteractionData has to cast it back to the drawer.
    _uiDrawer = engine::Handle<engine::Component>(drawer);
    PageController::Initialize(canBeRevoked, arguments);
}

AnalyticsMap DrawerController::GetInteractionData() {
    auto* drawer = dynamic_cast<ui::tools::UIDrawer*>(_uiDrawer.TryGet());
    // A page without a drawer, or whose drawer is gone, reports "False", just as an untouched
    // drawing does.
    bool drawn = drawer && drawer->IsUserDrawn();
    return OnboardingPageAnalyticsData().AddParameter(std::string(drawn ? "True" : "False")).ToMap();
}

// --- Place images

PlaceImagesController::PlaceImagesController(IPlaceImagesPageView* view, std::shared_ptr<IMultipleChoicesModel> model)
    : PageController(view), _model(std::move(model)) {
    if (!_model) throw std::invalid_argument("model is required");
}

void PlaceImagesController::InitializeView() {
    PageController::InitializeView();
    // The images come from the keys stored by an earlier choice; this controller only reads them
    // and saves nothing.
    View().PlaceImages(_model->Load());
}

}  // namespace screens::onboarding
