<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Accessibility</name>
    <message>
        <source>Up</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Runter</translation>
    </message>
    <message>
        <source>Switches between %1 and %2</source>
        <translation>Wechselt zwischen %1 und %2</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>AlarmControls</name>
    <message>
        <source>Hours</source>
        <translation>Std.</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>Time Spinner | Use Mouse Wheel to Change Values</source>
        <translation>Zeitwähler | Werte mit dem Mausrad ändern</translation>
    </message>
    <message>
        <source>  Sunday</source>
        <translation>  Sonntag</translation>
    </message>
    <message>
        <source>  Monday</source>
        <translation>  Montag</translation>
    </message>
    <message>
        <source>  Tuesday</source>
        <translation>  Dienstag</translation>
    </message>
    <message>
        <source>  Wednesday</source>
        <translation>  Mittwoch</translation>
    </message>
    <message>
        <source>  Thursday</source>
        <translation>  Donnerstag</translation>
    </message>
    <message>
        <source>  Friday</source>
        <translation>  Freitag</translation>
    </message>
    <message>
        <source>  Saturday</source>
        <translation>  Samstag</translation>
    </message>
    <message>
        <source>Enter a Message for This Alarm</source>
        <translation>Nachricht eingeben</translation>
    </message>
    <message>
        <source>Select an Alarm Sound</source>
        <translation>Alarmton auswählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Type a message, then Enter</source>
        <translation>Nachricht, dann Eingabetaste</translation>
    </message>
    <message>
        <source>AM</source>
        <translation>AM</translation>
    </message>
    <message>
        <source>PM</source>
        <translation>PM</translation>
    </message>
    <message>
        <source>At a Specific Time</source>
        <translation>Zur Uhrzeit</translation>
    </message>
    <message>
        <source>In So Many Minutes</source>
        <translation>Nach einer Dauer</translation>
    </message>
    <message>
        <source>Recurring</source>
        <translation>Wiederholt</translation>
    </message>
    <message>
        <source>One Time</source>
        <translation>Einmalig</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>More options</source>
        <translation>Mehr Optionen</translation>
    </message>
    <message>
        <source>Fewer options</source>
        <translation>Weniger Optionen</translation>
    </message>
    <message>
        <source>Fewer options, beyond the edge</source>
        <translation>Weniger Optionen, jenseits des Rands</translation>
    </message>
    <message>
        <source>Preview sound</source>
        <translation>Ton anhören</translation>
    </message>
    <message>
        <source>Stop sound</source>
        <translation>Ton anhalten</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Wochentage</translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation>Tageszeit</translation>
    </message>
    <message>
        <source>Alarm kind</source>
        <translation>Art des Alarms</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholung</translation>
    </message>
</context>
<context>
    <name>AlarmRequests</name>
    <message>
        <source>%1 holds characters the alarm file cannot store (it keeps Western European text): %2</source>
        <translation>%1 enthält Zeichen, die die Alarmdatei nicht speichern kann (sie fasst westeuropäischen Text): %2</translation>
    </message>
    <message>
        <source>%1 is %2 characters long; the alarm file holds at most %3</source>
        <translation>%1 ist %2 Zeichen lang; die Alarmdatei fasst höchstens %3</translation>
    </message>
</context>
<context>
    <name>AlarmRowActions</name>
    <message>
        <source>Tick it to switch it on again</source>
        <translation>Ankreuzen, um ihn wieder einzuschalten</translation>
    </message>
    <message>
        <source>Untick it to switch it off</source>
        <translation>Das Kreuz entfernen, um ihn auszuschalten</translation>
    </message>
    <message>
        <source>%1 (skips %2)</source>
        <translation>%1 (überspringt %2)</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>CalendarFollower</name>
    <message>
        <source>Calendar %1: %2: %3</source>
        <translation>Kalender %1: %2: %3</translation>
    </message>
    <message>
        <source>Calendar %1: %2, item %3: %4</source>
        <translation>Kalender %1: %2, Eintrag %3: %4</translation>
    </message>
    <message>
        <source>

Every other alarm is still set.</source>
        <translation>

Alle anderen Alarme bleiben gestellt.</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>FirstStartTips</name>
    <message>
        <source>Tindra lives on the System Tray (next to the time).</source>
        <translation>Tindra wohnt im Systembereich der Kontrollleiste (neben der Uhr).</translation>
    </message>
    <message>
        <source>Right Click on the Tindra icon to set an alarm.</source>
        <translation>Klicken Sie mit der rechten Maustaste auf das Tindra-Symbol, um einen Alarm zu stellen.</translation>
    </message>
    <message>
        <source>For Help, press F1 anytime Tindra is open.</source>
        <translation>Hilfe gibt es jederzeit mit F1, solange Tindra offen ist.</translation>
    </message>
    <message>
        <source>To Expand Tindra, click on the Arrow Button on the Right.</source>
        <translation>Um Tindra zu erweitern, klicken Sie rechts auf den Pfeil.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>its folder is missing or cannot be written</source>
        <translation>sein Ordner fehlt oder ist nicht beschreibbar</translation>
    </message>
    <message>
        <source>Cannot make the lock &quot;%1&quot;: %2</source>
        <translation>Die Sperre „%1“ kann nicht angelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>SnoozeControl</name>
    <message>
        <source>Snooze</source>
        <translation>Schlummern</translation>
    </message>
    <message>
        <source>For %1 Minutes</source>
        <translation>Für %1 Minuten</translation>
    </message>
    <message>
        <source>Ring again later; right-click or press the menu key for how much later</source>
        <translation>Später wieder klingeln; Rechtsklick oder Menütaste für die Dauer</translation>
    </message>
    <message>
        <source>For %1 Minutes, As Set</source>
        <translation>Für %1 Minuten, wie eingestellt</translation>
    </message>
</context>
<context>
    <name>SoundFileCheck</name>
    <message>
        <source>no file is named</source>
        <translation>es ist keine Datei angegeben</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a Wave, MP3 or Windows Media Audio file</source>
        <translation>es ist keine Wave-, MP3- oder Windows-Media-Audio-Datei</translation>
    </message>
    <message>
        <source>Cannot open the sound &quot;%1&quot;: %2</source>
        <translation>Der Klang „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>TMemIniFile</name>
    <message>
        <source>Cannot open the settings file</source>
        <translation>Die Einstellungsdatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot read the settings file</source>
        <translation>Die Einstellungsdatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot write the settings file</source>
        <translation>Die Einstellungsdatei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot create the settings file</source>
        <translation>Die Einstellungsdatei kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot save the settings file</source>
        <translation>Die Einstellungsdatei kann nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>No system tray was found on this desktop, so Tindra cannot show its icon.

Tindra keeps running and your alarms will ring. Start Tindra again to open its window; its icon appears as soon as a tray does.</source>
        <translation>Auf diesem Desktop gibt es keinen Systembereich der Kontrollleiste, daher kann Tindra sein Symbol nicht zeigen.

Tindra läuft weiter, und Ihre Alarme klingeln. Starten Sie Tindra erneut, um sein Fenster zu öffnen; sein Symbol erscheint, sobald es einen Systembereich gibt.</translation>
    </message>
    <message>
        <source>Tindra is already running for this user but did not answer.</source>
        <translation>Tindra läuft für diesen Benutzer bereits, hat aber nicht geantwortet.</translation>
    </message>
    <message>
        <source>Tindra runs on without its one-per-user lock and socket. %1</source>
        <translation>Tindra läuft ohne seine Sperre und seinen Socket für einen Benutzer weiter. %1</translation>
    </message>
</context>
<context>
    <name>tindra::AlarmsWindow</name>
    <message>
        <source>Tindra Alarms</source>
        <translation>Tindra-Alarme</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Rings In</source>
        <translation>Klingelt in</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Remove &amp;Past Alarms</source>
        <translation>Vergangene Alarme &amp;entfernen</translation>
    </message>
    <message>
        <source>Delete the chosen alarms (Delete)</source>
        <translation>Die gewählten Alarme löschen (Entf)</translation>
    </message>
    <message>
        <source>Put the last deleted alarms back (Ctrl+Z)</source>
        <translation>Die zuletzt gelöschten Alarme zurückholen (Strg+Z)</translation>
    </message>
    <message>
        <source>Remove every alarm that can never ring again</source>
        <translation>Alle Alarme entfernen, die nie mehr klingeln können</translation>
    </message>
    <message>
        <source>Start With The &amp;Session</source>
        <translation>Mit der &amp;Sitzung starten</translation>
    </message>
    <message>
        <source>Start Tindra when you log in, so that your alarms ring after a restart</source>
        <translation>Tindra bei der Anmeldung starten, damit Ihre Alarme auch nach einem Neustart klingeln</translation>
    </message>
    <message>
        <source>Tindra could not put its entry into %1.</source>
        <translation>Tindra konnte seinen Eintrag nicht in %1 ablegen.</translation>
    </message>
    <message>
        <source>Tindra could not remove %1.</source>
        <translation>Tindra konnte %1 nicht entfernen.</translation>
    </message>
    <message>
        <source>C&amp;hange…</source>
        <translation>Ä&amp;ndern…</translation>
    </message>
    <message>
        <source>S&amp;kip Next</source>
        <translation>Nächsten ü&amp;berspringen</translation>
    </message>
    <message>
        <source>Open the alarm in the alarm window; OK puts the changed alarm in its place (Enter)</source>
        <translation>Den Alarm im Alarmfenster öffnen; OK setzt den geänderten Alarm an seine Stelle (Eingabe)</translation>
    </message>
    <message>
        <source>Don&apos;t S&amp;kip</source>
        <translation>Nicht ü&amp;berspringen</translation>
    </message>
    <message>
        <source>Let the skipped occurrence ring again</source>
        <translation>Den übersprungenen Termin wieder klingeln lassen</translation>
    </message>
    <message>
        <source>Skip only the next occurrence of the weekly alarm</source>
        <translation>Nur den nächsten Termin des wöchentlichen Alarms überspringen</translation>
    </message>
    <message>
        <source>Ring until stopped</source>
        <translation>Klingeln bis zum Stoppen</translation>
    </message>
    <message>
        <source>Ring for </source>
        <translation>Klingeln für </translation>
    </message>
    <message>
        <source> min</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>Ring for how many minutes</source>
        <translation>Wie viele Minuten klingeln</translation>
    </message>
    <message>
        <source>How long an alarm rings when no one stops it; it then counts as missed</source>
        <translation>Wie lange ein Alarm klingelt, wenn ihn niemand stoppt; danach gilt er als verpasst</translation>
    </message>
    <message>
        <source>&amp;Calendars...</source>
        <translation>&amp;Kalender...</translation>
    </message>
    <message>
        <source>The calendars whose alarms ring too</source>
        <translation>Die Kalender, deren Alarme auch klingeln</translation>
    </message>
    <message>
        <source>From the calendar %1</source>
        <translation>Aus dem Kalender %1</translation>
    </message>
</context>
<context>
    <name>tindra::AutostartQuestion</name>
    <message>
        <source>Start Tindra when you log in?

Alarms ring only while Tindra runs: started with your session, it rings your alarms after a restart too. You can change this at any time with &quot;Start With The Session&quot; in &quot;Tindra Alarms&quot; (Show Alarms in the tray menu).</source>
        <translation>Tindra beim Anmelden starten?

Alarme klingeln nur, während Tindra läuft: mit Ihrer Sitzung gestartet, klingelt es Ihre Alarme auch nach einem Neustart. Sie können das jederzeit mit „Mit der Sitzung starten“ in „Tindra-Alarme“ ändern (Alarme zeigen im Menü des Symbols).</translation>
    </message>
</context>
<context>
    <name>tindra::CalendarSync</name>
    <message>
        <source>the helper %1 did not start: %2</source>
        <translation>das Hilfsprogramm %1 startete nicht: %2</translation>
    </message>
    <message>
        <source>the sync took longer than it may and was stopped</source>
        <translation>der Abgleich dauerte länger als erlaubt und wurde abgebrochen</translation>
    </message>
    <message>
        <source>the helper gave no answer (exit code %1)</source>
        <translation>das Hilfsprogramm gab keine Antwort (Exit-Code %1)</translation>
    </message>
    <message>
        <source>the server lists no calendar of events or tasks</source>
        <translation>der Server führt keinen Kalender mit Terminen oder Aufgaben</translation>
    </message>
</context>
<context>
    <name>tindra::CalendarsPanel</name>
    <message>
        <source>Calendars</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>The alarms of these calendars ring as Tindra&apos;s own. AUDIO alarms always ring; EMAIL and PROCEDURE alarms are never sent or run.</source>
        <translation>Die Alarme dieser Kalender klingeln wie Tindras eigene. AUDIO-Alarme klingeln immer; EMAIL- und PROCEDURE-Alarme werden nie gesendet oder gestartet.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>DISPLAY Alarms</source>
        <translation>DISPLAY-Alarme</translation>
    </message>
    <message>
        <source>Add &amp;File...</source>
        <translation>&amp;Datei hinzufügen...</translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation>&amp;Ordner hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Ring the alarms of an .ics file</source>
        <translation>Die Alarme einer .ics-Datei klingeln lassen</translation>
    </message>
    <message>
        <source>Ring the alarms of a folder of .ics files, as vdirsyncer and khal keep them</source>
        <translation>Die Alarme eines Ordners von .ics-Dateien klingeln lassen, wie vdirsyncer und khal sie führen</translation>
    </message>
    <message>
        <source>Stop ringing the chosen calendar; its files stay as they are</source>
        <translation>Den gewählten Kalender nicht mehr klingeln lassen; seine Dateien bleiben, wie sie sind</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>Write every alarm as an iCalendar file</source>
        <translation>Alle Alarme als iCalendar-Datei schreiben</translation>
    </message>
    <message>
        <source>Set the events of an iCalendar file as alarms</source>
        <translation>Die Termine einer iCalendar-Datei als Alarme stellen</translation>
    </message>
    <message>
        <source>Add a Calendar File</source>
        <translation>Eine Kalenderdatei hinzufügen</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>iCalendar-Dateien (*.ics)</translation>
    </message>
    <message>
        <source>Add a Calendar Folder</source>
        <translation>Einen Kalenderordner hinzufügen</translation>
    </message>
    <message>
        <source>Export the Alarms</source>
        <translation>Die Alarme exportieren</translation>
    </message>
    <message>
        <source>Ring</source>
        <translation>Klingeln</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Übergehen</translation>
    </message>
    <message>
        <source>Only Notify</source>
        <translation>Nur melden</translation>
    </message>
    <message>
        <source>DISPLAY alarms of %1</source>
        <translation>DISPLAY-Alarme von %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Alarm %1 was not exported: %2</source>
        <translation>Alarm %1 wurde nicht exportiert: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Import Alarms</source>
        <translation>Alarme importieren</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Nothing was imported: the alarm window cannot set these.

%1</source>
        <translation>Nichts wurde importiert: Das Alarmfenster kann diese nicht stellen.

%1</translation>
    </message>
    <message>
        <source>Add as a &amp;Calendar</source>
        <translation>Als &amp;Kalender hinzufügen</translation>
    </message>
    <message>
        <source>Import the Next &amp;10 Times</source>
        <translation>Die nächsten &amp;10 Zeiten importieren</translation>
    </message>
    <message>
        <source>Export in this computer&apos;s time &amp;zone</source>
        <translation>In der &amp;Zeitzone dieses Computers exportieren</translation>
    </message>
    <message>
        <source>The system names no time zone that iCalendar files know</source>
        <translation>Das System nennt keine Zeitzone, die iCalendar-Dateien kennen</translation>
    </message>
    <message>
        <source>Write the times in %1, with its definition, rather than as local times wherever the file is read</source>
        <translation>Die Zeiten in %1 mit deren Definition schreiben, statt als lokale Zeiten, wo immer die Datei gelesen wird</translation>
    </message>
    <message>
        <source>File, Folder or Server</source>
        <translation>Datei, Ordner oder Server</translation>
    </message>
    <message>
        <source>Last Sync</source>
        <translation>Letzter Abgleich</translation>
    </message>
    <message>
        <source>Add &amp;Server...</source>
        <translation>&amp;Server hinzufügen...</translation>
    </message>
    <message>
        <source>Ring the alarms of calendars on a CalDAV server</source>
        <translation>Die Alarme von Kalendern auf einem CalDAV-Server läuten lassen</translation>
    </message>
    <message>
        <source>Sync &amp;Now</source>
        <translation>&amp;Jetzt abgleichen</translation>
    </message>
    <message>
        <source>Bring the chosen calendars of servers, or all of them, up to date</source>
        <translation>Die gewählten Kalender von Servern, oder alle, auf den neuesten Stand bringen</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 bei %2</translation>
    </message>
    <message>
        <source>never synced</source>
        <translation>nie abgeglichen</translation>
    </message>
    <message>
        <source>syncing...</source>
        <translation>wird abgeglichen...</translation>
    </message>
    <message>
        <source>paused: waiting for the password</source>
        <translation>angehalten: wartet auf das Passwort</translation>
    </message>
</context>
<context>
    <name>tindra::DesktopNotifications</name>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Schlummern</translation>
    </message>
    <message>
        <source>Alarm Not Answered</source>
        <translation>Alarm nicht beantwortet</translation>
    </message>
    <message>
        <source>An alarm rang and no one stopped it.</source>
        <translation>Ein Alarm hat geklingelt, und niemand hat ihn gestoppt.</translation>
    </message>
</context>
<context>
    <name>tindra::GlassPaint</name>
    <message>
        <source>Could not allocate memory for image</source>
        <translation>Für das Bild konnte kein Speicher belegt werden</translation>
    </message>
</context>
<context>
    <name>tindra::HelpWindow</name>
    <message>
        <source>Tindra Help</source>
        <translation>Tindra-Hilfe</translation>
    </message>
    <message>
        <source>The help page cannot be read. It should be here:
%1</source>
        <translation>Die Hilfeseite kann nicht gelesen werden. Sie sollte hier liegen:
%1</translation>
    </message>
</context>
<context>
    <name>tindra::LazyMediaPlayer</name>
    <message>
        <source>Tindra cannot load its sound module &quot;%1&quot; (%2); a ringing alarm sounds the system beep instead.</source>
        <translation>Tindra kann sein Klangmodul „%1“ nicht laden (%2); ein klingelnder Alarm ertönt stattdessen als Signalton des Systems.</translation>
    </message>
</context>
<context>
    <name>tindra::MessageAndSound</name>
    <message>
        <source>Alarm Sound Selected</source>
        <translation>Alarmton gewählt</translation>
    </message>
    <message>
        <source>Alarm Message Entered</source>
        <translation>Alarmnachricht eingegeben</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>Die Nachricht</translation>
    </message>
    <message>
        <source>The sound file&apos;s path</source>
        <translation>Der Pfad der Tondatei</translation>
    </message>
    <message>
        <source>Alarm Not Set</source>
        <translation>Alarm nicht gestellt</translation>
    </message>
</context>
<context>
    <name>tindra::MissedAlarmsWindow</name>
    <message>
        <source>Missed Alarms</source>
        <translation>Verpasste Alarme</translation>
    </message>
    <message>
        <source>Was Due</source>
        <translation>War fällig</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>tindra::NextAlarmSound</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The alarm at %1 cannot play its sound.&lt;br&gt;%2&lt;br&gt;It will ring with the default sound. Your alarms are still set.</source>
        <translation>Der Alarm um %1 kann seinen Ton nicht abspielen.&lt;br&gt;%2&lt;br&gt;Er klingelt mit dem Standardton. Ihre Alarme bleiben gestellt.</translation>
    </message>
    <message>
        <source>Alarm Sound Cannot Be Played</source>
        <translation>Alarmton kann nicht abgespielt werden</translation>
    </message>
</context>
<context>
    <name>tindra::ProgramEnd</name>
    <message>
        <source>Exiting Program</source>
        <translation>Programm wird beendet</translation>
    </message>
    <message>
        <source>Alarms are disabled</source>
        <translation>Alarme sind ausgeschaltet</translation>
    </message>
    <message>
        <source>Tindra ended with the session without writing its settings: %1</source>
        <translation>Tindra wurde mit der Sitzung beendet, ohne seine Einstellungen zu schreiben: %1</translation>
    </message>
</context>
<context>
    <name>tindra::PulseStream</name>
    <message>
        <source>no audio output could be opened</source>
        <translation>es ließ sich keine Audioausgabe öffnen</translation>
    </message>
    <message>
        <source>the audio output failed</source>
        <translation>die Audioausgabe ist ausgefallen</translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation>Alarmklang</translation>
    </message>
</context>
<context>
    <name>tindra::QtMediaPlayer</name>
    <message>
        <source>this system has no decoder for %1</source>
        <translation>dieses System hat keinen Decoder für %1</translation>
    </message>
    <message>
        <source>Tindra cannot play &quot;%1&quot;: this system has no decoder for %2.

Install %3 to play it. Until then an alarm with this sound rings with the default sound, or beeps.</source>
        <translation>Tindra kann „%1“ nicht abspielen: Dieses System hat keinen Decoder für %2.

Installieren Sie %3, um den Ton abzuspielen. Bis dahin klingelt ein Alarm mit diesem Ton mit dem Standardton oder piept.</translation>
    </message>
    <message>
        <source>it holds no sound</source>
        <translation>sie enthält keinen Ton</translation>
    </message>
    <message>
        <source>it cannot be played</source>
        <translation>sie lässt sich nicht abspielen</translation>
    </message>
    <message>
        <source>Windows Media Audio</source>
        <translation>Windows Media Audio</translation>
    </message>
    <message>
        <source>gstreamer1.0-plugins-ugly and gstreamer1.0-libav</source>
        <translation>gstreamer1.0-plugins-ugly und gstreamer1.0-libav</translation>
    </message>
    <message>
        <source>this kind of sound</source>
        <translation>diese Art von Ton</translation>
    </message>
    <message>
        <source>the file is damaged: it is not a whole %1 sound</source>
        <translation>die Datei ist beschädigt: sie ist kein vollständiger %1-Klang</translation>
    </message>
    <message>
        <source>Tindra cannot play &quot;%1&quot;: %2.

Choose another sound for the alarm. Until then it rings with the default sound, or beeps.</source>
        <translation>Tindra kann „%1“ nicht abspielen: %2.

Wählen Sie einen anderen Klang für den Alarm. Bis dahin klingelt er mit dem Standardklang oder piept.</translation>
    </message>
</context>
<context>
    <name>tindra::RingLengths</name>
    <message>
        <source>Alarm Snoozed</source>
        <translation>Alarm schlummert</translation>
    </message>
</context>
<context>
    <name>tindra::ServerCalendarDialog</name>
    <message>
        <source>&amp;Find Calendars</source>
        <translation>Kalender &amp;finden</translation>
    </message>
    <message>
        <source>Add a Server&apos;s Calendars</source>
        <translation>Kalender eines Servers hinzufügen</translation>
    </message>
    <message>
        <source>Allow plain &amp;HTTP to this server (its password is then readable on the network)</source>
        <translation>Unverschlüsseltes &amp;HTTP zu diesem Server erlauben (das Passwort ist dann im Netz lesbar)</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Calendars that ring:</source>
        <translation>Kalender, die läuten:</translation>
    </message>
    <message>
        <source>Asking %1...</source>
        <translation>%1 wird gefragt...</translation>
    </message>
    <message>
        <source>Tick the calendars whose alarms ring.</source>
        <translation>Haken Sie die Kalender an, deren Alarme läuten.</translation>
    </message>
</context>
<context>
    <name>tindra::ServerPassword</name>
    <message>
        <source>Calendar Password</source>
        <translation>Kalenderpasswort</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>The calendar %1 needs the password of %2 at %3.</source>
        <translation>Der Kalender %1 braucht das Passwort von %2 bei %3.</translation>
    </message>
</context>
<context>
    <name>tindra::SingleInstance</name>
    <message>
        <source>Cannot listen on &quot;%1&quot;: %2</source>
        <translation>Auf „%1“ kann nicht gelauscht werden: %2</translation>
    </message>
    <message>
        <source>not built in</source>
        <translation>nicht eingebaut</translation>
    </message>
</context>
<context>
    <name>tindra::SleepInhibitor</name>
    <message>
        <source>no system bus</source>
        <translation>kein Systembus</translation>
    </message>
    <message>
        <source>no descriptor came back</source>
        <translation>es kam kein Deskriptor zurück</translation>
    </message>
    <message>
        <source>Tindra cannot keep the computer from sleeping while an alarm rings (%1); the alarm rings all the same.</source>
        <translation>Tindra kann den Computer nicht wach halten, während ein Alarm klingelt (%1); der Alarm klingelt trotzdem.</translation>
    </message>
    <message>
        <source>An alarm is ringing</source>
        <translation>Ein Alarm klingelt</translation>
    </message>
</context>
<context>
    <name>tindra::TAdvSmoothMessageDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tindra::TAlarm</name>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>Wave</translation>
    </message>
    <message>
        <source>Windows Media Audio</source>
        <translation>Windows Media Audio</translation>
    </message>
    <message>
        <source>Alarm - </source>
        <translation>Alarm - </translation>
    </message>
    <message>
        <source>

Tindra runs with its default settings and leaves the file as it is. Your alarms are still set.</source>
        <translation>

Tindra läuft mit seinen Standardeinstellungen und lässt die Datei, wie sie ist. Ihre Alarme sind weiterhin gestellt.</translation>
    </message>
    <message>
        <source>Calendar Alarm</source>
        <translation>Kalenderalarm</translation>
    </message>
    <message>
        <source>Calendar Sync</source>
        <translation>Kalenderabgleich</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>tindra::TSmartMessage</name>
    <message>
        <source>Notice</source>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>tindra::TStatusNotifierItem</name>
    <message>
        <source>Tindra cannot put its tray icon on the session bus: %1</source>
        <translation>Tindra kann sein Symbol im Systembereich nicht auf den Sitzungsbus legen: %1</translation>
    </message>
    <message>
        <source>The panel refused Tindra&apos;s tray icon: %1</source>
        <translation>Die Kontrollleiste hat das Symbol von Tindra abgelehnt: %1</translation>
    </message>
</context>
<context>
    <name>tindra::TTrayIcon</name>
    <message>
        <source>Set An Alarm</source>
        <translation>Alarm stellen</translation>
    </message>
    <message>
        <source>Show Alarms</source>
        <translation>Alarme zeigen</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Schlummern</translation>
    </message>
    <message>
        <source>Time Left</source>
        <translation>Verbleibende Zeit</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Create An Alarm</source>
        <translation>Einen Alarm stellen</translation>
    </message>
    <message>
        <source>Next: </source>
        <translation>Nächster: </translation>
    </message>
    <message>
        <source>Ringing: </source>
        <translation>Klingelt: </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
</context>
<context>
    <name>tindra::UserAutostart</name>
    <message>
        <source>Tindra asked once whether to start with your session; switch &quot;Start With The Session&quot; on or off in &quot;Tindra Alarms&quot; to change the answer.
</source>
        <translation>Tindra hat einmal gefragt, ob es mit Ihrer Sitzung starten soll; schalten Sie „Mit der Sitzung starten“ in „Tindra-Alarme“ ein oder aus, um die Antwort zu ändern.
</translation>
    </message>
</context>
<context>
    <name>tindra::WakeHelper</name>
    <message>
        <source>its helper was ended by a signal</source>
        <translation>sein Helfer wurde durch ein Signal beendet</translation>
    </message>
    <message>
        <source>its helper ended with exit code %1</source>
        <translation>sein Helfer endete mit dem Exit-Code %1</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>diese Datei gibt es nicht</translation>
    </message>
    <message>
        <source>its helper &quot;%1&quot; cannot be started: %2</source>
        <translation>sein Helfer „%1“ kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>Tindra cannot wake the computer from sleep for its alarms: %1. Alarms still ring while the computer is awake.</source>
        <translation>Tindra kann den Computer für seine Alarme nicht aus dem Ruhezustand wecken: %1. Alarme klingeln weiterhin, solange der Computer wach ist.</translation>
    </message>
    <message>
        <source>its helper wrote a line longer than any answer</source>
        <translation>sein Helfer schrieb eine Zeile, die länger ist als jede Antwort</translation>
    </message>
</context>
<context>
    <name>tindra::WindowKeys</name>
    <message>
        <source>
Shift+F10  Menu
F1  Help</source>
        <translation>
Umschalt+F10  Menü
F1  Hilfe</translation>
    </message>
</context>
</TS>
