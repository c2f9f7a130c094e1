<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
    <context>
        <name>Localizable</name>
        <message>
            <source>Permesso del microfono non concesso</source>
            <translation>Permesso del microfono non concesso</translation>
        </message>
        <message>
            <source>Permesso della fotocamera non concesso</source>
            <translation>Permesso della fotocamera non concesso</translation>
        </message>
        <message>
            <source>Permesso non concesso</source>
            <translation>Permesso non concesso</translation>
        </message>
        <message>
            <source>Non verificata: accessorio non disponibile</source>
            <translation>Non verificata: accessorio non disponibile</translation>
        </message>
        <message>
            <source>Codice non valido o scaduto. Chiedi un nuovo codice al banco.</source>
            <translation>Codice non valido o scaduto. Chiedi un nuovo codice al banco.</translation>
        </message>
        <message>
            <source>Il banco non ha accettato i dati di questo Mac. Scarica l'ultima versione di Velmyr per Mac e riprova.</source>
            <translation>Il banco non ha accettato i dati di questo Mac. Scarica l'ultima versione di Velmyr per Mac e riprova.</translation>
        </message>
        <message>
            <source>Questa versione di Velmyr per Mac non è più supportata: scarica l'ultima da %@.</source>
            <translation>Questa versione di Velmyr per Mac non è più supportata: scarica l'ultima da %@.</translation>
        </message>
        <message>
            <source>Troppi tentativi. Aspetta un minuto e riprova.</source>
            <translation>Troppi tentativi. Aspetta un minuto e riprova.</translation>
        </message>
        <message>
            <source>Nessuna connessione a internet. Controlla la rete e riprova.</source>
            <translation>Nessuna connessione a internet. Controlla la rete e riprova.</translation>
        </message>
        <message>
            <source>Velmyr non risponde. Riprova tra poco.</source>
            <translation>Velmyr non risponde. Riprova tra poco.</translation>
        </message>
        <message>
            <source>Cronologia riparazioni Apple</source>
            <translation>Cronologia riparazioni Apple</translation>
        </message>
        <message>
            <source>Scheda logica</source>
            <translation>Scheda logica</translation>
        </message>
        <message>
            <source>Schermo</source>
            <translation>Schermo</translation>
        </message>
        <message>
            <source>Sensore di luce (True Tone)</source>
            <translation>Sensore di luce (True Tone)</translation>
        </message>
        <message>
            <source>Touch ID</source>
            <translation>Touch ID</translation>
        </message>
        <message>
            <source>Batteria</source>
            <translation>Batteria</translation>
        </message>
        <message>
            <source>Fotocamera</source>
            <translation>Fotocamera</translation>
        </message>
        <message>
            <source>Disco interno</source>
            <translation>Disco interno</translation>
        </message>
        <message>
            <source>Scheda Wi-Fi</source>
            <translation>Scheda Wi-Fi</translation>
        </message>
        <message>
            <source>Pezzi autenticati dal Mac</source>
            <translation>Pezzi autenticati dal Mac</translation>
        </message>
        <message>
            <source>Sensore del coperchio</source>
            <translation>Sensore del coperchio</translation>
        </message>
        <message>
            <source>Tastiera e trackpad</source>
            <translation>Tastiera e trackpad</translation>
        </message>
        <message>
            <source>Riparazione Apple del %@</source>
            <translation>Riparazione Apple del %@</translation>
        </message>
        <message>
            <source>Riparazione Apple</source>
            <translation>Riparazione Apple</translation>
        </message>
        <message>
            <source>(%lld interventi)</source>
            <translation>(%lld interventi)</translation>
        </message>
        <message>
            <source>Possibile pezzo sostituito: %@</source>
            <translation>Possibile pezzo sostituito: %@</translation>
        </message>
        <message>
            <source>Non verificabile: protezione di sistema disattivata</source>
            <translation>Non verificabile: protezione di sistema disattivata</translation>
        </message>
        <message>
            <source>Nessun indizio di pezzi sostituiti</source>
            <translation>Nessun indizio di pezzi sostituiti</translation>
        </message>
        <message>
            <source>Non verificabile su questo modello</source>
            <translation>Non verificabile su questo modello</translation>
        </message>
        <message>
            <source>Salta</source>
            <translation>Salta</translation>
        </message>
        <message>
            <source>Non ho l'accessorio</source>
            <translation>Non ho l'accessorio</translation>
        </message>
        <message>
            <source>Scollega tastiere, mouse e trackpad esterni: la prova deve usare quelli del Mac.</source>
            <translation>Scollega tastiere, mouse e trackpad esterni: la prova deve usare quelli del Mac.</translation>
        </message>
        <message>
            <source>Apri il coperchio</source>
            <translation>Apri il coperchio</translation>
        </message>
        <message>
            <source>Questa prova usa lo schermo, la tastiera, il trackpad, la fotocamera o i sensori del MacBook. Apri il coperchio: la prova parte da sola.</source>
            <translation>Questa prova usa lo schermo, la tastiera, il trackpad, la fotocamera o i sensori del MacBook. Apri il coperchio: la prova parte da sola.</translation>
        </message>
        <message>
            <source>Componente previsto su questo modello ma non rilevato</source>
            <translation>Componente previsto su questo modello ma non rilevato</translation>
        </message>
    </context>
</TS>
