#pragma once
// The fixture of the progress reports' tests: scenes and tweens on the services' stepped frame
// loop, the events the reports send, the texts they are written with and the child's counts.

#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_system.hpp"
#include "integrations/analytics/statistic.hpp"
#include "menu/progress_report/testing/report_fakes.hpp"
#include "services/testing/service_test.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <memory>
#include <optional>
#include <string>

namespace menu::progress_report::testing {

class ReportTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        scenes.emplace(*runtime);
        tweens.emplace(*runtime);
        integrations::Statistic::AddAnalyticService(events);
    }
    void TearDown() override {
        integrations::Statistic::RemoveAnalyticService(events);
        scenes.reset();
        tweens.reset();
        ServiceTest::TearDown();
    }
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scenes->ActiveScene().CreateObject(name, parent);
    }

    std::optional<engine::SceneManager> scenes;
    std::optional<engine::TweenSystem> tweens;
    std::shared_ptr<RecordedEvents> events = std::make_shared<RecordedEvents>();
    std::shared_ptr<Report> report = std::make_shared<Report>();
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
};

}  // namespace menu::progress_report::testing
