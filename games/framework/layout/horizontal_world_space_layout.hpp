#pragma once
// Lays the active children of its object out in a row centred on the object, `spacing` world
// units apart; inactive children keep their places.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

namespace games {

class HorizontalWorldSpaceLayout final : public engine::Component {
public:
    static void Fields(engine::FieldTable<HorizontalWorldSpaceLayout>& t);

    float Spacing() const noexcept { return _spacing; }
    void SetSpacing(float spacing);
    void SetUpdateEveryFrame(bool updateEveryFrame) { _updateEveryFrame = updateEveryFrame; }

    // Places the active children now.
    void UpdateLayout();

protected:
    void OnStarted() override { UpdateLayout(); }
    void Update(const engine::FrameTime& time) override;

private:
    float _spacing = 1;
    bool _updateEveryFrame = false;
};

}  // namespace games
