<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Lunvik</name>
    <message>
        <source>DOWNLOAD_FINISHED_@d_@d_@d_@d_@d</source>
        <translation>%1 neu, %2 schon vorhanden, %3 fehlgeschlagen, %4 umbenannt, %5 übersprungen</translation>
    </message>
</context>
</TS>
