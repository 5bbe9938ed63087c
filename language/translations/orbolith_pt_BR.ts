<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About Orbolith</source>
        <translation>Sobre o Orbolith</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <source>June 14th, 1999</source>
        <translation>14 de junho de 1999</translation>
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
        <translation>I, uma barra de quatro</translation>
    </message>
    <message>
        <source>blue anchor ball at the left or top end</source>
        <translation>bola-âncora azul na ponta esquerda ou de cima</translation>
    </message>
    <message>
        <source>O, a square of four</source>
        <translation>O, um quadrado de quatro</translation>
    </message>
    <message>
        <source>blue anchor ball at the top left</source>
        <translation>bola-âncora azul no alto à esquerda</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>blue anchor ball at the corner</source>
        <translation>bola-âncora azul no canto</translation>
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
        <translation>bola-âncora azul no meio</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>blue anchor ball on the left of the upper pair</source>
        <translation>bola-âncora azul à esquerda do par de cima</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>blue anchor ball on the right of the upper pair</source>
        <translation>bola-âncora azul à direita do par de cima</translation>
    </message>
    <message>
        <source>not turned</source>
        <translation>sem giro</translation>
    </message>
    <message>
        <source>a quarter turn clockwise</source>
        <translation>um quarto de volta no sentido horário</translation>
    </message>
    <message>
        <source>a half turn</source>
        <translation>meia volta</translation>
    </message>
    <message>
        <source>a quarter turn counter-clockwise</source>
        <translation>um quarto de volta no sentido anti-horário</translation>
    </message>
    <message>
        <source>, empty</source>
        <translation>, vazia</translation>
    </message>
    <message>
        <source>, red ball</source>
        <translation>, bola vermelha</translation>
    </message>
    <message>
        <source>, stone</source>
        <translation>, pedra</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Próxima peça</translation>
    </message>
    <message>
        <source>Next piece: %1, %2, %3</source>
        <translation>Próxima peça: %1, %2, %3</translation>
    </message>
    <message>
        <source>the piece does not fit here</source>
        <translation>a peça não cabe aqui</translation>
    </message>
    <message>
        <source>the piece fits here</source>
        <translation>a peça cabe aqui</translation>
    </message>
    <message numerus="yes">
        <source>the piece fits here and clears %n squares</source>
        <translation><numerusform>a peça cabe aqui e limpa %n quadrado</numerusform><numerusform>a peça cabe aqui e limpa %n quadrados</numerusform></translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Tabuleiro</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Situação</translation>
    </message>
    <message>
        <source>Validation code</source>
        <translation>Código de validação</translation>
    </message>
    <message>
        <source>Messenger address</source>
        <translation>Endereço do mensageiro</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Endereço de e-mail</translation>
    </message>
    <message>
        <source>Web page address</source>
        <translation>Endereço da página web</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Nível: %1</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Pontos: %1</translation>
    </message>
    <message>
        <source>Pieces left: %1</source>
        <translation>Peças restantes: %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument '%1': the game takes no files</source>
        <translation>argumento inesperado “%1”: o jogo não recebe arquivos</translation>
    </message>
    <message>
        <source>option '%1' needs a value</source>
        <translation>a opção “%1” precisa de um valor</translation>
    </message>
    <message>
        <source>unknown option '%1'</source>
        <translation>opção desconhecida “%1”</translation>
    </message>
    <message>
        <source>option '%1' needs a replay's text or a file</source>
        <translation>a opção “%1” precisa do texto de um replay ou de um arquivo</translation>
    </message>
    <message>
        <source>option '%1' is given twice: the game shows one replay</source>
        <translation>a opção “%1” foi dada duas vezes: o jogo mostra um só replay</translation>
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
        <translation>Uso: orbolith [OPÇÃO]...
O jogo de raciocínio Orbolith: coloque peças de quatro bolas de modo que preencham quadrados de 3 x 3.

      --daily       joga o desafio diário de hoje: as mesmas peças para todos
      --replay R    inicia o jogo e mostra um replay sobre ele: R é o seu texto
                    (ORB1-...) ou um arquivo que o contém (.orbolith-replay)
  -h, --help        mostra esta ajuda e sai
  -v, --version     mostra a versão e sai

As opções próprias do kit de janelas (-platform, -display, -style, -session e
semelhantes) são repassadas a ele. O jogo precisa de uma sessão de desktop: uma tela
X11 (DISPLAY) ou Wayland (WAYLAND_DISPLAY). Veja orbolith(6).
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
        <translation>Nível</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Pontos:</translation>
    </message>
    <message>
        <source>Pieces Left:</source>
        <translation>Peças restantes:</translation>
    </message>
    <message>
        <source>Highlight Code, Control-C to copy.  Then Control-V to paste in message.</source>
        <translation>Selecione o código, Ctrl+C para copiar. Depois Ctrl+V para colar na mensagem.</translation>
    </message>
    <message>
        <source>If you wish to be listed among the all-time world leaders on the official </source>
        <translation>Para entrar na lista dos melhores de todos os tempos na página </translation>
    </message>
    <message>
        <source>Orbolith web page, copy the Validation Code above and send it to:</source>
        <translation>oficial do Orbolith, copie o código de validação acima e envie-o para:</translation>
    </message>
    <message>
        <source>Official Orbolith web page located at:</source>
        <translation>A página oficial do Orbolith fica em:</translation>
    </message>
    <message>
        <source>or</source>
        <translation>ou</translation>
    </message>
    <message>
        <source>00 - No music (I'm at work!)</source>
        <translation>00 - Sem música (estou no trabalho!)</translation>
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
        <translation>21 - Música própria 1</translation>
    </message>
    <message>
        <source>22 - User Music 2</source>
        <translation>22 - Música própria 2</translation>
    </message>
    <message>
        <source>23 - User Music 3</source>
        <translation>23 - Música própria 3</translation>
    </message>
    <message>
        <source>24 - User Music 4</source>
        <translation>24 - Música própria 4</translation>
    </message>
    <message>
        <source>25 - User Music 5</source>
        <translation>25 - Música própria 5</translation>
    </message>
    <message>
        <source>Orbolith %1</source>
        <translation>Orbolith %1</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Jogo</translation>
    </message>
    <message>
        <source>&amp;New Game    F2</source>
        <translation>&amp;Novo jogo    F2</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Entrar</translation>
    </message>
    <message>
        <source>View &amp;High Scores</source>
        <translation>Ver &amp;recordes</translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation>Es&amp;tatísticas...</translation>
    </message>
    <message>
        <source>Show &amp;Where It Lands</source>
        <translation>&amp;Mostrar onde a peça cai</translation>
    </message>
    <message>
        <source>High &amp;Contrast</source>
        <translation>Alto &amp;contraste</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>&amp;How To Play</source>
        <translation>&amp;Como jogar</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Sobre</translation>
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
        <translation>&amp;Ampliar	Ctrl++</translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation>&amp;Reduzir	Ctrl+-</translation>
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
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>&amp;System language</source>
        <translation>Idioma do &amp;sistema</translation>
    </message>
    <message>
        <source>&amp;Daily Challenge</source>
        <translation>&amp;Desafio diário</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>Copiar o re&amp;play</translation>
    </message>
    <message>
        <source>Sa&amp;ve Replay As…</source>
        <translation>Salv&amp;ar o replay como…</translation>
    </message>
    <message>
        <source>Send Game &amp;to the Ranking</source>
        <translation>Enviar o jogo ao ran&amp;king</translation>
    </message>
    <message>
        <source>&amp;Open Replay...</source>
        <translation>A&amp;brir replay...</translation>
    </message>
    <message>
        <source>Watch Replay from Clip&amp;board</source>
        <translation>&amp;Ver o replay da área de transferência</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Cannot find the help file "%1".</source>
        <translation>Não foi possível encontrar o arquivo de ajuda “%1”.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
</context>
<context>
    <name>HighScoreWindow</name>
    <message>
        <source>Best Game:</source>
        <translation>Melhor jogo:</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Pontos</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nível</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Peças</translation>
    </message>
    <message>
        <source>Top 10</source>
        <translation>Top 10</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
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
        <translation>Para entrar na lista dos melhores de todos os tempos na</translation>
    </message>
    <message>
        <source> official Orbolith web page, send your Validation Code to:</source>
        <translation>página oficial do Orbolith, envie seu código de validação para:</translation>
    </message>
    <message>
        <source>or</source>
        <translation>ou</translation>
    </message>
    <message>
        <source>Hit the "Copy Code to Clipboard" button and then hit Control-V to paste it in a message.</source>
        <translation>Clique em “Copiar código” e depois Ctrl+V para colá-lo numa mensagem.</translation>
    </message>
    <message>
        <source>Official Orbolith web page located at:</source>
        <translation>A página oficial do Orbolith fica em:</translation>
    </message>
    <message>
        <source>Copy Code to Clipboard</source>
        <translation>Copiar código</translation>
    </message>
    <message>
        <source>Orbolith - High Scores</source>
        <translation>Orbolith – Recordes</translation>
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
        <translation>Nenhum navegador pôde ser aberto. Copie este endereço, que contém seu código de validação, no seu navegador para chegar ao formulário do ranking:</translation>
    </message>
    <message>
        <source>&amp;Copy Address</source>
        <translation>&amp;Copiar endereço</translation>
    </message>
    <message>
        <source>Send Code in Web Browser</source>
        <translation>Enviar o código no navegador</translation>
    </message>
    <message>
        <source>No web browser could be opened. Copy this address, with your game's replay in it, into your browser to reach the ranking's form, or copy the replay below and paste it into the form:</source>
        <translation>Nenhum navegador pôde ser aberto. Copie este endereço, que contém o replay do seu jogo, no seu navegador para chegar ao formulário do ranking, ou copie o replay abaixo e cole-o no formulário:</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>Copiar o &amp;replay</translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>Start</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>The start (Home)</source>
        <translation>Ao início (Home)</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>A move back (Left)</source>
        <translation>Uma jogada para trás (Esquerda)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>Play or pause (Space)</source>
        <translation>Reproduzir ou pausar (Espaço)</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>A move forward (Right)</source>
        <translation>Uma jogada para a frente (Direita)</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fim</translation>
    </message>
    <message>
        <source>The end (End)</source>
        <translation>Ao fim (End)</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Velocidade:</translation>
    </message>
    <message>
        <source>%1×</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidade</translation>
    </message>
    <message>
        <source>Replay of the daily game of %1</source>
        <translation>Replay do desafio diário de %1</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Game over at level %1 with a score of %2.</source>
        <translation>Fim de jogo no nível %1 com %2 pontos.</translation>
    </message>
    <message numerus="yes">
        <source>In play at level %1 with a score of %2, %n pieces left.</source>
        <translation><numerusform>Em jogo no nível %1 com %2 pontos, resta %n peça.</numerusform><numerusform>Em jogo no nível %1 com %2 pontos, restam %n peças.</numerusform></translation>
    </message>
    <message>
        <source>Move %1 of %2</source>
        <translation>Jogada %1 de %2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Statistics</source>
        <translation>Estatísticas</translation>
    </message>
    <message>
        <source>&amp;Profile:</source>
        <translation>&amp;Perfil:</translation>
    </message>
    <message>
        <source>Games played</source>
        <translation>Jogos jogados</translation>
    </message>
    <message>
        <source>Best score</source>
        <translation>Melhor pontuação</translation>
    </message>
    <message>
        <source>Average score</source>
        <translation>Pontuação média</translation>
    </message>
    <message>
        <source>Median score</source>
        <translation>Pontuação mediana</translation>
    </message>
    <message>
        <source>Highest level reached</source>
        <translation>Nível mais alto alcançado</translation>
    </message>
    <message numerus="yes">
        <source>%n stored games could not be read and are left out.</source>
        <translation><numerusform>%n jogo salvo não pôde ser lido e ficou de fora.</numerusform><numerusform>%n jogos salvos não puderam ser lidos e ficaram de fora.</numerusform></translation>
    </message>
    <message>
        <source>&amp;Games</source>
        <translation>&amp;Jogos</translation>
    </message>
    <message>
        <source>&amp;Watch</source>
        <translation>&amp;Assistir</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>Copiar o &amp;replay</translation>
    </message>
    <message>
        <source>Send Game to the &amp;Ranking</source>
        <translation>Enviar o jogo ao ran&amp;king</translation>
    </message>
</context>
<context>
    <name>StoreMessages</name>
    <message>
        <source>Nothing could be read from it any more, so the game starts afresh with a new file.</source>
        <translation>Nada mais pôde ser lido dele, então o jogo recomeça do zero com um arquivo novo.</translation>
    </message>
    <message>
        <source>A new file has taken its place with what could still be read from the old one: %1 (names, scores and settings) and %2 of the history.</source>
        <translation>Um arquivo novo tomou o seu lugar com o que ainda pôde ser lido do antigo: %1 (nomes, pontuações e configurações) e %2 do histórico.</translation>
    </message>
    <message numerus="yes">
        <source>%n values</source>
        <translation><numerusform>%n valor</numerusform><numerusform>%n valores</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n games</source>
        <translation><numerusform>%n jogo</numerusform><numerusform>%n jogos</numerusform></translation>
    </message>
    <message>
        <source>The top ten, lost with the damage, were rebuilt from that history.</source>
        <translation>Os dez melhores, perdidos com o dano, foram reconstruídos a partir desse histórico.</translation>
    </message>
    <message numerus="yes">
        <source>The top ten and the best games of %n players, lost with the damage, were rebuilt from that history.</source>
        <translation><numerusform>Os dez melhores e o melhor jogo de %n jogador, perdidos com o dano, foram reconstruídos a partir desse histórico.</numerusform><numerusform>Os dez melhores e os melhores jogos de %n jogadores, perdidos com o dano, foram reconstruídos a partir desse histórico.</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>The best games of %n players, lost with the damage, were rebuilt from that history.</source>
        <translation><numerusform>O melhor jogo de %n jogador, perdido com o dano, foi reconstruído a partir desse histórico.</numerusform><numerusform>Os melhores jogos de %n jogadores, perdidos com o dano, foram reconstruídos a partir desse histórico.</numerusform></translation>
    </message>
    <message>
        <source>Orbolith's settings file %1 was damaged. It is kept unchanged as %2.

%3</source>
        <translation>O arquivo de configurações do Orbolith %1 estava danificado. Ele foi mantido sem alterações como %2.

%3</translation>
    </message>
    <message>
        <source>Orbolith cannot use its settings file %1:
%2

You can play on with the names and scores read so far, but new results, names and settings will not be kept until the file can be used again.</source>
        <translation>O Orbolith não consegue usar seu arquivo de configurações %1:
%2

Você pode continuar jogando com os nomes e as pontuações lidos até agora, mas novos resultados, nomes e configurações não serão guardados até que o arquivo possa ser usado de novo.</translation>
    </message>
    <message>
        <source>A finished game could not be added to the history of games in Orbolith's settings file %1: its table "games" was not made by the game, or refuses new games (%2).

Your results are still kept in the high scores, but the statistics leave out the games that end until that table is removed or renamed.</source>
        <translation>Um jogo terminado não pôde ser adicionado ao histórico de jogos do arquivo de configurações do Orbolith %1: a tabela “games” dele não foi criada pelo jogo, ou recusa jogos novos (%2).

Seus resultados continuam guardados nos recordes, mas as estatísticas deixam de fora os jogos que terminarem até que essa tabela seja removida ou renomeada.</translation>
    </message>
    <message>
        <source>Your latest result is not saved yet: another program is using the settings file %1.

The game keeps trying while you play on, and saves it as soon as that program lets go of the file. Until then the window's title says that a result is waiting.</source>
        <translation>Seu último resultado ainda não foi salvo: outro programa está usando o arquivo de configurações %1.

O jogo continua tentando enquanto você joga, e o salva assim que esse programa liberar o arquivo. Até lá, o título da janela avisa que há um resultado esperando.</translation>
    </message>
</context>
<context>
    <name>orbolith::GameListModel</name>
    <message>
        <source>%1, ranked</source>
        <translation>%1, ranqueado</translation>
    </message>
    <message>
        <source>%1, practice</source>
        <translation>%1, treino</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>guardado</translation>
    </message>
    <message>
        <source>no replay</source>
        <translation>sem replay</translation>
    </message>
    <message>
        <source>Ended (UTC)</source>
        <translation>Terminado (UTC)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Pontos</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nível</translation>
    </message>
    <message>
        <source>Daily challenge</source>
        <translation>Desafio diário</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Replay</translation>
    </message>
</context>
<context>
    <name>orbolith::GameSession</name>
    <message>
        <source>The game %1 left unfinished could not be read, so a new game begins.</source>
        <translation>Não foi possível ler o jogo que %1 deixou inacabado, então um novo jogo começa.</translation>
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
        <translation>Não resta nenhuma jogada possível.</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Fim de jogo</translation>
    </message>
    <message>
        <source>Orbolith %1 (%2)</source>
        <translation>Orbolith %1 (%2)</translation>
    </message>
    <message>
        <source> - a result is waiting to be saved</source>
        <translation> – um resultado aguarda ser salvo</translation>
    </message>
    <message>
        <source> – Daily Challenge %1</source>
        <translation> – Desafio diário %1</translation>
    </message>
    <message>
        <source>This game was resumed from a save that kept no replay of it, so it has none.</source>
        <translation>Este jogo foi retomado de um jogo salvo que não guardava o seu replay, então ele não tem nenhum.</translation>
    </message>
    <message>
        <source>daily-%1</source>
        <translation>desafio-diario-%1</translation>
    </message>
    <message>
        <source>game</source>
        <translation>jogo</translation>
    </message>
    <message>
        <source>Save Replay As</source>
        <translation>Salvar o replay como</translation>
    </message>
    <message>
        <source>Orbolith replays (*.orbolith-replay)</source>
        <translation>Replays do Orbolith (*.orbolith-replay)</translation>
    </message>
    <message>
        <source>The replay could not be saved to %1: %2</source>
        <translation>Não foi possível salvar o replay em %1: %2</translation>
    </message>
    <message>
        <source>This replay cannot be watched: %1.</source>
        <translation>Este replay não pode ser assistido: %1.</translation>
    </message>
    <message>
        <source>The replay file %1 cannot be read: %2.</source>
        <translation>O arquivo de replay %1 não pode ser lido: %2.</translation>
    </message>
    <message>
        <source>The file %1 is too large to hold a replay.</source>
        <translation>O arquivo %1 é grande demais para conter um replay.</translation>
    </message>
    <message>
        <source>The replay in %1 cannot be watched: %2.</source>
        <translation>O replay em %1 não pode ser assistido: %2.</translation>
    </message>
    <message>
        <source>Open Replay</source>
        <translation>Abrir replay</translation>
    </message>
    <message>
        <source>Orbolith replays (*.orbolith-replay);;All files (*)</source>
        <translation>Replays do Orbolith (*.orbolith-replay);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>The clipboard holds no replay that can be watched: %1.</source>
        <translation>A área de transferência não contém nenhum replay que possa ser assistido: %1.</translation>
    </message>
</context>
<context>
    <name>orbolith::HighScoreWindow</name>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>The code is on the clipboard.</source>
        <translation>O código está na área de transferência.</translation>
    </message>
    <message>
        <source>You must enter at least one character for a user's name</source>
        <translation>O nome de um jogador precisa ter pelo menos um caractere</translation>
    </message>
    <message>
        <source>Blank Name</source>
        <translation>Nome vazio</translation>
    </message>
</context>
<context>
    <name>orbolith::ScoreChart</name>
    <message>
        <source>Games in the order played</source>
        <translation>Jogos na ordem em que foram jogados</translation>
    </message>
    <message>
        <source>Games in the order played, %1</source>
        <translation>Jogos na ordem em que foram jogados, %1</translation>
    </message>
    <message>
        <source>Games in the order played, %1 to %2</source>
        <translation>Jogos na ordem em que foram jogados, de %1 a %2</translation>
    </message>
    <message>
        <source>Each game's score</source>
        <translation>Pontos de cada jogo</translation>
    </message>
    <message>
        <source>Best score so far</source>
        <translation>Melhor pontuação até então</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Pontos</translation>
    </message>
</context>
<context>
    <name>orbolith::StatisticsWindow</name>
    <message>
        <source>Scores in the order played, with the best so far</source>
        <translation>Pontuações na ordem jogada, com a melhor até então</translation>
    </message>
    <message>
        <source>%1 has not finished a game yet.</source>
        <translation>%1 ainda não terminou nenhum jogo.</translation>
    </message>
    <message>
        <source>Finished games, newest first</source>
        <translation>Jogos terminados, os mais recentes primeiro</translation>
    </message>
    <message>
        <source>This game has no replay.</source>
        <translation>Este jogo não tem replay.</translation>
    </message>
</context>
<context>
    <name>ReplayFaults</name>
    <message>
        <source>column %1, row %2</source>
        <translation>coluna %1, linha %2</translation>
    </message>
    <message>
        <source>format version</source>
        <translation>versão do formato</translation>
    </message>
    <message>
        <source>rules version</source>
        <translation>versão das regras</translation>
    </message>
    <message>
        <source>flags</source>
        <translation>indicadores</translation>
    </message>
    <message>
        <source>seed</source>
        <translation>semente</translation>
    </message>
    <message>
        <source>day</source>
        <translation>dia</translation>
    </message>
    <message>
        <source>score</source>
        <translation>pontuação</translation>
    </message>
    <message>
        <source>level</source>
        <translation>nível</translation>
    </message>
    <message>
        <source>pieces left</source>
        <translation>peças restantes</translation>
    </message>
    <message>
        <source>number of moves</source>
        <translation>número de jogadas</translation>
    </message>
    <message>
        <source>moves</source>
        <translation>jogadas</translation>
    </message>
    <message>
        <source>"%1"</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>byte 0x%1</source>
        <translation>o byte 0x%1</translation>
    </message>
    <message numerus="yes">
        <source>%n pieces left</source>
        <translation><numerusform>resta %n peça</numerusform><numerusform>restam %n peças</numerusform></translation>
    </message>
    <message>
        <source>score %1, level %2, %3, game over</source>
        <translation>%1 pontos, nível %2, %3, fim de jogo</translation>
    </message>
    <message>
        <source>score %1, level %2, %3, still in play</source>
        <translation>%1 pontos, nível %2, %3, ainda em jogo</translation>
    </message>
    <message>
        <source>the game was already over</source>
        <translation>o jogo já tinha acabado</translation>
    </message>
    <message numerus="yes">
        <source>the piece cannot be turned %n quarter turns</source>
        <translation><numerusform>a peça não pode girar %n quarto de volta</numerusform><numerusform>a peça não pode girar %n quartos de volta</numerusform></translation>
    </message>
    <message>
        <source>with its anchor on %1 the piece would lie off the board</source>
        <translation>com a âncora em %1 a peça ficaria fora do tabuleiro</translation>
    </message>
    <message>
        <source>%1 is taken by a stone</source>
        <translation>%1 está ocupada por uma pedra</translation>
    </message>
    <message>
        <source>%1 is taken by a ball</source>
        <translation>%1 está ocupada por uma bola</translation>
    </message>
    <message>
        <source>the piece cannot be placed there</source>
        <translation>a peça não pode ser colocada ali</translation>
    </message>
    <message numerus="yes">
        <source>%n moves are more than any game holds (%1)</source>
        <translation><numerusform>%n jogada é mais do que cabe em qualquer jogo (%1)</numerusform><numerusform>%n jogadas são mais do que cabem em qualquer jogo (%1)</numerusform></translation>
    </message>
    <message>
        <source>it ends before its %1</source>
        <translation>ele termina antes do campo “%1”</translation>
    </message>
    <message>
        <source>its %1 is not written in its shortest form</source>
        <translation>o campo “%1” não está escrito em sua forma mais curta</translation>
    </message>
    <message>
        <source>its %1 is too large</source>
        <translation>o campo “%1” é grande demais</translation>
    </message>
    <message>
        <source>its flags hold bits this program does not know</source>
        <translation>seus indicadores têm bits que este programa não conhece</translation>
    </message>
    <message numerus="yes">
        <source>it says %n moves and holds %1</source>
        <translation><numerusform>ele diz ter %n jogada e contém %1</numerusform><numerusform>ele diz ter %n jogadas e contém %1</numerusform></translation>
    </message>
    <message>
        <source>it is longer than the replay of any game</source>
        <translation>ele é mais longo que o replay de qualquer jogo</translation>
    </message>
    <message>
        <source>it is not a replay: a replay begins with "%1"</source>
        <translation>isto não é um replay: um replay começa com “%1”</translation>
    </message>
    <message>
        <source>it is a replay of format version %1, and this program reads version %2</source>
        <translation>é um replay na versão de formato %1, e este programa lê a versão %2</translation>
    </message>
    <message>
        <source>it holds %1, which no replay holds (digits and letters only)</source>
        <translation>ele contém %1, que nenhum replay contém (apenas algarismos e letras)</translation>
    </message>
    <message>
        <source>it is cut short or has characters too many</source>
        <translation>ele está cortado ou tem caracteres a mais</translation>
    </message>
    <message>
        <source>its check does not match: a character was typed wrong, lost or added</source>
        <translation>sua verificação não confere: um caractere foi digitado errado, perdido ou acrescentado</translation>
    </message>
    <message>
        <source>it was played by rules version %1, and this program knows version %2</source>
        <translation>ele foi jogado pela versão de regras %1, e este programa conhece a versão %2</translation>
    </message>
    <message>
        <source>its seed is not the daily seed of %1</source>
        <translation>sua semente não é a semente diária de %1</translation>
    </message>
    <message>
        <source>move %1: %2</source>
        <translation>jogada %1: %2</translation>
    </message>
    <message>
        <source>it claims %1, but its moves reach %2</source>
        <translation>ele afirma: %1, mas suas jogadas chegam a: %2</translation>
    </message>
    <message>
        <source>it is damaged: %1</source>
        <translation>ele está danificado: %1</translation>
    </message>
</context>
<context>
    <name>MusicMessages</name>
    <message>
        <source>Cannot play music: the synthesizer library "%1" is too old (it has no %2).</source>
        <translation>Não é possível tocar música: a biblioteca do sintetizador “%1” é antiga demais (falta %2).</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer library "%1" is not installed (Debian package libfluidsynth3).</source>
        <translation>Não é possível tocar música: a biblioteca do sintetizador “%1” não está instalada (pacote Debian libfluidsynth3).</translation>
    </message>
    <message>
        <source>an event runs past the end of its track</source>
        <translation>um evento passa do fim de sua trilha</translation>
    </message>
    <message>
        <source>a status byte stands where a data byte belongs</source>
        <translation>há um byte de estado onde deveria haver um byte de dados</translation>
    </message>
    <message>
        <source>a length or time is longer than four bytes</source>
        <translation>um comprimento ou tempo ocupa mais de quatro bytes</translation>
    </message>
    <message>
        <source>a message runs past the end of its track</source>
        <translation>uma mensagem passa do fim de sua trilha</translation>
    </message>
    <message>
        <source>a tempo change is not three bytes long</source>
        <translation>uma mudança de andamento não tem três bytes</translation>
    </message>
    <message>
        <source>a tempo change sets a tempo of 0</source>
        <translation>uma mudança de andamento define o andamento 0</translation>
    </message>
    <message>
        <source>the file has more events than the player takes</source>
        <translation>o arquivo tem mais eventos do que o reprodutor aceita</translation>
    </message>
    <message>
        <source>the music is too long for the player</source>
        <translation>a música é longa demais para o reprodutor</translation>
    </message>
    <message>
        <source>an event has no status</source>
        <translation>um evento não tem estado</translation>
    </message>
    <message>
        <source>a track holds a message that has no place in a file</source>
        <translation>uma trilha contém uma mensagem que não cabe em um arquivo</translation>
    </message>
    <message>
        <source>a track has no end-of-track mark</source>
        <translation>uma trilha não tem marca de fim de trilha</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>o arquivo está vazio</translation>
    </message>
    <message>
        <source>the file does not start like a MIDI file</source>
        <translation>o arquivo não começa como um arquivo MIDI</translation>
    </message>
    <message>
        <source>the file stops inside its header</source>
        <translation>o arquivo termina dentro do cabeçalho</translation>
    </message>
    <message>
        <source>the file's header is too short</source>
        <translation>o cabeçalho do arquivo é curto demais</translation>
    </message>
    <message>
        <source>the file is of an unknown MIDI format</source>
        <translation>o arquivo tem um formato MIDI desconhecido</translation>
    </message>
    <message>
        <source>the file counts time in SMPTE frames</source>
        <translation>o arquivo conta o tempo em quadros SMPTE</translation>
    </message>
    <message>
        <source>the file's header gives no time division</source>
        <translation>o cabeçalho do arquivo não dá a divisão do tempo</translation>
    </message>
    <message>
        <source>the file's header gives a wrong number of tracks</source>
        <translation>o cabeçalho do arquivo dá um número errado de trilhas</translation>
    </message>
    <message>
        <source>the file has more tracks than the player takes</source>
        <translation>o arquivo tem mais trilhas do que o reprodutor aceita</translation>
    </message>
    <message>
        <source>the file stops before its last track</source>
        <translation>o arquivo termina antes da última trilha</translation>
    </message>
    <message>
        <source>the file stops inside a track</source>
        <translation>o arquivo termina dentro de uma trilha</translation>
    </message>
    <message>
        <source>it has %1 events within one second, more than the synthesizer keeps up with (%2)</source>
        <translation>ele tem %1 eventos em um segundo, mais do que o sintetizador acompanha (%2)</translation>
    </message>
    <message>
        <source>Cannot play "%1": the file is in none of the music folders (%2).</source>
        <translation>Não é possível tocar “%1”: o arquivo não está em nenhuma das pastas de música (%2).</translation>
    </message>
    <message>
        <source>Cannot play "%1": %2.</source>
        <translation>Não é possível tocar “%1”: %2.</translation>
    </message>
    <message>
        <source>Cannot play: no music file was named.</source>
        <translation>Não é possível tocar: nenhum arquivo de música foi indicado.</translation>
    </message>
    <message>
        <source>the file is missing</source>
        <translation>o arquivo não existe</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>não é um arquivo</translation>
    </message>
    <message>
        <source>it is far too large to be a music track</source>
        <translation>é grande demais para ser uma faixa de música</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>o arquivo não pode ser lido (%1)</translation>
    </message>
    <message>
        <source>the file is cut short (%1)</source>
        <translation>o arquivo está cortado (%1)</translation>
    </message>
    <message>
        <source>it is not a MIDI music file</source>
        <translation>não é um arquivo de música MIDI</translation>
    </message>
    <message>
        <source>the file is damaged (%1)</source>
        <translation>o arquivo está danificado (%1)</translation>
    </message>
    <message>
        <source>the player cannot play it (%1)</source>
        <translation>o reprodutor não consegue tocá-lo (%1)</translation>
    </message>
    <message>
        <source>it holds no notes to play</source>
        <translation>não contém notas para tocar</translation>
    </message>
    <message>
        <source>it has no music to play (it lasts under half a second)</source>
        <translation>não tem música para tocar (dura menos de meio segundo)</translation>
    </message>
    <message>
        <source>Cannot play: no music file is open.</source>
        <translation>Não é possível tocar: nenhum arquivo de música está aberto.</translation>
    </message>
    <message>
        <source>Cannot stop the music: no music file is open.</source>
        <translation>Não é possível parar a música: nenhum arquivo de música está aberto.</translation>
    </message>
    <message>
        <source>Cannot play: the synthesizer could not take the track.</source>
        <translation>Não é possível tocar: o sintetizador não conseguiu receber a faixa.</translation>
    </message>
    <message>
        <source>Cannot play music: no sound output could be opened. The computer may have no sound card, or another program may be holding it.</source>
        <translation>Não é possível tocar música: nenhuma saída de som pôde ser aberta. O computador pode não ter placa de som, ou outro programa pode estar usando-a.</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer could not be set up.</source>
        <translation>Não é possível tocar música: o sintetizador não pôde ser configurado.</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer could not be started.</source>
        <translation>Não é possível tocar música: o sintetizador não pôde ser iniciado.</translation>
    </message>
    <message>
        <source>Cannot play music: the General MIDI sound font "%1" is missing (Debian package timgm6mb-soundfont).</source>
        <translation>Não é possível tocar música: a fonte de som General MIDI “%1” não existe (pacote Debian timgm6mb-soundfont).</translation>
    </message>
    <message>
        <source>Cannot play music: the sound font "%1" could not be loaded.</source>
        <translation>Não é possível tocar música: a fonte de som “%1” não pôde ser carregada.</translation>
    </message>
</context>
</TS>
