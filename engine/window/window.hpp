#pragma once
// The app's one window and its drawing context (OpenGL ES 3), and the touches it receives.
//
// Offscreen, the window has no surface on a display but behaves the same: it can be resized,
// turned and minimised, and it draws into its own framebuffer. Tests and the driver use it.

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/window/touch_input.hpp"

#include <glm/vec2.hpp>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class WindowError : public std::runtime_error {
public:
    explicit WindowError(const std::string& what) : std::runtime_error(what) {}
};

enum class ScreenOrientation { Landscape, Portrait };

// Keys that edit typed text; letters and symbols arrive as typed text instead.
enum class EditKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

struct WindowOptions {
    std::string title = "Pello";
    glm::ivec2 size{1280, 720};  // pixels
    // Draws without a display. Also chosen when SDL_VIDEODRIVER=offscreen is set.
    bool offscreen = false;
};

class Window final : public Object {
public:
    // Throws WindowError when there is no display (and offscreen was not asked for) or no OpenGL ES 3.
    static Ref<Window> Create(const WindowOptions& options) { return New<Window>(options); }
    explicit Window(const WindowOptions& options);
    ~Window() override;

    // Size of the drawing surface in pixels.
    glm::ivec2 Size() const noexcept { return _size; }
    void SetSize(glm::ivec2 size);
    // Portrait when taller than wide. Setting it swaps the sides of the size last asked for when
    // needed; the change is reported through Resized and OrientationChanged like a turn of the
    // device. A window on a display is kept within the display's room, scaled down with its shape
    // kept, so that a tall window on a wide screen can still be seen whole.
    ScreenOrientation Orientation() const noexcept { return OrientationOf(_size); }
    void SetOrientation(ScreenOrientation orientation);

    // Minimised stands for the app sent to the background: Paused is raised, touches are cancelled,
    // and nothing is drawn until Restore (Resumed).
    bool IsMinimised() const noexcept { return _minimised; }
    void Minimise();
    void Restore();
    bool CanDraw() const noexcept { return !_minimised; }
    bool IsOffscreen() const noexcept { return _offscreen; }
    // Keeps the display from dimming or sleeping while the app runs, or lets it again.
    void KeepScreenOn(bool on);

    // Starts a new input frame and takes in the system's pending events: touches, size, focus, quit.
    // Touches fed from code for this frame go in after it.
    void PollEvents();
    // Sleeps until the system has an event for the app, Wake is called or `timeout` has passed,
    // leaving the event for PollEvents; true when one is pending. For a loop with nothing to draw
    // (minimised, or a screen standing still). Offscreen, where no system event comes but a close,
    // it sleeps on its own rather than having the system look for events every millisecond.
    bool WaitForEvents(std::chrono::milliseconds timeout);
    // Ends a WaitForEvents under way, or the next one. From any thread: work done elsewhere whose
    // result the next frame takes.
    void Wake();
    TouchInput& Touches() noexcept { return _touches; }
    // A touch change fed from code ahead of a frame: the next PollEvents applies it after the
    // system's events, so the frame sees it as it would a finger's. Pixels from the top left.
    void QueueTouch(TouchPhase phase, TouchId id, glm::vec2 topLeftPosition);
    // Typed text arrives through TextTyped only between these calls (a text field being edited).
    void StartTextInput();
    void StopTextInput();
    bool IsTextInputActive() const noexcept { return _textInput; }
    // Whether a shift key was held with the last key KeyPressed raised (to select while moving).
    bool ShiftHeld() const noexcept { return _shiftHeld; }
    const TouchInput& Touches() const noexcept { return _touches; }
    // A position in pixels from the top left, as pixels from the bottom left.
    glm::vec2 ToBottomLeft(glm::vec2 topLeftPosition) const noexcept {
        return TouchInput::ToBottomLeft(topLeftPosition, float(_size.y));
    }

    // Makes this window's context the current one for drawing.
    void MakeCurrent();
    // Shows what was drawn. Does nothing while minimised.
    void Present();
    // How many frames shown ago the surface now drawn on was last shown, so holds the pixels of:
    // 1 when it holds the last frame shown (offscreen, or a display that tells so), 2 or more for a
    // display that draws on buffers in turn, 0 when it tells nothing or the surface is new, which a
    // frame must draw whole. The drawing context must be current.
    int BufferAge() const;
    // Whether the window shows the last frame presented: false when its surface is new, and when
    // the app comes back from the background (a system may have let its pixels go), until a frame
    // is presented again, which must then be drawn whole even where nothing changed.
    bool ShowsLastFrame() const noexcept { return _lastFrameShown; }

    Event<glm::ivec2> Resized;
    Event<ScreenOrientation> OrientationChanged;
    Event<> Paused;
    Event<> Resumed;
    Event<> CloseRequested;
    // The window system's display went away (its server ended), in the middle of whatever was
    // asking it something: nothing more can be shown, and the process ends with status 1 as soon as
    // the listeners return, with no destructor run, as the app's objects still stand. For writing
    // out what must not be lost.
    Event<> DisplayLost;
    // Text typed while text input is on, UTF-8, as the system composed it.
    Event<const std::string&> TextTyped;
    Event<EditKey> KeyPressed;
    // Mouse wheel movement at the mouse's position, in lines: y up, x right.
    Event<glm::vec2> Scrolled;

    // Keeps one small offscreen window for the rest of the process, so that the graphics driver
    // stays loaded while app windows come and go. Closing the last window would unload it, and its
    // own allocations would then read as leaks to the leak checker. For the offscreen driver and
    // tests; once is enough, later calls do nothing.
    static void KeepDriverLoaded();

    static ScreenOrientation OrientationOf(glm::ivec2 size) noexcept {
        return size.y > size.x ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    }
    // The largest size of `size`'s shape that fits within `room`, never larger than `size` and at
    // least one pixel a side. A room with a side of zero or less leaves the size as it is.
    static glm::ivec2 FitWithin(glm::ivec2 size, glm::ivec2 room) noexcept;

    struct Native;  // the system's window and context, private to window.cpp

private:
    void ApplySize(glm::ivec2 size);
    void Resize(glm::ivec2 size);
    void ApplyMinimised(bool minimised);
    // Offscreen only: makes the surface drawn on at least `size`.
    void GrowOffscreenSurface(glm::ivec2 size);
    glm::vec2 PixelsOf(float windowX, float windowY) const;

    std::unique_ptr<Native> _native;
    TouchInput _touches;
    struct QueuedTouch {
        TouchPhase phase;
        TouchId id;
        glm::vec2 position;
    };
    std::vector<QueuedTouch> _queuedTouches;
    glm::ivec2 _size{0};
    // The size last asked for, before fitting it to the display.
    glm::ivec2 _asked{0};
    // The size of the surface drawn on; offscreen it may be larger than the window.
    glm::ivec2 _surface{0};
    std::string _title;
    bool _minimised = false;
    bool _offscreen = false;
    // Whether a frame was presented on the surface since it was made or the window restored.
    bool _lastFrameShown = false;
    bool _textInput = false;
    bool _shiftHeld = false;
};

}  // namespace engine
