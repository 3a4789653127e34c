/*
 * Supplies the brand-dependent strings, reads version stamps out of binaries and formats times of
 * day. The texts of both brands in five languages are expanded once into a single table in
 * Windows-1252, keyed by id plus language offset plus brand shift. A lookup passes through
 * GetResID, which picks the brand from the skin, then the language offset is added and LoadString
 * reads the table. Version stamps take a separate path: versionSection finds the raw section in an
 * ELF file and GetVersionValue searches its entries. Failures of either path come back as empty
 * strings, not exceptions.
 */
#include <Lingua.h>

#include <platform/codec.h>
#include <platform/language.h>
#include <platform/locale.h>
#include <platform/paths.h>
#include <platform/strings.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string_view>
#include <vector>

namespace { namespace PX_UNIT_ID {

// The values that fill puts in place of the placeholders. The French form is stored whole because
// the elision depends on the name: "d'Olvari" but "de Pacefield".
struct Brand {
    std::string maker;     // "Olvari"
    std::string title;     // "Olvari Norvane USB"
    std::string site;      // web address prefix
    std::string ofTitleFr; // the French "of <title>" with its elision
};

// The position is the brand number in table(): entry 0 keeps the plain ids and entry 1 gets them
// raised by 100, which has to agree with GetResID.
const Brand kBrands[2] = {
    {"Olvari", "Olvari Norvane USB", "https://www.olvari.example/", "d'Olvari Norvane USB"},
    {"Pacefield", "Pacefield Stride_Log_Suite", "https://www.pacefield.example/",
     "de Pacefield Stride_Log_Suite"},
};

// Texts per language (UTF-8 here, Windows-1252 in the table), with {title},
// {maker}, {site} and {of_title} filled in per brand.
using Texts = std::map<int, std::string_view>;
// The rows are English, French, Spanish, German and Italian, and the row number times 1000 is the
// language offset, so their order must not change. Ids 10001 and 10008 to 10010 are absent because
// table() sets them itself. An id left out of one row would have no text in that language.
const Texts kLanguageTexts[5] = {
    {
        {10002, "About {title}"},
        {10003, "&About {title}..."},
        {10004, "Outlook data was found on this computer. You can import contacts, appointments, "
                "notes and occasions from it in each mode's editor, or automatically each time "
                "{title} starts."},
        {10005, "Chronograph workouts were read from the watch. Do you want to export them to "
                "Stridemate from now on?\n\nChoose No to save them as CSV files in the workouts "
                "folder instead. You can change this choice in the Options."},
        {10006, "Workout read from the watch"},
        {10007, "\u00A9 {maker}. All rights reserved."},
        {10011, "{maker} on the &Web"},
        {10012, "{maker} &Home Page"},
    },
    {
        {10002, "\u00C0 propos {of_title}"},
        {10003, "\u00C0 &propos {of_title}..."},
        {10004, "Des donn\u00E9es Outlook ont \u00E9t\u00E9 trouv\u00E9es sur cet ordinateur. "
                "Vous pouvez en importer les contacts, rendez-vous, notes et \u00E9v\u00E9nements "
                "dans l'\u00E9diteur de chaque mode, ou automatiquement \u00E0 chaque "
                "d\u00E9marrage {of_title}."},
        {10005, "Des s\u00E9ances du chronographe ont \u00E9t\u00E9 lues dans la montre. "
                "Voulez-vous d\u00E9sormais les exporter vers Stridemate ?\n\nChoisissez Non "
                "pour les enregistrer plut\u00F4t en fichiers CSV dans le dossier des "
                "s\u00E9ances. Vous pouvez modifier ce choix dans les Options."},
        {10006, "S\u00E9ance lue dans la montre"},
        {10007, "\u00A9 {maker}. Tous droits r\u00E9serv\u00E9s."},
        {10011, "{maker} sur le &Web"},
        {10012, "&Page d'accueil {maker}"},
    },
    {
        {10002, "Acerca de {title}"},
        {10003, "&Acerca de {title}..."},
        {10004, "Se han encontrado datos de Outlook en este equipo. Puede importar de ellos "
                "contactos, citas, notas y acontecimientos en el editor de cada modo, o "
                "autom\u00E1ticamente cada vez que se inicie {title}."},
        {10005, "Se han le\u00EDdo sesiones del cron\u00F3grafo del reloj. \u00BFDesea "
                "exportarlas a Stridemate a partir de ahora?\n\nElija No para guardarlas como "
                "archivos CSV en la carpeta de sesiones. Puede cambiar esta elecci\u00F3n en "
                "Opciones."},
        {10006, "Sesi\u00F3n le\u00EDda del reloj"},
        {10007, "\u00A9 {maker}. Todos los derechos reservados."},
        {10011, "{maker} en la &Web"},
        {10012, "&P\u00E1gina principal de {maker}"},
    },
    {
        {10002, "Info \u00FCber {title}"},
        {10003, "&Info \u00FCber {title}..."},
        {10004, "Auf diesem Computer wurden Outlook-Daten gefunden. Sie k\u00F6nnen daraus "
                "Kontakte, Termine, Notizen und Anl\u00E4sse im Editor jedes Modus importieren "
                "oder automatisch bei jedem Start von {title}."},
        {10005, "Es wurden Trainingseinheiten der Stoppuhr aus der Uhr gelesen. M\u00F6chten "
                "Sie sie ab jetzt nach Stridemate exportieren?\n\nW\u00E4hlen Sie Nein, um sie "
                "stattdessen als CSV-Dateien im Trainingsordner zu speichern. Sie k\u00F6nnen "
                "diese Wahl in den Optionen \u00E4ndern."},
        {10006, "Aus der Uhr gelesene Trainingseinheit"},
        {10007, "\u00A9 {maker}. Alle Rechte vorbehalten."},
        {10011, "{maker} im &Web"},
        {10012, "{maker}-&Homepage"},
    },
    {
        {10002, "Informazioni su {title}"},
        {10003, "&Informazioni su {title}..."},
        {10004, "Sono stati trovati dati di Outlook su questo computer. \u00C8 possibile "
                "importarne contatti, appuntamenti, note e ricorrenze nell'editor di ogni "
                "modalit\u00E0, oppure automaticamente a ogni avvio di {title}."},
        {10005, "Sono stati letti allenamenti del cronografo dall'orologio. Esportarli d'ora in "
                "poi in Stridemate?\n\nScegliere No per salvarli invece come file CSV nella "
                "cartella degli allenamenti. \u00C8 possibile modificare questa scelta nelle "
                "Opzioni."},
        {10006, "Allenamento letto dall'orologio"},
        {10007, "\u00A9 {maker}. Tutti i diritti riservati."},
        {10011, "{maker} sul &Web"},
        {10012, "&Home page di {maker}"},
    },
};

// Replaces each known placeholder wherever it occurs; unknown ones stay in the text as written.
std::string fill(std::string_view pattern, const Brand& brand) {
    std::string out(pattern);
    const std::pair<const char*, const std::string*> keys[] = {
        {"{title}", &brand.title}, {"{maker}", &brand.maker},
        {"{site}", &brand.site}, {"{of_title}", &brand.ofTitleFr}};
    for (const auto& [key, value] : keys) {
        // The search resumes after the inserted value, so a value that contained its own key could
        // not loop for ever. In "About {title}" the key is found at 6, the 18 characters of the
        // Olvari title replace it, and the next search starts at 24, the end.
        for (auto at = out.find(key); at != std::string::npos; at = out.find(key, at + value->size()))
            out.replace(at, std::strlen(key), *value);
    }
    // Converting last lets the pattern and the inserted values go from UTF-8 to Windows-1252
    // together.
    return px::cp1252::fromUtf8(out);
}

// Built on the first call and kept until the program ends. It reads kBrands and kLanguageTexts,
// which are constructed at run time, so the first call must come after this file's globals are set
// up.
const px::StringTable& table() {
    static const px::StringTable t = [] {
        px::StringTable s;
        for (int b = 0; b < 2; ++b) {
            const Brand& brand = kBrands[b];
            const int shift = b * 100;
            for (int lang = 0; lang < 5; ++lang) {
                // French under the second brand gives 1 * 1000 + 100, so text 10002 is stored as
                // 11102. Brand shifts and base ids together stay below 1000, so languages do not
                // overlap.
                const int at = lang * 1000 + shift;
                s.set(10001 + at, px::cp1252::fromUtf8(brand.title));
                for (const auto& [id, text] : kLanguageTexts[lang]) s.set(id + at, fill(text, brand));
                // Web addresses are the same in every language.
                s.set(10008 + at, brand.site + (b ? "stride-log-suite/" : "norvane-usb/"));
                // The addresses skip the conversion because they are plain ASCII, which has the
                // same bytes in UTF-8 and Windows-1252.
                s.set(10009 + at, brand.site + (b ? "stride-log-suite/updates/" : "norvane-usb/updates/"));
                s.set(10010 + at, brand.site + "support/");
            }
        }
        return s;
    }();
    return t;
}

// ---- the version stamp, read from the ELF section headers ----

struct ElfReader {
    std::ifstream in;
    // Decides the widths and positions of the header fields. It can be set only after the first
    // bytes of the file have been read.
    bool is64 = false;

    // True when all n bytes arrived. The clear is needed because an earlier short read leaves the
    // stream in a failed state, and the seek would then do nothing.
    bool read(std::uint64_t offset, void* out, std::size_t n) {
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(static_cast<char*>(out), static_cast<std::streamsize>(n));
        return static_cast<std::size_t>(in.gcount()) == n;
    }
    // Reads n bytes, at most 8, with the lowest first, whatever the byte order of the machine: 10
    // 27 gives 0x2710, which is 10000.
    static std::uint64_t le(const unsigned char* p, int n) {
        std::uint64_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
        return v;
    }
};

// Returns the raw bytes of the version section, or "" when the file cannot be opened, is not a
// little-endian ELF file, has inconsistent headers or has no such section. All offsets come from
// the file itself, so they are checked against its size before use.
std::string versionSection(const std::string& file) {
    ElfReader r;
    r.in.open(file, std::ios::binary);
    if (!r.in) return {};
    r.in.seekg(0, std::ios::end);
    const std::uint64_t size = static_cast<std::uint64_t>(r.in.tellg());
    unsigned char h[64] = {};
    // 52 bytes is the whole header of a 32-bit file and enough to tell the class; a 64-bit file is
    // then read again to its full 64. The literal is split after \x7F because the E would
    // otherwise be taken as another hex digit.
    if (!r.read(0, h, 52) || std::memcmp(h, "\x7F" "ELF", 4) != 0 || h[5] != 1) return {};
    r.is64 = h[4] == 2;
    if (r.is64 && !r.read(0, h, 64)) return {};
    std::uint64_t shoff = r.is64 ? ElfReader::le(h + 40, 8) : ElfReader::le(h + 32, 4);
    std::uint64_t shentsize = r.is64 ? ElfReader::le(h + 58, 2) : ElfReader::le(h + 46, 2);
    std::uint64_t shnum = r.is64 ? ElfReader::le(h + 60, 2) : ElfReader::le(h + 48, 2);
    std::uint64_t shstrndx = r.is64 ? ElfReader::le(h + 62, 2) : ElfReader::le(h + 50, 2);
    const std::uint64_t minEntry = r.is64 ? 64 : 40;
    // Entries may be larger than the known layout, so the loop steps by shentsize and reads just
    // minEntry bytes. The index of the name section must lie inside the table.
    if (shentsize < minEntry || shnum == 0 || shnum > 0xFFFF || shstrndx >= shnum) return {};
    // The first test has to come first: with shoff beyond the end, size - shoff would wrap round
    // to a huge number. The product cannot overflow, as both factors come from 16-bit fields.
    if (shoff > size || shnum * shentsize > size - shoff) return {};

    struct Section {
        std::uint64_t name, offset, size;
        std::uint32_t type;
    };
    // Reads entry i and reports false when it is cut short or its contents would reach past the
    // end of the file. A section that occupies no file space, such as .bss, can fail this too, so
    // the search below skips such entries instead of giving up.
    auto section = [&](std::uint64_t i, Section& s) {
        unsigned char e[64];
        if (!r.read(shoff + i * shentsize, e, minEntry)) return false;
        s.name = ElfReader::le(e, 4);
        s.type = static_cast<std::uint32_t>(ElfReader::le(e + 4, 4));
        s.offset = r.is64 ? ElfReader::le(e + 24, 8) : ElfReader::le(e + 16, 4);
        s.size = r.is64 ? ElfReader::le(e + 32, 8) : ElfReader::le(e + 20, 4);
        return s.offset <= size && s.size <= size - s.offset;
    };
    Section names{};
    // The limit of 16 MiB keeps a damaged size field from causing a large allocation.
    if (!section(shstrndx, names) || names.size > (1u << 24)) return {};
    std::string nameTable(names.size, '\0');
    if (!r.read(names.offset, nameTable.data(), nameTable.size())) return {};

    static const std::string_view wanted = ".pendix_version";
    for (std::uint64_t i = 0; i < shnum; ++i) {
        Section s{};
        if (!section(i, s) || s.name >= nameTable.size()) continue;
        // The name ends at the next zero byte. If the table lacks a final one, the string's own
        // terminator stops it.
        if (std::string_view(nameTable.c_str() + s.name) != wanted) continue;
        // A NOBITS section has no bytes in the file to read. The first section with the wanted
        // name settles the result, even when it is refused here or its read fails.
        if (s.type == 8 /* SHT_NOBITS */ || s.size > 65536) return {};
        std::string bytes(s.size, '\0');
        return r.read(s.offset, bytes.data(), bytes.size()) ? bytes : std::string();
    }
    return {};
}

}}  // namespace

// Builds the table at start-up. LoadString would otherwise build it on first use.
extern "C" void LinguaInitDLL() { (void)PX_UNIT_ID::table(); }

CLingua::CLingua() = default;
CLingua::~CLingua() = default;

// The id must still be without its language offset: 10002 becomes 10102, and adding 1000 gives
// 11102. With the offset added first, 11002 lies outside the range and would stay with the first
// brand. The range test comes first, so other ids do not cause the skin to be looked up.
int CLingua::GetResID(int id) const {
    if (id >= 10001 && id <= 10012 && GetSkinName() == "Pacefield") return id + 100;
    return id;
}

std::string CLingua::GetDefaultEXEPath() const { return px::paths::programFolder(); }

std::string CLingua::GetSkinName() const { return px::skinOf(px::paths::programFolder()); }

// The stamp is a run of "name=value" entries separated by zero bytes. Names are compared without
// regard to case, the value is everything after the first '=', and the first match wins.
std::string CLingua::GetVersionValue(const std::string& file, const std::string& name) const {
    const std::string stamp = PX_UNIT_ID::versionSection(file);
    std::size_t start = 0;
    while (start < stamp.size()) {
        std::size_t end = stamp.find('\0', start);
        // The last entry may lack its zero byte and then runs to the end of the stamp.
        if (end == std::string::npos) end = stamp.size();
        std::string_view entry(stamp.data() + start, end - start);
        auto eq = entry.find('=');
        // Entries without '=' are passed over, which includes the empty ones that padding zeros
        // produce. The value is copied because the view points into the local stamp.
        if (eq != std::string_view::npos && px::cp1252::equalsNoCase(entry.substr(0, eq), name))
            return std::string(entry.substr(eq + 1));
        start = end + 1;
    }
    return {};
}

// Seconds are dropped, not rounded, so 14:05:59 gives 14:05. The 24-hour form pads the hour to two
// digits and the 12-hour form does not.
std::string CLingua::FormatTime(const px::OleDateTime& time) const {
    auto parts = time.parts();
    if (!parts) return {};
    const px::LocaleInfo locale = px::currentLocale();
    char buf[64];
    if (locale.hours24) {
        std::snprintf(buf, sizeof buf, "%02d%s%02d", parts->hour, locale.timeSeparator.c_str(),
                      parts->minute);
    } else {
        // Hours 0 and 12 both leave 0 and are shown as 12; the original hour still decides between
        // AM and PM.
        int h = parts->hour % 12;
        std::snprintf(buf, sizeof buf, "%d%s%02d %s", h == 0 ? 12 : h,
                      locale.timeSeparator.c_str(), parts->minute, parts->hour < 12 ? "AM" : "PM");
    }
    return buf;
}

std::string CLingua::LoadString(int id) const { return PX_UNIT_ID::table().get(id); }

std::string CLingua::GetResString(int id, int languageOffset) const {
    return LoadString(GetResID(id) + languageOffset);
}
