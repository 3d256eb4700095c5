/*
 * Turns lists of objects that use templates into plain object trees, working on parsed data alone
 * and creating no scene objects. ReadSceneTemplate checks a template's shape and parameter names
 * first, so that substitution can look names up directly. ExpandTemplates then walks the objects
 * through an Expander: its List and Object go down the tree, and its Copy substitutes parameters,
 * expands what the template itself uses, moves the template's references and lays the copy's own
 * keys on top, in that order. Rebuilt values are given their source place again, so that a fault
 * can name its line.
 */
#include "engine/scene_loading/scene_templates.hpp"

#include "engine/data/data_error.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// Deeper than any sensible layout; past it, a template almost surely uses itself.
constexpr size_t MaxNesting = 16;

// LayOver uses this to choose between merging and replacing: `SpriteRenderer` is merged,
// `position` is replaced.
bool IsComponentKey(std::string_view key) { return !key.empty() && key[0] >= 'A' && key[0] <= 'Z'; }

// The parameter a value stands for ("$label" -> "label"), or empty.
std::string_view ParameterOf(const DataValue& value) {
    // Only a whole string longer than `$` counts: `$label` gives `label`, while `$` alone or `a
    // $label` is plain text. The view points into the value's own string and must not outlive it.
    if (!value.IsString()) return {};
    const std::string& text = value.AsString();
    if (text.size() < 2 || text[0] != '$') return {};
    return std::string_view(text).substr(1);
}

[[noreturn]] void Fail(const SourcePlace& place, const std::string& problem) { throw DataError(place, {}, problem); }

// Looks at values only, so a map key written `$name` is left alone, here and in Substitute. `key`
// is the template's key and serves the message alone.
void CheckParameters(const DataValue& value, const DataMap& parameters, const std::string& key) {
    if (auto name = ParameterOf(value); !name.empty()) {
        if (!parameters.Contains(std::string(name)))
            Fail(value.Place(), fmt::format("template '{}' has no parameter '{}'", key, name));
    } else if (value.IsMap()) {
        for (const auto& [field, inner] : value.AsMap()) CheckParameters(inner, parameters, key);
    } else if (value.IsList()) {
        for (const auto& inner : value.AsList()) CheckParameters(inner, parameters, key);
    }
}

// Builds a new tree and leaves the template's own untouched, since one template serves many
// copies. An argument goes in as it is and is not searched for further `$` names.
DataValue Substitute(const DataValue& value, const DataMap& arguments) {
    if (auto name = ParameterOf(value); !name.empty()) {
        DataValue argument = arguments.At(std::string(name));
        // A value read from a file keeps the line where it was set; one without a line takes the
        // place of the `$name` it replaces, so a later fault still has somewhere to point.
        if (argument.Place().line == 0) argument.SetPlace(value.Place());
        return argument;
    }
    if (value.IsMap()) {
        DataMap map;
        for (const auto& [field, inner] : value.AsMap()) map.InsertOrAssign(field, Substitute(inner, arguments));
        DataValue result(std::move(map));
        result.SetPlace(value.Place());
        return result;
    }
    if (value.IsList()) {
        DataList list;
        for (const auto& inner : value.AsList()) list.push_back(Substitute(inner, arguments));
        DataValue result(std::move(list));
        result.SetPlace(value.Place());
        return result;
    }
    return value;
}

// Maps merge key by key; anything else is replaced by what lies over it.
DataValue Merge(const DataValue& base, const DataValue& over) {
    if (!base.IsMap() || !over.IsMap()) return over;
    // Starting from a copy of the base keeps the keys `over` does not mention: `{size: 60}` over
    // `{size: 40, color: red}` gives `{size: 60, color: red}`.
    DataValue result = base;
    for (const auto& [key, value] : over.AsMap()) {
        if (DataValue* existing = result.AsMap().Find(key))
            *existing = Merge(*existing, value);
        else
            result.AsMap().InsertOrAssign(key, value);
    }
    return result;
}

std::string NameOf(const DataValue& object) {
    const DataValue* name = object.IsMap() ? object.Find("name") : nullptr;
    return name && name->IsString() ? name->AsString() : std::string();
}

// Every reference at or below `from` ("/Card", "/Card/Label") now starts at `to`.
void Rebase(DataValue& value, const std::string& from, const std::string& to) {
    if (value.IsString()) {
        const std::string& text = value.AsString();
        // The prefix must end at a `/` or at the end of the text. With `/Line` moved to
        // `/Page/Line`, `/Line/Done` becomes `/Page/Line/Done`, but `/Liner` stays.
        if (text.starts_with(from) && (text.size() == from.size() || text[from.size()] == '/')) {
            SourcePlace place = value.Place();
            // `text` refers into `value`: the new string is finished before the assignment
            // replaces the old one, and `text` must not be read afterwards. The place was saved
            // above because the new value starts without it.
            value = DataValue(to + text.substr(from.size()));
            value.SetPlace(place);
        }
    } else if (value.IsMap()) {
        for (auto& [key, inner] : value.AsMap()) Rebase(inner, from, to);
    } else if (value.IsList()) {
        for (auto& inner : value.AsList()) Rebase(inner, from, to);
    }
}

// These keys say how to make a copy and are no part of the object. Because LayOver drops them, a
// finished copy has no `template` key and is not expanded again when its parent's children are
// walked.
bool IsCopyKey(std::string_view key) { return key == "template" || key == "parameters" || key == "overrides"; }

// A copy's keys (or an override's) laid over the object made from the template.
void LayOver(DataValue& object, const DataValue& keys) {
    for (const auto& [key, value] : keys.AsMap()) {
        if (IsCopyKey(key)) continue;
        if (key == "children") {
            if (!value.IsList()) Fail(value.Place(), "children is a list of objects");
            DataValue* children = object.AsMap().Find("children");
            if (!children || !children->IsList()) {
                object.AsMap().InsertOrAssign("children", value);
                continue;
            }
            // Added after the template's own children, so where names are equal FindBelow meets
            // the template's object first. An added child may itself use a template; Object
            // expands it once Copy has returned.
            for (const auto& child : value.AsList()) children->AsList().push_back(child);
        } else if (DataValue* existing = object.AsMap().Find(key); existing && IsComponentKey(key)) {
            *existing = Merge(*existing, value);
        } else {
            object.AsMap().InsertOrAssign(key, value);
        }
    }
}

// The object at `path` ("Label", "Panel/Label") below `root`, or null.
DataValue* FindBelow(DataValue& root, std::string_view path) {
    DataValue* at = &root;
    while (!path.empty()) {
        // Takes one name per round: `Panel/Label` gives `Panel` and leaves `Label`, then gives
        // `Label` and leaves nothing, which ends the loop. An empty path returns the root itself.
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        DataValue* children = at->IsMap() ? at->AsMap().Find("children") : nullptr;
        if (!children || !children->IsList()) return nullptr;
        DataValue* next = nullptr;
        for (auto& child : children->AsList()) {
            const DataValue* name = child.Find("name");
            if (name && name->IsString() && name->AsString() == part) {
                next = &child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

class Expander final {
public:
    explicit Expander(TemplateLibrary& templates) : _templates(templates) {}

    // `parentPath` is the path of the objects' parent ("" at the top of a document or template).
    DataValue List(const DataValue& objects, const std::string& parentPath) {
        if (!objects.IsList()) return objects;  // the document reader says what is wrong with it
        DataList list;
        for (const auto& entry : objects.AsList()) list.push_back(Object(entry, parentPath));
        DataValue result(std::move(list));
        result.SetPlace(objects.Place());
        return result;
    }

    // Expands one entry and everything below it. An entry that is no map is handed back unchanged,
    // as List does with a value that is no list.
    DataValue Object(const DataValue& entry, const std::string& parentPath) {
        if (!entry.IsMap()) return entry;
        const DataValue* use = entry.Find("template");
        DataValue result = use ? Copy(entry, *use, parentPath) : entry;
        // Runs after Copy, so children added by the entry or an override are expanded too, under
        // the name the copy ends up with. Copy has also taken its template off _chain by now, so a
        // card among another card's added children does not count as a loop.
        if (DataValue* children = result.AsMap().Find("children"))
            *children = List(*children, parentPath + "/" + NameOf(result));
        return result;
    }

private:
    DataValue Copy(const DataValue& entry, const DataValue& use, const std::string& parentPath) {
        if (!use.IsString()) Fail(use.Place(), "template names a template by its key");
        const std::string& key = use.AsString();
        const SceneTemplate* found = _templates.FindTemplate(key);
        if (!found) Fail(use.Place(), fmt::format("no template '{}'", key));
        // The key is added before failing so that the message shows the closing step, as in `loop
        // -> loop`. The size limit ends the recursion even when no key repeats.
        if (std::find(_chain.begin(), _chain.end(), key) != _chain.end() || _chain.size() >= MaxNesting) {
            _chain.push_back(key);
            Fail(use.Place(), fmt::format("templates use themselves: {}", fmt::join(_chain, " -> ")));
        }

        DataMap arguments = found->parameters;
        if (const DataValue* given = entry.Find("parameters")) {
            if (!given->IsMap()) Fail(given->Place(), "parameters is a map of names and values");
            for (const auto& [name, value] : given->AsMap()) {
                // Names outside the template's parameters are refused, so `arguments` keeps
                // exactly the names that ReadSceneTemplate checked the root against.
                if (!arguments.Contains(name))
                    Fail(value.Place(), fmt::format("template '{}' has no parameter '{}'", key, name));
                arguments.InsertOrAssign(name, value);
            }
        }
        // Checked after the given values are in, so an explicit null is refused just like a null
        // default that the copy left unset.
        for (const auto& [name, value] : arguments)
            if (value.IsNull()) Fail(use.Place(), fmt::format("template '{}' needs the parameter '{}'", key, name));

        _chain.push_back(key);
        // The root is expanded as if it stood at the top of a document, so its paths still start
        // at its own name. Substitution comes first: a nested copy with `parameters: { label:
        // $label }` already holds the real value when it is expanded.
        DataValue copy = Object(Substitute(found->root, arguments), "");
        _chain.pop_back();

        // The template's references to its own objects follow the copy to where it is placed.
        std::string ownPath = "/" + NameOf(copy);
        const DataValue* name = entry.Find("name");
        std::string placedPath = parentPath + "/" + (name && name->IsString() ? name->AsString() : NameOf(copy));
        if (placedPath != ownPath) Rebase(copy, ownPath, placedPath);

        // Must follow Rebase: the paths in these keys belong to the copy's own document and would
        // otherwise be moved along with the template's.
        LayOver(copy, entry);
        if (const DataValue* overrides = entry.Find("overrides")) {
            if (!overrides->IsMap()) Fail(overrides->Place(), "overrides is a map of paths below the root");
            for (const auto& [path, keys] : overrides->AsMap()) {
                if (!keys.IsMap()) Fail(keys.Place(), fmt::format("the override of '{}' is a map", path));
                DataValue* target = FindBelow(copy, path);
                if (!target) Fail(keys.Place(), fmt::format("template '{}' has no object '{}' to override", key, path));
                LayOver(*target, keys);
            }
        }
        return copy;
    }

    // Not owned; the library has to outlive the expander.
    TemplateLibrary& _templates;
    // Keys of the templates being expanded, outermost first. A throw leaves them in place, which
    // does no harm because the expander ends with its ExpandTemplates call.
    std::vector<std::string> _chain;
};

}  // namespace

SceneTemplate ReadSceneTemplate(const DataValue& file, std::string key) {
    if (!file.IsMap()) Fail(file.Place(), "a template is a map with `root` and optional `parameters`");
    SceneTemplate result;
    result.key = std::move(key);
    for (const auto& [name, value] : file.AsMap()) {
        if (name == "parameters") {
            if (!value.IsMap()) Fail(value.Place(), "parameters is a map of names and their defaults");
            result.parameters = value.AsMap();
        } else if (name == "root") {
            if (!value.IsMap()) Fail(value.Place(), "root is one object");
            result.root = value;
        } else {
            Fail(value.Place(), fmt::format("unknown key '{}' of a template (root, parameters)", name));
        }
    }
    // Reached only when the `root` key is absent, since a root that is no map has already failed
    // in the loop.
    if (result.root.IsNull()) Fail(file.Place(), "a template needs a root object");
    // Waits until the loop is done because `root` may be written before `parameters`.
    CheckParameters(result.root, result.parameters, result.key);
    return result;
}

DataValue ExpandTemplates(const DataValue& objects, TemplateLibrary& templates) {
    return Expander(templates).List(objects, "");
}

}  // namespace engine
