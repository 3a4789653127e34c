#include "editorcommon/family.h"

#include <platform/codec.h>
#include <platform/paths.h>
#include <storecommon/addin.h>

#include <QApplication>
#include <QCursor>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

namespace px::family {

std::string Variant::text(int id) const { return strings ? strings->get(id, languageOffset) : std::string(); }

QString Variant::qtext(int id) const { return cp1252::toQString(text(id)); }

std::string importKey(int dataType) {
    switch (dataType) {
    case addin::kAlarms: return "ALARM";
    case addin::kAppointments: return "DATEBOOK";
    case addin::kNotes: return "NOTE";
    case addin::kOccasions: return "OCCAS";
    case addin::kContacts: return "CONTACT";
    case addin::kSchedules: return "SCHEDULE";
    default: return {};
    }
}

px::MsgResult message(const Variant& v, QWidget* owner, int textId, int captionId, px::MsgIcon icon,
                      px::MsgButtons buttons) {
    return px::showMessage(v.text(textId), v.text(captionId), buttons, icon, owner);
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

namespace {
HelpHandler& helpHandler() {
    static HelpHandler h;
    return h;
}
}  // namespace

void setHelpHandler(HelpHandler handler) { helpHandler() = std::move(handler); }

void showHelp(QWidget* owner, int context, int languageOffset) {
    if (helpHandler()) helpHandler()(owner, context, languageOffset);
    // The shared help opener takes over here once it is a library of its own.
}

std::string personalFolder() {
    // Stand-in until the platform paths give the documents folder.
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty() || !paths::isDirectory(docs.toStdString()))
        docs = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return paths::withoutSlash(docs.toStdString());
}

bool download(const std::string&, const std::string&, QWidget*) {
    return false;  // replaced by the platform's download
}

std::string prepareTempFile() {
    const std::string folder = paths::programFolder() + "temp";
    if (!paths::isDirectory(folder)) {
        if (::mkdir(folder.c_str(), 0777) != 0 && errno == ENOENT) return {};
    }
    return folder + "/tmp.tmp";
}

}  // namespace px::family
