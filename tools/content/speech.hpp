#pragma once
// Speech synthesis for voice lines. English uses the HTS voice of the Festival synthesiser, many
// lines in one run; other languages use eSpeak NG. Both give each word's time in the clip.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/sound.hpp"

namespace content_baker {

// A voice line may give the sound of a part as phonemes, {written|phonemes}, as in
// "The letter a says {a|ae}." for a letter sound. English takes the synthesiser's phone names
// (aa ae ah ... zh, space-separated); other languages take eSpeak NG's phoneme mnemonics.
struct SpeechPiece {
    std::string text;      // as written
    std::string phonemes;  // empty: say `text` as it reads
};

// Throws std::invalid_argument for an unclosed or empty {...}, or a bad English phone.
std::vector<SpeechPiece> ParseSpokenLine(const std::string& line, bool english);
// The line as shown: phoneme parts become their written text.
std::string WrittenText(const std::string& line);

struct WordTime {
    std::string word;
    double start = 0;  // seconds from the start of the clip
    double end = 0;
};

struct SpokenLine {
    Sound sound;
    std::vector<WordTime> words;
};

// One Festival run for all `lines`; `workFolder` is an empty scratch folder. Throws with the
// synthesiser's own message when it fails.
std::vector<SpokenLine> SpeakEnglish(const std::vector<std::string>& lines, const std::filesystem::path& workFolder);

// eSpeak NG with the voice for `language` ("de", "fr", "pt-br"). Each line is said by a fresh
// synthesiser, so its sound depends on the line alone, never on what was said before or on another
// thread; calls may run side by side.
std::vector<SpokenLine> SpeakWithEspeak(const std::vector<std::string>& lines, const std::string& language);

// The line speaker, the program that SpeakWithEspeak starts for each line, beside the program that
// calls it (`pello-speak LANGUAGE LINE`): says `line` with a fresh synthesiser in the voice for
// `language` and writes what it made to `outputFd`. Returns the program's exit code.
inline constexpr const char* LineSpeakerName = "pello-speak";
int RunLineSpeaker(const std::string& language, const std::string& line, int outputFd);

// Word times for a recorded line, which has none of its own: the clip's length shared among the
// written words by their number of characters.
std::vector<WordTime> EstimateWords(const std::string& written, double duration);

// Trims the clip's silences, shifts the words to match and makes them gapless from 0: each word
// starts where the previous one ends, and the last ends with the clip.
void TidySpokenLine(SpokenLine& line);

}  // namespace content_baker
