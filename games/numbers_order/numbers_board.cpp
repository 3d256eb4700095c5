/*
 * Draws the board's draggable numbers and the clouds they belong to. The sprite storage turns a
 * number into a list of digit pictures, and the Initialize methods take such lists and show them
 * in one of two layouts: a single central digit below 10, or a first and second digit from 10 up.
 * Both layouts together cover 0 to 99. Numbers and clouds remember their starting scale when
 * created, so that Reset can restore it after tweens have changed it.
 */
#include "games/numbers_order/numbers_board.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::numbers_order {

namespace {

// The offscreen park of a number that is not on the board.
constexpr glm::vec3 OffBoard{100, 0, 0};

void Show(const engine::Handle<engine::SpriteRenderer>& renderer, const engine::Ref<engine::Sprite>& sprite) {
    renderer->sprite = sprite;
}

}  // namespace

void NumberSprite::Fields(engine::FieldTable<NumberSprite>& t) {
    t.Add("character", &NumberSprite::character).Required();
    t.Add("sprite", &NumberSprite::sprite).Required();
}

void NumberSpritesStorage::Fields(engine::FieldTable<NumberSpritesStorage>& t) {
    t.Add("numberSprites", &NumberSpritesStorage::numberSprites).Required();
}

// Searches the entries in order, so the first match wins if a character is listed twice. Entries
// whose text is not exactly one char long are passed over. A missing picture throws instead of
// leaving a gap in the number.
engine::Ref<engine::Sprite> NumberSpritesStorage::GetSprite(char character) const {
    for (const auto& entry : numberSprites)
        if (entry.character.size() == 1 && entry.character[0] == character) return engine::ObjectOf(entry.sprite);
    throw std::invalid_argument(fmt::format("The digit pictures have none for \"{}\"", character));
}

// Gives the pictures in reading order: 12 becomes the pictures for 1 and 2, and 7 gives a list of
// one. The Initialize methods rely on this when they take the front and back of the list.
std::vector<engine::Ref<engine::Sprite>> NumberSpritesStorage::DigitsOf(int number) const {
    std::vector<engine::Ref<engine::Sprite>> digits;
    for (char character : std::to_string(number)) digits.push_back(GetSprite(character));
    return digits;
}

// --- a number ---

void NumberBehaviour::Fields(engine::FieldTable<NumberBehaviour>& t) {
    t.Add("firstDigit", &NumberBehaviour::_firstDigit).Required();
    t.Add("secondDigit", &NumberBehaviour::_secondDigit).Required();
    t.Add("centralDigit", &NumberBehaviour::_centralDigit).Required();
    t.Add("boxCollider2D", &NumberBehaviour::_boxCollider2D).Required();
}

void NumberBehaviour::OnCreated() { _startScale = GetTransform().LocalScale(); }

// Prepares the number without moving it: the rest position is only stored, for ReturnToPlace to
// use. For 12 the two side digits are active and the central one is not; for 7 it is the reverse.
void NumberBehaviour::Initialize(int number, const std::vector<engine::Ref<engine::Sprite>>& digits, int defaultLayer,
                                 glm::vec3 restPosition) {
    _startPositionOnScene = restPosition;
    _currentNumber = number;
    _defaultLayer = defaultLayer;
    SetLayer(defaultLayer);
    const bool twoDigits = number > 9;
    _firstDigit->Owner().SetActive(twoDigits);
    _secondDigit->Owner().SetActive(twoDigits);
    _centralDigit->Owner().SetActive(!twoDigits);
    // The layout is already switched at this point, so an empty list only leaves the earlier
    // pictures in place.
    if (digits.empty()) return;
    if (twoDigits) {
        Show(_firstDigit, digits.front());
        Show(_secondDigit, digits.back());
    } else {
        Show(_centralDigit, digits.front());
    }
}

// Parks the number out of view. Its value, pictures and layer stay until the next Initialize.
void NumberBehaviour::Reset() {
    GetTransform().SetPosition(OffBoard);
    GetTransform().SetLocalScale(_startScale);
}

void NumberBehaviour::SetLayer(int order) {
    _firstDigit->SetSortingOrder(order);
    _secondDigit->SetSortingOrder(order);
    _centralDigit->SetSortingOrder(order);
}

void NumberBehaviour::SetInteraction(bool interactable) { _boxCollider2D->SetEnabled(interactable); }

// An enabled collider is not enough: the number must also be active along with its parents.
bool NumberBehaviour::IsInteractable() const { return _boxCollider2D->Enabled() && Owner().ActiveInHierarchy(); }

// Moves at a set speed, so a longer way back takes longer. Interaction and the default layer come
// back only on arrival, which keeps a number that was disabled and raised by its caller that way
// during the flight. The handle guards against the number being destroyed before the move
// completes.
void NumberBehaviour::ReturnToPlace() {
    auto move = foundation::TweenExtensions::DoMoveWithSpeed(GetTransform(), _startPositionOnScene, ReturnSpeed);
    move->SetEase(engine::Ease::OutCubic);
    engine::Handle<NumberBehaviour> self(this);
    move->OnComplete([self] {
        if (!self) return;
        self->SetInteraction(true);
        self->SetLayer(self->_defaultLayer);
    });
    move->SetTarget(Owner());
}

// --- a cloud ---

void CloudBehaviour::Fields(engine::FieldTable<CloudBehaviour>& t) {
    t.Add("firstDigitSpriteRenderer", &CloudBehaviour::_firstDigitSpriteRenderer).Required();
    t.Add("secondDigitSpriteRenderer", &CloudBehaviour::_secondDigitSpriteRenderer).Required();
    t.Add("centralDigitSpriteRenderer", &CloudBehaviour::_centralDigitSpriteRenderer).Required();
    t.Add("firstDigitMask", &CloudBehaviour::_firstDigitMask).Required();
    t.Add("secondDigitMask", &CloudBehaviour::_secondDigitMask).Required();
    t.Add("centralDigitMask", &CloudBehaviour::_centralDigitMask).Required();
}

void CloudBehaviour::OnCreated() {
    _startPosition = GetTransform().Position();
    _startScale = GetTransform().LocalScale();
}

void CloudBehaviour::Initialize(int number, bool showSilhouette, bool showNumber,
                                const std::vector<engine::Ref<engine::Sprite>>& digits,
                                const std::vector<engine::Ref<engine::Sprite>>& silhouettes) {
    _currentNumber = number;
    // Must be set before the calls below, because they all choose between the central digit and
    // the pair by this flag.
    _isSingleDigit = number < 10;
    // The number wins over the silhouette if both are asked for; with neither, the cloud is left
    // blank.
    if (showSilhouette && !showNumber)
        ShowSilhouette();
    else if (showNumber)
        ShowNumbers();
    else
        SetActiveNumbers(false);
    if (digits.empty() || silhouettes.empty()) return;
    if (_isSingleDigit) {
        Show(_centralDigitMask, silhouettes.front());
        Show(_centralDigitSpriteRenderer, digits.front());
    } else {
        Show(_firstDigitMask, silhouettes.front());
        Show(_firstDigitSpriteRenderer, digits.front());
        Show(_secondDigitMask, silhouettes.back());
        Show(_secondDigitSpriteRenderer, digits.back());
    }
}

// Blanks the cloud without touching its pictures. The single-digit flag keeps its old value, which
// does no harm to the hiding, since false switches off all three digit objects either way.
void CloudBehaviour::Clear() {
    _currentNumber = 0;
    SetActiveNumbers(false);
}

// Shows the masks in place of the digits. The digit objects are still activated; only their
// renderers are disabled, and ShowNumbers does the opposite with the same objects.
void CloudBehaviour::ShowSilhouette() {
    SetActiveNumbers(true);
    _firstDigitMask->SetEnabled(!_isSingleDigit);
    _secondDigitMask->SetEnabled(!_isSingleDigit);
    _centralDigitMask->SetEnabled(_isSingleDigit);
    _firstDigitSpriteRenderer->SetEnabled(false);
    _secondDigitSpriteRenderer->SetEnabled(false);
    _centralDigitSpriteRenderer->SetEnabled(false);
}

void CloudBehaviour::ShowNumbers() {
    SetActiveNumbers(true);
    _firstDigitMask->SetEnabled(false);
    _secondDigitMask->SetEnabled(false);
    _centralDigitMask->SetEnabled(false);
    _firstDigitSpriteRenderer->SetEnabled(!_isSingleDigit);
    _secondDigitSpriteRenderer->SetEnabled(!_isSingleDigit);
    _centralDigitSpriteRenderer->SetEnabled(_isSingleDigit);
}

// Activates only the layout in use: for 7 the central object, for 12 the other two. Passing false
// hides all of them.
void CloudBehaviour::SetActiveNumbers(bool active) {
    _firstDigitSpriteRenderer->Owner().SetActive(active && !_isSingleDigit);
    _secondDigitSpriteRenderer->Owner().SetActive(active && !_isSingleDigit);
    _centralDigitSpriteRenderer->Owner().SetActive(active && _isSingleDigit);
}

// The first digit can answer for a two-digit number because both digits are switched together
// everywhere. The object must be active and its renderer enabled, since hiding uses the former and
// the silhouette the latter.
bool CloudBehaviour::ShowsNumber() const {
    const auto& shown = _isSingleDigit ? _centralDigitSpriteRenderer : _firstDigitSpriteRenderer;
    return shown->Owner().ActiveInHierarchy() && shown->Enabled();
}

bool CloudBehaviour::ShowsSilhouette() const {
    const auto& shown = _isSingleDigit ? _centralDigitMask : _firstDigitMask;
    return shown->Owner().ActiveInHierarchy() && shown->Enabled();
}

// Restores only the place and size; the number shown stays until Clear or the next Initialize.
void CloudBehaviour::Reset() {
    GetTransform().SetPosition(_startPosition);
    GetTransform().SetLocalScale(_startScale);
}

}  // namespace games::numbers_order
