#pragma once
// The flash cards game's authored data: the cards of every level. A card gives both scenes what
// they need: the picture on the flash card, the picture or the skeleton hidden in the location, its
// name, its spoken name and sound, the card's colour, and where it stands in the location. All the
// cards of one level are of one kind, pictures or skeletons.

#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/data/ordered_map.hpp"
#include "engine/render/sprite.hpp"
#include "engine/skeleton/skeleton_data.hpp"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldTable;
}

namespace games::flash_cards {

// What a card shows; the hide-and-seek scene matches items by it.
PELLO_ENUM(CardType, int32_t, Apple = 0, Banana = 1, Cherry = 2, Grape = 3, Kiwi = 4, Lemon = 5, Mango = 6, Orange = 7,
           Peach = 8, Pineapple = 9, Plum = 10, Pomegranate = 11, Raspberry = 12, Strawberry = 13, Pear = 14,
           Watermelon = 15, Ambulance = 16, Bicycle = 17, Boat = 18, Bus = 19, Car = 20, FireTruck = 21,
           Helicopter = 22, Motorcycle = 23, Plane = 24, PoliceCar = 25, Scooter = 26, Ship = 27, Tractor = 28,
           Train = 29, Truck = 30, Tram = 31, Artichoke = 32, Avocado = 33, Beet = 34, Broccoli = 35, Cabbage = 36,
           Carrot = 37, Corn = 38, Cucumber = 39, Eggplant = 40, Mushroom = 41, Onion = 42, Pea = 43, Potato = 44,
           Pepper = 45, Pumpkin = 46, Tomato = 47, Bee = 48, Bird = 49, Duck = 50, Frog = 51, Sheep = 52, Cat = 53,
           Cow = 54, Lion = 55, Mouse = 56, Pig = 57, Cock = 58, Dog = 59, Horse = 60, Rabbit = 61, Snake = 62,
           Turkey = 63, Crustacean = 64, Crab = 65)

// The cards' spoken names. The animals the shared vocabulary has speak its words; the others are
// the game's own lines, which also give the written names.
PELLO_ENUM(FlashCardsWordsAudioEnum, int32_t, None = 0, Card_apple, Card_banana, Card_cherry, Card_grapes, Card_kiwi,
           Card_lemon, Card_mango, Card_orange, Card_peach, Card_pineapple, Card_plum, Card_pomegranate, Card_raspberry,
           Card_strawberry, Card_pear, Card_watermelon, Card_ambulance, Card_bicycle, Card_boat, Card_bus, Card_car,
           Card_fire_truck, Card_helicopter, Card_motorcycle, Card_plane, Card_police_car, Card_scooter, Card_ship,
           Card_tractor, Card_train, Card_truck, Card_tram, Card_artichoke, Card_avocado, Card_beet, Card_broccoli,
           Card_cabbage, Card_carrot, Card_corn, Card_cucumber, Card_eggplant, Card_mushroom, Card_onion, Card_peas,
           Card_potato, Card_pepper, Card_pumpkin, Card_tomato, Word_bee, Word_bird, Word_duck, Word_frog, Word_sheep,
           Word_cat, Word_cow, Word_lion, Word_mouse, Word_pig, Card_rooster, Word_dog, Word_horse, Word_rabbit,
           Card_snake, Card_turkey, Card_lobster, Card_crab)

class BaseFlashCardData {
public:
    virtual ~BaseFlashCardData() = default;
    static void Fields(engine::FieldTable<BaseFlashCardData>& t);

    // The item's scale in the location; one authored as zero (or left out) is (1, 1, 1). A negative
    // x mirrors the item, and the card that shows it.
    glm::vec3 SceneScale() const;
    void SetSceneScale(glm::vec3 scale) noexcept { _sceneScale = scale; }

    // The written name's key.
    std::string LocalizationKey;
    CardType Type = CardType::Apple;
    // The picture's sound, on the effects group.
    engine::EnumKey ActionAudioKey;
    // The spoken name, a voice line in the game's language.
    engine::EnumKey VoiceOverAudioKey;
    // The item in the location: world position, Euler angles in degrees.
    glm::vec3 ScenePosition{0};
    glm::vec3 SceneRotation{0};
    glm::vec4 BackgroundColor{1};

    // A level's pictures (or skeleton) are read while it plays: read ahead as it starts, let go
    // once the next one is set up.
    virtual void PrefetchAssets() const {}
    virtual void ReleaseAssets() const {}

private:
    glm::vec3 _sceneScale{0};
};

// An animal that moves: one skeleton on the card and in the location, idling on "idle_2" and
// showing off with "active animation".
class SpineFlashCardData final : public BaseFlashCardData {
public:
    static void Fields(engine::FieldTable<SpineFlashCardData>& t);
    void PrefetchAssets() const override { SkeletonDataAsset.Prefetch(); }
    void ReleaseAssets() const override { SkeletonDataAsset.Release(); }
    engine::LazyAssetRef<engine::SkeletonData> SkeletonDataAsset;
};

class SpriteFlashCardData final : public BaseFlashCardData {
public:
    static void Fields(engine::FieldTable<SpriteFlashCardData>& t);
    void PrefetchAssets() const override;
    void ReleaseAssets() const override;
    // On the flash card, and in the location.
    engine::LazyAssetRef<engine::Sprite> CardSprite;
    engine::LazyAssetRef<engine::Sprite> SceneSprite;
};

// The cards of one level.
struct FlashCardsData {
    std::vector<std::shared_ptr<BaseFlashCardData>> CardsData;
    static void Fields(engine::FieldTable<FlashCardsData>& t);
};

struct FlashCardsDataStorage {
    // By level id.
    engine::OrderedMap<std::string, FlashCardsData> FlashCardData;
    static void Fields(engine::FieldTable<FlashCardsDataStorage>& t);

    // A new list of the level's cards in a random order; the stored list keeps its order. Throws
    // std::out_of_range for a level id without an entry, std::invalid_argument for one whose entry
    // holds no card, mixes pictures and skeletons, or lists a card twice.
    std::vector<std::shared_ptr<BaseFlashCardData>> GetRandomBaseCards(const std::string& levelId) const;
};

}  // namespace games::flash_cards
