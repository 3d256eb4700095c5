/*
 * Shows the app's settings as JSON and lets a tester override them through the development source.
 * RefreshConfigs collects the chosen sources, merges them into one text and splits it back into
 * _currentConfigs and _currentKeys; UpdateText then puts the whole text or one key's value on
 * screen. Save compares what is shown with _currentConfigs and stores just the differences.
 * Construct has to run before the panel is used, and Show connects the controls and reads the
 * sources anew. Register builds the panel's objects.
 */
#include "ui/development/configs_development_view.hpp"

#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/window/clipboard.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/common/paragraph_text_splitter.hpp"
#include "foundation/log/dev_log.hpp"
#include "services/remote_configs/configs_sources_factory.hpp"
#include "services/remote_configs/firebase_remote_configs_source.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/large_text_view.hpp"

#include <fmt/format.h>

namespace ui::development {

namespace rc = services::remote_configs;
using foundation::DevLog;

namespace {

// The JSON form of an empty string, two quote characters. It stands in for a blank value in the
// merged text and on the panel, and the merge passes over values equal to it.
constexpr std::string_view EmptyJsonText = "\"\"";

// A stored value as the text the panel shows and compares.
std::string ConfigValueText(const rc::ConfigValue& value) {
    // A text is returned bare, without JSON quotes; JSON is returned as its compact dump.
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* json = std::get_if<rc::ConfigJson>(&value)) return json->dump();
    return {};  // a typed record has no text of its own
}

ConfigsDevelopmentView::Configs TextsOf(const rc::ConfigData& data) {
    ConfigsDevelopmentView::Configs configs;
    for (const auto& [key, value] : data) configs.emplace(key, ConfigValueText(value));
    return configs;
}

// A value as it goes into the merged text: its JSON as it stands, or, for a plain text that is no
// JSON (a text setting stored bare), that text as a JSON string.
std::string RawJsonOf(const std::string& value) {
    // For example 12 and {"a":1} go in as they stand, hello becomes "hello" with quotes, and a
    // blank value becomes a pair of quotes, since nothing after a colon would break the JSON.
    if (value.empty()) return std::string(EmptyJsonText);
    auto parsed = foundation::ParseOutsideJsonOrDiscarded<rc::ConfigJson>(value);
    return parsed.is_discarded() ? rc::ConfigJson(value).dump() : value;
}

// Indexed by the ConfigsSource value for both the title and the dropdown, so the order here has to
// match that enum.
constexpr std::string_view SourceNames[] = {"Relevant", "Firebase", "Default"};

}  // namespace

// The checks are optional: without a registered factory an empty one is passed on, and the Tests
// button then logs an error.
void ConfigsDevelopmentView::Construct(engine::Container& container) {
    auto tests = container.TryResolve<ConfigsTestsFactory>();
    Construct(container.Resolve<std::shared_ptr<rc::IConfigsProvider>>(), tests ? *tests : ConfigsTestsFactory{});
}

// Resets the panel to the merged view of all keys. Throws without a provider, and also when the
// provider has no development source, because Save and Reset use that source without a null check.
void ConfigsDevelopmentView::Construct(std::shared_ptr<rc::IConfigsProvider> configsProvider,
                                       const ConfigsTestsFactory& testsFactory) {
    if (!configsProvider) throw std::invalid_argument("configsProvider can`t be null");
    _configsProvider = std::move(configsProvider);
    // Uses the member, since the parameter was moved from on the line before.
    _configsTestsInvoker = testsFactory.make ? testsFactory.make(_configsProvider) : nullptr;
    _currentConfigsSourceType = ConfigsSource::Relevant;
    _currentViewType = ViewType::All;
    _configSources = _configsProvider->Sources();
    _developmentConfigsSource = nullptr;
    // If the provider lists more than one development source, the last one is used.
    for (const auto& source : _configSources)
        if (auto development = std::dynamic_pointer_cast<rc::DevelopmentConfigsSource>(source))
            _developmentConfigsSource = std::move(development);
    if (!_developmentConfigsSource) throw std::logic_error("The configs provider has no development configs source");
}

// Connects the controls and reads the sources again at each opening, keeping the view and source
// chosen before.
void ConfigsDevelopmentView::Show() {
    DevelopmentView::Show();
    Listen(true);
    UpdateViewType(_currentViewType);
}

void ConfigsDevelopmentView::Hide() {
    DevelopmentView::Hide();
    Listen(false);
}

// The click handlers and the waiting fill task both use this panel, so both have to end with it.
void ConfigsDevelopmentView::OnDestroyed() {
    Listen(false);
    if (_fill && !_fill->IsDone()) _fill->Cancel();
}

// Drops the old subscriptions in either case, so calling it twice with true still leaves one
// handler per control.
void ConfigsDevelopmentView::Listen(bool listen) {
    for (auto& unbind : _unbind) unbind();
    _unbind.clear();
    if (!listen) return;
    // Takes a member function and stores the matching removal. A handle that is empty, or whose
    // button has since been destroyed, is skipped.
    auto onClick = [this](const engine::Handle<engine::Button>& button, void (ConfigsDevelopmentView::*handler)()) {
        auto* held = button.TryGet();
        if (!held) return;
        auto id = held->Clicked.Add([this, handler] { (this->*handler)(); });
        _unbind.push_back([button, id] {
            if (auto* still = button.TryGet()) still->Clicked.Remove(id);
        });
    };
    onClick(_save, &ConfigsDevelopmentView::SaveClicked);
    onClick(_copy, &ConfigsDevelopmentView::CopyClicked);
    onClick(_paste, &ConfigsDevelopmentView::PasteClicked);
    onClick(_reset, &ConfigsDevelopmentView::ResetClicked);
    onClick(_clear, &ConfigsDevelopmentView::ClearClicked);
    onClick(_tests, &ConfigsDevelopmentView::TestsClicked);
    auto onChange = [this](const engine::Handle<engine::Dropdown>& dropdown,
                           void (ConfigsDevelopmentView::*handler)(int)) {
        auto* held = dropdown.TryGet();
        if (!held) return;
        auto id = held->ValueChanged.Add([this, handler](int index) { (this->*handler)(index); });
        _unbind.push_back([dropdown, id] {
            if (auto* still = dropdown.TryGet()) still->ValueChanged.Remove(id);
        });
    };
    onChange(_sources, &ConfigsDevelopmentView::SourceChanged);
    onChange(_viewType, &ConfigsDevelopmentView::ViewTypeChanged);
}

// Switches between the whole text and a single key. The type is stored first because
// RefreshConfigs reads it to decide whether to put up the whole text itself.
void ConfigsDevelopmentView::UpdateViewType(ViewType viewType) {
    _currentViewType = viewType;
    if (auto* list = _viewType.TryGet()) list->SetValue(static_cast<int>(viewType), false);
    if (viewType == ViewType::Keys) {
        // Refreshing comes first, as the key list is made from the merged settings of the source
        // last chosen in the All view.
        RefreshConfigs();
        // With no keys the source list and the text stay as they were.
        if (_currentKeys.empty()) {
            DevLog::LogError(LogTag, "There are no configs to show by key");
            return;
        }
        // The first key is selected each time, so entering this view or resetting in it loses the
        // earlier selection.
        _currentKey = _currentKeys.front();
        SetSources(_currentKeys, 0);
        UpdateText(_currentConfigs[_currentKey]);
    } else {
        // The same dropdown now lists the sources again. RefreshConfigs puts up the text by itself
        // in this view.
        SetSources({SourceNames, SourceNames + std::size(SourceNames)}, static_cast<int>(_currentConfigsSourceType));
        RefreshConfigs();
    }
}

void ConfigsDevelopmentView::SetSources(const std::vector<std::string>& texts, int selected) {
    auto* dropdown = _sources.TryGet();
    if (!dropdown) return;
    dropdown->SetOptions(texts);
    dropdown->SetValue(selected, false);
}

// One dropdown has two meanings: an index into _currentKeys in the Keys view, and a ConfigsSource
// value otherwise. An index outside the list is ignored.
void ConfigsDevelopmentView::SourceChanged(int index) {
    if (_currentViewType == ViewType::Keys) {
        if (index < 0 || index >= static_cast<int>(_currentKeys.size())) return;
        _currentKey = _currentKeys[static_cast<size_t>(index)];
        UpdateText(_currentConfigs[_currentKey]);
    } else {
        if (index < 0 || index >= static_cast<int>(std::size(SourceNames))) return;
        _currentConfigsSourceType = static_cast<ConfigsSource>(index);
        RefreshConfigs();
    }
}

// Casts the index after checking it, so other values never become a ViewType.
void ConfigsDevelopmentView::ViewTypeChanged(int index) {
    if (index == static_cast<int>(ViewType::All) || index == static_cast<int>(ViewType::Keys))
        UpdateViewType(static_cast<ViewType>(index));
}

void ConfigsDevelopmentView::SetButtonShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (auto* held = button.TryGet()) held->Owner().SetActive(shown);
}

// Reads the chosen sources and rebuilds the merged text, the settings and the keys. The buttons
// and the title change before the merge, so they follow the new source even when the merge fails.
void ConfigsDevelopmentView::RefreshConfigs() {
    std::vector<Configs> sources;
    switch (_currentConfigsSourceType) {
        case ConfigsSource::Default:
            sources = {GetConfigsFromDefaults()};
            break;
        case ConfigsSource::Firebase:
            sources = {GetConfigsFromFirebase()};
            break;
        case ConfigsSource::Relevant:
            // The order is the precedence: a remote value replaces a default, and a development
            // value replaces both.
            sources = {GetConfigsFromDefaults(), GetConfigsFromFirebase(), GetConfigsFromDevelopment()};
            break;
    }
    const bool relevant = _currentConfigsSourceType == ConfigsSource::Relevant;
    // Saving, resetting and pasting work on the development source, which is part of the merged
    // view alone, so they are hidden for a single source.
    SetButtonShown(_save, relevant);
    SetButtonShown(_reset, relevant);
    SetButtonShown(_paste, relevant);
    SetButtonShown(_clear, IsInputAvailable());
    if (auto* title = _title.TryGet())
        title->SetText(fmt::format("Config Source: {}", SourceNames[static_cast<int>(_currentConfigsSourceType)]));
    std::string json;
    Configs configs;
    try {
        // Both results go into locals first, so an exception leaves _currentConfigs and
        // _currentKeys as a matching pair.
        json = GetJsonFromConfigsSources(sources);
        configs = DeserializeJson(json);
    } catch (const std::exception&) {
        // The panel keeps what it showed.
        DevLog::LogException(LogTag, std::current_exception());
        return;
    }
    _currentConfigs = std::move(configs);
    // Filled in the order of the settings; SourceChanged relies on a dropdown index meaning the
    // same place in this list.
    _currentKeys.clear();
    for (const auto& [key, value] : _currentConfigs) _currentKeys.push_back(key);
    // In the Keys view the caller chooses a key and puts up its value.
    if (_currentViewType == ViewType::All) UpdateText(json);
}

// A failure is logged and gives an empty set, so the merged view can still show the other sources.
ConfigsDevelopmentView::Configs ConfigsDevelopmentView::GetConfigsFromDefaults() const {
    try {
        // The shipped defaults that the remote source falls back to, as the app started with them;
        // the platform's settings asset only where the provider has no remote source.
        for (const auto& source : _configSources)
            if (auto remote = std::dynamic_pointer_cast<rc::FirebaseRemoteConfigsSource>(source))
                if (auto shipped =
                        std::dynamic_pointer_cast<const rc::DefaultConfigsSource>(remote->DefaultConfigSource()))
                    return TextsOf(shipped->Data());
        return TextsOf(rc::ConfigsSourcesFactory::LoadDefaultConfigs());
    } catch (const std::exception&) {
        DevLog::LogException(LogTag, std::current_exception());
        return {};
    }
}

// Takes the values of the first remote source; without one the result is empty and adds nothing to
// a merge.
ConfigsDevelopmentView::Configs ConfigsDevelopmentView::GetConfigsFromFirebase() const {
    for (const auto& source : _configSources)
        if (auto remote = std::dynamic_pointer_cast<rc::FirebaseRemoteConfigsSource>(source))
            return remote->RemoteValues();
    return {};
}

ConfigsDevelopmentView::Configs ConfigsDevelopmentView::GetConfigsFromDevelopment() const {
    return _developmentConfigsSource ? TextsOf(_developmentConfigsSource->Data()) : Configs{};
}

// Merges from left to right into one indented JSON text. A later value replaces an earlier one,
// but a blank one does not. With defaults a = 1, b = 2 and remote a blank, b = 3, the result has a
// = 1 and b = 3.
std::string ConfigsDevelopmentView::GetJsonFromConfigsSources(const std::vector<Configs>& sources) {
    // A list instead of a map, so keys keep the order in which they were first met; a replaced
    // value stays in its key's place.
    std::vector<std::pair<std::string, std::string>> merged;
    for (const auto& source : sources)
        for (const auto& [key, value] : source) {
            // Passed over entirely: it neither replaces a value nor adds its key. A blank text
            // differs, as it does add a key that is not there yet.
            if (value == EmptyJsonText) continue;
            auto found =
                std::find_if(merged.begin(), merged.end(), [&](const auto& pair) { return pair.first == key; });
            if (found == merged.end())
                merged.emplace_back(key, value);
            else if (!value.empty())
                found->second = value;
        }
    std::string text = "{\n";
    for (const auto& [key, value] : merged)
        text += fmt::format("{}: {},", rc::ConfigJson(key).dump(), RawJsonOf(value));
    // Takes off the comma after the last pair. With no pairs the last character is the line break,
    // hence the check.
    if (!merged.empty()) text.pop_back();
    text += "\n}";
    // Parsing the joined text checks it as a whole, and the dump indents it by four spaces.
    return foundation::ParseOutsideJson<rc::ConfigJson>(text).dump(4);
}

// The way back from text to one value per key. A string loses its quotes and other values become
// compact JSON, so "on" gives on and { "a": 1 } gives {"a":1}. Save compares in this form, so
// spacing outside strings makes no difference.
ConfigsDevelopmentView::Configs ConfigsDevelopmentView::DeserializeJson(const std::string& json) {
    auto parsed = foundation::ParseOutsideJson<rc::ConfigJson>(json);
    // A list or a bare number has no keys to store, so it is refused; RefreshConfigs and
    // SaveClicked catch and log this.
    if (!parsed.is_object()) throw std::invalid_argument("The configs text is not a JSON object");
    Configs configs;
    for (const auto& [key, value] : parsed.items())
        configs[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return configs;
}

// Stores the text and shows it either as scrolling read-only text or in the input field, with the
// other one switched off. A blank text is stored as two quotes, so _currentJson is not empty
// afterwards.
void ConfigsDevelopmentView::UpdateText(const std::string& text) {
    _currentJson = text.empty() ? std::string(EmptyJsonText) : text;
    if (!IsInputAvailable()) {
        if (auto* root = _configsViewRoot.TryGet()) root->SetActive(true);
        if (auto* input = _input.TryGet()) input->Owner().SetActive(false);
        // Goes back to the top, as the new text may be shorter than the old scroll position.
        if (auto* scroll = _configsScrollView.TryGet()) scroll->SetNormalizedPosition({0, 1});
        if (auto* loading = _configsLoadingView.TryGet()) loading->SetActive(true);
        // An earlier fill still waiting would otherwise put its older parts on screen and take the
        // loading cover away too soon.
        if (_fill && !_fill->IsDone()) _fill->Cancel();
        // Long text is handed over in parts of limited length instead of as one piece.
        _fill = FillTextLater(foundation::ParagraphTextSplitter(MaxCharactersPerPart).SplitText(_currentJson));
    } else {
        if (auto* root = _configsViewRoot.TryGet()) root->SetActive(false);
        if (auto* input = _input.TryGet()) {
            input->Owner().SetActive(true);
            input->SetTextWithoutNotify(_currentJson);
        }
    }
}

engine::Task<> ConfigsDevelopmentView::FillTextLater(std::vector<std::string> parts) {
    // The wait leaves time for the loading cover to appear before the text is set. It runs on
    // unscaled time, so a changed time scale does not alter it.
    co_await engine::DelayUnscaled(FillDelaySeconds);
    // The handles are looked up after the wait, since the objects may have gone during it.
    if (auto* text = _configsText.TryGet()) text->SetText(parts);
    if (auto* loading = _configsLoadingView.TryGet()) loading->SetActive(false);
}

// Finds what differs from _currentConfigs and saves just that. In the Keys view it looks at the
// one selected key, in the All view at each key of the text. A key missing from the text is not
// taken as a removal.
void ConfigsDevelopmentView::SaveClicked() {
    if (_currentJson.empty()) {
        DevLog::LogMessage(LogTag, "Can`t save empty configs!");
        return;
    }
    try {
        Configs changes;
        if (_currentViewType == ViewType::Keys) {
            auto* input = _input.TryGet();
            // Reads the field itself, because typed changes are not copied into _currentJson.
            std::string value = IsInputAvailable() && input ? input->Text() : _currentJson;
            // The comparison has to come before the next line overwrites the old value; after
            // that, saving the same text again counts as no change.
            if (value != _currentConfigs[_currentKey]) changes.emplace(_currentKey, value);
            _currentConfigs[_currentKey] = value;
        } else {
            // Pasted text that is no JSON object throws here, before anything is saved, and is
            // logged below.
            for (const auto& [key, value] : DeserializeJson(_currentJson)) {
                auto found = _currentConfigs.find(key);
                if (found == _currentConfigs.end() || found->second != value) changes.emplace(key, value);
            }
        }
        if (changes.empty()) {
            DevLog::LogMessage(LogTag, "Can`t save, no changes!");
            return;
        }
        rc::ConfigJson file = rc::ConfigJson::object();
        std::string keys;
        for (const auto& [key, value] : changes) {
            // Each value is stored as a JSON string whatever its kind: 12 is written as "12".
            file[key] = value;
            keys += (keys.empty() ? "" : ", ") + key;
        }
        _developmentConfigsSource->SaveData(file.dump(4));
        DevLog::LogMessage(LogTag, "Configs saved!, changed or added configs: " + keys);
    } catch (const std::exception&) {
        DevLog::LogException(LogTag, std::current_exception());
    }
}

void ConfigsDevelopmentView::CopyClicked() {
    if (_currentJson.empty()) {
        DevLog::LogMessage(LogTag, "Can`t copy empty configs!");
        return;
    }
    engine::Clipboard::SetText(_currentJson);
    DevLog::LogMessage(LogTag, "Configs copied to clipboard!");
}

// Pasting also saves. UpdateText has to run first, since SaveClicked takes its text from
// _currentJson or from the input field, and UpdateText sets whichever one is in use.
void ConfigsDevelopmentView::PasteClicked() {
    std::string text = engine::Clipboard::Text();
    if (text.empty()) {
        DevLog::LogMessage(LogTag, "Can`t paste empty configs!");
        return;
    }
    UpdateText(text);
    DevLog::LogMessage(LogTag, "Configs paste from clipboard!");
    SaveClicked();
}

void ConfigsDevelopmentView::TestsClicked() {
    if (!_configsTestsInvoker) {
        DevLog::LogError(LogTag, "There are no configuration checks to run");
        return;
    }
    _configsTestsInvoker->Invoke();
}

// Deletes the development values, then reads the sources again so that remote and default values
// show through. If deleting throws, the panel is left as it was.
void ConfigsDevelopmentView::ResetClicked() {
    try {
        _developmentConfigsSource->DeleteData();
    } catch (const std::exception&) {
        DevLog::LogException(LogTag, std::current_exception());
        return;
    }
    UpdateViewType(_currentViewType);
    DevLog::LogMessage(LogTag, "Config is reset!");
}

// Empties the panel's text and stores nothing; the saved settings change when Save is pressed.
void ConfigsDevelopmentView::ClearClicked() {
    _currentJson.clear();
    UpdateText("");
    DevLog::LogMessage(LogTag, "Config is cleared!");
}

}  // namespace ui::development

namespace ui::development {

namespace {

using Kit = tools::KitDrawing;

// Makes one dropdown in the console's look, with no options and a blank caption; the caller places
// it and fills its list.
engine::Dropdown& ConfigsDropdown(engine::SceneObject& parent, const std::string& name,
                                  const engine::Ref<engine::FontLibrary>& fonts) {
    auto& object = Kit::Child(parent, name);
    const glm::vec4 color = ConsoleLook::Key();
    auto& face = Kit::Fill(object, color, Kit::RoundedSprite(20));
    auto& captionObject = Kit::Child(object, "Caption");
    Kit::Place(captionObject, {0, 0}, {1, 1}, {0, 0}, {-24, -8});
    auto& caption = ConsoleLook::WordsOn(captionObject, fonts, "", 26);
    auto& dropdown = object.AddComponent<engine::Dropdown>();
    dropdown.targetGraphic = &face;
    // The three resting states share one colour, so just a press, at 88 percent brightness,
    // changes the look.
    dropdown.colors.normal = dropdown.colors.highlighted = dropdown.colors.selected = color;
    dropdown.colors.pressed = {glm::vec3(color) * 0.88f, 1};
    face.color = color;  // the dropdown painted it in its first colours when it was added
    dropdown.captionText = engine::Handle<engine::UiText>(&caption);
    dropdown.fonts = fonts;
    dropdown.itemText.size = 26;
    dropdown.itemText.color = ConsoleLook::Words();
    dropdown.itemHeight = DebugConsole::TargetSize;
    dropdown.listColor = ConsoleLook::Card();
    dropdown.selectedItemColor = ConsoleLook::Chosen();
    return dropdown;
}

}  // namespace

// Stores a maker under PanelPath that builds the whole panel when it is run. It captures the fonts
// and the screen function by value, since they are used after this call has returned.
void ConfigsDevelopmentView::Register(engine::Ref<engine::FontLibrary> fonts,
                                      std::function<glm::ivec2()> screenPixels) {
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float Inset = 24, Gap = 12, KeyWidth = 130, SourcesWidth = 300, ViewWidth = 180;
            const float key = DebugConsole::TargetSize;
            auto& root = scene.CreateObject("Configs");
            auto& canvas = root.AddComponent<engine::Canvas>();
            canvas.sort.order = DebugConsole::CanvasOrder;
            auto& scaler = root.AddComponent<engine::CanvasScaler>();
            scaler.referenceResolution = Kit::ReferenceResolution;
            scaler.mode = engine::ScaleMode::ScaleWithShorterSide;
            canvas.Fit(screenPixels());
            auto& view = Kit::Child(root, "Card");
            Kit::Place(view, {0, 0}, {1, 1}, {0, 0}, {-2 * Inset, -2 * Inset});
            Kit::Fill(view, ConsoleLook::Card(), Kit::RoundedSprite(20));

            // The top row: the title, the view and source lists, the close key.
            auto& top = Kit::Child(view, "Top");
            // The row's centre lies 24 + key / 2 below the card's upper edge, so the row starts 24
            // from it.
            Kit::Place(top, {0, 1}, {1, 1}, {0, -Inset - key / 2}, {-2 * Inset, key});
            auto& titleObject = Kit::Child(top, "Title");
            // The space kept for the controls at the right: 180 + 300 + 130 + 36 = 646. The title
            // gives up that width and moves left by half of it, so its left edge stays in place.
            const float lists = ViewWidth + SourcesWidth + KeyWidth + 3 * Gap;
            Kit::Place(titleObject, {0, 0}, {1, 1}, {-lists / 2, 0}, {-lists, 0});
            auto& title = ConsoleLook::WordsOn(titleObject, fonts, "", 30, true);
            auto& viewType = ConfigsDropdown(top, "ViewType", fonts);
            // Measured from the right edge, this list runs from 646 to 466, the sources from 442
            // to 142 and the close key from 130 to 0.
            Kit::Place(viewType.Owner(), {1, 0.5f}, {1, 0.5f}, {-lists + ViewWidth / 2, 0}, {ViewWidth, key});
            // ViewTypeChanged casts the chosen index to ViewType, so the options have to follow
            // that enum's order.
            viewType.SetOptions({"All", "Keys"});
            viewType.SetValue(0, false);
            auto& sources = ConfigsDropdown(top, "Sources", fonts);
            Kit::Place(sources.Owner(), {1, 0.5f}, {1, 0.5f}, {-KeyWidth - Gap - SourcesWidth / 2, 0},
                       {SourcesWidth, key});
            auto& close = ConsoleLook::KeyOn(top, "CloseButton", "Close", ConsoleLook::Key(), fonts);
            Kit::Place(close.Owner(), {1, 0.5f}, {1, 0.5f}, {-KeyWidth / 2, 0}, {KeyWidth, key});

            // The bottom row: the actions.
            auto& keys = Kit::Child(view, "Buttons");
            Kit::Place(keys, {0, 0}, {1, 0}, {0, Inset + key / 2}, {-2 * Inset, key});
            float x = 0;
            // Places a key at the running x and moves x on by 130 + 12 = 142, so the centres are
            // at 65, 207, 349 and so on. The order of the calls below is therefore the order on
            // screen.
            auto action = [&](const std::string& name, const std::string& caption, glm::vec4 color) -> engine::Button& {
                auto& button = ConsoleLook::KeyOn(keys, name, caption, color, fonts);
                Kit::Place(button.Owner(), {0, 0.5f}, {0, 0.5f}, {x + KeyWidth / 2, 0}, {KeyWidth, key});
                x += KeyWidth + Gap;
                return button;
            };
            auto& save = action("SaveButton", "Save", ConsoleLook::Chosen());
            auto& copy = action("CopyButton", "Copy", ConsoleLook::Key());
            auto& paste = action("PasteButton", "Paste", ConsoleLook::Key());
            auto& reset = action("ResetButton", "Reset", ConsoleLook::Key());
            auto& clear = action("ClearButton", "Clear", ConsoleLook::Key());
            auto& tests = action("TestsButton", "Tests", ConsoleLook::Key());

            // Between them the settings: read-only text that scrolls, or the input of one key.
            const float middleHeight = 2 * key + 4 * Inset;
            auto& configsRoot = Kit::Child(view, "ConfigsView");
            // Each row takes 24 + key + 24 from the card's height. Leaving out twice that, around
            // the middle, keeps the text 24 clear of both rows.
            Kit::Place(configsRoot, {0, 0}, {1, 1}, {0, 0}, {-2 * Inset, -middleHeight});
            Kit::Fill(configsRoot, Kit::Hex(0xFFFFFF), Kit::RoundedSprite(16));
            auto& viewport = Kit::Child(configsRoot, "Viewport");
            Kit::Place(viewport, {0, 0}, {1, 1}, {0, 0}, {-32, -24});
            viewport.AddComponent<engine::RectMask>();
            Kit::Fill(viewport, glm::vec4(1, 1, 1, 0), nullptr);  // catches the drags between lines
            auto& content = Kit::Child(viewport, "Content");
            auto& contentRect = Kit::Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 0});
            // With its pivot at the top the content grows downwards when the fitter changes its
            // height, so the first line stays in place.
            contentRect.SetPivot({0.5f, 1});
            content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
            content.AddComponent<engine::VerticalLayoutGroup>().childForceExpandHeight = false;
            auto& scroll = configsRoot.AddComponent<engine::ScrollRect>();
            scroll.content = &contentRect;
            scroll.viewport = viewport.GetComponent<engine::RectTransform>();
            scroll.horizontal = false;
            auto& cellObject = Kit::Child(content, "Cell");
            cellObject.AddComponent<engine::RectTransform>();
            auto& cellText = cellObject.AddComponent<engine::UiText>(fonts);
            engine::TextSettings cellSettings;
            cellSettings.size = 22;
            cellSettings.color = Kit::Hex(0x1C1C1E);
            // Settings may hold markup tags as part of their values; they are shown as written.
            cellSettings.richText = false;
            cellText.SetSettings(cellSettings);
            auto& cell = cellObject.AddComponent<tools::TextLinkHandler>();
            // Kept inactive, as it serves as the cell given to the large text view below and shows
            // no text of its own.
            cellObject.SetActive(false);
            auto& large = content.AddComponent<tools::LargeTextView>();
            large.emptyTextCell = &cell;
            auto& loading = Kit::Child(configsRoot, "Loading");
            Kit::Place(loading, {0, 0}, {1, 1});
            // An opaque cover over the text area; UpdateText switches it on and FillTextLater
            // takes it off.
            Kit::Fill(loading, Kit::Hex(0xFFFFFF), Kit::RoundedSprite(16));
            auto& loadingWords = Kit::Child(loading, "Words");
            Kit::Place(loadingWords, {0, 0}, {1, 1});
            auto& loadingText = ConsoleLook::WordsOn(loadingWords, fonts, "Loading\u2026", 30);
            // Takes the settings made by WordsOn and changes the colour alone, as these words
            // stand on white and not on the card.
            auto loadingSettings = loadingText.Settings();
            loadingSettings.color = Kit::Hex(0x1C1C1E);
            loadingText.SetSettings(loadingSettings);

            auto& inputObject = Kit::Child(view, "Input");
            // The same area as the scrolling text; UpdateText keeps just one of the two active.
            Kit::Place(inputObject, {0, 0}, {1, 1}, {0, 0}, {-2 * Inset, -middleHeight});
            Kit::Fill(inputObject, Kit::Hex(0xFFFFFF), Kit::RoundedSprite(16));
            auto& inputText = Kit::Child(inputObject, "Text");
            Kit::Place(inputText, {0, 0}, {1, 1}, {0, 0}, {-32, -24});
            auto& typed = inputText.AddComponent<engine::UiText>(fonts);
            // Starts from the cell's settings, so the dark colour and the plain-text rule hold for
            // the input too.
            engine::TextSettings typedSettings = cellSettings;
            typedSettings.size = 26;
            typedSettings.vertical = engine::VerticalAlignment::Top;
            typed.SetSettings(typedSettings);
            typed.raycastTarget = false;
            auto& input = inputObject.AddComponent<engine::InputField>();
            input.textComponent = engine::Handle<engine::UiText>(&typed);
            input.lineType = engine::LineType::MultiLine;
            inputObject.SetActive(false);

            // Here the handles are just filled in; the buttons and lists start to work when Show
            // calls Listen.
            auto& panel = root.AddComponent<ConfigsDevelopmentView>();
            panel.View = engine::Handle<engine::SceneObject>(&view);
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            panel._title = engine::Handle<engine::UiText>(&title);
            panel._input = engine::Handle<engine::InputField>(&input);
            panel._save = engine::Handle<engine::Button>(&save);
            panel._copy = engine::Handle<engine::Button>(&copy);
            panel._paste = engine::Handle<engine::Button>(&paste);
            panel._reset = engine::Handle<engine::Button>(&reset);
            panel._clear = engine::Handle<engine::Button>(&clear);
            panel._tests = engine::Handle<engine::Button>(&tests);
            panel._sources = engine::Handle<engine::Dropdown>(&sources);
            panel._viewType = engine::Handle<engine::Dropdown>(&viewType);
            panel._configsViewRoot = engine::Handle<engine::SceneObject>(&configsRoot);
            panel._configsScrollView = engine::Handle<engine::ScrollRect>(&scroll);
            panel._configsText = engine::Handle<tools::LargeTextView>(&large);
            panel._configsLoadingView = engine::Handle<engine::SceneObject>(&loading);
            return panel;
        });
}

}  // namespace ui::development
