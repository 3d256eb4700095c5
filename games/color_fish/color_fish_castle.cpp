/*
 * Recolours the castle part by part and finally swaps it for an overlay copy. InitializeCastle
 * paints the parts in the given colours and resets the part index, StartGamePlayAsync then takes
 * the colours away in turn, and each OnFishEnteredCastle restores the part at the index and moves
 * on. InitializeData should come first: without settings the restoring steps leave the colours as
 * they are.
 */
#include "games/color_fish/color_fish_castle.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"

#include <stdexcept>

namespace games::color_fish {

void CastleParts::Fields(engine::FieldTable<CastleParts>& t) {
    t.Add("castlePartHolder", &CastleParts::CastlePartHolder).Required();
    t.Add("lightParts", &CastleParts::LightParts);
    t.Add("mediumParts", &CastleParts::MediumParts);
    t.Add("darkParts", &CastleParts::DarkParts);
}

// Empty sprite slots are skipped, so a part may have gaps in its lists.
void CastleParts::SetColors(const CastleColors& colors) const {
    for (const auto& sprite : LightParts)
        if (sprite) sprite->style.tint = colors.LightColor;
    for (const auto& sprite : MediumParts)
        if (sprite) sprite->style.tint = colors.MediumColor;
    for (const auto& sprite : DarkParts)
        if (sprite) sprite->style.tint = colors.DarkColor;
}

void CastleBehaviour::Fields(engine::FieldTable<CastleBehaviour>& t) {
    t.Add("castleParts", &CastleBehaviour::_castleParts).Required();
    t.Add("colorChangeParticles", &CastleBehaviour::_colorChangeParticles).Required();
    t.Add("startCastleColors", &CastleBehaviour::_startCastleColors).Required();
    t.Add("flagParts", &CastleBehaviour::_flagParts);
    t.Add("castleHolder", &CastleBehaviour::_castleHolder).Required();
    t.Add("overlayCastleHolder", &CastleBehaviour::_overlayCastleHolder).Required();
    t.Add("overlayCastleParts", &CastleBehaviour::_overlayCastleParts).Required();
}

void CastleBehaviour::OnCreated() {
    // GetCastlePartPosition subtracts one from the number of parts, which would wrap around for an
    // empty list.
    if (_castleParts.empty()) throw std::invalid_argument("The colour fish castle has no parts");
    // Effects are matched to parts by index, so each part needs an entry of its own; surplus
    // effects are simply not used.
    if (_colorChangeParticles.size() < _castleParts.size())
        throw std::invalid_argument("The colour fish castle has fewer colour-change effects than parts");
}

void CastleBehaviour::InitializeData(engine::Handle<core::audio::AudioController> audio,
                                     std::shared_ptr<MiniGameSettings> settings) {
    _audioController = std::move(audio);
    _gameSettings = std::move(settings);
}

void CastleBehaviour::InitializeCastle(const CastleColors& colors) {
    _castleHolder->SetActive(true);
    _activeCastlePartIndex = 0;
    auto& overlay = _overlayCastleHolder->GetTransform();
    // The overlay waits at zero scale on the castle's own position, ready to replace it at the
    // finish.
    overlay.SetLocalScale(glm::vec3(0));
    overlay.SetPosition(_castleHolder->GetTransform().Position());
    for (const auto& part : _castleParts) part.SetColors(colors);
    // Flags take the medium tone here and are not in the intro's loop, which repaints parts only.
    for (const auto& flag : _flagParts)
        if (flag) flag->style.tint = colors.MediumColor;
}

void CastleBehaviour::PlayPartParticles(size_t index) {
    // An index past the list or an empty slot means no effect, not an error.
    if (index >= _colorChangeParticles.size() || !_colorChangeParticles[index]) return;
    auto& particles = *_colorChangeParticles[index];
    // The colour is set before Play so that the burst starts in the level's medium tone.
    if (_gameSettings) particles.startColor = _gameSettings->Castle.MediumColor;
    particles.Owner().SetActive(true);
    particles.Play();
}

engine::Task<> CastleBehaviour::StartGamePlayAsync() {
    co_await engine::Delay(IntroDelay);
    for (size_t i = 0; i < _castleParts.size(); ++i) {
        // The burst starts one step ahead of the colour change, which then happens while particles
        // are flying. Four parts would take 0.5 + 4 × 0.15 = 1.1 s.
        PlayPartParticles(i);
        co_await engine::Delay(PartStep);
        _castleParts[i].SetColors(_startCastleColors);
    }
}

std::vector<glm::vec3> CastleBehaviour::GetCastlePartsPositions() const {
    std::vector<glm::vec3> positions;
    for (const auto& part : _castleParts) positions.push_back(part.CastlePartHolder->GetTransform().Position());
    return positions;
}

glm::vec3 CastleBehaviour::GetCastlePartPosition() const {
    // After the last fish the index equals the number of parts, so it is clamped: with 5 parts,
    // index 5 gives the part at 4.
    size_t index = std::min(static_cast<size_t>(std::max(_activeCastlePartIndex, 0)), _castleParts.size() - 1);
    return _castleParts[index].CastlePartHolder->GetTransform().Position();
}

void CastleBehaviour::OnFishEnteredCastle() {
    // Fish beyond the number of parts change nothing, and the index stops at that number.
    if (_activeCastlePartIndex >= static_cast<int>(_castleParts.size())) return;
    if (_gameSettings) _castleParts[static_cast<size_t>(_activeCastlePartIndex)].SetColors(_gameSettings->Castle);
    // Uses the index before it advances, so the effect plays on the part just painted.
    PlayPartParticles(static_cast<size_t>(_activeCastlePartIndex));
    ++_activeCastlePartIndex;
}

void CastleBehaviour::SetFishReaction() {
    if (_audioController)
        _audioController->PlaySound(engine::EnumKey(ColorFishAudioEnum::Water_Action),
                                    services::audio::AudioGroupType::Effects, false);
}

engine::Task<> CastleBehaviour::MoveCastleToFinishPositionAsync() {
    if (_gameSettings)
        for (const auto& part : _overlayCastleParts) part.SetColors(_gameSettings->Castle);
    _castleHolder->SetActive(false);
    auto& overlay = _overlayCastleHolder->GetTransform();
    // The overlay has kept zero scale since InitializeCastle. Taking the castle's scale makes it
    // appear where the castle has just been hidden, and the move starts from there.
    overlay.SetLocalScale(_castleHolder->GetTransform().LocalScale());
    auto move = engine::DoMove(overlay, FinishPosition, FinishSeconds);
    move->SetTarget(_overlayCastleHolder.Get());
    co_await *move;
}

}  // namespace games::color_fish
