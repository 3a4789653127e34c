/*
 * Two modal dialogs about modes that are to go to a watch: one lists modes and puts a yes/no
 * question, the other lists how much of one limited resource each watch mode uses and offers only
 * OK. The constructors create, place and connect the controls without any text. DoModal then calls
 * OnInitDialog, which fills in texts and rows from the members for the modes, their count and the
 * language offset, so these must be set before DoModal. Both dialogs read the mode array through
 * its pointer, and a null pointer simply gives an empty list.
 */
#include <transfer/CapacityDialogs.h>

#include <transfer/Resources.h>

#include "TransferStrings.h"

#include <Lingua.h>
#include <corestore/Mode.h>

#include <platform/codec.h>

#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/reportlist.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>


namespace { namespace PX_UNIT_ID {

// The texts are bytes in code page 1252. Handed to QString directly they would be decoded as
// UTF-8, which garbles accented letters.
QString qs(const std::string& s) { return px::cp1252::toQString(s); }

std::string title(int languageOffset) { return CLingua().GetResString(10001, languageOffset); }

// A report-view list with column headers that do not sort, single selection.
QTreeWidget* makeReportList(QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setSortingEnabled(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setSectionsClickable(false);
    // A stretched last section would take the remaining width and override the column widths that
    // the dialogs set.
    list->header()->setStretchLastSection(false);
    return list;
}

QLabel* makeStatic(QWidget* parent, int id) {
    auto* label = new QLabel(parent);
    // The labels have a fixed place, so a longer translation has to wrap within it instead of
    // being cut off at the right.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    uikit::setControlId(label, id);
    return label;
}

}}  // namespace

CNoDataDlg::CNoDataDlg(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Qt's tab order follows creation order, so the buttons come before the list.
    m_yes = new QPushButton(this);
    m_no = new QPushButton(this);
    m_head = PX_UNIT_ID::makeStatic(this, IDC_HEAD);
    m_question = PX_UNIT_ID::makeStatic(this, IDC_QUESTION);
    m_list = PX_UNIT_ID::makeReportList(this);
    uikit::setControlId(m_list, IDC_LIST);
    uikit::setControlId(m_yes, 1);  // OK
    uikit::setControlId(m_no, 2);   // Cancel
    m_yes->setDefault(true);

    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    // Sizes are in dialog units. The margins are 7 on each side, 7 + 176 + 7 = 190, and the rows
    // must not overlap: the list ends at 40 + 58 = 98 and the question starts at 107.
    du.setClientSize(this, 190, 156);
    // Three lines of the heading in the longer languages.
    du.place(m_head, 7, 7, 176, 31);
    du.place(m_list, 7, 40, 176, 58);
    du.place(m_question, 7, 107, 176, 19);
    du.place(m_yes, 42, 135, 50, 14);
    du.place(m_no, 96, 135, 50, 14);
    // The controls never move: the window keeps the size they were placed for.
    setFixedSize(size());

    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    // Escape and the window's close button also end in reject, so the caller can't tell them from
    // No.
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
}

void CNoDataDlg::OnInitDialog() {
    const int o = m_nLanguageOffset;
    // Removes the rows of an earlier DoModal, which would otherwise be listed again beside the new
    // ones.
    m_list->clear();
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({PX_UNIT_ID::qs(transfer::strings().get(transfer::kStrMode, o))});
    m_list->header()->resizeSection(0, 260);
    // Each mode goes in at the top, so the list shows them in reverse order.
    for (int i = 0; i < m_nModeCount && m_pModes; ++i)
        m_list->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{PX_UNIT_ID::qs(m_pModes[i].m_strName)}));
    // Wider where a language's head or a mode's name needs it.
    uikit::fitColumns(m_list, {260});

    setWindowTitle(PX_UNIT_ID::qs(PX_UNIT_ID::title(o)));
    m_yes->setText(PX_UNIT_ID::qs(transfer::strings().get(transfer::kStrYes, o)));
    m_no->setText(PX_UNIT_ID::qs(transfer::strings().get(transfer::kStrNo, o)));
    m_head->setText(PX_UNIT_ID::qs(transfer::strings().get(transfer::kStrNoDataHead, o)));
    m_question->setText(PX_UNIT_ID::qs(transfer::strings().get(transfer::kStrNoDataQuestion, o)));
    QApplication::beep();
}

int CNoDataDlg::DoModal() {
    OnInitDialog();
    return exec();
}

COverCapacityDlg::COverCapacityDlg(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    m_ok = new QPushButton(this);
    m_advice = PX_UNIT_ID::makeStatic(this, IDC_ADVICE);
    m_list = PX_UNIT_ID::makeReportList(this);
    m_head = PX_UNIT_ID::makeStatic(this, IDC_HEAD);
    uikit::setControlId(m_list, IDC_LIST);
    uikit::setControlId(m_ok, 1);
    m_ok->setDefault(true);

    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 205, 194);
    du.place(m_head, 7, 7, 191, 31);
    du.place(m_list, 7, 40, 191, 76);
    du.place(m_advice, 7, 122, 191, 42);
    du.place(m_ok, 77, 173, 50, 14);
    setFixedSize(size());

    // Closing the window or pressing Escape still gives Rejected, so DoModal can return either
    // result although OK is the only button.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Returns false when the needs of a Bandlet can't be read. The list may then be partly filled and
// the title and labels not yet set, so the dialog must not be shown.
bool COverCapacityDlg::OnInitDialog() {
    const int o = m_nLanguageOffset;
    // A budget of 10 and the name Alarms give the head text, then "10 Alarms ", then the tail
    // text. No space is added before the number, so one has to come from the head string itself.
    m_strHeading = transfer::strings().get(transfer::kStrExceedHead, o) + std::to_string(m_nBudget) + " " + m_strName +
                   " " + transfer::strings().get(transfer::kStrExceedTail, o);

    m_list->clear();
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({PX_UNIT_ID::qs(transfer::strings().get(transfer::kStrMode, o)), PX_UNIT_ID::qs(transfer::strings().get(transfer::kStrResources, o))});
    m_list->header()->resizeSection(0, 150);
    m_list->header()->resizeSection(1, 80);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);

    for (int i = 0; i < m_nModeCount && m_pModes; ++i) {
        const CMain& mode = m_pModes[i];
        // Skipped before the read below, so a Bandlet that is not in the watch can't make the
        // dialog fail.
        if (!mode.m_nInWatch) continue;
        resources::ParNeeds par;
        if (mode.m_nType == kModeBandlet) {
            // Read once more: when it fails now, the check's message and the dialog
            // closes with OK.
            if (!resources::ReadParNeedsOrTell(mode, o, this, &par)) return false;
        }
        // For other types than Bandlets, par still has its initial values here.
        const int use = resources::ModeUse(mode, m_nKind, &par);
        // Modes that use none of the resource are left out: uses of 3, 0 and 5 give two rows, in
        // array order.
        if (use > 0)
            m_list->addTopLevelItem(
                new QTreeWidgetItem(QStringList{PX_UNIT_ID::qs(mode.m_strName), QString::number(use)}));
    }
    uikit::fitColumns(m_list, {150, 80});

    setWindowTitle(PX_UNIT_ID::qs(PX_UNIT_ID::title(o)));
    m_ok->setText(PX_UNIT_ID::qs(transfer::strings().get(transfer::kStrOk, o)));
    m_advice->setText(PX_UNIT_ID::qs(transfer::strings().get(transfer::kStrChangeSelection, o)));
    m_head->setText(PX_UNIT_ID::qs(m_strHeading));
    return true;
}

int COverCapacityDlg::DoModal() {
    // The caller gets the same result as from a click on OK, though the dialog never appeared.
    if (!OnInitDialog()) return QDialog::Accepted;
    return exec();
}
