/*
 * Chooses the shapes that sink into the water, working on two values the caller owns: the bag of
 * shapes and the list of what the water holds. InitialFigures fills the list and NextFigures adds
 * to it after a pair; both record a shape there as they drop it, so later choices count it. The
 * caller has to take a cleared pair out of the list before asking for the next drop, since the
 * number left is computed from the list's size.
 */
#include "games/underwater_treasures/figures_drop_rules.hpp"

#include <algorithm>

namespace games::underwater_treasures {

const std::vector<int>& FiguresDropRules::SupportedPairsAmounts() {
    static const std::vector<int> amounts{3, 4, 7, 8};
    return amounts;
}

bool FiguresDropRules::IsSupportedPairsAmount(int pairsAmount) {
    const auto& amounts = SupportedPairsAmounts();
    return std::find(amounts.begin(), amounts.end(), pairsAmount) != amounts.end();
}

FiguresDropRules::Bag FiguresDropRules::NewBag() {
    Shapes all;
    for (const auto& member : engine::TableOfEnum<FigureType>().Members())
        all.push_back(static_cast<FigureType>(member.value));
    return Bag(std::move(all));
}

FiguresDropRules::Shapes FiguresDropRules::TutorialFigures() {
    return {FigureType::Triangle, FigureType::Triangle, FigureType::Heart,
            FigureType::Heart,    FigureType::Square,   FigureType::Square};
}

int FiguresDropRules::CountOf(const Shapes& water, FigureType type) {
    return static_cast<int>(std::count(water.begin(), water.end(), type));
}

FiguresDropRules::Shapes FiguresDropRules::InitialFigures(Bag& bag, Shapes& water) {
    Shapes dropped;
    auto drop = [&](FigureType type) {
        dropped.push_back(type);
        water.push_back(type);
    };
    for (int i = 0; i < StartPairsAmount; ++i) {
        FigureType type = bag.Get();
        drop(type);
        drop(type);
    }
    for (int i = 0; i < StartFiguresAmount - 2 * StartPairsAmount; ++i) {
        FigureType type = bag.Get();
        // The draw above counts as the first, so there are at most 20; if the last is still a
        // shape the water holds, it is dropped anyway.
        for (int draw = 1; draw < SingleShapeDraws && CountOf(water, type) > 0; ++draw) type = bag.Get();
        drop(type);
    }
    return dropped;
}

FigureType FiguresDropRules::RandomShape(Bag& bag, const Shapes& water) {
    FigureType type = bag.Get();
    for (int redraw = 0; redraw < RandomShapeRedraws && CountOf(water, type) >= 2; ++redraw) type = bag.Get();
    return type;
}

FigureType FiguresDropRules::FindEmptyFigureType(Bag& bag, const Shapes& water) {
    for (FigureType type : bag)
        if (CountOf(water, type) == 0) return type;
    return FigureType::Heart;
}

FiguresDropRules::Shapes FiguresDropRules::Singles(const Shapes& water) {
    Shapes singles;
    for (FigureType type : water)
        if (CountOf(water, type) == 1) singles.push_back(type);
    return singles;
}

std::optional<FigureType> FiguresDropRules::FirstPairShape(const Shapes& water) {
    for (FigureType type : water)
        if (CountOf(water, type) >= 2) return type;
    return std::nullopt;
}

FiguresDropRules::Shapes FiguresDropRules::NextFigures(Bag& bag, Shapes& water, int pairsAmount, int pairsCollected) {
    int total = 2 * pairsAmount;
    // What has dropped is either still in the water or cleared. After the first pair of 8, 16 - (8
    // + 2) leaves 6; of 3, 6 - (8 + 2) gives -4, so the number left can be negative.
    int dropped = static_cast<int>(water.size()) + 2 * pairsCollected;
    int left = total - dropped;
    Shapes added;
    auto drop = [&](FigureType type) {
        added.push_back(type);
        water.push_back(type);
    };
    auto dropRandom = [&] {
        drop(RandomShape(bag, water));
        drop(RandomShape(bag, water));
    };
    if (left >= RandomDropThreshold) {
        dropRandom();
        return added;
    }
    // Only exactly none left ends the drops here. A negative number goes on, so the singles of a
    // level with 3 or 4 pairs still get their partners.
    if (left == 0) return added;
    Shapes singles = Singles(water);
    if (singles.size() >= 2) {
        drop(singles[0]);
        drop(singles[1]);
    } else if (singles.size() == 1) {
        drop(singles[0]);
    } else if (left == 2) {
        // One search serves both drops, so they match each other even when it falls back to Heart.
        FigureType absent = FindEmptyFigureType(bag, water);
        drop(absent);
        drop(absent);
    } else if (left >= 4) {
        dropRandom();
    }
    // No single and fewer than none left: the first drop made more than the level needs.
    return added;
}

}  // namespace games::underwater_treasures
