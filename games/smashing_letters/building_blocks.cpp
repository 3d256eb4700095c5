/*
 * Letters the blocks of a building and varies their look. The factory picks a placer from the
 * building type; the placer sorts the blocks into rows by world height, draws one position in each
 * row for the asked letter and fills the others from the dealer it is handed. Before a row is
 * lettered, its blocks with an appearance changer take a new colour and grain. The positions drawn
 * so far are kept in the placer for the length of one call, because the choice in the last row
 * depends on them.
 */
#include "games/smashing_letters/building_blocks.hpp"

#include "engine/scene/scene_object.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <stdexcept>

namespace games::smashing_letters {

void BlockDataHolder::Fields(engine::FieldTable<BlockDataHolder>& t) {
    t.Add("text", &BlockDataHolder::_text).Required();
}

void BlockDataHolder::SetData(std::string character) {
    _character = std::move(character);
    _text->Label().SetText(_character);
}

engine::Transform& BlockDataHolder::CharacterTransform() const { return _text->GetTransform(); }

// Only the alpha of the label changes: Character() still returns the letter afterwards, so
// comparing blocks by letter goes on working.
void BlockDataHolder::HideCharacter() {
    auto settings = _text->Label().Settings();
    settings.color.a = 0;
    _text->Label().SetSettings(settings);
}

void BuildingBlockColor::Fields(engine::FieldTable<BuildingBlockColor>& t) {
    t.Add("blockColor", &BuildingBlockColor::BlockColor).Required();
    t.Add("woodTextureColor", &BuildingBlockColor::WoodTextureColor).Required();
}

void BuildingBlockAppearanceChanger::Fields(engine::FieldTable<BuildingBlockAppearanceChanger>& t) {
    t.Add("renderer", &BuildingBlockAppearanceChanger::_renderer).Required();
    t.Add("spriteMask", &BuildingBlockAppearanceChanger::_spriteMask).Required();
    t.Add("color", &BuildingBlockAppearanceChanger::_color).Required();
    t.Add("woodTexture", &BuildingBlockAppearanceChanger::_woodTexture).Required();
    t.Add("woodTextureMaxOffset", &BuildingBlockAppearanceChanger::_woodTextureMaxOffset);
    t.Add("minimumWoodTextureRotation", &BuildingBlockAppearanceChanger::_minimumWoodTextureRotation);
    t.Add("maximumWoodTextureRotation", &BuildingBlockAppearanceChanger::_maximumWoodTextureRotation);
}

void BuildingBlockAppearanceChanger::OnCreated() {
    // UpdateAppearance indexes into this list without a check of its own, so an empty list has to
    // be stopped here.
    if (_color.empty()) throw std::invalid_argument("A building block needs at least one colour");
}

void BuildingBlockAppearanceChanger::UpdateAppearance() {
    auto& grain = _woodTexture->GetTransform();
    grain.SetLocalScale(glm::vec3(1));
    glm::vec3 blockScale = GetTransform().LossyScale();
    // The grain gets the reciprocal of the block's scale: 0.5 on an axis gives 2, and 2 gives 0.5.
    // An axis of scale zero gives 1 in place of a division by zero.
    auto inverse = [](float scale) { return scale != 0 ? 1 / scale : 1.0f; };
    grain.SetLocalScale({inverse(blockScale.x), inverse(blockScale.y), inverse(blockScale.z)});
    _spriteMask->sprite = _renderer->sprite;
    // One entry supplies both tints, so a block colour is never combined with the wood colour of
    // another entry.
    const auto& colour =
        _color[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int>(_color.size())))];
    _currentColor = colour.BlockColor;
    _renderer->style.tint = colour.BlockColor;
    _woodTexture->style.tint = colour.WoodTextureColor;
    // The shift goes either way on each axis: a maximum of 0.2 allows -0.2 to 0.2, and the default
    // of zero leaves the grain centred.
    grain.SetLocalPosition({foundation::PelloRandom::Range(-_woodTextureMaxOffset.x, _woodTextureMaxOffset.x),
                            foundation::PelloRandom::Range(-_woodTextureMaxOffset.y, _woodTextureMaxOffset.y), 0});
    float degrees = foundation::PelloRandom::Range(_minimumWoodTextureRotation, _maximumWoodTextureRotation);
    grain.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

// Heights 1.004, 2.0 and 0.996 round to 1.00, 2.00 and 1.00, giving the rows {0, 2} and {1}.
// Comparing doubles for equality works here because equal hundredths come out of the same
// division.
std::vector<std::vector<size_t>> ThreeCharacterPlacer::GroupRows(const std::vector<float>& heights) {
    std::vector<double> rowHeights;
    std::vector<std::vector<size_t>> rows;
    for (size_t i = 0; i < heights.size(); ++i) {
        // Halves round to even, so that a row is one row whichever side of a half its blocks sit.
        double rounded = std::nearbyint(static_cast<double>(heights[i]) * 100) / 100;
        auto found = std::ranges::find(rowHeights, rounded);
        if (found == rowHeights.end()) {
            rowHeights.push_back(rounded);
            rows.emplace_back();
            // The push_back above may move the storage and leave the old iterator dangling, so it
            // is taken afresh.
            found = rowHeights.end() - 1;
        }
        rows[static_cast<size_t>(found - rowHeights.begin())].push_back(i);
    }
    return rows;
}

// With three blocks and earlier positions {1, 1}, a 1 drawn for the last row is replaced by 0 or
// 2; after {0, 1} whatever is drawn stands. A building of a single row has no earlier positions
// and keeps its draw.
int ThreeCharacterPlacer::PickPosition(int count, const std::vector<int>& earlierPositions, bool lastRow) {
    int position = foundation::PelloRandom::Range(0, count);
    bool oneColumn = lastRow && !earlierPositions.empty() &&
                     std::ranges::all_of(earlierPositions, [position](int earlier) { return earlier == position; });
    // A row of one block has no other position to offer, so it keeps its draw even if that
    // completes a column.
    if (!oneColumn || count < 2) return position;
    std::vector<int> others;
    for (int i = 0; i < count; ++i)
        if (i != position) others.push_back(i);
    return foundation::ListExtensions::Random(others);
}

// A position counts along the order of `blocks`, not along x, so it stands for a column only if
// each row lists its blocks in the same direction. `others` must not deal the asked letter, or a
// row could carry it twice.
void ThreeCharacterPlacer::PlaceCharacters(foundation::RandomList<std::string>& others, const std::string& asked,
                                           const std::vector<BlockDataHolder*>& blocks) {
    _smashLettersRowIndexes.clear();
    std::vector<float> heights;
    heights.reserve(blocks.size());
    for (auto* block : blocks) heights.push_back(block->GetTransform().Position().y);
    auto rows = GroupRows(heights);
    for (size_t row = 0; row < rows.size(); ++row) {
        const auto& members = rows[row];
        for (size_t index : members)
            if (auto* look = blocks[index]->Owner().GetComponent<BuildingBlockAppearanceChanger>())
                look->UpdateAppearance();
        int position = PickPosition(static_cast<int>(members.size()), _smashLettersRowIndexes, row + 1 == rows.size());
        for (size_t i = 0; i < members.size(); ++i)
            blocks[members[i]]->SetData(static_cast<int>(i) == position ? asked : others.Get());
        _smashLettersRowIndexes.push_back(position);
    }
}

// The listed shapes share one placer because it finds the rows from the blocks' heights. Other
// values, None among them, throw, so a caller never receives a null placer.
std::unique_ptr<ICharacterPlacer> CharacterPlacerFactory::GetCharacterPlacer(BuildingType type) {
    switch (type) {
        case BuildingType::ThreeByThree:
        case BuildingType::FourByThree:
        case BuildingType::FiveByThree:
            return std::make_unique<ThreeCharacterPlacer>();
        default:
            break;
    }
    throw std::logic_error(
        fmt::format("Character placer not implemented for building type {}", engine::EnumName(type)));
}

}  // namespace games::smashing_letters
