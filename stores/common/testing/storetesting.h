// Test support the store tests share: golden bytes written as hex or as numbers, and
// fixtures with a data folder of their own and every message recorded.
#pragma once

#include <platform/messages.h>
#include <platform/oledate.h>
#include <testenv.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace px::test {

// "01 00 FF" -> the bytes 0x01 0x00 0xFF; quoted text in between is taken as it
// stands; blanks and anything else are passed over.
std::string hex(std::string_view text);
// The bytes of a list of numbers 0..255.
std::string bytes(std::initializer_list<int> list);
// A moment as the stores keep it.
px::OleDateTime at(int year, int month, int day, int hour = 0, int minute = 0);

// A TempFolderTest with the data folder dir() + folder, made before every test, and
// every message recorded.
class StoreFolderTest : public TempFolderTest {
protected:
    explicit StoreFolderTest(std::string folder = "data") : folder_(std::move(folder)) {}
    void SetUp() override;

    // A file of the data folder.
    std::string file(const std::string& name) const { return data + "/" + name; }
    // Its bytes; "<missing>" without it.
    std::string read(const std::string& name) const;
    // Writes bytes to it; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // Every prefix of golden, a good file of the store, is unreadable and kept aside
    // as name + ".unreadable"; a byte set to 0xFF anywhere either still reads or is
    // kept aside: never a crash, never a lost file. load() reads the file name with a
    // fresh store and gives LoadData's result.
    void expectEveryCutAndDamagedByteHandled(const std::string& golden, const std::string& name,
                                             const std::function<int()>& load);

    std::string data;  // without a trailing '/'
    px::ScriptedMessages messages;

private:
    std::string folder_;
};

// A StoreFolderTest on a store of type Store whose data folder is "Data"; the store's
// records are freed after every test.
template <class Store>
class StoreFixture : public StoreFolderTest {
protected:
    StoreFixture() : StoreFolderTest("Data") {}
    void SetUp() override {
        StoreFolderTest::SetUp();
        store.SetDataPath(data);
    }
    void TearDown() override {
        store.FreeMemory();
        StoreFolderTest::TearDown();
    }
    Store store;
};

}  // namespace px::test
