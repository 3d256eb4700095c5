#pragma once
// The word field of candy words: twelve cards on four columns and three rows, and the row of the
// sentence's slots. It deals the cards, knows which kind of word comes next, sends the chosen
// pictures back after a mistake, and after a finished sentence deals its cards again: the cards
// above the gaps fall and the new ones drop in from above.

#include "engine/data/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/pools/pools.hpp"
#include "games/candy_words/candy_words_data.hpp"
#include "games/candy_words/word_card.hpp"
#include "games/candy_words/words_rules.hpp"
#include "games/framework/game/game_part_host.hpp"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace games::candy_words {

// One slot layout: the kinds it holds and the slot of each.
struct WordsPlaceholdersData {
    std::vector<WordType> WordsSequence;
    std::vector<engine::Handle<engine::SceneObject>> Transforms;
    static void Fields(engine::FieldTable<WordsPlaceholdersData>& t);
};

class WordsFieldBehaviour final : public engine::Component {
public:
    static constexpr float AppearSeconds = 0.6f;
    static constexpr float CreatePause = 1;
    static constexpr float ShowSeconds = 0.4f;
    static constexpr float ShowStep = 0.05f;
    static constexpr float LightPause = 0.5f;
    static constexpr float ReturnSeconds = 0.5f;
    static constexpr float HideSeconds = 0.3f;
    static constexpr float FallSeconds = 0.3f;
    static constexpr float StepPause = 0.35f;
    static constexpr float ResetPause = 0.5f;

    static void Fields(engine::FieldTable<WordsFieldBehaviour>& t);

    void Initialize(engine::Handle<GamePartHost> host);
    // Takes the level's word lists and difficulty and chooses the slot layout. Throws
    // std::invalid_argument when no layout holds the difficulty's kinds.
    void SetLevelData(const std::vector<const WordsData*>& words, const DifficultyDataStorage& difficulty);
    // Deals the twelve cards and lights the kinds the difficulty starts with.
    engine::Task<> ShowWordsAsync();
    // After a finished sentence: its cards go, the rest fall and new ones drop in.
    engine::Task<> UpdateWordFieldAsync();
    // After a mistake: every chosen picture goes home and every card lights; `done` then runs.
    engine::Task<> ReturnSelectedCardsOnPlaceAsync(std::function<void()> done);
    // Before the next level: the cards go back to the pool and the slots hide.
    void Reset();

    WordType GetNextWordType() const { return _order.Next(); }
    bool IsOrderValid(WordType type) const { return _order.IsOrderValid(type); }
    bool IsFirstItemInOrder() const { return _order.IsFirstItemInOrder(); }
    bool IsSentenceComplete() const;
    void SetWordCardSelected(WordCard& card);
    // The first card the kind covers that is not chosen; null when none is.
    WordCard* GetNotSelectedWordCard(WordType type) const;
    // Where a picture of the kind sits in the sentence (world x and y).
    glm::vec2 GetWordTypeHolderPosition(WordType type) const;

    const std::vector<engine::Handle<WordCard>>& SelectedWordCards() const noexcept { return _selectedWordCards; }
    const std::vector<engine::Handle<WordCard>>& Cards() const noexcept { return _wordCards; }
    // The place a card stands nearest to.
    int FindClosestWordPositionIndex(glm::vec3 point) const;
    glm::vec3 PlacePosition(int place) const;

protected:
    void OnDestroyed() override;

private:
    engine::Task<> CreateWordsAsync();
    void ResetSequence();
    void SetWordTypeEnabled(WordType type);
    void SetCardData(WordCard& card, WordType type);
    foundation::RandomList<WordWithAudioData>* WordsOf(WordType type, bool exact);
    bool IsSelected(const WordCard& card) const;

    // Authored.
    engine::AssetRef<WordsSpritesDataStorages> _wordsSpritesDataStorages;
    std::vector<WordsPlaceholdersData> _wordsPlaceholdersData;
    std::vector<engine::Handle<engine::SceneObject>> _wordsPositions;
    engine::Handle<engine::SceneObject> _wordCardPrefab;
    engine::Handle<engine::SceneObject> _wordsSpawnPoint;

    engine::Handle<GamePartHost> _host;
    std::unique_ptr<foundation::PoolFactory> _wordsFactory;
    const DifficultyDataStorage* _difficulty = nullptr;
    std::vector<WordType> _dataTypes;
    std::vector<std::pair<WordType, foundation::RandomList<WordWithAudioData>>> _wordsDataByType;
    const WordsPlaceholdersData* _currentWordsPlaceholdersData = nullptr;
    SentenceOrder _order;
    std::vector<engine::Handle<WordCard>> _wordCards;
    std::vector<engine::Handle<WordCard>> _selectedWordCards;
};

}  // namespace games::candy_words
