#pragma once
// The clicks of the colour palette's wheel: while the child scrolls the palette, a short sound
// plays each time a colour button passes out over the top or bottom edge of the visible strip.
//
// Every button starts as passed, so nothing sounds until a button has come back inside. Each frame
// in which the content moved, the buttons are looked at in order: one inside the edge it moves
// towards is no longer passed; the first one beyond it that was not passed is marked passed and
// sounds, unless the scrolling has just turned round, and no other sounds that frame. Buttons added
// after binding are not watched.

#include "core/audio/audio_controller.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"

#include <optional>
#include <vector>

namespace games::coloring {

class ScrollSoundsController : public engine::Component {
public:
    static void Fields(engine::FieldTable<ScrollSoundsController>& t);

    // Authored: the edge lines (their world height counts), what plays and which sound.
    engine::Handle<engine::SceneObject> _topBound;
    engine::Handle<engine::SceneObject> _bottomBound;
    engine::Handle<core::audio::AudioController> _audioController;
    engine::EnumKey _soundKey;

    // Watches the scroll view's content from the next frame on, in place of any other.
    void BindSounds(engine::ScrollRect& scrollView);
    void BindSounds(engine::Handle<engine::RectTransform> content);
    void UnBindsSounds();
    bool IsBound() const noexcept { return _run.has_value(); }

protected:
    void Update(const engine::FrameTime& time) override;
    // Plays the click on the effects group.
    virtual void PlayClick();

private:
    struct Run {
        engine::Handle<engine::RectTransform> content;
        std::vector<engine::Handle<engine::SceneObject>> items;
        std::vector<const engine::SceneObject*> checked;
        bool previousUp = false;
        float previousY = 0;
    };
    void Step(Run& run);

    std::optional<Run> _run;
};

}  // namespace games::coloring
