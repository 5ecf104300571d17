<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>Lunvik</name>
    <message>
        <extracomment>Title of the panel or notification shown when a recorder is connected and its download begins.</extracomment>
        <source>DOWNLOAD_STARTED_TITLE</source>
        <translation>Download avviato</translation>
    </message>
    <message>
        <extracomment>Body of the start notification. %1: the recorder's name or model.</extracomment>
        <source>DOWNLOAD_STARTED_WITH_DEVICE_@</source>
        <translation>Download delle dettature dal registratore %1</translation>
    </message>
    <message>
        <extracomment>Shown when deletion after download is on but the recorder is write-protected: no file on it is deleted.</extracomment>
        <source>WARNING_WRITE_PROTECTION_ON</source>
        <translation>Il registratore è protetto da scrittura: i suoi file vengono conservati.</translation>
    </message>
    <message numerus="yes">
        <extracomment>Progress line of the panel. %1: files done, %2: files found, %3: megabytes copied, %4: megabytes in all.</extracomment>
        <source>PROGRESS_FILES_@d_@d_BYTES_@_@</source>
        <translation>
            <numerusform>%1 di %2 file · %3 di %4 MB</numerusform>
            <numerusform>%1 di %2 file · %3 di %4 MB</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Title of the summary shown when a download job has ended.</extracomment>
        <source>DOWNLOAD_FINISHED_TITLE</source>
        <translation>Download terminato</translation>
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
            <numerusform>%1 saltato</numerusform>
            <numerusform>%1 saltati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download. %1: files copied under a new numbered name because theirs was taken.</extracomment>
        <source>DOWNLOAD_FINISHED_RENAMED_@d</source>
        <translation>
            <numerusform>%1 rinominato</numerusform>
            <numerusform>%1 rinominati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download (and of the tray tooltip). %1: files that failed.</extracomment>
        <source>DOWNLOAD_FINISHED_FAILED_@d</source>
        <translation>
            <numerusform>%1 non riuscito</numerusform>
            <numerusform>%1 non riusciti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download. %1: files skipped because the same dictation is already in the download folder (duplicates).</extracomment>
        <source>DOWNLOAD_FINISHED_DUPLICATES_@d</source>
        <translation>
            <numerusform>%1 già presente</numerusform>
            <numerusform>%1 già presenti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download (and of the tray tooltip). %1: files copied under their own name (in the tooltip: all new files).</extracomment>
        <source>DOWNLOAD_FINISHED_NEW_@d</source>
        <translation>
            <numerusform>%1 nuovo</numerusform>
            <numerusform>%1 nuovi</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Title of the panel or notification that lists the files that failed.</extracomment>
        <source>DOWNLOAD_ERROR_TITLE</source>
        <translation>Errore di download</translation>
    </message>
    <message numerus="yes">
        <extracomment>Last line of the failure list when it is cut short. %1: how many further failures are not listed.</extracomment>
        <source>DOWNLOAD_ERRORS_MORE_@d</source>
        <translation>
            <numerusform>e %1 altro</numerusform>
            <numerusform>e altri %1</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Button of the summary notification: opens the download folder in the file manager.</extracomment>
        <source>ACTION_OPEN_FOLDER</source>
        <translation>Apri cartella</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS</source>
        <translation>La cartella di download non esiste. Ne scelga un’altra nelle Preferenze.</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_DOWNLOAD_DISK_REMOVED</source>
        <translation>Il disco della cartella di download è stato rimosso. Il download si è interrotto; i file non ancora scaricati restano sul registratore.</translation>
    </message>
    <message>
        <extracomment>A file that failed. %1: its path on the recorder. The cause may follow after a colon.</extracomment>
        <source>DOWNLOAD_ERROR_COPY_ERROR_@</source>
        <translation>Impossibile scaricare %1</translation>
    </message>
    <message>
        <extracomment>%1: path of a file that was copied but stays on the recorder.</extracomment>
        <source>DOWNLOAD_ERROR_NOT_DELETED_@</source>
        <translation>%1 scaricato, ma impossibile eliminarlo dal registratore</translation>
    </message>
    <message>
        <extracomment>%1: path of a dictation that was copied; its XML side file (the recorder's job data) stays on the recorder.</extracomment>
        <source>DOWNLOAD_ERROR_SIDE_FILE_NOT_DELETED_@</source>
        <translation>%1 scaricato, ma impossibile eliminarne il file XML dal registratore</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_DISK_FULL</source>
        <translation>Il disco della cartella di download è pieno.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NO_PERMISSION_DOWNLOAD_FOLDER</source>
        <translation>Non ha il permesso di scrivere nella cartella di download.</translation>
    </message>
    <message>
        <extracomment>The cause of a file that could not be read, or copied but not deleted, on the recorder: the recorder refuses access.</extracomment>
        <source>DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER</source>
        <translation>Il registratore non consente l’accesso al file.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_READ_ONLY_DOWNLOAD_FOLDER</source>
        <translation>La cartella di download è di sola lettura.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_READ_ONLY_RECORDER</source>
        <translation>Il registratore è di sola lettura.</translation>
    </message>
    <message>
        <extracomment>Cause of a failed file: the copy, read back from the download folder before the recorder's file was to be deleted, differs from what was read from the recorder.</extracomment>
        <source>DOWNLOAD_CAUSE_COPY_MISMATCH</source>
        <translation>La copia non corrispondeva alla registrazione; l'originale resta sul registratore.</translation>
    </message>
    <message>
        <extracomment>Told in place of a download's summary: the recorder's file system could not be flushed after dictations were deleted on it (it was pulled out too early).</extracomment>
        <source>DOWNLOAD_ERROR_RECORDER_NOT_FLUSHED</source>
        <translation>Il registratore è stato scollegato prima che le sue modifiche fossero scritte: i dettati eliminati potrebbero ricomparire</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_RECORDER_REMOVED</source>
        <translation>Il registratore è stato scollegato o non è stato possibile leggerlo.</translation>
    </message>
    <message>
        <extracomment>The download folder is on a network share (Samba, SSH) whose server cannot be reached now.</extracomment>
        <source>DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE</source>
        <translation>La cartella di rete non è raggiungibile: il suo server non risponde, oppure la connessione è stata persa.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NAME_NOT_ALLOWED</source>
        <translation>Il nome è troppo lungo o non è consentito nella cartella di download.</translation>
    </message>
    <message>
        <extracomment>The download folder holds a file of the name and of every numbered variant of it (name-1, name-2, ...).</extracomment>
        <source>DOWNLOAD_CAUSE_NAMES_TAKEN</source>
        <translation>Nella cartella di download tutti i nomi numerati per il file sono già in uso.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NOT_A_PLAIN_FILE</source>
        <translation>Non è un file normale.</translation>
    </message>
    <message>
        <extracomment>EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>DOWNLOAD_CAUSE_EOL_NOT_WRITTEN</source>
        <translation>Impossibile contrassegnare la copia come completata (EOL).</translation>
    </message>
    <message>
        <extracomment>The file on the recorder changed while it was copied, so the original was not deleted.</extracomment>
        <source>DOWNLOAD_CAUSE_CHANGED_MEANWHILE</source>
        <translation>Nel frattempo è cambiato sul registratore ed è stato conservato.</translation>
    </message>
    <message>
        <extracomment>%1: the operating system's own error text, in English.</extracomment>
        <source>DOWNLOAD_CAUSE_OTHER_@</source>
        <translation>Errore di sistema: %1</translation>
    </message>
    <message>
        <extracomment>%1: path of a folder of the recorder that could not be listed.</extracomment>
        <source>DOWNLOAD_ERROR_FOLDER_UNREADABLE_@</source>
        <translation>Impossibile leggere la cartella %1</translation>
    </message>
    <message numerus="yes">
        <extracomment>Appended to the summary as it is, so it begins with its own separator (&quot;; &quot;, in French &quot; ; &quot;). %1: number of folders that could not be read.</extracomment>
        <source>DOWNLOAD_FINISHED_UNREADABLE_@d</source>
        <translation>
            <numerusform>; %1 cartella non leggibile</numerusform>
            <numerusform>; %1 cartelle non leggibili</numerusform>
        </translation>
    </message>
    <message>
        <source>MENU_OPEN_DOWNLOAD_FOLDER</source>
        <translation>Apri cartella di download</translation>
    </message>
    <message>
        <source>MENU_DOWNLOAD_NOW</source>
        <translation>Scarica ora</translation>
    </message>
    <message>
        <extracomment>Item of the status menu, enabled while a download runs: ends it after the file being copied.</extracomment>
        <source>MENU_STOP_DOWNLOAD</source>
        <translation>Interrompi download</translation>
    </message>
    <message>
        <extracomment>Button of the panel while a download runs: ends it after the file being copied.</extracomment>
        <source>PANEL_STOP</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <extracomment>Name of the notification panel as a screen reader says it.</extracomment>
        <source>PANEL_ACCESSIBLE_NAME</source>
        <translation>Download di Lunvik</translation>
    </message>
    <message>
        <extracomment>What a screen reader says the notification panel does when clicked.</extracomment>
        <source>PANEL_ACCESSIBLE_DESCRIPTION</source>
        <translation>Fare clic per chiudere</translation>
    </message>
    <message>
        <extracomment>Second progress line of the panel and the tooltip. %1: the time left (one of the TIME_LEFT texts), %2: megabytes copied per second.</extracomment>
        <source>PROGRESS_LEFT_@_SPEED_@</source>
        <translation>%1 · %2 MB/s</translation>
    </message>
    <message>
        <extracomment>Time left of a download, under a minute. %1: seconds.</extracomment>
        <source>TIME_LEFT_SECONDS_@d</source>
        <translation>Circa %1 s rimanenti</translation>
    </message>
    <message>
        <extracomment>Time left of a download, under an hour. %1: minutes.</extracomment>
        <source>TIME_LEFT_MINUTES_@d</source>
        <translation>Circa %1 min rimanenti</translation>
    </message>
    <message>
        <extracomment>Time left of a download of an hour or more. %1: hours, %2: minutes.</extracomment>
        <source>TIME_LEFT_HOURS_@d_@d</source>
        <translation>Circa %1 h %2 min rimanenti</translation>
    </message>
    <message>
        <source>MENU_OPEN_LOG_FOLDER</source>
        <translation>Apri cartella dei log</translation>
    </message>
    <message>
        <source>MENU_PREFERENCES</source>
        <translation>Preferenze…</translation>
    </message>
    <message>
        <source>MENU_QUIT</source>
        <translation>Esci da Lunvik</translation>
    </message>
    <message>
        <source>MENU_EJECT_@</source>
        <translation>Espelli %1</translation>
    </message>
    <message>
        <source>EJECT_DONE_TITLE</source>
        <translation>Ora puoi scollegare il registratore</translation>
    </message>
    <message>
        <source>EJECT_DONE_@</source>
        <translation>%1 è stato espulso.</translation>
    </message>
    <message>
        <source>EJECT_FAILED_TITLE</source>
        <translation>Il registratore resta montato</translation>
    </message>
    <message>
        <source>EJECT_BUSY_@</source>
        <translation>%1 è in uso, per esempio da una finestra del gestore di file aperta su di esso. Chiudila ed espelli di nuovo.</translation>
    </message>
    <message>
        <source>EJECT_NOT_AUTHORISED_@</source>
        <translation>Il sistema non ti consente di espellere %1.</translation>
    </message>
    <message>
        <source>EJECT_UNKNOWN_MOUNT_@</source>
        <translation>%1 non è stato montato tramite il servizio dei dischi (UDisks2): smontalo dove è stato montato.</translation>
    </message>
    <message>
        <source>EJECT_NO_SERVICE_@</source>
        <translation>%1 non può essere espulso: il servizio dei dischi (UDisks2) non risponde.</translation>
    </message>
    <message>
        <source>EJECT_JOB_ACTIVE_@</source>
        <translation>%1 non può essere espulso mentre è in corso un download.</translation>
    </message>
    <message>
        <source>EJECT_NOT_A_RECORDER_@</source>
        <translation>%1 non è un registratore da cui Lunvik ha scaricato: non viene espulso.</translation>
    </message>
    <message>
        <source>EJECT_FAILED_@_@</source>
        <translation>Impossibile espellere %1: %2</translation>
    </message>
    <message>
        <source>TOOLTIP_IDLE</source>
        <translation>Lunvik</translation>
    </message>
    <message>
        <extracomment>Tray tooltip after a job. %1: the time of day the job ended, in the short format of the locale (10:42); %2: the new files, as DOWNLOAD_FINISHED_NEW_@d tells them ("3 new"); %3: the failed files, as DOWNLOAD_FINISHED_FAILED_@d tells them.</extracomment>
        <source>TOOLTIP_LAST_DOWNLOAD_@_@d_@d</source>
        <translation>Ultimo download ore %1: %2, %3</translation>
    </message>
    <message numerus="yes">
        <source>TOOLTIP_DOWNLOADING_@d_@d</source>
        <translation>
            <numerusform>Download in corso: %1 di %2 file</numerusform>
            <numerusform>Download in corso: %1 di %2 file</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Command line of lunvik and lunvik-download, after the program name and a colon. %1: the option as typed.</extracomment>
        <source>USAGE_UNKNOWN_OPTION_@</source>
        <translation>opzione sconosciuta '%1'</translation>
    </message>
    <message>
        <extracomment>Command line, after the program name. %1: an option given as --option=value that takes no value.</extracomment>
        <source>USAGE_OPTION_TAKES_NO_VALUE_@</source>
        <translation>l'opzione '%1' non accetta valori</translation>
    </message>
    <message>
        <source>CLI_USAGE_EJECT_CHANGES_@</source>
        <translation>--eject non si può usare con %1, che non modifica nulla</translation>
    </message>
    <message>
        <extracomment>Command line, after the program name. %1: an option given last with no value after it.</extracomment>
        <source>USAGE_OPTION_NEEDS_VALUE_@</source>
        <translation>l'opzione '%1' richiede un valore</translation>
    </message>
    <message>
        <extracomment>Line after a command-line usage error. %1: the program name (lunvik or lunvik-download); --help stays as it is.</extracomment>
        <source>USAGE_TRY_HELP_@</source>
        <translation>Usi '%1 --help' per maggiori informazioni.</translation>
    </message>
    <message>
        <extracomment>The whole --help text of the command-line downloader lunvik-download. Translate only the prose: option names (--to, -h, ...), their value names (DIR, MODE, TEXT, N, SOURCE, REASON), the values all, eol, keyword and none, the setting names in parentheses, the JSON keys and the program name stay as they are. Keep every line within 79 columns and the option descriptions in their column.</extracomment>
        <source>CLI_USAGE</source>
        <translation>Uso: lunvik-download [OPZIONI] SOURCE...
  o: lunvik-download --history [--json] [--since DATE] [--limit N]
Scarica le dettature di ogni cartella SOURCE (il volume di un registratore o la
sua cartella delle dettature) nella cartella di download, come fa l'agente
quando si collega un registratore. Le opzioni sostituiscono le impostazioni
solo per questa esecuzione.

  --to DIR              cartella di download (impostazione downloadFolder)
  --mode MODE           all, eol o keyword (impostazione automaticDownloadMode)
  --keyword TEXT        Keyword1 richiesta nella modalità keyword
                        (impostazione keyword1Match)
  --subfolders N        sottocartelle secondo la Keyword N (da 1 a 4), o none
                        (impostazioni createKeywordSubfolders e
                        keywordForSubfolderCreation)
  --delete              elimina gli originali e i relativi file associati dopo
                        un download riuscito
  --no-verify           con --delete: non rilegge ogni copia per confrontarla
                        con la registrazione prima di eliminarne l'originale
                        (impostazione verifyCopiesBeforeDeleting)
  --eject               dopo l'esecuzione, espelle il registratore di ogni
                        SOURCE (smontaggio, spegnimento) per poterlo scollegare
  --json                stampa il risultato come un solo oggetto JSON sullo
                        standard output:
                        {"copied":N,"duplicates":N,"errors":N,"renamed":N,
                        "skipped":N,"unreadable":N}, con "error":"REASON" se
                        l'intera esecuzione non è riuscita
  --quiet               nessuna indicazione di avanzamento
  -n, --dry-run         decide su ogni file come farebbe un'esecuzione e stampa
                        cosa accadrebbe (con --json, sullo standard error),
                        senza modificare nulla; i conteggi e il JSON sono
                        quelli di un'esecuzione
  --list                stampa ciò che riporta l'intestazione di ogni dettatura
                        e non copia nulla; con --json un oggetto JSON per riga
  --once                scarica ogni dettatura una sola volta: una che la
                        cronologia dei download conosce come scaricata non
                        viene copiata di nuovo, anche se la sua copia non è
                        più nella cartella di download
                        (impostazione downloadEachDictationOnce)
  --history             stampa la cronologia dei download, dal più recente, e
                        non scarica nulla; con --json un oggetto JSON per riga
  --since DATE          con --history: solo le righe da DATE in poi
                        (YYYY-MM-DD, o YYYY-MM-DD HH:MM)
  --limit N             con --history: al massimo N righe
  -h, --help            mostra questo aiuto ed esce
  --version             mostra la versione ed esce

Stato di uscita: 0 se nessun file è fallito, 1 se un file, una cartella o
l'esecuzione sono falliti, 2 per un uso errato.
</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name: --to was given an empty folder. --to stays as it is.</extracomment>
        <source>CLI_USAGE_TO_NEEDS_FOLDER</source>
        <translation>l'opzione '--to' richiede una cartella</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --mode; all, eol and keyword are the values to type and stay as they are.</extracomment>
        <source>CLI_USAGE_BAD_MODE_@</source>
        <translation>modalità '%1' non valida (valori: all, eol o keyword)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --subfolders; none is a value to type and stays as it is.</extracomment>
        <source>CLI_USAGE_BAD_SUBFOLDERS_@</source>
        <translation>valore '%1' non valido per le sottocartelle (valori: 1, 2, 3, 4 o none)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. SOURCE is the name of the argument in the --help text and stays as it is.</extracomment>
        <source>CLI_USAGE_NO_SOURCE</source>
        <translation>nessuna cartella SOURCE indicata</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the number stored in the settings. The option and its values stay as they are.</extracomment>
        <source>CLI_UNKNOWN_DOWNLOAD_MODE_@d</source>
        <translation>la modalità di download %1 delle impostazioni è sconosciuta; ne scelga una con --mode all|eol|keyword</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: a SOURCE path given on the command line.</extracomment>
        <source>CLI_SOURCE_NOT_A_FOLDER_@</source>
        <translation>la sorgente %1 non è una cartella</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: a SOURCE path given on the command line.</extracomment>
        <source>CLI_SOURCE_MISSING_@</source>
        <translation>la sorgente %1 non esiste</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. "the Preferences" is the agent's Preferences window; --to stays as it is.</extracomment>
        <source>CLI_NO_DOWNLOAD_FOLDER</source>
        <translation>nessuna cartella di download impostata (la imposti con --to o nelle Preferenze)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_NOT_A_FOLDER_@</source>
        <translation>il percorso di download %1 non è una cartella (lo imposti con --to o nelle Preferenze)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path, on a network share (Samba, SSH) whose server cannot be reached now.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_UNREACHABLE_@</source>
        <translation>la cartella di download %1 si trova su una condivisione di rete non raggiungibile: il suo server non risponde, oppure la connessione è stata persa</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_MISSING_@</source>
        <translation>la cartella di download %1 non esiste (la imposti con --to o nelle Preferenze)</translation>
    </message>
    <message>
        <extracomment>lunvik-download in keyword mode, after its name. %1: the text matched against each dictation's Keyword1 (a field of the dictation), taken from the user's settings.</extracomment>
        <source>CLI_MATCHING_STORED_KEYWORD_@</source>
        <translation>Keyword1 richiesta: '%1', come salvata nelle impostazioni (la imposti con --keyword o nelle Preferenze)</translation>
    </message>
    <message>
        <extracomment>lunvik-download in keyword mode, after its name. %1: the text matched against each dictation's Keyword1, the settings' default as the user never set one.</extracomment>
        <source>CLI_MATCHING_DEFAULT_KEYWORD_@</source>
        <translation>Keyword1 richiesta: '%1', il valore predefinito delle impostazioni (la imposti con --keyword o nelle Preferenze)</translation>
    </message>
    <message>
        <extracomment>lunvik-download with --delete, after its name. %1: the write-protected sources, separated by commas.</extracomment>
        <source>CLI_WRITE_PROTECTED_NO_DELETION_@</source>
        <translation>protezione da scrittura: %1: in questa esecuzione non viene eliminato alcun file</translation>
    </message>
    <message>
        <extracomment>A failed file on the command line. %1: the failure (e.g. "Could not download X"), %2: its cause. Change only the punctuation your language uses here.</extracomment>
        <source>DOWNLOAD_FAILURE_WITH_CAUSE_@_@</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: what a run would do. %1: the file on the recorder, %2: its path in the download folder.</extracomment>
        <source>PLAN_COPY_@_@</source>
        <translation>copierebbe %1 in %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run --delete. %1: the file on the recorder, %2: its path in the download folder.</extracomment>
        <source>PLAN_COPY_AND_DELETE_@_@</source>
        <translation>copierebbe %1 in %2, poi eliminerebbe l'originale</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: the file would get a new numbered name since its own is taken. %1: the file on the recorder, %2: the new path.</extracomment>
        <source>PLAN_COPY_RENAMED_@_@</source>
        <translation>copierebbe %1 in %2 (il nome è già in uso)</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run --delete, the file would get a new numbered name. %1: the file on the recorder, %2: the new path.</extracomment>
        <source>PLAN_COPY_RENAMED_AND_DELETE_@_@</source>
        <translation>copierebbe %1 in %2 (il nome è già in uso), poi eliminerebbe l'originale</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: the same dictation is already in the download folder (a duplicate) and would not be copied. %1: the file on the recorder, %2: the copy already there.</extracomment>
        <source>PLAN_ALREADY_THERE_@_@</source>
        <translation>già presente: %1 come %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run in keyword mode. %1: the file on the recorder; Keyword1 is a field of the dictation.</extracomment>
        <source>PLAN_SKIP_KEYWORD_MISMATCH_@</source>
        <translation>salterebbe %1: la sua Keyword1 non corrisponde</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run in EOL mode. %1: the file on the recorder; EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>PLAN_SKIP_NOT_FINISHED_@</source>
        <translation>salterebbe %1: dettatura non completata (senza contrassegno EOL)</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list, after its name. %1: the path of a link, folder or device named like a dictation.</extracomment>
        <source>LIST_NOT_A_PLAIN_FILE_@</source>
        <translation>%1: non è un file normale</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the file format (DSS, DS2, MP3, WAV). Headings are in capitals, one word.</extracomment>
        <source>LIST_HEADING_KIND</source>
        <translation>TIPO</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, whether the dictation was recorded on a Norvane recorder (yes or no). Norvane is a brand name.</extracomment>
        <source>LIST_HEADING_NORVANE</source>
        <translation>NORVANE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the licence number in the dictation's header.</extracomment>
        <source>LIST_HEADING_LICENCE</source>
        <translation>LICENZA</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, whether the dictation is marked finished (EOL, end of letter).</extracomment>
        <source>LIST_HEADING_EOL</source>
        <translation>EOL</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the size in bytes.</extracomment>
        <source>LIST_HEADING_SIZE</source>
        <translation>DIMENSIONE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the date and time of the last change.</extracomment>
        <source>LIST_HEADING_MODIFIED</source>
        <translation>MODIFICATO</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading of the dictation's keyword fields. %1: the keyword's number, 1 to 5; no space before it.</extracomment>
        <source>LIST_HEADING_KEYWORD_@d</source>
        <translation>KEYWORD%1</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the path of the dictation.</extracomment>
        <source>LIST_HEADING_NAME</source>
        <translation>NOME</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: a cell of the NORVANE and EOL columns.</extracomment>
        <source>LIST_YES</source>
        <translation>sì</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: a cell of the NORVANE and EOL columns.</extracomment>
        <source>LIST_NO</source>
        <translation>no</translation>
    </message>
    <message>
        <extracomment>The whole --help text of the agent lunvik. Translate only the prose: option names (--to, -h, ...), their value names (DIR, MODE, TEXT, N, SOURCE, REASON), the values all, eol, keyword and none, the setting names in parentheses, the JSON keys and the program name stay as they are. Keep every line within 79 columns and the option descriptions in their column.</extracomment>
        <source>AGENT_USAGE</source>
        <translation>Uso: lunvik [OPZIONE]
Avvia l'agente di download: resta nell'area di notifica (o, senza display,
stampa le sue notifiche) e scarica le dettature di un registratore ogni volta
che se ne collega uno. Un secondo avvio mostra le preferenze dell'agente in
esecuzione.

  --quit       chiede all'agente in esecuzione di chiudersi ed esce
  -h, --help   mostra questo aiuto ed esce
  --version    mostra la versione ed esce

Stato di uscita: 0 se riuscito, 1 se --quit non trova alcun agente, 2 per un
uso errato.
</translation>
    </message>
    <message>
        <extracomment>lunvik (the agent), after its name: it takes no arguments but its options. %1: the argument as typed.</extracomment>
        <source>AGENT_USAGE_UNEXPECTED_ARGUMENT_@</source>
        <translation>argomento non previsto '%1'</translation>
    </message>
    <message>
        <extracomment>lunvik --quit, after its name: there was no running agent to ask to quit.</extracomment>
        <source>AGENT_NOT_RUNNING</source>
        <translation>nessun agente in esecuzione</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --since. YYYY-MM-DD and HH:MM show the forms to type and stay as they are.</extracomment>
        <source>CLI_USAGE_BAD_DATE_@</source>
        <translation>data '%1' non valida (usare YYYY-MM-DD o YYYY-MM-DD HH:MM)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --limit, which must be a whole number above 0.</extracomment>
        <source>CLI_USAGE_BAD_LIMIT_@</source>
        <translation>limite '%1' non valido (usare un numero intero maggiore di 0)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name: --history was given a SOURCE folder too. --history and SOURCE stay as they are.</extracomment>
        <source>CLI_USAGE_HISTORY_TAKES_NO_SOURCE</source>
        <translation>--history non accetta alcuna SOURCE</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: --since or --limit, given without --history. Option names stay as they are.</extracomment>
        <source>CLI_USAGE_ONLY_WITH_HISTORY_@</source>
        <translation>%1 si usa solo con --history</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run with --once: the download history knows the dictation as downloaded before; it would not be copied again. %1: the file on the recorder, %2: the date and time of that download, %3: where its copy went then.</extracomment>
        <source>PLAN_ALREADY_DOWNLOADED_@_@_@</source>
        <translation>già scaricato: %1 il %2 in %3</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run with --once and --delete: as the text before, and its copy is still there as it was made, so the original on the recorder would be deleted. %1: the file on the recorder, %2: the date and time of that download, %3: where its copy went then.</extracomment>
        <source>PLAN_ALREADY_DOWNLOADED_AND_DELETE_@_@_@</source>
        <translation>già scaricato: %1 il %2 in %3; eliminerebbe l'originale</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the date and time a job decided on the file. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_WHEN</source>
        <translation>QUANDO</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the recorder's name. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_RECORDER</source>
        <translation>REGISTRATORE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, what happened to the file (copied, failed, ...). Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_OUTCOME</source>
        <translation>ESITO</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the dictation's path on the recorder. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_DICTATION</source>
        <translation>DETTATURA</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, where the copy went, or why the file failed. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_WHERE</source>
        <translation>DOVE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file copied under its own name. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_COPIED</source>
        <translation>copiato</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file copied under a numbered name, since another file had its name. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_RENAMED</source>
        <translation>rinominato</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file not copied since it was there already. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_DUPLICATE</source>
        <translation>duplicato</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file the download mode left out. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_SKIPPED</source>
        <translation>saltato</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file whose download failed. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_FAILED</source>
        <translation>fallito</translation>
    </message>
    <message>
        <extracomment>Title of the notification that tells that the download history cannot be used.</extracomment>
        <source>HISTORY_WARNING_TITLE</source>
        <translation>Cronologia dei download</translation>
    </message>
    <message>
        <extracomment>The download history file was damaged. %1: its path, %2: the path it was moved to. Downloads go on.</extracomment>
        <source>HISTORY_PROBLEM_MOVED_ASIDE_@_@</source>
        <translation>La cronologia dei download %1 era danneggiata: è stata spostata in %2 e ne è stata iniziata una nuova.</translation>
    </message>
    <message>
        <extracomment>The download history file is damaged and could not be moved aside. %1: its path. Downloads go on without it.</extracomment>
        <source>HISTORY_PROBLEM_CORRUPT_@</source>
        <translation>La cronologia dei download %1 è danneggiata e non è stato possibile spostarla: si scarica senza.</translation>
    </message>
    <message>
        <extracomment>The download history file was written by a newer version of Lunvik and is left as it is. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_NEWER_@</source>
        <translation>La cronologia dei download %1 è stata scritta da una versione più recente di Lunvik: resta com'è e si scarica senza.</translation>
    </message>
    <message>
        <extracomment>Another program keeps the download history file locked. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_LOCKED_@</source>
        <translation>La cronologia dei download %1 è bloccata da un altro programma: si scarica senza.</translation>
    </message>
    <message>
        <extracomment>The download history file or its folder cannot be written (read-only). %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_UNWRITABLE_@</source>
        <translation>Non è possibile scrivere la cronologia dei download %1: si scarica senza.</translation>
    </message>
    <message>
        <extracomment>The disk of the download history file is full. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_FULL_@</source>
        <translation>Il disco della cronologia dei download %1 è pieno: si scarica senza.</translation>
    </message>
    <message>
        <extracomment>A symbolic link stands where the download history file (or one of its side files) should be; it is not followed. %1: the link's path.</extracomment>
        <source>HISTORY_PROBLEM_LINK_@</source>
        <translation>Al posto della cronologia dei download %1 c'è un collegamento simbolico: non viene seguito e si scarica senza cronologia.</translation>
    </message>
    <message>
        <extracomment>The download history file cannot be used for another reason. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_FAILED_@</source>
        <translation>Non è possibile usare la cronologia dei download %1: si scarica senza.</translation>
    </message>
    <message>
        <extracomment>Tray menu: submenu with the last dictations downloaded; a click on one shows it in its folder.</extracomment>
        <source>MENU_RECENT_DOWNLOADS</source>
        <translation>Download recenti</translation>
    </message>
    <message>
        <extracomment>Tray menu: the greyed line of the Recent Downloads submenu while nothing has been downloaded.</extracomment>
        <source>MENU_RECENT_DOWNLOADS_NONE</source>
        <translation>Nessuna dettatura ancora scaricata</translation>
    </message>
    <message>
        <extracomment>Tray menu: one line of the Recent Downloads submenu. %1: the copy's file name, %2: the date and time it was downloaded.</extracomment>
        <source>MENU_RECENT_DOWNLOAD_@_@</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <extracomment>Tray menu: opens the window of the download history (every file downloaded, where it went, what failed).</extracomment>
        <source>MENU_DOWNLOAD_HISTORY</source>
        <translation>Cronologia dei download…</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the date and time the file was downloaded.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_WHEN</source>
        <translation>Data</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the recorder the file came from.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_RECORDER</source>
        <translation>Registratore</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the dictation's path on the recorder.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_DICTATION</source>
        <translation>Dettatura</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the dictation's first keyword; Keyword1 is the field's name on the recorder and stays.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_KEYWORD1</source>
        <translation>Keyword1</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the file's size.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_SIZE</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <extracomment>History window: column heading, what happened to the file (copied, failed and why, ...).</extracomment>
        <source>HISTORY_WINDOW_COLUMN_OUTCOME</source>
        <translation>Esito</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the path of the file's copy.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_WHERE</source>
        <translation>Copiato in</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file copied under its own name.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_COPIED</source>
        <translation>Copiato</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file copied under a numbered name, since another file had its name.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_RENAMED</source>
        <translation>Copiato con un nome numerato</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file not copied since it was in the download folder already, or downloaded before.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_DUPLICATE</source>
        <translation>Già scaricato</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file the download mode left on the recorder (not finished, or its Keyword1 did not match).</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_SKIPPED</source>
        <translation>Saltato</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file whose download failed, where the cause is not known.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_FAILED</source>
        <translation>Non riuscito</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file whose download failed. %1: why, as the panel told it then.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_FAILED_@</source>
        <translation>Non riuscito: %1</translation>
    </message>
    <message numerus="yes">
        <extracomment>History window: under the table, how many files the history holds. %1: their number.</extracomment>
        <source>HISTORY_WINDOW_FILES_@d</source>
        <translation>
            <numerusform>%1 file</numerusform>
            <numerusform>%1 file</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>History window: under the table while a search is typed, how many files it found. %1: their number.</extracomment>
        <source>HISTORY_WINDOW_MATCHING_@d</source>
        <translation>
            <numerusform>%1 file trovato</numerusform>
            <numerusform>%1 file trovati</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>History window: under the table, after the count, when files were downloaded since the table was read. Refresh is the name of the window's button.</extracomment>
        <source>HISTORY_WINDOW_NEW_DOWNLOADS</source>
        <translation>Nuovi download: Aggiorna li mostra</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the history cannot be opened for a reason not known.</extracomment>
        <source>HISTORY_WINDOW_UNAVAILABLE</source>
        <translation>Impossibile leggere la cronologia dei download</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the user asks to see the copy of a file that failed or was skipped.</extracomment>
        <source>HISTORY_WINDOW_NO_COPY</source>
        <translation>Questo file non è stato copiato: non c'è nessuna copia da mostrare</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the copy asked for has been moved or deleted since. %1: the folder shown instead.</extracomment>
        <source>HISTORY_WINDOW_COPY_GONE_@</source>
        <translation>La copia non c'è più: viene mostrata la sua cartella %1</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when neither the desktop's file manager nor its folder opener could be reached. xdg-open is a program's name and stays.</extracomment>
        <source>HISTORY_WINDOW_NOT_SHOWN</source>
        <translation>Né un file manager né xdg-open hanno potuto mostrare la copia</translation>
    </message>
    <message>
        <extracomment>lunvik started without a display, after its name, on standard error. Ctrl+C (the keys as your keyboard names them) and lunvik --quit stay commands.</extracomment>
        <source>AGENT_HEADLESS</source>
        <translation>in esecuzione senza schermo: le dettature vengono scaricate dai registratori appena collegati e le notifiche sono scritte sullo standard output; per fermarlo Ctrl+C o lunvik --quit</translation>
    </message>
    <message>
        <extracomment>lunvik on a Wayland desktop without Qt's Wayland plugin, after its name, on standard error; it then runs as without a display. qt6-wayland is the package's name and stays.</extracomment>
        <source>AGENT_NO_WAYLAND_PLUGIN</source>
        <translation>Qt non può mostrare finestre su questo desktop Wayland: installare il pacchetto qt6-wayland (o avviare una sessione X11)</translation>
    </message>
</context>
<context>
    <name>PreferencesWindowController</name>
    <message>
        <source>Lunvik Preferences</source>
        <translation>Preferenze di Lunvik</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of download settings (a noun, not a button).</extracomment>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <extracomment>Preferences: label before the choice of which dictations are downloaded.</extracomment>
        <source>&amp;When a recorder connects:</source>
        <translation>&amp;Quando si collega un registratore:</translation>
    </message>
    <message>
        <source>Download all dictations</source>
        <translation>Scarica tutte le dettature</translation>
    </message>
    <message>
        <extracomment>EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>Download finished dictations (EOL) only</source>
        <translation>Scarica solo le dettature completate (EOL)</translation>
    </message>
    <message>
        <extracomment>Keyword1 is the first keyword field of a dictation, named so on the recorder.</extracomment>
        <source>Download dictations whose Keyword1 matches</source>
        <translation>Scarica le dettature la cui Keyword1 corrisponde</translation>
    </message>
    <message>
        <extracomment>Label of the field holding the text Keyword1 must match.</extracomment>
        <source>&amp;Keyword1 to match:</source>
        <translation>&amp;Keyword1 richiesta:</translation>
    </message>
    <message>
        <extracomment>Placeholder shown in the empty Keyword1 field: how the text is compared.</extracomment>
        <source>Letter case is ignored; spaces count.</source>
        <translation>Maiuscole e minuscole non contano; gli spazi sì.</translation>
    </message>
    <message>
        <source>&amp;Download folder:</source>
        <translation>Cartella &amp;di download:</translation>
    </message>
    <message>
        <extracomment>Placeholder shown in the empty download folder field.</extracomment>
        <source>Type a folder's full path, or choose one.</source>
        <translation>Digiti un percorso completo o scelga una cartella.</translation>
    </message>
    <message>
        <extracomment>Button beside the download folder field; opens the folder chooser.</extracomment>
        <source>C&amp;hoose…</source>
        <translation>&amp;Scegli…</translation>
    </message>
    <message>
        <extracomment>Button beside the download folder's problem, shown while the folder does not exist. The letter after &amp; is its shortcut with Alt.</extracomment>
        <source>C&amp;reate</source>
        <translation>C&amp;rea</translation>
    </message>
    <message>
        <extracomment>Tooltip of the Create button.</extracomment>
        <source>Create this folder</source>
        <translation>Crea questa cartella</translation>
    </message>
    <message>
        <source>D&amp;elete the dictations on the recorder once downloaded</source>
        <translation>&amp;Elimina le dettature dal registratore dopo il download</translation>
    </message>
    <message>
        <extracomment>Hint under the deletion setting: files on a write-protected recorder are never deleted.</extracomment>
        <source>A write-protected recorder is never emptied.</source>
        <translation>Un registratore protetto da scrittura non viene mai svuotato.</translation>
    </message>
    <message>
        <source>&amp;Mount recorders that the desktop leaves unmounted</source>
        <translation>&amp;Monta i registratori che il desktop lascia smontati</translation>
    </message>
    <message>
        <source>E&amp;ject the recorder when its download is done</source>
        <translation>Es&amp;pelli il registratore al termine del suo download</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of subfolder settings.</extracomment>
        <source>Subfolders</source>
        <translation>Sottocartelle</translation>
    </message>
    <message>
        <source>&amp;Sort dictations into subfolders named after a keyword</source>
        <translation>Smista &amp;le dettature in sottocartelle in base a una parola chiave</translation>
    </message>
    <message>
        <extracomment>Label of the choice of which keyword of a dictation names its subfolder.</extracomment>
        <source>Subfolder &amp;name:</source>
        <translation>&amp;Nome della sottocartella:</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Author (Keyword1)</source>
        <translation>Autore (Keyword1)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Work type (Keyword2)</source>
        <translation>Tipo di lavoro (Keyword2)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Department (Keyword3)</source>
        <translation>Reparto (Keyword3)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Comment (Keyword4)</source>
        <translation>Commento (Keyword4)</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of notification settings.</extracomment>
        <source>Notifications</source>
        <translation>Notifiche</translation>
    </message>
    <message>
        <source>Show a notification when a download s&amp;tarts</source>
        <translation>Mostra &amp;una notifica all’avvio di un download</translation>
    </message>
    <message>
        <source>Show a s&amp;ummary when a download has finished</source>
        <translation>Mostra un riepilogo &amp;al termine di un download</translation>
    </message>
    <message>
        <extracomment>Instead of Lunvik's own panel, the desktop's notification service shows the notifications.</extracomment>
        <source>Use the desktop's n&amp;otifications</source>
        <translation>Usa le n&amp;otifiche del desktop</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of other settings.</extracomment>
        <source>General</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Start Lunvik when I &amp;log in</source>
        <translation>A&amp;vvia Lunvik all’accesso</translation>
    </message>
    <message>
        <extracomment>Preferences: button that opens the window of the download history (every file downloaded, where it went, what failed).</extracomment>
        <source>Download H&amp;istory…</source>
        <translation>Cronolog&amp;ia dei download…</translation>
    </message>
    <message>
        <extracomment>Preferences: a check box. When on, a dictation the download history knows as downloaded is not copied again.</extracomment>
        <source>Download each dictation onl&amp;y once</source>
        <translation>Scaricare o&amp;gni dettatura una sola volta</translation>
    </message>
    <message>
        <extracomment>Preferences: tooltip of the check box above.</extracomment>
        <source>A dictation downloaded before is not copied again, even when its copy has been moved out of the download folder.</source>
        <translation>Una dettatura già scaricata non viene copiata di nuovo, anche se la sua copia è stata spostata fuori dalla cartella di download.</translation>
    </message>
    <message>
        <extracomment>Preferences: a check box under the deletion one. When on, each copy is read back from the download folder and compared with the recording before the recorder's file is deleted.</extracomment>
        <source>Check each co&amp;py before deleting its original</source>
        <translation>Veri&amp;ficare ogni copia prima di eliminarne l'originale</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <extracomment>Title of the folder chooser opened from the Preferences.</extracomment>
        <source>Choose the Download Folder</source>
        <translation>Scegli la cartella di download</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field while its text is not a full path.</extracomment>
        <source>Type the folder's full path, starting with /</source>
        <translation>Digiti il percorso completo della cartella, che inizia con /</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field.</extracomment>
        <source>This folder does not exist</source>
        <translation>Questa cartella non esiste</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field when the Create button could not make the folder.</extracomment>
        <source>This folder could not be created</source>
        <translation>Impossibile creare questa cartella</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field when the path names a file.</extracomment>
        <source>This is not a folder</source>
        <translation>Questa non è una cartella</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field.</extracomment>
        <source>This folder cannot be written to</source>
        <translation>Impossibile scrivere in questa cartella</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <extracomment>History window: its title.</extracomment>
        <source>Lunvik Download History</source>
        <translation>Cronologia dei download di Lunvik</translation>
    </message>
    <message>
        <extracomment>History window: label before the search field.</extracomment>
        <source>&amp;Search:</source>
        <translation>Ce&amp;rca:</translation>
    </message>
    <message>
        <extracomment>History window: placeholder of the empty search field; what it searches.</extracomment>
        <source>Recorder, dictation, keyword, folder or cause</source>
        <translation>Registratore, dettatura, parola chiave, cartella o causa</translation>
    </message>
    <message>
        <extracomment>History window: label before the choice of the column the table is sorted by.</extracomment>
        <source>Sort &amp;by:</source>
        <translation>&amp;Ordina per:</translation>
    </message>
    <message>
        <extracomment>History window: a check box beside the sort choice; on, the table is sorted the other way round (oldest first, smallest first, Z to A).</extracomment>
        <source>Re&amp;verse order</source>
        <translation>Ordine in&amp;verso</translation>
    </message>
    <message>
        <extracomment>History window: button that shows the selected dictation's copy in the file manager (as do Enter and a double click).</extracomment>
        <source>Show in &amp;Folder</source>
        <translation>Mos&amp;tra nella cartella</translation>
    </message>
    <message>
        <extracomment>History window: button that reads the history again, with the downloads made since the window opened.</extracomment>
        <source>&amp;Refresh</source>
        <translation>&amp;Aggiorna</translation>
    </message>
</context>
<context>
    <name>Metadata</name>
    <message>
        <extracomment>Desktop entry: GenericName, what the program is, in the menu.</extracomment>
        <source>Dictation Downloader</source>
        <translation>Scaricatore di dettature</translation>
    </message>
    <message>
        <extracomment>Desktop entry: Comment, the menu's tooltip.</extracomment>
        <source>Download dictations from a connected recorder</source>
        <translation>Scarica le dettature da un registratore collegato</translation>
    </message>
    <message>
        <extracomment>Desktop entry: Keywords the menu's search finds, each ended by a semicolon; DSS and DS2 stay.</extracomment>
        <source>dictation;recorder;voice;download;DSS;DS2;</source>
        <translation>dettatura;registratore;voce;download;DSS;DS2;</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): the one-line summary.</extracomment>
        <source>Download dictations from a USB dictation recorder</source>
        <translation>Scarica le dettature da un registratore USB</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): first paragraph of the description.</extracomment>
        <source>Lunvik is a small agent in the desktop's tray. Whenever a dictation recorder is plugged in by USB and its storage is mounted, it copies the recorder's dictations (DSS, DS2, MP3 and WAV) into your download folder.</source>
        <translation>Lunvik è un piccolo agente nell'area di notifica del desktop. Ogni volta che un registratore di dettature viene collegato via USB e la sua memoria è montata, copia le dettature del registratore (DSS, DS2, MP3 e WAV) nella cartella di download.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): second paragraph of the description.</extracomment>
        <source>Which files it takes, where it puts them and under which name is decided from the dictation header each file carries: all files, only finished ones, or only those whose first keyword matches a word of yours, optionally sorted into subfolders named after a keyword. A file that is already there is not copied again, and with deletion on, the recorder's files are removed only once their copies are safely on disk.</source>
        <translation>Quali file prendere, dove metterli e con quale nome si decide dall'intestazione di dettatura di ogni file: tutti i file, solo quelli finiti o solo quelli la cui prima parola chiave corrisponde a una parola scelta, eventualmente ordinati in sottocartelle con il nome di una parola chiave. Un file già presente non viene copiato di nuovo e, con l'eliminazione attiva, i file del registratore vengono rimossi solo quando le loro copie sono al sicuro sul disco.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): third paragraph of the description; lunvik-download is a command and stays.</extracomment>
        <source>A translucent panel tells you that a download started, which files failed, and what the job did. The command-line program lunvik-download runs the same download for scripts and headless machines.</source>
        <translation>Un pannello trasparente indica che un download è iniziato, quali file non sono riusciti e che cosa ha fatto il lavoro. Il programma a riga di comando lunvik-download esegue lo stesso download per script e macchine senza schermo.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): caption of a screenshot.</extracomment>
        <source>The panel after a download</source>
        <translation>Il pannello dopo un download</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): caption of a screenshot of the Preferences window.</extracomment>
        <source>The Preferences</source>
        <translation>Le preferenze</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): the notes of the first release.</extracomment>
        <source>First release.</source>
        <translation>Prima versione.</translation>
    </message>
</context>
</TS>
