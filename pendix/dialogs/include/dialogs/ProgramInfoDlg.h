// Lists the program and the libraries of the program folder that carry a version,
// with their file versions: first the executables, then the shared objects.
#pragma once

#include <dialogs/DialogBase.h>

#include <string>
#include <utility>
#include <vector>

class QTreeWidget;

class CProgramInfoDlg : public dialogs::DialogBase {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 245;

    explicit CProgramInfoDlg(QWidget* parent = nullptr);

    int m_nLanguageOffset = 0;

    QTreeWidget* List() const { return m_list; }
    // The rows the list shows for a program folder: (file name, version), executables
    // first, each group by name.
    static std::vector<std::pair<std::string, std::string>> VersionedFiles(
        const std::string& programFolder);

protected:
    bool OnInitDialog() override;

private:
    QTreeWidget* m_list;
};
