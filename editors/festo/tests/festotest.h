// Shared set-up of the Festo dialog tests: a temporary program and data folder, an
// occasion store file written as a fixture, a host, recorded messages and help calls.
#pragma once

#include <festo/festodlg.h>
#include <festo/occasionfamily.h>

#include <corestore/Corestore.h>
#include <festostore/Festostore.h>
#include <platform/locale.h>
#include <platform/messages.h>
#include <testenv.h>
#include <uikit/dialogunits.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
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

class FestoTest : public px::test::TempFolderTest {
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
        TempFolderTest::SetUp();
        FestostoreInitDLL();
        uikit::DialogUnits::setFixedBase(6, 13);
        QDir().mkpath(QString::fromStdString(programDir()));
        data = dir().path() + "data";
        QDir().mkpath(QString::fromStdString(data));
        setLocale(px::DateOrder::MonthDayYear, "M/d/yy", "/");
        messages = std::make_unique<px::ScriptedMessages>();
        px::family::setHelpHandler([this](QWidget*, int context, int) { helps.push_back(context); });
        host.m_strCurrentModeName = "Occasions";
        host.m_nCurrentInstance = 0;
        host.m_nLanguageOffset = 0;
    }
    void TearDown() override {
        dlg.reset();
        px::family::setHelpHandler(nullptr);
        messages.reset();
        px::resetLocale();
        uikit::DialogUnits::clearFixedBase();
        TempFolderTest::TearDown();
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
    // The store file as read back.
    std::unique_ptr<CFestostore> readStore() {
        auto s = std::make_unique<CFestostore>();
        s->SetDataPath(data);
        s->LoadData(1, 0, 0, 0, 0);
        return s;
    }
    CFestoDlg& open() {
        dlg = std::make_unique<CFestoDlg>(data, 0);
        dlg->m_pHost = &host;
        dlg->show();
        return *dlg;
    }
    std::vector<std::string> texts() const { return messages->texts(); }

    // Runs fn once the modal loop that the next call starts is running.
    static void whenShown(std::function<void()> fn) { QTimer::singleShot(0, std::move(fn)); }
    // The modal dialog now shown, waiting for it a little.
    static QWidget* modal() { return QApplication::activeModalWidget(); }

    static QImage shot(QWidget* w, const char* name) {
        QImage img = w->grab().toImage();
#ifdef FESTO_SHOT_DIR
        QDir().mkpath(QStringLiteral(FESTO_SHOT_DIR));
        img.save(QStringLiteral(FESTO_SHOT_DIR "/") + QLatin1String(name) + QStringLiteral(".png"));
#endif
        return img;
    }

    std::string data;
    CCorestore host;
    std::unique_ptr<px::ScriptedMessages> messages;
    std::vector<int> helps;
    std::unique_ptr<CFestoDlg> dlg;
};

}  // namespace festotest
