/*
 * Runs the endless strip of ground as pooled parts. The controller asks its cycle which template
 * comes next, takes that part from the pool with the same index, places it at a running offset and
 * has crops planted on its points. When a part is taken away, its crops are released first and the
 * part then goes back to the pool it came from. The factory holds one prepared controller per
 * environment type; Initialize must come before PrepareForUse, and Reset must clear the strip
 * before the environment is handed out again.
 */
#include "games/harvest/harvest_environment.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::harvest {

void ActionTrigger::Fields(engine::FieldTable<ActionTrigger>& t) {
    t.Add("actionType", &ActionTrigger::_actionType).Required();
}

void CollectablePositions::Fields(engine::FieldTable<CollectablePositions>& t) {
    t.Add("collectablePoints", &CollectablePositions::CollectablePoints);
    t.Add("ItemType", &CollectablePositions::Types).Required();
}

void EnvironmentPart::Fields(engine::FieldTable<EnvironmentPart>& t) {
    t.Add("collectablePositions", &EnvironmentPart::_collectablePositions);
    t.Add("combinePosition", &EnvironmentPart::_combinePosition);
}

std::vector<engine::Handle<Item>> EnvironmentPart::GetAllItems() const {
    std::vector<engine::Handle<Item>> items;
    for (const auto& group : _collectablePositions)
        for (const auto& point : group.CollectablePoints) {
            if (!point) continue;
            for (auto* item : point->GetComponentsInChildren<Item>(false))
                if (item->Owner().ActiveSelf()) {
                    items.emplace_back(item);
                    // One crop per point is enough: the search stops at the first active one, and
                    // inactive crops under the point are passed over.
                    break;
                }
        }
    return items;
}

void EnvironmentController::Fields(engine::FieldTable<EnvironmentController>& t) {
    t.Add("type", &EnvironmentController::_type).Required();
    t.Add("environmentParts", &EnvironmentController::_environmentParts).Required();
    t.Add("finalPart", &EnvironmentController::_finalPart).Required();
    t.Add("initialTiboPosition", &EnvironmentController::_initialTiboPosition).Required();
}

void EnvironmentController::Initialize(ItemFactory& itemFactory) {
    // Comes first because it refuses fewer than two templates, and the distance below reads
    // templates 0 and 1.
    _cycle.emplace(static_cast<int>(_environmentParts.size()));
    _itemFactory = &itemFactory;
    _pools.clear();
    for (const auto& part : _environmentParts)
        _pools.push_back(std::make_unique<foundation::PoolFactory>(*part, 0, Owner()));
    // Added last, so that its place in _pools follows the regular templates: with three of them it
    // is pool 3. SpawnPart uses the cycle's index directly as the pool index, so this order must
    // match the cycle's numbering.
    _pools.push_back(std::make_unique<foundation::PoolFactory>(*_finalPart, 0, Owner()));
    // The gap between the first two templates, as they stand in the scene, becomes the step for
    // the whole strip. Templates at x 0 and 20 lay parts at 0, 20, 40 and so on, so the parts have
    // to be equally long.
    _partPositionsDelta =
        _environmentParts[1]->GetTransform().Position() - _environmentParts[0]->GetTransform().Position();
    Owner().SetActive(false);
    for (const auto& part : _environmentParts) part->SetActive(false);
    _finalPart->SetActive(false);
    _items.clear();
}

void EnvironmentController::PrepareForUse(ItemType askedItem) {
    Owner().SetActive(true);
    _finalPartSpawned = {};
    _finalPartCombine = {};
    _partPosition = glm::vec3(0);
    // Only these opening parts are planted with the asked crop in mind; CreateNextPart passes None
    // for the later ones.
    for (int i = 0; i < InitialSpawnPartNumber; ++i) SpawnNewPart(askedItem);
}

void EnvironmentController::SpawnNewPart(ItemType askedItem) {
    const auto next = _cycle->NextIndex();
    // Without a next index nothing is laid and the offset stays where it is.
    if (!next) return;
    SpawnPart(*next, askedItem);
    _partPosition += _partPositionsDelta;
}

void EnvironmentController::SpawnPart(int index, ItemType askedItem) {
    auto& part = dynamic_cast<EnvironmentPart&>(_pools[static_cast<size_t>(index)]->GetFreeObject());
    _cycle->Lay(index, engine::Handle<EnvironmentPart>(&part));
    // The part must be in place before its crops are planned, since SpawnItemsOnPart reads the
    // world x of its points.
    part.GetTransform().SetPosition(_partPosition);
    part.Owner().SetActive(true);
    SpawnItemsOnPart(part, askedItem);
    if (index == _cycle->FinalIndex()) {
        // Stored before the callback runs, because the callback asks for the combine's place
        // through FinalPartCombineTransform.
        _finalPartCombine = part.CombinePosition();
        if (_finalPartSpawned) _finalPartSpawned();
    }
}

// Gives the planner plain x positions and allowed types, then plants what it asks for. A request
// names its group and point by index, so the groups and points copied here must keep the order and
// number of those on the part; leaving one out would shift the later crops to wrong points.
void EnvironmentController::SpawnItemsOnPart(EnvironmentPart& part, ItemType askedItem) {
    std::vector<CropGroup> groups;
    for (const auto& group : part.Positions()) {
        CropGroup crops{{}, group.Types};
        for (const auto& point : group.CollectablePoints) crops.PointsX.push_back(point->GetTransform().Position().x);
        groups.push_back(std::move(crops));
    }
    for (const auto& request : PlanCrops(groups, askedItem)) {
        auto& point =
            part.Positions()[static_cast<size_t>(request.Group)].CollectablePoints[static_cast<size_t>(request.Point)];
        _items.emplace_back(&_itemFactory->CreateItem(request.Types, point->GetTransform()));
    }
}

void EnvironmentController::CreateNextPart() {
    SpawnNewPart(ItemType::None);
    // The removal runs as a task of its own, because releasing the crops may take several frames
    // and the walk must not wait for it.
    if (auto oldest = _cycle->TakeOldestAfterExit())
        foundation::FrameTaskExtensions::Run(RemovePartAsync(oldest->Value, oldest->Index));
}

engine::Task<> EnvironmentController::RemovePartAsync(engine::Handle<EnvironmentPart> part, int index) {
    if (!part) co_return;
    auto items = part->GetAllItems();
    // The crops leave the list before the wait, so that a search through Items() no longer offers
    // crops of a part that is going away.
    std::erase_if(_items, [&items](const engine::Handle<Item>& item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    });
    co_await _itemFactory->ReleaseItemsAsync(items);
    // The handle is checked again, since the part may have been destroyed during the wait. It goes
    // back only now because its crops sit under its points until they are released.
    if (part) _pools[static_cast<size_t>(index)]->ReturnObject(part.Get());
}

void EnvironmentController::UnlockFinalPart(std::function<void()> finalPartSpawned) {
    // Only kept here; SpawnPart calls it once the final part has been laid, which can be several
    // exit triggers later.
    _finalPartSpawned = std::move(finalPartSpawned);
    _cycle->UnlockFinalPart();
}

void EnvironmentController::Reset() {
    Owner().SetActive(false);
    // The level is over: crops still flying land at once, and every part goes back now.
    for (auto& laid : _cycle->TakeAll()) {
        if (!laid.Value) continue;
        _itemFactory->ReleaseItemsNow(laid.Value->GetAllItems());
        _pools[static_cast<size_t>(laid.Index)]->ReturnObject(laid.Value.Get());
    }
    _items.clear();
    _finalPartCombine = {};
    _finalPartSpawned = {};
}

void EnvironmentData::Fields(engine::FieldTable<EnvironmentData>& t) {
    t.Add("Type", &EnvironmentData::Type).Required();
    t.Add("Controller", &EnvironmentData::Controller).Required();
}

EnvironmentFactory::EnvironmentFactory(const std::vector<EnvironmentData>& storage, ItemFactory& itemFactory,
                                       engine::SceneObject& parent) {
    for (const auto& data : storage) {
        // Checked before copying, so that a second entry cannot replace the first in the map and
        // leave its copy orphaned under the parent.
        if (_environments.contains(data.Type))
            throw std::invalid_argument(fmt::format("The environment {} is listed twice", engine::EnumName(data.Type)));
        auto& copy = engine::CloneSceneObject(data.Controller->Owner(), &parent);
        auto* controller = copy.GetComponent<EnvironmentController>();
        controller->Initialize(itemFactory);
        _environments[data.Type] = controller;
    }
}

EnvironmentController& EnvironmentFactory::GetEnvironment(harvest::EnvironmentType type, ItemType askedItem) {
    auto found = _environments.find(type);
    if (found == _environments.end() || !found->second)
        throw std::invalid_argument(fmt::format("Environment type {} not found", engine::EnumName(type)));
    // Handing out an environment also lays its first parts, so a second call without a Reset in
    // between would lay more parts on top of the earlier ones.
    found->second->PrepareForUse(askedItem);
    return found->second.Get();
}

}  // namespace games::harvest
