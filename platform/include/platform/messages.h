// Every message box and question of every module goes through this service, so that
// tests can script the answers and read back what the user would have seen.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace px {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgResult { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

struct Message {
    std::string text;     // Windows-1252, as the string tables hold it
    std::string caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    void* owner = nullptr;  // parent QWidget* or null
};

using MessageHandler = std::function<MsgResult(const Message&)>;

// Shows the message and returns the button pressed.
MsgResult showMessage(const Message& m);
MsgResult showMessage(const std::string& text, const std::string& caption,
                      MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::Information,
                      void* owner = nullptr);

// Replaces the Qt message box (tests); null restores it.
void setMessageHandler(MessageHandler h);

// A test helper: records every message and answers from a script (then a default).
class ScriptedMessages {
public:
    explicit ScriptedMessages(MsgResult fallback = MsgResult::Ok);
    ~ScriptedMessages();
    void answer(MsgResult r) { script_.push_back(r); }
    const std::vector<Message>& shown() const { return shown_; }
    std::vector<std::string> texts() const;
    void clear() { shown_.clear(); }

private:
    std::vector<Message> shown_;
    std::vector<MsgResult> script_;
    std::size_t next_ = 0;
    MsgResult fallback_;
    MessageHandler previous_;  // given back at the end, so recorders can nest
};

}  // namespace px
