// The picture catalogue and the generator that runs every picture job on worker threads.
#include "images.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "assetgen.h"
#include "canvas.h"

namespace {

// Full-screen pictures are SW x SH, and the noise picture's size is worked out from them.
constexpr int SW = 1280, SH = 720;

// A single picture of no fixed size, a full-screen one, one of a given size, a sheet.
ImageEntry One(const char* p) {
    // Sheet fills the last two fields with across * cw and down * ch, the picture's whole size.
    // One leaves those at 0 for a picture with no fixed size, and its cell fields at 0 too, so the
    // review sheets draw no grid for it.
    return ImageEntry{p, 0, 0, 0, 0, 0, 0};
}
ImageEntry Full(const char* p) {
    return ImageEntry{p, 0, 0, 0, 0, SW, SH};
}
ImageEntry Sized(const char* p, int w, int h) {
    return ImageEntry{p, 0, 0, 0, 0, w, h};
}
// Sheet(p, 5, 2, 50, 50) is a 250 x 100 picture of ten 50 x 50 cells.
ImageEntry Sheet(const char* p, int across, int down, int cw, int ch) {
    return ImageEntry{p, across, down, cw, ch, across * cw, down * ch};
}

// Paths built from a pattern are kept alive here for the run.
const char* Keep(const std::string& s) {
    // Each string lives in its own heap block. When the vector grows it moves the unique_ptrs, not
    // the strings, so a returned pointer stays valid for the run.
    static std::vector<std::unique_ptr<std::string>> keep;
    keep.push_back(std::make_unique<std::string>(s));
    return keep.back()->c_str();
}

// Two digits, zero-padded: 3 becomes 03 and 12 stays 12.
std::string Num2(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", i);
    return b;
}

// The order of push_back is the order in which the review sheets show the pictures.
std::vector<ImageEntry> BuildCatalogue() {
    std::vector<ImageEntry> v;
    // Loading screen and start-up prompt.
    v.push_back(Full("LoadScreen\\LS_BackGround.png"));
    v.push_back(One("LoadScreen\\LS_Bar.png"));
    // Two 420 x 50 cells stacked, 420 x 100 in all.
    v.push_back(Sheet("LoadScreen\\LS_connecter.png", 1, 2, 420, 50));
    v.push_back(Sheet("LoadScreen\\LS_Number_32x56.png", 10, 1, 32, 56));
    v.push_back(Sized("Image\\sys\\pop\\pop_00.png", 212, 202));
    v.push_back(One("Image\\sys\\pop\\check.png"));

    // Backgrounds.
    for (const char* p :
         {"Image\\bg\\Logo01.png", "Image\\bg\\Logo02.png", "Image\\bg\\Logo03.png",
          "Image\\bg\\aa_aa_01.png", "Image\\bg\\aa_bb_01.png", "Image\\bg\\aa_bb_02.png",
          "Image\\bg\\aa_bb_03.png", "Image\\bg\\aa_bb_04.png", "Image\\bg\\HelpScreen.png"})
        v.push_back(Full(p));
    for (const char* p : {"Image\\bg\\aa_aa_02.png", "Image\\bg\\HelpScreen_s.png",
                          "Image\\bg\\gameover.png", "Image\\bg\\ClearBoard.png"})
        v.push_back(One(p));
    // m_a_00 to m_a_06, seven full-screen backgrounds.
    for (int m = 0; m <= 6; ++m)
        v.push_back(Full(Keep("Image\\bg\\m_a_" + Num2(m) + ".png")));

    // Pause menu and quit prompt.
    for (const char* p : {"Image\\sys\\esc\\button00.png", "Image\\sys\\esc\\button01.png",
                          "Image\\sys\\esc\\pause.png", "Image\\sys\\esc\\table.png",
                          "Image\\sys\\pop\\pop_01.png"})
        v.push_back(One(p));

    // The sys folder: interface and battle pictures.
    for (const char* p : {"Cursor00.png",
                          "Cursor01.png",
                          "SIGHT01.png",
                          "SIGHT02.png",
                          "SIGHT03.png",
                          "Bullet.png",
                          "ReloadingBar.png",
                          "ReloadingBar2.png",
                          "ReloadingBar3.png",
                          "ReloadingBar4.png",
                          "Reloading.png",
                          "Empty.png",
                          "MSens_HitBox.png",
                          "Button_Title_Hitbox.png",
                          "button_Common_Hitbox.png",
                          "Vol_0.png",
                          "Vol_1.png",
                          "Vol_2.png",
                          "config_table.png",
                          "XAVLOGO.png",
                          "expl_eff.png",
                          "GrHBloodStain.png",
                          "EnemyHpBar.png",
                          "RankSS.png",
                          "RankS.png",
                          "RankA.png",
                          "RankB.png",
                          "RankC.png",
                          "RankN.png",
                          "ComboTable.png",
                          "Thumb_Equip.png",
                          "eff_item.png",
                          "item_ar.png",
                          "item_hg.png",
                          "item_mag.png",
                          "item_sg.png",
                          "item_sr.png",
                          "TimeCrack.png"})
        v.push_back(One(Keep(std::string("Image\\sys\\") + p)));
    for (const char* p : {"Black.png", "gameT.png", "BlackScreen.png", "DamEff.png", "DamEff_b.png",
                          "CompleteCut.png", "Timeup.png", "StartCut.png", "Blur_w.png",
                          "Blur_b.png", "Blur_g.png", "Blur_r.png"})
        v.push_back(Full(Keep(std::string("Image\\sys\\") + p)));
    // The noise picture is drawn up to 50 pixels left of the screen and scrolled down over
    // a whole screen height, so it covers the screen at every offset.
    v.push_back(Sized("Image\\sys\\BlackScreen_noise.png", SW + 50, SH * 2));
    // All three gauges are 27 x 600.
    for (const char* p : {"Gauge_Health_a.png", "Gauge_Skill_a.png", "Gauge_Skill_b.png"})
        v.push_back(Sized(Keep(std::string("Image\\sys\\") + p), 27, 600));

    // Divided pictures.
    v.push_back(Sheet("Image\\sys\\CrossHair_a.png", 5, 2, 50, 50));
    v.push_back(Sheet("Image\\sys\\CrossHair_b.png", 5, 2, 50, 50));
    v.push_back(Sheet("Image\\sys\\Particle_sec.png", 1, 4, 42, 12));
    v.push_back(Sheet("Image\\sys\\MSens_HitButton.png", 2, 1, 36, 70));
    v.push_back(Sheet("Image\\sys\\DNoise_Button.png", 2, 1, 204, 80));
    v.push_back(Sheet("Image\\sys\\Language_Button.png", 2, 1, 320, 80));
    // The controls page.
    v.push_back(Full("Image\\sys\\controls_table.png"));
    v.push_back(Sheet("Image\\sys\\Controls_Button.png", 2, 1, 300, 60));
    v.push_back(Sheet("Image\\sys\\Controls_Row.png", 1, 2, 1000, 30));
    v.push_back(Sheet("Image\\sys\\Controls_Reset.png", 2, 1, 250, 56));
    v.push_back(Sheet("Image\\sys\\Button_Title.png", 1, 7, 325, 50));
    v.push_back(Sheet("Image\\sys\\Button_Title_Table.png", 1, 7, 1280, 50));
    v.push_back(Sheet("Image\\sys\\button_Common.png", 1, 4, 130, 56));
    v.push_back(Sheet("Image\\sys\\button_Common_Effect.png", 1, 4, 140, 66));
    v.push_back(Sheet("Image\\sys\\achievements\\Achievement_98x98.png", 5, 2, 98, 98));
    v.push_back(Sheet("Image\\sys\\mission\\ChapThumb.png", 3, 2, 250, 141));
    v.push_back(Sheet("Image\\sys\\mission\\Side_Button.png", 1, 3, 400, 50));
    v.push_back(Sheet("Image\\sys\\mapselect\\Thumb_Map.png", 3, 2, 150, 80));
    v.push_back(Sheet("Image\\sys\\shot\\Muzzleflash.png", 3, 5, 50, 100));
    // 800 x 960 in all. On the review sheet it gets the 520 x 300 box and is shrunk by min(0.65,
    // 0.3125) = 0.3125 to 250 x 300.
    v.push_back(Sheet("Image\\sys\\expl_160x160.png", 5, 6, 160, 160));
    v.push_back(Sheet("Image\\sys\\Ene_HitEff.png", 5, 1, 80, 80));
    // 320 x 256 in all, twenty 64 x 64 cells.
    v.push_back(Sheet("Image\\sys\\LockonTag.png", 5, 4, 64, 64));
    v.push_back(Sheet("Image\\sys\\cutin\\cutin_table.png", 1, 4, 1200, 300));
    v.push_back(Sheet("Image\\sys\\cutin\\cutin_txt.png", 1, 4, 1200, 300));
    v.push_back(Sheet("Image\\sys\\item_drop.png", 3, 1, 16, 16));
    v.push_back(Sheet("Image\\sys\\Guns.png", 10, 3, 50, 50));
    v.push_back(Sheet("Image\\sys\\SkillBar1.png", 4, 1, 20, 148));
    v.push_back(Sheet("Image\\sys\\SkillBar2.png", 4, 1, 20, 148));
    // Each digit sheet is ten w x h cells in one row, so Number_32x56.png is 320 x 56 in all.
    struct Digits {
        const char* name;
        int w, h;
    };
    for (Digits d : {Digits{"Number_32x56.png", 32, 56}, Digits{"Number_27x47.png", 27, 47},
                     Digits{"Number_15x29.png", 15, 29}, Digits{"Number_11x17.png", 11, 17},
                     Digits{"Number_20x42_0.png", 20, 42}, Digits{"Number_20x42_1.png", 20, 42},
                     Digits{"Number_20x42_2.png", 20, 42}, Digits{"Number_20x42_3.png", 20, 42},
                     Digits{"Number_26x48.png", 26, 48}, Digits{"Number_26x48_Sel.png", 26, 48},
                     Digits{"Number_50x150.png", 50, 150}, Digits{"Number_10x16.png", 10, 16}})
        v.push_back(Sheet(Keep(std::string("Image\\sys\\") + d.name), 10, 1, d.w, d.h));

    // Menus' folders.
    v.push_back(One("Image\\sys\\achievements\\Achieve_Table.png"));
    for (const char* p :
         {"mission_ChapterTable.png", "ChapThumbHit.png", "PlayerThumbHit.png",
          "InformUnlock_chap.png", "InformUnlock_free.png", "Side_Clear.png", "Side_HitBox.png"})
        v.push_back(One(Keep(std::string("Image\\sys\\mission\\") + p)));
    // InformUnlock_ex1 to _ex6 are numbered from 1 and not zero-padded, unlike the Num2 names.
    for (int c = 1; c <= 6; ++c)
        v.push_back(One(Keep("Image\\sys\\mission\\InformUnlock_ex" + std::to_string(c) + ".png")));
    // 36 text pictures named chapter-letter-page: 0-a-a.png, 0-a-b.png, 0-b-a.png, ... up to
    // 5-c-b.png. The loops nest chapter, then letter, then page, which is their catalogue order.
    for (int c = 0; c < 6; ++c)
        for (char m : {'a', 'b', 'c'})
            for (char pg : {'a', 'b'})
                v.push_back(One(Keep("Image\\sys\\mission\\txt\\" + std::to_string(c) + "-" + m +
                                     "-" + pg + ".png")));
    for (int c = 0; c < 6; ++c)
        v.push_back(One(Keep("Image\\sys\\mission\\txt\\chap\\ChapterText_" + Num2(c) + ".png")));
    for (const char* p :
         {"Difficulty_HITBOX.png", "Difficulty_HITJUDGE.png", "Difficulty_Table.png"})
        v.push_back(One(Keep(std::string("Image\\sys\\difficulty\\") + p)));
    v.push_back(One("Image\\sys\\mapselect\\Select_Map_Table.png"));
    v.push_back(One("Image\\sys\\mapselect\\Thumb_Map_Hit.png"));
    for (int m = 0; m < 6; ++m)
        v.push_back(One(Keep("Image\\sys\\mapselect\\Thumb_Map_L_" + Num2(m) + ".png")));
    v.push_back(One("Image\\sys\\chaselect\\Select_Ch_Table.png"));
    v.push_back(One("Image\\sys\\chaselect\\Thumb_Cha_Hit.png"));
    // For each of the 12 characters, three entries in turn: Thumb_Cha_00, ChaCutin_00, eqtab00,
    // then Thumb_Cha_01 and so on. eqtab names have no underscore.
    for (int c = 0; c < 12; ++c) {
        v.push_back(One(Keep("Image\\sys\\chaselect\\Thumb_Cha_" + Num2(c) + ".png")));
        v.push_back(One(Keep("Image\\sys\\chaselect\\ChaCutin_" + Num2(c) + ".png")));
        v.push_back(One(Keep("Image\\sys\\chaselect\\eqtab" + Num2(c) + ".png")));
    }
    v.push_back(One("Image\\sys\\chaselect\\ChaCutin_07ex.png"));

    // Characters, shots, attacks.
    for (int c = 0; c < 12; ++c)
        v.push_back(One(Keep("Image\\ch\\player\\a_" + Num2(c) + ".png")));
    // e_00 to e_24, 25 enemy pictures.
    for (int e = 0; e < 25; ++e)
        v.push_back(One(Keep("Image\\ch\\enemy\\e_" + Num2(e) + ".png")));
    v.push_back(One("Image\\sys\\shot\\Case_A.png"));
    v.push_back(One("Image\\sys\\shot\\Case_B.png"));
    for (const char* p : {"00_9mm.png", "01_556.png", "02_762.png", "03_50c.png", "04_buck.png",
                          "05_knife.png", "06_heat.png", "07_mm.png", "08_40mm.png"})
        v.push_back(One(Keep(std::string("Image\\sys\\shot\\") + p)));
    for (const char* p : {"00_bite1.png", "01_bite2.png", "02_bow1.png", "03_bow2.png",
                          "04_gas.png", "05_needle.png", "06_rocket.png", "07_smash1.png",
                          "08_smash2.png", "09_smash3.png", "10_smash4.png", "11_null.png"})
        v.push_back(One(Keep(std::string("Image\\sys\\attack\\") + p)));
    return v;
}

// jobs is only touched under jobLock. QueueImageJob adds to it, and GenerateImages clears it and
// then takes it whole.
std::mutex jobLock;
std::vector<std::function<bool()>> jobs;

// layouts is only touched under layoutLock. SaveImage fills it by path, and TakeRecordedLayouts
// empties it.
std::mutex layoutLock;
std::map<std::string, std::vector<LaidOut>> layouts;

}  // namespace

// The static is built once, on the first call, even if several threads call at once, and every
// call returns the same vector.
const std::vector<ImageEntry>& ImageCatalogue() {
    static const std::vector<ImageEntry> cat = BuildCatalogue();
    return cat;
}

// Queued jobs do not run here; GenerateImages runs them after its three generators have returned.
void QueueImageJob(std::function<bool()> job) {
    std::lock_guard<std::mutex> lock(jobLock);
    jobs.push_back(std::move(job));
}

// The layout is recorded, only while RecordingLayout() is on, before the file is written, so it is
// kept even when the write fails. Saving the same path again replaces its earlier layout.
bool SaveImage(const Canvas& c, const std::string& dataDir, const std::string& path) {
    if (RecordingLayout()) {
        std::lock_guard<std::mutex> lock(layoutLock);
        layouts[path] = c.Laid();
    }
    std::string full = JoinPath(dataDir, path);
    std::filesystem::path parent = std::filesystem::path(full).parent_path();
    // A path with no folder part has an empty parent and skips making folders.
    if (!parent.empty() && !MakeDirs(parent.string()))
        return false;
    if (!c.WritePng(full)) {
        std::fprintf(stderr, "qrnd-assets: cannot write %s\n", full.c_str());
        return false;
    }
    return true;
}

// The map is swapped out under the lock, so the caller gets everything recorded so far and
// recording starts again from empty.
std::map<std::string, std::vector<LaidOut>> TakeRecordedLayouts() {
    std::lock_guard<std::mutex> lock(layoutLock);
    std::map<std::string, std::vector<LaidOut>> taken;
    taken.swap(layouts);
    return taken;
}

bool PictureHasWords(const std::string& path) {
    static const char* const kWords[] = {
        "Image\\bg\\HelpScreen.png",
        "Image\\bg\\HelpScreen_s.png",
        "Image\\sys\\mission\\ChapThumb.png",
        "Image\\sys\\mission\\InformUnlock_",
        "Image\\sys\\mission\\txt\\",
        "Image\\sys\\mapselect\\Thumb_Map_L_",
        "Image\\sys\\chaselect\\eqtab",
        // Pictures whose English labels another language words its own way (story::LABELS).
        "Image\\sys\\pop\\pop_00.png",
        "Image\\sys\\XAVLOGO.png",
        "Image\\sys\\Button_Title_Table.png",
        "Image\\sys\\DNoise_Button.png",
        "Image\\sys\\achievements\\Achieve_Table.png",
        "Image\\bg\\ClearBoard.png",
        "Image\\bg\\gameover.png",
        "Image\\sys\\gameT.png",
        "Image\\sys\\ComboTable.png",
        "Image\\sys\\cutin\\cutin_txt.png",
    };
    for (const char* p : kWords)
        if (path.compare(0, std::strlen(p), p) == 0)
            return true;
    return false;
}

// Runs with a list holding one default-constructed Words.
bool GenerateImages(const std::string& outDir) {
    return GenerateImages(outDir, std::vector<Words>(1));
}

bool GenerateImages(const std::string& outDir, const std::vector<Words>& languages) {
    // These folders use forward slashes, while the catalogue's paths use backslashes.
    for (const char* d :
         {"LoadScreen", "Image/bg", "Image/ch/player", "Image/ch/enemy", "Image/sys/esc",
          "Image/sys/pop", "Image/sys/achievements", "Image/sys/mission/txt/chap",
          "Image/sys/difficulty", "Image/sys/mapselect", "Image/sys/chaselect", "Image/sys/shot",
          "Image/sys/attack", "Image/sys/cutin"})
        if (!MakeDirs(JoinPath(outDir, d))) {
            std::fprintf(stderr, "qrnd-assets: cannot create %s\n", JoinPath(outDir, d).c_str());
            return false;
        }
    {
        // Clearing drops any jobs left from an earlier call, so only this call's jobs are run.
        std::lock_guard<std::mutex> lock(jobLock);
        jobs.clear();
    }
    // Each result is ANDed after its call, so one generator failing never skips the ones after it.
    bool ok = GenerateBattleImages(outDir, languages);
    ok = GenerateMenuImages(outDir, languages) && ok;
    ok = GenerateLanguageImages(outDir) && ok;

    // Run the queued pictures on every core; each job writes its own files.
    std::vector<std::function<bool()>> work;
    {
        std::lock_guard<std::mutex> lock(jobLock);
        // The swap takes the whole queue and leaves jobs empty.
        work.swap(jobs);
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> allOk{true};
    // Up to 8 threads. hardware_concurrency() may return 0, and the max makes that at least 1.
    unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t)
        threads.emplace_back([&] {
            // Each thread claims the next index from the shared atomic counter, so every job runs
            // exactly once. Threads stop when the counter passes the end, and a failing job clears
            // allOk without stopping the others.
            for (size_t i; (i = next++) < work.size();)
                if (!work[i]())
                    allOk = false;
        });
    // Joining waits for every job before allOk is read, and keeps work and next, which the threads
    // use, alive until then.
    for (auto& t : threads)
        t.join();
    return ok && allOk;
}
