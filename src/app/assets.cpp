// The asset catalogue: every picture, sound and font the game uses, loaded once at
// start-up into the handle slots of `assets` and `sound`. The loading-screen files are
// loaded at once; everything else is queued for the background loader.

#include "app/assets.h"

#include <cstdio>

#include "app/save_data.h"
#include "app/sound.h"
#include "platform/platform.h"

namespace {

// Buffer count handed to every LoadSoundMem call in this file, both through LoadSound and for the
// two loading-screen effects.
constexpr int SOUND_BUFFERS = 3;

// Loads data\<folder>\<name> into one handle.
ImageHandle Load(const char* folder, const char* name) {
    char path[160];
    // Backslash separators throughout, as in every path here; a path longer than 159 characters
    // would be cut short by snprintf. Load("Image\\bg", "Logo01.png") asks for
    // data\Image\bg\Logo01.png.
    std::snprintf(path, sizeof path, "data\\%s\\%s", folder, name);
    return LoadGraph(path);
}

// Loads count consecutive files named by a format with one int (first .. first+count-1).
void LoadNumbered(const char* folder, const char* format, int first, int count,
                  ImageHandle* handles) {
    // handles must have room for count entries; with format "Logo%02d.png", first 1 and count 3,
    // the files Logo01.png, Logo02.png and Logo03.png land in handles[0..2], so a file's number is
    // its index plus first.
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, first + i);
        handles[i] = Load(folder, name);
    }
}

// Cuts one picture under data\Image\sys into cells handles, across per row and down rows of w by h
// each; handles needs room for cells entries, and file may carry a subfolder such as
// mission\ChapThumb.png.
void LoadCells(const char* file, int cells, int across, int down, int w, int h,
               ImageHandle* handles) {
    char path[160];
    std::snprintf(path, sizeof path, "data\\Image\\sys\\%s", file);
    LoadDivGraph(path, cells, across, down, w, h, handles);
}

// A strip of the ten digits 0..9, cell d being digit d.
void LoadDigits(const char* file, int w, int h, ImageHandle* handles) {
    LoadCells(file, 10, 10, 1, w, h, handles);
}

// Families whose folders hold nothing else: mission and chapter texts, the player and
// enemy sprites, the enemy attack pictures.
void LoadOwnFolderFamilies() {
    // Index 6 * chapter + 2 * mission + page runs 0..35 without gaps: chapter 5, mission 2, page 1
    // reads 5-c-b.png into missionText[35], and 0-a-a.png goes to index 0; kSide and kPage give
    // the letters for mission and page.
    static const char* const kSide = "abc";
    static const char* const kPage = "ab";
    for (int chapter = 0; chapter < 6; ++chapter) {
        for (int mission = 0; mission < 3; ++mission) {
            for (int page = 0; page < 2; ++page) {
                char name[32];
                std::snprintf(name, sizeof name, "%d-%c-%c.png", chapter, kSide[mission],
                              kPage[page]);
                assets.missionText[6 * chapter + 2 * mission + page] =
                    Load("Image\\sys\\mission\\txt", name);
            }
        }
    }
    // ChapterText_00.png to ChapterText_05.png; the player sprites below run a_00.png to a_11.png.
    LoadNumbered("Image\\sys\\mission\\txt\\chap", "ChapterText_%02d.png", 0, 6,
                 assets.chapterText);
    LoadNumbered("Image\\ch\\player", "a_%02d.png", 0, 12, assets.playerSprite);

    // Table order is the file prefix, so attackImage[i] comes from the file numbered i.
    static const char* const kAttacks[12] = {"00_bite1.png",  "01_bite2.png",  "02_bow1.png",
                                             "03_bow2.png",   "04_gas.png",    "05_needle.png",
                                             "06_rocket.png", "07_smash1.png", "08_smash2.png",
                                             "09_smash3.png", "10_smash4.png", "11_null.png"};
    for (int i = 0; i < 12; ++i)
        assets.attackImage[i] = Load("Image\\sys\\attack", kAttacks[i]);

    // Types 25..28 reuse the pictures of types 20..23.
    LoadNumbered("Image\\ch\\enemy", "e_%02d.png", 0, 25, assets.enemySprite);
    // The second call writes e_20 to e_23 at slots 25 to 28, so enemySprite must hold at least 29
    // handles.
    LoadNumbered("Image\\ch\\enemy", "e_%02d.png", 20, 4, assets.enemySprite + 25);
}

// Every strip comes from data\Image\sys through LoadCells; across times down equals the cell count
// in each call except Guns.png.
void LoadDividedImages() {
    LoadCells("CrossHair_a.png", 10, 5, 2, 50, 50, assets.crossHairA);
    LoadCells("CrossHair_b.png", 10, 5, 2, 50, 50, assets.crossHairB);
    // Particle_sec.png is one column of four 42 by 12 cells.
    LoadCells("Particle_sec.png", 4, 1, 4, 42, 12, assets.particleSec);
    LoadCells("MSens_HitButton.png", 2, 2, 1, 36, 70, assets.mSensHitButton);
    LoadCells("DNoise_Button.png", 2, 2, 1, 204, 80, assets.dNoiseButton);
    LoadCells("Controls_Button.png", 2, 2, 1, 300, 60, assets.controlsButton);
    LoadCells("Controls_Row.png", 2, 1, 2, 1000, 30, assets.controlsRow);
    LoadCells("Controls_Reset.png", 2, 2, 1, 250, 56, assets.controlsReset);
    LoadCells("Button_Title.png", 7, 1, 7, 325, 50, assets.buttonTitle);
    LoadCells("Button_Title_Table.png", 7, 1, 7, 1280, 50, assets.buttonTitleTable);
    LoadCells("button_Common.png", 4, 1, 4, 130, 56, assets.buttonCommon);
    LoadCells("button_Common_Effect.png", 4, 1, 4, 140, 66, assets.buttonCommonEffect);
    LoadCells("achievements\\Achievement_98x98.png", 10, 5, 2, 98, 98, assets.achievementIcon);
    LoadCells("mission\\ChapThumb.png", 6, 3, 2, 250, 141, assets.chapThumb);
    LoadCells("mission\\Side_Button.png", 3, 1, 3, 400, 50, assets.sideButton);
    LoadCells("mapselect\\Thumb_Map.png", 6, 3, 2, 150, 80, assets.thumbMap);
    // Muzzleflash.png gives 15 cells of 50 by 100, three across and five down.
    LoadCells("shot\\Muzzleflash.png", 15, 3, 5, 50, 100, assets.muzzleflash);
    // expl_160x160.png gives 30 frames in 5 columns and 6 rows.
    LoadCells("expl_160x160.png", 30, 5, 6, 160, 160, assets.explosion);
    LoadCells("Ene_HitEff.png", 5, 5, 1, 80, 80, assets.eneHitEff);
    LoadCells("LockonTag.png", 20, 5, 4, 64, 64, assets.lockonTag);
    LoadCells("cutin\\cutin_table.png", 4, 1, 4, 1200, 300, assets.cutinTable);
    LoadCells("cutin\\cutin_txt.png", 4, 1, 4, 1200, 300, assets.cutinTxt);
    LoadCells("item_drop.png", 3, 3, 1, 16, 16, assets.itemDrop);
    // Only 24 handles are asked for from a 10 by 3 grid of 50 by 50 cells, so guns needs 24 slots.
    LoadCells("Guns.png", 24, 10, 3, 50, 50, assets.guns);
    LoadCells("SkillBar1.png", 4, 4, 1, 20, 148, assets.skillBar1);
    LoadCells("SkillBar2.png", 4, 4, 1, 20, 148, assets.skillBar2);

    LoadDigits("Number_32x56.png", 32, 56, assets.number32x56);
    LoadDigits("Number_27x47.png", 27, 47, assets.number27x47);
    LoadDigits("Number_15x29.png", 15, 29, assets.number15x29);
    LoadDigits("Number_11x17.png", 11, 17, assets.number11x17);
    // number20x42 holds four digit strips of ten handles each, one per file suffix 0 to 3.
    LoadDigits("Number_20x42_0.png", 20, 42, assets.number20x42[0]);
    LoadDigits("Number_20x42_1.png", 20, 42, assets.number20x42[1]);
    LoadDigits("Number_20x42_2.png", 20, 42, assets.number20x42[2]);
    LoadDigits("Number_20x42_3.png", 20, 42, assets.number20x42[3]);
    LoadDigits("Number_26x48.png", 26, 48, assets.number26x48);
    LoadDigits("Number_26x48_Sel.png", 26, 48, assets.number26x48Sel);
    LoadDigits("Number_50x150.png", 50, 150, assets.number50x150);
    LoadDigits("Number_10x16.png", 10, 16, assets.number10x16);
}

void LoadBackgrounds() {
    const char* bg = "Image\\bg";
    // Logo01.png to Logo03.png fill logo[0..2]; aa_bb_01.png to aa_bb_04.png below fill
    // aaBb[0..3].
    LoadNumbered(bg, "Logo%02d.png", 1, 3, assets.logo);
    assets.aaAa01 = Load(bg, "aa_aa_01.png");
    LoadNumbered(bg, "aa_bb_%02d.png", 1, 4, assets.aaBb);
    assets.aaAa02 = Load(bg, "aa_aa_02.png");
    assets.helpScreen = Load(bg, "HelpScreen.png");
    assets.helpScreenS = Load(bg, "HelpScreen_s.png");
    // Maps 0..5, then the tutorial field.
    LoadNumbered(bg, "m_a_%02d.png", 1, 6, assets.mapBackground);
    // File numbers run one above the slot, m_a_01.png in slot 0 to m_a_06.png in slot 5, so the
    // tutorial file numbered 00 lands last in slot 6 and mapBackground needs seven entries.
    assets.mapBackground[6] = Load(bg, "m_a_00.png");
    assets.gameover = Load(bg, "gameover.png");
    assets.clearBoard = Load(bg, "ClearBoard.png");
}

void LoadOverlayImages() {
    // The escape overlay's pieces come from Image\sys\esc, and one pop-up from its own folder.
    const char* esc = "Image\\sys\\esc";
    assets.escButton00 = Load(esc, "button00.png");
    assets.escButton01 = Load(esc, "button01.png");
    assets.pause = Load(esc, "pause.png");
    assets.table = Load(esc, "table.png");
    assets.pop01 = Load("Image\\sys\\pop", "pop_01.png");
}

void LoadSystemImages() {
    const char* sys = "Image\\sys";
    struct Entry {
        ImageHandle* slot;
        const char* name;
    };
    // Each entry pairs a handle slot with its file in Image\sys; the loop below loads them in
    // table order, so adding a picture takes one line. rank[0..5] are loaded in the order SS, S,
    // A, B, C, N.
    const Entry entries[] = {
        {&assets.cursor00, "Cursor00.png"},
        {&assets.cursor01, "Cursor01.png"},
        {&assets.sight01, "SIGHT01.png"},
        {&assets.sight02, "SIGHT02.png"},
        {&assets.sight03, "SIGHT03.png"},
        {&assets.bullet, "Bullet.png"},
        {&assets.reloadingBar, "ReloadingBar.png"},
        {&assets.reloadingBar2, "ReloadingBar2.png"},
        {&assets.reloadingBar3, "ReloadingBar3.png"},
        {&assets.reloadingBar4, "ReloadingBar4.png"},
        {&assets.reloading, "Reloading.png"},
        {&assets.empty, "Empty.png"},
        {&assets.mSensHitBox, "MSens_HitBox.png"},
        {&assets.buttonTitleHitbox, "Button_Title_Hitbox.png"},
        {&assets.buttonCommonHitbox, "button_Common_Hitbox.png"},
        {&assets.vol0, "Vol_0.png"},
        {&assets.vol1, "Vol_1.png"},
        {&assets.vol2, "Vol_2.png"},
        {&assets.configTable, "config_table.png"},
        {&assets.controlsTable, "controls_table.png"},
        {&assets.xavLogo, "XAVLOGO.png"},
        {&assets.explEff, "expl_eff.png"},
        {&assets.blackScreenNoise, "BlackScreen_noise.png"},
        {&assets.blackScreen, "BlackScreen.png"},
        {&assets.grHBloodStain, "GrHBloodStain.png"},
        {&assets.gameT, "gameT.png"},
        {&assets.damEff, "DamEff.png"},
        {&assets.damEffB, "DamEff_b.png"},
        {&assets.enemyHpBar, "EnemyHpBar.png"},
        {&assets.completeCut, "CompleteCut.png"},
        {&assets.timeup, "Timeup.png"},
        {&assets.startCut, "StartCut.png"},
        {&assets.rank[0], "RankSS.png"},
        {&assets.rank[1], "RankS.png"},
        {&assets.rank[2], "RankA.png"},
        {&assets.rank[3], "RankB.png"},
        {&assets.rank[4], "RankC.png"},
        {&assets.rank[5], "RankN.png"},
        {&assets.comboTable, "ComboTable.png"},
        {&assets.thumbEquip, "Thumb_Equip.png"},
        {&assets.effItem, "eff_item.png"},
        {&assets.itemAr, "item_ar.png"},
        {&assets.itemHg, "item_hg.png"},
        {&assets.itemMag, "item_mag.png"},
        {&assets.itemSg, "item_sg.png"},
        {&assets.itemSr, "item_sr.png"},
        {&assets.timeCrack, "TimeCrack.png"},
        {&assets.gaugeHealthA, "Gauge_Health_a.png"},
        {&assets.gaugeSkillA, "Gauge_Skill_a.png"},
        {&assets.gaugeSkillB, "Gauge_Skill_b.png"},
        {&assets.blurW, "Blur_w.png"},
        {&assets.blurB, "Blur_b.png"},
        {&assets.blurG, "Blur_g.png"},
        {&assets.blurR, "Blur_r.png"},
    };
    for (const Entry& e : entries)
        *e.slot = Load(sys, e.name);
}

void LoadMenuImages() {
    assets.achieveTable = Load("Image\\sys\\achievements", "Achieve_Table.png");

    const char* mission = "Image\\sys\\mission";
    assets.missionChapterTable = Load(mission, "mission_ChapterTable.png");
    assets.chapThumbHit = Load(mission, "ChapThumbHit.png");
    assets.playerThumbHit = Load(mission, "PlayerThumbHit.png");
    assets.informUnlockChap = Load(mission, "InformUnlock_chap.png");
    assets.informUnlockFree = Load(mission, "InformUnlock_free.png");
    // %d without padding: InformUnlock_ex1.png to InformUnlock_ex6.png fill informUnlockEx[0..5].
    LoadNumbered(mission, "InformUnlock_ex%d.png", 1, 6, assets.informUnlockEx);
    assets.sideClear = Load(mission, "Side_Clear.png");
    assets.sideHitBox = Load(mission, "Side_HitBox.png");

    const char* difficulty = "Image\\sys\\difficulty";
    assets.difficultyHitbox = Load(difficulty, "Difficulty_HITBOX.png");
    assets.difficultyHitjudge = Load(difficulty, "Difficulty_HITJUDGE.png");
    assets.difficultyTable = Load(difficulty, "Difficulty_Table.png");

    const char* mapselect = "Image\\sys\\mapselect";
    assets.selectMapTable = Load(mapselect, "Select_Map_Table.png");
    assets.thumbMapHit = Load(mapselect, "Thumb_Map_Hit.png");
    // Thumb_Map_L_00.png to Thumb_Map_L_05.png are numbered from 0, so the file number equals the
    // slot.
    LoadNumbered(mapselect, "Thumb_Map_L_%02d.png", 0, 6, assets.thumbMapL);

    const char* chaselect = "Image\\sys\\chaselect";
    assets.selectChTable = Load(chaselect, "Select_Ch_Table.png");
    assets.thumbChaHit = Load(chaselect, "Thumb_Cha_Hit.png");
    // Twelve thumbnails, twelve cut-ins and twelve equipment tabs, each numbered 00 to 11 to match
    // its slot; ChaCutin_07ex.png is held apart in its own field.
    LoadNumbered(chaselect, "Thumb_Cha_%02d.png", 0, 12, assets.thumbCha);
    LoadNumbered(chaselect, "ChaCutin_%02d.png", 0, 12, assets.chaCutin);
    assets.chaCutin07ex = Load(chaselect, "ChaCutin_07ex.png");
    LoadNumbered(chaselect, "eqtab%02d.png", 0, 12, assets.eqtab);
}

void LoadShotImages() {
    const char* shot = "Image\\sys\\shot";
    assets.caseA = Load(shot, "Case_A.png");
    assets.caseB = Load(shot, "Case_B.png");
    // kShots is in file prefix order, so shotImage[i] comes from the file numbered i.
    static const char* const kShots[9] = {"00_9mm.png",  "01_556.png",  "02_762.png",
                                          "03_50c.png",  "04_buck.png", "05_knife.png",
                                          "06_heat.png", "07_mm.png",   "08_40mm.png"};
    for (int i = 0; i < 9; ++i)
        assets.shotImage[i] = Load(shot, kShots[i]);
}

// Builds data\sound\<folder>\<name> and loads it with SOUND_BUFFERS buffers; how the data is held
// in memory follows the SetCreateSoundDataType call last made, which LoadSounds sets before each
// group.
SoundHandle LoadSound(const char* folder, const char* name) {
    char path[160];
    std::snprintf(path, sizeof path, "data\\sound\\%s\\%s", folder, name);
    return LoadSoundMem(path, SOUND_BUFFERS);
}

}  // namespace

void LoadLoadingScreenAssets() {
    assets.lsBackGround = LoadGraph("data\\LoadScreen\\LS_BackGround.png");
    assets.lsBar = LoadGraph("data\\LoadScreen\\LS_Bar.png");
    // LS_connecter.png is cut into two 420 by 50 cells stacked vertically, LS_Number_32x56.png
    // into a row of ten digits the same way LoadDigits does.
    LoadDivGraph("data\\LoadScreen\\LS_connecter.png", 2, 1, 2, 420, 50, assets.lsConnecter);
    LoadDivGraph("data\\LoadScreen\\LS_Number_32x56.png", 10, 10, 1, 32, 56, assets.lsNumber);
    // The fade overlay as well, so the loading screen can start black and fade in while
    // the rest of the catalogue is still being decoded.
    assets.black = LoadGraph("data\\Image\\sys\\Black.png");
    assets.lsSe00 = LoadSoundMem("data\\LoadScreen\\LS_se00.ogg", SOUND_BUFFERS);
    assets.lsSe01 = LoadSoundMem("data\\LoadScreen\\LS_se01.ogg", SOUND_BUFFERS);
    // The volume comes from save.soundVolume and save.masterVolume, so the save must already be
    // read; otherwise the effects take whatever save holds.
    const int volume = PlatformVolume(save.soundVolume, save.masterVolume);
    ChangeVolumeSoundMem(volume, assets.lsSe00);
    ChangeVolumeSoundMem(volume, assets.lsSe01);
    // Two fonts, at sizes 16 and 12, with no face name and every other setting passed as -1.
    assets.statFont = CreateFontToHandle(nullptr, 16, -1, -1, -1, -1, FALSE);
    assets.noticeFont = CreateFontToHandle(nullptr, 12, -1, -1, -1, -1, FALSE);
}

void LoadImages() {
    // Each loader fills its own fields of assets, so the order only sets the order in which files
    // are requested.
    LoadOwnFolderFamilies();
    LoadDividedImages();
    LoadBackgrounds();
    LoadOverlayImages();
    LoadSystemImages();
    LoadMenuImages();
    LoadShotImages();
}

void LoadSounds() {
    // Empty slots hold an invalid handle, so no request on them can reach a live sound.
    for (SoundHandle& h : sound.musicSlot)
        h = -1;
    for (SoundHandle& h : sound.effectSlot)
        h = -1;
    for (SoundHandle& h : sound.voicePool)
        h = -1;

    // Music stays compressed in memory and is decoded while it plays.
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMPRESS);
    const char* bgm = "bgm";
    // MUSIC_SILENT and MUSIC_DEATH both load null.ogg, each through its own LoadSound call.
    sound.musicSlot[MUSIC_SILENT] = LoadSound(bgm, "null.ogg");
    sound.musicSlot[MUSIC_TITLE] = LoadSound(bgm, "bgm01.ogg");
    sound.musicSlot[MUSIC_CONFIG] = LoadSound(bgm, "bgm02.ogg");
    sound.musicSlot[MUSIC_SELECT] = LoadSound(bgm, "bgm03.ogg");
    // Battle tracks b_bgm00.ogg to b_bgm05.ogg fill MUSIC_BATTLE_FIRST to MUSIC_BATTLE_FIRST + 5,
    // one per map.
    for (int map = 0; map < 6; ++map) {
        char name[32];
        std::snprintf(name, sizeof name, "b_bgm%02d.ogg", map);
        sound.musicSlot[MUSIC_BATTLE_FIRST + map] = LoadSound(bgm, name);
    }
    sound.musicSlot[MUSIC_DEATH] = LoadSound(bgm, "null.ogg");

    // Effects are decoded at load time, so a duplicated voice costs no decoding.
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    const char* se = "se";
    // These ten fill effectSlot[0..9] in table order, slot 0 taking null.ogg; later effects go to
    // named slots instead.
    static const char* const kFirstEffects[10] = {
        "null.ogg",       "mem\\hit.ogg", "mem\\go.ogg",   "mem\\back.ogg", "mem\\glass.ogg",
        "pc\\reload.ogg", "pc\\dam.ogg",  "pc\\equip.ogg", "pc\\enpty.ogg", "pc\\heartbeat.ogg"};
    for (int i = 0; i < 10; ++i)
        sound.effectSlot[i] = LoadSound(se, kFirstEffects[i]);
    sound.effectSlot[SE_LS_HIT] = LoadSound(se, "mem\\LShit.ogg");
    sound.effectSlot[SE_GET_A] = LoadSound(se, "pc\\Get_A.ogg");
    sound.effectSlot[SE_GET_S] = LoadSound(se, "pc\\Get_S.ogg");
    sound.effectSlot[SE_GET_H] = LoadSound(se, "pc\\Get_H.ogg");
    static const char* const kEnemyEffects[16] = {
        "bite.ogg",   "bow.ogg",    "gass.ogg",  "bow2.ogg", "swing.ogg", "wet.ogg",
        "wip.ogg",    "rocket.ogg", "hitat.ogg", "wip2.ogg", "wip3.ogg",  "needle.ogg",
        "swing2.ogg", "hil.ogg",    "hil2.ogg",  "saw.ogg"};
    for (int i = 0; i < 16; ++i) {
        char name[32];
        // The longest result, ene\swing2.ogg, is 14 characters, well within name.
        std::snprintf(name, sizeof name, "ene\\%s", kEnemyEffects[i]);
        sound.effectSlot[SE_ENEMY_FIRST + i] = LoadSound(se, name);
    }
    sound.effectSlot[SE_REGLASS] = LoadSound(se, "mem\\reglass.ogg");
    // Gunshots 00.ogg to 21.ogg under pc\gunshot go to SE_GUNSHOT_FIRST + n, so that range spans
    // 22 slots; xpl.ogg from the same folder takes SE_EXPLOSION.
    for (int n = 0; n < 22; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "pc\\gunshot\\%02d.ogg", n);
        sound.effectSlot[SE_GUNSHOT_FIRST + n] = LoadSound(se, name);
    }
    sound.effectSlot[SE_EXPLOSION] = LoadSound(se, "pc\\gunshot\\xpl.ogg");
}
