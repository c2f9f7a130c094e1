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
            <source>Velmyr per Mac vuole fare le verifiche avanzate in sola lettura.</source>
            <translation>Velmyr per Mac vuole fare le verifiche avanzate in sola lettura.</translation>
        </message>
        <message>
            <source>Sono verifiche in sola lettura: non cambiano nulla sul Mac. Per pochi secondi il Mac lavora un po' di più.</source>
            <translation>Sono verifiche in sola lettura: non cambiano nulla sul Mac. Per pochi secondi il Mac lavora un po' di più.</translation>
        </message>
        <message>
            <source>La password resta sul Mac: la chiede macOS, Velmyr non la vede.</source>
            <translation>La password resta sul Mac: la chiede macOS, Velmyr non la vede.</translation>
        </message>
        <message>
            <source>Lettura in corso, può richiedere qualche minuto. Puoi interromperla con Salta.</source>
            <translation>Lettura in corso, può richiedere qualche minuto. Puoi interromperla con Salta.</translation>
        </message>
        <message>
            <source>Se la finestra non si vede, cercala con Cmd+Tab. Se non hai la password, premi «Salta».</source>
            <translation>Se la finestra non si vede, cercala con Cmd+Tab. Se non hai la password, premi «Salta».</translation>
        </message>
        <message>
            <source>Seriale di sistema non presente</source>
            <translation>Seriale di sistema non presente</translation>
        </message>
        <message>
            <source>Mac gestito da un'organizzazione (MDM): %@</source>
            <translation>Mac gestito da un'organizzazione (MDM): %@</translation>
        </message>
        <message>
            <source>Mac gestito da un'organizzazione (MDM)</source>
            <translation>Mac gestito da un'organizzazione (MDM)</translation>
        </message>
        <message>
            <source>Blocco attivazione attivo</source>
            <translation>Blocco attivazione attivo</translation>
        </message>
        <message>
            <source>Password del firmware attiva</source>
            <translation>Password del firmware attiva</translation>
        </message>
        <message>
            <source>Blocco attivazione non verificabile su questo modello</source>
            <translation>Blocco attivazione non verificabile su questo modello</translation>
        </message>
        <message>
            <source>Gestione MDM non letta</source>
            <translation>Gestione MDM non letta</translation>
        </message>
        <message>
            <source>Nessun blocco</source>
            <translation>Nessun blocco</translation>
        </message>
        <message>
            <source>Protezione dell'integrità del sistema (SIP) spenta</source>
            <translation>Protezione dell'integrità del sistema (SIP) spenta</translation>
        </message>
        <message>
            <source>Registri di sistema non leggibili</source>
            <translation>Registri di sistema non leggibili</translation>
        </message>
        <message>
            <source>Nessun riavvio anomalo negli ultimi %lld giorni</source>
            <translation>Nessun riavvio anomalo negli ultimi %lld giorni</translation>
        </message>
        <message>
            <source>(pezzo sospetto: %@)</source>
            <translation>(pezzo sospetto: %@)</translation>
        </message>
        <message>
            <source>1 riavvio anomalo negli ultimi %lld giorni</source>
            <translation>1 riavvio anomalo negli ultimi %lld giorni</translation>
        </message>
        <message>
            <source>%lld riavvii anomali negli ultimi %lld giorni</source>
            <translation>%lld riavvii anomali negli ultimi %lld giorni</translation>
        </message>
        <message>
            <source>Wi-Fi non trovato</source>
            <translation>Wi-Fi non trovato</translation>
        </message>
        <message>
            <source>Wi-Fi spento</source>
            <translation>Wi-Fi spento</translation>
        </message>
        <message numerus="yes">
            <source>%lld reti visibili</source>
            <translation>
                <numerusform>%lld rete visibile</numerusform>
                <numerusform>%lld reti visibili</numerusform>
            </translation>
        </message>
        <message>
            <source>Nessuna rete Wi-Fi vista</source>
            <translation>Nessuna rete Wi-Fi vista</translation>
        </message>
        <message>
            <source>Bluetooth non trovato</source>
            <translation>Bluetooth non trovato</translation>
        </message>
        <message>
            <source>Acceso · %@</source>
            <translation>Acceso · %@</translation>
        </message>
        <message>
            <source>Acceso</source>
            <translation>Acceso</translation>
        </message>
        <message>
            <source>Bluetooth spento</source>
            <translation>Bluetooth spento</translation>
        </message>
        <message>
            <source>Batteria non letta</source>
            <translation>Batteria non letta</translation>
        </message>
        <message>
            <source>Salute della batteria non leggibile</source>
            <translation>Salute della batteria non leggibile</translation>
        </message>
        <message numerus="yes">
            <source>%lld cicli</source>
            <translation>
                <numerusform>%lld ciclo</numerusform>
                <numerusform>%lld cicli</numerusform>
            </translation>
        </message>
        <message>
            <source>usura %@</source>
            <translation>usura %@</translation>
        </message>
        <message numerus="yes">
            <source>%lld GB liberi</source>
            <translation>
                <numerusform>%lld GB libero</numerusform>
                <numerusform>%lld GB liberi</numerusform>
            </translation>
        </message>
        <message>
            <source>Caricatore non collegato</source>
            <translation>Caricatore non collegato</translation>
        </message>
        <message>
            <source>in carica</source>
            <translation>in carica</translation>
        </message>
        <message>
            <source>carica completa</source>
            <translation>carica completa</translation>
        </message>
        <message>
            <source>carica in pausa</source>
            <translation>carica in pausa</translation>
        </message>
        <message>
            <source>Collegato ma non in carica</source>
            <translation>Collegato ma non in carica</translation>
        </message>
        <message>
            <source>normale</source>
            <translation>normale</translation>
        </message>
        <message>
            <source>moderata</source>
            <translation>moderata</translation>
        </message>
        <message>
            <source>alta</source>
            <translation>alta</translation>
        </message>
        <message>
            <source>critica</source>
            <translation>critica</translation>
        </message>
        <message>
            <source>Password di amministratore non inserita</source>
            <translation>Password di amministratore non inserita</translation>
        </message>
        <message>
            <source>Verifiche avanzate non riuscite</source>
            <translation>Verifiche avanzate non riuscite</translation>
        </message>
        <message>
            <source>Temperature non lette</source>
            <translation>Temperature non lette</translation>
        </message>
        <message>
            <source>pressione termica %@</source>
            <translation>pressione termica %@</translation>
        </message>
        <message>
            <source>CPU fino a %lld °C</source>
            <translation>CPU fino a %lld °C</translation>
        </message>
        <message>
            <source>ventola %lld giri/min</source>
            <translation>ventola %lld giri/min</translation>
        </message>
        <message>
            <source>carico breve, indicativo</source>
            <translation>carico breve, indicativo</translation>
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
            <source>Continua con la password</source>
            <translation>Continua con la password</translation>
        </message>
        <message>
            <source>Verifiche avanzate</source>
            <translation>Verifiche avanzate</translation>
        </message>
        <message>
            <source>Con la password di amministratore del Mac, Velmyr controlla anche temperature e raffreddamento, la password del firmware e l'iscrizione a un'organizzazione (MDM).</source>
            <translation>Con la password di amministratore del Mac, Velmyr controlla anche temperature e raffreddamento, la password del firmware e l'iscrizione a un'organizzazione (MDM).</translation>
        </message>
        <message>
            <source>Inserisci la password di amministratore nella finestra di macOS.</source>
            <translation>Inserisci la password di amministratore nella finestra di macOS.</translation>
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
            <source>Il microfono non registra</source>
            <translation>Il microfono non registra</translation>
        </message>
        <message>
            <source>Suono %+.0f dB sopra il fondo</source>
            <translation>Suono %+.0f dB sopra il fondo</translation>
        </message>
        <message>
            <source>Nessun suono registrato</source>
            <translation>Nessun suono registrato</translation>
        </message>
        <message>
            <source>Microfono</source>
            <translation>Microfono</translation>
        </message>
        <message>
            <source>Parla o batti le mani vicino al Mac: la barra deve salire.</source>
            <translation>Parla o batti le mani vicino al Mac: la barra deve salire.</translation>
        </message>
        <message>
            <source>Velmyr sta ascoltando un microfono esterno (cuffie, USB o iPhone vicino). Scollegalo, oppure scegli il microfono del Mac in Impostazioni di Sistema → Suono → Ingresso.</source>
            <translation>Velmyr sta ascoltando un microfono esterno (cuffie, USB o iPhone vicino). Scollegalo, oppure scegli il microfono del Mac in Impostazioni di Sistema → Suono → Ingresso.</translation>
        </message>
        <message>
            <source>Per usare il microfono Velmyr per Mac va riaperto. La diagnosi resta collegata: dopo, dal banco, riprova la prova.</source>
            <translation>Per usare il microfono Velmyr per Mac va riaperto. La diagnosi resta collegata: dopo, dal banco, riprova la prova.</translation>
        </message>
        <message>
            <source>In attesa del microfono del Mac</source>
            <translation>In attesa del microfono del Mac</translation>
        </message>
        <message>
            <source>Suono rilevato</source>
            <translation>Suono rilevato</translation>
        </message>
        <message>
            <source>La barra non si muove</source>
            <translation>La barra non si muove</translation>
        </message>
        <message>
            <source>Continua</source>
            <translation>Continua</translation>
        </message>
        <message>
            <source>Cuffie rilevate nel jack</source>
            <translation>Cuffie rilevate nel jack</translation>
        </message>
        <message>
            <source>Cuffie non rilevate</source>
            <translation>Cuffie non rilevate</translation>
        </message>
        <message>
            <source>Jack delle cuffie</source>
            <translation>Jack delle cuffie</translation>
        </message>
        <message>
            <source>Ora scollega le cuffie: le prove successive usano gli altoparlanti del Mac.</source>
            <translation>Ora scollega le cuffie: le prove successive usano gli altoparlanti del Mac.</translation>
        </message>
        <message>
            <source>Le cuffie sono già collegate: scollegale e collegale di nuovo.</source>
            <translation>Le cuffie sono già collegate: scollegale e collegale di nuovo.</translation>
        </message>
        <message>
            <source>Collega delle cuffie con il cavo al jack del Mac.</source>
            <translation>Collega delle cuffie con il cavo al jack del Mac.</translation>
        </message>
        <message>
            <source>In attesa delle cuffie</source>
            <translation>In attesa delle cuffie</translation>
        </message>
        <message>
            <source>Cuffie rilevate</source>
            <translation>Cuffie rilevate</translation>
        </message>
        <message>
            <source>Le cuffie non vengono rilevate</source>
            <translation>Le cuffie non vengono rilevate</translation>
        </message>
        <message>
            <source>Chiudi un poco lo schermo e poi riaprilo, senza chiuderlo del tutto.</source>
            <translation>Chiudi un poco lo schermo e poi riaprilo, senza chiuderlo del tutto.</translation>
        </message>
        <message>
            <source>Angolo: %lld°</source>
            <translation>Angolo: %lld°</translation>
        </message>
        <message>
            <source>L'angolo non cambia</source>
            <translation>L'angolo non cambia</translation>
        </message>
        <message>
            <source>Sensore del coperchio non leggibile</source>
            <translation>Sensore del coperchio non leggibile</translation>
        </message>
        <message>
            <source>Angolo da %lld° a %lld°</source>
            <translation>Angolo da %lld° a %lld°</translation>
        </message>
        <message>
            <source>L'angolo del coperchio non cambia</source>
            <translation>L'angolo del coperchio non cambia</translation>
        </message>
        <message>
            <source>Sensore di luce</source>
            <translation>Sensore di luce</translation>
        </message>
        <message>
            <source>Copri con la mano la parte sopra lo schermo, vicino alla fotocamera, poi scoprila.</source>
            <translation>Copri con la mano la parte sopra lo schermo, vicino alla fotocamera, poi scoprila.</translation>
        </message>
        <message>
            <source>Variazione rilevata</source>
            <translation>Variazione rilevata</translation>
        </message>
        <message>
            <source>Il valore non cambia</source>
            <translation>Il valore non cambia</translation>
        </message>
        <message>
            <source>Sensore di luce non leggibile</source>
            <translation>Sensore di luce non leggibile</translation>
        </message>
        <message>
            <source>La luce letta cambia coprendo il sensore</source>
            <translation>La luce letta cambia coprendo il sensore</translation>
        </message>
        <message>
            <source>La luce letta non cambia</source>
            <translation>La luce letta non cambia</translation>
        </message>
        <message>
            <source>Componente previsto su questo modello ma non rilevato</source>
            <translation>Componente previsto su questo modello ma non rilevato</translation>
        </message>
        <message>
            <source>Continua lo stesso</source>
            <translation>Continua lo stesso</translation>
        </message>
        <message>
            <source>Prima di iniziare</source>
            <translation>Prima di iniziare</translation>
        </message>
        <message>
            <source>Collega il caricatore e tieni il coperchio aperto: il Mac resta acceso per tutta la diagnosi e le prove sono più affidabili.</source>
            <translation>Collega il caricatore e tieni il coperchio aperto: il Mac resta acceso per tutta la diagnosi e le prove sono più affidabili.</translation>
        </message>
        <message>
            <source>Caricatore collegato</source>
            <translation>Caricatore collegato</translation>
        </message>
        <message>
            <source>Coperchio aperto</source>
            <translation>Coperchio aperto</translation>
        </message>
        <message>
            <source>Coperchio chiuso</source>
            <translation>Coperchio chiuso</translation>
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
        <message>
            <source>Inserisci il codice del negozio</source>
            <translation>Inserisci il codice del negozio</translation>
        </message>
        <message>
            <source>Il codice di 6 cifre lo trovi sul banco del negozio, in «Diagnostica un Mac».</source>
            <translation>Il codice di 6 cifre lo trovi sul banco del negozio, in «Diagnostica un Mac».</translation>
        </message>
        <message>
            <source>Scarica l'ultima versione</source>
            <translation>Scarica l'ultima versione</translation>
        </message>
        <message>
            <source>Collegamento in corso…</source>
            <translation>Collegamento in corso…</translation>
        </message>
        <message>
            <source>Collega</source>
            <translation>Collega</translation>
        </message>
        <message>
            <source>In attesa della prossima prova dal banco</source>
            <translation>In attesa della prossima prova dal banco</translation>
        </message>
        <message>
            <source>Salta prova</source>
            <translation>Salta prova</translation>
        </message>
        <message>
            <source>Prova %lld di %lld</source>
            <translation>Prova %lld di %lld</translation>
        </message>
        <message>
            <source>Prova guidata in corso</source>
            <translation>Prova guidata in corso</translation>
        </message>
        <message>
            <source>Prova automatica in corso</source>
            <translation>Prova automatica in corso</translation>
        </message>
        <message>
            <source>Le prove partono dal banco. Lascia il Mac acceso e questa finestra aperta.</source>
            <translation>Le prove partono dal banco. Lascia il Mac acceso e questa finestra aperta.</translation>
        </message>
        <message>
            <source>Interrompi diagnosi</source>
            <translation>Interrompi diagnosi</translation>
        </message>
        <message>
            <source>Collegato a %@</source>
            <translation>Collegato a %@</translation>
        </message>
        <message>
            <source>Collegamento perso, riprovo…</source>
            <translation>Collegamento perso, riprovo…</translation>
        </message>
        <message>
            <source>Sto leggendo i dati del Mac…</source>
            <translation>Sto leggendo i dati del Mac…</translation>
        </message>
        <message>
            <source>Diagnosi in corso con %@</source>
            <translation>Diagnosi in corso con %@</translation>
        </message>
        <message>
            <source>Puoi riprendere la diagnosi da dove era rimasta, oppure interromperla e ricominciare con un nuovo codice dal banco.</source>
            <translation>Puoi riprendere la diagnosi da dove era rimasta, oppure interromperla e ricominciare con un nuovo codice dal banco.</translation>
        </message>
        <message>
            <source>Riprendi</source>
            <translation>Riprendi</translation>
        </message>
        <message>
            <source>Nuova diagnosi</source>
            <translation>Nuova diagnosi</translation>
        </message>
        <message>
            <source>Preparo le prove</source>
            <translation>Preparo le prove</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso del microfono per misurare altoparlanti e microfono. A fine diagnosi lo revoca.</source>
            <translation>Velmyr chiede il permesso del microfono per misurare altoparlanti e microfono. A fine diagnosi lo revoca.</translation>
        </message>
        <message>
            <source>Riavvio Velmyr per Mac…</source>
            <translation>Riavvio Velmyr per Mac…</translation>
        </message>
        <message>
            <source>Velmyr per Mac</source>
            <translation>Velmyr per Mac</translation>
        </message>
        <message>
            <source>Velmyr legge solo i dati dell'hardware e del sistema: mai file, nomi utente o Apple ID.</source>
            <translation>Velmyr legge solo i dati dell'hardware e del sistema: mai file, nomi utente o Apple ID.</translation>
        </message>
        <message>
            <source>Versione %@</source>
            <translation>Versione %@</translation>
        </message>
        <message>
            <source>Interrompere la diagnosi?</source>
            <translation>Interrompere la diagnosi?</translation>
        </message>
        <message>
            <source>Le prove si fermano e la diagnosi si chiude anche sul banco. Per ricominciare serve un nuovo codice dal banco.</source>
            <translation>Le prove si fermano e la diagnosi si chiude anche sul banco. Per ricominciare serve un nuovo codice dal banco.</translation>
        </message>
        <message>
            <source>Annulla</source>
            <translation>Annulla</translation>
        </message>
        <message>
            <source>Velmyr fa suonare un tono a sinistra e poi a destra e lo ascolta con il microfono del Mac. Resta in silenzio per qualche secondo.</source>
            <translation>Velmyr fa suonare un tono a sinistra e poi a destra e lo ascolta con il microfono del Mac. Resta in silenzio per qualche secondo.</translation>
        </message>
        <message>
            <source>La misura non è sicura (rumore intorno o suono debole): ascolta tu.</source>
            <translation>La misura non è sicura (rumore intorno o suono debole): ascolta tu.</translation>
        </message>
        <message>
            <source>Su questo Mac è attivo «Riproduci audio stereo come mono»: i due lati suonano uguali. Ascolta se il suono esce da entrambi gli altoparlanti.</source>
            <translation>Su questo Mac è attivo «Riproduci audio stereo come mono»: i due lati suonano uguali. Ascolta se il suono esce da entrambi gli altoparlanti.</translation>
        </message>
        <message>
            <source>Il microfono non dà audio a Velmyr: ascolta tu, oppure riapri Velmyr per Mac e riprova dal banco.</source>
            <translation>Il microfono non dà audio a Velmyr: ascolta tu, oppure riapri Velmyr per Mac e riprova dal banco.</translation>
        </message>
        <message>
            <source>Premi i due pulsanti e ascolta da che lato arriva il suono.</source>
            <translation>Premi i due pulsanti e ascolta da che lato arriva il suono.</translation>
        </message>
        <message>
            <source>Altoparlanti sinistro e destro</source>
            <translation>Altoparlanti sinistro e destro</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso del microfono solo per questa prova: a fine diagnosi lo revoca.</source>
            <translation>Velmyr chiede il permesso del microfono solo per questa prova: a fine diagnosi lo revoca.</translation>
        </message>
        <message>
            <source>Scollega cuffie e altoparlanti esterni: il suono deve uscire dagli altoparlanti del Mac.</source>
            <translation>Scollega cuffie e altoparlanti esterni: il suono deve uscire dagli altoparlanti del Mac.</translation>
        </message>
        <message>
            <source>Misura in corso…</source>
            <translation>Misura in corso…</translation>
        </message>
        <message>
            <source>Suona a sinistra</source>
            <translation>Suona a sinistra</translation>
        </message>
        <message>
            <source>Suona a destra</source>
            <translation>Suona a destra</translation>
        </message>
        <message>
            <source>Ogni tono arriva forte e pulito dal suo lato?</source>
            <translation>Ogni tono arriva forte e pulito dal suo lato?</translation>
        </message>
        <message>
            <source>Avvia la misura</source>
            <translation>Avvia la misura</translation>
        </message>
        <message>
            <source>Riapri Velmyr per Mac</source>
            <translation>Riapri Velmyr per Mac</translation>
        </message>
        <message>
            <source>Ripeti la misura</source>
            <translation>Ripeti la misura</translation>
        </message>
        <message>
            <source>No, un lato è muto o distorto</source>
            <translation>No, un lato è muto o distorto</translation>
        </message>
        <message>
            <source>Sì, da entrambi i lati</source>
            <translation>Sì, da entrambi i lati</translation>
        </message>
        <message>
            <source>Nessun audio dal microfono</source>
            <translation>Nessun audio dal microfono</translation>
        </message>
        <message>
            <source>Sinistro %+.0f dB · destro %+.0f dB</source>
            <translation>Sinistro %+.0f dB · destro %+.0f dB</translation>
        </message>
        <message>
            <source>Toni sentiti dai due lati</source>
            <translation>Toni sentiti dai due lati</translation>
        </message>
        <message>
            <source>Un lato muto o distorto</source>
            <translation>Un lato muto o distorto</translation>
        </message>
        <message>
            <source>Tutti i %lld tasti rilevati</source>
            <translation>Tutti i %lld tasti rilevati</translation>
        </message>
        <message numerus="yes">
            <source>%lld tasti non rilevati</source>
            <translation>
                <numerusform>%lld tasto non rilevato</numerusform>
                <numerusform>%lld tasti non rilevati</numerusform>
            </translation>
        </message>
        <message>
            <source>Alcuni tasti non funzionano</source>
            <translation>Alcuni tasti non funzionano</translation>
        </message>
        <message>
            <source>I tasti tratteggiati sono facoltativi: alcuni li usa il sistema e non arrivano a Velmyr.</source>
            <translation>I tasti tratteggiati sono facoltativi: alcuni li usa il sistema e non arrivano a Velmyr.</translation>
        </message>
        <message>
            <source>Tastiera</source>
            <translation>Tastiera</translation>
        </message>
        <message>
            <source>Premi ogni tasto una volta: diventa verde quando il Mac lo sente. Per i tasti da F1 a F12 tieni premuto fn.</source>
            <translation>Premi ogni tasto una volta: diventa verde quando il Mac lo sente. Per i tasti da F1 a F12 tieni premuto fn.</translation>
        </message>
        <message numerus="yes">
            <source>Mancano %lld tasti</source>
            <translation>
                <numerusform>Manca %lld tasto</numerusform>
                <numerusform>Mancano %lld tasti</numerusform>
            </translation>
        </message>
        <message>
            <source>Clic regolare</source>
            <translation>Clic regolare</translation>
        </message>
        <message>
            <source>Clic non rilevato</source>
            <translation>Clic non rilevato</translation>
        </message>
        <message>
            <source>Clic forte rilevato</source>
            <translation>Clic forte rilevato</translation>
        </message>
        <message>
            <source>Pressione non rilevata</source>
            <translation>Pressione non rilevata</translation>
        </message>
        <message>
            <source>Colpetti sentiti</source>
            <translation>Colpetti sentiti</translation>
        </message>
        <message>
            <source>Colpetti non sentiti</source>
            <translation>Colpetti non sentiti</translation>
        </message>
        <message>
            <source>Secondo clic rilevato</source>
            <translation>Secondo clic rilevato</translation>
        </message>
        <message>
            <source>Pressione (Force Touch)</source>
            <translation>Pressione (Force Touch)</translation>
        </message>
        <message>
            <source>Fai clic nel riquadro e continua a premere più forte finché senti un secondo clic.</source>
            <translation>Fai clic nel riquadro e continua a premere più forte finché senti un secondo clic.</translation>
        </message>
        <message>
            <source>Non sente la pressione</source>
            <translation>Non sente la pressione</translation>
        </message>
        <message>
            <source>Hai sentito i colpetti?</source>
            <translation>Hai sentito i colpetti?</translation>
        </message>
        <message>
            <source>Feedback aptico</source>
            <translation>Feedback aptico</translation>
        </message>
        <message>
            <source>Appoggia un dito sul trackpad e tienilo fermo: ogni secondo dovresti sentire un colpetto.</source>
            <translation>Appoggia un dito sul trackpad e tienilo fermo: ogni secondo dovresti sentire un colpetto.</translation>
        </message>
        <message>
            <source>No, non sento niente</source>
            <translation>No, non sento niente</translation>
        </message>
        <message>
            <source>Sì, li ho sentiti</source>
            <translation>Sì, li ho sentiti</translation>
        </message>
        <message>
            <source>Dita rilevate: %lld</source>
            <translation>Dita rilevate: %lld</translation>
        </message>
        <message>
            <source>Più dita sul trackpad</source>
            <translation>Più dita sul trackpad</translation>
        </message>
        <message>
            <source>Appoggia due dita insieme sul trackpad, ben distanziate.</source>
            <translation>Appoggia due dita insieme sul trackpad, ben distanziate.</translation>
        </message>
        <message>
            <source>Non riconosce due dita</source>
            <translation>Non riconosce due dita</translation>
        </message>
        <message>
            <source>Tutte le %lld zone rispondono</source>
            <translation>Tutte le %lld zone rispondono</translation>
        </message>
        <message numerus="yes">
            <source>%lld zone su %lld non rispondono</source>
            <translation>
                <numerusform>%lld zona su %lld non risponde</numerusform>
                <numerusform>%lld zone su %lld non rispondono</numerusform>
            </translation>
        </message>
        <message>
            <source>%lld dita rilevate insieme</source>
            <translation>%lld dita rilevate insieme</translation>
        </message>
        <message>
            <source>Due dita non riconosciute</source>
            <translation>Due dita non riconosciute</translation>
        </message>
        <message>
            <source>Sensore presente (nessuna impronta registrata)</source>
            <translation>Sensore presente (nessuna impronta registrata)</translation>
        </message>
        <message>
            <source>Sensore presente (bloccato dopo troppi tentativi)</source>
            <translation>Sensore presente (bloccato dopo troppi tentativi)</translation>
        </message>
        <message>
            <source>Touch ID presente ma non risponde</source>
            <translation>Touch ID presente ma non risponde</translation>
        </message>
        <message>
            <source>Touch ID non disponibile</source>
            <translation>Touch ID non disponibile</translation>
        </message>
        <message>
            <source>Touch ID non verificabile su questo modello</source>
            <translation>Touch ID non verificabile su questo modello</translation>
        </message>
        <message>
            <source>Impronta riconosciuta</source>
            <translation>Impronta riconosciuta</translation>
        </message>
        <message>
            <source>Il sensore non riconosce l'impronta</source>
            <translation>Il sensore non riconosce l'impronta</translation>
        </message>
        <message>
            <source>Non riconosciuto: riprova</source>
            <translation>Non riconosciuto: riprova</translation>
        </message>
        <message>
            <source>Appoggia sul sensore Touch ID un dito già registrato su questo Mac.</source>
            <translation>Appoggia sul sensore Touch ID un dito già registrato su questo Mac.</translation>
        </message>
        <message>
            <source>Il sensore non risponde</source>
            <translation>Il sensore non risponde</translation>
        </message>
        <message>
            <source>Prova Touch ID</source>
            <translation>Prova Touch ID</translation>
        </message>
        <message>
            <source>verificare il sensore Touch ID per la diagnosi</source>
            <translation>verificare il sensore Touch ID per la diagnosi</translation>
        </message>
        <message>
            <source>Clic: %lld di %lld</source>
            <translation>Clic: %lld di %lld</translation>
        </message>
        <message>
            <source>«Tocca per fare clic» è attivo: disattivalo nelle Impostazioni del trackpad, così conta solo la pressione vera.</source>
            <translation>«Tocca per fare clic» è attivo: disattivalo nelle Impostazioni del trackpad, così conta solo la pressione vera.</translation>
        </message>
        <message>
            <source>Clic con due dita rilevato</source>
            <translation>Clic con due dita rilevato</translation>
        </message>
        <message>
            <source>Fai clic qui</source>
            <translation>Fai clic qui</translation>
        </message>
        <message>
            <source>Clic del trackpad</source>
            <translation>Clic del trackpad</translation>
        </message>
        <message>
            <source>Fai clic tre volte nel riquadro premendo il trackpad. Se vuoi, prova anche il clic con due dita.</source>
            <translation>Fai clic tre volte nel riquadro premendo il trackpad. Se vuoi, prova anche il clic con due dita.</translation>
        </message>
        <message>
            <source>Il clic non funziona</source>
            <translation>Il clic non funziona</translation>
        </message>
        <message>
            <source>Superficie del trackpad</source>
            <translation>Superficie del trackpad</translation>
        </message>
        <message>
            <source>Passa un dito su tutto il trackpad finché ogni riquadro diventa verde.</source>
            <translation>Passa un dito su tutto il trackpad finché ogni riquadro diventa verde.</translation>
        </message>
        <message>
            <source>Alcune zone non rispondono</source>
            <translation>Alcune zone non rispondono</translation>
        </message>
        <message>
            <source>Monitor rilevato</source>
            <translation>Monitor rilevato</translation>
        </message>
        <message>
            <source>Scheda rilevata</source>
            <translation>Scheda rilevata</translation>
        </message>
        <message>
            <source>Monitor sulla porta HDMI confermato</source>
            <translation>Monitor sulla porta HDMI confermato</translation>
        </message>
        <message>
            <source>Monitor sulla porta HDMI non funzionante</source>
            <translation>Monitor sulla porta HDMI non funzionante</translation>
        </message>
        <message>
            <source>Monitor non rilevato</source>
            <translation>Monitor non rilevato</translation>
        </message>
        <message>
            <source>Scheda non rilevata</source>
            <translation>Scheda non rilevata</translation>
        </message>
        <message>
            <source>Il monitor non viene rilevato</source>
            <translation>Il monitor non viene rilevato</translation>
        </message>
        <message>
            <source>La scheda non viene rilevata</source>
            <translation>La scheda non viene rilevata</translation>
        </message>
        <message>
            <source>No, nessuna immagine</source>
            <translation>No, nessuna immagine</translation>
        </message>
        <message>
            <source>Sì, sulla porta HDMI</source>
            <translation>Sì, sulla porta HDMI</translation>
        </message>
        <message>
            <source>Porta HDMI</source>
            <translation>Porta HDMI</translation>
        </message>
        <message>
            <source>Lettore di schede SD</source>
            <translation>Lettore di schede SD</translation>
        </message>
        <message>
            <source>Collega un monitor o una TV alla porta HDMI del Mac.</source>
            <translation>Collega un monitor o una TV alla porta HDMI del Mac.</translation>
        </message>
        <message>
            <source>Inserisci una scheda SD nel lettore del Mac.</source>
            <translation>Inserisci una scheda SD nel lettore del Mac.</translation>
        </message>
        <message>
            <source>In attesa del collegamento</source>
            <translation>In attesa del collegamento</translation>
        </message>
        <message>
            <source>È comparso un nuovo monitor: è collegato alla porta HDMI del Mac e mostra l'immagine?</source>
            <translation>È comparso un nuovo monitor: è collegato alla porta HDMI del Mac e mostra l'immagine?</translation>
        </message>
        <message>
            <source>In attesa</source>
            <translation>In attesa</translation>
        </message>
        <message>
            <source>Funziona</source>
            <translation>Funziona</translation>
        </message>
        <message>
            <source>In uso: funziona</source>
            <translation>In uso: funziona</translation>
        </message>
        <message>
            <source>Non funziona</source>
            <translation>Non funziona</translation>
        </message>
        <message numerus="yes">
            <source>%lld porte funzionanti</source>
            <translation>
                <numerusform>%lld porta funzionante</numerusform>
                <numerusform>%lld porte funzionanti</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%lld porte su %lld non funzionano</source>
            <translation>
                <numerusform>%lld porta su %lld non funziona</numerusform>
                <numerusform>%lld porte su %lld non funzionano</numerusform>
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
            <translation>Porte</translation>
        </message>
        <message>
            <source>Collega un accessorio o il caricatore a una porta alla volta: la porta diventa verde quando il Mac lo sente.</source>
            <translation>Collega un accessorio o il caricatore a una porta alla volta: la porta diventa verde quando il Mac lo sente.</translation>
        </message>
        <message>
            <source>Segui l'ordine: prima la porta evidenziata, poi la successiva.</source>
            <translation>Segui l'ordine: prima la porta evidenziata, poi la successiva.</translation>
        </message>
        <message>
            <source>I tasti si illuminano in modo uniforme e la luce cambia?</source>
            <translation>I tasti si illuminano in modo uniforme e la luce cambia?</translation>
        </message>
        <message>
            <source>Retroilluminazione della tastiera</source>
            <translation>Retroilluminazione della tastiera</translation>
        </message>
        <message>
            <source>Se puoi abbassa la luce della stanza, poi cambia la luce della tastiera con i suoi tasti o dal Centro di Controllo.</source>
            <translation>Se puoi abbassa la luce della stanza, poi cambia la luce della tastiera con i suoi tasti o dal Centro di Controllo.</translation>
        </message>
        <message>
            <source>No, non si illuminano bene</source>
            <translation>No, non si illuminano bene</translation>
        </message>
        <message>
            <source>Sì, si illuminano</source>
            <translation>Sì, si illuminano</translation>
        </message>
        <message>
            <source>Retroilluminazione che non si accende</source>
            <translation>Retroilluminazione che non si accende</translation>
        </message>
        <message>
            <source>Retroilluminazione regolare</source>
            <translation>Retroilluminazione regolare</translation>
        </message>
        <message>
            <source>Luminosità dello schermo</source>
            <translation>Luminosità dello schermo</translation>
        </message>
        <message>
            <source>Porta la luminosità al minimo e poi al massimo con i tasti della luminosità (sui Mac con Touch Bar: tocca «&lt;» sulla Touch Bar e usa il sole) o da Centro di Controllo → Schermo.</source>
            <translation>Porta la luminosità al minimo e poi al massimo con i tasti della luminosità (sui Mac con Touch Bar: tocca «&lt;» sulla Touch Bar e usa il sole) o da Centro di Controllo → Schermo.</translation>
        </message>
        <message>
            <source>La luminosità cambia ed è uniforme su tutto lo schermo?</source>
            <translation>La luminosità cambia ed è uniforme su tutto lo schermo?</translation>
        </message>
        <message>
            <source>No, non cambia o non è uniforme</source>
            <translation>No, non cambia o non è uniforme</translation>
        </message>
        <message>
            <source>Sì, cambia ed è uniforme</source>
            <translation>Sì, cambia ed è uniforme</translation>
        </message>
        <message>
            <source>Fotocamera non disponibile</source>
            <translation>Fotocamera non disponibile</translation>
        </message>
        <message>
            <source>Immagine nitida e senza difetti</source>
            <translation>Immagine nitida e senza difetti</translation>
        </message>
        <message>
            <source>Immagine difettosa o assente</source>
            <translation>Immagine difettosa o assente</translation>
        </message>
        <message>
            <source>Accensione della fotocamera…</source>
            <translation>Accensione della fotocamera…</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso della fotocamera solo per questa prova: a fine diagnosi lo revoca.</source>
            <translation>Velmyr chiede il permesso della fotocamera solo per questa prova: a fine diagnosi lo revoca.</translation>
        </message>
        <message>
            <source>Guarda l'immagine della fotocamera: deve essere nitida, senza macchie, righe o zone scure.</source>
            <translation>Guarda l'immagine della fotocamera: deve essere nitida, senza macchie, righe o zone scure.</translation>
        </message>
        <message>
            <source>Difetti visti sullo schermo</source>
            <translation>Difetti visti sullo schermo</translation>
        </message>
        <message>
            <source>Nessun difetto visto</source>
            <translation>Nessun difetto visto</translation>
        </message>
        <message>
            <source>Luminosità regolare e uniforme</source>
            <translation>Luminosità regolare e uniforme</translation>
        </message>
        <message>
            <source>Luminosità che non cambia o non uniforme</source>
            <translation>Luminosità che non cambia o non uniforme</translation>
        </message>
        <message>
            <source>Colore %lld di %lld</source>
            <translation>Colore %lld di %lld</translation>
        </message>
        <message>
            <source>Clic o spazio: colore successivo</source>
            <translation>Clic o spazio: colore successivo</translation>
        </message>
        <message>
            <source>Colori dello schermo</source>
            <translation>Colori dello schermo</translation>
        </message>
        <message>
            <source>Guarda tutto lo schermo: cerca pixel spenti o sempre accesi, macchie, righe o zone di colore diverso. Fai clic o premi la barra spaziatrice per passare al colore successivo.</source>
            <translation>Guarda tutto lo schermo: cerca pixel spenti o sempre accesi, macchie, righe o zone di colore diverso. Fai clic o premi la barra spaziatrice per passare al colore successivo.</translation>
        </message>
        <message>
            <source>Inizia</source>
            <translation>Inizia</translation>
        </message>
        <message>
            <source>Hai visto pixel spenti, macchie, righe o zone di colore diverso?</source>
            <translation>Hai visto pixel spenti, macchie, righe o zone di colore diverso?</translation>
        </message>
        <message>
            <source>Rivedi i colori</source>
            <translation>Rivedi i colori</translation>
        </message>
        <message>
            <source>Sì, ho visto difetti</source>
            <translation>Sì, ho visto difetti</translation>
        </message>
        <message>
            <source>No, schermo senza difetti</source>
            <translation>No, schermo senza difetti</translation>
        </message>
        <message>
            <source>Premi ogni tasto una volta: diventa verde quando il Mac lo sente.</source>
            <translation>Premi ogni tasto una volta: diventa verde quando il Mac lo sente.</translation>
        </message>
        <message>
            <source>I risultati non si possono salvare su questo Mac finché non si libera spazio.</source>
            <translation>I risultati non si possono salvare su questo Mac finché non si libera spazio.</translation>
        </message>
        <message>
            <source>Prossima da provare</source>
            <translation>Prossima da provare</translation>
        </message>
        <message>
            <source>I risultati non si possono salvare su questo Mac: la cartella dei dati di Velmyr non è scrivibile.</source>
            <translation>I risultati non si possono salvare su questo Mac: la cartella dei dati di Velmyr non è scrivibile.</translation>
        </message>
        <message>
            <source>Velmyr per Mac si sta riaprendo. La diagnosi resta collegata.</source>
            <translation>Velmyr per Mac si sta riaprendo. La diagnosi resta collegata.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: il Mac non ha avviato la nuova finestra. La diagnosi continua qui.</source>
            <translation>Velmyr per Mac non si è riaperto: il Mac non ha avviato la nuova finestra. La diagnosi continua qui.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e non c'è spazio. La diagnosi continua qui.</source>
            <translation>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e non c'è spazio. La diagnosi continua qui.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e la cartella dei dati di Velmyr non è scrivibile. La diagnosi continua qui.</source>
            <translation>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e la cartella dei dati di Velmyr non è scrivibile. La diagnosi continua qui.</translation>
        </message>
    </context>
</TS>
