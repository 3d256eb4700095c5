#pragma once
// The sentence cards' data: the sentences (their text, narration, theme and the words that become
// cards at each difficulty, shown as a picture or written), the themes that also choose the
// colouring picture, and the game's sounds.

#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/framework/data/game_enums.hpp"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace games::speech_cards {

PELLO_ENUM(SentenceThemeType, int32_t, None = 0, Astronaut = 1, Vet = 2, Musician = 3, Police = 4)

// The game's sounds; 13 and 14 are not used.
PELLO_ENUM(SpeechCardsAudioEnum, int32_t, None = 0, Portal_open = 1, Portal_close = 2, Balloon_destroy = 3,
           Mistake_2 = 4, Mistake_4 = 5, Mistake_6 = 6, Point_3 = 7, Adding_0 = 8, Wow_you_are_doing_a_greate_job = 9,
           You_are_champ_great_job = 10, Win_7 = 11, Background_music_22 = 12, The_siren_is_on_the_car = 15,
           The_sky_is_full_of_stars = 16, The_star_is_near_a_planet = 17, The_vet_gives_a_pill = 18,
           The_vet_helps_a_sick_dog = 19, The_police_drive_a_car = 20, The_police_officer_eats_a_donut = 21,
           The_police_officer_has_a_badge = 22, The_rocket_lands_on_a_moon = 23, I_sing_with_a_mic = 24,
           Music_plays_in_the_room = 25, My_paw_hurts_im_sick = 26, The_dog_wags_its_tail = 27,
           The_moon_and_star_shine = 28, Dogs_tail_is_soft = 29, He_called_the_police = 30,
           He_plays_the_drums_and_guitar = 31, I_like_to_play_music = 32, A_UFO_is_in_the_sky = 33,
           Tibo_holds_the_mic_and_sings = 34, Soft = 35, To = 36, I = 37, He = 38, Im = 39, My = 40, And = 41, The = 42,
           Is = 43, In = 44, A = 45, Called = 46, Car = 47, Siren = 48, Donut = 49, Badge = 50, Police = 51, Music = 52,
           Play = 53, Guitar = 54, Drums = 55, Sings = 56, Mic = 57, Tail = 58, Dog = 59, Pill = 60, Vet = 61,
           Sick = 62, Paw = 63, Planet = 64, Sky = 65, Ufo = 66, Moon = 67, Rocket = 68, Star = 69,
           Hi_there_let_learn_some_words = 70, Great_job_let_read_what_you_came_up_with_together = 71,
           Great_job_lets_move_on = 72, Fill_in_boxes_to_make_sentence = 73, Tap_picture_to_color_it_in = 74,
           Tap_15 = 75, Has = 76, Adding_1 = 77, Tap_7 = 78, Win_13 = 79, Win_3 = 80)

// A word of a sentence that can become a card.
class BaseWordData {
public:
    BaseWordData() = default;
    BaseWordData(const BaseWordData&) = delete;
    BaseWordData& operator=(const BaseWordData&) = delete;
    virtual ~BaseWordData() = default;
    static void Fields(engine::FieldTable<BaseWordData>& t);

    // The difficulties at which the word is a card; at others it stays in the sentence.
    std::vector<DifficultyType> DifficultyTypes;
    // As written in the sentence, punctuation included.
    std::string WordText;
    engine::EnumKey WordAudioKey;

    bool IsCardAt(DifficultyType difficulty) const;
};

// A card that shows a picture on a coloured background.
class SpriteWordData final : public BaseWordData {
public:
    static void Fields(engine::FieldTable<SpriteWordData>& t);
    // Held only while a level shows the card.
    engine::LazyAssetRef<engine::Sprite> Sprite;
    glm::vec4 BackgroundColor{1, 1, 1, 1};
};

// A card that shows the written word.
class TextWordData final : public BaseWordData {
public:
    static void Fields(engine::FieldTable<TextWordData>& t);
};

struct SentenceData {
    std::string SentenceId;
    std::string SentenceText;
    engine::EnumKey SentenceAudioKey;
    std::vector<std::shared_ptr<BaseWordData>> WordsData;
    SentenceThemeType SentenceThemeType = SentenceThemeType::None;
    static void Fields(engine::FieldTable<SentenceData>& t);

    // The words that are cards at the difficulty, in the list's order.
    std::vector<const BaseWordData*> InteractableWords(DifficultyType difficulty) const;
    // The first word whose text is exactly `word`, or null.
    const BaseWordData* FindWord(const std::string& word) const;
};

class SentencesDataStorage final {
public:
    static void Fields(engine::FieldTable<SentencesDataStorage>& t);
    // Throws std::invalid_argument "There is no sentence with id ID" for an unknown id.
    const SentenceData& GetSentenceData(const std::string& sentenceId) const;
    // Lets every card's picture go, so that the pack frees those nothing shows.
    void ReleasePictures() const;
    // How many cards' pictures are held.
    int HeldPictures() const;

    std::vector<SentenceData> _sentencesData;
};

// A theme's picture for the colouring reveal: in colour (what the brush uncovers) and in black and
// white underneath, of the same size and placement. Held only while the level of its theme reads
// or shows them.
struct DrawingData {
    SentenceThemeType SentenceThemeType = SentenceThemeType::None;
    engine::LazyAssetRef<engine::Sprite> ColorSprite;
    engine::LazyAssetRef<engine::Sprite> BlackAndWhiteSprite;
    static void Fields(engine::FieldTable<DrawingData>& t);
};

class DrawingDataStorage final {
public:
    static void Fields(engine::FieldTable<DrawingDataStorage>& t);
    // The first picture of the theme. Throws std::invalid_argument "There is no drawing data for
    // THEME theme type" when the theme has none.
    const DrawingData& GetDrawingData(SentenceThemeType theme) const;
    // Lets every theme's pictures go, so that the pack frees those nothing shows.
    void ReleasePictures() const;
    // How many of the themes' pictures are held.
    int HeldPictures() const;

    std::vector<DrawingData> _drawingsData;
};

// The sentence as its row of words: split at every run of white space and after every comma or
// full stop, so that punctuation stays with the word before it; empty pieces are dropped.
std::vector<std::string> SplitSentence(const std::string& sentence);

}  // namespace games::speech_cards
