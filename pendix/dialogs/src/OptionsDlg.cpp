/*
 * Edits the program options on a copy and writes them back to the store only after OK. FillFrom
 * copies the store into members, UpdateData moves the members to and from the controls, and
 * StoreInto copies them back; Edit runs the whole sequence. The choice of workout destination
 * stands apart: UpdateData leaves it out, OnInitDialog sets its radios and OnOK reads them. The
 * two rule methods enable the controls that depend on a check box and run at the start and on each
 * click.
 */
#include "dialogs/OptionsDlg.h"

#include <Corestore.h>
#include <platform/codec.h>
#include <platform/messages.h>
#include <platform/registry.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>


namespace { namespace PX_UNIT_ID {

// The up-down control beside the unused-entry edit: two arrow buttons. The upper arrow
// reports a negative delta, the lower a positive one, as the Windows control did with
// its default range.
class UpDown : public QWidget {
public:
    explicit UpDown(QWidget* parent, std::function<void(int)> onDelta)
        : QWidget(parent), onDelta_(std::move(onDelta)) {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        // The upper arrow is added first, which arrow() relies on when it takes layout item 0 for
        // up and 1 for down.
        for (int delta : {-1, 1}) {
            auto* b = new QToolButton(this);
            b->setArrowType(delta < 0 ? Qt::UpArrow : Qt::DownArrow);
            b->setAutoRepeat(true);
            // Keeps the focus where it is, so clicking an arrow does not take it from the edit.
            b->setFocusPolicy(Qt::NoFocus);
            // Ignoring the buttons' own size hints lets them shrink to half of the small area the
            // dialog gives them.
            b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            connect(b, &QToolButton::clicked, this, [this, delta] { onDelta_(delta); });
            box->addWidget(b);
        }
    }
    QToolButton* arrow(bool up) const {
        return static_cast<QToolButton*>(layout()->itemAt(up ? 0 : 1)->widget());
    }

private:
    std::function<void(int)> onDelta_;
};

// Paths go through Qt's file name encoding, not through cp1252 like the other texts, so a name
// chosen from the disk comes back as the same bytes.
QString fsText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string fsBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Checks the radio of index in a group given by its ids in index order; -1 checks none.
void setRadioIndex(QButtonGroup* group, int index) {
    // An exclusive group does not let its checked button be unchecked directly, so index -1 could
    // not clear it. Exclusivity is lifted while the buttons are set and restored afterwards.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == index);
    group->setExclusive(true);
}

}}  // namespace

COptionsDlg::COptionsDlg(QWidget* parent) : DialogBase(kTemplate, parent) {
    const dialogs::TemplateBuilder t(this);
    t.size(277, 298);
    t.group(1122, 7, 8, 263, 41);
    auto* r1099 = t.radio(1099, 14, 20, 227, 10);
    auto* r1100 = t.radio(1100, 14, 33, 228, 10);
    t.group(1123, 7, 56, 263, 57);
    auto* c1105 = t.check(1105, 14, 70, 243, 10);
    auto* r1106 = t.radio(1106, 27, 84, 236, 10);
    auto* r1107 = t.radio(1107, 27, 97, 233, 10);
    t.group(1124, 7, 120, 263, 102);
    auto* c1103 = t.check(1103, 14, 134, 250, 10);
    auto* r1102 = t.radio(1102, 25, 148, 234, 10);
    auto* r1104 = t.radio(1104, 25, 162, 234, 10);
    auto* r1108 = t.radio(1108, 25, 205, 234, 10);
    // Wide enough for the longest language's texts in the fonts desktops use.
    t.label(1129, 38, 174, 170, 8);
    auto* folder = t.edit(1130, 38, 184, 164, 14);
    folder->setReadOnly(true);
    auto* browse = t.button(1131, 206, 184, 60, 14);
    t.check(1054, 7, 229, 177, 10);
    t.label(1125, 19, 239, 245, 8);
    auto* unusedLabel = t.label(1126, 7, 254, 209, 11);
    auto* unused = t.edit(1009, 220, 252, 31, 14);
    unused->setMaxLength(3);
    // With three digits at most and no sign, atoi gets numbers from 0 to 999, or an empty text,
    // which it turns into 0.
    unused->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), unused));
    unused->installEventFilter(this);
    unusedLabel->setBuddy(unused);
    t.place(new PX_UNIT_ID::UpDown(this, [this](int delta) { OnDeltaPos(delta); }), 1010, 252, 253, 11, 13);
    auto* ok = t.button(dialogs::IDOK, 58, 276, 50, 14, true);
    auto* cancel = t.button(dialogs::IDCANCEL, 114, 276, 50, 14);
    auto* help = t.button(1128, 170, 276, 50, 14);

    m_importGroup = new QButtonGroup(this);
    m_importGroup->addButton(r1099, 0);
    m_importGroup->addButton(r1100, 1);
    m_modifiedGroup = new QButtonGroup(this);
    m_modifiedGroup->addButton(r1106, 0);
    m_modifiedGroup->addButton(r1107, 1);
    m_workoutGroup = new QButtonGroup(this);
    // The ids are the values of m_nWorkoutDest and do not follow the order on screen, where the
    // button with id 0 comes last.
    m_workoutGroup->addButton(r1108, 0);
    m_workoutGroup->addButton(r1102, 1);
    m_workoutGroup->addButton(r1104, 2);

    connect(c1105, &QCheckBox::clicked, this, [this] { ReadModifiedRule(); });
    connect(c1103, &QCheckBox::clicked, this, [this] { WorkoutRule(); });
    // clicked fires for the user's clicks and not for setChecked, so filling the controls does not
    // run these rules; OnInitDialog calls them itself.
    connect(r1104, &QRadioButton::clicked, this, [this] { ExportControls(true); });
    connect(r1102, &QRadioButton::clicked, this, [this] { ExportControls(false); });
    connect(r1108, &QRadioButton::clicked, this, [this] { ExportControls(false); });
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
}

COptionsDlg::~COptionsDlg() = default;

void COptionsDlg::FillFrom(const CCorestore& store, int languageOffset) {
    m_nLanguageOffset = languageOffset;
    // The first radio, index 0, stands for a set flag, so the value is turned round: a stored 1
    // gives index 0 and a stored 0 gives index 1. StoreInto turns it back, and any other non-zero
    // value comes back as 1.
    m_nImportChoice = store.m_nShowImported == 0 ? 1 : 0;
    m_bReadModified = store.m_nReadModified;
    m_nModifiedChoice = store.m_nShowModified == 0 ? 1 : 0;
    m_bReadWorkouts = store.m_nReadWorkouts;
    m_nWorkoutDest = store.m_nWorkoutDest;
    m_strExportFolder = store.m_strWorkoutFolder;
    m_bAlwaysSendTime = store.m_nAlwaysSendTime;
    // Sixteen bytes hold any 32-bit int: the longest, -2147483648, needs 11 characters and the
    // NUL.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", store.m_nUnusedChars);
    m_strUnused = buf;
}

void COptionsDlg::StoreInto(CCorestore& store) const {
    store.m_nShowImported = m_nImportChoice == 0 ? 1 : 0;
    store.m_nReadModified = m_bReadModified;
    store.m_nShowModified = m_nModifiedChoice == 0 ? 1 : 0;
    store.m_nReadWorkouts = m_bReadWorkouts;
    store.m_nWorkoutDest = m_nWorkoutDest;
    store.m_strWorkoutFolder = m_strExportFolder;
    store.m_nAlwaysSendTime = m_bAlwaysSendTime;
    // OnOK has checked the range before the dialog can end with IDOK, so Edit stores a number
    // within the limits.
    store.m_nUnusedChars = std::atoi(m_strUnused.c_str());
}

bool COptionsDlg::Edit(CCorestore& store, int languageOffset, QWidget* parent) {
    COptionsDlg dlg(parent);
    dlg.FillFrom(store, languageOffset);
    if (dlg.DoModal() != dialogs::IDOK) return false;
    dlg.StoreInto(store);
    return true;
}

// Looks for a machine-wide registry key whose path is itself an entry of the string table, read at
// the dialog's language offset.
bool COptionsDlg::TrainingLogInstalled() const {
    return px::registry::keyExists(
        px::registry::keyPath(px::registry::kMachine, dialogs::text(50125, m_nLanguageOffset)));
}

// With save true the controls are read into the members, otherwise the members are shown. Callers
// that change one member and show all again must save first, or what the user has entered since
// would be overwritten.
void COptionsDlg::UpdateData(bool save) {
    auto* unused = dialogs::itemAs<QLineEdit>(this, 1009);
    auto* folder = dialogs::itemAs<QLineEdit>(this, 1130);
    auto* readModified = dialogs::itemAs<QCheckBox>(this, 1105);
    auto* readWorkouts = dialogs::itemAs<QCheckBox>(this, 1103);
    auto* alwaysSend = dialogs::itemAs<QCheckBox>(this, 1054);
    if (save) {
        m_strUnused = px::cp1252::fromQString(unused->text());
        m_bReadModified = readModified->isChecked() ? 1 : 0;
        m_bReadWorkouts = readWorkouts->isChecked() ? 1 : 0;
        m_strExportFolder = PX_UNIT_ID::fsBytes(folder->text());
        m_bAlwaysSendTime = alwaysSend->isChecked() ? 1 : 0;
        m_nImportChoice = m_importGroup->checkedId();
        m_nModifiedChoice = m_modifiedGroup->checkedId();
        return;
    }
    unused->setText(px::cp1252::toQString(m_strUnused));
    readModified->setChecked(m_bReadModified != 0);
    readWorkouts->setChecked(m_bReadWorkouts != 0);
    folder->setText(PX_UNIT_ID::fsText(m_strExportFolder));
    // Shows the start of a long path instead of its end.
    folder->setCursorPosition(0);
    alwaysSend->setChecked(m_bAlwaysSendTime != 0);
    PX_UNIT_ID::setRadioIndex(m_importGroup, m_nImportChoice);
    PX_UNIT_ID::setRadioIndex(m_modifiedGroup, m_nModifiedChoice);
}

bool COptionsDlg::OnInitDialog() {
    UpdateData(false);
    // Reads the check box, so it must follow the UpdateData call that sets it.
    ReadModifiedRule();
    // A stored destination other than 1 or 2 is shown as 0. The radio must be set before
    // WorkoutRule, which looks at whether 1104 is checked.
    PX_UNIT_ID::setRadioIndex(m_workoutGroup, m_nWorkoutDest == 1 ? 1 : m_nWorkoutDest == 2 ? 2 : 0);
    WorkoutRule();

    const int off = m_nLanguageOffset;
    dialogs::setText(this, dialogs::text(50212, off));
    const std::pair<int, int> texts[] = {
        {1122, 50197}, {1099, 50198}, {1100, 50199}, {1123, 50200}, {1105, 50201},
        {1106, 50202}, {1107, 50203}, {1124, 50204}, {1103, 50205}, {1102, 50206},
        {1104, 50207}, {1108, 50208}, {1129, 50234}, {1131, 50235}, {1054, 50209},
        {1125, 50210}, {1126, 50211}, {dialogs::IDOK, 50163}, {dialogs::IDCANCEL, 50166}, {1128, 50215},
    };
    for (const auto& [id, text] : texts) dialogs::setItemText(this, id, dialogs::text(text, off));
    UpdateData(false);
    return true;
}

void COptionsDlg::ReadModifiedRule() {
    const bool on = dialogs::itemAs<QCheckBox>(this, 1105)->isChecked();
    dialogs::item(this, 1106)->setEnabled(on);
    dialogs::item(this, 1107)->setEnabled(on);
}

void COptionsDlg::ExportControls(bool enabled) {
    for (int id : {1129, 1130, 1131}) dialogs::item(this, id)->setEnabled(enabled);
}

void COptionsDlg::WorkoutRule() {
    const bool on = dialogs::itemAs<QCheckBox>(this, 1103)->isChecked();
    for (int id : {1108, 1102, 1104}) dialogs::item(this, id)->setEnabled(on);
    // The folder controls need both the check box and the export radio; with the box off they are
    // disabled even though the radio stays checked.
    ExportControls(on && dialogs::itemAs<QRadioButton>(this, 1104)->isChecked());
    // Must follow the loop above, which would enable the radio again. Disabling does not uncheck
    // it, so a stored destination of 1 stays selected.
    if (!TrainingLogInstalled()) dialogs::item(this, 1102)->setEnabled(false);
}

void COptionsDlg::OnDeltaPos(int delta) {
    // Starts from the number now in the edit, which may have been typed since the last step.
    UpdateData(true);
    int n = std::atoi(m_strUnused.c_str());
    // The arrows step within 8 to 100 but do not pull a typed number above 100 down;
    // OK does that.
    if (delta < 0) {
        // A negative delta is the upper arrow and raises the number. At 150 it stays 150, while
        // the lower arrow gives 149.
        if (n < kUnusedMax) ++n;
    } else if (n > kUnusedMin) {
        --n;
    }
    // Applies to both directions: a typed 5 becomes 6 with the upper arrow and is then lifted to
    // 8. An empty edit counts as 0 and also ends at 8.
    if (n < kUnusedMin) n = kUnusedMin;
    auto* edit = dialogs::itemAs<QLineEdit>(this, 1009);
    edit->setText(QString::number(n));
    edit->selectAll();
    m_strUnused = std::to_string(n);
}

void COptionsDlg::OnBrowse() {
    // Saves the edits made so far, because the UpdateData(false) below writes all its members back
    // to the controls. A cancelled choice leaves the folder as it was.
    UpdateData(true);
    const auto chosen = BrowseForFolder(dialogs::text(50236, m_nLanguageOffset), m_strExportFolder);
    if (chosen && !chosen->empty()) m_strExportFolder = *chosen;
    UpdateData(false);
}

std::optional<std::string> COptionsDlg::BrowseForFolder(const std::string& title,
                                                        const std::string& start) {
    const QString dir = QFileDialog::getExistingDirectory(
        this, px::cp1252::toQString(title), PX_UNIT_ID::fsText(start), QFileDialog::ShowDirsOnly);
    // Qt returns an empty string on cancel, which becomes an empty optional here.
    if (dir.isEmpty()) return std::nullopt;
    return PX_UNIT_ID::fsBytes(dir);
}

void COptionsDlg::OnOK() {
    UpdateData(true);
    const int n = std::atoi(m_strUnused.c_str());
    if (n >= kUnusedMin && n <= kUnusedMax) {
        const int checked = m_workoutGroup->checkedId();
        // checkedId is -1 when no radio is checked; that is stored as destination 0.
        m_nWorkoutDest = checked < 0 ? 0 : checked;
        EndDialog(dialogs::IDOK);
        return;
    }
    px::showMessage(dialogs::text(50092, m_nLanguageOffset), dialogs::programTitle(m_nLanguageOffset),
                    px::MsgButtons::Ok, px::MsgIcon::Information, this);
    auto* edit = dialogs::itemAs<QLineEdit>(this, 1009);
    // Puts the nearest limit into the edit and leaves the dialog open: 3 becomes 8 and 150 becomes
    // 100. The user sees the corrected number and has to press OK again to accept it.
    edit->setText(QString::number(n < kUnusedMin ? kUnusedMin : kUnusedMax));
    m_strUnused = px::cp1252::fromQString(edit->text());
    edit->setFocus();
    edit->selectAll();
}

void COptionsDlg::OnHelp() { dialogs::openHelp(this, kHelpData, m_nLanguageOffset); }

void COptionsDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        return;
    }
    DialogBase::keyPressEvent(event);
}

bool COptionsDlg::eventFilter(QObject* watched, QEvent* event) {
    // The up-down control takes the arrow keys of its buddy edit.
    if (event->type() == QEvent::KeyPress && watched == dialogs::item(this, 1009)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // The key takes the same path as the arrow buttons, with -1 for up. Returning true
            // keeps the edit from handling the key as well.
            OnDeltaPos(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}
