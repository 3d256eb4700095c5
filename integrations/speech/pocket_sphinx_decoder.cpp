/*
 * Turns 16-bit samples into text through PocketSphinx, whose functions are called by pointers
 * looked up at run time. The constructor checks the model folder, gets the shared SphinxLibrary,
 * then builds a configuration and from it a decoder. A turn then runs StartUtterance, Process for
 * each block and EndUtterance, with Hypothesis readable along the way or afterwards. A mutex
 * guards the loading of the library but not the calls on a decoder, so one thread at a time must
 * use it.
 */
#include "integrations/speech/pocket_sphinx_decoder.hpp"

#include <dlfcn.h>
#include <pocketsphinx.h>

#include <mutex>
#include <stdexcept>

namespace integrations {

namespace {

// Names inside the model folder: with the default folder the acoustic model is
// /usr/share/pocketsphinx/model/en-us/en-us, a directory within one of the same name.
constexpr const char* AcousticModel = "en-us";
constexpr const char* LanguageModel = "en-us.lm.bin";
constexpr const char* Dictionary = "cmudict-en-us.dict";

// The recognizer's library, mapped in by the first decoder made rather than at the program's start:
// with the numeric libraries it draws in, it holds a megabyte that only the games that listen need.
// Once loaded it stays for the rest of the run.
class SphinxLibrary {
public:
    // Each pointer takes its type from the header's declaration; decltype does not evaluate its
    // operand, so no link-time reference to the library arises.
    decltype(&cmd_ln_init) initConfig = nullptr;
    decltype(&cmd_ln_free_r) freeConfig = nullptr;
    decltype(&ps_args) arguments = nullptr;
    decltype(&ps_init) initDecoder = nullptr;
    decltype(&ps_free) freeDecoder = nullptr;
    decltype(&ps_start_utt) startUtterance = nullptr;
    decltype(&ps_process_raw) processRaw = nullptr;
    decltype(&ps_get_hyp) hypothesis = nullptr;
    decltype(&ps_end_utt) endUtterance = nullptr;

    // Throws std::runtime_error, naming what failed, when the library or one of its functions is missing.
    static const SphinxLibrary& Get() {
        static std::mutex loading;
        static const SphinxLibrary* loaded = nullptr;
        std::lock_guard lock(loading);
        // When the constructor throws, `loaded` stays null and the next call tries again.
        if (!loaded) loaded = new SphinxLibrary(PELLO_POCKETSPHINX_LIBRARY);
        return *loaded;
    }

private:
    // RTLD_NOW resolves the library's undefined functions here, so an absent dependency fails the
    // load rather than a later call in mid-speech.
    explicit SphinxLibrary(const char* name) : _handle(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
        if (!_handle)
            throw std::runtime_error(std::string("the speech recognizer's library does not load: ") + dlerror());
        try {
            Find(initConfig, "cmd_ln_init");
            Find(freeConfig, "cmd_ln_free_r");
            Find(arguments, "ps_args");
            Find(initDecoder, "ps_init");
            Find(freeDecoder, "ps_free");
            Find(startUtterance, "ps_start_utt");
            Find(processRaw, "ps_process_raw");
            Find(hypothesis, "ps_get_hyp");
            Find(endUtterance, "ps_end_utt");
        } catch (...) {
            // No destructor runs for an object whose constructor throws, so the handle is closed
            // here.
            dlclose(_handle);
            throw;
        }
    }

    template <class Function>
    void Find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(_handle, name));
        if (!function) throw std::runtime_error(std::string("the speech recognizer's library lacks ") + name);
    }

    void* _handle;
};

}  // namespace

struct PocketSphinxDecoder::Decoder {
    const SphinxLibrary& library = SphinxLibrary::Get();
    cmd_ln_t* config = nullptr;
    ps_decoder_t* decoder = nullptr;
    // Also runs when the PocketSphinxDecoder constructor throws halfway, so either pointer may
    // still be null.
    ~Decoder() {
        if (decoder) library.freeDecoder(decoder);
        if (config) library.freeConfig(config);
    }
};

std::filesystem::path PocketSphinxDecoder::DefaultModelFolder() { return "/usr/share/pocketsphinx/model/en-us"; }

bool PocketSphinxDecoder::IsModelInstalled(const std::filesystem::path& folder) {
    return std::filesystem::is_directory(folder / AcousticModel) && std::filesystem::exists(folder / LanguageModel) &&
           std::filesystem::exists(folder / Dictionary);
}

PocketSphinxDecoder::PocketSphinxDecoder(const std::filesystem::path& folder) {
    if (!IsModelInstalled(folder)) throw std::runtime_error("no speech model in " + folder.string());
    _decoder = std::make_unique<Decoder>();
    const SphinxLibrary& library = _decoder->library;
    // These strings must outlive the initConfig call, which is given pointers into them.
    auto hmm = (folder / AcousticModel).string();
    auto lm = (folder / LanguageModel).string();
    auto dict = (folder / Dictionary).string();
    // The library's own chatter would flood the console.
    _decoder->config = library.initConfig(nullptr, library.arguments(), TRUE, "-hmm", hmm.c_str(), "-lm", lm.c_str(),
                                          "-dict", dict.c_str(), "-logfn", "/dev/null", nullptr);
    if (!_decoder->config) throw std::runtime_error("the speech model's settings are refused");
    _decoder->decoder = library.initDecoder(_decoder->config);
    if (!_decoder->decoder) throw std::runtime_error("the speech model does not load from " + folder.string());
}

PocketSphinxDecoder::~PocketSphinxDecoder() = default;

void PocketSphinxDecoder::StartUtterance() {
    if (_inUtterance) EndUtterance();
    if (_decoder->library.startUtterance(_decoder->decoder) < 0)
        throw std::runtime_error("the recognizer cannot start listening");
    // Set only after success: following a failed start, Process drops its samples.
    _inUtterance = true;
}

void PocketSphinxDecoder::Process(std::span<const int16_t> samples) {
    if (!_inUtterance || samples.empty()) return;
    // The size counts samples, not bytes. The two flags ask for the search to run now and say that
    // this block is not the whole utterance.
    _decoder->library.processRaw(_decoder->decoder, samples.data(), samples.size(), FALSE, FALSE);
}

std::string PocketSphinxDecoder::Hypothesis() const {
    int32 score = 0;
    const char* hypothesis = _decoder->library.hypothesis(_decoder->decoder, &score);
    // The library returns null when it has no hypothesis; otherwise the text belongs to the
    // decoder, so it is copied.
    return hypothesis ? std::string(hypothesis) : std::string();
}

void PocketSphinxDecoder::EndUtterance() {
    if (!_inUtterance) return;
    _decoder->library.endUtterance(_decoder->decoder);
    _inUtterance = false;
}

}  // namespace integrations
