/*
 * Holds the module's captions in five languages and looks them up by id and language offset. The
 * table is built from UTF-8 text on the first lookup and shared from then on; text gives the entry
 * as bytes, and qtext decodes those as Windows-1252 for the widgets.
 */
#include "SoundsStrings.h"

#include <platform/codec.h>
#include <platform/strings.h>

#include <QString>

namespace sounds {

namespace { namespace PX_UNIT_ID {

const px::StringTable& table() {
    // A local static is built once, even if threads race for the first call, so the returned
    // reference stays good until the program ends.
    static const px::StringTable t = [] {
        px::StringTable s;
        // The number before each list is the language, 0 to 4; callers pass an offset instead,
        // 1000 for language 1. An & marks a button's access key. Stop and Play caption the same
        // button in turn, so their letters need not differ from each other.
        s.addUtf8(0, {{IDS_NO_SOUND_FILES, "No sound files are present."},
                      {IDS_STOP, "&Stop"},
                      {IDS_PLAY, "&Play"},
                      {IDS_PREVIEW_HINT, "To preview, select sound and choose Play"},
                      {IDS_TITLE, "Sound Set"},
                      {IDS_OK, "OK"},
                      {IDS_HELP, "Help"},
                      {IDS_CANCEL, "Cancel"}});
        s.addUtf8(1, {{IDS_NO_SOUND_FILES, "Aucun fichier de sons n'est présent."},
                      {IDS_STOP, "&Arrêter"},
                      {IDS_PLAY, "&Écouter"},
                      {IDS_PREVIEW_HINT, "Pour écouter, sélectionnez un son et choisissez Écouter"},
                      {IDS_TITLE, "Jeu de sons"},
                      {IDS_OK, "OK"},
                      {IDS_HELP, "Aide"},
                      {IDS_CANCEL, "Annuler"}});
        s.addUtf8(2, {{IDS_NO_SOUND_FILES, "No hay archivos de sonido."},
                      {IDS_STOP, "&Detener"},
                      {IDS_PLAY, "&Reproducir"},
                      {IDS_PREVIEW_HINT, "Para escuchar, seleccione un sonido y elija Reproducir"},
                      {IDS_TITLE, "Juego de sonidos"},
                      {IDS_OK, "Aceptar"},
                      {IDS_HELP, "Ayuda"},
                      {IDS_CANCEL, "Cancelar"}});
        s.addUtf8(3, {{IDS_NO_SOUND_FILES, "Es sind keine Tondateien vorhanden."},
                      {IDS_STOP, "&Stopp"},
                      {IDS_PLAY, "&Abspielen"},
                      {IDS_PREVIEW_HINT, "Zum Anhören einen Ton wählen und Abspielen klicken"},
                      {IDS_TITLE, "Tonsatz"},
                      {IDS_OK, "OK"},
                      {IDS_HELP, "Hilfe"},
                      {IDS_CANCEL, "Abbrechen"}});
        s.addUtf8(4, {{IDS_NO_SOUND_FILES, "Non sono presenti file di suoni."},
                      {IDS_STOP, "&Interrompi"},
                      {IDS_PLAY, "&Riproduci"},
                      {IDS_PREVIEW_HINT, "Per ascoltare, selezionare un suono e scegliere Riproduci"},
                      {IDS_TITLE, "Set di suoni"},
                      {IDS_OK, "OK"},
                      {IDS_HELP, "Guida"},
                      {IDS_CANCEL, "Annulla"}});
        return s;
    }();
    return t;
}

}}  // namespace

// Both functions need the same id and offset; only the string type differs.
std::string text(int id, int languageOffset) { return PX_UNIT_ID::table().get(id, languageOffset); }
QString qtext(int id, int languageOffset) { return px::cp1252::toQString(text(id, languageOffset)); }

}  // namespace sounds
