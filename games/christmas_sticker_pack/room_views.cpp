/*
 * Animates a present that sways, opens and lets a sticker out, and a trash can that blends between
 * the states it is given. The present needs its picture mapping before Initialize, which stores
 * the scale and lid position the opening works from. Show then picks a skin and starts the sway,
 * and Open runs a sequence whose callback sends the sticker out. Both views keep their running
 * tweens so that a new state or destruction can kill them.
 */
#include "games/christmas_sticker_pack/room_views.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_await.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::christmas_sticker_pack {

// --- PresentView

void PresentView::Fields(engine::FieldTable<PresentView>& t) {
    t.Add("box", &PresentView::_box).Required();
    t.Add("lid", &PresentView::_lid).Required();
    t.Add("lidPicture", &PresentView::_lidPicture).Required();
    t.Add("stickerParent", &PresentView::_stickerParent).Required();
    t.Add("sticker", &PresentView::_sticker).Required();
    t.Add("path", &PresentView::_path).Required();
    t.Add("confetti", &PresentView::_confetti);
    t.Add("boxPictures", &PresentView::_boxPictures).Required();
    t.Add("lidPictures", &PresentView::_lidPictures).Required();
    t.Add("duration", &PresentView::_duration);
    t.Add("ease", &PresentView::_ease);
    t.Add("stickerSize", &PresentView::_stickerSize);
}

void PresentView::Initialize(const RewardRef& sticker) {
    if (!_mapping) throw std::logic_error("The present was given no sticker pictures");
    _sticker->sprite = engine::ObjectOf(_mapping->PictureFor(StickerType::Bar, sticker->Id()));
    _sticker->style.size = glm::vec2(_stickerSize);
    auto& parent = _stickerParent->GetTransform();
    parent.SetLocalRotation(glm::quat(1, 0, 0, 0));
    // The authored scale has to be read before it is zeroed, since OnConfetti grows the sticker
    // back to it.
    _initialStickerParentScale = parent.LocalScale();
    parent.SetLocalScale(glm::vec3(0));
    _stickerParent->SetActive(false);
    // The opening moves the lid relative to this place, so Initialize has to run while the lid is
    // still closed.
    _lidHome = _lid->GetTransform().LocalPosition();
}

void PresentView::Show() {
    Owner().SetActive(true);
    const auto skin =
        static_cast<size_t>(foundation::PelloRandom::Range(static_cast<int32_t>(PresentSkinNames.size())));
    _skin = PresentSkinNames[skin];
    // Either picture list may be shorter than PresentSkinNames, and an index past its end leaves
    // the current picture. With two box pictures and three lid pictures, index 2 changes only the
    // lid.
    if (skin < _boxPictures.size()) _box->picture = _boxPictures[skin];
    if (skin < _lidPictures.size()) _lidPicture->picture = _lidPictures[skin];
    PlayIdle();
}

void PresentView::PlayIdle() {
    if (_idle) _idle->Kill();
    auto& box = _box->Owner().GetTransform();
    // Starting at one extreme makes the yoyo swing evenly about upright: 0.9 seconds from -3 to 3
    // degrees, then 0.9 back, until it is killed.
    box.SetLocalEulerAngles({0, 0, -3});
    _idle = engine::DoLocalRotate(box, {0, 0, 3}, 0.9f);
    _idle->SetEase(engine::Ease::InOutSine)
        .SetLoops(engine::Tween::EndlessLoops, engine::LoopType::Yoyo)
        .SetTarget(*_box);
}

void PresentView::Hide() {
    KillTweens();
    Owner().SetActive(false);
    _stickerParent->SetActive(false);
}

void PresentView::Open() { foundation::FrameTaskExtensions::Run(OpenAsync()); }

glm::vec3 PresentView::TapPoint() const { return _box->GetTransform().Position(); }

engine::Task<> PresentView::OpenAsync() {
    // The flag is set before the first wait, so a second tap during the opening returns here and
    // raises no event again.
    if (_isOpened) co_return;
    _isOpened = true;
    PresentStartedOpening.Raise();
    if (_idle) _idle->Kill();
    auto& box = _box->Owner().GetTransform();
    // The sway can be stopped at any angle, so the box is set upright before it squeezes.
    box.SetLocalEulerAngles(glm::vec3(0));
    auto& lid = _lid->GetTransform();
    // The box squeezes, then its lid bursts up and away: then the sticker comes out.
    auto opening = engine::New<engine::Sequence>();
    opening->Append(engine::DoScale(box, glm::vec3(1.12f, 0.86f, 1), 0.2f));
    opening->Append(engine::DoScale(box, glm::vec3(1), 0.15f));
    opening->Join(engine::DoLocalMove(lid, _lidHome + glm::vec3(0.9f, 2.4f, 0), 0.45f));
    opening->Join(engine::DoLocalRotate(lid, {0, 0, -35}, 0.45f));
    engine::Handle<PresentView> self(this);
    opening->AppendCallback([self] {
        if (self) self->OnConfetti();
    });
    opening->Append(engine::DoFade(*_lidPicture, 0, 0.3f));
    opening->SetTarget(*this);
    _opening = opening;
    co_await engine::TweenEnded(opening);
    // The lid's 0.3 second fade runs after the sticker has started out, so only the rest of the
    // sticker's flight is waited for. With the default duration of 0.8 that is 0.5 seconds, plus
    // the pause of 2; a duration under 0.3 leaves just the pause.
    co_await engine::Delay(std::max(_duration - 0.3f, 0.0f) + OpenedPause);
    PresentOpened.Raise();
}

void PresentView::OnConfetti() {
    if (_confetti) {
        _confetti->SetActive(true);
        if (auto* particles = _confetti->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    _stickerParent->SetActive(true);
    auto& parent = _stickerParent->GetTransform();
    parent.SetLocalScale(glm::vec3(0));
    // Growth and flight share duration and ease, so the sticker is full size as it reaches the end
    // of the path.
    _growth = engine::DoScale(parent, _initialStickerParentScale, _duration);
    _growth->SetEase(_ease).SetTarget(*_stickerParent);
    engine::Handle<PresentView> self(this);
    // The tween's value is the path parameter, from 0 to 1; each step places the sticker in world
    // space with z at 0.
    _flight = engine::Tween::To([] { return 0.0f; },
                                [self](float t) {
                                    if (!self || !self->_path) return;
                                    const auto point = self->_path->GetPoint(t);
                                    self->_stickerParent->GetTransform().SetPosition({point, 0});
                                },
                                1.0f, _duration);
    _flight->SetEase(_ease).SetTarget(*_stickerParent);
}

void PresentView::KillTweens() {
    for (auto* tween : {&_idle, &_opening, &_growth, &_flight})
        if (*tween) (*tween)->Kill();
}

void PresentView::OnDestroyed() { KillTweens(); }

// --- TrashCanView

void TrashCanView::StateSettings::Fields(engine::FieldTable<StateSettings>& t) {
    t.Add("bgColor", &StateSettings::BgColor);
    t.Add("topRotation", &StateSettings::TopRotation);
}

void TrashCanView::Fields(engine::FieldTable<TrashCanView>& t) {
    t.Add("openStateSettings", &TrashCanView::_openStateSettings).Required();
    t.Add("closedStateSettings", &TrashCanView::_closedStateSettings).Required();
    t.Add("topPart", &TrashCanView::_topPart).Required();
    t.Add("imageBg", &TrashCanView::_imageBg).Required();
    t.Add("size", &TrashCanView::_size);
    t.Add("duration", &TrashCanView::_duration);
    t.Add("ease", &TrashCanView::_ease);
}

BoardRect TrashCanView::Rect() const {
    const auto centre = GetTransform().Position();
    // Without a board the rectangle stays in world units; with one, centre and size both become
    // pixels. At 100 pixels per unit the default size of 1.6 by 1.8 gives 160 by 180.
    if (!_board) return {glm::vec2(centre), _size};
    return {_board->ToPixels(centre), _size * _board->PixelsPerUnit()};
}

void TrashCanView::Apply(const TrashCanState& state, float duration) {
    // The previous state's tweens are killed first, or they would go on writing over the new one,
    // even after an instant change.
    if (_colour) _colour->Kill();
    if (_rotation) _rotation->Kill();
    if (duration <= 0) {
        _imageBg->SetColor(state.BgColor);
        _topPart->GetTransform().SetLocalEulerAngles(state.TopRotation);
        return;
    }
    _colour = engine::DoColor(*_imageBg, state.BgColor, duration);
    _colour->SetEase(_ease);
    _rotation = engine::DoLocalRotate(_topPart->GetTransform(), state.TopRotation, duration);
    _rotation->SetEase(_ease).SetTarget(*_topPart);
}

void TrashCanView::OnDestroyed() {
    if (_colour) _colour->Kill();
    if (_rotation) _rotation->Kill();
}

}  // namespace games::christmas_sticker_pack
