#pragma once
// Files of whole objects in XML form, one per type, in the persistent data folder: NAME.xml.
// A type takes part by giving `static constexpr std::string_view XmlName`, `std::string ToXml() const`
// and `static std::optional<T> FromXml(std::string_view)`. Errors are not caught.

#include "engine/storage/atomic_file.hpp"
#include "foundation/storage/persistent_data.hpp"

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

template <class T>
concept XmlRecord = requires(const T& value, std::string_view text) {
    { T::XmlName } -> std::convertible_to<std::string_view>;
    { value.ToXml() } -> std::convertible_to<std::string>;
    { T::FromXml(text) } -> std::same_as<std::optional<T>>;
};

class SaveData final {
public:
    template <XmlRecord T>
    static std::filesystem::path PathOf() {
        return PersistentData::Folder() / (std::string(T::XmlName) + ".xml");
    }
    // Nothing when there is no file or it holds no T.
    template <XmlRecord T>
    static std::optional<T> Load() {
        auto text = engine::AtomicFile::Read(PathOf<T>());
        if (!text) return std::nullopt;
        return T::FromXml(*text);
    }
    template <XmlRecord T>
    static void Save(const T& value) {
        engine::AtomicFile::Write(PathOf<T>(), value.ToXml());
    }
    template <XmlRecord T>
    static void Delete() {
        std::filesystem::remove(PathOf<T>());
    }

    // The text and one line break, replacing the file atomically.
    static void WriteToFile(std::string_view text, const std::filesystem::path& path);
    // Throws engine::StorageError when the file is missing or unreadable.
    static std::string ReadFromFile(const std::filesystem::path& path);
};

}  // namespace foundation
