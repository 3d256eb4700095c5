#include "games/color_pop/symbols_game_part.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "engine/render/held_passes.hpp"
#include "engine/runtime/resource_wait.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::color_pop {

namespace {

engine::ContentPack* ScenesPack() {
    return core::scene_tools::SceneContent::IsInstalled() ? &core::scene_tools::SceneContent::Pack() : nullptr;
}

std::vector<std::string> PictureNames(const std::vector<LetterData>& items) {
    std::vector<std::string> names;
    for (const auto& item : items)
        if (item.ItemSprite) names.push_back(item.ItemSprite.Name());
    return names;
}

// The items' pictures that nothing but the pack holds any more (their renderers are gone), but
// those that `kept` names.
void ReleaseItemPictures(engine::ContentPack& pack, const std::vector<std::string>& names,
                         const std::vector<std::string>& kept = {}) {
    for (const auto& name : names)
        if (std::ranges::find(kept, name) == kept.end()) pack.ReleasePicture(name);
}

// The pictures of a scene whose objects went in this frame are let go once those are freed.
engine::Task<> ReleaseScenePicturesLater(engine::Ref<engine::ContentPack> pack, std::string key,
                                         std::vector<std::string> items) {
    co_await engine::NextFrame();
    pack->ReleaseScenePictures(key);
    ReleaseItemPictures(*pack, items);
}

}  // namespace

void SymbolsGamePart::Fields(engine::FieldTable<SymbolsGamePart>& t) {
    t.Add("symbolsHelperActionsHolder", &SymbolsGamePart::_symbolsHelperActionsHolder).Required();
}

void SymbolsGamePart::Initialize(engine::Handle<GamePartHost> host) {
    _host = host;
    auto& input = host->Input();
    input.FingerDown().Add(this, &SymbolsGamePart::OnFingerDown);
    input.Drag().Add(this, &SymbolsGamePart::OnDrag);
    _subscribed = true;
}

void SymbolsGamePart::SetupLaunchData(const LevelData& level, bool firstLevelInSession, bool firstLaunch) {
    _firstLevelInSession = firstLevelInSession;
    _firstLaunch = firstLaunch;
    if (_currentSceneController) Reset();
    auto roots = core::scene_tools::SceneContent::Load(Owner().GetScene(), level.SceneKey, &Owner());
    auto* scene = roots.size() == 1 ? roots.front()->GetComponent<GameSceneController>() : nullptr;
    if (!scene) {
        for (auto* root : roots) root->Destroy();
        throw std::runtime_error("The scene " + level.SceneKey + " is not one colour pop picture");
    }
    _currentSceneController = scene;
    _sceneKey = level.SceneKey;
}

void SymbolsGamePart::PrefetchScene(const std::string& key, const std::vector<LetterData>& items) {
    auto* pack = ScenesPack();
    if (pack && pack->HasScene(key)) pack->PrefetchScene(key);
    // After the scene: reading it ahead drops what else was being decoded.
    for (const auto& item : items) item.ItemSprite.Prefetch();
    _itemPictures = PictureNames(items);
}

engine::Task<> SymbolsGamePart::SwapSceneAsync(std::string nextKey, std::vector<LetterData> nextItems) {
    std::string last = _sceneKey;
    Reset();
    // The last level's items and page are drawn until the end of this frame.
    co_await engine::NextFrame();
    auto* pack = ScenesPack();
    if (!pack) co_return;
    // The last picture's own pictures and items go before any of the next one's is decoded; an item
    // that both show stays.
    auto nextPictures = PictureNames(nextItems);
    ReleaseItemPictures(*pack, _itemPictures, nextPictures);
    _itemPictures = std::move(nextPictures);
    // The last picture in colour and the page's kept picture, drawn until the cover stood, would stay
    // with the driver beside the next page as it is decoded and sent: they go in this frame, before
    // the next picture is read.
    engine::DropStorageLetGo();
    co_await engine::NextFrame();
    if (pack->HasScene(nextKey))
        pack->PrefetchScene(nextKey, last);
    else if (!last.empty())
        pack->ReleaseScenePictures(last);
    for (const auto& item : nextItems) item.ItemSprite.Prefetch();
    // Left before the level starts, the items read ahead for it go with the game, as its scene's
    // pictures do.
    engine::Ref<engine::ContentPack> held(pack);
    auto leftEarly = engine::TaskScope::CurrentToken().Register(
        [held, names = _itemPictures] { ReleaseItemPictures(*held, names); });
    co_await engine::NextFrame();
    co_await pack->MakeScenePicturesAsync(nextKey);
    // Each item is made and kept by the pack, so that the frame that starts the level makes none.
    for (const auto& name : _itemPictures) {
        co_await engine::WaitForResource(
            {[held, name] { return held->PictureDecoded(name); }, [held, name] { held->WaitForPicture(name); }});
        pack->FindPicture(name);
    }
    co_await engine::NextFrame();
}

int SymbolsGamePart::SymbolsCount() const {
    return _currentSceneController ? _currentSceneController->SymbolsCount() : 0;
}

const std::vector<LetterData>& SymbolsGamePart::Letters() const {
    static const std::vector<LetterData> none;
    return _currentSceneController ? _currentSceneController->Letters() : none;
}

void SymbolsGamePart::StartGameplay(std::vector<LetterData> letters, const LevelData& level) {
    if (!_currentSceneController) throw std::logic_error("The colour pop level has no picture to start");
    _host->Input().SetIsLock(false);
    auto& scene = _currentSceneController.Get();
    scene.Initialize(level, letters, _host);
    scene.GameCompleted().Add(this, &SymbolsGamePart::OnGameCompleted);
    scene.AllSymbolsPlaced().Add(this, &SymbolsGamePart::OnAllSymbolsPlaced);

    _symbolsHelperActionsHolder->Initialize(&scene.Symbols(), _host, _firstLaunch, _firstLevelInSession);
    auto& hints = _host->Hints();
    hints.EnterGroup(HintGroup);
    hints.SetEnabled(true);
    if (_firstLevelInSession) hints.Report(IntroTrigger);
}

void SymbolsGamePart::ResetHints(const GameRaycastHit2D& hit2D) {
    if (!hit2D.HasObject() || !_host) return;
    _host->Hints().ResetAll();
    _symbolsHelperActionsHolder->HideHelpers();
}

void SymbolsGamePart::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) { ResetHints(hit2D); }

void SymbolsGamePart::OnDrag(float, GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) { ResetHints(hit2D); }

void SymbolsGamePart::OnAllSymbolsPlaced() {
    auto& hints = _host->Hints();
    hints.LeaveGroups();
    hints.ResetAll();
    hints.SetEnabled(false);
}

void SymbolsGamePart::OnGameCompleted() { _partCompleted.Raise(); }

void SymbolsGamePart::UnsubscribeScene() {
    if (!_currentSceneController) return;
    _currentSceneController->GameCompleted().RemoveAll(this);
    _currentSceneController->AllSymbolsPlaced().RemoveAll(this);
}

void SymbolsGamePart::Reset() {
    if (!_currentSceneController) return;
    UnsubscribeScene();
    _currentSceneController->Reset();
    _currentSceneController->Owner().Destroy();
    _currentSceneController = {};
}

void SymbolsGamePart::OnDestroyed() {
    UnsubscribeScene();
    if (auto* pack = ScenesPack(); pack && (!_sceneKey.empty() || !_itemPictures.empty()))
        foundation::FrameTaskExtensions::Run(
            ReleaseScenePicturesLater(engine::Ref<engine::ContentPack>(pack), _sceneKey, _itemPictures));
    _sceneKey.clear();
    _itemPictures.clear();
    if (_subscribed && _host) {
        _host->Input().FingerDown().RemoveAll(this);
        _host->Input().Drag().RemoveAll(this);
    }
    _subscribed = false;
}

}  // namespace games::color_pop
