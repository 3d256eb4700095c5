#include "engine/core/log.hpp"
#include "foundation/patterns/service_container.hpp"
#include "foundation/patterns/singletons.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

struct Counter {
    int value = 0;
};
class ILocalization {
public:
    virtual ~ILocalization() = default;
    virtual std::string Language() const = 0;
};
class English final : public ILocalization {
public:
    std::string Language() const override { return "en"; }
};

class Audio final : public SceneSingleton<Audio> {};
class Keeper final : public CrossSceneSingelton<Keeper> {};

class PatternsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DevLog::Reset();
        DevLog::AddUnhandledLogReceived(
            [this](const LoggedMessage& m, const std::string&, LogType) { feed.push_back(m.text); });
        ServiceContainer::SetInstance(nullptr);
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
    }
    void TearDown() override {
        Keeper::Reset();
        ServiceContainer::SetInstance(nullptr);
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
        DevLog::Reset();
    }
    std::vector<std::string> feed;
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
};

TEST_F(PatternsTest, ServicesAreMadeOnDemandAndKeyedByTheirType) {
    auto& container = ServiceContainer::Instance();
    Counter* counter = container.GetService<Counter>();
    ASSERT_NE(counter, nullptr);
    counter->value = 3;
    EXPECT_EQ(container.GetService<Counter>()->value, 3);

    EXPECT_EQ(container.GetService<ILocalization>(), nullptr);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_TRUE(feed[0].starts_with("Cannot create Service"));
    container.AddService<ILocalization>(std::make_shared<English>());
    EXPECT_EQ(container.GetService<ILocalization>()->Language(), "en");
    EXPECT_EQ(container.GetService<English>()->Language(), "en");  // a new one, under its own type
    EXPECT_THROW(container.AddService<ILocalization>(std::make_shared<English>()), std::invalid_argument);
    EXPECT_EQ(container.AddService<Counter>(std::shared_ptr<Counter>()), nullptr);

    int told = 0;
    container.AddService<ILocalization>(ServiceCreatorCallback([&](IServiceContainer&, std::type_index) { ++told; }));
    EXPECT_EQ(told, 0);  // an abstract type is not made, and nobody is told

    // Registering a new container disposes the old one: its registrations are gone.
    auto replacement = std::make_shared<ServiceContainer>();
    ServiceContainer::ContainerRegister(replacement);
    EXPECT_EQ(&ServiceContainer::Instance(), replacement.get());
    EXPECT_EQ(ServiceContainer::Instance().GetService<Counter>()->value, 0);
}

class Panel final : public engine::Component {};

TEST_F(PatternsTest, ComponentServicesLiveOnAnObject) {
    auto* panel = ServiceContainer::Instance().GetService<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Owner().Name(), "TService");
}

TEST_F(PatternsTest, SingletonsExistOnce) {
    EXPECT_EQ(&Singleton<Counter>::Instance(), &Singleton<Counter>::Instance());
    Singleton<Counter>::Reset();

    Audio& audio = Audio::Instance();
    EXPECT_EQ(&Audio::Instance(), &audio);
    EXPECT_NE(audio.Owner().Name().find("Audio"), std::string::npos);
    auto& other = scenes->ActiveScene().CreateObject("Other").AddComponent<Audio>();
    Audio::SetInstance(other);
    EXPECT_TRUE(other.IsDestroyed());
    EXPECT_EQ(&Audio::Instance(), &audio);

    Keeper* keeper = Keeper::Instance();
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->Owner().Name().starts_with("(singleton) "));
    scenes->SetLoader([](engine::Scene&, const std::string&) {});
    scenes->LoadScene("next", engine::LoadMode::Single);
    EXPECT_EQ(Keeper::Instance(), keeper);
    keeper->DestroyImmediate();
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

}  // namespace
}  // namespace foundation
