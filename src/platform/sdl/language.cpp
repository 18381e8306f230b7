// SetLanguage on the real backend: the language's catalogue and folder, then every
// loaded picture with words read again in it; the system's language, a reading the
// replay journal keeps.
#include <cstring>

#include "platform/common/language.h"
#include "platform/common/os_files.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/images.h"

int SetLanguage(const char* code) {
    if (!LanguageActivate(code))
        return -1;
    if (gBackend.initialised)
        ImagesReloadForLanguage();
    return 0;
}

const char* GetSystemLanguage() {
    const bool japanese = std::strcmp(OsSystemLanguage(), "ja") == 0;
    return JournalSystemLanguage(japanese ? 1 : 0) == 1 ? "ja" : "en";
}
