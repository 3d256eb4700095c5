/*
 * Tests the Theora encoder and decoder, the colour conversion and the video player against videos
 * made on the spot. WriteVideo codes pictures that carry their own number in blocks, and
 * ReadNumber reads it back from decoded pixels, so a test can tell exactly which picture it got.
 * Player tests first let the worker finish through AwaitWorker, whose zero-length steps leave the
 * clock still, then advance by steps of 1/60 s, two to a picture at 30 fps. VideoTest's TearDown
 * also checks that no objects are left alive and no errors were logged.
 */
#include "engine/scene/scene_object.hpp"
#include "engine/sound/audio_source.hpp"
#include "engine/video/theora_decoder.hpp"
#include "engine/video/video_error.hpp"
#include "engine/video/video_player.hpp"
#include "engine/video/ycbcr_converter.hpp"
#include "video_fixture.hpp"

#include <algorithm>
#include <array>
#include <fstream>

namespace engine::testing {
namespace {

// Pictures come back right whatever order they are asked in.
void ExpectSeeks(const std::string& path) {
    TheoraDecoder decoder(path);
    EXPECT_EQ(decoder.Width(), Width);
    EXPECT_EQ(decoder.Height(), Height);
    EXPECT_DOUBLE_EQ(decoder.FrameRate(), 30.0);
    EXPECT_EQ(decoder.FrameCount(), 60);
    EXPECT_FALSE(decoder.HasAudio());

    std::vector<uint8_t> rgba(static_cast<size_t>(Width) * Height * 4);
    // Forward, backward, onto and beside keyframes (every 12th), and past the end.
    for (int frame : {0, 1, 2, 59, 30, 12, 11, 13, 47, 5, 36, 35, 58}) {
        decoder.Decode(frame, rgba);
        EXPECT_EQ(ReadNumber(rgba), frame);
        EXPECT_TRUE(ShowsColourOf(rgba, frame)) << frame;
    }
    // A number past the end gives the last picture, 59, instead of failing. The blocks hold 6
    // bits, so numbers up to 63 can be told apart.
    decoder.Decode(500, rgba);
    EXPECT_EQ(ReadNumber(rgba), 59);
}

// Runs the same seeks over two page layouts of one video: as the encoder wrote it, and with many
// packets sharing a page, where a page no longer stands for a single picture.
TEST_F(VideoTest, TheDecoderSeeksToAnyFrameThroughItsKeyframe) {
    std::string written = PathFor("counter.ogv"), packed = PathFor("packed.ogv");
    WriteVideo(written, 60);
    Repaginate(written, packed);
    // Fewer pages mean fewer page headers, so the smaller size shows that packets really were
    // merged. Without this the second round could repeat the first unnoticed.
    ASSERT_LT(std::filesystem::file_size(packed), std::filesystem::file_size(written));
    for (const std::string& path : {written, packed}) {
        SCOPED_TRACE(path);
        ExpectSeeks(path);
    }
}

// The conversion gives what the BT.601 video-range matrix gives, byte for byte, over every chroma
// pair with luma across its range, at an odd size whose last column and row have half a sample.
TEST(YCbCrTest, APictureConvertsAsTheMatrixSays) {
    YCbCrPicture picture;
    const int crSteps = 52;
    // 511 columns need 256 chroma columns, one for each cb value. 103 rows need 52 chroma rows,
    // and with cr rising by 5 a row the last one reaches 51 * 5 = 255.
    picture.Resize(511, 2 * crSteps - 1);
    for (int row = 0; row < picture.height; ++row)
        for (int x = 0; x < picture.width; ++x)
            picture.y[static_cast<size_t>(row) * picture.width + x] = static_cast<uint8_t>((x * 7 + row * 13) % 256);
    for (int row = 0; row < picture.ChromaHeight(); ++row)
        for (int x = 0; x < picture.ChromaWidth(); ++x) {
            size_t at = static_cast<size_t>(row) * picture.ChromaWidth() + x;
            picture.cb[at] = static_cast<uint8_t>(x);
            picture.cr[at] = static_cast<uint8_t>(std::min(row * 5, 255));
        }
    std::vector<uint8_t> rgba(static_cast<size_t>(picture.width) * picture.height * 4);
    picture.ToRgba(rgba);

    auto byte = [](int value) { return std::clamp(value, 0, 255); };
    int wrong = 0;
    for (int row = 0; row < picture.height; ++row)
        for (int x = 0; x < picture.width; ++x) {
            // The matrix in fixed point with 8 fractional bits; adding 128 before the shift rounds
            // to nearest. With neutral chroma, luma 16 gives 128 >> 8 = 0, and luma 235 gives (298
            // * 219 + 128) >> 8 = 255. Luma beyond that range overshoots, as 255 gives 278, hence
            // the clamp.
            int c = 298 * (picture.y[static_cast<size_t>(row) * picture.width + x] - 16);
            // One chroma sample serves a block of 2x2 pixels, without blending between neighbours.
            size_t chroma = static_cast<size_t>(row / 2) * picture.ChromaWidth() + x / 2;
            int d = picture.cb[chroma] - 128, e = picture.cr[chroma] - 128;
            std::array<int, 4> expected{byte((c + 409 * e + 128) >> 8), byte((c - 100 * d - 208 * e + 128) >> 8),
                                        byte((c + 516 * d + 128) >> 8), 255};
            // The planes run from the top row down and the RGBA rows from the bottom up, so plane
            // row 0 is the last RGBA row.
            const uint8_t* got = &rgba[(static_cast<size_t>(picture.height - 1 - row) * picture.width + x) * 4];
            // Mismatches are counted and checked once, as an expectation for each of some 210,000
            // bytes could bury the report.
            for (int k = 0; k < 4; ++k) wrong += got[k] != expected[k];
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_THROW(picture.ToRgba(std::span(rgba).first(rgba.size() - 4)), std::logic_error);

    // Any run of rows, starting on an odd or an even row, is that slice of the whole picture.
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    // Rows are counted from the bottom, as in the RGBA buffer. The height is odd, so the runs meet
    // the halved chroma rows at both parities, including the single row that has a chroma row to
    // itself.
    for (auto [first, rows] : {std::pair{0, 1}, {1, 2}, {6, 7}, {picture.height - 3, 3}, {0, picture.height}}) {
        std::vector<uint8_t> strip(rowBytes * rows);
        picture.RowsToRgba(first, rows, strip);
        EXPECT_TRUE(std::equal(strip.begin(), strip.end(), rgba.begin() + static_cast<ptrdiff_t>(rowBytes * first)))
            << first << " + " << rows;
    }
    std::vector<uint8_t> two(rowBytes * 2);
    // Refused in turn: a run ending one row past the picture, a negative start, and a buffer of
    // two rows for a run of one, as the buffer's size must match the run.
    EXPECT_THROW(picture.RowsToRgba(picture.height - 1, 2, two), std::logic_error);
    EXPECT_THROW(picture.RowsToRgba(-1, 2, two), std::logic_error);
    EXPECT_THROW(picture.RowsToRgba(0, 1, two), std::logic_error);
}

// A picture decoded as it was coded converts to the same RGBA as one decoded straight to RGBA.
TEST_F(VideoTest, TheDecoderGivesThePictureAsCodedOrAsRgba) {
    std::string path = PathFor("counter.ogv");
    WriteVideo(path, 30);
    TheoraDecoder decoder(path);
    std::vector<uint8_t> direct(static_cast<size_t>(Width) * Height * 4), converted(direct.size());
    YCbCrPicture picture;
    for (int frame : {0, 17, 3}) {
        decoder.Decode(frame, direct);
        // Asks for the frame the decoder has just given, so this also covers decoding the same
        // picture twice running.
        decoder.Decode(frame, picture);
        ASSERT_EQ(picture.width, Width);
        ASSERT_EQ(picture.height, Height);
        picture.ToRgba(converted);
        EXPECT_EQ(direct, converted) << frame;
        EXPECT_EQ(ReadNumber(converted), frame);
    }
}

TEST_F(VideoTest, TheEncoderRefusesWhatItCannotWriteNamingTheFile) {
    std::string path = PathFor("bad.ogv");
    // Each entry breaks one thing: an odd width, no height, no frame rate, three audio channels.
    // The constructor itself must throw, before any picture is added.
    for (VideoEncodeSettings settings :
         {VideoEncodeSettings{.width = 95, .height = 64}, VideoEncodeSettings{.width = 96, .height = 0},
          VideoEncodeSettings{.width = 96, .height = 64, .framesPerSecond = 0},
          VideoEncodeSettings{.width = 96, .height = 64, .audioChannels = 3}}) {
        try {
            TheoraEncoder encoder(path, settings);
            ADD_FAILURE() << settings.width << "x" << settings.height << " accepted";
        } catch (const VideoError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
    TheoraEncoder encoder(path, {.width = Width, .height = Height});
    // A picture of this size takes 96 * 64 * 4 = 24576 bytes. The refused one does not count as
    // added, so Finish still finds the video empty.
    EXPECT_THROW(encoder.AddFrame(std::vector<uint8_t>(10)), VideoError);
    EXPECT_THROW(encoder.Finish(), VideoError);  // no picture yet
    EXPECT_THROW(TheoraEncoder((Folder() / "no/such/folder.ogv").string(), {.width = Width, .height = Height}),
                 VideoError);
}

TEST_F(VideoTest, AVideoCutShortPlaysThePicturesItHolds) {
    std::string path = PathFor("whole.ogv"), single = PathFor("single.ogv");
    WriteVideo(path, 60);
    WriteVideo(single, 1);  // about the size of the headers alone
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto headers = std::filesystem::file_size(single);
    std::string cut = PathFor("cut.ogv");
    // Cuts inside the picture data, never in the headers: with headers of 4000 bytes in a file of
    // 24000, it keeps 4000 + 20000 * 6 / 10 = 16000. The temporary stream closes at the end of the
    // statement, so the file is complete before the decoder opens it.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, headers + (bytes.size() - headers) * 6 / 10);

    TheoraDecoder decoder(cut);
    EXPECT_GT(decoder.FrameCount(), 10);
    EXPECT_LT(decoder.FrameCount(), 60);
    std::vector<uint8_t> rgba(static_cast<size_t>(Width) * Height * 4);
    // The last picture counted must decode to its own number, so the count may not include one
    // whose data was cut off.
    int last = static_cast<int>(decoder.FrameCount()) - 1;
    decoder.Decode(last, rgba);
    EXPECT_EQ(ReadNumber(rgba), last);
}

class PlayerTest : public VideoTest {
protected:
    // Gives each player an object of its own in the active scene, which owns it. Only the path is
    // set; reading starts with PrepareAsync or Play.
    VideoPlayer& NewPlayer(const std::string& path) {
        auto& player = scenes->ActiveScene().CreateObject("Screen").AddComponent<VideoPlayer>();
        player.SetPath(path);
        return player;
    }
    // Needs a prepared player, as Pixels is empty before that and ReadNumber indexes straight into
    // it.
    int Shown(VideoPlayer& player) { return ReadNumber(player.Pixels()); }
};

TEST_F(PlayerTest, PreparesOffTheMainThreadThenPlaysOnTheFrameClock) {
    std::string path = PathFor("clip.ogv");
    WriteVideo(path, 60);
    auto& player = NewPlayer(path);
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_TRUE(player.Pixels().empty());
    auto prepared = player.PrepareAsync();
    AwaitWorker(prepared);
    EXPECT_EQ(prepared.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(player.IsPrepared());
    // 60 pictures at 30 fps. The first one shows as soon as the video is prepared, before Play.
    EXPECT_DOUBLE_EQ(player.Length(), 2.0);
    EXPECT_EQ(player.Pixels().size(), size_t(Width) * Height * 4);
    EXPECT_EQ(Shown(player), 0);
    // On a prepared player the task comes back already done, with no step of the runtime needed.
    EXPECT_TRUE(player.PrepareAsync().IsDone());

    player.Play();
    // 30 steps of 1/60 s make 0.5 s, which at 30 fps is frame 15.
    Run(30);
    EXPECT_EQ(player.Frame(), 15);
    EXPECT_EQ(Shown(player), 15);
    EXPECT_TRUE(ShowsColourOf(player.Pixels(), 15));

    // The version tells a user of the pixels whether to fetch them again, so it must hold still
    // during a pause and rise with a seek.
    uint64_t version = player.PixelsVersion();
    player.Pause();
    Run(30);
    EXPECT_TRUE(player.IsPaused());
    EXPECT_NEAR(player.Time(), 0.5, 1e-6);
    EXPECT_EQ(player.PixelsVersion(), version);

    // Seeks take effect at once, without a step and while paused: 1.5 s * 30 fps is frame 45.
    player.SetTime(1.5);
    EXPECT_EQ(player.Frame(), 45);
    EXPECT_EQ(Shown(player), 45);
    EXPECT_GT(player.PixelsVersion(), version);
    player.SetFrame(7);
    EXPECT_EQ(Shown(player), 7);
    player.Stop();
    EXPECT_EQ(Shown(player), 0);
    EXPECT_FALSE(player.IsPlaying());
}

// Pictures nobody looks at are left undecoded: the clock moves on, and the picture it reached is
// decoded when someone looks, past keyframes or back before them. Looked at each frame, the
// pictures follow the clock one by one.
TEST_F(PlayerTest, PicturesNobodyLookedAtShowTheClocksFrameOnceLookedAt) {
    std::string path = PathFor("clip.ogv");
    WriteVideo(path, 60);
    auto& player = NewPlayer(path);
    AwaitWorker(player.PrepareAsync());
    player.Play();
    uint64_t version = player.PixelsVersion();
    Run(90);  // to frame 45, past three keyframes
    EXPECT_EQ(player.Frame(), 45);
    EXPECT_GT(player.PixelsVersion(), version) << "the version follows the clock all the same";
    EXPECT_EQ(Shown(player), 45);
    EXPECT_TRUE(ShowsColourOf(player.Pixels(), 45));
    for (int frame = 0; frame < 12; ++frame) {
        // Two steps are exactly one picture, so twelve rounds show 46 to 57, crossing the keyframe
        // at 48.
        Run(2);
        EXPECT_EQ(Shown(player), 46 + frame);
    }
    // Goes back from 57, and the clock runs on from the new place: four steps add two pictures,
    // giving 22.
    player.SetFrame(20);
    Run(4);
    EXPECT_EQ(Shown(player), 22);
    std::vector<uint8_t> rgba(static_cast<size_t>(Width) * Height * 4);
    ASSERT_TRUE(player.WritePixels(rgba));
    EXPECT_EQ(ReadNumber(rgba), 22);
    EXPECT_FALSE(player.WritePixels(std::span(rgba).first(16)));
    // Rows of the picture are its slice, converted for them or taken from the pixels already made.
    const size_t rowBytes = static_cast<size_t>(Width) * 4;
    std::vector<uint8_t> strip(rowBytes * 3);
    for (bool converted : {false, true}) {
        if (converted) player.Pixels();
        ASSERT_TRUE(player.WriteRows(Height - 5, 3, strip));
        EXPECT_TRUE(
            std::equal(strip.begin(), strip.end(), rgba.begin() + static_cast<ptrdiff_t>(rowBytes * (Height - 5))));
    }
    // Rows 62 to 64 run past the last row, 63; the next call gives a buffer of three rows for two.
    // Both return false, where YCbCrPicture::RowsToRgba throws.
    EXPECT_FALSE(player.WriteRows(Height - 2, 3, strip));
    EXPECT_FALSE(player.WriteRows(0, 2, strip));
}

TEST_F(PlayerTest, TheEndIsRaisedOnceOrAtEveryLoopPoint) {
    std::string path = PathFor("short.ogv");
    WriteVideo(path, 15);  // half a second
    auto& once = NewPlayer(path);
    auto& looping = NewPlayer(path);
    looping.SetLoop(true);
    int onceEnds = 0, loopEnds = 0;
    once.Ended.Add([&] { ++onceEnds; });
    looping.Ended.Add([&] { ++loopEnds; });
    // Play before preparing: the pictures start once the file is read.
    once.Play();
    looping.Play();
    // Play has already begun the reading; the task is only asked for so that there is something to
    // wait on. The waiting steps have zero length, so neither player gets ahead of the other.
    auto ready = looping.PrepareAsync();
    AwaitWorker(ready);
    AwaitWorker(once.PrepareAsync());

    // The video lasts 30 steps. After 29 the clock is at 14.5 pictures, which shows frame 14; the
    // next step reaches the end, and the last picture stays up.
    Run(29);
    EXPECT_EQ(onceEnds, 0);
    EXPECT_EQ(Shown(once), 14);
    Run(1);
    EXPECT_EQ(onceEnds, 1);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(Shown(once), 14);
    Run(60);
    EXPECT_EQ(onceEnds, 1);
    // 90 steps in all are 1.5 s, three rounds of 0.5 s, with one event for each.
    EXPECT_EQ(loopEnds, 3);
    EXPECT_TRUE(looping.IsPlaying());
    Run(12);  // 0.2 s into the fourth round
    EXPECT_EQ(Shown(looping), 6);

    once.Play();  // from the start again
    Run(1);
    EXPECT_EQ(Shown(once), 0);
    // With the step before, 31 steps: just past the end of the second showing.
    Run(30);
    EXPECT_EQ(onceEnds, 2);
}

TEST_F(PlayerTest, SeveralPlayersShowTheirOwnVideos) {
    std::string slow = PathFor("slow.ogv"), fast = PathFor("fast.ogv");
    WriteVideo(slow, 40, 10);
    WriteVideo(fast, 40, 30);
    auto& a = NewPlayer(slow);
    auto& b = NewPlayer(fast);
    auto readyA = a.PrepareAsync();
    auto readyB = b.PrepareAsync();
    AwaitWorker(readyA);
    AwaitWorker(readyB);
    a.Play();
    b.Play();
    // One second on a shared clock is 10 pictures at 10 fps and 30 at 30 fps, so each player must
    // use its own video's rate.
    Run(60);
    EXPECT_EQ(Shown(a), 10);
    EXPECT_EQ(Shown(b), 30);
}

TEST_F(PlayerTest, TheSoundTrackPlaysAlongAndFollowsSeeks) {
    std::string path = PathFor("talking.ogv");
    WriteVideo(path, 60, 30, true);
    auto& player = NewPlayer(path);
    auto ready = player.PrepareAsync();
    AwaitWorker(ready);
    ASSERT_TRUE(player.HasAudio());
    AudioSource* sound = player.AudioOutput();
    ASSERT_NE(sound, nullptr);
    // With no output set, the sound plays through an AudioSource on the player's own object.
    EXPECT_EQ(sound, player.Owner().GetComponent<AudioSource>());
    EXPECT_NEAR(sound->Clip()->Length(), 2.0, 1e-3);

    player.Play();
    EXPECT_TRUE(sound->IsPlaying());
    Run(30);
    EXPECT_NEAR(sound->Time(), player.Time(), 1e-6);
    // The seek moves the sound at once, without waiting for a step.
    player.SetTime(1.25);
    EXPECT_NEAR(sound->Time(), 1.25, 1e-6);
    player.Pause();
    EXPECT_TRUE(sound->IsPaused());
    player.Play();
    // From 1.25 s there are 0.75 s left, or 45 steps, so 60 carry both picture and sound past the
    // end.
    Run(60);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(sound->IsPlaying());

    // A sound output elsewhere falls silent with its player.
    auto& speaker = scenes->ActiveScene().CreateObject("Speaker").AddComponent<AudioSource>();
    auto& other = NewPlayer(path);
    other.SetAudioOutput(&speaker);
    auto otherReady = other.PrepareAsync();
    AwaitWorker(otherReady);
    other.Play();
    Run(3);
    EXPECT_TRUE(speaker.IsPlaying());
    // The speaker sits on another object and outlives the player, so the player must stop it on
    // its way out. The step after gives the destruction time to take effect.
    other.Owner().Destroy();
    Run(1);
    EXPECT_FALSE(speaker.IsPlaying());
}

TEST_F(PlayerTest, ADamagedVideoFailsNamingTheFile) {
    std::string good = PathFor("good.ogv");
    WriteVideo(good, 30);
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Too short to hold the stream's headers. The noise file has no Ogg page in it, and absent.ogv
    // is never written.
    std::ofstream(PathFor("cut.ogv"), std::ios::binary) << bytes.substr(0, 200);
    std::ofstream(PathFor("noise.ogv"), std::ios::binary) << std::string(5000, '\x21');

    for (std::string name : {"cut.ogv", "noise.ogv", "absent.ogv"}) {
        std::string path = (Folder() / name).string();
        auto& player = NewPlayer(path);
        auto ready = player.PrepareAsync();
        // Waits only until the task is done, failed or not. The test holds the task and reads its
        // error, so nothing may be logged for it: TearDown expects no logged errors.
        AwaitWorker(ready);
        ASSERT_EQ(ready.Status(), TaskStatus::Failed) << name;
        try {
            // Rethrows the failure that ended the task, whose message must carry the full path.
            ready.Result();
        } catch (const VideoError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        EXPECT_FALSE(player.IsPrepared());
    }
}

TEST_F(PlayerTest, AFailureNobodyAwaitsIsLogged) {
    auto& player = NewPlayer(PathFor("missing.ogv"));
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    player.Play();
    // Play hands back no task, so the logged line is the only sign that the reading has failed.
    // The spin limit keeps a missing line from hanging the test.
    for (long spins = 0; lines.empty() && spins < 50'000'000; ++spins) runtime->Step(0);
    // The sink writes to a local of this test, so the previous one must be back before the test
    // ends.
    Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("missing.ogv"), std::string::npos);
    EXPECT_FALSE(player.IsPlaying());
    // The logged error was expected; left counted, it would fail the check in TearDown.
    Log::ResetCounts();
}

// However long the worker takes, a stepped clock does not run on without it: the same steps give
// the same video.
TEST_F(PlayerTest, OnASteppedClockTheVideoIsReadyAtTheNextFrame) {
    std::string path = PathFor("clip.ogv");
    WriteVideo(path, 60);
    for (int i = 0; i < 5; ++i) {
        auto& player = NewPlayer(path);
        auto prepared = player.PrepareAsync();
        // A single step with no waiting loop: it must itself hold until the worker's result is in.
        // Five rounds give the worker's timing room to vary.
        runtime->Step(Frame60);
        EXPECT_EQ(prepared.Status(), TaskStatus::Succeeded);
        player.Owner().DestroyImmediate();
    }
}

TEST_F(PlayerTest, DestroyingAPlayerWhilePreparingDeliversNothing) {
    std::string path = PathFor("clip.ogv");
    WriteVideo(path, 30);
    auto& player = NewPlayer(path);
    auto ready = player.PrepareAsync();
    player.Owner().DestroyImmediate();
    // The task is cancelled by the destruction itself, before any step has run.
    EXPECT_EQ(ready.Status(), TaskStatus::Cancelled);
    // Gives a late result from the worker the chance to arrive, when there is no longer a player
    // to take it. TearDown then checks for leftover objects and logged errors.
    for (int i = 0; i < 100; ++i) runtime->Step(0);
}

}  // namespace
}  // namespace engine::testing
