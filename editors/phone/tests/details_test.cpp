// The phone-number details dialog as a table of cases, and the contacts dialog's use of
// it; every text of both dialogs shows whole in the five languages; a screenshot.
#include "phonedlgtest.h"

#include <phone/phonedetailsdlg.h>

#include <uikit/textfit.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace { namespace PX_UNIT_ID {

using phonetest::Person;
using phonetest::PhoneDlgTest;

// One row takes one dialog from opening to OK: the text handed in, what the two fields show, what
// is put into them, and the text afterwards. A null typed string leaves its field alone, while an
// empty one clears it, so the two must not be swapped in a row.
struct DetailsCase {
    const char* what;
    std::string text;
    bool pager;
    QString number, extension;         // as the dialog opens
    QString typedNumber, typedExtension;  // typed before OK (null: unchanged)
    std::string result;                // after OK
};

TEST(DetailsDialog, Table) {
    // A default-constructed QString is null, but one made from "" is empty and not null. The
    // isNull() tests in the loop rest on that difference: "5 ext 6" with "" for the extension
    // loses it and ends as "5", where none would have kept it.
    const QString none;
    // The separator found at opening is used again at OK, with one blank on either side:
    // 555-1234x12 opens as 555-1234 and 12 and comes back as 555-1234 x 12. Where the text had
    // none, an added 77 is joined with ext, or with PIN for a pager. With an empty number no blank
    // is left in front, hence "PIN 42".
    const DetailsCase cases[] = {
        {"ext. with blanks comes back the same", "555-1234 ext. 12", false, "555-1234", "12", none, none,
         "555-1234 ext. 12"},
        {"a bare x splits and joins with blanks", "555-1234x12", false, "555-1234", "12", none, none,
         "555-1234 x 12"},
        {"no separator: the number alone, trimmed", "  555-1234  ", false, "555-1234", "", none, none,
         "555-1234"},
        {"an added extension joins with ext", "555-1234", false, "555-1234", "", none, "77",
         "555-1234 ext 77"},
        {"Ext found before x", "1 Ext 9x", false, "1", "9x", none, none, "1 Ext 9x"},
        {"ext. wins over ext", "1ext.2", false, "1", "2", none, none, "1 ext. 2"},
        {"words are case-sensitive", "1 EXT 2", false, "1 EXT 2", "", none, none, "1 EXT 2"},
        {"the extension emptied: the number alone", "5 ext 6", false, "5", "6", none, "", "5"},
        {"pager without PIN shows <none> and stays", " 555 ", true, "555", "<none>", none, none, "555"},
        {"pager with PIN", "555 PIN 42", true, "555", "42", none, none, "555 PIN 42"},
        {"pager PIN without a blank before it", "555PIN42", true, "555", "42", none, none, "555 PIN 42"},
        {"pager: empty number and a PIN", "", true, "", "<none>", "", "42", "PIN 42"},
        {"pager: ext is no separator", "555 ext 1", true, "555 ext 1", "<none>", none, none, "555 ext 1"},
        {"25 characters accepted unchanged", "1234567890123456789012345", false,
         "1234567890123456789012345", "", none, none, "1234567890123456789012345"},
    };
    for (const DetailsCase& k : cases) {
        SCOPED_TRACE(k.what);
        // The dialog gets a pointer and writes its result through it, so the row's constant text
        // is copied first. The copy is declared before the dialog and so outlives it.
        std::string text = k.text;
        CPhoneDetailsDlg dlg(&text, k.pager);
        // Shown without exec(), the dialog starts no modal loop, and the test can work its fields
        // and buttons directly from here.
        dlg.show();
        EXPECT_EQ(dlg.NumberEdit()->text(), k.number);
        EXPECT_EQ(dlg.ExtensionEdit()->text(), k.extension);
        EXPECT_EQ(dlg.ExtensionLabel()->text(), k.pager ? "P&IN" : "&Extension");
        if (!k.typedNumber.isNull()) dlg.NumberEdit()->setText(k.typedNumber);
        if (!k.typedExtension.isNull()) dlg.ExtensionEdit()->setText(k.typedExtension);
        dlg.OkButton()->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(text, k.result);
    }
}

TEST(DetailsDialog, CancelAndTheTypingLimits) {
    std::string text = "555 ext 1";
    CPhoneDetailsDlg dlg(&text, false);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Contact Details");
    // The old text is selected so that the first key replaces it, and the length checked below is
    // made of typed characters alone.
    dlg.NumberEdit()->selectAll();
    // Key events are used because the limit belongs to typing: 25 nines stop at 20 here, while the
    // last row of the table above hands in 25 characters and gets them all back.
    QTest::keyClicks(dlg.NumberEdit(), std::string(25, '9').c_str());
    EXPECT_EQ(dlg.NumberEdit()->text().size(), 20);
    dlg.ExtensionEdit()->selectAll();
    QTest::keyClicks(dlg.ExtensionEdit(), std::string(20, '8').c_str());
    EXPECT_EQ(dlg.ExtensionEdit()->text().size(), 14);
    dlg.CancelButton()->click();
    // Both fields were changed before Cancel, so an unchanged text shows that nothing is written
    // back before OK.
    EXPECT_EQ(text, "555 ext 1");
    // The service-provider row is never seen.
    const QList<QComboBox*> combos = dlg.findChildren<QComboBox*>();
    // This has to be an ASSERT, because the next line reads the first element.
    ASSERT_EQ(combos.size(), 1);
    // By now Cancel has closed the dialog, and isVisible() would be false for any child.
    // isHidden() tells whether the combo box itself was hidden.
    EXPECT_TRUE(combos[0]->isHidden());
}

TEST_F(PhoneDlgTest, DetailsButtonFillsTheNumberAndItsSendMark) {
    auto* c = new CContact;
    c->m_strDisplayName = "Ann";
    c->m_phones[3].m_nType = 11;  // Pager
    writeContacts({c});
    CPhoneDlg& d = open();
    CContact* cur = d.Current();
    // With the mark cleared here, the 1 expected at the end can only come from OnDetails.
    cur->m_nSend = 0;
    bool pagerLabel = false;
    // Queued before OnDetails, because that call blocks until the details dialog closes; the step
    // runs inside its modal loop.
    whenShown([&] {
        auto* details = qobject_cast<CPhoneDetailsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(details, nullptr);
        pagerLabel = details->ExtensionLabel()->text() == "P&IN";
        details->NumberEdit()->setText("555");
        details->ExtensionEdit()->setText("42");
        details->OkButton()->click();
    });
    d.OnDetails(3);
    EXPECT_TRUE(pagerLabel);
    EXPECT_EQ(d.NumberEdit(3)->text(), "555 PIN 42");
    EXPECT_EQ(cur->m_phones[3].m_strNumber, "555 PIN 42");
    EXPECT_TRUE(d.SendBox(3)->isChecked());
    EXPECT_TRUE(d.SendBox(3)->isEnabled());
    EXPECT_EQ(cur->m_nSend, 1);
    EXPECT_TRUE(d.Modified());
}

void fillAll(CPhoneDlg& d) {
    // The fields shown as they are with a contact selected.
    QApplication::processEvents();
    (void)d;
}

TEST_F(PhoneDlgTest, EveryTextFitsInEveryLanguage) {
    // Cleared before the dialogs are built, since a fixed base would size them without regard to
    // the font their texts are drawn in.
    uikit::DialogUnits::clearFixedBase();  // the real font
    writeBook({{"Ann", 1, "555", 16}});
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(language);
        host.m_nLanguageOffset = language * 1000;
        CPhoneDlg& d = open();
        fillAll(d);
        uikit::test::expectTextsFit(d, "contacts", language);
        uikit::test::expectColumnsFit(d, "contacts", language);
        if (language == 0) shot(&d, "contacts");
        for (bool pager : {false, true}) {
            std::string text = "555 ext 1";
            CPhoneDetailsDlg details(&text, pager);
            // The details dialog is built without the host here, so it needs its own language
            // offset, set before show().
            details.m_nLanguageOffset = language * 1000;
            details.show();
            QApplication::processEvents();
            uikit::test::expectTextsFit(details, pager ? "pager details" : "details", language);
            if (language == 0 && !pager) shot(&details, "details");
        }
        // The contacts dialog is dropped before the next round changes the host's offset, so that
        // each language is measured on a new one.
        dlg.reset();
    }
}

}}  // namespace
