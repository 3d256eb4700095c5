#include "tools/content/speech.hpp"

#include <espeak-ng/speak_lib.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "tools/content/atomic_file.hpp"
#include "tools/content/child_process.hpp"

namespace content_baker {
namespace {

constexpr const char* FestivalVoice = "voice_cmu_us_slt_arctic_hts";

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

std::vector<SpokenLine> SpeakEnglish(const std::vector<std::string>& lines, const std::filesystem::path& workFolder) {
    std::ostringstream script;
    script << "(" << FestivalVoice << ")\n"
           << "(define (bake-line index text wave)\n"
              "  (let ((utt (utt.synth (eval (list 'Utterance 'Text text)))))\n"
              "    (utt.save.wave utt wave 'riff)\n"
              "    (mapcar (lambda (w) (format t \"%d\\t%s\\t%f\\t%f\\n\" index (item.name w)\n"
              "                                (item.feat w 'word_start) (item.feat w 'word_end)))\n"
              "            (utt.relation.items utt 'Word))))\n";
    for (size_t i = 0; i < lines.size(); ++i) {
        script << fmt::format("(bake-line {} {} \"line{}.wav\")\n", i, SchemeString(lines[i]), i);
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
    for (const auto& line : lines) {
        EspeakCollector collector;
        auto status =
            espeak_Synth(line.c_str(), line.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &collector);
        if (status != EE_OK) throw std::runtime_error(fmt::format("eSpeak NG cannot say \"{}\"", line));
        SpokenLine result;
        result.sound.rate = rate;
        result.sound.samples.reserve(collector.samples.size());
        for (short sample : collector.samples) result.sound.samples.push_back(static_cast<float>(sample / 32768.0));
        auto characters = Characters(line);
        double total = result.sound.Duration();
        for (size_t i = 0; i < collector.words.size(); ++i) {
            auto [milliseconds, span] = collector.words[i];
            std::string word;
            for (int k = span.first - 1;
                 k >= 0 && k < span.first - 1 + span.second && k < static_cast<int>(characters.size()); ++k) {
                word += characters[static_cast<size_t>(k)];
            }
            double start = milliseconds / 1000.0;
            double end = i + 1 < collector.words.size() ? collector.words[i + 1].first / 1000.0 : total;
            result.words.push_back(WordTime{word, start, end});
        }
        spoken.push_back(std::move(result));
    }
    return spoken;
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
