// The appointment importer (data type 6): the default calendar as appointment import
// records, both the ones new or changed since the last automatic import and every one
// the calendar holds, by which the appointment store drops what the user deleted.
#pragma once

#include "Importer.h"

#include <datebookstore/DatebookImportItem.h>
#include <storecommon/addin.h>

#include <string>

namespace outlook {

class AppointmentImporter : public ImporterBase {
public:
    using ImporterBase::ImporterBase;
    ~AppointmentImporter() override;

    // 1 when the calendar was read (the lists may be empty); 0 on Cancel, without a
    // client or its calendar, or on an error from it. A calendar that could not be read
    // to its end gives the new records it had but no all list, and leaves the last-import
    // time where it was, so that nothing the source still holds is pruned or missed.
    int Run(int instance, bool interactive);

    // The results; the caller takes them over with release().
    _DATEBOOK_IMPORT_ITEM* m_pNewItems = nullptr;
    int m_nNewCount = 0;
    _DATEBOOK_IMPORT_ITEM* m_pAllItems = nullptr;
    int m_nAllCount = 0;
    void release() {
        m_pNewItems = m_pAllItems = nullptr;
        m_nNewCount = m_nAllCount = 0;
    }

    // The rules, for the tests.
    // The store's recurrence code of a pattern (a recurring appointment as one entry).
    static int recurrenceCode(const px::mail::RecurrencePattern& pattern);
    // The message of an appointment under the settings; hours24 is the user's clock.
    static std::string message(const px::mail::Appointment& a, const COutlookData& settings,
                               bool hours24);

private:
    void clear();
};

}  // namespace outlook
