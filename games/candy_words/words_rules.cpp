/*
 * Makes the decisions of the card field on plain values, without touching the scene. The free
 * functions keep no state between calls, so their result follows from the arguments and, for
 * dealing, from the supplied random function. SentenceOrder does hold state: Reset loads a
 * sentence, then each tap is tested with IsOrderValid and recorded with Select, which does not
 * check the order itself.
 */
#include "games/candy_words/words_rules.hpp"

#include "foundation/regex/regex.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace games::candy_words {

std::vector<WordType> DealWordTypes(const std::vector<WordType>& sequence, const std::vector<WordType>& dataTypes,
                                    int places, const std::function<int(int)>& random) {
    std::vector<WordType> dealt;
    if (sequence.empty()) return dealt;
    const int kinds = static_cast<int>(sequence.size());
    // Rounds down: 12 places and 5 different kinds give a limit of 2, so after 10 cards every kind
    // can be full and only the redraw budget ends the inner loop.
    const int limit = places / kinds;
    std::map<WordType, int> counts;
    for (WordType type : dataTypes) counts[type] = 0;
    int redraws = 0;
    for (int place = 0; place < places; ++place) {
        WordType type = sequence[static_cast<size_t>(random(kinds))];
        // A kind missing from dataTypes passes its first draw unchecked; the increment below adds
        // it to the counts, so later draws of it are limited too.
        if (counts.contains(type)) {
            while (counts[type] >= limit) {
                type = sequence[static_cast<size_t>(random(kinds))];
                counts.try_emplace(type, 0);
                // The budget is shared by all places. Once 100 redraws are used, a place whose
                // kind is full gets one more draw and keeps it, even past the limit.
                if (++redraws > RedrawBudget - 1) break;
            }
        }
        ++counts[type];
        dealt.push_back(type);
    }
    return dealt;
}

size_t ChooseLayout(const std::vector<std::vector<WordType>>& layouts, const std::vector<WordType>& sequence) {
    for (size_t i = 0; i < layouts.size(); ++i) {
        // An empty sequence fits the first layout, as there is no kind to fail the test.
        bool fits = std::ranges::all_of(sequence, [&](WordType type) { return SlotOf(layouts[i], type) >= 0; });
        if (fits) return i;
    }
    std::vector<std::string> names;
    for (WordType type : sequence) names.emplace_back(engine::EnumName(type));
    throw std::invalid_argument(fmt::format("No placeholders data found for sequence: {}", fmt::join(names, ", ")));
}

int SlotOf(const std::vector<WordType>& layout, WordType type) {
    for (size_t i = 0; i < layout.size(); ++i)
        if (Covers(layout[i], type)) return static_cast<int>(i);
    return -1;
}

void SentenceOrder::Reset(const std::vector<WordType>& sequence) {
    _kinds.clear();
    for (WordType type : sequence)
        if (std::ranges::find(_kinds, type, &std::pair<WordType, bool>::first) == _kinds.end())
            _kinds.emplace_back(type, false);
}

WordType SentenceOrder::Next() const {
    for (const auto& [type, chosen] : _kinds)
        if (!chosen) return type;
    return WordType::None;
}

bool SentenceOrder::IsOrderValid(WordType type) const {
    WordType next = Next();
    // Next gives None once all kinds are chosen; the test keeps a further card from being accepted
    // then.
    return next != WordType::None && Covers(next, type);
}

bool SentenceOrder::IsFirstItemInOrder() const {
    return std::ranges::none_of(_kinds, [](const auto& kind) { return kind.second; });
}

void SentenceOrder::Select(WordType type) {
    // An exact match wins over a covering one. If that kind is already chosen, the call ends
    // without marking another.
    auto found = std::ranges::find(_kinds, type, &std::pair<WordType, bool>::first);
    if (found != _kinds.end()) {
        found->second = true;
        return;
    }
    // A card of a kind the next kind covers (an "a" for Article) marks that kind.
    for (auto& kind : _kinds)
        if (!kind.second && Covers(kind.first, type)) {
            kind.second = true;
            return;
        }
}

bool SentenceOrder::IsComplete(const std::vector<WordType>& chosen) const {
    return std::ranges::all_of(_kinds,
                               [&](const auto& kind) { return std::ranges::find(chosen, kind.first) != chosen.end(); });
}

std::vector<int> PlanRefill(const std::vector<int>& places, const std::vector<int>& chosen) {
    std::vector<int> result = places;
    std::vector<bool> isChosen(places.size(), false);
    for (int card : chosen) isChosen[static_cast<size_t>(card)] = true;
    // cells[column][row] = card, rows from the bottom; -1 empty.
    std::vector<std::vector<int>> cells(ColumnsAmount, std::vector<int>(RowsAmount, -1));
    for (size_t card = 0; card < places.size(); ++card) {
        if (isChosen[card] || places[card] < 0 || places[card] >= PlacesAmount) continue;
        cells[static_cast<size_t>(ColumnOf(places[card]))][static_cast<size_t>(RowOf(places[card]))] =
            static_cast<int>(card);
    }
    // Example for column 0, whose places from the bottom are 8, 4 and 0: if the card on 8 is
    // chosen, the card on 4 falls to 8, the one on 0 falls to 4, and place 0 is left for a chosen
    // card.
    for (int column = 0; column < ColumnsAmount; ++column) {
        int lowest = 0;
        for (int row = 0; row < RowsAmount; ++row) {
            int card = cells[static_cast<size_t>(column)][static_cast<size_t>(row)];
            if (card < 0) continue;
            result[static_cast<size_t>(card)] = PlaceOf(column, lowest);
            ++lowest;
        }
    }
    std::vector<bool> taken(PlacesAmount, false);
    for (size_t card = 0; card < places.size(); ++card)
        if (!isChosen[card]) taken[static_cast<size_t>(result[card])] = true;
    size_t next = 0;
    for (int column = 0; column < ColumnsAmount && next < chosen.size(); ++column)
        for (int row = RowsAmount - 1; row >= 0 && next < chosen.size(); --row) {
            int place = PlaceOf(column, row);
            if (taken[static_cast<size_t>(place)]) continue;
            result[static_cast<size_t>(chosen[next++])] = place;
            taken[static_cast<size_t>(place)] = true;
        }
    return result;
}

std::string ArticleOfLevel(const std::string& levelId) {
    // Built once, on the first call. For "an_article_3" the "a" choice fails at the "n", and the
    // match goes on with "an".
    static const foundation::Regex pattern("^(a|an)_article_");
    if (auto match = pattern.Match(levelId)) return match->Group(1).value;
    return "no_article_found";
}

}  // namespace games::candy_words
