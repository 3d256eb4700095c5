#pragma once
// Makes the factory of one question coordinator in the menu: a container of its own holding the
// questions' services, over the menu's container, and a view factory of its own that makes the
// question views from the menu's templates and removes them when the factory is disposed. Every
// coordinator gets a new one, so that a coordinator made for a later flow never runs on a
// factory an earlier one disposed.

#include "menu/entry/menu_screens.hpp"
#include "screens/questions/question_factory.hpp"

#include <memory>

namespace screens::questions {

// Throws std::logic_error when the menu's container lacks its services or the setup its screens' root.
std::shared_ptr<QuestionFactory> MakeQuestionFactory(menu::entry::MenuScreenSetup& setup,
                                                     const QuestionServices& services);

}  // namespace screens::questions
