#pragma once
// Where the outside services' SDKs stand in: each appends one JSON line per call to its own file in
// the data folder's "outbox/" folder. A file that would pass its cap is moved to NAME.1.jsonl
// (replacing the older one), so a service keeps at most twice its cap. Any thread.
//
// Appending never fails its caller: what stands in the way of the file (a folder, a link, a file
// this process may not write) is set aside as NAME.damaged-N and a fresh file started, and a line
// that still cannot be written (a full disk) is lost. Each is reported through
// engine::StorageReports. Files are the owner's alone (0600, the folder 0700).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>

namespace integrations {

class Outbox final {
public:
    static constexpr std::string_view FolderName = "outbox";
    static constexpr size_t DefaultCapBytes = 1 << 20;

    // `name` names the file: "product_analytics" writes outbox/product_analytics.jsonl.
    explicit Outbox(std::string name, size_t capBytes = DefaultCapBytes);

    void Append(const nlohmann::ordered_json& line) noexcept;
    std::filesystem::path Path() const;

private:
    std::string _name;
    size_t _capBytes;
};

}  // namespace integrations
