// The contact importer (data type 10): the default contacts folder as phone-book import
// records, one per four telephone numbers, so that a contact with many numbers reaches
// the phone book as several entries sharing its name and source id.
#pragma once

#include "Importer.h"

#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

#include <string>
#include <vector>

namespace outlook {

class ContactImporter : public ImporterBase {
public:
    using ImporterBase::ImporterBase;
    ~ContactImporter() override;

    // 1 when the folder was read; 0 on Cancel, without a client or its contacts, or on
    // an error from it. A folder read only part-way gives what was read and keeps the
    // last-import time, so that the rest comes with the next run.
    int Run(int instance, bool interactive);

    _PHONE_IMPORT_ITEM* m_pItems = nullptr;
    int m_nCount = 0;
    void release() {
        m_pItems = nullptr;
        m_nCount = 0;
    }

    // A contact's numbers in that order, non-empty ones only, at most twenty.
    struct Number {
        std::string number;
        std::string type;
    };
    static std::vector<Number> numbers(const px::mail::Contact& c);
    // The e-mail address the phone book gets (the e-mail rule), "" for none.
    static std::string email(const px::mail::Contact& c, const std::string& smtp);
    // The notes text under the settings.
    static std::string notes(const px::mail::Contact& c, const COutlookData& settings);

private:
    void clear();
};

}  // namespace outlook
