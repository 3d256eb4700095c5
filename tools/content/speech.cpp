#include "tools/content/speech.hpp"

#include <espeak-ng/speak_lib.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/content/atomic_file.hpp"
#include "tools/content/child_process.hpp"

namespace content_baker {
namespace {

constexpr const char* FestivalVoice = "voice_cmu_us_slt_arctic_hts";
constexpr const char* SoundWordPrefix = "pellosound";

// The English voice's phones.
const std::set<std::string>& FestivalPhones() {
    static const std::set<std::string> phones = {
        "aa", "ae", "ah", "ao", "aw", "ax", "axr", "ay", "b",  "ch", "d", "dh", "dx", "eh", "el", "em",
        "en", "er", "ey", "f",  "g",  "hh", "hv",  "ih", "iy", "jh", "k", "l",  "m",  "n",  "nx", "ng",
        "ow", "oy", "p",  "r",  "s",  "sh", "t",   "th", "uh", "uw", "v", "w",  "y",  "z",  "zh"};
    return phones;
}

// A stand-in word of letters only, so the synthesiser reads it as one word (digits would be spoken).
std::string SoundWord(size_t line, size_t piece) {
    auto letters = [](size_t number) {
        std::string text;
        do {
            text += static_cast<char>('a' + number % 10);
            number /= 10;
        } while (number > 0);
        return text;
    };
    return SoundWordPrefix + letters(line) + "x" + letters(piece);
}

std::string SchemeString(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') result += '\\';
        result += c;
    }
    return result + "\"";
}

// The characters of a UTF-8 text, each kept as its bytes.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> result;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

struct EspeakCollector {
    std::vector<short> samples;
    std::vector<std::pair<int, std::pair<int, int>>> words;  // audio ms, (first character, length)
};

int CollectEspeak(short* wave, int count, espeak_EVENT* events) {
    auto* collector = static_cast<EspeakCollector*>(events->user_data);
    if (wave != nullptr && count > 0) collector->samples.insert(collector->samples.end(), wave, wave + count);
    for (auto* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        if (event->type == espeakEVENT_WORD) {
            collector->words.push_back({event->audio_position, {event->text_position, event->length}});
        }
    }
    return 0;
}

}  // namespace

std::vector<SpeechPiece> ParseSpokenLine(const std::string& line, bool english) {
    std::vector<SpeechPiece> pieces;
    size_t at = 0;
    while (at < line.size()) {
        auto open = line.find('{', at);
        if (open == std::string::npos) {
            pieces.push_back(SpeechPiece{line.substr(at), {}});
            break;
        }
        if (open > at) pieces.push_back(SpeechPiece{line.substr(at, open - at), {}});
        auto close = line.find('}', open);
        if (close == std::string::npos) throw std::invalid_argument("a { has no closing }");
        auto inner = line.substr(open + 1, close - open - 1);
        auto bar = inner.find('|');
        if (bar == std::string::npos) throw std::invalid_argument("write a sound as {written|phonemes}");
        SpeechPiece piece{inner.substr(0, bar), inner.substr(bar + 1)};
        if (piece.phonemes.find_first_not_of(' ') == std::string::npos) {
            throw std::invalid_argument("{" + inner + "} gives no phonemes");
        }
        if (english) {
            std::istringstream phones(piece.phonemes);
            std::string phone;
            while (phones >> phone) {
                if (!FestivalPhones().contains(phone)) {
                    throw std::invalid_argument("'" + phone + "' is no English phone (aa ae ah ... zh)");
                }
            }
        }
        pieces.push_back(std::move(piece));
        at = close + 1;
    }
    return pieces;
}

std::string WrittenText(const std::string& line) {
    std::string text;
    for (const auto& piece : ParseSpokenLine(line, false)) text += piece.text;
    return text;
}

std::vector<SpokenLine> SpeakEnglish(const std::vector<std::string>& lines, const std::filesystem::path& workFolder) {
    std::ostringstream script;
    script << "(" << FestivalVoice << ")\n"
           << "(define (bake-line index text wave)\n"
              "  (let ((utt (utt.synth (eval (list 'Utterance 'Text text)))))\n"
              "    (utt.save.wave utt wave 'riff)\n"
              "    (mapcar (lambda (w) (format t \"%d\\t%s\\t%f\\t%f\\n\" index (item.name w)\n"
              "                                (item.feat w 'word_start) (item.feat w 'word_end)))\n"
              "            (utt.relation.items utt 'Word))))\n";
    std::map<std::string, std::string> soundWords;  // stand-in word -> written text
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string spoken;
        auto pieces = ParseSpokenLine(lines[i], true);
        for (size_t k = 0; k < pieces.size(); ++k) {
            if (pieces[k].phonemes.empty()) {
                spoken += pieces[k].text;
                continue;
            }
            auto word = SoundWord(i, k);
            soundWords[word] = pieces[k].text;
            script << fmt::format("(lex.add.entry '(\"{}\" nil ((({}) 1))))\n", word, pieces[k].phonemes);
            spoken += " " + word + " ";
        }
        script << fmt::format("(bake-line {} {} \"line{}.wav\")\n", i, SchemeString(spoken), i);
    }
    WriteFileAtomically(workFolder / "lines.scm", script.str());
    auto result = RunProgram({"festival", "-b", "lines.scm"}, workFolder);
    if (result.exitCode != 0) {
        throw std::runtime_error(fmt::format("festival failed ({}): {}", result.exitCode, result.errors));
    }
    std::vector<SpokenLine> spoken(lines.size());
    std::istringstream words(result.output);
    std::string row;
    while (std::getline(words, row)) {
        std::istringstream fields(row);
        std::string index, word, start, end;
        if (!std::getline(fields, index, '\t') || !std::getline(fields, word, '\t') ||
            !std::getline(fields, start, '\t') || !std::getline(fields, end, '\t')) {
            continue;
        }
        auto at = std::stoul(index);
        if (auto written = soundWords.find(word); written != soundWords.end()) word = written->second;
        if (at < spoken.size()) spoken[at].words.push_back(WordTime{word, std::stod(start), std::stod(end)});
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        auto wave = workFolder / fmt::format("line{}.wav", i);
        if (!std::filesystem::exists(wave)) {
            throw std::runtime_error(fmt::format("festival made no sound for \"{}\": {}", lines[i], result.errors));
        }
        spoken[i].sound = ReadWave(wave);
    }
    return spoken;
}

std::vector<SpokenLine> SpeakWithEspeak(const std::vector<std::string>& lines, const std::string& language) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    static int rate = 0;
    if (rate <= 0) {
        rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0) throw std::runtime_error("cannot start eSpeak NG");
        espeak_SetSynthCallback(CollectEspeak);
    }
    if (espeak_SetVoiceByName(language.c_str()) != EE_OK) {
        throw std::runtime_error(fmt::format("eSpeak NG has no voice for '{}'", language));
    }
    std::vector<SpokenLine> spoken;
    for (const auto& source : lines) {
        // Phoneme parts go in as [[...]]; a word found inside one reads as its written text.
        std::string line;
        std::vector<std::pair<std::pair<size_t, size_t>, std::string>> soundSpans;  // characters, written
        for (const auto& piece : ParseSpokenLine(source, false)) {
            if (piece.phonemes.empty()) {
                line += piece.text;
                continue;
            }
            auto first = Characters(line).size();
            line += " [[" + piece.phonemes + "]] ";
            soundSpans.push_back({{first, Characters(line).size()}, piece.text});
        }
        EspeakCollector collector;
        auto status = espeak_Synth(line.c_str(), line.size() + 1, 0, POS_CHARACTER, 0,
                                   espeakCHARS_UTF8 | espeakPHONEMES, nullptr, &collector);
        if (status != EE_OK) throw std::runtime_error(fmt::format("eSpeak NG cannot say \"{}\"", source));
        SpokenLine result;
        result.sound.rate = rate;
        result.sound.samples.reserve(collector.samples.size());
        for (short sample : collector.samples) result.sound.samples.push_back(static_cast<float>(sample / 32768.0));
        auto characters = Characters(line);
        double total = result.sound.Duration();
        for (size_t i = 0; i < collector.words.size(); ++i) {
            auto [milliseconds, span] = collector.words[i];
            std::string word;
            auto character = static_cast<size_t>(std::max(0, span.first - 1));
            auto sound = std::find_if(soundSpans.begin(), soundSpans.end(), [&](const auto& item) {
                return character >= item.first.first && character < item.first.second;
            });
            if (sound != soundSpans.end()) {
                word = sound->second;
            } else {
                for (int k = span.first - 1;
                     k >= 0 && k < span.first - 1 + span.second && k < static_cast<int>(characters.size()); ++k) {
                    word += characters[static_cast<size_t>(k)];
                }
            }
            double start = milliseconds / 1000.0;
            double end = i + 1 < collector.words.size() ? collector.words[i + 1].first / 1000.0 : total;
            result.words.push_back(WordTime{word, start, end});
        }
        spoken.push_back(std::move(result));
    }
    return spoken;
}

std::vector<WordTime> EstimateWords(const std::string& written, double duration) {
    std::vector<std::pair<std::string, size_t>> words;
    size_t total = 0;
    std::istringstream stream(written);
    std::string token;
    while (stream >> token) {
        // Punctuation is not said; a word of only punctuation is no word.
        std::string word;
        for (char c : token) {
            if (!std::ispunct(static_cast<unsigned char>(c)) || c == '\'') word += c;
        }
        if (word.empty()) continue;
        auto length = Characters(word).size();
        words.emplace_back(word, length);
        total += length;
    }
    std::vector<WordTime> result;
    double at = 0;
    for (const auto& [word, length] : words) {
        double end = at + duration * static_cast<double>(length) / static_cast<double>(total);
        result.push_back(WordTime{word, at, end});
        at = end;
    }
    if (!result.empty()) result.back().end = duration;
    return result;
}

void TidySpokenLine(SpokenLine& line) {
    double removed = TrimSilence(line.sound);
    double duration = line.sound.Duration();
    double previousEnd = 0;
    for (auto& word : line.words) {
        word.start = previousEnd;
        word.end = std::clamp(word.end - removed, word.start, duration);
        previousEnd = word.end;
    }
    if (!line.words.empty()) line.words.back().end = duration;
}

}  // namespace content_baker
