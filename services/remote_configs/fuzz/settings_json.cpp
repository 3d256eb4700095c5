// Any settings text, as the shipped defaults, the development file or a fetched answer bring it:
// read as an object of stored values, then each value asked for as a record with every kind of
// field the app's settings use, and as plain values. A value that does not read is refused, never
// a fault.

#include "engine/data/field_table.hpp"
#include "engine/data/json_data.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <stdexcept>

namespace {

PELLO_ENUM(Shade, int32_t, None = 0, Light, Dark = 5)

struct Step {
    std::string Id;
    int Count = 0;
    std::optional<float> Delay;
    static void Fields(engine::FieldTable<Step>& t) {
        t.Add("Id", &Step::Id).Required();
        t.Add("Count", &Step::Count);
        t.Add("Delay", &Step::Delay);
    }
};

struct Settings {
    bool IsEnabled = false;
    int64_t Limit = 0;
    double Scale = 1;
    std::string Name;
    Shade Tone = Shade::None;
    glm::vec4 Colour{1};
    std::vector<Step> Steps;
    std::vector<std::string> Keys;
    engine::OrderedMap<std::string, int> Weights;
    std::optional<Step> Fallback;
    static void Fields(engine::FieldTable<Settings>& t) {
        t.Add("IsEnabled", &Settings::IsEnabled);
        t.Add("Limit", &Settings::Limit);
        t.Add("Scale", &Settings::Scale);
        t.Add("Name", &Settings::Name);
        t.Add("Tone", &Settings::Tone);
        t.Add("Colour", &Settings::Colour).AsColor();
        t.Add("Steps", &Settings::Steps);
        t.Add("Keys", &Settings::Keys);
        t.Add("Weights", &Settings::Weights);
        t.Add("Fallback", &Settings::Fallback);
    }
};

void from_json(const services::remote_configs::ConfigJson& json, Settings& settings) {
    settings = engine::ReadJson<Settings>(json.dump());
}

template <class T>
void Ask(services::remote_configs::IConfigSource& source, const std::string& key) {
    std::shared_ptr<T> value;
    (void)source.TryGetConfig(key, value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    services::remote_configs::ConfigData values;
    try {
        values = services::remote_configs::DefaultConfigsSource::ParseObject(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    services::remote_configs::DefaultConfigsSource source(std::move(values), "Fuzz");
    for (const auto& [key, value] : source.Data()) {
        Ask<Settings>(source, key);
        Ask<std::vector<Settings>>(source, key);
        Ask<std::string>(source, key);
        Ask<int>(source, key);
        Ask<bool>(source, key);
        Ask<std::vector<std::string>>(source, key);
    }
    return 0;
}
