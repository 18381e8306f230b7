// Weak empty generators so the tool links while a part of the set is not written yet;
// each real generator replaces its entry at link time.
#include "assetgen.h"

__attribute__((weak)) bool GenerateImages(const std::string&) {
    return true;
}
__attribute__((weak)) bool GenerateSounds(const std::string&) {
    return true;
}
__attribute__((weak)) bool WriteContactSheets(const std::string&, const std::string&) {
    return true;
}
