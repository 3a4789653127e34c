// The watch's own character set and the phone-number helpers. Every text that goes
// into the watch passes through here, and every text read back comes out here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lorx {

// Watch codes with a meaning of their own.
inline constexpr uint8_t kWatchBlank = 0x0A;
inline constexpr uint8_t kWatchHyphen = 0x31;
inline constexpr uint8_t kWatchEnd = 0x68;      // end of text
inline constexpr uint8_t kWatchLineMark = 0x82; // line start of a two-line text
inline constexpr uint8_t kWatchEmpty = 0xFF;    // empty place

enum class EncodeMode {
    Plain = 0,     // the characters, at most n
    Ended = 1,     // as Plain, then the end code
    Padded = 2,    // as Plain, padded with blanks to n places
    PaddedEnded = 3, // as Plain, padded to at least 8 places, then the end code
    TwoLine = 4,   // upper case, first line of at most 12 characters, n places
};

uint8_t pcToWatch(uint8_t pc);
uint8_t watchToPc(uint8_t code);

// PC text (Windows-1252) -> watch codes. `places` bounds the characters taken (and
// the whole result in TwoLine mode).
std::string EncodeWatchText(std::string_view pc, std::size_t places, EncodeMode mode);
// Watch codes -> PC text.
std::string DecodeWatchText(std::string_view codes);
// The same, a character for a character, into room the caller has for pc.size()
// (codes.size()) characters.
void ToWatchCodes(std::string_view pc, char* out);
void FromWatchCodes(std::string_view codes, char* out);

// Four 6-bit codes in three bytes; a final group of one, two or three codes gives as
// many bytes.
std::string PackSixBit(std::string_view codes);

// White space as the C library sees it, removed at both ends.
void TrimText(std::string& text);
// Width of the text in the watch display's columns.
int TextPixelWidth(std::string_view text);

// Cuts an extension ("ext. 12", "PIN 1234", ...) off the number. True when a marker
// was found; both parts are trimmed.
bool SplitPhoneExtension(std::string& number, std::string& extension);
// Keeps what the watch can dial: digits, '+', single separators; letters become
// keypad digits.
void CleanPhoneNumber(std::string& number);
// Up to 14 characters as 4-bit codes, two per byte, first in the high half.
std::array<uint8_t, 7> PackPhoneDigits(std::string_view number);
// Lays a cleaned number out on the watch's two-line phone display (six places, then
// eight); what does not fit goes in front of `overflow`.
void FitPhoneLine(std::string& number, std::string& overflow, bool narrow);

}  // namespace lorx
