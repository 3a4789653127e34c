// The time-of-day dialog: the watch's three time-zone pages with a live preview of the
// time in the shown page's zone.
#pragma once

#include <daytimestore/Daytimestore.h>

#include <QDateTime>
#include <QDialog>

#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;
class QTimer;

namespace daytime {

// Control numbers of the template.
enum ControlId {
    IDC_TABS = 1003,
    IDC_ZONE = 1005,
    IDC_TIME_PREVIEW = 1010,
    IDC_TIME_FORMAT = 1011,
    IDC_DATE_FORMAT = 1012,
    IDC_DATE_PREVIEW = 1013,
    IDC_LABEL = 1015,
    IDC_IN_DAYLIGHT = 1022,
    IDC_FOLLOW = 1024,
    IDC_DAY_OF_WEEK = 1026,
    IDC_WEEK_NUMBER = 1027,
    IDC_FIRST_DAY = 1030,
    IDC_HELP = 9,
};
inline constexpr int kHelpContext = 7;
inline constexpr int kLabelLength = 3;

// The clock the preview reads, in UTC; tests fix it.
using UtcClock = std::function<QDateTime()>;
void SetUtcClock(UtcClock clock);  // null: the system's clock

// The preview's texts of a moment (already moved into the zone) for a page's formats.
QString PreviewDate(const QDateTime& at, int dateFormat);
QString PreviewTime(const QDateTime& at, int timeFormat);

class CDaytimeDlg : public QDialog {
    Q_OBJECT
public:
    CDaytimeDlg(std::string dataFolder, int languageOffset, QWidget* parent = nullptr);
    ~CDaytimeDlg() override;

    int Saved() const { return saved_; }
    int Page() const { return page_; }
    CDaytimestore& Store() { return store_; }

    void OnOK();
    void ShowPage(int page);
    // What the 250 ms timer does.
    void DrawPreview();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TakePage();
    void OnZoneChosen(int zone);
    void OnFollowClicked();
    void ShowHelp();

    std::string dataFolder_;
    int offset_;
    int saved_ = 0;
    int page_ = 0;
    CDaytimestore store_;
    QTabBar* tabs_ = nullptr;
    QComboBox* zone_ = nullptr;
    QLineEdit* label_ = nullptr;
    QComboBox* timeFormat_ = nullptr;
    QComboBox* dateFormat_ = nullptr;
    QComboBox* firstDay_ = nullptr;
    QCheckBox* follow_ = nullptr;
    QCheckBox* inDaylight_ = nullptr;
    QRadioButton* dayOfWeek_ = nullptr;
    QRadioButton* weekNumber_ = nullptr;
    QLabel* datePreview_ = nullptr;
    QLabel* timePreview_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace daytime
