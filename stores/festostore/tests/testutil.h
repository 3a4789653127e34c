// Shared bits of the occasion store's tests.
#pragma once

#include <festostore/Festostore.h>

#include <platform/messages.h>
#include <platform/olespan.h>
#include <testenv.h>

#include <filesystem>
#include <initializer_list>
#include <string>

inline std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

inline px::OleDateTime at(int y, int mo, int d, int h = 0, int mi = 0) {
    return px::OleDateTime::fromParts(y, mo, d, h, mi);
}

class FestoTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        data = dir().path() + "Data";
        std::filesystem::create_directories(data);
        store.SetDataPath(data);
    }
    void TearDown() override {
        store.FreeMemory();
        TempFolderTest::TearDown();
    }
    std::string file(const std::string& name) const { return data + "/" + name; }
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
    std::string data;
    px::ScriptedMessages messages;
    CFestostore store;
};
