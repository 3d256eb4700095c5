/*
 * Turns voice lines into audio with a time for each word. ParseSpokenLine splits a line into plain
 * text and {written|phonemes} parts; SpeakEnglish puts all lines into one generated Scheme script
 * for a single festival run, while SpeakWithEspeak has SpeakAlone start a child process for each
 * line. That child runs RunLineSpeaker and answers over a pipe with a size and a block of raw
 * bytes, which SpeakLine builds and ParseReply takes apart, so the two must agree on order and
 * types. Both routes turn the sounds they had to spell differently back into the written text.
 * TidySpokenLine and EstimateWords work on words and durations alone, without a synthesiser.
 */
#include "tools/content/speech.hpp"

#include <espeak-ng/speak_lib.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/content/atomic_file.hpp"
#include "tools/content/child_process.hpp"

// POSIX leaves this declaration to the program. SpeakAlone passes it on so that the child gets the
// same environment.
extern char** environ;

namespace content_baker {
namespace {

constexpr const char* FestivalVoice = "voice_cmu_us_slt_arctic_hts";
constexpr const char* SoundWordPrefix = "pellosound";

// The English voice's phones.
const std::set<std::string>& FestivalPhones() {
    // Built once, on the first call, and only read after that.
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

// Quotes a text as a Scheme string. Without the backslashes a quotation mark in a voice line would
// end the string early and break the script.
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
        // The first byte gives the length: é starts with 0xC3, which is below 0xE0, so it takes
        // two bytes. substr stops at the end of the text, so a last character that is cut short
        // comes out as the bytes that are left.
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

// A word the synthesiser reports: where it starts in the audio, and its characters in the line.
struct EspeakWord {
    // Crosses the pipe as raw memory, so the struct must stay plain data and have the same layout
    // in the line speaker and in the program that reads its reply.
    int32_t milliseconds = 0;
    int32_t firstCharacter = 0;  // counted from 1
    int32_t length = 0;
};

// Reaches the callback as user_data and fills up over the several calls that one espeak_Synth
// makes.
struct EspeakCollector {
    std::vector<short> samples;
    std::vector<EspeakWord> words;
};

// eSpeak NG calls this with one chunk of audio after another, and with a null wave at the end, so
// samples are appended and null is skipped. The event list is closed by a terminator, not a count.
// Returning 0 tells it to go on; 1 would stop the speech.
int CollectEspeak(short* wave, int count, espeak_EVENT* events) {
    auto* collector = static_cast<EspeakCollector*>(events->user_data);
    if (wave != nullptr && count > 0) collector->samples.insert(collector->samples.end(), wave, wave + count);
    for (auto* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        if (event->type == espeakEVENT_WORD) {
            collector->words.push_back({event->audio_position, event->text_position, event->length});
        }
    }
    return 0;
}

// What a synthesising child sends back: its status, the sample rate, then the samples and the
// words, each list after its count.
struct EspeakReply {
    int32_t status = 0;  // 0: spoken; 1: no voice for the language; 2: the line cannot be said; 3: no start
    int32_t rate = 0;
    std::vector<short> samples;
    std::vector<EspeakWord> words;
};

// Copies memory as it stands, in the machine's own byte order, which will do because both ends of
// the pipe run on the same machine.
template <typename T>
void Append(std::string& bytes, const T* items, size_t count) {
    bytes.append(reinterpret_cast<const char*>(items), count * sizeof(T));
}

// A pipe may take only part of the data at a time, so this goes on from where write stopped, and
// tries again after a signal.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        auto written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Returns false if the data ends before `size` bytes have come; that is how SpeakAlone notices a
// child that died halfway.
bool ReadAll(int fd, char* data, size_t size) {
    while (size > 0) {
        auto got = read(fd, data, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// A fresh synthesiser says one line: the body of the line speaker (RunLineSpeaker).
std::string SpeakLine(const std::string& line, const std::string& language) {
    EspeakReply reply;
    EspeakCollector collector;
    // In synchronous mode espeak_Synth returns only once the whole line has gone through the
    // callback, so the collector is complete when it is read below. DONT_EXIT makes missing voice
    // data come back as a failure here instead of ending the process, so status 3 can still be
    // sent.
    reply.rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (reply.rate <= 0) {
        reply.status = 3;
    } else {
        // The callback must be set before espeak_Synth. There, the size counts the closing null
        // byte, and espeakPHONEMES makes [[...]] read as phonemes instead of text.
        espeak_SetSynthCallback(CollectEspeak);
        if (espeak_SetVoiceByName(language.c_str()) != EE_OK) {
            reply.status = 1;
        } else if (espeak_Synth(line.c_str(), line.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakPHONEMES,
                                nullptr, &collector) != EE_OK) {
            reply.status = 2;
        }
    }
    std::string bytes;
    uint64_t sampleCount = collector.samples.size();
    uint64_t wordCount = collector.words.size();
    // The order here is the format ParseReply expects. Three samples and one word make 4 + 4 + 8 +
    // 6 + 8 + 12 = 42 bytes. A failed line is sent in the same form, so the reader checks the
    // status only after parsing.
    Append(bytes, &reply.status, 1);
    Append(bytes, &reply.rate, 1);
    Append(bytes, &sampleCount, 1);
    Append(bytes, collector.samples.data(), collector.samples.size());
    Append(bytes, &wordCount, 1);
    Append(bytes, collector.words.data(), collector.words.size());
    return bytes;
}

// Copies `count` items out of the bytes and moves `at` past them; on false `at` stays put. `at`
// never passes the end, so the subtraction can't wrap, and dividing the rest avoids the overflow
// that count * sizeof(T) could have with a huge count.
template <typename T>
bool Take(const std::string& bytes, size_t& at, T* items, size_t count) {
    if (count > (bytes.size() - at) / sizeof(T)) return false;
    // An empty list may have no storage at all, and memcpy takes no null pointer even for nothing.
    if (count == 0) return true;
    // The position need not suit T's alignment: after three samples the word count starts at byte
    // 22. Hence a copy and not a cast pointer.
    std::memcpy(items, bytes.data() + at, count * sizeof(T));
    at += count * sizeof(T);
    return true;
}

// Reads what SpeakLine wrote, in the same order. Gives nothing if the bytes run out early or if
// some are left over.
std::optional<EspeakReply> ParseReply(const std::string& bytes) {
    EspeakReply reply;
    size_t at = 0;
    uint64_t count = 0;
    if (!Take(bytes, at, &reply.status, 1) || !Take(bytes, at, &reply.rate, 1) || !Take(bytes, at, &count, 1))
        return std::nullopt;
    // Checked before resize, so that a garbled count is turned down rather than asking for a huge
    // block of memory.
    if (count > bytes.size() / sizeof(short)) return std::nullopt;
    reply.samples.resize(count);
    // `count` is used for the samples first and then overwritten with the number of words; ||
    // keeps that order.
    if (!Take(bytes, at, reply.samples.data(), count) || !Take(bytes, at, &count, 1)) return std::nullopt;
    if (count > bytes.size() / sizeof(EspeakWord)) return std::nullopt;
    reply.words.resize(count);
    if (!Take(bytes, at, reply.words.data(), count) || at != bytes.size()) return std::nullopt;
    return reply;
}

// The line speaker's program: beside the program running, as the build puts them.
std::filesystem::path LineSpeakerProgram() {
    std::error_code error;
    // On Linux this link leads to the file of the running program.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw std::runtime_error(fmt::format("cannot find the line speaker: {}", error.message()));
    return self.parent_path() / LineSpeakerName;
}

// The synthesiser carries state from one utterance to the next (pitch, phase, filters), so a line
// would sound a little different after another line or language. Each line is therefore said by a
// fresh synthesiser in a process of its own, which makes it the same whatever was baked before it.
// That process is a program started afresh, not a copy of this one: a copy of a process whose other
// threads hold a lock (the allocator's) would wait on it for ever.
EspeakReply SpeakAlone(const std::string& line, const std::string& language, const std::string& source) {
    // Looked up on the first call only; if that throws, the next call tries again.
    static const std::filesystem::path program = LineSpeakerProgram();
    int output[2];
    // Close-on-exec keeps both ends out of children that other threads start meanwhile. One that
    // held the write end would keep this pipe open, and the read below would not see its end.
    if (pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error(fmt::format("cannot start eSpeak NG: {}", std::strerror(errno)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The copy on descriptor 1 does not carry close-on-exec, so it is the one end the speaker
    // keeps: its standard output.
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    // The line goes as an argument: a speaker that ended before it read a pipe would have the write
    // end this program with a broken pipe.
    std::vector<std::string> arguments{program.string(), language, line};
    // These pointers lead into `arguments`, which must stay unchanged until posix_spawn returns.
    // The null closes the list.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this process's own write end still open, a child that died would never show up as the
    // end of the data, and ReadAll would wait for ever.
    close(output[1]);
    if (started != 0) {
        close(output[0]);
        throw std::runtime_error(
            fmt::format("cannot start eSpeak NG ({}): {}", program.string(), std::strerror(started)));
    }
    // The size comes first and must be below 4 GiB, so a garbled one does not lead to a giant
    // allocation.
    uint64_t size = 0;
    std::string bytes;
    bool received = ReadAll(output[0], reinterpret_cast<char*>(&size), sizeof size) && size < (uint64_t{1} << 32);
    if (received) {
        bytes.resize(size);
        received = ReadAll(output[0], bytes.data(), bytes.size());
    }
    // Closed before the wait: if reading was given up early, a child still writing gets a broken
    // pipe and ends, where otherwise both would wait for each other.
    close(output[0]);
    int status = 0;
    // Collects the child so that no zombie remains. Its exit status is not looked at; the reply
    // alone decides.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    auto reply = received ? ParseReply(bytes) : std::nullopt;
    if (!reply) throw std::runtime_error(fmt::format("eSpeak NG stopped while saying \"{}\"", source));
    switch (reply->status) {
        case 0:
            return std::move(*reply);
        case 1:
            throw std::runtime_error(fmt::format("eSpeak NG has no voice for '{}'", language));
        case 3:
            throw std::runtime_error("cannot start eSpeak NG");
        default:
            throw std::runtime_error(fmt::format("eSpeak NG cannot say \"{}\"", source));
    }
}

}  // namespace

// Speaks the whole line before it writes anything, then sends the size and the bytes. A line that
// could not be said still returns 0, as the reply carries that news; 1 means the reply itself
// could not be written.
int RunLineSpeaker(const std::string& language, const std::string& line, int outputFd) {
    std::string bytes = SpeakLine(line, language);
    uint64_t size = bytes.size();
    bool sent = WriteAll(outputFd, reinterpret_cast<const char*>(&size), sizeof size) &&
                WriteAll(outputFd, bytes.data(), bytes.size());
    return sent ? 0 : 1;
}

// "says {a|ae}." becomes "says ", then "a" with phonemes "ae", then ".". Text between parts keeps
// its spaces, and an empty line gives no pieces.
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
        // Callers take empty phonemes to mean plain text, so a part without any must not get
        // through.
        if (piece.phonemes.find_first_not_of(' ') == std::string::npos) {
            throw std::invalid_argument("{" + inner + "} gives no phonemes");
        }
        // SpeakEnglish puts the phones into its script without quoting, so only names from the
        // list may pass. "k ae t" is checked as three phones.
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

// Phones are not checked here, but a malformed {...} still throws.
std::string WrittenText(const std::string& line) {
    std::string text;
    for (const auto& piece : ParseSpokenLine(line, false)) text += piece.text;
    return text;
}

std::vector<SpokenLine> SpeakEnglish(const std::vector<std::string>& lines, const std::filesystem::path& workFolder) {
    std::ostringstream script;
    // bake-line speaks one text, saves it as a wave file and prints a row for each word: line
    // index, word, start and end, separated by tabs. The loop over result.output further down
    // relies on that layout.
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
        // Output that doesn't have the four fields is not a word row and is passed over.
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
        // Festival can exit with 0 and still leave a line out. The check needs a work folder that
        // starts empty, or an old file would pass for this line's sound.
        if (!std::filesystem::exists(wave)) {
            throw std::runtime_error(fmt::format("festival made no sound for \"{}\": {}", lines[i], result.errors));
        }
        spoken[i].sound = ReadWave(wave);
    }
    return spoken;
}

std::vector<SpokenLine> SpeakWithEspeak(const std::vector<std::string>& lines, const std::string& language) {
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
            // Spans count characters from 0, end excluded. After "says " the part {a|ae} adds "
            // [[ae]] ", so its span is 5 to 13; a word reported at character 9, counted from 1, is
            // index 8 and reads as "a".
            auto first = Characters(line).size();
            line += " [[" + piece.phonemes + "]] ";
            soundSpans.push_back({{first, Characters(line).size()}, piece.text});
        }
        auto reply = SpeakAlone(line, language, source);
        SpokenLine result;
        result.sound.rate = reply.rate;
        result.sound.samples.reserve(reply.samples.size());
        // Scales 16-bit samples to -1 up to just under 1: 16384 becomes 0.5.
        for (short sample : reply.samples) result.sound.samples.push_back(static_cast<float>(sample / 32768.0));
        auto characters = Characters(line);
        double total = result.sound.Duration();
        for (size_t i = 0; i < reply.words.size(); ++i) {
            const auto& said = reply.words[i];
            std::string word;
            auto character = static_cast<size_t>(std::max(0, said.firstCharacter - 1));
            auto sound = std::find_if(soundSpans.begin(), soundSpans.end(), [&](const auto& item) {
                return character >= item.first.first && character < item.first.second;
            });
            if (sound != soundSpans.end()) {
                word = sound->second;
            } else {
                for (int k = said.firstCharacter - 1;
                     k >= 0 && k < said.firstCharacter - 1 + said.length && k < static_cast<int>(characters.size());
                     ++k) {
                    word += characters[static_cast<size_t>(k)];
                }
            }
            double start = said.milliseconds / 1000.0;
            // eSpeak NG reports only where words start, so each lasts until the next one. Starts
            // at 0 and 400 ms in a 1 s clip give 0 to 0.4 and 0.4 to 1.
            double end = i + 1 < reply.words.size() ? reply.words[i + 1].milliseconds / 1000.0 : total;
            result.words.push_back(WordTime{word, start, end});
        }
        spoken.push_back(std::move(result));
    }
    return spoken;
}

// "Hi there!" over 1.4 s has 2 + 5 characters, so the words get 0 to 0.4 and 0.4 to 1.4. Text
// without words gives an empty list.
std::vector<WordTime> EstimateWords(const std::string& written, double duration) {
    std::vector<std::pair<std::string, size_t>> words;
    size_t total = 0;
    std::istringstream stream(written);
    std::string token;
    while (stream >> token) {
        // Punctuation is not said; a word of only punctuation is no word.
        std::string word;
        // The apostrophe stays, so "don't" remains whole.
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
        // `total` can't be 0 here, since words without characters were dropped above.
        double end = at + duration * static_cast<double>(length) / static_cast<double>(total);
        result.push_back(WordTime{word, at, end});
        at = end;
    }
    // Rounding in the sums may miss the clip's end by a hair, so the last word is set to it.
    if (!result.empty()) result.back().end = duration;
    return result;
}

void TidySpokenLine(SpokenLine& line) {
    double removed = TrimSilence(line.sound);
    double duration = line.sound.Duration();
    double previousEnd = 0;
    for (auto& word : line.words) {
        word.start = previousEnd;
        // With 0.2 s removed, ends at 0.5 and 0.9 become 0.3 and 0.7. The clamp needs start <=
        // duration, which holds because each start is 0 or an end clamped before; a word that
        // falls wholly into the trimmed part shrinks to no length.
        word.end = std::clamp(word.end - removed, word.start, duration);
        previousEnd = word.end;
    }
    if (!line.words.empty()) line.words.back().end = duration;
}

}  // namespace content_baker
