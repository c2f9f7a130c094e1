<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="it">
    <context>
        <name>Localizable</name>
        <message>
            <source>Permesso del microfono non concesso</source>
            <translation>Permiso del micrófono no concedido</translation>
        </message>
        <message>
            <source>Permesso della fotocamera non concesso</source>
            <translation>Permiso de la cámara no concedido</translation>
        </message>
        <message>
            <source>Permesso non concesso</source>
            <translation>Permiso no concedido</translation>
        </message>
        <message>
            <source>Non verificata: accessorio non disponibile</source>
            <translation>No verificada: accesorio no disponible</translation>
        </message>
        <message>
            <source>Codice non valido o scaduto. Chiedi un nuovo codice al banco.</source>
            <translation>Código no válido o caducado. Pide un código nuevo al banco.</translation>
        </message>
        <message>
            <source>Il banco non ha accettato i dati di questo Mac. Scarica l'ultima versione di Velmyr per Mac e riprova.</source>
            <translation>El banco no ha aceptado los datos de este Mac. Descarga la última versión de Velmyr para Mac y vuelve a intentarlo.</translation>
        </message>
        <message>
            <source>Questa versione di Velmyr per Mac non è più supportata: scarica l'ultima da %@.</source>
            <translation>Esta versión de Velmyr para Mac ya no es compatible: descarga la última desde %@.</translation>
        </message>
        <message>
            <source>Troppi tentativi. Aspetta un minuto e riprova.</source>
            <translation>Demasiados intentos. Espera un minuto y vuelve a intentarlo.</translation>
        </message>
        <message>
            <source>Nessuna connessione a internet. Controlla la rete e riprova.</source>
            <translation>Sin conexión a internet. Comprueba la red y vuelve a intentarlo.</translation>
        </message>
        <message>
            <source>Velmyr non risponde. Riprova tra poco.</source>
            <translation>Velmyr no responde. Vuelve a intentarlo en un momento.</translation>
        </message>
        <message>
            <source>Salta</source>
            <translation>Omitir</translation>
        </message>
        <message>
            <source>Non ho l'accessorio</source>
            <translation>No tengo el accesorio</translation>
        </message>
        <message>
            <source>Scollega tastiere, mouse e trackpad esterni: la prova deve usare quelli del Mac.</source>
            <translation>Desconecta los teclados, ratones y trackpads externos: la prueba debe usar los del Mac.</translation>
        </message>
        <message>
            <source>Apri il coperchio</source>
            <translation>Abre la tapa</translation>
        </message>
        <message>
            <source>Questa prova usa lo schermo, la tastiera, il trackpad, la fotocamera o i sensori del MacBook. Apri il coperchio: la prova parte da sola.</source>
            <translation>Esta prueba usa la pantalla, el teclado, el trackpad, la cámara o los sensores del MacBook. Abre la tapa: la prueba empieza sola.</translation>
        </message>
        <message>
            <source>Componente previsto su questo modello ma non rilevato</source>
            <translation>Componente previsto en este modelo pero no detectado</translation>
        </message>
        <message>
            <source>La diagnosi è scaduta. Chiedi un nuovo codice al banco.</source>
            <translation>El diagnóstico ha caducado. Pide un código nuevo en el mostrador.</translation>
        </message>
        <message>
            <source>Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.</source>
            <translation>Diagnóstico interrumpido. Para empezar de nuevo, pide un código nuevo en el mostrador.</translation>
        </message>
        <message>
            <source>Velmyr non riesce a leggere il numero di serie di questo Mac: la diagnosi non può partire.</source>
            <translation>Velmyr no puede leer el número de serie de este Mac: el diagnóstico no puede empezar.</translation>
        </message>
        <message>
            <source>Questa diagnosi non è più valida. Chiedi un nuovo codice al banco.</source>
            <translation>Este diagnóstico ya no es válido. Pide un código nuevo en el mostrador.</translation>
        </message>
        <message>
            <source>Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco.</source>
            <translation>Velmyr no acepta la conexión de este Mac. Pide un código nuevo en el mostrador.</translation>
        </message>
        <message>
            <source>Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>El mostrador ha cerrado el diagnóstico. Para repetirlo necesitas un código nuevo del mostrador.</translation>
        </message>
        <message>
            <source>Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Diagnóstico terminado. Para repetirlo necesitas un código nuevo del mostrador.</translation>
        </message>
    </context>
</TS>
