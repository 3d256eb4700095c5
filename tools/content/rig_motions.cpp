/*
 * Turns motion calls into timed keys on a RigClip. ApplyMotion looks the motion up in the
 * Generators table and runs its generator, which reads settings through Number, Name and Names and
 * works out key times in seconds. Bone keys go through AddBoneKeys, which blends them with keys an
 * earlier motion left on the same bone and property, while attachment keys and events are appended
 * straight to the clip. A clip duration of zero or less leaves the length to the motions, and End
 * reports the result. Missing required settings, malformed numbers and unknown motions are raised
 * as std::invalid_argument.
 */
#include "tools/content/rig_motions.hpp"

#include "engine/core/stable_sort.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content_baker {
namespace {

// Value of a timeline at `time`, eased between keys as the engine eases a smooth key.
RigKey Sample(const std::vector<RigKey>& keys, double time, double rest) {
    // With no keys the timeline sits at rest: 1 for scale, 0 for the other properties.
    if (keys.empty()) return RigKey{time, rest, rest, true};
    // Outside the keyed range the nearest end key holds, so a timeline does not fall back to rest
    // by itself. A motion that should leave the bone alone before its start must therefore open
    // with a rest key.
    if (time <= keys.front().time) return RigKey{time, keys.front().x, keys.front().y, true};
    if (time >= keys.back().time) return RigKey{time, keys.back().x, keys.back().y, true};
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        double span = b.time - a.time;
        double t = span > 0 ? (time - a.time) / span : 1;
        // Smoothstep: a quarter of the way in time gives 0.25 * 0.25 * 2.5 = 0.156 of the way in
        // value. The flag of the earlier key decides for the whole span.
        if (a.smooth) t = t * t * (3 - 2 * t);
        return RigKey{time, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, true};
    }
    return keys.back();
}

// Stretches or shrinks a period so that whole cycles fill the duration and a looping clip ends
// where it began. A period of 1 in 2.4 seconds gives round(2.4) = 2 cycles of 1.2 seconds. Callers
// pass the time left after `start`, not the clip's full duration.
double FitPeriod(double period, double duration) {
    if (duration <= 0 || period <= 0) return period;
    double count = std::max(1.0, std::round(duration / period));
    return duration / count;
}

// Number of cycles to write for a period that FitPeriod has already adjusted. Unlike FitPeriod it
// takes the full clip duration and subtracts `start` itself. A `count` setting wins, but the
// period stays fitted: count 1 with the 1.2 second period above moves once and then rests for the
// second half.
int FitCount(const MotionCall& call, double period, double start, double duration) {
    if (call.values.contains("count")) return std::max(1, static_cast<int>(call.Number("count", 1)));
    // A clip without a duration gives nothing to fill, so one cycle is written.
    if (duration <= 0) return 1;
    return std::max(1, static_cast<int>(std::round((duration - start) / period)));
}

std::string Required(const MotionCall& call, const std::string& key) {
    auto name = call.Name(key);
    if (name.empty()) throw std::invalid_argument(fmt::format("{} needs '{}'", call.motion, key));
    return name;
}

// Swells the bone and returns it to normal size once per period. Width grows by half as much as
// height, so the default amount of 0.03 peaks at 1.015 by 1.03.
void Breathe(const MotionCall& call, RigClip& clip) {
    auto bone = Required(call, "bone");
    double amount = call.Number("amount", 0.03);
    double start = call.Number("start", 0);
    double period = FitPeriod(call.Number("period", 2.4), clip.duration - start);
    int count = FitCount(call, period, start, clip.duration);
    std::vector<RigKey> keys{{start, 1, 1}};
    for (int i = 0; i < count; ++i) {
        double t = start + i * period;
        keys.push_back({t + period / 2, 1 + amount / 2, 1 + amount});
        keys.push_back({t + period, 1, 1});
    }
    clip.AddBoneKeys(bone, "scale", keys);
}

// Swaps the slot between its open and closed attachments. In a 2.4 second clip the defaults close
// it at 1.9 and open it again at 2.04; `every` is measured from one closing to the next.
void Blink(const MotionCall& call, RigClip& clip) {
    auto slot = Required(call, "slot");
    auto closed = Required(call, "closed");
    auto open = Required(call, "open");
    double length = call.Number("length", 0.14);
    double end = clip.duration > 0 ? clip.duration : 2;
    double at = call.Number("at", std::max(0.0, end - 0.5));
    int count = static_cast<int>(call.Number("count", 1));
    double every = call.Number("every", 0.35);
    auto& keys = clip.attachments[slot];
    // The open attachment is keyed at time 0 so that the slot has a defined picture before the
    // first blink.
    keys.push_back({0, open});
    for (int i = 0; i < count; ++i) {
        keys.push_back({at + i * every, closed});
        keys.push_back({at + i * every + length, open});
    }
    // Pupils drawn apart from the eyes hide while the lids are shut.
    if (auto pupils = call.Name("pupils"); !pupils.empty()) {
        auto shown = Required(call, "pupilsShow");
        auto& pupilKeys = clip.attachments[pupils];
        pupilKeys.push_back({0, shown});
        for (int i = 0; i < count; ++i) {
            pupilKeys.push_back({at + i * every, ""});
            pupilKeys.push_back({at + i * every + length, shown});
        }
    }
}

// Steps the slot through the mouth shapes at a fixed rate, then shows `rest`, which defaults to
// the last shape in the list.
void Talk(const MotionCall& call, RigClip& clip) {
    auto slot = Required(call, "slot");
    auto shapes = call.Names("shapes");
    if (shapes.empty()) throw std::invalid_argument("talk needs 'shapes'");
    auto rest = call.Name("rest", shapes.back());
    double rate = call.Number("rate", 0.12);
    double start = call.Number("start", 0);
    double end = clip.duration > 0 ? clip.duration : call.Number("length", 1.2);
    auto& keys = clip.attachments[slot];
    // A fixed, uneven order so the mouth does not tick like a clock.
    static constexpr int Order[] = {0, 2, 1, 3, 0, 1, 2, 0, 3, 1};
    int i = 0;
    // Stopping half a step early keeps a shape from flashing just before the rest key, even when
    // repeated addition drifts. With rate 0.12 and end 1.2 the last shape starts at 1.08. The
    // modulo lets a short list serve the whole order: with three shapes, index 3 wraps to the
    // first.
    for (double t = start; t < end - rate / 2; t += rate, ++i)
        keys.push_back({t, shapes[static_cast<size_t>(Order[i % 10]) % shapes.size()]});
    keys.push_back({end, rest});
}

void Hop(const MotionCall& call, RigClip& clip) {
    auto bone = Required(call, "bone");
    double height = call.Number("height", 50);
    double time = call.Number("time", 0.55);
    double start = call.Number("start", 0);
    double squash = call.Number("squash", 0.12);
    int count = static_cast<int>(call.Number("count", 1));
    double gap = call.Number("gap", 0.1);
    std::vector<RigKey> move{{start, 0, 0}};
    std::vector<RigKey> scale{{start, 1, 1}};
    for (int i = 0; i < count; ++i) {
        double t = start + i * (time + gap);
        move.push_back({t + 0.08, 0, 0});
        move.push_back({t + 0.08 + time / 2, 0, height});
        move.push_back({t + 0.08 + time, 0, 0});
        move.push_back({t + time + gap, 0, 0});
        // Width and height change in opposite directions: wide and low at take-off and landing,
        // narrow and tall by half as much at the peak.
        scale.push_back({t + 0.08, 1 + squash, 1 - squash});
        scale.push_back({t + 0.08 + time / 2, 1 - squash / 2, 1 + squash / 2});
        scale.push_back({t + 0.08 + time, 1 + squash, 1 - squash});
        scale.push_back({t + time + gap, 1, 1});
        // The event is timed to the landing, not to the start of the hop.
        if (auto event = call.Name("event"); !event.empty()) clip.events.emplace_back(t + 0.08 + time, event);
    }
    clip.AddBoneKeys(bone, "translate", move);
    // The squash can go to a bone other than the one that moves. A zero squash writes no scale
    // keys, so it leaves the timeline untouched.
    if (squash != 0) clip.AddBoneKeys(call.Name("squashBone", bone), "scale", scale);
}

// Swings the bone to `angle`, across to `-angle` and back to zero in each period. For rotate keys
// the angle is in x and y stays 0.
void Wobble(const MotionCall& call, RigClip& clip) {
    auto bone = Required(call, "bone");
    double angle = call.Number("angle", 6);
    double start = call.Number("start", 0);
    double period = FitPeriod(call.Number("period", 1), clip.duration - start);
    int count = FitCount(call, period, start, clip.duration);
    std::vector<RigKey> keys{{start, 0, 0}};
    for (int i = 0; i < count; ++i) {
        double t = start + i * period;
        keys.push_back({t + period / 4, angle, 0});
        // No key is needed at the half period, as the easing from `angle` to `-angle` is symmetric
        // and passes through zero there.
        keys.push_back({t + period * 3 / 4, -angle, 0});
        keys.push_back({t + period, 0, 0});
    }
    clip.AddBoneKeys(bone, "rotate", keys);
}

// Dips the bone by `amount` and brings it back `count` times, optionally turning it as it dips.
// The timing is not fitted to the clip: the defaults finish at 0.9 seconds and the bone then stays
// at rest.
void Nod(const MotionCall& call, RigClip& clip) {
    auto bone = Required(call, "bone");
    double amount = call.Number("amount", 10);
    double angle = call.Number("angle", 0);
    double time = call.Number("time", 0.45);
    double start = call.Number("start", 0);
    int count = static_cast<int>(call.Number("count", 2));
    std::vector<RigKey> move{{start, 0, 0}};
    std::vector<RigKey> turn{{start, 0, 0}};
    for (int i = 0; i < count; ++i) {
        double t = start + i * time;
        move.push_back({t + time / 2, 0, -amount});
        move.push_back({t + time, 0, 0});
        turn.push_back({t + time / 2, angle, 0});
        turn.push_back({t + time, 0, 0});
    }
    clip.AddBoneKeys(bone, "translate", move);
    if (angle != 0) clip.AddBoneKeys(bone, "rotate", turn);
}

// Turns the bone quickly from side to side, with an optional slide opposite in sign to the turn.
void Shake(const MotionCall& call, RigClip& clip) {
    auto bone = Required(call, "bone");
    double angle = call.Number("angle", 9);
    double time = call.Number("time", 0.3);
    double start = call.Number("start", 0);
    double slide = call.Number("slide", 0);
    int count = static_cast<int>(call.Number("count", 3));
    std::vector<RigKey> turn{{start, 0, 0}};
    std::vector<RigKey> move{{start, 0, 0}};
    for (int i = 0; i < count; ++i) {
        double t = start + i * time;
        turn.push_back({t + time / 4, angle, 0});
        turn.push_back({t + time * 3 / 4, -angle, 0});
        move.push_back({t + time / 4, -slide, 0});
        move.push_back({t + time * 3 / 4, slide, 0});
    }
    // The return to zero is written once, after the loop, so successive shakes run from `-angle`
    // straight into `angle` without a stop in the middle.
    turn.push_back({start + count * time, 0, 0});
    move.push_back({start + count * time, 0, 0});
    clip.AddBoneKeys(bone, "rotate", turn);
    if (slide != 0) clip.AddBoneKeys(bone, "translate", move);
}

// Writes a looping walk cycle over two feet, the body and optional arms. The left foot starts at
// `stride`, slides back along the ground for half a period, then lifts and swings forward again;
// the right foot does the same half a period later. The default period of 0.9 in a 2.4 second clip
// becomes three cycles of 0.8.
void Walk(const MotionCall& call, RigClip& clip) {
    auto body = Required(call, "bone");
    auto left = Required(call, "left");
    auto right = Required(call, "right");
    double stride = call.Number("stride", 22);
    double lift = call.Number("lift", 16);
    double bob = call.Number("bob", 6);
    double tilt = call.Number("tilt", 2);
    double swing = call.Number("swing", 14);
    double start = call.Number("start", 0);
    double period = FitPeriod(call.Number("period", 0.9), clip.duration - start);
    int count = FitCount(call, period, start, clip.duration);
    auto event = call.Name("event");
    // These opening values must equal those written at `t + period` below, or the loop would jump
    // at its seam.
    std::vector<RigKey> l{{start, stride, 0}}, r{{start, -stride, 0}}, b{{start, 0, 0}}, tiltKeys{{start, 0, 0}};
    std::vector<RigKey> armL{{start, -swing, 0}}, armR{{start, -swing, 0}};
    for (int i = 0; i < count; ++i) {
        double t = start + i * period;
        l.push_back({t + period / 4, 0, 0});
        l.push_back({t + period / 2, -stride, 0});
        l.push_back({t + period * 3 / 4, 0, lift});
        l.push_back({t + period, stride, 0});
        r.push_back({t + period / 4, 0, lift});
        r.push_back({t + period / 2, stride, 0});
        r.push_back({t + period * 3 / 4, 0, 0});
        r.push_back({t + period, -stride, 0});
        // The body rises twice per cycle, each time one foot passes under it, while the tilt below
        // goes once to each side.
        b.push_back({t + period / 4, 0, bob});
        b.push_back({t + period / 2, 0, 0});
        b.push_back({t + period * 3 / 4, 0, bob});
        b.push_back({t + period, 0, 0});
        tiltKeys.push_back({t + period / 4, tilt, 0});
        tiltKeys.push_back({t + period * 3 / 4, -tilt, 0});
        tiltKeys.push_back({t + period, 0, 0});
        armL.push_back({t + period / 2, swing, 0});
        armL.push_back({t + period, -swing, 0});
        armR.push_back({t + period / 2, swing, 0});
        armR.push_back({t + period, -swing, 0});
        if (!event.empty()) {
            // One event falls as each foot comes down in front: the left at the start of the
            // cycle, the right at its middle.
            clip.events.emplace_back(t, event);
            clip.events.emplace_back(t + period / 2, event);
        }
    }
    clip.AddBoneKeys(left, "translate", l);
    clip.AddBoneKeys(right, "translate", r);
    clip.AddBoneKeys(body, "translate", b);
    if (tilt != 0) clip.AddBoneKeys(body, "rotate", tiltKeys);
    // The arms swing against the feet; both arms turn the same way, as they hang on either side.
    if (auto arm = call.Name("armLeft"); !arm.empty()) clip.AddBoneKeys(arm, "rotate", armL);
    if (auto arm = call.Name("armRight"); !arm.empty()) clip.AddBoneKeys(arm, "rotate", armR);
}

void Wave(const MotionCall& call, RigClip& clip) {
    auto bone = Required(call, "bone");
    double raise = call.Number("raise", 140);
    double swing = call.Number("swing", 22);
    double time = call.Number("time", 0.28);
    double start = call.Number("start", 0);
    int count = static_cast<int>(call.Number("count", 3));
    bool back = call.Number("back", 1) != 0;
    std::vector<RigKey> keys{{start, 0, 0}, {start + 0.3, raise, 0}};
    double t = start + 0.3;
    for (int i = 0; i < count; ++i) {
        keys.push_back({t + time / 2, raise - swing, 0});
        keys.push_back({t + time, raise, 0});
        t += time;
    }
    // Without this key the last one holds the bone at `raise`.
    if (back) keys.push_back({t + 0.3, 0, 0});
    clip.AddBoneKeys(bone, "rotate", keys);
}

// Grows the bone from a small size past full size and settles it at 1. With the defaults it
// overshoots to 1.15 at 0.24 seconds and rests at 0.4. The first key is not at rest, so when
// merged with another scale motion it also shrinks the bone before `start`.
void Pop(const MotionCall& call, RigClip& clip) {
    auto bone = Required(call, "bone");
    double from = call.Number("from", 0.2);
    double over = call.Number("over", 1.15);
    double time = call.Number("time", 0.4);
    double start = call.Number("start", 0);
    std::vector<RigKey> keys{{start, from, from}, {start + time * 0.6, over, over}, {start + time, 1, 1}};
    clip.AddBoneKeys(bone, "scale", keys);
}

// Moves a bone to a pose and holds it; `back` seconds before the end it returns to rest.
void Pose(const MotionCall& call, RigClip& clip) {
    auto bone = Required(call, "bone");
    double start = call.Number("start", 0);
    double in = call.Number("in", 0.25);
    // `hold` counts only in a clip without a duration; otherwise the pose lasts to the clip's end.
    double end = clip.duration > 0 ? clip.duration : start + in + call.Number("hold", 0.5);
    double back = call.Number("back", 0);
    auto add = [&](const char* property, double x, double y, double rest) {
        std::vector<RigKey> keys{{start, rest, rest}, {start + in, x, y}};
        if (back > 0) {
            // Repeating the pose here keeps it still until the return begins; otherwise it would
            // drift back to rest from the moment it was reached. The max stops the return from
            // starting before the pose is complete: in a 2 second clip, `back` 0.3 holds until
            // 1.7.
            keys.push_back({std::max(start + in, end - back), x, y});
            keys.push_back({end, rest, rest});
        } else {
            keys.push_back({end, x, y});
        }
        clip.AddBoneKeys(bone, property, keys);
    };
    // Presence is tested rather than value, so a property that was not written gets no keys. When
    // only one axis is given, the other takes its rest value.
    if (call.values.contains("rotate")) add("rotate", call.Number("rotate", 0), 0, 0);
    if (call.values.contains("x") || call.values.contains("y"))
        add("translate", call.Number("x", 0), call.Number("y", 0), 0);
    if (call.values.contains("sx") || call.values.contains("sy"))
        add("scale", call.Number("sx", 1), call.Number("sy", 1), 1);
}

// Shows an attachment in a slot from `start`, until `until` when given (then `then`).
void Show(const MotionCall& call, RigClip& clip) {
    auto slot = Required(call, "slot");
    auto& keys = clip.attachments[slot];
    keys.push_back({call.Number("start", 0), call.Name("name")});
    if (call.values.contains("until")) keys.push_back({call.Number("until", 0), call.Name("then")});
}

using Generator = void (*)(const MotionCall&, RigClip&);

// Maps the motion names used in rig files to their generators. A new motion needs an entry here,
// which also adds it to MotionNames and to the unknown motion message.
const std::map<std::string, Generator>& Generators() {
    static const std::map<std::string, Generator> generators{
        {"breathe", Breathe}, {"blink", Blink}, {"talk", Talk}, {"hop", Hop}, {"wobble", Wobble}, {"nod", Nod},
        {"shake", Shake},     {"walk", Walk},   {"wave", Wave}, {"pop", Pop}, {"pose", Pose},     {"show", Show},
    };
    return generators;
}

}  // namespace

// Adds a motion's keys to one property of a bone. The first motion is stored as it is; later ones
// are combined by sampling both timelines at the union of their key times. Translations and
// rotations add, scales multiply: turns of 6 and 10 give 16, scales of 1.1 and 1.2 give 1.32.
void RigClip::AddBoneKeys(const std::string& bone, const std::string& property, std::vector<RigKey> keys) {
    // Sample and End rely on ascending times. The stable sort keeps keys with equal times in the
    // order they were written.
    engine::StableSort(keys, [](const RigKey& a, const RigKey& b) { return a.time < b.time; });
    auto& existing = bones[bone][property];
    if (existing.empty()) {
        existing = std::move(keys);
        return;
    }
    bool scale = property == "scale";
    double rest = scale ? 1 : 0;
    std::vector<double> times;
    for (const auto& key : existing) times.push_back(key.time);
    for (const auto& key : keys) times.push_back(key.time);
    std::sort(times.begin(), times.end());
    // Two motions can reach the same moment through different sums, such as 0.6 and 0.6000001.
    // Treating times closer than 0.0001 as one avoids pairs of nearly coincident keys.
    times.erase(std::unique(times.begin(), times.end(), [](double a, double b) { return std::abs(a - b) < 1e-4; }),
                times.end());
    std::vector<RigKey> merged;
    for (double time : times) {
        auto a = Sample(existing, time, rest);
        auto b = Sample(keys, time, rest);
        // The sum or product is exact at these times only. Between them the merged keys are eased
        // afresh, which can differ slightly from combining the two original curves.
        merged.push_back(scale ? RigKey{time, a.x * b.x, a.y * b.y, true} : RigKey{time, a.x + b.x, a.y + b.y, true});
    }
    existing = std::move(merged);
}

// The time at which the clip is finished: its duration, or the latest key or event if that lies
// beyond it. A clip with no duration and one default hop ends at 0.65.
double RigClip::End() const {
    double end = duration;
    for (const auto& [bone, properties] : bones)
        for (const auto& [property, keys] : properties)
            if (!keys.empty()) end = std::max(end, keys.back().time);
    // Attachment keys are appended in call order and may be out of time order, so they are scanned
    // in full, whereas bone keys are sorted and need only their last one.
    for (const auto& [slot, keys] : attachments)
        for (const auto& key : keys) end = std::max(end, key.time);
    for (const auto& [slot, keys] : colors)
        for (const auto& key : keys) end = std::max(end, key.first);
    for (const auto& event : events) end = std::max(end, event.first);
    return end;
}

// Returns the fallback only when the key is absent. Text that is present but malformed throws, so
// a typing mistake does not silently become the default.
double MotionCall::Number(const std::string& key, double fallback) const {
    auto found = values.find(key);
    if (found == values.end()) return fallback;
    try {
        size_t used = 0;
        double value = std::stod(found->second, &used);
        // The whole text must be used, since stod alone would read "3px" as 3. The finite check
        // rejects "nan" and "inf", which stod accepts.
        if (used == found->second.size() && std::isfinite(value)) return value;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(fmt::format("{}: '{}' must be a number, not '{}'", motion, key, found->second));
}

// A key that is present with empty text returns that empty text, not the fallback.
std::string MotionCall::Name(const std::string& key, const std::string& fallback) const {
    auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

// Splits a comma separated value, trimming spaces and dropping blank parts: "a, b,,c" gives a, b
// and c.
std::vector<std::string> MotionCall::Names(const std::string& key) const {
    std::vector<std::string> names;
    auto text = Name(key);
    size_t at = 0;
    // `at` may equal the size after a trailing comma; substr then yields an empty part, which is
    // dropped.
    while (at <= text.size() && !text.empty()) {
        auto comma = text.find(',', at);
        auto part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        // For a part made only of spaces the search returns npos and this erase clears it; the
        // next line then wraps npos + 1 to 0, which is harmless on an empty string.
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) names.push_back(part);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return names;
}

// The names come out in alphabetical order, as the generator table is a std::map. The list is
// built once, on first use.
const std::vector<std::string>& MotionNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const auto& [name, generator] : Generators()) result.push_back(name);
        return result;
    }();
    return names;
}

// Runs one motion against the clip. Calls accumulate, so several motions can be applied to the
// same clip in turn; errors from the generator pass through to the caller.
void ApplyMotion(const MotionCall& call, RigClip& clip) {
    auto found = Generators().find(call.motion);
    if (found == Generators().end()) {
        std::string known;
        for (const auto& name : MotionNames()) known += (known.empty() ? "" : ", ") + name;
        throw std::invalid_argument(fmt::format("unknown motion '{}' (known: {})", call.motion, known));
    }
    found->second(call, clip);
}

}  // namespace content_baker
