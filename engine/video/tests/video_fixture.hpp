#pragma once
// Videos made in code: each picture shows its own number, as a row of black and white blocks along
// the bottom, above a colour that changes with the number.

#include "engine/scene/scene_manager.hpp"
#include "engine/sound/audio_system.hpp"
#include "engine/tasks/task.hpp"
#include "engine/video/theora_encoder.hpp"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <thread>
#include <vector>

namespace engine::testing {

inline constexpr int Width = 96;
inline constexpr int Height = 64;
inline constexpr int Block = 16;
inline constexpr int Bits = Width / Block;

inline std::array<uint8_t, 3> ColourOf(int frame) {
    // Slow changes, so that the encoder codes most pictures as differences from the one before.
    return {static_cast<uint8_t>(40 + (frame * 3) % 180), static_cast<uint8_t>(200 - (frame * 2) % 160),
            static_cast<uint8_t>(60 + frame % 150)};
}

// RGBA, rows from the bottom: the lowest block row carries the number's bits, lowest bit left.
inline std::vector<uint8_t> MakeFrame(int frame) {
    std::vector<uint8_t> rgba(static_cast<size_t>(Width) * Height * 4);
    auto colour = ColourOf(frame);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * Width + x) * 4];
            if (y < Block) {
                uint8_t level = (frame >> (x / Block)) & 1 ? 235 : 20;
                p[0] = p[1] = p[2] = level;
            } else {
                p[0] = colour[0], p[1] = colour[1], p[2] = colour[2];
            }
            p[3] = 255;
        }
    return rgba;
}

inline int ReadNumber(std::span<const uint8_t> rgba) {
    int number = 0;
    for (int bit = 0; bit < Bits; ++bit) {
        const uint8_t* p = &rgba[(static_cast<size_t>(Block / 2) * Width + bit * Block + Block / 2) * 4];
        if (p[1] > 128) number |= 1 << bit;
    }
    return number;
}

// The mean colour of the area above the blocks, against the colour frame `frame` was made with.
inline bool ShowsColourOf(std::span<const uint8_t> rgba, int frame) {
    auto colour = ColourOf(frame);
    for (int c = 0; c < 3; ++c) {
        double sum = 0;
        int count = 0;
        for (int y = Block + 4; y < Height - 4; ++y)
            for (int x = 4; x < Width - 4; ++x, ++count) sum += rgba[(static_cast<size_t>(y) * Width + x) * 4 + c];
        if (std::abs(sum / count - colour[c]) > 6) return false;
    }
    return true;
}

inline void WriteVideo(const std::string& path, int frames, int fps = 30, bool withSound = false,
                       int keyframeInterval = 12) {
    VideoEncodeSettings settings{.width = Width,
                                 .height = Height,
                                 .framesPerSecond = fps,
                                 .keyframeInterval = keyframeInterval,
                                 .audioChannels = withSound ? 1 : 0};
    TheoraEncoder encoder(path, settings);
    int samplesPerFrame = TheoraEncoder::AudioSampleRate / fps;
    for (int i = 0; i < frames; ++i) {
        encoder.AddFrame(MakeFrame(i));
        if (!withSound) continue;
        std::vector<float> tone(static_cast<size_t>(samplesPerFrame));
        for (int s = 0; s < samplesPerFrame; ++s)
            tone[s] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * (i * samplesPerFrame + s) /
                                                         TheoraEncoder::AudioSampleRate));
        encoder.AddAudio(tone);
    }
    encoder.Finish();
}

// Rewrites an Ogg file so that its data pages hold as many packets as fit (about 4 kB), as other
// muxers write them; the first pages of each stream stay alone.
inline void Repaginate(const std::string& from, const std::string& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = std::fopen(to.c_str(), "wb");
    ASSERT_TRUE(in && out);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    std::map<int, std::pair<ogg_stream_state, ogg_stream_state>> streams;  // serial: reading, writing
    auto write = [&](ogg_page& page) {
        std::fwrite(page.header, 1, page.header_len, out);
        std::fwrite(page.body, 1, page.body_len, out);
    };
    ogg_page page;
    while (true) {
        if (ogg_sync_pageout(&sync, &page) != 1) {
            char* buffer = ogg_sync_buffer(&sync, 4096);
            size_t read = std::fread(buffer, 1, 4096, in);
            if (read == 0) break;
            ogg_sync_wrote(&sync, static_cast<long>(read));
            continue;
        }
        int serial = ogg_page_serialno(&page);
        auto [at, fresh] = streams.try_emplace(serial);
        if (fresh) {
            ogg_stream_init(&at->second.first, serial);
            ogg_stream_init(&at->second.second, serial);
        }
        ogg_stream_pagein(&at->second.first, &page);
        ogg_packet packet;
        while (ogg_stream_packetout(&at->second.first, &packet) == 1) {
            ogg_stream_packetin(&at->second.second, &packet);
            bool header = packet.packetno < 3 || packet.b_o_s;
            while (header ? ogg_stream_flush(&at->second.second, &page) : ogg_stream_pageout(&at->second.second, &page))
                write(page);
        }
    }
    for (auto& [serial, pair] : streams) {
        while (ogg_stream_flush(&pair.second, &page)) write(page);
        ogg_stream_clear(&pair.first);
        ogg_stream_clear(&pair.second);
    }
    ogg_sync_clear(&sync);
    std::fclose(in);
    std::fclose(out);
}

class VideoTest : public ::testing::Test {
protected:
    static constexpr float Frame60 = 1.0f / 60.0f;

    void SetUp() override {
        live = Object::LiveCount();
        Log::ResetCounts();
        runtime.emplace(New<SteppedClock>());
        scenes.emplace(*runtime);
        audio.emplace(*runtime, AudioOutput::Silent);
    }
    void TearDown() override {
        scenes.reset();
        audio.reset();
        runtime.reset();
        ReleaseQueue::Drain();
        EXPECT_EQ(Object::LiveCount(), live);
        EXPECT_EQ(Log::ErrorCount(), 0);
        std::filesystem::remove_all(Folder());
    }

    std::filesystem::path Folder() const {
        auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::temp_directory_path() /
               (std::string("pello_video_") + test->test_suite_name() + "_" + test->name());
    }
    std::string PathFor(const std::string& name) const {
        std::filesystem::create_directories(Folder());
        return (Folder() / name).string();
    }

    // Runs zero-length frames, so that the frame clock stands still, until the worker's result
    // has come back through the main-thread queue.
    void AwaitWorker(const Task<>& task) {
        for (long spins = 0; !task.IsDone() && spins < 50'000'000; ++spins) {
            runtime->Step(0);
            std::this_thread::yield();
        }
        ASSERT_TRUE(task.IsDone());
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime->Step(Frame60);
    }

    std::optional<Runtime> runtime;
    std::optional<SceneManager> scenes;
    std::optional<AudioSystem> audio;
    int64_t live = 0;
};

}  // namespace engine::testing
