#pragma once
// The measured runs, each in a process of its own: the app offscreen on the stepped clock, so that
// the splash, transitions and waits pass in no real time and what is timed is the work alone.

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

namespace bench {

struct RunSettings {
    std::filesystem::path dataFolder;
    int width = 1280;
    int height = 720;
    // Levels won by touch in each of the drawing modes.
    int levels = 2;
    // How many of the menu's and of a game's slowest frames with GL their run describes in its log (stderr).
    int slowFrames = 0;
    // Whether those are the frames that took the main thread longest, rather than the longest with GL.
    bool slowFramesByMainThread = false;
    // Whether each frame timed writes a line to the log (stderr) of the textures' memory beside the
    // heap's and the resident size: for seeing what memory let go of stays held, and for how long.
    bool traceMemory = false;
    // When above zero, the menu and each game draw only that many frames with GL, the game playing
    // no level with GL: for a profile of which code runs, where the frames' times do not matter.
    int glFrames = 0;
    // When the benchmark started this process, on the steady clock (the system's monotonic one).
    std::chrono::steady_clock::time_point spawned;
    // When set, each screen left untouched is also shown for two seconds more after its processor
    // time is counted, and a strip of what was on the screen every quarter of a second is saved
    // there, as NAME-rest.png: for seeing that what moves at rest still moves.
    std::filesystem::path stripsFolder;
};

// A first launch on an empty data folder, through to the menu; prints a "game TYPE" line for each
// built game. Later runs start from the folder it leaves, as a returning child's app would.
void PrepareDataFolder(const RunSettings& settings, std::ostream& out);
// An offscreen window of the run's size, one frame cleared and presented: the graphics driver's
// own share of memory, below which no peak of the app's can go.
void MeasureFloor(const RunSettings& settings, std::ostream& out);
// Time to the first frame and to the menu, the menu's memory and frames.
void MeasureStartUp(const RunSettings& settings, std::ostream& out);
// One game opened from the menu, stepped as the driver steps it: its scene load, its frames drawn
// with the GPU kept off, and the driver's speed through it.
void MeasureGameWork(const RunSettings& settings, const std::string& gameType, std::ostream& out);
// One game opened from the menu and left, every frame drawn with GL as the app draws them: its
// frames while it is played, its peak memory and where the memory lies, then the menu it comes
// back to.
void MeasureGameDrawn(const RunSettings& settings, const std::string& gameType, std::ostream& out);

}  // namespace bench
