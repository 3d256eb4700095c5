#pragma once
// Tibo's rig as the code names it: base animations (a track plays the clip of the member's name),
// item slots and attachments, outfit skins, controller bones. The name tables are in
// TiboSkeletonExtensions.

#include "engine/data/enum_table.hpp"

namespace games::mascot {

// clang-format off
PELLO_ENUM(AnimationTiboBase, int32_t, Bend, Bend_Play, Bend_Take, Bend_Touch, Catch_2_Hands, Clap, Controller_Eyes, Controller_Show, Cook, Cook_Eat, Cook_Hold, Cook_Idle, Cook_No, Crumble, Cry, Dance, Dance_Hands_Hold_Item, Drag_Drop, Drink, Drink_Sit, Drive_Bicycle, Eat_Right, Glass, Glass_Sit, Hand_2_Hold_Item, Hand_2_Sit, Hand_2_Sit_Back, Hand_Closed, Hand_Closed_Top, Hand_Closed_Top_Umbrella, Hand_Closed_Top_Umbrella_Bend, Hand_Dress, Hand_Eat, Hand_Hold_Item, Hand_Run, Hand_Right, Hand_Show, Hand_Think, Hands_Hold_Item, Hands_Hold_Item_Happy, Hands_Hold_Item_Show, Hands_Pandle, Hands_Pandle_Swim, Hands_Pandle_Tap, Hands_Top_Items, Happy, Happy_Item, Head_Closed_Eyes, Head_Dance, Head_Drink, Head_Eat, Head_Hair, Head_Hair2, Head_Happy, Head_Idle, Head_Irony, Head_Laugh, Head_Look, Head_No, Head_No_Open_Eyes, Head_Sad, Head_Scare, Head_Serious, Head_Shock, Head_Sleep, Head_Sniff, Head_Talk, Head_Think, Head_Whistle, Head_Wink, Hello, Hello_Sit, Hungry, Idle, Idle_Jump_Win, Idle_Halloween_Funny_1, Idle_Halloween_Tap, Idle_Shock_Hand, Jump, Knocks, Laugh, Lie, Lie_Back, Like_Sit, Lift_Up_2_Hands, Pear_Move, Pick_Up_2_Hands, Play_Ring, Rub, Run, Shakes, Show_Right, Scratches_Head, Sit, Sit_Animal, Sit_Bicycle, Sit_Feather_Take, Sit_Laugh, Sit_Moto, Sit_Sleight, Sit_Sleight_Leg, Sit_Stop, Sit_Sun, Sit_Top, Sleep_Fall, Sleep_Fall2, Sneeze, Snowball_Shoot, Step, Step_Back, Swim, Sweater, Sweater_Caress, Take, Take_Pockets, Tap, Tap_Bicycle, Tap_Sit, Think, Think_Sit, Think_Sit_Top, Throw_2_Hands, Throws_Stick, Touch_Head, Touch_Nose, Wait, Walk, Walk_Duck, Walk_Nose, Win)
// clang-format on

PELLO_ENUM(TiboItemSlotType, int32_t, ITEMS_1, ITEMS_2, ITEMS_3, ITEMS_4, ITEMS_5, ITEMS_11, ITEMS_22, ITEMS_33,
           ITEMS_44, ITEMS_22_2, ITEMS_33_2, ITEMS_44_2)

PELLO_ENUM(TiboItemAttachmentType, int32_t, ITEMS_bean, ITEMS_red_ball, ITEMS_bean2, ITEMS_cookie_part, ITEMS_spoon,
           ITEMS_snowball, ITEMS_basket_1, ITEMS_basket_2, ITEMS_bean_1, ITEMS_blueberries, ITEMS_basket_halloween,
           ITEMS_Malina, ITEMS_Mango, ITEMS_Pandle, ITEMS_kiwi, ITEMS_umbrella_1, ITEMS_umbrella_2, ITEMS_umbrella_3,
           ITEMS_umbrella_4, ITEMS_pear, ITEMS_tubule, ITEMS_glass, ITEMS_ring, ITEMS_lamp, ITEMS_watering_can,
           ITEMS_feather, ITEMS_stick, ITEMS_CakeBox, ITEMS_juice, ITEMS_glass2)

PELLO_ENUM(TiboSkinType, int32_t, Beach, Bicycle, Coat, Cook, Cosmos, Diving, GreenFoots, Headphones, Sunglasses,
           Sweater, Winter, HardHat)

// The controller bones an override can pull.
PELLO_ENUM(SkeletonControllerType, int32_t, Eyes, Head, Hand)

// Local: the point is the controller bone's local position; World: a world position.
PELLO_ENUM(BoneOverrideSpace, int32_t, Local, World)

// Characters whose composite animations are mixed by a scenario.
PELLO_ENUM(CharacterWithMixer, int32_t, None, Tibo)

}  // namespace games::mascot
