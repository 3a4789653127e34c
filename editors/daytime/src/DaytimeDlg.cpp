/*
 * Edits a small set of time-of-day pages in a dialog that has one set of controls for them all,
 * with a live preview of the chosen zone's clock. The constructor loads the store and fills the
 * lists, and ShowPage then copies one record into the controls. TakePage copies the controls back
 * before another page is shown and again on OK, so page_ must name the record the controls belong
 * to. A timer redraws the preview from the controls, not from the records. Edits reach the disk
 * through OnOK.
 */
#include "DaytimeDlg.h"

#include "DaytimeStrings.h"

#include <Lorx.h>
#include <platform/codec.h>
#include <platform/timezone.h>
#include <editorcommon/moduledialog.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

namespace daytime {

namespace { namespace PX_UNIT_ID {

// One clock for the whole program, built on first use and shared by SetUtcClock and utcNow. While
// it is empty, utcNow reads the computer's clock.
UtcClock& utcClock() {
    static UtcClock clock;
    return clock;
}

QDateTime utcNow() { return utcClock() ? utcClock()() : QDateTime::currentDateTimeUtc(); }

QString two(int n) { return QString::asprintf("%02d", n); }

// A stored value the combos do not have shows as the first line.
int dateFormatIndex(int stored) { return stored >= 0 && stored <= 2 ? stored : 0; }

}}  // namespace

// Takes effect at the next preview drawn, in dialogs already open too. Passing an empty clock
// brings the computer's own back.
void SetUtcClock(UtcClock clock) { PX_UNIT_ID::utcClock() = std::move(clock); }

// The year is cut to two digits, and the first number is padded only when it is the year. 5 March
// 2031 gives 3-05-31 for format 0, 5.03.31 for 1 and 31-03-05 for 2; any other value reads as 0.
QString PreviewDate(const QDateTime& at, int dateFormat) {
    const QDate d = at.date();
    const int yy = d.year() % 100;
    switch (dateFormat) {
    case 1: return QString::number(d.day()) + "." + PX_UNIT_ID::two(d.month()) + "." + PX_UNIT_ID::two(yy);
    case 2: return PX_UNIT_ID::two(yy) + "-" + PX_UNIT_ID::two(d.month()) + "-" + PX_UNIT_ID::two(d.day());
    default: return QString::number(d.month()) + "-" + PX_UNIT_ID::two(d.day()) + "-" + PX_UNIT_ID::two(yy);
    }
}

QString PreviewTime(const QDateTime& at, int timeFormat) {
    const QTime t = at.time();
    if (timeFormat != 0) return QString::number(t.hour()) + ":" + PX_UNIT_ID::two(t.minute()) + "." + PX_UNIT_ID::two(t.second());
    // Hours 0 and 12 both leave remainder 0 and must show as 12: 0:05:09 gives "12:05.09 AM" and
    // 13:05:09 gives "1:05.09 PM".
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QString::number(h12) + ":" + PX_UNIT_ID::two(t.minute()) + "." + PX_UNIT_ID::two(t.second()) + (t.hour() < 12 ? " AM" : " PM");
}

CDaytimeDlg::CDaytimeDlg(std::string dataFolder, int languageOffset, QWidget* parent)
    : QDialog(parent), dataFolder_(std::move(dataFolder)), offset_(languageOffset) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 250, 196);
    auto text = [&](int id) { return qtext(id, offset_); };

    tabs_ = uikit::place(this, new QTabBar(this), IDC_TABS, 7, 7, 236, 14);
    zone_ = uikit::place(this, new QComboBox(this), IDC_ZONE, 14, 28, 186, 12);
    label_ = uikit::place(this, new QLineEdit(this), IDC_LABEL, 206, 28, 30, 13);
    auto* format = uikit::place(this, new QGroupBox(text(IDS_FORMAT), this), 0, 14, 46, 222, 46);
    auto* timeLabel = uikit::place(this, new QLabel(text(IDS_TIME), this), 0, 20, 60, 38, 10);
    timeFormat_ = uikit::place(this, new QComboBox(this), IDC_TIME_FORMAT, 60, 58, 64, 12);
    auto* dateLabel = uikit::place(this, new QLabel(text(IDS_DATE), this), 0, 130, 60, 34, 10);
    dateFormat_ = uikit::place(this, new QComboBox(this), IDC_DATE_FORMAT, 166, 58, 64, 12);
    auto* firstLabel = uikit::place(this, new QLabel(text(IDS_FIRST_DAY), this), 0, 20, 76, 104, 10);
    firstDay_ = uikit::place(this, new QComboBox(this), IDC_FIRST_DAY, 130, 74, 64, 12);
    timeLabel->setBuddy(timeFormat_);
    dateLabel->setBuddy(dateFormat_);
    firstLabel->setBuddy(firstDay_);
    // The frame is a sibling of the controls inside it, not their parent, so it goes to the bottom
    // of the stack to keep from covering them.
    format->lower();
    follow_ = uikit::place(this, new QCheckBox(text(IDS_FOLLOW), this), IDC_FOLLOW, 14, 98, 222, 10);
    inDaylight_ = uikit::place(this, new QCheckBox(text(IDS_IN_DAYLIGHT), this), IDC_IN_DAYLIGHT, 14, 111, 222, 10);
    dayOfWeek_ = uikit::place(this, new QRadioButton(text(IDS_DAY_OF_WEEK), this), IDC_DAY_OF_WEEK, 14, 125, 222, 10);
    weekNumber_ = uikit::place(this, new QRadioButton(text(IDS_WEEK_NUMBER), this), IDC_WEEK_NUMBER, 14, 137, 222, 10);
    // The group keeps a single button checked, which is why ShowPage sets just one of the two and
    // TakePage reads just weekNumber_.
    auto* week = new QButtonGroup(this);
    week->addButton(dayOfWeek_);
    week->addButton(weekNumber_);
    auto* display = uikit::place(this, new QGroupBox(text(IDS_DISPLAY), this), 0, 14, 150, 222, 22);
    datePreview_ = uikit::place(this, new QLabel(this), IDC_DATE_PREVIEW, 20, 160, 80, 10);
    timePreview_ = uikit::place(this, new QLabel(this), IDC_TIME_PREVIEW, 110, 160, 100, 10);
    display->lower();
    auto* ok = uikit::place(this, new QPushButton(text(IDS_OK), this), 1, 82, 177, 50, 14);
    auto* cancel = uikit::place(this, new QPushButton(text(IDS_CANCEL), this), 2, 137, 177, 50, 14);
    auto* help = uikit::place(this, new QPushButton(text(IDS_HELP), this), IDC_HELP, 192, 177, 50, 14);
    ok->setDefault(true);
    setFixedSize(size());
    setWindowTitle(text(IDS_TITLE));

    // Initialisation: the store, then the lists, then page 0.
    store_.SetDataPath(dataFolder_);
    store_.LoadData(offset_);
    // The order of the entries is the stored value: TakePage saves the row number, so reordering
    // these lists would change what saved records mean.
    timeFormat_->addItems({text(IDS_12_HOUR), text(IDS_24_HOUR)});
    dateFormat_->addItems({text(IDS_MDY), text(IDS_DMY), text(IDS_YMD)});
    // Rows follow m_zoneList one for one; OnZoneChosen and DrawPreview use the combo's index
    // directly on that list.
    for (const CTZEntry& z : store_.m_zoneList) zone_->addItem(px::cp1252::toQString(z.m_strName));
    for (int id : {IDS_TAB1, IDS_TAB2, IDS_TAB3}) tabs_->addTab(text(id));
    firstDay_->addItems({text(IDS_SUNDAY), text(IDS_MONDAY)});
    // The watch's label length, when the library knows it; never more than the field takes.
    int32_t length = 0;
    int limit = kLabelLength;
    // A failed query, a length of zero or less, or one not below kLabelLength leaves the limit at
    // kLabelLength.
    if (LorxGetOption(LORX_OPT_ZONE_LABEL, &length, 0) == 0 && length > 0 && length < limit) limit = length;
    label_->setMaxLength(limit);
    // textEdited reports typing and not setText, so the rewrite below does not call this again.
    // setText moves the cursor to the end, hence the restore: "a" typed between P and T gives PAT
    // with the cursor back at 2, not 3.
    connect(label_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString upper = typed.toUpper();
        if (upper == typed) return;
        const int cursor = label_->cursorPosition();
        label_->setText(upper);
        label_->setCursorPosition(cursor);
    });
    ShowPage(0);

    // Connected after the tabs are added and page 0 is shown, because adding the first tab already
    // emits currentChanged. The combos use activated, which answers the user's choice and not the
    // setCurrentIndex calls in ShowPage.
    connect(tabs_, &QTabBar::currentChanged, this, &CDaytimeDlg::ShowPage);
    connect(zone_, &QComboBox::activated, this, &CDaytimeDlg::OnZoneChosen);
    connect(dateFormat_, &QComboBox::activated, this,
            [this](int index) { store_.m_timeZone[page_].m_nDateFormat = index; });
    connect(timeFormat_, &QComboBox::activated, this,
            [this](int index) { store_.m_timeZone[page_].m_nTimeFormat = index; });
    connect(follow_, &QCheckBox::clicked, this, &CDaytimeDlg::OnFollowClicked);
    connect(ok, &QPushButton::clicked, this, &CDaytimeDlg::OnOK);
    // Closes without SaveData, so edits already taken into the records are not written.
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(help, &QPushButton::clicked, this, &CDaytimeDlg::ShowHelp);

    px::module::centre(this);

    timer_ = new QTimer(this);
    // Four ticks a second keep the shown seconds close to the clock.
    timer_->setInterval(250);
    connect(timer_, &QTimer::timeout, this, &CDaytimeDlg::DrawPreview);
    timer_->start();
    DrawPreview();
}

CDaytimeDlg::~CDaytimeDlg() {
    // Ticks read the store's zone list, so they end before the store is released.
    timer_->stop();
    store_.FreeMemory();
}

// The shown page's controls into its record.
void CDaytimeDlg::TakePage() {
    CTimeZone& z = store_.m_timeZone[page_];
    z.m_nZone = zone_->currentIndex();
    z.m_strLabel = px::cp1252::fromQString(label_->text());
    z.m_nTimeFormat = timeFormat_->currentIndex();
    z.m_nDateFormat = dateFormat_->currentIndex();
    z.m_nFollowSystem = follow_->isChecked() ? 1 : 0;
    z.m_nDaylightSaving = inDaylight_->isChecked() ? 1 : 0;
    z.m_nWeekDisplay = weekNumber_->isChecked() ? 1 : 0;
    z.m_nFirstDayOfWeek = firstDay_->currentIndex();
}

void CDaytimeDlg::ShowPage(int page) {
    if (page < 0 || page >= CDaytimestore::kPages) return;
    // Must come before page_ changes, or the old page's controls would be written into the new
    // page's record.
    if (page != page_) TakePage();
    page_ = page;
    if (tabs_->currentIndex() != page) {
        // Ctrl+Tab arrives here with the tab not yet moved. Without the blocker, moving it would
        // emit currentChanged and run ShowPage a second time.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(page);
    }
    const CTimeZone& z = store_.m_timeZone[page];
    const int zones = zone_->count();
    int zone = z.m_nZone;
    // A stored zone outside the list falls back to the UTC row, or to row 0 if UtcZone gives a
    // negative index.
    if (zone < 0 || zone >= zones) zone = std::max(0, CDaytimestore::UtcZone());
    zone_->setCurrentIndex(zone);
    label_->setText(px::cp1252::toQString(z.m_strLabel).toUpper());
    dateFormat_->setCurrentIndex(PX_UNIT_ID::dateFormatIndex(z.m_nDateFormat));
    timeFormat_->setCurrentIndex(z.m_nTimeFormat != 0 ? 1 : 0);
    follow_->setChecked(z.m_nFollowSystem != 0);
    inDaylight_->setChecked(z.m_nDaylightSaving != 0);
    // While the page follows the computer this box is a display the user cannot change; TakePage
    // still stores the state it shows.
    inDaylight_->setEnabled(!follow_->isChecked());
    // A page that follows the computer shows the computer's state now.
    if (follow_->isChecked()) inDaylight_->setChecked(px::tz::systemZone().state == px::tz::ZoneState::Daylight);
    (z.m_nWeekDisplay == 1 ? weekNumber_ : dayOfWeek_)->setChecked(true);
    firstDay_->setCurrentIndex(z.m_nFirstDayOfWeek == 1 ? 1 : 0);
    // The constructor shows page 0 before it creates the timer, and draws the preview itself at
    // its end.
    if (timer_) DrawPreview();
}

void CDaytimeDlg::OnZoneChosen(int zone) {
    if (zone < 0 || zone >= static_cast<int>(store_.m_zoneList.size())) return;
    CTimeZone& z = store_.m_timeZone[page_];
    z.m_nZone = zone;
    // A new zone replaces the label with its default, including one the user typed.
    z.m_strLabel = store_.m_zoneList[static_cast<std::size_t>(zone)].m_strDefaultLabel;
    label_->setText(px::cp1252::toQString(z.m_strLabel));
    (z.m_nWeekDisplay == 1 ? weekNumber_ : dayOfWeek_)->setChecked(true);
    firstDay_->setCurrentIndex(z.m_nFirstDayOfWeek == 1 ? 1 : 0);
    DrawPreview();
}

// Runs on the user's click alone, so ShowPage repeats these steps for a loaded page. Unticking
// leaves the computer's last state as the starting value.
void CDaytimeDlg::OnFollowClicked() {
    inDaylight_->setEnabled(!follow_->isChecked());
    if (follow_->isChecked()) inDaylight_->setChecked(px::tz::systemZone().state == px::tz::ZoneState::Daylight);
    DrawPreview();
}

void CDaytimeDlg::DrawPreview() {
    const int zone = zone_->currentIndex();
    if (zone < 0 || zone >= static_cast<int>(store_.m_zoneList.size())) return;
    // Offsets are in minutes. An offset of -300 with daylight time ticked gives -240, so 12:00 UTC
    // previews as 8:00.
    const int minutes = store_.m_zoneList[static_cast<std::size_t>(zone)].m_nOffset + (inDaylight_->isChecked() ? 60 : 0);
    // The zone's wall clock, shown as it reads there.
    const QDateTime there = PX_UNIT_ID::utcNow().addSecs(minutes * 60LL);
    datePreview_->setText(PreviewDate(there, dateFormat_->currentIndex()));
    timePreview_->setText(PreviewTime(there, timeFormat_->currentIndex()));
}

void CDaytimeDlg::OnOK() {
    // Only the shown page needs taking; ShowPage took the others as the user left them.
    TakePage();
    store_.m_timeZone[page_].m_strLabel.resize(std::min<std::size_t>(store_.m_timeZone[page_].m_strLabel.size(), kLabelLength));
    // A store that could not be written has warned; the edits stay in the dialog and the
    // host is not told they were saved.
    if (!store_.SaveData()) return;
    // DaytimeShow reads this through Saved after the dialog closes and then sets the host's own
    // flag.
    saved_ = 1;
    done(1);
}

void CDaytimeDlg::ShowHelp() { px::module::showHelp(this, kHelpContext, "daytime.html", offset_); }

void CDaytimeDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        return;
    }
    // Ctrl+Tab turns to the next page, the last wrapping to the first.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        // ShowPage moves the tab as well, so the tab bar and page_ stay in step.
        ShowPage((page_ + 1) % CDaytimestore::kPages);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace daytime
