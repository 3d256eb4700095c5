/*
 * Keeps one overlay instance in a function-local static: Show fills it, Hide releases and empties
 * it, and Reset empties it without calling Release.
 */
#include "ui/tools/processing_view.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "services/assets/assets_system.hpp"

#include <memory>

namespace ui::tools {
namespace {

std::shared_ptr<services::assets::GameObjectInstance>& Held() {
    static std::shared_ptr<services::assets::GameObjectInstance> held;
    return held;
}

}  // namespace

void ProcessingView::Show() {
    auto& held = Held();
    // A held instance that is no longer valid doesn't count as shown and is replaced by a new one.
    if (held && held->IsValid()) return;
    held = services::assets::AssetsSystem::Instantiate(std::string(AssetKey), nullptr, false);
    auto* root = held ? held->Instance() : nullptr;
    if (root == nullptr) return;
    if (auto* canvas = root->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    root->SetActive(true);
}

void ProcessingView::Hide() {
    auto& held = Held();
    if (!held) return;
    held->Release();
    held = nullptr;
}

bool ProcessingView::IsShown() { return Held() && Held()->IsValid(); }

void ProcessingView::Reset() { Held() = nullptr; }

}  // namespace ui::tools
