/*
 * Loads the word table from JSON and answers lookups from memory. Read takes the file's whole text
 * and passes it to Parse, which checks the format and each record and stops at the first bad one,
 * so a caller gets a complete table or an exception. The words sit in a vector in file order, and
 * a map leads from an id to a position in it. Has and Word go through the map, while Words walks
 * the vector to keep the order.
 */
#include "core/vocabulary/vocabulary.hpp"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace core {
namespace {

constexpr int Format = 1;
constexpr const char* FileName = "vocabulary.json";

// Only a missing key may be excused: an optional key that is there with a value other than text
// still throws. Empty text passes, even for a required key.
std::string Field(const nlohmann::ordered_json& record, const char* name, bool required, const std::string& id) {
    auto found = record.find(name);
    if (found == record.end()) {
        if (required) throw VocabularyError(fmt::format("word '{}' has no {}", id, name));
        return {};
    }
    if (!found->is_string()) throw VocabularyError(fmt::format("word '{}': {} is no text", id, name));
    return found->get<std::string>();
}

}  // namespace

Vocabulary Vocabulary::Read(const std::filesystem::path& pack) {
    std::ifstream file(pack / FileName, std::ios::binary);
    if (!file) throw VocabularyError(fmt::format("the content pack {} has no {}", pack.string(), FileName));
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str());
}

Vocabulary Vocabulary::Parse(const std::string& json) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // turns into a VocabularyError.
    auto document = nlohmann::ordered_json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) throw VocabularyError("the vocabulary is not JSON");
    // A missing format reads as 0 and is refused like any other wrong number.
    if (document.value("format", 0) != Format) {
        throw VocabularyError(fmt::format("the vocabulary is not of format {}", Format));
    }
    auto words = document.find("words");
    if (words == document.end() || !words->is_object()) throw VocabularyError("the vocabulary has no words");
    Vocabulary vocabulary;
    for (const auto& [id, record] : words->items()) {
        if (!record.is_object()) throw VocabularyError(fmt::format("word '{}' is no record", id));
        // The values fill VocabularyWord by position, so their order must follow the order of its
        // members.
        VocabularyWord word{id,
                            Field(record, "kind", true, id),
                            Field(record, "alphabet", false, id),
                            Field(record, "group", true, id),
                            Field(record, "picture", false, id),
                            Field(record, "voice", true, id),
                            Field(record, "text", true, id),
                            Field(record, "sound", false, id)};
        // The size before the push is the position the word is about to get: the first word gets
        // 0. Positions stay right when the vector grows, where pointers would not.
        vocabulary._byId.emplace(id, vocabulary._words.size());
        vocabulary._words.push_back(std::move(word));
    }
    return vocabulary;
}

bool Vocabulary::Has(std::string_view id) const { return _byId.find(id) != _byId.end(); }

const VocabularyWord& Vocabulary::Word(std::string_view id) const {
    auto found = _byId.find(id);
    if (found == _byId.end()) throw VocabularyError(fmt::format("the vocabulary has no word '{}'", id));
    return _words.at(found->second);
}

// The pointers lead into this vocabulary's own vector, so they must not be used after it is gone.
// An empty alphabet matches every word of the kind, and an unknown kind gives an empty list.
std::vector<const VocabularyWord*> Vocabulary::Words(std::string_view kind, std::string_view alphabet) const {
    std::vector<const VocabularyWord*> result;
    for (const auto& word : _words) {
        if (word.kind == kind && (alphabet.empty() || word.alphabet == alphabet)) result.push_back(&word);
    }
    return result;
}

}  // namespace core
