// The battle's pictures. This half of the set covers, besides everything drawn inside a
// battle (characters, enemies, maps, shots, attacks, effects, the HUD and its digits,
// overlays, cut-ins), these pictures that the menus also show or that sit between the
// battle and the menus: every Number_*.png digit strip, Black.png, Particle_sec.png,
// StartCut.png, CompleteCut.png and Timeup.png. Menu pictures that show battle things can
// use the drawers of art_battle.h (map previews, sprites, weapon silhouettes, digits).
#include <cstdio>
#include <string>

#include "art_battle.h"
#include "art_battle_draw.h"
#include "art_battle_parts.h"
#include "images.h"

namespace {

std::string Num2(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", i);
    return b;
}

}  // namespace

bool GenerateBattleImages(const std::string& out, const std::vector<Words>& languages) {
    for (int m = 0; m < MAP_COUNT; ++m)
        QueueImageJob([out, m] {
            return art::Save(DrawMapBackground(m), out,
                             "Image\\bg\\m_a_" + Num2(m == 6 ? 0 : m + 1) + ".png");
        });
    QueueImageJob([out] {
        bool ok = true;
        for (int c = 0; c < CHARACTER_COUNT; ++c)
            ok = art::Save(DrawPlayerSprite(c), out, "Image\\ch\\player\\a_" + Num2(c) + ".png") &&
                 ok;
        return ok;
    });
    for (int e0 = 0; e0 < ENEMY_SPRITE_COUNT; e0 += 5)
        QueueImageJob([out, e0] {
            bool ok = true;
            for (int e = e0; e < e0 + 5; ++e)
                ok =
                    art::Save(DrawEnemySprite(e), out, "Image\\ch\\enemy\\e_" + Num2(e) + ".png") &&
                    ok;
            return ok;
        });
    for (auto job : BattlePictureJobs())
        QueueImageJob([out, job] { return job(out); });
    for (const Words& w : languages) {
        QueueImageJob([out, w] { return WriteCutinWordPictures(out, w); });
        QueueImageJob([out, w] { return WriteHudWordPictures(out, w); });
    }
    return true;
}

std::vector<PictureJob> BattlePictureJobs() {
    // Longest first, so the worker threads finish together.
    return {WriteFlashPictures,     WriteOverlayPictures,  WriteCutinPictures,
            WriteExplosionPictures, WriteMissionPictures,  WriteDigitPictures,
            WriteHudPictures,       WriteShotPictures,     WriteAttackPictures,
            WriteItemPictures,      WriteCrosshairPictures};
}
