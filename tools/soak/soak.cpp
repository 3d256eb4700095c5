#include "tools/soak/soak.hpp"

#include "app/application.hpp"
#include "cmake/build_tree.hpp"
#include "core/development/development.hpp"
#include "core/progress/progress_system.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_targets.hpp"
#include "engine/window/window.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/app_state/backend_config.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "foundation/storage/savable_base.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "games/christmas_sticker_pack/sticker_stores.hpp"
#include "games/elements/decor/place_store.hpp"
#include "games/elements/paint/page_files.hpp"
#include "games/elf_workshop/toy_decoration_controller.hpp"
#include "games/framework/analytics/game_analytics_keys.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/halloween_creativity/halloween_creativity_data.hpp"
#include "integrations/analytics/statistic.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fcntl.h>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
#define PELLO_SOAK_ADDRESS_SANITIZER 1
#include <sanitizer/allocator_interface.h>
#endif
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stop_token>
#include <thread>
#include <utility>

extern char** environ;

namespace soak {

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Watches the process's resident memory from a thread of its own while a run lasts, and ends the
// process with an error once it passes the ceiling: a leak found this way fails the run in
// seconds, instead of taking the machine's memory for as long as the run would have lasted.
class ResidentCeiling {
public:
    explicit ResidentCeiling(double ceilingMiB)
        : _watch([ceilingMiB](std::stop_token stop) {
              std::mutex mutex;
              std::condition_variable_any wake;
              std::unique_lock lock(mutex);
              while (
                  !wake.wait_for(lock, stop, std::chrono::milliseconds(500), [&] { return stop.stop_requested(); })) {
                  double resident = ResidentMiB();
                  if (resident <= ceilingMiB) continue;
                  std::cerr << fmt::format(
                                   "pello-soak: the process holds {:.0f} MiB, past its ceiling of {:.0f} MiB; "
                                   "stopped (a leak, or a loop that keeps making objects)",
                                   resident, ceilingMiB)
                            << std::endl;
                  std::_Exit(1);
              }
          }) {}

private:
    std::jthread _watch;
};

constexpr glm::ivec2 Sizes[] = {{1280, 720}, {1024, 768}, {1680, 720}};
constexpr std::string_view ParentsArea = "parents";
constexpr std::string_view PrintablesArea = "printables";
constexpr std::string_view DevelopmentArea = "development";

// The password the local backend of an online run takes to unlock development mode.
constexpr std::string_view DevelopmentPassword = "soak";

// The local backend of an online run, on loopback: the worksheets this build bakes, and
// DevelopmentPassword.
std::unique_ptr<backend::BackendServer> StartBackend() {
    const fs::path served = pello::build_tree::Root() / "content-host";
    if (!fs::is_directory(served / "printables"))
        throw SoakFailure(
            fmt::format("{} holds no worksheets for the local backend: build the content first", served.string()));
    auto server = std::make_unique<backend::BackendServer>();
    server->LoadFolder(served);
    server->SetDevelopmentPassword(std::string(DevelopmentPassword));
    server->Start();
    return server;
}

// The app and a driver session over it, as the driver runs them; the events it prints are dropped.
// Online, the app talks to a local backend of the run's own; else it has none, and is offline.
class Run {
public:
    explicit Run(const SoakSettings& settings, bool online = false)
        : _ceiling(settings.residentCeilingMiB),
          _backend(online ? StartBackend() : nullptr),
          _app(Options(settings, _backend.get()), app::Environment{.offscreen = true,
                                                                   .steppedClock = true,
                                                                   .seed = settings.seed,
                                                                   .contentFolder = settings.contentFolder}),
          _session(_app, _dropped) {}
    ~Run() {
        if (_backend) _backend->Stop();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    app::Application& App() { return _app; }
    driver::Session& Session() { return _session; }

    // Steps until game selection stands in landscape, through the questionnaire if the app shows
    // it (the menu's scene stands under it). The parent gives a name, so that the name-tracing
    // game has one to trace.
    void ReachMenu() {
        try {
            _session.Onboard(std::string(driver::Session::OnboardingName));
        } catch (const std::exception& error) {
            throw SoakFailure(fmt::format("game selection did not open: {}", error.what()));
        }
    }

    void BackToMenu() {
        // A launch or a leave that a random tap began runs to its end first. A lesson a tap
        // opened stays over every scene until its own close button closes it.
        _session.Wait(3);
        _session.CloseLessons();
        if (driver::Session::InGame()) _session.Leave();
        if (!_session.WaitForMenu(30)) throw SoakFailure("the app did not come back to the menu");
    }

private:
    static app::AppOptions Options(const SoakSettings& settings, const backend::BackendServer* server) {
        app::AppOptions options;
        options.dataFolder = settings.dataFolder;
        if (server) options.backendUrl = server->Url();
        return options;
    }

    ResidentCeiling _ceiling;
    std::unique_ptr<backend::BackendServer> _backend;
    app::Application _app;
    std::ostream _dropped{nullptr};
    driver::Session _session;
};

// The games a run plays: those the settings name, else every built game.
std::vector<std::string> GameTypes(const SoakSettings& settings) {
    std::vector<std::string> types;
    for (const auto& game : games::BuiltGames::All()) {
        std::string name = engine::EnumName(game.Type);
        if (settings.games.empty() || std::ranges::find(settings.games, name) != settings.games.end())
            types.push_back(std::move(name));
    }
    if (types.size() < std::max<size_t>(settings.games.size(), 1))
        throw SoakFailure(settings.games.empty() ? "no game is built" : "a game the run names is not built");
    return types;
}

bool Touchable(std::string_view name) {
    auto targets = engine::FindTouchTargets(engine::EventSystem::Current());
    return std::ranges::any_of(targets, [&](const engine::TouchTarget& target) {
        return target.path == name || target.path.ends_with("/" + std::string(name));
    });
}

// The answer of a question popup that goes on with what was asked.
constexpr std::string_view Confirm = "YesButton";

}  // namespace

void BackToGameSelection(driver::Session& session) {
    constexpr int Attempts = 30;
    auto standing = [] { return driver::Session::InGameSelection() && Touchable("ParentZone"); };
    // Whether the last way out tapped asked first (a child's form with a change asks whether to
    // discard it): its question stands over it, and the parent, who means to leave, confirms. A
    // question found shown was asked by something else, and is cancelled, what it asks undone.
    bool asked = false;
    // What was tapped, for the failure to tell where the way out went round.
    std::vector<std::string> tapped;
    for (int attempt = 0; attempt < Attempts && !session.FramesUntil(standing, 1); ++attempt) {
        session.CloseLessons();
        if (std::exchange(asked, false) && Touchable(Confirm)) {
            tapped.emplace_back(Confirm);
            session.TapTarget(tapped.back());
            session.Wait(1);
            continue;
        }
        std::vector<engine::TouchTarget> ways;
        for (auto& target : engine::FindTouchTargets(engine::EventSystem::Current())) {
            std::string_view name = target.path;
            if (auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
            if (name.find("Close") != std::string_view::npos || name.find("Back") != std::string_view::npos ||
                name == "Cancel" || name == "SkipButton")
                ways.push_back(std::move(target));
        }
        std::ranges::sort(ways, [](const auto& a, const auto& b) { return a.point.y > b.point.y; });
        // A screen with no way back but its one button on (the sign-in's success, which the
        // console may open over the menu) is left by that button.
        if (ways.empty())
            for (auto& target : engine::FindTouchTargets(engine::EventSystem::Current()))
                if (target.path.ends_with("/Confirm")) ways.push_back(std::move(target));
        if (ways.empty()) {
            session.Wait(1);
            continue;
        }
        const std::string& way = tapped.emplace_back(ways[static_cast<size_t>(attempt) % ways.size()].path);
        bool questionShown = Touchable(Confirm);
        session.TapTarget(way);
        session.Wait(1);
        asked = !questionShown && !Touchable(way) && Touchable(Confirm);
    }
    if (!standing()) {
        auto last = tapped.end() - std::min<std::ptrdiff_t>(std::ssize(tapped), 4);
        throw SoakFailure(
            fmt::format("game selection was not reached again by the close and back buttons{}{}",
                        last == tapped.end() ? "" : "; the last taps: ", fmt::join(last, tapped.end(), ", ")));
    }
}

namespace {

// The digits of the year of someone thirty years old, as the parental gate asks them.
std::string GateAnswer() {
    std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(foundation::AppInfo::Clock().LocalNow())};
    std::string taps;
    for (char digit : std::to_string(static_cast<int>(today.year()) - 30)) taps += fmt::format("tap Digit{}\n", digit);
    return taps;
}

// The parents' area, opened as a parent opens it: game selection's lock, then the gate.
void OpenParentsArea(driver::Session& session) {
    BackToGameSelection(session);
    try {
        session.Run(
            driver::ParseScript("tap ParentZone\nwait 1\n" + GateAnswer() + "until profiles_manager_screen\nwait 1\n",
                                "parents"),
            "parents");
    } catch (const std::exception& error) {
        throw SoakFailure(fmt::format("the parents' area did not open: {}", error.what()));
    }
}

// The printables, opened as a parent opens them: game selection's worksheets button, then the gate.
void OpenPrintables(driver::Session& session) {
    BackToGameSelection(session);
    try {
        session.Run(driver::ParseScript("tap Worksheets\nwait 1\n" + GateAnswer() + "until printables_screen\nwait 1\n",
                                        "printables"),
                    "printables");
    } catch (const std::exception& error) {
        throw SoakFailure(fmt::format("the printables did not open: {}", error.what()));
    }
}

// Development mode switched on as a tester does: the unlock on the parents' settings tapped in a
// quick series, the password typed and taken by the backend. Back on game selection after.
void UnlockDevelopmentMode(driver::Session& session) {
    OpenParentsArea(session);
    // The first opening in a process shows the parents' content survey's proposal over the area.
    for (int tries = 0; tries < 5 && !Touchable("Settings"); ++tries) {
        for (const auto& target : engine::FindTouchTargets(engine::EventSystem::Current()))
            if (target.path.ends_with("/CloseButton")) {
                session.TapTarget(target.path);
                break;
            }
        session.Wait(1);
    }
    std::string script = "tap Settings\nuntil settings_screen\nwait 0.5\n";
    for (int tap = 0; tap < 10; ++tap) script += "tap DevelopmentUnlock\nwait 0.1\n";
    script += fmt::format("wait 0.5\ntap Password\ntype {}\ntap ContinueButton\nwait 2\n", DevelopmentPassword);
    try {
        session.Run(driver::ParseScript(script, "development"), "development");
    } catch (const std::exception& error) {
        throw SoakFailure(fmt::format("development mode was not unlocked: {}", error.what()));
    }
    if (!core::development::Development::Enabled())
        throw SoakFailure("development mode was not switched on by its password");
    BackToGameSelection(session);
}

// The objects the debug console's panels are built under, each with a close key somewhere in it
// (on a card, a bar, a card's top row or a row of keys).
constexpr std::string_view DevelopmentPanelRoots[] = {"DebugConsole/",      "Configs/",         "AnalyticsEvents/",
                                                      "WindowInvoker/",     "OverlayGraphics/", "BugReportForm/",
                                                      "DevelopmentWindows/"};

// Closes the panels of the debug console that stand open, one after another.
void CloseDevelopmentPanels(driver::Session& session) {
    auto panelsClose = [](const std::string& path) {
        if (path.ends_with("/Card/CloseButton") || path.ends_with("/Bar/CloseButton")) return true;
        return path.ends_with("/CloseButton") && std::ranges::any_of(DevelopmentPanelRoots, [&](std::string_view root) {
                   return path.starts_with(root);
               });
    };
    for (int tries = 0; tries < 10; ++tries) {
        std::optional<std::string> close;
        for (const auto& target : engine::FindTouchTargets(engine::EventSystem::Current()))
            if (panelsClose(target.path)) close = target.path;
        if (!close) return;
        session.TapTarget(*close);
        session.Wait(0.5);
    }
}

// Errors the development console logs as its answer to what was typed or picked in it: an empty
// popup header, a value that is not a number, configuration checks stopping at the development
// source (which holds only the records a developer changed), a backend chosen that has no address
// of its own, a tester of the menu's screens picked where they are not open. They are the console working, not a fault,
// while the monkey plays with it; any other error still fails the run.
class DevelopersAnswers final {
public:
    DevelopersAnswers()
        : _previous(engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
              if ((level == engine::LogLevel::Error || level == engine::LogLevel::Exception) && IsAnswer(text))
                  ++_answers;
              if (_previous) _previous(level, text);
          })) {}
    ~DevelopersAnswers() { engine::Log::SetSink(std::move(_previous)); }
    DevelopersAnswers(const DevelopersAnswers&) = delete;
    DevelopersAnswers& operator=(const DevelopersAnswers&) = delete;

    static bool IsAnswer(std::string_view text) {
        static constexpr std::string_view Answers[] = {
            "Invalid header",
            "Invalid message",
            "is already added. This entity will be skipped",
            "Value can't be empty, for: ",
            "Value can't be less zero, for: ",
            " is not a number",
            "There are no configs to show by key",
            "GameSelectionViewSettings is missing in configs source",
            " is not set up! Will be use default: ",
            // A tester of the menu's screens picked over a game, where they are not open.
            "The account screens are not open",
            "_uiContext not found",
            "The surveys open over the menu's screens, which are not open",
        };
        return std::ranges::any_of(Answers, [text](std::string_view answer) { return text.find(answer) != text.npos; });
    }
    int Count() const noexcept { return _answers; }

private:
    int _answers = 0;
    engine::Log::Sink _previous;
};

void ExpectNoErrors(const std::string& where, int answered = 0) {
    if (int errors = engine::Log::ErrorCount() - answered; errors > 0)
        throw SoakFailure(fmt::format("{} error(s) were logged {} (see the app's log)", errors, where));
}

#ifdef PELLO_SOAK_ADDRESS_SANITIZER
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// What the app has taken from the heap and not given back. The address sanitizer keeps a heap
// of its own, which the C library's figures do not see.
double HeapMiB() {
#ifdef PELLO_SOAK_ADDRESS_SANITIZER
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
    auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
#endif
}

// Levels ended of each game, as the app has stored them (won or left, from any source).
WonLevels StoredLevels() {
    WonLevels stored;
    core::progress::ProgressSystem progress;
    for (const auto& [key, count] : progress.GetProgresses())
        if (key.Type() == core::progress::ProgressType::LevelEnded) stored[key.Key()] += count;
    return stored;
}

// Prints "won GAME" for each level the app reports won, once the level is stored.
class WinReporter final : public integrations::IAnalyticService {
public:
    WinReporter() : _printed(std::make_shared<WonLevels>(StoredLevels())) {}

    void SendEvent(const std::string& eventName, const integrations::EventData& data) override {
        if (eventName != games::GameAnalyticsKeys::LevelEndedKey || !data.is_object()) return;
        auto completed = data.find(games::GameAnalyticsKeys::LevelCompletedKey);
        auto game = data.find(games::GameAnalyticsKeys::GameNameKey);
        if (completed == data.end() || !completed->is_boolean() || !completed->get<bool>() || game == data.end())
            return;
        // The event goes out as the level ends, before the launcher stores it: a kill in between
        // would lose a level that was never kept. It is printed on the next frame, once stored and
        // written to its file, as many times as the stored levels grew: a game that reports a part
        // of its level completed (flash cards' first scene) stores the level only at its end.
        foundation::NextFrameCall::Add([printed = _printed, name = game->get<std::string>()] {
            engine::FileWriter::Shared().Flush();
            int stored = StoredLevels()[name];
            for (int& count = (*printed)[name]; count < stored; ++count) std::cout << "won " << name << std::endl;
        });
    }
    std::string TypeName() const override { return "SoakWinReporter"; }

private:
    std::shared_ptr<WonLevels> _printed;
};

// What the child made, as the games' own stores read it back: each creation by a name
// "GAME/WHAT", with the number of its parts (decor items, decorations, stickers, painted pixels),
// a digest of what it holds, and the files it is kept in with their stamp (see FileStamps) once
// it was written.
struct KeptCreation {
    size_t parts = 0;
    std::string digest;
    std::string files;
    std::string stamp;
    friend bool operator==(const KeptCreation&, const KeptCreation&) = default;
};
using Creations = std::map<std::string, KeptCreation>;

constexpr std::string_view GhostHouse = "HalloweenCreativity";
constexpr std::string_view Tree = "ElfWorkshop";
constexpr std::string_view StickerBoard = "ChristmasStickerPack";
constexpr std::string_view ColouringPages = "Coloring";
// The games whose play leaves a creation behind.
constexpr std::string_view CreationGames[] = {GhostHouse, Tree, StickerBoard, ColouringPages};
// The sticker board's file, and the file its placed rewards were kept in before, which make one
// creation.
constexpr std::string_view StickerFiles = "sticker-board";

KeptCreation Digested(size_t parts, std::string_view contents) {
    return {parts, fmt::format("{:016x}", std::hash<std::string_view>{}(contents)), {}, {}};
}

// A file as the disk has it: each write of a store replaces it by a new file, so that the stamp
// tells whether it was written since.
std::string FileStamp(const fs::path& path) {
    struct stat status{};
    if (::stat(path.c_str(), &status) != 0) return "none";
    return fmt::format("{}.{}.{}.{}", status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
}

// The files of `folder` that creations are kept in, by the name of their group (the file's name,
// or StickerFiles for the sticker board's), with their stamps.
std::map<std::string, std::string> FileStamps(const fs::path& folder) {
    std::map<std::string, std::string> stamps;
    const std::string placePrefix = std::string(games::halloween_creativity::PlaceStoreName) + "Place";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(placePrefix) || name == games::elf_workshop::ChristmasToyDecorationController::StoreName ||
            (name.ends_with(games::paint::PageFiles::StrokesExtension) &&
             !name.ends_with(games::paint::PageFiles::IconExtension)))
            stamps[name] = FileStamp(entry.path());
    }
    stamps[std::string(StickerFiles)] =
        FileStamp(folder / games::christmas_sticker_pack::PlacedRewardsProvider::StoreName) + "+" +
        FileStamp(folder / games::christmas_sticker_pack::PlacedStickerDataProvider::StoreName);
    return stamps;
}

// The creations kept in one group of files of the data folder, read by the stores the games read
// them with.
Creations KeptCreationsOf(const std::string& files) {
    Creations kept;
    const fs::path folder = foundation::PersistentData::Folder();
    const std::string placePrefix = std::string(games::halloween_creativity::PlaceStoreName) + "Place";
    if (files == StickerFiles) {
        // Read as it stands: the game's reader of the placed list would move a board of the
        // earlier form into the board's file.
        namespace stickers = games::christmas_sticker_pack;
        stickers::StickerBoardStore board;
        const auto placed =
            board.GetObject<nlohmann::ordered_json>(stickers::PlacedRewardsProvider::RewardPlacedStorageKey);
        const auto positions =
            board.GetObject<nlohmann::ordered_json>(stickers::PlacedStickerDataProvider::PlacedStickerBoardDataKey);
        if (placed.is_array() && !placed.empty())
            kept[fmt::format("{}/board", StickerBoard)] = Digested(placed.size(), placed.dump() + positions.dump());
    } else if (files == games::elf_workshop::ChristmasToyDecorationController::StoreName) {
        // The tree's store, read whole: an entry for each place that holds a toy.
        class TreeToys final : public foundation::SavableBase {
        public:
            TreeToys() : SavableBase(std::string(games::elf_workshop::ChristmasToyDecorationController::StoreName)) {}
            std::vector<std::string> Keys() const {
                std::lock_guard lock(LockObject());
                std::vector<std::string> keys;
                for (const auto& [key, value] : SaveList.items()) keys.push_back(key);
                return keys;
            }
        } tree;
        const std::string placeKey = games::elf_workshop::ChristmasToyDecorationController::SaveKey(0);
        const std::string_view prefix = std::string_view(placeKey).substr(0, placeKey.size() - 1);
        for (const auto& key : tree.Keys()) {
            if (!key.starts_with(prefix)) continue;
            try {
                auto toy = tree.GetObject<games::elf_workshop::DecoratedToyData>(key);
                kept[fmt::format("{}/tree-place-{}", Tree, key.substr(prefix.size()))] = Digested(
                    toy.Decorations.size(), fmt::format("{} {} {} {}", toy.ToyStorage, toy.Toy, toy.DecorationStorage,
                                                        fmt::join(toy.Decorations, ",")));
            } catch (const std::exception&) {
                // An entry the game cannot read is no toy kept.
            }
        }
    } else if (files.starts_with(placePrefix)) {
        int place = 0;
        auto digits = std::string_view(files).substr(placePrefix.size());
        auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), place);
        if (failed == std::errc{} && end == digits.data() + digits.size()) {
            games::decor::PlaceStore store(games::halloween_creativity::PlaceStoreName, place);
            if (auto creation = store.Load()) {
                std::string contents = fmt::format("{} {}", creation->Kind, creation->Look);
                for (const auto& item : creation->Items)
                    contents += fmt::format(" {}@{},{}#{}", item.Type, item.Position.x, item.Position.y, item.Order);
                kept[fmt::format("{}/place-{}", GhostHouse, place)] = Digested(creation->Items.size(), contents);
            }
        }
    } else if (files.ends_with(games::paint::PageFiles::StrokesExtension)) {
        // The page's size is its own header's, after the tag and the format's version; the page's
        // reader refuses a file whose pixels do not make that size.
        const std::string id = files.substr(0, files.size() - games::paint::PageFiles::StrokesExtension.size());
        uint32_t size[2] = {0, 0};
        std::ifstream header(folder / files, std::ios::binary);
        header.seekg(8);
        header.read(reinterpret_cast<char*>(size), sizeof size);
        constexpr uint32_t Largest = 1 << 14;
        if (header && games::paint::PageFiles::IsPlainName(id) && size[0] > 0 && size[1] > 0 && size[0] <= Largest &&
            size[1] <= Largest) {
            games::paint::PageFiles page(folder, id);
            if (auto strokes = page.LoadStrokes({static_cast<int>(size[0]), static_cast<int>(size[1])})) {
                const auto bytes = strokes->Bytes();
                size_t painted = 0;
                for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
                    painted +=
                        !std::all_of(bytes.begin() + at, bytes.begin() + at + 4, [](uint8_t b) { return b == 255; });
                if (painted > 0)
                    kept[fmt::format("{}/page-{}", ColouringPages, id)] =
                        Digested(painted, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            }
        }
    }
    return kept;
}

// Every creation the data folder keeps, each with its files' stamp.
Creations KeptCreations(const std::map<std::string, std::string>& stamps) {
    Creations kept;
    for (const auto& [files, stamp] : stamps) {
        for (auto& [name, creation] : KeptCreationsOf(files)) {
            creation.files = files;
            creation.stamp = stamp;
            kept[name] = std::move(creation);
        }
    }
    return kept;
}

void PrintCreation(std::string_view word, const std::string& name, const KeptCreation& creation) {
    std::cout << fmt::format("{} {} {} {} {} {}", word, name, creation.parts, creation.digest, creation.files,
                             creation.stamp)
              << std::endl;
}

// Prints "creation-saved NAME PARTS DIGEST FILES STAMP" for each creation a game saves, and
// "creation-gone NAME" for one it clears, once its files are written: their stamps are looked at
// after every frame, and the files whose stamp changed read again after the writer is flushed.
class CreationReporter final : public engine::FrameSystem {
public:
    CreationReporter(Creations kept, std::map<std::string, std::string> stamps)
        : _printed(std::move(kept)), _stamps(std::move(stamps)) {
        engine::Runtime::Current().AddSystem(*this, std::numeric_limits<int>::max());
    }
    ~CreationReporter() override {
        if (engine::Runtime::Exists()) engine::Runtime::Current().RemoveSystem(*this);
    }
    CreationReporter(const CreationReporter&) = delete;
    CreationReporter& operator=(const CreationReporter&) = delete;

    void EndFrame() override {
        const fs::path folder = foundation::PersistentData::Folder();
        if (FileStamps(folder) == _stamps) return;
        engine::FileWriter::Shared().Flush();
        auto stamps = FileStamps(folder);
        std::map<std::string, std::string> changed;
        for (const auto& [files, stamp] : stamps)
            if (auto was = _stamps.find(files); was == _stamps.end() || was->second != stamp) changed[files] = stamp;
        auto now = KeptCreations(changed);
        for (const auto& [name, creation] : now)
            if (auto printed = _printed.find(name); printed == _printed.end() || printed->second != creation)
                PrintCreation("creation-saved", name, creation);
        for (auto printed = _printed.begin(); printed != _printed.end();) {
            bool reread = !stamps.contains(printed->second.files) || changed.contains(printed->second.files);
            if (reread && !now.contains(printed->first)) {
                std::cout << "creation-gone " << printed->first << std::endl;
                printed = _printed.erase(printed);
            } else {
                ++printed;
            }
        }
        for (auto& [name, creation] : now) _printed[name] = std::move(creation);
        _stamps = std::move(stamps);
    }

private:
    Creations _printed;
    std::map<std::string, std::string> _stamps;
};

}  // namespace

void MonkeyPlay(const SoakSettings& settings, double minutes, std::ostream& log) {
    engine::Log::ResetCounts();
    Run run(settings, settings.printables || settings.developmentMode);
    run.ReachMenu();
    auto& session = run.Session();
    auto& random = engine::Random::Shared();
    // The menu, the parents' area, the printables, development mode, then each game.
    std::vector<std::string> areas{""};
    if (settings.parentsArea) areas.emplace_back(ParentsArea);
    if (settings.printables) areas.emplace_back(PrintablesArea);
    if (settings.developmentMode) areas.emplace_back(DevelopmentArea);
    for (const auto& type : GameTypes(settings)) areas.push_back(type);
    double share = minutes * 60 / static_cast<double>(areas.size());
    for (const auto& area : areas) {
        const bool parents = area == ParentsArea;
        const bool printables = area == PrintablesArea;
        const bool development = area == DevelopmentArea;
        // The areas a screen over game selection holds, which the monkey may leave.
        const bool window = parents || printables;
        const bool game = !area.empty() && !window && !development;
        std::string where = area.empty()  ? "in the menu"
                            : parents     ? "in the parents' area"
                            : printables  ? "in the printables"
                            : development ? "with development mode on"
                                          : "in " + area;
        log << "monkey " << where << " for " << share << " s\n";
        auto open = [&] {
            run.BackToMenu();
            if (game) session.Open(area);
            if (parents) OpenParentsArea(session);
            if (printables) OpenPrintables(session);
        };
        std::optional<DevelopersAnswers> answers;
        const auto backend = foundation::BackendConfig::Environment();
        if (development) {
            run.BackToMenu();
            UnlockDevelopmentMode(session);
            answers.emplace();
        }
        auto answered = [&] { return answers ? answers->Count() : 0; };
        open();
        for (double played = 0; played < share;) {
            // Hours of play between two Untils: the driver's record of events sent meanwhile goes.
            session.ForgetEvents();
            // The console's button is small, and random touches seldom find it: it is opened
            // for them, over whatever screen they left.
            if (development && Touchable("OpenButton") && random.Range(0, 3) == 0) {
                session.TapTarget("OpenButton");
                session.Wait(0.5);
            }
            int pick = random.Range(0, 10);
            if (pick < 6) {
                session.Monkey(20);
                played += 20;
            } else if (pick == 6) {
                session.Run(driver::ParseScript("pause\nwait 2\nresume\n", "soak"), "soak");
                played += 2;
            } else if (pick == 7) {
                run.App().GetWindow().SetSize(Sizes[random.Range(0, 3)]);
                session.Wait(1);
                played += 1;
            } else {
                session.Run(driver::ParseScript("offline\nmonkey 5\nonline\n", "soak"), "soak");
                played += 5;
            }
            ExpectNoErrors(where, answered());
            // The monkey may have left the game, the parents' area or the printables, or opened a
            // game from the menu.
            if ((game && !driver::Session::InGame()) ||
                (window && (driver::Session::InGame() || driver::Session::InGameSelection())))
                open();
        }
        if (development) {
            // The touches may have left a panel of the console open, over a game as often as not.
            CloseDevelopmentPanels(session);
            run.BackToMenu();
        }
        if (window || development) BackToGameSelection(session);
        if (development) {
            core::development::Development::SetEnabled(false);
            // As a tester leaves it: the backend it may have switched to is switched back.
            foundation::BackendConfig::SetEnvironment(backend);
            session.Wait(1);
            ExpectNoErrors("as development mode was switched off", answered());
            log << "the console answered " << answered() << " time(s) with an error to what was typed or picked\n";
            answers.reset();
            engine::Log::ResetCounts();
        }
    }
    run.App().GetWindow().SetSize(Sizes[0]);
    for (const auto& type : GameTypes(settings)) {
        run.BackToMenu();
        session.Open(type);
        session.Play(1);
        ExpectNoErrors("winning " + type + " after the monkey");
    }
    run.BackToMenu();
}

RoundsReport MenuRounds(const SoakSettings& settings, int rounds, std::ostream& log) {
    Run run(settings);
    run.ReachMenu();
    auto& session = run.Session();
    auto types = GameTypes(settings);
    auto round = [&](const std::string& type) {
        session.Open(type);
        session.Wait(2);
        run.BackToMenu();
        session.Wait(2);
        // No Until waits for them: kept, the driver's record of the events sent would be counted
        // as the app's growth.
        session.ForgetEvents();
    };
    // A game's first visit fills the pack's caches.
    for (const auto& type : types) round(type);
    auto before = session.SettledStats();
    size_t clipsBefore = run.App().Content().CachedClipCount();
    // Pages the allocator holds free are given back before each reading, so that only what the
    // process uses is counted.
    auto residentInUse = [] {
        if (!UnderAddressSanitizer) malloc_trim(0);
        return ResidentMiB();
    };
    double residentBefore = residentInUse();
    double heapBefore = HeapMiB();
    RoundsReport report;
    for (; report.rounds < rounds; ++report.rounds) {
        for (const auto& type : types) round(type);
        if ((report.rounds + 1) % 10 == 0 || types.size() > 1) {
            log << fmt::format("round {}: {:.1f} MiB resident, {:.1f} MiB of heap in use, {:.1f} MiB of textures\n",
                               report.rounds + 1, residentInUse(), HeapMiB(), run.App().Stats().textureMiB);
        }
    }
    auto after = session.SettledStats();
    // Each sound read once stays cached: it is no leak.
    auto clipsRead = static_cast<int64_t>(run.App().Content().CachedClipCount() - clipsBefore);
    report.objectsGained = after.objects - clipsRead - before.objects;
    report.tasksGained = static_cast<int64_t>(after.tasks) - static_cast<int64_t>(before.tasks);
    report.residentMiBGained = residentInUse() - residentBefore;
    report.heapMiBGained = HeapMiB() - heapBefore;
    report.residentCounts = !UnderAddressSanitizer;
    return report;
}

void PlayUntilKilled(const SoakSettings& settings) {
    try {
        Run run(settings);
        run.ReachMenu();
        for (const auto& [game, count] : StoredLevels()) std::cout << "kept " << game << ' ' << count << '\n';
        auto stamps = FileStamps(foundation::PersistentData::Folder());
        auto creations = KeptCreations(stamps);
        for (const auto& [name, creation] : creations) PrintCreation("creation-kept", name, creation);
        std::cout << "ready" << std::endl;
        auto reporter = std::make_shared<WinReporter>();
        integrations::Statistic::AddAnalyticService(reporter);
        CreationReporter creationReporter(std::move(creations), std::move(stamps));
        auto types = GameTypes(settings);
        // Every other game opened is one that leaves a creation behind, so that short runs make
        // some too.
        std::vector<std::string> making;
        std::ranges::copy_if(types, std::back_inserter(making), [](const std::string& type) {
            return std::ranges::find(CreationGames, type) != std::end(CreationGames);
        });
        auto& random = engine::Random::Shared();
        for (size_t opened = 0;; ++opened) {
            const auto& pool = opened % 2 == 0 && !making.empty() ? making : types;
            run.Session().ForgetEvents();
            run.BackToMenu();
            run.Session().Open(pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))]);
            run.Session().Play(2);
        }
    } catch (const std::exception& error) {
        std::cerr << "pello-soak: " << error.what() << std::endl;
    }
    std::_Exit(1);
}

namespace {

// Fails a start that lost a creation reported saved before the kill, or keeps another (older) one,
// among those whose files the kill left as they were when reported: a creation saved again after
// its last report, before the kill, may be found as that newer save made it. Then takes what the
// start keeps as the creations saved.
void CheckCreationsKept(int start, Creations& saved, const std::set<std::string>& unchanged,
                        std::map<std::string, std::vector<std::string>>& earlier, const Creations& kept) {
    for (const auto& name : unchanged) {
        const auto& creation = saved.at(name);
        auto slash = name.find('/');
        std::string game = name.substr(0, slash), what = name.substr(slash + 1);
        auto found = kept.find(name);
        if (found == kept.end())
            throw SoakFailure(fmt::format("start {}: {} lost its {} ({} part(s)) reported saved before the kill", start,
                                          game, what, creation.parts));
        if (found->second.digest != creation.digest) {
            bool older = std::ranges::find(earlier[name], found->second.digest) != earlier[name].end();
            throw SoakFailure(
                fmt::format("start {}: {} keeps {} {} ({} part(s)) than the one reported saved before "
                            "the kill ({} part(s))",
                            start, game, older ? "an older" : "another", what, found->second.parts, creation.parts));
        }
    }
    for (const auto& [name, creation] : saved)
        if (auto now = kept.find(name); now == kept.end() || now->second.digest != creation.digest)
            earlier[name].push_back(creation.digest);
    saved = kept;
}

}  // namespace

KillsReport KilledRuns(const fs::path& program, const SoakSettings& settings, int kills, std::ostream& log) {
    using Seconds = std::chrono::duration<double>;
    constexpr Seconds Hung{600};
    KillsReport report;
    WonLevels reported;
    // Each creation as last reported saved (or found kept at a start), every state of it reported
    // before, and those whose files the last kill left as they were when reported.
    Creations saved;
    std::map<std::string, std::vector<std::string>> earlier;
    std::set<std::string> unchanged;
    engine::Random random(settings.seed);
    // The app's pace as the last starts showed it: the time a start took to reach the menu, and
    // the time a level takes, from the menu or the last level won to the next won.
    Seconds startUp{2};
    Seconds level{2};
    for (int run = 0; run <= kills; ++run) {
        bool last = run == kills;
        std::vector<std::string> arguments{program.string(), "--child",
                                           "--data",         settings.dataFolder.string(),
                                           "--seed",         std::to_string(settings.seed + static_cast<uint64_t>(run)),
                                           "--max-resident", fmt::format("{}", settings.residentCeilingMiB)};
        if (!settings.contentFolder.empty()) arguments.insert(arguments.end(), {"--content", settings.contentFolder});
        if (!settings.games.empty())
            arguments.insert(arguments.end(), {"--games", fmt::format("{}", fmt::join(settings.games, ","))});
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw SoakFailure("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        if (failed != 0) {
            close(pipeEnds[0]);
            throw SoakFailure("cannot start " + program.string());
        }

        // Where this start is killed: during its start-up, or in play once the menu stands and as
        // many levels are won; at a random share of the time that step has lately taken.
        bool duringStartUp = !last && run % 4 == 3;
        int winsBeforeKill = run % 3;
        double share = random.Value();
        auto started = Clock::now();
        auto progressed = started;
        auto heard = started;
        std::optional<Clock::time_point> killAt;
        if (duringStartUp) killAt = started + std::chrono::duration_cast<Clock::duration>(share * startUp);
        std::string pending;
        WonLevels kept;
        Creations keptCreations;
        int won = 0;
        bool ready = false;
        bool ended = false;
        auto readLines = [&](int timeoutMs) {
            pollfd watched{pipeEnds[0], POLLIN, 0};
            if (poll(&watched, 1, timeoutMs) <= 0) return;
            char buffer[4096];
            ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got <= 0) {
                ended = true;
                return;
            }
            auto now = Clock::now();
            heard = now;
            pending.append(buffer, static_cast<size_t>(got));
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                std::istringstream line(pending.substr(0, end));
                std::string word, game;
                int count = 0;
                line >> word >> game >> count;
                if (word == "kept") kept[game] = count;
                if (word == "creation-kept" || word == "creation-saved") {
                    KeptCreation creation{static_cast<size_t>(std::max(count, 0)), {}, {}, {}};
                    line >> creation.digest >> creation.files >> creation.stamp;
                    if (word == "creation-kept") {
                        keptCreations[game] = std::move(creation);
                    } else {
                        // A store may write what it holds again unchanged: only its stamp is new.
                        auto last = saved.find(game);
                        if (last == saved.end() || last->second.digest != creation.digest) ++report.creationsSaved;
                        if (last != saved.end() && last->second.digest != creation.digest)
                            earlier[game].push_back(last->second.digest);
                        saved[game] = std::move(creation);
                    }
                }
                if (word == "creation-gone") {
                    if (auto last = saved.find(game); last != saved.end()) earlier[game].push_back(last->second.digest);
                    saved.erase(game);
                }
                if (word == "won") {
                    ++reported[game];
                    ++report.levelsWon;
                    ++won;
                    level = now - progressed;
                    progressed = now;
                }
                if (word == "ready") {
                    ready = true;
                    startUp = now - started;
                    progressed = now;
                    for (const auto& [name, wonOf] : reported)
                        if (kept[name] < wonOf)
                            throw SoakFailure(fmt::format("start {}: {} keeps {} levels ended of {} reported won",
                                                          run + 1, name, kept[name], wonOf));
                    CheckCreationsKept(run + 1, saved, unchanged, earlier, keptCreations);
                }
                if ((word == "ready" || word == "won") && !duringStartUp && !last && won == winsBeforeKill)
                    killAt = now + std::chrono::duration_cast<Clock::duration>(share * level);
            }
        };
        try {
            while (!ended && (last ? !ready : !(killAt && Clock::now() >= *killAt))) {
                readLines(20);
                if (Clock::now() - heard > Hung)
                    throw SoakFailure(
                        fmt::format("start {} said nothing for {:.0f} s: it hangs", run + 1, Hung.count()));
            }
        } catch (...) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            close(pipeEnds[0]);
            throw;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        unchanged.clear();
        auto atKill = FileStamps(settings.dataFolder);
        for (const auto& [name, creation] : saved)
            if (auto stamp = atKill.find(creation.files); stamp != atKill.end() && stamp->second == creation.stamp)
                unchanged.insert(name);
        if (ended && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            throw SoakFailure(fmt::format("start {} ended by itself before it was killed", run + 1));
        if (last && !ready) throw SoakFailure("the last start did not reach the menu");
        if (!last) {
            ++report.kills;
            ++(ready ? report.inPlay : report.duringStartUp);
        }
        log << fmt::format("start {}: {}; {} level(s) and {} creation(s) reported saved so far\n", run + 1,
                           !ready ? "killed during the start-up"
                           : last ? "kept every level won and every creation saved"
                                  : fmt::format("kept every level won and every creation saved, killed after {} more "
                                                "won",
                                                won),
                           report.levelsWon, report.creationsSaved);
    }
    if (kills > 0 && report.levelsWon == 0)
        throw SoakFailure(fmt::format("no level was reported won in {} starts: the kills proved nothing", kills));
    return report;
}

namespace {

// The ways a data file is damaged, by name.
struct Damage {
    const char* name;
    // Whether the file was left unread rather than found damaged: the preferences' database then
    // refuses the start, naming it, and stays as it was.
    bool unread;
    std::function<void(const fs::path&, const std::string&)> apply;
};

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"CutShort", false,
         [](const fs::path& path, const std::string& bytes) { Write(path, bytes.substr(0, bytes.size() / 2)); }},
        {"FilledWithRubbish", false,
         [](const fs::path& path, const std::string& bytes) {
             std::string rubbish(std::max<size_t>(bytes.size(), 64), '\0');
             for (auto& c : rubbish) c = static_cast<char>(engine::Random::Shared().Range(0, 256));
             Write(path, rubbish);
         }},
        {"Nested100000Deep", false,
         [](const fs::path& path, const std::string&) {
             Write(path, std::string(100000, '[') + std::string(100000, ']'));
         }},
        // A superuser reads it anyway; anyone else finds it unreadable.
        {"Unreadable", true, [](const fs::path& path, const std::string&) { fs::permissions(path, fs::perms::none); }},
        {"AFolderInItsPlace", true,
         [](const fs::path& path, const std::string&) {
             fs::remove(path);
             fs::create_directories(path / "inner");
         }},
        {"GrownPastWhatADataFileMayHold", true,
         [](const fs::path& path, const std::string&) { fs::resize_file(path, engine::AtomicFile::MaxReadBytes + 1); }},
    };
    return damages;
}

}  // namespace

std::vector<std::string> DamageNames() {
    std::vector<std::string> names;
    for (const auto& damage : Damages()) names.emplace_back(damage.name);
    return names;
}

void DamagedFiles(const SoakSettings& settings, std::ostream& log, std::string_view only) {
    std::vector<const Damage*> damages;
    for (const auto& damage : Damages())
        if (only.empty() || only == damage.name) damages.push_back(&damage);
    if (damages.empty()) throw SoakFailure(fmt::format("no damage is called {}", only));
    WonLevels stored;
    {
        Run run(settings);
        run.ReachMenu();
        for (const auto& type : GameTypes(settings)) {
            run.BackToMenu();
            run.Session().Open(type);
            run.Session().Play(1);
        }
        run.BackToMenu();
        stored = StoredLevels();
    }
    if (stored.empty()) throw SoakFailure("no level was stored to check");

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(settings.dataFolder))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), settings.dataFolder));
    fs::path copy = settings.dataFolder.string() + "-damaged";
    for (const auto& file : files) {
        std::string bytes;
        {
            std::ifstream in(settings.dataFolder / file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        for (const auto* each : damages) {
            const auto& [name, unread, apply] = *each;
            std::error_code ignored;
            fs::permissions(copy / file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                            ignored);
            fs::remove_all(copy);
            fs::copy(settings.dataFolder, copy, fs::copy_options::recursive);
            apply(copy / file, bytes);
            std::string damage = fmt::format("{} {}", file.string(), name);
            SoakSettings damaged = settings;
            damaged.dataFolder = copy;
            try {
                Run run(damaged);
                run.ReachMenu();
                auto left = StoredLevels();
                // A file that holds a game's progress may lose that game's levels; no other may.
                for (const auto& [game, count] : stored)
                    if (bytes.find(game) == std::string::npos && left[game] != count)
                        throw SoakFailure(
                            fmt::format("{} kept {} of the {} levels of {}", damage, left[game], count, game));
            } catch (const SoakFailure&) {
                throw;
            } catch (const std::exception& error) {
                // A preferences file the app cannot use is left in place and a file beside it
                // serves; where not even that opens, the start stops and says which file is in
                // the way.
                bool preferences = file.filename().string().starts_with(engine::PreferenceStore::FileName);
                std::string text = error.what();
                if (!(unread && preferences && text.find(file.filename().string()) != std::string::npos &&
                      fs::exists(fs::symlink_status(copy / file))))
                    throw SoakFailure(fmt::format("with {}: {}", damage, text));
                log << "refused to start with " << damage << ": " << text << '\n';
                continue;
            }
            log << "started with " << damage << '\n';
        }
    }
    fs::remove_all(copy);
}

}  // namespace soak
