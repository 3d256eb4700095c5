/*
 * Builds the scene the decor tests share and records what is logged during them. SetUp registers
 * the types, starts a game, lays out a bar of four cells and makes an item template, from which
 * the pool supplies items. NewItem takes one and dresses it for use; placing it in the bar is left
 * to the test.
 */
#pragma once
// The decor kit's tests' scene: a decor bar along the bottom, a pool of decor items, and the
// warnings and errors logged.

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "foundation/log/dev_log.hpp"
#include "games/elements/decor/decor_bar.hpp"
#include "games/elements/decor/decor_item.hpp"
#include "games/elements/decor/module.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace games::decor::testing {

using Bar = DecorBar<DecorItem>;

// A picture `width` by `height` world units.
inline engine::Ref<engine::Sprite> Picture(int width, int height) {
    // Ten pixels make one world unit: a 4 by 2 picture is 40 by 20 pixels, drawn at 10 pixels a
    // unit around its middle.
    auto texture = engine::Texture::FromImage(engine::Image(width * 10, height * 10, glm::u8vec4(255)));
    return engine::New<engine::Sprite>(texture, engine::PixelRect{0, 0, width * 10, height * 10}, glm::vec2(0.5f),
                                       10.0f);
}

// The warnings logged while it lives.
class Warnings {
public:
    // The listener keeps a pointer to this object, so the object must stay where it is until its
    // destructor removes the listener.
    Warnings() {
        _id = foundation::DevLog::AddUnhandledLogReceived(
            [this](const foundation::LoggedMessage& message, const std::string&, foundation::LogType level) {
                // Errors are kept too, so an empty list means that neither kind was logged.
                if (level == foundation::LogType::Warning || level == foundation::LogType::Error)
                    lines.push_back(message.text);
            });
    }
    ~Warnings() { foundation::DevLog::RemoveUnhandledLogReceived(_id); }
    size_t Count(std::string_view text) const {
        size_t count = 0;
        // Matches the start of a line, so text that follows the expected words does not matter.
        for (const auto& line : lines) count += line.starts_with(text) ? 1 : 0;
        return count;
    }
    std::vector<std::string> lines;

private:
    foundation::LogListenerId _id;
};

// A decor bar along the bottom, 8 by 2 around the origin: four cells 2 wide whose centres lie at
// x -3, -1, 1 and 3, fed from a pool of decor items.
class DecorBarTest : public games::testing::DrawnSceneTest {
public:
    void SetUp() override {
        // The registry is global and SetUp runs before each test; the static makes the
        // registration happen once per process.
        static const bool registered = [] {
            auto& registry = engine::TypeRegistry::Global();
            engine::RegisterSceneRenderTypes(registry);
            engine::RegisterPhysicsTypes(registry);
            RegisterTypes(registry);
            return true;
        }();
        (void)registered;
        // The base scene must be ready before objects are created in it.
        DrawnSceneTest::SetUp();
        EnterGame();
        auto& object = Create("Bar");
        auto& picture = object.AddComponent<engine::SpriteRenderer>();
        // 8 wide for four cells gives each a width of 2.
        picture.style.size = glm::vec2(8, 2);
        bar = &object.AddComponent<Bar>();
        bar->PanelRenderer = &picture;
        bar->ItemsContainer = &Create("Items", &object);
        bar->Horizontal = true;
        bar->MaxItemsOnPanel = 4;
        // Comes after the panel, container, direction and playable count are set.
        bar->InitializePanelItems(4);

        auto& itemTemplate = Create("Decor");
        auto& view = itemTemplate.AddComponent<engine::SpriteRenderer>();
        auto& collider = itemTemplate.AddComponent<engine::BoxCollider2D>();
        auto& item = itemTemplate.AddComponent<DecorItem>();
        item.SetCollider(collider);
        item.SetView(view);
        // The template is only a pattern and takes no part in the scene; NewItem switches on the
        // items it hands out.
        itemTemplate.SetActive(false);
        // Made last, when the template has its collider and view.
        pool.emplace(itemTemplate, 2, Create("Pool"));
    }
    // Sets type and picture each time, since a recycled item may still carry those of its earlier
    // use.
    DecorItem& NewItem(int type, glm::ivec2 size = {1, 1}) {
        auto& item = pool->Take();
        item.SetType(type);
        item.SetSprite(Picture(size.x, size.y));
        item.Owner().SetActive(true);
        return item;
    }
    // The world position, so it can be compared with cell centres whatever the item's parent is.
    static float X(const DecorItem& item) { return item.GetTransform().Position().x; }

    Bar* bar = nullptr;
    // Optional because the pool needs the template, which exists only once SetUp has run.
    std::optional<DecorItemPool> pool;
};

}  // namespace games::decor::testing
