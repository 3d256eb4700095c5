/*
 * Encodes RGBA pictures with libtheora and optional float sound with libopus, and interleaves both
 * as pages of one Ogg file. The constructor checks the settings and writes all headers, so data
 * pages can follow at once. AddFrame holds back one picture and encodes the one before it, while
 * AddAudio buffers samples and encodes them in whole blocks. Finish must come last: it pads and
 * ends the sound, then encodes the held picture as the final one. Errors in the file or the
 * encoders surface as VideoError through Fail, calls in the wrong order as logic_error.
 */
#include "engine/video/theora_encoder.hpp"

#include "engine/video/video_error.hpp"
#include "engine/video/ycbcr_converter.hpp"

#include <fmt/format.h>
#include <ogg/ogg.h>
#include <opus/opus.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr int OpusFrame = 960;  // 20 ms at 48 kHz
constexpr int OpusMaxPacket = 4000;
// Pages of the two streams are told apart by serial number alone, so these two values must differ.
constexpr int TheoraSerial = 0x7065;
constexpr int OpusSerial = 0x6f70;

// Theora codes frames in multiples of 16 pixels: 1080 becomes 1095 & ~15 = 1088, while 640 stays
// 640.
int RoundUp16(int value) { return (value + 15) & ~15; }

// Appends the lowest byte first and drops whatever does not fit: 312 (0x0138) in 2 bytes gives 38
// 01.
void PutLe(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

struct TheoraEncoder::State {
    std::string path;
    VideoEncodeSettings settings;
    std::FILE* file = nullptr;
    th_enc_ctx* encoder = nullptr;
    ogg_stream_state video{};
    ogg_stream_state audio{};
    std::vector<unsigned char> luma, cb, cr;
    int frameWidth = 0, frameHeight = 0;
    bool havePending = false;
    std::vector<uint8_t> pending;
    OpusEncoder* opus = nullptr;
    int preSkip = 0;
    std::vector<float> audioBuffer;
    int64_t audioInput = 0;  // frames handed to the encoder, padding included
    int64_t audioReal = 0;   // frames the caller added
    std::optional<std::vector<unsigned char>> pendingAudio;
    int64_t pendingGranule = 0;
    int64_t audioPacket = 0;
    bool finished = false;

    ~State() {
        if (encoder) th_encode_free(encoder);
        if (opus) opus_encoder_destroy(opus);
        ogg_stream_clear(&video);
        ogg_stream_clear(&audio);
        if (file) std::fclose(file);
    }

    [[noreturn]] void Fail(const std::string& why) const {
        throw VideoError(fmt::format("video file '{}': {}", path, why));
    }

    void Write(const ogg_page& page) {
        if (std::fwrite(page.header, 1, page.header_len, file) != static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, page.body_len, file) != static_cast<size_t>(page.body_len))
            Fail("writing failed");
    }
    // With flush, even a part-filled page is written out; without it, libogg keeps collecting
    // packets until it considers a page full.
    void Pages(ogg_stream_state& stream, bool flush) {
        ogg_page page;
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) Write(page);
    }

    void EncodePicture(const std::vector<uint8_t>& rgba, bool last) {
        int chromaStride = frameWidth / 2;
        YCbCrConverter::FromRgba(rgba, settings.width, settings.height, {luma.data(), frameWidth},
                                 {cb.data(), chromaStride}, {cr.data(), chromaStride});
        th_ycbcr_buffer buffer;
        buffer[0] = {frameWidth, frameHeight, frameWidth, luma.data()};
        buffer[1] = {frameWidth / 2, frameHeight / 2, chromaStride, cb.data()};
        buffer[2] = {frameWidth / 2, frameHeight / 2, chromaStride, cr.data()};
        if (th_encode_ycbcr_in(encoder, buffer) != 0) Fail("the encoder refused a frame");
        ogg_packet packet;
        while (th_encode_packetout(encoder, last ? 1 : 0, &packet) > 0) ogg_stream_packetin(&video, &packet);
        Pages(video, true);  // a page a picture: seeks find every picture, sound interleaves finely
    }

    // Keeps one packet back: each call submits the packet held before and holds the new one, and
    // the last call submits both, the second with the end-of-stream mark. libogg copies the
    // payload in ogg_stream_packetin, so the vector may be replaced right after.
    void QueueAudioPacket(std::vector<unsigned char> data, int64_t granule, bool last) {
        if (pendingAudio) {
            ogg_packet packet{};
            packet.packet = pendingAudio->data();
            packet.bytes = static_cast<long>(pendingAudio->size());
            packet.granulepos = pendingGranule;
            packet.packetno = audioPacket++;
            ogg_stream_packetin(&audio, &packet);
        }
        pendingAudio = std::move(data);
        pendingGranule = granule;
        if (last) {
            ogg_packet packet{};
            packet.packet = pendingAudio->data();
            packet.bytes = static_cast<long>(pendingAudio->size());
            packet.granulepos = pendingGranule;
            packet.packetno = audioPacket++;
            packet.e_o_s = 1;
            ogg_stream_packetin(&audio, &packet);
            pendingAudio.reset();
        }
        Pages(audio, false);
    }

    // Encodes whole 20 ms frames of the buffer; `last` pads the rest and ends the stream.
    void EncodeAudio(bool last) {
        int channels = settings.audioChannels;
        if (last) {
            // The decoder drops the first preSkip samples, so the input runs that much longer.
            audioBuffer.resize(audioBuffer.size() + static_cast<size_t>(preSkip * channels), 0.0f);
            size_t frames = audioBuffer.size() / channels;
            audioBuffer.resize(((frames + OpusFrame - 1) / OpusFrame) * OpusFrame * channels, 0.0f);
            // With no lookahead and no samples left over there would be no block to encode, and so
            // no packet to carry the end mark; one silent block supplies it.
            if (audioBuffer.empty()) audioBuffer.resize(static_cast<size_t>(OpusFrame * channels), 0.0f);
        }
        size_t block = static_cast<size_t>(OpusFrame * channels);
        size_t offset = 0;
        unsigned char out[OpusMaxPacket];
        while (audioBuffer.size() - offset >= block) {
            int bytes = opus_encode_float(opus, audioBuffer.data() + offset, OpusFrame, out, OpusMaxPacket);
            if (bytes < 0) Fail(fmt::format("the sound encoder failed (error {})", bytes));
            offset += block;
            audioInput += OpusFrame;
            bool end = last && offset == audioBuffer.size();
            // Granules count samples at the end of each packet, and the final one cuts off the
            // padding. With a preSkip of 312 and 1000 frames added, the first packet gets 960. The
            // 40 left over plus 312 are padded to a second block, whose granule is 1312 instead of
            // 1920, so a player that drops the first 312 plays exactly 1000.
            int64_t granule = end ? preSkip + audioReal : audioInput;
            QueueAudioPacket(std::vector<unsigned char>(out, out + bytes), granule, end);
        }
        // Samples short of a block stay at the front and are completed by the next call.
        audioBuffer.erase(audioBuffer.begin(), audioBuffer.begin() + static_cast<long>(offset));
    }

    // Writes the identification packet when first is true and the comment packet otherwise, each
    // flushed to its own page. Both take their numbers from audioPacket, so the sound packets
    // continue from 2. preSkip must be known before the first call.
    void WriteOpusHeaders(bool first) {
        std::vector<unsigned char> data;
        if (first) {
            const char magic[] = "OpusHead";
            data.assign(magic, magic + 8);
            data.push_back(1);
            data.push_back(static_cast<unsigned char>(settings.audioChannels));
            PutLe(data, static_cast<uint32_t>(preSkip), 2);
            PutLe(data, AudioSampleRate, 4);
            PutLe(data, 0, 2);  // output gain
            // Family 0 covers mono and stereo only, which is why the constructor refuses more than
            // two channels.
            data.push_back(0);  // channel mapping family
        } else {
            const char magic[] = "OpusTags";
            data.assign(magic, magic + 8);
            const char vendor[] = "pello";
            // Strings here are stored with a length in front and no terminator, hence the minus 1.
            // The zero after the string is the number of comments.
            PutLe(data, sizeof(vendor) - 1, 4);
            data.insert(data.end(), vendor, vendor + sizeof(vendor) - 1);
            PutLe(data, 0, 4);
        }
        ogg_packet packet{};
        packet.packet = data.data();
        packet.bytes = static_cast<long>(data.size());
        packet.b_o_s = first ? 1 : 0;
        packet.packetno = audioPacket++;
        ogg_stream_packetin(&audio, &packet);
        Pages(audio, true);
    }
};

TheoraEncoder::TheoraEncoder(std::string path, const VideoEncodeSettings& settings)
    : _state(std::make_unique<State>()) {
    State& s = *_state;
    s.path = std::move(path);
    s.settings = settings;
    // Chroma is stored at half size in both directions, so an odd width or height would leave half
    // a sample.
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2)
        s.Fail(
            fmt::format("{}x{} pictures: width and height must be even and positive", settings.width, settings.height));
    if (settings.framesPerSecond <= 0 || settings.audioChannels < 0 || settings.audioChannels > 2)
        s.Fail("bad frame rate or sound channel count");
    s.file = std::fopen(s.path.c_str(), "wb");
    if (!s.file) s.Fail("cannot be written");

    th_info info;
    th_info_init(&info);
    s.frameWidth = RoundUp16(settings.width);
    s.frameHeight = RoundUp16(settings.height);
    info.frame_width = static_cast<uint32_t>(s.frameWidth);
    info.frame_height = static_cast<uint32_t>(s.frameHeight);
    info.pic_width = static_cast<uint32_t>(settings.width);
    info.pic_height = static_cast<uint32_t>(settings.height);
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = static_cast<uint32_t>(settings.framesPerSecond);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = std::clamp(settings.quality, 0, 63);
    info.target_bitrate = 0;
    // Finds the smallest power of two that reaches the keyframe interval, so that the low granule
    // bits can hold the distance to the last keyframe: 64 gives 6, and 30 gives 5. An interval of
    // 1 gives 0, which is raised to 1 below.
    int shift = 0;
    while ((1 << shift) < std::max(settings.keyframeInterval, 1)) ++shift;
    info.keyframe_granule_shift = std::max(shift, 1);
    s.encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    if (!s.encoder) s.Fail("the encoder refused the settings");
    ogg_uint32_t interval = static_cast<ogg_uint32_t>(std::max(settings.keyframeInterval, 1));
    // Caps the distance between keyframes at the interval that the granule shift was sized for.
    th_encode_ctl(s.encoder, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &interval, sizeof(interval));

    // Planes start as black, 16 for luma and 128 for neutral chroma. They have the rounded-up
    // size, because the encoder also reads the rows and columns beyond the visible picture.
    s.luma.assign(static_cast<size_t>(s.frameWidth) * s.frameHeight, 16);
    s.cb.assign(static_cast<size_t>(s.frameWidth / 2) * (s.frameHeight / 2), 128);
    s.cr.assign(s.cb.size(), 128);
    ogg_stream_init(&s.video, TheoraSerial);
    ogg_stream_init(&s.audio, OpusSerial);

    if (settings.audioChannels > 0) {
        int error = 0;
        s.opus = opus_encoder_create(AudioSampleRate, settings.audioChannels, OPUS_APPLICATION_AUDIO, &error);
        if (!s.opus) s.Fail(fmt::format("the sound encoder did not start (error {})", error));
        opus_int32 lookahead = 0;
        opus_encoder_ctl(s.opus, OPUS_GET_LOOKAHEAD(&lookahead));
        // The encoder delays its output by this many samples; the header tells players to drop
        // them, and EncodeAudio adds as many at the end.
        s.preSkip = lookahead;
    }

    // Every stream's first page comes before any other page.
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool first = true;
    // The page order is the first Theora header, the Opus identification, the remaining Theora
    // headers, then the Opus comments. The loop must run until no header is left before a picture
    // is encoded, and the flush after it makes picture data start on a fresh page.
    while (th_encode_flushheader(s.encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&s.video, &packet);
        if (first) {
            s.Pages(s.video, true);
            if (s.opus) s.WriteOpusHeaders(true);
            first = false;
        }
    }
    th_comment_clear(&comment);
    s.Pages(s.video, true);
    if (s.opus) s.WriteOpusHeaders(false);
}

// Does not call Finish: without it, the held picture and the buffered sound never reach the file.
TheoraEncoder::~TheoraEncoder() = default;

void TheoraEncoder::AddFrame(std::span<const uint8_t> rgba) {
    State& s = *_state;
    if (s.finished) throw std::logic_error("TheoraEncoder::AddFrame after Finish");
    size_t expected = static_cast<size_t>(s.settings.width) * s.settings.height * 4;
    if (rgba.size() != expected)
        s.Fail(fmt::format("a frame of {} bytes where {}x{} RGBA needs {}", rgba.size(), s.settings.width,
                           s.settings.height, expected));
    // The last frame must be marked as such, so each frame waits for the next.
    if (s.havePending) s.EncodePicture(s.pending, false);
    // Copies the pixels, so the caller may reuse its buffer as soon as the call returns.
    s.pending.assign(rgba.begin(), rgba.end());
    s.havePending = true;
    ++_framesWritten;
}

void TheoraEncoder::AddAudio(std::span<const float> samples) {
    State& s = *_state;
    if (!s.opus) throw std::logic_error("TheoraEncoder::AddAudio on a video without sound");
    if (s.finished) throw std::logic_error("TheoraEncoder::AddAudio after Finish");
    s.audioBuffer.insert(s.audioBuffer.end(), samples.begin(), samples.end());
    // Samples are interleaved, so 1920 floats in stereo count as 960 frames.
    s.audioReal += static_cast<int64_t>(samples.size()) / s.settings.audioChannels;
    s.EncodeAudio(false);
}

void TheoraEncoder::Finish() {
    State& s = *_state;
    if (s.finished) return;
    // Checked before the sound is ended, since EncodePicture needs a held picture to mark as the
    // last.
    if (!s.havePending) s.Fail("no frame was added");
    if (s.opus) s.EncodeAudio(true);
    s.EncodePicture(s.pending, true);
    s.Pages(s.video, true);
    if (s.opus) s.Pages(s.audio, true);
    s.finished = true;
    if (std::fflush(s.file) != 0) s.Fail("writing failed");
}

}  // namespace engine
