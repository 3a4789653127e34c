// The archive format, byte for byte: golden bytes worked out by hand from the
// class library's published persistent-object format.
#include "testrecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

#include <storecommon/addindata.h>
#include <storetesting.h>

namespace { namespace PX_UNIT_ID {

using px::test::bytes;

std::string hex(const std::string& s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(Archive, ListOfTwoRecordsOfOneClass) {
    CTestRec a(7, "a"), b(-2, "");
    CObjectList<CTestRec> list{&a, &b};
    px::Archive ar;
    ar.WriteList(list);
    const std::string expected =
        bytes({0x02, 0x00}) +                    // count 2
        bytes({0xFF, 0xFF}) +                    // new class tag
        bytes({0x02, 0x00}) +                    // schema 2
        bytes({0x08, 0x00}) + "CTestRec" +       // class name, 8 characters
        bytes({0x07, 0x00, 0x00, 0x00}) +        // a: value 7
        bytes({0x01}) + "a" +                    // a: text "a"
        bytes({0x01, 0x80}) +                    // class index 1 | 0x8000 (the object took 2)
        bytes({0xFE, 0xFF, 0xFF, 0xFF}) +        // b: value -2
        bytes({0x00});                           // b: empty text
    EXPECT_EQ(hex(ar.bytes()), hex(expected));

    px::Archive in(expected, testClasses());
    CObjectList<CTestRec> read;
    in.ReadList(read);
    in.complete();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->m_nValue, 7);
    EXPECT_EQ(read[0]->m_strText, "a");
    EXPECT_EQ(read[1]->m_nValue, -2);
    EXPECT_EQ(in.remaining(), 0u);
    px::DestroyObjects(read);
}

TEST(Archive, NullObjectAndSecondClassIndex) {
    CTestRec a(1, "x");
    CAddInData d;
    px::Archive ar;
    ar.WriteObject(nullptr);
    ar.WriteObject(&a);
    ar.WriteObject(&d);
    const std::string expected =
        bytes({0x00, 0x00}) +                                        // null object
        bytes({0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00}) + "CTestRec" +  // class 1, object 2
        bytes({0x01, 0x00, 0x00, 0x00, 0x01}) + "x" +
        bytes({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + "CAddInData" +  // class 3, object 4
        bytes({0xFF, 0xFF, 0xFF, 0xFF}) +                            // index -1
        bytes({0x00, 0x00, 0x00}) +                                  // three empty strings
        bytes({0x00, 0x00, 0x00, 0x00});                             // flag 0
    EXPECT_EQ(hex(ar.bytes()), hex(expected));
    // The same object again is a back-reference to its index.
    ar.WriteObject(&d);
    EXPECT_EQ(hex(ar.bytes().substr(expected.size())), "04 00");
}

TEST(Archive, StringLengthForms) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    const Case cases[] = {
        {0, bytes({0x00})},
        {254, bytes({0xFE})},
        {255, bytes({0xFF, 0xFF, 0x00})},                          // 0xFF then word 255
        {65533, bytes({0xFF, 0xFD, 0xFF})},                        // largest word form
        {65534, bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},  // 0xFF 0xFFFF dword
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'q');
        px::Archive ar;
        ar.WriteString(text);
        EXPECT_EQ(hex(ar.bytes().substr(0, c.prefix.size())), hex(c.prefix));
        EXPECT_EQ(ar.bytes().size(), c.prefix.size() + c.length);
        px::Archive in(ar.bytes(), testClasses());
        EXPECT_EQ(in.ReadString(), text);
        EXPECT_EQ(in.remaining(), 0u);
        // The same straight into a record's compact text, over what it held.
        px::Archive again(ar.bytes(), testClasses());
        px::Text read("held before");
        again >> read;
        EXPECT_EQ(read, text);
        EXPECT_EQ(again.remaining(), 0u);
    }
}

TEST(Archive, StringIntoCompactTextFailsWithoutChangingIt) {
    struct Case {
        const char* what;
        std::string data;
    };
    const Case cases[] = {
        {"short form past the end", bytes({0x03}) + "ab"},
        {"word form past the end", bytes({0xFF, 0x00, 0x01}) + std::string(255, 'x')},
        {"wide form past the end", bytes({0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00})},
        {"no length at all", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& before : {std::string("kept"), std::string(40, 'k')}) {
            px::Archive in(c.data, testClasses());
            px::Text text(before);
            EXPECT_THROW(in.ReadString(text), px::ArchiveError);
            EXPECT_EQ(text, before);
        }
    }
}

TEST(Archive, CountForms) {
    px::Archive ar;
    ar.WriteCount(0xFFFE);
    ar.WriteCount(0xFFFF);
    EXPECT_EQ(hex(ar.bytes()), "FE FF FF FF FF FF 00 00");  // word; 0xFFFF + dword
}

TEST(Archive, WordIntDoubleAndDate) {
    px::OleDateTime d{36526.5, px::DateStatus::Valid};  // 2000-01-01 12:00
    px::Archive ar;
    ar << std::uint16_t{0x1234} << std::int32_t{-1} << std::uint8_t{9} << d;
    const std::string expected = bytes({0x34, 0x12}) + bytes({0xFF, 0xFF, 0xFF, 0xFF}) +
                                 bytes({0x09}) +
                                 bytes({0x00, 0x00, 0x00, 0x00}) +  // status valid, then the double
                                 bytes({0x00, 0x00, 0x00, 0x00, 0xD0, 0xD5, 0xE1, 0x40});  // 0x40E1D5D000000000
    EXPECT_EQ(hex(ar.bytes()), hex(expected));
    px::Archive in(expected, testClasses());
    std::uint16_t w;
    std::int32_t i;
    std::uint8_t b;
    px::OleDateTime back;
    in >> w >> i >> b >> back;
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(b, 9);
    EXPECT_EQ(back, d);
}

TEST(Archive, ReadsBackReferenceInAList) {
    const std::string data = bytes({0x02, 0x00}) +  // count 2
                             bytes({0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00}) + "CTestRec" +
                             bytes({0x05, 0x00, 0x00, 0x00, 0x00}) +  // value 5, empty text
                             bytes({0x02, 0x00});                     // object index 2 again
    px::Archive in(data, testClasses());
    CObjectList<CTestRec> list;
    in.ReadList(list);
    in.complete();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], list[1]);
    px::DestroyObjects(list);  // deletes the one object once
    EXPECT_TRUE(list.empty());
}

TEST(Archive, ReadsBigTags) {
    const std::string data =
        bytes({0x03, 0x00}) +
        bytes({0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00}) + "CTestRec" +  // class 1 (schema 1), object 2
        bytes({0x01, 0x00, 0x00, 0x00}) +                            // value 1 (schema 1: no text)
        bytes({0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80}) +                // big form of class 1
        bytes({0x02, 0x00, 0x00, 0x00}) +                            // value 2
        bytes({0xFF, 0x7F, 0x03, 0x00, 0x00, 0x00});                 // big form of object 3
    px::Archive in(data, testClasses());
    CObjectList<CTestRec> list;
    in.ReadList(list);
    in.complete();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->m_nValue, 1);
    EXPECT_EQ(list[1]->m_nValue, 2);
    EXPECT_EQ(list[2], list[1]);
    px::DestroyObjects(list);
}

TEST(Archive, WritesBigTagsFromIndex0x7FFF) {
    // Class 1 and 0x7FFD objects take the indices up to 0x7FFE; the next class gets
    // 0x7FFF, and every reference from there on needs the big form.
    CObjectList<CTestRec> many;
    for (int i = 0; i < 0x7FFD; ++i) many.push_back(new CTestRec(i, ""));
    CAddInData d1, d2;
    px::Archive ar;
    ar.WriteList(many);
    std::size_t before = ar.bytes().size();
    ar.WriteObject(&d1);  // class CAddInData -> index 0x7FFF, object 0x8000
    ar.WriteObject(&d2);  // class reference 0x7FFF: big form
    ar.WriteObject(&d1);  // object 0x8000: big form
    std::string tail = ar.bytes().substr(before);
    const std::size_t descriptor = 4 + 3 + 4;  // index, three empty strings, flag
    const std::size_t newClass = 6 + 10;
    EXPECT_EQ(hex(tail.substr(newClass + descriptor, 6)), "FF 7F FF 7F 00 80");
    EXPECT_EQ(hex(tail.substr(newClass + 2 * descriptor + 6)), "FF 7F 00 80 00 00");

    px::Archive in(ar.bytes(), testClasses());
    CObjectList<CTestRec> readMany;
    in.ReadList(readMany);
    EXPECT_EQ(readMany.size(), many.size());
    EXPECT_EQ(readMany.back()->m_nValue, 0x7FFC);
    px::Persistent* r1 = in.ReadObject();
    px::Persistent* r2 = in.ReadObject();
    EXPECT_NE(r1, r2);
    EXPECT_NE(dynamic_cast<CAddInData*>(r2), nullptr);
    // A single object may not repeat another; only lists may.
    EXPECT_THROW(in.ReadObject(), px::ArchiveError);
    // Not completed: the archive destroys all it made.
    readMany.clear();
    px::DestroyObjects(many);
}

TEST(Archive, UnicodeMarkedStringBecomesWindows1252) {
    // 0xFF 0xFFFE marks UTF-16; then the length (4) and the units.
    const std::string data = bytes({0xFF, 0xFE, 0xFF, 0x04}) +
                             bytes({0x48, 0x00, 0xE9, 0x00, 0xAC, 0x20, 0x00, 0x4E});  // H é € 丠
    px::Archive in(data, testClasses());
    EXPECT_EQ(in.ReadString(), std::string("H\xE9\x80?"));
    EXPECT_EQ(in.remaining(), 0u);
    px::Archive again(data, testClasses());
    px::Text text;
    again.ReadString(text);
    EXPECT_EQ(text, std::string("H\xE9\x80?"));
    EXPECT_EQ(again.remaining(), 0u);
}

TEST(Archive, HostileDataThrowsWithoutLargeAllocations) {
    struct Case {
        const char* what;
        std::string data;
        px::ArchiveError::Kind kind;
    };
    const std::string classTag = bytes({0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00}) + "CTestRec";
    const Case cases[] = {
        {"empty", "", px::ArchiveError::EndOfFile},
        {"count past the end", bytes({0x10, 0x00, 0x00, 0x00}), px::ArchiveError::EndOfFile},
        {"huge count", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), px::ArchiveError::EndOfFile},
        {"string past the end", bytes({0x01, 0x00}) + classTag + bytes({1, 0, 0, 0, 0x09}) + "abc",
         px::ArchiveError::EndOfFile},
        {"huge string", bytes({0x01, 0x00}) + classTag +
                            bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
         px::ArchiveError::EndOfFile},
        {"unknown class", bytes({0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00}) + "CFoo",
         px::ArchiveError::UnknownClass},
        {"class name too long", bytes({0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0xC8, 0x00}) +
                                    std::string(200, 'C'),
         px::ArchiveError::BadFormat},
        {"class index never given", bytes({0x01, 0x00, 0x05, 0x80}), px::ArchiveError::BadIndex},
        {"object index never given", bytes({0x01, 0x00, 0x05, 0x00}), px::ArchiveError::BadIndex},
        {"object index of a class", bytes({0x02, 0x00}) + classTag + bytes({1, 0, 0, 0, 0}) +
                                        bytes({0x01, 0x00}),
         px::ArchiveError::BadIndex},
        {"unknown schema", bytes({0x01, 0x00, 0xFF, 0xFF, 0x09, 0x00, 0x08, 0x00}) + "CTestRec" +
                               bytes({1, 0, 0, 0}),
         px::ArchiveError::UnknownSchema},
        {"wrong class in list", bytes({0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) +
                                    "CAddInData" + bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         px::ArchiveError::WrongClass},
        {"truncated record", bytes({0x01, 0x00}) + classTag + bytes({1, 0}),
         px::ArchiveError::EndOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        px::Archive in(c.data, testClasses());
        CObjectList<CTestRec> list;
        try {
            in.ReadList(list);
            ADD_FAILURE() << "no error";
        } catch (const px::ArchiveError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
        }
        list.clear();  // the archive destroys what it made
    }
}

TEST(Archive, MakesOnlyTheClassesOfItsTable) {
    // A file naming a class its reader does not list: nothing is made of it, however
    // many classes the process knows.
    const std::string data = bytes({0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00}) + "CTestRec" +
                             bytes({1, 0, 0, 0, 0});
    const int live = g_liveTestRecords;
    px::Archive in(data, {&CTestGroup::classInfo});
    CObjectList<CTestGroup> list;
    try {
        in.ReadList(list);
        ADD_FAILURE() << "no error";
    } catch (const px::ArchiveError& e) {
        EXPECT_EQ(e.kind(), px::ArchiveError::UnknownClass) << e.what();
    }
    EXPECT_EQ(g_liveTestRecords, live);
    px::Archive none(data);  // no table: no objects at all
    EXPECT_THROW(none.ReadList(list), px::ArchiveError);
    EXPECT_TRUE(list.empty());
}

TEST(Archive, FailedReadAfterAnObjectThatOwnsItsListDestroysEachObjectOnce) {
    // An owner whose two records it deletes itself, then a cut: the archive destroys
    // the owner and each record once.
    const std::string owner = bytes({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + "CTestOwner" +
                              bytes({0x02, 0x00}) +                                // two records
                              bytes({0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00}) + "CTestRec" +
                              bytes({1, 0, 0, 0, 0}) + bytes({0x03, 0x80}) + bytes({2, 0, 0, 0, 0});
    const std::string cases[] = {
        bytes({0x02, 0x00}) + owner + bytes({0x01, 0x80}),          // cut after the owner
        bytes({0x01, 0x00}) + owner.substr(0, owner.size() - 2),    // cut in its second record
    };
    for (const std::string& data : cases) {
        const int live = g_liveTestRecords;
        {
            px::Archive in(data, testClasses());
            CObjectList<CTestOwner> list;
            EXPECT_THROW(in.ReadList(list), px::ArchiveError);
            list.clear();
        }
        EXPECT_EQ(g_liveTestRecords, live);
    }
}

TEST(Archive, FailedNestedReadDestroysEverythingOnce) {
    // A group with two members, then a broken second group: all three objects and the
    // first group are destroyed by the archive; the lists only forget them.
    const std::string data =
        bytes({0x02, 0x00}) +
        bytes({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + "CTestGroup" + bytes({0x01}) + "g" +
        bytes({0x02, 0x00}) + bytes({0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00}) + "CTestRec" +
        bytes({1, 0, 0, 0, 0}) + bytes({0x03, 0x80}) + bytes({2, 0, 0, 0, 0}) +
        bytes({0x01, 0x80}) + bytes({0x01}) + "h" + bytes({0x01, 0x00}) + bytes({0x04, 0x00});
    px::Archive in(data, testClasses());
    CObjectList<CTestGroup> groups;
    // The member list of the second group refers to an object of the first group's list.
    EXPECT_THROW(in.ReadList(groups), px::ArchiveError);
    groups.clear();
}

TEST(Archive, CutElementsTellWhereTheDataEnded) {
    // Each read stops at the same byte, with the same words, whichever way the
    // element is read.
    struct Case {
        const char* what;
        std::string data;
        std::function<void(px::Archive&)> read;
        const char* error;
    };
    const auto string = [](px::Archive& ar) { std::string s; ar >> s; };
    const Case cases[] = {
        {"byte of nothing", "", [](px::Archive& ar) { ar.ReadByte(); }, "unexpected end of data at byte 0"},
        {"word of one byte", bytes({0x01}), [](px::Archive& ar) { ar.ReadWord(); },
         "unexpected end of data at byte 0"},
        {"dword of three bytes", bytes({1, 2, 3}), [](px::Archive& ar) { ar.ReadDword(); },
         "unexpected end of data at byte 0"},
        // The double is two dwords: the first is taken, the second is missing.
        {"double of five bytes", bytes({1, 2, 3, 4, 5}), [](px::Archive& ar) { ar.ReadDouble(); },
         "unexpected end of data at byte 4"},
        // Status, then the double's two dwords.
        {"date of three bytes", bytes({0, 0, 0}), [](px::Archive& ar) { ar.ReadDate(); },
         "unexpected end of data at byte 0"},
        {"date of eleven bytes", bytes({0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7}),
         [](px::Archive& ar) { ar.ReadDate(); }, "unexpected end of data at byte 8"},
        {"string of no length", "", string, "unexpected end of data at byte 0"},
        {"string one byte short", bytes({0x03}) + "ab", string, "string of 3 characters runs past the end"},
        {"string of 254 with 253", bytes({0xFE}) + std::string(253, 'x'), string,
         "string of 254 characters runs past the end"},
        {"word length cut", bytes({0xFF, 0x00}), string, "unexpected end of data at byte 1"},
        {"word length past the end", bytes({0xFF, 0x00, 0x01}) + "abc", string,
         "string of 256 characters runs past the end"},
        {"wide string past the end", bytes({0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42}), string,
         "string of 2 characters runs past the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        px::Archive in(c.data, testClasses());
        try {
            c.read(in);
            ADD_FAILURE() << "no error";
        } catch (const px::ArchiveError& e) {
            EXPECT_EQ(e.kind(), px::ArchiveError::EndOfFile);
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(Archive, StringReadInPlaceKeepsTheOldTextWhenCut) {
    const std::string data = bytes({0x02}) + "ab" + bytes({0x00}) + bytes({0x05}) + "xy";
    px::Archive in(data, testClasses());
    std::string s = "a text longer than the short-string room";
    in >> s;
    EXPECT_EQ(s, "ab");
    in >> s;
    EXPECT_EQ(s, "");
    s = "kept";
    EXPECT_THROW(in >> s, px::ArchiveError);
    EXPECT_EQ(s, "kept");
}

TEST(Archive, StringsReadOneAfterAnotherIntoOneStringKeepNothingOfTheLast) {
    const std::string texts[] = {std::string(20, 'a'), "bcdef", std::string(18, 'g'), std::string(40, 'h'), "",
                                 std::string(30, 'i')};
    px::Archive out;
    for (const std::string& t : texts) out.WriteString(t);
    px::Archive in(out.bytes(), testClasses());
    std::string s;
    for (const std::string& t : texts) {
        in >> s;
        EXPECT_EQ(s, t);
    }
}

TEST(Archive, SkippedStringEndsWhereTheReadOneEnds) {
    // Every length form, each followed by a marker byte; and cut ones, which must fail
    // as the read fails, at the same byte with the same words.
    struct Case {
        std::string data;
        bool cut;
    };
    const Case cases[] = {
        {bytes({0x00}), false},
        {bytes({0x03}) + "abc", false},
        {bytes({0xFE}) + std::string(254, 'x'), false},
        {bytes({0xFF, 0xFF, 0x00}) + std::string(255, 'y'), false},                          // word form
        {bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}) + std::string(65534, 'z'), false},  // dword form
        {bytes({0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42, 0x00}), false},                     // "AB" in UTF-16
        {bytes({0x03}) + "ab", true},                                                     // one byte short
        {bytes({0xFF, 0x00}), true},                                                      // word length cut
        {bytes({0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42}), true},                        // wide, one byte short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.data.substr(0, 8)));
        const std::string data = c.cut ? c.data : c.data + '\x7E';
        px::Archive read(data, testClasses());
        px::Archive skip(data, testClasses());
        std::string readError, skipError;
        try {
            read.ReadString();
        } catch (const px::ArchiveError& e) {
            readError = e.what();
        }
        try {
            skip.SkipString();
        } catch (const px::ArchiveError& e) {
            skipError = e.what();
        }
        EXPECT_EQ(skipError, readError);
        EXPECT_EQ(skipError.empty(), !c.cut);
        EXPECT_EQ(skip.position(), read.position());
        if (!c.cut) {
            EXPECT_EQ(skip.ReadByte(), 0x7E);
        }
    }
}

// A record that takes its room from the blocks of the read that makes it.
class CBlockRec : public px::Persistent {
    PX_DECLARE_SERIAL(CBlockRec)
    PX_RECORDS_IN_BLOCKS
public:
    void Serialize(px::Archive& ar) override {
        if (ar.IsStoring())
            ar << m_nValue << m_strText;
        else
            ar >> m_nValue >> m_strText;
    }
    std::int32_t m_nValue = 0;
    std::string m_strText;
};

PX_IMPLEMENT_SERIAL(CBlockRec, 1)

// n records, texts past the short-string room.
std::string blockRecords(int n) {
    CObjectList<CBlockRec> list;
    for (int i = 0; i < n; ++i) {
        auto* r = new CBlockRec;
        r->m_nValue = i;
        r->m_strText = "record number " + std::to_string(i) + " of the list";
        list.push_back(r);
    }
    px::Archive ar;
    ar.WriteList(list);
    px::DestroyObjects(list);
    return ar.takeBytes();
}

TEST(RecordBlocks, ReadRecordsShareBlocksThatGoWithTheirLastRecord) {
    const std::size_t before = px::recordBlocksInUse();
    const std::string data = blockRecords(100);
    ASSERT_EQ(px::recordBlocksInUse(), before);  // made one by one
    CObjectList<CBlockRec> list;
    {
        px::Archive in(data, {&CBlockRec::classInfo});
        in.ReadList(list);
        in.complete();
    }
    ASSERT_EQ(list.size(), 100u);
    const std::size_t blocks = px::recordBlocksInUse() - before;
    EXPECT_GE(blocks, 1u);
    EXPECT_LE(blocks, 5u);
    // Each record is deleted alone, half of them on another thread; a block stays as
    // long as any record in it lives.
    std::thread other([&list] {
        for (int i = 0; i < 100; i += 2) delete list[i];
    });
    other.join();
    for (int i = 1; i < 99; i += 2) delete list[i];
    EXPECT_GE(px::recordBlocksInUse(), before + 1);
    EXPECT_EQ(list[99]->m_nValue, 99);
    EXPECT_EQ(list[99]->m_strText, "record number 99 of the list");
    list[99]->m_strText.assign(100, 'w');
    delete list[99];
    EXPECT_EQ(px::recordBlocksInUse(), before);
    // One made outside a read is a block of none.
    auto* alone = new CBlockRec;
    EXPECT_EQ(px::recordBlocksInUse(), before);
    delete alone;
}

// Freeing a list gives a run of records of one block back at once: in any order, with
// records made alone among them, every record is destroyed once and every block goes.
TEST(RecordBlocks, DestroyedListGivesEveryBlockBackInAnyOrder) {
    const std::string data = blockRecords(300);
    for (const bool scattered : {false, true}) {
        SCOPED_TRACE(scattered ? "scattered" : "as read");
        const std::size_t before = px::recordBlocksInUse();
        CObjectList<CBlockRec> list;
        {
            px::Archive in(data, {&CBlockRec::classInfo});
            in.ReadList(list);
            in.complete();
        }
        ASSERT_EQ(list.size(), 300u);
        ASSERT_GE(px::recordBlocksInUse(), before + 2);
        if (scattered) {
            // A step prime to the length walks every record once, across the blocks.
            std::vector<CBlockRec*> order;
            for (std::size_t i = 0, at = 0; i < list.size(); ++i, at = (at + 97) % list.size()) order.push_back(list[at]);
            list.assign(order.begin(), order.end());
        }
        // Made alone, at the ends and between records of one block.
        for (const std::size_t at : {std::size_t{0}, std::size_t{151}, list.size()}) {
            auto* alone = new CBlockRec;
            alone->m_strText.assign(40, 'a');
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), alone);
        }
        list.push_back(nullptr);
        px::DestroyObjects(list);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(px::recordBlocksInUse(), before);
    }
}

// A list handed over as it is read: each record goes to the taker in file order, the
// archive keeps none of them, so a read that destroys each at once never holds more
// than the block being filled; a repeat of one handed over is counted, not given.
TEST(Archive, ListHandedOverAsReadKeepsNoneOfItsRecords) {
    const std::size_t before = px::recordBlocksInUse();
    const std::string data = blockRecords(1000);
    std::size_t most = 0;
    int next = 0;
    {
        px::Archive in(data, {&CBlockRec::classInfo});
        const std::size_t repeats = in.ReadListEach<CBlockRec>([&](CBlockRec* r) {
            most = std::max(most, px::recordBlocksInUse() - before);
            EXPECT_EQ(r->m_nValue, next++);
            EXPECT_EQ(r->m_strText, "record number " + std::to_string(r->m_nValue) + " of the list");
            delete r;
        });
        in.complete();
        EXPECT_EQ(repeats, 0u);
    }
    EXPECT_EQ(next, 1000);
    EXPECT_LE(most, 2u);
    EXPECT_EQ(px::recordBlocksInUse(), before);

    // One record, then the same again: handed over once, the second counted.
    const std::string repeated = bytes({0x02, 0x00}) +  // count 2
                                 bytes({0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00}) + "CTestRec" +
                                 bytes({0x05, 0x00, 0x00, 0x00, 0x00}) +  // value 5, empty text
                                 bytes({0x02, 0x00});                     // object index 2 again
    const int live = g_liveTestRecords;
    {
        px::Archive in(repeated, testClasses());
        int taken = 0;
        EXPECT_EQ(in.ReadListEach<CTestRec>([&](CTestRec* r) {
            ++taken;
            EXPECT_EQ(r->m_nValue, 5);
            delete r;
        }),
                  1u);
        in.complete();
        EXPECT_EQ(taken, 1);
    }
    EXPECT_EQ(g_liveTestRecords, live);

    // Cut in the second record: the first, handed over and kept by the taker, is not
    // destroyed by the failed read; the second is, once.
    const std::string cut = bytes({0x02, 0x00}) +
                            bytes({0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00}) + "CTestRec" +
                            bytes({0x05, 0x00, 0x00, 0x00, 0x00}) + bytes({0x01, 0x80, 0x06, 0x00});
    std::unique_ptr<CTestRec> kept;
    {
        px::Archive in(cut, testClasses());
        EXPECT_THROW(in.ReadListEach<CTestRec>([&](CTestRec* r) { kept.reset(r); }), px::ArchiveError);
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->m_nValue, 5);
    EXPECT_EQ(g_liveTestRecords, live + 1);
    kept.reset();
    EXPECT_EQ(g_liveTestRecords, live);
}

TEST(RecordBlocks, FailedReadLeavesNoBlock) {
    const std::string whole = blockRecords(40);
    const std::string cutInTheMiddle = whole.substr(0, whole.size() / 2);
    // A count of forty before three records' bytes (within what the bytes could hold
    // at two each).
    std::string bigCount = blockRecords(3);
    bigCount[0] = 40;
    const std::size_t before = px::recordBlocksInUse();
    for (const std::string* data : {&cutInTheMiddle, static_cast<const std::string*>(&bigCount)}) {
        CObjectList<CBlockRec> list;
        {
            px::Archive in(*data, {&CBlockRec::classInfo});
            EXPECT_THROW(in.ReadList(list), px::ArchiveError);
            list.clear();  // the archive destroys what it made
        }
        EXPECT_EQ(px::recordBlocksInUse(), before);
    }
}

TEST(Archive, RepeatedObjectsFoundInEveryOrder) {
    int cell[8] = {};
    int* a = &cell[0];
    int* b = &cell[1];
    int* c = &cell[2];
    int* d = &cell[3];
    struct Case {
        const char* what;
        std::vector<int*> list;
        bool repeated;
    };
    // A long list in a scattered order (a step prime to its length), once without
    // a repeat and once with the middle one again at the end.
    std::vector<int> many(3000);
    std::vector<int*> scattered;
    for (std::size_t i = 0; i < many.size(); ++i) scattered.push_back(&many[(i * 1237) % many.size()]);
    std::vector<int*> scatteredTwice = scattered;
    scatteredTwice.push_back(scattered[1500]);
    std::vector<int*> rising;
    for (int& m : many) rising.push_back(&m);
    std::vector<int*> risingTwice = rising;
    risingTwice.insert(risingTwice.begin() + 2000, rising[1999]);
    // Blocks of rising records in another order (as a read into blocks the heap placed
    // anywhere gives): apart; with one record of a block again inside another block's
    // run; with one run reaching into another's range though nothing repeats; with
    // nulls among them.
    std::vector<int*> blocks;
    for (const std::size_t block : {2u, 0u, 5u, 1u, 4u, 3u})
        for (std::size_t i = 0; i < 500; ++i) blocks.push_back(&many[block * 500 + i]);
    std::vector<int*> blocksTwice = blocks;
    blocksTwice.insert(blocksTwice.begin() + 1700, &many[2 * 500 + 400]);  // block 2's, in block 5's run
    std::vector<int*> blocksInterleaved;  // runs overlapping in range, each record once
    for (std::size_t i = 0; i < 3000; i += 2) blocksInterleaved.push_back(&many[i]);
    for (std::size_t i = 1; i < 3000; i += 2) blocksInterleaved.push_back(&many[i]);
    std::vector<int*> blocksOneNull = blocks;
    blocksOneNull.insert(blocksOneNull.begin() + 700, nullptr);
    std::vector<int*> blocksTwoNulls = blocksOneNull;
    blocksTwoNulls.insert(blocksTwoNulls.begin() + 2500, nullptr);
    const Case cases[] = {
        {"empty", {}, false},
        {"one", {a}, false},
        {"rising", {a, b, c, d}, false},
        {"falling", {d, c, b, a}, false},
        {"mixed", {b, a, d, c}, false},
        {"one null", {b, nullptr, a}, false},
        {"two nulls", {nullptr, a, nullptr}, true},
        {"neighbours", {a, a}, true},
        {"rising, last again", {a, b, c, c}, true},
        {"falling, apart", {d, c, b, d}, true},
        {"mixed, apart", {b, d, a, c, d}, true},
        {"long scattered", scattered, false},
        {"long scattered, one again", scatteredTwice, true},
        {"long rising", rising, false},
        {"long rising, one again", risingTwice, true},
        {"blocks", blocks, false},
        {"blocks, one again in another block's run", blocksTwice, true},
        {"blocks whose ranges overlap", blocksInterleaved, false},
        {"a run that starts with the record another ends with", {c, d, a, b, c}, true},
        {"blocks, one null", blocksOneNull, false},
        {"blocks, two nulls", blocksTwoNulls, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(px::HasRepeatedObjects(k.list), k.repeated);
    }
}

}}  // namespace
