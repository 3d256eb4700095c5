#pragma once

#include "engine/core/log.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/secrets/secret_store.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/connection_checker.hpp"

namespace integrations::testing {

// The connection as the test sets it: the reachable flag and the outcome of a new check can
// differ, as after a connection lost since the last check.
class FakeConnection final : public services::web::IConnectionChecker {
public:
    bool IsConnectionReachable() const override { return reachable; }
    void AddConnectionStateChanged(engine::Object*, std::function<void(bool)>) override {}
    void RemoveConnectionStateChanged(engine::Object*) override {}
    void Initialize(const services::web::ConnectionCheckerSettings&) override {}
    // Counts only the checks made through this form; CheckConnection answers with the same outcome
    // but leaves the counter alone.
    engine::Task<bool> CheckConnectionAsync() override {
        ++checks;
        return engine::Task<bool>::FromResult(checkResult);
    }
    void CheckConnection(std::function<void(bool)> callback) override { callback(checkResult); }

    bool reachable = true;
    bool checkResult = true;
    int checks = 0;
};

class MemorySecrets final : public ISecretStore {
public:
    // A missing name gives nullopt, but a name stored with an empty text gives that text, so
    // callers can tell the two apart.
    std::optional<std::string> Get(const std::string& name) const override {
        auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void Set(const std::string& name, const std::string& value) override { values[name] = value; }
    void Remove(const std::string& name) override { values.erase(name); }
    std::map<std::string, std::string> values;
};

class AccountsFixture : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        device = std::make_shared<services::device_data::DefaultDeviceData>();
        connection = engine::New<FakeConnection>();
    }
    template <class T>
    T Run(const engine::Task<T>& task) {
        return Await(task);
    }
    void Run(const engine::Task<>& task) { Await(task); }

    std::shared_ptr<services::device_data::IDeviceData> device;
    engine::Ref<FakeConnection> connection;
};

}  // namespace integrations::testing
