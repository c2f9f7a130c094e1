<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
    <context>
        <name>Localizable</name>
        <message>
            <source>Permesso del microfono non concesso</source>
            <translation>Permesso del microfono non concesso</translation>
        </message>
        <message>
            <source>Permesso della fotocamera non concesso</source>
            <translation>Permesso della fotocamera non concesso</translation>
        </message>
        <message>
            <source>Permesso non concesso</source>
            <translation>Permesso non concesso</translation>
        </message>
        <message>
            <source>Non verificata: accessorio non disponibile</source>
            <translation>Non verificata: accessorio non disponibile</translation>
        </message>
    </context>
</TS>
