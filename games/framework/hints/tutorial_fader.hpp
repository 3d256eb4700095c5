#pragma once
// The dimming overlay of the tutorials: a full-screen image darkening the scene, with a round hole
// through which the object the child should touch stays visible. The fader shows and hides the
// overlay; callers move the hole (`FaderCircle`) onto their target and tween its size from zero to
// `FaderCircleSizeDelta` to open it, back to zero to close it.
//
// The hole is the circle's rectangle: its centre and half its smaller side, cut out of the image
// each frame. A target is given as a screen point (pixels from the bottom left) or as a world point
// seen through a camera.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
class SceneCamera;
class UiImage;
}  // namespace engine

namespace games {

class TutorialFader final : public engine::Component {
public:
    // How every tutorial dims the scene unless its game's design says otherwise: over half a second,
    // to a little more than three quarters dark.
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float DimAlpha = 0.77f;

    static void Fields(engine::FieldTable<TutorialFader>& t);

    // For overlays built in code; scenes set both in their fields.
    void SetParts(engine::UiImage& fader, engine::RectTransform& circle);

    engine::RectTransform& FaderCircle() const;
    // The circle's designed size, recorded when the scene starts or when the fader is first used,
    // whichever comes first.
    glm::vec2 FaderCircleSizeDelta() const;

    // Activates the overlay with its hole closed and fades the image's alpha to `targetAlpha` over
    // `duration` seconds. The await is cancelled when the game is left.
    engine::Task<> ShowAsync(float duration = FadeSeconds, float targetAlpha = DimAlpha);
    // Fades to transparent, then deactivates the overlay. The await is cancelled when the game is left,
    // and then the overlay is left as it is.
    engine::Task<> HideAsync(float duration = FadeSeconds);
    // As ShowAsync, handing back the fade.
    engine::Ref<engine::Tweener> Show(float duration = FadeSeconds, float targetAlpha = DimAlpha);
    // Fades to transparent, deactivating the overlay when the fade completes.
    engine::Ref<engine::Tweener> Hide(float duration = FadeSeconds);

    // Grows the hole from its current size to the designed size, or shrinks it to nothing: what every
    // tutorial does once the hole is over its target.
    engine::Ref<engine::Tweener> OpenCircle(float duration);
    engine::Ref<engine::Tweener> CloseCircle(float duration);
    // Centres the hole on a screen point, in pixels from the bottom left.
    void PlaceCircleAtScreenPoint(glm::vec2 screen);
    // Centres the hole on a world point as `camera` shows it.
    void PlaceCircleAtWorldPoint(const glm::vec3& world, const engine::SceneCamera& camera);
    // Centres the hole on a box of the world (its centre and size, as `camera` shows it) and grows it
    // until the whole box shows through it, never smaller than the designed size.
    engine::Ref<engine::Tweener> OpenCircleAround(const glm::vec3& centre, glm::vec2 size,
                                                  const engine::SceneCamera& camera, float duration);
    // The hole's centre in screen pixels, for callers that check where it is.
    glm::vec2 CircleScreenPoint() const;

protected:
    void OnStarted() override;
    void LateUpdate(const engine::FrameTime& time) override;

private:
    engine::UiImage& Image() const;
    void StartFade(float alpha, float duration);
    engine::Ref<engine::Tweener> TweenCircle(glm::vec2 size, float duration);
    // Takes the circle's designed size, once.
    void RecordDesign();
    // Cuts the circle's current place and size out of the image.
    void ApplyHole();

    engine::Handle<engine::UiImage> _fader;
    engine::Handle<engine::RectTransform> _faderCircle;
    // Fraction of the hole's radius over which its edge fades, so that the edge looks soft.
    float _edgeSoftness = 0.15f;
    glm::vec2 _faderCircleSizeDelta{0};
    bool _designRecorded = false;
    engine::Ref<engine::Tweener> _fade;
};

}  // namespace games
