#pragma once
// The blocks of a building: the letter each carries, its random colour and wood grain, and the
// placer that gives every row of a building one asked letter among other letters.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_mask.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/smashing_letters/smashing_letters_enums.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace games::smashing_letters {

// The letter a block carries, written on it.
class BlockDataHolder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<BlockDataHolder>& t);

    // One letter, UTF-8.
    const std::string& Character() const noexcept { return _character; }
    void SetData(std::string character);
    engine::Transform& CharacterTransform() const;
    // Hides the letter (it keeps its place), once the building it stands on is done with.
    void HideCharacter();
    float CharacterAlpha() const { return _text->Label().Settings().color.a; }

private:
    engine::Handle<engine::TextRenderer> _text;
    std::string _character;
};

struct BuildingBlockColor {
    glm::vec4 BlockColor{1};
    glm::vec4 WoodTextureColor{1};
    static void Fields(engine::FieldTable<BuildingBlockColor>& t);
};

// Gives a block one of its colours and shifts and turns its grain, so that no two buildings look
// alike. The grain keeps its own size on blocks of any scale.
class BuildingBlockAppearanceChanger final : public engine::Component {
public:
    static void Fields(engine::FieldTable<BuildingBlockAppearanceChanger>& t);

    // Each time the block is lettered.
    void UpdateAppearance();
    glm::vec4 CurrentColor() const noexcept { return _currentColor; }

protected:
    // Refuses a block without colours.
    void OnCreated() override;

private:
    engine::Handle<engine::SpriteRenderer> _renderer;
    // Clips the grain to the block's own shape.
    engine::Handle<engine::SpriteMask> _spriteMask;
    std::vector<BuildingBlockColor> _color;
    engine::Handle<engine::SpriteRenderer> _woodTexture;
    glm::vec2 _woodTextureMaxOffset{0};
    float _minimumWoodTextureRotation = 0;
    float _maximumWoodTextureRotation = 0;
    glm::vec4 _currentColor{1};
};

class ICharacterPlacer {
public:
    virtual ~ICharacterPlacer() = default;
    // Letters the blocks: `others` deals the letters that are not asked.
    virtual void PlaceCharacters(foundation::RandomList<std::string>& others, const std::string& asked,
                                 const std::vector<BlockDataHolder*>& blocks) = 0;
};

// One asked letter in every row, never all in one column.
class ThreeCharacterPlacer final : public ICharacterPlacer {
public:
    void PlaceCharacters(foundation::RandomList<std::string>& others, const std::string& asked,
                         const std::vector<BlockDataHolder*>& blocks) override;

    // Indexes of the blocks of each row: blocks whose heights, rounded to hundredths, are equal, in
    // the order each row's first block comes.
    static std::vector<std::vector<size_t>> GroupRows(const std::vector<float>& heights);
    // The position of the asked letter in a row of `count` blocks; the last row avoids the position
    // every row before it took.
    static int PickPosition(int count, const std::vector<int>& earlierPositions, bool lastRow);

private:
    std::vector<int> _smashLettersRowIndexes;
};

class CharacterPlacerFactory final {
public:
    // Throws std::logic_error ("Character placer not implemented for building type None").
    static std::unique_ptr<ICharacterPlacer> GetCharacterPlacer(BuildingType type);
};

}  // namespace games::smashing_letters
