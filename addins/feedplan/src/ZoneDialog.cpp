/*
 * Asks the user for the offset of one zone name. The constructor lays out the question, the name
 * and a list filled from zoneChoices(); ask runs the dialog modally and gives back the minutes of
 * the selected row, or nothing when it was not accepted.
 */
#include "ZoneDialog.h"

#include "FeedplanStrings.h"
#include "ZoneResolver.h"

#include <platform/codec.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace feedplan {

ZoneDialog::ZoneDialog(const std::string& zone, int languageOffset, QWidget* parent) : QDialog(parent) {
    setObjectName("ZoneDialog");
    setWindowTitle(px::cp1252::toQString(text(IDS_ZONE_TITLE, languageOffset)));
    auto* layout = new QVBoxLayout(this);
    std::string question = text(IDS_ZONE_QUESTION, languageOffset);
    while (!question.empty() && question.back() == '\n') question.pop_back();
    auto* label = new QLabel(px::cp1252::toQString(question), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addSpacing(label->fontMetrics().height() / 2);  // the blank line of the question
    auto* name = new QLabel(px::cp1252::toQString(zone), this);
    // The name is shown as written, even if it looks like markup.
    name->setTextFormat(Qt::PlainText);
    name->setObjectName("zone");
    layout->addWidget(name);
    offsets_ = new QComboBox(this);
    // The minutes travel with each row as its data, so chosenMinutes needs no way back from the
    // index to the choice.
    for (const ZoneChoice& c : zoneChoices()) offsets_->addItem(QString::fromLatin1(c.label), c.minutes);
    offsets_->setCurrentIndex(defaultZoneChoice());
    layout->addWidget(offsets_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(px::cp1252::toQString(text(IDS_OK, languageOffset)), this);
    // Enter accepts, and at once that means the preselected row, offset 0.
    ok->setDefault(true);
    auto* cancel = new QPushButton(px::cp1252::toQString(text(IDS_CANCEL, languageOffset)), this);
    cancel->hide();  // present but hidden: only closing the window cancels
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Wide enough for the question on one or two lines and the longest offset.
    setMinimumWidth(std::max(fontMetrics().averageCharWidth() * 50, offsets_->sizeHint().width() + 24));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int ZoneDialog::chosenMinutes() const { return offsets_->currentData().toInt(); }

std::optional<int> ZoneDialog::ask(const std::string& zone, int languageOffset, QWidget* parent) {
    ZoneDialog dialog(zone, languageOffset, parent);
    // Nothing is returned here rather than the selected 0, because 0 is a real answer (GMT) that
    // the resolver would remember.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosenMinutes();
}

}  // namespace feedplan
