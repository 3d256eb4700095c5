#pragma once
// A picture the child colours by rubbing over it (the shared colouring picture): once nine tenths
// are uncovered the whole picture shows and DrawingFinished is raised, once. Ten seconds without
// drawing complete the picture by themselves. The pictures of each scenery come from a data asset,
// each once before any repeats. A game scene holds the part and drives it through SetLevelData and Reset.

#include "core/audio/audio_controller.hpp"
#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/colouring/colouring_picture.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/framework/scene/game_services.hpp"
#include "games/tracing/common/tracing_data.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace games::tracing {

struct DrawingData {
    EnvironmentType Environment = EnvironmentType::None;
    engine::AssetRef<engine::Sprite> ColorSprite;
    engine::AssetRef<engine::Sprite> BlackAndWhiteSprite;
    std::string Name;
    static void Fields(engine::FieldTable<DrawingData>& t);
};

class DrawingDataStorage {
public:
    static void Fields(engine::FieldTable<DrawingDataStorage>& t);
    // The next picture of the scenery: every one of its pictures once, in random order, before any
    // repeats; none when the scenery has no pictures.
    const DrawingData* GetDrawingData(EnvironmentType type) const;

    std::vector<DrawingData> _drawingsData;

private:
    // One deck per scenery, made on its first request.
    mutable std::map<EnvironmentType, foundation::RandomList<const DrawingData*>> _randomDrawingsDataDictionary;
};

class DrawGamePart final : public colouring::ColouringPicture {
public:
    static constexpr float IdleSeconds = 10;
    static constexpr float GrowTime = 1;

    static void Fields(engine::FieldTable<DrawGamePart>& t);

    void Construct(std::shared_ptr<IGamePlayInput> gamePlayInput, engine::Handle<core::audio::AudioController> audio,
                   std::shared_ptr<IVibration> vibration);

    // A new picture of the scenery grows in, input locked while it does; throws std::runtime_error
    // when the scenery has no pictures.
    void SetLevelData(EnvironmentType environment);
    // Hidden again: the handlers removed, the idle wait and the drawing sound stopped, input free.
    void Reset();

    bool UserDrawnAnything() const noexcept { return _userDrawnAnything; }
    engine::Event<>& DrawingStarted() { return _drawingStarted; }
    engine::Event<>& DrawingFinished() { return _drawingFinished; }

    engine::AssetRef<DrawingDataStorage> _drawingDataStorage;

protected:
    void OnDabbed(bool byChild) override;
    void OnFinished() override;
    void OnFingerLifted() override;
    void OnDestroyed() override;

private:
    void StartIdleWait();
    void CancelIdleWait();
    engine::Task<> IdleWaitAsync(engine::CancellationToken token);

    const DrawingData* _drawingData = nullptr;
    bool _userDrawnAnything = false;
    std::optional<engine::CancellationSource> _cancellationTokenSource;
    engine::Event<> _drawingStarted;
    engine::Event<> _drawingFinished;
};

}  // namespace games::tracing
