/*
 * Turns a sentence into 16-bit samples by running the text2wave command on it, reading back the
 * WAV file it writes and resampling that linearly to the decoder's rate.
 */
#pragma once

#include "integrations/speech/pocket_sphinx_decoder.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace integrations {

// Speech synthesised to a WAV file and brought to the recognizer's rate.
inline std::vector<int16_t> Synthesize(const std::string& text) {
    // The process id in the name keeps test processes that run side by side from overwriting each
    // other's file.
    auto path = std::filesystem::temp_directory_path() / fmt::format("speech-{}.wav", ::getpid());
    auto command = fmt::format("echo '{}' | text2wave -eval '(voice_cmu_us_slt_arctic_hts)' -F {} -o '{}' 2>/dev/null",
                               text, PocketSphinxDecoder::SampleRate, path.string());
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the speech synthesiser failed");
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // A canonical WAV: rate at byte 24, samples after the "data" chunk's header.
    uint32_t rate = 0;
    std::memcpy(&rate, bytes.data() + 24, sizeof(rate));
    std::string all(bytes.begin(), bytes.end());
    // Skips the four letters of the id and the four-byte chunk size after them.
    size_t data = all.find("data") + 8;
    std::vector<int16_t> source((bytes.size() - data) / 2);
    std::memcpy(source.data(), bytes.data() + data, source.size() * 2);
    std::vector<int16_t> samples;
    double step = static_cast<double>(rate) / PocketSphinxDecoder::SampleRate;
    // Stopping one short keeps index + 1 inside the source, so an empty or one-sample source gives
    // no samples. At 1.25 the result is 0.75 of sample 1 plus 0.25 of sample 2.
    for (double at = 0; at + 1 < static_cast<double>(source.size()); at += step) {
        auto index = static_cast<size_t>(at);
        double part = at - static_cast<double>(index);
        samples.push_back(static_cast<int16_t>(source[index] * (1 - part) + source[index + 1] * part));
    }
    return samples;
}

}  // namespace integrations
