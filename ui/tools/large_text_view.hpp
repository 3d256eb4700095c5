#pragma once
// Long texts and their links: a text shown as parts, one pooled cell a part, with link taps from
// any cell; a rich text that reports its tapped link; a group of texts brought to one common size;
// and a row of text elements whose font shrinks when the widest does not fit.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/ui/pointer_events.hpp"
#include "services/localization/localization_system.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class UiText;
class TypeRegistry;
}  // namespace engine

namespace ui::tools {

// One link of a rich text: its id (the link tag's value), the text it covers and where it stands,
// as laid-out characters from `CharacterBegin` up to, not including, `CharacterEnd`.
struct TextLinkInfo {
    std::string Id;
    std::string Text;
    int CharacterBegin = 0;
    int CharacterEnd = 0;
};

// The link of `label` whose characters hold the screen point (pixels from the bottom left), if any.
std::optional<TextLinkInfo> FindLinkAt(engine::UiText& label, glm::vec2 screenPoint);

class TextLinkHandler final : public engine::Component, public engine::PointerClickHandler {
public:
    static void Fields(engine::FieldTable<TextLinkHandler>& t);
    engine::Handle<engine::UiText> text;  // the text on the same object when left empty
    engine::UiText& Text();
    engine::Event<const TextLinkInfo&> OnLinkClicked;

    // The link whose characters hold the screen point (pixels from the bottom left), if any.
    std::optional<TextLinkInfo> LinkAt(glm::vec2 screenPoint);
    void OnPointerClick(engine::PointerEventData& data) override;
};

class LargeTextView final : public engine::Component {
public:
    engine::Handle<TextLinkHandler> emptyTextCell;  // the template of a cell
    engine::Event<const TextLinkInfo&> OnTextLinkClicked;

    // Shows part i in cell i, making the cells that are missing; an empty list is logged and
    // changes nothing. Cells past the parts are hidden and keep their text until Clear.
    void SetText(const std::vector<std::string>& textParts);
    void Clear();
    const std::vector<engine::Handle<TextLinkHandler>>& Cells() const noexcept { return _textCellsPool; }

protected:
    void OnCreated() override;

private:
    std::vector<engine::Handle<TextLinkHandler>> _textCellsPool;
    engine::Handle<engine::SceneObject> _cellsContainer;
};

// Gives its texts one size: the largest at which every one fits its box. Follows language changes
// while shown.
class TextSizeValidator final : public engine::Component {
public:
    std::vector<engine::Handle<engine::UiText>> texts;
    void Construct(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem);
    void Validate();

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Task<> ApplySmallestAtEndOfFrame();
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    std::optional<engine::Task<>> _routine;
    bool _started = false;
};

// One element of a row: its texts and the width its layout group keeps free of text.
class SizeValidatingTextElement final : public engine::Component {
public:
    std::vector<engine::Handle<engine::UiText>> texts;
    float InvalidSize = 0;  // spacing plus left and right padding
    void Initialize();
    void SetTextSize(int size);
    float HorizontalSize() const;
};

// Shrinks the row's font when its widest element is wider than the container, to
// (container - that element's free width) / its width x the designed size, whole points.
class LayoutTextsElementsSizeValidator final : public engine::Component {
public:
    engine::Handle<engine::RectTransform> container;
    int initialTextSize = 30;
    // A frame later the container is laid out, a frame after that the sizes are checked.
    void UpdateSizes();
    // The check itself; throws std::logic_error without an element.
    void CalculateSizes();

protected:
    void OnEnabled() override;

private:
    engine::Task<> UpdateAfterFrames();
    std::vector<engine::Handle<SizeValidatingTextElement>> _sizeValidatingTextElements;
    std::optional<engine::Task<>> _routine;
};

void RegisterTextTypes(engine::TypeRegistry& registry);

}  // namespace ui::tools
