<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Lunvik</name>
    <message>
        <extracomment>Title of the panel or notification shown when a recorder is connected and its download begins.</extracomment>
        <source>DOWNLOAD_STARTED_TITLE</source>
        <translation>Téléchargement démarré</translation>
    </message>
    <message>
        <extracomment>Body of the start notification. %1: the recorder's name or model.</extracomment>
        <source>DOWNLOAD_STARTED_WITH_DEVICE_@</source>
        <translation>Téléchargement des dictées du dictaphone %1</translation>
    </message>
    <message>
        <extracomment>Shown when deletion after download is on but the recorder is write-protected: no file on it is deleted.</extracomment>
        <source>WARNING_WRITE_PROTECTION_ON</source>
        <translation>Le dictaphone est protégé en écriture : ses fichiers sont conservés.</translation>
    </message>
    <message numerus="yes">
        <extracomment>Progress line of the panel. %1: files done, %2: files found, %3: megabytes copied, %4: megabytes in all.</extracomment>
        <source>PROGRESS_FILES_@d_@d_BYTES_@_@</source>
        <translation>
            <numerusform>%1 sur %2 fichier · %3 sur %4 Mo</numerusform>
            <numerusform>%1 sur %2 fichiers · %3 sur %4 Mo</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Title of the summary shown when a download job has ended.</extracomment>
        <source>DOWNLOAD_FINISHED_TITLE</source>
        <translation>Téléchargement terminé</translation>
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
            <numerusform>%1 ignoré</numerusform>
            <numerusform>%1 ignorés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download. %1: files copied under a new numbered name because theirs was taken.</extracomment>
        <source>DOWNLOAD_FINISHED_RENAMED_@d</source>
        <translation>
            <numerusform>%1 renommé</numerusform>
            <numerusform>%1 renommés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download (and of the tray tooltip). %1: files that failed.</extracomment>
        <source>DOWNLOAD_FINISHED_FAILED_@d</source>
        <translation>
            <numerusform>%1 en échec</numerusform>
            <numerusform>%1 en échec</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download. %1: files skipped because the same dictation is already in the download folder (duplicates).</extracomment>
        <source>DOWNLOAD_FINISHED_DUPLICATES_@d</source>
        <translation>
            <numerusform>%1 déjà présent</numerusform>
            <numerusform>%1 déjà présents</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download (and of the tray tooltip). %1: files copied under their own name (in the tooltip: all new files).</extracomment>
        <source>DOWNLOAD_FINISHED_NEW_@d</source>
        <translation>
            <numerusform>%1 nouveau</numerusform>
            <numerusform>%1 nouveaux</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Title of the panel or notification that lists the files that failed.</extracomment>
        <source>DOWNLOAD_ERROR_TITLE</source>
        <translation>Erreur de téléchargement</translation>
    </message>
    <message numerus="yes">
        <extracomment>Last line of the failure list when it is cut short. %1: how many further failures are not listed.</extracomment>
        <source>DOWNLOAD_ERRORS_MORE_@d</source>
        <translation>
            <numerusform>et %1 autre</numerusform>
            <numerusform>et %1 autres</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Button of the summary notification: opens the download folder in the file manager.</extracomment>
        <source>ACTION_OPEN_FOLDER</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS</source>
        <translation>Le dossier de téléchargement n'existe pas. Choisissez-en un autre dans les Préférences.</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_DOWNLOAD_DISK_REMOVED</source>
        <translation>Le disque du dossier de téléchargement a été retiré. Le téléchargement s'est arrêté ; les fichiers pas encore téléchargés restent sur le dictaphone.</translation>
    </message>
    <message>
        <extracomment>A file that failed. %1: its path on the recorder. The cause may follow after a colon.</extracomment>
        <source>DOWNLOAD_ERROR_COPY_ERROR_@</source>
        <translation>Impossible de télécharger %1</translation>
    </message>
    <message>
        <extracomment>%1: path of a file that was copied but stays on the recorder.</extracomment>
        <source>DOWNLOAD_ERROR_NOT_DELETED_@</source>
        <translation>%1 a été téléchargé, mais n'a pas pu être supprimé du dictaphone</translation>
    </message>
    <message>
        <extracomment>%1: path of a dictation that was copied; its XML side file (the recorder's job data) stays on the recorder.</extracomment>
        <source>DOWNLOAD_ERROR_SIDE_FILE_NOT_DELETED_@</source>
        <translation>%1 a été téléchargé, mais son fichier XML n'a pas pu être supprimé du dictaphone</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_DISK_FULL</source>
        <translation>Le disque du dossier de téléchargement est plein.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NO_PERMISSION_DOWNLOAD_FOLDER</source>
        <translation>Vous n'avez pas l'autorisation d'écrire dans le dossier de téléchargement.</translation>
    </message>
    <message>
        <extracomment>The cause of a file that could not be read, or copied but not deleted, on the recorder: the recorder refuses access.</extracomment>
        <source>DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER</source>
        <translation>Le dictaphone refuse l’accès au fichier.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_READ_ONLY_DOWNLOAD_FOLDER</source>
        <translation>Le dossier de téléchargement est en lecture seule.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_READ_ONLY_RECORDER</source>
        <translation>Le dictaphone est en lecture seule.</translation>
    </message>
    <message>
        <extracomment>Cause of a failed file: the copy, read back from the download folder before the recorder's file was to be deleted, differs from what was read from the recorder.</extracomment>
        <source>DOWNLOAD_CAUSE_COPY_MISMATCH</source>
        <translation>La copie ne correspondait pas à l'enregistrement ; l'original est conservé sur le dictaphone.</translation>
    </message>
    <message>
        <extracomment>Told in place of a download's summary: the recorder's file system could not be flushed after dictations were deleted on it (it was pulled out too early).</extracomment>
        <source>DOWNLOAD_ERROR_RECORDER_NOT_FLUSHED</source>
        <translation>Le dictaphone a été débranché avant que ses modifications soient écrites : des dictées supprimées peuvent y réapparaître</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_RECORDER_REMOVED</source>
        <translation>Le dictaphone a été débranché, ou il n'a pas pu être lu.</translation>
    </message>
    <message>
        <extracomment>The download folder is on a network share (Samba, SSH) whose server cannot be reached now.</extracomment>
        <source>DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE</source>
        <translation>Le dossier réseau est inaccessible : son serveur ne répond pas, ou la connexion avec lui a été perdue.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NAME_NOT_ALLOWED</source>
        <translation>Le nom est trop long ou n'est pas autorisé dans le dossier de téléchargement.</translation>
    </message>
    <message>
        <extracomment>The download folder holds a file of the name and of every numbered variant of it (name-1, name-2, ...).</extracomment>
        <source>DOWNLOAD_CAUSE_NAMES_TAKEN</source>
        <translation>Tous les noms numérotés possibles sont déjà pris dans le dossier de téléchargement.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NOT_A_PLAIN_FILE</source>
        <translation>Ce n'est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <extracomment>EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>DOWNLOAD_CAUSE_EOL_NOT_WRITTEN</source>
        <translation>La copie n'a pas pu être marquée comme terminée (EOL).</translation>
    </message>
    <message>
        <extracomment>The file on the recorder changed while it was copied, so the original was not deleted.</extracomment>
        <source>DOWNLOAD_CAUSE_CHANGED_MEANWHILE</source>
        <translation>Le fichier a changé entre-temps sur le dictaphone et a été conservé.</translation>
    </message>
    <message>
        <extracomment>%1: the operating system's own error text, in English.</extracomment>
        <source>DOWNLOAD_CAUSE_OTHER_@</source>
        <translation>Erreur système : %1</translation>
    </message>
    <message>
        <extracomment>%1: path of a folder of the recorder that could not be listed.</extracomment>
        <source>DOWNLOAD_ERROR_FOLDER_UNREADABLE_@</source>
        <translation>Impossible de lire le dossier %1</translation>
    </message>
    <message numerus="yes">
        <extracomment>Appended to the summary as it is, so it begins with its own separator (&quot;; &quot;, in French &quot; ; &quot;). %1: number of folders that could not be read.</extracomment>
        <source>DOWNLOAD_FINISHED_UNREADABLE_@d</source>
        <translation>
            <numerusform> ; %1 dossier illisible</numerusform>
            <numerusform> ; %1 dossiers illisibles</numerusform>
        </translation>
    </message>
    <message>
        <source>MENU_OPEN_DOWNLOAD_FOLDER</source>
        <translation>Ouvrir le dossier de téléchargement</translation>
    </message>
    <message>
        <source>MENU_DOWNLOAD_NOW</source>
        <translation>Télécharger maintenant</translation>
    </message>
    <message>
        <extracomment>Item of the status menu, enabled while a download runs: ends it after the file being copied.</extracomment>
        <source>MENU_STOP_DOWNLOAD</source>
        <translation>Arrêter le téléchargement</translation>
    </message>
    <message>
        <extracomment>Button of the panel while a download runs: ends it after the file being copied.</extracomment>
        <source>PANEL_STOP</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <extracomment>Name of the notification panel as a screen reader says it.</extracomment>
        <source>PANEL_ACCESSIBLE_NAME</source>
        <translation>Téléchargements Lunvik</translation>
    </message>
    <message>
        <extracomment>What a screen reader says the notification panel does when clicked.</extracomment>
        <source>PANEL_ACCESSIBLE_DESCRIPTION</source>
        <translation>Cliquer pour fermer</translation>
    </message>
    <message>
        <extracomment>Second progress line of the panel and the tooltip. %1: the time left (one of the TIME_LEFT texts), %2: megabytes copied per second.</extracomment>
        <source>PROGRESS_LEFT_@_SPEED_@</source>
        <translation>%1 · %2 Mo/s</translation>
    </message>
    <message>
        <extracomment>Time left of a download, under a minute. %1: seconds.</extracomment>
        <source>TIME_LEFT_SECONDS_@d</source>
        <translation>Environ %1 s restantes</translation>
    </message>
    <message>
        <extracomment>Time left of a download, under an hour. %1: minutes.</extracomment>
        <source>TIME_LEFT_MINUTES_@d</source>
        <translation>Environ %1 min restantes</translation>
    </message>
    <message>
        <extracomment>Time left of a download of an hour or more. %1: hours, %2: minutes.</extracomment>
        <source>TIME_LEFT_HOURS_@d_@d</source>
        <translation>Environ %1 h %2 min restantes</translation>
    </message>
    <message>
        <source>MENU_OPEN_LOG_FOLDER</source>
        <translation>Ouvrir le dossier des journaux</translation>
    </message>
    <message>
        <source>MENU_PREFERENCES</source>
        <translation>Préférences…</translation>
    </message>
    <message>
        <source>MENU_QUIT</source>
        <translation>Quitter Lunvik</translation>
    </message>
    <message>
        <source>MENU_EJECT_@</source>
        <translation>Éjecter %1</translation>
    </message>
    <message>
        <source>EJECT_DONE_TITLE</source>
        <translation>Vous pouvez débrancher le dictaphone maintenant</translation>
    </message>
    <message>
        <source>EJECT_DONE_@</source>
        <translation>%1 est éjecté.</translation>
    </message>
    <message>
        <source>EJECT_FAILED_TITLE</source>
        <translation>Le dictaphone reste monté</translation>
    </message>
    <message>
        <source>EJECT_BUSY_@</source>
        <translation>%1 est utilisé, par exemple par une fenêtre du gestionnaire de fichiers ouverte dessus. Fermez-la et éjectez à nouveau.</translation>
    </message>
    <message>
        <source>EJECT_NOT_AUTHORISED_@</source>
        <translation>Le système ne vous autorise pas à éjecter %1.</translation>
    </message>
    <message>
        <source>EJECT_UNKNOWN_MOUNT_@</source>
        <translation>%1 n'a pas été monté par le service des disques (UDisks2) : démontez-le là où il a été monté.</translation>
    </message>
    <message>
        <source>EJECT_NO_SERVICE_@</source>
        <translation>%1 ne peut pas être éjecté : le service des disques (UDisks2) ne répond pas.</translation>
    </message>
    <message>
        <source>EJECT_JOB_ACTIVE_@</source>
        <translation>%1 ne peut pas être éjecté pendant un téléchargement.</translation>
    </message>
    <message>
        <source>EJECT_NOT_A_RECORDER_@</source>
        <translation>%1 n'est pas un dictaphone dont Lunvik a téléchargé les fichiers : il n'est pas éjecté.</translation>
    </message>
    <message>
        <source>EJECT_FAILED_@_@</source>
        <translation>%1 n'a pas pu être éjecté : %2</translation>
    </message>
    <message>
        <source>TOOLTIP_IDLE</source>
        <translation>Lunvik</translation>
    </message>
    <message>
        <extracomment>Tray tooltip after a job. %1: the time of day the job ended, in the short format of the locale (10:42); %2: the new files, as DOWNLOAD_FINISHED_NEW_@d tells them ("3 new"); %3: the failed files, as DOWNLOAD_FINISHED_FAILED_@d tells them.</extracomment>
        <source>TOOLTIP_LAST_DOWNLOAD_@_@d_@d</source>
        <translation>Dernier téléchargement à %1 : %2, %3</translation>
    </message>
    <message numerus="yes">
        <source>TOOLTIP_DOWNLOADING_@d_@d</source>
        <translation>
            <numerusform>Téléchargement : %1 sur %2 fichier</numerusform>
            <numerusform>Téléchargement : %1 sur %2 fichiers</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Command line of lunvik and lunvik-download, after the program name and a colon. %1: the option as typed.</extracomment>
        <source>USAGE_UNKNOWN_OPTION_@</source>
        <translation>option inconnue « %1 »</translation>
    </message>
    <message>
        <extracomment>Command line, after the program name. %1: an option given as --option=value that takes no value.</extracomment>
        <source>USAGE_OPTION_TAKES_NO_VALUE_@</source>
        <translation>l'option « %1 » ne prend pas de valeur</translation>
    </message>
    <message>
        <source>CLI_USAGE_EJECT_CHANGES_@</source>
        <translation>--eject ne peut pas être utilisé avec %1, qui ne modifie rien</translation>
    </message>
    <message>
        <extracomment>Command line, after the program name. %1: an option given last with no value after it.</extracomment>
        <source>USAGE_OPTION_NEEDS_VALUE_@</source>
        <translation>l'option « %1 » nécessite une valeur</translation>
    </message>
    <message>
        <extracomment>Line after a command-line usage error. %1: the program name (lunvik or lunvik-download); --help stays as it is.</extracomment>
        <source>USAGE_TRY_HELP_@</source>
        <translation>Saisissez « %1 --help » pour plus d'informations.</translation>
    </message>
    <message>
        <extracomment>The whole --help text of the command-line downloader lunvik-download. Translate only the prose: option names (--to, -h, ...), their value names (DIR, MODE, TEXT, N, SOURCE, REASON), the values all, eol, keyword and none, the setting names in parentheses, the JSON keys and the program name stay as they are. Keep every line within 79 columns and the option descriptions in their column.</extracomment>
        <source>CLI_USAGE</source>
        <translation>Utilisation : lunvik-download [OPTIONS] SOURCE...
  ou : lunvik-download --history [--json] [--since DATE] [--limit N]
Télécharge les dictées de chaque dossier SOURCE (le volume d'un dictaphone ou
son dossier de dictées) dans le dossier de téléchargement, comme le fait
l'agent lorsqu'un dictaphone est branché. Les options remplacent les
paramètres pour cette exécution seulement.

  --to DIR              dossier de téléchargement (paramètre downloadFolder)
  --mode MODE           all, eol ou keyword (paramètre automaticDownloadMode)
  --keyword TEXT        Keyword1 attendu en mode keyword
                        (paramètre keyword1Match)
  --subfolders N        sous-dossiers selon le Keyword N (1 à 4), ou none
                        (paramètres createKeywordSubfolders et
                        keywordForSubfolderCreation)
  --delete              supprimer les originaux et leurs fichiers annexes
                        après un téléchargement réussi
  --no-verify           avec --delete : ne pas relire chaque copie pour la
                        comparer à l'enregistrement avant de supprimer son
                        original (réglage verifyCopiesBeforeDeleting)
  --eject               après l'exécution, éjecter le dictaphone de chaque
                        SOURCE (démontage, mise hors tension) pour pouvoir le
                        débrancher
  --json                afficher le résultat sous la forme d'un objet JSON sur
                        la sortie standard :
                        {"copied":N,"duplicates":N,"errors":N,"renamed":N,
                        "skipped":N,"unreadable":N}, avec "error":"REASON"
                        quand l'exécution a échoué dans son ensemble
  --quiet               ne pas afficher la progression
  -n, --dry-run         traiter chaque fichier comme une exécution réelle et
                        afficher ce qui se passerait (avec --json, sur la
                        sortie d'erreur), sans rien modifier ; les comptes et
                        le JSON sont ceux d'une exécution réelle
  --list                afficher ce qu'indique l'en-tête de chaque dictée,
                        sans rien copier ; avec --json, un objet JSON par ligne
  --once                télécharger chaque dictée une seule fois : une dictée
                        que l'historique des téléchargements connaît comme
                        téléchargée n'est pas recopiée, même si sa copie n'est
                        plus dans le dossier de téléchargement
                        (réglage downloadEachDictationOnce)
  --history             afficher l'historique des téléchargements, le plus
                        récent d'abord, sans rien télécharger ; avec --json,
                        un objet JSON par ligne
  --since DATE          avec --history : seulement les lignes à partir de DATE
                        (YYYY-MM-DD, ou YYYY-MM-DD HH:MM)
  --limit N             avec --history : au plus N lignes
  -h, --help            afficher cette aide et quitter
  --version             afficher la version et quitter

Code de sortie : 0 si aucun fichier n'a échoué, 1 si un fichier, un dossier ou
l'exécution a échoué, 2 en cas de mauvaise utilisation.
</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name: --to was given an empty folder. --to stays as it is.</extracomment>
        <source>CLI_USAGE_TO_NEEDS_FOLDER</source>
        <translation>l'option « --to » nécessite un dossier</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --mode; all, eol and keyword are the values to type and stay as they are.</extracomment>
        <source>CLI_USAGE_BAD_MODE_@</source>
        <translation>mode « %1 » invalide (utilisez all, eol ou keyword)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --subfolders; none is a value to type and stays as it is.</extracomment>
        <source>CLI_USAGE_BAD_SUBFOLDERS_@</source>
        <translation>valeur « %1 » invalide pour les sous-dossiers (utilisez 1, 2, 3, 4 ou none)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. SOURCE is the name of the argument in the --help text and stays as it is.</extracomment>
        <source>CLI_USAGE_NO_SOURCE</source>
        <translation>aucun dossier SOURCE indiqué</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the number stored in the settings. The option and its values stay as they are.</extracomment>
        <source>CLI_UNKNOWN_DOWNLOAD_MODE_@d</source>
        <translation>le mode de téléchargement %1 des paramètres est inconnu ; choisissez-en un avec --mode all|eol|keyword</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: a SOURCE path given on the command line.</extracomment>
        <source>CLI_SOURCE_NOT_A_FOLDER_@</source>
        <translation>la source %1 n'est pas un dossier</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: a SOURCE path given on the command line.</extracomment>
        <source>CLI_SOURCE_MISSING_@</source>
        <translation>la source %1 n'existe pas</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. "the Preferences" is the agent's Preferences window; --to stays as it is.</extracomment>
        <source>CLI_NO_DOWNLOAD_FOLDER</source>
        <translation>aucun dossier de téléchargement n'est défini (définissez-le avec --to ou dans les Préférences)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_NOT_A_FOLDER_@</source>
        <translation>le dossier de téléchargement %1 n'est pas un dossier (définissez-le avec --to ou dans les Préférences)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path, on a network share (Samba, SSH) whose server cannot be reached now.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_UNREACHABLE_@</source>
        <translation>le dossier de téléchargement %1 est sur un partage réseau inaccessible : son serveur ne répond pas, ou la connexion avec lui a été perdue</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_MISSING_@</source>
        <translation>le dossier de téléchargement %1 n'existe pas (définissez-le avec --to ou dans les Préférences)</translation>
    </message>
    <message>
        <extracomment>lunvik-download in keyword mode, after its name. %1: the text matched against each dictation's Keyword1 (a field of the dictation), taken from the user's settings.</extracomment>
        <source>CLI_MATCHING_STORED_KEYWORD_@</source>
        <translation>Keyword1 attendu : « %1 », tel qu'enregistré dans les paramètres (définissez-le avec --keyword ou dans les Préférences)</translation>
    </message>
    <message>
        <extracomment>lunvik-download in keyword mode, after its name. %1: the text matched against each dictation's Keyword1, the settings' default as the user never set one.</extracomment>
        <source>CLI_MATCHING_DEFAULT_KEYWORD_@</source>
        <translation>Keyword1 attendu : « %1 », valeur par défaut des paramètres (définissez-le avec --keyword ou dans les Préférences)</translation>
    </message>
    <message>
        <extracomment>lunvik-download with --delete, after its name. %1: the write-protected sources, separated by commas.</extracomment>
        <source>CLI_WRITE_PROTECTED_NO_DELETION_@</source>
        <translation>protection en écriture : %1 : aucun fichier n'est supprimé lors de cette exécution</translation>
    </message>
    <message>
        <extracomment>A failed file on the command line. %1: the failure (e.g. "Could not download X"), %2: its cause. Change only the punctuation your language uses here.</extracomment>
        <source>DOWNLOAD_FAILURE_WITH_CAUSE_@_@</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: what a run would do. %1: the file on the recorder, %2: its path in the download folder.</extracomment>
        <source>PLAN_COPY_@_@</source>
        <translation>copierait %1 vers %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run --delete. %1: the file on the recorder, %2: its path in the download folder.</extracomment>
        <source>PLAN_COPY_AND_DELETE_@_@</source>
        <translation>copierait %1 vers %2, puis supprimerait l'original</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: the file would get a new numbered name since its own is taken. %1: the file on the recorder, %2: the new path.</extracomment>
        <source>PLAN_COPY_RENAMED_@_@</source>
        <translation>copierait %1 vers %2 (le nom est déjà pris)</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run --delete, the file would get a new numbered name. %1: the file on the recorder, %2: the new path.</extracomment>
        <source>PLAN_COPY_RENAMED_AND_DELETE_@_@</source>
        <translation>copierait %1 vers %2 (le nom est déjà pris), puis supprimerait l'original</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: the same dictation is already in the download folder (a duplicate) and would not be copied. %1: the file on the recorder, %2: the copy already there.</extracomment>
        <source>PLAN_ALREADY_THERE_@_@</source>
        <translation>déjà présent : %1 sous le nom %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run in keyword mode. %1: the file on the recorder; Keyword1 is a field of the dictation.</extracomment>
        <source>PLAN_SKIP_KEYWORD_MISMATCH_@</source>
        <translation>ignorerait %1 : son Keyword1 ne correspond pas</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run in EOL mode. %1: the file on the recorder; EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>PLAN_SKIP_NOT_FINISHED_@</source>
        <translation>ignorerait %1 : non terminé (pas de marque EOL)</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list, after its name. %1: the path of a link, folder or device named like a dictation.</extracomment>
        <source>LIST_NOT_A_PLAIN_FILE_@</source>
        <translation>%1 : n'est pas un fichier ordinaire</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the file format (DSS, DS2, MP3, WAV). Headings are in capitals, one word.</extracomment>
        <source>LIST_HEADING_KIND</source>
        <translation>TYPE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, whether the dictation was recorded on a Norvane recorder (yes or no). Norvane is a brand name.</extracomment>
        <source>LIST_HEADING_NORVANE</source>
        <translation>NORVANE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the licence number in the dictation's header.</extracomment>
        <source>LIST_HEADING_LICENCE</source>
        <translation>LICENCE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, whether the dictation is marked finished (EOL, end of letter).</extracomment>
        <source>LIST_HEADING_EOL</source>
        <translation>EOL</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the size in bytes.</extracomment>
        <source>LIST_HEADING_SIZE</source>
        <translation>TAILLE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the date and time of the last change.</extracomment>
        <source>LIST_HEADING_MODIFIED</source>
        <translation>MODIFIÉ</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading of the dictation's keyword fields. %1: the keyword's number, 1 to 5; no space before it.</extracomment>
        <source>LIST_HEADING_KEYWORD_@d</source>
        <translation>KEYWORD%1</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the path of the dictation.</extracomment>
        <source>LIST_HEADING_NAME</source>
        <translation>NOM</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: a cell of the NORVANE and EOL columns.</extracomment>
        <source>LIST_YES</source>
        <translation>oui</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: a cell of the NORVANE and EOL columns.</extracomment>
        <source>LIST_NO</source>
        <translation>non</translation>
    </message>
    <message>
        <extracomment>The whole --help text of the agent lunvik. Translate only the prose: option names (--to, -h, ...), their value names (DIR, MODE, TEXT, N, SOURCE, REASON), the values all, eol, keyword and none, the setting names in parentheses, the JSON keys and the program name stay as they are. Keep every line within 79 columns and the option descriptions in their column.</extracomment>
        <source>AGENT_USAGE</source>
        <translation>Utilisation : lunvik [OPTION]
Lance l'agent de téléchargement : il attend dans la zone de notification (ou,
sans affichage graphique, écrit ses notifications) et télécharge les dictées
d'un dictaphone chaque fois qu'un dictaphone est branché.
Un second lancement affiche les préférences de l'agent déjà en cours.

  --quit       demander à l'agent en cours de s'arrêter, puis quitter
  -h, --help   afficher cette aide et quitter
  --version    afficher la version et quitter

Code de sortie : 0 en cas de succès, 1 si --quit ne trouve aucun agent,
2 en cas de mauvaise utilisation.
</translation>
    </message>
    <message>
        <extracomment>lunvik (the agent), after its name: it takes no arguments but its options. %1: the argument as typed.</extracomment>
        <source>AGENT_USAGE_UNEXPECTED_ARGUMENT_@</source>
        <translation>argument inattendu « %1 »</translation>
    </message>
    <message>
        <extracomment>lunvik --quit, after its name: there was no running agent to ask to quit.</extracomment>
        <source>AGENT_NOT_RUNNING</source>
        <translation>aucun agent n'est en cours d'exécution</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --since. YYYY-MM-DD and HH:MM show the forms to type and stay as they are.</extracomment>
        <source>CLI_USAGE_BAD_DATE_@</source>
        <translation>date '%1' incorrecte (utiliser YYYY-MM-DD ou YYYY-MM-DD HH:MM)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --limit, which must be a whole number above 0.</extracomment>
        <source>CLI_USAGE_BAD_LIMIT_@</source>
        <translation>limite '%1' incorrecte (utiliser un nombre entier supérieur à 0)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name: --history was given a SOURCE folder too. --history and SOURCE stay as they are.</extracomment>
        <source>CLI_USAGE_HISTORY_TAKES_NO_SOURCE</source>
        <translation>--history ne prend pas de SOURCE</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: --since or --limit, given without --history. Option names stay as they are.</extracomment>
        <source>CLI_USAGE_ONLY_WITH_HISTORY_@</source>
        <translation>%1 ne s'utilise qu'avec --history</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run with --once: the download history knows the dictation as downloaded before; it would not be copied again. %1: the file on the recorder, %2: the date and time of that download, %3: where its copy went then.</extracomment>
        <source>PLAN_ALREADY_DOWNLOADED_@_@_@</source>
        <translation>déjà téléchargé : %1 le %2 vers %3</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run with --once and --delete: as the text before, and its copy is still there as it was made, so the original on the recorder would be deleted. %1: the file on the recorder, %2: the date and time of that download, %3: where its copy went then.</extracomment>
        <source>PLAN_ALREADY_DOWNLOADED_AND_DELETE_@_@_@</source>
        <translation>déjà téléchargé : %1 le %2 vers %3 ; supprimerait l'original</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the date and time a job decided on the file. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_WHEN</source>
        <translation>QUAND</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the recorder's name. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_RECORDER</source>
        <translation>DICTAPHONE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, what happened to the file (copied, failed, ...). Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_OUTCOME</source>
        <translation>RÉSULTAT</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the dictation's path on the recorder. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_DICTATION</source>
        <translation>DICTÉE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, where the copy went, or why the file failed. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_WHERE</source>
        <translation>OÙ</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file copied under its own name. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_COPIED</source>
        <translation>copié</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file copied under a numbered name, since another file had its name. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_RENAMED</source>
        <translation>renommé</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file not copied since it was there already. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_DUPLICATE</source>
        <translation>doublon</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file the download mode left out. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_SKIPPED</source>
        <translation>ignoré</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file whose download failed. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_FAILED</source>
        <translation>échec</translation>
    </message>
    <message>
        <extracomment>Title of the notification that tells that the download history cannot be used.</extracomment>
        <source>HISTORY_WARNING_TITLE</source>
        <translation>Historique des téléchargements</translation>
    </message>
    <message>
        <extracomment>The download history file was damaged. %1: its path, %2: the path it was moved to. Downloads go on.</extracomment>
        <source>HISTORY_PROBLEM_MOVED_ASIDE_@_@</source>
        <translation>L'historique des téléchargements %1 était endommagé : il a été déplacé vers %2 et un nouveau a été commencé.</translation>
    </message>
    <message>
        <extracomment>The download history file is damaged and could not be moved aside. %1: its path. Downloads go on without it.</extracomment>
        <source>HISTORY_PROBLEM_CORRUPT_@</source>
        <translation>L'historique des téléchargements %1 est endommagé et n'a pas pu être mis de côté : téléchargement sans historique.</translation>
    </message>
    <message>
        <extracomment>The download history file was written by a newer version of Lunvik and is left as it is. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_NEWER_@</source>
        <translation>L'historique des téléchargements %1 a été écrit par une version plus récente de Lunvik : il est laissé tel quel, et le téléchargement continue sans lui.</translation>
    </message>
    <message>
        <extracomment>Another program keeps the download history file locked. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_LOCKED_@</source>
        <translation>L'historique des téléchargements %1 est bloqué par un autre programme : téléchargement sans historique.</translation>
    </message>
    <message>
        <extracomment>The download history file or its folder cannot be written (read-only). %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_UNWRITABLE_@</source>
        <translation>L'historique des téléchargements %1 ne peut pas être écrit : téléchargement sans historique.</translation>
    </message>
    <message>
        <extracomment>The disk of the download history file is full. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_FULL_@</source>
        <translation>Le disque de l'historique des téléchargements %1 est plein : téléchargement sans historique.</translation>
    </message>
    <message>
        <extracomment>A symbolic link stands where the download history file (or one of its side files) should be; it is not followed. %1: the link's path.</extracomment>
        <source>HISTORY_PROBLEM_LINK_@</source>
        <translation>Un lien symbolique occupe la place de l'historique des téléchargements %1 : il n'est pas suivi, et le téléchargement continue sans historique.</translation>
    </message>
    <message>
        <extracomment>The download history file cannot be used for another reason. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_FAILED_@</source>
        <translation>L'historique des téléchargements %1 est inutilisable : téléchargement sans historique.</translation>
    </message>
    <message>
        <extracomment>Tray menu: submenu with the last dictations downloaded; a click on one shows it in its folder.</extracomment>
        <source>MENU_RECENT_DOWNLOADS</source>
        <translation>Téléchargements récents</translation>
    </message>
    <message>
        <extracomment>Tray menu: the greyed line of the Recent Downloads submenu while nothing has been downloaded.</extracomment>
        <source>MENU_RECENT_DOWNLOADS_NONE</source>
        <translation>Aucune dictée téléchargée pour l'instant</translation>
    </message>
    <message>
        <extracomment>Tray menu: one line of the Recent Downloads submenu. %1: the copy's file name, %2: the date and time it was downloaded.</extracomment>
        <source>MENU_RECENT_DOWNLOAD_@_@</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <extracomment>Tray menu: opens the window of the download history (every file downloaded, where it went, what failed).</extracomment>
        <source>MENU_DOWNLOAD_HISTORY</source>
        <translation>Historique des téléchargements…</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the date and time the file was downloaded.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_WHEN</source>
        <translation>Date</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the recorder the file came from.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_RECORDER</source>
        <translation>Dictaphone</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the dictation's path on the recorder.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_DICTATION</source>
        <translation>Dictée</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the dictation's first keyword; Keyword1 is the field's name on the recorder and stays.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_KEYWORD1</source>
        <translation>Keyword1</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the file's size.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_SIZE</source>
        <translation>Taille</translation>
    </message>
    <message>
        <extracomment>History window: column heading, what happened to the file (copied, failed and why, ...).</extracomment>
        <source>HISTORY_WINDOW_COLUMN_OUTCOME</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the path of the file's copy.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_WHERE</source>
        <translation>Copié vers</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file copied under its own name.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_COPIED</source>
        <translation>Copié</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file copied under a numbered name, since another file had its name.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_RENAMED</source>
        <translation>Copié sous un nom numéroté</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file not copied since it was in the download folder already, or downloaded before.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_DUPLICATE</source>
        <translation>Déjà téléchargé</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file the download mode left on the recorder (not finished, or its Keyword1 did not match).</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_SKIPPED</source>
        <translation>Ignoré</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file whose download failed, where the cause is not known.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_FAILED</source>
        <translation>Échec</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file whose download failed. %1: why, as the panel told it then.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_FAILED_@</source>
        <translation>Échec : %1</translation>
    </message>
    <message numerus="yes">
        <extracomment>History window: under the table, how many files the history holds. %1: their number.</extracomment>
        <source>HISTORY_WINDOW_FILES_@d</source>
        <translation>
            <numerusform>%1 fichier</numerusform>
            <numerusform>%1 fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>History window: under the table while a search is typed, how many files it found. %1: their number.</extracomment>
        <source>HISTORY_WINDOW_MATCHING_@d</source>
        <translation>
            <numerusform>%1 fichier trouvé</numerusform>
            <numerusform>%1 fichiers trouvés</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>History window: under the table, after the count, when files were downloaded since the table was read. Refresh is the name of the window's button.</extracomment>
        <source>HISTORY_WINDOW_NEW_DOWNLOADS</source>
        <translation>Nouveaux téléchargements : Actualiser les affiche</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the history cannot be opened for a reason not known.</extracomment>
        <source>HISTORY_WINDOW_UNAVAILABLE</source>
        <translation>L'historique des téléchargements ne peut pas être lu</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the user asks to see the copy of a file that failed or was skipped.</extracomment>
        <source>HISTORY_WINDOW_NO_COPY</source>
        <translation>Ce fichier n'a pas été copié : il n'y a pas de copie à afficher</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the copy asked for has been moved or deleted since. %1: the folder shown instead.</extracomment>
        <source>HISTORY_WINDOW_COPY_GONE_@</source>
        <translation>La copie n'est plus là : son dossier %1 est affiché</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when neither the desktop's file manager nor its folder opener could be reached. xdg-open is a program's name and stays.</extracomment>
        <source>HISTORY_WINDOW_NOT_SHOWN</source>
        <translation>Ni un gestionnaire de fichiers ni xdg-open n'a pu afficher la copie</translation>
    </message>
    <message>
        <extracomment>lunvik started without a display, after its name, on standard error. Ctrl+C (the keys as your keyboard names them) and lunvik --quit stay commands.</extracomment>
        <source>AGENT_HEADLESS</source>
        <translation>fonctionne sans affichage : les dictées sont téléchargées des dictaphones dès leur connexion, et les notifications sont écrites sur la sortie standard ; arrêtez-le avec Ctrl+C ou lunvik --quit</translation>
    </message>
    <message>
        <extracomment>lunvik on a Wayland desktop without Qt's Wayland plugin, after its name, on standard error; it then runs as without a display. qt6-wayland is the package's name and stays.</extracomment>
        <source>AGENT_NO_WAYLAND_PLUGIN</source>
        <translation>Qt ne peut pas afficher de fenêtres sur ce bureau Wayland : installez le paquet qt6-wayland (ou ouvrez une session X11)</translation>
    </message>
</context>
<context>
    <name>PreferencesWindowController</name>
    <message>
        <source>Lunvik Preferences</source>
        <translation>Préférences de Lunvik</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of download settings (a noun, not a button).</extracomment>
        <source>Download</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <extracomment>Preferences: label before the choice of which dictations are downloaded.</extracomment>
        <source>&amp;When a recorder connects:</source>
        <translation>&amp;Lorsqu'un dictaphone est branché :</translation>
    </message>
    <message>
        <source>Download all dictations</source>
        <translation>Télécharger toutes les dictées</translation>
    </message>
    <message>
        <extracomment>EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>Download finished dictations (EOL) only</source>
        <translation>Télécharger seulement les dictées terminées (EOL)</translation>
    </message>
    <message>
        <extracomment>Keyword1 is the first keyword field of a dictation, named so on the recorder.</extracomment>
        <source>Download dictations whose Keyword1 matches</source>
        <translation>Télécharger les dictées dont le Keyword1 correspond</translation>
    </message>
    <message>
        <extracomment>Label of the field holding the text Keyword1 must match.</extracomment>
        <source>&amp;Keyword1 to match:</source>
        <translation>&amp;Keyword1 attendu :</translation>
    </message>
    <message>
        <extracomment>Placeholder shown in the empty Keyword1 field: how the text is compared.</extracomment>
        <source>Letter case is ignored; spaces count.</source>
        <translation>Majuscules et minuscules confondues ; les espaces comptent.</translation>
    </message>
    <message>
        <source>&amp;Download folder:</source>
        <translation>&amp;Dossier de téléchargement :</translation>
    </message>
    <message>
        <extracomment>Placeholder shown in the empty download folder field.</extracomment>
        <source>Type a folder's full path, or choose one.</source>
        <translation>Saisissez le chemin complet d'un dossier, ou choisissez-en un.</translation>
    </message>
    <message>
        <extracomment>Button beside the download folder field; opens the folder chooser.</extracomment>
        <source>C&amp;hoose…</source>
        <translation>&amp;Choisir…</translation>
    </message>
    <message>
        <extracomment>Button beside the download folder's problem, shown while the folder does not exist. The letter after &amp; is its shortcut with Alt.</extracomment>
        <source>C&amp;reate</source>
        <translation>C&amp;réer</translation>
    </message>
    <message>
        <extracomment>Tooltip of the Create button.</extracomment>
        <source>Create this folder</source>
        <translation>Créer ce dossier</translation>
    </message>
    <message>
        <source>D&amp;elete the dictations on the recorder once downloaded</source>
        <translation>&amp;Supprimer les dictées du dictaphone une fois téléchargées</translation>
    </message>
    <message>
        <extracomment>Hint under the deletion setting: files on a write-protected recorder are never deleted.</extracomment>
        <source>A write-protected recorder is never emptied.</source>
        <translation>Un dictaphone protégé en écriture n'est jamais vidé.</translation>
    </message>
    <message>
        <source>&amp;Mount recorders that the desktop leaves unmounted</source>
        <translation>&amp;Monter les dictaphones que le bureau ne monte pas</translation>
    </message>
    <message>
        <source>E&amp;ject the recorder when its download is done</source>
        <translation>É&amp;jecter le dictaphone une fois son téléchargement terminé</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of subfolder settings.</extracomment>
        <source>Subfolders</source>
        <translation>Sous-dossiers</translation>
    </message>
    <message>
        <source>&amp;Sort dictations into subfolders named after a keyword</source>
        <translation>Classer les dictées dans des sous-dossiers &amp;nommés d'après un mot-clé</translation>
    </message>
    <message>
        <extracomment>Label of the choice of which keyword of a dictation names its subfolder.</extracomment>
        <source>Subfolder &amp;name:</source>
        <translation>N&amp;om du sous-dossier :</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Author (Keyword1)</source>
        <translation>Auteur (Keyword1)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Work type (Keyword2)</source>
        <translation>Type de travail (Keyword2)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Department (Keyword3)</source>
        <translation>Service (Keyword3)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Comment (Keyword4)</source>
        <translation>Commentaire (Keyword4)</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of notification settings.</extracomment>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Show a notification when a download s&amp;tarts</source>
        <translation>&amp;Afficher une notification au début du téléchargement</translation>
    </message>
    <message>
        <source>Show a s&amp;ummary when a download has finished</source>
        <translation>Afficher &amp;un résumé à la fin du téléchargement</translation>
    </message>
    <message>
        <extracomment>Instead of Lunvik's own panel, the desktop's notification service shows the notifications.</extracomment>
        <source>Use the desktop's n&amp;otifications</source>
        <translation>Utiliser les notifications du &amp;bureau</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of other settings.</extracomment>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Start Lunvik when I &amp;log in</source>
        <translation>Lanc&amp;er Lunvik à l'ouverture de la session</translation>
    </message>
    <message>
        <extracomment>Preferences: button that opens the window of the download history (every file downloaded, where it went, what failed).</extracomment>
        <source>Download H&amp;istory…</source>
        <translation>&amp;Historique des téléchargements…</translation>
    </message>
    <message>
        <extracomment>Preferences: a check box. When on, a dictation the download history knows as downloaded is not copied again.</extracomment>
        <source>Download each dictation onl&amp;y once</source>
        <translation>Télécharger cha&amp;que dictée une seule fois</translation>
    </message>
    <message>
        <extracomment>Preferences: tooltip of the check box above.</extracomment>
        <source>A dictation downloaded before is not copied again, even when its copy has been moved out of the download folder.</source>
        <translation>Une dictée déjà téléchargée n'est pas recopiée, même si sa copie a été déplacée hors du dossier de téléchargement.</translation>
    </message>
    <message>
        <extracomment>Preferences: a check box under the deletion one. When on, each copy is read back from the download folder and compared with the recording before the recorder's file is deleted.</extracomment>
        <source>Check each co&amp;py before deleting its original</source>
        <translation>Vérifier chaque co&amp;pie avant de supprimer son original</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <extracomment>Title of the folder chooser opened from the Preferences.</extracomment>
        <source>Choose the Download Folder</source>
        <translation>Choisir le dossier de téléchargement</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field while its text is not a full path.</extracomment>
        <source>Type the folder's full path, starting with /</source>
        <translation>Saisissez le chemin complet du dossier, commençant par /</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field.</extracomment>
        <source>This folder does not exist</source>
        <translation>Ce dossier n'existe pas</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field when the Create button could not make the folder.</extracomment>
        <source>This folder could not be created</source>
        <translation>Ce dossier n'a pas pu être créé</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field when the path names a file.</extracomment>
        <source>This is not a folder</source>
        <translation>Ce n'est pas un dossier</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field.</extracomment>
        <source>This folder cannot be written to</source>
        <translation>Ce dossier n'est pas accessible en écriture</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <extracomment>History window: its title.</extracomment>
        <source>Lunvik Download History</source>
        <translation>Historique des téléchargements de Lunvik</translation>
    </message>
    <message>
        <extracomment>History window: label before the search field.</extracomment>
        <source>&amp;Search:</source>
        <translation>&amp;Rechercher :</translation>
    </message>
    <message>
        <extracomment>History window: placeholder of the empty search field; what it searches.</extracomment>
        <source>Recorder, dictation, keyword, folder or cause</source>
        <translation>Dictaphone, dictée, mot-clé, dossier ou cause</translation>
    </message>
    <message>
        <extracomment>History window: label before the choice of the column the table is sorted by.</extracomment>
        <source>Sort &amp;by:</source>
        <translation>&amp;Trier par :</translation>
    </message>
    <message>
        <extracomment>History window: a check box beside the sort choice; on, the table is sorted the other way round (oldest first, smallest first, Z to A).</extracomment>
        <source>Re&amp;verse order</source>
        <translation>Ordre &amp;inverse</translation>
    </message>
    <message>
        <extracomment>History window: button that shows the selected dictation's copy in the file manager (as do Enter and a double click).</extracomment>
        <source>Show in &amp;Folder</source>
        <translation>Afficher dans le &amp;dossier</translation>
    </message>
    <message>
        <extracomment>History window: button that reads the history again, with the downloads made since the window opened.</extracomment>
        <source>&amp;Refresh</source>
        <translation>&amp;Actualiser</translation>
    </message>
</context>
<context>
    <name>Metadata</name>
    <message>
        <extracomment>Desktop entry: GenericName, what the program is, in the menu.</extracomment>
        <source>Dictation Downloader</source>
        <translation>Téléchargeur de dictées</translation>
    </message>
    <message>
        <extracomment>Desktop entry: Comment, the menu's tooltip.</extracomment>
        <source>Download dictations from a connected recorder</source>
        <translation>Télécharger les dictées d'un dictaphone connecté</translation>
    </message>
    <message>
        <extracomment>Desktop entry: Keywords the menu's search finds, each ended by a semicolon; DSS and DS2 stay.</extracomment>
        <source>dictation;recorder;voice;download;DSS;DS2;</source>
        <translation>dictée;dictaphone;voix;téléchargement;DSS;DS2;</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): the one-line summary.</extracomment>
        <source>Download dictations from a USB dictation recorder</source>
        <translation>Télécharger les dictées d'un dictaphone USB</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): first paragraph of the description.</extracomment>
        <source>Lunvik is a small agent in the desktop's tray. Whenever a dictation recorder is plugged in by USB and its storage is mounted, it copies the recorder's dictations (DSS, DS2, MP3 and WAV) into your download folder.</source>
        <translation>Lunvik est un petit agent dans la zone de notification du bureau. Dès qu'un dictaphone est branché en USB et que sa mémoire est montée, il copie les dictées du dictaphone (DSS, DS2, MP3 et WAV) dans votre dossier de téléchargement.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): second paragraph of the description.</extracomment>
        <source>Which files it takes, where it puts them and under which name is decided from the dictation header each file carries: all files, only finished ones, or only those whose first keyword matches a word of yours, optionally sorted into subfolders named after a keyword. A file that is already there is not copied again, and with deletion on, the recorder's files are removed only once their copies are safely on disk.</source>
        <translation>Les fichiers qu'il prend, l'endroit où il les place et leur nom sont décidés d'après l'en-tête de dictée de chaque fichier : tous les fichiers, seulement les dictées terminées, ou seulement celles dont le premier mot-clé correspond à un mot choisi, éventuellement rangées dans des sous-dossiers nommés d'après un mot-clé. Un fichier déjà présent n'est pas copié une seconde fois et, avec la suppression activée, les fichiers du dictaphone ne sont effacés qu'une fois leurs copies en sécurité sur le disque.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): third paragraph of the description; lunvik-download is a command and stays.</extracomment>
        <source>A translucent panel tells you that a download started, which files failed, and what the job did. The command-line program lunvik-download runs the same download for scripts and headless machines.</source>
        <translation>Un panneau translucide vous indique qu'un téléchargement a commencé, quels fichiers ont échoué et ce que la tâche a fait. Le programme en ligne de commande lunvik-download effectue le même téléchargement pour les scripts et les machines sans affichage.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): caption of a screenshot.</extracomment>
        <source>The panel after a download</source>
        <translation>Le panneau après un téléchargement</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): caption of a screenshot of the Preferences window.</extracomment>
        <source>The Preferences</source>
        <translation>Les préférences</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): the notes of the first release.</extracomment>
        <source>First release.</source>
        <translation>Première version.</translation>
    </message>
</context>
</TS>
