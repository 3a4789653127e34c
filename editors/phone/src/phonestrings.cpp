// The contacts dialog's and the phone-number details dialog's texts, in the five
// languages at their offsets, beside the family's texts in the module's one table.
#include "phone/phonestrings.h"

#include "phone/contactfamily.h"

namespace phone {

namespace { namespace PX_UNIT_ID {

// Fills t one language at a time: offset 0 is English, 1 French, 2 Spanish, 3 German and 4
// Italian. Both table builders below call this, so a text added here reaches both tables. A new id
// needs an entry in all five blocks, as the present ones have, except the separator words 50055 to
// 50061, which stand only under offset 0.
void addDialogStrings(px::StringTable& t) {
    // In menu and label texts, & marks the next letter as the keyboard mnemonic and \t divides the
    // label from the shortcut shown beside it. Entries 50162 to 50170 use nine different letters
    // here: N, D, S, A, E, M, I, P and C. Send None takes E, for instance, while Save holds S, so
    // check the neighbouring entries before moving an &.
    t.addUtf8(0, {
        {50003, "Home"}, {50004, "Home Fax"}, {50005, "Pager"}, {50006, "Work"},
        {50007, "Work 2"}, {50008, "Work Fax"},
        {50029, "<none>"},
        {50037, "Contact data has changed.\nDo you want to save it?"},
        // The separator words of a phone number are the same in every language, so a
        // number keeps its extension whatever language reads it.
        {50055, " PIN"}, {50056, "PIN"}, {50057, "ext"}, {50058, "Ext"}, {50059, "x"},
        {50060, "ext."}, {50061, "Ext."},
        {50077, "Delete"}, {50078, "New"}, {50082, "Paste"}, {50083, "Copy"},
        {50087, "Contact Help"},
        {50097, "&Phone Number"}, {50098, "&Extension"},
        {50120, "&Details"}, {50121, "Save"},
        {50137, "Send"}, {50139, "Send"}, {50140, "Copy"}, {50141, "Paste"}, {50142, "Delete"},
        {50144, "Sort by: Send"}, {50145, "Sort by: Name"},
        {50151, "Do Not Send"},
        {50152, "Are you sure that you want to delete the selected items?"},
        {50160, "Last Name, First Name"},
        {50161, "&File"}, {50162, "&New\tCtrl+N"}, {50163, "&Delete\tDel"},
        {50164, "&Save\tCtrl+S"}, {50165, "Send &All"}, {50166, "S&end None"},
        {50167, "Auto I&mport"}, {50168, "&Import..."}, {50169, "Ex&port..."},
        {50170, "&Close\tAlt+F4"}, {50171, "&Edit"}, {50172, "&Copy\tCtrl+C"},
        {50173, "&Paste\tCtrl+V"}, {50174, "&Help"}, {50175, "&Contact  Help\tF1"},
        {50176, "<No Type>"}, {50177, "Assistant"}, {50178, "Callback"}, {50179, "Car"},
        {50180, "Cellular"}, {50181, "Company"}, {50182, "Fax"}, {50183, "Home 2"},
        {50184, "ISDN"}, {50185, "Primary"}, {50186, "Radio"}, {50187, "Telex"},
        {50188, "TTY/TDD"},
        {50200, "Contact Details"}, {50201, "&Name"}, {50203, "E&mail"},
        {50204, "A&ppend To Name"}, {50205, "&Address or Additional Information"},
        {50206, "&Send"}, {50207, "Phone &Type"},
        {kPinLabel, "P&IN"}, {kServiceProvider, "&Service Provider"},
    });
    // 50137 and 50139 are both "Send" in English but differ here, the noun "Envoi" and the verb
    // "Envoyer", so the two ids can't be merged. The accented letters sit in plain narrow
    // literals, so the file must be saved and compiled as UTF-8 for them to arrive intact.
    t.addUtf8(1, {
        {50003, "Domicile"}, {50004, "Fax domicile"}, {50005, "Récepteur"}, {50006, "Bureau"},
        {50007, "Bureau 2"}, {50008, "Fax bureau"},
        {50029, "<aucun>"},
        {50037, "Les données des contacts ont changé.\nVoulez-vous les enregistrer ?"},
        {50077, "Supprimer"}, {50078, "Nouveau"}, {50082, "Coller"}, {50083, "Copier"},
        {50087, "Aide Contacts"},
        {50097, "N° de &téléphone"}, {50098, "&Poste"},
        {50120, "&Détails"}, {50121, "Enregistrer"},
        {50137, "Envoi"}, {50139, "Envoyer"}, {50140, "Copier"}, {50141, "Coller"},
        {50142, "Supprimer"},
        {50144, "Trier par : Envoi"}, {50145, "Trier par : Nom"},
        {50151, "Ne pas envoyer"},
        {50152, "Voulez-vous vraiment supprimer les éléments sélectionnés ?"},
        {50160, "Nom, Prénom"},
        {50161, "&Fichier"}, {50162, "&Nouveau\tCtrl+N"}, {50163, "&Supprimer\tSuppr"},
        {50164, "&Enregistrer\tCtrl+S"}, {50165, "&Tout envoyer"}, {50166, "N'&envoyer aucun"},
        {50167, "I&mportation automatique"}, {50168, "&Importer..."}, {50169, "Ex&porter..."},
        {50170, "&Fermer\tAlt+F4"}, {50171, "&Edition"}, {50172, "&Copier\tCtrl+C"},
        {50173, "Co&ller\tCtrl+V"}, {50174, "&Aide"}, {50175, "&Aide Contacts\tF1"},
        {50176, "<Aucun type>"}, {50177, "Assistant"}, {50178, "Rappel"}, {50179, "Voiture"},
        {50180, "Portable"}, {50181, "Société"}, {50182, "Fax"}, {50183, "Domicile 2"},
        {50184, "RNIS"}, {50185, "Principal"}, {50186, "Radio"}, {50187, "Télex"},
        {50188, "ATS/ATME"},
        {50200, "Détails du contact"}, {50201, "&Nom"}, {50203, "E-&mail"},
        {50204, "A&jouter au nom"}, {50205, "&Adresse ou informations complémentaires"},
        {50206, "&Envoi"}, {50207, "&Type"},
        {kPinLabel, "&Code PIN"}, {kServiceProvider, "&Opérateur"},
    });
    // Mnemonics follow the translated words, not the English letters: the menu titles 50161, 50171
    // and 50174 take A, E and Y, since "Archivo" already holds the A that "Ayuda" begins with.
    t.addUtf8(2, {
        {50003, "Casa"}, {50004, "Fax casa"}, {50005, "Buscapersonas"}, {50006, "Trabajo"},
        {50007, "Trabajo 2"}, {50008, "Fax trabajo"},
        {50029, "<ninguno>"},
        {50037, "Los datos de los contactos han cambiado.\n¿Desea guardarlos?"},
        {50077, "Eliminar"}, {50078, "Nuevo"}, {50082, "Pegar"}, {50083, "Copiar"},
        {50087, "Ayuda de contactos"},
        {50097, "N.º de &teléfono"}, {50098, "&Extensión"},
        {50120, "&Detalles"}, {50121, "Guardar"},
        {50137, "Enviar"}, {50139, "Enviar"}, {50140, "Copiar"}, {50141, "Pegar"},
        {50142, "Eliminar"},
        {50144, "Ordenar por: Enviar"}, {50145, "Ordenar por: Nombre"},
        {50151, "No enviar"},
        {50152, "¿Seguro que desea eliminar los elementos seleccionados?"},
        {50160, "Apellido, Nombre"},
        {50161, "&Archivo"}, {50162, "&Nuevo\tCtrl+N"}, {50163, "&Eliminar\tSupr"},
        {50164, "&Guardar\tCtrl+S"}, {50165, "Enviar &todos"}, {50166, "No e&nviar ninguno"},
        {50167, "I&mportación automática"}, {50168, "&Importar..."}, {50169, "Ex&portar..."},
        {50170, "&Cerrar\tAlt+F4"}, {50171, "&Edición"}, {50172, "&Copiar\tCtrl+C"},
        {50173, "&Pegar\tCtrl+V"}, {50174, "A&yuda"}, {50175, "Ayuda de &contactos\tF1"},
        {50176, "<Sin tipo>"}, {50177, "Asistente"}, {50178, "Devolución"}, {50179, "Coche"},
        {50180, "Móvil"}, {50181, "Empresa"}, {50182, "Fax"}, {50183, "Casa 2"},
        {50184, "RDSI"}, {50185, "Principal"}, {50186, "Radio"}, {50187, "Télex"},
        {50188, "TTY/TDD"},
        {50200, "Detalles del contacto"}, {50201, "&Nombre"}, {50203, "Correo &electrónico"},
        {50204, "A&ñadir al nombre"}, {50205, "&Dirección o información adicional"},
        {50206, "En&viar"}, {50207, "&Tipo"},
        {kPinLabel, "P&IN"}, {kServiceProvider, "&Proveedor"},
    });
    // The shortcut words after \t are translated as well: Ctrl+N reads Strg+N here, and Del reads
    // Entf. Code that compared this part with an English key name would match Ctrl+N in the other
    // four languages and fail in German.
    t.addUtf8(3, {
        {50003, "Privat"}, {50004, "Fax privat"}, {50005, "Pager"}, {50006, "Geschäftlich"},
        {50007, "Geschäftlich 2"}, {50008, "Fax geschäftlich"},
        {50029, "<keine>"},
        {50037, "Die Kontaktdaten wurden geändert.\nMöchten Sie sie speichern?"},
        {50077, "Löschen"}, {50078, "Neu"}, {50082, "Einfügen"}, {50083, "Kopieren"},
        {50087, "Hilfe zu Kontakten"},
        {50097, "&Rufnummer"}, {50098, "&Durchwahl"},
        {50120, "&Details"}, {50121, "Speichern"},
        {50137, "Senden"}, {50139, "Senden"}, {50140, "Kopieren"}, {50141, "Einfügen"},
        {50142, "Löschen"},
        {50144, "Sortieren nach: Senden"}, {50145, "Sortieren nach: Name"},
        {50151, "Nicht senden"},
        {50152, "Möchten Sie die ausgewählten Einträge wirklich löschen?"},
        {50160, "Nachname, Vorname"},
        {50161, "&Datei"}, {50162, "&Neu\tStrg+N"}, {50163, "&Löschen\tEntf"},
        {50164, "&Speichern\tStrg+S"}, {50165, "&Alle senden"}, {50166, "&Keine senden"},
        {50167, "Auto-I&mport"}, {50168, "&Importieren..."}, {50169, "Ex&portieren..."},
        {50170, "S&chließen\tAlt+F4"}, {50171, "&Bearbeiten"}, {50172, "&Kopieren\tStrg+C"},
        {50173, "&Einfügen\tStrg+V"}, {50174, "&Hilfe"}, {50175, "&Hilfe zu Kontakten\tF1"},
        {50176, "<Kein Typ>"}, {50177, "Assistent"}, {50178, "Rückruf"}, {50179, "Auto"},
        {50180, "Mobil"}, {50181, "Firma"}, {50182, "Fax"}, {50183, "Privat 2"},
        {50184, "ISDN"}, {50185, "Haupt"}, {50186, "Funk"}, {50187, "Telex"},
        {50188, "TTY/TDD"},
        {50200, "Kontaktdetails"}, {50201, "&Name"}, {50203, "E-&Mail"},
        {50204, "An Namen &anhängen"}, {50205, "&Adresse oder weitere Angaben"},
        {50206, "&Senden"}, {50207, "&Typ"},
        {kPinLabel, "P&IN"}, {kServiceProvider, "&Anbieter"},
    });
    // Texts don't identify their ids: 50077 and 50142 both read "Elimina", and 50003 is "Casa"
    // here and in Spanish. Code has to carry the id and look the text up, not work back from what
    // is displayed.
    t.addUtf8(4, {
        {50003, "Casa"}, {50004, "Fax casa"}, {50005, "Cercapersone"}, {50006, "Ufficio"},
        {50007, "Ufficio 2"}, {50008, "Fax ufficio"},
        {50029, "<nessuno>"},
        {50037, "I dati dei contatti sono cambiati.\nSalvarli?"},
        {50077, "Elimina"}, {50078, "Nuovo"}, {50082, "Incolla"}, {50083, "Copia"},
        {50087, "Guida ai contatti"},
        {50097, "N. di &telefono"}, {50098, "&Interno"},
        {50120, "&Dettagli"}, {50121, "Salva"},
        {50137, "Invio"}, {50139, "Invia"}, {50140, "Copia"}, {50141, "Incolla"},
        {50142, "Elimina"},
        {50144, "Ordina per: Invio"}, {50145, "Ordina per: Nome"},
        {50151, "Non inviare"},
        {50152, "Eliminare gli elementi selezionati?"},
        {50160, "Cognome, Nome"},
        {50161, "&File"}, {50162, "&Nuovo\tCtrl+N"}, {50163, "&Elimina\tCanc"},
        {50164, "&Salva\tCtrl+S"}, {50165, "Invia &tutti"}, {50166, "&Non inviare nessuno"},
        {50167, "I&mportazione automatica"}, {50168, "&Importa..."}, {50169, "Es&porta..."},
        {50170, "&Chiudi\tAlt+F4"}, {50171, "&Modifica"}, {50172, "&Copia\tCtrl+C"},
        {50173, "&Incolla\tCtrl+V"}, {50174, "&Guida"}, {50175, "&Guida ai contatti\tF1"},
        {50176, "<Nessun tipo>"}, {50177, "Assistente"}, {50178, "Richiamata"}, {50179, "Auto"},
        {50180, "Cellulare"}, {50181, "Società"}, {50182, "Fax"}, {50183, "Casa 2"},
        {50184, "ISDN"}, {50185, "Principale"}, {50186, "Radio"}, {50187, "Telex"},
        {50188, "TTY/TDD"},
        {50200, "Dettagli contatto"}, {50201, "&Nome"}, {50203, "E-&mail"},
        {50204, "A&ggiungi al nome"}, {50205, "&Indirizzo o informazioni aggiuntive"},
        {50206, "&Invio"}, {50207, "&Tipo"},
        {kPinLabel, "P&IN"}, {kServiceProvider, "&Gestore"},
    });
}

}}  // namespace

// Gives the dialog texts alone, without the family's. Every call returns a reference to the same
// table, so callers need no copy, and the reference holds until static objects are destroyed at
// program exit.
const px::StringTable& PhoneDialogStrings() {
    // The lambda runs on the first call only, and the language makes other threads that arrive
    // meanwhile wait for it. The table is const from then on, so all filling has to happen inside
    // the lambda.
    static const px::StringTable table = [] {
        px::StringTable t;
        PX_UNIT_ID::addDialogStrings(t);
        return t;
    }();
    return table;
}

// Gives the family's texts and the dialog texts together. It fills a table of its own instead of
// extending the one in PhoneDialogStrings, so the two functions can be called in either order, at
// the cost of holding the dialog texts twice once both have run.
const px::StringTable& PhoneStrings() {
    static const px::StringTable table = [] {
        px::StringTable t;
        // Family texts go in before the dialog texts. Should both use one id at the same offset,
        // the result could depend on this order, so keep new dialog ids distinct from the
        // family's.
        AddFamilyStrings(t);
        PX_UNIT_ID::addDialogStrings(t);
        return t;
    }();
    return table;
}

// Looks up one text in the combined table, which the first call builds for all languages at once.
// The offset is given on each call, so changing language needs no rebuild: id 50078 is entered
// above as "New" at offset 0 and "Neu" at offset 3. The result is returned by value, so the caller
// owns its string.
std::string PhoneText(int id, int languageOffset) { return PhoneStrings().get(id, languageOffset); }

}  // namespace phone
