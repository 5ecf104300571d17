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
    <message>
        <extracomment>Progress line of the panel. %1: files done, %2: files found, %3: megabytes copied, %4: megabytes in all.</extracomment>
        <source>PROGRESS_FILES_@d_@d_BYTES_@_@</source>
        <translation>%1 de %2 archivos · %3 de %4 MB</translation>
    </message>
    <message>
        <extracomment>Title of the summary shown when a download job has ended.</extracomment>
        <source>DOWNLOAD_FINISHED_TITLE</source>
        <translation>Descarga finalizada</translation>
    </message>
    <message>
        <extracomment>Summary of a finished download (panel, notification and command line). %1: files copied under their own name; %2: files skipped because the same dictation is already in the download folder (duplicates); %3: files that failed; %4: files copied under a new numbered name because theirs was taken; %5: files left on the recorder on purpose (not finished, or Keyword1 does not match).</extracomment>
        <source>DOWNLOAD_FINISHED_@d_@d_@d_@d_@d</source>
        <translation>Nuevos: %1, ya descargados: %2, fallidos: %3, renombrados: %4, omitidos: %5</translation>
    </message>
    <message>
        <extracomment>Title of the panel or notification that lists the files that failed.</extracomment>
        <source>DOWNLOAD_ERROR_TITLE</source>
        <translation>Error de descarga</translation>
    </message>
    <message>
        <extracomment>Last line of the failure list when it is cut short. %1: how many further failures are not listed.</extracomment>
        <source>DOWNLOAD_ERRORS_MORE_@d</source>
        <translation>y %1 más</translation>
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
        <source>DOWNLOAD_CAUSE_RECORDER_REMOVED</source>
        <translation>Se desconectó la grabadora o no se pudo leer.</translation>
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
    <message>
        <extracomment>Appended to the summary as it is, so it begins with its own separator (&quot;; &quot;, in French &quot; ; &quot;). %1: number of folders that could not be read.</extracomment>
        <source>DOWNLOAD_FINISHED_UNREADABLE_@d</source>
        <translation>; carpetas que no se pudieron leer: %1</translation>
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
        <extracomment>Tray tooltip after a job. %1: the time of day the job ended, in the short format of the locale (10:42); %2: files new in the download folder (copied or renamed); %3: files that failed.</extracomment>
        <source>TOOLTIP_LAST_DOWNLOAD_@_@d_@d</source>
        <translation>Última descarga (%1) · nuevos: %2, fallidos: %3</translation>
    </message>
    <message>
        <source>TOOLTIP_DOWNLOADING_@d_@d</source>
        <translation>Descargando: %1 de %2 archivos</translation>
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
        <source>When a recorder connects:</source>
        <translation>Al conectar una grabadora:</translation>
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
        <source>Keyword1 to match:</source>
        <translation>Keyword1 buscada:</translation>
    </message>
    <message>
        <extracomment>Placeholder shown in the empty Keyword1 field: how the text is compared.</extracomment>
        <source>Letter case is ignored; spaces count.</source>
        <translation>No distingue mayúsculas; los espacios cuentan.</translation>
    </message>
    <message>
        <source>Download folder:</source>
        <translation>Carpeta de descarga:</translation>
    </message>
    <message>
        <extracomment>Placeholder shown in the empty download folder field.</extracomment>
        <source>Type a folder's full path, or choose one.</source>
        <translation>Escriba la ruta completa de una carpeta o elija una.</translation>
    </message>
    <message>
        <extracomment>Button beside the download folder field; opens the folder chooser.</extracomment>
        <source>Choose…</source>
        <translation>Elegir…</translation>
    </message>
    <message>
        <source>Delete the dictations on the recorder once downloaded</source>
        <translation>Eliminar los dictados de la grabadora tras descargarlos</translation>
    </message>
    <message>
        <extracomment>Hint under the deletion setting: files on a write-protected recorder are never deleted.</extracomment>
        <source>A write-protected recorder is never emptied.</source>
        <translation>Una grabadora protegida contra escritura nunca se vacía.</translation>
    </message>
    <message>
        <source>Mount recorders that the desktop leaves unmounted</source>
        <translation>Montar las grabadoras que el escritorio no monte</translation>
    </message>
    <message>
        <source>Eject the recorder when its download is done</source>
        <translation>Expulsar la grabadora cuando termine su descarga</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of subfolder settings.</extracomment>
        <source>Subfolders</source>
        <translation>Subcarpetas</translation>
    </message>
    <message>
        <source>Sort dictations into subfolders named after a keyword</source>
        <translation>Clasificar los dictados en subcarpetas por palabra clave</translation>
    </message>
    <message>
        <extracomment>Label of the choice of which keyword of a dictation names its subfolder.</extracomment>
        <source>Subfolder name:</source>
        <translation>Nombre de subcarpeta:</translation>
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
        <source>Show a notification when a download starts</source>
        <translation>Mostrar una notificación al iniciarse una descarga</translation>
    </message>
    <message>
        <source>Show a summary when a download has finished</source>
        <translation>Mostrar un resumen al finalizar una descarga</translation>
    </message>
    <message>
        <extracomment>Instead of Lunvik's own panel, the desktop's notification service shows the notifications.</extracomment>
        <source>Use the desktop's notifications</source>
        <translation>Usar las notificaciones del escritorio</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of other settings.</extracomment>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Start Lunvik when I log in</source>
        <translation>Iniciar Lunvik al iniciar sesión</translation>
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
</TS>
