/*
 * Cuts a story text into words, and finds or colours one letter in them without touching their
 * rich-text tags. SmartSplit chooses between tagged runs, a cut at spaces and a cut at white
 * space, by the tags it finds. The letter functions look at visible characters alone, either
 * removing the tags first or matching around them, and both highlighters write their colour
 * through ColourDigits.
 */
#include "games/short_stories/story_words.hpp"

#include "core/common/text_case.hpp"
#include "foundation/regex/regex.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace games::short_stories {

namespace {

bool IsBlank(std::string_view text) {
    // std::isspace is undefined for a negative char, which a byte of a non-ASCII letter can be,
    // hence the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

std::vector<std::string> SplitAtSpaces(std::string_view input) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find(' ', start);
        if (end == std::string_view::npos) end = input.size();
        // Two spaces in a row make end equal to start, so no empty word is added; tabs and line
        // breaks stay inside a word here.
        if (end > start) words.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

const foundation::Regex& TaggedRuns() {
    // Tags that touch form one run; the lookahead requires white space or the end after it but
    // leaves that out of the match.
    static const foundation::Regex pattern(R"((?:<b>.*?<\/b>|<font[^>]*?>.*?<\/font>)+(?=\s+|$))",
                                           foundation::RegexOptions::DotAll);
    return pattern;
}

foundation::Regex LetterPattern(std::string_view letter) {
    return foundation::Regex(foundation::Regex::Escape(letter), foundation::RegexOptions::IgnoreCase);
}

}  // namespace

std::vector<std::string> SmartSplit(std::string_view input) {
    if (IsBlank(input)) return {};
    if (input.find("<b>") != std::string_view::npos || input.find("<font") != std::string_view::npos) {
        auto matches = TaggedRuns().Matches(input);
        if (matches.empty()) return SplitAtSpaces(input);
        std::vector<std::string> runs;
        runs.reserve(matches.size());
        for (const auto& match : matches) runs.push_back(match.Value());
        return runs;
    }
    static const foundation::Regex words(R"(\S+)");
    std::vector<std::string> result;
    for (const auto& match : words.Matches(input)) result.push_back(match.Value());
    return result;
}

std::string WithoutTags(std::string_view text) {
    static const foundation::Regex tags("<.*?>");
    return tags.Replace(text, "");
}

bool ContainsLetter(std::string_view text, std::string_view letter) {
    // An empty string is found in every text, so without this check every word would seem to hold
    // the letter.
    if (letter.empty()) return false;
    return core::ToLower(WithoutTags(text)).find(core::ToLower(letter)) != std::string::npos;
}

std::string ColourDigits(glm::vec4 colour) {
    // Clamping keeps a channel to two digits; 0.5 gives 127.5, which rounds to 128 and is written
    // as 80.
    auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    return fmt::format("{:02X}{:02X}{:02X}", channel(colour.r), channel(colour.g), channel(colour.b));
}

std::string HighlightFirstLetter(std::string_view text, std::string_view letter, glm::vec4 colour) {
    if (letter.empty()) return std::string(text);
    static const foundation::Regex pieces(R"((?s)(?<tag><[^>]*>)|(?<text>[^<]+))");
    const auto find = LetterPattern(letter);
    std::string result;
    size_t copied = 0;
    for (const auto& piece : pieces.Matches(text)) {
        const auto& run = piece.Group("text");
        if (!run.matched) continue;
        auto found = find.Match(run.value);
        if (!found) continue;
        // The match index counts from the start of its run, so the run's own index is added: after
        // a three-character tag, the first a of Banana is at 3 + 1 = 4.
        size_t at = run.index + found->Index();
        result.append(text.substr(copied, at - copied));
        result += fmt::format("<color=#{}>{}</color>", ColourDigits(colour), found->Value());
        copied = at + found->Length();
        break;
    }
    result.append(text.substr(copied));
    return result;
}

std::string HighlightEveryLetter(std::string_view text, std::string_view letter, glm::vec4 colour) {
    if (letter.empty()) return std::string(text);
    // The lookahead refuses a letter whose next angle bracket is a closing one, as it then stands
    // inside a tag. Escaping makes the letter match literally.
    foundation::Regex outsideTags("(" + foundation::Regex::Escape(letter) + ")(?![^<]*>)",
                                  foundation::RegexOptions::IgnoreCase);
    return outsideTags.Replace(text, "<color=#" + ColourDigits(colour) + ">$1</color>");
}

}  // namespace games::short_stories
