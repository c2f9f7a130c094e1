<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
    <context>
        <name>Localizable</name>
        <message>
            <source>Permesso del microfono non concesso</source>
            <translation>Microphone permission not granted</translation>
        </message>
        <message>
            <source>Permesso della fotocamera non concesso</source>
            <translation>Camera permission not granted</translation>
        </message>
        <message>
            <source>Permesso non concesso</source>
            <translation>Permission not granted</translation>
        </message>
        <message>
            <source>Non verificata: accessorio non disponibile</source>
            <translation>Not checked: accessory not available</translation>
        </message>
    </context>
</TS>
