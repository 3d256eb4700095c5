#include "engine/content/content_pack.hpp"

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include "engine/data/type_registry.hpp"
#include "engine/data/yaml_data.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_levels.hpp"
#include "engine/runtime/resource_wait.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/sound/audio_error.hpp"
#include "engine/tasks/waits.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

namespace engine {
namespace {

using Json = nlohmann::json;
constexpr int PackFormat = 1;
constexpr std::string_view FallbackLanguage = "en";

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

// The index files of a pack in the order they are read: the manifest, the pictures', the
// sounds', each language's voice lines and texts, the scenes'.
struct IndexPaths {
    std::filesystem::path manifest, pictures, sounds;
    std::vector<std::filesystem::path> voices, texts;
    std::filesystem::path scenes;

    explicit IndexPaths(const std::filesystem::path& folder)
        : manifest(folder / "manifest.json"),
          pictures(folder / "pictures.json"),
          sounds(folder / "sounds.json"),
          voices(JsonFiles(folder / "voice")),
          texts(JsonFiles(folder / "texts")),
          scenes(folder / "scenes.json") {}

    template <class F>
    void Each(F&& call) const {
        for (const auto* path : {&manifest, &pictures, &sounds}) call(*path);
        for (const auto* list : {&voices, &texts})
            for (const auto& path : *list) call(path);
        call(scenes);
    }

private:
    static std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(folder))
            for (auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().extension() == ".json") files.push_back(entry.path());
        return files;
    }
};

// What index files held, told apart cheaply: each one's path, size (0 when absent) and hash.
using IndexFingerprint = std::vector<std::tuple<std::string, size_t, size_t>>;

void AddToFingerprint(IndexFingerprint& fingerprint, const std::filesystem::path& path,
                      const std::optional<std::string>& text) {
    fingerprint.emplace_back(path.string(), text ? text->size() + 1 : 0, text ? std::hash<std::string>()(*text) : 0);
}

// Reads index files one at a time, noting what each held.
class IndexReader {
public:
    Json Read(const std::filesystem::path& path, bool required) {
        auto text = Text(path, required);
        if (!text) return Json::object();
        try {
            // Parsed from memory: from the stream, a character at a time, it takes several times longer.
            Json json = Json::parse(*text);
            CheckFormat(path, json.value("format", 0));
            return json;
        } catch (const Json::exception& error) {
            throw ContentError(fmt::format("{}: damaged: {}", path.string(), error.what()));
        }
    }
    // Hands the file's parsing events to `reader` (an IndexEvents); a missing file that is not
    // required holds nothing.
    template <class Reader>
    void ReadInto(const std::filesystem::path& path, bool required, Reader& reader) {
        auto text = Text(path, required);
        if (!text) return;
        bool parsed = Json::sax_parse(*text, &reader);
        if (!reader.Error().empty()) throw ContentError(fmt::format("{}: damaged: {}", path.string(), reader.Error()));
        if (!parsed) throw ContentError(fmt::format("{}: damaged", path.string()));
        CheckFormat(path, reader.Format());
    }
    IndexFingerprint TakeFingerprint() { return std::move(_fingerprint); }
    // Notes what another reader noted, after what this one has.
    void Add(IndexFingerprint noted) {
        _fingerprint.insert(_fingerprint.end(), std::make_move_iterator(noted.begin()),
                            std::make_move_iterator(noted.end()));
    }

private:
    std::optional<std::string> Text(const std::filesystem::path& path, bool required) {
        auto text = ReadBytes(path);
        AddToFingerprint(_fingerprint, path, text);
        if (!text && required)
            throw ContentError(fmt::format(
                "{}: missing: the content pack is not built (run the build's content target)", path.string()));
        return text;
    }
    static void CheckFormat(const std::filesystem::path& path, int format) {
        if (format != PackFormat)
            throw ContentError(
                fmt::format("{}: format {} is not the {} this app reads", path.string(), format, PackFormat));
    }

    IndexFingerprint _fingerprint;
};

// A number of the index as a whole number of the type, kept between its least and half its largest
// (which a double holds exactly): a damaged index may hold any number.
template <class Integer>
Integer Whole(double value) {
    constexpr auto low = static_cast<double>(std::numeric_limits<Integer>::min());
    constexpr auto high = static_cast<double>(std::numeric_limits<Integer>::max() / 2);
    return std::isnan(value) ? 0 : static_cast<Integer>(std::clamp(value, low, high));
}

// What the index readers below share as a file is parsed, with no document built between: the
// top's "format", values they do not read skipped whole, however deep, and the first fault. The
// pack's largest indexes, the manifest and the pictures' with their outlines, hold some 130 000
// values, which a document would allocate, walk and free again one by one at every start. A key or
// text handed to a reader is the parser's own buffer: readers copy what they keep of it, for a
// buffer taken from the parser grows again for the next text a step at a time (three blocks for
// each of the manifest's hashes where a copy takes one).
class IndexEvents : public nlohmann::json_sax<Json> {
public:
    int Format() const { return _format; }
    const std::string& Error() const { return _error; }

    bool null() override { return Skipping() || Wrong("null"); }
    bool boolean(bool value) override { return Skipping() || Truth(value); }
    bool number_integer(number_integer_t value) override { return Numeral(static_cast<double>(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Numeral(static_cast<double>(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Numeral(value); }
    bool string(string_t& value) override { return Skipping() || Text(value); }
    bool binary(binary_t&) override { return Skipping() || Wrong("binary"); }
    bool start_object(std::size_t) override { return Start(false); }
    bool key(string_t& key) override {
        if (Skipping()) return true;
        if (_depth == 1) _top = key;
        return Key(key);
    }
    bool end_object() override { return End(false); }
    bool start_array(std::size_t) override { return Start(true); }
    bool end_array() override { return End(true); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        return Fail(error.what());
    }

protected:
    enum class Opening { Read, Skip, Wrong };

    // The objects and lists open, of those read: 1 inside the file's top object.
    int Depth() const { return _depth; }
    // The key at the top whose value is being read.
    const std::string& Top() const { return _top; }

    // An object or a list begins at Depth(): read, skipped, or wrong where it stands.
    virtual Opening Opens(bool list) = 0;
    // An object or list read ends, Depth() still counting it: its values stood at Depth().
    virtual bool Closes(bool list) = 0;
    virtual bool Key(string_t& key) = 0;
    // Values outside what is skipped. By default a value at the top is skipped but "format".
    virtual bool Number(double) { return Wrong("a number"); }
    virtual bool Truth(bool) { return Wrong("true or false"); }
    virtual bool Text(string_t&) { return Wrong("a text"); }

    // A value of a kind that does not belong where it stands; none does at the top, but "format".
    bool Wrong(const char* kind) {
        if (_depth == 1) return true;
        return Fail(fmt::format("{} where it does not belong, in '{}'", kind, _top));
    }
    bool Fail(std::string message) {
        if (_error.empty()) _error = std::move(message);
        return false;
    }

private:
    bool Skipping() const { return _skipping > 0; }
    bool Numeral(double value) {
        if (Skipping()) return true;
        if (_depth == 1 && _top == "format") {
            _format = Whole<int>(value);
            return true;
        }
        return Number(value);
    }
    bool Start(bool list) {
        if (Skipping()) {
            ++_skipping;
            return true;
        }
        if (_depth == 0) {
            if (list) return Fail("a list where the index's object belongs");
            ++_depth;
            return true;
        }
        switch (Opens(list)) {
            case Opening::Read:
                ++_depth;
                return true;
            case Opening::Skip:
                ++_skipping;
                return true;
            case Opening::Wrong:
                break;
        }
        return Fail(fmt::format("{} where it does not belong, in '{}'", list ? "a list" : "an object", _top));
    }
    bool End(bool list) {
        if (Skipping()) {
            --_skipping;
            return true;
        }
        if (_depth > 1 && !Closes(list)) return false;
        --_depth;
        return true;
    }

    int _format = 0;
    std::string _error;
    int _depth = 0;
    int _skipping = 0;  // objects and lists open inside a value skipped
    std::string _top;
};

// The pictures' index: each picture's file, size and pivot, which it requires, its group, its
// borders where there are four, its outline, whether it mirrors right to left, and for one on a
// sheet its rectangle and the sheet's size.
class PictureIndexReader final : public IndexEvents {
public:
    explicit PictureIndexReader(std::map<std::string, PictureInfo, std::less<>>& into) : _into(into) {}

private:
    enum class Field { Other, File, Group, Size, Pivot, Borders, Outline, Mirrors, Rect, SheetSize };

    bool InTable() const { return Top() == "pictures"; }
    Opening Opens(bool list) override {
        if (Depth() == 1) return !InTable() ? Opening::Skip : list ? Opening::Wrong : Opening::Read;
        if (Depth() == 2 && !list) {
            _picture = {};
            _hasFile = false;
            _size.clear();
            _pivot.clear();
            _rect.clear();
            _sheetSize.clear();
            _field = Field::Other;
            return Opening::Read;
        }
        if (Depth() == 3 && _field == Field::Other) return Opening::Skip;
        if (list && ((Depth() == 3 && _field != Field::File && _field != Field::Group && _field != Field::Mirrors) ||
                     (Depth() == 4 && _field == Field::Outline))) {
            _numbers.clear();
            return Opening::Read;
        }
        return Opening::Wrong;
    }
    bool Closes(bool) override {
        if (Depth() == 3) return AddPicture();
        if (Depth() == 5) {
            std::vector<glm::vec2> points;
            points.reserve(_numbers.size() / 2);
            for (size_t i = 0; i + 1 < _numbers.size(); i += 2) points.emplace_back(_numbers[i], _numbers[i + 1]);
            _picture.outline.push_back(std::move(points));
        } else if (Depth() == 4) {
            if (_field == Field::Size) _size = _numbers;
            if (_field == Field::Pivot) _pivot = _numbers;
            if (_field == Field::Rect) _rect = _numbers;
            if (_field == Field::SheetSize) _sheetSize = _numbers;
            if (_field == Field::Borders && _numbers.size() == 4)
                _picture.borders = {_numbers[0], _numbers[1], _numbers[2], _numbers[3]};
        }
        return true;
    }
    bool Key(string_t& key) override {
        if (Depth() == 2) {
            _name = key;
        } else if (Depth() == 3) {
            _field = key == "file"                 ? Field::File
                     : key == "group"              ? Field::Group
                     : key == "size"               ? Field::Size
                     : key == "pivot"              ? Field::Pivot
                     : key == "borders"            ? Field::Borders
                     : key == "outline"            ? Field::Outline
                     : key == "mirrorsRightToLeft" ? Field::Mirrors
                     : key == "rect"               ? Field::Rect
                     : key == "sheetSize"          ? Field::SheetSize
                                                   : Field::Other;
        }
        return true;
    }
    bool Number(double value) override {
        if ((Depth() == 4 && _field != Field::Outline) || Depth() == 5) {
            _numbers.push_back(static_cast<float>(value));
            return true;
        }
        return Depth() == 3 && _field == Field::Other ? true : Wrong("a number");
    }
    bool Truth(bool value) override {
        if (Depth() == 3 && _field == Field::Mirrors) {
            _picture.mirrorsRightToLeft = value;
            return true;
        }
        return Depth() == 3 && _field == Field::Other ? true : Wrong("true or false");
    }
    bool Text(string_t& value) override {
        if (Depth() == 3 && (_field == Field::File || _field == Field::Group)) {
            _hasFile = _hasFile || _field == Field::File;
            (_field == Field::File ? _picture.file : _picture.group) = value;
            return true;
        }
        return Depth() == 3 && _field == Field::Other ? true : Wrong("a text");
    }
    bool AddPicture() {
        if (!_hasFile || _size.size() < 2 || _pivot.size() < 2)
            return Fail(fmt::format("the picture '{}' lacks its file, size or pivot", _name));
        _picture.size = {Whole<int>(_size[0]), Whole<int>(_size[1])};
        _picture.pivot = {_pivot[0], _pivot[1]};
        _picture.rect = {0, 0, _picture.size.x, _picture.size.y};
        _picture.fileSize = _picture.size;
        if (!_rect.empty() || !_sheetSize.empty()) {
            if (_rect.size() != 4 || _sheetSize.size() != 2)
                return Fail(fmt::format("the picture '{}' on a sheet lacks its rectangle or the sheet's size", _name));
            _picture.onSheet = true;
            _picture.rect = {Whole<int>(_rect[0]), Whole<int>(_rect[1]), Whole<int>(_rect[2]), Whole<int>(_rect[3])};
            _picture.fileSize = {Whole<int>(_sheetSize[0]), Whole<int>(_sheetSize[1])};
            const PixelRect& rect = _picture.rect;
            if (rect.width != _picture.size.x || rect.height != _picture.size.y || rect.x < 0 || rect.y < 0 ||
                rect.x + rect.width > _picture.fileSize.x || rect.y + rect.height > _picture.fileSize.y)
                return Fail(fmt::format("the picture '{}' does not lie on its sheet", _name));
        }
        _into.insert_or_assign(std::move(_name), std::move(_picture));
        return true;
    }

    std::map<std::string, PictureInfo, std::less<>>& _into;
    std::string _name;
    PictureInfo _picture;
    Field _field = Field::Other;
    bool _hasFile = false;
    std::vector<float> _numbers, _size, _pivot, _rect, _sheetSize;
};

// The manifest: each file's group, digest and size, and each group's files and whether it ships
// (it does unless it says not). Kept in the order read, for the pack's index to take.
class ManifestReader final : public IndexEvents {
public:
    struct File {
        std::string name, group, sha256;
        int64_t bytes = 0;
    };
    struct Group {
        std::string name;
        bool ships = true;
        std::vector<std::string> files;
    };
    std::vector<File> files;
    std::vector<Group> groups;

private:
    bool InFiles() const { return Top() == "files"; }
    bool InGroups() const { return Top() == "groups"; }
    Opening Opens(bool list) override {
        if (Depth() == 1) return !InFiles() && !InGroups() ? Opening::Skip : list ? Opening::Wrong : Opening::Read;
        if (Depth() == 2 && !list) {
            if (InFiles())
                files.push_back({std::move(_name), {}, {}, 0});
            else
                groups.push_back({std::move(_name), true, {}});
            return Opening::Read;
        }
        if (Depth() == 3 && InGroups() && _field == "files" && list) return Opening::Read;
        if (Depth() == 3 && Unread()) return Opening::Skip;
        return Opening::Wrong;
    }
    bool Closes(bool) override { return true; }
    bool Key(string_t& key) override {
        if (Depth() == 2)
            _name = key;
        else if (Depth() == 3)
            _field = key;
        return true;
    }
    bool Number(double value) override {
        if (Depth() == 3 && InFiles() && _field == "bytes") {
            files.back().bytes = Whole<int64_t>(value);
            return true;
        }
        return Unread() || Wrong("a number");
    }
    bool Truth(bool value) override {
        if (Depth() == 3 && InGroups() && _field == "ships") {
            groups.back().ships = value;
            return true;
        }
        return Unread() || Wrong("true or false");
    }
    bool Text(string_t& value) override {
        if (Depth() == 3 && InFiles() && (_field == "group" || _field == "sha256")) {
            (_field == "group" ? files.back().group : files.back().sha256) = value;
            return true;
        }
        if (Depth() == 4 && InGroups()) {
            groups.back().files.push_back(value);
            return true;
        }
        return Unread() || Wrong("a text");
    }
    // A field of a file or group that the pack does not read.
    bool Unread() const {
        if (Depth() != 3) return false;
        return InFiles() ? _field != "group" && _field != "sha256" && _field != "bytes"
                         : _field != "ships" && _field != "files";
    }

    std::string _name, _field;
};

// The sounds' index: each sound's file, which it requires, its group, its length and whether it
// loops. A sound named twice is the last one.
class SoundIndexReader final : public IndexEvents {
public:
    std::map<std::string, SoundInfo, std::less<>> sounds;

private:
    enum class Field { Other, File, Group, Duration, Loop };

    Opening Opens(bool list) override {
        if (Depth() == 1) return Top() != "sounds" ? Opening::Skip : list ? Opening::Wrong : Opening::Read;
        if (Depth() == 2 && !list) {
            _sound = {};
            _hasFile = false;
            _field = Field::Other;
            return Opening::Read;
        }
        if (Depth() == 3 && _field == Field::Other) return Opening::Skip;
        return Opening::Wrong;
    }
    bool Closes(bool) override {
        if (Depth() != 3) return true;
        if (!_hasFile) return Fail(fmt::format("the sound '{}' lacks its file", _name));
        sounds.insert_or_assign(std::move(_name), std::move(_sound));
        return true;
    }
    bool Key(string_t& key) override {
        if (Depth() == 2) {
            _name = key;
        } else if (Depth() == 3) {
            _field = key == "file"       ? Field::File
                     : key == "group"    ? Field::Group
                     : key == "duration" ? Field::Duration
                     : key == "loop"     ? Field::Loop
                                         : Field::Other;
        }
        return true;
    }
    bool Number(double value) override {
        if (Depth() == 3 && _field == Field::Duration) {
            _sound.duration = static_cast<float>(value);
            return true;
        }
        return Unread() || Wrong("a number");
    }
    bool Truth(bool value) override {
        if (Depth() == 3 && _field == Field::Loop) {
            _sound.loop = value;
            return true;
        }
        return Unread() || Wrong("true or false");
    }
    bool Text(string_t& value) override {
        if (Depth() == 3 && (_field == Field::File || _field == Field::Group)) {
            _hasFile = _hasFile || _field == Field::File;
            (_field == Field::File ? _sound.file : _sound.group) = value;
            return true;
        }
        return Unread() || Wrong("a text");
    }
    bool Unread() const { return Depth() == 3 && _field == Field::Other; }

    std::string _name;
    SoundInfo _sound;
    Field _field = Field::Other;
    bool _hasFile = false;
};

// A language's voice lines: each line's file, which it requires, its group, its text, its length
// and its words' times, each word a list of the word and its start and end; and the language, where
// the file names it. A line named twice in the file is the last one.
class VoiceIndexReader final : public IndexEvents {
public:
    std::optional<std::string> language;
    std::map<std::string, VoiceInfo, std::less<>> lines;

private:
    enum class Field { Other, File, Group, Text, Duration, Words };

    bool InClips() const { return Top() == "clips"; }
    Opening Opens(bool list) override {
        if (Depth() == 1) {
            if (Top() == "language") return Opening::Wrong;
            return !InClips() ? Opening::Skip : list ? Opening::Wrong : Opening::Read;
        }
        if (Depth() == 2 && !list) {
            _line = {};
            _hasFile = false;
            _field = Field::Other;
            _words.clear();
            return Opening::Read;
        }
        if (Depth() == 3 && _field == Field::Other) return Opening::Skip;
        if (Depth() == 3 && _field == Field::Words && list) return Opening::Read;
        if (Depth() == 4 && list) {
            _word = {};
            _wordItems = 0;
            return Opening::Read;
        }
        // What a word's list holds after its end is not read.
        if (Depth() == 5 && _wordItems >= 3) return Opening::Skip;
        return Opening::Wrong;
    }
    bool Closes(bool) override {
        if (Depth() == 3) return AddLine();
        if (Depth() == 5) {
            if (_wordItems < 3) return Fail(fmt::format("a word of the voice line '{}' lacks its times", _name));
            _words.push_back(std::move(_word));
        }
        return true;
    }
    bool Key(string_t& key) override {
        if (Depth() == 2) {
            _name = key;
        } else if (Depth() == 3) {
            _field = key == "file"       ? Field::File
                     : key == "group"    ? Field::Group
                     : key == "text"     ? Field::Text
                     : key == "duration" ? Field::Duration
                     : key == "words"    ? Field::Words
                                         : Field::Other;
        }
        return true;
    }
    bool Number(double value) override {
        if (Depth() == 1 && Top() == "language") return Fail("a number where the language's name belongs");
        if (Depth() == 3 && _field == Field::Duration) {
            _line.duration = static_cast<float>(value);
            return true;
        }
        if (Depth() == 5 && _wordItems > 0) {
            if (_wordItems < 3) (_wordItems == 1 ? _word.start : _word.end) = static_cast<float>(value);
            ++_wordItems;
            return true;
        }
        return Unread() || Wrong("a number");
    }
    bool Truth(bool) override {
        if (Depth() == 1 && Top() == "language") return Fail("true or false where the language's name belongs");
        return Unread() || Wrong("true or false");
    }
    bool Text(string_t& value) override {
        if (Depth() == 1) {
            if (Top() == "language") language = value;
            return true;
        }
        if (Depth() == 3 && (_field == Field::File || _field == Field::Group || _field == Field::Text)) {
            _hasFile = _hasFile || _field == Field::File;
            (_field == Field::File ? _line.file : _field == Field::Group ? _line.group : _line.text) = value;
            return true;
        }
        if (Depth() == 5 && _wordItems == 0) {
            _word.word = value;
            ++_wordItems;
            return true;
        }
        return Unread() || Wrong("a text");
    }
    // A field of a line that the pack does not read, or a value after a word's end.
    bool Unread() const { return (Depth() == 3 && _field == Field::Other) || (Depth() == 5 && _wordItems >= 3); }
    bool AddLine() {
        if (!_hasFile) return Fail(fmt::format("the voice line '{}' lacks its file", _name));
        // The words in a list of their own size: a line is kept as long as the app runs.
        _line.words.assign(std::make_move_iterator(_words.begin()), std::make_move_iterator(_words.end()));
        _words.clear();
        lines.insert_or_assign(std::move(_name), std::move(_line));
        return true;
    }

    std::string _name;
    VoiceInfo _line;
    Field _field = Field::Other;
    bool _hasFile = false;
    std::vector<WordTime> _words;
    WordTime _word;
    int _wordItems = 0;  // of the word's list, those read
};

// A language's texts, each a text by its key, and the language, where the file names it. A key
// given twice in the file is the last one.
class TextIndexReader final : public IndexEvents {
public:
    std::optional<std::string> language;
    std::map<std::string, std::string, std::less<>> texts;

private:
    Opening Opens(bool list) override {
        if (Depth() == 1) {
            if (Top() == "language") return Opening::Wrong;
            return Top() != "texts" ? Opening::Skip : list ? Opening::Wrong : Opening::Read;
        }
        return Opening::Wrong;
    }
    bool Closes(bool) override { return true; }
    bool Key(string_t& key) override {
        if (Depth() == 2) _key = key;
        return true;
    }
    bool Number(double) override {
        if (Depth() == 1 && Top() == "language") return Fail("a number where the language's name belongs");
        return Wrong("a number");
    }
    bool Truth(bool) override {
        if (Depth() == 1 && Top() == "language") return Fail("true or false where the language's name belongs");
        return Wrong("true or false");
    }
    bool Text(string_t& value) override {
        if (Depth() == 1) {
            if (Top() == "language") language = value;
            return true;
        }
        texts.insert_or_assign(std::move(_key), value);
        return true;
    }

    std::string _key;
};

template <class Map, class Reachable>
const auto& Find(const Map& map, std::string_view key, const char* kind, const std::filesystem::path& folder,
                 const Reachable& reachable) {
    auto found = map.find(key);
    if (found == map.end())
        throw ContentError(fmt::format("the content pack in {} has no {} '{}'", folder.string(), kind, key));
    if (!reachable(found->second.group))
        throw ContentError(fmt::format("the {} '{}' is in the group '{}', which is not on the device", kind, key,
                                       found->second.group));
    return found->second;
}

using Sha256 = std::array<unsigned char, 32>;

Sha256 Sha256Of(const std::string& bytes) {
    Sha256 digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size())
        throw ContentError("SHA-256 is not available");
    return digest;
}

// The digest that 64 hexadecimal digits write, in lower case as the baker writes them; none for
// anything else.
std::optional<Sha256> ParseSha256(std::string_view hex) {
    if (hex.size() != 2 * sizeof(Sha256)) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    Sha256 digest{};
    for (size_t i = 0; i < digest.size(); ++i) {
        int high = digit(hex[2 * i]), low = digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        digest[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return digest;
}

using Names = std::set<std::string, std::less<>>;

// Every string of a value, once each.
void CollectStrings(const DataValue& value, Names& into) {
    if (value.IsString())
        into.insert(value.AsString());
    else if (value.IsList())
        for (const auto& item : value.AsList()) CollectStrings(item, into);
    else if (value.IsMap())
        for (const auto& [key, item] : value.AsMap()) CollectStrings(item, into);
}

void CollectValue(const ValueType& type, const DataValue& value, Names& into, Names& rigs);

void CollectFields(const RecordTable& table, const DataValue& fields, Names& into, Names& rigs) {
    for (const auto& [name, value] : fields.AsMap()) {
        const FieldInfo* field = table.FindField(name);
        // A record's id names the record (a level, a profile), never content, even where it reads
        // as a picture's name: a level "sea" must not hold the sea's picture through its scene.
        if (field && name == "id" && field->type->kind == ValueKind::String) continue;
        if (field)
            CollectValue(*field->type, value, into, rigs);
        else
            CollectStrings(value, into);
    }
}

// The subtype a polymorphic value is read as, as the reader chooses it: the one it names
// ({Subtype: {fields}}), else the one that knows the most of its fields and has the fewest. Null
// when none is registered.
const RecordType* SubtypeOf(const ValueType& type, const DataValue& value, const DataValue*& fields) {
    auto subtypes = TypeRegistry::Global().SubtypesOf(*type.base);
    const auto& map = value.AsMap();
    fields = &value;
    if (map.Size() == 1) {
        const auto& [key, inner] = *map.begin();
        for (const auto* subtype : subtypes)
            if (subtype->name == key && inner.IsMap()) {
                fields = &inner;
                return subtype;
            }
    }
    const RecordType* best = nullptr;
    size_t bestKnown = 0;
    for (const auto* subtype : subtypes) {
        size_t known = 0;
        for (const auto& [key, item] : map)
            if (subtype->table->FindField(key)) ++known;
        if (!best || known > bestKnown ||
            (known == bestKnown && subtype->table->Fields().size() < best->table->Fields().size())) {
            best = subtype;
            bestKnown = known;
        }
    }
    return best;
}

// The strings of a value read as `type`, but those that its lazy fields (LazyAssetRef) name: what
// they name is read when they are loaded, one at a time, not with the document. What a rig's field
// names goes to `rigs`: a rig, not a picture of the same name (Tibo's rig is named as the whole
// drawing it is cut from, which the rig never draws).
void CollectValue(const ValueType& type, const DataValue& value, Names& into, Names& rigs) {
    switch (type.kind) {
        case ValueKind::AssetRef:
            if (type.setAssetSource) return;
            if (type.assetType && *type.assetType == typeid(SkeletonData)) {
                CollectStrings(value, rigs);
                return;
            }
            break;
        case ValueKind::List:
            if (!value.IsList()) break;
            for (const auto& item : value.AsList()) CollectValue(type.element(), item, into, rigs);
            return;
        case ValueKind::Map:
            if (!value.IsMap()) break;
            for (const auto& [key, item] : value.AsMap()) CollectValue(type.element(), item, into, rigs);
            return;
        case ValueKind::Optional:
            CollectValue(type.element(), value, into, rigs);
            return;
        case ValueKind::Record:
            if (!value.IsMap()) break;
            CollectFields(type.table(), value, into, rigs);
            return;
        case ValueKind::Polymorphic: {
            if (!value.IsMap()) break;
            const DataValue* fields = nullptr;
            if (const RecordType* subtype = SubtypeOf(type, value, fields)) {
                CollectFields(*subtype->table, *fields, into, rigs);
                return;
            }
            break;
        }
        default:
            break;
    }
    CollectStrings(value, into);
}

// What an object and its children name: each component's fields as its registered type reads
// them, the properties whole.
void CollectObject(const ObjectEntry& entry, Names& into, Names& rigs) {
    for (const auto& [key, value] : entry.properties) CollectStrings(value, into);
    for (const auto& component : entry.components) {
        if (const RecordType* type = TypeRegistry::Global().Find(component.type))
            CollectFields(*type->table, component.fields, into, rigs);
        else
            CollectStrings(component.fields, into);
    }
    for (const auto& child : entry.children) CollectObject(child, into, rigs);
}

// The pictures a rig shows in its setup pose, from its default skin: those its first frame draws.
void CollectSetupPictures(const SkeletonData& rig, Names& into) {
    if (rig.skins.empty()) return;
    const SkinData& skin = rig.skins.front();
    for (size_t slot = 0; slot < rig.slots.size(); ++slot) {
        const std::string& shown = rig.slots[slot].attachment;
        if (shown.empty()) continue;
        auto found = skin.attachments.find({static_cast<int>(slot), shown});
        if (found != skin.attachments.end()) into.insert(found->second.picture);
    }
}

}  // namespace

struct ContentPack::Indexes {
    // The manifest lists every file of the pack, some 5800 in the app's, each in two places: by
    // itself, with its group, size and digest, and in its group's list. Each name and digest is
    // held once: the lists point at the files' names, the files at their groups' names.
    struct ManifestFile {
        const std::string* group = nullptr;  // in `names`
        std::optional<Sha256> sha256;        // none where the manifest's is no SHA-256
        int64_t bytes = 0;
    };
    struct Group {
        bool ships = true;
        std::vector<std::string_view> files;  // names in `files`, or in `names` for one it lacks
    };
    Indexes() = default;
    // Its lists point into it.
    Indexes(const Indexes&) = delete;
    Indexes& operator=(const Indexes&) = delete;

    // From the manifest; a group it does not list ships.
    std::map<std::string, Group, std::less<>> groups;
    KeyedTable<ManifestFile> files;
    // The groups' names the files give, and the names a group lists that `files` lacks.
    std::set<std::string, std::less<>> names;
    KeyedTable<PictureInfo> pictures;
    // A sheet's file -> the pictures on it, in order.
    std::map<std::string, std::vector<std::string>, std::less<>> sheets;
    KeyedTable<SoundInfo> sounds;
    // language -> key -> voice
    std::map<std::string, KeyedTable<VoiceInfo>, std::less<>> voices;
    // language -> key -> text
    std::map<std::string, KeyedTable<std::string>, std::less<>> texts;
    KeyedTable<DocumentInfo> scenes;
    KeyedTable<DocumentInfo> templates;
    KeyedTable<DocumentInfo> data;

    // Reads the pack's index files, or takes the indexes of the pack opened last when every file
    // holds what it held then. Safe on any thread.
    static std::shared_ptr<const Indexes> Read(const std::filesystem::path& folder);
    // Throws ContentError naming a file that is missing, damaged or of another format.
    static std::shared_ptr<const Indexes> Parse(const std::filesystem::path& folder, const IndexPaths& paths,
                                                IndexReader& reader);

private:
    static void ReadManifest(Indexes& indexes, const IndexPaths& paths, IndexReader& reader);
    static void ReadPictures(Indexes& indexes, const IndexPaths& paths, IndexReader& reader);
    static void ReadSoundsAndVoices(Indexes& indexes, const IndexPaths& paths, IndexReader& reader);
    static void ReadTextsAndDocuments(Indexes& indexes, const IndexPaths& paths, IndexReader& reader);
};

ContentPack::ContentPack(std::filesystem::path folder)
    : _folder(std::move(folder)),
      _indexes(std::make_shared<Indexes>()),
      _decoder(std::make_shared<PictureDecoder>(PictureDecoder::ThreadsForThisProcess())) {}

std::shared_ptr<const ContentPack::Indexes> ContentPack::Indexes::Parse(const std::filesystem::path& folder,
                                                                        const IndexPaths& paths, IndexReader& reader) {
    auto indexes = std::make_shared<Indexes>();
    // Four parts, each filling members of its own, read at once: the manifest, the pictures', the
    // sounds' with the voice lines, and the texts with the scenes'. Each part has a reader of its
    // own; what they noted, and the first fault, are taken in the order the files are listed, as
    // one reader reading them one after another would give them.
    auto part = [&](auto read) {
        return std::async(std::launch::async, [&folder, read, indexes] {
            IndexReader own;
            try {
                read(*indexes, own);
            } catch (const Json::exception& error) {
                throw ContentError(fmt::format("{}: damaged index: {}", folder.string(), error.what()));
            }
            return own.TakeFingerprint();
        });
    };
    std::future<IndexFingerprint> parts[] = {
        part([&paths](Indexes& into, IndexReader& own) { ReadManifest(into, paths, own); }),
        part([&paths](Indexes& into, IndexReader& own) { ReadPictures(into, paths, own); }),
        part([&paths](Indexes& into, IndexReader& own) { ReadSoundsAndVoices(into, paths, own); }),
        part([&paths](Indexes& into, IndexReader& own) { ReadTextsAndDocuments(into, paths, own); }),
    };
    std::exception_ptr first;
    for (auto& one : parts) {
        try {
            reader.Add(one.get());
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    return indexes;
}

// Each table is read into a map, which keeps the first of a name given twice (the last for
// pictures), and then laid out compactly.
void ContentPack::Indexes::ReadManifest(Indexes& indexes, const IndexPaths& paths, IndexReader& reader) {
    ManifestReader manifest;
    reader.ReadInto(paths.manifest, true, manifest);
    auto named = [&](std::string name) -> const std::string* { return &*indexes.names.insert(std::move(name)).first; };
    std::map<std::string, Indexes::ManifestFile, std::less<>> files;
    for (auto& file : manifest.files)
        files.emplace(std::move(file.name),
                      Indexes::ManifestFile{named(std::move(file.group)), ParseSha256(file.sha256), file.bytes});
    indexes.files = KeyedTable(std::move(files));
    for (auto& read : manifest.groups) {
        Indexes::Group group{read.ships, {}};
        group.files.reserve(read.files.size());
        for (std::string& file : read.files) {
            auto listed = indexes.files.find(file);
            group.files.push_back(listed != indexes.files.end() ? listed->first : *named(std::move(file)));
        }
        indexes.groups.emplace(std::move(read.name), std::move(group));
    }
}

void ContentPack::Indexes::ReadPictures(Indexes& indexes, const IndexPaths& paths, IndexReader& reader) {
    std::map<std::string, PictureInfo, std::less<>> pictures;
    PictureIndexReader picturesReader(pictures);
    reader.ReadInto(paths.pictures, false, picturesReader);
    for (const auto& [name, info] : pictures)
        if (info.onSheet) indexes.sheets[info.file].push_back(name);
    indexes.pictures = KeyedTable(std::move(pictures));
}

void ContentPack::Indexes::ReadSoundsAndVoices(Indexes& indexes, const IndexPaths& paths, IndexReader& reader) {
    SoundIndexReader sounds;
    reader.ReadInto(paths.sounds, false, sounds);
    indexes.sounds = KeyedTable(std::move(sounds.sounds));
    // The voice lines, some 900 kB of them with their words' times, are read as they are parsed: a
    // document of them made some 200 000 allocations, one by one, at every start.
    std::map<std::string, std::map<std::string, VoiceInfo, std::less<>>, std::less<>> voices;
    for (const auto& path : paths.voices) {
        VoiceIndexReader read;
        reader.ReadInto(path, true, read);
        // Of two files of one language, the first one's line is kept.
        voices[read.language.value_or(path.stem().string())].merge(read.lines);
    }
    for (auto& [language, lines] : voices) indexes.voices.emplace(language, KeyedTable(std::move(lines)));
}

void ContentPack::Indexes::ReadTextsAndDocuments(Indexes& indexes, const IndexPaths& paths, IndexReader& reader) {
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts;
    for (const auto& path : paths.texts) {
        TextIndexReader read;
        reader.ReadInto(path, true, read);
        texts[read.language.value_or(path.stem().string())].merge(read.texts);
    }
    for (auto& [language, read] : texts) indexes.texts.emplace(language, KeyedTable(std::move(read)));
    Json documents = reader.Read(paths.scenes, false);
    auto readDocuments = [&](const char* kind) {
        std::map<std::string, DocumentInfo, std::less<>> into;
        Json table = documents.value(kind, Json::object());
        for (auto& [key, value] : table.items())
            into.emplace(key, DocumentInfo{value.at("file").get<std::string>(), value.value("group", ""),
                                           value.value("source", ""), value.value("type", "")});
        return KeyedTable(std::move(into));
    };
    indexes.scenes = readDocuments("scenes");
    indexes.templates = readDocuments("templates");
    indexes.data = readDocuments("data");
}

std::shared_ptr<const ContentPack::Indexes> ContentPack::Indexes::Read(const std::filesystem::path& folder) {
    // The indexes of the pack opened last are kept with what their files held: opening the same
    // pack again (the app started anew in one process) takes them without parsing when every file
    // holds the same. They are never changed once read, so packs share them.
    struct Kept {
        std::filesystem::path folder;
        IndexFingerprint fingerprint;
        std::shared_ptr<const Indexes> indexes;
    };
    static std::mutex keptMutex;
    static Kept kept;

    IndexPaths paths(folder);
    {
        std::lock_guard lock(keptMutex);
        if (kept.indexes && kept.folder == folder) {
            IndexFingerprint now;
            paths.Each([&](const std::filesystem::path& path) { AddToFingerprint(now, path, ReadBytes(path)); });
            if (now == kept.fingerprint) return kept.indexes;
        }
    }

    IndexReader reader;
    auto indexes = Parse(folder, paths, reader);
    std::lock_guard lock(keptMutex);
    kept = {folder, reader.TakeFingerprint(), indexes};
    return indexes;
}

Ref<ContentPack> ContentPack::Open(const std::filesystem::path& folder) {
    auto pack = New<ContentPack>(folder);
    pack->_indexes = Indexes::Read(folder);
    return pack;
}

namespace {
DataValue ReadDocument(const std::filesystem::path& folder, const DocumentInfo& info);
}  // namespace

ContentPack::Opening ContentPack::OpenAhead(const std::filesystem::path& folder,
                                            std::vector<std::string> dataAssetTypes) {
    Opening opening;
    opening._folder = folder;
    std::promise<std::shared_ptr<const Indexes>> indexesRead;
    std::promise<Opening::Documents> documentsListed;
    opening._indexes = indexesRead.get_future();
    opening._documents = documentsListed.get_future();
    opening._reading =
        std::async(std::launch::async, [folder, types = std::move(dataAssetTypes), indexesRead = std::move(indexesRead),
                                        documentsListed = std::move(documentsListed)]() mutable {
            std::shared_ptr<const Indexes> indexes;
            try {
                indexes = Indexes::Read(folder);
            } catch (...) {
                indexesRead.set_exception(std::current_exception());
                documentsListed.set_value({});
                return;
            }
            // Nothing is taken in yet: what is reachable is what ships.
            std::vector<std::pair<const DocumentInfo*, std::promise<DataValue>>> reads;
            Opening::Documents documents;
            for (const auto& [key, info] : indexes->data) {
                auto group = indexes->groups.find(info.group);
                bool ships = group == indexes->groups.end() || group->second.ships;
                if (!ships || std::find(types.begin(), types.end(), info.type) == types.end()) continue;
                auto& read = reads.emplace_back(&info, std::promise<DataValue>());
                documents.emplace_back(key, read.second.get_future());
            }
            indexesRead.set_value(indexes);
            documentsListed.set_value(std::move(documents));
            for (auto& [info, read] : reads) {
                try {
                    read.set_value(ReadDocument(folder, *info));
                } catch (...) {
                    read.set_exception(std::current_exception());
                }
            }
        });
    return opening;
}

ContentPack::Opening::Opening() = default;
ContentPack::Opening::Opening(Opening&&) noexcept = default;
ContentPack::Opening& ContentPack::Opening::operator=(Opening&&) noexcept = default;
ContentPack::Opening::~Opening() = default;

Ref<ContentPack> ContentPack::Opening::Finish() {
    if (!_indexes.valid()) throw std::logic_error("the pack's opening was finished already");
    auto pack = New<ContentPack>(_folder);
    pack->_indexes = _indexes.get();
    for (auto& [key, document] : _documents.get()) pack->_dataReading.emplace(key, std::move(document));
    return pack;
}

std::vector<std::string> ContentPack::LeftOutGroups() const {
    std::vector<std::string> groups;
    for (auto& [name, group] : _indexes->groups)
        if (!group.ships) groups.push_back(name);
    return groups;
}

bool ContentPack::HasGroup(std::string_view group) const {
    auto found = _indexes->groups.find(group);
    return found != _indexes->groups.end() && Reachable(found->first);
}

bool ContentPack::Reachable(const std::string& group) const {
    auto found = _indexes->groups.find(group);
    return found == _indexes->groups.end() || found->second.ships || _takenIn.contains(group);
}

const std::filesystem::path& ContentPack::FolderOf(const std::string& group) const {
    auto takenIn = _takenIn.find(group);
    return takenIn == _takenIn.end() ? _folder : takenIn->second;
}

void ContentPack::TakeInGroup(std::string_view group, const std::filesystem::path& folder) {
    auto found = _indexes->groups.find(group);
    if (found == _indexes->groups.end())
        throw ContentError(fmt::format("the content pack in {} has no group '{}'", _folder.string(), group));
    if (found->second.ships) throw ContentError(fmt::format("the group '{}' ships with the pack", group));
    for (std::string_view name : found->second.files) {
        std::filesystem::path relative(name);
        bool inside = relative.is_relative() &&
                      std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
        if (!inside) throw ContentError(fmt::format("the group '{}' names a file outside it: {}", group, name));
        auto listed = _indexes->files.find(name);
        if (listed == _indexes->files.end())
            throw ContentError(fmt::format("{}: the manifest lists it in '{}' without its digest", name, group));
        auto bytes = ReadBytes(folder / relative);
        if (!bytes)
            throw ContentError(fmt::format("{}: missing from the group '{}'", (folder / relative).string(), group));
        if (static_cast<int64_t>(bytes->size()) != listed->second.bytes || Sha256Of(*bytes) != listed->second.sha256)
            throw ContentError(fmt::format("{}: damaged: {} bytes, the manifest has {} and another digest",
                                           (folder / relative).string(), bytes->size(), listed->second.bytes));
    }
    // Taken in anew from another folder: nothing read from the old one is kept.
    DropGroup(group);
    _takenIn.emplace(std::string(group), folder);
}

bool ContentPack::DropGroup(std::string_view group) {
    auto takenIn = _takenIn.find(group);
    if (takenIn == _takenIn.end()) return false;
    _takenIn.erase(takenIn);
    auto forget = [&](auto& cache, auto&& keyOfGroup) {
        std::erase_if(cache, [&](const auto& item) { return keyOfGroup(item.first); });
    };
    auto pictureOfGroup = [&](const std::string& name) {
        auto info = _indexes->pictures.find(name);
        return info != _indexes->pictures.end() && info->second.group == group;
    };
    auto textureOfGroup = [&](const std::string& key) {
        const PictureInfo* info = TextureInfo(key);
        return info && info->group == group;
    };
    forget(_textures, textureOfGroup);
    forget(_decoding, textureOfGroup);
    StartDecodingInTurn();
    forget(_prefetchedScenes, [&](const std::string& key) {
        auto info = _indexes->scenes.find(key);
        return info != _indexes->scenes.end() && info->second.group == group;
    });
    forget(_sprites, pictureOfGroup);
    forget(_skeletons, [&](const std::string& name) {
        auto file = _indexes->files.find(fmt::format("skeletons/{}.json", name));
        return file != _indexes->files.end() && *file->second.group == group;
    });
    forget(_skeletonsReading, [&](const std::string& name) {
        auto file = _indexes->files.find(fmt::format("skeletons/{}.json", name));
        return file != _indexes->files.end() && *file->second.group == group;
    });
    forget(_voicesDecoding, [&](const std::string& file) {
        auto listed = _indexes->files.find(file);
        return listed != _indexes->files.end() && *listed->second.group == group;
    });
    forget(_soundsDecoding, [&](const std::string& name) {
        auto info = _indexes->sounds.find(name);
        return info != _indexes->sounds.end() && info->second.group == group;
    });
    forget(_clips, [&](const std::string& key) {
        // Clips are kept as "sound:<name>" and "voice:<file>".
        if (key.starts_with("sound:")) {
            auto info = _indexes->sounds.find(std::string_view(key).substr(6));
            return info != _indexes->sounds.end() && info->second.group == group;
        }
        auto file = _indexes->files.find(std::string_view(key).substr(6));
        return file != _indexes->files.end() && *file->second.group == group;
    });
    forget(_templates, [&](const std::string& key) {
        auto info = _indexes->templates.find(key);
        return info != _indexes->templates.end() && info->second.group == group;
    });
    return true;
}

bool ContentPack::HasPicture(std::string_view name) const {
    auto found = _indexes->pictures.find(name);
    return found != _indexes->pictures.end() && Reachable(found->second.group);
}

const PictureInfo& ContentPack::Picture(std::string_view name) const {
    return Find(_indexes->pictures, name, "picture", _folder, [this](const auto& group) { return Reachable(group); });
}

Image ContentPack::ReadPictureFile(const std::filesystem::path& file, bool onSheet, const PixelRect& rect,
                                   const std::string& name) {
    try {
        Image whole = Image::Load(file);
        if (!onSheet) return whole;
        if (rect.IsEmpty() || whole.Bounds().Intersect(rect) != rect)
            throw ImageError(
                fmt::format("its rectangle lies outside its sheet of {}x{}", whole.Width(), whole.Height()));
        Image picture(rect.width, rect.height);
        const size_t rowBytes = static_cast<size_t>(rect.width) * 4;
        for (int y = 0; y < rect.height; ++y)
            std::copy_n(whole.Bytes().begin() + ((static_cast<size_t>(rect.y) + y) * whole.Width() + rect.x) * 4,
                        rowBytes, picture.Bytes().begin() + static_cast<size_t>(y) * rowBytes);
        return picture;
    } catch (const std::exception& error) {
        throw ContentError(fmt::format("picture '{}': {}", name, error.what()));
    }
}

Image ContentPack::ReadPicture(std::string_view name) const {
    const auto file = PictureFileOf(name);
    return ReadPictureFile(file.path, file.onSheet, file.rect, file.name);
}

ContentPack::PictureFile ContentPack::PictureFileOf(std::string_view name) const {
    const PictureInfo& info = Picture(name);
    return {FolderOf(info.group) / info.file, info.onSheet, info.rect, std::string(name)};
}

std::string_view ContentPack::TextureKey(std::string_view name) const {
    auto found = _indexes->pictures.find(name);
    return found != _indexes->pictures.end() && found->second.onSheet ? std::string_view(found->second.file) : name;
}

const PictureInfo* ContentPack::TextureInfo(std::string_view key) const {
    if (auto sheet = _indexes->sheets.find(key); sheet != _indexes->sheets.end())
        return &_indexes->pictures.find(sheet->second.front())->second;
    auto found = _indexes->pictures.find(key);
    return found != _indexes->pictures.end() && !found->second.onSheet ? &found->second : nullptr;
}

const std::vector<std::string>& ContentPack::SheetPictures(std::string_view key) const {
    static const std::vector<std::string> none;
    auto sheet = _indexes->sheets.find(key);
    return sheet != _indexes->sheets.end() ? sheet->second : none;
}

namespace {

// Waits for a picture being decoded, on the main thread: the renderer does meanwhile what it was
// asked to do soon (Renderer::WhileWaiting).
void AwaitPixels(const std::future<MippedImage>& pixels) {
    if (pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return;
    if (RenderSystem::Exists()) RenderSystem::Current().GetRenderer().WhileWaiting();
    pixels.wait();
}

}  // namespace

Ref<Sprite> ContentPack::Sprite(std::string_view name, float pixelsPerUnit) {
    const PictureInfo& info = Picture(name);
    const std::string_view key = TextureKey(name);
    auto cached = _textures.find(key);
    if (cached == _textures.end()) {
        Ref<Texture> texture;
        try {
            // The pack's pictures are drawn, seldom read: the GPU keeps the levels they are drawn
            // from, and the few that are read, or drawn larger later, read their file again on the
            // decoder threads. On a stepped clock the upload waits for that reading, so that the
            // same steps draw the same frames; a pack that has closed leaves the reading to
            // whoever waits for it.
            std::filesystem::path file = FolderOf(info.group) / info.file;
            PictureRereader reread = [file, decoder = std::weak_ptr<PictureDecoder>(_decoder)] {
                auto running = decoder.lock();
                if (!running)
                    return std::async(std::launch::deferred, [file] { return WithMipLevels(Image::Load(file)); });
                std::future<MippedImage> reading = running->Decode(file);
                if (!Runtime::Exists() || !Runtime::Current().IsStepped()) return reading;
                return std::async(std::launch::deferred,
                                  [reading = std::move(reading)]() mutable { return reading.get(); });
            };
            if (auto decoding = _decoding.find(key); decoding != _decoding.end()) {
                // Asked for before its turn: whoever asks wants the scene's pictures now.
                if (!decoding->second.pixels.valid()) StartDecodingAll();
                auto pixels = std::move(decoding->second.pixels);
                _decoding.erase(decoding);
                AwaitPixels(pixels);
                MippedImage picture = pixels.get();
                NoteVisibleRows(key, picture.pixels);
                texture = TextureDrawnToSize(std::move(picture), std::move(reread));
                // Its pixels are the texture's now: the next in turn may begin.
                StartDecodingInTurn();
            } else {
                MippedImage picture = WithMipLevels(Image::Load(file));
                NoteVisibleRows(key, picture.pixels);
                texture = TextureDrawnToSize(std::move(picture), std::move(reread));
            }
        } catch (const std::exception& error) {
            throw ContentError(fmt::format("picture '{}': {}", name, error.what()));
        }
        cached = _textures.emplace(std::string(key), texture).first;
    }
    auto sprite = New<engine::Sprite>(cached->second, info.rect, info.pivot, pixelsPerUnit, info.borders);
    sprite->SetMirrorsRightToLeft(info.mirrorsRightToLeft);
    if (auto visible = _visibleRows.find(name); visible != _visibleRows.end())
        sprite->SetVisibleStrips(visible->second);
    return sprite;
}

void ContentPack::NoteVisibleRows(std::string_view key, const Image& pixels) {
    auto note = [&](const std::string& name) {
        auto found = _indexes->pictures.find(name);
        if (found == _indexes->pictures.end() || pixels.Size() != found->second.fileSize) return;
        if (auto rows = FindVisibleRows(pixels, found->second.rect); !rows.empty())
            _visibleRows.insert_or_assign(name, std::move(rows));
    };
    if (auto sheet = _indexes->sheets.find(key); sheet != _indexes->sheets.end())
        for (const auto& name : sheet->second) note(name);
    else
        note(std::string(key));
}

Ref<Sprite> ContentPack::FindPicture(std::string_view key) {
    if (auto cached = _sprites.find(key); cached != _sprites.end()) return cached->second;
    if (!HasPicture(key)) return {};
    auto sprite = Sprite(key);
    _sprites.emplace(std::string(key), sprite);
    return sprite;
}

void ContentPack::PrefetchPicture(std::string_view name) {
    if (!HasPicture(name)) return;
    const std::string_view key = TextureKey(name);
    if (_textures.contains(key) || _decoding.contains(key)) return;
    StartDecoding(_decoding.try_emplace(std::string(key)).first->first);
}

namespace {

// The bytes of a decoded file of pictures with its mip levels, which add a third: a sheet's once.
int64_t DecodedBytes(const PictureInfo& info) { return int64_t(info.fileSize.x) * info.fileSize.y * 4 * 4 / 3; }

}  // namespace

void ContentPack::StartDecoding(const std::string& key) {
    auto decoding = _decoding.find(key);
    if (decoding == _decoding.end() || decoding->second.pixels.valid()) return;
    const PictureInfo& info = *TextureInfo(key);
    decoding->second.pixels = _decoder->Decode(FolderOf(info.group) / info.file);
}

int64_t ContentPack::DecodedAheadHeldBytes() const {
    int64_t held = 0;
    for (const auto& [key, decoding] : _decoding)
        if (decoding.inTurn && decoding.pixels.valid()) held += DecodedBytes(*TextureInfo(key));
    return held;
}

void ContentPack::StartDecodingInTurn() {
    int64_t held = DecodedAheadHeldBytes();
    while (!_decodingTurns.empty()) {
        auto decoding = _decoding.find(_decodingTurns.front());
        if (decoding != _decoding.end() && !decoding->second.pixels.valid()) {
            const int64_t bytes = DecodedBytes(*TextureInfo(decoding->first));
            if (held > 0 && held + bytes > DecodedAheadBytes) return;
            StartDecoding(decoding->first);
            held += bytes;
        }
        _decodingTurns.pop_front();
    }
}

void ContentPack::StartDecodingAll() {
    for (const auto& name : _decodingTurns) StartDecoding(name);
    _decodingTurns.clear();
}

std::set<std::string, std::less<>> ContentPack::PicturesOfHeldRigs() const {
    std::set<std::string, std::less<>> pictures;
    for (const auto& [name, rig] : _skeletons) {
        if (rig->RefCount() <= 1) continue;
        for (const auto& skin : rig->skins)
            for (const auto& [slot, attachment] : skin.attachments) pictures.insert(attachment.picture);
    }
    return pictures;
}

bool ContentPack::ReleasePictureUnless(const std::string& name, const std::set<std::string, std::less<>>& kept) {
    if (kept.contains(name)) return false;
    auto sprite = _sprites.find(name);
    if (sprite != _sprites.end() && sprite->second->RefCount() > 1) return false;
    const std::string_view key = TextureKey(name);
    auto texture = _textures.find(key);
    // The renderers' sprites hold the texture once each (a sheet's pictures' all of them); any other
    // count is a sprite or a user elsewhere.
    const auto& sheetPictures = SheetPictures(key);
    uint32_t othersKept = 0;
    for (const auto& other : sheetPictures) othersKept += other != name && _sprites.contains(other);
    uint32_t heldByPack = 1 + othersKept + (sprite != _sprites.end() ? 1 : 0);
    if (sprite == _sprites.end() && texture == _textures.end()) return false;
    if (texture != _textures.end() && (texture->second->RefCount() > heldByPack || othersKept > 0)) {
        // A picture of its own that is drawn elsewhere stays. Of a sheet that another picture of it
        // keeps, or that is drawn elsewhere, only this picture's sprite goes.
        if (sheetPictures.empty() || sprite == _sprites.end()) return false;
        _sprites.erase(sprite);
        return true;
    }
    // Nothing else draws it: its storage goes now, not with the objects at the end of the frame, so
    // that the pictures read next (the next level's) do not meet it in memory.
    if (texture != _textures.end()) texture->second->FreeStorage();
    if (sprite != _sprites.end()) _sprites.erase(sprite);
    if (texture != _textures.end()) _textures.erase(texture);
    return true;
}

bool ContentPack::ReleasePicture(std::string_view name) {
    // One still being decoded ahead is not asked for any more either.
    auto decoding = _decoding.find(TextureKey(name));
    const bool dropped = decoding != _decoding.end();
    if (dropped) {
        _decoding.erase(decoding);
        StartDecodingInTurn();
    }
    return ReleasePictureUnless(std::string(name), PicturesOfHeldRigs()) || dropped;
}

size_t ContentPack::ReleaseUnused() {
    size_t released = 0;
    // Rigs first: a rig let go no longer keeps its pictures.
    released += std::erase_if(_skeletons, [](const auto& item) { return item.second->RefCount() <= 1; });
    released += std::erase_if(_clips, [](const auto& item) { return item.second->RefCount() <= 1; });
    released += _decoding.size() + _voicesDecoding.size();
    _decoding.clear();
    _decodingTurns.clear();
    // A level's lines that it never spoke (the child left); the sounds and rigs the app reads
    // ahead for all its scenes stay until asked for.
    _voicesDecoding.clear();
    _dataReading.clear();
    _prefetchedScenes.clear();
    _prefetchScopes.clear();
    auto kept = PicturesOfHeldRigs();
    std::vector<std::string> pictures;
    for (const auto& [key, texture] : _textures) {
        const auto& sheetPictures = SheetPictures(key);
        if (sheetPictures.empty())
            pictures.push_back(key);
        else
            pictures.insert(pictures.end(), sheetPictures.begin(), sheetPictures.end());
    }
    for (const auto& name : pictures)
        if (ReleasePictureUnless(name, kept)) ++released;
    // What stays may be drawn smaller by the next scene than it was by the last.
    for (const auto& [key, texture] : _textures) texture->FollowDrawnSizeAgain();
    return released;
}

std::filesystem::path ContentPack::SkeletonFile(std::string_view name) const {
    auto relative = fmt::format("skeletons/{}.json", name);
    std::filesystem::path path = _folder / relative;
    if (auto listed = _indexes->files.find(relative); listed != _indexes->files.end()) {
        if (!Reachable(*listed->second.group)) return {};
        path = FolderOf(*listed->second.group) / relative;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : std::filesystem::path();
}

bool ContentPack::HasSkeleton(std::string_view name) const {
    return _skeletons.contains(name) || _skeletonsReading.contains(name) || !SkeletonFile(name).empty();
}

namespace {

// Reads and parses a rig's file, on any thread; `missing` is the message when it cannot be read.
SkeletonRig ReadRigFile(const std::filesystem::path& path, const std::string& missing) {
    std::ifstream file(path);
    if (path.empty() || !file) throw ContentError(missing);
    std::string json((std::istreambuf_iterator<char>(file)), {});
    try {
        return ParseSkeletonRig(json, path.string());
    } catch (const std::runtime_error& error) {
        throw ContentError(error.what());
    }
}

}  // namespace

std::string ContentPack::MissingSkeleton(std::string_view name) const {
    return fmt::format("the content pack in {} has no skeleton '{}'", _folder.string(), name);
}

Ref<SkeletonData> ContentPack::Skeleton(std::string_view name) {
    if (auto cached = _skeletons.find(name); cached != _skeletons.end()) return cached->second;
    SkeletonRig rig;
    if (auto ahead = _skeletonsReading.find(name); ahead != _skeletonsReading.end()) {
        // Read ahead: taken as it is, or waited for; what failed there throws here.
        auto reading = std::move(ahead->second);
        _skeletonsReading.erase(ahead);
        rig = reading.get();
    } else {
        rig = ReadRigFile(SkeletonFile(name), MissingSkeleton(name));
    }
    auto data = New<SkeletonData>(std::move(rig));
    _skeletons.emplace(std::string(name), data);
    return data;
}

void ContentPack::PrefetchSkeleton(std::string_view name) {
    if (_skeletons.contains(name) || _skeletonsReading.contains(name)) return;
    auto path = SkeletonFile(name);
    if (path.empty()) return;
    _skeletonsReading.emplace(std::string(name), _decoder->Run([path, missing = MissingSkeleton(name)] {
        return ReadRigFile(path, missing);
    }));
}

bool ContentPack::SkeletonReadAhead(std::string_view name) const { return _skeletonsReading.contains(name); }

bool ContentPack::HasSound(std::string_view name) const {
    auto found = _indexes->sounds.find(name);
    return found != _indexes->sounds.end() && Reachable(found->second.group);
}

const SoundInfo& ContentPack::Sound(std::string_view name) const {
    return Find(_indexes->sounds, name, "sound", _folder, [this](const auto& group) { return Reachable(group); });
}

Ref<AudioClip> ContentPack::SoundClip(std::string_view name) {
    const SoundInfo& info = Sound(name);
    std::string key = fmt::format("sound:{}", name);
    if (auto cached = _clips.find(key); cached != _clips.end()) return cached->second;
    std::string path = (FolderOf(info.group) / info.file).string();
    Ref<AudioClip> clip;
    if (info.loop) {
        clip = AudioClip::LoadStreaming(path);
    } else if (auto ahead = _soundsDecoding.find(name); ahead != _soundsDecoding.end()) {
        auto decoding = std::move(ahead->second);
        _soundsDecoding.erase(ahead);
        clip = ClipDecodingAway(path, std::move(decoding));
    } else {
        clip = ClipDecodingAway(path, {});
    }
    _clips.emplace(key, clip);
    return clip;
}

Ref<AudioClip> ContentPack::ClipDecodingAway(const std::string& path, std::future<DecodedSound> decodedAhead) {
    std::optional<DecodedSound> header;
    std::future<DecodedSound> decoding = std::move(decodedAhead);
    if (!decoding.valid()) {
        // Its header is read here, so that a file that cannot be played throws now; its samples are
        // decoded on the sounds' thread before what is decoded ahead, and the clip is heard once
        // they are here.
        header = ReadSoundHeader(path);
        decoding = _decoder->DecodeSound(path, PictureDecoder::SoundNeed::Now);
    }
    bool decoded = decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (!decoded && !header) {
        try {
            header = ReadSoundHeader(path);
        } catch (const AudioError&) {
            // Gone or changed since it was read ahead: what was read then is what plays, once read.
        }
    }
    return !decoded && header ? AudioClip::Decoding(std::move(*header), std::move(decoding))
                              : AudioClip::FromDecoded(decoding.get());
}

void ContentPack::PrefetchSound(std::string_view name) {
    if (!HasSound(name) || _soundsDecoding.contains(name) || _clips.contains(fmt::format("sound:{}", name))) return;
    const SoundInfo& info = Sound(name);
    if (info.loop) return;
    _soundsDecoding.emplace(std::string(name), _decoder->DecodeSound((FolderOf(info.group) / info.file).string()));
}

const VoiceInfo& ContentPack::Voice(std::string_view key, std::string_view language) const {
    for (std::string_view tried : {language, FallbackLanguage}) {
        auto lines = _indexes->voices.find(tried);
        if (lines == _indexes->voices.end()) continue;
        if (auto found = lines->second.find(key); found != lines->second.end() && Reachable(found->second.group))
            return found->second;
    }
    throw ContentError(
        fmt::format("the content pack in {} has no voice line '{}' in {} or English", _folder.string(), key, language));
}

bool ContentPack::HasVoice(std::string_view key, std::string_view language) const {
    for (std::string_view tried : {language, FallbackLanguage}) {
        auto lines = _indexes->voices.find(tried);
        if (lines == _indexes->voices.end()) continue;
        if (auto found = lines->second.find(key); found != lines->second.end() && Reachable(found->second.group))
            return true;
    }
    return false;
}

Ref<AudioClip> ContentPack::VoiceClip(std::string_view key, std::string_view language) {
    const VoiceInfo& info = Voice(key, language);
    std::string cacheKey = fmt::format("voice:{}", info.file);
    if (auto cached = _clips.find(cacheKey); cached != _clips.end()) return cached->second;
    std::string path = (FolderOf(info.group) / info.file).string();
    Ref<AudioClip> clip;
    if (auto ahead = _voicesDecoding.find(info.file); ahead != _voicesDecoding.end()) {
        auto decoding = std::move(ahead->second);
        _voicesDecoding.erase(ahead);
        clip = ClipDecodingAway(path, std::move(decoding));
    } else {
        clip = ClipDecodingAway(path, {});
    }
    _clips.emplace(cacheKey, clip);
    return clip;
}

Ref<AudioClip> ContentPack::VoiceStream(std::string_view key, std::string_view language) const {
    const VoiceInfo& info = Voice(key, language);
    return AudioClip::LoadStreaming((FolderOf(info.group) / info.file).string());
}

void ContentPack::PrefetchVoice(std::string_view key, std::string_view language) {
    if (!HasVoice(key, language)) return;
    const VoiceInfo& info = Voice(key, language);
    if (_voicesDecoding.contains(info.file) || _clips.contains(fmt::format("voice:{}", info.file))) return;
    _voicesDecoding.emplace(info.file, _decoder->DecodeSound((FolderOf(info.group) / info.file).string()));
}

void ContentPack::WaitForReadAhead() const {
    for (const auto* decoding : {&_soundsDecoding, &_voicesDecoding})
        for (const auto& [name, sound] : *decoding) sound.wait();
    for (const auto& [name, rig] : _skeletonsReading) rig.wait();
    for (const auto& [key, document] : _dataReading) document.wait();
}

bool ContentPack::VoiceDecodesAhead(std::string_view key, std::string_view language) const {
    return HasVoice(key, language) && _voicesDecoding.contains(Voice(key, language).file);
}

std::vector<std::string> ContentPack::Languages() const {
    std::vector<std::string> languages;
    for (auto& [language, lines] : _indexes->voices) languages.push_back(language);
    return languages;
}

std::vector<std::string> ContentPack::TextLanguages() const {
    std::vector<std::string> languages;
    for (const auto& [language, texts] : _indexes->texts) languages.push_back(language);
    return languages;
}

const KeyedTable<std::string>& ContentPack::Texts(std::string_view language) const {
    static const KeyedTable<std::string> none;
    auto texts = _indexes->texts.find(language);
    return texts != _indexes->texts.end() ? texts->second : none;
}

bool ContentPack::HasText(std::string_view key, std::string_view language) const {
    for (std::string_view tried : {language, FallbackLanguage}) {
        auto texts = _indexes->texts.find(tried);
        if (texts != _indexes->texts.end() && texts->second.find(key) != texts->second.end()) return true;
    }
    return false;
}

const std::string& ContentPack::Text(std::string_view key, std::string_view language) const {
    for (std::string_view tried : {language, FallbackLanguage}) {
        auto texts = _indexes->texts.find(tried);
        if (texts == _indexes->texts.end()) continue;
        if (auto found = texts->second.find(key); found != texts->second.end()) return found->second;
    }
    throw ContentError(
        fmt::format("the content pack in {} has no text '{}' in {} or English", _folder.string(), key, language));
}

namespace {

template <class Reachable>
std::vector<std::string> KeysOf(const KeyedTable<DocumentInfo>& table, const Reachable& reachable) {
    std::vector<std::string> keys;
    for (auto& [key, info] : table)
        if (reachable(info.group)) keys.emplace_back(key);
    return keys;
}

// A document of the pack, read with the source's name for messages.
DataValue ReadDocument(const std::filesystem::path& folder, const DocumentInfo& info) {
    std::ifstream file(folder / info.file);
    if (!file) throw ContentError(fmt::format("{}: missing from the content pack", (folder / info.file).string()));
    std::string text((std::istreambuf_iterator<char>(file)), {});
    return YamlData::Parse(text, info.source.empty() ? info.file : info.source);
}

}  // namespace

std::vector<std::string> ContentPack::Scenes() const {
    return KeysOf(_indexes->scenes, [this](const auto& group) { return Reachable(group); });
}
std::vector<std::string> ContentPack::Templates() const {
    return KeysOf(_indexes->templates, [this](const auto& group) { return Reachable(group); });
}
std::vector<std::string> ContentPack::DataAssets() const {
    return KeysOf(_indexes->data, [this](const auto& group) { return Reachable(group); });
}

bool ContentPack::HasScene(std::string_view key) const {
    auto found = _indexes->scenes.find(key);
    return found != _indexes->scenes.end() && Reachable(found->second.group);
}

DataValue ContentPack::ReadScene(std::string_view key) {
    const DocumentInfo& info =
        Find(_indexes->scenes, key, "scene", _folder, [this](const auto& group) { return Reachable(group); });
    return ExpandTemplates(ReadDocument(FolderOf(info.group), info), *this);
}

ObjectDocument ContentPack::SceneDocument(std::string_view key) {
    if (auto prefetched = _prefetchedScenes.find(key); prefetched != _prefetchedScenes.end()) {
        // Read and expanded ahead: its pictures are being decoded already. Loaded now, it no longer
        // goes with the scope that read it ahead.
        ObjectDocument document = std::move(prefetched->second);
        _prefetchedScenes.erase(prefetched);
        if (auto scope = _prefetchScopes.find(key); scope != _prefetchScopes.end()) _prefetchScopes.erase(scope);
        return document;
    }
    ObjectDocument document = ObjectDocument::FromData(ReadScene(key));
    // What the last scene named and never asked for is not kept for this one.
    _scenePictures.insert_or_assign(std::string(key), Prefetch(document, true));
    return document;
}

void ContentPack::PrefetchScene(std::string_view key, std::string_view replacing) {
    ObjectDocument document = ObjectDocument::FromData(ReadScene(key));
    std::string name(key);
    if (!replacing.empty() && replacing != key) ReleaseScenePicturesBut(replacing, NamedBy(document));
    _scenePictures.insert_or_assign(name, Prefetch(document, false, true));
    _prefetchedScenes.insert_or_assign(name, std::move(document));
    if (auto found = _prefetchScopes.find(name); found != _prefetchScopes.end()) _prefetchScopes.erase(found);
    // Outside every scope the token is never cancelled and registers nothing; in a scope that has
    // ended already, the read-ahead goes at once.
    auto registration = TaskScope::CurrentToken().Register([self = Handle<ContentPack>(this), name] {
        if (self) self->LetPrefetchedSceneGo(name);
    });
    if (_prefetchedScenes.contains(name)) _prefetchScopes.insert_or_assign(name, std::move(registration));
}

void ContentPack::LetPrefetchedSceneGo(const std::string& key) {
    // Called inside the scope's End: the callback in hand is a copy, so its registration may go.
    _prefetchScopes.erase(key);
    if (!_prefetchedScenes.erase(key)) return;
    ReleaseScenePictures(key);
}

void ContentPack::MakeScenePictures(std::string_view key) {
    auto named = _scenePictures.find(key);
    if (named == _scenePictures.end()) return;
    for (const auto& name : named->second)
        if (DecodesAhead(name)) FindPicture(name);
}

namespace {

// About a 724x724 picture, which a software GL driver takes a few milliseconds to receive with its
// mip levels.
constexpr int64_t PixelsMadePerFrame = int64_t(512) * 1024;

// A free coroutine, so that it runs in the scope of whoever asked (a game's) and ends with it, where
// one of the pack's own would run to its end whoever had left. The pictures made in one frame hold
// about PixelsMadePerFrame between them, a larger one alone: a level of large pictures takes a few
// frames instead of holding one while they are all sent to the GPU.
Task<> MakePicturesAsync(Ref<ContentPack> pack, std::vector<std::string> names) {
    auto now = [] { return Runtime::Current().Time().frame; };
    int64_t frame = now();
    int64_t madeInFrame = 0;
    for (const auto& name : names) {
        if (!pack->DecodesAhead(name)) continue;
        co_await WaitForResource(
            {[pack, name] { return pack->PictureDecoded(name); }, [pack, name] { pack->WaitForPicture(name); }});
        const glm::ivec2 size = pack->Picture(name).fileSize;
        const int64_t pixels = int64_t(size.x) * size.y;
        if (now() != frame) madeInFrame = 0;
        if (madeInFrame > 0 && madeInFrame + pixels > PixelsMadePerFrame) {
            co_await NextFrame();
            madeInFrame = 0;
        }
        frame = now();
        // Released meanwhile (a level left) or made by someone else: nothing to make.
        if (!pack->DecodesAhead(name)) continue;
        pack->FindPicture(name);
        madeInFrame += pixels;
    }
}

}  // namespace

Task<> ContentPack::MakeScenePicturesAsync(std::string key) {
    auto named = _scenePictures.find(key);
    if (named == _scenePictures.end()) return Task<>::Completed();
    return MakePicturesAsync(Ref<ContentPack>(this), named->second);
}

bool ContentPack::PictureDecoded(std::string_view name) {
    auto decoding = _decoding.find(TextureKey(name));
    if (decoding == _decoding.end()) return true;
    if (!decoding->second.pixels.valid()) StartDecodingAll();
    return decoding->second.pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void ContentPack::WaitForPicture(std::string_view name) {
    auto decoding = _decoding.find(TextureKey(name));
    if (decoding == _decoding.end()) return;
    if (!decoding->second.pixels.valid()) StartDecodingAll();
    AwaitPixels(decoding->second.pixels);
}

size_t ContentPack::ReleaseScenePictures(std::string_view key, std::string_view keptFor) {
    Names kept;
    if (auto next = _scenePictures.find(keptFor); next != _scenePictures.end())
        kept.insert(next->second.begin(), next->second.end());
    return ReleaseScenePicturesBut(key, std::move(kept));
}

size_t ContentPack::ReleaseScenePicturesBut(std::string_view key, std::set<std::string, std::less<>> kept) {
    auto named = _scenePictures.find(key);
    if (named == _scenePictures.end()) return 0;
    kept.merge(PicturesOfHeldRigs());
    size_t released = 0;
    for (const auto& name : named->second) {
        if (auto decoding = _decoding.find(TextureKey(name)); decoding != _decoding.end()) _decoding.erase(decoding);
        if (ReleasePictureUnless(name, kept)) ++released;
    }
    StartDecodingInTurn();
    return released;
}

ObjectDocument ContentPack::TemplateDocument(std::string_view key, const DataMap& parameters) {
    DataMap copy;
    copy.InsertOrAssign("template", DataValue(std::string(key)));
    if (parameters.Size() > 0) copy.InsertOrAssign("parameters", DataValue(parameters));
    ObjectDocument document =
        ObjectDocument::FromData(ExpandTemplates(DataValue(DataList{DataValue(std::move(copy))}), *this));
    Prefetch(document, false);
    return document;
}

std::set<std::string, std::less<>> ContentPack::NamedBy(const ObjectDocument& document) {
    Names named, rigs;
    for (const auto& root : document.Roots()) CollectObject(root, named, rigs);
    // A rig is named, its pictures are not: they are read with it. A plain string may name one too.
    for (const auto& name : named)
        if (HasSkeleton(name)) rigs.insert(name);
    Names shown;
    for (const auto& name : rigs)
        if (HasSkeleton(name)) CollectSetupPictures(*Skeleton(name), shown);
    named.merge(shown);
    return named;
}

std::vector<std::string> ContentPack::Prefetch(const ObjectDocument& document, bool forgetOthers, bool inTurn) {
    Names named = NamedBy(document);
    if (forgetOthers) {
        Names keys;
        for (const auto& name : named) keys.emplace(TextureKey(name));
        std::erase_if(_decoding, [&](const auto& item) { return !keys.contains(item.first); });
    }
    std::vector<std::string> pictures;
    for (const auto& name : named) {
        if (!HasPicture(name)) continue;
        pictures.push_back(name);
        const std::string key(TextureKey(name));
        if (!inTurn) {
            PrefetchPicture(name);
        } else if (!_textures.contains(key) && !_decoding.contains(key)) {
            _decoding.try_emplace(key, Decoding{.inTurn = true});
            _decodingTurns.push_back(key);
        }
    }
    StartDecodingInTurn();
    return pictures;
}

const SceneTemplate* ContentPack::FindTemplate(std::string_view key) {
    if (auto cached = _templates.find(key); cached != _templates.end()) return &cached->second;
    auto info = _indexes->templates.find(key);
    if (info == _indexes->templates.end() || !Reachable(info->second.group)) return nullptr;
    auto made = ReadSceneTemplate(ReadDocument(FolderOf(info->second.group), info->second), std::string(key));
    return &_templates.emplace(std::string(key), std::move(made)).first->second;
}

bool ContentPack::HasDataAsset(std::string_view key) const {
    auto found = _indexes->data.find(key);
    return found != _indexes->data.end() && Reachable(found->second.group);
}

const DocumentInfo& ContentPack::DataAssetInfo(std::string_view key) const {
    return Find(_indexes->data, key, "data asset", _folder, [this](const auto& group) { return Reachable(group); });
}

DataValue ContentPack::DataAssetSource(std::string_view key) const {
    const DocumentInfo& info = DataAssetInfo(key);
    if (auto reading = _dataReading.find(key); reading != _dataReading.end()) {
        auto read = std::move(reading->second);
        _dataReading.erase(reading);
        return read.get();
    }
    return ReadDocument(FolderOf(info.group), info);
}

void ContentPack::ReadDataAssetsAhead(std::string_view type) {
    for (const auto& [key, info] : _indexes->data) {
        if (info.type != type || !Reachable(info.group) || _dataReading.contains(key)) continue;
        _dataReading.emplace(
            key, _decoder->Run([folder = FolderOf(info.group), info] { return ReadDocument(folder, info); }));
    }
}

}  // namespace engine
