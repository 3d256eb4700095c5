/*
 * Checks that a multiple-choice model keeps its picks in the shared onboarding storage under its
 * key, so a second model with that key reads them back.
 */
#include "core/common/testing/core_test.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "screens/onboarding/multiple_choices_model.hpp"

#include <gtest/gtest.h>

namespace screens::onboarding {
namespace {

using MultipleChoicesModelTest = core::testing::CoreTest;
using Choices = std::vector<std::string>;

TEST_F(MultipleChoicesModelTest, ChoicesAreStoredUnderTheKeyAndAnEmptyPickIsStoredToo) {
    auto storage = std::make_shared<core::onboarding::OnBoardingStorage>();
    MultipleChoicesModel time(storage, "LearningTimeChoices");
    EXPECT_TRUE(time.Load().empty());
    EXPECT_FALSE(storage->HasParameter("LearningTimeChoices"));
    time.Save(Choices{"Min_15", "Min_30"});
    EXPECT_EQ(MultipleChoicesModel(storage, "LearningTimeChoices").Load(), (Choices{"Min_15", "Min_30"}))
        << "two pages with one key share the answer";
    // Load gives an empty list both for a key never saved and for an emptied pick; HasParameter is
    // what tells the two apart.
    time.Save(std::nullopt);
    EXPECT_TRUE(storage->HasParameter("LearningTimeChoices")) << "deselecting all stores an empty list";
    EXPECT_TRUE(time.Load().empty());
    EXPECT_TRUE(MultipleChoicesModel(storage, "Goals").Load().empty());
    // A model without storage is refused at construction.
    EXPECT_THROW(MultipleChoicesModel(nullptr, "Goals"), std::invalid_argument);
}

}  // namespace
}  // namespace screens::onboarding
