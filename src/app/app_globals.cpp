// The application frame's shared records: the asset handles and the sound state.
#include "app/assets.h"
#include "app/sound.h"

Assets assets;
SoundState sound;
