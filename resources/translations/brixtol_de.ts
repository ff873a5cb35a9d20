<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>brx::ui::TPreviewForm</name>
    <message>
        <source>Brixtol preview</source>
        <translation>Brixtol-Vorschau</translation>
    </message>
    <message>
        <source>Files and their new names</source>
        <translation>Dateien und ihre neuen Namen</translation>
    </message>
</context>
<context>
    <name>brx::ui::RenameNowPanel</name>
    <message>
        <source>Rename now!</source>
        <translation>Jetzt umbenennen!</translation>
    </message>
    <message>
        <source>By clicking here you start the actual renaming process.&#xd;
You may delete files from the file list to skip them.&#xd;
With the keyboard: Tab to this panel, then Enter or Space.</source>
        <translation>Ein Klick hier startet das eigentliche Umbenennen.&#xd;
Dateien, die aus der Liste gelöscht werden, bleiben unverändert.&#xd;
Mit der Tastatur: mit Tab hierher, dann Eingabe oder Leertaste.</translation>
    </message>
    <message>
        <source>Starts the renaming of the files listed below</source>
        <translation>Startet das Umbenennen der unten aufgeführten Dateien</translation>
    </message>
</context>
<context>
    <name>brx::ui::TPrepPrevForm</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>Stop after the file in hand; what is done stays done</source>
        <translation>Nach der aktuellen Datei anhalten; was getan ist, bleibt getan</translation>
    </message>
</context>
<context>
    <name>brx::ui::FileGridModel</name>
    <message>
        <source>Old name</source>
        <translation>Alter Name</translation>
    </message>
    <message>
        <source>What happens</source>
        <translation>Was geschieht</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>Brixtol is preparing name preview</source>
        <translation>Brixtol bereitet die Namensvorschau vor</translation>
    </message>
    <message>
        <source>Brixtol is renaming files</source>
        <translation>Brixtol benennt Dateien um</translation>
    </message>
    <message>
        <source>Name conflict</source>
        <translation>Namenskonflikt</translation>
    </message>
    <message>
        <source>Brixtol encoutered an unexpected name conflict.&#xd;
This means that some filenames are changed since the files&#xd;
were imported into Brixtol's file list. If possible, the&#xd;
existing file will be deleted to Recycle Bin, else the&#xd;
file which is being renamed will be deleted to Recycle Bin.&#xd;
&#xd;
Is this OK? Press cancel to stop renaming.</source>
        <translation>Brixtol ist auf einen unerwarteten Namenskonflikt gestoßen.&#xd;
Einige Dateinamen haben sich geändert, seit die Dateien&#xd;
in Brixtols Dateiliste übernommen wurden. Wenn möglich,&#xd;
wird die vorhandene Datei in den Papierkorb verschoben,&#xd;
sonst die Datei, die umbenannt wird.&#xd;
&#xd;
Ist das in Ordnung? Abbrechen beendet das Umbenennen.</translation>
    </message>
    <message>
        <source>Brixtol was not able to rename a file.&#xd;
The cause is probably that the file is busy.&#xd;
This might interfere with the following operations,&#xd;
But Brixtol will still continue renaming.</source>
        <translation>Brixtol konnte eine Datei nicht umbenennen.&#xd;
Vermutlich wird die Datei gerade benutzt.&#xd;
Das kann die folgenden Schritte stören,&#xd;
aber Brixtol setzt das Umbenennen fort.</translation>
    </message>
</context>
</TS>
