// The contacts dialog of the Phone module: the list of contacts (send mark and name), the
// selected contact's fields beside it, and the commands over the phone book.
#pragma once

#include <editorcommon/dialogtoolbar.h>
#include <editorcommon/recordlist.h>

#include <phone/fieldedits.h>

#include <dialbook/PhoneData.h>
#include <editorcommon/family.h>
#include <uikit/dynamicdialog.h>

#include <QIcon>

#include <memory>
#include <string>
#include <vector>

class CCorestore;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QTreeView;

namespace phone {

// The list's rows: one contact each, owned by the dialog while it is open.
using ContactListModel = px::module::RecordListModel<CContact>;

}  // namespace phone

class CPhoneDlg : public cdxCDynamicDialog, public px::family::MainDialogBars {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 100;
    static constexpr int kHelpContext = 19;
    // Control numbers of the template.
    enum : int {
        IDC_LIST = 1000, IDC_NAME = 1001, IDC_EMAIL = 1002, IDC_APPEND_EMAIL = 1003,
        IDC_ADDRESS = 1004, IDC_APPEND_ADDRESS = 1005, IDC_SEND1 = 1010, IDC_TYPE1 = 1020,
        IDC_NUMBER1 = 1030, IDC_DETAILS1 = 1040, IDC_IMPORT = 1050,
    };

    CPhoneDlg(int instance, QWidget* parent = nullptr);
    ~CPhoneDlg() override;

    // Set by PhoneShow before the dialog runs.
    std::string m_strDataFolder;
    CCorestore* m_pHost = nullptr;

    bool OnInitDialog() override;
    bool DestroyWindow() override;

    // Commands.
    void OnNew();
    void OnDelete();
    // True when the store was written.
    bool OnSave();
    void OnSendAll();
    void OnSendNone();
    void OnAutoImport();
    void OnImport();
    void OnExport();
    void OnCopy();
    void OnPaste();
    void OnHelp();
    // Close: asks about unsaved changes; false when the dialog stays open.
    bool OnCancel();
    // Escape and the window's close box are Close; Enter never closes the dialog.
    void reject() override;
    void accept() override {}
    void OnColumnClick(int column);
    void OnDetails(int phoneRow);
    void SelectAllRows();
    // The rows anew from the store's contact list, which it empties (the rows own the
    // records then); the first row is selected.
    void FillList();
    // Links every row's record into the store's contact list, in list order.
    void LinkRows() { linkRows(false); }
    // Toggles the send mark of the contact in that row (the send icon, Space).
    void ToggleSend(int row);

    // State, for the module's tests.
    bool Modified() const { return modified_; }
    CContact* Current() const { return current_; }
    int SortColumn() const { return sortColumn_; }
    int SortDirection() const { return sortDirection_; }
    int NameLimit() const { return nameLimit_; }
    int LanguageOffset() const { return languageOffset_; }
    bool HasCopy() const { return copied_ != nullptr; }
    CPhoneData& Store() { return store_; }
    const phone::ContactListModel& Model() const { return *model_; }
    std::vector<int> SelectedRows() const;
    void SelectRow(int row);

    // Widgets, for the module's tests.
    QTreeView* List() const { return list_; }
    phone::GreyEdit* NameEdit() const { return name_; }
    phone::GreyEdit* EmailEdit() const { return email_; }
    phone::GreyEdit* AddressEdit() const { return address_; }
    QCheckBox* AppendEmail() const { return appendEmail_; }
    QCheckBox* AppendAddress() const { return appendAddress_; }
    QCheckBox* SendBox(int i) const { return phones_[i].send; }
    QComboBox* TypeBox(int i) const { return phones_[i].type; }
    QLineEdit* NumberEdit(int i) const { return phones_[i].number; }
    QPushButton* DetailsButton(int i) const { return phones_[i].details; }
    QPushButton* ImportButton() const { return import_; }
    // The popup menu of the list as it is now (the caller deletes it).
    QMenu* MakePopupMenu();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct PhoneRow {
        QCheckBox* send = nullptr;
        QComboBox* type = nullptr;
        QLineEdit* number = nullptr;
        QPushButton* details = nullptr;
        std::string shownNumber;
        bool shownSend = false;
        int shownType = 0;
    };

    QString qtext(int id) const;
    std::string text(int id) const;
    px::family::Variant variant();
    void buildMenus();
    void applyTexts();
    void showRecord(CContact* c);
    void clearFields();
    void enableFields(bool on);
    void takeFields(CContact* c);
    void takeCurrent();
    // The rows in the sort column's order, in one step.
    void sortRows();
    void sortList();
    void selectFirstAfterEdit();
    void selectionChanged();
    void updateCommands();
    void greyMarking();
    void setModified() { modified_ = true; }
    void refresh(CContact* c);
    void linkRows(bool linkList);
    void deleteRows(std::vector<int> rows);
    void showImported(_PHONE_IMPORT_ITEM* items, int count);
    void popupMenu(const QPoint& globalPos);
    void onNameChanged();
    void onAppendedTextChanged(bool email);
    void onNumberChanged(int i);
    void sendFollowsNumber(int i, const std::string& number);
    void onSendClicked(int i);
    void onTypeChosen(int i);
    void onAppendClicked(bool email);
    void freeRecords();

    int instance_;
    int languageOffset_ = 0;
    std::string iniPath_;
    CPhoneData store_;
    CContact* current_ = nullptr;
    bool modified_ = false;
    int sortColumn_ = 1;
    int sortDirection_ = 1;
    int nameLimit_ = 100;
    std::unique_ptr<CContact> copied_;
    bool sorting_ = false;
    bool filling_ = false;
    bool recordsFreed_ = false;

    // What the fields showed of the current record, so that only what the user changed
    // goes back into it.
    std::string shownName_, shownEmail_, shownAddress_;

    QTreeView* list_;
    phone::ContactListModel* model_;
    QLabel* nameLabel_;
    phone::GreyEdit* name_;
    QLabel* emailLabel_;
    phone::GreyEdit* email_;
    QCheckBox* appendEmail_;
    QLabel* addressLabel_;
    phone::GreyEdit* address_;
    QCheckBox* appendAddress_;
    QLabel* sendLabel_;
    QLabel* typeLabel_;
    QLabel* numberLabel_;
    PhoneRow phones_[CContact::kPhoneCount];
    QPushButton* import_;
    QAction* listDelete_;
    QAction* listCopy_;
    QAction* listPaste_;
};
