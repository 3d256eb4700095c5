/*
 * Turns a tree of content sources into a finished pack. Bake drives the phases: read and merge the
 * sources, check references between tables, give each picture, clip and sound a content hash as
 * its key, run jobs for the keys the cache lacks, then place files and indexes in the output
 * folder. Jobs leave their results in the cache and the writers find them there by the same key,
 * so a key must cover what shapes its result. Source mistakes gather in one Diagnostics, and
 * ThrowIfAny stops the bake between phases, so one run can report many of them.
 */
#include "tools/content/baker.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "tools/content/atomic_file.hpp"

#include <fstream>
#include "tools/content/bake_cache.hpp"
#include "tools/content/child_process.hpp"
#include "tools/content/content_folders.hpp"
#include "tools/content/content_groups.hpp"
#include "tools/content/content_hash.hpp"
#include "tools/content/icon_set.hpp"
#include "tools/content/job_runner.hpp"
#include "tools/content/line_table.hpp"
#include "tools/content/note_synth.hpp"
#include "tools/content/output_folder.hpp"
#include "tools/content/picture_renderer.hpp"
#include "tools/content/picture_sheet.hpp"
#include "tools/content/rig.hpp"
#include "tools/content/scene_documents.hpp"
#include "tools/content/scene_video.hpp"
#include "tools/content/sound_recipe.hpp"
#include "tools/content/speech.hpp"
#include "tools/content/stroke_set.hpp"
#include "tools/content/vocabulary_table.hpp"

namespace content_baker {
namespace {

// Raised whenever a step's output changes for the same input, so that cached results are remade.
constexpr int64_t PictureFormat = 1;
constexpr int64_t SheetFormat = 2;
constexpr int64_t VoiceFormat = 5;
constexpr int64_t SoundFormat = 4;
// Written as "format" into the JSON indexes. It is not hashed into picture, sheet, voice or sound
// keys, so raising it remakes none of those. Videos are different: their keys cover the hashes of
// the English text and voice indexes, which contain this number.
constexpr int IndexFormat = 1;
// The language the others are measured against: a key that another language has and this one lacks
// is an error, while a key that only this one has is listed as a fallback in the other language's
// index.
constexpr const char* BaseLanguage = "en";
// Voice is the loudest layer: effects sit at the same level and music below it.
constexpr double VoiceLoudness = -16.0;
// Part of each voice key together with VoiceLoudness, so a change to either remakes the clips
// without raising VoiceFormat.
constexpr int VoiceBitrate = 40000;
constexpr double EffectLoudness = -16.0;
constexpr double MusicLoudness = -22.0;
// The two loudness values above are hashed into the sound keys, but these two bitrates are not. A
// change here reaches sounds that are already cached only when SoundFormat is raised with it.
constexpr int EffectBitrate = 48000;
constexpr int MusicBitrate = 64000;
// A synthesiser's start costs time (Festival's about half a second), so a batch is not split below
// this many lines.
constexpr size_t MinimumLinesPerBatch = 12;
// File names inside a cache entry, used both by the job that fills the entry and by the writer
// that reads it. Renaming one needs the matching format number raised, or entries found under an
// unchanged key would lack the file.
constexpr const char* PictureFile = "picture.png";
constexpr const char* RegionsFile = "regions.png";
// A colouring page's region map is a picture of its own, named after the page's.
constexpr std::string_view RegionsSuffix = "_regions";
constexpr const char* ClipFile = "clip.opus";
constexpr const char* SoundFile = "sound.opus";
constexpr const char* MetaFile = "meta.json";

using Json = nlohmann::ordered_json;

// Tracks names of one table across modules, so the second use of a name is reported with the first.
class NameTable {
public:
    explicit NameTable(std::string kind) : _kind(std::move(kind)) {}

    // Gives true only for the first use of a name; callers drop the item on false, which keeps the
    // merged lists free of duplicates. The stored place is never replaced, so a third use is also
    // reported against the first.
    bool Claim(const std::string& name, const SourcePlace& place, Diagnostics& diagnostics) {
        auto [found, inserted] = _first.emplace(name, place);
        if (!inserted) {
            diagnostics.Error(place, fmt::format("duplicate {} '{}' (first at {})", _kind, name, found->second.Text()));
        }
        return inserted;
    }

private:
    // The words that messages put before the name, such as "picture" or "voice key in de".
    std::string _kind;
    std::map<std::string, SourcePlace> _first;
};

// Names become paths in the output folder, so an empty name, a leading slash and two dots in a row
// are refused. The dots are refused wherever they stand: "a..b" fails just as "a/../b" does.
bool IsPictureName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '/' || c == '.' || c == ':';
    });
}

// A colon in a name becomes a folder: "ui:buttons/ok" is written to "pictures/ui/buttons/ok.png".
// The index still lists the picture under its name with the colon.
std::string PictureOutputPath(const std::string& name) {
    auto path = name;
    std::replace(path.begin(), path.end(), ':', '/');
    return "pictures/" + path + ".png";
}

// A recipe with the key of its baked result. The key is the only link between the job that bakes
// the picture and the writers that ship it. Jobs keep references to these items, so their vector
// must not change until the jobs have run.
struct PictureItem {
    PictureRecipe spec;
    std::string key;
};

// One line to be spoken in one language. Its text keeps the spoken markup, which is reduced to
// written text only where words are estimated or the index is written. An empty `recording` means
// that the line is synthesised.
struct VoiceItem {
    TextLine line;
    std::string language;
    std::string key;
    std::filesystem::path recording;  // a recorded line, used instead of the synthesiser
};

struct LanguageTables {
    std::map<std::string, std::vector<TextLine>> texts;  // language -> lines in source order
    std::map<std::string, std::vector<TextLine>> voice;
};

// Appends lines whose key is new in their language. `names` belongs to the caller and outlives the
// call, so two calls with the same map also find keys that are used in both.
void MergeLines(const std::map<std::string, std::vector<TextLine>>& byLanguage, const char* kind,
                std::map<std::string, NameTable>& names, Diagnostics& diagnostics,
                std::map<std::string, std::vector<TextLine>>& into) {
    for (const auto& [language, lines] : byLanguage) {
        // The table is labelled when a language is first met, and later calls reuse it. If voice
        // lines came first, a text key that collides with one is therefore reported as a duplicate
        // "voice key in en".
        auto& table = names.try_emplace(language, fmt::format("{} key in {}", kind, language)).first->second;
        for (const auto& line : lines) {
            if (table.Claim(line.key, line.place, diagnostics)) into[language].push_back(line);
        }
    }
}

std::string Hex(ContentHash& hash) { return hash.Hex(); }

// Times in the indexes are seconds rounded to the millisecond.
double Milliseconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

// Throws when the file is missing or is not JSON. Storing sizes, durations and hashes here lets
// the writers build their indexes without decoding the picture or clip again.
Json ReadMeta(const std::filesystem::path& entry) { return Json::parse(ReadFile(entry / MetaFile)); }

void WriteMeta(const std::filesystem::path& entry, const Json& meta) {
    WriteFileAtomically(entry / MetaFile, meta.dump() + "\n");
}

// Caches a voice clip, at the voice's loudness, with its word times.
void StoreClip(BakeCache& cache, const std::string& key, const Sound& sound, const std::vector<WordTime>& words) {
    // The clip must be encoded before the metadata is made, because its hash is taken from the
    // finished file. Each word becomes a triple of text, start and end: a word from 0.12345 to 0.5
    // is stored with 0.123 and 0.5.
    cache.Store(key, [&](const std::filesystem::path& entry) {
        WriteOpusAtLoudness(sound, entry / ClipFile, VoiceBitrate, VoiceLoudness);
        Json timing = Json::array();
        for (const auto& word : words) timing.push_back({word.word, Milliseconds(word.start), Milliseconds(word.end)});
        WriteMeta(entry, Json{{"duration", Milliseconds(sound.Duration())},
                              {"words", timing},
                              {"sha256", ContentHash::OfBytes(ReadFile(entry / ClipFile))}});
    });
}

// Takes "en" itself and whatever starts with "en-": "en-GB" gets the first engine, "eng" and "de"
// the second. The name is hashed into the voice keys, and the checking and speaking code compare
// it as a string, so a rename must be made in those places too and remakes the clips.
std::string VoiceEngine(const std::string& language) {
    return language == "en" || language.rfind("en-", 0) == 0 ? "festival-slt-hts" : "espeak-ng";
}

// Loads the icon set at its first use and shares it between picture jobs. A bake whose pictures
// are already cached never pays for loading it.
class IconSource {
public:
    explicit IconSource(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // Jobs may call this from several threads: one loads the set while the others wait. If loading
    // throws, the once flag stays unset, so the next caller tries again. The reference stays good
    // as long as this object lives, so it must outlive the jobs.
    const IconSet& Get() {
        std::call_once(_once, [&] {
            if (_folder.empty()) throw std::runtime_error("icon pictures need the icon set: pass --icons");
            _set = std::make_unique<IconSet>(_folder);
        });
        if (!_set) throw std::runtime_error("the icon set could not be read");
        return *_set;
    }

private:
    std::filesystem::path _folder;
    std::once_flag _once;
    std::unique_ptr<IconSet> _set;
};

struct SoundItem {
    SoundRecipe spec;
    std::string key;
};

// One shipped settings record.
struct SettingsEntry {
    std::string key;
    Json value;
};

// The line of a member's key in a JSON object's text, for messages; 1 when it cannot be told.
int KeyLine(const std::string& text, const std::string& key) {
    // The key is quoted and escaped as JSON writes it, then looked for with a colon right behind
    // it, and only then without, for files that put a space before the colon. The first match
    // counts, so an equal key nested in an earlier record gives that record's line.
    auto at = text.find(Json(key).dump() + ":");
    if (at == std::string::npos) at = text.find(Json(key).dump());
    if (at == std::string::npos) return 1;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Adds the top-level members of one settings file to the merged list. A file that does not parse,
// or whose top level is no object, is reported and adds nothing; the caller goes on with the next
// source, so later mistakes are found in the same run.
void ReadSettings(const std::filesystem::path& file, NameTable& names, std::vector<SettingsEntry>& into,
                  Diagnostics& diagnostics) {
    auto text = ReadFile(file);
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        diagnostics.Error(SourcePlace{file, 1}, fmt::format("not JSON: {}", error.what()));
        return;
    }
    if (!document.is_object()) {
        diagnostics.Error(SourcePlace{file, 1}, "settings are one object of records by key");
        return;
    }
    for (auto& [key, value] : document.items()) {
        SourcePlace place{file, KeyLine(text, key)};
        if (names.Claim(key, place, diagnostics)) into.push_back({key, value});
    }
}

void WriteSettings(const std::vector<SettingsEntry>& settings, OutputFolder& output) {
    if (settings.empty()) return;
    Json table = Json::object();
    for (const auto& entry : settings) table[entry.key] = entry.value;
    // Indexes go into the "shared" group, which Bake refuses to leave out, so they ship whatever
    // groups are held back.
    output.PlaceText("settings.json", Json{{"format", IndexFormat}, {"settings", table}}.dump(1) + "\n", "shared");
}

// One shipped resource file.
struct ResourceEntry {
    std::string path;  // under resources/
    std::string text;
    std::string group;
};

// Parses the text only to check that it is JSON; what ships is the file's own text, with its
// spacing and member order untouched. The path is claimed after the check, so a broken file does
// not take the path from a good one.
void ReadResource(const SourceFile& source, const std::string& group, NameTable& names,
                  std::vector<ResourceEntry>& into, Diagnostics& diagnostics) {
    auto text = ReadFile(source.file);
    try {
        (void)Json::parse(text);
    } catch (const Json::parse_error& error) {
        diagnostics.Error(SourcePlace{source.file, 1}, fmt::format("not JSON: {}", error.what()));
        return;
    }
    if (names.Claim(source.resourcePath, SourcePlace{source.file, 1}, diagnostics))
        into.push_back({source.resourcePath, std::move(text), group});
}

// Bake unpacks this struct by position, not by name. A field that is added, removed or moved here
// must be changed in the same place of that list.
struct ContentSources {
    std::vector<ResourceEntry> resources;  // paths checked
    std::vector<PictureRecipe> pictures;   // merged, names checked
    std::vector<SoundRecipe> sounds;       // merged, names checked
    std::vector<SettingsEntry> settings;   // merged, keys checked
    LanguageTables tables;                 // per source file, merged later
    std::vector<SourceFile> recordings;
    std::vector<BakedRig> rigs;
    std::vector<VocabularyEntry> vocabulary;                 // merged, ids checked
    std::vector<std::string> notices;                        // licences.txt of each group, in the order found
    std::vector<std::pair<StrokeSet, std::string>> strokes;  // with the group of each
    std::vector<DocumentSource> documents;                   // scenes, templates and data assets, keys checked
    // The groups of the content folders that were found, against which Bake checks the groups it
    // is told to leave out.
    std::set<std::string> groups;
    std::vector<VideoRecipe> videos;  // keys checked
};

// Reads the whole tree once and sorts what it finds by kind. The name tables stand outside the
// folder loop so that duplicates are found across folders. A bad or duplicate item is reported and
// dropped and reading goes on, so the result can be incomplete whenever `diagnostics` is not
// empty.
ContentSources ReadSources(const std::filesystem::path& root, Diagnostics& diagnostics) {
    ContentSources sources;
    NameTable pictureNames("picture");
    NameTable soundNames("sound");
    NameTable rigNames("rig");
    NameTable settingNames("setting");
    NameTable wordNames("word");
    NameTable glyphNames("glyph");
    // One table for each kind of document, so a scene and a template may have the same key while
    // two scenes may not.
    std::map<SourceKind, NameTable> documentNames;
    NameTable videoNames("video");
    NameTable resourceNames("resource");
    for (const auto& folder : FindContentFolders(root, diagnostics)) {
        sources.groups.insert(folder.group);
        for (const auto& source : folder.files) {
            switch (source.kind) {
                case SourceKind::PictureTable:
                    for (auto& spec : ReadPictureTable(source.file, folder.group, diagnostics)) {
                        if (!IsPictureName(spec.name)) {
                            diagnostics.Error(
                                spec.place,
                                fmt::format("'{}' is no picture name (letters, digits, _ - . / :)", spec.name));
                            continue;
                        }
                        if (pictureNames.Claim(spec.name, spec.place, diagnostics))
                            sources.pictures.push_back(std::move(spec));
                    }
                    break;
                case SourceKind::SoundTable:
                    for (auto& spec : ReadSoundTable(source.file, folder.group, diagnostics)) {
                        // Sounds follow the rule for picture names but without the colon:
                        // WriteSounds puts the name into a path as it stands, while
                        // PictureOutputPath turns colons into folders first.
                        if (!IsPictureName(spec.name) || spec.name.find(':') != std::string::npos) {
                            diagnostics.Error(
                                spec.place, fmt::format("'{}' is no sound name (letters, digits, _ - . /)", spec.name));
                            continue;
                        }
                        if (soundNames.Claim(spec.name, spec.place, diagnostics))
                            sources.sounds.push_back(std::move(spec));
                    }
                    break;
                case SourceKind::Texts:
                    for (auto& line : ReadLineTable(source.file, folder.group, diagnostics)) {
                        // Keys are not claimed yet. Voice and text lines share one set of names
                        // per language, so MergeLineTables checks them once both are complete.
                        sources.tables.texts[source.language].push_back(std::move(line));
                    }
                    break;
                case SourceKind::Voice:
                    for (auto& line : ReadLineTable(source.file, folder.group, diagnostics)) {
                        sources.tables.voice[source.language].push_back(std::move(line));
                    }
                    break;
                case SourceKind::Recording:
                    sources.recordings.push_back(source);
                    break;
                case SourceKind::Rig:
                    if (auto rig = BakeRig(source.file, folder.group, diagnostics)) {
                        // This break leaves the switch, so a rig with a duplicate name is dropped
                        // before its pictures are claimed.
                        if (!rigNames.Claim(rig->name, rig->place, diagnostics)) break;
                        // The rig's pictures join the common list and are then keyed, baked and
                        // indexed like those of a table. They are copied, not moved, because the
                        // rig's own list is read again when a video's inputs are hashed.
                        for (auto& picture : rig->pictures)
                            if (pictureNames.Claim(picture.name, picture.place, diagnostics))
                                sources.pictures.push_back(picture);
                        sources.rigs.push_back(std::move(*rig));
                    }
                    break;
                case SourceKind::Settings:
                    ReadSettings(source.file, settingNames, sources.settings, diagnostics);
                    break;
                case SourceKind::Strokes: {
                    auto set = ReadStrokeSet(source.file, diagnostics);
                    // The set's name is part of the claimed name, so two sets may both hold "a". A
                    // repeated glyph is removed from its set, while the set and its other glyphs
                    // stay.
                    std::erase_if(set.glyphs, [&](const Glyph& glyph) {
                        return !glyphNames.Claim(glyph.set + " " + glyph.character, glyph.place, diagnostics);
                    });
                    sources.strokes.emplace_back(std::move(set), folder.group);
                    break;
                }
                case SourceKind::Notice:
                    sources.notices.push_back(ReadFile(source.file));
                    break;
                case SourceKind::Vocabulary:
                    for (auto& entry : ReadVocabularyTable(source.file, folder.group, diagnostics)) {
                        if (wordNames.Claim(entry.id, entry.place, diagnostics))
                            sources.vocabulary.push_back(std::move(entry));
                    }
                    break;
                case SourceKind::Scene:
                case SourceKind::Template:
                case SourceKind::DataAsset:
                    if (auto document = ReadDocumentSource(source, root, folder.group, diagnostics)) {
                        auto& names =
                            documentNames.try_emplace(source.kind, DocumentKindName(source.kind)).first->second;
                        if (names.Claim(document->key, document->place, diagnostics))
                            sources.documents.push_back(std::move(*document));
                    }
                    break;
                case SourceKind::Video:
                    if (auto recipe = ReadVideoRecipe(source.file, folder.group, diagnostics))
                        if (videoNames.Claim(recipe->key, SourcePlace{source.file, 0}, diagnostics))
                            sources.videos.push_back(std::move(*recipe));
                    break;
                case SourceKind::Resource:
                    ReadResource(source, folder.group, resourceNames, sources.resources, diagnostics);
                    break;
                // These files add no item by themselves. A drawing that a picture recipe points to
                // is read when that recipe is keyed.
                case SourceKind::Svg:
                case SourceKind::Painted:
                    break;
            }
        }
    }
    // Runs after the folder loop because the scene may belong to a folder that is read later than
    // the video's.
    for (const auto& video : sources.videos) {
        bool known = std::any_of(sources.documents.begin(), sources.documents.end(), [&](const DocumentSource& d) {
            return d.kind == SourceKind::Scene && d.key == video.scene;
        });
        if (!known) diagnostics.Error(video.place, fmt::format("no scene '{}' to record", video.scene));
    }
    return sources;
}

// The texts and voice lines of every group, merged per language, with the English keys.
struct MergedLines {
    // These lines keep their spoken markup for the synthesiser; the copies in `texts` have lost
    // it.
    std::map<std::string, std::vector<TextLine>> voice;
    std::map<std::string, std::vector<TextLine>> texts;  // voice lines included, as written
    std::set<std::string> baseTexts;
    std::set<std::string> baseVoice;
};

// Builds the line lists that the rest of the bake uses, then compares every other language with
// English. Errors are only recorded and the lines stay in the lists, so the caller must check the
// diagnostics before baking from them.
MergedLines MergeLineTables(const LanguageTables& tables, Diagnostics& diagnostics) {
    MergedLines merged;
    // Binds the four members by position, so the names must follow the order of the struct.
    auto& [voice, texts, baseTexts, baseVoice] = merged;
    {
        // A voice line is also the written text of its key, so both share one set of names.
        std::map<std::string, NameTable> names;
        // Voice goes first so that its keys are claimed before the texts'. A text line with the
        // key of a voice line is then the duplicate, and the voice line stays.
        MergeLines(tables.voice, "voice", names, diagnostics, voice);
        MergeLines(tables.texts, "text", names, diagnostics, texts);
        for (const auto& [language, lines] : voice) {
            auto& written = texts[language];
            // Taken by value: the copy is reduced to written text for the text table, while the
            // original in `voice` keeps its markup.
            for (auto line : lines) {
                try {
                    // Called only for its check, so the result is dropped; a malformed line throws
                    // invalid_argument, which becomes an error at the line's own place. The flag
                    // is true for languages spoken by the first engine.
                    ParseSpokenLine(line.text, VoiceEngine(language) == "festival-slt-hts");
                    line.text = WrittenText(line.text);
                } catch (const std::invalid_argument& error) {
                    diagnostics.Error(line.place, error.what());
                }
                written.push_back(std::move(line));
            }
        }
    }
    // The lookup creates the English entry when there is none, so `texts` always holds English
    // afterwards and WriteTexts writes an English file even for a pack without texts.
    for (const auto& line : texts[BaseLanguage]) baseTexts.insert(line.key);
    for (const auto& line : voice[BaseLanguage]) baseVoice.insert(line.key);
    // The check goes one way. A key that is missing from a translation is no error: WriteTexts and
    // WriteVoice list it as a fallback.
    for (const auto& [language, lines] : texts) {
        if (language == BaseLanguage) continue;
        for (const auto& line : lines) {
            if (!baseTexts.contains(line.key)) {
                diagnostics.Error(line.place, fmt::format("text key {} has no English line", line.key));
            }
        }
    }
    for (const auto& [language, lines] : voice) {
        if (language == BaseLanguage) continue;
        for (const auto& line : lines) {
            if (!baseVoice.contains(line.key)) {
                diagnostics.Error(line.place, fmt::format("voice key {} has no English line", line.key));
            }
        }
    }

    return merged;
}

// Gives each recipe a key made from what its rendering depends on. Name, group, pivot, sheet and
// mirroring are left out on purpose: the writers take them from the recipe, so changing one
// rewrites the index without rendering again. Recipes that draw the same thing get the same key
// and share one entry.
std::vector<PictureItem> KeyPictures(const std::vector<PictureRecipe>& pictures, const BakeSettings& settings,
                                     Diagnostics& diagnostics) {
    std::vector<PictureItem> pictureItems;
    // Worked out when the first picture needs it and then reused, so a pack without icons needs no
    // icon set.
    std::string iconVersion;
    for (const auto& spec : pictures) {
        ContentHash hash;
        hash.Add("picture").Add(PictureFormat).Add(spec.element).Add(static_cast<int64_t>(spec.width));
        hash.Add(static_cast<int64_t>(spec.height)).Add(spec.borders[0]).Add(spec.borders[1]).Add(spec.borders[2]);
        hash.Add(spec.borders[3]).Add(static_cast<int64_t>(spec.outline));
        // Hashed only when it is set, so recipes without regions have the key they would have if
        // the option did not exist. A new optional setting can be added in the same way without
        // remaking every picture.
        if (spec.regions) hash.Add("regions");
        for (const auto& [from, to] : spec.recolour) hash.Add(from).Add(to);
        try {
            if (!spec.icon.empty()) {
                if (settings.icons.empty()) {
                    diagnostics.Error(spec.place, "icon pictures need the icon set: pass --icons");
                    continue;
                }
                if (iconVersion.empty()) iconVersion = IconSet::Version(settings.icons);
                hash.Add("icon").Add(iconVersion).Add(spec.icon);
            } else {
                // The extension and the bytes count, but not the path: a moved drawing keeps its
                // cached picture, while the same bytes under another extension get a new key.
                hash.Add(spec.file.extension().string()).AddFile(spec.file);
            }
            if (!spec.icons.empty()) {
                if (settings.icons.empty()) {
                    diagnostics.Error(spec.place, "icons over a drawing need the icon set: pass --icons");
                    continue;
                }
                if (iconVersion.empty()) iconVersion = IconSet::Version(settings.icons);
                // Over one element the icons are placed in that element's box.
                hash.Add(spec.element.empty() ? "placed icons" : "placed icons in the element's box").Add(iconVersion);
                for (const auto& icon : spec.icons)
                    hash.Add(icon.icon).Add(icon.x).Add(icon.y).Add(icon.size).Add(static_cast<int64_t>(icon.flip));
            }
        } catch (const std::exception& error) {
            // An unreadable drawing or icon set is reported at the recipe that asked for it, and
            // the loop goes on to the next recipe. The dropped picture cannot slip out of the pack
            // unnoticed, since Bake stops on the error before it runs jobs.
            diagnostics.Error(spec.place, error.what());
            continue;
        }
        pictureItems.push_back(PictureItem{spec, Hex(hash)});
    }
    return pictureItems;
}

// Gives each line a key, preferring a recording to the synthesiser, and then reports recordings
// that belong to no line. The line's key and group are not hashed, so two keys with the same words
// in one language share a synthesised clip.
std::vector<VoiceItem> KeyVoice(const std::map<std::string, std::vector<TextLine>>& voice,
                                const std::vector<SourceFile>& recordings, Diagnostics& diagnostics) {
    std::vector<VoiceItem> voiceItems;
    std::set<std::filesystem::path> usedRecordings;
    for (const auto& [language, lines] : voice) {
        for (const auto& line : lines) {
            std::filesystem::path recording;
            for (const char* extension : {".wav", ".opus"}) {
                // The recording is looked for beside the voice table: for key "hello" in German
                // that is "voice.de/hello.wav" or "voice.de/hello.opus". With both present the
                // .opus is used, because it is tried last.
                auto candidate = line.place.file.parent_path() / ("voice." + language) / (line.key + extension);
                if (std::filesystem::is_regular_file(candidate)) recording = candidate;
            }
            if (!recording.empty()) {
                usedRecordings.insert(recording);
                ContentHash hash;
                // The text is hashed even though the sound is recorded, because the word times
                // stored with the clip are estimated from it. The first word keeps these keys
                // apart from those of synthesised lines.
                hash.Add("recorded voice").Add(VoiceFormat).Add(line.text).Add(VoiceLoudness);
                hash.Add(static_cast<int64_t>(VoiceBitrate)).Add(recording.extension().string()).AddFile(recording);
                voiceItems.push_back(VoiceItem{line, language, Hex(hash), recording});
                continue;
            }
            ContentHash hash;
            hash.Add("voice").Add(VoiceFormat).Add(VoiceEngine(language)).Add(language).Add(line.text);
            hash.Add(VoiceLoudness).Add(static_cast<int64_t>(VoiceBitrate));
            voiceItems.push_back(VoiceItem{line, language, Hex(hash), {}});
        }
    }
    // The reverse check, for a recording whose line was renamed or removed. Paths are compared as
    // written, not resolved on disk, so the table's path and the recording's must be built from
    // the root in the same form.
    for (const auto& source : recordings) {
        if (!usedRecordings.contains(source.file)) {
            diagnostics.Error(SourcePlace{source.file, 0},
                              fmt::format("a recording of voice key {} that voice.{}.txt beside it lacks",
                                          source.file.stem().string(), source.language));
        }
    }
    return voiceItems;
}

std::vector<SoundItem> KeySounds(const std::vector<SoundRecipe>& sounds, const BakeSettings& settings,
                                 Diagnostics& diagnostics) {
    std::vector<SoundItem> soundItems;
    // Without sounds the font is not looked at, so such a pack bakes on a machine that has none.
    if (!sounds.empty()) {
        std::error_code error;
        auto fontSize = std::filesystem::file_size(settings.soundFont, error);
        // Keys are still made after this error, but no job uses them: Bake throws on the recorded
        // error first.
        if (error) {
            diagnostics.Error(sounds.front().place,
                              fmt::format("music and effects need the sound font {}", settings.soundFont.string()));
        }
        auto fontTime = std::filesystem::last_write_time(settings.soundFont, error).time_since_epoch().count();
        for (const auto& spec : sounds) {
            // The sound font is named by path, size and time: hashing its 140 MB would cost each bake.
            ContentHash hash;
            hash.Add("sound").Add(SoundFormat).Add(settings.soundFont.string()).Add(static_cast<int64_t>(fontSize));
            hash.Add(static_cast<int64_t>(fontTime))
                .Add(static_cast<int64_t>(spec.loop))
                .Add(spec.tempo)
                .Add(spec.beats);
            // A looping sound is treated as music and the rest as effects, here and again when the
            // sound is encoded. The two choices must agree for the key to describe the file.
            hash.Add(spec.loop ? MusicLoudness : EffectLoudness);
            for (const auto& track : spec.tracks) {
                hash.Add(static_cast<int64_t>(track.instrument)).Add(static_cast<int64_t>(track.volume));
                hash.Add(static_cast<int64_t>(track.drums)).Add(static_cast<int64_t>(track.notes.size()));
                hash.Add(track.bend[0]).Add(track.bend[1]);
                for (const auto& note : track.notes) {
                    // The number of keys is hashed before the keys, as the number of notes is
                    // above, so that the boundaries between lists count: chords of two and one
                    // keys cannot hash like chords of one and two.
                    hash.Add(note.beats).Add(static_cast<int64_t>(note.keys.size()));
                    for (int key : note.keys) hash.Add(static_cast<int64_t>(key));
                }
            }
            soundItems.push_back(SoundItem{spec, Hex(hash)});
        }
    }
    return soundItems;
}

// Adds one job for each picture that the cache lacks. The jobs hold references to the items, the
// cache and the icon source, so these must stay in place until RunJobs has returned.
void AddPictureJobs(const std::vector<PictureItem>& pictureItems, BakeCache& cache, IconSource& icons,
                    std::vector<BakeJob>& jobs) {
    for (const auto& item : pictureItems) {
        if (cache.Find(item.key)) continue;
        jobs.push_back(BakeJob{
            "picture " + item.spec.name, item.spec.place, 1, [&cache, &icons, &item] {
                // The icon set is handed over as a function, not as a set, so it is loaded only if
                // the renderer asks for it.
                auto rendered = RenderPicture(item.spec, [&]() -> const IconSet& { return icons.Get(); });
                cache.Store(item.key, [&](const std::filesystem::path& entry) {
                    auto png = rendered.image.PngBytes();
                    WriteFileAtomically(entry / PictureFile, png);
                    // Each polygon is stored flat, as x and y in turn: the points (0,0), (8,0),
                    // (8,6) become [0,0,8,0,8,6].
                    Json outline = Json::array();
                    for (const auto& polygon : rendered.outline) {
                        Json points = Json::array();
                        for (const auto& point : polygon) {
                            points.push_back(point[0]);
                            points.push_back(point[1]);
                        }
                        outline.push_back(points);
                    }
                    Json meta{{"size", {rendered.image.width, rendered.image.height}},
                              {"borders", rendered.borders},
                              {"outline", outline},
                              {"sha256", ContentHash::OfBytes(png)}};
                    if (rendered.box) {
                        meta["box"] = {rendered.box->x, rendered.box->y, rendered.box->width, rendered.box->height};
                    }
                    // The hash stored under "regions" also serves as the mark that the entry has a
                    // region map: WritePictures ships one exactly when this member is present.
                    if (rendered.regions) {
                        auto regions = rendered.regions->PngBytes();
                        WriteFileAtomically(entry / RegionsFile, regions);
                        meta["regions"] = ContentHash::OfBytes(regions);
                    }
                    WriteMeta(entry, meta);
                });
            }});
    }
}

// Works as AddPictureJobs does, with the same rule for the items and the cache. The font's path is
// copied into each job, so the settings need not outlive it.
void AddSoundJobs(const std::vector<SoundItem>& soundItems, BakeCache& cache, const BakeSettings& settings,
                  std::vector<BakeJob>& jobs) {
    for (const auto& item : soundItems) {
        if (cache.Find(item.key)) continue;
        jobs.push_back(
            BakeJob{"sound " + item.spec.name, item.spec.place, item.spec.loop ? 8.0 : 2.0,
                    [&cache, &item, font = settings.soundFont] {
                        auto sound = RenderNotes(item.spec, font);
                        // Thrown before Store is reached, so a silent sound leaves no entry and is
                        // reported again by the next bake until its recipe changes.
                        if (sound.samples.empty()) throw ContentError(item.spec.place, "the sound is silent");
                        cache.Store(item.key, [&](const std::filesystem::path& entry) {
                            WriteOpusAtLoudness(sound, entry / SoundFile, item.spec.loop ? MusicBitrate : EffectBitrate,
                                                item.spec.loop ? MusicLoudness : EffectLoudness);
                            WriteMeta(entry, Json{{"duration", Milliseconds(sound.Duration())},
                                                  {"sha256", ContentHash::OfBytes(ReadFile(entry / SoundFile))}});
                        });
                    }});
    }
}

// Recorded lines get a job each. Lines to synthesise are gathered by language and split into
// batches, so that one start of the synthesiser serves many lines. `threads` must be at least 1,
// because it is the upper bound of a clamp whose lower bound is 1.
void AddVoiceJobs(const std::vector<VoiceItem>& voiceItems, BakeCache& cache, int threads, std::vector<BakeJob>& jobs) {
    std::map<std::string, std::vector<const VoiceItem*>> missingVoice;
    for (const auto& item : voiceItems) {
        if (cache.Find(item.key)) continue;
        if (item.recording.empty()) {
            missingVoice[item.language].push_back(&item);
            continue;
        }
        jobs.push_back(BakeJob{"recording " + item.line.key, item.line.place, 2, [&cache, &item] {
                                   auto sound = item.recording.extension() == ".opus" ? ReadOpus(item.recording)
                                                                                      : ReadWave(item.recording);
                                   // Trimmed before the words are estimated, since they are spread
                                   // over the sound's length and silence at the ends would shift
                                   // them.
                                   TrimSilence(sound);
                                   if (sound.samples.empty())
                                       throw ContentError(item.line.place, "the recording is silent");
                                   auto words = EstimateWords(WrittenText(item.line.text), sound.Duration());
                                   StoreClip(cache, item.key, sound, words);
                               }});
    }
    for (const auto& [language, items] : missingVoice) {
        // With 8 threads, 5 lines make one batch (5 / 12 is 0, raised to 1), 30 lines make 2 and
        // 400 lines make 8, since 33 is more than the threads allow.
        size_t batches = std::clamp<size_t>(items.size() / MinimumLinesPerBatch, 1, static_cast<size_t>(threads));
        // Rounded up so that no lines are left over for an extra batch: 31 lines in 2 batches go
        // as 16 and 15. A language is in the map only if it has a line, so this is never zero and
        // the loop moves forward.
        size_t perBatch = (items.size() + batches - 1) / batches;
        for (size_t first = 0; first < items.size(); first += perBatch) {
            std::vector<const VoiceItem*> batch(
                items.begin() + static_cast<ptrdiff_t>(first),
                items.begin() + static_cast<ptrdiff_t>(std::min(items.size(), first + perBatch)));
            auto label = fmt::format("voice {} ({} lines)", language, batch.size());
            // The batch and the language are copied because both end with the loop, long before
            // the job runs. The batch holds pointers into `voiceItems`, which must therefore stay
            // unchanged.
            jobs.push_back(BakeJob{
                label, batch.front()->line.place, 10.0 + static_cast<double>(batch.size()), [&cache, batch, language] {
                    std::vector<std::string> lines;
                    for (const auto* item : batch) lines.push_back(item->line.text);
                    std::vector<SpokenLine> spoken;
                    if (VoiceEngine(language) == "festival-slt-hts") {
                        // The scratch folder is removed on both ways out, after a failure and
                        // after success. One that a killed process leaves behind lies in the
                        // cache's temporary folder, where SweepLeftovers finds it later.
                        auto work = cache.MakeWorkFolder("speech-" + batch.front()->key);
                        try {
                            spoken = SpeakEnglish(lines, work);
                        } catch (...) {
                            std::filesystem::remove_all(work);
                            throw;
                        }
                        std::filesystem::remove_all(work);
                    } else {
                        spoken = SpeakWithEspeak(lines, language);
                    }
                    // Results are matched to items by position, so both synthesisers must return
                    // one spoken line for each text, in the order given.
                    for (size_t i = 0; i < batch.size(); ++i) {
                        auto& line = spoken[i];
                        TidySpokenLine(line);
                        if (line.sound.samples.empty()) {
                            // Fails the job at this line's place. Clips stored earlier in the loop
                            // stay in the cache, so the next bake speaks only those still missing.
                            throw ContentError(batch[i]->line.place, "the synthesiser made only silence");
                        }
                        StoreClip(cache, batch[i]->key, line.sound, line.words);
                    }
                }});
        }
    }
}

// An outline's points as whole numbers where they are whole, as traced outlines' are: the app reads
// the index at every start, and a whole number is read quicker than one with a fraction.
Json WholeWhereWhole(const Json& outline) {
    Json polygons = Json::array();
    for (const auto& polygon : outline) {
        Json points = Json::array();
        for (const auto& number : polygon) {
            double value = number.get<double>();
            // The bound keeps the cast well inside the range of an int64_t. 12.0 is written as 12,
            // while 12.5 stays a fraction.
            if (std::trunc(value) == value && std::abs(value) < 1e9)
                points.push_back(static_cast<int64_t>(value));
            else
                points.push_back(value);
        }
        polygons.push_back(std::move(points));
    }
    return polygons;
}

// Where a picture baked onto a sheet sits: the sheet's file, its size and the picture's rectangle.
struct SheetPlace {
    std::string file;
    int sheetWidth = 0;
    int sheetHeight = 0;
    SheetRect rect;
};

// Lays out each sheet's parts, places the sheet in the pack (composed once for the parts it holds,
// then taken from the cache) and gives each part's place. A sheet of one part is not made.
std::map<std::string, SheetPlace> PlaceSheets(const std::vector<PictureItem>& pictureItems, BakeCache& cache,
                                              OutputFolder& output) {
    // Parts keep the order of `pictureItems`. That order enters the sheet's key and fixes which
    // rectangle belongs to which part, so two sources changing places can remake a sheet.
    std::map<std::string, std::vector<const PictureItem*>> bySheet;
    for (const auto& item : pictureItems)
        if (!item.spec.sheet.empty()) bySheet[item.spec.sheet].push_back(&item);
    std::map<std::string, SheetPlace> places;
    for (const auto& [sheet, parts] : bySheet) {
        // One part alone is drawn alone: its own picture, without a sheet's gaps.
        if (parts.size() < 2) continue;
        ContentHash hash;
        // The key covers the layout constants and, further down, each part's key in order. A
        // change to one part therefore remakes its sheet. The sheet's name is not hashed, so
        // renaming a sheet only places the same image under another path.
        hash.Add("sheet").Add(SheetFormat).Add(int64_t(SheetAlignment)).Add(int64_t(SheetGap));
        hash.Add(int64_t(SheetSideStep));
        std::vector<std::filesystem::path> entries;
        std::vector<std::array<int, 2>> sizes;
        for (const auto* part : parts) {
            auto entry = cache.Find(part->key);
            if (!entry) throw ContentError(part->spec.place, "baked picture vanished from the cache");
            // Sizes come from the metadata, so the parts' images are decoded only when the sheet
            // has to be composed.
            auto size = ReadMeta(*entry).at("size");
            sizes.push_back({size.at(0).get<int>(), size.at(1).get<int>()});
            entries.push_back(*entry);
            hash.Add(part->key);
        }
        // Worked out on every bake, even when the image is cached, because the entry holds no
        // rectangles. The layout must therefore depend only on what the key covers; a change to
        // how sheets are laid out needs SheetFormat raised, or the new rectangles would be used
        // with an old image.
        auto layout = LayOutSheet(sizes);
        auto key = Hex(hash);
        auto entry = cache.Find(key);
        if (!entry) {
            entry = cache.Store(key, [&](const std::filesystem::path& folder) {
                std::vector<Image> images;
                for (const auto& part : entries) images.push_back(Image::ReadPng(part / PictureFile));
                auto png = ComposeSheet(layout, images).PngBytes();
                WriteFileAtomically(folder / PictureFile, png);
                WriteMeta(folder, Json{{"sha256", ContentHash::OfBytes(png)}});
            });
        }
        auto file = "sheets/" + sheet + ".png";
        // The whole sheet ships with the group of its first part.
        output.PlaceCopy(file, *entry / PictureFile, ReadMeta(*entry).at("sha256").get<std::string>(),
                         parts.front()->spec.group);
        // The layout's rectangles are in the order of `sizes`, which was filled in the order of
        // `parts`, so one index serves both.
        for (size_t index = 0; index < parts.size(); ++index)
            places[parts[index]->spec.name] = SheetPlace{file, layout.width, layout.height, layout.rects[index]};
    }
    return places;
}

// Pictures named "printables/LANGUAGE/PACK/ID" are worksheets: the backend serves them for
// printing, and the pack does not hold them.
constexpr std::string_view WorksheetPrefix = "printables/";

bool IsWorksheet(const PictureItem& item) { return item.spec.name.starts_with(WorksheetPrefix); }

// Each worksheet as a PNG file of the content host's printables folder, LANGUAGE/PACK/ID.png.
void WriteWorksheets(const std::vector<PictureItem>& pictureItems, BakeCache& cache,
                     const std::filesystem::path& host) {
    for (const auto& item : pictureItems) {
        if (!IsWorksheet(item)) continue;
        // Tested for each worksheet and not up front, so a pack without worksheets needs no host
        // folder.
        if (host.empty()) throw ContentError(item.spec.place, "worksheets need a folder for the content host");
        auto entry = cache.Find(item.key);
        if (!entry) throw ContentError(item.spec.place, "baked picture vanished from the cache");
        std::ifstream in(*entry / PictureFile, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // "printables/en/animals/cat" loses its prefix and is written to
        // "printables/en/animals/cat.png" under the host. It goes there directly and not through
        // OutputFolder, so it is no file of the pack.
        WriteFileAtomically(host / "printables" / (item.spec.name.substr(WorksheetPrefix.size()) + ".png"), bytes);
    }
}

// Places each picture and describes it in pictures.json. What the renderer found, such as size,
// borders and outline, comes from the cache entry; what the recipe merely states, such as group
// and pivot, comes from the item.
void WritePictures(const std::vector<PictureItem>& pictureItems, BakeCache& cache, OutputFolder& output) {
    Json pictureIndex{{"format", IndexFormat}, {"pictures", Json::object()}};
    // Sheets come first, because each record below must know whether its picture has a file of its
    // own or a rectangle on a sheet.
    auto sheetPlaces = PlaceSheets(pictureItems, cache, output);
    for (const auto& item : pictureItems) {
        if (IsWorksheet(item)) continue;
        auto entry = cache.Find(item.key);
        // The key was found or stored earlier in this bake, so a miss here means that the entry
        // has been removed from the cache since.
        if (!entry) throw ContentError(item.spec.place, "baked picture vanished from the cache");
        auto meta = ReadMeta(*entry);
        auto onSheet = sheetPlaces.find(item.spec.name);
        auto file = onSheet != sheetPlaces.end() ? onSheet->second.file : PictureOutputPath(item.spec.name);
        // A picture on a sheet is not shipped a second time by itself; its record names the
        // sheet's file and gets the rectangle and the sheet's size below. "size" remains the
        // picture's own.
        if (onSheet == sheetPlaces.end())
            output.PlaceCopy(file, *entry / PictureFile, meta.at("sha256").get<std::string>(), item.spec.group);
        Json record{{"file", file},
                    {"group", item.spec.group},
                    {"size", meta.at("size")},
                    {"pivot", item.spec.pivot},
                    {"borders", meta.at("borders")},
                    {"outline", WholeWhereWhole(meta.at("outline"))}};
        if (onSheet != sheetPlaces.end()) {
            const auto& place = onSheet->second;
            record["rect"] = {place.rect.x, place.rect.y, place.rect.width, place.rect.height};
            record["sheetSize"] = {place.sheetWidth, place.sheetHeight};
        }
        if (meta.contains("box")) record["box"] = meta.at("box");
        if (item.spec.mirrorsRightToLeft) record["mirrorsRightToLeft"] = true;
        pictureIndex["pictures"][item.spec.name] = record;
        // The region map always gets its own file, even when its page is on a sheet. It takes the
        // page's size, pivot and group, with no borders or outline: "pages/cat" is joined by
        // "pages/cat_regions".
        if (meta.contains("regions")) {
            const std::string name = item.spec.name + std::string(RegionsSuffix);
            const auto regionsFile = PictureOutputPath(name);
            output.PlaceCopy(regionsFile, *entry / RegionsFile, meta.at("regions").get<std::string>(), item.spec.group);
            pictureIndex["pictures"][name] =
                Json{{"file", regionsFile},      {"group", item.spec.group}, {"size", meta.at("size")},
                     {"pivot", item.spec.pivot}, {"borders", {0, 0, 0, 0}},  {"outline", Json::array()}};
        }
    }
    // Written without indents: the outlines' numbers a line each would double its size.
    output.PlaceText("pictures.json", pictureIndex.dump() + "\n", "shared");
}

void WriteSounds(const std::vector<SoundItem>& soundItems, const BakeCache& cache, OutputFolder& output) {
    Json soundIndex{{"format", IndexFormat}, {"sounds", Json::object()}};
    for (const auto& item : soundItems) {
        auto entry = cache.Find(item.key);
        if (!entry) throw ContentError(item.spec.place, "baked sound vanished from the cache");
        auto meta = ReadMeta(*entry);
        auto file = fmt::format("sounds/{}.opus", item.spec.name);
        output.PlaceCopy(file, *entry / SoundFile, meta.at("sha256").get<std::string>(), item.spec.group);
        soundIndex["sounds"][item.spec.name] = Json{
            {"file", file}, {"group", item.spec.group}, {"duration", meta.at("duration")}, {"loop", item.spec.loop}};
    }
    // Unlike pictures.json, which is always written, this index exists only when there are sounds.
    if (!soundItems.empty()) output.PlaceText("sounds.json", soundIndex.dump(1) + "\n", "shared");
}

// Places the clips and writes one index for each language that has at least one. It walks items
// and not lines, so recorded and synthesised clips are treated alike except for the "recorded"
// mark.
void WriteVoice(const std::vector<VoiceItem>& voiceItems, const std::set<std::string>& baseVoice,
                const BakeCache& cache, OutputFolder& output) {
    std::map<std::string, Json> voiceIndexes;
    for (const auto& item : voiceItems) {
        auto entry = cache.Find(item.key);
        if (!entry) throw ContentError(item.line.place, "baked clip vanished from the cache");
        auto meta = ReadMeta(*entry);
        auto file = fmt::format("voice/{}/{}.opus", item.language, item.line.key);
        output.PlaceCopy(file, *entry / ClipFile, meta.at("sha256").get<std::string>(), item.line.group);
        auto& index = voiceIndexes[item.language];
        // The map lookup makes a null value for a language met for the first time; it gets its
        // heading before the first clip is added.
        if (index.is_null())
            index = Json{{"format", IndexFormat}, {"language", item.language}, {"clips", Json::object()}};
        index["clips"][item.line.key] = Json{{"file", file},
                                             {"group", item.line.group},
                                             {"text", WrittenText(item.line.text)},
                                             {"duration", meta.at("duration")},
                                             {"words", meta.at("words")}};
        if (!item.recording.empty()) index["clips"][item.line.key]["recorded"] = true;
    }
    for (auto& [language, index] : voiceIndexes) {
        Json fallback = Json::array();
        // Lists the English voice keys that this language lacks. With English keys a, b and c and
        // clips for a and c, the list is [b]. English gets an empty list, so the member is always
        // there.
        if (language != BaseLanguage) {
            for (const auto& key : baseVoice) {
                if (!index["clips"].contains(key)) fallback.push_back(key);
            }
        }
        index["fallback"] = fallback;
        output.PlaceText(fmt::format("voice/{}.json", language), index.dump(1) + "\n", "shared");
    }
}

// Writes one file for each language, with the written text of its voice lines included, since
// MergeLineTables has added them. Missing English keys are listed as in the voice indexes.
void WriteTexts(const std::map<std::string, std::vector<TextLine>>& texts, const std::set<std::string>& baseTexts,
                OutputFolder& output) {
    for (const auto& [language, lines] : texts) {
        Json table = Json::object();
        for (const auto& line : lines) table[line.key] = line.text;
        Json fallback = Json::array();
        if (language != BaseLanguage) {
            for (const auto& key : baseTexts) {
                if (!table.contains(key)) fallback.push_back(key);
            }
        }
        Json document{{"format", IndexFormat}, {"language", language}, {"texts", table}, {"fallback", fallback}};
        output.PlaceText(fmt::format("texts/{}.json", language), document.dump(1) + "\n", "shared");
    }
}

// Every name a word gives must resolve: its picture in the tables, its lines in English.
void CheckVocabulary(const std::vector<VocabularyEntry>& vocabulary, const std::vector<PictureRecipe>& pictures,
                     const MergedLines& lines, Diagnostics& diagnostics) {
    std::set<std::string> pictureNames;
    for (const auto& picture : pictures) pictureNames.insert(picture.name);
    for (const auto& entry : vocabulary) {
        if (!entry.picture.empty() && !pictureNames.contains(entry.picture)) {
            diagnostics.Error(entry.place, fmt::format("word '{}': no picture '{}'", entry.id, entry.picture));
        }
        // A word's `sound` is looked up among the English voice lines, just like its `voice`, and
        // not in the table of sounds. Either may be empty.
        for (const auto* key : {&entry.voice, &entry.sound}) {
            if (!key->empty() && !lines.baseVoice.contains(*key)) {
                diagnostics.Error(entry.place, fmt::format("word '{}': no English voice line {}", entry.id, *key));
            }
        }
        // The text has no such exception: a word with an empty text is reported unless English has
        // a line with an empty key.
        if (!lines.baseTexts.contains(entry.text)) {
            diagnostics.Error(entry.place, fmt::format("word '{}': no English text {}", entry.id, entry.text));
        }
    }
}

// Alphabet, picture and sound are left out of a record when they are empty, while voice and text
// are always written. Names are not checked again here, as CheckVocabulary has done that and Bake
// stops on its errors.
void WriteVocabulary(const std::vector<VocabularyEntry>& vocabulary, OutputFolder& output) {
    if (vocabulary.empty()) return;
    Json words = Json::object();
    for (const auto& entry : vocabulary) {
        Json record{{"kind", entry.kind}, {"group", entry.group}};
        if (!entry.alphabet.empty()) record["alphabet"] = entry.alphabet;
        if (!entry.picture.empty()) record["picture"] = entry.picture;
        record["voice"] = entry.voice;
        record["text"] = entry.text;
        if (!entry.sound.empty()) record["sound"] = entry.sound;
        words[entry.id] = record;
    }
    output.PlaceText("vocabulary.json", Json{{"format", IndexFormat}, {"words", words}}.dump(1) + "\n", "shared");
}

// Tracing masks and stroke paths from the same strokes. Paths are in mask pixels from the bottom
// left, as outlines are, so that a path point lies on the mask's ink by construction.
void WriteStrokes(const std::vector<std::pair<StrokeSet, std::string>>& strokeSets, OutputFolder& output) {
    if (strokeSets.empty()) return;
    Json sets = Json::object();
    for (const auto& [set, group] : strokeSets) {
        // Mask pixels for one unit of the stroke box, taken from the heights: a box 64 high with a
        // mask of 256 gives 4.
        double scale = set.mask / set.box[1];
        for (const auto& glyph : set.glyphs) {
            auto mask = RenderStrokeMask(set, glyph);
            auto file = fmt::format("strokes/{}/{}.png", glyph.set, GlyphFileName(glyph.character));
            output.PlaceText(file, mask.PngBytes(), group);
            Json paths = Json::array();
            for (const auto& stroke : glyph.strokes) {
                Json points = Json::array();
                for (const auto& [x, y] : stroke) {
                    // Strokes are drawn with y running down from the top of the box, so y is
                    // turned over while x is only scaled. In the box above, the point (10, 16)
                    // becomes 40 and (64 - 16) * 4 = 192. Values are rounded to a tenth of a
                    // pixel.
                    points.push_back(std::round(x * scale * 10) / 10);
                    points.push_back(std::round((set.box[1] - y) * scale * 10) / 10);
                }
                paths.push_back(points);
            }
            sets[glyph.set][glyph.character] = Json{{"mask", file},
                                                    {"group", group},
                                                    {"size", {mask.width, mask.height}},
                                                    {"pen", std::round(set.pen * scale * 10) / 10},
                                                    {"strokes", paths}};
        }
    }
    output.PlaceText("strokes.json", Json{{"format", IndexFormat}, {"sets", sets}}.dump(1) + "\n", "shared");
}

// The notices of every group, one after another, ship as one file.
void WriteNotices(const std::vector<std::string>& notices, OutputFolder& output) {
    if (notices.empty()) return;
    std::string text;
    for (const auto& notice : notices) {
        // A blank line separates notices, and each is made to end with a line break: "A" and "B"
        // give "A", an empty line, then "B".
        if (!text.empty()) text += "\n";
        text += notice;
        if (!text.ends_with('\n')) text += '\n';
    }
    output.PlaceText("licences.txt", text, "shared");
}

}  // namespace

// Reads the whole tree, so `diagnostics` also collects the mistakes of other kinds of source. The
// pictures of rigs are included. Nothing is thrown for recorded errors; the caller must look at
// them.
std::vector<PictureRecipe> ReadAllPictures(const std::filesystem::path& root, Diagnostics& diagnostics) {
    return ReadSources(root, diagnostics).pictures;
}

namespace {

// Gathers the names that documents may refer to, for CheckDocuments. Pictures of a game's group
// are listed a second time with that group. Only English keys are given for voice and texts, which
// is enough because another language may not have keys of its own.
DocumentTables DocumentTablesOf(const std::vector<PictureRecipe>& pictures, const std::vector<SoundRecipe>& sounds,
                                const MergedLines& lines, const std::vector<BakedRig>& rigs,
                                const std::vector<VideoRecipe>& videos, const std::vector<GameContent>& games) {
    DocumentTables tables;
    std::set<std::string> gameGroups;
    for (const auto& game : games) gameGroups.insert(game.group);
    for (const auto& picture : pictures)
        if (gameGroups.contains(picture.group)) tables.gamePictures.emplace(picture.name, picture.group);
    // A video served as a resource is found by its path alone, not named by scenes.
    for (const auto& video : videos)
        if (video.resource.empty()) tables.videos.insert(video.key);
    for (const auto& picture : pictures) tables.pictures.insert(picture.name);
    for (const auto& sound : sounds) tables.sounds.insert(sound.name);
    tables.voice = lines.baseVoice;
    if (auto english = lines.texts.find(BaseLanguage); english != lines.texts.end())
        for (const auto& line : english->second) tables.texts.emplace(line.key, line.text);
    for (const auto& rig : rigs) tables.rigs.emplace(rig.name, rig.skeletonJson);
    return tables;
}

// What a recording of the scene can read from the pack: the documents and text indexes, and the
// pictures (by what makes each), rigs (with their attachments' pictures) and sounds whose keys the
// scene holds. A change elsewhere in the pack keeps the recording.
constexpr int64_t VideoFormat = 1;

void AddSceneInputs(ContentHash& hash, const std::vector<DocumentSource>& documents, const std::vector<BakedRig>& rigs,
                    const std::vector<PictureItem>& pictures, const std::string& scene, const OutputFolder& output) {
    // The scene's texts are compared with the names of rigs, pictures and sounds. A text that
    // merely equals such a name counts as a use, which can cost a needless recording but does not
    // miss a change.
    auto names = TextsOfScene(documents, scene);
    for (const auto& rig : rigs) {
        if (!names.contains(rig.name)) continue;
        hash.Add(rig.skeletonJson);
        // Added before the pictures are walked, so that the loop below also hashes the parts of
        // the rigs the scene uses.
        for (const auto& picture : rig.pictures) names.insert(picture.name);
    }
    for (const auto& picture : pictures)
        if (names.contains(picture.spec.name)) hash.Add(picture.spec.name).Add(picture.key);
    // A rig's parts on a sheet are drawn from it, edge pixels a shade apart from their own pictures.
    for (const auto& name : names)
        if (auto sheet = output.HashOf(fmt::format("sheets/{}.png", name)); !sheet.empty()) hash.Add(sheet);
    // Each name is hashed with what the pack holds for it as a sound, so a recording is remade
    // when such a sound changes or when one first appears under a name the scene already has.
    for (const auto& name : names) hash.Add(name).Add(output.HashOf(fmt::format("sounds/{}.opus", name)));
    // The documents are hashed whole and not only the recorded scene, so an edit to one document
    // makes every video record again.
    for (const auto& document : documents) hash.Add(document.key).Add(document.text);
    // These hashes come from the output folder, so the texts, voice and documents must be placed
    // before videos are keyed; Bake calls the writers in that order.
    for (const auto* index : {"texts/en.json", "voice/en.json", "scenes.json"}) hash.Add(output.HashOf(index));
}

// Records one video into `file`: in a process of the recorder's when there is one, else here.
void RecordVideo(const std::filesystem::path& recorder, const std::filesystem::path& pack, const VideoRecipe& video,
                 const std::filesystem::path& file) {
    if (recorder.empty()) {
        RecordSceneVideo(pack, video, file);
        return;
    }
    auto folder = file.parent_path();
    // Paths are made absolute so that they hold whatever folder the recorder runs in.
    auto result = RunProgram({recorder.string(), "video", video.scene, "--pack",
                              std::filesystem::absolute(pack).string(), "--duration", fmt::format("{}", video.duration),
                              "--width", std::to_string(video.width), "--height", std::to_string(video.height), "--fps",
                              std::to_string(video.framesPerSecond), "--out", std::filesystem::absolute(file).string()},
                             folder);
    // The recorder's captured output lies beside the video, in the folder that is about to become
    // the cache entry. It is removed so that the entry holds the video alone; the error text is
    // already in `result`.
    std::filesystem::remove(folder / "stdout.txt");
    std::filesystem::remove(folder / "stderr.txt");
    if (result.exitCode != 0) {
        // Trailing line breaks are cut from what the recorder printed as errors. When nothing is
        // left, the exit code is reported instead.
        auto message = result.errors;
        while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
        throw std::runtime_error(message.empty() ? fmt::format("the recorder ended with {}", result.exitCode)
                                                 : message);
    }
}

// Videos are recorded from the pack itself once everything else is placed in it, and kept in the
// cache under what the recording reads. Not under this program's build: a recording takes seconds,
// and the engine's drawing seldom changes what a scene looks like (raise VideoFormat when it does).
// Those the cache lacks are recorded side by side when a recorder program is given.
void WriteVideos(const std::vector<VideoRecipe>& videos, const std::vector<DocumentSource>& documents,
                 const std::vector<BakedRig>& rigs, const std::vector<PictureItem>& pictures, BakeCache& cache,
                 const BakeSettings& settings, OutputFolder& output, Diagnostics& diagnostics) {
    if (videos.empty()) return;
    // The recorder reads the pack from disk, so the manifest must be there before the first
    // recording starts.
    output.WriteManifest();
    // Runs parallel to `videos`: the key at an index belongs to the video at that index, including
    // those already cached. The loop that fills the index file relies on this.
    std::vector<std::string> keys;
    std::vector<BakeJob> recordings;
    for (const auto& video : videos) {
        ContentHash hash;
        hash.Add("video").Add(int64_t{VideoFormat}).Add(video.scene).Add(static_cast<double>(video.duration));
        AddSceneInputs(hash, documents, rigs, pictures, video.scene, output);
        hash.Add(int64_t{video.width}).Add(int64_t{video.height}).Add(int64_t{video.framesPerSecond});
        keys.push_back(hash.Hex());
        if (cache.Find(keys.back())) continue;
        recordings.push_back(BakeJob{
            "recording video " + video.key, video.place, 1, [&settings, &cache, &output, &video, key = keys.back()] {
                try {
                    cache.Store(key, [&](const std::filesystem::path& folder) {
                        RecordVideo(settings.videoRecorder, output.Root(), video, folder / "video.ogv");
                    });
                } catch (const std::exception& failure) {
                    throw std::runtime_error(fmt::format("cannot record video '{}': {}", video.key, failure.what()));
                }
            }});
    }
    // One window a process: without a recorder, the recordings share this one's, one at a time.
    RunJobs(std::move(recordings), settings.videoRecorder.empty() ? 1 : settings.threads, false, diagnostics);

    Json index{{"format", IndexFormat}, {"videos", Json::object()}};
    for (size_t i = 0; i < videos.size(); ++i) {
        const auto& video = videos[i];
        auto entry = cache.Find(keys[i]);
        if (!entry) continue;  // its failure is in the diagnostics
        // A video with a resource path is placed under "resources/", where it is found by path;
        // the others go to "videos/" under their key. The index lists both kinds.
        std::string file = video.resource.empty() ? fmt::format("videos/{}.ogv", video.key)
                                                  : fmt::format("resources/{}.ogv", video.resource);
        output.PlaceCopy(file, *entry / "video.ogv", ContentHash::OfBytes(ReadFile(*entry / "video.ogv")), video.group);
        index["videos"][video.key] = {{"file", file},
                                      {"group", video.group},
                                      {"duration", video.duration},
                                      {"size", {video.width, video.height}}};
    }
    output.PlaceText("videos.json", index.dump(1) + "\n", "shared");
}

}  // namespace

// Runs one whole bake and reports counts and time. Checks come before jobs and jobs before output,
// with ThrowIfAny between them, so the writers work only with items that passed the checks and
// were baked.
BakeReport Bake(const BakeSettings& settings) {
    auto started = std::chrono::steady_clock::now();
    Diagnostics diagnostics;
    BakeReport report;

    // The names are bound by position to the fields of ContentSources; `shipped` is its settings
    // list.
    auto [resources, pictures, sounds, shipped, tables, recordings, rigs, vocabulary, notices, strokes, documents,
          groups, videos] = ReadSources(settings.root, diagnostics);
    auto games = ShipGameEntries(documents, pictures, diagnostics);
    // The list of game groups is made up here and not read from a source, then joins the resources
    // to ship with the shared group. When the list is empty no such file is written.
    if (auto group = GamesAssetGroup(games, settings.leftOut); !group.empty())
        resources.push_back({"AssetsSystem/Groups/games.json", std::move(group), "shared"});
    for (const auto& group : settings.leftOut) {
        if (group == "shared")
            diagnostics.Error("the shared group holds the indexes and always ships");
        else if (!groups.contains(group))
            diagnostics.Error("no content group '" + group + "' to leave out");
    }
    // What is left out of the pack still has to go somewhere, so WriteCatalogs is given the host
    // folder along with the groups.
    if (!settings.leftOut.empty() && settings.host.empty())
        diagnostics.Error("groups left out of the pack need a folder for the content host");
    auto lines = MergeLineTables(tables, diagnostics);
    CheckVocabulary(vocabulary, pictures, lines, diagnostics);
    BakeCache cache(settings.cache);
    cache.SweepLeftovers();
    // Documents are checked only while there are no errors. Items with errors were dropped from
    // the tables, so references to them would otherwise be reported as missing too and hide the
    // real cause.
    if (diagnostics.Empty())
        CheckDocuments(documents, DocumentTablesOf(pictures, sounds, lines, rigs, videos, games), cache, diagnostics);
    // Keys are made even after errors, because making them finds further ones, such as unreadable
    // drawings and stray recordings. The throw below then reports them together.
    auto pictureItems = KeyPictures(pictures, settings, diagnostics);
    auto voiceItems = KeyVoice(lines.voice, recordings, diagnostics);
    auto soundItems = KeySounds(sounds, settings, diagnostics);
    diagnostics.ThrowIfAny();

    // Jobs for what the cache lacks.
    IconSource icons(settings.icons);
    std::vector<BakeJob> jobs;
    AddPictureJobs(pictureItems, cache, icons, jobs);
    AddSoundJobs(soundItems, cache, settings, jobs);
    // Zero or less means as many threads as the machine has. hardware_concurrency may give 0 when
    // it cannot tell, hence the lower bound of 1, which AddVoiceJobs needs to split its batches.
    int threads =
        settings.threads > 0 ? settings.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    AddVoiceJobs(voiceItems, cache, threads, jobs);
    // Counted before the jobs are moved away. It counts jobs and not items: a batch of 15 voice
    // lines is one, cached items are none, and sheets and videos are not included.
    report.baked = static_cast<int>(jobs.size());
    RunJobs(std::move(jobs), settings.threads, settings.progress, diagnostics);
    diagnostics.ThrowIfAny();

    // Opened only after every job has succeeded, so a bake that fails in a check or a job ends
    // before this folder is set up.
    OutputFolder output(settings.output, settings.leftOut);
    WritePictures(pictureItems, cache, output);
    WriteSounds(soundItems, cache, output);
    WriteVoice(voiceItems, lines.baseVoice, cache, output);
    WriteTexts(lines.texts, lines.baseTexts, output);
    for (const auto& rig : rigs) output.PlaceText(SkeletonOutputPath(rig.name), rig.skeletonJson, rig.group);
    WriteSettings(shipped, output);
    WriteVocabulary(vocabulary, output);
    WriteNotices(notices, output);
    WriteStrokes(strokes, output);
    WriteDocuments(documents, output);
    // Comes after the writers above because a recording plays the pack they have filled, and its
    // key reads hashes of files they placed. A new writer whose files a scene can show belongs
    // before this call.
    WriteVideos(videos, documents, rigs, pictureItems, cache, settings, output, diagnostics);
    diagnostics.ThrowIfAny();
    WriteCatalogs(output, settings.leftOut, settings.host, games);
    WriteWorksheets(pictureItems, cache, settings.host);
    for (const auto& resource : resources)
        output.PlaceText("resources/" + resource.path, resource.text, resource.group);
    // Comes last, once every file of the pack has been placed.
    report.written = output.Finish();
    // Texts count once for each language and not once for each line, while pictures, sounds, voice
    // lines and rigs count singly.
    report.items = static_cast<int>(pictureItems.size() + soundItems.size() + voiceItems.size() + lines.texts.size() +
                                    rigs.size());
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

}  // namespace content_baker
