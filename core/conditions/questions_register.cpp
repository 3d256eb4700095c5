/*
 * Keeps all answers in one in-memory map that mirrors a single JSON object in the store. The store
 * pointer doubles as the loaded flag: reading, writing and resetting go through Questions, which
 * loads when the pointer is null.
 */
#include "core/conditions/questions_register.hpp"

#include "foundation/storage/savable_base.hpp"

#include <map>
#include <memory>

namespace core::conditions {

namespace {

using Answers = std::map<std::string, std::vector<std::string>, std::less<>>;

struct QuestionsState {
    std::unique_ptr<foundation::SavableBase> store;
    Answers answers;
};

QuestionsState& Held() {
    static QuestionsState state;
    return state;
}

// Loads the register on first use.
QuestionsState& Questions() {
    auto& state = Held();
    if (!state.store) {
        state.store = std::make_unique<foundation::SavableBase>(std::string(QuestionsRegister::StoreName));
        auto stored = state.store->GetObject<nlohmann::ordered_json>(QuestionsRegister::DataKey);
        state.answers.clear();
        // Stored data that is not an object leaves the register empty.
        if (stored.is_object())
            for (auto& [id, list] : stored.items()) state.answers[id] = list.get<std::vector<std::string>>();
    }
    return state;
}

}  // namespace

// The reference points into the register, so it changes with SetAnswers for that question and dies
// with Reset or Unload; copy the list to keep it.
const std::vector<std::string>& QuestionsRegister::GetAnswers(std::string_view questionId) {
    static const std::vector<std::string> none;
    auto& answers = Questions().answers;
    auto found = answers.find(questionId);
    return found == answers.end() ? none : found->second;
}

void QuestionsRegister::SetAnswers(std::string_view questionId, std::vector<std::string> answers) {
    auto& state = Questions();
    state.answers[std::string(questionId)] = std::move(answers);
    // Rebuilt in full because all questions share one stored value.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (auto& [id, list] : state.answers) json[id] = list;
    state.store->SetObject(DataKey, json);
}

void QuestionsRegister::Reset() {
    // Loading first makes sure there is a store through which to delete the file.
    auto& state = Questions();
    state.answers.clear();
    state.store->DeleteFile();
}

void QuestionsRegister::Unload() {
    Held().store.reset();
    Held().answers.clear();
}

}  // namespace core::conditions
