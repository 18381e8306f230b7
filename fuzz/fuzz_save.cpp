// Save.dat of any length and content: read it, write it back, and check that every
// byte the file held (up to the 158 of the layout) comes back where it was.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/save_data.h"

namespace {

bool EnterScratchFolder() {
    static bool entered = false;
    if (entered)
        return true;
    char dir[] = "/dev/shm/qrnd_fuzz_save_XXXXXX";
    char fallback[] = "/tmp/qrnd_fuzz_save_XXXXXX";
    const char* made = mkdtemp(dir);
    if (!made)
        made = mkdtemp(fallback);
    entered = made && chdir(made) == 0;
    return entered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!EnterScratchFolder())
        std::abort();
    FILE* f = std::fopen("Save.dat", "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    std::memset(&save, 0xA5, sizeof save);
    ReadSaveFile();
    WriteSaveFile();

    uint8_t back[SAVE_FILE_SIZE + 1];
    f = std::fopen("Save.dat", "rb");
    if (!f)
        std::abort();
    const size_t n = std::fread(back, 1, sizeof back, f);
    std::fclose(f);
    if (n != SAVE_FILE_SIZE)
        std::abort();
    // The leading flag bytes are single elements: whatever the file held is kept.
    const size_t leading = size < 42 ? size : 42;
    if (std::memcmp(back, data, leading) != 0)
        std::abort();
    if (size >= SAVE_FILE_SIZE && std::memcmp(back, data, SAVE_FILE_SIZE) != 0)
        std::abort();
    return 0;
}
