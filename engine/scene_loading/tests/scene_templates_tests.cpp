/*
 * Tests template reading and expansion on parsed YAML, without a scene. A small in-memory library
 * holds the templates, ExpandTemplates turns a scene's list into plain objects, and the results
 * are compared either as text made by Yaml or value by value. The three tests cover what a copy
 * may change, how references move with it, and which place and message a fault reports.
 */
#include "engine/data/data_error.hpp"
#include "engine/data/yaml_data.hpp"
#include "engine/scene_loading/scene_templates.hpp"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

// Stands in for a library that loads files. Templates can be added in any order, because the ones
// they use are looked up only during expansion.
class Library final : public TemplateLibrary {
public:
    void Add(const std::string& key, const std::string& yaml) {
        // Goes through ReadSceneTemplate, so a malformed template throws here and not in the
        // expansion under test. The made-up file name is what fault places show, such as
        // `card.template.yaml`.
        templates.insert_or_assign(key, ReadSceneTemplate(YamlData::Parse(yaml, key + ".template.yaml"), key));
    }
    const SceneTemplate* FindTemplate(std::string_view key) override {
        auto found = templates.find(std::string(key));
        // The pointer leads into a map node, so it stays valid while other templates are added.
        return found == templates.end() ? nullptr : &found->second;
    }
    std::map<std::string, SceneTemplate> templates;
};

// `order` is null and so has to be set by each copy; `label` and `picture` have defaults to fall
// back on.
const char* const Card = R"(
parameters:
  label: Hello
  picture: card
  order: null
root:
  name: Card
  position: [0, 1]
  SpriteRenderer: { picture: $picture, sort: { order: $order }, style: { size: [2, 1] } }
  children:
    - name: Label
      TextRenderer: { text: $label, settings: { size: 40, color: "#000000" } }
)";

// Writes `, ` after every entry, the last one too, so `{name: Badge}` becomes `{name: Badge, }`
// and the expected texts below have to match that. Entries come in the order the value holds them,
// which makes key order part of the comparison.
std::string Yaml(const DataValue& value) {
    // Compact enough to compare: the tree as nested braces.
    switch (value.GetType()) {
        case DataValue::Type::Map: {
            std::string text = "{";
            for (const auto& [key, inner] : value.AsMap()) text += key + ": " + Yaml(inner) + ", ";
            return text + "}";
        }
        case DataValue::Type::List: {
            std::string text = "[";
            for (const auto& inner : value.AsList()) text += Yaml(inner) + ", ";
            return text + "]";
        }
        case DataValue::Type::String:
            return value.AsString();
        case DataValue::Type::Int:
            return std::to_string(value.AsInt());
        // Other kinds print only their type's name, so two different values of such a kind look
        // the same in a comparison.
        default:
            return value.TypeName();
    }
}

TEST(SceneTemplatesTest, CopiesTakeParametersPropertiesComponentsOverridesAndChildren) {
    Library library;
    library.Add("card", Card);
    // Uses `card` twice inside another template, with parameters that differ, to show that one
    // copy's arguments do not reach the next.
    library.Add("pair", R"(
root:
  name: Pair
  children:
    - template: card
      name: Left
      parameters: { order: 1 }
    - template: card
      name: Right
      parameters: { order: 2, label: Bye }
)");
    auto scene = YamlData::Parse(R"(
- name: Table
  children:
    - template: card
      name: Cat
      position: [-2, 0]
      parameters: { label: Cat, picture: "noto:cat", order: 5 }
      SpriteRenderer: { style: { tint: "#ff0000" } }
      SortingGroup: {}
      overrides:
        Label: { TextRenderer: { settings: { size: 60 } } }
      children:
        - name: Badge
    - template: pair
)",
                                 "scene.yaml");
    DataValue expanded = ExpandTemplates(scene, library);
    const auto& table = expanded.AsList().at(0).Find("children")->AsList();
    // The root's keys keep their order and SortingGroup, which the template lacks, comes last.
    // `position` is replaced whole, while `style` keeps the template's `size` beside the copy's
    // `tint`. The override changes `size` from 40 to 60 and leaves `color`, and Badge follows the
    // template's Label.
    EXPECT_EQ(Yaml(table.at(0)),
              "{name: Cat, position: [-2, 0, ], "
              "SpriteRenderer: {picture: noto:cat, sort: {order: 5, }, style: {size: [2, 1, ], tint: #ff0000, }, }, "
              "children: [{name: Label, TextRenderer: {text: Cat, settings: {size: 60, color: #000000, }, }, }, "
              "{name: Badge, }, ], SortingGroup: {}, }");
    const DataValue& pair = table.at(1);
    EXPECT_EQ(pair.Find("name")->AsString(), "Pair");
    const auto& cards = pair.Find("children")->AsList();
    EXPECT_EQ(Yaml(*cards.at(0).Find("SpriteRenderer")->Find("sort")), "{order: 1, }") << "nested copies expand";
    EXPECT_EQ(cards.at(1).Find("children")->AsList().at(0).Find("TextRenderer")->Find("text")->AsString(), "Bye");
    EXPECT_EQ(cards.at(0).Find("children")->AsList().at(0).Find("TextRenderer")->Find("text")->AsString(), "Hello")
        << "defaults fill what a copy leaves out";
    EXPECT_EQ(table.at(0).Find("SpriteRenderer")->Find("picture")->Place().ToString(), "scene.yaml:7")
        << "a parameter's value keeps the line where the copy set it";
}

TEST(SceneTemplatesTest, ReferencesToATemplatesOwnObjectsFollowItsCopies) {
    Library library;
    // Covers each kind of path: one below the root, the root itself, an object outside the
    // template, and a name that merely starts with the same letters.
    library.Add("line", R"(
root:
  name: Line
  Meter: { mark: /Line/Done, whole: /Line, camera: /Camera, label: /Liner }
  children:
    - name: Done
)");
    // `Picker` refers to an object that exists only once the nested copy is expanded, under the
    // name First that this template gives it.
    library.Add("list", R"(
root:
  name: List
  Picker: { first: /List/Rows/First/Done }
  children:
    - name: Rows
      children:
        - { template: line, name: First }
        - { template: line }
)");
    // Places `list` below Page, so its paths have to move, and `line` at the top under its own
    // name, where they do not.
    auto scene = YamlData::Parse(R"(
- name: Page
  children:
    - template: list
      children:
        - { name: Note, Meter: { mark: /Line/Done } }
- template: line
)",
                                 "scene.yaml");
    DataValue expanded = ExpandTemplates(scene, library);
    const DataValue& list = expanded.AsList().at(0).Find("children")->AsList().at(0);
    EXPECT_EQ(Yaml(*list.Find("Picker")), "{first: /Page/List/Rows/First/Done, }");
    const auto& rows = list.Find("children")->AsList().at(0).Find("children")->AsList();
    // The paths move twice. Expanding `list` turns `/Line/Done` into `/List/Rows/First/Done`;
    // placing `list` below Page then turns that into `/Page/List/Rows/First/Done`.
    EXPECT_EQ(Yaml(*rows.at(0).Find("Meter")),
              "{mark: /Page/List/Rows/First/Done, whole: /Page/List/Rows/First, camera: /Camera, label: /Liner, }")
        << "a copy renamed and placed deeper; outside objects and look-alike names stay";
    // The second row gives no name, so the path keeps the template's own name, Line.
    EXPECT_EQ(Yaml(*rows.at(1).Find("Meter")->Find("mark")), "/Page/List/Rows/Line/Done");
    // Index 1 is Note, placed after the template's Rows. Its `/Line/Done` means the Done of the
    // copy at the top of the scene.
    EXPECT_EQ(Yaml(*list.Find("children")->AsList().at(1).Find("Meter")), "{mark: /Line/Done, }")
        << "what the copy adds is written in its own document's terms";
    // Here the placed path equals the template's own path, so nothing is rewritten.
    EXPECT_EQ(Yaml(*expanded.AsList().at(1).Find("Meter")->Find("mark")), "/Line/Done");
}

TEST(SceneTemplatesTest, FaultsNameTheirLine) {
    Library library;
    library.Add("card", Card);
    // Can be added without a fault, since reading a template does not look up the templates it
    // uses; the loop shows only when a copy is expanded.
    library.Add("loop", "root:\n  name: Loop\n  children:\n    - template: loop\n");
    // These texts have no leading line break, so counting starts at 1 with the `- template` line.
    // A parameter that was not given has no line of its own and is reported at the copy's
    // `template` value, while a wrong name or path is reported where it is written. The loop case
    // expects no scene line, because the repeated use is found inside the loop template.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"- template: cart\n", "scene.yaml:1: no template 'cart'"},
        {"- template: card\n", "scene.yaml:1: template 'card' needs the parameter 'order'"},
        {"- template: card\n  parameters: { order: 1, colour: red }\n",
         "scene.yaml:2: template 'card' has no parameter"},
        {"- template: card\n  parameters: { order: 1 }\n  overrides:\n    Title: { active: false }\n",
         "scene.yaml:4: template 'card' has no object 'Title'"},
        {"- template: loop\n", "templates use themselves: loop -> loop"},
    };
    for (const auto& [yaml, expected] : cases) {
        try {
            ExpandTemplates(YamlData::Parse(yaml, "scene.yaml"), library);
            ADD_FAILURE() << "accepted " << yaml;
        } catch (const DataError& error) {
            // Looks for a part of the message, so a case may leave out the place or the end of the
            // text.
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
    // Faults found while reading a template, before any copy uses it. The first `picture` names a
    // parameter that does not exist, and the last puts `children` beside `root` where it belongs
    // inside.
    const std::vector<std::pair<std::string, std::string>> templates{
        {"root:\n  name: A\n  SpriteRenderer: { picture: $pictur }\n",
         "bad.template.yaml:3: template 'bad' has no parameter 'pictur'"},
        {"parameters: {}\n", "a template needs a root object"},
        {"root:\n  name: A\nchildren: []\n", "bad.template.yaml:3: unknown key 'children' of a template"},
    };
    for (const auto& [yaml, expected] : templates) {
        try {
            ReadSceneTemplate(YamlData::Parse(yaml, "bad.template.yaml"), "bad");
            ADD_FAILURE() << "accepted " << yaml;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace engine
