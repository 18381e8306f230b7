// The recording backend's pictures: handles with sizes a test chooses, and loads it fails.

#include "platform/platform.h"
#include "platform/recording/recording_local.h"

using namespace rec;

// A null path or a matching fail rule gives -1 and uses no slot.
ImageHandle LoadGraph(const char* path) {
    if (!path || LoadFails(path))
        return -1;
    char norm[PATH_LEN];
    NormalisePath(path, norm);
    // Images are 32 x 32 unless a size rule matches; rules are checked newest first.
    int w = 32, h = 32;
    for (int i = b.sizeRuleCount - 1; i >= 0; --i) {
        if (EndsWith(norm, b.sizeRules[i].suffix)) {
            w = b.sizeRules[i].w;
            h = b.sizeRules[i].h;
            break;
        }
    }
    return NewImage(path, w, h);
}

// Each cell becomes its own image of w x h, and xNum and yNum are not used. When the load fails,
// every handle is set to -1.
int LoadDivGraph(const char* path, int allNum, int, int, int w, int h, ImageHandle* handles) {
    bool fail = !path || LoadFails(path);
    for (int i = 0; i < allNum; ++i)
        handles[i] = fail ? -1 : NewImage(path, w, h);
    return fail ? -1 : 0;
}

// The slot stays taken, and its handle stays invalid from now on.
int DeleteGraph(ImageHandle handle) {
    Image* img = GetImage(handle);
    if (!img)
        return -1;
    img->live = false;
    return 0;
}

int GetGraphSize(ImageHandle handle, int* width, int* height) {
    Image* img = GetImage(handle);
    // An invalid handle writes zeros to whichever outputs were given.
    if (!img) {
        if (width)
            *width = 0;
        if (height)
            *height = 0;
        return -1;
    }
    if (width)
        *width = img->w;
    if (height)
        *height = img->h;
    return 0;
}

int SetCreateGraphColorBitDepth(int bits) {
    b.window.createBitDepth = bits;
    return 0;
}
int SetUseASyncLoadFlag(int flag) {
    b.window.asyncLoad = flag;
    return 0;
}
int GetASyncLoadNum() {
    return b.pendingLoads;
}
