#pragma once
// The board both picture puzzles build each level on: the difficulty's grid, the level's picture
// shown in the source image, its cut into pieces laid exactly over it, the size of one cell on
// the screen, and the completion once every piece is installed. Each game derives its mechanics
// from it: the jigsaw's waiting places and drop test, the rotating picture's shuffle and turns.

#include "engine/data/field_table.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "games/elements/puzzle/procedural_puzzle_generator.hpp"
#include "games/framework/data/game_enums.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace games::puzzle {

// One difficulty's cut: columns in x, rows in y. The jigsaw also reads how many pieces wait at
// once, the rotating picture the seconds of each turn of its shuffle.
struct PuzzleDifficultySettings {
    DifficultyType Difficulty = DifficultyType::Easy;
    glm::vec2 Size{2, 2};
    int ItemsCountInBar = 3;
    float PieceShuffleDuration = 0.3f;
    static void Fields(engine::FieldTable<PuzzleDifficultySettings>& t);
    glm::ivec2 Cells() const { return glm::ivec2(glm::round(Size)); }
};

// `Piece`: the game's piece component; `Generator`: its cutter.
template <class Piece, class Generator = ProceduralPuzzleGenerator>
class PuzzleController : public engine::Component {
public:
    using PieceList = std::vector<engine::Handle<Piece>>;

    static void Fields(engine::FieldTable<PuzzleController>& t) {
        t.Add("imagePixelPerUnit", &PuzzleController::_imagePixelPerUnit);
        t.Add("sourceImage", &PuzzleController::_sourceImage).Required();
        t.Add("puzzleGenerator", &PuzzleController::_puzzleGenerator).Required();
        t.Add("difficultySettings", &PuzzleController::_difficultySettings).Required();
    }

    // The width of one cell on the screen: the first piece's width in its own units times the
    // picture's scale in the world. The jigsaw shrinks the picture's parent once it is cut, the
    // rotating picture does not scale it; the particles are sized with this.
    float GetCellSize() const {
        if (_puzzlePieces.empty() || !_puzzlePieces.front()) return 0;
        return _puzzlePieces.front()->Size().x * _sourceImage->GetTransform().LossyScale().x;
    }

    engine::Event<>& Completed() noexcept { return _completed; }

    // For players and tests.
    const PieceList& Pieces() const noexcept { return _puzzlePieces; }
    const PuzzleDifficultySettings& CurrentDifficultySettings() const noexcept { return _currentDifficultySettings; }
    engine::SpriteRenderer& SourceImage() const { return *_sourceImage; }

    // Authored.
    int _imagePixelPerUnit = 100;
    engine::Handle<engine::SpriteRenderer> _sourceImage;
    engine::Handle<Generator> _puzzleGenerator;
    std::vector<PuzzleDifficultySettings> _difficultySettings;

protected:
    // Takes the difficulty's settings. Throws std::invalid_argument, naming the `puzzle`, when
    // none are for it.
    void SelectDifficulty(DifficultyType difficulty, std::string_view puzzle) {
        auto settings = std::find_if(_difficultySettings.begin(), _difficultySettings.end(),
                                     [difficulty](const auto& entry) { return entry.Difficulty == difficulty; });
        if (settings == _difficultySettings.end())
            throw std::invalid_argument(
                fmt::format("The {} has no settings for the difficulty {}", puzzle, engine::EnumName(difficulty)));
        _currentDifficultySettings = *settings;
    }

    // Shows the picture whole, centred, at the board's pixels a unit, and cuts it into the
    // selected grid over a few frames.
    engine::Task<> ShowAndCutAsync(engine::Ref<engine::Texture> picture) {
        _pictureSprite =
            engine::Sprite::Whole(std::move(picture), glm::vec2(0.5f), static_cast<float>(_imagePixelPerUnit));
        _sourceImage->sprite = _pictureSprite;
        _sourceImage->style.size.reset();
        _puzzlePieces =
            co_await _puzzleGenerator->template GenerateAsync<Piece>(_sourceImage, _currentDifficultySettings.Cells());
    }

    // Raises Completed when every piece is installed; true then.
    bool CompleteWhenAllInstalled() {
        bool all =
            !_puzzlePieces.empty() && std::all_of(_puzzlePieces.begin(), _puzzlePieces.end(),
                                                  [](const auto& each) { return each && each->IsPieceInstalled; });
        if (all) _completed.Raise();
        return all;
    }

    // The picture is let go with the level.
    void ReleasePicture() {
        _sourceImage->sprite = {};
        _pictureSprite = {};
    }

    PuzzleDifficultySettings _currentDifficultySettings;
    PieceList _puzzlePieces;
    engine::Ref<engine::Sprite> _pictureSprite;

private:
    engine::Event<> _completed;
};

}  // namespace games::puzzle
