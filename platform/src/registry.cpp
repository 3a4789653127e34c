#include "platform/registry.h"

#include "platform/codec.h"
#include "platform/ini.h"
#include "platform/paths.h"

#include <cstdlib>

namespace px::registry {

namespace { namespace PX_UNIT_ID {

// Values are bytes, as in the registry. One that a line of an INI file cannot hold as it
// is (a control byte such as CommStat's 0x00, blanks or quotes at either end, which the
// reading would trim) is written as "hex:" and its bytes in two hex digits each,
// comma-separated ("hex:00"); so is a text that itself begins with "hex:", so every
// value reads back as written. Reading takes both that form and the raw bytes that
// earlier versions wrote.
constexpr char kHexPrefix[] = "hex:";
constexpr std::size_t kHexPrefixSize = sizeof kHexPrefix - 1;

bool hasHexPrefix(const std::string& v) {
    return v.size() >= kHexPrefixSize && cp1252::equalsNoCase(v.substr(0, kHexPrefixSize), kHexPrefix);
}

// True when the value comes back unchanged from a line "name=value".
bool plainInIni(const std::string& v) {
    if (v.empty()) return true;
    if (hasHexPrefix(v)) return false;
    for (unsigned char c : v)
        if (c < 0x20 || c == 0x7F) return false;
    const char first = v.front(), last = v.back();
    if (first == ' ' || last == ' ') return false;
    if ((first == '"' || first == '\'') && v.size() >= 2 && last == first) return false;
    return true;
}

std::string toHex(const std::string& v) {
    static const char digits[] = "0123456789abcdef";
    std::string out = kHexPrefix;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto b = static_cast<unsigned char>(v[i]);
        if (i) out += ',';
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

// The bytes of a "hex:" value; nullopt when the rest is not pairs of hex digits
// between commas, so such a text is taken as it stands.
std::optional<std::string> fromHex(const std::string& v) {
    std::string out;
    std::size_t i = kHexPrefixSize;
    if (i == v.size()) return out;
    while (true) {
        if (i + 2 > v.size()) return std::nullopt;
        const int hi = hexDigit(v[i]), lo = hexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        if (i == v.size()) return out;
        if (v[i] != ',') return std::nullopt;
        ++i;
    }
}

}}  // namespace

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
    auto value = ini::Document::load(filePath()).value(key, name);
    if (value && PX_UNIT_ID::hasHexPrefix(*value))
        if (auto bytes = PX_UNIT_ID::fromHex(*value)) return bytes;
    return value;
}

bool setString(const std::string& key, const std::string& name, const std::string& value) {
    if (!paths::makeDirs(configDir())) return false;
    return ini::writeString(filePath(), key, name, PX_UNIT_ID::plainInIni(value) ? value : PX_UNIT_ID::toHex(value));
}

bool deleteValue(const std::string& key, const std::string& name) {
    return ini::deleteKey(filePath(), key, name);
}

namespace { namespace PX_UNIT_ID {

std::string& importFolder() {
    static std::string folder;
    return folder;
}

}}  // namespace

void setImportDataFolder(const std::string& folder) { PX_UNIT_ID::importFolder() = folder; }

std::string importDataFolder() { return PX_UNIT_ID::importFolder(); }

}  // namespace px::registry
