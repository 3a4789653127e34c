// The appointment import wizard offscreen when a file gives nothing or not all: a file
// with refused rows or none at all, and a web address whose download fails, each said in
// the interface language with what went wrong.
#include "datebook/appointmentfamily.h"

#include <datebook/appointmentcsv.h>
#include <datebookstore/Datebookstore.h>
#include <editorcommon/family.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>
#include <httpserver.h>
#include <platform/locale.h>
#include <platform/messages.h>
#include <testenv.h>
#include <uikit/dialogunits.h>
#include <uikit/textfit.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace { namespace PX_UNIT_ID {

class ImportWizardTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        DatebookstoreInitDLL();
        uikit::DialogUnits::setFixedBase(6, 13);
        messages = std::make_unique<px::ScriptedMessages>(px::MsgResult::Ok);
    }
    void TearDown() override {
        messages.reset();
        uikit::DialogUnits::clearFixedBase();
        px::family::setDownloadTimeouts(30, 30);
        TempFolderTest::TearDown();
    }
    // Runs the wizard in the language of offset: the name typed on the file page, Next,
    // the first `mapped` fields mapped to Message, Date and Time whatever their names, then
    // Finish if the mapping page came up. Answers the page the wizard ended on and
    // whether it ended with Finish.
    std::pair<int, bool> run(int offset, const std::string& name) {
        CDatebookstore store;
        const auto v = datebook::AppointmentVariant(&store, offset, programDir() + "ORBISK.INI");
        datebook::AppointmentImportBuilder builder(v, 31);
        CImportSheet sheet(v, &builder);
        int page = -1;
        QTimer::singleShot(0, [&] {
            sheet.FilePage()->FileEdit()->setText(QString::fromStdString(name));
            sheet.next();
            if (sheet.currentId() == CImportSheet::kMappingPage) {
                QAbstractItemModel* fields = sheet.MappingPage()->FieldList()->model();
                for (int f = 0; f < fields->rowCount(); ++f) fields->setData(fields->index(f, 0), f < mapped ? f + 1 : 0, Qt::UserRole);
                sheet.button(QWizard::FinishButton)->click();
                if (sheet.currentId() == CImportSheet::kMappingPage) {
                    firstEntry = fields->index(0, 0).data().toString().toStdString();
                    readAgain = static_cast<int>(sheet.m_records.size());
                }
            }
            page = sheet.currentId();
            if (sheet.isVisible()) sheet.reject();
        });
        const bool finished = sheet.DoModal() == CImportSheet::ID_WIZFINISH;
        return {page, finished};
    }
    std::unique_ptr<px::ScriptedMessages> messages;
    // How many of the file's first fields run() maps (to Message, Date and Time in turn).
    int mapped = 3;
    // After a Finish that stayed on the mapping page: the first entry and the records.
    std::string firstEntry;
    int readAgain = -1;
};

TEST_F(ImportWizardTest, AFileWithoutAReadableRowSaysWhichLineAndFieldAndStays) {
    // Line 1 the header; line 2 empty; lines 3-4 one quoted message over two lines with a
    // date of no month 13; line 5 a bad time.
    const std::string csv = dir().write("in.csv",
                                        "Message,Date,Time\r\n"
                                        "\r\n"
                                        "\"two\r\nlines\",13/13/2031,9:00 AM\r\n"
                                        "x,1/2/2031,25:00");
    const char* expected[] = {
        "No row of the file could be imported.\n\nThe first row refused is line 3: its field \"Date\" could "
        "not be read. Check what that field is mapped to, or the file.",
        "Aucune ligne du fichier n'a pu \xEAtre import\xE9" "e.\n\nLa premi\xE8re ligne refus\xE9" "e est la ligne "
        "3 : son champ \xAB Date \xBB n'a pas pu \xEAtre lu. V\xE9rifiez l'affectation de ce champ ou le fichier.",
    };
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(language);
        messages->clear();
        const auto [page, finished] = run(1000 * language, csv);
        EXPECT_EQ(page, CImportSheet::kMappingPage);
        EXPECT_FALSE(finished);
        // The entries still name the header's fields, and a second Finish reads them all.
        if (language == 0) {
            EXPECT_EQ(firstEntry, "Message\tMessage");
        }
        EXPECT_EQ(readAgain, 3);
        ASSERT_EQ(messages->texts().size(), 1u);
        const std::string text = messages->texts()[0];
        if (language < 2) {
            EXPECT_EQ(text, expected[language]);
        }
        EXPECT_EQ(text, px::family::familyText(px::family::kNoRowRead, 1000 * language, "3", "Date"));
        if (language > 0) {
            EXPECT_NE(text, px::family::familyText(px::family::kNoRowRead, 0, "3", "Date")) << "not translated";
        }
    }
    // The time's fault, when the dates read: the field is the time's column.
    messages->clear();
    const std::string times = dir().write("t.csv", "Message,Date,Clock\r\nx,1/2/2031,25:00");
    run(0, times);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0], px::family::familyText(px::family::kNoRowRead, 0, "2", "Clock"));
}

// A field no column is mapped to is not said to be unreadable: the message says that
// nothing is mapped to it and where to map it, in the interface language.
TEST_F(ImportWizardTest, ATimeNoColumnIsMappedToSaysSoAndWhereToMapIt) {
    const std::string csv = dir().write("nt.csv", "Message,Date,Time\r\nx,1/2/2031,9:00\r\ny,1/3/2031,10:00");
    mapped = 2;
    const char* names[] = {"Time", nullptr, nullptr, "Zeit", nullptr};
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(language);
        messages->clear();
        const auto [page, finished] = run(1000 * language, csv);
        EXPECT_EQ(page, CImportSheet::kMappingPage);
        EXPECT_FALSE(finished);
        ASSERT_EQ(messages->texts().size(), 1u);
        const std::string text = messages->texts()[0];
        if (names[language]) {
            EXPECT_EQ(text, px::family::familyText(px::family::kNoColumnMapped, 1000 * language, names[language]));
            EXPECT_EQ(text.find("gelesen"), std::string::npos);
            EXPECT_EQ(text.find("could not be read"), std::string::npos);
        }
        EXPECT_NE(text, px::family::familyText(px::family::kNoRowRead, 1000 * language, "2", names[3]));
    }
    EXPECT_EQ(px::family::familyText(px::family::kNoColumnMapped, 0, "Time"),
              "No row of the file could be imported: no column of the file is mapped to the field \"Time\", which "
              "each row needs.\n\nMap the column that holds it on this page: choose the column in the list of the "
              "file's fields, then choose \"Time\" as its destination.");
}

// A refused row among read ones is named too; the others go in only when the user says so.
TEST_F(ImportWizardTest, ARefusedRowAmongReadOnesIsNamedAndTheOthersWaitForTheUser) {
    const std::string some = dir().write("s.csv",
                                         "Message,Date,Time\r\n"
                                         "w,1/1/2031,9:00\r\n"
                                         "x,13/13/2031,9:00\r\n"
                                         "y,1/2/2031,9:00\r\n"
                                         "z,1/3/2031,9:61");
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(language);
        messages->clear();
        messages->answer(px::MsgResult::No);
        const auto [page, finished] = run(1000 * language, some);
        EXPECT_EQ(page, CImportSheet::kMappingPage);
        EXPECT_FALSE(finished);
        EXPECT_EQ(readAgain, 5);
        ASSERT_EQ(messages->texts().size(), 1u);
        EXPECT_EQ(messages->shown()[0].buttons, px::MsgButtons::YesNo);
        EXPECT_EQ(messages->texts()[0], px::family::familyText(px::family::kRowsRefused, 1000 * language, "2", "3", "Date"));
        if (language > 0) {
            EXPECT_NE(messages->texts()[0], px::family::familyText(px::family::kRowsRefused, 0, "2", "3", "Date"));
        }
    }
    EXPECT_EQ(px::family::familyText(px::family::kRowsRefused, 0, "2", "3", "Date"),
              "Some rows of the file cannot be imported (2 in all). The first is line 3: its field \"Date\" could "
              "not be read.\n\nImport the other rows without them?");
    messages->clear();
    messages->answer(px::MsgResult::Yes);
    EXPECT_TRUE(run(0, some).second);
    EXPECT_EQ(messages->texts().size(), 1u);
}

// A file exported under the United States conventions and read under the French ones:
// the dates whose day is past 12 are refused by name, none becomes another day.
TEST_F(ImportWizardTest, AnEnglishExportReadUnderFrenchConventionsNamesItsDates) {
    std::vector<std::unique_ptr<CDatebook>> kept;
    std::vector<const CDatebook*> list;
    for (int day : {14, 25}) {
        kept.push_back(std::make_unique<CDatebook>());
        kept.back()->m_strMessage = "Meet";
        kept.back()->m_dtDateTime = px::OleDateTime::fromParts(2031, 3, day, 21, 30, 0);
        list.push_back(kept.back().get());
    }
    const std::vector<std::string> heads = {"Message", "Date", "Time", "Recurrence", "Alert", "Status"};
    const px::LocaleInfo us = px::localeInfo(QLocale(QStringLiteral("en_US")));
    const std::string file = dir().write("us.csv", px::csv::text(datebook::ExportRecords(list, heads, {}, us)));
    ASSERT_NE(dir().read("us.csv").find("3/14/2031"), std::string::npos);
    px::setFixedLocale(px::localeInfo(QLocale(QStringLiteral("fr_FR"))));
    const auto [page, finished] = run(1000, file);
    px::resetLocale();
    EXPECT_EQ(page, CImportSheet::kMappingPage);
    EXPECT_FALSE(finished);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0], px::family::familyText(px::family::kNoRowRead, 1000, "2", "Date"));
}

// An empty file and a header alone hold no rows, and the file page says so.
TEST_F(ImportWizardTest, AFileWithoutRowsSaysSoOnTheFilePage) {
    const std::string files[] = {dir().write("e.csv", ""), dir().write("h.csv", "Message,Date,Time\r\n"),
                                 dir().write("b.csv", "Message,Date,Time\r\n,,\r\n \t, \r\n")};
    for (int language = 0; language < 5; ++language)
        for (const std::string& file : files) {
            SCOPED_TRACE(file + " " + std::to_string(language));
            messages->clear();
            const auto [page, finished] = run(1000 * language, file);
            EXPECT_EQ(page, CImportSheet::kFilePage);
            EXPECT_FALSE(finished);
            ASSERT_EQ(messages->texts().size(), 1u);
            EXPECT_EQ(messages->texts()[0], px::family::familyText(px::family::kNoRows, 1000 * language));
            if (language > 0) {
                EXPECT_NE(messages->texts()[0], px::family::familyText(px::family::kNoRows, 0));
            }
        }
    EXPECT_EQ(px::family::familyText(px::family::kNoRows, 0),
              "The file holds no rows to import: it is empty or has only its header line.");
}

TEST_F(ImportWizardTest, AFailedDownloadSaysWhichFailureItWas) {
    px::family::setDownloadTimeouts(2, 1);
    struct Case {
        std::string path;  // on the test server, or a name as typed
        int text;
    } cases[] = {
        {"/missing.csv", px::family::kDownloadNotFound},
        {"/slow", px::family::kDownloadTimedOut},
        {"http//example.org/a.csv", px::family::kDownloadNotWebAddress},  // the colon forgotten
    };
    // English and German here; every text in all five languages below.
    for (int language : {0, 3})
        for (const Case& c : cases) {
            // A server of its own each time: one that stalls answers nobody else meanwhile.
            px::test::LoopbackHttpServer server;
            server.add("/slow", {200, "late", "", 2500});
            const std::string name = c.path[0] == '/' ? server.url(c.path) : c.path;
            SCOPED_TRACE(name + " " + std::to_string(language));
            messages->clear();
            const auto [page, finished] = run(1000 * language, name);
            EXPECT_EQ(page, CImportSheet::kFilePage);
            ASSERT_EQ(messages->texts().size(), 1u);
            EXPECT_EQ(messages->texts()[0], px::family::familyText(c.text, 1000 * language));
        }
}

// Every failure has its own words, in each of the five languages.
TEST(FamilyTexts, EveryDownloadFailureHasItsTextInFiveLanguages) {
    using px::net::DownloadStatus;
    const DownloadStatus failures[] = {DownloadStatus::InvalidUrl, DownloadStatus::Failed, DownloadStatus::TimedOut,
                                       DownloadStatus::NotFound, DownloadStatus::HttpError, DownloadStatus::TooLarge,
                                       DownloadStatus::WriteFailed};
    for (int language = 0; language < 5; ++language) {
        std::set<std::string> seen;
        for (DownloadStatus s : failures) {
            const std::string text = px::family::downloadFailureText({s, 503, ""}, 1000 * language);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find('%'), std::string::npos) << text;
            if (language > 0) {
                EXPECT_NE(text, px::family::downloadFailureText({s, 503, ""}, 0));
            }
            seen.insert(text);
        }
        EXPECT_EQ(seen.size(), std::size(failures));
        EXPECT_TRUE(px::family::downloadFailureText({DownloadStatus::Cancelled, 0, ""}, 1000 * language).empty());
    }
    EXPECT_EQ(px::family::downloadFailureText({DownloadStatus::TooLarge, 0, ""}, 0),
              "The file at this web address is larger than 64 MB, too large to import.");
    EXPECT_EQ(px::family::downloadFailureText({DownloadStatus::HttpError, 503, ""}, 3000),
              "Der Server unter dieser Webadresse hat die Datei verweigert (HTTP-Status 503).");
}

// What an add-in brought, armed and not, shows whole in every language: the state with
// its picture, and every other column.
TEST_F(ImportWizardTest, ImportedAppointmentsShowWholeInEveryLanguage) {
    uikit::DialogUnits::clearFixedBase();
    const QFont savedFont = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    for (int language = 0; language < 5; ++language) {
        const int off = language * 1000;
        CDatebookstore store;
        const auto v = datebook::AppointmentVariant(&store, off, programDir() + "ORBISK.INI");
        _DATEBOOK_IMPORT_ITEM items[2]{};
        char dentist[] = "Dentist", gym[] = "Gym";
        items[0].message = dentist;
        items[0].status = 3;
        items[1].message = gym;
        for (auto& item : items) {
            item.messageLength = 0;  // not the consumer's to free
            item.dateTime = 47000.4;
            item.alert = 3;
        }
        datebook::AppointmentImportedItems imported(v, &store, items, 2, 31, true);
        CImportDataDlg dlg(v, &imported);
        dlg.show();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        uikit::test::expectColumnsFit(dlg, "Imported appointments", off);
        dlg.done(1);
    }
    QApplication::setFont(savedFont);
}

}}  // namespace
using PX_UNIT_ID::ImportWizardTest;
