// Shows an HTML page inside a dialog, in place of a placeholder control of the template.
// Links to local pages navigate inside the control; web links open in the desktop's
// browser; links starting with "app:" never navigate and are handed to the dialog.
#pragma once

#include <QTextBrowser>
#include <QUrl>

#include <string>

class CHtmlCtrl : public QTextBrowser {
    Q_OBJECT
public:
    explicit CHtmlCtrl(QWidget* parent = nullptr);
    ~CHtmlCtrl() override;

    // Takes the place of the dialog item id of parent: its rectangle and its number.
    // The placeholder is destroyed. False, with the dialog unchanged, when parent has no
    // such item.
    bool CreateFromStatic(int id, QWidget* parent);

    // Goes to a local file (a file name as the file system spells it) or an address;
    // every navigation passes
    // OnBeforeNavigate2 first. False when it was cancelled.
    bool Navigate(const std::string& address);

signals:
    // The text after "app:" of a link the user followed (Windows-1252).
    void appCommand(const std::string& command);

protected:
    // Sets *cancel for addresses starting with "app:" (any case) after handing the rest
    // to OnAppCmd.
    virtual void OnBeforeNavigate2(const QUrl& url, const QString& address, bool* cancel);
    // The default hands the command to whoever listens to appCommand.
    virtual void OnAppCmd(const std::string& command);

private:
    void Follow(const QUrl& url);
};
