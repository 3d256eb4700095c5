/*
 * Reads scene, template and data asset sources, checks them by really loading them, and writes
 * them with an index into the output. ReadDocumentSource makes one record a file; CheckDocuments
 * hashes all inputs and, unless that hash passed before, has CheckAll load every document into one
 * temporary scene. During that load SourceTemplates answers template names and BakeAssets answers
 * asset names, both from the bake's own tables. Both keep pointers into the document list, so it
 * must neither change nor go away while they live. WriteDocuments checks nothing itself and copies
 * the texts as they were read.
 */
#include "tools/content/scene_documents.hpp"

#include "app/app_fonts.hpp"
#include "app/content_scenes.hpp"
#include "app/scene_types.hpp"
#include "engine/core/clock.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/data/data_asset.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/data/yaml_data.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_loading/scene_templates.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/sound/audio_clip.hpp"
#include "engine/sound/audio_system.hpp"
#include "engine/text/localized_text.hpp"
#include "engine/video/video_player.hpp"
#include "engine/window/window.hpp"
#include "foundation/patterns/service_container.hpp"
#include "services/localization/localization_system.hpp"
#include "tools/content/atomic_file.hpp"
#include "tools/content/bake_cache.hpp"
#include "tools/content/content_hash.hpp"
#include "tools/content/output_folder.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace content_baker {
namespace {

using Json = nlohmann::ordered_json;
constexpr int IndexFormat = 1;

// Cuts by length alone, so the caller must pass the suffix the name really ends in:
// "menu.scene.yaml" has 15 characters, less the 11 of ".scene.yaml" leaves "menu".
std::string KeyOf(const std::filesystem::path& file, std::string_view suffix) {
    auto name = file.filename().string();
    return name.substr(0, name.size() - suffix.size());
}

// The ranges are spelled out so that the locale has no say. Dots and slashes are refused, which
// lets WriteDocuments put a key into a file path as it stands.
bool IsKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// These names serve twice: as folders in the output and as the sections of the index, so the two
// must change together with the sections WriteDocuments creates.
std::string FolderOf(SourceKind kind) {
    switch (kind) {
        case SourceKind::Scene:
            return "scenes";
        case SourceKind::Template:
            return "templates";
        default:
            return "data";
    }
}

void Report(const engine::DataError& error, Diagnostics& diagnostics) { diagnostics.Error(error.what()); }

// The documents' templates, read once each; a template that does not read is reported once and
// then treated as missing.
class SourceTemplates final : public engine::TemplateLibrary {
public:
    SourceTemplates(const std::vector<DocumentSource>& documents, Diagnostics& diagnostics)
        : _diagnostics(diagnostics) {
        // Stores pointers to the caller's documents, not copies. Where two templates share a key,
        // emplace keeps the first.
        for (const auto& document : documents)
            if (document.kind == SourceKind::Template) _sources.emplace(document.key, &document);
    }

    // Reads a template when it is first asked for and keeps the outcome, good or bad. Null has two
    // meanings: an unknown key, which the user of the template has to report, and a template that
    // did not read, which also sets _metBroken. A returned pointer stays valid as long as this
    // library, since map entries do not move.
    const engine::SceneTemplate* FindTemplate(std::string_view key) override {
        auto source = _sources.find(key);
        if (source == _sources.end()) return nullptr;
        if (auto read = _read.find(key); read != _read.end()) {
            // Set on every request and not just the first, so that each document using the broken
            // template is kept from reporting it again.
            if (!read->second) _metBroken = true;
            return read->second ? &*read->second : nullptr;
        }
        std::optional<engine::SceneTemplate> made;
        try {
            made = engine::ReadSceneTemplate(
                engine::YamlData::Parse(source->second->text, source->second->file.string()), std::string(key));
        } catch (const engine::DataError& error) {
            Report(error, _diagnostics);
        }
        // A failed read is stored too, as an empty optional; without it each later request would
        // parse the text and report the fault again.
        auto& slot = _read.emplace(std::string(key), std::move(made)).first->second;
        if (!slot) _metBroken = true;
        return slot ? &*slot : nullptr;
    }

    // Whether a template that does not read was asked for since the last call: what uses it fails
    // for a fault that was reported at the template already.
    bool TakeMetBroken() { return std::exchange(_metBroken, false); }

private:
    Diagnostics& _diagnostics;
    // The transparent comparison allows lookups by string_view without building a string.
    std::map<std::string, const DocumentSource*, std::less<>> _sources;
    std::map<std::string, std::optional<engine::SceneTemplate>, std::less<>> _read;
    bool _metBroken = false;
};

// Answers asset fields from the bake's tables: stand-ins for pictures and clips (only their keys
// matter here), the real skeletons (their animations and skins are checked) and data assets.
class BakeAssets final : public engine::AssetResolver {
public:
    BakeAssets(const DocumentTables& tables, const std::vector<DocumentSource>& documents,
               const engine::TypeRegistry& registry, engine::Ref<engine::FontLibrary> fonts, Diagnostics& diagnostics)
        : _tables(tables), _registry(registry), _fonts(std::move(fonts)), _diagnostics(diagnostics) {
        for (const auto& document : documents)
            if (document.kind == SourceKind::DataAsset) _data.emplace(document.key, &document);
    }

    // The requested type picks the table, and a type without a branch of its own is taken for a
    // data asset. Null means that the document being read cannot have that asset.
    std::shared_ptr<const void> ResolveAsset(const std::type_info& type, std::string_view name) override {
        std::string key(name);
        if (type == typeid(engine::Sprite)) {
            if (!_tables.pictures.contains(key)) return nullptr;
            // A picture of a game's group is given only to documents of that same group: one held
            // by "golf" is found from "golf" but not from "shared". Without a current reader the
            // group is not compared.
            if (auto game = _tables.gamePictures.find(key);
                game != _tables.gamePictures.end() && _reader && game->second != _reader->group) {
                // Kept for Report, which can then say that the picture exists but is out of reach,
                // where the loader's own error could not know that.
                _unreachable = {key, game->second};
                return nullptr;
            }
            return engine::ShareObject(Picture());
        }
        if (type == typeid(engine::AudioClip)) {
            // Voice lines and sounds share one type and are told apart by the prefix, which the
            // voice table's keys do not carry.
            std::string_view prefix = engine::ContentAssets::VoicePrefix;
            bool known = name.starts_with(prefix) ? _tables.voice.contains(key.substr(prefix.size()))
                                                  : _tables.sounds.contains(key);
            return known ? engine::ShareObject(Clip()) : nullptr;
        }
        if (type == typeid(engine::LocalizedText)) {
            auto found = _tables.texts.find(key);
            if (found == _tables.texts.end()) return nullptr;
            return std::make_shared<const engine::LocalizedText>(engine::LocalizedText{key, "en", found->second});
        }
        if (type == typeid(engine::SkeletonData)) return Skeleton(key);
        if (type == typeid(engine::VideoAsset))
            return _tables.videos.contains(key)
                       ? std::make_shared<const engine::VideoAsset>(engine::VideoAsset{"videos/" + key + ".ogv"})
                       : nullptr;
        if (type == typeid(engine::FontLibrary))
            return name == app::AppFontsName ? engine::ShareObject(_fonts) : nullptr;
        return DataAsset(type, key);
    }

    // Reads a data asset (once): faults are reported at its own lines.
    std::shared_ptr<const void> DataAsset(const std::type_info* wanted, const std::string& key) {
        // A null `wanted` accepts a record of whatever type, as CheckAll needs. Otherwise the name
        // registered for the wanted type must equal the type name that ReadDocumentSource took
        // from the file.
        auto source = _data.find(key);
        if (source == _data.end()) return nullptr;
        if (wanted) {
            const engine::RecordType* type = _registry.Find(*wanted);
            if (!type || type->name != source->second->type) return nullptr;
        }
        // The type was compared before this, so a remembered value is not handed out as another
        // type. A remembered null is an asset that failed, or one still being read.
        if (auto read = _read.find(key); read != _read.end()) return read->second;
        _read[key] = nullptr;  // a data asset that names itself finds nothing
        // What a data asset names is found when it is read, from its own group.
        const DocumentSource* reader = std::exchange(_reader, source->second);
        try {
            engine::ReadOptions options;
            options.registry = &_registry;
            // Assets named inside this record come back through ResolveAsset, so reading one asset
            // can read others in turn.
            options.assets = this;
            auto document = engine::YamlData::Parse(source->second->text, source->second->file.string());
            _read[key] = engine::ReadDataAsset(document, options).value;
        } catch (const engine::DataError& error) {
            // Must run before _reader is put back, since the message names the asset being read
            // and not the document that asked for it. The null entry stays, so the fault is
            // reported once however many documents name the asset.
            Report(error, _reader, _diagnostics);
        }
        _reader = reader;
        return _read[key];
    }
    std::shared_ptr<const void> DataAsset(const std::type_info& wanted, const std::string& key) {
        return DataAsset(&wanted, key);
    }

    // The document whose objects are being loaded: the pictures it may name are those of the shared
    // group, of groups that are no game's and of its own group.
    void Read(const DocumentSource* document) {
        _reader = document;
        // A picture refused to the previous document must not end up in this one's messages.
        _unreachable.reset();
    }

    // Reports a fault of the document being read; a picture it could not reach is named with the
    // group that holds it.
    void Report(const engine::DataError& error, Diagnostics& diagnostics) { Report(error, _reader, diagnostics); }

private:
    void Report(const engine::DataError& error, const DocumentSource* reader, Diagnostics& diagnostics) {
        // Taken out whichever way the report goes, so that one refused picture explains one error
        // at most.
        auto unreachable = std::exchange(_unreachable, std::nullopt);
        if (!unreachable || !reader) {
            // Qualified because the member functions of the same name hide the free one.
            content_baker::Report(error, diagnostics);
            return;
        }
        diagnostics.Error(
            fmt::format("{}:{}: the {} '{}' names the picture '{}', which only the group '{}' holds, "
                        "and that game can be left out of the pack: declare the picture in the "
                        "shared group or in '{}'",
                        error.File(), error.Line(), DocumentKindName(reader->kind), reader->key, unreachable->first,
                        unreachable->second, reader->group));
    }

    // One sprite of a single pixel stands for all pictures. It is made at the first request, by
    // which time CheckAll has made its window's context current.
    engine::Ref<engine::Sprite> Picture() {
        if (!_picture) _picture = engine::Sprite::Whole(engine::Texture::FromImage(engine::Image(1, 1)));
        return _picture;
    }
    // A clip with one silent sample, shared by all sounds and voice lines.
    engine::Ref<engine::AudioClip> Clip() {
        if (!_clip) _clip = engine::AudioClip::FromSamples("stand-in", {0.0f}, 1, 48000);
        return _clip;
    }
    // Parses a rig when a document first names it and shares the result with later requests.
    std::shared_ptr<const void> Skeleton(const std::string& name) {
        auto json = _tables.rigs.find(name);
        if (json == _tables.rigs.end()) return nullptr;
        auto& slot = _skeletons[name];
        if (!slot) slot = engine::ReadSkeletonData(json->second, name);
        return engine::ShareObject(slot);
    }

    const DocumentTables& _tables;
    const engine::TypeRegistry& _registry;
    engine::Ref<engine::FontLibrary> _fonts;
    Diagnostics& _diagnostics;
    engine::Ref<engine::Sprite> _picture;
    engine::Ref<engine::AudioClip> _clip;
    std::map<std::string, engine::Ref<engine::SkeletonData>> _skeletons;
    std::map<std::string, const DocumentSource*> _data;
    std::map<std::string, std::shared_ptr<const void>> _read;
    // The document whose group decides which pictures are in reach. DataAsset swaps it while it
    // reads a nested asset and then restores it.
    const DocumentSource* _reader = nullptr;
    std::optional<std::pair<std::string, std::string>> _unreachable;  // the picture and its group
};

// The app's localization system in the service container while documents are checked.
class ScopedLocalization final {
public:
    // Leaves a localization system that is already there in place. Only one added here is removed
    // by the destructor, so the container ends as it began.
    ScopedLocalization() {
        auto& services = foundation::ServiceContainer::Instance();
        if (services.GetService<services::localization::ILocalizationSystem>() != nullptr) return;
        services.AddService<services::localization::ILocalizationSystem>(
            std::make_shared<services::localization::LocalizationSystem>());
        _added = true;
    }
    ~ScopedLocalization() {
        if (_added)
            foundation::ServiceContainer::Instance().RemoveService<services::localization::ILocalizationSystem>();
    }
    // A copy would remove the service a second time.
    ScopedLocalization(const ScopedLocalization&) = delete;
    ScopedLocalization& operator=(const ScopedLocalization&) = delete;

private:
    bool _added = false;
};

// Loads objects into the scene and takes them away again; faults go to the diagnostics.
void LoadAndDiscard(engine::Scene& scene, const engine::DataValue& objects, SourceTemplates& templates,
                    BakeAssets& assets, const engine::SceneDocumentOptions& options, Diagnostics& diagnostics) {
    // Drops a flag left from before, such as the one FindTemplate sets when CheckAll asks for a
    // broken template directly. A stale flag would silence a real fault of these objects.
    templates.TakeMetBroken();
    try {
        // Templates are expanded before anything is created, so a fault in the expansion leaves
        // the scene untouched.
        auto document = engine::ObjectDocument::FromData(engine::ExpandTemplates(objects, templates));
        // The roots go at once, so that the next document does not load among the objects of this
        // one.
        for (auto* root : engine::LoadSceneDocument(scene, document, nullptr, options)) root->DestroyImmediate();
    } catch (const engine::DataError& error) {
        // Stays silent if a broken template was met, because that fault was already reported at
        // the template.
        if (!templates.TakeMetBroken()) assets.Report(error, diagnostics);
    }
}

}  // namespace

const char* DocumentKindName(SourceKind kind) {
    switch (kind) {
        case SourceKind::Scene:
            return "scene";
        case SourceKind::Template:
            return "template";
        default:
            return "data asset";
    }
}

std::optional<DocumentSource> ReadDocumentSource(const SourceFile& source, const std::filesystem::path& root,
                                                 const std::string& group, Diagnostics& diagnostics) {
    DocumentSource document;
    document.kind = source.kind;
    document.group = group;
    document.file = source.file;
    document.place = SourcePlace{source.file, 0};
    document.relative = std::filesystem::relative(source.file, root).generic_string();
    // Must agree with the kind the file was sorted under, since KeyOf only counts the suffix's
    // characters.
    const char* suffix = source.kind == SourceKind::Scene      ? ".scene.yaml"
                         : source.kind == SourceKind::Template ? ".template.yaml"
                                                               : ".asset.yaml";
    document.key = KeyOf(source.file, suffix);
    // Tested before the file is read, so a badly named file yields this one error and nothing
    // about its contents.
    if (!IsKey(document.key)) {
        diagnostics.Error(document.place, fmt::format("'{}' is no {} key (letters, digits, _ and -)", document.key,
                                                      DocumentKindName(source.kind)));
        return std::nullopt;
    }
    document.text = ReadFile(source.file);
    // Only data assets are parsed here, because the index and the type comparison in BakeAssets
    // need their type name. YAML faults in scenes and templates come up later, in CheckAll.
    if (source.kind == SourceKind::DataAsset) {
        try {
            auto parsed = engine::YamlData::Parse(document.text, source.file.string());
            if (!parsed.IsMap() || parsed.AsMap().Size() != 1)
                throw engine::DataError(parsed.Place(), {}, "a data asset is one record under its type's name");
            // For a file holding {Enemy: {speed: 3}} the type is "Enemy". A second name beside it
            // would make the size 2 and be refused above.
            document.type = parsed.AsMap().begin()->first;
        } catch (const engine::DataError& error) {
            Report(error, diagnostics);
            return std::nullopt;
        }
    }
    return document;
}

namespace {

// Everything a check reads, and the program's build: its types decide what is valid too.
std::string CheckKey(const std::vector<DocumentSource>& documents, const DocumentTables& tables) {
    ContentHash hash;
    hash.Add("documents-check").Add(int64_t{1});
    std::error_code error;
    // The link to the running program on Linux. Where it cannot be read, the key is made without
    // the program.
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Path, size and write time stand for the build, which spares hashing the whole program.
        hash.Add(program.string()).Add(static_cast<int64_t>(std::filesystem::file_size(program, error)));
        hash.Add(static_cast<int64_t>(std::filesystem::last_write_time(program, error).time_since_epoch().count()));
    }
    // The documents are added in list order, so the same documents in another order make another
    // key.
    for (const auto& document : documents)
        hash.Add(static_cast<int64_t>(document.kind)).Add(document.key).Add(document.file.string()).Add(document.text);
    for (const auto* names : {&tables.pictures, &tables.sounds, &tables.voice, &tables.videos}) {
        // The count marks where each set ends. Pictures {a, b} with no sounds add 2, a, b, 0,
        // while picture a with sound b adds 1, a, 1, b; the names alone would be the same in both
        // cases.
        hash.Add(static_cast<int64_t>(names->size()));
        for (const auto& name : *names) hash.Add(name);
    }
    hash.Add(static_cast<int64_t>(tables.gamePictures.size()));
    for (const auto& [name, group] : tables.gamePictures) hash.Add(name).Add(group);
    for (const auto& document : documents) hash.Add(document.group);
    for (const auto& [key, text] : tables.texts) hash.Add(key).Add(text);
    for (const auto& [name, json] : tables.rigs) hash.Add(name).Add(json);
    return hash.Hex();
}

}  // namespace

namespace {

// Loads all documents in one go and keeps going after a fault, so a single run reports the faults
// of every document. The caller passes an empty Diagnostics to learn whether anything was found.
void CheckAll(const std::vector<DocumentSource>& documents, const DocumentTables& tables, Diagnostics& diagnostics) {
    // Pictures need a drawing context, even as stand-ins; the window is never shown. The driver stays
    // loaded for the rest of the program, so that closing the window leaves nothing behind.
    engine::Window::KeepDriverLoaded();
    auto window = engine::Window::Create({.title = "pello-content", .size = {16, 16}, .offscreen = true});
    window->MakeCurrent();
    engine::TypeRegistry registry;
    app::RegisterSceneTypes(registry);
    auto fonts = app::LoadAppFonts();
    {
        // The engine objects live in a block of their own, so that they are gone before the
        // release queue is drained below.
        engine::Runtime runtime(engine::New<engine::SteppedClock>());
        engine::SceneManager scenes(runtime);
        engine::PhysicsWorld physics(runtime);
        engine::AudioSystem audio(runtime, engine::AudioOutput::Silent);
        SourceTemplates templates(documents, diagnostics);
        BakeAssets assets(tables, documents, registry, fonts, diagnostics);
        engine::SceneDocumentOptions options;
        options.registry = &registry;
        options.assets = &assets;
        options.inject = [&fonts](engine::Component& component) { app::GiveFonts(component, fonts); };
        // Components that follow the app's language ask the service container for it when created;
        // an English one that was never given texts answers them.
        ScopedLocalization localization;
        engine::Scene& scene = scenes.ActiveScene();
        for (const auto& document : documents) {
            // Has to come before each load: it sets the group against which pictures are compared.
            assets.Read(&document);
            try {
                switch (document.kind) {
                    case SourceKind::DataAsset:
                        // An asset that an earlier document named has been read by now; the
                        // remembered result then answers and no fault is repeated.
                        assets.DataAsset(nullptr, document.key);
                        break;
                    case SourceKind::Scene:
                        // Parsing happens before LoadAndDiscard is entered, so a YAML fault goes
                        // to the catch at the end of this loop.
                        LoadAndDiscard(scene, engine::YamlData::Parse(document.text, document.file.string()), templates,
                                       assets, options, diagnostics);
                        break;
                    case SourceKind::Template: {
                        const engine::SceneTemplate* found = templates.FindTemplate(document.key);
                        // Null here means a template that did not read, which FindTemplate has
                        // reported.
                        if (!found) break;
                        // A null value marks a parameter without a default. One such parameter is
                        // enough to leave the template out, as it could not be expanded on its
                        // own.
                        bool complete = std::none_of(found->parameters.begin(), found->parameters.end(),
                                                     [](const auto& entry) { return entry.second.IsNull(); });
                        if (!complete) break;  // checked where scenes place it
                        // Builds what a scene would hold to place the template without setting
                        // parameters: a list with the single entry {template: key}.
                        engine::DataMap copy;
                        copy.InsertOrAssign("template", engine::DataValue(document.key));
                        engine::DataValue objects(engine::DataList{engine::DataValue(std::move(copy))});
                        LoadAndDiscard(scene, objects, templates, assets, options, diagnostics);
                        break;
                    }
                    default:
                        break;
                }
            } catch (const engine::DataError& error) {
                Report(error, diagnostics);
            }
        }
    }
    // Runs after the block's objects are destroyed and while the window, a local of this function,
    // still exists.
    engine::ReleaseQueue::Drain();
}

}  // namespace

void CheckDocuments(const std::vector<DocumentSource>& documents, const DocumentTables& tables, BakeCache& cache,
                    Diagnostics& diagnostics) {
    if (documents.empty()) return;
    std::string key = CheckKey(documents, tables);
    // A remembered pass returns here, before any window, registry or font is made.
    if (cache.Find(key)) return;
    // Collected apart from the caller's diagnostics, so that faults from earlier steps of the bake
    // do not keep a passed check from being stored.
    Diagnostics found;
    CheckAll(documents, tables, found);
    for (const auto& line : found.Lines()) diagnostics.Error(line);
    // Only a check without faults is stored. A failing one runs again at the next bake and so
    // reports its faults again.
    if (found.Empty())
        cache.Store(key, [](const std::filesystem::path& entry) { WriteFileAtomically(entry / "passed", ""); });
}

// A scene "menu" goes to "scenes/menu.yaml" and is listed in the index under scenes, then menu,
// with its file, group and source. Without documents nothing is written, not even the index.
void WriteDocuments(const std::vector<DocumentSource>& documents, OutputFolder& output) {
    if (documents.empty()) return;
    // The three sections are there even when no document falls into them.
    Json index{
        {"format", IndexFormat}, {"scenes", Json::object()}, {"templates", Json::object()}, {"data", Json::object()}};
    for (const auto& document : documents) {
        std::string folder = FolderOf(document.kind);
        std::string file = fmt::format("{}/{}.yaml", folder, document.key);
        output.PlaceText(file, document.text, document.group);
        Json entry{{"file", file}, {"group", document.group}, {"source", document.relative}};
        if (document.kind == SourceKind::DataAsset) entry["type"] = document.type;
        index[folder == "data" ? "data" : folder][document.key] = entry;
    }
    // The index goes to the shared group whatever groups the documents belong to; each entry names
    // its document's own group.
    output.PlaceText("scenes.json", index.dump(1) + "\n", "shared");
}

namespace {

// Gathers string values at every depth; map keys, numbers and other values are passed over.
// {title: hello, size: 3} adds only "hello". Strings are not judged, so the set also holds ones
// that are no text key.
void CollectTexts(const engine::DataValue& value, std::set<std::string>& into) {
    if (value.IsString()) {
        into.insert(value.AsString());
    } else if (value.IsMap()) {
        for (const auto& [key, inner] : value.AsMap()) CollectTexts(inner, into);
    } else if (value.IsList()) {
        for (const auto& inner : value.AsList()) CollectTexts(inner, into);
    }
}

}  // namespace

std::set<std::string> TextsOfScene(const std::vector<DocumentSource>& documents, const std::string& scene) {
    std::set<std::string> texts;
    Diagnostics ignored;  // the documents were checked already
    SourceTemplates templates(documents, ignored);
    for (const auto& document : documents) {
        // The kind is compared as well as the key, since a template or data asset may carry the
        // same key as the scene.
        if (document.kind != SourceKind::Scene || document.key != scene) continue;
        try {
            auto objects = engine::YamlData::Parse(document.text, document.file.string());
            // Expanding first brings in the strings that come from templates, which the scene's
            // own YAML does not contain.
            CollectTexts(engine::ExpandTemplates(objects, templates), texts);
        } catch (const engine::DataError&) {
            texts.clear();
        }
    }
    return texts;
}

}  // namespace content_baker
