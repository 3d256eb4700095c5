#pragma once
// Settings for the video contents' tests: records read from JSON values kept under their keys, as
// the remote source would read them.

#include "services/remote_configs/configs_provider.hpp"

#include <map>
#include <memory>
#include <string>

namespace menu::video::testing {

class JsonConfigs final : public services::remote_configs::IConfigsProvider {
public:
    void RegisterSource(std::shared_ptr<services::remote_configs::IConfigSource>, int) override {}
    std::shared_ptr<void> TryGetConfigValue(const std::string& key,
                                            const services::remote_configs::ConfigType& type) override {
        auto found = values.find(key);
        return found == values.end() ? nullptr : type.read(found->second);
    }
    std::vector<std::shared_ptr<services::remote_configs::IConfigSource>> Sources() const override { return {}; }
    std::map<std::string, services::remote_configs::ConfigJson> values;
};

}  // namespace menu::video::testing
