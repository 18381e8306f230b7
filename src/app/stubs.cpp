// Empty routines of screens that are not written yet. Each is a weak definition: the
// real routine, defined in its own file, replaces it at link time.

#include "app/scenes.h"

#ifdef _WIN32
#define QRND_PENDING  // see battle/pending.h: ordinary definitions on Windows
#else
#define QRND_PENDING __attribute__((weak))
#endif

QRND_PENDING void UpdateConfigScene() {}
QRND_PENDING void UpdateFreeSelectScene() {}
QRND_PENDING void UpdateHelpScene() {}
QRND_PENDING void UpdateAchievementsScene() {}
