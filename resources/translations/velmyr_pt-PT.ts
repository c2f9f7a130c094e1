<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt-PT" sourcelanguage="it">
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
            <source>Componente previsto su questo modello ma non rilevato</source>
            <translation>Componente previsto neste modelo mas não detetado</translation>
        </message>
    </context>
</TS>
