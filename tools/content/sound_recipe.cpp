/*
 * Reads a YAML table of sounds, each with tracks of notes in a small text notation, into checked
 * recipes. ReadSoundTable walks the sounds, their fields and their tracks, and hands the text of
 * each track to ParseNotes, which splits it into notes and rests and lets ParsePitch turn each
 * pitch into a MIDI key. The two parsers throw std::invalid_argument, and the table reader turns
 * that and YAML type errors into diagnostics at the place of the value. Reading goes on after a
 * fault, but only a sound without one reaches the result.
 */
#include "tools/content/sound_recipe.hpp"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/content/yaml_table.hpp"

namespace content_baker {
namespace {

constexpr int MidiKeys = 128;
constexpr int Programs = 128;

// Reads a letter, then sharps or flats, then an octave: C4 gives (4 + 1) * 12 + 0 = 60 and Bb3
// gives (3 + 1) * 12 + 10 = 58.
int ParsePitch(const std::string& text) {
    static const int Steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (text.empty()) throw std::invalid_argument("empty pitch");
    // Only the first character is raised to upper case, so a leading "b" is the note B while a
    // later one is a flat: "bb3" is the same key as "Bb3".
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') throw std::invalid_argument(fmt::format("'{}' is no pitch", text));
    // The table starts at A because the index is the distance from 'A', yet its values count from
    // C, where an octave begins.
    int semitone = Steps[letter - 'A'];
    size_t at = 1;
    while (at < text.size() && (text[at] == '#' || text[at] == 'b')) semitone += text[at++] == '#' ? 1 : -1;
    if (at >= text.size()) throw std::invalid_argument(fmt::format("pitch '{}' needs an octave, as in C4", text));
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(text.substr(at), &used);
        // stoi stops quietly at the first character it cannot use, so "C4x" would pass without
        // this test. The throw is caught just below and replaced by a message with the whole
        // pitch.
        if (used != text.size() - at) throw std::invalid_argument("");
    } catch (const std::exception&) {
        throw std::invalid_argument(fmt::format("'{}' is no pitch", text));
    }
    // Checked only after the accidentals are added, so they may cross an octave: Cb4 is 59. The
    // range runs from C-1, which is 0, to G9, which is 127.
    int key = (octave + 1) * 12 + semitone;
    if (key < 0 || key >= MidiKeys) throw std::invalid_argument(fmt::format("pitch '{}' is out of range", text));
    return key;
}

}  // namespace

// Rests count too, as they are events with a length and no keys.
double TrackRecipe::Beats() const {
    double total = 0;
    for (const auto& note : notes) total += note.beats;
    return total;
}

std::vector<NoteEvent> ParseNotes(const std::string& text) {
    std::vector<NoteEvent> notes;
    std::istringstream tokens(text);
    std::string token;
    while (tokens >> token) {
        // A bar line standing by itself is only there for the reader and takes no time.
        if (token == "|") continue;
        NoteEvent note;
        auto colon = token.find(':');
        // Without a colon this is the whole token, and the note keeps the default length of
        // NoteEvent.
        auto pitches = token.substr(0, colon);
        if (colon != std::string::npos) {
            auto length = token.substr(colon + 1);
            try {
                size_t used = 0;
                note.beats = std::stod(length, &used);
                // Refuses trailing text such as "2x", which stod would read as 2.
                if (used != length.size()) throw std::invalid_argument("");
            } catch (const std::exception&) {
                throw std::invalid_argument(fmt::format("'{}': the length after : is a number of beats", token));
            }
            // stod also accepts "nan" and "inf": the negated comparison catches the first,
            // isfinite the second.
            if (!(note.beats > 0) || !std::isfinite(note.beats)) {
                throw std::invalid_argument(fmt::format("'{}': a note lasts more than 0 beats", token));
            }
        }
        // "r" is a rest and leaves the keys empty; otherwise "C4+E4+G4:2" gives the keys 60, 64
        // and 67 for 2 beats.
        if (pitches != "r") {
            size_t start = 0;
            // The <= lets an empty last piece through to ParsePitch, so that "C4+" and a token
            // without a pitch, such as ":1", are refused and not skipped.
            while (start <= pitches.size()) {
                auto plus = pitches.find('+', start);
                note.keys.push_back(ParsePitch(pitches.substr(start, plus - start)));
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
        }
        notes.push_back(std::move(note));
    }
    return notes;
}

// Collects the faults of all sounds in one pass. A faulty sound is left out of the result without
// holding back the others.
std::vector<SoundRecipe> ReadSoundTable(const std::filesystem::path& file, const std::string& group,
                                        Diagnostics& diagnostics) {
    std::vector<SoundRecipe> result;
    auto root = ReadYamlMap(file, "a sound table maps sound names to their fields", diagnostics);
    if (!root) return result;
    for (const auto& entry : *root) {
        SoundRecipe spec;
        spec.name = entry.first.Scalar();
        spec.group = group;
        spec.place = PlaceOf(file, entry.first);
        // Belongs to this one sound. Once fail() clears it, the sound cannot be added, however
        // many of its other fields are fine.
        bool good = true;
        auto fail = [&](const YAML::Node& node, const std::string& message) {
            diagnostics.Error(PlaceOf(file, node), message);
            good = false;
        };
        if (!entry.second.IsMap()) {
            fail(entry.first, "a sound is a map of fields (tempo, tracks, ...)");
            continue;
        }
        bool hasTracks = false;
        for (const auto& field : entry.second) {
            const auto& name = field.first.Scalar();
            const auto& value = field.second;
            try {
                if (name == "loop") {
                    spec.loop = value.as<bool>();
                } else if (name == "tempo") {
                    spec.tempo = value.as<double>();
                    // The negated range refuses a NaN as well.
                    if (!(spec.tempo >= 20 && spec.tempo <= 400)) fail(value, "tempo is 20 to 400 beats a minute");
                } else if (name == "beats") {
                    spec.beats = value.as<double>();
                    if (!(spec.beats > 0)) fail(value, "beats is more than 0");
                } else if (name == "tracks") {
                    // Set before the value is checked, so that a faulty field is not reported a
                    // second time as missing. hasNotes works the same way.
                    hasTracks = true;
                    if (!value.IsMap() || value.size() == 0) {
                        fail(value, "tracks map a track name to its instrument and notes");
                        continue;
                    }
                    // Track names need to be unique only within their own sound. A repeated track
                    // is still read through, so that its other faults show up too.
                    std::set<std::string> seen;
                    for (const auto& trackEntry : value) {
                        TrackRecipe track;
                        track.name = trackEntry.first.Scalar();
                        if (!seen.insert(track.name).second)
                            fail(trackEntry.first, "duplicate track '" + track.name + "'");
                        if (!trackEntry.second.IsMap()) {
                            fail(trackEntry.first, "a track is a map (instrument, notes, volume, drums, bend)");
                            continue;
                        }
                        bool hasNotes = false;
                        for (const auto& trackField : trackEntry.second) {
                            const auto& key = trackField.first.Scalar();
                            const auto& item = trackField.second;
                            try {
                                if (key == "instrument") {
                                    track.instrument = item.as<int>();
                                    if (track.instrument < 0 || track.instrument >= Programs) {
                                        fail(item, "instrument is a General MIDI program, 0 to 127");
                                    }
                                } else if (key == "volume") {
                                    track.volume = item.as<int>();
                                    if (track.volume < 1 || track.volume > 127) fail(item, "volume is 1 to 127");
                                } else if (key == "drums") {
                                    track.drums = item.as<bool>();
                                } else if (key == "bend") {
                                    if (!item.IsSequence() || item.size() != 2) {
                                        fail(item, "bend is [from, to] in semitones");
                                        continue;
                                    }
                                    // Both ends are converted before either is checked; an entry
                                    // that is no number throws and is reported as a wrong type.
                                    track.bend = {item[0].as<double>(), item[1].as<double>()};
                                    if (std::abs(track.bend[0]) > MaximumBend ||
                                        std::abs(track.bend[1]) > MaximumBend) {
                                        fail(item, "a bend reaches 12 semitones at most");
                                    }
                                } else if (key == "notes") {
                                    hasNotes = true;
                                    // Throws at the first bad token, so a track reports one fault
                                    // in its notes at a time. An empty text, or one with nothing
                                    // but bar lines, gives no notes and fails on the next line.
                                    track.notes = ParseNotes(item.Scalar());
                                    if (track.notes.empty()) fail(item, "a track needs notes");
                                } else {
                                    fail(trackField.first, "unknown field '" + key + "' of a track");
                                }
                            } catch (const std::invalid_argument& error) {
                                // The parsers know nothing of files, so their message gets its
                                // place here, from the value that held the text.
                                fail(item, error.what());
                            } catch (const YAML::Exception&) {
                                fail(item, "'" + key + "' has the wrong type");
                            }
                        }
                        if (!hasNotes) fail(trackEntry.first, "track '" + track.name + "' has no notes");
                        // Added even after a fault, which does no harm because the sound is then
                        // dropped as a whole.
                        spec.tracks.push_back(std::move(track));
                    }
                } else {
                    fail(field.first, "unknown field '" + name + "' of a sound");
                }
            } catch (const YAML::Exception&) {
                fail(value, "'" + name + "' has the wrong type");
            }
        }
        if (!hasTracks) fail(entry.first, "sound '" + spec.name + "' has no tracks");
        // These rules compare several fields and so wait until all are read, since a map may list
        // them in any order. They are skipped after an earlier fault, whose values could mislead
        // them.
        if (good && spec.loop) {
            if (spec.beats <= 0) {
                fail(entry.first, "a loop states its length in beats");
            } else if (spec.beats * spec.BeatSeconds() < MinimumLoopSeconds - 1e-9) {
                fail(entry.first, fmt::format("loop '{}' lasts {:.1f} s; a loop lasts 20 s or more", spec.name,
                                              spec.beats * spec.BeatSeconds()));
            }
            for (const auto& track : spec.tracks) {
                // A track may be shorter than the loop but not longer.
                if (track.Beats() > spec.beats + 1e-9) {
                    fail(entry.first, fmt::format("track '{}' has {} beats, more than the loop's {}", track.name,
                                                  track.Beats(), spec.beats));
                }
            }
        } else if (good && spec.beats > 0) {
            fail(entry.first, "beats is for loops; an effect lasts as long as its notes");
        }
        // Tests the flag again, because the loop rules above can clear it too.
        if (good) result.push_back(std::move(spec));
    }
    return result;
}

}  // namespace content_baker
