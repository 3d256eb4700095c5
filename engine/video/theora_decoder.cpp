/*
 * Demuxes an Ogg file page by page with libogg and hands the packets of its first Theora stream to
 * libtheora. Construction parses the headers, walks the rest of the file to build a page index and
 * a keyframe list, then returns to the first data page. A frame request goes through DecodeTo,
 * which decodes onward or seeks by the index, after which Planes exposes the result for conversion
 * or copying. The file, sync layer, stream state, offset and next together form one read position,
 * so they must move together.
 */
#include "engine/video/theora_decoder.hpp"

#include "engine/video/video_error.hpp"
#include "engine/video/ycbcr_converter.hpp"

#include <fmt/format.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr long ReadChunk = 16384;

// A page of the video stream on which at least one packet ends.
struct IndexEntry {
    long offset;
    int64_t lastFrame;  // of the last packet ending on the page
};

}  // namespace

struct TheoraDecoder::State {
    const std::string* path = nullptr;
    std::FILE* file = nullptr;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool streamOpen = false;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    int serial = 0;
    bool hasAudio = false;
    long offset = 0;  // file position of the next byte the sync layer has not framed
    long dataStart = 0;
    std::vector<IndexEntry> index;
    // Frame numbers in file order. Scan makes sure the first is 0, which lets DecodeTo step back
    // from upper_bound without a check.
    std::vector<int64_t> keyframes;
    int64_t frameCount = 0;
    int64_t next = 0;      // the frame the next packet holds
    int64_t decoded = -1;  // the frame in the decoder's buffer

    // Also runs when the constructor throws partway, so handles that may not exist yet are tested,
    // and stream is cleared only once ReadHeaders has filled it.
    ~State() {
        if (decoder) th_decode_free(decoder);
        if (setup) th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (streamOpen) ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
        if (file) std::fclose(file);
    }

    [[noreturn]] void Fail(const std::string& why) const {
        throw VideoError(fmt::format("video file '{}': {}", *path, why));
    }

    // The next page of any stream, and where it starts in the file. False at the end.
    bool NextPage(ogg_page& page, long& at) {
        // The result is the size of a complete page, minus the count of skipped bytes, or 0 when
        // more data is needed. After 100 stray bytes at position 0, -100 moves offset to 100; a
        // page of 4000 bytes then reports at = 100 and leaves offset at 4100.
        while (true) {
            long result = ogg_sync_pageseek(&sync, &page);
            if (result > 0) {
                at = offset;
                offset += result;
                return true;
            }
            if (result < 0) {
                offset -= result;  // skipped bytes that were not a page
                continue;
            }
            char* buffer = ogg_sync_buffer(&sync, ReadChunk);
            size_t read = std::fread(buffer, 1, ReadChunk, file);
            if (read == 0) return false;
            ogg_sync_wrote(&sync, static_cast<long>(read));
        }
    }

    // Drops the bytes and partial packets buffered for the old position, which would otherwise be
    // joined to data from the new one. Callers set next themselves, since a byte position does not
    // tell the frame.
    void MoveTo(long position) {
        std::fseek(file, position, SEEK_SET);
        ogg_sync_reset(&sync);
        ogg_stream_reset(&stream);
        offset = position;
    }

    void ReadHeaders() {
        ogg_page page;
        long at = 0;
        int headers = 0;
        th_info_init(&info);
        th_comment_init(&comment);
        // Every stream starts with a first page; the Theora one is kept, an Opus one noted.
        while (NextPage(page, at)) {
            // The first page without the bos mark ends the search. It has already left the sync
            // layer, so if it belongs to the Theora stream it must be handed over here or its
            // packets would be lost.
            if (!ogg_page_bos(&page)) {
                if (!streamOpen) Fail("no Theora stream");
                if (ogg_page_serialno(&page) == serial) ogg_stream_pagein(&stream, &page);
                break;
            }
            ogg_stream_state probe;
            ogg_stream_init(&probe, ogg_page_serialno(&page));
            ogg_stream_pagein(&probe, &page);
            ogg_packet packet;
            if (ogg_stream_packetout(&probe, &packet) == 1) {
                if (!streamOpen && th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
                    serial = ogg_page_serialno(&page);
                    // The copy takes over the buffers that probe allocated, so the continue below
                    // must bypass ogg_stream_clear, which would free memory that stream now uses.
                    std::memcpy(&stream, &probe, sizeof(probe));
                    streamOpen = true;
                    headers = 1;
                    continue;
                }
                if (packet.bytes >= 8 && std::memcmp(packet.packet, "OpusHead", 8) == 0) hasAudio = true;
            }
            ogg_stream_clear(&probe);
        }
        if (!streamOpen) Fail("no Theora stream");
        while (headers < 3) {
            ogg_packet packet;
            int result = ogg_stream_packetout(&stream, &packet);
            if (result < 0) Fail("damaged headers");
            if (result == 0) {
                if (!NextPage(page, at)) Fail("damaged: the headers end early");
                if (ogg_page_serialno(&page) == serial) ogg_stream_pagein(&stream, &page);
                continue;
            }
            if (th_decode_headerin(&info, &comment, &setup, &packet) <= 0) Fail("damaged headers");
            ++headers;
        }
        dataStart = offset;
        decoder = th_decode_alloc(&info, setup);
        if (!decoder) Fail("the decoder refused its headers");
    }

    // Needs the decoder, because th_granule_frame takes the granule layout from it. Nothing is
    // decoded here; page headers alone give the frame numbers.
    void Scan() {
        ogg_page page;
        long at = 0;
        while (NextPage(page, at)) {
            if (ogg_page_serialno(&page) != serial) continue;
            ogg_int64_t granule = ogg_page_granulepos(&page);
            if (granule < 0) continue;
            int64_t frame = th_granule_frame(decoder, granule);
            index.push_back({at, frame});
            // The low keyframe_granule_shift bits count frames since the keyframe, and the bits
            // above them identify it. With a shift of 6, granule 4101 becomes 4096, the granule of
            // the keyframe itself. Neighbouring pages that share a keyframe add it once.
            int64_t keyframe =
                th_granule_frame(decoder, (granule >> info.keyframe_granule_shift) << info.keyframe_granule_shift);
            if (keyframes.empty() || keyframes.back() != keyframe) keyframes.push_back(keyframe);
            frameCount = std::max(frameCount, frame + 1);
        }
        if (frameCount == 0) Fail("damaged: no picture");
        if (keyframes.empty() || keyframes.front() != 0) keyframes.insert(keyframes.begin(), 0);
        MoveTo(dataStart);
        next = 0;
    }

    bool NextPacket(ogg_packet& packet) {
        while (true) {
            int result = ogg_stream_packetout(&stream, &packet);
            if (result == 1) return true;
            if (result < 0) Fail("damaged: data missing");
            ogg_page page;
            long at = 0;
            if (!NextPage(page, at)) return false;
            if (ogg_page_serialno(&page) == serial) ogg_stream_pagein(&stream, &page);
        }
    }

    // Positions the stream so that the next packet is frame `keyframe` or earlier (and after any
    // keyframe before it), dropping the packets of the page it starts from.
    void SeekBefore(int64_t keyframe) {
        // Finds the last page that ends before the keyframe. With lastFrame values 9, 19 and 29
        // and keyframe 20, the seek starts at the page of 19 and next becomes 20. The search
        // relies on lastFrame ascending through the index.
        auto after = std::partition_point(index.begin(), index.end(),
                                          [&](const IndexEntry& e) { return e.lastFrame < keyframe; });
        if (after == index.begin()) {
            MoveTo(dataStart);
            next = 0;
            return;
        }
        const IndexEntry& entry = *(after - 1);
        MoveTo(entry.offset);
        ogg_page page;
        long at = 0;
        if (!NextPage(page, at) || ogg_page_serialno(&page) != serial) Fail("damaged: the index does not match");
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        // Discards the packets that end on this page. The start of an unfinished one stays in the
        // stream, to be completed by the following page.
        while (ogg_stream_packetout(&stream, &packet) != 0) {
        }
        next = entry.lastFrame + 1;
    }

    // Brings the decoder's buffer to picture `target` (clamped to the frames there are).
    void DecodeTo(int64_t target) {
        target = std::clamp<int64_t>(target, 0, frameCount - 1);
        if (target != decoded) {
            auto keyframe = *(std::upper_bound(keyframes.begin(), keyframes.end(), target) - 1);
            // With keyframes 0 and 64 and target 70, a decoder at 66 goes on with 67 to 70. One at
            // 10 would work through frames it can skip, and one at 80 cannot go back, so both seek
            // to 64.
            bool forward = decoded >= 0 && decoded < target && decoded >= keyframe;
            if (!forward) SeekBefore(keyframe);
            bool started = forward;
            while (next <= target) {
                ogg_packet packet;
                if (!NextPacket(packet)) Fail(fmt::format("damaged: frame {} is missing", next));
                int64_t frame = next++;
                if (!started) {
                    // Packets ahead of the keyframe are counted but not decoded, since the
                    // pictures they build on are not in the decoder.
                    if (frame < keyframe) continue;
                    started = true;
                }
                int result = th_decode_packetin(decoder, &packet, nullptr);
                if (result < 0) Fail(fmt::format("damaged: frame {} cannot be decoded", frame));
                decoded = frame;
            }
        }
    }

    // The visible part of the decoder's buffer, the chroma planes at half size.
    std::array<PlaneView, 3> Planes() {
        // The views point into libtheora's own buffers, so they must be used before the next
        // packet is decoded. The visible picture may sit inside a larger coded frame: an offset of
        // 16, 8 in luma is 8, 4 in chroma.
        th_ycbcr_buffer buffer;
        th_decode_ycbcr_out(decoder, buffer);
        int x = static_cast<int>(info.pic_x), y = static_cast<int>(info.pic_y);
        auto plane = [&](int i, int px, int py) {
            return PlaneView{buffer[i].data + static_cast<ptrdiff_t>(py) * buffer[i].stride + px, buffer[i].stride};
        };
        return {plane(0, x, y), plane(1, x / 2, y / 2), plane(2, x / 2, y / 2)};
    }
};

TheoraDecoder::TheoraDecoder(std::string path) : _path(std::move(path)), _state(std::make_unique<State>()) {
    State& s = *_state;
    s.path = &_path;
    ogg_sync_init(&s.sync);
    s.file = std::fopen(_path.c_str(), "rb");
    if (!s.file) s.Fail("cannot be opened");
    s.ReadHeaders();
    if (s.info.pixel_fmt != TH_PF_420) s.Fail("only 4:2:0 pictures are supported");
    s.Scan();
}

TheoraDecoder::~TheoraDecoder() = default;

int TheoraDecoder::Width() const noexcept { return static_cast<int>(_state->info.pic_width); }
int TheoraDecoder::Height() const noexcept { return static_cast<int>(_state->info.pic_height); }
double TheoraDecoder::FrameRate() const noexcept {
    // 30000 over 1001 gives about 29.97; a denominator of 0 is treated as 1.
    return static_cast<double>(_state->info.fps_numerator) / std::max<uint32_t>(_state->info.fps_denominator, 1);
}
int64_t TheoraDecoder::FrameCount() const noexcept { return _state->frameCount; }
bool TheoraDecoder::HasAudio() const noexcept { return _state->hasAudio; }

void TheoraDecoder::Decode(int64_t frame, std::span<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(Width()) * Height() * 4)
        throw std::logic_error("TheoraDecoder::Decode into a buffer of the wrong size");
    _state->DecodeTo(frame);
    auto [y, cb, cr] = _state->Planes();
    YCbCrConverter::ToRgba(y, cb, cr, Width(), Height(), rgba);
}

void TheoraDecoder::Decode(int64_t frame, YCbCrPicture& picture) {
    _state->DecodeTo(frame);
    auto [y, cb, cr] = _state->Planes();
    picture.Resize(Width(), Height());
    picture.CopyFrom(y, cb, cr);
}

}  // namespace engine
