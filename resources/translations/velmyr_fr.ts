<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="it">
    <context>
        <name>Localizable</name>
        <message>
            <source>Permesso del microfono non concesso</source>
            <translation>Autorisation du micro non accordée</translation>
        </message>
        <message>
            <source>Permesso della fotocamera non concesso</source>
            <translation>Autorisation de la caméra non accordée</translation>
        </message>
        <message>
            <source>Permesso non concesso</source>
            <translation>Autorisation non accordée</translation>
        </message>
        <message>
            <source>Non verificata: accessorio non disponibile</source>
            <translation>Non vérifié : accessoire non disponible</translation>
        </message>
    </context>
</TS>
