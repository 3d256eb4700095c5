/*
 * Converts the manifest and its items to and from JSON and answers lookups by id. Reading builds
 * both typed lists first and then assigns them as a whole, so an exception from a bad item leaves
 * the target manifest as it was. Lookups run over a pointer list built on first use from the two
 * typed lists; copying and moving drop that list, because its pointers refer to the elements of
 * one particular pair of vectors.
 */
#include "games/elements/layout/meta_manifest.hpp"

#include <stdexcept>

namespace games::layout {
namespace {

// An empty string passes here and is rejected by the Meta constructor instead.
std::string IdOf(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("Id") || !json["Id"].is_string())
        throw std::invalid_argument("a meta item needs a text \"Id\": " + json.dump());
    return json["Id"].get<std::string>();
}

// A missing key and a JSON null both give an empty text; another non-string value makes get throw.
std::string TextOf(const nlohmann::json& json, const char* key) {
    auto found = json.find(key);
    return found == json.end() || found->is_null() ? std::string() : found->get<std::string>();
}

template <class T>
std::vector<T> ListOf(const nlohmann::json& json, const char* key) {
    auto found = json.find(key);
    if (found == json.end() || found->is_null()) return {};
    return found->get<std::vector<T>>();
}

}  // namespace

// Tests the member, since the parameter has already been moved from.
Meta::Meta(std::string id) : _id(std::move(id)) {
    if (_id.empty()) throw std::invalid_argument("id");
}

void to_json(nlohmann::json& json, const TextMeta& meta) { json = {{"Id", meta._id}, {"Text", meta._text}}; }
void from_json(const nlohmann::json& json, TextMeta& meta) { meta = TextMeta(IdOf(json), TextOf(json, "Text")); }
void to_json(nlohmann::json& json, const TextureMeta& meta) {
    json = {{"Id", meta._id}, {"TextureId", meta._textureId}};
}
void from_json(const nlohmann::json& json, TextureMeta& meta) {
    meta = TextureMeta(IdOf(json), TextOf(json, "TextureId"));
}

void to_json(nlohmann::json& json, const MetaManifest& manifest) {
    json = {{"TextsMeta", manifest._textsMeta}, {"TexturesMeta", manifest._texturesMeta}};
}
void from_json(const nlohmann::json& json, MetaManifest& manifest) {
    if (!json.is_object()) throw std::invalid_argument("a meta manifest is a JSON object: " + json.dump());
    manifest = MetaManifest(ListOf<TextMeta>(json, "TextsMeta"), ListOf<TextureMeta>(json, "TexturesMeta"));
}

MetaManifest& MetaManifest::operator=(const MetaManifest& other) {
    if (this == &other) return *this;
    _textsMeta = other._textsMeta;
    _texturesMeta = other._texturesMeta;
    // The old pointers refer to elements just overwritten; the next Meta() call rebuilds the list.
    _meta.clear();
    return *this;
}

MetaManifest::MetaManifest(MetaManifest&& other) noexcept
    : _textsMeta(std::move(other._textsMeta)), _texturesMeta(std::move(other._texturesMeta)) {
    // The elements now belong to this object, so the source must not keep pointing at them.
    other._meta.clear();
}

MetaManifest& MetaManifest::operator=(MetaManifest&& other) noexcept {
    _textsMeta = std::move(other._textsMeta);
    _texturesMeta = std::move(other._texturesMeta);
    _meta.clear();
    other._meta.clear();
    return *this;
}

// Pointers handed out earlier end with the next assignment to this manifest.
const std::vector<const IMeta*>& MetaManifest::Meta() const {
    if (_meta.empty()) {
        for (const auto& meta : _textsMeta) _meta.push_back(&meta);
        for (const auto& meta : _texturesMeta) _meta.push_back(&meta);
    }
    return _meta;
}

// Texts are searched first, so if a text and a texture share the id "a", the text is returned.
bool MetaManifest::TryToGetMeta(const std::string& id, const IMeta*& meta) const {
    meta = nullptr;
    for (const auto* item : Meta())
        if (item->Id() == id) {
            meta = item;
            return true;
        }
    return false;
}

}  // namespace games::layout
