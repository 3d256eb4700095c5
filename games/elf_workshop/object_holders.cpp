/*
 * Animates the rows of toys and decoration icons, and picks and colours the icons by decoration
 * point. The calling-in and the shake each have a flag that is set at the start, cleared by a
 * tween's completion, and turns away a second start in between. The completions run frames later,
 * so they hold handles to the holder and test them before use.
 */
#include "games/elf_workshop/object_holders.hpp"

#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"

#include <memory>

namespace games::elf_workshop {

void CallingInAnimationData::Fields(engine::FieldTable<CallingInAnimationData>& t) {
    t.Add("scale", &CallingInAnimationData::Scale);
    t.Add("delayBetweenScale", &CallingInAnimationData::DelayBetweenScale);
    t.Add("animationDuration", &CallingInAnimationData::AnimationDuration);
}

void ShakeAnimationData::Fields(engine::FieldTable<ShakeAnimationData>& t) {
    t.Add("power", &ShakeAnimationData::Power);
    t.Add("animationDuration", &ShakeAnimationData::AnimationDuration);
}

template <class T>
void ChristmasTreeObjectHolder<T>::KillTweens(T& object) {
    // The tween system may already be gone when objects are torn down, and then there is nothing
    // to end. Tweens are found by the scene object they drive.
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(object.Owner());
}

template <class T>
void ChristmasTreeObjectHolder<T>::AnimateCallingIn(const Objects& objects, float delay,
                                                    std::function<void()> completion) {
    // A call made while the row is still being called in is dropped, and its completion does not
    // run.
    if (IsObjectsNull() || IsCallingIn) return;
    IsCallingIn = true;
    if (objects.empty()) return;
    engine::Handle<ChristmasTreeObjectHolder> self(this);
    // The completion is held by shared pointer, so the nested closures can be copied without
    // copying the function itself.
    auto done = std::make_shared<std::function<void()>>(std::move(completion));
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) continue;
        auto& transform = objects[i]->GetTransform();
        // Ends what still moves the object, so that two tweens do not write to the same transform.
        KillTweens(*objects[i]);
        const bool last = i + 1 == objects.size();
        const float back = CallingInData.AnimationDuration;
        engine::Handle<engine::SceneObject> owner(&objects[i]->Owner());
        auto grow = engine::DoScale(transform, CallingInData.Scale, CallingInData.AnimationDuration);
        // Each object waits a little longer than the one before it: with a delay of 0.5 and 0.1
        // between objects, the third (index 2) starts at 0.5 + 0.1 * 2 = 0.7 seconds.
        grow->SetDelay(delay + CallingInData.DelayBetweenScale * static_cast<float>(i))
            .SetUpdate(true)
            .SetEase(engine::Ease::InCirc);
        // The way back takes as long as the way out. With three objects, no delay, 0.1 between
        // them and a duration of 0.3, the last is back at its normal size after 0.2 + 0.3 + 0.3 =
        // 0.8 seconds.
        grow->OnComplete([self, owner, back, last, done] {
            // The object may have been destroyed while it grew; there is then nothing to shrink.
            if (!owner) return;
            auto shrink = engine::DoScale(owner->GetTransform(), glm::vec3(1), back);
            shrink->SetUpdate(true).SetEase(engine::Ease::OutCirc);
            // The object at the last index starts latest, so the end of its shrink stands for the
            // end of the whole row.
            if (last)
                shrink->OnComplete([self, done] {
                    // The shake that may follow ends this tween, and its closure with it.
                    auto holder = self;
                    auto then = done;
                    if (!holder) return;
                    // Cleared before the completion runs, so that the completion itself can call
                    // the row in again.
                    holder->IsCallingIn = false;
                    if (*then) (*then)();
                });
        });
    }
}

template <class T>
void ChristmasTreeObjectHolder<T>::AnimateShake(const Objects& objects, float delay, std::function<void()> completion) {
    if (IsObjectsNull() || IsShake) return;
    IsShake = true;
    engine::Handle<ChristmasTreeObjectHolder> self(this);
    auto done = std::make_shared<std::function<void()>>(std::move(completion));
    for (const auto& object : objects) {
        if (!object) continue;
        KillTweens(*object);
        // The one power value is used for all three axes. Unlike the calling-in, there is no
        // stagger: the objects all start after the same delay.
        auto shake = engine::DoShakeRotation(object->GetTransform(), glm::vec3(ShakeData.Power),
                                             ShakeData.AnimationDuration, 10, 90);
        shake->SetDelay(delay).SetUpdate(true).SetEase(engine::Ease::InCirc);
        shake->OnComplete([self, done] {
            auto holder = self;
            auto then = done;
            if (!holder) return;
            // The flag goes down first, so a completion that starts another shake is not turned
            // away.
            holder->IsShake = false;
            if (*then) (*then)();
        });
    }
}

// The member templates are defined in this source and not in a header, so the holders in use are
// instantiated here. A holder of another view type needs its own line, or it will not link.
template class ChristmasTreeObjectHolder<ToyView>;
template class ChristmasTreeObjectHolder<DecorationView>;

void ChristmasToyObjectsHolder::Fields(engine::FieldTable<ChristmasToyObjectsHolder>& t) {
    t.Inherit<ChristmasTreeObjectHolder<ToyView>>();
}

void ChristmasDecorationObjectHolder::Fields(engine::FieldTable<ChristmasDecorationObjectHolder>& t) {
    t.Inherit<ChristmasTreeObjectHolder<DecorationView>>();
}

// Gives the icons of one point in the order they are held, leaving out empty handles; the list is
// empty when the point has none. The handles are copies, so the holder's own list is not affected
// by changes to the result.
ChristmasDecorationObjectHolder::Objects ChristmasDecorationObjectHolder::GetViewForPoint(DecorationPoint point) const {
    Objects icons;
    for (const auto& icon : HoldObjects)
        if (icon && icon->Data().IconData.DecorationPoint == point) icons.push_back(icon);
    return icons;
}

// Touches only the icons in the selected list; the others keep the colour they have.
void ChristmasDecorationObjectHolder::SetSelectedActive() {
    for (const auto& icon : SelectedObjects) {
        Mark(icon.TryGet(), true);
        SetActiveColor(icon.TryGet());
    }
}

// Recolours one point and leaves the rest of the bar alone, so moving from one point to the next
// takes two calls: one to dim the old point and one to light the new.
void ChristmasDecorationObjectHolder::SetPointStateColor(DecorationPoint point, bool lit) {
    for (const auto& icon : GetViewForPoint(point))
        lit ? SetActiveColor(icon.TryGet()) : SetDeActiveColor(icon.TryGet());
}

}  // namespace games::elf_workshop
