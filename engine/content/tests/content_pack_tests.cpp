#include "engine/content/content_pack.hpp"
#include "engine/content/testing/pack_files.hpp"
#include "engine/render/image.hpp"
#include "engine/window/window.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

class ContentPackTest : public ::testing::Test {
protected:
    // Textures need a drawing context.
    static void SetUpTestSuite() { Window::KeepDriverLoaded(); }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-pack-{}", ::getpid());
        std::filesystem::remove_all(folder);
        WriteTestFile(folder / "manifest.json", R"({"format": 1, "groups": {}})");
        WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {"card": {"file": "pictures/card.png",
            "group": "shared", "size": [8, 4], "pivot": [0.5, 0], "borders": [1, 1, 1, 1],
            "outline": [[0, 0, 8, 0, 8, 4, 0, 4]]}}})");
        std::filesystem::create_directories(folder / "pictures");
        Image(8, 4, glm::u8vec4(255, 0, 0, 255)).SavePng(folder / "pictures" / "card.png");
        WriteTestFile(folder / "sounds.json",
                      R"({"format": 1, "sounds": {"pop": {"file": "sounds/pop.wav", "duration": 0.5,
            "loop": false}}})");
        WriteSilentWav(folder / "sounds" / "pop.wav", 24000);
        WriteTestFile(folder / "voice" / "en.json", R"({"format": 1, "language": "en", "clips": {"Hello": {"file":
            "voice/en/Hello.wav", "text": "Hello!", "duration": 0.25, "words": [["Hello", 0.0, 0.25]]}}})");
        WriteTestFile(folder / "voice" / "es.json", R"({"format": 1, "language": "es", "clips": {}})");
        WriteSilentWav(folder / "voice" / "en" / "Hello.wav", 12000);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        ReleaseQueue::Drain();
    }
    std::filesystem::path folder;
};

TEST_F(ContentPackTest, PicturesSoundsAndVoicesByKeyWithEnglishBehindOtherLanguages) {
    auto pack = ContentPack::Open(folder);
    const PictureInfo& card = pack->Picture("card");
    EXPECT_EQ(card.size, glm::ivec2(8, 4));
    EXPECT_EQ(card.pivot, glm::vec2(0.5f, 0));
    EXPECT_EQ(card.outline.at(0).size(), 4u);
    auto sprite = pack->Sprite("card", 4);
    EXPECT_NE(pack->Sprite("card").Raw(), sprite.Raw());
    EXPECT_EQ(pack->FindPicture("card").Raw(), pack->FindPicture("card").Raw()) << "renderers get one sprite";
    EXPECT_FALSE(pack->FindPicture("dog"));

    EXPECT_NEAR(pack->SoundClip("pop")->Length(), 0.5, 1e-3);
    EXPECT_EQ(pack->SoundClip("pop").Raw(), pack->SoundClip("pop").Raw()) << "clips are kept";
    const VoiceInfo& hello = pack->Voice("Hello", "es");
    EXPECT_EQ(hello.text, "Hello!") << "a line missing in Spanish comes in English";
    EXPECT_EQ(hello.words.at(0).word, "Hello");
    EXPECT_NEAR(pack->VoiceClip("Hello", "es")->Length(), 0.25, 1e-3);
    EXPECT_EQ(pack->Languages(), (std::vector<std::string>{"en", "es"}));
}

TEST_F(ContentPackTest, MissingKeysAndDamagedFilesNameWhatIsWrong) {
    auto pack = ContentPack::Open(folder);
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message([&] { pack->Picture("dog"); }).find("no picture 'dog'"), std::string::npos);
    EXPECT_NE(message([&] { pack->Voice("Bye", "fr"); }).find("no voice line 'Bye'"), std::string::npos);
    WriteTestFile(folder / "pictures" / "card.png", "not a picture");
    EXPECT_NE(message([&] { pack->Sprite("card"); }).find("card.png"), std::string::npos);
    WriteTestFile(folder / "sounds.json", "{ broken");
    EXPECT_NE(message([&] { ContentPack::Open(folder); }).find("sounds.json: damaged"), std::string::npos);
    std::filesystem::remove(folder / "manifest.json");
    EXPECT_NE(message([&] { ContentPack::Open(folder); }).find("manifest.json: missing"), std::string::npos);
}

}  // namespace
}  // namespace engine
