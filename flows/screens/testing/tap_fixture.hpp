#pragma once
// Flow screens drawn on an offscreen window and played by taps: the toolkit's tap fixture with a
// flow screen's canvas and pill buttons that carry their clickable views.

#include "flows/screens/clickable_views.hpp"
#include "ui/core/testing/tap_fixture.hpp"

#include <string>

namespace flows::screens::testing {

using ui::testing::Hex;

class TapFlowTest : public ui::testing::TapTest {
protected:
    // A full-screen canvas with a background and a title: one screen of a flow.
    engine::SceneObject& ScreenCanvas(const std::string& name, engine::SceneObject* parent, glm::vec4 background,
                                      const std::string& title, int order = 0) {
        auto& root = Create(name, parent);
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.sort.order = order;
        canvas.Fit(SharedWindow().Size());
        auto& back = Create("Background", &root);
        engine::testing::PlaceRect(back, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        engine::testing::AddShape(back, background);
        auto& heading = Label(root, title, 48, Hex(0x2E2A5A), {0, -60}, {600, 80});
        heading.Owner().GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
        return root;
    }
    // A pill button with its clickable view.
    ButtonClickableView& PillButton(engine::SceneObject& parent, const std::string& text, glm::vec4 color,
                                    glm::vec4 shade, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        auto& button = TapTest::PillButton(parent, text, color, shade, anchor, position, size);
        return button.Owner().AddComponent<ButtonClickableView>();
    }
};

}  // namespace flows::screens::testing
