// The fuzz target's road over its seed files and inputs chosen to be awkward: names of
// any length, every byte value, quotes left open, more phones than a contact holds.
#include "phonedlgtest.h"

#include <contactpath.h>

#include <QDirIterator>
#include <QFile>

namespace { namespace PX_UNIT_ID {

using phonetest::PhoneDlgTest;

void feed(CPhoneDlg& d, const std::string& bytes) {
    SCOPED_TRACE(bytes.substr(0, 60));
    phone::fuzz::RunContactPath(d, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(d.Model().rowCount(), 0);
    EXPECT_TRUE(d.Store().m_contactList.empty());
}

TEST_F(PhoneDlgTest, FuzzRoadReplay) {
    writeBook({});
    CPhoneDlg& d = open();
    QDirIterator seeds(QStringLiteral(FUZZ_SEEDS), QDir::Files);
    int seen = 0;
    while (seeds.hasNext()) {
        QFile f(seeds.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        feed(d, f.readAll().toStdString());
        ++seen;
    }
    EXPECT_GT(seen, 0);
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    const std::string inputs[] = {
        "",
        "\x01",
        "Name,Email,Address or Additional Information\r\n" + std::string(5000, 'n') + ",e,a\tb\rc\nd",
        "\x01" + everyByte + "\r\n" + everyByte + "\r\n" + everyByte,
        // One input over two lines.
        "Name,Home Phone,Work Phone,Pager,Fax,Car Phone,Home Fax,ISDN,Telex Phone,Radio Phone\r\n"  // NOLINT(bugprone-suspicious-missing-comma)
        "A,1,2,3,4,5,6,7,8,9\r\n,,,,,,,,,\r\nB,\"unclosed,1,2",
        "\x03,\"\"\"\",\r\n\"a\"\"b\",\"\r\n\",\r\n\r\n\r\n",
        "Name\r\n" + std::string(100, 'x') + "\r\n" + std::string(101, 'y') + "\r\n" + std::string(255, 'z'),
    };
    for (const std::string& in : inputs) feed(d, in);
}

}}  // namespace
