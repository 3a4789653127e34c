// Every test starts from a freshly loaded library whose program folder is a temporary
// folder, with the message service recording what the user would have seen.
#pragma once

#include "DeviceType1.h"
#include "Library.h"
#include "Lorx.h"

#include <platform/messages.h>
#include <testenv.h>

#include <algorithm>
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

// A random walk's remove step over a list and its model: mostly the cursor's own
// ordinal, so that its item goes often; otherwise any ordinal, which may be absent.
template <class Model, class Random>
void removeRandomItem(int type, Model& model, typename Model::iterator& cursor, Random& random)
{
    const uint16_t ordinal = cursor != model.end() && random() % 2 ? cursor->ordinal
                                                                   : static_cast<uint16_t>(1 + random() % 40);
    const auto it = std::find_if(model.begin(), model.end(), [&](const auto& x) { return x.ordinal == ordinal; });
    ASSERT_EQ(LorxRemoveItem(type, 1, ordinal), it == model.end() ? LORX_BAD_ARGUMENT : 0);
    if (it != model.end()) {
        if (cursor == it)
            cursor = model.end();
        model.erase(it);
    }
}
