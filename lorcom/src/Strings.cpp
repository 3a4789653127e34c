/*
 * Builds one table of message texts in five languages and hands the same table to every caller.
 * English goes in through the constructor, and four further languages follow under the numbers 1
 * to 4, with the same ids, 102 to 118, in each block. The session dialogs pick texts by these ids:
 * a result code is turned into one or two ids, and the library looks up the words. An id is
 * therefore a contract between this table and the code that shows messages, so renumbering a text
 * here means changing its users too.
 */
#include "Library.h"

namespace lorx {

// Texts are Windows-1252 bytes, as every string table of the system holds them.
const px::StringTable& strings()
{
    // The lambda runs once, on the first call of the function, because a local static is
    // initialised only then; C++ makes other threads that arrive meanwhile wait for it to finish.
    // Filling the table inside the lambda lets the finished object be const, so no later code can
    // add or change a text through it.
    static const px::StringTable table = [] {
        // This first block has no language number, unlike the add calls below. Some texts are
        // shown in pairs, main text, blank line, details: an invalid answer gives 107 followed by
        // 106, and a checksum error 110 followed by 113. A details text must therefore read well
        // as a paragraph of its own. 106 serves two codes, since a timeout shows 108 with 106, so
        // its wording has to suit both. 105 and 107 begin alike but stay separate entries: 105 is
        // shown for code 183, 107 for unlisted codes as well.
        px::StringTable t{
            {102, "This is not the device used in the last download. All data in\n"
                  "this device will be overwritten. Continue?"},
            {103, "There is too much data selected to send."},
            {104, "Olvari Norvane USB"},
            {105, "Cannot communicate with the device. Please reconnect.\n\n"
                  "If the problem persists, the device's battery may need replacement."},
            {106, "Invalid response packet from device."},
            {107, "Cannot communicate with the device. Please reconnect.\n\n"
                  "If the problem persists, the device's battery may need replacement. "
                  "Otherwise, please contact Customer Service."},
            {108, "Packet not received within allowable time."},
            {109, "Device cannot accept the packet. Possible causes:\n\n"
                  "   - Device disconnected during communication\n"
                  "   - Software does not match the device\n"
                  "   - Bandlet incorrectly reports needed watch resources"},
            {110, "Cannot communicate with the device. Please reconnect.\n\n"
                  "If the problem persists, please contact Customer Service."},
            {111, "Device Information Request not received from the packager."},
            {112, "Cannot communicate with the device.\n\n"
                  "Please check software for compatibility with this device."},
            {113, "Checksum error occurred within the device."},
            {114, "Packet length error occurred within the device."},
            {115, "Cannot communicate with the device.\n\nPlease check the connection."},
            {116, "Reading the device ..."},
            {117, "Sending data ..."},
            {118, "&Details"},
        };
        // French. Accented letters are written as hex escapes, so the bytes are Windows-1252
        // whatever encoding the source is saved in; an é typed directly into a UTF-8 file would
        // become the two bytes C3 A9 and show as two wrong characters. The literal is closed after
        // an escape because a hex escape takes in as many hex digits as follow: without the break,
        // \xE9 before "es" would be read as \xE9E, which is 3742 and does not fit a char. Adjacent
        // literals are joined only after the escapes have been converted, so the text comes out
        // whole.
        t.add(1, {
            {102, "Cet appareil n'est pas celui du dernier transfert. Toutes les donn\xE9""es de\n"
                  "cet appareil seront remplac\xE9""es. Continuer ?"},
            {103, "Les donn\xE9""es s\xE9""lectionn\xE9""es sont trop volumineuses pour \xEA""tre envoy\xE9""es."},
            {104, "Olvari Norvane USB"},
            {105, "Impossible de communiquer avec l'appareil. Veuillez le reconnecter.\n\n"
                  "Si le probl\xE8""me persiste, la pile de l'appareil doit peut-\xEA""tre \xEA""tre remplac\xE9""e."},
            {106, "Paquet de r\xE9""ponse de l'appareil non valide."},
            {107, "Impossible de communiquer avec l'appareil. Veuillez le reconnecter.\n\n"
                  "Si le probl\xE8""me persiste, la pile de l'appareil doit peut-\xEA""tre \xEA""tre remplac\xE9""e. "
                  "Sinon, veuillez contacter le service client\xE8""le."},
            {108, "Paquet non re\xE7""u dans le d\xE9""lai autoris\xE9""."},
            {109, "L'appareil ne peut pas accepter le paquet. Causes possibles :\n\n"
                  "   - Appareil d\xE9""connect\xE9"" pendant la communication\n"
                  "   - Le logiciel ne correspond pas \xE0"" l'appareil\n"
                  "   - Le Bandlet indique mal les ressources de montre n\xE9""cessaires"},
            {110, "Impossible de communiquer avec l'appareil. Veuillez le reconnecter.\n\n"
                  "Si le probl\xE8""me persiste, veuillez contacter le service client\xE8""le."},
            {111, "Demande d'informations sur l'appareil non re\xE7""ue du gestionnaire de paquets."},
            {112, "Impossible de communiquer avec l'appareil.\n\n"
                  "Veuillez v\xE9""rifier la compatibilit\xE9"" du logiciel avec cet appareil."},
            {113, "Une erreur de somme de contr\xF4""le s'est produite dans l'appareil."},
            {114, "Une erreur de longueur de paquet s'est produite dans l'appareil."},
            {115, "Impossible de communiquer avec l'appareil.\n\nVeuillez v\xE9""rifier la connexion."},
            {116, "Lecture de l'appareil ..."},
            {117, "Envoi des donn\xE9""es ..."},
            {118, "&D\xE9""tails"},
        });
        // Spanish. The break after an escape matters here in the question of 102, where the D of
        // "Desea" is itself a hex digit and would be drawn into \xBF. Long texts are several
        // literals joined without any separator, so a piece that ends a sentence in mid-paragraph
        // carries its own trailing space, as in the second piece of 107; without it the next
        // sentence would stick to the full stop.
        t.add(2, {
            {102, "Este no es el dispositivo usado en la \xFA""ltima descarga. Se sobrescribir\xE1""n\n"
                  "todos los datos de este dispositivo. \xBF""Desea continuar?"},
            {103, "Hay demasiados datos seleccionados para enviar."},
            {104, "Olvari Norvane USB"},
            {105, "No se puede comunicar con el dispositivo. Vuelva a conectarlo.\n\n"
                  "Si el problema persiste, puede que haya que cambiar la pila del dispositivo."},
            {106, "Paquete de respuesta del dispositivo no v\xE1""lido."},
            {107, "No se puede comunicar con el dispositivo. Vuelva a conectarlo.\n\n"
                  "Si el problema persiste, puede que haya que cambiar la pila del dispositivo. "
                  "Si no, p\xF3""ngase en contacto con el servicio de atenci\xF3""n al cliente."},
            {108, "No se recibi\xF3"" el paquete en el tiempo permitido."},
            {109, "El dispositivo no puede aceptar el paquete. Causas posibles:\n\n"
                  "   - Dispositivo desconectado durante la comunicaci\xF3""n\n"
                  "   - El software no corresponde al dispositivo\n"
                  "   - El Bandlet indica mal los recursos del reloj que necesita"},
            {110, "No se puede comunicar con el dispositivo. Vuelva a conectarlo.\n\n"
                  "Si el problema persiste, p\xF3""ngase en contacto con el servicio de atenci\xF3""n al cliente."},
            {111, "No se recibi\xF3"" la solicitud de informaci\xF3""n del dispositivo del empaquetador."},
            {112, "No se puede comunicar con el dispositivo.\n\n"
                  "Compruebe si el software es compatible con este dispositivo."},
            {113, "Se produjo un error de suma de comprobaci\xF3""n en el dispositivo."},
            {114, "Se produjo un error de longitud de paquete en el dispositivo."},
            {115, "No se puede comunicar con el dispositivo.\n\nCompruebe la conexi\xF3""n."},
            {116, "Leyendo el dispositivo ..."},
            {117, "Enviando datos ..."},
            {118, "&Detalles"},
        });
        // German. Umlauts often stand before b, e or f, which are hex digits: \xDC before
        // "bertragung" would turn into \xDCB, or 3531, if the literal were not closed first. The
        // line breaks inside a sentence, as in 102, are part of the text and stand in place of a
        // space, so when a translation is reworded the break has to move with the words.
        t.add(3, {
            {102, "Dies ist nicht das Ger\xE4""t der letzten \xDC""bertragung. Alle Daten auf\n"
                  "diesem Ger\xE4""t werden \xFC""berschrieben. Fortfahren?"},
            {103, "Es sind zu viele Daten zum Senden ausgew\xE4""hlt."},
            {104, "Olvari Norvane USB"},
            {105, "Keine Verbindung zum Ger\xE4""t. Bitte erneut anschlie\xDF""en.\n\n"
                  "Wenn das Problem bestehen bleibt, muss eventuell die Batterie des Ger\xE4""ts ersetzt werden."},
            {106, "Ung\xFC""ltiges Antwortpaket vom Ger\xE4""t."},
            {107, "Keine Verbindung zum Ger\xE4""t. Bitte erneut anschlie\xDF""en.\n\n"
                  "Wenn das Problem bestehen bleibt, muss eventuell die Batterie des Ger\xE4""ts ersetzt werden. "
                  "Andernfalls wenden Sie sich bitte an den Kundendienst."},
            {108, "Paket nicht in der zul\xE4""ssigen Zeit empfangen."},
            {109, "Das Ger\xE4""t kann das Paket nicht annehmen. M\xF6""gliche Ursachen:\n\n"
                  "   - Ger\xE4""t w\xE4""hrend der \xDC""bertragung getrennt\n"
                  "   - Software passt nicht zum Ger\xE4""t\n"
                  "   - Bandlet meldet die ben\xF6""tigten Uhrressourcen falsch"},
            {110, "Keine Verbindung zum Ger\xE4""t. Bitte erneut anschlie\xDF""en.\n\n"
                  "Wenn das Problem bestehen bleibt, wenden Sie sich bitte an den Kundendienst."},
            {111, "Ger\xE4""teinformationsanforderung vom Paketierer nicht empfangen."},
            {112, "Keine Verbindung zum Ger\xE4""t.\n\n"
                  "Bitte pr\xFC""fen Sie, ob die Software mit diesem Ger\xE4""t kompatibel ist."},
            {113, "Im Ger\xE4""t ist ein Pr\xFC""fsummenfehler aufgetreten."},
            {114, "Im Ger\xE4""t ist ein Paketl\xE4""ngenfehler aufgetreten."},
            {115, "Keine Verbindung zum Ger\xE4""t.\n\nBitte pr\xFC""fen Sie die Verbindung."},
            {116, "Ger\xE4""t wird gelesen ..."},
            {117, "Daten werden gesendet ..."},
            {118, "&Details"},
        });
        // Italian. In this block a space follows each escape, so the literals would also be read
        // correctly unbroken; keeping the break means that a later change of wording cannot bring
        // a hex digit up against an escape. The list in 109 is laid out by hand with line feeds
        // and three leading spaces, and it is shown as the details below 112, so its heading line
        // has to make sense after that text.
        t.add(4, {
            {102, "Questo non \xE8"" il dispositivo usato nell'ultimo trasferimento. Tutti i dati di\n"
                  "questo dispositivo verranno sovrascritti. Continuare?"},
            {103, "Sono stati selezionati troppi dati da inviare."},
            {104, "Olvari Norvane USB"},
            {105, "Impossibile comunicare con il dispositivo. Ricollegarlo.\n\n"
                  "Se il problema persiste, potrebbe essere necessario sostituire la batteria del dispositivo."},
            {106, "Pacchetto di risposta del dispositivo non valido."},
            {107, "Impossibile comunicare con il dispositivo. Ricollegarlo.\n\n"
                  "Se il problema persiste, potrebbe essere necessario sostituire la batteria del dispositivo. "
                  "Altrimenti rivolgersi al servizio clienti."},
            {108, "Pacchetto non ricevuto entro il tempo consentito."},
            {109, "Il dispositivo non pu\xF2"" accettare il pacchetto. Cause possibili:\n\n"
                  "   - Dispositivo scollegato durante la comunicazione\n"
                  "   - Il software non corrisponde al dispositivo\n"
                  "   - Il Bandlet indica in modo errato le risorse dell'orologio necessarie"},
            {110, "Impossibile comunicare con il dispositivo. Ricollegarlo.\n\n"
                  "Se il problema persiste, rivolgersi al servizio clienti."},
            {111, "Richiesta di informazioni sul dispositivo non ricevuta dal gestore dei pacchetti."},
            {112, "Impossibile comunicare con il dispositivo.\n\n"
                  "Verificare la compatibilit\xE0"" del software con questo dispositivo."},
            {113, "Si \xE8"" verificato un errore di checksum nel dispositivo."},
            {114, "Si \xE8"" verificato un errore di lunghezza del pacchetto nel dispositivo."},
            {115, "Impossibile comunicare con il dispositivo.\n\nVerificare il collegamento."},
            {116, "Lettura del dispositivo ..."},
            {117, "Invio dei dati ..."},
            {118, "&Dettagli"},
        });
        // The local table is moved or built directly in place, so returning it by value leaves no
        // reference to a dead local behind.
        return t;
    }();
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // keep it and need not copy the table. They do not own it, and code that runs during that
    // destruction must not count on it.
    return table;
}

}  // namespace lorx
