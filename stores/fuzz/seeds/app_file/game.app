[Bandlet]
Name=Game
Line1=GAME
Line2=PLAY
Password Support=1
PAR=game.par
CODE=game.cod
DB=game.db
App Interface=Game.dll
