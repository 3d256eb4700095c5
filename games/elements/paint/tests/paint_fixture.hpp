#pragma once
// A drawing context for the paint layer's texture, a scratch folder and the warnings logged.

#include "engine/core/log.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/window/window.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace games::paint::testing {

class PaintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Window::KeepDriverLoaded();
        engine::WindowOptions options;
        options.offscreen = true;
        options.size = {64, 64};
        window = engine::Window::Create(options);
        window->MakeCurrent();
    }
    static void TearDownTestSuite() { window = {}; }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() / fmt::format("paint-{}-{}", ::getpid(), info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        // A page's files go to the app's file writer: what it still holds is written before the
        // folder goes, or it would write into the folder as it is removed.
        engine::FileWriter::Shared().Flush();
        engine::Log::SetSink(std::move(previousSink));
        std::filesystem::remove_all(folder);
    }

    static inline engine::Ref<engine::Window> window;
    std::filesystem::path folder;
    std::vector<std::string> warnings;
    engine::Log::Sink previousSink;
};

}  // namespace games::paint::testing
