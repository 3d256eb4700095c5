/*
 * Builds the milestones panel and carries its edits to the milestones system. Register stores a
 * function that makes the panel, with one input field for each milestone type other than None.
 * Construct has to supply both services before Show, since Show reads the stored values at once
 * and throws without them. Show fills the fields and attaches the Set key, SetValues parses the
 * fields and writes them row by row, and Hide detaches the key. The profile is looked up anew on
 * both reading and writing, so values go to whichever profile is current at that moment.
 */
#include "ui/development/milestone_values_view.hpp"

#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <fmt/format.h>

#include <charconv>

namespace ui::development {

using ::core::milestones::MilestoneType;

void MilestoneValuesDevelopmentView::Construct(engine::Container& container) {
    Construct(container.Resolve<std::shared_ptr<::core::milestones::IMilestonesSystem>>(),
              container.Resolve<std::shared_ptr<::core::profiles::IProfilesManager>>());
}

void MilestoneValuesDevelopmentView::Construct(std::shared_ptr<::core::milestones::IMilestonesSystem> milestonesSystem,
                                               std::shared_ptr<::core::profiles::IProfilesManager> profilesManager) {
    _milestonesSystem = std::move(milestonesSystem);
    _profilesManager = std::move(profilesManager);
}

// Throws std::logic_error when there is no current profile or either service is absent. Callers
// may therefore use _milestonesSystem without a null check once this has returned.
std::string MilestoneValuesDevelopmentView::CurrentProfileId() const {
    auto profile = _profilesManager ? _profilesManager->CurrentProfile() : engine::Ref<::core::profiles::Profile>();
    if (!profile || !_milestonesSystem) throw std::logic_error("the milestones panel has no current profile");
    return profile->Id();
}

void MilestoneValuesDevelopmentView::Show() {
    DevelopmentView::Show();
    // The listener is added only while none is held, so a second Show without a Hide between does
    // not make one tap set the values twice.
    if (auto* button = setButton.TryGet(); button && !_setListener)
        _setListener = button->Clicked.Add([this] { SetValues(); });
    auto id = CurrentProfileId();
    // The fields are filled without notifying, so loading stored values does not pass for typing.
    // A row whose input is gone is skipped.
    for (const auto& row : rows)
        if (auto* input = row.ValueInput.TryGet())
            input->SetTextWithoutNotify(fmt::format("{}", _milestonesSystem->GetMilestoneValue(id, row.Type)));
}

// Forgetting the listener id even when the button is gone lets the next Show attach again.
void MilestoneValuesDevelopmentView::Hide() {
    if (auto* button = setButton.TryGet(); button && _setListener) button->Clicked.Remove(*_setListener);
    _setListener.reset();
    DevelopmentView::Hide();
}

// Works without rollback: rows set before a stop keep their new values. With the texts "5", "",
// "x" and "7", the first is set, the second is skipped, the third ends the loop and the fourth is
// never read.
void MilestoneValuesDevelopmentView::SetValues() {
    auto id = CurrentProfileId();
    for (const auto& row : rows) {
        auto* input = row.ValueInput.TryGet();
        if (!input) continue;
        const auto& text = input->Text();
        auto name = engine::EnumName(row.Type);
        if (text.empty()) {
            foundation::DevLog::LogError(fmt::format("Value can't be empty, for: {}, will be skipped.", name));
            continue;
        }
        int value = 0;
        // from_chars reports success for a numeric prefix, so the end pointer is checked too:
        // "12a" parses as 12 but stops before the "a" and is refused. Spaces, a leading plus and
        // numbers beyond the range of int are refused here as well.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) {
            // The rows after it are left as they are.
            foundation::DevLog::LogError(
                fmt::format("'{}' is not a whole number, for: {}; the rows after it are not set.", text, name));
            return;
        }
        // One is the smallest value accepted; zero and negative numbers parse correctly but are
        // skipped here.
        if (value < 1) {
            foundation::DevLog::LogError(fmt::format("Value can't be less zero, for: {}, will be skipped.", name));
            continue;
        }
        _milestonesSystem->SetMilestoneValue(id, row.Type, static_cast<float>(value));
    }
}

// screenPixels is called when the panel is made, not at registration, so the layout follows the
// screen size of that moment.
void MilestoneValuesDevelopmentView::Register(engine::Ref<engine::FontLibrary> fonts,
                                              std::function<glm::ivec2()> screenPixels) {
    using Kit = tools::KitDrawing;
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float KeySize = DebugConsole::TargetSize, Gap = 8, Inset = ConsoleLook::PanelInset;
            constexpr int Columns = 3;
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "MilestoneValues", "Milestones", 1200, screenPixels(), fonts);
            // Three cells and the two gaps between them fill the card's width inside its insets.
            const float Cell = (cardWidth - 2 * Inset - (Columns - 1) * Gap) / Columns;
            auto& panel = root.AddComponent<MilestoneValuesDevelopmentView>();
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            int index = 0;
            for (const auto& member : engine::TableOfEnum<MilestoneType>().Members()) {
                auto type = static_cast<MilestoneType>(member.value);
                // Skipped before index is advanced, so None leaves no hole in the grid.
                if (type == MilestoneType::None) continue;
                int column = index % Columns, line = index / Columns;
                ++index;
                auto& cell = Kit::Child(card, std::string(member.name));
                // The offsets are to cell centres. The first line's top edge lies Inset + KeySize
                // + Gap below the card's top, which leaves a key's height for the heading.
                Kit::Place(
                    cell, {0, 1}, {0, 1},
                    {Inset + Cell / 2 + column * (Cell + Gap), -Inset - KeySize * 1.5f - Gap - line * (KeySize + Gap)},
                    {Cell, KeySize});
                Kit::Fill(cell, ConsoleLook::Key(), Kit::RoundedSprite(20));
                auto& label = Kit::Child(cell, "Name");
                Kit::Place(label, {0, 0}, {0.62f, 1}, {8, 0}, {-20, 0});
                ConsoleLook::WordsOn(label, fonts, std::string(member.name), 22, true);
                auto& field = Kit::Child(cell, "Value");
                // The name takes 62 percent of the cell and the field the rest. Moving the field
                // by -6 and shrinking it by 12 keeps its left edge on that split and leaves 12
                // units free at the right.
                Kit::Place(field, {0.62f, 0}, {1, 1}, {-6, 0}, {-12, 0});
                auto& input = ConsoleLook::FieldOn(field, fonts, {.textInset = {-20, -8}});
                panel.rows.push_back({type, engine::Handle<engine::InputField>(&input)});
            }
            auto& set = ConsoleLook::KeyOn(card, "SetButton", "Set", ConsoleLook::Chosen(), fonts);
            Kit::Place(set.Owner(), {0.5f, 0}, {0.5f, 0}, {0, Inset + KeySize / 2}, {320, KeySize});
            panel.setButton = engine::Handle<engine::Button>(&set);
            return panel;
        });
}

}  // namespace ui::development
