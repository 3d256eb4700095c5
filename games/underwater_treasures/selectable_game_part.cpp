/*
 * Turns taps into pairs and keeps the water stocked. A tap goes through OnFingerDown to
 * SelectItem, which raises ItemSelected for a first item and ItemsSelected for a second; the game
 * part listens to both and processes the pair in a task. That task ignores taps while it runs,
 * returns a right pair to the pool and drops the next figures. The list _figuresOnScene is what
 * the drop rules see of the water, so it has to change together with each drop and each clearing.
 */
#include "games/underwater_treasures/selectable_game_part.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace games::underwater_treasures {

BaseSelectItemsLogic::BaseSelectItemsLogic(std::shared_ptr<IGamePlayInput> gamePlayInput, glm::vec4 rightSelectedColor,
                                           glm::vec4 wrongSelectedColor)
    : _gamePlayInput(std::move(gamePlayInput)),
      _rightSelectedColor(rightSelectedColor),
      _wrongSelectedColor(wrongSelectedColor) {}

void BaseSelectItemsLogic::HookInput() {
    // A listener id of 0 means not hooked, so a second call adds nothing, and after Dispose the
    // input can be hooked again.
    if (!_fingerDownListener)
        _fingerDownListener = _gamePlayInput->FingerDown().Add(this, &BaseSelectItemsLogic::OnFingerDown);
}

void BaseSelectItemsLogic::Dispose() {
    if (_fingerDownListener) _gamePlayInput->FingerDown().Remove(_fingerDownListener);
    _fingerDownListener = 0;
}

void BaseSelectItemsLogic::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    if (!hit2D.Collider.IsAlive() || StopSelecting) return;
    auto* item = hit2D.Collider->Owner().GetComponent<BaseSelectableItem>();
    // The selected item itself is filtered out here because SelectItem would find it of the same
    // kind as itself and report a right pair.
    if (!item || item == _selectedItem.TryGet()) return;
    SelectItem(*item);
}

void BaseSelectItemsLogic::SelectItem(BaseSelectableItem& item) {
    // Also true when the first item has been destroyed since its tap; the new item then starts a
    // fresh selection.
    if (!_selectedItem.IsAlive()) {
        _selectedItem = &item;
        item.SetSelected(true, _rightSelectedColor);
        ItemSelected.Raise(&item);
        return;
    }
    ItemList items{_selectedItem, engine::Handle<BaseSelectableItem>(&item)};
    bool same = _selectedItem->SelectableType() == item.SelectableType();
    for (const auto& selected : items) selected->SetSelected(true, same ? _rightSelectedColor : _wrongSelectedColor);
    ItemsSelected.Raise(same, items);
    // Cleared only after the event, so SelectedItem() still gives the first item while the
    // listeners run.
    _selectedItem = {};
}

// The base reads the game's input before the handle is moved into _game, and _gameTasks is
// declared after _game because it is read through it.
SelectableGamePart::SelectableGamePart(engine::Handle<GamePartHost> game, FiguresSetup figures)
    : BaseSelectItemsLogic(game->SharedInput(), figures.RightColor, figures.WrongColor),
      _underwaterFiguresData(std::move(figures.FiguresData)),
      _figuresFactory(figures.FigureTemplate.Get(), figures.Placeholder.Get()),
      _startSpawnZone(std::move(figures.StartSpawnZone)),
      _instantiateZone(std::move(figures.InstantiateZone)),
      _particlePlayer(std::move(figures.ParticlePlayer)),
      _game(std::move(game)),
      _gameTasks(&_game->Tasks()) {
    HookInput();
}

void SelectableGamePart::Initialize(int pairsAmount, bool isTutorial) {
    // The listener ids are overwritten here, so ResetData has to run between two levels; otherwise
    // the earlier hooks could no longer be removed and each selection would be handled twice.
    _itemSelectedListener = ItemSelected.Add(this, &SelectableGamePart::OnItemSelected);
    _itemsSelectedListener = ItemsSelected.Add(this, &SelectableGamePart::OnItemsSelected);
    _pairsAmountForTheGame = pairsAmount;
    _isTutorial = isTutorial;
    if (isTutorial) {
        for (FigureType type : FiguresDropRules::TutorialFigures()) DropFigure(type, *_startSpawnZone, true);
        return;
    }
    GenerateInitialFigures();
}

void SelectableGamePart::ResetData() {
    _pairsCollectedAmount = 0;
    _figuresFactory.PoolFactory().ReturnAllItemsToPool();
    if (_startSpawnZone) _startSpawnZone->ResetData();
    if (_instantiateZone) _instantiateZone->ResetData();
    _figuresOnScene.clear();
    ItemSelected.Remove(_itemSelectedListener);
    ItemsSelected.Remove(_itemsSelectedListener);
    _itemSelectedListener = _itemsSelectedListener = 0;
    StopSelecting = false;
}

std::vector<SelectableFigure*> SelectableGamePart::FiguresOnScene() const {
    std::vector<SelectableFigure*> figures;
    for (const auto& figure : _figuresOnScene)
        if (auto* live = figure.TryGet()) figures.push_back(live);
    return figures;
}

FiguresDropRules::Shapes SelectableGamePart::ShapesInWater() const {
    FiguresDropRules::Shapes shapes;
    // The shapes come in the order the figures were dropped, because DropFigure appends to the
    // list and clearing keeps the order of the rest.
    for (auto* figure : FiguresOnScene()) shapes.push_back(figure->SelectableType().As<FigureType>());
    return shapes;
}

std::vector<SelectableFigure*> SelectableGamePart::GetFiguresByType(FigureType type) const {
    std::vector<SelectableFigure*> found;
    for (auto* figure : FiguresOnScene())
        if (figure->SelectableType() == engine::EnumKey(type)) found.push_back(figure);
    return found;
}

SelectableFigure* SelectableGamePart::GetPairForSelectedFigure() const {
    auto* selected = SelectedItem();
    if (!selected) throw std::logic_error("Selected figure is null. For getting pair you need to select figure first");
    auto figures = FiguresOnScene();
    for (auto* figure : figures)
        if (figure != selected && figure->SelectableType() == selected->SelectableType()) return figure;
    return figures.empty() ? nullptr : figures.front();
}

std::vector<SelectableFigure*> SelectableGamePart::GetFirstPair() const {
    auto shapes = ShapesInWater();
    for (FigureType type : shapes) {
        // With Star, Heart, Heart in the water, Star counts 1 and is passed over, and Heart counts
        // 2, so both hearts are returned. A shape present three times is passed over, one present
        // four times gives all four.
        int count = FiguresDropRules::CountOf(shapes, type);
        if (count >= 2 && count % 2 == 0) return GetFiguresByType(type);
    }
    return {};
}

bool SelectableGamePart::CheckIsPairPresent(engine::EnumKey type) const {
    int count = 0;
    for (auto* figure : FiguresOnScene())
        if (figure->SelectableType() == type) ++count;
    // Three of a kind count as a pair here, unlike in GetFirstPair.
    return count > 1;
}

void SelectableGamePart::OnItemSelected(BaseSelectableItem*) { FigureSelected.Raise(); }

void SelectableGamePart::OnItemsSelected(bool isRight, ItemList items) {
    foundation::FrameTaskExtensions::Run(ProcessPairAsync(isRight, std::move(items)));
}

engine::Task<> SelectableGamePart::ProcessPairAsync(bool isRight, ItemList items) {
    // Keeps this object alive while the task is suspended at the waits below.
    engine::Ref<SelectableGamePart> self(this);
    PairSelected.Raise(isRight, items.front()->SelectableType().As<FigureType>());
    StopSelecting = true;
    if (isRight) {
        auto shrink = engine::New<engine::Sequence>();
        for (const auto& item : items) {
            // Joined, not appended, so both figures shrink at the same time and the wait is
            // ShrinkSeconds in all.
            shrink->Join(engine::DoScale(item->GetTransform(), glm::vec3(0), ShrinkSeconds));
            if (_particlePlayer) _particlePlayer->PlayRegularParticle(item->GetTransform().Position());
        }
        shrink->SetTarget(items.front()->Owner());
        co_await *shrink;
    } else {
        co_await engine::Delay(WrongPairSeconds);
    }
    for (const auto& item : items) {
        if (!isRight) {
            item->ResetToStartColor();
            continue;
        }
        if (_particlePlayer) _particlePlayer->PlayRegularParticle(item->GetTransform().Position());
        auto* figure = dynamic_cast<SelectableFigure*>(item.TryGet());
        // The figure leaves the list before it goes back to the pool. If it stayed, the drop rules
        // would still count it, and a reuse by Create would list it twice. Handles of destroyed
        // figures are swept out on the way.
        std::erase_if(_figuresOnScene, [&](const auto& handle) { return !handle || handle.Raw() == figure; });
        if (figure) figure->ReturnToPool();
    }
    if (isRight) {
        // Counted before the spawning, since the rules expect the number of cleared pairs with
        // this one included. The tutorial gets no further figures.
        ++_pairsCollectedAmount;
        if (!_isTutorial) SpawnNextFigures();
    }
    // Taps count again only once the new figures are in the water.
    StopSelecting = false;
}

SelectableFigure& SelectableGamePart::DropFigure(FigureType type, fun::SpawnZone& zone, bool highGravityScale) {
    const auto* data = _underwaterFiguresData->GetFigureData(type);
    // Checked before the factory is asked, so a shape without data takes no figure from the pool.
    if (!data) throw std::logic_error(fmt::format("The figures data has no {}", engine::EnumName(type)));
    auto& figure = _figuresFactory.Create(zone.GetRandomPoint(), *data, highGravityScale);
    _figuresOnScene.emplace_back(&figure);
    return figure;
}

void SelectableGamePart::GenerateInitialFigures() {
    // A local copy, to which the rules add the shapes they draw; the real list grows in
    // DropFigure.
    auto water = ShapesInWater();
    for (FigureType type : FiguresDropRules::InitialFigures(_randomFiguresType, water))
        DropFigure(type, *_startSpawnZone, true);
}

void SelectableGamePart::SpawnNextFigures() {
    auto water = ShapesInWater();
    // In a level of 7 pairs with 1 collected, and Ellipse, Heart, Circle and Square single in the
    // water, this gives Ellipse and Heart, the partners of the first two.
    auto next = FiguresDropRules::NextFigures(_randomFiguresType, water, _pairsAmountForTheGame, _pairsCollectedAmount);
    for (FigureType type : next) {
        auto& figure = DropFigure(type, *_instantiateZone, false);
        // Bubbles and their sound are started for each later figure, but not for the figures of
        // the first drop.
        figure.PlayParticles();
        _game->PlayEffect(UnderwaterTreasuresAudioEnum::Bubbles_Move);
    }
}

}  // namespace games::underwater_treasures
