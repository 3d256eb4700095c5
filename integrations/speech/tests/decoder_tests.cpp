/*
 * Feeds synthesized speech to the decoder in pieces and expects the spoken words back.
 */
#include "synthesized_speech.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace integrations {
namespace {

TEST(PocketSphinxDecoderTest, RecognizesSynthesizedSpeech) {
    PocketSphinxDecoder decoder;
    auto samples = Synthesize("hello world");
    decoder.StartUtterance();
    // The last slice may be shorter: 1,100 samples go as 512, 512 and 76.
    for (size_t at = 0; at < samples.size(); at += 512)
        decoder.Process(std::span(samples).subspan(at, std::min<size_t>(512, samples.size() - at)));
    decoder.EndUtterance();
    EXPECT_EQ(decoder.Hypothesis(), "hello world");
}

}  // namespace
}  // namespace integrations
