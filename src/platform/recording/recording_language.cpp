// The language and text measuring operations of the recording backend: the language
// is the real one (catalogue and folder from the asset files), the system's language
// Japanese unless a test follows the machine's; text is measured as fixed-width cells
// of half the font's nominal 24 pixels per byte, which is enough for layout logic
// under test (the real widths are the real backend's).
#include "platform/recording/recording_language.h"

#include "platform/common/language.h"
#include "platform/common/os_files.h"
#include "platform/platform.h"

namespace {

constexpr int REC_PIXELS_PER_BYTE = 12;
bool followSystem = false;

}  // namespace

void RecFollowSystemLanguage(bool follow) {
    followSystem = follow;
}

const char* GetSystemLanguage() {
    return followSystem ? OsSystemLanguage() : GAME_LANGUAGE;
}

int SetLanguage(const char* code) {
    return LanguageActivate(code) ? 0 : -1;
}

int GetDrawStringWidthToHandle(const char* text, int length, FontHandle) {
    if (!text)
        return -1;
    int widest = 0, width = 0;
    for (int i = 0; text[i] && (length < 0 || i < length); ++i) {
        width = text[i] == '\n' ? 0 : width + REC_PIXELS_PER_BYTE;
        widest = width > widest ? width : widest;
    }
    return widest;
}

int PrepareStringToHandle(const char* text, FontHandle) {
    return text ? 0 : -1;
}
