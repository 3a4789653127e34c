// The Note module's import wizard: the family's file and mapping pages, with a source
// page before them (CSV file, legacy note file or an import add-in) and the legacy
// page beside them.
#pragma once

#include <note/notefamily.h>

#include <QWizardPage>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class CNoteImportSheet;

class CNoteImportPage1 : public QWizardPage {
    Q_OBJECT
public:
    explicit CNoteImportPage1(CNoteImportSheet* sheet);
    void initializePage() override;
    int nextId() const override;
    bool validatePage() override;  // an add-in: it runs here and the wizard ends
    void OnSelChange();
    QListWidget* SourceList() const { return list_; }
    QLabel* Description() const { return description_; }

private:
    CNoteImportSheet* sheet_;
    QLabel* prompt_;
    QLabel* descriptionLabel_;
    QListWidget* list_;
    QLabel* description_;
};

class CNoteImportPage4 : public QWizardPage {
    Q_OBJECT
public:
    explicit CNoteImportPage4(CNoteImportSheet* sheet);
    void initializePage() override;
    int nextId() const override { return -1; }
    bool validatePage() override;  // Finish
    void OnRadio();
    void OnBrowse();
    QRadioButton* SelectRadio() const { return select_; }
    QRadioButton* SpecifyRadio() const { return specify_; }
    QListWidget* FoundList() const { return found_; }
    QLineEdit* FileEdit() const { return edit_; }
    QPushButton* BrowseButton() const { return browse_; }

private:
    CNoteImportSheet* sheet_;
    QRadioButton* select_;
    QRadioButton* specify_;
    QListWidget* found_;
    QLineEdit* edit_;
    QPushButton* browse_;
};

class CNoteImportSheet : public CImportSheet {
    Q_OBJECT
public:
    static constexpr int kSourcePage = 1;
    static constexpr int kLegacyPage = 4;

    CNoteImportSheet(const px::family::Variant& variant, note::NoteImportBuilder* builder,
                     CNotestore* store, int instance, QWidget* parent = nullptr);

    CNotestore* Store() const { return store_; }
    int Instance() const { return instance_; }
    CNoteImportPage1* SourcePage() const { return page1_; }
    CNoteImportPage4* LegacyPage() const { return page4_; }

    // 1 when notes went straight into the store (the legacy page or an add-in of the
    // source page): the caller marks its data changed.
    int m_nStoreChanged = 0;

private:
    CNotestore* store_;
    int instance_;
    CNoteImportPage1* page1_;
    CNoteImportPage4* page4_;
};
