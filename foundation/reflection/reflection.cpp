#include "foundation/reflection/reflection.hpp"

#include "foundation/log/dev_log.hpp"

#include <fmt/format.h>
#include <map>

namespace foundation {
namespace {

std::vector<std::unique_ptr<TypeDescription>>& Registry() {
    static std::vector<std::unique_ptr<TypeDescription>> types;
    return types;
}

bool NonPublic(MemberAccess access) { return access != MemberAccess::Public; }
bool Inheritable(MemberAccess access) { return access != MemberAccess::Private; }

// The members named so declared on `description` that the test accepts; throws on more than one.
const MemberInfo* Single(const TypeDescription& description, MemberInfo::Kind kind, std::string_view name,
                         const std::function<bool(const MemberInfo&)>& accepts) {
    const MemberInfo* found = nullptr;
    for (const auto& member : description.Members())
        if (member.kind == kind && member.name == name && accepts(member)) {
            if (found)
                throw std::logic_error(fmt::format("ambiguous match for {} in {}", name, description.FullName()));
            found = &member;
        }
    return found;
}

}  // namespace

TypeDescription& ReflectionRegistry::Add(std::type_index type, std::string fullName, std::string module) {
    auto& types = Registry();
    std::erase_if(types, [&](const auto& existing) { return existing->Type() == type; });
    types.push_back(std::make_unique<TypeDescription>(type, std::move(fullName), std::move(module)));
    return *types.back();
}

const TypeDescription* ReflectionRegistry::Find(std::type_index type) {
    for (const auto& description : Registry())
        if (description->Type() == type) return description.get();
    return nullptr;
}

const std::vector<std::unique_ptr<TypeDescription>>& ReflectionRegistry::Types() { return Registry(); }
void ReflectionRegistry::Reset() { Registry().clear(); }

const MemberInfo* detail::FindMember(std::type_index type, MemberInfo::Kind kind, std::string_view name, Lookup lookup,
                                     void*& object) {
    const TypeDescription* description = ReflectionRegistry::Find(type);
    if (!description) return nullptr;
    const bool wantStatic = lookup == Lookup::NonPublicStatic || lookup == Lookup::AnyStatic;
    const bool nonPublicOnly = lookup == Lookup::NonPublicInstance || lookup == Lookup::NonPublicStatic;
    auto accepts = [&](const MemberInfo& m) {
        return m.isStatic == wantStatic && (!nonPublicOnly || NonPublic(m.access));
    };
    if (const MemberInfo* own = Single(*description, kind, name, accepts)) return own;
    if (wantStatic) return nullptr;
    // Inherited: what a base declares, unless private to it.
    void* current = object;
    for (const TypeDescription* at = description; at && at->Base();) {
        current = at->ToBase(current);
        at = ReflectionRegistry::Find(*at->Base());
        if (!at) break;
        if (const MemberInfo* inherited =
                Single(*at, kind, name, [&](const MemberInfo& m) { return accepts(m) && Inheritable(m.access); })) {
            object = current;
            return inherited;
        }
    }
    return nullptr;
}

const MemberInfo& detail::WalkChain(std::type_index type, MemberInfo::Kind kind, std::string_view name, void*& object) {
    const TypeDescription* start = ReflectionRegistry::Find(type);
    void* current = object;
    for (const TypeDescription* at = start; at;) {
        if (const MemberInfo* member =
                Single(*at, kind, name, [](const MemberInfo& m) { return !m.isStatic && NonPublic(m.access); })) {
            object = current;
            return *member;
        }
        if (!at->Base()) break;
        current = at->ToBase(current);
        at = ReflectionRegistry::Find(*at->Base());
    }
    throw std::runtime_error(fmt::format("Field {} not found in type hierarchy of type {}.", name,
                                         start ? start->FullName() : std::string(type.name())));
}

void ReflectionExtensions::CallPrivateStaticMethod(std::type_index type, std::string_view methodName,
                                                   const std::vector<std::any>& args) {
    void* none = nullptr;
    if (const MemberInfo* method =
            detail::FindMember(type, MemberInfo::Kind::Method, methodName, detail::Lookup::NonPublicStatic, none))
        method->call(nullptr, args);
}

std::vector<std::type_index> TypeExtensions::GetSubclasses(std::type_index type, bool includeCurrentType) {
    std::vector<std::type_index> result;
    const TypeDescription* described = ReflectionRegistry::Find(type);
    if (includeCurrentType) result.push_back(type);
    if (!described) return result;
    for (const auto& candidate : ReflectionRegistry::Types()) {
        if (candidate->Type() == type || candidate->Module() != described->Module()) continue;
        for (const TypeDescription* at = candidate.get(); at && at->Base();) {
            if (*at->Base() == type) {
                result.push_back(candidate->Type());
                break;
            }
            at = ReflectionRegistry::Find(*at->Base());
        }
    }
    return result;
}

void StaticContextUtils::ResetStaticValues() {
    std::vector<std::function<void()>> routines;
    for (const auto& description : ReflectionRegistry::Types())
        for (const auto& member : description->Members())
            if (member.resetable && member.isStatic && member.call)
                routines.push_back([call = member.call] { call(nullptr, {}); });
    for (auto& routine : routines) routine();
}

}  // namespace foundation

namespace foundation {
namespace {

std::string_view Namespace(std::string_view fullName) {
    auto dot = fullName.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : fullName.substr(0, dot);
}

std::string_view SimpleName(std::string_view fullName) {
    auto dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

bool HasPublic(const TypeDescription* type, MemberInfo::Kind kind, std::string_view name) {
    for (; type; type = type->Base() ? ReflectionRegistry::Find(*type->Base()) : nullptr)
        for (const auto& member : type->Members())
            if (member.kind == kind && member.name == name && member.access == MemberAccess::Public) return true;
    return false;
}

std::map<std::string, const TypeDescription*, std::less<>>& ParsedTypes() {
    static std::map<std::string, const TypeDescription*, std::less<>> parsed;
    return parsed;
}

}  // namespace

const TypeDescription* ReflectionUtility::FindType(std::string_view fullName) {
    for (const auto& type : ReflectionRegistry::Types())
        if (type->FullName() == fullName) return type.get();
    return nullptr;
}

std::shared_ptr<void> ReflectionUtility::CreateInstance(std::string_view fullName) {
    const TypeDescription* type = FindType(fullName);
    if (!type) return nullptr;
    if (!type->create) throw std::logic_error(fmt::format("{} has no parameterless constructor", fullName));
    return type->create();
}

bool ReflectionUtility::NamespaceExist(std::string_view name) {
    for (const auto& type : ReflectionRegistry::Types())
        if (Namespace(type->FullName()) == name) return true;
    return false;
}

bool ReflectionUtility::ClassExist(std::string_view className) {
    for (const auto& type : ReflectionRegistry::Types())
        if (SimpleName(type->FullName()) == className) return true;
    return false;
}

bool ReflectionUtility::MethodExist(std::string_view className, std::string_view methodName) {
    for (const auto& type : ReflectionRegistry::Types())
        if (SimpleName(type->FullName()) == className && HasPublic(type.get(), MemberInfo::Kind::Method, methodName))
            return true;
    return false;
}

bool ReflectionUtility::PropertyExist(std::string_view className, std::string_view propertyName) {
    for (const auto& type : ReflectionRegistry::Types())
        if (SimpleName(type->FullName()) == className &&
            HasPublic(type.get(), MemberInfo::Kind::Property, propertyName))
            return true;
    return false;
}

std::vector<std::type_index> ReflectionUtility::GetTypeSubclasses(std::type_index baseType,
                                                                  const std::vector<std::string>& modules) {
    std::vector<std::type_index> result;
    for (const auto& module : modules)
        for (const auto& candidate : ReflectionRegistry::Types()) {
            if (candidate->Module() != module || candidate->Type() == baseType) continue;
            for (const TypeDescription* at = candidate.get(); at && at->Base();
                 at = ReflectionRegistry::Find(*at->Base()))
                if (*at->Base() == baseType) {
                    result.push_back(candidate->Type());
                    break;
                }
        }
    return result;
}

std::vector<std::type_index> ReflectionUtility::GetDerivedTypesFromGeneric(std::string_view templateName,
                                                                           const std::vector<std::string>& modules) {
    std::vector<std::type_index> result;
    for (const auto& module : modules)
        for (const auto& candidate : ReflectionRegistry::Types())
            if (candidate->Module() == module && !templateName.empty() && candidate->BaseTemplate() == templateName)
                result.push_back(candidate->Type());
    return result;
}

std::vector<std::string> ReflectionUtility::GetAssemblies(const std::vector<std::string>& namePrefixes) {
    std::vector<std::string> modules;
    for (const auto& type : ReflectionRegistry::Types()) {
        const std::string& module = type->Module();
        if (std::find(modules.begin(), modules.end(), module) != modules.end()) continue;
        for (const auto& prefix : namePrefixes)
            if (module.starts_with(prefix)) {
                modules.push_back(module);
                break;
            }
    }
    return modules;
}

bool AssemblyTypeParser::TryToGetType(std::string_view fullName, const TypeDescription*& type,
                                      std::optional<std::string> module) {
    type = nullptr;
    if (fullName.empty()) {
        DevLog::LogError("You are trying to get type with incorrect name");
        return false;
    }
    auto& parsed = ParsedTypes();
    if (auto found = parsed.find(fullName); found != parsed.end()) {
        type = found->second;
        return true;
    }
    try {
        const TypeDescription* described = ReflectionUtility::FindType(fullName);
        if (!described || (module && described->Module() != *module)) return false;
        parsed.emplace(std::string(fullName), described);
        type = described;
        return true;
    } catch (...) {
        DevLog::LogError(fmt::format("Can`t get type with full name:{}", fullName));
        return false;
    }
}

void AssemblyTypeParser::Reset() { ParsedTypes().clear(); }

}  // namespace foundation
