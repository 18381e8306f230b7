#pragma once
// The game's language for the system's locale names: Japanese for a Japanese locale,
// English for any other. Inline, so each system's file layer uses it on its own.

#include <initializer_list>

// "ja" for a locale name of Japanese ("ja", "ja_JP", "ja_JP.UTF-8", "ja_JP@x"), "en"
// for any other, an empty one, "C" and "POSIX" included.
inline const char* LanguageOfLocale(const char* localeName) {
    if (localeName && localeName[0] == 'j' && localeName[1] == 'a' &&
        (localeName[2] == '\0' || localeName[2] == '_' || localeName[2] == '.' ||
         localeName[2] == '@'))
        return "ja";
    return "en";
}

// The language of the messages locale the way POSIX settles it: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty decides (nullptr: unset).
inline const char* LanguageOfEnvironment(const char* lcAll, const char* lcMessages,
                                         const char* lang) {
    for (const char* name : {lcAll, lcMessages, lang})
        if (name && *name)
            return LanguageOfLocale(name);
    return LanguageOfLocale(nullptr);
}
