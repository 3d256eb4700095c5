#pragma once
// SHA-256 over everything that decides a baked result: the kind of step, its settings and the
// bytes of its sources. Equal hashes mean a cached result can be reused.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace content_baker {

class ContentHash final {
public:
    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    // Each part is length-prefixed, so ("ab", "c") and ("a", "bc") differ.
    ContentHash& Add(std::string_view bytes);
    ContentHash& Add(double number);
    ContentHash& Add(int64_t number);
    ContentHash& AddFile(const std::filesystem::path& file);
    // Lower-case hex; the hash cannot take more parts afterwards.
    std::string Hex();

    static std::string OfBytes(std::string_view bytes);

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace content_baker
