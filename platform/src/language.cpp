/*
 * Works out a language number for a brand. A value stored in the registry under the brand's key
 * wins; only when there is none do the environment's locale variables decide. The skin name from
 * Default.ini selects that key.
 */
#include "platform/language.h"

#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <cstdlib>
#include <cstring>

namespace px {

// The comparison is exact; any other skin, an empty one included, gets the second key.
std::string brandSubKey(const std::string& skin) {
    return skin == "Pacefield" ? "SOFTWARE\\Pacefield\\Stride_Log_Suite" : "SOFTWARE\\Olvari\\Norvane USB";
}

std::string skinOf(const std::string& programFolder) {
    return ini::getString(paths::join(programFolder, "Default.ini"), "Corestore", "Skin", "");
}

namespace { namespace PX_UNIT_ID {

int fromEnvironment() {
    // The same precedence the C library uses for messages.
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The first variable that is set and not empty decides alone: LC_ALL "pt_BR" gives English
    // even when LANG is "fr_FR".
    for (const char* v : vars) {
        const char* val = std::getenv(v);
        if (!val || !*val) continue;
        if (!std::strncmp(val, "fr", 2)) return French;
        if (!std::strncmp(val, "es", 2)) return Spanish;
        if (!std::strncmp(val, "de", 2)) return German;
        if (!std::strncmp(val, "it", 2)) return Italian;
        return English;
    }
    return English;
}

}}  // namespace

int languageNumber(const std::string& skin) {
    auto stored = registry::getString(registry::keyPath(registry::kMachine, brandSubKey(skin)), "Language");
    if (!stored) return PX_UNIT_ID::fromEnvironment();
    // Decimal text as the stored value holds it; anything that is not 0..4 is English.
    const std::string& t = *stored;
    if (t.empty()) return English;
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    // Trailing text is tolerated, so "3x" gives 3.
    if (end == t.c_str() || v < 0 || v > 4) return English;
    return static_cast<int>(v);
}

// Number 2 gives 2000.
int languageOffset(const std::string& skin) { return languageNumber(skin) * 1000; }

}  // namespace px
