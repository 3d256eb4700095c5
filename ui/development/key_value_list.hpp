#pragma once
// A list of key and value rows, each editable and copyable, kept in order of adding. At most one
// row counts per key when the list is read; adding a key that has a row updates that row.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class InputField;
class SceneObject;
template <class T>
class FieldTable;
}  // namespace engine

namespace ui::development {

class KeyValueView : public engine::Component {
public:
    using Pair = std::pair<std::string, std::string>;
    static constexpr std::string_view LogTag = "KeyValueView";

    ~KeyValueView() override;
    static void Fields(engine::FieldTable<KeyValueView>& t);
    // The row's two inputs and its copy button; it listens to them from now until it is destroyed.
    void Bind(engine::InputField& key, engine::InputField& value, engine::Button& copy);

    const Pair& Model() const noexcept { return _model; }
    void SetModel(Pair model);
    void Set(const std::string& key, const std::string& value);
    void SetKey(const std::string& key);
    void SetValue(const std::string& value);
    void SetKeyReadOnly(bool readOnly);
    void SetValueReadOnly(bool readOnly);
    // "key: value" on the clipboard, and in the developer log.
    void CopyKeyAndValueToBuffer();

protected:
    // Authored with its inputs and copy button: listens to them as Bind does.
    void OnCreated() override;

private:
    void OnKeyEdited(const std::string& key);
    void OnValueEdited(const std::string& value);

    engine::Handle<engine::InputField> _key;
    engine::Handle<engine::InputField> _value;
    engine::Handle<engine::Button> _copyButton;
    std::vector<std::function<void()>> _unbind;
    Pair _model;
};

class KeyValueListView : public engine::Component {
public:
    // Makes one row under the given parent.
    using RowTemplate = std::function<KeyValueView&(engine::SceneObject& content)>;

    RowTemplate rowTemplate;
    engine::Handle<engine::SceneObject> content;
    static void Fields(engine::FieldTable<KeyValueListView>& t);

    void Add(const std::string& key, const std::string& value, bool keyReadOnly, bool valueReadOnly);
    void Remove(const std::string& key);
    void RemoveLast();
    void RemoveAll();
    // Key to value of the rows with a key, a later row's value over an earlier one's.
    std::map<std::string, std::string> Get() const;
    size_t Count() const noexcept { return _keyValueViews.size(); }
    KeyValueView& Row(size_t index) const;

private:
    std::vector<engine::Handle<KeyValueView>> _keyValueViews;
};

}  // namespace ui::development
