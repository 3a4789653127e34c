// The world-time dialog (the 24 zones with their location, daylight-saving flag and
// current time and date) and its details dialog for one zone.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QMenu;
class QTimer;
class QTreeWidget;

namespace zonedial {

class App;
struct Zone;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Control numbers of the templates.
enum ControlId {
    IDC_LIST = 1007,
    IDC_INCLUDE = 1013,
    IDC_EDIT = 1016,
    IDC_RESET_ALL = 1017,
    IDC_SELECT_LABEL = 1018,
    IDC_DETAILS_NAME_LABEL = 1001,
    IDC_DETAILS_CITY = 1002,
    IDC_DETAILS_DST = 1003,
};

class CZoneDetailsDlg : public QDialog {
    Q_OBJECT
public:
    CZoneDetailsDlg(const Zone& zone, int languageOffset, QWidget* parent);
    int selectedCity() const;
    bool dst() const;
};

class CZonedialDlg : public QDialog {
    Q_OBJECT
public:
    CZonedialDlg(App& app, std::string programFolder, std::string pluginFolder, int languageOffset,
                 QWidget* parent = nullptr);
    ~CZonedialDlg() override;

    QTreeWidget* list() const { return list_; }
    // The row's context menu as a right click shows it (built, not shown).
    QMenu* contextMenu(int row);
    // Edit on a row: the details dialog, then the row and every time column again.
    void editRow(int row);
    void resetRow(int row);
    void resetAll();
    void toggleDst(int row);
    // What the one-second timer does: the time columns again when the minute changed.
    void tick();

    void accept() override;
    void reject() override;

private:
    void fillRow(int row);
    void fillTimes();
    int currentRow() const;

    App& app_;
    std::string programFolder_;
    std::string pluginFolder_;
    int offset_;
    QTreeWidget* list_ = nullptr;
    QCheckBox* include_ = nullptr;
    QTimer* timer_ = nullptr;
    QMenu* menu_ = nullptr;
    int lastMinute_ = -1;
};

}  // namespace zonedial
