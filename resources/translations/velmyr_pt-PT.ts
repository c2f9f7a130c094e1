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
        <message>
            <source>La diagnosi è scaduta. Chiedi un nuovo codice al banco.</source>
            <translation>O diagnóstico expirou. Peça um novo código no balcão.</translation>
        </message>
        <message>
            <source>Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.</source>
            <translation>Diagnóstico interrompido. Para recomeçar, peça um novo código no balcão.</translation>
        </message>
        <message>
            <source>Velmyr non riesce a leggere il numero di serie di questo Mac: la diagnosi non può partire.</source>
            <translation>O Velmyr não consegue ler o número de série deste Mac: o diagnóstico não pode começar.</translation>
        </message>
        <message>
            <source>Questa diagnosi non è più valida. Chiedi un nuovo codice al banco.</source>
            <translation>Este diagnóstico já não é válido. Peça um novo código no balcão.</translation>
        </message>
        <message>
            <source>Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco.</source>
            <translation>O Velmyr não aceita a ligação deste Mac. Peça um novo código no balcão.</translation>
        </message>
        <message>
            <source>Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>O balcão fechou o diagnóstico. Para o repetir é preciso um novo código do balcão.</translation>
        </message>
        <message>
            <source>Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.</source>
            <translation>Diagnóstico concluído. Para o repetir é preciso um novo código do balcão.</translation>
        </message>
    </context>
</TS>
