// A program folder with an App folder holding Zonedial.ini and World.app, a fixed clock,
// zone and dialog base, and every message recorded.
#pragma once

#include "ZonedialApp.h"

#include <testenv.h>

#include <platform/messages.h>
#include <platform/timezone.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>

#include <QDateTime>

#include <memory>

namespace zonedial::test {

// The tests rely on these values: for +0100 the selected city differs from the default, Delhi adds
// 30 minutes, and New York starts with daylight saving on.
inline const char* kIni =
    "[Zonedial]\r\nIncludeCountries=0\r\n"
    "[+0100]\r\nC0=Paris, France*0\r\nC1=Berlin, Germany\r\nDefaultCity=1\r\nSelectedCity=0\r\n"
    "[+0500]\r\nC0=Karachi, Pakistan\r\nC1=Delhi, India*30\r\nDefaultCity=0\r\nSelectedCity=1\r\n"
    "[-0500]\r\nC0=New York, USA\r\nDST=1\r\n";
inline const char* kApp = "[Bandlet]\r\nName=World Time\r\nDB=World.db\r\n";

class ZonedialTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        dir().write("prog/App/Zonedial.ini", kIni);
        dir().write("prog/App/World.app", kApp);
        uikit::DialogUnits::setFixedBase(6, 13);
        px::tz::setFixedZone({60, 120, px::tz::ZoneState::Standard});
        // Half a minute in, so that 20 more seconds stay within the minute and 40 pass into the
        // next.
        now = QDateTime(QDate(2026, 12, 12), QTime(10, 0, 30), Qt::UTC);
        // Reads the member at each call, so a test moves time by changing now.
        setClock([this] { return now; });
        messages = std::make_unique<px::ScriptedMessages>();
    }
    // Clock, zone and dialog base outlive the test object, and the clock holds its address, so
    // they are undone here before it goes.
    void TearDown() override {
        messages.reset();
        setClock(nullptr);
        px::tz::resetZone();
        uikit::DialogUnits::clearFixedBase();
        TempFolderTest::TearDown();
    }
    std::string appDir() const { return programDir() + "App/"; }

    QDateTime now;
    std::unique_ptr<px::ScriptedMessages> messages;
};

}  // namespace zonedial::test
