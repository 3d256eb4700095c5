#pragma once
// Music loops and effects, written as short note lists in sounds.yaml:
//
//   menu_theme:
//     loop: true            # music: loops without a seam, sits under the voice
//     tempo: 104            # beats a minute
//     beats: 48             # the loop's length; a loop lasts 20 s or more
//     tracks:
//       melody: { instrument: 73, volume: 90, notes: "E5 G5 A5:2 | G5 E5 C5:2" }
//       bass:   { instrument: 32, notes: "C3:2 G2:2" }
//       chords: { instrument: 0, notes: "C4+E4+G4:4 A3+C4+E4:4" }
//   correct:                # an effect: played once, trimmed after its last note dies away
//     tempo: 240
//     tracks:
//       bell: { instrument: 9, notes: "C6 E6 G6:2" }
//       slide: { instrument: 73, notes: "C5:2", bend: [0, 7] }  # glides up a fifth over the track
//
// A note is a pitch (C4 is middle C; # and b for sharp and flat), `r` for a rest, or pitches
// joined by + for a chord, then :beats (default 1, fractions allowed). `|` only helps reading. A
// loop's tracks repeat to fill its beats. Instruments are General MIDI programs 0-127; `drums: true`
// plays a track on the percussion channel, where pitches pick the drum.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/diagnostics.hpp"

namespace content_baker {

struct NoteEvent {
    std::vector<int> keys;  // MIDI keys; empty for a rest
    double beats = 1;
};

struct TrackRecipe {
    std::string name;
    int instrument = 0;
    int volume = 100;  // note velocity, 1-127
    bool drums = false;
    std::array<double, 2> bend{0, 0};  // semitones at the track's start and end, glided between
    std::vector<NoteEvent> notes;
    double Beats() const;
};

struct SoundRecipe {
    std::string name;
    std::string group;
    SourcePlace place;
    bool loop = false;
    double tempo = 120;
    double beats = 0;  // loops only
    std::vector<TrackRecipe> tracks;

    double BeatSeconds() const { return 60.0 / tempo; }
};

// How far a bend may reach, in semitones either way.
constexpr double MaximumBend = 12.0;

// Loops shorter than this grow tiring at once.
constexpr double MinimumLoopSeconds = 20.0;

std::vector<SoundRecipe> ReadSoundTable(const std::filesystem::path& file, const std::string& group,
                                        Diagnostics& diagnostics);

// Parses a note list; throws std::invalid_argument naming the bad token.
std::vector<NoteEvent> ParseNotes(const std::string& text);

}  // namespace content_baker
