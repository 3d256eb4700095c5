/*
 * Gives the debug console tools that change or show the app's state. The features do their work in
 * Invoke, while the environment switcher returns an option whose callbacks read and write
 * BackendConfig directly. DataCleaner deletes only where AppDataFolder finds its marker file, so
 * that file must be there before a wipe can happen. DeviceInfo registers a builder that makes the
 * panel and its list, then fills the rows from the device data.
 */
#include "ui/development/development_services.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/app_state/backend_config.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "services/device_data/platform_device_data.hpp"
#include "services/web/rest_api.hpp"
#include "ui/development/key_value_list.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <fstream>

namespace ui::development {

namespace {

using Kit = tools::KitDrawing;
using services::device_data::AndroidDeviceData;
using services::device_data::IOSDeviceData;

// Picks one of two words and colours it for the log: Coloured(false, "Success", "Fail") gives Fail
// between red colour tags.
std::string Coloured(bool good, std::string_view yes, std::string_view no) {
    return good ? "<color=green>" + std::string(yes) + "</color>" : "<color=red>" + std::string(no) + "</color>";
}

}  // namespace

// A marked folder passes at once, even when it has filled up since; an unmarked one must be an
// existing, empty directory.
bool AppDataFolder::MarkIfEmpty(const std::filesystem::path& folder) {
    if (IsMarked(folder)) return true;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error) || !std::filesystem::is_empty(folder, error) || error)
        return false;
    std::ofstream(folder / MarkerName) << "This folder holds the app's data; the app may delete what is in it.\n";
    // Asks the disk again instead of relying on the write: if the stream could not open, as in a
    // read-only folder, there is no marker and the result is false.
    return IsMarked(folder);
}

// A missing marker, a directory of that name and a failed lookup all give false, without an
// exception.
bool AppDataFolder::IsMarked(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / MarkerName, error);
}

ConsoleOptionPtr BackendEnvironmentSwitcher::Option() {
    using foundation::BackendConfig;
    using foundation::BackendEnvironmentType;
    // Both lists are filled in the same pass, so an index into names is also the index of its
    // value; the two callbacks below depend on this.
    std::vector<std::string> names;
    std::vector<BackendEnvironmentType> values;
    for (const auto& member : engine::TableOfEnum<BackendEnvironmentType>().Members()) {
        names.emplace_back(member.name);
        values.push_back(static_cast<BackendEnvironmentType>(member.value));
    }
    // The callbacks capture values by copy because the local vector is gone once Option returns.
    return ConsoleOption::Value(
        "Environment", names,
        [values] {
            auto current = BackendConfig::Environment();
            for (size_t index = 0; index < values.size(); ++index)
                if (values[index] == current) return index;
            // An environment that is not among the enum's members shows as the first name.
            return size_t{0};
        },
        [values](size_t chosen) { BackendConfig::SetEnvironment(values.at(chosen)); }, "Backend", 0);
}

DataCleaner::DataCleaner(std::function<std::filesystem::path()> folder) : _folder(std::move(folder)) {}

void DataCleaner::Invoke() {
    auto folder = _folder();
    if (!AppDataFolder::IsMarked(folder)) {
        foundation::DevLog::LogError(LogTag, "Not the app's data folder, nothing deleted: " + folder.string());
        return;
    }
    // Folders first, then files, never following a link out of the folder; the mark stays.
    std::vector<std::filesystem::path> folders, files;
    // The entries are collected before the first deletion, since it is unspecified whether a
    // directory iterator notices changes made while it walks.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Keeping the marker lets the next wipe pass the check above. Only the top level is
        // compared: a file of this name in a subfolder goes with that subfolder.
        if (entry.path().filename() == AppDataFolder::MarkerName) continue;
        (entry.is_directory() && !entry.is_symlink() ? folders : files).push_back(entry.path());
    }
    for (const auto& path : folders) std::filesystem::remove_all(path);
    for (const auto& path : files) std::filesystem::remove(path);
    foundation::DevLog::LogMessage(LogTag, "All Cache has been cleaned");
    // Reached only when every deletion above succeeded; a file system error leaves Invoke as an
    // exception and the preferences stay as they were.
    foundation::PlayerPrefs::Store().DeleteAll();
    foundation::DevLog::LogMessage(LogTag, "All Player Prefs has been cleaned");
}

UidCleaner::UidCleaner(std::shared_ptr<services::device_data::IDeviceData> deviceData, std::function<void()> quit)
    : _deviceData(std::move(deviceData)), _quit(std::move(quit)) {}

void UidCleaner::Invoke() {
    bool cleared = false;
    // Clearing is offered by the two concrete classes. A null pointer or another implementation
    // falls through both casts, so Fail is logged and the app keeps running.
    if (auto* android = dynamic_cast<AndroidDeviceData*>(_deviceData.get()))
        cleared = android->ClearUserIdentifier();
    else if (auto* ios = dynamic_cast<IOSDeviceData*>(_deviceData.get()))
        cleared = ios->ClearUserIdentifier();
    foundation::DevLog::LogMessage(LogTag, "Uid clear with: " + Coloured(cleared, "Success", "Fail"));
    if (cleared && _quit) _quit();
}

void WebLogEnabler::Invoke() {
    // Flips the current setting: with logging on, enabled becomes false and the message says
    // Disabled.
    bool enabled = !services::web::RestAPI::LogEnabled();
    services::web::RestAPI::SetLogEnabled(enabled);
    foundation::DevLog::LogMessage("Web logging: " + Coloured(enabled, "Enabled", "Disabled"));
}

void DeviceInfo::Construct(services::device_data::IDeviceData& data) {
    auto* list = listView.TryGet();
    // Without a list there is nowhere to put rows, so the device data is not even read.
    if (!list) return;
    auto row = [&](const char* key, const std::string& value) { list->Add(key, value, true, true); };
    row("UserIdentifier", data.UserIdentifier());
    row("DeviceIdentifier", data.DeviceIdentifier());
    row("AdvertisingTrackingEnabled", data.AdvertisingTrackingEnabled() ? "True" : "False");
    row("ApplicationVersion", data.ApplicationVersion());
    row("BuildVersion", data.BuildVersion());
    row("DeviceOSVersion", data.DeviceOSVersion());
    row("PackageName", data.PackageName());
    row("InstallDate", data.InstallDate());
    row("DeviceModel", data.DeviceModel());
    row("SystemLanguage", data.SystemLanguage());
    row("DeviceBrand", data.DeviceBrand());
    row("DeviceManufacturer", data.DeviceManufacturer());
    row("DevicePlatform", data.DevicePlatform());
    // Adds the platform's own facts after the thirteen common rows, which makes 15 rows for iOS
    // data and 14 for Android data; other data ends with the common ones.
    if (auto* ios = dynamic_cast<IOSDeviceData*>(&data)) {
        row("VendorIdentifier", ios->Idfv());
        row("AdTrackingStatus", std::string(services::device_data::EnumName(ios->TrackingAuthorizationStatus())));
    } else if (auto* android = dynamic_cast<services::device_data::IAndroidDeviceData*>(&data)) {
        row("InstallSource", android->InstallSource());
    }
}

void DeviceInfo::Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels,
                          std::shared_ptr<services::device_data::IDeviceData> deviceData) {
    // The builder keeps its own copies of the fonts, the size callback and the shared device data,
    // so it can run after Register has returned.
    DevelopmentPanels::Register(
        std::string(PanelPath),
        [fonts, screenPixels, deviceData](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float CellHeight = DebugConsole::TargetSize, CellGap = 8, Inset = ConsoleLook::PanelInset;
            constexpr int Columns = 3;
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "DeviceInfo", "Device", 912, screenPixels(), fonts);
            auto& content = Kit::Child(card, "Rows");
            Kit::Place(content, {0, 0}, {1, 1}, {CellGap / 2, -64}, {-2 * Inset + CellGap, -2 * Inset - 128});
            auto& list = root.AddComponent<KeyValueListView>();
            list.content = engine::Handle<engine::SceneObject>(&content);
            // Three columns of facts; a fact's whole cell is its copy key.
            auto count = std::make_shared<int>(0);
            list.rowTemplate = [fonts, count](engine::SceneObject& parent) -> KeyValueView& {
                int index = (*count)++;
                int column = index % Columns, line = index / Columns;
                auto& copy = ConsoleLook::KeyOn(parent, "Row" + std::to_string(index), "", ConsoleLook::Key(), fonts);
                auto& row = copy.Owner();
                float share = 1.0f / Columns;
                // For index 4 the cell spans the middle third of the width, and its offset is
                // minus one and a half cell heights minus the gap of 8.
                Kit::Place(row, {share * column, 1}, {share * (column + 1), 1},
                           {0, -CellHeight / 2 - line * (CellHeight + CellGap)}, {-CellGap, CellHeight});
                auto input = [&](const char* name, float from, float to, float size) -> engine::InputField& {
                    auto& object = Kit::Child(row, name);
                    Kit::Place(object, {0, from}, {1, to}, {0, 0}, {-24, 0});
                    auto& text = ConsoleLook::WordsOn(Kit::Child(object, "Text"), fonts, "", size, true);
                    Kit::Place(text.Owner(), {0, 0}, {1, 1});
                    auto& field = object.AddComponent<engine::InputField>();
                    field.textComponent = engine::Handle<engine::UiText>(&text);
                    return field;
                };
                // The numbers are shares of the cell's height: the key takes 0.55 to 0.95 and the
                // value 0.08 to 0.55, so the two fields meet without overlapping.
                auto& key = input("Key", 0.55f, 0.95f, 20);
                auto& value = input("Value", 0.08f, 0.55f, 24);
                auto& view = row.AddComponent<KeyValueView>();
                view.Bind(key, value, copy);
                return view;
            };
            auto& panel = root.AddComponent<DeviceInfo>();
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            panel.listView = engine::Handle<KeyValueListView>(&list);
            // Construct adds rows through listView and the row template, so both must be set by
            // now. Without device data the panel comes up with no rows.
            if (deviceData) panel.Construct(*deviceData);
            return panel;
        });
}

}  // namespace ui::development
