#pragma once
// A scene with a render system over an offscreen window, on a stepped clock, and a picture source
// of flat-coloured pictures.

#include "engine/core/clock.hpp"
#include "engine/render/image.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/picture_source.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/window/window.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine::testing {

class TablePictures final : public PictureSource {
public:
    Ref<Sprite> FindPicture(std::string_view key) override {
        auto found = pictures.find(std::string(key));
        return found == pictures.end() ? Ref<Sprite>() : found->second;
    }
    std::map<std::string, Ref<Sprite>> pictures;
};

// A sprite of one colour (straight alpha), `pixels` wide and high.
Ref<Sprite> FlatSprite(glm::u8vec4 color, glm::ivec2 pixels = {100, 100}, SpriteBorder border = {});

class SceneTest : public ::testing::Test {
protected:
    static constexpr glm::ivec2 ScreenSize{320, 240};

    void SetUp() override;
    void TearDown() override;

    // A camera showing the screen with world (0, 0) at its bottom left: 3.2 by 2.4 units.
    SceneCamera& AddCamera(glm::vec4 clear = {0, 0, 0, 1});
    SceneObject& Create(const std::string& name, SceneObject* parent = nullptr) {
        return scene->CreateObject(name, parent);
    }
    // Runs a frame with drawing and reads the screen back.
    Image Frame();
    static std::filesystem::path Save(const Image& image, const std::string& name) {
        return SaveTestPicture(image, name);
    }

    static Window& SharedWindow();

    std::unique_ptr<Runtime> runtime;
    Ref<SteppedClock> clock;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<RenderSystem> render;
    TablePictures pictures;
    Scene* scene = nullptr;
};

}  // namespace engine::testing
