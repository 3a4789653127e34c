// Shared helpers of the dialogs' tests: a fixture with a temporary program folder and
// a scripted message service, small files built byte by byte, and screenshots.
#pragma once

#include <platform/messages.h>
#include <testenv.h>
#include <uikit/dialogunits.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace dlgtest {

inline std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}
inline std::string i32(unsigned v) {
    return bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF), static_cast<int>(v >> 24)});
}
inline std::string w16(unsigned v) { return bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF)}); }
inline std::string q64(unsigned long long v) { return i32(static_cast<unsigned>(v)) + i32(static_cast<unsigned>(v >> 32)); }

// A 2x2 icon, 4 bits per pixel, in the Windows .ico format.
inline std::string icon2x2() {
    std::string palette = bytes({0, 0, 0, 0}) + bytes({0, 0, 0xFF, 0});  // black, red
    palette.resize(16 * 4, '\0');
    const std::string image =
        i32(40) + i32(2) + i32(4) +              // header size, width 2, height 2 x 2
        w16(1) + w16(4) + i32(0) + i32(0) +      // planes, 4 bits, no compression, size
        i32(0) + i32(0) + i32(0) + i32(0) +      // resolution, colours used, important
        palette +
        bytes({0x11, 0, 0, 0}) + bytes({0x11, 0, 0, 0}) +  // XOR rows: red, red
        bytes({0x00, 0, 0, 0}) + bytes({0x00, 0, 0, 0});   // AND rows: all shown
    return w16(0) + w16(1) + w16(1) +                       // reserved, icon, one image
           bytes({2, 2, 16, 0}) + w16(1) + w16(4) +         // width, height, colours, planes, bits
           i32(static_cast<unsigned>(image.size())) + i32(22) + image;
}

// A little-endian 64-bit ELF file with a section header table: the null section,
// .shstrtab and, when stamp is given, the ".pendix_version" section holding it (the
// "name=value" texts, each ending in NUL, that every binary of the system carries).
inline std::string elfFile(const std::string* stamp) {
    const std::string names = std::string("\0.shstrtab\0.pendix_version\0", 27);
    const unsigned long long namesAt = 64;
    const unsigned long long stampAt = namesAt + names.size();
    const std::string body = names + (stamp ? *stamp : std::string());
    const unsigned long long shoff = 64 + body.size();
    const unsigned sections = stamp ? 3 : 2;
    std::string elf = bytes({0x7F, 'E', 'L', 'F', 2, 1, 1, 0}) + std::string(8, '\0') +  // ident
                      w16(2) + w16(0x3E) + i32(1) +     // executable, x86-64, version 1
                      q64(0) + q64(0) + q64(shoff) +    // entry, program headers, section headers
                      i32(0) + w16(64) + w16(0) + w16(0) +  // flags, header size, no program headers
                      w16(64) + w16(sections) + w16(1);     // section entry size, count, names at 1
    elf += body;
    auto section = [](unsigned name, unsigned type, unsigned long long offset, unsigned long long size) {
        return i32(name) + i32(type) + q64(0) + q64(0) + q64(offset) + q64(size) + i32(0) + i32(0) +
               q64(1) + q64(0);  // flags, address, offset, size, link, info, alignment, entry size
    };
    elf += std::string(64, '\0');                      // the null section
    elf += section(1, 3, namesAt, names.size());       // .shstrtab, string table
    if (stamp) elf += section(11, 1, stampAt, stamp->size());  // .pendix_version, program bits
    return elf;
}
inline std::string versionStamp(const std::string& version) {
    return "FileVersion=" + version + std::string(1, '\0') + "ProductVersion=" + version +
           std::string(1, '\0');
}

// Saves what a widget looks like for a look by eye.
inline QImage shot(QWidget* w, const char* name) {
    QImage img = w->grab().toImage();
#ifdef DIALOGS_SHOT_DIR
    QDir().mkpath(QStringLiteral(DIALOGS_SHOT_DIR));
    img.save(QStringLiteral(DIALOGS_SHOT_DIR "/") + QLatin1String(name) + QStringLiteral(".png"));
#else
    (void)name;
#endif
    return img;
}

inline void settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// Runs f once the next modal dialog has opened (the active modal widget is handed in).
template <typename F>
void whenModal(F f) {
    QTimer::singleShot(0, [f] {
        QWidget* w = QApplication::activeModalWidget();
        f(w);
    });
}

// A temporary program folder, English, fixed dialog base units and a scripted message
// service for every test.
class DialogTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        setenv("LANG", "C", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        uikit::DialogUnits::setFixedBase(6, 13);
        messages = new px::ScriptedMessages();
    }
    void TearDown() override {
        delete messages;
        uikit::DialogUnits::clearFixedBase();
        TempFolderTest::TearDown();
    }
    px::ScriptedMessages* messages = nullptr;
};

}  // namespace dlgtest
