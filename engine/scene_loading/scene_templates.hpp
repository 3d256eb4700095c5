#pragma once
// Templates: an object tree written once and placed many times, each copy with its own parameters
// and overrides. A template file:
//
//   parameters:            # what a copy may set, with the default (null: every copy must set it)
//     label: Hello
//     picture: card
//   root:
//     name: Card
//     SpriteRenderer: { picture: $picture }
//     children:
//       - name: Label
//         TextRenderer: { text: $label }
//
// A copy, among the objects of a scene or of another template:
//
//   - template: card
//     name: Cat               # the copy's own name (default: the root's)
//     position: [-2, 0]       # properties replace the root's
//     parameters: { label: Cat, picture: "noto:cat" }
//     SpriteRenderer: { sort: { order: 2 } }      # merged into the root's component (or added)
//     overrides:              # the same, for objects below the root, by path
//       Label: { TextRenderer: { settings: { size: 40 } } }
//     children: [...]         # added below the root
//
// A value written exactly `$name` becomes the parameter's value; maps merge key by key, anything
// else is replaced. A template names its own objects by paths from its root (`/Card/Label`); in a
// copy those follow the copy's name and place (`/Table/Cat/Label`), while what the copy itself adds
// (children, overrides, parameters) is written in the terms of the document it sits in.

#include "engine/data/data_value.hpp"

#include <string>
#include <string_view>

namespace engine {

struct SceneTemplate {
    std::string key;
    DataMap parameters;  // name -> default; null for one that every copy must set
    DataValue root;      // one object
};

class TemplateLibrary {
public:
    virtual ~TemplateLibrary() = default;
    // The template of that key, or null.
    virtual const SceneTemplate* FindTemplate(std::string_view key) = 0;
};

// Reads a template file: its shape, and that every `$name` in it is a parameter. Throws DataError.
SceneTemplate ReadSceneTemplate(const DataValue& file, std::string key);

// The list of objects with every copy of a template replaced by the template's tree, its
// parameters set and the copy's own keys laid over it; templates used by templates are expanded
// too. Throws DataError at the copy's place for an unknown template, parameter or override path,
// and for templates that use themselves.
DataValue ExpandTemplates(const DataValue& objects, TemplateLibrary& templates);

}  // namespace engine
