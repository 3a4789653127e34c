/*
 * Shows what was read from the watch or brought by import add-ins as one tabbed list per mode, and
 * adds the chosen rows to the stores or exports workouts to files. DoModal calls Start, which
 * collects everything before the window is shown; m_nSource picks the watch or the import road,
 * and either can end the dialog early through endBeforeShown. A page's rows point into page.order,
 * whose values index the page's records, so sorting or removing rows moves no record. building_
 * keeps the tab bar's signal quiet while code changes the tabs.
 */
#include <backread/ReadBackDlg.h>

#include <backread/Adding.h>
#include <backread/WorkoutFile.h>
#include <backread/SmallDialogs.h>
#include <backread/Strings.h>

#include "ImportProgressDlg.h"

#include <Lingua.h>
#include <Lorx.h>
#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/Dialbook.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <planstore/Planstore.h>
#include <editorcommon/family.h>
#include <editorcommon/moduledialog.h>
#include <editorcommon/recordselection.h>
#include <platform/atomicfile.h>
#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/language.h>
#include <platform/messages.h>
#include <platform/oledate.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <uikit/dialogunits.h>
#include <uikit/reportlist.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <cstring>
#include <unordered_map>


namespace { namespace PX_UNIT_ID {

using namespace backread;

constexpr const char* kSection = "Backread";
constexpr const char* kChronoMessage = "ChronoMessage";
// The most a Bandlet database can hold; a device link that names more is not believed.
constexpr std::int32_t kMaxBandletDatabase = 16 * 1024 * 1024;

std::string programFolder() { return px::paths::withSlash(CLingua().GetDefaultEXEPath()); }
std::string iniPath() { return programFolder() + "ORBISK.INI"; }

// A text the watch or an add-in handed over: never read past its length or a NUL.
QString itemText(const char* text, std::int32_t length) {
    if (!text || length <= 0) return {};
    return px::cp1252::toQString(std::string(text, strnlen(text, static_cast<std::size_t>(length))));
}

// Makes a note fit one row. Each control character becomes one space, so a carriage return with a
// line feed gives two and the length stays the same.
QString flatText(const char* text, std::int32_t length) {
    QString s = itemText(text, length);
    for (QChar& c : s)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return s;
}

// The string ids lie in three separate runs: codes 1 to 3 give 50013 to 50015, 4 to 10 give 50035
// to 50041, and 11 to 13 give 50016 to 50018. Any other code gives 50012.
int recurrenceId(int code) {
    if (code >= 1 && code <= 3) return 50012 + code;
    if (code >= 4 && code <= 10) return 50035 + code - 4;
    if (code >= 11 && code <= 13) return 50016 + code - 11;
    return 50012;
}

// Codes 1 to 15 give 50019 to 50033; any other gives 50034.
int alertId(int code) { return code >= 1 && code <= 15 ? 50018 + code : 50034; }

// A failed query looks like a value of 0, so callers cannot tell the two apart.
// saveBandletDatabases treats 0 as nothing to read.
int option(int code) {
    std::int32_t value = 0;
    return LorxGetOption(static_cast<std::int16_t>(code), &value, 0) == LORX_OK ? value : 0;
}

// The half-pixel coordinates put the one-pixel frame on pixel centres, which keeps it sharp under
// antialiasing.
QPixmap checkPicture(bool checked) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(2.5, 2.5, 11, 11));
    if (checked) {
        painter.setPen(QPen(QColor(0, 0, 0), 2));
        painter.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(12, 5)}));
    }
    return p;
}

// Qt counts arc angles in sixteenths of a degree from three o'clock. The arc runs from 30 to 330
// degrees and leaves the ring open by 60 degrees on its right side. The white variant is for
// selected rows.
QPixmap recurringPicture(bool selected) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(selected ? QColor(255, 255, 255) : QColor(0, 96, 160), 2));
    painter.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 300 * 16);
    return p;
}

// The string id of a column's heading and the width it starts with.
struct Column {
    int id;
    int width;
};

// The order of the columns is a contract: cellText picks its text by column number, and newPage
// names columns 0, 1 and 3 for the red texts and the check pictures. Moving a column here means
// changing both. An unknown type gets no columns.
std::vector<Column> columnsOf(int type) {
    switch (type) {
    case kModeChrono: return {{50076, 170}, {50077, 100}, {50078, 120}};
    case kModeAlarm: return {{50056, 95}, {50048, 230}, {50057, 90}, {50058, 110}};
    case kModeAppointment: return {{50056, 75}, {50048, 203}, {50049, 75}, {50057, 65}, {50058, 85}, {50059, 92}};
    case kModeNote: return {{50061, 452}};
    case kModeOccasion: return {{50048, 200}, {50049, 100}, {50050, 100}, {50051, 100}};
    case kModeContact: return {{50062, 500}};
    case kModeSchedule: return {{50093, 400}, {50094, 75}};
    default: return {};
    }
}

// Items in their given order, 0 to count - 1.
std::vector<int> givenOrder(std::size_t count) {
    std::vector<int> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
    return order;
}

// Each item's key made once, not once a comparison (an upper-cased copy of a text is
// dear, and tens of thousands of rows make hundreds of thousands of comparisons).
template <class T, class Key>
std::vector<int> stableOrder(const std::vector<T>& items, Key key) {
    // The expression inside decltype is not evaluated, so front() does no harm when items is
    // empty.
    std::vector<decltype(key(items.front()))> keys;
    keys.reserve(items.size());
    for (const T& item : items) keys.push_back(key(item));
    std::vector<int> order = givenOrder(items.size());
    // Sorts the indexes, not the items, and leaves equal keys in their given order: the keys 5, 3,
    // 5 give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    return order;
}

// The texts one fill of a page repeats, each made once and shared by its rows: a
// string's text, and the date and the time of a moment, which depend on its day and its
// hour and minute alone and each ask the user's locale afresh.
class RowTexts {
public:
    explicit RowTexts(int languageOffset) : offset_(languageOffset) {}

    // The reference stays good while more texts are added, because an unordered_map does not move
    // its elements when it grows.
    const QString& text(int id) {
        auto at = texts_.find(id);
        if (at == texts_.end()) at = texts_.emplace(id, backread::qtext(id, offset_)).first;
        return at->second;
    }
    QString date(double moment) {
        const auto parts = px::splitOleDate(moment);
        if (!parts || moment >= LORX_NO_DATE) return {};
        // Packs the date into one number without collisions, as a month is below 16 and a day
        // below 32. 5 March 2024 becomes (2024 * 16 + 3) * 32 + 5 = 1036389.
        const long long day = (static_cast<long long>(parts->year) * 16 + parts->month) * 32 + parts->day;
        auto at = dates_.find(day);
        if (at == dates_.end()) at = dates_.emplace(day, backread::dateText(moment)).first;
        return at->second;
    }
    QString time(double moment) {
        const auto parts = px::splitOleDate(moment);
        if (!parts || moment >= LORX_NO_DATE) return {};
        // The key is the minute of the day, so 13:45 becomes 825 and moments that differ in their
        // seconds or their day share one text.
        const int minute = parts->hour * 60 + parts->minute;
        auto at = times_.find(minute);
        if (at == times_.end()) at = times_.emplace(minute, backread::timeText(moment)).first;
        return at->second;
    }

private:
    int offset_;
    std::unordered_map<int, QString> texts_;
    std::unordered_map<long long, QString> dates_;
    std::unordered_map<int, QString> times_;
};

// A sort key that makes the order ignore case. The text is cut at a NUL as in itemText and
// upper-cased in its code page before it is converted.
QString upperText(const char* text, std::int32_t length) {
    if (!text || length <= 0) return {};
    return px::cp1252::toQString(px::cp1252::upper(std::string(text, strnlen(text, static_cast<std::size_t>(length)))));
}

// The items of the page's selected rows, top to bottom.
std::vector<int> selectedItems(const ReadBackPage& page) {
    // A row number is not an item number once a page is sorted or has lost rows. rows->at(r) leads
    // to the entry of page.order that holds the item's index.
    std::vector<int> items;
    for (int r : px::module::selectedRows(page.list)) items.push_back(*page.rows->at(r));
    return items;
}


// Takes the rows whose item chosen(item) holds for out of the page, in one step.
template <class Chosen>
void takeItems(backread::ReadBackPage& page, Chosen chosen) {
    px::module::takeRows(page.list, *page.rows, [&chosen](const int* item) { return chosen(*item); });
}

void removeSelectedRows(backread::ReadBackPage& page) {
    // One flag per item, indexed by item number. page.order keeps its full size when rows are
    // taken out, so an item number fits even after earlier removals. The selection is read before
    // any row goes, because taking rows changes it.
    std::vector<char> chosen(page.order.size());
    for (int item : selectedItems(page)) chosen[static_cast<std::size_t>(item)] = 1;
    takeItems(page, [&chosen](int item) { return chosen[static_cast<std::size_t>(item)] != 0; });
}

}}  // namespace

// Takes the path stored in the registry, cuts it after its last separator and turns backslashes
// into slashes: C:\Log\log.exe gives C:/Log/Data/autoimport/. A path without a separator leaves
// the relative Data/autoimport/. A missing value gives nullopt, which the callers take as no
// training log.
std::optional<std::string> backread::trainingLogFolder() {
    const std::string key = px::registry::keyPath(px::registry::kMachine, text(50042, 0));
    const auto path = px::registry::getString(key, text(50043, 0));
    if (!path) return std::nullopt;
    std::string folder = *path;
    const auto cut = folder.find_last_of("\\/");
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
    for (char& c : folder)
        if (c == '\\') c = '/';
    return folder + "Data/autoimport/";
}

CReadBackDlg::CReadBackDlg(int quiet, QWidget* parent)
    : cdxCDynamicDialog(IDD, parent, fdAll, flAntiFlicker), m_nQuiet(quiet) {
    LinguaInitDLL();
    SetIniFile(PX_UNIT_ID::iniPath());
    SetSection(PX_UNIT_ID::kSection);
    AlarmstoreInitDLL();
    DatebookstoreInitDLL();
    NotestoreInitDLL();
    DialbookInitDLL();
    FestostoreInitDLL();
    PlanstoreInitDLL();
    m_nLanguageOffset = px::languageOffset(px::skinOf(PX_UNIT_ID::programFolder()));
    // Device reads and the child dialogs go through these two members instead of direct calls, so
    // replacing a member redirects every use of it in the dialog.
    reader = backread::deviceReader();
    runDialog = [](QDialog& d) { return d.exec(); };
    // Made without a Qt parent, so the smart pointer is its sole owner.
    progress_ = std::make_unique<CImportProgressDlg>();

    tab_ = new QTabBar(this);
    add_ = new QPushButton(this);
    splits_ = new QPushButton(this);
    close_ = new QPushButton(this);
    help_ = new QPushButton(this);
    instruction_ = new QLabel(this);
    setLabel_ = new QLabel(this);
    typeLabel_ = new QLabel(this);
    setName_ = new QLabel(this);
    setType_ = new QLabel(this);
    redNote_ = new QLabel(this);
    instruction_->setWordWrap(true);
    redNote_->setWordWrap(true);
    add_->setDefault(true);
    tab_->setExpanding(false);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 548, 214);
    uikit::place(this, instruction_, IDC_INSTRUCTION, 7, 7, 340, 18);
    uikit::place(this, add_, IDC_ADD, 351, 7, 94, 14);
    uikit::place(this, splits_, IDC_SPLITS, 448, 7, 93, 14);
    uikit::place(this, tab_, IDC_TAB, 7, 28, 534, 14);
    uikit::place(this, setLabel_, IDC_SET_LABEL, 7, 46, 110, 9);
    uikit::place(this, setName_, IDC_SET_NAME, 120, 46, 250, 9);
    uikit::place(this, typeLabel_, IDC_TYPE_LABEL, 7, 57, 110, 9);
    uikit::place(this, setType_, IDC_SET_TYPE, 120, 57, 250, 9);
    uikit::place(this, redNote_, IDC_RED_NOTE, 7, 190, 300, 18);
    uikit::place(this, help_, IDC_HELP, 427, 193, 55, 14);
    uikit::place(this, close_, IDC_CLOSE, 486, 193, 55, 14);

    const int o = m_nLanguageOffset;
    add_->setText(backread::qtext(50111, o));
    splits_->setText(backread::qtext(50112, o));
    close_->setText(backread::qtext(50113, o));
    help_->setText(backread::qtext(50114, o));
    instruction_->setText(backread::qtext(50108, o));
    setLabel_->setText(backread::qtext(50109, o));
    typeLabel_->setText(backread::qtext(50110, o));
    redNote_->setText(backread::qtext(50143, o));
    // These belong to certain page types, and ShowPage brings back those its page needs. The add
    // button waits for a selection.
    for (QWidget* w : std::initializer_list<QWidget*>{splits_, setLabel_, typeLabel_, setName_, setType_, redNote_})
        w->hide();
    add_->setEnabled(false);

    // QTabBar sends currentChanged when the first tab is added to an empty bar, and sends -1 when
    // the last one is removed. Without the two checks ShowPage would run while the tabs are still
    // being built.
    connect(tab_, &QTabBar::currentChanged, this, [this](int index) {
        if (!building_ && index >= 0) ShowPage(index);
    });
    connect(add_, &QPushButton::clicked, this, &CReadBackDlg::OnAddToMode);
    connect(splits_, &QPushButton::clicked, this, &CReadBackDlg::OnShowSplits);
    connect(close_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(help_, &QPushButton::clicked, this, &CReadBackDlg::OnHelpButton);
    // Ctrl+Tab, Ctrl+A and F1 are seen before any control of the dialog takes them.
    qApp->installEventFilter(this);
}

CReadBackDlg::~CReadBackDlg() {
    qApp->removeEventFilter(this);
    // The rows ask their page for what they show (the lists lay them out once more as the
    // dialog hides): they go before the pages do.
    for (const auto& page : pages_)
        if (page->rows) page->rows->setRows({});
}

// Collects the data and decides whether there is anything to show. -1 in m_nEndResult means that
// the dialog goes on; a road that ends early puts 0 or 1 there, and DoModal returns that value
// without running exec.
bool CReadBackDlg::Start() {
    m_nEndResult = -1;
    setWindowTitle(backread::qtext(m_nSource ? 50063 : 50064, m_nLanguageOffset));
    building_ = true;
    if (m_nSource) readFromWatch();
    else automaticImport();
    building_ = false;
    if (m_nEndResult >= 0) return false;
    ShowPage(0);
    return true;
}

int CReadBackDlg::DoModal() {
    if (!Start()) return m_nEndResult;
    return exec();
}

bool CReadBackDlg::OnInitDialog() {
    cdxCDynamicDialog::OnInitDialog();
    // The page lists are registered here along with the fixed controls, which works because Start
    // has made the pages before exec. A list created later would be missed.
    AddSzControl(tab_, 1, 1);
    AddSzControl(add_, 2, 0);
    AddSzControl(splits_, 2, 0);
    AddSzControl(close_, 2, 2);
    AddSzControl(help_, 2, 2);
    AddSzControl(redNote_, 0, 2);
    for (auto& page : pages_)
        if (page->list) AddSzControl(page->list, 1, 1);
    RestoreWindowPosition(PX_UNIT_ID::kSection, rflMinimized | rflVisibility);
    // Comes after the restore and overrides the restored place, so what remains of it is the size.
    // A maximised window is left alone.
    if (!isMaximized()) px::module::centre(this);
    return true;
}

// The first result stands; later calls change nothing.
void CReadBackDlg::endBeforeShown(int result) {
    if (m_nEndResult < 0) m_nEndResult = result;
}

// ---- the read-from-watch road

void CReadBackDlg::saveBandletDatabases() {
    if (!m_pHost) return;
    // One buffer of the watch's memory size serves every Bandlet. A size of 0, which also stands
    // for a failed query, or one above the limit ends the backup before anything is allocated.
    const std::int32_t size = PX_UNIT_ID::option(LORX_OPT_MEMORY_SIZE);
    if (size <= 0 || size > PX_UNIT_ID::kMaxBandletDatabase) return;
    std::vector<BYTE> buffer(static_cast<std::size_t>(size));
    for (const CMain* mode : m_pHost->m_modeList) {
        // Every Bandlet in the watch, the one in the first slot included.
        if (!mode || mode->m_nType != kModeBandlet || !mode->m_nInWatch) continue;
        // Goes in as the room in the buffer and comes back as the number of bytes read, so it has
        // to be set afresh for each Bandlet.
        std::uint32_t got = static_cast<std::uint32_t>(size);
        if (LorxGetBandletDB(mode->m_nAppSlot, &got, buffer.data()) != LORX_OK) continue;
        // A count larger than the buffer would make the string below read past its end. If 70000
        // came back for a buffer of 65536, 65536 bytes would be written.
        got = std::min<std::uint32_t>(got, static_cast<std::uint32_t>(size));
        const std::string path = m_pHost->m_strDataPath + "BandletDB" + std::to_string(mode->m_nInstance) + ".bin";
        // Written whole or not at all: the next send takes the file as it finds it. One
        // not written leaves the previous copy, and the user must know that the next
        // send would put it over what the Bandlet gathered on the watch.
        if (!px::saveFileAtomic(path, std::string(reinterpret_cast<const char*>(buffer.data()), got)))
            px::showMessage(px::formatText(backread::text(backread::kBandletNotSaved, m_nLanguageOffset), px::cp1252::fromUtf8(path)),
                            backread::text(50044, m_nLanguageOffset), px::MsgButtons::Ok, px::MsgIcon::Warning, this);
    }
}

// Builds the pages first, then stores or exports at once whatever the settings do not want shown,
// and last decides whether the dialog is still needed. Rows that could not be stored or written
// keep their page and force it to be shown.
void CReadBackDlg::readFromWatch() {
    saveBandletDatabases();
    if (!m_pHost) {
        endBeforeShown(1);
        return;
    }
    const CCorestore& host = *m_pHost;
    for (const CMain* mode : host.m_modeList)
        if (mode && mode->m_nType == kModeChrono) {
            fillWatchPage(newPage(mode, kModeChrono));
            // One page is enough: readWorkouts reads from slot 0 whatever the mode, so a second
            // chronograph mode would list the same workouts again.
            break;
        }
    // The outer loop over the types sets the order of the pages, and with it the order of the
    // tabs: alarms, appointments, notes.
    if (host.m_nReadModified)
        for (int type : {kModeAlarm, kModeAppointment, kModeNote})
            for (const CMain* mode : host.m_modeList)
                if (mode && mode->m_nType == type) fillWatchPage(newPage(mode, type));

    bool show = false;
    for (auto& page : pages_) {
        if (page->type != kModeChrono || !page->hasItems || !host.m_nReadWorkouts) continue;
        if (host.m_nWorkoutDest == 0) {
            show = true;
        } else {
            // exportSelected works on the selection, so the whole page is selected although
            // nothing is on screen yet. If the user cancels the choice of a destination, or a file
            // is not written, rows remain and the page is shown after all.
            selectAll(*page);
            exportSelected(*page);
            if (page->rows->rowCount()) page->showAnyway = true;
        }
    }
    if (host.m_nReadModified) {
        if (host.m_nShowModified) {
            for (auto& page : pages_)
                if (page->type != kModeChrono && page->hasItems) show = true;
        } else {
            for (int type : {kModeNote, kModeAppointment, kModeAlarm})
                for (auto& page : pages_)
                    if (page->type == type && page->hasItems) {
                        // As with the workouts, addSelected takes its rows from the selection.
                        selectAll(*page);
                        // A store that could not be saved keeps its rows, and they are shown.
                        if (!addSelected(*page) || page->rows->rowCount()) page->showAnyway = true;
                    }
        }
    }
    for (auto& page : pages_)
        if (page->showAnyway) show = true;
    // Has to wait until the direct adding and exporting are done, as a page that lost all its rows
    // there must not get a tab.
    assignTabs();
    if (!show) endBeforeShown(1);
}

// Alarms, appointments and notes keep the text pointers the reader filled in, and the texts
// themselves are not copied. What those pointers refer to must stay valid for as long as the page
// is in use. Workouts are read without regard to the mode's slot.
void CReadBackDlg::fillWatchPage(backread::ReadBackPage& page) {
    const BYTE slot = page.mode->m_nAppSlot;
    switch (page.type) {
    case kModeChrono:
        m_chrono.SetDataPath(m_strDataFolder);
        page.workouts = backread::readWorkouts(m_chrono, m_nLanguageOffset, reader);
        m_chrono.RemoveAllItems();
        break;
    case kModeAlarm: page.alarms = backread::readModifiedAlarms(slot, reader); break;
    case kModeAppointment: page.appointments = backread::readModifiedAppointments(slot, reader); break;
    case kModeNote: page.notes = backread::readModifiedNotes(slot, reader); break;
    }
    fillRows(page);
}

// ---- the automatic-import road

void CReadBackDlg::automaticImport() {
    if (!m_pHost) {
        endBeforeShown(1);
        return;
    }
    // With show-imported-data 0 the stores take what their add-ins bring themselves:
    // no add-in runs here.
    backread::AutoImportResult result = progress_->Run(*m_pHost, m_strDataFolder, m_nLanguageOffset);
    // The early results differ: 0 when the import is switched off, 1 when there is no host or the
    // import found nothing.
    if (!result.ran) {
        endBeforeShown(0);
        return;
    }
    // The dialog is not shown yet: a box it owned would open at the screen's corner, so
    // the window the user is looking at (the main window) owns it.
    QWidget* owner = isVisible() || !QApplication::activeWindow() ? this : QApplication::activeWindow();
    // Must be asked before the loop below, which moves the items out of result.pages; afterwards
    // the pages could no longer be counted.
    const bool found = backread::foundImportedItems(result, m_nQuiet, m_nLanguageOffset, owner);
    for (backread::ImportedPage& imported : result.pages) {
        backread::ReadBackPage& page = newPage(imported.mode.mode, imported.mode.modeType);
        fillImportedPage(page, std::move(imported));
    }
    assignTabs();
    if (!found) endBeforeShown(1);
}

void CReadBackDlg::fillImportedPage(backread::ReadBackPage& page, backread::ImportedPage imported) {
    // The page takes over the imported items before anything is copied from them. The copies made
    // below share the items' text pointers, so the originals have to live as long as the page.
    page.imported = std::move(imported);
    backread::ImportedPage& in = page.imported;
    switch (page.type) {
    case kModeAlarm: page.alarms.assign(in.alarms.begin(), in.alarms.end()); break;
    case kModeAppointment: page.appointments.assign(in.appointments.begin(), in.appointments.end()); break;
    case kModeNote: page.notes.assign(in.notes.begin(), in.notes.end()); break;
    case kModeOccasion: page.occasions.assign(in.occasions.begin(), in.occasions.end()); break;
    case kModeContact: page.contacts = backread::groupContacts(in.contacts.data(), in.contacts.size()); break;
    case kModeSchedule: {
        // One row per schedule name, its entries in the add-in's order.
        std::vector<std::string> names;
        // names and page.schedules grow together, so a name's position is also the position of its
        // group. Entries named A, B, A give two rows, with two entries under A and one under B.
        for (const auto& entry : in.schedules) {
            const std::string name = PX_UNIT_ID::itemText(entry.scheduleName, entry.scheduleNameLength).toStdString();
            auto at = std::find(names.begin(), names.end(), name);
            if (at == names.end()) {
                names.push_back(name);
                page.schedules.emplace_back();
                at = names.end() - 1;
            }
            page.schedules[static_cast<std::size_t>(at - names.begin())].push_back(entry);
        }
        break;
    }
    }
    fillRows(page);
}

namespace { namespace PX_UNIT_ID {

using namespace backread;

// Whether the alarm or appointment the row names is armed (its state picture, its word).
bool armedItem(const ReadBackPage& page, std::size_t at) {
    // The two record types keep this state in different fields, code1 and status, and in both the
    // value 3 means armed. Other page types give false.
    if (page.type == kModeAlarm) return page.alarms[at].code1 == 3;
    return page.type == kModeAppointment && page.appointments[at].status == 3;
}

// The text of one cell of row index of a page, as its columns give it.
QString cellText(const ReadBackPage& page, RowTexts& texts, int index, int column) {
    // index is the record's place in the page's vectors, not the row on screen. A column without a
    // case ends in the empty string at the bottom.
    const auto at = static_cast<std::size_t>(index);
    switch (page.type) {
    case kModeChrono: {
        const Workout& w = page.workouts[at];
        switch (column) {
        case 0: return texts.date(w.head.start);
        case 1: return QString::number(w.head.laps);
        case 2: return QString::fromStdString(w.totalTime());
        }
        break;
    }
    case kModeAlarm: {
        const ALARM_ITEM& a = page.alarms[at];
        switch (column) {
        case 0: return texts.text(armedItem(page, at) ? 50250 : 50251);
        case 1: return itemText(a.message, a.messageLength);
        case 2: {
            // An alarm has no date, so 1 January 2000 merely carries the hour and the minute to
            // the time formatter.
            const auto time = px::makeOleDate(2000, 1, 1, a.hour, a.minute);  // none for a time past 23:59
            return time ? texts.time(*time) : QString();
        }
        case 3: return texts.text(recurrenceId(a.code2));
        }
        break;
    }
    case kModeAppointment: {
        const _DATEBOOK_IMPORT_ITEM& a = page.appointments[at];
        switch (column) {
        case 0: return texts.text(armedItem(page, at) ? 50250 : 50251);
        case 1: return itemText(a.message, a.messageLength);
        case 2: return texts.date(a.dateTime);
        case 3: return texts.time(a.dateTime);
        case 4: return texts.text(recurrenceId(a.recurrence));
        case 5: return texts.text(alertId(a.alert));
        }
        break;
    }
    case kModeNote:
        if (column == 0) return flatText(page.notes[at].text, page.notes[at].textLength);
        break;
    case kModeOccasion: {
        const OCCASION_ITEM& e = page.occasions[at];
        switch (column) {
        case 0: return itemText(e.text, e.textLength);
        case 1: {
            if (!e.ignoreYear) return texts.date(e.date);
            // Without a year the text is always month before day, each with two digits and
            // independent of the locale: 5 March gives 03/05.
            const auto parts = px::splitOleDate(e.date);
            return parts && e.date < LORX_NO_DATE ? QString::asprintf("%02d/%02d", parts->month, parts->day) : QString();
        }
        // Types 1 to 4 give 50066 to 50069, and any other type falls back to 50065.
        case 2: return texts.text(e.type >= 1 && e.type <= 4 ? 50065 + e.type : 50065);
        case 3: return QString(e.recurring ? "1" : "0");
        }
        break;
    }
    case kModeContact:
        if (column == 0) {
            const auto& c = page.contacts[at];
            // The first record of a group supplies the name. If the group is empty or its name is
            // blank, text 50072 stands in, so that the row is not left empty.
            const QString name = c.empty() ? QString() : itemText(c.front().name, c.front().nameLength);
            return name.isEmpty() ? texts.text(50072) : name;
        }
        break;
    case kModeSchedule: {
        const auto& s = page.schedules[at];
        if (column == 0) return s.empty() ? QString() : itemText(s.front().scheduleName, s.front().scheduleNameLength);
        if (column == 1) return QString::number(s.size());
        break;
    }
    }
    return {};
}

}}  // namespace

// ---- pages

backread::ReadBackPage& CReadBackDlg::newPage(const CMain* mode, int type) {
    auto page = std::make_unique<backread::ReadBackPage>();
    page->mode = mode;
    page->type = type;
    page->list = new CColorListView(this);
    // The page's texts that rows repeat (a state word, a day's date, a minute's time) are
    // made once and shared, for as long as the rows can ask.
    auto texts = std::make_shared<PX_UNIT_ID::RowTexts>(m_nLanguageOffset);
    // The model's callback keeps this raw pointer. Moving the unique_ptr into pages_ below does
    // not move the page, and the destructor empties the rows before the pages go.
    const backread::ReadBackPage* shown = page.get();
    const auto columns = PX_UNIT_ID::columnsOf(type);
    page->rows = new px::module::RecordListModel<int>(
        static_cast<int>(columns.size()),
        [shown, texts](const int& item, int column, int role) {
            // The state is 2 for armed and 1 for not armed, and column 0 alone has one. The
            // pictures are handed over further down in the same order, unchecked first.
            if (role == CColorListView::StateRole)
                return column == 0 && (shown->type == kModeAlarm || shown->type == kModeAppointment)
                           ? QVariant(PX_UNIT_ID::armedItem(*shown, static_cast<std::size_t>(item)) ? 2 : 1)
                           : QVariant();
            if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
            return QVariant(PX_UNIT_ID::cellText(*shown, *texts, item, column));
        },
        page->list);
    page->list->setModel(page->rows);
    px::module::setUpRecordView(page->list);
    page->list->setContextMenuPolicy(Qt::NoContextMenu);
    page->list->header()->setSectionsClickable(false);
    // The page is not in pages_ yet, so the first list gets IDC_FIRST_LIST itself and each further
    // one the next id.
    uikit::setControlId(page->list, IDC_FIRST_LIST + static_cast<int>(pages_.size()));
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    // A schedule list starts lower to leave room for the set's name and type, which stand at 46
    // and 57. Both variants end at the same height: 68 + 118 and 44 + 142 are both 186.
    if (type == kModeSchedule) du.place(page->list, 7, 68, 534, 118);
    else du.place(page->list, 7, 44, 534, 142);
    page->list->hide();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        page->rows->setHeader(c, backread::qtext(columns[static_cast<std::size_t>(c)].id, m_nLanguageOffset));
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) page->list->setColumnWidth(c, columns[c].width);
    if (type == kModeAlarm || type == kModeAppointment)
        page->list->SetStatePictures({PX_UNIT_ID::checkPicture(false), PX_UNIT_ID::checkPicture(true)});
    if (type == kModeOccasion)
        page->list->SetCheckColumn(3, PX_UNIT_ID::recurringPicture(false), PX_UNIT_ID::recurringPicture(true));
    // Texts longer than the watch keeps show in red, on the automatic-import road.
    if (!m_nSource) {
        switch (type) {
        case kModeAlarm: page->list->SetTruncationLimit(1, PX_UNIT_ID::option(LORX_OPT_ALARM_TEXT)); break;
        case kModeAppointment: page->list->SetTruncationLimit(1, PX_UNIT_ID::option(LORX_OPT_DATEBOOK_TEXT)); break;
        case kModeNote: page->list->SetTruncationLimit(0, PX_UNIT_ID::option(LORX_OPT_NOTE_TEXT)); break;
        case kModeOccasion: page->list->SetTruncationLimit(0, PX_UNIT_ID::option(LORX_OPT_OCCASION_TEXT)); break;
        case kModeContact: page->list->SetTruncationLimit(0, PX_UNIT_ID::option(LORX_OPT_CONTACT_NAME)); break;
        }
    }
    CColorListView* list = page->list;
    // Selections also change on hidden lists, for instance when readFromWatch selects whole pages.
    // Those must not touch the buttons, which follow the visible page.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, list] {
        if (!list->isHidden()) applyButtonRule();
    });
    // Connected for every page type; OnShowSplits returns at once for types that have no details.
    connect(list, &QAbstractItemView::doubleClicked, this, [this] { OnShowSplits(); });
    pages_.push_back(std::move(page));
    return *pages_.back();
}

// Decides the order of a page's rows and hands them to the model. Appointments are sorted by
// moment; notes, contacts and schedules by their text without regard to case; the other types keep
// the order in which they came.
void CReadBackDlg::fillRows(backread::ReadBackPage& page) {
    switch (page.type) {
    case kModeChrono: page.order = PX_UNIT_ID::givenOrder(page.workouts.size()); break;
    case kModeAlarm: page.order = PX_UNIT_ID::givenOrder(page.alarms.size()); break;
    case kModeAppointment:
        page.order = PX_UNIT_ID::stableOrder(page.appointments, [](const auto& a) { return a.dateTime; });
        break;
    case kModeNote:
        page.order = PX_UNIT_ID::stableOrder(page.notes, [](const auto& n) { return PX_UNIT_ID::upperText(n.text, n.textLength); });
        break;
    case kModeOccasion: page.order = PX_UNIT_ID::givenOrder(page.occasions.size()); break;
    case kModeContact:
        page.order = PX_UNIT_ID::stableOrder(page.contacts, [](const auto& c) {
            return c.empty() ? QString() : PX_UNIT_ID::upperText(c.front().name, c.front().nameLength);
        });
        break;
    case kModeSchedule:
        page.order = PX_UNIT_ID::stableOrder(page.schedules, [](const auto& s) {
            return s.empty() ? QString() : PX_UNIT_ID::upperText(s.front().scheduleName, s.front().scheduleNameLength);
        });
        break;
    default: page.order.clear(); break;
    }
    // The rows go into the list together: one reset, not one insertion a row.
    std::vector<int*> rows;
    rows.reserve(page.order.size());
    // The rows are addresses inside page.order. Resizing or reassigning that vector while the
    // model still holds them would leave them dangling, so every change of the order must be
    // followed by a setRows.
    for (int& item : page.order) rows.push_back(&item);
    page.rows->setRows(std::move(rows));
    page.hasItems = page.rows->rowCount() > 0;
    if (page.hasItems) m_nAnyItems = 1;
    std::vector<int> widths;
    for (const PX_UNIT_ID::Column& c : PX_UNIT_ID::columnsOf(page.type)) widths.push_back(c.width);
    uikit::fitColumns(page.list, widths);
}

// Whether the host's settings let this kind of page be shown. Workouts need a destination of 0,
// since any other value means they are exported directly. Without a host no page qualifies, though
// showAnyway can still bring one in.
bool CReadBackDlg::shownKind(const backread::ReadBackPage& page) const {
    if (!m_pHost) return false;
    switch (page.type) {
    case kModeChrono: return m_pHost->m_nReadWorkouts && m_pHost->m_nWorkoutDest == 0;
    case kModeAlarm:
    case kModeAppointment:
    case kModeNote:
        return m_nSource ? m_pHost->m_nShowModified != 0 : m_pHost->m_nShowImported != 0;
    default: return true;
    }
}

void CReadBackDlg::assignTabs() {
    // Keeps the outer value instead of simply clearing the flag at the end: Start calls this with
    // building_ already set, and it has to stay set until Start is done.
    const bool was = building_;
    building_ = true;
    while (tab_->count()) tab_->removeTab(0);
    for (auto& page : pages_) {
        // Pages left out keep -1, so tab numbers and page numbers can differ. Of three pages with
        // the middle one empty, the tabs are 0, -1 and 1.
        page->tab = -1;
        if (!page->rows->rowCount() || !(shownKind(*page) || page->showAnyway)) continue;
        page->tab = tab_->count();
        tab_->addTab(px::cp1252::toQString(page->mode ? page->mode->m_strName : std::string()));
    }
    building_ = was;
}

// Asks isHidden and not isVisible, because a list that has been shown inside a dialog not yet on
// screen is not visible either, but is no longer hidden.
backread::ReadBackPage* CReadBackDlg::ShownPage() const {
    for (const auto& page : pages_)
        if (page->tab >= 0 && !page->list->isHidden()) return page.get();
    return nullptr;
}

// Hides everything that depends on the page, then brings back what the page of this tab needs. A
// tab that no page has, as when there are no tabs at all, leaves the dialog without a list and
// with both buttons disabled.
void CReadBackDlg::ShowPage(int tab) {
    for (QWidget* w : std::initializer_list<QWidget*>{splits_, setName_, setType_, setLabel_, typeLabel_, redNote_})
        w->hide();
    for (auto& page : pages_) page->list->hide();
    backread::ReadBackPage* page = nullptr;
    for (auto& p : pages_)
        if (p->tab == tab && tab >= 0) {
            page = p.get();
            break;
        }
    const int o = m_nLanguageOffset;
    if (page) {
        if (tab_->currentIndex() != tab) {
            const bool was = building_;
            // Setting the index sends currentChanged, which would call ShowPage a second time from
            // inside itself.
            building_ = true;
            tab_->setCurrentIndex(tab);
            building_ = was;
        }
        page->list->show();
        page->list->clearSelection();
        // Clears the current row as well, so that no row seems chosen when the list gets the
        // focus. NoUpdate keeps this from altering the selection.
        page->list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        if (page->type == kModeChrono) {
            splits_->setText(backread::qtext(50095, o));
            splits_->show();
            add_->setText(backread::qtext(50079, o));
            instruction_->setText(backread::qtext(50098, o));
        } else if (page->type == kModeSchedule) {
            splits_->setText(backread::qtext(50096, o));
            splits_->show();
            add_->setText(backread::qtext(50080, o));
            instruction_->setText(backread::qtext(50097, o));
            // The set of the page's first schedule.
            const _SCHEDULE_IMPORT_ITEM* first =
                page->schedules.empty() || page->schedules.front().empty() ? nullptr : &page->schedules.front().front();
            setName_->setText(first ? PX_UNIT_ID::itemText(first->setName, first->setNameLength) : QString());
            // The ids do not follow the order of the codes: 1 gives 50090, 2 gives 50092 and 3
            // gives 50091. Any other code leaves the field blank.
            const int typeId = !first ? 0 : first->setType == 1 ? 50090 : first->setType == 2 ? 50092 : first->setType == 3 ? 50091 : 0;
            setType_->setText(typeId ? backread::qtext(typeId, o) : QString());
            for (QWidget* w : std::initializer_list<QWidget*>{setName_, setType_, setLabel_, typeLabel_}) w->show();
        } else {
            // newPage sets the limits for red texts on the import road alone, so the note that
            // explains them would make no sense for data read from the watch.
            if (!m_nSource) redNote_->show();
            add_->setText(backread::qtext(50080, o));
            instruction_->setText(backread::qtext(50097, o));
        }
        page->list->raise();
        page->list->setFocus();
    }
    splits_->setEnabled(false);
    add_->setEnabled(false);
    update();
}

// Adding works with one row or more, while the details window takes exactly one. Without a shown
// page the count is 0 and both buttons go off.
void CReadBackDlg::applyButtonRule() {
    const backread::ReadBackPage* page = ShownPage();
    const int selected = page ? px::module::selectedRowCount(page->list) : 0;
    add_->setEnabled(selected > 0);
    splits_->setEnabled(selected == 1);
}

void CReadBackDlg::selectAll(backread::ReadBackPage& page) {
    // One selection change, not one a row (each tells the buttons, which count them all).
    page.list->selectAll();
}

// ---- commands

void CReadBackDlg::OnAddToMode() {
    // Goes through all pages, not just the visible one. A page keeps its selection when the user
    // moves to another tab, and loses it when it is shown again.
    for (auto& page : pages_) {
        if (!page->rows->rowCount()) continue;
        if (page->type == kModeChrono) {
            if (!exportSelected(*page)) return;  // the destination was not chosen
        } else {
            addSelected(*page);
        }
    }
    add_->setEnabled(false);
    splits_->setEnabled(false);
}

// Adds the selected records to the store of the page's mode and takes their rows out once the
// store is saved. An empty selection counts as success. False means that the store was not saved
// and the rows are still there, which readFromWatch uses to show the page.
bool CReadBackDlg::addSelected(backread::ReadBackPage& page) {
    if (!px::module::selectedRowCount(page.list)) return true;
    const backread::StoreTarget target{m_strDataFolder, page.mode ? page.mode->m_nInstance : 0, m_nLanguageOffset};
    const std::vector<int> rows = PX_UNIT_ID::selectedItems(page);
    // Copies the chosen records in the order of their rows on screen, whatever the record type.
    // The copies share the texts of the originals, so the page has to stay intact until the add
    // call returns.
    auto pick = [&](const auto& items) {
        std::decay_t<decltype(items)> chosen;
        for (int i : rows) chosen.push_back(items[static_cast<std::size_t>(i)]);
        return chosen;
    };
    bool saved = true;
    {
        px::family::WaitCursor wait;
        switch (page.type) {
        case kModeAlarm: saved = backread::addAlarms(target, pick(page.alarms)); break;
        case kModeAppointment: saved = backread::addAppointments(target, pick(page.appointments)); break;
        case kModeNote: saved = backread::addNotes(target, pick(page.notes)); break;
        case kModeOccasion: saved = backread::addOccasions(target, pick(page.occasions)); break;
        case kModeContact: saved = backread::addContacts(target, pick(page.contacts)); break;
        case kModeSchedule: saved = backread::addSchedules(target, pick(page.schedules)); break;
        default: return true;
        }
    }
    // A store that could not be saved has said so; its rows stay to be added again, and
    // the add-in keeps its last-import time so that its next run brings them again. The
    // time moves only once every row the add-in brought is in a saved store.
    if (saved) {
        PX_UNIT_ID::removeSelectedRows(page);
        // Checked after the rows are gone. If 3 of 5 imported rows are added, nothing is settled
        // yet; adding the other 2 empties the page and settles the confirmation.
        if (!page.rows->rowCount()) page.imported.confirm.settle();
    } else {
        page.imported.confirm.dismiss();
    }
    return saved;
}

// The host's folder comes first, and Chrono Workouts below the program folder takes its place when
// that is empty or there is no host. The result has forward slashes and ends in one, so a file
// name can be appended directly.
std::string CReadBackDlg::csvFolder() const {
    std::string folder = m_pHost ? m_pHost->m_strWorkoutFolder : std::string();
    if (folder.empty()) folder = PX_UNIT_ID::programFolder() + "Chrono Workouts";
    for (char& c : folder)
        if (c == '\\') c = '/';
    return px::paths::withSlash(folder);
}

// Works out where workouts go: 1 is the training log, 2 the CSV folder, and 0 asks each time if a
// training log is present. Without a training log every setting ends in the CSV folder. Needs a
// host, which exportSelected checks beforehand. nullopt means that the user cancelled.
std::optional<std::string> CReadBackDlg::chooseDestination() {
    const std::optional<std::string> trainingLog = backread::trainingLogFolder();
    // A reference into the host, so the answer given below changes the program's setting and is
    // then saved with it.
    int& dest = m_pHost->m_nWorkoutDest;
    if (trainingLog) {
        const std::string asked = px::ini::getString(PX_UNIT_ID::iniPath(), PX_UNIT_ID::kSection, PX_UNIT_ID::kChronoMessage, "", 260);
        // An empty entry means that the question has not been put yet. It is marked as done even
        // when the setting is already 1 and nothing was asked, so a later change of the setting
        // does not bring the question up.
        if (asked.empty()) {
            if (dest != 1) {
                px::Message m;
                m.text = CLingua().GetResString(10005, m_nLanguageOffset);
                m.caption = backread::text(50044, m_nLanguageOffset);
                m.buttons = px::MsgButtons::YesNo;
                m.icon = px::MsgIcon::Information;
                m.owner = this;
                dest = px::showMessage(m) == px::MsgResult::Yes ? 1 : 2;
                m_pHost->SaveData();
            }
            px::ini::writeString(PX_UNIT_ID::iniPath(), PX_UNIT_ID::kSection, PX_UNIT_ID::kChronoMessage, "1");
        }
    }
    if (dest == 1) return trainingLog ? *trainingLog : csvFolder();
    if (dest == 2 || !trainingLog) return csvFolder();
    // Reached when a training log exists and the setting is neither 1 nor 2. The choice holds for
    // this call and is not written to the host.
    backread::CChronoDestDlg dlg(m_nLanguageOffset, this);
    if (runDialog(dlg) != QDialog::Accepted) return std::nullopt;
    return dlg.Choice() == 1 ? *trainingLog : csvFolder();
}

// Writes one file per selected workout and takes out the rows that were written. False has one
// meaning, that the choice of a destination was cancelled; a folder that cannot be made or a file
// that fails is reported here and still gives true.
bool CReadBackDlg::exportSelected(backread::ReadBackPage& page) {
    if (!px::module::selectedRowCount(page.list) || !m_pHost) return true;
    if (m_strExportFolder.empty()) {
        const auto folder = chooseDestination();
        if (!folder) return false;
        if (!px::paths::makeDirs(*folder)) {
            px::showMessage(px::formatText(backread::text(backread::kExportNoFolder, m_nLanguageOffset), *folder),
                            backread::text(50044, m_nLanguageOffset), px::MsgButtons::Ok, px::MsgIcon::Warning, this);
            return true;
        }
        // Remembered once the folder exists, so the user is asked no more than once per dialog.
        // After a failure it stays empty and the next export starts with the choice again.
        m_strExportFolder = *folder;
    } else {
        // The folder may have been removed since the last export. The result is not checked,
        // because a missing folder shows up as files that are not written.
        px::paths::makeDirs(m_strExportFolder);
    }
    const std::string heading = CLingua().GetResString(10006, m_nLanguageOffset);
    bool allWritten = true;
    {
        px::family::WaitCursor wait;
        std::vector<char> written(page.order.size());
        const std::vector<int> chosen = PX_UNIT_ID::selectedItems(page);
        for (auto item = chosen.rbegin(); item != chosen.rend(); ++item) {
            // A workout not written stays, to be exported again.
            if (writeWorkoutFile(m_strExportFolder, page.workouts[static_cast<std::size_t>(*item)], heading))
                written[static_cast<std::size_t>(*item)] = 1;
            else allWritten = false;
        }
        PX_UNIT_ID::takeItems(page, [&written](int item) { return written[static_cast<std::size_t>(item)] != 0; });
    }
    if (!allWritten)
        px::showMessage(px::formatText(backread::text(backread::kExportNotWritten, m_nLanguageOffset), m_strExportFolder),
                        backread::text(50044, m_nLanguageOffset), px::MsgButtons::Ok, px::MsgIcon::Warning, this);
    return true;
}

// Opens the details of one row: the splits of a workout or the entries of a schedule. It is
// reached by the button and by a double click, so it checks the page type and the selection itself
// instead of relying on the button's state.
void CReadBackDlg::OnShowSplits() {
    backread::ReadBackPage* page = ShownPage();
    if (!page || (page->type != kModeChrono && page->type != kModeSchedule)) return;
    // The row chosen first (the only one, when the button can be pressed).
    const QItemSelection selected = page->list->selectionModel()->selection();
    if (selected.isEmpty() || !page->rows->at(selected.front().top())) return;
    // The row leads to an item number, which is what indexes workouts and schedules. In a sorted
    // schedule list the two usually differ.
    const auto index = static_cast<std::size_t>(*page->rows->at(selected.front().top()));
    if (page->type == kModeChrono) {
        backread::CWorkoutSplitsDlg dlg(m_nLanguageOffset, page->workouts[index], this);
        runDialog(dlg);
    } else {
        backread::CScheduleEntriesDlg dlg(m_nLanguageOffset, page->schedules[index], this);
        runDialog(dlg);
    }
    page->list->setFocus();
    const bool one = px::module::selectedRowCount(page->list) == 1;
    add_->setEnabled(one);
    splits_->setEnabled(one);
}

void CReadBackDlg::OnCtrlTab() {
    if (tab_->count() < 2) {
        tab_->setFocus();
        return;
    }
    // Wraps around at the end: with three tabs, 2 is followed by 0. ShowPage gives the focus to
    // the list, so it is moved back to the tab bar afterwards, ready for the next press.
    ShowPage((tab_->currentIndex() + 1) % tab_->count());
    tab_->setFocus();
}

void CReadBackDlg::OnSelectAll() {
    backread::ReadBackPage* page = ShownPage();
    if (!page) return;
    selectAll(*page);
    page->list->setFocus();
    add_->setEnabled(page->rows->rowCount() > 0);
    // The details button needs a list of exactly one row here, and a page type that has details.
    splits_->setEnabled(page->rows->rowCount() == 1 &&
                        (page->type == kModeChrono || page->type == kModeSchedule));
}

void CReadBackDlg::OnHelpButton() {
    if (m_nSource) px::module::showHelp(this, backread::kHelpReadBack, "readback.html", m_nLanguageOffset);
    else px::module::showHelp(this, backread::kHelpAutoImport, "readbackimport.html", m_nLanguageOffset);
}

// F1 and the help button open the same page for data from the watch, but different ones on the
// import road.
void CReadBackDlg::OnContextHelp() {
    if (m_nSource) px::module::showHelp(this, backread::kHelpReadBack, "readback.html", m_nLanguageOffset);
    else px::module::showHelp(this, backread::kHelpAutoImportWindow, "readbackimportdata.html", m_nLanguageOffset);
}

void CReadBackDlg::reject() { done(QDialog::Rejected); }

// The filter sits on the application and therefore sees the events of every window. It acts on key
// presses meant for a widget of this dialog while the dialog is visible, so the child dialogs keep
// their own keys. The isWidgetType test has to come before the cast, since other objects receive
// key events too.
bool CReadBackDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (ctrl && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            OnCtrlTab();
            return true;
        }
        // Without a shown page Ctrl+A is passed on instead of being swallowed.
        if (ctrl && key->key() == Qt::Key_A && ShownPage()) {
            OnSelectAll();
            return true;
        }
        if (key->key() == Qt::Key_F1) {
            OnContextHelp();
            return true;
        }
    }
    return cdxCDynamicDialog::eventFilter(watched, event);
}
