<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About Orbolith</source>
        <translation>À propos d'Orbolith</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>June 14th, 1999</source>
        <translation>14 juin 1999</translation>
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
        <translation>I, une barre de quatre</translation>
    </message>
    <message>
        <source>blue anchor ball at the left or top end</source>
        <translation>boule d'ancrage bleue à l'extrémité gauche ou haute</translation>
    </message>
    <message>
        <source>O, a square of four</source>
        <translation>O, un carré de quatre</translation>
    </message>
    <message>
        <source>blue anchor ball at the top left</source>
        <translation>boule d'ancrage bleue en haut à gauche</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>blue anchor ball at the corner</source>
        <translation>boule d'ancrage bleue dans le coin</translation>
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
        <translation>boule d'ancrage bleue au milieu</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>blue anchor ball on the left of the upper pair</source>
        <translation>boule d'ancrage bleue à gauche de la paire du haut</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>blue anchor ball on the right of the upper pair</source>
        <translation>boule d'ancrage bleue à droite de la paire du haut</translation>
    </message>
    <message>
        <source>not turned</source>
        <translation>non tournée</translation>
    </message>
    <message>
        <source>a quarter turn clockwise</source>
        <translation>un quart de tour dans le sens horaire</translation>
    </message>
    <message>
        <source>a half turn</source>
        <translation>un demi-tour</translation>
    </message>
    <message>
        <source>a quarter turn counter-clockwise</source>
        <translation>un quart de tour dans le sens antihoraire</translation>
    </message>
    <message>
        <source>, empty</source>
        <translation>, vide</translation>
    </message>
    <message>
        <source>, red ball</source>
        <translation>, boule rouge</translation>
    </message>
    <message>
        <source>, stone</source>
        <translation>, pierre</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Pièce suivante</translation>
    </message>
    <message>
        <source>Next piece: %1, %2, %3</source>
        <translation>Pièce suivante : %1, %2, %3</translation>
    </message>
    <message>
        <source>the piece does not fit here</source>
        <translation>la pièce ne tient pas ici</translation>
    </message>
    <message>
        <source>the piece fits here</source>
        <translation>la pièce tient ici</translation>
    </message>
    <message numerus="yes">
        <source>the piece fits here and clears %n squares</source>
        <translation><numerusform>la pièce tient ici et efface %n carré</numerusform><numerusform>la pièce tient ici et efface %n carrés</numerusform></translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Validation code</source>
        <translation>Code de validation</translation>
    </message>
    <message>
        <source>Messenger address</source>
        <translation>Adresse de messagerie instantanée</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>Web page address</source>
        <translation>Adresse de la page web</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Niveau : %1</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Score : %1</translation>
    </message>
    <message>
        <source>Pieces left: %1</source>
        <translation>Pièces restantes : %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument '%1': the game takes no files</source>
        <translation>argument inattendu « %1 » : le jeu ne prend aucun fichier</translation>
    </message>
    <message>
        <source>option '%1' needs a value</source>
        <translation>l'option « %1 » demande une valeur</translation>
    </message>
    <message>
        <source>unknown option '%1'</source>
        <translation>option inconnue « %1 »</translation>
    </message>
    <message>
        <source>option '%1' needs a replay's text or a file</source>
        <translation>l'option « %1 » demande le texte d'une rediffusion ou un fichier</translation>
    </message>
    <message>
        <source>option '%1' is given twice: the game shows one replay</source>
        <translation>l'option « %1 » est donnée deux fois : le jeu montre une seule rediffusion</translation>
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
        <translation>Usage : orbolith [OPTION]...
Le jeu de réflexion Orbolith : placez des pièces de quatre boules de façon à remplir des carrés de 3 x 3.

      --daily       jouer le défi du jour : les mêmes pièces pour tout le monde
      --replay R    lancer le jeu et regarder une rediffusion par-dessus : R est son
                    texte (ORB1-...) ou un fichier qui le contient (.orbolith-replay)
  -h, --help        afficher cette aide et quitter
  -v, --version     afficher la version et quitter

Les options propres à la boîte à outils des fenêtres (-platform, -display, -style,
-session, etc.) lui sont transmises. Le jeu a besoin d'une session de bureau : un
affichage X11 (DISPLAY) ou Wayland (WAYLAND_DISPLAY). Voir orbolith(6).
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
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Score :</translation>
    </message>
    <message>
        <source>Pieces Left:</source>
        <translation>Pièces restantes :</translation>
    </message>
    <message>
        <source>Highlight Code, Control-C to copy.  Then Control-V to paste in message.</source>
        <translation>Sélectionnez le code, Ctrl+C pour copier, puis Ctrl+V pour le coller dans un message.</translation>
    </message>
    <message>
        <source>If you wish to be listed among the all-time world leaders on the official </source>
        <translation>Pour figurer parmi les meilleurs de tous les temps sur la page </translation>
    </message>
    <message>
        <source>Orbolith web page, copy the Validation Code above and send it to:</source>
        <translation>web officielle d'Orbolith, copiez le code de validation ci-dessus et envoyez-le à :</translation>
    </message>
    <message>
        <source>Official Orbolith web page located at:</source>
        <translation>La page web officielle d'Orbolith se trouve à :</translation>
    </message>
    <message>
        <source>or</source>
        <translation>ou</translation>
    </message>
    <message>
        <source>00 - No music (I'm at work!)</source>
        <translation>00 - Pas de musique (je suis au travail !)</translation>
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
        <translation>21 - Musique perso 1</translation>
    </message>
    <message>
        <source>22 - User Music 2</source>
        <translation>22 - Musique perso 2</translation>
    </message>
    <message>
        <source>23 - User Music 3</source>
        <translation>23 - Musique perso 3</translation>
    </message>
    <message>
        <source>24 - User Music 4</source>
        <translation>24 - Musique perso 4</translation>
    </message>
    <message>
        <source>25 - User Music 5</source>
        <translation>25 - Musique perso 5</translation>
    </message>
    <message>
        <source>Orbolith %1</source>
        <translation>Orbolith %1</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Jeu</translation>
    </message>
    <message>
        <source>&amp;New Game    F2</source>
        <translation>&amp;Nouvelle partie    F2</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Joueur</translation>
    </message>
    <message>
        <source>View &amp;High Scores</source>
        <translation>Voir les &amp;meilleurs scores</translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation>&amp;Statistiques...</translation>
    </message>
    <message>
        <source>Show &amp;Where It Lands</source>
        <translation>Montrer où la pièce &amp;tombe</translation>
    </message>
    <message>
        <source>High &amp;Contrast</source>
        <translation>&amp;Contraste élevé</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;How To Play</source>
        <translation>&amp;Comment jouer</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Music</source>
        <translation>&amp;Musique</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>Zoom &amp;In	Ctrl++</source>
        <translation>Zoom &amp;avant	Ctrl++</translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation>Zoom a&amp;rrière	Ctrl+-</translation>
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
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>&amp;System language</source>
        <translation>Langue du &amp;système</translation>
    </message>
    <message>
        <source>&amp;Daily Challenge</source>
        <translation>&amp;Défi du jour</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>Copier la &amp;rediffusion</translation>
    </message>
    <message>
        <source>Sa&amp;ve Replay As…</source>
        <translation>Enregistrer la rediffusion so&amp;us…</translation>
    </message>
    <message>
        <source>Send Game &amp;to the Ranking</source>
        <translation>En&amp;voyer la partie au classement</translation>
    </message>
    <message>
        <source>&amp;Open Replay...</source>
        <translation>&amp;Ouvrir une rediffusion...</translation>
    </message>
    <message>
        <source>Watch Replay from Clip&amp;board</source>
        <translation>Regarder la rediffusion du &amp;presse-papiers</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Cannot find the help file "%1".</source>
        <translation>Le fichier d'aide « %1 » est introuvable.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>HighScoreWindow</name>
    <message>
        <source>Best Game:</source>
        <translation>Meilleure partie :</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Pièces</translation>
    </message>
    <message>
        <source>Top 10</source>
        <translation>Top 10</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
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
        <translation>Pour figurer parmi les meilleurs de tous les temps sur la</translation>
    </message>
    <message>
        <source> official Orbolith web page, send your Validation Code to:</source>
        <translation>page officielle d'Orbolith, envoyez votre code de validation à :</translation>
    </message>
    <message>
        <source>or</source>
        <translation>ou</translation>
    </message>
    <message>
        <source>Hit the "Copy Code to Clipboard" button and then hit Control-V to paste it in a message.</source>
        <translation>Cliquez sur « Copier le code », puis Ctrl+V pour le coller dans un message.</translation>
    </message>
    <message>
        <source>Official Orbolith web page located at:</source>
        <translation>La page web officielle d'Orbolith se trouve à :</translation>
    </message>
    <message>
        <source>Copy Code to Clipboard</source>
        <translation>Copier le code</translation>
    </message>
    <message>
        <source>Orbolith - High Scores</source>
        <translation>Orbolith – Meilleurs scores</translation>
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
        <translation>Aucun navigateur web n'a pu être ouvert. Copiez cette adresse, qui contient votre code de validation, dans votre navigateur pour atteindre le formulaire du classement :</translation>
    </message>
    <message>
        <source>&amp;Copy Address</source>
        <translation>&amp;Copier l'adresse</translation>
    </message>
    <message>
        <source>Send Code in Web Browser</source>
        <translation>Envoyer le code dans le navigateur</translation>
    </message>
    <message>
        <source>No web browser could be opened. Copy this address, with your game's replay in it, into your browser to reach the ranking's form, or copy the replay below and paste it into the form:</source>
        <translation>Aucun navigateur web n'a pu être ouvert. Copiez cette adresse, qui contient la rediffusion de votre partie, dans votre navigateur pour atteindre le formulaire du classement, ou copiez la rediffusion ci-dessous et collez-la dans le formulaire :</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>Copier la &amp;rediffusion</translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>The start (Home)</source>
        <translation>Au début (Début)</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Reculer</translation>
    </message>
    <message>
        <source>A move back (Left)</source>
        <translation>Un coup en arrière (Gauche)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Play or pause (Space)</source>
        <translation>Lire ou mettre en pause (Espace)</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avancer</translation>
    </message>
    <message>
        <source>A move forward (Right)</source>
        <translation>Un coup en avant (Droite)</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>The end (End)</source>
        <translation>À la fin (Fin)</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>%1×</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Replay of the daily game of %1</source>
        <translation>Rediffusion du défi du jour du %1</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Rediffusion</translation>
    </message>
    <message>
        <source>Game over at level %1 with a score of %2.</source>
        <translation>Partie terminée au niveau %1 avec un score de %2.</translation>
    </message>
    <message numerus="yes">
        <source>In play at level %1 with a score of %2, %n pieces left.</source>
        <translation><numerusform>En cours au niveau %1 avec un score de %2, %n pièce restante.</numerusform><numerusform>En cours au niveau %1 avec un score de %2, %n pièces restantes.</numerusform></translation>
    </message>
    <message>
        <source>Move %1 of %2</source>
        <translation>Coup %1 sur %2</translation>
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
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>&amp;Profile:</source>
        <translation>&amp;Profil :</translation>
    </message>
    <message>
        <source>Games played</source>
        <translation>Parties jouées</translation>
    </message>
    <message>
        <source>Best score</source>
        <translation>Meilleur score</translation>
    </message>
    <message>
        <source>Average score</source>
        <translation>Score moyen</translation>
    </message>
    <message>
        <source>Median score</source>
        <translation>Score médian</translation>
    </message>
    <message>
        <source>Highest level reached</source>
        <translation>Niveau le plus haut atteint</translation>
    </message>
    <message numerus="yes">
        <source>%n stored games could not be read and are left out.</source>
        <translation><numerusform>%n partie enregistrée n'a pas pu être lue et est laissée de côté.</numerusform><numerusform>%n parties enregistrées n'ont pas pu être lues et sont laissées de côté.</numerusform></translation>
    </message>
    <message>
        <source>&amp;Games</source>
        <translation>Par&amp;ties</translation>
    </message>
    <message>
        <source>&amp;Watch</source>
        <translation>&amp;Regarder</translation>
    </message>
    <message>
        <source>Copy &amp;Replay</source>
        <translation>&amp;Copier la rediffusion</translation>
    </message>
    <message>
        <source>Send Game to the &amp;Ranking</source>
        <translation>&amp;Envoyer la partie au classement</translation>
    </message>
</context>
<context>
    <name>StoreMessages</name>
    <message>
        <source>Nothing could be read from it any more, so the game starts afresh with a new file.</source>
        <translation>Plus rien n'a pu en être lu : le jeu repart donc de zéro avec un nouveau fichier.</translation>
    </message>
    <message>
        <source>A new file has taken its place with what could still be read from the old one: %1 (names, scores and settings) and %2 of the history.</source>
        <translation>Un nouveau fichier a pris sa place avec ce qui pouvait encore être lu de l'ancien : %1 (noms, scores et réglages) et %2 de l'historique.</translation>
    </message>
    <message numerus="yes">
        <source>%n values</source>
        <translation><numerusform>%n valeur</numerusform><numerusform>%n valeurs</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n games</source>
        <translation><numerusform>%n partie</numerusform><numerusform>%n parties</numerusform></translation>
    </message>
    <message>
        <source>The top ten, lost with the damage, were rebuilt from that history.</source>
        <translation>Les dix meilleurs scores, perdus avec les dégâts, ont été reconstruits à partir de cet historique.</translation>
    </message>
    <message numerus="yes">
        <source>The top ten and the best games of %n players, lost with the damage, were rebuilt from that history.</source>
        <translation><numerusform>Les dix meilleurs scores et la meilleure partie de %n joueur, perdus avec les dégâts, ont été reconstruits à partir de cet historique.</numerusform><numerusform>Les dix meilleurs scores et les meilleures parties de %n joueurs, perdus avec les dégâts, ont été reconstruits à partir de cet historique.</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>The best games of %n players, lost with the damage, were rebuilt from that history.</source>
        <translation><numerusform>La meilleure partie de %n joueur, perdue avec les dégâts, a été reconstruite à partir de cet historique.</numerusform><numerusform>Les meilleures parties de %n joueurs, perdues avec les dégâts, ont été reconstruites à partir de cet historique.</numerusform></translation>
    </message>
    <message>
        <source>Orbolith's settings file %1 was damaged. It is kept unchanged as %2.

%3</source>
        <translation>Le fichier de réglages d'Orbolith %1 était endommagé. Il est conservé tel quel sous le nom %2.

%3</translation>
    </message>
    <message>
        <source>Orbolith cannot use its settings file %1:
%2

You can play on with the names and scores read so far, but new results, names and settings will not be kept until the file can be used again.</source>
        <translation>Orbolith ne peut pas utiliser son fichier de réglages %1 :
%2

Vous pouvez continuer à jouer avec les noms et les scores lus jusqu'ici, mais les nouveaux résultats, noms et réglages ne seront pas conservés tant que le fichier ne pourra pas être utilisé de nouveau.</translation>
    </message>
    <message>
        <source>A finished game could not be added to the history of games in Orbolith's settings file %1: its table "games" was not made by the game, or refuses new games (%2).

Your results are still kept in the high scores, but the statistics leave out the games that end until that table is removed or renamed.</source>
        <translation>Une partie terminée n'a pas pu être ajoutée à l'historique des parties du fichier de réglages d'Orbolith %1 : sa table « games » n'a pas été créée par le jeu, ou refuse les nouvelles parties (%2).

Vos résultats restent conservés dans les meilleurs scores, mais les statistiques laissent de côté les parties qui se terminent tant que cette table n'est pas supprimée ou renommée.</translation>
    </message>
    <message>
        <source>Your latest result is not saved yet: another program is using the settings file %1.

The game keeps trying while you play on, and saves it as soon as that program lets go of the file. Until then the window's title says that a result is waiting.</source>
        <translation>Votre dernier résultat n'est pas encore enregistré : un autre programme utilise le fichier de réglages %1.

Le jeu continue d'essayer pendant que vous jouez, et l'enregistre dès que ce programme libère le fichier. D'ici là, le titre de la fenêtre indique qu'un résultat est en attente.</translation>
    </message>
</context>
<context>
    <name>orbolith::GameListModel</name>
    <message>
        <source>%1, ranked</source>
        <translation>%1, classée</translation>
    </message>
    <message>
        <source>%1, practice</source>
        <translation>%1, entraînement</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>conservée</translation>
    </message>
    <message>
        <source>no replay</source>
        <translation>aucune rediffusion</translation>
    </message>
    <message>
        <source>Ended (UTC)</source>
        <translation>Terminée (UTC)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Daily challenge</source>
        <translation>Défi du jour</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Rediffusion</translation>
    </message>
</context>
<context>
    <name>orbolith::GameSession</name>
    <message>
        <source>The game %1 left unfinished could not be read, so a new game begins.</source>
        <translation>La partie que %1 n'a pas terminée n'a pas pu être lue : une nouvelle partie commence.</translation>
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
        <translation>Il ne reste aucun coup possible.</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Partie terminée</translation>
    </message>
    <message>
        <source>Orbolith %1 (%2)</source>
        <translation>Orbolith %1 (%2)</translation>
    </message>
    <message>
        <source> - a result is waiting to be saved</source>
        <translation> – un résultat attend d'être enregistré</translation>
    </message>
    <message>
        <source> – Daily Challenge %1</source>
        <translation> – Défi du jour %1</translation>
    </message>
    <message>
        <source>This game was resumed from a save that kept no replay of it, so it has none.</source>
        <translation>Cette partie a été reprise d'une sauvegarde qui n'en gardait aucune rediffusion : elle n'en a donc pas.</translation>
    </message>
    <message>
        <source>daily-%1</source>
        <translation>defi-du-jour-%1</translation>
    </message>
    <message>
        <source>game</source>
        <translation>partie</translation>
    </message>
    <message>
        <source>Save Replay As</source>
        <translation>Enregistrer la rediffusion sous</translation>
    </message>
    <message>
        <source>Orbolith replays (*.orbolith-replay)</source>
        <translation>Rediffusions Orbolith (*.orbolith-replay)</translation>
    </message>
    <message>
        <source>The replay could not be saved to %1: %2</source>
        <translation>La rediffusion n'a pas pu être enregistrée dans %1 : %2</translation>
    </message>
    <message>
        <source>This replay cannot be watched: %1.</source>
        <translation>Cette rediffusion ne peut pas être regardée : %1.</translation>
    </message>
    <message>
        <source>The replay file %1 cannot be read: %2.</source>
        <translation>Le fichier de rediffusion %1 ne peut pas être lu : %2.</translation>
    </message>
    <message>
        <source>The file %1 is too large to hold a replay.</source>
        <translation>Le fichier %1 est trop volumineux pour contenir une rediffusion.</translation>
    </message>
    <message>
        <source>The replay in %1 cannot be watched: %2.</source>
        <translation>La rediffusion de %1 ne peut pas être regardée : %2.</translation>
    </message>
    <message>
        <source>Open Replay</source>
        <translation>Ouvrir une rediffusion</translation>
    </message>
    <message>
        <source>Orbolith replays (*.orbolith-replay);;All files (*)</source>
        <translation>Rediffusions Orbolith (*.orbolith-replay);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The clipboard holds no replay that can be watched: %1.</source>
        <translation>Le presse-papiers ne contient aucune rediffusion qui puisse être regardée : %1.</translation>
    </message>
</context>
<context>
    <name>orbolith::HighScoreWindow</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>The code is on the clipboard.</source>
        <translation>Le code est dans le presse-papiers.</translation>
    </message>
    <message>
        <source>You must enter at least one character for a user's name</source>
        <translation>Le nom d'un joueur doit compter au moins un caractère</translation>
    </message>
    <message>
        <source>Blank Name</source>
        <translation>Nom vide</translation>
    </message>
</context>
<context>
    <name>orbolith::ScoreChart</name>
    <message>
        <source>Games in the order played</source>
        <translation>Parties dans l'ordre joué</translation>
    </message>
    <message>
        <source>Games in the order played, %1</source>
        <translation>Parties dans l'ordre joué, %1</translation>
    </message>
    <message>
        <source>Games in the order played, %1 to %2</source>
        <translation>Parties dans l'ordre joué, du %1 au %2</translation>
    </message>
    <message>
        <source>Each game's score</source>
        <translation>Score de chaque partie</translation>
    </message>
    <message>
        <source>Best score so far</source>
        <translation>Meilleur score jusque-là</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
</context>
<context>
    <name>orbolith::StatisticsWindow</name>
    <message>
        <source>Scores in the order played, with the best so far</source>
        <translation>Scores dans l'ordre joué, avec le meilleur jusque-là</translation>
    </message>
    <message>
        <source>%1 has not finished a game yet.</source>
        <translation>%1 n'a encore terminé aucune partie.</translation>
    </message>
    <message>
        <source>Finished games, newest first</source>
        <translation>Parties terminées, les plus récentes d'abord</translation>
    </message>
    <message>
        <source>This game has no replay.</source>
        <translation>Cette partie n'a pas de rediffusion.</translation>
    </message>
</context>
<context>
    <name>ReplayFaults</name>
    <message>
        <source>column %1, row %2</source>
        <translation>colonne %1, ligne %2</translation>
    </message>
    <message>
        <source>format version</source>
        <translation>version du format</translation>
    </message>
    <message>
        <source>rules version</source>
        <translation>version des règles</translation>
    </message>
    <message>
        <source>flags</source>
        <translation>indicateurs</translation>
    </message>
    <message>
        <source>seed</source>
        <translation>graine</translation>
    </message>
    <message>
        <source>day</source>
        <translation>jour</translation>
    </message>
    <message>
        <source>score</source>
        <translation>score</translation>
    </message>
    <message>
        <source>level</source>
        <translation>niveau</translation>
    </message>
    <message>
        <source>pieces left</source>
        <translation>pièces restantes</translation>
    </message>
    <message>
        <source>number of moves</source>
        <translation>nombre de coups</translation>
    </message>
    <message>
        <source>moves</source>
        <translation>coups</translation>
    </message>
    <message>
        <source>"%1"</source>
        <translation>« %1 »</translation>
    </message>
    <message>
        <source>byte 0x%1</source>
        <translation>l’octet 0x%1</translation>
    </message>
    <message numerus="yes">
        <source>%n pieces left</source>
        <translation><numerusform>%n pièce restante</numerusform><numerusform>%n pièces restantes</numerusform></translation>
    </message>
    <message>
        <source>score %1, level %2, %3, game over</source>
        <translation>score %1, niveau %2, %3, partie terminée</translation>
    </message>
    <message>
        <source>score %1, level %2, %3, still in play</source>
        <translation>score %1, niveau %2, %3, encore en cours</translation>
    </message>
    <message>
        <source>the game was already over</source>
        <translation>la partie était déjà terminée</translation>
    </message>
    <message numerus="yes">
        <source>the piece cannot be turned %n quarter turns</source>
        <translation><numerusform>la pièce ne peut pas tourner de %n quart de tour</numerusform><numerusform>la pièce ne peut pas tourner de %n quarts de tour</numerusform></translation>
    </message>
    <message>
        <source>with its anchor on %1 the piece would lie off the board</source>
        <translation>avec son ancre en %1, la pièce sortirait du plateau</translation>
    </message>
    <message>
        <source>%1 is taken by a stone</source>
        <translation>%1 est occupée par une pierre</translation>
    </message>
    <message>
        <source>%1 is taken by a ball</source>
        <translation>%1 est occupée par une boule</translation>
    </message>
    <message>
        <source>the piece cannot be placed there</source>
        <translation>la pièce ne peut pas être posée là</translation>
    </message>
    <message numerus="yes">
        <source>%n moves are more than any game holds (%1)</source>
        <translation><numerusform>%n coup, c’est plus que n’en compte aucune partie (%1)</numerusform><numerusform>%n coups, c’est plus que n’en compte aucune partie (%1)</numerusform></translation>
    </message>
    <message>
        <source>it ends before its %1</source>
        <translation>elle s’arrête avant le champ « %1 »</translation>
    </message>
    <message>
        <source>its %1 is not written in its shortest form</source>
        <translation>le champ « %1 » n’est pas écrit sous sa forme la plus courte</translation>
    </message>
    <message>
        <source>its %1 is too large</source>
        <translation>le champ « %1 » est trop grand</translation>
    </message>
    <message>
        <source>its flags hold bits this program does not know</source>
        <translation>ses indicateurs contiennent des bits que ce programme ne connaît pas</translation>
    </message>
    <message numerus="yes">
        <source>it says %n moves and holds %1</source>
        <translation><numerusform>elle annonce %n coup et en contient %1</numerusform><numerusform>elle annonce %n coups et en contient %1</numerusform></translation>
    </message>
    <message>
        <source>it is longer than the replay of any game</source>
        <translation>elle est plus longue que la rediffusion de n’importe quelle partie</translation>
    </message>
    <message>
        <source>it is not a replay: a replay begins with "%1"</source>
        <translation>ce n’est pas une rediffusion : une rediffusion commence par « %1 »</translation>
    </message>
    <message>
        <source>it is a replay of format version %1, and this program reads version %2</source>
        <translation>c’est une rediffusion au format de version %1, et ce programme lit la version %2</translation>
    </message>
    <message>
        <source>it holds %1, which no replay holds (digits and letters only)</source>
        <translation>elle contient %1, qu’aucune rediffusion ne contient (chiffres et lettres seulement)</translation>
    </message>
    <message>
        <source>it is cut short or has characters too many</source>
        <translation>elle est tronquée ou a des caractères en trop</translation>
    </message>
    <message>
        <source>its check does not match: a character was typed wrong, lost or added</source>
        <translation>sa somme de contrôle ne correspond pas : un caractère a été mal tapé, perdu ou ajouté</translation>
    </message>
    <message>
        <source>it was played by rules version %1, and this program knows version %2</source>
        <translation>elle a été jouée selon la version de règles %1, et ce programme connaît la version %2</translation>
    </message>
    <message>
        <source>its seed is not the daily seed of %1</source>
        <translation>sa graine n’est pas la graine du jour du %1</translation>
    </message>
    <message>
        <source>move %1: %2</source>
        <translation>coup %1 : %2</translation>
    </message>
    <message>
        <source>it claims %1, but its moves reach %2</source>
        <translation>elle annonce : %1, mais ses coups aboutissent à : %2</translation>
    </message>
    <message>
        <source>it is damaged: %1</source>
        <translation>elle est abîmée : %1</translation>
    </message>
</context>
<context>
    <name>MusicMessages</name>
    <message>
        <source>Cannot play music: the synthesizer library "%1" is too old (it has no %2).</source>
        <translation>Impossible de jouer de la musique : la bibliothèque du synthétiseur « %1 » est trop ancienne (il lui manque %2).</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer library "%1" is not installed (Debian package libfluidsynth3).</source>
        <translation>Impossible de jouer de la musique : la bibliothèque du synthétiseur « %1 » n’est pas installée (paquet Debian libfluidsynth3).</translation>
    </message>
    <message>
        <source>an event runs past the end of its track</source>
        <translation>un événement dépasse la fin de sa piste</translation>
    </message>
    <message>
        <source>a status byte stands where a data byte belongs</source>
        <translation>un octet d’état se trouve là où doit être un octet de données</translation>
    </message>
    <message>
        <source>a length or time is longer than four bytes</source>
        <translation>une longueur ou une durée dépasse quatre octets</translation>
    </message>
    <message>
        <source>a message runs past the end of its track</source>
        <translation>un message dépasse la fin de sa piste</translation>
    </message>
    <message>
        <source>a tempo change is not three bytes long</source>
        <translation>un changement de tempo ne fait pas trois octets</translation>
    </message>
    <message>
        <source>a tempo change sets a tempo of 0</source>
        <translation>un changement de tempo fixe un tempo de 0</translation>
    </message>
    <message>
        <source>the file has more events than the player takes</source>
        <translation>le fichier a plus d’événements que le lecteur n’en accepte</translation>
    </message>
    <message>
        <source>the music is too long for the player</source>
        <translation>la musique est trop longue pour le lecteur</translation>
    </message>
    <message>
        <source>an event has no status</source>
        <translation>un événement n’a pas d’état</translation>
    </message>
    <message>
        <source>a track holds a message that has no place in a file</source>
        <translation>une piste contient un message qui n’a pas sa place dans un fichier</translation>
    </message>
    <message>
        <source>a track has no end-of-track mark</source>
        <translation>une piste n’a pas de marque de fin de piste</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>the file does not start like a MIDI file</source>
        <translation>le fichier ne commence pas comme un fichier MIDI</translation>
    </message>
    <message>
        <source>the file stops inside its header</source>
        <translation>le fichier s’arrête au milieu de son en-tête</translation>
    </message>
    <message>
        <source>the file's header is too short</source>
        <translation>l’en-tête du fichier est trop court</translation>
    </message>
    <message>
        <source>the file is of an unknown MIDI format</source>
        <translation>le fichier est d’un format MIDI inconnu</translation>
    </message>
    <message>
        <source>the file counts time in SMPTE frames</source>
        <translation>le fichier compte le temps en images SMPTE</translation>
    </message>
    <message>
        <source>the file's header gives no time division</source>
        <translation>l’en-tête du fichier ne donne pas de division du temps</translation>
    </message>
    <message>
        <source>the file's header gives a wrong number of tracks</source>
        <translation>l’en-tête du fichier donne un mauvais nombre de pistes</translation>
    </message>
    <message>
        <source>the file has more tracks than the player takes</source>
        <translation>le fichier a plus de pistes que le lecteur n’en accepte</translation>
    </message>
    <message>
        <source>the file stops before its last track</source>
        <translation>le fichier s’arrête avant sa dernière piste</translation>
    </message>
    <message>
        <source>the file stops inside a track</source>
        <translation>le fichier s’arrête au milieu d’une piste</translation>
    </message>
    <message>
        <source>it has %1 events within one second, more than the synthesizer keeps up with (%2)</source>
        <translation>il a %1 événements en une seconde, plus que le synthétiseur ne peut suivre (%2)</translation>
    </message>
    <message>
        <source>Cannot play "%1": the file is in none of the music folders (%2).</source>
        <translation>Impossible de jouer « %1 » : le fichier n’est dans aucun des dossiers de musique (%2).</translation>
    </message>
    <message>
        <source>Cannot play "%1": %2.</source>
        <translation>Impossible de jouer « %1 » : %2.</translation>
    </message>
    <message>
        <source>Cannot play: no music file was named.</source>
        <translation>Lecture impossible : aucun fichier de musique n’a été indiqué.</translation>
    </message>
    <message>
        <source>the file is missing</source>
        <translation>le fichier est introuvable</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>ce n’est pas un fichier</translation>
    </message>
    <message>
        <source>it is far too large to be a music track</source>
        <translation>il est bien trop grand pour être un morceau de musique</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>le fichier ne peut pas être lu (%1)</translation>
    </message>
    <message>
        <source>the file is cut short (%1)</source>
        <translation>le fichier est tronqué (%1)</translation>
    </message>
    <message>
        <source>it is not a MIDI music file</source>
        <translation>ce n’est pas un fichier de musique MIDI</translation>
    </message>
    <message>
        <source>the file is damaged (%1)</source>
        <translation>le fichier est abîmé (%1)</translation>
    </message>
    <message>
        <source>the player cannot play it (%1)</source>
        <translation>le lecteur ne peut pas le jouer (%1)</translation>
    </message>
    <message>
        <source>it holds no notes to play</source>
        <translation>il ne contient aucune note à jouer</translation>
    </message>
    <message>
        <source>it has no music to play (it lasts under half a second)</source>
        <translation>il n’a pas de musique à jouer (il dure moins d’une demi-seconde)</translation>
    </message>
    <message>
        <source>Cannot play: no music file is open.</source>
        <translation>Lecture impossible : aucun fichier de musique n’est ouvert.</translation>
    </message>
    <message>
        <source>Cannot stop the music: no music file is open.</source>
        <translation>Impossible d’arrêter la musique : aucun fichier de musique n’est ouvert.</translation>
    </message>
    <message>
        <source>Cannot play: the synthesizer could not take the track.</source>
        <translation>Lecture impossible : le synthétiseur n’a pas pu prendre le morceau.</translation>
    </message>
    <message>
        <source>Cannot play music: no sound output could be opened. The computer may have no sound card, or another program may be holding it.</source>
        <translation>Impossible de jouer de la musique : aucune sortie son n’a pu être ouverte. L’ordinateur n’a peut-être pas de carte son, ou un autre programme l’occupe.</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer could not be set up.</source>
        <translation>Impossible de jouer de la musique : le synthétiseur n’a pas pu être préparé.</translation>
    </message>
    <message>
        <source>Cannot play music: the synthesizer could not be started.</source>
        <translation>Impossible de jouer de la musique : le synthétiseur n’a pas pu démarrer.</translation>
    </message>
    <message>
        <source>Cannot play music: the General MIDI sound font "%1" is missing (Debian package timgm6mb-soundfont).</source>
        <translation>Impossible de jouer de la musique : la banque de sons General MIDI « %1 » est introuvable (paquet Debian timgm6mb-soundfont).</translation>
    </message>
    <message>
        <source>Cannot play music: the sound font "%1" could not be loaded.</source>
        <translation>Impossible de jouer de la musique : la banque de sons « %1 » n’a pas pu être chargée.</translation>
    </message>
</context>
</TS>
