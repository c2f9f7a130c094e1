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
        <message>
            <source>La diagnosi è scaduta. Chiedi un nuovo codice al banco.</source>
            <translation>La diagnosi è scaduta. Chiedi un nuovo codice al banco.</translation>
        </message>
        <message>
            <source>Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.</source>
            <translation>Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.</translation>
        </message>
        <message>
            <source>Velmyr non riesce a leggere il numero di serie di questo Mac: la diagnosi non può partire.</source>
            <translation>Velmyr non riesce a leggere il numero di serie di questo Mac: la diagnosi non può partire.</translation>
        </message>
        <message>
            <source>Questa diagnosi non è più valida. Chiedi un nuovo codice al banco.</source>
            <translation>Questa diagnosi non è più valida. Chiedi un nuovo codice al banco.</translation>
        </message>
        <message>
            <source>Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco.</source>
            <translation>Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco.</translation>
        </message>
        <message>
            <source>Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.</translation>
        </message>
        <message>
            <source>Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.</translation>
        </message>
    </context>
</TS>
