// An appointments add-in (type 6) for the automatic-import tests. New items: "Dentist"
// (source N1). All items: Dentist and "Team meeting" (source T1); for instance 1 the
// list of all items starts with one without a source id.
#include <datebookstore/DatebookImportItem.h>
#include <storecommon/addin.h>

namespace { namespace PX_UNIT_ID {

_DATEBOOK_IMPORT_ITEM item(const char* message, double date, const char* source) {
    _DATEBOOK_IMPORT_ITEM i{};
    i.message = px::addin::newText(message, &i.messageLength);
    i.dateTime = date;
    i.status = 1;
    if (source) i.sourceId = px::addin::newText(source, &i.sourceIdLength);
    return i;
}

}}  // namespace

extern "C" {

int SupportsImport(int type) { return type == 6; }
int SupportsAutomaticImport(int type) { return type == 6; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                int descriptionSize) {
    if (type != 6) return 0;
    return px::addin::answerNameAndDescription("Datebook test add-in", "Appointments.", name,
                                               nameSize, description, descriptionSize);
}

int AutomaticImport(int type, _DATEBOOK_IMPORT_ITEM** newItems, _DATEBOOK_IMPORT_ITEM** allItems,
                    int* newCount, int* allCount, int* instance) {
    if (type != 6) return 0;
    _DATEBOOK_IMPORT_ITEM* added = px::addin::newItems<_DATEBOOK_IMPORT_ITEM>(1);
    added[0] = PX_UNIT_ID::item("Dentist", 45300.375, "N1");
    _DATEBOOK_IMPORT_ITEM* all = px::addin::newItems<_DATEBOOK_IMPORT_ITEM>(3);
    const bool untrusted = *instance == 1;
    all[0] = untrusted ? PX_UNIT_ID::item("Picnic", 45302.5, nullptr) : PX_UNIT_ID::item("Dentist", 45300.375, "N1");
    all[1] = PX_UNIT_ID::item("Team meeting, room 4", 45301.5, "T1");
    // P1, which this source brought, is gone from it: named so, it alone goes.
    all[2] = PX_UNIT_ID::item("", 0.0, "P1");
    all[2].flag = datebookstore::kGoneFromSource;
    *newItems = added;
    *newCount = 1;
    *allItems = all;
    *allCount = 3;
    return 1;
}

}
