/*
 * Builds and runs a debug panel for changing the stored learning expectations answer. `Register`
 * hands over a factory that lays out one toggle per expectation and fills `rows`. `Show` needs the
 * store from `Construct`; it sets the toggles from the stored answer and then subscribes to them.
 * Each change recomputes which toggles may still be pressed, and the set button writes the chosen
 * names back. Every subscription leaves its own undo function in `_unlisten`, which `Hide` runs.
 */
#include "screens/onboarding/learning_expectations_view.hpp"

#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <algorithm>

namespace screens::onboarding {

void LearningExpectationsDevelopmentView::Construct(engine::Container& container) {
    Construct(container.Resolve<std::shared_ptr<core::onboarding::OnBoardingStorage>>());
}

void LearningExpectationsDevelopmentView::Show() {
    // Checked before the base class shows anything, so a panel without a store never appears half
    // set up.
    if (!_onBoardingStorage) throw std::logic_error("the expectations panel was given no onboarding store");
    DevelopmentView::Show();
    // `Show` may run twice without a `Hide` between; without this, one click would call
    // `SetValues` twice.
    Unlisten();
    if (auto* button = setButton.TryGet()) {
        auto id = button->Clicked.Add([this] { SetValues(); });
        // The undo function holds a handle, not a pointer, so a button destroyed in the meantime
        // is skipped.
        _unlisten.push_back([handle = setButton, id] {
            if (auto* held = handle.TryGet()) held->Clicked.Remove(id);
        });
    }
    // Stays empty when no answer is stored, which turns every toggle off.
    std::vector<std::string> chosen;
    if (_onBoardingStorage->HasParameter(AnswerKey))
        chosen = _onBoardingStorage->GetParameter<std::vector<std::string>>(AnswerKey);
    // Matches by enum name, the same form `SetValues` stores; the two must stay in step or saved
    // choices would show as off.
    for (const auto& row : rows)
        if (auto* toggle = row.Toggle.TryGet())
            toggle->SetIsOn(std::ranges::find(chosen, engine::EnumName(row.Expectation)) != chosen.end(), false);
    // Listened to only now: the state shown is not limited until the first change.
    for (const auto& row : rows)
        if (auto* toggle = row.Toggle.TryGet()) {
            auto id = toggle->ValueChanged.Add([this](bool) { OnToggleChanged(); });
            _unlisten.push_back([handle = row.Toggle, id] {
                if (auto* held = handle.TryGet()) held->ValueChanged.Remove(id);
            });
        }
}

void LearningExpectationsDevelopmentView::Hide() {
    Unlisten();
    DevelopmentView::Hide();
}

// Clearing the list after running it makes a second call do nothing, so `Show` and `Hide` can both
// call it freely.
void LearningExpectationsDevelopmentView::Unlisten() {
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
}

void LearningExpectationsDevelopmentView::OnToggleChanged() {
    auto on = std::ranges::count_if(rows, [](const ExpectationViewData& row) {
        auto* toggle = row.Toggle.TryGet();
        return toggle && toggle->IsOn();
    });
    // At the limit, the toggles that are on stay pressable so that one can be given up. With
    // `maxSelected` 3 and three on, the rest are locked; turning one off makes `on` 2 and unlocks
    // them all.
    for (const auto& row : rows)
        if (auto* toggle = row.Toggle.TryGet()) toggle->SetInteractable(on < maxSelected || toggle->IsOn());
}

void LearningExpectationsDevelopmentView::SetValues() {
    std::vector<std::string> chosen;
    for (const auto& row : rows)
        if (auto* toggle = row.Toggle.TryGet(); toggle && toggle->IsOn())
            chosen.push_back(engine::EnumName(row.Expectation));
    // With no toggle on, this stores an empty list instead of leaving the earlier answer in place.
    _onBoardingStorage->SetParameter(AnswerKey, chosen);
    // Whoever follows the onboarding's completion reads the answers again.
    _onBoardingStorage->SetIsOnBoardingCompleted(false);
    // The flag ends up true whatever it was before, so setting the answer here also marks the
    // onboarding as completed.
    _onBoardingStorage->SetIsOnBoardingCompleted(true);
}

void LearningExpectationsDevelopmentView::Register(engine::Ref<engine::FontLibrary> fonts,
                                                   std::function<glm::ivec2()> screenPixels) {
    using Kit = ui::tools::KitDrawing;
    using ui::development::ConsoleLook;
    // The factory captures both arguments by value because it runs after this function has
    // returned; the screen size is asked for at that time.
    ui::development::DevelopmentPanels::Register(
        std::string(PanelPath),
        [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> ui::development::DevelopmentView& {
            constexpr float KeySize = ui::development::DebugConsole::TargetSize, Gap = 8;
            constexpr float Inset = ConsoleLook::PanelInset;
            constexpr int Columns = 3;
            auto [root, card, close, cardWidth] = ConsoleLook::PanelOn(
                scene, "LearningExpectations", "Learning expectations", 1200, screenPixels(), fonts);
            // Three columns leave two gaps between them. If 616 remained inside the insets, each
            // cell would be (616 - 16) / 3 = 200 wide.
            const float Cell = (cardWidth - 2 * Inset - (Columns - 1) * Gap) / Columns;
            auto& panel = root.AddComponent<LearningExpectationsDevelopmentView>();
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            int index = 0;
            for (const auto& member : engine::TableOfEnum<choice::LearningExpectation>().Members()) {
                auto expectation = static_cast<choice::LearningExpectation>(member.value);
                // Skipped before `index` advances, so `None` leaves no hole in the grid.
                if (expectation == choice::LearningExpectation::None) continue;
                int column = index % Columns, line = index / Columns;
                ++index;
                auto& cell = Kit::Child(card, std::string(member.name));
                // Cells are placed by their centre from the card's top left corner, hence the half
                // cell added to x; y grows more negative with each line.
                Kit::Place(
                    cell, {0, 1}, {0, 1},
                    {Inset + Cell / 2 + column * (Cell + Gap), -Inset - KeySize * 1.5f - Gap - line * (KeySize + Gap)},
                    {Cell, KeySize});
                auto& face = Kit::Fill(cell, ConsoleLook::Key(), Kit::RoundedSprite(20));
                auto& box = Kit::Child(cell, "Box");
                Kit::Place(box, {0, 0.5f}, {0, 0.5f}, {36, 0}, {44, 44});
                // The box and its mark ignore the pointer, leaving presses to the cell's face.
                Kit::Fill(box, Kit::Hex(0xFFFFFF), Kit::RoundedSprite(8)).raycastTarget = false;
                auto& check = Kit::Child(box, "Check");
                Kit::Place(check, {0, 0}, {1, 1}, {0, 0}, {-12, -12});
                auto& mark = Kit::Fill(check, ConsoleLook::Chosen(), Kit::RoundedSprite(6));
                mark.raycastTarget = false;
                auto& label = Kit::Child(cell, "Name");
                // The label is 88 narrower than the cell and shifted 36 right, so it runs from 80
                // to 8 short of the right edge, clear of the box, which ends at 58.
                Kit::Place(label, {0, 0}, {1, 1}, {36, 0}, {-88, 0});
                ConsoleLook::WordsOn(label, fonts, std::string(member.name), 22, true);
                auto& toggle = cell.AddComponent<engine::Toggle>();
                Kit::PaintButton(toggle, face, ConsoleLook::Key());
                toggle.graphic = engine::Handle<engine::Graphic>(&mark);
                // Brings the mark in line with the toggle's initial state, before any change has
                // been reported.
                check.SetActive(toggle.IsOn());
                panel.rows.push_back({expectation, engine::Handle<engine::Toggle>(&toggle)});
            }
            auto& set = ConsoleLook::KeyOn(card, "SetButton", "Set", ConsoleLook::Chosen(), fonts);
            Kit::Place(set.Owner(), {0.5f, 0}, {0.5f, 0}, {0, Inset + KeySize / 2}, {320, KeySize});
            panel.setButton = engine::Handle<engine::Button>(&set);
            return panel;
        });
}

}  // namespace screens::onboarding
