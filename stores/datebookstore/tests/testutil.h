// Shared bits of the appointment store's tests.
#pragma once

#include <datebookstore/Datebookstore.h>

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

class DatebookTest : public px::test::TempFolderTest {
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
    CDatebook* add(const char* message, const px::OleDateTime& date, int recurrence = 0, int ordinal = 1) {
        auto* a = new CDatebook;
        a->m_strMessage = message;
        a->m_dtDateTime = date;
        a->m_nRecurrence = recurrence;
        a->m_nOrdinal = ordinal;
        store.m_appointments.push_back(a);
        return a;
    }
    std::string data;
    px::ScriptedMessages messages;
    CDatebookstore store;
};
