<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Lunvik</name>
    <message>
        <extracomment>Title of the panel or notification shown when a recorder is connected and its download begins.</extracomment>
        <source>DOWNLOAD_STARTED_TITLE</source>
        <translation>Descarga iniciada</translation>
    </message>
    <message>
        <extracomment>Body of the start notification. %1: the recorder's name or model.</extracomment>
        <source>DOWNLOAD_STARTED_WITH_DEVICE_@</source>
        <translation>Descargando dictados de la grabadora %1</translation>
    </message>
    <message>
        <extracomment>Shown when deletion after download is on but the recorder is write-protected: no file on it is deleted.</extracomment>
        <source>WARNING_WRITE_PROTECTION_ON</source>
        <translation>La grabadora está protegida contra escritura: se conservan sus archivos.</translation>
    </message>
    <message numerus="yes">
        <extracomment>Progress line of the panel. %1: files done, %2: files found, %3: megabytes copied, %4: megabytes in all.</extracomment>
        <source>PROGRESS_FILES_@d_@d_BYTES_@_@</source>
        <translation>
            <numerusform>%1 de %2 archivo · %3 de %4 MB</numerusform>
            <numerusform>%1 de %2 archivos · %3 de %4 MB</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Title of the summary shown when a download job has ended.</extracomment>
        <source>DOWNLOAD_FINISHED_TITLE</source>
        <translation>Descarga finalizada</translation>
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
            <numerusform>%1 omitido</numerusform>
            <numerusform>%1 omitidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download. %1: files copied under a new numbered name because theirs was taken.</extracomment>
        <source>DOWNLOAD_FINISHED_RENAMED_@d</source>
        <translation>
            <numerusform>%1 renombrado</numerusform>
            <numerusform>%1 renombrados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download (and of the tray tooltip). %1: files that failed.</extracomment>
        <source>DOWNLOAD_FINISHED_FAILED_@d</source>
        <translation>
            <numerusform>%1 fallido</numerusform>
            <numerusform>%1 fallidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download. %1: files skipped because the same dictation is already in the download folder (duplicates).</extracomment>
        <source>DOWNLOAD_FINISHED_DUPLICATES_@d</source>
        <translation>
            <numerusform>%1 ya descargado</numerusform>
            <numerusform>%1 ya descargados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download (and of the tray tooltip). %1: files copied under their own name (in the tooltip: all new files).</extracomment>
        <source>DOWNLOAD_FINISHED_NEW_@d</source>
        <translation>
            <numerusform>%1 nuevo</numerusform>
            <numerusform>%1 nuevos</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Title of the panel or notification that lists the files that failed.</extracomment>
        <source>DOWNLOAD_ERROR_TITLE</source>
        <translation>Error de descarga</translation>
    </message>
    <message numerus="yes">
        <extracomment>Last line of the failure list when it is cut short. %1: how many further failures are not listed.</extracomment>
        <source>DOWNLOAD_ERRORS_MORE_@d</source>
        <translation>
            <numerusform>y %1 más</numerusform>
            <numerusform>y %1 más</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Button of the summary notification: opens the download folder in the file manager.</extracomment>
        <source>ACTION_OPEN_FOLDER</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS</source>
        <translation>La carpeta de descarga no existe. Elija otra en las Preferencias.</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_DOWNLOAD_DISK_REMOVED</source>
        <translation>Se retiró el disco de la carpeta de descargas. La descarga se detuvo; los archivos aún no descargados permanecen en la grabadora.</translation>
    </message>
    <message>
        <extracomment>A file that failed. %1: its path on the recorder. The cause may follow after a colon.</extracomment>
        <source>DOWNLOAD_ERROR_COPY_ERROR_@</source>
        <translation>No se pudo descargar %1</translation>
    </message>
    <message>
        <extracomment>%1: path of a file that was copied but stays on the recorder.</extracomment>
        <source>DOWNLOAD_ERROR_NOT_DELETED_@</source>
        <translation>Se descargó %1, pero no se pudo eliminar de la grabadora</translation>
    </message>
    <message>
        <extracomment>%1: path of a dictation that was copied; its XML side file (the recorder's job data) stays on the recorder.</extracomment>
        <source>DOWNLOAD_ERROR_SIDE_FILE_NOT_DELETED_@</source>
        <translation>Se descargó %1, pero no se pudo eliminar su archivo XML de la grabadora</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_DISK_FULL</source>
        <translation>El disco de la carpeta de descarga está lleno.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NO_PERMISSION_DOWNLOAD_FOLDER</source>
        <translation>No tiene permiso para escribir en la carpeta de descarga.</translation>
    </message>
    <message>
        <extracomment>The cause of a file that could not be read, or copied but not deleted, on the recorder: the recorder refuses access.</extracomment>
        <source>DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER</source>
        <translation>La grabadora no permite el acceso al archivo.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_READ_ONLY_DOWNLOAD_FOLDER</source>
        <translation>La carpeta de descarga es de solo lectura.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_READ_ONLY_RECORDER</source>
        <translation>La grabadora es de solo lectura.</translation>
    </message>
    <message>
        <extracomment>Cause of a failed file: the copy, read back from the download folder before the recorder's file was to be deleted, differs from what was read from the recorder.</extracomment>
        <source>DOWNLOAD_CAUSE_COPY_MISMATCH</source>
        <translation>La copia no coincidía con la grabación; el original se conserva en la grabadora.</translation>
    </message>
    <message>
        <extracomment>Told in place of a download's summary: the recorder's file system could not be flushed after dictations were deleted on it (it was pulled out too early).</extracomment>
        <source>DOWNLOAD_ERROR_RECORDER_NOT_FLUSHED</source>
        <translation>Se desconectó la grabadora antes de que se escribieran sus cambios: los dictados borrados pueden volver a aparecer en ella</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_RECORDER_REMOVED</source>
        <translation>Se desconectó la grabadora o no se pudo leer.</translation>
    </message>
    <message>
        <extracomment>The download folder is on a network share (Samba, SSH) whose server cannot be reached now.</extracomment>
        <source>DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE</source>
        <translation>No se puede acceder a la carpeta de red: su servidor no responde o se ha perdido la conexión con él.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NAME_NOT_ALLOWED</source>
        <translation>El nombre es demasiado largo o no está permitido en la carpeta de descarga.</translation>
    </message>
    <message>
        <extracomment>The download folder holds a file of the name and of every numbered variant of it (name-1, name-2, ...).</extracomment>
        <source>DOWNLOAD_CAUSE_NAMES_TAKEN</source>
        <translation>Todos sus nombres numerados ya existen en la carpeta de descarga.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NOT_A_PLAIN_FILE</source>
        <translation>No es un archivo normal.</translation>
    </message>
    <message>
        <extracomment>EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>DOWNLOAD_CAUSE_EOL_NOT_WRITTEN</source>
        <translation>No se pudo marcar la copia como terminada (EOL).</translation>
    </message>
    <message>
        <extracomment>The file on the recorder changed while it was copied, so the original was not deleted.</extracomment>
        <source>DOWNLOAD_CAUSE_CHANGED_MEANWHILE</source>
        <translation>Cambió en la grabadora durante la copia; se conserva el original.</translation>
    </message>
    <message>
        <extracomment>%1: the operating system's own error text, in English.</extracomment>
        <source>DOWNLOAD_CAUSE_OTHER_@</source>
        <translation>Error del sistema: %1</translation>
    </message>
    <message>
        <extracomment>%1: path of a folder of the recorder that could not be listed.</extracomment>
        <source>DOWNLOAD_ERROR_FOLDER_UNREADABLE_@</source>
        <translation>No se pudo leer la carpeta %1</translation>
    </message>
    <message numerus="yes">
        <extracomment>Appended to the summary as it is, so it begins with its own separator (&quot;; &quot;, in French &quot; ; &quot;). %1: number of folders that could not be read.</extracomment>
        <source>DOWNLOAD_FINISHED_UNREADABLE_@d</source>
        <translation>
            <numerusform>; %1 carpeta que no se pudo leer</numerusform>
            <numerusform>; %1 carpetas que no se pudieron leer</numerusform>
        </translation>
    </message>
    <message>
        <source>MENU_OPEN_DOWNLOAD_FOLDER</source>
        <translation>Abrir carpeta de descarga</translation>
    </message>
    <message>
        <source>MENU_DOWNLOAD_NOW</source>
        <translation>Descargar ahora</translation>
    </message>
    <message>
        <extracomment>Item of the status menu, enabled while a download runs: ends it after the file being copied.</extracomment>
        <source>MENU_STOP_DOWNLOAD</source>
        <translation>Detener la descarga</translation>
    </message>
    <message>
        <extracomment>Button of the panel while a download runs: ends it after the file being copied.</extracomment>
        <source>PANEL_STOP</source>
        <translation>Detener</translation>
    </message>
    <message>
        <extracomment>Name of the notification panel as a screen reader says it.</extracomment>
        <source>PANEL_ACCESSIBLE_NAME</source>
        <translation>Descargas de Lunvik</translation>
    </message>
    <message>
        <extracomment>What a screen reader says the notification panel does when clicked.</extracomment>
        <source>PANEL_ACCESSIBLE_DESCRIPTION</source>
        <translation>Haga clic para cerrar</translation>
    </message>
    <message>
        <extracomment>Second progress line of the panel and the tooltip. %1: the time left (one of the TIME_LEFT texts), %2: megabytes copied per second.</extracomment>
        <source>PROGRESS_LEFT_@_SPEED_@</source>
        <translation>%1 · %2 MB/s</translation>
    </message>
    <message>
        <extracomment>Time left of a download, under a minute. %1: seconds.</extracomment>
        <source>TIME_LEFT_SECONDS_@d</source>
        <translation>Quedan unos %1 s</translation>
    </message>
    <message>
        <extracomment>Time left of a download, under an hour. %1: minutes.</extracomment>
        <source>TIME_LEFT_MINUTES_@d</source>
        <translation>Quedan unos %1 min</translation>
    </message>
    <message>
        <extracomment>Time left of a download of an hour or more. %1: hours, %2: minutes.</extracomment>
        <source>TIME_LEFT_HOURS_@d_@d</source>
        <translation>Quedan unas %1 h %2 min</translation>
    </message>
    <message>
        <source>MENU_OPEN_LOG_FOLDER</source>
        <translation>Abrir carpeta de registros</translation>
    </message>
    <message>
        <source>MENU_PREFERENCES</source>
        <translation>Preferencias…</translation>
    </message>
    <message>
        <source>MENU_QUIT</source>
        <translation>Salir de Lunvik</translation>
    </message>
    <message>
        <source>MENU_EJECT_@</source>
        <translation>Expulsar %1</translation>
    </message>
    <message>
        <source>EJECT_DONE_TITLE</source>
        <translation>Ya puede desconectar la grabadora</translation>
    </message>
    <message>
        <source>EJECT_DONE_@</source>
        <translation>%1 se ha expulsado.</translation>
    </message>
    <message>
        <source>EJECT_FAILED_TITLE</source>
        <translation>La grabadora sigue montada</translation>
    </message>
    <message>
        <source>EJECT_BUSY_@</source>
        <translation>%1 está en uso, por ejemplo por una ventana del gestor de archivos abierta en ella. Ciérrela y vuelva a expulsar.</translation>
    </message>
    <message>
        <source>EJECT_NOT_AUTHORISED_@</source>
        <translation>El sistema no le permite expulsar %1.</translation>
    </message>
    <message>
        <source>EJECT_UNKNOWN_MOUNT_@</source>
        <translation>%1 no se montó mediante el servicio de discos (UDisks2): desmóntela donde se montó.</translation>
    </message>
    <message>
        <source>EJECT_NO_SERVICE_@</source>
        <translation>%1 no se puede expulsar: el servicio de discos (UDisks2) no responde.</translation>
    </message>
    <message>
        <source>EJECT_JOB_ACTIVE_@</source>
        <translation>%1 no se puede expulsar mientras haya una descarga en curso.</translation>
    </message>
    <message>
        <source>EJECT_NOT_A_RECORDER_@</source>
        <translation>%1 no es una grabadora de la que Lunvik haya descargado: no se expulsa.</translation>
    </message>
    <message>
        <source>EJECT_FAILED_@_@</source>
        <translation>%1 no se pudo expulsar: %2</translation>
    </message>
    <message>
        <source>TOOLTIP_IDLE</source>
        <translation>Lunvik</translation>
    </message>
    <message>
        <extracomment>Tray tooltip after a job. %1: the time of day the job ended, in the short format of the locale (10:42); %2: the new files, as DOWNLOAD_FINISHED_NEW_@d tells them ("3 new"); %3: the failed files, as DOWNLOAD_FINISHED_FAILED_@d tells them.</extracomment>
        <source>TOOLTIP_LAST_DOWNLOAD_@_@d_@d</source>
        <translation>Última descarga (%1): %2, %3</translation>
    </message>
    <message numerus="yes">
        <source>TOOLTIP_DOWNLOADING_@d_@d</source>
        <translation>
            <numerusform>Descargando: %1 de %2 archivo</numerusform>
            <numerusform>Descargando: %1 de %2 archivos</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Command line of lunvik and lunvik-download, after the program name and a colon. %1: the option as typed.</extracomment>
        <source>USAGE_UNKNOWN_OPTION_@</source>
        <translation>opción desconocida '%1'</translation>
    </message>
    <message>
        <extracomment>Command line, after the program name. %1: an option given as --option=value that takes no value.</extracomment>
        <source>USAGE_OPTION_TAKES_NO_VALUE_@</source>
        <translation>la opción '%1' no admite ningún valor</translation>
    </message>
    <message>
        <source>CLI_USAGE_EJECT_CHANGES_@</source>
        <translation>--eject no se puede usar con %1, que no cambia nada</translation>
    </message>
    <message>
        <extracomment>Command line, after the program name. %1: an option given last with no value after it.</extracomment>
        <source>USAGE_OPTION_NEEDS_VALUE_@</source>
        <translation>la opción '%1' requiere un valor</translation>
    </message>
    <message>
        <extracomment>Line after a command-line usage error. %1: the program name (lunvik or lunvik-download); --help stays as it is.</extracomment>
        <source>USAGE_TRY_HELP_@</source>
        <translation>Pruebe '%1 --help' para más información.</translation>
    </message>
    <message>
        <extracomment>The whole --help text of the command-line downloader lunvik-download. Translate only the prose: option names (--to, -h, ...), their value names (DIR, MODE, TEXT, N, SOURCE, REASON), the values all, eol, keyword and none, the setting names in parentheses, the JSON keys and the program name stay as they are. Keep every line within 79 columns and the option descriptions in their column.</extracomment>
        <source>CLI_USAGE</source>
        <translation>Uso: lunvik-download [OPCIONES] SOURCE...
  o: lunvik-download --history [--json] [--since DATE] [--limit N]
Descarga los dictados de cada carpeta SOURCE (el volumen de una grabadora o su
carpeta de dictados) en la carpeta de descarga, como hace el agente al conectar
una grabadora. Las opciones sustituyen a los ajustes solo en esta ejecución.

  --to DIR              carpeta de descarga (ajuste downloadFolder)
  --mode MODE           all, eol o keyword (ajuste automaticDownloadMode)
  --keyword TEXT        valor que debe tener Keyword1 en el modo keyword
                        (ajuste keyword1Match)
  --subfolders N        subcarpetas según Keyword N (de 1 a 4), o none
                        (ajustes createKeywordSubfolders y
                        keywordForSubfolderCreation)
  --delete              elimina los originales y sus archivos auxiliares tras
                        una descarga correcta
  --no-verify           con --delete: no vuelve a leer cada copia para
                        compararla con la grabación antes de borrar su original
                        (ajuste verifyCopiesBeforeDeleting)
  --eject               tras la ejecución, expulsa la grabadora de cada SOURCE
                        (desmontar, apagar) para poder desconectarla
  --json                escribe el resultado como un objeto JSON en la salida
                        estándar:
                        {"copied":N,"duplicates":N,"errors":N,"renamed":N,
                        "skipped":N,"unreadable":N}, con "error":"REASON" si
                        falló la ejecución en su conjunto
  --quiet               no muestra el progreso
  -n, --dry-run         decide cada archivo como lo haría una ejecución real y
                        muestra lo que ocurriría (con --json, en la salida de
                        error estándar), sin cambiar nada; los recuentos y el
                        JSON son los mismos que en una ejecución
  --list                muestra lo que dice la cabecera de cada dictado y no
                        copia nada; con --json, un objeto JSON por línea
  --once                descarga cada dictado una sola vez: uno que el
                        historial de descargas conoce como descargado no se
                        copia de nuevo, aunque su copia ya no esté en la
                        carpeta de descarga (ajuste downloadEachDictationOnce)
  --history             muestra el historial de descargas, lo más reciente
                        primero, y no descarga nada; con --json, un objeto
                        JSON por línea
  --since DATE          con --history: solo las filas desde DATE (YYYY-MM-DD,
                        o YYYY-MM-DD HH:MM)
  --limit N             con --history: como mucho N filas
  -h, --help            muestra esta ayuda y sale
  --version             muestra la versión y sale

Estado de salida: 0 si no falló ningún archivo, 1 si falló un archivo, una
carpeta o la ejecución, 2 si el uso es incorrecto.
</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name: --to was given an empty folder. --to stays as it is.</extracomment>
        <source>CLI_USAGE_TO_NEEDS_FOLDER</source>
        <translation>la opción '--to' requiere una carpeta</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --mode; all, eol and keyword are the values to type and stay as they are.</extracomment>
        <source>CLI_USAGE_BAD_MODE_@</source>
        <translation>modo no válido '%1' (use all, eol o keyword)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --subfolders; none is a value to type and stays as it is.</extracomment>
        <source>CLI_USAGE_BAD_SUBFOLDERS_@</source>
        <translation>valor no válido para subcarpetas: '%1' (use 1, 2, 3, 4 o none)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. SOURCE is the name of the argument in the --help text and stays as it is.</extracomment>
        <source>CLI_USAGE_NO_SOURCE</source>
        <translation>no se ha indicado ninguna carpeta SOURCE</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the number stored in the settings. The option and its values stay as they are.</extracomment>
        <source>CLI_UNKNOWN_DOWNLOAD_MODE_@d</source>
        <translation>el modo de descarga %1 de la configuración es desconocido; elija uno con --mode all|eol|keyword</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: a SOURCE path given on the command line.</extracomment>
        <source>CLI_SOURCE_NOT_A_FOLDER_@</source>
        <translation>el origen %1 no es una carpeta</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: a SOURCE path given on the command line.</extracomment>
        <source>CLI_SOURCE_MISSING_@</source>
        <translation>el origen %1 no existe</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. "the Preferences" is the agent's Preferences window; --to stays as it is.</extracomment>
        <source>CLI_NO_DOWNLOAD_FOLDER</source>
        <translation>no se ha indicado ninguna carpeta de descarga (indíquela con --to o en las Preferencias)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_NOT_A_FOLDER_@</source>
        <translation>la carpeta de descarga %1 no es una carpeta (indique otra con --to o en las Preferencias)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path, on a network share (Samba, SSH) whose server cannot be reached now.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_UNREACHABLE_@</source>
        <translation>la carpeta de descarga %1 está en un recurso de red inaccesible: su servidor no responde o se ha perdido la conexión con él</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_MISSING_@</source>
        <translation>la carpeta de descarga %1 no existe (indique otra con --to o en las Preferencias)</translation>
    </message>
    <message>
        <extracomment>lunvik-download in keyword mode, after its name. %1: the text matched against each dictation's Keyword1 (a field of the dictation), taken from the user's settings.</extracomment>
        <source>CLI_MATCHING_STORED_KEYWORD_@</source>
        <translation>Keyword1 buscada: '%1', guardada en la configuración (indique otra con --keyword o en las Preferencias)</translation>
    </message>
    <message>
        <extracomment>lunvik-download in keyword mode, after its name. %1: the text matched against each dictation's Keyword1, the settings' default as the user never set one.</extracomment>
        <source>CLI_MATCHING_DEFAULT_KEYWORD_@</source>
        <translation>Keyword1 buscada: '%1', la predeterminada de la configuración (indique otra con --keyword o en las Preferencias)</translation>
    </message>
    <message>
        <extracomment>lunvik-download with --delete, after its name. %1: the write-protected sources, separated by commas.</extracomment>
        <source>CLI_WRITE_PROTECTED_NO_DELETION_@</source>
        <translation>protección contra escritura: %1: en esta ejecución no se elimina ningún archivo</translation>
    </message>
    <message>
        <extracomment>A failed file on the command line. %1: the failure (e.g. "Could not download X"), %2: its cause. Change only the punctuation your language uses here.</extracomment>
        <source>DOWNLOAD_FAILURE_WITH_CAUSE_@_@</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: what a run would do. %1: the file on the recorder, %2: its path in the download folder.</extracomment>
        <source>PLAN_COPY_@_@</source>
        <translation>se copiaría %1 en %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run --delete. %1: the file on the recorder, %2: its path in the download folder.</extracomment>
        <source>PLAN_COPY_AND_DELETE_@_@</source>
        <translation>se copiaría %1 en %2 y luego se eliminaría el original</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: the file would get a new numbered name since its own is taken. %1: the file on the recorder, %2: the new path.</extracomment>
        <source>PLAN_COPY_RENAMED_@_@</source>
        <translation>se copiaría %1 en %2 (el nombre ya existe)</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run --delete, the file would get a new numbered name. %1: the file on the recorder, %2: the new path.</extracomment>
        <source>PLAN_COPY_RENAMED_AND_DELETE_@_@</source>
        <translation>se copiaría %1 en %2 (el nombre ya existe) y luego se eliminaría el original</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: the same dictation is already in the download folder (a duplicate) and would not be copied. %1: the file on the recorder, %2: the copy already there.</extracomment>
        <source>PLAN_ALREADY_THERE_@_@</source>
        <translation>ya descargado: %1 como %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run in keyword mode. %1: the file on the recorder; Keyword1 is a field of the dictation.</extracomment>
        <source>PLAN_SKIP_KEYWORD_MISMATCH_@</source>
        <translation>se omitiría %1: su Keyword1 no coincide</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run in EOL mode. %1: the file on the recorder; EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>PLAN_SKIP_NOT_FINISHED_@</source>
        <translation>se omitiría %1: no está terminado (sin marca EOL)</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list, after its name. %1: the path of a link, folder or device named like a dictation.</extracomment>
        <source>LIST_NOT_A_PLAIN_FILE_@</source>
        <translation>%1: no es un archivo normal</translation>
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
        <translation>LICENCIA</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, whether the dictation is marked finished (EOL, end of letter).</extracomment>
        <source>LIST_HEADING_EOL</source>
        <translation>EOL</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the size in bytes.</extracomment>
        <source>LIST_HEADING_SIZE</source>
        <translation>TAMAÑO</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the date and time of the last change.</extracomment>
        <source>LIST_HEADING_MODIFIED</source>
        <translation>MODIFICADO</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading of the dictation's keyword fields. %1: the keyword's number, 1 to 5; no space before it.</extracomment>
        <source>LIST_HEADING_KEYWORD_@d</source>
        <translation>KEYWORD%1</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the path of the dictation.</extracomment>
        <source>LIST_HEADING_NAME</source>
        <translation>NOMBRE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: a cell of the NORVANE and EOL columns.</extracomment>
        <source>LIST_YES</source>
        <translation>sí</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: a cell of the NORVANE and EOL columns.</extracomment>
        <source>LIST_NO</source>
        <translation>no</translation>
    </message>
    <message>
        <extracomment>The whole --help text of the agent lunvik. Translate only the prose: option names (--to, -h, ...), their value names (DIR, MODE, TEXT, N, SOURCE, REASON), the values all, eol, keyword and none, the setting names in parentheses, the JSON keys and the program name stay as they are. Keep every line within 79 columns and the option descriptions in their column.</extracomment>
        <source>AGENT_USAGE</source>
        <translation>Uso: lunvik [OPCIÓN]
Ejecuta el agente de descarga: espera en la bandeja del sistema (o, sin
pantalla, escribe sus notificaciones) y descarga los dictados de una grabadora
cada vez que se conecta una. Si se inicia otra vez, muestra las preferencias
del agente en ejecución.

  --quit       pide al agente en ejecución que se cierre, y sale
  -h, --help   muestra esta ayuda y sale
  --version    muestra la versión y sale

Estado de salida: 0 en caso de éxito, 1 si --quit no encuentra ningún agente,
2 si el uso es incorrecto.
</translation>
    </message>
    <message>
        <extracomment>lunvik (the agent), after its name: it takes no arguments but its options. %1: the argument as typed.</extracomment>
        <source>AGENT_USAGE_UNEXPECTED_ARGUMENT_@</source>
        <translation>argumento inesperado '%1'</translation>
    </message>
    <message>
        <extracomment>lunvik --quit, after its name: there was no running agent to ask to quit.</extracomment>
        <source>AGENT_NOT_RUNNING</source>
        <translation>no hay ningún agente en ejecución</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --since. YYYY-MM-DD and HH:MM show the forms to type and stay as they are.</extracomment>
        <source>CLI_USAGE_BAD_DATE_@</source>
        <translation>fecha '%1' no válida (use YYYY-MM-DD o YYYY-MM-DD HH:MM)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --limit, which must be a whole number above 0.</extracomment>
        <source>CLI_USAGE_BAD_LIMIT_@</source>
        <translation>límite '%1' no válido (use un número entero mayor que 0)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name: --history was given a SOURCE folder too. --history and SOURCE stay as they are.</extracomment>
        <source>CLI_USAGE_HISTORY_TAKES_NO_SOURCE</source>
        <translation>--history no admite ninguna SOURCE</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: --since or --limit, given without --history. Option names stay as they are.</extracomment>
        <source>CLI_USAGE_ONLY_WITH_HISTORY_@</source>
        <translation>%1 solo se usa con --history</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run with --once: the download history knows the dictation as downloaded before; it would not be copied again. %1: the file on the recorder, %2: the date and time of that download, %3: where its copy went then.</extracomment>
        <source>PLAN_ALREADY_DOWNLOADED_@_@_@</source>
        <translation>ya descargado: %1 el %2 en %3</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run with --once and --delete: as the text before, and its copy is still there as it was made, so the original on the recorder would be deleted. %1: the file on the recorder, %2: the date and time of that download, %3: where its copy went then.</extracomment>
        <source>PLAN_ALREADY_DOWNLOADED_AND_DELETE_@_@_@</source>
        <translation>ya descargado: %1 el %2 en %3; borraría el original</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the date and time a job decided on the file. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_WHEN</source>
        <translation>CUÁNDO</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the recorder's name. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_RECORDER</source>
        <translation>GRABADORA</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, what happened to the file (copied, failed, ...). Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_OUTCOME</source>
        <translation>RESULTADO</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the dictation's path on the recorder. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_DICTATION</source>
        <translation>DICTADO</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, where the copy went, or why the file failed. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_WHERE</source>
        <translation>DÓNDE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file copied under its own name. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_COPIED</source>
        <translation>copiado</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file copied under a numbered name, since another file had its name. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_RENAMED</source>
        <translation>renombrado</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file not copied since it was there already. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_DUPLICATE</source>
        <translation>duplicado</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file the download mode left out. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_SKIPPED</source>
        <translation>omitido</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file whose download failed. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_FAILED</source>
        <translation>fallido</translation>
    </message>
    <message>
        <extracomment>Title of the notification that tells that the download history cannot be used.</extracomment>
        <source>HISTORY_WARNING_TITLE</source>
        <translation>Historial de descargas</translation>
    </message>
    <message>
        <extracomment>The download history file was damaged. %1: its path, %2: the path it was moved to. Downloads go on.</extracomment>
        <source>HISTORY_PROBLEM_MOVED_ASIDE_@_@</source>
        <translation>El historial de descargas %1 estaba dañado: se movió a %2 y se empezó uno nuevo.</translation>
    </message>
    <message>
        <extracomment>The download history file is damaged and could not be moved aside. %1: its path. Downloads go on without it.</extracomment>
        <source>HISTORY_PROBLEM_CORRUPT_@</source>
        <translation>El historial de descargas %1 está dañado y no se pudo apartar: se descarga sin él.</translation>
    </message>
    <message>
        <extracomment>The download history file was written by a newer version of Lunvik and is left as it is. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_NEWER_@</source>
        <translation>El historial de descargas %1 lo escribió una versión más reciente de Lunvik: se deja como está y se descarga sin él.</translation>
    </message>
    <message>
        <extracomment>Another program keeps the download history file locked. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_LOCKED_@</source>
        <translation>Otro programa tiene bloqueado el historial de descargas %1: se descarga sin él.</translation>
    </message>
    <message>
        <extracomment>The download history file or its folder cannot be written (read-only). %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_UNWRITABLE_@</source>
        <translation>No se puede escribir el historial de descargas %1: se descarga sin él.</translation>
    </message>
    <message>
        <extracomment>The disk of the download history file is full. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_FULL_@</source>
        <translation>El disco del historial de descargas %1 está lleno: se descarga sin él.</translation>
    </message>
    <message>
        <extracomment>A symbolic link stands where the download history file (or one of its side files) should be; it is not followed. %1: the link's path.</extracomment>
        <source>HISTORY_PROBLEM_LINK_@</source>
        <translation>Hay un enlace simbólico en el lugar del historial de descargas %1: no se sigue y se descarga sin historial.</translation>
    </message>
    <message>
        <extracomment>The download history file cannot be used for another reason. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_FAILED_@</source>
        <translation>No se puede usar el historial de descargas %1: se descarga sin él.</translation>
    </message>
    <message>
        <extracomment>Tray menu: submenu with the last dictations downloaded; a click on one shows it in its folder.</extracomment>
        <source>MENU_RECENT_DOWNLOADS</source>
        <translation>Descargas recientes</translation>
    </message>
    <message>
        <extracomment>Tray menu: the greyed line of the Recent Downloads submenu while nothing has been downloaded.</extracomment>
        <source>MENU_RECENT_DOWNLOADS_NONE</source>
        <translation>Aún no se ha descargado ningún dictado</translation>
    </message>
    <message>
        <extracomment>Tray menu: one line of the Recent Downloads submenu. %1: the copy's file name, %2: the date and time it was downloaded.</extracomment>
        <source>MENU_RECENT_DOWNLOAD_@_@</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <extracomment>Tray menu: opens the window of the download history (every file downloaded, where it went, what failed).</extracomment>
        <source>MENU_DOWNLOAD_HISTORY</source>
        <translation>Historial de descargas…</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the date and time the file was downloaded.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_WHEN</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the recorder the file came from.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_RECORDER</source>
        <translation>Grabadora</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the dictation's path on the recorder.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_DICTATION</source>
        <translation>Dictado</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the dictation's first keyword; Keyword1 is the field's name on the recorder and stays.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_KEYWORD1</source>
        <translation>Keyword1</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the file's size.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_SIZE</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <extracomment>History window: column heading, what happened to the file (copied, failed and why, ...).</extracomment>
        <source>HISTORY_WINDOW_COLUMN_OUTCOME</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the path of the file's copy.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_WHERE</source>
        <translation>Copiado en</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file copied under its own name.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_COPIED</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file copied under a numbered name, since another file had its name.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_RENAMED</source>
        <translation>Copiado con un nombre numerado</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file not copied since it was in the download folder already, or downloaded before.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_DUPLICATE</source>
        <translation>Ya descargado</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file the download mode left on the recorder (not finished, or its Keyword1 did not match).</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_SKIPPED</source>
        <translation>Omitido</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file whose download failed, where the cause is not known.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_FAILED</source>
        <translation>Error</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file whose download failed. %1: why, as the panel told it then.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_FAILED_@</source>
        <translation>Error: %1</translation>
    </message>
    <message numerus="yes">
        <extracomment>History window: under the table, how many files the history holds. %1: their number.</extracomment>
        <source>HISTORY_WINDOW_FILES_@d</source>
        <translation>
            <numerusform>%1 archivo</numerusform>
            <numerusform>%1 archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>History window: under the table while a search is typed, how many files it found. %1: their number.</extracomment>
        <source>HISTORY_WINDOW_MATCHING_@d</source>
        <translation>
            <numerusform>%1 archivo encontrado</numerusform>
            <numerusform>%1 archivos encontrados</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>History window: under the table, after the count, when files were downloaded since the table was read. Refresh is the name of the window's button.</extracomment>
        <source>HISTORY_WINDOW_NEW_DOWNLOADS</source>
        <translation>Descargas nuevas: Actualizar las muestra</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the history cannot be opened for a reason not known.</extracomment>
        <source>HISTORY_WINDOW_UNAVAILABLE</source>
        <translation>No se puede leer el historial de descargas</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the user asks to see the copy of a file that failed or was skipped.</extracomment>
        <source>HISTORY_WINDOW_NO_COPY</source>
        <translation>Este archivo no se copió: no hay ninguna copia que mostrar</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the copy asked for has been moved or deleted since. %1: the folder shown instead.</extracomment>
        <source>HISTORY_WINDOW_COPY_GONE_@</source>
        <translation>La copia ya no está: se muestra su carpeta %1</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when neither the desktop's file manager nor its folder opener could be reached. xdg-open is a program's name and stays.</extracomment>
        <source>HISTORY_WINDOW_NOT_SHOWN</source>
        <translation>Ni un gestor de archivos ni xdg-open pudieron mostrar la copia</translation>
    </message>
    <message>
        <extracomment>lunvik started without a display, after its name, on standard error. Ctrl+C (the keys as your keyboard names them) and lunvik --quit stay commands.</extracomment>
        <source>AGENT_HEADLESS</source>
        <translation>funciona sin pantalla: los dictados se descargan de las grabadoras al conectarlas y los avisos se escriben en la salida estándar; deténgalo con Ctrl+C o lunvik --quit</translation>
    </message>
    <message>
        <extracomment>lunvik on a Wayland desktop without Qt's Wayland plugin, after its name, on standard error; it then runs as without a display. qt6-wayland is the package's name and stays.</extracomment>
        <source>AGENT_NO_WAYLAND_PLUGIN</source>
        <translation>Qt no puede mostrar ventanas en este escritorio Wayland: instale el paquete qt6-wayland (o inicie una sesión X11)</translation>
    </message>
</context>
<context>
    <name>PreferencesWindowController</name>
    <message>
        <source>Lunvik Preferences</source>
        <translation>Preferencias de Lunvik</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of download settings (a noun, not a button).</extracomment>
        <source>Download</source>
        <translation>Descarga</translation>
    </message>
    <message>
        <extracomment>Preferences: label before the choice of which dictations are downloaded.</extracomment>
        <source>&amp;When a recorder connects:</source>
        <translation>&amp;Al conectar una grabadora:</translation>
    </message>
    <message>
        <source>Download all dictations</source>
        <translation>Descargar todos los dictados</translation>
    </message>
    <message>
        <extracomment>EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>Download finished dictations (EOL) only</source>
        <translation>Descargar solo los dictados terminados (EOL)</translation>
    </message>
    <message>
        <extracomment>Keyword1 is the first keyword field of a dictation, named so on the recorder.</extracomment>
        <source>Download dictations whose Keyword1 matches</source>
        <translation>Descargar los dictados cuya Keyword1 coincida</translation>
    </message>
    <message>
        <extracomment>Label of the field holding the text Keyword1 must match.</extracomment>
        <source>&amp;Keyword1 to match:</source>
        <translation>&amp;Keyword1 buscada:</translation>
    </message>
    <message>
        <extracomment>Placeholder shown in the empty Keyword1 field: how the text is compared.</extracomment>
        <source>Letter case is ignored; spaces count.</source>
        <translation>No distingue mayúsculas; los espacios cuentan.</translation>
    </message>
    <message>
        <source>&amp;Download folder:</source>
        <translation>Carpeta &amp;de descarga:</translation>
    </message>
    <message>
        <extracomment>Placeholder shown in the empty download folder field.</extracomment>
        <source>Type a folder's full path, or choose one.</source>
        <translation>Escriba la ruta completa de una carpeta o elija una.</translation>
    </message>
    <message>
        <extracomment>Button beside the download folder field; opens the folder chooser.</extracomment>
        <source>C&amp;hoose…</source>
        <translation>&amp;Elegir…</translation>
    </message>
    <message>
        <extracomment>Button beside the download folder's problem, shown while the folder does not exist. The letter after &amp; is its shortcut with Alt.</extracomment>
        <source>C&amp;reate</source>
        <translation>C&amp;rear</translation>
    </message>
    <message>
        <extracomment>Tooltip of the Create button.</extracomment>
        <source>Create this folder</source>
        <translation>Crear esta carpeta</translation>
    </message>
    <message>
        <source>D&amp;elete the dictations on the recorder once downloaded</source>
        <translation>Eliminar &amp;los dictados de la grabadora tras descargarlos</translation>
    </message>
    <message>
        <extracomment>Hint under the deletion setting: files on a write-protected recorder are never deleted.</extracomment>
        <source>A write-protected recorder is never emptied.</source>
        <translation>Una grabadora protegida contra escritura nunca se vacía.</translation>
    </message>
    <message>
        <source>&amp;Mount recorders that the desktop leaves unmounted</source>
        <translation>&amp;Montar las grabadoras que el escritorio no monte</translation>
    </message>
    <message>
        <source>E&amp;ject the recorder when its download is done</source>
        <translation>E&amp;xpulsar la grabadora cuando termine su descarga</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of subfolder settings.</extracomment>
        <source>Subfolders</source>
        <translation>Subcarpetas</translation>
    </message>
    <message>
        <source>&amp;Sort dictations into subfolders named after a keyword</source>
        <translation>Clasificar los dictados en &amp;subcarpetas por palabra clave</translation>
    </message>
    <message>
        <extracomment>Label of the choice of which keyword of a dictation names its subfolder.</extracomment>
        <source>Subfolder &amp;name:</source>
        <translation>&amp;Nombre de subcarpeta:</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Author (Keyword1)</source>
        <translation>Autor (Keyword1)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Work type (Keyword2)</source>
        <translation>Tipo de trabajo (Keyword2)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Department (Keyword3)</source>
        <translation>Departamento (Keyword3)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Comment (Keyword4)</source>
        <translation>Comentario (Keyword4)</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of notification settings.</extracomment>
        <source>Notifications</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>Show a notification when a download s&amp;tarts</source>
        <translation>Mostrar &amp;una notificación al iniciarse una descarga</translation>
    </message>
    <message>
        <source>Show a s&amp;ummary when a download has finished</source>
        <translation>Mostrar un resumen al &amp;finalizar una descarga</translation>
    </message>
    <message>
        <extracomment>Instead of Lunvik's own panel, the desktop's notification service shows the notifications.</extracomment>
        <source>Use the desktop's n&amp;otifications</source>
        <translation>Usar las n&amp;otificaciones del escritorio</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of other settings.</extracomment>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Start Lunvik when I &amp;log in</source>
        <translation>&amp;Iniciar Lunvik al iniciar sesión</translation>
    </message>
    <message>
        <extracomment>Preferences: button that opens the window of the download history (every file downloaded, where it went, what failed).</extracomment>
        <source>Download H&amp;istory…</source>
        <translation>&amp;Historial de descargas…</translation>
    </message>
    <message>
        <extracomment>Preferences: a check box. When on, a dictation the download history knows as downloaded is not copied again.</extracomment>
        <source>Download each dictation onl&amp;y once</source>
        <translation>Descar&amp;gar cada dictado una sola vez</translation>
    </message>
    <message>
        <extracomment>Preferences: tooltip of the check box above.</extracomment>
        <source>A dictation downloaded before is not copied again, even when its copy has been moved out of the download folder.</source>
        <translation>Un dictado ya descargado no se copia de nuevo, aunque su copia se haya movido fuera de la carpeta de descarga.</translation>
    </message>
    <message>
        <extracomment>Preferences: a check box under the deletion one. When on, each copy is read back from the download folder and compared with the recording before the recorder's file is deleted.</extracomment>
        <source>Check each co&amp;py before deleting its original</source>
        <translation>Comprobar cada co&amp;pia antes de borrar su original</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <extracomment>Title of the folder chooser opened from the Preferences.</extracomment>
        <source>Choose the Download Folder</source>
        <translation>Elegir la carpeta de descarga</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field while its text is not a full path.</extracomment>
        <source>Type the folder's full path, starting with /</source>
        <translation>Escriba la ruta completa de la carpeta, empezando por /</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field.</extracomment>
        <source>This folder does not exist</source>
        <translation>Esta carpeta no existe</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field when the Create button could not make the folder.</extracomment>
        <source>This folder could not be created</source>
        <translation>No se pudo crear esta carpeta</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field when the path names a file.</extracomment>
        <source>This is not a folder</source>
        <translation>Esto no es una carpeta</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field.</extracomment>
        <source>This folder cannot be written to</source>
        <translation>No se puede escribir en esta carpeta</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <extracomment>History window: its title.</extracomment>
        <source>Lunvik Download History</source>
        <translation>Historial de descargas de Lunvik</translation>
    </message>
    <message>
        <extracomment>History window: label before the search field.</extracomment>
        <source>&amp;Search:</source>
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <extracomment>History window: placeholder of the empty search field; what it searches.</extracomment>
        <source>Recorder, dictation, keyword, folder or cause</source>
        <translation>Grabadora, dictado, palabra clave, carpeta o causa</translation>
    </message>
    <message>
        <extracomment>History window: label before the choice of the column the table is sorted by.</extracomment>
        <source>Sort &amp;by:</source>
        <translation>&amp;Ordenar por:</translation>
    </message>
    <message>
        <extracomment>History window: a check box beside the sort choice; on, the table is sorted the other way round (oldest first, smallest first, Z to A).</extracomment>
        <source>Re&amp;verse order</source>
        <translation>Orden &amp;inverso</translation>
    </message>
    <message>
        <extracomment>History window: button that shows the selected dictation's copy in the file manager (as do Enter and a double click).</extracomment>
        <source>Show in &amp;Folder</source>
        <translation>&amp;Mostrar en la carpeta</translation>
    </message>
    <message>
        <extracomment>History window: button that reads the history again, with the downloads made since the window opened.</extracomment>
        <source>&amp;Refresh</source>
        <translation>Ac&amp;tualizar</translation>
    </message>
</context>
<context>
    <name>Metadata</name>
    <message>
        <extracomment>Desktop entry: GenericName, what the program is, in the menu.</extracomment>
        <source>Dictation Downloader</source>
        <translation>Descargador de dictados</translation>
    </message>
    <message>
        <extracomment>Desktop entry: Comment, the menu's tooltip.</extracomment>
        <source>Download dictations from a connected recorder</source>
        <translation>Descargar los dictados de una grabadora conectada</translation>
    </message>
    <message>
        <extracomment>Desktop entry: Keywords the menu's search finds, each ended by a semicolon; DSS and DS2 stay.</extracomment>
        <source>dictation;recorder;voice;download;DSS;DS2;</source>
        <translation>dictado;grabadora;voz;descarga;DSS;DS2;</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): the one-line summary.</extracomment>
        <source>Download dictations from a USB dictation recorder</source>
        <translation>Descargar dictados de una grabadora de dictado USB</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): first paragraph of the description.</extracomment>
        <source>Lunvik is a small agent in the desktop's tray. Whenever a dictation recorder is plugged in by USB and its storage is mounted, it copies the recorder's dictations (DSS, DS2, MP3 and WAV) into your download folder.</source>
        <translation>Lunvik es un pequeño agente en la bandeja del escritorio. Cada vez que se conecta una grabadora de dictado por USB y se monta su almacenamiento, copia los dictados de la grabadora (DSS, DS2, MP3 y WAV) en su carpeta de descargas.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): second paragraph of the description.</extracomment>
        <source>Which files it takes, where it puts them and under which name is decided from the dictation header each file carries: all files, only finished ones, or only those whose first keyword matches a word of yours, optionally sorted into subfolders named after a keyword. A file that is already there is not copied again, and with deletion on, the recorder's files are removed only once their copies are safely on disk.</source>
        <translation>Qué archivos toma, dónde los coloca y con qué nombre se decide a partir de la cabecera de dictado de cada archivo: todos los archivos, solo los terminados o solo aquellos cuya primera palabra clave coincide con una palabra suya, opcionalmente ordenados en subcarpetas con el nombre de una palabra clave. Un archivo que ya está no se vuelve a copiar y, con el borrado activado, los archivos de la grabadora solo se eliminan cuando sus copias están a salvo en el disco.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): third paragraph of the description; lunvik-download is a command and stays.</extracomment>
        <source>A translucent panel tells you that a download started, which files failed, and what the job did. The command-line program lunvik-download runs the same download for scripts and headless machines.</source>
        <translation>Un panel translúcido le indica que ha empezado una descarga, qué archivos han fallado y qué ha hecho la tarea. El programa de línea de órdenes lunvik-download realiza la misma descarga para scripts y equipos sin pantalla.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): caption of a screenshot.</extracomment>
        <source>The panel after a download</source>
        <translation>El panel tras una descarga</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): caption of a screenshot of the Preferences window.</extracomment>
        <source>The Preferences</source>
        <translation>Las preferencias</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): the notes of the first release.</extracomment>
        <source>First release.</source>
        <translation>Primera versión.</translation>
    </message>
</context>
</TS>
