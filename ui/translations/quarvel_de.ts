<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MorphControls</name>
    <message>
        <source>Replacement text</source>
        <translation>Ersetzungstext</translation>
    </message>
    <message>
        <source>Start directory path</source>
        <translation>Pfad des Startordners</translation>
    </message>
    <message>
        <source>Output directory</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Output directory path</source>
        <translation>Pfad des Zielordners</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>File mask</source>
        <translation>Dateimaske</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Ausschließen</translation>
    </message>
    <message>
        <source>Files and folders to leave alone: globs separated by &quot;;&quot;, matched against the name, or with a &quot;/&quot; against the path below the start directory</source>
        <translation>Dateien und Ordner, die unberührt bleiben: Platzhaltermuster, getrennt durch „;“, verglichen mit dem Namen oder, mit einem „/“, mit dem Pfad unterhalb des Startordners</translation>
    </message>
    <message>
        <source>Pattern to find</source>
        <translation>Suchmuster</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Match pattern case</source>
        <translation>Groß/klein beachten</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Regulärer Ausdruck</translation>
    </message>
    <message>
        <source>The pattern is a PCRE2 regular expression; the replacement may use $1, ${1}, ${name} and $$</source>
        <translation>Das Muster ist ein regulärer Ausdruck (PCRE2); die Ersetzung kann $1, ${1}, ${name} und $$ verwenden</translation>
    </message>
    <message>
        <source>Replace pattern with</source>
        <translation>Muster ersetzen durch</translation>
    </message>
    <message>
        <source>Prepend to file data</source>
        <translation>Am Anfang einfügen</translation>
    </message>
    <message>
        <source>Append to file data</source>
        <translation>Am Ende anhängen</translation>
    </message>
    <message>
        <source>Search and Replace Mode</source>
        <translation>Suchen und Ersetzen in</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>File Data</source>
        <translation>Dateiinhalt</translation>
    </message>
    <message>
        <source>Update in place</source>
        <translation>Direkt ändern</translation>
    </message>
    <message>
        <source>Interactive mode</source>
        <translation>Interaktiver Modus</translation>
    </message>
    <message>
        <source>Lower file name case</source>
        <translation>Groß/klein: Name</translation>
    </message>
    <message>
        <source>Whole word search</source>
        <translation>Nur ganze Wörter</translation>
    </message>
    <message>
        <source>Lower extension case</source>
        <translation>Groß/klein: Endung</translation>
    </message>
    <message>
        <source>Ignore CR/LF when searching</source>
        <translation>CR/LF beim Suchen ignorieren</translation>
    </message>
    <message>
        <source>Unicode case</source>
        <translation>Nach Unicode</translation>
    </message>
    <message>
        <source>Lower-casing and case-blind matching follow Unicode for UTF-8 names and text (Ä to ä), not ASCII letters only</source>
        <translation>Kleinschreibung und Vergleich ohne Groß-/Kleinschreibung folgen bei UTF-8-Namen und -Text den Regeln von Unicode (Ä zu ä), nicht nur bei ASCII-Buchstaben</translation>
    </message>
    <message>
        <source>Recurse directory tree</source>
        <translation>Mit Unterordnern</translation>
    </message>
    <message>
        <source>Treat CR/LF as space</source>
        <translation>CR/LF als Leerzeichen</translation>
    </message>
    <message>
        <source>Include version-control folders</source>
        <translation>Versionsverwaltung einbeziehen</translation>
    </message>
    <message>
        <source>Also enter .git, .hg, .svn, .bzr, _darcs and CVS folders and .git files, left alone otherwise</source>
        <translation>Auch .git-, .hg-, .svn-, .bzr-, _darcs- und CVS-Ordner sowie .git-Dateien bearbeiten, die sonst unberührt bleiben</translation>
    </message>
    <message>
        <source>Include binary files</source>
        <translation>Binärdateien einbeziehen</translation>
    </message>
    <message>
        <source>File data: also rewrite files with a NUL byte in their first 8 KiB, left alone otherwise</source>
        <translation>Dateiinhalt: auch Dateien mit einem NUL-Byte in den ersten 8 KiB umschreiben, die sonst unberührt bleiben</translation>
    </message>
    <message>
        <source>Start directory</source>
        <translation>Startordner</translation>
    </message>
    <message>
        <source>Copy updated files to</source>
        <translation>Geänderte Dateien kopieren nach</translation>
    </message>
    <message>
        <source>Morph Files</source>
        <translation>Umformen</translation>
    </message>
    <message>
        <source>View Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>File name case style</source>
        <translation>Schreibweise des Namens</translation>
    </message>
    <message>
        <source>Extension case style</source>
        <translation>Schreibweise der Endung</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>klein</translation>
    </message>
    <message>
        <source>UPPER</source>
        <translation>GROSS</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>The letter case the box beside it applies</source>
        <translation>Die Schreibweise, die das Kästchen daneben anwendet</translation>
    </message>
    <message>
        <source>Rename to</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <source>{name} {ext} {n} {N} {parent} {size} {mtime:%Y} {exif:%Y}</source>
        <translation>{name} {ext} {n} {N} {parent} {size} {mtime:%Y} {exif:%Y}</translation>
    </message>
    <message>
        <source>File name mode: each new name built from the name the pattern leaves, before its letter case. {name} the name without its extension, {ext} the extension, {n} a counter per folder, {N} one per run ({n:03,start=10,step=5}), {parent} the folder&apos;s name, {size} bytes, {mtime:%Y-%m-%d} the modification time, {exif:%Y%m%d} the date a photo was taken, {{ and }} braces. Empty: names as today.</source>
        <translation>Im Modus „Dateiname“: jeder neue Name, gebildet aus dem Namen, den das Muster übrig lässt, vor der Änderung der Schreibweise. {name} der Name ohne Endung, {ext} die Endung, {n} ein Zähler je Ordner, {N} einer je Durchlauf ({n:03,start=10,step=5}), {parent} der Name des Ordners, {size} die Größe in Bytes, {mtime:%Y-%m-%d} die Änderungszeit, {exif:%Y%m%d} das Aufnahmedatum eines Fotos, {{ und }} geschweifte Klammern. Leer: Namen wie bisher.</translation>
    </message>
</context>
<context>
    <name>quarvel::AboutDialog</name>
    <message>
        <source>About Quarvel...</source>
        <translation>Über Quarvel…</translation>
    </message>
    <message>
        <source>Quarvel v1.0</source>
        <translation>Quarvel Version 1.0</translation>
    </message>
    <message>
        <source>Copyright © 2026 Brantwick Labs</source>
        <translation>Copyright © 2026 Brantwick Labs</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Alle Rechte vorbehalten.</translation>
    </message>
</context>
<context>
    <name>quarvel::AdvancedPatternDialog</name>
    <message>
        <source>Advanced Pattern Match</source>
        <translation>Erweiterte Mustersuche</translation>
    </message>
    <message>
        <source>Multi-line Search &amp;&amp; Replace</source>
        <translation>Mehrzeilig suchen &amp;&amp; ersetzen</translation>
    </message>
    <message>
        <source>Prepend / Append Mode</source>
        <translation>Voranstellen / Anhängen</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Suchtext</translation>
    </message>
    <message>
        <source>Match text case</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Replace search text with</source>
        <translation>Suchtext ersetzen durch</translation>
    </message>
    <message>
        <source>Replacement or text to add</source>
        <translation>Ersetzung oder hinzuzufügender Text</translation>
    </message>
    <message>
        <source>Prepend to file (add to beginning)</source>
        <translation>Voranstellen (am Dateianfang einfügen)</translation>
    </message>
    <message>
        <source>Append to file (add to end)</source>
        <translation>Anhängen (am Dateiende einfügen)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Rules, applied in order</source>
        <translation>Regeln, der Reihe nach angewandt</translation>
    </message>
    <message>
        <source>Each rule replaces in the result of the rules above it; the text fields above edit the rule chosen here</source>
        <translation>Jede Regel ersetzt im Ergebnis der Regeln darüber; die Textfelder oben bearbeiten die hier gewählte Regel</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Add rule</source>
        <translation>Regel hinzufügen</translation>
    </message>
    <message>
        <source>Remove rule</source>
        <translation>Regel entfernen</translation>
    </message>
    <message>
        <source>Move rule up</source>
        <translation>Regel nach oben schieben</translation>
    </message>
    <message>
        <source>Move rule down</source>
        <translation>Regel nach unten schieben</translation>
    </message>
</context>
<context>
    <name>quarvel::ChangesDialog</name>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
</context>
<context>
    <name>quarvel::ConfirmDialog</name>
    <message>
        <source>Confirm Operation</source>
        <translation>Vorgang bestätigen</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Yes All</source>
        <translation>Ja, alle</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Cancel All</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Morph file</source>
        <translation>Datei umformen</translation>
    </message>
    <message>
        <source>Create file</source>
        <translation>Datei anlegen</translation>
    </message>
    <message>
        <source>Create Directory</source>
        <translation>Ordner anlegen</translation>
    </message>
    <message>
        <source>Change file without keeping it for undo (the room for undo copies is used up)</source>
        <translation>Datei ändern, ohne sie für das Rückgängigmachen aufzubewahren (der Platz für Rückgängig-Kopien ist aufgebraucht)</translation>
    </message>
    <message>
        <source> to </source>
        <translation> in </translation>
    </message>
    <message>
        <source>Show Changes</source>
        <translation>Änderungen zeigen</translation>
    </message>
</context>
<context>
    <name>quarvel::LogDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save Log As</source>
        <translation>Protokoll speichern unter</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>Das Protokoll konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>File Morph Log</source>
        <translation>Umformungsprotokoll</translation>
    </message>
</context>
<context>
    <name>quarvel::LogListModel</name>
    <message>
        <source>No log information available</source>
        <translation>Keine Protokolleinträge vorhanden</translation>
    </message>
</context>
<context>
    <name>quarvel::LogListView</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Save Log As...</source>
        <translation>Protokoll &amp;speichern unter…</translation>
    </message>
</context>
<context>
    <name>quarvel::MorphDialog</name>
    <message>
        <source>File Morph Utility</source>
        <translation>Dateien umformen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;About Quarvel...</source>
        <translation>Ü&amp;ber Quarvel…</translation>
    </message>
    <message>
        <source>Regular Expression</source>
        <translation>Regulärer Ausdruck</translation>
    </message>
    <message>
        <source>The pattern or the replacement cannot be used as a regular expression:
</source>
        <translation>Das Muster oder die Ersetzung ist als regulärer Ausdruck nicht verwendbar:
</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>The output folder
%1
cannot be created: the folder above it does not exist.</source>
        <translation>Der Zielordner
%1
kann nicht angelegt werden: Der übergeordnete Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>Pattern Options</source>
        <translation>Musteroptionen</translation>
    </message>
    <message>
        <source>Operation Complete</source>
        <translation>Vorgang abgeschlossen</translation>
    </message>
    <message>
        <source>Undo Last Run - File Morph Log</source>
        <translation>Letzten Durchlauf rückgängig machen – Umformungsprotokoll</translation>
    </message>
    <message>
        <source>Undo Last Run</source>
        <translation>Letzten Durchlauf rückgängig machen</translation>
    </message>
    <message>
        <source>Undo the last run? 1 operation will be reversed.</source>
        <translation>Den letzten Durchlauf rückgängig machen? 1 Vorgang wird zurückgenommen.</translation>
    </message>
    <message>
        <source>Undo the last run? %1 operations will be reversed.</source>
        <translation>Den letzten Durchlauf rückgängig machen? %1 Vorgänge werden zurückgenommen.</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>Show what Morph Files would do, changing nothing</source>
        <translation>Zeigt, was „Umformen“ tun würde, ohne etwas zu ändern</translation>
    </message>
    <message>
        <source>&amp;Undo Last Run...</source>
        <translation>Letzten Durchlauf &amp;rückgängig machen…</translation>
    </message>
    <message>
        <source>Reverse the last run</source>
        <translation>Nimmt den letzten Durchlauf zurück</translation>
    </message>
    <message>
        <source>There is no run to undo.</source>
        <translation>Es gibt keinen Durchlauf, der sich rückgängig machen ließe.</translation>
    </message>
    <message>
        <source>The last run is still under way.</source>
        <translation>Der letzte Durchlauf ist noch im Gange.</translation>
    </message>
    <message>
        <source>The undo journal cannot be read: %1</source>
        <translation>Das Journal zum Rückgängigmachen kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>%1 of %2 files</source>
        <translation>%1 von %2 Dateien</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>%1, %2 read</source>
        <translation>%1, %2 gelesen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>&amp;Save Setup As...</source>
        <translation>Voreinstellung &amp;speichern unter…</translation>
    </message>
    <message>
        <source>&amp;Load Setup</source>
        <translation>Voreinstellung &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Rename Setup</source>
        <translation>Voreinstellung &amp;umbenennen</translation>
    </message>
    <message>
        <source>&amp;Delete Setup</source>
        <translation>Voreinstellung l&amp;öschen</translation>
    </message>
    <message>
        <source>Setup Name</source>
        <translation>Name der Voreinstellung</translation>
    </message>
    <message>
        <source>A setup&apos;s name cannot be empty or hold &quot;/&quot;, &quot;\&quot; or a control character.</source>
        <translation>Der Name einer Voreinstellung darf nicht leer sein und weder „/“ noch „\“ noch ein Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>Save Setup As</source>
        <translation>Voreinstellung speichern unter</translation>
    </message>
    <message>
        <source>Save every option under the name:</source>
        <translation>Alle Optionen speichern unter dem Namen:</translation>
    </message>
    <message>
        <source>A setup named &quot;%1&quot; exists. Replace it?</source>
        <translation>Eine Voreinstellung namens „%1“ gibt es schon. Ersetzen?</translation>
    </message>
    <message>
        <source>Rename Setup</source>
        <translation>Voreinstellung umbenennen</translation>
    </message>
    <message>
        <source>New name for &quot;%1&quot;:</source>
        <translation>Neuer Name für „%1“:</translation>
    </message>
    <message>
        <source>A setup named &quot;%1&quot; exists already.</source>
        <translation>Eine Voreinstellung namens „%1“ gibt es bereits.</translation>
    </message>
    <message>
        <source>Delete Setup</source>
        <translation>Voreinstellung löschen</translation>
    </message>
    <message>
        <source>Delete the setup &quot;%1&quot;?</source>
        <translation>Die Voreinstellung „%1“ löschen?</translation>
    </message>
    <message>
        <source>Processed %1 files (%2).</source>
        <translation>%1 Dateien bearbeitet (%2).</translation>
    </message>
    <message>
        <source>Morphed 1 unique file.</source>
        <translation>1 Datei umgeformt.</translation>
    </message>
    <message>
        <source>Morphed %1 unique files.</source>
        <translation>%1 Dateien umgeformt.</translation>
    </message>
    <message>
        <source>1 operation failed; see the log.</source>
        <translation>1 Vorgang ist fehlgeschlagen; siehe Protokoll.</translation>
    </message>
    <message>
        <source>%1 operations failed; see the log.</source>
        <translation>%1 Vorgänge sind fehlgeschlagen; siehe Protokoll.</translation>
    </message>
    <message>
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
    <message>
        <source>Rules applied after the pattern (Advanced)</source>
        <translation>Regeln, die nach dem Muster angewandt werden (Erweitert)</translation>
    </message>
    <message>
        <source>%1 further rules</source>
        <translation>%1 weitere Regeln</translation>
    </message>
    <message>
        <source>Rename To</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <source>The Rename to template cannot be used:</source>
        <translation>Die Vorlage für „Neuer Name“ ist nicht verwendbar:</translation>
    </message>
    <message>
        <source>Start Folder</source>
        <translation>Startordner</translation>
    </message>
    <message>
        <source>The start folder lies in the state folder
%1
which holds the undo journal: a run there could leave the last run impossible to undo.</source>
        <translation>Der Startordner liegt im Zustandsordner
%1
der das Journal zum Rückgängigmachen enthält: Ein Lauf dort könnte den letzten Lauf unwiderruflich machen.</translation>
    </message>
</context>
<context>
    <name>quarvel::ReviewDialog</name>
    <message>
        <source>Review Changes</source>
        <translation>Änderungen prüfen</translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Vorgänge</translation>
    </message>
    <message>
        <source>Diff of the selected file</source>
        <translation>Unterschiede der gewählten Datei</translation>
    </message>
    <message>
        <source>Check &amp;All</source>
        <translation>&amp;Alle markieren</translation>
    </message>
    <message>
        <source>&amp;Uncheck All</source>
        <translation>&amp;Keine markieren</translation>
    </message>
    <message>
        <source>&amp;Morph Checked</source>
        <translation>Markierte &amp;umformen</translation>
    </message>
    <message>
        <source>Looking at the files...</source>
        <translation>Dateien werden durchgesehen…</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>%1 operations, %2 checked. %3</source>
        <translation>%1 Vorgänge, %2 markiert. %3</translation>
    </message>
    <message>
        <source>[the rest of this diff is not shown]</source>
        <translation>[der Rest dieser Unterschiede wird nicht angezeigt]</translation>
    </message>
</context>
<context>
    <name>quarvel::ReviewModel</name>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Rewrite</source>
        <translation>Umschreiben</translation>
    </message>
    <message>
        <source>Write copy</source>
        <translation>Kopie schreiben</translation>
    </message>
    <message>
        <source>Create folder</source>
        <translation>Ordner anlegen</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>, checked</source>
        <translation>, markiert</translation>
    </message>
    <message>
        <source>, not checked</source>
        <translation>, nicht markiert</translation>
    </message>
    <message>
        <source>Fails: %1</source>
        <translation>Schlägt fehl: %1</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>(copy) %1</source>
        <translation>(Kopie) %1</translation>
    </message>
</context>
<context>
    <name>quarvel::WebLink</name>
    <message>
        <source>Failed to start web browser.</source>
        <translation>Der Webbrowser konnte nicht gestartet werden.</translation>
    </message>
</context>
</TS>
