// The export wizard: page 1 chooses the records and turns them into CSV lines, page 2
// chooses the file and writes it.
#pragma once

#include <editorcommon/csv.h>
#include <editorcommon/family.h>

#include <QWizard>
#include <QWizardPage>

#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace px::family {

// A module's records as the export offers them, and its columns.
class ExportBuilder {
public:
    virtual ~ExportBuilder() = default;
    struct Entry {
        std::string name;   // shown, and the order of the export
        const void* record;
    };
    virtual std::vector<Entry> Entries() const = 0;
    // The lines of the chosen records, the header first, in the order given.
    virtual CsvRecords Build(const std::vector<const void*>& chosen) const = 0;
    // A form that exports one record at a time: a single choice starting on Current()
    // (the first entry when it is not listed); no choice builds the header alone.
    virtual bool SingleChoice() const { return false; }
    virtual const void* Current() const { return nullptr; }
};

}  // namespace px::family

class CExportSheet;

class CExportPage1 : public QWizardPage {
    Q_OBJECT
public:
    explicit CExportPage1(CExportSheet* sheet);
    void initializePage() override;  // also each return from page 2: the lines start afresh
    bool validatePage() override;    // Next: the lines are built
    QListWidget* List() const { return list_; }
    QLabel* Description() const { return description_; }

private:
    CExportSheet* sheet_;
    QLabel* picture_;
    QGroupBox* group_;
    QLabel* label_;
    QListWidget* list_;
    QLabel* description_;
    bool filled_ = false;
};

class CExportPage2 : public QWizardPage {
    Q_OBJECT
public:
    explicit CExportPage2(CExportSheet* sheet);
    void initializePage() override;
    bool validatePage() override;  // Finish: the file is written
    void OnBrowse();
    QLineEdit* FileEdit() const { return edit_; }
    QPushButton* BrowseButton() const { return browse_; }

private:
    CExportSheet* sheet_;
    QLabel* picture_;
    QLabel* label_;
    QLineEdit* edit_;
    QPushButton* browse_;
    bool filled_ = false;
};

class CExportSheet : public QWizard {
    Q_OBJECT
public:
    CExportSheet(const px::family::Variant& variant, px::family::ExportBuilder* builder,
                 QWidget* parent = nullptr);
    int DoModal();
    void FreeCsvRecords() { m_records.clear(); }

    const px::family::Variant& variant() const { return v_; }
    px::family::ExportBuilder* builder() const { return builder_; }
    CExportPage1* Page1() const { return page1_; }
    CExportPage2* Page2() const { return page2_; }

    CsvRecords m_records;

protected:
    void showEvent(QShowEvent* event) override;

private:
    px::family::Variant v_;
    px::family::ExportBuilder* builder_;
    CExportPage1* page1_;
    CExportPage2* page2_;
};
