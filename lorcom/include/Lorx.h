/*
 * Lorx.h - the device link library (Lorcom.so).
 *
 * Every module that talks to the watch, or only asks the watch's limits, includes this
 * header; none keeps a copy. Everything is plain C with fixed-width types so that the
 * library can be bound by name at run time as well as linked.
 *
 * Conventions
 *  - Every function answers an int result code (LorxResult) unless told otherwise.
 *  - A "slot" is an application slot 0 to 13 of the watch's application directory.
 *  - Texts are NUL-terminated Windows-1252 bytes. Lorcom copies every record it is
 *    given at once and never keeps a pointer into it.
 *  - A window argument is an opaque pointer to the caller's parent QWidget, or NULL.
 *  - Exceptions never cross these functions.
 */
#ifndef LORX_H
#define LORX_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifndef LORX_BYTE_DEFINED
#define LORX_BYTE_DEFINED
typedef uint8_t BYTE;
typedef uint16_t WORD;
#endif

#if defined(LORX_BUILDING)
#define LORX_API __attribute__((visibility("default")))
#else
#define LORX_API
#endif

/* ---------------------------------------------------------------- constants */

enum {
    LORX_APP_SLOTS = 14,          /* application slots 0 .. 13 */
    LORX_MEMORY_SIZE = 31424,     /* watch memory for application databases (option 12) */
    LORX_TASK_AREA = 0x7F00,      /* size of the task area; largest periodic task (option 67) */
    LORX_BLOCK_SIZE = 0x7F00,     /* largest binary data block */
    LORX_SYSTEM_BLOCK_SIZE = 2048,/* largest block written to the system area (type 0) */
    LORX_BANDLET_PAR_SIZE = 28,   /* parameter bytes of a Bandlet */
    LORX_BANDLET_IMAGE_SIZE = 31424, /* largest Bandlet code or database image */
    LORX_SOUND_COUNT = 9,         /* sounds in the sound table */
    LORX_SOUND_BYTES = 36,        /* bytes of one sound */
    LORX_TEXT_MAX = 100,          /* longest item text in watch characters */
    LORX_DEVICE_ID_SIZE = 32      /* device identification strings */
};

/* Data types of items and application types of the directory. */
typedef enum LorxItemType {
    LORX_ITEM_DAYTIME = 0,
    LORX_ITEM_CHRONO = 2,
    LORX_ITEM_TIMER = 3,
    LORX_ITEM_INTTIMER = 4,
    LORX_ITEM_ALARM = 5,
    LORX_ITEM_DATEBOOK = 6,
    LORX_ITEM_NOTE = 7,
    LORX_ITEM_OPTION = 8,
    LORX_ITEM_OCCASION = 9,
    LORX_ITEM_CONTACT = 10,
    LORX_ITEM_SCHEDULE = 11,
    LORX_APP_SYNCHRO = 12,        /* application types without items */
    LORX_APP_COUNTER = 13,
    LORX_ITEM_SOUND = 16,
    LORX_APP_BANDLET = 17
} LorxItemType;

typedef enum LorxResult {
    LORX_OK = 0,
    LORX_TOO_MUCH_DATA = 3,       /* memory use above 100 % at LorxSendData */
    LORX_OUT_OF_MEMORY = 4,       /* also: no text buffer given to a typed get */
    LORX_WRITE_FAILED = 7,        /* a file could not be written */
    LORX_EMPTY_PACKET = 8,
    LORX_BAD_ARGUMENT = 9,        /* unknown type/option, slot or length out of range, not found, full */
    LORX_NO_WATCH = 10,           /* the watch was not found on USB */
    LORX_INVALID_ANSWER = 11,
    LORX_WATCH_CHECKSUM = 12,
    LORX_WATCH_LENGTH = 13,
    LORX_WATCH_NO_INFO = 14,
    LORX_WATCH_REFUSED = 15,
    LORX_WATCH_TIMEOUT = 16,
    LORX_NO_MORE_ITEMS = 18,
    LORX_READ_TIMEOUT = 19,       /* inside the transport only */
    LORX_NOT_SUPPORTED = 27,      /* not supported by this device type */
    LORX_NO_DEVICE = 34,          /* no device object, or an unknown device type */
    LORX_BLOCK_TOO_LONG = 48,     /* too much data for one block or image */
    LORX_POWER_INTERRUPT = 49,    /* the session was interrupted by the system going to sleep */
    LORX_IMAGE_MISSING = -5,      /* an image read back from the watch is missing */
    LORX_DIALOG_CLOSED = -8,      /* stopped at a debugging pause ([Debug] PacketPause) */
    LORX_LIMIT_PASSED = -9,       /* a count limit was passed; the item was kept */
    LORX_DECLINED = -11           /* the user declined to overwrite another watch */
} LorxResult;

/* Option codes of LorxGetOption / LorxSetOption. "Per slot" codes take the slot as
 * third argument; the others ignore it. Codes not listed here but answered by the
 * library are constants nothing in the system asks for. */
typedef enum LorxOption {
    LORX_OPT_DATEBOOK_TEXT = 1,   /* longest appointment text */
    LORX_OPT_NOTE_TEXT = 2,       /* longest note text */
    LORX_OPT_CONTACT_NAME = 3,    /* longest contact name */
    LORX_OPT_APP_SLOTS = 4,       /* number of application slots */
    LORX_OPT_OCCASION_TEXT = 5,   /* longest occasion text */
    LORX_OPT_ALARM_TEXT = 6,      /* longest alarm text */
    LORX_OPT_ZONE_LABEL = 7,      /* length of a time-zone label */
    LORX_OPT_DEVICE_TYPE = 10,
    LORX_OPT_MEMORY_SIZE = 12,    /* watch memory in bytes */
    LORX_OPT_MEMORY_USED = 13,    /* bytes the queued data takes */
    LORX_OPT_MEMORY_PERCENT = 14, /* memory use in percent; above 100 nothing is sent */
    LORX_OPT_MAX_TIMERS = 29,
    LORX_OPT_MAX_INTTIMERS = 30,
    LORX_OPT_MAX_SCHEDULE_ENTRIES = 31,
    LORX_OPT_MAX_SCHEDULE_GROUPS = 32,
    LORX_OPT_SCHEDULE_COUNT = 34, /* per slot: schedule entries queued */
    LORX_OPT_INTTIMER_COUNT = 35, /* per slot */
    LORX_OPT_TIMER_COUNT = 36,    /* per slot */
    LORX_OPT_ALARM_COUNT = 37,    /* per slot */
    LORX_OPT_LAST_RESULT = 38,    /* the library's last session result */
    LORX_OPT_ONE = 49,            /* always 1 */
    LORX_OPT_DATEBOOK_COUNT = 50, /* per slot */
    LORX_OPT_NOTE_COUNT = 51,     /* per slot */
    LORX_OPT_CONTACT_COUNT = 52,  /* per slot: contact numbers queued */
    LORX_OPT_OCCASION_COUNT = 53, /* per slot */
    LORX_OPT_MAX_ALARMS = 54,
    LORX_OPT_MAX_DATEBOOK = 55,
    LORX_OPT_MAX_NOTES = 56,
    LORX_OPT_MAX_CONTACTS = 57,
    LORX_OPT_MAX_OCCASIONS = 58,
    LORX_OPT_TIMER_LABEL = 60,    /* length of a timer label */
    LORX_OPT_CHRONO_RECORDS = 62, /* per slot, settable 0..200: chronograph records */
    LORX_OPT_MAX_CHRONO_RECORDS = 63,
    LORX_OPT_MAX_TASK_IMAGE = 67,
    LORX_OPT_CHRONO_VALUE = 72    /* per slot, settable: written into the chronograph image */
} LorxOption;

/* The date a read-back item carries when the watch's date fields make no real day:
 * outside every valid date, so callers show "no date" for it. */
#define LORX_NO_DATE 2958466.0

/* Cursors of LorxGetItem. */
enum {
    LORX_CURSOR_FIRST = 0,
    LORX_CURSOR_NEXT = 1,
    LORX_CURSOR_FIRST_MODIFIED = 2,
    LORX_CURSOR_NEXT_MODIFIED = 3
};

/* ------------------------------------------------------------- item records */
/*
 * Native structures with the field order and value widths the watch needs; the
 * library builds the watch's own byte layouts from them. Text fields point to
 * NUL-terminated PC texts; a length field that follows a text is not read on add
 * (Lorcom measures the text) and is filled on get. Fields marked "not read" are
 * carried for the callers' own use.
 */

/* Type 0, time of day: one record per displayed time, up to three. */
typedef struct _LORX_DAYTIME_ITEM {
    BYTE timeIndex;        /* the list is kept in ascending order of it */
    char* label;           /* zone label, at most 3 watch characters */
    int32_t labelLength;   /* not read */
    int32_t timeValue;     /* offset in seconds computed by the main program */
    BYTE offset;           /* bits 7,6 flags, 5..2 whole hours, 1..0 quarter hours */
    int32_t setting1;      /* settings, each kept as a byte */
    int32_t setting2;
    int32_t setting3;
    int32_t setting4;
    int32_t setting5;
    int32_t setting6;
    BYTE setting7;
} LORX_DAYTIME_ITEM;

/* Type 2, chronograph: a workout is one header record followed by its laps. */
typedef struct _LORX_CHRONO_ITEM {
    int16_t itemNumber;
    uint16_t workoutNumber; /* the list is kept in ascending order of it */
    BYTE kind;              /* 1 workout header, 2 lap */
    BYTE laps;              /* header: number of laps of the workout */
    double start;           /* header: start date and time (OLE date) */
    BYTE lapNumber;         /* lap fields */
    BYTE hours;
    BYTE minutes;
    BYTE seconds;
    BYTE hundredths;
    BYTE spare;             /* kept and returned */
} LORX_CHRONO_ITEM;

/* Types 3 (countdown timer) and 4 (interval timer). */
typedef struct _LORX_TIMER_ITEM {
    int16_t ordinal;        /* ascending order */
    char* label;            /* at most 9 watch characters (option 60) */
    int32_t labelLength;    /* not read */
    BYTE hours;             /* 0 to 99 */
    BYTE minutes;
    BYTE seconds;
    uint32_t setting1;      /* action code */
    BYTE setting2;          /* repeat flag */
    BYTE setting3;          /* kept only when hours or minutes are not 0 */
} LORX_TIMER_ITEM;

/* Type 5, alarm; also the record that importer add-ins fill for the alarm store. */
typedef struct _ALARM_ITEM {
    uint16_t ordinal;       /* key of LorxRemoveItem; for imports the stored alarm updated, 0 new */
    char* message;          /* at most 100 watch characters (option 6) */
    int32_t messageLength;  /* filled on get; import consumers free message when > 0 */
    int32_t code1;          /* status (3 = armed); items with 0 are kept at the end */
    int32_t code2;          /* recurrence */
    BYTE hour;              /* 0 to 23 */
    BYTE minute;            /* 0 to 59 */
    uint32_t extra[2];      /* not read */
    BYTE modified;          /* set on items changed on the watch */
} ALARM_ITEM;

/* Type 6, appointment. */
typedef struct _LORX_DATEBOOK_ITEM {
    uint16_t ordinal;       /* key of LorxRemoveItem */
    char* message;          /* at most 100 watch characters (option 1) */
    int32_t messageLength;  /* filled on get */
    double date;            /* date and time (OLE date) */
    int32_t kind;           /* 1 or 3 (armed); 0 for blank entries, kept at the end */
    int32_t code2;          /* recurrence */
    int32_t code3;          /* alert index */
    double extra1;          /* not read */
    double extra2;          /* not read */
    BYTE modified;          /* set on items changed on the watch */
} LORX_DATEBOOK_ITEM;

/* Type 7, note. */
typedef struct _LORX_NOTE_ITEM {
    uint16_t ordinal;       /* key of LorxRemoveItem */
    char* text;             /* at most 100 watch characters (option 2) */
    int32_t textLength;     /* filled on get */
    BYTE orderFlag;         /* in use; items with 0 are kept at the end */
    BYTE modified;          /* set on items changed on the watch */
} LORX_NOTE_ITEM;

/* Type 8, watch options: one record, a second add replaces the first. */
typedef struct _LORX_OPTION_ITEM {
    uint32_t nightMode;     /* option values sent as flags */
    uint32_t nightModeAuto;
    BYTE nightOnMinute;     /* four values 0 to 99, kept as BCD */
    BYTE nightOnHour;
    BYTE nightOffMinute;
    BYTE nightOffHour;
    BYTE backlight;         /* option byte */
    uint32_t chime;
    uint32_t chimeAuto;
    BYTE chimeOnHour;       /* 0 to 99, BCD */
    BYTE chimeOffHour;      /* 0 to 99, BCD */
    uint32_t buttonBeep;
    BYTE charset;           /* option byte */
    char* password;         /* two letters, sent in capitals as 2 watch characters */
    uint32_t passwordLength;/* not read */
    uint32_t reserved;      /* not read */
} LORX_OPTION_ITEM;

/* Type 9, occasion; also the record that importer add-ins fill for the occasion store. */
typedef struct _OCCASION_ITEM {
    uint16_t ordinal;
    char* text;             /* at most 100 watch characters (option 5) */
    int32_t textLength;     /* not read; import consumers free text when > 0 */
    double date;            /* OLE date */
    BYTE recurring;         /* yearly */
    int32_t type;           /* 1 to 4; any other value is kept as 0 */
    uint32_t ignoreYear;    /* set: kept as recurring with the year 9999 */
    double extra;           /* not read */
} OCCASION_ITEM;

/* Type 10, contact: one record per phone number. */
typedef struct _LORX_CONTACT_ITEM {
    uint16_t ordinal;       /* shared by all numbers of one contact; key of LorxRemoveItem */
    char* name;             /* at most 100 watch characters (option 3) */
    int32_t nameLength;     /* not read */
    char* label;            /* number label, 2 watch characters */
    int32_t labelLength;    /* not read */
    char* number;           /* phone number text (at most 100 characters are used) */
    int32_t numberLength;   /* not read */
    BYTE flags;             /* LORX_CONTACT_* */
} LORX_CONTACT_ITEM;

enum {
    LORX_CONTACT_KEEP_NUMBER = 0x01, /* keep the number as it is (no cleaning) */
    LORX_CONTACT_MARK_FIRST = 0x02,  /* mark bit on the label's first byte */
    LORX_CONTACT_HAS_EXTENSION = 0x04, /* set by Lorcom: the extension was split off */
    LORX_CONTACT_EXTENSION = 0x08    /* the entry is an extension */
};

/* Type 11, schedule entry: one record per entry. */
typedef struct _LORX_SCHEDULE_ITEM {
    uint16_t group;         /* schedule number; ascending order */
    char* name;             /* schedule name, at most 100 watch characters */
    int32_t nameLength;     /* not read */
    char* shortName;        /* at most 14 watch characters */
    int32_t shortNameLength;/* not read */
    uint32_t setType;       /* 1 date only, 2 day and time, other: date and time */
    uint16_t entryNumber;   /* order within a day-and-time schedule */
    char* text;             /* entry text, at most 100 watch characters */
    int32_t textLength;     /* not read */
    double date;            /* date and time of the entry (OLE date) */
    int32_t dayOfWeek;      /* day and time: 0 to 7; larger values are cut to 7 */
} LORX_SCHEDULE_ITEM;

/* Type 16, sound: one of the nine sounds. */
typedef struct _LORX_SOUND_ITEM {
    int32_t index;          /* 0 to 8 */
    int32_t length;         /* 0 to 36 */
    const BYTE* bytes;      /* the tone bytes */
} LORX_SOUND_ITEM;

/* ------------------------------------------------------------------ results */
/*
 * Every export answers a LorxResult unless its comment says otherwise. Besides the
 * results listed with each, every export that reaches the device answers
 * LORX_NO_DEVICE when there is no device object, LORX_OUT_OF_MEMORY when memory runs
 * out, and LORX_BAD_ARGUMENT for a failure inside the library that has no code of its
 * own. "Type 1 only": another device type answers LORX_OK and does nothing. "Not
 * supported": the device type answers LORX_NOT_SUPPORTED and does nothing.
 */

/* ----------------------------------------------------------------- sessions */

/* Sends everything queued. LORX_OK when the watch confirmed the whole download;
 * LORX_TOO_MUCH_DATA (with a message) when memory use is above 100 %; LORX_NO_WATCH
 * (with a message) when the watch is not found; LORX_DECLINED when the user declined
 * to overwrite another watch; LORX_WRITE_FAILED when lorcom.ini could not be written;
 * LORX_DIALOG_CLOSED when stopped at a debugging pause; LORX_POWER_INTERRUPT when the
 * system went to sleep; LORX_INVALID_ANSWER to LORX_WATCH_TIMEOUT, or the link's
 * write errors, for a failed exchange (each with its message). Type 1 only. */
LORX_API int LorxSendData(void* parent);
/* Reads the watch back. LORX_OK; LORX_DECLINED for another watch than the one of the
 * last download (nothing is read, the read-back lists stay empty); LORX_NO_WATCH (with
 * a message) when the watch is not found; otherwise the session's failures as for
 * LorxSendData. Type 1 only. */
LORX_API int LorxGetData(void* parent);

/* -------------------------------------------------------------------- setup */

/* Type 1: replaces the device (all queued data is lost), LORX_OK. Other types:
 * LORX_NO_DEVICE. */
LORX_API int LorxSetDeviceType(int type);
/* Caption of every message and dialog of the library (at most 519 characters);
 * empty: the library's own caption. LORX_OK; LORX_BAD_ARGUMENT for a null title. */
LORX_API int LorxSetAppTitle(const char* title);
/* The progress dialog of a send on (not 0) or off. LORX_OK. */
LORX_API int LorxShowDialog(int show);
/* Every later send is a full download while the library stays loaded. LORX_OK. */
LORX_API int LorxForceFullDownload(void);
/* Codes LORX_OPT_CHRONO_RECORDS (0..200) and LORX_OPT_CHRONO_VALUE, per slot: LORX_OK.
 * Any other code, slot or value: LORX_BAD_ARGUMENT. */
LORX_API int LorxSetOption(int16_t code, int32_t value, int32_t slot);
/* Writes the answer to *value, LORX_OK; LORX_BAD_ARGUMENT for a null value or an
 * unknown code or slot (nothing written). */
LORX_API int LorxGetOption(int16_t code, int32_t* value, int32_t slot);
/* Copies the two identification strings, each cut to its buffer and without a
 * terminator when it fills the buffer. LORX_OK; LORX_BAD_ARGUMENT for a null buffer
 * with a size. */
LORX_API int LorxGetDeviceVersion(char* first, WORD firstSize, char* second, WORD secondSize);
/* The device's chronograph-modified flag: type 1 always answers 0. */
LORX_API int LorxIsChronoModified(void);
/* The next send ends with the reset packet instead of the closing one. LORX_OK. */
LORX_API int LorxResetDevice(void);
/* The next downloads leave out the command that clears the ROM applications. LORX_OK. */
LORX_API int LorxSaveROMApps(void);
/* The two switches of the time-line byte the next send writes. LORX_OK. */
LORX_API int LorxSetTimeLine(int first, int second);

/* -------------------------------------------------------------------- items */

/* Copies the record of the given type (LorxItemType) into the slot's list. LORX_OK;
 * LORX_LIMIT_PASSED when a count limit was passed (the item is kept; notes and
 * occasions answer LORX_OK and set the last result, option 38, instead);
 * LORX_BAD_ARGUMENT for a null record, an unknown type, a slot above 13, or a sound
 * index or length out of range. Types 0, 8 and 16 ignore the slot. Type 1 only. */
LORX_API int LorxAddItem(int type, BYTE slot, const void* record);
/* Types 2, 5, 6 and 7: fills the record from the list, LORX_OK; LORX_NO_MORE_ITEMS
 * when there is no further item (also for a slot above 13). Text pointers point into
 * the library and stay valid until that list is emptied. Other known types answer
 * LORX_OK and leave the record untouched; an unknown type or a null record
 * LORX_BAD_ARGUMENT. Type 1 only. */
LORX_API int LorxGetItem(int type, BYTE slot, void* record, int cursor);
/* Types 5, 6, 7: the first item with that ordinal; type 10: every number of that
 * contact. LORX_OK; LORX_BAD_ARGUMENT when there is none, for other types and for a
 * slot above 13. Type 1 only. */
LORX_API int LorxRemoveItem(int type, BYTE slot, WORD ordinal);
/* Empties the list of that type and slot. LORX_OK; LORX_BAD_ARGUMENT for an unknown
 * type or a slot above 13. Type 1 only. */
LORX_API int LorxRemoveAllItems(int type, BYTE slot);

/* Typed adders: the slot, then the record's fields in record order. Results as
 * LorxAddItem. */
LORX_API int LorxAddDaytimeItem(BYTE slot, int timeIndex, char* label, int labelLength,
                                int timeValue, int offset, int setting1, int setting3,
                                int setting2, int setting4, int setting5, int setting6,
                                int setting7);
LORX_API int LorxAddChronoItem(BYTE slot, int itemNumber, int workoutNumber, int kind, int laps,
                               double start, int lapNumber, int hours, int minutes, int seconds,
                               int hundredths);
LORX_API int LorxAddTimerItem(BYTE slot, int ordinal, char* label, int labelLength, int hours,
                              int minutes, int seconds, uint32_t setting1, int setting2,
                              int setting3);
LORX_API int LorxAddIntTimerItem(BYTE slot, int ordinal, char* label, int labelLength, int hours,
                                 int minutes, int seconds, uint32_t setting1, int setting2,
                                 int setting3);
LORX_API int LorxAddAlarmItem(BYTE slot, int ordinal, char* message, int messageLength,
                              int code1, int code2, int hour, int minute, uint32_t extra1,
                              uint32_t extra2);
LORX_API int LorxAddDatebookItem(BYTE slot, int ordinal, char* message, int messageLength,
                                 double date, int kind, int code2, int code3, double extra1,
                                 double extra2);
LORX_API int LorxAddNoteItem(BYTE slot, int ordinal, char* text, int textLength, int orderFlag);
LORX_API int LorxAddOptionItem(BYTE slot, uint32_t nightMode, uint32_t nightModeAuto,
                               int nightOnMinute, int nightOnHour, int nightOffMinute,
                               int nightOffHour, int backlight, uint32_t chime,
                               uint32_t chimeAuto, int chimeOnHour, int chimeOffHour,
                               uint32_t buttonBeep, int charset, char* password,
                               uint32_t passwordLength, uint32_t reserved);
LORX_API int LorxAddOccasionItem(BYTE slot, int ordinal, char* text, int textLength, double date,
                                 int recurring, int type, uint32_t ignoreYear, double extra);
LORX_API int LorxAddContactItem(BYTE slot, int ordinal, char* name, int nameLength, char* label,
                                int labelLength, char* number, int numberLength, int flags);
LORX_API int LorxAddScheduleItem(BYTE slot, int group, char* name, int nameLength,
                                 char* shortName, int shortNameLength, uint32_t setType,
                                 int entryNumber, char* text, int textLength, double date,
                                 int dayOfWeek);
LORX_API int LorxAddSoundItem(BYTE slot, int index, int length, const BYTE* bytes);

/* Typed getters (cursor as LorxGetItem). Null outputs are skipped. Results as
 * LorxGetItem. */
LORX_API int LorxGetChronoItem(BYTE slot, int* itemNumber, int* workoutNumber, int* kind,
                               int* laps, double* start, int* lapNumber, int* hours,
                               int* minutes, int* seconds, int* hundredths, int* spare,
                               int cursor);
/* *message must point to a buffer of at least LORX_TEXT_MAX + 1 bytes: the text is
 * copied into it (NUL-terminated); a null buffer answers LORX_OUT_OF_MEMORY. */
LORX_API int LorxGetAlarmItem(BYTE slot, int16_t* ordinal, char** message, int* code1,
                              int* code2, char* hour, char* minute, double* extra,
                              int* modified, int cursor);
/* As LorxGetAlarmItem. */
LORX_API int LorxGetDatebookItem(BYTE slot, int* ordinal, char** message, double* date,
                                 int* kind, int* code2, int* code3, double* extra1,
                                 double* extra2, int* modified, int cursor);
/* Copies the text's characters into *text without a terminator (clear the buffer,
 * of at least LORX_TEXT_MAX bytes, first); a null buffer answers LORX_OUT_OF_MEMORY. */
LORX_API int LorxGetNoteItem(BYTE slot, int* ordinal, char** text, int* orderFlag,
                             int* modified, int cursor);

/* ------------------------------------------------------------- applications */

/* Takes the first free directory entry. LORX_OK; LORX_BAD_ARGUMENT when the directory
 * is full, the slot is above 13, the type is 0xFF or the name is null. Type 1 only. */
LORX_API int LorxAddApp(BYTE type, BYTE slot, int password, const char* name);
/* As LorxAddApp, with a Bandlet's parameter (at most 28 bytes), code and database
 * images. LORX_BLOCK_TOO_LONG for an image above 31424 bytes; LORX_BAD_ARGUMENT as
 * LorxAddApp, for a longer parameter, a null image with a length, or an image whose
 * own size (its first word) exceeds the length given. Type 1 only. */
LORX_API int LorxAddAppExt(BYTE type, BYTE slot, int password, const char* name,
                           const BYTE* par, BYTE parLength, const BYTE* code, WORD codeLength,
                           const BYTE* db, WORD dbLength);
/* Frees the directory and empties every item list and the periodic task. LORX_OK.
 * Type 1 only. */
LORX_API int LorxRemoveAllApps(void);

/* Length 0: nothing, LORX_OK. Above 0x7F00: LORX_BLOCK_TOO_LONG; a null image:
 * LORX_BAD_ARGUMENT. A second task replaces the first. */
LORX_API int LorxAddPeriodicTask(WORD length, const BYTE* image);
/* LORX_OK. */
LORX_API int LorxRemovePeriodicTask(void);

/* ------------------------------------------------------ binary data, packets */

/* type 0 system area (at most 2048 bytes, else LORX_BLOCK_TOO_LONG; address up to
 * 0xFFFF), 1 data area (address and length at most 0x7F00). LORX_OK; LORX_BAD_ARGUMENT
 * for any other type, address or length, or null data. */
LORX_API int LorxAddBinaryData(BYTE type, int32_t address, int32_t length, const BYTE* data);
/* Queues a block to read: type 0 or 1, address up to 0xFFFF, length 1 to 0x7F00.
 * LORX_OK; LORX_BAD_ARGUMENT otherwise. */
LORX_API int LorxRequestBinaryData(BYTE type, int32_t address, int32_t length);
/* Copies the first requested block of that type and address whose length is at most
 * size. LORX_OK; LORX_BAD_ARGUMENT when there is none or the buffer is null. */
LORX_API int LorxGetBinaryData(BYTE type, int32_t address, int32_t size, BYTE* buffer);
/* Each empties its queue. LORX_OK. */
LORX_API int LorxRemoveAllBinaryData(void);
LORX_API int LorxRemoveAllRequestBinaryData(void);
LORX_API int LorxRemoveAllBinaryIntData(void);
/* The first byte is the packet's length, counting itself. LORX_OK; LORX_EMPTY_PACKET
 * for length 0; LORX_BAD_ARGUMENT for a null packet. */
LORX_API int LorxAddPacket(const BYTE* packet);
/* LORX_OK. */
LORX_API int LorxRemoveAllPackets(void);

/* ---------------------------------------------------------------- databases */

/* Reads the Bandlet database (or chronograph database) read back by the last read,
 * at most *size bytes; stores the number read in *size. LORX_OK; LORX_IMAGE_MISSING
 * when there is none; LORX_BAD_ARGUMENT for a null size, or a null buffer with a
 * size. */
LORX_API int LorxGetBandletDB(int index, uint32_t* size, BYTE* buffer);
LORX_API int LorxGetChronoDB(int index, uint32_t* size, BYTE* buffer);
/* Writes a chronograph database for the next download. LORX_OK; LORX_WRITE_FAILED
 * when it cannot be written; LORX_BAD_ARGUMENT for a negative size or null data with
 * a size. */
LORX_API int LorxSetChronoDB(int index, int size, const BYTE* data);

/* --------------------------------------------------- not supported by type 1 */

/* Not supported: LORX_NOT_SUPPORTED. */
LORX_API int LorxAddMelody(unsigned short length, unsigned char* tune);
LORX_API int LorxReleaseMelody(void);
LORX_API int LorxReleaseChrono(void);

/* ------------------------------------------------------------------ utility */

/* A tone of frequency Hz for duration ms (0 or 65535 Hz: silence for the duration;
 * 1..37 and 32767..65534 Hz: nothing). Always 1. */
LORX_API int LorxBeep(int frequency, int duration);
/* Not a LorxResult: the negated 8-bit sum of the bytes; its low byte makes the bytes
 * sum to 0. */
LORX_API int LorxCalculateChecksum(const BYTE* data, WORD length);
/* Not a LorxResult: 1 when the bytes sum to 0 modulo 256, else 0. */
LORX_API int LorxVerifyChecksum(const BYTE* data, WORD length);

#ifdef __cplusplus
}
#endif

#endif /* LORX_H */
