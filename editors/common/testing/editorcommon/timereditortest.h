// Test support for the two timer editors: a data folder of the test's own, the watch's
// options fixed, every message recorded, the editor opened as the host opens it, and
// its details and set name dialogs answered by the test.
#pragma once

#include <editorcommon/timerseteditor.h>

#include <platform/codec.h>
#include <storetesting.h>
#include <testenv.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace editorcommon::test {

template <class Dialog>
class TimerEditorTest : public px::test::StoreFolderTest {
protected:
    void SetUp() override {
        StoreFolderTest::SetUp();
        uikit::DialogUnits::setFixedBase(6, 13);
        setTimerOptionReader([this](int code, int fallback) {
            if (code == 29) return timers;
            if (code == 60) return messageLength;
            return fallback;
        });
    }
    void TearDown() override {
        dlg.reset();
        setTimerOptionReader(nullptr);
        uikit::DialogUnits::clearFixedBase();
        StoreFolderTest::TearDown();
    }

    // Opens the editor on the data folder as the host would.
    Dialog& open(int offset = 0) {
        dlg = std::make_unique<Dialog>(data, 0);
        dlg->m_nLanguageOffset = offset;
        dlg->m_strModeName = modeName;
        dlg->m_pSavedFlag = &saved;
        dlg->show();
        QApplication::processEvents();
        return *dlg;
    }
    QTreeView* list() const { return dlg->List(); }
    int rowCount() const { return list()->model()->rowCount(); }
    QString cell(int r, int c) const { return list()->model()->index(r, c).data().toString(); }
    bool isRowSelected(int r) const { return list()->selectionModel()->isSelected(list()->model()->index(r, 0)); }
    void setRowSelected(int r, bool selected) {
        list()->selectionModel()->select(list()->model()->index(r, 0),
                                         (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                             QItemSelectionModel::Rows);
    }
    QString headTip(int c) const { return list()->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(); }
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < rowCount(); ++r) out << cell(r, c);
        return out;
    }
    void select(std::initializer_list<int> rows) {
        list()->clearSelection();
        for (int r : rows) setRowSelected(r, true);
        if (rows.size())
            list()->selectionModel()->setCurrentIndex(list()->model()->index(*rows.begin(), 0),
                                                      QItemSelectionModel::NoUpdate);
    }
    void chooseSet(int index) {
        dlg->SetCombo()->setCurrentIndex(index);
        dlg->OnSetChosen(index);
    }
    // The details dialog answers OK (or Cancel) after edit ran on it.
    void answerDetails(std::function<void(TimerDetailsDialog&)> edit, bool ok = true) {
        dlg->runDetails = [edit, ok](TimerDetailsDialog& d) {
            if (edit) edit(d);
            if (ok) d.accept();
            return ok;
        };
    }
    // The set name dialog: what it was preset to and its title, then name typed.
    void answerName(const std::string& name, bool ok = true, std::string* preset = nullptr,
                    std::string* title = nullptr) {
        dlg->runSetName = [=](TimerSetNameDialog& d) {
            if (preset) *preset = px::cp1252::fromQString(d.Edit()->text());
            if (title) *title = d.windowTitle().toStdString();
            d.Edit()->setText(QString::fromStdString(name));
            if (ok) d.accept();
            return ok;
        };
    }
    // Runs check for every language offset, in DejaVu Sans at the sizes desktops set,
    // laid out from that font rather than from the fixed base.
    void forEveryLanguageAndFont(const std::function<void(int offset, const std::string& what)>& check) {
        uikit::DialogUnits::clearFixedBase();
        const QFont saved = QApplication::font();
        for (int points : {9, 10, 11}) {
            QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
            for (int language = 0; language < 5; ++language)
                check(language * 1000, " " + std::to_string(points) + " pt");
        }
        QApplication::setFont(saved);
    }

    // The pages the editor's Help opens from F1, its menu item and its tool-bar button, and
    // from F1 in its details dialog, with the shipped pages in the program folder; a
    // message shown instead is given as "message: " and its text.
    std::vector<std::string> helpPagesOpened() {
        std::filesystem::copy(px::test::binDir() + "/Help", programDir() + "Help",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        std::vector<std::string> opened;
        uikit::setUrlOpener([&opened](const QUrl& url) {
            opened.push_back(url.fileName().toStdString());
            return true;
        });
        const std::size_t before = messages.shown().size();
        QTest::keyClick(dlg.get(), Qt::Key_F1);
        dlg->template findChild<QAction*>(QStringLiteral("help"))->trigger();
        dlg->template findChild<QAction*>(QStringLiteral("helpTool"))->trigger();
        answerDetails([](TimerDetailsDialog& d) {
            d.show();
            QTest::keyClick(&d, Qt::Key_F1);
        }, false);
        dlg->OnNew();
        uikit::setUrlOpener(nullptr);
        for (std::size_t m = before; m < messages.shown().size(); ++m) opened.push_back("message: " + messages.texts()[m]);
        return opened;
    }

    std::string modeName = "Countdown Timer";
    int timers = 3;         // option 29
    int messageLength = 9;  // option 60
    int saved = 0;          // the host's saved flag
    std::unique_ptr<Dialog> dlg;
};

}  // namespace editorcommon::test
