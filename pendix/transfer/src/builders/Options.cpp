// The Options mode: the option item and the melodies of the sound set when it is marked
// to send, and its application when it is in the watch.
#include "Builders.h"

#include "../TransferInternal.h"

#include <optionstore/Optionstore.h>

#include <LorxTones.h>

#include <platform/ini.h>
#include <platform/oledate.h>
#include <platform/paths.h>

#include <algorithm>
#include <cstdlib>

namespace transfer {

namespace { namespace PX_UNIT_ID {

static_assert(lorx::tones::kSoundEvents == LORX_SOUND_COUNT);

// Whether now lies in the window from on to off, the times compared as stored; a
// window whose on time is not before its off time crosses midnight.
bool insideWindow(const px::OleDateTime& on, const px::OleDateTime& off, double now) {
    if (on.value < off.value) return on.value <= now && now <= off.value;
    return now < off.value || now > on.value;
}

// Reads a sound-set value as the profile functions give it: cut at the first ';', then
// at a line feed, then at a tab.
std::string soundValue(const px::ini::Document& doc, const char* section, int key) {
    std::string v = doc.get(section, "Sound" + std::to_string(key), "", 260);
    for (char stop : {';', '\n', '\t'}) {
        const auto at = v.find(stop);
        if (at != std::string::npos) v.erase(at);
    }
    return v;
}

}}  // namespace

const char* OptionsBuilder::GetSoundEventName(int event) {
    return event >= 0 && event < LORX_SOUND_COUNT ? lorx::tones::kSoundEventNames[event] : "";
}

int OptionsBuilder::ToneCode(int frequency) { return lorx::tones::toneCode(frequency); }

std::optional<std::vector<BYTE>> OptionsBuilder::ReadMelody(int event, const std::string& soundSetPath) {
    const char* section = GetSoundEventName(event);
    const px::ini::Document doc = px::ini::Document::load(soundSetPath);
    if (doc.get(section, "Sound1", "", 256).empty()) return std::nullopt;
    std::vector<BYTE> tune;

    for (int k = 1; tune.size() < LORX_SOUND_BYTES; ++k) {
        const std::string value = PX_UNIT_ID::soundValue(doc, section, k);
        const auto comma = value.find(',');
        const int tone = ToneCode(std::atoi(value.substr(0, comma).c_str()));
        if (comma == std::string::npos) break;
        const int second = std::atoi(value.c_str() + comma + 1);
        if (tone == 0xFE) {
            // 0xFE marks a loop and 0xFF ends the sound, so a count can be at most 253.
            const BYTE count = static_cast<BYTE>(std::clamp(second, 0, 0xFD));
            if (!tune.empty()) {
                if (tune.size() + 2 > LORX_SOUND_BYTES) break;
                tune.push_back(0xFE);
            }
            tune.push_back(count);
        } else {
            // A duration outside the codes would become the end mark or spill into the
            // tone bits; the code is clamped.
            const int duration = lorx::tones::durationCode(second);
            tune.push_back(static_cast<BYTE>((tone * 16) | duration));
        }
    }
    return tune;
}

void OptionsBuilder::BuildMelody(const BuildContext& c, int event, const std::string& soundSetPath) {
    const auto melody = ReadMelody(event, soundSetPath);
    if (!melody) return;
    const std::vector<BYTE>& tune = *melody;
    BYTE bytes[LORX_SOUND_BYTES];
    std::fill(std::begin(bytes), std::end(bytes), 0xFF);
    std::copy(tune.begin(), tune.end(), bytes);
    LORX_SOUND_ITEM item{};
    item.index = event;
    item.length = static_cast<int32_t>(tune.size());
    item.bytes = bytes;
    c.lorx->AddItem(LORX_ITEM_SOUND, 0, &item);
}

void OptionsBuilder::BuildOptionItem(const BuildContext& c, BYTE slot, COptionstore* store) {
    const auto parts = px::splitOleDate(c.now());
    const double nowValue =
        px::makeOleDate(1899, 12, 30, parts ? parts->hour : 0, parts ? parts->minute : 0, 0)
            .value_or(0.0);

    LORX_OPTION_ITEM item{};
    const int night = store->m_nNightModeStatus;
    item.nightMode = night == COptionstore::kAuto
                         ? (PX_UNIT_ID::insideWindow(store->m_dtNightModeOn, store->m_dtNightModeOff, nowValue) ? 1u : 0u)
                         : static_cast<uint32_t>(night);
    item.nightModeAuto = night == COptionstore::kAuto ? 1u : 0u;
    item.nightOnMinute = timeField(store->m_dtNightModeOn.minute());
    item.nightOnHour = timeField(store->m_dtNightModeOn.hour());
    item.nightOffMinute = timeField(store->m_dtNightModeOff.minute());
    item.nightOffHour = timeField(store->m_dtNightModeOff.hour());
    item.backlight = static_cast<BYTE>(store->m_nBacklightHold);
    const int chime = store->m_nChimeStatus;
    item.chime = chime == COptionstore::kAuto
                     ? (PX_UNIT_ID::insideWindow(store->m_dtChimeOn, store->m_dtChimeOff, nowValue) ? 1u : 0u)
                     : static_cast<uint32_t>(chime);
    item.chimeAuto = chime == COptionstore::kAuto ? 1u : 0u;
    item.chimeOnHour = timeField(store->m_dtChimeOn.hour());
    item.chimeOffHour = timeField(store->m_dtChimeOff.hour());
    item.buttonBeep = static_cast<uint32_t>(store->m_nButtonBeep);
    item.charset = store->m_nInternational ? 'W' : 'E';
    std::string password{store->m_chPassword[0], store->m_chPassword[1]};
    item.password = textOf(password);
    item.passwordLength = static_cast<uint32_t>(password.size());
    c.lorx->AddItem(LORX_ITEM_OPTION, slot, &item);
}

void OptionsBuilder::Build(const BuildContext& c, const BuildTarget& t, COptionstore* store) {
    CMain* mode = t.mode;
    const BYTE slot = t.slot;
    if (mode->m_nSendData) {
        BuildOptionItem(c, slot, store);
        if (!store->m_strSoundSet.empty()) {
            const std::string folder = c.programFolder + "Sounds";
            if (auto file = px::paths::findNoCase(folder, store->m_strSoundSet)) {
                const std::string path = px::paths::join(folder, *file);
                if (!px::paths::isDirectory(path))
                    for (int event = 0; event < LORX_SOUND_COUNT; ++event) BuildMelody(c, event, path);
            }
        }
    }
    if (mode->m_nInWatch) {
        const int password = mode->m_nSendData ? store->m_nAnyProtected : 0;
        c.lorx->AddApp(LORX_ITEM_OPTION, slot, password, AppName(mode).c_str());
    }
}

}  // namespace transfer
