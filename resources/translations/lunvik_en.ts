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
        <source>DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS</source>
        <translation>The download folder does not exist. Choose another one in the Preferences.</translation>
    </message>
    <message>
        <source>DOWNLOAD_ERROR_COPY_ERROR_@</source>
        <translation>Could not download %1</translation>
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
