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
            <source>Cronologia riparazioni Apple</source>
            <translation>Apple repair history</translation>
        </message>
        <message>
            <source>Scheda logica</source>
            <translation>Logic board</translation>
        </message>
        <message>
            <source>Schermo</source>
            <translation>Display</translation>
        </message>
        <message>
            <source>Sensore di luce (True Tone)</source>
            <translation>Light sensor (True Tone)</translation>
        </message>
        <message>
            <source>Touch ID</source>
            <translation>Touch ID</translation>
        </message>
        <message>
            <source>Batteria</source>
            <translation>Battery</translation>
        </message>
        <message>
            <source>Fotocamera</source>
            <translation>Camera</translation>
        </message>
        <message>
            <source>Disco interno</source>
            <translation>Internal disk</translation>
        </message>
        <message>
            <source>Scheda Wi-Fi</source>
            <translation>Wi-Fi card</translation>
        </message>
        <message>
            <source>Pezzi autenticati dal Mac</source>
            <translation>Parts authenticated by the Mac</translation>
        </message>
        <message>
            <source>Sensore del coperchio</source>
            <translation>Lid sensor</translation>
        </message>
        <message>
            <source>Tastiera e trackpad</source>
            <translation>Keyboard and trackpad</translation>
        </message>
        <message>
            <source>Riparazione Apple del %@</source>
            <translation>Apple repair on %@</translation>
        </message>
        <message>
            <source>Riparazione Apple</source>
            <translation>Apple repair</translation>
        </message>
        <message>
            <source>(%lld interventi)</source>
            <translation>(%lld repairs)</translation>
        </message>
        <message>
            <source>Possibile pezzo sostituito: %@</source>
            <translation>Possible replaced part: %@</translation>
        </message>
        <message>
            <source>Non verificabile: protezione di sistema disattivata</source>
            <translation>Cannot be checked: System Integrity Protection is off</translation>
        </message>
        <message>
            <source>Nessun indizio di pezzi sostituiti</source>
            <translation>No sign of replaced parts</translation>
        </message>
        <message>
            <source>Non verificabile su questo modello</source>
            <translation>Cannot be checked on this model</translation>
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
    </context>
</TS>
