// The placement layer of the dynamic layout engine: where a resizable dialog stood and
// how large it was, kept in an INI file (ORBISK.INI for the system), one section per
// dialog, and restored when the dialog opens.
//
// Keys of a section, each a decimal number: "(valid)" 0 while a store is under way and
// 1 when it completed, "Left", "Right", "Top", "Bottom" (the window's rectangle when
// shown normal, in screen coordinates of its client area), "Visibility" (1 visible, 0
// not) and "State" (-1 normal, 0 minimised, 1 maximised).
#pragma once

#include "uikit/dynamicwnd.h"

#include <string>

class cdxCDynamicWndProfile : public cdxCDynamicWnd {
public:
    // Flag bits of RestoreWindowPosition.
    enum RestoreFlags : unsigned { rflMinimized = 1, rflVisibility = 2 };
    // The name the placement hooks pass.
    static constexpr const char* kHookName = "WindowPosition";

    explicit cdxCDynamicWndProfile(unsigned freedom = fdAll, unsigned flags = flDefault);
    ~cdxCDynamicWndProfile() override;

    // Restores with both flags; a dialog without a stored placement is centred over its
    // parent at its template size.
    void LoadWindowPosition() override;
    void SaveWindowPosition() override;

    // False without a window or with no name. The name is only checked: the INI file
    // and section are always the profile's.
    bool StoreWindowPosition(const char* name);
    // False without a window, with no name, or when the section is missing or empty.
    bool RestoreWindowPosition(const char* name, unsigned flags);
    // Grows (or with a negative value shrinks) the window around its centre by a
    // percentage of its outer size. False when the result would be empty.
    bool ResizeByPercent(int percent);

    // Set by the owning dialog before its window opens.
    void SetIniFile(std::string path) { iniFile_ = std::move(path); }
    void SetSection(std::string section) { section_ = std::move(section); }
    void SetProfileName(std::string name) { profileName_ = std::move(name); }
    const std::string& GetIniFile() const { return iniFile_; }
    const std::string& GetSection() const { return section_; }
    const std::string& GetProfileName() const { return profileName_; }

private:
    std::string profileName_;
    std::string iniFile_;
    std::string section_;
};
