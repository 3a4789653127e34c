#include "platform/locale.h"

#include "platform/codec.h"
#include "platform/oledate.h"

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
    info.shortDate = cp1252::fromQString(fmt);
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
    for (QChar c : tfmt) {
        if (!c.isLetter()) {
            info.timeSeparator = cp1252::fromQString(QString(c));
            break;
        }
    }
    info.firstDayOfWeek = static_cast<int>(loc.firstDayOfWeek()) - 1;  // Qt: Monday = 1
    return info;
}

bool parseShortDate(const std::string& text, DateOrder order, int* year, int* month, int* day) {
    int value[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int n = 0;
    bool inNumber = false, separated = true;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (!inNumber) {
                if (!separated || n == 3) return false;
                inNumber = true;
                separated = false;
            }
            if (++digits[n] > 4) return false;
            value[n] = value[n] * 10 + (c - '0');
        } else if (c == ' ' || c == '\t') {
            if (inNumber) { inNumber = false; ++n; }
        } else if (c == '/' || c == '.' || c == '-') {
            if (inNumber) { inNumber = false; ++n; }
            if (separated || n == 0 || n == 3) return false;  // two separators, or one at an edge
            separated = true;
        } else {
            return false;
        }
    }
    if (inNumber) ++n;
    if (n != 3 || separated) return false;
    int y, m, d, yDigits;
    switch (order) {
        case DateOrder::DayMonthYear: d = value[0]; m = value[1]; y = value[2]; yDigits = digits[2]; break;
        case DateOrder::YearMonthDay: y = value[0]; m = value[1]; d = value[2]; yDigits = digits[0]; break;
        default: m = value[0]; d = value[1]; y = value[2]; yDigits = digits[2]; break;
    }
    if (yDigits <= 2) y += y < 30 ? 2000 : 1900;
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return false;
    *year = y;
    *month = m;
    *day = d;
    return true;
}

TimeFormatSettings GetTimeFormatSettings() {
    const LocaleInfo info = currentLocale();
    return {info.hours24, info.leadingZero};
}

void setFixedLocale(const LocaleInfo& info) { fixed() = info; }
void resetLocale() { fixed().reset(); }

}  // namespace px
