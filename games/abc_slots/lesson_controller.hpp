#pragma once
// LessonController: one letter slots lesson. It shows the word with its missing letter as a slot,
// deals the missing letter and two others of the lesson's alphabet onto the side panel, flies the
// right letter into the slot once it is dragged there, and then finishes the lesson: the tip, the
// lesson's voice lines, the outlined word, the panel going out and the lesson's character walking
// in, after which OnLessonCompleted is raised.

#include "core/play_counters/letters_storage.hpp"
#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/pools/pools.hpp"
#include "games/abc_slots/abc_lesson_data.hpp"
#include "games/abc_slots/abc_lesson_object.hpp"
#include "games/abc_slots/abc_lesson_word.hpp"
#include "games/abc_slots/abc_puzzle_piece.hpp"
#include "games/elements/effects/particle_player.hpp"
#include "games/elements/puzzle/pieces_panel.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/learning/authored_alphabet.hpp"
#include "games/framework/scene/game_services.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games::abc_slots {

class LessonController final : public engine::Component {
public:
    static constexpr float DefaultInstallationSpeed = 15;
    static constexpr int PiecesOnPanel = 3;
    static constexpr float WordGrowDelay = 1;
    static constexpr float WordGrowSeconds = 1;
    static constexpr float TipFadeSeconds = 1;
    static constexpr float OutlineSeconds = 1;
    // Reported once the panel has arrived on the session's first level.
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};

    static void Fields(engine::FieldTable<LessonController>& t);

    // At every level start: the game, its particles and the touches the lesson switches. The
    // pieces' pool is made on the first call; each call deals a fresh colour deck.
    void Initialize(engine::Handle<GamePartHost> host, engine::Handle<effects::ParticlePlayer> particles,
                    engine::Handle<ITouchController> touches);
    // Builds the lesson: the word and its slot now, the pieces, the word growing in and the panel
    // sliding in after. On the session's first level the touches stay off until a hint (or, when
    // none answers, the lesson itself) switches them on.
    void CreateLesson(const AbcLessonData& lesson, bool firstLaunch);
    // Clears the lesson before the next one.
    void Reset();

    bool SelectedLetterIsCorrect(const ABCPuzzlePiece* piece) const;
    // The right letter, with its centre inside the slot.
    bool IsLetterFitToSlot(const ABCPuzzlePiece* piece) const;
    // Flies the dragged letter into the slot and finishes the lesson.
    void InstallLetter(ABCPuzzlePiece& piece);
    // The tutorial has carried the letter to the slot: it is installed where it lies.
    void InstallLetterTutorial(ABCPuzzlePiece& piece);
    // Names the letter of a piece sent back.
    void WrongLetterInstalled(const ABCPuzzlePiece& piece);
    // The letters take touches, and the hints count their mis-taps.
    void SetTouchesEnabled(bool enabled);
    // No hint can show: the letter is in, or the right piece is missing, placed or pulsing.
    bool CannotShowHelper() const;

    engine::Event<>& OnLessonCompleted() noexcept { return _onLessonCompleted; }

    glm::vec3 LetterDefaultScale() const noexcept { return _letterDefaultScale; }
    ABCPuzzlePiece* CorrectLetter() const { return _correctLetter.TryGet(); }
    const AbcLessonWord& Word() const noexcept { return _word; }
    AbcLessonWord& Word() noexcept { return _word; }
    engine::SceneObject* HelperHand() const { return _helperHand.TryGet(); }
    bool IsLetterInstalled() const noexcept { return _isLetterInstalled; }
    bool IsPrepared() const noexcept { return _isPrepared; }
    // The panel stands at its shown point, its letters at rest on it.
    bool IsPanelShown() const;
    // The pieces dealt this lesson, top first.
    const std::vector<engine::Handle<ABCPuzzlePiece>>& Pieces() const noexcept { return _pieces; }
    AbcSpineLessonObject* LessonObject() const { return _lessonObject.TryGet(); }
    engine::TextRenderer& Tip() const { return _lessonTipText.Get(); }
    float TipAlpha() const { return _lessonTipFade->alpha; }
    puzzle::PiecesPanel& Panel() const { return _piecesPanel.Get(); }
    const core::play_counters::LettersStorage& Letters() const;

    // The letters the panel offers beside the missing one: two of the alphabet, drawn without
    // the first occurrence of the missing letter and without each other.
    static std::vector<std::string> DrawDistractors(const std::string& alphabet, const std::string& missing, int count);

protected:
    // Makes the letters storage of the authored alphabets; throws without an English one.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Task<> PrepareLessonAsync(LetterColor lessonColour, bool firstLaunch);
    engine::Task<> GrowWordAsync();
    engine::Task<> FlyIntoSlotAsync(engine::Handle<ABCPuzzlePiece> piece);
    engine::Task<> FinishLessonAsync();
    engine::Task<> SpeakLessonAsync(std::vector<engine::EnumKey> keys);
    void SetLessonTipAlpha(float alpha, float duration);
    void PlaceInSlot(ABCPuzzlePiece& piece);
    void OnInstalled(ABCPuzzlePiece& piece, glm::vec3 at);
    void PlaySound(engine::EnumKey clip);
    void DestroyLessonObject();
    float LengthOfVoice(engine::EnumKey key);

    // Authored.
    AbcLessonWord _word;
    std::string _slotFont;
    std::string _slotMaterial;
    glm::vec4 _slotColor{1};
    glm::vec4 _tipTextColor{1};
    std::string _slotFontOpenTag;
    std::string _slotFontCloseTag;
    engine::Handle<engine::SceneObject> _letterPrefab;
    std::vector<AuthoredAlphabet> _alphabets;
    float _installationSpeed = DefaultInstallationSpeed;
    engine::Handle<puzzle::PiecesPanel> _piecesPanel;
    std::vector<LetterColor> _availableLettersColors;
    engine::Handle<engine::TextRenderer> _lessonTipText;
    // The tip's colours are its own tags': it fades as a group.
    engine::Handle<engine::CanvasGroup> _lessonTipFade;
    // Shows the lesson's picture beneath the word.
    engine::Handle<engine::SpriteRenderer> _wordPicture;
    glm::vec2 _lettersShadowOffset{0.4f, -0.4f};
    engine::Handle<engine::SceneObject> _helperHand;
    // Where each lesson's character waits, by the name its lesson gives.
    engine::Handle<engine::SceneObject> _lessonObjects;

    engine::Handle<GamePartHost> _host;
    engine::Handle<effects::ParticlePlayer> _particles;
    engine::Handle<ITouchController> _touches;
    std::optional<core::play_counters::LettersStorage> _letters;
    std::unique_ptr<foundation::PoolFactory> _poolFactory;
    std::optional<foundation::RandomList<LetterColor>> _randomLetterColors;
    std::optional<AbcLessonData> _lessonData;
    engine::Handle<AbcSpineLessonObject> _lessonObject;
    engine::ListenerId _soundListener = 0;
    engine::Handle<ABCPuzzlePiece> _correctLetter;
    std::vector<engine::Handle<ABCPuzzlePiece>> _pieces;
    glm::vec3 _letterDefaultScale{1};
    bool _isLetterInstalled = false;
    bool _isPrepared = false;
    engine::Ref<engine::Tween> _tipFade;
    engine::Ref<engine::Tween> _flight;
    engine::Event<> _onLessonCompleted;
};

}  // namespace games::abc_slots
