<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="it">
    <context>
        <name>Localizable</name>
        <message>
            <source>Permesso del microfono non concesso</source>
            <translation>Autorisation du micro non accordée</translation>
        </message>
        <message>
            <source>Permesso della fotocamera non concesso</source>
            <translation>Autorisation de la caméra non accordée</translation>
        </message>
        <message>
            <source>Permesso non concesso</source>
            <translation>Autorisation non accordée</translation>
        </message>
        <message>
            <source>Non verificata: accessorio non disponibile</source>
            <translation>Non vérifié : accessoire non disponible</translation>
        </message>
        <message>
            <source>Codice non valido o scaduto. Chiedi un nuovo codice al banco.</source>
            <translation>Code non valide ou expiré. Demandez un nouveau code à l'atelier.</translation>
        </message>
        <message>
            <source>Il banco non ha accettato i dati di questo Mac. Scarica l'ultima versione di Velmyr per Mac e riprova.</source>
            <translation>L'atelier n'a pas accepté les données de ce Mac. Téléchargez la dernière version de Velmyr pour Mac et réessayez.</translation>
        </message>
        <message>
            <source>Questa versione di Velmyr per Mac non è più supportata: scarica l'ultima da %@.</source>
            <translation>Cette version de Velmyr pour Mac n'est plus prise en charge : téléchargez la dernière sur %@.</translation>
        </message>
        <message>
            <source>Troppi tentativi. Aspetta un minuto e riprova.</source>
            <translation>Trop de tentatives. Attendez une minute et réessayez.</translation>
        </message>
        <message>
            <source>Nessuna connessione a internet. Controlla la rete e riprova.</source>
            <translation>Aucune connexion Internet. Vérifiez le réseau et réessayez.</translation>
        </message>
        <message>
            <source>Velmyr non risponde. Riprova tra poco.</source>
            <translation>Velmyr ne répond pas. Réessayez dans un instant.</translation>
        </message>
        <message>
            <source>Velmyr per Mac vuole fare le verifiche avanzate in sola lettura.</source>
            <translation>Velmyr pour Mac souhaite effectuer les vérifications avancées en lecture seule.</translation>
        </message>
        <message>
            <source>Sono verifiche in sola lettura: non cambiano nulla sul Mac. Per pochi secondi il Mac lavora un po' di più.</source>
            <translation>Ces vérifications se contentent de lire : elles ne modifient rien sur le Mac. Pendant quelques secondes, le Mac travaille un peu plus.</translation>
        </message>
        <message>
            <source>La password resta sul Mac: la chiede macOS, Velmyr non la vede.</source>
            <translation>Le mot de passe reste sur le Mac : c'est macOS qui le demande, Velmyr ne le voit pas.</translation>
        </message>
        <message>
            <source>Lettura in corso, può richiedere qualche minuto. Puoi interromperla con Salta.</source>
            <translation>Lecture en cours, cela peut prendre quelques minutes. Vous pouvez l'interrompre avec Passer.</translation>
        </message>
        <message>
            <source>Se la finestra non si vede, cercala con Cmd+Tab. Se non hai la password, premi «Salta».</source>
            <translation>Si la fenêtre n'est pas visible, cherchez-la avec Cmd+Tab. Si vous n'avez pas le mot de passe, appuyez sur « Passer ».</translation>
        </message>
        <message>
            <source>Seriale di sistema non presente</source>
            <translation>Numéro de série du système absent</translation>
        </message>
        <message>
            <source>Mac gestito da un'organizzazione (MDM): %@</source>
            <translation>Mac géré par une organisation (MDM) : %@</translation>
        </message>
        <message>
            <source>Mac gestito da un'organizzazione (MDM)</source>
            <translation>Mac géré par une organisation (MDM)</translation>
        </message>
        <message>
            <source>Blocco attivazione attivo</source>
            <translation>Verrouillage d'activation actif</translation>
        </message>
        <message>
            <source>Password del firmware attiva</source>
            <translation>Mot de passe du programme interne actif</translation>
        </message>
        <message>
            <source>Blocco attivazione non verificabile su questo modello</source>
            <translation>Verrouillage d'activation non vérifiable sur ce modèle</translation>
        </message>
        <message>
            <source>Gestione MDM non letta</source>
            <translation>Gestion MDM non lue</translation>
        </message>
        <message>
            <source>Nessun blocco</source>
            <translation>Aucun verrouillage</translation>
        </message>
        <message>
            <source>Protezione dell'integrità del sistema (SIP) spenta</source>
            <translation>Protection de l'intégrité du système (SIP) désactivée</translation>
        </message>
        <message>
            <source>Registri di sistema non leggibili</source>
            <translation>Journaux système illisibles</translation>
        </message>
        <message>
            <source>Nessun riavvio anomalo negli ultimi %lld giorni</source>
            <translation>Aucun redémarrage anormal au cours des %lld derniers jours</translation>
        </message>
        <message>
            <source>(pezzo sospetto: %@)</source>
            <translation>(pièce suspecte : %@)</translation>
        </message>
        <message>
            <source>1 riavvio anomalo negli ultimi %lld giorni</source>
            <translation>1 redémarrage anormal au cours des %lld derniers jours</translation>
        </message>
        <message>
            <source>%lld riavvii anomali negli ultimi %lld giorni</source>
            <translation>%lld redémarrages anormaux au cours des %lld derniers jours</translation>
        </message>
        <message>
            <source>Wi-Fi non trovato</source>
            <translation>Wi-Fi introuvable</translation>
        </message>
        <message>
            <source>Wi-Fi spento</source>
            <translation>Wi-Fi désactivé</translation>
        </message>
        <message numerus="yes">
            <source>%lld reti visibili</source>
            <translation>
                <numerusform>%lld réseau visible</numerusform>
                <numerusform>%lld réseaux visibles</numerusform>
            </translation>
        </message>
        <message>
            <source>Nessuna rete Wi-Fi vista</source>
            <translation>Aucun réseau Wi-Fi détecté</translation>
        </message>
        <message>
            <source>Bluetooth non trovato</source>
            <translation>Bluetooth introuvable</translation>
        </message>
        <message>
            <source>Acceso · %@</source>
            <translation>Activé · %@</translation>
        </message>
        <message>
            <source>Acceso</source>
            <translation>Activé</translation>
        </message>
        <message>
            <source>Bluetooth spento</source>
            <translation>Bluetooth désactivé</translation>
        </message>
        <message>
            <source>Batteria non letta</source>
            <translation>Batterie non lue</translation>
        </message>
        <message>
            <source>Salute della batteria non leggibile</source>
            <translation>État de la batterie illisible</translation>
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
            <translation>usure %@</translation>
        </message>
        <message numerus="yes">
            <source>%lld GB liberi</source>
            <translation>
                <numerusform>%lld Go libre</numerusform>
                <numerusform>%lld Go libres</numerusform>
            </translation>
        </message>
        <message>
            <source>Caricatore non collegato</source>
            <translation>Chargeur non branché</translation>
        </message>
        <message>
            <source>in carica</source>
            <translation>en charge</translation>
        </message>
        <message>
            <source>carica completa</source>
            <translation>charge complète</translation>
        </message>
        <message>
            <source>carica in pausa</source>
            <translation>charge en pause</translation>
        </message>
        <message>
            <source>Collegato ma non in carica</source>
            <translation>Branché mais pas en charge</translation>
        </message>
        <message>
            <source>normale</source>
            <translation>normale</translation>
        </message>
        <message>
            <source>moderata</source>
            <translation>modérée</translation>
        </message>
        <message>
            <source>alta</source>
            <translation>élevée</translation>
        </message>
        <message>
            <source>critica</source>
            <translation>critique</translation>
        </message>
        <message>
            <source>Password di amministratore non inserita</source>
            <translation>Mot de passe administrateur non saisi</translation>
        </message>
        <message>
            <source>Verifiche avanzate non riuscite</source>
            <translation>Échec des vérifications avancées</translation>
        </message>
        <message>
            <source>Temperature non lette</source>
            <translation>Températures non lues</translation>
        </message>
        <message>
            <source>pressione termica %@</source>
            <translation>pression thermique %@</translation>
        </message>
        <message>
            <source>CPU fino a %lld °C</source>
            <translation>CPU jusqu'à %lld °C</translation>
        </message>
        <message>
            <source>ventola %lld giri/min</source>
            <translation>ventilateur %lld tr/min</translation>
        </message>
        <message>
            <source>carico breve, indicativo</source>
            <translation>charge brève, indicative</translation>
        </message>
        <message>
            <source>Cronologia riparazioni Apple</source>
            <translation>Historique des réparations Apple</translation>
        </message>
        <message>
            <source>Scheda logica</source>
            <translation>Carte logique</translation>
        </message>
        <message>
            <source>Schermo</source>
            <translation>Écran</translation>
        </message>
        <message>
            <source>Sensore di luce (True Tone)</source>
            <translation>Capteur de lumière (True Tone)</translation>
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
            <translation>Caméra</translation>
        </message>
        <message>
            <source>Disco interno</source>
            <translation>Disque interne</translation>
        </message>
        <message>
            <source>Scheda Wi-Fi</source>
            <translation>Carte Wi-Fi</translation>
        </message>
        <message>
            <source>Pezzi autenticati dal Mac</source>
            <translation>Pièces authentifiées par le Mac</translation>
        </message>
        <message>
            <source>Sensore del coperchio</source>
            <translation>Capteur du capot</translation>
        </message>
        <message>
            <source>Tastiera e trackpad</source>
            <translation>Clavier et trackpad</translation>
        </message>
        <message>
            <source>Riparazione Apple del %@</source>
            <translation>Réparation Apple du %@</translation>
        </message>
        <message>
            <source>Riparazione Apple</source>
            <translation>Réparation Apple</translation>
        </message>
        <message>
            <source>(%lld interventi)</source>
            <translation>(%lld interventions)</translation>
        </message>
        <message>
            <source>Possibile pezzo sostituito: %@</source>
            <translation>Pièce peut-être remplacée : %@</translation>
        </message>
        <message>
            <source>Non verificabile: protezione di sistema disattivata</source>
            <translation>Vérification impossible : protection du système désactivée</translation>
        </message>
        <message>
            <source>Nessun indizio di pezzi sostituiti</source>
            <translation>Aucun indice de pièces remplacées</translation>
        </message>
        <message>
            <source>Non verificabile su questo modello</source>
            <translation>Vérification impossible sur ce modèle</translation>
        </message>
        <message>
            <source>Salta</source>
            <translation>Passer</translation>
        </message>
        <message>
            <source>Continua con la password</source>
            <translation>Continuer avec le mot de passe</translation>
        </message>
        <message>
            <source>Verifiche avanzate</source>
            <translation>Vérifications avancées</translation>
        </message>
        <message>
            <source>Con la password di amministratore del Mac, Velmyr controlla anche temperature e raffreddamento, la password del firmware e l'iscrizione a un'organizzazione (MDM).</source>
            <translation>Avec le mot de passe administrateur du Mac, Velmyr vérifie aussi les températures et le refroidissement, le mot de passe du firmware et l'inscription auprès d'une organisation (MDM).</translation>
        </message>
        <message>
            <source>Inserisci la password di amministratore nella finestra di macOS.</source>
            <translation>Saisissez le mot de passe administrateur dans la fenêtre de macOS.</translation>
        </message>
        <message>
            <source>Non ho l'accessorio</source>
            <translation>Je n'ai pas l'accessoire</translation>
        </message>
        <message>
            <source>Scollega tastiere, mouse e trackpad esterni: la prova deve usare quelli del Mac.</source>
            <translation>Débranchez les claviers, souris et trackpads externes : le test doit utiliser ceux du Mac.</translation>
        </message>
        <message>
            <source>Apri il coperchio</source>
            <translation>Ouvrez l'écran</translation>
        </message>
        <message>
            <source>Questa prova usa lo schermo, la tastiera, il trackpad, la fotocamera o i sensori del MacBook. Apri il coperchio: la prova parte da sola.</source>
            <translation>Ce test utilise l'écran, le clavier, le trackpad, la caméra ou les capteurs du MacBook. Ouvrez l'écran : le test démarre tout seul.</translation>
        </message>
        <message>
            <source>Il microfono non registra</source>
            <translation>Le micro n'enregistre pas</translation>
        </message>
        <message>
            <source>Suono %+.0f dB sopra il fondo</source>
            <translation>Son à %+.0f dB au-dessus du fond</translation>
        </message>
        <message>
            <source>Nessun suono registrato</source>
            <translation>Aucun son enregistré</translation>
        </message>
        <message>
            <source>Microfono</source>
            <translation>Micro</translation>
        </message>
        <message>
            <source>Parla o batti le mani vicino al Mac: la barra deve salire.</source>
            <translation>Parle ou tape dans tes mains près du Mac : la barre doit monter.</translation>
        </message>
        <message>
            <source>Velmyr sta ascoltando un microfono esterno (cuffie, USB o iPhone vicino). Scollegalo, oppure scegli il microfono del Mac in Impostazioni di Sistema → Suono → Ingresso.</source>
            <translation>Velmyr écoute un micro externe (casque, USB ou iPhone à proximité). Déconnecte-le ou choisis le micro du Mac dans Réglages Système → Son → Entrée.</translation>
        </message>
        <message>
            <source>Per usare il microfono Velmyr per Mac va riaperto. La diagnosi resta collegata: dopo, dal banco, riprova la prova.</source>
            <translation>Pour utiliser le micro, Velmyr per Mac doit être rouvert. Le diagnostic reste connecté : ensuite, relance le test depuis l'atelier.</translation>
        </message>
        <message>
            <source>In attesa del microfono del Mac</source>
            <translation>En attente du micro du Mac</translation>
        </message>
        <message>
            <source>Suono rilevato</source>
            <translation>Son détecté</translation>
        </message>
        <message>
            <source>La barra non si muove</source>
            <translation>La barre ne bouge pas</translation>
        </message>
        <message>
            <source>Continua</source>
            <translation>Continuer</translation>
        </message>
        <message>
            <source>Cuffie rilevate nel jack</source>
            <translation>Écouteurs détectés dans la prise jack</translation>
        </message>
        <message>
            <source>Cuffie non rilevate</source>
            <translation>Écouteurs non détectés</translation>
        </message>
        <message>
            <source>Jack delle cuffie</source>
            <translation>Prise casque</translation>
        </message>
        <message>
            <source>Ora scollega le cuffie: le prove successive usano gli altoparlanti del Mac.</source>
            <translation>Débranche maintenant les écouteurs : les tests suivants utilisent les haut-parleurs du Mac.</translation>
        </message>
        <message>
            <source>Le cuffie sono già collegate: scollegale e collegale di nuovo.</source>
            <translation>Les écouteurs sont déjà branchés : débranche-les puis rebranche-les.</translation>
        </message>
        <message>
            <source>Collega delle cuffie con il cavo al jack del Mac.</source>
            <translation>Branche des écouteurs filaires sur la prise jack du Mac.</translation>
        </message>
        <message>
            <source>In attesa delle cuffie</source>
            <translation>En attente des écouteurs</translation>
        </message>
        <message>
            <source>Cuffie rilevate</source>
            <translation>Écouteurs détectés</translation>
        </message>
        <message>
            <source>Le cuffie non vengono rilevate</source>
            <translation>Les écouteurs ne sont pas détectés</translation>
        </message>
        <message>
            <source>Chiudi un poco lo schermo e poi riaprilo, senza chiuderlo del tutto.</source>
            <translation>Rabats un peu l'écran puis rouvre-le, sans le fermer complètement.</translation>
        </message>
        <message>
            <source>Angolo: %lld°</source>
            <translation>Angle : %lld°</translation>
        </message>
        <message>
            <source>L'angolo non cambia</source>
            <translation>L'angle ne change pas</translation>
        </message>
        <message>
            <source>Sensore del coperchio non leggibile</source>
            <translation>Capteur de l'écran illisible</translation>
        </message>
        <message>
            <source>Angolo da %lld° a %lld°</source>
            <translation>Angle de %lld° à %lld°</translation>
        </message>
        <message>
            <source>L'angolo del coperchio non cambia</source>
            <translation>L'angle de l'écran ne change pas</translation>
        </message>
        <message>
            <source>Sensore di luce</source>
            <translation>Capteur de lumière</translation>
        </message>
        <message>
            <source>Copri con la mano la parte sopra lo schermo, vicino alla fotocamera, poi scoprila.</source>
            <translation>Couvre avec la main la zone au-dessus de l'écran, près de la caméra, puis découvre-la.</translation>
        </message>
        <message>
            <source>Variazione rilevata</source>
            <translation>Variation détectée</translation>
        </message>
        <message>
            <source>Il valore non cambia</source>
            <translation>La valeur ne change pas</translation>
        </message>
        <message>
            <source>Sensore di luce non leggibile</source>
            <translation>Capteur de lumière illisible</translation>
        </message>
        <message>
            <source>La luce letta cambia coprendo il sensore</source>
            <translation>La lumière mesurée change quand on couvre le capteur</translation>
        </message>
        <message>
            <source>La luce letta non cambia</source>
            <translation>La lumière mesurée ne change pas</translation>
        </message>
        <message>
            <source>Componente previsto su questo modello ma non rilevato</source>
            <translation>Composant prévu sur ce modèle mais non détecté</translation>
        </message>
        <message>
            <source>Continua lo stesso</source>
            <translation>Continuer quand même</translation>
        </message>
        <message>
            <source>Prima di iniziare</source>
            <translation>Avant de commencer</translation>
        </message>
        <message>
            <source>Collega il caricatore e tieni il coperchio aperto: il Mac resta acceso per tutta la diagnosi e le prove sono più affidabili.</source>
            <translation>Branchez le chargeur et gardez l'écran ouvert : le Mac reste allumé pendant tout le diagnostic et les tests sont plus fiables.</translation>
        </message>
        <message>
            <source>Caricatore collegato</source>
            <translation>Chargeur branché</translation>
        </message>
        <message>
            <source>Coperchio aperto</source>
            <translation>Écran ouvert</translation>
        </message>
        <message>
            <source>Coperchio chiuso</source>
            <translation>Écran fermé</translation>
        </message>
        <message>
            <source>La diagnosi è scaduta. Chiedi un nuovo codice al banco.</source>
            <translation>Le diagnostic a expiré. Demandez un nouveau code à l'atelier.</translation>
        </message>
        <message>
            <source>Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.</source>
            <translation>Diagnostic interrompu. Pour recommencer, demandez un nouveau code à l'atelier.</translation>
        </message>
        <message>
            <source>Velmyr non riesce a leggere il numero di serie di questo Mac: la diagnosi non può partire.</source>
            <translation>Velmyr ne parvient pas à lire le numéro de série de ce Mac : le diagnostic ne peut pas démarrer.</translation>
        </message>
        <message>
            <source>Questa diagnosi non è più valida. Chiedi un nuovo codice al banco.</source>
            <translation>Ce diagnostic n’est plus valable. Demandez un nouveau code à l'atelier.</translation>
        </message>
        <message>
            <source>Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco.</source>
            <translation>Velmyr n’accepte pas la connexion de ce Mac. Demandez un nouveau code à l'atelier.</translation>
        </message>
        <message>
            <source>Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>L'atelier a clôturé le diagnostic. Pour le refaire, il faut un nouveau code de l'atelier.</translation>
        </message>
        <message>
            <source>Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Diagnostic terminé. Pour le refaire, il faut un nouveau code de l'atelier.</translation>
        </message>
        <message>
            <source>Inserisci il codice del negozio</source>
            <translation>Saisissez le code de la boutique</translation>
        </message>
        <message>
            <source>Il codice di 6 cifre lo trovi sul banco del negozio, in «Diagnostica un Mac».</source>
            <translation>Le code à 6 chiffres se trouve dans l'atelier de la boutique, dans «Diagnostica un Mac».</translation>
        </message>
        <message>
            <source>Scarica l'ultima versione</source>
            <translation>Télécharger la dernière version</translation>
        </message>
        <message>
            <source>Collegamento in corso…</source>
            <translation>Connexion en cours…</translation>
        </message>
        <message>
            <source>Collega</source>
            <translation>Connecter</translation>
        </message>
        <message>
            <source>In attesa della prossima prova dal banco</source>
            <translation>En attente du prochain test de l'atelier</translation>
        </message>
        <message>
            <source>Salta prova</source>
            <translation>Passer le test</translation>
        </message>
        <message>
            <source>Prova %lld di %lld</source>
            <translation>Test %lld sur %lld</translation>
        </message>
        <message>
            <source>Prova guidata in corso</source>
            <translation>Test guidé en cours</translation>
        </message>
        <message>
            <source>Prova automatica in corso</source>
            <translation>Test automatique en cours</translation>
        </message>
        <message>
            <source>Le prove partono dal banco. Lascia il Mac acceso e questa finestra aperta.</source>
            <translation>Les tests partent de l'atelier. Laissez le Mac allumé et cette fenêtre ouverte.</translation>
        </message>
        <message>
            <source>Interrompi diagnosi</source>
            <translation>Interrompre le diagnostic</translation>
        </message>
        <message>
            <source>Collegato a %@</source>
            <translation>Connecté à %@</translation>
        </message>
        <message>
            <source>Collegamento perso, riprovo…</source>
            <translation>Connexion perdue, nouvel essai…</translation>
        </message>
        <message>
            <source>Sto leggendo i dati del Mac…</source>
            <translation>Lecture des données du Mac…</translation>
        </message>
        <message>
            <source>Diagnosi in corso con %@</source>
            <translation>Diagnostic en cours avec %@</translation>
        </message>
        <message>
            <source>Puoi riprendere la diagnosi da dove era rimasta, oppure interromperla e ricominciare con un nuovo codice dal banco.</source>
            <translation>Vous pouvez reprendre le diagnostic là où il s'était arrêté, ou l'interrompre et recommencer avec un nouveau code de l'atelier.</translation>
        </message>
        <message>
            <source>Riprendi</source>
            <translation>Reprendre</translation>
        </message>
        <message>
            <source>Nuova diagnosi</source>
            <translation>Nouveau diagnostic</translation>
        </message>
        <message>
            <source>Preparo le prove</source>
            <translation>Préparation des tests</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso del microfono per misurare altoparlanti e microfono. A fine diagnosi lo revoca.</source>
            <translation>Velmyr demande l'autorisation du micro pour mesurer les haut-parleurs et le micro. Il la révoque à la fin du diagnostic.</translation>
        </message>
        <message>
            <source>Riavvio Velmyr per Mac…</source>
            <translation>Redémarrage de Velmyr pour Mac…</translation>
        </message>
        <message>
            <source>Velmyr per Mac</source>
            <translation>Velmyr pour Mac</translation>
        </message>
        <message>
            <source>Velmyr legge solo i dati dell'hardware e del sistema: mai file, nomi utente o Apple ID.</source>
            <translation>Velmyr ne lit que les données du matériel et du système : jamais de fichiers, de noms d'utilisateur ni d'identifiants Apple.</translation>
        </message>
        <message>
            <source>Versione %@</source>
            <translation>Version %@</translation>
        </message>
        <message>
            <source>Interrompere la diagnosi?</source>
            <translation>Interrompre le diagnostic ?</translation>
        </message>
        <message>
            <source>Le prove si fermano e la diagnosi si chiude anche sul banco. Per ricominciare serve un nuovo codice dal banco.</source>
            <translation>Les tests s'arrêtent et le diagnostic se ferme aussi sur l'atelier. Pour recommencer, il faut un nouveau code de l'atelier.</translation>
        </message>
        <message>
            <source>Annulla</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Velmyr fa suonare un tono a sinistra e poi a destra e lo ascolta con il microfono del Mac. Resta in silenzio per qualche secondo.</source>
            <translation>Velmyr joue un son à gauche puis à droite et l’écoute avec le micro du Mac. Reste silencieux quelques secondes.</translation>
        </message>
        <message>
            <source>La misura non è sicura (rumore intorno o suono debole): ascolta tu.</source>
            <translation>La mesure n’est pas fiable (bruit ambiant ou son faible) : écoute toi-même.</translation>
        </message>
        <message>
            <source>Su questo Mac è attivo «Riproduci audio stereo come mono»: i due lati suonano uguali. Ascolta se il suono esce da entrambi gli altoparlanti.</source>
            <translation>Sur ce Mac, « Lire l’audio stéréo en mono » est activé : les deux côtés sonnent pareil. Écoute si le son sort des deux haut-parleurs.</translation>
        </message>
        <message>
            <source>Il microfono non dà audio a Velmyr: ascolta tu, oppure riapri Velmyr per Mac e riprova dal banco.</source>
            <translation>Le micro ne donne aucun son à Velmyr : écoute toi-même, ou rouvre Velmyr pour Mac et réessaie depuis l’atelier.</translation>
        </message>
        <message>
            <source>Premi i due pulsanti e ascolta da che lato arriva il suono.</source>
            <translation>Appuie sur les deux boutons et écoute de quel côté arrive le son.</translation>
        </message>
        <message>
            <source>Altoparlanti sinistro e destro</source>
            <translation>Haut-parleurs gauche et droit</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso del microfono solo per questa prova: a fine diagnosi lo revoca.</source>
            <translation>Velmyr demande l’accès au micro pour ce test seulement : il le révoque à la fin du diagnostic.</translation>
        </message>
        <message>
            <source>Scollega cuffie e altoparlanti esterni: il suono deve uscire dagli altoparlanti del Mac.</source>
            <translation>Débranche les écouteurs et les haut-parleurs externes : le son doit sortir des haut-parleurs du Mac.</translation>
        </message>
        <message>
            <source>Misura in corso…</source>
            <translation>Mesure en cours…</translation>
        </message>
        <message>
            <source>Suona a sinistra</source>
            <translation>Jouer à gauche</translation>
        </message>
        <message>
            <source>Suona a destra</source>
            <translation>Jouer à droite</translation>
        </message>
        <message>
            <source>Ogni tono arriva forte e pulito dal suo lato?</source>
            <translation>Chaque son arrive-t-il fort et net de son côté ?</translation>
        </message>
        <message>
            <source>Avvia la misura</source>
            <translation>Lancer la mesure</translation>
        </message>
        <message>
            <source>Riapri Velmyr per Mac</source>
            <translation>Rouvrir Velmyr pour Mac</translation>
        </message>
        <message>
            <source>Ripeti la misura</source>
            <translation>Refaire la mesure</translation>
        </message>
        <message>
            <source>No, un lato è muto o distorto</source>
            <translation>Non, un côté est muet ou distordu</translation>
        </message>
        <message>
            <source>Sì, da entrambi i lati</source>
            <translation>Oui, des deux côtés</translation>
        </message>
        <message>
            <source>Nessun audio dal microfono</source>
            <translation>Aucun son du micro</translation>
        </message>
        <message>
            <source>Sinistro %+.0f dB · destro %+.0f dB</source>
            <translation>Gauche %+.0f dB · droite %+.0f dB</translation>
        </message>
        <message>
            <source>Toni sentiti dai due lati</source>
            <translation>Sons entendus des deux côtés</translation>
        </message>
        <message>
            <source>Un lato muto o distorto</source>
            <translation>Un côté muet ou distordu</translation>
        </message>
        <message>
            <source>Tutti i %lld tasti rilevati</source>
            <translation>Les %lld touches détectées</translation>
        </message>
        <message numerus="yes">
            <source>%lld tasti non rilevati</source>
            <translation>
                <numerusform>%lld touche non détectée</numerusform>
                <numerusform>%lld touches non détectées</numerusform>
            </translation>
        </message>
        <message>
            <source>Alcuni tasti non funzionano</source>
            <translation>Certaines touches ne fonctionnent pas</translation>
        </message>
        <message>
            <source>I tasti tratteggiati sono facoltativi: alcuni li usa il sistema e non arrivano a Velmyr.</source>
            <translation>Les touches en pointillé sont facultatives : le système en utilise certaines, qui n'arrivent pas à Velmyr.</translation>
        </message>
        <message>
            <source>Tastiera</source>
            <translation>Clavier</translation>
        </message>
        <message>
            <source>Premi ogni tasto una volta: diventa verde quando il Mac lo sente. Per i tasti da F1 a F12 tieni premuto fn.</source>
            <translation>Appuie une fois sur chaque touche : elle devient verte quand le Mac la détecte. Pour les touches F1 à F12, maintiens fn enfoncée.</translation>
        </message>
        <message numerus="yes">
            <source>Mancano %lld tasti</source>
            <translation>
                <numerusform>Encore %lld touche</numerusform>
                <numerusform>Encore %lld touches</numerusform>
            </translation>
        </message>
        <message>
            <source>Clic regolare</source>
            <translation>Clic correct</translation>
        </message>
        <message>
            <source>Clic non rilevato</source>
            <translation>Clic non détecté</translation>
        </message>
        <message>
            <source>Clic forte rilevato</source>
            <translation>Clic forcé détecté</translation>
        </message>
        <message>
            <source>Pressione non rilevata</source>
            <translation>Pression non détectée</translation>
        </message>
        <message>
            <source>Colpetti sentiti</source>
            <translation>Tapotements ressentis</translation>
        </message>
        <message>
            <source>Colpetti non sentiti</source>
            <translation>Tapotements non ressentis</translation>
        </message>
        <message>
            <source>Secondo clic rilevato</source>
            <translation>Second clic détecté</translation>
        </message>
        <message>
            <source>Pressione (Force Touch)</source>
            <translation>Pression (Force Touch)</translation>
        </message>
        <message>
            <source>Fai clic nel riquadro e continua a premere più forte finché senti un secondo clic.</source>
            <translation>Clique dans le cadre et appuie de plus en plus fort jusqu’à sentir un second clic.</translation>
        </message>
        <message>
            <source>Non sente la pressione</source>
            <translation>Ne détecte pas la pression</translation>
        </message>
        <message>
            <source>Hai sentito i colpetti?</source>
            <translation>As-tu senti les tapotements ?</translation>
        </message>
        <message>
            <source>Feedback aptico</source>
            <translation>Retour haptique</translation>
        </message>
        <message>
            <source>Appoggia un dito sul trackpad e tienilo fermo: ogni secondo dovresti sentire un colpetto.</source>
            <translation>Pose un doigt sur le trackpad et garde-le immobile : tu devrais sentir un tapotement chaque seconde.</translation>
        </message>
        <message>
            <source>No, non sento niente</source>
            <translation>Non, je ne sens rien</translation>
        </message>
        <message>
            <source>Sì, li ho sentiti</source>
            <translation>Oui, je les ai sentis</translation>
        </message>
        <message>
            <source>Dita rilevate: %lld</source>
            <translation>Doigts détectés : %lld</translation>
        </message>
        <message>
            <source>Più dita sul trackpad</source>
            <translation>Plusieurs doigts sur le trackpad</translation>
        </message>
        <message>
            <source>Appoggia due dita insieme sul trackpad, ben distanziate.</source>
            <translation>Pose deux doigts en même temps sur le trackpad, bien écartés.</translation>
        </message>
        <message>
            <source>Non riconosce due dita</source>
            <translation>Ne reconnaît pas deux doigts</translation>
        </message>
        <message>
            <source>Tutte le %lld zone rispondono</source>
            <translation>Les %lld zones répondent</translation>
        </message>
        <message numerus="yes">
            <source>%lld zone su %lld non rispondono</source>
            <translation>
                <numerusform>%lld zone sur %lld ne répond pas</numerusform>
                <numerusform>%lld zones sur %lld ne répondent pas</numerusform>
            </translation>
        </message>
        <message>
            <source>%lld dita rilevate insieme</source>
            <translation>%lld doigts détectés ensemble</translation>
        </message>
        <message>
            <source>Due dita non riconosciute</source>
            <translation>Deux doigts non reconnus</translation>
        </message>
        <message>
            <source>Sensore presente (nessuna impronta registrata)</source>
            <translation>Capteur présent (aucune empreinte enregistrée)</translation>
        </message>
        <message>
            <source>Sensore presente (bloccato dopo troppi tentativi)</source>
            <translation>Capteur présent (bloqué après trop de tentatives)</translation>
        </message>
        <message>
            <source>Touch ID presente ma non risponde</source>
            <translation>Touch ID présent mais ne répond pas</translation>
        </message>
        <message>
            <source>Touch ID non disponibile</source>
            <translation>Touch ID non disponible</translation>
        </message>
        <message>
            <source>Touch ID non verificabile su questo modello</source>
            <translation>Touch ID non vérifiable sur ce modèle</translation>
        </message>
        <message>
            <source>Impronta riconosciuta</source>
            <translation>Empreinte reconnue</translation>
        </message>
        <message>
            <source>Il sensore non riconosce l'impronta</source>
            <translation>Le capteur ne reconnaît pas l’empreinte</translation>
        </message>
        <message>
            <source>Non riconosciuto: riprova</source>
            <translation>Non reconnue : réessaie</translation>
        </message>
        <message>
            <source>Appoggia sul sensore Touch ID un dito già registrato su questo Mac.</source>
            <translation>Pose sur le capteur Touch ID un doigt déjà enregistré sur ce Mac.</translation>
        </message>
        <message>
            <source>Il sensore non risponde</source>
            <translation>Le capteur ne répond pas</translation>
        </message>
        <message>
            <source>Prova Touch ID</source>
            <translation>Essayer Touch ID</translation>
        </message>
        <message>
            <source>verificare il sensore Touch ID per la diagnosi</source>
            <translation>vérifier le capteur Touch ID pour le diagnostic</translation>
        </message>
        <message>
            <source>Clic: %lld di %lld</source>
            <translation>Clics : %lld sur %lld</translation>
        </message>
        <message>
            <source>«Tocca per fare clic» è attivo: disattivalo nelle Impostazioni del trackpad, così conta solo la pressione vera.</source>
            <translation>« Toucher pour cliquer » est activé : désactive-le dans les réglages du trackpad pour que seule une vraie pression compte.</translation>
        </message>
        <message>
            <source>Clic con due dita rilevato</source>
            <translation>Clic à deux doigts détecté</translation>
        </message>
        <message>
            <source>Fai clic qui</source>
            <translation>Clique ici</translation>
        </message>
        <message>
            <source>Clic del trackpad</source>
            <translation>Clic du trackpad</translation>
        </message>
        <message>
            <source>Fai clic tre volte nel riquadro premendo il trackpad. Se vuoi, prova anche il clic con due dita.</source>
            <translation>Clique trois fois dans le cadre en appuyant sur le trackpad. Si tu veux, essaie aussi le clic à deux doigts.</translation>
        </message>
        <message>
            <source>Il clic non funziona</source>
            <translation>Le clic ne fonctionne pas</translation>
        </message>
        <message>
            <source>Superficie del trackpad</source>
            <translation>Surface du trackpad</translation>
        </message>
        <message>
            <source>Passa un dito su tutto il trackpad finché ogni riquadro diventa verde.</source>
            <translation>Fais glisser un doigt sur tout le trackpad jusqu’à ce que chaque case devienne verte.</translation>
        </message>
        <message>
            <source>Alcune zone non rispondono</source>
            <translation>Certaines zones ne répondent pas</translation>
        </message>
        <message>
            <source>Monitor rilevato</source>
            <translation>Moniteur détecté</translation>
        </message>
        <message>
            <source>Scheda rilevata</source>
            <translation>Carte détectée</translation>
        </message>
        <message>
            <source>Monitor sulla porta HDMI confermato</source>
            <translation>Moniteur sur le port HDMI confirmé</translation>
        </message>
        <message>
            <source>Monitor sulla porta HDMI non funzionante</source>
            <translation>Moniteur sur le port HDMI non fonctionnel</translation>
        </message>
        <message>
            <source>Monitor non rilevato</source>
            <translation>Moniteur non détecté</translation>
        </message>
        <message>
            <source>Scheda non rilevata</source>
            <translation>Carte non détectée</translation>
        </message>
        <message>
            <source>Il monitor non viene rilevato</source>
            <translation>Le moniteur n'est pas détecté</translation>
        </message>
        <message>
            <source>La scheda non viene rilevata</source>
            <translation>La carte n'est pas détectée</translation>
        </message>
        <message>
            <source>No, nessuna immagine</source>
            <translation>Non, aucune image</translation>
        </message>
        <message>
            <source>Sì, sulla porta HDMI</source>
            <translation>Oui, sur le port HDMI</translation>
        </message>
        <message>
            <source>Porta HDMI</source>
            <translation>Port HDMI</translation>
        </message>
        <message>
            <source>Lettore di schede SD</source>
            <translation>Lecteur de cartes SD</translation>
        </message>
        <message>
            <source>Collega un monitor o una TV alla porta HDMI del Mac.</source>
            <translation>Branchez un moniteur ou un téléviseur sur le port HDMI du Mac.</translation>
        </message>
        <message>
            <source>Inserisci una scheda SD nel lettore del Mac.</source>
            <translation>Insérez une carte SD dans le lecteur du Mac.</translation>
        </message>
        <message>
            <source>In attesa del collegamento</source>
            <translation>En attente du branchement</translation>
        </message>
        <message>
            <source>È comparso un nuovo monitor: è collegato alla porta HDMI del Mac e mostra l'immagine?</source>
            <translation>Un nouveau moniteur est apparu : est-il branché sur le port HDMI du Mac et affiche-t-il l'image ?</translation>
        </message>
        <message>
            <source>In attesa</source>
            <translation>En attente</translation>
        </message>
        <message>
            <source>Funziona</source>
            <translation>Fonctionne</translation>
        </message>
        <message>
            <source>In uso: funziona</source>
            <translation>Utilisé : fonctionne</translation>
        </message>
        <message>
            <source>Non funziona</source>
            <translation>Ne fonctionne pas</translation>
        </message>
        <message numerus="yes">
            <source>%lld porte funzionanti</source>
            <translation>
                <numerusform>%lld port fonctionnel</numerusform>
                <numerusform>%lld ports fonctionnels</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%lld porte su %lld non funzionano</source>
            <translation>
                <numerusform>%lld port sur %lld ne fonctionne pas</numerusform>
                <numerusform>%lld ports sur %lld ne fonctionnent pas</numerusform>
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
            <translation>Branchez un accessoire ou le chargeur sur un port à la fois : le port devient vert quand le Mac le détecte.</translation>
        </message>
        <message>
            <source>Segui l'ordine: prima la porta evidenziata, poi la successiva.</source>
            <translation>Suivez l'ordre : d'abord le port mis en évidence, puis le suivant.</translation>
        </message>
        <message>
            <source>I tasti si illuminano in modo uniforme e la luce cambia?</source>
            <translation>Les touches s'éclairent-elles de façon uniforme et la lumière change-t-elle ?</translation>
        </message>
        <message>
            <source>Retroilluminazione della tastiera</source>
            <translation>Rétroéclairage du clavier</translation>
        </message>
        <message>
            <source>Se puoi abbassa la luce della stanza, poi cambia la luce della tastiera con i suoi tasti o dal Centro di Controllo.</source>
            <translation>Si possible, baissez la lumière de la pièce, puis changez l'éclairage du clavier avec ses touches ou depuis le centre de contrôle.</translation>
        </message>
        <message>
            <source>No, non si illuminano bene</source>
            <translation>Non, elles ne s'éclairent pas bien</translation>
        </message>
        <message>
            <source>Sì, si illuminano</source>
            <translation>Oui, elles s'éclairent</translation>
        </message>
        <message>
            <source>Retroilluminazione che non si accende</source>
            <translation>Le rétroéclairage ne s'allume pas</translation>
        </message>
        <message>
            <source>Retroilluminazione regolare</source>
            <translation>Rétroéclairage correct</translation>
        </message>
        <message>
            <source>Luminosità dello schermo</source>
            <translation>Luminosité de l'écran</translation>
        </message>
        <message>
            <source>Porta la luminosità al minimo e poi al massimo con i tasti della luminosità (sui Mac con Touch Bar: tocca «&lt;» sulla Touch Bar e usa il sole) o da Centro di Controllo → Schermo.</source>
            <translation>Réglez la luminosité au minimum puis au maximum avec les touches de luminosité (sur un Mac avec Touch Bar : touchez «&lt;» sur la Touch Bar et utilisez le soleil) ou depuis le centre de contrôle → Écran.</translation>
        </message>
        <message>
            <source>La luminosità cambia ed è uniforme su tutto lo schermo?</source>
            <translation>La luminosité change-t-elle et est-elle uniforme sur tout l'écran ?</translation>
        </message>
        <message>
            <source>No, non cambia o non è uniforme</source>
            <translation>Non, elle ne change pas ou n'est pas uniforme</translation>
        </message>
        <message>
            <source>Sì, cambia ed è uniforme</source>
            <translation>Oui, elle change et est uniforme</translation>
        </message>
        <message>
            <source>Fotocamera non disponibile</source>
            <translation>Caméra non disponible</translation>
        </message>
        <message>
            <source>Immagine nitida e senza difetti</source>
            <translation>Image nette et sans défauts</translation>
        </message>
        <message>
            <source>Immagine difettosa o assente</source>
            <translation>Image défectueuse ou absente</translation>
        </message>
        <message>
            <source>Accensione della fotocamera…</source>
            <translation>Allumage de la caméra…</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso della fotocamera solo per questa prova: a fine diagnosi lo revoca.</source>
            <translation>Velmyr demande l'autorisation de la caméra uniquement pour ce test et la retire à la fin du diagnostic.</translation>
        </message>
        <message>
            <source>Guarda l'immagine della fotocamera: deve essere nitida, senza macchie, righe o zone scure.</source>
            <translation>Regardez l'image de la caméra : elle doit être nette, sans taches, lignes ni zones sombres.</translation>
        </message>
        <message>
            <source>Difetti visti sullo schermo</source>
            <translation>Défauts vus à l'écran</translation>
        </message>
        <message>
            <source>Nessun difetto visto</source>
            <translation>Aucun défaut vu</translation>
        </message>
        <message>
            <source>Luminosità regolare e uniforme</source>
            <translation>Luminosité correcte et uniforme</translation>
        </message>
        <message>
            <source>Luminosità che non cambia o non uniforme</source>
            <translation>Luminosité qui ne change pas ou n'est pas uniforme</translation>
        </message>
        <message>
            <source>Colore %lld di %lld</source>
            <translation>Couleur %lld sur %lld</translation>
        </message>
        <message>
            <source>Clic o spazio: colore successivo</source>
            <translation>Clic ou espace : couleur suivante</translation>
        </message>
        <message>
            <source>Colori dello schermo</source>
            <translation>Couleurs de l'écran</translation>
        </message>
        <message>
            <source>Guarda tutto lo schermo: cerca pixel spenti o sempre accesi, macchie, righe o zone di colore diverso. Fai clic o premi la barra spaziatrice per passare al colore successivo.</source>
            <translation>Regardez tout l'écran : cherchez des pixels éteints ou toujours allumés, des taches, des lignes ou des zones d'une autre couleur. Cliquez ou appuyez sur la barre d'espace pour passer à la couleur suivante.</translation>
        </message>
        <message>
            <source>Inizia</source>
            <translation>Commencer</translation>
        </message>
        <message>
            <source>Hai visto pixel spenti, macchie, righe o zone di colore diverso?</source>
            <translation>Avez-vous vu des pixels éteints, des taches, des lignes ou des zones d'une autre couleur ?</translation>
        </message>
        <message>
            <source>Rivedi i colori</source>
            <translation>Revoir les couleurs</translation>
        </message>
        <message>
            <source>Sì, ho visto difetti</source>
            <translation>Oui, j'ai vu des défauts</translation>
        </message>
        <message>
            <source>No, schermo senza difetti</source>
            <translation>Non, écran sans défauts</translation>
        </message>
        <message>
            <source>Premi ogni tasto una volta: diventa verde quando il Mac lo sente.</source>
            <translation>Appuie une fois sur chaque touche : elle devient verte quand le Mac la détecte.</translation>
        </message>
        <message>
            <source>I risultati non si possono salvare su questo Mac finché non si libera spazio.</source>
            <translation>Les résultats ne peuvent pas être enregistrés sur ce Mac tant qu’il n’y a pas d’espace libre.</translation>
        </message>
        <message>
            <source>Prossima da provare</source>
            <translation>À tester ensuite</translation>
        </message>
        <message>
            <source>I risultati non si possono salvare su questo Mac: la cartella dei dati di Velmyr non è scrivibile.</source>
            <translation>Les résultats ne peuvent pas être enregistrés sur ce Mac : le dossier de données de Velmyr n'est pas accessible en écriture.</translation>
        </message>
        <message>
            <source>Velmyr per Mac si sta riaprendo. La diagnosi resta collegata.</source>
            <translation>Velmyr pour Mac est en train de se rouvrir. Le diagnostic reste connecté.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: il Mac non ha avviato la nuova finestra. La diagnosi continua qui.</source>
            <translation>Velmyr pour Mac ne s'est pas rouvert : le Mac n'a pas lancé la nouvelle fenêtre. Le diagnostic continue ici.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e non c'è spazio. La diagnosi continua qui.</source>
            <translation>Velmyr pour Mac ne s'est pas rouvert : pour se rouvrir, il doit enregistrer le diagnostic sur ce Mac, et il n'y a pas d'espace libre. Le diagnostic continue ici.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e la cartella dei dati di Velmyr non è scrivibile. La diagnosi continua qui.</source>
            <translation>Velmyr pour Mac ne s'est pas rouvert : pour se rouvrir, il doit enregistrer le diagnostic sur ce Mac, et le dossier de données de Velmyr n'est pas accessible en écriture. Le diagnostic continue ici.</translation>
        </message>
    </context>
</TS>
