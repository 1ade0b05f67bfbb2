/*
 * Supplies the display texts as constant data: nothing here runs, and a text is found by indexing
 * TEXTS with an id and then a language. The two long pages are written as named constants, one per
 * language, and the table refers to them beside the short captions. The views point at string
 * literals, so a label or caller may hold one for the whole run. Markup and placeholders are
 * stored raw; Label and fillPlaceholders interpret them later, so a change of wording must leave
 * those marks spelled exactly as they are.
 */
#include "menu_text.hpp"

namespace fallingblocks::MenuText {
namespace {

// The credits page: ten lines in every language, each ended by a line
// break, so that the version line is the last one shown.
constexpr std::string_view CREDITS_EN = "Design, code, music and sound effects:\n"
                                        "Tobias Wrenfield\n"
                                        "\n"
                                        "Graphics:\n"
                                        "Nerea Calvano\n"
                                        "\n"
                                        "© 2026 Quillfern Games. All rights reserved.\n"
                                        "www.quillfern.com\n"
                                        "\n"
                                        "v%VERSION%\n";
// The pieces are joined by the compiler into one literal, so the line structure comes from the
// "\n" marks alone and not from the layout of the source. A piece holding just "\n" gives an empty
// paragraph, which makes the gaps between the blocks. The version is filled in only by a label
// that has a wrap width: with a width of 0 or less the text stays a single line and "%VERSION%"
// would appear literally. With the version "1.4", for example, the last line reads "v1.4".
constexpr std::string_view CREDITS_ES = "Diseño, programación, música y efectos de sonido:\n"
                                        "Tobias Wrenfield\n"
                                        "\n"
                                        "Gráficos:\n"
                                        "Nerea Calvano\n"
                                        "\n"
                                        "© 2026 Quillfern Games. Todos los derechos reservados.\n"
                                        "www.quillfern.com\n"
                                        "\n"
                                        "v%VERSION%\n";
// A translation may change the words but not the token "%VERSION%", which is found by its
// spelling; a translated or differently cased token would be shown as it stands. The "v" before it
// is ordinary text and stays in front of the filled-in version. The last "\n" has to stay too,
// since wrapText leaves out whatever follows the final line break, and here that would be the
// version line itself. The lines carry no alignment or underline marks, so they follow the
// alignment in the label's options.
constexpr std::string_view CREDITS_PT = "Design, programação, música e efeitos sonoros:\n"
                                        "Tobias Wrenfield\n"
                                        "\n"
                                        "Gráficos:\n"
                                        "Nerea Calvano\n"
                                        "\n"
                                        "© 2026 Quillfern Games. Todos os direitos reservados.\n"
                                        "www.quillfern.com\n"
                                        "\n"
                                        "v%VERSION%\n";

// The help page: centred underlined headings ("·$"), left-aligned prose
// ("<") that the label wraps, and one entry per ability whose title starts
// with the ability's icon and whose cost the label fills in ("%H" + index).
constexpr std::string_view HELP_EN =
    "·$AIM OF THE GAME\n"
    "\n"
    "<Remove the number of rocks of each color shown at the bottom of the screen before the time runs out.\n"
    "\n"
    "<Click on a group of three or more adjacent rocks of the same color to remove it. Grey rocks never form "
    "groups: only the special abilities can remove them.\n"
    "\n"
    "<A level is completed once every color target is met. Remove every group left on the board before the "
    "clock stops to earn a bonus.\n"
    "\n"
    "·$SPECIAL ABILITIES\n"
    "\n"
    "<Removing rocks earns you coins. Which abilities you can use depends on the coins you hold.\n"
    "\n"
    "<$|HE0 = REMOVE ROCK\n"
    "<Costs %H0 coins. Removes any single rock, grey rocks included.\n"
    "\n"
    "<$|HE1 = SWAP ROCKS\n"
    "<Costs %H1 coins. Two rocks of your choice change places.\n"
    "\n"
    "<$|HE2 = MOVE ROW\n"
    "<Costs %H2 coins. Slides a whole row of rocks to the left or to the right.\n"
    "\n"
    "<$|HE4 = MAGNET\n"
    "<Costs %H4 coins. Pulls every rock towards the magnet you pick, on the left or on the right.\n"
    "\n"
    "<$|HE3 = SHUFFLE ROCKS\n"
    "<Costs %H3 coins. Mixes up all the rocks on the board.\n"
    "\n"
    "<$|HE5 = REMOVE COLOR\n"
    "<Costs %H5 coins. Removes every rock of one color from the board.\n"
    "\n"
    "\n"
    "·Good luck!\n"
    "\n"
    " \n";
// Long paragraphs are split over two literals with no "\n" between them, and the space at the end
// of the first keeps the words apart: "antes de que se " and "acabe el tiempo." would otherwise
// run together. Icon and price are tied to the ability by number, not by position, so "|HE4" must
// go with "%H4" wherever the entry stands; here ability 4 comes before ability 3. If ability 4
// costs 30, its line reads "Cuesta 30 monedas." Only the first "%H" of a line is filled in, so
// each price line holds just one.
constexpr std::string_view HELP_ES =
    "·$OBJETIVO DEL JUEGO\n"
    "\n"
    "<Elimina el número de rocas de cada color que se indica en la parte inferior de la pantalla antes de que se "
    "acabe el tiempo.\n"
    "\n"
    "<Pulsa sobre un grupo de tres o más rocas contiguas del mismo color para eliminarlo. Las rocas grises nunca "
    "forman grupos: solo las habilidades especiales pueden eliminarlas.\n"
    "\n"
    "<Completas el nivel al alcanzar los objetivos de todos los colores. Elimina todos los grupos que queden en el "
    "tablero antes de que se pare el reloj y ganarás un bonus.\n"
    "\n"
    "·$HABILIDADES ESPECIALES\n"
    "\n"
    "<Al eliminar rocas ganas monedas. Las habilidades que puedes usar dependen de las monedas que tengas.\n"
    "\n"
    "<$|HE0 = ELIMINAR ROCA\n"
    "<Cuesta %H0 monedas. Elimina una roca cualquiera, también las grises.\n"
    "\n"
    "<$|HE1 = INTERCAMBIAR ROCAS\n"
    "<Cuesta %H1 monedas. Dos rocas que elijas se cambian de sitio.\n"
    "\n"
    "<$|HE2 = MOVER FILA\n"
    "<Cuesta %H2 monedas. Desplaza una fila entera de rocas hacia la izquierda o hacia la derecha.\n"
    "\n"
    "<$|HE4 = IMÁN\n"
    "<Cuesta %H4 monedas. Atrae todas las rocas hacia el imán que elijas, a la izquierda o a la derecha.\n"
    "\n"
    "<$|HE3 = REVOLVER ROCAS\n"
    "<Cuesta %H3 monedas. Mezcla todas las rocas del tablero.\n"
    "\n"
    "<$|HE5 = ELIMINAR COLOR\n"
    "<Cuesta %H5 monedas. Elimina del tablero todas las rocas de un mismo color.\n"
    "\n"
    "\n"
    "·¡Buena suerte!\n"
    "\n"
    " \n";
// The alignment mark comes first in a paragraph, then "$" for the underline, then the icon code,
// as in "<$|HE0"; keep that order when adding entries. In UTF-8 "·" takes two bytes while "<" and
// "$" take one, which matters to code that strips the marks byte by byte. Marks apply to the
// paragraph they open, so each one repeats its own, and the empty paragraphs between them need
// none. The page ends in a paragraph holding a single space; its line break makes it count as a
// shown line, leaving room below the closing wish.
constexpr std::string_view HELP_PT =
    "·$OBJETIVO DO JOGO\n"
    "\n"
    "<Elimina o número de rochas de cada cor indicado na parte de baixo do ecrã antes que o tempo se esgote.\n"
    "\n"
    "<Clica num grupo de três ou mais rochas vizinhas da mesma cor para o eliminar. As rochas cinzentas nunca "
    "formam grupos: só as habilidades especiais as conseguem eliminar.\n"
    "\n"
    "<Completas o nível quando cumprires os objetivos de todas as cores. Elimina todos os grupos que restarem no "
    "tabuleiro antes de o relógio parar e ganhas um bónus.\n"
    "\n"
    "·$HABILIDADES ESPECIAIS\n"
    "\n"
    "<Ao eliminar rochas ganhas moedas. As habilidades que podes usar dependem das moedas que tiveres.\n"
    "\n"
    "<$|HE0 = ELIMINAR ROCHA\n"
    "<Custa %H0 moedas. Elimina uma rocha à tua escolha, incluindo as cinzentas.\n"
    "\n"
    "<$|HE1 = TROCAR ROCHAS\n"
    "<Custa %H1 moedas. Duas rochas à tua escolha trocam de lugar.\n"
    "\n"
    "<$|HE2 = MOVER FILA\n"
    "<Custa %H2 moedas. Desloca uma fila inteira de rochas para a esquerda ou para a direita.\n"
    "\n"
    "<$|HE3 = REMEXER ROCHAS\n"
    "<Custa %H3 moedas. Mistura todas as rochas do tabuleiro.\n"
    "\n"
    "<$|HE4 = ÍMAN\n"
    "<Custa %H4 moedas. Atrai todas as rochas para o íman que escolheres, à esquerda ou à direita.\n"
    "\n"
    "<$|HE5 = ELIMINAR COR\n"
    "<Custa %H5 moedas. Elimina do tabuleiro todas as rochas de uma cor.\n"
    "\n"
    "\n"
    "·Boa sorte!\n"
    "\n"
    " \n";

} // namespace

// Rows carry no key: a row's position is its MenuText::Id, so a new text needs its enum entry at
// the same place. BACK is 8, so TEXTS[BACK][ES] is the ninth row's second text, "Volver". A
// surplus row fails to compile, but a missing row or translation silently leaves empty views at
// the end. The ability names do not follow the ability numbers of the help page: the first is the
// swap, while ability 0 there removes a rock. "%level%" is left to the caller, as fillPlaceholders
// handles only "%H" and "%VERSION%".
const std::array<std::array<std::string_view, LANGUAGE_COUNT>, COUNT> TEXTS{{
    {"Main Menu", "Menú Principal", "Menu Principal"},
    {"Start Game", "Comenzar Partida", "Começar o Jogo"},
    {"Instructions", "Instrucciones", "Instruções"},
    {"High Scores", "Récords", "Records"},
    {"About", "Acerca De", "Sobre"},
    {CREDITS_EN, CREDITS_ES, CREDITS_PT},
    {HELP_EN, HELP_ES, HELP_PT},
    {"Cancel", "Cancelar", "Cancelar"},
    {"Back", "Volver", "Voltar"},
    {"Yes", "Sí", "Sim"},
    {"No", "No", "No"},
    {"Game Paused", "Partida en Pausa", "Jogo em Pausa"},
    {"Resume Game", "Continuar Partida", "Continuar Jogo"},
    {"New Game", "Partida Nueva", "Jogo Novo"},
    {"Load Game", "Cargar Partida", "Carregar Jogo"},
    {"Save Game", "Grabar Partida", "Gravar Jogo"},
    {"End Game", "Finalizar Partida", "Finalizar Jogo"},
    {"Your progress on the current level will be lost. Are you sure?",
     "Los progresos en el nivel actual se perderán. ¿Estás seguro?",
     "Os progressos neste nível perdem-se. Tens a certeza?"},
    {"LEVEL %level%", "NIVEL %level%", "NÍVEL %level%"},
    {"GET READY!", "¡PREPÁRATE!", "PREPARA-TE!"},
    {"LEVEL %level% COMPLETED!", "¡NIVEL %level% COMPLETADO!", "NÍVEL %level% COMPLETO!"},
    {"time remaining bonus:", "bono por tiempo restante:", "bônus por tempo restante:"},
    {"time remaining double bonus:", "bono doble por tiempo restante:", "bônus duplo por tempo restante:"},
    {"removed rocks bonus:", "bono por rocas eliminadas:", "bônus por rochas eliminadas:"},
    {"all blocks removed bonus:", "bono por eliminar todas las rocas:", "bônus por eliminar todas as rochas:"},
    {"Time's up!", "¡Se agotó el tiempo!", "Tempo esgotou-se!"},
    {"No bonus.", "No hay bonos.", "Não há bônus."},
    {"points", "puntos", "pontos"},
    {"coins", "monedas", "moedas"},
    {"NAME", "NOMBRE", "NOME"},
    {"Continue", "Continuar", "Continuar"},
    {"IS NOT POSSIBLE TO REMOVE ANY MORE ROCKS!", "¡NO ES POSIBLE ELIMINAR MÁS ROCAS!",
     "NÃO É POSSÍVEL ELIMINAR MAIS ROCHAS!"},
    {"TIME OVER!", "¡SE ACABÓ EL TIEMPO!", "ACABOU-SE O TEMPO!"},
    {"GAME OVER", "FIN DE JUEGO", "FIM DE JOGO"},
    {"Pause", "Pausar", "Pausar"},
    {"SAVED GAME", "PARTIDA GRABADA", "JOGO GRAVADO"},
    {"Swap Rocks", "Intercambiar Rocas", "Intercambiar Rocha"},
    {"Remove Rock", "Eliminar Roca", "Eliminar Rocha"},
    {"Move Row", "Mover Fila", "Mover Fila"},
    {"Magnet", "Imán", "Ímán"},
    {"Shuffle Rocks", "Revolver Rocas", "Remexer Rochas"},
    {"Remove Color", "Eliminar Color", "Eliminar Cor"},
    {"Cost: ", "Coste: ", "Custo: "},
    {"Select the first rock you want to swap.", "Selecciona la primera roca que quieres intercambiar.",
     "Seleciona a primeira rocha que queres intercambiar."},
    {"Select the second rock you want to swap.", "Selecciona la segunda roca que quieres intercambiar.",
     "Seleciona a segunda rocha que queres intercambiar."},
    {"Select the rock you want to remove.", "Selecciona la roca que quieres eliminar.",
     "Seleciona a rocha que queres eliminar."},
    {"Press it again to confirm.", "Pulsa de nuevo para confirmar.", "Pulsa de novo para confirmar."},
    {"Select a rock in the row you want to move.", "Selecciona una roca de la fila que quieres mover.",
     "Seleciona uma rocha da fila que queres mover."},
    {"Select the direction you want to move the row.", "Selecciona en qué dirección quieres mover la fila.",
     "Seleciona em que direção queres mover a fila."},
    {"Select the magnet you want to use.", "Selecciona el imán que quieras usar.", "Seleciona o ímán que queres usar."},
    {"Click on any rock to shuffle the board.", "Pulsa sobre cualquier roca para remover el tablero.",
     "Pulsa sobre qualquer rocha para remexer o tabuleiro."},
    {"Select a rock of the color you wish to remove.", "Selecciona una roca del color que quieres eliminar.",
     "Seleciona uma rocha do cor que queres eliminar."},
    {"Press again on the selected rock to confirm.", "Pulsa de nuevo en la roca seleccionada para confirmar.",
     "Pulsa do novo na rocha selecionada para confirmar."},
    {"TARGETS REACHED!", "¡OBJETIVOS ALCANZADOS!", "OBJECTIVOS ALCANÇADOS!"},
    {"Remove remaining groups for bonus.", "Elimina los grupos restantes para bonus.",
     "Elimina os restantes grupos para bônus."},
    {"You've got a high score!", "¡Conseguiste un récord!", "Conseguiste un record!"},
    {"Enter your name:", "Introduce tu nombre:", "Introduz o teu nome:"},
    {"DELETE", "BORRAR", "APAGAR"},
    {"OK", "ACEPTAR", "ACEITAR"},
    {"More Games", "Más Juegos", "Mais Jogos"},
    {"Score:", "Puntos:", "Pontos:"},
    {"Quit", "Salir", "Deixar"},
}};

} // namespace fallingblocks::MenuText
