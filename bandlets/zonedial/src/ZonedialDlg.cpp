/*
 * Shows the 24 zones with their city, daylight-saving flag and current time, and lets the user
 * change them. The main dialog loads the settings into the shared App and edits them there; a
 * second, small dialog collects the choices for one zone and hands them back. List rows and zones
 * share the same index throughout. OK saves the settings and then writes the watch image, while
 * Cancel writes neither. A timer keeps the time columns current.
 */
#include "ZonedialDlg.h"

#include "ZonedialApp.h"
#include "ZonedialStrings.h"

#include <platform/codec.h>
#include <platform/locale.h>
#include <platform/messages.h>
#include <platform/strings.h>
#include <platform/timezone.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/reportlist.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace zonedial {

namespace { namespace PX_UNIT_ID {

// Setting texts and dialog texts are Windows-1252 bytes, so they pass through here before Qt shows
// them.
QString qs(const std::string& text) { return px::cp1252::toQString(text); }

// The state pictures of the zone list, 7 pixels wide: none, and the mark of the
// computer's own zone.
QIcon stateIcon(bool marked) {
    // The unmarked picture has the same size as the marked one, only transparent, so that the
    // names in the first column line up.
    QPixmap picture(7, 9);
    picture.fill(Qt::transparent);
    if (marked) {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 128));
        const QPointF arrow[] = {{0.5, 1.0}, {6.5, 4.5}, {0.5, 8.0}};
        p.drawPolygon(arrow, 3);
    }
    return QIcon(picture);
}

// Caption icon: a globe with two meridians and the equator.
QIcon globeIcon() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(70, 130, 200));
    p.setPen(QPen(QColor(20, 50, 110), 2));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(10, 3, 12, 26));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    return QIcon(picture);
}

QString timeFormat(const px::LocaleInfo& l) {
    const QString sep = qs(l.timeSeparator);
    // With ":" as separator, five past two in the afternoon reads 14:05 or 2:05 PM.
    return l.hours24 ? "HH" + sep + "mm" : "h" + sep + "mm AP";
}

QString dateFormat(const px::LocaleInfo& l) {
    const QString sep = qs(l.dateSeparator);
    switch (l.order) {
    case px::DateOrder::DayMonthYear: return "dd" + sep + "MM" + sep + "yyyy";
    case px::DateOrder::YearMonthDay: return "yyyy" + sep + "MM" + sep + "dd";
    // Leaves the switch for the return below, which also serves as the function's final return.
    // With "/" as separator 2 January 2024 reads 1/2/2024 there, without the leading zeros of the
    // other two orders.
    case px::DateOrder::MonthDayYear: break;
    }
    return "M" + sep + "d" + sep + "yyyy";
}

}}  // namespace

// ---- details ---------------------------------------------------------------------------

CZoneDetailsDlg::CZoneDetailsDlg(const Zone& zone, int offset, QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(PX_UNIT_ID::qs(text(IDS_DETAILS_CAPTION, offset)));
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 220, 74);
    auto* label = uikit::place(this, new QLabel(PX_UNIT_ID::qs(text(IDS_DETAILS_NAME, offset)), this), IDC_DETAILS_NAME_LABEL, 7, 7, 206, 9);
    auto* city = uikit::place(this, new QComboBox(this), IDC_DETAILS_CITY, 7, 18, 206, 14);
    label->setBuddy(city);
    // Added in the order of zone.cities and not sorted, so the combo box index is the city index
    // that selectedCity hands back.
    for (const City& c : zone.cities) city->addItem(PX_UNIT_ID::qs(c.name));
    // A zone without cities leaves the box empty, and its index is then -1.
    if (zone.selectedCity >= 0 && zone.selectedCity < city->count()) city->setCurrentIndex(zone.selectedCity);
    auto* dst = uikit::place(this, new QCheckBox(PX_UNIT_ID::qs(text(IDS_IN_DST, offset)), this), IDC_DETAILS_DST, 7, 38, 206, 10);
    dst->setChecked(zone.dst != 0);
    auto* ok = uikit::place(this, new QPushButton(PX_UNIT_ID::qs(text(IDS_OK, offset)), this), IDOK, 109, 54, 50, 14);
    auto* cancel = uikit::place(this, new QPushButton(PX_UNIT_ID::qs(text(IDS_CANCEL, offset)), this), IDCANCEL, 163, 54, 50, 14);
    ok->setDefault(true);
    // Accepting just closes this dialog; editRow reads the choices afterwards and stores them in
    // the zone.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(size());
}

int CZoneDetailsDlg::selectedCity() const {
    // The control is found by its id, so the cast holds as long as the constructor places a combo
    // box under that id. The result is -1 when the zone has no cities.
    return static_cast<QComboBox*>(uikit::dialogItem(this, IDC_DETAILS_CITY))->currentIndex();
}

bool CZoneDetailsDlg::dst() const {
    return static_cast<QCheckBox*>(uikit::dialogItem(this, IDC_DETAILS_DST))->isChecked();
}

// ---- world time ------------------------------------------------------------------------

CZonedialDlg::CZonedialDlg(App& app, std::string programFolder, std::string pluginFolder, int offset,
                           QWidget* parent)
    : QDialog(parent), app_(app), programFolder_(std::move(programFolder)),
      pluginFolder_(std::move(pluginFolder)), offset_(offset) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(PX_UNIT_ID::qs(text(IDS_CAPTION, offset)));
    setWindowIcon(PX_UNIT_ID::globeIcon());
    // Paired with the restore at the end of the constructor; a return added in between would leave
    // the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 406, 214);
    auto* select = uikit::place(this, new QLabel(PX_UNIT_ID::qs(text(IDS_SELECT, offset)), this), IDC_SELECT_LABEL, 7, 7, 316, 18);
    select->setWordWrap(true);
    list_ = uikit::place(this, new QTreeWidget(this), IDC_LIST, 7, 27, 316, 164);
    select->setBuddy(list_);
    include_ = uikit::place(this, new QCheckBox(PX_UNIT_ID::qs(text(IDS_INCLUDE, offset)), this), IDC_INCLUDE, 7, 197, 392, 10);
    auto* ok = uikit::place(this, new QPushButton(PX_UNIT_ID::qs(text(IDS_OK, offset)), this), IDOK, 329, 27, 70, 14);
    auto* cancel = uikit::place(this, new QPushButton(PX_UNIT_ID::qs(text(IDS_CANCEL, offset)), this), IDCANCEL, 329, 45, 70, 14);
    auto* edit = uikit::place(this, new QPushButton(PX_UNIT_ID::qs(text(IDS_EDIT, offset)), this), IDC_EDIT, 329, 70, 70, 14);
    auto* resetAllButton = uikit::place(this, new QPushButton(PX_UNIT_ID::qs(text(IDS_RESET_ALL, offset)), this), IDC_RESET_ALL, 329, 88, 70, 14);
    ok->setDefault(true);
    // In a dialog an auto-default button takes over the Enter key when it has the focus. With this
    // off, OK remains the default button.
    for (QPushButton* b : {ok, cancel, edit, resetAllButton}) b->setAutoDefault(false);
    setFixedSize(size());

    // Must run before the check box and the rows are filled from app_.settings. Without a readable
    // file the settings are 24 zones without cities, and the dialog opens with empty names.
    loadSettings(programFolder_, app_.settings);
    include_->setChecked(app_.settings.includeCountries != 0);

    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAllColumnsShowFocus(true);
    // Rows must stay in zone order, since a row number is used directly as an index into
    // settings.zones.
    list_->setSortingEnabled(false);
    list_->header()->setSectionsClickable(false);
    list_->header()->setStretchLastSection(false);
    list_->setColumnCount(4);
    list_->setHeaderLabels({PX_UNIT_ID::qs(text(IDS_COL_NAME, offset)), PX_UNIT_ID::qs(text(IDS_COL_DST, offset)),
                            PX_UNIT_ID::qs(text(IDS_COL_TIME, offset)), PX_UNIT_ID::qs(text(IDS_COL_DATE, offset))});
    list_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    list_->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    const int width = list_->width() - 2 * list_->frameWidth();
    // Percentages of the inner width: 400 pixels give 200, 48, 60 and 68.
    const int shares[] = {50, 12, 15, 17};

    // Uses the standard offset, so the mark stays on the same row in summer and winter.
    const int own = computerZone(px::tz::systemZone().standardOffsetMinutes);
    for (int i = 0; i < kZoneCount; ++i) {
        auto* item = new QTreeWidgetItem(list_);
        item->setIcon(0, PX_UNIT_ID::stateIcon(i == own));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        fillRow(i);
    }
    list_->setCurrentItem(list_->topLevelItem(own));
    // The times and dates must be in place before fitColumns, which widens a column where its
    // texts need more.
    fillTimes();
    // The shares of the list's width, widened where a language's head or a row needs more.
    uikit::fitColumns(list_, {width * shares[0] / 100, width * shares[1] / 100, width * shares[2] / 100,
                              width * shares[3] / 100});

    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* item = list_->itemAt(at);
        // A click below the last row has no item and opens no menu.
        if (!item) return;
        contextMenu(list_->indexOfTopLevelItem(item))->exec(list_->viewport()->mapToGlobal(at));
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->isSelected() && item == list_->currentItem()) editRow(list_->indexOfTopLevelItem(item));
    });
    connect(edit, &QPushButton::clicked, this, [this] {
        if (currentRow() >= 0) editRow(currentRow());
    });
    connect(resetAllButton, &QPushButton::clicked, this, [this] { resetAll(); });
    connect(ok, &QPushButton::clicked, this, &CZonedialDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CZonedialDlg::reject);

    timer_ = new QTimer(this);
    // Fires more often than the columns change; tick redraws them when the minute is a different
    // one, so they follow within about a second.
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &CZonedialDlg::tick);
    timer_->start();
    QApplication::restoreOverrideCursor();
}

CZonedialDlg::~CZonedialDlg() { timer_->stop(); }

int CZonedialDlg::currentRow() const {
    QTreeWidgetItem* item = list_->currentItem();
    // A row can be current without being selected; that counts as no row, and the Edit button then
    // does nothing.
    return item && item->isSelected() ? list_->indexOfTopLevelItem(item) : -1;
}

void CZonedialDlg::fillRow(int row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (!item) return;
    const Zone& z = app_.settings.zones[row];
    item->setText(0, PX_UNIT_ID::qs(z.selectedName()));
    item->setText(1, PX_UNIT_ID::qs(text(z.dst ? IDS_YES : IDS_NO, offset_)));
}

void CZonedialDlg::fillTimes() {
    // Read once for all rows, so that they cannot fall on two sides of a minute change.
    const QDateTime now = utcNow();
    lastMinute_ = now.time().minute();
    const px::LocaleInfo locale = px::currentLocale();
    for (int i = 0; i < kZoneCount; ++i) {
        const Zone& z = app_.settings.zones[i];
        // Hours, city minutes and daylight saving are added up in minutes: +5 hours, 30 minutes
        // and the flag give 300 + 30 + 60 = 390 minutes, or 23400 seconds.
        const qint64 seconds = (z.hours() * 60 + z.selectedMinutes() + (z.dst ? 60 : 0)) * 60LL;
        // The zone's wall clock: shown as it reads there, so the UTC stamp is relabelled.
        const QDateTime there = now.addSecs(seconds);
        QTreeWidgetItem* item = list_->topLevelItem(i);
        item->setText(2, there.toString(PX_UNIT_ID::timeFormat(locale)));
        item->setText(3, there.toString(PX_UNIT_ID::dateFormat(locale)));
    }
}

void CZonedialDlg::tick() {
    if (utcNow().time().minute() != lastMinute_) fillTimes();
}

QMenu* CZonedialDlg::contextMenu(int row) {
    // The previous menu lives until the next call, so a pointer returned earlier must not be used
    // after this one. For a row out of range the new menu comes back empty.
    delete menu_;
    menu_ = new QMenu(this);
    if (row < 0 || row >= kZoneCount) return menu_;
    // Makes the row the current one first, so that the list shows which zone the menu's actions
    // apply to.
    list_->setCurrentItem(list_->topLevelItem(row));
    QAction* dst = menu_->addAction(PX_UNIT_ID::qs(text(IDS_IN_DST, offset_)), this, [this, row] { toggleDst(row); });
    dst->setCheckable(true);
    // The tick is taken from the settings when the menu is built; choosing the entry runs
    // toggleDst, which changes the zone itself.
    dst->setChecked(app_.settings.zones[row].dst != 0);
    menu_->addSeparator();
    menu_->addAction(PX_UNIT_ID::qs(text(IDS_MENU_EDIT, offset_)), this, [this, row] { editRow(row); });
    menu_->addAction(PX_UNIT_ID::qs(text(IDS_MENU_RESET, offset_)), this, [this, row] { resetRow(row); });
    menu_->addSeparator();
    menu_->addAction(PX_UNIT_ID::qs(text(IDS_MENU_RESET_ALL, offset_)), this, [this] { resetAll(); });
    return menu_;
}

void CZonedialDlg::editRow(int row) {
    if (row < 0 || row >= kZoneCount) return;
    Zone& z = app_.settings.zones[row];
    CZoneDetailsDlg details(z, offset_, this);
    // The details dialog does not change the zone, so leaving it by Cancel needs nothing undone.
    if (details.exec() != QDialog::Accepted) return;
    // An index of -1 comes from a zone without cities, and the stored index is then kept.
    if (details.selectedCity() >= 0) z.selectedCity = details.selectedCity();
    z.dst = details.dst() ? 1 : 0;
    fillRow(row);
    // A new city can bring other minutes and the flag moves the clock by an hour, so the times are
    // redrawn without waiting for tick.
    fillTimes();
}

void CZonedialDlg::resetRow(int row) {
    app_.settings.reset(row);
    fillRow(row);
}

void CZonedialDlg::resetAll() {
    app_.settings.resetAll();
    for (int i = 0; i < kZoneCount; ++i) fillRow(i);
}

void CZonedialDlg::toggleDst(int row) {
    if (row < 0 || row >= kZoneCount) return;
    Zone& z = app_.settings.zones[row];
    z.dst = z.dst ? 0 : 1;
    fillRow(row);
    fillTimes();
}

void CZonedialDlg::accept() {
    // The check box is copied to the settings here and not when it is clicked, so it must come
    // before the save and the build that use it.
    app_.settings.includeCountries = include_->isChecked() ? 1 : 0;
    std::string error;
    // The order matters: when saving the settings fails, the image is neither built nor written.
    // When writing the image fails, the settings file has already been saved, and a second OK
    // repeats both steps.
    if (!saveSettings(programFolder_, app_.settings, &error) ||
        !writeImage(pluginFolder_, app_.settings, app_.image, &error)) {
        // The choices stay in the dialog so the user can try again or cancel.
        px::showMessage(px::formatText(text(IDS_SAVE_FAILED, offset_), error), text(IDS_CAPTION, offset_),
                        px::MsgButtons::Ok, px::MsgIcon::Warning, this);
        return;
    }
    // Ends with the control id as the result, since App::show returns what exec gives.
    done(IDOK);
}

// Qt also sends Escape and the window's close button through here, so they end with 2 like the
// Cancel button, not with Qt's own 0.
void CZonedialDlg::reject() { done(IDCANCEL); }

}  // namespace zonedial
