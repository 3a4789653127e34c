// The program options kept in Main.bin: what automatic import does with its items,
// whether and how the items changed on the watch are read back, whether chronograph
// workouts are read and where they go, whether Time of Day goes with every download,
// and how many characters an unused entry has.
#pragma once

#include <dialogs/DialogBase.h>

#include <optional>
#include <string>

class CCorestore;
class QButtonGroup;

class COptionsDlg : public dialogs::DialogBase {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 134;
    static constexpr int kUnusedMin = 8;
    static constexpr int kUnusedMax = 100;
    static constexpr int kHelpData = 2;

    explicit COptionsDlg(QWidget* parent = nullptr);
    ~COptionsDlg() override;

    // The values, in the dialog's order; the caller fills every one before the dialog
    // runs and reads them after IDOK.
    std::string m_strUnused;       // edit 1009: the unused-entry characters as text
    int m_bReadModified = 0;       // check box 1105
    int m_bReadWorkouts = 0;       // check box 1103
    std::string m_strExportFolder; // edit 1130 (file-system bytes)
    int m_bAlwaysSendTime = 0;     // check box 1054
    int m_nImportChoice = 0;       // 0 show imported data (1099), 1 add it silently (1100)
    int m_nModifiedChoice = 0;     // 0 show modified data (1106), 1 add it all (1107)
    int m_nWorkoutDest = 0;        // 0 ask (1108), 1 Stridemate (1102), 2 CSV files (1104)
    int m_nLanguageOffset = 0;

    // The values of the store, as the Options command gives them to the dialog.
    void FillFrom(const CCorestore& store, int languageOffset);
    // The values back into the store after IDOK (the store is not saved here).
    void StoreInto(CCorestore& store) const;
    // The whole Options command but the main window's own steps: the dialog filled from
    // the store, run, and on OK its values stored. True on OK; the caller then marks
    // Time of Day, saves the store and refreshes the memory meter.
    static bool Edit(CCorestore& store, int languageOffset, QWidget* parent = nullptr);

    // True when the training-log product's registry key can be opened.
    bool TrainingLogInstalled() const;

    // The up-down control: a negative delta is the upper arrow.
    void OnDeltaPos(int delta);
    void OnBrowse();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The folder browser; nullopt when cancelled. Tests replace it.
    virtual std::optional<std::string> BrowseForFolder(const std::string& title,
                                                       const std::string& start);

private:
    void UpdateData(bool save);
    void ReadModifiedRule();
    void WorkoutRule();
    void ExportControls(bool enabled);
    void OnHelp();

    QButtonGroup* m_importGroup;
    QButtonGroup* m_modifiedGroup;
    QButtonGroup* m_workoutGroup;
};
