// A data folder as a user's is at full stores: alarms, appointments, occasions, contacts
// and notes with texts of 1 to 250 characters (accented letters among them), dates from
// 1930 to 2037 and every recurrence, alert and occasion kind, written through the stores'
// own saving. Either in the order the editors keep them (by time, date, next occurrence
// and name), or in the order an import leaves them (as the source listed them: no order).
#pragma once

#include <alarmstore/Alarm.h>
#include <alarmstore/Alarmstore.h>
#include <datebookstore/Datebook.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/Contact.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festo.h>
#include <festostore/Festostore.h>
#include <notestore/Note.h>
#include <notestore/Notestore.h>
#include <platform/oledate.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace userdata {

enum class Order { Saved, Imported };

inline const char* orderName(Order order) { return order == Order::Saved ? "saved" : "import"; }

class Maker {
public:
    explicit Maker(unsigned seed) : random_(seed) {}

    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    // 1 to 250 characters of words, one in five with an accented letter.
    std::string text() {
        static const char* const words[] = {"Zahnarzt", "café", "Müller", "reunión", "Geburtstag", "señora",
                                            "Bäckerei", "déjà", "garage", "Größe", "pièce", "meeting",
                                            "Øresund", "naïve", "call", "année", "Straße", "pay rent"};
        const int length = 1 + (below(4) == 0 ? below(250) : below(40));
        std::string s;
        while (static_cast<int>(s.size()) < length) {
            if (!s.empty()) s += ' ';
            s += words[below(static_cast<int>(std::size(words)))];
        }
        // Cut on a character, never inside one.
        std::size_t cut = static_cast<std::size_t>(length);
        while (cut > 1 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
        s.resize(cut);
        return s;
    }

    px::OleDateTime date(bool withTime = true) {
        return px::OleDateTime::fromParts(1930 + below(108), 1 + below(12), 1 + below(28), withTime ? below(24) : 0,
                                          withTime ? below(4) * 15 : 0);
    }

    template <typename T>
    void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<std::size_t>(random_() % i)]);
    }

private:
    std::mt19937 random_;
};

// Writes the five stores of instance 0 into `folder`, `count` records each; another
// seed gives other records of the same kinds and count.
inline void writeStores(const std::string& folder, int count, Order order, unsigned seed = 0) {
    Maker make(seed ? seed : static_cast<unsigned>(count));
    const bool saved = order == Order::Saved;

    CAlarmstore alarms;
    alarms.SetDataPath(folder);
    std::vector<CAlarm*> alarmList;
    for (int i = 0; i < count; ++i) {
        auto* a = new CAlarm;
        a->m_wOrdinal = static_cast<std::uint16_t>(i + 1);
        a->m_strMessage = make.text();
        a->m_time = px::OleDateTime::fromParts(1899, 12, 30, make.below(24), make.below(60));
        a->m_nStatus = make.below(2) ? 3 : 1;
        a->m_nRecurrence = make.below(11);
        a->m_nSend = 1;
        alarmList.push_back(a);
    }
    if (saved)
        std::stable_sort(alarmList.begin(), alarmList.end(),
                         [](const CAlarm* a, const CAlarm* b) { return a->m_time.value < b->m_time.value; });
    for (CAlarm* a : alarmList) alarms.m_alarmList.push_back(a);

    CDatebookstore datebook;
    datebook.SetDataPath(folder);
    static const int recurrences[] = {CDatebook::OneTime, CDatebook::Daily,   CDatebook::Weekdays, CDatebook::Weekends,
                                      CDatebook::Weekly,  CDatebook::Monthly, CDatebook::Yearly};
    std::vector<CDatebook*> appointments;
    for (int i = 0; i < count; ++i) {
        auto* a = new CDatebook;
        a->m_nOrdinal = i + 1;
        a->m_strMessage = make.text();
        a->m_dtDateTime = make.date();
        a->m_nRecurrence = recurrences[make.below(7)];
        a->m_nAlert = make.below(16);
        a->m_nArmed = make.below(2);
        a->m_nSend = 1;
        appointments.push_back(a);
    }
    if (saved)
        std::stable_sort(appointments.begin(), appointments.end(), [](const CDatebook* a, const CDatebook* b) {
            return a->m_dtDateTime.value < b->m_dtDateTime.value;
        });
    for (CDatebook* a : appointments) datebook.m_appointments.push_back(a);

    CFestostore occasions;
    occasions.SetDataPath(folder);
    for (int i = 0; i < count; ++i) {
        auto* o = new CFesto;
        o->m_nOrdinal = static_cast<std::uint16_t>(i + 1);
        o->m_strMessage = make.text();
        o->m_dtDate = make.date(false);
        o->m_nDay = o->m_dtDate.day();
        o->m_nMonth = o->m_dtDate.month();
        o->m_nType = make.below(5);
        o->m_nRecurring = make.below(3) ? 1 : 0;
        o->m_nIgnoreYear = o->m_nRecurring && make.below(4) == 0;
        o->m_nSend = 1;
        occasions.m_occasions.push_back(o);
    }
    // The editors keep them by next occurrence; the store puts them so.
    if (saved) occasions.UpdateOccasions();

    CPhoneData phone;
    phone.SetDataPath(folder);
    std::vector<CContact*> contacts;
    for (int i = 0; i < count; ++i) {
        auto* c = new CContact;
        c->m_strLastName = make.text().substr(0, 30);
        c->m_strFirstName = make.text().substr(0, 20);
        c->m_strDisplayName = c->m_strLastName.str() + ", " + c->m_strFirstName.str();
        c->m_nSend = 1;
        const int numbers = 1 + make.below(4);
        for (int n = 0; n < numbers; ++n) {
            c->m_phones[n].m_nType = 7 + make.below(4);
            c->m_phones[n].m_strNumber = "+49 30 " + std::to_string(1000000 + make.below(8999999));
            c->m_phones[n].m_nSend = 1;
        }
        contacts.push_back(c);
    }
    // The phone book keeps its names in capitals' order (an import sorts it so, the
    // editor inserts so), not in their bytes' order.
    if (saved) CPhoneData::SortByDisplayName(contacts, true);
    for (CContact* c : contacts) phone.m_contactList.push_back(c);

    CNotestore notes;
    notes.SetDataPath(folder);
    for (int i = 0; i < count; ++i) {
        auto* n = new CNote;
        n->m_nOrdinal = i + 1;
        n->m_strText = make.text();
        n->m_nSend = 1;
        notes.m_noteList.push_back(n);
    }

    if (!alarms.SaveData() || !datebook.SaveData() || !occasions.SaveData() || !phone.SaveData() ||
        !notes.SaveData())
        std::abort();
    alarms.FreeMemory();
    datebook.FreeMemory();
    occasions.FreeMemory();
    phone.FreeMemory();
    notes.FreeMemory();
}

}  // namespace userdata
