/*
 * Shows one mode's description, memory use and resource needs on three tab pages. The tab control
 * holds empty pages only; the real controls are its siblings, raised above it, and ShowPage shows
 * the set that belongs to the current tab. OnInitDialog runs the three Fill methods first, which
 * set the member strings, the pie and the resource rows, and then copies the strings into the
 * controls. Memory figures come from a CTransfer, resource figures from a fixed table or, for a
 * bandlet, from its parameter file.
 */
#include "dialogs/ModePropertiesDlg.h"

#include "Pictures.h"

#include <Corestore.h>
#include <Lingua.h>
#include <Lorx.h>
#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/language.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <transfer/BandletFiles.h>
#include <transfer/Resources.h>
#include <transfer/Transfer.h>
#include <uikit/htmlctrl.h>
#include <uikit/piectrl.h>
#include <uikit/reportlist.h>

#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTreeWidget>

#include <cstdio>


namespace { namespace PX_UNIT_ID {

// The controls of the memory page, 127 being the pie. The constructor raises them and ShowPage
// shows or hides them as one set, so a control added to that page must be listed here too.
constexpr int kMemoryControls[] = {1067, 1059, 1062, 1044, 1065, 1040, 1066, 1043, 1060,
                                   1063, 1032, 1061, 1064, 1041, 1082, 1084, 1033, 127};

// Needs shown on the Resources page: the resource check's own table, except that Time
// of Day shows its 4 Time of Day resources here.
int shownNeed(int type, int row) {
    if (type == 0 && row == resources::kTimeOfDay) return 4;
    return resources::FixedNeed(type, row);
}

std::string format(const char* fmt, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, value);
    return buf;
}

// A stored path as it lies on disk (backslashes accepted, the name found without
// regard to case); empty when there is no such file.
std::string existingFile(const std::string& path) {
    // A directory of that name counts as no file, so callers can go straight on to reading the
    // result.
    const std::string p = px::paths::onDisk(path);
    return p.empty() || !px::paths::exists(p) || px::paths::isDirectory(p) ? std::string() : p;
}

// Size of a file; 0 when it cannot be opened.
long long fileSize(const std::string& path) {
    const std::string p = existingFile(path);
    if (p.empty()) return 0;
    const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(p)));
    return info.isReadable() ? info.size() : 0;
}

// A text file as the edit shows it: up to its first NUL byte, without the white space
// at its end.
std::string textOfFile(const std::string& bytes) {
    // Without a NUL, find gives npos and substr keeps the whole text.
    std::string text = bytes.substr(0, bytes.find('\0'));
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

QString forEdit(const std::string& cp1252) {
    QString q = px::cp1252::toQString(cp1252);
    // The pairs go first; replacing lone carriage returns before them would turn each CR LF into
    // two line breaks.
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return q;
}

int sliceAngle(long long bytes, int capacity) {
    // Rounds to the nearest degree: 1000 bytes of 7000 are 51.43 degrees and give 51. The capacity
    // test avoids a division by zero, and a negative byte count gives no slice.
    if (capacity <= 0 || bytes <= 0) return 0;
    return static_cast<int>(static_cast<double>(bytes) * 360.0 / capacity + 0.5);
}

}}  // namespace

CModePropertiesDlg::CModePropertiesDlg(CMain* mode, QWidget* parent)
    : DialogBase(kTemplate, parent), m_pMode(mode) {
    const dialogs::TemplateBuilder t(this);
    t.size(316, 193);
    auto* ok = t.button(dialogs::IDOK, 259, 172, 50, 14, true);
    m_tabs = t.place(new QTabWidget(this), 1081, 7, 7, 302, 158);
    m_tabs->setFocusPolicy(Qt::TabFocus);
    m_edit = t.place(new QPlainTextEdit(this), 1068, 12, 24, 292, 134);
    m_edit->setReadOnly(true);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // This hidden frame only marks the place of the HTML view: FillDescription passes its id 1080
    // to CreateFromStatic. It has the same rectangle as the text edit, since the two take turns on
    // the description page.
    auto* placeholder = t.place(new QFrame(this), 1080, 12, 24, 292, 134);
    placeholder->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    placeholder->hide();
    m_resources = t.place(new QTreeWidget(this), 1012, 12, 24, 292, 134);
    m_resources->setRootIsDecorated(false);
    m_resources->setItemsExpandable(false);
    m_resources->header()->setSectionsClickable(false);
    // The last column must not stretch, or the widths set in FillResources and fitted in
    // OnInitDialog would not hold for it.
    m_resources->header()->setStretchLastSection(false);

    t.label(1067, 35, 28, 150, 8);
    const std::pair<int, unsigned> legends[] = {{1059, 141}, {1060, 143}, {1061, 142}};
    const int legendY[] = {47, 84, 102};
    for (int i = 0; i < 3; ++i) {
        auto* square = t.label(legends[i].first, 36, legendY[i], 10, 9);
        square->setPixmap(QPixmap::fromImage(dialogs::picture(legends[i].second)));
    }
    t.label(1062, 51, 47, 78, 8);
    // The figures take seven digits; the capacity line wraps in the longer languages.
    t.label(1044, 133, 47, 37, 8)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    t.label(1065, 61, 57, 68, 8);
    t.label(1040, 133, 57, 37, 8)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    t.label(1066, 61, 67, 68, 8);
    t.label(1043, 133, 67, 37, 8)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    t.label(1063, 51, 84, 78, 8);
    t.label(1032, 133, 84, 37, 8)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    t.label(1064, 51, 102, 78, 8);
    t.label(1041, 133, 102, 37, 8)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* line = t.place(new QFrame(this), 1082, 35, 122, 135, 1);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // Fixes the line at two pixels, whatever height the template gave it.
    line->setFixedHeight(2);
    t.label(1084, 36, 128, 95, 18)->setWordWrap(true);
    t.label(1033, 133, 128, 37, 8)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_pie = t.place(new CPieCtrl(this), 127, 181, 48, 102, 75);

    // The pages lie over the tab control.
    for (int id : PX_UNIT_ID::kMemoryControls) dialogs::item(this, id)->raise();
    m_edit->raise();
    m_resources->raise();
    ok->raise();

    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int page) { ShowPage(page); });
}

CModePropertiesDlg::~CModePropertiesDlg() = default;

bool CModePropertiesDlg::OnInitDialog() {
    const int off = m_nLanguageOffset;
    m_courier = QFont(QStringLiteral("Courier New"));
    m_courier.setStyleHint(QFont::TypeWriter);
    m_courier.setPointSizeF(8.5);
    m_edit->setFont(m_courier);

    dialogs::setText(this, (m_pMode ? m_pMode->m_strName : std::string()) + " " + dialogs::text(50090, off));

    // These calls must come before the rest: they create the HTML view, which the event filter
    // loop below should reach, and set the strings that are put into the controls further down.
    FillDescription();
    FillMemory();
    FillResources();
    // Wider where a language's row names or heads need it.
    uikit::fitColumns(m_resources, {140, 100});

    {
        // Adding the first tab changes the current index, which would call ShowPage in the middle
        // of the rebuild. The signals are held back and ShowPage(0) is called once afterwards.
        const QSignalBlocker block(m_tabs);
        while (m_tabs->count() > 0) {
            QWidget* page = m_tabs->widget(0);
            // removeTab only takes the page out of the tab control and does not delete it, so the
            // widget is deleted by hand.
            m_tabs->removeTab(0);
            delete page;
        }
        for (int id : {50121, 50122, 50123})
            m_tabs->addTab(new QWidget, px::cp1252::toQString(dialogs::text(id, off)));
        m_tabs->setCurrentIndex(0);
    }
    ShowPage(0);

    const std::pair<int, int> texts[] = {{1067, 50191}, {1062, 50186}, {1065, 50189}, {1066, 50190},
                                         {1063, 50187}, {1064, 50188}, {1084, 50192}, {dialogs::IDOK, 50163}};
    for (const auto& [id, text] : texts) dialogs::setItemText(this, id, dialogs::text(text, off));

    m_edit->setPlainText(PX_UNIT_ID::forEdit(m_strDescription));
    QTextCursor cursor = m_edit->textCursor();
    // The cursor goes behind the first character. An empty document still counts one character,
    // its closing paragraph mark, so the minimum gives position 0 there.
    cursor.setPosition(std::min(1, m_edit->document()->characterCount() - 1));
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
    dialogs::item(this, dialogs::IDOK)->setFocus();
    // Ctrl+Tab turns the page whichever control has the focus, before that control
    // sees the key.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    const std::pair<int, const std::string*> figures[] = {
        {1040, &m_strCode}, {1032, &m_strOther}, {1041, &m_strFree},
        {1044, &m_strThis}, {1043, &m_strData},  {1033, &m_strCapacity}};
    for (const auto& [id, value] : figures) dialogs::setItemText(this, id, *value);
    return true;
}

// Chooses the description in a fixed order: the built-in text for the types from Time of Day to
// Options, then an .html file beside the mode's text file, then a .txt file, then an entry in the
// text file itself, and last a standard text. Only the HTML case sets m_bHtml, which ShowPage uses
// to pick the view; the other cases fill m_strDescription for the edit.
void CModePropertiesDlg::FillDescription() {
    // The view is created once and kept for later calls. If creation fails m_html stays null, and
    // the HTML case below is passed over in favour of plain text.
    if (!m_html) {
        auto* html = new CHtmlCtrl(this);
        if (html->CreateFromStatic(1080, this)) m_html = html;
        else delete html;
    }
    m_bHtml = 0;
    m_strDescPath.clear();
    const int off = m_nLanguageOffset;
    const int type = m_pMode ? m_pMode->m_nType : kModeUnknown;
    if (type >= kModeTimeOfDay && type <= kModeOptions) {
        m_strDescription = dialogs::text(50241, off);
        return;
    }
    const std::string textFile = m_pMode ? m_pMode->m_strTextFile : std::string();
    if (!textFile.empty()) {
        // The base is the text file's path before the last '.' of its name.
        const auto dot = textFile.rfind('.');
        // A dot inside a folder name must not be taken for the extension: "modes/run.txt" gives
        // "modes/run", but in "modes.v2/run" the last dot lies before the slash and the whole path
        // is kept.
        const auto slash = textFile.find_last_of("/\\");
        const std::string base =
            dot == std::string::npos || (slash != std::string::npos && dot < slash) ? textFile
                                                                                   : textFile.substr(0, dot);
        const std::string html = PX_UNIT_ID::existingFile(base + ".html");
        // The file is read here only to learn whether it can be read; its content is dropped and
        // Navigate gets the path. An unreadable page falls through to the .txt file.
        if (!html.empty() && px::paths::readFile(html) && m_html) {
            m_strDescPath = html;
            m_bHtml = 1;
            m_html->Navigate(html);
            return;
        }
        const std::string txt = PX_UNIT_ID::existingFile(base + ".txt");
        if (!txt.empty()) {
            if (auto bytes = px::paths::readFile(txt)) {
                m_strDescPath = txt;
                m_strDescription = PX_UNIT_ID::textOfFile(*bytes);
                return;
            }
        }
    }
    std::string text;
    if (!textFile.empty())
        text = px::ini::getString(PX_UNIT_ID::existingFile(textFile).empty() ? px::paths::normalize(textFile)
                                                                : PX_UNIT_ID::existingFile(textFile),
                                  "Description", "Text", "", 260);
    // An absent or empty entry gives the standard text, so the edit is not left with an empty
    // string from the file.
    m_strDescription = text.empty() ? dialogs::text(50120, off) : text;
}

// Takes the figures from a CTransfer built for this one call. Without a store or a mode the mode's
// size is 0. When the dialog was opened from the add dialog, or there is no store, the total is
// the mode alone and the stored modes are not measured.
void CModePropertiesDlg::MeasureMemory(int* thisMode, int* used, int* capacity) {
    CBrandKeyHost host(px::brandSubKey(CLingua().GetSkinName()), this);
    CTransfer transfer(m_nLanguageOffset, &host, m_strProgramPath, m_strDataPath, m_strIniFile);
    *thisMode = m_pStore && m_pMode ? transfer.MeasureMode(m_pStore, m_pMode, nullptr) : 0;
    *used = m_bFromAddMode || !m_pStore ? *thisMode : transfer.MeasureAll(m_pStore, nullptr);
    *capacity = transfer.GetWatchCapacity();
}

void CModePropertiesDlg::FillMemory() {
    int thisMode = 0, used = 0, capacity = 0;
    MeasureMemory(&thisMode, &used, &capacity);
    // Makes the share of the other modes 0 in this case, whatever total was measured.
    if (m_bFromAddMode) used = thisMode;
    // Goes negative when the modes need more than the capacity; the text then shows the negative
    // number, while the pie draws no free slice.
    const int free = capacity - used;
    const int other = used - thisMode;

    long long code = 0, data = 0;
    const int type = m_pMode ? m_pMode->m_nType : kModeUnknown;
    // Modes of these types have no code figure: their whole size is shown as data. For other types
    // the two figures are the sizes of the files on disk, so they need not add up to the measured
    // size of the mode.
    if (type >= kModeTimeOfDay && type <= kModeOptions) {
        data = thisMode;
    } else if (thisMode != 0 && m_pMode) {
        code = PX_UNIT_ID::fileSize(m_pMode->m_strCodeFile);
        data = PX_UNIT_ID::fileSize(m_pMode->m_strDBFile);
    }
    m_strThis = PX_UNIT_ID::format("%d", thisMode);
    m_strOther = PX_UNIT_ID::format("%d", other);
    m_strFree = PX_UNIT_ID::format("%d", free);
    m_strCapacity = PX_UNIT_ID::format("%d", capacity);
    m_strCode = PX_UNIT_ID::format("%d", static_cast<int>(code));
    m_strData = PX_UNIT_ID::format("%d", static_cast<int>(data));

    // Each slice is its share of the capacity in degrees; the three never exceed the
    // whole disc.
    m_pie->RemoveAllSlices();
    const int mine = std::min(PX_UNIT_ID::sliceAngle(thisMode, capacity), 360);
    if (mine > 0) m_pie->AddSlice(QColor::fromRgb(kThisColour), mine);
    // Cut to what the first slice left over. With 300 and 900 bytes of 1000 the angles are 108 and
    // 324; the second becomes 252 and nothing remains for the free slice.
    const int others = std::min(PX_UNIT_ID::sliceAngle(other, capacity), 360 - mine);
    if (others > 0) m_pie->AddSlice(QColor::fromRgb(kOtherColour), others);
    // The free slice takes the remainder instead of its own rounded angle, so rounding leaves no
    // gap. With 300 and 200 of 1000 the slices are 108, 72 and 180; with a capacity of 0 the whole
    // disc is drawn as free.
    const int rest = 360 - mine - std::max(others, 0);
    if (rest > 0) m_pie->AddSlice(QColor::fromRgb(kFreeColour), rest);
}

void CModePropertiesDlg::FillResources() {
    const int off = m_nLanguageOffset;
    m_resources->clear();
    m_resources->setColumnCount(2);
    m_resources->setHeaderLabels({px::cp1252::toQString(dialogs::text(50112, off)),
                                  px::cp1252::toQString(dialogs::text(50113, off))});
    m_resources->header()->resizeSection(0, 140);
    m_resources->header()->resizeSection(1, 100);
    // The order is that of the resource rows: the index in this array is the row number given to
    // shownNeed and matched to the parameter bytes below. The 0 marks the row with the fixed label
    // Heap, which has no text in the string table.
    const int names[kResourceRows] = {50114, 50115, 50116, 50117, 50118, 50119, 50142, 0};
    for (int id : names) {
        auto* row = new QTreeWidgetItem(m_resources);
        row->setText(0, id ? px::cp1252::toQString(dialogs::text(id, off)) : QStringLiteral("Heap"));
    }

    const int type = m_pMode ? m_pMode->m_nType : kModeUnknown;
    // Other modes take their needs from the table. A missing mode counts as kModeUnknown and
    // leaves here too, so m_pMode can be used below.
    if (type != kModeBandlet) {
        for (int r = 0; r < kResourceRows; ++r) {
            const int need = PX_UNIT_ID::shownNeed(type, r);
            m_resources->topLevelItem(r)->setText(1, QString::number(need));
        }
        return;
    }

    // The parameter file is judged as the resource check judges it: a block too short
    // for the needs or too long for the watch cannot be read.
    const bandlet::ImageFile par = bandlet::ReadImageFile(m_pMode->m_strParFile, LORX_BANDLET_PAR_SIZE);
    // After the message the rows keep their names with an empty second column. A missing file is
    // reported as information, an unusable one as a warning.
    if (par.status != bandlet::FileStatus::Read || !bandlet::ParFits(par.bytes)) {
        const bool missing = par.status == bandlet::FileStatus::Missing;
        px::showMessage(dialogs::formatName(dialogs::text(missing ? 50093 : 50242, off), m_pMode->m_strName),
                        dialogs::programTitle(off), px::MsgButtons::Ok,
                        missing ? px::MsgIcon::Information : px::MsgIcon::Warning, this);
        return;
    }
    // The cast to unsigned keeps bytes from 128 up positive where char is signed: 0xC8 must read
    // as 200, not -56.
    auto byte = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(par.bytes[i])); };
    // Byte 0 is skipped: rows 0 to 6 show bytes 1 to 7.
    for (int r = 0; r < 7; ++r)
        m_resources->topLevelItem(r)->setText(1, QString::fromStdString(PX_UNIT_ID::format("%i", byte(r + 1))));
    // The heap need is a 16-bit number with its low byte first: bytes 0x34 and 0x01 give 52 + 256
    // = 308.
    m_resources->topLevelItem(7)->setText(
        1, QString::fromStdString(PX_UNIT_ID::format("%d", byte(11) | (byte(12) << 8))));
}

// Sets the visibility of the controls of all three pages on each call, so it does not matter which
// page was shown before. The description page shows either the HTML view or the edit, never both.
void CModePropertiesDlg::ShowPage(int page) {
    if (m_html) m_html->setVisible(page == 0 && m_bHtml == 1);
    m_edit->setVisible(page == 0 && m_bHtml != 1);
    for (int id : PX_UNIT_ID::kMemoryControls) dialogs::item(this, id)->setVisible(page == 1);
    m_resources->setVisible(page == 2);
}

void CModePropertiesDlg::NextPage() {
    const int count = m_tabs->count();
    if (count == 0) return;
    // Wraps from the last tab to the first: with three tabs, page 2 goes to (2 + 1) % 3 = 0. The
    // index change emits currentChanged, which calls ShowPage.
    m_tabs->setCurrentIndex((m_tabs->currentIndex() + 1) % count);
}

bool CModePropertiesDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ControlModifier)) {
            NextPage();
            // Returning true ends the event here, so the edit or list does not also act on the
            // key.
            return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

// The filter is installed on the child widgets, not on the dialog, so Ctrl+Tab is handled here as
// well for keys that reach the dialog itself.
void CModePropertiesDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ControlModifier)) {
        NextPage();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        dialogs::openHelp(this, kHelpData, m_nLanguageOffset);
        return;
    }
    DialogBase::keyPressEvent(event);
}
