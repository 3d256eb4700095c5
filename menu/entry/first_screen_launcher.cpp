/*
 * Picks the screen to show when the menu is entered and builds its data. Initialize tries the
 * onboarding, then a stored selection, then the main screen, and returns at the first that
 * applies. The onboarding path leaves a listener on the context that waits for game selection;
 * when it appears, the device is turned if needed and a trigger is invoked.
 */
#include "menu/entry/first_screen_launcher.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "menu/entry/requested_screen.hpp"
#include "menu/game_selection/menu_screen_data.hpp"
#include "ui/tools/fader.hpp"

#include <algorithm>
#include <cctype>

namespace menu::entry {

using ui::core::ScreenType;

namespace {
// True for an empty text as well, since all_of holds on an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

FirstScreenLauncher::FirstScreenLauncher(MenuStorage& menuStorage,
                                         ui::invokers::ITriggerScreenInvoker* triggerScreenInvoker,
                                         core::onboarding::OnBoardingStorage& onBoardingStorage,
                                         ReviewRedirect reviewRedirect)
    : _menuStorage(menuStorage),
      _triggerScreenInvoker(triggerScreenInvoker),
      _onBoardingStorage(onBoardingStorage),
      _reviewRedirect(std::move(reviewRedirect)) {}

// _watch is nonzero only while the end of the onboarding is awaited; removing it keeps the context
// from calling a destroyed launcher.
FirstScreenLauncher::~FirstScreenLauncher() {
    if (_context && _watch) _context->ScreenChanged().Remove(_watch);
}

void FirstScreenLauncher::Initialize(MenuContextBase& context, ui::core::IUIContext& authContext,
                                     const ui::core::ScreenData& screenData) {
    _context = &context;
    if (!_onBoardingStorage.IsOnBoardingCompleted()) {
        if (context.HasScreen(ScreenType::OnBoarding)) {
            _watch = context.ScreenChanged().Add(this, &FirstScreenLauncher::OnScreenChanged);
            context.ShowScreen(ScreenType::OnBoarding,
                               std::make_shared<OnBoardingScreenData>("", ScreenType::GameSelection));
            return;
        }
        foundation::DevLog::LogWarning(foundation::LogTags::UI(),
                                       "The onboarding is not registered; the menu opens without it");
    }

    // Both functions are optional. The selection is written before it is read below, so a review
    // redirect replaces whatever screen was stored.
    if (_reviewRedirect.ratedByRedirect && _reviewRedirect.ratedByRedirect()) {
        if (_reviewRedirect.resetSave) _reviewRedirect.resetSave();
        _menuStorage.SetSelectionData(std::make_shared<MenuSelectionData>(ScreenType::ProfilesManager));
    }
    auto selection = _menuStorage.SelectionData();
    // A stored screen this context does not have falls back to the default screen.
    if (selection && !context.HasScreen(selection->ScreenToOpen())) {
        foundation::DevLog::LogWarning(foundation::LogTags::UI(),
                                       "The stored menu screen " +
                                           std::string(engine::EnumName(selection->ScreenToOpen())) +
                                           " is not registered; game selection opens");
        selection = nullptr;
    }
    if (selection) {
        authContext.HideContext();
        // An origin stored with the selection wins over the one the menu was entered with.
        std::string origin = selection->StringParameter(MenuSelectionData::FromKey).value_or(screenData.From());
        if (auto asker = selection->StringParameter(MenuSelectionData::RequestedByKey)) {
            OpenRequested(context, *selection, *asker, origin);
            return;
        }
        context.ShowScreen(selection->ScreenToOpen(), DataFor(*selection, origin));
        return;
    }
    // A blank origin, such as "" or "  ", is reported as "FirstScreenLaunch".
    std::string from = IsBlank(screenData.From()) ? std::string(MainSource) : screenData.From();
    context.ShowScreen(_mainScreenType, std::make_shared<ui::core::ScreenData>(from));
}

// Chooses the data type by the screen: game selection may carry a game id to go to, and the
// profiles screen is told to lead on to game selection.
ui::core::ScreenDataPtr FirstScreenLauncher::DataFor(const MenuSelectionData& selection, const std::string& origin) {
    switch (selection.ScreenToOpen()) {
        case ScreenType::GameSelection:
            return std::make_shared<GameSelectionScreenData>(origin,
                                                             selection.StringParameter(MenuSelectionData::GameIdKey));
        case ScreenType::ProfilesManager:
            return std::make_shared<ParentZoneScreenData>(origin, ScreenType::GameSelection);
        default:
            return std::make_shared<ui::core::ScreenData>(origin);
    }
}

// Three outcomes: a refused screen shows only the main screen, an offered one with a gate shows
// the main screen and then the request over it, and an offered one without a gate shows only the
// request.
void FirstScreenLauncher::OpenRequested(MenuContextBase& context, const MenuSelectionData& selection,
                                        const std::string& asker, const std::string& origin) {
    auto screen = selection.ScreenToOpen();
    bool offered = OffersRequestedScreen(context, screen, OrMenuAvailability({}),
                                         ScreenRequester{asker, foundation::LogTags::UI()});
    // Game selection lies under the gate, and takes the place of a screen that is refused.
    if (!offered || RequestedScreenNeedsGate(screen))
        context.ShowScreen(_mainScreenType, std::make_shared<ui::core::ScreenData>(origin));
    if (offered)
        ShowRequestedScreen(std::shared_ptr<ui::core::IUIContext>(_alive, &context), screen,
                            DataFor(selection, origin));
}

void FirstScreenLauncher::OnScreenChanged(const ui::core::OptionalScreenKey&, const engine::EnumKey& shown) {
    if (shown != engine::EnumKey(ScreenType::GameSelection)) return;
    // Removed before the follow-up starts, so later returns to game selection do not turn the
    // device or invoke the trigger again.
    _context->ScreenChanged().Remove(_watch);
    _watch = 0;
    AfterOnBoardingAsync().Forget();
}

// Does nothing unless the device is in portrait. Otherwise the white fader covers the turn and
// stays for one more frame after it.
engine::Task<> FirstScreenLauncher::RotateToLandscapeAsync() {
    if (foundation::ScreenUtils::Orientation() != foundation::ScreenOrientation::Portrait) co_return;
    ui::tools::Fader::ShowWhite();
    co_await foundation::ScreenUtils::SetAsync(foundation::ScreenOrientation::LandscapeLeft);
    co_await engine::NextFrame();
    ui::tools::Fader::Hide();
}

// The trigger waits for the turn, so whatever it opens comes up after the rotation. Without an
// invoker the device is still turned.
engine::Task<> FirstScreenLauncher::AfterOnBoardingAsync() {
    co_await RotateToLandscapeAsync();
    if (_triggerScreenInvoker) _triggerScreenInvoker->Invoke(std::string(AfterOnBoardingTrigger), nullptr);
}

}  // namespace menu::entry
