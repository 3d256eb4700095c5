#include "integrations/outbox/outbox.hpp"

#include "foundation/storage/persistent_data.hpp"

#include <fstream>
#include <mutex>

namespace integrations {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

Outbox::Outbox(std::string name, size_t capBytes) : _name(std::move(name)), _capBytes(capBytes) {}

std::filesystem::path Outbox::Path() const {
    return foundation::PersistentData::Folder() / FolderName / (_name + ".jsonl");
}

void Outbox::Append(const nlohmann::ordered_json& line) {
    auto text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(Lock());
    auto path = Path();
    std::filesystem::create_directories(path.parent_path());
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (!error && size + text.size() > _capBytes)
        std::filesystem::rename(path, path.parent_path() / (_name + ".1.jsonl"));
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << text;
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace integrations
