#pragma once
// Scene components that tie an object to development mode or to a platform, and the guards of
// actions meant for development builds.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/scene/component.hpp"

#include <functional>
#include <optional>

namespace engine {
template <class T>
class FieldTable;
}

namespace ui::development {

// Switched off as soon as it is made: the release build is not a development build.
class DevelopmentOnly final : public engine::Component {
public:
    static void Fields(engine::FieldTable<DevelopmentOnly>& t);

protected:
    void OnCreated() override;
};

// Visible exactly while development mode is on.
class DevelopmentStateChanger : public engine::Component {
public:
    static void Fields(engine::FieldTable<DevelopmentStateChanger>& t);
    virtual void SwitchState(bool state);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::optional<engine::ListenerId> _listener;
};

PELLO_ENUM(ObjectPlatform, int, None = 0, Android = 1, IOS = 2)

class PlatformDependentObject final : public engine::Component {
public:
    using Platform = ObjectPlatform;
    Platform platform = Platform::None;
    static void Fields(engine::FieldTable<PlatformDependentObject>& t);
    // Switches the object off unless it names the platform the app runs on.
    void Apply();

protected:
    void OnCreated() override { Apply(); }
};

class DevAction final {
public:
    static void Invoke(const std::function<void()>& action);
    static void Invoke(const std::function<void()>& action, const std::function<bool()>& condition);
};

}  // namespace ui::development
