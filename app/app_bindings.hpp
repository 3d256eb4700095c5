#pragma once
// The app's bindings of the project container, in groups by what they serve: the app-wide services
// (service_bindings.cpp), the child's side of the app (menu_bindings.cpp) and the start-up sequence
// (startup_bindings.cpp). AppStartup's installer runs the steps in its fixed order; every service is
// made on first use. Internal to the app.

#include "app/app_options.hpp"
#include "app/content_scenes.hpp"
#include "engine/container/container.hpp"
#include "engine/text/font_library.hpp"
#include "services/assets/assets_system.hpp"
#include "services/assets/content_system.hpp"
#include "services/scenes/scene_system.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace engine {
class ContentPack;
}  // namespace engine

namespace app::bindings {

// The transitions that cover scene loads. They are made once the scenes exist (Begin); until then
// a load passes without a cover.
class AppTransitions final : public services::scenes::ITransitionSystem {
public:
    void Use(engine::Ref<services::scenes::ITransitionSystem> system) { _system = std::move(system); }
    engine::Task<> InitializeAsync(std::shared_ptr<services::scenes::ITransition> transition) override {
        return _system ? _system->InitializeAsync(std::move(transition)) : engine::Task<>::Completed();
    }
    engine::Task<> ShowAsync() override { return _system ? _system->ShowAsync() : engine::Task<>::Completed(); }
    engine::Task<> WaitAsync() override { return _system ? _system->WaitAsync() : engine::Task<>::Completed(); }
    engine::Task<> CompleteAsync() override { return _system ? _system->CompleteAsync() : engine::Task<>::Completed(); }

private:
    engine::Ref<services::scenes::ITransitionSystem> _system;
};

// What the app hands its installer: its options, pack, data folder and backend, and the pieces made
// before the container (the fonts, the transitions that cover scene loads).
struct ProjectInputs {
    AppOptions options;
    std::filesystem::path pack;
    std::filesystem::path dataFolder;
    std::string backend;
    engine::ContentPack* content = nullptr;
    engine::Ref<engine::FontLibrary> fonts;
    engine::Ref<AppTransitions> transitions;
};

// Objects made by key through the assets system: the pack's templates with the app's types, fonts
// and pictures, once the scenes' content is in place; anything else as the content system has it.
class PackInstantiater final : public services::assets::IAssetsInstantiater {
public:
    explicit PackInstantiater(engine::Ref<services::assets::ContentSystem> content);
    void Use(ContentScenes* scenes) { _scenes = scenes; }

    std::shared_ptr<services::assets::GameObjectInstance> Instantiate(
        const std::string& key, engine::SceneObject* parent, bool instantiateInWorldSpace,
        std::optional<std::type_index> component) override;
    engine::Task<std::shared_ptr<services::assets::GameObjectInstance>> InstantiateAsync(
        std::string key, engine::Handle<engine::SceneObject> parent, bool instantiateInWorldSpace,
        std::optional<std::type_index> component) override;
    void ReleaseInstance(engine::SceneObject* gameObject) override;

private:
    engine::Ref<services::assets::AddressablesAssetsInstantiater> _files;
    ContentScenes* _scenes = nullptr;
};

template <class T>
using Shared = std::shared_ptr<T>;

// Resolves a service held by shared pointer.
template <class T>
Shared<T> Get(engine::Container& c) {
    return c.Resolve<Shared<T>>();
}

// Binds a service held by shared pointer, made on first use by `make`.
template <class T, class F>
void BindShared(engine::Container& c, F make, bool onlyIfUnbound = false) {
    auto builder = onlyIfUnbound ? c.BindIfAbsent<Shared<T>>() : c.Bind<Shared<T>>();
    builder.FromMethod([make = std::move(make)](engine::Container& owner) -> Shared<T> { return make(owner); })
        .AsSingle();
}

// A service made by the container as an engine object, handed out by shared pointer under an
// interface that is no object contract; the pointer keeps the object.
template <class Contract, class T>
Shared<Contract> ShareObject(engine::Ref<T> object) {
    Contract* raw = object.Raw();
    return Shared<Contract>(raw, [held = std::move(object)](Contract*) mutable { held.Reset(); });
}

const ProjectInputs& Inputs(engine::Container& c);

// service_bindings.cpp
void InstallApplicationStateHandlers(engine::Container& c);
void InstallFormatter(engine::Container& c);
void InstallAppStorages(engine::Container& c);
void InstallSplitTestsAnalytics(engine::Container& c);
void InstallUserMetaData(engine::Container& c);
void InstallSignals(engine::Container& c);
void InstallDeviceData(engine::Container& c);
void InstallConnectionChecker(engine::Container& c);
void InstallServicesHandler(engine::Container& c);
void InstallAppQuitCancellationToken(engine::Container& c);
void InstallSceneSystem(engine::Container& c);
void InstallExceptionsAnalytics(engine::Container& c);
void InstallAudio(engine::Container& c);
void InstallConfigsProvider(engine::Container& c);
void InstallAnalytics(engine::Container& c);
void InstallLocalization(engine::Container& c);
void InstallAuthentication(engine::Container& c);
void InstallNotifications(engine::Container& c);
void InstallPolicies(engine::Container& c);
void InstallAppUpdate(engine::Container& c);
void InstallVolumes(engine::Container& c);
void InstallAssetsSystem(engine::Container& c);
void InstallReteno(engine::Container& c);
void InstallCustomerIO(engine::Container& c);
void InstallTransitionSystem(engine::Container& c);

// menu_bindings.cpp
void InstallPrintables(engine::Container& c);
void InstallProfiles(engine::Container& c);
void InstallMilestones(engine::Container& c);
void InstallRating(engine::Container& c);
void InstallProgressSystem(engine::Container& c);
void InstallRewardSystem(engine::Container& c);
void InstallGallery(engine::Container& c);
void InstallDifficultyControllerFactory(engine::Container& c);
void InstallGamesStructureContracts(engine::Container& c);
void InstallActivityReport(engine::Container& c);
void InstallConditions(engine::Container& c);
void InstallGamesStructure(engine::Container& c);
void InstallPushNotificationsHandlers(engine::Container& c);

// startup_bindings.cpp
void InstallCrossPromo(engine::Container& c);
void InstallDeeplinkController(engine::Container& c);
void InstallQuickActions(engine::Container& c);
void InstallServicesInitializer(engine::Container& c);

}  // namespace app::bindings
