#pragma once
// A bare enemy world on the recording backend: the type table with distinct sprites
// (1000 + type), distinct attack (700 + number) and supply (800 + kind) pictures, an
// empty enemy table and battle, the player at the screen centre.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "app/assets.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "enemy/enemy_patterns.h"
#include "enemy/enemy_table.h"
#include "platform/recording/recording.h"

class EnemyTest : public ::testing::Test {
protected:
    static constexpr int SPRITE_BASE = 1000;
    static constexpr double PLAYER_X = 640.0;
    static constexpr double PLAYER_Y = 360.0;

    void SetUp() override {
        RecReset();
        std::memset(&battle, 0, sizeof battle);
        std::memset(&sound, 0, sizeof sound);
        for (int t = 0; t < ENEMY_TYPE_COUNT; ++t)
            assets.enemySprite[t] = SPRITE_BASE + t;
        for (int i = 0; i < 9; ++i)
            assets.shotImage[i] = 500 + i;
        for (int i = 0; i < 12; ++i)
            assets.attackImage[i] = 700 + i;
        for (int k = 0; k < 3; ++k)
            assets.itemDrop[k] = 800 + k;
        InitEnemyTypeTable();
        ClearEnemyTable();
        battle.player.posX = PLAYER_X;
        battle.player.posY = PLAYER_Y;
        battle.spawnClock = 1;
    }

    // Makes slot a live enemy of the type at (x, y) facing angle.
    EnemySlot& Place(int slot, int type, double x, double y, double angle = 0.0) {
        InitEnemySlot(slot, type, battle.difficultyLevel);
        EnemySlot& e = EnemyTable[slot];
        e.x = x;
        e.y = y;
        e.angle = angle;
        return e;
    }

    // The type of a live slot, read back from its sprite.
    static int TypeOf(const EnemySlot& e) { return e.image - SPRITE_BASE; }

    static void QueueRands(std::initializer_list<int> values) {
        for (int v : values)
            RecQueueRand(v);
    }

    // The picture of data\Image\sys\attack number n.
    static ImageHandle Picture(int n) { return 700 + n; }
    // The angle FacePlayer gives an enemy at (x, y).
    static double AngleToPlayer(double x, double y) {
        return std::atan2(PLAYER_Y - y, PLAYER_X - x) + PI / 2;
    }
    int LiveAttacks() const { return CountActive(battle.enemyAttacks); }
    // The number of effects requested since the last ClearRequests.
    int RequestCount() const {
        int n = 0;
        for (uint8_t r : sound.effectRequest)
            n += r;
        return n;
    }
    void ClearRequests() { std::memset(sound.effectRequest, 0, sizeof sound.effectRequest); }
    // GetRand(3000) answering 1500 leaves the aim as it was, bar the formula's
    // 0.0001/1000 degree.
    static void QueueCentredJitter() { RecQueueRand(1500); }
};
