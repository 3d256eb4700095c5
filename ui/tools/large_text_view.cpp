/*
 * Shows long text as a pool of cells, finds the link under a click, and brings groups of texts to
 * one font size. A click travels from a cell's handler to the view, which raises it again for its
 * own listeners. The size validators work in two steps, first letting the layout settle and then
 * measuring and applying a common size. A new request cancels the pending one, so only the latest
 * measures.
 */
#include "ui/tools/large_text_view.hpp"
#include "ui/tools/localized_text.hpp"

#include "engine/core/log.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"

#include <algorithm>
#include <stdexcept>

namespace ui::tools {

void TextLinkHandler::Fields(engine::FieldTable<TextLinkHandler>& t) { t.Add("text", &TextLinkHandler::text); }

// Resolves the label on first use and again if the held one has gone; the owner must carry a
// UiText.
engine::UiText& TextLinkHandler::Text() {
    if (auto* found = text.TryGet()) return *found;
    auto& found = Owner().RequireComponent<engine::UiText>();
    text = &found;
    return found;
}

std::optional<TextLinkInfo> TextLinkHandler::LinkAt(glm::vec2 screenPoint) { return FindLinkAt(Text(), screenPoint); }

// Maps the point into the label's rectangle, measured from its minimum corner, and asks the layout
// for a link there. A link that was hit but has no usable character range is still returned, with
// empty text.
std::optional<TextLinkInfo> FindLinkAt(engine::UiText& label, glm::vec2 screenPoint) {
    auto& rect = label.Owner().RequireComponent<engine::RectTransform>();
    glm::vec2 local = rect.WorldToLocal(glm::vec3(screenPoint, 0)) - rect.Rect().min;
    const auto& layout = label.Label().Layout();
    auto id = layout.LinkAt(local);
    if (!id) return std::nullopt;
    TextLinkInfo info{*id, ""};
    const auto& source = label.Text();
    for (const auto& link : layout.links) {
        // Ranges exclude their end, so equal ends mean an empty run, and the search moves on to
        // the next run with the same id.
        if (link.id != *id || link.characterEnd <= link.characterBegin) continue;
        info.CharacterBegin = link.characterBegin;
        info.CharacterEnd = link.characterEnd;
        auto last = static_cast<size_t>(link.characterEnd - 1);
        // The first character is never after the last one, so this one upper bound covers both
        // lookups.
        if (last >= layout.characters.size()) break;
        size_t begin = layout.characters[static_cast<size_t>(link.characterBegin)].sourceBegin;
        size_t end = layout.characters[last].sourceEnd;
        // The substring comes from the source, so markup between the first and last character is
        // included.
        if (begin < end && end <= source.size()) info.Text = source.substr(begin, end - begin);
        break;
    }
    return info;
}

void TextLinkHandler::OnPointerClick(engine::PointerEventData& data) {
    auto link = LinkAt(data.position);
    if (link && OnLinkClicked.Count() > 0) OnLinkClicked.Raise(*link);
}

void LargeTextView::OnCreated() {
    Component::OnCreated();
    _cellsContainer = &Owner();
}

// Shows one part per cell, in order. The pool only grows: five parts make five cells, and two
// parts afterwards reuse the first two and leave three inactive. An empty list is logged and
// leaves the current text showing.
void LargeTextView::SetText(const std::vector<std::string>& textParts) {
    if (textParts.empty()) {
        engine::Log::Error("You are trying to set empty text");
        return;
    }
    while (_textCellsPool.size() < textParts.size()) {
        auto& copy = engine::CloneSceneObject(emptyTextCell->Owner(), _cellsContainer.TryGet());
        auto& cell = copy.RequireComponent<TextLinkHandler>();
        // A template made in code has its fonts and settings outside the copied fields.
        auto& original = emptyTextCell->Text();
        auto& copyText = cell.Text();
        if (!copyText.Fonts() && original.Fonts()) copyText.SetFontLibrary(original.Fonts());
        copyText.SetSettings(original.Settings());
        // Subscribed once, when the cell is made. Cells are reused, so subscribing on every
        // SetText would raise a single click several times.
        cell.OnLinkClicked.Add(this, [this](const TextLinkInfo& link) { OnTextLinkClicked.Raise(link); });
        _textCellsPool.emplace_back(&cell);
    }
    // All go off first, so that cells left over from a longer text do not stay visible.
    for (auto& cell : _textCellsPool) cell->Owner().SetActive(false);
    for (size_t i = 0; i < textParts.size(); ++i) {
        _textCellsPool[i]->Text().SetText(textParts[i]);
        _textCellsPool[i]->Owner().SetActive(true);
    }
}

void LargeTextView::Clear() {
    // The cells stay in the pool for the next SetText.
    for (auto& cell : _textCellsPool) cell->Owner().SetActive(false);
    for (auto& cell : _textCellsPool) cell->Text().SetText("");
}

void TextSizeValidator::Construct(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem) {
    _localizationSystem = std::move(localizationSystem);
}

void TextSizeValidator::OnStarted() {
    Component::OnStarted();
    _started = true;
    // The first OnEnabled returns before subscribing, so the first subscription is made here and
    // later ones in OnEnabled. It stands before the early return, so language changes are followed
    // even when the first text is gone.
    if (_localizationSystem) _localizationSystem->LanguageChanged().Add(this, [this] { Validate(); });
    if (texts.empty() || !texts.front().IsAlive()) return;
    // Texts under a switched-off canvas have no layout yet: lay them out with it on, then restore.
    auto* canvas = texts.front()->Owner().GetComponentInParent<engine::Canvas>();
    if (canvas != nullptr && !canvas->Enabled()) {
        canvas->SetEnabled(true);
        for (auto& text : texts)
            if (auto* live = text.TryGet())
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
                    live->Owner().RequireComponent<engine::RectTransform>());
        canvas->SetEnabled(false);
    }
    Validate();
}

void TextSizeValidator::OnEnabled() {
    Component::OnEnabled();
    if (!_started) return;  // OnStarted validates the first time
    Validate();
    if (_localizationSystem) _localizationSystem->LanguageChanged().Add(this, [this] { Validate(); });
}

void TextSizeValidator::OnDisabled() {
    // Pairs with the subscription made on enabling; without it each turn off and on would add
    // another Validate per language change.
    if (_localizationSystem) _localizationSystem->LanguageChanged().RemoveAll(this);
    Component::OnDisabled();
}

// Lets every text find its own fitting size now and levels them at the end of the frame. Texts
// that fit at 32, 24 and 28 all end at 24.
void TextSizeValidator::Validate() {
    if (texts.empty()) return;
    for (auto& text : texts)
        if (auto* live = text.TryGet()) {
            auto settings = live->Settings();
            // An earlier run left auto-sizing off at a fixed size; unless it is turned on again, a
            // shorter translation could not grow back.
            settings.autoSize = true;
            live->SetSettings(settings);
            live->FitToRect();
        }
    if (_routine && !_routine->IsDone()) _routine->Cancel();
    _routine = ApplySmallestAtEndOfFrame();
}

engine::Task<> TextSizeValidator::ApplySmallestAtEndOfFrame() {
    co_await engine::EndOfFrame();
    engine::UiText* smallest = nullptr;
    for (auto& text : texts)
        if (auto* live = text.TryGet();
            live && (!smallest || live->Label().Layout().fontSize < smallest->Label().Layout().fontSize))
            smallest = live;
    if (smallest == nullptr) co_return;
    // Copied before the loop, which changes the settings of the very text it was read from.
    float size = smallest->Label().Layout().fontSize;
    for (auto& text : texts)
        if (auto* live = text.TryGet()) {
            auto settings = live->Settings();
            settings.autoSize = false;
            settings.size = size;
            live->SetSettings(settings);
        }
}

void SizeValidatingTextElement::Initialize() {
    auto* group = Owner().GetComponent<engine::HorizontalLayoutGroup>();
    // The part of the width that does not shrink with the font: spacing 8 and paddings of 10 and
    // 10 give 28.
    InvalidSize = group ? group->spacing + group->padding.left + group->padding.right : 0;
}

void SizeValidatingTextElement::SetTextSize(int size) {
    for (auto& text : texts)
        if (auto* live = text.TryGet()) {
            auto settings = live->Settings();
            settings.size = static_cast<float>(size);
            live->SetSettings(settings);
        }
}

float SizeValidatingTextElement::HorizontalSize() const {
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    return rect ? rect->Rect().Size().x : 0;
}

void LayoutTextsElementsSizeValidator::OnEnabled() {
    Component::OnEnabled();
    // The list is rebuilt on each enabling, so an element switched on later is counted only after
    // this component is enabled again.
    _sizeValidatingTextElements.clear();
    // The children's own flags: while this object turns on, they are not yet active in the hierarchy.
    auto shown = [this](const engine::SceneObject& object) {
        // Stops below this object, whose own state does not matter here; one inactive parent in
        // between is enough to leave the element out.
        for (auto* o = &object; o != nullptr && o != &Owner(); o = o->Parent())
            if (!o->ActiveSelf()) return false;
        return true;
    };
    for (auto* element : Owner().GetComponentsInChildren<SizeValidatingTextElement>(true)) {
        if (!shown(element->Owner())) continue;
        element->Initialize();
        _sizeValidatingTextElements.emplace_back(element);
    }
}

void LayoutTextsElementsSizeValidator::UpdateSizes() {
    if (_routine && !_routine->IsDone()) _routine->Cancel();
    _routine = UpdateAfterFrames();
}

// Waits about a frame, rebuilds the container, then waits again before measuring, so that the
// widths come from a settled layout.
engine::Task<> LayoutTextsElementsSizeValidator::UpdateAfterFrames() {
    co_await engine::Delay(engine::Runtime::Current().Time().deltaTime);
    if (auto* rect = container.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    co_await engine::Delay(engine::Runtime::Current().Time().deltaTime);
    CalculateSizes();
}

void LayoutTextsElementsSizeValidator::CalculateSizes() {
    if (_sizeValidatingTextElements.empty())
        throw std::logic_error("LayoutTextsElementsSizeValidator has no text element to size");
    SizeValidatingTextElement* widest = nullptr;
    for (auto& handle : _sizeValidatingTextElements)
        if (auto* element = handle.TryGet();
            element && (!widest || element->HorizontalSize() > widest->HorizontalSize()))
            widest = element;
    float available = container->Rect().Size().x;
    // When the widest element fits, or none is alive, the text sizes are left as they are.
    if (widest == nullptr || widest->HorizontalSize() <= available) return;
    // For a container 400 wide, a widest element of 500, an InvalidSize of 28 and an initial size
    // of 40, this is 372 / 500 * 40 = 29.76, cut to 29. Cutting instead of rounding keeps the
    // result from exceeding the computed size.
    int size = static_cast<int>((available - widest->InvalidSize) / widest->HorizontalSize() *
                                static_cast<float>(initialTextSize));
    for (auto& handle : _sizeValidatingTextElements)
        if (auto* element = handle.TryGet()) element->SetTextSize(size);
    // Applies the new sizes to the layout at once.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
}

void RegisterTextTypes(engine::TypeRegistry& registry) {
    registry.Add<TextLinkHandler>("TextLinkHandler");
    registry.Add<LocalizedText>("LocalizedText");
}

}  // namespace ui::tools
