/*
 * Answers the asset interfaces from memory, with tasks that are already finished when they are
 * returned. Change and DownloadAssetAsync store the new state before raising their event, so a
 * listener that asks back sees the value it was told about. The failing list affects the
 * single-key download, while group and list downloads report Loaded whatever they are given. Tests
 * set the public fields directly and read the counters and records back afterwards.
 */
#pragma once
// Content stand-ins for the start-up tests: a source whose catalog version the test sets, a
// downloader that fails chosen keys, and fixed asset groups.

#include "services/assets/assets_system.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace core::initiators::testing {

using services::assets::DownloadStatus;
using services::assets::VersionStatus;

class FakeSource final : public services::assets::IAssetsSource {
public:
    // Starts as a known version, so a test that does not touch it gets its downloads without
    // waiting.
    VersionStatus status = VersionStatus::NoUpdates;
    // Stays empty until InitializeAsync runs, and also when it ran without settings, so an empty
    // value does not tell the two apart.
    std::optional<services::assets::UpdatedContentSettings> initializedWith;
    int catalogUpdates = 0;
    VersionStatus GetVersionStatus() const override { return status; }
    engine::Event<VersionStatus>& OnVersionStatusChanged() override { return changed; }
    engine::Task<> InitializeAsync(std::optional<services::assets::UpdatedContentSettings> settings) override {
        initializedWith = std::move(settings);
        return engine::Task<>::Completed();
    }
    engine::Task<> UpdateCatalogs() override {
        ++catalogUpdates;
        return engine::Task<>::Completed();
    }
    // Raises even when the status is the same as before, which lets a test send Failure twice and
    // check that nothing starts.
    void Change(VersionStatus to) {
        status = to;
        changed.Raise(to);
    }
    engine::Event<VersionStatus> changed;
};

class FakeDownloader final : public services::assets::IAssetsDownloader {
public:
    // A key in this set fails at each attempt for as long as it stays here, so retries fail too.
    std::set<std::string> failing;
    // One entry per single-key call, in call order and with retries included, so counting a key
    // gives its number of attempts.
    std::vector<std::string> attempts;
    std::map<std::string, DownloadStatus> statuses;
    int cacheClears = 0;
    engine::Event<const std::string&, DownloadStatus>& OnAssetDownloadStateChanged() override { return stateChanged; }
    engine::Task<DownloadStatus> DownloadGroupAsync(std::string) override { return Done(DownloadStatus::Loaded); }
    // With failing = {"c"}, key "c" gives NetworkError and "b" gives Loaded. The event is raised
    // before the caller gets the task back.
    engine::Task<DownloadStatus> DownloadAssetAsync(std::string key) override {
        attempts.push_back(key);
        auto status = failing.contains(key) ? DownloadStatus::NetworkError : DownloadStatus::Loaded;
        statuses[key] = status;
        stateChanged.Raise(key, status);
        return Done(status);
    }
    // Leaves no trace in attempts or statuses and raises nothing, so a test that watches keys
    // depends on DownloadAssetAsync being used.
    engine::Task<DownloadStatus> DownloadAssetsAsync(std::shared_ptr<const std::vector<std::string>>) override {
        return Done(DownloadStatus::Loaded);
    }
    engine::Task<DownloadStatus> GetAssetDownloadStatusAsync(std::string key) override {
        return Done(GetAssetDownloadStatus(key));
    }
    engine::Task<DownloadStatus> GetAssetsDownloadStatusAsync(
        std::shared_ptr<const std::vector<std::string>>) override {
        return Done(DownloadStatus::Loaded);
    }
    // Uses find so that asking does not add an entry. A key never attempted reads as UnLoaded, a
    // failed one as NetworkError.
    DownloadStatus GetAssetDownloadStatus(const std::string& key) override {
        auto found = statuses.find(key);
        return found == statuses.end() ? DownloadStatus::UnLoaded : found->second;
    }
    DownloadStatus GetAssetsDownloadStatus(const std::shared_ptr<const std::vector<std::string>>&) override {
        return DownloadStatus::Loaded;
    }
    // Counts the request but keeps statuses, so a loaded key still reads as Loaded after a clear.
    engine::Task<> ClearAllCachedAssetAsync() override {
        ++cacheClears;
        return engine::Task<>::Completed();
    }
    engine::Task<> ClearCachedAssetAsync(std::string) override { return engine::Task<>::Completed(); }
    static engine::Task<DownloadStatus> Done(DownloadStatus status) {
        return engine::Task<DownloadStatus>::FromResult(status);
    }
    engine::Event<const std::string&, DownloadStatus> stateChanged;
};

class FakeGroup final : public services::assets::IAssetsGroup {
public:
    FakeGroup(std::string id, std::vector<std::string> keys, bool autoLoadable)
        : _id(std::move(id)), _keys(std::move(keys)), _auto(autoLoadable) {}
    const std::string& Id() const override { return _id; }
    bool IsAutoLoadable() const override { return _auto; }
    const std::vector<std::string>& Keys() const override { return _keys; }

private:
    std::string _id;
    std::vector<std::string> _keys;
    bool _auto;
};

class FakeGroups final : public services::assets::IAssetsGroupProvider {
public:
    std::vector<std::shared_ptr<services::assets::IAssetsGroup>> groups;
    // Hands out the live vector, never null. The pointer holds only while this provider exists.
    const std::vector<std::shared_ptr<services::assets::IAssetsGroup>>* GetAllGroups() override { return &groups; }
    std::shared_ptr<services::assets::IAssetsGroup> GetGroup(const std::string&) override { return nullptr; }
    // Keeps the order of groups and always returns a value, which is an empty vector when nothing
    // matches. Groups flagged true, false, true give the first and third for autoLoadable = true.
    std::optional<std::vector<std::shared_ptr<services::assets::IAssetsGroup>>> GetGroups(bool autoLoadable) override {
        std::vector<std::shared_ptr<services::assets::IAssetsGroup>> chosen;
        for (auto& group : groups)
            if (group->IsAutoLoadable() == autoLoadable) chosen.push_back(group);
        return chosen;
    }
    void Dispose() override {}
};

}  // namespace core::initiators::testing
