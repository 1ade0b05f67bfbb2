// The text table: every text in its three languages, and the form of the
// two pages the text block lays out (credits and help).
#include "menu_text.hpp"
#include "util.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace fallingblocks {
namespace {

// One expected text in its three languages. Rows are matched to the table by id, so their order is
// free, but each id needs a row of its own: the test compares only the number of rows, not which
// ids they cover.
struct Row {
  int id;
  const char* en;
  const char* es;
  const char* pt;
};

// Every text the table gives word for word (the two pages are checked by
// their form below).
const Row ROWS[] = {
    {MenuText::MAIN_MENU, "Main Menu", "Menú Principal", "Menu Principal"},
    {MenuText::START_GAME, "Start Game", "Comenzar Partida", "Começar o Jogo"},
    {MenuText::INSTRUCTIONS, "Instructions", "Instrucciones", "Instruções"},
    {MenuText::HIGH_SCORES, "High Scores", "Récords", "Records"},
    {MenuText::ABOUT, "About", "Acerca De", "Sobre"},
    {MenuText::CANCEL, "Cancel", "Cancelar", "Cancelar"},
    {MenuText::BACK, "Back", "Volver", "Voltar"},
    {MenuText::YES, "Yes", "Sí", "Sim"},
    {MenuText::NO, "No", "No", "No"},
    {MenuText::GAME_PAUSED, "Game Paused", "Partida en Pausa", "Jogo em Pausa"},
    {MenuText::RESUME_GAME, "Resume Game", "Continuar Partida", "Continuar Jogo"},
    {MenuText::START_NEW_GAME, "New Game", "Partida Nueva", "Jogo Novo"},
    {MenuText::LOAD_GAME, "Load Game", "Cargar Partida", "Carregar Jogo"},
    {MenuText::SAVE_GAME, "Save Game", "Grabar Partida", "Gravar Jogo"},
    {MenuText::END_GAME, "End Game", "Finalizar Partida", "Finalizar Jogo"},
    {MenuText::END_GAME_ARE_YOU_SURE, "Your progress on the current level will be lost. Are you sure?",
     "Los progresos en el nivel actual se perderán. ¿Estás seguro?",
     "Os progressos neste nível perdem-se. Tens a certeza?"},
    {MenuText::LEVEL, "LEVEL %level%", "NIVEL %level%", "NÍVEL %level%"},
    {MenuText::GET_READY, "GET READY!", "¡PREPÁRATE!", "PREPARA-TE!"},
    {MenuText::LEVEL_COMPLETED, "LEVEL %level% COMPLETED!", "¡NIVEL %level% COMPLETADO!", "NÍVEL %level% COMPLETO!"},
    {MenuText::BONUS_TIME, "time remaining bonus:", "bono por tiempo restante:", "bônus por tempo restante:"},
    {MenuText::BONUS_TIME_x2,
     "time remaining double bonus:", "bono doble por tiempo restante:", "bônus duplo por tempo restante:"},
    {MenuText::BONUS_FREE_CELLS, "removed rocks bonus:", "bono por rocas eliminadas:", "bônus por rochas eliminadas:"},
    {MenuText::BONUS_EMPTY_BOARD,
     "all blocks removed bonus:", "bono por eliminar todas las rocas:", "bônus por eliminar todas as rochas:"},
    {MenuText::NO_BONUS_1, "Time's up!", "¡Se agotó el tiempo!", "Tempo esgotou-se!"},
    {MenuText::NO_BONUS_2, "No bonus.", "No hay bonos.", "Não há bônus."},
    {MenuText::POINTS, "points", "puntos", "pontos"},
    {MenuText::COINS, "coins", "monedas", "moedas"},
    {MenuText::NAME, "NAME", "NOMBRE", "NOME"},
    {MenuText::CONTINUE, "Continue", "Continuar", "Continuar"},
    {MenuText::NO_POSSIBLE_MOVES, "IS NOT POSSIBLE TO REMOVE ANY MORE ROCKS!", "¡NO ES POSIBLE ELIMINAR MÁS ROCAS!",
     "NÃO É POSSÍVEL ELIMINAR MAIS ROCHAS!"},
    {MenuText::TIME_OVER, "TIME OVER!", "¡SE ACABÓ EL TIEMPO!", "ACABOU-SE O TEMPO!"},
    {MenuText::GAME_OVER, "GAME OVER", "FIN DE JUEGO", "FIM DE JOGO"},
    {MenuText::PAUSE, "Pause", "Pausar", "Pausar"},
    {MenuText::SAVED_GAME, "SAVED GAME", "PARTIDA GRABADA", "JOGO GRAVADO"},
    {MenuText::ABILITY_SWAP_TWO_BLOCKS, "Swap Rocks", "Intercambiar Rocas", "Intercambiar Rocha"},
    {MenuText::ABILITY_REMOVE_BLOCK, "Remove Rock", "Eliminar Roca", "Eliminar Rocha"},
    {MenuText::ABILITY_SLIDE_LINE, "Move Row", "Mover Fila", "Mover Fila"},
    {MenuText::ABILITY_TILT_BOARD, "Magnet", "Imán", "Ímán"},
    {MenuText::ABILITY_SHUFFLE_BOARD, "Shuffle Rocks", "Revolver Rocas", "Remexer Rochas"},
    {MenuText::ABILITY_REMOVE_ALL_BLOCKS_FROM_COLOR, "Remove Color", "Eliminar Color", "Eliminar Cor"},
    {MenuText::COST, "Cost: ", "Coste: ", "Custo: "},
    {MenuText::ABILITY_SWAP_HELP_1, "Select the first rock you want to swap.",
     "Selecciona la primera roca que quieres intercambiar.", "Seleciona a primeira rocha que queres intercambiar."},
    {MenuText::ABILITY_SWAP_HELP_2, "Select the second rock you want to swap.",
     "Selecciona la segunda roca que quieres intercambiar.", "Seleciona a segunda rocha que queres intercambiar."},
    {MenuText::ABILITY_REMOVE_BLOCK_HELP_1, "Select the rock you want to remove.",
     "Selecciona la roca que quieres eliminar.", "Seleciona a rocha que queres eliminar."},
    {MenuText::ABILITY_REMOVE_BLOCK_HELP_2, "Press it again to confirm.", "Pulsa de nuevo para confirmar.",
     "Pulsa de novo para confirmar."},
    {MenuText::ABILITY_SLIDE_HELP_1, "Select a rock in the row you want to move.",
     "Selecciona una roca de la fila que quieres mover.", "Seleciona uma rocha da fila que queres mover."},
    {MenuText::ABILITY_SLIDE_HELP_2, "Select the direction you want to move the row.",
     "Selecciona en qué dirección quieres mover la fila.", "Seleciona em que direção queres mover a fila."},
    {MenuText::ABILITY_TILT_HELP, "Select the magnet you want to use.", "Selecciona el imán que quieras usar.",
     "Seleciona o ímán que queres usar."},
    {MenuText::ABILITY_SHUFFLE_HELP, "Click on any rock to shuffle the board.",
     "Pulsa sobre cualquier roca para remover el tablero.", "Pulsa sobre qualquer rocha para remexer o tabuleiro."},
    {MenuText::ABILITY_REMOVE_COLOR_HELP_1, "Select a rock of the color you wish to remove.",
     "Selecciona una roca del color que quieres eliminar.", "Seleciona uma rocha do cor que queres eliminar."},
    {MenuText::ABILITY_REMOVE_COLOR_HELP_2, "Press again on the selected rock to confirm.",
     "Pulsa de nuevo en la roca seleccionada para confirmar.", "Pulsa do novo na rocha selecionada para confirmar."},
    {MenuText::TARGETS_REACHED_REMOVE_FOR_BONUS_1, "TARGETS REACHED!", "¡OBJETIVOS ALCANZADOS!",
     "OBJECTIVOS ALCANÇADOS!"},
    {MenuText::TARGETS_REACHED_REMOVE_FOR_BONUS_2, "Remove remaining groups for bonus.",
     "Elimina los grupos restantes para bonus.", "Elimina os restantes grupos para bônus."},
    {MenuText::GOT_HISCORE_1, "You've got a high score!", "¡Conseguiste un récord!", "Conseguiste un record!"},
    {MenuText::GOT_HISCORE_2, "Enter your name:", "Introduce tu nombre:", "Introduz o teu nome:"},
    {MenuText::DELETE, "DELETE", "BORRAR", "APAGAR"},
    {MenuText::ACCEPT, "OK", "ACEPTAR", "ACEITAR"},
    {MenuText::MORE_GAMES, "More Games", "Más Juegos", "Mais Jogos"},
    {MenuText::SCORE, "Score:", "Puntos:", "Pontos:"},
    {MenuText::QUIT, "Quit", "Salir", "Deixar"},
};

TEST(TextTable, EveryTextReadsAsWrittenInEachLanguage) {
  // The 62 texts are the 60 rows above plus the credits and help pages. A new text therefore
  // changes both numbers here and needs a row in ROWS, unless it is a page checked by its form.
  ASSERT_EQ(MenuText::COUNT, 62);
  EXPECT_EQ(std::size(ROWS), 60u);
  for (const Row& row : ROWS) {
    // The comparisons print only the two texts, so the trace adds the id of the row that failed.
    SCOPED_TRACE(row.id);
    EXPECT_EQ(MenuText::TEXTS[row.id][EN], row.en);
    EXPECT_EQ(MenuText::TEXTS[row.id][ES], row.es);
    EXPECT_EQ(MenuText::TEXTS[row.id][PT], row.pt);
  }
}

// Splits a page at its line breaks, which are dropped. A final break ends the last line and does
// not open another: "a\nb\n" gives two lines, "a\n\n" gives "a" and an empty one. Text after the
// last break is kept here, whereas a wrapped label does not show it.
std::vector<std::string> linesOf(std::string_view page) {
  std::vector<std::string> lines;
  std::stringstream in{std::string(page)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Both rules come from how labels treat text. A wrapped label drops whatever follows the last
// break, so a page without a final one would lose its last line. The middle dot centres a line
// only from its head. Texts without a break are exempt from the first rule, since a label shows
// them whole.
TEST(TextTable, EveryTextWithALineBreakEndsWithOneAndTheMiddleDotOnlyLeadsALine) {
  for (int id = 0; id < MenuText::COUNT; ++id)
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang) {
      std::string_view text = MenuText::TEXTS[id][lang];
      SCOPED_TRACE(std::to_string(id) + "/" + std::to_string(lang));
      EXPECT_FALSE(text.empty());
      if (text.find('\n') != std::string_view::npos) {
        EXPECT_EQ(text.back(), '\n');
      }
      for (const std::string& line : linesOf(text)) {
        // The dot is searched as a string because it takes two bytes in UTF-8, and the position
        // found is a byte offset, so 0 means the very start of the line.
        if (auto dot = line.find("\u00B7"); dot != std::string::npos) {
          EXPECT_EQ(dot, 0u) << line;
        }
      }
    }
}

TEST(TextTable, TheCreditsPageHasItsTenLinesEndingWithTheVersion) {
  for (int lang = 0; lang < LANGUAGE_COUNT; ++lang) {
    SCOPED_TRACE(lang);
    auto lines = linesOf(MenuText::TEXTS[MenuText::CREDITS_PAGE][lang]);
    // The size is asserted before the fixed positions are read, so a shorter page ends the test
    // instead of being indexed past its end. The layout is a role and a name, a blank, a second
    // role and name, a blank, two filled lines, a blank and the version.
    ASSERT_EQ(lines.size(), 10u);
    for (int empty : {2, 5, 8}) EXPECT_EQ(lines[std::size_t(empty)], "");
    for (int role : {0, 3}) EXPECT_EQ(lines[std::size_t(role)].back(), ':');
    for (int filled : {1, 4, 6, 7}) EXPECT_FALSE(lines[std::size_t(filled)].empty());
    // The table holds the raw placeholder. The version itself is put in when a label is built,
    // which turns this line into "v1.41 TWX" with the test values.
    EXPECT_EQ(lines[9], "v%VERSION%");
    EXPECT_EQ(lines[1], linesOf(MenuText::TEXTS[MenuText::CREDITS_PAGE][EN])[1]); // the names are the same
  }
}

// The help page: a centred underlined heading, three prose paragraphs, a
// second heading with one paragraph, six ability entries (title with the
// ability's icon, then a paragraph that starts with its cost), and the
// closing wish; English and Spanish list the magnet before the shuffle.
TEST(TextTable, TheHelpPageHasItsHeadingsAbilityEntriesAndClosingLines) {
  // order gives the ability digit of each entry in page order. The same digit picks the icon in
  // the title and the cost in the prose, so moving an entry means moving both. In English the
  // fourth entry has digit 4: its title holds "|HE4" and its prose "%H4", which becomes 150 with
  // the test prices.
  const struct {
    int lang;
    const char* firstHeading;
    const char* secondHeading;
    std::vector<int> order;
  } pages[] = {{EN, "\u00B7$AIM OF THE GAME", "\u00B7$SPECIAL ABILITIES", {0, 1, 2, 4, 3, 5}},
               {ES, "\u00B7$OBJETIVO DEL JUEGO", "\u00B7$HABILIDADES ESPECIALES", {0, 1, 2, 4, 3, 5}},
               {PT, "\u00B7$OBJETIVO DO JOGO", "\u00B7$HABILIDADES ESPECIAIS", {0, 1, 2, 3, 4, 5}}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.lang);
    auto lines = linesOf(MenuText::TEXTS[MenuText::INSTRUCTIONS_PAGE][page.lang]);
    // The 34 lines are 11 for the opening part, six entries of 3 lines (11 to 28), and 5 closing
    // lines (29 to 33). Adding a line anywhere shifts all fixed positions after it.
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[0], page.firstHeading);
    for (int prose : {2, 4, 6, 10}) {
      // An alignment mark also holds for the lines after it, so prose below a centred heading
      // needs its own "<" to return to the left edge.
      EXPECT_EQ(lines[std::size_t(prose)][0], '<');
      EXPECT_EQ(lines[std::size_t(prose) - 1], "");
    }
    EXPECT_EQ(lines[8], page.secondHeading);
    for (int entry = 0; entry < 6; ++entry) {
      // Entry e has its blank line at 11 + 3e, its title at 12 + 3e and its prose at 13 + 3e. For
      // e = 5 these are 26, 27 and 28, which leaves 29 as the first closing line.
      const std::string& title = lines[std::size_t(12 + 3 * entry)];
      const std::string& prose = lines[std::size_t(13 + 3 * entry)];
      const std::string d = std::to_string(page.order[std::size_t(entry)]);
      EXPECT_EQ(lines[std::size_t(11 + 3 * entry)], "");
      // rfind with position 0 can match only at the start, so this is a prefix test. The prefix
      // reads as left alignment, underline, the icon code and then " = " before the ability's
      // name.
      EXPECT_EQ(title.rfind("<$|HE" + d + " = ", 0), 0u) << title;
      EXPECT_EQ(prose[0], '<');
      // The blank after the digit is part of the match, so the cost must stand as a separate word.
      // Labels fill in only the first cost of a line, so the entry cannot rely on a second one.
      EXPECT_NE(prose.find("%H" + d + " "), std::string::npos) << prose;
    }
    EXPECT_EQ(lines[29], "");
    EXPECT_EQ(lines[30], "");
    // The wish leads with the middle dot because the "<" of the last entry would otherwise keep it
    // at the left.
    EXPECT_EQ(lines[31].rfind("\u00B7", 0), 0u);
    EXPECT_EQ(lines[32], "");
    // The last line is a single blank, not an empty string, so removing trailing blanks from the
    // table would break this check.
    EXPECT_EQ(lines[33], " ");
  }
  auto english = linesOf(MenuText::TEXTS[MenuText::INSTRUCTIONS_PAGE][EN]);
  // The names stand in the English page order and tie the digits to abilities: MAGNET is the
  // fourth entry, with digit 4, and SHUFFLE ROCKS the fifth, with digit 3. The loop over the
  // languages checks digits only, so exchanged titles would be noticed here.
  const char* names[] = {"REMOVE ROCK", "SWAP ROCKS", "MOVE ROW", "MAGNET", "SHUFFLE ROCKS", "REMOVE COLOR"};
  for (int entry = 0; entry < 6; ++entry)
    EXPECT_NE(english[std::size_t(12 + 3 * entry)].find(names[entry]), std::string::npos);
  EXPECT_EQ(english[13].rfind("<Costs %H0 coins.", 0), 0u);
  EXPECT_EQ(english[31], "\u00B7Good luck!");
}

TEST(TextLookup, ANegativeLanguageFollowsTheCurrentOneAndAGivenOneIgnoresIt) {
  // Texts follows the language object it was built with: changing current.id afterwards changes
  // the next lookup, without building Texts again. A fresh CurrentLanguage means English.
  CurrentLanguage current;
  Texts texts(current);
  EXPECT_EQ(texts.get(MenuText::START_GAME), "Start Game");
  current.id = PT;
  EXPECT_EQ(texts.get(MenuText::START_GAME), "Começar o Jogo");
  EXPECT_EQ(texts.get(MenuText::START_GAME, -1), "Começar o Jogo");
  EXPECT_EQ(texts.get(MenuText::START_GAME, ES), "Comenzar Partida");
  EXPECT_EQ(texts.get(MenuText::NO, EN), texts.get(MenuText::NO, ES));
  // Numbers outside the table give an empty text. COUNT and LANGUAGE_COUNT are each one past the
  // last valid index. A negative number has its special meaning only as a language; as a text id
  // it is simply out of range.
  EXPECT_EQ(texts.get(MenuText::COUNT, EN), "");
  EXPECT_EQ(texts.get(-1, EN), "");
  EXPECT_EQ(texts.get(0, LANGUAGE_COUNT), "");
}

} // namespace
} // namespace fallingblocks
