// The death screen: the darkening before it, its slow fade, the figures at death, the
// silence, and only a right click or Enter after the fade back to the title. Nothing
// is recorded.

#include <cstring>
#include <string>

#include "outcome/outcome_fixture.h"

namespace {

class DeathScreenTest : public OutcomeTest {
protected:
    // A free battle on map 1 in which the player has just died.
    void Die() {
        StartFreeMission(1, 2, 1);
        game.sceneFade = FADE_SHOWN;
        battle.startCutIn = 0;
        BattleFrame();  // a living frame arms the countdown
        battle.timeLeft = 12.5f;
        battle.killCount = 37;
        battle.score = 4560;
        P().health = 0.0f;
    }
    void Frame() {
        RecClearLogs();
        sound.stopHeartbeat = 0;
        std::memset(sound.musicRequest, 0, sizeof sound.musicRequest);
        BattleFrame();
    }
    // Runs the 315 darkening frames; the next frame is the death screen's first.
    void RunCountdown() {
        for (int i = 0; i < DEATH_DELAY; ++i)
            Frame();
    }
};

TEST_F(DeathScreenTest, FiguresAtDeathOverTheGameOverPicture) {
    Die();
    RunCountdown();
    EXPECT_EQ(battle.deathCountdown, 0);
    EXPECT_EQ(game.sceneFade, -1);
    EXPECT_EQ(RecFindDraw(assets.gameover), -1);

    battle.skillActive = true;
    battle.skillWasActive = true;
    Frame();
    EXPECT_EQ(game.sceneFade, 0);
    EXPECT_FALSE(battle.skillActive);
    EXPECT_FALSE(battle.skillWasActive);
    EXPECT_EQ(sound.stopHeartbeat, 1);
    EXPECT_EQ(sound.musicRequest[MUSIC_DEATH], 1);

    ASSERT_EQ(RecFindDraw(assets.gameover), 0);
    EXPECT_EQ(RecDrawAt(0).x, 0);
    EXPECT_EQ(RecDrawAt(0).y, 0);
    EXPECT_EQ(RecDrawAt(0).trans, TRUE);
    // "死亡時の残り時間 12.50 sec", "死亡時のキルカウント 37", "死亡時のスコア 4560 "
    const std::string lines[3] = {
        "\x8e\x80\x96S\x8e\x9e\x82\xcc\x8e"
        "c\x82\xe8\x8e\x9e\x8a\xd4 12.50 sec",
        "\x8e\x80\x96S\x8e\x9e\x82\xcc\x83L\x83\x8b\x83J\x83"
        "E\x83\x93\x83g 37",
        "\x8e\x80\x96S\x8e\x9e\x82\xcc\x83X\x83R\x83"
        "A 4560 ",
    };
    int line = 0;
    for (int i = 0; i < RecDrawCount(); ++i) {
        const RecDraw& d = RecDrawAt(i);
        if (d.op != REC_DRAW_STRING)
            continue;
        ASSERT_LT(line, 3);
        EXPECT_EQ(d.text, lines[line]) << line;
        EXPECT_EQ(d.x, 100);
        EXPECT_EQ(d.y, 650 + 20 * line);
        EXPECT_EQ(d.handle, assets.statFont);
        EXPECT_EQ(d.color, GetColor(0, 255, 0));
        ++line;
    }
    EXPECT_EQ(line, 3);
    // Its own black overlay last, nearly opaque.
    const RecDraw& last = RecDrawAt(RecDrawCount() - 1);
    EXPECT_EQ(last.handle, assets.black);
    EXPECT_EQ(last.blendParam, 255);

    // Silence stays requested only while the silent track is not playing.
    PlaySoundMem(sound.musicSlot[MUSIC_DEATH] = LoadSoundMem("null.ogg"), DX_PLAYTYPE_LOOP);
    Frame();
    EXPECT_EQ(sound.musicRequest[MUSIC_DEATH], 0);
    EXPECT_EQ(sound.stopHeartbeat, 1);
}

TEST_F(DeathScreenTest, OnlyRightClickOrEnterAfterTheFadeLeaves) {
    Die();
    RunCountdown();
    // Enter held from the fade's middle through its end does not leave.
    for (int frame = 1; frame <= 255; ++frame) {
        Key(KEY_ENTER, frame >= 100);
        Buttons(false, frame == 50);
        Frame();
        ASSERT_EQ(game.sceneFade, frame - 1);
        ASSERT_EQ(game.scene, SCENE_BATTLE);
    }
    Frame();  // the 256th frame: fully shown
    EXPECT_EQ(game.sceneFade, 255);
    EXPECT_EQ(game.scene, SCENE_BATTLE);
    EXPECT_EQ(RecFindDraw(assets.black), -1);
    Key(KEY_ENTER, false);
    // A left click and Space do nothing.
    Buttons(true, false);
    Key(KEY_SPACE, true);
    Frame();
    Frame();
    EXPECT_EQ(game.scene, SCENE_BATTLE);
    EXPECT_FALSE(Requested(SE_GO));

    Buttons(false, true);
    Frame();
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_EQ(game.sceneFade, 0);
    EXPECT_TRUE(Requested(SE_GO));
    EXPECT_FALSE(battle.skillActive);
}

TEST_F(DeathScreenTest, EnterLeavesToo) {
    Die();
    RunCountdown();
    for (int i = 0; i < 256; ++i)
        Frame();
    Key(KEY_ENTER, true);
    Frame();
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_TRUE(Requested(SE_GO));
}

// Dying while the completion picture fades in: the death screen, no clear recorded,
// no save written.
TEST_F(DeathScreenTest, DeathDuringCompletionRecordsNothing) {
    StartStoryMission(1, 1, 0, 4);
    game.sceneFade = FADE_SHOWN;
    battle.startCutIn = 0;
    battle.cutAlpha = 0;
    battle.killCount = battle.spawnBudget;
    save.achievementSnapshot[6] = 1;
    battle.maxCombo = 200;  // would earn an achievement on the results
    const SaveData before = save;
    for (int i = 0; i < 100; ++i)
        BattleFrame();
    EXPECT_FALSE(battle.missionOver);
    P().health = 0.0f;
    RunCountdown();
    for (int i = 0; i < 256; ++i)
        Frame();
    EXPECT_EQ(RecFindDraw(assets.gameover), 0);
    Key(KEY_ENTER, true);
    Frame();
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_EQ(std::memcmp(&before, &save, sizeof save), 0);
    EXPECT_TRUE(SavedBytes().empty());
}

}  // namespace
