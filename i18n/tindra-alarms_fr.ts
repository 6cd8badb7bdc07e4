<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AlarmFile</name>
    <message>
        <source>Cannot close the alarm file</source>
        <translation>Impossible de fermer le fichier d&apos;alarmes</translation>
    </message>
    <message>
        <source>Cannot take the size of the alarm file</source>
        <translation>Impossible de connaître la taille du fichier d&apos;alarmes</translation>
    </message>
    <message>
        <source>Cannot name the alarm file</source>
        <translation>Le fichier d&apos;alarmes n&apos;a pas de nom</translation>
    </message>
    <message>
        <source>Cannot lock the alarm file</source>
        <translation>Impossible de verrouiller le fichier d&apos;alarmes</translation>
    </message>
    <message>
        <source>Cannot open the alarm file for writing</source>
        <translation>Impossible d&apos;ouvrir le fichier d&apos;alarmes en écriture</translation>
    </message>
    <message>
        <source>Cannot write to the alarm file</source>
        <translation>Impossible d&apos;écrire dans le fichier d&apos;alarmes</translation>
    </message>
    <message>
        <source>Cannot flush the alarm file to disk</source>
        <translation>Impossible d&apos;écrire le fichier d&apos;alarmes sur le disque</translation>
    </message>
    <message>
        <source>Cannot create the alarm file</source>
        <translation>Impossible de créer le fichier d&apos;alarmes</translation>
    </message>
    <message>
        <source>Cannot open the alarm file for reading</source>
        <translation>Impossible d&apos;ouvrir le fichier d&apos;alarmes en lecture</translation>
    </message>
    <message>
        <source>Cannot read the alarm file</source>
        <translation>Impossible de lire le fichier d&apos;alarmes</translation>
    </message>
    <message>
        <source>Cannot read the alarm file (it is not a regular file)</source>
        <translation>Impossible de lire le fichier d&apos;alarmes (ce n&apos;est pas un fichier ordinaire)</translation>
    </message>
    <message>
        <source>Cannot create the new alarm file</source>
        <translation>Impossible de créer le nouveau fichier d&apos;alarmes</translation>
    </message>
    <message>
        <source>Cannot give the new alarm file the owner and group of the old</source>
        <translation>Impossible de donner au nouveau fichier d&apos;alarmes le propriétaire et le groupe de l&apos;ancien</translation>
    </message>
    <message>
        <source>Cannot set the new alarm file&apos;s permissions</source>
        <translation>Impossible de fixer les droits d&apos;accès du nouveau fichier d&apos;alarmes</translation>
    </message>
    <message>
        <source>Cannot write to the new alarm file</source>
        <translation>Impossible d&apos;écrire dans le nouveau fichier d&apos;alarmes</translation>
    </message>
    <message>
        <source>Cannot flush the new alarm file to disk</source>
        <translation>Impossible d&apos;écrire le nouveau fichier d&apos;alarmes sur le disque</translation>
    </message>
    <message>
        <source>Cannot name the new alarm file</source>
        <translation>Impossible de nommer le nouveau fichier d&apos;alarmes</translation>
    </message>
    <message>
        <source>Cannot put the new alarm file in place</source>
        <translation>Impossible de mettre le nouveau fichier d&apos;alarmes à la place de l&apos;ancien</translation>
    </message>
    <message>
        <source>Cannot flush the alarm file&apos;s folder to disk</source>
        <translation>Impossible d&apos;écrire le dossier du fichier d&apos;alarmes sur le disque</translation>
    </message>
    <message>
        <source>Cannot rewrite the alarm file (it is not a regular file)</source>
        <translation>Impossible de réécrire le fichier d&apos;alarmes (ce n&apos;est pas un fichier ordinaire)</translation>
    </message>
    <message>
        <source>Cannot rewrite the alarm file: it has %1 names (hard links), and only one would lose the removed alarms</source>
        <translation>Impossible de réécrire le fichier d&apos;alarmes : il a %1 noms (liens physiques), et un seul perdrait les alarmes supprimées</translation>
    </message>
    <message>
        <source>there is no record %1 in &quot;%2&quot;: it holds %3</source>
        <translation>il n&apos;y a pas d&apos;enregistrement %1 dans &quot;%2&quot; : le fichier en contient %3</translation>
    </message>
</context>
<context>
    <name>AlarmList</name>
    <message>
        <source>Every day</source>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>under a minute</source>
        <translation>moins d&apos;une minute</translation>
    </message>
    <message>
        <source> d</source>
        <translation> j</translation>
    </message>
    <message>
        <source> h</source>
        <translation> h</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
</context>
<context>
    <name>AlarmSource</name>
    <message>
        <source>%1 cannot be changed from Tindra</source>
        <translation>%1 ne peut pas être modifié depuis Tindra</translation>
    </message>
</context>
<context>
    <name>Calendar</name>
    <message>
        <source>its time is damaged</source>
        <translation>son heure est endommagée</translation>
    </message>
    <message>
        <source>it repeats on no day, so it never rings</source>
        <translation>elle ne se répète aucun jour et ne sonne donc jamais</translation>
    </message>
    <message>
        <source>its %1 is longer than the alarm file holds</source>
        <translation>son champ %1 est plus long que ce que le fichier d&apos;alarmes contient</translation>
    </message>
    <message>
        <source>its %1 holds characters the alarm file cannot store: %2</source>
        <translation>son champ %1 contient des caractères que le fichier d&apos;alarmes ne peut pas enregistrer : %2</translation>
    </message>
    <message>
        <source>it has no start</source>
        <translation>il n&apos;a pas de début</translation>
    </message>
    <message>
        <source>its start is no date</source>
        <translation>son début n&apos;est pas une date</translation>
    </message>
    <message>
        <source>it leaves out, adds or moves some of its times</source>
        <translation>il omet, ajoute ou déplace certaines de ses heures</translation>
    </message>
    <message>
        <source>it repeats otherwise than every week on some days</source>
        <translation>il se répète autrement que chaque semaine certains jours</translation>
    </message>
    <message>
        <source>it repeats a number of times or until a date</source>
        <translation>il se répète un nombre de fois ou jusqu&apos;à une date</translation>
    </message>
    <message>
        <source>it repeats in a time zone, which the alarm file&apos;s local times cannot follow</source>
        <translation>il se répète dans un fuseau horaire que les heures locales du fichier d&apos;alarmes ne peuvent pas suivre</translation>
    </message>
    <message>
        <source>its alarm rings before or after its start</source>
        <translation>son alarme sonne avant ou après son début</translation>
    </message>
    <message>
        <source>its alarm repeats</source>
        <translation>son alarme se répète</translation>
    </message>
    <message>
        <source>it has no alarm that rings</source>
        <translation>il n&apos;a aucune alarme qui sonne</translation>
    </message>
    <message>
        <source>summary</source>
        <translation>résumé</translation>
    </message>
    <message>
        <source>sound</source>
        <translation>son</translation>
    </message>
    <message>
        <source>its time zone %1 is unknown</source>
        <translation>son fuseau horaire %1 est inconnu</translation>
    </message>
    <message>
        <source>it is no iCalendar file</source>
        <translation>ce n&apos;est pas un fichier iCalendar</translation>
    </message>
    <message>
        <source>event %1</source>
        <translation>événement %1</translation>
    </message>
    <message>
        <source>tasks</source>
        <translation>tâches</translation>
    </message>
    <message>
        <source>a task is not an alarm the window sets</source>
        <translation>une tâche n&apos;est pas une alarme que la fenêtre règle</translation>
    </message>
    <message>
        <source>a line longer than %1 bytes</source>
        <translation>une ligne de plus de %1 octets</translation>
    </message>
    <message>
        <source>nested deeper than %1 levels</source>
        <translation>imbriqué sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>cut short: it has no end</source>
        <translation>tronqué : il n&apos;a pas de fin</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>plus grand que %1 octets</translation>
    </message>
    <message>
        <source>the time zone &quot;%1&quot; is unknown; its times are taken as local time</source>
        <translation>le fuseau horaire « %1 » est inconnu ; ses heures sont prises comme heure locale</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>ligne %1</translation>
    </message>
    <message>
        <source>a time zone without a name</source>
        <translation>un fuseau horaire sans nom</translation>
    </message>
    <message>
        <source>a time zone libical cannot read</source>
        <translation>un fuseau horaire que libical ne sait pas lire</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>pas du texte UTF-8</translation>
    </message>
    <message>
        <source>libical cannot read it</source>
        <translation>libical ne sait pas le lire</translation>
    </message>
    <message>
        <source>an impossible date in %1</source>
        <translation>une date impossible dans %1</translation>
    </message>
    <message>
        <source>no start and no due date</source>
        <translation>ni début ni échéance</translation>
    </message>
    <message>
        <source>a repetition rule libical cannot read</source>
        <translation>une règle de répétition que libical ne sait pas lire</translation>
    </message>
    <message>
        <source>an alarm without a trigger</source>
        <translation>une alarme sans déclencheur</translation>
    </message>
    <message>
        <source>a repetition rule libical cannot follow</source>
        <translation>une règle de répétition que libical ne sait pas suivre</translation>
    </message>
    <message>
        <source>repeats too often to follow; it does not ring</source>
        <translation>se répète trop souvent pour être suivi ; il ne sonne pas</translation>
    </message>
    <message>
        <source>the calendar is gone; its last alarms are kept until it is removed</source>
        <translation>le calendrier a disparu ; ses dernières alarmes restent jusqu&apos;à ce qu&apos;il soit retiré</translation>
    </message>
    <message>
        <source>the time zone %1 is not one iCalendar files know</source>
        <translation>le fuseau horaire %1 n&apos;est pas connu des fichiers iCalendar</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source> Days </source>
        <translation> jours </translation>
    </message>
    <message>
        <source> Hours </source>
        <translation> heures </translation>
    </message>
    <message>
        <source> Minutes </source>
        <translation> minutes </translation>
    </message>
    <message>
        <source> Seconds </source>
        <translation> secondes </translation>
    </message>
    <message>
        <source>until </source>
        <translation>avant </translation>
    </message>
    <message>
        <source>Remaining</source>
        <translation>avant l&apos;alarme</translation>
    </message>
    <message>
        <source>No alarms set for this week. Right Click to Set Alarm</source>
        <translation>Aucune alarme réglée pour cette semaine. Clic droit pour régler une alarme</translation>
    </message>
</context>
<context>
    <name>LocalChannel</name>
    <message>
        <source>the path is too long for a local socket</source>
        <translation>le chemin est trop long pour un socket local</translation>
    </message>
</context>
<context>
    <name>Requests</name>
    <message>
        <source>Sunday</source>
        <translation>dimanche</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>samedi</translation>
    </message>
    <message>
        <source>Sundays</source>
        <translation>dimanches</translation>
    </message>
    <message>
        <source>Mondays</source>
        <translation>lundis</translation>
    </message>
    <message>
        <source>Tuesdays</source>
        <translation>mardis</translation>
    </message>
    <message>
        <source>Wednesdays</source>
        <translation>mercredis</translation>
    </message>
    <message>
        <source>Thursdays</source>
        <translation>jeudis</translation>
    </message>
    <message>
        <source>Fridays</source>
        <translation>vendredis</translation>
    </message>
    <message>
        <source>Saturdays</source>
        <translation>samedis</translation>
    </message>
    <message>
        <source>Alarm Set For</source>
        <translation>Alarme réglée pour</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>%1 has already passed</source>
        <translation>%1 est déjà passé</translation>
    </message>
    <message>
        <source>Today at </source>
        <translation>Aujourd&apos;hui à </translation>
    </message>
    <message>
        <source>Tomorrow at </source>
        <translation>Demain à </translation>
    </message>
    <message>
        <source> at </source>
        <translation> à </translation>
    </message>
    <message>
        <source> on </source>
        <translation> le </translation>
    </message>
    <message>
        <source> Hours </source>
        <translation> heures </translation>
    </message>
    <message>
        <source> Minutes </source>
        <translation> minutes </translation>
    </message>
    <message>
        <source> Seconds</source>
        <translation> secondes</translation>
    </message>
    <message>
        <source>Alarm Not Set</source>
        <translation>Alarme non réglée</translation>
    </message>
</context>
<context>
    <name>Requests, every week</name>
    <message>
        <source> on </source>
        <translation> tous les </translation>
    </message>
</context>
<context>
    <name>SoundFile</name>
    <message>
        <source>is not named</source>
        <translation>n&apos;a pas de nom</translation>
    </message>
    <message>
        <source>does not exist</source>
        <translation>n&apos;existe pas</translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation>ne peut pas être ouvert : %1</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>est un dossier</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>ne peut pas être lu : %1</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>est vide</translation>
    </message>
    <message>
        <source>is not a Wave, MP3 or Windows Media Audio file</source>
        <translation>n&apos;est pas un fichier Wave, MP3 ou Windows Media Audio</translation>
    </message>
</context>
<context>
    <name>Wake</name>
    <message>
        <source>the line is longer than any instruction</source>
        <translation>la ligne est plus longue que toute instruction</translation>
    </message>
    <message>
        <source>the line is empty</source>
        <translation>la ligne est vide</translation>
    </message>
    <message>
        <source>the instant is before 1970</source>
        <translation>l&apos;instant est antérieur à 1970</translation>
    </message>
    <message>
        <source>expected milliseconds since 1970 in digits, or &quot;none&quot;</source>
        <translation>attendu : des millisecondes depuis 1970 en chiffres, ou &quot;none&quot;</translation>
    </message>
    <message>
        <source>the instant is after the year 9999</source>
        <translation>l&apos;instant est postérieur à l&apos;an 9999</translation>
    </message>
    <message>
        <source>the instant is 1970&apos;s first moment, which disarms the timer</source>
        <translation>l&apos;instant est le tout premier moment de 1970, qui désarme le minuteur</translation>
    </message>
</context>
<context>
    <name>Weekdays</name>
    <message>
        <source>Sun</source>
        <translation>dim.</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>lun.</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>mar.</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>mer.</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>jeu.</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>ven.</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>sam.</translation>
    </message>
</context>
<context>
    <name>tindra-alarms</name>
    <message>
        <source>bad %1 &quot;%2&quot;: expected YYYY-MM-DD</source>
        <translation>%1 &quot;%2&quot; invalide : attendu YYYY-MM-DD</translation>
    </message>
    <message>
        <source>bad --now &quot;%1&quot;: expected &quot;YYYY-MM-DD HH:MM:SS[.mmm]&quot;</source>
        <translation>--now &quot;%1&quot; invalide : attendu &quot;YYYY-MM-DD HH:MM:SS[.mmm]&quot;</translation>
    </message>
    <message>
        <source>bad --days &quot;%1&quot;: expected a list of sun,mon,tue,wed,thu,fri,sat</source>
        <translation>--days &quot;%1&quot; invalide : attendu une liste parmi sun,mon,tue,wed,thu,fri,sat</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; holds characters the alarm file cannot store (it keeps Western European text, Windows-1252)</source>
        <translation>%1 &quot;%2&quot; contient des caractères que le fichier d&apos;alarmes ne peut pas stocker (il garde du texte d&apos;Europe occidentale, Windows-1252)</translation>
    </message>
    <message>
        <source>%1 is %2 characters long; the alarm file holds at most %3</source>
        <translation>%1 fait %2 caractères ; le fichier d&apos;alarmes en garde au plus %3</translation>
    </message>
    <message>
        <source>index  kind       time                     days                         status   message / sound</source>
        <translation>index  type       heure                    jours                        état     message / son</translation>
    </message>
    <message>
        <source>%1 record</source>
        <translation>%1 enregistrement</translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation>%1 enregistrements</translation>
    </message>
    <message>
        <source>warning: %1 ends in a piece of %2 bytes that is not a whole record (a cut-off write); the next alarm set will overwrite it</source>
        <translation>avertissement : %1 se termine par un morceau de %2 octets qui n&apos;est pas un enregistrement entier (une écriture interrompue) ; la prochaine alarme réglée l&apos;écrasera</translation>
    </message>
    <message>
        <source>next due:  %1</source>
        <translation>échéance : %1</translation>
    </message>
    <message>
        <source>  (the 576-hour horizon: nothing due sooner)</source>
        <translation>  (l&apos;horizon de 576 heures : rien n&apos;est dû plus tôt)</translation>
    </message>
    <message>
        <source>record:    %1 (recurring) at %2</source>
        <translation>entrée :   %1 (récurrente) le %2</translation>
    </message>
    <message>
        <source>record:    %1 at %2</source>
        <translation>entrée :   %1 le %2</translation>
    </message>
    <message>
        <source>message:   %1</source>
        <translation>message :  %1</translation>
    </message>
    <message>
        <source>sound:     %1</source>
        <translation>son :      %1</translation>
    </message>
    <message>
        <source>record:    none (no alarms in the file)</source>
        <translation>entrée :   aucune (pas d&apos;alarme dans le fichier)</translation>
    </message>
    <message>
        <source>interval:  %1 ms</source>
        <translation>délai :    %1 ms</translation>
    </message>
    <message>
        <source>add needs exactly one of --interval H:M:S and --time H:M:S</source>
        <translation>add demande exactement une des options --interval H:M:S et --time H:M:S</translation>
    </message>
    <message>
        <source>--am, --pm, --date, --days and --recurring go with --time, not --interval</source>
        <translation>--am, --pm, --date, --days et --recurring vont avec --time, pas avec --interval</translation>
    </message>
    <message>
        <source>--time needs one of --am and --pm</source>
        <translation>--time demande --am ou --pm</translation>
    </message>
    <message>
        <source>the message</source>
        <translation>le message</translation>
    </message>
    <message>
        <source>the sound file &quot;%1&quot; %2</source>
        <translation>le fichier son &quot;%1&quot; %2</translation>
    </message>
    <message>
        <source>the sound file&apos;s path</source>
        <translation>le chemin du fichier son</translation>
    </message>
    <message>
        <source>alarm not set: hour, minute and second are all zero</source>
        <translation>alarme non réglée : l&apos;heure, la minute et la seconde sont toutes à zéro</translation>
    </message>
    <message>
        <source>alarm not set: the chosen date and time have already passed</source>
        <translation>alarme non réglée : la date et l&apos;heure choisies sont déjà passées</translation>
    </message>
    <message>
        <source>removed %1 records</source>
        <translation>%1 enregistrements supprimés</translation>
    </message>
    <message>
        <source>removed %1 record: %2</source>
        <translation>%1 enregistrement supprimé : %2</translation>
    </message>
    <message>
        <source>removed %1 records: %2</source>
        <translation>%1 enregistrements supprimés : %2</translation>
    </message>
    <message>
        <source>bad index &quot;%1&quot;: expected a record&apos;s index as list shows it</source>
        <translation>index &quot;%1&quot; invalide : attendu l&apos;index d&apos;un enregistrement tel que list le montre</translation>
    </message>
    <message>
        <source>%1; nothing was removed</source>
        <translation>%1 ; rien n&apos;a été supprimé</translation>
    </message>
    <message>
        <source>Tindra gave an answer this command does not know: &quot;%1&quot;</source>
        <translation>Tindra a donné une réponse que cette commande ne connaît pas : &quot;%1&quot;</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>aucune commande donnée</translation>
    </message>
    <message>
        <source>Tindra is not running (or did not answer), so no alarm rings to snooze</source>
        <translation>Tindra ne tourne pas (ou n&apos;a pas répondu), donc aucune alarme ne sonne à reporter</translation>
    </message>
    <message>
        <source>no alarm is ringing, so there is nothing to snooze</source>
        <translation>aucune alarme ne sonne, il n&apos;y a donc rien à reporter</translation>
    </message>
    <message>
        <source>Tindra could not snooze the alarm, which rings on: %1</source>
        <translation>Tindra n&apos;a pas pu reporter l&apos;alarme, qui continue de sonner : %1</translation>
    </message>
    <message>
        <source>Tindra refused the minutes; it takes %1 to %2</source>
        <translation>Tindra a refusé les minutes ; il en accepte de %1 à %2</translation>
    </message>
    <message>
        <source>Snoozed: the alarm rings again at %1</source>
        <translation>Reportée, l&apos;alarme sonnera de nouveau : %1</translation>
    </message>
    <message>
        <source>expected whole minutes in decimal digits, got &quot;%1&quot;</source>
        <translation>attendu des minutes entières en chiffres décimaux, reçu &quot;%1&quot;</translation>
    </message>
    <message>
        <source>value %1 not in range [%2 - %3]</source>
        <translation>la valeur %1 n&apos;est pas dans l&apos;intervalle [%2 - %3]</translation>
    </message>
    <message>
        <source>it is turned off ([Alarm] Wake Computer=0 in Tindra.ini)</source>
        <translation>il est désactivé ([Alarm] Wake Computer=0 dans Tindra.ini)</translation>
    </message>
    <message>
        <source>its helper tindra-wake is missing or would not start</source>
        <translation>son assistant tindra-wake manque ou n&apos;a pas voulu démarrer</translation>
    </message>
    <message>
        <source>its helper tindra-wake lacks the capability CAP_WAKE_ALARM</source>
        <translation>il manque à son assistant tindra-wake la capacité CAP_WAKE_ALARM</translation>
    </message>
    <message>
        <source>its helper tindra-wake has ended</source>
        <translation>son assistant tindra-wake s&apos;est terminé</translation>
    </message>
    <message>
        <source>its helper tindra-wake has not started yet</source>
        <translation>son assistant tindra-wake n&apos;a pas encore démarré</translation>
    </message>
    <message>
        <source>no alarm is set</source>
        <translation>aucune alarme n&apos;est réglée</translation>
    </message>
    <message>
        <source>Tindra is not running (or did not answer), so it wakes the computer for no alarm</source>
        <translation>Tindra ne tourne pas (ou n&apos;a pas répondu), il ne réveille donc l&apos;ordinateur pour aucune alarme</translation>
    </message>
    <message>
        <source>Tindra wakes the computer at %1 for the alarm at %2</source>
        <translation>Tindra réveille l&apos;ordinateur à %1 pour l&apos;alarme de %2</translation>
    </message>
    <message>
        <source>Tindra will not wake the computer for its next alarm: %1</source>
        <translation>Tindra ne réveillera pas l&apos;ordinateur pour sa prochaine alarme : %1</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Utilisation</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>OPTIONS</translation>
    </message>
    <message>
        <source>SUBCOMMAND</source>
        <translation>COMMANDE</translation>
    </message>
    <message>
        <source>Positionals</source>
        <translation>Arguments</translation>
    </message>
    <message>
        <source>REQUIRED</source>
        <translation>REQUIS</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXTE</translation>
    </message>
    <message>
        <source>TEXT:MINUTES</source>
        <translation>TEXTE:MINUTES</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Print this help message and exit</source>
        <translation>Afficher cette aide et quitter</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>commande inconnue %1</translation>
    </message>
    <message>
        <source>unknown option for add: %1</source>
        <translation>option inconnue pour add : %1</translation>
    </message>
    <message>
        <source>%1 takes no options, got %2</source>
        <translation>%1 ne prend pas d&apos;option, reçu %2</translation>
    </message>
    <message>
        <source>List, inspect, add, remove and snooze the alarms of Tindra, the tray alarm clock.</source>
        <translation>Lister, examiner, ajouter, supprimer et reporter les alarmes de Tindra, le réveil de la zone de notification.</translation>
    </message>
    <message>
        <source>Display program version information and exit</source>
        <translation>Afficher la version du programme et quitter</translation>
    </message>
    <message>
        <source>Exit codes: 0 done, 1 an error (nothing written) or, for wake, no wake, 2 a usage error, 3 an alarm refused as the window refuses it.</source>
        <translation>Codes de sortie : 0 fait, 1 une erreur (rien d&apos;écrit) ou, pour wake, pas de réveil, 2 une erreur d&apos;utilisation, 3 une alarme refusée comme la fenêtre la refuse.</translation>
    </message>
    <message>
        <source>the alarm file (default: the program&apos;s own)</source>
        <translation>le fichier d&apos;alarmes (par défaut : celui du programme)</translation>
    </message>
    <message>
        <source>stand-in for the clock: &quot;YYYY-MM-DD HH:MM:SS[.mmm]&quot;</source>
        <translation>remplace l&apos;horloge : &quot;YYYY-MM-DD HH:MM:SS[.mmm]&quot;</translation>
    </message>
    <message>
        <source>output as JSON</source>
        <translation>sortie en JSON</translation>
    </message>
    <message>
        <source>Subcommands</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>every alarm record in file order</source>
        <translation>chaque enregistrement d&apos;alarme dans l&apos;ordre du fichier</translation>
    </message>
    <message>
        <source>the alarm the program would arm now</source>
        <translation>l&apos;alarme que le programme armerait maintenant</translation>
    </message>
    <message>
        <source>the tray balloon&apos;s text for now</source>
        <translation>le texte de la bulle de la zone de notification pour maintenant</translation>
    </message>
    <message>
        <source>set an alarm as the window&apos;s OK button does</source>
        <translation>régler une alarme comme le fait le bouton OK de la fenêtre</translation>
    </message>
    <message>
        <source>--time is before noon</source>
        <translation>--time est avant midi</translation>
    </message>
    <message>
        <source>--time is after noon</source>
        <translation>--time est après midi</translation>
    </message>
    <message>
        <source>on this day, YYYY-MM-DD (always one time)</source>
        <translation>ce jour-là, YYYY-MM-DD (toujours une seule fois)</translation>
    </message>
    <message>
        <source>on these weekdays: sun,mon,tue,wed,thu,fri,sat</source>
        <translation>ces jours de la semaine : sun,mon,tue,wed,thu,fri,sat</translation>
    </message>
    <message>
        <source>every week (with --days, or every day)</source>
        <translation>chaque semaine (avec --days, sinon chaque jour)</translation>
    </message>
    <message>
        <source>the alarm&apos;s message (105 characters at most)</source>
        <translation>le message de l&apos;alarme (105 caractères au plus)</translation>
    </message>
    <message>
        <source>a Wave, MP3 or Windows Media Audio file</source>
        <translation>un fichier Wave, MP3 ou Windows Media Audio</translation>
    </message>
    <message>
        <source>remove the records at these indices</source>
        <translation>supprimer les enregistrements à ces indices</translation>
    </message>
    <message>
        <source>a record&apos;s index as list shows it</source>
        <translation>l&apos;index d&apos;un enregistrement tel que list le montre</translation>
    </message>
    <message>
        <source>remove every record that can never ring again</source>
        <translation>supprimer chaque enregistrement qui ne peut plus jamais sonner</translation>
    </message>
    <message>
        <source>put off the alarm ringing now</source>
        <translation>reporter l&apos;alarme qui sonne maintenant</translation>
    </message>
    <message>
        <source>minutes to put it off, %1..%2 (default: the program&apos;s setting)</source>
        <translation>minutes de report, %1..%2 (par défaut : le réglage du programme)</translation>
    </message>
    <message>
        <source>whether the running program wakes the computer for its next alarm, and if not, why</source>
        <translation>si le programme en cours réveille l&apos;ordinateur pour sa prochaine alarme, et sinon, pourquoi</translation>
    </message>
    <message>
        <source>--file needs a non-empty path</source>
        <translation>--file demande un chemin non vide</translation>
    </message>
    <message>
        <source>cannot find the documents folder (HOME is not set); use --file</source>
        <translation>dossier Documents introuvable (HOME n&apos;est pas défini) ; utilisez --file</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>impossible d&apos;écrire la sortie : %1</translation>
    </message>
    <message>
        <source>sun</source>
        <translation>dim</translation>
    </message>
    <message>
        <source>mon</source>
        <translation>lun</translation>
    </message>
    <message>
        <source>tue</source>
        <translation>mar</translation>
    </message>
    <message>
        <source>wed</source>
        <translation>mer</translation>
    </message>
    <message>
        <source>thu</source>
        <translation>jeu</translation>
    </message>
    <message>
        <source>fri</source>
        <translation>ven</translation>
    </message>
    <message>
        <source>sat</source>
        <translation>sam</translation>
    </message>
    <message>
        <source>pending</source>
        <translation>à venir</translation>
    </message>
    <message>
        <source>past</source>
        <translation>passée</translation>
    </message>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>abîmée</translation>
    </message>
    <message>
        <source>recurring</source>
        <translation>récurrent</translation>
    </message>
    <message>
        <source>one-time</source>
        <translation>unique</translation>
    </message>
    <message>
        <source>ring after H:M or H:M:S (H 0..12, M and S 0..59)</source>
        <translation>sonner après H:M ou H:M:S (H 0..12, M et S 0..59)</translation>
    </message>
    <message>
        <source>ring at H:M or H:M:S: with --am or --pm on the 12-hour clock (H 0..12); without, H 0 or 13..23 on the 24-hour clock</source>
        <translation>sonner à H:M ou H:M:S : avec --am ou --pm sur l&apos;horloge de 12 heures (H 0..12) ; sans, H 0 ou 13..23 sur l&apos;horloge de 24 heures</translation>
    </message>
    <message>
        <source>bad %1 &quot;%2&quot;: expected H:M or H:M:S with H 0 to 12, M and S 0 to 59</source>
        <translation>%1 &quot;%2&quot; invalide : attendu H:M ou H:M:S avec H de 0 à 12, M et S de 0 à 59</translation>
    </message>
    <message>
        <source>bad %1 &quot;%2&quot;: expected H:M or H:M:S with M and S 0 to 59, and H 0 to 12 with --am or --pm, or else H 0 to 23</source>
        <translation>%1 &quot;%2&quot; invalide : attendu H:M ou H:M:S avec M et S de 0 à 59, et H de 0 à 12 avec --am ou --pm, sinon H de 0 à 23</translation>
    </message>
    <message>
        <source>--time &quot;%1&quot; needs one of --am and --pm; an hour of 13 to 23, or 0, needs neither</source>
        <translation>--time &quot;%1&quot; demande --am ou --pm ; une heure de 13 à 23, ou 0, n&apos;en demande aucun</translation>
    </message>
    <message>
        <source>%1. The default settings are used, as Tindra uses them, and the file is left as it is.</source>
        <translation>%1. Les réglages par défaut s&apos;appliquent, comme dans Tindra, et le fichier reste tel quel.</translation>
    </message>
    <message>
        <source>Cannot open the settings file</source>
        <translation>Impossible d&apos;ouvrir le fichier de réglages</translation>
    </message>
    <message>
        <source>Cannot read the settings file</source>
        <translation>Impossible de lire le fichier de réglages</translation>
    </message>
    <message>
        <source>there is no alarm %1: &quot;%2&quot; holds %3 and %4 are off; nothing was changed</source>
        <translation>il n’y a pas d’alarme %1 : « %2 » en contient %3 et %4 sont désactivées ; rien n’a été changé</translation>
    </message>
    <message>
        <source>switched off %1 alarm: %2</source>
        <translation>%1 alarme désactivée : %2</translation>
    </message>
    <message>
        <source>switched off %1 alarms: %2</source>
        <translation>%1 alarmes désactivées : %2</translation>
    </message>
    <message>
        <source>switched on %1 alarm: %2</source>
        <translation>%1 alarme activée : %2</translation>
    </message>
    <message>
        <source>switched on %1 alarms: %2</source>
        <translation>%1 alarmes activées : %2</translation>
    </message>
    <message>
        <source>alarm %1 is off, so it has no occurrence to skip</source>
        <translation>l’alarme %1 est désactivée : elle n’a pas d’occurrence à sauter</translation>
    </message>
    <message>
        <source>alarm %1 rings at its next occurrence again</source>
        <translation>l’alarme %1 sonne de nouveau à sa prochaine occurrence</translation>
    </message>
    <message>
        <source>alarm %1 skips nothing</source>
        <translation>l’alarme %1 ne saute rien</translation>
    </message>
    <message>
        <source>alarm %1 does not repeat every week, so it has no next occurrence to skip; switch it off or remove it instead</source>
        <translation>l’alarme %1 ne se répète pas chaque semaine : elle n’a pas de prochaine occurrence à sauter ; désactivez-la ou supprimez-la plutôt</translation>
    </message>
    <message>
        <source>alarm %1 skips %2 and rings next at %3</source>
        <translation>l’alarme %1 saute %2 et sonne ensuite le %3</translation>
    </message>
    <message>
        <source>alarm %1 was changed or removed meanwhile; nothing was changed</source>
        <translation>l’alarme %1 a été modifiée ou supprimée entre-temps ; rien n’a été changé</translation>
    </message>
    <message>
        <source>  (skips %1)</source>
        <translation>  (saute %1)</translation>
    </message>
    <message>
        <source>unknown option for change: %1</source>
        <translation>option inconnue pour change : %1</translation>
    </message>
    <message>
        <source>change the alarm at an index as add sets one, in its place</source>
        <translation>modifier l’alarme à un indice comme add en règle une, à sa place</translation>
    </message>
    <message>
        <source>switch off the alarms at these indices</source>
        <translation>désactiver les alarmes à ces indices</translation>
    </message>
    <message>
        <source>switch on again the alarms at these indices</source>
        <translation>réactiver les alarmes à ces indices</translation>
    </message>
    <message>
        <source>skip the next occurrence of a weekly alarm</source>
        <translation>sauter la prochaine occurrence d’une alarme hebdomadaire</translation>
    </message>
    <message>
        <source>let a skipped occurrence ring again</source>
        <translation>laisser de nouveau sonner une occurrence sautée</translation>
    </message>
    <message>
        <source>off</source>
        <translation>désact.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1, item %2: %3</source>
        <translation>%1, élément %2 : %3</translation>
    </message>
    <message>
        <source>calendar %1: %2</source>
        <translation>calendrier %1 : %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a file nor a folder</source>
        <translation>« %1 » n&apos;est ni un fichier ni un dossier</translation>
    </message>
    <message>
        <source>--display takes ring, notify or ignore, not &quot;%1&quot;</source>
        <translation>--display prend ring, notify ou ignore, pas « %1 »</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot name a calendar</source>
        <translation>« %1 » ne peut pas nommer un calendrier</translation>
    </message>
    <message>
        <source>a calendar is already named &quot;%1&quot;</source>
        <translation>un calendrier s&apos;appelle déjà « %1 »</translation>
    </message>
    <message>
        <source>calendar %1 added: %2 (%3 items, %4 alarms to come)</source>
        <translation>calendrier %1 ajouté : %2 (%3 éléments, %4 alarmes à venir)</translation>
    </message>
    <message>
        <source>no calendar is named &quot;%1&quot;</source>
        <translation>aucun calendrier ne s&apos;appelle « %1 »</translation>
    </message>
    <message>
        <source>calendar %1 removed</source>
        <translation>calendrier %1 retiré</translation>
    </message>
    <message>
        <source>%1: %2 (DISPLAY alarms: %3; %4 items, %5 alarms to come)</source>
        <translation>%1 : %2 (alarmes DISPLAY : %3 ; %4 éléments, %5 alarmes à venir)</translation>
    </message>
    <message>
        <source>not handled: the %1 alarm of %2 (never sent or run)</source>
        <translation>non traitée : l&apos;alarme %1 de %2 (jamais envoyée ni lancée)</translation>
    </message>
    <message>
        <source>its name (default: the file&apos;s or folder&apos;s)</source>
        <translation>son nom (par défaut : celui du fichier ou du dossier)</translation>
    </message>
    <message>
        <source>what its DISPLAY alarms do: ring, notify (a notice, no ring) or ignore</source>
        <translation>ce que font ses alarmes DISPLAY : ring, notify (un avis, sans sonnerie) ou ignore</translation>
    </message>
    <message>
        <source>the calendars, their problems and what is not handled</source>
        <translation>les calendriers, leurs problèmes et ce qui n&apos;est pas traité</translation>
    </message>
    <message>
        <source>stop ringing a calendar</source>
        <translation>ne plus faire sonner un calendrier</translation>
    </message>
    <message>
        <source>the name list shows</source>
        <translation>le nom que list affiche</translation>
    </message>
    <message>
        <source>calendar %1  %2  %3  [uid %4]</source>
        <translation>calendrier %1  %2  %3  [UID %4]</translation>
    </message>
    <message>
        <source>calendar:  %1 at %2 (uid %3)</source>
        <translation>calendrier %1 le %2 (UID %3)</translation>
    </message>
    <message>
        <source>the calendars whose alarms ring too</source>
        <translation>les calendriers dont les alarmes sonnent aussi</translation>
    </message>
    <message>
        <source>record %1 not exported: %2</source>
        <translation>entrée %1 non exportée : %2</translation>
    </message>
    <message>
        <source>cannot read &quot;%1&quot;</source>
        <translation>impossible de lire « %1 »</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large to import; add it as a calendar instead</source>
        <translation>« %1 » est trop grand pour être importé ; ajoutez-le plutôt comme calendrier</translation>
    </message>
    <message>
        <source>%1: not imported: %2</source>
        <translation>%1 : non importé : %2</translation>
    </message>
    <message>
        <source>Nothing was imported. Add the file as a calendar (tindra-alarms calendar add &quot;%1&quot;), or import the next N times of what is refused as one-time alarms (--as-one-time N).</source>
        <translation>Rien n&apos;a été importé. Ajoutez le fichier comme calendrier (tindra-alarms calendar add « %1 »), ou importez les N prochaines heures de ce qui est refusé comme alarmes uniques (--as-one-time N).</translation>
    </message>
    <message>
        <source>imported %1 record</source>
        <translation>%1 entrée importée</translation>
    </message>
    <message>
        <source>imported %1 records</source>
        <translation>%1 entrées importées</translation>
    </message>
    <message>
        <source>the records (all, or these indices) as iCalendar on standard output</source>
        <translation>les entrées (toutes, ou ces indices) en iCalendar sur la sortie standard</translation>
    </message>
    <message>
        <source>an iCalendar file&apos;s events as the window would set them</source>
        <translation>les événements d&apos;un fichier iCalendar tels que la fenêtre les réglerait</translation>
    </message>
    <message>
        <source>the .ics file</source>
        <translation>le fichier .ics</translation>
    </message>
    <message>
        <source>what the window cannot express: its next N times as one-time alarms</source>
        <translation>ce que la fenêtre ne peut exprimer : ses N prochaines heures comme alarmes uniques</translation>
    </message>
    <message>
        <source>cannot tell the system&apos;s time zone: TZ names none, and /etc/localtime is no link into the zone database</source>
        <translation>impossible de connaître le fuseau horaire du système : TZ n&apos;en nomme aucun, et /etc/localtime ne pointe pas dans la base des fuseaux horaires</translation>
    </message>
    <message>
        <source>times in the system&apos;s time zone, with its definition (default: floating times, local wherever they are read)</source>
        <translation>les heures dans le fuseau horaire du système, avec sa définition (par défaut : heures flottantes, locales là où on les lit)</translation>
    </message>
    <message>
        <source>usage: tindra-alarms [--file PATH] [--now &quot;YYYY-MM-DD HH:MM:SS[.mmm]&quot;] [--json] COMMAND [OPTIONS]</source>
        <translation>utilisation : tindra-alarms [--file CHEMIN] [--now &quot;YYYY-MM-DD HH:MM:SS[.mmm]&quot;] [--json] COMMANDE [OPTIONS]</translation>
    </message>
    <message>
        <source>commands:</source>
        <translation>commandes :</translation>
    </message>
    <message>
        <source>`tindra-alarms COMMAND --help` describes a command&apos;s options.</source>
        <translation>`tindra-alarms COMMANDE --help` décrit les options d&apos;une commande.</translation>
    </message>
    <message>
        <source>the calendar servers&apos; helper %1 is missing (%2): calendars of a server cannot be added or synced</source>
        <translation>l&apos;assistant des serveurs de calendriers %1 est absent (%2) : les calendriers d&apos;un serveur ne peuvent être ni ajoutés ni synchronisés</translation>
    </message>
    <message>
        <source>the calendar servers&apos; helper %1 gave no answer</source>
        <translation>l&apos;assistant des serveurs de calendriers %1 n&apos;a donné aucune réponse</translation>
    </message>
    <message>
        <source>ring the alarms of an .ics file, a folder of them, or a CalDAV server&apos;s calendars</source>
        <translation>faire sonner les alarmes d&apos;un fichier .ics, d&apos;un dossier de tels fichiers ou des calendriers d&apos;un serveur CalDAV</translation>
    </message>
    <message>
        <source>the .ics file, the folder, or the server&apos;s address (https://...)</source>
        <translation>le fichier .ics, le dossier ou l&apos;adresse du serveur (https://...)</translation>
    </message>
    <message>
        <source>a server&apos;s calendars: the user name</source>
        <translation>calendriers d&apos;un serveur : le nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>a server&apos;s calendar that rings, by its name or address (again for more; default: ask, or all without a terminal)</source>
        <translation>un calendrier du serveur qui sonne, par son nom ou son adresse (à répéter pour d&apos;autres ; par défaut : demander, ou tous sans terminal)</translation>
    </message>
    <message>
        <source>allow plain HTTP to a server that is not this computer</source>
        <translation>autoriser le HTTP non chiffré vers un serveur qui n&apos;est pas cet ordinateur</translation>
    </message>
    <message>
        <source>read the password from the first line of standard input</source>
        <translation>lire le mot de passe sur la première ligne de l&apos;entrée standard</translation>
    </message>
    <message>
        <source>bring the calendars of servers up to date now</source>
        <translation>mettre à jour maintenant les calendriers des serveurs</translation>
    </message>
    <message>
        <source>only this calendar (default: all)</source>
        <translation>seulement ce calendrier (par défaut : tous)</translation>
    </message>
    <message>
        <source>Password of %1 at %2: </source>
        <translation>Mot de passe de %1 sur %2 : </translation>
    </message>
    <message>
        <source>the server has no calendar &quot;%1&quot;</source>
        <translation>le serveur n&apos;a pas de calendrier &quot;%1&quot;</translation>
    </message>
    <message>
        <source>No terminal to ask which calendars ring: all of them are added (choose with --calendar NAME)</source>
        <translation>Aucun terminal pour demander quels calendriers sonnent : tous sont ajoutés (choisir avec --calendar NOM)</translation>
    </message>
    <message>
        <source>Which calendars ring? Their numbers with commas between, or all: </source>
        <translation>Quels calendriers sonnent ? Leurs numéros séparés par des virgules, ou all : </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is none of the calendars&apos; numbers</source>
        <translation>&quot;%1&quot; n&apos;est le numéro d&apos;aucun calendrier</translation>
    </message>
    <message>
        <source>its path %1 is not in the folder of the caches (%2), so it is not synced</source>
        <translation>son chemin %1 n&apos;est pas dans le dossier des caches (%2), il n&apos;est donc pas synchronisé</translation>
    </message>
    <message>
        <source>calendar %1 synced: %2 items</source>
        <translation>calendrier %1 synchronisé : %2 éléments</translation>
    </message>
    <message>
        <source>a server&apos;s calendars need --user NAME</source>
        <translation>les calendriers d&apos;un serveur demandent --user NOM</translation>
    </message>
    <message>
        <source>no terminal to ask for the password: give it with --password-stdin</source>
        <translation>aucun terminal pour demander le mot de passe : donnez-le avec --password-stdin</translation>
    </message>
    <message>
        <source>--name names one calendar, and several are added</source>
        <translation>--name nomme un seul calendrier, et plusieurs sont ajoutés</translation>
    </message>
    <message>
        <source>the calendar %1 is already in the list</source>
        <translation>le calendrier %1 est déjà dans la liste</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot name a new calendar</source>
        <translation>&quot;%1&quot; ne peut pas nommer un nouveau calendrier</translation>
    </message>
    <message>
        <source>the password could not be kept in the desktop&apos;s keychain (%1): it is used for this run only, and calendar sync asks for it again</source>
        <translation>le mot de passe n&apos;a pas pu être gardé dans le trousseau du bureau (%1) : il ne sert que pour cette exécution, et calendar sync le redemandera</translation>
    </message>
    <message>
        <source>calendar %1 added: %2</source>
        <translation>calendrier %1 ajouté : %2</translation>
    </message>
    <message>
        <source>no calendar of a server is in the list</source>
        <translation>aucun calendrier d&apos;un serveur n&apos;est dans la liste</translation>
    </message>
    <message>
        <source>no calendar of a server is named &quot;%1&quot;</source>
        <translation>aucun calendrier d&apos;un serveur ne s&apos;appelle &quot;%1&quot;</translation>
    </message>
    <message>
        <source>server: %1 (user %2)</source>
        <translation>serveur : %1 (utilisateur %2)</translation>
    </message>
    <message>
        <source>never synced</source>
        <translation>jamais synchronisé</translation>
    </message>
    <message>
        <source>last sync: %1</source>
        <translation>dernière synchronisation : %1</translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation>erreur : %1</translation>
    </message>
    <message>
        <source>the password could not be taken out of the keychain: %1</source>
        <translation>le mot de passe n&apos;a pas pu être retiré du trousseau : %1</translation>
    </message>
    <message>
        <source>the running program syncs the calendars and asks for a password itself: give it there, or end the program first</source>
        <translation>le programme en cours synchronise les calendriers et demande lui-même un mot de passe : donnez-le là, ou quittez d&apos;abord le programme</translation>
    </message>
    <message>
        <source>The running program syncs the calendars now; calendar list tells how it went</source>
        <translation>Le programme en cours synchronise les calendriers maintenant ; calendar list dit comment cela s&apos;est passé</translation>
    </message>
    <message>
        <source>make a server&apos;s calendar the home of Tindra&apos;s own alarms</source>
        <translation>faire du calendrier d&apos;un serveur le foyer des alarmes de Tindra</translation>
    </message>
    <message>
        <source>on: publish every new alarm there; off: only what push names</source>
        <translation>on : y publier chaque nouvelle alarme ; off : seulement ce que push nomme</translation>
    </message>
    <message>
        <source>publish alarms into the home calendar</source>
        <translation>publier des alarmes dans le calendrier foyer</translation>
    </message>
    <message>
        <source>the records&apos; indices (default: all)</source>
        <translation>les indices des enregistrements (par défaut : tous)</translation>
    </message>
    <message>
        <source>whether Stop here keeps a server calendar&apos;s other machines quiet</source>
        <translation>si Arrêt ici fait taire les autres machines d&apos;un calendrier de serveur</translation>
    </message>
    <message>
        <source>on or off</source>
        <translation>on ou off</translation>
    </message>
    <message>
        <source>%1 takes on or off, not &quot;%2&quot;</source>
        <translation>%1 prend on ou off, pas « %2 »</translation>
    </message>
    <message>
        <source>calendar %1: deleted on the server, so removed here: record %2</source>
        <translation>calendrier %1 : supprimé sur le serveur, donc retiré ici : enregistrement %2</translation>
    </message>
    <message>
        <source>home of Tindra&apos;s alarms, every new one too</source>
        <translation>foyer des alarmes de Tindra, chaque nouvelle aussi</translation>
    </message>
    <message>
        <source>home of Tindra&apos;s alarms</source>
        <translation>foyer des alarmes de Tindra</translation>
    </message>
    <message>
        <source>Stop here keeps other machines quiet</source>
        <translation>Arrêt ici fait taire les autres machines</translation>
    </message>
    <message>
        <source>conflict: %1: %2</source>
        <translation>conflit : %1 : %2</translation>
    </message>
    <message>
        <source>calendar %1 is the home of Tindra&apos;s alarms, and every new alarm is published there</source>
        <translation>le calendrier %1 est le foyer des alarmes de Tindra, et chaque nouvelle alarme y est publiée</translation>
    </message>
    <message>
        <source>calendar %1 is the home of Tindra&apos;s alarms</source>
        <translation>le calendrier %1 est le foyer des alarmes de Tindra</translation>
    </message>
    <message>
        <source>calendar %1: Stop writes that the alarm was stopped, so that other machines keep quiet</source>
        <translation>calendrier %1 : Arrêt écrit que l&apos;alarme a été arrêtée, pour que les autres machines se taisent</translation>
    </message>
    <message>
        <source>calendar %1: Stop stops the alarm here only</source>
        <translation>calendrier %1 : Arrêt n&apos;arrête l&apos;alarme qu&apos;ici</translation>
    </message>
    <message>
        <source>no calendar is the home of Tindra&apos;s alarms: choose one with calendar home NAME</source>
        <translation>aucun calendrier n&apos;est le foyer des alarmes de Tindra : choisissez-en un avec calendar home NOM</translation>
    </message>
    <message>
        <source>calendar %1&apos;s path is not in the folder of caches</source>
        <translation>le chemin du calendrier %1 n&apos;est pas dans le dossier des caches</translation>
    </message>
    <message>
        <source>record %1 not published: %2</source>
        <translation>enregistrement %1 non publié : %2</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>impossible d&apos;écrire %1</translation>
    </message>
    <message>
        <source>calendar %1: %2 alarms published, %3 there already</source>
        <translation>calendrier %1 : %2 alarmes publiées, %3 déjà présentes</translation>
    </message>
    <message>
        <source>calendar %1: conflict: %2: %3</source>
        <translation>calendrier %1 : conflit : %2 : %3</translation>
    </message>
</context>
<context>
    <name>tindra-caldav</name>
    <message>
        <source>%1 answered HTTP %2</source>
        <translation>%1 a répondu HTTP %2</translation>
    </message>
    <message>
        <source>%1 names no calendars of this user (no principal or calendar home was found)</source>
        <translation>%1 ne nomme aucun calendrier de cet utilisateur (ni principal ni dossier de calendriers trouvé)</translation>
    </message>
    <message>
        <source>%1 holds no calendars</source>
        <translation>%1 ne contient aucun calendrier</translation>
    </message>
    <message>
        <source>%1 is plain HTTP to another computer, which could read the password and the calendar on the way; allow it for this calendar only if you trust the network</source>
        <translation>%1 est du HTTP non chiffré vers un autre ordinateur, le mot de passe et le calendrier pourraient être lus en chemin ; ne l&apos;autorisez pour ce calendrier que si vous faites confiance au réseau</translation>
    </message>
    <message>
        <source>%1 redirects nowhere</source>
        <translation>%1 redirige vers nulle part</translation>
    </message>
    <message>
        <source>%1 redirects from HTTPS to %2, which is refused</source>
        <translation>%1 redirige de HTTPS vers %2, ce qui est refusé</translation>
    </message>
    <message>
        <source>%1 redirects again and again (last to %2)</source>
        <translation>%1 redirige encore et encore (en dernier vers %2)</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds</source>
        <translation>%1 n&apos;a pas répondu en %2 secondes</translation>
    </message>
    <message>
        <source>%1 stopped answering for %2 seconds</source>
        <translation>%1 a cessé de répondre pendant %2 secondes</translation>
    </message>
    <message>
        <source>%1 sent more than %2 MiB, which is more than a calendar needs</source>
        <translation>%1 a envoyé plus de %2 Mio, plus qu&apos;il n&apos;en faut à un calendrier</translation>
    </message>
    <message>
        <source>%1 refused the user name or password</source>
        <translation>%1 a refusé le nom d&apos;utilisateur ou le mot de passe</translation>
    </message>
    <message>
        <source>%1: the server&apos;s certificate is not trusted: %2</source>
        <translation>%1 : le certificat du serveur n&apos;est pas reconnu : %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not XML (%1)</source>
        <translation>la réponse du serveur n&apos;est pas du XML (%1)</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not XML</source>
        <translation>la réponse du serveur n&apos;est pas du XML</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not a WebDAV multistatus</source>
        <translation>la réponse du serveur n&apos;est pas un multistatus WebDAV</translation>
    </message>
    <message>
        <source>the desktop&apos;s keychain did not answer</source>
        <translation>le trousseau du bureau n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>the keychain holds no password for this calendar</source>
        <translation>le trousseau ne contient aucun mot de passe pour ce calendrier</translation>
    </message>
    <message>
        <source>no keychain answered (%1), so no password is kept: give it with --password-stdin</source>
        <translation>aucun trousseau n&apos;a répondu (%1), aucun mot de passe n&apos;est donc gardé : donnez-le avec --password-stdin</translation>
    </message>
    <message>
        <source>the server&apos;s copy changed meanwhile and is kept</source>
        <translation>la copie du serveur a changé entre-temps et est gardée</translation>
    </message>
    <message>
        <source>the calendar holds no item %1</source>
        <translation>le calendrier ne contient aucun élément %1</translation>
    </message>
    <message>
        <source>the item %1 has no such alarm</source>
        <translation>l&apos;élément %1 n&apos;a pas cette alarme</translation>
    </message>
    <message>
        <source>%1 gives the item no ETag</source>
        <translation>%1 ne donne pas d&apos;ETag à l&apos;élément</translation>
    </message>
    <message>
        <source>%1 changed again and again</source>
        <translation>%1 a changé encore et encore</translation>
    </message>
    <message>
        <source>usage: tindra-caldav discover|sync|push|acknowledge|store-password|forget-password --url URL --user NAME [--cache FILE] [--items ICS] [--uid UID --instance RECURRENCE-ID --alarm N] [--allow-http] [--password-stdin]</source>
        <translation>usage : tindra-caldav discover|sync|push|acknowledge|store-password|forget-password --url URL --user NOM [--cache FICHIER] [--items ICS] [--uid UID --instance RECURRENCE-ID --alarm N] [--allow-http] [--password-stdin]</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 ne peut pas être lu</translation>
    </message>
</context>
<context>
    <name>tindra-wake</name>
    <message>
        <source>takes no arguments; Tindra starts it and tells it instants on its input</source>
        <translation>ne prend aucun argument ; Tindra le démarre et lui indique des instants sur son entrée</translation>
    </message>
    <message>
        <source>cannot drop its capabilities: %1</source>
        <translation>impossible d&apos;abandonner ses capacités : %1</translation>
    </message>
    <message>
        <source>cannot set a timer that wakes the computer: this file lacks the capability CAP_WAKE_ALARM (sudo setcap cap_wake_alarm+ep on it gives it)</source>
        <translation>impossible de régler un minuteur qui réveille l&apos;ordinateur : il manque à ce fichier la capacité CAP_WAKE_ALARM (sudo setcap cap_wake_alarm+ep sur lui la lui donne)</translation>
    </message>
    <message>
        <source>cannot set a timer that wakes the computer: %1</source>
        <translation>impossible de régler un minuteur qui réveille l&apos;ordinateur : %1</translation>
    </message>
    <message>
        <source>refused &quot;%1&quot;: %2; the timer is left as it was</source>
        <translation>&quot;%1&quot; refusé : %2 ; le minuteur reste tel qu&apos;il était</translation>
    </message>
    <message>
        <source>cannot set the timer to %1: %2</source>
        <translation>impossible de régler le minuteur à %1 : %2</translation>
    </message>
    <message>
        <source>the input ended inside a line &quot;%1&quot;; it is ignored</source>
        <translation>l&apos;entrée s&apos;est terminée au milieu de la ligne &quot;%1&quot; ; elle est ignorée</translation>
    </message>
</context>
</TS>
