// Transfer sessions against the simulated watch: a fresh watch in the test's folder,
// sessions at full speed, and a download like the one the main program queues.
#pragma once

#include "fixture.h"

#include "Images.h"
#include "Session.h"

#include <platform/ini.h>
#include <platform/paths.h>
#include <watchsim/watchsim.h>

#include <cstdlib>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// What the main program queues before a send: the text of the first note, and whether
// a Bandlet and a periodic task go along.
struct Download {
    // Only the first note of slot 2 depends on this text, so two downloads that differ in it alone
    // queue the same everything else.
    std::string noteText = "Buy milk and bread";
    // With the Bandlet the queued directory has eight entries, without it seven; the Bandlet is
    // added last, so the others keep their places either way.
    bool bandlet = true;
    bool task = true;
};

// The helpers are static and work on the one library and the one simulated watch of the process.
// What a test changes there outlives its fixture object, so SetUp has to put it back to a known
// start.
class SessionTest : public LorcomTest {
protected:
    void SetUp() override
    {
        LorcomTest::SetUp();
        // The variable names a folder inside this test's own directory and is set before this
        // fixture first touches the watch, so that the reset applies to this test's state.
        setenv(watchsim::kStateFolderVariable, dir().file("watch").c_str(), 1);
        watch().reset();
        fast();
        LorxShowDialog(0);
    }
    void TearDown() override
    {
        // setenv changed the environment of the whole process, so without this the next test would
        // still see the folder of this one.
        unsetenv(watchsim::kStateFolderVariable);
        LorcomTest::TearDown();
    }

    static watchsim::Watch& watch() { return watchsim::Watch::get(); }
    // The cast is unchecked and relies on transfer() pointing to a lorx::Session. The session is
    // looked up on each call and no reference is kept, so the helper also works after reload().
    static lorx::Session& session() { return *static_cast<lorx::Session*>(lorx::library().transfer()); }
    static lorx::LorxLibrary& lib() { return lorx::library(); }
    // No settling sleep and no pause between steps.
    static void fast() { session().timing() = {0, 0}; }
    // Loads the library again (after lorcom.ini was changed), still at full speed.
    static void reload()
    {
        lorx::reloadLibrary();
        // Timing and dialog setting are applied again after the reload, as in SetUp, so a test
        // does not depend on what the reload leaves in them.
        fast();
        LorxShowDialog(0);
    }

    static std::string ini(const std::string& key)
    {
        return px::ini::getString(lib().iniPath, lorx::kDeviceSection, key, "<none>");
    }
    static void setIni(const std::string& section, const std::string& key, const std::string& value)
    {
        // This changes the file only. Settings the library took in when it loaded need reload()
        // afterwards.
        px::ini::writeString(lib().iniPath, section, key, value);
    }
    static std::vector<std::string> dbFiles(const char* pattern = "*.bin")
    {
        return px::paths::list(lib().dataFolder, pattern);
    }
    static bool hasDbFile(const std::string& name)
    {
        return px::paths::exists(px::paths::join(lib().dataFolder, name));
    }
    static std::string dbFile(const std::string& name)
    {
        // A missing file and an empty one both give "", so hasDbFile() has to tell them apart.
        return px::paths::readFile(px::paths::join(lib().dataFolder, name)).value_or("");
    }

    // The packets the watch received with this command byte.
    static std::vector<Bytes> received(uint8_t command)
    {
        std::vector<Bytes> out;
        // Byte 1 is the command. The size check keeps a packet of one byte or none from being read
        // past its end.
        for (const auto& p : watch().packets())
            if (p.size() > 1 && p[1] == command)
                out.push_back(p);
        return out;
    }
    // Writes into data memory from the first database address on: (address, length).
    static std::vector<std::pair<unsigned, unsigned>> dataWrites()
    {
        std::vector<std::pair<unsigned, unsigned>> out;
        for (const Bytes& p : received(0x0B)) {
            // The address is sent low byte first: 0x40, 0x04 gives 0x440. Reading up to p[4] and
            // taking 6 from the size relies on these packets having at least six bytes.
            const unsigned address = p[2] | (p[3] << 8);
            // Only memory type 1 from 0x440 on counts. Six bytes of the packet are not data, so a
            // packet of 38 bytes is listed with length 32.
            if (p[4] == 1 && address >= 0x440)
                out.push_back({address, static_cast<unsigned>(p.size() - 6)});
        }
        return out;
    }

    static Bytes bandletCode()
    {
        Bytes code(200, 0x5A);
        // The size word comes low byte first and matches the 200 bytes held. LorxAddAppExt refuses
        // an image whose word states more than its length.
        code[0] = 200;  // its length
        code[1] = 0;
        code[2] = 0x34;  // a second word the directory records
        code[3] = 0x12;
        return code;
    }
    static Bytes bandletDb()
    {
        Bytes db(64, 0);
        // 64 bytes allocated and 40 used leave 24 spare. Bytes 4 to 39 hold their own index and
        // the spare ones stay 0, so a shifted or cut copy shows.
        db[0] = 64;  // allocated
        db[2] = 40;  // used
        for (int i = 4; i < 40; ++i)
            db[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
        return db;
    }
    static Bytes taskImage()
    {
        Bytes t(256);
        // 7 and 256 share no factor, so all 256 bytes differ: index 36 gives 252, index 37 wraps
        // from 259 to 3. A chunk written to the wrong place cannot match by chance.
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = static_cast<uint8_t>(i * 7);
        return t;
    }
    // In the main program's order: everything emptied, then every mode with its items
    // and its application entry.
    static void queueDownload() { queueDownload(Download()); }
    // A failed ASSERT leaves only this function. The calling test goes on with a part of the queue
    // unless it checks for the failure itself.
    static void queueDownload(const Download& d)
    {
        LorxRemoveAllBinaryIntData();
        LorxRemoveAllApps();
        LorxSetTimeLine(0, 0);
        LorxRemovePeriodicTask();

        Text zone("NYC");
        ASSERT_EQ(LorxAddDaytimeItem(0, 0, zone, 3, -18000, 0x80, 0, 0, 1, 1, 0, 0, 0), 0);

        ASSERT_EQ(LorxSetOption(62, 10, 0), 0);
        ASSERT_EQ(LorxAddApp(2, 0, 0, "Chrono"), 0);

        Text ann("Ann Smith"), bob("Bob Jones"), home("HO"), work("WO");
        Text n1("555-1234"), n2("555-9876"), n3("0123 456");
        // Ann has two numbers, queued as two calls with the same item number 1, while Bob is item
        // 2. The 9, 2 and 8 are text lengths without the terminator.
        ASSERT_EQ(LorxAddContactItem(1, 1, ann, 9, home, 2, n1, 8, 0), 0);
        ASSERT_EQ(LorxAddContactItem(1, 1, ann, 9, work, 2, n2, 8, 0), 0);
        ASSERT_EQ(LorxAddContactItem(1, 2, bob, 9, home, 2, n3, 8, 0), 0);
        ASSERT_EQ(LorxAddApp(10, 1, 0, "Phone"), 0);

        Text note1(d.noteText), note2("Call the plumber"), blank("          ");
        ASSERT_EQ(LorxAddNoteItem(2, 1, note1, 0, 1), 0);
        ASSERT_EQ(LorxAddNoteItem(2, 2, note2, 0, 1), 0);
        ASSERT_EQ(LorxAddNoteItem(2, 3, blank, 0, 0), 0);
        ASSERT_EQ(LorxAddApp(7, 2, 0, "Notes"), 0);

        Text dentist("Dentist"), review("Review");
        // Dates are OLE dates, whole days with the time as a fraction: .375 is 9:00 and .625 is
        // 15:00.
        ASSERT_EQ(LorxAddDatebookItem(3, 1, dentist, 0, 45500.375, 1, 0, 2, 0, 0), 0);
        ASSERT_EQ(LorxAddDatebookItem(3, 2, review, 0, 45510.625, 3, 0, 1, 0, 0), 0);
        ASSERT_EQ(LorxAddDatebookItem(3, 3, blank, 0, 0, 0, 0, 0, 0, 0), 0);
        ASSERT_EQ(LorxAddApp(6, 3, 0, "Datebook"), 0);

        Text wake("Wake up");
        ASSERT_EQ(LorxAddAlarmItem(4, 1, wake, 0, 3, 0, 6, 30, 0, 0), 0);
        ASSERT_EQ(LorxAddAlarmItem(4, 2, blank, 0, 0, 0, 0, 0, 0, 0), 0);
        ASSERT_EQ(LorxAddApp(5, 4, 0, "Alarm"), 0);

        Text birthday("Mum birthday");
        ASSERT_EQ(LorxAddOccasionItem(5, 1, birthday, 0, 45430.0, 1, 1, 0, 0), 0);
        ASSERT_EQ(LorxAddApp(9, 5, 0, "Occasions"), 0);

        Text pw("ab");
        ASSERT_EQ(LorxAddOptionItem(0, 1, 0, 0, 22, 0, 7, 3, 1, 0, 8, 21, 1, 0, pw, 2, 0), 0);
        ASSERT_EQ(LorxAddApp(8, 6, 0, "Options"), 0);

        if (d.bandlet) {
            // 28 bytes is the longest parameter block LorxAddAppExt takes. They run from 0x40 to
            // 0x5B, so each place has its own value.
            Bytes par(28, 0);
            for (std::size_t i = 0; i < par.size(); ++i)
                par[i] = static_cast<uint8_t>(0x40 + i);
            const Bytes code = bandletCode(), db = bandletDb();
            ASSERT_EQ(LorxAddAppExt(17, 7, 1, "World", par.data(), 28, code.data(),
                                    static_cast<WORD>(code.size()), db.data(),
                                    static_cast<WORD>(db.size())),
                      0);
        }
        if (d.task) {
            const Bytes t = taskImage();
            ASSERT_EQ(LorxAddPeriodicTask(static_cast<WORD>(t.size()), t.data()), 0);
        }
        LorxSetTimeLine(1, 0);
    }
};
