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
        </message>
    </context>
</TS>
