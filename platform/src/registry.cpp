#include "platform/registry.h"

#include "platform/codec.h"
#include "platform/ini.h"
#include "platform/paths.h"

#include <cstdlib>

namespace px::registry {

std::string configDir() {
    if (const char* env = std::getenv("PENDIX_CONFIG_DIR"); env && *env) return paths::withSlash(env);
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return paths::withSlash(paths::join(xdg, "pendix"));
    const char* home = std::getenv("HOME");
    return paths::withSlash(paths::join(home && *home ? home : "/tmp", ".config/pendix"));
}

std::string filePath() { return configDir() + "registry.ini"; }

std::string keyPath(const std::string& root, const std::string& sub) {
    std::size_t b = 0;
    while (b < sub.size() && (sub[b] == '\\' || sub[b] == '/')) ++b;
    std::string s = sub.substr(b);
    for (auto& c : s)
        if (c == '/') c = '\\';
    return s.empty() ? root : root + "\\" + s;
}

bool keyExists(const std::string& key) {
    for (const auto& s : ini::sectionNames(filePath()))
        if (cp1252::equalsNoCase(s, key)) return true;
    return false;
}

bool createKey(const std::string& key) {
    if (keyExists(key)) return true;
    if (!paths::makeDirs(configDir())) return false;
    auto doc = ini::Document::loadForWrite(filePath());
    if (!doc) return false;
    doc->ensureSection(key);
    return doc->save(filePath());
}

std::optional<std::string> getString(const std::string& key, const std::string& name) {
    return ini::Document::load(filePath()).value(key, name);
}

bool setString(const std::string& key, const std::string& name, const std::string& value) {
    if (!paths::makeDirs(configDir())) return false;
    return ini::writeString(filePath(), key, name, value);
}

bool deleteValue(const std::string& key, const std::string& name) {
    return ini::deleteKey(filePath(), key, name);
}

}  // namespace px::registry
