// Any bytes in the store of the toys on the tree: each place's toy resolves in the catalogues or
// the place is empty; a toy that resolves is saved back and comes back as itself, and a new toy
// saved on a place comes back whole whatever the file held.

#include "foundation/storage/testing/fuzzed_store_file.hpp"
#include "games/elf_workshop/toy_decoration_controller.hpp"

#include <cstdlib>

namespace {

using namespace games::elf_workshop;

// The piece number goes into the part's sorting order, so that decorations of the same pattern
// still differ in their data: the two DeerBall ones below carry 1 and 3.
games::elf_workshop::DecorationData FuzzDecoration(DecorationType patterns, DecorationPoint point, int piece) {
    DecorationPart part;
    part.SortingOrder = piece;
    return {patterns, {part}, {point, {part}}};
}

// Two catalogues of toys and two of decorations, as the workshop's content has them.
const std::pair<ChristmasToyDecorationController::Toys, ChristmasToyDecorationController::Decorations>& Catalogues() {
    // Built once, on first use, and shared by each controller opened here, so that what is saved
    // by one and read by another is resolved against the same entries.
    static const auto catalogues = [] {
        auto balls = std::make_shared<ToysStorage>();
        // The ball with no pattern has no decorations of its type in the catalogues, so a toy
        // without any matching decoration is covered too.
        balls->ToysData = {{{}, ToyType::Ball, DecorationType::DeerBall},
                           {{}, ToyType::Ball, DecorationType::None},
                           {{}, ToyType::Ball, DecorationType::SantaBall}};
        auto hearts = std::make_shared<ToysStorage>();
        hearts->ToysData = {{{}, ToyType::Heart, DecorationType::None},
                            {{}, ToyType::Heart, DecorationType::RedHeartDecoration}};
        auto ballDecorations = std::make_shared<DecorationsStorage>();
        ballDecorations->DecorationsData = {FuzzDecoration(DecorationType::DeerBall, DecorationPoint::Top, 1),
                                            FuzzDecoration(DecorationType::SantaBall, DecorationPoint::Middle, 2),
                                            FuzzDecoration(DecorationType::DeerBall, DecorationPoint::Bottom, 3)};
        auto heartDecorations = std::make_shared<DecorationsStorage>();
        heartDecorations->DecorationsData = {
            FuzzDecoration(DecorationType::RedHeartDecoration, DecorationPoint::Top, 4)};
        // The two lists are in opposite order: balls come first among the toys but second among
        // the decorations. An index into one does not fit the other.
        return std::pair{ChristmasToyDecorationController::Toys{balls, hearts},
                         ChristmasToyDecorationController::Decorations{heartDecorations, ballDecorations}};
    }();
    return catalogues;
}

// Opens a new controller on the store as it now stands. The flush comes first, so that what an
// earlier controller saved is written out before this one starts.
std::unique_ptr<ChristmasToyDecorationController> Opened() {
    engine::FileWriter::Shared().Flush();
    auto controller = std::make_unique<ChristmasToyDecorationController>();
    controller->Initialize(nullptr, nullptr, Catalogues().first, Catalogues().second);
    return controller;
}

bool SameToy(const DecoratedToy& a, const DecoratedToy& b) { return a.Toy == b.Toy && a.Decorations == b.Decorations; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes must be in place before the first controller is opened, or it would start from a
    // different store.
    foundation::testing::PutFuzzedStoreFile(std::string(ChristmasToyDecorationController::StoreName), data, size);
    {
        // The block ends the controller's life before the stores are settled below.
        auto controller = Opened();
        constexpr int Places = 4;
        for (int place = 0; place < Places; ++place) {
            // An empty toy means the place holds nothing that resolves, which is a valid outcome
            // for arbitrary bytes, so the place is passed over.
            const auto kept = controller->GetSavedDecoratedToy(place);
            if (!kept.Toy) continue;
            // Aborting is how a broken rule is reported to the fuzzer, which then keeps the input
            // that led to it.
            if (kept.Decorations.size() > ChristmasToyDecorationController::MaxSavedDecorations) std::abort();
            controller->SaveDecoratedToy(place, kept.Toy, kept.Decorations);
            // The comparison goes through a second controller, so it tests what reached the store
            // and not what the first one remembers.
            if (!SameToy(Opened()->GetSavedDecoratedToy(place), kept)) std::abort();
        }
        const auto& [toys, decorations] = Catalogues();
        // Index 1 is the ball catalogue, and its entries 0 and 2 are the DeerBall ones at the top
        // and the bottom, which match the pattern of the toy chosen.
        const DecoratedToy made{toys[0]->ToysData[0],
                                {decorations[1]->DecorationsData[0], decorations[1]->DecorationsData[2]}};
        // Place 1 is among the four read above, so it may already hold a toy; the new one has to
        // replace it whole.
        controller->SaveDecoratedToy(1, made.Toy, made.Decorations);
        if (!SameToy(Opened()->GetSavedDecoratedToy(1), made)) std::abort();
    }
    foundation::testing::SettleFuzzedStores();
    return 0;
}
