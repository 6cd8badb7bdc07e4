<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Accessibility</name>
    <message>
        <source>Up</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Switches between %1 and %2</source>
        <translation>Bascule entre %1 et %2</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>AlarmControls</name>
    <message>
        <source>Hours</source>
        <translation>Heures</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sec.</translation>
    </message>
    <message>
        <source>Time Spinner | Use Mouse Wheel to Change Values</source>
        <translation>Sélecteur d&apos;heure | Changez les valeurs avec la molette</translation>
    </message>
    <message>
        <source>  Sunday</source>
        <translation>  Dimanche</translation>
    </message>
    <message>
        <source>  Monday</source>
        <translation>  Lundi</translation>
    </message>
    <message>
        <source>  Tuesday</source>
        <translation>  Mardi</translation>
    </message>
    <message>
        <source>  Wednesday</source>
        <translation>  Mercredi</translation>
    </message>
    <message>
        <source>  Thursday</source>
        <translation>  Jeudi</translation>
    </message>
    <message>
        <source>  Friday</source>
        <translation>  Vendredi</translation>
    </message>
    <message>
        <source>  Saturday</source>
        <translation>  Samedi</translation>
    </message>
    <message>
        <source>Enter a Message for This Alarm</source>
        <translation>Saisir un message</translation>
    </message>
    <message>
        <source>Select an Alarm Sound</source>
        <translation>Choisir un son d&apos;alarme</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Type a message, then Enter</source>
        <translation>Tapez un message, puis Entrée</translation>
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
        <translation>À une heure</translation>
    </message>
    <message>
        <source>In So Many Minutes</source>
        <translation>Après un délai</translation>
    </message>
    <message>
        <source>Recurring</source>
        <translation>Récurrente</translation>
    </message>
    <message>
        <source>One Time</source>
        <translation>Une fois</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>More options</source>
        <translation>Plus d&apos;options</translation>
    </message>
    <message>
        <source>Fewer options</source>
        <translation>Moins d&apos;options</translation>
    </message>
    <message>
        <source>Fewer options, beyond the edge</source>
        <translation>Moins d&apos;options, au-delà du bord</translation>
    </message>
    <message>
        <source>Preview sound</source>
        <translation>Écouter le son</translation>
    </message>
    <message>
        <source>Stop sound</source>
        <translation>Arrêter le son</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Jours de la semaine</translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation>Moment de la journée</translation>
    </message>
    <message>
        <source>Alarm kind</source>
        <translation>Type d’alarme</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Répétition</translation>
    </message>
</context>
<context>
    <name>AlarmRequests</name>
    <message>
        <source>%1 holds characters the alarm file cannot store (it keeps Western European text): %2</source>
        <translation>%1 contient des caractères que le fichier d&apos;alarmes ne peut pas enregistrer (il garde du texte d&apos;Europe de l&apos;Ouest) : %2</translation>
    </message>
    <message>
        <source>%1 is %2 characters long; the alarm file holds at most %3</source>
        <translation>%1 fait %2 caractères ; le fichier d&apos;alarmes en garde au plus %3</translation>
    </message>
</context>
<context>
    <name>AlarmRowActions</name>
    <message>
        <source>Tick it to switch it on again</source>
        <translation>Cochez pour la réactiver</translation>
    </message>
    <message>
        <source>Untick it to switch it off</source>
        <translation>Décochez pour la désactiver</translation>
    </message>
    <message>
        <source>%1 (skips %2)</source>
        <translation>%1 (saute %2)</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivée</translation>
    </message>
</context>
<context>
    <name>CalendarFollower</name>
    <message>
        <source>Calendar %1: %2: %3</source>
        <translation>Calendrier %1 : %2 : %3</translation>
    </message>
    <message>
        <source>Calendar %1: %2, item %3: %4</source>
        <translation>Calendrier %1 : %2, élément %3 : %4</translation>
    </message>
    <message>
        <source>

Every other alarm is still set.</source>
        <translation>

Toutes les autres alarmes restent réglées.</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Une erreur inattendue s&apos;est produite.</translation>
    </message>
</context>
<context>
    <name>FirstStartTips</name>
    <message>
        <source>Tindra lives on the System Tray (next to the time).</source>
        <translation>Tindra se trouve dans la zone de notification (à côté de l&apos;heure).</translation>
    </message>
    <message>
        <source>Right Click on the Tindra icon to set an alarm.</source>
        <translation>Cliquez avec le bouton droit sur l&apos;icône de Tindra pour régler une alarme.</translation>
    </message>
    <message>
        <source>For Help, press F1 anytime Tindra is open.</source>
        <translation>Pour obtenir de l&apos;aide, appuyez sur F1 quand Tindra est ouvert.</translation>
    </message>
    <message>
        <source>To Expand Tindra, click on the Arrow Button on the Right.</source>
        <translation>Pour agrandir Tindra, cliquez sur la flèche à droite.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>its folder is missing or cannot be written</source>
        <translation>son dossier manque ou n&apos;est pas accessible en écriture</translation>
    </message>
    <message>
        <source>Cannot make the lock &quot;%1&quot;: %2</source>
        <translation>Impossible de créer le verrou « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>SnoozeControl</name>
    <message>
        <source>Snooze</source>
        <translation>Reporter</translation>
    </message>
    <message>
        <source>For %1 Minutes</source>
        <translation>Pendant %1 minutes</translation>
    </message>
    <message>
        <source>Ring again later; right-click or press the menu key for how much later</source>
        <translation>Sonner de nouveau plus tard ; clic droit ou touche menu pour choisir quand</translation>
    </message>
    <message>
        <source>For %1 Minutes, As Set</source>
        <translation>Pendant %1 minutes, comme réglé</translation>
    </message>
</context>
<context>
    <name>SoundFileCheck</name>
    <message>
        <source>no file is named</source>
        <translation>aucun fichier n&apos;est indiqué</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>le fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it is not a Wave, MP3 or Windows Media Audio file</source>
        <translation>ce n&apos;est pas un fichier Wave, MP3 ou Windows Media Audio</translation>
    </message>
    <message>
        <source>Cannot open the sound &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;ouvrir le son « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>TMemIniFile</name>
    <message>
        <source>Cannot open the settings file</source>
        <translation>Impossible d&apos;ouvrir le fichier de réglages</translation>
    </message>
    <message>
        <source>Cannot read the settings file</source>
        <translation>Impossible de lire le fichier de réglages</translation>
    </message>
    <message>
        <source>Cannot write the settings file</source>
        <translation>Impossible d&apos;écrire le fichier de réglages</translation>
    </message>
    <message>
        <source>Cannot create the settings file</source>
        <translation>Impossible de créer le fichier de réglages</translation>
    </message>
    <message>
        <source>Cannot save the settings file</source>
        <translation>Impossible d&apos;enregistrer le fichier de réglages</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>No system tray was found on this desktop, so Tindra cannot show its icon.

Tindra keeps running and your alarms will ring. Start Tindra again to open its window; its icon appears as soon as a tray does.</source>
        <translation>Aucune zone de notification n&apos;a été trouvée sur ce bureau : Tindra ne peut donc pas afficher son icône.

Tindra continue de fonctionner et vos alarmes sonneront. Relancez Tindra pour ouvrir sa fenêtre ; son icône apparaît dès qu&apos;une zone de notification est là.</translation>
    </message>
    <message>
        <source>Tindra is already running for this user but did not answer.</source>
        <translation>Tindra fonctionne déjà pour cet utilisateur mais n&apos;a pas répondu.</translation>
    </message>
    <message>
        <source>Tindra runs on without its one-per-user lock and socket. %1</source>
        <translation>Tindra continue sans son verrou ni sa prise par utilisateur. %1</translation>
    </message>
</context>
<context>
    <name>tindra::AlarmsWindow</name>
    <message>
        <source>Tindra Alarms</source>
        <translation>Alarmes Tindra</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Quand</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Rings In</source>
        <translation>Sonne dans</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Effacer</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Défaire</translation>
    </message>
    <message>
        <source>Remove &amp;Past Alarms</source>
        <translation>Retirer les alarmes &amp;passées</translation>
    </message>
    <message>
        <source>Delete the chosen alarms (Delete)</source>
        <translation>Effacer les alarmes choisies (Suppr)</translation>
    </message>
    <message>
        <source>Put the last deleted alarms back (Ctrl+Z)</source>
        <translation>Défaire le dernier effacement : les alarmes reviennent (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Remove every alarm that can never ring again</source>
        <translation>Retirer toutes les alarmes qui ne peuvent plus sonner</translation>
    </message>
    <message>
        <source>Start With The &amp;Session</source>
        <translation>Démarrer avec la &amp;session</translation>
    </message>
    <message>
        <source>Start Tindra when you log in, so that your alarms ring after a restart</source>
        <translation>Démarrer Tindra à l&apos;ouverture de session, pour que vos alarmes sonnent après un redémarrage</translation>
    </message>
    <message>
        <source>Tindra could not put its entry into %1.</source>
        <translation>Tindra n&apos;a pas pu placer son entrée dans %1.</translation>
    </message>
    <message>
        <source>Tindra could not remove %1.</source>
        <translation>Tindra n&apos;a pas pu supprimer %1.</translation>
    </message>
    <message>
        <source>C&amp;hange…</source>
        <translation>&amp;Modifier…</translation>
    </message>
    <message>
        <source>S&amp;kip Next</source>
        <translation>Sauter la pro&amp;chaine</translation>
    </message>
    <message>
        <source>Open the alarm in the alarm window; OK puts the changed alarm in its place (Enter)</source>
        <translation>Ouvrir l’alarme dans la fenêtre d’alarme ; OK met l’alarme modifiée à sa place (Entrée)</translation>
    </message>
    <message>
        <source>Don&apos;t S&amp;kip</source>
        <translation>Ne pas sa&amp;uter</translation>
    </message>
    <message>
        <source>Let the skipped occurrence ring again</source>
        <translation>Laisser de nouveau sonner l’occurrence sautée</translation>
    </message>
    <message>
        <source>Skip only the next occurrence of the weekly alarm</source>
        <translation>Sauter seulement la prochaine occurrence de l’alarme hebdomadaire</translation>
    </message>
    <message>
        <source>Ring until stopped</source>
        <translation>Sonner jusqu’à l’arrêt</translation>
    </message>
    <message>
        <source>Ring for </source>
        <translation>Sonner pendant </translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Ring for how many minutes</source>
        <translation>Combien de minutes sonner</translation>
    </message>
    <message>
        <source>How long an alarm rings when no one stops it; it then counts as missed</source>
        <translation>Combien de temps une alarme sonne si personne ne l’arrête ; elle compte ensuite comme manquée</translation>
    </message>
    <message>
        <source>&amp;Calendars...</source>
        <translation>&amp;Calendriers...</translation>
    </message>
    <message>
        <source>The calendars whose alarms ring too</source>
        <translation>Les calendriers dont les alarmes sonnent aussi</translation>
    </message>
    <message>
        <source>From the calendar %1</source>
        <translation>Du calendrier %1</translation>
    </message>
</context>
<context>
    <name>tindra::AutostartQuestion</name>
    <message>
        <source>Start Tindra when you log in?

Alarms ring only while Tindra runs: started with your session, it rings your alarms after a restart too. You can change this at any time with &quot;Start With The Session&quot; in &quot;Tindra Alarms&quot; (Show Alarms in the tray menu).</source>
        <translation>Démarrer Tindra à l&apos;ouverture de session ?

Les alarmes ne sonnent que pendant que Tindra fonctionne : démarré avec votre session, il fait sonner vos alarmes aussi après un redémarrage. Vous pouvez changer cela à tout moment avec « Démarrer avec la session » dans « Alarmes Tindra » (Afficher les alarmes dans le menu de l&apos;icône).</translation>
    </message>
</context>
<context>
    <name>tindra::CalendarSync</name>
    <message>
        <source>the helper %1 did not start: %2</source>
        <translation>l&apos;assistant %1 n&apos;a pas démarré : %2</translation>
    </message>
    <message>
        <source>the sync took longer than it may and was stopped</source>
        <translation>la synchronisation a duré plus longtemps que permis et a été arrêtée</translation>
    </message>
    <message>
        <source>the helper gave no answer (exit code %1)</source>
        <translation>l&apos;assistant n&apos;a donné aucune réponse (code de sortie %1)</translation>
    </message>
    <message>
        <source>the server lists no calendar of events or tasks</source>
        <translation>le serveur ne liste aucun calendrier d&apos;événements ou de tâches</translation>
    </message>
</context>
<context>
    <name>tindra::CalendarsPanel</name>
    <message>
        <source>Calendars</source>
        <translation>Calendriers</translation>
    </message>
    <message>
        <source>The alarms of these calendars ring as Tindra&apos;s own. AUDIO alarms always ring; EMAIL and PROCEDURE alarms are never sent or run.</source>
        <translation>Les alarmes de ces calendriers sonnent comme celles de Tindra. Les alarmes AUDIO sonnent toujours ; les alarmes EMAIL et PROCEDURE ne sont jamais envoyées ni lancées.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>DISPLAY Alarms</source>
        <translation>Alarmes DISPLAY</translation>
    </message>
    <message>
        <source>Add &amp;File...</source>
        <translation>Ajouter un &amp;fichier...</translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation>Ajouter un &amp;dossier...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Ring the alarms of an .ics file</source>
        <translation>Faire sonner les alarmes d&apos;un fichier .ics</translation>
    </message>
    <message>
        <source>Ring the alarms of a folder of .ics files, as vdirsyncer and khal keep them</source>
        <translation>Faire sonner les alarmes d&apos;un dossier de fichiers .ics, tel que vdirsyncer et khal les tiennent</translation>
    </message>
    <message>
        <source>Stop ringing the chosen calendar; its files stay as they are</source>
        <translation>Ne plus faire sonner le calendrier choisi ; ses fichiers restent tels quels</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>E&amp;xporter...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importer...</translation>
    </message>
    <message>
        <source>Write every alarm as an iCalendar file</source>
        <translation>Écrire toutes les alarmes dans un fichier iCalendar</translation>
    </message>
    <message>
        <source>Set the events of an iCalendar file as alarms</source>
        <translation>Régler les événements d&apos;un fichier iCalendar comme alarmes</translation>
    </message>
    <message>
        <source>Add a Calendar File</source>
        <translation>Ajouter un fichier de calendrier</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>Fichiers iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>Add a Calendar Folder</source>
        <translation>Ajouter un dossier de calendrier</translation>
    </message>
    <message>
        <source>Export the Alarms</source>
        <translation>Exporter les alarmes</translation>
    </message>
    <message>
        <source>Ring</source>
        <translation>Sonner</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Only Notify</source>
        <translation>Notifier seulement</translation>
    </message>
    <message>
        <source>DISPLAY alarms of %1</source>
        <translation>Alarmes DISPLAY de %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Alarm %1 was not exported: %2</source>
        <translation>L&apos;alarme %1 n&apos;a pas été exportée : %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Import Alarms</source>
        <translation>Importer des alarmes</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Nothing was imported: the alarm window cannot set these.

%1</source>
        <translation>Rien n&apos;a été importé : la fenêtre d&apos;alarme ne peut pas régler ceux-ci.

%1</translation>
    </message>
    <message>
        <source>Add as a &amp;Calendar</source>
        <translation>Ajouter comme &amp;calendrier</translation>
    </message>
    <message>
        <source>Import the Next &amp;10 Times</source>
        <translation>Importer les &amp;10 prochaines heures</translation>
    </message>
    <message>
        <source>Export in this computer&apos;s time &amp;zone</source>
        <translation>Exporter dans le fuseau &amp;horaire de cet ordinateur</translation>
    </message>
    <message>
        <source>The system names no time zone that iCalendar files know</source>
        <translation>Le système ne nomme aucun fuseau horaire connu des fichiers iCalendar</translation>
    </message>
    <message>
        <source>Write the times in %1, with its definition, rather than as local times wherever the file is read</source>
        <translation>Écrire les heures dans %1, avec sa définition, plutôt qu&apos;en heures locales là où le fichier est lu</translation>
    </message>
    <message>
        <source>File, Folder or Server</source>
        <translation>Fichier, dossier ou serveur</translation>
    </message>
    <message>
        <source>Last Sync</source>
        <translation>Dernière synchronisation</translation>
    </message>
    <message>
        <source>Add &amp;Server...</source>
        <translation>Ajouter un &amp;serveur...</translation>
    </message>
    <message>
        <source>Ring the alarms of calendars on a CalDAV server</source>
        <translation>Faire sonner les alarmes des calendriers d&apos;un serveur CalDAV</translation>
    </message>
    <message>
        <source>Sync &amp;Now</source>
        <translation>Synchroniser &amp;maintenant</translation>
    </message>
    <message>
        <source>Bring the chosen calendars of servers, or all of them, up to date</source>
        <translation>Mettre à jour les calendriers de serveurs choisis, ou tous</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>never synced</source>
        <translation>jamais synchronisé</translation>
    </message>
    <message>
        <source>syncing...</source>
        <translation>synchronisation...</translation>
    </message>
    <message>
        <source>paused: waiting for the password</source>
        <translation>en pause : attend le mot de passe</translation>
    </message>
</context>
<context>
    <name>tindra::DesktopNotifications</name>
    <message>
        <source>Alarm</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Reporter</translation>
    </message>
    <message>
        <source>Alarm Not Answered</source>
        <translation>Alarme sans réponse</translation>
    </message>
    <message>
        <source>An alarm rang and no one stopped it.</source>
        <translation>Une alarme a sonné et personne ne l’a arrêtée.</translation>
    </message>
</context>
<context>
    <name>tindra::GlassPaint</name>
    <message>
        <source>Could not allocate memory for image</source>
        <translation>Impossible d&apos;allouer la mémoire de l&apos;image</translation>
    </message>
</context>
<context>
    <name>tindra::HelpWindow</name>
    <message>
        <source>Tindra Help</source>
        <translation>Aide de Tindra</translation>
    </message>
    <message>
        <source>The help page cannot be read. It should be here:
%1</source>
        <translation>La page d&apos;aide ne peut pas être lue. Elle devrait se trouver ici :
%1</translation>
    </message>
</context>
<context>
    <name>tindra::LazyMediaPlayer</name>
    <message>
        <source>Tindra cannot load its sound module &quot;%1&quot; (%2); a ringing alarm sounds the system beep instead.</source>
        <translation>Tindra ne peut pas charger son module de son « %1 » (%2) ; une alarme qui sonne émet à la place le bip du système.</translation>
    </message>
</context>
<context>
    <name>tindra::MessageAndSound</name>
    <message>
        <source>Alarm Sound Selected</source>
        <translation>Son d&apos;alarme choisi</translation>
    </message>
    <message>
        <source>Alarm Message Entered</source>
        <translation>Message d&apos;alarme saisi</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>Le message</translation>
    </message>
    <message>
        <source>The sound file&apos;s path</source>
        <translation>Le chemin du fichier son</translation>
    </message>
    <message>
        <source>Alarm Not Set</source>
        <translation>Alarme non réglée</translation>
    </message>
</context>
<context>
    <name>tindra::MissedAlarmsWindow</name>
    <message>
        <source>Missed Alarms</source>
        <translation>Alarmes manquées</translation>
    </message>
    <message>
        <source>Was Due</source>
        <translation>Prévue à</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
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
        <translation>L&apos;alarme de %1 ne peut pas lire son son.&lt;br&gt;%2&lt;br&gt;Elle sonnera avec le son par défaut. Vos alarmes restent réglées.</translation>
    </message>
    <message>
        <source>Alarm Sound Cannot Be Played</source>
        <translation>Le son de l&apos;alarme ne peut pas être lu</translation>
    </message>
</context>
<context>
    <name>tindra::ProgramEnd</name>
    <message>
        <source>Exiting Program</source>
        <translation>Fermeture du programme</translation>
    </message>
    <message>
        <source>Alarms are disabled</source>
        <translation>Les alarmes sont désactivées</translation>
    </message>
    <message>
        <source>Tindra ended with the session without writing its settings: %1</source>
        <translation>Tindra s’est terminé avec la session sans écrire ses réglages : %1</translation>
    </message>
</context>
<context>
    <name>tindra::PulseStream</name>
    <message>
        <source>no audio output could be opened</source>
        <translation>aucune sortie audio n&apos;a pu être ouverte</translation>
    </message>
    <message>
        <source>the audio output failed</source>
        <translation>la sortie audio a échoué</translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation>Son d&apos;alarme</translation>
    </message>
</context>
<context>
    <name>tindra::QtMediaPlayer</name>
    <message>
        <source>this system has no decoder for %1</source>
        <translation>ce système n&apos;a pas de décodeur pour %1</translation>
    </message>
    <message>
        <source>Tindra cannot play &quot;%1&quot;: this system has no decoder for %2.

Install %3 to play it. Until then an alarm with this sound rings with the default sound, or beeps.</source>
        <translation>Tindra ne peut pas lire « %1 » : ce système n&apos;a pas de décodeur pour %2.

Installez %3 pour le lire. D&apos;ici là, une alarme avec ce son sonne avec le son par défaut, ou bipe.</translation>
    </message>
    <message>
        <source>it holds no sound</source>
        <translation>il ne contient aucun son</translation>
    </message>
    <message>
        <source>it cannot be played</source>
        <translation>il ne peut pas être lu</translation>
    </message>
    <message>
        <source>Windows Media Audio</source>
        <translation>Windows Media Audio</translation>
    </message>
    <message>
        <source>gstreamer1.0-plugins-ugly and gstreamer1.0-libav</source>
        <translation>gstreamer1.0-plugins-ugly et gstreamer1.0-libav</translation>
    </message>
    <message>
        <source>this kind of sound</source>
        <translation>ce type de son</translation>
    </message>
    <message>
        <source>the file is damaged: it is not a whole %1 sound</source>
        <translation>le fichier est endommagé : ce n&apos;est pas un son %1 complet</translation>
    </message>
    <message>
        <source>Tindra cannot play &quot;%1&quot;: %2.

Choose another sound for the alarm. Until then it rings with the default sound, or beeps.</source>
        <translation>Tindra ne peut pas lire « %1 » : %2.

Choisissez un autre son pour l&apos;alarme. D&apos;ici là, elle sonne avec le son par défaut, ou émet des bips.</translation>
    </message>
</context>
<context>
    <name>tindra::RingLengths</name>
    <message>
        <source>Alarm Snoozed</source>
        <translation>Alarme reportée</translation>
    </message>
</context>
<context>
    <name>tindra::ServerCalendarDialog</name>
    <message>
        <source>&amp;Find Calendars</source>
        <translation>&amp;Trouver les calendriers</translation>
    </message>
    <message>
        <source>Add a Server&apos;s Calendars</source>
        <translation>Ajouter les calendriers d&apos;un serveur</translation>
    </message>
    <message>
        <source>Allow plain &amp;HTTP to this server (its password is then readable on the network)</source>
        <translation>Autoriser le &amp;HTTP non chiffré vers ce serveur (son mot de passe est alors lisible sur le réseau)</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse :</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nom d&apos;&amp;utilisateur :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de &amp;passe :</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Calendars that ring:</source>
        <translation>Calendriers qui sonnent :</translation>
    </message>
    <message>
        <source>Asking %1...</source>
        <translation>Question à %1...</translation>
    </message>
    <message>
        <source>Tick the calendars whose alarms ring.</source>
        <translation>Cochez les calendriers dont les alarmes sonnent.</translation>
    </message>
</context>
<context>
    <name>tindra::ServerPassword</name>
    <message>
        <source>Calendar Password</source>
        <translation>Mot de passe du calendrier</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>The calendar %1 needs the password of %2 at %3.</source>
        <translation>Le calendrier %1 a besoin du mot de passe de %2 sur %3.</translation>
    </message>
</context>
<context>
    <name>tindra::SingleInstance</name>
    <message>
        <source>Cannot listen on &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;écouter sur « %1 » : %2</translation>
    </message>
    <message>
        <source>not built in</source>
        <translation>non intégré</translation>
    </message>
</context>
<context>
    <name>tindra::SleepInhibitor</name>
    <message>
        <source>no system bus</source>
        <translation>pas de bus système</translation>
    </message>
    <message>
        <source>no descriptor came back</source>
        <translation>aucun descripteur n&apos;est revenu</translation>
    </message>
    <message>
        <source>Tindra cannot keep the computer from sleeping while an alarm rings (%1); the alarm rings all the same.</source>
        <translation>Tindra ne peut pas empêcher l&apos;ordinateur de se mettre en veille pendant qu&apos;une alarme sonne (%1) ; l&apos;alarme sonne quand même.</translation>
    </message>
    <message>
        <source>An alarm is ringing</source>
        <translation>Une alarme sonne</translation>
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
        <translation>Alarme</translation>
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
        <translation>Alarme - </translation>
    </message>
    <message>
        <source>

Tindra runs with its default settings and leaves the file as it is. Your alarms are still set.</source>
        <translation>

Tindra fonctionne avec ses réglages par défaut et laisse le fichier tel quel. Vos alarmes sont toujours réglées.</translation>
    </message>
    <message>
        <source>Calendar Alarm</source>
        <translation>Alarme du calendrier</translation>
    </message>
    <message>
        <source>Calendar Sync</source>
        <translation>Synchronisation du calendrier</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>tindra::TSmartMessage</name>
    <message>
        <source>Notice</source>
        <translation>Avis</translation>
    </message>
</context>
<context>
    <name>tindra::TStatusNotifierItem</name>
    <message>
        <source>Tindra cannot put its tray icon on the session bus: %1</source>
        <translation>Tindra ne peut pas placer son icône de la zone de notification sur le bus de session : %1</translation>
    </message>
    <message>
        <source>The panel refused Tindra&apos;s tray icon: %1</source>
        <translation>Le tableau de bord a refusé l&apos;icône de Tindra : %1</translation>
    </message>
</context>
<context>
    <name>tindra::TTrayIcon</name>
    <message>
        <source>Set An Alarm</source>
        <translation>Régler une alarme</translation>
    </message>
    <message>
        <source>Show Alarms</source>
        <translation>Afficher les alarmes</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Reporter</translation>
    </message>
    <message>
        <source>Time Left</source>
        <translation>Temps restant</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Create An Alarm</source>
        <translation>Créer une alarme</translation>
    </message>
    <message>
        <source>Next: </source>
        <translation>Prochaine : </translation>
    </message>
    <message>
        <source>Ringing: </source>
        <translation>Sonne : </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
</context>
<context>
    <name>tindra::UserAutostart</name>
    <message>
        <source>Tindra asked once whether to start with your session; switch &quot;Start With The Session&quot; on or off in &quot;Tindra Alarms&quot; to change the answer.
</source>
        <translation>Tindra a demandé une fois s&apos;il devait démarrer avec votre session ; activez ou désactivez « Démarrer avec la session » dans « Alarmes Tindra » pour changer la réponse.
</translation>
    </message>
</context>
<context>
    <name>tindra::WakeHelper</name>
    <message>
        <source>its helper was ended by a signal</source>
        <translation>son assistant a été arrêté par un signal</translation>
    </message>
    <message>
        <source>its helper ended with exit code %1</source>
        <translation>son assistant s&apos;est terminé avec le code de sortie %1</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>ce fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>its helper &quot;%1&quot; cannot be started: %2</source>
        <translation>son assistant « %1 » ne peut pas être lancé : %2</translation>
    </message>
    <message>
        <source>Tindra cannot wake the computer from sleep for its alarms: %1. Alarms still ring while the computer is awake.</source>
        <translation>Tindra ne peut pas sortir l&apos;ordinateur de veille pour ses alarmes : %1. Les alarmes sonnent toujours tant que l&apos;ordinateur est éveillé.</translation>
    </message>
    <message>
        <source>its helper wrote a line longer than any answer</source>
        <translation>son assistant a écrit une ligne plus longue que toute réponse</translation>
    </message>
</context>
<context>
    <name>tindra::WindowKeys</name>
    <message>
        <source>
Shift+F10  Menu
F1  Help</source>
        <translation>
Maj+F10  Menu
F1  Aide</translation>
    </message>
</context>
</TS>
