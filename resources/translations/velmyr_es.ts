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
    </context>
</TS>
