<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT" sourcelanguage="it">
    <context>
        <name>Localizable</name>
        <message>
            <source>Permesso del microfono non concesso</source>
            <translation>Permissão do microfone não concedida</translation>
        </message>
        <message>
            <source>Permesso della fotocamera non concesso</source>
            <translation>Permissão da câmara não concedida</translation>
        </message>
        <message>
            <source>Permesso non concesso</source>
            <translation>Permissão não concedida</translation>
        </message>
        <message>
            <source>Non verificata: accessorio non disponibile</source>
            <translation>Não verificada: acessório não disponível</translation>
        </message>
        <message>
            <source>Codice non valido o scaduto. Chiedi un nuovo codice al banco.</source>
            <translation>Código inválido ou expirado. Peça um novo código à bancada.</translation>
        </message>
        <message>
            <source>Il banco non ha accettato i dati di questo Mac. Scarica l'ultima versione di Velmyr per Mac e riprova.</source>
            <translation>A bancada não aceitou os dados deste Mac. Descarregue a versão mais recente do Velmyr para Mac e tente novamente.</translation>
        </message>
        <message>
            <source>Questa versione di Velmyr per Mac non è più supportata: scarica l'ultima da %@.</source>
            <translation>Esta versão do Velmyr para Mac já não é suportada: descarregue a mais recente em %@.</translation>
        </message>
        <message>
            <source>Troppi tentativi. Aspetta un minuto e riprova.</source>
            <translation>Demasiadas tentativas. Aguarde um minuto e tente novamente.</translation>
        </message>
        <message>
            <source>Nessuna connessione a internet. Controlla la rete e riprova.</source>
            <translation>Sem ligação à internet. Verifique a rede e tente novamente.</translation>
        </message>
        <message>
            <source>Velmyr non risponde. Riprova tra poco.</source>
            <translation>O Velmyr não responde. Tente novamente daqui a pouco.</translation>
        </message>
        <message>
            <source>Velmyr per Mac vuole fare le verifiche avanzate in sola lettura.</source>
            <translation>O Velmyr para Mac pretende fazer as verificações avançadas só de leitura.</translation>
        </message>
        <message>
            <source>Sono verifiche in sola lettura: non cambiano nulla sul Mac. Per pochi secondi il Mac lavora un po' di più.</source>
            <translation>São verificações só de leitura: não alteram nada no Mac. Durante alguns segundos o Mac trabalha um pouco mais.</translation>
        </message>
        <message>
            <source>La password resta sul Mac: la chiede macOS, Velmyr non la vede.</source>
            <translation>A palavra-passe fica no Mac: é o macOS que a pede, o Velmyr não a vê.</translation>
        </message>
        <message>
            <source>Lettura in corso, può richiedere qualche minuto. Puoi interromperla con Salta.</source>
            <translation>Leitura em curso, pode demorar alguns minutos. Pode interrompê-la com Saltar.</translation>
        </message>
        <message>
            <source>Se la finestra non si vede, cercala con Cmd+Tab. Se non hai la password, premi «Salta».</source>
            <translation>Se não vir a janela, procure-a com Cmd+Tab. Se não tiver a palavra-passe, prima «Saltar».</translation>
        </message>
        <message>
            <source>Seriale di sistema non presente</source>
            <translation>Número de série do sistema em falta</translation>
        </message>
        <message>
            <source>Mac gestito da un'organizzazione (MDM): %@</source>
            <translation>Mac gerido por uma organização (MDM): %@</translation>
        </message>
        <message>
            <source>Mac gestito da un'organizzazione (MDM)</source>
            <translation>Mac gerido por uma organização (MDM)</translation>
        </message>
        <message>
            <source>Blocco attivazione attivo</source>
            <translation>Bloqueio de ativação ativo</translation>
        </message>
        <message>
            <source>Password del firmware attiva</source>
            <translation>Palavra-passe do firmware ativa</translation>
        </message>
        <message>
            <source>Blocco attivazione non verificabile su questo modello</source>
            <translation>Bloqueio de ativação não verificável neste modelo</translation>
        </message>
        <message>
            <source>Gestione MDM non letta</source>
            <translation>Gestão MDM não lida</translation>
        </message>
        <message>
            <source>Nessun blocco</source>
            <translation>Nenhum bloqueio</translation>
        </message>
        <message>
            <source>Protezione dell'integrità del sistema (SIP) spenta</source>
            <translation>Proteção da integridade do sistema (SIP) desativada</translation>
        </message>
        <message>
            <source>Registri di sistema non leggibili</source>
            <translation>Registos do sistema não legíveis</translation>
        </message>
        <message>
            <source>Nessun riavvio anomalo negli ultimi %lld giorni</source>
            <translation>Nenhum reinício anómalo nos últimos %lld dias</translation>
        </message>
        <message>
            <source>(pezzo sospetto: %@)</source>
            <translation>(peça suspeita: %@)</translation>
        </message>
        <message>
            <source>1 riavvio anomalo negli ultimi %lld giorni</source>
            <translation>1 reinício anómalo nos últimos %lld dias</translation>
        </message>
        <message>
            <source>%lld riavvii anomali negli ultimi %lld giorni</source>
            <translation>%lld reinícios anómalos nos últimos %lld dias</translation>
        </message>
        <message>
            <source>Wi-Fi non trovato</source>
            <translation>Wi-Fi não encontrado</translation>
        </message>
        <message>
            <source>Wi-Fi spento</source>
            <translation>Wi-Fi desligado</translation>
        </message>
        <message numerus="yes">
            <source>%lld reti visibili</source>
            <translation>
                <numerusform>%lld rede visível</numerusform>
                <numerusform>%lld redes visíveis</numerusform>
            </translation>
        </message>
        <message>
            <source>Nessuna rete Wi-Fi vista</source>
            <translation>Nenhuma rede Wi-Fi detetada</translation>
        </message>
        <message>
            <source>Bluetooth non trovato</source>
            <translation>Bluetooth não encontrado</translation>
        </message>
        <message>
            <source>Acceso · %@</source>
            <translation>Ligado · %@</translation>
        </message>
        <message>
            <source>Acceso</source>
            <translation>Ligado</translation>
        </message>
        <message>
            <source>Bluetooth spento</source>
            <translation>Bluetooth desligado</translation>
        </message>
        <message>
            <source>Batteria non letta</source>
            <translation>Bateria não lida</translation>
        </message>
        <message>
            <source>Salute della batteria non leggibile</source>
            <translation>Estado da bateria não legível</translation>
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
                <numerusform>%lld GB livre</numerusform>
                <numerusform>%lld GB livres</numerusform>
            </translation>
        </message>
        <message>
            <source>Caricatore non collegato</source>
            <translation>Carregador não ligado</translation>
        </message>
        <message>
            <source>in carica</source>
            <translation>a carregar</translation>
        </message>
        <message>
            <source>carica completa</source>
            <translation>carga completa</translation>
        </message>
        <message>
            <source>carica in pausa</source>
            <translation>carga em pausa</translation>
        </message>
        <message>
            <source>Collegato ma non in carica</source>
            <translation>Ligado mas sem carregar</translation>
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
            <translation>Palavra-passe de administrador não introduzida</translation>
        </message>
        <message>
            <source>Verifiche avanzate non riuscite</source>
            <translation>As verificações avançadas falharam</translation>
        </message>
        <message>
            <source>Temperature non lette</source>
            <translation>Temperaturas não lidas</translation>
        </message>
        <message>
            <source>pressione termica %@</source>
            <translation>pressão térmica %@</translation>
        </message>
        <message>
            <source>CPU fino a %lld °C</source>
            <translation>CPU até %lld °C</translation>
        </message>
        <message>
            <source>ventola %lld giri/min</source>
            <translation>ventoinha %lld rpm</translation>
        </message>
        <message>
            <source>carico breve, indicativo</source>
            <translation>carga breve, indicativa</translation>
        </message>
        <message>
            <source>Cronologia riparazioni Apple</source>
            <translation>Histórico de reparações Apple</translation>
        </message>
        <message>
            <source>Scheda logica</source>
            <translation>Placa lógica</translation>
        </message>
        <message>
            <source>Schermo</source>
            <translation>Ecrã</translation>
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
            <translation>Bateria</translation>
        </message>
        <message>
            <source>Fotocamera</source>
            <translation>Câmara</translation>
        </message>
        <message>
            <source>Disco interno</source>
            <translation>Disco interno</translation>
        </message>
        <message>
            <source>Scheda Wi-Fi</source>
            <translation>Placa Wi-Fi</translation>
        </message>
        <message>
            <source>Pezzi autenticati dal Mac</source>
            <translation>Peças autenticadas pelo Mac</translation>
        </message>
        <message>
            <source>Sensore del coperchio</source>
            <translation>Sensor da tampa</translation>
        </message>
        <message>
            <source>Tastiera e trackpad</source>
            <translation>Teclado e trackpad</translation>
        </message>
        <message>
            <source>Riparazione Apple del %@</source>
            <translation>Reparação Apple de %@</translation>
        </message>
        <message>
            <source>Riparazione Apple</source>
            <translation>Reparação Apple</translation>
        </message>
        <message>
            <source>(%lld interventi)</source>
            <translation>(%lld reparações)</translation>
        </message>
        <message>
            <source>Possibile pezzo sostituito: %@</source>
            <translation>Possível peça substituída: %@</translation>
        </message>
        <message>
            <source>Non verificabile: protezione di sistema disattivata</source>
            <translation>Não verificável: proteção do sistema desativada</translation>
        </message>
        <message>
            <source>Nessun indizio di pezzi sostituiti</source>
            <translation>Nenhum indício de peças substituídas</translation>
        </message>
        <message>
            <source>Non verificabile su questo modello</source>
            <translation>Não verificável neste modelo</translation>
        </message>
        <message>
            <source>Salta</source>
            <translation>Saltar</translation>
        </message>
        <message>
            <source>Continua con la password</source>
            <translation>Continuar com a palavra-passe</translation>
        </message>
        <message>
            <source>Verifiche avanzate</source>
            <translation>Verificações avançadas</translation>
        </message>
        <message>
            <source>Con la password di amministratore del Mac, Velmyr controlla anche temperature e raffreddamento, la password del firmware e l'iscrizione a un'organizzazione (MDM).</source>
            <translation>Com a palavra-passe de administrador do Mac, o Velmyr verifica também as temperaturas e o arrefecimento, a palavra-passe do firmware e a inscrição numa organização (MDM).</translation>
        </message>
        <message>
            <source>Inserisci la password di amministratore nella finestra di macOS.</source>
            <translation>Introduza a palavra-passe de administrador na janela do macOS.</translation>
        </message>
        <message>
            <source>Non ho l'accessorio</source>
            <translation>Não tenho o acessório</translation>
        </message>
        <message>
            <source>Scollega tastiere, mouse e trackpad esterni: la prova deve usare quelli del Mac.</source>
            <translation>Desligue teclados, ratos e trackpads externos: o teste tem de usar os do Mac.</translation>
        </message>
        <message>
            <source>Apri il coperchio</source>
            <translation>Abra a tampa</translation>
        </message>
        <message>
            <source>Questa prova usa lo schermo, la tastiera, il trackpad, la fotocamera o i sensori del MacBook. Apri il coperchio: la prova parte da sola.</source>
            <translation>Este teste usa o ecrã, o teclado, o trackpad, a câmara ou os sensores do MacBook. Abra a tampa: o teste começa sozinho.</translation>
        </message>
        <message>
            <source>Il microfono non registra</source>
            <translation>O microfone não grava</translation>
        </message>
        <message>
            <source>Suono %+.0f dB sopra il fondo</source>
            <translation>Som %+.0f dB acima do fundo</translation>
        </message>
        <message>
            <source>Nessun suono registrato</source>
            <translation>Nenhum som gravado</translation>
        </message>
        <message>
            <source>Microfono</source>
            <translation>Microfone</translation>
        </message>
        <message>
            <source>Parla o batti le mani vicino al Mac: la barra deve salire.</source>
            <translation>Fala ou bate palmas perto do Mac: a barra deve subir.</translation>
        </message>
        <message>
            <source>Velmyr sta ascoltando un microfono esterno (cuffie, USB o iPhone vicino). Scollegalo, oppure scegli il microfono del Mac in Impostazioni di Sistema → Suono → Ingresso.</source>
            <translation>O Velmyr está a ouvir um microfone externo (auscultadores, USB ou um iPhone próximo). Desliga-o ou escolhe o microfone do Mac em Definições do Sistema → Som → Entrada.</translation>
        </message>
        <message>
            <source>Per usare il microfono Velmyr per Mac va riaperto. La diagnosi resta collegata: dopo, dal banco, riprova la prova.</source>
            <translation>Para usar o microfone, o Velmyr per Mac tem de ser reaberto. O diagnóstico continua ligado: depois, repete o teste a partir da bancada.</translation>
        </message>
        <message>
            <source>In attesa del microfono del Mac</source>
            <translation>À espera do microfone do Mac</translation>
        </message>
        <message>
            <source>Suono rilevato</source>
            <translation>Som detetado</translation>
        </message>
        <message>
            <source>La barra non si muove</source>
            <translation>A barra não se mexe</translation>
        </message>
        <message>
            <source>Continua</source>
            <translation>Continuar</translation>
        </message>
        <message>
            <source>Cuffie rilevate nel jack</source>
            <translation>Auscultadores detetados na ficha</translation>
        </message>
        <message>
            <source>Cuffie non rilevate</source>
            <translation>Auscultadores não detetados</translation>
        </message>
        <message>
            <source>Jack delle cuffie</source>
            <translation>Ficha de auscultadores</translation>
        </message>
        <message>
            <source>Ora scollega le cuffie: le prove successive usano gli altoparlanti del Mac.</source>
            <translation>Agora desliga os auscultadores: os testes seguintes usam os altifalantes do Mac.</translation>
        </message>
        <message>
            <source>Le cuffie sono già collegate: scollegale e collegale di nuovo.</source>
            <translation>Os auscultadores já estão ligados: desliga-os e volta a ligá-los.</translation>
        </message>
        <message>
            <source>Collega delle cuffie con il cavo al jack del Mac.</source>
            <translation>Liga uns auscultadores com fio à ficha do Mac.</translation>
        </message>
        <message>
            <source>In attesa delle cuffie</source>
            <translation>À espera dos auscultadores</translation>
        </message>
        <message>
            <source>Cuffie rilevate</source>
            <translation>Auscultadores detetados</translation>
        </message>
        <message>
            <source>Le cuffie non vengono rilevate</source>
            <translation>Os auscultadores não são detetados</translation>
        </message>
        <message>
            <source>Chiudi un poco lo schermo e poi riaprilo, senza chiuderlo del tutto.</source>
            <translation>Fecha um pouco o ecrã e volta a abri-lo, sem o fechar completamente.</translation>
        </message>
        <message>
            <source>Angolo: %lld°</source>
            <translation>Ângulo: %lld°</translation>
        </message>
        <message>
            <source>L'angolo non cambia</source>
            <translation>O ângulo não muda</translation>
        </message>
        <message>
            <source>Sensore del coperchio non leggibile</source>
            <translation>Sensor da tampa ilegível</translation>
        </message>
        <message>
            <source>Angolo da %lld° a %lld°</source>
            <translation>Ângulo de %lld° a %lld°</translation>
        </message>
        <message>
            <source>L'angolo del coperchio non cambia</source>
            <translation>O ângulo da tampa não muda</translation>
        </message>
        <message>
            <source>Sensore di luce</source>
            <translation>Sensor de luz</translation>
        </message>
        <message>
            <source>Copri con la mano la parte sopra lo schermo, vicino alla fotocamera, poi scoprila.</source>
            <translation>Tapa com a mão a zona acima do ecrã, perto da câmara, e depois destapa-a.</translation>
        </message>
        <message>
            <source>Variazione rilevata</source>
            <translation>Variação detetada</translation>
        </message>
        <message>
            <source>Il valore non cambia</source>
            <translation>O valor não muda</translation>
        </message>
        <message>
            <source>Sensore di luce non leggibile</source>
            <translation>Sensor de luz ilegível</translation>
        </message>
        <message>
            <source>La luce letta cambia coprendo il sensore</source>
            <translation>A luz lida muda ao tapar o sensor</translation>
        </message>
        <message>
            <source>La luce letta non cambia</source>
            <translation>A luz lida não muda</translation>
        </message>
        <message>
            <source>Componente previsto su questo modello ma non rilevato</source>
            <translation>Componente previsto neste modelo mas não detetado</translation>
        </message>
        <message>
            <source>Continua lo stesso</source>
            <translation>Continuar mesmo assim</translation>
        </message>
        <message>
            <source>Prima di iniziare</source>
            <translation>Antes de começar</translation>
        </message>
        <message>
            <source>Collega il caricatore e tieni il coperchio aperto: il Mac resta acceso per tutta la diagnosi e le prove sono più affidabili.</source>
            <translation>Ligue o carregador e mantenha a tampa aberta: o Mac fica ligado durante todo o diagnóstico e os testes são mais fiáveis.</translation>
        </message>
        <message>
            <source>Caricatore collegato</source>
            <translation>Carregador ligado</translation>
        </message>
        <message>
            <source>Coperchio aperto</source>
            <translation>Tampa aberta</translation>
        </message>
        <message>
            <source>Coperchio chiuso</source>
            <translation>Tampa fechada</translation>
        </message>
        <message>
            <source>La diagnosi è scaduta. Chiedi un nuovo codice al banco.</source>
            <translation>O diagnóstico expirou. Peça um novo código à bancada.</translation>
        </message>
        <message>
            <source>Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.</source>
            <translation>Diagnóstico interrompido. Para recomeçar, peça um novo código à bancada.</translation>
        </message>
        <message>
            <source>Velmyr non riesce a leggere il numero di serie di questo Mac: la diagnosi non può partire.</source>
            <translation>O Velmyr não consegue ler o número de série deste Mac: o diagnóstico não pode começar.</translation>
        </message>
        <message>
            <source>Questa diagnosi non è più valida. Chiedi un nuovo codice al banco.</source>
            <translation>Este diagnóstico já não é válido. Peça um novo código à bancada.</translation>
        </message>
        <message>
            <source>Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco.</source>
            <translation>O Velmyr não aceita a ligação deste Mac. Peça um novo código à bancada.</translation>
        </message>
        <message>
            <source>Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>A bancada fechou o diagnóstico. Para o repetir é preciso um novo código da bancada.</translation>
        </message>
        <message>
            <source>Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Diagnóstico concluído. Para o repetir é preciso um novo código da bancada.</translation>
        </message>
        <message>
            <source>Inserisci il codice del negozio</source>
            <translation>Introduza o código da loja</translation>
        </message>
        <message>
            <source>Il codice di 6 cifre lo trovi sul banco del negozio, in «Diagnostica un Mac».</source>
            <translation>O código de 6 dígitos está na bancada da loja, em «Diagnostica un Mac».</translation>
        </message>
        <message>
            <source>Scarica l'ultima versione</source>
            <translation>Transferir a versão mais recente</translation>
        </message>
        <message>
            <source>Collegamento in corso…</source>
            <translation>A ligar…</translation>
        </message>
        <message>
            <source>Collega</source>
            <translation>Ligar</translation>
        </message>
        <message>
            <source>In attesa della prossima prova dal banco</source>
            <translation>A aguardar o próximo teste da bancada</translation>
        </message>
        <message>
            <source>Salta prova</source>
            <translation>Saltar teste</translation>
        </message>
        <message>
            <source>Prova %lld di %lld</source>
            <translation>Teste %lld de %lld</translation>
        </message>
        <message>
            <source>Prova guidata in corso</source>
            <translation>Teste guiado em curso</translation>
        </message>
        <message>
            <source>Prova automatica in corso</source>
            <translation>Teste automático em curso</translation>
        </message>
        <message>
            <source>Le prove partono dal banco. Lascia il Mac acceso e questa finestra aperta.</source>
            <translation>Os testes partem da bancada. Deixe o Mac ligado e esta janela aberta.</translation>
        </message>
        <message>
            <source>Interrompi diagnosi</source>
            <translation>Interromper diagnóstico</translation>
        </message>
        <message>
            <source>Collegato a %@</source>
            <translation>Ligado a %@</translation>
        </message>
        <message>
            <source>Collegamento perso, riprovo…</source>
            <translation>Ligação perdida, a tentar novamente…</translation>
        </message>
        <message>
            <source>Sto leggendo i dati del Mac…</source>
            <translation>A ler os dados do Mac…</translation>
        </message>
        <message>
            <source>Diagnosi in corso con %@</source>
            <translation>Diagnóstico em curso com %@</translation>
        </message>
        <message>
            <source>Puoi riprendere la diagnosi da dove era rimasta, oppure interromperla e ricominciare con un nuovo codice dal banco.</source>
            <translation>Pode retomar o diagnóstico onde ficou, ou interrompê-lo e recomeçar com um novo código da bancada.</translation>
        </message>
        <message>
            <source>Riprendi</source>
            <translation>Retomar</translation>
        </message>
        <message>
            <source>Nuova diagnosi</source>
            <translation>Novo diagnóstico</translation>
        </message>
        <message>
            <source>Preparo le prove</source>
            <translation>A preparar os testes</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso del microfono per misurare altoparlanti e microfono. A fine diagnosi lo revoca.</source>
            <translation>O Velmyr pede autorização do microfone para medir os altifalantes e o microfone. Revoga-a no fim do diagnóstico.</translation>
        </message>
        <message>
            <source>Riavvio Velmyr per Mac…</source>
            <translation>A reiniciar o Velmyr para Mac…</translation>
        </message>
        <message>
            <source>Velmyr per Mac</source>
            <translation>Velmyr para Mac</translation>
        </message>
        <message>
            <source>Velmyr legge solo i dati dell'hardware e del sistema: mai file, nomi utente o Apple ID.</source>
            <translation>O Velmyr lê apenas dados do hardware e do sistema: nunca ficheiros, nomes de utilizador ou IDs Apple.</translation>
        </message>
        <message>
            <source>Versione %@</source>
            <translation>Versão %@</translation>
        </message>
        <message>
            <source>Interrompere la diagnosi?</source>
            <translation>Interromper o diagnóstico?</translation>
        </message>
        <message>
            <source>Le prove si fermano e la diagnosi si chiude anche sul banco. Per ricominciare serve un nuovo codice dal banco.</source>
            <translation>Os testes param e o diagnóstico fecha-se também na bancada. Para recomeçar é preciso um novo código da bancada.</translation>
        </message>
        <message>
            <source>Annulla</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Velmyr fa suonare un tono a sinistra e poi a destra e lo ascolta con il microfono del Mac. Resta in silenzio per qualche secondo.</source>
            <translation>O Velmyr toca um som à esquerda e depois à direita e ouve-o com o microfone do Mac. Fica em silêncio durante alguns segundos.</translation>
        </message>
        <message>
            <source>La misura non è sicura (rumore intorno o suono debole): ascolta tu.</source>
            <translation>A medição não é fiável (ruído à volta ou som fraco): ouve tu.</translation>
        </message>
        <message>
            <source>Su questo Mac è attivo «Riproduci audio stereo come mono»: i due lati suonano uguali. Ascolta se il suono esce da entrambi gli altoparlanti.</source>
            <translation>Neste Mac está ativo «Reproduzir áudio estéreo como mono»: os dois lados soam igual. Ouve se o som sai de ambos os altifalantes.</translation>
        </message>
        <message>
            <source>Il microfono non dà audio a Velmyr: ascolta tu, oppure riapri Velmyr per Mac e riprova dal banco.</source>
            <translation>O microfone não dá áudio ao Velmyr: ouve tu, ou reabre o Velmyr para Mac e tenta de novo a partir da bancada.</translation>
        </message>
        <message>
            <source>Premi i due pulsanti e ascolta da che lato arriva il suono.</source>
            <translation>Carrega nos dois botões e ouve de que lado chega o som.</translation>
        </message>
        <message>
            <source>Altoparlanti sinistro e destro</source>
            <translation>Altifalantes esquerdo e direito</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso del microfono solo per questa prova: a fine diagnosi lo revoca.</source>
            <translation>O Velmyr pede a permissão do microfone só para este teste: revoga-a no fim do diagnóstico.</translation>
        </message>
        <message>
            <source>Scollega cuffie e altoparlanti esterni: il suono deve uscire dagli altoparlanti del Mac.</source>
            <translation>Desliga auscultadores e altifalantes externos: o som tem de sair dos altifalantes do Mac.</translation>
        </message>
        <message>
            <source>Misura in corso…</source>
            <translation>Medição em curso…</translation>
        </message>
        <message>
            <source>Suona a sinistra</source>
            <translation>Tocar à esquerda</translation>
        </message>
        <message>
            <source>Suona a destra</source>
            <translation>Tocar à direita</translation>
        </message>
        <message>
            <source>Ogni tono arriva forte e pulito dal suo lato?</source>
            <translation>Cada som chega forte e limpo do seu lado?</translation>
        </message>
        <message>
            <source>Avvia la misura</source>
            <translation>Iniciar a medição</translation>
        </message>
        <message>
            <source>Riapri Velmyr per Mac</source>
            <translation>Reabrir o Velmyr para Mac</translation>
        </message>
        <message>
            <source>Ripeti la misura</source>
            <translation>Repetir a medição</translation>
        </message>
        <message>
            <source>No, un lato è muto o distorto</source>
            <translation>Não, um lado está mudo ou distorcido</translation>
        </message>
        <message>
            <source>Sì, da entrambi i lati</source>
            <translation>Sim, de ambos os lados</translation>
        </message>
        <message>
            <source>Nessun audio dal microfono</source>
            <translation>Sem áudio do microfone</translation>
        </message>
        <message>
            <source>Sinistro %+.0f dB · destro %+.0f dB</source>
            <translation>Esquerdo %+.0f dB · direito %+.0f dB</translation>
        </message>
        <message>
            <source>Toni sentiti dai due lati</source>
            <translation>Sons ouvidos de ambos os lados</translation>
        </message>
        <message>
            <source>Un lato muto o distorto</source>
            <translation>Um lado mudo ou distorcido</translation>
        </message>
        <message>
            <source>Tutti i %lld tasti rilevati</source>
            <translation>Todas as %lld teclas detetadas</translation>
        </message>
        <message numerus="yes">
            <source>%lld tasti non rilevati</source>
            <translation>
                <numerusform>%lld tecla não detetada</numerusform>
                <numerusform>%lld teclas não detetadas</numerusform>
            </translation>
        </message>
        <message>
            <source>Alcuni tasti non funzionano</source>
            <translation>Algumas teclas não funcionam</translation>
        </message>
        <message>
            <source>I tasti tratteggiati sono facoltativi: alcuni li usa il sistema e non arrivano a Velmyr.</source>
            <translation>As teclas tracejadas são opcionais: o sistema usa algumas e não chegam ao Velmyr.</translation>
        </message>
        <message>
            <source>Tastiera</source>
            <translation>Teclado</translation>
        </message>
        <message>
            <source>Premi ogni tasto una volta: diventa verde quando il Mac lo sente. Per i tasti da F1 a F12 tieni premuto fn.</source>
            <translation>Prime cada tecla uma vez: fica verde quando o Mac a deteta. Para as teclas F1 a F12, mantém premida a tecla fn.</translation>
        </message>
        <message numerus="yes">
            <source>Mancano %lld tasti</source>
            <translation>
                <numerusform>Falta %lld tecla</numerusform>
                <numerusform>Faltam %lld teclas</numerusform>
            </translation>
        </message>
        <message>
            <source>Clic regolare</source>
            <translation>Clique correto</translation>
        </message>
        <message>
            <source>Clic non rilevato</source>
            <translation>Clique não detetado</translation>
        </message>
        <message>
            <source>Clic forte rilevato</source>
            <translation>Clique forte detetado</translation>
        </message>
        <message>
            <source>Pressione non rilevata</source>
            <translation>Pressão não detetada</translation>
        </message>
        <message>
            <source>Colpetti sentiti</source>
            <translation>Toques sentidos</translation>
        </message>
        <message>
            <source>Colpetti non sentiti</source>
            <translation>Toques não sentidos</translation>
        </message>
        <message>
            <source>Secondo clic rilevato</source>
            <translation>Segundo clique detetado</translation>
        </message>
        <message>
            <source>Pressione (Force Touch)</source>
            <translation>Pressão (Force Touch)</translation>
        </message>
        <message>
            <source>Fai clic nel riquadro e continua a premere più forte finché senti un secondo clic.</source>
            <translation>Clica no quadro e continua a premir com mais força até sentires um segundo clique.</translation>
        </message>
        <message>
            <source>Non sente la pressione</source>
            <translation>Não deteta a pressão</translation>
        </message>
        <message>
            <source>Hai sentito i colpetti?</source>
            <translation>Sentiste os toques?</translation>
        </message>
        <message>
            <source>Feedback aptico</source>
            <translation>Feedback háptico</translation>
        </message>
        <message>
            <source>Appoggia un dito sul trackpad e tienilo fermo: ogni secondo dovresti sentire un colpetto.</source>
            <translation>Apoia um dedo no trackpad e mantém-no parado: deverás sentir um toque a cada segundo.</translation>
        </message>
        <message>
            <source>No, non sento niente</source>
            <translation>Não, não sinto nada</translation>
        </message>
        <message>
            <source>Sì, li ho sentiti</source>
            <translation>Sim, senti-os</translation>
        </message>
        <message>
            <source>Dita rilevate: %lld</source>
            <translation>Dedos detetados: %lld</translation>
        </message>
        <message>
            <source>Più dita sul trackpad</source>
            <translation>Vários dedos no trackpad</translation>
        </message>
        <message>
            <source>Appoggia due dita insieme sul trackpad, ben distanziate.</source>
            <translation>Apoia dois dedos ao mesmo tempo no trackpad, bem afastados.</translation>
        </message>
        <message>
            <source>Non riconosce due dita</source>
            <translation>Não reconhece dois dedos</translation>
        </message>
        <message>
            <source>Tutte le %lld zone rispondono</source>
            <translation>As %lld zonas respondem</translation>
        </message>
        <message numerus="yes">
            <source>%lld zone su %lld non rispondono</source>
            <translation>
                <numerusform>%lld de %lld zonas não responde</numerusform>
                <numerusform>%lld de %lld zonas não respondem</numerusform>
            </translation>
        </message>
        <message>
            <source>%lld dita rilevate insieme</source>
            <translation>%lld dedos detetados em simultâneo</translation>
        </message>
        <message>
            <source>Due dita non riconosciute</source>
            <translation>Dois dedos não reconhecidos</translation>
        </message>
        <message>
            <source>Sensore presente (nessuna impronta registrata)</source>
            <translation>Sensor presente (nenhuma impressão digital registada)</translation>
        </message>
        <message>
            <source>Sensore presente (bloccato dopo troppi tentativi)</source>
            <translation>Sensor presente (bloqueado após demasiadas tentativas)</translation>
        </message>
        <message>
            <source>Touch ID presente ma non risponde</source>
            <translation>Touch ID presente mas não responde</translation>
        </message>
        <message>
            <source>Touch ID non disponibile</source>
            <translation>Touch ID não disponível</translation>
        </message>
        <message>
            <source>Touch ID non verificabile su questo modello</source>
            <translation>Touch ID não verificável neste modelo</translation>
        </message>
        <message>
            <source>Impronta riconosciuta</source>
            <translation>Impressão digital reconhecida</translation>
        </message>
        <message>
            <source>Il sensore non riconosce l'impronta</source>
            <translation>O sensor não reconhece a impressão digital</translation>
        </message>
        <message>
            <source>Non riconosciuto: riprova</source>
            <translation>Não reconhecida: tenta novamente</translation>
        </message>
        <message>
            <source>Appoggia sul sensore Touch ID un dito già registrato su questo Mac.</source>
            <translation>Apoia no sensor Touch ID um dedo já registado neste Mac.</translation>
        </message>
        <message>
            <source>Il sensore non risponde</source>
            <translation>O sensor não responde</translation>
        </message>
        <message>
            <source>Prova Touch ID</source>
            <translation>Experimentar Touch ID</translation>
        </message>
        <message>
            <source>verificare il sensore Touch ID per la diagnosi</source>
            <translation>verificar o sensor Touch ID para o diagnóstico</translation>
        </message>
        <message>
            <source>Clic: %lld di %lld</source>
            <translation>Cliques: %lld de %lld</translation>
        </message>
        <message>
            <source>«Tocca per fare clic» è attivo: disattivalo nelle Impostazioni del trackpad, così conta solo la pressione vera.</source>
            <translation>«Tocar para clicar» está ativo: desativa-o nas definições do trackpad, para que só conte a pressão real.</translation>
        </message>
        <message>
            <source>Clic con due dita rilevato</source>
            <translation>Clique com dois dedos detetado</translation>
        </message>
        <message>
            <source>Fai clic qui</source>
            <translation>Clica aqui</translation>
        </message>
        <message>
            <source>Clic del trackpad</source>
            <translation>Clique do trackpad</translation>
        </message>
        <message>
            <source>Fai clic tre volte nel riquadro premendo il trackpad. Se vuoi, prova anche il clic con due dita.</source>
            <translation>Clica três vezes no quadro premindo o trackpad. Se quiseres, experimenta também o clique com dois dedos.</translation>
        </message>
        <message>
            <source>Il clic non funziona</source>
            <translation>O clique não funciona</translation>
        </message>
        <message>
            <source>Superficie del trackpad</source>
            <translation>Superfície do trackpad</translation>
        </message>
        <message>
            <source>Passa un dito su tutto il trackpad finché ogni riquadro diventa verde.</source>
            <translation>Desliza um dedo por todo o trackpad até cada quadrado ficar verde.</translation>
        </message>
        <message>
            <source>Alcune zone non rispondono</source>
            <translation>Algumas zonas não respondem</translation>
        </message>
        <message>
            <source>Monitor rilevato</source>
            <translation>Monitor detetado</translation>
        </message>
        <message>
            <source>Scheda rilevata</source>
            <translation>Cartão detetado</translation>
        </message>
        <message>
            <source>Monitor sulla porta HDMI confermato</source>
            <translation>Monitor na porta HDMI confirmado</translation>
        </message>
        <message>
            <source>Monitor sulla porta HDMI non funzionante</source>
            <translation>Monitor na porta HDMI não funciona</translation>
        </message>
        <message>
            <source>Monitor non rilevato</source>
            <translation>Monitor não detetado</translation>
        </message>
        <message>
            <source>Scheda non rilevata</source>
            <translation>Cartão não detetado</translation>
        </message>
        <message>
            <source>Il monitor non viene rilevato</source>
            <translation>O monitor não é detetado</translation>
        </message>
        <message>
            <source>La scheda non viene rilevata</source>
            <translation>O cartão não é detetado</translation>
        </message>
        <message>
            <source>No, nessuna immagine</source>
            <translation>Não, nenhuma imagem</translation>
        </message>
        <message>
            <source>Sì, sulla porta HDMI</source>
            <translation>Sim, na porta HDMI</translation>
        </message>
        <message>
            <source>Porta HDMI</source>
            <translation>Porta HDMI</translation>
        </message>
        <message>
            <source>Lettore di schede SD</source>
            <translation>Leitor de cartões SD</translation>
        </message>
        <message>
            <source>Collega un monitor o una TV alla porta HDMI del Mac.</source>
            <translation>Ligue um monitor ou uma TV à porta HDMI do Mac.</translation>
        </message>
        <message>
            <source>Inserisci una scheda SD nel lettore del Mac.</source>
            <translation>Insira um cartão SD no leitor do Mac.</translation>
        </message>
        <message>
            <source>In attesa del collegamento</source>
            <translation>À espera da ligação</translation>
        </message>
        <message>
            <source>È comparso un nuovo monitor: è collegato alla porta HDMI del Mac e mostra l'immagine?</source>
            <translation>Apareceu um novo monitor: está ligado à porta HDMI do Mac e mostra a imagem?</translation>
        </message>
        <message>
            <source>In attesa</source>
            <translation>Em espera</translation>
        </message>
        <message>
            <source>Funziona</source>
            <translation>Funciona</translation>
        </message>
        <message>
            <source>In uso: funziona</source>
            <translation>Em uso: funciona</translation>
        </message>
        <message>
            <source>Non funziona</source>
            <translation>Não funciona</translation>
        </message>
        <message numerus="yes">
            <source>%lld porte funzionanti</source>
            <translation>
                <numerusform>%lld porta a funcionar</numerusform>
                <numerusform>%lld portas a funcionar</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%lld porte su %lld non funzionano</source>
            <translation>
                <numerusform>%lld de %lld portas não funciona</numerusform>
                <numerusform>%lld de %lld portas não funcionam</numerusform>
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
            <translation>Portas</translation>
        </message>
        <message>
            <source>Collega un accessorio o il caricatore a una porta alla volta: la porta diventa verde quando il Mac lo sente.</source>
            <translation>Ligue um acessório ou o carregador a uma porta de cada vez: a porta fica verde quando o Mac o deteta.</translation>
        </message>
        <message>
            <source>Segui l'ordine: prima la porta evidenziata, poi la successiva.</source>
            <translation>Siga a ordem: primeiro a porta destacada, depois a seguinte.</translation>
        </message>
        <message>
            <source>I tasti si illuminano in modo uniforme e la luce cambia?</source>
            <translation>As teclas acendem de forma uniforme e a luz muda?</translation>
        </message>
        <message>
            <source>Retroilluminazione della tastiera</source>
            <translation>Retroiluminação do teclado</translation>
        </message>
        <message>
            <source>Se puoi abbassa la luce della stanza, poi cambia la luce della tastiera con i suoi tasti o dal Centro di Controllo.</source>
            <translation>Se possível, baixe a luz da sala e depois mude a luz do teclado com as respetivas teclas ou a partir da central de controlo.</translation>
        </message>
        <message>
            <source>No, non si illuminano bene</source>
            <translation>Não, não acendem bem</translation>
        </message>
        <message>
            <source>Sì, si illuminano</source>
            <translation>Sim, acendem</translation>
        </message>
        <message>
            <source>Retroilluminazione che non si accende</source>
            <translation>A retroiluminação não acende</translation>
        </message>
        <message>
            <source>Retroilluminazione regolare</source>
            <translation>Retroiluminação correta</translation>
        </message>
        <message>
            <source>Luminosità dello schermo</source>
            <translation>Brilho do ecrã</translation>
        </message>
        <message>
            <source>Porta la luminosità al minimo e poi al massimo con i tasti della luminosità (sui Mac con Touch Bar: tocca «&lt;» sulla Touch Bar e usa il sole) o da Centro di Controllo → Schermo.</source>
            <translation>Coloque o brilho no mínimo e depois no máximo com as teclas de brilho (nos Mac com Touch Bar: toque em «&lt;» na Touch Bar e use o sol) ou a partir da central de controlo → Ecrã.</translation>
        </message>
        <message>
            <source>La luminosità cambia ed è uniforme su tutto lo schermo?</source>
            <translation>O brilho muda e é uniforme em todo o ecrã?</translation>
        </message>
        <message>
            <source>No, non cambia o non è uniforme</source>
            <translation>Não, não muda ou não é uniforme</translation>
        </message>
        <message>
            <source>Sì, cambia ed è uniforme</source>
            <translation>Sim, muda e é uniforme</translation>
        </message>
        <message>
            <source>Fotocamera non disponibile</source>
            <translation>Câmara não disponível</translation>
        </message>
        <message>
            <source>Immagine nitida e senza difetti</source>
            <translation>Imagem nítida e sem defeitos</translation>
        </message>
        <message>
            <source>Immagine difettosa o assente</source>
            <translation>Imagem com defeito ou ausente</translation>
        </message>
        <message>
            <source>Accensione della fotocamera…</source>
            <translation>A ligar a câmara…</translation>
        </message>
        <message>
            <source>Velmyr chiede il permesso della fotocamera solo per questa prova: a fine diagnosi lo revoca.</source>
            <translation>O Velmyr pede a permissão da câmara apenas para este teste e retira-a no fim do diagnóstico.</translation>
        </message>
        <message>
            <source>Guarda l'immagine della fotocamera: deve essere nitida, senza macchie, righe o zone scure.</source>
            <translation>Observe a imagem da câmara: deve estar nítida, sem manchas, riscas ou zonas escuras.</translation>
        </message>
        <message>
            <source>Difetti visti sullo schermo</source>
            <translation>Defeitos vistos no ecrã</translation>
        </message>
        <message>
            <source>Nessun difetto visto</source>
            <translation>Nenhum defeito visto</translation>
        </message>
        <message>
            <source>Luminosità regolare e uniforme</source>
            <translation>Brilho correto e uniforme</translation>
        </message>
        <message>
            <source>Luminosità che non cambia o non uniforme</source>
            <translation>Brilho que não muda ou não é uniforme</translation>
        </message>
        <message>
            <source>Colore %lld di %lld</source>
            <translation>Cor %lld de %lld</translation>
        </message>
        <message>
            <source>Clic o spazio: colore successivo</source>
            <translation>Clique ou espaço: cor seguinte</translation>
        </message>
        <message>
            <source>Colori dello schermo</source>
            <translation>Cores do ecrã</translation>
        </message>
        <message>
            <source>Guarda tutto lo schermo: cerca pixel spenti o sempre accesi, macchie, righe o zone di colore diverso. Fai clic o premi la barra spaziatrice per passare al colore successivo.</source>
            <translation>Observe todo o ecrã: procure píxeis apagados ou sempre acesos, manchas, riscas ou zonas de outra cor. Clique ou prima a barra de espaço para passar à cor seguinte.</translation>
        </message>
        <message>
            <source>Inizia</source>
            <translation>Começar</translation>
        </message>
        <message>
            <source>Hai visto pixel spenti, macchie, righe o zone di colore diverso?</source>
            <translation>Viu píxeis apagados, manchas, riscas ou zonas de outra cor?</translation>
        </message>
        <message>
            <source>Rivedi i colori</source>
            <translation>Rever as cores</translation>
        </message>
        <message>
            <source>Sì, ho visto difetti</source>
            <translation>Sim, vi defeitos</translation>
        </message>
        <message>
            <source>No, schermo senza difetti</source>
            <translation>Não, ecrã sem defeitos</translation>
        </message>
        <message>
            <source>Premi ogni tasto una volta: diventa verde quando il Mac lo sente.</source>
            <translation>Prime cada tecla uma vez: fica verde quando o Mac a deteta.</translation>
        </message>
        <message>
            <source>I risultati non si possono salvare su questo Mac finché non si libera spazio.</source>
            <translation>Os resultados não podem ser guardados neste Mac enquanto não houver espaço livre.</translation>
        </message>
        <message>
            <source>Prossima da provare</source>
            <translation>Próxima a testar</translation>
        </message>
        <message>
            <source>I risultati non si possono salvare su questo Mac: la cartella dei dati di Velmyr non è scrivibile.</source>
            <translation>Os resultados não podem ser guardados neste Mac: a pasta de dados do Velmyr não permite escrita.</translation>
        </message>
        <message>
            <source>Velmyr per Mac si sta riaprendo. La diagnosi resta collegata.</source>
            <translation>O Velmyr para Mac está a reabrir. O diagnóstico continua ligado.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: il Mac non ha avviato la nuova finestra. La diagnosi continua qui.</source>
            <translation>O Velmyr para Mac não reabriu: o Mac não iniciou a nova janela. O diagnóstico continua aqui.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e non c'è spazio. La diagnosi continua qui.</source>
            <translation>O Velmyr para Mac não reabriu: para reabrir tem de guardar o diagnóstico neste Mac, e não há espaço livre. O diagnóstico continua aqui.</translation>
        </message>
        <message>
            <source>Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e la cartella dei dati di Velmyr non è scrivibile. La diagnosi continua qui.</source>
            <translation>O Velmyr para Mac não reabriu: para reabrir tem de guardar o diagnóstico neste Mac, e a pasta de dados do Velmyr não permite escrita. O diagnóstico continua aqui.</translation>
        </message>
    </context>
</TS>
