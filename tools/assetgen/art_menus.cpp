// The menu and screen pictures: every picture outside the battle HUD, queued as jobs.
#include "images.h"
#include "menu_draw.h"

bool GenerateMenuImages(const std::string& outDir, const std::vector<Words>& languages) {
    GenerateCastImages(outDir, languages);
    GenerateFrontImages(outDir, languages);
    GenerateSelectImages(outDir, languages);
    GenerateScreenImages(outDir, languages);
    GenerateControlsImages(outDir);
    GenerateOutcomeImages(outDir, languages);
    GenerateStoryImages(outDir, languages);
    return true;
}
