// A folder of vCards as a synchroniser keeps it (one card a file), for the benchmarks of
// the address book and of the add-ins that read it, with what users' cards carry: names
// and notes of varied lengths in several scripts, folded; none to four numbers, none to
// three e-mails, none to two addresses, a birthday in one of its written forms, REV; some
// cards in the old version with quoted-printable values.
#pragma once

#include "mailtext.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace benchdata {

inline std::string userCard(Random& r, int i) {
    char line[256];
    const bool old = r.below(10) == 0;
    std::string c = old ? "BEGIN:VCARD\r\nVERSION:2.1\r\n" : "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Example//Sync//EN\r\n";
    std::snprintf(line, sizeof line, "UID:%08x-card-%d@example.org\r\n", r.next(), i);
    c += line;
    const std::string given = userText(r, r.between(1, 20)), family = userText(r, r.between(1, 30));
    if (old) {
        // Quoted-printable: every byte outside ASCII as "=XX".
        std::string qp;
        for (unsigned char ch : family + " " + given) {
            if (ch >= 0x80 || ch == '=') {
                std::snprintf(line, sizeof line, "=%02X", ch);
                qp += line;
            } else {
                qp += static_cast<char>(ch);
            }
        }
        c += "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + qp + "\r\n";
        c += "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + qp + "\r\n";
    } else {
        c += folded("FN:" + given + " " + family);
        c += folded("N:" + family + ";" + given + ";;;");
    }
    static const char* const kTelTypes[] = {"CELL", "HOME,VOICE", "WORK", "WORK,FAX", "PAGER"};
    for (int n = r.below(5); n > 0; --n) {
        std::snprintf(line, sizeof line, "TEL;TYPE=%s:+%d %d %07d\r\n", kTelTypes[r.below(5)], r.between(1, 99),
                      r.between(10, 999), r.below(10000000));
        c += line;
    }
    for (int n = r.below(4); n > 0; --n) {
        std::snprintf(line, sizeof line, "EMAIL;TYPE=INTERNET%s:p%d.%d@example%d.org\r\n",
                      n == 1 ? ",PREF" : "", i, n, r.below(100));
        c += line;
    }
    if (r.below(2) == 0) c += folded("ORG:" + userText(r, r.between(1, 40)) + ";Sales");
    if (r.below(3) == 0) c += folded("TITLE:" + userText(r, r.between(1, 30)));
    for (int n = r.below(3); n > 0; --n)
        c += folded(std::string("ADR;TYPE=") + (n == 1 ? "WORK" : "HOME") + ":;;" + userText(r, r.between(1, 40)) +
                    ";" + userText(r, r.between(1, 20)) + ";;" + std::to_string(r.between(10000, 99999)) +
                    ";Germany");
    switch (r.below(4)) {
    case 0: break;
    case 1: std::snprintf(line, sizeof line, "BDAY:%04d-%02d-%02d\r\n", r.between(1930, 2020), r.between(1, 12), r.between(1, 28)); c += line; break;
    case 2: std::snprintf(line, sizeof line, "BDAY:%04d%02d%02d\r\n", r.between(1930, 2020), r.between(1, 12), r.between(1, 28)); c += line; break;
    default: std::snprintf(line, sizeof line, "BDAY:--%02d%02d\r\n", r.between(1, 12), r.between(1, 28)); c += line; break;
    }
    if (r.below(3) == 0) c += folded("NOTE:" + userText(r, r.between(1, 250)));
    std::snprintf(line, sizeof line, "REV:%04d%02d%02dT%02d%02d00Z\r\nEND:VCARD\r\n", r.between(2000, 2026),
                  r.between(1, 12), r.between(1, 28), r.below(24), r.below(60));
    return c + line;
}

}  // namespace benchdata

inline void writeCardFolder(const std::string& folder, int count) {
    writeItemFolder(folder, count, 4711, ".vcf", benchdata::userCard);
}
