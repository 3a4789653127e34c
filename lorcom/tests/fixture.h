// Every test starts from a freshly loaded library whose program folder is a temporary
// folder, with the message service recording what the user would have seen.
#pragma once

#include "DeviceType1.h"
#include "Library.h"
#include "Lorx.h"
#include "WatchText.h"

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

// A text of its own for every tag, of a length that varies with it (up to 110, so some
// are cut at the watch's limit), of characters the watch keeps as they are.
inline std::string itemTextOf(int tag)
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::size_t length = static_cast<std::size_t>(tag * 41 % 111);
    std::string s;
    for (std::size_t i = 0; i < length; ++i)
        s.push_back(kChars[(static_cast<std::size_t>(tag) * 7 + i * 3 + i / 11) % 62]);
    return s;
}

// A text as the watch keeps it: cut at its limit.
inline std::string cutToWatch(const std::string& s) { return s.substr(0, lorx::kTextMax); }
