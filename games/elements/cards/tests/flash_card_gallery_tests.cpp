// The pack's flash card drawn at the app's size, as the flash-cards game would deal it: wrapped,
// torn, and open on its picture. Each shot is saved for a look and checked for what must show.
#include "games/elements/cards/flash_card.hpp"
#include "games/elements/cards/module.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/testing/gallery_scene_test.hpp"

#include <gtest/gtest.h>

namespace games::cards {
namespace {

class FlashCardGalleryTest : public games::testing::GallerySceneTest {
protected:
    void SetUp() override {
        RegisterTypesOnce<&RegisterTypes>();
        GallerySceneTest::SetUp();
        EnterGame();
    }
    void TearDown() override {
        LeaveGame();
        GallerySceneTest::TearDown();
    }
    // The shot's pixel at a world point.
    static glm::u8vec4 At(const engine::Image& image, glm::vec2 world) {
        glm::ivec2 pixel(world * 100.0f + glm::vec2(ShotSize) * 0.5f);
        return image.At(pixel.x, pixel.y);
    }
};

TEST_F(FlashCardGalleryTest, ACardIsWrappedInItsColoursThenTornThenOpenOnItsPicture) {
    auto audio = std::make_shared<fun::testing::FakeAudioController>();
    const GiftWrapColors scheme{{1, 0.83f, 0.29f, 1}, {0.36f, 0.72f, 1, 1}, {1, 0.48f, 0.42f, 1}};
    const glm::vec4 background{0.44f, 0.81f, 0.42f, 1};
    std::vector<FlashCard*> cards;
    std::vector<std::shared_ptr<GiftWrapData>> wraps;
    for (int i = 0; i < 3; ++i) {
        auto& object = Make("flash_card");
        object.GetTransform().SetPosition({-3.6f + 3.6f * float(i), 0, 0});
        auto* card = object.GetComponent<FlashCard>();
        ASSERT_TRUE(card);
        card->Initialize(audio);
        wraps.push_back(std::make_shared<GiftWrapData>(pack->Sprite("flash_card_wrap"), scheme));
        card->SetData(FlashCardsAudioEnum::Tap_14, i, wraps.back(), background, true);
        card->SetSprite(pack->Sprite("noto:house"));
        cards.push_back(card);
    }
    Step();
    // The middle card torn once, the right one opened.
    wraps[1]->DecreaseGiftState(pack->Sprite("flash_card_wrap_torn"));
    (void)cards[1]->UpdateGiftWrap(wraps[1], true);
    for (int tap = 0; tap < 2; ++tap) {
        wraps[2]->DecreaseGiftState(pack->Sprite("flash_card_wrap_torn"));
        (void)cards[2]->UpdateGiftWrap(wraps[2], true);
        Seconds(0.6f);
    }
    auto image = Shot("flash_cards", 0.8f);  // the scraps have fallen
    auto near = [](glm::u8vec4 pixel, glm::vec4 colour) {
        glm::vec4 got = glm::vec4(pixel) / 255.0f;
        return glm::all(glm::lessThan(glm::abs(glm::vec3(got) - glm::vec3(colour)), glm::vec3(0.15f)));
    };
    EXPECT_TRUE(near(At(image, {-3.6f + 0.8f, -1.2f}), scheme.GiftWrapColor)) << "the wrap's colour";
    EXPECT_TRUE(near(At(image, {-3.6f, -1.2f}), scheme.RibbonColor)) << "the ribbon over it";
    EXPECT_TRUE(near(At(image, {0.8f, -1.35f}), scheme.GiftWrapColor)) << "the torn wrap still covers its edge";
    EXPECT_FALSE(near(At(image, {0, 0.9f}), scheme.RibbonColor)) << "the torn card's bow and ribbons are gone";
    EXPECT_EQ(wraps[2]->State, GiftState::Clear);
    EXPECT_TRUE(near(At(image, {3.6f + 0.9f, -1.3f}), background)) << "the open card shows its background";
}

}  // namespace
}  // namespace games::cards
