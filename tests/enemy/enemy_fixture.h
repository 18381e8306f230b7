#pragma once
// A bare enemy world on the recording backend: the type table with distinct sprites
// (1000 + type), an empty enemy table and battle, the player at the screen centre.

#include <gtest/gtest.h>

#include <cstring>

#include "app/assets.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "enemy/enemy_table.h"
#include "platform/recording/recording.h"

class EnemyTest : public ::testing::Test {
protected:
    static constexpr int SPRITE_BASE = 1000;

    void SetUp() override {
        RecReset();
        std::memset(&battle, 0, sizeof battle);
        std::memset(&sound, 0, sizeof sound);
        for (int t = 0; t < ENEMY_TYPE_COUNT; ++t)
            assets.enemySprite[t] = SPRITE_BASE + t;
        for (int i = 0; i < 9; ++i)
            assets.shotImage[i] = 500 + i;
        InitEnemyTypeTable();
        ClearEnemyTable();
        battle.player.posX = 640.0;
        battle.player.posY = 360.0;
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
};
