#pragma once
// Named lists of content keys, one JSON file each ({"Id", "IsAutoLoadable", "Keys"}) under a
// resources folder, loaded once on the first query, in file-name order.

#include "services/assets/assets_types.hpp"

namespace services::assets {

class AssetsGroup final : public IAssetsGroup, public IResolvable {
public:
    static constexpr std::string_view DefaultId = "Default";
    AssetsGroup(std::string id, std::vector<std::string> keys) : _id(std::move(id)), _keys(std::move(keys)) {}
    const std::string& Id() const override { return _id; }
    bool IsAutoLoadable() const override { return _isAutoLoadable; }
    void SetIsAutoLoadable(bool autoLoadable) { _isAutoLoadable = autoLoadable; }
    const std::vector<std::string>& Keys() const override { return _keys; }
    // Gives an authored group without id the default one.
    void Resolve() override {
        if (_id.empty()) _id = DefaultId;
    }

private:
    std::string _id;
    bool _isAutoLoadable = false;
    std::vector<std::string> _keys;
};

class AssetsGroupProvider final : public IAssetsGroupProvider {
public:
    static constexpr std::string_view DefaultGroupPath = "AssetsSystem/Groups";
    explicit AssetsGroupProvider(std::string groupPath) : _groupPath(std::move(groupPath)) {}

    const std::vector<std::shared_ptr<IAssetsGroup>>* GetAllGroups() override;
    std::shared_ptr<IAssetsGroup> GetGroup(const std::string& id) override;
    std::optional<std::vector<std::shared_ptr<IAssetsGroup>>> GetGroups(bool autoLoadable) override;
    void Dispose() override;

private:
    void Initialize();
    std::string _groupPath;
    std::optional<std::vector<std::shared_ptr<IAssetsGroup>>> _cachedGroups;
};

}  // namespace services::assets
