<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AlarmFile</name>
    <message>
        <source>Cannot close the alarm file</source>
        <translation>Die Alarmdatei kann nicht geschlossen werden</translation>
    </message>
    <message>
        <source>Cannot take the size of the alarm file</source>
        <translation>Die Größe der Alarmdatei kann nicht ermittelt werden</translation>
    </message>
    <message>
        <source>Cannot name the alarm file</source>
        <translation>Die Alarmdatei hat keinen Namen</translation>
    </message>
    <message>
        <source>Cannot lock the alarm file</source>
        <translation>Die Alarmdatei kann nicht gesperrt werden</translation>
    </message>
    <message>
        <source>Cannot open the alarm file for writing</source>
        <translation>Die Alarmdatei kann nicht zum Schreiben geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot write to the alarm file</source>
        <translation>In die Alarmdatei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot flush the alarm file to disk</source>
        <translation>Die Alarmdatei kann nicht auf den Datenträger geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot create the alarm file</source>
        <translation>Die Alarmdatei kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot open the alarm file for reading</source>
        <translation>Die Alarmdatei kann nicht zum Lesen geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot read the alarm file</source>
        <translation>Die Alarmdatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the alarm file (it is not a regular file)</source>
        <translation>Die Alarmdatei kann nicht gelesen werden (sie ist keine gewöhnliche Datei)</translation>
    </message>
    <message>
        <source>Cannot create the new alarm file</source>
        <translation>Die neue Alarmdatei kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot give the new alarm file the owner and group of the old</source>
        <translation>Die neue Alarmdatei kann nicht Eigentümer und Gruppe der alten bekommen</translation>
    </message>
    <message>
        <source>Cannot set the new alarm file&apos;s permissions</source>
        <translation>Die Zugriffsrechte der neuen Alarmdatei können nicht gesetzt werden</translation>
    </message>
    <message>
        <source>Cannot write to the new alarm file</source>
        <translation>In die neue Alarmdatei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot flush the new alarm file to disk</source>
        <translation>Die neue Alarmdatei kann nicht auf den Datenträger geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot name the new alarm file</source>
        <translation>Die neue Alarmdatei kann nicht benannt werden</translation>
    </message>
    <message>
        <source>Cannot put the new alarm file in place</source>
        <translation>Die neue Alarmdatei kann nicht an die Stelle der alten treten</translation>
    </message>
    <message>
        <source>Cannot flush the alarm file&apos;s folder to disk</source>
        <translation>Der Ordner der Alarmdatei kann nicht auf den Datenträger geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot rewrite the alarm file (it is not a regular file)</source>
        <translation>Die Alarmdatei kann nicht neu geschrieben werden (sie ist keine gewöhnliche Datei)</translation>
    </message>
    <message>
        <source>Cannot rewrite the alarm file: it has %1 names (hard links), and only one would lose the removed alarms</source>
        <translation>Die Alarmdatei kann nicht neu geschrieben werden: Sie hat %1 Namen (harte Links), und nur einer davon würde die entfernten Alarme verlieren</translation>
    </message>
    <message>
        <source>there is no record %1 in &quot;%2&quot;: it holds %3</source>
        <translation>es gibt keinen Eintrag %1 in &quot;%2&quot;: die Datei enthält %3</translation>
    </message>
</context>
<context>
    <name>AlarmList</name>
    <message>
        <source>Every day</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>under a minute</source>
        <translation>unter einer Minute</translation>
    </message>
    <message>
        <source> d</source>
        <translation> T</translation>
    </message>
    <message>
        <source> h</source>
        <translation> Std.</translation>
    </message>
    <message>
        <source> min</source>
        <translation> Min.</translation>
    </message>
</context>
<context>
    <name>AlarmSource</name>
    <message>
        <source>%1 cannot be changed from Tindra</source>
        <translation>%1 kann in Tindra nicht geändert werden</translation>
    </message>
</context>
<context>
    <name>Calendar</name>
    <message>
        <source>its time is damaged</source>
        <translation>seine Zeit ist beschädigt</translation>
    </message>
    <message>
        <source>it repeats on no day, so it never rings</source>
        <translation>er wiederholt sich an keinem Tag und klingelt also nie</translation>
    </message>
    <message>
        <source>its %1 is longer than the alarm file holds</source>
        <translation>sein Feld %1 ist länger, als die Alarmdatei fasst</translation>
    </message>
    <message>
        <source>its %1 holds characters the alarm file cannot store: %2</source>
        <translation>sein Feld %1 enthält Zeichen, die die Alarmdatei nicht speichern kann: %2</translation>
    </message>
    <message>
        <source>it has no start</source>
        <translation>es hat keinen Beginn</translation>
    </message>
    <message>
        <source>its start is no date</source>
        <translation>sein Beginn ist kein Datum</translation>
    </message>
    <message>
        <source>it leaves out, adds or moves some of its times</source>
        <translation>es lässt einige seiner Zeiten aus, fügt welche hinzu oder verschiebt sie</translation>
    </message>
    <message>
        <source>it repeats otherwise than every week on some days</source>
        <translation>es wiederholt sich anders als jede Woche an bestimmten Tagen</translation>
    </message>
    <message>
        <source>it repeats a number of times or until a date</source>
        <translation>es wiederholt sich eine Anzahl von Malen oder bis zu einem Datum</translation>
    </message>
    <message>
        <source>it repeats in a time zone, which the alarm file&apos;s local times cannot follow</source>
        <translation>es wiederholt sich in einer Zeitzone, der die Ortszeiten der Alarmdatei nicht folgen können</translation>
    </message>
    <message>
        <source>its alarm rings before or after its start</source>
        <translation>sein Alarm klingelt vor oder nach seinem Beginn</translation>
    </message>
    <message>
        <source>its alarm repeats</source>
        <translation>sein Alarm wiederholt sich</translation>
    </message>
    <message>
        <source>it has no alarm that rings</source>
        <translation>es hat keinen Alarm, der klingelt</translation>
    </message>
    <message>
        <source>summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>sound</source>
        <translation>Klang</translation>
    </message>
    <message>
        <source>its time zone %1 is unknown</source>
        <translation>seine Zeitzone %1 ist unbekannt</translation>
    </message>
    <message>
        <source>it is no iCalendar file</source>
        <translation>es ist keine iCalendar-Datei</translation>
    </message>
    <message>
        <source>event %1</source>
        <translation>Termin %1</translation>
    </message>
    <message>
        <source>tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>a task is not an alarm the window sets</source>
        <translation>eine Aufgabe ist kein Alarm, den das Fenster stellt</translation>
    </message>
    <message>
        <source>a line longer than %1 bytes</source>
        <translation>eine Zeile länger als %1 Bytes</translation>
    </message>
    <message>
        <source>nested deeper than %1 levels</source>
        <translation>tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>cut short: it has no end</source>
        <translation>abgeschnitten: es hat kein Ende</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>größer als %1 Bytes</translation>
    </message>
    <message>
        <source>the time zone &quot;%1&quot; is unknown; its times are taken as local time</source>
        <translation>die Zeitzone &quot;%1&quot; ist unbekannt; ihre Zeiten gelten als Ortszeit</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>a time zone without a name</source>
        <translation>eine Zeitzone ohne Namen</translation>
    </message>
    <message>
        <source>a time zone libical cannot read</source>
        <translation>eine Zeitzone, die libical nicht lesen kann</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>kein UTF-8-Text</translation>
    </message>
    <message>
        <source>libical cannot read it</source>
        <translation>libical kann es nicht lesen</translation>
    </message>
    <message>
        <source>an impossible date in %1</source>
        <translation>ein unmögliches Datum in %1</translation>
    </message>
    <message>
        <source>no start and no due date</source>
        <translation>kein Beginn und kein Fälligkeitsdatum</translation>
    </message>
    <message>
        <source>a repetition rule libical cannot read</source>
        <translation>eine Wiederholungsregel, die libical nicht lesen kann</translation>
    </message>
    <message>
        <source>an alarm without a trigger</source>
        <translation>ein Alarm ohne Auslöser</translation>
    </message>
    <message>
        <source>a repetition rule libical cannot follow</source>
        <translation>eine Wiederholungsregel, der libical nicht folgen kann</translation>
    </message>
    <message>
        <source>repeats too often to follow; it does not ring</source>
        <translation>wiederholt sich zu oft, um ihm zu folgen; es klingelt nicht</translation>
    </message>
    <message>
        <source>the calendar is gone; its last alarms are kept until it is removed</source>
        <translation>der Kalender ist verschwunden; seine letzten Alarme bleiben, bis er entfernt wird</translation>
    </message>
    <message>
        <source>the time zone %1 is not one iCalendar files know</source>
        <translation>die Zeitzone %1 kennen iCalendar-Dateien nicht</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source> Days </source>
        <translation> Tage </translation>
    </message>
    <message>
        <source> Hours </source>
        <translation> Stunden </translation>
    </message>
    <message>
        <source> Minutes </source>
        <translation> Minuten </translation>
    </message>
    <message>
        <source> Seconds </source>
        <translation> Sekunden </translation>
    </message>
    <message>
        <source>until </source>
        <translation>bis </translation>
    </message>
    <message>
        <source>Remaining</source>
        <translation>bis zum Alarm</translation>
    </message>
    <message>
        <source>No alarms set for this week. Right Click to Set Alarm</source>
        <translation>Keine Alarme für diese Woche gestellt. Rechtsklick, um einen Alarm zu stellen</translation>
    </message>
</context>
<context>
    <name>LocalChannel</name>
    <message>
        <source>the path is too long for a local socket</source>
        <translation>der Pfad ist zu lang für einen lokalen Socket</translation>
    </message>
</context>
<context>
    <name>Requests</name>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sundays</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Mondays</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesdays</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesdays</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursdays</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Fridays</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturdays</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Alarm Set For</source>
        <translation>Alarm gestellt für</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>%1 has already passed</source>
        <translation>%1 ist schon vorbei</translation>
    </message>
    <message>
        <source>Today at </source>
        <translation>Heute um </translation>
    </message>
    <message>
        <source>Tomorrow at </source>
        <translation>Morgen um </translation>
    </message>
    <message>
        <source> at </source>
        <translation> um </translation>
    </message>
    <message>
        <source> on </source>
        <translation> am </translation>
    </message>
    <message>
        <source> Hours </source>
        <translation> Stunden </translation>
    </message>
    <message>
        <source> Minutes </source>
        <translation> Minuten </translation>
    </message>
    <message>
        <source> Seconds</source>
        <translation> Sekunden</translation>
    </message>
    <message>
        <source>Alarm Not Set</source>
        <translation>Alarm nicht gestellt</translation>
    </message>
</context>
<context>
    <name>Requests, every week</name>
    <message>
        <source> on </source>
        <translation> jeden </translation>
    </message>
</context>
<context>
    <name>SoundFile</name>
    <message>
        <source>is not named</source>
        <translation>hat keinen Namen</translation>
    </message>
    <message>
        <source>does not exist</source>
        <translation>existiert nicht</translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation>kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>ist ein Ordner</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>is not a Wave, MP3 or Windows Media Audio file</source>
        <translation>ist keine Wave-, MP3- oder Windows-Media-Audio-Datei</translation>
    </message>
</context>
<context>
    <name>Wake</name>
    <message>
        <source>the line is longer than any instruction</source>
        <translation>die Zeile ist länger als jede Anweisung</translation>
    </message>
    <message>
        <source>the line is empty</source>
        <translation>die Zeile ist leer</translation>
    </message>
    <message>
        <source>the instant is before 1970</source>
        <translation>der Zeitpunkt liegt vor 1970</translation>
    </message>
    <message>
        <source>expected milliseconds since 1970 in digits, or &quot;none&quot;</source>
        <translation>erwartet werden Millisekunden seit 1970 in Ziffern oder &quot;none&quot;</translation>
    </message>
    <message>
        <source>the instant is after the year 9999</source>
        <translation>der Zeitpunkt liegt nach dem Jahr 9999</translation>
    </message>
    <message>
        <source>the instant is 1970&apos;s first moment, which disarms the timer</source>
        <translation>der Zeitpunkt ist der erste Augenblick des Jahres 1970, der den Zeitgeber abschaltet</translation>
    </message>
</context>
<context>
    <name>Weekdays</name>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
</context>
<context>
    <name>tindra-alarms</name>
    <message>
        <source>bad %1 &quot;%2&quot;: expected YYYY-MM-DD</source>
        <translation>ungültiges %1 &quot;%2&quot;: erwartet wird YYYY-MM-DD</translation>
    </message>
    <message>
        <source>bad --now &quot;%1&quot;: expected &quot;YYYY-MM-DD HH:MM:SS[.mmm]&quot;</source>
        <translation>ungültiges --now &quot;%1&quot;: erwartet wird &quot;YYYY-MM-DD HH:MM:SS[.mmm]&quot;</translation>
    </message>
    <message>
        <source>bad --days &quot;%1&quot;: expected a list of sun,mon,tue,wed,thu,fri,sat</source>
        <translation>ungültiges --days &quot;%1&quot;: erwartet wird eine Liste aus sun,mon,tue,wed,thu,fri,sat</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; holds characters the alarm file cannot store (it keeps Western European text, Windows-1252)</source>
        <translation>%1 &quot;%2&quot; enthält Zeichen, die die Alarmdatei nicht speichern kann (sie fasst westeuropäischen Text, Windows-1252)</translation>
    </message>
    <message>
        <source>%1 is %2 characters long; the alarm file holds at most %3</source>
        <translation>%1 ist %2 Zeichen lang; die Alarmdatei fasst höchstens %3</translation>
    </message>
    <message>
        <source>index  kind       time                     days                         status   message / sound</source>
        <translation>Index  Art        Zeit                     Tage                         Status   Meldung / Klang</translation>
    </message>
    <message>
        <source>%1 record</source>
        <translation>%1 Eintrag</translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation>%1 Einträge</translation>
    </message>
    <message>
        <source>warning: %1 ends in a piece of %2 bytes that is not a whole record (a cut-off write); the next alarm set will overwrite it</source>
        <translation>Warnung: %1 endet mit einem Stück von %2 Bytes, das kein ganzer Eintrag ist (ein abgebrochener Schreibvorgang); der nächste gestellte Alarm überschreibt es</translation>
    </message>
    <message>
        <source>next due:  %1</source>
        <translation>Fällig am: %1</translation>
    </message>
    <message>
        <source>  (the 576-hour horizon: nothing due sooner)</source>
        <translation>  (der Horizont von 576 Stunden: nichts ist früher fällig)</translation>
    </message>
    <message>
        <source>record:    %1 (recurring) at %2</source>
        <translation>Eintrag:   %1 (wiederkehrend) am %2</translation>
    </message>
    <message>
        <source>record:    %1 at %2</source>
        <translation>Eintrag:   %1 am %2</translation>
    </message>
    <message>
        <source>message:   %1</source>
        <translation>Meldung:   %1</translation>
    </message>
    <message>
        <source>sound:     %1</source>
        <translation>Klang:     %1</translation>
    </message>
    <message>
        <source>record:    none (no alarms in the file)</source>
        <translation>Eintrag:   keiner (keine Alarme in der Datei)</translation>
    </message>
    <message>
        <source>interval:  %1 ms</source>
        <translation>Abstand:   %1 ms</translation>
    </message>
    <message>
        <source>add needs exactly one of --interval H:M:S and --time H:M:S</source>
        <translation>add braucht genau eine der Optionen --interval H:M:S und --time H:M:S</translation>
    </message>
    <message>
        <source>--am, --pm, --date, --days and --recurring go with --time, not --interval</source>
        <translation>--am, --pm, --date, --days und --recurring gehören zu --time, nicht zu --interval</translation>
    </message>
    <message>
        <source>--time needs one of --am and --pm</source>
        <translation>--time braucht --am oder --pm</translation>
    </message>
    <message>
        <source>the message</source>
        <translation>die Meldung</translation>
    </message>
    <message>
        <source>the sound file &quot;%1&quot; %2</source>
        <translation>die Klangdatei &quot;%1&quot; %2</translation>
    </message>
    <message>
        <source>the sound file&apos;s path</source>
        <translation>der Pfad der Klangdatei</translation>
    </message>
    <message>
        <source>alarm not set: hour, minute and second are all zero</source>
        <translation>Alarm nicht gestellt: Stunde, Minute und Sekunde sind alle null</translation>
    </message>
    <message>
        <source>alarm not set: the chosen date and time have already passed</source>
        <translation>Alarm nicht gestellt: Das gewählte Datum mit der Uhrzeit ist schon vorbei</translation>
    </message>
    <message>
        <source>removed %1 records</source>
        <translation>%1 Einträge entfernt</translation>
    </message>
    <message>
        <source>removed %1 record: %2</source>
        <translation>%1 Eintrag entfernt: %2</translation>
    </message>
    <message>
        <source>removed %1 records: %2</source>
        <translation>%1 Einträge entfernt: %2</translation>
    </message>
    <message>
        <source>bad index &quot;%1&quot;: expected a record&apos;s index as list shows it</source>
        <translation>ungültiger Index &quot;%1&quot;: erwartet wird der Index eines Eintrags, wie list ihn zeigt</translation>
    </message>
    <message>
        <source>%1; nothing was removed</source>
        <translation>%1; nichts wurde entfernt</translation>
    </message>
    <message>
        <source>Tindra gave an answer this command does not know: &quot;%1&quot;</source>
        <translation>Tindra gab eine Antwort, die dieser Befehl nicht kennt: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>Tindra is not running (or did not answer), so no alarm rings to snooze</source>
        <translation>Tindra läuft nicht (oder hat nicht geantwortet), also klingelt kein Alarm, der aufgeschoben werden könnte</translation>
    </message>
    <message>
        <source>no alarm is ringing, so there is nothing to snooze</source>
        <translation>kein Alarm klingelt, es gibt also nichts aufzuschieben</translation>
    </message>
    <message>
        <source>Tindra could not snooze the alarm, which rings on: %1</source>
        <translation>Tindra konnte den Alarm nicht aufschieben, er klingelt weiter: %1</translation>
    </message>
    <message>
        <source>Tindra refused the minutes; it takes %1 to %2</source>
        <translation>Tindra hat die Minuten abgelehnt; es nimmt %1 bis %2</translation>
    </message>
    <message>
        <source>Snoozed: the alarm rings again at %1</source>
        <translation>Aufgeschoben, der Alarm klingelt wieder: %1</translation>
    </message>
    <message>
        <source>expected whole minutes in decimal digits, got &quot;%1&quot;</source>
        <translation>erwartet werden ganze Minuten in Dezimalziffern, erhalten: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>value %1 not in range [%2 - %3]</source>
        <translation>Wert %1 liegt nicht im Bereich [%2 - %3]</translation>
    </message>
    <message>
        <source>it is turned off ([Alarm] Wake Computer=0 in Tindra.ini)</source>
        <translation>es ist abgeschaltet ([Alarm] Wake Computer=0 in Tindra.ini)</translation>
    </message>
    <message>
        <source>its helper tindra-wake is missing or would not start</source>
        <translation>sein Helfer tindra-wake fehlt oder startete nicht</translation>
    </message>
    <message>
        <source>its helper tindra-wake lacks the capability CAP_WAKE_ALARM</source>
        <translation>seinem Helfer tindra-wake fehlt die Fähigkeit CAP_WAKE_ALARM</translation>
    </message>
    <message>
        <source>its helper tindra-wake has ended</source>
        <translation>sein Helfer tindra-wake hat sich beendet</translation>
    </message>
    <message>
        <source>its helper tindra-wake has not started yet</source>
        <translation>sein Helfer tindra-wake ist noch nicht gestartet</translation>
    </message>
    <message>
        <source>no alarm is set</source>
        <translation>kein Alarm ist gestellt</translation>
    </message>
    <message>
        <source>Tindra is not running (or did not answer), so it wakes the computer for no alarm</source>
        <translation>Tindra läuft nicht (oder hat nicht geantwortet), weckt den Rechner also für keinen Alarm</translation>
    </message>
    <message>
        <source>Tindra wakes the computer at %1 for the alarm at %2</source>
        <translation>Tindra weckt den Rechner um %1 für den Alarm um %2</translation>
    </message>
    <message>
        <source>Tindra will not wake the computer for its next alarm: %1</source>
        <translation>Tindra weckt den Rechner für seinen nächsten Alarm nicht: %1</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Aufruf</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>OPTIONEN</translation>
    </message>
    <message>
        <source>SUBCOMMAND</source>
        <translation>BEFEHL</translation>
    </message>
    <message>
        <source>Positionals</source>
        <translation>Argumente</translation>
    </message>
    <message>
        <source>REQUIRED</source>
        <translation>PFLICHT</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>TEXT:MINUTES</source>
        <translation>TEXT:MINUTEN</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Print this help message and exit</source>
        <translation>Diese Hilfe ausgeben und beenden</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>unbekannter Befehl %1</translation>
    </message>
    <message>
        <source>unknown option for add: %1</source>
        <translation>unbekannte Option für add: %1</translation>
    </message>
    <message>
        <source>%1 takes no options, got %2</source>
        <translation>%1 nimmt keine Optionen, erhalten: %2</translation>
    </message>
    <message>
        <source>List, inspect, add, remove and snooze the alarms of Tindra, the tray alarm clock.</source>
        <translation>Die Alarme von Tindra, dem Wecker im Infobereich, auflisten, ansehen, stellen, entfernen und aufschieben.</translation>
    </message>
    <message>
        <source>Display program version information and exit</source>
        <translation>Die Version des Programms ausgeben und beenden</translation>
    </message>
    <message>
        <source>Exit codes: 0 done, 1 an error (nothing written) or, for wake, no wake, 2 a usage error, 3 an alarm refused as the window refuses it.</source>
        <translation>Rückgabewerte: 0 erledigt, 1 ein Fehler (nichts geschrieben) oder, bei wake, kein Wecken, 2 ein Fehler im Aufruf, 3 ein Alarm, abgelehnt wie das Fenster ihn ablehnt.</translation>
    </message>
    <message>
        <source>the alarm file (default: the program&apos;s own)</source>
        <translation>die Alarmdatei (Vorgabe: die des Programms)</translation>
    </message>
    <message>
        <source>stand-in for the clock: &quot;YYYY-MM-DD HH:MM:SS[.mmm]&quot;</source>
        <translation>Ersatz für die Uhr: &quot;YYYY-MM-DD HH:MM:SS[.mmm]&quot;</translation>
    </message>
    <message>
        <source>output as JSON</source>
        <translation>Ausgabe als JSON</translation>
    </message>
    <message>
        <source>Subcommands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>every alarm record in file order</source>
        <translation>jeder Alarmeintrag in der Reihenfolge der Datei</translation>
    </message>
    <message>
        <source>the alarm the program would arm now</source>
        <translation>der Alarm, den das Programm jetzt stellen würde</translation>
    </message>
    <message>
        <source>the tray balloon&apos;s text for now</source>
        <translation>der Text der Sprechblase im Infobereich für jetzt</translation>
    </message>
    <message>
        <source>set an alarm as the window&apos;s OK button does</source>
        <translation>einen Alarm stellen, wie es der OK-Knopf des Fensters tut</translation>
    </message>
    <message>
        <source>--time is before noon</source>
        <translation>--time ist vormittags</translation>
    </message>
    <message>
        <source>--time is after noon</source>
        <translation>--time ist nachmittags</translation>
    </message>
    <message>
        <source>on this day, YYYY-MM-DD (always one time)</source>
        <translation>an diesem Tag, YYYY-MM-DD (immer einmalig)</translation>
    </message>
    <message>
        <source>on these weekdays: sun,mon,tue,wed,thu,fri,sat</source>
        <translation>an diesen Wochentagen: sun,mon,tue,wed,thu,fri,sat</translation>
    </message>
    <message>
        <source>every week (with --days, or every day)</source>
        <translation>jede Woche (mit --days, sonst jeden Tag)</translation>
    </message>
    <message>
        <source>the alarm&apos;s message (105 characters at most)</source>
        <translation>die Meldung des Alarms (höchstens 105 Zeichen)</translation>
    </message>
    <message>
        <source>a Wave, MP3 or Windows Media Audio file</source>
        <translation>eine Wave-, MP3- oder Windows-Media-Audio-Datei</translation>
    </message>
    <message>
        <source>remove the records at these indices</source>
        <translation>die Einträge an diesen Indizes entfernen</translation>
    </message>
    <message>
        <source>a record&apos;s index as list shows it</source>
        <translation>der Index eines Eintrags, wie list ihn zeigt</translation>
    </message>
    <message>
        <source>remove every record that can never ring again</source>
        <translation>jeden Eintrag entfernen, der nie mehr klingeln kann</translation>
    </message>
    <message>
        <source>put off the alarm ringing now</source>
        <translation>den jetzt klingelnden Alarm aufschieben</translation>
    </message>
    <message>
        <source>minutes to put it off, %1..%2 (default: the program&apos;s setting)</source>
        <translation>Minuten, um die er aufgeschoben wird, %1..%2 (Vorgabe: die Einstellung des Programms)</translation>
    </message>
    <message>
        <source>whether the running program wakes the computer for its next alarm, and if not, why</source>
        <translation>ob das laufende Programm den Rechner für seinen nächsten Alarm weckt, und wenn nicht, warum</translation>
    </message>
    <message>
        <source>--file needs a non-empty path</source>
        <translation>--file braucht einen nicht leeren Pfad</translation>
    </message>
    <message>
        <source>cannot find the documents folder (HOME is not set); use --file</source>
        <translation>der Dokumente-Ordner ist nicht zu finden (HOME ist nicht gesetzt); --file verwenden</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>die Ausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>pending</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>past</source>
        <translation>vorbei</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>defekt</translation>
    </message>
    <message>
        <source>recurring</source>
        <translation>wöchentl.</translation>
    </message>
    <message>
        <source>one-time</source>
        <translation>einmalig</translation>
    </message>
    <message>
        <source>ring after H:M or H:M:S (H 0..12, M and S 0..59)</source>
        <translation>nach H:M oder H:M:S klingeln (H 0..12, M und S 0..59)</translation>
    </message>
    <message>
        <source>ring at H:M or H:M:S: with --am or --pm on the 12-hour clock (H 0..12); without, H 0 or 13..23 on the 24-hour clock</source>
        <translation>um H:M oder H:M:S klingeln: mit --am oder --pm auf der 12-Stunden-Uhr (H 0..12); ohne, H 0 oder 13..23 auf der 24-Stunden-Uhr</translation>
    </message>
    <message>
        <source>bad %1 &quot;%2&quot;: expected H:M or H:M:S with H 0 to 12, M and S 0 to 59</source>
        <translation>ungültiges %1 &quot;%2&quot;: erwartet wird H:M oder H:M:S mit H von 0 bis 12, M und S von 0 bis 59</translation>
    </message>
    <message>
        <source>bad %1 &quot;%2&quot;: expected H:M or H:M:S with M and S 0 to 59, and H 0 to 12 with --am or --pm, or else H 0 to 23</source>
        <translation>ungültiges %1 &quot;%2&quot;: erwartet wird H:M oder H:M:S mit M und S von 0 bis 59, und H von 0 bis 12 mit --am oder --pm, sonst H von 0 bis 23</translation>
    </message>
    <message>
        <source>--time &quot;%1&quot; needs one of --am and --pm; an hour of 13 to 23, or 0, needs neither</source>
        <translation>--time &quot;%1&quot; braucht eines von --am und --pm; eine Stunde von 13 bis 23, oder 0, braucht keines</translation>
    </message>
    <message>
        <source>%1. The default settings are used, as Tindra uses them, and the file is left as it is.</source>
        <translation>%1. Es gelten die Standardeinstellungen, wie bei Tindra, und die Datei bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>Cannot open the settings file</source>
        <translation>Die Einstellungsdatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot read the settings file</source>
        <translation>Die Einstellungsdatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>there is no alarm %1: &quot;%2&quot; holds %3 and %4 are off; nothing was changed</source>
        <translation>es gibt keinen Alarm %1: „%2“ enthält %3, und %4 sind ausgeschaltet; nichts wurde geändert</translation>
    </message>
    <message>
        <source>switched off %1 alarm: %2</source>
        <translation>%1 Alarm ausgeschaltet: %2</translation>
    </message>
    <message>
        <source>switched off %1 alarms: %2</source>
        <translation>%1 Alarme ausgeschaltet: %2</translation>
    </message>
    <message>
        <source>switched on %1 alarm: %2</source>
        <translation>%1 Alarm eingeschaltet: %2</translation>
    </message>
    <message>
        <source>switched on %1 alarms: %2</source>
        <translation>%1 Alarme eingeschaltet: %2</translation>
    </message>
    <message>
        <source>alarm %1 is off, so it has no occurrence to skip</source>
        <translation>Alarm %1 ist ausgeschaltet und hat daher keinen Termin zum Überspringen</translation>
    </message>
    <message>
        <source>alarm %1 rings at its next occurrence again</source>
        <translation>Alarm %1 klingelt wieder zu seinem nächsten Termin</translation>
    </message>
    <message>
        <source>alarm %1 skips nothing</source>
        <translation>Alarm %1 überspringt nichts</translation>
    </message>
    <message>
        <source>alarm %1 does not repeat every week, so it has no next occurrence to skip; switch it off or remove it instead</source>
        <translation>Alarm %1 wiederholt sich nicht jede Woche und hat daher keinen nächsten Termin zum Überspringen; schalten Sie ihn stattdessen aus oder entfernen Sie ihn</translation>
    </message>
    <message>
        <source>alarm %1 skips %2 and rings next at %3</source>
        <translation>Alarm %1 überspringt %2 und klingelt als Nächstes am %3</translation>
    </message>
    <message>
        <source>alarm %1 was changed or removed meanwhile; nothing was changed</source>
        <translation>Alarm %1 wurde inzwischen geändert oder entfernt; nichts wurde geändert</translation>
    </message>
    <message>
        <source>  (skips %1)</source>
        <translation>  (überspringt %1)</translation>
    </message>
    <message>
        <source>unknown option for change: %1</source>
        <translation>unbekannte Option für change: %1</translation>
    </message>
    <message>
        <source>change the alarm at an index as add sets one, in its place</source>
        <translation>den Alarm an einem Index ändern, wie add einen stellt, an seiner Stelle</translation>
    </message>
    <message>
        <source>switch off the alarms at these indices</source>
        <translation>die Alarme an diesen Indizes ausschalten</translation>
    </message>
    <message>
        <source>switch on again the alarms at these indices</source>
        <translation>die Alarme an diesen Indizes wieder einschalten</translation>
    </message>
    <message>
        <source>skip the next occurrence of a weekly alarm</source>
        <translation>den nächsten Termin eines wöchentlichen Alarms überspringen</translation>
    </message>
    <message>
        <source>let a skipped occurrence ring again</source>
        <translation>einen übersprungenen Termin wieder klingeln lassen</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, item %2: %3</source>
        <translation>%1, Eintrag %2: %3</translation>
    </message>
    <message>
        <source>calendar %1: %2</source>
        <translation>Kalender %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a file nor a folder</source>
        <translation>&quot;%1&quot; ist weder eine Datei noch ein Ordner</translation>
    </message>
    <message>
        <source>--display takes ring, notify or ignore, not &quot;%1&quot;</source>
        <translation>--display nimmt ring, notify oder ignore, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot name a calendar</source>
        <translation>&quot;%1&quot; kann keinen Kalender benennen</translation>
    </message>
    <message>
        <source>a calendar is already named &quot;%1&quot;</source>
        <translation>ein Kalender heißt schon &quot;%1&quot;</translation>
    </message>
    <message>
        <source>calendar %1 added: %2 (%3 items, %4 alarms to come)</source>
        <translation>Kalender %1 hinzugefügt: %2 (%3 Einträge, %4 kommende Alarme)</translation>
    </message>
    <message>
        <source>no calendar is named &quot;%1&quot;</source>
        <translation>kein Kalender heißt &quot;%1&quot;</translation>
    </message>
    <message>
        <source>calendar %1 removed</source>
        <translation>Kalender %1 entfernt</translation>
    </message>
    <message>
        <source>%1: %2 (DISPLAY alarms: %3; %4 items, %5 alarms to come)</source>
        <translation>%1: %2 (DISPLAY-Alarme: %3; %4 Einträge, %5 kommende Alarme)</translation>
    </message>
    <message>
        <source>not handled: the %1 alarm of %2 (never sent or run)</source>
        <translation>nicht ausgeführt: der %1-Alarm von %2 (nie gesendet oder gestartet)</translation>
    </message>
    <message>
        <source>its name (default: the file&apos;s or folder&apos;s)</source>
        <translation>sein Name (Vorgabe: der der Datei oder des Ordners)</translation>
    </message>
    <message>
        <source>what its DISPLAY alarms do: ring, notify (a notice, no ring) or ignore</source>
        <translation>was seine DISPLAY-Alarme tun: ring, notify (eine Meldung, kein Klingeln) oder ignore</translation>
    </message>
    <message>
        <source>the calendars, their problems and what is not handled</source>
        <translation>die Kalender, ihre Probleme und was nicht ausgeführt wird</translation>
    </message>
    <message>
        <source>stop ringing a calendar</source>
        <translation>einen Kalender nicht mehr klingeln lassen</translation>
    </message>
    <message>
        <source>the name list shows</source>
        <translation>der Name, den list zeigt</translation>
    </message>
    <message>
        <source>calendar %1  %2  %3  [uid %4]</source>
        <translation>Kalender %1  %2  %3  [UID %4]</translation>
    </message>
    <message>
        <source>calendar:  %1 at %2 (uid %3)</source>
        <translation>Kalender:  %1 am %2 (UID %3)</translation>
    </message>
    <message>
        <source>the calendars whose alarms ring too</source>
        <translation>die Kalender, deren Alarme auch klingeln</translation>
    </message>
    <message>
        <source>record %1 not exported: %2</source>
        <translation>Eintrag %1 nicht exportiert: %2</translation>
    </message>
    <message>
        <source>cannot read &quot;%1&quot;</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large to import; add it as a calendar instead</source>
        <translation>&quot;%1&quot; ist zu groß zum Importieren; stattdessen als Kalender hinzufügen</translation>
    </message>
    <message>
        <source>%1: not imported: %2</source>
        <translation>%1: nicht importiert: %2</translation>
    </message>
    <message>
        <source>Nothing was imported. Add the file as a calendar (tindra-alarms calendar add &quot;%1&quot;), or import the next N times of what is refused as one-time alarms (--as-one-time N).</source>
        <translation>Nichts wurde importiert. Die Datei als Kalender hinzufügen (tindra-alarms calendar add &quot;%1&quot;) oder die nächsten N Zeiten des Abgelehnten als einmalige Alarme importieren (--as-one-time N).</translation>
    </message>
    <message>
        <source>imported %1 record</source>
        <translation>%1 Eintrag importiert</translation>
    </message>
    <message>
        <source>imported %1 records</source>
        <translation>%1 Einträge importiert</translation>
    </message>
    <message>
        <source>the records (all, or these indices) as iCalendar on standard output</source>
        <translation>die Einträge (alle oder diese Indizes) als iCalendar auf der Standardausgabe</translation>
    </message>
    <message>
        <source>an iCalendar file&apos;s events as the window would set them</source>
        <translation>die Termine einer iCalendar-Datei, wie das Fenster sie stellen würde</translation>
    </message>
    <message>
        <source>the .ics file</source>
        <translation>die .ics-Datei</translation>
    </message>
    <message>
        <source>what the window cannot express: its next N times as one-time alarms</source>
        <translation>was das Fenster nicht ausdrücken kann: seine nächsten N Zeiten als einmalige Alarme</translation>
    </message>
    <message>
        <source>cannot tell the system&apos;s time zone: TZ names none, and /etc/localtime is no link into the zone database</source>
        <translation>die Zeitzone des Systems ist nicht festzustellen: TZ nennt keine, und /etc/localtime verweist nicht in die Zeitzonendatenbank</translation>
    </message>
    <message>
        <source>times in the system&apos;s time zone, with its definition (default: floating times, local wherever they are read)</source>
        <translation>Zeiten in der Zeitzone des Systems, mit ihrer Definition (Vorgabe: schwebende Zeiten, lokal, wo immer sie gelesen werden)</translation>
    </message>
    <message>
        <source>usage: tindra-alarms [--file PATH] [--now &quot;YYYY-MM-DD HH:MM:SS[.mmm]&quot;] [--json] COMMAND [OPTIONS]</source>
        <translation>Aufruf: tindra-alarms [--file PFAD] [--now &quot;YYYY-MM-DD HH:MM:SS[.mmm]&quot;] [--json] BEFEHL [OPTIONEN]</translation>
    </message>
    <message>
        <source>commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>`tindra-alarms COMMAND --help` describes a command&apos;s options.</source>
        <translation>`tindra-alarms BEFEHL --help` beschreibt die Optionen eines Befehls.</translation>
    </message>
    <message>
        <source>the calendar servers&apos; helper %1 is missing (%2): calendars of a server cannot be added or synced</source>
        <translation>das Hilfsprogramm für Kalenderserver %1 fehlt (%2): Kalender eines Servers können nicht hinzugefügt oder abgeglichen werden</translation>
    </message>
    <message>
        <source>the calendar servers&apos; helper %1 gave no answer</source>
        <translation>das Hilfsprogramm für Kalenderserver %1 hat keine Antwort gegeben</translation>
    </message>
    <message>
        <source>ring the alarms of an .ics file, a folder of them, or a CalDAV server&apos;s calendars</source>
        <translation>die Alarme einer .ics-Datei, eines Ordners solcher Dateien oder der Kalender eines CalDAV-Servers klingeln lassen</translation>
    </message>
    <message>
        <source>the .ics file, the folder, or the server&apos;s address (https://...)</source>
        <translation>die .ics-Datei, der Ordner oder die Adresse des Servers (https://...)</translation>
    </message>
    <message>
        <source>a server&apos;s calendars: the user name</source>
        <translation>Kalender eines Servers: der Benutzername</translation>
    </message>
    <message>
        <source>a server&apos;s calendar that rings, by its name or address (again for more; default: ask, or all without a terminal)</source>
        <translation>ein Kalender des Servers, der klingelt, nach Name oder Adresse (für mehrere wiederholen; Vorgabe: fragen, ohne Terminal alle)</translation>
    </message>
    <message>
        <source>allow plain HTTP to a server that is not this computer</source>
        <translation>unverschlüsseltes HTTP zu einem Server erlauben, der nicht dieser Rechner ist</translation>
    </message>
    <message>
        <source>read the password from the first line of standard input</source>
        <translation>das Passwort aus der ersten Zeile der Standardeingabe lesen</translation>
    </message>
    <message>
        <source>bring the calendars of servers up to date now</source>
        <translation>die Kalender der Server jetzt auf den neuesten Stand bringen</translation>
    </message>
    <message>
        <source>only this calendar (default: all)</source>
        <translation>nur dieser Kalender (Vorgabe: alle)</translation>
    </message>
    <message>
        <source>Password of %1 at %2: </source>
        <translation>Passwort von %1 bei %2: </translation>
    </message>
    <message>
        <source>the server has no calendar &quot;%1&quot;</source>
        <translation>der Server hat keinen Kalender &quot;%1&quot;</translation>
    </message>
    <message>
        <source>No terminal to ask which calendars ring: all of them are added (choose with --calendar NAME)</source>
        <translation>Kein Terminal, um zu fragen, welche Kalender klingeln: alle werden hinzugefügt (wählen mit --calendar NAME)</translation>
    </message>
    <message>
        <source>Which calendars ring? Their numbers with commas between, or all: </source>
        <translation>Welche Kalender klingeln? Ihre Nummern mit Kommas dazwischen, oder all: </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is none of the calendars&apos; numbers</source>
        <translation>&quot;%1&quot; ist keine der Nummern der Kalender</translation>
    </message>
    <message>
        <source>its path %1 is not in the folder of the caches (%2), so it is not synced</source>
        <translation>sein Pfad %1 liegt nicht im Ordner der Zwischenspeicher (%2), daher wird er nicht abgeglichen</translation>
    </message>
    <message>
        <source>calendar %1 synced: %2 items</source>
        <translation>Kalender %1 abgeglichen: %2 Einträge</translation>
    </message>
    <message>
        <source>a server&apos;s calendars need --user NAME</source>
        <translation>die Kalender eines Servers brauchen --user NAME</translation>
    </message>
    <message>
        <source>no terminal to ask for the password: give it with --password-stdin</source>
        <translation>kein Terminal, um nach dem Passwort zu fragen: geben Sie es mit --password-stdin an</translation>
    </message>
    <message>
        <source>--name names one calendar, and several are added</source>
        <translation>--name benennt einen Kalender, und es werden mehrere hinzugefügt</translation>
    </message>
    <message>
        <source>the calendar %1 is already in the list</source>
        <translation>der Kalender %1 ist schon in der Liste</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot name a new calendar</source>
        <translation>&quot;%1&quot; kann keinen neuen Kalender benennen</translation>
    </message>
    <message>
        <source>the password could not be kept in the desktop&apos;s keychain (%1): it is used for this run only, and calendar sync asks for it again</source>
        <translation>das Passwort konnte nicht im Schlüsselbund der Arbeitsumgebung abgelegt werden (%1): es gilt nur für diesen Aufruf, und calendar sync fragt erneut danach</translation>
    </message>
    <message>
        <source>calendar %1 added: %2</source>
        <translation>Kalender %1 hinzugefügt: %2</translation>
    </message>
    <message>
        <source>no calendar of a server is in the list</source>
        <translation>kein Kalender eines Servers ist in der Liste</translation>
    </message>
    <message>
        <source>no calendar of a server is named &quot;%1&quot;</source>
        <translation>kein Kalender eines Servers heißt &quot;%1&quot;</translation>
    </message>
    <message>
        <source>server: %1 (user %2)</source>
        <translation>Server: %1 (Benutzer %2)</translation>
    </message>
    <message>
        <source>never synced</source>
        <translation>nie abgeglichen</translation>
    </message>
    <message>
        <source>last sync: %1</source>
        <translation>letzter Abgleich: %1</translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>the password could not be taken out of the keychain: %1</source>
        <translation>das Passwort konnte nicht aus dem Schlüsselbund entfernt werden: %1</translation>
    </message>
    <message>
        <source>the running program syncs the calendars and asks for a password itself: give it there, or end the program first</source>
        <translation>das laufende Programm gleicht die Kalender ab und fragt selbst nach einem Passwort: geben Sie es dort ein, oder beenden Sie zuerst das Programm</translation>
    </message>
    <message>
        <source>The running program syncs the calendars now; calendar list tells how it went</source>
        <translation>Das laufende Programm gleicht die Kalender jetzt ab; calendar list sagt, wie es ausging</translation>
    </message>
    <message>
        <source>make a server&apos;s calendar the home of Tindra&apos;s own alarms</source>
        <translation>den Kalender eines Servers zum Zuhause von Tindras eigenen Alarmen machen</translation>
    </message>
    <message>
        <source>on: publish every new alarm there; off: only what push names</source>
        <translation>on: jeden neuen Alarm dort veröffentlichen; off: nur, was push nennt</translation>
    </message>
    <message>
        <source>publish alarms into the home calendar</source>
        <translation>Alarme im Zuhause-Kalender veröffentlichen</translation>
    </message>
    <message>
        <source>the records&apos; indices (default: all)</source>
        <translation>die Indizes der Einträge (Vorgabe: alle)</translation>
    </message>
    <message>
        <source>whether Stop here keeps a server calendar&apos;s other machines quiet</source>
        <translation>ob Stopp hier die anderen Rechner eines Serverkalenders still hält</translation>
    </message>
    <message>
        <source>on or off</source>
        <translation>on oder off</translation>
    </message>
    <message>
        <source>%1 takes on or off, not &quot;%2&quot;</source>
        <translation>%1 nimmt on oder off, nicht &quot;%2&quot;</translation>
    </message>
    <message>
        <source>calendar %1: deleted on the server, so removed here: record %2</source>
        <translation>Kalender %1: auf dem Server gelöscht, daher hier entfernt: Eintrag %2</translation>
    </message>
    <message>
        <source>home of Tindra&apos;s alarms, every new one too</source>
        <translation>Zuhause von Tindras Alarmen, auch jedes neuen</translation>
    </message>
    <message>
        <source>home of Tindra&apos;s alarms</source>
        <translation>Zuhause von Tindras Alarmen</translation>
    </message>
    <message>
        <source>Stop here keeps other machines quiet</source>
        <translation>Stopp hier hält andere Rechner still</translation>
    </message>
    <message>
        <source>conflict: %1: %2</source>
        <translation>Konflikt: %1: %2</translation>
    </message>
    <message>
        <source>calendar %1 is the home of Tindra&apos;s alarms, and every new alarm is published there</source>
        <translation>Kalender %1 ist das Zuhause von Tindras Alarmen, und jeder neue Alarm wird dort veröffentlicht</translation>
    </message>
    <message>
        <source>calendar %1 is the home of Tindra&apos;s alarms</source>
        <translation>Kalender %1 ist das Zuhause von Tindras Alarmen</translation>
    </message>
    <message>
        <source>calendar %1: Stop writes that the alarm was stopped, so that other machines keep quiet</source>
        <translation>Kalender %1: Stopp schreibt, dass der Alarm gestoppt wurde, damit andere Rechner still bleiben</translation>
    </message>
    <message>
        <source>calendar %1: Stop stops the alarm here only</source>
        <translation>Kalender %1: Stopp stoppt den Alarm nur hier</translation>
    </message>
    <message>
        <source>no calendar is the home of Tindra&apos;s alarms: choose one with calendar home NAME</source>
        <translation>kein Kalender ist das Zuhause von Tindras Alarmen: wählen Sie einen mit calendar home NAME</translation>
    </message>
    <message>
        <source>calendar %1&apos;s path is not in the folder of caches</source>
        <translation>der Pfad von Kalender %1 liegt nicht im Ordner der Zwischenspeicher</translation>
    </message>
    <message>
        <source>record %1 not published: %2</source>
        <translation>Eintrag %1 nicht veröffentlicht: %2</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>calendar %1: %2 alarms published, %3 there already</source>
        <translation>Kalender %1: %2 Alarme veröffentlicht, %3 schon dort</translation>
    </message>
    <message>
        <source>calendar %1: conflict: %2: %3</source>
        <translation>Kalender %1: Konflikt: %2: %3</translation>
    </message>
</context>
<context>
    <name>tindra-caldav</name>
    <message>
        <source>%1 answered HTTP %2</source>
        <translation>%1 antwortete mit HTTP %2</translation>
    </message>
    <message>
        <source>%1 names no calendars of this user (no principal or calendar home was found)</source>
        <translation>%1 nennt keine Kalender dieses Benutzers (kein Principal und keine Kalenderablage gefunden)</translation>
    </message>
    <message>
        <source>%1 holds no calendars</source>
        <translation>%1 enthält keine Kalender</translation>
    </message>
    <message>
        <source>%1 is plain HTTP to another computer, which could read the password and the calendar on the way; allow it for this calendar only if you trust the network</source>
        <translation>%1 ist unverschlüsseltes HTTP zu einem anderen Rechner, unterwegs könnten Passwort und Kalender mitgelesen werden; erlauben Sie es für diesen Kalender nur, wenn Sie dem Netz vertrauen</translation>
    </message>
    <message>
        <source>%1 redirects nowhere</source>
        <translation>%1 leitet nirgendwohin weiter</translation>
    </message>
    <message>
        <source>%1 redirects from HTTPS to %2, which is refused</source>
        <translation>%1 leitet von HTTPS auf %2 weiter, was abgelehnt wird</translation>
    </message>
    <message>
        <source>%1 redirects again and again (last to %2)</source>
        <translation>%1 leitet immer wieder weiter (zuletzt auf %2)</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds</source>
        <translation>%1 hat nicht innerhalb von %2 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>%1 stopped answering for %2 seconds</source>
        <translation>%1 hat %2 Sekunden lang nicht mehr geantwortet</translation>
    </message>
    <message>
        <source>%1 sent more than %2 MiB, which is more than a calendar needs</source>
        <translation>%1 hat mehr als %2 MiB gesendet, mehr als ein Kalender braucht</translation>
    </message>
    <message>
        <source>%1 refused the user name or password</source>
        <translation>%1 hat den Benutzernamen oder das Passwort abgelehnt</translation>
    </message>
    <message>
        <source>%1: the server&apos;s certificate is not trusted: %2</source>
        <translation>%1: dem Zertifikat des Servers wird nicht vertraut: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not XML (%1)</source>
        <translation>die Antwort des Servers ist kein XML (%1)</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not XML</source>
        <translation>die Antwort des Servers ist kein XML</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not a WebDAV multistatus</source>
        <translation>die Antwort des Servers ist kein WebDAV-Multistatus</translation>
    </message>
    <message>
        <source>the desktop&apos;s keychain did not answer</source>
        <translation>der Schlüsselbund der Arbeitsumgebung hat nicht geantwortet</translation>
    </message>
    <message>
        <source>the keychain holds no password for this calendar</source>
        <translation>der Schlüsselbund enthält kein Passwort für diesen Kalender</translation>
    </message>
    <message>
        <source>no keychain answered (%1), so no password is kept: give it with --password-stdin</source>
        <translation>kein Schlüsselbund hat geantwortet (%1), also ist kein Passwort abgelegt: geben Sie es mit --password-stdin an</translation>
    </message>
    <message>
        <source>the server&apos;s copy changed meanwhile and is kept</source>
        <translation>die Kopie des Servers hat sich inzwischen geändert und bleibt erhalten</translation>
    </message>
    <message>
        <source>the calendar holds no item %1</source>
        <translation>der Kalender enthält keinen Eintrag %1</translation>
    </message>
    <message>
        <source>the item %1 has no such alarm</source>
        <translation>der Eintrag %1 hat keinen solchen Alarm</translation>
    </message>
    <message>
        <source>%1 gives the item no ETag</source>
        <translation>%1 gibt dem Eintrag kein ETag</translation>
    </message>
    <message>
        <source>%1 changed again and again</source>
        <translation>%1 hat sich immer wieder geändert</translation>
    </message>
    <message>
        <source>usage: tindra-caldav discover|sync|push|acknowledge|store-password|forget-password --url URL --user NAME [--cache FILE] [--items ICS] [--uid UID --instance RECURRENCE-ID --alarm N] [--allow-http] [--password-stdin]</source>
        <translation>Aufruf: tindra-caldav discover|sync|push|acknowledge|store-password|forget-password --url URL --user NAME [--cache DATEI] [--items ICS] [--uid UID --instance RECURRENCE-ID --alarm N] [--allow-http] [--password-stdin]</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>tindra-wake</name>
    <message>
        <source>takes no arguments; Tindra starts it and tells it instants on its input</source>
        <translation>nimmt keine Argumente; Tindra startet es und nennt ihm Zeitpunkte auf seiner Eingabe</translation>
    </message>
    <message>
        <source>cannot drop its capabilities: %1</source>
        <translation>kann seine Fähigkeiten nicht ablegen: %1</translation>
    </message>
    <message>
        <source>cannot set a timer that wakes the computer: this file lacks the capability CAP_WAKE_ALARM (sudo setcap cap_wake_alarm+ep on it gives it)</source>
        <translation>kann keinen Zeitgeber stellen, der den Rechner weckt: Dieser Datei fehlt die Fähigkeit CAP_WAKE_ALARM (sudo setcap cap_wake_alarm+ep auf sie gibt sie ihr)</translation>
    </message>
    <message>
        <source>cannot set a timer that wakes the computer: %1</source>
        <translation>kann keinen Zeitgeber stellen, der den Rechner weckt: %1</translation>
    </message>
    <message>
        <source>refused &quot;%1&quot;: %2; the timer is left as it was</source>
        <translation>&quot;%1&quot; abgelehnt: %2; der Zeitgeber bleibt, wie er war</translation>
    </message>
    <message>
        <source>cannot set the timer to %1: %2</source>
        <translation>kann den Zeitgeber nicht auf %1 stellen: %2</translation>
    </message>
    <message>
        <source>the input ended inside a line &quot;%1&quot;; it is ignored</source>
        <translation>die Eingabe endete mitten in der Zeile &quot;%1&quot;; sie wird übergangen</translation>
    </message>
</context>
</TS>
