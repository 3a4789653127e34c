/*
 * Makes case-insensitive sort keys for cp1252 text under the rules of one of five languages, using
 * collators that are built once and kept.
 */
#include "editorcommon/upperkey.h"

#include <platform/codec.h>

#include <QLocale>

#include <array>
#include <memory>

namespace px::module {

namespace { namespace PX_UNIT_ID {

QCollator makeOrder(int language) {
    static constexpr QLocale::Language kLanguages[5] = {QLocale::English, QLocale::French, QLocale::Spanish,
                                                         QLocale::German, QLocale::Italian};
    QCollator c{QLocale(kLanguages[language])};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

}}  // namespace

const QCollator& textOrder(int languageOffset) {
    // Offset 3000 gives 3, German; 1500, -1000 or 5000 give 0, English, which keeps the index
    // inside both five-entry arrays.
    const int language = languageOffset >= 0 && languageOffset <= 4000 && languageOffset % 1000 == 0
                             ? languageOffset / 1000
                             : 0;
    // A collator is not shared between threads; each keeps its five.
    thread_local std::array<std::unique_ptr<QCollator>, 5> orders;
    std::unique_ptr<QCollator>& order = orders[static_cast<std::size_t>(language)];
    // Built on first use; the returned reference lasts as long as the calling thread and must not
    // be handed to another.
    if (!order) order = std::make_unique<QCollator>(PX_UNIT_ID::makeOrder(language));
    return *order;
}

UpperKey::UpperKey(std::string_view text, int languageOffset)
    : key_(textOrder(languageOffset).sortKey(px::cp1252::toQString(text))) {}

}  // namespace px::module
