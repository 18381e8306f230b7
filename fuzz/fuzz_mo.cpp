// A translation catalogue (.mo) of any length and content: it loads or is refused
// without a fault, and every entry it keeps is found again by its own key.
#include <cstdlib>
#include <string>

#include "platform/common/mo_catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MoCatalog catalogue;
    catalogue.Load(data, size);
    for (size_t i = 0; i < catalogue.Count(); ++i) {
        const MoCatalog::Entry e = catalogue.At(i);
        const std::string context(e.context), msgid(e.msgid);
        const char* found = catalogue.Find(context.c_str(), msgid.c_str());
        // An empty context cannot be asked for (it reads as none), nor an empty text;
        // every other entry must find itself.
        const bool askable = e.hasContext == !context.empty() && !msgid.empty();
        if (askable && !e.msgstr.empty() && (!found || e.msgstr != found))
            std::abort();
    }
    catalogue.Find("tutorial", "x");
    catalogue.Find(nullptr, "");
    return 0;
}
