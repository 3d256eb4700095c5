#include "tools/content/note_synth.hpp"

#include <fluidsynth.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace content_baker {
namespace {

constexpr int DrumChannel = 9;
constexpr int DrumBank = 128;
constexpr int Channels = 16;
constexpr double TailSeconds = 2.5;        // how long notes and reverb may ring past the end
constexpr float EffectTailFloor = 0.003f;  // an effect ends where its ring falls 50 dB below its peak
constexpr double FadeSeconds = 0.01;       // an effect's last moment fades out, so its cut never clicks
constexpr int Block = 512;
constexpr double BendStepSeconds = 0.01;  // a glide moves the pitch wheel this often
constexpr int PitchWheelCentre = 8192;
constexpr int PitchWheelReach = 8191;
constexpr int64_t SynthBlock = 64;  // FluidSynth acts on notes only at the start of its 1.3 ms blocks

int64_t OnBlock(double sample) { return std::llround(sample / SynthBlock) * SynthBlock; }

struct Event {
    int64_t sample = 0;
    enum class Kind { Off, On, Bend } kind = Kind::Off;
    int channel = 0;
    int key = 0;
    int value = 0;  // velocity, or the pitch wheel's position
};

// FluidSynth fills its shared tables (conversions, default modulators) inside the first
// new_fluid_synth of the process, after marking them filled: a synth made meanwhile on another
// thread would read them half-filled. So synths are made one at a time, and they load and free
// their sound font one at a time too: fonts loaded together on several threads, each preparing its
// samples on a team of threads of its own, crashed a fresh bake now and then, and one at a time the
// font's samples, read once, are shared by the synths that hold it. Each synth holds the whole
// sound font (some 150 MB for the General MIDI one), so only a few live at once, however many
// threads bake.
std::mutex& CreationLock() {
    static std::mutex lock;
    return lock;
}

class LiveSynths final {
public:
    static LiveSynths& Instance() {
        static LiveSynths live;
        return live;
    }
    void Enter() {
        std::unique_lock lock(_mutex);
        _free.wait(lock, [this] { return _live < MaximumLiveSynths; });
        _peak = std::max(_peak, ++_live);
    }
    void Leave() {
        {
            std::lock_guard lock(_mutex);
            --_live;
        }
        _free.notify_one();
    }
    int Peak() {
        std::lock_guard lock(_mutex);
        return _peak;
    }

private:
    std::mutex _mutex;
    std::condition_variable _free;
    int _live = 0;
    int _peak = 0;
};

// A place among the live synths, held for a synth's life.
struct SynthSlot {
    SynthSlot() { LiveSynths::Instance().Enter(); }
    ~SynthSlot() { LiveSynths::Instance().Leave(); }
    SynthSlot(const SynthSlot&) = delete;
    SynthSlot& operator=(const SynthSlot&) = delete;
};

struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const {
        std::lock_guard lock(CreationLock());
        delete_fluid_synth(synth);
    }
};

// One FluidSynth with the sound font loaded, freed with it, or as its making fails.
struct Synth {
    SynthSlot slot;
    explicit Synth(const std::filesystem::path& soundFont);

    // The synth is freed before its settings, which it reads until then.
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settingsOwner;
    std::unique_ptr<fluid_synth_t, SynthDeleter> synthOwner;
    fluid_synth_t* synth = nullptr;
    int font = -1;

    void Play(int64_t samples, std::vector<float>* into) {
        std::vector<float> left(Block), right(Block);
        while (samples > 0) {
            int count = static_cast<int>(std::min<int64_t>(samples, Block));
            fluid_synth_write_float(synth, count, left.data(), 0, 1, right.data(), 0, 1);
            if (into != nullptr) {
                for (int i = 0; i < count; ++i)
                    into->push_back(0.5f * (left[static_cast<size_t>(i)] + right[static_cast<size_t>(i)]));
            }
            samples -= count;
        }
    }
};

Synth::Synth(const std::filesystem::path& soundFont) {
    {
        std::lock_guard lock(CreationLock());
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
        settingsOwner.reset(new_fluid_settings());
        if (!settingsOwner) throw std::runtime_error("cannot start FluidSynth");
        fluid_settings_t* settings = settingsOwner.get();
        fluid_settings_setnum(settings, "synth.sample-rate", NoteSynthRate);
        fluid_settings_setnum(settings, "synth.gain", 0.5);
        fluid_settings_setint(settings, "synth.chorus.active", 0);
        fluid_settings_setint(settings, "synth.reverb.active", 1);
        fluid_settings_setint(settings, "synth.polyphony", 256);
        synth = new_fluid_synth(settings);
        if (synth == nullptr) throw std::runtime_error("cannot start FluidSynth");
        font = fluid_synth_sfload(synth, soundFont.c_str(), 1);
    }
    // Owned once the lock is let go, as its deleter takes it.
    synthOwner.reset(synth);
    if (font == FLUID_FAILED) {
        throw std::runtime_error(fmt::format("cannot load the sound font {}", soundFont.string()));
    }
}

}  // namespace

int PeakLiveSynths() { return LiveSynths::Instance().Peak(); }

Sound RenderNotes(const SoundRecipe& spec, const std::filesystem::path& soundFont) {
    Synth state(soundFont);
    auto* synth = state.synth;

    const double beatSamples = spec.BeatSeconds() * NoteSynthRate;
    std::vector<Event> events;
    int nextChannel = 0;
    double lastBeat = 0;
    for (const auto& track : spec.tracks) {
        int channel = DrumChannel;
        if (!track.drums) {
            if (nextChannel == DrumChannel) ++nextChannel;
            if (nextChannel >= Channels)
                throw std::runtime_error(fmt::format("sound '{}' has too many tracks", spec.name));
            channel = nextChannel++;
        }
        if (fluid_synth_program_select(synth, channel, state.font, track.drums ? DrumBank : 0, track.instrument) !=
            FLUID_OK) {
            throw std::runtime_error(
                fmt::format("the sound font has no instrument {} for track '{}'", track.instrument, track.name));
        }
        double length = track.Beats();
        double end = spec.loop ? spec.beats : length;
        if (track.bend[0] != 0 || track.bend[1] != 0) {
            fluid_synth_pitch_wheel_sens(synth, channel, static_cast<int>(MaximumBend));
            auto wheel = [](double semitones) {
                return PitchWheelCentre + static_cast<int>(std::lround(semitones / MaximumBend * PitchWheelReach));
            };
            const double seconds = end * spec.BeatSeconds();
            const int steps = std::max(1, static_cast<int>(seconds / BendStepSeconds));
            for (int step = 0; step <= steps; ++step) {
                double t = static_cast<double>(step) / steps;
                auto value = wheel(track.bend[0] + (track.bend[1] - track.bend[0]) * t);
                events.push_back(Event{OnBlock(t * end * beatSamples), Event::Kind::Bend, channel, 0, value});
            }
        }
        for (double start = 0; start < end - 1e-9; start += length) {
            double beat = start;
            for (const auto& note : track.notes) {
                if (beat >= end - 1e-9) break;
                double stop = std::min(beat + note.beats, end);
                for (int key : note.keys) {
                    events.push_back(Event{OnBlock(beat * beatSamples), Event::Kind::On, channel, key, track.volume});
                    events.push_back(Event{OnBlock(stop * beatSamples), Event::Kind::Off, channel, key, 0});
                }
                beat += note.beats;
            }
            if (!spec.loop) break;
        }
        lastBeat = std::max(lastBeat, end);
    }
    // At one sample: offs first, so a repeated key sounds again, then bends, then ons at the new pitch.
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        if (a.sample != b.sample) return a.sample < b.sample;
        return static_cast<int>(a.kind) < static_cast<int>(b.kind);
    });

    const int64_t body = std::llround(lastBeat * beatSamples);
    const int64_t total = body + static_cast<int64_t>(TailSeconds * NoteSynthRate);
    Sound sound;
    sound.rate = NoteSynthRate;
    sound.samples.reserve(static_cast<size_t>(total));
    int64_t at = 0;
    for (const auto& event : events) {
        state.Play(event.sample - at, &sound.samples);
        at = event.sample;
        switch (event.kind) {
            case Event::Kind::On:
                fluid_synth_noteon(synth, event.channel, event.key, event.value);
                break;
            case Event::Kind::Off:
                fluid_synth_noteoff(synth, event.channel, event.key);
                break;
            case Event::Kind::Bend:
                fluid_synth_pitch_bend(synth, event.channel, event.value);
                break;
        }
    }
    state.Play(total - at, &sound.samples);

    if (spec.loop) {
        // What rings past the end sounds again over the start when the loop repeats.
        for (int64_t i = body; i < total; ++i)
            sound.samples[static_cast<size_t>(i - body)] += sound.samples[static_cast<size_t>(i)];
        sound.samples.resize(static_cast<size_t>(body));
    } else {
        float peak = 0;
        for (float sample : sound.samples) peak = std::max(peak, std::abs(sample));
        const float quiet = peak * EffectTailFloor;
        auto lastLoud = std::find_if(sound.samples.rbegin(), sound.samples.rend(),
                                     [quiet](float sample) { return std::abs(sample) >= quiet; });
        sound.samples.erase(lastLoud.base(), sound.samples.end());
        auto fade = std::min<size_t>(sound.samples.size(), static_cast<size_t>(FadeSeconds * NoteSynthRate));
        for (size_t i = 0; i < fade; ++i) sound.samples[sound.samples.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
    return sound;
}

}  // namespace content_baker
