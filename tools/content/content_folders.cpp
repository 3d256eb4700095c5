/*
 * Searches the tree for content folders and sorts their files into kinds by name and place alone,
 * without opening them. Walk descends through ordinary folders; on reaching a content folder it
 * hands over to CollectFiles, which asks ClassifySource about the files it meets. Directory
 * listings come in no fixed order, so both sort them first, which keeps the result the same from
 * run to run. An unknown file is recorded in the diagnostics and the search goes on.
 */
#include "tools/content/content_folders.hpp"

#include <algorithm>

namespace content_baker {
namespace {

// Applies to the search for content folders. Inside one, CollectFiles leaves out just the names
// that begin with a dot, so a subfolder called build is read there.
bool IsSkippedFolder(const std::filesystem::path& folder) {
    auto name = folder.filename().string();
    return name.empty() || name[0] == '.' || name == "build" || name == "node_modules";
}

// Splits "voice.en.txt" into "voice" and "en".
bool SplitLanguageFile(const std::string& name, const std::string& stem, std::string& language) {
    const std::string prefix = stem + ".";
    const std::string suffix = ".txt";
    // Demands at least one character between prefix and suffix, and keeps the two from sharing a
    // dot: "voice.txt" has 9 characters, fewer than the 6 + 4 of "voice." and ".txt".
    if (name.size() <= prefix.size() + suffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    // Set before the tag is checked, so after a false result it may hold rejected text such as
    // "English".
    language = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return IsLanguageTag(language);
}

// Subfolders are flattened into the same list; they do not form groups of their own.
void CollectFiles(const std::filesystem::path& folder, ContentFolder& result, Diagnostics& diagnostics) {
    std::vector<std::filesystem::path> entries;
    for (const auto& item : std::filesystem::directory_iterator(folder)) entries.push_back(item.path());
    std::sort(entries.begin(), entries.end());
    for (const auto& path : entries) {
        auto name = path.filename().string();
        if (name.empty() || name[0] == '.') continue;
        if (std::filesystem::is_directory(path)) {
            CollectFiles(path, result, diagnostics);
            continue;
        }
        SourceFile source;
        if (ClassifySource(path, source)) {
            result.files.push_back(source);
        } else {
            diagnostics.Error(SourcePlace{path, 0},
                              "unknown source type (expected pictures.yaml, sounds.yaml, vocabulary.yaml, "
                              "licences.txt, texts.<language>.txt, "
                              "voice.<language>.txt, *.rig.yaml, *.scene.yaml, *.template.yaml, *.asset.yaml, "
                              "*.video.yaml, "
                              ".svg, .png, or a recording in voice.<language>/)");
        }
    }
}

void Walk(const std::filesystem::path& root, const std::filesystem::path& folder, std::vector<ContentFolder>& found,
          Diagnostics& diagnostics) {
    std::vector<std::filesystem::path> children;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.is_directory() && !IsSkippedFolder(item.path())) children.push_back(item.path());
    }
    std::sort(children.begin(), children.end());
    // Looks at the parent: a folder named content below a folder that is no module is walked like
    // an ordinary one.
    bool isModule = folder == root || std::filesystem::exists(folder / "CMakeLists.txt");
    for (const auto& child : children) {
        if (child.filename() == "content" && isModule) {
            ContentFolder contentFolder;
            auto relative = std::filesystem::relative(folder, root).generic_string();
            // The path relative to the root names the group, as in "games/memory_cards". For the
            // root itself that path would be ".", hence the fixed name.
            contentFolder.group = folder == root ? "shared" : relative;
            contentFolder.folder = child;
            CollectFiles(child, contentFolder, diagnostics);
            found.push_back(std::move(contentFolder));
            // A content folder is not searched for further modules.
            continue;
        }
        Walk(root, child, found, diagnostics);
    }
}

}  // namespace

bool IsLanguageTag(const std::string& text) {
    auto dash = text.find('-');
    // Without a dash, find gives npos and substr takes the whole text.
    auto main = text.substr(0, dash);
    if (main.size() < 2 || main.size() > 3) return false;
    if (!std::all_of(main.begin(), main.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return false;
    if (dash == std::string::npos) return true;
    auto region = text.substr(dash + 1);
    // Upper case is refused, and so is a second dash, which is neither letter nor digit: "pt-br"
    // passes, "pt-BR" and "zh-tw-x" do not.
    return region.size() >= 2 && region.size() <= 4 && std::all_of(region.begin(), region.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

bool ClassifySource(const std::filesystem::path& file, SourceFile& result) {
    auto name = file.filename().string();
    auto extension = file.extension().string();
    result.file = file;
    result.language.clear();
    result.resourcePath.clear();
    // A file under a folder named resources ships as it is, found by its path below that folder.
    std::filesystem::path below;
    // The loop does not stop at the first match, so the innermost resources folder counts:
    // resources/a/resources/b.json gives "b.json".
    for (auto part = file.begin(); part != file.end(); ++part) {
        if (*part == "resources") {
            below.clear();
            for (auto rest = std::next(part); rest != file.end(); ++rest) below /= *rest;
        }
    }
    // Other file types below a resources folder fall through to the ordinary rules.
    if (!below.empty() && extension == ".json") {
        result.kind = SourceKind::Resource;
        result.resourcePath = below.generic_string();
        return true;
    }
    if (name == "pictures.yaml") {
        result.kind = SourceKind::PictureTable;
        return true;
    }
    if (name == "sounds.yaml") {
        result.kind = SourceKind::SoundTable;
        return true;
    }
    if (name == "settings.json") {
        result.kind = SourceKind::Settings;
        return true;
    }
    if (name == "strokes.yaml") {
        result.kind = SourceKind::Strokes;
        return true;
    }
    if (name == "licences.txt") {
        result.kind = SourceKind::Notice;
        return true;
    }
    if (name == "vocabulary.yaml") {
        result.kind = SourceKind::Vocabulary;
        return true;
    }
    if (SplitLanguageFile(name, "texts", result.language)) {
        result.kind = SourceKind::Texts;
        return true;
    }
    if (SplitLanguageFile(name, "voice", result.language)) {
        result.kind = SourceKind::Voice;
        return true;
    }
    // The suffix has 9 characters, so a file needs a name before it. The lengths in the checks
    // below serve the same end.
    if (name.size() > 9 && name.ends_with(".rig.yaml")) {
        result.kind = SourceKind::Rig;
        return true;
    }
    if (name.size() > 11 && name.ends_with(".scene.yaml")) {
        result.kind = SourceKind::Scene;
        return true;
    }
    if (name.size() > 14 && name.ends_with(".template.yaml")) {
        result.kind = SourceKind::Template;
        return true;
    }
    if (name.size() > 11 && name.ends_with(".asset.yaml")) {
        result.kind = SourceKind::DataAsset;
        return true;
    }
    if (name.size() > 11 && name.ends_with(".video.yaml")) {
        result.kind = SourceKind::Video;
        return true;
    }
    if (extension == ".svg") {
        result.kind = SourceKind::Svg;
        return true;
    }
    std::string folderLanguage;
    // Adding ".txt" to the folder's name lets the file name check serve here too:
    // voice.en/Hello.wav is tested as "voice.en.txt" and gives "en". A separate variable keeps a
    // rejected tag out of the result.
    if ((extension == ".wav" || extension == ".opus") &&
        SplitLanguageFile(file.parent_path().filename().string() + ".txt", "voice", folderLanguage)) {
        result.kind = SourceKind::Recording;
        result.language = folderLanguage;
        return true;
    }
    if (extension == ".png") {
        result.kind = SourceKind::Painted;
        return true;
    }
    // The kind keeps its earlier value here, so callers must go by the return value.
    return false;
}

// The root is not tested against the skipped names, so it may itself be called build. A root that
// cannot be listed throws a filesystem error instead of adding a diagnostic.
std::vector<ContentFolder> FindContentFolders(const std::filesystem::path& root, Diagnostics& diagnostics) {
    std::vector<ContentFolder> found;
    Walk(root, root, found, diagnostics);
    return found;
}

}  // namespace content_baker
