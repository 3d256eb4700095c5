/*
 * Sends texts through Compress and back through DecompressToString with the same encoding and
 * expects them unchanged, apart from a character the encoding lacks. A second test starts from
 * fixed gzip bytes and then spoils copies of them, so reading is also checked apart from Compress.
 * Input that is cut short, is not gzip, is empty or has a wrong checksum must end in
 * std::runtime_error.
 */
#include "foundation/common/string_zip_extensions.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace foundation {
namespace {

TEST(StringZipTest, TextsSurviveTheRoundTripInEachEncoding) {
    struct Case {
        std::string text;
        TextEncoding encoding;
    };
    // The fox lies above U+FFFF, so UTF-16 needs two units for it and UTF-8 four bytes.
    const std::string mixed = "Olá Ñandú, مرحبا, 🦊!";
    for (const auto& [text, encoding] : std::vector<Case>{{"", TextEncoding::Utf8},
                                                          {mixed, TextEncoding::Utf8},
                                                          {std::string(5000, 'a') + mixed, TextEncoding::Utf8},
                                                          {mixed, TextEncoding::Utf16LittleEndian},
                                                          {"café", TextEncoding::Latin1}}) {
        auto bytes = StringZipExtensions::Compress(text, encoding);
        // A gzip header takes at least 10 bytes and the trailer 8, so even the empty text gives
        // 18. ASSERT stops here before the indexing below.
        ASSERT_GE(bytes.size(), 18u);
        EXPECT_EQ(bytes[0], 0x1f);  // a gzip member
        EXPECT_EQ(bytes[1], 0x8b);
        EXPECT_EQ(StringZipExtensions::DecompressToString(bytes, encoding), text);
    }
    // Latin-1 has no euro sign.
    EXPECT_EQ(StringZipExtensions::DecompressToString(StringZipExtensions::Compress("5 €", TextEncoding::Latin1),
                                                      TextEncoding::Latin1),
              "5 ?");
}

TEST(StringZipTest, ReadsAnotherCompressorsStreamAndRefusesRubbish) {
    // "Olá, Tibo" as gzip writes it.
    const std::vector<uint8_t> foreign{0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03,
                                       0xf3, 0xcf, 0x39, 0xbc, 0x50, 0x47, 0x21, 0x24, 0x33, 0x29,
                                       0x1f, 0x00, 0x1a, 0x29, 0x99, 0x1b, 0x0a, 0x00, 0x00, 0x00};
    EXPECT_EQ(StringZipExtensions::DecompressToString(foreign), "Olá, Tibo");

    auto cut = foreign;
    // Of 30 bytes 20 remain, which loses the eight-byte trailer and the end of the compressed
    // data.
    cut.resize(20);
    EXPECT_THROW((void)StringZipExtensions::DecompressToString(cut), std::runtime_error);
    EXPECT_THROW((void)StringZipExtensions::DecompressToString({'n', 'o', 't', ' ', 'g', 'z'}), std::runtime_error);
    EXPECT_THROW((void)StringZipExtensions::DecompressToString({}), std::runtime_error);
    auto damaged = foreign;
    damaged[24] ^= 0xFF;  // the checksum
    EXPECT_THROW((void)StringZipExtensions::DecompressToString(damaged), std::runtime_error);
}

}  // namespace
}  // namespace foundation
