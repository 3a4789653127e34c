// A data folder of the test's own, the watch's options fixed, every message recorded and
// the details and set name dialogs answered by the test.
#pragma once

#include "TimerDlg.h"

#include <storetesting.h>
#include <uikit/dialogunits.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <platform/codec.h>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace timertest {

using px::test::hex;

// A store file holding no set: the version, four column widths (0: the defaults, fitted
// to the texts; else 110, 70, 110, 125 as a user left them), a default-timer count of 7
// (the editor's own count replaces it) and no sets.
inline std::string noSets(bool widths = true) {
    return hex("01 00") +
           (widths ? hex("6E 00 00 00 46 00 00 00 6E 00 00 00 7D 00 00 00")
                   : hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")) +
           hex("07 00 00 00  00 00");
}

class TimerTest : public px::test::StoreFolderTest {
protected:
    void SetUp() override {
        StoreFolderTest::SetUp();
        TimerstoreInitDLL();
        uikit::DialogUnits::setFixedBase(6, 13);
        editorcommon::setTimerOptionReader([this](int code, int fallback) {
            if (code == 29) return timers;
            if (code == 60) return messageLength;
            return fallback;
        });
    }
    void TearDown() override {
        dlg.reset();
        editorcommon::setTimerOptionReader(nullptr);
        uikit::DialogUnits::clearFixedBase();
        StoreFolderTest::TearDown();
    }

    // Opens the editor on the data folder as the host would.
    timer::CTimerDlg& open(int offset = 0) {
        dlg = std::make_unique<timer::CTimerDlg>(data, 0);
        dlg->m_nLanguageOffset = offset;
        dlg->m_strModeName = "Countdown Timer";
        dlg->m_pSavedFlag = &saved;
        dlg->show();
        QApplication::processEvents();
        return *dlg;
    }
    QTreeWidget* list() const { return dlg->List(); }
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < list()->topLevelItemCount(); ++r) out << list()->topLevelItem(r)->text(c);
        return out;
    }
    void select(std::initializer_list<int> rows) {
        list()->clearSelection();
        for (int r : rows) list()->topLevelItem(r)->setSelected(true);
        if (rows.size()) list()->setCurrentItem(list()->topLevelItem(*rows.begin()), 0, QItemSelectionModel::NoUpdate);
    }
    void chooseSet(int index) {
        dlg->SetCombo()->setCurrentIndex(index);
        dlg->OnSetChosen(index);
    }
    // The details dialog answers OK after edit ran on it.
    void answerDetails(std::function<void(editorcommon::TimerDetailsDialog&)> edit, bool ok = true) {
        dlg->runDetails = [edit, ok](editorcommon::TimerDetailsDialog& d) {
            if (edit) edit(d);
            if (ok) d.accept();
            return ok;
        };
    }
    void answerName(const std::string& name, bool ok = true, std::string* preset = nullptr,
                    std::string* title = nullptr) {
        dlg->runSetName = [=](editorcommon::TimerSetNameDialog& d) {
            if (preset) *preset = px::cp1252::fromQString(d.Edit()->text());
            if (title) *title = d.windowTitle().toStdString();
            d.Edit()->setText(QString::fromStdString(name));
            if (ok) d.accept();
            return ok;
        };
    }

    int timers = 3;
    int messageLength = 9;
    int saved = 0;
    std::unique_ptr<timer::CTimerDlg> dlg;
};

}  // namespace timertest
