// The imported-data dialog over contact items: rows, red names, Add to Mode and parts.
#include "dialogtest.h"

#include <editorcommon/importdatadlg.h>
#include <editorcommon/recordselection.h>
#include <platform/ini.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

namespace { namespace PX_UNIT_ID {

using phonetest::FamilyTest;

// Items built the way an add-in hands them over.
struct Items {
    std::vector<_PHONE_IMPORT_ITEM> items;
    std::vector<std::string> keep;  // the texts the items point into
    // Appends one item whose text fields point into keep. An empty text is skipped, which leaves a
    // null pointer and a length of zero.
    void add(const std::string& name, const std::string& number, const std::string& key = {},
             int partCount = 1, int part = 0) {
        // Growing the vector would move the strings and leave earlier items with dangling
        // pointers. The room for 1000 is reserved once, later calls changing nothing; as an item
        // takes at most three texts, it lasts for 333 items.
        keep.reserve(1000);
        _PHONE_IMPORT_ITEM it{};
        auto text = [&](char*& p, int& len, const std::string& s) {
            if (s.empty()) return;
            keep.push_back(s);
            p = keep.back().data();
            len = static_cast<int>(s.size());
        };
        text(it.name, it.nameLength, name);
        text(it.number1, it.number1Length, number);
        text(it.externalId, it.externalIdLength, key);
        it.partCount = partCount;
        // The zero-based part number travels in sourceId, next to the number of parts.
        it.sourceId = part;
        items.push_back(it);
    }
};

class ImportDataTest : public FamilyTest {
protected:
    std::vector<std::string> rows(const CImportDataDlg& dlg) const {
        std::vector<std::string> out;
        for (int r = 0; r < dlg.List()->RowCount(); ++r) out.push_back(dlg.List()->Text(r, 0).toStdString());
        return out;
    }
    // Reads the first number of each contact only; a test whose contacts hold several has to walk
    // the phones itself.
    std::vector<std::string> storeNumbers() const {
        std::vector<std::string> out;
        for (const CContact* c : store->m_contactList) out.push_back(c->m_phones[0].m_strNumber);
        return out;
    }
};

TEST_F(ImportDataTest, RowsSortedRedAndAdded) {
    Items in;
    in.add("bob", "1");
    in.add(std::string(101, 'x'), "2");
    in.add(std::string(100, 'y'), "3");
    in.add("", "4");
    in.add("Al", "5");
    // The final 100 is the longest name allowed. The names of 101 and 100 characters above lie on
    // either side of it: the first is red, the second is not.
    phone::ContactImportedItems items(store.get(), in.items.data(), static_cast<int>(in.items.size()), 100);
    CImportDataDlg dlg(variant(), &items);
    int result = 0;
    // Queued before exec(), which blocks until the Escape at the end of this step closes the
    // dialog.
    whenShown([&] {
        EXPECT_EQ(rows(dlg), (std::vector<std::string>{"<None>", "Al", "bob", std::string(101, 'x'),
                                                       std::string(100, 'y')}));
        EXPECT_FALSE(dlg.List()->IsRed(0, 0));  // "<None>" never
        EXPECT_TRUE(dlg.List()->IsRed(3, 0));   // 101 characters
        EXPECT_FALSE(dlg.List()->IsRed(4, 0));  // exactly 100
        EXPECT_FALSE(dlg.AddButton()->isEnabled());
        // Ctrl+A in the list selects every row and enables Add to Mode.
        QTest::keyClick(dlg.List(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(px::module::selectedRowCount(dlg.List()), 5);
        EXPECT_TRUE(dlg.AddButton()->isEnabled());
        dlg.List()->clearSelection();
        for (int r : {1, 2})  // Al, bob
            dlg.List()->selectionModel()->select(dlg.List()->model()->index(r, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        shot(&dlg, "imported_data");
        dlg.AddButton()->click();
        // Added rows leave the list, five less two, and the selection goes with them, so the
        // button is off again.
        EXPECT_EQ(rows(dlg).size(), 3u);
        EXPECT_FALSE(dlg.AddButton()->isEnabled());
        // A keyboard move selects a row but does not enable Add to Mode; a click does.
        dlg.List()->setFocus();
        QTest::keyClick(dlg.List(), Qt::Key_Down);
        EXPECT_FALSE(dlg.AddButton()->isEnabled());
        // visualRect() answers in the viewport's coordinates, and an item view takes its mouse
        // events there, so the click goes to the viewport and not to the list.
        const QRect r = dlg.List()->visualRect(dlg.List()->model()->index(0, 0));
        QTest::mouseClick(dlg.List()->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_TRUE(dlg.AddButton()->isEnabled());
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    result = dlg.exec();
    // Escape after adding still ends with 1, the value of QDialog::Accepted.
    EXPECT_EQ(result, 1);
    // Two contacts were added, yet this is 1: it tells that something was added, not how many.
    EXPECT_EQ(dlg.m_nAdded, 1);
    EXPECT_EQ(storeNumbers().size(), 2u);
    // Closing keeps the window's placement in its own section.
    EXPECT_EQ(px::ini::getString(ini(), "ContactImportDataDlg", "(valid)", ""), "1");
}

TEST_F(ImportDataTest, PartsFollowTheirFirstPart) {
    Items in;
    // The parts arrive as 2, 0, 1 under one key. The list shows a single "Ann" for the three, and
    // adding that row brings in all their numbers.
    in.add("Ann", "3", "k1", 3, 2);
    in.add("Ann", "1", "k1", 3, 0);
    in.add("Ann", "2", "k1", 3, 1);
    in.add("Bo", "9", "", 0, 0);               // part count 0: alone
    // Trusting this count would run far beyond the six items, so the search for further parts has
    // to end with the array.
    in.add("Cy", "7", "k2", 0x7FFFFFFF, 0);    // a part count past the array: bounded
    in.add("Cy", "8", "k2", 0x7FFFFFFF, 1);
    phone::ContactImportedItems items(store.get(), in.items.data(), static_cast<int>(in.items.size()), 100);
    CImportDataDlg dlg(variant(), &items);
    whenShown([&] {
        EXPECT_EQ(rows(dlg), (std::vector<std::string>{"Ann", "Bo", "Cy"}));
        dlg.OnSelectAll();
        dlg.AddButton()->click();
        EXPECT_EQ(dlg.List()->RowCount(), 0);
        dlg.CloseButton()->click();
    });
    EXPECT_EQ(dlg.exec(), 1);
    std::vector<std::string> numbers;
    for (const CContact* c : store->m_contactList)
        for (const auto& p : c->m_phones)
            if (!p.m_strNumber.empty()) numbers.push_back(p.m_strNumber);
    // Sorted because the test asks that no part is lost, not in which contact or order the numbers
    // arrive.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "7", "8", "9"}));
}

TEST_F(ImportDataTest, BrokenArraysGiveNoRows) {
    Items in;
    in.add("Ann", "1");
    struct Case {
        _PHONE_IMPORT_ITEM* items;
        int count;
    };
    // A null array with a count, a negative count and a zero count must each be taken as empty,
    // without the array being read.
    for (const Case c : {Case{nullptr, 5}, Case{in.items.data(), -3}, Case{in.items.data(), 0}}) {
        phone::ContactImportedItems items(store.get(), c.items, c.count, 100);
        EXPECT_TRUE(items.Rows().empty());
        items.Add(0);  // out of range: nothing
    }
    EXPECT_TRUE(store->m_contactList.empty());

    _PHONE_IMPORT_ITEM lengthOnly{};
    // The text pointer stays null, so the length must not be believed; the item still gets a row,
    // shown as "<None>".
    lengthOnly.nameLength = 7;  // a length and no text
    lengthOnly.partCount = 1;
    phone::ContactImportedItems items(store.get(), &lengthOnly, 1, 100);
    CImportDataDlg dlg(variant(), &items);
    whenShown([&] {
        EXPECT_EQ(rows(dlg), std::vector<std::string>{"<None>"});
        dlg.HelpButton()->click();
        dlg.CloseButton()->click();
    });
    EXPECT_EQ(dlg.exec(), 1);
    // The context number was recorded by the handler that SetUp installed; one click on Help gives
    // one entry.
    EXPECT_EQ(helps, std::vector<int>{6});
}

}}  // namespace
using PX_UNIT_ID::ImportDataTest;
