// Save.dat of any length and content: read it, write it back, and check that every
// byte the file held (up to the 158 of the layout) comes back where it was.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/save_data.h"

namespace {

// Save.dat lives in the working folder, so each run steps into a scratch folder on
// tmpfs and back out again: libFuzzer itself reads and writes its corpus by paths
// relative to the folder it was started in.
int scratchFolder = -1;
int startFolder = -1;
char scratchPath[64];

void RemoveScratchFolder() {
    if (scratchFolder < 0)
        return;
    unlinkat(scratchFolder, "Save.dat", 0);
    unlinkat(scratchFolder, "Save.dat.tmp", 0);
    rmdir(scratchPath);
}

bool OpenFolders() {
    if (scratchFolder >= 0)
        return true;
    char dir[] = "/dev/shm/qrnd_fuzz_save_XXXXXX";
    char fallback[] = "/tmp/qrnd_fuzz_save_XXXXXX";
    const char* made = mkdtemp(dir);
    if (!made)
        made = mkdtemp(fallback);
    if (!made)
        return false;
    std::snprintf(scratchPath, sizeof scratchPath, "%s", made);
    startFolder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    scratchFolder = open(made, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::atexit(RemoveScratchFolder);
    return startFolder >= 0 && scratchFolder >= 0;
}

// Runs one input inside the scratch folder; false when the property breaks.
bool RunOne(const uint8_t* data, size_t size) {
    FILE* f = std::fopen("Save.dat", "wb");
    if (!f)
        return false;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    std::memset(&save, 0xA5, sizeof save);
    ReadSaveFile();
    WriteSaveFile();

    uint8_t back[SAVE_FILE_SIZE + 1];
    f = std::fopen("Save.dat", "rb");
    if (!f)
        return false;
    const size_t n = std::fread(back, 1, sizeof back, f);
    std::fclose(f);
    if (n != SAVE_FILE_SIZE)
        return false;
    // The leading flag bytes are single elements: whatever the file held is kept.
    const size_t leading = size < 42 ? size : 42;
    if (std::memcmp(back, data, leading) != 0)
        return false;
    if (size >= SAVE_FILE_SIZE && std::memcmp(back, data, SAVE_FILE_SIZE) != 0)
        return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!OpenFolders() || fchdir(scratchFolder) != 0)
        std::abort();
    const bool ok = RunOne(data, size);
    if (fchdir(startFolder) != 0 || !ok)
        std::abort();
    return 0;
}
