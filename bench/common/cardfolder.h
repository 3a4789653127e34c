// A folder of vCards as a synchroniser keeps it (one card a file), for the benchmarks of
// the address book and of the add-ins that read it: each card with what real ones carry
// (folded UTF-8 names, several numbers and e-mails, two addresses, a birthday, REV).
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

inline void writeBenchFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline void writeCardFolder(const std::string& folder, int count) {
    std::filesystem::create_directories(folder);
    char text[1024];
    for (int i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text,
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Example//Sync//EN\r\n"
                      "UID:card-%d@example.org\r\nFN:Person %d M\xC3\xBCller\r\nN:M\xC3\xBCller;Person %d;;;\r\n"
                      "TEL;TYPE=CELL:+49 170 %07d\r\nTEL;TYPE=HOME,VOICE:+49 30 %07d\r\n"
                      "TEL;TYPE=WORK:+49 40 %07d\r\nEMAIL;TYPE=INTERNET,PREF:person%d@example.org\r\n"
                      "EMAIL;TYPE=INTERNET:p%d@home.example\r\nORG:Company %d;Sales\r\nTITLE:Manager\r\n"
                      "ADR;TYPE=WORK:;;Main Road %d;Berlin;;10115;Germany\r\n"
                      "ADR;TYPE=HOME:;;Side Street %d;Potsdam;;14467;Germany\r\n"
                      "BDAY:19%02d-%02d-%02d\r\nNOTE:Met at the fair\\, talk again in spring.\r\n"
                      "REV:20240102T100000Z\r\nEND:VCARD\r\n",
                      i, i, i, i, i, i, i, i, i, i, i, i % 100, 1 + i % 12, 1 + i % 28);
        writeBenchFile(folder + "/card-" + std::to_string(i) + ".vcf", text);
    }
}
