#pragma once
// Remote settings re-key the texts of a flow template without knowing its layout: every universal
// text of a template carries a stable binding id, kept by the template's localization installer,
// and a `LocalizationKey` names a binding id and the key (or the pair of keys) to show there. The
// setter service, bound in the template's container, refreshes every text when the flow starts and
// re-keys texts by id on request.

#include "engine/container/lifecycle.hpp"
#include "engine/data/data_value.hpp"
#include "engine/scene/component.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/localization/localization_key_resolvers.hpp"
#include "ui/localization/text_universal_localization_setter.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace flows::localization {

using ::ui::localization::TextUniversalLocalizationSetter;

struct LocalizationKey {
    virtual ~LocalizationKey() = default;
    std::string Guid;
};

struct FixedLocalizationKey final : LocalizationKey {
    std::string FixedKey;
};

struct ProfileNameLocalizationKey final : LocalizationKey {
    std::string NameExistKey;
    std::string NameNonExistKey;
};

using LocalizationKeys = std::vector<std::shared_ptr<LocalizationKey>>;

// Reads one key record: "Guid" with "FixedKey", or with "NameExistKey" and "NameNonExistKey".
// Faults are engine::DataError with the place: both kinds at once, neither kind, or a property
// the records do not declare.
class LocalizationKeyConverter final {
public:
    static std::shared_ptr<LocalizationKey> Read(const engine::DataValue& data);
};

class LocalizationResolverFactory final {
public:
    // Throws std::invalid_argument for empty keys ("key", "profileNameExistKey",
    // "profileNameNonExistKey") and std::out_of_range "Unknown LocalizationKey type: ..." for a
    // record of another kind or none.
    static std::shared_ptr<ILocalizationKeyResolver> Create(const LocalizationKey* key);
};

// The component that carries a universal text in a template, so that bindings can find it.
class UniversalLocalizedText final : public engine::Component {
public:
    void SetSetter(std::unique_ptr<TextUniversalLocalizationSetter> setter) { _setter = std::move(setter); }
    TextUniversalLocalizationSetter* Setter() const noexcept { return _setter.get(); }

private:
    std::unique_ptr<TextUniversalLocalizationSetter> _setter;
};

struct LocalizationSetterBinding {
    std::string Id;
    engine::Handle<UniversalLocalizedText> Setter;
    engine::Handle<engine::SceneObject> _rootTransform;

    // The text's object name, or "MISSING" without a text.
    std::string Path() const;
    // The text's key resolver; empty without a text.
    std::shared_ptr<ILocalizationKeyResolver> Resolver() const;
};

class ILocalizationSetterService : public virtual engine::Object, public engine::IInitializable {
public:
    // Redraws every text whose object is active.
    virtual void UpdateLocalization() = 0;
    // Re-keys the texts the keys name; ids no binding has are passed by.
    virtual void ApplyKeys(const LocalizationKeys& keys,
                           const std::vector<foundation::FormatArgument>& formatValues) = 0;
};

class TextLocalizationSetterService final : public ILocalizationSetterService {
public:
    using Contracts = engine::ContractList<ILocalizationSetterService>;
    void Construct(std::vector<LocalizationSetterBinding> bindings);

    void Initialize() override { UpdateLocalization(); }
    void UpdateLocalization() override;
    void ApplyKeys(const LocalizationKeys& keys, const std::vector<foundation::FormatArgument>& formatValues) override;

private:
    void BuildMap();
    std::vector<LocalizationSetterBinding> _bindings;
    std::map<std::string, engine::Handle<UniversalLocalizedText>> _settersMap;
    bool _mapBuilt = false;
};

class TextLocalizationSetterServiceInstaller final : public BridgeInstaller {
public:
    static constexpr int IdAttempts = 1000;

    std::vector<LocalizationSetterBinding> _bindings;

    // Keeps the root and refreshes the bindings.
    void Validate(engine::SceneObject& root) override;
    // Refreshes the bindings of the kept root; warns without one.
    void ManualRefresh();
    // Gives every universal text under the root a stable, unique id: ids survive, a new text gets a
    // fresh one, a removed text loses its binding, and an unchanged template keeps its list.
    void RefreshBindings();
    // The first 12 of 32 random hex digits.
    static std::string GenerateShortId();

protected:
    void InstallBindings() override;

private:
    engine::Handle<engine::SceneObject> _root;
};

}  // namespace flows::localization
