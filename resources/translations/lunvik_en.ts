<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Lunvik</name>
    <message>
        <source>DOWNLOAD_STARTED_TITLE</source>
        <translation>Download started</translation>
    </message>
    <message>
        <source>DOWNLOAD_STARTED_WITH_DEVICE_@</source>
        <translation>Downloading dictations from recorder %1</translation>
    </message>
    <message>
        <source>WARNING_WRITE_PROTECTION_ON</source>
        <translation>The recorder is write-protected: its files are kept.</translation>
    </message>
    <message>
        <source>PROGRESS_FILES_@d_@d_BYTES_@_@</source>
        <translation>%1 of %2 files · %3 of %4 MB</translation>
    </message>
    <message>
        <source>DOWNLOAD_FINISHED_TITLE</source>
        <translation>Download finished</translation>
    </message>
    <message>
        <source>DOWNLOAD_FINISHED_@d_@d_@d_@d_@d</source>
        <translation>%1 new, %2 already there, %3 failed, %4 renamed, %5 skipped</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_TITLE</source>
        <translation>Download error</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERRORS_MORE_@d</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>ACTION_OPEN_FOLDER</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS</source>
        <translation>The download folder does not exist. Choose another one in the Preferences.</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_COPY_ERROR_@</source>
        <translation>Could not download %1</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_NOT_DELETED_@</source>
        <translation>Downloaded %1, but could not delete it from the recorder</translation>
    </message>
    <message>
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
        <source>DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER</source>
        <translation>The recorder does not allow the file to be deleted.</translation>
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
        <source>DOWNLOAD_CAUSE_RECORDER_REMOVED</source>
        <translation>The recorder was removed, or it could not be read.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NAME_NOT_ALLOWED</source>
        <translation>The name is too long or not allowed in the download folder.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NAMES_TAKEN</source>
        <translation>Every numbered name for it is taken in the download folder.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_NOT_A_PLAIN_FILE</source>
        <translation>It is not a plain file.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_EOL_NOT_WRITTEN</source>
        <translation>The copy could not be marked as finished (EOL).</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_CHANGED_MEANWHILE</source>
        <translation>It changed on the recorder meanwhile and was kept.</translation>
    </message>
    <message>
        <source>DOWNLOAD_CAUSE_OTHER_@</source>
        <translation>System error: %1</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_FOLDER_UNREADABLE_@</source>
        <translation>Could not read the folder %1</translation>
    </message>
    <message>
        <source>DOWNLOAD_FINISHED_UNREADABLE_@d</source>
        <translation>%1 folders could not be read</translation>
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
        <source>TOOLTIP_IDLE</source>
        <translation>Lunvik</translation>
    </message>
    <message>
        <source>TOOLTIP_LAST_DOWNLOAD_@_@d_@d</source>
        <translation>Last download %1: %2 new, %3 failed</translation>
    </message>
    <message>
        <source>TOOLTIP_DOWNLOADING_@d_@d</source>
        <translation>Downloading: %1 of %2 files</translation>
    </message>
</context>
</TS>
