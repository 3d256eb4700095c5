#pragma once
// Where the outside services' SDKs stand in: each appends one JSON line per call to its own file in
// the data folder's "outbox/" folder. A file that would pass its cap is moved to NAME.1.jsonl
// (replacing the older one), so a service keeps at most twice its cap. Any thread.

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

    void Append(const nlohmann::ordered_json& line);
    std::filesystem::path Path() const;

private:
    std::string _name;
    size_t _capBytes;
};

}  // namespace integrations
