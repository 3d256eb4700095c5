#pragma once
// Fetches one JSON document from an endpoint into a record, keeps the last good record in a JSON
// store (so a later start serves it before the network answers) and tells listeners when a record
// is served (OnInitialized) or when it gave up waiting (OnFailed). An absent record is empty.
//
// Offline, it waits for connectivity to come back, giving up after the time-out (none below 1
// second, real time). A failed answer with the network present is retried only at the next change
// to reachable. Initialized means a record was served: an empty first record is a failure, not
// data, and leaves the provider waiting. Main thread only.

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/savable_base.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "games/elements/layout/stable_hash.hpp"
#include "services/web/connection_checker.hpp"
#include "services/web/endpoint.hpp"
#include "services/web/rest_api.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace games::layout {

template <class T>
class IRemoteDataProvider {
public:
    virtual ~IRemoteDataProvider() = default;
    virtual const std::optional<T>& Data() = 0;
    virtual bool IsInitialized() const = 0;
    virtual engine::Event<>& OnInitialized() = 0;
    virtual engine::Event<>& OnFailed() = 0;
    virtual void Initialize() = 0;
};

template <class T>
class RemoteDataProvider : public engine::Object, public IRemoteDataProvider<T> {
public:
    static constexpr std::string_view LogTag = "RemoteDataProvider";

    // Opens the store `dataName` (reading its file when present); starts nothing.
    RemoteDataProvider(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                       services::web::Endpoint endpoint, bool cacheLoaded, std::string dataName, int timeOutSeconds)
        : _endpoint(std::make_shared<services::web::Endpoint>(std::move(endpoint))),
          _savableBase(std::move(dataName)),
          _saveKey(StableHashText(_endpoint->Url())),
          _cacheLoaded(cacheLoaded),
          _connectionChecker(std::move(connectionChecker)),
          _timeOutSeconds(timeOutSeconds) {}

    // Reads the stored record first when nothing is in memory and caching is on.
    const std::optional<T>& Data() override {
        if (!_data && _cacheLoaded) _data = FromJson(_savableBase.GetObject<nlohmann::ordered_json>(_saveKey).dump());
        return _data;
    }
    // A record is kept (and stored when caching is on); an empty one removes the stored record.
    void SetData(std::optional<T> value) {
        if (value) {
            _data = std::move(value);
            if (_cacheLoaded)
                _savableBase.SetObject(_saveKey, nlohmann::ordered_json::parse(nlohmann::json(*_data).dump()));
        } else {
            if (_savableBase.RemoveObject(_saveKey)) _savableBase.SaveProgress();
            _data.reset();
        }
    }
    bool IsInitialized() const override { return _isInitialized; }
    engine::Event<>& OnInitialized() override { return _onInitialized; }
    engine::Event<>& OnFailed() override { return _onFailed; }

    void Initialize() override {
        if (_inInitialization || _isInitialized) return;
        _inInitialization = true;
        Download();
    }

    // Stops the time-out and the download; the record and the store stay.
    virtual void Dispose() {
        StopTimeOutChecking();
        StopDownload();
    }

    const std::string& SaveKey() const noexcept { return _saveKey; }

protected:
    // Reads the response text into a record; JSON null is an empty record. A text that is no JSON
    // throws the reader's error, which the provider reads as no record; so does text nested
    // deeper than outside JSON may.
    virtual std::optional<T> DeserializeData(const std::string& text) { return FromJson(text); }

    static std::optional<T> FromJson(const std::string& text) {
        auto json = foundation::ParseOutsideJson<nlohmann::json>(text);
        if (json.is_null()) return std::nullopt;
        return json.template get<T>();
    }

    void OnDestroyed() override {
        Dispose();
        engine::Object::OnDestroyed();
    }

private:
    void Download() {
        StopDownload();
        if (!_connectionChecker->IsConnectionReachable()) {
            WaitForConnection();
            return;
        }
        if (Data()) {
            foundation::DevLog::LogMessage(LogTag, "Data loaded from cache");
            Served();
        }
        _routine = services::web::RestAPI::GetRoutine(
            _endpoint, [this](services::web::WebResponse response) { OnResponse(*response); });
        if (_routine) _dataDownloading = foundation::CoroutineRunner::Invoke(_routine->Run());
    }

    void OnResponse(const services::web::IWebResponse& response) {
        _dataDownloading.reset();
        if (response.StatusCode() != 200 || response.Data().empty()) {
            WaitForConnection();
            foundation::DevLog::LogError(LogTag, "Unable to download data: " + _endpoint->Url());
            return;
        }
        // An answer that cannot be read (no JSON, nested too deep, another shape) is read as nothing.
        std::optional<T> record;
        try {
            record = DeserializeData(response.Data());
        } catch (const std::exception& error) {
            foundation::DevLog::LogError(
                LogTag, fmt::format("The answer of {} cannot be read: {}", _endpoint->Url(), error.what()));
        }
        if (record) {
            SetData(std::move(record));
            foundation::DevLog::LogMessage(LogTag, "Data loaded");
        } else if (Data()) {
            foundation::DevLog::LogMessage(LogTag, "Data loaded with errors");
        } else {
            // Nothing was ever served: an empty record is no data, so keep waiting as for a failure.
            foundation::DevLog::LogError(LogTag, "Data loaded with errors and nothing to serve: " + _endpoint->Url());
            WaitForConnection();
            return;
        }
        Served();
    }

    void Served() {
        _isInitialized = true;
        _inInitialization = false;
        _onInitialized.Raise();
    }

    void WaitForConnection() {
        if (!_timeOutCheckingInProgress) StartDownloadTimeOutCheck(_timeOutSeconds);
        _connectionChecker->RemoveConnectionStateChanged(this);
        _connectionChecker->AddConnectionStateChanged(this,
                                                      [this](bool reachable) { OnInternetStatusChanged(reachable); });
    }

    void OnInternetStatusChanged(bool reachable) {
        if (!reachable) return;
        StopTimeOutChecking();
        _connectionChecker->RemoveConnectionStateChanged(this);
        Download();
    }

    void StartDownloadTimeOutCheck(int seconds) {
        if (seconds < 1) return;
        StopTimeOutChecking();
        _timeOutCheckingInProgress = true;
        _timeOutChecking =
            foundation::CoroutineRunner::Invoke(static_cast<float>(seconds), [this] { OnTimeOut(); }, true);
    }

    void OnTimeOut() {
        _timeOutCheckingInProgress = false;
        _timeOutChecking.reset();
        if (_isInitialized) return;
        foundation::DevLog::LogMessage(LogTag, "Loading time out");
        StopDownload();
        _onFailed.Raise();
    }

    void StopTimeOutChecking() {
        if (_timeOutChecking) foundation::CoroutineRunner::StopInvoke(*_timeOutChecking);
        _timeOutChecking.reset();
        _timeOutCheckingInProgress = false;
    }

    void StopDownload() {
        _connectionChecker->RemoveConnectionStateChanged(this);
        if (_dataDownloading) foundation::CoroutineRunner::StopInvoke(*_dataDownloading);
        _dataDownloading.reset();
        _routine.Reset();
        _inInitialization = false;
    }

    std::shared_ptr<services::web::Endpoint> _endpoint;
    foundation::SavableBase _savableBase;
    std::string _saveKey;
    bool _cacheLoaded;
    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    int _timeOutSeconds;
    std::optional<T> _data;
    engine::Ref<services::web::WebRoutine> _routine;
    std::optional<engine::Task<>> _dataDownloading;
    std::optional<engine::Task<>> _timeOutChecking;
    bool _timeOutCheckingInProgress = false;
    bool _isInitialized = false;
    bool _inInitialization = false;
    engine::Event<> _onInitialized;
    engine::Event<> _onFailed;
};

}  // namespace games::layout
