// One zone of the zone list: a standard offset from UTC with a name and a label.
#pragma once

#include <string>

class CTZEntry {
public:
    CTZEntry() = default;
    CTZEntry(int offsetMinutes, std::string name, std::string defaultLabel)
        : m_nOffset(offsetMinutes), m_strName(std::move(name)), m_strDefaultLabel(std::move(defaultLabel)) {}
    virtual ~CTZEntry() = default;

    int m_nOffset = 0;              // standard offset from UTC in minutes, east positive
    std::string m_strName;          // shown in the zone list, e.g. "UTC+01:00 Paris, Berlin, ..."
    std::string m_strDefaultLabel;  // three letters the watch shows for the zone
};
