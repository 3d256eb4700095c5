/*
 * Picks the bridge that the messaging facade works through and keeps it for later calls. Native
 * bridges are registered as factories under a combined type and assembly name. The first call to
 * Bridge on iOS looks one up, and any other outcome falls back to the bridge that does nothing. A
 * factory therefore has to be registered before that first call, or be followed by a Reset.
 */
#include "integrations/messaging/customer_io.hpp"

#include "foundation/platform/platform_values.hpp"

#include <map>
#include <stdexcept>

namespace integrations {
namespace {

// A function-local static is built on first use, so registration works even from another file's
// static initialiser.
std::map<std::string, ReflectionUtils::Factory>& Factories() {
    static std::map<std::string, ReflectionUtils::Factory> factories;
    return factories;
}

// Type "B" in assembly "A" gives the key "A.B, A".
std::string FullName(const std::string& typeName, const std::string& assemblyName) {
    return assemblyName + "." + typeName + ", " + assemblyName;
}

struct FacadeState {
    std::shared_ptr<ICustomerBridge> bridge;
    bool supported = false;
};

FacadeState& Facade() {
    static FacadeState state;
    return state;
}

}  // namespace

// Absent members take the defaults given here, so messaging is off unless enabled. A member of the
// wrong type, null included, throws, and unknown members are ignored.
void from_json(const nlohmann::ordered_json& json, CustomerIOSettings& settings) {
    settings.IsEnabled = json.value("IsEnabled", false);
    settings.SiteId = json.value("SiteId", std::string());
    settings.ApiKey = json.value("ApiKey", std::string());
    settings.RestApiKey = json.value("RestApiKey", std::string());
}

void ReflectionUtils::Register(const std::string& typeName, const std::string& assemblyName, Factory factory) {
    // Registering the same names again replaces the earlier factory.
    Factories()[FullName(typeName, assemblyName)] = std::move(factory);
}

bool ReflectionUtils::IsTypeExists(const std::string& typeName, const std::string& assemblyName) {
    return Factories().contains(FullName(typeName, assemblyName));
}

std::shared_ptr<ICustomerBridge> ReflectionUtils::CreateInstance(const std::string& typeName,
                                                                 const std::string& assemblyName) {
    auto found = Factories().find(FullName(typeName, assemblyName));
    if (found == Factories().end()) throw std::runtime_error("Type " + typeName + " not found");
    return found->second();
}

// Gives false for an unregistered type and for a factory that returns null; what a factory throws
// still reaches the caller.
bool ReflectionUtils::TryToCreateInstance(const std::string& typeName, const std::string& assemblyName,
                                          std::shared_ptr<ICustomerBridge>& instance) {
    if (!IsTypeExists(typeName, assemblyName)) return false;
    instance = CreateInstance(typeName, assemblyName);
    return instance != nullptr;
}

void ReflectionUtils::Reset() { Factories().clear(); }

// The reference is to an object the facade owns, so callers should not keep it across Reset or
// SetBridge.
ICustomerBridge& CustomerIO::Bridge() {
    auto& facade = Facade();
    if (!facade.bridge) {
        std::shared_ptr<ICustomerBridge> native;
        bool ios = foundation::PlatformMappingUtils::Current() == foundation::RuntimePlatform::IPhonePlayer;
        if (ios && ReflectionUtils::TryToCreateInstance(std::string(IOSBridgeType), std::string(IOSAssembly), native)) {
            facade.bridge = native;
            facade.supported = true;
        } else {
            facade.bridge = std::make_shared<NullCustomerBridge>();
            facade.supported = false;
        }
    }
    return *facade.bridge;
}

bool CustomerIO::IsPlatformSupported() {
    // Called for its effect: until a bridge is chosen, the flag is false whatever the platform.
    Bridge();
    return Facade().supported;
}

// Registered factories are kept, so the next use can find the native bridge again.
void CustomerIO::Reset() { Facade() = {}; }

void CustomerIO::SetBridge(std::shared_ptr<ICustomerBridge> bridge) {
    Facade().bridge = std::move(bridge);
    // A bridge put in place counts as supported on any platform. Passing null clears the choice,
    // and the next use of Bridge chooses afresh.
    Facade().supported = Facade().bridge != nullptr;
}

}  // namespace integrations
