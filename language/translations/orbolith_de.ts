<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About Orbolith</source>
        <translation>Über Orbolith</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>June 14th, 1999</source>
        <translation>14. Juni 1999</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AccessibleNames</name>
    <message>
        <source>I, a bar of four</source>
        <translation>I, ein Balken aus vier</translation>
    </message>
    <message>
        <source>blue anchor ball at the left or top end</source>
        <translation>blaue Ankerkugel am linken oder oberen Ende</translation>
    </message>
    <message>
        <source>O, a square of four</source>
        <translation>O, ein Quadrat aus vier</translation>
    </message>
    <message>
        <source>blue anchor ball at the top left</source>
        <translation>blaue Ankerkugel oben links</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>blue anchor ball at the corner</source>
        <translation>blaue Ankerkugel an der Ecke</translation>
    </message>
    <message>
        <source>J</source>
        <translation>J</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>blue anchor ball in the middle</source>
        <translation>blaue Ankerkugel in der Mitte</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>blue anchor ball on the left of the upper pair</source>
        <translation>blaue Ankerkugel links im oberen Paar</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>blue anchor ball on the right of the upper pair</source>
        <translation>blaue Ankerkugel rechts im oberen Paar</translation>
    </message>
    <message>
        <source>not turned</source>
        <translation>nicht gedreht</translation>
    </message>
    <message>
        <source>a quarter turn clockwise</source>
        <translation>eine Vierteldrehung im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>a half turn</source>
        <translation>eine halbe Drehung</translation>
    </message>
    <message>
        <source>a quarter turn counter-clockwise</source>
        <translation>eine Vierteldrehung gegen den Uhrzeigersinn</translation>
    </message>
    <message>
        <source>, empty</source>
        <translation>, leer</translation>
    </message>
    <message>
        <source>, red ball</source>
        <translation>, rote Kugel</translation>
    </message>
    <message>
        <source>, stone</source>
        <translation>, Stein</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Nächstes Teil</translation>
    </message>
    <message>
        <source>Next piece: %1, %2, %3</source>
        <translation>Nächstes Teil: %1, %2, %3</translation>
    </message>
    <message>
        <source>the piece does not fit here</source>
        <translation>das Teil passt hier nicht</translation>
    </message>
    <message>
        <source>the piece fits here</source>
        <translation>das Teil passt hier</translation>
    </message>
    <message numerus="yes">
        <source>the piece fits here and clears %n squares</source>
        <translation><numerusform>das Teil passt hier und räumt %n Quadrat ab</numerusform><numerusform>das Teil passt hier und räumt %n Quadrate ab</numerusform></translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stand</translation>
    </message>
    <message>
        <source>Validation code</source>
        <translation>Prüfcode</translation>
    </message>
    <message>
        <source>Messenger address</source>
        <translation>Messenger-Adresse</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Web page address</source>
        <translation>Adresse der Webseite</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Stufe: %1</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Punkte: %1</translation>
    </message>
    <message>
        <source>Pieces left: %1</source>
        <translation>Teile übrig: %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument '%1': the game takes no files</source>
        <translation>unerwartetes Argument „%1“: das Spiel nimmt keine Dateien</translation>
    </message>
    <message>
        <source>option '%1' needs a value</source>
        <translation>Option „%1“ braucht einen Wert</translation>
    </message>
    <message>
        <source>unknown option '%1'</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>option '%1' needs a replay's text or a file</source>
        <translation>Option „%1“ braucht den Text einer Aufzeichnung oder eine Datei</translation>
    </message>
    <message>
        <source>option '%1' is given twice: the game shows one replay</source>
        <translation>Option „%1“ ist zweimal angegeben: das Spiel zeigt eine Aufzeichnung</translation>
    </message>
    <message>
        <source>Usage: orbolith [OPTION]...
The Orbolith puzzle game: place pieces of four balls so that they fill 3 x 3 squares.

      --daily       play today's daily challenge: the same pieces for everyone
      --replay R    start the game and watch a replay over it: R is its text
                    (ORB1-...) or a file holding it (.orbolith-replay)
  -h, --help        show this help and exit
  -v, --version     show the version and exit

The window toolkit's own options (-platform, -display, -style, -session and the
like) are passed on to it. The game needs a desktop session: an X11 display
(DISPLAY) or a Wayland one (WAYLAND_DISPLAY). See orbolith(6).
</source>
        <translation>Aufruf: orbolith [OPTION]...
Das Orbolith-Denkspiel: Lege Teile aus vier Kugeln so, dass sie 3 x 3 große Quadrate füllen.

      --daily       die heutige Tagesherausforderung spielen: dieselben Teile für alle
      --replay R    das Spiel starten und darüber eine Aufzeichnung ansehen: R ist ihr
                    Text (ORB1-...) oder eine Datei, die ihn enthält (.orbolith-replay)
  -h, --help        diese Hilfe zeigen und beenden
  -v, --version     die Version zeigen und beenden

Die eigenen Optionen des Fenster-Toolkits (-platform, -display, -style, -session und
ähnliche) werden an es weitergereicht. Das Spiel braucht eine Desktop-Sitzung: eine
X11-Anzeige (DISPLAY) oder eine Wayland-Anzeige (WAYLAND_DISPLAY). Siehe orbolith(6).
</translation>
    </message>
</context>
<context>
    <name>GameWindow</name>
    <message>
        <source>Orbolith</source>
        <translation>Orbolith</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Punkte:</translation>
    </message>
    <message>
        <source>Pieces Left:</source>
        <translation>Teile übrig:</translation>
    </message>
    <message>
        <source>Highlight Code, Control-C to copy.  Then Control-V to paste in message.</source>
        <translation>Code markieren, Strg+C kopiert. Dann mit Strg+V in die Nachricht einfügen.</translation>
    </message>
    <message>
        <source>If you wish to be listed among the all-time world leaders on the official </source>
        <translation>Wer in der ewigen Weltbestenliste auf der offiziellen </translation>
    </message>
    <message>
        <source>Orbolith web page, copy the Validation Code above and send it to:</source>
        <translation>Orbolith-Webseite stehen will, kopiert den Prüfcode oben und sendet ihn an:</translation>
    </message>
    <message>
        <source>Official Orbolith web page located at:</source>
        <translation>Die offizielle Orbolith-Webseite ist hier:</translation>
    </message>
    <message>
        <source>or</source>
        <translation>oder</translation>
    </message>
    <message>
        <source>00 - No music (I'm at work!)</source>
        <translation>00 - Keine Musik (Ich bin bei der Arbeit!)</translation>
    </message>
    <message>
        <source>01 - Nothing Else Matters</source>
        <translation>01 - Nothing Else Matters</translation>
    </message>
    <message>
        <source>02 - Today</source>
        <translation>02 - Today</translation>
    </message>
    <message>
        <source>03 - Dream On</source>
        <translation>03 - Dream On</translation>
    </message>
    <message>
        <source>04 - Good Riddance</source>
        <translation>04 - Good Riddance</translation>
    </message>
    <message>
        <source>05 - Star Wars Medley</source>
        <translation>05 - Star Wars Medley</translation>
    </message>
    <message>
        <source>06 - Mmm Mmm Mmm Mmm</source>
        <translation>06 - Mmm Mmm Mmm Mmm</translation>
    </message>
    <message>
        <source>07 - Stairway to Heaven</source>
        <translation>07 - Stairway to Heaven</translation>
    </message>
    <message>
        <source>08 - Kashmir</source>
        <translation>08 - Kashmir</translation>
    </message>
    <message>
        <source>09 - Canon</source>
        <translation>09 - Canon</translation>
    </message>
    <message>
        <source>10 - Come Together</source>
        <translation>10 - Come Together</translation>
    </message>
    <message>
        <source>11 - A'int Talkin' 'Bout Love</source>
        <translation>11 - A'int Talkin' 'Bout Love</translation>
    </message>
    <message>
        <source>12 - Dazed and Confused</source>
        <translation>12 - Dazed and Confused</translation>
    </message>
    <message>
        <source>13 - Good Times, Bad Times</source>
        <translation>13 - Good Times, Bad Times</translation>
    </message>
    <message>
        <source>14 - Greedy Fly</source>
        <translation>14 - Greedy Fly</translation>
    </message>
    <message>
        <source>15 - No Memory</source>
        <translation>15 - No Memory</translation>
    </message>
    <message>
        <source>16 - Right Now</source>
        <translation>16 - Right Now</translation>
    </message>
    <message>
        <source>17 - Roller Coaster of Love</source>
        <translation>17 - Roller Coaster of Love</translation>
    </message>
    <message>
        <source>18 - The Unforgiven</source>
        <translation>18 - The Unforgiven</translation>
    </message>
    <message>
        <source>19 - Verse Chorus Verse</source>
        <translation>19 - Verse Chorus Verse</translation>
    </message>
    <message>
        <source>20 - Walk, Don't Run</source>
        <translation>20 - Walk, Don't Run</translation>
    </message>
    <message>
        <source>21 - User Music 1</source>
        <translation>21 - Eigene Musik 1</translation>
    </message>
    <message>
        <source>22 - User Music 2</source>
        <translation>22 - Eigene Musik 2</translation>
    </message>
    <message>
        <source>23 - User Music 3</source>
        <translation>23 - Eigene Musik 3</translation>
    </message>
    <message>
        <source>24 - User Music 4</source>
        <translation>24 - Eigene Musik 4</translation>
    </message>
    <message>
        <source>25 - User Music 5</source>
        <translation>25 - Eigene Musik 5</translation>
    </message>
    <message>
        <source>Orbolith %1</source>
        <translation>Orbolith %1</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>&amp;New Game    F2</source>
        <translation>&amp;Neues Spiel    F2</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Anmelden</translation>
    </message>
    <message>
        <source>View &amp;High Scores</source>
        <translation>&amp;Bestenliste anzeigen</translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation>&amp;Statistik...</translation>
    </message>
    <message>
        <source>Show &amp;Where It Lands</source>
        <translation>&amp;Landeplatz zeigen</translation>
    </message>
    <message>
        <source>High &amp;Contrast</source>
        <translation>&amp;Hoher Kontrast</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;How To Play</source>
        <translation>&amp;Spielanleitung</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Music</source>
        <translation>&amp;Musik</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>Zoom &amp;In	Ctrl++</source>
        <translation>Ver&amp;größern	Ctrl++</translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation>Ver&amp;kleinern	Ctrl+-</translation>
    </message>
    <message>
        <source>%1 %	Ctrl+0</source>
        <translation>%1 %	Ctrl+0</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>L&amp;anguage</source>
        <translation>S&amp;prache</translation>
    </message>
    <message>
        <source>&amp;System language</source>
        <translation>&amp;Systemsprache</translation>
    </message>
    <message>
        <source>&amp;Daily Challenge</source>
        <translation>&amp;Tagesherausforderung</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>Aufzeichnung kop&amp;ieren</translation>
    </message>
    <message>
        <source>Sa&amp;ve Replay As…</source>
        <translation>Aufzeichnung speichern &amp;unter…</translation>
    </message>
    <message>
        <source>Send Game &amp;to the Ranking</source>
        <translation>Spiel an die &amp;Rangliste senden</translation>
    </message>
    <message>
        <source>&amp;Open Replay...</source>
        <translation>Aufzeichnung &amp;öffnen...</translation>
    </message>
    <message>
        <source>Watch Replay from Clip&amp;board</source>
        <translation>Aufzeichnung aus der Z&amp;wischenablage ansehen</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Cannot find the help file "%1".</source>
        <translation>Die Hilfedatei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>HighScoreWindow</name>
    <message>
        <source>Best Game:</source>
        <translation>Bestes Spiel:</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Teile</translation>
    </message>
    <message>
        <source>Top 10</source>
        <translation>Top 10</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>L</source>
        <translation>S</translation>
    </message>
    <message>
        <source>P</source>
        <translation>T</translation>
    </message>
    <message>
        <source>If you wish to be listed among the all-time world leaders on the</source>
        <translation>Wer in der ewigen Weltbestenliste auf der offiziellen</translation>
    </message>
    <message>
        <source> official Orbolith web page, send your Validation Code to:</source>
        <translation>Orbolith-Webseite stehen will, sendet den Prüfcode an:</translation>
    </message>
    <message>
        <source>or</source>
        <translation>oder</translation>
    </message>
    <message>
        <source>Hit the "Copy Code to Clipboard" button and then hit Control-V to paste it in a message.</source>
        <translation>Drücke „Code kopieren“ und dann Strg+V, um ihn in eine Nachricht einzufügen.</translation>
    </message>
    <message>
        <source>Official Orbolith web page located at:</source>
        <translation>Die offizielle Orbolith-Webseite ist hier:</translation>
    </message>
    <message>
        <source>Copy Code to Clipboard</source>
        <translation>Code kopieren</translation>
    </message>
    <message>
        <source>Orbolith - High Scores</source>
        <translation>Orbolith – Bestenliste</translation>
    </message>
</context>
<context>
    <name>RankingFormLink</name>
    <message>
        <source>Orbolith</source>
        <translation>Orbolith</translation>
    </message>
    <message>
        <source>No web browser could be opened. Copy this address, with your validation code in it, into your browser to reach the ranking's form:</source>
        <translation>Es ließ sich kein Webbrowser öffnen. Kopiere diese Adresse mit deinem Prüfcode darin in deinen Browser, um zum Formular der Rangliste zu gelangen:</translation>
    </message>
    <message>
        <source>&amp;Copy Address</source>
        <translation>Adresse &amp;kopieren</translation>
    </message>
    <message>
        <source>Send Code in Web Browser</source>
        <translation>Code im Webbrowser senden</translation>
    </message>
    <message>
        <source>No web browser could be opened. Copy this address, with your game's replay in it, into your browser to reach the ranking's form, or copy the replay below and paste it into the form:</source>
        <translation>Es ließ sich kein Webbrowser öffnen. Kopiere diese Adresse mit der Aufzeichnung deines Spiels darin in deinen Browser, um zum Formular der Rangliste zu gelangen, oder kopiere die Aufzeichnung unten und füge sie in das Formular ein:</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>&amp;Aufzeichnung kopieren</translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>The start (Home)</source>
        <translation>Zum Anfang (Pos1)</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>A move back (Left)</source>
        <translation>Einen Zug zurück (Pfeil links)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Play or pause (Space)</source>
        <translation>Abspielen oder anhalten (Leertaste)</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>A move forward (Right)</source>
        <translation>Einen Zug vor (Pfeil rechts)</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>The end (End)</source>
        <translation>Zum Ende (Ende)</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>%1×</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Replay of the daily game of %1</source>
        <translation>Aufzeichnung der Tagesherausforderung vom %1</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <source>Game over at level %1 with a score of %2.</source>
        <translation>Spiel vorbei auf Stufe %1 mit %2 Punkten.</translation>
    </message>
    <message numerus="yes">
        <source>In play at level %1 with a score of %2, %n pieces left.</source>
        <translation><numerusform>Noch im Spiel auf Stufe %1 mit %2 Punkten, %n Teil übrig.</numerusform><numerusform>Noch im Spiel auf Stufe %1 mit %2 Punkten, %n Teile übrig.</numerusform></translation>
    </message>
    <message>
        <source>Move %1 of %2</source>
        <translation>Zug %1 von %2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>&amp;Profile:</source>
        <translation>&amp;Profil:</translation>
    </message>
    <message>
        <source>Games played</source>
        <translation>Gespielte Spiele</translation>
    </message>
    <message>
        <source>Best score</source>
        <translation>Beste Punktzahl</translation>
    </message>
    <message>
        <source>Average score</source>
        <translation>Durchschnittliche Punktzahl</translation>
    </message>
    <message>
        <source>Median score</source>
        <translation>Median der Punktzahl</translation>
    </message>
    <message>
        <source>Highest level reached</source>
        <translation>Höchste erreichte Stufe</translation>
    </message>
    <message numerus="yes">
        <source>%n stored games could not be read and are left out.</source>
        <translation><numerusform>%n gespeichertes Spiel ließ sich nicht lesen und fehlt.</numerusform><numerusform>%n gespeicherte Spiele ließen sich nicht lesen und fehlen.</numerusform></translation>
    </message>
    <message>
        <source>&amp;Games</source>
        <translation>&amp;Spiele</translation>
    </message>
    <message>
        <source>&amp;Watch</source>
        <translation>&amp;Ansehen</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>Aufzeichnung &amp;kopieren</translation>
    </message>
    <message>
        <source>Send Game to the &amp;Ranking</source>
        <translation>Spiel an die &amp;Rangliste senden</translation>
    </message>
</context>
<context>
    <name>StoreMessages</name>
    <message>
        <source>Nothing could be read from it any more, so the game starts afresh with a new file.</source>
        <translation>Daraus ließ sich nichts mehr lesen, daher beginnt das Spiel neu mit einer neuen Datei.</translation>
    </message>
    <message>
        <source>A new file has taken its place with what could still be read from the old one: %1 (names, scores and settings) and %2 of the history.</source>
        <translation>Eine neue Datei hat ihren Platz eingenommen, mit dem, was sich aus der alten noch lesen ließ: %1 (Namen, Punkte und Einstellungen) und %2 des Verlaufs.</translation>
    </message>
    <message numerus="yes">
        <source>%n values</source>
        <translation><numerusform>%n Wert</numerusform><numerusform>%n Werte</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n games</source>
        <translation><numerusform>%n Spiel</numerusform><numerusform>%n Spiele</numerusform></translation>
    </message>
    <message>
        <source>The top ten, lost with the damage, were rebuilt from that history.</source>
        <translation>Die Bestenliste, die mit dem Schaden verloren ging, wurde aus diesem Verlauf wiederhergestellt.</translation>
    </message>
    <message numerus="yes">
        <source>The top ten and the best games of %n players, lost with the damage, were rebuilt from that history.</source>
        <translation><numerusform>Die Bestenliste und das beste Spiel von %n Spieler, die mit dem Schaden verloren gingen, wurden aus diesem Verlauf wiederhergestellt.</numerusform><numerusform>Die Bestenliste und die besten Spiele von %n Spielern, die mit dem Schaden verloren gingen, wurden aus diesem Verlauf wiederhergestellt.</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>The best games of %n players, lost with the damage, were rebuilt from that history.</source>
        <translation><numerusform>Das beste Spiel von %n Spieler, das mit dem Schaden verloren ging, wurde aus diesem Verlauf wiederhergestellt.</numerusform><numerusform>Die besten Spiele von %n Spielern, die mit dem Schaden verloren gingen, wurden aus diesem Verlauf wiederhergestellt.</numerusform></translation>
    </message>
    <message>
        <source>Orbolith's settings file %1 was damaged. It is kept unchanged as %2.

%3</source>
        <translation>Die Einstellungsdatei %1 von Orbolith war beschädigt. Sie bleibt unverändert als %2 erhalten.

%3</translation>
    </message>
    <message>
        <source>Orbolith cannot use its settings file %1:
%2

You can play on with the names and scores read so far, but new results, names and settings will not be kept until the file can be used again.</source>
        <translation>Orbolith kann seine Einstellungsdatei %1 nicht verwenden:
%2

Du kannst mit den bisher gelesenen Namen und Punkten weiterspielen, aber neue Ergebnisse, Namen und Einstellungen werden nicht gespeichert, bis sich die Datei wieder verwenden lässt.</translation>
    </message>
    <message>
        <source>A finished game could not be added to the history of games in Orbolith's settings file %1: its table "games" was not made by the game, or refuses new games (%2).

Your results are still kept in the high scores, but the statistics leave out the games that end until that table is removed or renamed.</source>
        <translation>Ein beendetes Spiel konnte nicht in den Spielverlauf der Einstellungsdatei %1 von Orbolith aufgenommen werden: Ihre Tabelle „games“ stammt nicht vom Spiel oder nimmt keine neuen Spiele an (%2).

Deine Ergebnisse stehen weiter in der Bestenliste, aber die Statistik lässt die Spiele aus, die enden, bis diese Tabelle entfernt oder umbenannt ist.</translation>
    </message>
    <message>
        <source>Your latest result is not saved yet: another program is using the settings file %1.

The game keeps trying while you play on, and saves it as soon as that program lets go of the file. Until then the window's title says that a result is waiting.</source>
        <translation>Dein letztes Ergebnis ist noch nicht gespeichert: Ein anderes Programm verwendet die Einstellungsdatei %1.

Das Spiel versucht es weiter, während du spielst, und speichert es, sobald das Programm die Datei freigibt. Bis dahin sagt der Fenstertitel, dass ein Ergebnis wartet.</translation>
    </message>
</context>
<context>
    <name>orbolith::GameListModel</name>
    <message>
        <source>%1, ranked</source>
        <translation>%1, gewertet</translation>
    </message>
    <message>
        <source>%1, practice</source>
        <translation>%1, Übung</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>gespeichert</translation>
    </message>
    <message>
        <source>no replay</source>
        <translation>keine Aufzeichnung</translation>
    </message>
    <message>
        <source>Ended (UTC)</source>
        <translation>Beendet (UTC)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Daily challenge</source>
        <translation>Tagesherausforderung</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Aufzeichnung</translation>
    </message>
</context>
<context>
    <name>orbolith::GameSession</name>
    <message>
        <source>The game %1 left unfinished could not be read, so a new game begins.</source>
        <translation>Das Spiel, das %1 nicht beendet hat, ließ sich nicht lesen; ein neues Spiel beginnt.</translation>
    </message>
</context>
<context>
    <name>orbolith::GameWindow</name>
    <message>
        <source>Orbolith</source>
        <translation>Orbolith</translation>
    </message>
    <message>
        <source>There are no legal moves remaining.</source>
        <translation>Es ist kein Zug mehr möglich.</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Spiel vorbei</translation>
    </message>
    <message>
        <source>Orbolith %1 (%2)</source>
        <translation>Orbolith %1 (%2)</translation>
    </message>
    <message>
        <source> - a result is waiting to be saved</source>
        <translation> – ein Ergebnis wartet aufs Speichern</translation>
    </message>
    <message>
        <source> – Daily Challenge %1</source>
        <translation> – Tagesherausforderung %1</translation>
    </message>
    <message>
        <source>This game was resumed from a save that kept no replay of it, so it has none.</source>
        <translation>Dieses Spiel wurde aus einem Spielstand fortgesetzt, der keine Aufzeichnung davon enthielt, daher hat es keine.</translation>
    </message>
    <message>
        <source>daily-%1</source>
        <translation>tagesherausforderung-%1</translation>
    </message>
    <message>
        <source>game</source>
        <translation>spiel</translation>
    </message>
    <message>
        <source>Save Replay As</source>
        <translation>Aufzeichnung speichern unter</translation>
    </message>
    <message>
        <source>Orbolith replays (*.orbolith-replay)</source>
        <translation>Orbolith-Aufzeichnungen (*.orbolith-replay)</translation>
    </message>
    <message>
        <source>The replay could not be saved to %1: %2</source>
        <translation>Die Aufzeichnung konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>This replay cannot be watched: %1.</source>
        <translation>Diese Aufzeichnung lässt sich nicht ansehen: %1.</translation>
    </message>
    <message>
        <source>The replay file %1 cannot be read: %2.</source>
        <translation>Die Aufzeichnungsdatei %1 lässt sich nicht lesen: %2.</translation>
    </message>
    <message>
        <source>The file %1 is too large to hold a replay.</source>
        <translation>Die Datei %1 ist zu groß für eine Aufzeichnung.</translation>
    </message>
    <message>
        <source>The replay in %1 cannot be watched: %2.</source>
        <translation>Die Aufzeichnung in %1 lässt sich nicht ansehen: %2.</translation>
    </message>
    <message>
        <source>Open Replay</source>
        <translation>Aufzeichnung öffnen</translation>
    </message>
    <message>
        <source>Orbolith replays (*.orbolith-replay);;All files (*)</source>
        <translation>Orbolith-Aufzeichnungen (*.orbolith-replay);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The clipboard holds no replay that can be watched: %1.</source>
        <translation>Die Zwischenablage enthält keine Aufzeichnung, die sich ansehen lässt: %1.</translation>
    </message>
</context>
<context>
    <name>orbolith::HighScoreWindow</name>
    <message>
        <source>None</source>
        <translation>Keins</translation>
    </message>
    <message>
        <source>The code is on the clipboard.</source>
        <translation>Der Code liegt in der Zwischenablage.</translation>
    </message>
    <message>
        <source>You must enter at least one character for a user's name</source>
        <translation>Der Name eines Spielers braucht mindestens ein Zeichen</translation>
    </message>
    <message>
        <source>Blank Name</source>
        <translation>Leerer Name</translation>
    </message>
</context>
<context>
    <name>orbolith::ScoreChart</name>
    <message>
        <source>Games in the order played</source>
        <translation>Spiele in der gespielten Reihenfolge</translation>
    </message>
    <message>
        <source>Games in the order played, %1</source>
        <translation>Spiele in der gespielten Reihenfolge, %1</translation>
    </message>
    <message>
        <source>Games in the order played, %1 to %2</source>
        <translation>Spiele in der gespielten Reihenfolge, %1 bis %2</translation>
    </message>
    <message>
        <source>Each game's score</source>
        <translation>Punkte jedes Spiels</translation>
    </message>
    <message>
        <source>Best score so far</source>
        <translation>Bisher beste Punktzahl</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
</context>
<context>
    <name>orbolith::StatisticsWindow</name>
    <message>
        <source>Scores in the order played, with the best so far</source>
        <translation>Punkte in der gespielten Reihenfolge, mit der bisher besten</translation>
    </message>
    <message>
        <source>%1 has not finished a game yet.</source>
        <translation>%1 hat noch kein Spiel beendet.</translation>
    </message>
    <message>
        <source>Finished games, newest first</source>
        <translation>Beendete Spiele, neueste zuerst</translation>
    </message>
    <message>
        <source>This game has no replay.</source>
        <translation>Dieses Spiel hat keine Aufzeichnung.</translation>
    </message>
</context>
<context>
    <name>ReplayFaults</name>
    <message>
        <source>column %1, row %2</source>
        <translation>Spalte %1, Zeile %2</translation>
    </message>
    <message>
        <source>format version</source>
        <translation>Formatversion</translation>
    </message>
    <message>
        <source>rules version</source>
        <translation>Regelversion</translation>
    </message>
    <message>
        <source>flags</source>
        <translation>Merkmale</translation>
    </message>
    <message>
        <source>seed</source>
        <translation>Startwert</translation>
    </message>
    <message>
        <source>day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>score</source>
        <translation>Punktzahl</translation>
    </message>
    <message>
        <source>level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>pieces left</source>
        <translation>übrige Teile</translation>
    </message>
    <message>
        <source>number of moves</source>
        <translation>Zahl der Züge</translation>
    </message>
    <message>
        <source>moves</source>
        <translation>Züge</translation>
    </message>
    <message>
        <source>"%1"</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>byte 0x%1</source>
        <translation>das Byte 0x%1</translation>
    </message>
    <message numerus="yes">
        <source>%n pieces left</source>
        <translation><numerusform>%n Teil übrig</numerusform><numerusform>%n Teile übrig</numerusform></translation>
    </message>
    <message>
        <source>score %1, level %2, %3, game over</source>
        <translation>%1 Punkte, Stufe %2, %3, Spiel vorbei</translation>
    </message>
    <message>
        <source>score %1, level %2, %3, still in play</source>
        <translation>%1 Punkte, Stufe %2, %3, noch im Spiel</translation>
    </message>
    <message>
        <source>the game was already over</source>
        <translation>das Spiel war schon vorbei</translation>
    </message>
    <message numerus="yes">
        <source>the piece cannot be turned %n quarter turns</source>
        <translation><numerusform>das Teil lässt sich nicht um %n Vierteldrehung drehen</numerusform><numerusform>das Teil lässt sich nicht um %n Vierteldrehungen drehen</numerusform></translation>
    </message>
    <message>
        <source>with its anchor on %1 the piece would lie off the board</source>
        <translation>mit dem Anker auf %1 läge das Teil außerhalb des Spielfelds</translation>
    </message>
    <message>
        <source>%1 is taken by a stone</source>
        <translation>%1 ist von einem Stein belegt</translation>
    </message>
    <message>
        <source>%1 is taken by a ball</source>
        <translation>%1 ist von einer Kugel belegt</translation>
    </message>
    <message>
        <source>the piece cannot be placed there</source>
        <translation>das Teil lässt sich dort nicht setzen</translation>
    </message>
    <message numerus="yes">
        <source>%n moves are more than any game holds (%1)</source>
        <translation><numerusform>%n Zug ist mehr, als ein Spiel haben kann (%1)</numerusform><numerusform>%n Züge sind mehr, als ein Spiel haben kann (%1)</numerusform></translation>
    </message>
    <message>
        <source>it ends before its %1</source>
        <translation>sie endet vor dem Feld „%1“</translation>
    </message>
    <message>
        <source>its %1 is not written in its shortest form</source>
        <translation>das Feld „%1“ ist nicht in seiner kürzesten Form geschrieben</translation>
    </message>
    <message>
        <source>its %1 is too large</source>
        <translation>das Feld „%1“ ist zu groß</translation>
    </message>
    <message>
        <source>its flags hold bits this program does not know</source>
        <translation>ihre Merkmale enthalten Bits, die dieses Programm nicht kennt</translation>
    </message>
    <message numerus="yes">
        <source>it says %n moves and holds %1</source>
        <translation><numerusform>sie nennt %n Zug und enthält %1</numerusform><numerusform>sie nennt %n Züge und enthält %1</numerusform></translation>
    </message>
    <message>
        <source>it is longer than the replay of any game</source>
        <translation>sie ist länger als die Aufzeichnung jedes Spiels</translation>
    </message>
    <message>
        <source>it is not a replay: a replay begins with "%1"</source>
        <translation>das ist keine Aufzeichnung: Eine Aufzeichnung beginnt mit „%1“</translation>
    </message>
    <message>
        <source>it is a replay of format version %1, and this program reads version %2</source>
        <translation>sie hat die Formatversion %1, und dieses Programm liest Version %2</translation>
    </message>
    <message>
        <source>it holds %1, which no replay holds (digits and letters only)</source>
        <translation>sie enthält %1, was keine Aufzeichnung enthält (nur Ziffern und Buchstaben)</translation>
    </message>
    <message>
        <source>it is cut short or has characters too many</source>
        <translation>sie ist abgeschnitten oder hat Zeichen zu viel</translation>
    </message>
    <message>
        <source>its check does not match: a character was typed wrong, lost or added</source>
        <translation>ihre Prüfsumme stimmt nicht: Ein Zeichen wurde falsch getippt, ging verloren oder kam hinzu</translation>
    </message>
    <message>
        <source>it was played by rules version %1, and this program knows version %2</source>
        <translation>sie wurde nach Regelversion %1 gespielt, und dieses Programm kennt Version %2</translation>
    </message>
    <message>
        <source>its seed is not the daily seed of %1</source>
        <translation>ihr Startwert ist nicht der Tageswert vom %1</translation>
    </message>
    <message>
        <source>move %1: %2</source>
        <translation>Zug %1: %2</translation>
    </message>
    <message>
        <source>it claims %1, but its moves reach %2</source>
        <translation>sie gibt an: %1, aber ihre Züge erreichen: %2</translation>
    </message>
    <message>
        <source>it is damaged: %1</source>
        <translation>sie ist beschädigt: %1</translation>
    </message>
</context>
<context>
    <name>MusicMessages</name>
    <message>
        <source>Cannot play music: the synthesizer library "%1" is too old (it has no %2).</source>
        <translation>Musik lässt sich nicht spielen: Die Synthesizer-Bibliothek „%1“ ist zu alt (ihr fehlt %2).</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer library "%1" is not installed (Debian package libfluidsynth3).</source>
        <translation>Musik lässt sich nicht spielen: Die Synthesizer-Bibliothek „%1“ ist nicht installiert (Debian-Paket libfluidsynth3).</translation>
    </message>
    <message>
        <source>an event runs past the end of its track</source>
        <translation>ein Ereignis reicht über das Ende seiner Spur hinaus</translation>
    </message>
    <message>
        <source>a status byte stands where a data byte belongs</source>
        <translation>ein Statusbyte steht, wo ein Datenbyte hingehört</translation>
    </message>
    <message>
        <source>a length or time is longer than four bytes</source>
        <translation>eine Länge oder Zeit ist länger als vier Bytes</translation>
    </message>
    <message>
        <source>a message runs past the end of its track</source>
        <translation>eine Nachricht reicht über das Ende ihrer Spur hinaus</translation>
    </message>
    <message>
        <source>a tempo change is not three bytes long</source>
        <translation>ein Tempowechsel ist nicht drei Bytes lang</translation>
    </message>
    <message>
        <source>a tempo change sets a tempo of 0</source>
        <translation>ein Tempowechsel setzt das Tempo 0</translation>
    </message>
    <message>
        <source>the file has more events than the player takes</source>
        <translation>die Datei hat mehr Ereignisse, als der Spieler annimmt</translation>
    </message>
    <message>
        <source>the music is too long for the player</source>
        <translation>die Musik ist zu lang für den Spieler</translation>
    </message>
    <message>
        <source>an event has no status</source>
        <translation>ein Ereignis hat keinen Status</translation>
    </message>
    <message>
        <source>a track holds a message that has no place in a file</source>
        <translation>eine Spur enthält eine Nachricht, die in keine Datei gehört</translation>
    </message>
    <message>
        <source>a track has no end-of-track mark</source>
        <translation>einer Spur fehlt die Endmarke</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the file does not start like a MIDI file</source>
        <translation>die Datei beginnt nicht wie eine MIDI-Datei</translation>
    </message>
    <message>
        <source>the file stops inside its header</source>
        <translation>die Datei endet mitten im Kopf</translation>
    </message>
    <message>
        <source>the file's header is too short</source>
        <translation>der Kopf der Datei ist zu kurz</translation>
    </message>
    <message>
        <source>the file is of an unknown MIDI format</source>
        <translation>die Datei hat ein unbekanntes MIDI-Format</translation>
    </message>
    <message>
        <source>the file counts time in SMPTE frames</source>
        <translation>die Datei zählt die Zeit in SMPTE-Bildern</translation>
    </message>
    <message>
        <source>the file's header gives no time division</source>
        <translation>der Kopf der Datei nennt keine Zeiteinteilung</translation>
    </message>
    <message>
        <source>the file's header gives a wrong number of tracks</source>
        <translation>der Kopf der Datei nennt eine falsche Zahl von Spuren</translation>
    </message>
    <message>
        <source>the file has more tracks than the player takes</source>
        <translation>die Datei hat mehr Spuren, als der Spieler annimmt</translation>
    </message>
    <message>
        <source>the file stops before its last track</source>
        <translation>die Datei endet vor ihrer letzten Spur</translation>
    </message>
    <message>
        <source>the file stops inside a track</source>
        <translation>die Datei endet mitten in einer Spur</translation>
    </message>
    <message>
        <source>it has %1 events within one second, more than the synthesizer keeps up with (%2)</source>
        <translation>sie hat %1 Ereignisse in einer Sekunde, mehr als der Synthesizer schafft (%2)</translation>
    </message>
    <message>
        <source>Cannot play "%1": the file is in none of the music folders (%2).</source>
        <translation>„%1“ lässt sich nicht spielen: Die Datei ist in keinem der Musikordner (%2).</translation>
    </message>
    <message>
        <source>Cannot play "%1": %2.</source>
        <translation>„%1“ lässt sich nicht spielen: %2.</translation>
    </message>
    <message>
        <source>Cannot play: no music file was named.</source>
        <translation>Abspielen nicht möglich: Es wurde keine Musikdatei genannt.</translation>
    </message>
    <message>
        <source>the file is missing</source>
        <translation>die Datei fehlt</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>das ist keine Datei</translation>
    </message>
    <message>
        <source>it is far too large to be a music track</source>
        <translation>sie ist viel zu groß für ein Musikstück</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>die Datei lässt sich nicht lesen (%1)</translation>
    </message>
    <message>
        <source>the file is cut short (%1)</source>
        <translation>die Datei ist abgeschnitten (%1)</translation>
    </message>
    <message>
        <source>it is not a MIDI music file</source>
        <translation>das ist keine MIDI-Musikdatei</translation>
    </message>
    <message>
        <source>the file is damaged (%1)</source>
        <translation>die Datei ist beschädigt (%1)</translation>
    </message>
    <message>
        <source>the player cannot play it (%1)</source>
        <translation>der Spieler kann sie nicht abspielen (%1)</translation>
    </message>
    <message>
        <source>it holds no notes to play</source>
        <translation>sie enthält keine Noten zum Spielen</translation>
    </message>
    <message>
        <source>it has no music to play (it lasts under half a second)</source>
        <translation>sie hat keine Musik zum Spielen (sie dauert keine halbe Sekunde)</translation>
    </message>
    <message>
        <source>Cannot play: no music file is open.</source>
        <translation>Abspielen nicht möglich: Keine Musikdatei ist geöffnet.</translation>
    </message>
    <message>
        <source>Cannot stop the music: no music file is open.</source>
        <translation>Die Musik lässt sich nicht anhalten: Keine Musikdatei ist geöffnet.</translation>
    </message>
    <message>
        <source>Cannot play: the synthesizer could not take the track.</source>
        <translation>Abspielen nicht möglich: Der Synthesizer konnte das Stück nicht übernehmen.</translation>
    </message>
    <message>
        <source>Cannot play music: no sound output could be opened. The computer may have no sound card, or another program may be holding it.</source>
        <translation>Musik lässt sich nicht spielen: Keine Tonausgabe ließ sich öffnen. Vielleicht hat der Rechner keine Soundkarte, oder ein anderes Programm belegt sie.</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer could not be set up.</source>
        <translation>Musik lässt sich nicht spielen: Der Synthesizer ließ sich nicht einrichten.</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer could not be started.</source>
        <translation>Musik lässt sich nicht spielen: Der Synthesizer ließ sich nicht starten.</translation>
    </message>
    <message>
        <source>Cannot play music: the General MIDI sound font "%1" is missing (Debian package timgm6mb-soundfont).</source>
        <translation>Musik lässt sich nicht spielen: Die General-MIDI-Klangbibliothek „%1“ fehlt (Debian-Paket timgm6mb-soundfont).</translation>
    </message>
    <message>
        <source>Cannot play music: the sound font "%1" could not be loaded.</source>
        <translation>Musik lässt sich nicht spielen: Die Klangbibliothek „%1“ ließ sich nicht laden.</translation>
    </message>
</context>
</TS>
