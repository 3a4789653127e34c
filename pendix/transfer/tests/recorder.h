// A stand-in for the device link calls: every record a builder hands over is copied
// with its texts, so tests compare them field by field.
#pragma once

#include <transfer/LorxApi.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

struct LorxRecorder {
    static LorxRecorder& get();
    static const LorxApi& api();
    // Forgets everything and goes back to the watch's answers.
    void reset();

    template <class Record>
    struct Item {
        int slot = 0;
        Record r{};
        std::vector<std::string> texts;  // the record's texts in field order
        std::size_t resets = 0;          // the RemoveAllItems calls before it
        std::string text(std::size_t i = 0) const { return i < texts.size() ? texts[i] : std::string(); }
    };
    struct App {
        int type = 0, slot = 0, password = 0;
        std::string name;
        bool ext = false;
        std::string par, code, db;
    };
    struct Sound {
        int index = 0;
        std::string bytes;  // the declared length of them
    };

    std::map<int, int32_t> options;    // LorxGetOption answers
    int sendResult = 0;                // LorxSendData's answer
    int sendCalls = 0;
    std::vector<std::string> calls;    // call names in order (items as "item<type>")
    std::vector<std::pair<int, int>> timeLines;
    std::vector<std::tuple<int, int, int>> setOptions;  // code, value, slot
    std::vector<std::pair<int, int>> removeAllItems;    // type, slot
    std::vector<App> apps;
    std::vector<Item<ALARM_ITEM>> alarms;
    std::vector<Item<LORX_DATEBOOK_ITEM>> appointments;
    std::vector<Item<LORX_NOTE_ITEM>> notes;
    std::vector<Item<OCCASION_ITEM>> occasions;
    std::vector<Item<LORX_CONTACT_ITEM>> contacts;
    std::vector<Item<LORX_SCHEDULE_ITEM>> schedules;
    std::vector<Item<LORX_TIMER_ITEM>> timers;     // type 3
    std::vector<Item<LORX_TIMER_ITEM>> intTimers;  // type 4
    std::vector<Item<LORX_CHRONO_ITEM>> chrono;
    std::vector<Item<LORX_DAYTIME_ITEM>> daytime;
    std::vector<Item<LORX_OPTION_ITEM>> optionItems;
    std::vector<Sound> sounds;
    std::vector<std::string> tasks;
    // What the send saw in the registry while it ran (set by tests' hooks).
    std::vector<std::string> commStatDuringSend;
    std::string brandKey;  // when set, CommStat is read there during LorxSendData
};
