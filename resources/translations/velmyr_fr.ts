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
        <message>
            <source>La diagnosi è scaduta. Chiedi un nuovo codice al banco.</source>
            <translation>Le diagnostic a expiré. Demandez un nouveau code au comptoir.</translation>
        </message>
        <message>
            <source>Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.</source>
            <translation>Diagnostic interrompu. Pour recommencer, demandez un nouveau code au comptoir.</translation>
        </message>
        <message>
            <source>Velmyr non riesce a leggere il numero di serie di questo Mac: la diagnosi non può partire.</source>
            <translation>Velmyr ne parvient pas à lire le numéro de série de ce Mac : le diagnostic ne peut pas démarrer.</translation>
        </message>
        <message>
            <source>Questa diagnosi non è più valida. Chiedi un nuovo codice al banco.</source>
            <translation>Ce diagnostic n’est plus valable. Demandez un nouveau code au comptoir.</translation>
        </message>
        <message>
            <source>Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco.</source>
            <translation>Velmyr n’accepte pas la connexion de ce Mac. Demandez un nouveau code au comptoir.</translation>
        </message>
        <message>
            <source>Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Le comptoir a clôturé le diagnostic. Pour le refaire, il faut un nouveau code du comptoir.</translation>
        </message>
        <message>
            <source>Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Diagnostic terminé. Pour le refaire, il faut un nouveau code du comptoir.</translation>
        </message>
    </context>
</TS>
