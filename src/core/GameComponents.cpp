// The list of the game's component types; a new kind of entry or controller adds a line.
#include "core/GameComponents.h"

#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/Skill.h"
#include "core/GameManager.h"
#include "core/ScreenControls.h"
#include "player/AvatarManager.h"
#include "player/Avatars.h"
#include "player/Bar.h"
#include "player/Food.h"
#include "player/LanguageItem.h"
#include "player/LanguageManager.h"
#include "player/Lock.h"
#include "player/MusicManager.h"
#include "player/SoundManager.h"
#include "rewards/Achievement.h"
#include "rewards/GameServicesManager.h"
#include "rewards/ServicesScreens.h"

namespace lifelong {

const ComponentRegistry& GameComponents() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        GameManager::Register(r);
        ScreenControls::Register(r);
        LoadingBar::Register(r);
        Bar::Register(r);
        Food::Register(r);
        LanguageManager::Register(r);
        LanguageItem::Register(r);
        SoundManager::Register(r);
        MusicManager::Register(r);
        AvatarManager::Register(r);
        SelectableAvatar::Register(r);
        Avatar::Register(r);
        Lock::Register(r);
        Skill::Register(r);
        LearnLanguage::Register(r);
        Job::Register(r);
        GameServicesManager::Register(r);
        ServicesScreens::Register(r);
        Achievement::Register(r);
        return r;
    }();
    return registry;
}

}  // namespace lifelong
