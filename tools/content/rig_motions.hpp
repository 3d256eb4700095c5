#pragma once
// The motion library of rigs: small parameterised clip generators (breathe, blink, talk, hop,
// wobble, nod, shake, walk, wave, pop, pose) that write keys into an animation being built, and
// the key timelines they write into. Times are seconds, angles degrees, lengths drawing units.

#include <map>
#include <string>
#include <vector>

namespace content_baker {

struct RigKey {
    double time = 0;
    double x = 0;  // rotation, or x
    double y = 0;
    bool smooth = true;  // eased towards the next key; linear otherwise
};

struct RigNameKey {
    double time = 0;
    std::string name;  // an attachment name, empty to hide
};

// One animation's keys while it is built.
struct RigClip {
    double duration = 0;
    // bone -> "rotate" | "translate" | "scale" -> keys, in time order
    std::map<std::string, std::map<std::string, std::vector<RigKey>>> bones;
    std::map<std::string, std::vector<RigNameKey>> attachments;                 // slot -> keys
    std::map<std::string, std::vector<std::pair<double, std::string>>> colors;  // slot -> (time, RRGGBBAA)
    std::vector<std::pair<double, std::string>> events;

    // Adds a timeline; where the bone's property already has one, the two combine (offsets add,
    // scales multiply), sampled at the keys of both.
    void AddBoneKeys(const std::string& bone, const std::string& property, std::vector<RigKey> keys);
    double End() const;
};

// The parameters of one use of a motion: numbers and names, already merged over the rig's defaults.
struct MotionCall {
    std::string motion;
    std::map<std::string, std::string> values;

    double Number(const std::string& key, double fallback) const;
    std::string Name(const std::string& key, const std::string& fallback = {}) const;
    std::vector<std::string> Names(const std::string& key) const;  // comma-separated
};

// The motions known, for error messages.
const std::vector<std::string>& MotionNames();

// Writes the motion's keys into `clip`, whose duration is the animation's length when stated (0
// otherwise). Throws std::invalid_argument naming a missing or wrong parameter.
void ApplyMotion(const MotionCall& call, RigClip& clip);

}  // namespace content_baker
