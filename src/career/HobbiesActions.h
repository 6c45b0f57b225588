// The row of the hobbies (hobby items bought once, hobbies that turn energy into happiness, the
// free hobby) in the table of subsystems, and the controller actions it adds.
#pragma once

#include "core/Subsystem.h"

namespace lifelong {

class GameManager;
class Hobby;
class HobbyItem;

Subsystem HobbiesSubsystem();

// The GameManager actions of the hobbies, bound by the rows and the free hobby's button.
void BuyHobbyItem(GameManager& manager, HobbyItem& item);
void MakeHobby(GameManager& manager, Hobby& hobby);
void FreeHobby(GameManager& manager);
// The free hobby's gift, also what the happiness video will grant once videos are shown; no
// button calls it directly.
void FreeHobbyCompleted(GameManager& manager);

}  // namespace lifelong
