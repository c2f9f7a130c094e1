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
            <source>Salta</source>
            <translation>Passer</translation>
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
            <source>Componente previsto su questo modello ma non rilevato</source>
            <translation>Composant prévu sur ce modèle mais non détecté</translation>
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
            <source>Continua con la password</source>
            <translation>Continuer avec le mot de passe</translation>
        </message>
    </context>
</TS>
