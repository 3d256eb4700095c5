/*
 * Checks the scene tools: the named transitions, the mapping of a game type to a scene key, the
 * per-type component singleton and the content loader hook. The singleton and content tests build
 * a runtime and a scene manager by hand. They hold both in optionals, so that each can be torn
 * down in a fixed order before the release queue is drained.
 */
#include "core/scene_tools/scene_component_singleton.hpp"
#include "core/scene_tools/scene_content.hpp"
#include "core/scene_tools/transition.hpp"
#include "engine/runtime/runtime.hpp"

#include <gtest/gtest.h>

namespace core::scene_tools {
namespace {

PELLO_ENUM(TestSceneKey, int32_t, None = 0, MenuScene, MemoryCards)
PELLO_ENUM(TestGameType, int32_t, None = 0, MemoryCards, Painting)

class Fader final : public SceneComponentSingleton<Fader> {};

TEST(TransitionTest, NamedTransitionsCarryTheirIdAndCheckTheGameId) {
    // An empty origin is accepted here, while the game transitions below refuse an empty game id.
    EXPECT_EQ(Transition::Introduction("")->Id(), "introduction");
    EXPECT_EQ(Transition::Default("app_launch")->From(), "app_launch");
    auto in = Transition::GameIn("memory_cards");
    EXPECT_EQ(in->Id(), "games_in");
    EXPECT_EQ(in->From(), "memory_cards");
    EXPECT_EQ(Transition::CrossLevel("memory_cards")->Id(), "cross_level");
    EXPECT_THROW(Transition::GameOut(""), std::invalid_argument);
    EXPECT_THROW(Transition("", "menu"), std::invalid_argument);
}

TEST(TransitionTest, AGameTypeMapsToTheSceneKeyOfItsName) {
    // MemoryCards stands at different positions in the two enumerations, so converting by number
    // would give MenuScene; only a match by name passes.
    EXPECT_EQ((ToSceneKey<TestSceneKey>(TestGameType::MemoryCards)), TestSceneKey::MemoryCards);
    EXPECT_THROW((ToSceneKey<TestSceneKey>(TestGameType::Painting)), std::invalid_argument);
}

TEST(SceneComponentSingletonTest, OneInstanceUntilItIsDestroyed) {
    std::optional<engine::Runtime> runtime;
    runtime.emplace(engine::New<engine::SteppedClock>());
    std::optional<engine::SceneManager> scenes;
    scenes.emplace(*runtime);
    auto& first = Fader::Instance();
    EXPECT_EQ(&Fader::Instance(), &first);
    first.DestroyImmediate();
    auto& second = Fader::Instance();
    // The second instance is checked for being alive, not for a new address, since the allocator
    // may reuse the memory of the destroyed one.
    EXPECT_NE(engine::Handle<Fader>(&second).Raw(), nullptr);
    EXPECT_EQ(&Fader::Instance(), &second);
    // The scene manager was built on the runtime, so it goes first.
    scenes.reset();
    runtime.reset();
    engine::ReleaseQueue::Drain();
}

}  // namespace
}  // namespace core::scene_tools

namespace core::scene_tools {
namespace {

TEST(SceneContentTest, LoadsThroughTheInstalledLoaderAndRefusesWithoutOne) {
    std::optional<engine::Runtime> runtime;
    runtime.emplace(engine::New<engine::SteppedClock>());
    std::optional<engine::SceneManager> scenes;
    scenes.emplace(*runtime);
    engine::Scene* scene = &scenes->CreateScene("Game");
    EXPECT_THROW(SceneContent::Load(*scene, "game"), std::logic_error);
    std::string asked;
    // The pack is left null on purpose: loading needs only the loader, and Pack() must still throw
    // below.
    SceneContent::Install({}, [&](engine::Scene&, std::string_view key, engine::SceneObject*) {
        asked = key;
        return std::vector<engine::SceneObject*>{};
    });
    EXPECT_TRUE(SceneContent::IsInstalled());
    EXPECT_TRUE(SceneContent::Load(*scene, "memory_cards").empty());
    EXPECT_EQ(asked, "memory_cards");
    EXPECT_THROW(SceneContent::Pack(), std::logic_error);
    // The installed lambda refers to the local string and the record is process-wide, so it must
    // be dropped before this test returns.
    SceneContent::Reset();
    EXPECT_FALSE(SceneContent::IsInstalled());
    scenes.reset();
    runtime.reset();
    engine::ReleaseQueue::Drain();
}

}  // namespace
}  // namespace core::scene_tools
