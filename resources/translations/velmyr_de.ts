<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="it">
    <context>
        <name>Localizable</name>
        <message>
            <source>Permesso del microfono non concesso</source>
            <translation>Mikrofonberechtigung nicht erteilt</translation>
        </message>
        <message>
            <source>Permesso della fotocamera non concesso</source>
            <translation>Kameraberechtigung nicht erteilt</translation>
        </message>
        <message>
            <source>Permesso non concesso</source>
            <translation>Berechtigung nicht erteilt</translation>
        </message>
        <message>
            <source>Non verificata: accessorio non disponibile</source>
            <translation>Nicht geprüft: Zubehör nicht verfügbar</translation>
        </message>
        <message>
            <source>Codice non valido o scaduto. Chiedi un nuovo codice al banco.</source>
            <translation>Code ungültig oder abgelaufen. Fordere am Arbeitsplatz einen neuen Code an.</translation>
        </message>
        <message>
            <source>Il banco non ha accettato i dati di questo Mac. Scarica l'ultima versione di Velmyr per Mac e riprova.</source>
            <translation>Der Arbeitsplatz hat die Daten dieses Mac nicht angenommen. Lade die neueste Version von Velmyr für Mac herunter und versuche es erneut.</translation>
        </message>
        <message>
            <source>Questa versione di Velmyr per Mac non è più supportata: scarica l'ultima da %@.</source>
            <translation>Diese Version von Velmyr für Mac wird nicht mehr unterstützt: Lade die neueste Version von %@ herunter.</translation>
        </message>
        <message>
            <source>Troppi tentativi. Aspetta un minuto e riprova.</source>
            <translation>Zu viele Versuche. Warte eine Minute und versuche es erneut.</translation>
        </message>
        <message>
            <source>Nessuna connessione a internet. Controlla la rete e riprova.</source>
            <translation>Keine Internetverbindung. Prüfe das Netzwerk und versuche es erneut.</translation>
        </message>
        <message>
            <source>Velmyr non risponde. Riprova tra poco.</source>
            <translation>Velmyr antwortet nicht. Versuche es gleich noch einmal.</translation>
        </message>
        <message>
            <source>Salta</source>
            <translation>Überspringen</translation>
        </message>
        <message>
            <source>Non ho l'accessorio</source>
            <translation>Ich habe das Zubehör nicht</translation>
        </message>
        <message>
            <source>Scollega tastiere, mouse e trackpad esterni: la prova deve usare quelli del Mac.</source>
            <translation>Trenne externe Tastaturen, Mäuse und Trackpads: Der Test muss die des Mac verwenden.</translation>
        </message>
        <message>
            <source>Apri il coperchio</source>
            <translation>Öffne den Deckel</translation>
        </message>
        <message>
            <source>Questa prova usa lo schermo, la tastiera, il trackpad, la fotocamera o i sensori del MacBook. Apri il coperchio: la prova parte da sola.</source>
            <translation>Dieser Test verwendet Bildschirm, Tastatur, Trackpad, Kamera oder Sensoren des MacBook. Öffne den Deckel: Der Test startet von selbst.</translation>
        </message>
        <message>
            <source>Componente previsto su questo modello ma non rilevato</source>
            <translation>Bei diesem Modell erwartete Komponente nicht erkannt</translation>
        </message>
        <message>
            <source>La diagnosi è scaduta. Chiedi un nuovo codice al banco.</source>
            <translation>Die Diagnose ist abgelaufen. Bitte am Arbeitsplatz einen neuen Code anfordern.</translation>
        </message>
        <message>
            <source>Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.</source>
            <translation>Diagnose abgebrochen. Für einen Neustart bitte am Arbeitsplatz einen neuen Code anfordern.</translation>
        </message>
        <message>
            <source>Velmyr non riesce a leggere il numero di serie di questo Mac: la diagnosi non può partire.</source>
            <translation>Velmyr kann die Seriennummer dieses Mac nicht lesen: Die Diagnose kann nicht starten.</translation>
        </message>
        <message>
            <source>Questa diagnosi non è più valida. Chiedi un nuovo codice al banco.</source>
            <translation>Diese Diagnose ist nicht mehr gültig. Bitte am Arbeitsplatz einen neuen Code anfordern.</translation>
        </message>
        <message>
            <source>Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco.</source>
            <translation>Velmyr akzeptiert die Verbindung dieses Mac nicht. Bitte am Arbeitsplatz einen neuen Code anfordern.</translation>
        </message>
        <message>
            <source>Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Der Arbeitsplatz hat die Diagnose beendet. Für eine neue Diagnose ist ein neuer Code vom Arbeitsplatz nötig.</translation>
        </message>
        <message>
            <source>Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Diagnose abgeschlossen. Für eine neue Diagnose ist ein neuer Code vom Arbeitsplatz nötig.</translation>
        </message>
    </context>
</TS>
