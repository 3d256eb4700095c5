// The sentence cards' touches on a card and two slots of a scene, the touches raised as the
// gameplay input raises them.

#include "engine/physics/collider.hpp"
#include "engine/scene/scene.hpp"
#include "games/framework/testing/game_test_world.hpp"
#include "games/speech_cards/speech_cards_input.hpp"

#include <gtest/gtest.h>

namespace games::speech_cards {
namespace {

class SpeechCardsInputTest : public ::testing::Test, public games::testing::GameTestWorld {
protected:
    void SetUp() override {
        Start(::testing::UnitTest::GetInstance()->current_test_info()->name());
        auto& scene = scenes->LoadScene("Game");
        card = &Make<SpeechCard>(scene, "Card", {-3, -2});
        card->SetWordToFind("Vet");
        card->SetStartPosition({-3, -2});
        own = &Make<SpeechCardReceiver>(scene, "VetSlot", {0, 2});
        own->SetWordToFind("vet");
        other = &Make<SpeechCardReceiver>(scene, "PillSlot", {3, 2});
        other->SetWordToFind("pill.");
        controller = engine::New<SpeechCardsInputController>(engine::Ref<engine::TaskScope>(scene.Tasks()), input,
                                                             engine::Handle<GameHints>());
        controller->RightCardPlaced().Add([this](SpeechCard*) { ++right; });
        controller->WrongCardPlaced().Add([this](SpeechCard*) { ++wrong; });
        controller->ClickedOnCard().Add([this](SpeechCard*) { ++clicks; });
    }
    void TearDown() override {
        controller->Dispose();
        controller.Reset();
        Stop();
    }
    template <class T>
    T& Make(engine::Scene& scene, const char* name, glm::vec2 at) {
        auto& object = scene.CreateObject(name);
        object.GetTransform().SetPosition({at, 0});
        auto& collider = object.AddComponent<engine::BoxCollider2D>();
        collider.SetSize({1, 1});
        auto& component = object.AddComponent<T>();
        component.SetCollider(collider);
        return component;
    }
    // The finger presses on the card (or on nothing), moves to `to` and lifts there; the press
    // finds the card only while its collider is on, as the input's cast does.
    void Drop(SpeechCard* pressed, glm::vec2 to) {
        GameRaycastHit2D hit;
        if (pressed && pressed->IsColliderActive()) hit.Object = &pressed->Owner();
        input->FingerDown().Raise({}, hit, {});
        input->Drag().Raise(1.0f, {}, {}, engine::Ray3{{to, -10}, {0, 0, 1}});
        input->FingerUp().Raise({}, {}, {});
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5f); ++i) runtime->Step(0.05f);
    }
    glm::vec2 CardAt() const { return glm::vec2(card->GetTransform().Position()); }

    std::shared_ptr<AutoTestGamePlayInput> input = std::make_shared<AutoTestGamePlayInput>();
    engine::Ref<SpeechCardsInputController> controller;
    SpeechCard* card = nullptr;
    SpeechCardReceiver* own = nullptr;
    SpeechCardReceiver* other = nullptr;
    int right = 0, wrong = 0, clicks = 0;
};

TEST_F(SpeechCardsInputTest, ACardDroppedOnItsOwnSlotGoesInAndOnAnotherIsAMistake) {
    Drop(card, {2.8f, 2.2f});
    EXPECT_EQ(wrong, 1);
    EXPECT_EQ(controller->DraggedCard(), nullptr) << "a drop on a slot always ends the holding";
    card->GetTransform().SetPosition({-3, -2, 0});
    Drop(card, {0.3f, 1.8f});
    EXPECT_FALSE(card->IsColliderActive());
    EXPECT_EQ(right, 0) << "placed when its move ends";
    Seconds(0.25f);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(CardAt(), glm::vec2(0, 2));
    EXPECT_FALSE(own->Owner().ActiveSelf());
    Drop(card, {3, 2});
    EXPECT_EQ(wrong, 1) << "a placed card is not picked up again";
}

TEST_F(SpeechCardsInputTest, ACardLetGoAwayFromTheSlotsGlidesBackAfterASecondUnlessTouchedAgain) {
    Drop(card, {0, -2});
    Seconds(0.9f);
    EXPECT_EQ(CardAt(), glm::vec2(0, -2));
    EXPECT_EQ(controller->DraggedCard(), card) << "held through the grace second";
    // Touched again in time: the time-out is off and the same card moves on.
    Drop(nullptr, {1, -2});
    Drop(card, {1, -1});
    Seconds(0.9f);
    EXPECT_EQ(CardAt(), glm::vec2(1, -1));
    Seconds(0.2f);
    EXPECT_FALSE(card->IsColliderActive()) << "no pick-up on the way back";
    Seconds(1);
    EXPECT_EQ(CardAt(), glm::vec2(-3, -2));
    EXPECT_TRUE(card->IsColliderActive());
    EXPECT_EQ(right + wrong, 0) << "nothing is reported";
    GameRaycastHit2D hit;
    hit.Object = &card->Owner();
    input->Click().Raise({}, hit, {});
    EXPECT_EQ(clicks, 1);
}

// Blocked touches lift no finger: a card held as the first-launch tutorial blocks them, or gliding
// back, is at its start at once and no longer held, where it stayed held under the tutorial.
TEST_F(SpeechCardsInputTest, BlockingTheTouchesPutsACardHeldOrGlidingBackAtItsStart) {
    for (bool released : {false, true}) {
        SCOPED_TRACE(released ? "gliding back" : "held");
        GameRaycastHit2D hit;
        hit.Object = &card->Owner();
        input->FingerDown().Raise({}, hit, {});
        input->Drag().Raise(1.0f, {}, {}, engine::Ray3{{0, -2, -10}, {0, 0, 1}});
        if (released) {
            input->FingerUp().Raise({}, {}, {});
            Seconds(1.1f);
            ASSERT_NE(CardAt(), glm::vec2(-3, -2)) << "on its way";
        }
        controller->SetActive(false);
        EXPECT_EQ(controller->DraggedCard(), nullptr);
        EXPECT_EQ(CardAt(), glm::vec2(-3, -2));
        EXPECT_TRUE(card->IsColliderActive());
        Seconds(2);
        EXPECT_EQ(CardAt(), glm::vec2(-3, -2));
        EXPECT_EQ(right + wrong, 0);
        controller->SetActive(true);
    }
}

}  // namespace
}  // namespace games::speech_cards
