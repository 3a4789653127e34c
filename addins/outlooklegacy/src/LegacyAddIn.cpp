/*
 * Answers the host's add-in calls: which data types are served, what they are called, and the
 * imports themselves. runImport and runAutomaticImport both go through run, which creates the
 * importer for the data type, runs it and turns its records into an item array with the matching
 * toItems. The importer is gone when run returns, while the arrays go on to the caller. Both entry
 * points reset the lists and counts before the run, so an answer of 0 leaves null pointers and
 * zero counts.
 */
#include "LegacyAddIn.h"

#include "LegacyStrings.h"

namespace outlooklegacy {

namespace addin = px::addin;

int supports(int dataType, int clientVersion) {
    // The version must match exactly; a newer client is refused like an older one. Alarms and
    // schedules are not served either, although import texts exist for them below.
    if (clientVersion != kServedVersion) return 0;
    return dataType == addin::kAppointments || dataType == addin::kNotes || dataType == addin::kOccasions ||
                   dataType == addin::kContacts
               ? 1
               : 0;
}

namespace { namespace PX_UNIT_ID {

int describe(int dataType, int languageOffset, char* name, int nameSize, char* description,
             int descriptionSize, const int (&ids)[6]) {
    // Runs in parallel with ids: ids[i] is the text for kTypes[i], so the tables of both callers
    // must keep this order. An id of 0 means no text.
    static constexpr int kTypes[6] = {addin::kAlarms,    addin::kAppointments, addin::kNotes,
                                      addin::kOccasions, addin::kContacts,     addin::kSchedules};
    // Stays empty for a type without a text, and the name is still answered. This local hides the
    // function of the same name, hence the qualified calls.
    std::string text;
    for (int i = 0; i < 6; ++i)
        if (kTypes[i] == dataType && ids[i]) text = outlooklegacy::text(ids[i], languageOffset);
    return addin::answerNameAndDescription(outlooklegacy::text(IDS_NAME, languageOffset), text, name,
                                           nameSize, description, descriptionSize);
}

}}  // namespace

int importNameAndDescription(int dataType, int languageOffset, char* name, int nameSize, char* description,
                             int descriptionSize) {
    static constexpr int kIds[6] = {IDS_IMPORT_ALARMS,    IDS_IMPORT_APPOINTMENTS, IDS_IMPORT_NOTES,
                                    IDS_IMPORT_OCCASIONS, IDS_IMPORT_CONTACTS,     IDS_IMPORT_SCHEDULES};
    return PX_UNIT_ID::describe(dataType, languageOffset, name, nameSize, description, descriptionSize, kIds);
}

int exportNameAndDescription(int dataType, int languageOffset, char* name, int nameSize, char* description,
                             int descriptionSize) {
    // The 0 stands in the place of schedules, which therefore get an empty export description.
    static constexpr int kIds[6] = {IDS_EXPORT_ALARMS,    IDS_EXPORT_APPOINTMENTS, IDS_EXPORT_NOTES,
                                    IDS_EXPORT_OCCASIONS, IDS_EXPORT_CONTACTS,     0};
    return PX_UNIT_ID::describe(dataType, languageOffset, name, nameSize, description, descriptionSize, kIds);
}

_DATEBOOK_IMPORT_ITEM* toItems(const std::vector<AppointmentRecord>& records, int* count) {
    *count = static_cast<int>(records.size());
    // The records go away with their importer, so nothing in the items may point into them. The
    // array passes to the caller, who has to release it, with its count, through the px::addin
    // helpers.
    auto* items = addin::newItems<_DATEBOOK_IMPORT_ITEM>(*count);
    for (int i = 0; i < *count; ++i) {
        const AppointmentRecord& r = records[static_cast<std::size_t>(i)];
        _DATEBOOK_IMPORT_ITEM& it = items[i];
        it.ordinal = 0;
        it.message = addin::newText(r.message, &it.messageLength);
        it.dateTime = r.start;
        it.status = r.status;
        // A repeating appointment arrives as separate items, one for each occurrence read, marked
        // by occurrence 1.0 and not by a recurrence.
        it.recurrence = 0;
        it.alert = r.alert;
        it.occurrence = r.occurrence;
        it.sourceId = addin::newText(r.sourceId, &it.sourceIdLength);
        // Set just for the entries the importer added to its all list for removal. Their message
        // is empty and the source id alone says which item is meant.
        if (r.gone) it.flag = datebookstore::kGoneFromSource;
    }
    return items;
}

_PHONE_IMPORT_ITEM* toItems(const std::vector<ContactRecord>& records, int* count) {
    *count = static_cast<int>(records.size());
    auto* items = addin::newItems<_PHONE_IMPORT_ITEM>(*count);
    for (int i = 0; i < *count; ++i) {
        const ContactRecord& r = records[static_cast<std::size_t>(i)];
        _PHONE_IMPORT_ITEM& it = items[i];
        it.name = addin::newText(r.name, &it.nameLength);
        // The item has four separate fields where the record has arrays, so index 0 goes to
        // number1 and index 3 to number4. Slots without a number pass an empty text.
        it.number1 = addin::newText(r.numbers[0], &it.number1Length);
        it.type1 = addin::newText(r.types[0], &it.type1Length);
        it.number2 = addin::newText(r.numbers[1], &it.number2Length);
        it.type2 = addin::newText(r.types[1], &it.type2Length);
        it.number3 = addin::newText(r.numbers[2], &it.number3Length);
        it.type3 = addin::newText(r.types[2], &it.type3Length);
        it.number4 = addin::newText(r.numbers[3], &it.number4Length);
        it.type4 = addin::newText(r.types[3], &it.type4Length);
        it.note = addin::newText(r.notes, &it.noteLength);
        it.email = addin::newText(r.email, &it.emailLength);
        it.externalId = addin::newText(r.sourceId, &it.externalIdLength);
        it.partCount = r.partCount;
        // The names cross here: the item's sourceId takes the index of the part, while the
        // client's id went into externalId. The second of three parts has partCount 3 and sourceId
        // 1.
        it.sourceId = r.index;
    }
    return items;
}

_NOTE_IMPORT_ITEM* toItems(const std::vector<NoteRecord>& records, int* count) {
    *count = static_cast<int>(records.size());
    auto* items = addin::newItems<_NOTE_IMPORT_ITEM>(*count);
    for (int i = 0; i < *count; ++i) {
        const NoteRecord& r = records[static_cast<std::size_t>(i)];
        items[i].text = addin::newText(r.text, &items[i].textLength);
        // The client's id travels as the key of the note.
        items[i].key = addin::newText(r.sourceId, &items[i].keyLength);
    }
    return items;
}

OCCASION_ITEM* toItems(const std::vector<OccasionRecord>& records, int* count) {
    *count = static_cast<int>(records.size());
    auto* items = addin::newItems<OCCASION_ITEM>(*count);
    for (int i = 0; i < *count; ++i) {
        const OccasionRecord& r = records[static_cast<std::size_t>(i)];
        // The source id is not passed on for occasions; it has done its work in the importer's
        // filter.
        items[i].text = addin::newText(r.text, &items[i].textLength);
        items[i].date = r.date;
        // The importer sets 0 or 1, so the byte loses nothing.
        items[i].recurring = static_cast<BYTE>(r.recurring);
        items[i].type = r.type;
        items[i].ignoreYear = 0;
        items[i].extra = 0.0;
    }
    return items;
}

namespace { namespace PX_UNIT_ID {

// Runs the importer of the type: 1 with its lists (px::addin::kImportCut by hand over a
// reading cut short), 0 on Cancel, failure or an unknown type.
struct Outcome {
    // These defaults are also the answer for an unknown type: result 0 and no lists.
    int result = 0;
    int autoImport = 0;
    // Untyped because the item struct depends on the data type; whoever releases the list must
    // cast it back to the right one.
    void* newItems = nullptr;
    int newCount = 0;
    // Filled for appointments only, on which the cast in runAutomaticImport relies.
    void* allItems = nullptr;
    int allCount = 0;
};

Outcome run(int dataType, bool interactive, int autoImport, const RunContext& context) {
    Outcome out;
    // records is a function and not a list, called once Run has filled the importer; it returns a
    // reference, so the list is not copied. The type of its records picks the toItems overload.
    auto finish = [&](auto& importer, const auto& records) {
        out.result = importer.Run(context, interactive);
        out.autoImport = importer.m_autoImport;
        // Tested for non-zero and not for 1, so what a reading cut short did bring is handed over
        // too.
        if (out.result) out.newItems = toItems(records(importer), &out.newCount);
    };
    switch (dataType) {
        case addin::kAppointments: {
            CAppointmentImporter importer;
            // Set before Run, because the settings dialog starts from this state and a Cancel
            // leaves it in place.
            importer.m_autoImport = autoImport;
            out.result = importer.Run(context, interactive);
            out.autoImport = importer.m_autoImport;
            if (out.result) {
                out.newItems = toItems(importer.m_new, &out.newCount);
                // Only an automatic run hands over the all list.
                if (importer.m_allComplete && !interactive) out.allItems = toItems(importer.m_all, &out.allCount);
            }
            break;
        }
        case addin::kContacts: {
            CContactImporter importer;
            importer.m_autoImport = autoImport;
            finish(importer, [](auto& i) -> auto& { return i.m_records; });
            break;
        }
        case addin::kNotes: {
            CNoteImporter importer;
            importer.m_autoImport = autoImport;
            finish(importer, [](auto& i) -> auto& { return i.m_records; });
            break;
        }
        case addin::kOccasions: {
            COccasionImporter importer;
            importer.m_autoImport = autoImport;
            finish(importer, [](auto& i) -> auto& { return i.m_records; });
            break;
        }
        default: break;
    }
    return out;
}

}}  // namespace

int runImport(int dataType, void** items, int* count, int* autoImport, const RunContext& context) {
    *items = nullptr;
    *count = 0;
    // A caller without an automatic-import state starts the dialog at 0.
    PX_UNIT_ID::Outcome out = PX_UNIT_ID::run(dataType, true, autoImport ? *autoImport : 0, context);
    if (!out.result) return 0;
    *items = out.newItems;
    *count = out.newCount;
    // Reached only after a run that gave a result, so Cancel leaves the caller's state untouched.
    if (autoImport) *autoImport = out.autoImport;
    return out.result;
}

int runAutomaticImport(int dataType, void** newItems, void** allItems, int* newCount, int* allCount,
                       const RunContext& context) {
    *newItems = nullptr;
    if (allItems) *allItems = nullptr;
    *newCount = 0;
    if (allCount) *allCount = 0;
    // The state passed is 0 and the one returned is not used: an automatic run shows no dialog
    // that could change it.
    PX_UNIT_ID::Outcome out = PX_UNIT_ID::run(dataType, false, 0, context);
    if (!out.result) return 0;
    *newItems = out.newItems;
    *newCount = out.newCount;
    // A caller may pass one pointer for both lists, or none for the all list: the all
    // list is handed over only where it has a place of its own, so it never takes the
    // new list's place (a list lost, and the all list imported as new).
    if (allItems && allItems != newItems && allCount) {
        *allItems = out.allItems;
        *allCount = out.allCount;
    } else if (out.allItems) {
        // The list was already allocated, and without a place to hand it to nobody else would
        // release it.
        addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(out.allItems), out.allCount);
    }
    // A fixed 1 loses nothing here, since TellCut gives kImportCut to runs by hand only.
    return 1;
}

}  // namespace outlooklegacy
