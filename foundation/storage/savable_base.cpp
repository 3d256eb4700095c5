/*
 * Keeps a store's values as one JSON object in memory and saves it whole, through the shared file
 * writer, to a file in the persistent data folder. Construction loads the file; a damaged one is
 * renamed out of the way, and one that can't be read or renamed blocks saving until DeleteFile.
 * Since writes are queued, loading and HasFile ask the writer for the latest pending state before
 * they look at the disk. One lock is shared by all stores.
 */
#include "foundation/storage/savable_base.hpp"

#include "engine/storage/atomic_file.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/storage/storage_reports.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/storage/persistent_data.hpp"

namespace foundation {

std::recursive_mutex& SavableBase::LockObject() {
    // Recursive because locked methods call one another: CopyStorageWithNewFileName holds the lock
    // while the new store's constructor and SaveProgress take it again.
    static std::recursive_mutex lock;
    return lock;
}

SavableBase::SavableBase(std::string fileName) : _savePath(PersistentData::Folder() / fileName) {
    std::lock_guard lock(LockObject());
    Load();
}

void SavableBase::Load() {
    std::optional<std::string> text;
    // An earlier store of this file may still have its last save on the way: that is what it holds.
    if (auto latest = engine::FileWriter::Shared().LatestOf(_savePath)) {
        if (latest->removed) return;
        text = std::move(latest->bytes);
    } else {
        try {
            text = engine::AtomicFile::Read(_savePath);
        } catch (const engine::StorageError& error) {
            // Not read, so not known to be damaged: it stays where it is, and this store never
            // writes over it.
            _refusesSaving = true;
            engine::StorageReports::Report(
                fmt::format("{}; it is left as it is, and this store starts empty and will not save", error.what()));
            return;
        }
    }
    if (!text) return;
    nlohmann::ordered_json parsed;
    try {
        // An empty file and a literal null both start the store empty, with nothing set aside.
        parsed = text->empty() ? nlohmann::ordered_json() : ParseOutsideJson(*text);
    } catch (const nlohmann::json::exception& error) {
        SetAside(error.what());
        return;
    }
    if (parsed.is_null()) return;
    if (!parsed.is_object()) {
        SetAside(fmt::format("it holds a JSON {}, not an object", parsed.type_name()));
        return;
    }
    SaveList = std::move(parsed);
}

void SavableBase::SetAside(const std::string& reason) {
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = _savePath;
        target += fmt::format(".damaged-{}", n);
        std::error_code ignored;
        // symlink_status doesn't follow links, so a dangling link also counts as a taken name.
        // With .damaged-1 present, .damaged-2 is tried next. A failed lookup ends the search too,
        // and the rename below then decides.
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, ignored))) break;
    }
    std::error_code error;
    std::filesystem::rename(_savePath, target, error);
    if (error) {
        _refusesSaving = true;
        engine::StorageReports::Report(
            fmt::format("{} is damaged ({}) and cannot be set aside ({}); this store "
                        "will not save over it",
                        _savePath.string(), reason, error.message()));
        return;
    }
    _setAside = target;
    engine::StorageReports::Report(fmt::format("{} is damaged ({}); set aside as {}, starting empty",
                                               _savePath.string(), reason, target.filename().string()));
}

void SavableBase::SetAsideAsDamaged(const std::string& reason) {
    std::lock_guard lock(LockObject());
    // What was read may still be on its way to the disk.
    engine::FileWriter::Shared().Settle(_savePath);
    SaveList = nlohmann::ordered_json::object();
    SetAside(reason);
}

void SavableBase::SetJson(std::string_view key, nlohmann::ordered_json value) {
    // A trial dump catches text that is not valid UTF-8. Once in SaveList, such a value would make
    // each later dump in SaveProgress throw, and nothing of the store would be saved.
    try {
        (void)value.dump();
    } catch (const nlohmann::json::exception&) {
        std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        DevLog::LogError(LogTags::Utils(), fmt::format("Object: {}, for: {}, is not serializable", text, key));
        return;
    }
    SaveList[std::string(key)] = std::move(value);
    SaveProgress();
}

bool SavableBase::RemoveObject(std::string_view key) {
    std::lock_guard lock(LockObject());
    // This changes memory alone; the file keeps the entry until the next save.
    return SaveList.erase(std::string(key)) > 0;
}

void SavableBase::SaveProgress() {
    std::lock_guard lock(LockObject());
    if (_refusesSaving) {
        DevLog::LogError(LogTags::Utils(), fmt::format("{} was not saved: the unreadable file is still in its place",
                                                       _savePath.string()));
        return;
    }
    try {
        std::filesystem::create_directories(_savePath.parent_path());
        // The frame pays only for the text; the file is written on the writer's thread.
        engine::FileWriter::Shared().Write(_savePath, SaveList.dump());
    } catch (const std::exception&) {
        DevLog::LogException(LogTags::Utils(), std::current_exception());
    }
}

bool SavableBase::HasFile() const {
    std::lock_guard lock(LockObject());
    if (auto latest = engine::FileWriter::Shared().LatestOf(_savePath)) return !latest->removed;
    std::error_code error;
    return std::filesystem::exists(_savePath, error);
}

std::unique_ptr<SavableBase> SavableBase::CopyStorageWithNewFileName(std::string fileName) const {
    std::lock_guard lock(LockObject());
    // The constructor first loads whatever the target file holds, and the next line replaces it.
    // If that load refused saving, the copy lives in memory alone and SaveProgress logs an error.
    auto copy = std::make_unique<SavableBase>(std::move(fileName));
    copy->SaveList = SaveList;
    copy->SaveProgress();
    return copy;
}

void SavableBase::DeleteFile() {
    std::lock_guard lock(LockObject());
    SaveList = nlohmann::ordered_json::object();
    // Queued behind the store's last save, which it replaces if that is not written yet.
    engine::FileWriter::Shared().Remove(_savePath);
    // Saving was refused to protect the file that is now being removed, so the store can save
    // again.
    _refusesSaving = false;
}

}  // namespace foundation
