#pragma once
// Scenes (*.scene.yaml), templates (*.template.yaml) and data assets (*.asset.yaml): YAML that goes
// into the pack as written, under its key (the file name before the suffix). Before anything is
// baked, each is loaded the way the app loads it, with the app's own types, against what the rest
// of the bake makes: an unknown type or field, a broken reference, a missing picture, clip, text,
// rig, animation or data asset fails the bake at its file and line, and so does a picture that only
// another game's group holds: that group may not be on the device yet.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/content/content_folders.hpp"
#include "tools/content/diagnostics.hpp"

namespace content_baker {

class BakeCache;
class OutputFolder;

struct DocumentSource {
    SourceKind kind = SourceKind::Scene;  // Scene, Template or DataAsset
    std::string key;
    std::string group;
    std::filesystem::path file;
    std::string relative;  // the file from the tree's root: how messages of the running app name it
    std::string text;
    std::string type;  // data assets: the record's type name
    SourcePlace place;
};

// What documents may name, from the rest of the bake. Text keys include the voice lines'.
struct DocumentTables {
    std::set<std::string> pictures;
    // Pictures held by a game's group, with that group. Documents of other groups cannot name them:
    // the game's group can be left out of the pack and downloaded later.
    std::map<std::string, std::string> gamePictures;
    std::set<std::string> sounds;
    std::set<std::string> voice;               // English keys
    std::map<std::string, std::string> texts;  // English key -> written text
    std::map<std::string, std::string> rigs;   // name -> the baked skeleton (JSON)
    std::set<std::string> videos;
};

// The source's key and text. Faults (a key that is no name, a data asset that is not
// {Type: {...}}) go to `diagnostics`.
std::optional<DocumentSource> ReadDocumentSource(const SourceFile& source, const std::filesystem::path& root,
                                                 const std::string& group, Diagnostics& diagnostics);

// Loads every document: scenes with their template copies expanded, templates whose parameters all
// have defaults on their own, data assets as their records. Needs a drawing context, which it makes
// offscreen when there is anything to check. A check that passed is remembered in the cache under
// everything it read (and this program's build), so an unchanged bake skips it.
void CheckDocuments(const std::vector<DocumentSource>& documents, const DocumentTables& tables, BakeCache& cache,
                    Diagnostics& diagnostics);

// scenes/<key>.yaml, templates/<key>.yaml, data/<key>.yaml and their index, scenes.json.
void WriteDocuments(const std::vector<DocumentSource>& documents, OutputFolder& output);

// Every text a scene holds once its template copies are expanded: the keys of whatever it can use.
// Empty when the scene is not among the documents or does not read.
std::set<std::string> TextsOfScene(const std::vector<DocumentSource>& documents, const std::string& scene);

// The kind's name in messages: "scene", "template" or "data asset".
const char* DocumentKindName(SourceKind kind);

}  // namespace content_baker
