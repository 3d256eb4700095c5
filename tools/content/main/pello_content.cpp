// pello-content: bakes the tree's content sources into the pack, and shows authors their pictures.
//
//   pello-content bake --root SRC --out build/dev/content [--cache DIR] [--icons DIR] [-j N]
//   pello-content preview SOURCE -o picture.png [--height N | --width N]
//   pello-content preview SCENE.scene.yaml|TEMPLATE.template.yaml -o picture.png [--pack DIR] [--at SECONDS]
//   pello-content sheet -o sheet.png [--all] [--outlines] SOURCE...
//   pello-content rig RIG.rig.yaml -o frames.png [--frames N] [--skin S]... [--show SLOT=ITEM]... [CLIP+CLIP...]
//   pello-content [--root SRC] languages --pack build/dev/content [--list] [--check]
//
// A SOURCE is a drawing (tibo.svg), one group of it (tibo.svg#head), every named group of it
// (tibo.svg#*), an icon (noto:dog) or the name of a picture in the tables. A scene or template source
// is drawn as the app draws it, with the baked pack's pictures and rigs (build/dev/content by default).

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <sstream>

#include "cmake/build_tree.hpp"
#include "tools/content/atomic_file.hpp"
#include "tools/content/bake_cache.hpp"
#include "tools/content/baker.hpp"
#include "tools/content/contact_sheet.hpp"
#include "tools/content/language_report.hpp"
#include "tools/content/picture_renderer.hpp"
#include "tools/content/rig_preview.hpp"
#include "tools/content/scene_video.hpp"
#include "tools/content/stroke_set.hpp"

namespace {

using namespace content_baker;

// Used by preview when neither --width nor --height is given.
constexpr int DefaultPreviewHeight = 512;

// Ids of the drawing's groups, in document order.
std::vector<std::string> GroupIds(const std::string& svg) {
    std::vector<std::string> ids;
    size_t at = 0;
    // Searches the text for opening tags instead of parsing XML. Going on from the tag's end keeps
    // the search moving; without a closing bracket `end` is npos, and the next search ends the
    // loop.
    while ((at = svg.find("<g", at)) != std::string::npos) {
        auto end = svg.find('>', at);
        auto tag = svg.substr(at, end - at);
        at = end;
        // The leading space keeps attributes that merely end in "id" from matching. In a g tag
        // whose first attribute is id="head", the match is at 2, the value starts at 2 + 5 = 7 and
        // its closing quote is at 11, so four characters are taken.
        auto id = tag.find(" id=\"");
        if (id == std::string::npos) continue;
        auto close = tag.find('"', id + 5);
        ids.push_back(tag.substr(id + 5, close - id - 5));
    }
    return ids;
}

// Turns a SOURCE from the command line into recipes for the renderer. The picture tables and the
// icon set are read when first needed and then kept, so a plain drawing needs neither, and the
// references handed out last as long as the resolver.
class PictureResolver {
public:
    PictureResolver(std::filesystem::path root, std::filesystem::path icons)
        : _root(std::move(root)), _icons(std::move(icons)) {}

    // One source may stand for several pictures (tibo.svg#*).
    std::vector<PictureRecipe> Resolve(const std::string& source, int width, int height) {
        std::vector<PictureRecipe> result;
        PictureRecipe spec;
        spec.name = source;
        spec.source = source;
        spec.place = SourcePlace{"command line", 0};
        spec.width = width;
        spec.height = height;
        // The prefix is tested before the file system, so an icon name is not taken for a path.
        // "noto:dog" leaves "dog".
        if (source.rfind("noto:", 0) == 0) {
            spec.icon = source.substr(5);
            result.push_back(spec);
            return result;
        }
        auto hash = source.find('#');
        std::filesystem::path file = source.substr(0, hash);
        // A file on disk wins over a picture of the same name in the tables.
        if (std::filesystem::is_regular_file(file)) {
            spec.file = file;
            spec.name = file.stem().string();
            if (hash == std::string::npos) {
                result.push_back(spec);
            } else if (source.substr(hash + 1) == "*") {
                // One recipe is changed and copied for each group, so all share the file and size.
                // A drawing without named groups gives an empty list, which the callers have to
                // expect.
                for (const auto& id : GroupIds(ReadFile(file))) {
                    spec.element = id;
                    spec.name = id;
                    result.push_back(spec);
                }
            } else {
                spec.element = source.substr(hash + 1);
                spec.name = spec.element;
                result.push_back(spec);
            }
            return result;
        }
        for (const auto& table : Table()) {
            // A picture of the tables comes with its own recipe: `width` and `height` are not
            // applied to it, so callers set the size themselves.
            if (table.name == source) return {table};
        }
        throw std::runtime_error(fmt::format("{} is no file, icon or picture of the tables", source));
    }

    const std::vector<PictureRecipe>& Table() {
        if (!_table) {
            Diagnostics diagnostics;
            _table = ReadAllPictures(_root, diagnostics);
            // Stops here if reading the tables left errors, before a caller gets the list.
            diagnostics.ThrowIfAny();
        }
        return *_table;
    }

    const IconSet& Icons() {
        if (!_iconSet) {
            // The folder matters just for icon pictures, so its absence is an error here and not
            // at start-up.
            if (_icons.empty()) throw std::runtime_error("icon pictures need the icon set: pass --icons");
            _iconSet.emplace(_icons);
        }
        return *_iconSet;
    }

private:
    std::filesystem::path _root;
    std::filesystem::path _icons;
    std::optional<std::vector<PictureRecipe>> _table;
    std::optional<IconSet> _iconSet;
};

// The icon set the build tree installs (PELLO_CONTENT_ICONS, relative to the tree), when the
// program runs from one.
std::string DefaultIcons() {
#ifdef PELLO_CONTENT_ICONS
    // An exception here means no default rather than a failed start; the resolver refuses the
    // empty string later, when an icon is asked for.
    try {
        return (pello::build_tree::Root() / PELLO_CONTENT_ICONS).string();
    } catch (const std::exception&) {
        return {};
    }
#else
    return {};
#endif
}

}  // namespace

// Declares the subcommands with their options bound to local variables, parses, then runs the
// branch of the one that was given. Errors thrown in a branch are printed and give exit code 1.
int main(int argc, char** argv) {
    CLI::App app{"Bakes Pello's content sources and previews pictures"};
    // Exactly one subcommand must be given, which is why several can share `target` and `pack`,
    // and why the code after the last `parsed()` test can take the sheet for granted.
    app.require_subcommand(1);
    std::string root = ".", icons = DefaultIcons();
    app.add_option("--root", root, "the source tree")->capture_default_str();
    app.add_option("--icons", icons, "the icon set's package folder");

    auto* bake = app.add_subcommand("bake", "bake every content folder into the pack");
    std::string output, cache;
    int threads = 0;
    bool quiet = false;
    bake->add_option("--out", output, "the pack folder")->required();
    bake->add_option("--cache", cache, "the cache folder (default: the user's cache folder)");
    // Takes the default from the bake's own settings, and before the option is added, because
    // capture_default_str records the current value for the help text.
    std::string soundFont = BakeSettings{}.soundFont.string();
    bake->add_option("--soundfont", soundFont, "General MIDI sound font for music and effects")->capture_default_str();
    bake->add_option("-j,--jobs", threads, "threads (default: one a processor)");
    std::vector<std::string> leftOut;
    std::string host;
    bake->add_option("--leave-out", leftOut, "a group that does not ship but is downloaded (repeatable)")
        ->allow_extra_args(false);
    bake->add_option("--host", host, "the content host's folder for left-out groups (pello-backend --data)");
    bake->add_flag("-q,--quiet", quiet, "no progress line");

    auto* preview = app.add_subcommand("preview", "draw one picture source to a PNG");
    std::string source, target;
    int width = 0, height = 0;
    preview->add_option("source", source, "drawing, drawing#group, noto:name, picture name, scene or template")
        ->required();
    std::string pack;
    float at = 1;
    preview->add_option("--pack", pack, "scenes and templates: the baked pack (default: ROOT/build/dev/content)");
    preview->add_option("--at", at, "scenes and templates: seconds after the start")->capture_default_str();
    preview->add_option("-o,--out", target, "the PNG to write")->required();
    preview->add_option("--height", height, "pixels");
    preview->add_option("--width", width, "pixels");

    auto* sheet = app.add_subcommand("sheet", "draw many pictures on one contact sheet");
    std::vector<std::string> sources;
    SheetSettings sheetSettings;
    bool all = false;
    sheet->add_option("sources", sources, "drawing, drawing#group, drawing#*, noto:name or picture name");
    sheet->add_option("-o,--out", target, "the PNG to write")->required();
    sheet->add_option("--cell", sheetSettings.cell, "pixels a side per picture")->capture_default_str();
    sheet->add_option("--columns", sheetSettings.columns, "pictures a row")->capture_default_str();
    sheet->add_flag("--outlines", sheetSettings.outlines, "draw the hit-test outlines");
    sheet->add_flag("--all", all, "every picture of the tables");

    auto* rigSheet = app.add_subcommand("rig", "draw frames of a rig's animations, one row a clip");
    std::string rigFile;
    RigSheetSettings rigSettings;
    rigSheet->add_option("rig", rigFile, "the *.rig.yaml")->required();
    rigSheet->add_option("clips", rigSettings.clips, "animations, or animations layered on tracks: Idle+Head_Talk");
    rigSheet->add_option("-o,--out", target, "the PNG to write")->required();
    rigSheet->add_option("--frames", rigSettings.frames, "frames a clip")->capture_default_str();
    // Without the limit to one value a time, the clips after `--skin S` would be read as more
    // skins.
    rigSheet->add_option("--skin", rigSettings.skins, "skins to wear, the first the base")->allow_extra_args(false);
    rigSheet->add_option("--show", rigSettings.shown, "SLOT=ATTACHMENT, an item shown in every frame")
        ->allow_extra_args(false);
    rigSheet->add_option("--cell", rigSettings.cell, "pixels a side per frame")->capture_default_str();

    auto* strokeSheet = app.add_subcommand("strokes", "draw a stroke file's glyphs with their numbered strokes");
    std::string strokeFile;
    int strokeCell = 200;
    strokeSheet->add_option("file", strokeFile, "the strokes.yaml")->required();
    strokeSheet->add_option("-o,--out", target, "the PNG to write")->required();
    strokeSheet->add_option("--cell", strokeCell, "pixels a side per glyph")->capture_default_str();

    auto* languages = app.add_subcommand("languages", "what each language of a baked pack has in English");
    std::string languagesPack;
    bool listFallbacks = false, checkOffered = false;
    languages->add_option("--pack", languagesPack, "the baked pack")->required();
    languages->add_flag("--list", listFallbacks, "name every line, text and game in English");
    languages->add_flag("--check", checkOffered, "fail when a language offered to a parent is not whole");

    // The bake records each of its videos so, in a process of its own.
    auto* video = app.add_subcommand("video", "record a scene of a baked pack to an Ogg Theora video");
    VideoRecipe recipe;
    video->add_option("scene", recipe.scene, "the scene's key")->required();
    video->add_option("--pack", pack, "the baked pack")->required();
    // The limits a video recipe has.
    CLI::Validator even([](const std::string& value) { return std::stoi(value) % 2 == 0 ? "" : "not even"; }, "EVEN");
    // The range includes 0, so the positive check is what rules out a duration of nothing.
    video->add_option("--duration", recipe.duration, "seconds, at most 60")
        ->required()
        ->check(CLI::PositiveNumber & CLI::Range(0.0f, 60.0f));
    video->add_option("--width", recipe.width, "pixels")->capture_default_str()->check(CLI::Range(16, 3840) & even);
    video->add_option("--height", recipe.height, "pixels")->capture_default_str()->check(CLI::Range(16, 2160) & even);
    video->add_option("--fps", recipe.framesPerSecond, "frames a second")
        ->capture_default_str()
        ->check(CLI::Range(1, 60));
    video->add_option("-o,--out", target, "the video to write")->required();

    // On a parse error or a request for help this returns from main with CLI11's exit code, so the
    // code below sees parsed options.
    CLI11_PARSE(app, argc, argv);
    try {
        if (strokeSheet->parsed()) {
            Diagnostics diagnostics;
            auto set = ReadStrokeSet(strokeFile, diagnostics);
            // Comes before the write, so that a stroke file with errors leaves the target
            // untouched.
            diagnostics.ThrowIfAny();
            WriteFileAtomically(target, RenderStrokeSheet(set, strokeCell).PngBytes());
            return 0;
        }
        if (languages->parsed()) {
            auto fallbacks = ReadLanguageFallbacks(languagesPack, root);
            std::fputs(LanguageFallbackText(fallbacks, listFallbacks).c_str(), stdout);
            // Fallbacks alone are no failure: without --check the report on stdout is the whole
            // result. With it, offered languages that are not whole go to stderr and make the exit
            // code 1.
            if (!checkOffered) return 0;
            auto faults = OfferedLanguageFaults(fallbacks);
            if (faults.empty()) return 0;
            std::fprintf(stderr, "languages offered to a parent fall back to English:\n%s", faults.c_str());
            return 1;
        }
        if (video->parsed()) {
            recipe.key = recipe.scene;
            RecordSceneVideo(pack, recipe, target);
            return 0;
        }
        if (bake->parsed()) {
            BakeSettings settings;
            settings.root = root;
            settings.output = output;
            settings.cache = cache.empty() ? BakeCache::DefaultRoot() : std::filesystem::path(cache);
            settings.icons = icons;
            settings.soundFont = soundFont;
            settings.threads = threads;
            settings.leftOut = {leftOut.begin(), leftOut.end()};
            settings.host = host;
            settings.progress = !quiet;
            // The path of the running program, which Linux keeps behind this link, so that the
            // bake can start it again with the `video` command for its recordings.
            settings.videoRecorder = std::filesystem::read_symlink("/proc/self/exe");
            auto report = Bake(settings);
            std::fprintf(stderr, "content: %d items, %d baked, %d files written in %.2f s\n", report.items,
                         report.baked, report.written, report.seconds);
            // What each language shows and says in English (`languages --list` names them).
            std::istringstream fallbacks(
                LanguageFallbackText(ReadLanguageFallbacks(settings.output, settings.root), false));
            // Split into lines so that each carries the same "content: " prefix as the summary
            // above.
            for (std::string line; std::getline(fallbacks, line);) std::fprintf(stderr, "content: %s\n", line.c_str());
            return 0;
        }
        // Reached by the rig, preview and sheet commands; creating it reads nothing. The lambda
        // hands the renderers the icon set on demand and refers to the resolver, which must
        // outlive its use.
        PictureResolver resolver(root, icons);
        auto iconSource = [&]() -> const IconSet& { return resolver.Icons(); };
        if (rigSheet->parsed()) {
            Diagnostics diagnostics;
            auto rig = BakeRig(rigFile, "preview", diagnostics);
            diagnostics.ThrowIfAny();
            WriteFileAtomically(target, MakeRigSheet(*rig, rigSettings, iconSource).PngBytes());
            return 0;
        }
        // Has to stand before the general preview, which would take the YAML file for a drawing
        // because it exists.
        if (preview->parsed() && (source.ends_with(".scene.yaml") || source.ends_with(".template.yaml"))) {
            glm::ivec2 size{width > 0 ? width : 1280, height > 0 ? height : 720};
            // One side given makes the other follow at 16:9: --width 1000 gives 1000 x 562, and
            // --height 333 gives 592 x 333, which the rounding below makes 592 x 334.
            if (width > 0 && height == 0) size.y = width * 9 / 16;
            if (height > 0 && width == 0) size.x = height * 16 / 9;
            size += size % 2;  // even, as the offscreen surface and videos want
            auto packFolder =
                pack.empty() ? std::filesystem::path(root) / "build/dev/content" : std::filesystem::path(pack);
            PreviewSceneSource(packFolder, source, size, at).SavePng(target);
            return 0;
        }
        if (preview->parsed()) {
            if (width == 0 && height == 0) height = DefaultPreviewHeight;
            auto specs = resolver.Resolve(source, width, height);
            if (specs.size() != 1) throw std::runtime_error("preview draws one picture; use sheet for many");
            auto& spec = specs.front();
            // A table's recipe still has its own size here, so the requested one replaces it. A
            // width wins when both are given, and the height is then 0.
            if (width > 0 || height > 0) {
                spec.width = width;
                spec.height = width > 0 ? 0 : height;
            }
            WriteFileAtomically(target, RenderPicture(spec, iconSource).image.PngBytes());
            return 0;
        }
        std::vector<PictureRecipe> specs;
        // A copy, so the resolver's list stays as read. Sources named as well are added after it,
        // and one that is also in the tables appears twice.
        if (all) specs = resolver.Table();
        for (const auto& item : sources) {
            for (auto& spec : resolver.Resolve(item, 0, sheetSettings.cell)) specs.push_back(spec);
        }
        if (specs.empty()) throw std::runtime_error("the sheet has no pictures: name some or pass --all");
        std::vector<SheetItem> items;
        for (auto spec : specs) {
            // Draw each at the cell's size, whatever its baked size, so the sheet stays sharp.
            if (spec.width > 0 || spec.height > 0) {
                spec.width = 0;
                spec.height = sheetSettings.cell;
            }
            spec.borders = {0, 0, 0, 0};
            auto rendered = RenderPicture(spec, iconSource);
            // A picture sized by its height can still be wider than the cell. With a cell of 200,
            // one that comes out 400 wide is drawn again with a width of 200 and a height of 0;
            // drawing again instead of scaling the pixels keeps its lines sharp.
            if (rendered.image.width > sheetSettings.cell) {
                spec.height = 0;
                spec.width = sheetSettings.cell;
                rendered = RenderPicture(spec, iconSource);
            }
            items.push_back(SheetItem{spec.name, std::move(rendered.image), std::move(rendered.outline)});
        }
        WriteFileAtomically(target, MakeContactSheet(items, sheetSettings).PngBytes());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
