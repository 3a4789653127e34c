// The phone book of one Contact mode instance: "phone.bin" / "phone%i.bin" in the
// data folder, on the shared store template.
#pragma once

#include <dialbook/Contact.h>
#include <dialbook/Group.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/store.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CPhoneData : public CStoreBase {
public:
    static constexpr std::uint16_t kVersion = 4;

    CPhoneData();
    ~CPhoneData() override;

    // 1 when the file was read, 0 when the store was made anew (then no automatic
    // import runs if the file was there but unreadable).
    int LoadData(int instance, int loadAddIns, int runAutomaticImport, int languageOffset);
    // Takes the contacts of a read one at a time (see LoadEach).
    using ContactTaker = px::store::RecordTaker<CContact>;
    // LoadData(instance, 0, 0, languageOffset) through LoadTaking: the contacts of the
    // file's list go to taker as they are read, each destroyed before the next is made.
    // Whatever else the load puts in the list stays there: a new store's contacts, an
    // old file's group members.
    int LoadEach(int instance, int languageOffset, ContactTaker& taker, std::size_t* repeats);
    // Drops repeated entries of the contact list first.
    int SaveData() override;
    // Destroys every record and descriptor and empties the lists.
    void FreeMemory();
    // A new store: legacy phone lines of the data folder, else three samples; saved.
    void CreateNew();

    // Reads the phone lines of a legacy .dat file into list (the contact list when
    // null); the number of lines taken, -1 when the path is empty or the file cannot
    // be read.
    int ImportDatFile(const std::string& path, std::vector<CContact*>* list = nullptr);

    // Takes out a contact listed twice (the same object); 1 when it took any out.
    int RemoveDuplicateEntries();

    // Merges import items: an item updates the contact with its external id and
    // source id, or becomes a new contact when it has data; then the contact list is
    // sorted, and saved when save is non-zero. Nothing is deleted.
    void AddImportData(_PHONE_IMPORT_ITEM* items, int count, int save);
    // The automatic import through the store's automatic-import add-in.
    void ImportContacts();

    // Contacts marked to send (the phone book sends no unused entries).
    int GetDownloadCount() const;

    // Dashes before the last four and the last seven characters ("4045551234" ->
    // "404-555-1234"), after leading white space is dropped. Any length.
    static std::string InsertDashes(const std::string& number);
    // The code of a phone type text ("AS" 1 ... "WF" 18); 0 for any other text.
    static int GetPhoneType(const char* text);
    // Non-zero when the item has a name, a number, a note or an e-mail.
    static int ImportItemHasData(const _PHONE_IMPORT_ITEM* item);

    // Moves the members of every group into the contact list and drops the groups.
    void ConvertGroupsToContacts();
    // Empties the group, member, contact and link lists without destroying records.
    void ClearLinks();
    // Sorts the contact list by display name in the direction of ORBISK.INI.
    void Sort();
    // Sorts contacts by display name without regard to case, as the phone book's
    // insertion sort with CContact::CompareContactListItems does: equal names keep
    // their order ascending and turn round descending. Null entries count as empty
    // names.
    static void SortByDisplayName(std::vector<CContact*>& list, bool ascending);
    // The places of names in the order SortByDisplayName gives contacts of those
    // display names.
    static std::vector<std::uint32_t> DisplayNameOrder(const std::vector<std::string_view>& names, bool ascending);

    void Serialize(px::Archive& ar) override;

    std::uint16_t m_wVersion = kVersion;
    // Settings kept for the Phone editor; the store writes and reads them unchanged.
    int m_nSettingA = 1;
    int m_nSettingB = 0;
    CObjectList<CGroup> m_groupList;          // empty after every load
    CSortableObList<CContact> m_contactList;  // owned; list order is file order
    int m_nSettingC = 0;
    int m_nSettingD = 0;
    int m_nSettingE = 0;
    std::string m_strSettingF;
    int m_nSettingG = 0;
    std::string m_strSettingH;
    std::string m_strSettingI;
    int m_nSettingJ = 0;
    int m_nSettingK = 0;
    // Contacts the Phone editor offers to its export wizard; owns nothing, not saved.
    CObjectList<CContact> m_linkList;

protected:
    void OnEmptyLists() override;
    void OnResetHeader() override;
    // A store made anew starts from the default header, not from what an earlier
    // load of another instance left in this object.
    void OnCreateNew() override {
        resetHeader();
        CreateNew();
    }
    void OnGoodRead() override;
    void OnAutomaticImport() override { ImportContacts(); }

private:
    void resetHeader();
    void fillFromItem(CContact* contact, const _PHONE_IMPORT_ITEM& item) const;
    void addSamples();
};
