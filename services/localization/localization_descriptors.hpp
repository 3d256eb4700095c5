#pragma once
// Localized texts: a key with one text per language. Texts may hold the empty-text marker
// ("empty-translate") or a fallback marker ("fallback-translate = English"), and the sequence
// backslash-n, which becomes a real line break in every text the providers hold.
//
// Texts stay in reading order: right-to-left shaping and ordering are the text layout's work.

#include "engine/tasks/task.hpp"
#include "services/localization/language.hpp"
#include "services/web/endpoint.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace foundation {
class SavableBase;
}

namespace services::localization {

class LocalizationMember final {
public:
    LocalizationMember() = default;
    LocalizationMember(std::string text, Language language) : _language(language), _text(std::move(text)) {}
    Language GetLanguage() const noexcept { return _language; }
    const std::string& Text() const noexcept { return _text; }
    // Every backslash-n becomes a line break.
    void RemoveSlashScreening();

private:
    Language _language = Language::English;
    std::string _text;
};

class LocalizationDescriptor final {
public:
    // Throws std::invalid_argument "members is empty for key" without members.
    LocalizationDescriptor(std::string key, std::vector<LocalizationMember> members);
    const std::string& Key() const noexcept { return _key; }
    const std::vector<LocalizationMember>& Members() const noexcept { return _members; }
    std::vector<LocalizationMember>& Members() noexcept { return _members; }
    bool operator==(const LocalizationDescriptor& other) const { return _key == other._key; }

private:
    std::string _key;
    std::vector<LocalizationMember> _members;
};

using DescriptorList = std::vector<LocalizationDescriptor>;

struct LocalizationResponse {
    std::string Hash;
    DescriptorList Descriptors;

    // Property names match without regard to letter case; throws std::invalid_argument.
    static LocalizationResponse Parse(const std::string& json);
    // Only the hash member, for telling whether an answer is new before reading it whole.
    static std::string ParseHash(const std::string& json);
    std::string ToJson() const;
    // Decimal text of the 31-multiplier hash over the UTF-16 units of the list's compact JSON.
    static std::string GetHash(const DescriptorList& descriptors);
};

class EmptyLocalizationTextException final : public std::runtime_error {
public:
    explicit EmptyLocalizationTextException(const std::string& key) : std::runtime_error("Key: " + key) {}
};
class EmptyFallbackTextException final : public std::runtime_error {
public:
    EmptyFallbackTextException(const std::string& language, const std::string& key)
        : std::runtime_error("Fallback language " + language + ", key " + key) {}
};
class InvalidFallbackLanguageException final : public std::runtime_error {
public:
    InvalidFallbackLanguageException(const std::string& raw, const std::string& text)
        : std::runtime_error("Raw language " + raw + ", text " + text) {}
};

class ILocalizationDescriptorsProvider {
public:
    virtual ~ILocalizationDescriptorsProvider() = default;
    virtual const std::shared_ptr<DescriptorList>& Descriptors() const = 0;
    virtual std::string GetRawText(const std::string& key, Language language) = 0;
    virtual bool TryToGetFallbackText(const std::string& key, Language language, std::string& fallbackText,
                                      Language& fallbackLanguage) = 0;
};

class LocalizationDescriptorsProvider : public ILocalizationDescriptorsProvider {
public:
    static constexpr std::string_view FallbackTranslatePattern = "fallback-translate\\s*=\\s*([a-zA-Z]+)";
    // Works on that very list (shared with every provider built over it).
    explicit LocalizationDescriptorsProvider(std::shared_ptr<DescriptorList> descriptors);

    const std::shared_ptr<DescriptorList>& Descriptors() const override { return _descriptors; }
    std::string GetRawText(const std::string& key, Language language) override;
    bool TryToGetFallbackText(const std::string& key, Language language, std::string& fallbackText,
                              Language& fallbackLanguage) override;
    // New descriptors replace current ones of the same key as a whole, and come first.
    void UpdateDescriptors(const DescriptorList& newDescriptors, bool resetCurrent);
    // Keeps reading order; the text layout shapes Arabic.
    static std::string FixArabicLettersConnections(const std::string& text) { return text; }

protected:
    std::string LookUp(const std::string& key, Language language) const;
    std::shared_ptr<DescriptorList> _descriptors;
};

class RemoteLocalizationDescriptorsProvider final : public LocalizationDescriptorsProvider {
public:
    static constexpr std::string_view DefaultSaveKey = "LocalizationData";
    static constexpr std::string_view DescriptorsKey = "DescriptorsKey";

    RemoteLocalizationDescriptorsProvider(const ILocalizationDescriptorsProvider& defaultProvider,
                                          std::shared_ptr<const web::Endpoint> endpoint, std::string saveKey);
    ~RemoteLocalizationDescriptorsProvider() override;

    // Whether texts are loaded: from the backend, or already before.
    engine::Task<bool> LoadAsync();
    bool IsLoaded() const noexcept;
    void ClearCache();
    bool IsCacheEmpty() const;
    std::optional<LocalizationResponse> Cache() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

class DevelopmentLocalizationDescriptorsProvider final : public LocalizationDescriptorsProvider {
public:
    using LocalizationDescriptorsProvider::LocalizationDescriptorsProvider;
    const std::string& GetKey(size_t index) const { return _descriptors->at(index).Key(); }
    size_t GetKeyCount() const { return _descriptors->size(); }
    int GetIndexOfKey(const std::string& text) const;
    int GetIndexOfSubKey(const std::string& text) const;
    void SetText(const std::string& key, Language language, const std::string& text);
    // A failure is logged and changes nothing.
    void UpdateFromJson(const std::string& json, bool resetCurrent);
    std::string CreateLocalizationJson() const;
};

}  // namespace services::localization
