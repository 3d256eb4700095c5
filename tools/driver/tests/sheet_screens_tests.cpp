// Every screen of the contact sheets at 4:3, 16:9 and 21:9, judged by the `fits` lines of its
// script as the sheets are: game selection, the questionnaire's pages and the parents' side.
#include "app/testing/app_folder_test.hpp"
#include "cmake/build_tree.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace driver {
namespace {

// The contact sheets' screens, each judged by the `fits` lines of its script; those that need a
// backend of their own are the account tests' business.
class EveryScreenTest : public app::testing::AppFolderTest, public ::testing::WithParamInterface<std::string> {
protected:
    std::ostringstream out;
};

TEST_P(EveryScreenTest, FitsWhereItsSheetJudgesItAtEachShape) {
    std::ifstream file(pello::build_tree::Source() / "tools/contact_sheets" / (GetParam() + ".drive"));
    ASSERT_TRUE(file) << GetParam();
    std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (glm::ivec2 screen : CheckedShapes) {
        SCOPED_TRACE(fmt::format("{} at {}x{}", GetParam(), screen.x, screen.y));
        options.width = screen.x;
        options.height = screen.y;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        // Its shots land in the test's folder.
        std::string shots = script;
        for (size_t at = shots.find("shot "); at != std::string::npos; at = shots.find("shot ", at + 1))
            shots.insert(at + 5, (folder / "").string());
        EXPECT_NO_THROW(session.Run(ParseScript(shots, GetParam()), GetParam()));
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, EveryScreenTest, ::testing::Values("menu", "questionnaire", "parents"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace driver
