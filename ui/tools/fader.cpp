/*
 * Keeps one process-wide overlay handle and one running tween in a function-local static, and
 * drives the cover through them. Each show or hide first kills the stored fade, then gets the
 * view, which is instantiated when none is usable. The async forms store their new tween before
 * waiting on it, so a later call can find and stop it.
 */
#include "ui/tools/fader.hpp"

#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "services/assets/assets_system.hpp"
#include "ui/tools/fader_view.hpp"

#include <stdexcept>

namespace ui::tools {
namespace {

struct FaderState {
    engine::Handle<FaderView> view;
    engine::Ref<engine::Tweener> fade;
};

FaderState& State() {
    static FaderState state;
    return state;
}

}  // namespace

FaderView& Fader::View() {
    auto& state = State();
    // A view whose object is queued for destruction still resolves for now, so it is passed over
    // and a new overlay is made.
    if (auto* view = state.view.TryGet(); view != nullptr && !view->Owner().IsDestroyQueued()) return *view;
    auto instance = services::assets::AssetsSystem::Instantiate(std::string(ViewKey), nullptr, false);
    auto* object = instance ? instance->Instance() : nullptr;
    auto* view = object ? object->GetComponent<FaderView>() : nullptr;
    if (view == nullptr) throw std::logic_error("The fader asset has no FaderView at its root");
    engine::SceneManager::Current().DontDestroyOnLoad(*object);
    state.view = view;
    return *view;
}

void Fader::KillFade() {
    auto& state = State();
    if (state.fade) state.fade->Kill();
    state.fade = nullptr;
}

engine::Task<> Fader::WaitFade(engine::Ref<engine::Tweener> fade) { co_await fade; }

void Fader::Show(const glm::vec4& color) {
    KillFade();
    auto& view = View();
    view.Owner().SetActive(true);
    view.SetColor({color.r, color.g, color.b, 0});
}

engine::Task<> Fader::ShowAsync(glm::vec4 color, float duration) {
    KillFade();
    auto& view = View();
    view.Owner().SetActive(true);
    view.SetColor({color.r, color.g, color.b, 0});
    auto fade = view.DoFade(1, duration);
    // Stored before the wait, since KillFade can only stop the tween that is held here.
    State().fade = fade;
    co_await foundation::FrameTaskExtensions::AttachAppCancellation(WaitFade(fade));
}

void Fader::Hide() {
    KillFade();
    // Goes through View(), so hiding before anything was shown creates the overlay and leaves it
    // inactive.
    View().Owner().SetActive(false);
}

engine::Task<> Fader::HideAsync(float duration) {
    KillFade();
    auto& view = View();
    auto fade = view.DoFade(0, duration);
    State().fade = fade;
    co_await foundation::FrameTaskExtensions::AttachAppCancellation(WaitFade(fade));
    // A later call that stopped this fade owns the overlay now.
    if (State().fade == fade) {
        State().fade = nullptr;
        if (auto* live = State().view.TryGet()) live->Owner().SetActive(false);
    }
}

bool Fader::IsShown() {
    // Reads the handle directly, so asking never instantiates the overlay.
    auto* view = State().view.TryGet();
    return view != nullptr && view->Owner().ActiveSelf();
}

void Fader::Reset() {
    KillFade();
    // Only the handle is dropped; the object itself is not destroyed here.
    State().view = nullptr;
}

}  // namespace ui::tools
