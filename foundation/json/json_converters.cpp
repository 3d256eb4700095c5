/*
 * Keeps one process-wide table of record types, their JSON names and direct bases, and answers
 * from it which names a type and its subclasses accept. Types must be registered before they are
 * looked up; an unregistered one has no names of its own. Nothing here locks.
 */
#include "foundation/json/json_converters.hpp"

namespace foundation {
namespace {

struct Record {
    std::type_index type;
    std::string shortName;
    std::vector<std::string> names;
    std::vector<std::type_index> bases;
};

struct Registry {
    std::vector<Record> records;
    // Filled on demand by AllowedNames and emptied by each Register.
    std::map<std::type_index, std::vector<std::string>> allowed;
};

Registry& State() {
    static Registry registry;
    return registry;
}

// The pointer goes into the records vector, so it holds only until the next Register or Reset.
// With a type registered twice, the first record wins.
const Record* Find(std::type_index type) {
    for (const auto& record : State().records)
        if (record.type == type) return &record;
    return nullptr;
}

// Walks up the bases depth first. A base without a record still matches as a direct base, but the
// walk cannot go above it.
bool DerivesFrom(const Record& record, std::type_index base) {
    for (auto direct : record.bases) {
        if (direct == base) return true;
        if (const Record* parent = Find(direct); parent && DerivesFrom(*parent, base)) return true;
    }
    return false;
}

}  // namespace

void JsonReflectionUtils::Register(std::type_index type, std::string shortName, std::vector<std::string> jsonNames,
                                   std::vector<std::type_index> bases) {
    auto& registry = State();
    std::erase_if(jsonNames, [](const std::string& name) { return name.empty(); });
    registry.records.push_back({type, std::move(shortName), std::move(jsonNames), std::move(bases)});
    // A new type may be a subclass of one already cached, whose list would then lack the new
    // names.
    registry.allowed.clear();
}

std::vector<std::string> JsonReflectionUtils::GetAllMembersWithJsonPropertyInType(std::type_index type) {
    const Record* record = Find(type);
    return record ? record->names : std::vector<std::string>{};
}

std::vector<std::type_index> JsonReflectionUtils::GetSubclasses(std::type_index type) {
    std::vector<std::type_index> subclasses;
    for (const auto& record : State().records)
        if (record.type != type && DerivesFrom(record, type)) subclasses.push_back(record.type);
    return subclasses;
}

std::string JsonReflectionUtils::ShortName(std::type_index type) {
    const Record* record = Find(type);
    return record ? record->shortName : type.name();
}

const std::vector<std::string>& JsonReflectionUtils::AllowedNames(std::type_index type) {
    auto& registry = State();
    auto found = registry.allowed.find(type);
    if (found != registry.allowed.end()) return found->second;
    std::vector<std::string> names = GetAllMembersWithJsonPropertyInType(type);
    for (auto subclass : GetSubclasses(type))
        for (auto& name : GetAllMembersWithJsonPropertyInType(subclass)) names.push_back(name);
    // Map nodes stay put when others are added, so the returned reference lasts until the next
    // Register or Reset.
    return registry.allowed.emplace(type, std::move(names)).first->second;
}

void JsonReflectionUtils::Reset() { State() = Registry(); }

}  // namespace foundation
