/*
 * Describes lesson data to the field tables and builds the rich-text markup that turns a word's
 * missing letter into a slot. A lesson is looked up by its id; its word text then goes through
 * InsertSlotTags with an opening tag made by FormatSlotOpenTag, which writes the slot colour
 * through HexRgb. The functions share no state.
 */
#include "games/abc_slots/abc_lesson_data.hpp"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace games::abc_slots {

void LetterColor::Fields(engine::FieldTable<LetterColor>& t) {
    t.Add("mainColor", &LetterColor::MainColor).Required();
    t.Add("outlineColor", &LetterColor::OutlineColor).Required();
}

void AbcLessonData::Fields(engine::FieldTable<AbcLessonData>& t) {
    t.Add("language", &AbcLessonData::LessonLanguage);
    t.Add("wordText", &AbcLessonData::WordText).Required();
    t.Add("tipText", &AbcLessonData::TipText);
    t.Add("lessonVoiceKeys", &AbcLessonData::LessonVoiceKeys).Required();
    t.Add("lessonObject", &AbcLessonData::LessonObject).Required();
    t.Add("picture", &AbcLessonData::Picture).Required();
}

void AbcLessonEntry::Fields(engine::FieldTable<AbcLessonEntry>& t) {
    t.Add("id", &AbcLessonEntry::Id).Required();
    t.Add("lesson", &AbcLessonEntry::Lesson).Required();
}

void AbcLessonsStorage::Fields(engine::FieldTable<AbcLessonsStorage>& t) {
    t.Add("lessons", &AbcLessonsStorage::Lessons).Required();
}

const AbcLessonData* AbcLessonsStorage::TryGetLesson(const std::string& id) const {
    if (id.empty()) return nullptr;
    for (const auto& entry : Lessons)
        if (entry.Id == id) return &entry.Lesson;
    return nullptr;
}

std::string HexRgb(glm::vec4 colour) {
    // Clamping comes before rounding, so a channel stays within 0 to 255 and takes exactly two
    // digits: 0.5 gives 127.5, rounded to 128, written "80". Alpha is dropped.
    auto byte = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(colour.r), byte(colour.g), byte(colour.b));
}

std::string InsertSlotTags(const std::string& wordText, const std::string& openTag, const std::string& closeTag) {
    std::string text = wordText;
    size_t at = 1;
    if (const size_t adjacent = text.find("><"); adjacent != std::string::npos)
        at = adjacent + 1;
    else if (const size_t close = text.find('>'); close != std::string::npos)
        at = close + 2;
    // "<b>G</b>oat" has its first ">" at 2, so the closing tag goes in at 4, right behind the G.
    // The minimum matters for text ending at that ">", where insert would throw past the end.
    text.insert(std::min(at, text.size()), closeTag);
    text.insert(0, openTag);
    return text;
}

std::string FormatSlotOpenTag(const std::string& format, const std::string& font, const std::string& material,
                              glm::vec4 colour) {
    return fmt::format(fmt::runtime(format), font, material, HexRgb(colour));
}

}  // namespace games::abc_slots
