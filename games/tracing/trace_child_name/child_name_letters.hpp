#pragma once
// How a child's name becomes the letters traced: each letter is looked up in the game's letter
// levels under its capital and its alphabet ("A_latin", "Я_cyrillic"), and its capital or small
// form taken as the name writes it. Accented Latin letters are traced without their accents (Ñ
// keeps its own shape); spaces, hyphens, apostrophes, digits, letters of other scripts and letters
// without a shape are left out, so "José-Luis" is traced as "JoseLuis". A name is Cyrillic when
// any of its letters is, else Latin.

#include "games/framework/launch/launch_services.hpp"
#include "games/tracing/common/tracing_data.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace games::tracing {

struct NameLetter {
    std::string Character;  // as traced: folded, UTF-8
    std::string Key;        // of its letter level
    bool UpperCase = false;
};

class ChildNameLetters final {
public:
    static constexpr const char* Latin = "latin";
    static constexpr const char* Cyrillic = "cyrillic";

    // The whole text is basic Latin letters, Ñ or ñ, at least one of them.
    static bool IsLatin(std::string_view text);
    // The letters of the name that can be traced, in order: `hasKey` tells which keys have letter
    // data. Empty when none can.
    template <class HasKey>
    static std::vector<NameLetter> Traceable(std::string_view name, HasKey hasKey) {
        std::vector<NameLetter> letters;
        for (auto& letter : Candidates(name))
            if (hasKey(letter.Key)) letters.push_back(std::move(letter));
        return letters;
    }
    // Whether the name has a letter of the alphabets traced, accents folded, before the game's
    // letter levels are asked: what the menu knows when it offers the game.
    static bool HasLetters(std::string_view name) { return !Candidates(name).empty(); }
    // The records of the letters of the name, each the first (capital) or second (small) symbol of
    // its letter level.
    static std::vector<PositionedTraceSymbol> Symbols(const std::vector<NameLetter>& letters,
                                                      const MultipleTraceShapesLevelsStorage& levels);
    // The letter without its accents: é is e, Ü is U; Ñ, ñ and other letters stay.
    static char32_t Fold(char32_t letter);

private:
    static std::vector<NameLetter> Candidates(std::string_view name);
};

// The current child's name as the launchers ask for it: the name game is offered only while the name
// has a letter that HasLetters finds.
class TraceableChildName final : public IChildNameProvider {
public:
    explicit TraceableChildName(std::function<std::string()> childName) : _childName(std::move(childName)) {}
    std::string ChildName() const override { return _childName ? _childName() : std::string(); }
    bool IsNameTraceable() const override { return ChildNameLetters::HasLetters(ChildName()); }

private:
    std::function<std::string()> _childName;
};

}  // namespace games::tracing
