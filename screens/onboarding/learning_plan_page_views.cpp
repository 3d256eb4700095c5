/*
 * Drives the onboarding pages that present the child's learning plan. Pages extend the base `Show`
 * and `Hide` with their own texts or animation, while smaller views fill in the blocks inside
 * them. The texts come from authored strings, format parameters and localization keys, and
 * containers are laid out again after their content changes. Most parts are reached through
 * handles and skipped when missing, but some are dereferenced directly and must be assigned.
 * `RegisterLearningPlanViewTypes` makes the types known to the registry.
 */
#include "screens/onboarding/learning_plan_page_views.hpp"

#include "core/formatting/format_parameters_provider.hpp"
#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "screens/onboarding/view_tweens.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/responsive_rect.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace screens::onboarding {

namespace {

constexpr float GraphStepSeconds = 0.5f;
constexpr float CurveFillSeconds = 2;
constexpr float SecondPartPauseSeconds = 0.3f;
constexpr float LabelRiseSeconds = 0.8f;
constexpr float LabelRiseDistance = 100;
// Format parameter slots of the child's name and age.
constexpr size_t NameSlot = 204;
constexpr size_t AgeSlot = 202;

// Accepts null so that callers can pass `TryGet()` straight in, and leaves an object alone when it
// already has the wanted state.
void SetActive(engine::SceneObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// The accessors capture a handle by value because the tween goes on after this function returns.
// The caller gets the tween back to place it in a sequence.
engine::Ref<engine::Tweener> FillTo(engine::UiImage& image, float amount, float duration) {
    engine::Handle<engine::UiImage> handle(&image);
    auto tween = engine::Tween::To([handle] { return handle->fillAmount; },
                                   [handle](float value) { handle->fillAmount = value; }, amount, duration);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

void RebuildLayout(const engine::Handle<engine::RectTransform>& container) {
    if (auto* rect = container.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace

void IndependentPlayTrackPageView::Fields(engine::FieldTable<IndependentPlayTrackPageView>& t) {
    t.Inherit<PageView>();
    t.Add("graphCanvasGroups", &IndependentPlayTrackPageView::graphCanvasGroups);
    t.Add("secondGraphStateTextHolder", &IndependentPlayTrackPageView::secondGraphStateTextHolder);
    t.Add("thirdGraphStateTextHolder", &IndependentPlayTrackPageView::thirdGraphStateTextHolder);
    t.Add("graphImage", &IndependentPlayTrackPageView::graphImage);
    t.Add("showAnimationDelay", &IndependentPlayTrackPageView::showAnimationDelay);
}

// Plays the graph as one sequence: a wait, the first part, the curve, then the second and third
// parts with their labels. Appended steps follow one another, so with a `showAnimationDelay` of 1
// the first fade starts after 1.5 s.
void IndependentPlayTrackPageView::Show() {
    PageView::Show();
    // Ends a run left from an earlier `Show`; otherwise two sequences would drive the same alphas
    // and fill.
    StopGraph();
    auto sequence = engine::New<engine::Sequence>();
    sequence->AppendInterval(showAnimationDelay);
    sequence->AppendInterval(GraphStepSeconds);
    // The page needs at least three groups, since `at` throws std::out_of_range on a shorter list.
    sequence->Append(FadeGroup(*graphCanvasGroups.at(0), 1, GraphStepSeconds));
    sequence->AppendInterval(GraphStepSeconds);
    sequence->Join(FillTo(*graphImage, 1, CurveFillSeconds));
    sequence->AppendInterval(SecondPartPauseSeconds);
    sequence->Join(FadeGroup(*graphCanvasGroups.at(1), 1, GraphStepSeconds));
    // A callback, not a ready-made tween, because `RaiseLabel` reads the label's position and
    // drops it at once; that must wait until the label's turn comes.
    sequence->JoinCallback([this] { RaiseLabel(secondGraphStateTextHolder); });
    sequence->AppendInterval(GraphStepSeconds);
    sequence->Join(FadeGroup(*graphCanvasGroups.at(2), 1, GraphStepSeconds));
    sequence->JoinCallback([this] { RaiseLabel(thirdGraphStateTextHolder); });
    sequence->AppendInterval(GraphStepSeconds);
    sequence->SetTarget(*this);
    _graphSequence = sequence;
}

void IndependentPlayTrackPageView::Hide() {
    PageView::Hide();
    // Must come before the resets below, or a running sequence could write the alphas and the fill
    // again.
    StopGraph();
    // Starts at 1, so the first part keeps its alpha. The later parts and the curve go back to 0
    // here because `Show` does not reset them itself.
    for (size_t i = 1; i < graphCanvasGroups.size(); ++i)
        if (auto* group = graphCanvasGroups[i].TryGet()) group->alpha = 0;
    if (auto* curve = graphImage.TryGet()) curve->fillAmount = 0;
}

void IndependentPlayTrackPageView::OnDestroyed() {
    // The sequence's callbacks hold `this`, so it is killed before the page goes away.
    StopGraph();
    PageView::OnDestroyed();
}

// Takes the label's current position as the resting place, drops it 100 below and moves it back
// over 0.8 s. A label at y 250 jumps to 150 and rises to 250, going slightly past it before
// settling, as OutBack does.
void IndependentPlayTrackPageView::RaiseLabel(const engine::Handle<engine::SceneObject>& label) {
    auto* object = label.TryGet();
    if (!object) return;
    auto& transform = object->GetTransform();
    auto target = transform.Position();
    transform.SetPosition(target - glm::vec3(0, LabelRiseDistance, 0));
    engine::DoMove(transform, target, LabelRiseSeconds)->SetEase(engine::Ease::OutBack);
}

// Does nothing when no sequence is held, so it can be called from `Show`, `Hide` and `OnDestroyed`
// in any order.
void IndependentPlayTrackPageView::StopGraph() {
    if (_graphSequence) _graphSequence->Kill();
    _graphSequence = nullptr;
}

// Replaces the placeholder in the text itself, so a page shown again finds no "{0}" and leaves the
// text as it is. "Day {0}" at index 2 becomes "Day 3". A missing entry still uses up its number.
// Any other braces in a text that has "{0}" must also be valid for fmt, which otherwise throws.
void FormatDayTexts(const std::vector<engine::Handle<engine::UiText>>& dayTexts) {
    for (size_t i = 0; i < dayTexts.size(); ++i) {
        auto* text = dayTexts[i].TryGet();
        if (!text || text->Text().find("{0}") == std::string::npos) continue;
        text->SetText(fmt::format(fmt::runtime(text->Text()), std::to_string(i + 1)));
    }
}

void LearningPlanPageView::Fields(engine::FieldTable<LearningPlanPageView>& t) {
    t.Inherit<PageView>();
    t.Add("labelText", &LearningPlanPageView::labelText);
    t.Add("dayTextes", &LearningPlanPageView::dayTextes);
    t.Add("lable", &LearningPlanPageView::lable);
    t.Add("profileIcon", &LearningPlanPageView::profileIcon);
}

std::string LearningPlanPageView::LabelText(const std::string& name, const std::string& age) {
    // An age never given reads "0" in the parameters (the age page offers 2 to 7): the child is then
    // named alone, not called a newborn.
    if (age.empty() || age == "-1" || age == "0") return name;
    return name + ", " + age;
}

void LearningPlanPageView::Show() {
    PageView::Show();
    FormatDayTexts(dayTextes);
    // Both stay empty without a provider, with too few parameters or with an unset value;
    // `LabelText` takes an empty age as unknown.
    std::string name, age;
    if (const auto& provider = FormatParametersProvider()) {
        auto parameters = provider->GetParameters();
        if (NameSlot < parameters.size()) name = parameters[NameSlot].value_or("");
        if (AgeSlot < parameters.size()) age = parameters[AgeSlot].value_or("");
    }
    if (auto* label = labelText.TryGet()) label->SetText(LabelText(name, age));
    // Comes after the label text is set, so that the sizes are adjusted with the new text in
    // place.
    if (auto* scalable = lable.TryGet()) scalable->AdjustSizes();
}

void LearningPlanPageView::SetProfileIcon(const engine::Ref<engine::Sprite>& icon) {
    if (auto* image = profileIcon.TryGet()) image->sprite = icon;
}

void TickView::Fields(engine::FieldTable<TickView>& t) {
    t.Add("greenTick", &TickView::greenTick);
    t.Add("redCross", &TickView::redCross);
}

// Shows exactly one of the two marks when both are assigned.
void TickView::Toggle(bool on) {
    SetActive(greenTick.TryGet(), on);
    SetActive(redCross.TryGet(), !on);
}

void LearningPlanUserDataView::Fields(engine::FieldTable<LearningPlanUserDataView>& t) {
    t.Add("userNameWithAge1", &LearningPlanUserDataView::userNameWithAge1);
    t.Add("userNameWithAge2Plus", &LearningPlanUserDataView::userNameWithAge2Plus);
    t.Add("adhdView", &LearningPlanUserDataView::adhdView);
    t.Add("homeschooledView", &LearningPlanUserDataView::homeschooledView);
}

// Only age 1 picks the first name object; 0 or 5 both pick the second. Each part is handled
// separately, so a missing one does not stop the others.
void LearningPlanUserDataView::SetUserData(int32_t age, bool hasAdhd, bool isHomeschooled) {
    SetActive(userNameWithAge1.TryGet(), age == 1);
    SetActive(userNameWithAge2Plus.TryGet(), age != 1);
    if (auto* tick = adhdView.TryGet()) tick->Toggle(hasAdhd);
    if (auto* tick = homeschooledView.TryGet()) tick->Toggle(isHomeschooled);
}

void LearningFocusesLocalizationData::Fields(engine::FieldTable<LearningFocusesLocalizationData>& t) {
    t.Add("learningExpectation", &LearningFocusesLocalizationData::LearningExpectation);
    t.Add("localizationKey", &LearningFocusesLocalizationData::LocalizationKey);
}

void LearningExpectationFocusesView::Fields(engine::FieldTable<LearningExpectationFocusesView>& t) {
    t.Add("focusesLocalizationData", &LearningExpectationFocusesView::focusesLocalizationData);
    t.Add("focusesContainer", &LearningExpectationFocusesView::focusesContainer);
    t.Add("headerInPlural", &LearningExpectationFocusesView::headerInPlural);
    t.Add("headerInSingular", &LearningExpectationFocusesView::headerInSingular);
    t.Add("focusItemPrefab", &LearningExpectationFocusesView::focusItemPrefab);
}

// Replaces the shown items with one per focus, in the order given; a repeated focus gets a
// repeated item. An empty list returns before anything in this view is touched.
void LearningExpectationFocusesView::SetLearningExpectationFocuses(
    const std::vector<choice::LearningExpectation>& focuses) {
    if (focuses.empty()) return;
    SetActive(&Owner(), true);
    SetActive(headerInPlural.TryGet(), focuses.size() > 1);
    SetActive(headerInSingular.TryGet(), focuses.size() == 1);
    // Removed immediately, not later, so the old items no longer take up room when the container
    // is laid out at the end.
    for (auto& item : _items)
        if (auto* object = item.TryGet()) object->DestroyImmediate();
    _items.clear();
    // The prefab and the container must be assigned, unlike the headers, which may be missing.
    auto& prefab = *focusItemPrefab;
    auto* container = &focusesContainer->Owner();
    for (auto focus : focuses) {
        // Points into `focusesLocalizationData`, which does not change during the loop. The first
        // record for a focus wins.
        const LearningFocusesLocalizationData* data = nullptr;
        for (auto& record : focusesLocalizationData)
            if (record.LearningExpectation == focus) {
                data = &record;
                break;
            }
        // An empty key counts as missing. The check precedes the cloning, so a failing focus
        // leaves no blank item behind.
        if (!data || data->LocalizationKey.empty())
            throw std::invalid_argument(
                fmt::format("Localization key for focus {} not found.", engine::EnumName(focus)));
        auto& item = engine::CloneSceneObject(prefab, container);
        item.SetActive(true);
        // Recorded before the text is set up, so the next call can remove this item even if a
        // later step throws.
        _items.emplace_back(&item);
        if (auto* text = item.GetComponentInChildren<ui::tools::LocalizedText>(true)) {
            // A copy keeps the authored fields; what the original was given at run time is given again.
            if (auto* original = prefab.GetComponentInChildren<ui::tools::LocalizedText>(true)) {
                auto& copiedText = text->Text();
                if (!copiedText.HasFontLibrary() && original->Text().HasFontLibrary())
                    copiedText.SetFontLibrary(original->Text().Fonts());
                if (!text->IsConstructed() && original->LocalizationSystem())
                    text->Construct(original->LocalizationSystem());
            }
            // A copy that still has no localization system is not given the key and keeps the text
            // it came with.
            if (text->IsConstructed()) text->SetKey(data->LocalizationKey);
        }
    }
    // Done once after the loop, when all items are in place, not once for each item.
    RebuildLayout(focusesContainer);
}

void LearningPlanSummaryWithBlocksPageView::Fields(engine::FieldTable<LearningPlanSummaryWithBlocksPageView>& t) {
    t.Inherit<PageView>();
    t.Add("learningPlanUserDataBlock", &LearningPlanSummaryWithBlocksPageView::learningPlanUserDataBlock);
    t.Add("focusesBlock", &LearningPlanSummaryWithBlocksPageView::focusesBlock);
    t.Add("blocksContainer", &LearningPlanSummaryWithBlocksPageView::blocksContainer);
    t.Add("dayTextes", &LearningPlanSummaryWithBlocksPageView::dayTextes);
}

void LearningPlanSummaryWithBlocksPageView::Show() {
    PageView::Show();
    FormatDayTexts(dayTextes);
}

void LearningPlanSummaryWithBlocksPageView::SetUserData(int32_t age, bool hasAdhd, bool isHomeschooled) {
    auto& block = *learningPlanUserDataBlock;
    // Switched on before it is filled and laid out, so the container's rebuild below takes in the
    // block at its new size.
    SetActive(&block.Owner(), true);
    block.SetUserData(age, hasAdhd, isHomeschooled);
    RebuildLayout(blocksContainer);
}

void LearningPlanSummaryWithBlocksPageView::SetLearningExpectationFocusesData(
    const std::vector<choice::LearningExpectation>& focuses) {
    auto& block = *focusesBlock;
    SetActive(&block.Owner(), true);
    // This lays out the inner focus list first; the outer container follows, since its layout
    // depends on the block's size.
    block.SetLearningExpectationFocuses(focuses);
    RebuildLayout(blocksContainer);
}

void CheckboxItem::Fields(engine::FieldTable<CheckboxItem>& t) {
    t.Add("transform", &CheckboxItem::transform);
    t.Add("canvasGroup", &CheckboxItem::canvasGroup);
}

namespace {

// Takes the references by value so that the coroutine keeps both tweens alive. They run side by
// side, so waiting for them in turn lasts as long as the longer one, not the sum of the two.
engine::Task<> AwaitBoth(engine::Ref<engine::Tweener> first, engine::Ref<engine::Tweener> second) {
    co_await *first;
    co_await *second;
}

}  // namespace

// Not a coroutine itself: the box is hidden and both tweens are created during the call, before
// the returned task is awaited. The group and the transform must be assigned.
engine::Task<> CheckboxItem::ShowAnimationAsync() {
    constexpr float PopSeconds = 0.3f;
    auto& group = *canvasGroup;
    auto& rect = transform->GetTransform();
    // Both tweens need this starting point; without it, a second showing would start from full
    // alpha and scale and nothing would be seen to pop in.
    group.alpha = 0;
    rect.SetLocalScale(glm::vec3(0));
    auto fade = FadeGroup(group, 1, PopSeconds);
    fade->SetEase(engine::Ease::OutQuint);
    auto scale = engine::DoScale(rect, 1.0f, PopSeconds);
    scale->SetEase(engine::Ease::OutBack);
    return AwaitBoth(fade, scale);
}

void LearningTimeSetPageView::Fields(engine::FieldTable<LearningTimeSetPageView>& t) {
    t.Inherit<PageView>();
    t.Add("selectedTimeText", &LearningTimeSetPageView::selectedTimeText);
    t.Add("checkboxItem", &LearningTimeSetPageView::checkboxItem);
    t.Add("particleSystem", &LearningTimeSetPageView::particleSystem);
}

void LearningTimeSetPageView::SetSelectedTime(const std::string& minutes) {
    if (auto* text = selectedTimeText.TryGet()) text->SetText(minutes);
}

engine::Task<> LearningTimeSetPageView::PlayAnimationAsync() {
    // The particle handle is read after this wait, so the page must outlive the task.
    co_await checkboxItem.ShowAnimationAsync();
    if (auto* particles = particleSystem.TryGet()) {
        // Stopped first so that particles still playing from an earlier call start over; without a
        // particle system the task simply ends after the check box.
        particles->Stop(true);
        particles->Play();
    }
}

// The classes registered with `PageView` as their base are the same ones whose `Fields` inherit
// its fields; keep the two in step when adding a page.
void RegisterLearningPlanViewTypes(engine::TypeRegistry& registry) {
    registry.Add<IndependentPlayTrackPageView, PageView>();
    registry.Add<LearningPlanPageView, PageView>();
    registry.Add<TickView>();
    registry.Add<LearningPlanUserDataView>();
    registry.Add<LearningFocusesLocalizationData>();
    registry.Add<LearningExpectationFocusesView>();
    registry.Add<LearningPlanSummaryWithBlocksPageView, PageView>();
    registry.Add<CheckboxItem>();
    registry.Add<LearningTimeSetPageView, PageView>();
}

}  // namespace screens::onboarding
