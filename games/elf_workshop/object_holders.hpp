#pragma once
// The workshop's two holders: the row of offered toys and the bar of decoration icons. A holder
// puts its objects on its authored places, marks the selected ones, lights or dims them and makes
// them tappable or not, and plays the two calls of the hints: a pulse (each object grows and comes
// back in turn) and a shake.

#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/elf_workshop/toy_views.hpp"

#include <functional>
#include <vector>

namespace games::elf_workshop {

struct CallingInAnimationData {
    glm::vec3 Scale{1.2f};
    // Seconds between the starts of two neighbours.
    float DelayBetweenScale = 0.1f;
    // Seconds of each half of the pulse.
    float AnimationDuration = 0.25f;
    static void Fields(engine::FieldTable<CallingInAnimationData>& t);
};

struct ShakeAnimationData {
    // Degrees of the shake.
    float Power = 12;
    float AnimationDuration = 0.5f;
    static void Fields(engine::FieldTable<ShakeAnimationData>& t);
};

template <class T>
class ChristmasTreeObjectHolder : public engine::Component {
public:
    using Objects = std::vector<engine::Handle<T>>;

    static void Fields(engine::FieldTable<ChristmasTreeObjectHolder>& t) {
        t.Add("places", &ChristmasTreeObjectHolder::Places).Required();
        t.Add("selections", &ChristmasTreeObjectHolder::Selections);
        t.Add("callingInData", &ChristmasTreeObjectHolder::CallingInData);
        t.Add("shakeData", &ChristmasTreeObjectHolder::ShakeData);
        t.Add("deactivateColor", &ChristmasTreeObjectHolder::DeactivateColor).AsColor();
    }

    // Holds the list, nothing selected yet; object i goes on place i.
    virtual void SetObjects(Objects objects) {
        HoldObjects = std::move(objects);
        SelectedObjects.clear();
        for (size_t i = 0; i < HoldObjects.size() && i < Places.size(); ++i) {
            auto& object = HoldObjects[i]->Owner();
            object.SetParent(Places[i].TryGet(), false);
            HoldObjects[i]->Reset();
        }
    }
    // Every object lit and unmarked, the calls stopped, and both lists forgotten.
    virtual void Reset() {
        if (IsObjectsNull()) return ResetSelections();
        ResetColors();
        ResetSelections();
        StopAnimations();
        HoldObjects.clear();
        SelectedObjects.clear();
    }
    virtual void SetObjectClickable(T* object, bool clickable) {
        if (object) object->SetClickable(clickable);
    }
    virtual void StopAnimations() {
        StopCallingIn();
        StopShake();
    }

    const Objects& Held() const noexcept { return HoldObjects; }
    const Objects& Selected() const noexcept { return SelectedObjects; }
    bool IsObjectsNull() const noexcept { return HoldObjects.empty(); }
    bool IsCallingInRunning() const noexcept { return IsCallingIn; }
    bool IsShakeRunning() const noexcept { return IsShake; }

    void SetObjectsClickable(const Objects& objects, bool clickable) {
        for (const auto& object : objects) SetObjectClickable(object.TryGet(), clickable);
    }
    void SetAllObjectsClickable(bool clickable) { SetObjectsClickable(HoldObjects, clickable); }
    // The listed objects lit and tappable, the others dimmed and not.
    void ActivateOnlyObjects(const Objects& objects) {
        for (const auto& object : HoldObjects) {
            bool listed = std::ranges::find(objects, object) != objects.end();
            SetObjectClickable(object.TryGet(), listed);
            listed ? SetActiveColor(object.TryGet()) : SetDeActiveColor(object.TryGet());
        }
    }
    void DeactivateAllObjects() { ActivateOnlyObjects({}); }
    void SetStateColor(bool lit) {
        for (const auto& object : HoldObjects)
            lit ? SetActiveColor(object.TryGet()) : SetDeActiveColor(object.TryGet());
    }
    void ResetColors() { SetStateColor(true); }
    void ResetSelections() {
        for (const auto& mark : Selections)
            if (mark.IsAlive()) mark->SetActive(false);
    }

    // Once: a selected object keeps its one mark.
    void SetSelection(T* object) {
        if (!object || std::ranges::find(SelectedObjects, engine::Handle<T>(object)) != SelectedObjects.end()) return;
        SelectedObjects.push_back(engine::Handle<T>(object));
        Mark(object, true);
    }
    void SetUnSelected(T* object) {
        auto found = std::ranges::find(SelectedObjects, engine::Handle<T>(object));
        if (found == SelectedObjects.end()) return;
        SelectedObjects.erase(found);
        Mark(object, false);
    }
    void OnSelectObject(engine::SceneObject* object) { SetSelection(object ? object->GetComponent<T>() : nullptr); }
    void OnUnSelectObject(engine::SceneObject* object) { SetUnSelected(object ? object->GetComponent<T>() : nullptr); }
    // The positions of the selected objects, in the order they were selected.
    std::vector<int> SelectedIndexes() const {
        std::vector<int> indexes;
        for (const auto& selected : SelectedObjects) {
            auto found = std::ranges::find(HoldObjects, selected);
            if (found != HoldObjects.end()) indexes.push_back(static_cast<int>(found - HoldObjects.begin()));
        }
        return indexes;
    }

    void AnimateCallingIn(float delay, std::function<void()> completion = {}) {
        AnimateCallingIn(HoldObjects, delay, std::move(completion));
    }
    // The pulse over the listed objects; ignored while one runs. Over no objects it stays running
    // until StopCallingIn, so that the hints ask for no other.
    void AnimateCallingIn(const Objects& objects, float delay, std::function<void()> completion = {});
    void AnimateShake(float delay, std::function<void()> completion = {}) {
        AnimateShake(HoldObjects, delay, std::move(completion));
    }
    void AnimateShake(const Objects& objects, float delay, std::function<void()> completion = {});
    void AnimateCallingAndShake(float delay, float shakeDelay, std::function<void()> completion = {}) {
        AnimateCallingAndShake(HoldObjects, delay, shakeDelay, std::move(completion));
    }
    void AnimateCallingAndShake(const Objects& objects, float delay, float shakeDelay,
                                std::function<void()> completion = {}) {
        engine::Handle<ChristmasTreeObjectHolder> self(this);
        AnimateCallingIn(objects, delay, [self, objects, shakeDelay, completion] {
            if (self) self->AnimateShake(objects, shakeDelay, completion);
        });
    }
    void StopCallingIn() {
        if (!IsCallingIn) return;
        IsCallingIn = false;
        for (const auto& object : HoldObjects) {
            if (!object) continue;
            KillTweens(*object);
            object->GetTransform().SetLocalScale(glm::vec3(1));
        }
    }
    void StopShake() {
        if (!IsShake) return;
        IsShake = false;
        for (const auto& object : HoldObjects) {
            if (!object) continue;
            KillTweens(*object);
            object->GetTransform().SetLocalEulerAngles(glm::vec3(0));
        }
    }

    std::vector<engine::Handle<engine::SceneObject>> Places;
    std::vector<engine::Handle<engine::SceneObject>> Selections;
    CallingInAnimationData CallingInData;
    ShakeAnimationData ShakeData;
    glm::vec4 DeactivateColor{0.55f, 0.55f, 0.6f, 1};

protected:
    void SetActiveColor(T* object) {
        if (object) object->ResetColor();
    }
    void SetDeActiveColor(T* object) {
        if (object) object->SetColor(DeactivateColor);
    }
    void Mark(T* object, bool on) {
        auto found = std::ranges::find(HoldObjects, engine::Handle<T>(object));
        if (found == HoldObjects.end()) return;
        auto index = static_cast<size_t>(found - HoldObjects.begin());
        if (index < Selections.size() && Selections[index].IsAlive()) Selections[index]->SetActive(on);
    }
    static void KillTweens(T& object);

    Objects HoldObjects;
    Objects SelectedObjects;
    bool IsCallingIn = false;
    bool IsShake = false;
};

class ChristmasToyObjectsHolder final : public ChristmasTreeObjectHolder<ToyView> {
public:
    static void Fields(engine::FieldTable<ChristmasToyObjectsHolder>& t);
};

class ChristmasDecorationObjectHolder final : public ChristmasTreeObjectHolder<DecorationView> {
public:
    static void Fields(engine::FieldTable<ChristmasDecorationObjectHolder>& t);

    // The icons of a point, in holder order.
    Objects GetViewForPoint(DecorationPoint point) const;
    void ActiveOnlyPointsObject(DecorationPoint point) { ActivateOnlyObjects(GetViewForPoint(point)); }
    // Each selected icon marked and lit.
    void SetSelectedActive();
    void SetPointStateColor(DecorationPoint point, bool lit);
    void SetPointObjectsClickable(DecorationPoint point, bool clickable) {
        SetObjectsClickable(GetViewForPoint(point), clickable);
    }
    void AnimateCallingInForPoint(DecorationPoint point, float delay, std::function<void()> completion = {}) {
        AnimateCallingIn(GetViewForPoint(point), delay, std::move(completion));
    }
    void AnimateShakeForPoint(DecorationPoint point, float delay, std::function<void()> completion = {}) {
        AnimateShake(GetViewForPoint(point), delay, std::move(completion));
    }
    void AnimateCallingAndShakeForPoint(DecorationPoint point, float delay, float shakeDelay,
                                        std::function<void()> completion = {}) {
        AnimateCallingAndShake(GetViewForPoint(point), delay, shakeDelay, std::move(completion));
    }
};

extern template class ChristmasTreeObjectHolder<ToyView>;
extern template class ChristmasTreeObjectHolder<DecorationView>;

}  // namespace games::elf_workshop
