/*
 * Turns parsed CSV lines into ALARM_ITEM records by way of a column mapping, and frees them again.
 * buildAlarmItems gathers the mapped fields of a line, drops the line or reads its time, and takes
 * both codes through leadingNumber. The message texts live on the heap, so a built list has to end
 * in freeAlarmItems.
 */
#include "alarm/alarmcsv.h"

#include <editorcommon/mapping.h>
#include <platform/locale.h>
#include <Lorx.h>
#include <storecommon/addin.h>

#include <cctype>
#include <climits>

namespace px::alarm {

namespace { namespace PX_UNIT_ID {

// The cast matters: isspace and isdigit are undefined for negative values, which a signed char
// gives for bytes above 127.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}}  // namespace

int leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && PX_UNIT_ID::isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long n = 0;
    bool any = false;
    for (; i < text.size() && PX_UNIT_ID::isDigit(text[i]); ++i) {
        any = true;
        // Digits stop adding up once n is past INT_MAX, so n cannot overflow however long the text
        // is; 99999999999 stops at 9999999999 and comes back as INT_MAX.
        if (n <= INT_MAX) n = n * 10 + (text[i] - '0');
    }
    if (!any) return 0;
    if (negative) return n > INT_MAX ? INT_MIN : static_cast<int>(-n);
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

// Code 0, which a text without a number yields, becomes 3 like everything else that is not 1.
int importedStatus(int code) { return code == 1 ? 1 : 3; }

std::vector<ALARM_ITEM> buildAlarmItems(const CsvRecords& data, const std::vector<int>& mapping, int limit,
                                        px::csv::Refusal* refused) {
    std::vector<ALARM_ITEM> items;
    if (refused) *refused = {};
    for (std::size_t r = 0; r < data.size(); ++r) {
        const CCsvRecord& record = data[r];
        std::string texts[kDestinations];
        for (std::size_t f = 0; f < mapping.size(); ++f) {
            const int d = mapping[f];
            if (d <= kIgnore || d >= kDestinations) continue;
            // Records may be shorter than the mapping; a missing field leaves its text empty. When
            // two columns map to one destination, the later one wins.
            if (static_cast<int>(f) < record.GetCount()) texts[d] = record.Text(static_cast<int>(f));
        }
        for (auto& t : texts) t = px::csvmap::trimmed(t);
        // Tested before the time is parsed, so blank lines never count as refused.
        if (texts[kMessage].empty() && texts[kTime].empty() && texts[kRecurrence].empty() && texts[kStatus].empty())
            continue;
        const auto time = px::parseTimeOfDay(texts[kTime], px::currentLocale().timeSeparator);
        if (!time) {
            if (refused) px::csv::refuse(*refused, static_cast<int>(r), mapping, kTime);
            continue;
        }
        std::string message = texts[kMessage];
        // The one character beyond the limit keeps an overlong message recognisable: with limit
        // 100, 250 characters become 101. A negative limit cuts nothing.
        if (limit >= 0 && message.size() > static_cast<std::size_t>(limit) + 1)
            message.resize(static_cast<std::size_t>(limit) + 1);
        ALARM_ITEM item{};
        item.ordinal = 0;
        item.message = px::addin::newText(message, &item.messageLength);
        item.code1 = leadingNumber(texts[kStatus]);
        item.code2 = leadingNumber(texts[kRecurrence]);
        item.hour = static_cast<BYTE>(time->hour);
        item.minute = static_cast<BYTE>(time->minute);
        items.push_back(item);
    }
    if (refused) refused->read = static_cast<int>(items.size());
    return items;
}

void freeAlarmItems(std::vector<ALARM_ITEM>& items) {
    for (ALARM_ITEM& item : items) px::addin::freeText(item.message, item.messageLength);
    items.clear();
}

}  // namespace px::alarm
