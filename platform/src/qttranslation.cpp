/*
 * Puts Qt's own texts into a chosen language. With an application object present, a call first
 * removes and deletes the translator it installed before, then loads the qtbase file of the
 * language and installs it, so two never overlap.
 */
#include "platform/qttranslation.h"

#include "platform/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace px {

namespace { namespace PX_UNIT_ID {

// The one Qt translation of the program, owned by the application object (and gone
// with it).
QPointer<QTranslator> g_qtTranslation;

}}  // namespace

bool loadQtTranslation(int language, const std::string& folder) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    if (PX_UNIT_ID::g_qtTranslation) {
        QCoreApplication::removeTranslator(PX_UNIT_ID::g_qtTranslation);
        delete PX_UNIT_ID::g_qtTranslation.data();
    }
    static const char* const kCodes[] = {nullptr, "fr", "es", "de", "it"};
    // By now the old translation is gone, so English also returns false yet has its effect.
    if (language <= English || language > Italian) return false;
    const QString where = folder.empty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                         : QString::fromStdString(folder);
    auto* translation = new QTranslator(app);
    // Index 1 gives "qtbase_fr". A failed load or install leaves no translation active.
    if (!translation->load(QStringLiteral("qtbase_") + QLatin1String(kCodes[language]), where) ||
        !QCoreApplication::installTranslator(translation)) {
        delete translation;
        return false;
    }
    PX_UNIT_ID::g_qtTranslation = translation;
    return true;
}

}  // namespace px
