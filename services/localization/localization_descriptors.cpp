/*
 * Finds localized texts by key and language, and keeps the list they come from up to date from
 * shipped texts, a saved cache and a web answer. Answers and cache share one JSON form, read by
 * Parse and written by ToJson. New texts enter through Merge, which changes the shared list in
 * place, so providers built on the same list see them at once. The remote provider merges its
 * cache at construction and the web answer when loading, saving the latter only if its hash
 * differs.
 */
#include "services/localization/localization_descriptors.hpp"

#include "foundation/common/outside_json.hpp"
#include "foundation/common/utf8.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/storage/savable_base.hpp"
#include "services/web/rest_api.hpp"

#include <nlohmann/json.hpp>

#include <cctype>

namespace services::localization {
namespace {

using foundation::DevLog;
using Json = nlohmann::ordered_json;

// Compares names without regard to case, so "hash" and "Hash" both match; the first match in
// document order wins. Null means that the name is absent.
const Json* Member(const Json& object, std::string_view name) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(),
                                                    [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return &it.value();
    }
    return nullptr;
}

// Accepts the number that DescriptorsJson writes as well as a member name such as "German".
Language ReadLanguage(const Json& value) {
    if (value.is_number_integer()) return static_cast<Language>(value.get<int32_t>());
    if (value.is_string()) return engine::ParseEnum<Language>(value.get<std::string>());
    throw std::invalid_argument("a language is a number or a member name");
}

// GetHash digests this text, so the field names, their order and the language as a number are all
// part of the hash; changing one changes each hash.
Json DescriptorsJson(const DescriptorList& descriptors) {
    Json list = Json::array();
    for (const auto& descriptor : descriptors) {
        Json members = Json::array();
        for (const auto& member : descriptor.Members())
            members.push_back(Json{{"Language", static_cast<int32_t>(member.GetLanguage())}, {"Text", member.Text()}});
        list.push_back(Json{{"Key", descriptor.Key()}, {"Members", std::move(members)}});
    }
    return list;
}

bool IsEmptyMarker(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    // A text of blanks only is not the marker, and LookUp returns it as it is.
    if (start == std::string::npos) return false;
    std::string trimmed = text.substr(start, end - start + 1);
    for (char& c : trimmed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // " Empty-Translate " matches too, since blanks around it and case are dropped first.
    return trimmed == "empty-translate";
}

// The letters after "fallback-translate", blanks and "=" anywhere in the text.
std::optional<std::string> FallbackMarker(const std::string& text) {
    constexpr std::string_view Word = "fallback-translate";
    // A word without "=" and letters after it does not end the search: in "fallback-translate:
    // fallback-translate = German." the second one gives "German".
    for (size_t at = text.find(Word); at != std::string::npos; at = text.find(Word, at + 1)) {
        size_t i = at + Word.size();
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t letters = i;
        while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
        if (i > letters) return text.substr(letters, i - letters);
    }
    return std::nullopt;
}

// Fresh descriptors come first and win over equal current ones, and the first of equal fresh ones
// is kept. Current ones without a fresh equal stay behind them unless resetCurrent is set.
void Merge(DescriptorList& current, const DescriptorList& fresh, bool resetCurrent) {
    // An empty update changes nothing, even with resetCurrent, so it cannot wipe the list.
    if (fresh.empty()) return;
    DescriptorList merged;
    for (const auto& descriptor : fresh)
        if (std::find(merged.begin(), merged.end(), descriptor) == merged.end()) merged.push_back(descriptor);
    if (!resetCurrent)
        for (const auto& descriptor : current)
            if (std::find(merged.begin(), merged.end(), descriptor) == merged.end()) merged.push_back(descriptor);
    for (auto& descriptor : merged)
        for (auto& member : descriptor.Members()) member.RemoveSlashScreening();
    // Assigns into the existing list instead of replacing the pointer, so its other holders see
    // the result. Building aside first also allows fresh and current to be the same list.
    current = std::move(merged);
}

}  // namespace

void LocalizationMember::RemoveSlashScreening() {
    // The two characters backslash and n become one line break, and the search goes on behind it.
    // A second run finds nothing more, so repeated calls do no harm.
    for (size_t at = _text.find("\\n"); at != std::string::npos; at = _text.find("\\n", at + 1))
        _text.replace(at, 2, "\n");
}

LocalizationDescriptor::LocalizationDescriptor(std::string key, std::vector<LocalizationMember> members)
    : _key(std::move(key)), _members(std::move(members)) {
    // Tests the field, because the parameter has been moved from. In Parse this means that one
    // entry without members rejects the whole answer.
    if (_members.empty()) throw std::invalid_argument("members is empty for key");
}

LocalizationResponse LocalizationResponse::Parse(const std::string& text) {
    auto json = foundation::ParseOutsideJsonOrDiscarded<Json>(text);
    if (json.is_discarded() || !json.is_object())
        throw std::invalid_argument("the localization answer is no JSON object");
    try {
        LocalizationResponse response;
        if (const auto* hash = Member(json, "Hash"); hash && hash->is_string())
            response.Hash = hash->get<std::string>();
        // A missing or null list is accepted and leaves the response without descriptors.
        if (const auto* list = Member(json, "Descriptors"); list && !list->is_null()) {
            for (const auto& entry : *list) {
                const auto* key = Member(entry, "Key");
                if (!key || !key->is_string()) throw std::invalid_argument("key");
                std::vector<LocalizationMember> members;
                if (const auto* items = Member(entry, "Members"); items && items->is_array())
                    for (const auto& item : *items) {
                        const auto* language = Member(item, "Language");
                        const auto* value = Member(item, "Text");
                        // A missing text becomes empty, which LookUp later reports as an
                        // exception, and a missing language counts as English.
                        members.emplace_back(value && value->is_string() ? value->get<std::string>() : std::string(),
                                             language ? ReadLanguage(*language) : Language::English);
                    }
                response.Descriptors.emplace_back(key->get<std::string>(), std::move(members));
            }
        }
        return response;
    } catch (const nlohmann::json::exception& error) {
        // Errors of the JSON library become invalid_argument, the type the other checks here
        // throw.
        throw std::invalid_argument(std::string("localization answer: ") + error.what());
    }
}

// Reads the hash without building descriptors, so Load can compare it with the cache first. An
// absent hash gives an empty string.
std::string LocalizationResponse::ParseHash(const std::string& text) {
    auto json = foundation::ParseOutsideJsonOrDiscarded<Json>(text);
    if (json.is_discarded() || !json.is_object())
        throw std::invalid_argument("the localization answer is no JSON object");
    const auto* hash = Member(json, "Hash");
    return hash && hash->is_string() ? hash->get<std::string>() : std::string();
}

std::string LocalizationResponse::ToJson() const {
    return Json{{"Hash", Hash}, {"Descriptors", DescriptorsJson(Descriptors)}}.dump();
}

// Multiplies by 31 and adds each UTF-16 unit, wrapping at 32 bits. An empty list is the text "[]",
// so 91 * 31 + 93 gives "2914".
std::string LocalizationResponse::GetHash(const DescriptorList& descriptors) {
    uint32_t hash = 0;
    for (char32_t c : foundation::DecodeUtf8(DescriptorsJson(descriptors).dump())) {
        if (c > 0xFFFF) {
            // Characters above 0xFFFF count as their two surrogates: 0x1F600 gives v = 0xF600 and
            // the units 0xD83D and 0xDE00.
            uint32_t v = static_cast<uint32_t>(c) - 0x10000;
            hash = hash * 31 + (0xD800 + (v >> 10));
            hash = hash * 31 + (0xDC00 + (v & 0x3FF));
        } else {
            hash = hash * 31 + static_cast<uint32_t>(c);
        }
    }
    // Printed as a signed number, so the upper half of the range shows as negative: 0xFFFFFFFF
    // gives "-1".
    return std::to_string(static_cast<int32_t>(hash));
}

LocalizationDescriptorsProvider::LocalizationDescriptorsProvider(std::shared_ptr<DescriptorList> descriptors)
    : _descriptors(descriptors ? std::move(descriptors) : std::make_shared<DescriptorList>()) {
    // Shipped texts carry real line breaks too, from the first lookup on.
    for (auto& descriptor : *_descriptors)
        for (auto& member : descriptor.Members()) member.RemoveSlashScreening();
}

// Searches the list in order and throws both for an unknown key and for a language the key lacks.
std::string LocalizationDescriptorsProvider::LookUp(const std::string& key, Language language) const {
    if (key.empty()) throw std::invalid_argument("You're trying to get localization from empty localization key");
    for (const auto& descriptor : *_descriptors) {
        if (descriptor.Key() != key) continue;
        for (const auto& member : descriptor.Members()) {
            if (member.GetLanguage() != language) continue;
            // An empty text is an error; a text meant to be empty must carry the marker, which
            // gives an empty string.
            if (member.Text().empty()) throw EmptyLocalizationTextException(key);
            return IsEmptyMarker(member.Text()) ? std::string() : member.Text();
        }
        // The first descriptor with the key decides, even if a later one has the language.
        break;
    }
    throw EmptyLocalizationTextException(key);
}

std::string LocalizationDescriptorsProvider::GetRawText(const std::string& key, Language language) {
    std::string text = LookUp(key, language);
    return language == Language::Arabic && !text.empty() ? FixArabicLettersConnections(text) : text;
}

bool LocalizationDescriptorsProvider::TryToGetFallbackText(const std::string& key, Language language,
                                                           std::string& fallbackText, Language& fallbackLanguage) {
    // Both results are cleared before anything can throw, so a caller never sees values of an
    // earlier call.
    fallbackLanguage = Language::None;
    fallbackText.clear();
    if (key.empty()) throw std::invalid_argument("You're trying to get fallback text from empty localization key");
    // Uses LookUp and not GetRawText, so the marker is sought in the text before Arabic letters
    // are joined.
    std::string text = LookUp(key, language);
    auto marker = FallbackMarker(text);
    if (!marker) return false;
    auto named = engine::TryParseEnum<Language>(*marker);
    bool isName = false;
    // The marker must equal a member name exactly, so "german" is refused although "German" is
    // accepted.
    for (const auto& member : engine::TableOfEnum<Language>().Members()) isName |= member.name == *marker;
    if (!named || !isName || *named == Language::None) throw InvalidFallbackLanguageException(*marker, text);
    fallbackLanguage = *named;
    // Goes one step only: a marker inside the fallback text is not followed. The same key is used,
    // with the joining of Arabic letters applied.
    fallbackText = GetRawText(key, *named);
    if (fallbackText.empty()) throw EmptyFallbackTextException(*marker, key);
    return true;
}

void LocalizationDescriptorsProvider::UpdateDescriptors(const DescriptorList& newDescriptors, bool resetCurrent) {
    Merge(*_descriptors, newDescriptors, resetCurrent);
}

// Shared by the provider and a running Load, so the load can finish after the provider is gone.
struct RemoteLocalizationDescriptorsProvider::State {
    std::shared_ptr<DescriptorList> descriptors;
    std::shared_ptr<const web::Endpoint> endpoint;
    std::string saveKey;
    std::unique_ptr<foundation::SavableBase> cache;
    bool isLoading = false;
    bool isLoaded = false;

    foundation::SavableBase& Store() {
        // Made on first use, which is why saveKey must be set before the cache is read.
        if (!cache) cache = std::make_unique<foundation::SavableBase>(saveKey);
        return *cache;
    }
    // A cache that is empty, unreadable or malformed gives nullopt; the last two are logged and do
    // not stop the caller.
    std::optional<LocalizationResponse> ReadCache() {
        try {
            auto text = Store().GetObject<std::string>(DescriptorsKey);
            if (text.empty()) return std::nullopt;
            return LocalizationResponse::Parse(text);
        } catch (const std::exception& error) {
            DevLog::LogError(foundation::LogTags::Localization(), error.what());
            return std::nullopt;
        }
    }
    // A failed write is only logged, since the texts are already in use in memory.
    void WriteCache(const LocalizationResponse& response) {
        try {
            Store().SetObject(DescriptorsKey, response.ToJson());
        } catch (const std::exception& error) {
            DevLog::LogError(foundation::LogTags::Localization(), error.what());
        }
    }
};

namespace {

// Takes the state by value, so the coroutine's own copy keeps it alive across the wait.
engine::Task<bool> Load(std::shared_ptr<RemoteLocalizationDescriptorsProvider::State> state) {
    const std::string& tag = foundation::LogTags::Localization();
    // A second call during the wait returns false at once and does not join the first.
    if (state->isLoading) {
        DevLog::LogError(tag, "Already in loading process!");
        co_return false;
    }
    if (state->isLoaded) co_return true;
    state->isLoading = true;
    auto response = co_await web::RestAPI::GetAsync(state->endpoint);
    state->isLoading = false;
    auto failed = [&] {
        DevLog::LogMessage(tag, "Result: " + foundation::FormatExtension::Red("Load data failed"));
        return false;
    };
    if (response->StatusCode() != 200) co_return failed();
    LocalizationResponse loaded;
    bool isNew = false;
    try {
        std::string hash = LocalizationResponse::ParseHash(response->Data());
        auto cached = state->ReadCache();
        // The saved hash is the one the answer carried, not one from GetHash. If either is
        // missing, or the cache holds no descriptors, the answer counts as new.
        isNew = hash.empty() || !cached || cached->Descriptors.empty() || cached->Hash.empty() || cached->Hash != hash;
        loaded = isNew ? LocalizationResponse::Parse(response->Data()) : *cached;
    } catch (const std::exception&) {
        DevLog::LogException(std::current_exception());
        co_return failed();
    }
    // Set only after parsing succeeded, so a call after a bad status or answer loads again, while
    // later calls after a success return true without a request.
    state->isLoaded = true;
    DevLog::LogMessage(tag, fmt::format("Result: {}, is new data loaded: {}",
                                        foundation::FormatExtension::Green("Load successfully"), isNew));
    if (isNew) {
        // Keeps shipped descriptors that the answer lacks. Without new data no merge is needed,
        // because the constructor has merged the cache.
        Merge(*state->descriptors, loaded.Descriptors, false);
        // Merge converted its own copies, so the response needs the same step before it is saved.
        for (auto& descriptor : loaded.Descriptors)
            for (auto& member : descriptor.Members()) member.RemoveSlashScreening();
        state->WriteCache(loaded);
    }
    co_return true;
}

}  // namespace

RemoteLocalizationDescriptorsProvider::RemoteLocalizationDescriptorsProvider(
    const ILocalizationDescriptorsProvider& defaultProvider, std::shared_ptr<const web::Endpoint> endpoint,
    std::string saveKey)
    : LocalizationDescriptorsProvider(defaultProvider.Descriptors()), _state(std::make_shared<State>()) {
    // The same list the base looks texts up in, so what Load merges is found by the next lookup.
    _state->descriptors = _descriptors;
    _state->endpoint = std::move(endpoint);
    _state->saveKey = std::move(saveKey);
    // Saved texts are usable before the first load; isLoaded stays false, so LoadAsync still asks
    // the server.
    if (auto cached = _state->ReadCache(); cached && !cached->Descriptors.empty())
        Merge(*_descriptors, cached->Descriptors, false);
}

RemoteLocalizationDescriptorsProvider::~RemoteLocalizationDescriptorsProvider() = default;

engine::Task<bool> RemoteLocalizationDescriptorsProvider::LoadAsync() { return Load(_state); }

bool RemoteLocalizationDescriptorsProvider::IsLoaded() const noexcept { return _state->isLoaded; }

// Removes only the saved file; the merged texts and the loaded flag stay.
void RemoteLocalizationDescriptorsProvider::ClearCache() { _state->Store().DeleteFile(); }

// A cache that cannot be read counts as empty as well.
bool RemoteLocalizationDescriptorsProvider::IsCacheEmpty() const {
    auto cached = _state->ReadCache();
    return !cached || cached->Descriptors.empty();
}

std::optional<LocalizationResponse> RemoteLocalizationDescriptorsProvider::Cache() const { return _state->ReadCache(); }

// Gives the position of the first exact match, or -1.
int DevelopmentLocalizationDescriptorsProvider::GetIndexOfKey(const std::string& text) const {
    for (size_t i = 0; i < _descriptors->size(); ++i)
        if ((*_descriptors)[i].Key() == text) return static_cast<int>(i);
    return -1;
}

// Matches the start of a key, so "menu" finds "menu_title", and an empty text finds the first key
// of a list that has one.
int DevelopmentLocalizationDescriptorsProvider::GetIndexOfSubKey(const std::string& text) const {
    for (size_t i = 0; i < _descriptors->size(); ++i)
        if ((*_descriptors)[i].Key().starts_with(text)) return static_cast<int>(i);
    return -1;
}

// Changes existing entries only: an unknown key or language is left out without a message.
void DevelopmentLocalizationDescriptorsProvider::SetText(const std::string& key, Language language,
                                                         const std::string& text) {
    for (auto& descriptor : *_descriptors) {
        if (descriptor.Key() != key) continue;
        for (auto& member : descriptor.Members())
            if (member.GetLanguage() == language && member.Text() != text) {
                member = LocalizationMember(text, language);
                return;
            }
        return;
    }
}

void DevelopmentLocalizationDescriptorsProvider::UpdateFromJson(const std::string& json, bool resetCurrent) {
    try {
        // Parsing ends before the list is touched, so a malformed text is logged and the current
        // texts remain.
        UpdateDescriptors(LocalizationResponse::Parse(json).Descriptors, resetCurrent);
    } catch (const std::exception& error) {
        DevLog::LogError(foundation::LogTags::Localization(), error.what());
    }
}

std::string DevelopmentLocalizationDescriptorsProvider::CreateLocalizationJson() const {
    // The hash is taken from the current list, so it changes with edits made by SetText.
    LocalizationResponse response{LocalizationResponse::GetHash(*_descriptors), *_descriptors};
    return response.ToJson();
}

}  // namespace services::localization
