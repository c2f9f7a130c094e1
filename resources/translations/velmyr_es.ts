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
            <source>Velmyr per Mac vuole fare le verifiche avanzate in sola lettura.</source>
            <translation>Velmyr para Mac quiere realizar las comprobaciones avanzadas de solo lectura.</translation>
        </message>
        <message>
            <source>Sono verifiche in sola lettura: non cambiano nulla sul Mac. Per pochi secondi il Mac lavora un po' di più.</source>
            <translation>Son comprobaciones de solo lectura: no cambian nada en el Mac. Durante unos segundos el Mac trabaja un poco más.</translation>
        </message>
        <message>
            <source>La password resta sul Mac: la chiede macOS, Velmyr non la vede.</source>
            <translation>La contraseña se queda en el Mac: la pide macOS, Velmyr no la ve.</translation>
        </message>
        <message>
            <source>Lettura in corso, può richiedere qualche minuto. Puoi interromperla con Salta.</source>
            <translation>Lectura en curso, puede tardar unos minutos. Puedes interrumpirla con Omitir.</translation>
        </message>
        <message>
            <source>Se la finestra non si vede, cercala con Cmd+Tab. Se non hai la password, premi «Salta».</source>
            <translation>Si no ves la ventana, búscala con Cmd+Tab. Si no tienes la contraseña, pulsa «Omitir».</translation>
        </message>
        <message>
            <source>Seriale di sistema non presente</source>
            <translation>Número de serie del sistema no presente</translation>
        </message>
        <message>
            <source>Mac gestito da un'organizzazione (MDM): %@</source>
            <translation>Mac gestionado por una organización (MDM): %@</translation>
        </message>
        <message>
            <source>Mac gestito da un'organizzazione (MDM)</source>
            <translation>Mac gestionado por una organización (MDM)</translation>
        </message>
        <message>
            <source>Blocco attivazione attivo</source>
            <translation>Bloqueo de activación activado</translation>
        </message>
        <message>
            <source>Password del firmware attiva</source>
            <translation>Contraseña de firmware activada</translation>
        </message>
        <message>
            <source>Blocco attivazione non verificabile su questo modello</source>
            <translation>El bloqueo de activación no se puede comprobar en este modelo</translation>
        </message>
        <message>
            <source>Gestione MDM non letta</source>
            <translation>Gestión MDM no leída</translation>
        </message>
        <message>
            <source>Nessun blocco</source>
            <translation>Sin bloqueos</translation>
        </message>
        <message>
            <source>Protezione dell'integrità del sistema (SIP) spenta</source>
            <translation>Protección de la integridad del sistema (SIP) desactivada</translation>
        </message>
        <message>
            <source>Registri di sistema non leggibili</source>
            <translation>Registros del sistema no legibles</translation>
        </message>
        <message>
            <source>Nessun riavvio anomalo negli ultimi %lld giorni</source>
            <translation>Ningún reinicio anómalo en los últimos %lld días</translation>
        </message>
        <message>
            <source>(pezzo sospetto: %@)</source>
            <translation>(pieza sospechosa: %@)</translation>
        </message>
        <message>
            <source>1 riavvio anomalo negli ultimi %lld giorni</source>
            <translation>1 reinicio anómalo en los últimos %lld días</translation>
        </message>
        <message>
            <source>%lld riavvii anomali negli ultimi %lld giorni</source>
            <translation>%lld reinicios anómalos en los últimos %lld días</translation>
        </message>
        <message>
            <source>Wi-Fi non trovato</source>
            <translation>Wi-Fi no encontrado</translation>
        </message>
        <message>
            <source>Wi-Fi spento</source>
            <translation>Wi-Fi desactivado</translation>
        </message>
        <message numerus="yes">
            <source>%lld reti visibili</source>
            <translation>
                <numerusform>%lld red visible</numerusform>
                <numerusform>%lld redes visibles</numerusform>
            </translation>
        </message>
        <message>
            <source>Nessuna rete Wi-Fi vista</source>
            <translation>Ninguna red Wi-Fi detectada</translation>
        </message>
        <message>
            <source>Bluetooth non trovato</source>
            <translation>Bluetooth no encontrado</translation>
        </message>
        <message>
            <source>Acceso · %@</source>
            <translation>Activado · %@</translation>
        </message>
        <message>
            <source>Acceso</source>
            <translation>Activado</translation>
        </message>
        <message>
            <source>Bluetooth spento</source>
            <translation>Bluetooth desactivado</translation>
        </message>
        <message>
            <source>Batteria non letta</source>
            <translation>Batería no leída</translation>
        </message>
        <message>
            <source>Salute della batteria non leggibile</source>
            <translation>Estado de la batería no legible</translation>
        </message>
        <message numerus="yes">
            <source>%lld cicli</source>
            <translation>
                <numerusform>%lld ciclo</numerusform>
                <numerusform>%lld ciclos</numerusform>
            </translation>
        </message>
        <message>
            <source>usura %@</source>
            <translation>desgaste %@</translation>
        </message>
        <message numerus="yes">
            <source>%lld GB liberi</source>
            <translation>
                <numerusform>%lld GB libre</numerusform>
                <numerusform>%lld GB libres</numerusform>
            </translation>
        </message>
        <message>
            <source>Caricatore non collegato</source>
            <translation>Cargador no conectado</translation>
        </message>
        <message>
            <source>in carica</source>
            <translation>cargando</translation>
        </message>
        <message>
            <source>carica completa</source>
            <translation>carga completa</translation>
        </message>
        <message>
            <source>carica in pausa</source>
            <translation>carga en pausa</translation>
        </message>
        <message>
            <source>Collegato ma non in carica</source>
            <translation>Conectado pero sin cargar</translation>
        </message>
        <message>
            <source>normale</source>
            <translation>normal</translation>
        </message>
        <message>
            <source>moderata</source>
            <translation>moderada</translation>
        </message>
        <message>
            <source>alta</source>
            <translation>alta</translation>
        </message>
        <message>
            <source>critica</source>
            <translation>crítica</translation>
        </message>
        <message>
            <source>Password di amministratore non inserita</source>
            <translation>Contraseña de administrador no introducida</translation>
        </message>
        <message>
            <source>Verifiche avanzate non riuscite</source>
            <translation>Las comprobaciones avanzadas fallaron</translation>
        </message>
        <message>
            <source>Temperature non lette</source>
            <translation>Temperaturas no leídas</translation>
        </message>
        <message>
            <source>pressione termica %@</source>
            <translation>presión térmica %@</translation>
        </message>
        <message>
            <source>CPU fino a %lld °C</source>
            <translation>CPU hasta %lld °C</translation>
        </message>
        <message>
            <source>ventola %lld giri/min</source>
            <translation>ventilador %lld rpm</translation>
        </message>
        <message>
            <source>carico breve, indicativo</source>
            <translation>carga breve, orientativa</translation>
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
            <source>Continua con la password</source>
            <translation>Continuar con la contraseña</translation>
        </message>
        <message>
            <source>Verifiche avanzate</source>
            <translation>Comprobaciones avanzadas</translation>
        </message>
        <message>
            <source>Con la password di amministratore del Mac, Velmyr controlla anche temperature e raffreddamento, la password del firmware e l'iscrizione a un'organizzazione (MDM).</source>
            <translation>Con la contraseña de administrador del Mac, Velmyr comprueba también las temperaturas y la refrigeración, la contraseña del firmware y la inscripción en una organización (MDM).</translation>
        </message>
        <message>
            <source>Inserisci la password di amministratore nella finestra di macOS.</source>
            <translation>Introduce la contraseña de administrador en la ventana de macOS.</translation>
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
            <source>Il microfono non registra</source>
            <translation>El micrófono no graba</translation>
        </message>
        <message>
            <source>Suono %+.0f dB sopra il fondo</source>
            <translation>Sonido %+.0f dB sobre el fondo</translation>
        </message>
        <message>
            <source>Nessun suono registrato</source>
            <translation>Ningún sonido grabado</translation>
        </message>
        <message>
            <source>Microfono</source>
            <translation>Micrófono</translation>
        </message>
        <message>
            <source>Parla o batti le mani vicino al Mac: la barra deve salire.</source>
            <translation>Habla o da palmadas cerca del Mac: la barra debe subir.</translation>
        </message>
        <message>
            <source>Velmyr sta ascoltando un microfono esterno (cuffie, USB o iPhone vicino). Scollegalo, oppure scegli il microfono del Mac in Impostazioni di Sistema → Suono → Ingresso.</source>
            <translation>Velmyr está escuchando un micrófono externo (auriculares, USB o un iPhone cercano). Desconéctalo o elige el micrófono del Mac en Ajustes del Sistema → Sonido → Entrada.</translation>
        </message>
        <message>
            <source>Per usare il microfono Velmyr per Mac va riaperto. La diagnosi resta collegata: dopo, dal banco, riprova la prova.</source>
            <translation>Para usar el micrófono hay que volver a abrir Velmyr per Mac. El diagnóstico sigue conectado: después, repite la prueba desde el banco.</translation>
        </message>
        <message>
            <source>In attesa del microfono del Mac</source>
            <translation>Esperando el micrófono del Mac</translation>
        </message>
        <message>
            <source>Suono rilevato</source>
            <translation>Sonido detectado</translation>
        </message>
        <message>
            <source>La barra non si muove</source>
            <translation>La barra no se mueve</translation>
        </message>
        <message>
            <source>Continua</source>
            <translation>Continuar</translation>
        </message>
        <message>
            <source>Cuffie rilevate nel jack</source>
            <translation>Auriculares detectados en el conector</translation>
        </message>
        <message>
            <source>Cuffie non rilevate</source>
            <translation>Auriculares no detectados</translation>
        </message>
        <message>
            <source>Jack delle cuffie</source>
            <translation>Conector de auriculares</translation>
        </message>
        <message>
            <source>Ora scollega le cuffie: le prove successive usano gli altoparlanti del Mac.</source>
            <translation>Ahora desconecta los auriculares: las siguientes pruebas usan los altavoces del Mac.</translation>
        </message>
        <message>
            <source>Le cuffie sono già collegate: scollegale e collegale di nuovo.</source>
            <translation>Los auriculares ya están conectados: desconéctalos y vuelve a conectarlos.</translation>
        </message>
        <message>
            <source>Collega delle cuffie con il cavo al jack del Mac.</source>
            <translation>Conecta unos auriculares con cable al conector del Mac.</translation>
        </message>
        <message>
            <source>In attesa delle cuffie</source>
            <translation>Esperando los auriculares</translation>
        </message>
        <message>
            <source>Cuffie rilevate</source>
            <translation>Auriculares detectados</translation>
        </message>
        <message>
            <source>Le cuffie non vengono rilevate</source>
            <translation>Los auriculares no se detectan</translation>
        </message>
        <message>
            <source>Chiudi un poco lo schermo e poi riaprilo, senza chiuderlo del tutto.</source>
            <translation>Cierra un poco la pantalla y vuelve a abrirla, sin cerrarla del todo.</translation>
        </message>
        <message>
            <source>Angolo: %lld°</source>
            <translation>Ángulo: %lld°</translation>
        </message>
        <message>
            <source>L'angolo non cambia</source>
            <translation>El ángulo no cambia</translation>
        </message>
        <message>
            <source>Sensore del coperchio non leggibile</source>
            <translation>No se puede leer el sensor de la tapa</translation>
        </message>
        <message>
            <source>Angolo da %lld° a %lld°</source>
            <translation>Ángulo de %lld° a %lld°</translation>
        </message>
        <message>
            <source>L'angolo del coperchio non cambia</source>
            <translation>El ángulo de la tapa no cambia</translation>
        </message>
        <message>
            <source>Sensore di luce</source>
            <translation>Sensor de luz</translation>
        </message>
        <message>
            <source>Copri con la mano la parte sopra lo schermo, vicino alla fotocamera, poi scoprila.</source>
            <translation>Cubre con la mano la parte superior de la pantalla, cerca de la cámara, y luego descúbrela.</translation>
        </message>
        <message>
            <source>Variazione rilevata</source>
            <translation>Cambio detectado</translation>
        </message>
        <message>
            <source>Il valore non cambia</source>
            <translation>El valor no cambia</translation>
        </message>
        <message>
            <source>Sensore di luce non leggibile</source>
            <translation>No se puede leer el sensor de luz</translation>
        </message>
        <message>
            <source>La luce letta cambia coprendo il sensore</source>
            <translation>La luz leída cambia al cubrir el sensor</translation>
        </message>
        <message>
            <source>La luce letta non cambia</source>
            <translation>La luz leída no cambia</translation>
        </message>
        <message>
            <source>Componente previsto su questo modello ma non rilevato</source>
            <translation>Componente previsto en este modelo pero no detectado</translation>
        </message>
        <message>
            <source>Continua lo stesso</source>
            <translation>Continuar de todos modos</translation>
        </message>
        <message>
            <source>Prima di iniziare</source>
            <translation>Antes de empezar</translation>
        </message>
        <message>
            <source>Collega il caricatore e tieni il coperchio aperto: il Mac resta acceso per tutta la diagnosi e le prove sono più affidabili.</source>
            <translation>Conecta el cargador y mantén la tapa abierta: el Mac sigue encendido durante todo el diagnóstico y las pruebas son más fiables.</translation>
        </message>
        <message>
            <source>Caricatore collegato</source>
            <translation>Cargador conectado</translation>
        </message>
        <message>
            <source>Coperchio aperto</source>
            <translation>Tapa abierta</translation>
        </message>
        <message>
            <source>Coperchio chiuso</source>
            <translation>Tapa cerrada</translation>
        </message>
        <message>
            <source>La diagnosi è scaduta. Chiedi un nuovo codice al banco.</source>
            <translation>El diagnóstico ha caducado. Pide un código nuevo al banco.</translation>
        </message>
        <message>
            <source>Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.</source>
            <translation>Diagnóstico interrumpido. Para empezar de nuevo, pide un código nuevo al banco.</translation>
        </message>
        <message>
            <source>Velmyr non riesce a leggere il numero di serie di questo Mac: la diagnosi non può partire.</source>
            <translation>Velmyr no puede leer el número de serie de este Mac: el diagnóstico no puede empezar.</translation>
        </message>
        <message>
            <source>Questa diagnosi non è più valida. Chiedi un nuovo codice al banco.</source>
            <translation>Este diagnóstico ya no es válido. Pide un código nuevo al banco.</translation>
        </message>
        <message>
            <source>Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco.</source>
            <translation>Velmyr no acepta la conexión de este Mac. Pide un código nuevo al banco.</translation>
        </message>
        <message>
            <source>Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>El banco ha cerrado el diagnóstico. Para repetirlo necesitas un código nuevo del banco.</translation>
        </message>
        <message>
            <source>Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Diagnóstico terminado. Para repetirlo necesitas un código nuevo del banco.</translation>
        </message>
        <message>
            <source>Inserisci il codice del negozio</source>
            <translation>Introduce el código de la tienda</translation>
        </message>
        <message>
            <source>Il codice di 6 cifre lo trovi sul banco del negozio, in «Diagnostica un Mac».</source>
            <translation>El código de 6 cifras está en el banco de la tienda, en «Diagnostica un Mac».</translation>
        </message>
        <message>
            <source>Scarica l'ultima versione</source>
            <translation>Descarga la última versión</translation>
        </message>
        <message>
            <source>Collegamento in corso…</source>
            <translation>Conectando…</translation>
        </message>
        <message>
            <source>Collega</source>
            <translation>Conectar</translation>
        </message>
        <message>
            <source>In attesa della prossima prova dal banco</source>
            <translation>Esperando la próxima prueba del banco</translation>
        </message>
        <message>
            <source>Salta prova</source>
            <translation>Omitir prueba</translation>
        </message>
        <message>
            <source>Prova %lld di %lld</source>
            <translation>Prueba %lld de %lld</translation>
        </message>
        <message>
            <source>Prova guidata in corso</source>
            <translation>Prueba guiada en curso</translation>
        </message>
        <message>
            <source>Prova automatica in corso</source>
            <translation>Prueba automática en curso</translation>
        </message>
        <message>
            <source>Le prove partono dal banco. Lascia il Mac acceso e questa finestra aperta.</source>
            <translation>Las pruebas parten del banco. Deja el Mac encendido y esta ventana abierta.</translation>
        </message>
        <message>
            <source>Interrompi diagnosi</source>
            <translation>Interrumpir diagnóstico</translation>
        </message>
        <message>
            <source>Collegato a %@</source>
            <translation>Conectado a %@</translation>
        </message>
        <message>
            <source>Collegamento perso, riprovo…</source>
            <translation>Conexión perdida, reintentando…</translation>
        </message>
        <message>
            <source>Sto leggendo i dati del Mac…</source>
            <translation>Leyendo los datos del Mac…</translation>
        </message>
        <message>
            <source>Diagnosi in corso con %@</source>
            <translation>Diagnóstico en curso con %@</translation>
        </message>
        <message>
            <source>Puoi riprendere la diagnosi da dove era rimasta, oppure interromperla e ricominciare con un nuovo codice dal banco.</source>
            <translation>Puedes reanudar el diagnóstico donde se quedó, o interrumpirlo y empezar de nuevo con un código nuevo del banco.</translation>
        </message>
        <message>
            <source>Riprendi</source>
            <translation>Reanudar</translation>
        </message>
        <message>
            <source>Nuova diagnosi</source>
            <translation>Nuevo diagnóstico</translation>
        </message>
        <message>
            <source>Preparo le prove</source>
            <translation>Preparando las pruebas</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso del microfono per misurare altoparlanti e microfono. A fine diagnosi lo revoca.</source>
            <translation>Velmyr pide permiso para el micrófono para medir los altavoces y el micrófono. Lo revoca al final del diagnóstico.</translation>
        </message>
        <message>
            <source>Riavvio Velmyr per Mac…</source>
            <translation>Reiniciando Velmyr para Mac…</translation>
        </message>
        <message>
            <source>Velmyr per Mac</source>
            <translation>Velmyr para Mac</translation>
        </message>
        <message>
            <source>Velmyr legge solo i dati dell'hardware e del sistema: mai file, nomi utente o Apple ID.</source>
            <translation>Velmyr solo lee datos del hardware y del sistema: nunca archivos, nombres de usuario ni Apple ID.</translation>
        </message>
        <message>
            <source>Versione %@</source>
            <translation>Versión %@</translation>
        </message>
        <message>
            <source>Interrompere la diagnosi?</source>
            <translation>¿Interrumpir el diagnóstico?</translation>
        </message>
        <message>
            <source>Le prove si fermano e la diagnosi si chiude anche sul banco. Per ricominciare serve un nuovo codice dal banco.</source>
            <translation>Las pruebas se detienen y el diagnóstico se cierra también en el banco. Para empezar de nuevo necesitas un código nuevo del banco.</translation>
        </message>
        <message>
            <source>Annulla</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Velmyr fa suonare un tono a sinistra e poi a destra e lo ascolta con il microfono del Mac. Resta in silenzio per qualche secondo.</source>
            <translation>Velmyr reproduce un tono a la izquierda y luego a la derecha y lo escucha con el micrófono del Mac. Quédate en silencio unos segundos.</translation>
        </message>
        <message>
            <source>La misura non è sicura (rumore intorno o suono debole): ascolta tu.</source>
            <translation>La medición no es fiable (ruido alrededor o sonido débil): escucha tú.</translation>
        </message>
        <message>
            <source>Su questo Mac è attivo «Riproduci audio stereo come mono»: i due lati suonano uguali. Ascolta se il suono esce da entrambi gli altoparlanti.</source>
            <translation>En este Mac está activado «Reproducir audio estéreo como mono»: los dos lados suenan igual. Escucha si el sonido sale por ambos altavoces.</translation>
        </message>
        <message>
            <source>Il microfono non dà audio a Velmyr: ascolta tu, oppure riapri Velmyr per Mac e riprova dal banco.</source>
            <translation>El micrófono no da audio a Velmyr: escucha tú, o vuelve a abrir Velmyr para Mac y reinténtalo desde el banco.</translation>
        </message>
        <message>
            <source>Premi i due pulsanti e ascolta da che lato arriva il suono.</source>
            <translation>Pulsa los dos botones y escucha de qué lado llega el sonido.</translation>
        </message>
        <message>
            <source>Altoparlanti sinistro e destro</source>
            <translation>Altavoces izquierdo y derecho</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso del microfono solo per questa prova: a fine diagnosi lo revoca.</source>
            <translation>Velmyr pide el permiso del micrófono solo para esta prueba: lo revoca al terminar el diagnóstico.</translation>
        </message>
        <message>
            <source>Scollega cuffie e altoparlanti esterni: il suono deve uscire dagli altoparlanti del Mac.</source>
            <translation>Desconecta auriculares y altavoces externos: el sonido debe salir por los altavoces del Mac.</translation>
        </message>
        <message>
            <source>Misura in corso…</source>
            <translation>Midiendo…</translation>
        </message>
        <message>
            <source>Suona a sinistra</source>
            <translation>Reproducir a la izquierda</translation>
        </message>
        <message>
            <source>Suona a destra</source>
            <translation>Reproducir a la derecha</translation>
        </message>
        <message>
            <source>Ogni tono arriva forte e pulito dal suo lato?</source>
            <translation>¿Cada tono llega fuerte y limpio por su lado?</translation>
        </message>
        <message>
            <source>Avvia la misura</source>
            <translation>Iniciar la medición</translation>
        </message>
        <message>
            <source>Riapri Velmyr per Mac</source>
            <translation>Volver a abrir Velmyr para Mac</translation>
        </message>
        <message>
            <source>Ripeti la misura</source>
            <translation>Repetir la medición</translation>
        </message>
        <message>
            <source>No, un lato è muto o distorto</source>
            <translation>No, un lado está mudo o distorsionado</translation>
        </message>
        <message>
            <source>Sì, da entrambi i lati</source>
            <translation>Sí, por ambos lados</translation>
        </message>
        <message>
            <source>Nessun audio dal microfono</source>
            <translation>Sin audio del micrófono</translation>
        </message>
        <message>
            <source>Sinistro %+.0f dB · destro %+.0f dB</source>
            <translation>Izquierdo %+.0f dB · derecho %+.0f dB</translation>
        </message>
        <message>
            <source>Toni sentiti dai due lati</source>
            <translation>Tonos oídos por ambos lados</translation>
        </message>
        <message>
            <source>Un lato muto o distorto</source>
            <translation>Un lado mudo o distorsionado</translation>
        </message>
        <message>
            <source>Tutti i %lld tasti rilevati</source>
            <translation>Detectadas las %lld teclas</translation>
        </message>
        <message numerus="yes">
            <source>%lld tasti non rilevati</source>
            <translation>
                <numerusform>%lld tecla no detectada</numerusform>
                <numerusform>%lld teclas no detectadas</numerusform>
            </translation>
        </message>
        <message>
            <source>Alcuni tasti non funzionano</source>
            <translation>Algunas teclas no funcionan</translation>
        </message>
        <message>
            <source>I tasti tratteggiati sono facoltativi: alcuni li usa il sistema e non arrivano a Velmyr.</source>
            <translation>Las teclas discontinuas son opcionales: el sistema usa algunas y no llegan a Velmyr.</translation>
        </message>
        <message>
            <source>Tastiera</source>
            <translation>Teclado</translation>
        </message>
        <message>
            <source>Premi ogni tasto una volta: diventa verde quando il Mac lo sente. Per i tasti da F1 a F12 tieni premuto fn.</source>
            <translation>Pulsa cada tecla una vez: se vuelve verde cuando el Mac la detecta. Para las teclas F1 a F12, mantén pulsada fn.</translation>
        </message>
        <message numerus="yes">
            <source>Mancano %lld tasti</source>
            <translation>
                <numerusform>Falta %lld tecla</numerusform>
                <numerusform>Faltan %lld teclas</numerusform>
            </translation>
        </message>
        <message>
            <source>Clic regolare</source>
            <translation>Clic correcto</translation>
        </message>
        <message>
            <source>Clic non rilevato</source>
            <translation>Clic no detectado</translation>
        </message>
        <message>
            <source>Clic forte rilevato</source>
            <translation>Clic fuerte detectado</translation>
        </message>
        <message>
            <source>Pressione non rilevata</source>
            <translation>Presión no detectada</translation>
        </message>
        <message>
            <source>Colpetti sentiti</source>
            <translation>Toques percibidos</translation>
        </message>
        <message>
            <source>Colpetti non sentiti</source>
            <translation>Toques no percibidos</translation>
        </message>
        <message>
            <source>Secondo clic rilevato</source>
            <translation>Segundo clic detectado</translation>
        </message>
        <message>
            <source>Pressione (Force Touch)</source>
            <translation>Presión (Force Touch)</translation>
        </message>
        <message>
            <source>Fai clic nel riquadro e continua a premere più forte finché senti un secondo clic.</source>
            <translation>Haz clic en el recuadro y sigue presionando más fuerte hasta que notes un segundo clic.</translation>
        </message>
        <message>
            <source>Non sente la pressione</source>
            <translation>No detecta la presión</translation>
        </message>
        <message>
            <source>Hai sentito i colpetti?</source>
            <translation>¿Has notado los toques?</translation>
        </message>
        <message>
            <source>Feedback aptico</source>
            <translation>Respuesta háptica</translation>
        </message>
        <message>
            <source>Appoggia un dito sul trackpad e tienilo fermo: ogni secondo dovresti sentire un colpetto.</source>
            <translation>Apoya un dedo en el trackpad y mantenlo quieto: deberías notar un toque cada segundo.</translation>
        </message>
        <message>
            <source>No, non sento niente</source>
            <translation>No, no noto nada</translation>
        </message>
        <message>
            <source>Sì, li ho sentiti</source>
            <translation>Sí, los he notado</translation>
        </message>
        <message>
            <source>Dita rilevate: %lld</source>
            <translation>Dedos detectados: %lld</translation>
        </message>
        <message>
            <source>Più dita sul trackpad</source>
            <translation>Varios dedos en el trackpad</translation>
        </message>
        <message>
            <source>Appoggia due dita insieme sul trackpad, ben distanziate.</source>
            <translation>Apoya dos dedos a la vez en el trackpad, bien separados.</translation>
        </message>
        <message>
            <source>Non riconosce due dita</source>
            <translation>No reconoce dos dedos</translation>
        </message>
        <message>
            <source>Tutte le %lld zone rispondono</source>
            <translation>Las %lld zonas responden</translation>
        </message>
        <message numerus="yes">
            <source>%lld zone su %lld non rispondono</source>
            <translation>
                <numerusform>%lld de %lld zonas no responde</numerusform>
                <numerusform>%lld de %lld zonas no responden</numerusform>
            </translation>
        </message>
        <message>
            <source>%lld dita rilevate insieme</source>
            <translation>%lld dedos detectados a la vez</translation>
        </message>
        <message>
            <source>Due dita non riconosciute</source>
            <translation>Dos dedos no reconocidos</translation>
        </message>
        <message>
            <source>Sensore presente (nessuna impronta registrata)</source>
            <translation>Sensor presente (ninguna huella registrada)</translation>
        </message>
        <message>
            <source>Sensore presente (bloccato dopo troppi tentativi)</source>
            <translation>Sensor presente (bloqueado tras demasiados intentos)</translation>
        </message>
        <message>
            <source>Touch ID presente ma non risponde</source>
            <translation>Touch ID presente pero no responde</translation>
        </message>
        <message>
            <source>Touch ID non disponibile</source>
            <translation>Touch ID no disponible</translation>
        </message>
        <message>
            <source>Touch ID non verificabile su questo modello</source>
            <translation>Touch ID no verificable en este modelo</translation>
        </message>
        <message>
            <source>Impronta riconosciuta</source>
            <translation>Huella reconocida</translation>
        </message>
        <message>
            <source>Il sensore non riconosce l'impronta</source>
            <translation>El sensor no reconoce la huella</translation>
        </message>
        <message>
            <source>Non riconosciuto: riprova</source>
            <translation>No reconocida: inténtalo de nuevo</translation>
        </message>
        <message>
            <source>Appoggia sul sensore Touch ID un dito già registrato su questo Mac.</source>
            <translation>Apoya en el sensor Touch ID un dedo ya registrado en este Mac.</translation>
        </message>
        <message>
            <source>Il sensore non risponde</source>
            <translation>El sensor no responde</translation>
        </message>
        <message>
            <source>Prova Touch ID</source>
            <translation>Probar Touch ID</translation>
        </message>
        <message>
            <source>verificare il sensore Touch ID per la diagnosi</source>
            <translation>comprobar el sensor Touch ID para el diagnóstico</translation>
        </message>
        <message>
            <source>Clic: %lld di %lld</source>
            <translation>Clics: %lld de %lld</translation>
        </message>
        <message>
            <source>«Tocca per fare clic» è attivo: disattivalo nelle Impostazioni del trackpad, così conta solo la pressione vera.</source>
            <translation>«Tocar para hacer clic» está activado: desactívalo en los ajustes del trackpad para que solo cuente la presión real.</translation>
        </message>
        <message>
            <source>Clic con due dita rilevato</source>
            <translation>Clic con dos dedos detectado</translation>
        </message>
        <message>
            <source>Fai clic qui</source>
            <translation>Haz clic aquí</translation>
        </message>
        <message>
            <source>Clic del trackpad</source>
            <translation>Clic del trackpad</translation>
        </message>
        <message>
            <source>Fai clic tre volte nel riquadro premendo il trackpad. Se vuoi, prova anche il clic con due dita.</source>
            <translation>Haz clic tres veces en el recuadro presionando el trackpad. Si quieres, prueba también el clic con dos dedos.</translation>
        </message>
        <message>
            <source>Il clic non funziona</source>
            <translation>El clic no funciona</translation>
        </message>
        <message>
            <source>Superficie del trackpad</source>
            <translation>Superficie del trackpad</translation>
        </message>
        <message>
            <source>Passa un dito su tutto il trackpad finché ogni riquadro diventa verde.</source>
            <translation>Desliza un dedo por todo el trackpad hasta que cada recuadro se ponga verde.</translation>
        </message>
        <message>
            <source>Alcune zone non rispondono</source>
            <translation>Algunas zonas no responden</translation>
        </message>
        <message>
            <source>Monitor rilevato</source>
            <translation>Monitor detectado</translation>
        </message>
        <message>
            <source>Scheda rilevata</source>
            <translation>Tarjeta detectada</translation>
        </message>
        <message>
            <source>Monitor sulla porta HDMI confermato</source>
            <translation>Monitor en el puerto HDMI confirmado</translation>
        </message>
        <message>
            <source>Monitor sulla porta HDMI non funzionante</source>
            <translation>Monitor en el puerto HDMI no funciona</translation>
        </message>
        <message>
            <source>Monitor non rilevato</source>
            <translation>Monitor no detectado</translation>
        </message>
        <message>
            <source>Scheda non rilevata</source>
            <translation>Tarjeta no detectada</translation>
        </message>
        <message>
            <source>Il monitor non viene rilevato</source>
            <translation>El monitor no se detecta</translation>
        </message>
        <message>
            <source>La scheda non viene rilevata</source>
            <translation>La tarjeta no se detecta</translation>
        </message>
        <message>
            <source>No, nessuna immagine</source>
            <translation>No, ninguna imagen</translation>
        </message>
        <message>
            <source>Sì, sulla porta HDMI</source>
            <translation>Sí, en el puerto HDMI</translation>
        </message>
        <message>
            <source>Porta HDMI</source>
            <translation>Puerto HDMI</translation>
        </message>
        <message>
            <source>Lettore di schede SD</source>
            <translation>Lector de tarjetas SD</translation>
        </message>
        <message>
            <source>Collega un monitor o una TV alla porta HDMI del Mac.</source>
            <translation>Conecta un monitor o un televisor al puerto HDMI del Mac.</translation>
        </message>
        <message>
            <source>Inserisci una scheda SD nel lettore del Mac.</source>
            <translation>Inserta una tarjeta SD en el lector del Mac.</translation>
        </message>
        <message>
            <source>In attesa del collegamento</source>
            <translation>Esperando la conexión</translation>
        </message>
        <message>
            <source>È comparso un nuovo monitor: è collegato alla porta HDMI del Mac e mostra l'immagine?</source>
            <translation>Ha aparecido un monitor nuevo: ¿está conectado al puerto HDMI del Mac y muestra la imagen?</translation>
        </message>
        <message>
            <source>In attesa</source>
            <translation>En espera</translation>
        </message>
        <message>
            <source>Funziona</source>
            <translation>Funciona</translation>
        </message>
        <message>
            <source>In uso: funziona</source>
            <translation>En uso: funciona</translation>
        </message>
        <message>
            <source>Non funziona</source>
            <translation>No funciona</translation>
        </message>
        <message numerus="yes">
            <source>%lld porte funzionanti</source>
            <translation>
                <numerusform>%lld puerto funciona</numerusform>
                <numerusform>%lld puertos funcionan</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%lld porte su %lld non funzionano</source>
            <translation>
                <numerusform>%lld de %lld puertos no funciona</numerusform>
                <numerusform>%lld de %lld puertos no funcionan</numerusform>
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
            <translation>Puertos</translation>
        </message>
        <message>
            <source>Collega un accessorio o il caricatore a una porta alla volta: la porta diventa verde quando il Mac lo sente.</source>
            <translation>Conecta un accesorio o el cargador a un puerto cada vez: el puerto se vuelve verde cuando el Mac lo detecta.</translation>
        </message>
        <message>
            <source>Segui l'ordine: prima la porta evidenziata, poi la successiva.</source>
            <translation>Sigue el orden: primero el puerto resaltado, luego el siguiente.</translation>
        </message>
        <message>
            <source>I tasti si illuminano in modo uniforme e la luce cambia?</source>
            <translation>¿Las teclas se iluminan de forma uniforme y la luz cambia?</translation>
        </message>
        <message>
            <source>Retroilluminazione della tastiera</source>
            <translation>Retroiluminación del teclado</translation>
        </message>
        <message>
            <source>Se puoi abbassa la luce della stanza, poi cambia la luce della tastiera con i suoi tasti o dal Centro di Controllo.</source>
            <translation>Si puedes, baja la luz de la habitación y luego cambia la luz del teclado con sus teclas o desde el Centro de control.</translation>
        </message>
        <message>
            <source>No, non si illuminano bene</source>
            <translation>No, no se iluminan bien</translation>
        </message>
        <message>
            <source>Sì, si illuminano</source>
            <translation>Sí, se iluminan</translation>
        </message>
        <message>
            <source>Retroilluminazione che non si accende</source>
            <translation>La retroiluminación no se enciende</translation>
        </message>
        <message>
            <source>Retroilluminazione regolare</source>
            <translation>Retroiluminación correcta</translation>
        </message>
        <message>
            <source>Luminosità dello schermo</source>
            <translation>Brillo de la pantalla</translation>
        </message>
        <message>
            <source>Porta la luminosità al minimo e poi al massimo con i tasti della luminosità (sui Mac con Touch Bar: tocca «&lt;» sulla Touch Bar e usa il sole) o da Centro di Controllo → Schermo.</source>
            <translation>Baja el brillo al mínimo y luego súbelo al máximo con las teclas de brillo (en los Mac con Touch Bar: toca «&lt;» en la Touch Bar y usa el sol) o desde Centro de control → Pantalla.</translation>
        </message>
        <message>
            <source>La luminosità cambia ed è uniforme su tutto lo schermo?</source>
            <translation>¿El brillo cambia y es uniforme en toda la pantalla?</translation>
        </message>
        <message>
            <source>No, non cambia o non è uniforme</source>
            <translation>No, no cambia o no es uniforme</translation>
        </message>
        <message>
            <source>Sì, cambia ed è uniforme</source>
            <translation>Sí, cambia y es uniforme</translation>
        </message>
        <message>
            <source>Fotocamera non disponibile</source>
            <translation>Cámara no disponible</translation>
        </message>
        <message>
            <source>Immagine nitida e senza difetti</source>
            <translation>Imagen nítida y sin defectos</translation>
        </message>
        <message>
            <source>Immagine difettosa o assente</source>
            <translation>Imagen defectuosa o ausente</translation>
        </message>
        <message>
            <source>Accensione della fotocamera…</source>
            <translation>Encendiendo la cámara…</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso della fotocamera solo per questa prova: a fine diagnosi lo revoca.</source>
            <translation>Velmyr pide el permiso de la cámara solo para esta prueba y lo retira al terminar el diagnóstico.</translation>
        </message>
        <message>
            <source>Guarda l'immagine della fotocamera: deve essere nitida, senza macchie, righe o zone scure.</source>
            <translation>Mira la imagen de la cámara: debe ser nítida, sin manchas, rayas ni zonas oscuras.</translation>
        </message>
        <message>
            <source>Difetti visti sullo schermo</source>
            <translation>Defectos vistos en la pantalla</translation>
        </message>
        <message>
            <source>Nessun difetto visto</source>
            <translation>Ningún defecto visto</translation>
        </message>
        <message>
            <source>Luminosità regolare e uniforme</source>
            <translation>Brillo correcto y uniforme</translation>
        </message>
        <message>
            <source>Luminosità che non cambia o non uniforme</source>
            <translation>El brillo no cambia o no es uniforme</translation>
        </message>
        <message>
            <source>Colore %lld di %lld</source>
            <translation>Color %lld de %lld</translation>
        </message>
        <message>
            <source>Clic o spazio: colore successivo</source>
            <translation>Clic o espacio: color siguiente</translation>
        </message>
        <message>
            <source>Colori dello schermo</source>
            <translation>Colores de la pantalla</translation>
        </message>
        <message>
            <source>Guarda tutto lo schermo: cerca pixel spenti o sempre accesi, macchie, righe o zone di colore diverso. Fai clic o premi la barra spaziatrice per passare al colore successivo.</source>
            <translation>Mira toda la pantalla: busca píxeles apagados o siempre encendidos, manchas, rayas o zonas de otro color. Haz clic o pulsa la barra espaciadora para pasar al color siguiente.</translation>
        </message>
        <message>
            <source>Inizia</source>
            <translation>Empezar</translation>
        </message>
        <message>
            <source>Hai visto pixel spenti, macchie, righe o zone di colore diverso?</source>
            <translation>¿Has visto píxeles apagados, manchas, rayas o zonas de otro color?</translation>
        </message>
        <message>
            <source>Rivedi i colori</source>
            <translation>Ver los colores otra vez</translation>
        </message>
        <message>
            <source>Sì, ho visto difetti</source>
            <translation>Sí, he visto defectos</translation>
        </message>
        <message>
            <source>No, schermo senza difetti</source>
            <translation>No, pantalla sin defectos</translation>
        </message>
        <message>
            <source>Premi ogni tasto una volta: diventa verde quando il Mac lo sente.</source>
            <translation>Pulsa cada tecla una vez: se vuelve verde cuando el Mac la detecta.</translation>
        </message>
        <message>
            <source>I risultati non si possono salvare su questo Mac finché non si libera spazio.</source>
            <translation>Los resultados no se pueden guardar en este Mac hasta que haya espacio libre.</translation>
        </message>
        <message>
            <source>Prossima da provare</source>
            <translation>Siguiente por probar</translation>
        </message>
        <message>
            <source>I risultati non si possono salvare su questo Mac: la cartella dei dati di Velmyr non è scrivibile.</source>
            <translation>Los resultados no se pueden guardar en este Mac: no se puede escribir en la carpeta de datos de Velmyr.</translation>
        </message>
        <message>
            <source>Velmyr per Mac si sta riaprendo. La diagnosi resta collegata.</source>
            <translation>Velmyr para Mac se está volviendo a abrir. El diagnóstico sigue conectado.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: il Mac non ha avviato la nuova finestra. La diagnosi continua qui.</source>
            <translation>Velmyr para Mac no se ha vuelto a abrir: el Mac no ha iniciado la nueva ventana. El diagnóstico continúa aquí.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e non c'è spazio. La diagnosi continua qui.</source>
            <translation>Velmyr para Mac no se ha vuelto a abrir: para hacerlo debe guardar el diagnóstico en este Mac, y no hay espacio libre. El diagnóstico continúa aquí.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e la cartella dei dati di Velmyr non è scrivibile. La diagnosi continua qui.</source>
            <translation>Velmyr para Mac no se ha vuelto a abrir: para hacerlo debe guardar el diagnóstico en este Mac, y no se puede escribir en la carpeta de datos de Velmyr. El diagnóstico continúa aquí.</translation>
        </message>
    </context>
</TS>
