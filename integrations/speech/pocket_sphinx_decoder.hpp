#pragma once
// Offline recognition of 16 kHz, 16-bit mono speech with the installed US English model. Loading
// takes a while, so callers make it at first use, off the main thread where they can.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace integrations {

class PocketSphinxDecoder final {
public:
    static constexpr int SampleRate = 16000;

    static std::filesystem::path DefaultModelFolder();
    static bool IsModelInstalled(const std::filesystem::path& folder = DefaultModelFolder());

    // Throws std::runtime_error when the model does not load.
    explicit PocketSphinxDecoder(const std::filesystem::path& folder = DefaultModelFolder());
    ~PocketSphinxDecoder();
    PocketSphinxDecoder(const PocketSphinxDecoder&) = delete;
    PocketSphinxDecoder& operator=(const PocketSphinxDecoder&) = delete;

    void StartUtterance();
    void Process(std::span<const int16_t> samples);
    // The best hypothesis so far, lower case, words separated by one space; empty when none.
    std::string Hypothesis() const;
    void EndUtterance();

private:
    struct Decoder;
    std::unique_ptr<Decoder> _decoder;
    bool _inUtterance = false;
};

}  // namespace integrations
