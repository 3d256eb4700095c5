#include "tools/bench/phases.hpp"

#include "app/application.hpp"
#include "engine/core/clock.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/window/window.hpp"
#include "games/framework/launch/built_games.hpp"
#include "tools/bench/figures.hpp"
#include "tools/driver/session.hpp"

#include <fmt/format.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double MiB = 1024.0 * 1024.0;
// The targets the app is held to. With eleven games they were 0.35 s, 0.5 s, 0.25 s, 180 MiB for the
// menu and the games alike, 16 ms and 50 ms; with all the games built, 0.2 s to the first frame and
// 0.3 s to the menu.
constexpr double FirstFrameSeconds = 0.15;
constexpr double MenuReadySeconds = 0.25;
constexpr double SceneLoadSeconds = 0.15;
constexpr double MenuPeakMemoryMiB = 150;
constexpr double GamePeakMemoryMiB = 165;
constexpr double CpuFrameMs = 3;
constexpr double GpuFrameMs = 10;
constexpr double SlowestFrameMs = 33;
constexpr double DriverSpeed = 100;
constexpr double MenuSeconds = 5;
// How long a game's drawn run shows the menu before the game is picked.
constexpr double MenuBeforeGameSeconds = 2;
// A screen left untouched, on the system's clock as on a child's device: how long it settles, then
// how long its processor time is counted, and the share of one core it may take.
constexpr double RestSettleSeconds = 1;
// How long a game's next level takes to come in, stepped, before its rest is measured; then at
// most how long more its opening may take to come to rest, what a child can touch standing still.
constexpr double LevelInSeconds = 3;
constexpr double LevelStillSeconds = 10;
constexpr double RestSeconds = 4;
constexpr double MenuRestPercent = 10;
constexpr double GameRestPercent = 20;
// The main thread's processor time in a frame of play, at most.
constexpr double MainThreadFrameMs = 8;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The processor time the calling thread has used: on a busy machine a phase's wall time also
// counts the waits for a processor, which this leaves out.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A line of /proc/self/status in bytes, such as VmHWM (the peak resident size).
double StatusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1)) * 1024.0;
    throw std::runtime_error("no " + key + " in /proc/self/status");
}

// Starts the peak resident size afresh from the current one; false where the system does not allow it.
bool ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

void Print(std::ostream& out, const Figure& figure) { out << ToLine(figure) << '\n'; }

// The processor time each of the process's threads has used, in seconds, by thread id, with its
// name; the system counts it in ticks of its clock.
struct ThreadTime {
    std::string name;
    double seconds = 0;
};
std::map<int, ThreadTime> ThreadTimes() {
    std::map<int, ThreadTime> threads;
    const double tick = double(sysconf(_SC_CLK_TCK));
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "tid (name) state ...": the name may hold spaces and brackets, so read from the last one.
        auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        // utime and stime are the 14th and 15th fields; the state, the 3rd, comes first here.
        for (int i = 3; i < 14 && rest >> field; ++i) {
        }
        double user = 0, system = 0;
        rest >> user >> system;
        threads[std::stoi(line.substr(0, open))] = {line.substr(open + 1, close - open - 1), (user + system) / tick};
    }
    return threads;
}

// The whole process's processor time, the threads that have ended counted too.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Where the resident memory lies now, by kind of mapping and by file, with the heap's own count
// and the textures' share of it: for finding what a peak is made of. The program's code is given
// apart from the rest of its file: how much of it is mapped in tells whether the code that runs is
// still laid out together (tools/code_order.txt).
void PrintMemoryBreakdown(std::ostream& out, const std::string& what) {
    std::ifstream smaps("/proc/self/smaps");
    std::error_code noProgram;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", noProgram).string();
    std::map<std::string, double> byName;
    double programCode = 0, programReadOnly = 0;
    std::string line;
    std::string current;
    bool inProgramCode = false, inProgramReadOnly = false;
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first.find('-') != std::string::npos && first.back() != ':') {
            std::string permissions, offset, device, inode, path;
            fields >> permissions >> offset >> device >> inode;
            std::getline(fields >> std::ws, path);
            inProgramCode = path == program && permissions.find('x') != std::string::npos;
            inProgramReadOnly = path == program && permissions.starts_with("r--");
            if (path.empty() || path.starts_with("[anon"))
                current = "anonymous mappings";
            else if (path.starts_with("["))
                current = path;
            else
                current = std::filesystem::path(path).filename().string();
        } else if (first == "Rss:") {
            double kib = 0;
            fields >> kib;
            byName[current] += kib * 1024.0;
            if (inProgramCode) programCode += kib * 1024.0;
            if (inProgramReadOnly) programReadOnly += kib * 1024.0;
        }
    }
    std::vector<std::pair<double, std::string>> ordered;
    for (const auto& [name, bytes] : byName) ordered.emplace_back(bytes, name);
    std::sort(ordered.rbegin(), ordered.rend());
    constexpr size_t Shown = 8;
    double others = 0;
    for (size_t i = 0; i < ordered.size(); ++i) {
        if (i < Shown)
            Print(out,
                  {.name = what + " resident: " + ordered[i].second, .value = ordered[i].first / MiB, .unit = "MiB"});
        else
            others += ordered[i].first;
    }
    Print(out, {.name = what + " resident: other mappings", .value = others / MiB, .unit = "MiB"});
    Print(out, {.name = what + " resident: the program's code", .value = programCode / MiB, .unit = "MiB"});
    // Its constants, unwinding tables and the like: pages that stay in once read.
    Print(out,
          {.name = what + " resident: the program's read-only data", .value = programReadOnly / MiB, .unit = "MiB"});
    struct mallinfo2 heap = mallinfo2();
    // The heap's blocks with pages of their own (see M_MMAP_THRESHOLD in the application): the
    // share of the anonymous mappings that is the heap's; the rest is thread stacks and what the
    // graphics driver maps for itself.
    Print(out,
          {.name = what + " heap's large blocks (own mappings)", .value = double(heap.hblkhd) / MiB, .unit = "MiB"});
    Print(out, {.name = what + " heap in use", .value = double(heap.uordblks + heap.hblkhd) / MiB, .unit = "MiB"});
    Print(out, {.name = what + " heap free but kept", .value = double(heap.fordblks) / MiB, .unit = "MiB"});
    Print(
        out,
        {.name = what + " textures (GPU copies)", .value = double(engine::Texture::AliveBytes()) / MiB, .unit = "MiB"});
    Print(out, {.name = what + " textures' CPU pixels",
                .value = double(engine::Texture::HeldPixelBytes()) / MiB,
                .unit = "MiB"});
    Print(out, {.name = what + " resident now", .value = StatusBytes("VmRSS") / MiB, .unit = "MiB"});
}

enum class Drawing {
    None,  // as the driver steps: no frame is drawn
    Cpu,   // drawn, but nothing reaches the GPU: the CPU's share of a frame
    Gpu,   // drawn and waited for until the GPU has finished it
};

// The app with a session over it, and the times of the frames the session steps.
class BenchApp {
public:
    explicit BenchApp(const RunSettings& settings)
        : _app(Options(settings), app::Environment{.offscreen = true, .steppedClock = true, .seed = 1}),
          _session(_app, _discarded),
          _traceMemory(settings.traceMemory) {}

    app::Application& App() { return _app; }
    driver::Session& Session() { return _session; }

    // Steps until game selection stands in landscape, through the questionnaire if the app shows
    // it (the menu's scene stands under it).
    void ReachMenu() { _session.Onboard(); }

    // From now on, frames are drawn as `drawing` says and their times kept.
    void TimeFrames(Drawing drawing) {
        _frameMs.clear();
        _frameRecords.clear();
        _frames = 0;
        _keptRedrawn = 0;
        auto& renderer = engine::RenderSystem::Current().GetRenderer();
        renderer.SetSubmitting(drawing != Drawing::Cpu);
        _last = Clock::now();
        _lastCpu = ThreadCpuSeconds();
        _lastSends = engine::Texture::Sends();
        _session.ObserveFrames(
            [this, drawing, &renderer] {
                if (drawing == Drawing::Gpu) renderer.Finish();
                if (_traceMemory) TraceMemory(drawing, _frames);
                auto now = Clock::now();
                double cpu = ThreadCpuSeconds();
                _frameMs.push_back(std::chrono::duration<double, std::milli>(now - _last).count());
                const engine::RenderStats& stats = engine::RenderSystem::Current().LastFrameStats();
                uint64_t sends = engine::Texture::Sends();
                _frameRecords.push_back({.ms = _frameMs.back(),
                                         .mainThreadMs = (cpu - _lastCpu) * 1000,
                                         .texturesSent = int(sends - _lastSends),
                                         .stats = stats});
                _last = now;
                _lastCpu = cpu;
                _lastSends = sends;
                ++_frames;
                if (stats.cachedLayersRedrawn > 0) ++_keptRedrawn;
            },
            drawing != Drawing::None);
    }

    // Leaves the app untouched on the screen it shows, on the system's clock from now on as the
    // app runs on a device (the stepped clock set running, frames drawn and shown, the loop pacing
    // itself): after a moment to settle, the process's processor time over a few seconds, as a
    // share of one core, and each thread's share (those of one name together). The last thing a
    // run does: the clock cannot be stepped again.
    void MeasureRest(std::ostream& out, const std::string& what, double limitPercent,
                     const std::filesystem::path& strips) {
        auto& clock = dynamic_cast<engine::SteppedClock&>(_app.GetRuntime().GetClock());
        clock.SetRunning();
        _session.ObserveFrames({}, false);
        _app.GetRuntime().SetRendering(true);
        auto& drawing = engine::RenderSystem::Current();
        drawing.SetPresents(true);
        drawing.GetRenderer().SetSubmitting(true);
        auto runFor = [&](double seconds) {
            auto start = Clock::now();
            while (SecondsSince(start) < seconds)
                if (!_app.RunFrame()) throw std::runtime_error("the app closed while left untouched");
        };
        runFor(RestSettleSeconds);
        auto threadsBefore = ThreadTimes();
        double cpuBefore = ProcessCpuSeconds();
        int64_t drawnBefore = drawing.FramesDrawn();
        int64_t inPartBefore = drawing.FramesDrawnInPart();
        int64_t pixelsBefore = drawing.PixelsDrawn();
        int64_t framesBefore = _app.GetRuntime().Time().frame;
        auto start = Clock::now();
        runFor(RestSeconds);
        double wall = SecondsSince(start);
        double cpu = ProcessCpuSeconds() - cpuBefore;
        auto threadsAfter = ThreadTimes();
        // Counted over the measured seconds alone, before a strip runs more frames.
        const int64_t run = _app.GetRuntime().Time().frame - framesBefore;
        const int64_t drawn = drawing.FramesDrawn() - drawnBefore;
        const int64_t inPart = drawing.FramesDrawnInPart() - inPartBefore;
        const int64_t pixels = drawing.PixelsDrawn() - pixelsBefore;
        Print(out, {.name = what + " at rest, processor time (share of one core)",
                    .value = 100 * cpu / wall,
                    .unit = "%",
                    .limit = limitPercent});
        std::map<std::string, std::pair<double, int>> byName;
        for (const auto& [id, thread] : threadsAfter) {
            auto before = threadsBefore.find(id);
            double used = thread.seconds - (before != threadsBefore.end() ? before->second.seconds : 0);
            std::string name = thread.name;
            while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.back())) || name.back() == '-'))
                name.pop_back();
            if (id == getpid()) name = "main thread";
            auto& [seconds, count] = byName[name];
            seconds += used;
            ++count;
        }
        for (const auto& [name, time] : byName)
            if (time.first > 0)
                Print(out, {.name = fmt::format("{} at rest, processor time: {} ({} thread{})", what, name, time.second,
                                                time.second == 1 ? "" : "s"),
                            .value = 100 * time.first / wall,
                            .unit = "%"});
        if (!strips.empty()) SaveStrip(strips / (what + "-rest.png"), runFor);
        Print(out, {.name = what + " at rest, frames a second", .value = double(run) / wall, .unit = "/s"});
        Print(out, {.name = what + " at rest, frames drawn a second", .value = double(drawn) / wall, .unit = "/s"});
        Print(out, {.name = what + " at rest, frames drawn in part",
                    .value = drawn > 0 ? 100.0 * double(inPart) / double(drawn) : 0,
                    .unit = "%"});
        const glm::ivec2 screen = drawing.ScreenSize();
        Print(out, {.name = what + " at rest, pixels drawn a frame drawn (share of the screen)",
                    .value = drawn > 0 ? 100.0 * double(pixels) / (double(drawn) * screen.x * screen.y) : 0,
                    .unit = "%"});
    }

    // What the screen shows every quarter of a second for two seconds, side by side at a quarter
    // of its size, as the surface holds it after each frame shown.
    template <class RunFor>
    void SaveStrip(const std::filesystem::path& file, const RunFor& runFor) {
        constexpr int Shots = 8, Scale = 4;
        auto& drawing = engine::RenderSystem::Current();
        const glm::ivec2 screen = drawing.ScreenSize(), small = screen / Scale;
        engine::Image strip(small.x * Shots, small.y);
        for (int shot = 0; shot < Shots; ++shot) {
            runFor(0.25);
            engine::Image shown = drawing.GetRenderer().ReadScreen(screen);
            std::span<uint8_t> bytes = strip.Bytes();
            for (int y = 0; y < small.y; ++y)
                for (int x = 0; x < small.x; ++x) {
                    glm::uvec4 sum(0);
                    for (int dy = 0; dy < Scale; ++dy)
                        for (int dx = 0; dx < Scale; ++dx) sum += glm::uvec4(shown.At(x * Scale + dx, y * Scale + dy));
                    const size_t at = (size_t(y) * size_t(strip.Width()) + size_t(shot * small.x + x)) * 4;
                    for (int c = 0; c < 4; ++c) bytes[at + size_t(c)] = uint8_t(sum[c] / (Scale * Scale));
                }
        }
        std::filesystem::create_directories(file.parent_path());
        strip.SavePng(file);
    }

    // What one timed frame took and drew.
    struct FrameRecord {
        double ms = 0;
        double mainThreadMs = 0;  // the main thread's processor time: the rest is waiting for the GPU
        int texturesSent = 0;     // pictures made from pixels, and pixels painted or written, sent to the GPU
        engine::RenderStats stats;
    };
    const std::vector<FrameRecord>& FrameRecords() const { return _frameRecords; }

    const std::vector<double>& FrameMs() const { return _frameMs; }
    int Frames() const { return _frames; }
    // Of the frames timed, those that drew a kept picture again (engine::DrawingCache).
    int KeptPicturesRedrawn() const { return _keptRedrawn; }

private:
    static app::AppOptions Options(const RunSettings& settings) {
        app::AppOptions options;
        options.dataFolder = settings.dataFolder;
        options.width = settings.width;
        options.height = settings.height;
        return options;
    }

    // A line of what memory the frame just stepped leaves held, after the GPU has finished it, and
    // the peak so far: a peak that grows beyond the resident size was reached inside the frame.
    static void TraceMemory(Drawing drawing, int frame) {
        constexpr const char* Modes[] = {"stepped", "CPU", "with GL"};
        struct mallinfo2 heap = mallinfo2();
        std::cerr << fmt::format(
            "memory, {} frame {}: textures {:.2f} MiB in {}, their CPU copies {:.2f} MiB, heap in use {:.2f} MiB, "
            "resident {:.2f} MiB, peak {:.2f} MiB\n",
            Modes[int(drawing)], frame, double(engine::Texture::AliveBytes()) / MiB, engine::Texture::AliveCount(),
            double(engine::Texture::HeldPixelBytes()) / MiB, double(heap.uordblks + heap.hblkhd) / MiB,
            StatusBytes("VmRSS") / MiB, StatusBytes("VmHWM") / MiB);
    }

    app::Application _app;
    std::ostream _discarded{nullptr};
    driver::Session _session;
    bool _traceMemory = false;
    std::vector<double> _frameMs;
    std::vector<FrameRecord> _frameRecords;
    double _lastCpu = 0;
    uint64_t _lastSends = 0;
    int _frames = 0;
    int _keptRedrawn = 0;
    Clock::time_point _last;
};

void PrintCpuFrames(std::ostream& out, const std::string& what, const std::vector<double>& cpuMs) {
    Print(out,
          {.name = what + " frames p99, CPU", .value = Percentile(cpuMs, 0.99), .unit = "ms", .limit = CpuFrameMs});
    Print(out, {.name = what + " slowest frame, CPU",
                .value = cpuMs.empty() ? 0 : *std::max_element(cpuMs.begin(), cpuMs.end()),
                .unit = "ms"});
}

void PrintGpuFrames(std::ostream& out, const std::string& what, const std::vector<double>& gpuMs, int keptRedrawn) {
    Print(out, {.name = what + " frames median, with GL", .value = Percentile(gpuMs, 0.5), .unit = "ms"});
    Print(out,
          {.name = what + " frames p99, with GL", .value = Percentile(gpuMs, 0.99), .unit = "ms", .limit = GpuFrameMs});
    Print(out, {.name = what + " slowest frame, with GL",
                .value = gpuMs.empty() ? 0 : *std::max_element(gpuMs.begin(), gpuMs.end()),
                .unit = "ms",
                .limit = SlowestFrameMs});
    Print(out, {.name = what + " frames drawing a kept picture again, with GL",
                .value = gpuMs.empty() ? 0 : 100.0 * keptRedrawn / double(gpuMs.size()),
                .unit = "%"});
}

// The slowest frames, slowest first (with GL, or on the main thread), each with its place among the
// frames timed and what it drew.
void PrintSlowFrames(std::ostream& out, const std::string& what, const std::vector<BenchApp::FrameRecord>& frames,
                     const RunSettings& settings) {
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    size_t shown = std::min(order.size(), size_t(settings.slowFrames));
    auto took = [&](size_t i) { return settings.slowFramesByMainThread ? frames[i].mainThreadMs : frames[i].ms; };
    std::partial_sort(order.begin(), order.begin() + ptrdiff_t(shown), order.end(),
                      [&](size_t a, size_t b) { return took(a) > took(b); });
    for (size_t i = 0; i < shown; ++i) {
        const BenchApp::FrameRecord& frame = frames[order[i]];
        const engine::RenderStats& s = frame.stats;
        out << fmt::format(
            "{} slow frame {} of {}: {:.1f} ms, main thread {:.1f} ms; {} draw calls, {} items, {} passes, "
            "{} kept pictures ({} drawn again, {} drawn straight), {} textures sent\n",
            what, order[i] + 1, frames.size(), frame.ms, frame.mainThreadMs, s.drawCalls, s.items, s.passes,
            s.cachedLayers, s.cachedLayersRedrawn, s.cachedLayersStraight, frame.texturesSent);
    }
}

}  // namespace

void PrepareDataFolder(const RunSettings& settings, std::ostream& out) {
    BenchApp bench(settings);
    bench.ReachMenu();
    for (const auto& game : games::BuiltGames::All()) out << "game\t" << engine::EnumName(game.Type) << '\n';
}

void MeasureFloor(const RunSettings& settings, std::ostream& out) {
    // What the window and the graphics driver cost before the app has anything of its own to
    // draw: the part of every other peak that the app cannot cut. Then the renderer, whose
    // shaders the driver compiles as it is made, and one frame cleared by it.
    auto window = engine::Window::Create({.size = {settings.width, settings.height}, .offscreen = true});
    window->MakeCurrent();
    window->Present();
    Print(out, {.name = "empty window presented: peak memory", .value = StatusBytes("VmHWM") / MiB, .unit = "MiB"});
    auto renderer = engine::New<engine::Renderer>();
    renderer->BeginScreen(window->Size(), engine::Camera::ForTarget(window->Size()), glm::vec4(1));
    renderer->End();
    window->Present();
    renderer->Finish();
    Print(out, {.name = "empty window with the renderer, one frame cleared: peak memory",
                .value = StatusBytes("VmHWM") / MiB,
                .unit = "MiB"});
    PrintMemoryBreakdown(out, "empty window");
}

void MeasureStartUp(const RunSettings& settings, std::ostream& out) {
    // Nothing else opens a window first: the app pays for loading the graphics driver, as it
    // does when a child starts it.
    BenchApp bench(settings);
    bench.App().Step(driver::Session::FrameSeconds, true);
    engine::RenderSystem::Current().GetRenderer().Finish();
    Print(out, {.name = "first frame after process start",
                .value = SecondsSince(settings.spawned),
                .unit = "s",
                .limit = FirstFrameSeconds});
    Print(out, {.name = "first frame, main thread's processor time", .value = ThreadCpuSeconds(), .unit = "s"});

    double simulatedBefore = bench.App().GetRuntime().Time().unscaledTime;
    // Ready when the child can pick a game: game selection is built a few frames after the menu's
    // scene stands, and seen once a frame has drawn it. The session steps without drawing, so that
    // frame is drawn here: it makes the pictures the menu shows. Its frames are traced too: the
    // splash, whose video is decoded and shown at its own size, holds as much as the menu does.
    bench.TimeFrames(Drawing::None);
    if (!bench.Session().WaitForMenu(60) || !bench.Session().FramesUntil(&driver::Session::InGameSelection, 60))
        throw std::runtime_error("the menu did not open");
    bench.App().Step(driver::Session::FrameSeconds, true);
    engine::RenderSystem::Current().GetRenderer().Finish();
    Print(out, {.name = "services and menu ready after process start",
                .value = SecondsSince(settings.spawned),
                .unit = "s",
                .limit = MenuReadySeconds});
    Print(out, {.name = "menu ready, main thread's processor time", .value = ThreadCpuSeconds(), .unit = "s"});
    Print(out, {.name = "splash and transitions before the menu (simulated)",
                .value = bench.App().GetRuntime().Time().unscaledTime - simulatedBefore,
                .unit = "s"});

    bench.TimeFrames(Drawing::Cpu);
    bench.Session().Wait(MenuSeconds);
    auto cpuMs = bench.FrameMs();
    bench.TimeFrames(Drawing::Gpu);
    bench.Session().Wait(settings.glFrames > 0 ? settings.glFrames * driver::Session::FrameSeconds : MenuSeconds);
    PrintCpuFrames(out, "menu", cpuMs);
    PrintGpuFrames(out, "menu", bench.FrameMs(), bench.KeptPicturesRedrawn());
    if (settings.slowFrames > 0) PrintSlowFrames(std::cerr, "menu", bench.FrameRecords(), settings);
    Print(out,
          {.name = "menu peak memory", .value = StatusBytes("VmHWM") / MiB, .unit = "MiB", .limit = MenuPeakMemoryMiB});
    PrintMemoryBreakdown(out, "menu");
    bench.MeasureRest(out, "menu", MenuRestPercent, settings.stripsFolder);
}

void MeasureGameWork(const RunSettings& settings, const std::string& gameType, std::ostream& out) {
    BenchApp bench(settings);
    bench.ReachMenu();
    auto opened = Clock::now();
    double cpuBefore = ThreadCpuSeconds();
    double simulatedBefore = bench.App().GetRuntime().Time().unscaledTime;
    bench.Session().Open(gameType);
    Print(out,
          {.name = gameType + " scene load", .value = SecondsSince(opened), .unit = "s", .limit = SceneLoadSeconds});
    Print(out, {.name = gameType + " scene load, main thread's processor time",
                .value = ThreadCpuSeconds() - cpuBefore,
                .unit = "s"});
    Print(out, {.name = gameType + " transition and level start (simulated)",
                .value = bench.App().GetRuntime().Time().unscaledTime - simulatedBefore,
                .unit = "s"});

    bench.TimeFrames(Drawing::Cpu);
    bench.Session().Play(settings.levels);
    PrintCpuFrames(out, gameType, bench.FrameMs());
    if (settings.glFrames > 0) {
        // For the profile only: the code that sends the pictures and draws with GL runs too.
        bench.TimeFrames(Drawing::Gpu);
        bench.Session().Wait(settings.glFrames * driver::Session::FrameSeconds);
    }

    // As many levels as the CPU's pass: a single level takes a tenth of a second of wall time, so
    // one stall of the machine's would halve the figure.
    bench.TimeFrames(Drawing::None);
    auto played = Clock::now();
    bench.Session().Play(settings.levels);
    double wall = SecondsSince(played);
    Print(out, {.name = gameType + " driver speed (times real time)",
                .value = bench.Frames() * driver::Session::FrameSeconds / std::max(wall, 1e-9),
                .unit = "x",
                .limit = DriverSpeed,
                .atLeast = true});
    if (settings.glFrames == 0) {
        // Its tutorial long played, the game stands at its next level waiting for a touch, once
        // that level has come in and its opening has played: what it offers to be touched and its
        // characters stand where they wait (UFOs flown in, cards dealt).
        bench.Session().Wait(LevelInSeconds);
        bench.Session().WaitUntilStill(LevelStillSeconds);
        bench.MeasureRest(out, gameType, GameRestPercent, settings.stripsFolder);
        return;
    }
    {
        // For the profile only: what a child leaving the game runs, and the menu after it drawn
        // with GL, as the game's drawn run measures them.
        bench.Session().Leave();
        if (!bench.Session().FramesUntil(&driver::Session::InGameSelection, 60))
            throw std::runtime_error("game selection did not come back after leaving " + gameType);
        bench.TimeFrames(Drawing::Gpu);
        bench.Session().Wait(settings.glFrames * driver::Session::FrameSeconds);
    }
}

void MeasureGameDrawn(const RunSettings& settings, const std::string& gameType, std::ostream& out) {
    BenchApp bench(settings);
    bench.ReachMenu();
    // The menu as the child sees it before picking the game: drawn, its pictures sent and their
    // decoded copies let go (the session reached it without drawing, keeping them all).
    bench.TimeFrames(Drawing::Gpu);
    bench.Session().Wait(MenuBeforeGameSeconds);
    // The game's own peak, not the start-up's, where the system lets the peak start afresh.
    bool ownPeak = ResetPeakMemory();

    // Every frame from here on is drawn with GL, as the app draws them. The transition that covers
    // the scene load is timed apart from the play (its slowest frame is given for information).
    bench.TimeFrames(Drawing::Gpu);
    bench.Session().Open(gameType);
    const auto& opening = bench.FrameMs();
    Print(out, {.name = gameType + " opening transition, slowest frame with GL",
                .value = opening.empty() ? 0 : *std::max_element(opening.begin(), opening.end()),
                .unit = "ms"});
    bench.TimeFrames(Drawing::Gpu);
    if (settings.glFrames > 0)
        bench.Session().Wait(settings.glFrames * driver::Session::FrameSeconds);
    else
        bench.Session().Play(settings.levels);
    PrintGpuFrames(out, gameType, bench.FrameMs(), bench.KeptPicturesRedrawn());
    double longestMainThread = 0;
    for (const auto& frame : bench.FrameRecords()) longestMainThread = std::max(longestMainThread, frame.mainThreadMs);
    Print(out, {.name = gameType + " longest frame in play, main thread's processor time",
                .value = longestMainThread,
                .unit = "ms",
                .limit = MainThreadFrameMs});
    if (settings.slowFrames > 0) PrintSlowFrames(std::cerr, gameType, bench.FrameRecords(), settings);
    PrintMemoryBreakdown(out, gameType);

    // Left as a child leaves, the frames up to the menu drawn: the game's peak covers them, as the
    // game's scene is let go while the menu's is built again.
    bench.Session().Leave();
    Print(out, {.name = gameType + (ownPeak ? " peak memory" : " peak memory (with start-up)"),
                .value = StatusBytes("VmHWM") / MiB,
                .unit = "MiB",
                .limit = GamePeakMemoryMiB});

    // The menu the child comes back to, measured as the start-up's is once game selection stands:
    // frames with GL, then frames without the GPU. Its peak is its own, from the game's last frame
    // on, and what it holds is set beside the start-up's menu: a child who comes back from a game
    // should find the app no bigger.
    ownPeak = ResetPeakMemory();
    if (!bench.Session().FramesUntil(&driver::Session::InGameSelection, 60))
        throw std::runtime_error("game selection did not come back after leaving " + gameType);
    const std::string back = "menu after " + gameType;
    bench.TimeFrames(Drawing::Gpu);
    bench.Session().Wait(settings.glFrames > 0 ? settings.glFrames * driver::Session::FrameSeconds : MenuSeconds);
    PrintGpuFrames(out, back, bench.FrameMs(), bench.KeptPicturesRedrawn());
    if (settings.slowFrames > 0) PrintSlowFrames(std::cerr, back, bench.FrameRecords(), settings);
    Print(out, {.name = back + (ownPeak ? " peak memory" : " peak memory (with the game's)"),
                .value = StatusBytes("VmHWM") / MiB,
                .unit = "MiB",
                .limit = MenuPeakMemoryMiB});
    PrintMemoryBreakdown(out, back);
    // Last, so that frames kept off the GPU, which keep what they would send, add nothing above.
    bench.TimeFrames(Drawing::Cpu);
    bench.Session().Wait(MenuSeconds);
    PrintCpuFrames(out, back, bench.FrameMs());
}

}  // namespace bench
