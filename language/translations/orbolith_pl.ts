<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About Orbolith</source>
        <translation>O programie Orbolith</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Wersja %1</translation>
    </message>
    <message>
        <source>June 14th, 1999</source>
        <translation>14 czerwca 1999</translation>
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
        <translation>I, belka z czterech</translation>
    </message>
    <message>
        <source>blue anchor ball at the left or top end</source>
        <translation>niebieska kula kotwicy na lewym lub górnym końcu</translation>
    </message>
    <message>
        <source>O, a square of four</source>
        <translation>O, kwadrat z czterech</translation>
    </message>
    <message>
        <source>blue anchor ball at the top left</source>
        <translation>niebieska kula kotwicy u góry po lewej</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>blue anchor ball at the corner</source>
        <translation>niebieska kula kotwicy w rogu</translation>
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
        <translation>niebieska kula kotwicy w środku</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>blue anchor ball on the left of the upper pair</source>
        <translation>niebieska kula kotwicy po lewej w górnej parze</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>blue anchor ball on the right of the upper pair</source>
        <translation>niebieska kula kotwicy po prawej w górnej parze</translation>
    </message>
    <message>
        <source>not turned</source>
        <translation>nieobrócony</translation>
    </message>
    <message>
        <source>a quarter turn clockwise</source>
        <translation>obrót o ćwierć w prawo</translation>
    </message>
    <message>
        <source>a half turn</source>
        <translation>obrót o pół</translation>
    </message>
    <message>
        <source>a quarter turn counter-clockwise</source>
        <translation>obrót o ćwierć w lewo</translation>
    </message>
    <message>
        <source>, empty</source>
        <translation>, puste</translation>
    </message>
    <message>
        <source>, red ball</source>
        <translation>, czerwona kula</translation>
    </message>
    <message>
        <source>, stone</source>
        <translation>, kamień</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Następny klocek</translation>
    </message>
    <message>
        <source>Next piece: %1, %2, %3</source>
        <translation>Następny klocek: %1, %2, %3</translation>
    </message>
    <message>
        <source>the piece does not fit here</source>
        <translation>klocek tu nie pasuje</translation>
    </message>
    <message>
        <source>the piece fits here</source>
        <translation>klocek tu pasuje</translation>
    </message>
    <message numerus="yes">
        <source>the piece fits here and clears %n squares</source>
        <translation><numerusform>klocek tu pasuje i usuwa %n kwadrat</numerusform><numerusform>klocek tu pasuje i usuwa %n kwadraty</numerusform><numerusform>klocek tu pasuje i usuwa %n kwadratów</numerusform></translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Plansza</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>Validation code</source>
        <translation>Kod weryfikacyjny</translation>
    </message>
    <message>
        <source>Messenger address</source>
        <translation>Adres komunikatora</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Adres e-mail</translation>
    </message>
    <message>
        <source>Web page address</source>
        <translation>Adres strony internetowej</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Poziom: %1</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Wynik: %1</translation>
    </message>
    <message>
        <source>Pieces left: %1</source>
        <translation>Pozostałe klocki: %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument '%1': the game takes no files</source>
        <translation>nieoczekiwany argument „%1”: gra nie przyjmuje plików</translation>
    </message>
    <message>
        <source>option '%1' needs a value</source>
        <translation>opcja „%1” wymaga wartości</translation>
    </message>
    <message>
        <source>unknown option '%1'</source>
        <translation>nieznana opcja „%1”</translation>
    </message>
    <message>
        <source>option '%1' needs a replay's text or a file</source>
        <translation>opcja „%1” wymaga tekstu powtórki lub pliku</translation>
    </message>
    <message>
        <source>option '%1' is given twice: the game shows one replay</source>
        <translation>opcja „%1” podana dwa razy: gra pokazuje jedną powtórkę</translation>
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
        <translation>Użycie: orbolith [OPCJA]...
Gra logiczna Orbolith: układaj klocki z czterech kul tak, by wypełniały kwadraty 3 x 3.

      --daily       rozgrywa dzisiejsze wyzwanie dnia: te same klocki dla wszystkich
      --replay R    uruchamia grę i pokazuje nad nią powtórkę: R to jej tekst
                    (ORB1-...) lub zawierający go plik (.orbolith-replay)
  -h, --help        pokazuje tę pomoc i kończy działanie
  -v, --version     pokazuje wersję i kończy działanie

Własne opcje zestawu okien (-platform, -display, -style, -session i podobne) są mu
przekazywane. Gra potrzebuje sesji pulpitu: ekranu X11 (DISPLAY) lub Wayland
(WAYLAND_DISPLAY). Zobacz orbolith(6).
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
        <translation>Poziom</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Wynik:</translation>
    </message>
    <message>
        <source>Pieces Left:</source>
        <translation>Pozostało:</translation>
    </message>
    <message>
        <source>Highlight Code, Control-C to copy.  Then Control-V to paste in message.</source>
        <translation>Zaznacz kod, Ctrl+C kopiuje. Potem Ctrl+V wkleja go do wiadomości.</translation>
    </message>
    <message>
        <source>If you wish to be listed among the all-time world leaders on the official </source>
        <translation>Aby znaleźć się wśród najlepszych wszech czasów na oficjalnej </translation>
    </message>
    <message>
        <source>Orbolith web page, copy the Validation Code above and send it to:</source>
        <translation>stronie Orbolith, skopiuj powyższy kod weryfikacyjny i wyślij go na:</translation>
    </message>
    <message>
        <source>Official Orbolith web page located at:</source>
        <translation>Oficjalna strona Orbolith znajduje się pod adresem:</translation>
    </message>
    <message>
        <source>or</source>
        <translation>lub</translation>
    </message>
    <message>
        <source>00 - No music (I'm at work!)</source>
        <translation>00 - Bez muzyki (jestem w pracy!)</translation>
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
        <translation>21 - Własna muzyka 1</translation>
    </message>
    <message>
        <source>22 - User Music 2</source>
        <translation>22 - Własna muzyka 2</translation>
    </message>
    <message>
        <source>23 - User Music 3</source>
        <translation>23 - Własna muzyka 3</translation>
    </message>
    <message>
        <source>24 - User Music 4</source>
        <translation>24 - Własna muzyka 4</translation>
    </message>
    <message>
        <source>25 - User Music 5</source>
        <translation>25 - Własna muzyka 5</translation>
    </message>
    <message>
        <source>Orbolith %1</source>
        <translation>Orbolith %1</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Gra</translation>
    </message>
    <message>
        <source>&amp;New Game    F2</source>
        <translation>&amp;Nowa gra    F2</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Zaloguj</translation>
    </message>
    <message>
        <source>View &amp;High Scores</source>
        <translation>Naj&amp;lepsze wyniki</translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation>&amp;Statystyki...</translation>
    </message>
    <message>
        <source>Show &amp;Where It Lands</source>
        <translation>Pokaż, &amp;gdzie wyląduje</translation>
    </message>
    <message>
        <source>High &amp;Contrast</source>
        <translation>&amp;Wysoki kontrast</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
    <message>
        <source>&amp;How To Play</source>
        <translation>&amp;Jak grać</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O programie</translation>
    </message>
    <message>
        <source>&amp;Music</source>
        <translation>&amp;Muzyka</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Powiększenie</translation>
    </message>
    <message>
        <source>Zoom &amp;In	Ctrl++</source>
        <translation>Po&amp;większ	Ctrl++</translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation>Po&amp;mniejsz	Ctrl+-</translation>
    </message>
    <message>
        <source>%1 %	Ctrl+0</source>
        <translation>%1%	Ctrl+0</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>L&amp;anguage</source>
        <translation>&amp;Język</translation>
    </message>
    <message>
        <source>&amp;System language</source>
        <translation>Język &amp;systemu</translation>
    </message>
    <message>
        <source>&amp;Daily Challenge</source>
        <translation>Wyzwanie &amp;dnia</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>Kopiuj p&amp;owtórkę</translation>
    </message>
    <message>
        <source>Sa&amp;ve Replay As…</source>
        <translation>Zapisz powtórkę j&amp;ako…</translation>
    </message>
    <message>
        <source>Send Game &amp;to the Ranking</source>
        <translation>Wyślij grę do &amp;rankingu</translation>
    </message>
    <message>
        <source>&amp;Open Replay...</source>
        <translation>O&amp;twórz powtórkę...</translation>
    </message>
    <message>
        <source>Watch Replay from Clip&amp;board</source>
        <translation>O&amp;bejrzyj powtórkę ze schowka</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Cannot find the help file "%1".</source>
        <translation>Nie można znaleźć pliku pomocy „%1”.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
</context>
<context>
    <name>HighScoreWindow</name>
    <message>
        <source>Best Game:</source>
        <translation>Najlepsza gra:</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Wynik</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Poziom</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Klocki</translation>
    </message>
    <message>
        <source>Top 10</source>
        <translation>Top 10</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>L</source>
        <translation>P</translation>
    </message>
    <message>
        <source>P</source>
        <translation>K</translation>
    </message>
    <message>
        <source>If you wish to be listed among the all-time world leaders on the</source>
        <translation>Aby znaleźć się wśród najlepszych wszech czasów na</translation>
    </message>
    <message>
        <source> official Orbolith web page, send your Validation Code to:</source>
        <translation>oficjalnej stronie Orbolith, wyślij swój kod weryfikacyjny na:</translation>
    </message>
    <message>
        <source>or</source>
        <translation>lub</translation>
    </message>
    <message>
        <source>Hit the "Copy Code to Clipboard" button and then hit Control-V to paste it in a message.</source>
        <translation>Kliknij „Kopiuj kod”, a potem Ctrl+V, by wkleić go do wiadomości.</translation>
    </message>
    <message>
        <source>Official Orbolith web page located at:</source>
        <translation>Oficjalna strona Orbolith znajduje się pod adresem:</translation>
    </message>
    <message>
        <source>Copy Code to Clipboard</source>
        <translation>Kopiuj kod</translation>
    </message>
    <message>
        <source>Orbolith - High Scores</source>
        <translation>Orbolith – Najlepsze wyniki</translation>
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
        <translation>Nie udało się otworzyć żadnej przeglądarki. Skopiuj ten adres, zawierający twój kod weryfikacyjny, do przeglądarki, aby dotrzeć do formularza rankingu:</translation>
    </message>
    <message>
        <source>&amp;Copy Address</source>
        <translation>&amp;Kopiuj adres</translation>
    </message>
    <message>
        <source>Send Code in Web Browser</source>
        <translation>Wyślij kod w przeglądarce</translation>
    </message>
    <message>
        <source>No web browser could be opened. Copy this address, with your game's replay in it, into your browser to reach the ranking's form, or copy the replay below and paste it into the form:</source>
        <translation>Nie udało się otworzyć żadnej przeglądarki. Skopiuj ten adres, zawierający powtórkę twojej gry, do przeglądarki, aby dotrzeć do formularza rankingu, albo skopiuj powtórkę poniżej i wklej ją do formularza:</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>Kopiuj p&amp;owtórkę</translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>Start</source>
        <translation>Początek</translation>
    </message>
    <message>
        <source>The start (Home)</source>
        <translation>Na początek (Home)</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <source>A move back (Left)</source>
        <translation>Ruch wstecz (strzałka w lewo)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <source>Play or pause (Space)</source>
        <translation>Odtwórz lub wstrzymaj (spacja)</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <source>A move forward (Right)</source>
        <translation>Ruch dalej (strzałka w prawo)</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>The end (End)</source>
        <translation>Na koniec (End)</translation>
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
        <translation>Powtórka wyzwania dnia z %1</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Powtórka</translation>
    </message>
    <message>
        <source>Game over at level %1 with a score of %2.</source>
        <translation>Koniec gry na poziomie %1 z wynikiem %2.</translation>
    </message>
    <message numerus="yes">
        <source>In play at level %1 with a score of %2, %n pieces left.</source>
        <translation><numerusform>Gra trwa na poziomie %1 z wynikiem %2, został %n klocek.</numerusform><numerusform>Gra trwa na poziomie %1 z wynikiem %2, zostały %n klocki.</numerusform><numerusform>Gra trwa na poziomie %1 z wynikiem %2, zostało %n klocków.</numerusform></translation>
    </message>
    <message>
        <source>Move %1 of %2</source>
        <translation>Ruch %1 z %2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauza</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Statistics</source>
        <translation>Statystyki</translation>
    </message>
    <message>
        <source>&amp;Profile:</source>
        <translation>&amp;Profil:</translation>
    </message>
    <message>
        <source>Games played</source>
        <translation>Rozegrane gry</translation>
    </message>
    <message>
        <source>Best score</source>
        <translation>Najlepszy wynik</translation>
    </message>
    <message>
        <source>Average score</source>
        <translation>Średni wynik</translation>
    </message>
    <message>
        <source>Median score</source>
        <translation>Mediana wyników</translation>
    </message>
    <message>
        <source>Highest level reached</source>
        <translation>Najwyższy osiągnięty poziom</translation>
    </message>
    <message numerus="yes">
        <source>%n stored games could not be read and are left out.</source>
        <translation><numerusform>%n zapisanej gry nie udało się odczytać i została pominięta.</numerusform><numerusform>%n zapisanych gier nie udało się odczytać i zostały pominięte.</numerusform><numerusform>%n zapisanych gier nie udało się odczytać i zostały pominięte.</numerusform></translation>
    </message>
    <message>
        <source>&amp;Games</source>
        <translation>&amp;Gry</translation>
    </message>
    <message>
        <source>&amp;Watch</source>
        <translation>&amp;Obejrzyj</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>&amp;Kopiuj powtórkę</translation>
    </message>
    <message>
        <source>Send Game to the &amp;Ranking</source>
        <translation>&amp;Wyślij grę do rankingu</translation>
    </message>
</context>
<context>
    <name>StoreMessages</name>
    <message>
        <source>Nothing could be read from it any more, so the game starts afresh with a new file.</source>
        <translation>Nie dało się z niego już nic odczytać, więc gra zaczyna od nowa z nowym plikiem.</translation>
    </message>
    <message>
        <source>A new file has taken its place with what could still be read from the old one: %1 (names, scores and settings) and %2 of the history.</source>
        <translation>Jego miejsce zajął nowy plik z tym, co dało się jeszcze odczytać ze starego: %1 (nazwy, wyniki i ustawienia) oraz %2 z historii.</translation>
    </message>
    <message numerus="yes">
        <source>%n values</source>
        <translation><numerusform>%n wartość</numerusform><numerusform>%n wartości</numerusform><numerusform>%n wartości</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n games</source>
        <translation><numerusform>%n gra</numerusform><numerusform>%n gry</numerusform><numerusform>%n gier</numerusform></translation>
    </message>
    <message>
        <source>The top ten, lost with the damage, were rebuilt from that history.</source>
        <translation>Najlepsza dziesiątka, utracona wraz z uszkodzeniem, została odtworzona z tej historii.</translation>
    </message>
    <message numerus="yes">
        <source>The top ten and the best games of %n players, lost with the damage, were rebuilt from that history.</source>
        <translation><numerusform>Najlepsza dziesiątka i najlepsza gra %n gracza, utracone wraz z uszkodzeniem, zostały odtworzone z tej historii.</numerusform><numerusform>Najlepsza dziesiątka i najlepsze gry %n graczy, utracone wraz z uszkodzeniem, zostały odtworzone z tej historii.</numerusform><numerusform>Najlepsza dziesiątka i najlepsze gry %n graczy, utracone wraz z uszkodzeniem, zostały odtworzone z tej historii.</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>The best games of %n players, lost with the damage, were rebuilt from that history.</source>
        <translation><numerusform>Najlepsza gra %n gracza, utracona wraz z uszkodzeniem, została odtworzona z tej historii.</numerusform><numerusform>Najlepsze gry %n graczy, utracone wraz z uszkodzeniem, zostały odtworzone z tej historii.</numerusform><numerusform>Najlepsze gry %n graczy, utracone wraz z uszkodzeniem, zostały odtworzone z tej historii.</numerusform></translation>
    </message>
    <message>
        <source>Orbolith's settings file %1 was damaged. It is kept unchanged as %2.

%3</source>
        <translation>Plik ustawień Orbolith %1 był uszkodzony. Zachowano go bez zmian jako %2.

%3</translation>
    </message>
    <message>
        <source>Orbolith cannot use its settings file %1:
%2

You can play on with the names and scores read so far, but new results, names and settings will not be kept until the file can be used again.</source>
        <translation>Orbolith nie może użyć swojego pliku ustawień %1:
%2

Możesz grać dalej z odczytanymi dotąd nazwami i wynikami, ale nowe wyniki, nazwy i ustawienia nie zostaną zachowane, dopóki pliku nie da się znów użyć.</translation>
    </message>
    <message>
        <source>A finished game could not be added to the history of games in Orbolith's settings file %1: its table "games" was not made by the game, or refuses new games (%2).

Your results are still kept in the high scores, but the statistics leave out the games that end until that table is removed or renamed.</source>
        <translation>Nie udało się dodać zakończonej gry do historii gier w pliku ustawień Orbolith %1: jego tabela „games” nie została utworzona przez grę lub nie przyjmuje nowych gier (%2).

Twoje wyniki nadal są zachowane w najlepszych wynikach, ale statystyki pomijają kończone gry, dopóki ta tabela nie zostanie usunięta lub przemianowana.</translation>
    </message>
    <message>
        <source>Your latest result is not saved yet: another program is using the settings file %1.

The game keeps trying while you play on, and saves it as soon as that program lets go of the file. Until then the window's title says that a result is waiting.</source>
        <translation>Twój ostatni wynik nie jest jeszcze zapisany: inny program używa pliku ustawień %1.

Gra próbuje dalej, gdy grasz, i zapisze go, gdy tylko ten program zwolni plik. Do tego czasu tytuł okna mówi, że wynik czeka na zapis.</translation>
    </message>
</context>
<context>
    <name>orbolith::GameListModel</name>
    <message>
        <source>%1, ranked</source>
        <translation>%1, rankingowa</translation>
    </message>
    <message>
        <source>%1, practice</source>
        <translation>%1, treningowa</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>zachowana</translation>
    </message>
    <message>
        <source>no replay</source>
        <translation>brak powtórki</translation>
    </message>
    <message>
        <source>Ended (UTC)</source>
        <translation>Zakończona (UTC)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Wynik</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Poziom</translation>
    </message>
    <message>
        <source>Daily challenge</source>
        <translation>Wyzwanie dnia</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Powtórka</translation>
    </message>
</context>
<context>
    <name>orbolith::GameSession</name>
    <message>
        <source>The game %1 left unfinished could not be read, so a new game begins.</source>
        <translation>Nie udało się odczytać gry, której %1 nie ukończył(a), więc zaczyna się nowa gra.</translation>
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
        <translation>Nie ma już żadnego możliwego ruchu.</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Koniec gry</translation>
    </message>
    <message>
        <source>Orbolith %1 (%2)</source>
        <translation>Orbolith %1 (%2)</translation>
    </message>
    <message>
        <source> - a result is waiting to be saved</source>
        <translation> – wynik czeka na zapisanie</translation>
    </message>
    <message>
        <source> – Daily Challenge %1</source>
        <translation> – Wyzwanie dnia %1</translation>
    </message>
    <message>
        <source>This game was resumed from a save that kept no replay of it, so it has none.</source>
        <translation>Tę grę wznowiono z zapisu, który nie przechował jej powtórki, więc jej nie ma.</translation>
    </message>
    <message>
        <source>daily-%1</source>
        <translation>wyzwanie-dnia-%1</translation>
    </message>
    <message>
        <source>game</source>
        <translation>gra</translation>
    </message>
    <message>
        <source>Save Replay As</source>
        <translation>Zapisz powtórkę jako</translation>
    </message>
    <message>
        <source>Orbolith replays (*.orbolith-replay)</source>
        <translation>Powtórki Orbolith (*.orbolith-replay)</translation>
    </message>
    <message>
        <source>The replay could not be saved to %1: %2</source>
        <translation>Nie udało się zapisać powtórki do %1: %2</translation>
    </message>
    <message>
        <source>This replay cannot be watched: %1.</source>
        <translation>Tej powtórki nie można obejrzeć: %1.</translation>
    </message>
    <message>
        <source>The replay file %1 cannot be read: %2.</source>
        <translation>Nie można odczytać pliku powtórki %1: %2.</translation>
    </message>
    <message>
        <source>The file %1 is too large to hold a replay.</source>
        <translation>Plik %1 jest zbyt duży, by zawierać powtórkę.</translation>
    </message>
    <message>
        <source>The replay in %1 cannot be watched: %2.</source>
        <translation>Powtórki z %1 nie można obejrzeć: %2.</translation>
    </message>
    <message>
        <source>Open Replay</source>
        <translation>Otwórz powtórkę</translation>
    </message>
    <message>
        <source>Orbolith replays (*.orbolith-replay);;All files (*)</source>
        <translation>Powtórki Orbolith (*.orbolith-replay);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>The clipboard holds no replay that can be watched: %1.</source>
        <translation>Schowek nie zawiera powtórki, którą można obejrzeć: %1.</translation>
    </message>
</context>
<context>
    <name>orbolith::HighScoreWindow</name>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>The code is on the clipboard.</source>
        <translation>Kod jest w schowku.</translation>
    </message>
    <message>
        <source>You must enter at least one character for a user's name</source>
        <translation>Nazwa gracza musi mieć co najmniej jeden znak</translation>
    </message>
    <message>
        <source>Blank Name</source>
        <translation>Pusta nazwa</translation>
    </message>
</context>
<context>
    <name>orbolith::ScoreChart</name>
    <message>
        <source>Games in the order played</source>
        <translation>Gry w kolejności rozegrania</translation>
    </message>
    <message>
        <source>Games in the order played, %1</source>
        <translation>Gry w kolejności rozegrania, %1</translation>
    </message>
    <message>
        <source>Games in the order played, %1 to %2</source>
        <translation>Gry w kolejności rozegrania, od %1 do %2</translation>
    </message>
    <message>
        <source>Each game's score</source>
        <translation>Wynik każdej gry</translation>
    </message>
    <message>
        <source>Best score so far</source>
        <translation>Najlepszy dotąd wynik</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Wynik</translation>
    </message>
</context>
<context>
    <name>orbolith::StatisticsWindow</name>
    <message>
        <source>Scores in the order played, with the best so far</source>
        <translation>Wyniki w kolejności rozegrania, z najlepszym dotąd</translation>
    </message>
    <message>
        <source>%1 has not finished a game yet.</source>
        <translation>%1 nie ukończył(a) jeszcze żadnej gry.</translation>
    </message>
    <message>
        <source>Finished games, newest first</source>
        <translation>Zakończone gry, od najnowszej</translation>
    </message>
    <message>
        <source>This game has no replay.</source>
        <translation>Ta gra nie ma powtórki.</translation>
    </message>
</context>
<context>
    <name>ReplayFaults</name>
    <message>
        <source>column %1, row %2</source>
        <translation>kolumna %1, wiersz %2</translation>
    </message>
    <message>
        <source>format version</source>
        <translation>wersja formatu</translation>
    </message>
    <message>
        <source>rules version</source>
        <translation>wersja zasad</translation>
    </message>
    <message>
        <source>flags</source>
        <translation>flagi</translation>
    </message>
    <message>
        <source>seed</source>
        <translation>ziarno</translation>
    </message>
    <message>
        <source>day</source>
        <translation>dzień</translation>
    </message>
    <message>
        <source>score</source>
        <translation>wynik</translation>
    </message>
    <message>
        <source>level</source>
        <translation>poziom</translation>
    </message>
    <message>
        <source>pieces left</source>
        <translation>pozostałe klocki</translation>
    </message>
    <message>
        <source>number of moves</source>
        <translation>liczba ruchów</translation>
    </message>
    <message>
        <source>moves</source>
        <translation>ruchy</translation>
    </message>
    <message>
        <source>"%1"</source>
        <translation>„%1”</translation>
    </message>
    <message>
        <source>byte 0x%1</source>
        <translation>bajt 0x%1</translation>
    </message>
    <message numerus="yes">
        <source>%n pieces left</source>
        <translation><numerusform>został %n klocek</numerusform><numerusform>zostały %n klocki</numerusform><numerusform>zostało %n klocków</numerusform></translation>
    </message>
    <message>
        <source>score %1, level %2, %3, game over</source>
        <translation>wynik %1, poziom %2, %3, koniec gry</translation>
    </message>
    <message>
        <source>score %1, level %2, %3, still in play</source>
        <translation>wynik %1, poziom %2, %3, gra wciąż trwa</translation>
    </message>
    <message>
        <source>the game was already over</source>
        <translation>gra już się skończyła</translation>
    </message>
    <message numerus="yes">
        <source>the piece cannot be turned %n quarter turns</source>
        <translation><numerusform>klocka nie można obrócić o %n ćwierć obrotu</numerusform><numerusform>klocka nie można obrócić o %n ćwierci obrotu</numerusform><numerusform>klocka nie można obrócić o %n ćwierci obrotu</numerusform></translation>
    </message>
    <message>
        <source>with its anchor on %1 the piece would lie off the board</source>
        <translation>z kotwicą na polu %1 klocek wystawałby poza planszę</translation>
    </message>
    <message>
        <source>%1 is taken by a stone</source>
        <translation>pole %1 zajmuje kamień</translation>
    </message>
    <message>
        <source>%1 is taken by a ball</source>
        <translation>pole %1 zajmuje kula</translation>
    </message>
    <message>
        <source>the piece cannot be placed there</source>
        <translation>klocka nie można tam położyć</translation>
    </message>
    <message numerus="yes">
        <source>%n moves are more than any game holds (%1)</source>
        <translation><numerusform>%n ruch to więcej, niż mieści jakakolwiek gra (%1)</numerusform><numerusform>%n ruchy to więcej, niż mieści jakakolwiek gra (%1)</numerusform><numerusform>%n ruchów to więcej, niż mieści jakakolwiek gra (%1)</numerusform></translation>
    </message>
    <message>
        <source>it ends before its %1</source>
        <translation>kończy się przed polem „%1”</translation>
    </message>
    <message>
        <source>its %1 is not written in its shortest form</source>
        <translation>pole „%1” nie jest zapisane w najkrótszej postaci</translation>
    </message>
    <message>
        <source>its %1 is too large</source>
        <translation>pole „%1” jest za duże</translation>
    </message>
    <message>
        <source>its flags hold bits this program does not know</source>
        <translation>jej flagi zawierają bity, których ten program nie zna</translation>
    </message>
    <message numerus="yes">
        <source>it says %n moves and holds %1</source>
        <translation><numerusform>podaje %n ruch, a zawiera %1</numerusform><numerusform>podaje %n ruchy, a zawiera %1</numerusform><numerusform>podaje %n ruchów, a zawiera %1</numerusform></translation>
    </message>
    <message>
        <source>it is longer than the replay of any game</source>
        <translation>jest dłuższa niż powtórka jakiejkolwiek gry</translation>
    </message>
    <message>
        <source>it is not a replay: a replay begins with "%1"</source>
        <translation>to nie jest powtórka: powtórka zaczyna się od „%1”</translation>
    </message>
    <message>
        <source>it is a replay of format version %1, and this program reads version %2</source>
        <translation>to powtórka w wersji formatu %1, a ten program czyta wersję %2</translation>
    </message>
    <message>
        <source>it holds %1, which no replay holds (digits and letters only)</source>
        <translation>zawiera %1, czego nie zawiera żadna powtórka (tylko cyfry i litery)</translation>
    </message>
    <message>
        <source>it is cut short or has characters too many</source>
        <translation>jest ucięta albo ma za dużo znaków</translation>
    </message>
    <message>
        <source>its check does not match: a character was typed wrong, lost or added</source>
        <translation>jej suma kontrolna się nie zgadza: jakiś znak wpisano błędnie, zgubiono lub dodano</translation>
    </message>
    <message>
        <source>it was played by rules version %1, and this program knows version %2</source>
        <translation>rozegrano ją według wersji zasad %1, a ten program zna wersję %2</translation>
    </message>
    <message>
        <source>its seed is not the daily seed of %1</source>
        <translation>jej ziarno nie jest ziarnem dnia %1</translation>
    </message>
    <message>
        <source>move %1: %2</source>
        <translation>ruch %1: %2</translation>
    </message>
    <message>
        <source>it claims %1, but its moves reach %2</source>
        <translation>podaje: %1, ale jej ruchy prowadzą do: %2</translation>
    </message>
    <message>
        <source>it is damaged: %1</source>
        <translation>jest uszkodzona: %1</translation>
    </message>
</context>
<context>
    <name>MusicMessages</name>
    <message>
        <source>Cannot play music: the synthesizer library "%1" is too old (it has no %2).</source>
        <translation>Nie można odtworzyć muzyki: biblioteka syntezatora „%1” jest za stara (brak w niej %2).</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer library "%1" is not installed (Debian package libfluidsynth3).</source>
        <translation>Nie można odtworzyć muzyki: biblioteka syntezatora „%1” nie jest zainstalowana (pakiet Debiana libfluidsynth3).</translation>
    </message>
    <message>
        <source>an event runs past the end of its track</source>
        <translation>zdarzenie wychodzi poza koniec swojej ścieżki</translation>
    </message>
    <message>
        <source>a status byte stands where a data byte belongs</source>
        <translation>bajt stanu stoi tam, gdzie powinien być bajt danych</translation>
    </message>
    <message>
        <source>a length or time is longer than four bytes</source>
        <translation>długość lub czas zajmuje więcej niż cztery bajty</translation>
    </message>
    <message>
        <source>a message runs past the end of its track</source>
        <translation>komunikat wychodzi poza koniec swojej ścieżki</translation>
    </message>
    <message>
        <source>a tempo change is not three bytes long</source>
        <translation>zmiana tempa nie ma trzech bajtów</translation>
    </message>
    <message>
        <source>a tempo change sets a tempo of 0</source>
        <translation>zmiana tempa ustawia tempo 0</translation>
    </message>
    <message>
        <source>the file has more events than the player takes</source>
        <translation>plik ma więcej zdarzeń, niż przyjmuje odtwarzacz</translation>
    </message>
    <message>
        <source>the music is too long for the player</source>
        <translation>muzyka jest za długa dla odtwarzacza</translation>
    </message>
    <message>
        <source>an event has no status</source>
        <translation>zdarzenie nie ma stanu</translation>
    </message>
    <message>
        <source>a track holds a message that has no place in a file</source>
        <translation>ścieżka zawiera komunikat, który nie ma miejsca w pliku</translation>
    </message>
    <message>
        <source>a track has no end-of-track mark</source>
        <translation>ścieżka nie ma znacznika końca</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>plik jest pusty</translation>
    </message>
    <message>
        <source>the file does not start like a MIDI file</source>
        <translation>plik nie zaczyna się jak plik MIDI</translation>
    </message>
    <message>
        <source>the file stops inside its header</source>
        <translation>plik kończy się w środku nagłówka</translation>
    </message>
    <message>
        <source>the file's header is too short</source>
        <translation>nagłówek pliku jest za krótki</translation>
    </message>
    <message>
        <source>the file is of an unknown MIDI format</source>
        <translation>plik ma nieznany format MIDI</translation>
    </message>
    <message>
        <source>the file counts time in SMPTE frames</source>
        <translation>plik liczy czas w klatkach SMPTE</translation>
    </message>
    <message>
        <source>the file's header gives no time division</source>
        <translation>nagłówek pliku nie podaje podziału czasu</translation>
    </message>
    <message>
        <source>the file's header gives a wrong number of tracks</source>
        <translation>nagłówek pliku podaje błędną liczbę ścieżek</translation>
    </message>
    <message>
        <source>the file has more tracks than the player takes</source>
        <translation>plik ma więcej ścieżek, niż przyjmuje odtwarzacz</translation>
    </message>
    <message>
        <source>the file stops before its last track</source>
        <translation>plik kończy się przed ostatnią ścieżką</translation>
    </message>
    <message>
        <source>the file stops inside a track</source>
        <translation>plik kończy się w środku ścieżki</translation>
    </message>
    <message>
        <source>it has %1 events within one second, more than the synthesizer keeps up with (%2)</source>
        <translation>ma %1 zdarzeń w ciągu sekundy, więcej, niż nadąży syntezator (%2)</translation>
    </message>
    <message>
        <source>Cannot play "%1": the file is in none of the music folders (%2).</source>
        <translation>Nie można odtworzyć „%1”: pliku nie ma w żadnym z folderów z muzyką (%2).</translation>
    </message>
    <message>
        <source>Cannot play "%1": %2.</source>
        <translation>Nie można odtworzyć „%1”: %2.</translation>
    </message>
    <message>
        <source>Cannot play: no music file was named.</source>
        <translation>Nie można odtworzyć: nie wskazano pliku z muzyką.</translation>
    </message>
    <message>
        <source>the file is missing</source>
        <translation>brak pliku</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>to nie jest plik</translation>
    </message>
    <message>
        <source>it is far too large to be a music track</source>
        <translation>jest o wiele za duży jak na utwór muzyczny</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>nie można odczytać pliku (%1)</translation>
    </message>
    <message>
        <source>the file is cut short (%1)</source>
        <translation>plik jest ucięty (%1)</translation>
    </message>
    <message>
        <source>it is not a MIDI music file</source>
        <translation>to nie jest plik muzyczny MIDI</translation>
    </message>
    <message>
        <source>the file is damaged (%1)</source>
        <translation>plik jest uszkodzony (%1)</translation>
    </message>
    <message>
        <source>the player cannot play it (%1)</source>
        <translation>odtwarzacz nie potrafi go odtworzyć (%1)</translation>
    </message>
    <message>
        <source>it holds no notes to play</source>
        <translation>nie zawiera żadnych nut do zagrania</translation>
    </message>
    <message>
        <source>it has no music to play (it lasts under half a second)</source>
        <translation>nie ma muzyki do zagrania (trwa krócej niż pół sekundy)</translation>
    </message>
    <message>
        <source>Cannot play: no music file is open.</source>
        <translation>Nie można odtworzyć: żaden plik z muzyką nie jest otwarty.</translation>
    </message>
    <message>
        <source>Cannot stop the music: no music file is open.</source>
        <translation>Nie można zatrzymać muzyki: żaden plik z muzyką nie jest otwarty.</translation>
    </message>
    <message>
        <source>Cannot play: the synthesizer could not take the track.</source>
        <translation>Nie można odtworzyć: syntezator nie przyjął utworu.</translation>
    </message>
    <message>
        <source>Cannot play music: no sound output could be opened. The computer may have no sound card, or another program may be holding it.</source>
        <translation>Nie można odtworzyć muzyki: nie udało się otworzyć żadnego wyjścia dźwięku. Komputer może nie mieć karty dźwiękowej albo zajmuje ją inny program.</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer could not be set up.</source>
        <translation>Nie można odtworzyć muzyki: nie udało się przygotować syntezatora.</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer could not be started.</source>
        <translation>Nie można odtworzyć muzyki: nie udało się uruchomić syntezatora.</translation>
    </message>
    <message>
        <source>Cannot play music: the General MIDI sound font "%1" is missing (Debian package timgm6mb-soundfont).</source>
        <translation>Nie można odtworzyć muzyki: brak banku brzmień General MIDI „%1” (pakiet Debiana timgm6mb-soundfont).</translation>
    </message>
    <message>
        <source>Cannot play music: the sound font "%1" could not be loaded.</source>
        <translation>Nie można odtworzyć muzyki: nie udało się wczytać banku brzmień „%1”.</translation>
    </message>
</context>
</TS>
