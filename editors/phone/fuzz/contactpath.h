// Any bytes as a contact file, on through the whole road of the contacts dialog: read and
// map them, build the items, add them to the phone book, fill the list (which sorts and
// shows the first contact with its grey marking), sort by both columns, select every
// contact and delete them. Used by the libFuzzer target and by the replay test.
#pragma once

#include <phone/contactcsv.h>
#include <phone/phonedlg.h>

#include <editorcommon/csv.h>
#include <editorcommon/mapping.h>
#include <platform/messages.h>

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace phone::fuzz {

// dlg: a contacts dialog shown over an empty phone book.
inline void RunContactPath(CPhoneDlg& dlg, const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> destinations = [] {
        std::vector<std::string> d;
        for (const auto& x : kDestinations) d.emplace_back(x.english);
        return d;
    }();
    CsvRecords records = px::csv::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (records.empty()) return;
    auto mapping = px::csvmap::autoMap(records.front(), destinations);
    // Every column by its position too, so names, addresses and phones of every kind come.
    if (size && data[0] & 1)
        for (std::size_t i = 0; i < mapping.size(); ++i) mapping[i] = static_cast<int>(i % kDestinationCount);
    records.erase(records.begin());
    _PHONE_IMPORT_ITEM* items = nullptr;
    const int n = BuildImportItems(records, mapping, &items);
    dlg.LinkRows();
    dlg.Store().AddImportData(items, n, 0);
    FreeImportItems(items, n);
    dlg.FillList();
    dlg.OnColumnClick(0);
    dlg.OnColumnClick(1);
    dlg.SelectAllRows();
    px::ScriptedMessages yes(px::MsgResult::Yes);
    dlg.OnDelete();
    QApplication::processEvents();
    if (dlg.Model().rowCount() != 0) __builtin_trap();
}

}  // namespace phone::fuzz
