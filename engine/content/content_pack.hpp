#pragma once
// The baked content pack (see docs/content.md) as the running app sees it: pictures as sprites,
// sounds and music as clips, voice lines as clips with their word timings. Files are read when first
// asked for and kept; a missing key or a damaged file throws ContentError naming it.

#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene_render/picture_source.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/sound/audio_clip.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

struct PictureInfo {
    std::string file;  // relative to the pack
    std::string group;
    glm::ivec2 size{0};
    glm::vec2 pivot{0.5f};
    SpriteBorder borders;
    std::vector<std::vector<glm::vec2>> outline;  // polygons in pixels from the bottom left
};

struct SoundInfo {
    std::string file;
    std::string group;
    float duration = 0;
    bool loop = false;
};

struct WordTime {
    std::string word;
    float start = 0, end = 0;
};

struct VoiceInfo {
    std::string file;
    std::string group;
    std::string text;
    float duration = 0;
    std::vector<WordTime> words;
};

class ContentPack final : public Object, public PictureSource {
public:
    // Reads the pack's indexes; throws ContentError when the folder is not a pack.
    static Ref<ContentPack> Open(const std::filesystem::path& folder);
    // Use Open.
    explicit ContentPack(std::filesystem::path folder);

    const std::filesystem::path& Folder() const noexcept { return _folder; }

    bool HasPicture(std::string_view name) const;
    const PictureInfo& Picture(std::string_view name) const;
    // A sprite of the whole picture with its pivot and borders, at `pixelsPerUnit`.
    Ref<Sprite> Sprite(std::string_view name, float pixelsPerUnit = PixelsPerUnit);
    // For renderers: the picture at the engine's 100 pixels a unit, kept once made; empty when the
    // pack has no such picture.
    Ref<engine::Sprite> FindPicture(std::string_view key) override;

    bool HasSound(std::string_view name) const;
    const SoundInfo& Sound(std::string_view name) const;
    // Music (looping sounds) is streamed, effects are held in memory.
    Ref<AudioClip> SoundClip(std::string_view name);

    bool HasSkeleton(std::string_view name) const;
    // A rig baked into skeletons/<name>.json, read once and shared.
    Ref<engine::SkeletonData> Skeleton(std::string_view name);

    // Falls back to English when the language lacks the line. Throws when English lacks it too.
    const VoiceInfo& Voice(std::string_view key, std::string_view language) const;
    // Whether the language, or English behind it, has the line.
    bool HasVoice(std::string_view key, std::string_view language) const;
    Ref<AudioClip> VoiceClip(std::string_view key, std::string_view language);
    std::vector<std::string> Languages() const;

private:
    struct Indexes;

    std::filesystem::path _folder;
    std::shared_ptr<Indexes> _indexes;
    std::map<std::string, Ref<Texture>, std::less<>> _textures;
    std::map<std::string, Ref<engine::Sprite>, std::less<>> _sprites;
    std::map<std::string, Ref<engine::SkeletonData>, std::less<>> _skeletons;
    std::map<std::string, Ref<AudioClip>, std::less<>> _clips;
};

}  // namespace engine
