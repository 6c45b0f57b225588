// Gathers the subsystems' saved-key lists. Adding a subsystem with saved keys adds its list here.
#include "core/SavedKeys.h"

#include "career/CareerKeys.h"
#include "career/HobbiesKeys.h"
#include "core/CoreKeys.h"
#include "platform/ServicesKeys.h"
#include "player/PlayerKeys.h"
#include "rewards/RewardsKeys.h"

namespace lifelong {

std::vector<SavedKeyDecl> AllSavedKeys() {
    std::vector<SavedKeyDecl> all;
    for (auto list : {CoreSavedKeys(), PlayerSavedKeys(), CareerSavedKeys(), HobbiesSavedKeys(), RewardsSavedKeys(), ServicesSavedKeys()}) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

}  // namespace lifelong
