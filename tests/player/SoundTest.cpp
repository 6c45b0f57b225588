// The effects and music switches: the saved state at load, flipping, what a muted source
// drops, and delayed effects.
#include "core/SoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/GameFixture.h"
#include "player/MusicManager.h"
#include "player/NeedsController.h"

namespace lifelong {
namespace {

using test::RunnerGame;
using Sounds = std::vector<std::string>;

// The log entry expected when the music loop starts. It is matched whole, so the wording here must
// stay equal to what the log writes.
const std::string kThemeLoop = "music theme (loop)";

struct SavedSwitchCase {
    std::vector<std::string> saved;
    const char* soundCaption;
    const char* musicCaption;
    bool effectsOn, musicOn;
};

TEST(SoundSwitchTest, SavedSwitchesApplyAtLoad) {
    // Nothing saved means on, and so does a value saved under another type: the last row stores
    // zeros as a string and a float, and both switches still load as on. An int 0 is what turns a
    // switch off.
    const SavedSwitchCase cases[] = {
        {{}, "ON", "ON", true, true},
        {{"sound int 1", "music int 1"}, "ON", "ON", true, true},
        {{"sound int 0"}, "OFF", "ON", false, true},
        {{"music int 0"}, "ON", "OFF", true, false},
        {{"sound int 0", "music int 0"}, "OFF", "OFF", false, false},
        {{"sound string 0", "music float 0"}, "ON", "ON", true, true},
    };
    for (const SavedSwitchCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.saved));
        RunnerGame game;
        for (const std::string& put : c.saved) game.Run("put " + put);
        // Reading the log also empties it. This call throws away what was logged before the
        // reload, so the next read shows just what the load itself started.
        game.Sounds();
        game.Reload();
        EXPECT_EQ(game.Sounds(), c.musicOn ? Sounds{kThemeLoop} : Sounds{});
        EXPECT_EQ(game.At("//SoundText").Text(), c.soundCaption);
        EXPECT_EQ(game.At("//MusicText").Text(), c.musicCaption);
        SoundManager& effects = game.First<SoundManager>();
        EXPECT_EQ(effects.Source()->IsMuted(), !c.effectsOn);
        effects.PlaySound("ping");
        EXPECT_EQ(game.Sounds(), c.effectsOn ? Sounds{"effects ping"} : Sounds{});
    }
}

TEST(SoundSwitchTest, EffectsSwitchFlipsBySourceNotByStore) {
    RunnerGame game;
    game.Load();
    SoundManager& effects = game.First<SoundManager>();
    // The store says off, but the source playing now is on: a press turns it off.
    game.Run("put sound int 0");
    effects.SetSoundState();
    EXPECT_TRUE(effects.Source()->IsMuted());
    EXPECT_EQ(game.StoredInt("sound"), 0);
    EXPECT_EQ(game.At("//SoundText").Text(), "OFF");

    // Now the two disagree the other way round: the store says on while the source is muted.
    // Flipping the stored 1 would give 0 and "OFF", so the ON below shows that the source decides.
    game.Run("put sound int 1");
    effects.SetSoundState();
    EXPECT_FALSE(effects.Source()->IsMuted());
    EXPECT_EQ(game.StoredInt("sound"), 1);
    EXPECT_EQ(game.At("//SoundText").Text(), "ON");
    effects.SetSoundState();
    EXPECT_EQ(game.StoredInt("sound"), 0);
    EXPECT_EQ(game.At("//SoundText").Text(), "OFF");
}

TEST(SoundSwitchTest, MusicSwitchFlipsBySourceNotByStore) {
    RunnerGame game;
    // The music loads muted, then the store is set to 1 behind its back. A flip based on the store
    // would write 0 here instead of 1.
    game.Load({"music int 0"});
    MusicManager& music = game.First<MusicManager>();
    game.Run("put music int 1");
    music.SetSoundState();
    EXPECT_EQ(game.StoredInt("music"), 1);
    EXPECT_EQ(game.At("//MusicText").Text(), "ON");
    // Unmuting picks the loop up again.
    EXPECT_EQ(game.Sounds(), Sounds{kThemeLoop});
    music.SetSoundState();
    EXPECT_EQ(game.StoredInt("music"), 0);
    EXPECT_EQ(game.At("//MusicText").Text(), "OFF");
    EXPECT_EQ(game.Sounds(), Sounds{});
}

TEST(SoundSwitchTest, EffectsAskedWhileMutedAreNeverPlayedLater) {
    RunnerGame game;
    game.Load();
    SoundManager& effects = game.First<SoundManager>();
    effects.SetSoundState();
    effects.PlaySound("ping");
    game.First<NeedsController>().Sleep();
    EXPECT_EQ(game.Sounds(), Sounds{});
    effects.SetSoundState();
    // Gives a held-back effect time to come out. The log must then hold "pong" alone, with no late
    // "ping".
    game.Wait(1);
    effects.PlaySound("pong");
    EXPECT_EQ(game.Sounds(), Sounds{"effects pong"});
}

TEST(SoundSwitchTest, EachSwitchLeavesTheOtherSourceAlone) {
    RunnerGame game;
    game.Load();
    SoundManager& effects = game.First<SoundManager>();
    MusicManager& music = game.First<MusicManager>();

    music.SetSoundState();
    effects.PlaySound("ping");
    EXPECT_EQ(game.Sounds(), Sounds{"effects ping"});
    // The effects switch has not been pressed yet, so its key must not exist at all, not even with
    // the default value.
    EXPECT_FALSE(game.Store().HasKey("sound"));
    EXPECT_EQ(game.At("//SoundText").Text(), "ON");

    effects.SetSoundState();
    EXPECT_EQ(game.StoredInt("music"), 0);
    EXPECT_EQ(game.At("//MusicText").Text(), "OFF");
    // Music comes back on its own switch while the effects stay muted.
    music.SetSoundState();
    EXPECT_EQ(game.Sounds(), Sounds{kThemeLoop});
    effects.PlaySound("ping");
    EXPECT_EQ(game.Sounds(), Sounds{});
    EXPECT_TRUE(effects.Source()->IsMuted());
}

TEST(DelayedSoundTest, PlaysFiveSecondsLater) {
    RunnerGame game;
    game.Load();
    game.First<SoundManager>().PlaySoundDelay("ping", 5);
    // 4.95 + 0.05 reaches the five seconds exactly, so the two waits pin the due time from both
    // sides. The ten seconds after that show it plays once.
    game.Wait(4.95);
    EXPECT_EQ(game.Sounds(), Sounds{});
    game.Wait(0.05);
    EXPECT_EQ(game.Sounds(), Sounds{"effects ping"});
    game.Wait(10);
    EXPECT_EQ(game.Sounds(), Sounds{});
}

TEST(DelayedSoundTest, ReloadBeforeItIsDueDropsIt) {
    RunnerGame game;
    game.Load();
    game.First<SoundManager>().PlaySoundDelay("ping", 5);
    game.Wait(4);
    game.Reload();
    // Six seconds is longer than the whole delay, so even a delay that started again at the reload
    // would have run out by now.
    game.Wait(6);
    // The reload may log the theme loop too, so the test looks for the effect instead of expecting
    // an empty log.
    for (const std::string& played : game.Sounds()) EXPECT_NE(played, "effects ping");
}

}  // namespace
}  // namespace lifelong
