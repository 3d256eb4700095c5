#include "screens/onboarding/resource_onboarding_content.hpp"

#include "services/resources/resources.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace screens::onboarding {
namespace {

nlohmann::json Read(const std::string& path, const char* member) {
    auto text = services::Resources::LoadText(path);
    if (!text) throw std::runtime_error("The onboarding resource '" + path + "' is not in the content");
    try {
        return nlohmann::json::parse(*text).at(member);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("The onboarding resource '" + path + "' has no valid " + member + ": " + error.what());
    }
}

template <class E>
E Enum(const nlohmann::json& entry, const char* member, const std::string& path) {
    auto name = entry.at(member).get<std::string>();
    auto value = engine::TryParseEnum<E>(name);
    if (!value)
        throw std::runtime_error("The onboarding resource '" + path + "' names no " + member + " '" + name + "'");
    return *value;
}

}  // namespace

ResourceOnboardingContent::ResourceOnboardingContent(std::string resourcePath)
    : _resourcePath(std::move(resourcePath)) {}

std::shared_ptr<const MilestoneLearningExpectationData> ResourceOnboardingContent::LoadSkillLevelData() {
    auto entries = Read(_resourcePath, MilestoneLearningExpectationData::AssetKey);
    auto data = std::make_shared<MilestoneLearningExpectationData>();
    try {
        for (const auto& entry : entries) {
            LearningExpectationData goal;
            goal.LearningExpectation = Enum<LearningExpectation>(entry, "LearningExpectation", _resourcePath);
            goal.IconKey = entry.value("IconKey", "");
            goal.SkillLevelLocalizationKeys = entry.value("SkillLevelLocalizationKeys", std::vector<std::string>{});
            goal.HeaderWithKidName = entry.at("HeaderWithKidName").get<std::string>();
            goal.HeaderWithoutKidName = entry.at("HeaderWithoutKidName").get<std::string>();
            goal.CloudType = Enum<CloudType>(entry, "CloudType", _resourcePath);
            goal.AnalyticsSkillLevels = entry.value("AnalyticsSkillLevels", std::vector<std::string>{});
            data->LearningExpectationsData.push_back(std::move(goal));
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("The onboarding resource '" + _resourcePath +
                                 "' has a malformed goal: " + error.what());
    }
    return data;
}

std::shared_ptr<const OnBoardingLearningExpectationsLocalizationStorage>
ResourceOnboardingContent::LoadGoalsLocalization() {
    auto entries = Read(_resourcePath, OnBoardingLearningExpectationsLocalizationStorage::AssetKey);
    std::vector<LearningExpectationLocalizationData> data;
    try {
        for (const auto& entry : entries)
            data.push_back({Enum<LearningExpectation>(entry, "LearningExpectation", _resourcePath),
                            entry.at("LocalizationKey").get<std::string>()});
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("The onboarding resource '" + _resourcePath +
                                 "' has a malformed goal: " + error.what());
    }
    return std::make_shared<OnBoardingLearningExpectationsLocalizationStorage>(std::move(data));
}

}  // namespace screens::onboarding
