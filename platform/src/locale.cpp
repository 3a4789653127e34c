#include "platform/locale.h"

#include "platform/codec.h"

#include <QLocale>
#include <optional>

namespace px {

namespace {
std::optional<LocaleInfo>& fixed() {
    static std::optional<LocaleInfo> f;
    return f;
}
}  // namespace

LocaleInfo currentLocale() {
    if (fixed()) return *fixed();
    QLocale loc = QLocale::system();
    LocaleInfo info;
    const QString fmt = loc.dateFormat(QLocale::ShortFormat);
    const qsizetype d = fmt.indexOf('d'), m = fmt.indexOf('M'), y = fmt.indexOf('y');
    if (y >= 0 && y < m && y < d) info.order = DateOrder::YearMonthDay;
    else if (d >= 0 && d < m) info.order = DateOrder::DayMonthYear;
    else info.order = DateOrder::MonthDayYear;
    for (QChar c : fmt) {
        if (!c.isLetter()) {
            info.dateSeparator = cp1252::fromQString(QString(c));
            break;
        }
    }
    const QString tfmt = loc.timeFormat(QLocale::ShortFormat);
    info.hours24 = tfmt.contains('H');
    info.leadingZero = tfmt.contains("HH") || tfmt.contains("hh");
    info.shortDatePattern = cp1252::fromQString(fmt);
    for (QChar c : tfmt) {
        if (!c.isLetter()) {
            info.timeSeparator = cp1252::fromQString(QString(c));
            break;
        }
    }
    info.firstDayOfWeek = static_cast<int>(loc.firstDayOfWeek()) - 1;  // Qt: Monday = 1
    return info;
}

TimeFormatSettings GetTimeFormatSettings() {
    const LocaleInfo info = currentLocale();
    return {info.hours24, info.leadingZero};
}

void setFixedLocale(const LocaleInfo& info) { fixed() = info; }
void resetLocale() { fixed().reset(); }

}  // namespace px
