#pragma once
// Members by name at run time, for code that must reach state it cannot name directly (developer
// tools, framework bridges), and the reset of marked static state.
//
// C++ has no run-time member lists, so each type describes itself once in a registry: its module,
// its base, and its fields, properties and methods with their access and kind. Lookups then follow
// the usual rules: "non-public instance" finds the type's own non-public members and the protected
// and internal ones it inherits, never a base's private ones; the "InBaseClasses" forms walk the
// type chain and take the first type that declares the member; static lookups see only the type's
// own statics.

#include "foundation/common/any_value.hpp"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace foundation {

enum class MemberAccess : uint8_t { Public, Protected, Internal, Private };

// A failure inside a called method or accessor, with the original nested.
class InvocationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MemberInfo {
    enum class Kind : uint8_t { Field, Property, Method };
    std::string name;
    Kind kind;
    MemberAccess access;
    bool isStatic = false;
    bool resetable = false;  // a static routine that StaticContextUtils calls
    std::function<std::any(void*)> get;
    std::function<void(void*, const std::any&)> set;
    std::function<std::any(void*, const std::vector<std::any>&)> call;
};

class TypeDescription {
public:
    TypeDescription(std::type_index type, std::string fullName, std::string module)
        : _type(type), _fullName(std::move(fullName)), _module(std::move(module)) {}

    std::type_index Type() const noexcept { return _type; }
    const std::string& FullName() const noexcept { return _fullName; }
    const std::string& Module() const noexcept { return _module; }
    std::optional<std::type_index> Base() const noexcept { return _base; }
    // The name of the template the direct base was made from ("foundation::PlayerPrefsProperty"),
    // when it was made from one; empty otherwise.
    const std::string& BaseTemplate() const noexcept { return _baseTemplate; }
    void SetBaseTemplate(std::string name) { _baseTemplate = std::move(name); }
    void* ToBase(void* object) const { return _toBase ? _toBase(object) : object; }
    // A new instance made by its parameterless constructor, when the type was described with one.
    std::function<std::shared_ptr<void>()> create;
    const std::vector<MemberInfo>& Members() const noexcept { return _members; }

    void SetBase(std::type_index base, std::function<void*(void*)> toBase) {
        _base = base;
        _toBase = std::move(toBase);
    }
    TypeDescription& Add(MemberInfo member) {
        _members.push_back(std::move(member));
        return *this;
    }

private:
    std::type_index _type;
    std::string _fullName;
    std::string _module;
    std::optional<std::type_index> _base;
    std::string _baseTemplate;
    std::function<void*(void*)> _toBase;
    std::vector<MemberInfo> _members;
};

// Fills a TypeDescription for T with typed members.
template <class T>
class TypeDescriber {
public:
    explicit TypeDescriber(TypeDescription& description) : _description(description) {}

    template <class V>
    TypeDescriber& Field(std::string name, V T::* field, MemberAccess access) {
        _description.Add({std::move(name),
                          MemberInfo::Kind::Field,
                          access,
                          false,
                          false,
                          [field](void* o) { return std::any(static_cast<T*>(o)->*field); },
                          [field](void* o, const std::any& v) { static_cast<T*>(o)->*field = Convert<V>(v); },
                          {}});
        return *this;
    }
    template <class V>
    TypeDescriber& StaticField(std::string name, V* field, MemberAccess access) {
        _description.Add({std::move(name),
                          MemberInfo::Kind::Field,
                          access,
                          true,
                          false,
                          [field](void*) { return std::any(*field); },
                          [field](void*, const std::any& v) { *field = Convert<V>(v); },
                          {}});
        return *this;
    }
    template <class V>
    TypeDescriber& Property(std::string name, std::function<V(T&)> get, std::function<void(T&, V)> set,
                            MemberAccess access) {
        MemberInfo info{std::move(name), MemberInfo::Kind::Property, access, false, false, {}, {}, {}};
        if (get) info.get = [get](void* o) { return Invoke([&] { return std::any(get(*static_cast<T*>(o))); }); };
        if (set)
            info.set = [set](void* o, const std::any& v) {
                Invoke([&] {
                    set(*static_cast<T*>(o), Convert<V>(v));
                    return std::any();
                });
            };
        _description.Add(std::move(info));
        return *this;
    }
    // The arguments arrive as given; the method reads them (AnyAs) and returns a value or nothing.
    TypeDescriber& Method(std::string name, std::function<std::any(T&, const std::vector<std::any>&)> method,
                          MemberAccess access) {
        _description.Add({std::move(name),
                          MemberInfo::Kind::Method,
                          access,
                          false,
                          false,
                          {},
                          {},
                          [method](void* o, const std::vector<std::any>& args) {
                              return Invoke([&] { return method(*static_cast<T*>(o), args); });
                          }});
        return *this;
    }
    TypeDescriber& StaticMethod(std::string name, std::function<std::any(const std::vector<std::any>&)> method,
                                MemberAccess access, bool resetable = false) {
        _description.Add(
            {std::move(name),
             MemberInfo::Kind::Method,
             access,
             true,
             resetable,
             {},
             {},
             [method](void*, const std::vector<std::any>& args) { return Invoke([&] { return method(args); }); }});
        return *this;
    }
    // Says that T's direct base is an instance of the template of that name.
    TypeDescriber& BaseFromTemplate(std::string templateName) {
        _description.SetBaseTemplate(std::move(templateName));
        return *this;
    }
    // A static routine without arguments marked for StaticContextUtils::ResetStaticValues.
    TypeDescriber& Resetable(std::string name, std::function<void()> routine,
                             MemberAccess access = MemberAccess::Public) {
        return StaticMethod(
            std::move(name),
            [routine](const std::vector<std::any>&) {
                routine();
                return std::any();
            },
            access, true);
    }

private:
    template <class V>
    static V Convert(const std::any& value) {
        if (auto typed = AnyAs<V>(value)) return *typed;
        throw std::invalid_argument("the value is not of the member's type");
    }
    template <class F>
    static std::any Invoke(F&& body) {
        try {
            return body();
        } catch (const std::invalid_argument&) {
            throw;
        } catch (...) {
            std::throw_with_nested(InvocationError("the called member failed"));
        }
    }
    TypeDescription& _description;
};

class ReflectionRegistry final {
public:
    // Describes T (with its direct base, when it has a described one) under `fullName` in `module`.
    template <class T, class Base = void>
    static TypeDescriber<T> Describe(std::string fullName, std::string module) {
        TypeDescription& description = Add(typeid(T), std::move(fullName), std::move(module));
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            description.SetBase(typeid(Base), [](void* o) -> void* { return static_cast<Base*>(static_cast<T*>(o)); });
        }
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            description.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        return TypeDescriber<T>(description);
    }
    static const TypeDescription* Find(std::type_index type);
    // In registration order.
    static const std::vector<std::unique_ptr<TypeDescription>>& Types();
    static void Reset();

private:
    static TypeDescription& Add(std::type_index type, std::string fullName, std::string module);
};

namespace detail {
enum class Lookup : uint8_t { NonPublicInstance, AnyInstance, NonPublicStatic, AnyStatic };
// The member found on `type` with the lookup; throws std::logic_error when several share the name.
const MemberInfo* FindMember(std::type_index type, MemberInfo::Kind kind, std::string_view name, Lookup lookup,
                             void*& object);
// The first type of the chain that declares the member (non-public, instance); throws
// std::runtime_error "Field {0} not found in type hierarchy of type {1}." when none does.
const MemberInfo& WalkChain(std::type_index type, MemberInfo::Kind kind, std::string_view name, void*& object);

template <class T>
T AsResult(const std::any& value) {
    if (!value.has_value()) {
        if constexpr (IsRef<T>::value || std::is_pointer_v<T>)
            return T{};
        else
            throw std::invalid_argument("the member has no value");
    }
    if (auto typed = AnyAs<T>(value)) return *typed;
    throw std::bad_any_cast();
}

template <class O>
std::pair<std::type_index, void*> Dynamic(O& object) {
    static_assert(std::is_polymorphic_v<O>, "reflection needs the object's run-time type");
    return {std::type_index(typeid(object)), dynamic_cast<void*>(&object)};
}
}  // namespace detail

class ReflectionExtensions final {
public:
    template <class T, class O>
    static T GetPrivateField(O& objectWithField, std::string_view fieldName) {
        auto [type, object] = detail::Dynamic(objectWithField);
        const MemberInfo* field =
            detail::FindMember(type, MemberInfo::Kind::Field, fieldName, detail::Lookup::NonPublicInstance, object);
        return detail::AsResult<T>(field ? field->get(object) : std::any());
    }
    template <class T, class O>
    static bool TryGetPrivateField(O& objectWithField, std::string_view fieldName, T& result) {
        auto [type, object] = detail::Dynamic(objectWithField);
        result = T{};
        const MemberInfo* field =
            detail::FindMember(type, MemberInfo::Kind::Field, fieldName, detail::Lookup::NonPublicInstance, object);
        if (!field) return false;
        result = detail::AsResult<T>(field->get(object));
        return true;
    }
    template <class T, class O>
    static T GetPrivateFieldInBaseClasses(O& objectWithField, std::string_view fieldName) {
        auto [type, object] = detail::Dynamic(objectWithField);
        const MemberInfo& field = detail::WalkChain(type, MemberInfo::Kind::Field, fieldName, object);
        return detail::AsResult<T>(field.get(object));
    }
    template <class T>
    static T GetPrivateStaticField(std::type_index type, std::string_view fieldName) {
        void* none = nullptr;
        const MemberInfo* field =
            detail::FindMember(type, MemberInfo::Kind::Field, fieldName, detail::Lookup::NonPublicStatic, none);
        return detail::AsResult<T>(field ? field->get(nullptr) : std::any());
    }
    template <class T, class O>
    static T GetPrivateProperty(O& objectWithField, std::string_view fieldName) {
        auto [type, object] = detail::Dynamic(objectWithField);
        const MemberInfo* property =
            detail::FindMember(type, MemberInfo::Kind::Property, fieldName, detail::Lookup::AnyInstance, object);
        return detail::AsResult<T>(property && property->get ? property->get(object) : std::any());
    }
    template <class T, class O>
    static T GetPrivatePropertyInBaseClasses(O& objectWithField, std::string_view fieldName) {
        auto [type, object] = detail::Dynamic(objectWithField);
        const MemberInfo& property = detail::WalkChain(type, MemberInfo::Kind::Property, fieldName, object);
        return detail::AsResult<T>(property.get ? property.get(object) : std::any());
    }
    template <class T, class O>
    static void SetPrivateField(O& objectWithField, std::string_view fieldName, T value) {
        auto [type, object] = detail::Dynamic(objectWithField);
        if (const MemberInfo* field =
                detail::FindMember(type, MemberInfo::Kind::Field, fieldName, detail::Lookup::NonPublicInstance, object))
            field->set(object, std::any(std::move(value)));
    }
    template <class T, class O>
    static void SetPrivateFieldInBaseClasses(O& objectWithField, std::string_view fieldName, T value) {
        auto [type, object] = detail::Dynamic(objectWithField);
        detail::WalkChain(type, MemberInfo::Kind::Field, fieldName, object).set(object, std::any(std::move(value)));
    }
    template <class T>
    static void SetPrivateStaticField(std::type_index type, std::string_view fieldName, T value) {
        void* none = nullptr;
        if (const MemberInfo* field =
                detail::FindMember(type, MemberInfo::Kind::Field, fieldName, detail::Lookup::NonPublicStatic, none))
            field->set(nullptr, std::any(std::move(value)));
    }
    template <class T, class O>
    static void SetPrivateProperty(O& objectWithField, std::string_view propertyName, T value) {
        auto [type, object] = detail::Dynamic(objectWithField);
        if (const MemberInfo* property =
                detail::FindMember(type, MemberInfo::Kind::Property, propertyName, detail::Lookup::AnyInstance, object);
            property && property->set)
            property->set(object, std::any(std::move(value)));
    }
    template <class T>
    static void SetPrivateStaticProperty(std::type_index type, std::string_view fieldName, T value) {
        void* none = nullptr;
        if (const MemberInfo* property =
                detail::FindMember(type, MemberInfo::Kind::Property, fieldName, detail::Lookup::AnyStatic, none);
            property && property->set)
            property->set(nullptr, std::any(std::move(value)));
    }
    template <class O>
    static void CallPrivateMethod(O& objectReference, std::string_view methodName,
                                  const std::vector<std::any>& args = {}) {
        auto [type, object] = detail::Dynamic(objectReference);
        if (const MemberInfo* method = detail::FindMember(type, MemberInfo::Kind::Method, methodName,
                                                          detail::Lookup::NonPublicInstance, object))
            method->call(object, args);
    }
    template <class T, class O>
    static T CallPrivateMethodWithReturnType(O& objectReference, std::string_view methodName,
                                             const std::vector<std::any>& args = {}) {
        auto [type, object] = detail::Dynamic(objectReference);
        const MemberInfo* method =
            detail::FindMember(type, MemberInfo::Kind::Method, methodName, detail::Lookup::NonPublicInstance, object);
        return detail::AsResult<T>(method ? method->call(object, args) : std::any());
    }
    template <class O>
    static void CallPrivateMethodInBaseClasses(O& objectReference, std::string_view methodName,
                                               const std::vector<std::any>& args = {}) {
        auto [type, object] = detail::Dynamic(objectReference);
        detail::WalkChain(type, MemberInfo::Kind::Method, methodName, object).call(object, args);
    }
    static void CallPrivateStaticMethod(std::type_index type, std::string_view methodName,
                                        const std::vector<std::any>& args = {});
    // The returned value when it is a T, else nothing (an empty T).
    template <class T>
    static T CallPrivateStaticMethod(std::type_index type, std::string_view methodName,
                                     const std::vector<std::any>& args = {}) {
        void* none = nullptr;
        const MemberInfo* method =
            detail::FindMember(type, MemberInfo::Kind::Method, methodName, detail::Lookup::NonPublicStatic, none);
        if (!method) return T{};
        return AnyAs<T>(method->call(nullptr, args)).value_or(T{});
    }
    static void InvokePrivateStaticMethod(std::type_index type, std::string_view methodName,
                                          const std::vector<std::any>& parameters = {}) {
        CallPrivateStaticMethod(type, methodName, parameters);
    }
};

class TypeExtensions final {
public:
    // The described types of `type`'s module that derive from it, in registration order.
    static std::vector<std::type_index> GetSubclasses(std::type_index type, bool includeCurrentType);
};

// Types by name among the described ones ("modules" are the names given when describing).
class ReflectionUtility final {
public:
    // The first described type whose full name is exactly `fullName`.
    static const TypeDescription* FindType(std::string_view fullName);
    // A new instance by the parameterless constructor; null when no type has the name. Throws
    // std::logic_error for a type that has no such constructor.
    static std::shared_ptr<void> CreateInstance(std::string_view fullName);
    static bool NamespaceExist(std::string_view name);
    static bool ClassExist(std::string_view className);
    // A public method (or property) of that name on a class of that simple name, inherited included.
    static bool MethodExist(std::string_view className, std::string_view methodName);
    static bool PropertyExist(std::string_view className, std::string_view propertyName);
    static std::vector<std::type_index> GetTypeSubclasses(std::type_index baseType,
                                                          const std::vector<std::string>& modules);
    // The types of the modules whose direct base is an instance of the named template, in module
    // order, then in order of description.
    static std::vector<std::type_index> GetDerivedTypesFromGeneric(std::string_view templateName,
                                                                   const std::vector<std::string>& modules);
    // The modules whose name starts with any of the prefixes, in order of first description.
    static std::vector<std::string> GetAssemblies(const std::vector<std::string>& namePrefixes);
};

// A cache of types by full name.
class AssemblyTypeParser final {
public:
    // Logs an error and answers false for an empty name; a type simply not found gives false quietly.
    static bool TryToGetType(std::string_view fullName, const TypeDescription*& type,
                             std::optional<std::string> module = std::nullopt);
    static void Reset();
};

class StaticContextUtils final {
public:
    // Calls every static routine marked resetable, type by type in registration order. A failure
    // ends the walk and reaches the caller.
    static void ResetStaticValues();
};

}  // namespace foundation
