#pragma once
// Components that lay their rectangle out again now when its layout may be stale: after being
// shown, shortly after start, when descendants gain or lose children, and when a localized text
// changes. Each rebuilds its rectangle and everything below it.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"

#include <vector>

namespace engine {
class RectTransform;
}

namespace ui::tools {
class LocalizedText;
}

namespace ui::layout {

// Each time it is shown, rebuilds in the next frame and again in the frame after. The rectangle
// of the layout group on the same object when unset.
class AutoLayoutGroupRebuilder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<AutoLayoutGroupRebuilder>& t);
    engine::Handle<engine::RectTransform> layoutGroupRT;

protected:
    void OnEnabled() override;

private:
    engine::Task<> RebuildTwiceAsync();
};

// Rebuilds `delay` seconds of scaled time after it starts, unless destroyed before.
class StartLayoutRebuilder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<StartLayoutRebuilder>& t);
    float delay = 0.1f;

protected:
    void OnStarted() override;

private:
    engine::Task<> RebuildLaterAsync();
};

// Raises ChildRebuild when the children of its object change.
class ChildChangeNotifier final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ChildChangeNotifier>&) {}
    engine::Event<> ChildRebuild;

protected:
    void OnChildrenChanged() override { ChildRebuild.Raise(); }
};

// On creation, puts a notifier on every descendant down to maxChildDepth levels (-1 or 0: all;
// 1: the direct children) and rebuilds whenever one of them reports a change.
class ChildChangeLayoutRebuilder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ChildChangeLayoutRebuilder>& t);
    int maxChildDepth = -1;
    const std::vector<engine::Handle<ChildChangeNotifier>>& Notifiers() const noexcept { return _notifiers; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Rebuild();
    std::vector<engine::Handle<ChildChangeNotifier>> _notifiers;
    engine::Handle<engine::RectTransform> _rt;
};

// Rebuilds each time the localized text on the same object shows a new text.
class LocalizationLayoutRebuilder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<LocalizationLayoutRebuilder>&) {}

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Rebuild();
    engine::Handle<tools::LocalizedText> _localizationSetter;
    engine::Handle<engine::RectTransform> _rectTransform;
};

}  // namespace ui::layout
