#pragma once
// The baked content pack (see docs/content.md) as the running app sees it: pictures as sprites,
// sounds and music as clips, voice lines as clips with their word timings, written texts, scenes,
// templates and data assets. Files are read when first asked for and kept until ReleaseUnused
// finds nothing else holding them; a missing key or a damaged file throws ContentError naming it. A picture is kept on
// the GPU alone, its pixels read back when code asks for them. The pictures a scene or template names are decoded on
// worker threads from the moment its document is read, so most are ready when asked for.
//
// The indexes list every group's content, also that of groups the manifest marks as not shipping.
// Such a group's keys are unreachable (Has* answer false) until its files, fetched elsewhere, are
// taken in with TakeInGroup; DropGroup makes them unreachable again.

#include "engine/content/keyed_table.hpp"
#include "engine/content/picture_decoder.hpp"
#include "engine/core/object.hpp"
#include "engine/data/data_value.hpp"
#include "engine/data/object_document.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene_loading/scene_templates.hpp"
#include "engine/scene_render/picture_source.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/sound/audio_clip.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"

#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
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
    // A picture baked onto a sheet with others drawn with it shares the sheet's file and texture:
    // its rectangle there, from the bottom left, and the sheet's size. A picture of its own fills
    // its file.
    bool onSheet = false;
    PixelRect rect;
    glm::ivec2 fileSize{0};
    glm::vec2 pivot{0.5f};
    SpriteBorder borders;
    std::vector<std::vector<glm::vec2>> outline;  // polygons in pixels from the bottom left
    bool mirrorsRightToLeft = false;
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

// A scene, template or data asset of the pack.
struct DocumentInfo {
    std::string file;  // relative to the pack
    std::string group;
    std::string source;  // the source file, as messages name it
    std::string type;    // data assets: the record's type name
};

class ContentPack final : public Object, public PictureSource, public TemplateLibrary {
    struct Indexes;

public:
    // Reads the pack's indexes; throws ContentError when the folder is not a pack.
    static Ref<ContentPack> Open(const std::filesystem::path& folder);
    // A pack whose indexes are read on a thread of their own while the caller does something else
    // (makes the window), and then, on that thread, the documents of the shipped data assets of
    // the record types named, as ReadDataAssetsAhead reads them; Finish, on the caller's thread,
    // waits for the indexes alone and gives the pack, or throws what Open would have.
    class Opening {
    public:
        Opening();
        Opening(Opening&&) noexcept;
        Opening& operator=(Opening&&) noexcept;
        // Waits for the reading when it was not finished.
        ~Opening();
        Ref<ContentPack> Finish();

    private:
        friend class ContentPack;
        using Documents = std::vector<std::pair<std::string, std::future<DataValue>>>;
        std::filesystem::path _folder;
        std::future<std::shared_ptr<const Indexes>> _indexes;
        // Given with the indexes: each document, by its asset's key, is read after them.
        std::future<Documents> _documents;
        // Last, so that it is waited for first.
        std::future<void> _reading;
    };
    static Opening OpenAhead(const std::filesystem::path& folder, std::vector<std::string> dataAssetTypes = {});
    // Use Open.
    explicit ContentPack(std::filesystem::path folder);

    const std::filesystem::path& Folder() const noexcept { return _folder; }

    // Groups the manifest marks as not shipping, by the manifest's names ("games/cards").
    std::vector<std::string> LeftOutGroups() const;
    // Whether the group's content is reachable: shipped, or taken in.
    bool HasGroup(std::string_view group) const;
    // Makes a left-out group's content reachable from `folder`, which holds its files at their paths
    // in the pack. Every file the manifest lists for the group is checked (size and SHA-256) first;
    // a missing, partial or damaged one throws ContentError naming it and nothing is taken in.
    void TakeInGroup(std::string_view group, const std::filesystem::path& folder);
    // Makes a taken-in group unreachable again and forgets what was read from it; false when the
    // group was not taken in.
    bool DropGroup(std::string_view group);

    bool HasPicture(std::string_view name) const;
    const PictureInfo& Picture(std::string_view name) const;
    // The picture's pixels read from its file, for a picture that is only read (a map of areas):
    // no texture is made and nothing is kept, so the pixels go with the image. A picture on a sheet
    // gives its rectangle. Throws ContentError naming a missing or unreadable picture.
    Image ReadPicture(std::string_view name) const;
    // The same, read on the pack's decoding threads and given there to `then`, whose result the
    // future holds: the picture goes with the thread's work. A picture the pack lacks throws at once;
    // what reading it or `then` throws comes out of the future's get. `then` must touch nothing that
    // the main thread uses meanwhile.
    template <class Then>
    std::future<std::invoke_result_t<Then&, Image>> ReadPictureAhead(std::string_view name, Then then) const {
        return _decoder->Run([file = PictureFileOf(name), then = std::move(then)]() mutable {
            return then(ReadPictureFile(file.path, file.onSheet, file.rect, file.name));
        });
    }
    // What `make` gives, made on the pack's decoding threads, for what goes with the pack's content
    // but is read from elsewhere (the painting saved with a page): what it throws comes out of the
    // future's get. `make` must touch nothing that the main thread uses meanwhile.
    template <class Make>
    std::future<std::invoke_result_t<Make&>> RunAhead(Make make) const {
        return _decoder->Run(std::move(make));
    }
    // A sprite of the whole picture with its pivot and borders, at `pixelsPerUnit`.
    Ref<Sprite> Sprite(std::string_view name, float pixelsPerUnit = PixelsPerUnit);
    // For renderers: the picture at the engine's 100 pixels a unit, kept once made; empty when the
    // pack has no such picture.
    Ref<engine::Sprite> FindPicture(std::string_view key) override;
    // Starts decoding the picture, unless it is made, being decoded or not in the pack, so that a
    // later ask finds it ready.
    void PrefetchPicture(std::string_view name) override;
    // Forgets the picture when nothing but the pack holds it (nor a rig in use draws it), and drops
    // its decoding ahead; true when either was forgotten. Its texture's memory goes at once
    // (Texture::FreeStorage), and the picture is read again when next asked for.
    bool ReleasePicture(std::string_view name);
    // Textures made so far and kept: a sheet's pictures share one.
    size_t KeptPictureCount() const noexcept { return _textures.size(); }
    // The objects the pack keeps for later asks: its textures, sprites, rigs and clips.
    size_t KeptObjectCount() const noexcept {
        return _textures.size() + _sprites.size() + _skeletons.size() + _clips.size();
    }
    bool KeepsPicture(std::string_view name) const { return _textures.contains(TextureKey(name)); }
    // Whether the picture (its sheet, for one on a sheet) is being decoded ahead (or waits,
    // decoded, to be asked for).
    bool DecodesAhead(std::string_view name) const { return _decoding.contains(TextureKey(name)); }
    // How many files of pictures are being decoded ahead (or wait, decoded, to be asked for).
    size_t DecodingAheadCount() const noexcept { return _decoding.size(); }
    // Whether asking for the picture would not wait for its decoding ahead (also when it is not
    // being decoded at all), and a wait until it would not. Asked of a picture that waits for its
    // turn (PrefetchScene), either begins it and every other one waiting at once.
    bool PictureDecoded(std::string_view name);
    void WaitForPicture(std::string_view name);
    // The bytes of pixels, with their mip levels, that pictures begun for scenes read ahead may hold
    // between them before they are made: one picture is begun whatever its size.
    static constexpr int64_t DecodedAheadBytes = int64_t(4) * 1024 * 1024;
    // The pixels' bytes of the pictures begun and not yet made or dropped, as the pack's index
    // gives their sizes.
    int64_t DecodedAheadHeldBytes() const;

    // Forgets the pictures, sound clips and rigs that nothing but the pack holds, and the pictures
    // and voice lines being decoded ahead that nobody asked for; a picture that a rig still in use draws is kept.
    // What is forgotten is read again when next asked for; a picture kept that grew to serve larger
    // draws follows the size it is drawn at again (Texture::FollowDrawnSizeAgain). Returns how many
    // were forgotten.
    size_t ReleaseUnused();

    bool HasSound(std::string_view name) const;
    const SoundInfo& Sound(std::string_view name) const;
    // Music (looping sounds) is streamed, effects are held in memory, read once and kept. As with
    // VoiceClip, an effect's samples are never decoded on the caller's thread: one not decoded yet
    // comes back at once with its length, decoding on the decoding threads, heard once decoded. A
    // file that cannot be opened, or that failed when decoded ahead, throws here.
    Ref<AudioClip> SoundClip(std::string_view name);
    // Starts decoding the sound effect on the decoding threads, unless it is read, being decoded,
    // music or not in the pack, so that SoundClip finds it ready: a damaged file throws there. What
    // is decoded ahead is kept until SoundClip asks for it.
    void PrefetchSound(std::string_view name);

    bool HasSkeleton(std::string_view name) const;
    // A rig baked into skeletons/<name>.json, read once and shared. A rig read ahead is taken
    // from there, waited for if it is not read yet; a file that was missing or damaged there
    // throws here.
    Ref<engine::SkeletonData> Skeleton(std::string_view name);
    // Starts reading the rig on the decoding threads, unless it is read, being read or not in the
    // pack, so that Skeleton finds it ready. What is read ahead is kept until Skeleton asks for it.
    void PrefetchSkeleton(std::string_view name);
    // Whether the rig is being read ahead (or waits, read, to be asked for).
    bool SkeletonReadAhead(std::string_view name) const;

    // Falls back to English when the language lacks the line. Throws when English lacks it too.
    const VoiceInfo& Voice(std::string_view key, std::string_view language) const;
    // Whether the language, or English behind it, has the line.
    bool HasVoice(std::string_view key, std::string_view language) const;
    // The line's clip, read once and kept; one decoded ahead (PrefetchVoice) is taken from there.
    // Its samples are never decoded on the caller's thread: a line not decoded yet comes back at
    // once with its length, decoding on the decoding threads (AudioClip::Decoding), heard once
    // decoded. A file that cannot be opened, or that failed when decoded ahead, throws here; one
    // found damaged past its header while decoding is logged and stays silent for its length.
    Ref<AudioClip> VoiceClip(std::string_view key, std::string_view language);
    // The line's clip decoded as it plays, its file read again at each play, and not kept by the
    // pack: for a line held all along and rarely heard, in each language (Tibo's invitation back to
    // the game), which decoded would hold its samples whole the whole time. Falls back to English
    // as Voice does; a missing or damaged file throws here.
    Ref<AudioClip> VoiceStream(std::string_view key, std::string_view language) const;
    // Starts decoding the voice line (of the language, or English behind it) on the decoding
    // threads, unless it is read, being decoded or not in the pack, so that VoiceClip finds it
    // ready. What is decoded ahead is kept until VoiceClip asks for it or ReleaseUnused.
    void PrefetchVoice(std::string_view key, std::string_view language);
    // Whether the line is being decoded ahead (or waits, decoded, to be asked for).
    bool VoiceDecodesAhead(std::string_view key, std::string_view language) const;
    // Waits until every sound, voice line, rig and data asset asked for ahead is read or has failed.
    void WaitForReadAhead() const;
    // The sounds and voice lines read so far and kept for later plays.
    size_t CachedClipCount() const noexcept { return _clips.size(); }
    std::vector<std::string> Languages() const;

    // A written text (voice lines included) of the language, or English behind it.
    bool HasText(std::string_view key, std::string_view language) const;
    const std::string& Text(std::string_view key, std::string_view language) const;
    // The languages that have written texts, and every text of one by key (none for another): read
    // with the indexes, so that the app's localization takes them from here rather than reading
    // the files again.
    std::vector<std::string> TextLanguages() const;
    const KeyedTable<std::string>& Texts(std::string_view language) const;

    // Keys, in order.
    std::vector<std::string> Scenes() const;
    std::vector<std::string> Templates() const;
    std::vector<std::string> DataAssets() const;
    bool HasScene(std::string_view key) const;
    // The scene's objects with every template copy expanded. Throws DataError at the source's line.
    ObjectDocument SceneDocument(std::string_view key);
    // Reads the scene and starts decoding the pictures it names, for a part of a scene loaded later
    // on (a level's field): the next SceneDocument of it takes the document read here, and its
    // pictures are then ready or on their way. Throws as SceneDocument does.
    // The read-ahead belongs to the task scope current when it is asked for (a game's): if that
    // scope ends before the scene is loaded (the game is left while it readies its next level), the
    // document read ahead goes, the scene's pictures still being decoded are dropped, and those made
    // for it that nothing else holds are let go at once (ReleaseScenePictures). Asked outside every
    // scope, it stays until loaded or ReleaseUnused.
    // With `replacing` (the last level's field, its objects gone), that scene's pictures that this
    // one does not name and that nothing else holds are let go first (ReleaseScenePictures), before
    // any of this one's is decoded: the two levels' pictures are never in memory together, and what
    // both show is neither let go nor decoded again. The scene's pictures are decoded in turn, as
    // many at a time as DecodedAheadBytes holds, the next begun as one is made (MakeScenePictures,
    // MakeScenePicturesAsync) or dropped: the level's pixels are never held whole beside its
    // textures.
    void PrefetchScene(std::string_view key, std::string_view replacing = {});
    // Makes the pictures being decoded ahead for the scene (PrefetchScene), waiting for those not yet
    // decoded: in a frame before the one that loads it, so that frame neither waits nor uploads.
    void MakeScenePictures(std::string_view key);
    // The same without holding the frame: each picture is made once decoded, the frames going on
    // meanwhile (on a stepped clock the wait holds simulated time still; WaitForResource), and the
    // pictures made in one frame hold about half a million pixels between them (a larger one is
    // made alone), so that a scene of large pictures is made over a few frames instead of holding
    // one. The task belongs to the caller's task scope and ends with it, making nothing more.
    Task<> MakeScenePicturesAsync(std::string key);
    // Forgets the pictures the scene named when last read that nothing else holds (ReleasePicture),
    // once its objects are gone, but those that the scene `keptFor` named (the next level's field,
    // prefetched). Returns how many were forgotten.
    size_t ReleaseScenePictures(std::string_view key, std::string_view keptFor = {});
    // One copy of a template, with the parameters given, as a document of one root.
    ObjectDocument TemplateDocument(std::string_view key, const DataMap& parameters = {});
    const SceneTemplate* FindTemplate(std::string_view key) override;
    bool HasDataAsset(std::string_view key) const;
    const DocumentInfo& DataAssetInfo(std::string_view key) const;
    // The asset's document as written, for ReadDataAsset; one read ahead is taken as it was read.
    DataValue DataAssetSource(std::string_view key) const;
    // Starts reading the document of every data asset of the record type on the decoding threads,
    // so that DataAssetSource finds it read: for the assets that the app reads as it starts, while
    // the rest of it is made. What is not asked for goes with ReleaseUnused.
    void ReadDataAssetsAhead(std::string_view type);

private:
    bool Reachable(const std::string& group) const;
    // A sound's clip whose samples never decode on the caller's thread: taken from `decodedAhead`
    // when it is valid, else decoding from now on the decoding threads, its header read first.
    Ref<AudioClip> ClipDecodingAway(const std::string& path, std::future<DecodedSound> decodedAhead);
    // What the picture's texture and its decoding are kept under: its sheet's file for a picture on
    // a sheet, else its own name.
    std::string_view TextureKey(std::string_view name) const;
    // The picture that a texture kept under `key` shows, one of its sheet's for a sheet's; null
    // when the index has none.
    const PictureInfo* TextureInfo(std::string_view key) const;
    // The pictures of the sheet whose file is `key`; none for a picture of its own.
    const std::vector<std::string>& SheetPictures(std::string_view key) const;
    // Starts decoding the pictures that the document's strings name and that are not yet read, but
    // those named by lazy fields (LazyAssetRef) of its components, as their types in the global
    // registry read them: those are read one at a time, when asked for. With `forgetOthers`, those
    // being decoded that it does not name are dropped. `inTurn` has them wait for their turn
    // (StartDecodingInTurn). Returns the pictures it names.
    std::vector<std::string> Prefetch(const ObjectDocument& document, bool forgetOthers, bool inTurn = false);
    // Begins the pictures waiting for their turn, in the order asked, while those begun hold less
    // than DecodedAheadBytes; called wherever a picture decoded ahead is made or dropped.
    void StartDecodingInTurn();
    // Begins every picture still waiting for its turn: one was asked for out of turn.
    void StartDecodingAll();
    void StartDecoding(const std::string& name);
    // What the document's strings name, as Prefetch reads them (lazy fields left out), with the
    // pictures of the setup poses of the rigs among them.
    std::set<std::string, std::less<>> NamedBy(const ObjectDocument& document);
    // ReleaseScenePictures, keeping those `kept` names.
    size_t ReleaseScenePicturesBut(std::string_view key, std::set<std::string, std::less<>> kept);
    // The scene's document as written, templates expanded.
    DataValue ReadScene(std::string_view key);
    // A scene read ahead whose task scope ended before it was loaded: its document, the pictures
    // still being decoded for it and those made for it that nothing else holds go.
    void LetPrefetchedSceneGo(const std::string& key);
    // The pictures that rigs held outside the pack draw.
    std::set<std::string, std::less<>> PicturesOfHeldRigs() const;
    // Forgets the picture's sprite and texture when only the pack holds them.
    bool ReleasePictureUnless(const std::string& name, const std::set<std::string, std::less<>>& kept);
    // Where the files of a reachable group are.
    const std::filesystem::path& FolderOf(const std::string& group) const;
    // The skeleton's file, or empty when no reachable group has it.
    std::filesystem::path SkeletonFile(std::string_view name) const;
    std::string MissingSkeleton(std::string_view name) const;

    std::filesystem::path _folder;
    std::shared_ptr<const Indexes> _indexes;
    std::map<std::string, std::filesystem::path, std::less<>> _takenIn;
    // By TextureKey: a sheet's pictures share one.
    std::map<std::string, Ref<Texture>, std::less<>> _textures;
    // Shared with the pack's pictures, which read their files again on it while the pack is open.
    struct PictureFile {
        std::filesystem::path path;
        bool onSheet = false;
        PixelRect rect;
        std::string name;
    };
    PictureFile PictureFileOf(std::string_view name) const;
    // The picture of a file, or its rectangle of a sheet; safe on any thread.
    static Image ReadPictureFile(const std::filesystem::path& file, bool onSheet, const PixelRect& rect,
                                 const std::string& name);
    std::shared_ptr<PictureDecoder> _decoder;
    // Pictures being decoded for the last scene read (and the templates since), until asked for,
    // by TextureKey.
    // One whose pixels are not valid yet waits for its turn in _decodingTurns.
    struct Decoding {
        std::future<MippedImage> pixels;
        bool inTurn = false;  // read ahead for a scene (PrefetchScene): counts against DecodedAheadBytes
    };
    std::map<std::string, Decoding, std::less<>> _decoding;
    std::deque<std::string> _decodingTurns;
    // Looked up by every picture drawn, in every frame drawn: hashed, not ordered.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, Ref<engine::Sprite>, NameHash, std::equal_to<>> _sprites;
    // Each picture's visible rows (FindVisibleRows), found as its texture is made from its pixels,
    // which the texture then holds on the GPU alone.
    std::map<std::string, std::vector<VisibleRows>, std::less<>> _visibleRows;
    void NoteVisibleRows(std::string_view key, const Image& pixels);
    std::map<std::string, Ref<engine::SkeletonData>, std::less<>> _skeletons;
    // Rigs being read ahead (PrefetchSkeleton), by name, until asked for.
    std::map<std::string, std::future<SkeletonRig>, std::less<>> _skeletonsReading;
    std::map<std::string, Ref<AudioClip>, std::less<>> _clips;
    // Sound effects being decoded ahead (PrefetchSound), by name, until asked for.
    std::map<std::string, std::future<DecodedSound>, std::less<>> _soundsDecoding;
    // Voice lines being decoded ahead (PrefetchVoice), by file, until asked for.
    std::map<std::string, std::future<DecodedSound>, std::less<>> _voicesDecoding;
    // Data assets' documents being read ahead (ReadDataAssetsAhead), by key, until asked for.
    mutable std::map<std::string, std::future<DataValue>, std::less<>> _dataReading;
    std::map<std::string, SceneTemplate, std::less<>> _templates;
    // The pictures each scene named when last read.
    std::map<std::string, std::vector<std::string>, std::less<>> _scenePictures;
    // Scenes read ahead (PrefetchScene) and not yet asked for.
    std::map<std::string, ObjectDocument, std::less<>> _prefetchedScenes;
    // For each scene read ahead in a task scope: what lets its read-ahead go when that scope ends.
    std::map<std::string, CancellationRegistration, std::less<>> _prefetchScopes;
};

}  // namespace engine
