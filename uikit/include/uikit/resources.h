// Pictures that the system knows by number (button faces, the skin) are files named after
// the number, "<id>.png" or "<id>.bmp", in the folder of the module that is running: a
// Qt resource folder (":/...") or a folder on disk. Each module names its folder while
// it runs, as the original switched resource state at each entry.
#pragma once

#include <QImage>

#include <string>

namespace uikit {

class ResourceFolder {
public:
    // Makes folder the current one until this object goes; the previous one returns then.
    explicit ResourceFolder(std::string folder);
    ~ResourceFolder();
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    // "" when no module has named one.
    static std::string current();

private:
    std::string previous_;
};

// The picture "<name>.png", else "<name>.bmp", of the current folder; a null image when
// there is none or it cannot be read. BMP files pass the kit's own header checks.
QImage loadResourceImage(const std::string& name);
// By number; the number is taken to 16 bits as resource numbers are, and 0 names nothing.
QImage loadResourceImage(unsigned id);

}  // namespace uikit
