/*
 * Lists the set files, previews an event's melody and stores the chosen file name. A change of set
 * row refills the events; OnPlay loads the melody into a member and starts a zero-interval timer,
 * and PlayNext sounds one note and starts the timer again. Stop, OK, closing and destruction all
 * go through StopPlaying, which clears the playing flag, the timer and the wait cursor together.
 */
#include "SoundsDlg.h"

#include "SoundsStrings.h"

#include <Lingua.h>
#include <Lorx.h>
#include <optionstore/Optionstore.h>
#include <platform/codec.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <editorcommon/moduledialog.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace sounds {

namespace { namespace PX_UNIT_ID {

// One variable behind a function, set to LorxBeep on first use; SetBeepFunction assigns through
// the returned reference, so a change reaches dialogs that are already open.
BeepFunction& beepFunction() {
    static BeepFunction beep = &LorxBeep;
    return beep;
}

}}  // namespace

void SetBeepFunction(BeepFunction beep) { PX_UNIT_ID::beepFunction() = beep ? beep : &LorxBeep; }

CSoundsDlg::CSoundsDlg(std::string dataFolder, COptionstore* store, int languageOffset, QWidget* parent)
    : cdxCDynamicDialog(kTemplate, parent, fdAll, flSizeIcon | flAntiFlicker),
      dataFolder_(std::move(dataFolder)), store_(store), offset_(languageOffset),
      soundFolder_(CLingua().GetDefaultEXEPath() + "Sounds/") {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetIniFile(CLingua().GetDefaultEXEPath() + "ORBISK.INI");
    SetSection("Sounds");
    SetProfileName("Sounds");

    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 236, 176);
    sets_ = uikit::place(this, new QListWidget(this), IDC_SETS, 7, 7, 160, 62);
    events_ = uikit::place(this, new QListWidget(this), IDC_EVENTS, 7, 74, 160, 74);
    hint_ = uikit::place(this, new QLabel(this), IDC_HINT, 7, 152, 160, 18);
    hint_->setWordWrap(true);
    ok_ = uikit::place(this, new QPushButton(this), 1, 174, 7, 55, 14);
    cancel_ = uikit::place(this, new QPushButton(this), 2, 174, 24, 55, 14);
    help_ = uikit::place(this, new QPushButton(this), IDC_HELP, 174, 41, 55, 14);
    play_ = uikit::place(this, new QPushButton(this), IDC_PLAY, 174, 74, 55, 14);
    ok_->setDefault(true);

    // Single shot with interval 0: it fires once when the event loop next runs, and PlayNext must
    // start it again for a further note.
    nextNote_ = new QTimer(this);
    nextNote_->setSingleShot(true);
    nextNote_->setInterval(0);
    connect(nextNote_, &QTimer::timeout, this, &CSoundsDlg::PlayNext);
    connect(sets_, &QListWidget::currentRowChanged, this, [this](int) { FillEvents(); });
    connect(play_, &QPushButton::clicked, this, &CSoundsDlg::OnPlay);
    connect(ok_, &QPushButton::clicked, this, &CSoundsDlg::OnOK);
    // The dialog ends with 2 for Cancel and 1 for OK, the same numbers as the two buttons' ids.
    connect(cancel_, &QPushButton::clicked, this, [this] { done(2); });
    connect(help_, &QPushButton::clicked, this, &CSoundsDlg::ShowHelp);
}

// The override cursor belongs to the whole application, so a dialog destroyed in mid-melody has to
// give it back.
CSoundsDlg::~CSoundsDlg() { StopPlaying(); }

bool CSoundsDlg::OnInitDialog() {
    cdxCDynamicDialog::OnInitDialog();
    StopPlaying();
    AddSzControl(sets_, 1, 0);
    AddSzControl(events_, 1, 1);
    AddSzControl(hint_, 1, 2);
    AddSzControl(ok_, 2, 0);
    AddSzControl(cancel_, 2, 0);
    AddSzControl(help_, 2, 0);
    AddSzControl(play_, 2, 0);
    if (!isMaximized()) px::module::centre(this);

    FillSets();
    setWindowTitle(qtext(IDS_TITLE, offset_));
    play_->setText(qtext(IDS_PLAY, offset_));
    hint_->setText(qtext(IDS_PREVIEW_HINT, offset_));
    ok_->setText(qtext(IDS_OK, offset_));
    help_->setText(qtext(IDS_HELP, offset_));
    cancel_->setText(qtext(IDS_CANCEL, offset_));
    return true;
}

void CSoundsDlg::FillSets() {
    sets_->clear();
    events_->clear();
    std::vector<std::string> files = px::paths::list(soundFolder_, "*.sf");
    // Sorted by file name, not by the name shown; the stable sort leaves names that differ only in
    // case in the order they were listed.
    std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return px::cp1252::upper(a) < px::cp1252::upper(b);
    });
    const std::string current = store_ ? store_->m_strSoundSet : std::string();
    // Row 0 stands when the stored set is not among the files.
    int chosen = 0;
    for (const std::string& file : files) {
        const std::string name = SetName(px::ini::Document::load(soundFolder_ + file));
        auto* item = new QListWidgetItem(px::cp1252::toQString(name), sets_);
        item->setData(Qt::UserRole, px::cp1252::toQString(file));
        // The item was appended by its constructor, so its row is already count() - 1.
        if (px::cp1252::equalsNoCase(file, current)) chosen = sets_->count() - 1;
    }
    noSoundFiles_ = files.empty();
    if (!noSoundFiles_) {
        // With the signal held back, the direct call fills the events exactly once, whether or not
        // the current row changes.
        const QSignalBlocker quiet(sets_);
        sets_->setCurrentRow(chosen);
        FillEvents();
        play_->setEnabled(true);
        return;
    }
    px::showMessage(text(IDS_NO_SOUND_FILES, offset_), CLingua().GetResString(10001, offset_), px::MsgButtons::Ok,
                    px::MsgIcon::Warning, this);
    play_->setEnabled(false);
}

void CSoundsDlg::FillEvents() {
    events_->clear();
    // Clearing the sets can signal row -1; the events then stay empty, and OnPlay returns because
    // no event is selected.
    if (sets_->currentRow() < 0) return;
    for (const char* name : kEventNames) events_->addItem(QString::fromLatin1(name));
    events_->setCurrentRow(0);
}

std::string CSoundsDlg::SelectedFile() const {
    const QListWidgetItem* item = sets_->currentItem();
    return item ? px::cp1252::fromQString(item->data(Qt::UserRole).toString()) : std::string();
}

void CSoundsDlg::OnPlay() {
    if (playing_) {
        StopPlaying();
        return;
    }
    const std::string file = SelectedFile();
    const int event = events_->currentRow();
    if (noSoundFiles_ || file.empty() || event < 0) return;
    melody_ = ReadMelody(px::ini::Document::load(soundFolder_ + file), event);
    // A fresh cursor starts at the first loop; the old one's positions belong to the previous
    // melody. It points at the member melody_, which is still there when the timer fires after
    // this method returns.
    cursor_ = MelodyCursor(melody_);
    playing_ = true;
    play_->setText(qtext(IDS_STOP, offset_));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt stacks override cursors, so this flag pairs one restore with the one set here.
    waitCursor_ = true;
    nextNote_->start();
}

// One note per turn of the event loop, so a Stop click, OK, Cancel and painting are
// handled between notes.
void CSoundsDlg::PlayNext() {
    Note note;
    if (!playing_ || !cursor_.Next(note)) {
        StopPlaying();
        return;
    }
    // The timer is started after the beep call returns, so the next note waits for another turn of
    // the event loop.
    PX_UNIT_ID::beepFunction()(note.frequency, note.duration);
    nextNote_->start();
}

// May be called when nothing plays, as OnInitDialog and done do: the flag guards the cursor, and
// the rest can be repeated without effect.
void CSoundsDlg::StopPlaying() {
    playing_ = false;
    if (nextNote_) nextNote_->stop();
    if (waitCursor_) {
        QApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
    if (play_) play_->setText(qtext(IDS_PLAY, offset_));
}

void CSoundsDlg::OnOK() {
    StopPlaying();
    const std::string file = SelectedFile();
    // Without a set to choose the store keeps the one it has.
    if (store_ && !file.empty()) {
        // SaveData works on the store's own field, so the new name must go in first and the old
        // one come back on failure. The caller's store then matches what it held before the click.
        const std::string before = store_->m_strSoundSet;
        store_->m_strSoundSet = file;
        if (!store_->SaveData()) {
            // The store warned; the choice stays in the dialog to try again or cancel.
            store_->m_strSoundSet = before;
            return;
        }
    }
    done(1);
}

void CSoundsDlg::done(int result) {
    // The melody ends with the dialog.
    StopPlaying();
    cdxCDynamicDialog::done(result);
}

void CSoundsDlg::ShowHelp() { px::module::showHelp(this, kHelpContext, "sounds.html", offset_); }

// F1 is taken here and not passed on, so it opens the same page as the Help button.
void CSoundsDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        return;
    }
    cdxCDynamicDialog::keyPressEvent(event);
}

}  // namespace sounds
