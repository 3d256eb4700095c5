#pragma once
// The rules of the candy words field, apart from its scene: which kinds of words the twelve cards
// are dealt, which slot layout a sentence uses, the order in which a sentence's kinds are tapped,
// and where the cards go when a finished sentence's cards are dealt again.

#include "games/candy_words/candy_words_enums.hpp"

#include <functional>
#include <string>
#include <vector>

namespace games::candy_words {

// The field: places listed row by row from the top, four to a row.
inline constexpr int ColumnsAmount = 4;
inline constexpr int RowsAmount = 3;
inline constexpr int PlacesAmount = ColumnsAmount * RowsAmount;
// Redraws of a kind that already has its share of the cards, for all the places together.
inline constexpr int RedrawBudget = 100;

// The column of a place, and its row counted from the bottom.
constexpr int ColumnOf(int place) { return place % ColumnsAmount; }
constexpr int RowOf(int place) { return RowsAmount - 1 - place / ColumnsAmount; }
constexpr int PlaceOf(int column, int row) { return column + ColumnsAmount * (RowsAmount - 1 - row); }

// The kind of each of `places` cards: drawn from the sequence, each kind at most places / kinds
// times unless the redraw budget runs out. `dataTypes` are the kinds of the level's word lists,
// which start the counts; `random(n)` is a whole number in [0, n).
std::vector<WordType> DealWordTypes(const std::vector<WordType>& sequence, const std::vector<WordType>& dataTypes,
                                    int places, const std::function<int(int)>& random);

// The first layout whose kinds cover every kind of the sequence. Throws std::invalid_argument
// ("No placeholders data found for sequence: Article, Noun, Verb") when none does.
size_t ChooseLayout(const std::vector<std::vector<WordType>>& layouts, const std::vector<WordType>& sequence);
// The slot of a kind in a layout: the first of its kinds that covers it; -1 when none does.
int SlotOf(const std::vector<WordType>& layout, WordType type);

// The kinds of one sentence, in tapping order, and which of them are chosen.
class SentenceOrder final {
public:
    // Every kind not chosen; a kind listed twice counts once.
    void Reset(const std::vector<WordType>& sequence);
    // The first kind not chosen yet; None when all are.
    WordType Next() const;
    // Whether a card of `type` may come next: the next kind covers it.
    bool IsOrderValid(WordType type) const;
    bool IsFirstItemInOrder() const;
    void Select(WordType type);
    // Whether every kind has a chosen card of exactly its kind.
    bool IsComplete(const std::vector<WordType>& chosen) const;
    const std::vector<std::pair<WordType, bool>>& Kinds() const noexcept { return _kinds; }

private:
    std::vector<std::pair<WordType, bool>> _kinds;
};

// Where each card goes once a sentence's cards are dealt again: in each column the other cards
// keep their order and fall to the lowest rows, and the chosen cards, in the order they were
// tapped, take the empty cells column by column from the left, each column from its top row down.
// `places[i]` is card i's place; `chosen` lists chosen cards' indices in tap order.
std::vector<int> PlanRefill(const std::vector<int>& places, const std::vector<int>& chosen);

// "a" or "an" for a level id starting "a_article_" or "an_article_"; "no_article_found" otherwise.
std::string ArticleOfLevel(const std::string& levelId);

}  // namespace games::candy_words
