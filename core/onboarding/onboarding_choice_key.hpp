#pragma once
// Names one answer choice of an onboarding view: a member of a choice enumeration, or free text.

#include "engine/data/field_table.hpp"

#include <string>

namespace core::onboarding {

class OnboardingChoiceKey final {
public:
    // The free text when manual input is on (std::logic_error when it is empty), else the member name.
    const std::string& Choice() const;
    bool UsesManualInput() const noexcept { return _useManualInput; }
    // The full type name of the choice enumeration; empty for free text.
    const std::string& ChoiceType() const noexcept { return _choiceType; }

    static void Fields(engine::FieldTable<OnboardingChoiceKey>& t) {
        t.Add("useManualInput", &OnboardingChoiceKey::_useManualInput);
        t.Add("choiceType", &OnboardingChoiceKey::_choiceType);
        t.Add("choice", &OnboardingChoiceKey::_choice);
        t.Add("manualChoice", &OnboardingChoiceKey::_manualChoice);
    }

private:
    bool _useManualInput = false;
    // The full type name of the choice enumeration.
    std::string _choiceType;
    std::string _choice;
    std::string _manualChoice;
};

}  // namespace core::onboarding
