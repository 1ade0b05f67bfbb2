# The game's packed assets, all made at build time from our own sources: the
# pictures drawn from the SVG art of art/ (symbolpaint), the five bitmap
# fonts drawn from free fonts (fontbake), the effects synthesised by
# soundsynth and the music container of ../songs. Each asset is packed under
# "ResourceManager_" and its constant's name, in one symbol library that the
# game module embeds: FALLINGBLOCKS_ASSETS names the packed file.
set(art_dir ${CMAKE_CURRENT_BINARY_DIR}/art)
set(assets_dir ${CMAKE_CURRENT_BINARY_DIR}/assets)
set(title_font /usr/share/fonts/truetype/noto/NotoSerifDisplay-Bold.ttf)

# Every picture drawn from SVG, with its size in pixels.
set(FALLINGBLOCKS_PICTURES
  JPG_BG01=1024x600 JPG_BG02=1024x600 JPG_BG03=1024x600 JPG_BG04=1024x600 JPG_BG05=1024x600 JPG_BG06=1024x600
  JPG_FONDO_MENU=1024x600 JPG_MARCO_SLIDER=24x48 JPG_MARCO_TEXTO=48x48
  PNG_BLOCK0=40x40 PNG_BLOCK1=40x40 PNG_BLOCK2=40x40 PNG_BLOCK3=40x40 PNG_BLOCK4=40x40 PNG_BLOCK5=40x40
  PNG_BLOCK6=40x40 PNG_BLOCK7=40x40 PNG_BLOCK8=40x40 PNG_CAMBRELBRILLO=40x40
  PNG_BOTONCANCELAR=40x40 PNG_CHECKMARK=32x32 PNG_CHECKMARK_MINI=18x18 PNG_CLOCKICON=32x32 PNG_COINICON=32x32
  PNG_COINICON_MINI=18x18 PNG_CURSOR_HAND=32x32 PNG_CURSOR_NORMAL=32x32 PNG_ESQUINALFA=8x8
  PNG_FLAG_EN=48x32 PNG_FLAG_ES=48x32 PNG_FLAG_PT=48x32 PNG_FLECHADER=40x40 PNG_FLECHAIZQ=40x40
  PNG_GAMEFRAME_BOTTOM=1024x80 PNG_GAMEFRAME_LEFT=32x440 PNG_GAMEFRAME_RIGHT=32x440 PNG_GAMEFRAME_TOP=1024x80
  PNG_GIRADER=128x110 PNG_GIRAIZQ=128x110
  PNG_HELPICON0=48x48 PNG_HELPICON1=48x48 PNG_HELPICON2=48x48 PNG_HELPICON3=48x48 PNG_HELPICON4=48x48
  PNG_HELPICON5=48x48 PNG_HELPICONG0=48x48 PNG_HELPICONG1=48x48 PNG_HELPICONG2=48x48 PNG_HELPICONG3=48x48
  PNG_HELPICONG4=48x48 PNG_HELPICONG5=48x48
  PNG_ICONO_DISABLED=48x48 PNG_ICONO_EFECTOS=48x48 PNG_ICONO_MUSICA=48x48 PNG_KNOB_TEXTO=24x40
  PNG_MARCO_BOTON=40x40 PNG_MINISBLOCK1=20x20 PNG_MINISBLOCK2=20x20 PNG_MINISBLOCK3=20x20 PNG_MINISBLOCK4=20x20
  PNG_MINISBLOCK5=20x20 PNG_MINISBLOCK6=20x20 PNG_PAUSA=48x48 PNG_PAUSA_GRIS=48x48 PNG_ROTULO=560x150
  PNG_ROTULOBRILLO=560x150 PNG_SBLOCK1=40x40 PNG_SBLOCK2=40x40 PNG_SBLOCK3=40x40 PNG_SBLOCK4=40x40
  PNG_SBLOCK5=40x40 PNG_SBLOCK6=40x40 PNG_MARCO_HABILIDAD=64x64)

# The fonts: atlas constant, metrics constant (empty: shares another's), and
# fontbake's arguments.
set(FONT_MAIN_ARGS font=/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf size=21 charset=texts
    fill=FFFFFFFF,FFE4D8C0 outline=FF24160A,1.2 shadow=B0000000,1,2 atlas=512)
set(FONT_75_ARGS font=/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf size=16 charset=texts
    fill=FFFFFFFF,FFEFE6D2 outline=FF24160A,1 shadow=A0000000,1,1 atlas=512)
set(FONT_ANNOUNCER_ARGS font=${title_font} size=48 charset=texts
    fill=FFFFF4B0,FFE88A14 outline=FF3A1C05,3 shadow=B0000000,2,3 atlas=1024)
set(FONT_CLOCK_ARGS font=/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf size=34 charset=clock
    fill=FFFFFFFF,FFBFE2FF outline=FF0A2238,2.5 shadow=A0000000,1,2 atlas=256)
set(FONT_CLOCK2_ARGS font=/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf size=34 charset=clock
    fill=FFFFE6D8,FFFF3A1E outline=FF420A02,2.5 shadow=A0000000,1,2 atlas=256)
set(FALLINGBLOCKS_FONTS
  "main|PNG_CAMBRELSFONT|BIN_CAMBRELSFONT|FONT_MAIN_ARGS"
  "small|PNG_CAMBRELSFONT75|BIN_CAMBRELSFONT75|FONT_75_ARGS"
  "announcer|PNG_CAMBRELSFONTANNOUNCER|BIN_CAMBRELSFONTANNOUNCER|FONT_ANNOUNCER_ARGS"
  "clock|PNG_CAMBRELSFONTCLOCK|BIN_CAMBRELSFONTCLOCK|FONT_CLOCK_ARGS"
  "clock2|PNG_CAMBRELSFONTCLOCK2||FONT_CLOCK2_ARGS")

# The effects by sound constant, named as soundsynth's falling-blocks set names them.
set(FALLINGBLOCKS_SOUNDS
  MP3_FXARRASTRA=slide MP3_FXBONUS=bonus_loop MP3_FXCOLORCOMPLETO=colour_completed MP3_FXFISHIU=whoosh
  MP3_FXGOLPEFUERTE=hit MP3_FXGRUPO=group_removed MP3_FXIMAN=magnet MP3_FXOBJETIVOS=targets_reached
  MP3_FXPREPARADO=ready MP3_FXPREPARADO2=go MP3_FXRELOJ=clock_tick MP3_FXSELECCIONAAYUDA=help_selected
  MP3_FXSELECCIONACAMBREL=rock_selected MP3_FXVICTORIA=victory)

set(xml "<!-- Made by the build (games/fallingblocks/kit/assets.cmake). -->\n<library>\n")
set(outputs)

# Pictures from the art.
file(GLOB art_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/*.svg ${CMAKE_CURRENT_SOURCE_DIR}/art/library.xml)
set(pictures)
foreach(entry ${FALLINGBLOCKS_PICTURES})
  string(REGEX REPLACE "=.*" "" name ${entry})
  list(APPEND pictures ${assets_dir}/pictures/${name}.png)
  string(APPEND xml "  <symbol name=\"ResourceManager_${name}\" kind=\"bitmap\" file=\"pictures/${name}.png\"/>\n")
endforeach()
add_custom_command(OUTPUT ${pictures}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${art_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${art_dir}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${art_sources} ${art_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${title_font} ${art_dir}/fonts
  COMMAND $<TARGET_FILE:symbolpaint> ${art_dir} ${assets_dir}/pictures ${FALLINGBLOCKS_PICTURES}
  DEPENDS symbolpaint ${art_sources} ${title_font}
  COMMENT "Drawing the falling-blocks pictures")
list(APPEND outputs ${pictures})

# Fonts.
foreach(entry ${FALLINGBLOCKS_FONTS})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 atlas)
  list(GET parts 2 metrics)
  list(GET parts 3 args)
  set(png ${assets_dir}/fonts/${file}.png)
  set(bin ${assets_dir}/fonts/${file}.bin)
  add_custom_command(OUTPUT ${png} ${bin}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${assets_dir}/fonts
    COMMAND $<TARGET_FILE:fontbake> ${png} ${bin} ${${args}}
    DEPENDS fontbake
    COMMENT "Drawing the falling-blocks font ${file}")
  list(APPEND outputs ${png} ${bin})
  string(APPEND xml "  <symbol name=\"ResourceManager_${atlas}\" kind=\"bitmap\" file=\"fonts/${file}.png\"/>\n")
  if(metrics)
    string(APPEND xml "  <data name=\"ResourceManager_${metrics}\" file=\"fonts/${file}.bin\"/>\n")
  endif()
endforeach()

# Sounds.
set(sounds)
foreach(entry ${FALLINGBLOCKS_SOUNDS})
  string(REPLACE "=" ";" parts ${entry})
  list(GET parts 0 constant)
  list(GET parts 1 file)
  list(APPEND sounds ${assets_dir}/sounds/${file}.wav)
  string(APPEND xml "  <sound name=\"ResourceManager_${constant}\" file=\"sounds/${file}.wav\"/>\n")
endforeach()
add_custom_command(OUTPUT ${sounds}
  COMMAND $<TARGET_FILE:soundsynth> fallingblocks ${assets_dir}/sounds
  DEPENDS soundsynth
  COMMENT "Synthesising the falling-blocks effects")
list(APPEND outputs ${sounds})

# The music container the songs make.
add_custom_command(OUTPUT ${assets_dir}/data/music.vq
  COMMAND ${CMAKE_COMMAND} -E copy ${FALLINGBLOCKS_MUSIC} ${assets_dir}/data/music.vq
  DEPENDS ${FALLINGBLOCKS_MUSIC} fallingblocks_music)
list(APPEND outputs ${assets_dir}/data/music.vq)
string(APPEND xml "  <data name=\"ResourceManager_BIN_MUSIC\" file=\"data/music.vq\"/>\n</library>\n")

file(CONFIGURE OUTPUT ${assets_dir}/library.xml CONTENT "${xml}" @ONLY)
set(FALLINGBLOCKS_ASSETS ${CMAKE_CURRENT_BINARY_DIR}/fallingblocks_assets.dat CACHE INTERNAL
    "The falling-blocks game's packed assets")
add_custom_command(OUTPUT ${FALLINGBLOCKS_ASSETS}
  COMMAND $<TARGET_FILE:libpack> ${FALLINGBLOCKS_ASSETS} ${assets_dir}
  DEPENDS libpack ${outputs} ${assets_dir}/library.xml
  COMMENT "Packing the falling-blocks assets")
add_custom_target(fallingblocks_assets ALL DEPENDS ${FALLINGBLOCKS_ASSETS})
