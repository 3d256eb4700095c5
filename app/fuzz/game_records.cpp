// Any text as a data asset of the content pack, the form every game's level and settings records
// take ({TypeName: {fields}}), read with every type the app registers: it is refused with a
// DataError, or read into its record, which is written back and reads again to the same form.
// Assets it names stand for themselves: only their names are kept, as a record holds them.

#include "app/scene_types.hpp"
#include "engine/data/data_asset.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/json_data.hpp"
#include "engine/data/record_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/data/yaml_data.hpp"

#include <array>

namespace {

// Answers every name with the same placeholder, which no record of a data asset looks into.
class NamedAssets final : public engine::AssetResolver {
public:
    std::shared_ptr<const void> ResolveAsset(const std::type_info&, std::string_view) override {
        static const auto placeholder = std::make_shared<const std::array<std::byte, 4096>>();
        return placeholder;
    }
};

const engine::TypeRegistry& Registry() {
    static const auto* registry = [] {
        auto* made = new engine::TypeRegistry();
        app::RegisterSceneTypes(*made);
        return made;
    }();
    return *registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NamedAssets assets;
    engine::ReadOptions options;
    options.registry = &Registry();
    options.assets = &assets;
    engine::DataAsset asset;
    try {
        asset = engine::ReadDataAsset(
            engine::YamlData::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.asset.yaml"),
            options);
    } catch (const engine::DataError&) {
        return 0;
    }
    engine::WriteOptions writing;
    writing.registry = &Registry();
    engine::DataValue written = engine::WriteRecord(*asset.type->table, asset.value.get(), writing);
    engine::DataMap document;
    document.InsertOrAssign(asset.type->name, written);
    auto again = engine::ReadDataAsset(engine::DataValue(std::move(document)), options);
    if (again.type != asset.type) __builtin_trap();
    if (engine::JsonData::Write(engine::WriteRecord(*again.type->table, again.value.get(), writing)) !=
        engine::JsonData::Write(written))
        __builtin_trap();
    return 0;
}
