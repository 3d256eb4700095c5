/*
 * Passes argument lists to ParseOptions and checks either the options it fills in or the single
 * error line it returns. A parse reports failure through Ok() and error, not by throwing, so the
 * tests look at Ok() before they trust the options. The second argument is the program name that
 * starts each error, and the optional third lets bare words through into rest.
 */
#include "app/app_options.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(AppOptionsTest, ReadsEveryOption) {
    auto parsed = ParseOptions({"--data", "/tmp/p", "--backend", "http://127.0.0.1:9000", "--size", "1024x768",
                                "--platform", "iOS", "--scene", "MemoryCards"},
                               "pello");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.options.dataFolder, std::filesystem::path("/tmp/p"));
    EXPECT_EQ(parsed.options.backendUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(parsed.options.width, 1024);
    EXPECT_EQ(parsed.options.height, 768);
    EXPECT_EQ(parsed.options.platform, Platform::IOS);
    EXPECT_EQ(parsed.options.scene, "MemoryCards");
}

TEST(AppOptionsTest, DefaultsAreOfflineAndroidAt1280x720) {
    // An empty list leaves backendUrl unset, which is what offline means here.
    auto parsed = ParseOptions({}, "pello");
    ASSERT_TRUE(parsed.Ok());
    EXPECT_FALSE(parsed.options.backendUrl);
    EXPECT_EQ(parsed.options.platform, Platform::Android);
    EXPECT_EQ(parsed.options.width, 1280);
}

TEST(AppOptionsTest, ABadOptionGivesOneClearLine) {
    // Each inner list is a command line of its own, so one bad option cannot hide behind another.
    const std::vector<std::vector<std::string>> bad{
        {"--size", "big"},
        {"--size", "10x10"},
        {"--size", "800x600x2"},
        {"--platform", "Windows"},
        {"--backend", "ftp://x"},
        {"--colour", "red"},
        {"--push", R"({"id": 5})"},
        {"stray"},
        // Refused at the start rather than at the first request, or quietly taken as the default.
        {"--backend", "http://a b c"},
        {"--backend", "http://"},
        {"--backend", "https:///path"},
        {"--backend", "http://host\tname"},
        {"--data", ""}};
    for (const auto& arguments : bad) {
        auto parsed = ParseOptions(arguments, "pello");
        EXPECT_FALSE(parsed.Ok()) << arguments[0];
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
        // rfind with position 0 can match only at the start, so this is a "begins with" test.
        EXPECT_EQ(parsed.error.rfind("pello: ", 0), 0u) << parsed.error;
    }
}

TEST(AppOptionsTest, TheDriverTakesItsScriptAfterTheOptions) {
    // With true as the third argument "play.txt" lands in rest; without it, a bare word such as
    // "stray" above is an error.
    auto parsed = ParseOptions({"--size", "800x600", "play.txt"}, "pello-drive", true);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.rest, std::vector<std::string>{"play.txt"});
}

}  // namespace
}  // namespace app
