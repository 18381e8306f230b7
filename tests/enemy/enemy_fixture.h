#pragma once
// A bare battle for stepping single enemies on the recording backend: the type table
// filled with distinct sprites, distinct attack and supply pictures, an empty enemy
// table and pools, and the player standing at the centre of the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/assets.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "enemy/enemy_patterns.h"
#include "enemy/enemy_table.h"
#include "platform/recording/recording.h"

class EnemyTest : public ::testing::Test {
protected:
    static constexpr double PLAYER_X = 640.0;
    static constexpr double PLAYER_Y = 360.0;

    void SetUp() override {
        RecReset();
        std::memset(&sound, 0, sizeof sound);
        std::memset(&battle, 0, sizeof battle);
        for (int t = 0; t < ENEMY_TYPE_COUNT; ++t)
            assets.enemySprite[t] = 1000 + t;
        for (int i = 0; i < 12; ++i)
            assets.attackImage[i] = 700 + i;
        for (int k = 0; k < 3; ++k)
            assets.itemDrop[k] = 800 + k;
        InitEnemyTypeTable();
        ClearEnemyTable();
        battle.player.posX = PLAYER_X;
        battle.player.posY = PLAYER_Y;
        battle.dropThreshold = 350;
    }

    // Makes slot a live enemy of the type at level 0, at (x, y), turned to angle.
    EnemySlot& Place(int slot, int type, double x, double y, double angle = 0.0) {
        InitEnemySlot(slot, type, 0);
        EnemySlot& e = EnemyTable[slot];
        e.x = x;
        e.y = y;
        e.angle = angle;
        return e;
    }
    // The picture of data\Image\sys\attack number n.
    static ImageHandle Picture(int n) { return 700 + n; }
    // The angle FacePlayer gives an enemy at (x, y).
    static double AngleToPlayer(double x, double y) {
        return std::atan2(PLAYER_Y - y, PLAYER_X - x) + PI / 2;
    }
    int Attacks() const { return CountActive(battle.enemyAttacks); }
    // The effects requested since the last ClearRequests, as a count.
    int RequestCount() const {
        int n = 0;
        for (uint8_t r : sound.effectRequest)
            n += r;
        return n;
    }
    void ClearRequests() { std::memset(sound.effectRequest, 0, sizeof sound.effectRequest); }
    // Centred jitter: GetRand(3000) answering 1500 leaves the aim as it was, bar the
    // formula's 0.0001/1000 degree.
    static void QueueCentredJitter(int times = 1) {
        for (int i = 0; i < times; ++i)
            RecQueueRand(1500);
    }
};
