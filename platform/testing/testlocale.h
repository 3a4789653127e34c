// What every test program does first about the locale it was started under.
#pragma once

#include <cstdlib>
#include <initializer_list>

namespace px::test {

// The tests check the program's English texts, while the run's locale may be any
// (LC_ALL=de_DE.UTF-8 make test): its formats stay, its language for messages does not.
// A test that wants another language sets LANG and unsets LC_MESSAGES itself.
inline void keepFormatsWithEnglishMessages() {
    const char* all = std::getenv("LC_ALL");
    if (all && *all) {
        for (const char* category : {"LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY"})
            setenv(category, all, 1);
        unsetenv("LC_ALL");
    }
    setenv("LC_MESSAGES", "C.UTF-8", 1);
}

}  // namespace px::test
