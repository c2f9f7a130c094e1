<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
    <context>
        <name>Localizable</name>
        <message>
            <source>Permesso del microfono non concesso</source>
            <translation>Microphone permission not granted</translation>
        </message>
        <message>
            <source>Permesso della fotocamera non concesso</source>
            <translation>Camera permission not granted</translation>
        </message>
        <message>
            <source>Permesso non concesso</source>
            <translation>Permission not granted</translation>
        </message>
        <message>
            <source>Non verificata: accessorio non disponibile</source>
            <translation>Not checked: accessory not available</translation>
        </message>
        <message>
            <source>Codice non valido o scaduto. Chiedi un nuovo codice al banco.</source>
            <translation>Invalid or expired code. Ask the bench for a new code.</translation>
        </message>
        <message>
            <source>Il banco non ha accettato i dati di questo Mac. Scarica l'ultima versione di Velmyr per Mac e riprova.</source>
            <translation>The bench did not accept this Mac's data. Download the latest version of Velmyr for Mac and try again.</translation>
        </message>
        <message>
            <source>Questa versione di Velmyr per Mac non è più supportata: scarica l'ultima da %@.</source>
            <translation>This version of Velmyr for Mac is no longer supported: download the latest from %@.</translation>
        </message>
        <message>
            <source>Troppi tentativi. Aspetta un minuto e riprova.</source>
            <translation>Too many attempts. Wait a minute and try again.</translation>
        </message>
        <message>
            <source>Nessuna connessione a internet. Controlla la rete e riprova.</source>
            <translation>No internet connection. Check the network and try again.</translation>
        </message>
        <message>
            <source>Velmyr non risponde. Riprova tra poco.</source>
            <translation>Velmyr is not responding. Try again shortly.</translation>
        </message>
        <message>
            <source>Salta</source>
            <translation>Skip</translation>
        </message>
        <message>
            <source>Non ho l'accessorio</source>
            <translation>I don't have the accessory</translation>
        </message>
        <message>
            <source>Scollega tastiere, mouse e trackpad esterni: la prova deve usare quelli del Mac.</source>
            <translation>Disconnect external keyboards, mice and trackpads: the test must use the Mac's own.</translation>
        </message>
        <message>
            <source>Apri il coperchio</source>
            <translation>Open the lid</translation>
        </message>
        <message>
            <source>Questa prova usa lo schermo, la tastiera, il trackpad, la fotocamera o i sensori del MacBook. Apri il coperchio: la prova parte da sola.</source>
            <translation>This test uses the MacBook's display, keyboard, trackpad, camera or sensors. Open the lid: the test starts by itself.</translation>
        </message>
        <message>
            <source>Componente previsto su questo modello ma non rilevato</source>
            <translation>Part expected on this model but not detected</translation>
        </message>
        <message>
            <source>La diagnosi è scaduta. Chiedi un nuovo codice al banco.</source>
            <translation>The diagnosis has expired. Ask the bench for a new code.</translation>
        </message>
        <message>
            <source>Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.</source>
            <translation>Diagnosis stopped. To start again, ask the bench for a new code.</translation>
        </message>
        <message>
            <source>Velmyr non riesce a leggere il numero di serie di questo Mac: la diagnosi non può partire.</source>
            <translation>Velmyr cannot read the serial number of this Mac: the diagnosis cannot start.</translation>
        </message>
        <message>
            <source>Questa diagnosi non è più valida. Chiedi un nuovo codice al banco.</source>
            <translation>This diagnosis is no longer valid. Ask the bench for a new code.</translation>
        </message>
        <message>
            <source>Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco.</source>
            <translation>Velmyr does not accept the connection of this Mac. Ask the bench for a new code.</translation>
        </message>
        <message>
            <source>Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>The bench closed the diagnosis. To run it again you need a new code from the bench.</translation>
        </message>
        <message>
            <source>Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Diagnosis complete. To run it again you need a new code from the bench.</translation>
        </message>
    </context>
</TS>
