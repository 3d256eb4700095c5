#pragma once
// The letters task of a story: the words of a text of the story as buttons, and a voice asking for
// every word with a letter drawn from the slide's list. One right word is the worked example, its
// letter coloured from the start and marked found once the task was shown. A right tap colours the
// word and every one of its letters; a wrong tap marks it and is counted. When every right word is
// found the words shrink away and the slide ends.

#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/short_stories/choice_slides.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games::short_stories {

inline constexpr const char* ChoseRightLetterSlideWrongActionsKey = "ChoseRightLetterSlideWrongActions";

// One word button of the letters task.
class WordHolder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<WordHolder>& t);

    void Initialize(const std::string& text, const std::string& letter);
    // The word holds the letter, in either case, whatever its tags.
    bool IsChoiceRight() const;
    // Colours the first letter to find in the visible text.
    void HighlightRightLetter();
    // Marks the word chosen: every letter to find coloured, the right or wrong colours, no more
    // taps.
    void SetChoice();

    engine::Button& Button() const { return _button.Get(); }
    const std::string& Text() const { return _word; }

private:
    engine::Handle<engine::Button> _button;
    engine::Handle<engine::UiImage> _outline;
    engine::Handle<engine::UiImage> _background;
    engine::Handle<engine::UiText> _textHolder;
    glm::vec4 _rightOutlineColor{0.3f, 0.75f, 0.3f, 1};
    glm::vec4 _rightBackgroundColor{0.85f, 1, 0.85f, 1};
    glm::vec4 _rightTextColor{0.1f, 0.35f, 0.1f, 1};
    glm::vec4 _wrongOutlineColor{0.9f, 0.3f, 0.3f, 1};
    glm::vec4 _wrongBackgroundColor{1, 0.85f, 0.85f, 1};
    glm::vec4 _wrongTextColor{0.5f, 0.15f, 0.15f, 1};
    glm::vec4 _letterHighlightColor{0.95f, 0.45f, 0.1f, 1};

    std::string _word;
    std::string _characterToLook;
};

class ChoseRightLetterSlide final : public AnswerTaskSlide {
public:
    static constexpr float HideDelay = 0.5f;
    static constexpr float HideWordSeconds = 0.35f;
    static constexpr float HandPulseSize = 1.1f;

    static void Fields(engine::FieldTable<ChoseRightLetterSlide>& t);

    void Initialize(std::shared_ptr<const BaseSlideData> slideData, engine::Handle<GameHints> hints,
                    bool isFirstLevelInSession, Language language) override;

    // For the player and tests.
    const std::vector<engine::Handle<WordHolder>>& WordHolders() const noexcept { return _wordHolders; }
    int RightWordsCount() const noexcept { return _rightWordsCount; }
    int RightWordsFound() const noexcept { return _rightWordsFound; }
    const LetterToFindData& CurrentLetter() const { return _currentLetterToFindData; }
    // The right word not found yet that the hints show: the first in text order.
    WordHolder* HintTarget() const;

protected:
    engine::Task<> PopInAnswersAsync() override;
    void OnTaskShown() override;
    bool TapsWhenRead() const override { return false; }
    engine::SceneObject* HintedAnswer() const override;
    float HandPressScale() const override { return HandPulseSize; }
    void OnDestroyed() override;

private:
    void OnWordHolderClicked(int index);
    engine::Task<> HideWordsAsync();

    engine::Handle<engine::SceneObject> _wordHolderPrefab;
    engine::Handle<engine::SceneObject> _wordHolderParent;

    std::vector<engine::Handle<WordHolder>> _wordHolders;
    std::optional<foundation::PlayerPrefsInt> _wrongActionAmount;
    std::shared_ptr<const ChoseRightLetterSlideData> _data;
    LetterToFindData _currentLetterToFindData;
    int _rightWordsCount = 0;
    int _rightWordsFound = 0;
    int _highlightedWordIndex = -1;
    bool _exampleCounted = false;
    bool _hiding = false;
    std::vector<engine::ListenerId> _clicked;
};

}  // namespace games::short_stories
