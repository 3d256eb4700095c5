/*
 * Fills numbered placeholders such as {0} in a text with device data. Parameters first collects
 * all thirteen values, then Format gathers the placeholders from the input and replaces them one
 * after another in a copy. A placeholder without a valid index becomes the index error text, and
 * an exception yields the input unchanged.
 */
#include "services/device_data/device_data_formatting.hpp"

#include "foundation/log/dev_log.hpp"

#include <charconv>
#include <vector>

namespace services::device_data {
namespace {

std::string OrNotSet(std::string value) { return value.empty() ? std::string(DeviceDataFormatting::NotSetKey) : value; }

// The position in the list is the placeholder number, so reordering entries changes the meaning of
// existing texts. Both branches must keep thirteen entries.
std::vector<std::string> Parameters(IDeviceData* data) {
    std::string notSet(DeviceDataFormatting::NotSetKey);
    std::string notSupported(DeviceDataFormatting::PlatformNotSupportKey);
    if (!data) {
        std::vector<std::string> all(13, notSet);
        // These are the tracking status, the vendor id and the install source, which exist only on
        // certain platforms.
        all[3] = all[4] = all[12] = notSupported;
        return all;
    }
    auto* ios = dynamic_cast<IIOSDeviceData*>(data);
    auto* android = dynamic_cast<IAndroidDeviceData*>(data);
    std::string vendor = ios ? ios->VendorIdentifier() : notSupported;
    std::string source = android ? android->InstallSource() : notSupported;
    return {OrNotSet(data->UserIdentifier()),
            OrNotSet(data->DeviceIdentifier()),
            data->AdvertisingTrackingEnabled() ? "True" : "False",
            ios ? std::string(EnumName(ios->AdTrackingStatus())) : notSupported,
            vendor.empty() ? notSupported : vendor,
            OrNotSet(data->PackageName()),
            OrNotSet(data->DeviceOSVersion()),
            OrNotSet(data->ApplicationVersion()),
            OrNotSet(data->InstallDate()),
            OrNotSet(data->DevicePlatform()),
            OrNotSet(data->DeviceModel()),
            std::to_string(data->TimeStamp()),
            source.empty() ? notSupported : source};
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a value that contains the placeholder itself
    // can't cause an endless loop.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string DeviceDataFormatting::Format(IDeviceData* deviceData, const std::string& input) {
    try {
        auto parameters = Parameters(deviceData);
        // Every "{...}" (shortest, on one line) of the input, in order.
        std::vector<std::string> matches;
        for (size_t open = input.find('{'); open != std::string::npos;) {
            size_t close = input.find_first_of("}\n", open + 1);
            if (close == std::string::npos) break;
            // A line break before the closing brace drops this opening brace, and the search goes
            // on with the next line.
            if (input[close] == '\n') {
                open = input.find('{', close);
                continue;
            }
            matches.push_back(input.substr(open, close - open + 1));
            open = input.find('{', close + 1);
        }
        std::string result = input;
        for (const auto& match : matches) {
            std::string digits;
            // Commas vanish along with the braces, so {1,0} reads as index 10, the device model.
            for (char c : match)
                if (c != '{' && c != ',' && c != '}') digits += c;
            int index = -1;
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The whole text must be a number: {} and {2x} fail here, while {-1} parses and is
            // turned down by the range check.
            bool valid = error == std::errc() && end == digits.data() + digits.size() && !digits.empty();
            std::string value = valid && index >= 0 && index <= 12 ? parameters[static_cast<size_t>(index)]
                                                                   : std::string(IndexExceptionKey);
            // Replaces all copies at once, so a repeated placeholder normally finds nothing left
            // on its later turn.
            ReplaceAll(result, match, value);
        }
        return result;
    } catch (const std::exception& error) {
        foundation::DevLog::LogError(error.what());
        return input;
    }
}

}  // namespace services::device_data
