/*
 * Loads pictures by name or number from a current folder shared by the whole process. A
 * ResourceFolder object sets that folder for its lifetime and puts the previous one back when
 * destroyed, so nested objects must end in reverse order.
 */
#include "uikit/resources.h"

#include "log.h"
#include "uikit/dib.h"

#include <QFile>

namespace uikit {

namespace { namespace PX_UNIT_ID {
std::string g_current;

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}
}}  // namespace

ResourceFolder::ResourceFolder(std::string folder) : previous_(std::move(PX_UNIT_ID::g_current)) {
    PX_UNIT_ID::g_current = std::move(folder);
}

ResourceFolder::~ResourceFolder() { PX_UNIT_ID::g_current = std::move(previous_); }

std::string ResourceFolder::current() { return PX_UNIT_ID::g_current; }

QImage loadResourceImage(const std::string& name) {
    if (name.empty() || PX_UNIT_ID::g_current.empty()) return QImage();
    const std::string base = PX_UNIT_ID::joined(PX_UNIT_ID::g_current, name);
    const QString png = QString::fromStdString(base + ".png");
    // A PNG takes precedence over a BMP of the same name; one that exists but cannot be read gives
    // a null image, without trying the BMP.
    if (QFile::exists(png)) {
        QImage img(png);
        if (img.isNull()) qCDebug(lcUikit) << "resource picture cannot be read:" << png;
        return img;
    }
    QFile bmp(QString::fromStdString(base + ".bmp"));
    if (!bmp.open(QIODevice::ReadOnly)) return QImage();
    CDib dib;
    if (!dib.Read(bmp)) {
        qCDebug(lcUikit) << "resource bitmap refused:" << bmp.fileName();
        return QImage();
    }
    return dib.ToImage();
}

QImage loadResourceImage(unsigned id) {
    // Only the low 16 bits count: 0x10005 loads the picture named "5".
    id &= 0xFFFFu;
    if (id == 0) return QImage();
    return loadResourceImage(std::to_string(id));
}

}  // namespace uikit
