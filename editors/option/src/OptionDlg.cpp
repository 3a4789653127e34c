/*
 * Builds the options dialog, loads the store into its controls and writes them back on OK. The
 * controls of all four pages are children of the dialog itself, and the tab bar decides through
 * ShowPage which group is visible. Fill runs before the edit signals are connected, so loading
 * does not count as a change; after that changed_ gathers the edits, and OnOK turns it into the
 * send flag of the host's Options mode. Protected modes are edited on private copies and reach the
 * store on OK.
 */
#include "OptionDlg.h"

#include "OptionStrings.h"

#include <Lingua.h>
#include <corestore/Corestore.h>
#include <optionstore/Optionstore.h>
#include <platform/codec.h>
#include <platform/locale.h>
#include <platform/messages.h>
#include <platform/module.h>
#include <editorcommon/moduledialog.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimeEdit>

#include <algorithm>

namespace option {

namespace { namespace PX_UNIT_ID {

QString qs(const std::string& s) { return px::cp1252::toQString(s); }

// A stored time of day for a picker; a value that is no time at all shows the store's
// default for that field.
QTime timeOf(const px::OleDateTime& stored, int defaultHour) {
    const int h = stored.hour(), m = stored.minute();
    // One negative part is enough to take the default, which is a whole hour.
    if (h < 0 || m < 0) return QTime(defaultHour, 0);
    return QTime(h, m);
}

// The date is fixed at 30 December 1899, day zero of OLE dates, so the value carries just a time
// of day. With wholeHours 7:45 becomes 7:00.
px::OleDateTime oleTime(const QTime& t, bool wholeHours) {
    return px::OleDateTime::fromParts(1899, 12, 30, t.hour(), wholeHours ? 0 : t.minute());
}

// A stored status outside Off, On and Auto shows Off.
int statusIndex(int stored) { return stored >= 0 && stored <= 2 ? stored : 0; }

// 255 shows Disabled, 3 to 30 their line; anything else the store's default.
int holdIndex(int stored) {
    if (stored == COptionstore::kHoldDisabled) return kHoldDisabledIndex;
    if (stored >= 3 && stored <= 30) return stored - 3;
    return COptionstore::kDefaultHold - 3;
}

}}  // namespace

// ---- password ------------------------------------------------------------------------

CPasswordEdit::CPasswordEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(2);
    // textEdited comes from the user's edits and not from setText, so the correction below does
    // not call itself. Text set by the program passes unfiltered, which is why Fill calls Filtered
    // on its own.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString kept = Filtered(typed);
        if (kept == typed) return;
        // The cursor is read before setText moves it to the end, and steps back by the number of
        // dropped characters. A lower-case letter drops none, so the cursor stays; a refused
        // character typed at position 1 leaves it at 1.
        const int cursor = cursorPosition() - static_cast<int>(typed.size() - kept.size());
        setText(kept);
        setCursorPosition(std::max(0, cursor));
    });
}

bool CPasswordEdit::Accepts(char32_t c) {
    // Digits, letters, the blank and the printable punctuation of 7-bit ASCII: exactly
    // the characters from 32 to 126.
    return c >= 0x20 && c <= 0x7E;
}

// Works on whole code points, so a character outside the basic plane is dropped as one and not as
// two halves. What passes is ASCII, so the cast loses nothing and upper case keeps the length.
QString CPasswordEdit::Filtered(const QString& text) {
    QString out;
    for (const char32_t c : text.toUcs4())
        if (Accepts(c)) out += QChar(static_cast<char16_t>(c)).toUpper();
    return out;
}

// ---- dialog --------------------------------------------------------------------------

CWatchOptionDlg::CWatchOptionDlg(std::string dataFolder, CCorestore* host, QWidget* parent)
    : QDialog(parent), dataFolder_(std::move(dataFolder)), host_(host),
      instance_(host ? std::max(0, host->m_nCurrentInstance) : 0), offset_(host ? host->m_nLanguageOffset : 0),
      store_(std::make_unique<COptionstore>()) {
    // A null host is allowed: instance and language offset are then 0. A negative instance of the
    // host also counts as 0.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 262, 150);

    tabs_ = uikit::place(this, new QTabBar(this), IDC_TABS, 7, 7, 248, 14);
    // The tab order must match the order in which pages_ is filled below, as ShowPage uses the
    // tab's index for both.
    for (int id : {IDS_TAB_NIGHT, IDS_TAB_SOUNDS, IDS_TAB_PASSWORD, IDS_TAB_OTHER}) tabs_->addTab(qtext(id, offset_));
    // A label taller than 10 units may wrap, as the hold label with its 20 does. The buddy is the
    // control that gets the focus from the label's mnemonic.
    auto label = [&](int id, int x, int y, int cx, int cy, QWidget* buddy) {
        auto* l = uikit::place(this, new QLabel(qtext(id, offset_), this), 0, x, y, cx, cy);
        l->setWordWrap(cy > 10);
        l->setBuddy(buddy);
        return l;
    };
    // The lines Off, On and Auto stand at 0, 1 and 2, the stored values, so OnOK can save the
    // index as it is.
    auto statusCombo = [&](int id, int y) {
        auto* c = uikit::place(this, new QComboBox(this), id, 176, y, 72, 12);
        for (int text : {IDS_OFF, IDS_ON, IDS_AUTO}) c->addItem(qtext(text, offset_));
        return c;
    };
    // The user's clock decides the pickers' formats; the chime runs in whole hours.
    const bool hours24 = px::currentLocale().hours24;
    // The quoted 00 is fixed text, so a whole-hour picker has no minutes to edit. A stored 7:30
    // reads 7:00 there though the control still holds the 30, which oleTime drops on saving.
    auto picker = [&](int id, int y, bool wholeHours) {
        auto* t = uikit::place(this, new QTimeEdit(this), id, 176, y, 72, 13);
        t->setDisplayFormat(hours24 ? (wholeHours ? "  H:'00'" : "  H:mm") : (wholeHours ? "h:'00' AP" : "h:mm AP"));
        return t;
    };

    // Page 0: Night-Mode.
    nightStatus_ = statusCombo(IDC_NIGHT_STATUS, 30);
    nightOn_ = picker(IDC_NIGHT_ON, 48, false);
    nightOff_ = picker(IDC_NIGHT_OFF, 66, false);
    hold_ = uikit::place(this, new QComboBox(this), IDC_HOLD, 176, 88, 72, 12);
    for (int s = 3; s <= 30; ++s) hold_->addItem(QString::number(s));
    hold_->addItem(qtext(IDS_DISABLED, offset_));
    // A page lists its labels as well as its controls: a widget left out of pages_ would stay
    // visible on every page.
    pages_.push_back({nightStatus_, nightOn_, nightOff_, hold_, label(IDS_NIGHT_STATUS, 14, 32, 158, 10, nightStatus_),
                      label(IDS_NIGHT_ON, 14, 50, 158, 10, nightOn_), label(IDS_NIGHT_OFF, 14, 68, 158, 10, nightOff_),
                      label(IDS_HOLD, 14, 84, 158, 20, hold_)});

    // Page 1: sounds.
    chimeStatus_ = statusCombo(IDC_CHIME_STATUS, 30);
    chimeOn_ = picker(IDC_CHIME_ON, 48, true);
    chimeOff_ = picker(IDC_CHIME_OFF, 66, true);
    buttonBeep_ = uikit::place(this, new QCheckBox(qtext(IDS_BUTTON_BEEP, offset_), this), IDC_BUTTON_BEEP, 14, 86, 234, 10);
    soundSet_ = uikit::place(this, new QPushButton(qtext(IDS_SELECT_SOUND_SET, offset_), this), IDC_SOUND_SET, 14, 102, 100, 14);
    pages_.push_back({chimeStatus_, chimeOn_, chimeOff_, buttonBeep_, soundSet_,
                      label(IDS_CHIME_STATUS, 14, 32, 158, 10, chimeStatus_), label(IDS_CHIME_ON, 14, 50, 158, 10, chimeOn_),
                      label(IDS_CHIME_OFF, 14, 68, 158, 10, chimeOff_)});

    // Page 2: password.
    password_ = uikit::place(this, new CPasswordEdit(this), IDC_PASSWORD, 176, 30, 30, 13);
    protected_ = uikit::place(this, new QListWidget(this), IDC_PROTECTED, 14, 58, 234, 60);
    pages_.push_back({password_, protected_, label(IDS_PASSWORD, 14, 32, 158, 10, password_),
                      label(IDS_PROTECTED_MODES, 14, 47, 234, 10, protected_)});

    // Page 3: other.
    international_ =
        uikit::place(this, new QCheckBox(qtext(IDS_INTERNATIONAL, offset_), this), IDC_INTERNATIONAL, 14, 32, 234, 10);
    pages_.push_back({international_});

    auto* ok = uikit::place(this, new QPushButton(qtext(IDS_OK, offset_), this), 1, 95, 129, 50, 14);
    auto* cancel = uikit::place(this, new QPushButton(qtext(IDS_CANCEL, offset_), this), 2, 150, 129, 50, 14);
    auto* help = uikit::place(this, new QPushButton(qtext(IDS_HELP, offset_), this), IDC_HELP, 205, 129, 50, 14);
    ok->setDefault(true);
    setFixedSize(size());

    connect(ok, &QPushButton::clicked, this, &CWatchOptionDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(help, &QPushButton::clicked, this, &CWatchOptionDlg::ShowHelp);
    connect(soundSet_, &QPushButton::clicked, this, &CWatchOptionDlg::OnSelectSoundSet);
    // Connected after pages_ is complete, because ShowPage indexes all of its entries.
    connect(tabs_, &QTabBar::currentChanged, this, &CWatchOptionDlg::ShowPage);

    Fill();

    for (QComboBox* c : {nightStatus_, hold_, chimeStatus_})
        connect(c, &QComboBox::currentIndexChanged, this, &CWatchOptionDlg::MarkChanged);
    for (QTimeEdit* t : {nightOn_, nightOff_, chimeOn_, chimeOff_})
        connect(t, &QTimeEdit::timeChanged, this, &CWatchOptionDlg::MarkChanged);
    connect(password_, &QLineEdit::textChanged, this, &CWatchOptionDlg::MarkChanged);
    for (QCheckBox* b : {buttonBeep_, international_})
        connect(b, &QCheckBox::toggled, this, &CWatchOptionDlg::MarkChanged);
    connect(protected_, &QListWidget::itemChanged, this, &CWatchOptionDlg::MarkChanged);

    // Tab 0 is already current, so no signal would come; the direct call hides the other three
    // pages before the dialog is first shown.
    ShowPage(0);
    changed_ = false;
    px::module::centre(this);
}

CWatchOptionDlg::~CWatchOptionDlg() {
    // The copies are the dialog's; the store deletes the records of its own list.
    copies_.clear();
    store_->FreeMemory();
}

// Meant to run once, from the constructor: it appends to copies_ and to the protected list without
// clearing them.
void CWatchOptionDlg::Fill() {
    if (host_) setWindowTitle(PX_UNIT_ID::qs(host_->m_strCurrentModeName));
    COptionstore& s = *store_;
    s.SetDataPath(dataFolder_);
    s.LoadData(instance_, offset_);

    nightStatus_->setCurrentIndex(PX_UNIT_ID::statusIndex(s.m_nNightModeStatus));
    nightOn_->setTime(PX_UNIT_ID::timeOf(s.m_dtNightModeOn, COptionstore::kDefaultNightOnHour));
    nightOff_->setTime(PX_UNIT_ID::timeOf(s.m_dtNightModeOff, COptionstore::kDefaultNightOffHour));
    hold_->setCurrentIndex(PX_UNIT_ID::holdIndex(s.m_nBacklightHold));
    chimeStatus_->setCurrentIndex(PX_UNIT_ID::statusIndex(s.m_nChimeStatus));
    chimeOn_->setTime(PX_UNIT_ID::timeOf(s.m_dtChimeOn, COptionstore::kDefaultChimeOnHour));
    chimeOff_->setTime(PX_UNIT_ID::timeOf(s.m_dtChimeOff, COptionstore::kDefaultChimeOffHour));
    buttonBeep_->setChecked(s.m_nButtonBeep != 0);
    international_->setChecked(s.m_nInternational != 0);
    // Stored characters outside the field's own are shown as the field would take them.
    // The blanks that pad a short password are not part of it.
    QString stored = CPasswordEdit::Filtered(PX_UNIT_ID::qs(std::string(s.m_chPassword, 2)));
    while (stored.endsWith(' ')) stored.chop(1);
    password_->setText(stored);

    // Without a host there are no modes to list, and the protected list stays empty.
    if (!host_) return;
    for (const CMain* mode : host_->m_modeList) {
        if (!mode || !mode->m_nPasswordSupport) continue;
        auto copy = std::make_unique<CMain>();
        *copy = *mode;
        // The check mark comes from the store and not from the host's record: a mode is
        // unprotected unless the store has an entry of the same type and instance, and the first
        // such entry decides.
        copy->m_nProtected = 0;
        for (const CMain* p : s.m_protectedModes)
            if (p && p->m_nType == mode->m_nType && p->m_nInstance == mode->m_nInstance) {
                copy->m_nProtected = p->m_nProtected;
                break;
            }
        auto* item = new QListWidgetItem(PX_UNIT_ID::qs(copy->m_strName), protected_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(copy->m_nProtected ? Qt::Checked : Qt::Unchecked);
        // Taken before the push_back, so the size is the index the copy is about to get. OnOK
        // finds the copy of a row through it.
        item->setData(Qt::UserRole, static_cast<int>(copies_.size()));
        copies_.push_back(std::move(copy));
    }
}

int CWatchOptionDlg::Page() const { return tabs_->currentIndex(); }

void CWatchOptionDlg::ShowPage(int page) {
    // The tab bar reports -1 when it has no current tab; such numbers leave the page as it is.
    if (page < 0 || page >= kPages) return;
    if (tabs_->currentIndex() != page) {
        tabs_->setCurrentIndex(page);  // comes back here through the signal
        return;
    }
    // The pages share one area, so the others are hidden before the chosen one appears.
    for (int p = 0; p < kPages; ++p)
        if (p != page)
            for (QWidget* w : pages_[p]) w->hide();
    for (QWidget* w : pages_[page]) w->show();
    helpContext_ = kPageHelp[page];
}

// The Sounds module is loaded just for this call and is handed the dialog's own store object, the
// one OnOK saves. If the library or its entry is not found, the user gets a message instead.
void CWatchOptionDlg::OnSelectSoundSet() {
    px::Module sounds;
    SoundsEntry entry = nullptr;
    if (sounds.load(CLingua().GetDefaultEXEPath(), "Sounds.dll")) entry = sounds.entry<SoundsEntry>("SoundsShow");
    if (entry)
        entry(dataFolder_.c_str(), store_.get());
    else
        px::showMessage(text(IDS_NO_SOUNDS_MODULE, offset_), host_ ? host_->m_strCurrentModeName : std::string(),
                        px::MsgButtons::Ok, px::MsgIcon::Information, this);
    // The entry points into the module and must not be called after this.
    sounds.close();
    // Whatever the Sounds dialog did, the options are sent again.
    changed_ = true;
}

void CWatchOptionDlg::OnOK() {
    COptionstore& s = *store_;
    bool changed = changed_;

    // The comparisons catch what no edit signal reports: a stored status of 7 is shown as Off, so
    // index 0 differs from it and counts as a change though the user touched nothing.
    if (s.m_nNightModeStatus != nightStatus_->currentIndex()) changed = true;
    s.m_nNightModeStatus = nightStatus_->currentIndex();
    // The times and the button beep are written without a comparison; edits to them count through
    // changed_.
    s.m_dtNightModeOn = PX_UNIT_ID::oleTime(nightOn_->time(), false);
    s.m_dtNightModeOff = PX_UNIT_ID::oleTime(nightOff_->time(), false);
    // Index 28 gives the Disabled value, index 0 gives 3 and index 27 gives 30.
    const int hold = hold_->currentIndex() == kHoldDisabledIndex ? COptionstore::kHoldDisabled : hold_->currentIndex() + 3;
    if (s.m_nBacklightHold != hold) changed = true;
    s.m_nBacklightHold = hold;

    if (s.m_nChimeStatus != chimeStatus_->currentIndex()) changed = true;
    s.m_nChimeStatus = chimeStatus_->currentIndex();
    s.m_dtChimeOn = PX_UNIT_ID::oleTime(chimeOn_->time(), true);
    s.m_dtChimeOff = PX_UNIT_ID::oleTime(chimeOff_->time(), true);
    s.m_nButtonBeep = buttonBeep_->isChecked() ? 1 : 0;
    const int international = international_->isChecked() ? 1 : 0;
    if (s.m_nInternational != international) changed = true;
    s.m_nInternational = international;

    // Stays 0 when no row is checked or the list is empty.
    int anyProtected = 0;
    for (int row = 0; row < protected_->count(); ++row) {
        const QListWidgetItem* item = protected_->item(row);
        // The row's stored index leads to its copy. The copy's mark is then compared with the
        // host's record of the same type and instance, so a difference between store and host also
        // counts as a change.
        CMain& copy = *copies_[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())];
        copy.m_nProtected = item->checkState() == Qt::Checked ? 1 : 0;
        if (copy.m_nProtected) anyProtected = 1;
        if (host_)
            for (const CMain* mode : host_->m_modeList)
                if (mode && mode->m_nType == copy.m_nType && mode->m_nInstance == copy.m_nInstance &&
                    mode->m_nProtected != copy.m_nProtected)
                    changed = true;
    }
    // The store owns the records of its list: it gets copies of its own, and the old
    // ones go.
    px::DestroyObjects(s.m_protectedModes);
    // The dialog keeps its own copies, so OK can be pressed again after a failed save.
    for (const auto& copy : copies_) s.m_protectedModes.push_back(new CMain(copy.get()));
    if (s.m_nAnyProtected != anyProtected) changed = true;
    s.m_nAnyProtected = anyProtected;

    // Both characters are written whatever the length: "A" is stored as A and a blank, an empty
    // field as two blanks. Fill takes these blanks off again.
    const std::string password = px::cp1252::fromQString(password_->text());
    s.m_chPassword[0] = password.size() > 0 ? password[0] : ' ';
    s.m_chPassword[1] = password.size() > 1 ? password[1] : ' ';

    // Just the Options mode of this instance is marked, and before the host is saved below. With
    // no change, a mark already set is left alone.
    if (changed && host_)
        for (CMain* mode : host_->m_modeList)
            if (mode && mode->m_nType == kModeOptions && mode->m_nInstance == instance_) mode->m_nSendData = 1;
    // Kept for a second OK after a failed save: the store object then already holds the new
    // values, and the comparisons alone would find no change.
    changed_ = changed;

    if (host_) host_->SaveData();
    // A store that could not be written has warned; the edits stay in the dialog and the
    // host is not told the options were saved.
    if (!s.SaveData()) return;
    if (host_) host_->m_nSaved = 1;
    done(1);
}

void CWatchOptionDlg::ShowHelp() {
    // In tab order, like kPageHelp, so that file and context number belong to the same page.
    static const char* const pages[kPages] = {"options-nightmode.html", "options-sounds.html",
                                              "options-password.html", "options-other.html"};
    px::module::showHelp(this, helpContext_, pages[Page()], offset_);
}

void CWatchOptionDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        return;
    }
    // Ctrl+Tab turns to the next page, the last wrapping to the first.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        // From page 3 this gives (3 + 1) % 4 = 0. Changing the tab brings up the page through the
        // signal.
        tabs_->setCurrentIndex((Page() + 1) % kPages);
        return;
    }
    // Other keys keep the dialog's usual handling, such as Enter for the default button and Escape
    // to leave.
    QDialog::keyPressEvent(event);
}

}  // namespace option
