// The per-user store that stands in for the original's registry keys: one INI-format
// file per user, a section per key path ("HKEY_LOCAL_MACHINE\SOFTWARE\Olvari\Norvane USB"),
// one line per value. Key paths are matched without regard to case, like the registry.
#pragma once

#include <optional>
#include <string>

namespace px::registry {

// Where the file lives: $PENDIX_CONFIG_DIR if set (tests always set it), else
// $XDG_CONFIG_HOME/pendix, else ~/.config/pendix.
std::string configDir();
std::string filePath();

inline constexpr const char* kMachine = "HKEY_LOCAL_MACHINE";
inline constexpr const char* kUser = "HKEY_CURRENT_USER";

// "HKEY_LOCAL_MACHINE" + "\\" + sub, with sub's leading backslashes dropped.
std::string keyPath(const std::string& root, const std::string& sub);

bool keyExists(const std::string& key);
bool createKey(const std::string& key);
std::optional<std::string> getString(const std::string& key, const std::string& name);
bool setString(const std::string& key, const std::string& name, const std::string& value);
bool deleteValue(const std::string& key, const std::string& name);

// The data folder whose store runs an add-in's automatic import (or its confirmation),
// while it runs it: the add-ins keep what they brought per data folder. Empty outside
// such a call. One copy for the whole process, as the add-ins load this library too.
void setImportDataFolder(const std::string& folder);
std::string importDataFolder();

}  // namespace px::registry
