#pragma once
// Typed preference properties. Each has a fixed key and a default: the default is written when the
// key is absent, the stored value is read once into memory, reads are served from memory, and every
// assignment is written through at once. A change behind a property's back (another property on the
// same key, DeleteAll) is not seen until it is assigned or made anew.

#include "foundation/common/date_time.hpp"
#include "foundation/common/enum_names.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/player_prefs.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace foundation {

template <class T>
class PlayerPrefsProperty {
public:
    virtual ~PlayerPrefsProperty() = default;
    PlayerPrefsProperty(const PlayerPrefsProperty&) = delete;
    PlayerPrefsProperty& operator=(const PlayerPrefsProperty&) = delete;

    const std::string& Key() const noexcept { return _key; }
    const T& Value() const noexcept { return _value; }
    // Caches the value, then writes it (again, if unchanged).
    void SetValue(T value) {
        _value = std::move(value);
        StoreValue(_value);
    }
    // A stored value lies in a range its owner knows, but a damaged or hand-edited store holds
    // anything: unless `usable` holds for the value, a warning names it and `fallback` is stored in
    // its place. Returns whether the value was kept.
    template <class Usable>
    bool KeepIf(Usable&& usable, T fallback) {
        if (usable(std::as_const(_value))) return true;
        DevLog::LogWarning(fmt::format("preference {} holds {}, out of its range; {} is used instead", _key,
                                       Shown(_value), Shown(fallback)));
        SetValue(std::move(fallback));
        return false;
    }

protected:
    explicit PlayerPrefsProperty(std::string key) : _key(std::move(key)) {}
    // Called by each kind's constructor, where its own StoreValue and GetValue are in force.
    void Initialize(const T& defaultValue) {
        if (!PlayerPrefs::Store().HasKey(_key)) StoreValue(defaultValue);
        _value = GetValue();
    }
    virtual void StoreValue(const T& value) = 0;
    virtual T GetValue() = 0;

private:
    static std::string Shown(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return fmt::format("\"{}\"", std::string_view(value));
        else if constexpr (fmt::is_formattable<T>::value)
            return fmt::format("{}", value);
        else
            return "a value";
    }

    std::string _key;
    T _value{};
};

class PlayerPrefsInt final : public PlayerPrefsProperty<int32_t> {
public:
    PlayerPrefsInt(std::string key, int32_t defaultValue);

private:
    void StoreValue(const int32_t& value) override;
    int32_t GetValue() override;
};

class PlayerPrefsFloat final : public PlayerPrefsProperty<float> {
public:
    PlayerPrefsFloat(std::string key, float defaultValue);

private:
    void StoreValue(const float& value) override;
    float GetValue() override;
};

// Stored as the int 1 or 0; reads true exactly for 1.
class PlayerPrefsBool final : public PlayerPrefsProperty<bool> {
public:
    PlayerPrefsBool(std::string key, bool defaultValue);

private:
    void StoreValue(const bool& value) override;
    bool GetValue() override;
};

class PlayerPrefsString final : public PlayerPrefsProperty<std::string> {
public:
    PlayerPrefsString(std::string key, std::string defaultValue);

private:
    void StoreValue(const std::string& value) override;
    std::string GetValue() override;
};

// Stored as invariant text, to the second; unreadable text reads as MinDateTime.
class PlayerPrefsDateTime final : public PlayerPrefsProperty<DateTime> {
public:
    PlayerPrefsDateTime(std::string key, DateTime defaultValue);

private:
    void StoreValue(const DateTime& value) override;
    DateTime GetValue() override;
};

// Stored as the member's name (a number for a value without one). A stored text that names no member
// reads as the default, with a warning; the entry stays until the next assignment.
template <NamedEnum E>
class PlayerPrefsEnum final : public PlayerPrefsProperty<E> {
public:
    PlayerPrefsEnum(std::string key, E defaultValue) : PlayerPrefsProperty<E>(std::move(key)), _default(defaultValue) {
        this->Initialize(defaultValue);
    }

private:
    void StoreValue(const E& value) override { PlayerPrefs::Store().SetString(this->Key(), EnumToString(value)); }
    E GetValue() override {
        std::string text = PlayerPrefs::Store().GetString(this->Key());
        if (auto value = EnumFromString<E>(text)) return *value;
        DevLog::LogWarning(
            fmt::format("preference {} holds \"{}\", which names no member; using the default", this->Key(), text));
        return _default;
    }
    E _default;
};

// A family of enumeration preferences whose keys share one suffix.
template <NamedEnum E>
class PlayerPrefsEnumDictionary final {
public:
    explicit PlayerPrefsEnumDictionary(std::string saveKeyExtension) : _saveKeyExtension(std::move(saveKeyExtension)) {}

    std::string GetSaveKey(std::string_view key) const { return std::string(key) + _saveKeyExtension; }

    // The stored value and true; the zero value and false (nothing cached) when there is no entry.
    bool TryGetValue(std::string_view key, E& value) {
        std::string full = GetSaveKey(key);
        if (auto found = _cachedValues.find(full); found != _cachedValues.end()) {
            value = found->second->Value();
            return true;
        }
        if (!PlayerPrefs::Store().HasKey(full)) {
            value = E{};
            return false;
        }
        auto property = std::make_unique<PlayerPrefsEnum<E>>(full, E{});
        value = property->Value();
        _cachedValues.emplace(std::move(full), std::move(property));
        return true;
    }

    void AddValue(std::string_view key, E value) {
        std::string full = GetSaveKey(key);
        auto found = _cachedValues.find(full);
        if (found == _cachedValues.end())
            found = _cachedValues.emplace(full, std::make_unique<PlayerPrefsEnum<E>>(full, E{})).first;
        found->second->SetValue(value);
    }

private:
    std::map<std::string, std::unique_ptr<PlayerPrefsEnum<E>>> _cachedValues;
    std::string _saveKeyExtension;
};

}  // namespace foundation
