#include "games/speech_cards/speech_cards_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::speech_cards {

std::pair<SpeechCard*, SpeechCardReceiver*> SpeechCardsPlayer::NextMove(const SpeechCardsGame& game) {
    auto& part = game.Sentence();
    if (part.GamePartFinished() || game.Input().IsLock() || !part.Input() || part.Input()->DraggedCard()) return {};
    const auto cards = part.Cards();
    const auto slots = part.Slots();
    for (size_t i = 0; i < cards.size() && i < slots.size(); ++i) {
        auto* card = cards[i];
        auto* slot = slots[i];
        if (!card || !slot || card->IsPlaced || !card->Owner().ActiveInHierarchy() || !card->IsColliderActive() ||
            !slot->Owner().ActiveInHierarchy())
            continue;
        if (glm::distance(glm::vec2(card->GetTransform().Position()), card->StartPosition) > 0.01f) continue;
        return {card, slot};
    }
    return {};
}

std::vector<std::pair<glm::vec3, glm::vec3>> SpeechCardsPlayer::Rows(const SpeechCardsGame& game) {
    auto& colouring = game.Colouring();
    auto* image = colouring.ImageRenderer();
    const auto& texture = colouring.ImageTexture();
    if (!image || !texture || colouring.IsFinished() || game.Input().IsLock() || !image->Owner().ActiveInHierarchy() ||
        image->GetTransform().LocalScale().x < 0.999f)
        return {};
    const glm::vec3 centre = image->GetTransform().Position();
    const glm::vec2 half =
        glm::vec2(texture->Width(), texture->Height()) / (2 * colouring::ColouringPicture::PixelsPerUnit);
    std::vector<std::pair<glm::vec3, glm::vec3>> rows;
    for (float y = -half.y + RowStep / 2; y < half.y; y += RowStep)
        rows.push_back({{centre.x - half.x, centre.y + y, 0}, {centre.x + half.x, centre.y + y, 0}});
    return rows;
}

engine::Task<> SpeechCardsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<SpeechCardsGame> cards(&dynamic_cast<SpeechCardsGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = cards->LevelCompleted().Add([won] { *won = true; });
    while (cards.IsAlive() && cards->IsLevelStarted() && !*won) {
        if (auto [card, slot] = NextMove(cards.Get()); card && slot) {
            co_await touches->DragAsync(card->GetTransform().Position(), slot->GetTransform().Position(), DragSeconds);
            co_await engine::Frames(3);
            continue;
        }
        auto rows = Rows(cards.Get());
        if (rows.empty()) {
            co_await engine::NextFrame();
            continue;
        }
        for (const auto& [from, to] : rows) {
            if (!cards.IsAlive() || cards->Colouring().IsFinished()) break;
            co_await touches->DragAsync(from, to, RowSeconds);
        }
        co_await engine::Frames(3);
    }
    if (cards.IsAlive()) cards->LevelCompleted().Remove(listener);
}

}  // namespace games::speech_cards
