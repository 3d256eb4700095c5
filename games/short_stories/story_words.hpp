#pragma once
// The words of the letters task: how a text is cut into the words offered as buttons, and how the
// asked letter is told and coloured in a word that may carry rich-text tags.

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace games::short_stories {

// The words to offer. A text with bold or font tags gives its tagged runs (each one or more tagged
// words running on, followed by white space or the end), the untagged words between them dropped;
// when no run matches it is cut at spaces. A text without tags gives its words as white space
// separates them, punctuation kept. Blank text gives none.
std::vector<std::string> SmartSplit(std::string_view input);

// The text without its tags.
std::string WithoutTags(std::string_view text);
// Whether the visible text holds the letter, in either case.
bool ContainsLetter(std::string_view text, std::string_view letter);
// The first visible occurrence of the letter wrapped in a colour tag; tags and the rest unchanged.
std::string HighlightFirstLetter(std::string_view text, std::string_view letter, glm::vec4 colour);
// Every visible occurrence of the letter wrapped in a colour tag, each keeping its case.
std::string HighlightEveryLetter(std::string_view text, std::string_view letter, glm::vec4 colour);
// Six hexadecimal digits RRGGBB of the colour, its alpha left out.
std::string ColourDigits(glm::vec4 colour);

}  // namespace games::short_stories
