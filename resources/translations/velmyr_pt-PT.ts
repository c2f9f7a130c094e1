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
    </context>
</TS>
