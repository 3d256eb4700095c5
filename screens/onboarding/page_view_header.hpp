#pragma once
// The header of a page template: the small mascot with a text cloud beside it, animated while the
// header is shown and resting as a still picture while it is not.

#include "engine/scene/component.hpp"

namespace engine {
class TypeRegistry;
template <class T>
class FieldTable;
}  // namespace engine
namespace ui::tools {
class ScalableTextCloud;
}

namespace screens::onboarding {

class TiboViewController;

class PageViewHeader final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PageViewHeader>& t);
    engine::Handle<TiboViewController> tiboView;
    engine::Handle<ui::tools::ScalableTextCloud> scalableTextCloud;

    bool IsAnimationEnabled() const noexcept { return _animationEnabled; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetAnimationEnabled(bool enabled);
    bool _animationEnabled = false;
};

void RegisterPageViewHeaderTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
