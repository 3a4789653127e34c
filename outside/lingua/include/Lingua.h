// Lingua: the brand-dependent program strings (title, web addresses, a few menu
// texts) in the five languages, the program folder and the brand, and the version
// stamp that every binary of the system carries.
#pragma once

#include <platform/oledate.h>

#include <string>

// Called once before any other use (the first step of the program's start-up).
extern "C" void LinguaInitDLL();

class CLingua {
public:
    CLingua();
    virtual ~CLingua();

    // The id of a brand string for the brand in use; the caller adds the language
    // offset (0 to 4000) and loads it with LoadString. Under the Pacefield brand the
    // ids 10001 to 10012 map to 10101 to 10112.
    int GetResID(int id) const;
    // The program folder with its trailing '/': callers append "ORBISK.INI",
    // "Default.ini", "App/" directly.
    std::string GetDefaultEXEPath() const;
    // [Corestore] Skin of Default.ini in the program folder: "Pacefield" under the
    // second brand (compared exactly); any other text means the first brand.
    std::string GetSkinName() const;
    // The value `name` ("FileVersion", "ProductVersion") of the version stamp that the
    // build writes into every binary of the system, read from the file without loading
    // it; "" when the file has none.
    std::string GetVersionValue(const std::string& file, const std::string& name) const;
    // A time of day as the user reads it (hours and minutes, 12 or 24 hours and the
    // separator of the user's locale); "" for a date-time that is not valid.
    std::string FormatTime(const px::OleDateTime& time) const;

    // Lingua's string at id (language offset already added), as the class library's
    // string loading finds it once LinguaInitDLL ran; "" when there is none.
    std::string LoadString(int id) const;
    // LoadString(GetResID(id) + languageOffset).
    std::string GetResString(int id, int languageOffset) const;
};
