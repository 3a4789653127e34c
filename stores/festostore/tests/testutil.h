// Shared bits of the occasion store's tests.
#pragma once

#include <festostore/Festostore.h>

#include <platform/olespan.h>
#include <storetesting.h>

#include <filesystem>
#include <string>

class FestoTest : public px::test::StoreFixture<CFestostore> {
protected:
    // An occasion whose day and month fields follow its date, as the editor makes them.
    CFesto* add(const char* message, const px::OleDateTime& date, int recurring, int ignoreYear = 0) {
        auto* f = new CFesto;
        f->m_strMessage = message;
        f->m_dtDate = f->m_dtNextOccurrence = date;
        f->m_nDay = date.day();
        f->m_nMonth = date.month();
        f->m_nRecurring = recurring;
        f->m_nIgnoreYear = ignoreYear;
        store.m_occasions.push_back(f);
        return f;
    }
};
