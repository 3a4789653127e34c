// The plug-in's two entries, as the program binds them by name.
#include "ZonedialApp.h"

#include <exception>

extern "C" {

__attribute__((visibility("default"))) int Show(const char* programFolder, void* /*host*/) {
    try {
        return zonedial::App::instance().show(programFolder ? programFolder : "", zonedial::pluginFolder());
    } catch (const std::exception&) {
        return 2;
    }
}

__attribute__((visibility("default"))) int ProcessData(const char* programFolder, void* /*unused*/) {
    try {
        return zonedial::App::instance().processData(programFolder ? programFolder : "", zonedial::pluginFolder());
    } catch (const std::exception&) {
        return 1;
    }
}

}
