/*
 * Turns the compiler's signature of a type into the short name that messages show. A key's first
 * request for its name cuts the type out of the signature and drops the qualifiers; later ones
 * find it by the TypeInfo's address.
 */
#include "engine/container/type_key.hpp"

#include <cctype>
#include <string_view>
#include <unordered_map>

namespace engine {
namespace detail {

namespace {

// The cast is needed because isalnum is undefined for negative values, which a plain char may
// hold.
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Drops every "name::" and "(anonymous namespace)::" qualifier, keeping template arguments.
std::string DropQualifiers(std::string_view text) {
    constexpr std::string_view Anonymous = "(anonymous namespace)::";
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, Anonymous.size()) == Anonymous) {
            i += Anonymous.size();
            continue;
        }
        if (IsIdentifierChar(text[i])) {
            size_t end = i;
            while (end < text.size() && IsIdentifierChar(text[end])) ++end;
            // In "engine::Ref<games::Foo>", "engine" and "games" are skipped with their colons,
            // while "Ref" and "Foo" are kept.
            if (text.substr(end, 2) == "::") {
                i = end + 2;
                continue;
            }
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

}  // namespace

std::string ReadableTypeName(const char* signature) {
    std::string_view text(signature);
    constexpr std::string_view Marker = "[T = ";
    size_t start = text.find(Marker);
    if (start == std::string_view::npos) return std::string(text);
    start += Marker.size();
    // Searched from the end, since the type may contain brackets itself, as "int[3]" does.
    size_t end = text.rfind(']');
    if (end == std::string_view::npos || end < start) end = text.size();
    std::string name = DropQualifiers(text.substr(start, end - start));
    if (name.starts_with("basic_string<char")) return "string";
    return name;
}

}  // namespace detail

const std::string& TypeKey::Name() const {
    static const std::string None = "(none)";
    if (!_info) return None;
    // Computed once per type; reading a name never changes what a key identifies.
    static std::unordered_map<const TypeInfo*, std::string> names;
    auto found = names.find(_info);
    if (found == names.end()) found = names.emplace(_info, detail::ReadableTypeName(_info->signature)).first;
    // The reference stays valid as the map grows: rehashing does not move its elements.
    return found->second;
}

}  // namespace engine
