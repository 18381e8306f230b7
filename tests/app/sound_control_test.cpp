// Music and effect requests carried out by UpdateSound: one looping track, the voice
// pool, the heartbeat, and the volumes.

#include "frontend/widgets_fixture.h"

namespace {

class SoundTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        save.musicVolume = 50;
        save.soundVolume = 50;
        save.masterVolume = 125;
    }
    // One UpdateSound with fresh logs, as the main loop runs it after the scene.
    static void Run() {
        RecClearLogs();
        UpdateSound();
    }
    // Counts only pool places whose CheckSoundMem is 1, meaning playing; released places (-1) and
    // stopped ones (0) are not counted.
    static int Voices() {
        int n = 0;
        for (SoundHandle v : sound.voicePool)
            n += CheckSoundMem(v) == 1;
        return n;
    }
};

TEST_F(SoundTest, HighestMusicRequestOfTheFrameEndsUpPlayingAlone) {
    RequestMusic(MUSIC_TITLE);
    Run();
    EXPECT_EQ(PlayingMusicSlot(), MUSIC_TITLE);
    // The last recorded operation of the frame must be the play of the title track, looping, with
    // the source flag TRUE so it starts from the top.
    const RecSound& play = RecSoundAt(RecSoundCount() - 1);
    EXPECT_EQ(play.op, REC_PLAY);
    EXPECT_EQ(play.param, DX_PLAYTYPE_LOOP);
    EXPECT_EQ(play.source, TRUE);  // from the top

    // SELECT is asked twice with CONFIG in between; SELECT is expected to play, CONFIG never to
    // start, and SELECT's play to be logged once.
    RequestMusic(MUSIC_SELECT);
    RequestMusic(MUSIC_CONFIG);
    RequestMusic(MUSIC_SELECT);  // twice in a frame: carried out once
    Run();
    EXPECT_EQ(PlayingMusicSlot(), MUSIC_SELECT);
    EXPECT_EQ(CheckSoundMem(sound.musicSlot[MUSIC_CONFIG]), 0);
    EXPECT_EQ(CheckSoundMem(sound.musicSlot[MUSIC_TITLE]), 0);
    EXPECT_EQ(CountSoundOps(REC_PLAY, sound.musicSlot[MUSIC_SELECT]), 1);
    // The request flag of the track that was carried out is back to 0 after the frame.
    EXPECT_EQ(sound.musicRequest[MUSIC_SELECT], 0);

    // The death screen's silent track replaces whatever played.
    RequestMusic(MUSIC_DEATH);
    Run();
    EXPECT_EQ(CheckSoundMem(sound.musicSlot[MUSIC_SELECT]), 0);
    EXPECT_EQ(PlayingMusicSlot(), MUSIC_DEATH);
}

TEST_F(SoundTest, EffectsPlayOnDuplicatedVoicesAtTheEffectVolume) {
    RequestEffect(SE_HIT);
    // The two same-frame requests give one REC_DUPLICATE, so one voice plays.
    RequestEffect(SE_HIT);  // twice in one frame: one copy
    Run();
    EXPECT_EQ(CountSoundOps(REC_DUPLICATE), 1);
    EXPECT_EQ(Voices(), 1);
    // The voice gets effect volume times master over 100 in integer division: 50 * 125 = 6250, and
    // 6250 / 100 = 62.
    EXPECT_EQ(RecSoundVolume(sound.voicePool[0]), 50 * 125 / 100);  // 62
    // Only the duplicate plays, so the loaded effect handle stays at 0, stopped.
    EXPECT_EQ(CheckSoundMem(sound.effectSlot[SE_HIT]), 0);          // the loaded sound never plays

    RequestEffect(SE_HIT);  // next frame: a second, overlapping copy
    Run();
    EXPECT_EQ(Voices(), 2);
    EXPECT_NE(sound.voicePool[0], sound.voicePool[1]);
}

TEST_F(SoundTest, FinishedVoicesAreReleasedAndTheirPlaceReused) {
    RequestEffect(SE_HIT);
    RequestEffect(SE_GO);
    Run();
    const SoundHandle first = sound.voicePool[0];
    // Marks the first voice as finished, so the next Run deletes it once and its pool place reads
    // -1.
    RecFinishSound(first);
    Run();
    EXPECT_EQ(CountSoundOps(REC_DELETE, first), 1);
    EXPECT_EQ(CheckSoundMem(sound.voicePool[0]), -1);
    // The logs are cleared and the place is already released, so no second delete is recorded.
    Run();  // a released voice is left alone
    EXPECT_EQ(CountSoundOps(REC_DELETE), 0);

    RequestEffect(SE_BACK);
    Run();
    // SE_BACK takes place 0, the lowest free place, while SE_GO still plays in place 1, so two
    // voices play.
    EXPECT_EQ(CheckSoundMem(sound.voicePool[0]), 1);  // lowest free place
    EXPECT_EQ(Voices(), 2);
}

TEST_F(SoundTest, RequestsAreDroppedWhileAllVoicesPlay) {
    // One request per frame makes a new copy each frame until every pool place plays.
    for (int i = 0; i < VOICE_POOL_SIZE; ++i) {
        RequestEffect(SE_HIT);
        Run();
    }
    ASSERT_EQ(Voices(), VOICE_POOL_SIZE);
    RequestEffect(SE_GO);
    Run();
    EXPECT_EQ(CountSoundOps(REC_DUPLICATE), 0);
    // With no free place the request is dropped and its flag cleared, so it does not play later.
    EXPECT_EQ(sound.effectRequest[SE_GO], 0);  // cleared, not kept for later

    // One voice ends: the next request gets its place.
    RecFinishSound(sound.voicePool[57]);
    RequestEffect(SE_GO);
    Run();
    EXPECT_EQ(CountSoundOps(REC_DUPLICATE), 1);
    EXPECT_EQ(Voices(), VOICE_POOL_SIZE);
}

TEST_F(SoundTest, HeartbeatRestartsOnItsOwnHandleAndStopRunsAfterStart) {
    const SoundHandle heart = sound.effectSlot[SE_HEARTBEAT];
    RequestEffect(SE_HEARTBEAT);
    Run();
    // The heartbeat plays on its own loaded handle, not on a duplicated voice.
    EXPECT_EQ(CheckSoundMem(heart), 1);
    EXPECT_EQ(CountSoundOps(REC_DUPLICATE), 0);

    RequestEffect(SE_HEARTBEAT);  // while it plays: from the top again
    Run();
    ASSERT_EQ(CountSoundOps(REC_PLAY, heart), 1);
    // The first operation of the frame replays the heartbeat from the top, once, as a one-shot
    // (DX_PLAYTYPE_BACK), not a loop.
    EXPECT_EQ(RecSoundAt(0).source, TRUE);
    EXPECT_EQ(RecSoundAt(0).param, DX_PLAYTYPE_BACK);

    RequestEffect(SE_HEARTBEAT);
    // A stop set in the same frame as a start is carried out after it: the heartbeat ends stopped,
    // the flag is reset and REC_STOP is the last operation.
    sound.stopHeartbeat = 1;
    Run();
    EXPECT_EQ(CheckSoundMem(heart), 0);
    EXPECT_EQ(sound.stopHeartbeat, 0);
    EXPECT_EQ(RecSoundAt(RecSoundCount() - 1).op, REC_STOP);
}

TEST_F(SoundTest, VolumesUseIntegerDivision) {
    struct Case {
        int music, effect, master, musicOut, effectOut;
    };
    // Worked rows: 50 * 125 / 100 = 62 and 33 * 125 / 100 = 41; 1 * 99 / 100 rounds down to 0; a
    // master of 0 mutes everything.
    const Case cases[] = {
        {100, 100, 250, 250, 250},
        {50, 33, 125, 62, 41},
        {100, 100, 0, 0, 0},
        {1, 1, 99, 0, 0},
    };
    for (const Case& c : cases) {
        save.musicVolume = c.music;
        save.soundVolume = c.effect;
        save.masterVolume = c.master;
        RecClearLogs();
        // Music slots 1 to 10 and the heartbeat slot get the computed volumes; the silent track
        // gets no volume operation.
        ApplyMusicVolume();
        for (int slot = 1; slot <= 10; ++slot) {
            EXPECT_EQ(RecSoundVolume(sound.musicSlot[slot]), c.musicOut) << slot;
        }
        EXPECT_EQ(CountSoundOps(REC_VOLUME, sound.musicSlot[MUSIC_SILENT]), 0);
        EXPECT_EQ(RecSoundVolume(sound.effectSlot[SE_HEARTBEAT]), c.effectOut);

        RequestEffect(SE_RELOAD);
        Run();
        // Keeps the last REC_DUPLICATE of the frame; its handle is the new reload voice, which
        // must carry the effect volume.
        const RecSound* dup = nullptr;
        for (int i = 0; i < RecSoundCount(); ++i)
            if (RecSoundAt(i).op == REC_DUPLICATE)
                dup = &RecSoundAt(i);
        ASSERT_NE(dup, nullptr);
        EXPECT_EQ(RecSoundVolume(dup->handle), c.effectOut);
    }
}

TEST_F(SoundTest, RequestsOnEmptySlotsPlayNothing) {
    // Effect slot 10 and music slot 12 are expected to hold no sound: the requests play nothing,
    // and the effect flag is still cleared.
    RequestEffect(10);
    RequestMusic(12);
    Run();
    EXPECT_EQ(Voices(), 0);
    EXPECT_EQ(PlayingMusicSlot(), -1);
    EXPECT_EQ(sound.effectRequest[10], 0);
}

TEST_F(SoundTest, CatalogueFillsSlotsInItsOrderWithTheirDataTypes) {
    // Loading order of the effects: 0..9, 11, 13..15, 33..48, 50, 70..91, 100.
    RecReset();
    LoadSounds();
    int order[64], count = 0;
    // Matches each REC_LOAD handle to its effect slot, so the order is the loading order; the
    // count guard keeps writes inside the 64-entry array, and the expected list holds 54 slots.
    for (int i = 0; i < RecSoundCount(); ++i) {
        const RecSound& s = RecSoundAt(i);
        if (s.op != REC_LOAD)
            continue;
        for (int slot = 0; slot < EFFECT_SLOT_COUNT; ++slot)
            if (sound.effectSlot[slot] == s.handle && count < 64)
                order[count++] = slot;
    }
    int expected[64], n = 0;
    for (int i = 0; i <= 9; ++i)
        expected[n++] = i;
    for (int i : {11, 13, 14, 15})
        expected[n++] = i;
    for (int i = 33; i <= 48; ++i)
        expected[n++] = i;
    expected[n++] = 50;
    for (int i = 70; i <= 91; ++i)
        expected[n++] = i;
    expected[n++] = 100;
    ASSERT_EQ(count, n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(order[i], expected[i]);
    // The sounds are expected to be loaded with the DX_SOUNDDATATYPE_MEMNOPRESS data type.
    EXPECT_EQ(RecWindow().soundDataType, DX_SOUNDDATATYPE_MEMNOPRESS);

    EXPECT_EQ(sound.effectSlot[SE_HEARTBEAT], RecFindSound("data/sound/se/pc/heartbeat.ogg"));
    EXPECT_EQ(sound.effectSlot[SE_GUNSHOT_FIRST + 21], RecFindSound("se/pc/gunshot/21.ogg"));
    EXPECT_EQ(sound.effectSlot[SE_ENEMY_FIRST + 15], RecFindSound("se/ene/saw.ogg"));
    EXPECT_EQ(sound.musicSlot[MUSIC_BATTLE_FIRST + 5], RecFindSound("bgm/b_bgm05.ogg"));
    // The silent and death tracks must be separate handles.
    EXPECT_NE(sound.musicSlot[MUSIC_SILENT], sound.musicSlot[MUSIC_DEATH]);
    // Slots left out of the catalogue hold no handle, so CheckSoundMem reports -1.
    EXPECT_EQ(CheckSoundMem(sound.musicSlot[11]), -1);
    EXPECT_EQ(CheckSoundMem(sound.effectSlot[12]), -1);
}

}  // namespace
