// One entry of the watch's mode list: a built-in watch mode, a Bandlet or a periodic
// task, with the editor module that edits it and its label on the watch.
#pragma once

#include <storecommon/archive.h>

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Mode type codes.
enum ModeType : int {
    kModeTimeOfDay = 0,
    kModeChrono = 1,
    kModeCountdownTimer = 2,
    kModeIntervalTimer = 3,
    kModeSynchroTimer = 4,
    kModeSchedule = 5,
    kModeAlarm = 6,
    kModeAppointment = 7,
    kModeOccasion = 8,
    kModeContact = 9,
    kModeNote = 10,
    kModeOptions = 11,
    kModeBandlet = 12,
    kModePeriodicTask = 13,
    kModeUnknown = 255,  // an entry name UpdateAppType does not know
};

class CMain : public px::Persistent {
    PX_DECLARE_SERIAL(CMain)
public:
    // The program's image for a mode whose icon file is missing.
    static constexpr int kMissingIconIndex = 12;

    CMain();
    explicit CMain(const CMain* other);
    CMain(const CMain& other);
    // Copies every field but the count text; the version becomes 9.
    CMain& operator=(const CMain& other);
    ~CMain() override;

    // Version word 9 and the fields of Main.bin; versions 1 to 8 are read too. Any
    // other version makes the file unreadable.
    void Serialize(px::Archive& ar) override;

    // Fills a built-in mode of the type: name, module, entry, icon index, password
    // support and the watch label (English or localised by the language offset).
    void SetupMode(int type);
    // A built-in mode whose name is still the built-in name of some language takes the
    // name of this one (offset 0 to 4000), and labels still the built-in ones of some
    // language take this one's as SetupMode gives them: default data made in another
    // language (a data folder made by whoever started the program first) reads in the
    // user's. A name or label of the user's own is kept. True when anything changed.
    bool TakeLanguage(int languageOffset);
    // 12 for a Bandlet mark, 13 for a periodic-task mark, else the type of the entry
    // name (without regard to case), 255 for an unknown one.
    static int UpdateAppType(int bandletMark, int taskMark, const std::string& entryName);
    // The part after the last '\' (or '/'); the whole text without one.
    static std::string StripPath(const std::string& path);
    // Types 0 to 11: the icon index becomes the type.
    void SetIconIndex();
    // The watch label in English, or in the user's language (language offset).
    // Bandlets, periodic tasks and Time of Day take Line1/Line2 of [Bandlet] in the
    // .app file named like the icon file.
    void GetDefaultModeName(std::string* line1, std::string* line2) const;
    void GetLocalizedModeName(std::string* line1, std::string* line2) const;
    // Reads the icon file into m_hIcon and sets the icon index to index: 1. A missing
    // icon file sets index kMissingIconIndex and gives 0; an unreadable one changes
    // nothing and gives 0.
    int LoadIconFile(int index);
    // Reads a Bandlet (.app, [Bandlet]) or periodic-task (.tsk, [Periodic Task])
    // description file into the record.
    void LoadBandlet(const std::string& appFile);
    void LoadPeriodicTask(const std::string& tskFile);
    // The language offset of the user (0, 1000, ... 4000) for the brand of Default.ini
    // in the program folder; the same routine as every other part of the system.
    static int GetLanguageOffset();

    // Windows .ico files (the published format), read with every length and offset
    // checked against the file: a bad picture is treated as a missing one.
    struct BitmapInfoHeader {
        std::uint32_t size = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;  // XOR and AND mask together: twice the image height
        std::uint16_t planes = 0;
        std::uint16_t bitCount = 0;
        std::uint32_t compression = 0;
        std::uint32_t sizeImage = 0;
        std::uint32_t clrUsed = 0;
    };
    struct IconImage {
        int width = 0;
        int height = 0;  // half the header's height
        int colors = 0;  // planes times bit count
        BitmapInfoHeader header;
        std::string bits;         // the whole image resource as in the file
        std::size_t xorOffset = 0;  // of the XOR bits within bits
        std::size_t andOffset = 0;  // of the AND mask within bits
    };
    struct IconResource {
        std::string fileName;
        std::vector<IconImage> images;
    };
    static std::optional<IconResource> ReadIconFromICOFile(const std::string& path);
    static std::uint32_t BytesPerLine(const BitmapInfoHeader& header);
    static std::uint32_t DIBNumColors(const BitmapInfoHeader& header);
    static std::uint32_t PaletteSize(const BitmapInfoHeader& header);
    // The picture of the image (ARGB, AND-masked pixels transparent); null on failure.
    static QImage MakeIconFromResource(const IconImage& image);

    // Fields, in the record's order.
    std::uint16_t m_wVersion = 9;
    int m_nType = kModeTimeOfDay;
    std::uint8_t m_nInstance = 0;   // among the modes of the same type, 0 to 254
    std::uint8_t m_nAppSlot = 0;    // the application slot of the last Send Data
    std::string m_strName;
    std::string m_strLine1;
    std::string m_strLine2;
    std::string m_strModuleFile;    // as stored ("Phone.dll"); loaded as Phone.so
    std::string m_strEntryName;
    int m_nInWatch = 2;
    int m_nPasswordSupport = 0;
    int m_nProtected = 0;
    std::string m_strParFile;
    std::string m_strCodeFile;
    std::string m_strDBFile;
    std::string m_strTextFile;
    int m_nSendData = 1;
    int m_nDefaultName = 1;
    int m_nReserved = 0;
    std::string m_strIconFile;
    int m_nIconIndex = 0;           // not saved
    QImage m_hIcon;                 // the icon made from the icon file; not saved
    std::string m_strCount;         // records to send, as text; not saved nor copied
    int m_nLanguageOffset = 0;      // GetLanguageOffset() at construction; not saved

private:
    void readLabel(int offset, std::string* line1, std::string* line2) const;
    void loadDescription(const std::string& file, const char* section, bool bandlet);
};
