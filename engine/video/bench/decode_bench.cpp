#include "engine/video/theora_decoder.hpp"
#include "engine/video/theora_encoder.hpp"
#include "engine/video/ycbcr_converter.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

namespace engine {
namespace {

constexpr int Width = 640;
constexpr int Height = 360;
constexpr int Frames = 60;

// Two seconds of 640x360 at 30 fps: a gradient that drifts and a square that moves across it.
const std::string& BenchVideo() {
    static const std::string path = [] {
        auto file = (std::filesystem::temp_directory_path() / "pello_decode_bench.ogv").string();
        TheoraEncoder encoder(file, {.width = Width, .height = Height, .framesPerSecond = 30, .keyframeInterval = 30});
        std::vector<uint8_t> rgba(static_cast<size_t>(Width) * Height * 4);
        for (int f = 0; f < Frames; ++f) {
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x) {
                    uint8_t* p = &rgba[(static_cast<size_t>(y) * Width + x) * 4];
                    bool square = std::abs(x - 40 - f * 9) < 40 && std::abs(y - 180) < 40;
                    p[0] = square ? 250 : static_cast<uint8_t>((x + f * 4) % 256);
                    p[1] = square ? 220 : static_cast<uint8_t>(y * 255 / Height);
                    p[2] = square ? 40 : static_cast<uint8_t>(128 + 100 * std::sin((x + y + f * 8) * 0.02));
                    p[3] = 255;
                }
            encoder.AddFrame(rgba);
        }
        encoder.Finish();
        return file;
    }();
    return path;
}

// The next picture of a playing video: one packet decoded and converted to RGBA.
void BM_DecodeNextFrame640x360(benchmark::State& state) {
    TheoraDecoder decoder(BenchVideo());
    std::vector<uint8_t> rgba(static_cast<size_t>(Width) * Height * 4);
    int64_t frame = 0;
    for (auto _ : state) {
        decoder.Decode(frame, rgba);
        frame = (frame + 1) % Frames;
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_DecodeNextFrame640x360)->Unit(benchmark::kMillisecond);

// The colour conversion alone, of a 1280x720 picture (the splash's size).
void BM_ConvertPicture1280x720(benchmark::State& state) {
    YCbCrPicture picture;
    picture.Resize(1280, 720);
    uint32_t seed = 1;
    for (auto* plane : {&picture.y, &picture.cb, &picture.cr})
        for (uint8_t& value : *plane) {
            seed = seed * 1103515245u + 12345u;
            value = static_cast<uint8_t>(seed >> 24);
        }
    std::vector<uint8_t> rgba(static_cast<size_t>(picture.width) * picture.height * 4);
    for (auto _ : state) {
        picture.ToRgba(rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_ConvertPicture1280x720)->Unit(benchmark::kMillisecond);

// A seek to the picture before a keyframe: the worst case, 29 pictures decoded forward.
void BM_SeekToFrame640x360(benchmark::State& state) {
    TheoraDecoder decoder(BenchVideo());
    std::vector<uint8_t> rgba(static_cast<size_t>(Width) * Height * 4);
    bool toggle = false;
    for (auto _ : state) {
        decoder.Decode(toggle ? 29 : 59, rgba);
        toggle = !toggle;
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_SeekToFrame640x360)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
