#pragma once
// For the fuzz targets of the stores: a data folder of the process's own, where each input becomes
// the whole of one store's file before a store of it is opened. The engine's log is kept quiet: a
// damaged file is reported on every input.

#include "engine/core/log.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/storage/storage_reports.hpp"
#include "foundation/storage/persistent_data.hpp"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace foundation::testing {

// Empties the folder and writes `data` as the file `name` in it.
inline void PutFuzzedStoreFile(const std::string& name, const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("pello-fuzz-stores-" + std::to_string(::getpid()));
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        PersistentData::SetFolder(path);
        return path;
    }();
    engine::FileWriter::Shared().Flush();
    engine::StorageReports::Reset();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// What the store saved reaches the disk before the next input replaces the folder.
inline void SettleFuzzedStores() { engine::FileWriter::Shared().Flush(); }

}  // namespace foundation::testing
