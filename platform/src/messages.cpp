#include "platform/messages.h"

#include "platform/codec.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>

namespace px {

namespace { namespace PX_UNIT_ID {

MessageHandler& handler() {
    static MessageHandler h;
    return h;
}

MsgResult firstButton(MsgButtons b) {
    switch (b) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return MsgResult::Yes;
        case MsgButtons::RetryCancel: return MsgResult::Retry;
        default: return MsgResult::Ok;
    }
}

MsgResult showWithQt(const Message& m) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No widgets can be shown; still tell the user something rather than nothing.
        std::fprintf(stderr, "%s: %s\n", cp1252::toUtf8(m.caption).c_str(), cp1252::toUtf8(m.text).c_str());
        return firstButton(m.buttons);
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (m.icon) {
        case MsgIcon::Information: icon = QMessageBox::Information; break;
        case MsgIcon::Warning: icon = QMessageBox::Warning; break;
        case MsgIcon::Error: icon = QMessageBox::Critical; break;
        case MsgIcon::Question: icon = QMessageBox::Question; break;
        case MsgIcon::None: break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (m.buttons) {
        case MsgButtons::Ok: buttons = QMessageBox::Ok; break;
        case MsgButtons::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MsgButtons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
        case MsgButtons::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case MsgButtons::RetryCancel: buttons = QMessageBox::Retry | QMessageBox::Cancel; break;
    }
    QMessageBox box(icon, cp1252::toQString(m.caption), cp1252::toQString(m.text), buttons,
                    static_cast<QWidget*>(m.owner));
    switch (box.exec()) {
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Retry: return MsgResult::Retry;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Ok: return MsgResult::Ok;
        default:
            // Closed with Escape or the window button: the "no" side of the question.
            return m.buttons == MsgButtons::YesNo ? MsgResult::No
                   : m.buttons == MsgButtons::Ok  ? MsgResult::Ok
                                                  : MsgResult::Cancel;
    }
}

}}  // namespace

MsgResult showMessage(const Message& m) {
    if (PX_UNIT_ID::handler()) return PX_UNIT_ID::handler()(m);
    return PX_UNIT_ID::showWithQt(m);
}

MsgResult showMessage(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
                      void* owner) {
    return showMessage(Message{text, caption, buttons, icon, owner});
}

void setMessageHandler(MessageHandler h) { PX_UNIT_ID::handler() = std::move(h); }

ScriptedMessages::ScriptedMessages(MsgResult fallback) : fallback_(fallback), previous_(PX_UNIT_ID::handler()) {
    setMessageHandler([this](const Message& m) {
        shown_.push_back(m);
        return next_ < script_.size() ? script_[next_++] : fallback_;
    });
}

// A recorder made inside a test whose fixture records too (a question answered No in the
// middle of a test) must not leave the rest of that test to real message boxes, which
// would wait for a click nobody gives.
ScriptedMessages::~ScriptedMessages() { setMessageHandler(std::move(previous_)); }

std::vector<std::string> ScriptedMessages::texts() const {
    std::vector<std::string> out;
    for (const auto& m : shown_) out.push_back(m.text);
    return out;
}

}  // namespace px
