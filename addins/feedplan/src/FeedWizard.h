// The four-page wizard of the feed add-in: the kind of import, the set's name and
// watch label, the feed's web address (fetched and read on Next), and what was found.
// Every feed fetched in one run goes into one event list, handed back on Finish.
#pragma once

#include "FeedEvents.h"
#include "ZoneResolver.h"

#include <platform/download.h>
#include <planstore/ScheduleImportItem.h>
#include <storecommon/addin.h>

#include <QWizard>
#include <QWizardPage>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace feedplan {

class LinkControl;

using Downloader = std::function<px::net::DownloadResult(const std::string& url, const std::string& path,
                                                         const px::net::DownloadOptions& options)>;

enum PageId { kTypePage = 101, kSetPage = 102, kAddressPage = 103, kFoundPage = 104 };

class FeedWizard : public QWizard {
    Q_OBJECT
public:
    // folder: the add-in's own folder (SchConv.ini and temp.txt), ending in '/'.
    // helpFolder: where the links' page lies (the program's Help folder).
    FeedWizard(const std::string& folder, const std::string& helpFolder, int languageOffset,
               QWidget* parent = nullptr);
    ~FeedWizard() override;

    // Tests replace the download and the zone question.
    void setDownloader(Downloader d) { download_ = std::move(d); }
    void setZoneQuestion(ZoneResolver::Ask ask);

    // The schedule entries of a finished run, on the shared heap; null for none.
    _SCHEDULE_IMPORT_ITEM* buildItems(int* count) const;

    const FeedEvents& events() const { return events_; }
    int setType() const { return setType_; }

    // Page 103's Next: trim, map webcal to http, check, download, read. False (after a
    // message) to stay on the page.
    bool fetch();
    // Page 104: give the current feed's events the schedule name in the edit.
    void nameCurrentFeed();
    void finish();
    void backFromFound();

    void reject() override;
    int nextId() const override;

    // Widgets, for the pages and the tests.
    QRadioButton* singleRadio = nullptr;
    QRadioButton* setRadio = nullptr;
    QLineEdit* setNameEdit102 = nullptr;
    QLineEdit* memberEdit = nullptr;
    QLineEdit* addressEdit = nullptr;
    QPushButton* pasteButton = nullptr;
    LinkControl* findingLink = nullptr;
    LinkControl* helpLink = nullptr;
    QLabel* foundLabel = nullptr;
    QLabel* setNameLabel104 = nullptr;
    QLineEdit* setNameEdit104 = nullptr;
    QLineEdit* scheduleNameEdit = nullptr;
    QPushButton* anotherButton = nullptr;

private:
    void warn(int id, const std::string& tail = {});
    void enterFoundPage();
    void updatePaste();
    std::string t(int id) const;

    std::string folder_;
    std::string iniPath_;
    std::string tempPath_;
    int offset_;
    int setType_ = 0;
    std::string address_;        // the current feed, as typed (trimmed)
    std::string setName_;
    std::string memberDescription_;
    std::string scheduleName_;   // the current feed's name
    FeedEvents events_;
    std::unique_ptr<ZoneResolver> zones_;
    Downloader download_;
    bool downloading_ = false;
    bool cancelRequested_ = false;

    friend class FoundPage;
    friend class AddressPage;
    friend class TypePage;
    friend class SetPage;
};

}  // namespace feedplan
