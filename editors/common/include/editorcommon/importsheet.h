// The import wizard: the file page reads a CSV file from disk or from an http address,
// the mapping page gives each header column a destination, and Finish has the module's
// builder turn the data lines into its import items.
#pragma once

#include <editorcommon/csv.h>
#include <editorcommon/family.h>

#include <QWizard>
#include <QWizardPage>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;

namespace px::family {

// A module's form of the mapping page and of Finish.
class ImportBuilder {
public:
    virtual ~ImportBuilder() = default;
    // String ids of the destinations in index order; index 0 is "<Ignore>".
    virtual std::vector<int> DestinationIds() const = 0;
    // Whether these destinations can be imported; otherwise shows why and answers false.
    virtual bool Accept(const std::vector<int>& mapping, QWidget* owner) = 0;
    // Builds the items from the data lines (the header is gone). The items are the
    // builder's until the caller takes them.
    virtual void Build(const CsvRecords& data, const std::vector<int>& mapping) = 0;
    // After a Build: the first line refused and why, how many were and how many lines
    // were read. When none was read the wizard says so and stays on the mapping page;
    // when some were, it names the first refused and asks whether the others go in.
    // Nothing (the default) for a form that refuses no line.
    virtual px::csv::Refusal Refused() const { return {}; }
    // The header line, given just before Build, for a form whose reading depends on it.
    virtual void Header(const CCsvRecord& header) { (void)header; }
    // The destination each header field starts with (0: none); by default the family's
    // prefix match without regard to case.
    virtual std::vector<int> AutoMap(const CCsvRecord& header, const std::vector<std::string>& destinations) const;
};

}  // namespace px::family

class CImportSheet;
class CFieldMappingModel;

class CImportPage2 : public QWizardPage {
    Q_OBJECT
public:
    explicit CImportPage2(CImportSheet* sheet);
    void initializePage() override;
    bool validatePage() override;  // Next
    // 0 when the file now named was read into the sheet, -1 when it cannot be.
    int ParseCsvFile();
    void OnBrowse();

    std::string m_strFileName;
    QLineEdit* FileEdit() const { return edit_; }
    QPushButton* BrowseButton() const { return browse_; }

private:
    CImportSheet* sheet_;
    QLabel* label_;
    QLabel* webNote_;
    QLineEdit* edit_;
    QPushButton* browse_;
};

class CImportPage3 : public QWizardPage {
    Q_OBJECT
public:
    explicit CImportPage3(CImportSheet* sheet);
    void initializePage() override;  // activation: the mapping starts afresh
    void cleanupPage() override;     // back to the file page: its records are dropped
    bool validatePage() override;    // Finish
    int nextId() const override;     // the last page, whatever pages a module adds

    void FillMappingList();
    void AutoMapFields();
    void OnSelChangeFieldList();
    void OnSelChangeDestination();
    // The destination index of every field entry.
    std::vector<int> Mapping() const;

    // One entry a header field, "field<TAB>destination"; Qt::UserRole holds the
    // destination index. A view over the header rather than one widget item a field, so
    // a header of a million fields shows at once and costs a few bytes a field.
    QListView* FieldList() const { return fields_; }
    QListWidget* DestinationList() const { return destinations_; }

private:
    int currentField() const;
    // Widens the lists (and the page) to the destinations' texts and the field names.
    void FitLists();

    CImportSheet* sheet_;
    QLabel* chooseLabel_;
    QLabel* destinationLabel_;
    QLabel* fieldLabel_;
    QListView* fields_;
    // The fields list's look: each field with its destination at a tab stop.
    class TabbedDelegate;
    TabbedDelegate* fieldsLook_ = nullptr;
    CFieldMappingModel* model_;
    QListWidget* destinations_;
    QStringList destinationTexts_;
};

class CImportSheet : public QWizard {
    Q_OBJECT
public:
    static constexpr int ID_WIZFINISH = 12325;
    static constexpr int IDCANCEL = 2;
    // Page ids of the file and mapping pages. A module may add a page before them (a
    // lower id, made the start with setStartId) and one beside them (a higher id).
    static constexpr int kFilePage = 2;
    static constexpr int kMappingPage = 3;

    CImportSheet(const px::family::Variant& variant, px::family::ImportBuilder* builder,
                 QWidget* parent = nullptr);
    ~CImportSheet() override;

    // ID_WIZFINISH when Finish built the items; IDCANCEL otherwise.
    int DoModal();
    void FreeCsvRecords() { m_records.clear(); }

    const px::family::Variant& variant() const { return v_; }
    px::family::ImportBuilder* builder() const { return builder_; }
    CImportPage2* FilePage() const { return page2_; }
    CImportPage3* MappingPage() const { return page3_; }

    CsvRecords m_records;      // the header line first
    std::string m_strFileName;  // the file read (after a download: the temporary file)
    std::string m_strFileTitle;

protected:
    void showEvent(QShowEvent* event) override;

private:
    px::family::Variant v_;
    px::family::ImportBuilder* builder_;
    CImportPage2* page2_;
    CImportPage3* page3_;
};
