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
            <source>Cronologia riparazioni Apple</source>
            <translation>Historial de reparaciones de Apple</translation>
        </message>
        <message>
            <source>Scheda logica</source>
            <translation>Placa base</translation>
        </message>
        <message>
            <source>Schermo</source>
            <translation>Pantalla</translation>
        </message>
        <message>
            <source>Sensore di luce (True Tone)</source>
            <translation>Sensor de luz (True Tone)</translation>
        </message>
        <message>
            <source>Touch ID</source>
            <translation>Touch ID</translation>
        </message>
        <message>
            <source>Batteria</source>
            <translation>Batería</translation>
        </message>
        <message>
            <source>Fotocamera</source>
            <translation>Cámara</translation>
        </message>
        <message>
            <source>Disco interno</source>
            <translation>Disco interno</translation>
        </message>
        <message>
            <source>Scheda Wi-Fi</source>
            <translation>Tarjeta Wi-Fi</translation>
        </message>
        <message>
            <source>Pezzi autenticati dal Mac</source>
            <translation>Piezas autenticadas por el Mac</translation>
        </message>
        <message>
            <source>Sensore del coperchio</source>
            <translation>Sensor de la tapa</translation>
        </message>
        <message>
            <source>Tastiera e trackpad</source>
            <translation>Teclado y trackpad</translation>
        </message>
        <message>
            <source>Riparazione Apple del %@</source>
            <translation>Reparación de Apple del %@</translation>
        </message>
        <message>
            <source>Riparazione Apple</source>
            <translation>Reparación de Apple</translation>
        </message>
        <message>
            <source>(%lld interventi)</source>
            <translation>(%lld reparaciones)</translation>
        </message>
        <message>
            <source>Possibile pezzo sostituito: %@</source>
            <translation>Posible pieza sustituida: %@</translation>
        </message>
        <message>
            <source>Non verificabile: protezione di sistema disattivata</source>
            <translation>No verificable: protección del sistema desactivada</translation>
        </message>
        <message>
            <source>Nessun indizio di pezzi sostituiti</source>
            <translation>Ningún indicio de piezas sustituidas</translation>
        </message>
        <message>
            <source>Non verificabile su questo modello</source>
            <translation>No verificable en este modelo</translation>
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
    </context>
</TS>
