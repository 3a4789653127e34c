// Shows one mode on three pages: its description (an HTML page, a text file or a fixed
// message), the watch memory it takes beside the other modes and the free rest (figures
// and a pie chart), and the watch resources it needs. It changes nothing.
#pragma once

#include <dialogs/DialogBase.h>

#include <QFont>

#include <string>

class CCorestore;
class CHtmlCtrl;
class CMain;
class CPieCtrl;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;

class CModePropertiesDlg : public dialogs::DialogBase {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 238;
    static constexpr int kHelpData = 30;
    static constexpr int kResourceRows = 8;
    // The slice colours of this mode, the other modes and the free memory.
    static constexpr unsigned kThisColour = 0x7CFC00;   // RGB(124, 252, 0)
    static constexpr unsigned kOtherColour = 0x0000CD;  // RGB(0, 0, 205)
    static constexpr unsigned kFreeColour = 0xFF69B4;   // RGB(255, 105, 180)

    // The mode is not owned.
    explicit CModePropertiesDlg(CMain* mode, QWidget* parent = nullptr);
    ~CModePropertiesDlg() override;

    // Set by the opener.
    int m_nLanguageOffset = 0;
    CMain* m_pMode;
    CCorestore* m_pStore = nullptr;  // the mode list; not owned
    std::string m_strDataPath;       // without trailing separator
    std::string m_strProgramPath;    // with trailing separator
    std::string m_strIniFile;
    int m_bFromAddMode = 0;          // the mode is a candidate of the Add Mode dialog

    // The figures as shown.
    std::string m_strCode, m_strOther, m_strFree, m_strThis, m_strData, m_strCapacity;
    std::string m_strDescription;  // the text the edit shows
    int m_bHtml = 0;               // the description is an HTML page
    std::string m_strDescPath;     // the description file shown

    QTabWidget* Tabs() const { return m_tabs; }
    QPlainTextEdit* Edit() const { return m_edit; }
    CHtmlCtrl* Html() const { return m_html; }
    CPieCtrl* Pie() const { return m_pie; }
    QTreeWidget* Resources() const { return m_resources; }
    void ShowPage(int page);

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The watch memory figures: this mode's bytes, the bytes of the whole list (or of
    // this mode alone when opened from Add Mode) and the watch's capacity. The default
    // asks the transfer object's measuring pass; tests give fixed figures.
    virtual void MeasureMemory(int* thisMode, int* used, int* capacity);

private:
    void FillDescription();
    void FillMemory();
    void FillResources();
    void NextPage();

    QTabWidget* m_tabs;
    QPlainTextEdit* m_edit;
    CHtmlCtrl* m_html = nullptr;
    CPieCtrl* m_pie;
    QTreeWidget* m_resources;
    QFont m_courier;
};
