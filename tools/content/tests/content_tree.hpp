#pragma once
// A throw-away source tree, pack and cache for one test.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/content/atomic_file.hpp"
#include "tools/content/baker.hpp"

namespace content_baker::testing {

class ContentTree {
public:
    ContentTree() {
        auto base = std::filesystem::temp_directory_path() / ("pello-content-test-" + std::to_string(getpid()));
        static int counter = 0;
        _root = base / std::to_string(++counter);
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "src");
    }
    ~ContentTree() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

    // Writes a file under the source tree, e.g. Write("content/pictures.yaml", "...").
    void Write(const std::string& relative, const std::string& text) { WriteFileAtomically(Source() / relative, text); }

    std::filesystem::path Source() const { return _root / "src"; }
    std::filesystem::path Pack() const { return _root / "pack"; }

    BakeSettings Settings() const {
        BakeSettings settings;
        settings.root = Source();
        settings.output = Pack();
        settings.cache = _root / "cache";
        settings.icons = _root / "icons";
        settings.threads = 2;
        settings.progress = false;
        return settings;
    }

    BakeReport Bake() const { return content_baker::Bake(Settings()); }

    // The message of the failed bake, or empty when it passed.
    std::string BakeFailure() const {
        try {
            Bake();
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }

private:
    std::filesystem::path _root;
};

// A 100 x 50 drawing with two named groups in teal and its shade.
inline const char* TwoPartDrawing = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50">)"
                                    R"(<g id="square"><rect x="0" y="0" width="50" height="50" fill="#35C7B8"/></g>)"
                                    R"(<g id="disc"><circle cx="75" cy="25" r="20" fill="#1ba094"/></g></svg>)";

}  // namespace content_baker::testing
