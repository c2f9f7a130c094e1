<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="it">
    <context>
        <name>Localizable</name>
        <message>
            <source>Permesso del microfono non concesso</source>
            <translation>Mikrofonberechtigung nicht erteilt</translation>
        </message>
        <message>
            <source>Permesso della fotocamera non concesso</source>
            <translation>Kameraberechtigung nicht erteilt</translation>
        </message>
        <message>
            <source>Permesso non concesso</source>
            <translation>Berechtigung nicht erteilt</translation>
        </message>
        <message>
            <source>Non verificata: accessorio non disponibile</source>
            <translation>Nicht geprüft: Zubehör nicht verfügbar</translation>
        </message>
    </context>
</TS>
