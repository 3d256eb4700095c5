#include "engine/content/picture_decoder.hpp"

#include "engine/core/testing/pinned_processors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace engine {
namespace {

// The decoder's threads follow the processors the process is pinned to: half of them, one at
// least, four at most. Counted from the whole machine, a process held to two of fifteen made four,
// each with its stack and heap arena, where one can run beside the frame loop.
TEST(PictureDecoderTest, ThreadsFollowTheProcessorsTheProcessMayRunOn) {
    const int all = testing::PinnedProcessors::Count();
    for (auto [pinned, threads] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 3}, {8, 4}, {12, 4}}) {
        if (pinned > all) continue;
        testing::PinnedProcessors pin(pinned);
        EXPECT_EQ(PictureDecoder::ThreadsForThisProcess(), threads) << "pinned to " << pinned;
    }
    EXPECT_EQ(PictureDecoder::ThreadsForThisProcess(), std::clamp(all / 2, 1, 4));
}

// A mono 16-bit WAV of `frames` samples rising by one.
std::filesystem::path WriteWav(const std::string& name, int frames) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(frames) * 2;
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(48000);
    u32(96000);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (int i = 0; i < frames; ++i) u16(uint16_t(i));
    return path;
}

// A sound is decoded on a thread of its own: a playback waiting for it does not wait behind a
// picture, an icon or a document the pictures' thread is busy with, and one wanted now goes before
// those asked for ahead.
TEST(PictureDecoderTest, SoundsAreNotHeldBehindOtherWork) {
    const auto wav = WriteWav("picture_decoder_sound.wav", 480);
    PictureDecoder decoder(1);
    std::promise<void> release;
    auto held = release.get_future().share();
    auto busy = decoder.Run([held] {
        held.wait();
        return 1;
    });
    auto sound = decoder.DecodeSound(wav.string(), PictureDecoder::SoundNeed::Now);
    ASSERT_EQ(sound.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(busy.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    DecodedSound decoded = sound.get();
    EXPECT_EQ(decoded.frames, 480);
    EXPECT_EQ(decoded.samples[7], 7);
    release.set_value();
    EXPECT_EQ(busy.get(), 1);

    // The sounds' thread held by a sound too long to decode at once, a sound wanted now is
    // decoded before those asked for ahead: its decode ends first.
    const auto longWav = WriteWav("picture_decoder_long.wav", 48000 * 60);
    auto first = decoder.DecodeSound(longWav.string());
    std::vector<std::future<DecodedSound>> ahead;
    for (int i = 0; i < 4; ++i) ahead.push_back(decoder.DecodeSound(longWav.string()));
    auto now = decoder.DecodeSound(wav.string(), PictureDecoder::SoundNeed::Now);
    ASSERT_EQ(now.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    for (auto& later : ahead) EXPECT_EQ(later.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_EQ(now.get().frames, 480);
    std::filesystem::remove(wav);
    std::filesystem::remove(longWav);
}

}  // namespace
}  // namespace engine
