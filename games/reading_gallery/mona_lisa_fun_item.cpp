/*
 * Swings the picture between tilted and straight on each tap and changes its painted face as it
 * straightens. Act builds one tween sequence per tap, with touches off until that sequence
 * completes, and BlinkAndSmile swaps the four face objects from the sequence's callbacks. Two
 * flags carry the state from tap to tap: whether the picture hangs tilted, and which side comes
 * next.
 */
#include "games/reading_gallery/mona_lisa_fun_item.hpp"

#include "engine/tween/transform_tweens.hpp"
#include "games/reading_gallery/reading_gallery_enums.hpp"

namespace games::reading_gallery {

void MonaLisaFunItem::Fields(engine::FieldTable<MonaLisaFunItem>& t) {
    t.Inherit<fun::BaseFunItem>();
    t.Add("openMouth", &MonaLisaFunItem::_openMouth).Required();
    t.Add("closeMouth", &MonaLisaFunItem::_closeMouth).Required();
    t.Add("closeEye", &MonaLisaFunItem::_closeEye).Required();
    t.Add("openEye", &MonaLisaFunItem::_openEye).Required();
}

void MonaLisaFunItem::SetFace(engine::SceneObject& openMouth, engine::SceneObject& closeMouth,
                              engine::SceneObject& closeEye, engine::SceneObject& openEye) {
    _openMouth = &openMouth;
    _closeMouth = &closeMouth;
    _closeEye = &closeEye;
    _openEye = &openEye;
}

void MonaLisaFunItem::BlinkAndSmile(bool isBlinking) {
    _closeEye->SetActive(isBlinking);
    _openMouth->SetActive(isBlinking);
    _openEye->SetActive(!isBlinking);
    _closeMouth->SetActive(!isBlinking);
}

void MonaLisaFunItem::Act() {
    SetInteractable(false);
    PlayEffect(ReadingGalleryAudioEnum::Creak);
    if (_sequence) _sequence->Kill();
    _sequence = engine::New<engine::Sequence>();
    if (_isTilted) {
        _sequence->Append(engine::DoLocalRotate(GetTransform(), {0, 0, 0}, TurnSeconds));
        _sequence->AppendCallback([this] { BlinkAndSmile(false); });
        _sequence->AppendInterval(BlinkSeconds);
        _sequence->AppendCallback([this] { BlinkAndSmile(true); });
    } else {
        _sequence->Append(
            engine::DoLocalRotate(GetTransform(), {0, 0, _tiltedLeft ? -TiltDegrees : TiltDegrees}, TurnSeconds));
        // Flipped only by a tap that tilts, so the sides alternate: -15 degrees, straight, 15,
        // straight, -15.
        _tiltedLeft = !_tiltedLeft;
    }
    _sequence->OnComplete([this] { SetInteractable(true); });
    // Flips as the turn begins, so IsTilted already tells the pose being turned to.
    _isTilted = !_isTilted;
}

void MonaLisaFunItem::OnDestroyed() {
    // The sequence's callbacks hold this object, so it must not outlive it.
    if (_sequence) _sequence->Kill();
    _sequence = nullptr;
    fun::BaseFunItem::OnDestroyed();
}

}  // namespace games::reading_gallery
