// The four settings dialogs offscreen, driven through their widgets: what they show of
// the settings, what OK stores and saves, that Cancel changes nothing, and that every
// text shows whole in the five languages.
#include "AppointmentImporter.h"
#include "OutlookStrings.h"
#include "SettingsDialogs.h"

#include <platform/codec.h>
#include <platform/messages.h>
#include <testenv.h>

#include <addintest.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace { namespace PX_UNIT_ID {

using namespace outlook;

// Finds a control by number and checks its class as well: a missing control and one of another
// class both give null, and the failure prints the number.
template <class T>
T* item(const ImportDialog& d, int id) {
    auto* w = qobject_cast<T*>(d.control(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// Each test starts from settings loaded from the fixture's add-ins folder, changes them in memory
// where it needs to, and then works the dialog's own widgets.
class Dialogs : public mailrules::test::AddInsFolderTest {
protected:
    void SetUp() override {
        AddInsFolderTest::SetUp();
        settings.SetDataPath(folder);
        settings.Load();
    }
    // Reads the file into a new object, so a test sees what Save really wrote and not the settings
    // the dialog changed in memory.
    COutlookData saved() {
        COutlookData d;
        d.SetDataPath(folder);
        d.Load();
        return d;
    }
    COutlookData settings;
    px::ScriptedMessages messages;
};

// The dialog is never run modally here: the widgets exist once it is constructed, and clicking OK
// calls accept directly, which also sets the result.
TEST_F(Dialogs, AppointmentDialogShowsAndStoresEveryChoice) {
    // 25 is none of the offered lengths; the first entry that covers it is 30, at index 3.
    settings.m_wSeriesDays = 25;
    settings.m_nShowEndTime = 1;
    settings.m_nLocationAtEnd = 1;
    AppointmentDialog d(settings, 1);
    EXPECT_EQ(d.windowTitle(), "Import Appointment from Microsoft Outlook 2000/XP/2003");
    EXPECT_TRUE(item<QRadioButton>(d, 1020)->isChecked());
    EXPECT_EQ(item<QComboBox>(d, 1026)->currentText(), "30 days");
    EXPECT_TRUE(item<QCheckBox>(d, 1029)->isChecked());
    EXPECT_FALSE(item<QCheckBox>(d, 1005)->isChecked());
    EXPECT_TRUE(item<QCheckBox>(d, 1001)->isChecked());
    EXPECT_EQ(item<QComboBox>(d, 1033)->currentText(), "at end of message");
    EXPECT_EQ(item<QComboBox>(d, 1034)->currentText(), "at beginning of message");
    EXPECT_EQ(item<QCheckBox>(d, 1004)->text(), "\"(TENT)\" &for tentative appointments");
    EXPECT_TRUE(item<QCheckBox>(d, 1013)->isChecked());
    EXPECT_EQ(item<QLabel>(d, 1017)->text(), "This will be the mode's sole source of data for automatic import.");

    // The series button was checked, so this also relies on the two radio buttons excluding each
    // other.
    item<QRadioButton>(d, 1021)->setChecked(true);
    // Index 5 is the last entry, stored as 90 days below.
    item<QComboBox>(d, 1026)->setCurrentIndex(5);
    item<QCheckBox>(d, 1029)->setChecked(false);
    item<QCheckBox>(d, 1005)->setChecked(true);
    item<QCheckBox>(d, 1004)->setChecked(true);
    item<QCheckBox>(d, 1003)->setChecked(true);
    // The two place combos start at opposite ends and are swapped, so a mix-up between them would
    // show in the saved values.
    item<QComboBox>(d, 1033)->setCurrentIndex(0);
    item<QComboBox>(d, 1034)->setCurrentIndex(1);
    item<QCheckBox>(d, 1013)->setChecked(false);
    item<QPushButton>(d, 1)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.autoImport(), 0);

    const COutlookData s = saved();
    EXPECT_EQ(s.m_nRecurringAsSingle, 1);
    EXPECT_EQ(s.m_wSeriesDays, 90);
    EXPECT_EQ(s.m_nIncludeTentative, 0);
    EXPECT_EQ(s.m_nIncludeAllDay, 1);
    EXPECT_EQ(s.m_nMarkTentative, 1);
    EXPECT_EQ(s.m_nShowLocation, 1);
    EXPECT_EQ(s.m_nLocationAtEnd, 0);
    // The end-time box stands for the all-day mark too.
    EXPECT_EQ(s.m_nShowEndTime, 1);
    EXPECT_EQ(s.m_nMarkAllDay, 1);
    EXPECT_EQ(s.m_nEndTimeAtEnd, 1);
}

// The pairs sit on both sides of each step, such as 21 and 22 or 60 and 61. Past 90 the last entry
// stays selected, up to 65535, the largest value the 16-bit field can hold.
TEST(AppointmentDialogRules, StoredSeriesLengthSelectsTheFirstEntryNotShorter) {
    const std::pair<int, int> cases[] = {{0, 0},  {7, 0},  {8, 1},  {14, 1}, {15, 2}, {21, 2},
                                         {22, 3}, {30, 3}, {31, 4}, {60, 4}, {61, 5}, {90, 5},
                                         {365, 5}, {65535, 5}};
    for (const auto& [days, index] : cases) EXPECT_EQ(AppointmentDialog::seriesIndex(days), index) << days;
}

// Company starts on and is switched off while the other three go the opposite way, so the test
// covers both directions.
TEST_F(Dialogs, ContactDialogStoresTheFieldsAndTheBoxInTheThirdFlag) {
    settings.m_nIncludeCompany = 1;
    ContactDialog d(settings, 0);
    EXPECT_TRUE(item<QCheckBox>(d, 1008)->isChecked());
    EXPECT_FALSE(item<QCheckBox>(d, 1009)->isChecked());
    item<QCheckBox>(d, 1009)->setChecked(true);
    item<QCheckBox>(d, 1007)->setChecked(true);
    item<QCheckBox>(d, 1008)->setChecked(false);
    item<QCheckBox>(d, 1015)->setChecked(true);
    item<QCheckBox>(d, 1013)->setChecked(true);
    item<QPushButton>(d, 1)->click();
    EXPECT_EQ(d.autoImport(), 1);
    const COutlookData s = saved();
    EXPECT_EQ(s.m_nIncludeEmail, 1);
    EXPECT_EQ(s.m_nIncludeJobTitle, 1);
    EXPECT_EQ(s.m_nIncludeCompany, 0);
    EXPECT_EQ(s.m_nIncludeAddress, 1);
    // ContactDialog::store writes this flag itself, so the choice can be read back from the file.
    EXPECT_EQ(s.m_nFlags[2], 1);
}

// Both dialogs work on the same settings object, one after the other, each in a block of its own
// so that the first is gone before the second is built.
TEST_F(Dialogs, NoteAndOccasionDialogsStoreTheirChoices) {
    {
        NoteDialog d(settings, 0);
        EXPECT_EQ(item<QLabel>(d, 1035)->text(),
                  "Items are read straight from the files of the mail folder; nothing asks for permission.");
        item<QCheckBox>(d, 1010)->setChecked(true);
        item<QPushButton>(d, 1)->click();
        EXPECT_EQ(saved().m_nColorPrefix, 1);
        // The box goes back through the importer only.
        EXPECT_EQ(saved().m_nFlags[2], 0);
    }
    {
        OccasionDialog d(settings, 0);
        EXPECT_TRUE(item<QCheckBox>(d, 1011)->isChecked());
        EXPECT_TRUE(item<QCheckBox>(d, 1012)->isChecked());
        // Only one of the two boxes is cleared; the other has to stay at 1, which shows that the
        // two fields are stored separately.
        item<QCheckBox>(d, 1011)->setChecked(false);
        item<QPushButton>(d, 1)->click();
        EXPECT_EQ(saved().m_nOccasionsFromContacts, 0);
        EXPECT_EQ(saved().m_nOccasionsFromCalendar, 1);
    }
}

// Looks at both places a change could reach: the settings in memory, which the dialog holds by
// reference, and the file, compared byte for byte.
TEST_F(Dialogs, CancelStoresNothing) {
    const std::string before = dir().read("AddIns/Outlook.bin");
    AppointmentDialog d(settings, 1);
    item<QCheckBox>(d, 1005)->setChecked(true);
    item<QCheckBox>(d, 1013)->setChecked(false);
    // Control 2 is Cancel, wired to reject, so store does not run.
    item<QPushButton>(d, 2)->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(settings.m_nIncludeAllDay, 0);
    EXPECT_EQ(dir().read("AddIns/Outlook.bin"), before);
}

// Goes through the importer instead of building the dialog, so it covers the whole way from Run to
// the modal dialog and back to m_nAutoImport.
TEST_F(Dialogs, AnInteractiveRunShowsTheDialogAndTakesItsAnswer) {
    px::mail::MemoryMailSource source;
    Environment env;
    env.dataFolder = folder;
    // Each opening gets its own copy of the empty source, as the importer takes ownership of what
    // it is given.
    env.open = [&]() -> std::unique_ptr<px::mail::MailSource> {
        return std::make_unique<px::mail::MemoryMailSource>(source);
    };
    AppointmentImporter importer(env);
    importer.m_nAutoImport = 0;
    bool shown = false;
    // Queued before Run because Run blocks while the dialog is open; the timer then fires inside
    // the dialog's own event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<AppointmentDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shown = true;
        EXPECT_FALSE(d->autoImportBox()->isChecked());
        d->autoImportBox()->setChecked(true);
        qobject_cast<QPushButton*>(d->control(1))->click();
    });
    EXPECT_EQ(importer.Run(0, true), 1);
    // Without this, a run that never opened the dialog could pass over the checks inside the
    // timer.
    EXPECT_TRUE(shown);
    EXPECT_EQ(importer.m_nAutoImport, 1);
}

// Nothing here asks for permission as the mail client's security did: the texts say
// where the items come from instead, in every language.
TEST_F(Dialogs, NoTextPromisesASecurityPrompt) {
    for (int language = 0; language < 5; ++language) {
        // The language is chosen by an offset in steps of 1000: 0 for the first and 4000 for the
        // fifth. The settings are not loaded, so the texts depend on the brand alone.
        COutlookData s(Brand{language * 1000, false});
        s.SetDataPath(folder);
        ContactDialog c(s, 1);
        NoteDialog n(s, 1);
        for (const QString& t : {item<QCheckBox>(c, 1009)->text(), item<QLabel>(n, 1035)->text()}) {
            // The words of all the languages are tried against each text, so one left in the wrong
            // language is caught too. The comparison is case-sensitive.
            for (const char* word : {"Outlook", "security", "s\u00e9curit\u00e9", "seguridad", "Sicherheit", "sicurezza"})
                EXPECT_FALSE(t.contains(QString::fromUtf8(word))) << language << " " << t.toStdString();
        }
    }
}

// Five languages, two brands and four dialogs make 40 layouts to measure.
TEST_F(Dialogs, EveryTextShowsWholeInEveryLanguage) {
    for (int language = 0; language < 5; ++language) {
        for (bool pacefield : {false, true}) {
            COutlookData s(Brand{language * 1000, pacefield});
            s.SetDataPath(folder);
            AppointmentDialog a(s, 1);
            ContactDialog c(s, 1);
            NoteDialog n(s, 1);
            OccasionDialog o(s, 1);
            for (ImportDialog* d : std::initializer_list<ImportDialog*>{&a, &c, &n, &o}) {
                // The dialog has to be shown and its pending events handled before measuring,
                // since the layout gives the widgets their final sizes only then.
                d->show();
                QApplication::processEvents();
                uikit::test::expectTextsFit(*d, d->objectName().toStdString(), language);
                // Converted back to code page 1252, the text must equal the settings' bytes, so a
                // character lost on the way to the widget would fail here.
                EXPECT_EQ(px::cp1252::fromQString(d->autoImportBox()->text()), s.m_strAutoImportText);
                d->hide();
            }
        }
    }
}

}}  // namespace
using PX_UNIT_ID::Dialogs;
