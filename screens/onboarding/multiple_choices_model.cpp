/*
 * Reads and writes one list of choice keys in the shared answer store; a page that has stored
 * nothing and a page saved with nothing selected both load as an empty list.
 */
#include "screens/onboarding/multiple_choices_model.hpp"

#include "core/onboarding/onboarding_storage.hpp"

#include <stdexcept>

namespace screens::onboarding {

MultipleChoicesModel::MultipleChoicesModel(std::shared_ptr<core::onboarding::OnBoardingStorage> storage,
                                           std::string saveKey)
    : _storage(std::move(storage)), _saveKey(std::move(saveKey)) {
    // Tests the member, because the parameter has been moved from and is null by now.
    if (!_storage) throw std::invalid_argument("storage is required");
    if (_saveKey.empty()) throw std::invalid_argument("saveKey is required");
}

std::vector<std::string> MultipleChoicesModel::Load() const {
    if (!_storage->HasParameter(_saveKey)) return {};
    return _storage->GetParameter<std::vector<std::string>>(_saveKey);
}

void MultipleChoicesModel::Save(const std::optional<std::vector<std::string>>& selected) {
    _storage->SetParameter(_saveKey, selected.value_or(std::vector<std::string>{}));
}

}  // namespace screens::onboarding
