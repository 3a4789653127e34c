// Shared set-up of the Festo dialog tests: a temporary program and data folder, an
// occasion store file written as a fixture, a host, recorded messages and help calls.
#pragma once

#include <festo/festodlg.h>
#include <festo/occasionfamily.h>

#include <editorcommon/maindialogtest.h>
#include <festostore/Festostore.h>
#include <platform/locale.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace festotest {

struct Occ {
    std::string message;
    int year, month, day;
    int type = 0;
    int recurring = 0;
    int ignoreYear = 0;
};

class FestoTest : public editorcommon::test::MainDialogTest<CFestoDlg> {
public:
    static CFesto* make(const Occ& o) {
        auto* f = new CFesto;
        f->m_strMessage = o.message;
        f->m_dtDate = px::OleDateTime::fromParts(o.year, o.month, o.day);
        f->m_nDay = o.day;
        f->m_nMonth = o.month;
        f->m_nType = o.type;
        f->m_nRecurring = o.recurring;
        f->m_nIgnoreYear = o.ignoreYear;
        f->m_nSend = 1;
        return f;
    }

protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        FestostoreInitDLL();
        setLocale(px::DateOrder::MonthDayYear, "M/d/yy", "/");
        px::family::setHelpHandler([this](QWidget*, int context, int) { helps.push_back(context); });
        host.m_strCurrentModeName = "Occasions";
    }
    void TearDown() override {
        dlg.reset();
        px::family::setHelpHandler(nullptr);
        px::resetLocale();
        MainDialogTest::TearDown();
    }
    static void setLocale(px::DateOrder order, const std::string& pattern, const std::string& separator) {
        px::LocaleInfo info;
        info.order = order;
        info.shortDate = pattern;
        info.dateSeparator = separator;
        px::setFixedLocale(info);
    }
    // Festo.bin in the data folder with these occasions and settings.
    void writeStore(const std::vector<Occ>& occasions, std::function<void(CFestostore&)> settings = {}) {
        CFestostore s;
        s.SetDataPath(data);
        for (const Occ& o : occasions) s.m_occasions.push_back(make(o));
        if (settings) settings(s);
        ASSERT_EQ(s.SaveData(), 1);
        s.FreeMemory();
    }
    // The store file as read back; the store frees its records when the test lets go of it
    // (the store's own destructor leaves that to FreeMemory, as its callers expect).
    std::shared_ptr<CFestostore> readStore() {
        std::shared_ptr<CFestostore> s(new CFestostore, [](CFestostore* p) {
            p->FreeMemory();
            delete p;
        });
        s->SetDataPath(data);
        s->LoadData(1, 0, 0, 0, 0);
        return s;
    }
    // Runs fn once the modal loop that the next call starts is running.
    static void whenShown(std::function<void()> fn) { QTimer::singleShot(0, std::move(fn)); }
    // The modal dialog now shown, waiting for it a little.
    static QWidget* modal() { return QApplication::activeModalWidget(); }

    static QImage shot(QWidget* w, const char* name) {
#ifdef FESTO_SHOT_DIR
        return shotInto(FESTO_SHOT_DIR, w, name);
#else
        return shotInto(nullptr, w, name);
#endif
    }

    std::vector<int> helps;
};

}  // namespace festotest
