#pragma once
// The answers given in question flows, by question id, kept in one JSON store.

#include <string>
#include <string_view>
#include <vector>

namespace core::conditions {

class QuestionsRegister final {
public:
    static constexpr std::string_view StoreName = "QuestionsRegister";
    static constexpr std::string_view DataKey = "data";

    // The stored answers, or an empty list (not stored) for a question without any.
    static const std::vector<std::string>& GetAnswers(std::string_view questionId);
    // Replaces the answers and writes the whole register at once.
    static void SetAnswers(std::string_view questionId, std::vector<std::string> answers);
    // Empties the register and deletes its file.
    static void Reset();
    // Drops what is held in memory, so that the next use reads the file again.
    static void Unload();
};

}  // namespace core::conditions
