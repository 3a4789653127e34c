/*
 * Builds the wizard's pages, fetches a feed when the address page is left, and turns the gathered
 * events into schedule entries. The page classes hold hardly any state: they create widgets into
 * the wizard's public pointers and pass Next, Back and Finish on to its methods. A successful
 * fetch() sets address_, which the found page then uses to count and name that feed's events. In
 * set mode, going back keeps the events so that another feed can join them; in single mode it
 * drops them. buildItems() is meant for after finish(), which settles the names it copies.
 */
#include "FeedWizard.h"

#include "FeedplanStrings.h"
#include "ICalParser.h"
#include "LinkControl.h"
#include "ZoneDialog.h"

#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/messages.h>
#include <platform/oledate.h>
#include <platform/paths.h>
#include <platform/timezone.h>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace feedplan {

namespace { namespace PX_UNIT_ID {

constexpr const char* kMain = "Main";
constexpr int kMemberMax = 9;
// Feeds are text; anything far larger is not a schedule a watch can hold.
constexpr std::uint64_t kMaxFeedBytes = 32ull << 20;

// q and s convert between the Windows-1252 strings the wizard stores and the QString its widgets
// use.
QString q(const std::string& s) { return px::cp1252::toQString(s); }
std::string s(const QString& q) { return px::cp1252::fromQString(q); }

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank or empty text ends here, so the second search below is sure to find a character. For "
    // ab\n" first is 1 and last is 2, which gives a length of 2.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// A push button wide enough for its whole text and the bevel around it in every
// language (the style's own hint leaves long texts a few pixels short).
QPushButton* button(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    QStyle* style = b->style();
    const int room = 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                     2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) + 4;
    QString shown = text;
    // The mnemonic mark is not drawn as a character, so "&Paste" is measured as "Paste".
    shown.remove('&');
    b->setMinimumWidth(std::max(b->sizeHint().width(), b->fontMetrics().horizontalAdvance(shown) + room));
    return b;
}

}}  // namespace

// Chooses between a single schedule (0) and a set (1). The wizard must have read setType_ before
// this page is built, since the constructor checks the matching radio button from it.
class TypePage : public QWizardPage {
public:
    explicit TypePage(FeedWizard* w) : w_(w) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(PX_UNIT_ID::q(w->t(IDS_IMPORT)), this));
        w->singleRadio = new QRadioButton(PX_UNIT_ID::q(w->t(IDS_SINGLE_RADIO)), this);
        w->setRadio = new QRadioButton(PX_UNIT_ID::q(w->t(IDS_SET_RADIO)), this);
        layout->addWidget(w->singleRadio);
        layout->addWidget(w->setRadio);
        layout->addStretch();
        (w->setType_ == 1 ? w->setRadio : w->singleRadio)->setChecked(true);
    }
    bool validatePage() override {
        w_->setType_ = w_->setRadio->isChecked() ? 1 : 0;
        return true;
    }

private:
    FeedWizard* w_;
};

// Asks for the set's name and the watch label. nextId() passes over this page for a single
// schedule, and then setName_ comes from the calendar and the found page instead.
class SetPage : public QWizardPage {
public:
    explicit SetPage(FeedWizard* w) : w_(w) {
        auto* layout = new QVBoxLayout(this);
        auto* nameLabel = new QLabel(PX_UNIT_ID::q(w->t(IDS_SET_NAME_103)), this);
        w->setNameEdit102 = new QLineEdit(PX_UNIT_ID::q(w->setName_), this);
        nameLabel->setBuddy(w->setNameEdit102);
        auto* memberLabel = new QLabel(PX_UNIT_ID::q(w->t(IDS_MEMBER)), this);
        // Cutting by bytes is cutting by characters here, because Windows-1252 uses one byte for
        // each.
        w->memberEdit = new QLineEdit(PX_UNIT_ID::q(w->memberDescription_.substr(0, PX_UNIT_ID::kMemberMax)), this);
        w->memberEdit->setMaxLength(PX_UNIT_ID::kMemberMax);
        memberLabel->setBuddy(w->memberEdit);
        layout->addWidget(nameLabel);
        layout->addWidget(w->setNameEdit102);
        layout->addWidget(memberLabel);
        layout->addWidget(w->memberEdit);
        layout->addStretch();
    }
    bool validatePage() override {
        w_->setName_ = PX_UNIT_ID::s(w_->setNameEdit102->text());
        w_->memberDescription_ = PX_UNIT_ID::s(w_->memberEdit->text());
        return true;
    }

private:
    FeedWizard* w_;
};

// Takes the feed's address. Next runs the whole download and parse inside validatePage(), so a
// false from fetch() keeps the user on this page.
class AddressPage : public QWizardPage {
public:
    explicit AddressPage(FeedWizard* w) : w_(w) {
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(PX_UNIT_ID::q(w->t(IDS_ADDRESS)), this);
        auto* row = new QHBoxLayout;
        w->addressEdit = new QLineEdit(this);
        label->setBuddy(w->addressEdit);
        w->pasteButton = PX_UNIT_ID::button(PX_UNIT_ID::q(w->t(IDS_PASTE)), this);
        row->addWidget(w->addressEdit, 1);
        row->addWidget(w->pasteButton);
        layout->addWidget(label);
        layout->addLayout(row);
        layout->addWidget(PX_UNIT_ID::wrapped(PX_UNIT_ID::q(w->t(IDS_HOWTO_1)), this));
        layout->addWidget(PX_UNIT_ID::wrapped(PX_UNIT_ID::q(w->t(IDS_HOWTO_2)), this));
        layout->addWidget(PX_UNIT_ID::wrapped(PX_UNIT_ID::q(w->t(IDS_HOWTO_3)), this));
        // The loop runs over the addresses of the wizard's two pointers, so the assignment inside
        // fills findingLink and helpLink themselves. Their texts and targets are set later by the
        // wizard's constructor.
        for (LinkControl** link : {&w->findingLink, &w->helpLink}) {
            auto* linkRow = new QHBoxLayout;
            linkRow->addWidget(*link = new LinkControl({}, {}, w->offset_, this));
            linkRow->addStretch();
            layout->addLayout(linkRow);
        }
        layout->addStretch();
        QObject::connect(w->pasteButton, &QPushButton::clicked, w, [w] {
            // Selecting everything first makes the paste replace the old address instead of being
            // inserted into it.
            w->addressEdit->selectAll();
            w->addressEdit->paste();
            w->addressEdit->setFocus();
        });
        // The clipboard's change signal stands for the viewer chain of other systems.
        QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, w, [w] { w->updatePaste(); });
        // The signal reports changes only, so the button's first state has to be worked out here.
        w->updatePaste();
    }
    bool validatePage() override { return w_->fetch(); }

private:
    FeedWizard* w_;
};

// Shows the result of the last fetch. QWizard calls initializePage() on arrival by Next and
// cleanupPage() on leaving by Back, so the count is refreshed after each fetch and the events are
// named or dropped on the way back.
class FoundPage : public QWizardPage {
public:
    explicit FoundPage(FeedWizard* w) : w_(w) {
        auto* layout = new QVBoxLayout(this);
        w->foundLabel = new QLabel(this);
        layout->addWidget(w->foundLabel);
        w->setNameLabel104 = new QLabel(PX_UNIT_ID::q(w->t(IDS_SET_NAME)), this);
        w->setNameEdit104 = new QLineEdit(this);
        w->setNameLabel104->setBuddy(w->setNameEdit104);
        auto* nameLabel = new QLabel(PX_UNIT_ID::q(w->t(IDS_SCHEDULE_NAME)), this);
        w->scheduleNameEdit = new QLineEdit(this);
        nameLabel->setBuddy(w->scheduleNameEdit);
        w->anotherButton = PX_UNIT_ID::button(PX_UNIT_ID::q(w->t(IDS_ANOTHER)), this);
        layout->addWidget(w->setNameLabel104);
        layout->addWidget(w->setNameEdit104);
        layout->addWidget(nameLabel);
        layout->addWidget(w->scheduleNameEdit);
        auto* row = new QHBoxLayout;
        row->addWidget(w->anotherButton);
        row->addStretch();
        layout->addLayout(row);
        layout->addStretch();
        setFinalPage(true);
        // Another feed is simply a step back to the address page; cleanupPage() names the current
        // feed's events on the way.
        QObject::connect(w->anotherButton, &QPushButton::clicked, w, [w] { w->back(); });
    }
    void initializePage() override { w_->enterFoundPage(); }
    void cleanupPage() override { w_->backFromFound(); }
    bool validatePage() override {
        w_->finish();
        return true;
    }
    bool isComplete() const override { return true; }

private:
    FeedWizard* w_;
};

FeedWizard::FeedWizard(const std::string& folder, const std::string& helpFolder, int languageOffset,
                       QWidget* parent)
    : QWizard(parent), folder_(folder), iniPath_(folder + "SchConv.ini"), tempPath_(folder + "temp.txt"),
      offset_(languageOffset), events_(px::tz::systemZone().standardOffsetMinutes) {
    setObjectName("FeedWizard");
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    setWindowTitle(PX_UNIT_ID::q(t(IDS_WIZARD_TITLE)));
    download_ = [](const std::string& url, const std::string& path, const px::net::DownloadOptions& o) {
        return px::net::downloadToFile(url, path, o);
    };
    // An empty function selects the built-in dialog and creates zones_, which fetch() dereferences
    // without a check.
    setZoneQuestion({});

    // The settings are read before the pages are made, because the page constructors fill their
    // widgets from them. The address waits in a local until AddressPage has created addressEdit.
    const std::string initialAddress = px::ini::getString(iniPath_, PX_UNIT_ID::kMain, "ICS", "");
    setName_ = px::ini::getString(iniPath_, PX_UNIT_ID::kMain, "SchSetName", t(IDS_SET_DEFAULT));
    memberDescription_ = px::ini::getString(iniPath_, PX_UNIT_ID::kMain, "MemberDesc", t(IDS_MEMBER_DEFAULT));
    scheduleName_ = px::ini::getString(iniPath_, PX_UNIT_ID::kMain, "SchName", "");
    setType_ = px::ini::getInt(iniPath_, PX_UNIT_ID::kMain, "Type", 0) == 1 ? 1 : 0;

    setPage(kTypePage, new TypePage(this));
    setPage(kSetPage, new SetPage(this));
    setPage(kAddressPage, new AddressPage(this));
    setPage(kFoundPage, new FoundPage(this));
    addressEdit->setText(PX_UNIT_ID::q(initialAddress));
    const QString help = QUrl::fromLocalFile(QString::fromStdString(helpFolder + "feedplan.html")).toString();
    findingLink->setText(PX_UNIT_ID::q(t(IDS_LINK_FINDING)));
    // The fragment is added to the finished URL text; given to fromLocalFile, the "#" would count
    // as part of the file name.
    findingLink->setURL(help + "#finding");
    helpLink->setText(PX_UNIT_ID::q(t(IDS_LINK_HELP)));
    helpLink->setURL(help + "#importing");
    setStartId(kTypePage);
}

FeedWizard::~FeedWizard() = default;

std::string FeedWizard::t(int id) const { return text(id, offset_); }

void FeedWizard::setZoneQuestion(ZoneResolver::Ask ask) {
    if (!ask)
        ask = [this](const std::string& zone) { return ZoneDialog::ask(zone, offset_, this); };
    zones_ = std::make_unique<ZoneResolver>(iniPath_, std::move(ask));
}

int FeedWizard::nextId() const {
    switch (currentId()) {
    case kTypePage:
        // Reads the radio button and not setType_, because QWizard also asks for the next page
        // while this one is showing, before validatePage() has stored the choice.
        return setRadio->isChecked() ? kSetPage : kAddressPage;
    case kSetPage:
        return kAddressPage;
    case kAddressPage:
        return kFoundPage;
    default:
        return -1;
    }
}

void FeedWizard::warn(int id, const std::string& tail) {
    px::showMessage(t(id) + tail, t(IDS_CAPTION), px::MsgButtons::Ok, px::MsgIcon::Warning, this);
}

void FeedWizard::updatePaste() {
    // mimeData() can be null when the clipboard offers nothing, hence the check before hasText().
    const QMimeData* data = QApplication::clipboard()->mimeData();
    pasteButton->setEnabled(data && data->hasText());
}

bool FeedWizard::fetch() {
    // The progress callback below runs the event loop, so a second call could arrive while the
    // first is still on the stack; it is turned away here.
    if (downloading_) return false;
    const std::string typed = PX_UNIT_ID::trimmed(PX_UNIT_ID::s(addressEdit->text()));
    if (typed.empty()) {
        warn(IDS_INVALID_ADDRESS);
        return false;
    }
    std::string url = typed;
    if (url.compare(0, 6, "webcal") == 0) url = "http" + url.substr(6);
    if (!px::net::isHttpUrl(url)) {
        warn(IDS_INVALID_ADDRESS);
        return false;
    }
    px::net::DownloadOptions options;
    options.userAgent = "Feedplan";
    options.maxBytes = PX_UNIT_ID::kMaxFeedBytes;
    // Keeps the wizard painted and lets Cancel stop the download.
    options.progress = [this](std::uint64_t, std::uint64_t) {
        // Clicks are delivered inside this call, so reject() may run here and set the flag that
        // the next line reads. Returning false asks the download to stop.
        QApplication::processEvents();
        return !cancelRequested_;
    };
    downloading_ = true;
    cancelRequested_ = false;
    // Only Cancel stays live while the feed comes in.
    QWidget* live[] = {currentPage(), button(QWizard::NextButton), button(QWizard::BackButton),
                       button(QWizard::FinishButton)};
    for (QWidget* widget : live) widget->setEnabled(false);
    const px::net::DownloadResult result = download_(url, tempPath_, options);
    // The widgets come back before the outcome is examined, so every early return below leaves a
    // usable page.
    for (QWidget* widget : live) widget->setEnabled(true);
    downloading_ = false;
    // Tested ahead of result.ok(), so that a cancelled download closes the wizard without a
    // read-failed message.
    if (cancelRequested_) {
        QWizard::reject();
        return false;
    }
    if (!result.ok()) {
        warn(IDS_READ_FAILED);
        return false;
    }
    const std::optional<std::string> bytes = px::paths::readFile(tempPath_);
    if (!bytes) {
        warn(IDS_OPEN_FAILED, tempPath_);
        return false;
    }
    // The parser gets the typed address, not the mapped url. address_ takes the same text below,
    // and countSource() and nameSource() look the events up by it.
    const ParseResult parsed = parseCalendar(*bytes, typed, events_, *zones_);
    if (parsed.status != ParseStatus::Ok) {
        warn(IDS_NOT_A_SCHEDULE);
        return false;
    }
    // Reached only after a successful parse, so a failed fetch leaves the previous feed's address
    // and names as they were.
    address_ = typed;
    scheduleName_ = parsed.calendarName;
    if (setType_ == 0) setName_ = parsed.calendarName;
    return true;
}

// While a download runs, fetch() is still on the stack, so closing is put off: the flag is set
// here and fetch() calls the base reject() once the download has returned.
void FeedWizard::reject() {
    if (downloading_) {
        cancelRequested_ = true;  // the download stops at its next progress call
        return;
    }
    QWizard::reject();
}

void FeedWizard::enterFoundPage() {
    std::string found = t(IDS_ENTRIES_FOUND);
    // With 12 events "%i entries" becomes "12 entries"; a text without the mark is shown
    // unchanged. The count covers the current feed, not the whole set.
    if (auto at = found.find("%i"); at != std::string::npos)
        found.replace(at, 2, std::to_string(events_.countSource(address_)));
    foundLabel->setText(PX_UNIT_ID::q(found));
    scheduleNameEdit->setText(PX_UNIT_ID::q(scheduleName_));
    const bool set = setType_ == 1;
    anotherButton->setVisible(set);
    setNameLabel104->setVisible(!set);
    setNameEdit104->setVisible(!set);
    if (!set) setNameEdit104->setText(PX_UNIT_ID::q(setName_));
    // Shown and hidden controls take their room now, not at the next turn of the loop.
    if (QLayout* layout = currentPage() ? currentPage()->layout() : nullptr) layout->activate();
}

// Must run while address_ still means the feed on show, that is, before another fetch replaces it.
void FeedWizard::nameCurrentFeed() { events_.nameSource(address_, PX_UNIT_ID::s(scheduleNameEdit->text())); }

void FeedWizard::backFromFound() {
    if (setType_ == 1) nameCurrentFeed();
    else events_.clear();
}

// Stores the edits before buildItems() copies them. In set mode the set's name was already taken
// on its own page. The address and type written here are what the constructor reads as starting
// values.
void FeedWizard::finish() {
    if (setType_ == 0) setName_ = PX_UNIT_ID::s(setNameEdit104->text());
    nameCurrentFeed();
    px::ini::writeString(iniPath_, PX_UNIT_ID::kMain, "ICS", address_);
    px::ini::writeString(iniPath_, PX_UNIT_ID::kMain, "Type", std::to_string(setType_));
}

_SCHEDULE_IMPORT_ITEM* FeedWizard::buildItems(int* count) const {
    *count = 0;
    // The array is sized by the same list that forEach() walks, so i stays within it. On failure
    // the count is already 0.
    auto* items = px::addin::newItems<_SCHEDULE_IMPORT_ITEM>(events_.count());
    if (!items) return nullptr;
    int i = 0;
    events_.forEach([&](const FeedEvent& e) {
        _SCHEDULE_IMPORT_ITEM& item = items[i++];
        item.setName = px::addin::newText(setName_, &item.setNameLength);
        item.scheduleName = px::addin::newText(e.scheduleName, &item.scheduleNameLength);
        item.memberDescription = px::addin::newText(memberDescription_, &item.memberDescriptionLength);
        // This is the event list's 1 or 3 (dates only, or times seen), not the wizard's own
        // setType_ of 0 or 1.
        item.setType = events_.setType();
        item.reserved1 = 0;
        item.message = px::addin::newText(e.summary, &item.messageLength);
        item.dateTime = e.start;
        // The day is stored one lower than splitOleDate() gives it, so 7 becomes 6; a start that
        // cannot be split gets 0.
        const auto parts = px::splitOleDate(e.start);
        item.dayOfWeek = parts ? parts->dayOfWeek - 1 : 0;
    });
    *count = i;
    return items;
}

}  // namespace feedplan
