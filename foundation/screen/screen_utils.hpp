#pragma once
// The screen's size, aspect and orientation in one place, orientation requests that settle when
// the device has really turned, the on-screen keyboard's height, and cameras fitted to the aspect.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/tasks/task.hpp"
#include "engine/window/window.hpp"

#include <functional>
#include <memory>

namespace foundation {

PELLO_ENUM(ScreenOrientation, int32_t, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4,
           AutoRotation = 5, Unknown = 0)

class IScreenSizeProvider {
public:
    virtual ~IScreenSizeProvider() = default;
    virtual float GetWidth() = 0;
    virtual float GetHeight() = 0;
};

class IScreenOrientationProvider {
public:
    virtual ~IScreenOrientationProvider() = default;
    // Portrait or LandscapeLeft: every landscape reads as left, everything else as portrait.
    virtual ScreenOrientation GetScreenOrientation() = 0;
    virtual void SetOrientation(ScreenOrientation newOrientation) = 0;
};

// The device is the app's window (the window layer binds it); without one, 1280 x 720 landscape.
class DeviceScreenSizeProvider final : public IScreenSizeProvider {
public:
    float GetWidth() override;
    float GetHeight() override;
};

class DeviceScreenOrientationProvider final : public IScreenOrientationProvider {
public:
    ScreenOrientation GetScreenOrientation() override;
    void SetOrientation(ScreenOrientation newOrientation) override;
    static ScreenOrientation Map(ScreenOrientation raw) noexcept;
};

class ScreenUtils final {
public:
    static constexpr float BiggestHorizontalAspect = 2.165f;
    static constexpr float SmallestHorizontalAspect = 1.33f;
    static constexpr int OrientationCheckingPeriod = 50;  // milliseconds
    static constexpr float KeyboardHeightShare = 0.45f;

    static ScreenOrientation Orientation();
    static float Width();
    static float Height();
    static float Aspect() { return Width() / Height(); }
    static bool IsKeyboardVisible() noexcept;
    static float GetScreenKeyboardHeight() { return IsKeyboardVisible() ? KeyboardHeightShare * Height() : 0; }

    // Returns at once; `onComplete` runs when the request has settled (at once when the screen
    // already has that orientation or another request is being polled). Failures are logged.
    static void SetOrientation(ScreenOrientation orientation, std::function<void()> onComplete = {});
    // Ends when the screen has turned (checked every 50 ms), or cancelled when the app quits.
    static engine::Task<> SetAsync(ScreenOrientation newOrientation);
    static engine::Event<>& OnScreenOrientationChanged();
    // Keeps the device's screen from ever dimming or sleeping while the app runs (without a
    // device window there is no screen to keep on).
    static void KeepScreenOn();

    // The device's window, its keyboard state, and the providers (tests put their own in place).
    static void BindWindow(engine::Window* window) noexcept;
    static engine::Window* BoundWindow() noexcept;
    static void SetKeyboardVisible(bool visible) noexcept;
    static void SetProviders(std::shared_ptr<IScreenSizeProvider> size,
                             std::shared_ptr<IScreenOrientationProvider> orientation);
    // Ends a poll without event and puts a new device orientation provider in place.
    static void Reset();
};

}  // namespace foundation
