<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About Orbolith</source>
        <translation>Acerca de Orbolith</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>June 14th, 1999</source>
        <translation>14 de junio de 1999</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>AccessibleNames</name>
    <message>
        <source>I, a bar of four</source>
        <translation>I, una barra de cuatro</translation>
    </message>
    <message>
        <source>blue anchor ball at the left or top end</source>
        <translation>bola ancla azul en el extremo izquierdo o superior</translation>
    </message>
    <message>
        <source>O, a square of four</source>
        <translation>O, un cuadrado de cuatro</translation>
    </message>
    <message>
        <source>blue anchor ball at the top left</source>
        <translation>bola ancla azul arriba a la izquierda</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>blue anchor ball at the corner</source>
        <translation>bola ancla azul en la esquina</translation>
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
        <translation>bola ancla azul en el centro</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>blue anchor ball on the left of the upper pair</source>
        <translation>bola ancla azul a la izquierda de la pareja superior</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>blue anchor ball on the right of the upper pair</source>
        <translation>bola ancla azul a la derecha de la pareja superior</translation>
    </message>
    <message>
        <source>not turned</source>
        <translation>sin girar</translation>
    </message>
    <message>
        <source>a quarter turn clockwise</source>
        <translation>un cuarto de vuelta en sentido horario</translation>
    </message>
    <message>
        <source>a half turn</source>
        <translation>media vuelta</translation>
    </message>
    <message>
        <source>a quarter turn counter-clockwise</source>
        <translation>un cuarto de vuelta en sentido antihorario</translation>
    </message>
    <message>
        <source>, empty</source>
        <translation>, vacía</translation>
    </message>
    <message>
        <source>, red ball</source>
        <translation>, bola roja</translation>
    </message>
    <message>
        <source>, stone</source>
        <translation>, piedra</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Siguiente pieza</translation>
    </message>
    <message>
        <source>Next piece: %1, %2, %3</source>
        <translation>Siguiente pieza: %1, %2, %3</translation>
    </message>
    <message>
        <source>the piece does not fit here</source>
        <translation>la pieza no cabe aquí</translation>
    </message>
    <message>
        <source>the piece fits here</source>
        <translation>la pieza cabe aquí</translation>
    </message>
    <message numerus="yes">
        <source>the piece fits here and clears %n squares</source>
        <translation><numerusform>la pieza cabe aquí y despeja %n cuadrado</numerusform><numerusform>la pieza cabe aquí y despeja %n cuadrados</numerusform></translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Tablero</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Validation code</source>
        <translation>Código de validación</translation>
    </message>
    <message>
        <source>Messenger address</source>
        <translation>Dirección de mensajería</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Dirección de correo electrónico</translation>
    </message>
    <message>
        <source>Web page address</source>
        <translation>Dirección de la página web</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Nivel: %1</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Puntos: %1</translation>
    </message>
    <message>
        <source>Pieces left: %1</source>
        <translation>Piezas restantes: %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument '%1': the game takes no files</source>
        <translation>argumento inesperado «%1»: el juego no acepta archivos</translation>
    </message>
    <message>
        <source>option '%1' needs a value</source>
        <translation>la opción «%1» necesita un valor</translation>
    </message>
    <message>
        <source>unknown option '%1'</source>
        <translation>opción desconocida «%1»</translation>
    </message>
    <message>
        <source>option '%1' needs a replay's text or a file</source>
        <translation>la opción «%1» necesita el texto de una repetición o un archivo</translation>
    </message>
    <message>
        <source>option '%1' is given twice: the game shows one replay</source>
        <translation>la opción «%1» aparece dos veces: el juego muestra una sola repetición</translation>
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
        <translation>Uso: orbolith [OPCIÓN]...
El juego de ingenio Orbolith: coloca piezas de cuatro bolas de modo que llenen cuadrados de 3 x 3.

      --daily       juega el desafío diario de hoy: las mismas piezas para todos
      --replay R    inicia el juego y muestra encima una repetición: R es su texto
                    (ORB1-...) o un archivo que lo contiene (.orbolith-replay)
  -h, --help        muestra esta ayuda y sale
  -v, --version     muestra la versión y sale

Las opciones propias del kit de ventanas (-platform, -display, -style, -session y
similares) se le pasan a él. El juego necesita una sesión de escritorio: una pantalla
X11 (DISPLAY) o una de Wayland (WAYLAND_DISPLAY). Véase orbolith(6).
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
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Puntos:</translation>
    </message>
    <message>
        <source>Pieces Left:</source>
        <translation>Piezas restantes:</translation>
    </message>
    <message>
        <source>Highlight Code, Control-C to copy.  Then Control-V to paste in message.</source>
        <translation>Selecciona el código, Ctrl+C para copiar. Luego Ctrl+V para pegarlo en el mensaje.</translation>
    </message>
    <message>
        <source>If you wish to be listed among the all-time world leaders on the official </source>
        <translation>Si quieres figurar entre los mejores de todos los tiempos en la página </translation>
    </message>
    <message>
        <source>Orbolith web page, copy the Validation Code above and send it to:</source>
        <translation>web oficial de Orbolith, copia el código de validación de arriba y envíalo a:</translation>
    </message>
    <message>
        <source>Official Orbolith web page located at:</source>
        <translation>La página web oficial de Orbolith está en:</translation>
    </message>
    <message>
        <source>or</source>
        <translation>o</translation>
    </message>
    <message>
        <source>00 - No music (I'm at work!)</source>
        <translation>00 - Sin música (¡estoy en el trabajo!)</translation>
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
        <translation>21 - Música propia 1</translation>
    </message>
    <message>
        <source>22 - User Music 2</source>
        <translation>22 - Música propia 2</translation>
    </message>
    <message>
        <source>23 - User Music 3</source>
        <translation>23 - Música propia 3</translation>
    </message>
    <message>
        <source>24 - User Music 4</source>
        <translation>24 - Música propia 4</translation>
    </message>
    <message>
        <source>25 - User Music 5</source>
        <translation>25 - Música propia 5</translation>
    </message>
    <message>
        <source>Orbolith %1</source>
        <translation>Orbolith %1</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Juego</translation>
    </message>
    <message>
        <source>&amp;New Game    F2</source>
        <translation>&amp;Nueva partida    F2</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Iniciar sesión</translation>
    </message>
    <message>
        <source>View &amp;High Scores</source>
        <translation>Ver &amp;récords</translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation>&amp;Estadísticas...</translation>
    </message>
    <message>
        <source>Show &amp;Where It Lands</source>
        <translation>&amp;Mostrar dónde cae</translation>
    </message>
    <message>
        <source>High &amp;Contrast</source>
        <translation>&amp;Alto contraste</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;How To Play</source>
        <translation>&amp;Cómo se juega</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>&amp;Music</source>
        <translation>&amp;Música</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>Zoom &amp;In	Ctrl++</source>
        <translation>&amp;Acercar	Ctrl++</translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation>Ale&amp;jar	Ctrl+-</translation>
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
        <translation>Idi&amp;oma</translation>
    </message>
    <message>
        <source>&amp;System language</source>
        <translation>Idioma del &amp;sistema</translation>
    </message>
    <message>
        <source>&amp;Daily Challenge</source>
        <translation>&amp;Desafío diario</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>Copiar la repe&amp;tición</translation>
    </message>
    <message>
        <source>Sa&amp;ve Replay As…</source>
        <translation>&amp;Guardar la repetición como…</translation>
    </message>
    <message>
        <source>Send Game &amp;to the Ranking</source>
        <translation>Enviar la partida a la c&amp;lasificación</translation>
    </message>
    <message>
        <source>&amp;Open Replay...</source>
        <translation>A&amp;brir repetición...</translation>
    </message>
    <message>
        <source>Watch Replay from Clip&amp;board</source>
        <translation>Ver la repetición del &amp;portapapeles</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Cannot find the help file "%1".</source>
        <translation>No se encuentra el archivo de ayuda «%1».</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>HighScoreWindow</name>
    <message>
        <source>Best Game:</source>
        <translation>Mejor partida:</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Top 10</source>
        <translation>Top 10</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>L</source>
        <translation>N</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>If you wish to be listed among the all-time world leaders on the</source>
        <translation>Si quieres figurar entre los mejores de todos los tiempos en la</translation>
    </message>
    <message>
        <source> official Orbolith web page, send your Validation Code to:</source>
        <translation>página oficial de Orbolith, envía tu código de validación a:</translation>
    </message>
    <message>
        <source>or</source>
        <translation>o</translation>
    </message>
    <message>
        <source>Hit the "Copy Code to Clipboard" button and then hit Control-V to paste it in a message.</source>
        <translation>Pulsa «Copiar código» y luego Ctrl+V para pegarlo en un mensaje.</translation>
    </message>
    <message>
        <source>Official Orbolith web page located at:</source>
        <translation>La página web oficial de Orbolith está en:</translation>
    </message>
    <message>
        <source>Copy Code to Clipboard</source>
        <translation>Copiar código</translation>
    </message>
    <message>
        <source>Orbolith - High Scores</source>
        <translation>Orbolith – Récords</translation>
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
        <translation>No se pudo abrir ningún navegador web. Copia esta dirección, que lleva tu código de validación, en tu navegador para llegar al formulario de la clasificación:</translation>
    </message>
    <message>
        <source>&amp;Copy Address</source>
        <translation>&amp;Copiar dirección</translation>
    </message>
    <message>
        <source>Send Code in Web Browser</source>
        <translation>Enviar el código en el navegador</translation>
    </message>
    <message>
        <source>No web browser could be opened. Copy this address, with your game's replay in it, into your browser to reach the ranking's form, or copy the replay below and paste it into the form:</source>
        <translation>No se pudo abrir ningún navegador web. Copia esta dirección, que lleva la repetición de tu partida, en tu navegador para llegar al formulario de la clasificación, o copia la repetición de abajo y pégala en el formulario:</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>Copiar la &amp;repetición</translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>The start (Home)</source>
        <translation>Al principio (Inicio)</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>A move back (Left)</source>
        <translation>Un movimiento atrás (Izquierda)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Play or pause (Space)</source>
        <translation>Reproducir o pausar (Espacio)</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>A move forward (Right)</source>
        <translation>Un movimiento adelante (Derecha)</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>The end (End)</source>
        <translation>Al final (Fin)</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Velocidad:</translation>
    </message>
    <message>
        <source>%1×</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Replay of the daily game of %1</source>
        <translation>Repetición del desafío diario del %1</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Repetición</translation>
    </message>
    <message>
        <source>Game over at level %1 with a score of %2.</source>
        <translation>Partida terminada en el nivel %1 con %2 puntos.</translation>
    </message>
    <message numerus="yes">
        <source>In play at level %1 with a score of %2, %n pieces left.</source>
        <translation><numerusform>En juego en el nivel %1 con %2 puntos, queda %n pieza.</numerusform><numerusform>En juego en el nivel %1 con %2 puntos, quedan %n piezas.</numerusform></translation>
    </message>
    <message>
        <source>Move %1 of %2</source>
        <translation>Movimiento %1 de %2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>&amp;Profile:</source>
        <translation>&amp;Perfil:</translation>
    </message>
    <message>
        <source>Games played</source>
        <translation>Partidas jugadas</translation>
    </message>
    <message>
        <source>Best score</source>
        <translation>Mejor puntuación</translation>
    </message>
    <message>
        <source>Average score</source>
        <translation>Puntuación media</translation>
    </message>
    <message>
        <source>Median score</source>
        <translation>Puntuación mediana</translation>
    </message>
    <message>
        <source>Highest level reached</source>
        <translation>Nivel más alto alcanzado</translation>
    </message>
    <message numerus="yes">
        <source>%n stored games could not be read and are left out.</source>
        <translation><numerusform>%n partida guardada no se pudo leer y se deja fuera.</numerusform><numerusform>%n partidas guardadas no se pudieron leer y se dejan fuera.</numerusform></translation>
    </message>
    <message>
        <source>&amp;Games</source>
        <translation>Parti&amp;das</translation>
    </message>
    <message>
        <source>&amp;Watch</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>Copiar la &amp;repetición</translation>
    </message>
    <message>
        <source>Send Game to the &amp;Ranking</source>
        <translation>Enviar la partida a la c&amp;lasificación</translation>
    </message>
</context>
<context>
    <name>StoreMessages</name>
    <message>
        <source>Nothing could be read from it any more, so the game starts afresh with a new file.</source>
        <translation>Ya no se pudo leer nada de él, así que el juego empieza de nuevo con un archivo nuevo.</translation>
    </message>
    <message>
        <source>A new file has taken its place with what could still be read from the old one: %1 (names, scores and settings) and %2 of the history.</source>
        <translation>Un archivo nuevo ha ocupado su lugar con lo que aún se pudo leer del antiguo: %1 (nombres, puntuaciones y ajustes) y %2 del historial.</translation>
    </message>
    <message numerus="yes">
        <source>%n values</source>
        <translation><numerusform>%n valor</numerusform><numerusform>%n valores</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n games</source>
        <translation><numerusform>%n partida</numerusform><numerusform>%n partidas</numerusform></translation>
    </message>
    <message>
        <source>The top ten, lost with the damage, were rebuilt from that history.</source>
        <translation>Los diez mejores, perdidos con el daño, se reconstruyeron a partir de ese historial.</translation>
    </message>
    <message numerus="yes">
        <source>The top ten and the best games of %n players, lost with the damage, were rebuilt from that history.</source>
        <translation><numerusform>Los diez mejores y la mejor partida de %n jugador, perdidos con el daño, se reconstruyeron a partir de ese historial.</numerusform><numerusform>Los diez mejores y las mejores partidas de %n jugadores, perdidos con el daño, se reconstruyeron a partir de ese historial.</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>The best games of %n players, lost with the damage, were rebuilt from that history.</source>
        <translation><numerusform>La mejor partida de %n jugador, perdida con el daño, se reconstruyó a partir de ese historial.</numerusform><numerusform>Las mejores partidas de %n jugadores, perdidas con el daño, se reconstruyeron a partir de ese historial.</numerusform></translation>
    </message>
    <message>
        <source>Orbolith's settings file %1 was damaged. It is kept unchanged as %2.

%3</source>
        <translation>El archivo de ajustes de Orbolith %1 estaba dañado. Se conserva sin cambios como %2.

%3</translation>
    </message>
    <message>
        <source>Orbolith cannot use its settings file %1:
%2

You can play on with the names and scores read so far, but new results, names and settings will not be kept until the file can be used again.</source>
        <translation>Orbolith no puede usar su archivo de ajustes %1:
%2

Puedes seguir jugando con los nombres y las puntuaciones leídos hasta ahora, pero los nuevos resultados, nombres y ajustes no se guardarán hasta que el archivo se pueda volver a usar.</translation>
    </message>
    <message>
        <source>A finished game could not be added to the history of games in Orbolith's settings file %1: its table "games" was not made by the game, or refuses new games (%2).

Your results are still kept in the high scores, but the statistics leave out the games that end until that table is removed or renamed.</source>
        <translation>No se pudo añadir una partida terminada al historial de partidas del archivo de ajustes de Orbolith %1: su tabla «games» no la creó el juego, o rechaza partidas nuevas (%2).

Tus resultados siguen guardados en los récords, pero las estadísticas dejan fuera las partidas que terminen hasta que esa tabla se elimine o se renombre.</translation>
    </message>
    <message>
        <source>Your latest result is not saved yet: another program is using the settings file %1.

The game keeps trying while you play on, and saves it as soon as that program lets go of the file. Until then the window's title says that a result is waiting.</source>
        <translation>Tu último resultado aún no está guardado: otro programa está usando el archivo de ajustes %1.

El juego lo sigue intentando mientras juegas, y lo guarda en cuanto ese programa suelte el archivo. Hasta entonces, el título de la ventana indica que hay un resultado esperando.</translation>
    </message>
</context>
<context>
    <name>orbolith::GameListModel</name>
    <message>
        <source>%1, ranked</source>
        <translation>%1, puntuable</translation>
    </message>
    <message>
        <source>%1, practice</source>
        <translation>%1, práctica</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>guardada</translation>
    </message>
    <message>
        <source>no replay</source>
        <translation>sin repetición</translation>
    </message>
    <message>
        <source>Ended (UTC)</source>
        <translation>Terminada (UTC)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Daily challenge</source>
        <translation>Desafío diario</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Repetición</translation>
    </message>
</context>
<context>
    <name>orbolith::GameSession</name>
    <message>
        <source>The game %1 left unfinished could not be read, so a new game begins.</source>
        <translation>No se pudo leer la partida que %1 dejó sin terminar, así que empieza una nueva.</translation>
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
        <translation>No quedan movimientos posibles.</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Fin de la partida</translation>
    </message>
    <message>
        <source>Orbolith %1 (%2)</source>
        <translation>Orbolith %1 (%2)</translation>
    </message>
    <message>
        <source> - a result is waiting to be saved</source>
        <translation> – un resultado espera a guardarse</translation>
    </message>
    <message>
        <source> – Daily Challenge %1</source>
        <translation> – Desafío diario %1</translation>
    </message>
    <message>
        <source>This game was resumed from a save that kept no replay of it, so it has none.</source>
        <translation>Esta partida se reanudó desde una partida guardada que no conservaba su repetición, así que no tiene ninguna.</translation>
    </message>
    <message>
        <source>daily-%1</source>
        <translation>desafio-diario-%1</translation>
    </message>
    <message>
        <source>game</source>
        <translation>partida</translation>
    </message>
    <message>
        <source>Save Replay As</source>
        <translation>Guardar la repetición como</translation>
    </message>
    <message>
        <source>Orbolith replays (*.orbolith-replay)</source>
        <translation>Repeticiones de Orbolith (*.orbolith-replay)</translation>
    </message>
    <message>
        <source>The replay could not be saved to %1: %2</source>
        <translation>No se pudo guardar la repetición en %1: %2</translation>
    </message>
    <message>
        <source>This replay cannot be watched: %1.</source>
        <translation>Esta repetición no se puede ver: %1.</translation>
    </message>
    <message>
        <source>The replay file %1 cannot be read: %2.</source>
        <translation>No se puede leer el archivo de repetición %1: %2.</translation>
    </message>
    <message>
        <source>The file %1 is too large to hold a replay.</source>
        <translation>El archivo %1 es demasiado grande para contener una repetición.</translation>
    </message>
    <message>
        <source>The replay in %1 cannot be watched: %2.</source>
        <translation>La repetición de %1 no se puede ver: %2.</translation>
    </message>
    <message>
        <source>Open Replay</source>
        <translation>Abrir repetición</translation>
    </message>
    <message>
        <source>Orbolith replays (*.orbolith-replay);;All files (*)</source>
        <translation>Repeticiones de Orbolith (*.orbolith-replay);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>The clipboard holds no replay that can be watched: %1.</source>
        <translation>El portapapeles no contiene ninguna repetición que se pueda ver: %1.</translation>
    </message>
</context>
<context>
    <name>orbolith::HighScoreWindow</name>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>The code is on the clipboard.</source>
        <translation>El código está en el portapapeles.</translation>
    </message>
    <message>
        <source>You must enter at least one character for a user's name</source>
        <translation>El nombre de un jugador debe tener al menos un carácter</translation>
    </message>
    <message>
        <source>Blank Name</source>
        <translation>Nombre vacío</translation>
    </message>
</context>
<context>
    <name>orbolith::ScoreChart</name>
    <message>
        <source>Games in the order played</source>
        <translation>Partidas en el orden jugado</translation>
    </message>
    <message>
        <source>Games in the order played, %1</source>
        <translation>Partidas en el orden jugado, %1</translation>
    </message>
    <message>
        <source>Games in the order played, %1 to %2</source>
        <translation>Partidas en el orden jugado, del %1 al %2</translation>
    </message>
    <message>
        <source>Each game's score</source>
        <translation>Puntos de cada partida</translation>
    </message>
    <message>
        <source>Best score so far</source>
        <translation>Mejor puntuación hasta entonces</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
    </message>
</context>
<context>
    <name>orbolith::StatisticsWindow</name>
    <message>
        <source>Scores in the order played, with the best so far</source>
        <translation>Puntuaciones en el orden jugado, con la mejor hasta entonces</translation>
    </message>
    <message>
        <source>%1 has not finished a game yet.</source>
        <translation>%1 aún no ha terminado ninguna partida.</translation>
    </message>
    <message>
        <source>Finished games, newest first</source>
        <translation>Partidas terminadas, la más reciente primero</translation>
    </message>
    <message>
        <source>This game has no replay.</source>
        <translation>Esta partida no tiene repetición.</translation>
    </message>
</context>
<context>
    <name>ReplayFaults</name>
    <message>
        <source>column %1, row %2</source>
        <translation>columna %1, fila %2</translation>
    </message>
    <message>
        <source>format version</source>
        <translation>versión del formato</translation>
    </message>
    <message>
        <source>rules version</source>
        <translation>versión de las reglas</translation>
    </message>
    <message>
        <source>flags</source>
        <translation>indicadores</translation>
    </message>
    <message>
        <source>seed</source>
        <translation>semilla</translation>
    </message>
    <message>
        <source>day</source>
        <translation>día</translation>
    </message>
    <message>
        <source>score</source>
        <translation>puntuación</translation>
    </message>
    <message>
        <source>level</source>
        <translation>nivel</translation>
    </message>
    <message>
        <source>pieces left</source>
        <translation>piezas restantes</translation>
    </message>
    <message>
        <source>number of moves</source>
        <translation>número de movimientos</translation>
    </message>
    <message>
        <source>moves</source>
        <translation>movimientos</translation>
    </message>
    <message>
        <source>"%1"</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>byte 0x%1</source>
        <translation>el byte 0x%1</translation>
    </message>
    <message numerus="yes">
        <source>%n pieces left</source>
        <translation><numerusform>queda %n pieza</numerusform><numerusform>quedan %n piezas</numerusform></translation>
    </message>
    <message>
        <source>score %1, level %2, %3, game over</source>
        <translation>%1 puntos, nivel %2, %3, partida terminada</translation>
    </message>
    <message>
        <source>score %1, level %2, %3, still in play</source>
        <translation>%1 puntos, nivel %2, %3, aún en juego</translation>
    </message>
    <message>
        <source>the game was already over</source>
        <translation>la partida ya había terminado</translation>
    </message>
    <message numerus="yes">
        <source>the piece cannot be turned %n quarter turns</source>
        <translation><numerusform>la pieza no se puede girar %n cuarto de vuelta</numerusform><numerusform>la pieza no se puede girar %n cuartos de vuelta</numerusform></translation>
    </message>
    <message>
        <source>with its anchor on %1 the piece would lie off the board</source>
        <translation>con el ancla en %1 la pieza quedaría fuera del tablero</translation>
    </message>
    <message>
        <source>%1 is taken by a stone</source>
        <translation>%1 está ocupada por una piedra</translation>
    </message>
    <message>
        <source>%1 is taken by a ball</source>
        <translation>%1 está ocupada por una bola</translation>
    </message>
    <message>
        <source>the piece cannot be placed there</source>
        <translation>la pieza no se puede colocar ahí</translation>
    </message>
    <message numerus="yes">
        <source>%n moves are more than any game holds (%1)</source>
        <translation><numerusform>%n movimiento es más de lo que cabe en una partida (%1)</numerusform><numerusform>%n movimientos son más de los que caben en una partida (%1)</numerusform></translation>
    </message>
    <message>
        <source>it ends before its %1</source>
        <translation>termina antes del campo «%1»</translation>
    </message>
    <message>
        <source>its %1 is not written in its shortest form</source>
        <translation>el campo «%1» no está escrito en su forma más corta</translation>
    </message>
    <message>
        <source>its %1 is too large</source>
        <translation>el campo «%1» es demasiado grande</translation>
    </message>
    <message>
        <source>its flags hold bits this program does not know</source>
        <translation>sus indicadores tienen bits que este programa no conoce</translation>
    </message>
    <message numerus="yes">
        <source>it says %n moves and holds %1</source>
        <translation><numerusform>dice tener %n movimiento y contiene %1</numerusform><numerusform>dice tener %n movimientos y contiene %1</numerusform></translation>
    </message>
    <message>
        <source>it is longer than the replay of any game</source>
        <translation>es más larga que la repetición de cualquier partida</translation>
    </message>
    <message>
        <source>it is not a replay: a replay begins with "%1"</source>
        <translation>no es una repetición: una repetición empieza por «%1»</translation>
    </message>
    <message>
        <source>it is a replay of format version %1, and this program reads version %2</source>
        <translation>es una repetición con la versión de formato %1, y este programa lee la versión %2</translation>
    </message>
    <message>
        <source>it holds %1, which no replay holds (digits and letters only)</source>
        <translation>contiene %1, que ninguna repetición contiene (solo cifras y letras)</translation>
    </message>
    <message>
        <source>it is cut short or has characters too many</source>
        <translation>está cortada o le sobran caracteres</translation>
    </message>
    <message>
        <source>its check does not match: a character was typed wrong, lost or added</source>
        <translation>su comprobación no coincide: un carácter se escribió mal, se perdió o se añadió</translation>
    </message>
    <message>
        <source>it was played by rules version %1, and this program knows version %2</source>
        <translation>se jugó con la versión de reglas %1, y este programa conoce la versión %2</translation>
    </message>
    <message>
        <source>its seed is not the daily seed of %1</source>
        <translation>su semilla no es la semilla diaria del %1</translation>
    </message>
    <message>
        <source>move %1: %2</source>
        <translation>movimiento %1: %2</translation>
    </message>
    <message>
        <source>it claims %1, but its moves reach %2</source>
        <translation>afirma: %1, pero sus movimientos llegan a: %2</translation>
    </message>
    <message>
        <source>it is damaged: %1</source>
        <translation>está dañada: %1</translation>
    </message>
</context>
<context>
    <name>MusicMessages</name>
    <message>
        <source>Cannot play music: the synthesizer library "%1" is too old (it has no %2).</source>
        <translation>No se puede reproducir música: la biblioteca del sintetizador «%1» es demasiado antigua (le falta %2).</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer library "%1" is not installed (Debian package libfluidsynth3).</source>
        <translation>No se puede reproducir música: la biblioteca del sintetizador «%1» no está instalada (paquete de Debian libfluidsynth3).</translation>
    </message>
    <message>
        <source>an event runs past the end of its track</source>
        <translation>un evento sobrepasa el final de su pista</translation>
    </message>
    <message>
        <source>a status byte stands where a data byte belongs</source>
        <translation>hay un byte de estado donde corresponde un byte de datos</translation>
    </message>
    <message>
        <source>a length or time is longer than four bytes</source>
        <translation>una longitud o un tiempo ocupa más de cuatro bytes</translation>
    </message>
    <message>
        <source>a message runs past the end of its track</source>
        <translation>un mensaje sobrepasa el final de su pista</translation>
    </message>
    <message>
        <source>a tempo change is not three bytes long</source>
        <translation>un cambio de tempo no ocupa tres bytes</translation>
    </message>
    <message>
        <source>a tempo change sets a tempo of 0</source>
        <translation>un cambio de tempo fija un tempo de 0</translation>
    </message>
    <message>
        <source>the file has more events than the player takes</source>
        <translation>el archivo tiene más eventos de los que admite el reproductor</translation>
    </message>
    <message>
        <source>the music is too long for the player</source>
        <translation>la música es demasiado larga para el reproductor</translation>
    </message>
    <message>
        <source>an event has no status</source>
        <translation>un evento no tiene estado</translation>
    </message>
    <message>
        <source>a track holds a message that has no place in a file</source>
        <translation>una pista contiene un mensaje que no tiene cabida en un archivo</translation>
    </message>
    <message>
        <source>a track has no end-of-track mark</source>
        <translation>una pista no tiene marca de fin de pista</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>el archivo está vacío</translation>
    </message>
    <message>
        <source>the file does not start like a MIDI file</source>
        <translation>el archivo no empieza como un archivo MIDI</translation>
    </message>
    <message>
        <source>the file stops inside its header</source>
        <translation>el archivo termina dentro de su cabecera</translation>
    </message>
    <message>
        <source>the file's header is too short</source>
        <translation>la cabecera del archivo es demasiado corta</translation>
    </message>
    <message>
        <source>the file is of an unknown MIDI format</source>
        <translation>el archivo tiene un formato MIDI desconocido</translation>
    </message>
    <message>
        <source>the file counts time in SMPTE frames</source>
        <translation>el archivo cuenta el tiempo en fotogramas SMPTE</translation>
    </message>
    <message>
        <source>the file's header gives no time division</source>
        <translation>la cabecera del archivo no da división de tiempo</translation>
    </message>
    <message>
        <source>the file's header gives a wrong number of tracks</source>
        <translation>la cabecera del archivo da un número de pistas erróneo</translation>
    </message>
    <message>
        <source>the file has more tracks than the player takes</source>
        <translation>el archivo tiene más pistas de las que admite el reproductor</translation>
    </message>
    <message>
        <source>the file stops before its last track</source>
        <translation>el archivo termina antes de su última pista</translation>
    </message>
    <message>
        <source>the file stops inside a track</source>
        <translation>el archivo termina dentro de una pista</translation>
    </message>
    <message>
        <source>it has %1 events within one second, more than the synthesizer keeps up with (%2)</source>
        <translation>tiene %1 eventos en un segundo, más de los que el sintetizador puede seguir (%2)</translation>
    </message>
    <message>
        <source>Cannot play "%1": the file is in none of the music folders (%2).</source>
        <translation>No se puede reproducir «%1»: el archivo no está en ninguna de las carpetas de música (%2).</translation>
    </message>
    <message>
        <source>Cannot play "%1": %2.</source>
        <translation>No se puede reproducir «%1»: %2.</translation>
    </message>
    <message>
        <source>Cannot play: no music file was named.</source>
        <translation>No se puede reproducir: no se indicó ningún archivo de música.</translation>
    </message>
    <message>
        <source>the file is missing</source>
        <translation>falta el archivo</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>no es un archivo</translation>
    </message>
    <message>
        <source>it is far too large to be a music track</source>
        <translation>es demasiado grande para ser una pista de música</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>no se puede leer el archivo (%1)</translation>
    </message>
    <message>
        <source>the file is cut short (%1)</source>
        <translation>el archivo está cortado (%1)</translation>
    </message>
    <message>
        <source>it is not a MIDI music file</source>
        <translation>no es un archivo de música MIDI</translation>
    </message>
    <message>
        <source>the file is damaged (%1)</source>
        <translation>el archivo está dañado (%1)</translation>
    </message>
    <message>
        <source>the player cannot play it (%1)</source>
        <translation>el reproductor no puede reproducirlo (%1)</translation>
    </message>
    <message>
        <source>it holds no notes to play</source>
        <translation>no contiene notas que tocar</translation>
    </message>
    <message>
        <source>it has no music to play (it lasts under half a second)</source>
        <translation>no tiene música que tocar (dura menos de medio segundo)</translation>
    </message>
    <message>
        <source>Cannot play: no music file is open.</source>
        <translation>No se puede reproducir: no hay ningún archivo de música abierto.</translation>
    </message>
    <message>
        <source>Cannot stop the music: no music file is open.</source>
        <translation>No se puede detener la música: no hay ningún archivo de música abierto.</translation>
    </message>
    <message>
        <source>Cannot play: the synthesizer could not take the track.</source>
        <translation>No se puede reproducir: el sintetizador no pudo tomar la pista.</translation>
    </message>
    <message>
        <source>Cannot play music: no sound output could be opened. The computer may have no sound card, or another program may be holding it.</source>
        <translation>No se puede reproducir música: no se pudo abrir ninguna salida de sonido. Puede que el ordenador no tenga tarjeta de sonido o que otro programa la esté usando.</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer could not be set up.</source>
        <translation>No se puede reproducir música: no se pudo configurar el sintetizador.</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer could not be started.</source>
        <translation>No se puede reproducir música: no se pudo iniciar el sintetizador.</translation>
    </message>
    <message>
        <source>Cannot play music: the General MIDI sound font "%1" is missing (Debian package timgm6mb-soundfont).</source>
        <translation>No se puede reproducir música: falta la fuente de sonido General MIDI «%1» (paquete de Debian timgm6mb-soundfont).</translation>
    </message>
    <message>
        <source>Cannot play music: the sound font "%1" could not be loaded.</source>
        <translation>No se puede reproducir música: no se pudo cargar la fuente de sonido «%1».</translation>
    </message>
</context>
</TS>
