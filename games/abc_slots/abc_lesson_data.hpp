#pragma once
// A letter slots lesson: the word with its missing letter marked up, its picture, the tip line, the
// voice lines and the character that walks in once the word is whole; and the colour pairs letters
// are drawn in.

#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "services/localization/language.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace games::abc_slots {

using services::localization::Language;

// A letter's fill and outline colours.
struct LetterColor {
    glm::vec4 MainColor{1};
    glm::vec4 OutlineColor{0, 0, 0, 1};
    static void Fields(engine::FieldTable<LetterColor>& t);
    friend bool operator==(const LetterColor&, const LetterColor&) = default;
};

struct AbcLessonData {
    // The language whose alphabet gives the other letters of the panel.
    Language LessonLanguage = Language::English;
    // The word, its missing letter inside markup: "<b>G</b>oat".
    std::string WordText;
    // The tip line: {0} the lesson colour, {1} the tip colour, as six hexadecimal digits; may be
    // empty.
    std::string TipText;
    // The last is said as the word grows in; all, in order, once the letter is in place.
    std::vector<engine::EnumKey> LessonVoiceKeys;
    // The template of the character that walks in.
    std::string LessonObject;
    // The picture of the word, shown beneath it from the lesson's start, so that a child who cannot
    // read it yet sees what it names.
    std::string Picture;
    static void Fields(engine::FieldTable<AbcLessonData>& t);
};

// The lessons of the game's levels, by level id.
struct AbcLessonEntry {
    std::string Id;
    AbcLessonData Lesson;
    static void Fields(engine::FieldTable<AbcLessonEntry>& t);
};

struct AbcLessonsStorage {
    std::vector<AbcLessonEntry> Lessons;
    static void Fields(engine::FieldTable<AbcLessonsStorage>& t);
    // The first lesson of exactly that id; null for none or an empty id.
    const AbcLessonData* TryGetLesson(const std::string& id) const;
};

// Six hexadecimal RGB digits of a colour, in capitals ("FF7A6B").
std::string HexRgb(glm::vec4 colour);

// The word's markup with the slot's tags around it: the closing tag goes behind the first ">" of
// the first "><" when there is one, else two characters behind the first ">" (behind the first
// tag and the one character after it; position 1 without any ">"); the opening tag goes first.
std::string InsertSlotTags(const std::string& wordText, const std::string& openTag, const std::string& closeTag);

// The opening tag's format with {0} the slot font, {1} its material and {2} the slot colour.
std::string FormatSlotOpenTag(const std::string& format, const std::string& font, const std::string& material,
                              glm::vec4 colour);

}  // namespace games::abc_slots
