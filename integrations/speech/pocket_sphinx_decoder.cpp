#include "integrations/speech/pocket_sphinx_decoder.hpp"

#include <pocketsphinx.h>

#include <stdexcept>

namespace integrations {

namespace {

constexpr const char* AcousticModel = "en-us";
constexpr const char* LanguageModel = "en-us.lm.bin";
constexpr const char* Dictionary = "cmudict-en-us.dict";

}  // namespace

struct PocketSphinxDecoder::Decoder {
    cmd_ln_t* config = nullptr;
    ps_decoder_t* decoder = nullptr;
    ~Decoder() {
        if (decoder) ps_free(decoder);
        if (config) cmd_ln_free_r(config);
    }
};

std::filesystem::path PocketSphinxDecoder::DefaultModelFolder() { return "/usr/share/pocketsphinx/model/en-us"; }

bool PocketSphinxDecoder::IsModelInstalled(const std::filesystem::path& folder) {
    return std::filesystem::is_directory(folder / AcousticModel) && std::filesystem::exists(folder / LanguageModel) &&
           std::filesystem::exists(folder / Dictionary);
}

PocketSphinxDecoder::PocketSphinxDecoder(const std::filesystem::path& folder) : _decoder(std::make_unique<Decoder>()) {
    if (!IsModelInstalled(folder)) throw std::runtime_error("no speech model in " + folder.string());
    auto hmm = (folder / AcousticModel).string();
    auto lm = (folder / LanguageModel).string();
    auto dict = (folder / Dictionary).string();
    // The library's own chatter would flood the console.
    _decoder->config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-lm", lm.c_str(), "-dict",
                                   dict.c_str(), "-logfn", "/dev/null", nullptr);
    if (!_decoder->config) throw std::runtime_error("the speech model's settings are refused");
    _decoder->decoder = ps_init(_decoder->config);
    if (!_decoder->decoder) throw std::runtime_error("the speech model does not load from " + folder.string());
}

PocketSphinxDecoder::~PocketSphinxDecoder() = default;

void PocketSphinxDecoder::StartUtterance() {
    if (_inUtterance) EndUtterance();
    if (ps_start_utt(_decoder->decoder) < 0) throw std::runtime_error("the recognizer cannot start listening");
    _inUtterance = true;
}

void PocketSphinxDecoder::Process(std::span<const int16_t> samples) {
    if (!_inUtterance || samples.empty()) return;
    ps_process_raw(_decoder->decoder, samples.data(), samples.size(), FALSE, FALSE);
}

std::string PocketSphinxDecoder::Hypothesis() const {
    int32 score = 0;
    const char* hypothesis = ps_get_hyp(_decoder->decoder, &score);
    return hypothesis ? std::string(hypothesis) : std::string();
}

void PocketSphinxDecoder::EndUtterance() {
    if (!_inUtterance) return;
    ps_end_utt(_decoder->decoder);
    _inUtterance = false;
}

}  // namespace integrations
