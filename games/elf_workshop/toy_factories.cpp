/*
 * Takes views from the pool by enum key, fills them from records and hands them out active.
 * Initialize must run first on either factory, because it stores the pool handle that lookups
 * dereference. A decoration gets its part views, its record and its parts before it is enabled,
 * while a decorated toy is first made as a plain toy and then given views from the
 * DecorationFactory. A lookup that finds nothing gives an empty handle, which ends the creation or
 * skips that piece.
 */
#include "games/elf_workshop/toy_factories.hpp"

#include "engine/data/enum_key.hpp"
#include "engine/scene/scene_object.hpp"

namespace games::elf_workshop {

namespace {

template <class View>
engine::Handle<View> ViewFromPool(foundation::PoolController& pool, engine::EnumKey key) {
    // The pool returns a general item, so the cast also turns an item of a different view class
    // into null, and callers need to test only one condition.
    auto* item = pool.GetObjectFromPool(key);
    return engine::Handle<View>(dynamic_cast<View*>(item));
}

}  // namespace

void DecorationFactory::Initialize(const std::vector<DecorationPoolTask>& tasks,
                                   engine::Handle<foundation::PoolController> pool) {
    _decorationPoolTask = &tasks;
    _objectsPool = std::move(pool);
    // The loop variable must stay a reference: the pool receives the address of the vector's own
    // element, which growing the vector could move.
    for (const auto& task : tasks) _objectsPool->AddGroupToPool(&task);
    _toyDecorationType = DecorationViewType::Template;
    _partDecorationType = DecorationViewType::Part;
    _iconDecorationType = DecorationViewType::Icon;
}

engine::Handle<DecorationView> DecorationFactory::GetToyDecorationViewFromPool(DecorationViewType type) {
    return ViewFromPool<DecorationView>(*_objectsPool, type);
}

engine::Handle<DecorationPartView> DecorationFactory::GetDecorationPartViewFromPool(DecorationViewType type) {
    return ViewFromPool<DecorationPartView>(*_objectsPool, type);
}

std::vector<engine::Handle<DecorationPartView>> DecorationFactory::CreateDecorationPartViews(
    const std::vector<DecorationPart>& parts, DecorationViewType partType) {
    std::vector<engine::Handle<DecorationPartView>> views;
    for (const auto& part : parts) {
        auto view = GetDecorationPartViewFromPool(partType);
        // A piece without a view is left out, so the result can be shorter than `parts` and its
        // indexes need not match.
        if (!view) continue;
        view->SetDecorationPart(part);
        view->Enable(true);
        views.push_back(view);
    }
    return views;
}

engine::Handle<DecorationView> DecorationFactory::CreateDecorationView(const DecorationData& data,
                                                                       DecorationViewType viewType,
                                                                       DecorationViewType partType) {
    auto view = GetToyDecorationViewFromPool(viewType);
    if (!view) return {};
    // With three pieces in DecorationParts and two in the icon's, a Template view asks for three
    // part views and an Icon view for two.
    const auto& pieces =
        viewType == DecorationViewType::Template ? data.DecorationParts : data.IconData.DecorationParts;
    // Parts are taken only once the view exists, so a failed lookup leaves none of them out of the
    // pool without an owner.
    auto parts = CreateDecorationPartViews(pieces, partType);
    view->SetDecorationData(data);
    view->SetDecorationParts(std::move(parts));
    view->Enable(true);
    return view;
}

void ToyFactory::Initialize(const std::vector<ToyPoolTask>& tasks, engine::Handle<foundation::PoolController> pool,
                            DecorationFactory& decorationFactory) {
    _toysPoolTask = &tasks;
    _objectsPool = std::move(pool);
    _decorationFactory = &decorationFactory;
    for (const auto& task : tasks) _objectsPool->AddGroupToPool(&task);
}

engine::Handle<ToyView> ToyFactory::GetToyViewFromPool(ToyType type) {
    return ViewFromPool<ToyView>(*_objectsPool, type);
}

engine::Handle<ToyView> ToyFactory::CreateToy(const ToyData& data) {
    auto toy = GetToyViewFromPool(data.ToyType);
    if (!toy) return {};
    toy->SetToyData(data);
    toy->Enable(true);
    return toy;
}

engine::Handle<ToyView> ToyFactory::CreateToy(const ToyData& data, const std::vector<DecorationData>& decorations) {
    auto toy = CreateToy(data);
    // Leaving here, before the loop, means no decoration is taken for a toy that could not be
    // made.
    if (!toy) return {};
    std::vector<engine::Handle<DecorationView>> views;
    for (const auto& decoration : decorations)
        if (auto view = _decorationFactory->CreateToyDecoration(decoration)) views.push_back(view);
    toy->AddDecorations(views);
    return toy;
}

}  // namespace games::elf_workshop
