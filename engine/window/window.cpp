#include "engine/window/window.hpp"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#if PELLO_WINDOW_X11
#include <X11/Xlib.h>
#endif
#include <glm/common.hpp>

#include <dlfcn.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

struct Window::Native {
    Native() = default;
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    ~Native() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // System finger ids to touch ids 1, 2, ... (0 is the mouse).
    std::map<SDL_FingerID, TouchId> fingers;
    // An event taken while waiting, handed to the next PollEvents first.
    std::optional<SDL_Event> waited;
    // Offscreen waits, and what ends them.
    std::mutex wakeMutex;
    std::condition_variable woken;
    bool wakeAsked = false;
    // The event type Wake sends a window on a display.
    uint32_t wakeEvent = 0;
};

namespace {

bool OffscreenRequestedByEnvironment() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "offscreen") == 0;
}

// Drivers that draw nowhere a person can see.
bool IsHeadlessDriver(const char* name) {
    return name &&
           (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 || std::strcmp(name, "evdev") == 0);
}

std::optional<EditKey> EditKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return EditKey::Backspace;
        case SDLK_DELETE:
            return EditKey::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return EditKey::Enter;
        case SDLK_ESCAPE:
            return EditKey::Escape;
        case SDLK_LEFT:
            return EditKey::Left;
        case SDLK_RIGHT:
            return EditKey::Right;
        case SDLK_HOME:
            return EditKey::Home;
        case SDLK_END:
            return EditKey::End;
        default:
            return std::nullopt;
    }
}

// The room a window of ours may take on `display`: its usable bounds, less the window manager's
// frame around `window` when there is one. Zero when the system cannot tell.
glm::ivec2 DisplayRoom(int display, SDL_Window* window) {
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) return glm::ivec2(0);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    return {bounds.w - left - right, bounds.h - top - bottom};
}

// Moves `window`, now `size`, to the middle of its display's usable bounds when part of it lies
// outside them, as a turned window would.
void KeepOnDisplay(SDL_Window* window, int display, glm::ivec2 size) {
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    bool inside = x - left >= bounds.x && y - top >= bounds.y && x + size.x + right <= bounds.x + bounds.w &&
                  y + size.y + bottom <= bounds.y + bounds.h;
    if (inside) return;
    SDL_SetWindowPosition(window, bounds.x + std::max(left, (bounds.w - size.x) / 2),
                          bounds.y + std::max(top, (bounds.h - size.y) / 2));
}

TouchId FreeFingerId(const std::map<SDL_FingerID, TouchId>& fingers) {
    for (TouchId id = 1;; ++id) {
        bool used = false;
        for (auto& [finger, touch] : fingers) used = used || touch == id;
        if (!used) return id;
    }
}

// Never destroyed: a window may end after the statics, freed from the release queue at exit.
std::vector<Window*>& LiveWindows() {
    static auto* const live = new std::vector<Window*>;
    return *live;
}

#if PELLO_WINDOW_X11
// Xlib's own answer to a display gone is exit(), from inside the call that found it out: the
// statics' destructors would run while the app's objects still stand, and reach what has ended
// before them. Each window tells its listeners instead, and the process ends at once.
int EndOnDisplayLost(Display*) {
    for (Window* window : std::vector<Window*>(LiveWindows())) {
        try {
            window->DisplayLost.Raise();
        } catch (...) {
            // Nothing can be done for the rest: the others are still told.
        }
    }
    std::fflush(nullptr);
    std::_Exit(1);
}
#endif

// Once a window system is in use that can lose its display.
void AnswerDisplayLost() {
#if PELLO_WINDOW_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(&EndOnDisplayLost);
#endif
}

SDL_Window* CreateNativeWindow(const std::string& title, glm::ivec2 size) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw WindowError(fmt::format("cannot open a window: {}", SDL_GetError()));
    return window;
}

}  // namespace

Window::Window(const WindowOptions& options) : _native(std::make_unique<Native>()) {
    if (options.size.x <= 0 || options.size.y <= 0)
        throw WindowError(fmt::format("window size {}x{} is not positive", options.size.x, options.size.y));
    _offscreen = options.offscreen || OffscreenRequestedByEnvironment();
    // Offscreen wins over whatever the environment names; otherwise the environment (or SDL's own
    // choice) decides, whatever an earlier offscreen window asked for.
    if (_offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (_offscreen) throw WindowError(fmt::format("cannot draw offscreen: {}", SDL_GetError()));
        throw WindowError(
            fmt::format("no display: {} (set DISPLAY or WAYLAND_DISPLAY, or run offscreen)", SDL_GetError()));
    }
    _native->videoStarted = true;
    if (!_offscreen && IsHeadlessDriver(SDL_GetCurrentVideoDriver()))
        throw WindowError("no display: set DISPLAY or WAYLAND_DISPLAY, or run offscreen");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // No depth or stencil: the software rasterizer draws a surface without them through a path of
    // its own, several times as fast; the renderer draws a pass that masks by the stencil into a
    // picture of its own that has one, and copies it back.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    _asked = options.size;
    _title = options.title;
    glm::ivec2 shown = _offscreen ? options.size : FitWithin(options.size, DisplayRoom(0, nullptr));
    _native->window = CreateNativeWindow(_title, shown);
    _surface = shown;
    _native->context = SDL_GL_CreateContext(_native->window);
    if (!_native->context) throw WindowError(fmt::format("no OpenGL ES 3 context: {}", SDL_GetError()));
    _native->wakeEvent = SDL_RegisterEvents(1);
    SDL_GL_SetSwapInterval(_offscreen ? 0 : 1);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_native->window, &width, &height);
    _size = {width, height};
    // Events of the window's own creation are not news to anyone.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    AnswerDisplayLost();
    LiveWindows().push_back(this);
}

Window::~Window() {
    auto& live = LiveWindows();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

glm::ivec2 Window::FitWithin(glm::ivec2 size, glm::ivec2 room) noexcept {
    if (room.x <= 0 || room.y <= 0 || size.x <= 0 || size.y <= 0) return size;
    double scale = std::min({1.0, double(room.x) / size.x, double(room.y) / size.y});
    if (scale >= 1.0) return size;
    return glm::max(glm::ivec2(int(size.x * scale), int(size.y * scale)), glm::ivec2(1));
}

void Window::GrowOffscreenSurface(glm::ivec2 size) {
    if (size.x <= _surface.x && size.y <= _surface.y) return;
    // An offscreen surface keeps the size it was made with, so a window turned or made larger
    // than it gets a new one, as large as both on each side; the drawing context moves over to
    // it with everything it holds. Made at the window's size at first, it holds no pixels that
    // are never drawn.
    glm::ivec2 grown = glm::max(size, _surface);
    SDL_Window* window = CreateNativeWindow(_title, grown);
    if (SDL_GL_MakeCurrent(window, _native->context) != 0) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_GL_MakeCurrent(_native->window, _native->context);
        throw WindowError(fmt::format("cannot draw on a surface of {}x{}: {}", grown.x, grown.y, why));
    }
    SDL_DestroyWindow(_native->window);
    _native->window = window;
    _surface = grown;
    _lastFrameShown = false;
    if (_minimised) SDL_MinimizeWindow(window);
    // The new window's own events say nothing new.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_WINDOWEVENT, SDL_WINDOWEVENT);
}

void Window::SetSize(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) throw WindowError(fmt::format("window size {}x{} is not positive", size.x, size.y));
    _asked = size;
    Resize(size);
}

void Window::SetOrientation(ScreenOrientation orientation) {
    if (Orientation() == orientation || _size.x == _size.y) return;
    // A device keeps its screen when turned: the size asked for, on its other side.
    glm::ivec2 turned = OrientationOf(_asked) == orientation ? _asked : glm::ivec2(_asked.y, _asked.x);
    if (OrientationOf(turned) != orientation) turned = {_size.y, _size.x};
    Resize(turned);
}

void Window::Resize(glm::ivec2 size) {
    if (_offscreen) {
        GrowOffscreenSurface(size);
        SDL_SetWindowSize(_native->window, size.x, size.y);
    } else {
        int display = SDL_GetWindowDisplayIndex(_native->window);
        size = FitWithin(size, DisplayRoom(display, _native->window));
        SDL_SetWindowSize(_native->window, size.x, size.y);
        KeepOnDisplay(_native->window, display, size);
    }
    // Some systems refuse or delay a size; the surface's real size is what counts. The size event
    // that follows finds it applied already.
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_native->window, &width, &height);
    ApplySize({width, height});
}

void Window::ApplySize(glm::ivec2 size) {
    if (size == _size || size.x <= 0 || size.y <= 0) return;
    ScreenOrientation before = Orientation();
    _size = size;
    Resized.Raise(_size);
    if (Orientation() != before) OrientationChanged.Raise(Orientation());
}

void Window::KeepScreenOn(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Window::Minimise() {
    SDL_MinimizeWindow(_native->window);
    // Offscreen windows have no window manager to report it.
    if (_offscreen) ApplyMinimised(true);
}

void Window::Restore() {
    SDL_RestoreWindow(_native->window);
    if (_offscreen) ApplyMinimised(false);
}

void Window::ApplyMinimised(bool minimised) {
    if (minimised == _minimised) return;
    _minimised = minimised;
    if (minimised) {
        _touches.CancelAll();
        _native->fingers.clear();
        Paused.Raise();
    } else {
        _lastFrameShown = false;
        Resumed.Raise();
    }
}

glm::vec2 Window::PixelsOf(float windowX, float windowY) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(_native->window, &width, &height);
    if (width <= 0 || height <= 0) return {windowX, windowY};
    return {windowX * float(_size.x) / float(width), windowY * float(_size.y) / float(height)};
}

void Window::QueueTouch(TouchPhase phase, TouchId id, glm::vec2 topLeftPosition) {
    _queuedTouches.push_back({phase, id, topLeftPosition});
}

void Window::PollEvents() {
    _touches.NextFrame();
    SDL_Event event;
    // The event a wait took comes first, then the queue's.
    auto takeEvent = [this](SDL_Event& next) {
        if (auto waited = std::exchange(_native->waited, std::nullopt)) {
            next = *waited;
            return true;
        }
        return SDL_PollEvent(&next) == 1;
    };
    while (takeEvent(event)) {
        switch (event.type) {
            case SDL_QUIT:
                CloseRequested.Raise();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID != SDL_GetWindowID(_native->window)) break;
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int width = 0, height = 0;
                        SDL_GL_GetDrawableSize(_native->window, &width, &height);
                        ApplySize({width, height});
                        break;
                    }
                    case SDL_WINDOWEVENT_MINIMIZED:
                        ApplyMinimised(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        ApplyMinimised(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        _touches.CancelAll();
                        _native->fingers.clear();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        CloseRequested.Raise();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                _touches.Press(MouseTouchId, PixelsOf(float(event.button.x), float(event.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                _touches.Move(MouseTouchId, PixelsOf(float(event.motion.x), float(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                _touches.Release(MouseTouchId, PixelsOf(float(event.button.x), float(event.button.y)));
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                Scrolled.Raise(glm::vec2(event.wheel.preciseX, event.wheel.preciseY));
                break;
            case SDL_TEXTINPUT:
                if (_textInput) TextTyped.Raise(std::string(event.text.text));
                break;
            case SDL_KEYDOWN:
                if (auto key = EditKeyOf(event.key.keysym.sym)) {
                    _shiftHeld = (event.key.keysym.mod & KMOD_SHIFT) != 0;
                    KeyPressed.Raise(*key);
                }
                break;
            case SDL_FINGERDOWN: {
                auto& fingers = _native->fingers;
                if (!fingers.contains(event.tfinger.fingerId)) fingers[event.tfinger.fingerId] = FreeFingerId(fingers);
                _touches.Press(fingers[event.tfinger.fingerId],
                               {event.tfinger.x * float(_size.x), event.tfinger.y * float(_size.y)});
                break;
            }
            case SDL_FINGERMOTION: {
                auto found = _native->fingers.find(event.tfinger.fingerId);
                if (found == _native->fingers.end()) break;
                _touches.Move(found->second, {event.tfinger.x * float(_size.x), event.tfinger.y * float(_size.y)});
                break;
            }
            case SDL_FINGERUP: {
                auto found = _native->fingers.find(event.tfinger.fingerId);
                if (found == _native->fingers.end()) break;
                _touches.Release(found->second, {event.tfinger.x * float(_size.x), event.tfinger.y * float(_size.y)});
                _native->fingers.erase(found);
                break;
            }
            default:
                break;
        }
    }
    for (const auto& queued : std::exchange(_queuedTouches, {})) {
        switch (queued.phase) {
            case TouchPhase::Began:
                _touches.Press(queued.id, queued.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                _touches.Move(queued.id, queued.position);
                break;
            case TouchPhase::Ended:
                _touches.Release(queued.id, queued.position);
                break;
            case TouchPhase::Cancelled:
                _touches.Cancel(queued.id);
                break;
        }
    }
}

bool Window::WaitForEvents(std::chrono::milliseconds timeout) {
    if (!_queuedTouches.empty() || _native->waited) return true;
    SDL_Event event;
    if (_offscreen) {
        // An event already pending ends the wait at once.
        if (SDL_PollEvent(&event) == 1) {
            _native->waited = event;
            return true;
        }
        std::unique_lock lock(_native->wakeMutex);
        _native->woken.wait_for(lock, timeout, [this] { return _native->wakeAsked; });
        _native->wakeAsked = false;
        lock.unlock();
        if (SDL_PollEvent(&event) != 1) return false;
        _native->waited = event;
        return true;
    }
    int milliseconds = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT32_MAX));
    {
        std::lock_guard lock(_native->wakeMutex);
        _native->wakeAsked = false;
    }
    if (SDL_WaitEventTimeout(&event, milliseconds) != 1) return false;
    _native->waited = event;
    return true;
}

void Window::Wake() {
    {
        std::lock_guard lock(_native->wakeMutex);
        _native->wakeAsked = true;
    }
    if (_offscreen) {
        _native->woken.notify_one();
        return;
    }
    if (_native->wakeEvent == uint32_t(-1)) return;
    SDL_Event event{};
    event.type = _native->wakeEvent;
    SDL_PushEvent(&event);
}

void Window::StartTextInput() {
    if (!_textInput) SDL_StartTextInput();
    _textInput = true;
}

void Window::StopTextInput() {
    if (_textInput) SDL_StopTextInput();
    _textInput = false;
}

void Window::MakeCurrent() {
    if (SDL_GL_MakeCurrent(_native->window, _native->context) != 0)
        throw WindowError(fmt::format("cannot make the drawing context current: {}", SDL_GetError()));
}

void Window::Present() {
    if (_minimised) return;
    SDL_GL_SwapWindow(_native->window);
    _lastFrameShown = true;
}

namespace {

// The age of the current drawing surface's back buffer as the GLX or EGL driver tells it, where
// it has the buffer-age extension: 0 otherwise. Looked up among the libraries loaded, so that only
// the one the context was made by answers.
int DriverBufferAge() {
    using GlxContext = void* (*)();
    using GlxDisplay = void* (*)();
    using GlxDrawable = unsigned long (*)();
    using GlxExtensions = const char* (*)(void*, int);
    using GlxQuery = void (*)(void*, unsigned long, int, unsigned int*);
    constexpr int GlxBackBufferAge = 0x20F4;
    static const auto glxContext = reinterpret_cast<GlxContext>(dlsym(RTLD_DEFAULT, "glXGetCurrentContext"));
    if (glxContext && glxContext()) {
        static const auto display = reinterpret_cast<GlxDisplay>(dlsym(RTLD_DEFAULT, "glXGetCurrentDisplay"));
        static const auto drawable = reinterpret_cast<GlxDrawable>(dlsym(RTLD_DEFAULT, "glXGetCurrentDrawable"));
        static const auto extensions = reinterpret_cast<GlxExtensions>(dlsym(RTLD_DEFAULT, "glXQueryExtensionsString"));
        static const auto query = reinterpret_cast<GlxQuery>(dlsym(RTLD_DEFAULT, "glXQueryDrawable"));
        if (!display || !drawable || !extensions || !query || !display()) return 0;
        const char* names = extensions(display(), 0);
        if (!names || !std::strstr(names, "GLX_EXT_buffer_age")) return 0;
        unsigned int age = 0;
        query(display(), drawable(), GlxBackBufferAge, &age);
        return int(age);
    }
    using EglCurrent = void* (*)();
    using EglSurface = void* (*)(int);
    using EglString = const char* (*)(void*, int);
    using EglQuery = unsigned (*)(void*, void*, int, int*);
    constexpr int EglDraw = 0x3059, EglExtensions = 0x3055, EglBufferAge = 0x313D;
    static const auto eglContext = reinterpret_cast<EglCurrent>(dlsym(RTLD_DEFAULT, "eglGetCurrentContext"));
    if (!eglContext || !eglContext()) return 0;
    static const auto display = reinterpret_cast<EglCurrent>(dlsym(RTLD_DEFAULT, "eglGetCurrentDisplay"));
    static const auto surface = reinterpret_cast<EglSurface>(dlsym(RTLD_DEFAULT, "eglGetCurrentSurface"));
    static const auto string = reinterpret_cast<EglString>(dlsym(RTLD_DEFAULT, "eglQueryString"));
    static const auto query = reinterpret_cast<EglQuery>(dlsym(RTLD_DEFAULT, "eglQuerySurface"));
    if (!display || !surface || !string || !query || !display()) return 0;
    const char* names = string(display(), EglExtensions);
    if (!names || !std::strstr(names, "EGL_EXT_buffer_age")) return 0;
    int age = 0;
    if (!query(display(), surface(EglDraw), EglBufferAge, &age)) return 0;
    return age;
}

}  // namespace

int Window::BufferAge() const {
    // The offscreen surface is one buffer, drawn on and kept: it holds the last frame once one was shown.
    if (_offscreen) return _lastFrameShown ? 1 : 0;
    return DriverBufferAge();
}

void Window::KeepDriverLoaded() {
    static Window* const kept = [] {
        WindowOptions options;
        options.title = "Pello (driver)";
        options.size = {64, 64};
        options.offscreen = true;
        // Detached on purpose: nothing frees it before the process ends.
        return Create(options).Detach();
    }();
    (void)kept;
}

}  // namespace engine
