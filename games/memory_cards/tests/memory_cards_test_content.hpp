#pragma once
// The baked content pack for the game's tests, loaded as the app loads it: the scene types, the
// game's own types, the app's fonts for texts, and scenes answered from the pack by key.

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "engine/sound/sound_types.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_types.hpp"
#include "engine/window/window.hpp"
#include "games/memory_cards/memory_cards_scene.hpp"
#include "games/memory_cards/module.hpp"

#include <gtest/gtest.h>

namespace games::memory_cards::testing {

class TestContent final : public ::testing::Environment {
public:
    void SetUp() override {
        auto& registry = engine::TypeRegistry::Global();
        registry.Reset();
        engine::RegisterSceneRenderTypes(registry);
        engine::RegisterSkeletonTypes(registry);
        engine::RegisterParticleTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterSoundTypes(registry);
        engine::RegisterUiTypes(registry);
        RegisterTypes(registry);
        // Pictures become textures as a scene loads, which takes a drawing context.
        engine::Window::KeepDriverLoaded();
        engine::WindowOptions window;
        window.offscreen = true;
        window.size = {640, 360};
        _window = engine::Window::Create(window);
        _window->MakeCurrent();
        _pack = engine::ContentPack::Open(PELLO_CONTENT_DIR);
        _fonts = engine::New<engine::FontLibrary>();
        _fonts->LoadFamily("Andika", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf");
        _assets.emplace(_pack);
        _assets->AddFonts("app", _fonts);
        WarmClips();
        core::scene_tools::SceneContent::Install(
            _pack, [this](engine::Scene& scene, std::string_view key, engine::SceneObject* parent) {
                engine::SceneDocumentOptions options;
                options.assets = &*_assets;
                options.inject = [fonts = _fonts](engine::Component& component) {
                    if (auto* text = dynamic_cast<engine::TextRenderer*>(&component); text && !text->HasFontLibrary())
                        text->SetFontLibrary(fonts);
                    if (auto* label = dynamic_cast<engine::UiText*>(&component); label && !label->HasFontLibrary())
                        label->SetFontLibrary(fonts);
                };
                return engine::LoadSceneDocument(scene, _pack->SceneDocument(key), parent, options);
            });
    }
    void TearDown() override {
        core::scene_tools::SceneContent::Reset();
        _assets.reset();
        _fonts.Reset();
        _pack.Reset();
        _window.Reset();
    }

private:
    // The pack keeps every clip it has loaded: load them all now, so that a level's first sound is
    // not taken for a leak.
    void WarmClips() {
        auto clips = MemoryCardsScene::ClipSource(_pack);
        auto warm = [&](const engine::EnumTable& table) {
            for (const auto& member : table.Members())
                for (bool localized : {false, true})
                    (void)clips(engine::EnumKey(table, member.value), localized,
                                services::localization::Language::English);
        };
        warm(engine::TableOfEnum<MemoryCardsAudioEnum>());
        warm(engine::TableOfEnum<MemoryCardsWordsAudioEnum>());
        warm(engine::TableOfEnum<NumbersAudioEnum>());
        warm(engine::TableOfEnum<LetterAudioEnum>());
    }

    engine::Ref<engine::Window> _window;
    engine::Ref<engine::ContentPack> _pack;
    engine::Ref<engine::FontLibrary> _fonts;
    std::optional<engine::ContentAssets> _assets;
};

}  // namespace games::memory_cards::testing
