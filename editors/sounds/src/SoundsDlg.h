// The sound-set dialog: the sets of the Sounds folder, the nine events of the chosen set
// with a preview on the PC's beeper, and the choice written into the options store.
#pragma once

#include "SoundSet.h"

#include <uikit/dynamicdialog.h>

#include <string>

class COptionstore;
class QListWidget;
class QPushButton;
class QLabel;
class QTimer;

namespace sounds {

// Control numbers of the template.
enum ControlId {
    IDC_SETS = 2201,
    IDC_EVENTS = 2203,
    IDC_PLAY = 2204,
    IDC_HINT = 2205,
    IDC_HELP = 9,
};
inline constexpr int kHelpContext = 26;
inline constexpr unsigned kTemplate = 2000;

// Plays one note (LorxBeep's shape: Hz, milliseconds); tests put a recorder here.
using BeepFunction = int (*)(int frequency, int duration);
void SetBeepFunction(BeepFunction beep);  // null restores LorxBeep

class CSoundsDlg : public cdxCDynamicDialog {
    Q_OBJECT
public:
    CSoundsDlg(std::string dataFolder, COptionstore* store, int languageOffset, QWidget* parent = nullptr);
    ~CSoundsDlg() override;

    bool OnInitDialog() override;
    void done(int result) override;

    // Play button: starts the selected event's melody, or stops the one playing.
    void OnPlay();
    void OnOK();
    bool IsPlaying() const { return playing_; }
    bool NoSoundFiles() const { return noSoundFiles_; }
    // The program folder's Sounds folder, with its trailing '/'.
    const std::string& SoundFolder() const { return soundFolder_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillSets();
    void FillEvents();
    void PlayNext();
    void StopPlaying();
    void ShowHelp();
    std::string SelectedFile() const;

    std::string dataFolder_;
    COptionstore* store_;
    int offset_;
    std::string soundFolder_;
    bool noSoundFiles_ = true;
    bool playing_ = false;
    bool waitCursor_ = false;
    Melody melody_;
    MelodyCursor cursor_{melody_};
    QListWidget* sets_ = nullptr;
    QListWidget* events_ = nullptr;
    QPushButton* play_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer* nextNote_ = nullptr;
};

}  // namespace sounds
