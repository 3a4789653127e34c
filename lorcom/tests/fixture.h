// Every test starts from a freshly loaded library whose program folder is a temporary
// folder, with the message service recording what the user would have seen.
#pragma once

#include "DeviceType1.h"
#include "Library.h"
#include "Lorx.h"

#include <platform/messages.h>
#include <testenv.h>

#include <memory>
#include <string>
#include <vector>

class LorcomTest : public px::test::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        messages = std::make_unique<px::ScriptedMessages>();
        lorx::reloadLibrary();
    }
    void TearDown() override
    {
        messages.reset();
        TempFolderTest::TearDown();
    }

    lorx::LorxDeviceType1& device() { return *lorx::library().deviceType1(); }

    // The answer of LorxGetOption, which must succeed.
    int32_t option(int16_t code, int32_t slot = 0)
    {
        int32_t v = -12345;
        EXPECT_EQ(LorxGetOption(code, &v, slot), LORX_OK) << "option " << code;
        return v;
    }

    static std::string bytes(std::initializer_list<int> b)
    {
        std::string s;
        for (int v : b)
            s.push_back(static_cast<char>(v));
        return s;
    }

    std::unique_ptr<px::ScriptedMessages> messages;
};

// Text fields of the records are char*; tests keep their texts in these.
struct Text {
    explicit Text(std::string s) : buf(s.begin(), s.end()) { buf.push_back('\0'); }
    operator char*() { return buf.data(); }
    std::vector<char> buf;
};
