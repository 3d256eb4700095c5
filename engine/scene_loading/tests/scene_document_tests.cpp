/*
 * Tests loading, instantiating and cloning scene objects with one small component, Card, that
 * records what it saw when OnCreated ran. The fixture builds a runtime and a scene manager for
 * each test and hands the loader its own type registry and an inject callback. The tests then load
 * YAML text into the active scene and compare the live objects, their references and the reported
 * faults with what was written.
 */
#include "engine/data/data_error.hpp"
#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_loading/scene_document.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Keeps the state it finds in OnCreated in separate fields, so a test can tell what was ready at
// that moment from what was set later.
class Card final : public Component {
public:
    // Only these two names can be written in a document; `injected` is left out because the inject
    // callback sets it.
    static void Fields(FieldTable<Card>& t) {
        t.Add("value", &Card::value);
        t.Add("partner", &Card::partner);
    }
    int value = 0;
    Handle<Card> partner;
    bool injected = false;

protected:
    void OnCreated() override {
        // Gives the fault test a component that reads well but fails at its last step.
        if (value < 0) throw std::invalid_argument("a card's value is never negative");
        // Fields are set and the partner resolved before this runs, even a partner written later.
        createdWithValue = value;
        createdWithPartner = partner.IsAlive();
        createdInjected = injected;
    }

public:
    // Starts at -1, a value OnCreated never accepts, so a card that was never created cannot pass
    // for one created with 0.
    int createdWithValue = -1;
    bool createdWithPartner = false;
    bool createdInjected = false;
};

class SceneDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.Add<Card>("Card");
        runtime.emplace(New<SteppedClock>());
        scenes.emplace(*runtime);
        options.registry = &registry;
        // The callback gets each new component whatever its type, hence the cast before the flag
        // is set.
        options.inject = [](Component& c) {
            if (auto* card = dynamic_cast<Card*>(&c)) card->injected = true;
        };
    }
    // The scene manager was built on the runtime, so it goes first; the release queue is drained
    // once both are gone.
    void TearDown() override {
        scenes.reset();
        runtime.reset();
        ReleaseQueue::Drain();
    }
    Scene& Active() { return scenes->ActiveScene(); }

    // `options` points at this registry, so it has to live as long as the options are used.
    TypeRegistry registry;
    SceneDocumentOptions options;
    // Optional so that SetUp can build these two in order and TearDown can end them in the reverse
    // order.
    std::optional<Runtime> runtime;
    std::optional<SceneManager> scenes;
};

TEST_F(SceneDocumentTest, ObjectsComponentsPropertiesAndForwardReferences) {
    // First and Second name each other, so whichever is made first refers to an object that does
    // not exist yet.
    auto document = ObjectDocument::ParseYaml(R"(
- name: Board
  position: [1, 2]
  scale: 2
  children:
    - name: First
      Card: { value: 3, partner: /Board/Second }
    - name: Second
      active: false
      layer: 4
      tag: Pair
      rotation: [0, 0, 90]
      Card: { value: 4, partner: /Board/First }
)",
                                              "board.yaml");
    auto roots = LoadSceneDocument(Active(), document, nullptr, options);
    // Stops the test here on a mismatch, because `roots[0]` is read below.
    ASSERT_EQ(roots.size(), 1u);
    auto* first = Active().Find("Board/First")->GetComponent<Card>();
    auto* second = Active().Find("Board/Second")->GetComponent<Card>();
    EXPECT_EQ(first->partner.TryGet(), second);
    EXPECT_EQ(first->createdWithValue, 3);
    EXPECT_TRUE(first->createdWithPartner);
    EXPECT_TRUE(first->createdInjected);
    EXPECT_FALSE(second->Owner().ActiveSelf());
    EXPECT_EQ(second->Owner().Layer(), 4);
    EXPECT_EQ(second->Owner().Tag(), "Pair");
    // `scale: 2` is a single number, so z has to be 2 as well.
    EXPECT_FLOAT_EQ(roots[0]->GetTransform().LocalScale().z, 2);
    EXPECT_NEAR(second->Owner().GetTransform().LocalEulerAngles().z, 90, 1e-3f);
}

TEST_F(SceneDocumentTest, AFaultNamesItsPlaceAndLeavesNothingBehind) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"- name: A\n  Carrd: { value: 1 }\n", "faulty.yaml:2"},
        {"- name: A\n  Card: { valu: 1 }\n", "faulty.yaml:2"},
        {"- name: A\n  Card: { partner: /Nowhere }\n", "faulty.yaml:2"},
        {"- name: A\n  colour: red\n", "faulty.yaml:2"},
        {"- name: A\n  position: [1, two]\n", "faulty.yaml:2"},
        // Refused in OnCreated, after every field read: still at the component's line.
        {"- name: A\n  children:\n    - name: B\n      Card: { value: -1 }\n", "faulty.yaml:4: Card: a card's value"},
    };
    // The cases share one scene, so anything a failed load left behind would show up in the check
    // at the end of its round.
    for (const auto& [yaml, place] : cases) {
        try {
            LoadSceneDocument(Active(), ObjectDocument::ParseYaml(yaml, "faulty.yaml"), nullptr, options);
            ADD_FAILURE() << "accepted " << yaml;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(place), std::string::npos) << error.what();
        }
        // In the last case A already has its child B when B's card throws, and both must be gone.
        EXPECT_TRUE(Active().Roots().empty()) << yaml;
    }
}

TEST_F(SceneDocumentTest, TemplatesInstantiateAndClonesRemapInnerReferences) {
    auto outside = ObjectDocument::ParseYaml("- name: Judge\n  Card: { value: 9 }\n", "judge.yaml");
    LoadSceneDocument(Active(), outside, nullptr, options);
    auto pair = ObjectDocument::ParseYaml(R"(
- name: Pair
  children:
    - name: Left
      Card: { value: 1, partner: /Pair/Right }
    - name: Right
      Card: { value: 2 }
)",
                                          "pair.yaml");
    SceneObject& made = InstantiateTemplate(Active(), pair, nullptr, options);
    auto* judge = Active().Find("Judge")->GetComponent<Card>();
    // Set by hand on the live card, since Judge belongs to another document and `options.outside`
    // is null.
    made.Find("Right")->GetComponent<Card>()->partner = Handle<Card>(judge);

    // Card is registered only in the fixture's registry, so the clone is given that one.
    SceneObject& copy = CloneSceneObject(made, nullptr, &registry);
    auto* left = copy.Find("Left")->GetComponent<Card>();
    auto* right = copy.Find("Right")->GetComponent<Card>();
    EXPECT_EQ(left->partner.TryGet(), right) << "the inner reference points at the copy";
    EXPECT_EQ(right->partner.TryGet(), judge) << "the outer reference stays";
    EXPECT_EQ(left->value, 1);
    // Only OnCreated writes this field, so 1 instead of -1 shows that the copy's value was in
    // place before its own OnCreated ran.
    EXPECT_EQ(left->createdWithValue, 1) << "created after its fields were copied";
    auto twoRoots = ObjectDocument::ParseYaml("- name: A\n- name: B\n", "two.yaml");
    // Two roots leave no single object to return.
    EXPECT_THROW(InstantiateTemplate(Active(), twoRoots, nullptr, options), std::invalid_argument);
}

}  // namespace
}  // namespace engine
