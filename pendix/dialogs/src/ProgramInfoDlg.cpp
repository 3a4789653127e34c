/*
 * Lists the files of the program folder that carry a version, one row each with name and version.
 * VersionedFiles gathers the rows and OnInitDialog puts them into a two-column list. The folder is
 * the one CLingua reports as its default program path.
 */
#include "dialogs/ProgramInfoDlg.h"

#include <Lingua.h>
#include <platform/codec.h>
#include <platform/paths.h>

#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>


namespace { namespace PX_UNIT_ID {

bool isSharedObject(const std::string& name) {
    // The second test catches names with a number behind the ending: "libx.so" matches the
    // pattern, "libx.so.1" only the search.
    return px::paths::matchPattern("*.so", name) || name.find(".so.") != std::string::npos;
}

}}  // namespace

CProgramInfoDlg::CProgramInfoDlg(QWidget* parent) : DialogBase(kTemplate, parent) {
    const dialogs::TemplateBuilder t(this);
    t.size(304, 164);
    m_list = t.place(new QTreeWidget(this), 1012, 7, 7, 290, 130);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setColumnCount(2);
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setStretchLastSection(false);
    auto* ok = t.button(dialogs::IDOK, 127, 143, 50, 14, true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
}

std::vector<std::pair<std::string, std::string>> CProgramInfoDlg::VersionedFiles(
    const std::string& programFolder) {
    CLingua lingua;
    std::vector<std::pair<std::string, std::string>> rows;
    const std::vector<std::string> names = px::paths::list(programFolder, "*");
    // A file without a FileVersion value adds no row, so scripts and data files drop out here.
    auto add = [&](const std::string& name) {
        const std::string version =
            lingua.GetVersionValue(px::paths::join(programFolder, name), "FileVersion");
        if (!version.empty()) rows.emplace_back(name, version);
    };
    // The programs, then the libraries; the version stamp tells which files are ours.
    for (const std::string& name : names) {
        // Libraries often have the execute bit set too; without this test they would appear among
        // the programs and again in the second pass.
        if (PX_UNIT_ID::isSharedObject(name)) continue;
        const QFileInfo info(QString::fromStdString(px::paths::join(programFolder, name)));
        if (info.isExecutable()) add(name);
    }
    // Libraries are taken whether or not they are marked executable. Within both groups the order
    // is that of the folder listing.
    for (const std::string& name : names)
        if (PX_UNIT_ID::isSharedObject(name)) add(name);
    return rows;
}

bool CProgramInfoDlg::OnInitDialog() {
    const int off = m_nLanguageOffset;
    // Emptying the list first keeps rows from doubling if the dialog is initialised again.
    m_list->clear();
    m_list->setHeaderLabels({px::cp1252::toQString(dialogs::text(50024, off)),
                             px::cp1252::toQString(dialogs::text(50025, off))});
    m_list->header()->resizeSection(0, 300);
    m_list->header()->resizeSection(1, 125);

    CLingua lingua;
    for (const auto& [name, version] : VersionedFiles(lingua.GetDefaultEXEPath())) {
        auto* row = new QTreeWidgetItem(m_list);
        // File names are the file system's bytes; versions are ours, plain ASCII.
        row->setText(0, QFile::decodeName(QByteArray::fromStdString(name)));
        row->setText(1, QString::fromStdString(version));
    }

    dialogs::setText(this, dialogs::text(50174, off));
    dialogs::setItemText(this, dialogs::IDOK, dialogs::text(50163, off));
    dialogs::item(this, dialogs::IDOK)->setFocus();
    return true;
}
