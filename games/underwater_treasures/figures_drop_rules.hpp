#pragma once
// Which shapes sink into the water, and when: a level's first drop, the tutorial's, and the drop
// that follows each right pair so that the shapes in the water get their partners. The rules work
// on the shapes in the water in drop order and on the game's shape bag, and need no scene.
//
// Only some pair counts can be finished: the first drop always makes three pairs and four single
// shapes, and the later drops give partners to all four only when the level has 3, 4, 7 or 8
// pairs. With 5 or 6 the partners of two singles never come and the child is stranded; the game
// refuses such levels when its scene loads.

#include "foundation/collections/random_list.hpp"
#include "games/underwater_treasures/underwater_enums.hpp"

#include <optional>
#include <vector>

namespace games::underwater_treasures {

class FiguresDropRules final {
public:
    using Bag = foundation::RandomList<FigureType>;
    using Shapes = std::vector<FigureType>;

    static constexpr int StartFiguresAmount = 10;
    static constexpr int StartPairsAmount = 3;
    static constexpr int TutorialPairsAmount = 3;
    // Draws for a first-drop single shape that the water does not hold yet; the last is used.
    static constexpr int SingleShapeDraws = 20;
    // Redraws of a random shape that the water holds twice already; the last is used.
    static constexpr int RandomShapeRedraws = 40;
    // From this many figures left to drop, every right pair brings two random shapes.
    static constexpr int RandomDropThreshold = 12;
    // The pair counts a level may ask for.
    static const std::vector<int>& SupportedPairsAmounts();
    static bool IsSupportedPairsAmount(int pairsAmount);

    // A bag of the seven shapes.
    static Bag NewBag();
    // Two triangles, two hearts, two squares.
    static Shapes TutorialFigures();
    // A level's first drop: three pairs, then four shapes the water lacks (the bag carries over, so
    // two pairs may share a shape when it reshuffles between them). Appends them to `water`.
    static Shapes InitialFigures(Bag& bag, Shapes& water);
    // What follows a right pair, for a level of `pairsAmount` of which `pairsCollected` are
    // cleared (the cleared pair included). Appends them to `water`.
    static Shapes NextFigures(Bag& bag, Shapes& water, int pairsAmount, int pairsCollected);
    // The first shape the rest of the bag deals that the water lacks; Heart when none. The rest of
    // the bag is used up by the search.
    static FigureType FindEmptyFigureType(Bag& bag, const Shapes& water);
    // The shapes that the water holds once, in order of first appearance.
    static Shapes Singles(const Shapes& water);
    // The first shape, in order of first appearance, that the water holds at least twice.
    static std::optional<FigureType> FirstPairShape(const Shapes& water);
    static int CountOf(const Shapes& water, FigureType type);

private:
    static FigureType RandomShape(Bag& bag, const Shapes& water);
};

}  // namespace games::underwater_treasures
