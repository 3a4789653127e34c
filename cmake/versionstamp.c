/* The version stamp every binary of the system carries, read by
 * CLingua::GetVersionValue without loading the binary: "name=value" texts, each
 * ending in NUL, in the ELF section ".pendix_version". */
#ifndef PENDIX_VERSION
#define PENDIX_VERSION "1.0.0.0"
#endif

__attribute__((section(".pendix_version"), used, aligned(1)))
static const char pendix_version_stamp[] =
    "FileVersion=" PENDIX_VERSION "\0"
    "ProductVersion=" PENDIX_VERSION;
