// Shared set-up of the Note module's tests: a temporary program folder with its
// ORBISK.INI, a data folder with a note store, recorded messages and help calls, and
// a host as the program gives it.
#pragma once

#include <note/notedlg.h>
#include <note/notedetailsdlg.h>

#include <corestore/Corestore.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>
#include <uikit/dialogunits.h>

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>
#include <QTreeView>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace notetest {

// Answers the modal dialogs that open, one step each in order: a step runs once a modal
// window other than the last one handled is active. Steps may open further dialogs.
class ModalScript {
public:
    using Step = std::function<void(QWidget*)>;
    void then(Step step) {
        steps_.push_back(std::move(step));
        if (!polling_) {
            polling_ = true;
            QTimer::singleShot(0, &context_, [this] { poll(); });
        }
    }
    bool done() const { return steps_.empty(); }
    ~ModalScript() { steps_.clear(); }

private:
    void poll() {
        if (steps_.empty()) {
            polling_ = false;
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        // A download's progress window is modal while it lasts, but it is not a dialog a
        // step answers: wait for what comes after it.
        if (qobject_cast<QProgressDialog*>(w)) {
            QTimer::singleShot(10, &context_, [this] { poll(); });
            return;
        }
        if (w && w != last_) {
            last_ = w;
            Step step = std::move(steps_.front());
            steps_.pop_front();
            QTimer::singleShot(10, &context_, [this] { poll(); });
            step(w);
            return;
        }
        if (++tries_ > 500) {  // five seconds without the dialog: give up, close what is open
            steps_.clear();
            if (w) w->close();
            polling_ = false;
            return;
        }
        QTimer::singleShot(10, &context_, [this] { poll(); });
    }
    // Timers still pending when the script goes are dropped with it.
    QObject context_;
    std::deque<Step> steps_;
    QWidget* last_ = nullptr;
    bool polling_ = false;
    int tries_ = 0;
};

class NoteTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        uikit::DialogUnits::setFixedBase(6, 13);
        std::filesystem::create_directories(programDir());
        std::filesystem::create_directories(dataDir());
        messages = std::make_unique<px::ScriptedMessages>();
        px::family::setHelpHandler([this](QWidget*, int context, int) { helps.push_back(context); });
        NotestoreInitDLL();
        host.m_strCurrentModeName = "Notes";
        host.m_nCurrentInstance = 0;
        host.m_nLanguageOffset = 0;
    }
    void TearDown() override {
        px::family::setHelpHandler(nullptr);
        messages.reset();
        uikit::DialogUnits::clearFixedBase();
        TempFolderTest::TearDown();
    }
    std::string dataDir() const { return dir().path() + "data"; }
    std::string ini() const { return programDir() + "ORBISK.INI"; }

    struct NoteSpec {
        std::string text;
        int send = 1;
        int ordinal = 0;  // 0: numbered in order from 1
        std::string key{};
    };
    // Writes the store file of instance 0 with these notes and unused entries.
    void writeNotes(const std::vector<NoteSpec>& notes, int unused = 10) {
        CNotestore s;
        s.SetDataPath(dataDir());
        s.m_nInstance = 0;
        int n = 1;
        for (const NoteSpec& wanted : notes) {
            auto* note = new CNote;
            note->m_strText = wanted.text;
            note->m_nSend = wanted.send;
            note->m_nOrdinal = wanted.ordinal ? wanted.ordinal : n;
            note->m_strImportKey = wanted.key;
            ++n;
            s.m_noteList.push_back(note);
        }
        s.m_nUnusedEntries = unused;
        ASSERT_EQ(s.SaveData(), 1);
        s.FreeMemory();
    }
    struct Stored {
        std::vector<CNote> notes;
        int unused = 0;
    };
    Stored readNotes() {
        CNotestore s;
        s.SetDataPath(dataDir());
        s.LoadData(0, 0, 0, 0, 0);
        Stored out;
        for (const CNote* n : s.m_noteList) out.notes.push_back(*n);
        out.unused = s.m_nUnusedEntries;
        s.FreeMemory();
        return out;
    }

    std::unique_ptr<CNoteDlg> open() {
        auto d = std::make_unique<CNoteDlg>(dataDir(), host.m_nCurrentInstance);
        d->SetHost(&host);
        d->show();
        return d;
    }
    static std::vector<std::string> texts(CNoteDlg& d) {
        std::vector<std::string> out;
        for (int i = 0; i < d.RowCount(); ++i) out.push_back(d.NoteAt(i)->m_strText);
        return out;
    }
    static void select(CNoteDlg& d, std::vector<int> rows, int focus = -1) {
        QTreeView* l = d.List();
        QItemSelectionModel* selection = l->selectionModel();
        l->clearSelection();
        if (focus < 0 && !rows.empty()) focus = rows.front();
        if (focus >= 0) selection->setCurrentIndex(l->model()->index(focus, 0), QItemSelectionModel::NoUpdate);
        for (int r : rows)
            selection->select(l->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static QString cell(const CNoteDlg& d, int row, int column, int role = Qt::DisplayRole) {
        return d.List()->model()->index(row, column).data(role).toString();
    }
    static bool chosen(const CNoteDlg& d, int row) {
        return d.List()->selectionModel()->isSelected(d.List()->model()->index(row, 0));
    }
    static int focused(const CNoteDlg& d) { return d.List()->currentIndex().row(); }
    static QRect rowRect(const CNoteDlg& d, int row) { return d.List()->visualRect(d.List()->model()->index(row, 0)); }

    CCorestore host;
    std::unique_ptr<px::ScriptedMessages> messages;
    std::vector<int> helps;
};

}  // namespace notetest
