/*
 * Keeps the plug-in's texts for five languages and looks one up by id and language offset. The
 * table is filled from UTF-8 literals, one block per language, at the first lookup, and each later
 * lookup reads that same table. The blocks are numbered 0 to 4 while callers pass the offset in
 * thousands, so block 3, German, answers to offset 3000.
 */
#include "ZonedialStrings.h"

#include <platform/strings.h>

namespace zonedial {

namespace { namespace PX_UNIT_ID {

// Each of the five blocks lists the same 20 ids. A new text needs its id in the enum and a row in
// each block, since a language without the row shows the English text.
px::StringTable makeTable() {
    px::StringTable t;
    // English, the block that a missing translation falls back to. The & marks the shortcut
    // letter: the menu says "Reset &All" because "&Reset" beside it already takes R, while the
    // button has its own id and can use R. The %s in IDS_SAVE_FAILED has to stay in every
    // translation as the place for the inserted detail.
    t.addUtf8(0, {
        {IDS_CAPTION, "World Time"},
        {IDS_COL_NAME, "Time Zone Name"},
        {IDS_COL_DST, "In DST"},
        {IDS_COL_TIME, "Time"},
        {IDS_COL_DATE, "Date"},
        {IDS_YES, "Yes"},
        {IDS_NO, "No"},
        {IDS_IN_DST, "&Currently in Daylight Saving Time"},
        {IDS_MENU_EDIT, "&Edit"},
        {IDS_MENU_RESET, "&Reset"},
        {IDS_MENU_RESET_ALL, "Reset &All"},
        {IDS_SELECT, "&Select the locations you wish to represent the 24 time zones."},
        {IDS_CANCEL, "Cancel"},
        {IDS_OK, "OK"},
        {IDS_EDIT, "&Edit"},
        {IDS_RESET_ALL, "&Reset All"},
        {IDS_INCLUDE, "&Include country in time zone name in watch."},
        {IDS_DETAILS_NAME, "&Time Zone Name"},
        {IDS_DETAILS_CAPTION, "Time Zone Details"},
        {IDS_SAVE_FAILED, "The world time settings could not be saved.\n%s"},
    });
    // Menu entry and button can both read "&Tout rétablir" here, as T does not clash with the R of
    // "&Rétablir".
    t.addUtf8(1, {
        {IDS_CAPTION, "Heure mondiale"},
        {IDS_COL_NAME, "Nom du fuseau horaire"},
        {IDS_COL_DST, "Heure d'été"},
        {IDS_COL_TIME, "Heure"},
        {IDS_COL_DATE, "Date"},
        {IDS_YES, "Oui"},
        {IDS_NO, "Non"},
        {IDS_IN_DST, "&Actuellement à l'heure d'été"},
        {IDS_MENU_EDIT, "&Modifier"},
        {IDS_MENU_RESET, "&Rétablir"},
        {IDS_MENU_RESET_ALL, "&Tout rétablir"},
        {IDS_SELECT, "&Sélectionnez les lieux qui représenteront les 24 fuseaux horaires."},
        {IDS_CANCEL, "Annuler"},
        {IDS_OK, "OK"},
        {IDS_EDIT, "&Modifier"},
        {IDS_RESET_ALL, "&Tout rétablir"},
        {IDS_INCLUDE, "&Inclure le pays dans le nom du fuseau sur la montre."},
        {IDS_DETAILS_NAME, "&Nom du fuseau horaire"},
        {IDS_DETAILS_CAPTION, "Détails du fuseau horaire"},
        {IDS_SAVE_FAILED, "Les réglages de l'heure mondiale n'ont pas pu être enregistrés.\n%s"},
    });
    t.addUtf8(2, {
        {IDS_CAPTION, "Hora mundial"},
        {IDS_COL_NAME, "Nombre de la zona horaria"},
        {IDS_COL_DST, "Horario de verano"},
        {IDS_COL_TIME, "Hora"},
        {IDS_COL_DATE, "Fecha"},
        {IDS_YES, "Sí"},
        {IDS_NO, "No"},
        {IDS_IN_DST, "&Actualmente en horario de verano"},
        {IDS_MENU_EDIT, "&Editar"},
        {IDS_MENU_RESET, "&Restablecer"},
        {IDS_MENU_RESET_ALL, "Restablecer &todo"},
        {IDS_SELECT, "&Seleccione los lugares que representarán las 24 zonas horarias."},
        {IDS_CANCEL, "Cancelar"},
        {IDS_OK, "Aceptar"},
        {IDS_EDIT, "&Editar"},
        {IDS_RESET_ALL, "&Restablecer todo"},
        {IDS_INCLUDE, "&Incluir el país en el nombre de la zona en el reloj."},
        {IDS_DETAILS_NAME, "&Nombre de la zona horaria"},
        {IDS_DETAILS_CAPTION, "Detalles de la zona horaria"},
        {IDS_SAVE_FAILED, "No se pudo guardar la configuración de la hora mundial.\n%s"},
    });
    // Ids count from the language's offset: IDS_OK is 121, so the German one stands at 3121.
    t.addUtf8(3, {
        {IDS_CAPTION, "Weltzeit"},
        {IDS_COL_NAME, "Name der Zeitzone"},
        {IDS_COL_DST, "Sommerzeit"},
        {IDS_COL_TIME, "Uhrzeit"},
        {IDS_COL_DATE, "Datum"},
        {IDS_YES, "Ja"},
        {IDS_NO, "Nein"},
        {IDS_IN_DST, "&Derzeit gilt die Sommerzeit"},
        {IDS_MENU_EDIT, "&Bearbeiten"},
        {IDS_MENU_RESET, "&Zurücksetzen"},
        {IDS_MENU_RESET_ALL, "&Alle zurücksetzen"},
        {IDS_SELECT, "&Wählen Sie die Orte, die die 24 Zeitzonen darstellen sollen."},
        {IDS_CANCEL, "Abbrechen"},
        {IDS_OK, "OK"},
        {IDS_EDIT, "&Bearbeiten"},
        {IDS_RESET_ALL, "&Alle zurücksetzen"},
        {IDS_INCLUDE, "&Land im Namen der Zeitzone auf der Uhr anzeigen."},
        {IDS_DETAILS_NAME, "&Name der Zeitzone"},
        {IDS_DETAILS_CAPTION, "Details der Zeitzone"},
        {IDS_SAVE_FAILED, "Die Weltzeit-Einstellungen konnten nicht gespeichert werden.\n%s"},
    });
    // A further language would be block 5 at offset 5000, and the dialog test's loop over five
    // languages would have to grow with it.
    t.addUtf8(4, {
        {IDS_CAPTION, "Ora mondiale"},
        {IDS_COL_NAME, "Nome del fuso orario"},
        {IDS_COL_DST, "Ora legale"},
        {IDS_COL_TIME, "Ora"},
        {IDS_COL_DATE, "Data"},
        {IDS_YES, "Sì"},
        {IDS_NO, "No"},
        {IDS_IN_DST, "&Attualmente in ora legale"},
        {IDS_MENU_EDIT, "&Modifica"},
        {IDS_MENU_RESET, "&Ripristina"},
        {IDS_MENU_RESET_ALL, "Ripristina &tutto"},
        {IDS_SELECT, "&Selezionare le località che rappresenteranno i 24 fusi orari."},
        {IDS_CANCEL, "Annulla"},
        {IDS_OK, "OK"},
        {IDS_EDIT, "&Modifica"},
        {IDS_RESET_ALL, "&Ripristina tutto"},
        {IDS_INCLUDE, "&Includere il paese nel nome del fuso sull'orologio."},
        {IDS_DETAILS_NAME, "&Nome del fuso orario"},
        {IDS_DETAILS_CAPTION, "Dettagli del fuso orario"},
        {IDS_SAVE_FAILED, "Impossibile salvare le impostazioni dell'ora mondiale.\n%s"},
    });
    return t;
}

}}  // namespace

// languageOffset is the offset itself and not the block number: text(IDS_YES, 3000) gives "Ja".
std::string text(int id, int languageOffset) {
    // A function-local static is initialised once, at the first call, even if several threads
    // arrive together, and so does not depend on the order in which the globals of other files are
    // set up.
    static const px::StringTable table = PX_UNIT_ID::makeTable();
    return table.get(id, languageOffset);
}

}  // namespace zonedial
