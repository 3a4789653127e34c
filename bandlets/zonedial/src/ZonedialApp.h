// The plug-in's one application object: its settings and the image buffer live as long
// as the library, and both entries work through it.
#pragma once

#include "WorldImage.h"
#include "ZoneSettings.h"

#include <QDateTime>

#include <functional>
#include <string>

class QWidget;

namespace zonedial {

class App {
public:
    static App& instance();

    Settings settings;
    WorldImage image;

    // Runs the world-time dialog; IDOK 1 or IDCANCEL 2.
    int show(const std::string& programFolder, const std::string& pluginFolder, QWidget* parent = nullptr);
    // Builds and writes the image from the settings file. Without a readable settings
    // file nothing is written, so an image built earlier (or shipped) stays.
    int processData(const std::string& programFolder, const std::string& pluginFolder);
};

// The folder of the loaded plug-in file, with its trailing separator.
std::string pluginFolder();
// The language offset of the program folder above the plug-in's folder.
int languageOffsetFor(const std::string& pluginFolder);

// The clock of the time columns (UTC); tests fix it.
QDateTime utcNow();
void setClock(std::function<QDateTime()> clock);

}  // namespace zonedial
