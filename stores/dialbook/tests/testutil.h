// Small helpers shared by the Dialbook tests.
#pragma once

#include <dialbook/Dialbook.h>
#include <platform/paths.h>
#include <storetesting.h>

#include <string>

namespace dialbook_test {

// A store over dir()/Data with messages recorded.
class PhoneTest : public px::test::StoreFixture<CPhoneData> {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        DialbookInitDLL();
    }
    int load(int instance = 0, int addIns = 0, int autoImport = 0, int offset = 0) {
        store.FreeMemory();
        store.SetDataPath(data);
        return store.LoadData(instance, addIns, autoImport, offset);
    }
    std::string writeIni(const std::string& text) const { return dir().write("prog/ORBISK.INI", text); }
};

}  // namespace dialbook_test
