#pragma once
// The small developer tools of the debug console: the backend environment switch, wiping the app's
// data, clearing the device's user identifier, the web request log switch and the device
// information panel, with the mark that names a data folder as the app's own.

#include "services/device_data/device_data.hpp"
#include "ui/development/development_contracts.hpp"
#include "ui/development/development_view.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace ui::development {

class KeyValueListView;

// A file the app writes into a data folder it made (or found empty): only such a folder is ever
// wiped, so that a folder given by mistake keeps everything in it.
class AppDataFolder final {
public:
    static constexpr std::string_view MarkerName = ".pello-data-folder";
    // Marks the folder when it holds nothing yet; true when it is (now) marked.
    static bool MarkIfEmpty(const std::filesystem::path& folder);
    static bool IsMarked(const std::filesystem::path& folder);
};

class BackendEnvironmentSwitcher final : public ICustomOptionDefinition {
public:
    ConsoleOptionPtr Option() override;
};

class DataCleaner final : public IDevelopmentFeature {
public:
    static constexpr std::string_view LogTag = "DataCleaner";
    // `folder` is asked at each wipe: the app's data folder.
    explicit DataCleaner(std::function<std::filesystem::path()> folder);
    // Deletes everything in a marked folder but the mark, then every preference. Throws the file
    // system's error when something cannot be deleted; an unmarked folder is left whole, with an
    // error in the log.
    void Invoke() override;

private:
    std::function<std::filesystem::path()> _folder;
};

class UidCleaner final : public IDevelopmentFeature {
public:
    static constexpr std::string_view LogTag = "UidCleaner";
    // `quit` ends the app after a success.
    UidCleaner(std::shared_ptr<services::device_data::IDeviceData> deviceData, std::function<void()> quit);
    void Invoke() override;

private:
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    std::function<void()> _quit;
};

class WebLogEnabler final : public IDevelopmentFeature {
public:
    void Invoke() override;
};

class DeviceInfo final : public DevelopmentView {
public:
    static constexpr std::string_view PanelPath = "Development/DeviceInfo";
    engine::Handle<KeyValueListView> listView;
    void Construct(services::device_data::IDeviceData& deviceData);
    // Registers the panel's template, drawn with the console's look.
    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels,
                         std::shared_ptr<services::device_data::IDeviceData> deviceData);
};

}  // namespace ui::development
