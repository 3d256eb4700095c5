#pragma once
// A store of structured data by key, kept whole in memory and mirrored whole into one JSON file (one
// object, one member per key, in insertion order) in the persistent data folder.
//
// Every SetObject rewrites the file, atomically: a kill, a power cut or a full disk leaves the
// previous file. The writing is done on engine::FileWriter::Shared()'s thread, which the app flushes
// as it ends: reads are answered from memory, and a new store of a file takes a save still on the
// way, so a frame pays only for the text and never waits for the disk. Flush that writer before
// telling anyone that something is saved.
// A file that was read and is not a JSON object (or nests deeper than outside JSON may) is set aside
// (renamed NAME.damaged-N) and the store starts empty. A file that cannot be read (no permission, a
// folder, a pipe, a device, too large) is left in place and the store starts empty and refuses to
// save, so that it never writes an empty store over data it could not read; so does a damaged file
// that cannot be moved. Each case is reported through engine::StorageReports. All stores share one
// re-entrant lock.

#include "foundation/common/date_time.hpp"
#include "foundation/log/dev_log.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// Dates are written as exact ISO text.
template <>
struct nlohmann::adl_serializer<foundation::DateTime> {
    template <class Json>
    static void to_json(Json& json, const foundation::DateTime& value) {
        json = foundation::FormatIsoDateTime(value);
    }
    template <class Json>
    static void from_json(const Json& json, foundation::DateTime& value) {
        auto parsed = foundation::ParseIsoDateTime(json.template get<std::string>());
        if (!parsed) throw std::invalid_argument("not a date: " + json.dump());
        value = *parsed;
    }
};

namespace foundation {

class SavableBase {
public:
    // `fileName` is used as given, without an added extension.
    explicit SavableBase(std::string fileName);
    virtual ~SavableBase() = default;
    SavableBase(const SavableBase&) = delete;
    SavableBase& operator=(const SavableBase&) = delete;

    // The value under `key` as a T, or T's default (MinDateTime for a date) when absent. Throws the
    // JSON library's error when the stored value is not a T; the entry stays as it is.
    template <class T>
    T GetObject(std::string_view key) const {
        std::lock_guard lock(LockObject());
        auto found = SaveList.find(key);
        if (found == SaveList.end()) return DefaultOf<T>();
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) RefuseUnrepresentable<T>(*found);
        return found->template get<T>();
    }

    // Sets the value and saves the store; a value that cannot be written as JSON is refused and
    // logged.
    template <class T>
    void SetObject(std::string_view key, const T& value) {
        std::lock_guard lock(LockObject());
        nlohmann::ordered_json json = value;
        SetJson(key, std::move(json));
    }

    // For an owner that finds what the file holds unusable (a value of the wrong type): the file is
    // set aside as a damaged one is at load, reported, and the store starts empty.
    void SetAsideAsDamaged(const std::string& reason);

    // Removes the key from memory only: the file keeps it until the next save.
    bool RemoveObject(std::string_view key);
    void SaveProgress();
    // Whether the file exists, or will once the saves on the way are written.
    bool HasFile() const;
    std::unique_ptr<SavableBase> CopyStorageWithNewFileName(std::string fileName) const;
    // Empties the store and deletes its file (on the writer's thread, after the saves before).
    void DeleteFile();

    template <class T>
    static bool IsSerializable(const T& value) {
        try {
            nlohmann::ordered_json json = value;
            (void)json.dump();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    static std::recursive_mutex& LockObject();
    const std::filesystem::path& SavePath() const noexcept { return _savePath; }
    // Where a damaged file was moved at load, if it was.
    const std::optional<std::filesystem::path>& SetAsidePath() const noexcept { return _setAside; }
    // Whether the file at load could not be read or moved, and the store therefore does not save.
    bool RefusesSaving() const noexcept { return _refusesSaving; }

protected:
    nlohmann::ordered_json SaveList = nlohmann::ordered_json::object();

private:
    // A stored number past the range of T is refused as a value of another type is, where the
    // library would convert it out of range.
    template <class T>
    static void RefuseUnrepresentable(const nlohmann::ordered_json& value) {
        bool fits = true;
        if (value.is_number_float()) {
            const double number = value.get<double>();
            if constexpr (std::is_integral_v<T>) {
                // What truncates into T: [-2^digits, 2^digits) for a signed T, (-1, 2^digits) for another.
                const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
                fits = number < limit && (std::is_signed_v<T> ? number >= -limit : number > -1.0);
            } else
                fits = !std::isfinite(number) || std::abs(number) <= static_cast<double>(std::numeric_limits<T>::max());
        } else if constexpr (std::is_integral_v<T>) {
            if (value.is_number_unsigned())
                fits = std::in_range<T>(value.get<uint64_t>());
            else if (value.is_number_integer())
                fits = std::in_range<T>(value.get<int64_t>());
        }
        if (!fits)
            throw nlohmann::ordered_json::type_error::create(302, "number out of range: " + value.dump(), &value);
    }

    template <class T>
    static T DefaultOf() {
        if constexpr (std::is_same_v<T, DateTime>)
            return MinDateTime;
        else
            return T{};
    }
    void SetJson(std::string_view key, nlohmann::ordered_json value);
    void Load();
    void SetAside(const std::string& reason);

    std::filesystem::path _savePath;
    std::optional<std::filesystem::path> _setAside;
    bool _refusesSaving = false;
};

}  // namespace foundation
