// The occasion importer (data type 9): yearly occasions from the all-day events of the
// default calendar (their type from categories or subject) and from the birthdays and
// anniversaries kept with the contacts.
#pragma once

#include "Importer.h"

#include <Lorx.h>
#include <storecommon/addin.h>

#include <string>

namespace outlook {

class OccasionImporter : public ImporterBase {
public:
    using ImporterBase::ImporterBase;
    ~OccasionImporter() override;

    // 1 when the chosen folders were read; 0 on Cancel, without a client or a chosen
    // folder, or on an error from it. A folder read only part-way gives what was read and
    // keeps the last-import time.
    int Run(int instance, bool interactive);

    _OCCASION_ITEM* m_pItems = nullptr;
    int m_nCount = 0;
    void release() {
        m_pItems = nullptr;
        m_nCount = 0;
    }

    // The occasion type of a calendar event: 0 none, 1 birthday, 2 anniversary,
    // 3 holiday, 4 vacation.
    static int occasionType(const px::mail::Appointment& a, int languageOffset);
    // Whether a contact's date is one: valid, and not the far-future date that marks a
    // missing one (a year before the current year + 100).
    static bool validDate(const px::OleDateTime& d, int currentYear);

private:
    void clear();
};

}  // namespace outlook
