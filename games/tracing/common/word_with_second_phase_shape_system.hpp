#pragma once
// A word traced twice, as the child's name is: the letters stand in one row scaled to the screen;
// in the first pass the game prepares and brings forward one letter at a time, in the second the
// child retraces every letter where it stands while grass or leaves grow along the strokes as the
// finger passes. The game decides when a letter moves, grows, is prepared and is done; this system
// lays the row out, traces, celebrates a finished letter, runs the hints and the decorations.

#include "engine/tasks/cancellation.hpp"
#include "games/tracing/common/word_shape_system.hpp"

#include <map>
#include <optional>
#include <vector>

namespace games::tracing {

PELLO_ENUM(SecondPhaseItemType, int32_t, Grass = 1, OakLeaves = 2, PinkLeave = 3)

// One letter of the row as it was made, at scale one.
struct RowLetter {
    glm::vec2 Size{0};  // sprite bounds, world units
    bool UpperCase = false;
    bool Descender = false;
    bool Raised = false;  // a letter whose template is marked to sit higher
};

struct RowPlacement {
    float Scale = 1;
    glm::vec2 Position{0};  // under the holder
};

struct RowLayout {
    float Scale = 1;  // of a capital; a small letter takes four fifths of it
    std::vector<RowPlacement> Letters;
    float HolderY = 0;
};

// Lays the letters side by side, half a unit of gap each, as large as the visible width (less two
// units) allows, between a tenth and 1.2; capitals and descenders stand on a shared baseline.
RowLayout LayOutRow(const std::vector<RowLetter>& letters, glm::vec2 screenPixels, float orthographicSize);
// The world width a row may take: the visible width less the two units the corners' buttons need.
float FreeRowWidth(glm::vec2 screenPixels, float orthographicSize);

class WordWithSecondPhaseShapeSystem final : public WordShapeSystem {
public:
    static constexpr float LetterPulseScale = 1.1f;
    static constexpr float GuideScale = 1.2f;  // of the letter's world scale
    // The guide's least world scale: a finger still holds it on the small letters of a long name
    // at 4:3, where the row stands smallest.
    static constexpr float MinGuideScale = 0.6f;
    static constexpr float RevealInterval = 0.1f;
    static constexpr float DecorationGrowTime = 0.2f;
    static constexpr int UnplacedEndSamples = 5;

    // One path's decorations, each with the scale it grows to, in placement order.
    struct PathDataInstantiatedObjects {
        std::vector<std::pair<engine::Handle<engine::SceneObject>, glm::vec3>> Objects;
    };
    struct SecondPhasePrefabsHolder {
        SecondPhaseItemType SecondPhasePrefabType = SecondPhaseItemType::Grass;
        engine::Handle<engine::SceneObject> Particle;  // follows the finger in the second pass
        std::vector<engine::Handle<engine::SpriteRenderer>> Prefabs;
        static void Fields(engine::FieldTable<SecondPhasePrefabsHolder>& t);
    };

    static void Fields(engine::FieldTable<WordWithSecondPhaseShapeSystem>& t);
    WordWithSecondPhaseShapeSystem() : WordShapeSystem(LetterPulseScale) {}

    // Makes the letters and lays out the row; none is prepared for tracing yet. The records'
    // offsets and size factors play no part, nor does the fill.
    void CreateShapes(const std::vector<PositionedShapeData>& shapes, engine::Ref<engine::Sprite> fill) override;
    // Samples the letter's strokes where it stands now and gives it the fill; letter 0 becomes current.
    void InitializeShape(int letterIndex, engine::Ref<engine::Sprite> fill);
    void SetPath() override;
    void CompletePath() override;
    void Complete() override;

    engine::Task<> ShowPlayerAsync();
    engine::Task<> PlayerOutAsync();
    // The finished letter pulses for `time` seconds, then the guide hides and the effect plays.
    engine::Task<> CompleteShapeAsync(float time);
    // The next letter current, or ShapesCompleted after the last.
    void CompleteShape();
    // Every letter fresh to retrace, with hidden decorations of one set drawn at random.
    void ActivateSecondPhase();

    // The guide traces the current stroke beside the help hand unless hidden meanwhile.
    engine::Task<> ShowTutorialAsync() override;
    engine::Task<> HideTutorialAsync();

    engine::Event<>& PathCompleted() { return _pathCompleted; }
    engine::SceneObject* SecondPhaseParticles() const { return _secondPhaseParticles.TryGet(); }
    const std::vector<engine::Handle<ShapeView>>& ShapeViews() const noexcept { return _shapes; }
    // The decorations of a letter, one entry per stroke; none before the second pass.
    const std::vector<PathDataInstantiatedObjects>* Decorations(const ShapeView& letter) const;
    // Grows what the current letter's progress has passed (all of it once the letter is done).
    void ShowSecondPhaseObjects();
    // Makes the hidden decorations of every letter from the set of that type.
    void PlaceSprites(SecondPhaseItemType type);

    std::vector<SecondPhasePrefabsHolder> _secondPhasePrefabsHolders;
    float _distanceBetweenSprites = 0.5f;
    float _randomRotation = 20;
    float _maxSize = 1;
    float _minSize = 0.6f;
    // A letter whose object name holds this mark sits twice its scale higher; empty for none.
    std::string _raisedLetterMark = "j";

protected:
    void OnDestroyed() override;

private:
    engine::Task<> RevealLoopAsync(engine::CancellationToken token);
    void StopReveal();
    float LetterWorldScale() const;

    std::map<const ShapeView*, std::vector<PathDataInstantiatedObjects>> _pathDataInstantiatedObjects;
    bool _isSecondPhase = false;
    engine::Handle<engine::SceneObject> _secondPhaseParticles;
    std::optional<engine::CancellationSource> _reveal;
    // Each demonstration gets its own, so that hiding one leaves the next free to run.
    std::optional<engine::CancellationSource> _tutorialCancellationTokenSource;
    engine::Event<> _pathCompleted;
};

}  // namespace games::tracing
