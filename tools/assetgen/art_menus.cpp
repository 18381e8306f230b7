// The menu and screen pictures: every picture outside the battle HUD, queued as jobs.
#include "images.h"
#include "menu_draw.h"

bool GenerateMenuImages(const std::string& outDir) {
    GenerateCastImages(outDir);
    GenerateFrontImages(outDir);
    GenerateSelectImages(outDir);
    GenerateScreenImages(outDir);
    GenerateControlsImages(outDir);
    GenerateOutcomeImages(outDir);
    GenerateStoryImages(outDir);
    return true;
}
