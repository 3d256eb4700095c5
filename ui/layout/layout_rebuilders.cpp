/*
 * Turns four kinds of late change into an immediate layout rebuild: being shown, a delay after
 * start, a change among descendants and a new localized text. The first two start a task that
 * waits and then rebuilds; the last two subscribe on creation and rebuild inside the event call,
 * so the new layout stands before the raiser goes on. They unsubscribe on destruction. Rectangles
 * kept from earlier are handles, resolved again at the rebuild, so one that has gone by then is
 * skipped.
 */
#include "ui/layout/layout_rebuilders.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "ui/tools/localized_text.hpp"

namespace ui::layout {

namespace {

// Null is an ordinary argument: a handle that is unset or whose rectangle has gone resolves to it.
void RebuildNow(engine::RectTransform* rect) {
    if (rect != nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace

void AutoLayoutGroupRebuilder::OnEnabled() {
    Component::OnEnabled();
    // An authored rectangle wins. Without a layout group beside it the handle stays unset, and
    // both rebuilds do nothing.
    if (!layoutGroupRT.IsSet())
        if (GetComponent<engine::LayoutGroup>() != nullptr) layoutGroupRT = GetComponent<engine::RectTransform>();
    StartRoutine(RebuildTwiceAsync());
}

engine::Task<> AutoLayoutGroupRebuilder::RebuildTwiceAsync() {
    co_await engine::NextFrame();
    RebuildNow(layoutGroupRT.TryGet());
    co_await engine::NextFrame();
    RebuildNow(layoutGroupRT.TryGet());
}

void StartLayoutRebuilder::OnStarted() {
    Component::OnStarted();
    foundation::FrameTaskExtensions::Run(RebuildLaterAsync());
}

// A member task: it ends as cancelled when the component is destroyed first.
engine::Task<> StartLayoutRebuilder::RebuildLaterAsync() {
    co_await engine::Delay(delay);
    RebuildNow(GetComponent<engine::RectTransform>());
}

void ChildChangeLayoutRebuilder::OnCreated() {
    Component::OnCreated();
    _rt = GetComponent<engine::RectTransform>();
    std::vector<engine::SceneObject*> level{&Owner()};
    // Breadth first, one level a turn. With maxChildDepth 1 the loop breaks after the direct
    // children, so a grandchild gets no notifier.
    for (int depth = 1; !level.empty(); ++depth) {
        std::vector<engine::SceneObject*> next;
        for (auto* parent : level)
            for (auto& child : parent->Children()) {
                auto& notifier = child->AddComponent<ChildChangeNotifier>();
                notifier.ChildRebuild.Add(this, &ChildChangeLayoutRebuilder::Rebuild);
                _notifiers.emplace_back(&notifier);
                next.push_back(child.Raw());
            }
        if (maxChildDepth > 0 && depth >= maxChildDepth) break;
        level = std::move(next);
    }
}

void ChildChangeLayoutRebuilder::OnDestroyed() {
    // A notifier can be destroyed before this component; those still alive must drop it, or they
    // would call a destroyed object.
    for (auto& notifier : _notifiers)
        if (auto* live = notifier.TryGet()) live->ChildRebuild.RemoveAll(this);
    Component::OnDestroyed();
}

void ChildChangeLayoutRebuilder::Rebuild() { RebuildNow(_rt.TryGet()); }

void LocalizationLayoutRebuilder::OnCreated() {
    Component::OnCreated();
    _rectTransform = GetComponent<engine::RectTransform>();
    _localizationSetter = GetComponent<tools::LocalizedText>();
    // Construct the label before this component is created: an unconstructed one is not subscribed
    // to.
    if (auto* setter = _localizationSetter.TryGet(); setter && setter->IsConstructed())
        setter->Setter().TextChanged().Add(this, &LocalizationLayoutRebuilder::Rebuild);
}

void LocalizationLayoutRebuilder::OnDestroyed() {
    if (auto* setter = _localizationSetter.TryGet(); setter && setter->IsConstructed())
        setter->Setter().TextChanged().RemoveAll(this);
    Component::OnDestroyed();
}

void LocalizationLayoutRebuilder::Rebuild() { RebuildNow(_rectTransform.TryGet()); }

void AutoLayoutGroupRebuilder::Fields(engine::FieldTable<AutoLayoutGroupRebuilder>& t) {
    t.Add("layoutGroupRT", &AutoLayoutGroupRebuilder::layoutGroupRT);
}

void StartLayoutRebuilder::Fields(engine::FieldTable<StartLayoutRebuilder>& t) {
    t.Add("delay", &StartLayoutRebuilder::delay);
}

void ChildChangeLayoutRebuilder::Fields(engine::FieldTable<ChildChangeLayoutRebuilder>& t) {
    t.Add("maxChildDepth", &ChildChangeLayoutRebuilder::maxChildDepth);
}

}  // namespace ui::layout
