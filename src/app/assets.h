#pragma once
// The asset catalogue: one handle slot per image, per cell of a divided image, and the
// fonts. Sounds live in SoundState (sound.h). Everything is loaded once at start-up
// and kept for the whole run. One instance, `assets`.

#include "platform/platform.h"

struct Assets {
    // Loading screen (loaded at once).
    ImageHandle lsBackGround, lsBar, lsConnecter[2], lsNumber[10];
    SoundHandle lsSe00, lsSe01;

    // Fonts.
    FontHandle statFont, noticeFont, tutorialFont;

    // Indexed families.
    ImageHandle missionText[36];  // 6 x chapter + 2 x mission + page
    ImageHandle chapterText[6];
    ImageHandle mapBackground[7];  // maps 0..5, then the tutorial map 6
    ImageHandle thumbMapL[6];
    ImageHandle informUnlockEx[6];
    ImageHandle thumbCha[12];
    ImageHandle chaCutin[12];
    ImageHandle chaCutin07ex;
    ImageHandle eqtab[12];
    ImageHandle playerSprite[12];
    ImageHandle shotImage[9];
    ImageHandle attackImage[12];
    ImageHandle enemySprite[29];  // by enemy type; copied into the enemy type table

    // Divided images.
    ImageHandle crossHairA[10], crossHairB[10];
    ImageHandle particleSec[4];
    ImageHandle mSensHitButton[2];
    ImageHandle dNoiseButton[2];
    // The controls page: the config screen's button, the row highlight (chosen,
    // waiting for a press), the reset button, the page's panel.
    ImageHandle controlsButton[2], controlsRow[2], controlsReset[2], controlsTable;
    ImageHandle languageButton[2];  // the config screen's language control
    ImageHandle buttonTitle[7], buttonTitleTable[7];
    ImageHandle buttonCommon[4], buttonCommonEffect[4];
    ImageHandle achievementIcon[10];
    ImageHandle chapThumb[6];
    ImageHandle sideButton[3];
    ImageHandle thumbMap[6];
    ImageHandle muzzleflash[15];
    ImageHandle explosion[30];  // expl_160x160.png
    ImageHandle eneHitEff[5];
    ImageHandle lockonTag[20];
    ImageHandle cutinTable[4], cutinTxt[4];
    ImageHandle itemDrop[3];
    ImageHandle guns[24];
    ImageHandle skillBar1[4], skillBar2[4];
    ImageHandle number32x56[10], number27x47[10], number15x29[10], number11x17[10];
    ImageHandle number20x42[4][10];  // four colourings
    ImageHandle number26x48[10], number26x48Sel[10], number50x150[10], number10x16[10];

    // data\Image\bg
    ImageHandle logo[3];  // Logo01..03
    ImageHandle aaAa01, aaBb[4], aaAa02;
    ImageHandle helpScreen, helpScreenS, gameover, clearBoard;
    // data\Image\sys\esc
    ImageHandle escButton00, escButton01, pause, table;
    // data\Image\sys\pop
    ImageHandle pop01;
    // data\Image\sys
    ImageHandle cursor00, cursor01, black, sight01, sight02, sight03, bullet;
    ImageHandle reloadingBar, reloadingBar2, reloadingBar3, reloadingBar4, reloading, empty;
    ImageHandle mSensHitBox, buttonTitleHitbox, buttonCommonHitbox, vol0, vol1, vol2;
    ImageHandle configTable, xavLogo, explEff, blackScreenNoise, blackScreen, grHBloodStain;
    ImageHandle gameT, damEff, damEffB, enemyHpBar, completeCut, timeup, startCut;
    ImageHandle rank[6];  // by Rank: SS, S, A, B, C, N
    ImageHandle comboTable, thumbEquip, effItem;
    ImageHandle itemAr, itemHg, itemMag, itemSg, itemSr;
    ImageHandle timeCrack, gaugeHealthA, gaugeSkillA, gaugeSkillB;
    ImageHandle blurW, blurB, blurG, blurR;
    // data\Image\sys\achievements
    ImageHandle achieveTable;
    // data\Image\sys\mission
    ImageHandle missionChapterTable, chapThumbHit, playerThumbHit, informUnlockChap;
    ImageHandle informUnlockFree, sideClear, sideHitBox;
    // data\Image\sys\difficulty
    ImageHandle difficultyHitbox, difficultyHitjudge, difficultyTable;
    // data\Image\sys\mapselect
    ImageHandle selectMapTable, thumbMapHit;
    // data\Image\sys\chaselect
    ImageHandle selectChTable, thumbChaHit;
    // data\Image\sys\shot
    ImageHandle caseA, caseB;
};

extern Assets assets;

// Loading-screen pictures and sounds, loaded at once, and the two shared fonts.
void LoadLoadingScreenAssets();
// Queues every image of the catalogue in its loading order.
void LoadImages();
// Queues the music (kept compressed) and the effects (decoded).
void LoadSounds();

// The loading screen's own state, kept from frame to frame. One instance, `loadingScreen`.
constexpr int LOADING_LAMP_COUNT = 5;
constexpr int LOADING_HOLD_FRAMES = 90;
struct LoadingScreenState {
    int loadPercent = 0;                      // 100 - pending share, may start below 0
    int loadHoldTimer = LOADING_HOLD_FRAMES;  // 90 while loads are pending, then counts down
    int lampLit[LOADING_LAMP_COUNT] = {};     // lamp states of the previous frame
};
extern LoadingScreenState loadingScreen;

// Loading screen, run by the main loop while game.loading is set.
// Percentage from the pending loads, the closing hold, the fade in and out, the end.
void UpdateLoadingProgress();
// The percentage in LS_Number digits ("99" while loads remain at 100).
void DrawLoadingPercent();
// One LS_Bar column per pixel, 6 pixels per percent.
void DrawLoadingBar();
// Five progress lamps (a sound on every change) and the sixth "done" lamp.
void DrawLoadingLamps();
// Percentage for `pending` of `total` queued loads (also for totals below 100).
int LoadingPercentFor(int pending, int total);
