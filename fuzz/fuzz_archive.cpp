// Archive bytes: open, look up fixed paths, walk the tables and read every file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_key.h"
#include "platform/common/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Opened with the key the seed archives are written with; input the reader refuses ends the
    // run at once, since only an opened archive has anything to walk.
    auto archive = OpenArchiveMemoryWithKey(data, size, FUZZ_KEY);
    if (!archive)
        return 0;
    std::vector<uint8_t> out;
    static const char* const paths[] = {
        "Image/sys/Black.png",
        "image\\SYS\\black.png",
        "sound/./se/../se/shot.ogg",
        "Image/sys",
        "../a",
        "a.txt/",
        "LoadScreen/LS_BackGround.png",
    };
    for (const char* path : paths)
        ArchiveReadFile(*archive, path, &out);
    int count = 0;
    for (const std::string& name : ArchiveListFiles(*archive)) {
        // At most 64 listed names are read, so an input whose tables list many entries cannot make
        // one run slow.
        if (++count > 64)
            break;
        ArchiveReadFile(*archive, name.c_str(), &out);
    }
    return 0;
}
