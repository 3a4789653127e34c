// Shared set-up of the Schedule dialog tests: a temporary program and data folder, a
// schedule store file written as a fixture, a host and recorded messages.
#pragma once

#include <schedule/schedulemaindlg.h>

#include <editorcommon/maindialogtest.h>
#include <planstore/Planstore.h>
#include <platform/locale.h>
#include <platform/oledate.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace scheduletest {

// The tests' clock and calendar: 24 hours with a leading zero, dates as M/d/yyyy.
inline void fixTestLocale() {
    px::LocaleInfo locale;
    locale.hours24 = true;
    locale.leadingZero = true;
    locale.shortDate = "M/d/yyyy";
    px::setFixedLocale(locale);
}

struct Sched {
    std::string name;
    int entries = 1;
    int send = 1;
};

struct Set {
    std::string name;
    int type = 3;
    int send = 0;
    std::vector<Sched> schedules;
    std::string label = "LABEL";
};

class ScheduleTest : public editorcommon::test::MainDialogTest<CScheduleMainDlg> {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        PlanstoreInitDLL();
        host.m_strCurrentModeName = "Schedules";
    }
    static CSchGroup* makeGroup(const Sched& s, std::uint16_t id) {
        auto* g = new CSchGroup;
        g->m_strName = s.name;
        g->m_nID = id;
        g->m_nSend = s.send;
        for (int i = 0; i < s.entries; ++i) {
            auto* item = new CSchItem;
            item->m_strMessage = s.name + " " + std::to_string(i);
            item->m_dtDateTime = px::OleDateTime::fromParts(2024, 3, 1 + i);
            item->m_nIndex = static_cast<std::uint16_t>(i);
            g->m_entries.push_back(item);
        }
        return g;
    }
    // schedule.bin in the data folder with these sets; widths go in the settings.
    void writeStore(const std::vector<Set>& sets, std::function<void(CPlanstore&)> settings = {}) {
        CPlanstore s;
        s.SetDataPath(data);
        int number = 0;
        for (const Set& set : sets) {
            auto* l = new CSchList;
            l->m_strName = set.name;
            l->m_nType = set.type;
            l->m_nSend = set.send;
            l->m_strMemberDescription = set.label;
            l->m_nSetNumber = number++;
            std::uint16_t id = 1;
            for (const Sched& g : set.schedules) l->m_schedules.push_back(makeGroup(g, id++));
            s.m_scheduleSets.push_back(l);
        }
        if (settings) settings(s);
        ASSERT_EQ(s.SaveData(), 1);
        s.FreeMemory();
    }
    std::unique_ptr<CPlanstore> readStore() {
        auto s = std::make_unique<CPlanstore>();
        s->SetDataPath(data);
        s->LoadData(0, 0, 0, 0);
        return s;
    }
    // Runs fn on the modal dialog that the next call opens, once it is shown.
    template <typename D>
    static void onModal(std::function<void(D&)> fn) {
        QTimer::singleShot(0, [fn] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            fn(*static_cast<D*>(d));
        });
    }

    // Runs fn on the modal dialog of type D as soon as one is up; for dialogs that open
    // one after another.
    template <typename D>
    static void whenModal(std::function<void(D&)> fn) {
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, fn] {
            if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                fn(*d);
            }
        });
        timer->start();
    }

    static QImage shot(QWidget* w, const char* name) {
#ifdef SCHEDULE_SHOT_DIR
        return shotInto(SCHEDULE_SHOT_DIR, w, name);
#else
        return shotInto(nullptr, w, name);
#endif
    }
};

}  // namespace scheduletest
