#pragma once
// Finding the content sources of the tree: the shared `content/` folder at the root and the
// `content/` folder of every module (a folder with a CMakeLists.txt). Each folder is a group, named
// "shared" or by its module's path, which can ship with the app or be downloaded.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/diagnostics.hpp"

namespace content_baker {

enum class SourceKind {
    PictureTable,  // pictures.yaml
    SoundTable,    // sounds.yaml: music loops and effects
    Texts,         // texts.<language>.txt
    Voice,         // voice.<language>.txt
    Rig,           // *.rig.yaml: a skeleton over the named groups of a drawing
    Svg,           // drawings that picture tables refer to
    Painted,       // a PNG that replaces the drawing of the same name beside it
    Recording,     // voice.<language>/<Key>.wav or .opus: a recorded line that replaces the synthesised one
    Settings,      // settings.json: shipped defaults of settings records, by key
    Vocabulary,    // vocabulary.yaml: the shared words, by id
    Strokes,       // strokes.yaml: how letters and digits are written, for tracing
    Notice,        // licences.txt: notices of the others' work a group carries, shipped in the pack
    Scene,         // *.scene.yaml: a list of objects
    Template,      // *.template.yaml: one object with parameters, placed by scenes and code
    DataAsset,     // *.asset.yaml: one record of a registered type, named by asset fields
    Video,         // *.video.yaml: a scene and a duration, recorded into a video
    Resource,      // resources/**.json: a read-only file the app finds by its path under resources/
};

struct SourceFile {
    std::filesystem::path file;
    SourceKind kind = SourceKind::Svg;
    std::string language;      // for texts and voice
    std::string resourcePath;  // for resources: the path under resources/
};

struct ContentFolder {
    std::string group;
    std::filesystem::path folder;
    std::vector<SourceFile> files;  // sorted by path
};

// Walks `root`, skipping hidden folders, build folders and node_modules. A file of no known kind
// is reported as an error at its path.
std::vector<ContentFolder> FindContentFolders(const std::filesystem::path& root, Diagnostics& diagnostics);

// The source kind of one file name, or false when it has none.
bool ClassifySource(const std::filesystem::path& file, SourceFile& result);

// True for a language tag as used in file names: "en", "de", "pt-br".
bool IsLanguageTag(const std::string& text);

}  // namespace content_baker
