#include "schedule/schedulefamily.h"

#include "schedule/schedulestrings.h"

#include <Lingua.h>
#include <editorcommon/mapping.h>
#include <planstore/Planstore.h>
#include <storecommon/addin.h>
#include <platform/locale.h>

#include <QDate>
#include <QString>
#include <QTime>

#include <cctype>
#include <optional>

namespace schedule {

namespace {

std::string dateText(const px::OleDateTime& at) {
    const auto p = at.parts();
    if (!p) return {};
    return QDate(p->year, p->month, p->day)
        .toString(QString::fromStdString(px::currentLocale().shortDate))
        .toStdString();
}

// A text read as a leading decimal integer, as the C library reads it: 0 without one.
int leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && n < 1000000000)
        n = n * 10 + (text[i++] - '0');
    return static_cast<int>(negative ? -n : n);
}

struct TimeOfDay {
    int hour, minute, second;
};

// A time alone: hours with optional minutes and seconds, separated by ':' or the
// locale's separator, then an optional AM or PM.
std::optional<TimeOfDay> parseTime(const std::string& text, const std::string& separator) {
    std::string t = px::csvmap::trimmed(text);
    std::string upper;
    for (char c : t) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int half = 0;  // 1 AM, 2 PM
    for (const char* mark : {"AM", "PM", "A", "P"}) {
        const std::string m = mark;
        if (upper.size() > m.size() && upper.compare(upper.size() - m.size(), m.size(), m) == 0) {
            half = m[0] == 'A' ? 1 : 2;
            t = px::csvmap::trimmed(t.substr(0, t.size() - m.size()));
            break;
        }
    }
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (count < 3) {
        std::size_t start = i;
        int n = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i - start < 2) n = n * 10 + (t[i++] - '0');
        if (i == start) return std::nullopt;
        parts[count++] = n;
        if (i == t.size()) break;
        if (t[i] == ':') ++i;
        else if (!separator.empty() && t.compare(i, separator.size(), separator) == 0) i += separator.size();
        else return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    int hour = parts[0];
    if (half) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (half == 2 ? 12 : 0);
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    return TimeOfDay{hour, parts[1], parts[2]};
}

}  // namespace

std::vector<_SCHEDULE_IMPORT_ITEM> buildScheduleItems(const CsvRecords& data, const std::vector<int>& mapping,
                                                      const px::OleDateTime& now) {
    std::vector<_SCHEDULE_IMPORT_ITEM> items;
    const px::LocaleInfo locale = px::currentLocale();
    const auto today = now.parts();
    int carriedType = 0;
    for (const CCsvRecord& record : data) {
        std::string texts[kDestinations];
        for (std::size_t f = 0; f < mapping.size() && static_cast<int>(f) < record.GetCount(); ++f)
            if (mapping[f] > kIgnore && mapping[f] < kDestinations)
                texts[mapping[f]] = px::csvmap::trimmed(record.Text(static_cast<int>(f)));
        bool any = false;
        for (int d = kSetName; d < kDestinations; ++d) any = any || !texts[d].empty();
        if (!any) continue;

        _SCHEDULE_IMPORT_ITEM item{};
        item.setName = px::addin::newText(texts[kSetName], &item.setNameLength);
        item.memberDescription = px::addin::newText(texts[kMemberDescription], &item.memberDescriptionLength);
        item.scheduleName = px::addin::newText(texts[kScheduleName], &item.scheduleNameLength);
        item.message = px::addin::newText(texts[kMessage], &item.messageLength);
        if (!texts[kScheduleName].empty()) {
            const int n = leadingNumber(texts[kType]);
            carriedType = n == 1 || n == 2 ? n : 3;
        }
        item.setType = carriedType;

        // The date part and the time part, each by its own rule.
        int y = 1899, mo = 12, d = 30, h = 0, mi = 0, sec = 0;
        bool dateOk = true, timeOk = true;
        if (carriedType == CSchList::DateOnly || carriedType == CSchList::DateAndTime)
            dateOk = px::parseShortDate(texts[kDate], locale.order, &y, &mo, &d);
        else if (carriedType == CSchList::DayAndTime && today) {
            y = today->year;
            mo = today->month;
            d = today->day;
        }
        if (carriedType == CSchList::DayAndTime || carriedType == CSchList::DateAndTime) {
            const auto t = parseTime(texts[kTime], locale.timeSeparator);
            timeOk = t.has_value();
            if (t) {
                h = t->hour;
                mi = t->minute;
                sec = t->second;
            }
        } else if (carriedType == CSchList::DateOnly && today) {
            h = today->hour;
            mi = today->minute;
            sec = today->second;
        }
        const px::OleDateTime datePart =
            dateOk ? px::OleDateTime::fromParts(y, mo, d) : px::OleDateTime::fromParts(1899, 12, 30);
        const px::OleDateTime at = px::OleDateTime::fromParts(y, mo, d, h, mi, sec);
        item.dateTime = dateOk && timeOk && at.valid() ? at.value : 0.0;
        if (!texts[kDay].empty()) {
            item.dayOfWeek = leadingNumber(texts[kDay]);
        } else {
            const int weekday = (datePart.valid() ? datePart : px::OleDateTime::fromParts(1899, 12, 30)).dayOfWeek();
            item.dayOfWeek = weekday - 1;
        }
        items.push_back(item);
    }
    return items;
}

void freeScheduleItems(std::vector<_SCHEDULE_IMPORT_ITEM>& items) {
    for (_SCHEDULE_IMPORT_ITEM& item : items) {
        px::addin::freeText(item.setName, item.setNameLength);
        px::addin::freeText(item.memberDescription, item.memberDescriptionLength);
        px::addin::freeText(item.scheduleName, item.scheduleNameLength);
        px::addin::freeText(item.message, item.messageLength);
    }
    items.clear();
}

std::vector<int> ScheduleImportBuilder::DestinationIds() const {
    std::vector<int> ids;
    for (int id = 50200; id <= 50208; ++id) ids.push_back(id);
    return ids;
}

bool ScheduleImportBuilder::Accept(const std::vector<int>& mapping, QWidget* owner) {
    for (int d : mapping)
        if (d > kIgnore) return true;
    px::family::message(v_, owner, 50009, 50001, px::MsgIcon::Warning);
    return false;
}

void ScheduleImportBuilder::Build(const CsvRecords& data, const std::vector<int>& mapping) {
    freeScheduleItems(items);
    items = buildScheduleItems(data, mapping, px::OleDateTime::now());
}

std::vector<int> ScheduleImportBuilder::AutoMap(const CCsvRecord& header,
                                                const std::vector<std::string>& destinations) const {
    std::vector<int> mapping(static_cast<std::size_t>(header.GetCount()), 0);
    for (std::size_t d = 1; d < destinations.size(); ++d)
        for (std::size_t f = 0; f < mapping.size(); ++f)
            if (header.Text(static_cast<int>(f)) == destinations[d]) {
                if (mapping[f] == 0) mapping[f] = static_cast<int>(d);
                break;
            }
    return mapping;
}

px::family::Variant scheduleImportVariant(CPlanstore& store, int languageOffset, const std::string& iniPath) {
    px::family::Variant v = scheduleVariant(store, languageOffset, iniPath);
    v.ids.wizardCaption = 50012;
    return v;
}

std::string& ImportFileSetting(CPlanstore& store) { return store.m_strSettingE; }
std::string& ExportFileSetting(CPlanstore& store) { return store.m_strSettingF; }

px::family::Variant scheduleVariant(CPlanstore& store, int languageOffset, const std::string& iniPath) {
    px::family::Variant v;
    v.strings = &ScheduleStrings();
    v.languageOffset = languageOffset;
    v.dataType = kScheduleDataType;
    v.iniPath = iniPath;
    v.store = &store;
    v.importFile = &ImportFileSetting(store);
    v.exportFile = &ExportFileSetting(store);
    v.dataSection = "ScheduleImportDataDlg";
    auto& id = v.ids;
    id.ok = 50089;
    id.cancel = 50090;
    id.help = 50092;
    id.chooserTitle = 50099;
    id.chooserPrompt = 50100;
    id.chooserDescription = 50101;
    id.csvSource = 50212;
    id.csvDescription = 50108;
    id.autoTitle = 50088;
    id.autoImport = 50091;
    id.autoExplanation = 50087;
    id.autoDefaultSource = 50136;
    id.autoCheck = 50137;
    id.noneSelected = 50138;
    id.importTitle = 50094;
    id.selectFile = 50058;
    id.openFilter = 50004;
    id.importCaption = 50006;
    id.noFileName = 50007;
    id.notFound = 50007;
    id.cannotRead = 50008;
    id.chooseDestination = 50062;
    id.destination = 50061;
    id.fieldName = 50060;
    id.webNote = 50209;
    // The wizard's caption follows the interface's language like its page titles.
    id.wizardCaption = 50093;
    id.exportTitle = 50093;
    id.exportLabel = 50095;
    id.exportGroup = 50096;
    id.exportDescription = 50213;
    id.exportCaption = 50115;
    id.defaultFile = 50172;
    id.saveAs = 50097;
    id.browse = 50098;
    id.overwrite = 50173;
    id.overwriteCaption = 50115;
    id.writeError = 50174;
    return v;
}

CsvRecords exportScheduleRecords(const CSchList* set, int o) {
    CsvRecords records;
    CCsvRecord header;
    for (int id = 50201; id <= 50208; ++id) header.Add(px::csv::quote(ScheduleText(id, o)));
    records.push_back(std::move(header));
    if (!set) return records;
    const CLingua lingua;
    bool firstOfFile = true;
    for (const CSchGroup* schedule : set->m_schedules) {
        bool firstOfSchedule = true;
        for (const CSchItem* entry : schedule->m_entries) {
            CCsvRecord line;
            line.Add(firstOfFile ? px::csv::quote(set->m_strName) : std::string());
            line.Add(firstOfFile ? px::csv::quote(set->m_strMemberDescription) : std::string());
            line.Add(firstOfSchedule ? px::csv::quote(schedule->m_strName) : std::string());
            line.Add(px::csv::quote(entry->m_strMessage));
            line.Add(firstOfSchedule ? std::to_string(set->m_nType) : std::string());
            line.Add(set->m_nType != CSchList::DayAndTime ? dateText(entry->m_dtDateTime) : std::string());
            line.Add(set->m_nType == CSchList::DayAndTime ? std::to_string(entry->m_nDayOfWeek) : std::string());
            line.Add(set->m_nType != CSchList::DateOnly ? lingua.FormatTime(entry->m_dtDateTime) : std::string());
            records.push_back(std::move(line));
            firstOfFile = firstOfSchedule = false;
        }
    }
    return records;
}

std::vector<px::family::ExportBuilder::Entry> ScheduleExportBuilder::Entries() const {
    std::vector<Entry> entries;
    for (const CSchList* set : store_.m_scheduleSets) entries.push_back({set->m_strName, set});
    return entries;
}

CsvRecords ScheduleExportBuilder::Build(const std::vector<const void*>& chosen) const {
    return exportScheduleRecords(chosen.empty() ? nullptr : static_cast<const CSchList*>(chosen.front()), offset_);
}

void runScheduleExport(QWidget* owner, CPlanstore& store, const CSchList* current, int o,
                       const std::string& iniPath) {
    const px::family::Variant v = scheduleVariant(store, o, iniPath);
    ScheduleExportBuilder builder(store, current, o);
    CExportSheet sheet(v, &builder, owner);
    sheet.DoModal();
}

}  // namespace schedule
