// Kill rewards, the chain's score multiplier, the time-bonus popups and the supplies.

#include "battle/rewards.h"

#include "app/assets.h"
#include "app/save_data.h"
#include "app/sound.h"
#include "battle/pool.h"
#include "enemy/enemy_table.h"
#include "maths/maths.h"

namespace {

constexpr int SKILL_KILL_BONUS = 500;  // extra points for every kill while the skill runs

constexpr int POPUP_LAST_AGE = 60;
constexpr double POPUP_STEP = 0.02617993877991494;  // 1.5 degrees per frame
constexpr double POPUP_RISE = 50.0;

constexpr double PICKUP_RANGE = 25.0;
constexpr float SUPPLY_HEALTH = 360.0f;
constexpr float SUPPLY_SKILL = 200.0f;
constexpr int RESERVE_LIMIT = 9999;
// Reserve caps in magazines: slot 0, slot 1.
constexpr int RESERVE_CAP_MAGAZINES[2] = {10, 6};

int ReserveCap(int slot) {
    return RESERVE_CAP_MAGAZINES[slot] * WeaponTable[battle.player.slotWeapon[slot]].magazineSize;
}

// Rounds one A supply adds to a weapon of class c with magazine size m.
int SupplyRounds(WeaponClass c, int m) {
    switch (c) {
        case WEAPON_CLASS_AR:
            return m >= 50 ? 50 : m;
        case WEAPON_CLASS_HG:
        case WEAPON_CLASS_MAG:
            return 2 * m;
        case WEAPON_CLASS_SG:
        case WEAPON_CLASS_SR:
            return m;
    }
    return 0;
}

// Health: at full health the supply stays; during the heal skill it is used up for
// nothing.
bool PickUpHealth() {
    PlayerState& p = battle.player;
    if (battle.skillActive && p.skillType == SKILL_HEAL)
        return true;
    if (p.health >= HEALTH_MAX)
        return false;
    p.health += SUPPLY_HEALTH;
    if (p.health > HEALTH_MAX)
        p.health = HEALTH_MAX;
    RequestEffect(SE_GET_H);
    return true;
}

// Skill gauge: stays while the skill runs or the gauge is full.
bool PickUpSkill() {
    if (battle.skillActive || battle.skillGauge >= SKILL_GAUGE_MAX)
        return false;
    battle.skillGauge += SUPPLY_SKILL;
    if (battle.skillGauge > SKILL_GAUGE_MAX)
        battle.skillGauge = SKILL_GAUGE_MAX;
    RequestEffect(SE_GET_S);
    return true;
}

// Ammunition: taken when either reserve is below its cap, and then fills both.
bool PickUpAmmo() {
    const PlayerState& p = battle.player;
    if (p.reserve[0] >= ReserveCap(0) && p.reserve[1] >= ReserveCap(1))
        return false;
    AddAmmo(0, WeaponTable[p.slotWeapon[0]].classIcon);
    AddAmmo(1, WeaponTable[p.slotWeapon[1]].classIcon);
    RequestEffect(SE_GET_A);
    return true;
}

}  // namespace

int ComboPoints(int v, float combo) {
    if (combo < 5.0f)
        return v;
    if (combo < 10.0f)
        return v + v / 2;
    if (combo < 20.0f)
        return 2 * v;
    if (combo < 50.0f)
        return 3 * v;
    if (combo < 80.0f)
        return 4 * v;
    if (combo < 100.0f)
        return 5 * v;
    return 10 * v;
}

void AwardKill(const EnemySlot& e) {
    if (!IsMinion(e)) {
        battle.killCount += 1;
        save.totalKills += 1;
        SpawnTimeBonusPopup(e.x, e.y, e.tier);
        if (e.tier >= 0 && e.tier < ENEMY_TIER_COUNT)
            battle.timeLeft += TIER_TIME_BONUS[e.tier];
    }
    battle.comboTimer = COMBO_WINDOW;
    battle.combo = battle.combo < COMBO_MAX ? battle.combo + 1.0f : COMBO_MAX;

    long long score = battle.score;
    if (battle.skillActive)
        score += SKILL_KILL_BONUS;
    score += ComboPoints(e.score, battle.combo);
    battle.score = score > SCORE_MAX ? SCORE_MAX : int(score);
}

void SpawnTimeBonusPopup(double x, double y, int tier) {
    TimeBonusPopup* t = TakeFreeRecord(battle.timeBonusPopups);
    if (t == nullptr)
        return;
    t->x = int(x);
    t->y = int(y);
    t->baseY = t->y;
    t->age = 0;
    // A tier outside the four pictures shows none.
    t->image = tier >= 0 && tier < ENEMY_TIER_COUNT ? assets.particleSec[tier] : -1;
}

void UpdateTimeBonusPopups() {
    for (TimeBonusPopup& t : battle.timeBonusPopups) {
        if (!t.active)
            continue;
        t.y = int(t.baseY - maths::Sin(t.age * POPUP_STEP) * POPUP_RISE);
        if (t.age >= POPUP_LAST_AGE) {
            t.active = false;
        } else {
            t.age += 1;
        }
    }
}

void UpdateSupplyPickup() {
    const PlayerState& p = battle.player;
    for (SupplyItem& s : battle.supplies) {
        if (!s.active || maths::Hypot(p.posX - s.x, p.posY - s.y) > PICKUP_RANGE)
            continue;
        bool taken = false;
        switch (s.kind) {
            case SUPPLY_H:
                taken = PickUpHealth();
                break;
            case SUPPLY_S:
                taken = PickUpSkill();
                break;
            case SUPPLY_A:
                taken = PickUpAmmo();
                break;
            default:
                break;
        }
        if (taken)
            s.active = false;
    }
}

void AddAmmo(int slot, ImageHandle classIcon) {
    PlayerState& p = battle.player;
    const int m = WeaponTable[p.slotWeapon[slot]].magazineSize;
    for (int c = 0; c < WEAPON_CLASS_COUNT; ++c) {
        if (classIcon == WeaponClassIcon(WeaponClass(c))) {
            p.reserve[slot] += SupplyRounds(WeaponClass(c), m);
            break;
        }
    }
    const int cap = ReserveCap(slot);
    if (p.reserve[slot] >= cap)
        p.reserve[slot] = cap;
    if (p.reserve[slot] > RESERVE_LIMIT)
        p.reserve[slot] = RESERVE_LIMIT;
}
