// The watch options dialog of one Options mode: Night-Mode, sounds, the password with
// the protected modes, and the character set, on four pages.
#pragma once

#include <QDialog>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

class CCorestore;
class CMain;
class COptionstore;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabBar;
class QTimeEdit;

namespace option {

// Control numbers of the template.
enum ControlId {
    IDC_BUTTON_BEEP = 2001,
    IDC_TABS = 2002,
    IDC_NIGHT_ON = 2006,
    IDC_NIGHT_OFF = 2007,
    IDC_CHIME_ON = 2009,
    IDC_CHIME_OFF = 2011,
    IDC_PROTECTED = 2012,
    IDC_PASSWORD = 2014,
    IDC_INTERNATIONAL = 2015,
    IDC_HOLD = 2017,
    IDC_NIGHT_STATUS = 2020,
    IDC_CHIME_STATUS = 2021,
    IDC_SOUND_SET = 2025,
    IDC_HELP = 9,
};
inline constexpr int kPages = 4;
// The help context of each page.
inline constexpr int kPageHelp[kPages] = {22, 25, 23, 24};
// The hold combo's last line, "Disabled".
inline constexpr int kHoldDisabledIndex = 28;

// The Sounds module's entry.
using SoundsEntry = int (*)(const char* dataFolder, COptionstore* store);

// The two-character password field: only digits, letters, blanks and 7-bit printable
// punctuation get in, letters in upper case.
class CPasswordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CPasswordEdit(QWidget* parent = nullptr);
    static bool Accepts(char32_t c);
    // The text with every other character dropped and letters in upper case.
    static QString Filtered(const QString& text);
};

class CWatchOptionDlg : public QDialog {
    Q_OBJECT
public:
    CWatchOptionDlg(std::string dataFolder, CCorestore* host, QWidget* parent = nullptr);
    ~CWatchOptionDlg() override;

    void OnOK();
    void OnSelectSoundSet();
    void ShowPage(int page);
    int Page() const;
    int HelpContext() const { return helpContext_; }
    bool Changed() const { return changed_; }
    COptionstore& Store() { return *store_; }
    // The copies shown in the protected-mode list, in its order.
    const std::vector<std::unique_ptr<CMain>>& Copies() const { return copies_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill();
    void ShowHelp();
    void MarkChanged() { changed_ = true; }

    std::string dataFolder_;
    CCorestore* host_;
    int instance_;
    int offset_;
    std::unique_ptr<COptionstore> store_;
    bool changed_ = false;
    int helpContext_ = kPageHelp[0];
    std::vector<std::unique_ptr<CMain>> copies_;
    std::vector<std::vector<QWidget*>> pages_;
    QTabBar* tabs_ = nullptr;
    QComboBox* nightStatus_ = nullptr;
    QTimeEdit* nightOn_ = nullptr;
    QTimeEdit* nightOff_ = nullptr;
    QComboBox* hold_ = nullptr;
    QComboBox* chimeStatus_ = nullptr;
    QTimeEdit* chimeOn_ = nullptr;
    QTimeEdit* chimeOff_ = nullptr;
    QCheckBox* buttonBeep_ = nullptr;
    QPushButton* soundSet_ = nullptr;
    CPasswordEdit* password_ = nullptr;
    QListWidget* protected_ = nullptr;
    QCheckBox* international_ = nullptr;
};

}  // namespace option
