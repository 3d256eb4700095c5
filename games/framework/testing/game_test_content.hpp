#pragma once
// The baked content pack for a game's tests, loaded as the app loads it: the scene types, the
// game's own types, the app's fonts for texts, the pack's read-only resources, and scenes answered
// from the pack by key. A game's test program adds it once, with the types its scene names (the
// shared elements' beside its own) and the sound tables of its keys:
//
//     const auto* Content = GameTestContent::AddForGame(
//         PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes}, &MyScene::ClipSource,
//         {&engine::TableOfEnum<MyAudioEnum>()});
//
// The pack keeps every clip it has loaded: the warm-up loads the game's clips once, so that the
// first sound of a level is not taken for a leak.

#include "cmake/build_tree.hpp"
#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "engine/sound/sound_types.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_types.hpp"
#include "engine/window/window.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "services/assets/assets_system.hpp"
#include "services/localization/language.hpp"
#include "services/resources/resources.hpp"
#include "ui/core/testing/test_assets.hpp"
#include "ui/tools/fader.hpp"
#include "ui/tools/fader_view.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace games::testing {

class GameTestContent final : public ::testing::Environment {
public:
    GameTestContent(std::string packFolder, std::function<void(engine::TypeRegistry&)> registerTypes,
                    std::function<void(engine::Ref<engine::ContentPack>)> warmClips = {})
        : _packFolder(std::move(packFolder)),
          _registerTypes(std::move(registerTypes)),
          _warmClips(std::move(warmClips)) {}

    using RegisterTypesOf = void (*)(engine::TypeRegistry& registry);
    using ClipsOf = GamePackClips::Source (*)(engine::Ref<engine::ContentPack> pack);

    // Adds the test program's environment: the pack at `packFolder` with the types each of
    // `registerTypes` adds, and the clips that `clipsOf` finds for the members of `tables` warmed.
    static GameTestContent* AddForGame(std::string packFolder, std::initializer_list<RegisterTypesOf> registerTypes,
                                       ClipsOf clipsOf, std::initializer_list<const engine::EnumTable*> tables) {
        std::vector<RegisterTypesOf> types(registerTypes);
        std::vector<const engine::EnumTable*> sounds(tables);
        auto* content = new GameTestContent(
            std::move(packFolder),
            [types](engine::TypeRegistry& registry) {
                for (auto add : types) add(registry);
            },
            [clipsOf, sounds](engine::Ref<engine::ContentPack> pack) {
                auto clips = clipsOf(std::move(pack));
                for (const engine::EnumTable* table : sounds) WarmClips(clips, {table});
            });
        ::testing::AddGlobalTestEnvironment(content);
        return content;
    }

    void SetUp() override {
        auto& registry = engine::TypeRegistry::Global();
        registry.Reset();
        engine::RegisterSceneRenderTypes(registry);
        engine::RegisterSkeletonTypes(registry);
        engine::RegisterParticleTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterSoundTypes(registry);
        engine::RegisterUiTypes(registry);
        if (_registerTypes) _registerTypes(registry);
        // Pictures become textures as a scene loads, which takes a drawing context.
        engine::Window::KeepDriverLoaded();
        engine::WindowOptions window;
        window.offscreen = true;
        window.size = {640, 360};
        _window = engine::Window::Create(window);
        _window->MakeCurrent();
        _pack = engine::ContentPack::Open(_packFolder);
        Installed() = this;
        // The pack's read-only files, found by resource path as the app finds them.
        services::Resources::SetRoot(std::filesystem::path(_packFolder) / "resources");
        _fonts = engine::New<engine::FontLibrary>();
        _fonts->LoadFamily("Andika", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf");
        _assets.emplace(_pack);
        _assets->AddFonts("app", _fonts);
        if (_warmClips) _warmClips(_pack);
        // The black fade a game plays between its scenes (Game::ShowFadeAsync) shows the fader's
        // view, which the app's assets give: here a plain one.
        auto instantiater = engine::New<ui::testing::RecipeInstantiater>();
        instantiater->recipes[std::string(ui::tools::Fader::ViewKey)] = [](engine::SceneObject& object) {
            auto& view = object.AddComponent<ui::tools::FaderView>();
            view.fadeImage = &object.AddComponent<engine::UiImage>();
        };
        ui::testing::InitializeTestAssets(engine::New<ui::testing::HeldAssetsLoader>(), instantiater);
        core::scene_tools::SceneContent::Install(
            _pack, [this](engine::Scene& scene, std::string_view key, engine::SceneObject* parent) {
                engine::SceneDocumentOptions options;
                options.assets = &*_assets;
                options.inject = [fonts = _fonts](engine::Component& component) {
                    if (auto* text = dynamic_cast<engine::LabelHolder*>(&component); text && !text->HasFontLibrary())
                        text->SetFontLibrary(fonts);
                };
                return engine::LoadSceneDocument(scene, _pack->SceneDocument(key), parent, options);
            });
    }
    void TearDown() override {
        Installed() = nullptr;
        core::scene_tools::SceneContent::Reset();
        services::assets::AssetsSystem::Reset();
        services::Resources::Reset();
        _assets.reset();
        _fonts.Reset();
        _pack.Reset();
        _window.Reset();
    }

    // Loads the clip of every member of each table, as an effect and as an English voice line.
    template <class ClipSource>
    static void WarmClips(const ClipSource& clips, std::initializer_list<const engine::EnumTable*> tables) {
        for (const engine::EnumTable* table : tables)
            for (const auto& member : table->Members())
                for (bool localized : {false, true})
                    (void)clips(engine::EnumKey(*table, member.value), localized,
                                services::localization::Language::English);
    }

    const engine::Ref<engine::ContentPack>& Pack() const noexcept { return _pack; }
    // Makes the environment's drawing context current again: a test of the same program that drew
    // in a window of its own may have left none current, and a scene's pictures need one.
    void MakeDrawingContextCurrent() const {
        if (_window) _window->MakeCurrent();
    }
    // The environment set up now, if any.
    static GameTestContent*& Installed() noexcept {
        static GameTestContent* installed = nullptr;
        return installed;
    }
    engine::ContentAssets& Assets() { return *_assets; }
    // The pack's asset of type T named `key`; throws, naming it, when the pack has none.
    template <class T>
    std::shared_ptr<const T> Asset(const std::string& key) {
        auto asset = std::static_pointer_cast<const T>(Assets().ResolveAsset(typeid(T), key));
        if (!asset) throw std::logic_error("The pack has no " + key);
        return asset;
    }

private:
    std::string _packFolder;
    std::function<void(engine::TypeRegistry&)> _registerTypes;
    std::function<void(engine::Ref<engine::ContentPack>)> _warmClips;
    engine::Ref<engine::Window> _window;
    engine::Ref<engine::ContentPack> _pack;
    engine::Ref<engine::FontLibrary> _fonts;
    std::optional<engine::ContentAssets> _assets;
};

}  // namespace games::testing
