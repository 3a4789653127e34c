// Picks one or more modes to add to the mode list: the built-in mode types, and every
// Bandlet (.app) and periodic task (.tsk) of the program's App folder. Resizable; its
// size is kept in ORBISK.INI under "MainAdd".
#pragma once

#include <Corestore.h>
#include <uikit/anchordialog.h>

#include <QIcon>

#include <memory>
#include <string>
#include <vector>

class QTreeWidget;

class CAddModeDlg : public CAnchorDialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 137;
    static constexpr int kFirstFileImage = 13;  // images 0 to 12 are the program's
    static constexpr int kGenericImage = CMain::kMissingIconIndex;
    // Icon resources of the mode images 0 to 12, by mode type; 12 stands for a Bandlet
    // or task without an icon of its own.
    static constexpr unsigned kModeIcons[13] = {301, 293, 300, 294, 302, 299, 290,
                                                292, 296, 298, 295, 297, 303};

    CAddModeDlg(std::string programFolder, std::string dataFolder, CCorestore* host,
                QWidget* parent = nullptr);
    ~CAddModeDlg() override;

    int DoModal() { return exec(); }

    int m_nLanguageOffset = 0;
    int m_nNextImage = 0;          // the image slot of the next icon read from a file
    std::string m_strProgramPath;  // with trailing separator
    CCorestore* m_pHost;
    std::vector<CMain> m_result;   // the chosen modes after IDOK, in list order
    std::string m_strIniFile;
    std::string m_strDataPath;
    int m_bHideOptions = 0;        // set when the mode list already holds Options

    QTreeWidget* List() const { return m_list; }
    // The mode of a list row.
    CMain* ModeAt(int row) const;
    const std::vector<QIcon>& Images() const { return m_images; }

    bool OnInitDialog() override;
    bool DestroyWindow() override;
    void OnOK();
    void OnProperties();

    void accept() override { OnOK(); }
    void reject() override { done(2); }

private:
    void AddMode(std::unique_ptr<CMain> mode);
    void AddFiles(const char* pattern, bool bandlet);
    void UpdatePropertiesButton();

    QTreeWidget* m_list;
    std::vector<QIcon> m_images;
    std::vector<std::unique_ptr<CMain>> m_modes;  // the list's modes; they go with the window
};
