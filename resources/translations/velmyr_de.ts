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
            <source>Velmyr per Mac vuole fare le verifiche avanzate in sola lettura.</source>
            <translation>Velmyr für Mac möchte die erweiterten Prüfungen (nur lesend) durchführen.</translation>
        </message>
        <message>
            <source>Sono verifiche in sola lettura: non cambiano nulla sul Mac. Per pochi secondi il Mac lavora un po' di più.</source>
            <translation>Diese Prüfungen lesen nur: Sie ändern nichts am Mac. Für einige Sekunden arbeitet der Mac etwas mehr.</translation>
        </message>
        <message>
            <source>La password resta sul Mac: la chiede macOS, Velmyr non la vede.</source>
            <translation>Das Passwort bleibt auf dem Mac: macOS fragt danach, Velmyr sieht es nicht.</translation>
        </message>
        <message>
            <source>Lettura in corso, può richiedere qualche minuto. Puoi interromperla con Salta.</source>
            <translation>Wird gelesen, das kann einige Minuten dauern. Mit Überspringen kannst du abbrechen.</translation>
        </message>
        <message>
            <source>Se la finestra non si vede, cercala con Cmd+Tab. Se non hai la password, premi «Salta».</source>
            <translation>Wenn du das Fenster nicht siehst, suche es mit Cmd+Tab. Wenn du das Passwort nicht hast, drücke „Überspringen“.</translation>
        </message>
        <message>
            <source>Seriale di sistema non presente</source>
            <translation>Systemseriennummer fehlt</translation>
        </message>
        <message>
            <source>Mac gestito da un'organizzazione (MDM): %@</source>
            <translation>Mac wird von einer Organisation verwaltet (MDM): %@</translation>
        </message>
        <message>
            <source>Mac gestito da un'organizzazione (MDM)</source>
            <translation>Mac wird von einer Organisation verwaltet (MDM)</translation>
        </message>
        <message>
            <source>Blocco attivazione attivo</source>
            <translation>Aktivierungssperre aktiv</translation>
        </message>
        <message>
            <source>Password del firmware attiva</source>
            <translation>Firmware-Passwort aktiv</translation>
        </message>
        <message>
            <source>Blocco attivazione non verificabile su questo modello</source>
            <translation>Aktivierungssperre bei diesem Modell nicht prüfbar</translation>
        </message>
        <message>
            <source>Gestione MDM non letta</source>
            <translation>MDM-Verwaltung nicht gelesen</translation>
        </message>
        <message>
            <source>Nessun blocco</source>
            <translation>Keine Sperre</translation>
        </message>
        <message>
            <source>Protezione dell'integrità del sistema (SIP) spenta</source>
            <translation>Systemintegritätsschutz (SIP) aus</translation>
        </message>
        <message>
            <source>Registri di sistema non leggibili</source>
            <translation>Systemprotokolle nicht lesbar</translation>
        </message>
        <message>
            <source>Nessun riavvio anomalo negli ultimi %lld giorni</source>
            <translation>Kein unerwarteter Neustart in den letzten %lld Tagen</translation>
        </message>
        <message>
            <source>(pezzo sospetto: %@)</source>
            <translation>(verdächtiges Teil: %@)</translation>
        </message>
        <message>
            <source>1 riavvio anomalo negli ultimi %lld giorni</source>
            <translation>1 unerwarteter Neustart in den letzten %lld Tagen</translation>
        </message>
        <message>
            <source>%lld riavvii anomali negli ultimi %lld giorni</source>
            <translation>%lld unerwartete Neustarts in den letzten %lld Tagen</translation>
        </message>
        <message>
            <source>Wi-Fi non trovato</source>
            <translation>WLAN nicht gefunden</translation>
        </message>
        <message>
            <source>Wi-Fi spento</source>
            <translation>WLAN aus</translation>
        </message>
        <message numerus="yes">
            <source>%lld reti visibili</source>
            <translation>
                <numerusform>%lld Netzwerk sichtbar</numerusform>
                <numerusform>%lld Netzwerke sichtbar</numerusform>
            </translation>
        </message>
        <message>
            <source>Nessuna rete Wi-Fi vista</source>
            <translation>Kein WLAN-Netzwerk gefunden</translation>
        </message>
        <message>
            <source>Bluetooth non trovato</source>
            <translation>Bluetooth nicht gefunden</translation>
        </message>
        <message>
            <source>Acceso · %@</source>
            <translation>Ein · %@</translation>
        </message>
        <message>
            <source>Acceso</source>
            <translation>Ein</translation>
        </message>
        <message>
            <source>Bluetooth spento</source>
            <translation>Bluetooth aus</translation>
        </message>
        <message>
            <source>Batteria non letta</source>
            <translation>Batterie nicht gelesen</translation>
        </message>
        <message>
            <source>Salute della batteria non leggibile</source>
            <translation>Batteriezustand nicht lesbar</translation>
        </message>
        <message numerus="yes">
            <source>%lld cicli</source>
            <translation>
                <numerusform>%lld Zyklus</numerusform>
                <numerusform>%lld Zyklen</numerusform>
            </translation>
        </message>
        <message>
            <source>usura %@</source>
            <translation>Verschleiß %@</translation>
        </message>
        <message numerus="yes">
            <source>%lld GB liberi</source>
            <translation>
                <numerusform>%lld GB frei</numerusform>
                <numerusform>%lld GB frei</numerusform>
            </translation>
        </message>
        <message>
            <source>Caricatore non collegato</source>
            <translation>Ladegerät nicht angeschlossen</translation>
        </message>
        <message>
            <source>in carica</source>
            <translation>lädt</translation>
        </message>
        <message>
            <source>carica completa</source>
            <translation>vollständig geladen</translation>
        </message>
        <message>
            <source>carica in pausa</source>
            <translation>Laden pausiert</translation>
        </message>
        <message>
            <source>Collegato ma non in carica</source>
            <translation>Angeschlossen, lädt aber nicht</translation>
        </message>
        <message>
            <source>normale</source>
            <translation>normal</translation>
        </message>
        <message>
            <source>moderata</source>
            <translation>mäßig</translation>
        </message>
        <message>
            <source>alta</source>
            <translation>hoch</translation>
        </message>
        <message>
            <source>critica</source>
            <translation>kritisch</translation>
        </message>
        <message>
            <source>Password di amministratore non inserita</source>
            <translation>Administratorpasswort nicht eingegeben</translation>
        </message>
        <message>
            <source>Verifiche avanzate non riuscite</source>
            <translation>Erweiterte Prüfungen fehlgeschlagen</translation>
        </message>
        <message>
            <source>Temperature non lette</source>
            <translation>Temperaturen nicht gelesen</translation>
        </message>
        <message>
            <source>pressione termica %@</source>
            <translation>thermische Last %@</translation>
        </message>
        <message>
            <source>CPU fino a %lld °C</source>
            <translation>CPU bis %lld °C</translation>
        </message>
        <message>
            <source>ventola %lld giri/min</source>
            <translation>Lüfter %lld U/min</translation>
        </message>
        <message>
            <source>carico breve, indicativo</source>
            <translation>kurze Last, nur Richtwert</translation>
        </message>
        <message>
            <source>Cronologia riparazioni Apple</source>
            <translation>Apple-Reparaturverlauf</translation>
        </message>
        <message>
            <source>Scheda logica</source>
            <translation>Logicboard</translation>
        </message>
        <message>
            <source>Schermo</source>
            <translation>Display</translation>
        </message>
        <message>
            <source>Sensore di luce (True Tone)</source>
            <translation>Lichtsensor (True Tone)</translation>
        </message>
        <message>
            <source>Touch ID</source>
            <translation>Touch ID</translation>
        </message>
        <message>
            <source>Batteria</source>
            <translation>Batterie</translation>
        </message>
        <message>
            <source>Fotocamera</source>
            <translation>Kamera</translation>
        </message>
        <message>
            <source>Disco interno</source>
            <translation>Interner Datenträger</translation>
        </message>
        <message>
            <source>Scheda Wi-Fi</source>
            <translation>WLAN-Karte</translation>
        </message>
        <message>
            <source>Pezzi autenticati dal Mac</source>
            <translation>Vom Mac authentifizierte Teile</translation>
        </message>
        <message>
            <source>Sensore del coperchio</source>
            <translation>Deckelsensor</translation>
        </message>
        <message>
            <source>Tastiera e trackpad</source>
            <translation>Tastatur und Trackpad</translation>
        </message>
        <message>
            <source>Riparazione Apple del %@</source>
            <translation>Apple-Reparatur vom %@</translation>
        </message>
        <message>
            <source>Riparazione Apple</source>
            <translation>Apple-Reparatur</translation>
        </message>
        <message>
            <source>(%lld interventi)</source>
            <translation>(%lld Reparaturen)</translation>
        </message>
        <message>
            <source>Possibile pezzo sostituito: %@</source>
            <translation>Möglicherweise ersetztes Teil: %@</translation>
        </message>
        <message>
            <source>Non verificabile: protezione di sistema disattivata</source>
            <translation>Nicht prüfbar: Systemintegritätsschutz ist deaktiviert</translation>
        </message>
        <message>
            <source>Nessun indizio di pezzi sostituiti</source>
            <translation>Kein Hinweis auf ersetzte Teile</translation>
        </message>
        <message>
            <source>Non verificabile su questo modello</source>
            <translation>Auf diesem Modell nicht prüfbar</translation>
        </message>
        <message>
            <source>Salta</source>
            <translation>Überspringen</translation>
        </message>
        <message>
            <source>Continua con la password</source>
            <translation>Mit Passwort fortfahren</translation>
        </message>
        <message>
            <source>Verifiche avanzate</source>
            <translation>Erweiterte Prüfungen</translation>
        </message>
        <message>
            <source>Con la password di amministratore del Mac, Velmyr controlla anche temperature e raffreddamento, la password del firmware e l'iscrizione a un'organizzazione (MDM).</source>
            <translation>Mit dem Administratorpasswort des Mac prüft Velmyr auch Temperaturen und Kühlung, das Firmware-Passwort und die Registrierung bei einer Organisation (MDM).</translation>
        </message>
        <message>
            <source>Inserisci la password di amministratore nella finestra di macOS.</source>
            <translation>Gib das Administratorpasswort im macOS-Fenster ein.</translation>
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
            <source>Il microfono non registra</source>
            <translation>Das Mikrofon nimmt nicht auf</translation>
        </message>
        <message>
            <source>Suono %+.0f dB sopra il fondo</source>
            <translation>Ton %+.0f dB über dem Grundrauschen</translation>
        </message>
        <message>
            <source>Nessun suono registrato</source>
            <translation>Kein Ton aufgenommen</translation>
        </message>
        <message>
            <source>Microfono</source>
            <translation>Mikrofon</translation>
        </message>
        <message>
            <source>Parla o batti le mani vicino al Mac: la barra deve salire.</source>
            <translation>Sprich oder klatsche in der Nähe des Mac: Der Balken muss steigen.</translation>
        </message>
        <message>
            <source>Velmyr sta ascoltando un microfono esterno (cuffie, USB o iPhone vicino). Scollegalo, oppure scegli il microfono del Mac in Impostazioni di Sistema → Suono → Ingresso.</source>
            <translation>Velmyr hört ein externes Mikrofon (Headset, USB oder ein iPhone in der Nähe). Trenne es oder wähle das Mikrofon des Mac unter Systemeinstellungen → Ton → Eingang.</translation>
        </message>
        <message>
            <source>Per usare il microfono Velmyr per Mac va riaperto. La diagnosi resta collegata: dopo, dal banco, riprova la prova.</source>
            <translation>Um das Mikrofon zu nutzen, muss Velmyr per Mac neu geöffnet werden. Die Diagnose bleibt verbunden: Wiederhole den Test danach vom Arbeitsplatz aus.</translation>
        </message>
        <message>
            <source>In attesa del microfono del Mac</source>
            <translation>Warte auf das Mikrofon des Mac</translation>
        </message>
        <message>
            <source>Suono rilevato</source>
            <translation>Ton erkannt</translation>
        </message>
        <message>
            <source>La barra non si muove</source>
            <translation>Der Balken bewegt sich nicht</translation>
        </message>
        <message>
            <source>Continua</source>
            <translation>Weiter</translation>
        </message>
        <message>
            <source>Cuffie rilevate nel jack</source>
            <translation>Kopfhörer in der Buchse erkannt</translation>
        </message>
        <message>
            <source>Cuffie non rilevate</source>
            <translation>Kopfhörer nicht erkannt</translation>
        </message>
        <message>
            <source>Jack delle cuffie</source>
            <translation>Kopfhörerbuchse</translation>
        </message>
        <message>
            <source>Ora scollega le cuffie: le prove successive usano gli altoparlanti del Mac.</source>
            <translation>Zieh jetzt die Kopfhörer ab: Die nächsten Tests nutzen die Lautsprecher des Mac.</translation>
        </message>
        <message>
            <source>Le cuffie sono già collegate: scollegale e collegale di nuovo.</source>
            <translation>Die Kopfhörer sind schon eingesteckt: Zieh sie ab und steck sie wieder ein.</translation>
        </message>
        <message>
            <source>Collega delle cuffie con il cavo al jack del Mac.</source>
            <translation>Steck kabelgebundene Kopfhörer in die Buchse des Mac.</translation>
        </message>
        <message>
            <source>In attesa delle cuffie</source>
            <translation>Warte auf Kopfhörer</translation>
        </message>
        <message>
            <source>Cuffie rilevate</source>
            <translation>Kopfhörer erkannt</translation>
        </message>
        <message>
            <source>Le cuffie non vengono rilevate</source>
            <translation>Die Kopfhörer werden nicht erkannt</translation>
        </message>
        <message>
            <source>Chiudi un poco lo schermo e poi riaprilo, senza chiuderlo del tutto.</source>
            <translation>Klapp den Bildschirm ein Stück zu und öffne ihn wieder, ohne ihn ganz zu schließen.</translation>
        </message>
        <message>
            <source>Angolo: %lld°</source>
            <translation>Winkel: %lld°</translation>
        </message>
        <message>
            <source>L'angolo non cambia</source>
            <translation>Der Winkel ändert sich nicht</translation>
        </message>
        <message>
            <source>Sensore del coperchio non leggibile</source>
            <translation>Deckelsensor nicht lesbar</translation>
        </message>
        <message>
            <source>Angolo da %lld° a %lld°</source>
            <translation>Winkel von %lld° bis %lld°</translation>
        </message>
        <message>
            <source>L'angolo del coperchio non cambia</source>
            <translation>Der Deckelwinkel ändert sich nicht</translation>
        </message>
        <message>
            <source>Sensore di luce</source>
            <translation>Lichtsensor</translation>
        </message>
        <message>
            <source>Copri con la mano la parte sopra lo schermo, vicino alla fotocamera, poi scoprila.</source>
            <translation>Bedecke mit der Hand den Bereich über dem Bildschirm nahe der Kamera und gib ihn dann wieder frei.</translation>
        </message>
        <message>
            <source>Variazione rilevata</source>
            <translation>Änderung erkannt</translation>
        </message>
        <message>
            <source>Il valore non cambia</source>
            <translation>Der Wert ändert sich nicht</translation>
        </message>
        <message>
            <source>Sensore di luce non leggibile</source>
            <translation>Lichtsensor nicht lesbar</translation>
        </message>
        <message>
            <source>La luce letta cambia coprendo il sensore</source>
            <translation>Der gemessene Lichtwert ändert sich beim Abdecken des Sensors</translation>
        </message>
        <message>
            <source>La luce letta non cambia</source>
            <translation>Der gemessene Lichtwert ändert sich nicht</translation>
        </message>
        <message>
            <source>Componente previsto su questo modello ma non rilevato</source>
            <translation>Bei diesem Modell erwartete Komponente nicht erkannt</translation>
        </message>
        <message>
            <source>Continua lo stesso</source>
            <translation>Trotzdem fortfahren</translation>
        </message>
        <message>
            <source>Prima di iniziare</source>
            <translation>Bevor es losgeht</translation>
        </message>
        <message>
            <source>Collega il caricatore e tieni il coperchio aperto: il Mac resta acceso per tutta la diagnosi e le prove sono più affidabili.</source>
            <translation>Schließe das Ladegerät an und lass den Deckel offen: Der Mac bleibt während der ganzen Diagnose eingeschaltet und die Tests sind zuverlässiger.</translation>
        </message>
        <message>
            <source>Caricatore collegato</source>
            <translation>Ladegerät angeschlossen</translation>
        </message>
        <message>
            <source>Coperchio aperto</source>
            <translation>Deckel offen</translation>
        </message>
        <message>
            <source>Coperchio chiuso</source>
            <translation>Deckel geschlossen</translation>
        </message>
        <message>
            <source>La diagnosi è scaduta. Chiedi un nuovo codice al banco.</source>
            <translation>Die Diagnose ist abgelaufen. Fordere am Arbeitsplatz einen neuen Code an.</translation>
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
            <translation>Diese Diagnose ist nicht mehr gültig. Fordere am Arbeitsplatz einen neuen Code an.</translation>
        </message>
        <message>
            <source>Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco.</source>
            <translation>Velmyr akzeptiert die Verbindung dieses Mac nicht. Fordere am Arbeitsplatz einen neuen Code an.</translation>
        </message>
        <message>
            <source>Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Der Arbeitsplatz hat die Diagnose beendet. Für eine neue Diagnose ist ein neuer Code vom Arbeitsplatz nötig.</translation>
        </message>
        <message>
            <source>Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Diagnose abgeschlossen. Für eine neue Diagnose ist ein neuer Code vom Arbeitsplatz nötig.</translation>
        </message>
        <message>
            <source>Inserisci il codice del negozio</source>
            <translation>Gib den Code der Werkstatt ein</translation>
        </message>
        <message>
            <source>Il codice di 6 cifre lo trovi sul banco del negozio, in «Diagnostica un Mac».</source>
            <translation>Den 6-stelligen Code findest du am Arbeitsplatz der Werkstatt unter «Diagnostica un Mac».</translation>
        </message>
        <message>
            <source>Scarica l'ultima versione</source>
            <translation>Neueste Version herunterladen</translation>
        </message>
        <message>
            <source>Collegamento in corso…</source>
            <translation>Verbindung wird hergestellt…</translation>
        </message>
        <message>
            <source>Collega</source>
            <translation>Verbinden</translation>
        </message>
        <message>
            <source>In attesa della prossima prova dal banco</source>
            <translation>Warte auf den nächsten Test vom Arbeitsplatz</translation>
        </message>
        <message>
            <source>Salta prova</source>
            <translation>Test überspringen</translation>
        </message>
        <message>
            <source>Prova %lld di %lld</source>
            <translation>Test %lld von %lld</translation>
        </message>
        <message>
            <source>Prova guidata in corso</source>
            <translation>Geführter Test läuft</translation>
        </message>
        <message>
            <source>Prova automatica in corso</source>
            <translation>Automatischer Test läuft</translation>
        </message>
        <message>
            <source>Le prove partono dal banco. Lascia il Mac acceso e questa finestra aperta.</source>
            <translation>Die Tests startet der Arbeitsplatz. Lass den Mac eingeschaltet und dieses Fenster offen.</translation>
        </message>
        <message>
            <source>Interrompi diagnosi</source>
            <translation>Diagnose abbrechen</translation>
        </message>
        <message>
            <source>Collegato a %@</source>
            <translation>Verbunden mit %@</translation>
        </message>
        <message>
            <source>Collegamento perso, riprovo…</source>
            <translation>Verbindung verloren, neuer Versuch…</translation>
        </message>
        <message>
            <source>Sto leggendo i dati del Mac…</source>
            <translation>Die Daten des Mac werden gelesen…</translation>
        </message>
        <message>
            <source>Diagnosi in corso con %@</source>
            <translation>Diagnose läuft mit %@</translation>
        </message>
        <message>
            <source>Puoi riprendere la diagnosi da dove era rimasta, oppure interromperla e ricominciare con un nuovo codice dal banco.</source>
            <translation>Du kannst die Diagnose dort fortsetzen, wo sie stehen geblieben ist, oder sie abbrechen und mit einem neuen Code vom Arbeitsplatz neu beginnen.</translation>
        </message>
        <message>
            <source>Riprendi</source>
            <translation>Fortsetzen</translation>
        </message>
        <message>
            <source>Nuova diagnosi</source>
            <translation>Neue Diagnose</translation>
        </message>
        <message>
            <source>Preparo le prove</source>
            <translation>Tests werden vorbereitet</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso del microfono per misurare altoparlanti e microfono. A fine diagnosi lo revoca.</source>
            <translation>Velmyr bittet um die Mikrofonberechtigung, um Lautsprecher und Mikrofon zu messen. Am Ende der Diagnose wird sie widerrufen.</translation>
        </message>
        <message>
            <source>Riavvio Velmyr per Mac…</source>
            <translation>Velmyr für Mac wird neu gestartet…</translation>
        </message>
        <message>
            <source>Velmyr per Mac</source>
            <translation>Velmyr für Mac</translation>
        </message>
        <message>
            <source>Velmyr legge solo i dati dell'hardware e del sistema: mai file, nomi utente o Apple ID.</source>
            <translation>Velmyr liest nur Hardware- und Systemdaten: niemals Dateien, Benutzernamen oder Apple-IDs.</translation>
        </message>
        <message>
            <source>Versione %@</source>
            <translation>Version %@</translation>
        </message>
        <message>
            <source>Interrompere la diagnosi?</source>
            <translation>Diagnose abbrechen?</translation>
        </message>
        <message>
            <source>Le prove si fermano e la diagnosi si chiude anche sul banco. Per ricominciare serve un nuovo codice dal banco.</source>
            <translation>Die Tests stoppen und die Diagnose wird auch am Arbeitsplatz geschlossen. Für einen Neuanfang brauchst du einen neuen Code vom Arbeitsplatz.</translation>
        </message>
        <message>
            <source>Annulla</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Velmyr fa suonare un tono a sinistra e poi a destra e lo ascolta con il microfono del Mac. Resta in silenzio per qualche secondo.</source>
            <translation>Velmyr spielt einen Ton links und dann rechts ab und hört ihn mit dem Mikrofon des Mac. Bleib ein paar Sekunden still.</translation>
        </message>
        <message>
            <source>La misura non è sicura (rumore intorno o suono debole): ascolta tu.</source>
            <translation>Die Messung ist nicht sicher (Umgebungsgeräusche oder schwacher Ton): Hör selbst hin.</translation>
        </message>
        <message>
            <source>Su questo Mac è attivo «Riproduci audio stereo come mono»: i due lati suonano uguali. Ascolta se il suono esce da entrambi gli altoparlanti.</source>
            <translation>Auf diesem Mac ist „Stereo-Audio als Mono abspielen“ aktiv: Beide Seiten klingen gleich. Hör, ob der Ton aus beiden Lautsprechern kommt.</translation>
        </message>
        <message>
            <source>Il microfono non dà audio a Velmyr: ascolta tu, oppure riapri Velmyr per Mac e riprova dal banco.</source>
            <translation>Das Mikrofon liefert Velmyr kein Audio: Hör selbst hin oder öffne Velmyr für Mac erneut und versuche es vom Arbeitsplatz aus noch einmal.</translation>
        </message>
        <message>
            <source>Premi i due pulsanti e ascolta da che lato arriva il suono.</source>
            <translation>Drück die beiden Tasten und hör, von welcher Seite der Ton kommt.</translation>
        </message>
        <message>
            <source>Altoparlanti sinistro e destro</source>
            <translation>Linker und rechter Lautsprecher</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso del microfono solo per questa prova: a fine diagnosi lo revoca.</source>
            <translation>Velmyr fragt nur für diesen Test nach dem Mikrofonzugriff und widerruft ihn am Ende der Diagnose.</translation>
        </message>
        <message>
            <source>Scollega cuffie e altoparlanti esterni: il suono deve uscire dagli altoparlanti del Mac.</source>
            <translation>Trenne Kopfhörer und externe Lautsprecher: Der Ton muss aus den Lautsprechern des Mac kommen.</translation>
        </message>
        <message>
            <source>Misura in corso…</source>
            <translation>Messung läuft…</translation>
        </message>
        <message>
            <source>Suona a sinistra</source>
            <translation>Links abspielen</translation>
        </message>
        <message>
            <source>Suona a destra</source>
            <translation>Rechts abspielen</translation>
        </message>
        <message>
            <source>Ogni tono arriva forte e pulito dal suo lato?</source>
            <translation>Kommt jeder Ton laut und sauber von seiner Seite?</translation>
        </message>
        <message>
            <source>Avvia la misura</source>
            <translation>Messung starten</translation>
        </message>
        <message>
            <source>Riapri Velmyr per Mac</source>
            <translation>Velmyr für Mac erneut öffnen</translation>
        </message>
        <message>
            <source>Ripeti la misura</source>
            <translation>Messung wiederholen</translation>
        </message>
        <message>
            <source>No, un lato è muto o distorto</source>
            <translation>Nein, eine Seite ist stumm oder verzerrt</translation>
        </message>
        <message>
            <source>Sì, da entrambi i lati</source>
            <translation>Ja, auf beiden Seiten</translation>
        </message>
        <message>
            <source>Nessun audio dal microfono</source>
            <translation>Kein Audio vom Mikrofon</translation>
        </message>
        <message>
            <source>Sinistro %+.0f dB · destro %+.0f dB</source>
            <translation>Links %+.0f dB · rechts %+.0f dB</translation>
        </message>
        <message>
            <source>Toni sentiti dai due lati</source>
            <translation>Töne auf beiden Seiten gehört</translation>
        </message>
        <message>
            <source>Un lato muto o distorto</source>
            <translation>Eine Seite stumm oder verzerrt</translation>
        </message>
        <message>
            <source>Tutti i %lld tasti rilevati</source>
            <translation>Alle %lld Tasten erkannt</translation>
        </message>
        <message numerus="yes">
            <source>%lld tasti non rilevati</source>
            <translation>
                <numerusform>%lld Taste nicht erkannt</numerusform>
                <numerusform>%lld Tasten nicht erkannt</numerusform>
            </translation>
        </message>
        <message>
            <source>Alcuni tasti non funzionano</source>
            <translation>Einige Tasten funktionieren nicht</translation>
        </message>
        <message>
            <source>I tasti tratteggiati sono facoltativi: alcuni li usa il sistema e non arrivano a Velmyr.</source>
            <translation>Gestrichelte Tasten sind optional: Einige nutzt das System, sie kommen nicht bei Velmyr an.</translation>
        </message>
        <message>
            <source>Tastiera</source>
            <translation>Tastatur</translation>
        </message>
        <message>
            <source>Premi ogni tasto una volta: diventa verde quando il Mac lo sente. Per i tasti da F1 a F12 tieni premuto fn.</source>
            <translation>Drücke jede Taste einmal: Sie wird grün, sobald der Mac sie erkennt. Halte für F1 bis F12 die fn-Taste gedrückt.</translation>
        </message>
        <message numerus="yes">
            <source>Mancano %lld tasti</source>
            <translation>
                <numerusform>Noch %lld Taste</numerusform>
                <numerusform>Noch %lld Tasten</numerusform>
            </translation>
        </message>
        <message>
            <source>Clic regolare</source>
            <translation>Klick funktioniert</translation>
        </message>
        <message>
            <source>Clic non rilevato</source>
            <translation>Klick nicht erkannt</translation>
        </message>
        <message>
            <source>Clic forte rilevato</source>
            <translation>Starker Klick erkannt</translation>
        </message>
        <message>
            <source>Pressione non rilevata</source>
            <translation>Druck nicht erkannt</translation>
        </message>
        <message>
            <source>Colpetti sentiti</source>
            <translation>Impulse gespürt</translation>
        </message>
        <message>
            <source>Colpetti non sentiti</source>
            <translation>Impulse nicht gespürt</translation>
        </message>
        <message>
            <source>Secondo clic rilevato</source>
            <translation>Zweiter Klick erkannt</translation>
        </message>
        <message>
            <source>Pressione (Force Touch)</source>
            <translation>Druck (Force Touch)</translation>
        </message>
        <message>
            <source>Fai clic nel riquadro e continua a premere più forte finché senti un secondo clic.</source>
            <translation>Klicke in das Feld und drücke immer fester, bis du einen zweiten Klick spürst.</translation>
        </message>
        <message>
            <source>Non sente la pressione</source>
            <translation>Erkennt keinen Druck</translation>
        </message>
        <message>
            <source>Hai sentito i colpetti?</source>
            <translation>Hast du die Impulse gespürt?</translation>
        </message>
        <message>
            <source>Feedback aptico</source>
            <translation>Haptisches Feedback</translation>
        </message>
        <message>
            <source>Appoggia un dito sul trackpad e tienilo fermo: ogni secondo dovresti sentire un colpetto.</source>
            <translation>Lege einen Finger auf das Trackpad und halte ihn still: Du solltest jede Sekunde einen Impuls spüren.</translation>
        </message>
        <message>
            <source>No, non sento niente</source>
            <translation>Nein, ich spüre nichts</translation>
        </message>
        <message>
            <source>Sì, li ho sentiti</source>
            <translation>Ja, ich habe sie gespürt</translation>
        </message>
        <message>
            <source>Dita rilevate: %lld</source>
            <translation>Erkannte Finger: %lld</translation>
        </message>
        <message>
            <source>Più dita sul trackpad</source>
            <translation>Mehrere Finger auf dem Trackpad</translation>
        </message>
        <message>
            <source>Appoggia due dita insieme sul trackpad, ben distanziate.</source>
            <translation>Lege zwei Finger gleichzeitig und mit Abstand auf das Trackpad.</translation>
        </message>
        <message>
            <source>Non riconosce due dita</source>
            <translation>Erkennt keine zwei Finger</translation>
        </message>
        <message>
            <source>Tutte le %lld zone rispondono</source>
            <translation>Alle %lld Bereiche reagieren</translation>
        </message>
        <message numerus="yes">
            <source>%lld zone su %lld non rispondono</source>
            <translation>
                <numerusform>%lld von %lld Bereichen reagiert nicht</numerusform>
                <numerusform>%lld von %lld Bereichen reagieren nicht</numerusform>
            </translation>
        </message>
        <message>
            <source>%lld dita rilevate insieme</source>
            <translation>%lld Finger gleichzeitig erkannt</translation>
        </message>
        <message>
            <source>Due dita non riconosciute</source>
            <translation>Zwei Finger nicht erkannt</translation>
        </message>
        <message>
            <source>Sensore presente (nessuna impronta registrata)</source>
            <translation>Sensor vorhanden (kein Fingerabdruck registriert)</translation>
        </message>
        <message>
            <source>Sensore presente (bloccato dopo troppi tentativi)</source>
            <translation>Sensor vorhanden (nach zu vielen Versuchen gesperrt)</translation>
        </message>
        <message>
            <source>Touch ID presente ma non risponde</source>
            <translation>Touch ID vorhanden, reagiert aber nicht</translation>
        </message>
        <message>
            <source>Touch ID non disponibile</source>
            <translation>Touch ID nicht verfügbar</translation>
        </message>
        <message>
            <source>Touch ID non verificabile su questo modello</source>
            <translation>Touch ID auf diesem Modell nicht prüfbar</translation>
        </message>
        <message>
            <source>Impronta riconosciuta</source>
            <translation>Fingerabdruck erkannt</translation>
        </message>
        <message>
            <source>Il sensore non riconosce l'impronta</source>
            <translation>Der Sensor erkennt den Fingerabdruck nicht</translation>
        </message>
        <message>
            <source>Non riconosciuto: riprova</source>
            <translation>Nicht erkannt: versuch es noch einmal</translation>
        </message>
        <message>
            <source>Appoggia sul sensore Touch ID un dito già registrato su questo Mac.</source>
            <translation>Lege einen auf diesem Mac bereits registrierten Finger auf den Touch ID-Sensor.</translation>
        </message>
        <message>
            <source>Il sensore non risponde</source>
            <translation>Der Sensor reagiert nicht</translation>
        </message>
        <message>
            <source>Prova Touch ID</source>
            <translation>Touch ID testen</translation>
        </message>
        <message>
            <source>verificare il sensore Touch ID per la diagnosi</source>
            <translation>den Touch ID-Sensor für die Diagnose zu prüfen</translation>
        </message>
        <message>
            <source>Clic: %lld di %lld</source>
            <translation>Klicks: %lld von %lld</translation>
        </message>
        <message>
            <source>«Tocca per fare clic» è attivo: disattivalo nelle Impostazioni del trackpad, così conta solo la pressione vera.</source>
            <translation>„Tippen zum Klicken“ ist aktiv: Schalte es in den Trackpad-Einstellungen aus, damit nur echtes Drücken zählt.</translation>
        </message>
        <message>
            <source>Clic con due dita rilevato</source>
            <translation>Klick mit zwei Fingern erkannt</translation>
        </message>
        <message>
            <source>Fai clic qui</source>
            <translation>Hier klicken</translation>
        </message>
        <message>
            <source>Clic del trackpad</source>
            <translation>Trackpad-Klick</translation>
        </message>
        <message>
            <source>Fai clic tre volte nel riquadro premendo il trackpad. Se vuoi, prova anche il clic con due dita.</source>
            <translation>Klicke dreimal in das Feld, indem du das Trackpad drückst. Wenn du magst, probiere auch den Klick mit zwei Fingern.</translation>
        </message>
        <message>
            <source>Il clic non funziona</source>
            <translation>Der Klick funktioniert nicht</translation>
        </message>
        <message>
            <source>Superficie del trackpad</source>
            <translation>Trackpad-Oberfläche</translation>
        </message>
        <message>
            <source>Passa un dito su tutto il trackpad finché ogni riquadro diventa verde.</source>
            <translation>Fahre mit einem Finger über das ganze Trackpad, bis jedes Feld grün wird.</translation>
        </message>
        <message>
            <source>Alcune zone non rispondono</source>
            <translation>Einige Bereiche reagieren nicht</translation>
        </message>
        <message>
            <source>Monitor rilevato</source>
            <translation>Monitor erkannt</translation>
        </message>
        <message>
            <source>Scheda rilevata</source>
            <translation>Karte erkannt</translation>
        </message>
        <message>
            <source>Monitor sulla porta HDMI confermato</source>
            <translation>Monitor am HDMI-Anschluss bestätigt</translation>
        </message>
        <message>
            <source>Monitor sulla porta HDMI non funzionante</source>
            <translation>Monitor am HDMI-Anschluss funktioniert nicht</translation>
        </message>
        <message>
            <source>Monitor non rilevato</source>
            <translation>Monitor nicht erkannt</translation>
        </message>
        <message>
            <source>Scheda non rilevata</source>
            <translation>Karte nicht erkannt</translation>
        </message>
        <message>
            <source>Il monitor non viene rilevato</source>
            <translation>Der Monitor wird nicht erkannt</translation>
        </message>
        <message>
            <source>La scheda non viene rilevata</source>
            <translation>Die Karte wird nicht erkannt</translation>
        </message>
        <message>
            <source>No, nessuna immagine</source>
            <translation>Nein, kein Bild</translation>
        </message>
        <message>
            <source>Sì, sulla porta HDMI</source>
            <translation>Ja, am HDMI-Anschluss</translation>
        </message>
        <message>
            <source>Porta HDMI</source>
            <translation>HDMI-Anschluss</translation>
        </message>
        <message>
            <source>Lettore di schede SD</source>
            <translation>SD-Kartenleser</translation>
        </message>
        <message>
            <source>Collega un monitor o una TV alla porta HDMI del Mac.</source>
            <translation>Schließe einen Monitor oder einen Fernseher an den HDMI-Anschluss des Mac an.</translation>
        </message>
        <message>
            <source>Inserisci una scheda SD nel lettore del Mac.</source>
            <translation>Stecke eine SD-Karte in den Kartenleser des Mac.</translation>
        </message>
        <message>
            <source>In attesa del collegamento</source>
            <translation>Warten auf den Anschluss</translation>
        </message>
        <message>
            <source>È comparso un nuovo monitor: è collegato alla porta HDMI del Mac e mostra l'immagine?</source>
            <translation>Ein neuer Monitor ist aufgetaucht: Ist er am HDMI-Anschluss des Mac angeschlossen und zeigt er das Bild?</translation>
        </message>
        <message>
            <source>In attesa</source>
            <translation>Wartet</translation>
        </message>
        <message>
            <source>Funziona</source>
            <translation>Funktioniert</translation>
        </message>
        <message>
            <source>In uso: funziona</source>
            <translation>In Gebrauch: funktioniert</translation>
        </message>
        <message>
            <source>Non funziona</source>
            <translation>Funktioniert nicht</translation>
        </message>
        <message numerus="yes">
            <source>%lld porte funzionanti</source>
            <translation>
                <numerusform>%lld Anschluss funktioniert</numerusform>
                <numerusform>%lld Anschlüsse funktionieren</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%lld porte su %lld non funzionano</source>
            <translation>
                <numerusform>%lld von %lld Anschlüssen funktioniert nicht</numerusform>
                <numerusform>%lld von %lld Anschlüssen funktionieren nicht</numerusform>
            </translation>
        </message>
        <message>
            <source>USB-A %lld</source>
            <translation>USB-A %lld</translation>
        </message>
        <message>
            <source>USB-C %lld</source>
            <translation>USB-C %lld</translation>
        </message>
        <message>
            <source>Porte</source>
            <translation>Anschlüsse</translation>
        </message>
        <message>
            <source>Collega un accessorio o il caricatore a una porta alla volta: la porta diventa verde quando il Mac lo sente.</source>
            <translation>Schließe ein Zubehör oder das Ladegerät an jeweils einen Anschluss an: Der Anschluss wird grün, sobald der Mac es erkennt.</translation>
        </message>
        <message>
            <source>Segui l'ordine: prima la porta evidenziata, poi la successiva.</source>
            <translation>Halte die Reihenfolge ein: zuerst der markierte Anschluss, dann der nächste.</translation>
        </message>
        <message>
            <source>I tasti si illuminano in modo uniforme e la luce cambia?</source>
            <translation>Leuchten die Tasten gleichmäßig und ändert sich das Licht?</translation>
        </message>
        <message>
            <source>Retroilluminazione della tastiera</source>
            <translation>Tastaturbeleuchtung</translation>
        </message>
        <message>
            <source>Se puoi abbassa la luce della stanza, poi cambia la luce della tastiera con i suoi tasti o dal Centro di Controllo.</source>
            <translation>Dunkle wenn möglich den Raum ab und ändere dann die Tastaturbeleuchtung mit ihren Tasten oder im Kontrollzentrum.</translation>
        </message>
        <message>
            <source>No, non si illuminano bene</source>
            <translation>Nein, sie leuchten nicht richtig</translation>
        </message>
        <message>
            <source>Sì, si illuminano</source>
            <translation>Ja, sie leuchten</translation>
        </message>
        <message>
            <source>Retroilluminazione che non si accende</source>
            <translation>Beleuchtung geht nicht an</translation>
        </message>
        <message>
            <source>Retroilluminazione regolare</source>
            <translation>Beleuchtung in Ordnung</translation>
        </message>
        <message>
            <source>Luminosità dello schermo</source>
            <translation>Bildschirmhelligkeit</translation>
        </message>
        <message>
            <source>Porta la luminosità al minimo e poi al massimo con i tasti della luminosità (sui Mac con Touch Bar: tocca «&lt;» sulla Touch Bar e usa il sole) o da Centro di Controllo → Schermo.</source>
            <translation>Stelle die Helligkeit mit den Helligkeitstasten ganz herunter und dann ganz hoch (auf einem Mac mit Touch Bar: tippe auf «&lt;» in der Touch Bar und nutze die Sonne) oder im Kontrollzentrum → Display.</translation>
        </message>
        <message>
            <source>La luminosità cambia ed è uniforme su tutto lo schermo?</source>
            <translation>Ändert sich die Helligkeit und ist sie auf dem ganzen Bildschirm gleichmäßig?</translation>
        </message>
        <message>
            <source>No, non cambia o non è uniforme</source>
            <translation>Nein, sie ändert sich nicht oder ist ungleichmäßig</translation>
        </message>
        <message>
            <source>Sì, cambia ed è uniforme</source>
            <translation>Ja, sie ändert sich und ist gleichmäßig</translation>
        </message>
        <message>
            <source>Fotocamera non disponibile</source>
            <translation>Kamera nicht verfügbar</translation>
        </message>
        <message>
            <source>Immagine nitida e senza difetti</source>
            <translation>Scharfes Bild ohne Fehler</translation>
        </message>
        <message>
            <source>Immagine difettosa o assente</source>
            <translation>Bild fehlerhaft oder fehlt</translation>
        </message>
        <message>
            <source>Accensione della fotocamera…</source>
            <translation>Kamera wird eingeschaltet …</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso della fotocamera solo per questa prova: a fine diagnosi lo revoca.</source>
            <translation>Velmyr fragt nur für diesen Test nach der Kameraberechtigung und entzieht sie am Ende der Diagnose wieder.</translation>
        </message>
        <message>
            <source>Guarda l'immagine della fotocamera: deve essere nitida, senza macchie, righe o zone scure.</source>
            <translation>Sieh dir das Kamerabild an: Es muss scharf sein, ohne Flecken, Streifen oder dunkle Bereiche.</translation>
        </message>
        <message>
            <source>Difetti visti sullo schermo</source>
            <translation>Fehler auf dem Bildschirm gesehen</translation>
        </message>
        <message>
            <source>Nessun difetto visto</source>
            <translation>Keine Fehler gesehen</translation>
        </message>
        <message>
            <source>Luminosità regolare e uniforme</source>
            <translation>Helligkeit in Ordnung und gleichmäßig</translation>
        </message>
        <message>
            <source>Luminosità che non cambia o non uniforme</source>
            <translation>Helligkeit ändert sich nicht oder ist ungleichmäßig</translation>
        </message>
        <message>
            <source>Colore %lld di %lld</source>
            <translation>Farbe %lld von %lld</translation>
        </message>
        <message>
            <source>Clic o spazio: colore successivo</source>
            <translation>Klick oder Leertaste: nächste Farbe</translation>
        </message>
        <message>
            <source>Colori dello schermo</source>
            <translation>Bildschirmfarben</translation>
        </message>
        <message>
            <source>Guarda tutto lo schermo: cerca pixel spenti o sempre accesi, macchie, righe o zone di colore diverso. Fai clic o premi la barra spaziatrice per passare al colore successivo.</source>
            <translation>Sieh dir den ganzen Bildschirm an: Suche nach ausgefallenen oder dauerhaft leuchtenden Pixeln, Flecken, Streifen oder andersfarbigen Bereichen. Klicke oder drücke die Leertaste, um zur nächsten Farbe zu wechseln.</translation>
        </message>
        <message>
            <source>Inizia</source>
            <translation>Starten</translation>
        </message>
        <message>
            <source>Hai visto pixel spenti, macchie, righe o zone di colore diverso?</source>
            <translation>Hast du ausgefallene Pixel, Flecken, Streifen oder andersfarbige Bereiche gesehen?</translation>
        </message>
        <message>
            <source>Rivedi i colori</source>
            <translation>Farben noch einmal ansehen</translation>
        </message>
        <message>
            <source>Sì, ho visto difetti</source>
            <translation>Ja, ich habe Fehler gesehen</translation>
        </message>
        <message>
            <source>No, schermo senza difetti</source>
            <translation>Nein, Bildschirm ohne Fehler</translation>
        </message>
        <message>
            <source>Premi ogni tasto una volta: diventa verde quando il Mac lo sente.</source>
            <translation>Drücke jede Taste einmal: Sie wird grün, sobald der Mac sie erkennt.</translation>
        </message>
        <message>
            <source>I risultati non si possono salvare su questo Mac finché non si libera spazio.</source>
            <translation>Die Ergebnisse können auf diesem Mac erst gespeichert werden, wenn wieder Speicherplatz frei ist.</translation>
        </message>
        <message>
            <source>Prossima da provare</source>
            <translation>Als Nächstes testen</translation>
        </message>
        <message>
            <source>I risultati non si possono salvare su questo Mac: la cartella dei dati di Velmyr non è scrivibile.</source>
            <translation>Die Ergebnisse können auf diesem Mac nicht gespeichert werden: Der Datenordner von Velmyr ist nicht beschreibbar.</translation>
        </message>
        <message>
            <source>Velmyr per Mac si sta riaprendo. La diagnosi resta collegata.</source>
            <translation>Velmyr für Mac wird erneut geöffnet. Die Diagnose bleibt verbunden.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: il Mac non ha avviato la nuova finestra. La diagnosi continua qui.</source>
            <translation>Velmyr für Mac wurde nicht erneut geöffnet: Der Mac hat das neue Fenster nicht gestartet. Die Diagnose geht hier weiter.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e non c'è spazio. La diagnosi continua qui.</source>
            <translation>Velmyr für Mac wurde nicht erneut geöffnet: Dafür muss es die Diagnose auf diesem Mac speichern, und es ist kein Speicherplatz frei. Die Diagnose geht hier weiter.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e la cartella dei dati di Velmyr non è scrivibile. La diagnosi continua qui.</source>
            <translation>Velmyr für Mac wurde nicht erneut geöffnet: Dafür muss es die Diagnose auf diesem Mac speichern, und der Datenordner von Velmyr ist nicht beschreibbar. Die Diagnose geht hier weiter.</translation>
        </message>
    </context>
</TS>
