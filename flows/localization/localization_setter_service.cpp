/*
 * Turns key records into resolvers, hands those to the texts whose binding ids they name, and
 * maintains the binding list the ids come from. `RefreshBindings` pairs the texts under a root
 * with ids; at install the bindings whose text is alive go to the service, which draws the active
 * texts when it is initialized. `ApplyKeys` looks texts up in an id map built from the bindings on
 * first need and then kept, so the bindings must be in place before the first call with keys.
 * Texts are held by handle and checked again at each use, since one may be destroyed after it was
 * bound.
 */
#include "flows/localization/localization_setter_service.hpp"

#include "engine/core/log.hpp"
#include "engine/data/data_error.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/log/dev_log.hpp"

#include <random>
#include <set>
#include <stdexcept>

namespace flows::localization {
namespace {

const char* const ServiceTag = "TextLocalizationSetterService";

// An absent key and an explicit null both read as an empty string; a value of another type throws
// with its own place. Whether empty is acceptable is left to the caller.
std::string StringOf(const engine::DataValue& map, const char* key) {
    const engine::DataValue* value = map.Find(key);
    if (value == nullptr || value->IsNull()) return {};
    if (!value->IsString()) throw engine::DataError(value->Place(), "", std::string("'") + key + "' must be a string");
    return value->AsString();
}

// Each digit takes the low four bits of one draw, so the index stays within 0 to 15. The generator
// is seeded once and shared by all calls without a lock, so calls must not overlap on different
// threads.
std::string RandomHex(size_t digits) {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < digits; ++i) text += Hex[generator() & 15];
    return text;
}

}  // namespace

std::shared_ptr<LocalizationKey> LocalizationKeyConverter::Read(const engine::DataValue& data) {
    if (!data.IsMap()) throw engine::DataError(data.Place(), "", "expected an object of LocalizationKey");
    for (const auto& [name, value] : data.AsMap())
        if (name != "Guid" && name != "FixedKey" && name != "NameExistKey" && name != "NameNonExistKey")
            throw engine::DataError(value.Place(), "",
                                    "Property with name: " + name + ", does not contain in type: LocalizationKey");
    // Presence picks the kind, not content: `"FixedKey": null` still makes a fixed record, whose
    // empty key is refused later, in `LocalizationResolverFactory::Create`.
    bool fixed = data.Find("FixedKey") != nullptr;
    bool named = data.Find("NameExistKey") != nullptr;
    if (fixed && named)
        throw engine::DataError(data.Place(), "",
                                "LocalizationKey cannot have conflicting settings (both FixedLocalizationKey and "
                                "ProfileNameLocalizationKey found).");
    std::shared_ptr<LocalizationKey> key;
    if (fixed) {
        auto made = std::make_shared<FixedLocalizationKey>();
        made->FixedKey = StringOf(data, "FixedKey");
        key = made;
    } else if (named) {
        auto made = std::make_shared<ProfileNameLocalizationKey>();
        made->NameExistKey = StringOf(data, "NameExistKey");
        made->NameNonExistKey = StringOf(data, "NameNonExistKey");
        key = made;
    } else {
        // A record with just "Guid" and "NameNonExistKey" passes the property check above and ends
        // here, because "NameExistKey" is what marks the named kind.
        throw engine::DataError(
            data.Place(), "",
            "LocalizationKey must contain either FixedLocalizationKey or ProfileNameLocalizationKey "
            " keys.");
    }
    key->Guid = StringOf(data, "Guid");
    return key;
}

std::shared_ptr<ILocalizationKeyResolver> LocalizationResolverFactory::Create(const LocalizationKey* key) {
    if (const auto* fixed = dynamic_cast<const FixedLocalizationKey*>(key)) {
        // The named kind needs no such check below, as the constructor of its resolver throws on
        // an empty key itself.
        if (fixed->FixedKey.empty()) throw std::invalid_argument("Value cannot be null. (Parameter 'key')");
        return std::make_shared<FixedLocalizationKeyResolver>(fixed->FixedKey);
    }
    if (const auto* named = dynamic_cast<const ProfileNameLocalizationKey*>(key))
        return std::make_shared<ProfileNameLocalizationKeyResolver>(named->NameExistKey, named->NameNonExistKey);
    // A null record fails both casts and arrives here too, which leaves the type name in the
    // message empty.
    std::string type = key != nullptr ? "LocalizationKey" : "";
    throw std::out_of_range("Unknown LocalizationKey type: " + type);
}

std::string LocalizationSetterBinding::Path() const {
    auto* setter = Setter.TryGet();
    return setter != nullptr ? setter->Owner().Name() : "MISSING";
}

std::shared_ptr<ILocalizationKeyResolver> LocalizationSetterBinding::Resolver() const {
    auto* setter = Setter.TryGet();
    return setter != nullptr && setter->Setter() != nullptr ? setter->Setter()->KeyResolver() : nullptr;
}

void TextLocalizationSetterService::Construct(std::vector<LocalizationSetterBinding> bindings) {
    _bindings = std::move(bindings);
}

void TextLocalizationSetterService::UpdateLocalization() {
    for (auto& binding : _bindings) {
        auto* text = binding.Setter.TryGet();
        // An inactive text is passed over and keeps what it shows until a later refresh finds it
        // active.
        if (text == nullptr || text->Setter() == nullptr || !text->Owner().ActiveInHierarchy()) continue;
        text->Setter()->UpdateLocalization(true);
    }
}

void TextLocalizationSetterService::BuildMap() {
    // The flag, not the map's size, records that the work is done: bindings without usable ids
    // give an empty map, which would otherwise be rebuilt on every call.
    _mapBuilt = true;
    for (auto& binding : _bindings) {
        if (!binding.Setter.IsAlive() || binding.Id.empty()) continue;
        // `emplace` leaves an existing entry alone, so the first binding in list order owns a
        // shared id and the later one can't be reached by it.
        if (!_settersMap.emplace(binding.Id, binding.Setter).second)
            foundation::DevLog::LogError(ServiceTag, "Duplicate GUID found: " + binding.Id);
    }
}

// Keys are applied in order, so of two records with the same id the later one wins. A record with
// empty keys throws once its id has matched a live text: texts before it stay re-keyed and the
// rest are not reached.
void TextLocalizationSetterService::ApplyKeys(const LocalizationKeys& keys,
                                              const std::vector<foundation::FormatArgument>& formatValues) {
    if (keys.empty()) return;
    if (!_mapBuilt) BuildMap();
    if (_settersMap.empty()) return;
    for (const auto& key : keys) {
        if (!key) continue;
        auto found = _settersMap.find(key->Guid);
        if (found == _settersMap.end()) continue;
        // The object's active state is not asked for here, unlike in `UpdateLocalization`, so a
        // hidden text takes its new key as well.
        auto* text = found->second.TryGet();
        if (text == nullptr || text->Setter() == nullptr) continue;
        auto resolver = LocalizationResolverFactory::Create(key.get());
        if (!resolver) {
            foundation::DevLog::LogError(ServiceTag, "No suitable ILocalizationKeyResolver found for " + key->Guid);
            continue;
        }
        text->Setter()->SetKey(std::move(resolver), formatValues);
    }
}

void TextLocalizationSetterServiceInstaller::InstallBindings() {
    std::vector<LocalizationSetterBinding> live;
    for (const auto& binding : _bindings)
        if (binding.Setter.IsAlive()) live.push_back(binding);
    // `NonLazy` has the service created although nothing has resolved it yet; the first drawing at
    // container start depends on that.
    RootContainer().BindInterfacesTo<TextLocalizationSetterService>().AsCached().NonLazy().WithArguments(
        std::move(live));
}

void TextLocalizationSetterServiceInstaller::Validate(engine::SceneObject& root) {
    _root = &root;
    RefreshBindings();
}

void TextLocalizationSetterServiceInstaller::ManualRefresh() {
    if (!_root.IsAlive()) {
        engine::Log::Warning("[LocalizationInstaller] Cannot refresh: Root is null.");
        return;
    }
    RefreshBindings();
}

std::string TextLocalizationSetterServiceInstaller::GenerateShortId() { return RandomHex(32).substr(0, 12); }

void TextLocalizationSetterServiceInstaller::RefreshBindings() {
    auto* root = _root.TryGet();
    if (root == nullptr) return;
    auto texts = root->GetComponentsInChildren<UniversalLocalizedText>(true);
    // Ids are remembered by text rather than by position, so they survive reordering. Destroyed
    // texts and empty ids drop out here, and a text bound twice keeps its first id.
    std::map<const UniversalLocalizedText*, std::string> known;
    for (const auto& binding : _bindings)
        if (auto* text = binding.Setter.TryGet(); text != nullptr && !binding.Id.empty())
            known.emplace(text, binding.Id);
    // Filled while walking the texts, so the first in search order keeps a shared id. If Title and
    // its copy both claim "a1", Title takes it, and the copy finds it used and draws a new one.
    std::set<std::string> used;
    std::vector<LocalizationSetterBinding> fresh;
    for (auto* text : texts) {
        std::string id;
        if (auto found = known.find(text); found != known.end() && !used.contains(found->second)) id = found->second;
        for (int attempt = 0; id.empty(); ++attempt) {
            // Reached after 1000 colliding candidates, counted 0 to 999. The full 32 digits are
            // taken unchecked; their length alone sets them apart from the 12-digit ids.
            if (attempt == IdAttempts) {
                engine::Log::Error("Failed to generate unique ID after {} attempts", IdAttempts);
                id = RandomHex(32);
                break;
            }
            auto candidate = GenerateShortId();
            if (!used.contains(candidate)) id = candidate;
        }
        used.insert(id);
        fresh.push_back({id, engine::Handle<UniversalLocalizedText>(text), engine::Handle<engine::SceneObject>(root)});
    }
    // Sizes are compared first so that the loop can index both lists. Order counts: the same texts
    // found in another sequence replace the list.
    bool same = fresh.size() == _bindings.size();
    for (size_t i = 0; same && i < fresh.size(); ++i)
        same = fresh[i].Id == _bindings[i].Id && fresh[i].Setter.TryGet() == _bindings[i].Setter.TryGet();
    if (!same) _bindings = std::move(fresh);
}

}  // namespace flows::localization
