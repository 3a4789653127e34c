#include "alarm/alarmcsv.h"

#include <editorcommon/mapping.h>
#include <platform/locale.h>
#include <storecommon/addin.h>

#include <cctype>
#include <climits>

namespace px::alarm {

namespace { namespace PX_UNIT_ID {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// One or two digits at i.
std::optional<int> twoDigits(const std::string& s, std::size_t& i) {
    if (i >= s.size() || !isDigit(s[i])) return std::nullopt;
    int n = s[i++] - '0';
    if (i < s.size() && isDigit(s[i])) n = n * 10 + (s[i++] - '0');
    return n;
}

void skipBlanks(const std::string& s, std::size_t& i) {
    while (i < s.size() && isBlank(s[i])) ++i;
}

bool separator(const std::string& s, std::size_t& i, const std::string& sep) {
    skipBlanks(s, i);
    if (i < s.size() && s[i] == ':') {
        ++i;
    } else if (!sep.empty() && s.compare(i, sep.size(), sep) == 0) {
        i += sep.size();
    } else {
        return false;
    }
    skipBlanks(s, i);
    return true;
}

}}  // namespace

std::optional<std::pair<int, int>> parseTimeOfDay(const std::string& text) {
    const std::string sep = px::currentLocale().timeSeparator;
    std::size_t i = 0;
    PX_UNIT_ID::skipBlanks(text, i);
    auto hour = PX_UNIT_ID::twoDigits(text, i);
    if (!hour || !PX_UNIT_ID::separator(text, i, sep)) return std::nullopt;
    const auto minute = PX_UNIT_ID::twoDigits(text, i);
    if (!minute || *minute > 59) return std::nullopt;
    std::size_t back = i;
    if (PX_UNIT_ID::separator(text, back, sep)) {
        const auto second = PX_UNIT_ID::twoDigits(text, back);
        if (!second || *second > 59) return std::nullopt;
        i = back;
    }
    PX_UNIT_ID::skipBlanks(text, i);
    int half = 0;  // 1 AM, 2 PM
    if (i < text.size() && (std::toupper(static_cast<unsigned char>(text[i])) == 'A' ||
                            std::toupper(static_cast<unsigned char>(text[i])) == 'P')) {
        half = std::toupper(static_cast<unsigned char>(text[i])) == 'A' ? 1 : 2;
        ++i;
        if (i < text.size() && std::toupper(static_cast<unsigned char>(text[i])) == 'M') ++i;
        if (i < text.size() && text[i] == '.') ++i;
    }
    PX_UNIT_ID::skipBlanks(text, i);
    if (i != text.size()) return std::nullopt;
    int h = *hour;
    if (half) {
        if (h < 1 || h > 12) return std::nullopt;
        h = h % 12 + (half == 2 ? 12 : 0);
    } else if (h > 23) {
        return std::nullopt;
    }
    return std::make_pair(h, *minute);
}

int leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && PX_UNIT_ID::isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long n = 0;
    bool any = false;
    for (; i < text.size() && PX_UNIT_ID::isDigit(text[i]); ++i) {
        any = true;
        if (n <= INT_MAX) n = n * 10 + (text[i] - '0');
    }
    if (!any) return 0;
    if (negative) return n > INT_MAX ? INT_MIN : static_cast<int>(-n);
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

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
            if (static_cast<int>(f) < record.GetCount()) texts[d] = record.Text(static_cast<int>(f));
        }
        for (auto& t : texts) t = px::csvmap::trimmed(t);
        if (texts[kMessage].empty() && texts[kTime].empty() && texts[kRecurrence].empty() && texts[kStatus].empty())
            continue;
        const auto time = parseTimeOfDay(texts[kTime]);
        if (!time) {
            if (refused && !refused->any()) *refused = px::csv::refusal(static_cast<int>(r), mapping, kTime);
            continue;
        }
        std::string message = texts[kMessage];
        if (limit >= 0 && message.size() > static_cast<std::size_t>(limit) + 1)
            message.resize(static_cast<std::size_t>(limit) + 1);
        ALARM_ITEM item{};
        item.ordinal = 0;
        item.message = px::addin::newText(message, &item.messageLength);
        item.code1 = leadingNumber(texts[kStatus]);
        item.code2 = leadingNumber(texts[kRecurrence]);
        item.hour = static_cast<BYTE>(time->first);
        item.minute = static_cast<BYTE>(time->second);
        items.push_back(item);
    }
    return items;
}

void freeAlarmItems(std::vector<ALARM_ITEM>& items) {
    for (ALARM_ITEM& item : items) px::addin::freeText(item.message, item.messageLength);
    items.clear();
}

}  // namespace px::alarm
