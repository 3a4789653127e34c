// The read-back module's one dialog: after a read-back, the items changed on the watch
// and the workouts; at start-up and on Refresh, what the automatic-import add-ins
// brought. One page per mode, a tab for each page that has something to show; the
// user adds the chosen rows to the mode's store or exports the chosen workouts.
// Depending on the host's options the dialog adds or exports everything itself and is
// never shown.
#pragma once

#include <backread/AutoImport.h>
#include <backread/Gather.h>

#include <chronostore/ChronoWorkout.h>
#include <editorcommon/colorlistview.h>
#include <editorcommon/recordlist.h>
#include <uikit/dynamicdialog.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CCorestore;
class CImportProgressDlg;
class CMain;
class QLabel;
class QPushButton;
class QTabBar;

namespace backread {

// One mode's page: its list and the records its rows stand for (a row's record is the
// index of an item in the vector of the page's type).
struct ReadBackPage {
    const CMain* mode = nullptr;  // the host's
    int type = 0;                 // the mode's type
    int tab = -1;                 // its tab, -1 without one
    bool hasItems = false;        // the gathering listed something
    bool showAnyway = false;      // added or exported unseen, but some rows stayed
    CColorListView* list = nullptr;

    std::vector<ALARM_ITEM> alarms;
    std::vector<_DATEBOOK_IMPORT_ITEM> appointments;
    std::vector<_NOTE_IMPORT_ITEM> notes;
    std::vector<OCCASION_ITEM> occasions;
    std::vector<std::vector<_PHONE_IMPORT_ITEM>> contacts;
    std::vector<std::vector<_SCHEDULE_IMPORT_ITEM>> schedules;
    std::vector<Workout> workouts;
    // On the automatic-import road: the add-in's arrays, which own the texts above.
    ImportedPage imported;

    // The items above in the order the page first lists them, one entry a row; the
    // model's rows point at these entries. A row's cells are made when the view asks for
    // them (most of tens of thousands of rows are never drawn).
    std::vector<int> order;
    px::module::RecordListModel<int>* rows = nullptr;  // the list's
};

// The training-log product's automatic-import folder (its program's folder followed by
// "Data/autoimport", with a trailing '/'), when the product is installed.
std::optional<std::string> trainingLogFolder();

}  // namespace backread

class CReadBackDlg : public cdxCDynamicDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 1000, IDC_TAB = 1001, IDC_ADD = 155, IDC_SPLITS = 1020, IDC_CLOSE = 1014,
        IDC_HELP = 1026, IDC_INSTRUCTION = 50011, IDC_SET_LABEL = 1024, IDC_TYPE_LABEL = 1025,
        IDC_SET_NAME = 1022, IDC_SET_TYPE = 1023, IDC_RED_NOTE = 1055, IDC_FIRST_LIST = 4000,
    };

    // quiet: say nothing when automatic import finds nothing.
    explicit CReadBackDlg(int quiet, QWidget* parent = nullptr);
    ~CReadBackDlg() override;

    // Set by BackreadShow before DoModal.
    int m_nSource = 0;  // non-zero: read from the watch; 0: automatic import
    std::string m_strDataFolder;  // without a trailing separator
    CCorestore* m_pHost = nullptr;

    // Runs the road of the source; false when the dialog ends without showing (nothing
    // to show, or everything added or exported). Then Result() is its result.
    bool Start();
    // Start, then the modal dialog when there is something to show.
    int DoModal();
    int Result() const { return m_nEndResult; }

    bool OnInitDialog() override;

    // The commands.
    void ShowPage(int tab);
    void OnAddToMode();
    void OnShowSplits();
    void OnCtrlTab();
    void OnSelectAll();
    void OnHelpButton();
    void OnContextHelp();

    // What the dialog holds and shows (tests read it).
    int LanguageOffset() const { return m_nLanguageOffset; }
    int AnyItems() const { return m_nAnyItems; }
    const std::string& ExportFolder() const { return m_strExportFolder; }
    std::vector<std::unique_ptr<backread::ReadBackPage>>& Pages() { return pages_; }
    // The page on show, or null.
    backread::ReadBackPage* ShownPage() const;
    QTabBar* TabBar() const { return tab_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* SplitsButton() const { return splits_; }
    QPushButton* CloseButton() const { return close_; }
    QPushButton* HelpButton() const { return help_; }
    QLabel* Instruction() const { return instruction_; }
    QLabel* RedNote() const { return redNote_; }
    QLabel* SetName() const { return setName_; }
    QLabel* SetType() const { return setType_; }
    CImportProgressDlg& ProgressDialog() { return *progress_; }

    // What the dialog asks through; tests answer in place of the user.
    std::function<int(QDialog&)> runDialog;
    // The watch's items; the device link library by default.
    backread::ItemReader reader;

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The roads.
    void readFromWatch();
    void automaticImport();
    void saveBandletDatabases();
    // Pages.
    backread::ReadBackPage& newPage(const CMain* mode, int type);
    void fillWatchPage(backread::ReadBackPage& page);
    void fillImportedPage(backread::ReadBackPage& page, backread::ImportedPage imported);
    void fillRows(backread::ReadBackPage& page);
    bool shownKind(const backread::ReadBackPage& page) const;
    void assignTabs();
    // Adding and exporting the selected rows of a page; false when the command is to stop
    // (the destination dialog was cancelled).
    bool addSelected(backread::ReadBackPage& page);
    bool exportSelected(backread::ReadBackPage& page);
    std::optional<std::string> chooseDestination();
    std::string csvFolder() const;
    void selectAll(backread::ReadBackPage& page);
    void applyButtonRule();
    void endBeforeShown(int result);

    int m_nQuiet;
    int m_nLanguageOffset;
    int m_nAnyItems = 0;
    int m_nEndResult = 0;
    std::string m_strExportFolder;
    CChronoWorkout m_chrono;
    std::unique_ptr<CImportProgressDlg> progress_;
    std::vector<std::unique_ptr<backread::ReadBackPage>> pages_;
    bool building_ = false;

    QTabBar* tab_;
    QPushButton* add_;
    QPushButton* splits_;
    QPushButton* close_;
    QPushButton* help_;
    QLabel* instruction_;
    QLabel* setLabel_;
    QLabel* typeLabel_;
    QLabel* setName_;
    QLabel* setType_;
    QLabel* redNote_;
};
