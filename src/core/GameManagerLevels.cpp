// GameManager's experience and levels: points (times the booster's factor), level-ups and the
// level locks they lift.
#include <algorithm>

#include "core/CoreKeys.h"
#include "core/GameManager.h"
#include "core/Lock.h"
#include "core/SoundManager.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// Turns earned points into levels and keeps the views and the store in step with them.
// LoadLevelStep() restores the saved pair; after that SetXP() adds points and calls SetLevel()
// once they reach maxXp, which in turn calls Unlock() for the locks gathered by LoadLocksStep().
// Views are updated only where the content supplies them.
std::string XpCaption(std::int16_t xp, std::int16_t maxXp) { return std::to_string(xp) + "/" + std::to_string(maxXp); }

}  // namespace

void GameManager::LoadLevelStep() {
    KeyValueStore& store = *Platform().store;
    const std::int32_t savedLevel = kLevel.Get(store);
    const std::int32_t savedXp = kXp.Get(store);
    // A saved number outside 16 bits is taken at the nearest end rather than wrapped round.
    level = static_cast<std::int16_t>(std::clamp<std::int32_t>(savedLevel, INT16_MIN, INT16_MAX));
    xp = static_cast<std::int16_t>(std::clamp<std::int32_t>(savedXp, INT16_MIN, INT16_MAX));
    if (levelText) levelText->SetText(Level_LN.GetText() + " " + std::to_string(level));
    if (xpSlider) {
        xpSlider->SetSliderValue(xp);
        xpSlider->SetSliderMax(maxXp);
    }
    if (xpText) xpText->SetText(XpCaption(xp, maxXp));
}

void GameManager::SetXP(std::uint8_t value) {
    // The sum is an int because 255 points times a factor of 255 make 65025, too much for 16 bits.
    // With xp 2990, 20 points and factor 2 it is 3030: the level rises, xp restarts at 0 and
    // xpEarned still grows by the full 40.
    const int sum = xp + value * xpBooster;
    xpEarned += value * xpBooster;
    xp = static_cast<std::int16_t>(std::clamp(sum, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
    if (xpSlider) xpSlider->SetSliderValue(xp);
    if (xp >= maxXp) SetLevel();
    if (xpText) xpText->SetText(XpCaption(xp, maxXp));
    kXp.Set(*Platform().store, xp);
}

void GameManager::SetLevel() {
    xp = 0;
    if (level < INT16_MAX) ++level;
    if (xpSlider) xpSlider->SetSliderValue(0);
    if (levelText) levelText->SetText(Level_LN.GetText() + " " + std::to_string(level));
    if (levelUpAnimation) {
        levelUpAnimation->SetActive(true);
        levelUpAnimation->PlayAnimation("LevelUp");
    }
    if (levelUpAnimationText) levelUpAnimationText->SetText(std::to_string(level));
    // The level must already be raised here, since Unlock() compares against it. It is stored
    // before LevelReached goes out, so a listener that reads the store finds the new level.
    Unlock();
    kLevel.Set(*Platform().store, level);
    Publish(LevelReached{level});
    if (soundManager) soundManager->PlaySound(levelUpSound);
    ReachedCount(AchievementCounter::Level, level);
}

void GameManager::Unlock() {
    for (Lock* lock : locks) {
        // Locks lifted at earlier levels match again, so Unlocked() is called on them at each
        // level-up.
        if (lock->unlockLevel <= level) lock->Unlocked();
    }
}

}  // namespace lifelong
