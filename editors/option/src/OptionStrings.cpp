/*
 * Keeps the wording of the options dialog in five languages and hands out one text for an id and a
 * language offset. The texts are written as UTF-8, one block per language, into a single table
 * that is built on the first request and only read after that. text() looks a text up and returns
 * its bytes, and qtext() runs the same lookup and decodes those bytes as Windows-1252 into a
 * QString. Both go through the same table, so a wording is changed in one place for both kinds of
 * caller.
 */
#include "OptionStrings.h"

#include <platform/codec.h>
#include <platform/strings.h>

#include <QString>

namespace option {

namespace { namespace PX_UNIT_ID {

// Hands out the one shared table by const reference. The reference stays valid until static
// objects are destroyed at exit, so callers need not copy the table, and they cannot add rows to
// it.
const px::StringTable& table() {
    // The lambda runs once, on the first call. C++ makes the initialisation of a local static
    // thread-safe, so two first callers cannot both fill the table.
    static const px::StringTable t = [] {
        px::StringTable s;
        // Block 0 is English, the language found at offset 0. Each block lists the same 24 ids in
        // the order of StringId, which makes a forgotten translation easy to spot. An & marks the
        // next letter as the shortcut key, so "O&n" answers to Alt+N. The blank at the end of
        // IDS_NO_SOUNDS_MODULE belongs to the text, and a test compares it exactly.
        s.addUtf8(0, {{IDS_TAB_NIGHT, "Night-Mode"},
                      {IDS_TAB_PASSWORD, "Password"},
                      {IDS_TAB_SOUNDS, "Sounds"},
                      {IDS_TAB_OTHER, "Other"},
                      {IDS_NO_SOUNDS_MODULE, "The mode setting dialog could not be loaded. "},
                      {IDS_PROTECTED_MODES, "Password p&rotected modes"},
                      {IDS_PASSWORD, "&Password (two characters):"},
                      {IDS_CHIME_STATUS, "&Hourly Chime status:"},
                      {IDS_CHIME_ON, "Hourly Chime O&n Time:"},
                      {IDS_CHIME_OFF, "Hourly Chime O&ff Time:"},
                      {IDS_BUTTON_BEEP, "&Button Beep"},
                      {IDS_SELECT_SOUND_SET, "&Select Sound Set"},
                      {IDS_NIGHT_STATUS, "Ni&ght-Mode status:"},
                      {IDS_NIGHT_ON, "Night-Mode O&n Time:"},
                      {IDS_NIGHT_OFF, "Night-Mode O&ff Time:"},
                      {IDS_HOLD, "N&umber of seconds to hold LUMIRAY for Night-Mode:"},
                      {IDS_INTERNATIONAL, "&International character set"},
                      {IDS_OK, "OK"},
                      {IDS_HELP, "Help"},
                      {IDS_CANCEL, "Cancel"},
                      {IDS_DISABLED, "Disabled"},
                      {IDS_OFF, "Off"},
                      {IDS_ON, "On"},
                      {IDS_AUTO, "Auto"}});
        // French. Accented letters are typed directly, so the file must stay UTF-8 encoded. They
        // must also exist in Windows-1252, because qtext() decodes from that code page.
        s.addUtf8(1, {{IDS_TAB_NIGHT, "Mode Nuit"},
                      {IDS_TAB_PASSWORD, "Mot de passe"},
                      {IDS_TAB_SOUNDS, "Sons"},
                      {IDS_TAB_OTHER, "Autres"},
                      {IDS_NO_SOUNDS_MODULE, "La boîte de dialogue de réglage du mode n'a pas pu être chargée. "},
                      {IDS_PROTECTED_MODES, "Modes p&rotégés par mot de passe"},
                      {IDS_PASSWORD, "Mot de &passe (deux caractères) :"},
                      {IDS_CHIME_STATUS, "État du &carillon horaire :"},
                      {IDS_CHIME_ON, "&Début du carillon horaire :"},
                      {IDS_CHIME_OFF, "&Fin du carillon horaire :"},
                      {IDS_BUTTON_BEEP, "&Bip des boutons"},
                      {IDS_SELECT_SOUND_SET, "&Choisir le jeu de sons"},
                      {IDS_NIGHT_STATUS, "État du mode &Nuit :"},
                      {IDS_NIGHT_ON, "D&ébut du mode Nuit :"},
                      {IDS_NIGHT_OFF, "F&in du mode Nuit :"},
                      {IDS_HOLD, "No&mbre de secondes d'éclairage LUMIRAY en mode Nuit :"},
                      {IDS_INTERNATIONAL, "Jeu de caractères &international"},
                      {IDS_OK, "OK"},
                      {IDS_HELP, "Aide"},
                      {IDS_CANCEL, "Annuler"},
                      {IDS_DISABLED, "Désactivé"},
                      {IDS_OFF, "Arrêt"},
                      {IDS_ON, "Marche"},
                      {IDS_AUTO, "Auto"}});
        // Spanish. The block number is the third of the plain numbers 0 to 4, while the dialog
        // tests pass offsets in steps of 1000, here 2000.
        s.addUtf8(2, {{IDS_TAB_NIGHT, "Modo nocturno"},
                      {IDS_TAB_PASSWORD, "Contraseña"},
                      {IDS_TAB_SOUNDS, "Sonidos"},
                      {IDS_TAB_OTHER, "Otros"},
                      {IDS_NO_SOUNDS_MODULE, "No se pudo cargar el cuadro de diálogo de ajustes del modo. "},
                      {IDS_PROTECTED_MODES, "Modos p&rotegidos con contraseña"},
                      {IDS_PASSWORD, "&Contraseña (dos caracteres):"},
                      {IDS_CHIME_STATUS, "Estado de la &señal horaria:"},
                      {IDS_CHIME_ON, "&Inicio de la señal horaria:"},
                      {IDS_CHIME_OFF, "&Fin de la señal horaria:"},
                      {IDS_BUTTON_BEEP, "Pitido de &botones"},
                      {IDS_SELECT_SOUND_SET, "&Elegir juego de sonidos"},
                      {IDS_NIGHT_STATUS, "Estado del modo &nocturno:"},
                      {IDS_NIGHT_ON, "I&nicio del modo nocturno:"},
                      {IDS_NIGHT_OFF, "Fi&n del modo nocturno:"},
                      {IDS_HOLD, "Se&gundos de luz LUMIRAY en modo nocturno:"},
                      {IDS_INTERNATIONAL, "Juego de caracteres &internacional"},
                      {IDS_OK, "Aceptar"},
                      {IDS_HELP, "Ayuda"},
                      {IDS_CANCEL, "Cancelar"},
                      {IDS_DISABLED, "Desactivado"},
                      {IDS_OFF, "Apagado"},
                      {IDS_ON, "Encendido"},
                      {IDS_AUTO, "Auto"}});
        // German. Its labels tend to run long, and a longer wording has to fit its control at 9,
        // 10 and 11 points, which the dialog tests check for each language.
        s.addUtf8(3, {{IDS_TAB_NIGHT, "Nachtmodus"},
                      {IDS_TAB_PASSWORD, "Kennwort"},
                      {IDS_TAB_SOUNDS, "Töne"},
                      {IDS_TAB_OTHER, "Sonstiges"},
                      {IDS_NO_SOUNDS_MODULE, "Das Dialogfeld für die Moduseinstellungen konnte nicht geladen werden. "},
                      {IDS_PROTECTED_MODES, "Kennwortgeschützte Mo&di"},
                      {IDS_PASSWORD, "&Kennwort (zwei Zeichen):"},
                      {IDS_CHIME_STATUS, "Status des &Stundensignals:"},
                      {IDS_CHIME_ON, "Stundensignal &ein um:"},
                      {IDS_CHIME_OFF, "Stundensignal a&us um:"},
                      {IDS_BUTTON_BEEP, "&Tastenton"},
                      {IDS_SELECT_SOUND_SET, "Tonsatz &wählen"},
                      {IDS_NIGHT_STATUS, "Status des &Nachtmodus:"},
                      {IDS_NIGHT_ON, "Nachtmodus e&in um:"},
                      {IDS_NIGHT_OFF, "Nachtmodus aus u&m:"},
                      {IDS_HOLD, "Sekunden LUMIRAY-Beleuchtung im Nachtmodus:"},
                      {IDS_INTERNATIONAL, "&Internationaler Zeichensatz"},
                      {IDS_OK, "OK"},
                      {IDS_HELP, "Hilfe"},
                      {IDS_CANCEL, "Abbrechen"},
                      {IDS_DISABLED, "Deaktiviert"},
                      {IDS_OFF, "Aus"},
                      {IDS_ON, "Ein"},
                      {IDS_AUTO, "Auto"}});
        // Italian. Words that equal the English ones, such as "Password", "OK" and "Auto", are
        // entered again, so the block is complete without leaning on block 0.
        s.addUtf8(4, {{IDS_TAB_NIGHT, "Modalità notte"},
                      {IDS_TAB_PASSWORD, "Password"},
                      {IDS_TAB_SOUNDS, "Suoni"},
                      {IDS_TAB_OTHER, "Altro"},
                      {IDS_NO_SOUNDS_MODULE, "Impossibile caricare la finestra di impostazione della modalità. "},
                      {IDS_PROTECTED_MODES, "Modalità p&rotette da password"},
                      {IDS_PASSWORD, "&Password (due caratteri):"},
                      {IDS_CHIME_STATUS, "Stato del segnale &orario:"},
                      {IDS_CHIME_ON, "&Inizio del segnale orario:"},
                      {IDS_CHIME_OFF, "&Fine del segnale orario:"},
                      {IDS_BUTTON_BEEP, "&Bip dei pulsanti"},
                      {IDS_SELECT_SOUND_SET, "&Scegli set di suoni"},
                      {IDS_NIGHT_STATUS, "Stato della modalità &notte:"},
                      {IDS_NIGHT_ON, "Ini&zio della modalità notte:"},
                      {IDS_NIGHT_OFF, "Fin&e della modalità notte:"},
                      {IDS_HOLD, "Se&condi di luce LUMIRAY in modalità notte:"},
                      {IDS_INTERNATIONAL, "Set di caratteri in&ternazionale"},
                      {IDS_OK, "OK"},
                      {IDS_HELP, "Guida"},
                      {IDS_CANCEL, "Annulla"},
                      {IDS_DISABLED, "Disattivato"},
                      {IDS_OFF, "Spento"},
                      {IDS_ON, "Acceso"},
                      {IDS_AUTO, "Auto"}});
        // Returned by value to initialise the static above, after which the table is const.
        return s;
    }();
    return t;
}

}}  // namespace

// Returns a copy of the text as Windows-1252 bytes, with any & still in it. The offset is passed
// on as it comes, without a check or conversion here.
std::string text(int id, int languageOffset) { return PX_UNIT_ID::table().get(id, languageOffset); }
// For Qt widgets and messages. Decoding with the matching code page matters: read as UTF-8, the
// single byte for é in "Arrêt"-like words would not form a valid character.
QString qtext(int id, int languageOffset) { return px::cp1252::toQString(text(id, languageOffset)); }

}  // namespace option
