/*
 * Checks how a game field hands out its spots, reacts to taps and cleans up, and how a picture
 * view measures itself. The fixture builds a field with one counting prop, an inactive view
 * template and a touch controller of its own; tests add spots, call `Initialize`, then create
 * items. Spots must be added before `Initialize`, which hides them until an item moves in.
 * Expected sizes and places are worked out from the offsets and widths set in the tests.
 */
#include "games/hidden_objects/game_field.hpp"

#include "engine/render/texture.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"
#include "games/hidden_objects/tests/test_types.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace games::hidden_objects {
namespace {

// Counts its resets and activations.
class CountingProp final : public fun::BaseFunItem {
public:
    static void Fields(engine::FieldTable<CountingProp>& t) { t.Inherit<fun::BaseFunItem>(); }
    void Act() override {}
    // Only counts, without calling the base, so the numbers show exactly how often the field
    // asked.
    void Activate() override { ++activated; }
    void Reset() override { ++reset; }
    int activated = 0;
    int reset = 0;
};

std::shared_ptr<BaseGameItemData> FieldNumber(int value) {
    auto item = std::make_shared<NumberGameItemData>();
    item->_number = value;
    return item;
}

class HiddenObjectsGameField : public fun::testing::FunSceneTest {
protected:
    void SetUp() override {
        testing::RegisterTestTypesOnce();
        FunSceneTest::SetUp();
        numbers.Type = ItemCategory::Numbers;
        auto& root = Create("Field");
        field = &root.AddComponent<GameField>();
        auto& prefab = Create("ItemTemplate");
        auto& inner = Create("Inner", &prefab);
        auto view = engine::New<testing::BoxItemView>();
        view->_view = &inner;
        viewTemplate = view.Raw();
        prefab.AttachComponent(std::move(view), true);
        // Kept inactive so that the template itself neither shows nor takes taps; the field is
        // given it to make its views from.
        prefab.SetActive(false);
        auto& propObject = FunSceneTest::Prop("Prop", {0, -3});
        prop = &propObject.AddComponent<CountingProp>();
        // No line hands the prop to the field: it merely sits under the field's root, and the
        // tests expect it to be activated from there.
        propObject.SetParent(&root, true);
        // The game's taps on spots, as its touch controller gives them.
        touches->SetEnabled(false);
        // Reads the same input as the fixture's own controller, which is switched off above so
        // that one tap is not handled twice.
        taps = engine::New<TouchController>(engine::Handle<GameHints>(hints.Raw()), input);
        taps->SetEnabled(true);
    }
    void TearDown() override {
        // Goes before the base teardown, because the controller was built on the base fixture's
        // hints and input and must let go of them while they exist.
        taps->Dispose();
        taps = nullptr;
        FunSceneTest::TearDown();
    }
    // A spot at `at` that takes numbers, each item offset by `offset` in it.
    Placeholder& Spot(const std::string& name, glm::vec2 at, glm::vec2 offset = {0, 0}) {
        auto& object = Create(name, &field->Owner());
        object.GetTransform().SetLocalPosition({at, 0});
        auto& collider = object.AddComponent<engine::BoxCollider2D>();
        auto spot = engine::New<Placeholder>();
        spot->_collider = &collider;
        PlacementData placement;
        placement._localPosition = offset;
        placement._color = {1, 0, 0, 1};
        spot->_itemCategoriesData = {{ItemCategory::Numbers, placement}};
        Placeholder* raw = spot.Raw();
        object.AttachComponent(std::move(spot), true);
        // Registered by hand, as a scene file's field list would otherwise do; the returned
        // reference stays owned by the object.
        field->_placeholders.emplace_back(raw);
        return *raw;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& spot : field->ActivePlaceholders()) names.push_back(spot->ItemView()->ItemName());
        return names;
    }

    engine::Ref<TouchController> taps;
    GameItemData numbers;
    GameField* field = nullptr;
    testing::BoxItemView* viewTemplate = nullptr;
    CountingProp* prop = nullptr;
    fun::testing::FakeAudioController audio;
};

TEST_F(HiddenObjectsGameField, TargetsTakeTheSpotsFirstAndAFoundOneLeavesItsSpot) {
    auto& left = Spot("Left", {-3, 0}, {0.5f, 0});
    auto& right = Spot("Right", {3, 0});
    field->Initialize(&audio, &numbers, viewTemplate);
    EXPECT_FALSE(left.Owner().ActiveSelf());
    EXPECT_EQ(prop->activated, 1);
    field->CreateItems({FieldNumber(1), FieldNumber(2), FieldNumber(3)}, {FieldNumber(7), FieldNumber(8)}, 2);
    auto names = Names();
    // Sorted because which target went to which spot is not part of what is checked, only that the
    // first two found room.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2"}));  // the third target and the noise find no spot
    EXPECT_TRUE(left.Owner().ActiveSelf());
    EXPECT_EQ(left.ItemView()->GetTransform().LocalPosition(), glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(static_cast<testing::BoxItemView*>(left.ItemView())->color, glm::vec4(1, 0, 0, 1));
    // The collider follows the item's offset within the spot, so the place to tap is -3 + 0.5 =
    // -2.5, not the spot's own x.
    EXPECT_EQ(left._collider->Offset(), glm::vec2(0.5f, 0));
    EXPECT_TRUE(field->HiddenObjectTypeExistOnScene("1"));
    EXPECT_FALSE(field->HiddenObjectTypeExistOnScene("3"));

    std::vector<Placeholder*> clicked;
    field->ItemClicked.Add([&](Placeholder* spot) { clicked.push_back(spot); });
    Tap({-2.5f, 0});
    ASSERT_EQ(clicked, std::vector<Placeholder*>{&left});
    auto* found = left.ItemView();
    const glm::vec3 where = found->GetTransform().Position();
    field->ClearPlaceholder(left);
    EXPECT_TRUE(left.IsFree());
    EXPECT_FALSE(left.Owner().ActiveSelf());
    EXPECT_EQ(found->Owner().Parent(), nullptr);  // flies on where it was
    EXPECT_EQ(found->GetTransform().Position(), where);
    field->ClearPlaceholder(left);  // a second time: nothing
    // Only the right spot still holds a target, so the random pick has a single possible result.
    EXPECT_EQ(field->GetRandomCorrectItem(), right.ItemView());
    Tap({-2.5f, 0});
    EXPECT_EQ(clicked.size(), 1u);

    // A handle rather than a plain pointer, since it can still be asked after the view is
    // destroyed.
    engine::Handle<BaseGameItemView> unfound(right.ItemView());
    field->Clear();
    // Lets a frame pass after the clearing before the handle is expected to be empty.
    Step();
    EXPECT_TRUE(field->ActivePlaceholders().empty());
    EXPECT_TRUE(right.IsFree());
    EXPECT_EQ(unfound.TryGet(), nullptr);
    EXPECT_EQ(field->GetRandomCorrectItem(), nullptr);
    EXPECT_EQ(prop->reset, 1);
    // One activation came with `Initialize`; clearing resets the prop once and activates it again,
    // ready for the next level.
    EXPECT_EQ(prop->activated, 2);
}

// Two spots side by side: a noise item too wide to lie beside the target there is left out rather
// than laid over it, and one that would reach past the field's edge too.
TEST_F(HiddenObjectsGameField, ItemsNeitherOverlapNorLeaveTheField) {
    Spot("Near", {0, 0});
    Spot("Beside", {1.5f, 0});
    Spot("Edge", {4.5f, 2});
    field->Initialize(&audio, &numbers, viewTemplate);
    viewTemplate->size = {1, 1};
    field->CreateItems({FieldNumber(1)}, {}, 0);
    // Half the new width is 1.25. With the target at 0, reaching to 0.5, an item at 1.5 would
    // begin at 0.25 and overlap it; with the target at 1.5, beginning at 1, an item at 0 would
    // reach 1.25. At 4.5 it would stretch to 5.75.
    viewTemplate->size = {2.5f, 1};
    field->PlaceIncorrectItems({FieldNumber(5)}, 1);
    EXPECT_EQ(field->ActivePlaceholders().size(), 1u);
    Step();
    EXPECT_FALSE(field->HiddenObjectTypeExistOnScene("5"));
}

// A picture view shows the item's field picture (not its preview) and is as large as the picture
// at its scale; it is named after the object's kind.
TEST_F(HiddenObjectsGameField, APictureViewShowsTheFieldPictureAtItsSize) {
    // Makes a blank white sprite of the given pixel size, with its pivot in the middle and 100
    // pixels to a unit.
    auto picture = [](int w, int h) {
        return engine::AssetRef<engine::Sprite>(
            "p", engine::ShareObject(engine::Sprite::Whole(
                     engine::Texture::FromImage(engine::Image(w, h, glm::u8vec4(255))), {0.5f, 0.5f}, 100)));
    };
    auto item = std::make_shared<SpriteGameItemData>();
    item->Sprite = picture(200, 100);
    item->PreviewSprite = picture(50, 50);
    item->HiddenObjectType = HiddenObjectType::Ball;
    auto& object = Create("Ball");
    auto& inner = Create("Inner", &object);
    inner.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    auto view = engine::New<SpriteGameItemView>();
    view->_view = &inner;
    view->_spriteRenderer = &inner.AddComponent<engine::SpriteRenderer>();
    auto* ball = view.Raw();
    object.AttachComponent(std::move(view), true);
    ball->Initialize(item);
    EXPECT_EQ(ball->ItemName(), "Ball");
    EXPECT_EQ(ball->Sprite().Raw(), engine::ObjectOf(item->Sprite).Raw());
    // 200 x 100 pixels at 100 to a unit are 2 x 1 units, halved by the inner object's scale. The
    // 50 x 50 preview would have given 0.25 x 0.25.
    EXPECT_EQ(ball->Size(), glm::vec3(1, 0.5f, 0));
    EXPECT_EQ(ball->GetSizeInPixels(), glm::vec2(100, 50));
    ball->SetColor({0, 1, 0, 1});
    EXPECT_EQ(ball->_spriteRenderer->Color(), glm::vec4(0, 1, 0, 1));
    // The hint's shine, cut short by the next hint, is left at its end.
    auto reveal = ball->PlayRevealAnimation(2);
    Seconds(0.5f);
    EXPECT_GT(ball->_spriteRenderer->material.shinePosition, 0);
    EXPECT_LT(ball->_spriteRenderer->material.shinePosition, 1);
    reveal->Kill();
    // Killing the animation midway must not freeze the shine partway across the picture, so its
    // position jumps to the end value.
    EXPECT_EQ(ball->_spriteRenderer->material.shinePosition, 1);
    // Plain item data carries no picture, so the view refuses it with an exception instead of
    // showing nothing.
    EXPECT_THROW(ball->Initialize(std::make_shared<BaseGameItemData>()), std::invalid_argument);
}

}  // namespace
}  // namespace games::hidden_objects
