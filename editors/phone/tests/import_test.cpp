// Import, Auto Import and Export through the contacts dialog: the chooser, the wizard
// and the imported-data dialog over a CSV file, an add-in with its automatic flag, and
// the CSV round trip from one phone book to another.
#include "phonedlgtest.h"

#include <editorcommon/autoimportdlg.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>
#include <editorcommon/importtypedlg.h>
#include <platform/paths.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace { namespace PX_UNIT_ID {

using phonetest::Person;
using phonetest::PhoneDlgTest;

// Plays one step on each modal window as it comes up, in order.
class ModalDriver {
public:
    using Step = std::function<void(QWidget*)>;
    // Must be built before the call that opens the windows. That call blocks in a modal loop, and
    // the timer ticks inside this loop to play the steps. Leaving the scope destroys the timer and
    // with it the connection.
    explicit ModalDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    // Counts the steps begun, not those that succeeded, so tests compare it with the number of
    // windows they expect.
    std::size_t played() const { return next_; }

private:
    void tick() {
        QWidget* m = QApplication::activeModalWidget();
        // Once the last window is hidden it is forgotten, so the same widget shown a second time
        // gets a step of its own.
        if (last_ && !last_->isVisible()) last_ = nullptr;
        // A window that has had its step is left alone until another comes up. Without the
        // comparison with last_, a window still open at the next tick, 5 ms later, would use up
        // the step meant for its successor.
        if (!m || m == last_ || !m->isVisible() || next_ >= steps_.size()) return;
        // Both last_ and next_ move on before the step's body runs, so the state is already right
        // whatever the step does to the window.
        last_ = m;
        steps_[next_++](m);
    }
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
    // A dialog may be destroyed between two ticks. QPointer turns null then, so tick() never asks
    // a dead widget whether it is visible.
    QPointer<QWidget> last_;
};

// A wrong window is recorded as a failure that does not stop the test, and null is returned. The
// caller then has to close that window itself, or the modal loop would keep the test waiting.
template <class T>
T* as(QWidget* w) {
    auto* t = qobject_cast<T*>(w);
    EXPECT_NE(t, nullptr) << "another window came up: " << w->metaObject()->className();
    return t;
}

// The row picks the import source. In these tests row 0 leads to the wizard for CSV files and row
// 1 to the add-in put in place by installAddIn(), which goes straight to the imported-data dialog.
ModalDriver::Step choose(int row) {
    return [row](QWidget* w) {
        if (auto* c = as<CImportTypeDlg>(w)) {
            c->SourceList()->setCurrentRow(row);
            c->OkButton()->click();
        } else {
            static_cast<QDialog*>(w)->reject();
        }
    };
}

ModalDriver::Step wizard(const std::string& file) {
    return [file](QWidget* w) {
        auto* sheet = as<CImportSheet>(w);
        if (!sheet) return static_cast<QDialog*>(w)->reject();
        // The file edit is on the wizard's first page, so it is filled before next().
        sheet->FilePage()->FileEdit()->setText(QString::fromStdString(file));
        sheet->next();
        sheet->button(QWizard::FinishButton)->click();
        // If Finish was refused the sheet is still open. Rejecting it lets the import call return,
        // and the test fails at its own expectations instead of hanging.
        if (sheet->isVisible()) sheet->reject();
    };
}

ModalDriver::Step addAll(int* rows = nullptr) {
    return [rows](QWidget* w) {
        auto* dlg = as<CImportDataDlg>(w);
        if (!dlg) return static_cast<QDialog*>(w)->reject();
        // Counted before OnOK(), because rows that are added leave the list. The pointer may be
        // null; otherwise its target must live until the step has run.
        if (rows) *rows = dlg->List()->RowCount();
        dlg->OnSelectAll();
        dlg->OnOK();
        dlg->CloseButton()->click();
    };
}

ModalDriver::Step exportTo(const std::string& file) {
    return [file](QWidget* w) {
        auto* sheet = as<CExportSheet>(w);
        if (!sheet) return static_cast<QDialog*>(w)->reject();
        // Here the file edit is on the second page, so next() comes first, the other way round
        // from the import wizard.
        sheet->next();
        sheet->Page2()->FileEdit()->setText(QString::fromStdString(file));
        sheet->button(QWizard::FinishButton)->click();
        if (sheet->isVisible()) sheet->reject();
    };
}

class PhoneImportTest : public PhoneDlgTest {
protected:
    // Environment variables belong to the process and outlast a test, so values set by an earlier
    // test are removed before the next one starts.
    void SetUp() override {
        PhoneDlgTest::SetUp();
        ::unsetenv("PHONE_ADDIN_AUTOMATIC");
        ::unsetenv("PHONE_ADDIN_SEEN");
    }
    // Call it before open(): the add-in test finds the library in the store's list as soon as the
    // dialog is open.
    void installAddIn() {
        const std::string folder = programDir() + "AddIns";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(TEST_ADDIN, folder + "/ContactAddin.so",
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

// The wizards the contacts dialog opens read their own buttons, in every language: none
// shows a text of the contact dialogs that shares its id.
TEST_F(PhoneImportTest, TheWizardsButtonsReadAsWizardButtons) {
    struct Case {
        int offset;
        const char *back, *next, *finish;
    };
    // The texts are UTF-8 bytes. A literal is broken after some escapes because a hex escape takes
    // in every hex digit that follows: without the break, the c after \xA9 would be read as part
    // of the number.
    const Case cases[] = {{0, "< &Back", "&Next >", "Finish"},
                          {1000, "< &Pr\xC3\xA9""c\xC3\xA9""dent", "&Suivant >", "Terminer"},
                          {3000, "< &Zur\xC3\xBC""ck", "&Weiter >", "Fertig stellen"}};
    for (const Case& c : cases) {
        host.m_nLanguageOffset = c.offset;
        CPhoneDlg& d = open();
        QStringList importButtons, exportButtons;
        auto buttons = [](QWizard* sheet) {
            return QStringList{sheet->buttonText(QWizard::BackButton), sheet->buttonText(QWizard::NextButton),
                               sheet->buttonText(QWizard::FinishButton)};
        };
        {
            // Each driver has a block of its own. Two drivers alive together would both tick and
            // both play a step on the same window.
            ModalDriver driver({choose(0), [&](QWidget* w) {
                                    importButtons = buttons(static_cast<QWizard*>(w));
                                    // The texts are copied out while the wizard is alive;
                                    // rejecting it then ends the import with nothing read.
                                    static_cast<QDialog*>(w)->reject();
                                }});
            d.OnImport();
        }
        {
            ModalDriver driver({[&](QWidget* w) {
                exportButtons = buttons(static_cast<QWizard*>(w));
                static_cast<QDialog*>(w)->reject();
            }});
            d.OnExport();
        }
        const QStringList expected{QString::fromUtf8(c.back), QString::fromUtf8(c.next), QString::fromUtf8(c.finish)};
        EXPECT_EQ(importButtons, expected) << c.offset;
        EXPECT_EQ(exportButtons, expected) << c.offset;
        dlg.reset();
    }
}

TEST_F(PhoneImportTest, CsvFileThroughTheWizardIntoTheList) {
    writeBook({{"Zed"}});
    // The quoted name holds a comma that must not split the field, and Bob's two empty fields must
    // not shift his work number into another column.
    const std::string file = dir().write("in/people.csv",
                                         "Name,Email,Cellular Phone,Work Phone\r\n"
                                         "\"Lee, Ann\",ann@example.org,555-1,555-2\r\n"
                                         "Bob,,,555-3\r\n");
    CPhoneDlg& d = open();
    int rows = 0;
    // Chooser, wizard and imported-data dialog come up in this order, one step for each.
    ModalDriver driver({choose(0), wizard(file), addAll(&rows)});
    d.OnImport();
    EXPECT_EQ(driver.played(), 3u);
    EXPECT_EQ(rows, 2);
    // The two new names are sorted in with the one already there, not appended after it.
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Bob", "Lee, Ann", "Zed"}));
    EXPECT_TRUE(d.Modified());
    EXPECT_TRUE(d.Store().m_contactList.empty());  // the rows own the records again
    // Row 1 is "Lee, Ann", since Bob sorts before her.
    const CContact* ann = d.Model().at(1);
    EXPECT_EQ(ann->m_strEmail, "ann@example.org");
    // Numbers fill the slots in the order of the file's columns: Cellular stands before Work, so
    // 555-1 is in slot 0 and 555-2 in slot 1.
    EXPECT_EQ(ann->m_phones[0].m_strNumber, "555-1");
    EXPECT_EQ(ann->m_phones[0].m_nType, 4);   // Cellular
    EXPECT_EQ(ann->m_phones[1].m_strNumber, "555-2");
    EXPECT_EQ(ann->m_phones[1].m_nType, 16);  // Work
    EXPECT_EQ(d.Current(), d.Model().at(0));
    EXPECT_TRUE(messages.texts().empty());
    ASSERT_TRUE(d.OnSave());
    // Read back from the saved book, so the check covers the file and not just the list in memory.
    EXPECT_EQ(names(readBook()), (std::vector<std::string>{"Bob", "Lee, Ann", "Zed"}));
}

TEST_F(PhoneImportTest, CancelledChooserAndWizardChangeNothing) {
    writeBook({{"Ann"}});
    CPhoneDlg& d = open();
    {
        ModalDriver driver({[](QWidget* w) { static_cast<QDialog*>(w)->reject(); }});
        d.OnImport();
        EXPECT_EQ(driver.played(), 1u);
    }
    {
        // This time the chooser is accepted and the wizard cancelled, so two steps are played
        // where the first block had one.
        ModalDriver driver({choose(0), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); }});
        d.OnImport();
        EXPECT_EQ(driver.played(), 2u);
    }
    EXPECT_EQ(listNames(), std::vector<std::string>{"Ann"});
    EXPECT_FALSE(d.Modified());
    EXPECT_TRUE(d.Store().m_contactList.empty());
}

TEST_F(PhoneImportTest, AddInImportAndItsAutomaticFlag) {
    installAddIn();
    writeBook({{"Ann"}});
    const std::string seen = dir().file("seen.txt");
    ::setenv("PHONE_ADDIN_SEEN", seen.c_str(), 1);
    host.m_nCurrentInstance = 0;
    CPhoneDlg& d = open();
    ASSERT_EQ(d.Store().m_availableAddIns.size(), 1u);

    // Flag on: the add-in becomes the mode's automatic-import source.
    ::setenv("PHONE_ADDIN_AUTOMATIC", "1", 1);
    {
        int rows = 0;
        // An add-in brings its own items and there is no file to ask for, so two steps are enough.
        ModalDriver driver({choose(1), addAll(&rows)});
        d.OnImport();
        EXPECT_EQ(driver.played(), 2u);
        EXPECT_EQ(rows, 2);
    }
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Added, Amy", "Added, Ben", "Ann"}));
    ASSERT_EQ(d.Store().m_autoImportList.size(), 1u);
    EXPECT_EQ(d.Store().m_autoImportList[0]->m_strName, "Contact test add-in");
    EXPECT_TRUE(d.Modified());
    EXPECT_EQ(dir().read("seen.txt"), "0 0");  // called as not yet the source

    // Flag off: it is the source no longer. The same items update the same contacts.
    ASSERT_TRUE(d.OnSave());
    ::setenv("PHONE_ADDIN_AUTOMATIC", "0", 1);
    {
        // The add-in hands over the same two items again. The names expected below are still
        // three, which shows that they were matched with the existing contacts and not added a
        // second time.
        ModalDriver driver({choose(1), addAll()});
        d.OnImport();
    }
    EXPECT_EQ(dir().read("seen.txt"), "1 0");
    EXPECT_TRUE(d.Store().m_autoImportList.empty());
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Added, Amy", "Added, Ben", "Ann"}));
    EXPECT_TRUE(d.Modified());
}

TEST_F(PhoneImportTest, AutoImportLeadsToImport) {
    writeBook({{"Ann"}});
    CPhoneDlg& d = open();
    bool chooserShown = false;
    ModalDriver driver({[](QWidget* w) {
                            if (auto* a = as<CAutoImportDlg>(w)) a->ImportButton()->click();
                        },
                        [&](QWidget* w) {
                            // A plain cast is used because the type is the very thing being
                            // tested: a wrong window gives false here, and is closed all the same.
                            chooserShown = qobject_cast<CImportTypeDlg*>(w) != nullptr;
                            static_cast<QDialog*>(w)->reject();
                        }});
    d.OnAutoImport();
    EXPECT_EQ(driver.played(), 2u);
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(listNames(), std::vector<std::string>{"Ann"});
}

// Export every contact of one phone book and import the file into another.
struct RoundTrip {
    const char* what;
    // Functions that fill a record, not records: the loop makes a new contact for each, which
    // keeps its defaults wherever the function sets nothing.
    std::vector<std::function<void(CContact&)>> contacts;
    // What the other book holds: name, e-mail, address, then "type:number" of each
    // number in phone order.
    std::vector<std::vector<std::string>> expected;
};

// Flattens a contact so that whole books compare as nested lists. Empty numbers are left out: a
// name with the number 555-2 of type 16 gives the name, two empty texts and "16:555-2".
std::vector<std::string> summary(const CContact& c) {
    std::vector<std::string> s{c.m_strDisplayName, c.m_strEmail, c.m_strNote1};
    for (const CPhoneEntry& p : c.m_phones)
        if (!p.m_strNumber.empty()) s.push_back(std::to_string(p.m_nType) + ":" + p.m_strNumber.str());
    return s;
}

TEST_F(PhoneImportTest, CsvRoundTripTable) {
    std::string high;
    // The five bytes left out have no character in Windows-1252; the remaining 123 of the 128 do.
    for (int b = 0x80; b <= 0xFF; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) high += static_cast<char>(b);
    // Rows that set no number type rely on a new contact's own: the expected texts show 16 for the
    // first number and 7 for the second.
    const RoundTrip cases[] = {
        {"commas and quotes in names and address",
         {[](CContact& c) {
             c.m_strDisplayName = "Lee, \"Ann\"";
             c.m_strNote1 = "1, Road";
             c.m_strEmail = "a,b@x";
             c.m_phones[0].m_strNumber = "555 \"1\"";
         }},
         {{"Lee, \"Ann\"", "a,b@x", "1, Road", "16:555 \"1\""}}},
        {"bytes 0x80 to 0xFF",
         {[&](CContact& c) {
             c.m_strDisplayName = high;
             c.m_phones[1].m_strNumber = "\xE9\xFC";
         }},
         {{high, "", "", "7:\xE9\xFC"}}},
        {"the address lines joined",
         {[](CContact& c) {
             c.m_strDisplayName = "Cy";
             c.m_strNote1 = "1 Road";
             c.m_strNote2 = "Town";
             // Three address lines go out as one field, joined by blanks, and come back whole in
             // the first line: "1 Road Town Land".
             c.m_strNote3 = "Land";
         }},
         {{"Cy", "", "1 Road Town Land"}}},
        {"repeated number types: a line each",
         {[](CContact& c) {
             c.m_strDisplayName = "Dee";
             c.m_phones[0].m_nType = 7;
             c.m_phones[0].m_strNumber = "1";
             // A CSV line has one place for each number type. Two numbers of type 7 therefore need
             // two lines, and two lines come back as two contacts of the same name.
             c.m_phones[1].m_nType = 7;
             c.m_phones[1].m_strNumber = "2";
         }},
         {{"Dee", "", "", "7:1"}, {"Dee", "", "", "7:2"}}},
        {"an empty name gets the store's name",
         {[](CContact& c) {
             c.m_strDisplayName = "";
             c.m_phones[0].m_strNumber = "9";
         }},
         {{"", "", "", "16:9"}}},
    };
    for (const RoundTrip& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<CContact*> list;
        for (const auto& fill : k.contacts) {
            list.push_back(new CContact);
            fill(*list.back());
        }
        writeContacts(list, 0);
        // The second book starts empty, so whatever it lists later came from the file.
        writeBook({}, 1);
        // k refers into the array, so its address less the array's start is the row's index: the
        // first row writes out0.csv, the second out1.csv.
        const std::string file = dir().file(std::string("out") + std::to_string(&k - cases) + ".csv");
        {
            CPhoneDlg& d = open(0);
            ModalDriver driver({exportTo(file)});
            d.OnExport();
            EXPECT_EQ(driver.played(), 1u);
            // The exporting dialog is dropped before the other book is opened.
            dlg.reset();
        }
        // Without the file the wizard could not finish, so the test stops here.
        ASSERT_TRUE(px::paths::exists(file));
        CPhoneDlg& other = open(1);
        ModalDriver driver({choose(0), wizard(file), addAll()});
        other.OnImport();
        std::vector<std::vector<std::string>> got;
        for (const CContact* c : other.Model().rows()) got.push_back(summary(*c));
        std::vector<std::vector<std::string>> expected = k.expected;
        // An empty expected name stands for whatever name the store gave, so that name is copied
        // over from the result. With no contact at all nothing is read from got, and the
        // comparison fails on the sizes.
        if (expected[0][0].empty()) expected[0][0] = got.empty() ? "" : got[0][0];
        EXPECT_EQ(got, expected);
        dlg.reset();
    }
}

TEST_F(PhoneImportTest, MoreThanFourNumbersInOneLine) {
    writeBook({});
    const std::string file = dir().write("six.csv",
                                         "Name,Home Phone,Work Phone,Cellular Phone,Pager,Car Phone,"
                                         "Fax\r\n"
                                         "Eve,1,2,3,4,5,6\r\n");
    CPhoneDlg& d = open();
    ModalDriver driver({choose(0), wizard(file), addAll()});
    d.OnImport();
    std::vector<std::vector<std::string>> got;
    for (const CContact* c : d.Model().rows()) got.push_back(summary(*c));
    // One contact per four numbers, in the list by name and then the first number's type.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0][0], "Eve");
    EXPECT_EQ(got[1][0], "Eve");
    // Numbers are gathered over both contacts without regard to which one holds them. A multiset
    // still shows a lost or a doubled number.
    std::multiset<std::string> numbers;
    // The first three entries of a summary are name, e-mail and address, so numbers begin at index
    // 3; the part after the colon is kept, "4:3" giving "3".
    for (const auto& c : got)
        for (std::size_t i = 3; i < c.size(); ++i) numbers.insert(c[i].substr(c[i].find(':') + 1));
    EXPECT_EQ(numbers, (std::multiset<std::string>{"1", "2", "3", "4", "5", "6"}));
}

}}  // namespace
using PX_UNIT_ID::PhoneImportTest;
