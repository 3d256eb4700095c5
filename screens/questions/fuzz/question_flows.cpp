// Any settings text as the question flows arrive in the remote settings: each stored value asked
// for as the parents' survey and as a list of flows. A value that does not read is refused, never a
// fault; one that reads gives flows whose every question has its view and the kind of settings its
// markers chose, each flow found again by its id.

#include "screens/questions/question_records.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <stdexcept>

namespace {

using namespace screens::questions;

void CheckFlow(const std::shared_ptr<QuestionsFlow>& flow) {
    if (!flow) __builtin_trap();
    for (const auto& question : flow->Questions) {
        if (!question) __builtin_trap();
        // The in-app survey hands each question the flow's count before showing it.
        if (auto settings = question->ViewSettings.Settings) {
            settings->ProgressCount = flow->ProgressCount;
            if (settings->Progress != 0) __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using services::remote_configs::DefaultConfigsSource;
    std::string text(reinterpret_cast<const char*>(data), size);
    services::remote_configs::ConfigData values;
    try {
        values = DefaultConfigsSource::ParseObject(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    DefaultConfigsSource source(std::move(values), "Fuzz");
    for (const auto& [key, value] : source.Data()) {
        if (auto survey = std::static_pointer_cast<QuestionSurveySettings>(
                source.TryGetConfigValue(key, QuestionSettingsReader::SurveySettingsType()))) {
            for (const auto& flow : survey->QuestionsFlows) {
                CheckFlow(flow);
                if (flow->Id && !survey->FindFlow(*flow->Id)) __builtin_trap();
            }
        }
        if (auto flows = std::static_pointer_cast<std::vector<std::shared_ptr<QuestionsFlow>>>(
                source.TryGetConfigValue(key, QuestionSettingsReader::FlowsType())))
            for (const auto& flow : *flows) CheckFlow(flow);
    }
    return 0;
}
