// Shared set-up of the contact family's dialog tests: a temporary program folder with
// its ORBISK.INI, a phone book in memory, recorded messages and help calls.
#pragma once

#include <phone/contactfamily.h>

#include <platform/messages.h>
#include <storecommon/addindata.h>
#include <testenv.h>
#include <uikit/dialogunits.h>

#include <QDir>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace phonetest {

// The fixture owns what the dialogs under test point to: the store, the messages and the records
// from contact(). A dialog or item set built on them must therefore be gone before TearDown runs,
// which holds for locals of a test body.
class FamilyTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // A fixed base of 6 by 13 keeps dialog sizes the same whatever fonts the machine has.
        uikit::DialogUnits::setFixedBase(6, 13);
        QDir().mkpath(QString::fromStdString(programDir()));
        messages = std::make_unique<px::ScriptedMessages>();
        // The handler is global and captures this fixture, so TearDown has to take it away before
        // the fixture dies.
        px::family::setHelpHandler([this](QWidget*, int context, int) { helps.push_back(context); });
        store = std::make_unique<CPhoneData>();
    }
    void TearDown() override {
        px::family::setHelpHandler(nullptr);
        messages.reset();
        // Records made by contact() are freed here, so a test must not delete them itself.
        for (CContact* c : contacts) delete c;
        store->m_linkList.clear();
        store.reset();
        uikit::DialogUnits::clearFixedBase();
        TempFolderTest::TearDown();
    }
    std::string ini() const { return programDir() + "ORBISK.INI"; }
    px::family::Variant variant(int offset = 0) {
        // The variant is given the bare store pointer and is of use only until TearDown resets the
        // store.
        return phone::ContactVariant(store.get(), offset, ini());
    }
    CAddInData* addIn(const std::string& name, const std::string& description,
                      CObjectList<CAddInData>* list = nullptr) {
        auto* a = new CAddInData;
        a->m_strName = name;
        a->m_strDescription = description;
        a->m_strLibrary = "/nowhere/" + name + ".so";
        (list ? *list : store->m_availableAddIns).push_back(a);
        return a;
    }
    CContact* contact(const std::string& name) {
        auto* c = new CContact;
        c->m_strDisplayName = name;
        contacts.push_back(c);
        return c;
    }
    std::vector<std::string> texts() const { return messages->texts(); }

    // Runs fn once the modal loop that the next call starts is running.
    static void whenShown(std::function<void()> fn) { QTimer::singleShot(0, std::move(fn)); }

    // The image is returned in any build; a PNG is written only where FAMILY_SHOT_DIR is defined.
    static QImage shot(QWidget* w, const char* name) {
        QImage img = w->grab().toImage();
#ifdef FAMILY_SHOT_DIR
        QDir().mkpath(QStringLiteral(FAMILY_SHOT_DIR));
        img.save(QStringLiteral(FAMILY_SHOT_DIR "/") + QLatin1String(name) + QStringLiteral(".png"));
#endif
        return img;
    }

    std::unique_ptr<px::ScriptedMessages> messages;
    std::unique_ptr<CPhoneData> store;
    std::vector<CContact*> contacts;
    std::vector<int> helps;
};

}  // namespace phonetest
