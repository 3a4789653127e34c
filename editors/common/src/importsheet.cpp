/*
 * Runs the import wizard, from a file name to rows handed to a module's builder. The file page
 * opens the named file, or downloads it first, and parses it into the sheet's m_records, whose
 * first record is the header. The mapping page shows each header field beside a destination,
 * starts from an automatic match and lets the user change it. On Finish it passes the builder the
 * header, the rows and the chosen destinations, then reports refused rows. Both pages and the
 * field list's model work on that one m_records, so whoever empties or refills it must reset the
 * model before its rows are relied on.
 */
#include "editorcommon/importsheet.h"

#include <editorcommon/mapping.h>

#include <platform/codec.h>
#include <platform/paths.h>
#include <uikit/dialogunits.h>

#include <QAbstractListModel>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

namespace { namespace PX_UNIT_ID {

// True when the path can be opened as a file right now. Directories are ruled out first, because
// on some platforms opening one as a stream succeeds. The stream is only a probe and closes on
// return.
bool opensForReading(const std::string& path) {
    if (path.empty() || px::paths::isDirectory(path)) return false;
    std::ifstream in(path);
    return static_cast<bool>(in);
}

}}  // namespace

// Shows "field<TAB>destination" with the destination at the first tab stop.
class CImportPage3::TabbedDelegate : public QStyledItemDelegate {
public:
    // The tab stop is in pixels, not characters or dialog units, and is measured from the left
    // text margin.
    TabbedDelegate(QObject* parent, int tabStop) : QStyledItemDelegate(parent), tabStop_(tabStop) {}
    // Does not make the view measure or paint again by itself; FitLists() sets the lists' geometry
    // after calling it.
    void setTabStop(int tabStop) { tabStop_ = tabStop; }
    int tabStop() const { return tabStop_; }
    // The room the painting needs: the destination after the tab stop, and what a field
    // name longer than the room before the tab stop lacks.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The height is left to the style; only the width is worked out here.
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        const int tab = opt.text.indexOf(QLatin1Char('\t'));
        const int field = opt.fontMetrics.horizontalAdvance(opt.text.left(tab < 0 ? opt.text.size() : tab));
        const int destination = tab < 0 ? 0 : opt.fontMetrics.horizontalAdvance(opt.text.mid(tab + 1));
        // With a tab stop of 200, a field 150 wide and a destination 80 wide this is 2 + 200 + 0 +
        // 80 + 2 = 284. A field 220 wide adds 220 + 4 - 200 = 24 and gives 308. The outer 2s are
        // the margins paint() leaves.
        return {2 + tabStop_ + std::max(0, field + 4 - tabStop_) + destination + 2, base.height()};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The style draws the item with its text taken out, which leaves the background, selection
        // and focus look. The text is then drawn in two columns on top; left in, it would appear
        // twice.
        opt.text.clear();
        // Relies on opt.widget being set, as it is when an item view does the painting.
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const int tab = text.indexOf(QLatin1Char('\t'));
        const QRect r = opt.rect.adjusted(2, 0, -2, 0);
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                              : QPalette::Text));
        // Ends 4 pixels before the tab stop, so a cut name never touches the destination. The
        // width is held at 0 for a tab stop under 4.
        const QRect first(r.left(), r.top(), std::max(0, tabStop_ - 4), r.height());
        painter->drawText(first, Qt::AlignVCenter | Qt::AlignLeft,
                          opt.fontMetrics.elidedText(text.left(tab < 0 ? text.size() : tab),
                                                     Qt::ElideRight, first.width()));
        // Text without a tab has no destination and is drawn in the first column alone.
        if (tab >= 0) {
            const QRect second(r.left() + tabStop_, r.top(), std::max(0, r.width() - tabStop_), r.height());
            painter->drawText(second, Qt::AlignVCenter | Qt::AlignLeft,
                              opt.fontMetrics.elidedText(text.mid(tab + 1), Qt::ElideRight, second.width()));
        }
        // The view uses the same painter for the next entries, so the pen set here must not stay.
        painter->restore();
    }

private:
    int tabStop_;
};


// The mapping page's entries: each header field beside its destination's text. Only one
// destination index a field is kept; an entry's text is made from the sheet's header
// line when the view paints it.
class CFieldMappingModel : public QAbstractListModel {
public:
    // The records belong to the sheet and change without the model being told. It keeps only the
    // pointer, so reset() has to follow when they are replaced.
    CFieldMappingModel(const CsvRecords* records, QObject* parent) : QAbstractListModel(parent), records_(records) {}

    // An entry a field of the header line the records now start with, each at "<Ignore>".
    void reset(QStringList destinations) {
        // The row count is the size of mapping_, so the swap must lie between begin and end for
        // the view to drop its old indexes.
        beginResetModel();
        destinations_ = std::move(destinations);
        // A fresh vector: a wide file's room goes when a narrow one follows.
        std::vector<int>(records_->empty() ? 0 : static_cast<std::size_t>(records_->front().GetCount()), 0).swap(mapping_);
        endResetModel();
    }
    // The destinations of the first fields, as many as both have.
    void setMapping(const std::vector<int>& mapping) {
        // Cuts to the shorter of the two: five destinations for a header of three fields set
        // three, and two set the first two and leave the third as it was. The values themselves
        // are not checked against the destination list.
        const std::size_t n = std::min(mapping.size(), mapping_.size());
        std::copy(mapping.begin(), mapping.begin() + static_cast<std::ptrdiff_t>(n), mapping_.begin());
        // With nothing copied there is no last row to name: index(-1) would be invalid.
        if (n) emit dataChanged(index(0), index(static_cast<int>(n) - 1));
    }
    const std::vector<int>& mapping() const { return mapping_; }

    // A flat list: an entry has no children, so a valid parent has no rows.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(mapping_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const int dest = mapping_[static_cast<std::size_t>(index.row())];
        // The bare destination index comes under UserRole; the painted text, field and destination
        // with a tab between, under DisplayRole. setData() takes the index back under the same
        // UserRole.
        if (role == Qt::UserRole) return dest;
        if (role != Qt::DisplayRole) return {};
        // Past a header that is gone (the file page dropped it) the name is empty.
        const std::string_view name = records_->empty() ? std::string_view() : records_->front().Text(index.row());
        // QStringList::value gives an empty string for an index outside the list, so a mapping
        // beyond the destinations paints a blank and does not fail.
        return px::cp1252::toQString(name) + QLatin1Char('\t') + destinations_.value(dest);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::UserRole || !index.isValid() || index.row() >= rowCount()) return false;
        mapping_[static_cast<std::size_t>(index.row())] = value.toInt();
        emit dataChanged(index, index);
        return true;
    }

private:
    // Not owned; it must outlive every call to the model.
    const CsvRecords* records_;
    QStringList destinations_;
    std::vector<int> mapping_;
};

// The builder may be null; the pages test for that before using it.
CImportSheet::CImportSheet(const px::family::Variant& variant, px::family::ImportBuilder* builder,
                           QWidget* parent)
    : QWizard(parent), v_(variant), builder_(builder) {
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::HaveHelpButton, true);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    setWindowTitle(v_.qtext(v_.ids.wizardCaption));
    // The pages read the variant and take the address of m_records in their constructors, so they
    // can be made only once the sheet's own members are set up.
    page2_ = new CImportPage2(this);
    page3_ = new CImportPage3(this);
    // Fixed ids, so a module can put pages of its own before the file page and beside it.
    setPage(kFilePage, page2_);
    setPage(kMappingPage, page3_);
    px::family::setWizardButtonTexts(this, v_);
    connect(this, &QWizard::helpRequested, this,
            [this] { px::family::showHelp(this, v_.help.importWizard, v_.languageOffset); });
}

CImportSheet::~CImportSheet() { FreeCsvRecords(); }

// restart() goes back to the first page and initializes it anew, so a second run of the same sheet
// starts with no records from the first. The result is one of the two dialog codes, not Qt's
// Accepted or Rejected.
int CImportSheet::DoModal() {
    restart();
    return exec() == QDialog::Accepted ? ID_WIZFINISH : IDCANCEL;
}

// ---- file page

CImportPage2::CImportPage2(CImportSheet* sheet) : QWizardPage(sheet), sheet_(sheet) {
    const auto& v = sheet->variant();
    setTitle(v.qtext(v.ids.importTitle));
    label_ = new QLabel(this);
    edit_ = new QLineEdit(this);
    browse_ = new QPushButton(this);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    setMinimumSize(du.size(250, 80));
    du.place(label_, 7, 10, 236, 10);
    du.place(edit_, 7, 24, 170, 13);
    du.place(browse_, 181, 24, 62, 14);
    webNote_ = new QLabel(this);
    webNote_->setWordWrap(true);
    du.place(webNote_, 7, 44, 236, 20);
    // A text id of 0 means the variant has no such note.
    webNote_->setVisible(v.ids.webNote != 0);
    label_->setBuddy(edit_);
    connect(browse_, &QPushButton::clicked, this, &CImportPage2::OnBrowse);
}

// Runs when the wizard starts or restarts, not when the user comes back from the mapping page, so
// a name typed earlier survives Back. It offers the file last imported, or an empty name when the
// variant keeps none.
void CImportPage2::initializePage() {
    const auto& v = sheet_->variant();
    m_strFileName = v.importFile ? *v.importFile : std::string();
    sheet_->m_strFileName = m_strFileName;
    edit_->setText(QString::fromStdString(m_strFileName));
    label_->setText(v.qtext(v.ids.selectFile));
    browse_->setText(v.qtext(v.ids.browse));
    if (v.ids.webNote) webNote_->setText(v.qtext(v.ids.webNote));
    sheet_->FreeCsvRecords();
}

void CImportPage2::OnBrowse() {
    const auto& v = sheet_->variant();
    const std::string current = edit_->text().toStdString();
    // Takes either kind of slash: "C:\data\list.csv" opens the dialog in "C:\data". A name without
    // a slash leaves the folder to Qt.
    const auto slash = current.find_last_of("/\\");
    const QString folder = slash == std::string::npos
                               ? QString()
                               : QString::fromStdString(current.substr(0, slash));
    // "CSV Files (*.csv)|*.csv|...||" as Qt filters.
    QStringList filters;
    const QStringList parts = v.qtext(v.ids.openFilter).split(QLatin1Char('|'));
    // The parts alternate between label and pattern, and only the labels are kept, as Qt reads the
    // pattern from the brackets in them. "CSV Files (*.csv)|*.csv||" splits into four parts: the
    // first is kept, and the third, left by the closing bars, is empty and skipped.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty()) filters << parts[i];
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), folder, filters.join(";;"));
    if (chosen.isEmpty()) return;
    m_strFileName = chosen.toStdString();
    edit_->setText(chosen);
}

// Next is refused by returning false, after a message where there is one to show. The records are
// filled here, before the mapping page is initialized from them.
bool CImportPage2::validatePage() {
    const auto& v = sheet_->variant();
    const auto fail = [&](int textId) {
        px::family::message(v, this, textId, v.ids.importCaption, px::MsgIcon::Warning);
        return false;
    };
    m_strFileName = edit_->text().toStdString();
    if (m_strFileName.empty()) return fail(v.ids.noFileName);
    bool downloaded = false;
    // The name is tried as a file first, so one that opens is never taken for a web address. Only
    // a name that does not open and contains "http" goes on to the download.
    if (!PX_UNIT_ID::opensForReading(m_strFileName)) {
        if (m_strFileName.find("http") == std::string::npos) return fail(v.ids.notFound);
        // Which failure it was, so the user knows whether to fix the address or wait.
        const auto failDownload = [&](const px::net::DownloadResult& result) {
            const std::string text = px::family::downloadFailureText(result, v.languageOffset);
            // An empty failure text shows no box, but the page still stays.
            if (!text.empty())
                px::showMessage(text, v.text(v.ids.importCaption), px::MsgButtons::Ok, px::MsgIcon::Warning, this);
            return false;
        };
        const std::string target = px::family::prepareTempFile();
        // A missing temp folder is put in the form of a download result, so it gets its message
        // the same way as a failed transfer.
        if (target.empty()) return failDownload({px::net::DownloadStatus::WriteFailed, 0, "no temp folder"});
        {
            px::family::WaitCursor wait;
            const px::net::DownloadResult result =
                px::family::download(m_strFileName, target, this, v.qtext(v.ids.cancel));
            if (!result.ok()) return failDownload(result);
        }
        // From here the downloaded copy takes the place of the typed address, and the parsing
        // below treats it like a local file.
        m_strFileName = target;
        edit_->setText(QString::fromStdString(target));
        downloaded = true;
    }
    const int read = ParseCsvFile();
    // Must follow the parsing, which reads the file, and come before the test for -1, so that a
    // download that could not be read is removed too.
    if (downloaded && v.deleteDownloadAfterRead) std::remove(m_strFileName.c_str());
    if (read == -1) return fail(v.ids.cannotRead);
    // A line of blanks alone is no row either: every form skips it.
    const auto blank = [](const CCsvRecord& r) {
        // A record with no fields counts as blank. The cast is needed because isspace is undefined
        // for negative values, which accented letters give where char is signed.
        for (int f = 0; f < r.GetCount(); ++f)
            for (char c : r.Text(f))
                if (!std::isspace(static_cast<unsigned char>(c))) return false;
        return true;
    };
    const CsvRecords& records = sheet_->m_records;
    // Skips the header, but only if there is one: begin() + 1 on an empty vector would pass its
    // end. all_of is true for an empty range, so an empty file, a header alone and a header
    // followed by blank lines all end here.
    if (std::all_of(records.begin() + (records.empty() ? 0 : 1), records.end(), blank)) {
        // Empty or a header alone: the mapping page would show nothing worth choosing.
        sheet_->FreeCsvRecords();
        px::showMessage(px::family::familyText(px::family::kNoRows, v.languageOffset), v.text(v.ids.importCaption),
                        px::MsgButtons::Ok, px::MsgIcon::Warning, this);
        return false;
    }
    // Set only once the file has proved usable; the mapping page saves this name when the import
    // is done.
    sheet_->m_strFileName = m_strFileName;
    return true;
}

// Drops the former records before reading, so rows of two files never mix. Returns readFile's
// result, where -1 means the file could not be read.
int CImportPage2::ParseCsvFile() {
    px::family::WaitCursor wait;
    sheet_->FreeCsvRecords();
    return px::csv::readFile(m_strFileName, sheet_->m_records, &sheet_->m_strFileTitle);
}

// ---- mapping page

CImportPage3::CImportPage3(CImportSheet* sheet) : QWizardPage(sheet), sheet_(sheet) {
    const auto& v = sheet->variant();
    setTitle(v.qtext(v.ids.importTitle));
    setFinalPage(true);
    fieldLabel_ = new QLabel(this);
    destinationLabel_ = new QLabel(this);
    chooseLabel_ = new QLabel(this);
    fields_ = new QListView(this);
    model_ = new CFieldMappingModel(&sheet->m_records, fields_);
    fields_->setModel(model_);
    destinations_ = new QListWidget(this);
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    setMinimumSize(du.size(340, 130));
    du.place(fieldLabel_, 7, 7, 110, 10);
    du.place(destinationLabel_, 119, 7, 80, 10);
    du.place(fields_, 7, 19, 200, 104);
    du.place(chooseLabel_, 213, 7, 120, 10);
    du.place(destinations_, 213, 19, 120, 104);
    fieldLabel_->setBuddy(fields_);
    chooseLabel_->setBuddy(destinations_);
    // setItemDelegate does not take ownership, so the list is made the delegate's parent.
    fieldsLook_ = new TabbedDelegate(fields_, du.x(110));
    fields_->setItemDelegate(fieldsLook_);
    fields_->setUniformItemSizes(true);  // no measuring of every entry of a wide file
    // Must come after setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(fields_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { OnSelChangeFieldList(); });
    // Clicking the entry that is already current changes no row, so the click is needed beside the
    // row change below, which serves the keyboard. The focus test there keeps rows set by code,
    // while the list has no focus, from being stored as the user's choice.
    connect(destinations_, &QListWidget::itemClicked, this, [this] { OnSelChangeDestination(); });
    connect(destinations_, &QListWidget::currentRowChanged, this, [this] {
        if (destinations_->hasFocus()) OnSelChangeDestination();
    });
}

int CImportPage3::currentField() const {
    const QModelIndex current = fields_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The order matters: the destination texts must be ready before FillMappingList() hands them to
// the model, and the model must have its rows before AutoMapFields() fills them in.
void CImportPage3::initializePage() {
    px::family::WaitCursor wait;
    const auto& v = sheet_->variant();
    destinations_->clear();
    destinationTexts_.clear();
    if (sheet_->builder())
        for (int id : sheet_->builder()->DestinationIds()) destinationTexts_ << v.qtext(id);
    destinations_->addItems(destinationTexts_);
    chooseLabel_->setText(v.qtext(v.ids.chooseDestination));
    destinationLabel_->setText(v.qtext(v.ids.destination));
    fieldLabel_->setText(v.qtext(v.ids.fieldName));
    FillMappingList();
    FitLists();
    AutoMapFields();
    fields_->setCurrentIndex(model_->rowCount() ? model_->index(0) : QModelIndex());
    destinations_->setCurrentRow(destinations_->count() ? 0 : -1);
    // Needed last: the line before put the destination list on its first entry, whatever the first
    // field is mapped to.
    OnSelChangeFieldList();
}

// Called on Back. The records go first, because the reset counts its entries from them and so
// leaves the list empty.
void CImportPage3::cleanupPage() {
    sheet_->FreeCsvRecords();
    FillMappingList();
}

// Ends the wizard here even when a module has added pages with higher ids, which Qt's own choice
// would go on to.
int CImportPage3::nextId() const { return -1; }

void CImportPage3::FillMappingList() {
    model_->reset(destinationTexts_);
}

void CImportPage3::FitLists() {
    // The template's room, widened where a language's destinations or the file's field
    // names need more; a field name longer than a third more than the template's column
    // is shown cut, so one long name does not make the page wider than a screen.
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    const QFontMetrics fm(fields_->font());
    int destination = 0;
    for (const QString& text : destinationTexts_) destination = std::max(destination, fm.horizontalAdvance(text));
    int field = 0;
    if (!sheet_->m_records.empty()) {
        // The first fields are enough to go by: a header may have a million.
        const CCsvRecord& header = sheet_->m_records.front();
        for (int i = 0; i < std::min(header.GetCount(), 500); ++i)
            field = std::max(field, fm.horizontalAdvance(px::cp1252::toQString(header.Text(i))));
    }
    // With du.x(110) at 220 and du.x(146) at 292, a field 250 wide gives 258, and one 400 wide is
    // held at 292 and gives 300. Of the 8 added, 4 are the gap paint() keeps before the tab stop.
    const int tabStop = std::max(du.x(110), std::min(field, du.x(146)) + 4 + 4);
    // Both lists keep a vertical scroll bar's room, and their frames and item margins.
    const int chrome = fields_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, fields_) +
                       2 * fields_->frameWidth() + 8;
    // Adds up the same parts as the delegate's sizeHint(), so the longest destination fits without
    // a horizontal scroll bar.
    const int fieldsWidth = std::max(du.x(200), 2 + tabStop + destination + 2 + chrome);
    const int destinationsWidth = std::max(du.x(120), destination + chrome);
    fieldsLook_->setTabStop(tabStop);
    const int left = du.x(7);
    fields_->setGeometry(left, fields_->y(), fieldsWidth, fields_->height());
    destinationLabel_->move(left + tabStop, destinationLabel_->y());
    const int right = left + fieldsWidth + du.x(6);
    chooseLabel_->move(right, chooseLabel_->y());
    destinations_->setGeometry(right, destinations_->y(), destinationsWidth, destinations_->height());
    // The template's width is the floor, so short texts never shrink the page below it.
    setMinimumSize(std::max(du.x(340), right + destinationsWidth + du.x(7)), minimumHeight());
}

std::vector<int> px::family::ImportBuilder::AutoMap(const CCsvRecord& header,
                                                    const std::vector<std::string>& destinations) const {
    return px::csvmap::autoMap(header, destinations);
}

// The header's fields are cp1252 bytes, so the destination texts are turned into the same before
// the two are compared. The match works with the texts in the language shown.
void CImportPage3::AutoMapFields() {
    if (sheet_->m_records.empty()) return;
    std::vector<std::string> dest;
    for (const QString& t : destinationTexts_) dest.push_back(px::cp1252::fromQString(t));
    const std::vector<int> mapping = sheet_->builder()
                                         ? sheet_->builder()->AutoMap(sheet_->m_records.front(), dest)
                                         : px::csvmap::autoMap(sheet_->m_records.front(), dest);
    model_->setMapping(mapping);
}

void CImportPage3::OnSelChangeFieldList() {
    const int row = currentField();
    if (row < 0) return;
    int dest = model_->mapping()[static_cast<std::size_t>(row)];
    // An index outside the list is shown as the first entry, but the stored mapping is left as it
    // is.
    if (dest < 0 || dest >= destinations_->count()) dest = 0;
    // Without the block, showing a field's destination could pass for a choice and be written back
    // to the mapping.
    QSignalBlocker block(destinations_);
    destinations_->setCurrentRow(dest);
}

void CImportPage3::OnSelChangeDestination() {
    const int row = currentField();
    const int dest = destinations_->currentRow();
    if (row < 0 || dest < 0) return;
    model_->setData(model_->index(row), dest, Qt::UserRole);
    // Keeps the field marked as selected, so it stays plain which one the destination was given
    // to.
    fields_->selectionModel()->select(model_->index(row), QItemSelectionModel::Select);
}

std::vector<int> CImportPage3::Mapping() const { return model_->mapping(); }

bool CImportPage3::validatePage() {
    auto* builder = sheet_->builder();
    const std::vector<int> mapping = Mapping();
    // Without a builder the wizard cannot finish. Accept() gets the page as parent and can turn
    // the mapping down before any record is touched.
    if (!builder || !builder->Accept(mapping, this)) return false;
    px::family::WaitCursor wait;
    CsvRecords& records = sheet_->m_records;
    const bool hasHeader = !records.empty();
    CCsvRecord header;
    if (hasHeader) {
        header = std::move(records.front());
        // The builder must see data rows only, so refused.row below counts from 0 at the first row
        // after the header.
        records.erase(records.begin());
        builder->Header(header);
    }
    builder->Build(records, mapping);
    // The header back in front whatever comes: the entries read their names from it, and
    // Finish again reads the same.
    const auto restoreHeader = [&] {
        if (hasHeader) records.insert(records.begin(), std::move(header));
    };
    const auto& v = sheet_->variant();
    // The row is checked against the records because it is used as an index just below.
    if (const px::csv::Refusal refused = builder->Refused(); refused.any() && refused.row < static_cast<int>(records.size())) {
        // A refused row is named, never left out without a word.
        const CCsvRecord& row = records[static_cast<std::size_t>(refused.row)];
        const std::vector<int> ids = builder->DestinationIds();
        // Prefers the file's own name for the field. A negative field means no column was mapped,
        // and then the destination's text serves; destination 0 is left out, being the "<Ignore>"
        // entry.
        const std::string field =
            refused.field >= 0 ? std::string(header.Text(refused.field))
            : refused.destination > 0 && refused.destination < static_cast<int>(ids.size()) ? v.text(ids[refused.destination])
                                                                                              : std::string();
        const std::string line = std::to_string(row.m_nLine ? row.m_nLine : refused.row + 2);
        restoreHeader();
        // No column mapped to the field: nothing in the file could be read for it, and the
        // mending is on this page.
        const bool unmapped = refused.field < 0;
        if (unmapped && refused.read == 0) {
            px::showMessage(px::family::familyText(px::family::kNoColumnMapped, v.languageOffset, field),
                            v.text(v.ids.importCaption), px::MsgButtons::Ok, px::MsgIcon::Warning, this);
            return false;
        }
        // A column was mapped, yet no row could be read, so there are no others to offer.
        if (refused.read == 0) {
            px::showMessage(px::family::familyText(px::family::kNoRowRead, v.languageOffset, line, field),
                            v.text(v.ids.importCaption), px::MsgButtons::Ok, px::MsgIcon::Warning, this);
            return false;
        }
        // The others go in only when the user says so; otherwise the mapping stays to be
        // checked, or the file to be mended, with nothing imported yet.
        const std::string text =
            unmapped ? px::family::familyText(px::family::kRowsNeedColumn, v.languageOffset, std::to_string(refused.count), field)
                     : px::family::familyText(px::family::kRowsRefused, v.languageOffset, std::to_string(refused.count), line,
                                              field);
        // Build() has already run by now. After any answer but Yes the page stays, and the next
        // Finish calls Header() and Build() on the same builder again, so both must stand being
        // repeated.
        if (px::showMessage(text, v.text(v.ids.importCaption), px::MsgButtons::YesNo, px::MsgIcon::Warning, this) !=
            px::MsgResult::Yes)
            return false;
    } else {
        restoreHeader();
    }
    // Reached only when the import goes ahead, so a file given up on is not offered next time.
    if (v.importFile) *v.importFile = sheet_->m_strFileName;
    return true;
}

// The buttons are fitted before QWizard handles the event, each time the sheet is shown.
void CImportSheet::showEvent(QShowEvent* event) {
    px::family::fitWizardButtons(this);
    QWizard::showEvent(event);
}
