// The question for a zone name that neither the table nor SchConv.ini knows: its
// offset to GMT, from a list of 31. Closing the window is the only way to cancel.
#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;

namespace feedplan {

class ZoneDialog : public QDialog {
    Q_OBJECT
public:
    ZoneDialog(const std::string& zone, int languageOffset, QWidget* parent = nullptr);
    QComboBox* offsets() const { return offsets_; }
    int chosenMinutes() const;

    // Shows the question; the chosen offset (minutes east), nullopt when closed.
    static std::optional<int> ask(const std::string& zone, int languageOffset, QWidget* parent);

private:
    QComboBox* offsets_;
};

}  // namespace feedplan
