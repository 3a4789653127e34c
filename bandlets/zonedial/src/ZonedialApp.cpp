/*
 * Connects the two entries to the settings, the image and the dialog through one App object. Both
 * paths load the settings file anew, so choices left in memory by a cancelled dialog are not
 * carried over.
 */
#include "ZonedialApp.h"

#include "ZonedialDlg.h"

#include <platform/language.h>
#include <platform/paths.h>

#include <platform/module.h>

namespace zonedial {

namespace { namespace PX_UNIT_ID {

std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}

}}  // namespace

App& App::instance() {
    static App app;
    return app;
}

int App::show(const std::string& programFolder, const std::string& plugin, QWidget* parent) {
    CZonedialDlg dialog(*this, programFolder, plugin, languageOffsetFor(plugin), parent);
    return dialog.exec();
}

int App::processData(const std::string& programFolder, const std::string& plugin) {
    if (loadSettings(programFolder, settings) != LoadResult::Ok) return 1;
    std::string error;
    writeImage(plugin, settings, image, &error);
    // The result is 1 whether or not the image was written.
    return 1;
}

// The function's own address identifies the library that contains it.
std::string pluginFolder() { return px::Module::folderOf(reinterpret_cast<const void*>(&pluginFolder)); }

int languageOffsetFor(const std::string& plugin) {
    // "/a/b/" loses its end slash and yields the parent "/a/"; a name without any slash yields
    // ".".
    std::string folder = plugin;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    const auto slash = folder.rfind('/');
    const std::string parent = slash == std::string::npos ? std::string(".") : folder.substr(0, slash + 1);
    return px::languageOffset(px::skinOf(parent));
}

// An empty function means the system clock.
QDateTime utcNow() { return PX_UNIT_ID::clock() ? PX_UNIT_ID::clock()() : QDateTime::currentDateTimeUtc(); }
void setClock(std::function<QDateTime()> c) { PX_UNIT_ID::clock() = std::move(c); }

}  // namespace zonedial
