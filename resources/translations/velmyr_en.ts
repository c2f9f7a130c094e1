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
            <source>Velmyr per Mac vuole fare le verifiche avanzate in sola lettura.</source>
            <translation>Velmyr for Mac wants to run the advanced read-only checks.</translation>
        </message>
        <message>
            <source>Sono verifiche in sola lettura: non cambiano nulla sul Mac. Per pochi secondi il Mac lavora un po' di più.</source>
            <translation>These checks only read: they change nothing on the Mac. For a few seconds the Mac works a little harder.</translation>
        </message>
        <message>
            <source>La password resta sul Mac: la chiede macOS, Velmyr non la vede.</source>
            <translation>The password stays on the Mac: macOS asks for it, Velmyr never sees it.</translation>
        </message>
        <message>
            <source>Lettura in corso, può richiedere qualche minuto. Puoi interromperla con Salta.</source>
            <translation>Reading in progress, it may take a few minutes. You can stop it with Skip.</translation>
        </message>
        <message>
            <source>Se la finestra non si vede, cercala con Cmd+Tab. Se non hai la password, premi «Salta».</source>
            <translation>If you cannot see the window, find it with Cmd+Tab. If you do not have the password, press “Skip”.</translation>
        </message>
        <message>
            <source>Seriale di sistema non presente</source>
            <translation>System serial number missing</translation>
        </message>
        <message>
            <source>Mac gestito da un'organizzazione (MDM): %@</source>
            <translation>Mac managed by an organisation (MDM): %@</translation>
        </message>
        <message>
            <source>Mac gestito da un'organizzazione (MDM)</source>
            <translation>Mac managed by an organisation (MDM)</translation>
        </message>
        <message>
            <source>Blocco attivazione attivo</source>
            <translation>Activation Lock on</translation>
        </message>
        <message>
            <source>Password del firmware attiva</source>
            <translation>Firmware password set</translation>
        </message>
        <message>
            <source>Blocco attivazione non verificabile su questo modello</source>
            <translation>Activation Lock cannot be checked on this model</translation>
        </message>
        <message>
            <source>Gestione MDM non letta</source>
            <translation>MDM management not read</translation>
        </message>
        <message>
            <source>Nessun blocco</source>
            <translation>No lock</translation>
        </message>
        <message>
            <source>Protezione dell'integrità del sistema (SIP) spenta</source>
            <translation>System Integrity Protection (SIP) off</translation>
        </message>
        <message>
            <source>Registri di sistema non leggibili</source>
            <translation>System logs cannot be read</translation>
        </message>
        <message>
            <source>Nessun riavvio anomalo negli ultimi %lld giorni</source>
            <translation>No unexpected restart in the last %lld days</translation>
        </message>
        <message>
            <source>(pezzo sospetto: %@)</source>
            <translation>(suspected part: %@)</translation>
        </message>
        <message>
            <source>1 riavvio anomalo negli ultimi %lld giorni</source>
            <translation>1 unexpected restart in the last %lld days</translation>
        </message>
        <message>
            <source>%lld riavvii anomali negli ultimi %lld giorni</source>
            <translation>%lld unexpected restarts in the last %lld days</translation>
        </message>
        <message>
            <source>Wi-Fi non trovato</source>
            <translation>Wi-Fi not found</translation>
        </message>
        <message>
            <source>Wi-Fi spento</source>
            <translation>Wi-Fi off</translation>
        </message>
        <message numerus="yes">
            <source>%lld reti visibili</source>
            <translation>
                <numerusform>%lld network visible</numerusform>
                <numerusform>%lld networks visible</numerusform>
            </translation>
        </message>
        <message>
            <source>Nessuna rete Wi-Fi vista</source>
            <translation>No Wi-Fi network seen</translation>
        </message>
        <message>
            <source>Bluetooth non trovato</source>
            <translation>Bluetooth not found</translation>
        </message>
        <message>
            <source>Acceso · %@</source>
            <translation>On · %@</translation>
        </message>
        <message>
            <source>Acceso</source>
            <translation>On</translation>
        </message>
        <message>
            <source>Bluetooth spento</source>
            <translation>Bluetooth off</translation>
        </message>
        <message>
            <source>Batteria non letta</source>
            <translation>Battery not read</translation>
        </message>
        <message>
            <source>Salute della batteria non leggibile</source>
            <translation>Battery health cannot be read</translation>
        </message>
        <message numerus="yes">
            <source>%lld cicli</source>
            <translation>
                <numerusform>%lld cycle</numerusform>
                <numerusform>%lld cycles</numerusform>
            </translation>
        </message>
        <message>
            <source>usura %@</source>
            <translation>wear %@</translation>
        </message>
        <message numerus="yes">
            <source>%lld GB liberi</source>
            <translation>
                <numerusform>%lld GB free</numerusform>
                <numerusform>%lld GB free</numerusform>
            </translation>
        </message>
        <message>
            <source>Caricatore non collegato</source>
            <translation>Charger not connected</translation>
        </message>
        <message>
            <source>in carica</source>
            <translation>charging</translation>
        </message>
        <message>
            <source>carica completa</source>
            <translation>fully charged</translation>
        </message>
        <message>
            <source>carica in pausa</source>
            <translation>charging paused</translation>
        </message>
        <message>
            <source>Collegato ma non in carica</source>
            <translation>Connected but not charging</translation>
        </message>
        <message>
            <source>normale</source>
            <translation>normal</translation>
        </message>
        <message>
            <source>moderata</source>
            <translation>moderate</translation>
        </message>
        <message>
            <source>alta</source>
            <translation>high</translation>
        </message>
        <message>
            <source>critica</source>
            <translation>critical</translation>
        </message>
        <message>
            <source>Password di amministratore non inserita</source>
            <translation>Administrator password not entered</translation>
        </message>
        <message>
            <source>Verifiche avanzate non riuscite</source>
            <translation>Advanced checks failed</translation>
        </message>
        <message>
            <source>Temperature non lette</source>
            <translation>Temperatures not read</translation>
        </message>
        <message>
            <source>pressione termica %@</source>
            <translation>thermal pressure %@</translation>
        </message>
        <message>
            <source>CPU fino a %lld °C</source>
            <translation>CPU up to %lld °C</translation>
        </message>
        <message>
            <source>ventola %lld giri/min</source>
            <translation>fan %lld rpm</translation>
        </message>
        <message>
            <source>carico breve, indicativo</source>
            <translation>short load, indicative</translation>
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
            <source>Continua con la password</source>
            <translation>Continue with the password</translation>
        </message>
        <message>
            <source>Verifiche avanzate</source>
            <translation>Advanced checks</translation>
        </message>
        <message>
            <source>Con la password di amministratore del Mac, Velmyr controlla anche temperature e raffreddamento, la password del firmware e l'iscrizione a un'organizzazione (MDM).</source>
            <translation>With the Mac's administrator password, Velmyr also checks temperatures and cooling, the firmware password and enrolment in an organisation (MDM).</translation>
        </message>
        <message>
            <source>Inserisci la password di amministratore nella finestra di macOS.</source>
            <translation>Enter the administrator password in the macOS window.</translation>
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
            <source>Il microfono non registra</source>
            <translation>The microphone does not record</translation>
        </message>
        <message>
            <source>Suono %+.0f dB sopra il fondo</source>
            <translation>Sound %+.0f dB above the background</translation>
        </message>
        <message>
            <source>Nessun suono registrato</source>
            <translation>No sound recorded</translation>
        </message>
        <message>
            <source>Microfono</source>
            <translation>Microphone</translation>
        </message>
        <message>
            <source>Parla o batti le mani vicino al Mac: la barra deve salire.</source>
            <translation>Speak or clap near the Mac: the bar should rise.</translation>
        </message>
        <message>
            <source>Velmyr sta ascoltando un microfono esterno (cuffie, USB o iPhone vicino). Scollegalo, oppure scegli il microfono del Mac in Impostazioni di Sistema → Suono → Ingresso.</source>
            <translation>Velmyr is listening to an external microphone (headset, USB or a nearby iPhone). Disconnect it, or choose the Mac's microphone in System Settings → Sound → Input.</translation>
        </message>
        <message>
            <source>Per usare il microfono Velmyr per Mac va riaperto. La diagnosi resta collegata: dopo, dal banco, riprova la prova.</source>
            <translation>Velmyr per Mac must be reopened to use the microphone. The diagnosis stays connected: afterwards, run the test again from the bench.</translation>
        </message>
        <message>
            <source>In attesa del microfono del Mac</source>
            <translation>Waiting for the Mac's microphone</translation>
        </message>
        <message>
            <source>Suono rilevato</source>
            <translation>Sound detected</translation>
        </message>
        <message>
            <source>La barra non si muove</source>
            <translation>The bar does not move</translation>
        </message>
        <message>
            <source>Continua</source>
            <translation>Continue</translation>
        </message>
        <message>
            <source>Cuffie rilevate nel jack</source>
            <translation>Headphones detected in the jack</translation>
        </message>
        <message>
            <source>Cuffie non rilevate</source>
            <translation>Headphones not detected</translation>
        </message>
        <message>
            <source>Jack delle cuffie</source>
            <translation>Headphone jack</translation>
        </message>
        <message>
            <source>Ora scollega le cuffie: le prove successive usano gli altoparlanti del Mac.</source>
            <translation>Now unplug the headphones: the next tests use the Mac's speakers.</translation>
        </message>
        <message>
            <source>Le cuffie sono già collegate: scollegale e collegale di nuovo.</source>
            <translation>The headphones are already plugged in: unplug them and plug them in again.</translation>
        </message>
        <message>
            <source>Collega delle cuffie con il cavo al jack del Mac.</source>
            <translation>Plug wired headphones into the Mac's jack.</translation>
        </message>
        <message>
            <source>In attesa delle cuffie</source>
            <translation>Waiting for headphones</translation>
        </message>
        <message>
            <source>Cuffie rilevate</source>
            <translation>Headphones detected</translation>
        </message>
        <message>
            <source>Le cuffie non vengono rilevate</source>
            <translation>The headphones are not detected</translation>
        </message>
        <message>
            <source>Chiudi un poco lo schermo e poi riaprilo, senza chiuderlo del tutto.</source>
            <translation>Close the screen a little and then open it again, without closing it completely.</translation>
        </message>
        <message>
            <source>Angolo: %lld°</source>
            <translation>Angle: %lld°</translation>
        </message>
        <message>
            <source>L'angolo non cambia</source>
            <translation>The angle does not change</translation>
        </message>
        <message>
            <source>Sensore del coperchio non leggibile</source>
            <translation>Lid sensor cannot be read</translation>
        </message>
        <message>
            <source>Angolo da %lld° a %lld°</source>
            <translation>Angle from %lld° to %lld°</translation>
        </message>
        <message>
            <source>L'angolo del coperchio non cambia</source>
            <translation>The lid angle does not change</translation>
        </message>
        <message>
            <source>Sensore di luce</source>
            <translation>Light sensor</translation>
        </message>
        <message>
            <source>Copri con la mano la parte sopra lo schermo, vicino alla fotocamera, poi scoprila.</source>
            <translation>Cover the area above the screen, near the camera, with your hand, then uncover it.</translation>
        </message>
        <message>
            <source>Variazione rilevata</source>
            <translation>Change detected</translation>
        </message>
        <message>
            <source>Il valore non cambia</source>
            <translation>The value does not change</translation>
        </message>
        <message>
            <source>Sensore di luce non leggibile</source>
            <translation>Light sensor cannot be read</translation>
        </message>
        <message>
            <source>La luce letta cambia coprendo il sensore</source>
            <translation>The light reading changes when the sensor is covered</translation>
        </message>
        <message>
            <source>La luce letta non cambia</source>
            <translation>The light reading does not change</translation>
        </message>
        <message>
            <source>Componente previsto su questo modello ma non rilevato</source>
            <translation>Part expected on this model but not detected</translation>
        </message>
        <message>
            <source>Continua lo stesso</source>
            <translation>Continue anyway</translation>
        </message>
        <message>
            <source>Prima di iniziare</source>
            <translation>Before you start</translation>
        </message>
        <message>
            <source>Collega il caricatore e tieni il coperchio aperto: il Mac resta acceso per tutta la diagnosi e le prove sono più affidabili.</source>
            <translation>Connect the charger and keep the lid open: the Mac stays on for the whole diagnosis and the tests are more reliable.</translation>
        </message>
        <message>
            <source>Caricatore collegato</source>
            <translation>Charger connected</translation>
        </message>
        <message>
            <source>Coperchio aperto</source>
            <translation>Lid open</translation>
        </message>
        <message>
            <source>Coperchio chiuso</source>
            <translation>Lid closed</translation>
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
        <message>
            <source>Inserisci il codice del negozio</source>
            <translation>Enter the shop code</translation>
        </message>
        <message>
            <source>Il codice di 6 cifre lo trovi sul banco del negozio, in «Diagnostica un Mac».</source>
            <translation>You find the 6-digit code on the shop's bench, under «Diagnostica un Mac».</translation>
        </message>
        <message>
            <source>Scarica l'ultima versione</source>
            <translation>Download the latest version</translation>
        </message>
        <message>
            <source>Collegamento in corso…</source>
            <translation>Connecting…</translation>
        </message>
        <message>
            <source>Collega</source>
            <translation>Connect</translation>
        </message>
        <message>
            <source>In attesa della prossima prova dal banco</source>
            <translation>Waiting for the next test from the bench</translation>
        </message>
        <message>
            <source>Salta prova</source>
            <translation>Skip test</translation>
        </message>
        <message>
            <source>Prova %lld di %lld</source>
            <translation>Test %lld of %lld</translation>
        </message>
        <message>
            <source>Prova guidata in corso</source>
            <translation>Guided test in progress</translation>
        </message>
        <message>
            <source>Prova automatica in corso</source>
            <translation>Automatic test in progress</translation>
        </message>
        <message>
            <source>Le prove partono dal banco. Lascia il Mac acceso e questa finestra aperta.</source>
            <translation>The tests start from the bench. Leave the Mac on and this window open.</translation>
        </message>
        <message>
            <source>Interrompi diagnosi</source>
            <translation>Stop diagnosis</translation>
        </message>
        <message>
            <source>Collegato a %@</source>
            <translation>Connected to %@</translation>
        </message>
        <message>
            <source>Collegamento perso, riprovo…</source>
            <translation>Connection lost, retrying…</translation>
        </message>
        <message>
            <source>Sto leggendo i dati del Mac…</source>
            <translation>Reading the Mac's data…</translation>
        </message>
        <message>
            <source>Diagnosi in corso con %@</source>
            <translation>Diagnosis in progress with %@</translation>
        </message>
        <message>
            <source>Puoi riprendere la diagnosi da dove era rimasta, oppure interromperla e ricominciare con un nuovo codice dal banco.</source>
            <translation>You can resume the diagnosis where it left off, or stop it and start again with a new code from the bench.</translation>
        </message>
        <message>
            <source>Riprendi</source>
            <translation>Resume</translation>
        </message>
        <message>
            <source>Nuova diagnosi</source>
            <translation>New diagnosis</translation>
        </message>
        <message>
            <source>Preparo le prove</source>
            <translation>Preparing the tests</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso del microfono per misurare altoparlanti e microfono. A fine diagnosi lo revoca.</source>
            <translation>Velmyr asks for microphone permission to measure the speakers and the microphone. It revokes it at the end of the diagnosis.</translation>
        </message>
        <message>
            <source>Riavvio Velmyr per Mac…</source>
            <translation>Restarting Velmyr for Mac…</translation>
        </message>
        <message>
            <source>Velmyr per Mac</source>
            <translation>Velmyr for Mac</translation>
        </message>
        <message>
            <source>Velmyr legge solo i dati dell'hardware e del sistema: mai file, nomi utente o Apple ID.</source>
            <translation>Velmyr reads only hardware and system data: never files, user names or Apple IDs.</translation>
        </message>
        <message>
            <source>Versione %@</source>
            <translation>Version %@</translation>
        </message>
        <message>
            <source>Interrompere la diagnosi?</source>
            <translation>Stop the diagnosis?</translation>
        </message>
        <message>
            <source>Le prove si fermano e la diagnosi si chiude anche sul banco. Per ricominciare serve un nuovo codice dal banco.</source>
            <translation>The tests stop and the diagnosis is closed on the bench too. To start again you need a new code from the bench.</translation>
        </message>
        <message>
            <source>Annulla</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Velmyr fa suonare un tono a sinistra e poi a destra e lo ascolta con il microfono del Mac. Resta in silenzio per qualche secondo.</source>
            <translation>Velmyr plays a tone on the left and then on the right and listens to it with the Mac's microphone. Stay quiet for a few seconds.</translation>
        </message>
        <message>
            <source>La misura non è sicura (rumore intorno o suono debole): ascolta tu.</source>
            <translation>The measurement is not reliable (noise around or a weak sound): listen yourself.</translation>
        </message>
        <message>
            <source>Su questo Mac è attivo «Riproduci audio stereo come mono»: i due lati suonano uguali. Ascolta se il suono esce da entrambi gli altoparlanti.</source>
            <translation>“Play stereo audio as mono” is on for this Mac: both sides sound the same. Listen whether the sound comes from both speakers.</translation>
        </message>
        <message>
            <source>Il microfono non dà audio a Velmyr: ascolta tu, oppure riapri Velmyr per Mac e riprova dal banco.</source>
            <translation>The microphone gives Velmyr no audio: listen yourself, or reopen Velmyr for Mac and try again from the bench.</translation>
        </message>
        <message>
            <source>Premi i due pulsanti e ascolta da che lato arriva il suono.</source>
            <translation>Press the two buttons and listen to which side the sound comes from.</translation>
        </message>
        <message>
            <source>Altoparlanti sinistro e destro</source>
            <translation>Left and right speakers</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso del microfono solo per questa prova: a fine diagnosi lo revoca.</source>
            <translation>Velmyr asks for microphone permission for this test only: it revokes it when the diagnosis ends.</translation>
        </message>
        <message>
            <source>Scollega cuffie e altoparlanti esterni: il suono deve uscire dagli altoparlanti del Mac.</source>
            <translation>Unplug headphones and external speakers: the sound must come from the Mac's speakers.</translation>
        </message>
        <message>
            <source>Misura in corso…</source>
            <translation>Measuring…</translation>
        </message>
        <message>
            <source>Suona a sinistra</source>
            <translation>Play on the left</translation>
        </message>
        <message>
            <source>Suona a destra</source>
            <translation>Play on the right</translation>
        </message>
        <message>
            <source>Ogni tono arriva forte e pulito dal suo lato?</source>
            <translation>Does each tone come through loud and clean on its side?</translation>
        </message>
        <message>
            <source>Avvia la misura</source>
            <translation>Start the measurement</translation>
        </message>
        <message>
            <source>Riapri Velmyr per Mac</source>
            <translation>Reopen Velmyr for Mac</translation>
        </message>
        <message>
            <source>Ripeti la misura</source>
            <translation>Repeat the measurement</translation>
        </message>
        <message>
            <source>No, un lato è muto o distorto</source>
            <translation>No, one side is silent or distorted</translation>
        </message>
        <message>
            <source>Sì, da entrambi i lati</source>
            <translation>Yes, on both sides</translation>
        </message>
        <message>
            <source>Nessun audio dal microfono</source>
            <translation>No audio from the microphone</translation>
        </message>
        <message>
            <source>Sinistro %+.0f dB · destro %+.0f dB</source>
            <translation>Left %+.0f dB · right %+.0f dB</translation>
        </message>
        <message>
            <source>Toni sentiti dai due lati</source>
            <translation>Tones heard on both sides</translation>
        </message>
        <message>
            <source>Un lato muto o distorto</source>
            <translation>One side silent or distorted</translation>
        </message>
        <message>
            <source>Tutti i %lld tasti rilevati</source>
            <translation>All %lld keys detected</translation>
        </message>
        <message numerus="yes">
            <source>%lld tasti non rilevati</source>
            <translation>
                <numerusform>%lld key not detected</numerusform>
                <numerusform>%lld keys not detected</numerusform>
            </translation>
        </message>
        <message>
            <source>Alcuni tasti non funzionano</source>
            <translation>Some keys don't work</translation>
        </message>
        <message>
            <source>I tasti tratteggiati sono facoltativi: alcuni li usa il sistema e non arrivano a Velmyr.</source>
            <translation>Dashed keys are optional: the system uses some of them and they don't reach Velmyr.</translation>
        </message>
        <message>
            <source>Tastiera</source>
            <translation>Keyboard</translation>
        </message>
        <message>
            <source>Premi ogni tasto una volta: diventa verde quando il Mac lo sente. Per i tasti da F1 a F12 tieni premuto fn.</source>
            <translation>Press each key once: it turns green when the Mac registers it. For F1 to F12, hold down fn.</translation>
        </message>
        <message numerus="yes">
            <source>Mancano %lld tasti</source>
            <translation>
                <numerusform>%lld key to go</numerusform>
                <numerusform>%lld keys to go</numerusform>
            </translation>
        </message>
        <message>
            <source>Clic regolare</source>
            <translation>Click works</translation>
        </message>
        <message>
            <source>Clic non rilevato</source>
            <translation>Click not detected</translation>
        </message>
        <message>
            <source>Clic forte rilevato</source>
            <translation>Force click detected</translation>
        </message>
        <message>
            <source>Pressione non rilevata</source>
            <translation>Pressure not detected</translation>
        </message>
        <message>
            <source>Colpetti sentiti</source>
            <translation>Taps felt</translation>
        </message>
        <message>
            <source>Colpetti non sentiti</source>
            <translation>Taps not felt</translation>
        </message>
        <message>
            <source>Secondo clic rilevato</source>
            <translation>Second click detected</translation>
        </message>
        <message>
            <source>Pressione (Force Touch)</source>
            <translation>Pressure (Force Touch)</translation>
        </message>
        <message>
            <source>Fai clic nel riquadro e continua a premere più forte finché senti un secondo clic.</source>
            <translation>Click in the box and keep pressing harder until you feel a second click.</translation>
        </message>
        <message>
            <source>Non sente la pressione</source>
            <translation>It does not sense pressure</translation>
        </message>
        <message>
            <source>Hai sentito i colpetti?</source>
            <translation>Did you feel the taps?</translation>
        </message>
        <message>
            <source>Feedback aptico</source>
            <translation>Haptic feedback</translation>
        </message>
        <message>
            <source>Appoggia un dito sul trackpad e tienilo fermo: ogni secondo dovresti sentire un colpetto.</source>
            <translation>Rest a finger on the trackpad and keep it still: you should feel a tap every second.</translation>
        </message>
        <message>
            <source>No, non sento niente</source>
            <translation>No, I feel nothing</translation>
        </message>
        <message>
            <source>Sì, li ho sentiti</source>
            <translation>Yes, I felt them</translation>
        </message>
        <message>
            <source>Dita rilevate: %lld</source>
            <translation>Fingers detected: %lld</translation>
        </message>
        <message>
            <source>Più dita sul trackpad</source>
            <translation>Several fingers on the trackpad</translation>
        </message>
        <message>
            <source>Appoggia due dita insieme sul trackpad, ben distanziate.</source>
            <translation>Rest two fingers on the trackpad at the same time, well apart.</translation>
        </message>
        <message>
            <source>Non riconosce due dita</source>
            <translation>It does not recognise two fingers</translation>
        </message>
        <message>
            <source>Tutte le %lld zone rispondono</source>
            <translation>All %lld zones respond</translation>
        </message>
        <message numerus="yes">
            <source>%lld zone su %lld non rispondono</source>
            <translation>
                <numerusform>%lld of %lld zones does not respond</numerusform>
                <numerusform>%lld of %lld zones do not respond</numerusform>
            </translation>
        </message>
        <message>
            <source>%lld dita rilevate insieme</source>
            <translation>%lld fingers detected together</translation>
        </message>
        <message>
            <source>Due dita non riconosciute</source>
            <translation>Two fingers not recognised</translation>
        </message>
        <message>
            <source>Sensore presente (nessuna impronta registrata)</source>
            <translation>Sensor present (no fingerprint enrolled)</translation>
        </message>
        <message>
            <source>Sensore presente (bloccato dopo troppi tentativi)</source>
            <translation>Sensor present (locked after too many attempts)</translation>
        </message>
        <message>
            <source>Touch ID presente ma non risponde</source>
            <translation>Touch ID present but not responding</translation>
        </message>
        <message>
            <source>Touch ID non disponibile</source>
            <translation>Touch ID not available</translation>
        </message>
        <message>
            <source>Touch ID non verificabile su questo modello</source>
            <translation>Touch ID cannot be checked on this model</translation>
        </message>
        <message>
            <source>Impronta riconosciuta</source>
            <translation>Fingerprint recognised</translation>
        </message>
        <message>
            <source>Il sensore non riconosce l'impronta</source>
            <translation>The sensor does not recognise the fingerprint</translation>
        </message>
        <message>
            <source>Non riconosciuto: riprova</source>
            <translation>Not recognised: try again</translation>
        </message>
        <message>
            <source>Appoggia sul sensore Touch ID un dito già registrato su questo Mac.</source>
            <translation>Place a finger already enrolled on this Mac on the Touch ID sensor.</translation>
        </message>
        <message>
            <source>Il sensore non risponde</source>
            <translation>The sensor does not respond</translation>
        </message>
        <message>
            <source>Prova Touch ID</source>
            <translation>Try Touch ID</translation>
        </message>
        <message>
            <source>verificare il sensore Touch ID per la diagnosi</source>
            <translation>check the Touch ID sensor for the diagnosis</translation>
        </message>
        <message>
            <source>Clic: %lld di %lld</source>
            <translation>Clicks: %lld of %lld</translation>
        </message>
        <message>
            <source>«Tocca per fare clic» è attivo: disattivalo nelle Impostazioni del trackpad, così conta solo la pressione vera.</source>
            <translation>“Tap to click” is on: turn it off in Trackpad settings so that only a real press counts.</translation>
        </message>
        <message>
            <source>Clic con due dita rilevato</source>
            <translation>Two-finger click detected</translation>
        </message>
        <message>
            <source>Fai clic qui</source>
            <translation>Click here</translation>
        </message>
        <message>
            <source>Clic del trackpad</source>
            <translation>Trackpad click</translation>
        </message>
        <message>
            <source>Fai clic tre volte nel riquadro premendo il trackpad. Se vuoi, prova anche il clic con due dita.</source>
            <translation>Click three times in the box by pressing the trackpad. If you like, try a two-finger click too.</translation>
        </message>
        <message>
            <source>Il clic non funziona</source>
            <translation>The click does not work</translation>
        </message>
        <message>
            <source>Superficie del trackpad</source>
            <translation>Trackpad surface</translation>
        </message>
        <message>
            <source>Passa un dito su tutto il trackpad finché ogni riquadro diventa verde.</source>
            <translation>Slide a finger over the whole trackpad until every square turns green.</translation>
        </message>
        <message>
            <source>Alcune zone non rispondono</source>
            <translation>Some zones do not respond</translation>
        </message>
        <message>
            <source>Monitor rilevato</source>
            <translation>Monitor detected</translation>
        </message>
        <message>
            <source>Scheda rilevata</source>
            <translation>Card detected</translation>
        </message>
        <message>
            <source>Monitor sulla porta HDMI confermato</source>
            <translation>Monitor on the HDMI port confirmed</translation>
        </message>
        <message>
            <source>Monitor sulla porta HDMI non funzionante</source>
            <translation>Monitor on the HDMI port not working</translation>
        </message>
        <message>
            <source>Monitor non rilevato</source>
            <translation>Monitor not detected</translation>
        </message>
        <message>
            <source>Scheda non rilevata</source>
            <translation>Card not detected</translation>
        </message>
        <message>
            <source>Il monitor non viene rilevato</source>
            <translation>The monitor isn't detected</translation>
        </message>
        <message>
            <source>La scheda non viene rilevata</source>
            <translation>The card isn't detected</translation>
        </message>
        <message>
            <source>No, nessuna immagine</source>
            <translation>No, no picture</translation>
        </message>
        <message>
            <source>Sì, sulla porta HDMI</source>
            <translation>Yes, on the HDMI port</translation>
        </message>
        <message>
            <source>Porta HDMI</source>
            <translation>HDMI port</translation>
        </message>
        <message>
            <source>Lettore di schede SD</source>
            <translation>SD card reader</translation>
        </message>
        <message>
            <source>Collega un monitor o una TV alla porta HDMI del Mac.</source>
            <translation>Connect a monitor or a TV to the Mac's HDMI port.</translation>
        </message>
        <message>
            <source>Inserisci una scheda SD nel lettore del Mac.</source>
            <translation>Insert an SD card into the Mac's reader.</translation>
        </message>
        <message>
            <source>In attesa del collegamento</source>
            <translation>Waiting for a connection</translation>
        </message>
        <message>
            <source>È comparso un nuovo monitor: è collegato alla porta HDMI del Mac e mostra l'immagine?</source>
            <translation>A new monitor appeared: is it connected to the Mac's HDMI port and does it show the picture?</translation>
        </message>
        <message>
            <source>In attesa</source>
            <translation>Waiting</translation>
        </message>
        <message>
            <source>Funziona</source>
            <translation>Works</translation>
        </message>
        <message>
            <source>In uso: funziona</source>
            <translation>In use: works</translation>
        </message>
        <message>
            <source>Non funziona</source>
            <translation>Doesn't work</translation>
        </message>
        <message numerus="yes">
            <source>%lld porte funzionanti</source>
            <translation>
                <numerusform>%lld port working</numerusform>
                <numerusform>%lld ports working</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%lld porte su %lld non funzionano</source>
            <translation>
                <numerusform>%lld of %lld ports doesn't work</numerusform>
                <numerusform>%lld of %lld ports don't work</numerusform>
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
            <translation>Ports</translation>
        </message>
        <message>
            <source>Collega un accessorio o il caricatore a una porta alla volta: la porta diventa verde quando il Mac lo sente.</source>
            <translation>Connect an accessory or the charger to one port at a time: the port turns green when the Mac detects it.</translation>
        </message>
        <message>
            <source>Segui l'ordine: prima la porta evidenziata, poi la successiva.</source>
            <translation>Follow the order: first the highlighted port, then the next one.</translation>
        </message>
        <message>
            <source>I tasti si illuminano in modo uniforme e la luce cambia?</source>
            <translation>Do the keys light up evenly and does the light change?</translation>
        </message>
        <message>
            <source>Retroilluminazione della tastiera</source>
            <translation>Keyboard backlight</translation>
        </message>
        <message>
            <source>Se puoi abbassa la luce della stanza, poi cambia la luce della tastiera con i suoi tasti o dal Centro di Controllo.</source>
            <translation>If you can, dim the room's light, then change the keyboard's light with its keys or from Control Centre.</translation>
        </message>
        <message>
            <source>No, non si illuminano bene</source>
            <translation>No, they don't light up properly</translation>
        </message>
        <message>
            <source>Sì, si illuminano</source>
            <translation>Yes, they light up</translation>
        </message>
        <message>
            <source>Retroilluminazione che non si accende</source>
            <translation>Backlight doesn't turn on</translation>
        </message>
        <message>
            <source>Retroilluminazione regolare</source>
            <translation>Backlight works properly</translation>
        </message>
        <message>
            <source>Luminosità dello schermo</source>
            <translation>Display brightness</translation>
        </message>
        <message>
            <source>Porta la luminosità al minimo e poi al massimo con i tasti della luminosità (sui Mac con Touch Bar: tocca «&lt;» sulla Touch Bar e usa il sole) o da Centro di Controllo → Schermo.</source>
            <translation>Turn the brightness all the way down, then all the way up, with the brightness keys (on a Mac with a Touch Bar: tap «&lt;» on the Touch Bar and use the sun) or from Control Centre → Display.</translation>
        </message>
        <message>
            <source>La luminosità cambia ed è uniforme su tutto lo schermo?</source>
            <translation>Does the brightness change, and is it even across the whole screen?</translation>
        </message>
        <message>
            <source>No, non cambia o non è uniforme</source>
            <translation>No, it doesn't change or isn't even</translation>
        </message>
        <message>
            <source>Sì, cambia ed è uniforme</source>
            <translation>Yes, it changes and it's even</translation>
        </message>
        <message>
            <source>Fotocamera non disponibile</source>
            <translation>Camera not available</translation>
        </message>
        <message>
            <source>Immagine nitida e senza difetti</source>
            <translation>Sharp image, no defects</translation>
        </message>
        <message>
            <source>Immagine difettosa o assente</source>
            <translation>Defective or missing image</translation>
        </message>
        <message>
            <source>Accensione della fotocamera…</source>
            <translation>Turning on the camera…</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso della fotocamera solo per questa prova: a fine diagnosi lo revoca.</source>
            <translation>Velmyr asks for camera permission only for this test, and withdraws it when the diagnosis ends.</translation>
        </message>
        <message>
            <source>Guarda l'immagine della fotocamera: deve essere nitida, senza macchie, righe o zone scure.</source>
            <translation>Look at the camera's image: it must be sharp, with no spots, lines or dark areas.</translation>
        </message>
        <message>
            <source>Difetti visti sullo schermo</source>
            <translation>Defects seen on the screen</translation>
        </message>
        <message>
            <source>Nessun difetto visto</source>
            <translation>No defects seen</translation>
        </message>
        <message>
            <source>Luminosità regolare e uniforme</source>
            <translation>Brightness works and is even</translation>
        </message>
        <message>
            <source>Luminosità che non cambia o non uniforme</source>
            <translation>Brightness doesn't change or isn't even</translation>
        </message>
        <message>
            <source>Colore %lld di %lld</source>
            <translation>Colour %lld of %lld</translation>
        </message>
        <message>
            <source>Clic o spazio: colore successivo</source>
            <translation>Click or space: next colour</translation>
        </message>
        <message>
            <source>Colori dello schermo</source>
            <translation>Screen colours</translation>
        </message>
        <message>
            <source>Guarda tutto lo schermo: cerca pixel spenti o sempre accesi, macchie, righe o zone di colore diverso. Fai clic o premi la barra spaziatrice per passare al colore successivo.</source>
            <translation>Check the whole screen: look for dead or stuck pixels, stains, lines or areas of a different colour. Click or press the space bar to go to the next colour.</translation>
        </message>
        <message>
            <source>Inizia</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>Hai visto pixel spenti, macchie, righe o zone di colore diverso?</source>
            <translation>Did you see dead pixels, stains, lines or areas of a different colour?</translation>
        </message>
        <message>
            <source>Rivedi i colori</source>
            <translation>See the colours again</translation>
        </message>
        <message>
            <source>Sì, ho visto difetti</source>
            <translation>Yes, I saw defects</translation>
        </message>
        <message>
            <source>No, schermo senza difetti</source>
            <translation>No, the screen has no defects</translation>
        </message>
        <message>
            <source>Premi ogni tasto una volta: diventa verde quando il Mac lo sente.</source>
            <translation>Press each key once: it turns green when the Mac registers it.</translation>
        </message>
        <message>
            <source>I risultati non si possono salvare su questo Mac finché non si libera spazio.</source>
            <translation>Results cannot be saved on this Mac until there is free space.</translation>
        </message>
        <message>
            <source>Prossima da provare</source>
            <translation>Next to try</translation>
        </message>
        <message>
            <source>I risultati non si possono salvare su questo Mac: la cartella dei dati di Velmyr non è scrivibile.</source>
            <translation>Results cannot be saved on this Mac: Velmyr's data folder is not writable.</translation>
        </message>
        <message>
            <source>Velmyr per Mac si sta riaprendo. La diagnosi resta collegata.</source>
            <translation>Velmyr for Mac is reopening. The diagnosis stays connected.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: il Mac non ha avviato la nuova finestra. La diagnosi continua qui.</source>
            <translation>Velmyr for Mac did not reopen: the Mac did not start the new window. The diagnosis continues here.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e non c'è spazio. La diagnosi continua qui.</source>
            <translation>Velmyr for Mac did not reopen: to reopen it must save the diagnosis on this Mac, and there is no free space. The diagnosis continues here.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e la cartella dei dati di Velmyr non è scrivibile. La diagnosi continua qui.</source>
            <translation>Velmyr for Mac did not reopen: to reopen it must save the diagnosis on this Mac, and Velmyr's data folder is not writable. The diagnosis continues here.</translation>
        </message>
    </context>
</TS>
