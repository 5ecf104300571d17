<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Lunvik</name>
    <message>
        <extracomment>Title of the panel or notification shown when a recorder is connected and its download begins.</extracomment>
        <source>DOWNLOAD_STARTED_TITLE</source>
        <translation>Download gestartet</translation>
    </message>
    <message>
        <extracomment>Body of the start notification. %1: the recorder's name or model.</extracomment>
        <source>DOWNLOAD_STARTED_WITH_DEVICE_@</source>
        <translation>Diktate werden vom Diktiergerät %1 heruntergeladen</translation>
    </message>
    <message>
        <extracomment>Shown when deletion after download is on but the recorder is write-protected: no file on it is deleted.</extracomment>
        <source>WARNING_WRITE_PROTECTION_ON</source>
        <translation>Das Diktiergerät ist schreibgeschützt: Seine Dateien bleiben erhalten.</translation>
    </message>
    <message numerus="yes">
        <extracomment>Progress line of the panel. %1: files done, %2: files found, %3: megabytes copied, %4: megabytes in all.</extracomment>
        <source>PROGRESS_FILES_@d_@d_BYTES_@_@</source>
        <translation>
            <numerusform>%1 von %2 Datei · %3 von %4 MB</numerusform>
            <numerusform>%1 von %2 Dateien · %3 von %4 MB</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Title of the summary shown when a download job has ended.</extracomment>
        <source>DOWNLOAD_FINISHED_TITLE</source>
        <translation>Download abgeschlossen</translation>
    </message>
    <message>
        <extracomment>Summary of a finished download (panel, notification and command line): its five parts, each a text of its own (DOWNLOAD_FINISHED_NEW_@d, _DUPLICATES_, _FAILED_, _RENAMED_, _SKIPPED_) in this order. Change only the punctuation your language uses between them.</extracomment>
        <source>DOWNLOAD_FINISHED_@d_@d_@d_@d_@d</source>
        <translation>%1, %2, %3, %4, %5</translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download. %1: files left on the recorder on purpose (not finished, or Keyword1 does not match).</extracomment>
        <source>DOWNLOAD_FINISHED_SKIPPED_@d</source>
        <translation>
            <numerusform>%1 übersprungen</numerusform>
            <numerusform>%1 übersprungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download. %1: files copied under a new numbered name because theirs was taken.</extracomment>
        <source>DOWNLOAD_FINISHED_RENAMED_@d</source>
        <translation>
            <numerusform>%1 umbenannt</numerusform>
            <numerusform>%1 umbenannt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download (and of the tray tooltip). %1: files that failed.</extracomment>
        <source>DOWNLOAD_FINISHED_FAILED_@d</source>
        <translation>
            <numerusform>%1 fehlgeschlagen</numerusform>
            <numerusform>%1 fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download. %1: files skipped because the same dictation is already in the download folder (duplicates).</extracomment>
        <source>DOWNLOAD_FINISHED_DUPLICATES_@d</source>
        <translation>
            <numerusform>%1 schon vorhanden</numerusform>
            <numerusform>%1 schon vorhanden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download (and of the tray tooltip). %1: files copied under their own name (in the tooltip: all new files).</extracomment>
        <source>DOWNLOAD_FINISHED_NEW_@d</source>
        <translation>
            <numerusform>%1 neu</numerusform>
            <numerusform>%1 neu</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Title of the panel or notification that lists the files that failed.</extracomment>
        <source>DOWNLOAD_ERROR_TITLE</source>
        <translation>Fehler beim Herunterladen</translation>
    </message>
    <message numerus="yes">
        <extracomment>Last line of the failure list when it is cut short. %1: how many further failures are not listed.</extracomment>
        <source>DOWNLOAD_ERRORS_MORE_@d</source>
        <translation>
            <numerusform>und %1 weitere</numerusform>
            <numerusform>und %1 weitere</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Button of the summary notification: opens the download folder in the file manager.</extracomment>
        <source>ACTION_OPEN_FOLDER</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS</source>
        <translation>Der Download-Ordner existiert nicht. Wählen Sie in den Einstellungen einen anderen.</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_DOWNLOAD_DISK_REMOVED</source>
        <translation>Der Datenträger des Download-Ordners wurde entfernt. Der Download wurde angehalten; die noch nicht heruntergeladenen Dateien bleiben auf dem Diktiergerät.</translation>
    </message>
    <message>
        <extracomment>A file that failed. %1: its path on the recorder. The cause may follow after a colon.</extracomment>
        <source>DOWNLOAD_ERROR_COPY_ERROR_@</source>
        <translation>%1 konnte nicht heruntergeladen werden</translation>
    </message>
    <message>
        <extracomment>%1: path of a file that was copied but stays on the recorder.</extracomment>
        <source>DOWNLOAD_ERROR_NOT_DELETED_@</source>
        <translation>%1 wurde heruntergeladen, konnte aber nicht vom Diktiergerät gelöscht werden</translation>
    </message>
    <message>
        <extracomment>%1: path of a dictation that was copied; its XML side file (the recorder's job data) stays on the recorder.</extracomment>
        <source>DOWNLOAD_ERROR_SIDE_FILE_NOT_DELETED_@</source>
        <translation>%1 wurde heruntergeladen, aber seine XML-Datei konnte nicht vom Diktiergerät gelöscht werden</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_DISK_FULL</source>
        <translation>Der Datenträger des Download-Ordners ist voll.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NO_PERMISSION_DOWNLOAD_FOLDER</source>
        <translation>Sie haben keine Schreibrechte für den Download-Ordner.</translation>
    </message>
    <message>
        <extracomment>The cause of a file that could not be read, or copied but not deleted, on the recorder: the recorder refuses access.</extracomment>
        <source>DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER</source>
        <translation>Das Diktiergerät verweigert den Zugriff auf die Datei.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_READ_ONLY_DOWNLOAD_FOLDER</source>
        <translation>Der Download-Ordner ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_READ_ONLY_RECORDER</source>
        <translation>Das Diktiergerät ist schreibgeschützt.</translation>
    </message>
    <message>
        <extracomment>Cause of a failed file: the copy, read back from the download folder before the recorder's file was to be deleted, differs from what was read from the recorder.</extracomment>
        <source>DOWNLOAD_CAUSE_COPY_MISMATCH</source>
        <translation>Die Kopie stimmte nicht mit der Aufnahme überein; das Original bleibt auf dem Diktiergerät.</translation>
    </message>
    <message>
        <extracomment>Told in place of a download's summary: the recorder's file system could not be flushed after dictations were deleted on it (it was pulled out too early).</extracomment>
        <source>DOWNLOAD_ERROR_RECORDER_NOT_FLUSHED</source>
        <translation>Das Diktiergerät wurde entfernt, bevor seine Änderungen geschrieben waren: Gelöschte Diktate können darauf wieder erscheinen</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_RECORDER_REMOVED</source>
        <translation>Das Diktiergerät wurde entfernt oder konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <extracomment>The download folder is on a network share (Samba, SSH) whose server cannot be reached now.</extracomment>
        <source>DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE</source>
        <translation>Der Netzwerkordner ist nicht erreichbar: Sein Server antwortet nicht, oder die Verbindung zu ihm ist abgebrochen.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NAME_NOT_ALLOWED</source>
        <translation>Der Name ist zu lang oder im Download-Ordner nicht zulässig.</translation>
    </message>
    <message>
        <extracomment>The download folder holds a file of the name and of every numbered variant of it (name-1, name-2, ...).</extracomment>
        <source>DOWNLOAD_CAUSE_NAMES_TAKEN</source>
        <translation>Im Download-Ordner sind alle nummerierten Namen dafür vergeben.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NOT_A_PLAIN_FILE</source>
        <translation>Dies ist keine normale Datei.</translation>
    </message>
    <message>
        <extracomment>EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>DOWNLOAD_CAUSE_EOL_NOT_WRITTEN</source>
        <translation>Die Kopie konnte nicht als abgeschlossen (EOL) markiert werden.</translation>
    </message>
    <message>
        <extracomment>The file on the recorder changed while it was copied, so the original was not deleted.</extracomment>
        <source>DOWNLOAD_CAUSE_CHANGED_MEANWHILE</source>
        <translation>Die Datei wurde inzwischen auf dem Diktiergerät geändert und bleibt dort.</translation>
    </message>
    <message>
        <extracomment>%1: the operating system's own error text, in English.</extracomment>
        <source>DOWNLOAD_CAUSE_OTHER_@</source>
        <translation>Systemfehler: %1</translation>
    </message>
    <message>
        <extracomment>%1: path of a folder of the recorder that could not be listed.</extracomment>
        <source>DOWNLOAD_ERROR_FOLDER_UNREADABLE_@</source>
        <translation>Der Ordner %1 konnte nicht gelesen werden</translation>
    </message>
    <message numerus="yes">
        <extracomment>Appended to the summary as it is, so it begins with its own separator (&quot;; &quot;, in French &quot; ; &quot;). %1: number of folders that could not be read.</extracomment>
        <source>DOWNLOAD_FINISHED_UNREADABLE_@d</source>
        <translation>
            <numerusform>; %1 Ordner nicht lesbar</numerusform>
            <numerusform>; %1 Ordner nicht lesbar</numerusform>
        </translation>
    </message>
    <message>
        <source>MENU_OPEN_DOWNLOAD_FOLDER</source>
        <translation>Download-Ordner öffnen</translation>
    </message>
    <message>
        <source>MENU_DOWNLOAD_NOW</source>
        <translation>Jetzt herunterladen</translation>
    </message>
    <message>
        <extracomment>Item of the status menu, enabled while a download runs: ends it after the file being copied.</extracomment>
        <source>MENU_STOP_DOWNLOAD</source>
        <translation>Download anhalten</translation>
    </message>
    <message>
        <extracomment>Button of the panel while a download runs: ends it after the file being copied.</extracomment>
        <source>PANEL_STOP</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <extracomment>Name of the notification panel as a screen reader says it.</extracomment>
        <source>PANEL_ACCESSIBLE_NAME</source>
        <translation>Lunvik-Downloads</translation>
    </message>
    <message>
        <extracomment>What a screen reader says the notification panel does when clicked.</extracomment>
        <source>PANEL_ACCESSIBLE_DESCRIPTION</source>
        <translation>Zum Schließen klicken</translation>
    </message>
    <message>
        <extracomment>Second progress line of the panel and the tooltip. %1: the time left (one of the TIME_LEFT texts), %2: megabytes copied per second.</extracomment>
        <source>PROGRESS_LEFT_@_SPEED_@</source>
        <translation>%1 · %2 MB/s</translation>
    </message>
    <message>
        <extracomment>Time left of a download, under a minute. %1: seconds.</extracomment>
        <source>TIME_LEFT_SECONDS_@d</source>
        <translation>Noch etwa %1 s</translation>
    </message>
    <message>
        <extracomment>Time left of a download, under an hour. %1: minutes.</extracomment>
        <source>TIME_LEFT_MINUTES_@d</source>
        <translation>Noch etwa %1 min</translation>
    </message>
    <message>
        <extracomment>Time left of a download of an hour or more. %1: hours, %2: minutes.</extracomment>
        <source>TIME_LEFT_HOURS_@d_@d</source>
        <translation>Noch etwa %1 h %2 min</translation>
    </message>
    <message>
        <source>MENU_OPEN_LOG_FOLDER</source>
        <translation>Protokollordner öffnen</translation>
    </message>
    <message>
        <source>MENU_PREFERENCES</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>MENU_QUIT</source>
        <translation>Lunvik beenden</translation>
    </message>
    <message>
        <source>MENU_EJECT_@</source>
        <translation>%1 auswerfen</translation>
    </message>
    <message>
        <source>EJECT_DONE_TITLE</source>
        <translation>Sie können das Diktiergerät jetzt abziehen</translation>
    </message>
    <message>
        <source>EJECT_DONE_@</source>
        <translation>%1 ist ausgeworfen.</translation>
    </message>
    <message>
        <source>EJECT_FAILED_TITLE</source>
        <translation>Das Diktiergerät bleibt eingehängt</translation>
    </message>
    <message>
        <source>EJECT_BUSY_@</source>
        <translation>%1 wird verwendet, zum Beispiel von einem Dateimanager-Fenster, das darauf geöffnet ist. Schließen Sie es und werfen Sie erneut aus.</translation>
    </message>
    <message>
        <source>EJECT_NOT_AUTHORISED_@</source>
        <translation>Das System erlaubt Ihnen nicht, %1 auszuwerfen.</translation>
    </message>
    <message>
        <source>EJECT_UNKNOWN_MOUNT_@</source>
        <translation>%1 wurde nicht über den Datenträgerdienst (UDisks2) eingehängt: Hängen Sie es dort aus, wo es eingehängt wurde.</translation>
    </message>
    <message>
        <source>EJECT_NO_SERVICE_@</source>
        <translation>%1 kann nicht ausgeworfen werden: Der Datenträgerdienst (UDisks2) antwortet nicht.</translation>
    </message>
    <message>
        <source>EJECT_JOB_ACTIVE_@</source>
        <translation>%1 kann nicht ausgeworfen werden, solange ein Download läuft.</translation>
    </message>
    <message>
        <source>EJECT_NOT_A_RECORDER_@</source>
        <translation>%1 ist kein Diktiergerät, von dem Lunvik heruntergeladen hat: Es wird nicht ausgeworfen.</translation>
    </message>
    <message>
        <source>EJECT_FAILED_@_@</source>
        <translation>%1 konnte nicht ausgeworfen werden: %2</translation>
    </message>
    <message>
        <source>TOOLTIP_IDLE</source>
        <translation>Lunvik</translation>
    </message>
    <message>
        <extracomment>Tray tooltip after a job. %1: the time of day the job ended, in the short format of the locale (10:42); %2: the new files, as DOWNLOAD_FINISHED_NEW_@d tells them ("3 new"); %3: the failed files, as DOWNLOAD_FINISHED_FAILED_@d tells them.</extracomment>
        <source>TOOLTIP_LAST_DOWNLOAD_@_@d_@d</source>
        <translation>Letzter Download um %1: %2, %3</translation>
    </message>
    <message numerus="yes">
        <source>TOOLTIP_DOWNLOADING_@d_@d</source>
        <translation>
            <numerusform>Wird heruntergeladen: %1 von %2 Datei</numerusform>
            <numerusform>Wird heruntergeladen: %1 von %2 Dateien</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Command line of lunvik and lunvik-download, after the program name and a colon. %1: the option as typed.</extracomment>
        <source>USAGE_UNKNOWN_OPTION_@</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <extracomment>Command line, after the program name. %1: an option given as --option=value that takes no value.</extracomment>
        <source>USAGE_OPTION_TAKES_NO_VALUE_@</source>
        <translation>Option „%1“ erlaubt keinen Wert</translation>
    </message>
    <message>
        <source>CLI_USAGE_EJECT_CHANGES_@</source>
        <translation>--eject kann nicht mit %1 verwendet werden, das nichts ändert</translation>
    </message>
    <message>
        <extracomment>Command line, after the program name. %1: an option given last with no value after it.</extracomment>
        <source>USAGE_OPTION_NEEDS_VALUE_@</source>
        <translation>Option „%1“ benötigt einen Wert</translation>
    </message>
    <message>
        <extracomment>Line after a command-line usage error. %1: the program name (lunvik or lunvik-download); --help stays as it is.</extracomment>
        <source>USAGE_TRY_HELP_@</source>
        <translation>„%1 --help“ liefert weitere Informationen.</translation>
    </message>
    <message>
        <extracomment>The whole --help text of the command-line downloader lunvik-download. Translate only the prose: option names (--to, -h, ...), their value names (DIR, MODE, TEXT, N, SOURCE, REASON), the values all, eol, keyword and none, the setting names in parentheses, the JSON keys and the program name stay as they are. Keep every line within 79 columns and the option descriptions in their column.</extracomment>
        <source>CLI_USAGE</source>
        <translation>Aufruf: lunvik-download [OPTIONEN] SOURCE...
  oder: lunvik-download --history [--json] [--since DATE] [--limit N]
Lädt die Diktate jedes SOURCE-Ordners (das Laufwerk eines Diktiergeräts oder
dessen Diktatordner) in den Download-Ordner herunter, wie es der Agent tut,
wenn ein Diktiergerät angeschlossen wird. Optionen ersetzen die Einstellungen
nur für diesen Lauf.

  --to DIR              Download-Ordner (Einstellung downloadFolder)
  --mode MODE           all, eol oder keyword
                        (Einstellung automaticDownloadMode)
  --keyword TEXT        Keyword1, das im Modus keyword passen muss
                        (Einstellung keyword1Match)
  --subfolders N        Unterordner nach Keyword N (1 bis 4) oder none
                        (Einstellungen createKeywordSubfolders und
                        keywordForSubfolderCreation)
  --delete              die Originale und ihre Begleitdateien nach
                        erfolgreichem Download löschen
  --no-verify           mit --delete: nicht jede Kopie zurücklesen und mit der
                        Aufnahme vergleichen, bevor ihr Original gelöscht wird
                        (Einstellung verifyCopiesBeforeDeleting)
  --eject               nach dem Lauf das Diktiergerät jeder SOURCE
                        auswerfen (aushängen, ausschalten), damit es abgezogen
                        werden kann
  --json                das Ergebnis als ein JSON-Objekt auf der
                        Standardausgabe ausgeben:
                        {"copied":N,"duplicates":N,"errors":N,"renamed":N,
                        "skipped":N,"unreadable":N}, mit "error":"REASON",
                        wenn der Lauf als Ganzes fehlschlug
  --quiet               keine Fortschrittsanzeige
  -n, --dry-run         jede Datei wie bei einem echten Lauf entscheiden und
                        ausgeben, was geschähe (mit --json auf der
                        Standardfehlerausgabe), ohne etwas zu ändern; Zähler
                        und JSON sind die eines echten Laufs
  --list                ausgeben, was im Kopf jedes Diktats steht, und nichts
                        kopieren; mit --json ein JSON-Objekt pro Zeile
  --once                jedes Diktat nur einmal herunterladen: eines, das der
                        Download-Verlauf als heruntergeladen kennt, wird nicht
                        noch einmal kopiert, auch wenn seine Kopie nicht mehr
                        im Download-Ordner liegt
                        (Einstellung downloadEachDictationOnce)
  --history             den Download-Verlauf ausgeben, das Neueste zuerst, und
                        nichts herunterladen; mit --json ein JSON-Objekt pro
                        Zeile
  --since DATE          mit --history: nur Zeilen ab DATE (YYYY-MM-DD oder
                        YYYY-MM-DD HH:MM)
  --limit N             mit --history: höchstens N Zeilen
  -h, --help            diese Hilfe anzeigen und beenden
  --version             die Version anzeigen und beenden

Exit-Status: 0, wenn keine Datei fehlschlug, 1, wenn eine Datei, ein Ordner
oder der Lauf fehlschlug, 2 bei falscher Verwendung.
</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name: --to was given an empty folder. --to stays as it is.</extracomment>
        <source>CLI_USAGE_TO_NEEDS_FOLDER</source>
        <translation>Option „--to“ benötigt einen Ordner</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --mode; all, eol and keyword are the values to type and stay as they are.</extracomment>
        <source>CLI_USAGE_BAD_MODE_@</source>
        <translation>ungültiger Modus „%1“ (möglich: all, eol oder keyword)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --subfolders; none is a value to type and stays as it is.</extracomment>
        <source>CLI_USAGE_BAD_SUBFOLDERS_@</source>
        <translation>ungültiger Wert „%1“ für --subfolders (möglich: 1, 2, 3, 4 oder none)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. SOURCE is the name of the argument in the --help text and stays as it is.</extracomment>
        <source>CLI_USAGE_NO_SOURCE</source>
        <translation>kein SOURCE-Ordner angegeben</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the number stored in the settings. The option and its values stay as they are.</extracomment>
        <source>CLI_UNKNOWN_DOWNLOAD_MODE_@d</source>
        <translation>der Download-Modus %1 in den Einstellungen ist unbekannt; wählen Sie einen mit --mode all|eol|keyword</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: a SOURCE path given on the command line.</extracomment>
        <source>CLI_SOURCE_NOT_A_FOLDER_@</source>
        <translation>Quelle %1 ist kein Ordner</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: a SOURCE path given on the command line.</extracomment>
        <source>CLI_SOURCE_MISSING_@</source>
        <translation>Quelle %1 existiert nicht</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. "the Preferences" is the agent's Preferences window; --to stays as it is.</extracomment>
        <source>CLI_NO_DOWNLOAD_FOLDER</source>
        <translation>kein Download-Ordner festgelegt (mit --to oder in den Einstellungen festlegen)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_NOT_A_FOLDER_@</source>
        <translation>Download-Ordner %1 ist kein Ordner (mit --to oder in den Einstellungen festlegen)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path, on a network share (Samba, SSH) whose server cannot be reached now.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_UNREACHABLE_@</source>
        <translation>Der Download-Ordner %1 liegt auf einer Netzwerkfreigabe, die nicht erreichbar ist: Ihr Server antwortet nicht, oder die Verbindung zu ihm ist abgebrochen</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_MISSING_@</source>
        <translation>Download-Ordner %1 existiert nicht (mit --to oder in den Einstellungen festlegen)</translation>
    </message>
    <message>
        <extracomment>lunvik-download in keyword mode, after its name. %1: the text matched against each dictation's Keyword1 (a field of the dictation), taken from the user's settings.</extracomment>
        <source>CLI_MATCHING_STORED_KEYWORD_@</source>
        <translation>Keyword1 wird mit „%1“ verglichen, wie in den Einstellungen gespeichert (mit --keyword oder in den Einstellungen festlegen)</translation>
    </message>
    <message>
        <extracomment>lunvik-download in keyword mode, after its name. %1: the text matched against each dictation's Keyword1, the settings' default as the user never set one.</extracomment>
        <source>CLI_MATCHING_DEFAULT_KEYWORD_@</source>
        <translation>Keyword1 wird mit „%1“ verglichen, dem Standardwert der Einstellungen (mit --keyword oder in den Einstellungen festlegen)</translation>
    </message>
    <message>
        <extracomment>lunvik-download with --delete, after its name. %1: the write-protected sources, separated by commas.</extracomment>
        <source>CLI_WRITE_PROTECTED_NO_DELETION_@</source>
        <translation>schreibgeschützt: %1 – in diesem Lauf werden keine Dateien gelöscht</translation>
    </message>
    <message>
        <extracomment>A failed file on the command line. %1: the failure (e.g. "Could not download X"), %2: its cause. Change only the punctuation your language uses here.</extracomment>
        <source>DOWNLOAD_FAILURE_WITH_CAUSE_@_@</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: what a run would do. %1: the file on the recorder, %2: its path in the download folder.</extracomment>
        <source>PLAN_COPY_@_@</source>
        <translation>würde %1 nach %2 kopieren</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run --delete. %1: the file on the recorder, %2: its path in the download folder.</extracomment>
        <source>PLAN_COPY_AND_DELETE_@_@</source>
        <translation>würde %1 nach %2 kopieren und danach das Original löschen</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: the file would get a new numbered name since its own is taken. %1: the file on the recorder, %2: the new path.</extracomment>
        <source>PLAN_COPY_RENAMED_@_@</source>
        <translation>würde %1 nach %2 kopieren (der Name ist vergeben)</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run --delete, the file would get a new numbered name. %1: the file on the recorder, %2: the new path.</extracomment>
        <source>PLAN_COPY_RENAMED_AND_DELETE_@_@</source>
        <translation>würde %1 nach %2 kopieren (der Name ist vergeben) und danach das Original löschen</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: the same dictation is already in the download folder (a duplicate) and would not be copied. %1: the file on the recorder, %2: the copy already there.</extracomment>
        <source>PLAN_ALREADY_THERE_@_@</source>
        <translation>schon vorhanden: %1 als %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run in keyword mode. %1: the file on the recorder; Keyword1 is a field of the dictation.</extracomment>
        <source>PLAN_SKIP_KEYWORD_MISMATCH_@</source>
        <translation>würde %1 überspringen: Keyword1 passt nicht</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run in EOL mode. %1: the file on the recorder; EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>PLAN_SKIP_NOT_FINISHED_@</source>
        <translation>würde %1 überspringen: nicht abgeschlossen (keine EOL-Markierung)</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list, after its name. %1: the path of a link, folder or device named like a dictation.</extracomment>
        <source>LIST_NOT_A_PLAIN_FILE_@</source>
        <translation>%1: keine normale Datei</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the file format (DSS, DS2, MP3, WAV). Headings are in capitals, one word.</extracomment>
        <source>LIST_HEADING_KIND</source>
        <translation>FORMAT</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, whether the dictation was recorded on a Norvane recorder (yes or no). Norvane is a brand name.</extracomment>
        <source>LIST_HEADING_NORVANE</source>
        <translation>NORVANE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the licence number in the dictation's header.</extracomment>
        <source>LIST_HEADING_LICENCE</source>
        <translation>LIZENZ</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, whether the dictation is marked finished (EOL, end of letter).</extracomment>
        <source>LIST_HEADING_EOL</source>
        <translation>EOL</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the size in bytes.</extracomment>
        <source>LIST_HEADING_SIZE</source>
        <translation>GRÖSSE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the date and time of the last change.</extracomment>
        <source>LIST_HEADING_MODIFIED</source>
        <translation>GEÄNDERT</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading of the dictation's keyword fields. %1: the keyword's number, 1 to 5; no space before it.</extracomment>
        <source>LIST_HEADING_KEYWORD_@d</source>
        <translation>KEYWORD%1</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the path of the dictation.</extracomment>
        <source>LIST_HEADING_NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: a cell of the NORVANE and EOL columns.</extracomment>
        <source>LIST_YES</source>
        <translation>ja</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: a cell of the NORVANE and EOL columns.</extracomment>
        <source>LIST_NO</source>
        <translation>nein</translation>
    </message>
    <message>
        <extracomment>The whole --help text of the agent lunvik. Translate only the prose: option names (--to, -h, ...), their value names (DIR, MODE, TEXT, N, SOURCE, REASON), the values all, eol, keyword and none, the setting names in parentheses, the JSON keys and the program name stay as they are. Keep every line within 79 columns and the option descriptions in their column.</extracomment>
        <source>AGENT_USAGE</source>
        <translation>Aufruf: lunvik [OPTION]
Startet den Download-Agenten: Er wartet im Infobereich (oder gibt ohne
grafische Oberfläche seine Benachrichtigungen aus) und lädt die Diktate eines
Diktiergeräts herunter, sobald eines angeschlossen wird. Ein zweiter Start
zeigt die Einstellungen des laufenden Agenten.

  --quit       den laufenden Agenten zum Beenden auffordern und beenden
  -h, --help   diese Hilfe anzeigen und beenden
  --version    die Version anzeigen und beenden

Exit-Status: 0 bei Erfolg, 1, wenn --quit keinen Agenten findet, 2 bei
falscher Verwendung.
</translation>
    </message>
    <message>
        <extracomment>lunvik (the agent), after its name: it takes no arguments but its options. %1: the argument as typed.</extracomment>
        <source>AGENT_USAGE_UNEXPECTED_ARGUMENT_@</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <extracomment>lunvik --quit, after its name: there was no running agent to ask to quit.</extracomment>
        <source>AGENT_NOT_RUNNING</source>
        <translation>es läuft kein Agent</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --since. YYYY-MM-DD and HH:MM show the forms to type and stay as they are.</extracomment>
        <source>CLI_USAGE_BAD_DATE_@</source>
        <translation>ungültiges Datum '%1' (YYYY-MM-DD oder YYYY-MM-DD HH:MM verwenden)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --limit, which must be a whole number above 0.</extracomment>
        <source>CLI_USAGE_BAD_LIMIT_@</source>
        <translation>ungültige Anzahl '%1' (eine ganze Zahl über 0 verwenden)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name: --history was given a SOURCE folder too. --history and SOURCE stay as they are.</extracomment>
        <source>CLI_USAGE_HISTORY_TAKES_NO_SOURCE</source>
        <translation>--history nimmt keinen SOURCE-Ordner</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: --since or --limit, given without --history. Option names stay as they are.</extracomment>
        <source>CLI_USAGE_ONLY_WITH_HISTORY_@</source>
        <translation>%1 gilt nur zusammen mit --history</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run with --once: the download history knows the dictation as downloaded before; it would not be copied again. %1: the file on the recorder, %2: the date and time of that download, %3: where its copy went then.</extracomment>
        <source>PLAN_ALREADY_DOWNLOADED_@_@_@</source>
        <translation>schon heruntergeladen: %1 am %2 nach %3</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run with --once and --delete: as the text before, and its copy is still there as it was made, so the original on the recorder would be deleted. %1: the file on the recorder, %2: the date and time of that download, %3: where its copy went then.</extracomment>
        <source>PLAN_ALREADY_DOWNLOADED_AND_DELETE_@_@_@</source>
        <translation>schon heruntergeladen: %1 am %2 nach %3; würde das Original löschen</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the date and time a job decided on the file. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_WHEN</source>
        <translation>ZEIT</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the recorder's name. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_RECORDER</source>
        <translation>GERÄT</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, what happened to the file (copied, failed, ...). Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_OUTCOME</source>
        <translation>ERGEBNIS</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the dictation's path on the recorder. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_DICTATION</source>
        <translation>DIKTAT</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, where the copy went, or why the file failed. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_WHERE</source>
        <translation>WOHIN</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file copied under its own name. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_COPIED</source>
        <translation>kopiert</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file copied under a numbered name, since another file had its name. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_RENAMED</source>
        <translation>umbenannt</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file not copied since it was there already. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_DUPLICATE</source>
        <translation>Duplikat</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file the download mode left out. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_SKIPPED</source>
        <translation>übersprungen</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file whose download failed. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_FAILED</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <extracomment>Title of the notification that tells that the download history cannot be used.</extracomment>
        <source>HISTORY_WARNING_TITLE</source>
        <translation>Download-Verlauf</translation>
    </message>
    <message>
        <extracomment>The download history file was damaged. %1: its path, %2: the path it was moved to. Downloads go on.</extracomment>
        <source>HISTORY_PROBLEM_MOVED_ASIDE_@_@</source>
        <translation>Der Download-Verlauf %1 war beschädigt: Er wurde nach %2 verschoben und neu begonnen.</translation>
    </message>
    <message>
        <extracomment>The download history file is damaged and could not be moved aside. %1: its path. Downloads go on without it.</extracomment>
        <source>HISTORY_PROBLEM_CORRUPT_@</source>
        <translation>Der Download-Verlauf %1 ist beschädigt und konnte nicht beiseitegelegt werden: Es wird ohne ihn heruntergeladen.</translation>
    </message>
    <message>
        <extracomment>The download history file was written by a newer version of Lunvik and is left as it is. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_NEWER_@</source>
        <translation>Der Download-Verlauf %1 stammt von einer neueren Version von Lunvik: Er bleibt, wie er ist, und es wird ohne ihn heruntergeladen.</translation>
    </message>
    <message>
        <extracomment>Another program keeps the download history file locked. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_LOCKED_@</source>
        <translation>Der Download-Verlauf %1 wird von einem anderen Programm festgehalten: Es wird ohne ihn heruntergeladen.</translation>
    </message>
    <message>
        <extracomment>The download history file or its folder cannot be written (read-only). %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_UNWRITABLE_@</source>
        <translation>Der Download-Verlauf %1 kann nicht geschrieben werden: Es wird ohne ihn heruntergeladen.</translation>
    </message>
    <message>
        <extracomment>The disk of the download history file is full. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_FULL_@</source>
        <translation>Der Datenträger des Download-Verlaufs %1 ist voll: Es wird ohne ihn heruntergeladen.</translation>
    </message>
    <message>
        <extracomment>A symbolic link stands where the download history file (or one of its side files) should be; it is not followed. %1: the link's path.</extracomment>
        <source>HISTORY_PROBLEM_LINK_@</source>
        <translation>An der Stelle des Download-Verlaufs %1 steht ein symbolischer Link: Ihm wird nicht gefolgt, und es wird ohne Verlauf heruntergeladen.</translation>
    </message>
    <message>
        <extracomment>The download history file cannot be used for another reason. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_FAILED_@</source>
        <translation>Der Download-Verlauf %1 kann nicht benutzt werden: Es wird ohne ihn heruntergeladen.</translation>
    </message>
    <message>
        <extracomment>Tray menu: submenu with the last dictations downloaded; a click on one shows it in its folder.</extracomment>
        <source>MENU_RECENT_DOWNLOADS</source>
        <translation>Letzte Downloads</translation>
    </message>
    <message>
        <extracomment>Tray menu: the greyed line of the Recent Downloads submenu while nothing has been downloaded.</extracomment>
        <source>MENU_RECENT_DOWNLOADS_NONE</source>
        <translation>Noch keine Diktate heruntergeladen</translation>
    </message>
    <message>
        <extracomment>Tray menu: one line of the Recent Downloads submenu. %1: the copy's file name, %2: the date and time it was downloaded.</extracomment>
        <source>MENU_RECENT_DOWNLOAD_@_@</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <extracomment>Tray menu: opens the window of the download history (every file downloaded, where it went, what failed).</extracomment>
        <source>MENU_DOWNLOAD_HISTORY</source>
        <translation>Download-Verlauf …</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the date and time the file was downloaded.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_WHEN</source>
        <translation>Wann</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the recorder the file came from.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_RECORDER</source>
        <translation>Diktiergerät</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the dictation's path on the recorder.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_DICTATION</source>
        <translation>Diktat</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the dictation's first keyword; Keyword1 is the field's name on the recorder and stays.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_KEYWORD1</source>
        <translation>Keyword1</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the file's size.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_SIZE</source>
        <translation>Größe</translation>
    </message>
    <message>
        <extracomment>History window: column heading, what happened to the file (copied, failed and why, ...).</extracomment>
        <source>HISTORY_WINDOW_COLUMN_OUTCOME</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the path of the file's copy.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_WHERE</source>
        <translation>Kopiert nach</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file copied under its own name.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_COPIED</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file copied under a numbered name, since another file had its name.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_RENAMED</source>
        <translation>Unter nummeriertem Namen kopiert</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file not copied since it was in the download folder already, or downloaded before.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_DUPLICATE</source>
        <translation>Bereits heruntergeladen</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file the download mode left on the recorder (not finished, or its Keyword1 did not match).</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_SKIPPED</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file whose download failed, where the cause is not known.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_FAILED</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file whose download failed. %1: why, as the panel told it then.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_FAILED_@</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message numerus="yes">
        <extracomment>History window: under the table, how many files the history holds. %1: their number.</extracomment>
        <source>HISTORY_WINDOW_FILES_@d</source>
        <translation>
            <numerusform>%1 Datei</numerusform>
            <numerusform>%1 Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>History window: under the table while a search is typed, how many files it found. %1: their number.</extracomment>
        <source>HISTORY_WINDOW_MATCHING_@d</source>
        <translation>
            <numerusform>%1 Datei gefunden</numerusform>
            <numerusform>%1 Dateien gefunden</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>History window: under the table, after the count, when files were downloaded since the table was read. Refresh is the name of the window's button.</extracomment>
        <source>HISTORY_WINDOW_NEW_DOWNLOADS</source>
        <translation>Neue Downloads: Aktualisieren zeigt sie</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the history cannot be opened for a reason not known.</extracomment>
        <source>HISTORY_WINDOW_UNAVAILABLE</source>
        <translation>Der Download-Verlauf kann nicht gelesen werden</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the user asks to see the copy of a file that failed or was skipped.</extracomment>
        <source>HISTORY_WINDOW_NO_COPY</source>
        <translation>Diese Datei wurde nicht kopiert: Es gibt keine Kopie zum Anzeigen</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the copy asked for has been moved or deleted since. %1: the folder shown instead.</extracomment>
        <source>HISTORY_WINDOW_COPY_GONE_@</source>
        <translation>Die Kopie ist nicht mehr da: Ihr Ordner %1 wird gezeigt</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when neither the desktop's file manager nor its folder opener could be reached. xdg-open is a program's name and stays.</extracomment>
        <source>HISTORY_WINDOW_NOT_SHOWN</source>
        <translation>Weder ein Dateimanager noch xdg-open konnte die Kopie zeigen</translation>
    </message>
    <message>
        <extracomment>lunvik started without a display, after its name, on standard error. Ctrl+C (the keys as your keyboard names them) and lunvik --quit stay commands.</extracomment>
        <source>AGENT_HEADLESS</source>
        <translation>läuft ohne Bildschirm: Diktate werden von angeschlossenen Diktiergeräten heruntergeladen, die Benachrichtigungen erscheinen auf der Standardausgabe; beenden mit Strg+C oder lunvik --quit</translation>
    </message>
    <message>
        <extracomment>lunvik on a Wayland desktop without Qt's Wayland plugin, after its name, on standard error; it then runs as without a display. qt6-wayland is the package's name and stays.</extracomment>
        <source>AGENT_NO_WAYLAND_PLUGIN</source>
        <translation>Qt kann auf diesem Wayland-Desktop keine Fenster zeigen: Installieren Sie das Paket qt6-wayland (oder starten Sie eine X11-Sitzung)</translation>
    </message>
</context>
<context>
    <name>PreferencesWindowController</name>
    <message>
        <source>Lunvik Preferences</source>
        <translation>Lunvik-Einstellungen</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of download settings (a noun, not a button).</extracomment>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <extracomment>Preferences: label before the choice of which dictations are downloaded.</extracomment>
        <source>&amp;When a recorder connects:</source>
        <translation>&amp;Beim Anschließen eines Diktiergeräts:</translation>
    </message>
    <message>
        <source>Download all dictations</source>
        <translation>Alle Diktate herunterladen</translation>
    </message>
    <message>
        <extracomment>EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>Download finished dictations (EOL) only</source>
        <translation>Nur abgeschlossene Diktate (EOL) herunterladen</translation>
    </message>
    <message>
        <extracomment>Keyword1 is the first keyword field of a dictation, named so on the recorder.</extracomment>
        <source>Download dictations whose Keyword1 matches</source>
        <translation>Nur Diktate mit passendem Keyword1 herunterladen</translation>
    </message>
    <message>
        <extracomment>Label of the field holding the text Keyword1 must match.</extracomment>
        <source>&amp;Keyword1 to match:</source>
        <translation>&amp;Gesuchtes Keyword1:</translation>
    </message>
    <message>
        <extracomment>Placeholder shown in the empty Keyword1 field: how the text is compared.</extracomment>
        <source>Letter case is ignored; spaces count.</source>
        <translation>Groß-/Kleinschreibung wird nicht beachtet; Leerzeichen zählen mit.</translation>
    </message>
    <message>
        <source>&amp;Download folder:</source>
        <translation>&amp;Download-Ordner:</translation>
    </message>
    <message>
        <extracomment>Placeholder shown in the empty download folder field.</extracomment>
        <source>Type a folder's full path, or choose one.</source>
        <translation>Geben Sie den vollständigen Pfad eines Ordners ein oder wählen Sie einen aus.</translation>
    </message>
    <message>
        <extracomment>Button beside the download folder field; opens the folder chooser.</extracomment>
        <source>C&amp;hoose…</source>
        <translation>&amp;Auswählen …</translation>
    </message>
    <message>
        <extracomment>Button beside the download folder's problem, shown while the folder does not exist. The letter after &amp; is its shortcut with Alt.</extracomment>
        <source>C&amp;reate</source>
        <translation>A&amp;nlegen</translation>
    </message>
    <message>
        <extracomment>Tooltip of the Create button.</extracomment>
        <source>Create this folder</source>
        <translation>Diesen Ordner anlegen</translation>
    </message>
    <message>
        <source>D&amp;elete the dictations on the recorder once downloaded</source>
        <translation>Diktate nach dem &amp;Herunterladen vom Diktiergerät löschen</translation>
    </message>
    <message>
        <extracomment>Hint under the deletion setting: files on a write-protected recorder are never deleted.</extracomment>
        <source>A write-protected recorder is never emptied.</source>
        <translation>Auf einem schreibgeschützten Diktiergerät wird nichts gelöscht.</translation>
    </message>
    <message>
        <source>&amp;Mount recorders that the desktop leaves unmounted</source>
        <translation>Diktiergeräte &amp;einhängen, die der Desktop nicht einhängt</translation>
    </message>
    <message>
        <source>E&amp;ject the recorder when its download is done</source>
        <translation>Das Diktiergerät aus&amp;werfen, wenn sein Download fertig ist</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of subfolder settings.</extracomment>
        <source>Subfolders</source>
        <translation>Unterordner</translation>
    </message>
    <message>
        <source>&amp;Sort dictations into subfolders named after a keyword</source>
        <translation>Diktate &amp;in Unterordner nach einem Keyword einsortieren</translation>
    </message>
    <message>
        <extracomment>Label of the choice of which keyword of a dictation names its subfolder.</extracomment>
        <source>Subfolder &amp;name:</source>
        <translation>Name des &amp;Unterordners:</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Author (Keyword1)</source>
        <translation>Autor (Keyword1)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Work type (Keyword2)</source>
        <translation>Arbeitsart (Keyword2)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Department (Keyword3)</source>
        <translation>Abteilung (Keyword3)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Comment (Keyword4)</source>
        <translation>Kommentar (Keyword4)</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of notification settings.</extracomment>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Show a notification when a download s&amp;tarts</source>
        <translation>Bei&amp;m Start eines Downloads benachrichtigen</translation>
    </message>
    <message>
        <source>Show a s&amp;ummary when a download has finished</source>
        <translation>Nach einem Download eine &amp;Zusammenfassung anzeigen</translation>
    </message>
    <message>
        <extracomment>Instead of Lunvik's own panel, the desktop's notification service shows the notifications.</extracomment>
        <source>Use the desktop's n&amp;otifications</source>
        <translation>Benachrichtigungen des Desktops &amp;verwenden</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of other settings.</extracomment>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Start Lunvik when I &amp;log in</source>
        <translation>&amp;Lunvik bei der Anmeldung starten</translation>
    </message>
    <message>
        <extracomment>Preferences: button that opens the window of the download history (every file downloaded, where it went, what failed).</extracomment>
        <source>Download H&amp;istory…</source>
        <translation>Download-Verlau&amp;f …</translation>
    </message>
    <message>
        <extracomment>Preferences: a check box. When on, a dictation the download history knows as downloaded is not copied again.</extracomment>
        <source>Download each dictation onl&amp;y once</source>
        <translation>Jedes Di&amp;ktat nur einmal herunterladen</translation>
    </message>
    <message>
        <extracomment>Preferences: tooltip of the check box above.</extracomment>
        <source>A dictation downloaded before is not copied again, even when its copy has been moved out of the download folder.</source>
        <translation>Ein schon heruntergeladenes Diktat wird nicht noch einmal kopiert, auch wenn seine Kopie aus dem Download-Ordner verschoben wurde.</translation>
    </message>
    <message>
        <extracomment>Preferences: a check box under the deletion one. When on, each copy is read back from the download folder and compared with the recording before the recorder's file is deleted.</extracomment>
        <source>Check each co&amp;py before deleting its original</source>
        <translation>&amp;Jede Kopie vor dem Löschen ihres Originals prüfen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <extracomment>Title of the folder chooser opened from the Preferences.</extracomment>
        <source>Choose the Download Folder</source>
        <translation>Download-Ordner auswählen</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field while its text is not a full path.</extracomment>
        <source>Type the folder's full path, starting with /</source>
        <translation>Geben Sie den vollständigen Pfad ein, beginnend mit /</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field.</extracomment>
        <source>This folder does not exist</source>
        <translation>Dieser Ordner existiert nicht</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field when the Create button could not make the folder.</extracomment>
        <source>This folder could not be created</source>
        <translation>Dieser Ordner konnte nicht angelegt werden</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field when the path names a file.</extracomment>
        <source>This is not a folder</source>
        <translation>Dies ist kein Ordner</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field.</extracomment>
        <source>This folder cannot be written to</source>
        <translation>In diesen Ordner kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <extracomment>History window: its title.</extracomment>
        <source>Lunvik Download History</source>
        <translation>Lunvik-Download-Verlauf</translation>
    </message>
    <message>
        <extracomment>History window: label before the search field.</extracomment>
        <source>&amp;Search:</source>
        <translation>S&amp;uchen:</translation>
    </message>
    <message>
        <extracomment>History window: placeholder of the empty search field; what it searches.</extracomment>
        <source>Recorder, dictation, keyword, folder or cause</source>
        <translation>Diktiergerät, Diktat, Keyword, Ordner oder Ursache</translation>
    </message>
    <message>
        <extracomment>History window: label before the choice of the column the table is sorted by.</extracomment>
        <source>Sort &amp;by:</source>
        <translation>Sortieren &amp;nach:</translation>
    </message>
    <message>
        <extracomment>History window: a check box beside the sort choice; on, the table is sorted the other way round (oldest first, smallest first, Z to A).</extracomment>
        <source>Re&amp;verse order</source>
        <translation>Umgekehrte &amp;Reihenfolge</translation>
    </message>
    <message>
        <extracomment>History window: button that shows the selected dictation's copy in the file manager (as do Enter and a double click).</extracomment>
        <source>Show in &amp;Folder</source>
        <translation>Im &amp;Ordner zeigen</translation>
    </message>
    <message>
        <extracomment>History window: button that reads the history again, with the downloads made since the window opened.</extracomment>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
</context>
<context>
    <name>Metadata</name>
    <message>
        <extracomment>Desktop entry: GenericName, what the program is, in the menu.</extracomment>
        <source>Dictation Downloader</source>
        <translation>Diktat-Downloader</translation>
    </message>
    <message>
        <extracomment>Desktop entry: Comment, the menu's tooltip.</extracomment>
        <source>Download dictations from a connected recorder</source>
        <translation>Diktate von einem angeschlossenen Diktiergerät herunterladen</translation>
    </message>
    <message>
        <extracomment>Desktop entry: Keywords the menu's search finds, each ended by a semicolon; DSS and DS2 stay.</extracomment>
        <source>dictation;recorder;voice;download;DSS;DS2;</source>
        <translation>Diktat;Diktiergerät;Sprache;herunterladen;DSS;DS2;</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): the one-line summary.</extracomment>
        <source>Download dictations from a USB dictation recorder</source>
        <translation>Diktate von einem USB-Diktiergerät herunterladen</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): first paragraph of the description.</extracomment>
        <source>Lunvik is a small agent in the desktop's tray. Whenever a dictation recorder is plugged in by USB and its storage is mounted, it copies the recorder's dictations (DSS, DS2, MP3 and WAV) into your download folder.</source>
        <translation>Lunvik ist ein kleines Programm im Systembereich der Arbeitsfläche. Sobald ein Diktiergerät per USB angeschlossen und sein Speicher eingehängt ist, kopiert es die Diktate des Geräts (DSS, DS2, MP3 und WAV) in Ihren Download-Ordner.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): second paragraph of the description.</extracomment>
        <source>Which files it takes, where it puts them and under which name is decided from the dictation header each file carries: all files, only finished ones, or only those whose first keyword matches a word of yours, optionally sorted into subfolders named after a keyword. A file that is already there is not copied again, and with deletion on, the recorder's files are removed only once their copies are safely on disk.</source>
        <translation>Welche Dateien es nimmt, wohin es sie legt und unter welchem Namen, entscheidet der Diktatkopf jeder Datei: alle Dateien, nur fertige oder nur die, deren erstes Keyword einem Wort von Ihnen entspricht, auf Wunsch in Unterordner nach einem Keyword sortiert. Eine Datei, die schon da ist, wird nicht noch einmal kopiert, und mit eingeschaltetem Löschen werden die Dateien des Geräts erst entfernt, wenn ihre Kopien sicher auf der Festplatte sind.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): third paragraph of the description; lunvik-download is a command and stays.</extracomment>
        <source>A translucent panel tells you that a download started, which files failed, and what the job did. The command-line program lunvik-download runs the same download for scripts and headless machines.</source>
        <translation>Ein durchscheinendes Fenster meldet, dass ein Download begonnen hat, welche Dateien fehlgeschlagen sind und was der Auftrag getan hat. Das Kommandozeilenprogramm lunvik-download führt denselben Download für Skripte und Rechner ohne Bildschirm aus.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): caption of a screenshot.</extracomment>
        <source>The panel after a download</source>
        <translation>Das Fenster nach einem Download</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): caption of a screenshot of the Preferences window.</extracomment>
        <source>The Preferences</source>
        <translation>Die Einstellungen</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): the notes of the first release.</extracomment>
        <source>First release.</source>
        <translation>Erste Version.</translation>
    </message>
</context>
</TS>
