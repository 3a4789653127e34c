// The entries that the program binds at run time, by file name and entry name, for one
// call each. Every entry is a plain extern "C" function; its result is never looked at.
#pragma once

class CCorestore;

extern "C" {

// "<Name>Show" of an editor module (PhoneShow, DatebookShow, ...): the data folder
// without a trailing separator and the host, the program's mode list store. A module
// that saved its data sets host->m_nSaved to 1.
typedef int (*PendixEditorEntry)(const char* dataFolder, CCorestore* host);

// "BackreadShow" of Backread: the data folder, the host (current instance 0), and
// pointers to the from-watch and quiet values.
typedef int (*PendixBackreadEntry)(const char* dataFolder, CCorestore* host, int* fromWatch,
                                   int* quiet);

// "Show" of a Bandlet configuration plug-in: the program folder with its trailing
// separator, and the host (which the plug-in ignores).
typedef int (*PendixBandletShowEntry)(const char* programFolder, void* host);

// "ProcessData" of a Bandlet configuration plug-in: the program folder and 0.
typedef int (*PendixBandletProcessEntry)(const char* programFolder, void* unused);

}

namespace pendix {

// Where Backread lives, under the program folder, and its entry.
inline constexpr const char* kBackreadModule = "Backread.dll";
inline constexpr const char* kBackreadEntry = "BackreadShow";
inline constexpr const char* kProcessDataEntry = "ProcessData";
// The language id every module call receives.
inline constexpr int kLanguageId = 1033;

}  // namespace pendix
