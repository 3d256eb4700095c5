#pragma once
// The makers of the elf workshop's views: they take views from the scene's pool and fill them from
// the records. A decoration view's record is a copy of the catalogue's, which equals it.

#include "games/elf_workshop/toy_views.hpp"

#include <vector>

namespace games::elf_workshop {

class DecorationFactory final {
public:
    // Adds a pool group for each task; the tasks are kept, and must outlive the factory.
    void Initialize(const std::vector<DecorationPoolTask>& tasks, engine::Handle<foundation::PoolController> pool);

    // A view of the record from the group of `viewType`, with one part view from the group of
    // `partType` for each of its pieces: those on a toy for a Template view, its icon's otherwise.
    // Active; none when the pool has no decoration view for the key.
    engine::Handle<DecorationView> CreateDecorationView(const DecorationData& data, DecorationViewType viewType,
                                                        DecorationViewType partType);
    engine::Handle<DecorationView> CreateToyDecoration(const DecorationData& data) {
        return CreateDecorationView(data, _toyDecorationType, _partDecorationType);
    }
    engine::Handle<DecorationView> CreateDecorationIcon(const DecorationData& data) {
        return CreateDecorationView(data, _iconDecorationType, _partDecorationType);
    }

private:
    engine::Handle<DecorationView> GetToyDecorationViewFromPool(DecorationViewType type);
    engine::Handle<DecorationPartView> GetDecorationPartViewFromPool(DecorationViewType type);
    std::vector<engine::Handle<DecorationPartView>> CreateDecorationPartViews(const std::vector<DecorationPart>& parts,
                                                                              DecorationViewType partType);

    const std::vector<DecorationPoolTask>* _decorationPoolTask = nullptr;
    engine::Handle<foundation::PoolController> _objectsPool;
    DecorationViewType _toyDecorationType = DecorationViewType::Template;
    DecorationViewType _partDecorationType = DecorationViewType::Part;
    DecorationViewType _iconDecorationType = DecorationViewType::Icon;
};

class ToyFactory final {
public:
    void Initialize(const std::vector<ToyPoolTask>& tasks, engine::Handle<foundation::PoolController> pool,
                    DecorationFactory& decorationFactory);

    // A view of the toy from its shape's group, active; none when the pool has no toy view for it.
    engine::Handle<ToyView> CreateToy(const ToyData& data);
    // The same, wearing one decoration view on the toy for each record, in order.
    engine::Handle<ToyView> CreateToy(const ToyData& data, const std::vector<DecorationData>& decorations);

private:
    engine::Handle<ToyView> GetToyViewFromPool(ToyType type);

    const std::vector<ToyPoolTask>* _toysPoolTask = nullptr;
    DecorationFactory* _decorationFactory = nullptr;
    engine::Handle<foundation::PoolController> _objectsPool;
};

}  // namespace games::elf_workshop
