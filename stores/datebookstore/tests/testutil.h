// Shared bits of the appointment store's tests.
#pragma once

#include <datebookstore/Datebookstore.h>

#include <platform/olespan.h>
#include <storetesting.h>

#include <filesystem>
#include <string>

class DatebookTest : public px::test::StoreFixture<CDatebookstore> {
protected:
    // Appends without sorting or numbering, so appointments share ordinal 1 unless the test passes
    // another. The list owns the new object; the returned pointer is only for setting and checking
    // fields.
    CDatebook* add(const char* message, const px::OleDateTime& date, int recurrence = 0, int ordinal = 1) {
        auto* a = new CDatebook;
        a->m_strMessage = message;
        a->m_dtDateTime = date;
        a->m_nRecurrence = recurrence;
        a->m_nOrdinal = ordinal;
        store.m_appointments.push_back(a);
        return a;
    }
};
