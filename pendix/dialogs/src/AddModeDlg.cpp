/*
 * Offers the built-in modes and the files of the App folder in one sorted list and hands copies of
 * the chosen ones to the caller. OnInitDialog creates the modes, which m_modes owns, sorts
 * pointers to them and makes one row per mode holding its address. ModeAt turns a row back into
 * its mode for OnOK and OnProperties. Because rows hold bare addresses, they have to be cleared
 * before m_modes wherever both are emptied. The caller reads m_result after IDOK.
 */
#include "dialogs/AddModeDlg.h"

#include "Pictures.h"
#include "dialogs/DialogBase.h"
#include "dialogs/ModePropertiesDlg.h"

#include <platform/codec.h>
#include <platform/messages.h>
#include <platform/paths.h>

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>


namespace { namespace PX_UNIT_ID {

constexpr int kProperties = 1020;

// Centres the window over its parent window, or over the screen, keeping its size.
void centre(QWidget* w) {
    QRect over;
    // A parent that is hidden is passed over, and the screen is used instead.
    QWidget* parent = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (parent && parent->isVisible()) over = parent->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen()) over = s->availableGeometry();
    else return;
    // The frame size is used because move() places the frame, title bar included. A 400 x 300
    // window over an 800 x 600 parent at (100, 100) lands at (300, 250).
    QRect r(QPoint(0, 0), w->frameGeometry().size());
    r.moveCenter(over.center());
    w->move(r.topLeft());
}

}}  // namespace

CAddModeDlg::CAddModeDlg(std::string programFolder, std::string dataFolder, CCorestore* host,
                         QWidget* parent)
    : CAnchorDialog(kTemplate, parent, cdxCDynamicWnd::fdAll, false),
      m_strProgramPath(std::move(programFolder)),
      m_pHost(host),
      m_strDataPath(std::move(dataFolder)) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const dialogs::TemplateBuilder t(this);
    // The prompt takes two lines in the longer languages.
    t.size(216, 170);
    t.label(1115, 7, 7, 202, 18)->setWordWrap(true);
    m_list = t.place(new QTreeWidget(this), 1048, 7, 27, 136, 136);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    // Several rows can be chosen at once; OnOK adds them all, while Properties needs exactly one.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setIconSize(QSize(16, 16));
    m_list->header()->setSectionsClickable(false);
    // The one column fills the list as the dialog is resized, so a name is cut only
    // where the list itself is narrower than it.
    m_list->header()->setStretchLastSection(true);
    auto* ok = t.button(dialogs::IDOK, 149, 27, 60, 14, true);
    auto* cancel = t.button(dialogs::IDCANCEL, 149, 44, 60, 14);
    auto* properties = t.button(PX_UNIT_ID::kProperties, 149, 67, 60, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(properties, &QPushButton::clicked, this, [this] { OnProperties(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdatePropertiesButton(); });
    // Goes through OnOK, so it takes the whole selection and not specifically the row that was
    // clicked.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

CAddModeDlg::~CAddModeDlg() {
    // The rows point at the modes; they go first.
    m_list->clear();
}

// The row stores the mode's address as an integer, valid only while m_modes holds that mode. A row
// number outside the list gives nullptr.
CMain* CAddModeDlg::ModeAt(int row) const {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    return item ? reinterpret_cast<CMain*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

bool CAddModeDlg::OnInitDialog() {
    CAnchorDialog::OnInitDialog(0);

    const QIcon programIcon = dialogs::programIcon(101);
    if (!programIcon.isNull()) setWindowIcon(programIcon);
    // Images 0 to 12 come from the program's resources, so the next free slot is 13, the size of
    // the vector. AddFiles relies on the two staying equal.
    m_images.clear();
    for (unsigned id : kModeIcons) m_images.push_back(dialogs::programIcon(id));
    m_nNextImage = kFirstFileImage;

    m_list->clear();
    m_modes.clear();
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({QString()});

    // Counts through the mode type numbers, both ends included; Options is left out when the mode
    // list already has it.
    for (int type = kModeChrono; type <= kModeOptions; ++type) {
        if (type == kModeOptions && m_bHideOptions) continue;
        auto mode = std::make_unique<CMain>();
        mode->SetupMode(type);
        AddMode(std::move(mode));
    }
    AddFiles("*.app", true);
    AddFiles("*.tsk", false);

    // By display name, upper-cased, ascending; modes of the same name stay in the
    // order they were added to the top of the list.
    std::vector<CMain*> order;
    // Walks backwards, so of a Bandlet and a task with the same name the task, added later, comes
    // first; the stable sort keeps that order.
    for (auto it = m_modes.rbegin(); it != m_modes.rend(); ++it) order.push_back(it->get());
    // Compares Windows-1252 bytes, not by the rules of a language: a name starting with É (0xC9)
    // comes after one starting with Z (0x5A).
    std::stable_sort(order.begin(), order.end(), [](const CMain* a, const CMain* b) {
        return std::strcmp(px::cp1252::upper(a->m_strName).c_str(),
                           px::cp1252::upper(b->m_strName).c_str()) < 0;
    });
    for (CMain* mode : order) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, px::cp1252::toQString(mode->m_strName));
        const int image = mode->m_nIconIndex;
        // An index outside the loaded images leaves the row without an icon.
        if (image >= 0 && static_cast<std::size_t>(image) < m_images.size())
            item->setIcon(0, m_images[static_cast<std::size_t>(image)]);
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(mode)));
    }

    AddControl(m_list, 1, 1);
    AddControl(dialogs::item(this, dialogs::IDCANCEL), 2, 0);
    AddControl(dialogs::item(this, dialogs::IDOK), 2, 0);
    AddControl(dialogs::item(this, PX_UNIT_ID::kProperties), 2, 0);

    // The stored size, always centred: the stored position is not used.
    RestoreWindowPosition(m_strIniFile, "MainAdd", false);
    // Has to follow the restoring of the size, since the position is worked out from the window's
    // size.
    PX_UNIT_ID::centre(this);

    m_list->setFocus();
    // With a row selected from the start, OK and Properties can be used at once.
    if (QTreeWidgetItem* first = m_list->topLevelItem(0)) {
        m_list->setCurrentItem(first);
        first->setSelected(true);
    }
    UpdatePropertiesButton();

    const int off = m_nLanguageOffset;
    dialogs::setText(this, dialogs::text(50164, off));
    dialogs::setItemText(this, dialogs::IDOK, dialogs::text(50163, off));
    dialogs::setItemText(this, dialogs::IDCANCEL, dialogs::text(50166, off));
    dialogs::setItemText(this, PX_UNIT_ID::kProperties, dialogs::text(50168, off));
    dialogs::setItemText(this, 1115, dialogs::text(50165, off));
    return true;
}

// Only takes ownership; the row is made later, after OnInitDialog has sorted all modes.
void CAddModeDlg::AddMode(std::unique_ptr<CMain> mode) { m_modes.push_back(std::move(mode)); }

// Reads each matching file of the App folder into a mode of its own. It runs once per pattern, and
// the image slots carry on from one call to the next.
void CAddModeDlg::AddFiles(const char* pattern, bool bandlet) {
    const std::string folder = px::paths::resolveNoCase(m_strProgramPath, "App");
    for (const std::string& name : px::paths::list(folder, pattern)) {
        auto mode = std::make_unique<CMain>();
        const std::string path = px::paths::join(folder, name);
        if (bandlet) mode->LoadBandlet(path);
        else mode->LoadPeriodicTask(path);
        // The slot is used up only on success, which keeps m_nNextImage equal to the number of
        // images. With 13 images loaded, a first file with an icon gets slot 13, a second without
        // one gets kGenericImage, and a third with one gets 14.
        if (mode->LoadIconFile(m_nNextImage)) {
            m_images.emplace_back(QPixmap::fromImage(mode->m_hIcon));
            ++m_nNextImage;
        } else {
            // A broken icon file shows the generic icon, as a missing one does, not the
            // picture of whatever mode image 0 is.
            mode->m_nIconIndex = kGenericImage;
        }
        // A description that cannot be read is still listed: its name is its path.
        AddMode(std::move(mode));
    }
}

void CAddModeDlg::UpdatePropertiesButton() {
    dialogs::item(this, PX_UNIT_ID::kProperties)->setEnabled(m_list->selectedItems().size() == 1);
}

// Gathers the selection by walking the rows from the top, so m_result follows the list's order and
// not the order of clicking. With nothing selected it shows a message and the dialog stays open.
void CAddModeDlg::OnOK() {
    std::vector<CMain*> chosen;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        if (m_list->topLevelItem(row)->isSelected()) chosen.push_back(ModeAt(row));
    if (chosen.empty()) {
        px::showMessage(dialogs::text(50029, m_nLanguageOffset), dialogs::programTitle(m_nLanguageOffset),
                        px::MsgButtons::Ok, px::MsgIcon::Information, this);
        return;
    }
    m_result.clear();
    for (CMain* mode : chosen) {
        // The instance is set on the list's own mode before the copy is made, so the copy carries
        // it. Without a host it is 0.
        mode->m_nInstance = m_pHost ? m_pHost->GetFirstAvailableInstance(mode) : 0;
        m_result.push_back(*mode);
    }
    // Calls done directly, because accept() is overridden to come back to OnOK.
    done(dialogs::IDOK);
}

void CAddModeDlg::OnProperties() {
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) return;
    // The first selected in list order.
    CMain* mode = nullptr;
    for (int row = 0; row < m_list->topLevelItemCount() && !mode; ++row)
        if (m_list->topLevelItem(row)->isSelected()) mode = ModeAt(row);
    // The properties dialog borrows the mode; it runs modally and is gone before this method
    // returns, so the mode outlives it.
    CModePropertiesDlg dlg(mode, this);
    dlg.m_nLanguageOffset = m_nLanguageOffset;
    dlg.m_pStore = m_pHost;
    dlg.m_strDataPath = m_strDataPath;
    dlg.m_strProgramPath = m_strProgramPath;
    dlg.m_strIniFile = m_strIniFile;
    dlg.m_bFromAddMode = 1;
    dlg.DoModal();
}

// Rows go before the modes they point at, and the size is stored before the base class takes the
// window down. m_result is left alone: it holds copies, so the caller can still read it
// afterwards.
bool CAddModeDlg::DestroyWindow() {
    m_list->clear();
    m_modes.clear();
    StoreWindowPosition(m_strIniFile, "MainAdd");
    return CAnchorDialog::DestroyWindow();
}
