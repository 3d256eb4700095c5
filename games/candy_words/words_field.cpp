/*
 * Runs the grid of twelve word cards through a level: it picks a slot layout, deals and reveals
 * the cards, follows the sentence as cards are chosen, then either sends the chosen cards home or
 * refills the grid. Initialize comes first, then SetLevelData, then ShowWordsAsync; Reset empties
 * the field before another deal. The order of kinds and the list of chosen cards describe the same
 * sentence, so they advance and clear together during play. The animated steps are coroutines that
 * start tweens and wait by fixed delays, not for the tweens themselves.
 */
#include "games/candy_words/words_field.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace games::candy_words {

void WordsPlaceholdersData::Fields(engine::FieldTable<WordsPlaceholdersData>& t) {
    t.Add("wordsSequence", &WordsPlaceholdersData::WordsSequence).Required();
    t.Add("transforms", &WordsPlaceholdersData::Transforms).Required();
}

void WordsFieldBehaviour::Fields(engine::FieldTable<WordsFieldBehaviour>& t) {
    t.Add("wordsSpritesDataStorages", &WordsFieldBehaviour::_wordsSpritesDataStorages).Required();
    t.Add("wordsPlaceholdersData", &WordsFieldBehaviour::_wordsPlaceholdersData).Required();
    t.Add("wordsPositions", &WordsFieldBehaviour::_wordsPositions).Required();
    t.Add("wordCardPrefab", &WordsFieldBehaviour::_wordCardPrefab).Required();
    t.Add("wordsSpawnPoint", &WordsFieldBehaviour::_wordsSpawnPoint).Required();
}

// Both checks come before any change, so a failed call leaves the field as it was. A repeated call
// replaces the host but keeps the existing pool.
void WordsFieldBehaviour::Initialize(engine::Handle<GamePartHost> host) {
    if (!host) throw std::logic_error("The word field needs its game");
    if (_wordsPositions.size() != static_cast<size_t>(PlacesAmount))
        throw std::invalid_argument("The word field needs twelve card places, row by row from the top");
    _host = std::move(host);
    if (!_wordsFactory) _wordsFactory = std::make_unique<foundation::PoolFactory>(_wordCardPrefab.Get(), 0, Owner());
}

void WordsFieldBehaviour::OnDestroyed() { _wordsFactory.reset(); }

// Keeps a pointer to the difficulty, which must outlive its use here. Null entries are skipped,
// and when two entries share a kind the later word list replaces the earlier one. Call Reset
// before changing levels, since it hides the slots of the layout that is current at that moment.
void WordsFieldBehaviour::SetLevelData(const std::vector<const WordsData*>& words,
                                       const DifficultyDataStorage& difficulty) {
    _difficulty = &difficulty;
    _dataTypes.clear();
    _wordsDataByType.clear();
    for (const WordsData* data : words) {
        if (!data) continue;
        _dataTypes.push_back(data->Type);
        auto found = std::ranges::find(_wordsDataByType, data->Type, &decltype(_wordsDataByType)::value_type::first);
        foundation::RandomList<WordWithAudioData> list(data->WordsWithAudioData);
        if (found != _wordsDataByType.end())
            found->second = std::move(list);
        else
            _wordsDataByType.emplace_back(data->Type, std::move(list));
    }
    // The list is built in the same order as the layouts, so the chosen index fits both.
    // ChooseLayout throws when no layout covers the sentence.
    std::vector<std::vector<WordType>> layouts;
    for (const auto& layout : _wordsPlaceholdersData) layouts.push_back(layout.WordsSequence);
    _currentWordsPlaceholdersData = &_wordsPlaceholdersData[ChooseLayout(layouts, difficulty.WordsSequence)];
    for (const auto& slot : _currentWordsPlaceholdersData->Transforms)
        if (slot) slot->SetActive(true);
    ResetSequence();
}

void WordsFieldBehaviour::ResetSequence() {
    _order.Reset(_difficulty ? _difficulty->WordsSequence : std::vector<WordType>{});
    _selectedWordCards.clear();
}

// Exact asks for the very kind; otherwise the first list that matches by Covers is taken. The
// pointer leads into the level's lists, so it is good only until SetLevelData rebuilds them.
foundation::RandomList<WordWithAudioData>* WordsFieldBehaviour::WordsOf(WordType type, bool exact) {
    for (auto& [key, list] : _wordsDataByType)
        if (exact ? key == type : Covers(type, key)) return &list;
    return nullptr;
}

// Prefers a list of exactly this kind and falls back to a covering one. The card's kind is set to
// the one asked for, even when the word came from the fallback list.
void WordsFieldBehaviour::SetCardData(WordCard& card, WordType type) {
    auto* words = WordsOf(type, true);
    if (!words) words = WordsOf(type, false);
    if (!words)
        throw std::invalid_argument(fmt::format("The level has no words of WordType {}", engine::EnumName(type)));
    WordWithAudioData word = words->Get();
    const auto& sprites = _wordsSpritesDataStorages.Get();
    card.SetData(engine::ObjectOf(sprites.GetMainSprite(type)), engine::ObjectOf(sprites.GetBackgroundSprite(type)),
                 word, type, _host->Text(word.WordLocalizationKey));
}

// Deals a kind to each place and adds the cards to the list in place order, which is also the
// order of the later reveal. It appends without clearing, so the list must be empty beforehand.
// With two kinds the dealing aims at six cards each, with three at four each.
engine::Task<> WordsFieldBehaviour::CreateWordsAsync() {
    const auto& sequence = _difficulty->WordsSequence;
    auto types = DealWordTypes(sequence, _dataTypes, PlacesAmount,
                               [](int count) { return foundation::PelloRandom::Range(0, count); });
    for (size_t place = 0; place < types.size(); ++place) {
        WordType type = types[place];
        auto* words = WordsOf(type, false);
        if (!words)
            throw std::invalid_argument(fmt::format("The level has no words of WordType {}", engine::EnumName(type)));
        WordWithAudioData word = words->Get();
        auto* card = dynamic_cast<WordCard*>(&_wordsFactory->GetFreeObject());
        if (!card) co_return;
        const auto& sprites = _wordsSpritesDataStorages.Get();
        card->SetData(engine::ObjectOf(sprites.GetMainSprite(type)),
                      engine::ObjectOf(sprites.GetBackgroundSprite(type)), word, type,
                      _host->Text(word.WordLocalizationKey));
        card->Owner().SetActive(true);
        card->Reset();
        auto& transform = card->GetTransform();
        transform.SetPosition(_wordsPositions[place]->GetTransform().Position());
        transform.SetLocalScale(glm::vec3(0));
        engine::DoScale(transform, 1.0f, AppearSeconds)->SetTarget(card->Owner());
        // This must follow the card's Reset, which puts the picture back to scale 1. The card
        // itself grows now with its picture hidden, and ShowWordsAsync brings the picture out
        // later.
        card->MainSpriteRendererTransform().SetLocalScale(glm::vec3(0));
        card->SetColliderEnabled(false);
        _wordCards.emplace_back(card);
    }
    co_await engine::Delay(CreatePause);
}

engine::Task<> WordsFieldBehaviour::ShowWordsAsync() {
    co_await CreateWordsAsync();
    for (const auto& card : _wordCards) {
        if (!card) continue;
        engine::DoScale(card->MainSpriteRendererTransform(), 1.0f, ShowSeconds)->SetTarget(card->Owner());
        co_await engine::Delay(ShowStep);
        // The card is tested again because it may have gone during the wait. Its collider comes on
        // only now, so a card can't be touched before its turn in the reveal.
        if (card) card->SetColliderEnabled(true);
    }
    const auto& active = _difficulty->WordActiveOnStart;
    // Only the counts are compared: when as many kinds are active as the sentence has entries, all
    // cards stay lit. With a sentence of Article and Noun and only Article active, the nouns are
    // dimmed.
    if (active.size() == _difficulty->WordsSequence.size()) co_return;
    co_await engine::Delay(LightPause);
    for (WordType type : active)
        for (const auto& card : _wordCards)
            if (card) card->SetEnabled(card->Type() == type);
}

bool WordsFieldBehaviour::IsSelected(const WordCard& card) const {
    return std::ranges::any_of(_selectedWordCards, [&](const auto& chosen) { return chosen.TryGet() == &card; });
}

bool WordsFieldBehaviour::IsSentenceComplete() const {
    std::vector<WordType> chosen;
    for (const auto& card : _selectedWordCards)
        if (card) chosen.push_back(card->Type());
    return _order.IsComplete(chosen);
}

// The card joins the chosen list before the lighting changes, because SetWordTypeEnabled passes
// over chosen cards and would otherwise dim this one. For Article then Noun, choosing an article
// lights the nouns and dims the other articles; choosing a noun leaves no next kind, so just the
// other nouns are dimmed.
void WordsFieldBehaviour::SetWordCardSelected(WordCard& card) {
    _order.Select(card.Type());
    _selectedWordCards.emplace_back(&card);
    WordType next = _order.Next();
    if (next != WordType::None) {
        SetWordTypeEnabled(next);
        return;
    }
    for (const auto& other : _wordCards)
        if (other && other.TryGet() != &card && other->Type() == card.Type()) other->SetEnabled(false);
}

void WordsFieldBehaviour::SetWordTypeEnabled(WordType type) {
    for (const auto& card : _wordCards)
        if (card && !IsSelected(card.Get())) card->SetEnabled(card->Type() == type);
}

// Returns the first match in dealing order, or null when each matching card is already chosen.
WordCard* WordsFieldBehaviour::GetNotSelectedWordCard(WordType type) const {
    for (const auto& card : _wordCards)
        if (card && Covers(type, card->Type()) && !IsSelected(card.Get())) return card.TryGet();
    return nullptr;
}

// In a layout of Article, Noun, Verb, ArticleAn finds slot 0 and Verb slot 2. A kind without a
// slot, a layout with too few transforms and an empty transform all throw, so a returned position
// belongs to a real slot.
glm::vec2 WordsFieldBehaviour::GetWordTypeHolderPosition(WordType type) const {
    if (!_currentWordsPlaceholdersData) throw std::logic_error("The word field has no slot layout yet");
    int slot = SlotOf(_currentWordsPlaceholdersData->WordsSequence, type);
    const auto& slots = _currentWordsPlaceholdersData->Transforms;
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size() || !slots[static_cast<size_t>(slot)])
        throw std::invalid_argument(fmt::format("The slot layout holds no WordType {}", engine::EnumName(type)));
    return glm::vec2(slots[static_cast<size_t>(slot)]->GetTransform().Position());
}

engine::Task<> WordsFieldBehaviour::ReturnSelectedCardsOnPlaceAsync(std::function<void()> done) {
    // Works on a copy, so changes to the member during the wait don't alter which cards come home.
    auto chosen = _selectedWordCards;
    for (const auto& card : chosen)
        if (card) engine::DoScale(card->MainSpriteRendererTransform(), 0.0f, ReturnSeconds)->SetTarget(card->Owner());
    co_await engine::Delay(ReturnSeconds);
    for (const auto& card : chosen) {
        if (!card) continue;
        auto& picture = card->MainSpriteRendererTransform();
        // The jump home happens after the shrinking time, so the picture isn't seen travelling.
        // The callback runs once the sequence is cleared and the cards are lit, while the pictures
        // are still growing back.
        picture.SetLocalPosition(glm::vec3(0));
        card->SetDefaultSortingOrder();
        engine::DoScale(picture, 1.0f, ReturnSeconds)->SetTarget(card->Owner());
    }
    ResetSequence();
    for (const auto& card : _wordCards)
        if (card) card->SetEnabled(true);
    if (done) done();
}

// On equal distances the lower index wins. An empty list would give 0, but Initialize insists on
// twelve places.
int WordsFieldBehaviour::FindClosestWordPositionIndex(glm::vec3 point) const {
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t place = 0; place < _wordsPositions.size(); ++place) {
        float distance = glm::distance(point, _wordsPositions[place]->GetTransform().Position());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(place);
        }
    }
    return best;
}

glm::vec3 WordsFieldBehaviour::PlacePosition(int place) const {
    return _wordsPositions[static_cast<size_t>(place)]->GetTransform().Position();
}

// Replaces the chosen cards' words and refills the grid. Places aren't stored with the cards but
// read from their positions, so cards must be at rest on their places when this starts, and the
// reading has to precede the move to the spawn point.
engine::Task<> WordsFieldBehaviour::UpdateWordFieldAsync() {
    std::vector<engine::Handle<WordCard>> cards;
    std::vector<int> places;
    for (const auto& card : _wordCards) {
        if (!card) continue;
        cards.push_back(card);
        places.push_back(FindClosestWordPositionIndex(card->GetTransform().Position()));
    }
    // Indexes into the local list, kept in tap order because PlanRefill hands out the free cells
    // in that order.
    std::vector<int> chosen;
    for (const auto& selected : _selectedWordCards)
        for (size_t i = 0; i < cards.size(); ++i)
            if (cards[i] == selected) chosen.push_back(static_cast<int>(i));
    const glm::vec3 spawn = _wordsSpawnPoint->GetTransform().Position();

    // The chosen cards shrink away and wait above the field.
    for (int index : chosen) {
        auto card = cards[static_cast<size_t>(index)];
        auto hide = engine::DoScale(card->GetTransform(), 0.0f, HideSeconds);
        hide->SetTarget(card->Owner());
        hide->OnComplete([card, spawn] {
            if (!card) return;
            card->GetTransform().SetPosition(spawn);
            card->GetTransform().SetLocalScale(glm::vec3(1));
        });
    }
    co_await engine::Delay(StepPause);
    for (int index : chosen) {
        auto& card = cards[static_cast<size_t>(index)];
        // The kind stays and only the word is drawn anew, so the number of cards of each kind is
        // the same after a refill.
        if (card) SetCardData(card.Get(), card->Type());
    }
    for (const auto& card : cards)
        if (card) card->Reset();

    // plan[i] is the new place of card i. With cards 0 to 11 on their own places and 10, 4, 2
    // chosen, card 0 falls to 4 and card 6 to 10, then the chosen ones go to 0, 2 and 6.
    std::vector<int> plan = PlanRefill(places, chosen);
    std::vector<bool> isChosen(cards.size(), false);
    for (int index : chosen) isChosen[static_cast<size_t>(index)] = true;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (isChosen[i] || !cards[i] || plan[i] == places[i]) continue;
        engine::DoMove(cards[i]->GetTransform(), PlacePosition(plan[i]), FallSeconds)->SetTarget(cards[i]->Owner());
    }
    co_await engine::Delay(StepPause);

    _host->PlayEffect(engine::EnumKey(CandyWordsAudioEnum::Tap_3));
    for (int index : chosen) {
        auto& card = cards[static_cast<size_t>(index)];
        if (!card) continue;
        glm::vec3 target = PlacePosition(plan[static_cast<size_t>(index)]);
        // Starts at the target's column and the spawn point's height, so the card drops straight
        // down. For place 6 that is the third column.
        card->GetTransform().SetPosition({target.x, spawn.y, 0});
        engine::DoMove(card->GetTransform(), target, FallSeconds)->SetTarget(card->Owner());
    }
    co_await engine::Delay(StepPause);
    // The selection is cleared only now, so until the new cards have been sent down they still
    // count as chosen and SetWordTypeEnabled leaves them alone.
    ResetSequence();
    co_await engine::Delay(ResetPause);
}

// Can run before Initialize or SetLevelData, as the pool and the layout are both tested. The
// level's words and chosen layout are kept; the order of kinds starts afresh with the next
// ResetSequence.
void WordsFieldBehaviour::Reset() {
    if (_wordsFactory) _wordsFactory->ReturnAllItemsToPool();
    _wordCards.clear();
    _selectedWordCards.clear();
    if (_currentWordsPlaceholdersData)
        for (const auto& slot : _currentWordsPlaceholdersData->Transforms)
            if (slot) slot->SetActive(false);
}

}  // namespace games::candy_words
