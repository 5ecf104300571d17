<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Lunvik</name>
    <message>
        <extracomment>Title of the panel or notification shown when a recorder is connected and its download begins.</extracomment>
        <source>DOWNLOAD_STARTED_TITLE</source>
        <translation>Download started</translation>
    </message>
    <message>
        <extracomment>Body of the start notification. %1: the recorder's name or model.</extracomment>
        <source>DOWNLOAD_STARTED_WITH_DEVICE_@</source>
        <translation>Downloading dictations from recorder %1</translation>
    </message>
    <message>
        <extracomment>Shown when deletion after download is on but the recorder is write-protected: no file on it is deleted.</extracomment>
        <source>WARNING_WRITE_PROTECTION_ON</source>
        <translation>The recorder is write-protected: its files are kept.</translation>
    </message>
    <message numerus="yes">
        <extracomment>Progress line of the panel. %1: files done, %2: files found, %3: megabytes copied, %4: megabytes in all.</extracomment>
        <source>PROGRESS_FILES_@d_@d_BYTES_@_@</source>
        <translation>
            <numerusform>%1 of %2 file · %3 of %4 MB</numerusform>
            <numerusform>%1 of %2 files · %3 of %4 MB</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Title of the summary shown when a download job has ended.</extracomment>
        <source>DOWNLOAD_FINISHED_TITLE</source>
        <translation>Download finished</translation>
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
            <numerusform>%1 skipped</numerusform>
            <numerusform>%1 skipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download. %1: files copied under a new numbered name because theirs was taken.</extracomment>
        <source>DOWNLOAD_FINISHED_RENAMED_@d</source>
        <translation>
            <numerusform>%1 renamed</numerusform>
            <numerusform>%1 renamed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download (and of the tray tooltip). %1: files that failed.</extracomment>
        <source>DOWNLOAD_FINISHED_FAILED_@d</source>
        <translation>
            <numerusform>%1 failed</numerusform>
            <numerusform>%1 failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download. %1: files skipped because the same dictation is already in the download folder (duplicates).</extracomment>
        <source>DOWNLOAD_FINISHED_DUPLICATES_@d</source>
        <translation>
            <numerusform>%1 already there</numerusform>
            <numerusform>%1 already there</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>Part of the summary of a finished download (and of the tray tooltip). %1: files copied under their own name (in the tooltip: all new files).</extracomment>
        <source>DOWNLOAD_FINISHED_NEW_@d</source>
        <translation>
            <numerusform>%1 new</numerusform>
            <numerusform>%1 new</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Title of the panel or notification that lists the files that failed.</extracomment>
        <source>DOWNLOAD_ERROR_TITLE</source>
        <translation>Download error</translation>
    </message>
    <message numerus="yes">
        <extracomment>Last line of the failure list when it is cut short. %1: how many further failures are not listed.</extracomment>
        <source>DOWNLOAD_ERRORS_MORE_@d</source>
        <translation>
            <numerusform>and %1 more</numerusform>
            <numerusform>and %1 more</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Button of the summary notification: opens the download folder in the file manager.</extracomment>
        <source>ACTION_OPEN_FOLDER</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS</source>
        <translation>The download folder does not exist. Choose another one in the Preferences.</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_DOWNLOAD_DISK_REMOVED</source>
        <translation>The download folder's disk was removed. The download stopped; the files not yet downloaded stay on the recorder.</translation>
    </message>
    <message>
        <extracomment>A file that failed. %1: its path on the recorder. The cause may follow after a colon.</extracomment>
        <source>DOWNLOAD_ERROR_COPY_ERROR_@</source>
        <translation>Could not download %1</translation>
    </message>
    <message>
        <extracomment>%1: path of a file that was copied but stays on the recorder.</extracomment>
        <source>DOWNLOAD_ERROR_NOT_DELETED_@</source>
        <translation>Downloaded %1, but could not delete it from the recorder</translation>
    </message>
    <message>
        <extracomment>%1: path of a dictation that was copied; its XML side file (the recorder's job data) stays on the recorder.</extracomment>
        <source>DOWNLOAD_ERROR_SIDE_FILE_NOT_DELETED_@</source>
        <translation>Downloaded %1, but could not delete its XML file from the recorder</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_DISK_FULL</source>
        <translation>The disk of the download folder is full.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NO_PERMISSION_DOWNLOAD_FOLDER</source>
        <translation>You have no permission to write to the download folder.</translation>
    </message>
    <message>
        <extracomment>The cause of a file that could not be read, or copied but not deleted, on the recorder: the recorder refuses access.</extracomment>
        <source>DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER</source>
        <translation>The recorder does not allow access to the file.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_READ_ONLY_DOWNLOAD_FOLDER</source>
        <translation>The download folder is read-only.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_READ_ONLY_RECORDER</source>
        <translation>The recorder is read-only.</translation>
    </message>
    <message>
        <extracomment>Cause of a failed file: the copy, read back from the download folder before the recorder's file was to be deleted, differs from what was read from the recorder.</extracomment>
        <source>DOWNLOAD_CAUSE_COPY_MISMATCH</source>
        <translation>The copy did not match the recording; the original is kept on the recorder.</translation>
    </message>
    <message>
        <extracomment>Told in place of a download's summary: the recorder's file system could not be flushed after dictations were deleted on it (it was pulled out too early).</extracomment>
        <source>DOWNLOAD_ERROR_RECORDER_NOT_FLUSHED</source>
        <translation>The recorder was removed before its changes were written: deleted dictations may reappear on it</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_RECORDER_REMOVED</source>
        <translation>The recorder was removed, or it could not be read.</translation>
    </message>
    <message>
        <extracomment>The download folder is on a network share (Samba, SSH) whose server cannot be reached now.</extracomment>
        <source>DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE</source>
        <translation>The network folder is unreachable: its server does not answer, or the connection to it was lost.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NAME_NOT_ALLOWED</source>
        <translation>The name is too long or not allowed in the download folder.</translation>
    </message>
    <message>
        <extracomment>The download folder holds a file of the name and of every numbered variant of it (name-1, name-2, ...).</extracomment>
        <source>DOWNLOAD_CAUSE_NAMES_TAKEN</source>
        <translation>Every numbered name for it is taken in the download folder.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NOT_A_PLAIN_FILE</source>
        <translation>It is not a plain file.</translation>
    </message>
    <message>
        <extracomment>EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>DOWNLOAD_CAUSE_EOL_NOT_WRITTEN</source>
        <translation>The copy could not be marked as finished (EOL).</translation>
    </message>
    <message>
        <extracomment>The file on the recorder changed while it was copied, so the original was not deleted.</extracomment>
        <source>DOWNLOAD_CAUSE_CHANGED_MEANWHILE</source>
        <translation>It changed on the recorder meanwhile and was kept.</translation>
    </message>
    <message>
        <extracomment>%1: the operating system's own error text, in English.</extracomment>
        <source>DOWNLOAD_CAUSE_OTHER_@</source>
        <translation>System error: %1</translation>
    </message>
    <message>
        <extracomment>%1: path of a folder of the recorder that could not be listed.</extracomment>
        <source>DOWNLOAD_ERROR_FOLDER_UNREADABLE_@</source>
        <translation>Could not read the folder %1</translation>
    </message>
    <message numerus="yes">
        <extracomment>Appended to the summary as it is, so it begins with its own separator (&quot;; &quot;, in French &quot; ; &quot;). %1: number of folders that could not be read.</extracomment>
        <source>DOWNLOAD_FINISHED_UNREADABLE_@d</source>
        <translation>
            <numerusform>; %1 unreadable folder</numerusform>
            <numerusform>; %1 unreadable folders</numerusform>
        </translation>
    </message>
    <message>
        <source>MENU_OPEN_DOWNLOAD_FOLDER</source>
        <translation>Open Download Folder</translation>
    </message>
    <message>
        <source>MENU_DOWNLOAD_NOW</source>
        <translation>Download Now</translation>
    </message>
    <message>
        <extracomment>Item of the status menu, enabled while a download runs: ends it after the file being copied.</extracomment>
        <source>MENU_STOP_DOWNLOAD</source>
        <translation>Stop Download</translation>
    </message>
    <message>
        <extracomment>Button of the panel while a download runs: ends it after the file being copied.</extracomment>
        <source>PANEL_STOP</source>
        <translation>Stop</translation>
    </message>
    <message>
        <extracomment>Name of the notification panel as a screen reader says it.</extracomment>
        <source>PANEL_ACCESSIBLE_NAME</source>
        <translation>Lunvik downloads</translation>
    </message>
    <message>
        <extracomment>What a screen reader says the notification panel does when clicked.</extracomment>
        <source>PANEL_ACCESSIBLE_DESCRIPTION</source>
        <translation>Click to dismiss</translation>
    </message>
    <message>
        <extracomment>Second progress line of the panel and the tooltip. %1: the time left (one of the TIME_LEFT texts), %2: megabytes copied per second.</extracomment>
        <source>PROGRESS_LEFT_@_SPEED_@</source>
        <translation>%1 · %2 MB/s</translation>
    </message>
    <message>
        <extracomment>Time left of a download, under a minute. %1: seconds.</extracomment>
        <source>TIME_LEFT_SECONDS_@d</source>
        <translation>About %1 s left</translation>
    </message>
    <message>
        <extracomment>Time left of a download, under an hour. %1: minutes.</extracomment>
        <source>TIME_LEFT_MINUTES_@d</source>
        <translation>About %1 min left</translation>
    </message>
    <message>
        <extracomment>Time left of a download of an hour or more. %1: hours, %2: minutes.</extracomment>
        <source>TIME_LEFT_HOURS_@d_@d</source>
        <translation>About %1 h %2 min left</translation>
    </message>
    <message>
        <source>MENU_OPEN_LOG_FOLDER</source>
        <translation>Open Log Folder</translation>
    </message>
    <message>
        <source>MENU_PREFERENCES</source>
        <translation>Preferences…</translation>
    </message>
    <message>
        <source>MENU_QUIT</source>
        <translation>Quit Lunvik</translation>
    </message>
    <message>
        <extracomment>Tray menu item. %1: the recorder's name.</extracomment>
        <source>MENU_EJECT_@</source>
        <translation>Eject %1</translation>
    </message>
    <message>
        <extracomment>Title of the notification once a recorder is ejected.</extracomment>
        <source>EJECT_DONE_TITLE</source>
        <translation>You can unplug the recorder now</translation>
    </message>
    <message>
        <extracomment>%1: the recorder's name.</extracomment>
        <source>EJECT_DONE_@</source>
        <translation>%1 is ejected.</translation>
    </message>
    <message>
        <extracomment>Title of the notification when a recorder could not be ejected.</extracomment>
        <source>EJECT_FAILED_TITLE</source>
        <translation>The recorder stays mounted</translation>
    </message>
    <message>
        <extracomment>%1: the recorder's name.</extracomment>
        <source>EJECT_BUSY_@</source>
        <translation>%1 is in use, for example by a file manager window open on it. Close it and eject again.</translation>
    </message>
    <message>
        <extracomment>%1: the recorder's name.</extracomment>
        <source>EJECT_NOT_AUTHORISED_@</source>
        <translation>The system does not allow you to eject %1.</translation>
    </message>
    <message>
        <extracomment>%1: the recorder's name. The disk service is UDisks2, the system service that mounts disks.</extracomment>
        <source>EJECT_UNKNOWN_MOUNT_@</source>
        <translation>%1 was not mounted through the disk service (UDisks2): unmount it where it was mounted.</translation>
    </message>
    <message>
        <extracomment>%1: the recorder's name.</extracomment>
        <source>EJECT_NO_SERVICE_@</source>
        <translation>%1 cannot be ejected: the disk service (UDisks2) does not answer.</translation>
    </message>
    <message>
        <extracomment>%1: the recorder's name.</extracomment>
        <source>EJECT_JOB_ACTIVE_@</source>
        <translation>%1 cannot be ejected while a download runs.</translation>
    </message>
    <message>
        <extracomment>%1: the name or folder of the disk.</extracomment>
        <source>EJECT_NOT_A_RECORDER_@</source>
        <translation>%1 is not a recorder Lunvik downloaded from: it is not ejected.</translation>
    </message>
    <message>
        <extracomment>%1: the recorder's name; %2: the system's own message, often in English.</extracomment>
        <source>EJECT_FAILED_@_@</source>
        <translation>%1 could not be ejected: %2</translation>
    </message>
    <message>
        <source>TOOLTIP_IDLE</source>
        <translation>Lunvik</translation>
    </message>
    <message>
        <extracomment>Tray tooltip after a job. %1: the time of day the job ended, in the short format of the locale (10:42); %2: the new files, as DOWNLOAD_FINISHED_NEW_@d tells them ("3 new"); %3: the failed files, as DOWNLOAD_FINISHED_FAILED_@d tells them.</extracomment>
        <source>TOOLTIP_LAST_DOWNLOAD_@_@d_@d</source>
        <translation>Last download %1: %2, %3</translation>
    </message>
    <message numerus="yes">
        <source>TOOLTIP_DOWNLOADING_@d_@d</source>
        <translation>
            <numerusform>Downloading: %1 of %2 file</numerusform>
            <numerusform>Downloading: %1 of %2 files</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Command line of lunvik and lunvik-download, after the program name and a colon. %1: the option as typed.</extracomment>
        <source>USAGE_UNKNOWN_OPTION_@</source>
        <translation>unknown option '%1'</translation>
    </message>
    <message>
        <extracomment>Command line, after the program name. %1: an option given as --option=value that takes no value.</extracomment>
        <source>USAGE_OPTION_TAKES_NO_VALUE_@</source>
        <translation>option '%1' takes no value</translation>
    </message>
    <message>
        <extracomment>Command line, after the program name. %1: --dry-run or --list.</extracomment>
        <source>CLI_USAGE_EJECT_CHANGES_@</source>
        <translation>--eject cannot be used with %1, which changes nothing</translation>
    </message>
    <message>
        <extracomment>Command line, after the program name. %1: an option given last with no value after it.</extracomment>
        <source>USAGE_OPTION_NEEDS_VALUE_@</source>
        <translation>option '%1' needs a value</translation>
    </message>
    <message>
        <extracomment>Line after a command-line usage error. %1: the program name (lunvik or lunvik-download); --help stays as it is.</extracomment>
        <source>USAGE_TRY_HELP_@</source>
        <translation>Try '%1 --help' for more information.</translation>
    </message>
    <message>
        <extracomment>The whole --help text of the command-line downloader lunvik-download. Translate only the prose: option names (--to, -h, ...), their value names (DIR, MODE, TEXT, N, SOURCE, REASON), the values all, eol, keyword and none, the setting names in parentheses, the JSON keys and the program name stay as they are. Keep every line within 79 columns and the option descriptions in their column.</extracomment>
        <source>CLI_USAGE</source>
        <translation>Usage: lunvik-download [OPTIONS] SOURCE...
  or: lunvik-download --history [--json] [--since DATE] [--limit N]
Download the dictations of each SOURCE folder (a recorder's volume or its
dictations folder) into the download folder, as the agent does when a recorder
is connected. Options override the settings for this run only.

  --to DIR              download folder (setting downloadFolder)
  --mode MODE           all, eol or keyword (setting automaticDownloadMode)
  --keyword TEXT        Keyword1 to match in keyword mode
                        (setting keyword1Match)
  --subfolders N        keyword subfolders by Keyword N (1 to 4), or none
                        (settings createKeywordSubfolders and
                        keywordForSubfolderCreation)
  --delete              delete the originals and their side files after a
                        successful download
  --no-verify           with --delete: do not read each copy back and compare
                        it with the recording before its original is deleted
                        (setting verifyCopiesBeforeDeleting)
  --eject               after the run, eject the recorder of each SOURCE
                        (unmount, power off) so that it can be unplugged
  --json                print the result as one JSON object on standard output:
                        {"copied":N,"duplicates":N,"errors":N,"renamed":N,
                        "skipped":N,"unreadable":N}, with "error":"REASON" when
                        the run failed as a whole
  --quiet               no progress display
  -n, --dry-run         decide every file as a run would and print what would
                        happen (with --json, on standard error), changing
                        nothing; the counts and the JSON are those of a run
  --list                print what each dictation's header says and copy
                        nothing; with --json one JSON object a line
  --once                download each dictation only once: one the download
                        history knows as downloaded is not copied again, even
                        when its copy is no longer in the download folder
                        (setting downloadEachDictationOnce)
  --history             print the download history, newest first, and
                        download nothing; with --json one JSON object a line
  --since DATE          with --history: only rows from DATE on (YYYY-MM-DD,
                        or YYYY-MM-DD HH:MM)
  --limit N             with --history: at most N rows
  -h, --help            show this help and exit
  --version             show the version and exit

Exit status: 0 when no file failed, 1 when a file, a folder or the run failed,
2 for bad usage.
</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name: --to was given an empty folder. --to stays as it is.</extracomment>
        <source>CLI_USAGE_TO_NEEDS_FOLDER</source>
        <translation>option '--to' needs a folder</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --mode; all, eol and keyword are the values to type and stay as they are.</extracomment>
        <source>CLI_USAGE_BAD_MODE_@</source>
        <translation>bad mode '%1' (use all, eol or keyword)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --subfolders; none is a value to type and stays as it is.</extracomment>
        <source>CLI_USAGE_BAD_SUBFOLDERS_@</source>
        <translation>bad subfolders '%1' (use 1, 2, 3, 4 or none)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. SOURCE is the name of the argument in the --help text and stays as it is.</extracomment>
        <source>CLI_USAGE_NO_SOURCE</source>
        <translation>no SOURCE folder given</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the number stored in the settings. The option and its values stay as they are.</extracomment>
        <source>CLI_UNKNOWN_DOWNLOAD_MODE_@d</source>
        <translation>the download mode %1 of the settings is not known; choose one with --mode all|eol|keyword</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: a SOURCE path given on the command line.</extracomment>
        <source>CLI_SOURCE_NOT_A_FOLDER_@</source>
        <translation>source %1 is not a folder</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: a SOURCE path given on the command line.</extracomment>
        <source>CLI_SOURCE_MISSING_@</source>
        <translation>source %1 does not exist</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. "the Preferences" is the agent's Preferences window; --to stays as it is.</extracomment>
        <source>CLI_NO_DOWNLOAD_FOLDER</source>
        <translation>no download folder is set (set it with --to or in the Preferences)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_NOT_A_FOLDER_@</source>
        <translation>download folder %1 is not a folder (set it with --to or in the Preferences)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path, on a network share (Samba, SSH) whose server cannot be reached now.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_UNREACHABLE_@</source>
        <translation>download folder %1 is on a network share that cannot be reached: its server does not answer, or the connection to it was lost</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the download folder's path.</extracomment>
        <source>CLI_DOWNLOAD_FOLDER_MISSING_@</source>
        <translation>download folder %1 does not exist (set it with --to or in the Preferences)</translation>
    </message>
    <message>
        <extracomment>lunvik-download in keyword mode, after its name. %1: the text matched against each dictation's Keyword1 (a field of the dictation), taken from the user's settings.</extracomment>
        <source>CLI_MATCHING_STORED_KEYWORD_@</source>
        <translation>matching Keyword1 '%1', as stored in the settings (set it with --keyword or in the Preferences)</translation>
    </message>
    <message>
        <extracomment>lunvik-download in keyword mode, after its name. %1: the text matched against each dictation's Keyword1, the settings' default as the user never set one.</extracomment>
        <source>CLI_MATCHING_DEFAULT_KEYWORD_@</source>
        <translation>matching Keyword1 '%1', the default of the settings (set it with --keyword or in the Preferences)</translation>
    </message>
    <message>
        <extracomment>lunvik-download with --delete, after its name. %1: the write-protected sources, separated by commas.</extracomment>
        <source>CLI_WRITE_PROTECTED_NO_DELETION_@</source>
        <translation>write-protected: %1: no files are deleted in this run</translation>
    </message>
    <message>
        <extracomment>A failed file on the command line. %1: the failure (e.g. "Could not download X"), %2: its cause. Change only the punctuation your language uses here.</extracomment>
        <source>DOWNLOAD_FAILURE_WITH_CAUSE_@_@</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: what a run would do. %1: the file on the recorder, %2: its path in the download folder.</extracomment>
        <source>PLAN_COPY_@_@</source>
        <translation>would copy %1 to %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run --delete. %1: the file on the recorder, %2: its path in the download folder.</extracomment>
        <source>PLAN_COPY_AND_DELETE_@_@</source>
        <translation>would copy %1 to %2, then delete the original</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: the file would get a new numbered name since its own is taken. %1: the file on the recorder, %2: the new path.</extracomment>
        <source>PLAN_COPY_RENAMED_@_@</source>
        <translation>would copy %1 to %2 (the name is taken)</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run --delete, the file would get a new numbered name. %1: the file on the recorder, %2: the new path.</extracomment>
        <source>PLAN_COPY_RENAMED_AND_DELETE_@_@</source>
        <translation>would copy %1 to %2 (the name is taken), then delete the original</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run: the same dictation is already in the download folder (a duplicate) and would not be copied. %1: the file on the recorder, %2: the copy already there.</extracomment>
        <source>PLAN_ALREADY_THERE_@_@</source>
        <translation>already there: %1 as %2</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run in keyword mode. %1: the file on the recorder; Keyword1 is a field of the dictation.</extracomment>
        <source>PLAN_SKIP_KEYWORD_MISMATCH_@</source>
        <translation>would skip %1: its Keyword1 does not match</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run in EOL mode. %1: the file on the recorder; EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>PLAN_SKIP_NOT_FINISHED_@</source>
        <translation>would skip %1: not finished (no EOL mark)</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list, after its name. %1: the path of a link, folder or device named like a dictation.</extracomment>
        <source>LIST_NOT_A_PLAIN_FILE_@</source>
        <translation>%1: not a plain file</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the file format (DSS, DS2, MP3, WAV). Headings are in capitals, one word.</extracomment>
        <source>LIST_HEADING_KIND</source>
        <translation>KIND</translation>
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
        <translation>SIZE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: column heading, the date and time of the last change.</extracomment>
        <source>LIST_HEADING_MODIFIED</source>
        <translation>MODIFIED</translation>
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
        <translation>yes</translation>
    </message>
    <message>
        <extracomment>lunvik-download --list: a cell of the NORVANE and EOL columns.</extracomment>
        <source>LIST_NO</source>
        <translation>no</translation>
    </message>
    <message>
        <extracomment>The whole --help text of the agent lunvik. Translate only the prose: option names (--to, -h, ...), their value names (DIR, MODE, TEXT, N, SOURCE, REASON), the values all, eol, keyword and none, the setting names in parentheses, the JSON keys and the program name stay as they are. Keep every line within 79 columns and the option descriptions in their column.</extracomment>
        <source>AGENT_USAGE</source>
        <translation>Usage: lunvik [OPTION]
Runs the download agent: it waits in the tray (or, without a display, prints
its notifications) and downloads a recorder's dictations whenever one is
connected. A second start shows the running agent's preferences.

  --quit       ask the running agent to quit, and exit
  -h, --help   show this help and exit
  --version    show the version and exit

Exit status: 0 on success, 1 when --quit finds no agent, 2 for bad usage.
</translation>
    </message>
    <message>
        <extracomment>lunvik (the agent), after its name: it takes no arguments but its options. %1: the argument as typed.</extracomment>
        <source>AGENT_USAGE_UNEXPECTED_ARGUMENT_@</source>
        <translation>unexpected argument '%1'</translation>
    </message>
    <message>
        <extracomment>lunvik --quit, after its name: there was no running agent to ask to quit.</extracomment>
        <source>AGENT_NOT_RUNNING</source>
        <translation>no agent is running</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --since. YYYY-MM-DD and HH:MM show the forms to type and stay as they are.</extracomment>
        <source>CLI_USAGE_BAD_DATE_@</source>
        <translation>bad date '%1' (use YYYY-MM-DD or YYYY-MM-DD HH:MM)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: the value given to --limit, which must be a whole number above 0.</extracomment>
        <source>CLI_USAGE_BAD_LIMIT_@</source>
        <translation>bad limit '%1' (use a whole number above 0)</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name: --history was given a SOURCE folder too. --history and SOURCE stay as they are.</extracomment>
        <source>CLI_USAGE_HISTORY_TAKES_NO_SOURCE</source>
        <translation>--history takes no SOURCE</translation>
    </message>
    <message>
        <extracomment>lunvik-download, after its name. %1: --since or --limit, given without --history. Option names stay as they are.</extracomment>
        <source>CLI_USAGE_ONLY_WITH_HISTORY_@</source>
        <translation>%1 is used only with --history</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run with --once: the download history knows the dictation as downloaded before; it would not be copied again. %1: the file on the recorder, %2: the date and time of that download, %3: where its copy went then.</extracomment>
        <source>PLAN_ALREADY_DOWNLOADED_@_@_@</source>
        <translation>already downloaded: %1 on %2 to %3</translation>
    </message>
    <message>
        <extracomment>lunvik-download --dry-run with --once and --delete: as the text before, and its copy is still there as it was made, so the original on the recorder would be deleted. %1: the file on the recorder, %2: the date and time of that download, %3: where its copy went then.</extracomment>
        <source>PLAN_ALREADY_DOWNLOADED_AND_DELETE_@_@_@</source>
        <translation>already downloaded: %1 on %2 to %3; would delete the original</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the date and time a job decided on the file. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_WHEN</source>
        <translation>WHEN</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the recorder's name. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_RECORDER</source>
        <translation>RECORDER</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, what happened to the file (copied, failed, ...). Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_OUTCOME</source>
        <translation>OUTCOME</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, the dictation's path on the recorder. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_DICTATION</source>
        <translation>DICTATION</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: column heading, where the copy went, or why the file failed. Headings are in capitals, one word.</extracomment>
        <source>HISTORY_HEADING_WHERE</source>
        <translation>WHERE</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file copied under its own name. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_COPIED</source>
        <translation>copied</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file copied under a numbered name, since another file had its name. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_RENAMED</source>
        <translation>renamed</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file not copied since it was there already. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_DUPLICATE</source>
        <translation>duplicate</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file the download mode left out. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_SKIPPED</source>
        <translation>skipped</translation>
    </message>
    <message>
        <extracomment>lunvik-download --history: the outcome of a file whose download failed. One short word, lower case.</extracomment>
        <source>HISTORY_OUTCOME_FAILED</source>
        <translation>failed</translation>
    </message>
    <message>
        <extracomment>Title of the notification that tells that the download history cannot be used.</extracomment>
        <source>HISTORY_WARNING_TITLE</source>
        <translation>Download history</translation>
    </message>
    <message>
        <extracomment>The download history file was damaged. %1: its path, %2: the path it was moved to. Downloads go on.</extracomment>
        <source>HISTORY_PROBLEM_MOVED_ASIDE_@_@</source>
        <translation>The download history %1 was damaged: it was moved to %2 and a new one begun.</translation>
    </message>
    <message>
        <extracomment>The download history file is damaged and could not be moved aside. %1: its path. Downloads go on without it.</extracomment>
        <source>HISTORY_PROBLEM_CORRUPT_@</source>
        <translation>The download history %1 is damaged and could not be moved aside: downloading without it.</translation>
    </message>
    <message>
        <extracomment>The download history file was written by a newer version of Lunvik and is left as it is. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_NEWER_@</source>
        <translation>The download history %1 was written by a newer version of Lunvik: it is left as it is, and downloads go on without it.</translation>
    </message>
    <message>
        <extracomment>Another program keeps the download history file locked. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_LOCKED_@</source>
        <translation>The download history %1 is held by another program: downloading without it.</translation>
    </message>
    <message>
        <extracomment>The download history file or its folder cannot be written (read-only). %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_UNWRITABLE_@</source>
        <translation>The download history %1 cannot be written: downloading without it.</translation>
    </message>
    <message>
        <extracomment>The disk of the download history file is full. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_FULL_@</source>
        <translation>The disk of the download history %1 is full: downloading without it.</translation>
    </message>
    <message>
        <extracomment>A symbolic link stands where the download history file (or one of its side files) should be; it is not followed. %1: the link's path.</extracomment>
        <source>HISTORY_PROBLEM_LINK_@</source>
        <translation>A symbolic link stands at the download history's place %1: it is not followed, and downloads go on without the history.</translation>
    </message>
    <message>
        <extracomment>The download history file cannot be used for another reason. %1: its path.</extracomment>
        <source>HISTORY_PROBLEM_FAILED_@</source>
        <translation>The download history %1 cannot be used: downloading without it.</translation>
    </message>
    <message>
        <extracomment>Tray menu: submenu with the last dictations downloaded; a click on one shows it in its folder.</extracomment>
        <source>MENU_RECENT_DOWNLOADS</source>
        <translation>Recent Downloads</translation>
    </message>
    <message>
        <extracomment>Tray menu: the greyed line of the Recent Downloads submenu while nothing has been downloaded.</extracomment>
        <source>MENU_RECENT_DOWNLOADS_NONE</source>
        <translation>No dictations downloaded yet</translation>
    </message>
    <message>
        <extracomment>Tray menu: one line of the Recent Downloads submenu. %1: the copy's file name, %2: the date and time it was downloaded.</extracomment>
        <source>MENU_RECENT_DOWNLOAD_@_@</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <extracomment>Tray menu: opens the window of the download history (every file downloaded, where it went, what failed).</extracomment>
        <source>MENU_DOWNLOAD_HISTORY</source>
        <translation>Download History…</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the date and time the file was downloaded.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_WHEN</source>
        <translation>When</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the recorder the file came from.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_RECORDER</source>
        <translation>Recorder</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the dictation's path on the recorder.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_DICTATION</source>
        <translation>Dictation</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the dictation's first keyword; Keyword1 is the field's name on the recorder and stays.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_KEYWORD1</source>
        <translation>Keyword1</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the file's size.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_SIZE</source>
        <translation>Size</translation>
    </message>
    <message>
        <extracomment>History window: column heading, what happened to the file (copied, failed and why, ...).</extracomment>
        <source>HISTORY_WINDOW_COLUMN_OUTCOME</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <extracomment>History window: column heading, the path of the file's copy.</extracomment>
        <source>HISTORY_WINDOW_COLUMN_WHERE</source>
        <translation>Copied to</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file copied under its own name.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_COPIED</source>
        <translation>Copied</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file copied under a numbered name, since another file had its name.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_RENAMED</source>
        <translation>Copied under a numbered name</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file not copied since it was in the download folder already, or downloaded before.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_DUPLICATE</source>
        <translation>Already downloaded</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file the download mode left on the recorder (not finished, or its Keyword1 did not match).</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_SKIPPED</source>
        <translation>Skipped</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file whose download failed, where the cause is not known.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_FAILED</source>
        <translation>Failed</translation>
    </message>
    <message>
        <extracomment>History window: the outcome of a file whose download failed. %1: why, as the panel told it then.</extracomment>
        <source>HISTORY_WINDOW_OUTCOME_FAILED_@</source>
        <translation>Failed: %1</translation>
    </message>
    <message numerus="yes">
        <extracomment>History window: under the table, how many files the history holds. %1: their number.</extracomment>
        <source>HISTORY_WINDOW_FILES_@d</source>
        <translation>
            <numerusform>%1 file</numerusform>
            <numerusform>%1 files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <extracomment>History window: under the table while a search is typed, how many files it found. %1: their number.</extracomment>
        <source>HISTORY_WINDOW_MATCHING_@d</source>
        <translation>
            <numerusform>%1 file matches</numerusform>
            <numerusform>%1 files match</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>History window: under the table, after the count, when files were downloaded since the table was read. Refresh is the name of the window's button.</extracomment>
        <source>HISTORY_WINDOW_NEW_DOWNLOADS</source>
        <translation>New downloads: Refresh shows them</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the history cannot be opened for a reason not known.</extracomment>
        <source>HISTORY_WINDOW_UNAVAILABLE</source>
        <translation>The download history cannot be read</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the user asks to see the copy of a file that failed or was skipped.</extracomment>
        <source>HISTORY_WINDOW_NO_COPY</source>
        <translation>This file was not copied: there is no copy to show</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when the copy asked for has been moved or deleted since. %1: the folder shown instead.</extracomment>
        <source>HISTORY_WINDOW_COPY_GONE_@</source>
        <translation>The copy is no longer there: its folder %1 is shown</translation>
    </message>
    <message>
        <extracomment>History window: under the table, when neither the desktop's file manager nor its folder opener could be reached. xdg-open is a program's name and stays.</extracomment>
        <source>HISTORY_WINDOW_NOT_SHOWN</source>
        <translation>Neither a file manager nor xdg-open could show the copy</translation>
    </message>
    <message>
        <extracomment>lunvik started without a display, after its name, on standard error. Ctrl+C (the keys as your keyboard names them) and lunvik --quit stay commands.</extracomment>
        <source>AGENT_HEADLESS</source>
        <translation>running without a display: dictations are downloaded from recorders as they are connected, and the notifications are printed on standard output; stop it with Ctrl+C or lunvik --quit</translation>
    </message>
    <message>
        <extracomment>lunvik on a Wayland desktop without Qt's Wayland plugin, after its name, on standard error; it then runs as without a display. qt6-wayland is the package's name and stays.</extracomment>
        <source>AGENT_NO_WAYLAND_PLUGIN</source>
        <translation>Qt cannot show windows on this Wayland desktop: install the package qt6-wayland (or start an X11 session)</translation>
    </message>
</context>
<context>
    <name>PreferencesWindowController</name>
    <message>
        <source>Lunvik Preferences</source>
        <translation>Lunvik Preferences</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of download settings (a noun, not a button).</extracomment>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <extracomment>Preferences: label before the choice of which dictations are downloaded.</extracomment>
        <source>&amp;When a recorder connects:</source>
        <translation>&amp;When a recorder connects:</translation>
    </message>
    <message>
        <source>Download all dictations</source>
        <translation>Download all dictations</translation>
    </message>
    <message>
        <extracomment>EOL (end of letter) is the recorder's mark that a dictation is finished.</extracomment>
        <source>Download finished dictations (EOL) only</source>
        <translation>Download finished dictations (EOL) only</translation>
    </message>
    <message>
        <extracomment>Keyword1 is the first keyword field of a dictation, named so on the recorder.</extracomment>
        <source>Download dictations whose Keyword1 matches</source>
        <translation>Download dictations whose Keyword1 matches</translation>
    </message>
    <message>
        <extracomment>Label of the field holding the text Keyword1 must match.</extracomment>
        <source>&amp;Keyword1 to match:</source>
        <translation>&amp;Keyword1 to match:</translation>
    </message>
    <message>
        <extracomment>Placeholder shown in the empty Keyword1 field: how the text is compared.</extracomment>
        <source>Letter case is ignored; spaces count.</source>
        <translation>Letter case is ignored; spaces count.</translation>
    </message>
    <message>
        <source>&amp;Download folder:</source>
        <translation>&amp;Download folder:</translation>
    </message>
    <message>
        <extracomment>Placeholder shown in the empty download folder field.</extracomment>
        <source>Type a folder's full path, or choose one.</source>
        <translation>Type a folder's full path, or choose one.</translation>
    </message>
    <message>
        <extracomment>Button beside the download folder field; opens the folder chooser.</extracomment>
        <source>C&amp;hoose…</source>
        <translation>C&amp;hoose…</translation>
    </message>
    <message>
        <extracomment>Button beside the download folder's problem, shown while the folder does not exist. The letter after &amp; is its shortcut with Alt.</extracomment>
        <source>C&amp;reate</source>
        <translation>C&amp;reate</translation>
    </message>
    <message>
        <extracomment>Tooltip of the Create button.</extracomment>
        <source>Create this folder</source>
        <translation>Create this folder</translation>
    </message>
    <message>
        <source>D&amp;elete the dictations on the recorder once downloaded</source>
        <translation>D&amp;elete the dictations on the recorder once downloaded</translation>
    </message>
    <message>
        <extracomment>Hint under the deletion setting: files on a write-protected recorder are never deleted.</extracomment>
        <source>A write-protected recorder is never emptied.</source>
        <translation>A write-protected recorder is never emptied.</translation>
    </message>
    <message>
        <source>&amp;Mount recorders that the desktop leaves unmounted</source>
        <translation>&amp;Mount recorders that the desktop leaves unmounted</translation>
    </message>
    <message>
        <source>E&amp;ject the recorder when its download is done</source>
        <translation>E&amp;ject the recorder when its download is done</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of subfolder settings.</extracomment>
        <source>Subfolders</source>
        <translation>Subfolders</translation>
    </message>
    <message>
        <source>&amp;Sort dictations into subfolders named after a keyword</source>
        <translation>&amp;Sort dictations into subfolders named after a keyword</translation>
    </message>
    <message>
        <extracomment>Label of the choice of which keyword of a dictation names its subfolder.</extracomment>
        <source>Subfolder &amp;name:</source>
        <translation>Subfolder &amp;name:</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Author (Keyword1)</source>
        <translation>Author (Keyword1)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Work type (Keyword2)</source>
        <translation>Work type (Keyword2)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Department (Keyword3)</source>
        <translation>Department (Keyword3)</translation>
    </message>
    <message>
        <extracomment>A header field the subfolders can be named after; the name in parentheses is the field&apos;s name on the recorder and stays.</extracomment>
        <source>Comment (Keyword4)</source>
        <translation>Comment (Keyword4)</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of notification settings.</extracomment>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Show a notification when a download s&amp;tarts</source>
        <translation>Show a notification when a download s&amp;tarts</translation>
    </message>
    <message>
        <source>Show a s&amp;ummary when a download has finished</source>
        <translation>Show a s&amp;ummary when a download has finished</translation>
    </message>
    <message>
        <extracomment>Instead of Lunvik's own panel, the desktop's notification service shows the notifications.</extracomment>
        <source>Use the desktop's n&amp;otifications</source>
        <translation>Use the desktop's n&amp;otifications</translation>
    </message>
    <message>
        <extracomment>Preferences: title of the group of other settings.</extracomment>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Start Lunvik when I &amp;log in</source>
        <translation>Start Lunvik when I &amp;log in</translation>
    </message>
    <message>
        <extracomment>Preferences: button that opens the window of the download history (every file downloaded, where it went, what failed).</extracomment>
        <source>Download H&amp;istory…</source>
        <translation>Download H&amp;istory…</translation>
    </message>
    <message>
        <extracomment>Preferences: a check box. When on, a dictation the download history knows as downloaded is not copied again.</extracomment>
        <source>Download each dictation onl&amp;y once</source>
        <translation>Download each dictation onl&amp;y once</translation>
    </message>
    <message>
        <extracomment>Preferences: tooltip of the check box above.</extracomment>
        <source>A dictation downloaded before is not copied again, even when its copy has been moved out of the download folder.</source>
        <translation>A dictation downloaded before is not copied again, even when its copy has been moved out of the download folder.</translation>
    </message>
    <message>
        <extracomment>Preferences: a check box under the deletion one. When on, each copy is read back from the download folder and compared with the recording before the recorder's file is deleted.</extracomment>
        <source>Check each co&amp;py before deleting its original</source>
        <translation>Check each co&amp;py before deleting its original</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <extracomment>Title of the folder chooser opened from the Preferences.</extracomment>
        <source>Choose the Download Folder</source>
        <translation>Choose the Download Folder</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field while its text is not a full path.</extracomment>
        <source>Type the folder's full path, starting with /</source>
        <translation>Type the folder's full path, starting with /</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field.</extracomment>
        <source>This folder does not exist</source>
        <translation>This folder does not exist</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field when the Create button could not make the folder.</extracomment>
        <source>This folder could not be created</source>
        <translation>This folder could not be created</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field when the path names a file.</extracomment>
        <source>This is not a folder</source>
        <translation>This is not a folder</translation>
    </message>
    <message>
        <extracomment>Preferences: shown under the download folder field.</extracomment>
        <source>This folder cannot be written to</source>
        <translation>This folder cannot be written to</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <extracomment>History window: its title.</extracomment>
        <source>Lunvik Download History</source>
        <translation>Lunvik Download History</translation>
    </message>
    <message>
        <extracomment>History window: label before the search field.</extracomment>
        <source>&amp;Search:</source>
        <translation>&amp;Search:</translation>
    </message>
    <message>
        <extracomment>History window: placeholder of the empty search field; what it searches.</extracomment>
        <source>Recorder, dictation, keyword, folder or cause</source>
        <translation>Recorder, dictation, keyword, folder or cause</translation>
    </message>
    <message>
        <extracomment>History window: label before the choice of the column the table is sorted by.</extracomment>
        <source>Sort &amp;by:</source>
        <translation>Sort &amp;by:</translation>
    </message>
    <message>
        <extracomment>History window: a check box beside the sort choice; on, the table is sorted the other way round (oldest first, smallest first, Z to A).</extracomment>
        <source>Re&amp;verse order</source>
        <translation>Re&amp;verse order</translation>
    </message>
    <message>
        <extracomment>History window: button that shows the selected dictation's copy in the file manager (as do Enter and a double click).</extracomment>
        <source>Show in &amp;Folder</source>
        <translation>Show in &amp;Folder</translation>
    </message>
    <message>
        <extracomment>History window: button that reads the history again, with the downloads made since the window opened.</extracomment>
        <source>&amp;Refresh</source>
        <translation>&amp;Refresh</translation>
    </message>
</context>
<context>
    <name>Metadata</name>
    <message>
        <extracomment>Desktop entry: GenericName, what the program is, in the menu.</extracomment>
        <source>Dictation Downloader</source>
        <translation>Dictation Downloader</translation>
    </message>
    <message>
        <extracomment>Desktop entry: Comment, the menu's tooltip.</extracomment>
        <source>Download dictations from a connected recorder</source>
        <translation>Download dictations from a connected recorder</translation>
    </message>
    <message>
        <extracomment>Desktop entry: Keywords the menu's search finds, each ended by a semicolon; DSS and DS2 stay.</extracomment>
        <source>dictation;recorder;voice;download;DSS;DS2;</source>
        <translation>dictation;recorder;voice;download;DSS;DS2;</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): the one-line summary.</extracomment>
        <source>Download dictations from a USB dictation recorder</source>
        <translation>Download dictations from a USB dictation recorder</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): first paragraph of the description.</extracomment>
        <source>Lunvik is a small agent in the desktop's tray. Whenever a dictation recorder is plugged in by USB and its storage is mounted, it copies the recorder's dictations (DSS, DS2, MP3 and WAV) into your download folder.</source>
        <translation>Lunvik is a small agent in the desktop's tray. Whenever a dictation recorder is plugged in by USB and its storage is mounted, it copies the recorder's dictations (DSS, DS2, MP3 and WAV) into your download folder.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): second paragraph of the description.</extracomment>
        <source>Which files it takes, where it puts them and under which name is decided from the dictation header each file carries: all files, only finished ones, or only those whose first keyword matches a word of yours, optionally sorted into subfolders named after a keyword. A file that is already there is not copied again, and with deletion on, the recorder's files are removed only once their copies are safely on disk.</source>
        <translation>Which files it takes, where it puts them and under which name is decided from the dictation header each file carries: all files, only finished ones, or only those whose first keyword matches a word of yours, optionally sorted into subfolders named after a keyword. A file that is already there is not copied again, and with deletion on, the recorder's files are removed only once their copies are safely on disk.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): third paragraph of the description; lunvik-download is a command and stays.</extracomment>
        <source>A translucent panel tells you that a download started, which files failed, and what the job did. The command-line program lunvik-download runs the same download for scripts and headless machines.</source>
        <translation>A translucent panel tells you that a download started, which files failed, and what the job did. The command-line program lunvik-download runs the same download for scripts and headless machines.</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): caption of a screenshot.</extracomment>
        <source>The panel after a download</source>
        <translation>The panel after a download</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): caption of a screenshot of the Preferences window.</extracomment>
        <source>The Preferences</source>
        <translation>The Preferences</translation>
    </message>
    <message>
        <extracomment>Software centre (AppStream): the notes of the first release.</extracomment>
        <source>First release.</source>
        <translation>First release.</translation>
    </message>
</context>
</TS>
