/*
 * Shows pairs of strings as editable rows and reads the edited pairs back. A row keeps its pair in
 * _model: typing reaches it through the inputs' ValueChanged events, while SetModel writes model
 * and inputs together without raising them. The list holds handles to its rows, so a row destroyed
 * elsewhere is passed over when pairs are searched or read. Rows are found by the key in their
 * model, so editing a key changes which row Add and Remove find.
 */
#include "ui/development/key_value_list.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/window/clipboard.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>

namespace ui::development {

// The callbacks capture this, so they are taken off before the row is gone. An input or button
// that went first is skipped, its handle giving null.
KeyValueView::~KeyValueView() {
    for (auto& unbind : _unbind) unbind();
}

void KeyValueView::Bind(engine::InputField& key, engine::InputField& value, engine::Button& copy) {
    _key = engine::Handle<engine::InputField>(&key);
    _value = engine::Handle<engine::InputField>(&value);
    _copyButton = engine::Handle<engine::Button>(&copy);
    auto keyId = key.ValueChanged.Add([this](const std::string& text) { OnKeyEdited(text); });
    auto valueId = value.ValueChanged.Add([this](const std::string& text) { OnValueEdited(text); });
    auto copyId = copy.Clicked.Add([this] { CopyKeyAndValueToBuffer(); });
    _unbind.push_back([handle = _key, keyId] {
        if (auto* held = handle.TryGet()) held->ValueChanged.Remove(keyId);
    });
    _unbind.push_back([handle = _value, valueId] {
        if (auto* held = handle.TryGet()) held->ValueChanged.Remove(valueId);
    });
    _unbind.push_back([handle = _copyButton, copyId] {
        if (auto* held = handle.TryGet()) held->Clicked.Remove(copyId);
    });
}

void KeyValueView::OnCreated() {
    auto* key = _key.TryGet();
    auto* value = _value.TryGet();
    auto* copy = _copyButton.TryGet();
    // A row already bound from code keeps its listeners: binding again would add a second set and
    // copy twice per click.
    if (key && value && copy && _unbind.empty()) Bind(*key, *value, *copy);
}

void KeyValueView::SetModel(Pair model) {
    _model = std::move(model);
    Set(_model.first, _model.second);
}

// Changes only what the inputs show; Model() keeps the old pair until SetModel or an edit.
void KeyValueView::Set(const std::string& key, const std::string& value) {
    SetKey(key);
    SetValue(value);
}

void KeyValueView::SetKey(const std::string& key) {
    if (auto* input = _key.TryGet()) input->SetTextWithoutNotify(key);
}

void KeyValueView::SetValue(const std::string& value) {
    if (auto* input = _value.TryGet()) input->SetTextWithoutNotify(value);
}

void KeyValueView::SetKeyReadOnly(bool readOnly) {
    if (auto* input = _key.TryGet()) input->SetInteractable(!readOnly);
}

void KeyValueView::SetValueReadOnly(bool readOnly) {
    if (auto* input = _value.TryGet()) input->SetInteractable(!readOnly);
}

void KeyValueView::OnKeyEdited(const std::string& key) {
    SetKey(key);
    // Clearing the key drops the value from the model too, and Get then leaves the row out.
    _model = key.empty() ? Pair{} : Pair{key, _model.second};
}

void KeyValueView::OnValueEdited(const std::string& value) {
    SetValue(value);
    _model = {_model.first, value};
}

void KeyValueView::CopyKeyAndValueToBuffer() {
    auto* key = _key.TryGet();
    auto* value = _value.TryGet();
    // Reads the inputs, not the model, so text put there by Set is copied too. A missing input
    // counts as empty.
    std::string text = (key ? key->Text() : std::string()) + ": " + (value ? value->Text() : std::string());
    engine::Clipboard::SetText(text);
    foundation::DevLog::LogMessage(LogTag, "Data copied to buffer: '" + text + "'");
}

void KeyValueListView::Add(const std::string& key, const std::string& value, bool keyReadOnly, bool valueReadOnly) {
    KeyValueView* row = nullptr;
    // The first row with this key is reused: adding a=1 and then a=2 leaves one row holding 2.
    for (auto& handle : _keyValueViews)
        if (auto* held = handle.TryGet(); held && held->Model().first == key) {
            row = held;
            break;
        }
    if (!row) {
        auto* parent = content.TryGet();
        // rowTemplate must be set by now, as calling an empty std::function throws
        // std::bad_function_call.
        row = &rowTemplate(parent ? *parent : Owner());
        _keyValueViews.emplace_back(row);
    }
    row->SetModel({key, value});
    row->SetKeyReadOnly(keyReadOnly);
    row->SetValueReadOnly(valueReadOnly);
}

void KeyValueListView::Remove(const std::string& key) {
    auto found = std::find_if(_keyValueViews.begin(), _keyValueViews.end(), [&](const auto& handle) {
        auto* held = handle.TryGet();
        return held && held->Model().first == key;
    });
    if (found == _keyValueViews.end()) return;
    // The search accepted only a handle that still has its row, so Get finds one. Destroying comes
    // before erase, which invalidates the iterator.
    found->Get().Owner().Destroy();
    _keyValueViews.erase(found);
}

void KeyValueListView::RemoveLast() {
    if (_keyValueViews.empty()) return;
    if (auto* held = _keyValueViews.back().TryGet()) held->Owner().Destroy();
    _keyValueViews.pop_back();
}

void KeyValueListView::RemoveAll() {
    for (auto& handle : _keyValueViews)
        if (auto* held = handle.TryGet()) held->Owner().Destroy();
    _keyValueViews.clear();
}

std::map<std::string, std::string> KeyValueListView::Get() const {
    std::map<std::string, std::string> pairs;
    for (const auto& handle : _keyValueViews)
        if (auto* held = handle.TryGet(); held && !held->Model().first.empty())
            pairs[held->Model().first] = held->Model().second;
    return pairs;
}

// An index of Count() or more throws std::out_of_range.
KeyValueView& KeyValueListView::Row(size_t index) const { return _keyValueViews.at(index).Get(); }

}  // namespace ui::development
