#pragma once
// Stand-ins for the question-flow tests: a condition checker that refuses the conditions it is
// told of, a question controller the test answers for, a factory that makes those, and an
// analytics service that keeps what was sent.

#include "core/condition_checker/condition_checker.hpp"
#include "integrations/analytics/analytic_service.hpp"
#include "screens/questions/question_factory.hpp"

#include <set>
#include <string>
#include <vector>

namespace screens::questions::testing {

class RefusingChecker final : public core::condition_checker::IConditionChecker {
public:
    std::set<std::string> refused;
    bool IsFit(const core::conditions::Condition& condition, bool) override { return !refused.contains(condition.Id); }
};

// A question the test answers: it asks to go on, back or again when told.
class ScriptedQuestion final : public IQuestionController {
public:
    explicit ScriptedQuestion(std::string asset) : asset(std::move(asset)) {}
    std::string asset;
    std::vector<std::string> answers;
    int initialized = 0, completed = 0;
    std::shared_ptr<QuestionSettings> settings;
    IQuestionAnalyticsContainer::Parameters completedAnalytics = IQuestionAnalyticsContainer::Parameters::object();

    const std::vector<std::string>& Answers() const override { return answers; }
    bool IsSkipped() const override { return false; }
    engine::Event<>& CompleteRequested() override { return _complete; }
    engine::Event<>& RestartRequested() override { return _restart; }
    engine::Event<>& RevokeRequested() override { return _revoke; }
    void Initialize(const std::shared_ptr<QuestionSettings>& given) override {
        if (!given) throw std::invalid_argument("settings");
        settings = given;
        ++initialized;
    }
    void Complete() override { ++completed; }

    void Answer(std::string answer) {
        answers.push_back(std::move(answer));
        _complete.Raise();
    }
    void GoOn() { _complete.Raise(); }
    void Back() { _revoke.Raise(); }
    void Again() { _restart.Raise(); }

private:
    engine::Event<> _complete, _restart, _revoke;
};

// Makes a ScriptedQuestion for each question, keeping every one made.
class ScriptedFactory final : public IQuestionFactory {
public:
    std::vector<engine::Ref<ScriptedQuestion>> made;
    std::vector<std::pair<std::string, std::string>> flowsAndOrigins;
    int disposed = 0;
    engine::Ref<IQuestionController> Create(const QuestionViewSettings& view, const std::string& flowId,
                                            const std::string& from) override {
        made.push_back(engine::New<ScriptedQuestion>(view.PrefabId));
        flowsAndOrigins.emplace_back(flowId, from);
        return made.back();
    }
    void Dispose() override { ++disposed; }
    // The last question made for that asset.
    ScriptedQuestion& Last(const std::string& asset) {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if ((*it)->asset == asset) return **it;
        throw std::logic_error("no question made for " + asset);
    }
};

class SentEvents final : public integrations::IAnalyticService {
public:
    std::vector<std::pair<std::string, integrations::EventData>> sent;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        sent.emplace_back(name, data);
    }
    std::string TypeName() const override { return "SentEvents"; }
    std::vector<integrations::EventData> Of(const std::string& name) const {
        std::vector<integrations::EventData> found;
        for (const auto& [event, data] : sent)
            if (event == name) found.push_back(data);
        return found;
    }
};

// Questions of a flow: each id's view asset is "view_" and the id; a listed id has a condition of
// its own name.
inline std::vector<std::shared_ptr<Question>> Questions(std::initializer_list<const char*> ids,
                                                        std::set<std::string> conditioned = {}) {
    std::vector<std::shared_ptr<Question>> questions;
    for (const char* id : ids) {
        std::shared_ptr<core::conditions::Condition> condition;
        if (conditioned.contains(id)) {
            condition = std::make_shared<core::conditions::Condition>();
            condition->Id = id;
        }
        questions.push_back(std::make_shared<Question>(
            id, condition, QuestionViewSettings("view_" + std::string(id), QuestionType::Default, nullptr),
            std::nullopt));
    }
    return questions;
}

}  // namespace screens::questions::testing
