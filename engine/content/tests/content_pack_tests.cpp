/*
 * Writes small content packs to a temporary folder and checks what ContentPack and ContentAssets
 * give from them: index entries, sprites, clips, rigs, scenes and data assets, what is read ahead,
 * what is kept or let go, and which file an error names. ContentPackTest writes a valid base pack
 * before each test, and a test overwrites the parts it needs. LeftOutGroupTest adds a group whose
 * files lie in a second folder. Many tests change or delete a file between two calls, so that the
 * answer shows when the file was read.
 */
#include "engine/content/content_assets.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/content/testing/pack_files.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/window/window.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace engine {
namespace {

// The base pack on disk, written anew for each test. No pack is opened here: a test first writes
// its own index files and then opens one, because an open pack goes on answering from the indexes
// it read.
class ContentPackTest : public ::testing::Test {
protected:
    // Textures need a drawing context.
    static void SetUpTestSuite() { Window::KeepDriverLoaded(); }
    // The folder's name holds the process id, so that test processes running at once do not write
    // into one another's pack, and whatever an earlier process with the same id left there is
    // removed first. Tests rely on what is written here: the picture card, the sound pop, the
    // English line Hello and a Spanish voice file without lines.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-pack-{}", ::getpid());
        std::filesystem::remove_all(folder);
        WriteTestFile(folder / "manifest.json", R"({"format": 1, "groups": {}})");
        WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {"card": {"file": "pictures/card.png",
            "group": "shared", "size": [8, 4], "pivot": [0.5, 0], "borders": [1, 1, 1, 1],
            "outline": [[0, 0, 8, 0, 8, 4, 0, 4]]}}})");
        std::filesystem::create_directories(folder / "pictures");
        // The picture's real size agrees with its index entry, 8 by 4. Its solid red is the colour
        // that later tests look for when they read the card's pixels.
        Image(8, 4, glm::u8vec4(255, 0, 0, 255)).SavePng(folder / "pictures" / "card.png");
        WriteTestFile(folder / "sounds.json",
                      R"({"format": 1, "sounds": {"pop": {"file": "sounds/pop.wav", "duration": 0.5,
            "loop": false}}})");
        // 24,000 frames at 48 kHz last 0.5 s, the duration the index states. The Hello line below
        // has 12,000 frames and so lasts 0.25 s.
        WriteSilentWav(folder / "sounds" / "pop.wav", 24000);
        WriteTestFile(folder / "voice" / "en.json", R"({"format": 1, "language": "en", "clips": {"Hello": {"file":
            "voice/en/Hello.wav", "text": "Hello!", "duration": 0.25, "words": [["Hello", 0.0, 0.25]]}}})");
        // Spanish is a language of the pack with no line of its own, which is what lets tests ask
        // for Hello in Spanish and see the English line come back.
        WriteTestFile(folder / "voice" / "es.json", R"({"format": 1, "language": "es", "clips": {}})");
        WriteSilentWav(folder / "voice" / "en" / "Hello.wav", 12000);
    }
    void TearDown() override {
        // Draining the queue frees the sprites and textures that the test let go, so that they do
        // not live on into the next test.
        std::filesystem::remove_all(folder);
        ReleaseQueue::Drain();
    }
    std::filesystem::path folder;
};

// Goes once through the lookups of an intact pack and tells apart what the pack keeps from what it
// makes for each call. Kept objects are compared by address: FindPicture and SoundClip give the
// same object twice, while Sprite and VoiceStream give a new one.
TEST_F(ContentPackTest, PicturesSoundsAndVoicesByKeyWithEnglishBehindOtherLanguages) {
    auto pack = ContentPack::Open(folder);
    const PictureInfo& card = pack->Picture("card");
    EXPECT_EQ(card.size, glm::ivec2(8, 4));
    EXPECT_EQ(card.pivot, glm::vec2(0.5f, 0));
    // The outline's eight numbers are four points, x and y in turn.
    EXPECT_EQ(card.outline.at(0).size(), 4u);
    auto sprite = pack->Sprite("card", 4);
    // The first sprite is still held while the second is made, so the two cannot share an address
    // by one taking the freed place of the other.
    EXPECT_NE(pack->Sprite("card").Raw(), sprite.Raw());
    EXPECT_EQ(pack->FindPicture("card").Raw(), pack->FindPicture("card").Raw()) << "renderers get one sprite";
    // An unknown key gives an empty reference from FindPicture, where Picture, in the next test,
    // throws for the same key.
    EXPECT_FALSE(pack->FindPicture("dog"));

    EXPECT_NEAR(pack->SoundClip("pop")->Length(), 0.5, 1e-3);
    EXPECT_EQ(pack->SoundClip("pop").Raw(), pack->SoundClip("pop").Raw()) << "clips are kept";
    const VoiceInfo& hello = pack->Voice("Hello", "es");
    EXPECT_EQ(hello.text, "Hello!") << "a line missing in Spanish comes in English";
    EXPECT_EQ(hello.words.at(0).word, "Hello");
    EXPECT_NEAR(pack->VoiceClip("Hello", "es")->Length(), 0.25, 1e-3);
    // A line streamed holds none of its samples: it reads its file as it plays, the same frames.
    auto streamed = pack->VoiceStream("Hello", "es");
    EXPECT_TRUE(streamed->IsStreaming());
    EXPECT_EQ(streamed->SampleFrames(), pack->VoiceClip("Hello", "es")->SampleFrames());
    EXPECT_NE(streamed.Raw(), pack->VoiceStream("Hello", "es").Raw()) << "not kept by the pack";
    EXPECT_EQ(pack->Languages(), (std::vector<std::string>{"en", "es"}));
}

// Damage shows at two moments. A broken index or a missing manifest fails when the pack is opened,
// while a damaged picture fails only when its sprite is asked for, so the pack opened first can be
// used to reach it.
TEST_F(ContentPackTest, MissingKeysAndDamagedFilesNameWhatIsWrong) {
    auto pack = ContentPack::Open(folder);
    // Gives the error's text, or "no error" when the call returns. That text holds none of the
    // phrases searched for below, so a call that does not throw fails its expectation too.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message([&] { pack->Picture("dog"); }).find("no picture 'dog'"), std::string::npos);
    // French is not a language of this pack and Bye is in no voice file, so the fallback to
    // English finds nothing either, and the error names the line.
    EXPECT_NE(message([&] { pack->Voice("Bye", "fr"); }).find("no voice line 'Bye'"), std::string::npos);
    WriteTestFile(folder / "pictures" / "card.png", "not a picture");
    EXPECT_NE(message([&] { pack->Sprite("card"); }).find("card.png"), std::string::npos);
    WriteTestFile(folder / "sounds.json", "{ broken");
    EXPECT_NE(message([&] { ContentPack::Open(folder); }).find("sounds.json: damaged"), std::string::npos);
    // sounds.json is still broken here, and yet the error expected is the manifest's: a missing
    // manifest is reported ahead of a damaged index.
    std::filesystem::remove(folder / "manifest.json");
    EXPECT_NE(message([&] { ContentPack::Open(folder); }).find("manifest.json: missing"), std::string::npos);
}

// The pictures' index is read field by field as it is parsed: fields it does not know are skipped
// whole, however deep, whole and fractional numbers read alike, borders count only as four, and a
// picture that lacks its file, size or pivot, or a value of the wrong kind, names the file.
TEST_F(ContentPackTest, ThePicturesIndexReadsWhatItKnowsAndNamesAnEntryItCannotRead) {
    // The entry mixes known and unknown fields on purpose. The unknown ones come before, between
    // and after the known ones and hold nested lists and objects, so a reader that skipped too
    // little or too much would lose its place and misread a later field.
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "made by": {"tool": [1, {"x": [2]}]},
        "pictures": {"card": {"box": [1.5, 2], "file": "pictures/card.png", "size": [8.0, 4], "pivot": [0.25, 1],
            "borders": [1, 2, 3], "extra": {"deep": [[1], {"er": null}]}, "mirrorsRightToLeft": true,
            "outline": [[0, 0, 8.5, 0, 8, 4], [1, 1, 2, 1, 2]]},
         "bare": {"file": "pictures/bare.png", "size": [2, 2], "pivot": [0, 0], "borders": [1, 2, 3, 4]}}})");
    auto pack = ContentPack::Open(folder);
    const PictureInfo& card = pack->Picture("card");
    EXPECT_EQ(card.file, "pictures/card.png");
    // Written as 8.0 and 4 in the file: a fractional spelling of a whole number still fills an
    // integer size.
    EXPECT_EQ(card.size, glm::ivec2(8, 4));
    EXPECT_EQ(card.pivot, glm::vec2(0.25f, 1));
    EXPECT_EQ(card.borders, SpriteBorder{}) << "three borders are none";
    EXPECT_TRUE(card.mirrorsRightToLeft);
    ASSERT_EQ(card.outline.size(), 2u);
    // Six numbers make three points. The second outline has five, so its last number has no
    // partner and is dropped, which leaves two points.
    EXPECT_EQ(card.outline[0], (std::vector<glm::vec2>{{0, 0}, {8.5f, 0}, {8, 4}}));
    EXPECT_EQ(card.outline[1], (std::vector<glm::vec2>{{1, 1}, {2, 1}})) << "a lone number ends no point";
    const PictureInfo& bare = pack->Picture("bare");
    EXPECT_EQ(bare.borders, (SpriteBorder{1, 2, 3, 4}));
    EXPECT_TRUE(bare.outline.empty());
    EXPECT_FALSE(bare.mirrorsRightToLeft);
    // The entry names no group, and that is read as an empty group rather than as an error.
    EXPECT_EQ(bare.group, "");

    // Each text has one thing wrong. In order: no file, a size of one number, no pivot, a file
    // that is a number, a size that is no list, a list inside the size, an outline that is not a
    // list of lists, and an entry that is a plain string. After the two sheet cases come a list in
    // place of the pictures, a list at the top, and a text that ends with two objects still open.
    // The rectangle that leaves its sheet starts at 4 and is 8 wide, so it would end at 12 on a
    // sheet 8 wide.
    const char* damaged[] = {
        R"({"format": 1, "pictures": {"card": {"size": [8, 4], "pivot": [0, 0]}}})",
        R"({"format": 1, "pictures": {"card": {"file": "c.png", "size": [8], "pivot": [0, 0]}}})",
        R"({"format": 1, "pictures": {"card": {"file": "c.png", "size": [8, 4]}}})",
        R"({"format": 1, "pictures": {"card": {"file": 3, "size": [8, 4], "pivot": [0, 0]}}})",
        R"({"format": 1, "pictures": {"card": {"file": "c.png", "size": 8, "pivot": [0, 0]}}})",
        R"({"format": 1, "pictures": {"card": {"file": "c.png", "size": [[8], 4], "pivot": [0, 0]}}})",
        R"({"format": 1, "pictures": {"card": {"file": "c.png", "size": [8, 4], "pivot": [0, 0], "outline": [1, 2]}}})",
        R"({"format": 1, "pictures": {"card": "c.png"}})",
        // On a sheet: without the sheet's size, and leaving the sheet.
        R"({"format": 1, "pictures": {"card": {"file": "s.png", "size": [8, 4], "pivot": [0, 0], "rect": [0, 0, 8, 4]}}})",
        R"({"format": 1, "pictures": {"card": {"file": "s.png", "size": [8, 4], "pivot": [0, 0], "rect": [4, 0, 8, 4],
            "sheetSize": [8, 4]}}})",
        R"({"format": 1, "pictures": [1]})",
        R"([{"format": 1}])",
        R"({"format": 1, "pictures": {"card": {"file": "c.png", "size": [8, 4], "pivot": [0, 0]})",
    };
    for (const char* text : damaged) {
        WriteTestFile(folder / "pictures.json", text);
        try {
            // Reaching the next line means the damaged text was accepted. ADD_FAILURE records that
            // and lets the loop go on, so one run reports each text that was wrongly read. An
            // exception of another type than ContentError is not caught here and fails the test.
            ContentPack::Open(folder);
            ADD_FAILURE() << "read: " << text;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("pictures.json: damaged"), std::string::npos) << text;
        }
    }
    // The first text has no format at all. The second has one that is a valid JSON number but far
    // larger than an integer type can hold, so it must be refused and not converted.
    for (const char* text : {R"({"pictures": {}})", R"({"format": 1e300, "pictures": {}})"}) {
        WriteTestFile(folder / "pictures.json", text);
        EXPECT_THROW(ContentPack::Open(folder), ContentError) << "a file of another format: " << text;
    }
    // Unlike the manifest, the pictures' index may be absent: the pack opens, and a lookup finds
    // nothing.
    std::filesystem::remove(folder / "pictures.json");
    EXPECT_FALSE(ContentPack::Open(folder)->FindPicture("card")) << "a pack without pictures has none";
}

// The manifest is read field by field too: what it does not know is skipped, and a group's list or
// a file's record of the wrong kind names the file.
TEST_F(ContentPackTest, TheManifestSkipsWhatItDoesNotKnowAndNamesWhatItCannotRead) {
    // Unknown fields stand at three depths: beside the groups, inside a group and inside a file's
    // record. The pack must still open and answer from its other indexes, as the card's size
    // shows.
    WriteTestFile(folder / "manifest.json", R"({"format": 1, "notes": [{"a": 1}], "groups": {"shared":
        {"ships": true, "files": ["pictures/card.png"], "label": {"x": [1]}}},
        "files": {"pictures/card.png": {"group": "shared", "bytes": 10, "made": [1, 2]}}})");
    EXPECT_EQ(ContentPack::Open(folder)->Picture("card").size, glm::ivec2(8, 4));
    // The wrong kinds in turn: a number in a group's file list, a string for the ships flag, a
    // list for a group, a string for a byte count, a list for a file's group, and a list for the
    // files.
    const char* damaged[] = {
        R"({"format": 1, "groups": {"shared": {"files": [1]}}})",
        R"({"format": 1, "groups": {"shared": {"ships": "yes"}}})",
        R"({"format": 1, "groups": {"shared": ["a"]}})",
        R"({"format": 1, "files": {"a.png": {"bytes": "ten"}}})",
        R"({"format": 1, "files": {"a.png": {"group": ["shared"]}}})",
        R"({"format": 1, "files": []})",
    };
    for (const char* text : damaged) {
        WriteTestFile(folder / "manifest.json", text);
        try {
            ContentPack::Open(folder);
            ADD_FAILURE() << "read: " << text;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("manifest.json: damaged"), std::string::npos) << text;
        }
    }
}

// The sounds', the voice lines' and the texts' indexes are read field by field too: what a sound or
// a line does not know is skipped, a word's list ends after its times, a file's language is its
// name unless it says one, two files of one language add up and a name given twice in a file is its
// last; a sound or line without its file, a word without its times, or a value of the wrong kind
// names the file.
TEST_F(ContentPackTest, TheSoundsVoicesAndTextsIndexesReadWhatTheyKnowAndNameWhatTheyCannotRead) {
    // The sound pop is given twice, and the two entries name different files, so that the
    // expectations below can tell that the last one won. The sound tap has nothing but its file
    // and shows the defaults: no loop and a duration of 0.
    WriteTestFile(folder / "sounds.json", R"({"format": 1, "sounds": {"pop": {"file": "sounds/old.wav"},
        "pop": {"file": "sounds/pop.wav", "group": "shared", "duration": 0.5, "loop": true, "made": {"by": [1]},
          "volume": 0.8}, "tap": {"file": "sounds/tap.wav"}}})");
    // The first word has a fourth item after its times, which is passed over, and the times mix
    // whole and fractional numbers. Bare has only the one field a line must have.
    WriteTestFile(folder / "voice" / "en.json", R"({"format": 1, "language": "en", "made": {"by": [1]},
        "clips": {"Hello": {"file": "voice/en/Old.wav"},
          "Hello": {"file": "voice/en/Hello.wav", "group": "talk", "text": "Hello there!", "duration": 0.75,
            "mood": {"happy": [1, 2]}, "speaker": "Tibo", "words": [["Hello", 0, 0.25, "stressed"], ["there", 0.3, 0.75]]},
          "Bare": {"file": "voice/en/Bare.wav"}}})");
    // The file is named more but says its language is en, so its line must be found under English.
    WriteTestFile(folder / "voice" / "more.json", R"({"format": 1, "language": "en", "clips": {
        "Bye": {"file": "voice/en/Bye.wav"}}})");
    // Neither es.json here nor the Spanish texts below name a language, so both must be filed
    // under es, taken from the file's name.
    WriteTestFile(folder / "voice" / "es.json", R"({"format": 1, "clips": {"Hola": {"file": "voice/es/Hola.wav"}}})");
    WriteTestFile(folder / "texts" / "en.json", R"({"format": 1, "language": "en", "notes": [1],
        "texts": {"play": "Play", "play": "Let's play", "quit": "Quit"}})");
    WriteTestFile(folder / "texts" / "es.json", R"({"format": 1, "texts": {"play": "Jugar"}})");
    auto pack = ContentPack::Open(folder);
    const SoundInfo& pop = pack->Sound("pop");
    EXPECT_EQ(pop.file, "sounds/pop.wav");
    EXPECT_EQ(pop.group, "shared");
    EXPECT_FLOAT_EQ(pop.duration, 0.5f);
    EXPECT_TRUE(pop.loop);
    EXPECT_FALSE(pack->Sound("tap").loop);
    EXPECT_EQ(pack->Sound("tap").duration, 0);
    const VoiceInfo& hello = pack->Voice("Hello", "en");
    EXPECT_EQ(hello.file, "voice/en/Hello.wav");
    EXPECT_EQ(hello.group, "talk");
    EXPECT_EQ(hello.text, "Hello there!");
    EXPECT_FLOAT_EQ(hello.duration, 0.75f);
    ASSERT_EQ(hello.words.size(), 2u);
    EXPECT_EQ(hello.words[0].word, "Hello");
    EXPECT_FLOAT_EQ(hello.words[0].end, 0.25f);
    EXPECT_EQ(hello.words[1].word, "there");
    EXPECT_FLOAT_EQ(hello.words[1].start, 0.3f);
    EXPECT_FLOAT_EQ(hello.words[1].end, 0.75f);
    const VoiceInfo& bare = pack->Voice("Bare", "en");
    EXPECT_EQ(bare.text, "");
    EXPECT_EQ(bare.duration, 0);
    EXPECT_TRUE(bare.words.empty());
    EXPECT_EQ(pack->Voice("Bye", "en").file, "voice/en/Bye.wav") << "a second file of the language adds its lines";
    EXPECT_EQ(pack->Voice("Hola", "es").file, "voice/es/Hola.wav") << "a file that names no language is its name's";
    EXPECT_EQ(pack->Text("play", "en"), "Let's play");
    EXPECT_EQ(pack->Text("quit", "en"), "Quit");
    EXPECT_EQ(pack->Text("play", "es"), "Jugar");
    std::filesystem::remove(folder / "voice" / "more.json");

    // In turn: a sound without its file, a loop flag that is a string, a duration inside a list, a
    // sound that is a plain string, and a list in place of the sounds.
    const char* damagedSounds[] = {
        R"({"format": 1, "sounds": {"pop": {"duration": 0.5}}})",
        R"({"format": 1, "sounds": {"pop": {"file": "p.wav", "loop": "no"}}})",
        R"({"format": 1, "sounds": {"pop": {"file": "p.wav", "duration": [0.5]}}})",
        R"({"format": 1, "sounds": {"pop": "p.wav"}})",
        R"({"format": 1, "sounds": ["pop"]})",
    };
    for (const char* text : damagedSounds) {
        WriteTestFile(folder / "sounds.json", text);
        try {
            ContentPack::Open(folder);
            ADD_FAILURE() << "read: " << text;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("sounds.json: damaged"), std::string::npos) << text;
        }
    }
    // The sounds must be readable again before the voices are damaged. Otherwise sounds.json could
    // be the file the error names, and the checks below look for en.json.
    WriteTestFile(folder / "sounds.json", R"({"format": 1, "sounds": {}})");

    // Beside a line without its file and plain wrong kinds, these try the shape of the words: one
    // time instead of two, a number for the word, a time written as a string, a word outside a
    // list of its own, and an object in place of the list. The last text is cut off with its
    // objects open.
    const char* damagedVoices[] = {
        R"({"format": 1, "clips": {"Hello": {"text": "Hello!"}}})",
        R"({"format": 1, "clips": {"Hello": {"file": 3}}})",
        R"({"format": 1, "clips": {"Hello": {"file": "h.wav", "duration": "long"}}})",
        R"({"format": 1, "clips": {"Hello": {"file": "h.wav", "words": [["Hello", 0]]}}})",
        R"({"format": 1, "clips": {"Hello": {"file": "h.wav", "words": [[0, 0, 1]]}}})",
        R"({"format": 1, "clips": {"Hello": {"file": "h.wav", "words": [["Hello", "0", 1]]}}})",
        R"({"format": 1, "clips": {"Hello": {"file": "h.wav", "words": ["Hello"]}}})",
        R"({"format": 1, "clips": {"Hello": {"file": "h.wav", "words": {"Hello": [0, 1]}}}})",
        R"({"format": 1, "clips": {"Hello": "h.wav"}})",
        R"({"format": 1, "clips": ["Hello"]})",
        R"({"format": 1, "language": 7, "clips": {}})",
        R"({"format": 1, "clips": {"Hello": {"file": "h.wav"})",
    };
    for (const char* text : damagedVoices) {
        WriteTestFile(folder / "voice" / "en.json", text);
        try {
            ContentPack::Open(folder);
            ADD_FAILURE() << "read: " << text;
        } catch (const ContentError& error) {
            // There is a texts/en.json as well, but it stays valid throughout, so this name can
            // come only from the voice file.
            EXPECT_NE(std::string(error.what()).find("en.json: damaged"), std::string::npos) << text;
        }
    }
    // English is mended, with no lines, before the texts are damaged, for the same reason as the
    // sounds above. From here es.json in an error means the texts' file, since the Spanish voice
    // file is still valid.
    WriteTestFile(folder / "voice" / "en.json", R"({"format": 1, "clips": {}})");
    const char* damagedTexts[] = {
        R"({"format": 1, "texts": {"play": 1}})",
        R"({"format": 1, "texts": {"play": ["Play"]}})",
        R"({"format": 1, "texts": ["Play"]})",
        R"({"format": 1, "language": ["en"], "texts": {}})",
    };
    for (const char* text : damagedTexts) {
        WriteTestFile(folder / "texts" / "es.json", text);
        try {
            ContentPack::Open(folder);
            ADD_FAILURE() << "read: " << text;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("es.json: damaged"), std::string::npos) << text;
        }
    }
    WriteTestFile(folder / "texts" / "es.json", R"({"texts": {}})");
    EXPECT_THROW(ContentPack::Open(folder), ContentError) << "a file of another format";
}

// Read on another thread while the window is made, the indexes give the pack Open gives, and what
// is wrong with them comes out of Finish as Open says it.
TEST_F(ContentPackTest, APackOpenedAheadIsThePackOpenGivesAndItsDamageIsNamedWhenFinished) {
    // Finish is what hands over the pack, and the checks after it touch each kind of index: a
    // picture, a voice line that falls back to English, a sound and the list of languages.
    auto pack = ContentPack::OpenAhead(folder).Finish();
    EXPECT_EQ(pack->Picture("card").size, glm::ivec2(8, 4));
    EXPECT_EQ(pack->Voice("Hello", "es").words.at(0).word, "Hello");
    EXPECT_NEAR(pack->SoundClip("pop")->Length(), 0.5, 1e-3);
    EXPECT_EQ(pack->Languages(), (std::vector<std::string>{"en", "es"}));

    // OpenAhead is called outside the try, so only what Finish throws is turned into text. An
    // error thrown already by OpenAhead would leave the lambda and fail the test, which holds the
    // rule that damage is reported on finishing.
    auto failure = [&] {
        auto opening = ContentPack::OpenAhead(folder);
        try {
            opening.Finish();
        } catch (const ContentError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    WriteTestFile(folder / "sounds.json", "{ broken");
    EXPECT_NE(failure().find("sounds.json: damaged"), std::string::npos);
    // Damage piles up from here: sounds.json stays broken while pictures.json is damaged, and then
    // the manifest goes too. Each time the error expected names the newest damage, so the manifest
    // comes before the pictures and the pictures before the sounds.
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {"card": {"group": "shared"}}})");
    EXPECT_NE(failure().find("pictures.json: damaged"), std::string::npos);
    std::filesystem::remove(folder / "manifest.json");
    EXPECT_NE(failure().find("manifest.json: missing"), std::string::npos);
    // One that is never finished is waited for, not left reading a folder that goes.
    {
        // Destroyed at the end of this block without Finish, and with the manifest gone, so its
        // reading also fails. Neither may surface here, and TearDown then removes the folder.
        auto dropped = ContentPack::OpenAhead(folder);
    }
}

// An effect decoded ahead on the pack's threads is the clip SoundClip reads itself; a damaged one
// fails there, naming its file.
TEST_F(ContentPackTest, ASoundDecodedAheadIsTheClipReadWhenAskedForAndADamagedOneIsNamedThen) {
    auto pack = ContentPack::Open(folder);
    pack->PrefetchSound("pop");
    // Reading ahead is a hint: a key the pack does not know is passed over without an error.
    pack->PrefetchSound("no such sound");
    auto clip = pack->SoundClip("pop");
    // The same file read directly, without a pack, gives the frames, rate and samples to compare
    // with. The name differs by design: the pack's clip carries its key, pop.
    auto read = AudioClip::Load((folder / "sounds" / "pop.wav").string());
    EXPECT_EQ(clip->SampleFrames(), read->SampleFrames());
    EXPECT_EQ(clip->SampleRate(), read->SampleRate());
    EXPECT_EQ(clip->Name(), "pop");
    EXPECT_TRUE(std::ranges::equal(clip->Samples(), read->Samples()));
    EXPECT_EQ(pack->SoundClip("pop").Raw(), clip.Raw()) << "a clip decoded ahead is kept as one read";

    WriteTestFile(folder / "sounds" / "pop.wav", "not a sound");
    // The first pack already keeps its clip and would not read the file again, so a new pack is
    // needed to meet the damaged one. Its PrefetchSound must not throw, and the error waits for
    // SoundClip.
    auto fresh = ContentPack::Open(folder);
    fresh->PrefetchSound("pop");
    try {
        fresh->SoundClip("pop");
        ADD_FAILURE() << "a damaged sound was read";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("pop.wav"), std::string::npos) << error.what();
    }
}

// An effect not read ahead is decoded on the pack's threads, as a voice line is: the frame that
// first plays it has its length at once and its samples once decoded. One that cannot be opened
// fails at once.
TEST_F(ContentPackTest, AnEffectNotReadAheadDecodesOnThePacksThreads) {
    // A minute of sound, which takes the decoding threads far longer than the call takes.
    WriteSilentWav(folder / "sounds" / "pop.wav", 48000 * 60);
    auto pack = ContentPack::Open(folder);
    auto clip = pack->SoundClip("pop");
    // 48,000 frames a second for 60 seconds are 2,880,000. The count is known before the samples
    // are, and the next check has to follow at once, since it holds only while the decoding still
    // runs.
    EXPECT_EQ(clip->SampleFrames(), 48000 * 60) << "its length before its samples";
    EXPECT_FALSE(clip->IsDecoded()) << "decoded on the caller's thread";
    // The samples may be compared only after this wait, because until then they are still being
    // decoded on another thread.
    clip->WaitUntilDecoded();
    auto read = AudioClip::Load((folder / "sounds" / "pop.wav").string());
    EXPECT_TRUE(std::ranges::equal(clip->Samples(), read->Samples()));
    EXPECT_EQ(pack->SoundClip("pop").Raw(), clip.Raw()) << "kept as one read";

    WriteTestFile(folder / "sounds" / "pop.wav", "not a sound");
    try {
        // The file cannot be opened as a sound, so the error comes from SoundClip itself and not
        // from a later wait for the samples.
        ContentPack::Open(folder)->SoundClip("pop");
        ADD_FAILURE() << "a damaged sound was read";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("pop.wav"), std::string::npos) << error.what();
    }
}

// The smallest rig these tests need: one bone, no slots, an empty default skin and no animations.
// It names no pictures, so loading it depends on no other file.
constexpr const char* BareRig = R"({"name": "owl", "bones": [{"name": "root"}], "slots": [],
    "skins": [{"name": "default", "attachments": {}}], "animations": {}})";

// A voice line and a rig read ahead are what VoiceClip and Skeleton give, from what was read then:
// the files may be gone by the time they are asked for. A language that falls back to English
// takes the English line read ahead.
TEST_F(ContentPackTest, AVoiceLineAndARigReadAheadAreTheOnesUsedLater) {
    // The rig is found by its file's name in the skeletons folder. No index entry is written for
    // it here.
    WriteTestFile(folder / "skeletons" / "owl.json", BareRig);
    auto pack = ContentPack::Open(folder);
    pack->PrefetchVoice("Hello", "en");
    pack->PrefetchSkeleton("owl");
    // Unknown keys are ignored while reading ahead. The same unknown rig throws further down,
    // where it is asked for.
    pack->PrefetchVoice("no such line", "en");
    pack->PrefetchSkeleton("no such rig");
    // Asked about in Spanish although it was read ahead in English: the question takes the same
    // fallback as the lookup does, and so finds the English line.
    EXPECT_TRUE(pack->VoiceDecodesAhead("Hello", "es"));
    EXPECT_TRUE(pack->SkeletonReadAhead("owl"));
    // The files are deleted next, so the wait must come first. Without it a worker could still be
    // about to open one, and the test would fail by timing.
    pack->WaitForReadAhead();
    std::filesystem::remove(folder / "voice" / "en" / "Hello.wav");
    std::filesystem::remove(folder / "skeletons" / "owl.json");

    auto hello = pack->VoiceClip("Hello", "es");
    // All 12,000 frames are there although the file is gone, so the clip can come only from what
    // was read ahead.
    EXPECT_EQ(hello->SampleFrames(), 12000);
    EXPECT_EQ(hello->Name(), "Hello");
    // Once VoiceClip has taken the line it no longer counts as read ahead, and later calls get the
    // kept clip.
    EXPECT_FALSE(pack->VoiceDecodesAhead("Hello", "en")) << "handed over";
    EXPECT_EQ(pack->VoiceClip("Hello", "en").Raw(), hello.Raw()) << "kept as one read";
    auto owl = pack->Skeleton("owl");
    EXPECT_EQ(owl->name, "owl");
    EXPECT_EQ(owl->FindBone("root"), 0);
    EXPECT_TRUE(pack->HasSkeleton("owl"));
    EXPECT_EQ(pack->Skeleton("owl").Raw(), owl.Raw());
    EXPECT_THROW(pack->Skeleton("no such rig"), ContentError);

    // A line read ahead and never asked for goes with what only the pack holds.
    auto fresh = ContentPack::Open(folder);
    fresh->PrefetchVoice("Hello", "en");
    // The count of one is the voice line alone, which nobody outside the pack holds. The question
    // after it shows that the read-ahead itself is gone and not just its result.
    EXPECT_EQ(fresh->ReleaseUnused(), 1u);
    EXPECT_FALSE(fresh->VoiceDecodesAhead("Hello", "en"));
}

// What fails while read ahead fails where it is used, naming the file, even when the file has been
// mended since.
TEST_F(ContentPackTest, AVoiceLineOrRigThatFailsAheadIsReportedWhenUsed) {
    // The order matters: damage both files, read them ahead, wait until both reads have failed,
    // and only then mend them. What fails afterwards can come only from the earlier reads, because
    // the files on disk are good again.
    WriteTestFile(folder / "voice" / "en" / "Hello.wav", "not a sound");
    WriteTestFile(folder / "skeletons" / "owl.json", "{ broken");
    auto pack = ContentPack::Open(folder);
    pack->PrefetchVoice("Hello", "en");
    pack->PrefetchSkeleton("owl");
    pack->WaitForReadAhead();
    WriteSilentWav(folder / "voice" / "en" / "Hello.wav", 12000);
    WriteTestFile(folder / "skeletons" / "owl.json", BareRig);

    // Turns what a call throws into its text, or gives "no error", which matches none of the file
    // names looked for.
    auto failure = [](auto&& use) {
        try {
            use();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(failure([&] { pack->VoiceClip("Hello", "en"); }).find("Hello.wav"), std::string::npos);
    // Not read ahead, a line is decoded on the decoding threads, but one that cannot be opened
    // fails at once.
    auto fresh = ContentPack::Open(folder);
    // This pack read nothing ahead and meets the mended file, so the line has its length at once
    // and its samples after the wait.
    auto hello = fresh->VoiceClip("Hello", "en");
    EXPECT_EQ(hello->SampleFrames(), 12000) << "its length before its samples";
    hello->WaitUntilDecoded();
    EXPECT_EQ(hello->Samples().size(), 12000u);
    WriteTestFile(folder / "voice" / "en" / "Hello.wav", "not a sound");
    EXPECT_NE(failure([&] { ContentPack::Open(folder)->VoiceClip("Hello", "en"); }).find("Hello.wav"),
              std::string::npos);
    // The rig's file has been good since before this call, so the error is the one stored by the
    // read ahead. It is given once: the next call reads the file and succeeds.
    std::string broken = failure([&] { pack->Skeleton("owl"); });
    EXPECT_NE(broken.find("owl.json: not valid JSON"), std::string::npos) << broken;
    EXPECT_EQ(pack->Skeleton("owl")->name, "owl") << "asked for again, it is read afresh";
}

// Opened again, a pack answers from what its index files hold now: a change that keeps a file's
// size, a language added and one taken away are all seen.
TEST_F(ContentPackTest, APackOpenedAgainAnswersFromWhatItsIndexesHoldNow) {
    // Stays open to the end of the test, as the pack whose answers must not change while the files
    // under it do.
    auto first = ContentPack::Open(folder);
    EXPECT_EQ(ContentPack::Open(folder)->Picture("card").size, glm::ivec2(8, 4));
    // The two addresses are equal only if both packs answer from one and the same parsed index, so
    // an unchanged file is not parsed into a second copy.
    EXPECT_EQ(&ContentPack::Open(folder)->Picture("card"), &first->Picture("card"))
        << "unchanged, the indexes read before are taken as they are";
    auto before = std::filesystem::file_size(folder / "pictures.json");
    // Only the size changes, from [8, 4] to [4, 8], which leaves the file's length as it was. A
    // check by length alone would take the old index for current, and the assertion below makes
    // sure that the test still tries that case.
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {"card": {"file": "pictures/card.png",
            "group": "shared", "size": [4, 8], "pivot": [0.5, 0], "borders": [1, 1, 1, 1],
            "outline": [[0, 0, 8, 0, 8, 4, 0, 4]]}}})");
    ASSERT_EQ(std::filesystem::file_size(folder / "pictures.json"), before);
    auto again = ContentPack::Open(folder);
    EXPECT_EQ(again->Picture("card").size, glm::ivec2(4, 8));

    // One language comes and another goes between two openings, so the list must be made from the
    // folder as it is now. It is expected in order of name.
    WriteTestFile(folder / "voice" / "ar.json", R"({"format": 1, "language": "ar", "clips": {}})");
    std::filesystem::remove(folder / "voice" / "es.json");
    EXPECT_EQ(ContentPack::Open(folder)->Languages(), (std::vector<std::string>{"ar", "en"}));
    EXPECT_EQ(first->Picture("card").size, glm::ivec2(8, 4)) << "a pack open before keeps what it read";
}

// Reading a scene's document starts the decoding of the pictures it names, on several threads that
// may finish in any order. Each picture has a colour of its own, so a result handed to the wrong
// sprite shows as a wrong pixel.
TEST_F(ContentPackTest, TheScenesPicturesAreDecodedAheadEachIntoItsOwnSpriteAndADamagedOneIsNamedWhenAskedFor) {
    // Twelve pictures of distinct colours, one damaged, named by a scene (and one name that is no picture).
    std::string pictures = R"("card": {"file": "pictures/card.png", "size": [8, 4], "pivot": [0.5, 0]})";
    std::string objects;
    for (int i = 0; i < 12; ++i) {
        // In these format strings a doubled brace stands for a single one in the JSON, and {0} is
        // the picture's number.
        pictures += fmt::format(R"(, "p{0}": {{"file": "pictures/p{0}.png", "size": [3, 2], "pivot": [0.5, 0.5]}})", i);
        // The colours stay in range for the twelve pictures: number 3 is (60, 195, 7) and number
        // 11 is (220, 35, 7).
        Image(3, 2, glm::u8vec4(i * 20, 255 - i * 20, 7, 255)).SavePng(folder / "pictures" / fmt::format("p{}.png", i));
        objects += fmt::format("- name: P{0}\n  Sprite: {{picture: p{0}}}\n", i);
    }
    // Written over the good file that the loop has just saved. Its index entry stays intact, so
    // the pack opens and only this picture fails.
    WriteTestFile(folder / "pictures" / "p5.png", "not a picture");
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {)" + pictures + "}}");
    // The label's text is dog, which is no picture's key. It adds a thirteenth root and must not
    // disturb the decoding of the others.
    WriteTestFile(folder / "scenes" / "board.yaml", objects + "- name: Label\n  Text: {text: dog}\n");
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "scenes": {"board": {"file": "scenes/board.yaml"}}})");

    for (int round = 0; round < 2; ++round) {
        auto pack = ContentPack::Open(folder);
        // The damaged picture does not make reading the document fail. Its error waits until the
        // sprite is asked for.
        EXPECT_EQ(pack->SceneDocument("board").Roots().size(), 13u);
        // The pack is destroyed at the end of this round, right after the decoding was started, so
        // closing it must cope with jobs that are waiting or running.
        if (round == 1) continue;  // a pack closed while its pictures are being decoded
        for (int i = 0; i < 12; ++i) {
            std::string name = fmt::format("p{}", i);
            if (i == 5) {
                try {
                    pack->Sprite(name);
                    ADD_FAILURE() << "a damaged picture made a sprite";
                } catch (const ContentError& error) {
                    EXPECT_NE(std::string(error.what()).find("p5.png"), std::string::npos) << error.what();
                }
                continue;
            }
            auto sprite = pack->FindPicture(name);
            ASSERT_TRUE(sprite) << name;
            // The sprite's texture has given up its pixels in memory, and yet Pixels on the next
            // line must still give the right colour.
            EXPECT_FALSE(sprite->SourceTexture()->HoldsPixels()) << name << " keeps a CPU copy";
            EXPECT_EQ(sprite->SourceTexture()->Pixels().At(1, 1), glm::u8vec4(i * 20, 255 - i * 20, 7, 255)) << name;
        }
        EXPECT_EQ(pack->FindPicture("p3").Raw(), pack->FindPicture("p3").Raw());
    }
}

// A character's parts baked onto one sheet: one file read once, one texture, each picture its own
// rectangle of it; the sheet stays while any of its pictures is kept and goes with the last.
TEST_F(ContentPackTest, ASheetsPicturesShareOneTextureReadOnceThatGoesWithTheLastOfThem) {
    // The sheet is transparent but for two filled rectangles, red for the wing and blue for the
    // eye, with empty columns between them. A wrong offset would therefore read the other colour
    // or nothing.
    Image sheet(8, 4, glm::u8vec4(0));
    sheet.Fill({0, 0, 3, 4}, glm::u8vec4(255, 0, 0, 255));
    sheet.Fill({5, 1, 3, 2}, glm::u8vec4(0, 0, 255, 255));
    std::filesystem::create_directories(folder / "sheets");
    sheet.SavePng(folder / "sheets" / "owl.png");
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {
        "card": {"file": "pictures/card.png", "size": [8, 4], "pivot": [0.5, 0]},
        "owl/wing": {"file": "sheets/owl.png", "size": [3, 4], "pivot": [0.5, 0.5], "rect": [0, 0, 3, 4],
            "sheetSize": [8, 4]},
        "owl/eye": {"file": "sheets/owl.png", "size": [3, 2], "pivot": [0.5, 0.5], "rect": [5, 1, 3, 2],
            "sheetSize": [8, 4]}}})");
    WriteTestFile(folder / "scenes" / "yard.yaml",
                  "- name: Wing\n  Sprite: {picture: owl/wing}\n- name: Eye\n  Sprite: {picture: owl/eye}\n"
                  "- name: Card\n  Sprite: {picture: card}\n");
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "scenes": {"yard": {"file": "scenes/yard.yaml"}}})");
    auto pack = ContentPack::Open(folder);
    // The index's rect and sheetSize come back as the picture's rect and fileSize. For the eye, x
    // 5 plus width 3 ends exactly at the sheet's width of 8, which is allowed.
    EXPECT_EQ(pack->Picture("owl/eye").rect, (PixelRect{5, 1, 3, 2}));
    EXPECT_EQ(pack->Picture("owl/eye").fileSize, glm::ivec2(8, 4));

    pack->PrefetchScene("yard");
    EXPECT_EQ(pack->DecodingAheadCount(), 2u) << "the sheet once, and the card";
    // Both decodings must be finished before the bytes they hold are compared.
    pack->WaitForPicture("owl/eye");
    pack->WaitForPicture("card");
    // The sheet and the card are both 8 by 4, with 4 bytes to a pixel. The figure takes 4/3 for
    // the mip levels, in whole numbers: 512 / 3 gives 170 for each, so 340 in all.
    EXPECT_EQ(pack->DecodedAheadHeldBytes(), 2 * (8 * 4 * 4 * 4 / 3)) << "the sheet counted once";
    pack->SceneDocument("yard");
    pack->MakeScenePictures("yard");
    // Three pictures were made, but the wing and the eye share their sheet and count once. With
    // the card that gives two, and nothing is left waiting among the decoded.
    EXPECT_EQ(pack->KeptPictureCount(), 2u);
    EXPECT_EQ(pack->DecodingAheadCount(), 0u);

    Ref<Sprite> eye = pack->FindPicture("owl/eye");
    Ref<Sprite> wing = pack->FindPicture("owl/wing");
    Texture* shared = eye->SourceTexture().Raw();
    EXPECT_EQ(wing->SourceTexture().Raw(), shared);
    EXPECT_EQ(eye->Rect(), (PixelRect{5, 1, 3, 2}));
    // The sprite has the size of its rectangle, 3 by 4 pixels, not that of the 8 by 4 sheet.
    EXPECT_EQ(wing->Size(), glm::vec2(3, 4) / PixelsPerUnit);
    // Pixels are those of the whole sheet, so the rectangle's corner is added: (5 + 1, 1 + 1) is
    // (6, 2), inside the blue.
    EXPECT_EQ(shared->Pixels().At(eye->Rect().x + 1, eye->Rect().y + 1), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(shared->Pixels().At(wing->Rect().x + 1, wing->Rect().y + 2), glm::u8vec4(255, 0, 0, 255));

    // Another picture of the sheet is drawn: letting the wing go keeps the texture.
    wing.Reset();
    // Letting go of the wing succeeds, but the sheet's texture has to stay for the eye. The wing
    // therefore still counts as kept, and asking for it again finds the same texture.
    EXPECT_TRUE(pack->ReleasePicture("owl/wing"));
    EXPECT_FALSE(shared->StorageFreed());
    EXPECT_TRUE(pack->KeepsPicture("owl/wing"));
    EXPECT_EQ(pack->FindPicture("owl/wing")->SourceTexture().Raw(), shared) << "not read again";
    EXPECT_EQ(pack->ReleaseScenePictures("yard"), 2u) << "the card and the wing; the eye is drawn";
    EXPECT_FALSE(shared->StorageFreed());

    // The test's reference to the eye goes first, and the queue is drained so that the sprites are
    // really gone. Otherwise they would still hold the texture when the pack looks for what is
    // unused.
    eye.Reset();
    ReleaseQueue::Drain();  // the sprites let go, freed at the end of the frame
    EXPECT_EQ(pack->ReleaseUnused(), 1u);
    EXPECT_TRUE(shared->StorageFreed()) << "the last picture of the sheet let go";
    EXPECT_EQ(pack->KeptPictureCount(), 0u);
    // Asked for after the last release, the sheet is read from its file into a new texture. The
    // pixel (6, 2) is again inside the eye's rectangle.
    auto again = pack->FindPicture("owl/eye");
    EXPECT_NE(again->SourceTexture().Raw(), shared);
    EXPECT_EQ(again->SourceTexture()->Pixels().At(6, 2), glm::u8vec4(0, 0, 255, 255));
}

// ReadPicture gives the pixels as an image and leaves no trace in the pack: no kept picture and no
// decoding ahead. For a picture on a sheet it gives the rectangle alone.
TEST_F(ContentPackTest, APictureThatIsOnlyReadIsReadFromItsFileWithNoTextureKept) {
    Image sheet(8, 4, glm::u8vec4(0, 0, 0, 255));
    sheet.Fill({5, 1, 3, 2}, glm::u8vec4(0, 0, 255, 255));
    // Marks the one corner of the eye's rectangle, so that reading from the wrong end of the rows
    // or columns would show.
    sheet.Set(5, 1, glm::u8vec4(9, 8, 7, 255));
    std::filesystem::create_directories(folder / "sheets");
    sheet.SavePng(folder / "sheets" / "owl.png");
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {
        "card": {"file": "pictures/card.png", "size": [8, 4], "pivot": [0.5, 0.5]},
        "owl/eye": {"file": "sheets/owl.png", "size": [3, 2], "pivot": [0.5, 0.5], "rect": [5, 1, 3, 2],
            "sheetSize": [8, 4]},
        "gone": {"file": "pictures/gone.png", "size": [2, 2], "pivot": [0.5, 0.5]}}})");
    auto pack = ContentPack::Open(folder);

    const Image card = pack->ReadPicture("card");
    EXPECT_EQ(card.Size(), glm::ivec2(8, 4));
    EXPECT_EQ(card.At(7, 3), glm::u8vec4(255, 0, 0, 255));
    const Image eye = pack->ReadPicture("owl/eye");
    ASSERT_EQ(eye.Size(), glm::ivec2(3, 2)) << "its rectangle of the sheet";
    EXPECT_EQ(eye.At(0, 0), glm::u8vec4(9, 8, 7, 255)) << "from the rectangle's bottom left";
    // The image's own coordinates begin at the rectangle's corner: its pixel (2, 1) is the sheet's
    // (7, 2).
    EXPECT_EQ(eye.At(2, 1), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(pack->KeptPictureCount(), 0u);
    EXPECT_EQ(pack->DecodingAheadCount(), 0u);

    // Two different failures of one type: gone has an index entry but no file, and nothing has no
    // entry at all.
    EXPECT_THROW(pack->ReadPicture("gone"), ContentError);
    EXPECT_THROW(pack->ReadPicture("nothing"), ContentError);
}

// Follows what the pack may let go and what it must keep while someone uses it. References are
// held in different ways, by a sprite, by another sprite's texture, by a rig and by a clip, and
// releases are tried before and after those references go.
TEST_F(ContentPackTest, WhatOnlyThePackHoldsIsLetGoAndReadAgainWhenNextAskedFor) {
    std::string pictures = R"("card": {"file": "pictures/card.png", "size": [8, 4], "pivot": [0.5, 0]})";
    for (const char* name : {"kept", "eye", "spare"}) {
        pictures +=
            fmt::format(R"(, "{0}": {{"file": "pictures/{0}.png", "size": [3, 2], "pivot": [0.5, 0.5]}})", name);
        Image(3, 2, glm::u8vec4(0, 200, 0, 255)).SavePng(folder / "pictures" / fmt::format("{}.png", name));
    }
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {)" + pictures + "}}");
    // The rig's one slot shows the picture eye, so the rig in use is the only thing that holds
    // that picture.
    WriteTestFile(folder / "skeletons" / "owl.json", R"({"name": "owl", "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
        "skins": [{"name": "default", "attachments": {"s": {"a": {"picture": "eye"}}}}], "animations": {}})");
    auto pack = ContentPack::Open(folder);

    Ref<Sprite> held = pack->FindPicture("kept");
    Ref<Texture> heldTexture = pack->Sprite("card")->SourceTexture();  // another sprite of the card
    // A raw pointer on purpose: it compares addresses and asks whether the storage is freed
    // without holding the texture, since a reference would stop the pack from letting it go.
    Texture* dropped = pack->FindPicture("spare")->SourceTexture().Raw();
    Ref<SkeletonData> owl = pack->Skeleton("owl");
    EXPECT_TRUE(pack->FindPicture("eye")) << "a rig's picture, drawn by key";
    Ref<AudioClip> pop = pack->SoundClip("pop");
    // The clip is not stored anywhere, so from here the pack alone holds this line. It is the one
    // thing that the first ReleaseUnused below may take.
    pack->VoiceClip("Hello", "en");
    // The pictures kept, card, spare and eye. The card counts although it was asked for through
    // Sprite.
    EXPECT_EQ(pack->KeptPictureCount(), 4u);

    EXPECT_FALSE(pack->ReleasePicture("kept"));
    EXPECT_FALSE(pack->ReleasePicture("eye")) << "the rig is in use";
    // Not drawn yet, its levels wait on the CPU for the GPU.
    int64_t bytes = Texture::HeldPixelBytes() + Texture::AliveBytes();
    EXPECT_TRUE(pack->ReleasePicture("spare"));
    EXPECT_TRUE(dropped->StorageFreed()) << "its memory goes in the call; the object, when the frame ends";
    EXPECT_EQ(Texture::HeldPixelBytes() + Texture::AliveBytes(), bytes - (3 * 2 + 1) * 4);  // 3x2 and 1x1
    EXPECT_FALSE(pack->ReleasePicture("spare")) << "already let go";
    // Decoding ahead is a second thing that ReleasePicture can drop. It gives true for it as well,
    // though no picture was made.
    pack->PrefetchPicture("spare");
    ASSERT_TRUE(pack->DecodesAhead("spare"));
    EXPECT_TRUE(pack->ReleasePicture("spare")) << "its decoding ahead is dropped";
    EXPECT_FALSE(pack->DecodesAhead("spare"));
    EXPECT_EQ(pack->ReleaseUnused(), 1u) << "only the voice line was held by the pack alone";
    // What the refused and the passed-over releases left behind: each object is still the same
    // one, by address, and its storage is still there.
    EXPECT_EQ(pack->FindPicture("kept").Raw(), held.Raw());
    EXPECT_FALSE(held->SourceTexture()->StorageFreed());
    EXPECT_FALSE(heldTexture->StorageFreed());
    EXPECT_FALSE(pack->FindPicture("eye")->SourceTexture()->StorageFreed());
    EXPECT_EQ(pack->Sprite("card")->SourceTexture().Raw(), heldTexture.Raw());
    EXPECT_EQ(pack->Skeleton("owl").Raw(), owl.Raw());
    EXPECT_EQ(pack->SoundClip("pop").Raw(), pop.Raw());
    EXPECT_EQ(pack->CachedClipCount(), 1u);

    auto again = pack->FindPicture("spare");
    ASSERT_TRUE(again) << "read again";
    // The old texture object has not been reclaimed yet, since nothing has drained the queue, so a
    // new texture cannot have the same address by chance.
    EXPECT_NE(again->SourceTexture().Raw(), dropped);
    EXPECT_EQ(again->SourceTexture()->Pixels().At(1, 1), glm::u8vec4(0, 200, 0, 255));
    again.Reset();

    // The last references outside the pack go, and the queue is drained so that they count as gone
    // before the pack looks for what is unused.
    held.Reset();
    heldTexture.Reset();
    owl.Reset();
    pop.Reset();
    ReleaseQueue::Drain();  // the card's other sprite, freed at the end of the frame
    EXPECT_EQ(pack->ReleaseUnused(), 6u) << "the rig, the sound and the four pictures";
    EXPECT_EQ(pack->KeptPictureCount(), 0u);
    EXPECT_EQ(pack->CachedClipCount(), 0u);
    EXPECT_TRUE(pack->FindPicture("kept")) << "every one comes back when asked for";
    EXPECT_TRUE(pack->Skeleton("owl"));
}

// A picture drawn larger than the levels it holds reads its file again on the decoder threads, the
// drawing thread going on meanwhile; once its pack is closed, it reads it in the upload.
TEST_F(ContentPackTest, APictureDrawnLargerThanItHoldsReadsItsFileAgainAndEndsWhole) {
    // One blue pixel near the corner of a red picture. It is lost in the smaller levels, so
    // finding it again at the end proves that the full size was read.
    Image card(8, 4, glm::u8vec4(255, 0, 0, 255));
    card.Set(5, 3, glm::u8vec4(0, 0, 255, 255));
    card.SavePng(folder / "pictures" / "card.png");
    // Two packs over one folder, each with its own texture of the card. Closing one of them leaves
    // its texture alive without the threads that would read the file again, and the loop below
    // takes both through the same steps.
    auto open = ContentPack::Open(folder);
    auto closed = ContentPack::Open(folder);
    Ref<Texture> fromOpen = open->Sprite("card")->SourceTexture();
    Ref<Texture> fromClosed = closed->Sprite("card")->SourceTexture();
    closed.Reset();
    for (Texture* texture : {fromOpen.Raw(), fromClosed.Raw()}) {
        SCOPED_TRACE(texture == fromOpen.Raw() ? "its pack open" : "its pack closed");
        // Drawn at a quarter of its size, the 8 by 4 picture needs no more than level 2. The full
        // size asked for next is more than the texture holds.
        texture->NoteDrawnScale(0.25f, 0.25f);
        texture->Upload();
        EXPECT_EQ(texture->StoredLevel(), 2) << "a quarter of its size, 2x1";
        texture->NoteDrawnScale(1, 1);
        texture->Upload();
        // Only with its pack open does the reading go to the decoder threads, so only then is
        // there a moment at which the old level is still in use.
        if (texture == fromOpen.Raw()) {
            EXPECT_TRUE(texture->Rereading());
            EXPECT_EQ(texture->StoredLevel(), 2) << "drawn from what it holds until its file is read";
        }
        // The reading ends at a time the test cannot know, so it uploads again each millisecond
        // until the texture is whole. The limit of ten seconds turns a reading that never ends
        // into a failed check instead of a hanging test.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (texture->FollowsDrawnSize() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            texture->Upload();
        }
        EXPECT_FALSE(texture->FollowsDrawnSize()) << "stored whole";
        // The levels are 8x4, 4x2, 2x1 and 1x1: 43 pixels at 4 bytes, 172 bytes in all.
        EXPECT_EQ(texture->GpuBytes(), (8 * 4 + 4 * 2 + 2 * 1 + 1) * 4);
        EXPECT_EQ(texture->Pixels().At(5, 3), glm::u8vec4(0, 0, 255, 255));
    }
}

// A scene that names a rig should have ready what the rig shows at first, and no more. The rig has
// two slots: one shows the eye from the start, the other has an attachment in its skin but none
// set, so its wing is not decoded.
TEST_F(ContentPackTest, ARigThatASceneNamesHasThePicturesOfItsSetupPoseDecodedWithTheScene) {
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {
        "eye": {"file": "pictures/eye.png", "size": [3, 2], "pivot": [0.5, 0.5]},
        "wing": {"file": "pictures/wing.png", "size": [3, 2], "pivot": [0.5, 0.5]}}})");
    for (const char* name : {"eye", "wing"})
        Image(3, 2, glm::u8vec4(0, 200, 0, 255)).SavePng(folder / "pictures" / fmt::format("{}.png", name));
    // The wing is shown only when an animation puts it on.
    WriteTestFile(folder / "skeletons" / "owl.json", R"({"name": "owl", "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "a"}, {"name": "w", "bone": "root"}],
        "skins": [{"name": "default", "attachments": {"s": {"a": {"picture": "eye"}},
            "w": {"b": {"picture": "wing"}}}}], "animations": {}})");
    // The rig is named by a component's field, not by a Sprite, so the pictures have to be found
    // through the rig's own file.
    WriteTestFile(folder / "scenes" / "yard.yaml", "- name: Owl\n  SkeletonAnimation: {skeleton: owl}\n");
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "scenes": {"yard": {"file": "scenes/yard.yaml"}}})");
    auto pack = ContentPack::Open(folder);
    pack->SceneDocument("yard");
    pack->MakeScenePictures("yard");
    EXPECT_EQ(pack->KeptPictureCount(), 1u) << "the eye, made from its decoded pixels; not the wing";
    EXPECT_EQ(pack->FindPicture("eye")->SourceTexture()->Pixels().At(1, 1), glm::u8vec4(0, 200, 0, 255));

    // Read by the component's own fields, its rig names no picture, though the whole drawing that
    // the rig is cut from has its name.
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {
        "eye": {"file": "pictures/eye.png", "size": [3, 2], "pivot": [0.5, 0.5]},
        "owl": {"file": "pictures/eye.png", "size": [3, 2], "pivot": [0.5, 0.5]}}})");
    // Until now the component's type was unknown to the registry. With it registered, the same
    // scene is read by the fields of that type, and the word owl must be taken as a rig's name and
    // not as the picture of the same key.
    RegisterSkeletonTypes(TypeRegistry::Global());
    // The pictures' index has changed since the first pack was opened, so a new pack is needed to
    // see the picture called owl.
    pack = ContentPack::Open(folder);
    pack->SceneDocument("yard");
    pack->MakeScenePictures("yard");
    EXPECT_TRUE(pack->KeepsPicture("eye"));
    EXPECT_FALSE(pack->KeepsPicture("owl") || pack->DecodesAhead("owl"));
    // The registry is shared by the whole process. Left filled, it would change how later tests
    // read their scenes.
    TypeRegistry::Global().Reset();
}

// Decoding ahead counts as something the pack alone holds. ReleaseUnused takes it and counts one
// for the card, and nothing for the unknown dog.
TEST_F(ContentPackTest, PicturesDecodedAheadThatNobodyAskedForAreLetGoToo) {
    auto pack = ContentPack::Open(folder);
    pack->PrefetchPicture("card");
    pack->PrefetchPicture("dog");  // no such picture: nothing to read
    EXPECT_EQ(pack->ReleaseUnused(), 1u);
    pack->PrefetchPicture("card");
    // Dropping the first decoding does not spoil the key: the picture can be decoded ahead again
    // and then asked for as usual.
    auto sprite = pack->FindPicture("card");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->SourceTexture()->Pixels().At(1, 1), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pack->ReleaseUnused(), 0u) << "asked for, so no longer ahead; and held";
}

// Follows pictures from one scene to the next. ReleaseScenePictures takes the scene that ends and
// may take the one that comes, and PrefetchScene can do the same exchange itself when it is given
// the scene being replaced.
TEST_F(ContentPackTest, APartOfASceneLoadedLaterIsDecodedAheadAndItsPicturesGoWithIt) {
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {
        "card": {"file": "pictures/card.png", "size": [8, 4], "pivot": [0.5, 0]},
        "sky": {"file": "pictures/sky.png", "size": [3, 2], "pivot": [0.5, 0.5]}}})");
    Image(3, 2, glm::u8vec4(0, 0, 200, 255)).SavePng(folder / "pictures" / "sky.png");
    WriteTestFile(folder / "scenes" / "field.yaml",
                  "- name: Sky\n  Sprite: {picture: sky}\n- name: Card\n  Sprite: {picture: card}\n");
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "scenes": {"field": {"file": "scenes/field.yaml"}}})");
    auto pack = ContentPack::Open(folder);

    pack->PrefetchScene("field");
    // Releasing right after the prefetch drops both decodings. The second prefetch must then start
    // them afresh, or the checks after it would find no pictures.
    EXPECT_EQ(pack->ReleaseUnused(), 2u) << "both were being decoded";
    pack->PrefetchScene("field");
    EXPECT_EQ(pack->SceneDocument("field").Roots().size(), 2u);
    Ref<Sprite> card = pack->FindPicture("card");
    EXPECT_EQ(pack->FindPicture("sky")->SourceTexture()->Pixels().At(1, 1), glm::u8vec4(0, 0, 200, 255));

    WriteTestFile(folder / "scenes" / "yard.yaml", "- name: Sky\n  Sprite: {picture: sky}\n");
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "scenes": {"field": {"file": "scenes/field.yaml"},
        "yard": {"file": "scenes/yard.yaml"}}})");
    // Opened again because the list of scenes has changed. The first pack does not know the yard.
    pack = ContentPack::Open(folder);
    pack->SceneDocument("field");
    card = pack->FindPicture("card");
    pack->FindPicture("sky");
    pack->PrefetchScene("yard");
    // Nothing goes, for two different reasons: the test holds the card, and the yard names the
    // sky. Without the second scene, the next release takes the sky and leaves the card.
    EXPECT_EQ(pack->ReleaseScenePictures("field", "yard"), 0u) << "the card is held, the sky comes next";
    EXPECT_TRUE(pack->KeepsPicture("sky"));
    EXPECT_EQ(pack->ReleaseScenePictures("field"), 1u);
    EXPECT_FALSE(pack->KeepsPicture("sky"));
    EXPECT_TRUE(pack->KeepsPicture("card")) << "still held";
    EXPECT_EQ(pack->ReleaseScenePictures("board"), 0u) << "a scene never read names nothing";
    // Releasing by an unknown scene is harmless and counts nothing, while reading one ahead is an
    // error.
    EXPECT_THROW(pack->PrefetchScene("board"), ContentError);

    // Read ahead in place of the last level's field: that field's own pictures go before any of
    // the next one's is decoded, the one both show stays as it is, made and not decoded again.
    WriteTestFile(folder / "scenes" / "yard.yaml",
                  "- name: Sky\n  Sprite: {picture: sky}\n- name: Cat\n"
                  "  Sprite: {picture: cat}\n");
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {
        "card": {"file": "pictures/card.png", "size": [8, 4], "pivot": [0.5, 0]},
        "cat": {"file": "pictures/cat.png", "size": [3, 2], "pivot": [0.5, 0.5]},
        "sky": {"file": "pictures/sky.png", "size": [3, 2], "pivot": [0.5, 0.5]}}})");
    Image(3, 2, glm::u8vec4(200, 0, 0, 255)).SavePng(folder / "pictures" / "cat.png");
    pack = ContentPack::Open(folder);
    pack->SceneDocument("field");
    pack->MakeScenePictures("field");
    // Taken as raw pointers so that they do not keep the textures alive. The sky's address is
    // compared later, to show that it was not made a second time.
    Texture* sky = pack->FindPicture("sky")->SourceTexture().Raw();
    Texture* cardTexture = pack->FindPicture("card")->SourceTexture().Raw();
    ASSERT_FALSE(cardTexture->StorageFreed());
    card.Reset();
    pack->PrefetchScene("yard", "field");
    EXPECT_TRUE(cardTexture->StorageFreed()) << "the card, which the yard does not show, went at once";
    EXPECT_FALSE(pack->KeepsPicture("card"));
    EXPECT_TRUE(pack->KeepsPicture("sky"));
    EXPECT_FALSE(pack->DecodesAhead("sky")) << "made already, not decoded again";
    EXPECT_TRUE(pack->DecodesAhead("cat"));
    pack->MakeScenePictures("yard");
    EXPECT_EQ(pack->FindPicture("sky")->SourceTexture().Raw(), sky);
    EXPECT_EQ(pack->FindPicture("cat")->SourceTexture()->Pixels().At(1, 1), glm::u8vec4(200, 0, 0, 255));
    // The scene replaces itself, so its pictures belong both to the one that goes and to the one
    // that comes, and the latter decides.
    pack->PrefetchScene("yard", "yard");
    EXPECT_TRUE(pack->KeepsPicture("cat")) << "a field read again in its own place keeps its pictures";
}

// Separates the three steps of a load: reading the document ahead, making its pictures, and taking
// the document. The file is changed after the first step, so the number of roots tells which
// reading an answer comes from.
TEST_F(ContentPackTest, ASceneReadAheadIsNotReadAgainWhenLoadedAndItsPicturesCanBeMadeBefore) {
    WriteTestFile(folder / "scenes" / "field.yaml", "- name: Card\n  Sprite: {picture: card}\n- name: Empty\n");
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "scenes": {"field": {"file": "scenes/field.yaml"}}})");
    auto pack = ContentPack::Open(folder);
    // MakeScenePictures works from a scene already read. It does not read one itself, so here it
    // does nothing.
    pack->MakeScenePictures("field");
    EXPECT_EQ(pack->KeptPictureCount(), 0u) << "never read, so nothing to make";

    pack->PrefetchScene("field");
    // From now on the file has one root, while the document read ahead has two. The card can be
    // made only from what was read before this change.
    WriteTestFile(folder / "scenes" / "field.yaml", "- name: Changed\n");
    pack->MakeScenePictures("field");
    EXPECT_TRUE(pack->KeepsPicture("card")) << "made ahead of the load";
    EXPECT_EQ(pack->FindPicture("card")->SourceTexture()->Pixels().At(1, 1), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pack->SceneDocument("field").Roots().size(), 2u) << "the document read ahead";
    EXPECT_EQ(pack->SceneDocument("field").Roots().size(), 1u) << "taken once; then read anew";

    // Made without holding the frame; on the stepped clock, at once and in no simulated time.
    WriteTestFile(folder / "scenes" / "field.yaml", "- name: Card\n  Sprite: {picture: card}\n");
    // Clears the kept card, so that the prefetch below has a picture to decode again.
    pack->ReleaseUnused();
    Runtime runtime(New<SteppedClock>());
    pack->PrefetchScene("field");
    ASSERT_TRUE(pack->DecodesAhead("card"));
    auto making = pack->MakeScenePicturesAsync("field");
    // The task is done when the call returns, without a step of the runtime, and the frame count
    // below is still 0.
    EXPECT_TRUE(making.IsDone());
    EXPECT_TRUE(pack->KeepsPicture("card"));
    EXPECT_FALSE(pack->DecodesAhead("card"));
    EXPECT_EQ(runtime.Time().frame, 0);

    pack->PrefetchScene("field");
    // Three roots here against one in the document read ahead. As ReleaseUnused drops that
    // document, the next reading must find three.
    WriteTestFile(folder / "scenes" / "field.yaml", "- name: One\n- name: Two\n- name: Three\n");
    pack->ReleaseUnused();
    EXPECT_EQ(pack->SceneDocument("field").Roots().size(), 3u) << "what was read ahead goes with the unused";
}

// A game reads its next level ahead in its own task scope; left before that level is loaded, the
// scope ends, and the level's read-ahead goes with it: nothing decodes or is made for it any more,
// and what was made for it and nothing holds goes at once. Read ahead outside every scope, or loaded
// before the scope ended, it stays.
TEST_F(ContentPackTest, ASceneReadAheadGoesWithItsPicturesWhenTheScopeThatAskedEndsBeforeItIsLoaded) {
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {
        "card": {"file": "pictures/card.png", "size": [8, 4], "pivot": [0.5, 0]},
        "sky": {"file": "pictures/sky.png", "size": [3, 2], "pivot": [0.5, 0.5]}}})");
    Image(3, 2, glm::u8vec4(0, 0, 200, 255)).SavePng(folder / "pictures" / "sky.png");
    WriteTestFile(folder / "scenes" / "field.yaml",
                  "- name: Sky\n  Sprite: {picture: sky}\n- name: Card\n  Sprite: {picture: card}\n");
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "scenes": {"field": {"file": "scenes/field.yaml"}}})");
    auto pack = ContentPack::Open(folder);
    Runtime runtime(New<SteppedClock>());
    // Reads the field ahead as a task of the given scope would: the guard makes that scope the
    // current one until the lambda returns. A null scope stands for asking outside every scope.
    auto readAheadIn = [&](TaskScope* scope) {
        TaskScope::Enter in(scope);
        pack->PrefetchScene("field");
    };

    // Ended while its pictures are decoded: they are dropped, and the document read ahead too.
    auto game = New<TaskScope>();
    readAheadIn(game.Raw());
    ASSERT_EQ(pack->DecodingAheadCount(), 2u);
    game->End();
    EXPECT_EQ(pack->DecodingAheadCount(), 0u);
    // One root instead of two, so that a document wrongly left over from the ended scope would be
    // noticed. The full scene is written back afterwards for the next part.
    WriteTestFile(folder / "scenes" / "field.yaml", "- name: Sky\n  Sprite: {picture: sky}\n");
    EXPECT_EQ(pack->SceneDocument("field").Roots().size(), 1u) << "read anew, not the document read ahead";
    WriteTestFile(folder / "scenes" / "field.yaml",
                  "- name: Sky\n  Sprite: {picture: sky}\n- name: Card\n  Sprite: {picture: card}\n");
    // Loading the document just now began decoding the sky again. That is cleared so that the next
    // part starts from nothing.
    pack->ReleaseUnused();

    // Ended once its pictures are made: the one something holds stays, the other goes.
    game = New<TaskScope>();
    readAheadIn(game.Raw());
    // Called on the spot, so that the scope is the current one only while the task is made. The
    // test itself goes on outside it.
    Task<> making = [&] {
        TaskScope::Enter in(game.Raw());
        return pack->MakeScenePicturesAsync("field");
    }();
    ASSERT_TRUE(making.IsDone());
    ASSERT_TRUE(pack->KeepsPicture("sky"));
    // From here the sky is held by the test and the card by the pack alone, which is the
    // difference that ending the scope must respect.
    Ref<Sprite> sky = pack->FindPicture("sky");
    game->End();
    EXPECT_FALSE(pack->KeepsPicture("card"));
    EXPECT_TRUE(pack->KeepsPicture("sky")) << "held";
    EXPECT_EQ(sky->SourceTexture()->Pixels().At(1, 1), glm::u8vec4(0, 0, 200, 255));
    sky.Reset();
    pack->ReleaseUnused();

    // Asked for in a scope that has ended already: nothing is read ahead, nothing made.
    readAheadIn(game.Raw());
    EXPECT_EQ(pack->DecodingAheadCount(), 0u);
    readAheadIn(nullptr);
    ASSERT_EQ(pack->DecodingAheadCount(), 2u);
    // The scene was read ahead outside every scope and could be made, but the one who asks for the
    // making belongs to an ended scope. The task comes back cancelled and no picture is made.
    making = [&] {
        TaskScope::Enter in(game.Raw());
        return pack->MakeScenePicturesAsync("field");
    }();
    EXPECT_EQ(making.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(pack->KeptPictureCount(), 0u) << "the making ended with the scope of whoever asked for it";

    // Read ahead outside every scope, or loaded before its scope ended: kept.
    pack->MakeScenePictures("field");
    EXPECT_TRUE(pack->KeepsPicture("sky"));
    pack->ReleaseUnused();
    game = New<TaskScope>();
    readAheadIn(game.Raw());
    // Loading the document while the scope still runs hands the read-ahead over to the scene, so
    // the end of the scope on the next line no longer takes it.
    EXPECT_EQ(pack->SceneDocument("field").Roots().size(), 2u);
    game->End();
    EXPECT_TRUE(pack->DecodesAhead("sky")) << "the scene was loaded: its pictures are its own now";
    EXPECT_EQ(runtime.Time().frame, 0);
}

// A scene of large pictures is made over a few frames, a frame's pictures holding about half a
// million pixels between them and a larger picture made alone, so that no frame sends them all; the
// task ends once every one is made, each drawing its own pixels.
TEST_F(ContentPackTest, AScenesLargePicturesAreMadeOverAFewFramesBeforeTheTaskEnds) {
    // Three of 600x400 (240,000 pixels: two to a frame), one of 800x800 (640,000: alone) and the
    // small card, by name in that order.
    const std::vector<std::pair<std::string, glm::ivec2>> large{
        {"a_hill", {600, 400}}, {"b_hill", {600, 400}}, {"c_hill", {600, 400}}, {"d_page", {800, 800}}};
    std::string pictures = R"("card": {"file": "pictures/card.png", "size": [8, 4], "pivot": [0.5, 0]})";
    std::string objects = "- name: Card\n  Sprite: {picture: card}\n";
    for (size_t i = 0; i < large.size(); ++i) {
        const auto& [name, size] = large[i];
        pictures += fmt::format(R"(, "{}": {{"file": "pictures/{}.png", "size": [{}, {}], "pivot": [0.5, 0.5]}})", name,
                                name, size.x, size.y);
        // The red of each picture follows its place in the list: 40, 80, 120 and 160. The pixel
        // checks below use the same sum.
        Image(size.x, size.y, glm::u8vec4(uint8_t(40 * (i + 1)), 0, 0, 255))
            .SavePng(folder / "pictures" / (name + ".png"));
        objects += fmt::format("- name: {}\n  Sprite: {{picture: {}}}\n", name, name);
    }
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {)" + pictures + "}}");
    WriteTestFile(folder / "scenes" / "field.yaml", objects);
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "scenes": {"field": {"file": "scenes/field.yaml"}}})");
    auto pack = ContentPack::Open(folder);
    Runtime runtime(New<SteppedClock>());

    // 7.3 MB of pixels with their levels: the hills and the card are begun, the page waits for
    // the hills to be made.
    const int64_t hill = int64_t(600) * 400 * 4 * 4 / 3;
    pack->PrefetchScene("field");
    // The count of five includes the page, which waits its turn. The bytes on the next line do
    // not: three hills and the card make 3,840,170.
    ASSERT_EQ(pack->DecodingAheadCount(), 5u);
    EXPECT_EQ(pack->DecodedAheadHeldBytes(), 3 * hill + 8 * 4 * 4 * 4 / 3);
    auto making = pack->MakeScenePicturesAsync("field");
    int64_t mostHeld = 0;
    std::vector<std::vector<std::string>> madeEachFrame;
    // Lists the pictures kept so far, in the order of their names. That is the order in which they
    // are made, and the loop below depends on it.
    auto madeSoFar = [&] {
        std::vector<std::string> made;
        for (const auto& name : {"a_hill", "b_hill", "c_hill", "card", "d_page"})
            if (pack->KeepsPicture(name)) made.emplace_back(name);
        return made;
    };
    std::vector<std::string> before;
    for (int frame = 0; frame < 10 && !making.IsDone(); ++frame) {
        auto now = madeSoFar();
        // What is new in this frame is the tail of the list beyond what was there before: after
        // {a_hill, b_hill}, a list that adds c_hill and card gives {c_hill, card}. The loop stops
        // after ten frames at most, and then the assertion below fails.
        madeEachFrame.emplace_back(now.begin() + static_cast<std::ptrdiff_t>(before.size()), now.end());
        before = now;
        mostHeld = std::max(mostHeld, pack->DecodedAheadHeldBytes());
        runtime.Step(1.0f / 60);
    }
    ASSERT_TRUE(making.IsDone());
    EXPECT_LE(mostHeld, ContentPack::DecodedAheadBytes);
    EXPECT_EQ(pack->DecodedAheadHeldBytes(), 0);
    // The loop ends as soon as the task is done, before it notes what the last step made, so the
    // last group is collected here.
    auto now = madeSoFar();
    madeEachFrame.emplace_back(now.begin() + static_cast<std::ptrdiff_t>(before.size()), now.end());
    // Two hills are 480,000 pixels, and a third would make 720,000, past half a million. The third
    // hill goes with the small card instead, and the page of 640,000 is too large to share a
    // frame.
    const std::vector<std::vector<std::string>> expected{{"a_hill", "b_hill"}, {"c_hill", "card"}, {"d_page"}};
    EXPECT_EQ(madeEachFrame, expected);
    EXPECT_EQ(pack->DecodingAheadCount(), 0u);
    for (size_t i = 0; i < large.size(); ++i)
        EXPECT_EQ(pack->FindPicture(large[i].first)->SourceTexture()->Pixels().At(5, 5),
                  glm::u8vec4(uint8_t(40 * (i + 1)), 0, 0, 255))
            << large[i].first;

    // Asked for out of turn, as a level loaded without its pictures made first asks, the page is
    // decoded at once, and the rest with it.
    pack->ReleaseUnused();
    pack->PrefetchScene("field");
    // The page was still waiting behind the hills. Asking for it must not wait for them to be
    // made, and its red of 160 is that of the fourth picture.
    EXPECT_EQ(pack->FindPicture("d_page")->SourceTexture()->Pixels().At(5, 5), glm::u8vec4(160, 0, 0, 255));
    // The page has been taken, so its bytes no longer count. The hills and the card remain,
    // decoded or being decoded, until MakeScenePictures takes them.
    EXPECT_EQ(pack->DecodedAheadHeldBytes(), 3 * hill + 8 * 4 * 4 * 4 / 3);
    pack->SceneDocument("field");
    pack->MakeScenePictures("field");
    EXPECT_EQ(pack->DecodingAheadCount(), 0u);

    // A scene of small pictures is made at once, in the frame that asks.
    WriteTestFile(folder / "scenes" / "field.yaml", "- name: Card\n  Sprite: {picture: card}\n");
    pack->ReleaseUnused();
    pack->PrefetchScene("field");
    const int64_t asked = runtime.Time().frame;
    EXPECT_TRUE(pack->MakeScenePicturesAsync("field").IsDone());
    EXPECT_TRUE(pack->KeepsPicture("card"));
    EXPECT_EQ(runtime.Time().frame, asked);
}

// A component whose pictures are read one at a time, in the places a lazy field sits: a list of
// records, an optional, subtypes named or told by their fields.
struct Frame {
    std::string id;
    // The lazy reference stands beside two plain strings, id and caption. In the scene below those
    // strings hold names of pictures too, to see how each field is treated.
    LazyAssetRef<Sprite> picture;
    std::string caption;
    static void Fields(FieldTable<Frame>& t) {
        t.Add("id", &Frame::id);
        t.Add("picture", &Frame::picture);
        t.Add("caption", &Frame::caption);
    }
};
// The virtual destructor makes the type polymorphic, which the dynamic_cast to Tile below needs.
// It adds no fields of its own.
struct Piece {
    virtual ~Piece() = default;
    static void Fields(FieldTable<Piece>&) {}
};
// Holds one reference of each kind: face is read when it is loaded, and back is read together with
// the record.
struct Tile final : Piece {
    LazyAssetRef<Sprite> face;
    AssetRef<Sprite> back;
    static void Fields(FieldTable<Tile>& t) {
        t.Inherit<Piece>();
        t.Add("face", &Tile::face);
        t.Add("back", &Tile::back);
    }
};
// Puts lazy references in the places where they are harder to find: in a list of records, in an
// optional, and behind pointers to a base type.
struct Gallery {
    std::vector<Frame> frames;
    std::optional<LazyAssetRef<Sprite>> cover;
    std::vector<std::shared_ptr<Piece>> pieces;
    static void Fields(FieldTable<Gallery>& t) {
        t.Add("frames", &Gallery::frames);
        t.Add("cover", &Gallery::cover);
        t.Add("pieces", &Gallery::pieces);
    }
};

// Counts which pictures are decoded or kept after each step: reading the scene, reading its
// record, loading, releasing and reading ahead a lazy field. The pictures have different keys but
// one image file, so the checks go by key and count, not by colour.
TEST_F(ContentPackTest, WhatLazyFieldsNameIsNotDecodedWithTheSceneButWhenLoaded) {
    // The global registry is filled so that the pack knows which fields are lazy when it reads the
    // scene. Tile is added as a kind of Piece, so that the list of pieces can hold it.
    TypeRegistry::Global().Add<Gallery>();
    TypeRegistry::Global().Add<Tile, Piece>();
    std::string pictures = R"("sky": {"file": "pictures/card.png", "size": [8, 4], "pivot": [0.5, 0]})";
    for (const char* name : {"farm", "moon", "sun", "star", "owl", "sea"})
        pictures += fmt::format(R"(, "{}": {{"file": "pictures/card.png", "size": [8, 4], "pivot": [0.5, 0]}})", name);
    WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {)" + pictures + "}}");
    // The sky is named by plain fields too, and so is decoded; the owl comes through a template; the
    // sea is only a frame's id.
    WriteTestFile(folder / "scenes" / "wall.yaml", R"(- name: Wall
  Gallery:
    frames: [{id: sea, picture: farm, caption: sky}]
    cover: moon
    pieces: [{Tile: {face: sun, back: sky}}, {face: star}, {face: sky}]
  children:
    - template: frame
      parameters: {picture: owl}
)");
    WriteTestFile(folder / "templates" / "frame.yaml",
                  "parameters: {picture: null}\nroot:\n  name: Frame\n  Gallery: {cover: $picture}\n");
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "scenes": {"wall": {"file": "scenes/wall.yaml"}},
        "templates": {"frame": {"file": "templates/frame.yaml"}}})");
    auto pack = ContentPack::Open(folder);
    // Gives the record reader a way to turn the names in the fields into pictures of this pack.
    ContentAssets assets(pack);

    ObjectDocument document = pack->SceneDocument("wall");
    EXPECT_FALSE(pack->DecodesAhead("sea")) << "an id names its record, not a picture";
    EXPECT_EQ(pack->ReleaseUnused(), 1u) << "only the sky is decoded with the scene";
    Gallery gallery;
    // Reads the Gallery from the first component of the scene's first root. Its plain field asks
    // for the sky here, which had been let go just above and so is read again.
    RecordReader(ReadOptions{.assets = &assets}).Read(gallery, document.Roots().at(0).components.at(0).fields);
    ASSERT_EQ(gallery.pieces.size(), 3u);
    EXPECT_EQ(pack->KeptPictureCount(), 1u) << "the sky, for the plain field; the lazy ones wait";

    const LazyAssetRef<Sprite>& farm = gallery.frames.at(0).picture;
    EXPECT_EQ(farm.Load()->SourceTexture()->Pixels().At(1, 1), glm::u8vec4(255, 0, 0, 255));
    EXPECT_TRUE(pack->KeepsPicture("farm"));
    // One load through the optional and one through a piece that names no type and is told by its
    // field face.
    EXPECT_TRUE(gallery.cover->Load() && dynamic_cast<Tile&>(*gallery.pieces[1]).face.Load());
    EXPECT_EQ(pack->KeptPictureCount(), 4u) << "the farm, the moon and the star, each when loaded";
    farm.Release();
    EXPECT_FALSE(pack->KeepsPicture("farm")) << "let go once released";
    const LazyAssetRef<Sprite>& sun = dynamic_cast<Tile&>(*gallery.pieces[0]).face;
    // Prefetch starts the decoding without making the picture. Release must then undo that as
    // well, even though nothing was loaded.
    sun.Prefetch();
    EXPECT_TRUE(pack->DecodesAhead("sun"));
    sun.Release();
    EXPECT_FALSE(pack->DecodesAhead("sun")) << "a read ahead that nothing loaded stays with the pack";
    EXPECT_TRUE(pack->KeepsPicture("sky")) << "the plain field's picture stays";

    DataMap parameters;
    parameters.InsertOrAssign("picture", DataValue(std::string("sun")));
    // The parameter puts sun into the template's cover, which is a lazy field, so copying the
    // template starts no decoding and there is nothing to release.
    pack->TemplateDocument("frame", parameters);
    EXPECT_EQ(pack->ReleaseUnused(), 0u) << "a template copy does not decode what its lazy field names";
    TypeRegistry::Global().Reset();
}

// Two record types of the same shape: only the pack's type tells a deck from a hand.
struct Deck {
    int cards = 0;
    static void Fields(FieldTable<Deck>& t) { t.Add("cards", &Deck::cards); }
};
struct Hand {
    int cards = 0;
    static void Fields(FieldTable<Hand>& t) { t.Add("cards", &Hand::cards); }
};

// Deck and Hand have the same fields, so the document could be read as either. Asking as Hand
// comes both before the deck is first read and after it is kept, since the two answers may take
// different ways.
TEST_F(ContentPackTest, ADataAssetIsGivenOnlyAsItsOwnTypeBeforeAndAfterItIsKept) {
    WriteTestFile(folder / "data" / "deck.yaml", "Deck: { cards: 12 }\n");
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "data": {"deck": {"file": "data/deck.yaml",
        "group": "shared", "source": "deck.asset.yaml", "type": "Deck"}}})");
    // A registry of the test's own is handed to ContentAssets, so the global one stays untouched
    // and needs no reset.
    TypeRegistry registry;
    registry.Add<Deck>("Deck");
    registry.Add<Hand>("Hand");
    ContentAssets assets(ContentPack::Open(folder), "en", &registry);
    EXPECT_FALSE(assets.ResolveAsset(typeid(Hand), "deck"));
    // ResolveAsset's result carries no static type of the record. The cast is right because the
    // same type was asked for on the same line.
    auto deck = std::static_pointer_cast<const Deck>(assets.ResolveAsset(typeid(Deck), "deck"));
    ASSERT_TRUE(deck);
    EXPECT_EQ(deck->cards, 12);
    EXPECT_FALSE(assets.ResolveAsset(typeid(Hand), "deck")) << "the kept deck was given as a hand";
    // The same pointer and not just equal contents: the second request gives the object made by
    // the first.
    EXPECT_EQ(assets.ResolveAsset(typeid(Deck), "deck"), deck) << "the deck is kept";
}

// The documents of a record type read ahead are given as they were read, a damaged one's error
// where it is asked for; another type is read when asked for, and what was read ahead but not
// asked for goes between scenes.
TEST_F(ContentPackTest, DataAssetsReadAheadAreGivenAsTheyWereReadAndGoBetweenScenes) {
    for (const char* name : {"deck", "hand"})
        WriteTestFile(folder / "data" / fmt::format("{}.yaml", name), "{ cards: 12 }\n");
    // The list is not closed, so this document cannot be parsed. It is of type Deck and so is
    // among those read ahead, without making that step fail.
    WriteTestFile(folder / "data" / "broken.yaml", "{ cards: [12\n");
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "data": {
        "deck": {"file": "data/deck.yaml", "group": "shared", "type": "Deck"},
        "broken": {"file": "data/broken.yaml", "group": "shared", "type": "Deck"},
        "hand": {"file": "data/hand.yaml", "group": "shared", "type": "Hand"}}})");
    auto pack = ContentPack::Open(folder);
    // The value is compared as text. It tells which reading an answer comes from: 12 before the
    // files are changed, 3 or 5 after.
    auto cards = [&](const char* key) { return pack->DataAssetSource(key).Find("cards")->AsString(); };
    // Written over once read ahead: what was read ahead is given, once.
    pack->ReadDataAssetsAhead("Deck");
    // The files are written over next, so the reading must be over by then, or the deck might be
    // read with its new contents.
    pack->WaitForReadAhead();
    for (const char* name : {"deck", "hand"})
        WriteTestFile(folder / "data" / fmt::format("{}.yaml", name), "{ cards: 3 }\n");
    EXPECT_EQ(cards("deck"), "12");
    EXPECT_EQ(cards("deck"), "3") << "taken once";
    EXPECT_EQ(cards("hand"), "3") << "another type is read when asked for";
    EXPECT_THROW(pack->DataAssetSource("broken"), std::runtime_error);

    // Read ahead once more, now with 3 in the file. After the change to 5, an answer of 3 would
    // mean that ReleaseUnused had left the document in place.
    pack->ReadDataAssetsAhead("Deck");
    pack->WaitForReadAhead();
    WriteTestFile(folder / "data" / "deck.yaml", "{ cards: 5 }\n");
    pack->ReleaseUnused();
    EXPECT_EQ(cards("deck"), "5") << "let go between scenes";
}

// A pack opened ahead reads the documents of the types it is given after its indexes, on its own
// thread: they are given as they were read then, a damaged one's error where it is asked for;
// those of other types are read when asked for.
TEST_F(ContentPackTest, DataAssetsReadAsThePackOpensAreGivenAsTheyWereRead) {
    for (const char* name : {"deck", "hand"})
        WriteTestFile(folder / "data" / fmt::format("{}.yaml", name), "{ cards: 12 }\n");
    WriteTestFile(folder / "data" / "broken.yaml", "{ cards: [12\n");
    WriteTestFile(folder / "scenes.json", R"({"format": 1, "data": {
        "deck": {"file": "data/deck.yaml", "group": "shared", "type": "Deck"},
        "broken": {"file": "data/broken.yaml", "group": "shared", "type": "Deck"},
        "hand": {"file": "data/hand.yaml", "group": "shared", "type": "Hand"}}})");
    // Opening the pack succeeds although one of the Deck documents is damaged. That error belongs
    // to the document and comes out when it is asked for, below.
    auto pack = ContentPack::OpenAhead(folder, {"Deck"}).Finish();
    // Finish gives the pack but need not mean that the documents are read, so the test waits
    // before it changes their files.
    pack->WaitForReadAhead();
    for (const char* name : {"deck", "hand"})
        WriteTestFile(folder / "data" / fmt::format("{}.yaml", name), "{ cards: 3 }\n");
    auto cards = [&](const char* key) { return pack->DataAssetSource(key).Find("cards")->AsString(); };
    EXPECT_EQ(cards("deck"), "12");
    EXPECT_EQ(cards("deck"), "3") << "taken once";
    EXPECT_EQ(cards("hand"), "3") << "another type is read when asked for";
    EXPECT_THROW(pack->DataAssetSource("broken"), std::runtime_error);

    // A pack that cannot be opened reads no document, and says why as Open does.
    std::filesystem::remove(folder / "manifest.json");
    EXPECT_THROW(ContentPack::OpenAhead(folder, {"Deck"}).Finish(), ContentError);
}

// A pack whose manifest leaves the group games/cards out; its files are written to `fetched`, as
// a download would place them.
class LeftOutGroupTest : public ContentPackTest {
protected:
    // The base pack comes first, because it clears the folder and writes the files replaced here.
    // The fetched files must exist before the manifest is written, since Entry works out their
    // digests from the files themselves.
    void SetUp() override {
        ContentPackTest::SetUp();
        // Beside the pack's folder and not inside it, so a file found there can only have been
        // reached by taking the group in.
        fetched = folder.string() + "-fetched";
        std::filesystem::remove_all(fetched);
        std::filesystem::create_directories(fetched / "pictures");
        Image(6, 2, glm::u8vec4(0, 0, 255, 255)).SavePng(fetched / "pictures" / "disc.png");
        WriteTestFile(fetched / "data" / "deck.yaml", "{ cards: 12 }\n");
        // Two groups: shared ships with the pack and has no files, and games/cards does not ship
        // and lists two. Doubled braces are single ones in the JSON.
        WriteTestFile(folder / "manifest.json",
                      fmt::format(R"({{"format": 1, "groups": {{"shared": {{"ships": true, "files": []}},
            "games/cards": {{"ships": false, "files": ["pictures/disc.png", "data/deck.yaml"]}}}},
            "files": {{"pictures/disc.png": {}, "data/deck.yaml": {}}}}})",
                                  Entry("pictures/disc.png"), Entry("data/deck.yaml")));
        WriteTestFile(folder / "pictures.json", R"({"format": 1, "pictures": {"disc": {"file": "pictures/disc.png",
            "group": "games/cards", "size": [6, 2], "pivot": [0.5, 0.5]}}})");
        WriteTestFile(folder / "scenes.json", R"({"format": 1, "data": {"deck": {"file": "data/deck.yaml",
            "group": "games/cards", "source": "games/cards/content/deck.asset.yaml", "type": "Deck"}}})");
    }
    void TearDown() override {
        std::filesystem::remove_all(fetched);
        ContentPackTest::TearDown();
    }
    // The manifest's record of one fetched file: its group, its size and its SHA-256 digest in
    // hexadecimal, two digits to a byte and so 64 in all. Read in binary, so that the bytes
    // counted and digested are those on disk.
    std::string Entry(const std::string& name) const {
        std::ifstream file(fetched / name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), {});
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
        std::string hex;
        for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
        return fmt::format(R"({{"group": "games/cards", "sha256": "{}", "bytes": {}}})", hex, bytes.size());
    }
    // True only if the group is known and its picture and its data asset can both be reached,
    // which covers the ways a group could be taken in by halves.
    static bool Reachable(ContentPack& pack) {
        return pack.HasGroup("games/cards") && pack.HasPicture("disc") && pack.FindPicture("disc") &&
               pack.HasDataAsset("deck") && !pack.DataAssets().empty();
    }
    std::filesystem::path fetched;
};

// Takes the group through its whole life: left out, taken in, taken in again and dropped. Before
// that its keys behave as unknown ones in the lookups that may fail, while Picture throws and says
// why.
TEST_F(LeftOutGroupTest, AGroupTakenInIsReachableByItsKeysUntilDropped) {
    auto pack = ContentPack::Open(folder);
    EXPECT_EQ(pack->LeftOutGroups(), std::vector<std::string>{"games/cards"});
    EXPECT_FALSE(pack->HasPicture("disc") || pack->FindPicture("disc") || pack->HasDataAsset("deck"));
    EXPECT_TRUE(pack->DataAssets().empty());
    try {
        pack->Picture("disc");
        ADD_FAILURE() << "a picture of a group not on the device was given";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("not on the device"), std::string::npos) << error.what();
    }

    pack->TakeInGroup("games/cards", fetched);
    EXPECT_TRUE(Reachable(*pack));
    // The disc is 6 by 2 pixels, and 100 pixels make one unit, so it measures 0.06 by 0.02.
    EXPECT_EQ(pack->FindPicture("disc")->Size(), glm::vec2(0.06f, 0.02f));
    EXPECT_NE(pack->DataAssetSource("deck").Find("cards"), nullptr) << "the asset is read from the fetched folder";

    // Held while the group is taken in a second time, so that the new sprite cannot have the old
    // one's address by chance.
    auto first = pack->FindPicture("disc");
    pack->TakeInGroup("games/cards", fetched);
    EXPECT_NE(pack->FindPicture("disc").Raw(), first.Raw()) << "taken in anew, the group is read anew";

    EXPECT_TRUE(pack->DropGroup("games/cards"));
    EXPECT_FALSE(pack->HasPicture("disc") || pack->FindPicture("disc") || pack->HasGroup("games/cards"));
    // A second drop finds nothing to drop and says so with false instead of an error.
    EXPECT_FALSE(pack->DropGroup("games/cards"));
    // Taking it in again checks its files again.
    std::filesystem::remove(fetched / "pictures" / "disc.png");
    EXPECT_THROW(pack->TakeInGroup("games/cards", fetched), ContentError);
}

// What the manifest says of a group's files is all that lets it in: a file its list names without
// an entry of its own, or whose entry gives no SHA-256, keeps it out.
TEST_F(LeftOutGroupTest, AGroupWhoseManifestLacksADigestIsNeverTakenIn) {
    std::string disc = Entry("pictures/disc.png"), deck = Entry("data/deck.yaml");
    std::string shortDeck = deck;
    // The text searched for is 11 characters long, so this removes the last of the digest's 64
    // digits. The 63 left are not a whole SHA-256, and the entry is otherwise correct.
    shortDeck.erase(shortDeck.find(R"("sha256": ")") + 11 + 63, 1);
    struct Case {
        const char* what;
        std::string entries;
    };
    const Case cases[]{
        {"a listed file without an entry", fmt::format(R"("pictures/disc.png": {})", disc)},
        {"an entry whose digest is cut short",
         fmt::format(R"("pictures/disc.png": {}, "data/deck.yaml": {})", disc, shortDeck)},
    };
    for (const Case& c : cases) {
        // The group lists both files in either case, and only the entries differ. A new pack is
        // opened each time, because the manifest is read on opening.
        WriteTestFile(folder / "manifest.json",
                      fmt::format(R"({{"format": 1, "groups": {{"games/cards": {{"ships": false,
            "files": ["pictures/disc.png", "data/deck.yaml"]}}}}, "files": {{{}}}}})",
                                  c.entries));
        auto pack = ContentPack::Open(folder);
        try {
            pack->TakeInGroup("games/cards", fetched);
            ADD_FAILURE() << c.what << ": taken in";
        } catch (const ContentError& error) {
            // In both cases the disc has a correct entry and the deck does not, so the error must
            // name the deck's file. The check after it shows that the disc did not get in on its
            // own.
            EXPECT_NE(std::string(error.what()).find("deck.yaml"), std::string::npos) << c.what << ": " << error.what();
        }
        EXPECT_FALSE(pack->HasGroup("games/cards") || pack->HasPicture("disc")) << c.what;
    }
}

// The fetched files are wrong here and the manifest is right. The same pack is used throughout, so
// a refused attempt must leave nothing behind that would spoil the last one, which succeeds.
TEST_F(LeftOutGroupTest, APartialOrDamagedGroupIsNeverTakenIn) {
    auto pack = ContentPack::Open(folder);
    struct Fault {
        const char* what;
        std::function<void()> make;
    };
    auto deck = fetched / "data" / "deck.yaml";
    // The second fault changes the file's size, from 14 bytes to 7. The third keeps it at 14 and
    // changes one digit, so that only the digest can tell.
    std::vector<Fault> faults{
        {"a file missing", [&] { std::filesystem::remove(deck); }},
        {"a file cut short", [&] { WriteTestFile(deck, "{ cards"); }},
        {"a file changed", [&] { WriteTestFile(deck, "{ cards: 13 }\n"); }},
    };
    for (auto& fault : faults) {
        fault.make();
        try {
            pack->TakeInGroup("games/cards", fetched);
            ADD_FAILURE() << fault.what << " was taken in";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("deck.yaml"), std::string::npos) << error.what();
        }
        EXPECT_FALSE(pack->HasGroup("games/cards") || pack->HasPicture("disc")) << fault.what;
        // Put back after each fault, so that the next one is the only thing wrong, and so that the
        // group is whole for the last attempt.
        WriteTestFile(deck, "{ cards: 12 }\n");
    }
    EXPECT_THROW(pack->TakeInGroup("shared", fetched), ContentError) << "a shipped group";
    EXPECT_THROW(pack->TakeInGroup("games/none", fetched), ContentError) << "an unknown group";
    pack->TakeInGroup("games/cards", fetched);
    EXPECT_TRUE(Reachable(*pack));
}

}  // namespace
}  // namespace engine
