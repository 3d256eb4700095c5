#pragma once
// A catalogue of small content items by id, supplied as JSON: texts, and textures named by a path
// relative to a texture base address. {"TextsMeta":[{"Id","Text"}...],"TexturesMeta":[{"Id","TextureId"}...]}

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace games::layout {

class IMeta {
public:
    virtual ~IMeta() = default;
    virtual const std::string& Id() const = 0;
};

class ITextMeta : public virtual IMeta {
public:
    virtual const std::string& Text() const = 0;
};

class ITextureMeta : public virtual IMeta {
public:
    virtual const std::string& TextureId() const = 0;
};

class IMetaManifest {
public:
    virtual ~IMetaManifest() = default;
    // Every item: the texts, then the textures.
    virtual const std::vector<const IMeta*>& Meta() const = 0;
    // The first item with exactly this id; false with null when there is none.
    virtual bool TryToGetMeta(const std::string& id, const IMeta*& meta) const = 0;
};

class Meta : public virtual IMeta {
public:
    Meta() = default;
    // Throws std::invalid_argument "id" for an empty id.
    explicit Meta(std::string id);
    const std::string& Id() const override { return _id; }

protected:
    std::string _id;
};

class TextMeta final : public Meta, public ITextMeta {
public:
    TextMeta() = default;
    explicit TextMeta(std::string id, std::string text = {}) : Meta(std::move(id)), _text(std::move(text)) {}
    const std::string& Id() const override { return _id; }
    const std::string& Text() const override { return _text; }

    friend void to_json(nlohmann::json& json, const TextMeta& meta);
    friend void from_json(const nlohmann::json& json, TextMeta& meta);

private:
    std::string _text;
};

class TextureMeta final : public Meta, public ITextureMeta {
public:
    TextureMeta() = default;
    explicit TextureMeta(std::string id, std::string textureId = {})
        : Meta(std::move(id)), _textureId(std::move(textureId)) {}
    const std::string& Id() const override { return _id; }
    const std::string& TextureId() const override { return _textureId; }

    friend void to_json(nlohmann::json& json, const TextureMeta& meta);
    friend void from_json(const nlohmann::json& json, TextureMeta& meta);

private:
    std::string _textureId;
};

class MetaManifest final : public IMetaManifest {
public:
    MetaManifest() = default;
    MetaManifest(std::vector<TextMeta> textsMeta, std::vector<TextureMeta> texturesMeta)
        : _textsMeta(std::move(textsMeta)), _texturesMeta(std::move(texturesMeta)) {}
    // The item list points into the copied lists, so a copy builds its own.
    MetaManifest(const MetaManifest& other) : _textsMeta(other._textsMeta), _texturesMeta(other._texturesMeta) {}
    MetaManifest& operator=(const MetaManifest& other);
    MetaManifest(MetaManifest&& other) noexcept;
    MetaManifest& operator=(MetaManifest&& other) noexcept;
    ~MetaManifest() override = default;

    const std::vector<const IMeta*>& Meta() const override;
    bool TryToGetMeta(const std::string& id, const IMeta*& meta) const override;
    const std::vector<TextMeta>& TextsMeta() const noexcept { return _textsMeta; }
    const std::vector<TextureMeta>& TexturesMeta() const noexcept { return _texturesMeta; }

    friend void to_json(nlohmann::json& json, const MetaManifest& manifest);
    // Missing arrays read as empty; an item without "Id" throws std::invalid_argument.
    friend void from_json(const nlohmann::json& json, MetaManifest& manifest);

private:
    std::vector<TextMeta> _textsMeta;
    std::vector<TextureMeta> _texturesMeta;
    mutable std::vector<const IMeta*> _meta;
};

}  // namespace games::layout
