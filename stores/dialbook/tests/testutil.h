// Small helpers shared by the Dialbook tests.
#pragma once

#include <dialbook/Dialbook.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>

#include <cctype>
#include <string>
#include <string_view>

namespace dialbook_test {

// Bytes from hex pairs ("04 00 ff"); blanks are ignored.
inline std::string H(std::string_view hex) {
    std::string out;
    int high = -1;
    for (char c : hex) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// A store over dir()/Data with messages recorded.
class PhoneTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        DialbookInitDLL();
        px::paths::makeDirs(dataDir());
        messages = new px::ScriptedMessages();
    }
    void TearDown() override {
        store.FreeMemory();
        delete messages;
        TempFolderTest::TearDown();
    }
    std::string dataDir() const { return dir().path() + "Data"; }
    std::string dataFile(const std::string& name) const { return dataDir() + "/" + name; }
    std::string writeData(const std::string& name, const std::string& bytes) const {
        return dir().write("Data/" + name, bytes);
    }
    std::string readData(const std::string& name) const { return dir().read("Data/" + name); }
    int load(int instance = 0, int addIns = 0, int autoImport = 0, int offset = 0) {
        store.FreeMemory();
        store.SetDataPath(dataDir());
        return store.LoadData(instance, addIns, autoImport, offset);
    }
    std::string writeIni(const std::string& text) const { return dir().write("prog/ORBISK.INI", text); }

    CPhoneData store;
    px::ScriptedMessages* messages = nullptr;
};

}  // namespace dialbook_test
