#pragma once
// Whole-file reads and writes. A write goes to a temporary file beside the target, is synced and
// then renamed over it, so a reader (or a bake that was interrupted) never sees half a file.

#include <filesystem>
#include <string>
#include <string_view>

namespace content_baker {

std::string ReadFile(const std::filesystem::path& file);
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
// Copies through a temporary file, as above.
void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace content_baker
