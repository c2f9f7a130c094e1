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
            <source>Continua con la password</source>
            <translation>Continua con la password</translation>
        </message>
    </context>
</TS>
