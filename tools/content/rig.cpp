/*
 * Bakes a rig written in YAML into skeleton JSON and the list of pictures it needs. The reader
 * works in stages, drawing, bones, slots, attachments and skins, events and motion defaults, then
 * animations, because later stages look names up in what earlier ones stored. A fault is reported
 * where it is found and thrown out of its stage, while independent stages still run and can report
 * their own. Positions stay in drawing units, y down, until the skeleton is written, when they
 * become offsets in the units of the bones. The finished text is read back with the engine's own
 * reader before the result is returned.
 */
#include "tools/content/rig.hpp"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "engine/core/stable_sort.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "tools/content/atomic_file.hpp"
#include "tools/content/rig_motions.hpp"
#include "tools/content/svg_drawing.hpp"

namespace content_baker {
namespace {

using Json = nlohmann::ordered_json;

// ReadAttachments cuts this prefix off with a fixed length of 5, so a prefix of another length
// needs that number changed too.
constexpr const char* IconPrefix = "noto:";
// The ease of a smooth key: slow out, slow in.
const Json SmoothCurve = Json::array({0.42, 0, 0.58, 1});

struct Point {
    double x = 0;
    double y = 0;
};

// A bone's point is absolute in the drawing, whatever its parent; Skeleton turns it into an offset
// from the parent.
struct BoneSpec {
    std::string name;
    std::string parent;
    Point at;                // drawing units, y down
    Point scale{1, 1};       // the bone's own
    Point worldScale{1, 1};  // with its parents': drawing units over it are the bone's units
};

// Size, like the centre, is in drawing units; Skeleton divides both by the worldScale of the
// slot's bone.
struct AttachmentSpec {
    std::string name;
    std::string slot;
    std::string picture;  // the baked picture's name
    Point centre;         // drawing units, y down
    double width = 0;
    double height = 0;
    double rotation = 0;
};

// One loaded SVG file. LoadDrawing fills the groups and pivots from the file's text, and
// SvgDrawing gives the bounds of a group.
struct Drawing {
    std::filesystem::path file;
    std::unique_ptr<SvgDrawing> svg;
    std::set<std::string> groups;
    std::map<std::string, Point> pivots;  // data-pivot="x y" of the groups that have one
};

// Reading stops at the first fault of an entry; the fault is already reported.
struct Fault {};

// Holds what has been read of one rig. The members fill up as Read goes on and are not cleared at
// its start, so an object serves for one Read.
class RigReader {
public:
    RigReader(std::filesystem::path file, std::string group, Diagnostics& diagnostics)
        : _file(std::move(file)), _group(std::move(group)), _diagnostics(diagnostics) {}

    // Gives the baked rig, or nullopt once a fault has been reported. The tests of `good` stand
    // before code that depends on the steps above them; steps between two such tests run even when
    // one of them fails, so one run can report several faults.
    std::optional<BakedRig> Read() {
        YAML::Node root;
        try {
            root = YAML::LoadFile(_file.string());
        } catch (const YAML::ParserException& error) {
            _diagnostics.Error(SourcePlace{_file, error.mark.line + 1}, error.msg);
            return std::nullopt;
        } catch (const YAML::Exception& error) {
            _diagnostics.Error(SourcePlace{_file, 0}, error.what());
            return std::nullopt;
        }
        if (!root.IsMap()) {
            _diagnostics.Error(SourcePlace{_file, 1}, "a rig is a map of name, drawing, bones, slots and animations");
            return std::nullopt;
        }
        // The name up to the first dot is the default, so `cat.rig.yaml` gives `cat`; a `name`
        // field replaces it below.
        auto stem = _file.filename().string();
        _name = stem.substr(0, stem.find('.'));
        bool good = true;
        // Catches Fault alone, whose message Fail has already reported, and notes that the result
        // cannot be used. The rest of that step is skipped.
        auto step = [&](auto&& function) {
            try {
                function();
            } catch (const Fault&) {
                good = false;
            }
        };
        static const std::set<std::string> known{"name",  "drawing",     "origin", "pixels",  "bones",     "slots",
                                                 "skins", "attachments", "events", "motions", "animations"};
        // Each unknown field gets a step of its own, so several of them are reported in one run.
        for (const auto& field : root) {
            if (!known.contains(field.first.Scalar()))
                step([&] { Fail(field.first, fmt::format("unknown field '{}' of a rig", field.first.Scalar())); });
        }
        step([&] {
            if (root["name"]) _name = Scalar(root["name"], "name");
            if (root["pixels"]) _pixels = Number(root["pixels"], "pixels");
            if (_pixels <= 0 || _pixels > 8) Fail(root["pixels"], "pixels (a drawing unit) lie in 0..8");
            if (root["drawing"]) ReadDrawing(root["drawing"]);
        });
        if (!good) return std::nullopt;
        step([&] { ReadBones(Require(root, "bones", "a rig needs bones")); });
        if (!good) return std::nullopt;
        // ReadBones refuses an empty map, so there is a first bone, and it is the one bone without
        // a parent. Its point is the origin unless the rig gives another.
        _origin = _bones.front().at;
        step([&] {
            if (root["origin"]) _origin = ReadPoint(root["origin"]);
        });
        step([&] { ReadSlots(Require(root, "slots", "a rig needs slots")); });
        if (!good) return std::nullopt;
        // Parts of the drawing that slots name become attachments of the default skin, named as
        // their groups; other names must come from the attachments.
        for (const auto& [slot, parts] : _slotParts)
            for (const auto& [where, part] : parts)
                if (IsGroupPicture(part))
                    step([&, &slotName = slot, &partName = part, &node = where] {
                        AddGroupAttachment(node, slotName, partName, partName, _skins["default"]);
                    });
        // Goes into the same default skin as the parts of the slots above; the entries under
        // `skins` each get a skin of their own.
        if (root["attachments"]) step([&] { ReadAttachments(root["attachments"], _skins["default"]); });
        if (root["skins"])
            step([&] {
                if (!root["skins"].IsMap()) Fail(root["skins"], "skins map a skin name to its attachments");
                for (const auto& skin : root["skins"]) {
                    auto name = skin.first.Scalar();
                    // The default skin comes into being on first use and may not be in _skins yet,
                    // so its name is tested separately.
                    if (name == "default" || _skins.contains(name)) Fail(skin.first, "skin '" + name + "' twice");
                    // While this is set, PictureName puts the skin into the names of pictures, and
                    // AddGroupAttachment keeps them off the rig's common sheet. It must be cleared
                    // before anything of the default skin is read.
                    _skinPrefix = name + "/";
                    ReadAttachments(skin.second, _skins[name]);
                    _skinPrefix.clear();
                    _skinOrder.push_back(name);
                }
            });
        if (root["events"])
            step([&] {
                if (!root["events"].IsSequence()) Fail(root["events"], "events are a list of names");
                for (const auto& event : root["events"]) {
                    if (!_events.insert(Scalar(event, "an event")).second)
                        Fail(event, "event '" + event.Scalar() + "' twice");
                }
            });
        // These must be read before the animations, since ReadCall starts from a motion's default
        // values.
        if (root["motions"])
            step([&] {
                if (!root["motions"].IsMap()) Fail(root["motions"], "motions map a motion to its default values");
                for (const auto& motion : root["motions"]) {
                    auto name = motion.first.Scalar();
                    if (std::find(MotionNames().begin(), MotionNames().end(), name) == MotionNames().end())
                        Fail(motion.first, fmt::format("unknown motion '{}'", name));
                    _defaults[name] = ReadValues(motion.second);
                }
            });
        // Waits until the skins are read, because a name in a slot's `parts` may be an attachment
        // that just one outfit has.
        for (const auto& [slot, parts] : _slotParts)
            for (const auto& [where, part] : parts)
                if (!SlotHas(slot, part))
                    step([&, &node = where, &partName = part] {
                        Fail(node, fmt::format("'{}' is no group of the drawing nor an attachment", partName));
                    });
        for (const auto& slot : _slots)
            if (slot.contains("attachment") &&
                !SlotHas(slot["name"].get<std::string>(), slot["attachment"].get<std::string>()))
                step([&] {
                    Fail(root["slots"],
                         fmt::format("slot '{}' shows '{}', which no skin has", slot["name"].get<std::string>(),
                                     slot["attachment"].get<std::string>()));
                });
        // Animations are checked against the bones, slots, attachments and events, so they are not
        // read when any of those had a fault; a missing name would then be reported as a second
        // fault with the same cause.
        if (!good) return std::nullopt;
        Json animations = Json::object();
        if (root["animations"]) {
            if (!root["animations"].IsMap()) {
                step([&] { Fail(root["animations"], "animations map a name to its motions"); });
            } else {
                for (const auto& animation : root["animations"]) {
                    // One step for each animation: a fault ends the reading of that animation, and
                    // the next is still read.
                    step([&] {
                        auto name = animation.first.Scalar();
                        if (animations.contains(name)) Fail(animation.first, "animation '" + name + "' twice");
                        animations[name] = ReadAnimation(animation.second);
                    });
                }
            }
        }
        if (!good) return std::nullopt;
        BakedRig rig;
        rig.name = _name;
        rig.group = _group;
        rig.place = SourcePlace{_file, 1};
        rig.skeletonJson = Skeleton(animations).dump(1) + "\n";
        // The engine's reader goes over the very text that is to be written, so a skeleton it
        // refuses fails the bake instead of the app. No single line of the YAML is to blame by
        // then, so the error stands at the rig's first line.
        try {
            engine::ReadSkeletonData(rig.skeletonJson, _name);
        } catch (const std::exception& error) {
            _diagnostics.Error(rig.place, error.what());
            return std::nullopt;
        }
        rig.pictures = std::move(_pictures);
        return rig;
    }

private:
    // Reports the message at the node's line and throws Fault, so it does not return. Code after a
    // failed test can rely on what was tested.
    [[noreturn]] void Fail(const YAML::Node& node, const std::string& message) {
        _diagnostics.Error(SourcePlace{_file, node.Mark().line + 1}, message);
        throw Fault{};
    }

    // A missing field has no line of its own, so the fault is placed at the map that should hold
    // it.
    YAML::Node Require(const YAML::Node& map, const char* key, const std::string& message) {
        auto node = map[key];
        if (!node) Fail(map, message);
        return node;
    }

    // Takes the text of a scalar that is not empty, whatever it looks like: `name: 12` gives the
    // name `12`.
    std::string Scalar(const YAML::Node& node, const std::string& what) {
        if (!node.IsScalar() || node.Scalar().empty()) Fail(node, what + " is a name");
        return node.Scalar();
    }

    // YAML can write infinity and not-a-number, which convert to double without an exception. They
    // fall through the test to the same Fail as text that is no number.
    double Number(const YAML::Node& node, const std::string& what) {
        try {
            double value = node.as<double>();
            if (std::isfinite(value)) return value;
        } catch (const YAML::Exception&) {
        }
        Fail(node, what + " must be a number");
    }

    // A point is given as two numbers or as a group's name, which stands for that group's
    // data-pivot. Names are looked up in the rig's own drawing, so without a `drawing` field no
    // name is found.
    Point ReadPoint(const YAML::Node& node) {
        if (node.IsSequence() && node.size() == 2) return {Number(node[0], "x"), Number(node[1], "y")};
        if (node.IsScalar()) {
            auto found = _pivots.find(node.Scalar());
            if (found == _pivots.end())
                Fail(node, fmt::format("the drawing has no group '{}' with a data-pivot", node.Scalar()));
            return found->second;
        }
        Fail(node, "a point is [x, y] in drawing units or a group of the drawing");
    }

    // Loads a drawing from a path relative to the rig's folder, once for each path, and gives the
    // stored one after that. The reference stays good when further drawings are loaded, because
    // std::map does not move its elements; _drawing relies on this.
    Drawing& LoadDrawing(const YAML::Node& where, const std::string& relative) {
        auto file = _file.parent_path() / relative;
        if (auto found = _drawings.find(file); found != _drawings.end()) return found->second;
        if (file.extension() != ".svg" || !std::filesystem::is_regular_file(file))
            Fail(where, fmt::format("no drawing {}", file.string()));
        Drawing drawing;
        drawing.file = file;
        auto text = ReadFile(file);
        try {
            drawing.svg = std::make_unique<SvgDrawing>(text, file.string());
        } catch (const std::exception& error) {
            Fail(where, error.what());
        }
        size_t at = 0;
        // The ids and pivots are searched for in the raw text, one opening tag at a time up to its
        // '>'. An attribute is found when a space stands before it and double quotes enclose its
        // value, so drawings must be written that way.
        while ((at = text.find("<g", at)) != std::string::npos) {
            auto end = text.find('>', at);
            auto tag = text.substr(at, end - at);
            at = end;
            auto id = tag.find(" id=\"");
            auto pivot = tag.find(" data-pivot=\"");
            if (id == std::string::npos) continue;
            // The 5 is the length of the searched text up to and including the opening quote, as
            // is the 13 for the pivot below. `<g id="arm" data-pivot="12 30">` gives the group
            // `arm` with its pivot at 12, 30.
            auto name = tag.substr(id + 5, tag.find('"', id + 5) - id - 5);
            drawing.groups.insert(name);
            if (pivot == std::string::npos) continue;
            auto values = tag.substr(pivot + 13, tag.find('"', pivot + 13) - pivot - 13);
            Point point;
            // Both numbers must be there. A pivot written `12,30` stops after the first and is
            // left out, so the group can be drawn but not named as a point.
            if (std::sscanf(values.c_str(), "%lf %lf", &point.x, &point.y) == 2) drawing.pivots[name] = point;
        }
        return _drawings.emplace(file, std::move(drawing)).first->second;
    }

    // Groups and pivots are copied for the lookups by plain name; those of drawings loaded later
    // through `other.svg#group` are not added to them.
    void ReadDrawing(const YAML::Node& node) {
        auto& drawing = LoadDrawing(node, Scalar(node, "drawing"));
        _drawing = &drawing;
        _groups = drawing.groups;
        _pivots = drawing.pivots;
    }

    // "group" of the rig's drawing, or "other.svg#group".
    bool IsGroupPicture(const std::string& picture) const {
        // A name with '#' counts as a group without a look at the file; AddGroupAttachment loads
        // that file and reports a missing group.
        return picture.find('#') != std::string::npos || _groups.contains(picture);
    }

    // Flattens a motion's values to text: a list [a, b] becomes `a,b` and a null value becomes an
    // empty string. A node that is absent or null gives an empty map, so a motion may be named
    // without values.
    std::map<std::string, std::string> ReadValues(const YAML::Node& node) {
        std::map<std::string, std::string> values;
        if (!node || node.IsNull()) return values;
        if (!node.IsMap()) Fail(node, "a motion's values are a map");
        for (const auto& value : node) {
            if (value.second.IsSequence()) {
                std::string joined;
                for (const auto& item : value.second) joined += (joined.empty() ? "" : ",") + Scalar(item, "a value");
                values[value.first.Scalar()] = joined;
            } else {
                if (!value.second.IsScalar() && !value.second.IsNull())
                    Fail(value.second, "a value is a number or a name");
                values[value.first.Scalar()] = value.second.IsNull() ? std::string() : value.second.Scalar();
            }
        }
        return values;
    }

    // Takes the bones in file order and demands that a parent be listed before its children. That
    // way the parent's point and worldScale are known when a child is read, and the skeleton lists
    // parents first.
    void ReadBones(const YAML::Node& node) {
        if (!node.IsMap() || node.size() == 0) Fail(node, "bones map a bone name to its parent and point");
        for (const auto& entry : node) {
            BoneSpec bone;
            bone.name = entry.first.Scalar();
            if (_boneIndex.contains(bone.name)) Fail(entry.first, "bone '" + bone.name + "' twice");
            const auto& body = entry.second;
            if (!body.IsMap() && !body.IsNull()) Fail(entry.second, "a bone is { parent: name, at: point }");
            if (body.IsMap()) {
                for (const auto& field : body)
                    if (field.first.Scalar() != "parent" && field.first.Scalar() != "at" &&
                        field.first.Scalar() != "scale")
                        Fail(field.first, "unknown field '" + field.first.Scalar() + "' of a bone");
                if (body["parent"]) {
                    bone.parent = Scalar(body["parent"], "parent");
                    if (!_boneIndex.contains(bone.parent))
                        Fail(body["parent"], "parent '" + bone.parent + "' must be a bone listed before");
                }
                // A bone that has a parent and no point of its own sits on the parent's point,
                // which makes its offset in the skeleton 0.
                if (body["at"])
                    bone.at = ReadPoint(body["at"]);
                else if (!bone.parent.empty())
                    bone.at = _bones[_boneIndex[bone.parent]].at;
                if (auto scale = body["scale"]) {
                    bone.scale =
                        scale.IsSequence() ? ReadPoint(scale) : Point{Number(scale, "scale"), Number(scale, "scale")};
                    // Skeleton divides by worldScale, the product of these factors along the
                    // parents, so a single 0 would spoil the positions of everything below this
                    // bone.
                    if (bone.scale.x == 0 || bone.scale.y == 0) Fail(scale, "a bone's scale is not 0");
                }
            }
            if (!bone.parent.empty()) {
                // A parent's worldScale of 2 and an own scale of 0.5 give 1: on this bone a unit
                // is a drawing unit again.
                const auto& parent = _bones[_boneIndex[bone.parent]];
                bone.worldScale = {parent.worldScale.x * bone.scale.x, parent.worldScale.y * bone.scale.y};
            } else {
                bone.worldScale = bone.scale;
            }
            // A second root would have no offset to a parent, and Read takes the first bone's
            // point as the origin.
            if (bone.parent.empty() && !_bones.empty()) Fail(entry.first, "only the first bone has no parent");
            // The index is taken before the bone is added, so it is the position the bone is about
            // to get.
            _boneIndex[bone.name] = _bones.size();
            _bones.push_back(bone);
        }
    }

    // Pictures are named "<rig>/<attachment>", or "<rig>/<skin>/<attachment>" for an outfit's,
    // with what a picture name cannot hold made '_'.
    std::string PictureName(const std::string& attachment) const {
        std::string name = _name + "/";
        // Works byte by byte, so a letter that takes two bytes in UTF-8 becomes two '_'. In the
        // rig `cat`, the attachment `hat 1` of the skin `winter` gives `cat/winter/hat_1`. The
        // rig's own name goes in unchanged.
        for (char c : _skinPrefix + attachment) {
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '-' || c == '/' || c == '.';
            name += plain ? c : '_';
        }
        return name;
    }

    // An attachment drawn from a group of a drawing, placed where the group sits in it.
    void AddGroupAttachment(const YAML::Node& where, const std::string& slot, const std::string& attachment,
                            const std::string& picture,
                            std::map<std::string, std::map<std::string, AttachmentSpec>>& skin) {
        // `other.svg#hat` is split at the first '#' into a file and a group in it. A name without
        // '#' is a group of the rig's own drawing.
        auto hash = picture.find('#');
        Drawing* drawing = _drawing;
        std::string groupId = picture;
        if (hash != std::string::npos) {
            drawing = &LoadDrawing(where, picture.substr(0, hash));
            groupId = picture.substr(hash + 1);
        }
        if (!drawing) Fail(where, fmt::format("'{}' is no attachment, and the rig has no drawing", groupId));
        if (!drawing->groups.contains(groupId)) Fail(where, fmt::format("the drawing has no group '{}'", groupId));
        auto box = drawing->svg->Bounds(groupId);
        AttachmentSpec spec;
        spec.name = attachment;
        spec.slot = slot;
        // A group of the rig's own drawing names the picture after the group, so two attachments
        // of one skin that show the same group share a picture. One from another file takes the
        // attachment's name: `other.svg#hat`, listed as a slot's part, gives `cat/other.svg_hat`
        // in the rig `cat`.
        spec.picture = PictureName(hash == std::string::npos ? groupId : attachment);
        // Attachments are placed by their centre, while the box gives a corner: a box at x 10 that
        // is 20 wide has its centre at x 20.
        spec.centre = {box.x + box.width / 2, box.y + box.height / 2};
        spec.width = box.width;
        spec.height = box.height;
        AddPicture(where, spec.picture, "", drawing, groupId, box.height);
        // The character's own parts go on one sheet, to be drawn together; an outfit's pieces and
        // the things held stay pictures of their own, shown now and then.
        if (_skinPrefix.empty() && attachment.find('/') == std::string::npos) {
            // The picture is looked up by name, not taken from the end of the list, because
            // AddPicture adds nothing when an earlier call has already made it.
            for (auto& made : _pictures)
                if (made.name == spec.picture) made.sheet = _name;
        }
        skin[slot][attachment] = spec;
    }

    // Adds the recipe of a picture unless one of that name exists; then the call changes nothing,
    // and the first call's height and source hold. With `icon` empty, `drawing` must not be null,
    // since it is read without a test.
    void AddPicture(const YAML::Node& where, const std::string& name, const std::string& icon, const Drawing* drawing,
                    const std::string& element, double height) {
        if (_pictureNames.contains(name)) return;
        PictureRecipe picture;
        picture.name = name;
        picture.group = _group;
        picture.place = SourcePlace{_file, where.Mark().line + 1};
        // `height` is in drawing units: 40.3 units at 2 pixels each give 80.6, rounded to 81. The
        // lower bound gives a flat group one pixel.
        picture.height = std::clamp(static_cast<int>(std::lround(height * _pixels)), 1, 8192);
        if (!icon.empty()) {
            picture.icon = icon;
            picture.source = IconPrefix + icon;
        } else {
            picture.file = drawing->file;
            picture.element = element;
            picture.source = drawing->file.filename().string() + "#" + element;
        }
        _pictureNames.insert(name);
        _pictures.push_back(picture);
    }

    // Stores each slot as the JSON object that Skeleton writes, in file order, and sets aside the
    // names it shows. Whether these exist cannot be told yet; Read checks them once the
    // attachments are in.
    void ReadSlots(const YAML::Node& node) {
        if (!node.IsMap()) Fail(node, "slots map a slot name to its bone and attachment");
        for (const auto& entry : node) {
            auto name = entry.first.Scalar();
            if (_slotIndex.contains(name)) Fail(entry.first, "slot '" + name + "' twice");
            const auto& body = entry.second;
            if (!body.IsMap()) Fail(entry.second, "a slot is { bone: name, show: attachment, parts: [...] }");
            for (const auto& field : body) {
                auto key = field.first.Scalar();
                if (key != "bone" && key != "show" && key != "parts" && key != "color")
                    Fail(field.first, "unknown field '" + key + "' of a slot");
            }
            Json slot{{"name", name}};
            auto bone = Scalar(Require(body, "bone", "a slot needs a bone"), "bone");
            if (!_boneIndex.contains(bone)) Fail(body["bone"], "unknown bone '" + bone + "'");
            slot["bone"] = bone;
            _slotIndex[name] = _slots.size();
            if (body["color"]) slot["color"] = Scalar(body["color"], "color");
            // Parts of the drawing become attachments of the default skin, named as their groups.
            std::vector<std::pair<YAML::Node, std::string>> parts;
            // A name given under both `show` and `parts` is listed twice. The second time writes
            // the same attachment again and adds no picture. The node is kept with the name so
            // that a later fault can point to its line.
            if (body["show"]) {
                slot["attachment"] = Scalar(body["show"], "show");
                parts.emplace_back(body["show"], body["show"].Scalar());
            }
            if (body["parts"]) {
                if (!body["parts"].IsSequence()) Fail(body["parts"], "parts are a list of groups of the drawing");
                for (const auto& part : body["parts"]) parts.emplace_back(part, Scalar(part, "a part"));
            }
            _slots.push_back(slot);
            _slotParts[name] = parts;
        }
    }

    // Fills one skin, the default or an outfit's. An entry gives an attachment for each slot it
    // names, and these share one picture, because PictureName does not depend on the slot.
    void ReadAttachments(const YAML::Node& node, std::map<std::string, std::map<std::string, AttachmentSpec>>& skin) {
        if (!node.IsMap()) Fail(node, "attachments map a name to { slot, picture, at, size }");
        for (const auto& entry : node) {
            auto name = entry.first.Scalar();
            const auto& body = entry.second;
            if (!body.IsMap()) Fail(entry.second, "an attachment is { slot, picture, at, size, rotation }");
            for (const auto& field : body) {
                auto key = field.first.Scalar();
                if (key != "slot" && key != "slots" && key != "picture" && key != "at" && key != "size" &&
                    key != "rotation")
                    Fail(field.first, "unknown field '" + key + "' of an attachment");
            }
            // slots: [a, b] share `at`; slots: { a: [x, y], b: [x, y] } place it for each slot's bone.
            std::vector<std::tuple<YAML::Node, std::string, std::optional<Point>>> slots;
            // `slot` and `slots` add up when both are given. The optional point is set in the map
            // form alone, where a slot brings its own centre.
            if (body["slot"]) slots.emplace_back(body["slot"], Scalar(body["slot"], "slot"), std::nullopt);
            if (body["slots"] && body["slots"].IsMap()) {
                for (const auto& slot : body["slots"])
                    slots.emplace_back(slot.first, Scalar(slot.first, "a slot"), ReadPoint(slot.second));
            } else if (body["slots"]) {
                for (const auto& slot : body["slots"]) slots.emplace_back(slot, Scalar(slot, "a slot"), std::nullopt);
            }
            if (slots.empty()) Fail(entry.first, "an attachment needs a slot (or slots)");
            // Without `picture` the attachment's own name is taken as the group to draw.
            auto picture = body["picture"] ? Scalar(body["picture"], "picture") : name;
            for (const auto& [where, slot, slotCentre] : slots) {
                if (!_slotIndex.contains(slot)) Fail(where, "unknown slot '" + slot + "'");
                // Searching backwards from position 0 can match at the very start alone, so this
                // is a test for the prefix.
                if (picture.rfind(IconPrefix, 0) != 0) {
                    if (!IsGroupPicture(picture))
                        Fail(body["picture"] ? body["picture"] : entry.first,
                             fmt::format("'{}' is no group of the drawing, other.svg#group or noto:icon", picture));
                    AddGroupAttachment(body["picture"] ? body["picture"] : entry.first, slot, name, picture, skin);
                    // AddGroupAttachment has just filled this entry from the group's box. `at`
                    // moves its centre, and a point given with the slot goes over that; the size
                    // stays the box's.
                    auto& spec = skin[slot][name];
                    if (body["at"]) spec.centre = ReadPoint(body["at"]);
                    if (slotCentre) spec.centre = *slotCentre;
                    if (body["rotation"]) spec.rotation = Number(body["rotation"], "rotation");
                    continue;
                }
                AttachmentSpec spec;
                spec.name = name;
                spec.slot = slot;
                spec.picture = PictureName(name);
                if (!body["at"] && !slotCentre)
                    Fail(entry.first, "an icon attachment needs 'at', its centre in the drawing");
                // An icon has no place in the drawing to fall back on, hence the test above. As
                // with a group, the slot's own point goes before `at`.
                spec.centre = slotCentre ? *slotCentre : ReadPoint(body["at"]);
                auto size = Require(body, "size", "an icon attachment needs 'size' in drawing units");
                // A pair is width and height; a single number makes a square. Both must be above
                // 0.
                if (size.IsSequence() && size.size() == 2) {
                    spec.width = Number(size[0], "size");
                    spec.height = Number(size[1], "size");
                } else {
                    spec.width = spec.height = Number(size, "size");
                }
                if (spec.width <= 0 || spec.height <= 0) Fail(size, "a size is above 0");
                if (body["rotation"]) spec.rotation = Number(body["rotation"], "rotation");
                AddPicture(body["picture"], spec.picture, picture.substr(5), nullptr, "", spec.height);
                skin[slot][name] = spec;
            }
        }
    }

    // All attachments a slot can show, in any skin.
    bool SlotHas(const std::string& slot, const std::string& attachment) {
        // The name of the skin plays no part, so an attachment that one outfit has for this slot
        // is enough.
        for (const auto& [skinName, slots] : _skins) {
            auto found = slots.find(slot);
            if (found != slots.end() && found->second.contains(attachment)) return true;
        }
        return false;
    }

    // Reads a motion given as a bare name or as a map of one name to its values; a map with two
    // names is refused, since a list item is one call.
    MotionCall ReadCall(const YAML::Node& node) {
        MotionCall call;
        YAML::Node values;
        if (node.IsScalar()) {
            call.motion = node.Scalar();
        } else if (node.IsMap() && node.size() == 1) {
            call.motion = node.begin()->first.Scalar();
            // Assigning to a yaml-cpp node can write into the document it refers to. reset just
            // makes this variable refer to another node.
            values.reset(node.begin()->second);
        } else {
            Fail(node, "a motion is a name, or { name: { values } }");
        }
        if (std::find(MotionNames().begin(), MotionNames().end(), call.motion) == MotionNames().end())
            Fail(node, fmt::format("unknown motion '{}'", call.motion));
        // The rig's defaults come first and the call's own values go over them key by key. With
        // defaults a=1 and b=2, a call that gives b=3 runs with a=1 and b=3.
        call.values = _defaults[call.motion];
        for (auto& [key, value] : ReadValues(values)) call.values[key] = value;
        return call;
    }

    // `values` is how many numbers follow the time: 1 for rotate, 2 for translate and scale. [0.5,
    // 30] with one value gives time 0.5, x 30 and y 0.
    std::vector<RigKey> ReadKeys(const YAML::Node& node, size_t values) {
        if (!node.IsSequence()) Fail(node, "keys are a list of [time, values...]");
        std::vector<RigKey> keys;
        for (const auto& key : node) {
            // With two values a key has 3 items, or 4 when `linear` follows.
            if (!key.IsSequence() || (key.size() != values + 1 && key.size() != values + 2))
                Fail(key, fmt::format("a key is [time, {} value(s)] and maybe linear", values));
            RigKey k;
            k.time = Number(key[0], "a time");
            k.x = Number(key[1], "a value");
            k.y = values == 2 ? Number(key[2], "a value") : 0;
            if (key.size() == values + 2) {
                if (key[values + 1].Scalar() != "linear") Fail(key[values + 1], "a key's curve is linear or left out");
                k.smooth = false;
            }
            keys.push_back(k);
        }
        return keys;
    }

    // Gathers motions, written keys and events in one RigClip, checks it as a whole and hands it
    // to ClipJson. A bare list is short for a map with `motions` alone; its length then comes from
    // the clip's End.
    Json ReadAnimation(const YAML::Node& node) {
        RigClip clip;
        YAML::Node motions;
        YAML::Node keys;
        YAML::Node events;
        if (node.IsSequence()) {
            motions.reset(node);
        } else if (node.IsMap()) {
            for (const auto& field : node) {
                auto key = field.first.Scalar();
                if (key != "duration" && key != "motions" && key != "keys" && key != "events")
                    Fail(field.first, "unknown field '" + key + "' of an animation");
            }
            if (node["duration"]) clip.duration = Number(node["duration"], "duration");
            if (clip.duration < 0) Fail(node["duration"], "a duration is 0 or more");
            if (node["motions"]) motions.reset(node["motions"]);
            if (node["keys"]) keys.reset(node["keys"]);
            if (node["events"]) events.reset(node["events"]);
        } else {
            Fail(node, "an animation is a list of motions, or { duration, motions, keys, events }");
        }
        // A yaml-cpp node that was declared but not set counts as defined and null, so the second
        // test is what skips a part the animation leaves out.
        if (motions && !motions.IsNull()) {
            if (!motions.IsSequence()) Fail(motions, "motions are a list");
            for (const auto& item : motions) {
                auto call = ReadCall(item);
                try {
                    // A std::invalid_argument thrown here becomes a fault at the line of this
                    // motion in the list.
                    ApplyMotion(call, clip);
                } catch (const std::invalid_argument& error) {
                    Fail(item, error.what());
                }
                // The names are taken from the call with its defaults laid in, so a wrong bone
                // among the defaults is found too, at the line of the motion that uses it. An
                // empty name counts as not given.
                for (const auto& bone : {call.Name("bone"), call.Name("left"), call.Name("right"), call.Name("armLeft"),
                                         call.Name("armRight"), call.Name("squashBone")})
                    if (!bone.empty() && !_boneIndex.contains(bone)) Fail(item, "unknown bone '" + bone + "'");
                for (const auto& slot : {call.Name("slot"), call.Name("pupils")})
                    if (!slot.empty() && !_slotIndex.contains(slot)) Fail(item, "unknown slot '" + slot + "'");
                if (auto event = call.Name("event"); !event.empty() && !_events.contains(event))
                    Fail(item, "unknown event '" + event + "' (list it under events)");
            }
        }
        if (keys && !keys.IsNull()) {
            if (!keys.IsMap()) Fail(keys, "keys map a bone or slot to its timelines");
            for (const auto& target : keys) {
                auto name = target.first.Scalar();
                // A name borne by both a bone and a slot means the bone here, and slot timelines
                // under it are refused.
                bool bone = _boneIndex.contains(name);
                if (!bone && !_slotIndex.contains(name)) Fail(target.first, "no bone or slot '" + name + "'");
                if (!target.second.IsMap())
                    Fail(target.second, "timelines are rotate, translate, scale, attachment or color");
                for (const auto& timeline : target.second) {
                    auto property = timeline.first.Scalar();
                    if (bone && (property == "rotate" || property == "translate" || property == "scale")) {
                        // Rotate has one value, an angle; the other two have an x and a y.
                        clip.AddBoneKeys(name, property, ReadKeys(timeline.second, property == "rotate" ? 1 : 2));
                    } else if (!bone && property == "attachment") {
                        if (!timeline.second.IsSequence()) Fail(timeline.second, "keys are a list of [time, name]");
                        for (const auto& key : timeline.second) {
                            if (!key.IsSequence() || key.size() != 2) Fail(key, "an attachment key is [time, name]");
                            // A null name is kept as an empty one, which the check of attachment
                            // names further down lets through.
                            clip.attachments[name].push_back(
                                {Number(key[0], "a time"), key[1].IsNull() ? std::string() : key[1].Scalar()});
                        }
                    } else if (!bone && property == "color") {
                        if (!timeline.second.IsSequence()) Fail(timeline.second, "keys are a list of [time, RRGGBBAA]");
                        for (const auto& key : timeline.second) {
                            if (!key.IsSequence() || key.size() != 2) Fail(key, "a colour key is [time, RRGGBBAA]");
                            auto colour = Scalar(key[1], "a colour");
                            // The digits are checked here because the text goes into the JSON as
                            // it stands.
                            if ((colour.size() != 6 && colour.size() != 8) ||
                                colour.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                                Fail(key[1], "a colour is RRGGBB or RRGGBBAA");
                            clip.colors[name].emplace_back(Number(key[0], "a time"), colour);
                        }
                    } else {
                        Fail(timeline.first,
                             fmt::format("{} '{}' has no timeline '{}'", bone ? "bone" : "slot", name, property));
                    }
                }
            }
        }
        if (events && !events.IsNull()) {
            if (!events.IsMap()) Fail(events, "events map an event to its time or times");
            for (const auto& event : events) {
                auto name = event.first.Scalar();
                if (!_events.contains(name)) Fail(event.first, "unknown event '" + name + "' (list it under events)");
                // One time or a list of times is accepted; [0.2, 0.6] enters the event twice.
                if (event.second.IsSequence())
                    for (const auto& time : event.second) clip.events.emplace_back(Number(time, "a time"), name);
                else
                    clip.events.emplace_back(Number(event.second, "a time"), name);
            }
        }
        // Runs after motions and written keys have both gone into the clip, so a name from either
        // is checked. The fault stands at the animation, since a key no longer knows its line.
        for (const auto& [slot, slotKeys] : clip.attachments)
            for (const auto& key : slotKeys)
                if (!key.name.empty() && !SlotHas(slot, key.name))
                    Fail(node, fmt::format("slot '{}' has no attachment '{}'", slot, key.name));
        double duration = clip.End();
        // A clip that ends at 0 is refused, so ClipJson gets a duration above 0.
        if (duration <= 0) Fail(node, "the animation has no length: give it a duration or motions");
        for (const auto& [bone, properties] : clip.bones)
            for (const auto& [property, boneKeys] : properties)
                for (const auto& key : boneKeys)
                    if (key.time < 0) Fail(node, "keys start at time 0 or later");
        return ClipJson(clip, duration);
    }

    // Keeps three decimals, so 0.12345 becomes 0.123.
    static double Round(double value) { return std::round(value * 1000.0) / 1000.0; }

    // Turns a checked clip into the animation's JSON, leaving out bones, slots or events when
    // there are none. The clip is not const because its attachment and colour keys are sorted in
    // place; bone keys and events go out in the order the clip holds them.
    Json ClipJson(RigClip& clip, double duration) {
        Json animation{{"duration", Round(duration)}};
        Json bones = Json::object();
        for (auto& [bone, properties] : clip.bones) {
            for (auto& [property, keys] : properties) {
                Json list = Json::array();
                for (const auto& key : keys) {
                    Json k{{"time", Round(key.time)}};
                    if (property == "rotate") {
                        k["value"] = Round(key.x);
                    } else {
                        k["x"] = Round(key.x);
                        k["y"] = Round(key.y);
                    }
                    // A linear key is written without a curve.
                    if (key.smooth) k["curve"] = SmoothCurve;
                    list.push_back(k);
                }
                bones[bone][property] = list;
            }
        }
        if (!bones.empty()) animation["bones"] = bones;
        Json slots = Json::object();
        for (auto& [slot, keys] : clip.attachments) {
            // Several motions and the written keys can add to the same slot, one after the other,
            // so their times need not rise. They are put in order before they are written; the
            // colours below get the same.
            engine::StableSort(keys, [](auto& a, auto& b) { return a.time < b.time; });
            Json list = Json::array();
            for (const auto& key : keys) list.push_back({{"time", Round(key.time)}, {"name", key.name}});
            slots[slot]["attachment"] = list;
        }
        for (auto& [slot, keys] : clip.colors) {
            engine::StableSort(keys, [](auto& a, auto& b) { return a.first < b.first; });
            Json list = Json::array();
            for (const auto& [time, colour] : keys) list.push_back({{"time", Round(time)}, {"color", colour}});
            slots[slot]["color"] = list;
        }
        if (!slots.empty()) animation["slots"] = slots;
        if (!clip.events.empty()) {
            Json list = Json::array();
            for (const auto& [time, name] : clip.events) list.push_back({{"time", Round(time)}, {"name", name}});
            animation["events"] = list;
        }
        return animation;
    }

    // Drawing point to skeleton space: x right, y up, from the origin.
    Point Space(Point point) const { return {point.x - _origin.x, _origin.y - point.y}; }

    // Puts the finished JSON together and turns drawing units into the units of the bones. It
    // relies on the checks made while reading: parents, bones and slots are looked up here without
    // a test.
    Json Skeleton(const Json& animations) {
        Json root{{"name", _name}};
        Json bones = Json::array();
        for (const auto& bone : _bones) {
            Json b{{"name", bone.name}};
            Point at = Space(bone.at);
            if (!bone.parent.empty()) {
                b["parent"] = bone.parent;
                const auto& parentBone = _bones[_boneIndex[bone.parent]];
                Point parent = Space(parentBone.at);
                // The offset is in the parent's units. With the parent at x 100 and a worldScale
                // of 2, a bone at x 130 gets x 15; drawn 40 lower than the parent, it gets y -20.
                at = {(at.x - parent.x) / parentBone.worldScale.x, (at.y - parent.y) / parentBone.worldScale.y};
            }
            b["x"] = Round(at.x);
            b["y"] = Round(at.y);
            if (bone.scale.x != 1) b["scaleX"] = bone.scale.x;
            if (bone.scale.y != 1) b["scaleY"] = bone.scale.y;
            bones.push_back(b);
        }
        root["bones"] = bones;
        root["slots"] = _slots;
        Json skins = Json::array();
        // The default skin goes first and the outfits follow in file order. _skinOrder keeps that
        // order, since _skins is sorted by name.
        std::vector<std::string> order{"default"};
        order.insert(order.end(), _skinOrder.begin(), _skinOrder.end());
        for (const auto& name : order) {
            Json attachments = Json::object();
            // When no attachment was read for the default skin, this creates it empty, so it is
            // still written.
            for (const auto& [slot, byName] : _skins[name]) {
                // Goes from the slot's name to its place in _slots, from there to the name of its
                // bone, and on to the bone. The names in the skins were checked on reading, so the
                // lookups do not add entries.
                const auto& bone = _bones[_boneIndex[_slots[_slotIndex[slot]]["bone"].get<std::string>()]];
                Point pivot = Space(bone.at);
                Point unit = bone.worldScale;
                for (const auto& [attachmentName, spec] : byName) {
                    Point centre = Space(spec.centre);
                    // Place and size are those of the slot's bone: 60 drawing units on a bone
                    // whose worldScale is 2 become 30. The rotation is not changed by the scale.
                    attachments[slot][attachmentName] = Json{{"picture", spec.picture},
                                                             {"x", Round((centre.x - pivot.x) / unit.x)},
                                                             {"y", Round((centre.y - pivot.y) / unit.y)},
                                                             {"rotation", Round(spec.rotation)},
                                                             {"width", Round(spec.width / unit.x)},
                                                             {"height", Round(spec.height / unit.y)}};
                }
            }
            skins.push_back(Json{{"name", name}, {"attachments", attachments}});
        }
        root["skins"] = skins;
        Json events = Json::object();
        // An event has nothing but its name, which maps to an empty object.
        for (const auto& event : _events) events[event] = Json::object();
        root["events"] = events;
        root["animations"] = animations;
        return root;
    }

    std::filesystem::path _file;
    std::string _group;
    Diagnostics& _diagnostics;
    std::string _name;
    // Picture pixels for one drawing unit, above 0 and at most 8. It sets the height of the
    // pictures and has no effect on the skeleton's numbers.
    double _pixels = 1;
    std::map<std::filesystem::path, Drawing> _drawings;
    // Points into _drawings at the rig's own drawing; null when the rig names none.
    Drawing* _drawing = nullptr;
    std::set<std::string> _groups;
    std::map<std::string, Point> _pivots;
    Point _origin;
    std::vector<BoneSpec> _bones;
    // The position of a bone in _bones by its name; entries are added together with the bone.
    std::map<std::string, size_t> _boneIndex;
    Json _slots = Json::array();
    std::map<std::string, size_t> _slotIndex;
    // The names a slot gives under `show` and `parts`, with the nodes they came from, for the line
    // of a fault.
    std::map<std::string, std::vector<std::pair<YAML::Node, std::string>>> _slotParts;
    // skin -> slot -> attachment name -> attachment
    std::map<std::string, std::map<std::string, std::map<std::string, AttachmentSpec>>> _skins;
    std::vector<std::string> _skinOrder;
    std::string _skinPrefix;  // while an outfit's attachments are read
    std::set<std::string> _events;
    // From a motion to its default values, as text, in the form ReadValues gives.
    std::map<std::string, std::map<std::string, std::string>> _defaults;
    std::vector<PictureRecipe> _pictures;
    // The names of the recipes in _pictures, so that AddPicture can tell a second request for the
    // same picture.
    std::set<std::string> _pictureNames;
};

}  // namespace

// Each call gets a new reader, so nothing carries over from one rig to the next.
std::optional<BakedRig> BakeRig(const std::filesystem::path& file, const std::string& group, Diagnostics& diagnostics) {
    return RigReader(file, group, diagnostics).Read();
}

std::string SkeletonOutputPath(const std::string& rigName) { return "skeletons/" + rigName + ".json"; }

}  // namespace content_baker
