#include "engine/scene/scene_manager.hpp"
#include "engine/sound/audio_source.hpp"
#include "engine/sound/audio_system.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int Rate = AudioSystem::LoopbackSampleRate;
constexpr int FramesPerStep = Rate / 60;

Ref<AudioClip> Tone(double frequency, int channels) {
    std::vector<float> samples(static_cast<size_t>(Rate) * channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.05f * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * (i / channels) / Rate));
    return AudioClip::FromSamples("tone", std::move(samples), channels, Rate);
}

// One frame of sound: 16 looping sources in four groups (two of them streaming, some at another
// pitch), the frame loop's update and 1/60 s of the mix rendered. `range(0)` chooses the output:
// 1 renders through the loopback mixer, 0 is the silent output's bookkeeping alone.
void BM_MixSixteenSources(benchmark::State& state) {
    bool render = state.range(0) == 1;
    Runtime runtime(New<SteppedClock>());
    SceneManager scenes(runtime);
    AudioSystem audio(runtime, render ? AudioOutput::Loopback : AudioOutput::Silent);
    auto& speakers = scenes.ActiveScene().CreateObject("Speakers");
    auto streamed = Tone(330, 2);
    auto stream = AudioClip::FromDecoder("stream", [streamed] { return streamed->OpenDecoder(); });
    const MixerGroup groups[] = {MixerGroup::Music, MixerGroup::Effects, MixerGroup::Actions, MixerGroup::Voice};
    for (int i = 0; i < 16; ++i) {
        auto& source = speakers.AddComponent<AudioSource>();
        source.SetClip(i < 2 ? stream : Tone(200 + 40 * i, 1 + i % 2));
        source.SetGroup(groups[i % 4]);
        source.SetLoop(true);
        source.SetPitch(i % 3 == 0 ? 1.5f : 1.0f);
        source.Play();
    }
    audio.Mixer().SetVolume(MixerGroup::Music, -6);
    std::vector<float> mix(FramesPerStep * 2);
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
        if (render) audio.RenderLoopback(mix);
        benchmark::DoNotOptimize(mix.data());
    }
    state.counters["sources"] = 16;
}
BENCHMARK(BM_MixSixteenSources)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
