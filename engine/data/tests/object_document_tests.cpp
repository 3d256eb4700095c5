/*
 * Exercises loading YAML scene text into live objects, checking their references, and cloning a
 * subtree of them. The fixture feeds text through ObjectDocument::ParseYaml and Materialize, which
 * call back into NodeFactory to build nodes and into Assets to find shared data. The small classes
 * at the top describe their fields in static Fields tables, and loading, checking and cloning are
 * all run against those tables. Error cases compare whole messages, so the line numbers inside the
 * YAML strings matter. Objects are counted around each fixture test, which makes a leaked
 * reference fail the test that caused it.
 */
#include "engine/data/asset_ref.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/method_binding.hpp"
#include "engine/data/object_document.hpp"
#include "engine/data/subtree_cloner.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/data/yaml_data.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A stand-in for scene objects: a name, an active flag, components and children.
class Node final : public Object {
public:
    // Node has no field table and is not in the registry. NodeFactory fills it by hand when
    // loading, and NodeTree does so when cloning, so a new data member needs code in both places.
    explicit Node(std::string name) : name(std::move(name)) {}
    std::string name;
    bool active = true;
    std::vector<Ref<Object>> components;
    std::vector<Ref<Node>> children;
};

class Sprite final : public Object {
public:
    std::string picture;
    float height = 1;
    // A Sprite without a picture is refused, while one without a height keeps the member
    // initializer, 1.
    static void Fields(FieldTable<Sprite>& t) {
        t.Add("picture", &Sprite::picture).Required();
        t.Add("height", &Sprite::height);
    }
};

class HandHelper final : public Object {
public:
    // Not required: an empty `HandHelper: {}` loads without a fault, which several error cases
    // below rely on.
    Handle<Node> finger;
    static void Fields(FieldTable<HandHelper>& t) { t.Add("finger", &HandHelper::finger); }
};

struct DifficultyConfigs {
    std::vector<int> pairs;
    static void Fields(FieldTable<DifficultyConfigs>& t) { t.Add("pairs", &DifficultyConfigs::pairs).Required(); }
};

// A rule of the game: a polymorphic record that refers to a scene object.
struct Rule {
    virtual ~Rule() = default;
    static void Fields(FieldTable<Rule>&) {}
};
// The clone test writes its rule as a bare map with no type name. PairsRule is the only record the
// fixture registers under Rule.
struct PairsRule final : Rule {
    Handle<Node> board;
    int pairs = 2;
    static void Fields(FieldTable<PairsRule>& t) {
        t.Add("board", &PairsRule::board).Required();
        t.Add("pairs", &PairsRule::pairs);
    }
};

class MemoryCardsGame final : public Object {
public:
    std::shared_ptr<Rule> rule;
    Handle<HandHelper> handHelper;
    // May stay unset; CheckRecord reports an unset reference only where the field is marked
    // Required.
    Handle<Node> camera;
    std::vector<Handle<Sprite>> cards;
    AssetRef<DifficultyConfigs> difficultyConfigs;
    MethodBinding onWin;
    int wins = 0;
    void Celebrate() { ++wins; }
    static void Fields(FieldTable<MemoryCardsGame>& t) {
        t.Add("handHelper", &MemoryCardsGame::handHelper).Required();
        t.Add("camera", &MemoryCardsGame::camera);
        t.Add("cards", &MemoryCardsGame::cards);
        t.Add("difficultyConfigs", &MemoryCardsGame::difficultyConfigs);
        t.Add("onWin", &MemoryCardsGame::onWin);
        t.Add("rule", &MemoryCardsGame::rule);
        // Methods are bound by this registered name. YAML such as `method: Celebrate` is looked up
        // among the names registered here, and a component type without the name gives the "has no
        // method" fault.
        t.Method("Celebrate", &MemoryCardsGame::Celebrate);
    }
};

// Places by name, each a scene object: the references sit in the map's values.
class Places final : public Object {
public:
    OrderedMap<std::string, Handle<Node>> places;
    static void Fields(FieldTable<Places>& t) { t.Add("places", &Places::places); }
};

class NodeFactory final : public ObjectFactory {
public:
    // Parent is null for a top-level object, which then goes into roots; otherwise it is a Node
    // made by an earlier call. The property loop runs before the node is stored, so an object with
    // a bad property never enters the tree.
    Object& CreateObject(const ObjectEntry& entry, Object* parent) override {
        auto node = New<Node>(entry.name);
        for (auto& [key, value] : entry.properties) {
            // Only an unquoted `active` is accepted. A quoted value is refused with the same
            // message as an unknown key such as `spin`.
            if (key != "active" || !value.IsPlain())
                throw DataError(value.Place(), "", fmt::format("unknown property '{}'", key));
            node->active = value.AsString() == "true";
        }
        (parent ? static_cast<Node*>(parent)->children : roots).push_back(node);
        // The reference outlives the local Ref because the list that received the node holds
        // another one.
        return *node;
    }
    void AttachComponent(Object& object, Ref<Object> component, const ComponentEntry&) override {
        // The cast holds because CreateObject makes nothing but Nodes.
        static_cast<Node&>(object).components.push_back(std::move(component));
    }
    // Owns the loaded tree and keeps the order of the document, so tests reach objects by index.
    // Repeated loads append to it, so a test that loads more than once has to clear it to start
    // again at index 0.
    std::vector<Ref<Node>> roots;
};

class Assets final : public AssetResolver {
public:
    std::shared_ptr<const void> ResolveAsset(const std::type_info& type, std::string_view name) override {
        // The type is compared as well as the name because the result is an untyped pointer:
        // returning configs for another type would let the caller read it as the wrong class. Null
        // becomes the "no DifficultyConfigs asset" fault.
        if (type != typeid(DifficultyConfigs) || name != "difficulties.yaml") return nullptr;
        return configs;
    }
    std::shared_ptr<const DifficultyConfigs> configs = std::make_shared<DifficultyConfigs>(DifficultyConfigs{{2, 4}});
};

class ObjectDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before anything is loaded, so TearDown compares against the count at the start of
        // this test rather than against zero.
        _live = Object::LiveCount();
        _registry.Add<Sprite>();
        _registry.Add<HandHelper>();
        _registry.Add<MemoryCardsGame>();
        // The second argument names the base under which the record can be found, here for the
        // field declared as shared_ptr<Rule>.
        _registry.Add<PairsRule, Rule>();
        _registry.Add<Places>();
    }
    void TearDown() override {
        // The order matters: dropping the roots gives up the last references, draining the queue
        // then destroys what was released, and only after that is the count meaningful. Objects
        // held by locals of the test body are already released by now.
        _factory.roots.clear();
        ReleaseQueue::Drain();
        EXPECT_EQ(Object::LiveCount(), _live);
    }
    MaterializedDocument Load(std::string_view yaml) {
        return Materialize(ObjectDocument::ParseYaml(yaml, "scene.yaml"), _factory,
                           {.registry = &_registry, .assets = &_assets});
    }
    // Gives the message of the fault that loading raises. Text that loads without a fault gives
    // "(no error)", which matches no expected message. Exceptions other than DataError pass
    // through and fail the test.
    std::string ErrorOf(std::string_view yaml) {
        try {
            Load(yaml);
        } catch (const DataError& error) {
            return error.what();
        }
        return "(no error)";
    }

    TypeRegistry _registry;
    NodeFactory _factory;
    Assets _assets;
    int64_t _live = 0;
};

const char* const kScene = R"(- name: Game
  MemoryCardsGame:
    handHelper: /Hand
    camera: cam
    cards: [/Board/Card1, /Board/Card2]
    difficultyConfigs: difficulties.yaml
    onWin: { target: /Game, method: Celebrate }
- name: Board
  children:
    - name: Card1
      Sprite: { picture: noto:dog }
    - name: Card2
      Sprite: { picture: "noto:cat", height: 2.5 }
- name: Hand
  active: false
  HandHelper: { finger: /Hand/Finger }
  children:
    - name: Finger
- name: Camera
  id: cam
)";

TEST_F(ObjectDocumentTest, ReadsTheNeutralTreeWithPathsComponentsAndProperties) {
    // Parsing alone needs no factory or registry: component types are still names and `active` is
    // still the text "false".
    auto document = ObjectDocument::ParseYaml(kScene, "scene.yaml");
    ASSERT_EQ(document.Roots().size(), 4u);
    auto& board = document.Roots()[1];
    EXPECT_EQ(board.children[1].path, "/Board/Card2");
    EXPECT_EQ(board.children[1].components[0].type, "Sprite");
    EXPECT_EQ(board.children[1].components[0].place.line, 13);
    auto& hand = document.Roots()[2];
    EXPECT_EQ(hand.properties.At("active").AsString(), "false");
    EXPECT_EQ(document.Roots()[3].id, "cam");
}

TEST_F(ObjectDocumentTest, MaterializesObjectsAndResolvesForwardReferences) {
    auto made = Load(kScene);
    ASSERT_EQ(made.Roots().size(), 4u);
    auto& game = static_cast<MemoryCardsGame&>(*_factory.roots[0]->components[0]);
    auto& hand = *_factory.roots[2];
    // The game comes first and refers to objects made after it.
    EXPECT_EQ(game.handHelper.TryGet(), hand.components[0].Raw());
    EXPECT_EQ(game.camera.TryGet(), _factory.roots[3].Raw());
    ASSERT_EQ(game.cards.size(), 2u);
    EXPECT_EQ(game.cards[1]->picture, "noto:cat");
    EXPECT_EQ(game.cards[1]->height, 2.5f);
    // Card1 gives no height, so the default of the class remains.
    EXPECT_EQ(game.cards[0]->height, 1.0f);
    EXPECT_EQ(game.difficultyConfigs->pairs, (std::vector<int>{2, 4}));
    EXPECT_FALSE(hand.active);
    EXPECT_EQ(static_cast<HandHelper&>(*hand.components[0]).finger.TryGet(), hand.children[0].Raw());
    EXPECT_EQ(made.Find("/Hand/Finger"), hand.children[0].Raw());
    // Find takes an id as well as a path, just as `camera: cam` does in the scene.
    EXPECT_EQ(made.Find("cam"), _factory.roots[3].Raw());

    // The YAML target is the node /Game, yet the method belongs to a component on it; the binding
    // finds that component by the method name.
    game.onWin();
    EXPECT_EQ(game.wins, 1);
    EXPECT_TRUE(CheckRecord(TableOf<MemoryCardsGame>(), &game, &_registry).empty());
}

// The values of a map are filled in after the whole map was read: inserting the later keys must not
// have moved the earlier values, whose references are resolved last.
TEST_F(ObjectDocumentTest, ReferencesInTheValuesOfAMapResolveForEveryKey) {
    Load(R"(- name: Game
  Places: { places: { garden: /A, street: /B, sea: /C, farm: /D, forest: /E } }
- name: A
- name: B
- name: C
- name: D
- name: E
)");
    auto& places = static_cast<Places&>(*_factory.roots[0]->components[0]).places;
    ASSERT_EQ(places.Size(), 5u);
    const char* keys[] = {"garden", "street", "sea", "farm", "forest"};
    // Root 0 is Game itself, so the key at index i belongs to root i + 1: garden is /A, which is
    // root 1.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(places.At(keys[i]).TryGet(), _factory.roots[i + 1].Raw()) << keys[i];
}

TEST_F(ObjectDocumentTest, FaultsNameTheFileAndLine) {
    struct Case {
        const char* yaml;
        const char* error;
    };
    for (auto [yaml, error] : {
             Case{"- name: Game\n  MemoryCardGame: { handHelper: /Hand }\n",
                  "scene.yaml:2: unknown type 'MemoryCardGame'"},
             Case{"- name: Hand\n  HandHelper:\n    finger: /Hand\n    x: 1\n",
                  "scene.yaml:4: unknown field 'x' in HandHelper"},
             Case{"- name: Game\n  MemoryCardsGame:\n    handHelper: /Hand\n",
                  "scene.yaml:3: field 'handHelper' in MemoryCardsGame: nothing at '/Hand'"},
             Case{"- name: Hand\n- name: Game\n  MemoryCardsGame:\n    handHelper: /Hand\n",
                  "scene.yaml:4: field 'handHelper' in MemoryCardsGame: '/Hand' has no HandHelper"},
             Case{"- name: Game\n  MemoryCardsGame:\n    camera: /Game\n",
                  "scene.yaml:2: missing required field 'handHelper' in MemoryCardsGame"},
             Case{"- name: A\n  HandHelper: {}\n- name: G\n  MemoryCardsGame:\n    handHelper: /A\n    onWin: { "
                  "target: /A, method: Celebrate }\n",
                  "scene.yaml:6: field 'onWin' in MemoryCardsGame: '/A' has no method 'Celebrate'"},
             Case{"- name: A\n  HandHelper: {}\n- name: G\n  MemoryCardsGame:\n    handHelper: /A\n    "
                  "difficultyConfigs: easy.yaml\n",
                  "scene.yaml:6: field 'difficultyConfigs' in MemoryCardsGame: no DifficultyConfigs asset 'easy.yaml'"},
             Case{"- name: Card\n  Sprite: { picture: a }\n- name: Card\n- name: H\n  HandHelper: { finger: /Card }\n",
                  "scene.yaml:5: field 'finger' in HandHelper: '/Card' names 2 objects; give one an id"},
             Case{"- name: A\n  spin: 3\n", "scene.yaml:2: unknown property 'spin'"},
             Case{"- active: true\n", "scene.yaml:1: an object needs a name"},
             Case{"- name: A\n  Sprite: { picture: a, height: tall }\n",
                  "scene.yaml:2: field 'height' in Sprite wants a number, not 'tall'"},
             Case{"- name: A\n  Sprite: { picture: a\n", nullptr},
         }) {
        std::string message = ErrorOf(yaml);
        if (error)
            EXPECT_EQ(message, error) << yaml;
        else
            EXPECT_EQ(message, "scene.yaml:3: malformed YAML: end of map flow not found");
        // A load that fails late can leave nodes behind in roots; clearing them lets the next case
        // start from an empty tree.
        _factory.roots.clear();
    }
}

TEST_F(ObjectDocumentTest, QuotedScalarsStayTextAndPlainOnesTakeTheFieldsType) {
    Load("- name: A\n  Sprite: { picture: 12, height: 3 }\n");
    auto& sprite = static_cast<Sprite&>(*_factory.roots[0]->components[0]);
    // An unquoted 12 looks like a number, but the field is a string and so takes the text as
    // written.
    EXPECT_EQ(sprite.picture, "12");
    EXPECT_EQ(sprite.height, 3.0f);
    // Quoting settles the kind: "3" is text, and a numeric field does not convert it, although the
    // plain 3 above was accepted.
    EXPECT_EQ(ErrorOf("- name: A\n  Sprite: { picture: a, height: \"3\" }\n"),
              "scene.yaml:2: field 'height' in Sprite wants a number, not '3'");
}

TEST(YamlRecord, DataAssetsReadFromYamlAndFaultsGiveTheLine) {
    auto configs = ReadYaml<DifficultyConfigs>("# pairs by level\npairs: [2, 3, 4]\n", {.file = "difficulties.yaml"});
    EXPECT_EQ(configs.pairs, (std::vector<int>{2, 3, 4}));
    struct Case {
        const char* yaml;
        const char* error;
    };
    for (auto [yaml, error] : {
             Case{"pairs: [2]\nlevels: 3\n", "difficulties.yaml:2: unknown field 'levels' in DifficultyConfigs"},
             Case{"pairs:\n  - 2\n  - two\n",
                  "difficulties.yaml:3: field 'pairs' in DifficultyConfigs wants a whole number, not 'two'"},
             Case{"# nothing yet\n{}\n", "difficulties.yaml:2: missing required field 'pairs' in DifficultyConfigs"},
             Case{"pairs: [1]\npairs: [2]\n", "difficulties.yaml:2: the key 'pairs' appears twice in one map"},
         }) {
        try {
            ReadYaml<DifficultyConfigs>(yaml, {.file = "difficulties.yaml"});
            // Reached only when no fault was raised; without it, a case that wrongly succeeds
            // would pass unnoticed.
            ADD_FAILURE() << yaml;
        } catch (const DataError& caught) {
            EXPECT_STREQ(caught.what(), error);
        }
    }
}

// The tree is built from the parser's events: each value's kind, quoting and line, and which
// fault is told, the text's own before the tree's.
TEST(YamlTree, ValuesKeepTheirLinesAndTheFirstFaultIsTold) {
    // One line per value, in the order read: its place, "plain" or "quoted", and the value.
    auto describe = [](const DataValue& root) {
        std::string lines;
        // A lambda cannot call itself by name, so it receives itself as `self`. The return type is
        // written out because it could not be deduced while the body already calls itself.
        auto walk = [&](auto& self, const DataValue& value, const std::string& name) -> void {
            lines += fmt::format("{} {} {}", name, value.Place().ToString(), value.TypeName());
            // Scalars are still strings at this stage, so 3 prints as a plain string. Only quoting
            // tells them apart until a field asks for a type.
            if (value.IsString())
                lines += fmt::format(" {} '{}'", value.IsPlain() ? "plain" : "quoted", value.AsString());
            lines += '\n';
            if (value.IsList())
                for (size_t i = 0; i < value.AsList().size(); ++i)
                    self(self, value.AsList()[i], fmt::format("{}[{}]", name, i));
            // Names grow with the path: the root is empty, a key adds ".key" and an element adds
            // "[i]", giving ".rule.names[0]". An empty root name is why the first expected line
            // begins with a space.
            if (value.IsMap())
                for (const auto& [key, item] : value.AsMap()) self(self, item, name + "." + key);
        };
        walk(walk, root, "");
        return lines;
    };
    EXPECT_EQ(describe(YamlData::Parse("# pairs\nrule:\n  pairs: 3\n  names: [a, \"b\"]\n  none:\nlist:\n  - 1\n"
                                       "  - { x: '2' }\n",
                                       "f.yaml")),
              " f.yaml:2 a map\n"
              ".rule f.yaml:2 a map\n"
              ".rule.pairs f.yaml:3 a string plain '3'\n"
              ".rule.names f.yaml:4 a list\n"
              ".rule.names[0] f.yaml:4 a string plain 'a'\n"
              ".rule.names[1] f.yaml:4 a string quoted 'b'\n"
              ".rule.none f.yaml:5 null\n"
              ".list f.yaml:6 a list\n"
              ".list[0] f.yaml:7 a string plain '1'\n"
              ".list[1] f.yaml:8 a map\n"
              ".list[1].x f.yaml:8 a string quoted '2'\n");
    // Nothing but comments is a null of the file; a value named again reads as the value named.
    EXPECT_EQ(describe(YamlData::Parse("# nothing\n", "f.yaml")), " f.yaml null\n");
    EXPECT_EQ(
        describe(YamlData::Parse("a: &pair [1, 2]\nb: *pair\n", "f.yaml")),
        " f.yaml:1 a map\n.a f.yaml:1 a list\n.a[0] f.yaml:1 a string plain '1'\n.a[1] f.yaml:1 a string plain '2'\n"
        ".b f.yaml:2 a list\n.b[0] f.yaml:1 a string plain '1'\n.b[1] f.yaml:1 a string plain '2'\n");

    // Lists in lists, one more than may be.
    std::string deep = std::string(DataValue::kMaxDepth + 1, '[') + std::string(DataValue::kMaxDepth + 1, ']');
    struct Case {
        std::string yaml;
        const char* error;
    };
    for (const auto& [yaml, error] : {
             Case{"a: 1\n? [k]\n: 2\n", "f.yaml:2: a map key must be a plain name"},
             Case{"a:\n  b: 1\n  b: 2\nc: 1\nc: 2\n", "f.yaml:3: the key 'b' appears twice in one map"},
             Case{"a: 1\na: 2\nb: [1\n", "f.yaml:4: malformed YAML: end of sequence flow not found"},
             Case{deep, "f.yaml:1: nested deeper than 256 levels"},
             Case{"- " + deep.substr(2, deep.size() - 4) + "\n- {}\n- {a: 1, a: 2}\n",
                  "f.yaml:3: the key 'a' appears twice in one map"},
         }) {
        try {
            YamlData::Parse(yaml, "f.yaml");
            ADD_FAILURE() << yaml;
        } catch (const DataError& caught) {
            EXPECT_STREQ(caught.what(), error) << yaml;
        }
    }
}

// A clone of the Node tree: nodes and components are copied alike.
class NodeTree final : public CloneTree {
public:
    // The registry is kept by reference and must outlive the tree.
    explicit NodeTree(const TypeRegistry& registry) : _registry(registry) {}
    // Components come before children, each in their stored order. A component has no parts, so
    // the walk ends there and only a Node can ever be a parent.
    std::vector<Object*> Parts(Object& node) override {
        std::vector<Object*> parts;
        if (auto* n = dynamic_cast<Node*>(&node)) {
            for (auto& component : n->components) parts.push_back(component.Raw());
            for (auto& child : n->children) parts.push_back(child.Raw());
        }
        return parts;
    }
    Object& CreateCopy(Object& original, Object* parentCopy) override {
        // Null for the top of the clone, which then goes into `copies`. A component needs a
        // parent, since the branch below uses it without a check.
        auto* parent = static_cast<Node*>(parentCopy);
        if (auto* node = dynamic_cast<Node*>(&original)) {
            auto copy = New<Node>(node->name);
            copy->active = node->active;
            (parent ? parent->children : copies).push_back(copy);
            return *copy;
        }
        // Looked up by the dynamic type of the original, which must be registered. The new
        // component is blank here; the cloner fills in its fields.
        auto component = _registry.Find(typeid(original))->createObject();
        parent->components.push_back(component);
        return *component;
    }
    // Holds the reference that keeps the copied root alive after CreateCopy returns; everything
    // below it is owned by its parent.
    std::vector<Ref<Node>> copies;

private:
    const TypeRegistry& _registry;
};

TEST_F(ObjectDocumentTest, CloneRemapsReferencesInsideTheSubtreeAndKeepsThoseOutside) {
    Load(R"(- name: Camera
- name: Game
  MemoryCardsGame:
    handHelper: /Game/Hand
    camera: /Camera
    cards: [/Game/Card, /Outside]
    difficultyConfigs: difficulties.yaml
    onWin: { target: /Game, method: Celebrate }
    rule: { board: /Game/Card, pairs: 6 }
  children:
    - name: Hand
      HandHelper: { finger: /Game/Hand/Finger }
      children:
        - name: Finger
    - name: Card
      Sprite: { picture: noto:dog, height: 3 }
- name: Outside
  Sprite: { picture: noto:sun }
)");
    Node& original = *_factory.roots[1];
    auto& game = static_cast<MemoryCardsGame&>(*original.components[0]);

    NodeTree tree(_registry);
    SubtreeCloner cloner(&_registry);
    // Copies are appended in the order of the originals, so the same indexes reach matching parts
    // in both trees: component 0 is the game, child 0 the hand and child 1 the card.
    auto& copy = static_cast<Node&>(cloner.Clone(original, tree));
    ASSERT_EQ(tree.copies.size(), 1u);
    EXPECT_EQ(&copy, tree.copies[0].Raw());
    auto& gameCopy = static_cast<MemoryCardsGame&>(*copy.components[0]);
    Node& handCopy = *copy.children[0];
    auto& helperCopy = static_cast<HandHelper&>(*handCopy.components[0]);
    auto& cardCopy = static_cast<Sprite&>(*copy.children[1]->components[0]);

    EXPECT_EQ(gameCopy.handHelper.TryGet(), &helperCopy) << "inside: remapped to the copy";
    EXPECT_EQ(helperCopy.finger.TryGet(), handCopy.children[0].Raw());
    EXPECT_EQ(gameCopy.cards[0].TryGet(), &cardCopy);
    EXPECT_EQ(cardCopy.picture, "noto:dog");
    EXPECT_EQ(cardCopy.height, 3.0f);
    EXPECT_EQ(gameCopy.camera.TryGet(), _factory.roots[0].Raw()) << "outside: kept";
    // The same list mixes both kinds: card 0 lies in the subtree and is remapped, while card 1 is
    // on /Outside and still refers to the original.
    EXPECT_EQ(gameCopy.cards[1].TryGet(), game.cards[1].TryGet());
    EXPECT_EQ(gameCopy.difficultyConfigs.Shared(), game.difficultyConfigs.Shared()) << "assets are shared";

    // The rule is a copy of its own, pointing into the copied subtree.
    ASSERT_TRUE(gameCopy.rule);
    EXPECT_NE(gameCopy.rule, game.rule);
    auto& ruleCopy = dynamic_cast<PairsRule&>(*gameCopy.rule);
    EXPECT_EQ(ruleCopy.pairs, 6);
    // The rule of the original must be untouched, so its board is still the original card node.
    EXPECT_EQ(dynamic_cast<PairsRule&>(*game.rule).board.TryGet(), original.children[1].Raw());
    EXPECT_EQ(ruleCopy.board.TryGet(), copy.children[1].Raw());

    // The binding now calls the copy.
    gameCopy.onWin();
    EXPECT_EQ(gameCopy.wins, 1);
    // The original count stays at 0, which shows that the copied binding no longer reaches the
    // original game.
    EXPECT_EQ(game.wins, 0);
    EXPECT_EQ(gameCopy.onWin.Target().TryGet(), &gameCopy) << "the component that has the method";
    EXPECT_EQ(cloner.CopyOf(game), &gameCopy);
    // The camera lies outside the cloned subtree, so it has no copy and the answer is null.
    EXPECT_EQ(cloner.CopyOf(*_factory.roots[0]), nullptr);
}

TEST_F(ObjectDocumentTest, CheckingFindsReferencesToDestroyedObjects) {
    MemoryCardsGame game;
    auto problems = CheckRecord(TableOf<MemoryCardsGame>(), &game, &_registry);
    // The unset camera and the empty onWin are not reported; only handHelper is required.
    EXPECT_EQ(problems, (std::vector<std::string>{"handHelper: required reference is not set"}));
    {
        // The inner scope ends the only owning reference to the helper. The handle in the game and
        // the target of the binding do not keep it alive.
        auto helper = New<HandHelper>();
        game.handHelper = helper;
        game.onWin = MethodBinding(Handle<Object>(helper.Raw()), "Celebrate", [](Object&) {});
    }
    // Leaving the scope only releases the helper; draining the queue makes sure that it is
    // destroyed before the check.
    ReleaseQueue::Drain();
    problems = CheckRecord(TableOf<MemoryCardsGame>(), &game, &_registry);
    // Problems are listed in the order of the field table. onWin is not required, but a target
    // that was set and then destroyed is reported all the same.
    EXPECT_EQ(problems, (std::vector<std::string>{"handHelper: refers to a destroyed object",
                                                  "onWin: the target of 'Celebrate' is destroyed"}));
    // The bound function does nothing, so the exception comes from the call finding its target
    // destroyed.
    EXPECT_THROW(game.onWin(), DestroyedObjectError);
}

}  // namespace
}  // namespace engine
