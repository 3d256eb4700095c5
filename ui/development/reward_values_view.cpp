/*
 * Builds the rewards panel, fills its labels from the reward system and lets a tester change what
 * that system sees. Register stores a builder under the panel's path, and the builder creates the
 * labels and hands them to the panel by name. Construct must come before Show, because Show reads
 * the settings provider and RefreshFields calls the reward system without checking either again.
 * Both buttons act on the live reward objects and then go through RefreshFields, so the labels
 * show the state after the change. Listeners exist only from Show to Hide.
 */
#include "ui/development/reward_values_view.hpp"

#include "core/initialization/settings_record.hpp"
#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/common/date_time.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

namespace ui::development {

namespace {

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void RewardSystemValuesDevelopmentView::Construct(engine::Container& container) {
    ProgressValuesDevelopmentView::Construct(container);
    _heldRewardSystem = container.Resolve<std::shared_ptr<::core::rewards::IRewardSystem>>();
    _heldDistributor = container.Resolve<std::shared_ptr<::core::rewards::IRewardDistributor>>();
    _configsProvider = container.Resolve<std::shared_ptr<services::remote_configs::IConfigsProvider>>();
    // The raw pointers look into the objects held by the shared pointers above and stay valid as
    // long as the panel holds those. The cast gives null for any other implementation of the
    // interfaces, which the check below turns into an exception.
    _rewardSystem = dynamic_cast<::core::rewards::RewardsSystem*>(_heldRewardSystem.get());
    _distributor = dynamic_cast<::core::rewards::RewardDistributor*>(_heldDistributor.get());
    if (!_rewardSystem || !_distributor || !_configsProvider)
        throw std::logic_error("the rewards panel was given no reward system, distributor or settings");
}

void RewardSystemValuesDevelopmentView::Show() {
    ProgressValuesDevelopmentView::Show();
    // A second Show without a Hide between them would otherwise leave two listeners on each
    // button, and one tap would move the stickers back two days.
    Unlisten();
    for (auto [button, action] : {std::pair{goBackToPastButton, &RewardSystemValuesDevelopmentView::GoBackToPast},
                                  std::pair{updateDataButton, &RewardSystemValuesDevelopmentView::UpdateData}}) {
        auto* held = button.TryGet();
        if (!held) continue;
        auto id = held->Clicked.Add([this, action] { (this->*action)(); });
        // The remover finds the button through its handle again, because the button may be gone by
        // the time the panel is hidden.
        _unlisten.push_back([button, id] {
            if (auto* still = button.TryGet()) still->Clicked.Remove(id);
        });
    }
    // The settings are read on the first Show and kept for the life of this panel, so later shows
    // use the same flow id.
    if (!_rewardSettings)
        _rewardSettings = ::core::initialization::GetSettings<::core::rewards::RewardSettings>(
            *_configsProvider, std::string(::core::rewards::RewardSettings::Key));
    // Without a flow id the labels keep the bare names they were built with, but the buttons are
    // already listening.
    if (!_rewardSettings->FlowId || _rewardSettings->FlowId->empty()) return;
    // A separate flag records the lookup, since an empty _flow may also mean that no flow has this
    // id. That case is then not searched for again.
    if (!_flowLookedUp) {
        auto flows = ::core::initialization::GetSettings<::core::rewards::RewardFlowSettings>(
            *_configsProvider, std::string(::core::rewards::RewardFlowSettings::Key));
        // The flow is copied because the settings that own it are held only by this local pointer.
        if (const auto* flow = flows->Find(*_rewardSettings->FlowId)) _flow = *flow;
        _flowLookedUp = true;
    }
    RefreshFields();
}

void RewardSystemValuesDevelopmentView::Hide() {
    // The listeners capture this panel, so they are dropped before it is hidden.
    Unlisten();
    DevelopmentView::Hide();
}

void RewardSystemValuesDevelopmentView::Unlisten() {
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
}

// Reads everything afresh from the reward system, apart from the flow kept by Show. It repeats
// Show's check for a flow id because the buttons call it directly.
void RewardSystemValuesDevelopmentView::RefreshFields() {
    if (!_rewardSettings || !_rewardSettings->FlowId || _rewardSettings->FlowId->empty()) return;
    const auto& rewards = _rewardSystem->AllRewards();
    SetField("RewardsCollected", std::to_string(rewards.size()));
    SetField("RemainingPoints", std::to_string(_rewardSystem->RemainingProgress()));
    SetField("OverallPoints", std::to_string(_rewardSystem->TotalProgress()));
    SetField("LimitReached", TrueOrFalse(_rewardSystem->IsDailyLimitReached()));
    // With no flow found, this field and the overflow below show their name with nothing after it.
    SetField("RewardPerDay", _flow ? std::to_string(_flow->RewardLimitForDay) : std::string());
    SetField("ProgressOverflow", _flow ? TrueOrFalse(_flow->ProgressOverflow) : "");
    // The day is cut in UTC and then read as a local day without any zone shift, so 23:40 UTC
    // still shows that same UTC day at 00:00.
    auto today = std::chrono::floor<std::chrono::days>(foundation::AppInfo::Clock().UtcNow());
    SetField("Today", foundation::FormatInvariantDateTime(
                          foundation::DateTime(std::chrono::local_days(today.time_since_epoch()))));
    // The last sticker in the list is taken, not the one with the greatest date. The check comes
    // first because back() on an empty list is undefined.
    SetField("LastReceivedDay",
             rewards.empty() ? std::string() : foundation::FormatInvariantDateTime(rewards.back()->ReceivedDate()));
}

// Every sticker moves by the same day, so the distances between them stay as they were; three taps
// make three days. The save follows the loop and so stores all the new dates at once.
void RewardSystemValuesDevelopmentView::GoBackToPast() {
    for (const auto& reward : _distributor->AllRewards())
        reward->SetReceivedDate(reward->ReceivedDate() - std::chrono::days(1));
    _distributor->SaveAllRewards();
    RefreshFields();
    // A true stored under this key before the move does not outlast it.
    foundation::PlayerPrefsBool(std::string(LimitShownKey), false).SetValue(false);
}

void RewardSystemValuesDevelopmentView::UpdateData() {
    // The progress change is reported straight to the reward system under a made-up key, with no
    // game played; the refresh then shows what came of it.
    _rewardSystem->OnProgressChanged(
        ::core::progress::ProgressKey("dev_tool", ::core::progress::ProgressType::GameAttended, "dev_tool"));
    RefreshFields();
}

// The name is both the key of the label and the start of its text, as in "LimitReached: True". An
// unknown name or a label that is gone is passed over silently.
void RewardSystemValuesDevelopmentView::SetField(std::string_view name, const std::string& text) {
    auto found = fields.find(name);
    if (found == fields.end()) return;
    if (auto* label = found->second.TryGet()) label->SetText(std::string(name) + ": " + text);
}

// Gives the whole label text including the name before the colon, or an empty string if there is
// no such label.
std::string RewardSystemValuesDevelopmentView::FieldText(std::string_view name) const {
    auto found = fields.find(name);
    auto* label = found != fields.end() ? found->second.TryGet() : nullptr;
    return label ? label->Text() : std::string();
}

void RewardSystemValuesDevelopmentView::Register(engine::Ref<engine::FontLibrary> fonts,
                                                 std::function<glm::ivec2()> screenPixels) {
    using Kit = tools::KitDrawing;
    // The builder runs after this call has returned, so it holds its own copies of the fonts and
    // the size function. The screen size is asked for at each build.
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float KeySize = DebugConsole::TargetSize, Gap = 8, Inset = ConsoleLook::PanelInset;
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "RewardValues", "Stickers", 1200, screenPixels(), fonts);
            auto& panel = root.AddComponent<RewardSystemValuesDevelopmentView>();
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            // Below the title, inside the card's inset: the rows on the left, the facts and keys beside.
            constexpr float Top = Inset + KeySize + Gap, Shrink = Top + Inset, Lower = -(KeySize + Gap) / 2;
            auto& rows = Kit::Child(card, "Rows");
            // The rows keep the card's inset on the left and stop half a gap short of the 0.45
            // split. The facts start half a gap after it, which leaves 8 between them. Lower moves
            // the centre down by half the difference between the top and bottom margins.
            Kit::Place(rows, {0, 0}, {0.45f, 1}, {(Inset - Gap / 2) / 2, Lower}, {-(Inset + Gap / 2), -Shrink});
            panel.PlaceRows(rows, fonts);
            auto& facts = Kit::Child(card, "Facts");
            Kit::Place(facts, {0.45f, 0}, {1, 1}, {(Gap / 2 - Inset) / 2, Lower}, {-(Inset + Gap / 2), -Shrink});
            int line = 0;
            for (auto name : Fields) {
                auto& fact = Kit::Child(facts, std::string(name));
                // Each line is 48 high and starts 52 below the one before: the first covers 0 to
                // 48 from the top, the second 52 to 100. The eighth ends at 412.
                Kit::Place(fact, {0, 1}, {1, 1}, {0, -24 - line++ * 52.0f}, {0, 48});
                panel.fields.emplace(std::string(name), engine::Handle<engine::UiText>(&ConsoleLook::WordsOn(
                                                            fact, fonts, std::string(name), 26, true)));
            }
            // Each key takes half the width of the facts less one gap and rests on their bottom
            // edge; x is 0 for the left half and 0.5 for the right.
            auto key = [&](const char* name, const char* caption, float x) -> engine::Button& {
                auto& button = ConsoleLook::KeyOn(facts, name, caption, ConsoleLook::Key(), fonts);
                Kit::Place(button.Owner(), {x, 0}, {x + 0.5f, 0}, {0, KeySize / 2}, {-Gap, KeySize});
                return button;
            };
            panel.goBackToPastButton = engine::Handle<engine::Button>(&key("GoBackToPastButton", "A day back", 0));
            panel.updateDataButton = engine::Handle<engine::Button>(&key("UpdateDataButton", "Weigh progress", 0.5f));
            return panel;
        });
}

}  // namespace ui::development
