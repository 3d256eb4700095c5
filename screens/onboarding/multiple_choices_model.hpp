#pragma once
// The chosen answers of a choice page: a list of choice keys under the page's save key in the
// onboarding answer store, written at once.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core::onboarding {
class OnBoardingStorage;
}

namespace screens::onboarding {

class IMultipleChoicesModel {
public:
    virtual ~IMultipleChoicesModel() = default;
    // The stored choices; empty when none are stored.
    virtual std::vector<std::string> Load() const = 0;
    // Stores a copy; none stores an empty list.
    virtual void Save(const std::optional<std::vector<std::string>>& selected) = 0;
};

class MultipleChoicesModel final : public IMultipleChoicesModel {
public:
    // Throws std::invalid_argument without a store or with a blank key.
    MultipleChoicesModel(std::shared_ptr<core::onboarding::OnBoardingStorage> storage, std::string saveKey);
    const std::string& SaveKey() const noexcept { return _saveKey; }
    std::vector<std::string> Load() const override;
    void Save(const std::optional<std::vector<std::string>>& selected) override;

private:
    std::shared_ptr<core::onboarding::OnBoardingStorage> _storage;
    std::string _saveKey;
};

}  // namespace screens::onboarding
