#pragma once
// A drawn scene over the baked content pack, shot at the app's 1280x720: for elements that no
// built game places yet, so that their look is seen and checked. The camera shows 12.8 by 7.2 units
// around the world's origin; shots go to $PELLO_PICTURES (or the test's temporary folder).

#include "cmake/build_tree.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <string>

namespace games::testing {

class GallerySceneTest : public DrawnSceneTest {
public:
    static constexpr glm::ivec2 ShotSize{1280, 720};

    // The engine's drawn, physical, particle and skeleton types and a module's own, in the global
    // registry, once a program.
    template <void (*RegisterModuleTypes)(engine::TypeRegistry&)>
    static void RegisterTypesOnce() {
        static const bool done = [] {
            auto& registry = engine::TypeRegistry::Global();
            engine::RegisterSceneRenderTypes(registry);
            engine::RegisterPhysicsTypes(registry);
            engine::RegisterParticleTypes(registry);
            engine::RegisterSkeletonTypes(registry);
            RegisterModuleTypes(registry);
            return true;
        }();
        (void)done;
    }

    void SetUp() override {
        DrawnSceneTest::SetUp();
        pack = engine::ContentPack::Open(PELLO_CONTENT_DIR);
        assets = std::make_unique<engine::ContentAssets>(pack);
        render->SetPictures(pack.Raw());
        shot = engine::RenderTexture::Create(ShotSize);
        camera->target = shot;
        camera->SetOrthographicSize(ShotSize.y / 200.0f);
    }
    void TearDown() override {
        assets.reset();
        pack.Reset();
        shot.Reset();
        DrawnSceneTest::TearDown();
    }

    // A copy of a template of the pack, made with the global registry.
    engine::SceneObject& Make(const std::string& key, const engine::DataMap& parameters = {},
                              engine::SceneObject* parent = nullptr) {
        engine::SceneDocumentOptions options;
        options.assets = assets.get();
        return engine::InstantiateTemplate(*scene, pack->TemplateDocument(key, parameters), parent, options);
    }
    // A picture of the pack at `size` units across its height, drawn at `order`.
    engine::SpriteRenderer& Picture(const std::string& name, glm::vec2 at, float height, int order = 0) {
        auto& object = Create(name);
        object.GetTransform().SetPosition({at, 0});
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = pack->Sprite(name);
        glm::vec2 pixels = renderer.sprite->Size();
        renderer.style.size = glm::vec2(height * pixels.x / pixels.y, height);
        renderer.SetSortingOrder(order);
        return renderer;
    }
    // Draws the frame after `seconds` more of the loop and saves it as NAME.png.
    engine::Image Shot(const std::string& name, float seconds = 0) {
        if (seconds > 0) Seconds(seconds);
        Step();
        render->Render();
        engine::Image image = shot->ReadPixels();
        Save(image, name);
        return image;
    }

    engine::Ref<engine::ContentPack> pack;
    std::unique_ptr<engine::ContentAssets> assets;
    engine::Ref<engine::RenderTexture> shot;
};

}  // namespace games::testing
