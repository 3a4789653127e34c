#include "pendix/MainDlg.h"

#include "pendix/ModeKinds.h"
#include "pendix/modules.h"
#include "pendix/parts.h"
#include "pendix/strings.h"

#include <Lorx.h>
#include <alarmstore/Alarmstore.h>
#include <chronostore/Chronostore.h>
#include <datebookstore/Datebookstore.h>
#include <daytimestore/Daytimestore.h>
#include <dialbook/Dialbook.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <optionstore/Optionstore.h>
#include <planstore/Planstore.h>
#include <repeaterstore/RepeaterData.h>
#include <repeaterstore/Repeaterstore.h>
#include <timerstore/TimerData.h>
#include <timerstore/Timerstore.h>

#include <uikit/controlid.h>
#include <uikit/help.h>

#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/language.h>
#include <platform/lockfile.h>
#include <platform/messages.h>
#include <platform/module.h>
#include <platform/paths.h>
#include <platform/registry.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace { namespace PX_UNIT_ID {

// Start-up timed from outside (bench/pendix): with PENDIX_EXIT_WHEN_PAINTED set in its
// environment, the window writes "painted" and a newline to the standard output once
// it has been painted after its start-up, then closes as on File Close.
class ExitWhenPainted : public QObject {
public:
    explicit ExitWhenPainted(QDialog* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            seen_ = true;
            // After the paint has reached the screen's buffer.
            QMetaObject::invokeMethod(
                this,
                [w = window_] {
                    std::fputs("painted\n", stdout);
                    std::fflush(stdout);
                    w->done(QDialog::Rejected);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QDialog* window_;
    bool seen_ = false;
};

// Where the window's parts sit, in pixels of the client area.
const QRect kMemoryMeterRect(329, 381, 449 - 329, 400 - 381);
const QRect kModeListRect(10, 63, 310 - 10, 400 - 63);
// Wide enough for the longest language's label in the larger desktop fonts.
const QRect kMemoryLabelRect(320, 364, 150, 20);
// The line under the time on the watch's display in the background picture (its face is
// centred at 500, 206); the picture leaves it blank for the mode's name in the user's language.
const QRect kWatchFaceLineRect(446, 214, 108, 20);

// The mode images in the order of the mode types 0 to 11, then the picture of a Bandlet
// or periodic task without an icon of its own.
const unsigned kModeIconIds[] = {301, 293, 300, 294, 302, 299, 290, 292, 296, 298, 295, 297, 303};
// Not set, set, always set.
const unsigned kCheckIconIds[] = {240, 239, 304};

struct ButtonSkin {
    int id;
    unsigned olvari[4];
    unsigned pacefield[4];
    QPoint pos;
};
// Normal, pressed, focused and disabled pictures, and the place of each button.
const ButtonSkin kButtons[] = {
    {CMainDlg::IDC_MOVE_UP, {407, 406, 408, 409}, {507, 506, 508, 509}, {314, 62}},
    {CMainDlg::IDC_MOVE_DOWN, {411, 410, 412, 413}, {511, 510, 512, 513}, {314, 103}},
    {CMainDlg::IDC_ADD, {403, 402, 404, 405}, {503, 502, 504, 505}, {314, 144}},
    {CMainDlg::IDC_EDIT, {415, 414, 416, 417}, {515, 514, 516, 517}, {314, 185}},
    {CMainDlg::IDC_REFRESH, {423, 422, 424, 435}, {523, 522, 524, 535}, {314, 226}},
    {CMainDlg::IDC_SEND, {419, 418, 420, 421}, {519, 518, 520, 521}, {514, 370}},
};

constexpr const char* kPacefield = "Pacefield";
constexpr const char* kOutlookKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE";

QString q(const std::string& cp1252) { return px::cp1252::toQString(cp1252); }

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}}  // namespace

CMainDlg::CMainDlg(QWidget* parent) : CSkinDialog(parent), m_Resources(":/pendix") {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_nRebroadcastPending = 0;
    m_hIcon = uikit::loadResourceImage(101u);
    CreateControls();
    m_RebroadcastTimer.setInterval(50);
    connect(&m_RebroadcastTimer, &QTimer::timeout, this, &CMainDlg::OnRebroadcastTimer);
    qApp->installEventFilter(this);
}

CMainDlg::~CMainDlg() {
    qApp->removeEventFilter(this);
    if (initialised_ && !destroyed_) DestroyWindow();
}

// The dialog template: every control with its number, texts set at initialisation.
void CMainDlg::CreateControls() {
    m_MenuBar = new QMenuBar(this);
    m_MenuBar->setNativeMenuBar(false);
    m_MenuBar->setStyleSheet(QStringLiteral(
        "QMenuBar { background: transparent; color: white; }"
        "QMenuBar::item { background: transparent; padding: 3px 8px; }"
        "QMenuBar::item:selected { background: rgba(255, 255, 255, 70); }"));
    auto add = [this](QMenu* menu, int id) {
        QAction* a = menu->addAction(QString());
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_MenuItems[id] = a;
    };
    m_FileMenu = m_MenuBar->addMenu(QString());
    add(m_FileMenu, ID_FILE_EDIT);
    m_FileMenu->addSeparator();
    add(m_FileMenu, ID_FILE_SEND);
    m_FileMenu->addSeparator();
    add(m_FileMenu, ID_FILE_REFRESH);
    m_FileMenu->addSeparator();
    add(m_FileMenu, ID_FILE_PROPERTIES);
    m_FileMenu->addSeparator();
    add(m_FileMenu, ID_FILE_CLOSE);
    // The menu opening greys what needs a selected mode.
    connect(m_FileMenu, &QMenu::aboutToShow, this, [this] {
        const bool selected = m_ModeList->GetSelectedRow() >= 0;
        m_MenuItems[ID_FILE_EDIT]->setEnabled(selected);
        m_MenuItems[ID_FILE_PROPERTIES]->setEnabled(selected);
    });
    QMenu* tools = m_MenuBar->addMenu(QString());
    add(tools, ID_TOOLS_ADD);
    tools->addSeparator();
    add(tools, ID_TOOLS_OPTIONS);
    QMenu* help = m_MenuBar->addMenu(QString());
    add(help, ID_HELP_SOFTWARE);
    add(help, ID_HELP_WATCH);
    help->addSeparator();
    add(help, ID_HELP_SUPPORT);
    help->addSeparator();
    m_WebMenu = help->addMenu(QString());
    add(m_WebMenu, ID_HELP_WEB_HOME);
    add(m_WebMenu, ID_HELP_WEB_UPDATES);
    help->addSeparator();
    add(help, ID_HELP_ABOUT);

    m_MemoryLabel = new QLabel(this);
    uikit::setControlId(m_MemoryLabel, IDC_MEMORY_LABEL);
    QPalette white = m_MemoryLabel->palette();
    white.setColor(QPalette::WindowText, QColor(255, 255, 255));
    m_MemoryLabel->setPalette(white);

    m_WatchFaceLine = new QLabel(this);
    m_WatchFaceLine->setAlignment(Qt::AlignCenter);
    QFont lcd(QStringLiteral("DejaVu Sans Mono"));
    lcd.setPixelSize(12);
    lcd.setBold(true);
    m_WatchFaceLine->setFont(lcd);
    QPalette display = m_WatchFaceLine->palette();
    display.setColor(QPalette::WindowText, QColor(30, 36, 28));
    m_WatchFaceLine->setPalette(display);

    m_MemoryMeter = new CPercentBar(this);
    uikit::setControlId(m_MemoryMeter, IDC_MEMORY_METER);

    m_ModeList = new CModeListCtrl(this);
    uikit::setControlId(m_ModeList, IDC_MODE_LIST);
    connect(m_ModeList, &CModeListCtrl::rowSelected, this, &CMainDlg::UpdateButtons);
    connect(m_ModeList, &CModeListCtrl::orderChanged, this, [this] { SaveModeOrder(); });
    connect(m_ModeList, &CModeListCtrl::clicked, this, &CMainDlg::OnListClicked);
    connect(m_ModeList, &CModeListCtrl::doubleClicked, this, &CMainDlg::OnListDoubleClicked);
    connect(m_ModeList, &CModeListCtrl::rightClicked, this, &CMainDlg::OnListRightClicked);
    connect(m_ModeList, &CModeListCtrl::keyDown, this, &CMainDlg::OnListKeyDown);

    auto button = [this](CHoverButton*& b, int id) {
        b = new CHoverButton(this);
        uikit::setControlId(b, id);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    };
    button(m_MoveUp, IDC_MOVE_UP);
    button(m_MoveDown, IDC_MOVE_DOWN);
    button(m_Add, IDC_ADD);
    button(m_Edit, IDC_EDIT);
    button(m_Refresh, IDC_REFRESH);
    button(m_Send, IDC_SEND);
    QPalette sendInk = m_Send->palette();
    sendInk.setColor(QPalette::ButtonText, QColor(255, 255, 255));
    m_Send->setPalette(sendInk);
}

CHoverButton& CMainDlg::Button(int id) {
    switch (id) {
    case IDC_MOVE_UP: return *m_MoveUp;
    case IDC_MOVE_DOWN: return *m_MoveDown;
    case IDC_ADD: return *m_Add;
    case IDC_EDIT: return *m_Edit;
    case IDC_REFRESH: return *m_Refresh;
    default: return *m_Send;
    }
}

QAction* CMainDlg::MenuItem(int id) const {
    auto it = m_MenuItems.find(id);
    return it == m_MenuItems.end() ? nullptr : it->second;
}

std::string CMainDlg::Text(int id) const { return pendix::LoadString(id, m_nLanguageOffset); }

void CMainDlg::ShowProgramMessage(int id) {
    px::showMessage(Text(id), m_strTitle, px::MsgButtons::Ok, px::MsgIcon::Information, static_cast<QWidget*>(this));
}

// ---- start-up ----------------------------------------------------------------------------------

int CMainDlg::GetLanguageOffset() { return px::languageOffset(px::skinOf(px::paths::programFolder())); }

std::string CMainDlg::GetDefaultDataPath() { return px::paths::programFolder() + "Data/"; }

bool CMainDlg::CreateDirectoryPath(const std::string& path) {
    if (path.empty()) return false;
    // Something that is not a folder cannot hold the data files.
    if (px::paths::exists(path)) return px::paths::isDirectory(path);
    return px::paths::makeDirs(path) && px::paths::isDirectory(path);
}

int CMainDlg::DoModal() {
    setAttribute(Qt::WA_ShowModal, true);
    OnInitDialog();
    if (destroyed_) return result();
    return exec();
}

bool CMainDlg::OnInitDialog() {
    if (initialised_) return true;
    initialised_ = true;

    m_nLanguageId = static_cast<unsigned short>(pendix::kLanguageId);
    m_nLanguageOffset = GetLanguageOffset();

    m_strTitle = m_Lingua.GetResString(10001, m_nLanguageOffset);
    setWindowTitle(PX_UNIT_ID::q(m_strTitle));
    LorxSetAppTitle(m_strTitle.c_str());

    m_Send->setText(PX_UNIT_ID::q(Text(pendix::IDS_SEND)));

    m_strProgramPath = m_Lingua.GetDefaultEXEPath();
    m_strIniPath = m_strProgramPath + "ORBISK.INI";

    // A data folder inside the program folder is kept relative to it, so a copied or
    // moved program folder uses the data it carries.
    m_strDataPathSetting = px::ini::getString(m_strIniPath, "Main", "DataPath", "", 260);
    std::string dataPath = m_strDataPathSetting.empty() ? GetDefaultDataPath()
                                                        : px::paths::besideProgramLoaded(
                                                              px::paths::normalize(m_strDataPathSetting));
    if (!dataPath.empty() && dataPath.back() == '/') dataPath.pop_back();
    // An absolute path written by an earlier program folder cannot be told from one the
    // user chose while it exists, so it is kept. When the Data folder and the folder
    // that held it are both gone (the program folder was moved), the program takes the
    // Data folder it carries instead of making an empty one where it used to be; the
    // setting itself stays as the user left it.
    const std::string ownData = px::paths::withoutSlash(GetDefaultDataPath());
    const bool outside = px::paths::besideProgramStored(dataPath) == dataPath;
    const bool ownDataKept = outside && px::paths::fileName(dataPath) == "Data" && !px::paths::exists(dataPath) &&
                             !px::paths::exists(px::paths::parent(dataPath)) && px::paths::isDirectory(ownData);
    if (ownDataKept) dataPath = ownData;
    m_strDataPath = dataPath;
    if (!ownDataKept) m_strDataPathSetting = px::paths::besideProgramStored(m_strDataPath);

    if (!CreateDirectoryPath(m_strDataPath)) {
        showNormal();
        ShowProgramMessage(pendix::IDS_DATAPATH_ERROR);
        endedAtStart_ = true;
        done(QDialog::Rejected);
        return true;
    }
    if (!LockDataFolder()) {
        // The single-instance lock lies in the runtime folder, which differs between
        // sessions; two programs on one data folder would overwrite each other's saves.
        showNormal();
        ShowProgramMessage(pendix::IDS_DATA_IN_USE);
        dataInUse_ = true;
        endedAtStart_ = true;
        done(QDialog::Rejected);
        return true;
    }

    // The client area the skin is drawn for; the frame makes up the rest of 640 x 450.
    setFixedSize(CSkinDialog::kSkinWidth, CSkinDialog::kSkinHeight);
    move(0, 0);
    m_MemoryMeter->setGeometry(PX_UNIT_ID::kMemoryMeterRect);

    SetMenuTexts();
    // The menu lies in the skin's top band, above the brand's name.
    m_MenuBar->setGeometry(0, 0, width(), m_MenuBar->sizeHint().height());

    OptionstoreInitDLL();
    DialbookInitDLL();
    AlarmstoreInitDLL();
    DaytimestoreInitDLL();
    DatebookstoreInitDLL();
    FestostoreInitDLL();
    NotestoreInitDLL();
    TimerstoreInitDLL();
    RepeaterstoreInitDLL();
    PlanstoreInitDLL();
    CorestoreInitDLL();

    m_Corestore.SetDataPath(m_strDataPath);
    m_Corestore.LoadData(m_nLanguageOffset);
    m_bLoaded = true;

    setWindowIcon(QIcon(QPixmap::fromImage(m_hIcon)));

    m_ModeList->SetLanguageOffset(m_nLanguageOffset);

    m_ModeImages.clear();
    for (unsigned id : PX_UNIT_ID::kModeIconIds) m_ModeImages.push_back(uikit::loadResourceImage(id));
    m_nModeImageCount = static_cast<int>(m_ModeImages.size());
    m_ModeList->SetImageList(&m_ModeImages);
    m_CheckImages.clear();
    for (unsigned id : PX_UNIT_ID::kCheckIconIds) m_CheckImages.push_back(uikit::loadResourceImage(id));
    m_ModeList->SetCheckImages(m_CheckImages);

    m_ModeList->setGeometry(PX_UNIT_ID::kModeListRect);

    QTreeWidgetItem* headerItem = m_ModeList->headerItem();
    headerItem->setText(CModeListCtrl::ColInWatch, PX_UNIT_ID::q(Text(pendix::IDS_COLUMN_IN_WATCH)));
    headerItem->setText(CModeListCtrl::ColMode, PX_UNIT_ID::q(Text(pendix::IDS_COLUMN_MODE)));
    headerItem->setText(CModeListCtrl::ColSendData, PX_UNIT_ID::q(Text(pendix::IDS_COLUMN_SEND_DATA)));
    headerItem->setTextAlignment(CModeListCtrl::ColInWatch, Qt::AlignCenter);
    headerItem->setTextAlignment(CModeListCtrl::ColMode, Qt::AlignLeft | Qt::AlignVCenter);
    headerItem->setTextAlignment(CModeListCtrl::ColSendData, Qt::AlignRight | Qt::AlignVCenter);
    m_ModeList->setColumnWidth(CModeListCtrl::ColInWatch, 55);
    m_ModeList->setColumnWidth(CModeListCtrl::ColMode, 161);
    m_ModeList->setColumnWidth(CModeListCtrl::ColSendData, 58);
    m_ModeList->SetupFonts();

    FillModeList();

    ChooseSkin();
    for (const PX_UNIT_ID::ButtonSkin& b : PX_UNIT_ID::kButtons) Button(b.id).move(b.pos);

    if (m_Lingua.GetSkinName() == PX_UNIT_ID::kPacefield) {
        m_strBrandKey = "Software\\Pacefield\\Stride_Log_Suite";
        m_strRegisteredMessage = "pacefieldconnected";
    } else {
        m_strBrandKey = "Software\\Olvari\\Norvane USB";
        m_strRegisteredMessage = "connected";
    }

    // The watch shows Time of Day under this name in the user's language.
    CMain timeOfDay;
    timeOfDay.m_nLanguageOffset = m_nLanguageOffset;
    timeOfDay.SetupMode(kModeTimeOfDay);
    m_WatchFaceLine->setText(PX_UNIT_ID::q(timeOfDay.m_strName).toUpper());
    m_WatchFaceLine->setGeometry(PX_UNIT_ID::kWatchFaceLineRect);

    m_MemoryLabel->setText(PX_UNIT_ID::q(Text(pendix::IDS_MEMORY_USAGE)));
    m_MemoryLabel->setGeometry(PX_UNIT_ID::kMemoryLabelRect);
    m_MemoryLabel->update();

    m_MemoryMeter->setToolTip(PX_UNIT_ID::q(Text(pendix::IDS_USED_MEMORY)));
    m_MemoryLabel->setToolTip(PX_UNIT_ID::q(Text(pendix::IDS_MEMORY_USAGE)));

    m_Send->SetToolTip(Text(pendix::IDS_TIP_SEND));
    m_MoveUp->SetToolTip(Text(pendix::IDS_TIP_MOVE_UP));
    m_MoveDown->SetToolTip(Text(pendix::IDS_TIP_MOVE_DOWN));
    m_Add->SetToolTip(Text(pendix::IDS_TIP_ADD));
    m_Edit->SetToolTip(Text(pendix::IDS_TIP_EDIT));
    m_Refresh->SetToolTip(Text(pendix::IDS_TIP_REFRESH));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    m_ModeList->SelectRow(0);
    m_ModeList->setFocus();
    showNormal();
    update();

    DetectOutlook();
    // The meter shows the measured figure before the watch is read: the read-back's
    // dialogs may stay open for long over a window whose meter would otherwise still
    // read 0 % with Send enabled, whatever the stores hold. The rows are counted on
    // the stores the pass loads, not by loads of their own.
    UpdateMemoryMeterAndCounts();
    // What the read-back module took from the watch is in the stores now.
    if (CheckWatchAndReadBack()) {
        OpenBackread(1, 1);
        UpdateMemoryMeter();
    }
    RefreshImportedData(1);
    m_MemoryMeter->update();
    if (qEnvironmentVariableIsSet("PENDIX_EXIT_WHEN_PAINTED"))
        QApplication::instance()->installEventFilter(new PX_UNIT_ID::ExitWhenPainted(this));
    return true;
}

void CMainDlg::SetMenuTexts() {
    const auto texts = [this](int id) { return PX_UNIT_ID::q(Text(id)); };
    const QList<QAction*> top = m_MenuBar->actions();
    const int topIds[] = {pendix::IDS_MENU_FILE, pendix::IDS_MENU_TOOLS, pendix::IDS_MENU_HELP};
    for (int i = 0; i < top.size() && i < 3; ++i) top[i]->setText(texts(topIds[i]));
    const std::pair<int, int> items[] = {
        {ID_FILE_EDIT, pendix::IDS_MENU_FILE_EDIT},       {ID_FILE_SEND, pendix::IDS_MENU_FILE_SEND},
        {ID_FILE_REFRESH, pendix::IDS_MENU_FILE_REFRESH}, {ID_FILE_PROPERTIES, pendix::IDS_MENU_FILE_PROPERTIES},
        {ID_FILE_CLOSE, pendix::IDS_MENU_FILE_CLOSE},     {ID_TOOLS_ADD, pendix::IDS_MENU_TOOLS_ADD},
        {ID_TOOLS_OPTIONS, pendix::IDS_MENU_TOOLS_OPTIONS}, {ID_HELP_SOFTWARE, pendix::IDS_MENU_HELP_SOFTWARE},
        {ID_HELP_WATCH, pendix::IDS_MENU_HELP_WATCH},     {ID_HELP_SUPPORT, pendix::IDS_MENU_HELP_SUPPORT},
        {ID_HELP_WEB_UPDATES, pendix::IDS_MENU_HELP_UPDATES},
    };
    for (const auto& [cmd, id] : items) m_MenuItems[cmd]->setText(texts(id));
    m_MenuItems[ID_HELP_WEB_HOME]->setText(PX_UNIT_ID::q(m_Lingua.GetResString(10012, m_nLanguageOffset)));
    m_MenuItems[ID_HELP_ABOUT]->setText(PX_UNIT_ID::q(m_Lingua.GetResString(10003, m_nLanguageOffset)));
    // The web submenu's title is the brand's own string, loaded without GetResID.
    const int webTitle = m_Lingua.GetSkinName() == PX_UNIT_ID::kPacefield ? 10111 : 10011;
    m_WebMenu->menuAction()->setText(PX_UNIT_ID::q(m_Lingua.LoadString(webTitle + m_nLanguageOffset)));
}

void CMainDlg::ChooseSkin() {
    const bool pacefield = m_Lingua.GetSkinName() == PX_UNIT_ID::kPacefield;
    SetBackgroundBitmap(pacefield ? 501u : 401u, CSkinDialog::Center);
    for (const PX_UNIT_ID::ButtonSkin& b : PX_UNIT_ID::kButtons) {
        const unsigned* ids = pacefield ? b.pacefield : b.olvari;
        Button(b.id).LoadBitmaps(ids[0], ids[1], ids[2], ids[3]);
    }
}

void CMainDlg::DetectOutlook() {
    if (px::ini::getInt(m_strIniPath, "MainDlg", "OutlookFound", 0) != 0) return;
    const auto path = px::registry::getString(px::registry::keyPath(px::registry::kMachine, PX_UNIT_ID::kOutlookKey), "Path");
    if (!path) return;
    const std::string file = px::paths::normalize(path->substr(0, 259) + "Outlook.exe");
    if (!px::paths::exists(file)) return;
    px::showMessage(m_Lingua.GetResString(10004, m_nLanguageOffset), m_strTitle, px::MsgButtons::Ok,
                    px::MsgIcon::Information, static_cast<QWidget*>(this));
    px::ini::writeString(m_strIniPath, "MainDlg", "OutlookFound", "1");
}

// ---- shut-down ---------------------------------------------------------------------------------

void CMainDlg::done(int result) {
    // A command that lets events through while it works (the import behind its progress
    // window) still walks the mode list: the window stays until it has finished, and
    // the user's close is carried out then.
    if (m_nModalDepth > 0) {
        if (!m_bClosePending) m_nPendingResult = result;
        m_bClosePending = true;
        return;
    }
    m_bClosePending = false;
    DestroyWindow();
    CSkinDialog::done(result);
}

void CMainDlg::CarryOutPendingClose() {
    if (!m_bClosePending) return;
    // Queued: the command that ran the call finishes its own work on the list first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_bClosePending && m_nModalDepth == 0) done(m_nPendingResult);
        },
        Qt::QueuedConnection);
}

bool CMainDlg::DestroyWindow() {
    if (destroyed_) return true;
    destroyed_ = true;
    m_RebroadcastTimer.stop();
    m_nRebroadcastPending = 0;
    // Only a list that was loaded is saved: without a data folder nothing is written.
    if (m_bLoaded) SaveModeOrder();
    m_ModeList->DeleteAllRows();
    if (m_bLoaded) m_Corestore.FreeMemory();
    m_bLoaded = false;
    // The program that holds the data folder owns the settings file too.
    if (!m_strIniPath.empty() && !dataInUse_)
        px::ini::writeString(m_strIniPath, "Main", "DataPath", m_strDataPathSetting);
    if (m_DataLock) m_DataLock->unlock();
    m_DataLock.reset();
    return true;
}

bool CMainDlg::LockDataFolder() {
    auto lock = std::make_unique<px::LockFile>(px::paths::join(m_strDataPath, kDataLockName));
    // Only a living holder counts: the lock of a program that died is taken over.
    const px::LockFile::Result got = lock->tryLock();
    if (got == px::LockFile::Result::Locked) {
        m_DataLock = std::move(lock);
        return true;
    }
    // A folder where no lock can be made (read-only media) still lets the program run.
    return got != px::LockFile::Result::HeldByOther;
}

// ---- the list and its store ---------------------------------------------------------------------

int CMainDlg::SaveModeOrder() {
    if (!m_bLoaded) return 0;
    m_Corestore.m_modeList.clear();
    for (int row = 0; row < m_ModeList->GetItemCount(); ++row)
        if (CMain* mode = m_ModeList->GetMode(row)) m_Corestore.m_modeList.push_back(mode);
    return m_Corestore.SaveData();
}

void CMainDlg::FillModeList() {
    m_ModeList->DeleteAllRows();
    for (CMain* mode : m_Corestore.m_modeList) {
        // A Bandlet or task whose icon file cannot be read shows the generic picture.
        mode->m_nIconIndex = CMain::kMissingIconIndex;
        if (mode->LoadIconFile(m_nModeImageCount)) {
            m_ModeImages.push_back(mode->m_hIcon);
            ++m_nModeImageCount;
        }
        mode->SetIconIndex();
        const int row = m_ModeList->InsertRow(-1);
        m_ModeList->SetModeItem(row, mode);
    }
}

void CMainDlg::UpdateModeCount(CMain* mode) {
    if (mode) pendix::sendRoad().UpdateModeCount(*this, *mode);
}

void CMainDlg::UpdateMemoryMeter() {
    SaveModeOrder();
    ShowMemoryUse(pendix::sendRoad().MeasureAll(*this));
}

void CMainDlg::UpdateMemoryMeterAndCounts() {
    SaveModeOrder();
    ShowMemoryUse(pendix::sendRoad().MeasureAllCountingEach(*this));
    for (int row = 0; row < m_ModeList->GetItemCount(); ++row)
        if (CMain* mode = m_ModeList->GetMode(row)) m_ModeList->SetModeItem(row, mode);
}

void CMainDlg::RewriteRowAndMeasure(int row) {
    CMain* mode = m_ModeList->GetMode(row);
    if (!mode) {
        UpdateMemoryMeter();
        return;
    }
    SaveModeOrder();
    // The measuring pass loads the mode's store anyway and counts it there: at full
    // stores a second load just for the count is a good part of an editor's close.
    const int percent = pendix::sendRoad().MeasureAllCounting(*this, *mode);
    m_ModeList->SetModeItem(row, mode);
    ShowMemoryUse(percent);
}

void CMainDlg::ShowMemoryUse(int percent) {
    m_MemoryMeter->SetPercent(percent);
    EnableSend(percent < 101);
}

void CMainDlg::EnableSend(bool enable) {
    m_MenuItems[ID_FILE_SEND]->setEnabled(enable);
    m_Send->setEnabled(enable);
}

void CMainDlg::UpdateButtons(int row) {
    const CMain* mode = m_ModeList->GetMode(row);
    if (row < 0 || !mode) return;
    m_Edit->setEnabled(!(mode->m_nType == kModeSynchroTimer || mode->m_strEntryName.empty()));
    m_MoveUp->setEnabled(row > 1);
    m_MoveDown->setEnabled(row != 0 && row != m_ModeList->GetItemCount() - 1);
    if (!QApplication::focusWidget()) m_ModeList->setFocus();
}

// ---- module binding --------------------------------------------------------------------------------

void CMainDlg::OpenModeEditor(CMain* mode) {
    if (!mode) return;
    // Cleared first, so that a flag left by an earlier call never marks this mode when
    // its module cannot be called.
    m_Corestore.m_nSaved = 0;
    SaveModeOrder();
    if (mode->m_strModuleFile.empty()) {
        ShowProgramMessage(pendix::IDS_NO_DATA_TO_EDIT);
        return;
    }
    const bool bandlet = mode->m_nType == kModeBandlet;
    px::Module library;
    void* entry = nullptr;
    if (library.load(bandlet ? px::ModuleFolder::App : px::ModuleFolder::Program, mode->m_strModuleFile))
        entry = library.symbol(mode->m_strEntryName);
    if (!entry) {
        // The chronograph has no editor of its own: its workouts only come from the watch,
        // so reinstalling would not help.
        ShowProgramMessage(mode->m_nType == kModeChrono ? pendix::IDS_CHRONO_FROM_WATCH : pendix::IDS_MODULE_MISSING);
        return;
    }
    m_Corestore.m_nCurrentInstance = mode->m_nInstance;
    m_Corestore.m_strCurrentModeName = mode->m_strName;
    m_Corestore.m_nLanguageId = m_nLanguageId;
    m_Corestore.m_nLanguageOffset = m_nLanguageOffset;
    m_Corestore.m_nSaved = 0;
    RunModal([&] {
        if (bandlet)
            reinterpret_cast<PendixBandletShowEntry>(entry)(m_strProgramPath.c_str(), &m_Corestore);
        else
            reinterpret_cast<PendixEditorEntry>(entry)(m_strDataPath.c_str(), &m_Corestore);
    });
}

void CMainDlg::OpenBackread(int fromWatch, int quiet) {
    px::Module library;
    void* entry = nullptr;
    if (library.load(px::ModuleFolder::Program, pendix::kBackreadModule)) entry = library.symbol(pendix::kBackreadEntry);
    if (!entry) {
        ShowProgramMessage(pendix::IDS_MODULE_MISSING);
        return;
    }
    m_Corestore.m_nCurrentInstance = 0;
    RunModal([&] {
        reinterpret_cast<PendixBackreadEntry>(entry)(m_strDataPath.c_str(), &m_Corestore, &fromWatch, &quiet);
    });
}

void CMainDlg::RunBandletProcessData() {
    for (int row = 0; row < m_ModeList->GetItemCount(); ++row) {
        const CMain* mode = m_ModeList->GetMode(row);
        if (!mode || !mode->m_nInWatch || mode->m_nType != kModeBandlet) continue;
        px::Module library;
        if (!library.load(px::ModuleFolder::App, mode->m_strModuleFile)) continue;
        auto entry = library.entry<PendixBandletProcessEntry>(pendix::kProcessDataEntry);
        if (!entry) continue;
        RunModal([&] { entry(m_strProgramPath.c_str(), nullptr); });
    }
}

bool CMainDlg::CheckWatchAndReadBack() {
    bool found = false;
    RunModal([&] { found = pendix::device().CheckWatchAndReadBack(*this); });
    return found;
}

void CMainDlg::RefreshImportedData(int quiet) { pendix::device().RefreshImportedData(*this, quiet); }

void CMainDlg::SetCommStat(int on) { pendix::sendRoad().SetCommStat(*this, on); }

void CMainDlg::OnSendData() { pendix::sendRoad().SendData(*this); }

// ---- commands ----------------------------------------------------------------------------------------

void CMainDlg::OnCommand(int id) {
    switch (id) {
    case IDC_MOVE_UP: MoveModeUp(); break;
    case IDC_MOVE_DOWN: MoveModeDown(); break;
    case IDC_ADD:
    case ID_TOOLS_ADD: AddMode(); break;
    case IDC_EDIT:
    case ID_FILE_EDIT: EditMode(); break;
    case IDC_SEND:
    case ID_FILE_SEND: OnSendData(); break;
    case IDC_REFRESH:
        RefreshImportedData(0);
        m_ModeList->setFocus();
        break;
    case ID_FILE_REFRESH: RefreshImportedData(0); break;
    case ID_FILE_CLOSE: done(1); break;
    case ID_TOOLS_OPTIONS: RunModal([&] { pendix::dialogs().Options(*this); }); break;
    case ID_HELP_ABOUT: RunModal([&] { pendix::dialogs().About(*this); }); break;
    case ID_HELP_SOFTWARE: Help(uikit::kHelpDisplayTopic, 0); break;
    case ID_HELP_WATCH: Help(uikit::kHelpContext, 31); break;
    case ID_HELP_SUPPORT: OpenWebPage(10010); break;
    case ID_HELP_WEB_HOME: OpenWebPage(10008); break;
    case ID_HELP_WEB_UPDATES: OpenWebPage(10009); break;
    case ID_FILE_PROPERTIES: ShowProperties(); break;
    default: break;
    }
}

void CMainDlg::Help(int command, int data) {
    RunModal([&] { uikit::ShowHelp(this, command, data, m_nLanguageOffset, m_strTitle); });
}

void CMainDlg::OpenWebPage(int linguaId) {
    const std::string address = m_Lingua.GetResString(linguaId, m_nLanguageOffset);
    if (address.empty()) return;
    RunModal([&] { uikit::openLink(this, QUrl(PX_UNIT_ID::q(address)), m_nLanguageOffset, m_strTitle); });
}

void CMainDlg::EditMode() {
    const int row = m_ModeList->GetSelectedRow();
    if (row < 0) {
        m_ModeList->setFocus();
        return;
    }
    CMain* mode = m_ModeList->GetMode(row);
    OpenModeEditor(mode);
    if (m_Corestore.m_nSaved == 1) {
        if (mode->m_nType == kModeTimeOfDay || mode->m_nType == kModeOptions)
            mode->m_nSendData = 1;
        else
            mode->m_nInWatch = 1;
    }
    RewriteRowAndMeasure(row);
    m_ModeList->setFocus();
}

void CMainDlg::ToggleInWatch(int row) {
    CMain* mode = m_ModeList->GetMode(row);
    // Row 0 is Time of Day, which is always in the watch.
    if (row <= 0 || !mode || mode->m_nType == kModeTimeOfDay) return;
    mode->m_nInWatch = mode->m_nInWatch ? 0 : 1;
    RewriteRowAndMeasure(row);
}

void CMainDlg::ToggleSendData(int row) {
    CMain* mode = m_ModeList->GetMode(row);
    if (!mode || (mode->m_nType != kModeTimeOfDay && mode->m_nType != kModeOptions)) return;
    if (mode->m_nType == kModeTimeOfDay) m_Corestore.m_nAlwaysSendTime = 0;
    mode->m_nSendData = mode->m_nSendData ? 0 : 1;
    m_ModeList->SetModeItem(row, mode);
    // Every change of the list is on disk at once: a program that is killed later
    // loses none of them.
    SaveModeOrder();
}

void CMainDlg::OnListClicked(const QPoint& pos) {
    const int row = m_ModeList->RowAt(pos);
    if (row < 0) return;
    const int w0 = m_ModeList->ColumnWidth(0), w1 = m_ModeList->ColumnWidth(1),
              w2 = m_ModeList->ColumnWidth(2);
    const int x = pos.x();
    if (x <= w0)
        ToggleInWatch(row);
    else if (x >= w0 + w1 && x <= w0 + w1 + w2)
        ToggleSendData(row);
}

void CMainDlg::OnListDoubleClicked(const QPoint& pos) {
    const int w0 = m_ModeList->ColumnWidth(0), w1 = m_ModeList->ColumnWidth(1);
    if (pos.x() >= w0 && pos.x() <= w0 + w1) EditMode();
}

void CMainDlg::OnListRightClicked(const QPoint& pos) {
    if (m_ModeList->RowAt(pos) >= 0) ShowContextMenu(pos);
}

void CMainDlg::OnListKeyDown(int key) {
    if (key == Qt::Key_Space) {
        const int row = m_ModeList->GetFocusedSelectedRow();
        if (row > 0) ToggleInWatch(row);
    } else if (key == Qt::Key_Delete) {
        DeleteMode();
    }
}

std::unique_ptr<QMenu> CMainDlg::BuildContextMenu() {
    const int row = m_ModeList->GetSelectedRow();
    const CMain* mode = m_ModeList->GetMode(row);
    if (!mode) return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    auto item = [&](int cmd, int text) {
        QAction* a = menu->addAction(PX_UNIT_ID::q(Text(text)));
        a->setData(cmd);
        return a;
    };
    const int type = mode->m_nType;
    if (type == kModeTimeOfDay || type == kModeOptions) {
        QAction* send = item(CMD_SEND_DATA, pendix::IDS_MENU_SEND_DATA);
        send->setCheckable(true);
        send->setChecked(mode->m_nSendData != 0);
    }
    item(CMD_EDIT, pendix::IDS_MENU_EDIT)->setEnabled(type != kModeSynchroTimer);
    if (row != 0 && type != kModeTimeOfDay) {
        if (type != kModePeriodicTask) item(CMD_RENAME, pendix::IDS_MENU_RENAME);
        item(CMD_DELETE, pendix::IDS_MENU_DELETE);
    }
    menu->addSeparator();
    item(CMD_PROPERTIES, pendix::IDS_MENU_PROPERTIES);
    return menu;
}

void CMainDlg::ShowContextMenu(const QPoint& listPos) {
    std::unique_ptr<QMenu> menu = BuildContextMenu();
    if (!menu) return;
    QAction* chosen = menu->exec(m_ModeList->viewport()->mapToGlobal(listPos));
    if (chosen) RunContextCommand(chosen->data().toInt());
}

void CMainDlg::RunContextCommand(int command) {
    const int row = m_ModeList->GetSelectedRow();
    CMain* mode = m_ModeList->GetMode(row);
    if (!mode) return;
    switch (command) {
    case CMD_SEND_DATA:
        ToggleSendData(row);
        break;
    case CMD_EDIT: EditMode(); break;
    case CMD_RENAME: RenameMode(); break;
    case CMD_DELETE: DeleteMode(); break;
    case CMD_PROPERTIES: ShowProperties(); break;
    default: break;
    }
}

void CMainDlg::MoveRow(int from, int to) {
    CMain* a = m_ModeList->GetMode(from);
    CMain* b = m_ModeList->GetMode(to);
    if (!a || !b) return;
    m_ModeList->SetModeItem(from, b);
    m_ModeList->SetModeItem(to, a);
    m_ModeList->SelectRow(to);
    m_ModeList->setFocus();
    SaveModeOrder();
}

void CMainDlg::MoveModeUp() {
    const int row = m_ModeList->GetFocusedSelectedRow();
    // Time of Day keeps row 0 whatever the buttons show.
    if (row <= 1) return;
    MoveRow(row, row - 1);
}

void CMainDlg::MoveModeDown() {
    const int row = m_ModeList->GetSelectedRow();
    if (row <= 0 || row >= m_ModeList->GetItemCount() - 1) return;
    MoveRow(row, row + 1);
}

void CMainDlg::AddMode() {
    bool hasOptions = false;
    for (int row = 0; row < m_ModeList->GetItemCount(); ++row)
        if (const CMain* m = m_ModeList->GetMode(row); m && m->m_nType == kModeOptions) hasOptions = true;
    std::vector<CMain> chosen;
    bool ok = false;
    RunModal([&] { ok = pendix::dialogs().AddMode(*this, hasOptions, &chosen); });
    int last = -1;
    if (ok) {
        for (const CMain& m : chosen) {
            auto* copy = new CMain(m);
            copy->m_nInstance = m_Corestore.GetFirstAvailableInstance(copy);
            // An icon index from another window's picture list means nothing here.
            if (copy->m_nType >= kModeBandlet && copy->m_hIcon.isNull())
                copy->m_nIconIndex = CMain::kMissingIconIndex;
            else
                copy->SetIconIndex();
            m_Corestore.m_modeList.push_back(copy);
            last = m_ModeList->InsertRow(-1);
            UpdateModeCount(copy);
            m_ModeList->SetModeItem(last, copy);
        }
    }
    m_ModeList->SelectRow(last >= 0 ? last : 0);
    UpdateMemoryMeter();
    m_ModeList->setFocus();
}

void CMainDlg::RenameMode() {
    const int row = m_ModeList->GetFocusedSelectedRow();
    CMain* mode = m_ModeList->GetMode(row);
    if (row <= 0 || !mode || mode->m_nType == kModeTimeOfDay) return;
    pendix::RenameRequest request;
    request.name = mode->m_strName;
    request.custom = mode->m_nDefaultName ? 0 : 1;
    request.line1 = mode->m_strLine1;
    request.line2 = mode->m_strLine2;
    mode->GetDefaultModeName(&request.defaultLine1, &request.defaultLine2);
    bool ok = false;
    RunModal([&] { ok = pendix::dialogs().Rename(*this, &request); });
    if (!ok) return;
    mode->m_strName = request.name;
    mode->m_nDefaultName = request.custom ? 0 : 1;
    mode->m_strLine1 = PX_UNIT_ID::trimRight(request.line1);
    mode->m_strLine2 = PX_UNIT_ID::trimRight(request.line2);
    m_ModeList->SetModeItem(row, mode);
    SaveModeOrder();
}

void CMainDlg::DeleteMode() {
    const int row = m_ModeList->GetFocusedSelectedRow();
    CMain* mode = m_ModeList->GetMode(row);
    if (row < 0 || !mode) return;
    if (row == 0 || mode->m_nType == kModeTimeOfDay) {
        ShowProgramMessage(pendix::IDS_TOD_REQUIRED);
        return;
    }
    if (m_Corestore.m_nConfirmDelete) {
        int askAgain = m_Corestore.m_nConfirmDelete;
        int answer = 1;
        RunModal([&] { answer = pendix::dialogs().ConfirmDelete(*this, &askAgain); });
        m_Corestore.m_nConfirmDelete = askAgain;
        if (answer == 1) return;
    }
    modekind::RemoveModeData(*mode, m_strDataPath);
    m_ModeList->DeleteRow(row);
    auto& list = m_Corestore.m_modeList;
    list.erase(std::remove(list.begin(), list.end(), mode), list.end());
    delete mode;
    SaveModeOrder();
    const int count = m_ModeList->GetItemCount();
    m_ModeList->SelectRow(std::min(row, count - 1));
    m_ModeList->setFocus();
    UpdateMemoryMeter();
}

void CMainDlg::ShowProperties() {
    CMain* mode = m_ModeList->GetMode(m_ModeList->GetSelectedRow());
    if (!mode) return;
    RunModal([&] { pendix::dialogs().ModeProperties(*this, *mode); });
}

// ---- keys -----------------------------------------------------------------------------------------

bool CMainDlg::eventFilter(QObject* watched, QEvent* event) {
    // The menu bar keeps its own keys while the user walks it with the keyboard.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched != m_MenuBar &&
        static_cast<QWidget*>(watched)->window() == this && initialised_ && !destroyed_)
        return HandleKey(static_cast<QKeyEvent*>(event));
    return CSkinDialog::eventFilter(watched, event);
}

bool CMainDlg::HandleKey(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EditMode();
        return true;
    case Qt::Key_Escape:
        // Escape never closes the window; during a drag it ends the drag.
        m_ModeList->CancelDrag();
        return true;
    case Qt::Key_A:
        if (e->modifiers() & Qt::ControlModifier) AddMode();
        return true;
    case Qt::Key_Menu:
        ShowContextMenu(QPoint(0, 0));
        return true;
    case Qt::Key_F5:
        RefreshImportedData(0);
        m_ModeList->setFocus();
        return true;
    case Qt::Key_F1:
        Help(uikit::kHelpContext, 1);
        return true;
    default:
        return false;
    }
}

// ---- the "connected" message and the front -----------------------------------------------------------

bool CMainDlg::IsMainWindowEnabled() const {
    if (m_nModalDepth > 0 || !isEnabled()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == this;
}

void CMainDlg::BringToFront() {
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this) {
        if (modal->isMinimized()) modal->showNormal();
        modal->raise();
        modal->activateWindow();
    }
}

void CMainDlg::OnInstanceMessage(const std::string& message) {
    if (!m_strRegisteredMessage.empty() && message == m_strRegisteredMessage) OnWatchConnected();
}

void CMainDlg::OnWatchConnected() {
    if (!initialised_ || destroyed_) return;
    BringToFront();
    if (m_nRebroadcastPending) return;
    if (IsMainWindowEnabled()) {
        if (CheckWatchAndReadBack()) OpenBackread(1, 1);
        UpdateMemoryMeter();
        return;
    }
    // A dialog is open over the window: handle the message once it has closed.
    m_nRebroadcastPending = 1;
    m_RebroadcastTimer.start();
}

void CMainDlg::OnRebroadcastTimer() {
    if (!IsMainWindowEnabled()) return;
    m_RebroadcastTimer.stop();
    m_nRebroadcastPending = 0;
    QMetaObject::invokeMethod(this, &CMainDlg::OnWatchConnected, Qt::QueuedConnection);
}
