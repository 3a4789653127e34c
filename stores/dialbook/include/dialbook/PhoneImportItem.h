// The record that importer add-ins, the Phone editor's import wizard and the
// read-back module hand to CPhoneData::AddImportData. It crosses library boundaries,
// so it is defined here once and every module includes this header.
//
// Every text is a pair: a pointer to a NUL-terminated copy and its length without the
// NUL. A length above 0 marks the text as present; the consumer frees exactly the
// texts whose length is above 0, then the array (see storecommon/addin.h).
#pragma once

struct _PHONE_IMPORT_ITEM {
    char* name;               // display name
    int nameLength;
    char* number1;
    int number1Length;
    char* type1;              // a phone type text ("H", "W", ...; see CPhoneData::GetPhoneType)
    int type1Length;
    char* number2;
    int number2Length;
    char* type2;
    int type2Length;
    char* number3;
    int number3Length;
    char* type3;
    int type3Length;
    char* number4;
    int number4Length;
    char* type4;
    int type4Length;
    char* note;
    int noteLength;
    char* email;
    int emailLength;
    char* externalId;         // the source's identifier of the contact
    int externalIdLength;
    int partCount;            // records made from one source contact; not read by the store
    int sourceId;             // goes with the external id: both must match for an update
};
