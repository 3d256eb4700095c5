/*
 * Lets a developer read and overwrite progress counters through a scrolled list of reusable rows.
 * Showing the panel first fills in missing counters through the decorator, then draws the rows
 * from a fresh read of the progress system. An edit travels from the input field to ProgressBlock,
 * which parses it and raises ValueChanged, and on to the panel, which saves it through the
 * decorator. Construct must come before Show, and rowsContainer and rowTemplate must be set or no
 * rows are drawn.
 */
#include "ui/development/progress_values_view.hpp"

#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <charconv>
#include <set>

namespace ui::development {

using ::core::progress::ProgressKey;
using ::core::progress::ProgressType;

// A missing progress system fails here, while missing games are only noticed when
// InitializeAllGamesProgress runs.
DevelopmentProgressSystemDecorator::DevelopmentProgressSystemDecorator(
    std::shared_ptr<::core::progress::ProgressSystem> progressSystem, std::shared_ptr<DevelopmentGames> games)
    : _progressSystem(std::move(progressSystem)), _games(std::move(games)) {
    if (!_progressSystem) throw std::invalid_argument("the progress panel was given no progress system");
}

::core::progress::ProgressCounts DevelopmentProgressSystemDecorator::GetProgresses() const {
    return _progressSystem->GetProgresses();
}

void DevelopmentProgressSystemDecorator::SaveProgress(const ProgressKey& key, int32_t value) {
    _progressSystem->SetProgress(key, value);
}

void DevelopmentProgressSystemDecorator::InitializeAllGamesProgress() {
    if (!_games || !_games->ids) throw std::logic_error("the progress panel was told no games");
    for (const auto& id : _games->ids()) {
        // Gathers the types the game already counts under any source. A game with just a
        // GameAttended counter, whatever its source, gets zeros for the other two types and keeps
        // the one it has.
        std::set<ProgressType> kept;
        for (const auto& [key, count] : GetProgresses())
            if (key.Key() == id) kept.insert(key.Type());
        for (auto type :
             {ProgressType::GamePlayedWithLevelComplete, ProgressType::GameAttended, ProgressType::LevelEnded})
            if (!kept.contains(type)) SaveProgress(ProgressKey(id, type, std::string(GamesSource)), 0);
    }
}

void ProgressBlock::Set(const std::string& id, int32_t count) {
    if (auto* text = gameId.TryGet()) text->SetText(id);
    auto* field = value.TryGet();
    if (!field) return;
    // Filled without notifying, as otherwise drawing a row would count as an edit and save the
    // number back.
    field->SetTextWithoutNotify(std::to_string(count));
    // Rows are reused, so Set runs many times on one block; the stored id keeps it to a single
    // listener.
    if (!_listener) _listener = field->ValueChanged.Add([this](const std::string& text) { OnEdited(text); });
}

void ProgressBlock::Show() { Owner().SetActive(true); }
void ProgressBlock::Hide() { Owner().SetActive(false); }

void ProgressBlock::OnDestroyed() {
    if (auto* field = value.TryGet(); field && _listener) field->ValueChanged.Remove(*_listener);
    _listener.reset();
}

void ProgressBlock::OnEdited(const std::string& text) {
    int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number that fits 32 bits: "12" and "-5" pass, while "", "12a", "+5"
    // and "3000000000" are logged and nothing is saved. Clearing the field in order to retype
    // therefore logs an error too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        foundation::DevLog::LogError(LogTag, text + " is not a number");
        return;
    }
    auto* id = gameId.TryGet();
    // The id is read back from the label, so the label must show the game's id unaltered.
    ValueChanged.Raise(id ? id->Text() : std::string(), number);
}

void ProgressValuesDevelopmentView::Construct(engine::Container& container) {
    Construct(container.Resolve<std::shared_ptr<::core::progress::ProgressSystem>>(),
              container.Resolve<std::shared_ptr<DevelopmentGames>>());
}

// A null progress system makes the decorator's constructor throw from here.
void ProgressValuesDevelopmentView::Construct(std::shared_ptr<::core::progress::ProgressSystem> progressSystem,
                                              std::shared_ptr<DevelopmentGames> games) {
    _decorator = std::make_unique<DevelopmentProgressSystemDecorator>(std::move(progressSystem), std::move(games));
}

// Counters are filled in before drawing, because rows are made from existing counters only: a game
// without one would have no row.
void ProgressValuesDevelopmentView::Show() {
    if (!_decorator) throw std::logic_error("the progress panel was not constructed");
    _decorator->InitializeAllGamesProgress();
    DrawRows();
    DevelopmentView::Show();
}

void ProgressValuesDevelopmentView::DrawRows() {
    // Listeners go before the rows are reused; a row left with its old one would save twice per
    // edit.
    for (auto& [row, id] : _listeners)
        if (auto* held = row.TryGet()) held->ValueChanged.Remove(id);
    _listeners.clear();
    // Hidden first, then shown again as needed: after five rows, a drawing with three counters
    // refills the first three and leaves two hidden for later.
    for (const auto& row : _rows)
        if (auto* held = row.TryGet()) held->Hide();
    auto* container = rowsContainer.TryGet();
    if (!container || !rowTemplate) return;
    size_t used = 0;
    // One row per counter, not per game, so a game counted under two sources appears twice.
    for (const auto& [key, count] : _decorator->GetProgresses()) {
        if (key.Type() != TargetType) continue;
        // A row is made only when the existing ones are used up, so its index matches its place in
        // _rows and it never has to move.
        if (used == _rows.size()) _rows.emplace_back(&rowTemplate(*container, used));
        auto& row = _rows[used++].Get();
        row.Set(key.Key(), count);
        _listeners.emplace_back(&row, row.ValueChanged.Add([this](const std::string& id, int32_t value) {
            ProgressBlockOnValueChanged(id, value);
        }));
        row.Show();
    }
    // The content's height sets how far the list scrolls. The 8 must stay equal to Gap in
    // PlaceRows: ten rows take ten target sizes plus 80.
    if (auto* rect = container->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({rect->SizeDelta().x, static_cast<float>(used) * (DebugConsole::TargetSize + 8)});
}

// Only saves; the rows are not redrawn, as the field already holds the typed number.
void ProgressValuesDevelopmentView::ProgressBlockOnValueChanged(const std::string& id, int32_t value) {
    // A counter of another source is written back under the games' own.
    _decorator->SaveProgress(ProgressKey(id, TargetType, std::string(DevelopmentProgressSystemDecorator::GamesSource)),
                             value);
}

void ProgressValuesDevelopmentView::PlaceRows(engine::SceneObject& area,
                                              const engine::Ref<engine::FontLibrary>& fonts) {
    using Kit = tools::KitDrawing;
    constexpr float KeySize = DebugConsole::TargetSize, Gap = 8;
    Kit::Fill(area, {0, 0, 0, 0}, nullptr);
    area.AddComponent<engine::RectMask>();
    auto& content = Kit::Child(area, "Content");
    auto& contentRect = Kit::Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 0});
    // With the pivot at the top edge, the content grows downwards when DrawRows sets its height,
    // and the first row stays in place.
    contentRect.SetPivot({0.5f, 1});
    auto& scroll = area.AddComponent<engine::ScrollRect>();
    scroll.content = engine::Handle<engine::RectTransform>(&contentRect);
    scroll.viewport = engine::Handle<engine::RectTransform>(area.GetComponent<engine::RectTransform>());
    scroll.horizontal = false;
    rowsContainer = engine::Handle<engine::SceneObject>(&content);
    // Rows hang from the top of the content, so a change in its height does not shift them. The
    // fonts are captured by value because DrawRows calls this later.
    rowTemplate = [fonts](engine::SceneObject& container, size_t index) -> ProgressBlock& {
        auto& row = Kit::Child(container, "Row" + std::to_string(index));
        Kit::Place(row, {0, 1}, {1, 1}, {0, -KeySize / 2 - static_cast<float>(index) * (KeySize + Gap)}, {0, KeySize});
        Kit::Fill(row, ConsoleLook::Key(), Kit::RoundedSprite(20));
        auto& name = Kit::Child(row, "GameId");
        // The label keeps 24 free on the left and ends at 0.6 of the width, where the field
        // begins; the field stops 8 short of the right edge.
        Kit::Place(name, {0, 0}, {0.6f, 1}, {12, 0}, {-24, 0});
        auto& idText = ConsoleLook::WordsOn(name, fonts, "", 28, true);
        auto& field = Kit::Child(row, "Value");
        Kit::Place(field, {0.6f, 0}, {1, 1}, {-4, 0}, {-8, 0});
        auto& input = ConsoleLook::FieldOn(field, fonts, {});
        auto& block = row.AddComponent<ProgressBlock>();
        block.gameId = engine::Handle<engine::UiText>(&idText);
        block.value = engine::Handle<engine::InputField>(&input);
        return block;
    };
}

void ProgressValuesDevelopmentView::Register(engine::Ref<engine::FontLibrary> fonts,
                                             std::function<glm::ivec2()> screenPixels) {
    using Kit = tools::KitDrawing;
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float KeySize = DebugConsole::TargetSize, Gap = 8, Inset = ConsoleLook::PanelInset;
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "ProgressValues", "Levels completed", 900, screenPixels(), fonts);
            auto& rows = Kit::Child(card, "Rows");
            // Leaves Inset at the sides and bottom, and Inset + KeySize + Gap at the top; moving
            // the centre down by half of KeySize + Gap puts the extra space above the rows.
            Kit::Place(rows, {0, 0}, {1, 1}, {0, -(KeySize + Gap) / 2}, {-2 * Inset, -2 * Inset - KeySize - Gap});
            auto& panel = root.AddComponent<ProgressValuesDevelopmentView>();
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            // Has to precede Show, since DrawRows returns early without a container and a row
            // template.
            panel.PlaceRows(rows, fonts);
            return panel;
        });
}

}  // namespace ui::development
