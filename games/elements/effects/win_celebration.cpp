#include "games/elements/effects/win_celebration.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "games/framework/game/game_part_host.hpp"

#include <algorithm>
#include <cmath>

namespace games::effects {

void WinCelebration::Fields(engine::FieldTable<WinCelebration>& t) {
    t.Add("confetti", &WinCelebration::_confetti).Required();
    t.Add("cheerer", &WinCelebration::_cheerer);
    t.Add("cheerAnimation", &WinCelebration::_cheerAnimation);
    t.Add("idleAnimation", &WinCelebration::_idleAnimation);
    t.Add("fallenSeconds", &WinCelebration::_fallenSeconds);
}

void WinCelebration::Begin(GamePartHost& host) {
    if (auto* confetti = _confetti.TryGet()) {
        // Enabling again restarts the bursts of a rain still falling from the last win.
        confetti->SetActive(false);
        confetti->SetActive(true);
        for (auto* rain : confetti->GetComponentsInChildren<engine::ParticleSystem>()) {
            rain->boxSize.x = std::max(rain->boxSize.x, ViewWidth(rain->GetTransform().Position().x));
            rain->Simulate(_fallenSeconds);
        }
    }
    if (auto* cheerer = _cheerer.TryGet(); cheerer && cheerer->HasData()) {
        cheerer->State().SetAnimation(0, _cheerAnimation, false);
        cheerer->State().AddAnimation(0, _idleAnimation, true, 0);
    }
    host.CelebrateWin();
}

float WinCelebration::ViewWidth(float centreX) {
    auto* camera = engine::SceneCamera::Main();
    if (camera == nullptr || !engine::RenderSystem::Exists()) return 0;
    const glm::ivec2 screen = engine::RenderSystem::Current().ScreenSize();
    const float offCentre = std::abs(centreX - camera->GetTransform().Position().x);
    return camera->WorldUnitsPerPixel(screen) * static_cast<float>(screen.x) + 2 * offCentre + 0.6f;
}

void WinCelebration::End() {
    if (auto* confetti = _confetti.TryGet()) confetti->SetActive(false);
}

bool WinCelebration::IsCelebrating() const {
    auto* confetti = _confetti.TryGet();
    return confetti != nullptr && confetti->ActiveInHierarchy();
}

}  // namespace games::effects
