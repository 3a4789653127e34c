// The four settings dialogs offscreen, driven through their widgets: what OK stores and
// saves, what Cancel leaves, and every text whole in the five languages.
#include "LegacyDialogs.h"
#include "LegacyStrings.h"
#include "OutlookData.h"

#include <platform/codec.h>
#include <platform/messages.h>
#include <storecommon/addin.h>
#include <testenv.h>

#include <addintest.h>
#include <uikit/controlid.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace { namespace PX_UNIT_ID {

using namespace outlooklegacy;

// Searches all descendants, so controls nested in group boxes are found too. Both the id and the
// widget class W must match. A miss records a failure that names the id and gives back nullptr.
template <class W>
W* item(QWidget* dialog, int id) {
    for (W* w : dialog->findChildren<W*>())
        if (uikit::controlId(w) == id) return w;
    ADD_FAILURE() << "no control " << id;
    return nullptr;
}

// Each test gets its own folder and a settings object whose path points there. Load is not called,
// so a test starts from what a new COutlookData holds unless it sets a field first.
class Dialogs : public mailrules::test::AddInsFolderTest {
protected:
    void SetUp() override {
        AddInsFolderTest::SetUp();
        // The base SetUp comes first, and the path is then built from the test's folder, so
        // whatever a dialog saves lands there.
        data.SetDataPath(dir().path() + "AddIns");
    }
    COutlookData data;
    px::ScriptedMessages messages;
};

TEST_F(Dialogs, AppointmentChoicesAreStoredAndSavedOnOK) {
    data.m_seriesDays = 45;  // between the offered lengths: the next longer is shown
    AppointmentDialog dialog(data, 1);
    EXPECT_EQ(dialog.windowTitle(), "Import Appointment from Microsoft Outlook 97/98");
    // 45 is above 30, the longest that index 3 stands for, and not above 60, so index 4 is
    // selected.
    EXPECT_EQ(item<QComboBox>(&dialog, 1026)->currentIndex(), 4);
    // The automatic choice is handed in as the second constructor argument, not read from the
    // data.
    EXPECT_TRUE(item<QCheckBox>(&dialog, 1013)->isChecked());
    EXPECT_TRUE(item<QCheckBox>(&dialog, 1029)->isChecked());  // include tentative
    EXPECT_EQ(item<QComboBox>(&dialog, 1033)->currentIndex(), 1);  // location at end

    // Every control is moved away from its starting state, so a box wired to the wrong field, or
    // to none, shows up in the checks after OK.
    item<QComboBox>(&dialog, 1026)->setCurrentIndex(2);
    item<QCheckBox>(&dialog, 1029)->setChecked(false);
    item<QCheckBox>(&dialog, 1005)->setChecked(true);
    item<QCheckBox>(&dialog, 1004)->setChecked(true);
    item<QCheckBox>(&dialog, 1003)->setChecked(true);
    item<QComboBox>(&dialog, 1033)->setCurrentIndex(0);
    item<QCheckBox>(&dialog, 1001)->setChecked(true);
    item<QComboBox>(&dialog, 1034)->setCurrentIndex(1);
    item<QCheckBox>(&dialog, 1013)->setChecked(false);
    // Id 1 is OK and id 2 is Cancel. click() runs the handler before it returns, so the dialog
    // needs no event loop and the results can be checked at once.
    item<QPushButton>(&dialog, 1)->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The automatic choice stays with the dialog; the caller has to fetch it, as it is not among
    // the data fields checked below.
    EXPECT_EQ(dialog.AutoImport(), 0);
    EXPECT_EQ(data.m_seriesDays, 21);
    EXPECT_EQ(data.m_includeTentative, 0);
    EXPECT_EQ(data.m_includeAllDay, 1);
    EXPECT_EQ(data.m_markTentative, 1);
    EXPECT_EQ(data.m_showLocation, 1);
    EXPECT_EQ(data.m_locationAtEnd, 0);
    EXPECT_EQ(data.m_showEndTime, 1);
    EXPECT_EQ(data.m_markAllDay, 1) << "one box for the end time and the all-day mark";
    EXPECT_EQ(data.m_endTimeAtEnd, 1);
    // Saved: a fresh load sees the choices.
    COutlookData again;
    again.SetDataPath(dir().path() + "AddIns");
    EXPECT_EQ(again.Load(), 1);
    // Comparing the serialised bytes covers every stored field, including those the lines above do
    // not name.
    EXPECT_EQ(again.Bytes(), data.Bytes());
}

TEST_F(Dialogs, SeriesDaysSelectTheNextOfferedLength) {
    // The cases sit on both sides of the limits: 30 still selects index 3 while 31 goes on to
    // index 4. Zero takes the first entry, and 65535, longer than any offered, takes the last.
    const std::pair<int, int> cases[] = {{0, 0}, {7, 0}, {8, 1}, {14, 1}, {21, 2}, {30, 3},
                                         {31, 4}, {60, 4}, {61, 5}, {90, 5}, {65535, 5}};
    for (auto [days, index] : cases) {
        data.m_seriesDays = static_cast<std::uint16_t>(days);
        // The entry is selected while the dialog is built, so each length needs a new dialog.
        AppointmentDialog dialog(data, 0);
        EXPECT_EQ(item<QComboBox>(&dialog, 1026)->currentIndex(), index) << days;
    }
}

TEST_F(Dialogs, ContactNoteAndOccasionChoices) {
    {
        // The three blocks share one data object, so what an earlier dialog stored is still there
        // for the next. The inner scopes end each dialog before another opens.
        ContactDialog dialog(data, 0);
        item<QCheckBox>(&dialog, 1009)->setChecked(true);
        item<QCheckBox>(&dialog, 1015)->setChecked(true);
        item<QCheckBox>(&dialog, 1013)->setChecked(true);
        item<QPushButton>(&dialog, 1)->click();
        EXPECT_EQ(dialog.AutoImport(), 1);
        EXPECT_EQ(data.m_includeEmail, 1);
        EXPECT_EQ(data.m_includeAddress, 1);
        // Boxes left alone must store 0; ticking e-mail and address must not spill over to their
        // neighbours.
        EXPECT_EQ(data.m_includeJobTitle, 0);
        EXPECT_EQ(data.m_includeCompany, 0);
    }
    {
        NoteDialog dialog(data, 0);
        EXPECT_EQ(dialog.windowTitle(), "Import Note from Microsoft Outlook 97/98");
        item<QCheckBox>(&dialog, 1010)->setChecked(true);
        item<QPushButton>(&dialog, 1)->click();
        EXPECT_EQ(data.m_colourPrefix, 1);
    }
    {
        // Taken after the contact and note choices were stored, so the snapshot differs from a new
        // object. The occasion dialog has just the automatic box, and its OK must write the same
        // settings back.
        const std::string before = data.Bytes();
        OccasionDialog dialog(data, 1);
        EXPECT_EQ(item<QCheckBox>(&dialog, 1013)->text(),
                  "&Import items automatically when starting Olvari Norvane USB.");
        item<QCheckBox>(&dialog, 1013)->setChecked(false);
        item<QPushButton>(&dialog, 1)->click();
        EXPECT_EQ(dialog.AutoImport(), 0);
        EXPECT_EQ(data.Bytes(), before);
        EXPECT_EQ(dir().read("AddIns/Outlooklegacy.bin"), before) << "saved unchanged";
    }
}

TEST_F(Dialogs, CancelChangesNothing) {
    int autoImport = 1;
    // askSettings blocks in a modal loop, so the clicks are queued beforehand and run once that
    // loop handles events.
    QTimer::singleShot(0, [] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        item<QCheckBox>(dialog, 1029)->setChecked(false);
        item<QCheckBox>(dialog, 1013)->setChecked(false);
        item<QPushButton>(dialog, 2)->click();
    });
    // The automatic box was unticked before Cancel, yet the caller's variable must keep its 1.
    EXPECT_FALSE(askSettings(px::addin::kAppointments, data, autoImport, nullptr));
    EXPECT_EQ(autoImport, 1);
    EXPECT_EQ(data.m_includeTentative, 1);
    EXPECT_FALSE(std::filesystem::exists(data.FileName()));
    // Schedules have no dialog. No click is queued for this call, so it has to return false
    // without opening one.
    EXPECT_FALSE(askSettings(px::addin::kSchedules, data, autoImport, nullptr));
}

TEST_F(Dialogs, OKThroughAskGivesTheBoxState) {
    // Starts at 0, so the 1 expected below can come only from the ticked box.
    int autoImport = 0;
    QTimer::singleShot(0, [] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        item<QCheckBox>(dialog, 1013)->setChecked(true);
        item<QPushButton>(dialog, 1)->click();
    });
    EXPECT_TRUE(askSettings(px::addin::kNotes, data, autoImport, nullptr));
    EXPECT_EQ(autoImport, 1);
    EXPECT_TRUE(std::filesystem::exists(data.FileName()));
}

TEST_F(Dialogs, EveryTextFitsInEveryLanguage) {
    for (int language = 0; language <= 4; ++language) {
        for (bool pacefield : {false, true}) {
            // The brand is set before the dialogs are built, because they take their texts at
            // construction. Language codes go in steps of 1000, so language 3 becomes 3000.
            data.m_brand = Brand::forSkin(pacefield ? "Pacefield" : "", language * 1000);
            std::unique_ptr<QDialog> dialogs[] = {
                std::make_unique<AppointmentDialog>(data, 1), std::make_unique<ContactDialog>(data, 1),
                std::make_unique<NoteDialog>(data, 1), std::make_unique<OccasionDialog>(data, 1)};
            for (auto& dialog : dialogs) {
                // Showing the dialog and handling the pending events lets the layout settle;
                // before that the widget sizes would not be the ones to measure.
                dialog->show();
                QApplication::processEvents();
                EXPECT_TRUE(uikit::test::expectTextsFit(*dialog, dialog->metaObject()->className(), language));
                // Every text is the language's own (no English left but the names).
                if (language == 3) {
                    EXPECT_EQ(item<QPushButton>(dialog.get(), 2)->text(), "Abbrechen");
                }
                dialog->hide();
            }
        }
    }
}

}}  // namespace
using PX_UNIT_ID::Dialogs;
