// Shared set-up of the contacts dialog tests: a data folder with a phone book written by
// the store, a host, recorded messages and help calls, and the dialog shown offscreen.
#pragma once

#include <phone/phonedlg.h>

#include <corestore/Corestore.h>
#include <dialbook/Dialbook.h>
#include <editorcommon/family.h>
#include <storetesting.h>
#include <uikit/dialogunits.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace phonetest {

struct Person {
    std::string name;
    int send = 1;
    std::string number1{};
    int type1 = 16;
};

class PhoneDlgTest : public px::test::StoreFolderTest {
protected:
    void SetUp() override {
        StoreFolderTest::SetUp();
        DialbookInitDLL();
        uikit::DialogUnits::setFixedBase(6, 13);
        QDir().mkpath(QString::fromStdString(programDir()));
        px::family::setHelpHandler([this](QWidget*, int context, int) { helps.push_back(context); });
        host.m_strCurrentModeName = "Contacts";
        host.m_nCurrentInstance = 0;
        host.m_nLanguageOffset = 0;
    }
    void TearDown() override {
        dlg.reset();
        px::family::setHelpHandler(nullptr);
        uikit::DialogUnits::clearFixedBase();
        StoreFolderTest::TearDown();
    }

    // Writes the phone book of instance 0 with these contacts, in this order.
    void writeBook(const std::vector<Person>& people, int instance = 0) {
        std::vector<CContact*> list;
        for (const Person& p : people) {
            auto* c = new CContact;
            c->m_strDisplayName = p.name;
            c->m_nSend = p.send;
            c->m_phones[0].m_strNumber = p.number1;
            c->m_phones[0].m_nType = p.type1;
            list.push_back(c);
        }
        writeContacts(list, instance);
    }
    // Writes the records (taken over) as the phone book.
    void writeContacts(const std::vector<CContact*>& list, int instance = 0) {
        CPhoneData store;
        store.SetDataPath(data);
        store.m_nInstance = instance;
        for (CContact* c : list) store.m_contactList.push_back(c);
        ASSERT_EQ(store.SaveData(), 1);
        store.FreeMemory();
    }
    // The contacts of the saved phone book, in file order (copies).
    std::vector<CContact> readBook(int instance = 0) {
        CPhoneData store;
        store.SetDataPath(data);
        store.LoadData(instance, 0, 0, 0);
        std::vector<CContact> out;
        for (CContact* c : store.m_contactList) out.push_back(*c);
        store.FreeMemory();
        return out;
    }
    std::vector<std::string> names(const std::vector<CContact>& book) {
        std::vector<std::string> out;
        for (const CContact& c : book) out.push_back(c.m_strDisplayName);
        return out;
    }
    // The list's names as shown.
    std::vector<std::string> listNames() const {
        std::vector<std::string> out;
        for (const CContact* c : dlg->Model().rows()) out.push_back(c->m_strDisplayName);
        return out;
    }

    CPhoneDlg& open(int instance = 0) {
        dlg = std::make_unique<CPhoneDlg>(instance);
        dlg->m_strDataFolder = data;
        dlg->m_pHost = &host;
        dlg->show();
        QApplication::processEvents();
        return *dlg;
    }

    static void whenShown(std::function<void()> fn) { QTimer::singleShot(0, std::move(fn)); }

    static QImage shot(QWidget* w, [[maybe_unused]] const char* name) {
        QImage img = w->grab().toImage();
#ifdef PHONE_SHOT_DIR
        QDir().mkpath(QStringLiteral(PHONE_SHOT_DIR));
        img.save(QStringLiteral(PHONE_SHOT_DIR "/") + QLatin1String(name) + QStringLiteral(".png"));
#endif
        return img;
    }

    CCorestore host;
    std::unique_ptr<CPhoneDlg> dlg;
    std::vector<int> helps;
};

}  // namespace phonetest
