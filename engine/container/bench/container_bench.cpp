#include "engine/container/container.hpp"
#include "engine/scene/scene_manager.hpp"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

class IClock : public virtual Object {};
class IAudio : public virtual Object {};
class IInput : public virtual Object {};
class ClockService final : public IClock {};
class AudioService final : public IAudio {
public:
    void Construct(Ref<IClock> clock) {}
};
class InputService final : public IInput {};

class Presenter final : public Object {
public:
    void Construct(Ref<IClock> clock, Ref<IAudio> audio, Handle<IInput> input, std::string title) {}
};

class Tile final : public Component {
public:
    void Construct(Handle<IAudio> audio, Handle<IInput> input) {}
};

void BindServices(Container& container) {
    container.Bind<IClock>().To<ClockService>().AsSingle();
    container.Bind<IAudio>().To<AudioService>().AsSingle();
    container.Bind<IInput>().To<InputService>().AsSingle();
    // Others that a lookup passes over, as in an app's project container.
    for (int i = 0; i < 40; ++i) container.Bind<ClockService>().WithId(std::to_string(i)).AsCached();
}

// Resolving a single that exists: the cost of a lookup through a scene's container to the project's.
void BM_ResolveSingleThroughParent(benchmark::State& state) {
    auto project = New<Container>("Project");
    BindServices(*project);
    auto scene = project->CreateChild("Scene");
    scene->Resolve<IAudio>();
    for (auto _ : state) benchmark::DoNotOptimize(scene->Resolve<IAudio>());
    scene->Dispose();
    project->Dispose();
    ReleaseQueue::Drain();
}
BENCHMARK(BM_ResolveSingleThroughParent);

// A screen's presenter made with an extra argument and three dependencies.
void BM_InstantiateWithArguments(benchmark::State& state) {
    auto container = New<Container>("Menu");
    BindServices(*container);
    container->Bind<std::string>().FromInstance("unused");
    for (auto _ : state) {
        benchmark::DoNotOptimize(container->Instantiate<Presenter>(Arguments("Settings")));
        ReleaseQueue::Drain();
    }
    container->Dispose();
    ReleaseQueue::Drain();
}
BENCHMARK(BM_InstantiateWithArguments);

// Injecting a fresh template of 200 objects, half of them carrying a tile to inject.
void BM_InjectTree(benchmark::State& state) {
    Runtime runtime(New<SteppedClock>());
    SceneManager scenes(runtime);
    Injection::Register<Tile>();
    auto container = New<Container>("Scene");
    BindServices(*container);
    container->Start();
    Scene& scene = scenes.ActiveScene();
    for (auto _ : state) {
        state.PauseTiming();
        auto& root = scene.CreateObject("Template");
        for (int i = 0; i < 200; ++i) {
            auto& object = scene.CreateObject("Item", &root);
            if (i % 2 == 0) object.AttachComponent(New<Tile>(), false);
        }
        state.ResumeTiming();
        container->InjectTree(root);
        state.PauseTiming();
        root.DestroyImmediate();
        ReleaseQueue::Drain();
        state.ResumeTiming();
    }
    container->Dispose();
}
BENCHMARK(BM_InjectTree);

}  // namespace
}  // namespace engine
