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
were imported into Brixtol&apos;s file list. If possible, the&#xd;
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
<context>
    <name>brx::ui::TMainForm</name>
    <message>
        <source>&amp;Files</source>
        <translation>&amp;Dateien</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Set renaming options</source>
        <translation>&amp;Umbenennungsoptionen festlegen</translation>
    </message>
    <message>
        <source>Set options for file names/dates/attributes</source>
        <translation>Optionen für Dateinamen/Datumsangaben/Attribute festlegen</translation>
    </message>
    <message>
        <source>Hide &amp;toolbar</source>
        <translation>&amp;Werkzeugleiste ausblenden</translation>
    </message>
    <message>
        <source>Hide/Show toolbar</source>
        <translation>Werkzeugleiste aus-/einblenden</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Sort numbers in names by their value (IMG_2 before IMG_10)</source>
        <translation>Zahlen in Namen nach ihrem Wert sortieren (IMG_2 vor IMG_10)</translation>
    </message>
    <message>
        <source>Name columns sort, searches and the add-files pane list numbers by value</source>
        <translation>Namensspalten, Suchen und die Liste zum Hinzufügen ordnen Zahlen nach ihrem Wert</translation>
    </message>
    <message>
        <source>&amp;Quick Settings</source>
        <translation>&amp;Schnelleinstellungen</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Tile &amp;horizontal</source>
        <translation>&amp;Horizontal nebeneinander</translation>
    </message>
    <message>
        <source>Tile &amp;vertical</source>
        <translation>&amp;Vertikal nebeneinander</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>&amp;Arange icons</source>
        <translation>Symbole &amp;anordnen</translation>
    </message>
    <message>
        <source>&amp;Minimize all</source>
        <translation>Alle &amp;minimieren</translation>
    </message>
    <message>
        <source>&amp;Normalize all</source>
        <translation>Alle &amp;wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Get help</source>
        <translation>Hilfe aufrufen</translation>
    </message>
    <message>
        <source>&amp;Introduction</source>
        <translation>&amp;Einführung</translation>
    </message>
    <message>
        <source>Introduction screen in help file</source>
        <translation>Einführungsseite der Hilfedatei</translation>
    </message>
    <message>
        <source>How to &amp;get help</source>
        <translation>&amp;Wie man Hilfe bekommt</translation>
    </message>
    <message>
        <source>Help on help system</source>
        <translation>Hilfe zum Hilfesystem</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>About Brixtol</source>
        <translation>Über Brixtol</translation>
    </message>
    <message>
        <source>&amp;Start renaming</source>
        <translation>Umbenennen &amp;starten</translation>
    </message>
    <message>
        <source>Start processing</source>
        <translation>Verarbeitung starten</translation>
    </message>
    <message>
        <source>&amp;Edit manually</source>
        <translation>&amp;Von Hand bearbeiten</translation>
    </message>
    <message>
        <source>Edit file list as text</source>
        <translation>Dateiliste als Text bearbeiten</translation>
    </message>
    <message>
        <source>&amp;New file list</source>
        <translation>&amp;Neue Dateiliste</translation>
    </message>
    <message>
        <source>&amp;Import file list</source>
        <translation>Dateiliste &amp;importieren</translation>
    </message>
    <message>
        <source>Import a file list form a text file</source>
        <translation>Eine Dateiliste aus einer Textdatei importieren</translation>
    </message>
    <message>
        <source>A&amp;dd to file list</source>
        <translation>Zur Dateiliste &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Add a file list form a text file to the file list</source>
        <translation>Eine Dateiliste aus einer Textdatei zur Dateiliste hinzufügen</translation>
    </message>
    <message>
        <source>S&amp;ave file list</source>
        <translation>Dateiliste s&amp;peichern</translation>
    </message>
    <message>
        <source>Save file list in a text file</source>
        <translation>Dateiliste in einer Textdatei speichern</translation>
    </message>
    <message>
        <source>Und&amp;o last renaming</source>
        <translation>Letztes Umbenennen &amp;rückgängig</translation>
    </message>
    <message>
        <source>Undo the last renaming</source>
        <translation>Das letzte Umbenennen rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Redo renaming</source>
        <translation>Umbenennen &amp;wiederholen</translation>
    </message>
    <message>
        <source>Carry out the renaming undone last again</source>
        <translation>Das zuletzt rückgängig gemachte Umbenennen erneut ausführen</translation>
    </message>
    <message>
        <source>Renaming &amp;history...</source>
        <translation>&amp;Verlauf der Umbenennungen...</translation>
    </message>
    <message>
        <source>The last renamings, to undo or redo</source>
        <translation>Die letzten Umbenennungen, zum Rückgängigmachen oder Wiederholen</translation>
    </message>
    <message>
        <source>S&amp;earch for files</source>
        <translation>Nach Dateien s&amp;uchen</translation>
    </message>
    <message>
        <source>Search for and add files to file list</source>
        <translation>Dateien suchen und zur Dateiliste hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Add files to file list</source>
        <translation>Dateien zur Dateiliste hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Unlist</source>
        <translation>Aus der Liste &amp;entfernen</translation>
    </message>
    <message>
        <source>Unlist files from file list</source>
        <translation>Dateien aus der Dateiliste entfernen</translation>
    </message>
    <message>
        <source>S&amp;elect all</source>
        <translation>Alle &amp;auswählen</translation>
    </message>
    <message>
        <source>Select all files in file list</source>
        <translation>Alle Dateien der Dateiliste auswählen</translation>
    </message>
    <message>
        <source>U&amp;nlist all</source>
        <translation>Alle aus der &amp;Liste entfernen</translation>
    </message>
    <message>
        <source>Unlist all files in file list</source>
        <translation>Alle Dateien aus der Dateiliste entfernen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit Brixtol</source>
        <translation>Brixtol beenden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>C&amp;ut</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Reset all</source>
        <translation>Alles &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>Reset all options</source>
        <translation>Alle Optionen zurücksetzen</translation>
    </message>
    <message>
        <source>Reset &amp;names</source>
        <translation>&amp;Namen zurücksetzen</translation>
    </message>
    <message>
        <source>Reset name options</source>
        <translation>Namensoptionen zurücksetzen</translation>
    </message>
    <message>
        <source>Reset &amp;dates</source>
        <translation>&amp;Datumsangaben zurücksetzen</translation>
    </message>
    <message>
        <source>Reset date options</source>
        <translation>Datumsoptionen zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Reset &amp;attributes</source>
        <translation>&amp;Attribute zurücksetzen</translation>
    </message>
    <message>
        <source>Reset attribute options</source>
        <translation>Attributoptionen zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Read settings from a file</source>
        <translation>Einstellungen aus einer Datei lesen</translation>
    </message>
    <message>
        <source>&amp;Save as</source>
        <translation>&amp;Speichern unter</translation>
    </message>
    <message>
        <source>Save settings in a file</source>
        <translation>Einstellungen in einer Datei speichern</translation>
    </message>
    <message>
        <source>&amp;All options</source>
        <translation>&amp;Alle Optionen</translation>
    </message>
    <message>
        <source>&amp;Name options</source>
        <translation>&amp;Namensoptionen</translation>
    </message>
    <message>
        <source>&amp;Date options</source>
        <translation>&amp;Datumsoptionen</translation>
    </message>
    <message>
        <source>A&amp;ttribute options</source>
        <translation>A&amp;ttributoptionen</translation>
    </message>
    <message>
        <source>Preview renaming</source>
        <translation>Vorschau der Umbenennung</translation>
    </message>
    <message>
        <source>New file list</source>
        <translation>Neue Dateiliste</translation>
    </message>
    <message>
        <source>Open file list</source>
        <translation>Dateiliste öffnen</translation>
    </message>
    <message>
        <source>Save file list</source>
        <translation>Dateiliste speichern</translation>
    </message>
    <message>
        <source>Move files up</source>
        <translation>Dateien nach oben verschieben</translation>
    </message>
    <message>
        <source>Move files down</source>
        <translation>Dateien nach unten verschieben</translation>
    </message>
    <message>
        <source>Set options</source>
        <translation>Optionen festlegen</translation>
    </message>
    <message>
        <source>Reset options</source>
        <translation>Optionen zurücksetzen</translation>
    </message>
</context>
<context>
    <name>brx::ui::TOptionsForm</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Quick Settings</source>
        <translation>&amp;Schnelleinstellungen</translation>
    </message>
    <message>
        <source>&amp;Reset all</source>
        <translation>Alles &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>Reset &amp;names</source>
        <translation>&amp;Namen zurücksetzen</translation>
    </message>
    <message>
        <source>Reset &amp;dates</source>
        <translation>&amp;Datumsangaben zurücksetzen</translation>
    </message>
    <message>
        <source>Reset &amp;attributes</source>
        <translation>&amp;Attribute zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save as</source>
        <translation>&amp;Speichern unter</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <source>Dates and attributes</source>
        <translation>Datumsangaben und Attribute</translation>
    </message>
    <message>
        <source>Conventions</source>
        <translation>Konventionen</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
</TS>
